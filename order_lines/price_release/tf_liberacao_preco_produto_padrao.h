#pragma once
// "Produtos Padrão": the release sheet's default products, which the sheet always offers at their
// minimum price; a product is added through the product lookup and removed after a question.
// Controls are built in tf_liberacao_preco_produto_padrao_tela.cpp.
#include "framework/tf_single_form5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

class QPushButton;

namespace ordax::ui {
class DataGrid;
}

namespace ordax::order_lines {

class TF_LiberacaoPrecoProdutoPadrao : public framework::TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_LiberacaoPrecoProdutoPadrao(QWidget* parent = nullptr);
    ~TF_LiberacaoPrecoProdutoPadrao() override;

    db::Query Q_ProdutosPadrao;
    db::DataSource DS_ProdutosPadrao;
    ui::DataGrid* DBGrid1;
    QPushButton* B_Adiciona;
    QPushButton* B_Exclui;

    void FormShow();
    void B_AdicionaClick();
    void B_ExcluiClick();

  protected:
    void formShow() override;
    void retranslateUi() override;

  private:
    void montaTela();
    void reabre();
};

}  // namespace ordax::order_lines
