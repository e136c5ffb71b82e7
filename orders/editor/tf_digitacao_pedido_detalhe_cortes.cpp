// The order editor's product cuts: the two line buttons (and their pop-up items) open the cut
// dialog over the current line and the client's cut list; the lines, the weight and the credit are
// read again after either, whatever became of it.
#include <QPushButton>

#include "orders/core/regras_pedido_detalhe.h"
#include "orders/dialogs/tf_digitacao_pedido_corte_produto.h"
#include "orders/dialogs/tf_digitacao_pedido_lista_cortes_produtos.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"

namespace ordax::orders {

void TF_DigitacaoPedidoDetalhe::btnCortarProdutoPedidoClick() {
    // An order only shown is never written, whatever the buttons say.
    if (!btnCortarProdutoPedido->isEnabled() || somenteVisualizacao(lista().origem.toStdString())) return;
    // No line, nothing to cut.
    if (!Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) return;
    if (!ItemExpedidoOuComLote(QString::fromStdString(Q_Item_Pedido.fieldByName("NOME").asString()),
                               Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").asDouble()))
        return;
    try {
        TF_DigitacaoPedidoCorteProduto corte(Q_Item_Pedido, DSQ_Item_Pedido, this);
        corte.showModal();
    } catch (...) {
        try {
            reabreItensAposCorte();
        } catch (...) {
        }
        throw;
    }
    reabreItensAposCorte();
}

void TF_DigitacaoPedidoDetalhe::btnListaCortesProdutosClick() {
    if (!btnListaCortesProdutos->isEnabled() || somenteVisualizacao(lista().origem.toStdString())) return;
    try {
        TF_DigitacaoPedidoListaCortesProdutos lista(*this, this);
        lista.showModal();
    } catch (...) {
        try {
            reabreItensAposCorte();
        } catch (...) {
        }
        throw;
    }
    reabreItensAposCorte();
}

void TF_DigitacaoPedidoDetalhe::reabreItensAposCorte() {
    Q_Item_Pedido.close();
    Q_Item_Pedido.paramByName("Sequencial_pedido").setValue(campo("SEQUENCIAL_PEDIDO").value());
    Q_Item_Pedido.open();
    mostraPesoBruto();
    AtualizaCreditoCliente();
}

}  // namespace ordax::orders
