/*
 * Lists one company's manifests for a period and starts their creation, change and cancellation.
 * The filters become parameters of Q_Romaneio in B_LocalizaClick, and the row it stops on decides,
 * in Q_RomaneioAfterScroll, what the change and cancel buttons offer. New and change hand
 * Q_Romaneio to editor_, while cancelling goes through permission, reason and linked-order checks
 * before CancelaRomaneio writes. When the planning tab is active, change and cancel first need
 * SincronizaRomaneioPlanejado to succeed, since both act on the current row of Q_Romaneio.
 */
#include "manifests/tf_romaneio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "framework/tf_pesquisa_global5.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "manifests/pesquisas_romaneio_sql.h"
#include "manifests/romaneio_sql.h"
#include "manifests/tf_informa_motivo_cancelamento.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_legenda.h"
#include "manifests/traducoes.h"
#include "platform/db/format.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/dataset_source.h"
#include "platform/report/listing.h"
#include "platform/report/preview.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/num_edit.h"

namespace ordax::manifests {

namespace {

// The manifest as it stands is still neither cancelled nor invoiced.
const db::Statement kRomaneioAindaCancelavel{
    "manifests.romaneio_ainda_cancelavel",
    std::string("/*PRG # 4232*/ SELECT 1 FROM ordax_ven.romaneio r WHERE r.sequencial_romaneio = :romaneio\n"
                "   AND COALESCE(r.situacao, 'A') <> 'C'\n   AND NOT ") +
        sql::kTemNotaSaida + "\n   AND NOT " + sql::kTemNotaReentrega};

// The list may be old: the row is cancelled only as it stands now, still active and without an
// invoice on it or on its transshipment children.
const db::Statement kCancelaRomaneio{
    "manifests.cancela_romaneio",
    std::string("/*PRG # 4232*/\n"
                "UPDATE ordax_ven.romaneio r\n"
                "   SET usuario_cancelamento = ordax.usuario_banco(), data_cancelamento = ordax.sysdate(),\n"
                "       id_motivo_cancelamento = :motivo, situacao = 'C'\n"
                " WHERE r.sequencial_romaneio = :romaneio\n"
                "   AND COALESCE(r.situacao, 'A') <> 'C'\n"
                "   AND NOT ") +
        sql::kTemNotaSaida + "\n   AND NOT " + sql::kTemNotaReentrega};

QString toQ(const std::string& s) {
    return QString::fromStdString(s);
}

using framework::deData;
using framework::paraData;

// The user is the one the server reports for the session, not one sent by the program. A row's
// existence is the permission; a null company matches no row and so is refused.
const db::Statement kPermissaoCancelar{
    "manifests.permissao_cancelar",
    "/*PRG # 4232*/ SELECT 1 FROM ordax_ven.permissao_cancelar_romaneio\n"
    " WHERE codigo_empresa = :empresa AND usuario = ordax.usuario_banco()"};
}  // namespace

TF_Romaneio::TF_Romaneio(QWidget* parent) : framework::TF_EntryGrid2(ComTraducoes(parent)) {
    setObjectName("F_Romaneio");
    // The order matters: the screen is built after the queries, and the captions come last because
    // retranslateUi writes to the widgets montaTela creates.
    montaConsultas();
    montaTela();
    editor_ = std::make_unique<TF_Romaneio_Detalhe>(*this);
    OrigemAcesso = 0;
    retranslateUi();
}

TF_Romaneio::~TF_Romaneio() = default;

// Takes ownership and destroys the editor held before. It must not be given null, because
// B_NovoClick and B_AlteraClick use editor_ without testing it.
void TF_Romaneio::setEditor(std::unique_ptr<EditorRomaneio> editor) {
    editor_ = std::move(editor);
}

void TF_Romaneio::montaTela() {
    resize(1380, 640);
    B_Legenda = Panel_ToolBar->addButton("B_Legenda", style()->standardIcon(QStyle::SP_MessageBoxInformation),
                                         B_Print);
    auto* raiz = bodyLayout();
    auto* barra = new QHBoxLayout;
    barra->addStretch();
    labelEmpresa_ = new QLabel(this);
    barra->addWidget(labelEmpresa_);
    combo_empresas = new QComboBox(this);
    combo_empresas->setMinimumWidth(300);
    barra->addWidget(combo_empresas);
    raiz->addLayout(barra);

    PageControl = new ui::TabPages(this);
    TabRomaneios = new QWidget;
    auto* pagina = new QVBoxLayout(TabRomaneios);
    auto* filtros = new QHBoxLayout;
    labelPeriodo_ = new QLabel(TabRomaneios);
    filtros->addWidget(labelPeriodo_);
    AdrockDateTimeEdit1 = new QDateEdit(TabRomaneios);
    AdrockDateTimeEdit1->setDisplayFormat("dd/MM/yyyy");
    AdrockDateTimeEdit1->setCalendarPopup(true);
    filtros->addWidget(AdrockDateTimeEdit1);
    labelA_ = new QLabel(TabRomaneios);
    filtros->addWidget(labelA_);
    AdrockDateTimeEdit2 = new QDateEdit(TabRomaneios);
    AdrockDateTimeEdit2->setDisplayFormat("dd/MM/yyyy");
    AdrockDateTimeEdit2->setCalendarPopup(true);
    filtros->addWidget(AdrockDateTimeEdit2);
    labelNumero_ = new QLabel(TabRomaneios);
    filtros->addWidget(labelNumero_);
    NumEdit1 = new ui::TNumEdit(TabRomaneios);
    NumEdit1->setObjectName("NumEdit1");
    NumEdit1->SetDecimals(0);
    NumEdit1->setMaximumWidth(100);
    filtros->addWidget(NumEdit1);
    b_Romaneio = new QToolButton(TabRomaneios);
    b_Romaneio->setText("...");
    filtros->addWidget(b_Romaneio);
    RB_Ativos = new QRadioButton(TabRomaneios);
    RB_Ativos->setChecked(true);
    RB_Cancelados = new QRadioButton(TabRomaneios);
    filtros->addWidget(RB_Ativos);
    filtros->addWidget(RB_Cancelados);
    filtros->addStretch();
    pagina->addLayout(filtros);

    grdRomaneio = new ui::DataGrid(TabRomaneios);
    grdRomaneio->setObjectName("grdRomaneioDBTableView1");
    grdRomaneio->addColumn("SEQUENCIAL_ROMANEIO");
    grdRomaneio->addColumn("DATA").displayFormat = "dd/mm/yyyy";
    grdRomaneio->addColumn("DATA_SAIDA").displayFormat = "dd/mm/yyyy";
    grdRomaneio->addColumn("SEQUENCIAL_ROMANEIO_MESTRE");
    {
        ui::GridColumn& c = grdRomaneio->addColumn("POSSUI_ROMANEIO_TRANSBORDO");
        c.checkBox = true;
        c.readOnly = true;
    }
    grdRomaneio->addColumn("SEQUENCIAL_TRANSPORTADORA");
    grdRomaneio->addColumn("RAZAO_SOCIAL_TRANSPORTADORA");
    grdRomaneio->addColumn("PLACA_VEICULO");
    grdRomaneio->addColumn("SITUACAO_INTEGRACAO");
    grdRomaneio->addColumn("SITUACAO_SAFETRACE");
    grdRomaneio->addColumn("MOTORISTA_NOME");
    grdRomaneio->addColumn("VALOR_FRETE").displayFormat = "##,##0.00";
    grdRomaneio->addColumn("DATA_REMESSA").displayFormat = "dd/mm/yyyy";
    grdRomaneio->addColumn("EMBARCACAO");
    grdRomaneio->addColumn("OBS_CARGA");
    // Kept in the grid but hidden; the row colours below read the same two fields from the query.
    grdRomaneio->addColumn("SEQUENCIAL_NOTA_SAIDA").visible = false;
    grdRomaneio->addColumn("LIBERADO").visible = false;
    grdRomaneio->setReadOnly(true);
    grdRomaneio->setDataSource(&DS_Romaneio);
    // Invoiced black, released green, otherwise blue; cancelled red over these.
    grdRomaneio->setRowStyle([this](int row, ui::RowStyle& s) {
        // Reads the field at the row being painted, which need not be the query's current row. A
        // missing field gives null, and null matches none of the tests below.
        auto texto = [&](const char* campo) {
            const db::Field* f = Q_Romaneio.findField(campo);
            return f ? Q_Romaneio.valueAt(row, f->index()) : db::Value();
        };
        auto eh = [](const db::Value& v, const char* t) { return !v.isNull() && v.asString() == t; };
        // The tests run in order of precedence: a row with SEQUENCIAL_NOTA_SAIDA 1 and LIBERADO 1
        // is black, not green. The cancelled test stands outside the chain, so the same row with
        // SITUACAO 'C' ends up red.
        if (eh(texto("SEQUENCIAL_NOTA_SAIDA"), "1"))
            s.foreground = Qt::black;
        else if (eh(texto("LIBERADO"), "1"))
            s.foreground = QColor(0, 128, 0);
        else
            s.foreground = Qt::blue;
        if (eh(texto("SITUACAO"), "C")) s.foreground = Qt::red;
    });
    // The selected row: white on dark blue, the whole row.
    {
        QTableView* v = grdRomaneio->view();
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        QPalette p = v->palette();
        // Both groups are set so that the selection keeps its colours when another window has the
        // focus.
        for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(grupo, QPalette::Highlight, QColor(10, 36, 106));
            p.setColor(grupo, QPalette::HighlightedText, Qt::white);
        }
        v->setPalette(p);
    }
    pagina->addWidget(grdRomaneio);
    PageControl->addTab(TabRomaneios, QString());
    montaPlanejamento();
    raiz->addWidget(PageControl);

    MainTable = &Q_Romaneio;
    ui::connectGuarded(B_Legenda, &QToolButton::clicked, this, [this] { B_LegendaClick(); });
    ui::connectGuarded(b_Romaneio, &QToolButton::clicked, this, [this] { b_RomaneioClick(); });
    ui::connectGuarded(RB_Ativos, &QRadioButton::clicked, this, [this] { B_LocalizaClick(); });
    ui::connectGuarded(RB_Cancelados, &QRadioButton::clicked, this, [this] { B_LocalizaClick(); });
    // Qt emits activated only when the user picks an entry, so filling the combo or calling
    // setCurrentIndex does not run the handler. Code that selects a company has to adjust the
    // columns itself, as formShow does.
    ui::connectGuarded(combo_empresas, qOverload<int>(&QComboBox::activated), this,
                       [this](int) { combo_empresasCloseUp(); });
    // Goes through the button rather than B_AlteraClick, so a double click does nothing while the
    // button is disabled.
    ui::connectGuarded(grdRomaneio->view(), &QAbstractItemView::doubleClicked, this,
                       [this] { B_Altera->click(); });
}

void TF_Romaneio::retranslateUi() {
    // Read before the base class can put its own caption on the button; the comparison further
    // down needs the text the current row had given it.
    const QString altera = B_Altera->text();
    framework::TF_EntryGrid2::retranslateUi();
    setWindowTitle(tr("Romaneios"));
    framework::setButtonTexts(B_Localiza, tr("&Localiza"), tr("Localiza um registro"));
    framework::setButtonTexts(B_Legenda, tr("&Legenda"));
    framework::setButtonTexts(B_Exclui, tr("&Cancelar"), tr("Cancela o Romaneio"));
    Exclui1->setText(tr("&Cancelar"));
    // The change button keeps what the current row made of it.
    if (altera == "&Detalhes" || altera == tr("&Detalhes")) B_Altera->setText(tr("&Detalhes"));
    labelEmpresa_->setText(tr("Empresa"));
    labelPeriodo_->setText(tr("Período"));
    labelA_->setText(tr("a"));
    labelNumero_->setText(tr("Número"));
    RB_Ativos->setText(tr("Ativos"));
    RB_Cancelados->setText(tr("Cancelados"));
    PageControl->setTabText(PageControl->indexOf(TabRomaneios), tr("Romaneios"));
    // Columns the grid does not have are skipped. SITUACAO_INTEGRACAO gets no title here because
    // its caption comes from the company's record in ajustaColunasEmpresa.
    auto titulo = [this](const char* campo, const QString& texto) {
        if (ui::GridColumn* c = grdRomaneio->columnByField(campo)) c->caption = texto;
    };
    titulo("SEQUENCIAL_ROMANEIO", tr("Número"));
    titulo("DATA", tr("Data"));
    titulo("DATA_SAIDA", tr("Saída"));
    titulo("SEQUENCIAL_ROMANEIO_MESTRE", tr("Mestre"));
    titulo("POSSUI_ROMANEIO_TRANSBORDO", tr("Transbordo"));
    titulo("SEQUENCIAL_TRANSPORTADORA", tr("Transportadora"));
    titulo("RAZAO_SOCIAL_TRANSPORTADORA", tr("Razão Social"));
    titulo("PLACA_VEICULO", tr("Placa Veículo"));
    titulo("SITUACAO_SAFETRACE", tr("Safe Trace"));
    titulo("MOTORISTA_NOME", tr("Motorista"));
    titulo("VALOR_FRETE", tr("Frete"));
    titulo("DATA_REMESSA", tr("Remessa"));
    titulo("EMBARCACAO", tr("Embarcação"));
    titulo("OBS_CARGA", tr("Observação"));
    retranslatePlanejamento();
    // Must follow the captions, because the widths are measured from them.
    ajustaLarguras();
}

void TF_Romaneio::ajustaLarguras() {
    // A column is as wide as its caption or what it usually holds, whichever is wider, in the
    // language and font of the moment.
    static const struct {
        const char* campo;
        const char* amostra;
    } conteudos[] = {
        {"SEQUENCIAL_ROMANEIO", "999999"},
        {"DATA", "99/99/9999"},
        {"DATA_SAIDA", "99/99/9999"},
        {"SEQUENCIAL_ROMANEIO_MESTRE", "999999"},
        {"POSSUI_ROMANEIO_TRANSBORDO", ""},
        {"SEQUENCIAL_TRANSPORTADORA", "999999"},
        {"RAZAO_SOCIAL_TRANSPORTADORA", "TRANSPORTES EXEMPLO LTDA"},
        {"PLACA_VEICULO", "WWW9W99"},
        {"SITUACAO_INTEGRACAO", "Enviado Manualmente"},
        {"SITUACAO_SAFETRACE", "Pendente"},
        {"MOTORISTA_NOME", "JOSE DA SILVA SANTOS"},
        {"VALOR_FRETE", "99.999,99"},
        {"DATA_REMESSA", "99/99/9999"},
        {"EMBARCACAO", "NAVIO EXEMPLO"},
        {"OBS_CARGA", "ENTREGAR ATE AS 10H NO CD"},
    };
    // Header and cells may use different fonts, so the caption and the sample are each measured
    // with their own metrics.
    const QFontMetrics titulo = grdRomaneio->view()->horizontalHeader()->fontMetrics();
    const QFontMetrics texto = grdRomaneio->view()->fontMetrics();
    // Room for the cell margins.
    constexpr int kFolga = 16;
    for (const auto& c : conteudos) {
        ui::GridColumn* coluna = grdRomaneio->columnByField(c.campo);
        if (!coluna) continue;
        // A caption of 40 pixels and a sample of 60 give 60 + 16 = 76. Columns without an entry in
        // the table keep their width.
        const int largura = std::max(titulo.horizontalAdvance(coluna->caption),
                                     texto.horizontalAdvance(QString::fromLatin1(c.amostra))) +
                            kFolga;
        coluna->width = largura;
    }
    grdRomaneio->applyColumns();
}

// Returns a field of the company chosen in the combo, found by comparing the code in the query's
// first column, as text, with the combo's data. Null covers a closed query, no selection, no
// matching row and a missing field alike, so callers have to test for it. The query's current row
// is not moved.
db::Value TF_Romaneio::campoEmpresa(const char* coluna) const {
    if (!Q_Empresa.active() || combo_empresas->currentIndex() < 0) return {};
    const QVariant codigo = combo_empresas->currentData();
    for (int row = 0; row < Q_Empresa.rowCount(); ++row) {
        if (Q_Empresa.valueAt(row, 0).asString() == codigo.toString().toStdString()) {
            const db::Field* f = Q_Empresa.findField(coluna);
            return f ? Q_Empresa.valueAt(row, f->index()) : db::Value();
        }
    }
    return {};
}

// Null, not zero, when no company is chosen; the callers bind it as it is.
db::Value TF_Romaneio::empresaEscolhida() const {
    if (combo_empresas->currentIndex() < 0) return {};
    return db::Value(int64_t(combo_empresas->currentData().toLongLong()));
}

// A null or unknown code leaves the selection where it was.
void TF_Romaneio::localizaEmpresa(const db::Value& codigo) {
    if (codigo.isNull()) return;
    const int i = combo_empresas->findData(QVariant::fromValue<qlonglong>(codigo.asInt()));
    if (i >= 0) combo_empresas->setCurrentIndex(i);
}

void TF_Romaneio::formShow() {
    framework::TF_EntryGrid2::formShow();
    Selecionando = false;
    // Reopened at each showing so that the combo follows changes made to the companies since the
    // last one.
    Q_Empresa.close();
    Q_Empresa.open();
    combo_empresas->clear();
    for (int row = 0; row < Q_Empresa.rowCount(); ++row)
        combo_empresas->addItem(
            toQ(Q_Empresa.displayTextAt(row, Q_Empresa.fieldByName("RAZAO_SOCIAL").index())),
            QVariant::fromValue<qlonglong>(Q_Empresa.valueAt(row, 0).asInt()));
    localizaEmpresa(framework::EmpresaAtual());
    // Today is the server's date, so a wrong workstation clock does not shift the period.
    const QDate hoje = deData(framework::DataHoraServidor().date());
    AdrockDateTimeEdit1->setDate(hoje);
    AdrockDateTimeEdit2->setDate(hoje);
    // The search reads the combo, both dates and the number, so it comes after they are filled.
    // Setting them from code does not start a search by itself.
    B_LocalizaClick();
    ajustaColunasEmpresa();
    PageControl->setCurrentWidget(TabRomaneios);
    cbJanela->setChecked(false);
    cbJanelaClick();
    // Opened beside the host's window, the list comes to the front.
    raise();
    activateWindow();
}

// Fits the two integration columns to the chosen company: each shows only when its flag in the
// company's record is 1, and a null flag hides it. The closing ajustaLarguras call also applies
// these caption and visibility changes, through applyColumns.
void TF_Romaneio::ajustaColunasEmpresa() {
    if (ui::GridColumn* c = grdRomaneio->columnByField("SITUACAO_INTEGRACAO")) {
        const db::Value titulo = campoEmpresa("DESCRICAO_TITULO_INTEG");
        c->caption = titulo.isNull() ? QString() : toQ(titulo.asString());
        const db::Value usa = campoEmpresa("UTILIZA_MONITORAMENTO_VIAGEM");
        c->visible = !usa.isNull() && usa.asDouble() == 1;
    }
    if (ui::GridColumn* c = grdRomaneio->columnByField("SITUACAO_SAFETRACE")) {
        const db::Value usa = campoEmpresa("INTEGRA_SAFE_TRACE");
        c->visible = !usa.isNull() && usa.asDouble() == 1;
    }
    ajustaLarguras();
}

// Only the columns follow the new company at once; the rows stay those of the last search until
// B_LocalizaClick runs again.
void TF_Romaneio::combo_empresasCloseUp() {
    ajustaColunasEmpresa();
}

void TF_Romaneio::B_LocalizaClick() {
    framework::TF_EntryGrid2::B_LocalizaClick();
    // The query is closed while its parameters change and then opened again, so the rows come from
    // one complete set of filters.
    Q_Romaneio.close();
    Q_Romaneio.paramByName("CODIGO_EMPRESA").setValue(empresaEscolhida());
    Q_Romaneio.paramByName("DATA_INICIAL").setDate(paraData(AdrockDateTimeEdit1->date()));
    Q_Romaneio.paramByName("DATA_FINAL").setDate(paraData(AdrockDateTimeEdit2->date()));
    // A number longer than any manifest's finds none (it has no integer to convert to).
    const double numero = std::trunc(NumEdit1->GetValue());
    // Converting a double outside the int64 range is undefined in C++, and 9.2e18 lies just below
    // that limit of about 9.22e18. So 1234.0 is bound as 1234, while 1e19 becomes -1.
    Q_Romaneio.paramByName("SEQUENCIAL_ROMANEIO").setInt(std::fabs(numero) < 9.2e18 ? int64_t(numero) : -1);
    Q_Romaneio.paramByName("SITUACAO").setText(RB_Cancelados->isChecked() ? "C" : "A");
    Q_Romaneio.open();
    // Called directly so that the buttons are also set when the search finds nothing.
    Q_RomaneioAfterScroll();
    // The planning tab has its own lists, which are reloaded here to go with the new search.
    if (planejamentoAtivo()) {
        AbreSetorEntrega();
        AbreRomaneioPlanejado();
    }
}

bool TF_Romaneio::formKeyPress(QKeyEvent* event) {
    if (event->key() == Qt::Key_F3 && NumEdit1->hasFocus()) {
        if (b_Romaneio->isEnabled()) b_Romaneio->click();
        // F3 is consumed even when the button is disabled, so the base form does not act on it.
        return true;
    }
    if (event->key() == Qt::Key_F3 && edtJanela->hasFocus()) {
        if (btnJanela->isEnabled()) btnJanela->click();
        return true;
    }
    return framework::TF_EntryGrid2::formKeyPress(event);
}

void TF_Romaneio::b_RomaneioClick() {
    NumEdit1->setFocus();
    // The company and the period are bound, not written into the statement.
    framework::TF_PesquisaGlobal5 pesquisa(this);
    const db::Value escolhido =
        pesquisa.Open(kPesquisaRomaneio.text(), 1, 2, 1, framework::pgWordSearch, "",
                      {{"empresa", empresaEscolhida()},
                       {"data_inicial", db::Value(paraData(AdrockDateTimeEdit1->date()))},
                       {"data_final", db::Value(paraData(AdrockDateTimeEdit2->date()))}});
    // Null means nothing was picked, and the number already typed stays. A picked number only
    // fills the filter; the list changes at the next search.
    if (!escolhido.isNull()) NumEdit1->SetValue(escolhido.asDouble());
}

// Sets the buttons from the current row: a manifest neither invoiced nor cancelled can be changed
// and cancelled, and otherwise the change button opens details and cancelling is disabled. An
// empty or closed list counts as not changeable. B_ExcluiClick also relies on the enabled state
// computed here as its own check.
void TF_Romaneio::Q_RomaneioAfterScroll() {
    bool alteravel = false;
    if (Q_Romaneio.active() && !Q_Romaneio.isEmpty()) {
        const db::Field& nota = Q_Romaneio.fieldByName("SEQUENCIAL_NOTA_SAIDA");
        // SEQUENCIAL_NOTA_SAIDA is compared with "1" as a yes/no flag, not read as an invoice key.
        const bool faturado = !nota.isNull() && nota.asString() == "1";
        const bool cancelado = Q_Romaneio.fieldByName("SITUACAO").asString() == "C";
        alteravel = !faturado && !cancelado;
    }
    B_Altera->setText(alteravel ? tr("&Altera") : tr("&Detalhes"));
    if (Q_Romaneio.active() && !Q_Romaneio.isEmpty()) grdRomaneio->view()->selectRow(Q_Romaneio.currentRow());
    B_Exclui->setEnabled(alteravel);
}

void TF_Romaneio::B_NovoClick() {
    // flag and the editor's novo are set as a pair: 1 and 1 for a new manifest here, 2 and 0 for a
    // change in B_AlteraClick. Both are in place before the editor starts.
    flag = 1;
    editor_->novo = 1;
    editor_->habilitaCabecalho();
    editor_->NovoRegistro(Q_Romaneio);
}

// Decides which loading controls the editor leaves usable for the current row. With
// FORMA_FATURAMENTO other than "R", or not set, the defaults of ControlesCarga stand unless the
// manifest is cancelled.
ControlesCarga TF_Romaneio::controlesDaAlteracao() const {
    ControlesCarga c;
    auto numero = [this](const char* campo) {
        const db::Field* f = Q_Romaneio.findField(campo);
        return f && !f->isNull() ? f->asDouble() : 0.0;
    };
    const db::Value forma = framework::ValorConfiguracao("FORMA_FATURAMENTO");
    if (!forma.isNull() && forma.asString() == "R") {
        // Null or missing fields count as 0, so a row without the invoice flag lands in the open
        // branch. With no order left to invoice, flag 1 and ALTERA_TRANSBORDO 2, the other branch
        // allows montagem and transbordo but not pedidos; with ALTERA_TRANSBORDO 0 it allows none
        // of the three.
        if (numero("POSSUI_PEDIDO_SEM_FATURAR") != 0 || numero("SEQUENCIAL_NOTA_SAIDA") != 1) {
            c.montagem = c.transbordo = c.pedidos = true;
        } else {
            // Fully invoiced: only a manifest whose invoices are still unprinted may change its
            // transshipment.
            c.montagem = c.transbordo = numero("ALTERA_TRANSBORDO") > 0;
            c.pedidos = false;
        }
    }
    // Applied last so that cancellation overrides the invoicing rules; transbordo keeps the value
    // it had.
    if (Q_Romaneio.findField("SITUACAO") && Q_Romaneio.fieldByName("SITUACAO").asString() == "C")
        c.montagem = c.pedidos = false;
    return c;
}

void TF_Romaneio::B_AlteraClick() {
    // Must come before anything reads Q_Romaneio, because the controls and the editor both work
    // from its current row. When it returns false, nothing has been changed yet.
    if (planejamentoAtivo() && !SincronizaRomaneioPlanejado()) return;
    flag = 2;
    editor_->aplicaControlesCarga(controlesDaAlteracao());
    editor_->novo = 0;
    editor_->AlteraRegistro(Q_Romaneio);
}

// True means the cancellation must stop, and the user has already been told why; the caller only
// has to return.
bool TF_Romaneio::VerificaPedidosVinculados(double romaneio) {
    const db::Row n =
        db::one(db::Connection::named("Data_Base"), kPedidosDoRomaneio, {{"romaneio", romaneio}});
    if (n[0].asInt() == 0) return false;
    ui::messageDlg(
        "Operação não permitida! O Romaneio " + QString::number(qlonglong(romaneio)) +
            " possui Pedidos vinculados a ele!\rPor favor, utilize a opção de Remover Pedidos do Romaneio e "
            "repita a operação!",
        ui::DlgType::Error, ui::mbOK);
    return true;
}

void TF_Romaneio::CancelaRomaneio(double romaneio, double motivo) {
    db::Connection& database = db::Connection::named("Data_Base");
    try {
        // Filled inside the inner block and reported after it, so a transaction started here has
        // ended before the message waits for the user.
        bool recusaCancelamento = false;
        // The inner try ends the transaction's scope before its handler runs. The handler queries
        // the same connection, and PostgreSQL refuses statements in a failed transaction until it
        // is rolled back.
        try {
            // Its own unit of work (a savepoint inside one already open).
            db::Transaction t(database);
            // The row the user chose from the list must still be as the list showed it.
            if (!Q_Romaneio.isEmpty() && Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asDouble() == romaneio)
                Q_Romaneio.lockCurrentRow();
            const int64_t cancelados =
                db::run(database, kCancelaRomaneio,
                        {{"motivo", db::Value(motivo)}, {"romaneio", db::Value(romaneio)}});
            t.commit();
            // The update repeats the conditions in its WHERE, so no row updated means the manifest
            // was no longer cancellable, without any error being raised.
            recusaCancelamento = cancelados == 0;
        } catch (const db::DbError& e) {
            // Rolled back by now. A row cancelled or invoiced meanwhile is told as such; any other
            // change as a change.
            if (e.sqlState() != db::kSqlStateRowChanged ||
                db::atMostOne(database, kRomaneioAindaCancelavel, {{"romaneio", db::Value(romaneio)}}))
                throw;
            recusaCancelamento = true;
        }
        if (recusaCancelamento)
            ui::messageDlg("Operação não permitida! O Romaneio " + QString::number(qlonglong(romaneio)) +
                               " foi cancelado ou faturado por outro usuário. Por favor, verifique!",
                           ui::DlgType::Error, ui::mbOK);
    } catch (const db::DbError& e) {
        ui::messageDlg(
            QStringLiteral("Houve um problema ao cancelar o Romaneio! Erro: ") + QString::fromUtf8(e.what()),
            ui::DlgType::Error, ui::mbOK);
    }
}

void TF_Romaneio::B_ExcluiClick() {
    if (planejamentoAtivo() && !SincronizaRomaneioPlanejado()) return;
    if (!Q_Romaneio.active() || Q_Romaneio.isEmpty()) {
        ui::messageDlg("Selecione um registro para Cancelar!", ui::DlgType::Error, ui::mbOK);
        return;
    }
    // Invoiced and cancelled manifests stay as they are, however the action is started.
    Q_RomaneioAfterScroll();
    // This is the answer of the call just above, which judges the current row even when the button
    // still showed the state of another.
    if (!B_Exclui->isEnabled()) return;

    const db::Value empresa = empresaEscolhida();
    const bool permitido =
        !db::all(db::Connection::named("Data_Base"), kPermissaoCancelar, {{"empresa", empresa}}).empty();
    if (!permitido) {
        ui::messageDlg(
            "Usuário sem premissão para Cancelar Romaneios! Por favor, verifique as Permissões nos "
            "Parametros Comerciais!",
            ui::DlgType::Error, ui::mbOK);
        return;
    }

    // Copied before the dialog opens, so the later checks and the update keep to this manifest
    // even if the list moves or is reloaded.
    const double romaneio = Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asDouble();
    std::unique_ptr<TF_InformaMotivoCancelamento> dialogo(new TF_InformaMotivoCancelamento(this));
    struct Atualiza {
        TF_Romaneio* lista;
        // Reloads the list on each way out from here on: no reason chosen, orders still linked,
        // cancellation done or refused, or an exception. The guard is needed because an exception
        // leaving a destructor would end the program. Being declared after dialogo, it runs before
        // the dialog is destroyed.
        ~Atualiza() {
            ui::guarded([this] { lista->B_LocalizaClick(); });
        }
    } atualiza{this};
    dialogo->romaneio = romaneio;
    const double motivo = dialogo->MotivoCancelamento();
    // The dialog returns 0 when it was not confirmed, so 0 cannot serve as a reason's key.
    if (motivo == 0) return;
    // Asked after the dialog closes, so orders linked while the user was choosing a reason are
    // still counted.
    if (VerificaPedidosVinculados(romaneio)) return;
    CancelaRomaneio(romaneio, motivo);
}

void TF_Romaneio::B_LegendaClick() {
    // The unique_ptr destroys the window when it closes; with only the parent owning it, each
    // press would leave one more behind until the list itself is destroyed.
    std::unique_ptr<TF_Romaneio_Legenda> legenda(new TF_Romaneio_Legenda(this));
    legenda->showModal();
}

void TF_Romaneio::B_PrintClick() {
    // The listing is built from the manifest grid from the first press on.
    cxGridTV = grdRomaneio;
    framework::TF_EntryGrid2::B_PrintClick();
}

}  // namespace ordax::manifests
