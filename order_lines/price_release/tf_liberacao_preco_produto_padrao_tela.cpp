// The default products' construction: the read-only grid of code and description with the add and
// remove buttons beside it, and their captions in each language.
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "order_lines/price_release/tf_liberacao_preco_produto_padrao.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"

namespace ordax::order_lines {

void TF_LiberacaoPrecoProdutoPadrao::montaTela() {
    resize(520, 420);
    auto* meio = new QHBoxLayout;
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->addColumn("CODIGO_PRODUTO", QString(), 80).readOnly = true;
    DBGrid1->addColumn("DESCRICAO", QString(), 320).readOnly = true;
    // The list is only read here: adding and removing go through their own statements.
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_ProdutosPadrao);
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    meio->addWidget(DBGrid1, 1);
    auto* botoes = new QVBoxLayout;
    B_Adiciona = new QPushButton(this);
    B_Adiciona->setObjectName("B_Adiciona");
    B_Adiciona->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    B_Exclui = new QPushButton(this);
    B_Exclui->setObjectName("B_Exclui");
    B_Exclui->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    botoes->addWidget(B_Adiciona);
    botoes->addWidget(B_Exclui);
    botoes->addStretch();
    meio->addLayout(botoes);
    bodyLayout()->addLayout(meio, 1);
    ui::connectGuarded(B_Adiciona, &QPushButton::clicked, this, [this](bool) { B_AdicionaClick(); });
    ui::connectGuarded(B_Exclui, &QPushButton::clicked, this, [this](bool) { B_ExcluiClick(); });
}

void TF_LiberacaoPrecoProdutoPadrao::retranslateUi() {
    framework::TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Produtos Padrão"));
    B_Adiciona->setToolTip(tr("Incluir"));
    B_Exclui->setToolTip(tr("Excluir"));
    DBGrid1->columns()[0].caption = tr("Produto");
    DBGrid1->columns()[1].caption = tr("Descrição");
    DBGrid1->applyColumns();
}

}  // namespace ordax::order_lines
