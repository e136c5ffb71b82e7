/*
 * Builds the window of the cut lists: toolbar, filter, two tabs and a grid in each. The
 * constructor prepares the queries and their open hooks, then montaTela creates the controls and
 * retranslateUi writes the texts, in that order. Two column tables serve both steps: montaGrades
 * adds a column for each entry, and retranslateUi finds that column again by its field to set the
 * caption. The rows come later, when FormShow opens the queries.
 */
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

#include "orders/core/corte_pedido_sql.h"
#include "orders/dialogs/tf_digitacao_pedido_lista_cortes_produtos.h"
#include "orders/traducoes.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"

namespace ordax::orders {

namespace {

// Column captions of both grids, by field, translated in retranslateUi.
struct ColunaCorte {
    // Both the dataset field shown and the key by which retranslateUi finds the grid column again.
    const char* campo;
    // The untranslated text; an empty one leaves the column's caption alone.
    const char* titulo;
};

// Columns are added in this order. QT_TRANSLATE_NOOP only marks a text for extraction; its context
// must be the full class name, or tr in retranslateUi would not find the translation. "Qtde" and
// "KG" occur twice, for the cut and for the stock, and the band above tells them apart.
const ColunaCorte kColunasPendentes[] = {
    {"FLAG", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "...")},
    {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Código")},
    {"DESCRICAO_PRODUTO", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Descrição")},
    {"NUMERO_PEDIDO", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Pedido")},
    {"QTDE_CORTE", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Qtde")},
    {"PESO_CORTE", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "KG")},
    {"CODIGO_UNIDADE_MEDIDO", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Unid.")},
    {"VALOR_UNITARIO", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Vlr. Unit.")},
    {"VALOR_TOTAL_ITEM",
     QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Vlr. Total Item")},
    {"DISPONIVEL_CAIXA", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Qtde")},
    {"DISPONIVEL_PESO", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "KG")},
    {"DATA_CORTE", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Data Corte")},
    {"USUARIO_CORTE", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Usuário Corte")},
    {"JUSTIFICATIVA_CORTE",
     QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Justificativa Corte")},
    {"SEQUENCIAL_ITEM_PEDIDO", ""},
};

// No FLAG, no stock and no item key here: discarded cuts are shown, not selected.
const ColunaCorte kColunasDescartados[] = {
    {"CODIGO_PRODUTO", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Código")},
    {"DESCRICAO_PRODUTO", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Descrição")},
    {"NUMERO_PEDIDO", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Pedido")},
    {"QTDE_CORTE", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Qtde")},
    {"PESO_CORTE", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "KG")},
    {"CODIGO_UNIDADE_MEDIDO", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Unid.")},
    {"VALOR_UNITARIO", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Vlr. Unit.")},
    {"DATA_DESCARTE", QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Data Descarte")},
    {"USUARIO_DESCARTE",
     QT_TRANSLATE_NOOP("ordax::orders::TF_DigitacaoPedidoListaCortesProdutos", "Usuário Descarte")},
};

}  // namespace

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(TF_DigitacaoPedidoDetalhe& editor,
                                                                             QWidget* owner)
    : framework::TF_Single_Form5(ComTraducoes(owner)), editor_(editor) {
    setObjectName("F_DigitacaoPedidoListaCortesProdutos");
    preparaCortesPendentes(Q_Pendentes);
    preparaCortesDescartados(Q_Descartados);
    // Set before the first opening, which would otherwise run with unbound parameters and leave
    // the buttons and formats unset. The queries are members, so the captured dialog is there
    // whenever a hook fires.
    Q_Pendentes.beforeOpen = [this](db::Dataset&) { Q_PendentesBeforeOpen(); };
    Q_Pendentes.afterOpen = [this](db::Dataset&) { Q_PendentesAfterOpen(); };
    Q_Descartados.beforeOpen = [this](db::Dataset&) { Q_DescartadosBeforeOpen(); };
    Q_Descartados.afterOpen = [this](db::Dataset&) { Q_DescartadosAfterOpen(); };
    montaTela();
    // Comes last because it writes to the buttons, tabs, bands and columns that montaTela creates.
    TF_DigitacaoPedidoListaCortesProdutos::retranslateUi();
}

// The grids are child widgets, deleted by the QWidget destructor, which runs after the members of
// this class are gone. Still attached, they would hold pointers to destroyed data sources until
// then.
TF_DigitacaoPedidoListaCortesProdutos::~TF_DigitacaoPedidoListaCortesProdutos() {
    // The grids let go of the datasets before the datasets go.
    grdPendentes->setDataSource(nullptr);
    grdDescartados->setDataSource(nullptr);
}

void TF_DigitacaoPedidoListaCortesProdutos::montaTela() {
    btnDescartar = Panel_ToolBar->addButton("btnDescartar", style()->standardIcon(QStyle::SP_TrashIcon), B_Sair);
    btnRecuperar =
        Panel_ToolBar->addButton("btnRecuperar", style()->standardIcon(QStyle::SP_BrowserReload), B_Sair);
    ui::connectGuarded(btnDescartar, &QToolButton::clicked, this, [this](bool) { btnDescartarClick(); });
    ui::connectGuarded(btnRecuperar, &QToolButton::clicked, this, [this](bool) { btnRecuperarClick(); });
    Descartar1 = new QAction(this);
    Descartar1->setObjectName("Descartar1");
    Recuperar1 = new QAction(this);
    Recuperar1->setObjectName("Recuperar1");
    // Both are inserted before Sair1, one after the other, so Descartar1 ends up above Recuperar1
    // and the exit entry stays below them.
    PopupMenu3->insertAction(Sair1, Descartar1);
    PopupMenu3->insertAction(Sair1, Recuperar1);
    // click does nothing on a disabled button, so the menu cannot run a command the toolbar
    // refuses.
    ui::connectGuarded(Descartar1, &QAction::triggered, this, [this](bool) { btnDescartar->click(); });
    ui::connectGuarded(Recuperar1, &QAction::triggered, this, [this](bool) { btnRecuperar->click(); });

    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 8, 8, 8);
    rdgTipoFiltro = new QGroupBox(this);
    rdgTipoFiltro->setObjectName("rdgTipoFiltro");
    auto* filtro = new QHBoxLayout(rdgTipoFiltro);
    rbTodos = new QRadioButton(rdgTipoFiltro);
    rbTodos->setObjectName("rbTodos");
    rbMeuPedido = new QRadioButton(rdgTipoFiltro);
    rbMeuPedido->setObjectName("rbMeuPedido");
    // Checked before the signals are connected. Connected first, it would call rdgTipoFiltroClick
    // and open the queries while the tabs, the marking buttons and the grids do not exist yet.
    rbTodos->setChecked(true);
    filtro->addWidget(rbTodos);
    filtro->addWidget(rbMeuPedido);
    filtro->addStretch();
    for (QRadioButton* b : {rbTodos, rbMeuPedido})
        ui::connectGuarded(b, &QRadioButton::toggled, this, [this](bool ligado) {
            // A change of filter emits toggled twice, off for one button and on for the other.
            // Going from rbTodos to rbMeuPedido, only the signal of rbMeuPedido passes, so the
            // lists are reloaded once.
            if (ligado) rdgTipoFiltroClick();
        });
    corpo->addWidget(rdgTipoFiltro);

    pgcCortes = new ui::TabPages(this);
    pgcCortes->setObjectName("pgcCortes");
    tabPendentes = new QWidget(pgcCortes);
    tabPendentes->setObjectName("tabPendentes");
    auto* pendentes = new QVBoxLayout(tabPendentes);
    auto* botoes = new QHBoxLayout;
    // Makes a marking button on the pending tab; its caption comes in retranslateUi.
    const auto botao = [this](const char* nome) {
        auto* b = new QPushButton(tabPendentes);
        b->setObjectName(nome);
        return b;
    };
    btnSelecionarTodos = botao("btnSelecionarTodos");
    btnDesmarcarTodos = botao("btnDesmarcarTodos");
    btnInverterSelecao = botao("btnInverterSelecao");
    for (QPushButton* b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao}) botoes->addWidget(b);
    botoes->addStretch();
    ui::connectGuarded(btnSelecionarTodos, &QPushButton::clicked, this, [this](bool) { btnSelecionarTodosClick(); });
    ui::connectGuarded(btnDesmarcarTodos, &QPushButton::clicked, this, [this](bool) { btnDesmarcarTodosClick(); });
    ui::connectGuarded(btnInverterSelecao, &QPushButton::clicked, this, [this](bool) { btnInverterSelecaoClick(); });
    pendentes->addLayout(botoes);
    grdPendentes = new ui::DataGrid(tabPendentes);
    grdPendentes->setObjectName("grdPendentes");
    pendentes->addWidget(grdPendentes, 1);
    // retranslateUi names the tabs by position, 0 for pending and 1 for discarded, so the order of
    // the two addTab calls has to stay.
    pgcCortes->addTab(tabPendentes, QString());

    tabDescartados = new QWidget(pgcCortes);
    tabDescartados->setObjectName("tabDescartados");
    auto* descartados = new QVBoxLayout(tabDescartados);
    grdDescartados = new ui::DataGrid(tabDescartados);
    grdDescartados->setObjectName("grdDescartados");
    descartados->addWidget(grdDescartados, 1);
    pgcCortes->addTab(tabDescartados, QString());
    corpo->addWidget(pgcCortes, 1);
    bodyLayout()->addLayout(corpo, 1);

    // Needs both grids, so it runs after the tabs are built.
    montaGrades();
    resize(1100, 520);
}

void TF_DigitacaoPedidoListaCortesProdutos::montaGrades() {
    // Pending: the selection, the band "Corte", the band of the stock, then when and why.
    const int corte = grdPendentes->addBand(QString());
    // The bands are captioned by number in retranslateUi, 0 for the cut and 1 for the stock, so
    // this one must be added second.
    const int estoque = grdPendentes->addBand(QString());
    for (const ColunaCorte& c : kColunasPendentes) {
        ui::GridColumn& g = grdPendentes->addColumn(c.campo);
        // As a QString the name is compared by its text; two const char pointers would be compared
        // by address.
        const QString campo = c.campo;
        if (campo == "FLAG") {
            g.checkBox = true;
            g.width = 30;
        } else if (campo == "DISPONIVEL_CAIXA" || campo == "DISPONIVEL_PESO") {
            g.band = estoque;
        } else if (campo == "SEQUENCIAL_ITEM_PEDIDO") {
            // The item key stays out of sight; discard and rescue read it from the dataset, not
            // from the grid.
            g.visible = false;
        } else if (campo != "DATA_CORTE" && campo != "USUARIO_CORTE" && campo != "JUSTIFICATIVA_CORTE") {
            // Whatever is not named in these branches falls into the cut's band, so a new entry in
            // the table lands there unless it is excluded. The three columns excluded here belong
            // to no band.
            g.band = corte;
        }
        // The tick is the one thing the user may change in the list.
        if (campo != "FLAG") g.readOnly = true;
        if (campo == "DESCRICAO_PRODUTO") g.width = 200;
        if (campo == "JUSTIFICATIVA_CORTE") g.width = 260;
        if (campo == "DATA_CORTE") g.width = 140;
    }
    grdPendentes->setDataSource(&DS_Pendentes);

    const int corteDescartado = grdDescartados->addBand(QString());
    for (const ColunaCorte& c : kColunasDescartados) {
        ui::GridColumn& g = grdDescartados->addColumn(c.campo);
        const QString campo = c.campo;
        // Date and user of the discard stay outside the band, which is about the cut itself.
        if (campo != "DATA_DESCARTE" && campo != "USUARIO_DESCARTE") g.band = corteDescartado;
        if (campo == "DESCRICAO_PRODUTO") g.width = 200;
        if (campo == "DATA_DESCARTE") g.width = 140;
    }
    // The whole grid is locked at once, as it has no column to tick.
    grdDescartados->setReadOnly(true);
    grdDescartados->setDataSource(&DS_Descartados);
}

// Writes texts only, so it can run again at any time after the controls exist. A new button or tab
// needs its text here.
void TF_DigitacaoPedidoListaCortesProdutos::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Lista de Cortes de Produtos"));
    framework::setButtonTexts(btnDescartar, tr("&Descartar"), tr("Descartar Produto"));
    framework::setButtonTexts(btnRecuperar, tr("&Recuperar"), tr("Recuperar Produto"));
    Descartar1->setText(tr("Descartar"));
    Recuperar1->setText(tr("Recuperar "));
    rbTodos->setText(tr("Todos"));
    rbMeuPedido->setText(tr("Meu Pedido"));
    pgcCortes->setTabText(0, tr("Pendentes"));
    pgcCortes->setTabText(1, tr("Descartados"));
    btnSelecionarTodos->setText(tr("Selecionar Todos"));
    btnDesmarcarTodos->setText(tr("Desmarcar Todos"));
    btnInverterSelecao->setText(tr("Inverter Seleção"));
    // The length is passed along because the table arrives as a plain pointer. A field without a
    // grid column is skipped, and so is an empty title, as for SEQUENCIAL_ITEM_PEDIDO.
    const auto titulos = [this](ui::DataGrid* grade, const ColunaCorte* colunas, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (ui::GridColumn* g = grade->columnByField(colunas[i].campo); g && *colunas[i].titulo)
                g->caption = tr(colunas[i].titulo);
        // Called once per grid, after all its captions are set.
        grade->applyColumns();
    };
    // The numbers follow the order of the addBand calls in montaGrades; the discarded grid has a
    // single band, 0.
    grdPendentes->setBandCaption(0, tr("Corte"));
    grdPendentes->setBandCaption(1, tr("Estoque Diponível"));
    grdDescartados->setBandCaption(0, tr("Corte"));
    titulos(grdPendentes, kColunasPendentes, std::size(kColunasPendentes));
    titulos(grdDescartados, kColunasDescartados, std::size(kColunasDescartados));
}

}  // namespace ordax::orders
