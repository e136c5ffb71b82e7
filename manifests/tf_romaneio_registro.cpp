// The manifest row as the list and the editor read and save it: the list query with its derived
// columns, the update object, the defaults of a new manifest, the save rules and the delete guard.
#include <QWidget>

#include "framework/errors.h"
#include "framework/u_ordax.h"
#include "manifests/consulta_sefaz_liberacao.h"
#include "manifests/tf_romaneio.h"
#include "platform/db/format.h"
#include "platform/ui/interaction.h"

namespace ordax::manifests {

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

db::Connection& base() { return db::Connection::named("Data_Base"); }

QString toQ(const std::string& s) { return QString::fromStdString(s); }

[[noreturn]] void aborta() { throw db::SilentAbort(); }

bool vazio(const db::Field& f) { return f.isNull() || QString::fromStdString(f.asString()).trimmed().isEmpty(); }

// Delphi's date-time text: the time is left out when it is midnight.
QString textoDataHora(const db::Value& v) {
    if (v.isNull()) return {};
    const db::DateTime d = v.asDateTime();
    return toQ(db::formatDateTime(d, d.timeOfDay() == 0 ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn:ss"));
}

bool mesmoValor(const db::Value& a, const db::Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a.asString() == b.asString();
}

// A fixed statement with bound values, opened on the shared connection.
void abre(db::Query& q, const std::string& sql, const std::vector<std::pair<std::string, db::Value>>& params = {}) {
    q.sql() = sql;
    for (const auto& [nome, valor] : params) q.paramByName(nome).setValue(valor);
    q.open();
}

// Runs fn outside the save transaction that the record editor opens before posting, so that what
// it writes on the shared session (the records of each registry query) stays whatever the save
// does. The transaction is only left while it holds no write yet; otherwise fn runs inside it.
template <class Fn>
auto foraDaGravacao(Fn fn) -> decltype(fn()) {
    db::Connection& c = base();
    const bool suspende = c.inTransaction() && c.scalar("SELECT txid_current_if_assigned()").isNull();
    if (!suspende) return fn();
    c.commit();
    struct Retoma {
        db::Connection& c;
        ~Retoma() {
            try {
                if (!c.inTransaction()) c.startTransaction();
            } catch (...) {
                // A lost session fails the save's own next statement.
            }
        }
    } retoma{c};
    return fn();
}

}  // namespace

void TF_Romaneio::montaConsultas() {
    Q_Romaneio.name = "Q_Romaneio";
    Q_Romaneio.sql() =
        "/*PRG # 4232*/\n"
        "SELECT x.*,\n"
        "       CASE WHEN x.sequencial_nota_reentrega > 0 THEN x.sequencial_nota_reentrega\n"
        "            ELSE x.sequencial_notasaida END AS sequencial_nota_saida\n"
        "  FROM (\n"
        "SELECT r.sequencial_romaneio, r.codigo_empresa, r.situacao, r.data_cancelamento, r.usuario_cancelamento,\n"
        "       r.id_motivo_cancelamento, r.data, r.data_saida, r.horario_saida, r.data_remessa, r.horario_saida_remessa,\n"
        "       r.sequencial_transportadora, r.tipo_transporte, r.codigo_veiculo, r.placa_veiculo, r.placa_carreta,\n"
        "       r.placa_carreta2, r.uf_placa, r.codigo_motorista, r.codigo_entregador, r.codigo_entregador2,\n"
        "       r.sequencial_regiao_venda, r.observacoes, r.observacao_nota_geral, r.exportacao, r.embarcacao,\n"
        "       r.numero_container, r.numero_lacre_agencia, r.numero_lacre, r.selo_fiscal_numero, r.selo_fiscal_digito,\n"
        "       r.selo_fiscal_serie, r.frete, r.valor_frete, r.codigo_modalidade_frete, r.liberado, r.expedido,\n"
        "       r.carregamento, r.local_expedicao, r.id_armazem_exportacao, r.id_setor_entrega,\n"
        "       r.sequencial_romaneio_mestre, COALESCE(r.transbordo_carga, 0) AS transbordo_carga,\n"
        "       COALESCE(r.possui_romaneio_transbordo, 0) AS possui_romaneio_transbordo, r.id_pesagem, r.id_cte_pedido,\n"
        "       r.id_tipo_operacao_transp, r.status_monitoramento, r.data_envio_monitoramento,\n"
        "       r.usuario_envio_monitoramento, r.data_cancelamento_moni, r.usuario_cancelamento_moni,\n"
        "       r.protocolo_envio_moni, r.usuario_visto, r.km_inicial, r.km_final, r.data_baixa, r.usuario_baixa,\n"
        "       r.data_visto, r.vale, r.data_retorno, r.data_financeiro,\n"
        "       substr(r.observacoes, 1, 100) AS obs_carga,\n"
        "       CASE WHEN r.exportacao = 1 THEN 'S' ELSE 'N' END AS descricao_exportacao,\n"
        "       rv.nome AS nome_regiao, ae.nome AS nome_armazem, se.codigo_setor_entrega,\n"
        "       se.descricao AS descricao_setor_entrega,\n"
        "       CASE WHEN pe.id_pesagem IS NOT NULL THEN\n"
        "            trim(pe.placa) || ' - ' || to_char(pe.data_tara, 'DD/MM/YYYY HH24:MI:SS') END AS descricao_pesagem,\n"
        "       CASE WHEN EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns\n"
        "                           JOIN ordax_ven.romaneio rf ON rf.sequencial_romaneio = ns.sequencial_romaneio\n"
        "                          WHERE COALESCE(rf.sequencial_romaneio_mestre, rf.sequencial_romaneio) = r.sequencial_romaneio\n"
        "                            AND NOT EXISTS (SELECT 1 FROM ordax_ven.controle_pedido_entregas ce\n"
        "                                             WHERE ce.sequencial_pedido = ns.sequencial_pedido\n"
        "                                               AND ce.sequencial_romaneio_reentrega = rf.sequencial_romaneio))\n"
        "            THEN 1 ELSE 0 END AS sequencial_notasaida,\n"
        "       CASE WHEN EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns\n"
        "                           JOIN ordax_ven.romaneio rf ON rf.sequencial_romaneio = ns.sequencial_romaneio\n"
        "                          WHERE COALESCE(rf.sequencial_romaneio_mestre, rf.sequencial_romaneio) = r.sequencial_romaneio\n"
        "                            AND ns.situacao = 'I'\n"
        "                            AND NOT EXISTS (SELECT 1 FROM ordax_ven.controle_pedido_entregas ce\n"
        "                                             WHERE ce.sequencial_pedido = ns.sequencial_pedido\n"
        "                                               AND ce.sequencial_romaneio_reentrega = rf.sequencial_romaneio))\n"
        "            THEN 1 ELSE 0 END AS altera_transbordo,\n"
        "       CASE WHEN EXISTS (SELECT 1 FROM ordax_ven.controle_pedido_entregas ce\n"
        "                          WHERE ce.situacao = 'F'\n"
        "                            AND (ce.sequencial_romaneio_reentrega = r.sequencial_romaneio\n"
        "                                 OR ce.sequencial_romaneio = r.sequencial_romaneio)\n"
        "                            AND EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns\n"
        "                                         WHERE ns.sequencial_pedido = ce.sequencial_pedido))\n"
        "            THEN 1 ELSE 0 END AS sequencial_nota_reentrega,\n"
        "       (SELECT count(*) FROM ordax_ven.pedido p WHERE p.sequencial_romaneio = r.sequencial_romaneio) AS consulta_sefaz,\n"
        "       (SELECT count(*) FROM ordax_ven.pedido p\n"
        "         WHERE p.sequencial_romaneio = r.sequencial_romaneio\n"
        "           AND EXISTS (SELECT 1 FROM ordax_ven.item_pedido i\n"
        "                        WHERE i.sequencial_pedido = p.sequencial_pedido\n"
        "                          AND COALESCE(i.rotulo, ' ') <> 'CANCELADO')\n"
        "           AND NOT EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns\n"
        "                            WHERE ns.sequencial_pedido = p.sequencial_pedido)) AS possui_pedido_sem_faturar,\n"
        "       CASE WHEN r.sequencial_transportadora IS NULL THEN NULL\n"
        "            WHEN COALESCE(r.status_monitoramento, 'P') = 'A' THEN 'Enviado'\n"
        "            WHEN COALESCE(r.status_monitoramento, 'P') = 'M' THEN 'Enviado Manualmente'\n"
        "            WHEN COALESCE(r.status_monitoramento, 'P') = 'C' THEN 'Cancelado'\n"
        "            WHEN COALESCE(t.utiliza_sistema_monitoramento, 0) = 0 THEN NULL\n"
        "            ELSE 'Pendente' END AS situacao_integracao,\n"
        "       CASE st.situacao WHEN 'P' THEN 'Pendente' WHEN 'E' THEN 'Enviado' ELSE 'N/A' END AS situacao_safetrace,\n"
        "       CASE WHEN r.sequencial_romaneio_mestre IS NOT NULL THEN\n"
        "            COALESCE(m.placa_veiculo, ' ') || ' - ' || COALESCE(fm.nome, ' ') END AS descricao_romaneio_mestre,\n"
        "       t.razao_social AS razao_social_transportadora, mot.nome AS motorista_nome,\n"
        "       e1.nome AS entregador_nome, e2.nome AS entregador_nome2,\n"
        "       substr(ordax_fro.descricao_equipamento(r.codigo_veiculo), 1, 100) AS veiculo_descricao,\n"
        "       CASE WHEN COALESCE(r.situacao, 'A') = 'C' THEN 'CANCELADO' ELSE 'APROVADO' END AS desc_situacao_romaneio,\n"
        "       mc.descricao AS motivo_cancelamento, pa.ativar_controle_pallet\n"
        "  FROM ordax_ven.romaneio r\n"
        "  LEFT JOIN ordax_ven.transportadora t ON t.sequencial_transportadora = r.sequencial_transportadora\n"
        "  LEFT JOIN ordax_rh.funcionario mot ON mot.codigo_funcionario = r.codigo_motorista\n"
        "  LEFT JOIN ordax_rh.funcionario e1 ON e1.codigo_funcionario = r.codigo_entregador\n"
        "  LEFT JOIN ordax_rh.funcionario e2 ON e2.codigo_funcionario = r.codigo_entregador2\n"
        "  LEFT JOIN ordax_fin.regiao_venda rv ON rv.sequencial_regiao_venda = r.sequencial_regiao_venda\n"
        "  LEFT JOIN ordax_ven.armazem_exportacao ae ON ae.id_armazem_exportacao = r.id_armazem_exportacao\n"
        "  LEFT JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = r.id_setor_entrega\n"
        "  LEFT JOIN ordax_pec.pesagem pe ON pe.id_pesagem = r.id_pesagem\n"
        "  LEFT JOIN ordax_ven.safetrace st ON st.sequencial_romaneio = r.sequencial_romaneio\n"
        "  LEFT JOIN ordax_ven.romaneio m ON m.sequencial_romaneio = r.sequencial_romaneio_mestre\n"
        "  LEFT JOIN ordax_rh.funcionario fm ON fm.codigo_funcionario = m.codigo_motorista\n"
        "  LEFT JOIN ordax_ven.motivo_cancelamento_romaneio mc ON mc.id_motivo_cancelamento = r.id_motivo_cancelamento\n"
        "  LEFT JOIN ordax_ven.parametros pa ON pa.codigo_empresa = r.codigo_empresa\n"
        " WHERE r.codigo_empresa = :CODIGO_EMPRESA\n"
        "   AND CAST(r.data AS date) BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date)\n"
        "   AND COALESCE(r.situacao, 'A') = :SITUACAO\n"
        "   AND (CAST(:SEQUENCIAL_ROMANEIO AS numeric) = 0 OR r.sequencial_romaneio = CAST(:SEQUENCIAL_ROMANEIO AS numeric))\n"
        "   AND COALESCE(r.transbordo_carga, 0) = 0\n"
        ") x\n"
        " ORDER BY x.sequencial_romaneio DESC";
    Q_Romaneio.setCachedUpdates(true);
    Q_Romaneio.setUpdateObject(&Upd_Romaneio);

    // LIBERADO and EXPEDIDO are written as 0 when empty.
    const std::string colunas =
        "codigo_empresa = :CODIGO_EMPRESA, sequencial_transportadora = :SEQUENCIAL_TRANSPORTADORA, data = :DATA,\n"
        "observacoes = :OBSERVACOES, exportacao = :EXPORTACAO, data_saida = :DATA_SAIDA, frete = :FRETE,\n"
        "embarcacao = :EMBARCACAO, data_remessa = :DATA_REMESSA, placa_veiculo = :PLACA_VEICULO, uf_placa = :UF_PLACA,\n"
        "placa_carreta = :PLACA_CARRETA, placa_carreta2 = :PLACA_CARRETA2, numero_lacre = :NUMERO_LACRE,\n"
        "tipo_transporte = :TIPO_TRANSPORTE, codigo_veiculo = :CODIGO_VEICULO, codigo_motorista = :CODIGO_MOTORISTA,\n"
        "codigo_entregador = :CODIGO_ENTREGADOR, codigo_entregador2 = :CODIGO_ENTREGADOR2,\n"
        "sequencial_regiao_venda = :SEQUENCIAL_REGIAO_VENDA, liberado = COALESCE(:LIBERADO, 0),\n"
        "sequencial_romaneio_mestre = :SEQUENCIAL_ROMANEIO_MESTRE, observacao_nota_geral = :OBSERVACAO_NOTA_GERAL,\n"
        "expedido = COALESCE(:EXPEDIDO, 0), valor_frete = :VALOR_FRETE, carregamento = :CARREGAMENTO,\n"
        "id_pesagem = :ID_PESAGEM, id_cte_pedido = :ID_CTE_PEDIDO, selo_fiscal_numero = :SELO_FISCAL_NUMERO,\n"
        "selo_fiscal_digito = :SELO_FISCAL_DIGITO, selo_fiscal_serie = :SELO_FISCAL_SERIE,\n"
        "local_expedicao = :LOCAL_EXPEDICAO, id_armazem_exportacao = :ID_ARMAZEM_EXPORTACAO,\n"
        "possui_romaneio_transbordo = :POSSUI_ROMANEIO_TRANSBORDO, id_setor_entrega = :ID_SETOR_ENTREGA,\n"
        "status_monitoramento = :STATUS_MONITORAMENTO, data_envio_monitoramento = :DATA_ENVIO_MONITORAMENTO,\n"
        "usuario_envio_monitoramento = :USUARIO_ENVIO_MONITORAMENTO, data_cancelamento_moni = :DATA_CANCELAMENTO_MONI,\n"
        "usuario_cancelamento_moni = :USUARIO_CANCELAMENTO_MONI, protocolo_envio_moni = :PROTOCOLO_ENVIO_MONI,\n"
        "codigo_modalidade_frete = :CODIGO_MODALIDADE_FRETE, situacao = :SITUACAO,\n"
        "horario_saida = :HORARIO_SAIDA, horario_saida_remessa = :HORARIO_SAIDA_REMESSA,\n"
        "id_tipo_operacao_transp = :ID_TIPO_OPERACAO_TRANSP";
    Upd_Romaneio.modifySql = "/*PRG # 4232*/\nUPDATE ordax_ven.romaneio SET\n" + colunas +
                             ",\nnumero_container = :NUMERO_CONTAINER, numero_lacre_agencia = :NUMERO_LACRE_AGENCIA\n"
                             "WHERE sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO";
    Upd_Romaneio.insertSql =
        "/*PRG # 4232*/\n"
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora, data,\n"
        "  observacoes, exportacao, data_saida, frete, embarcacao, data_remessa, placa_veiculo, uf_placa, placa_carreta,\n"
        "  placa_carreta2, numero_lacre, tipo_transporte, codigo_veiculo, codigo_motorista, codigo_entregador,\n"
        "  codigo_entregador2, sequencial_regiao_venda, liberado, sequencial_romaneio_mestre, observacao_nota_geral,\n"
        "  expedido, valor_frete, carregamento, id_pesagem, id_cte_pedido, selo_fiscal_numero, selo_fiscal_digito,\n"
        "  selo_fiscal_serie, local_expedicao, id_armazem_exportacao, possui_romaneio_transbordo, id_setor_entrega,\n"
        "  status_monitoramento, data_envio_monitoramento, usuario_envio_monitoramento, data_cancelamento_moni,\n"
        "  usuario_cancelamento_moni, protocolo_envio_moni, codigo_modalidade_frete, situacao, horario_saida,\n"
        "  horario_saida_remessa, id_tipo_operacao_transp)\n"
        "VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, :SEQUENCIAL_TRANSPORTADORA, :DATA,\n"
        "  :OBSERVACOES, :EXPORTACAO, :DATA_SAIDA, :FRETE, :EMBARCACAO, :DATA_REMESSA, :PLACA_VEICULO, :UF_PLACA,\n"
        "  :PLACA_CARRETA, :PLACA_CARRETA2, :NUMERO_LACRE, :TIPO_TRANSPORTE, :CODIGO_VEICULO, :CODIGO_MOTORISTA,\n"
        "  :CODIGO_ENTREGADOR, :CODIGO_ENTREGADOR2, :SEQUENCIAL_REGIAO_VENDA, COALESCE(:LIBERADO, 0),\n"
        "  :SEQUENCIAL_ROMANEIO_MESTRE, :OBSERVACAO_NOTA_GERAL, COALESCE(:EXPEDIDO, 0), :VALOR_FRETE, :CARREGAMENTO,\n"
        "  :ID_PESAGEM, :ID_CTE_PEDIDO, :SELO_FISCAL_NUMERO, :SELO_FISCAL_DIGITO, :SELO_FISCAL_SERIE,\n"
        "  :LOCAL_EXPEDICAO, :ID_ARMAZEM_EXPORTACAO, :POSSUI_ROMANEIO_TRANSBORDO, :ID_SETOR_ENTREGA,\n"
        "  :STATUS_MONITORAMENTO, :DATA_ENVIO_MONITORAMENTO, :USUARIO_ENVIO_MONITORAMENTO, :DATA_CANCELAMENTO_MONI,\n"
        "  :USUARIO_CANCELAMENTO_MONI, :PROTOCOLO_ENVIO_MONI, :CODIGO_MODALIDADE_FRETE, :SITUACAO, :HORARIO_SAIDA,\n"
        "  :HORARIO_SAIDA_REMESSA, :ID_TIPO_OPERACAO_TRANSP)";
    Upd_Romaneio.deleteSql =
        "/*PRG # 4232*/\nDELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO";

    Q_Romaneio.afterInsert = [this](db::Dataset&) { Q_RomaneioAfterInsert(); };
    Q_Romaneio.beforePost = [this](db::Dataset&) { Q_RomaneioBeforePost(); };
    Q_Romaneio.beforeDelete = [this](db::Dataset&) { Q_RomaneioBeforeDelete(); };
    Q_Romaneio.afterOpen = [this](db::Dataset&) { Q_RomaneioAfterOpen(); };
    Q_Romaneio.afterScroll = [this](db::Dataset&) { Q_RomaneioAfterScroll(); };
    DS_Romaneio.setDataset(&Q_Romaneio);

    Q_Empresa.name = "Q_Empresa";
    Q_Empresa.sql() =
        "/*PRG # 4232*/\n"
        "SELECT e.codigo_empresa,\n"
        "       '(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social AS razao_social,\n"
        "       e.ramo_atividade, p.utiliza_monitoramento_viagem,\n"
        "       CASE WHEN p.layout_integracao = 'R' THEN 'Ravex' ELSE p.layout_integracao END AS descricao_titulo_integ,\n"
        "       p.caminho_exportacao_xml, p.integra_safe_trace, COALESCE(p.versao_xml_nfe, '3.10') AS versao_xml_nfe,\n"
        "       COALESCE(p.ativar_integracao_multi_cte, 0) AS ativar_integracao_multi_cte\n"
        "  FROM ordax_fis.empresa e\n"
        "  JOIN ordax_ven.parametros p ON p.codigo_empresa = e.codigo_empresa\n"
        " WHERE ordax.permissao_empresa(e.codigo_empresa) = 1\n"
        " ORDER BY e.razao_social";
}

void TF_Romaneio::Q_RomaneioAfterOpen() {
    if (db::Field* f = Q_Romaneio.findField("VALOR_FRETE")) f->setDisplayFormat("##,##0.00");
}

void TF_Romaneio::Q_RomaneioAfterInsert() {
    db::Dataset& q = Q_Romaneio;
    const db::Value empresa = empresaEscolhida();
    q.fieldByName("CODIGO_EMPRESA").setValue(empresa);
    q.fieldByName("EXPORTACAO").setInt(0);
    q.fieldByName("TIPO_TRANSPORTE").setText("PR");
    q.fieldByName("EXPEDIDO").setInt(0);
    q.fieldByName("LIBERADO").setInt(0);
    q.fieldByName("VALOR_FRETE").setInt(0);
    q.fieldByName("LOCAL_EXPEDICAO").setText("L");
    q.fieldByName("POSSUI_ROMANEIO_TRANSBORDO").setInt(0);
    q.fieldByName("SITUACAO").setText("A");
    LiberadoOld = LiberadoNew = 0;

    db::Query parametro;
    abre(parametro, "/*PRG # 4232*/\nSELECT frete_padrao FROM ordax_ven.parametros WHERE codigo_empresa = :empresa",
         {{"empresa", empresa}});
    q.fieldByName("CODIGO_MODALIDADE_FRETE").setValue(parametro.isEmpty() ? db::Value(int64_t(0)) : parametro.field(0).value());

    // The number is taken now; a cancelled new manifest leaves a gap.
    q.fieldByName("SEQUENCIAL_ROMANEIO").setDouble(framework::ProximoSequencial("ordax_ven.sq_romaneio"));
}

void TF_Romaneio::Q_RomaneioBeforePost() {
    db::Dataset& q = Q_Romaneio;
    EditorRomaneio& editor = *editor_;
    const bool inserindo = q.state() == db::DatasetState::Insert;
    const bool alterando = q.state() == db::DatasetState::Edit;
    const db::Value romaneio = q.fieldByName("SEQUENCIAL_ROMANEIO").value();
    const db::Field& modalidadeCampo = q.fieldByName("CODIGO_MODALIDADE_FRETE");
    const int64_t modalidade = modalidadeCampo.isNull() ? 0 : modalidadeCampo.asInt();
    // Modalities 2 and 9 (third parties, no freight) need no carrier data.
    const bool regraModalidade = modalidade != 2 && modalidade != 9;
    db::Field& transportadora = q.fieldByName("SEQUENCIAL_TRANSPORTADORA");
    db::Field& ctePedido = q.fieldByName("ID_CTE_PEDIDO");

    // 1. A seal only when every order of the load was closed in shipping.
    db::Field& lacre = q.fieldByName("NUMERO_LACRE");
    const bool lacreNovo = alterando && db::Value(lacre.oldValue()).isNull() && !vazio(lacre);
    if (inserindo || lacreNovo) {
        const db::Value abertos = base().scalar(
            "/*PRG # 4232*/ SELECT count(*) FROM ordax_ven.pedido p\n"
            "  JOIN ordax_ven.romaneio r ON r.sequencial_romaneio = p.sequencial_romaneio\n"
            " WHERE COALESCE(r.sequencial_romaneio_mestre, r.sequencial_romaneio) = $1\n"
            "   AND COALESCE(p.expedido, 0) = 0",
            {romaneio});
        if (abertos.asInt() > 0) {
            ui::interaction().messageBox(
                "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram encerrados "
                "na Expedição. Por favor, verifique!",
                kAdvertencia, ui::BoxIcon::Warning, ui::mbOK);
            lacre.clear();
            editor.focaLacre();
            aborta();
        }
    }

    // 2. An outside carrier is paid through a transport-document order.
    if (regraModalidade && !transportadora.isNull() && editor.ctePedidoVisivel() && ctePedido.isNull()) {
        const db::Value externa = base().scalar(
            "/*PRG # 4232*/ SELECT 1 FROM ordax_ven.transportadora t\n"
            " WHERE t.sequencial_transportadora = $1\n"
            "   AND NOT EXISTS (SELECT 1 FROM ordax_fis.empresa e WHERE ordax.so_numero(e.cgc) = ordax.so_numero(t.cgc))",
            {transportadora.value()});
        if (!externa.isNull()) {
            ui::messageDlg("Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de "
                           "Transporte.\r\nÉ necessário informar o Pedido CT-e. ",
                           ui::DlgType::Information, ui::mbOK);
            editor.focaCtePedido();
            aborta();
        }
    }

    // 3. The transport-document order must exist, be the carrier's, be open and have a balance.
    if (regraModalidade && !ctePedido.isNull()) {
        db::Query cte;
        abre(cte,
             "/*PRG # 4232*/\n"
             "SELECT c.situacao, t.sequencial_transportadora, ordax_fis.pkg_cte_pedido__saldo_pedido_cte(c.id_cte_pedido) AS saldo\n"
             "  FROM ordax_fis.cte_pedido c\n"
             "  LEFT JOIN ordax_ven.transportadora t ON t.id_entidade = c.id_entidade_emitente\n"
             " WHERE c.id_cte_pedido = :id\n"
             " ORDER BY t.sequencial_transportadora = :transportadora DESC NULLS LAST\n"
             " LIMIT 1",
             {{"id", ctePedido.value()}, {"transportadora", transportadora.value()}});
        auto recusa = [&](const QString& texto, ui::DlgType tipo) {
            ui::messageDlg(texto, tipo, ui::mbOK);
            editor.focaCtePedido();
            aborta();
        };
        if (cte.isEmpty()) recusa("Atenção! Pedido CT-e não cadastrado.", ui::DlgType::Information);
        if (!mesmoValor(cte.fieldByName("sequencial_transportadora").value(), transportadora.value()))
            recusa("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.", ui::DlgType::Confirmation);
        const std::string situacao = cte.fieldByName("situacao").asString();
        if (situacao == "F") recusa("Atenção! O Pedido CT-e informado já está Fechado.", ui::DlgType::Confirmation);
        if (situacao == "C") recusa("Atenção! O Pedido CT-e informado foi Cancelado.", ui::DlgType::Confirmation);
        if (!(cte.fieldByName("saldo").asDouble() > 0))
            recusa("Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", ui::DlgType::Information);
    }

    // 4. A warehouse shipment names its warehouse.
    if (regraModalidade && q.fieldByName("LOCAL_EXPEDICAO").asString() == "A" &&
        q.fieldByName("ID_ARMAZEM_EXPORTACAO").isNull()) {
        ui::messageDlg("Atenção: Para Local de Expedição Armazem, é necessário informar o Armazem! Por favor, verifique!",
                       ui::DlgType::Error, ui::mbOK);
        aborta();
    }

    // 5. A master with transshipment names its delivery sector.
    if (regraModalidade && !q.fieldByName("POSSUI_ROMANEIO_TRANSBORDO").isNull() &&
        q.fieldByName("POSSUI_ROMANEIO_TRANSBORDO").asInt() == 1 && q.fieldByName("ID_SETOR_ENTREGA").isNull()) {
        ui::messageDlg("Atenção: Para Romaneio que possui Transbordo de Carga é necessário informar o Setor de Entrega! "
                       "Por favor, verifique!",
                       ui::DlgType::Error, ui::mbOK);
        aborta();
    }

    // 6. A truck plate goes with its state.
    if (regraModalidade && !vazio(q.fieldByName("PLACA_VEICULO")) && vazio(q.fieldByName("UF_PLACA"))) {
        ui::messageDlg("Atenção: Para Romaneio que possui Placa Veículo é necessário informar a UF! Por favor, verifique!",
                       ui::DlgType::Error, ui::mbOK);
        aborta();
    }

    // 7. Releasing a manifest with orders checks its customers at the state tax registry. The
    // check writes its own records; they stay whatever this save does.
    const db::Field* pedidos = q.findField("CONSULTA_SEFAZ");
    const bool temPedidos = pedidos && !pedidos->isNull() && pedidos->asDouble() > 0;
    if (LiberadoOld == 0 && LiberadoNew == 1 && temPedidos) {
        // The check form is freed on every path.
        std::unique_ptr<ConsultaSefazLiberacao> consulta = criaConsultaSefaz(this);
        foraDaGravacao([&] { consulta->gerenciaConsultaClienteSefaz(romaneio.asDouble()); });
        if (consulta->bloqueado()) {
            ui::messageDlg("OPERAÇÃO NÃO PERMITIDA! Não é possível " + editor.legendaLiberacao() +
                               ". O Romaneio possui Cliente(s) Bloqueado(s). \r" + consulta->sMsg(),
                           ui::DlgType::Error, ui::mbOK);
            aborta();
        }
        if (consulta->qtdeNaoConsultado() > 0) {
            if (ui::messageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio "
                               "para Expedição?",
                               ui::DlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
                aborta();
            if (!consulta->validarPedidosSemConsulta()) aborta();
        }
    }

    // 8. A new or changed weighing must be usable for this manifest.
    db::Field& pesagem = q.fieldByName("ID_PESAGEM");
    const bool pesagemMudou = (inserindo && regraModalidade && !pesagem.isNull()) ||
                              (alterando && !mesmoValor(pesagem.value(), pesagem.oldValue()));
    if (pesagemMudou) {
        const QString erro =
            framework::ValidaPesagemRomaneio(pesagem.isNull() ? 0 : pesagem.asDouble(), romaneio.asDouble());
        if (!erro.isEmpty()) {
            ui::messageDlg(erro, ui::DlgType::Warning, ui::mbOK);
            aborta();
        }
    }

    // 9-12. Carrier, driver and deliverers must be active entities.
    if (regraModalidade) {
        struct Pessoa {
            const char* codigo;
            const char* nome;
            const char* tabela;
            const char* chave;
            const char* mensagem;
        };
        static const Pessoa pessoas[] = {
            {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL_TRANSPORTADORA", "ordax_ven.transportadora",
             "sequencial_transportadora",
             "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {"CODIGO_MOTORISTA", "MOTORISTA_NOME", "ordax_rh.funcionario", "codigo_funcionario",
             "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
            {"CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "ordax_rh.funcionario", "codigo_funcionario",
             "Atenção! Esse Entregador 1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
            {"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", "ordax_rh.funcionario", "codigo_funcionario",
             "Atenção! Esse Entregador 2 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        };
        for (const Pessoa& p : pessoas) {
            const db::Field& codigo = q.fieldByName(p.codigo);
            if (codigo.isNull() || codigo.asDouble() == 0 || vazio(q.fieldByName(p.nome))) continue;
            const db::Value entidade = framework::BuscaValor(p.tabela, "id_entidade", p.chave, "", codigo.value());
            if (framework::EntidadeAtiva(entidade.isNull() ? 0 : entidade.asDouble()) != 1) {
                ui::messageDlg(QString::fromUtf8(p.mensagem), ui::DlgType::Error, ui::mbOK);
                aborta();
            }
        }
    }

    // 13. The vehicle must exist and be active.
    const db::Field& veiculo = q.fieldByName("CODIGO_VEICULO");
    if (!veiculo.isNull()) {
        db::Query equipamento;
        abre(equipamento,
             "/*PRG# 8242*/\n"
             "SELECT substr(ordax_fro.descricao_equipamento(codigo_equipamento), 1, 30) AS descricao, numero_placa,\n"
             "       ativo_inativo\n"
             "  FROM ordax_fro.equipamento WHERE codigo_equipamento = :codigo",
             {{"codigo", db::Value(int64_t(veiculo.asDouble()))}});
        if (equipamento.isEmpty()) {
            ui::messageDlg("Atenção! Veículo não localizado. Verifique!", ui::DlgType::Warning, ui::mbOK);
            aborta();
        }
        if (equipamento.fieldByName("ativo_inativo").asString() != "A") {
            ui::messageDlg("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::DlgType::Warning, ui::mbOK);
            aborta();
        }
    }

    // 14. The weighing must exist and not be cancelled.
    if (!pesagem.isNull()) {
        const db::Value valida = base().scalar(
            "/*PRG # 4232*/ SELECT 1 FROM ordax_pec.pesagem WHERE id_pesagem = $1 AND COALESCE(cancelado, 0) = 0",
            {pesagem.value()});
        if (valida.isNull()) {
            ui::messageDlg("Atenção! Pesagem Informada não encontrada, ou cancelada no Sistema!", ui::DlgType::Warning,
                           ui::mbOK);
            aborta();
        }
    }

    // 15. A carrier is required.
    if (regraModalidade && (transportadora.isNull() || editor.textoTransportadora().trimmed().isEmpty())) {
        ui::messageDlg("Atenção! Transportadora não informada, verifique!", ui::DlgType::Warning, ui::mbOK);
        aborta();
    }

    // 16. A date is required.
    if (q.fieldByName("DATA").isNull()) {
        ui::messageDlg("Atenção! Data não informada, verifique!", ui::DlgType::Warning, ui::mbOK);
        aborta();
    }

    // 17. A departure time of "0" means none.
    for (const char* horario : {"HORARIO_SAIDA", "HORARIO_SAIDA_REMESSA"}) {
        db::Field& f = q.fieldByName(horario);
        if (!f.isNull() && QString::fromStdString(f.asString()).trimmed() == "0") f.clear();
    }

    // 18. An export load takes its container, agency seal and seal from the orders' container.
    if (alterando) {
        db::Query container;
        abre(container,
             "/*PRG # 4232*/\n"
             "SELECT c.numero_container, c.lacre, c.lacre_sif\n"
             "  FROM ordax_ven.container c\n"
             "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = c.sequencial_pedido\n"
             "  JOIN ordax_ven.parametro_exportacao pe ON pe.codigo_empresa = p.codigo_empresa\n"
             " WHERE p.sequencial_romaneio = :romaneio\n"
             " ORDER BY c.id_container\n"
             " LIMIT 1",
             {{"romaneio", romaneio}});
        if (!container.isEmpty()) {
            q.fieldByName("NUMERO_CONTAINER").setValue(container.fieldByName("numero_container").value());
            q.fieldByName("NUMERO_LACRE_AGENCIA").setValue(container.fieldByName("lacre").value());
            lacre.setValue(container.fieldByName("lacre_sif").value());
        } else {
            q.fieldByName("NUMERO_CONTAINER").clear();
            q.fieldByName("NUMERO_LACRE_AGENCIA").clear();
        }
    }

    // 19. A changed date is confirmed.
    if (alterando) {
        db::Field& data = q.fieldByName("DATA");
        if (!mesmoValor(data.value(), data.oldValue())) {
            if (ui::messageDlg("A Data do Romaneio Foi Alterada de: " + textoDataHora(data.oldValue()) + " para " +
                                   textoDataHora(data.value()) + " deseja Continuar?",
                               ui::DlgType::Information, ui::mbYesNo) != ui::mrYes)
                aborta();
        }
    }

    // 20. The transport operation type exists only with the multi-document integration.
    db::Field& operacao = q.fieldByName("ID_TIPO_OPERACAO_TRANSP");
    const db::Value multiCte = campoEmpresa("ATIVAR_INTEGRACAO_MULTI_CTE");
    if (multiCte.isNull() || multiCte.asDouble() != 1) {
        operacao.clear();
    } else if (operacao.isNull() || !(operacao.asDouble() > 0)) {
        ui::messageDlg("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique.",
                       ui::DlgType::Information, ui::mbOK);
        aborta();
    }
}

void TF_Romaneio::Q_RomaneioBeforeDelete() {
    const db::Value romaneio = Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").value();
    const int64_t pedidos =
        base().scalar("/*PRG # 4232*/ SELECT count(*) FROM ordax_ven.pedido WHERE sequencial_romaneio = $1", {romaneio})
            .asInt();
    if (pedidos > 0) {
        ui::interaction().messageBox("Este romaneio possui " + QString::number(pedidos) +
                                         " pedidos relacionados em sua carga!\rRemova esses pedidos da carga para "
                                         "excluir o romaneio.",
                                     kAdvertencia, ui::BoxIcon::Warning, ui::mbOK);
        aborta();
    }
    const int64_t certificados =
        base()
            .scalar("/*PRG # 4232*/ SELECT count(*) FROM ordax_ven.romaneio_certificado WHERE sequencial_romaneio = $1",
                    {romaneio})
            .asInt();
    if (certificados > 0) {
        ui::interaction().messageBox("Este romaneio possui " + QString::number(certificados) +
                                         " certificados sanitários relacionados!\rRemova esses certificados sanitários "
                                         "para excluir o romaneio.",
                                     kAdvertencia, ui::BoxIcon::Warning, ui::mbOK);
        aborta();
    }
}

}  // namespace ordax::manifests
