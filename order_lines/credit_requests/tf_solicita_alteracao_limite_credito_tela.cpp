// The request list's construction: the period and client filter on top, the banded grid of the
// requests with their row colours, the F9 search item, and their captions in each language.
#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "order_lines/core/regras_limite_solicitacao.h"
#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/num_edit.h"

namespace ordax::order_lines {

namespace {

// Makes a date field owned by `pai`. The day-first format is set outright, so both ends of the
// period look the same whatever the system's locale says.
QDateEdit* criaData(QWidget* pai, const char* nome) {
    auto* d = new QDateEdit(pai);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

}  // namespace

// Builds the filter panel and the grid inside parts the base form already has, such as its
// toolbar, body layout and popup menu. It has to run before `retranslateUi`, which addresses the
// bands and columns created here by position.
void TF_Solicita_Alteracao_Limite_Credito::montaTela() {
    resize(1300, 560);
    // The base form's filter button and filter are both hidden, as the period and client panel
    // below does the filtering on this form.
    Panel_ToolBar->setButtonVisible(B_Filtro, false);
    Filtro1->setVisible(false);

    Panel_Top = new QWidget(this);
    Panel_Top->setObjectName("Panel_Top");
    auto* topo = new QHBoxLayout(Panel_Top);
    labelPeriodo_ = new QLabel(Panel_Top);
    topo->addWidget(labelPeriodo_);
    edtDataInicial = criaData(Panel_Top, "edtDataInicial");
    topo->addWidget(edtDataInicial);
    labelA_ = new QLabel(Panel_Top);
    topo->addWidget(labelA_);
    edtDataFinal = criaData(Panel_Top, "edtDataFinal");
    topo->addWidget(edtDataFinal);
    topo->addSpacing(20);
    labelCliente_ = new QLabel(Panel_Top);
    topo->addWidget(labelCliente_);
    edtCliente = new ui::TNumEdit(Panel_Top);
    edtCliente->setObjectName("edtCliente");
    // The client is a code, not an amount: with no decimals and no separator, 12345 is shown as
    // 12345 and not grouped in thousands.
    edtCliente->SetDecimals(0);
    edtCliente->SetShowSeparator(false);
    edtCliente->setFixedWidth(90);
    labelCliente_->setBuddy(edtCliente);
    topo->addWidget(edtCliente);
    B_ClienteSolicitaLimite = new QToolButton(Panel_Top);
    B_ClienteSolicitaLimite->setObjectName("B_ClienteSolicitaLimite");
    B_ClienteSolicitaLimite->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Clicking the search button does not pull the focus out of the client field.
    B_ClienteSolicitaLimite->setFocusPolicy(Qt::NoFocus);
    topo->addWidget(B_ClienteSolicitaLimite);
    // `kTodosClientes` is decoded as Latin-1, so any accented letter in that constant must be
    // written in that encoding to show correctly.
    lblCliente = new QLabel(QString::fromLatin1(kTodosClientes), Panel_Top);
    lblCliente->setObjectName("lblCliente");
    lblCliente->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    // The client's name takes the width left over, which keeps the period and code fields at their
    // natural size.
    topo->addWidget(lblCliente, 1);
    bodyLayout()->addWidget(Panel_Top);

    gridManutencaoCredito = new ui::DataGrid(this);
    gridManutencaoCredito->setObjectName("gridManutencaoCredito");
    // A second name for the same widget, not another view: a setting made through one is seen
    // through the other.
    gridManutencaoCreditoDBBandedTableView1 = gridManutencaoCredito;
    // Creation order fixes the band numbers. `retranslateUi` captions band 0 as the request and
    // band 1 as the approval, so the two calls must not be swapped.
    const int solicitacao = gridManutencaoCredito->addBand(QString());
    const int aprovacao = gridManutencaoCredito->addBand(QString());
    struct Coluna {
        int banda;
        const char* campo;
        int largura;
    };
    // The position of each entry matters, because `retranslateUi` assigns its twelve captions by
    // index. A column added or moved here needs the same change in `titulos`, or the captions
    // after it shift by one.
    const Coluna colunas[] = {
        {solicitacao, "ID_LIMITE_SOLICITACAO", 51}, {solicitacao, "ORIGEM_SOLICITACAO", 110},
        {solicitacao, "CODIGO_CLIENTE", 96},        {solicitacao, "RAZAO_SOCIAL", 112},
        {solicitacao, "DATA", 137},                 {solicitacao, "USUARIO", 95},
        {solicitacao, "MOTIVO", 82},                {solicitacao, "VALOR_SOLICITADO", 89},
        {aprovacao, "VALOR_APROVADO", 78},          {aprovacao, "DATA_APROVACAO", 153},
        {aprovacao, "USUARIO_APROVACAO", 156},      {aprovacao, "INFO_SITUACAO", 106},
    };
    for (const Coluna& c : colunas) {
        // The caption starts empty and is filled by `retranslateUi`. The returned reference is
        // used only for this column's settings, before the next one is added.
        ui::GridColumn& g = gridManutencaoCredito->addColumn(c.campo, QString(), c.largura);
        g.band = c.banda;
        g.readOnly = true;
    }
    gridManutencaoCredito->setReadOnly(true);
    gridManutencaoCredito->setDataSource(&DS_MainTable);
    // A pending request's row in red; the selected row white on dark blue.
    gridManutencaoCredito->setRowStyle([this](int row, ui::RowStyle& s) {
        const db::Field* f = MainTable.findField("INFO_SITUACAO");
        // Reads the row being painted, not the dataset's current one, so drawing never moves the
        // cursor. If the field is not in the dataset the value is null and the row keeps its
        // normal colour.
        const db::Value v = f ? MainTable.valueAt(row, f->index()) : db::Value();
        if (!v.isNull() && v.asString() == kTextoPendente) s.foreground = Qt::red;
    });
    {
        QTableView* v = gridManutencaoCredito->view();
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        QPalette p = v->palette();
        // Both colour groups are set so that the selected row looks the same when another window
        // is active. `p` is a copy, so nothing changes until `setPalette` hands it back.
        for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(grupo, QPalette::Highlight, QColor(10, 36, 106));
            p.setColor(grupo, QPalette::HighlightedText, Qt::white);
        }
        v->setPalette(p);
    }
    bodyLayout()->addWidget(gridManutencaoCredito, 1);
    cxGridBandTV = gridManutencaoCredito;

    Localiza1 = PopupMenu1->addAction(QString());
    Localiza1->setObjectName("Localiza1");
    Localiza1->setShortcut(QKeySequence(Qt::Key_F9));
    // An action's shortcut works only through a widget that is visible, and the popup menu is
    // hidden until it is opened. Adding the action to the form as well makes F9 answer at any
    // time.
    addAction(Localiza1);

    ui::connectGuarded(Localiza1, &QAction::triggered, this, [this](bool) { Localiza1Click(); });
    ui::connectGuarded(B_ClienteSolicitaLimite, &QToolButton::clicked, this,
                       [this](bool) { B_ClienteSolicitaLimiteClick(); });
    setExitRule(edtCliente, [this] { edtClienteExit(); });
    ui::connectGuarded(gridManutencaoCredito->view(), &QTableView::doubleClicked, this, [this](const QModelIndex&) {
        // A double click goes through the button's own click, so there is one path for opening a
        // request, and it does nothing while the button is off.
        if (B_Altera->isEnabled()) B_Altera->click();
    });
}

void TF_Solicita_Alteracao_Limite_Credito::retranslateUi() {
    framework::TF_EntryGrid5::retranslateUi();
    setWindowTitle(tr("Solicitação de Limite de Crédito"));
    labelPeriodo_->setText(tr("Período"));
    labelA_->setText(tr("a"));
    labelCliente_->setText(tr("Cliente"));
    B_ClienteSolicitaLimite->setToolTip(tr("Pesquisa"));
    Localiza1->setText(tr("&Localiza"));
    gridManutencaoCredito->setBandCaption(0, tr("Solicitação"));
    gridManutencaoCredito->setBandCaption(1, tr("Aprovação"));
    const QString titulos[] = {tr("ID"),    tr("Origem"),  tr("Código Cliente"), tr("Razão Social"),
                               tr("Data"),  tr("Usuário"), tr("Motivo"),         tr("Valor"),
                               tr("Valor"), tr("Data"),    tr("Usuário"),        tr("Situação")};
    auto& colunas = gridManutencaoCredito->columns();
    // Stops at the shorter of the two lists, so a differing number of columns and captions cannot
    // read past either end. `applyColumns` follows the loop to pass the new captions on to the
    // view in one go.
    for (size_t i = 0; i < colunas.size() && i < std::size(titulos); ++i) colunas[i].caption = titulos[i];
    gridManutencaoCredito->applyColumns();
}

}  // namespace ordax::order_lines
