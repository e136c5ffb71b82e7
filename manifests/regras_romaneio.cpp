/*
 * Holds the rules a manifest must pass before it is saved or deleted, and the defaults of a new
 * one. The rules read and change the current row of the dataset q_ and ask the screen tela_ for
 * focus, texts and parameters. validaGravacao runs the save checks in a fixed order; a check that
 * fails throws db::SilentAbort, which ends the save and skips the checks after it. Some steps also
 * correct the row by clearing or filling fields, so validation is not read-only. validaExclusao
 * does the same job for deletion, and exigeDadosDoFrete decides whether many of the save checks
 * apply at all.
 */
#include "manifests/regras_romaneio.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/base_dados.h"
#include "framework/errors.h"
#include "framework/u_ordax.h"
#include "manifests/romaneio_sql.h"
#include "platform/db/connection.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/interaction.h"

namespace ordax::manifests {

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

using framework::base;

// A text of blanks only counts as empty, so typing spaces does not satisfy a required field.
bool vazio(const db::Field& f) {
    return f.isNull() || QString::fromStdString(f.asString()).trimmed().isEmpty();
}

// Delphi's date-time text: the time is left out when it is midnight.
QString textoDataHora(const db::Value& v) {
    // A null date gives an empty text; the question about a changed date can meet one when the
    // stored row had no date.
    if (v.isNull()) return {};
    const db::DateTime d = v.asDateTime();
    return QString::fromStdString(
        db::formatDateTime(d, d.timeOfDay() == 0 ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn:ss"));
}

// Two nulls are equal and a null differs from any value. Other values are compared by their text,
// so the two sides may come from different column types as long as they print alike.
bool mesmoValor(const db::Value& a, const db::Value& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a.asString() == b.asString();
}

// Counts open orders across a master manifest and those under it. If 11 has 10 as its master,
// asking for 10 counts the orders of both, while asking for 11 counts none of its own, because 11
// has a master. An order with no expedido value counts as open.
const db::Statement kPedidosAbertosDoMestre{
    "manifests.pedidos_abertos_do_mestre",
    "/*PRG # 4232*/ SELECT count(*) FROM ordax_ven.pedido p\n"
    "  JOIN ordax_ven.romaneio r ON r.sequencial_romaneio = p.sequencial_romaneio\n"
    " WHERE (r.sequencial_romaneio = :romaneio AND r.sequencial_romaneio_mestre IS NULL\n"
    "        OR r.sequencial_romaneio_mestre = :romaneio)\n"
    "   AND COALESCE(p.expedido, 0) = 0"};
// Returns a row only when the carrier's cgc matches none of the companies in ordax_fis.empresa,
// that is, when the carrier is not one of the house's own. Both sides go through so_numero so that
// they are compared in the same form.
const db::Statement kTransportadoraExterna{
    "manifests.transportadora_externa",
    "/*PRG # 4232*/ SELECT 1 FROM ordax_ven.transportadora t\n"
    " WHERE t.sequencial_transportadora = :transportadora\n"
    "   AND NOT EXISTS (SELECT 1 FROM ordax_fis.empresa e WHERE ordax.so_numero(e.cgc) = "
    "ordax.so_numero(t.cgc))"};
// Finds no row either when the weighing does not exist or when it is cancelled, which is why the
// message in pesagemNaoCancelada names both cases.
const db::Statement kPesagemValida{"manifests.pesagem_valida",
                                   "/*PRG # 4232*/ SELECT 1 FROM ordax_pec.pesagem WHERE id_pesagem = "
                                   ":pesagem AND COALESCE(cancelado, 0) = 0"};
const db::Statement kCertificadosDoRomaneio{
    "manifests.certificados_do_romaneio",
    "/*PRG # 4232*/ SELECT count(*) FROM ordax_ven.romaneio_certificado WHERE sequencial_romaneio = "
    ":romaneio"};

// A fixed statement with bound values, opened on the shared connection.
void abre(db::Query& q, const std::string& sql,
          const std::vector<std::pair<std::string, db::Value>>& params = {}) {
    q.sql() = sql;
    for (const auto& [nome, valor] : params) q.paramByName(nome).setValue(valor);
    q.open();
}

}  // namespace

bool RegrasRomaneio::inserindo() const {
    return q_.state() == db::DatasetState::Insert;
}
bool RegrasRomaneio::alterando() const {
    return q_.state() == db::DatasetState::Edit;
}

// Modalities 2 and 9 are exempt from the carrier, plate, warehouse, transshipment and people
// checks. A missing modality is read as 0, so a manifest with none chosen is held to the full set.
bool RegrasRomaneio::exigeDadosDoFrete() const {
    const db::Field& modalidade = q_.fieldByName("CODIGO_MODALIDADE_FRETE");
    const int64_t m = modalidade.isNull() ? 0 : modalidade.asInt();
    return m != 2 && m != 9;
}

// On a new manifest this is already filled, because preencheNovo draws the number before the user
// edits; the checks can therefore query by it before the row is stored.
db::Value RegrasRomaneio::romaneio() const {
    return q_.fieldByName("SEQUENCIAL_ROMANEIO").value();
}

// Fills the row of a manifest just started. The company comes first, since it is also the key for
// the default freight modality.
void RegrasRomaneio::preencheNovo() {
    const db::Value empresa = tela_.empresaEscolhida();
    q_.fieldByName("CODIGO_EMPRESA").setValue(empresa);
    q_.fieldByName("EXPORTACAO").setInt(0);
    q_.fieldByName("TIPO_TRANSPORTE").setText("PR");
    q_.fieldByName("EXPEDIDO").setInt(0);
    q_.fieldByName("LIBERADO").setInt(0);
    q_.fieldByName("VALOR_FRETE").setInt(0);
    q_.fieldByName("LOCAL_EXPEDICAO").setText("L");
    q_.fieldByName("POSSUI_ROMANEIO_TRANSBORDO").setInt(0);
    q_.fieldByName("SITUACAO").setText("A");

    db::Query parametro;
    abre(parametro,
         "/*PRG # 4232*/\nSELECT frete_padrao FROM ordax_ven.parametros WHERE codigo_empresa = :empresa",
         {{"empresa", empresa}});
    // A company without a parameter row gets modality 0. If the row exists but frete_padrao is
    // null, the field stays null, which exigeDadosDoFrete treats as 0 as well.
    q_.fieldByName("CODIGO_MODALIDADE_FRETE")
        .setValue(parametro.isEmpty() ? db::Value(int64_t(0)) : parametro.field(0).value());

    // The number is taken now; a cancelled new manifest leaves a gap.
    q_.fieldByName("SEQUENCIAL_ROMANEIO").setDouble(framework::ProximoSequencial("ordax_ven.sq_romaneio"));
}

// The order matters. dataInformada comes before alteracaoDaDataConfirmada, so the question about a
// changed date always has a new date to show, and the CT-e order is required before it is
// examined. A new check should go where the fields it reads have already been verified.
void RegrasRomaneio::validaGravacao() {
    lacreSoComPedidosEncerrados();
    transportadoraExternaExigePedidoCte();
    pedidoCteDaTransportadoraComSaldo();
    expedicaoArmazemComArmazem();
    transbordoComSetorEntrega();
    placaComUf();
    liberacaoComClientesConsultados();
    pesagemAlteradaUtilizavel();
    pessoasAtivas();
    veiculoAtivo();
    pesagemNaoCancelada();
    transportadoraInformada();
    dataInformada();
    horarioZeroSemHorario();
    containerDaExportacao();
    alteracaoDaDataConfirmada();
    tipoOperacaoSoComMultiCte();
}

// A seal may be recorded only once the orders of the manifest, and of those under it, are shipped.
void RegrasRomaneio::lacreSoComPedidosEncerrados() {
    db::Field& lacre = q_.fieldByName("NUMERO_LACRE");
    // While editing, only a seal that goes from null to filled triggers the check. Replacing a
    // stored seal by another, or saving with the seal untouched, does not.
    const bool lacreNovo = alterando() && db::Value(lacre.oldValue()).isNull() && !vazio(lacre);
    if (!inserindo() && !lacreNovo) return;
    if (db::one(base(), kPedidosAbertosDoMestre, {{"romaneio", romaneio()}})[0].asInt() == 0) return;
    ui::interaction().messageBox(
        "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram encerrados "
        "na Expedição. Por favor, verifique!",
        kAdvertencia, ui::BoxIcon::Warning, ui::mbOK);
    // The refused seal is taken out of the row. On an edit, a second try without a seal then
    // passes, because lacreNovo is false.
    lacre.clear();
    tela_.focaLacre();
    throw db::SilentAbort();
}

// Demands a CT-e order when the freight data is required, a carrier is given, the screen shows the
// field and it is still empty. The database is asked last, and a carrier that is one of the
// house's own companies is let through.
void RegrasRomaneio::transportadoraExternaExigePedidoCte() {
    const db::Field& transportadora = q_.fieldByName("SEQUENCIAL_TRANSPORTADORA");
    if (!exigeDadosDoFrete() || transportadora.isNull() || !tela_.ctePedidoVisivel() ||
        !q_.fieldByName("ID_CTE_PEDIDO").isNull())
        return;
    if (!db::atMostOne(base(), kTransportadoraExterna, {{"transportadora", transportadora.value()}})) return;
    ui::messageDlg(
        "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de "
        "Transporte.\r\nÉ necessário informar o Pedido CT-e. ",
        ui::DlgType::Information, ui::mbOK);
    tela_.focaCtePedido();
    throw db::SilentAbort();
}

void RegrasRomaneio::pedidoCteDaTransportadoraComSaldo() {
    if (!exigeDadosDoFrete() || q_.fieldByName("ID_CTE_PEDIDO").isNull()) return;
    pedidoCteValido();
}

// Checks that the CT-e order exists, belongs to the manifest's carrier, is neither closed nor
// cancelled and has balance left. Without a CT-e order it accepts at once.
void RegrasRomaneio::pedidoCteValido() {
    const db::Field& ctePedido = q_.fieldByName("ID_CTE_PEDIDO");
    if (ctePedido.isNull()) return;
    const db::Field& transportadora = q_.fieldByName("SEQUENCIAL_TRANSPORTADORA");
    db::Query cte;
    // One issuer may be registered as several carriers, so the one on the manifest is sorted
    // first. With carriers 7 and 12 for the issuer and 12 on the manifest, the comparison is true
    // only for 12, and DESC puts true before false. Without this order LIMIT 1 could return 7 and
    // the order would be refused. NULLS LAST keeps rows without a carrier behind.
    abre(cte,
         "/*PRG # 4232*/\n"
         "SELECT c.situacao, t.sequencial_transportadora, "
         "ordax_fis.pkg_cte_pedido__saldo_pedido_cte(c.id_cte_pedido) AS saldo\n"
         "  FROM ordax_fis.cte_pedido c\n"
         "  LEFT JOIN ordax_ven.transportadora t ON t.id_entidade = c.id_entidade_emitente\n"
         " WHERE c.id_cte_pedido = :id\n"
         " ORDER BY t.sequencial_transportadora = :transportadora DESC NULLS LAST\n"
         " LIMIT 1",
         {{"id", ctePedido.value()}, {"transportadora", transportadora.value()}});
    // Shows the text, returns the focus to the field and throws. Since it does not return, each
    // test below can rely on the ones before it: after the first, the query is known to have a
    // row.
    auto recusa = [this](const QString& texto, ui::DlgType tipo) {
        ui::messageDlg(texto, tipo, ui::mbOK);
        tela_.focaCtePedido();
        throw db::SilentAbort();
    };
    if (cte.isEmpty()) recusa("Atenção! Pedido CT-e não cadastrado.", ui::DlgType::Information);
    if (!mesmoValor(cte.fieldByName("sequencial_transportadora").value(), transportadora.value()))
        recusa("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.",
               ui::DlgType::Confirmation);
    const std::string situacao = cte.fieldByName("situacao").asString();
    if (situacao == "F")
        recusa("Atenção! O Pedido CT-e informado já está Fechado.", ui::DlgType::Confirmation);
    if (situacao == "C") recusa("Atenção! O Pedido CT-e informado foi Cancelado.", ui::DlgType::Confirmation);
    // A balance of 0 or less is refused; 0.01 is enough.
    if (!(cte.fieldByName("saldo").asDouble() > 0))
        recusa("Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", ui::DlgType::Information);
}

// Applies only to shipping place "A". New manifests start with "L", so the warehouse becomes
// required when the user changes the place.
void RegrasRomaneio::expedicaoArmazemComArmazem() {
    if (!exigeDadosDoFrete() || q_.fieldByName("LOCAL_EXPEDICAO").asString() != "A" ||
        !q_.fieldByName("ID_ARMAZEM_EXPORTACAO").isNull())
        return;
    ui::messageDlg(
        "Atenção: Para Local de Expedição Armazem, é necessário informar o Armazem! Por favor, verifique!",
        ui::DlgType::Error, ui::mbOK);
    throw db::SilentAbort();
}

// Only the value 1 asks for a delivery sector; a null flag counts as no transshipment.
void RegrasRomaneio::transbordoComSetorEntrega() {
    const db::Field& transbordo = q_.fieldByName("POSSUI_ROMANEIO_TRANSBORDO");
    if (!exigeDadosDoFrete() || transbordo.isNull() || transbordo.asInt() != 1 ||
        !q_.fieldByName("ID_SETOR_ENTREGA").isNull())
        return;
    ui::messageDlg(
        "Atenção: Para Romaneio que possui Transbordo de Carga é necessário informar o Setor de Entrega! "
        "Por favor, verifique!",
        ui::DlgType::Error, ui::mbOK);
    throw db::SilentAbort();
}

// The state is required only when there is a plate, and blanks count as missing in both fields.
void RegrasRomaneio::placaComUf() {
    if (!exigeDadosDoFrete() || vazio(q_.fieldByName("PLACA_VEICULO")) || !vazio(q_.fieldByName("UF_PLACA")))
        return;
    ui::messageDlg(
        "Atenção: Para Romaneio que possui Placa Veículo é necessário informar a UF! Por favor, verifique!",
        ui::DlgType::Error, ui::mbOK);
    throw db::SilentAbort();
}

// The result is judged in a fixed order: an unfinished check stops the release, then a blocked
// customer does, and only then are customers that could not be consulted put to the user.
void RegrasRomaneio::liberacaoComClientesConsultados() {
    // Releasing a manifest with orders checks its customers at the state tax registry. The check
    // writes its own records; they stay whatever this save does. The orders are counted now: some
    // may have been put on the manifest since the list was read.
    if (!tela_.liberando()) return;
    // A manifest without orders has no customers to check, so the release goes on without creating
    // the check form.
    if (db::one(base(), kPedidosDoRomaneio, {{"romaneio", romaneio()}})[0].asInt() == 0) return;
    // The check form is freed on every path.
    std::unique_ptr<ConsultaSefazLiberacao> consulta = tela_.consultaSefaz();
    // The editor's save transaction is open: the check's own records are written outside it.
    db::runOutsideTransaction(base(), [&] { consulta->gerenciaConsultaClienteSefaz(romaneio().asDouble()); });
    // An unfinished check says nothing about the customers it did not reach.
    if (!consulta->concluida()) {
        ui::messageDlg(
            "OPERAÇÃO NÃO PERMITIDA! A consulta dos clientes na Sefaz não foi concluída. Não é possível " +
                tela_.legendaLiberacao() + ".",
            ui::DlgType::Error, ui::mbOK);
        throw db::SilentAbort();
    }
    if (consulta->bloqueado()) {
        ui::messageDlg("OPERAÇÃO NÃO PERMITIDA! Não é possível " + tela_.legendaLiberacao() +
                           ". O Romaneio possui Cliente(s) Bloqueado(s). \r" + consulta->sMsg(),
                       ui::DlgType::Error, ui::mbOK);
        throw db::SilentAbort();
    }
    // Two consents are needed here: the user must answer Yes, and validarPedidosSemConsulta must
    // then accept as well. If either fails, the save stops.
    if (consulta->qtdeNaoConsultado() > 0) {
        if (ui::messageDlg(
                "Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio "
                "para Expedição?",
                ui::DlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
            throw db::SilentAbort();
        if (!consulta->validarPedidosSemConsulta()) throw db::SilentAbort();
    }
}

// Runs the full weighing validation only when the weighing is new or has changed;
// pesagemNaoCancelada covers the unchanged ones.
void RegrasRomaneio::pesagemAlteradaUtilizavel() {
    const db::Field& pesagem = q_.fieldByName("ID_PESAGEM");
    // On a new manifest an empty weighing is skipped. On an edit, removing the weighing also
    // counts as a change and is validated, with 0 passed as its number.
    const bool mudou = (inserindo() && exigeDadosDoFrete() && !pesagem.isNull()) ||
                       (alterando() && !mesmoValor(pesagem.value(), pesagem.oldValue()));
    if (!mudou) return;
    // An empty text means the weighing may be used; any other text is the message shown to the
    // user.
    const QString erro =
        framework::ValidaPesagemRomaneio(pesagem.isNull() ? 0 : pesagem.asDouble(), romaneio().asDouble());
    if (erro.isEmpty()) return;
    ui::messageDlg(erro, ui::DlgType::Warning, ui::mbOK);
    throw db::SilentAbort();
}

void RegrasRomaneio::pessoasAtivas() {
    // Carrier, driver and deliverers must be active entities.
    if (!exigeDadosDoFrete()) return;
    // One row per person to check: the code and name fields in the dataset, the table and key
    // column where the code is looked up, and the message if the person is inactive. Another role
    // needs only another row.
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
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
         "Entidades! "},
        {"CODIGO_MOTORISTA", "MOTORISTA_NOME", "ordax_rh.funcionario", "codigo_funcionario",
         "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR", "ENTREGADOR_NOME", "ordax_rh.funcionario", "codigo_funcionario",
         "Atenção! Esse Entregador 1 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", "ordax_rh.funcionario", "codigo_funcionario",
         "Atenção! Esse Entregador 2 encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Pessoa& p : pessoas) {
        const db::Field& codigo = q_.fieldByName(p.codigo);
        // A code of 0 or a blank name counts as nobody chosen, so a driver or deliverer left out
        // is not refused.
        if (codigo.isNull() || codigo.asDouble() == 0 || vazio(q_.fieldByName(p.nome))) continue;
        // The code belongs to the carrier or employee table, while activity is kept per entity, so
        // the code is first turned into an entity number. If none is found, 0 is passed on, and
        // any answer other than 1 refuses the save.
        const db::Value entidade =
            framework::BuscaValor(p.tabela, "id_entidade", p.chave, "", codigo.value());
        if (framework::EntidadeAtiva(entidade.isNull() ? 0 : entidade.asDouble()) != 1) {
            ui::messageDlg(QString::fromUtf8(p.mensagem), ui::DlgType::Error, ui::mbOK);
            throw db::SilentAbort();
        }
    }
}

// Unlike the people check, this does not look at the freight modality: a vehicle that is filled in
// must exist and be active on every save.
void RegrasRomaneio::veiculoAtivo() {
    const db::Field& veiculo = q_.fieldByName("CODIGO_VEICULO");
    if (veiculo.isNull()) return;
    db::Query equipamento;
    abre(equipamento,
         "/*PRG# 8242*/\n"
         "SELECT substr(ordax_fro.descricao_equipamento(codigo_equipamento), 1, 30) AS descricao, "
         "numero_placa,\n"
         "       ativo_inativo\n"
         "  FROM ordax_fro.equipamento WHERE codigo_equipamento = :codigo",
         {{"codigo", db::Value(int64_t(veiculo.asDouble()))}});
    if (equipamento.isEmpty()) {
        ui::messageDlg("Atenção! Veículo não localizado. Verifique!", ui::DlgType::Warning, ui::mbOK);
        throw db::SilentAbort();
    }
    // Only "A" is accepted; any other mark counts as inactive.
    if (equipamento.fieldByName("ativo_inativo").asString() != "A") {
        ui::messageDlg("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", ui::DlgType::Warning,
                       ui::mbOK);
        throw db::SilentAbort();
    }
}

// Runs on each save that has a weighing, changed or not, so one cancelled after the manifest was
// first stored is still caught.
void RegrasRomaneio::pesagemNaoCancelada() {
    const db::Field& pesagem = q_.fieldByName("ID_PESAGEM");
    if (pesagem.isNull()) return;
    if (db::atMostOne(base(), kPesagemValida, {{"pesagem", pesagem.value()}})) return;
    ui::messageDlg("Atenção! Pesagem Informada não encontrada, ou cancelada no Sistema!",
                   ui::DlgType::Warning, ui::mbOK);
    throw db::SilentAbort();
}

// Both the carrier's number in the row and its text on the screen must be present. A text wiped by
// the user while the old number is still in the row is refused.
void RegrasRomaneio::transportadoraInformada() {
    if (!exigeDadosDoFrete()) return;
    if (!q_.fieldByName("SEQUENCIAL_TRANSPORTADORA").isNull() &&
        !tela_.textoTransportadora().trimmed().isEmpty())
        return;
    ui::messageDlg("Atenção! Transportadora não informada, verifique!", ui::DlgType::Warning, ui::mbOK);
    throw db::SilentAbort();
}

void RegrasRomaneio::dataInformada() {
    if (!q_.fieldByName("DATA").isNull()) return;
    ui::messageDlg("Atenção! Data não informada, verifique!", ui::DlgType::Warning, ui::mbOK);
    throw db::SilentAbort();
}

void RegrasRomaneio::horarioZeroSemHorario() {
    // A departure time of "0" means none.
    for (const char* horario : {"HORARIO_SAIDA", "HORARIO_SAIDA_REMESSA"}) {
        db::Field& f = q_.fieldByName(horario);
        // Only the text "0", blanks aside, is cleared; "00:00" stays as typed.
        if (!f.isNull() && QString::fromStdString(f.asString()).trimmed() == "0") f.clear();
    }
}

void RegrasRomaneio::containerDaExportacao() {
    // An export load takes its container, agency seal and seal from the orders' container.
    if (!alterando()) return;
    db::Query container;
    // The inner join on parametro_exportacao leaves out orders whose company has no export
    // parameters. With several containers, the lowest id_container supplies the values.
    abre(container,
         "/*PRG # 4232*/\n"
         "SELECT c.numero_container, c.lacre, c.lacre_sif\n"
         "  FROM ordax_ven.container c\n"
         "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = c.sequencial_pedido\n"
         "  JOIN ordax_ven.parametro_exportacao pe ON pe.codigo_empresa = p.codigo_empresa\n"
         " WHERE p.sequencial_romaneio = :romaneio\n"
         " ORDER BY c.id_container\n"
         " LIMIT 1",
         {{"romaneio", romaneio()}});
    if (!container.isEmpty()) {
        q_.fieldByName("NUMERO_CONTAINER").setValue(container.fieldByName("numero_container").value());
        // The names cross over: the container's lacre goes to the agency seal, and lacre_sif goes
        // to the manifest's own seal.
        q_.fieldByName("NUMERO_LACRE_AGENCIA").setValue(container.fieldByName("lacre").value());
        q_.fieldByName("NUMERO_LACRE").setValue(container.fieldByName("lacre_sif").value());
    } else {
        // Without an export container these two fields are emptied, so numbers from a container
        // since removed do not linger. NUMERO_LACRE keeps its value.
        q_.fieldByName("NUMERO_CONTAINER").clear();
        q_.fieldByName("NUMERO_LACRE_AGENCIA").clear();
    }
}

// Asks for confirmation when the date differs from the stored one; any answer but Yes stops the
// save.
void RegrasRomaneio::alteracaoDaDataConfirmada() {
    if (!alterando()) return;
    const db::Field& data = q_.fieldByName("DATA");
    if (mesmoValor(data.value(), data.oldValue())) return;
    if (ui::messageDlg("A Data do Romaneio Foi Alterada de: " + textoDataHora(data.oldValue()) + " para " +
                           textoDataHora(data.value()) + " deseja Continuar?",
                       ui::DlgType::Information, ui::mbYesNo) != ui::mrYes)
        throw db::SilentAbort();
}

void RegrasRomaneio::tipoOperacaoSoComMultiCte() {
    // The transport operation type exists only with the multi-document integration.
    db::Field& operacao = q_.fieldByName("ID_TIPO_OPERACAO_TRANSP");
    const db::Value multiCte = tela_.parametroEmpresa("ATIVAR_INTEGRACAO_MULTI_CTE");
    // With the integration off or not set, a type left in the row is removed and the save goes on.
    // With it on, a type above 0 is required.
    if (multiCte.isNull() || multiCte.asDouble() != 1) {
        operacao.clear();
        return;
    }
    if (!operacao.isNull() && operacao.asDouble() > 0) return;
    ui::messageDlg("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique.",
                   ui::DlgType::Information, ui::mbOK);
    throw db::SilentAbort();
}

// Deletes nothing itself: it refuses while orders or, after those, sanitary certificates still
// point to the manifest. With both present, the user hears about the certificates only after
// removing the orders.
void RegrasRomaneio::validaExclusao() {
    const int64_t pedidos = db::one(base(), kPedidosDoRomaneio, {{"romaneio", romaneio()}})[0].asInt();
    if (pedidos > 0) {
        ui::interaction().messageBox(
            "Este romaneio possui " + QString::number(pedidos) +
                " pedidos relacionados em sua carga!\rRemova esses pedidos da carga para "
                "excluir o romaneio.",
            kAdvertencia, ui::BoxIcon::Warning, ui::mbOK);
        throw db::SilentAbort();
    }
    const int64_t certificados =
        db::one(base(), kCertificadosDoRomaneio, {{"romaneio", romaneio()}})[0].asInt();
    if (certificados > 0) {
        ui::interaction().messageBox(
            "Este romaneio possui " + QString::number(certificados) +
                " certificados sanitários relacionados!\rRemova esses certificados sanitários "
                "para excluir o romaneio.",
            kAdvertencia, ui::BoxIcon::Warning, ui::mbOK);
        throw db::SilentAbort();
    }
}

}  // namespace ordax::manifests
