/*
 * Builds the manifest editor, fills it on each showing and handles its certificate rows and keys.
 * The constructor lays out the controls and binds them to the list's dataset, so the editor holds
 * no copy of the manifest: edits land in the list's current row. FormShow then reads the company's
 * settings and sets values, visibility and positions in numbered steps whose order matters. Saving
 * goes through the framework's base class first, then certificates and orders. Certificates live
 * in a dataset of their own, tied to the manifest by its number.
 */
#include "manifests/tf_romaneio_detalhe.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "framework/u_ordax.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio.h"
#include "manifests/tf_romaneio_detalhe_transbordo.h"
#include "manifests/tf_visualiza_motivo_cancelamento_pedido.h"
#include "manifests/traducoes.h"
#include "manifests/valores.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::manifests {

namespace {

// The company's settings the editor reads on every showing.
const db::Statement kParametrosEditor{
    "manifests.editor_parametros",
    "/*PRG # 4233*/ SELECT sequencial_transportadora, frete_padrao, utiliza_controle_csn,\n"
    "       COALESCE(obriga_inf_horario_recebimento, 0) AS obriga_inf_horario_recebimento,\n"
    "       COALESCE(hora_saida_faturamento, 0) AS hora_saida_faturamento, utiliza_selo_fiscal\n"
    "  FROM ordax_ven.parametros WHERE codigo_empresa = :empresa"};

// A control at its design position on an absolutely laid out panel.
template <class W>
W* poe(W* w, int x, int y, int largura, int altura = 21) {
    // The same pointer comes back with its own type, so a control can be created, placed and
    // assigned in one expression. The default height of 21 is that of a one-line field.
    w->setGeometry(x, y, largura, altura);
    return w;
}

// Sits 3 lower than the row's y and is 16 high, so its text lines up with a 21-high field given
// the same y: for row 34 the label covers 37 to 53 and the field 34 to 55.
QLabel* rotulo(QWidget* pai, int x, int y, int largura = 118) {
    return poe(new QLabel(pai), x, y + 3, largura, 16);
}

// Without a focus policy the button is skipped by Tab, and a click leaves the focus in the code
// field beside it. The object name is set here because callers keep just the returned pointer.
QToolButton* botaoPesquisa(QWidget* pai, const char* nome, int x, int y) {
    auto* b = poe(new QToolButton(pai), x, y, 22);
    b->setObjectName(nome);
    b->setText("...");
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TF_Romaneio_Detalhe::TF_Romaneio_Detalhe(TF_Romaneio& lista)
    : framework::TF_DetailGrid2(ComTraducoes(&lista)), lista_(lista) {
    setObjectName("F_Romaneio_Detalhe");
    // Enter moves to the next control, in the two notes memos too.
    setEnterKey(ui::EnterKey::NextControl);
    // The build steps depend on each other. The pages must exist before the methods that fill
    // them, and the controls must exist before ligaCampos and retranslateUi, which dereference
    // them.
    montaConsultas();
    montaConsultasCarga();
    btnControlePallet =
        Panel_ToolBar->addButton("btnControlePallet", style()->standardIcon(QStyle::SP_FileDialogListView));
    montaCabecalho();
    PageControl1 = new ui::TabPages(this);
    PageControl1->setObjectName("PageControl1");
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName("TabSheet1");
    Tab_Transbordo = new QWidget;
    Tab_Transbordo->setObjectName("Tab_Transbordo");
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName("TabSheet2");
    TabSheetCSN = new QWidget;
    TabSheetCSN->setObjectName("TabSheetCSN");
    tabMonitoramento = new QWidget;
    tabMonitoramento->setObjectName("tabMonitoramento");
    tabSafeTrace = new QWidget;
    tabSafeTrace->setObjectName("tabSafeTrace");
    // Pages are added without captions, which retranslateUi supplies. Later code finds a page with
    // indexOf on its widget and not by number, so changing the order here changes what the user
    // sees and nothing else.
    for (QWidget* t : {TabSheet1, Tab_Transbordo, TabSheet2, TabSheetCSN, tabMonitoramento, tabSafeTrace})
        PageControl1->addTab(t, QString());
    montaGeral();
    montaTransbordo();
    montaCarga();
    ligaPedidos();
    montaCertificados();
    montaProgresso();
    montaMonitoramento();
    montaSafeTrace();
    bodyLayout()->addWidget(Panel1);
    bodyLayout()->addWidget(PageControl1, 1);
    resize(960, 700);
    ligaCampos();
    // The transport-document order shows only once the carrier's rule has found a carrier that
    // issues transport documents.
    ExibePedidoCTe(false);
    FirstTabField = DBDateEdit1;
    // Must run while the controls still stand where montaGeral put them. FormShow computes its
    // shift from these positions and formClose returns to them, so taking them after a showing
    // would record shifted ones.
    recuperarTopComponentes();
    retranslateUi();
    // Both dialogs receive a reference to this editor, so they are created last, when its controls
    // and queries are in place. aplicaControlesCarga later reaches into the transshipment dialog
    // without a null check.
    F_Romaneio_Detalhe_Pedido_Romaneio = std::make_unique<TF_Romaneio_Detalhe_Pedido_Romaneio>(*this);
    F_Romaneio_Detalhe_Transbordo = std::make_unique<TF_Romaneio_Detalhe_Transbordo>(*this);
}

// Defined in this file because destroying a dialog through a unique_ptr needs its complete type,
// and the headers of both dialogs are included here.
TF_Romaneio_Detalhe::~TF_Romaneio_Detalhe() = default;

// Hands out the list's own dataset, not a copy, even from a const method. Posting, cancelling or
// moving it here changes what the list shows too.
db::Query& TF_Romaneio_Detalhe::romaneio() const {
    return lista_.Q_Romaneio;
}

// Looks the field up by name in the list's current row on each call. Writing through the result
// needs the dataset in insert or edit state, which is why FormShow tests for that before it sets
// defaults.
db::Field& TF_Romaneio_Detalhe::campo(const char* nome) const {
    return lista_.Q_Romaneio.fieldByName(nome);
}

// Sets texts, handlers and data sources but opens nothing. The queries are opened when the editor
// is shown, once the manifest and company that supply their parameters are known.
void TF_Romaneio_Detalhe::montaConsultas() {
    Q_Certificado.name = "Q_Certificado";
    Q_Certificado.sql() =
        "/*PRG # 4233*/\n"
        "SELECT id_romaneio_certificado, sequencial_romaneio, certificado_sanitario_nacional\n"
        "  FROM ordax_ven.romaneio_certificado\n"
        " WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
        " ORDER BY id_romaneio_certificado";
    // The update finds its row by the certificate's key alone, while the delete also demands the
    // manifest number, so a row that has moved to another manifest is not deleted through this
    // one.
    UpdateSQLCertificado.insertSql =
        "/*PRG # 4233*/\n"
        "INSERT INTO ordax_ven.romaneio_certificado (id_romaneio_certificado, sequencial_romaneio,\n"
        "  certificado_sanitario_nacional)\n"
        "VALUES (:ID_ROMANEIO_CERTIFICADO, :SEQUENCIAL_ROMANEIO, :CERTIFICADO_SANITARIO_NACIONAL)";
    UpdateSQLCertificado.modifySql =
        "/*PRG # 4233*/\n"
        "UPDATE ordax_ven.romaneio_certificado SET id_romaneio_certificado = :ID_ROMANEIO_CERTIFICADO,\n"
        "       sequencial_romaneio = :SEQUENCIAL_ROMANEIO,\n"
        "       certificado_sanitario_nacional = :CERTIFICADO_SANITARIO_NACIONAL\n"
        " WHERE id_romaneio_certificado = :OLD_ID_ROMANEIO_CERTIFICADO";
    UpdateSQLCertificado.deleteSql =
        "/*PRG # 4233*/\n"
        "DELETE FROM ordax_ven.romaneio_certificado\n"
        " WHERE id_romaneio_certificado = :OLD_ID_ROMANEIO_CERTIFICADO\n"
        "   AND sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO";
    // Each certificate is written as soon as it is posted, whatever becomes of the manifest.
    Q_Certificado.setUpdateObject(&UpdateSQLCertificado);
    // The key is drawn when the row is started, not when it is posted. The manifest number is
    // copied from the list's current row at that moment, so the manifest must already have its
    // final number; btn_AdicionaClick saves it first for that reason.
    Q_Certificado.onNewRecord = [this](db::Dataset& q) {
        q.fieldByName("ID_ROMANEIO_CERTIFICADO")
            .setDouble(framework::ProximoSequencial("ordax_ven.sq_romaneio_certificado"));
        q.fieldByName("SEQUENCIAL_ROMANEIO").setValue(campo("SEQUENCIAL_ROMANEIO").value());
    };
    // A certificate without text is not a certificate: it is never written.
    Q_Certificado.beforePost = [](db::Dataset& q) {
        if (QString::fromStdString(q.fieldByName("CERTIFICADO_SANITARIO_NACIONAL").asString())
                .trimmed()
                .isEmpty())
            throw db::SilentAbort();
    };
    DS_Certificado.setDataset(&Q_Certificado);

    Q_UF.name = "Q_UF";
    // The extra NULL row lets the user empty the state again, and the ordem column (0 for it, 1
    // for the states) keeps it at the top. The placeholder state '.' is left out.
    Q_UF.sql() =
        "/*PRG # 4233*/\n"
        "SELECT uf FROM (SELECT CAST(NULL AS varchar) AS uf, 0 AS ordem\n"
        "                 UNION ALL\n"
        "                SELECT uf, 1 FROM ordax_mat.estado WHERE uf <> '.') x\n"
        " ORDER BY ordem, uf";

    Q_ModalidadePadrao.name = "Q_ModalidadePadrao";
    // Codes 0, 1, 2 and 9 are offered for any layout version; the others need a version whose
    // first digit is above 3. With '4.00' the digit is 4 and the whole table is listed, with
    // '3.10' it is 3 and just the four remain. A null version counts as '0'.
    Q_ModalidadePadrao.sql() =
        "/*PRG # 4233*/\n"
        "SELECT codigo_modalidade_frete,\n"
        "       substr(concat(codigo_modalidade_frete, ' - ', descricao), 1, 120) AS descricao\n"
        "  FROM ordax_fis.modalidade_frete_nfe\n"
        " WHERE codigo_modalidade_frete IN (0, 1, 2, 9)\n"
        "    OR CAST(substr(COALESCE(:VERSAO_XML_NFE, '0'), 1, 1) AS numeric) > 3\n"
        " ORDER BY codigo_modalidade_frete";
    DS_ModalidadePadrao.setDataset(&Q_ModalidadePadrao);

    Q_TipoOperacaoTransportadora.name = "Q_TipoOperacaoTransportadora";
    Q_TipoOperacaoTransportadora.sql() =
        "/*PRG # 4233*/\n"
        "SELECT id_tipo_operacao_transp, concat(codigo_integracao_multicte, ' - ', descricao) AS descricao\n"
        "  FROM ordax_ven.tipo_operacao_transp\n"
        " ORDER BY codigo_integracao_multicte";
    DS_TipoOperacaoTransportadora.setDataset(&Q_TipoOperacaoTransportadora);

    // The latest truck-scale weighing of the plate, the plate compared without dashes and blanks.
    Q_Pesagem.name = "Q_Pesagem";
    // Latest means the highest id_pesagem among the matches, not the latest time. Weighings
    // without a gross weight are passed over, and the casts to date make both ends of the period
    // count as whole days. Removing dashes and blanks on both sides makes 'ABC-1234' equal 'ABC
    // 1234'; letter case still has to agree.
    Q_Pesagem.sql() =
        "/*PRG # 4233*/\n"
        "SELECT p.peso_liquido FROM ordax_pec.pesagem p\n"
        " WHERE p.id_pesagem = (SELECT max(x.id_pesagem) FROM ordax_pec.pesagem x\n"
        "                        WHERE replace(replace(x.placa, '-', ''), ' ', '')\n"
        "                              = replace(replace(:PLACA_VEICULO, '-', ''), ' ', '')\n"
        "                          AND x.codigo_empresa = :CODIGO_EMPRESA\n"
        "                          AND x.peso_bruto > 0\n"
        "                          AND CAST(x.data_peso_bruto AS date)\n"
        "                              BETWEEN CAST(:DATA_INICIAL AS date) AND CAST(:DATA_FINAL AS date))";
}

// Most labels here are kept by object name alone. retranslateUi looks them up by that name and
// skips one it cannot find, so a renamed label stays blank without an error. The coordinates are
// those for companies that record departure times; posicionaDatasRemessa closes the gaps for the
// others.
void TF_Romaneio_Detalhe::montaCabecalho() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setMinimumHeight(112);
    auto* p = Panel1;
    rotulo(p, 8, 6, 50)->setObjectName("lblNumero");
    DBText3 = poe(new ui::DBText(p), 60, 9, 70, 16);
    DBText3->setObjectName("DBText3");
    rotulo(p, 140, 6, 34)->setObjectName("lblData");
    DBDateEdit1 = poe(new ui::DBDateEdit(p), 175, 6, 140);
    DBDateEdit1->setObjectName("DBDateEdit1");
    rotulo(p, 325, 6, 70)->setObjectName("lblDataSaida");
    DBDateEdit2 = poe(new ui::DBDateEdit(p), 395, 6, 100);
    DBDateEdit2->setObjectName("DBDateEdit2");
    Edt_HoraSaida = poe(new ui::DBEdit(p), 500, 6, 50);
    Edt_HoraSaida->setObjectName("Edt_HoraSaida");
    Edt_HoraSaida->setMaxLength(5);

    DBCheckBox1 = poe(new ui::DBCheckBox(QString(), p), 8, 32, 110);
    DBCheckBox1->setObjectName("DBCheckBox1");
    LabelDataRemessa = poe(new QLabel(p), 250, 28, 150, 30);
    LabelDataRemessa->setWordWrap(true);
    LabelDataRemessa->setObjectName("LabelDataRemessa");
    DBDateEdit3 = poe(new ui::DBDateEdit(p), 402, 32, 100);
    DBDateEdit3->setObjectName("DBDateEdit3");
    Edt_HoraSaidaSimples = poe(new ui::DBEdit(p), 507, 32, 50);
    Edt_HoraSaidaSimples->setObjectName("Edt_HoraSaidaSimples");
    Edt_HoraSaidaSimples->setMaxLength(5);

    chk_Transbordo = poe(new ui::DBCheckBox(QString(), p), 8, 58, 170);
    chk_Transbordo->setObjectName("chk_Transbordo");
    Panel2 = poe(new QWidget(p), 190, 56, 220, 24);
    Panel2->setObjectName("Panel2");
    DBCheckBox2 = poe(new ui::DBCheckBox(QString(), Panel2), 0, 2, 220);
    DBCheckBox2->setObjectName("DBCheckBox2");
    LabelCarregamento = rotulo(p, 8, 84, 90);
    LabelCarregamento->setObjectName("LabelCarregamento");
    DBEditCarregamento = poe(new ui::DBEdit(p), 100, 84, 60);
    DBEditCarregamento->setObjectName("DBEditCarregamento");

    GBX_CancelamentoRomaneio = poe(new QGroupBox(p), 590, 29, 340, 80);
    GBX_CancelamentoRomaneio->setObjectName("GBX_CancelamentoRomaneio");
    auto* g = GBX_CancelamentoRomaneio;
    rotulo(g, 8, 14, 60)->setObjectName("lblSituacao");
    poe(new ui::DBText(g), 70, 17, 100, 16)->setObjectName("DBTextSituacao");
    rotulo(g, 175, 14, 50)->setObjectName("lblUsuario");
    poe(new ui::DBText(g), 228, 17, 105, 16)->setObjectName("DBTextUsuario");
    rotulo(g, 8, 34, 60)->setObjectName("lblDataCancelamento");
    poe(new ui::DBText(g), 70, 37, 140, 16)->setObjectName("DBTextDataCancelamento");
    LBLMotivo = rotulo(g, 8, 54, 200);
    LBLMotivo->setObjectName("LBLMotivo");
    LBLMotivo->setCursor(Qt::PointingHandCursor);
    // The label reports a click only through linkActivated, which needs both this flag and the
    // anchor that retranslateUi writes into its text. Plain text in its place would leave the
    // click without effect.
    LBLMotivo->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    ui::connectGuarded(LBLMotivo, &QLabel::linkActivated, this, [this] { LBLMotivoClick(); });
}

// Rows are 26 apart, from 8 down. What starts at 268, the fiscal seal's row, and below is recorded
// in recuperarTopComponentes so that it can be moved; a control added in that area must be added
// to that list as well, or it will stay put while its neighbours shift.
void TF_Romaneio_Detalhe::montaGeral() {
    auto* t = TabSheet1;
    auto codigo = [t](const char* nome, int x, int y, int largura = 70) {
        auto* e = poe(new ui::DBEdit(t), x, y, largura);
        e->setObjectName(nome);
        return e;
    };
    // The caller mostly drops the returned pointer, so the object name is the way back to the
    // text. ligaCampos finds it with findChild and uses the result unchecked: a name changed here
    // must be changed there too.
    auto texto = [t](const char* nome, int x, int y, int largura) {
        auto* d = poe(new ui::DBText(t), x, y + 3, largura, 16);
        d->setObjectName(nome);
        return d;
    };
    // The columns follow from the widths: a field of 70 at 128 ends at 198, the lookup button
    // starts at 200 and is 22 wide, and the description begins at 226.
    constexpr int kRot = 8, kCampo = 128, kBotao = 200, kNome = 226;
    rotulo(t, kRot, 8)->setObjectName("lblTransportadora");
    DBEdit2 = codigo("DBEdit2", kCampo, 8);
    b_transportadora = botaoPesquisa(t, "b_transportadora", kBotao, 8);
    texto("DBTextTransportadora", kNome, 8, 300);
    radio_transporte = poe(new ui::DBRadioGroup(QString(), t), 600, 0, 200, 76);
    radio_transporte->setObjectName("radio_transporte");

    rotulo(t, kRot, 34)->setObjectName("lblModalidade");
    dblkModalidadeFrete = poe(new ui::DBLookupComboBox(t), kCampo, 34, 300);
    dblkModalidadeFrete->setObjectName("dblkModalidadeFrete");
    lblTipoOperacaoTransportadora = rotulo(t, 520, 86, 80);
    lblTipoOperacaoTransportadora->setObjectName("lblTipoOperacaoTransportadora");
    cmbTipoOperacaoTransportadora = poe(new ui::DBLookupComboBox(t), 600, 86, 230);
    cmbTipoOperacaoTransportadora->setObjectName("cmbTipoOperacaoTransportadora");

    rotulo(t, kRot, 60)->setObjectName("lblVeiculo");
    DBEdit4 = codigo("DBEdit4", kCampo, 60);
    b_veiculo = botaoPesquisa(t, "b_veiculo", kBotao, 60);
    texto("DBTextVeiculo", kNome, 60, 200);

    rotulo(t, kRot, 86)->setObjectName("lblPlaca");
    DBEdit1 = codigo("DBEdit1", kCampo, 86, 80);
    DBEdit1->setCharCase(ui::CharCase::Upper);
    cmbUF = poe(new ui::DBComboBox(t), 213, 86, 55);
    cmbUF->setObjectName("cmbUF");
    rotulo(t, 276, 86, 60)->setObjectName("lblCarretas");
    DBEdit11 = codigo("DBEdit11", 338, 86, 80);
    DBEdit11->setCharCase(ui::CharCase::Upper);
    DBEdit12 = codigo("DBEdit12", 423, 86, 80);
    DBEdit12->setCharCase(ui::CharCase::Upper);

    rotulo(t, kRot, 112)->setObjectName("lblPesagem");
    DBEdit13 = codigo("DBEdit13", kCampo, 112);
    btn_pesagem = botaoPesquisa(t, "btn_pesagem", kBotao, 112);
    texto("DBTextPesagem", kNome, 112, 250);
    lblPedidoCTe = rotulo(t, 480, 112, 75);
    lblPedidoCTe->setObjectName("lblPedidoCTe");
    edtPedidoCTe = codigo("edtPedidoCTe", 560, 112);
    btnPesquisaPedidoCTe = botaoPesquisa(t, "btnPesquisaPedidoCTe", 632, 112);

    rotulo(t, kRot, 138)->setObjectName("lblMotorista");
    DBEdit5 = codigo("DBEdit5", kCampo, 138);
    b_motorista = botaoPesquisa(t, "b_motorista", kBotao, 138);
    texto("DBTextMotorista", kNome, 138, 250);
    rotulo(t, kRot, 164)->setObjectName("lblEntregador");
    DBEdit6 = codigo("DBEdit6", kCampo, 164);
    b_entregador = botaoPesquisa(t, "b_entregador", kBotao, 164);
    texto("DBTextEntregador", kNome, 164, 250);
    rotulo(t, kRot, 190)->setObjectName("lblEntregador2");
    DBE_Entregador2 = codigo("DBE_Entregador2", kCampo, 190);
    b_entregador2 = botaoPesquisa(t, "b_entregador2", kBotao, 190);
    texto("DBTextEntregador2", kNome, 190, 250);
    rotulo(t, kRot, 216)->setObjectName("lblSetorEntrega");
    edt_SetorEntrega = codigo("edt_SetorEntrega", kCampo, 216);
    b_setor_entrega = botaoPesquisa(t, "b_setor_entrega", kBotao, 216);
    texto("DBTextSetorEntrega", kNome, 216, 250);
    rotulo(t, kRot, 242)->setObjectName("lblRomaneioMestre");
    DBEdit8 = codigo("DBEdit8", kCampo, 242);
    b_romaneio_mestre = botaoPesquisa(t, "b_romaneio_mestre", kBotao, 242);
    texto("DBTextRomaneioMestre", kNome, 242, 250);
    lblLacre = rotulo(t, 480, 242, 75);
    lblLacre->setObjectName("lblLacre");
    DBEdit9 = codigo("DBEdit9", 560, 242, 120);

    Label35 = rotulo(t, kRot, 268);
    Label35->setObjectName("Label35");
    DBEdit14 = codigo("DBEdit14", kCampo, 268, 100);
    DBEdit14->setCharCase(ui::CharCase::Upper);
    DBEdit16 = codigo("DBEdit16", 223, 268, 30);
    DBEdit16->setCharCase(ui::CharCase::Upper);
    Label36 = rotulo(t, 265, 268, 40);
    Label36->setObjectName("Label36");
    DBEdit15 = codigo("DBEdit15", 305, 268, 50);
    DBEdit15->setCharCase(ui::CharCase::Upper);

    Label7 = rotulo(t, kRot, 294);
    Label7->setObjectName("Label7");
    DBEdit3 = codigo("DBEdit3", kCampo, 294, 250);
    Label16 = rotulo(t, kRot, 320);
    Label16->setObjectName("Label16");
    DBEdit7 = codigo("DBEdit7", kCampo, 320);
    b_regiao_venda = botaoPesquisa(t, "b_regiao_venda", kBotao, 320);
    DBText8 = texto("DBText8", kNome, 320, 250);
    Label5 = rotulo(t, kRot, 346);
    Label5->setObjectName("Label5");
    DBMemo1 = poe(new ui::DBMemo(t), kCampo, 346, 370, 56);
    DBMemo1->setObjectName("DBMemo1");
    Label22 = rotulo(t, kRot, 408);
    Label22->setObjectName("Label22");
    DBMemo2 = poe(new ui::DBMemo(t), kCampo, 408, 370, 56);
    DBMemo2->setObjectName("DBMemo2");
    DBMemo1->setMaxLength(512);
    DBMemo2->setMaxLength(512);

    GBExpedicao = poe(new QGroupBox(t), 510, 294, 345, 162);
    GBExpedicao->setObjectName("GBExpedicao");
    cxDBRGLocalExpedicao = poe(new ui::DBRadioGroup(QString(), GBExpedicao), 8, 20, 150, 96);
    cxDBRGLocalExpedicao->setObjectName("cxDBRGLocalExpedicao");
    DBELocalExpedicao = poe(new ui::DBEdit(GBExpedicao), 168, 30, 60);
    DBELocalExpedicao->setObjectName("DBELocalExpedicao");
    B_Armazem = botaoPesquisa(GBExpedicao, "B_Armazem", 230, 30);
    poe(new ui::DBText(GBExpedicao), 168, 56, 160, 32)->setObjectName("DBTextArmazem");
    B_SalvarArquivo = poe(new QPushButton(GBExpedicao), 8, 126, 160, 26);
    B_SalvarArquivo->setObjectName("B_SalvarArquivo");
    B_EnviarArquivo = poe(new QPushButton(GBExpedicao), 176, 126, 160, 26);
    B_EnviarArquivo->setObjectName("B_EnviarArquivo");

    Panel5 = poe(new QWidget(t), 700, 112, 200, 44);
    Panel5->setObjectName("Panel5");
    rotulo(Panel5, 0, 0, 100)->setObjectName("lblTituloPesoBruto");
    lblPesoBruto = rotulo(Panel5, 100, 0, 100);
    lblPesoBruto->setObjectName("lblPesoBruto");
    lblPesoBruto->setAlignment(Qt::AlignRight);
    rotulo(Panel5, 0, 22, 100)->setObjectName("lblTituloPesoBalancao");
    lblPesoBalancao = rotulo(Panel5, 100, 22, 100);
    lblPesoBalancao->setObjectName("lblPesoBalancao");
    lblPesoBalancao->setAlignment(Qt::AlignRight);

    // The tab order follows the tab's reading order, not the order of creation.
    QWidget* ordem[] = {DBEdit2,
                        radio_transporte,
                        dblkModalidadeFrete,
                        cmbTipoOperacaoTransportadora,
                        DBEdit4,
                        DBEdit1,
                        cmbUF,
                        DBEdit11,
                        DBEdit12,
                        DBEdit13,
                        edtPedidoCTe,
                        DBEdit5,
                        DBEdit6,
                        DBE_Entregador2,
                        edt_SetorEntrega,
                        DBEdit8,
                        DBEdit9,
                        DBEdit14,
                        DBEdit16,
                        DBEdit15,
                        DBEdit3,
                        DBEdit7,
                        DBMemo1,
                        DBMemo2,
                        cxDBRGLocalExpedicao,
                        DBELocalExpedicao};
    // Qt builds the chain from neighbouring pairs, so they must be given in sequence: first to
    // second, second to third, and so on. The 26 entries give 25 calls, and starting at 1 keeps i
    // - 1 inside the array. A new field on this page needs its place in the array.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

// The grid shows the certificate dataset directly, so a row typed in it is a pending row of
// Q_Certificado until postaCertificado or one of the buttons settles it. The column's caption is
// left empty for retranslateUi.
void TF_Romaneio_Detalhe::montaCertificados() {
    auto* pagina = new QVBoxLayout(TabSheetCSN);
    auto* botoes = new QHBoxLayout;
    btn_Adiciona = new QPushButton(TabSheetCSN);
    btn_Adiciona->setObjectName("btn_Adiciona");
    btn_excluir = new QPushButton(TabSheetCSN);
    btn_excluir->setObjectName("btn_excluir");
    botoes->addWidget(btn_Adiciona);
    botoes->addWidget(btn_excluir);
    botoes->addStretch();
    pagina->addLayout(botoes);
    DBGrid2 = new ui::DataGrid(TabSheetCSN);
    DBGrid2->setObjectName("DBGrid2");
    DBGrid2->addColumn("CERTIFICADO_SANITARIO_NACIONAL", QString(), 400);
    DBGrid2->setDataSource(&DS_Certificado);
    pagina->addWidget(DBGrid2);
    ui::connectGuarded(btn_Adiciona, &QPushButton::clicked, this, [this] { btn_AdicionaClick(); });
    ui::connectGuarded(btn_excluir, &QPushButton::clicked, this, [this] { btn_excluirClick(); });
}

// Connects the controls to the manifest and the events to their handlers. It runs once, and the
// bindings follow the list's current row afterwards; the one binding changed later is that of
// DBCheckBox2, which FormShow points at another column according to the company's line of
// business.
void TF_Romaneio_Detalhe::ligaCampos() {
    db::DataSource* ds = &lista_.DS_Romaneio;
    auto liga = [ds](auto* controle, const char* campo) {
        controle->setDataSource(ds);
        controle->setFieldName(QString::fromLatin1(campo));
    };
    liga(DBText3, "SEQUENCIAL_ROMANEIO");
    liga(DBDateEdit1, "DATA");
    liga(DBDateEdit2, "DATA_SAIDA");
    liga(Edt_HoraSaida, "HORARIO_SAIDA");
    liga(DBDateEdit3, "DATA_REMESSA");
    liga(Edt_HoraSaidaSimples, "HORARIO_SAIDA_REMESSA");
    liga(DBCheckBox1, "EXPORTACAO");
    liga(DBEditCarregamento, "CARREGAMENTO");
    liga(chk_Transbordo, "POSSUI_ROMANEIO_TRANSBORDO");
    liga(DBCheckBox2, "LIBERADO");
    liga(GBX_CancelamentoRomaneio->findChild<ui::DBText*>("DBTextSituacao"), "DESC_SITUACAO_ROMANEIO");
    liga(GBX_CancelamentoRomaneio->findChild<ui::DBText*>("DBTextUsuario"), "USUARIO_CANCELAMENTO");
    liga(GBX_CancelamentoRomaneio->findChild<ui::DBText*>("DBTextDataCancelamento"), "DATA_CANCELAMENTO");

    liga(DBEdit2, "SEQUENCIAL_TRANSPORTADORA");
    liga(TabSheet1->findChild<ui::DBText*>("DBTextTransportadora"), "RAZAO_SOCIAL_TRANSPORTADORA");
    liga(radio_transporte, "TIPO_TRANSPORTE");
    liga(dblkModalidadeFrete, "CODIGO_MODALIDADE_FRETE");
    // The field name says which manifest column is stored; the list source supplies the choices,
    // with its key column to be stored and its description to be shown. The list is still empty at
    // this point, and FormShow opens the query and reloads it.
    dblkModalidadeFrete->setListSource(&DS_ModalidadePadrao, "CODIGO_MODALIDADE_FRETE", "DESCRICAO");
    liga(cmbTipoOperacaoTransportadora, "ID_TIPO_OPERACAO_TRANSP");
    cmbTipoOperacaoTransportadora->setListSource(&DS_TipoOperacaoTransportadora, "ID_TIPO_OPERACAO_TRANSP",
                                                 "DESCRICAO");
    liga(DBEdit4, "CODIGO_VEICULO");
    liga(TabSheet1->findChild<ui::DBText*>("DBTextVeiculo"), "VEICULO_DESCRICAO");
    liga(DBEdit1, "PLACA_VEICULO");
    liga(cmbUF, "UF_PLACA");
    liga(DBEdit11, "PLACA_CARRETA");
    liga(DBEdit12, "PLACA_CARRETA2");
    liga(DBEdit13, "ID_PESAGEM");
    liga(TabSheet1->findChild<ui::DBText*>("DBTextPesagem"), "DESCRICAO_PESAGEM");
    liga(edtPedidoCTe, "ID_CTE_PEDIDO");
    liga(DBEdit5, "CODIGO_MOTORISTA");
    liga(TabSheet1->findChild<ui::DBText*>("DBTextMotorista"), "MOTORISTA_NOME");
    liga(DBEdit6, "CODIGO_ENTREGADOR");
    liga(TabSheet1->findChild<ui::DBText*>("DBTextEntregador"), "ENTREGADOR_NOME");
    liga(DBE_Entregador2, "CODIGO_ENTREGADOR2");
    liga(TabSheet1->findChild<ui::DBText*>("DBTextEntregador2"), "ENTREGADOR_NOME2");
    liga(edt_SetorEntrega, "CODIGO_SETOR_ENTREGA");
    liga(TabSheet1->findChild<ui::DBText*>("DBTextSetorEntrega"), "DESCRICAO_SETOR_ENTREGA");
    liga(DBEdit8, "SEQUENCIAL_ROMANEIO_MESTRE");
    liga(TabSheet1->findChild<ui::DBText*>("DBTextRomaneioMestre"), "DESCRICAO_ROMANEIO_MESTRE");
    liga(DBEdit9, "NUMERO_LACRE");
    liga(DBEdit14, "SELO_FISCAL_NUMERO");
    liga(DBEdit16, "SELO_FISCAL_DIGITO");
    liga(DBEdit15, "SELO_FISCAL_SERIE");
    liga(DBEdit3, "EMBARCACAO");
    liga(DBEdit7, "SEQUENCIAL_REGIAO_VENDA");
    liga(DBText8, "NOME_REGIAO");
    liga(DBMemo1, "OBSERVACOES");
    liga(DBMemo2, "OBSERVACAO_NOTA_GERAL");
    liga(cxDBRGLocalExpedicao, "LOCAL_EXPEDICAO");
    liga(DBELocalExpedicao, "ID_ARMAZEM_EXPORTACAO");
    liga(GBExpedicao->findChild<ui::DBText*>("DBTextArmazem"), "NOME_ARMAZEM");

    // Both boxes share one handler because it recalculates everything that depends on either: the
    // export fields from the first and LiberadoNew from the second.
    DBCheckBox1->onClick = [this] { DBCheckBox1Click(); };
    DBCheckBox2->onClick = [this] { DBCheckBox1Click(); };
    cxDBRGLocalExpedicao->onClick = [this] { cxDBRGLocalExpedicaoClick(); };

    // "00:00" is no time at all: the column stays empty.
    auto horario = [this](ui::DBEdit* e) {
        setExitRule(e, [this, e] {
            if (romaneio().editing() && e->text() == "00:00" && e->field()) e->field()->clear();
        });
    };
    horario(Edt_HoraSaida);
    horario(Edt_HoraSaidaSimples);

    // A day picked in the calendar keeps the time of the moment it was picked.
    DBDateEdit1->setCalendarPopup(true);
    // The calendar widget exists only once the popup is switched on, so setCalendarPopup has to
    // come first. DATA carries a time of day: picking the 10th at 14:35:20 stores the 10th at
    // 14:35:20. The two departure dates need no such handler, since their times have fields of
    // their own.
    ui::connectGuarded(DBDateEdit1->calendarWidget(), &QCalendarWidget::clicked, this,
                       [this](const QDate& d) {
                           // The calendar can still be clicked while the manifest is merely being
                           // viewed; without this test the handler would write to a row that is
                           // not being edited.
                           if (!romaneio().editing()) return;
                           const QTime agora = QTime::currentTime();
                           campo("DATA").setDateTime(db::DateTime::fromParts(
                               d.year(), d.month(), d.day(), agora.hour(), agora.minute(), agora.second()));
                       });
    DBDateEdit2->setCalendarPopup(true);
    DBDateEdit3->setCalendarPopup(true);

    ui::connectGuarded(b_transportadora, &QToolButton::clicked, this, [this] { b_transportadoraClick(); });
    ui::connectGuarded(b_veiculo, &QToolButton::clicked, this, [this] { b_veiculoClick(); });
    ui::connectGuarded(b_motorista, &QToolButton::clicked, this, [this] { b_motoristaClick(); });
    ui::connectGuarded(b_entregador, &QToolButton::clicked, this, [this] { b_entregadorClick(); });
    ui::connectGuarded(b_entregador2, &QToolButton::clicked, this, [this] { b_entregador2Click(); });
    ui::connectGuarded(b_regiao_venda, &QToolButton::clicked, this, [this] { b_regiao_vendaClick(); });
    ui::connectGuarded(b_romaneio_mestre, &QToolButton::clicked, this, [this] { b_romaneio_mestreClick(); });
    ui::connectGuarded(btn_pesagem, &QToolButton::clicked, this, [this] { btn_pesagemClick(); });
    ui::connectGuarded(btnPesquisaPedidoCTe, &QToolButton::clicked, this,
                       [this] { btnPesquisaPedidoCTeClick(); });
    ui::connectGuarded(b_setor_entrega, &QToolButton::clicked, this, [this] { b_setor_entregaClick(); });
    ui::connectGuarded(B_Armazem, &QToolButton::clicked, this, [this] { B_ArmazemClick(); });
    ui::connectGuarded(B_SalvarArquivo, &QPushButton::clicked, this, [this] { B_SalvarArquivoClick(); });
    ui::connectGuarded(B_EnviarArquivo, &QPushButton::clicked, this, [this] { B_EnviarArquivoClick(); });

    // These rules run when the user leaves the field. A value set by code does not leave a field,
    // which is why FormShow calls the carrier's rule itself after filling in the company's
    // carrier.
    setExitRule(DBEdit2, [this] { DBEdit2Exit(); });
    setExitRule(DBEdit4, [this] { DBEdit4Exit(); });
    setExitRule(DBEdit5, [this] { DBEdit5Exit(); });
    setExitRule(DBEdit6, [this] { DBEdit6Exit(); });
    setExitRule(DBE_Entregador2, [this] { DBE_Entregador2Exit(); });
    setExitRule(DBEdit7, [this] { DBEdit7Exit(); });
    setExitRule(DBEdit8, [this] { DBEdit8Exit(); });
    setExitRule(radio_transporte, [this] { radio_transporteExit(); });
    setExitRule(DBEdit13, [this] { DBEdit13Exit(); });
    setExitRule(edtPedidoCTe, [this] { edtPedidoCTeExit(); });
    setExitRule(edt_SetorEntrega, [this] { edt_SetorEntregaExit(); });
    setExitRule(DBELocalExpedicao, [this] { DBELocalExpedicaoExit(); });

    // F3 in a code field clicks its lookup button while that button is enabled.
    auto pesquisa = [this](QWidget* campoCodigo, QToolButton* botao) {
        setLookup(campoCodigo, [botao] {
            if (botao->isEnabled()) botao->click();
        });
    };
    pesquisa(DBEdit2, b_transportadora);
    pesquisa(DBEdit4, b_veiculo);
    pesquisa(DBEdit5, b_motorista);
    pesquisa(DBEdit6, b_entregador);
    pesquisa(DBE_Entregador2, b_entregador2);
    pesquisa(DBEdit7, b_regiao_venda);
    pesquisa(DBEdit8, b_romaneio_mestre);
    pesquisa(DBEdit13, btn_pesagem);
    pesquisa(edtPedidoCTe, btnPesquisaPedidoCTe);
    pesquisa(edt_SetorEntrega, b_setor_entrega);
    pesquisa(DBELocalExpedicao, B_Armazem);
}

// Beyond the test of PageControl1 the method takes the whole editor as built, including the grid
// and the pages made after the page control. The constructor therefore calls it after the last
// page is in place.
void TF_Romaneio_Detalhe::retranslateUi() {
    framework::TF_DetailGrid2::retranslateUi();
    setWindowTitle(tr("Detalhes Romaneio"));
    if (!PageControl1) return;
    framework::setButtonTexts(btnControlePallet, tr("&Controle Pallet"));
    auto texto = [this](const char* nome, const QString& t) {
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(nome))) l->setText(t);
    };
    texto("lblNumero", tr("Número"));
    texto("lblData", tr("Data"));
    texto("lblDataSaida", tr("Data Saída"));
    LabelDataRemessa->setText(tr("Data Saída (Simples Remessa)"));
    DBCheckBox1->setText(tr("Exportação"));
    LabelCarregamento->setText(tr("Carregamento"));
    chk_Transbordo->setText(tr("Transbordo de Carga"));
    DBCheckBox2->setText(legendaLiberacao());
    GBX_CancelamentoRomaneio->setTitle(tr("Cancelamento"));
    texto("lblSituacao", tr("Situação"));
    texto("lblUsuario", tr("Usuário"));
    texto("lblDataCancelamento", tr("Data"));
    // The translated text is escaped before it goes into the anchor, so an ampersand or angle
    // bracket in a translation shows as itself and does not break the markup.
    LBLMotivo->setText("<a href=\"#\">" + tr("Motivo do Cancelamento").toHtmlEscaped() + "</a>");
    LBLMotivo->setToolTip(tr("Ver Motivo do Cancelamento"));

    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), tr("G&eral"));
    PageControl1->setTabText(PageControl1->indexOf(Tab_Transbordo), tr("&Transbordo Carga"));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet2), tr("&Carga"));
    PageControl1->setTabText(PageControl1->indexOf(TabSheetCSN), tr("Ce&rtificado Sanitário Nacional"));
    PageControl1->setTabText(PageControl1->indexOf(tabMonitoramento), tr("Monitoramento"));
    PageControl1->setTabText(PageControl1->indexOf(tabSafeTrace), tr("Safe Trace"));

    texto("lblTransportadora", tr("Transportadora"));
    // Captions and stored codes are matched by position, so both lists must keep the same order
    // and length. Translating a caption never changes the code that goes into TIPO_TRANSPORTE.
    radio_transporte->setItems({tr("Próprio"), tr("Terceiros")}, {"PR", "TE"});
    radio_transporte->setTitle(tr("Tipo Transporte"));
    texto("lblModalidade", tr("Modalidade Frete"));
    lblTipoOperacaoTransportadora->setText(tr("Tipo Operação"));
    texto("lblVeiculo", tr("Veículo"));
    texto("lblPlaca", tr("Placa / UF"));
    texto("lblCarretas", tr("Carretas"));
    texto("lblPesagem", tr("Pesagem"));
    lblPedidoCTe->setText(tr("Pedido CT-e"));
    texto("lblMotorista", tr("Motorista"));
    texto("lblEntregador", tr("Entregador"));
    texto("lblEntregador2", tr("Entregador 2"));
    texto("lblSetorEntrega", tr("Setor Entrega"));
    texto("lblRomaneioMestre", tr("Romaneio Mestre"));
    lblLacre->setText(tr("Lacre"));
    Label35->setText(tr("Selo Fiscal"));
    Label36->setText(tr("Série"));
    Label7->setText(tr("Embarcação"));
    Label16->setText(tr("Região Venda"));
    Label5->setText(tr("Observações"));
    Label22->setText(tr("Obs. Nota Fiscal"));
    DBMemo2->setToolTip(tr("A mensagem contida neste campo será impressa em todas ") + "\n" +
                        tr("as notas fiscais do romaneio."));
    GBExpedicao->setTitle(tr("Expedição"));
    // "L" has to stay first: FormShow takes item index 0 as local dispatch and disables the
    // warehouse fields and file buttons for it.
    cxDBRGLocalExpedicao->setItems({tr("Local"), tr("Armazém"), tr("Ambos")}, {"L", "A", "M"});
    B_SalvarArquivo->setText(tr("&Salvar Arquivo"));
    B_EnviarArquivo->setText(tr("&Enviar Arquivo"));
    texto("lblTituloPesoBruto", tr("Peso Bruto"));
    texto("lblTituloPesoBalancao", tr("Peso Balanção"));

    retranslateTransbordo();
    if (ui::GridColumn* c = DBGrid2->columnByField("CERTIFICADO_SANITARIO_NACIONAL")) c->caption = tr("CSN");
    DBGrid2->applyColumns();
    btn_Adiciona->setText(tr("&Adicionar"));
    btn_excluir->setText(tr("E&xcluir"));
    retranslateCarga();
    retranslateMonitoramento();
    retranslateSafeTrace();
}

// The caption depends on the company chosen in the list, which may differ between two showings, so
// FormShow asks for it again and does not rely on the one set by retranslateUi. With no company
// chosen the value is null and the invoicing text is used. The same "FRIG" test in FormShow picks
// the column behind the box.
QString TF_Romaneio_Detalhe::legendaLiberacao() const {
    const db::Value ramo = lista_.campoEmpresa("RAMO_ATIVIDADE");
    return !ramo.isNull() && ramo.asString() == "FRIG" ? tr("Liberar para a Expedição")
                                                       : tr("Liberar para o Faturamento");
}

// Uses isHidden, not isVisible: a field on a tab page that is not in front is not visible to Qt,
// yet it has not been hidden. The answer thus depends on whether the order field was switched off,
// not on which page is open.
bool TF_Romaneio_Detalhe::ctePedidoVisivel() const {
    return !edtPedidoCTe->isHidden();
}

// Gives what is typed in the box at this moment, which may not have reached the manifest's field
// yet.
QString TF_Romaneio_Detalhe::textoTransportadora() const {
    return DBEdit2->text();
}

void TF_Romaneio_Detalhe::focaLacre() {
    if (DBEdit9->isVisible() && DBEdit9->isEnabled()) {
        PageControl1->setCurrentWidget(TabSheet1);
        DBEdit9->setFocus();
    }
}

void TF_Romaneio_Detalhe::focaCtePedido() {
    if (edtPedidoCTe->isVisible() && edtPedidoCTe->isEnabled()) {
        PageControl1->setCurrentWidget(TabSheet1);
        edtPedidoCTe->setFocus();
    }
}

// Undoes the lock that aplicaControlesCarga puts on the header. The transshipment box needs its
// own call although it sits on Panel1, because a control disabled by itself stays disabled when
// its parent is enabled again.
void TF_Romaneio_Detalhe::habilitaCabecalho() {
    Panel1->setEnabled(true);
    chk_Transbordo->setEnabled(true);
    TabSheet1->setEnabled(true);
}

// Each setting is optional and has three outcomes: absent leaves the controls as they are, true
// enables them and false disables them. The transbordo setting reaches furthest, since it also
// locks or frees the header panel and the whole general page.
void TF_Romaneio_Detalhe::aplicaControlesCarga(const ControlesCarga& c) {
    if (c.montagem) B_MontagemCarga->setEnabled(*c.montagem);
    if (c.transbordo) {
        F_Romaneio_Detalhe_Transbordo->b_montagem->setEnabled(*c.transbordo);
        for (QWidget* w : std::initializer_list<QWidget*>{b_incluitransbordo, b_excluitransbordo, Panel1,
                                                          TabSheet1, chk_Transbordo})
            w->setEnabled(*c.transbordo);
    }
    if (c.pedidos) {
        for (QWidget* w :
             {B_RemoverPedido, B_DetalhesCarga, B_AdiantarOrdemCarregamento, B_RetardarOrdemCarregamento})
            w->setEnabled(*c.pedidos);
        // The column's visible flag has no effect on the grid until applyColumns is called. Hiding
        // the mark column along with the buttons keeps orders from being ticked for actions that
        // are not available.
        if (ui::GridColumn* col = grdCarga->columnByField("MARCAR")) {
            col->visible = *c.pedidos;
            grdCarga->applyColumns();
        }
    }
}

// Adds nothing to the framework's insert. The defaults of a new manifest are written by FormShow
// when it finds the dataset in the insert state.
void TF_Romaneio_Detalhe::NovoRegistro(db::Query& romaneios) {
    framework::TF_DetailGrid2::NovoRegistro(romaneios);
}

void TF_Romaneio_Detalhe::AlteraRegistro(db::Query& romaneios) {
    framework::TF_DetailGrid2::AlteraRegistro(romaneios);
}

// Emptying the list first keeps a second call from recording a control twice. What sits inside the
// expedition group is not listed, because it moves with the group.
void TF_Romaneio_Detalhe::recuperarTopComponentes() {
    tops_.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{Label35, Label36, Label7, Label16, Label5, Label22,
                                                      DBEdit14, DBEdit16, DBEdit15, DBEdit3, DBEdit7,
                                                      b_regiao_venda, DBText8, DBMemo1, DBMemo2, GBExpedicao})
        tops_.push_back({w, w->y()});
}

void TF_Romaneio_Detalhe::restaurarTopComponentes() {
    for (const Posicao& p : tops_) p.controle->move(p.controle->x(), p.top);
}

// Positions are absolute, so repeated calls give the same result. Without the times the label and
// the remittance date both go 46 to the left (250 to 204 and 402 to 356), into the room of the
// hidden 50-wide time box, and the cancellation group follows from 590 to 509.
void TF_Romaneio_Detalhe::posicionaDatasRemessa(bool comHorario) {
    Edt_HoraSaida->setVisible(comHorario);
    Edt_HoraSaidaSimples->setVisible(comHorario);
    LabelDataRemessa->move(comHorario ? 250 : 204, LabelDataRemessa->y());
    DBDateEdit3->move(comHorario ? 402 : 356, DBDateEdit3->y());
    GBX_CancelamentoRomaneio->move(comHorario ? 590 : 509, comHorario ? 29 : 28);
}

// Runs for new, changed and viewed manifests alike, so each write to the manifest is guarded by
// the dataset's state. Steps rely on earlier ones: the carrier's rule on the default carrier, the
// weighing on the departure date and the load's weight, the release state on the column chosen in
// step 10, and the departure times on the settings read in step 12.
void TF_Romaneio_Detalhe::FormShow() {
    db::Query& q = romaneio();
    db::Connection& base = db::Connection::named("Data_Base");
    const db::Value empresa = lista_.empresaEscolhida();
    auto empresaTexto = [this](const char* coluna) {
        const db::Value v = lista_.campoEmpresa(coluna);
        return v.isNull() ? std::string() : v.asString();
    };
    numero_romaneio = numero(campo("SEQUENCIAL_ROMANEIO").value());

    // 1. Certificates, settings, operation types.
    Q_Certificado.close();
    Q_Certificado.paramByName("SEQUENCIAL_ROMANEIO").setValue(campo("SEQUENCIAL_ROMANEIO").value());
    Q_Certificado.open();
    // Both settings start at zero so that values of a previously shown company cannot be seen by
    // the steps that run before step 12 assigns them again.
    v_obriga_inf_horario_recebimento = 0;
    V_HoraSaidaFaturamento = 0;
    v_ordem_carregamento_romaneio = numero(framework::ValorConfiguracao("ORDEM_CARREGAMENTO_ROMANEIO"));
    FirstTabField = DBDateEdit1;
    ExibeTipoOperacaoTransportadora();
    const auto parametros = db::atMostOne(base, kParametrosEditor, {{"empresa", empresa}});
    // A company without a row in the settings table gives a null for each column, so the steps
    // below need no separate test for the missing row.
    auto parametro = [&parametros](const char* coluna) {
        return parametros ? (*parametros)[coluna] : db::Value();
    };

    // 2. A new manifest: today, and the company's carrier.
    if (q.state() == db::DatasetState::Insert) {
        // One reading of the clock serves both fields, so they cannot fall on different days
        // around midnight. DATA keeps the time, while DATA_SAIDA gets the day alone.
        const db::DateTime agora = framework::DataHoraServidor();
        campo("DATA").setDateTime(agora);
        const db::Date hoje = agora.date();
        campo("DATA_SAIDA").setDate(hoje);
        const db::Value transportadora = parametro("SEQUENCIAL_TRANSPORTADORA");
        // A company without a default carrier gets 0 and not null, so the carrier's rule in the
        // next step always has a number to work on for a new manifest.
        campo("SEQUENCIAL_TRANSPORTADORA")
            .setValue(transportadora.isNull() ? db::Value(int64_t(0)) : transportadora);
    }

    // 3. The carrier's rule; a refusal has told the user and the rest of the showing goes on.
    try {
        // Placed after step 2 so that the company's default carrier goes through the same rule as
        // a typed one. Only the silent abort is swallowed; any other exception ends the showing.
        DBEdit2Exit();
    } catch (const db::SilentAbort&) {
    }

    // 4. An invoiced manifest keeps its dates, export box, orders and "new".
    const bool faturado = numero(campo("SEQUENCIAL_NOTA_SAIDA").value()) == 1;
    for (QWidget* w : std::initializer_list<QWidget*>{DBDateEdit1, DBDateEdit2, DBDateEdit3}) {
        ui::setControlReadOnly(w, faturado);
        ui::setEditColour(w, !faturado);
    }
    DBCheckBox1->setEnabled(!faturado);
    grdCarga->setReadOnly(faturado);
    B_Novo->setEnabled(!faturado);
    Novo1->setEnabled(!faturado);

    // 5. The plate is typed only while no weighing gives it.
    const bool semPesagem = campo("ID_PESAGEM").isNull();
    DBEdit1->setEnabled(semPesagem);
    cmbUF->setEnabled(semPesagem);

    // 6. Orders of the manifest and of its children; 7. the weighing beside the load's weight.
    AtualizaPedidosRomaneio();
    // Must come before mostraPesagem, which takes the gross weight from Q_Peso and would otherwise
    // compare the scale with the load shown before.
    ReabrePeso();
    mostraPesagem();

    // 8. Who pays the freight.
    const std::string fretePadrao =
        parametro("FRETE_PADRAO").isNull() ? std::string() : parametro("FRETE_PADRAO").asString();
    // The condition groups as (no settings row, or "C"), giving "E"; anything else gives "D". So a
    // missing row gives "E", while a row whose default is null or another letter gives "D".
    // Manifests being changed keep their freight, since flag is 1 for new ones only. B_NovoClick
    // applies the same rule.
    if (lista_.flag == 1 && q.editing())
        campo("FRETE").setText(!parametros || fretePadrao == "C" ? "E" : "D");

    // 9. The export box.
    DBCheckBox1Click();

    // 10. The release box: for a meat packer it releases the shipping, and the manifest counts as
    // released for invoicing.
    const db::Value usaLiberacao = framework::ValorConfiguracao("UTILIZA_LIBERACAO_ROMANEIO");
    Panel2->setVisible(numero(usaLiberacao) == 1);
    PageControl1->setCurrentWidget(TabSheet1);
    const bool frigorifico = empresaTexto("RAMO_ATIVIDADE") == "FRIG";
    DBCheckBox2->setText(legendaLiberacao());
    // The box is bound to a different column here, so its checked state is only meaningful after
    // this line; step 16 reads it later for that reason.
    DBCheckBox2->setFieldName(frigorifico ? "EXPEDIDO" : "LIBERADO");
    // isHidden is asked because the panel may not count as visible yet while the window is still
    // being shown. For a meat packer the box itself writes EXPEDIDO, so LIBERADO has to be set
    // separately.
    if (!Panel2->isHidden() && frigorifico && q.editing()) campo("LIBERADO").setInt(1);

    // 11. The seal.
    const bool lacre = empresaTexto("RAMO_ATIVIDADE") == "FRIG" || empresaTexto("RAMO_ATIVIDADE") == "SOAP";
    lblLacre->setVisible(lacre);
    DBEdit9->setVisible(lacre);

    // 12. Certificates and loading.
    const bool csn = numero(parametro("UTILIZA_CONTROLE_CSN")) == 1;
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetCSN), csn);
    LabelCarregamento->setVisible(csn);
    DBEditCarregamento->setVisible(csn);
    v_obriga_inf_horario_recebimento = numero(parametro("OBRIGA_INF_HORARIO_RECEBIMENTO"));
    V_HoraSaidaFaturamento = numero(parametro("HORA_SAIDA_FATURAMENTO"));

    // 13. Without the fiscal seal its fields go and what is below them moves up.
    const bool selo = numero(parametro("UTILIZA_SELO_FISCAL")) == 1;
    // Hiding the seal frees the row at 268. The fields below then rise by 22, so the vessel goes
    // from 294 to 272. With the seal in use nothing is moved here, and the fields stand where the
    // constructor or formClose left them.
    for (QWidget* w : std::initializer_list<QWidget*>{Label35, Label36, DBEdit14, DBEdit16, DBEdit15})
        w->setVisible(selo);
    // From the design positions, not from where they stand: "&Novo" shows the editor again
    // without closing it, and moving twice would put them over the fields above.
    if (!selo)
        for (const Posicao& p : tops_) p.controle->move(p.controle->x(), p.top - 22);

    // 14. Expedition.
    const bool local = cxDBRGLocalExpedicao->itemIndex() <= 0;
    DBELocalExpedicao->setEnabled(!local);
    ui::setEditColour(DBELocalExpedicao, !local);
    for (QWidget* w : std::initializer_list<QWidget*>{B_Armazem, B_SalvarArquivo, B_EnviarArquivo})
        w->setEnabled(!local);

    // 15. Transshipment.
    PageControl1->setTabVisible(PageControl1->indexOf(Tab_Transbordo),
                                numero(campo("POSSUI_ROMANEIO_TRANSBORDO").value()) != 0);
    habilitaTransbordo();
    // A manifest flagged with transshipment manifests is itself the upper one, so it cannot be
    // given a master and both the field and its lookup are disabled.
    const bool mestre = numero(campo("POSSUI_ROMANEIO_TRANSBORDO").value()) != 1;
    DBEdit8->setEnabled(mestre);
    b_romaneio_mestre->setEnabled(mestre);

    // 16. Release as shown.
    lista_.LiberadoOld = lista_.LiberadoNew = DBCheckBox2->isChecked() ? 1 : 0;

    // 17. States, monitoring, freight modalities.
    Q_UF.close();
    Q_UF.open();
    cmbUF->clear();
    // This box is filled item by item from the query, unlike the lookup boxes with a list source.
    // Since clear() empties it, refresh() has to wait until the states are back in. The first item
    // is the query's NULL row, for no state.
    for (int i = 0; i < Q_UF.rowCount(); ++i)
        cmbUF->addItem(QString::fromStdString(Q_UF.valueAt(i, 0).asString()));
    cmbUF->refresh();
    ExibeAbaMonitoramento();
    Q_ModalidadePadrao.close();
    Q_ModalidadePadrao.paramByName("VERSAO_XML_NFE").setValue(lista_.campoEmpresa("VERSAO_XML_NFE"));
    Q_ModalidadePadrao.open();
    dblkModalidadeFrete->reloadList();
    // The query is sorted by code, so its first row is the lowest modality offered, 0 when the
    // table has it. A modality already chosen is kept, and a manifest that is only being viewed is
    // not touched.
    if (campo("CODIGO_MODALIDADE_FRETE").isNull() && !Q_ModalidadePadrao.isEmpty() && q.editing())
        campo("CODIGO_MODALIDADE_FRETE").setValue(Q_ModalidadePadrao.valueAt(0, 0));

    // 18. Traceability shows only for manifests with such customers.
    PageControl1->setTabVisible(PageControl1->indexOf(tabSafeTrace), RomaneioPossuiClienteSafeTrace());

    // 19. Expedition place and its list.
    cxDBRGLocalExpedicaoClick();
    Q_DescricaoLocal.close();
    Q_DescricaoLocal.open();

    // 20. Cancellation.
    GBX_CancelamentoRomaneio->setVisible(campo("SITUACAO").asString() == "C");

    // 21. The orders grid's columns; 22. departure times; 23. pallets.
    configuraColunasCarga();
    // Comes after step 12 because the layout depends on the setting read there. The cancellation
    // group is moved whether or not step 20 shows it.
    posicionaDatasRemessa(V_HoraSaidaFaturamento == 1);
    Panel_ToolBar->setButtonVisible(btnControlePallet, numero(campo("ATIVAR_CONTROLE_PALLET").value()) == 1);
}

// Serves both check boxes and is also called by FormShow to bring the fields in line with the
// loaded manifest. It enables or disables but erases nothing: clearing the export box leaves the
// remittance date and vessel as entered.
void TF_Romaneio_Detalhe::DBCheckBox1Click() {
    const bool exportacao = DBCheckBox1->isChecked();
    DBDateEdit3->setEnabled(exportacao);
    DBEdit3->setEnabled(exportacao);
    ui::setEditColour(DBEdit3, exportacao);
    Edt_HoraSaidaSimples->setEnabled(exportacao);
    lista_.LiberadoNew = DBCheckBox2->isChecked() ? 1 : 0;
}

// Three conditions must hold: the company uses trip monitoring, the manifest is not a
// transshipment load and none of its orders is still to be invoiced. The buttons are worked out
// only when the page is shown.
void TF_Romaneio_Detalhe::ExibeAbaMonitoramento() {
    const bool visivel = numero(lista_.campoEmpresa("UTILIZA_MONITORAMENTO_VIAGEM")) == 1 &&
                         numero(campo("TRANSBORDO_CARGA").value()) == 0 &&
                         numero(campo("POSSUI_PEDIDO_SEM_FATURAR").value()) == 0;
    PageControl1->setTabVisible(PageControl1->indexOf(tabMonitoramento), visivel);
    if (visivel) HabilitaBotoesMonitoramento();
}

// The query is closed in any case and opened only for companies with the integration. The list is
// reloaded either way, so choices read for another company do not linger in the box.
void TF_Romaneio_Detalhe::ExibeTipoOperacaoTransportadora() {
    const bool multiCte = numero(lista_.campoEmpresa("ATIVAR_INTEGRACAO_MULTI_CTE")) == 1;
    Q_TipoOperacaoTransportadora.close();
    if (multiCte) Q_TipoOperacaoTransportadora.open();
    cmbTipoOperacaoTransportadora->reloadList();
    lblTipoOperacaoTransportadora->setVisible(multiCte);
    cmbTipoOperacaoTransportadora->setVisible(multiCte);
}

// Looks for a weighing on the departure day or the day before, which covers a truck weighed in the
// evening and leaving next morning: for departure on the 10th it searches the 9th and 10th.
// Without a departure date or a weighing the panel is hidden. It reads Q_Peso but does not refresh
// it.
void TF_Romaneio_Detalhe::mostraPesagem() {
    Q_Pesagem.close();
    const db::Value saida = campo("DATA_SAIDA").value();
    if (saida.isNull()) {
        Panel5->setVisible(false);
        return;
    }
    const db::Date dia = saida.asDateTime().date();
    Q_Pesagem.paramByName("PLACA_VEICULO").setValue(campo("PLACA_VEICULO").value());
    Q_Pesagem.paramByName("CODIGO_EMPRESA").setValue(campo("CODIGO_EMPRESA").value());
    Q_Pesagem.paramByName("DATA_INICIAL").setDate(dia.addDays(-1));
    Q_Pesagem.paramByName("DATA_FINAL").setDate(dia);
    Q_Pesagem.open();
    Panel5->setVisible(!Q_Pesagem.isEmpty());
    if (Q_Pesagem.isEmpty()) return;
    // Set on each opening and before displayText is read, so that the label shows the weight with
    // two decimals.
    Q_Pesagem.field(0).setDisplayFormat("###,##0.00");
    const double pesagem = Q_Pesagem.field(0).asDouble();
    // A load without a weight counts as 0 in the comparison, though its label is left blank. Any
    // weighing above 40 kg then shows in red.
    const double bruto =
        Q_Peso.active() && !Q_Peso.isEmpty() ? Q_Peso.fieldByName("PESO_BRUTO").asDouble() : 0;
    lblPesoBalancao->setText(QString::fromStdString(Q_Pesagem.field(0).displayText()));
    lblPesoBruto->setText(Q_Peso.active() && !Q_Peso.isEmpty()
                              ? QString::fromStdString(Q_Peso.fieldByName("PESO_BRUTO").displayText())
                              : QString());
    // Compared in hundredths of a kilo, so that 40 kg off is within and 40.01 kg is not.
    const bool perto = std::llround(std::fabs(pesagem - bruto) * 100) <= 4000;
    QPalette p = lblPesoBalancao->palette();
    p.setColor(QPalette::WindowText, perto ? QColor(0, 0, 128) : QColor(Qt::red));
    lblPesoBalancao->setPalette(p);
}

// The base class must start the new row first, since the freight is written into it. The settings
// are read again and flag is not consulted, so the default also applies to a manifest begun from
// inside the editor.
void TF_Romaneio_Detalhe::B_NovoClick() {
    framework::TF_DetailGrid2::B_NovoClick();
    const auto parametros = db::atMostOne(db::Connection::named("Data_Base"), kParametrosEditor,
                                          {{"empresa", lista_.empresaEscolhida()}});
    const db::Value frete = parametros ? (*parametros)["frete_padrao"] : db::Value();
    campo("FRETE").setText(!parametros || (!frete.isNull() && frete.asString() == "C") ? "E" : "D");
}

// Settles a pending certificate row, and does nothing when there is none, so callers need not
// check. A blank row is cancelled and not posted: beforePost would refuse it with a silent abort,
// which would also stop whatever the caller does next. Text made of blanks alone counts as blank.
void TF_Romaneio_Detalhe::postaCertificado() {
    if (!Q_Certificado.active() || !Q_Certificado.editing()) return;
    if (QString::fromStdString(Q_Certificado.fieldByName("CERTIFICADO_SANITARIO_NACIONAL").asString())
            .trimmed()
            .isEmpty())
        Q_Certificado.cancel();
    else
        Q_Certificado.post();
}

// The manifest is saved first, and an exception there leaves the certificate and order rows
// pending.
void TF_Romaneio_Detalhe::B_GravaClick() {
    framework::TF_DetailGrid2::B_GravaClick();
    // Handles a blank row that is no longer being edited, which postaCertificado would skip; a row
    // still in edit is left to that method. Only the current row is examined, not the whole list.
    if (Q_Certificado.active() && !Q_Certificado.isEmpty() && !Q_Certificado.editing() &&
        QString::fromStdString(Q_Certificado.fieldByName("CERTIFICADO_SANITARIO_NACIONAL").asString())
            .trimmed()
            .isEmpty())
        Q_Certificado.remove();
    postaCertificado();
    if (Q_Pedido.active() && Q_Pedido.editing()) Q_Pedido.post();
}

// Puts the moved fields back to their design positions after the base class has closed the form.
// The next company may use the fiscal seal, and FormShow moves nothing in that case, so shifted
// fields would overlap the seal's row.
void TF_Romaneio_Detalhe::formClose(ui::CloseAction& action) {
    framework::TF_DetailGrid2::formClose(action);
    restaurarTopComponentes();
}

// Certificates are written as soon as they are posted, so the manifest they refer to is saved
// first; if Grava throws, no row is added. The manifest then goes back to edit so the user can go
// on. The pending certificate is settled before append, so a blank one is dropped and a filled one
// kept.
void TF_Romaneio_Detalhe::btn_AdicionaClick() {
    Grava();
    romaneio().edit();
    postaCertificado();
    Q_Certificado.append();
    DBGrid2->setFocus();
    DBGrid2->view()->setCurrentIndex(DBGrid2->model()->index(Q_Certificado.currentRow(), 0));
}

void TF_Romaneio_Detalhe::btn_excluirClick() {
    if (!Q_Certificado.active() || Q_Certificado.isEmpty()) {
        ui::interaction().messageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                     ui::BoxIcon::Warning, ui::mbOK);
        return;
    }
    // A row never stored is simply dropped. The return matters: after the cancel another
    // certificate may be current, and going on would delete that one.
    if (Q_Certificado.state() == db::DatasetState::Insert) {
        Q_Certificado.cancel();
        return;
    }
    // An unfinished change is abandoned before the removal, so the delete starts from the row as
    // stored. The removal is written at once and does not wait for the manifest to be saved.
    if (Q_Certificado.editing()) Q_Certificado.cancel();
    Q_Certificado.remove();
}

// The dialog is owned by the unique_ptr and destroyed when the method ends. Having the editor as
// Qt parent does no harm, as a child deleted first removes itself from its parent.
void TF_Romaneio_Detalhe::LBLMotivoClick() {
    std::unique_ptr<TF_VisualizaMotivoCancelamentoPedido> motivo(
        new TF_VisualizaMotivoCancelamentoPedido(this));
    motivo->ShowMotivo("Motivo: " + QString::fromStdString(campo("MOTIVO_CANCELAMENTO").asString()));
}

// Returning true marks the key as used. The grids and the second deliverer are tested first
// because the base class would otherwise treat the key by its general rules, such as Enter going
// to the next control.
bool TF_Romaneio_Detalhe::formKeyPress(QKeyEvent* event) {
    // In the certificate grid F3 posts a filled row, and any key with no new row pending starts
    // one; Enter on its only column adds the next certificate.
    if (DBGrid2->view()->hasFocus()) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            btn_Adiciona->click();
            return true;
        }
        if (event->key() == Qt::Key_F3) {
            // Keys do not arrive through connectGuarded, so the guard is added here for a post
            // that fails. A blank pending row is cancelled and a filled one posted; either way the
            // dataset leaves the insert state and the button starts the next row.
            ui::guarded([this] {
                postaCertificado();
                if (Q_Certificado.state() != db::DatasetState::Insert) btn_Adiciona->click();
            });
            return true;
        }
    }
    // F3 in the second deliverer goes straight to its lookup.
    if (event->key() == Qt::Key_F3 && DBE_Entregador2->hasFocus()) {
        b_entregador2->click();
        return true;
    }
    if (grdCarga->view()->hasFocus() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter is consumed even when load assembly is disabled, so it does not move the focus out
        // of the orders grid in that case.
        if (B_MontagemCarga->isEnabled()) ui::guarded([this] { B_MontagemCargaClick(); });
        return true;
    }
    return framework::TF_DetailGrid2::formKeyPress(event);
}

}  // namespace ordax::manifests
