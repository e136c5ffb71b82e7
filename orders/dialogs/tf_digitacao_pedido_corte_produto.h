#pragma once
// Cuts a quantity off the order editor's current line, with a justification. The dialog shows the
// line through the editor's line data source and writes the cut at once, in a transaction of its
// own; it closes after a cut and stays open, with what was typed, after a refusal. Its controls
// are built in tf_digitacao_pedido_corte_produto_tela.cpp.
#include "framework/tf_single_form5.h"

class QAction;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace ordax::db {
class DataSource;
class Query;
}  // namespace ordax::db

namespace ordax::ui {
class DBText;
class TNumEdit;
}  // namespace ordax::ui

namespace ordax::orders {

class TF_DigitacaoPedidoCorteProduto : public framework::TF_Single_Form5 {
    Q_OBJECT
  public:
    // Works on the current line of `itens`, shown through `linha` (the editor's line data source);
    // both must outlive the dialog.
    TF_DigitacaoPedidoCorteProduto(db::Query& itens, db::DataSource& linha, QWidget* owner);
    ~TF_DigitacaoPedidoCorteProduto() override;

    QToolButton* btnCortarProduto;
    QAction* CortarProduto1;
    QLabel* lblProduto;
    ui::DBText* txtCodigoProduto;
    ui::DBText* txtNomeProduto;
    QLabel* lblQuantidade;
    ui::DBText* txtQuantidade;
    ui::DBText* txtUnidade;
    QLabel* lblValorUnitario;
    ui::DBText* txtValorUnitario;
    QLabel* lblQuantidadeOriginal;
    ui::DBText* txtQuantidadeOriginal;
    QLabel* lblQuantidadeCortada;
    ui::DBText* txtQuantidadeCortada;
    QLabel* lblQuantidadeCortar;
    ui::TNumEdit* edtQuantidadeCortar;
    QLabel* lblJustificativa;
    QPlainTextEdit* memJustificativa;

    void FormShow();
    void btnCortarProdutoClick();
    // Enter or Tab released with a quantity above zero and a justification cuts.
    void FormKeyUp(int key);

  protected:
    void formShow() override;
    void retranslateUi() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void montaTela(db::DataSource& linha);

    db::Query& itens_;
};

}  // namespace ordax::orders
