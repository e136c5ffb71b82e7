// The order's card payment link: the link made at the acquirer when an order of an integrated card
// species is closed, the link's deletion, and the order's card transaction history. The acquirer's
// client (integrations::TCieloCheckout) writes the order's link columns and history on a session
// of its own and commits at once, so the header is saved before it is called and the header's row
// is read again afterwards.
#include <QPushButton>
#include <memory>
#include <string>

#include "framework/base_dados.h"
#include "framework/errors.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "integrations/checkout/cielo_checkout.h"
#include "orders/core/cartao_pedido.h"
#include "orders/core/cartao_pedido_sql.h"
#include "orders/dialogs/tf_historico_transacao_pagamento.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"

namespace ordax::orders {

namespace {

using framework::texto;

// One acquirer operation on a client of its own, freed after it; anything but "OK", and any
// failure of the call, becomes the acquirer's error.
template <class Operacao>
void chamaCielo(const db::Value& pedido, Operacao operacao) {
    std::string resultado;
    try {
        auto cielo = std::make_unique<integrations::TCieloCheckout>();
        std::string retorno;
        resultado = operacao(*cielo, std::to_string(pedido.asInt()), retorno);
    } catch (const std::exception& e) {
        throw framework::AppError(erroComunicacaoCielo(QString::fromUtf8(e.what())).toStdString());
    }
    if (resultado != "OK") throw framework::AppError(erroComunicacaoCielo(QString::fromStdString(resultado)).toStdString());
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::abreEspecieCobranca() {
    Q_EspecieCobranca.close();
    Q_EspecieCobranca.paramByName("ID_ESPECIE_COBRANCA").setValue(campo("ID_ESPECIE_COBRANCA").value());
    Q_EspecieCobranca.open();
}

bool TF_DigitacaoPedidoDetalhe::especieEhLinkCartao() {
    abreEspecieCobranca();
    return !Q_EspecieCobranca.isEmpty() &&
           especieLinkCartao(texto(Q_EspecieCobranca.fieldByName("TIPO").value()),
                             Q_EspecieCobranca.fieldByName("TIPO_INTEGRACAO_API").value());
}

bool TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao() {
    const bool editando = MainTable->editing();
    if (editando) {
        Grava();
        MainTable->edit();
    }
    if (!especieEhLinkCartao()) return false;
    // The link's writes changed the row (its link columns and card situation) on another session:
    // the header takes them as stored, and is edited again as it was, so its next save is not
    // refused as another user's change. This holds when the acquirer failed too.
    try {
        chamaCielo(campo("SEQUENCIAL_PEDIDO").value(),
                   [](integrations::TCieloCheckout& c, const std::string& id, std::string& retorno) {
                       return c.CriarLinkPagamento(id, retorno);
                   });
    } catch (...) {
        try {
            releCabecalho();
        } catch (...) {
        }
        throw;
    }
    releCabecalho();
    return false;
}

bool TF_DigitacaoPedidoDetalhe::ExcluiSuperLinkCartao() {
    abreEspecieCobranca();
    if (Q_EspecieCobranca.isEmpty() || texto(Q_EspecieCobranca.fieldByName("TIPO").value()) != QStringLiteral("CT"))
        return false;
    const db::Value pedido = campo("SEQUENCIAL_PEDIDO").value();
    if (!texto(framework::BuscaValor("ORDAX_VEN.PEDIDO", "ORDER_NUMBER_LINK", "SEQUENCIAL_PEDIDO", "", pedido))
             .isEmpty())
        throw framework::AppError(kCartaoJaEnviado);
    if (!especieLinkCartao(QStringLiteral("CT"), Q_EspecieCobranca.fieldByName("TIPO_INTEGRACAO_API").value()))
        return false;
    chamaCielo(pedido, [](integrations::TCieloCheckout& c, const std::string& id, std::string& retorno) {
        return c.ExcluirLinkPagamento(id, retorno);
    });
    return false;
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick() {
    auto historico = std::make_unique<TF_HistoricoTransacaoPagamento>(this);
    historico->SetSequencialPedido(framework::numero(campo("SEQUENCIAL_PEDIDO").value()));
    historico->showModal();
}

}  // namespace ordax::orders
