#include "framework/u_ordax.h"

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cctype>

#include "platform/ui/interaction.h"

namespace ordax::framework {
namespace {

QString toQ(const std::string& s) { return QString::fromStdString(s); }

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Opens a one-statement query with positional values bound by name order (:1, :2 ...).
void openWith(db::Query& q, const std::string& sql, std::initializer_list<db::Value> values = {}) {
    q.sql() = sql;
    int i = 0;
    for (const auto& v : values) q.params()[i++].setValue(v);
    q.open();
}

}  // namespace

QString RazaoSocialDaEmpresa(double codigoEmpresa) {
    if (codigoEmpresa <= 0) return "<Todas>";
    db::Query q;
    openWith(q, "SELECT razao_social AS nome FROM ordax_fis.empresa WHERE codigo_empresa = :empresa",
             {db::Value(codigoEmpresa)});
    return q.isEmpty() ? QString() : toQ(q.fieldByName("nome").asString()).toUpper();
}

QImage LogotipoEmpresa() {
    try {
        db::Query q;
        openWith(q, "SELECT logotipo FROM ordax_fis.empresa WHERE codigo_empresa = ordax.pkg_ordax__get_empresa()");
        if (q.isEmpty() || q.fieldByName("logotipo").isNull()) return {};
        const db::Bytes b = q.fieldByName("logotipo").asBytes();
        QImage img;
        img.loadFromData(QByteArray::fromRawData(b.data.data(), qsizetype(b.data.size())));
        return img.copy();
    } catch (...) {
        return {};  // a logo that cannot be read is simply not shown
    }
}

QString UsuarioBanco() {
    db::Query q;
    openWith(q, "SELECT ordax.usuario_banco() AS usuario");
    return toQ(q.fieldByName("usuario").asString());
}

int CodigoUsuarioBanco() {
    db::Query q;
    openWith(q, "SELECT ordax.codigo_usuario_banco() AS uid");
    return int(q.fieldByName("uid").asInt());
}

namespace {
std::string lookupSql(const std::string& tabela, const std::string& colunas, const std::string& colunaChave,
                      const std::string& condicao) {
    std::string sql = "SELECT " + colunas + " FROM " + tabela + " WHERE " + colunaChave + " = :1";
    if (!condicao.empty()) sql += "\nAND (" + condicao + ")";
    return sql;
}
}  // namespace

db::Value BuscaValor(const std::string& tabela, const std::string& coluna, const std::string& colunaChave,
                     const std::string& condicao, const db::Value& chave) {
    db::Query q;
    q.sql() = lookupSql(tabela, coluna, colunaChave, condicao);
    // The key travels as text and the server compares it in the key column's type.
    q.params()[0].setText(chave.isNull() ? std::string() : chave.asString());
    q.params()[0].setDataType(db::FieldType::Unknown);
    q.open();
    return q.isEmpty() ? db::Value() : q.field(0).value();
}

std::unique_ptr<db::Params> BuscaValores(const std::string& tabela, const std::string& colunas,
                                         const std::string& colunaChave, const std::string& condicao,
                                         const db::Value& chave) {
    db::Query q;
    q.sql() = lookupSql(tabela, colunas, colunaChave, condicao);
    q.params()[0].setValue(chave);
    q.open();
    if (q.isEmpty()) return nullptr;
    auto out = std::make_unique<db::Params>();
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field& f = q.field(i);
        db::Param p(f.name(), f.type(), db::ParamDirection::InputOutput);
        p.setValue(db::Value(f.isNull() ? std::string() : f.asString()));
        p.setDataType(f.type());
        out->add(std::move(p));
    }
    return out;
}

db::Value ValorConfiguracao(const std::string& coluna) {
    db::Query q;
    openWith(q, "SELECT " + coluna + " FROM ordax.config_ordax");
    return q.isEmpty() ? db::Value() : q.field(0).value();
}

db::Value EmpresaAtual() {
    db::Query q;
    openWith(q, "SELECT ordax.pkg_ordax__get_empresa() AS empresa");
    const db::Field& f = q.fieldByName("empresa");
    return f.isNull() ? db::Value() : db::Value(f.asInt());
}

double ProximoSequencial(const std::string& nome) {
    const std::string n = trimmed(nome);
    try {
        // The name travels as a bound value and the server resolves it as a sequence; nothing of it
        // becomes statement text.
        db::Query q;
        openWith(q, "SELECT nextval(CAST(:nome AS regclass)) AS sequencial", {db::Value(n)});
        return q.fieldByName("sequencial").value().asDouble();
    } catch (const std::exception&) {
        throw AppError("Sequence " + n + " não existe!");
    }
}

db::DateTime DataHoraServidor() {
    db::Query q;
    openWith(q, "SELECT ordax.sysdate() AS data");
    return q.fieldByName("data").asDateTime();
}

QString RamoAtividadeEmpresa(double codigoEmpresa) {
    db::Query q;
    openWith(q, "SELECT ramo_atividade FROM ordax_fis.empresa WHERE codigo_empresa = :empresa",
             {db::Value(codigoEmpresa)});
    return q.isEmpty() ? QString() : toQ(q.field(0).asString());
}

bool CategoriaPedidoAtiva(double sequencialCategoria) {
    if (sequencialCategoria == 0) return true;
    db::Query q;
    openWith(q,
             "SELECT ativa FROM ordax_ven.categoria_pedido WHERE sequencial_categoria_pedido = :categoria",
             {db::Value(sequencialCategoria)});
    if (q.isEmpty()) {
        ui::interaction().messageBox("Categoria não cadastrada!", "Atenção", ui::BoxIcon::Warning, ui::mbOK);
        return false;
    }
    if (q.field(0).asInt() == 0) {
        ui::interaction().messageBox("Atenção! Esta categoria está desativada!", "Atenção", ui::BoxIcon::Error,
                                     ui::mbOK);
        return false;
    }
    return true;
}

int EntidadeAtiva(double idEntidade) {
    db::Query q;
    openWith(q, "SELECT ativa FROM ordax_ven.entidade WHERE id_entidade = :entidade", {db::Value(idEntidade)});
    return q.isEmpty() ? 0 : int(q.field(0).asInt());
}

void SubstituiNoSQL(db::Query& query, const std::string& de, const std::string& para) {
    std::vector<std::string> lines = query.sql().lines();
    const QString qde = toQ(de), qpara = toQ(para);
    for (auto& line : lines) line = SubstituiTexto(toQ(line), qde, qpara).toStdString();
    query.sql().setLines(std::move(lines));
}

void AtivaBlocosSQL(db::Query& query, const QStringList& blocos, bool ativa) {
    const QString novo = AtivaBlocosTexto(toQ(query.sql().text()), blocos, ativa);
    query.sql().setText(novo.toStdString());
}

void LimpaClausulaIn(int chave) {
    db::Query q;
    q.sql() = "DELETE FROM ordax.clausula_in WHERE chave = :chave";
    q.params()[0].setInt(chave);
    q.execute();
}

void InsereClausulaIn(int chave, const db::Value& valor) {
    std::string coluna;
    switch (valor.kind()) {
        case db::ValueKind::Int:
        case db::ValueKind::Double:
        case db::ValueKind::Decimal: coluna = "numero"; break;
        case db::ValueKind::DateTime:
        case db::ValueKind::Date: coluna = "data"; break;
        case db::ValueKind::Text: coluna = "caracter"; break;
        default: throw AppError("Tipo de dado inválido!");
    }
    db::Query q;
    q.sql() = "INSERT INTO ordax.clausula_in ( chave , " + coluna + ") VALUES ( :chave , :dados )";
    q.paramByName("chave").setInt(chave);
    q.paramByName("dados").setValue(valor);
    q.execute();
}

bool DataSetAlterado(const db::Dataset* query) {
    if (!query || !query->active() || query->isEmpty()) return false;
    for (int i = 0; i < query->fieldCount(); ++i) {
        const db::Field& f = query->field(i);
        // A calculated field is no change of the user's (its old value is always Null).
        if (f.calculated()) continue;
        const bool blob = f.type() == db::FieldType::Bytes;
        if (blob) {
            if (query->editing() && !(f.value() == f.oldValue())) return true;
            continue;
        }
        if (query->state() == db::DatasetState::Edit && f.value().asString() != f.oldValue().asString()) return true;
        if (query->state() == db::DatasetState::Insert && !f.isNull()) return true;
    }
    return false;
}

QString ValidaPesagemRomaneio(double idPesagem, double sequencialRomaneio) {
    db::Query existe;
    openWith(existe, "SELECT 1 FROM ordax_pec.pesagem WHERE id_pesagem = :pesagem", {db::Value(idPesagem)});
    if (existe.isEmpty()) return "A Pesagem informada não está cadastrada!\n";

    db::Query q;
    openWith(q,
             "SELECT COALESCE(p.tara, 0) AS tara, COALESCE(p.cancelado, 0) AS cancelado,\n"
             "       c.confere_faturamento, p.peso_bruto, pr.desabilitar_pesagem_balancao,\n"
             "       pr.permite_pesagem_mult_romaneio\n"
             "  FROM ordax_pec.pesagem p\n"
             "  JOIN ordax_pec.categoria_pesagem c ON c.id_categoria_pesagem = p.id_categoria_pesagem\n"
             "  JOIN ordax_ven.parametros pr ON pr.codigo_empresa = p.codigo_empresa\n"
             " WHERE p.id_pesagem = :pesagem\n"
             "   AND CAST(p.data_criacao AS date) BETWEEN CAST(ordax.sysdate() AS date) - 3 AND CAST(ordax.sysdate() AS date)",
             {db::Value(idPesagem)});
    if (q.isEmpty())
        return "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova pesagem!\n";

    QString texto;
    if (q.fieldByName("cancelado").asInt() == 1) texto += "Esta Pesagem está cancelada!\n";
    // A Null switch reads as 0, as the original read it.
    if (q.fieldByName("permite_pesagem_mult_romaneio").asInt() == 0) {
        db::Query outro;
        openWith(outro,
                 "SELECT r.numero_romaneio FROM ordax_ven.romaneio r\n"
                 " WHERE r.id_pesagem = :pesagem AND r.sequencial_romaneio <> :romaneio\n"
                 "   AND COALESCE(r.sequencial_romaneio_mestre, -1) <> :romaneio\n"
                 "   AND r.sequencial_romaneio NOT IN (SELECT m.sequencial_romaneio_mestre FROM ordax_ven.romaneio m\n"
                 "                                      WHERE m.sequencial_romaneio = :romaneio\n"
                 "                                        AND m.sequencial_romaneio_mestre IS NOT NULL)",
                 {db::Value(idPesagem), db::Value(sequencialRomaneio)});
        if (!outro.isEmpty())
            return texto + "A Pesagem informada já está relacionada ao Romaneio: " +
                   toQ(outro.field(0).asString()) + ". Verifique!\n";
    }
    if (q.fieldByName("tara").value().asDouble() == 0) texto += "Esta Pesagem não possui a tara informada!\n";
    if (q.fieldByName("confere_faturamento").asInt() == 0 && q.fieldByName("desabilitar_pesagem_balancao").asInt() == 0)
        texto += "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! "
                 "Verifique!";
    return texto;
}

bool RomaneioIntegradoAlteravel(double sequencialRomaneio) {
    db::Query direito;
    openWith(direito,
             "SELECT permite_alterar_rom_integrado FROM ordax_rh.funcionario WHERE username = ordax.usuario_banco()");
    if (!direito.isEmpty() && direito.field(0).asInt() == 1) return true;
    db::Query q;
    openWith(q,
             "SELECT 1 FROM ordax_ven.retorno_roteirizador_pedido rr\n"
             "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = rr.sequencial_pedido\n"
             " WHERE p.sequencial_romaneio = :romaneio",
             {db::Value(sequencialRomaneio)});
    return q.isEmpty();
}

}  // namespace ordax::framework
