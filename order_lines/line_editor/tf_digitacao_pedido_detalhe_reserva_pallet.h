#pragma once
// "Detalhe - Seleção de Pallet": the pallets of the line's product that may be reserved, with their
// cold store, address, oldest dates and what they hold; "&Reservar" reserves the selected ones for
// what the line still misses.
#include "order_lines/line_editor/selecao_reserva.h"

namespace ordax::order_lines {

class TF_DigitacaoPedidoDetalheReservaPallet : public SelecaoReserva {
    Q_OBJECT
  public:
    explicit TF_DigitacaoPedidoDetalheReservaPallet(TF_DigitacaoPedidoDetalheProduto& editor);
    void B_GravaClick() override;

  protected:
    QString tituloPesquisa() const override { return tr("&Pesquisar Pallet"); }
    void titulosColunas() override;
};

}  // namespace ordax::order_lines
