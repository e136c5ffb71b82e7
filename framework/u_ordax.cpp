/*
 * Gathers the lookups and checks that forms share, nearly all of them run on the connection that
 * base() returns. Fixed statements are named constants with bound parameters; the generic lookups
 * build their text from table and column names and bind the key. Lookups by key treat a missing
 * row as an ordinary answer, such as empty text or zero. The functions ending in ClausulaIn share
 * the table ordax.clausula_in, where `chave` tells one list of values from another.
 */
#include "framework/u_ordax.h"

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cctype>

#include "framework/base_dados.h"
#include "platform/ui/interaction.h"

namespace ordax::framework {
namespace {

QString toQ(const std::string& s) {
    return QString::fromStdString(s);
}

// Text of blanks alone gives an empty string. For "  ab " the first kept index is 2 and the last
// is 3, so two characters are taken.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

const db::Statement kRazaoSocial{
    "framework.razao_social",
    "SELECT razao_social AS nome FROM ordax_fis.empresa WHERE codigo_empresa = :empresa"};
const db::Statement kLogotipo{
    "framework.logotipo",
    "SELECT logotipo FROM ordax_fis.empresa WHERE codigo_empresa = ordax.pkg_ordax__get_empresa()"};
const db::Statement kUsuarioBanco{"framework.usuario_banco", "SELECT ordax.usuario_banco() AS usuario"};
const db::Statement kCodigoUsuarioBanco{"framework.codigo_usuario_banco",
                                        "SELECT ordax.codigo_usuario_banco() AS uid"};
const db::Statement kEmpresaAtual{"framework.empresa_atual",
                                  "SELECT ordax.pkg_ordax__get_empresa() AS empresa"};
const db::Statement kProximoSequencial{"framework.proximo_sequencial",
                                       "SELECT nextval(CAST(:nome AS regclass)) AS sequencial"};
const db::Statement kDataHoraServidor{"framework.data_hora_servidor", "SELECT ordax.sysdate() AS data"};
const db::Statement kRamoAtividade{
    "framework.ramo_atividade",
    "SELECT ramo_atividade FROM ordax_fis.empresa WHERE codigo_empresa = :empresa"};
const db::Statement kCategoriaAtiva{
    "framework.categoria_pedido_ativa",
    "SELECT ativa FROM ordax_ven.categoria_pedido WHERE sequencial_categoria_pedido = :categoria"};
const db::Statement kEntidadeAtiva{"framework.entidade_ativa",
                                   "SELECT ativa FROM ordax_ven.entidade WHERE id_entidade = :entidade"};
const db::Statement kLimpaClausulaIn{"framework.limpa_clausula_in",
                                     "DELETE FROM ordax.clausula_in WHERE chave = :chave"};
// The delete and the insert see the same snapshot, so the delete takes only the rows there before.
const db::Statement kSubstituiClausulaIn{
    "framework.substitui_clausula_in",
    "WITH limpa AS (DELETE FROM ordax.clausula_in WHERE chave = :chave)\n"
    "INSERT INTO ordax.clausula_in (chave, numero)\n"
    "SELECT :chave, k.numero FROM unnest(CAST(:numeros AS numeric[])) WITH ORDINALITY AS k(numero, ordem)\n"
    " ORDER BY k.ordem"};
const db::Statement kPesagemExiste{"framework.pesagem_existe",
                                   "SELECT 1 FROM ordax_pec.pesagem WHERE id_pesagem = :pesagem"};
// The window is today and the three days before it: on the 10th, weighings from the 7th to the
// 10th pass. The inner joins also drop a weighing that has no category row or whose company has no
// row in parametros.
const db::Statement kPesagemRecente{
    "framework.pesagem_recente",
    "SELECT COALESCE(p.tara, 0) AS tara, COALESCE(p.cancelado, 0) AS cancelado,\n"
    "       c.confere_faturamento, p.peso_bruto, pr.desabilitar_pesagem_balancao,\n"
    "       pr.permite_pesagem_mult_romaneio\n"
    "  FROM ordax_pec.pesagem p\n"
    "  JOIN ordax_pec.categoria_pesagem c ON c.id_categoria_pesagem = p.id_categoria_pesagem\n"
    "  JOIN ordax_ven.parametros pr ON pr.codigo_empresa = p.codigo_empresa\n"
    " WHERE p.id_pesagem = :pesagem\n"
    "   AND CAST(p.data_criacao AS date) BETWEEN CAST(ordax.sysdate() AS date) - 3 AND CAST(ordax.sysdate() "
    "AS date)"};
// Looks for a use of the weighing outside the romaneio's own group: the romaneio itself, those
// that have it as master, and its own master are left out. The COALESCE keeps romaneios without a
// master in the result, since a comparison with Null would drop them. The IS NOT NULL matters as
// well: a single Null in a NOT IN list would leave the query without rows.
const db::Statement kPesagemEmOutroRomaneio{
    "framework.pesagem_em_outro_romaneio",
    "SELECT r.numero_romaneio FROM ordax_ven.romaneio r\n"
    " WHERE r.id_pesagem = :pesagem AND r.sequencial_romaneio <> :romaneio\n"
    "   AND COALESCE(r.sequencial_romaneio_mestre, -1) <> :romaneio\n"
    "   AND r.sequencial_romaneio NOT IN (SELECT m.sequencial_romaneio_mestre FROM ordax_ven.romaneio m\n"
    "                                      WHERE m.sequencial_romaneio = :romaneio\n"
    "                                        AND m.sequencial_romaneio_mestre IS NOT NULL)"};
const db::Statement kDireitoRomaneioIntegrado{
    "framework.direito_romaneio_integrado",
    "SELECT permite_alterar_rom_integrado FROM ordax_rh.funcionario WHERE username = ordax.usuario_banco()"};
// Several orders of one romaneio may match; LIMIT 1 reduces them to the one row atMostOne expects.
const db::Statement kRomaneioIntegrado{
    "framework.romaneio_integrado",
    "SELECT 1 FROM ordax_ven.retorno_roteirizador_pedido rr\n"
    "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = rr.sequencial_pedido\n"
    " WHERE p.sequencial_romaneio = :romaneio\n"
    " LIMIT 1"};

}  // namespace

// Zero and negative codes stand for all companies and need no query; an unknown code gives an
// empty text.
QString RazaoSocialDaEmpresa(double codigoEmpresa) {
    if (codigoEmpresa <= 0) return "<Todas>";
    const auto r = db::atMostOne(base(), kRazaoSocial, {{"empresa", codigoEmpresa}});
    return r ? toQ((*r)["nome"].asString()).toUpper() : QString();
}

// Reads the logo of the session's company, which the statement itself asks the server for. No row,
// a Null logo, undecodable bytes and a failed query all give a null image, so callers test isNull.
QImage LogotipoEmpresa() {
    try {
        const auto r = db::atMostOne(base(), kLogotipo);
        if (!r || (*r)["logotipo"].isNull()) return {};
        const db::Bytes b = (*r)["logotipo"].asBytes();
        QImage img;
        // fromRawData borrows the bytes without copying them, so `b` has to stay alive until the
        // decoding is done.
        img.loadFromData(QByteArray::fromRawData(b.data.data(), qsizetype(b.data.size())));
        return img.copy();
    } catch (...) {
        return {};  // a logo that cannot be read is simply not shown
    }
}

QString UsuarioBanco() {
    return toQ(db::one(base(), kUsuarioBanco)["usuario"].asString());
}

int CodigoUsuarioBanco() {
    return int(db::one(base(), kCodigoUsuarioBanco)["uid"].asInt());
}

namespace {
// The names and the condition become statement text as they stand; only the key is bound. The
// parentheses keep an OR inside the condition from escaping the key test: "a = 1 OR b = 2" still
// applies only to rows with that key.
std::string lookupSql(const std::string& tabela, const std::string& colunas, const std::string& colunaChave,
                      const std::string& condicao) {
    std::string sql = "SELECT " + colunas + " FROM " + tabela + " WHERE " + colunaChave + " = :chave";
    if (!condicao.empty()) sql += "\nAND (" + condicao + ")";
    return sql;
}
}  // namespace

// Returns the first column of the first row, or a default value when there is none. With several
// matches the server decides which comes first, as the statement has no order. A Null key is sent
// as empty text.
db::Value BuscaValor(const std::string& tabela, const std::string& coluna, const std::string& colunaChave,
                     const std::string& condicao, const db::Value& chave) {
    // The key travels as text and the server compares it in the key column's type.
    const db::Rows rows = db::all(base(), lookupSql(tabela, coluna, colunaChave, condicao),
                                  {{"chave", chave.isNull() ? std::string() : chave.asString()}});
    return rows.empty() ? db::Value() : rows[0][0];
}

// Returns one parameter for each column of the first row, named after the field, or nullptr when
// no row matches. Unlike BuscaValor, it binds the key as the value it was given, without turning
// it into text.
std::unique_ptr<db::Params> BuscaValores(const std::string& tabela, const std::string& colunas,
                                         const std::string& colunaChave, const std::string& condicao,
                                         const db::Value& chave) {
    db::Query q;
    q.sql() = lookupSql(tabela, colunas, colunaChave, condicao);
    q.paramByName("chave").setValue(chave);
    q.open();
    if (q.isEmpty()) return nullptr;
    auto out = std::make_unique<db::Params>();
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field& f = q.field(i);
        db::Param p(f.name(), f.type(), db::ParamDirection::InputOutput);
        // A Null field becomes empty text, so the caller cannot tell the two apart.
        p.setValue(db::Value(f.isNull() ? std::string() : f.asString()));
        // Set again after the value, which is text, so that the parameter ends with the field's
        // own type.
        p.setDataType(f.type());
        out->add(std::move(p));
    }
    return out;
}

db::Value ValorConfiguracao(const std::string& coluna) {
    // The name becomes statement text: only the configuration's own columns get there.
    static const char* const kColunas[] = {
        "ativa_log_auditoria",     "calculo_faturamento",        "cep_ws_endereco",
        "cep_ws_hash_aut",         "codigo_pais_empresa",        "controla_numeracao_pedido",
        "filtro_preferencia_fat_carga", "forma_faturamento",     "gerar_romaneio_pedido",
        "limite_itens_pedido",     "moeda_estrangeira1",         "multi_tabela_app_pedido",
        "ordem_carregamento_romaneio", "total_itens_nota",       "utiliza_liberacao_romaneio",
        "utiliza_replicacao_dados"};
    // Trimming and lower-casing come before the check, so " Total_Itens_Nota " is accepted as
    // total_itens_nota. It is this cleaned name, not the argument, that goes into the statement. A
    // new configuration column has to be added to the list above before it can be read.
    std::string nome = trimmed(coluna);
    // The unsigned char matters: tolower is undefined for negative values, which accented letters
    // can have as plain char.
    std::transform(nome.begin(), nome.end(), nome.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find_if(std::begin(kColunas), std::end(kColunas), [&](const char* c) { return nome == c; }) ==
        std::end(kColunas))
        throw AppError("Coluna de configuração desconhecida: " + coluna);
    const db::Rows rows = db::all(base(), "SELECT " + nome + " FROM ordax.config_ordax");
    return rows.empty() ? db::Value() : rows[0][0];
}

// Null when the session has no company; otherwise the number is brought to an integer value.
db::Value EmpresaAtual() {
    const db::Value v = db::one(base(), kEmpresaAtual)["empresa"];
    return v.isNull() ? db::Value() : db::Value(v.asInt());
}

// Each successful call uses up a number, which a rollback does not give back, so gaps are normal.
// A double holds whole numbers exactly up to 2^53.
double ProximoSequencial(const std::string& nome) {
    const std::string n = trimmed(nome);
    try {
        // The name travels as a bound value and the server resolves it as a sequence; nothing of it
        // becomes statement text.
        return db::one(base(), kProximoSequencial, {{"nome", n}})["sequencial"].asDouble();
    } catch (const std::exception&) {
        throw AppError("Sequence " + n + " não existe!");
    }
}

db::DateTime DataHoraServidor() {
    return db::one(base(), kDataHoraServidor)["data"].asDateTime();
}

QString RamoAtividadeEmpresa(double codigoEmpresa) {
    const auto r = db::atMostOne(base(), kRamoAtividade, {{"empresa", codigoEmpresa}});
    return r ? toQ((*r)[0].asString()) : QString();
}

// Category 0 means none was chosen and passes without a query. On failure the user has already
// been told when this returns false, so callers need no message of their own.
bool CategoriaPedidoAtiva(double sequencialCategoria) {
    if (sequencialCategoria == 0) return true;
    const auto r = db::atMostOne(base(), kCategoriaAtiva, {{"categoria", sequencialCategoria}});
    if (!r) {
        ui::interaction().messageBox("Categoria não cadastrada!", "Atenção", ui::BoxIcon::Warning, ui::mbOK);
        return false;
    }
    if ((*r)[0].asInt() == 0) {
        ui::interaction().messageBox("Atenção! Esta categoria está desativada!", "Atenção",
                                     ui::BoxIcon::Error, ui::mbOK);
        return false;
    }
    return true;
}

// An unknown entity gives 0, the same as one whose flag is 0, and no message is shown.
int EntidadeAtiva(double idEntidade) {
    const auto r = db::atMostOne(base(), kEntidadeAtiva, {{"entidade", idEntidade}});
    return r ? int((*r)[0].asInt()) : 0;
}

// Works line by line, so a `de` that spans a line break is not found.
void SubstituiNoSQL(db::Query& query, const std::string& de, const std::string& para) {
    std::vector<std::string> lines = query.sql().lines();
    const QString qde = toQ(de), qpara = toQ(para);
    for (auto& line : lines) line = SubstituiTexto(toQ(line), qde, qpara).toStdString();
    query.sql().setLines(std::move(lines));
}

// Passes the statement as one text, line breaks included, unlike SubstituiNoSQL.
void AtivaBlocosSQL(db::Query& query, const QStringList& blocos, bool ativa) {
    const QString novo = AtivaBlocosTexto(toQ(query.sql().text()), blocos, ativa);
    query.sql().setText(novo.toStdString());
}

void LimpaClausulaIn(int chave) {
    db::run(base(), kLimpaClausulaIn, {{"chave", chave}});
}

// The kind of the value picks the column: 5 goes to numero, a date to data, a text to caracter.
// Other kinds throw before anything is written. Rows are added to those already under the key, so
// a fresh list needs LimpaClausulaIn first.
void InsereClausulaIn(int chave, const db::Value& valor) {
    std::string coluna;
    switch (valor.kind()) {
        case db::ValueKind::Int:
        case db::ValueKind::Double:
        case db::ValueKind::Decimal:
            coluna = "numero";
            break;
        case db::ValueKind::DateTime:
        case db::ValueKind::Date:
            coluna = "data";
            break;
        case db::ValueKind::Text:
            coluna = "caracter";
            break;
        default:
            throw AppError("Tipo de dado inválido!");
    }
    db::run(base(), "INSERT INTO ordax.clausula_in ( chave , " + coluna + ") VALUES ( :chave , :dados )",
            {{"chave", chave}, {"dados", valor}});
}

// Builds an array literal: 3 and 7 give "{3,7}". An empty list gives "{}", which removes the key's
// old rows and inserts none.
void SubstituiClausulaIn(int chave, const std::vector<int64_t>& numeros) {
    std::string lista = "{";
    for (const int64_t n : numeros) {
        // A size above 1 means a number already follows the brace, so a comma is due.
        if (lista.size() > 1) lista += ',';
        lista += std::to_string(n);
    }
    lista += '}';
    db::run(base(), kSubstituiClausulaIn, {{"chave", chave}, {"numeros", db::Value(lista)}});
}

// A null, closed or empty dataset counts as unchanged, as does one that is neither editing nor
// inserting. While editing, a field counts when its text differs from the old one; while
// inserting, one filled field is enough, even if a default and not the user filled it.
bool DataSetAlterado(const db::Dataset* query) {
    if (!query || !query->active() || query->isEmpty()) return false;
    for (int i = 0; i < query->fieldCount(); ++i) {
        const db::Field& f = query->field(i);
        // A calculated field is no change of the user's (its old value is always Null).
        if (f.calculated()) continue;
        const bool blob = f.type() == db::FieldType::Bytes;
        // Binary fields are compared as values, not as text, and the same test serves for editing
        // and inserting.
        if (blob) {
            if (query->editing() && !(f.value() == f.oldValue())) return true;
            continue;
        }
        if (query->state() == db::DatasetState::Edit && f.value().asString() != f.oldValue().asString())
            return true;
        if (query->state() == db::DatasetState::Insert && !f.isNull()) return true;
    }
    return false;
}

// Empty text means the weighing can be used; otherwise the result is the message to show. An
// unknown or too old weighing ends the check at once, as later tests need its row. The remaining
// problems are collected: a cancelled weighing without tare gives both lines.
QString ValidaPesagemRomaneio(double idPesagem, double sequencialRomaneio) {
    if (!db::atMostOne(base(), kPesagemExiste, {{"pesagem", idPesagem}}))
        return "A Pesagem informada não está cadastrada!\n";

    // The weighing is known to exist by now, so a missing row is put down to its age.
    const auto q = db::atMostOne(base(), kPesagemRecente, {{"pesagem", idPesagem}});
    if (!q)
        return "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova "
               "pesagem!\n";

    QString texto;
    if ((*q)["cancelado"].asInt() == 1) texto += "Esta Pesagem está cancelada!\n";
    // A Null switch reads as 0, as the original read it.
    if ((*q)["permite_pesagem_mult_romaneio"].asInt() == 0) {
        // Asked only when a weighing may not serve several romaneios. A hit ends the check,
        // keeping the cancelled line if there is one but skipping the tests below.
        const db::Rows outro = db::all(base(), kPesagemEmOutroRomaneio,
                                       {{"pesagem", idPesagem}, {"romaneio", sequencialRomaneio}});
        if (!outro.empty())
            return texto +
                   "A Pesagem informada já está relacionada ao Romaneio: " + toQ(outro[0][0].asString()) +
                   ". Verifique!\n";
    }
    if ((*q)["tara"].asDouble() == 0) texto += "Esta Pesagem não possui a tara informada!\n";
    // Both switches must be 0 for this message; either one set to another value lets the weighing
    // through.
    if ((*q)["confere_faturamento"].asInt() == 0 && (*q)["desabilitar_pesagem_balancao"].asInt() == 0)
        texto +=
            "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de "
            "Expedição! "
            "Verifique!";
    return texto;
}

// A user with the right may change any romaneio, so the second query is spared. Others, including
// a user without a row in funcionario, may change it only while none of its orders appears in
// retorno_roteirizador_pedido.
bool RomaneioIntegradoAlteravel(double sequencialRomaneio) {
    const db::Rows direito = db::all(base(), kDireitoRomaneioIntegrado);
    if (!direito.empty() && direito[0][0].asInt() == 1) return true;
    return !db::atMostOne(base(), kRomaneioIntegrado, {{"romaneio", sequencialRomaneio}});
}

}  // namespace ordax::framework
