#pragma once
// "Detalhe - Seleção de Caixas": the boxes of the line's product that may be reserved, oldest first;
// "&Reservar" reserves every selected one.
#include "order_lines/line_editor/selecao_reserva.h"

namespace ordax::order_lines {

class TF_DigitacaoPedidoDetalheReservaCaixa : public SelecaoReserva {
    Q_OBJECT
  public:
    explicit TF_DigitacaoPedidoDetalheReservaCaixa(TF_DigitacaoPedidoDetalheProduto& editor);
    void B_GravaClick() override;

  protected:
    QString tituloPesquisa() const override { return tr("&Pesquisar Caixa"); }
    void titulosColunas() override;
};

}  // namespace ordax::order_lines
