// The release list's construction: the company on top, the read-only grid of the releases, the
// sheet button below, and their captions in each language.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "order_lines/price_release/tf_liberacao_preco.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"

namespace ordax::order_lines {

void TF_LiberacaoPreco::montaTela() {
    resize(900, 520);
    // The filter is hidden in both places, the toolbar button and its action, so neither offers it
    // on this list.
    Panel_ToolBar->setButtonVisible(B_Filtro, false);
    Filtro1->setVisible(false);

    auto* topo = new QHBoxLayout;
    lblEmpresa = new QLabel(this);
    topo->addWidget(lblEmpresa);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setMinimumWidth(320);
    lblEmpresa->setBuddy(DBLookupComboBox1);
    topo->addWidget(DBLookupComboBox1);
    topo->addStretch();
    bodyLayout()->addLayout(topo);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    struct Coluna {
        const char* campo;
        int largura;
    };
    // The order is tied to retranslateUi, which assigns titles by position: moving or inserting a
    // column here needs the same change there. The widths total 840 within a form width of 900.
    const Coluna colunas[] = {{"DATA_VENCIMENTO", 80}, {"CLIENTE", 200},       {"PRODUTO", 200},
                              {"PRECO_ANTERIOR", 90},  {"PRECO_LIBERADO", 90}, {"REPRESENTANTE", 180}};
    for (const Coluna& c : colunas) DBGrid1->addColumn(c.campo, QString(), c.largura).readOnly = true;
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->onTitleClick = [this](ui::GridColumn& c) { CliqueTitulo(*DBGrid1, c); };
    bodyLayout()->addWidget(DBGrid1, 1);
    // A second pointer to the same widget, not another grid; code working through Grid acts on
    // this one.
    Grid = DBGrid1;

    auto* rodape = new QHBoxLayout;
    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    rodape->addWidget(SpeedButton1);
    rodape->addStretch();
    bodyLayout()->addLayout(rodape);

    // activated reports a user's choice, so selecting a company from code does not run the
    // handler.
    ui::connectGuarded(DBLookupComboBox1, QOverload<int>::of(&QComboBox::activated), this,
                       [this](int) { DBLookupComboBox1CloseUp(); });
    ui::connectGuarded(SpeedButton1, &QPushButton::clicked, this, [this](bool) { SpeedButton1Click(); });
    ui::connectGuarded(DBGrid1->view(), &QTableView::doubleClicked, this,
                       [this](const QModelIndex&) { B_NovoClick(static_cast<QObject*>(DBGrid1)); });
}

void TF_LiberacaoPreco::retranslateUi() {
    framework::TF_EntryGrid5::retranslateUi();
    setWindowTitle(tr("Liberação de Preço"));
    lblEmpresa->setText(tr("Empresa"));
    SpeedButton1->setText(tr("Planilha de Liberação"));
    const QString titulos[] = {tr("Data"),     tr("Cliente"),  tr("Produto"),
                               tr("Anterior"), tr("Liberado"), tr("Representante")};
    auto& colunas = DBGrid1->columns();
    // Titles pair with columns by index: 0 puts "Data" on DATA_VENCIMENTO, 3 puts "Anterior" on
    // PRECO_ANTERIOR. The loop stops at the shorter of the two, so an extra column keeps its old
    // caption and nothing is read past the end.
    for (size_t i = 0; i < colunas.size() && i < std::size(titulos); ++i) colunas[i].caption = titulos[i];
    DBGrid1->applyColumns();
}

}  // namespace ordax::order_lines
