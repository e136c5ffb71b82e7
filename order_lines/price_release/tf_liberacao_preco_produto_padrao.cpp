/*
 * Keeps the list of default products in step with the database. The query is prepared once in the
 * constructor, then closed and reopened when the form is shown and after an add or a remove, so
 * the grid and the remove button reflect the stored rows. Changes run as separate statements on
 * the shared connection, which is why the reopening is needed to see them.
 */
#include "order_lines/price_release/tf_liberacao_preco_produto_padrao.h"

#include <QPushButton>

#include "framework/base_dados.h"
#include "framework/tf_pesquisa_global5.h"
#include "order_lines/core/liberacao_preco_produto_sql.h"
#include "order_lines/core/regras_liberacao_preco_produto.h"
#include "orders/traducoes.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/interaction.h"

namespace ordax::order_lines {

TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao(QWidget* parent)
    : framework::TF_Single_Form5(orders::ComTraducoes(parent)), DS_ProdutosPadrao(&Q_ProdutosPadrao) {
    setObjectName("F_LiberacaoPrecoProdutoPadrao");
    preparaProdutosPadrao(Q_ProdutosPadrao);
    // The controls must exist before retranslateUi writes captions into them.
    montaTela();
    retranslateUi();
}

TF_LiberacaoPrecoProdutoPadrao::~TF_LiberacaoPrecoProdutoPadrao() {
    Q_ProdutosPadrao.close();
}

void TF_LiberacaoPrecoProdutoPadrao::formShow() {
    framework::TF_Single_Form5::formShow();
    FormShow();
}

void TF_LiberacaoPrecoProdutoPadrao::FormShow() {
    reabre();
}

void TF_LiberacaoPrecoProdutoPadrao::reabre() {
    Q_ProdutosPadrao.close();
    Q_ProdutosPadrao.open();
    B_Exclui->setEnabled(!Q_ProdutosPadrao.isEmpty());
}

void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick() {
    const db::Value v = framework::TF_PesquisaGlobal5(this).Open(kPlanilhaPesquisaProduto.text(), 1, 2, 1,
                                                                 framework::pgWordSearch, "");
    // A null result adds nothing and leaves the grid as it was.
    if (v.isNull()) return;
    adicionaProdutoPadrao(framework::base(), v);
    reabre();
}

void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick() {
    // The id to delete comes from the current row, so a closed or empty query leaves before the
    // question is asked.
    if (!Q_ProdutosPadrao.active() || Q_ProdutosPadrao.isEmpty()) return;
    if (ui::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::DlgType::Confirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    excluiProdutoPadrao(framework::base(),
                        Q_ProdutosPadrao.fieldByName("ID_LIBERACAO_PRECO_PRODUTO").value());
    reabre();
}

}  // namespace ordax::order_lines
