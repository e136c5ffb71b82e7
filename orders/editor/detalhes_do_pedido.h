#pragma once
// The manifest editor's road into the order editor: "Detalhes do Pedido" shows the current order of
// the manifest's order grid in the order editor, over a hidden order list of that one order.
namespace ordax::manifests {
class TF_Romaneio_Detalhe;
struct PedidoDoRomaneio;
}  // namespace ordax::manifests

namespace ordax::orders {

// Creates the hidden order list for the manifest list's company, narrows it to the order, and
// shows the order editor on the list's header modally; frees both on every path. An order the
// user may not see opens nothing.
void abreDetalhesDoPedido(manifests::TF_Romaneio_Detalhe& editor, const manifests::PedidoDoRomaneio& pedido);

// Makes "Detalhes do Pedido" of every manifest editor open orders this way.
void instalaDetalhesDoPedido();

}  // namespace ordax::orders
