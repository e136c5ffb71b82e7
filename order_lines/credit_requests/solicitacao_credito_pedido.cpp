#include "order_lines/credit_requests/solicitacao_credito_pedido.h"

#include <memory>

#include "order_lines/core/regras_limite_solicitacao.h"
#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito.h"
#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito_detalhe.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"

namespace ordax::order_lines {

void instalaSolicitacaoCredito() {
    orders::TF_DigitacaoPedidoDetalhe::formulariosItens.solicitacaoCredito = [](orders::TF_DigitacaoPedidoDetalhe& e) {
        // The list goes on every way out, its editor with it.
        auto lista = std::make_unique<TF_Solicita_Alteracao_Limite_Credito>();
        // The request right is the order's company's, as the button showed it.
        lista->empresaSolicitacao = e.campo("CODIGO_EMPRESA").value();
        lista->detalhe().DadosCliente(e.campo("CODIGO_CLIENTE").asDouble(), QString::fromLatin1(kOrigemPedido));
    };
}

}  // namespace ordax::order_lines
