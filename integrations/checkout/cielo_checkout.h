#pragma once
// The card acquirer's payment-link checkout for one sales order: create, update, read and delete
// the order's link, read the payments made through it, capture and void the card transaction.
// Each operation is one exchange on a transport of its own (TKandimorCheckoutConn) followed by a
// reader that writes the outcome onto the order and its card transaction history.
//
// Every operation takes the order id as text, gives back the acquirer's answer in AJsonRetorno and
// returns "OK" or the failure's text; none throws for an ordinary failure.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/db/value.h"
#include "platform/net/http_client.h"

namespace ordax::db {
class Connection;
}

namespace ordax::integrations {

class TKandimorCheckoutConn;

// The order as the operations read it, amounts as digit strings (cents, weight in grams).
struct DadosPedido {
    std::string NUMERO_PEDIDO;
    int64_t SEQUENCIAL_PEDIDO = 0;
    std::string ID_LINK, ORDER_NUMBER_LINK, SITUACAO, CARTAO_SITUACAO;
    db::Value TIPO_INTEGRACAO_API, ID_INTEGRACAO_API, PREC_ACRESC_PRE_AUTORIZADO, ID_AUTO_TEXTO_INTEGRACAO;
    std::string VALOR_TOTAL, VALOR_ENVIADO, VALOR_TOTAL_NOTA, PESO, DESCRICAO_PRODUTOS;
    int64_t valorEnviadoCentavos = 0, valorTotalNotaCentavos = 0;
    db::Value PARCELAS;
};

class TCieloCheckout {
  public:
    std::string CriarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string AtualizarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ExcluirLinkPagamento(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarPagamentoIDLink(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido,
                                                      std::string& AJsonRetorno);
    std::string CapturarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);
    std::string CancelarTransacao(const std::string& AIdPedido, std::string& AJsonRetorno);

    // Refreshes the API's bearer token unless it is still valid; throws "Falha ao gerar novo
    // token." when that fails.
    void ValidaToken(TKandimorCheckoutConn& conn, const std::string& AIdPedido, int64_t AIdAPI);
    // Obtains a new token with the API's Basic credentials and stores it with its expiry.
    void GeraToken(TKandimorCheckoutConn& conn, const std::string& AIdPedido, int64_t AIdAPI);
    // Whether the order's card pre-authorisation (or, without one, its delivery date) has not
    // passed yet.
    static bool AutorizacaoVigente(db::Connection& c, int64_t sequencialPedido);

    // Readers of the acquirer's answers; each writes its block in one transaction or nothing.
    static void GravaRetornoLink(db::Connection& c, const DadosPedido& pedido, const std::string& AJson,
                                 char letra);
    static void GravaRetornoPagamentoLink(db::Connection& c, const DadosPedido& pedido,
                                          const std::string& AJson);
    static void GravaRetornoPagamentoOrderNumber(db::Connection& c, const DadosPedido& pedido,
                                                 const std::string& AJson);
    static void GravaRetornoTransacao(db::Connection& c, const DadosPedido& pedido, const std::string& AJson,
                                      bool captura);

    // 1 pending, 2 paid, 3 denied, 4 expired, 5 cancelled, 6 not finished, 7 authorised,
    // 8 chargeback, 0 anything else; the text compared without regard to case.
    static int RetornaStatusPagamento(const std::string& status);
    // The text value of the first member of that name (case and blanks around it ignored), found
    // depth first, into nested objects and the first element of arrays; empty when not found or
    // when the text is not a JSON object. Characters outside ASCII come back as '?'.
    static std::string getCamposJsonString(const std::string& json, const std::string& value);

    // The order's data on the given session (nullopt when there is no such order).
    static std::optional<DadosPedido> LePedido(db::Connection& c, int64_t sequencialPedido);

    // The HTTP client's options for every exchange (tests add the fake server's CA).
    net::HttpOptions httpOptions;

  private:
    struct Operacao;
    std::string executa(const Operacao& op, const std::string& AIdPedido, std::string& AJsonRetorno);
};

}  // namespace ordax::integrations
