#pragma once
// "Detalhes Critério Expedição": one shipping rule of the line editor's current line, on the line
// editor's criteria dataset: the date range of a FIFO/FEFO rule or the lot of a lot rule, and the
// quantity. The line editor's radios say which kind the rule is.
#include "framework/tf_detail_grid5.h"

class QLabel;
class QWidget;

namespace ordax::ui {
class DBDateEdit;
class DBEdit;
}  // namespace ordax::ui

namespace ordax::order_lines {

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public framework::TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(TF_DigitacaoPedidoDetalheProduto& editor);

    QWidget* pnlData;
    ui::DBDateEdit* edtDataInicial;
    ui::DBDateEdit* edtDataFinal;
    QWidget* pnlNumeroLote;
    ui::DBEdit* edtNumeroLote;
    ui::DBEdit* edtQuantidade;

    void FormShow() override;
    void B_GravaClick() override;

  protected:
    void retranslateUi() override;

  private:
    TF_DigitacaoPedidoDetalheProduto& editor_;
    QLabel* rotulos_[4] = {};
};

}  // namespace ordax::order_lines
