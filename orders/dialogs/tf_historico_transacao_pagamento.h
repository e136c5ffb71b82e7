#pragma once
// An order's card transaction history, read-only: each operation with the acquirer (when, the
// event's time, until when the authorisation holds, the value, the payment's status and the
// meaning of the acquirer's answer code). The order is given before the dialog is shown.
#include "framework/tf_single_form5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"

namespace ordax::ui {
class DataGrid;
}

namespace ordax::orders {

class TF_HistoricoTransacaoPagamento : public framework::TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_HistoricoTransacaoPagamento(QWidget* owner = nullptr);
    ~TF_HistoricoTransacaoPagamento() override;

    // The order whose history the next showing reads.
    double VSequencialPedido = 0;
    void SetSequencialPedido(double ASequencialPedido);

    db::Query Q_HistoricoTransacaoPagamento;
    db::DataSource DS_HistoricoTransacaoPagamento{&Q_HistoricoTransacaoPagamento};
    ui::DataGrid* cxGridTransacao;

    void FormShow();
    void Q_HistoricoTransacaoPagamentoAfterOpen();

  protected:
    void formShow() override;
    void retranslateUi() override;
};

}  // namespace ordax::orders
