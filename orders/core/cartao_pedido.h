#pragma once
// What the order's card payment link shows and says: the labels of the card transaction history
// and the messages of the link actions. Widget-free.
#include <QString>

#include "platform/db/value.h"

namespace ordax::orders {

// The history's operation: pre-authorisation, cancellation, pre-authorisation and billing queries,
// capture; blank for any other code.
QString rotuloOperacaoCartao(const db::Value& operacao);
// The history's payment status 1 to 7; any other, an empty one too, is a chargeback.
QString rotuloStatusCartao(const db::Value& status);

// A species is paid by the acquirer's payment link when it is a card species of integration 1.
bool especieLinkCartao(const QString& tipo, const db::Value& tipoIntegracao);

// The acquirer's failure as the link actions raise it.
QString erroComunicacaoCielo(const QString& motivo);

inline constexpr const char* kCartaoJaEnviado =
    "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
    "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!";

}  // namespace ordax::orders
