#pragma once
// The colour legend of the load-assembly dialogs with its holiday button. The button shows the
// city holidays in the delivery window of the orders of two lists: the candidates the dialog shows
// and its load.
#include <QGroupBox>
#include <functional>
#include <memory>
#include <string>

#include "platform/db/query.h"

class QLabel;
class QToolButton;

namespace ordax::manifests {

class TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado;

class LegendaMontagem : public QGroupBox {
  public:
    // Opens a statement with every parameter of the dialog's lists.
    using Abre = std::function<void(db::Query&, const std::string&)>;
    LegendaMontagem(QWidget* pai, Abre abre);
    ~LegendaMontagem() override;

    QToolButton* B_Feriados;
    db::Query Q_Feriado_Pedidos, Q_Feriado_Carga;

    // Reads the holidays of the two lists' statements (their own sorting is dropped) and shows
    // them; an empty size leaves the holiday dialog at its own.
    void MostraFeriados(const std::string& pedidos, const std::string& carga, QSize tamanho = {});
    void retranslate();

  private:
    Abre abre_;
    QLabel* legendas_[3] = {};
    std::unique_ptr<TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado> feriados_;
};

}  // namespace ordax::manifests
