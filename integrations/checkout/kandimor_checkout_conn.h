#pragma once
// Transport of the card payment link: one REST/JSON exchange with an outside API per call, with the
// API's settings and resources read from the database and every exchange written to the
// integration log. An instance lives for one operation on a database session of its own.
//
// Nothing secret leaves through it: the Basic password, the bearer token and the Basic value never
// reach a log row or a result text, and token members of an answer are masked before it is logged.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/net/http_client.h"

namespace ordax::db {
class Connection;
}

namespace ordax::integrations {

enum class TAutenticacao { BASIC, OAUTH2 };

class TKandimorCheckoutConn {
  public:
    TKandimorCheckoutConn();
    ~TKandimorCheckoutConn();
    TKandimorCheckoutConn(const TKandimorCheckoutConn&) = delete;
    TKandimorCheckoutConn& operator=(const TKandimorCheckoutConn&) = delete;

    // The instance's own session, opened on first use (throws "Não foi possível conectar ao banco
    // de dados." when it cannot be opened).
    db::Connection& FDConnection();

    // One exchange. Returns "OK" or the text of an error object; never throws for an ordinary
    // failure. AParametro is appended to the resource path after a "/"; a "?" in it starts the
    // query, whose values the caller has already made safe. AStatusCode is in/out: a transport
    // failure other than a refused connection keeps the caller's value.
    std::string RequestJson(int64_t AIdAPI, const std::string& AOperacao, const std::string& AServico,
                            const std::string& ARecurso, const std::string& Aid_integracao,
                            const nlohmann::ordered_json& AJson, const std::string& AParametro,
                            int& AStatusCode, std::string& AJsonRetorno, const std::string& AMetodoLog,
                            TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente);

    // The resource exists for the API and the API has an address.
    bool RecursoHabilitado(int64_t AIdAPI, const std::string& ANomeRecurso);
    // The resource's path, or the name itself when the API has no such resource.
    std::string RetornaNomeServico(int64_t AIdAPI, const std::string& ANomeRecurso);
    // "delete", "insert" or "update" by the operation's first letter.
    static std::string RetornaOperacao(const std::string& AOperacao);
    static nlohmann::ordered_json RetornaHeadJson(const std::string& ADocumento, const std::string& AOperacao,
                                                  int64_t Aid_integracao);

    static net::Method TipoOperacao(const std::string& AOperacao);
    static nlohmann::ordered_json RetornaJsonErro(const std::string& AMensagem);
    static nlohmann::ordered_json RetornaJsonExpirado();
    // Writes the exchange to the log and the resource's last-exchange columns; a failure is
    // swallowed so that the exchange's result stands.
    void GravaLogIntegracao(int64_t AIdAPI, const std::string& ARecurso, const std::string& ARetorno,
                            const std::string& AEnvio, const std::string& AChave, int AStatusCode,
                            const std::string& AMetodoLog) noexcept;

    // The HTTP client's options (tests add the fake server's CA).
    net::HttpOptions& httpOptions() { return httpOptions_; }

  private:
    std::unique_ptr<db::Connection> conexao_;
    net::HttpOptions httpOptions_;
};

// An answer of the acquirer parsed, or a discarded value when it is not JSON or is nested deeper
// than kProfundidadeJson: the parse stops at that depth, before anything walks the tree (writing
// or searching a tree recurses once per level).
inline constexpr int kProfundidadeJson = 64;
nlohmann::ordered_json leJsonLimitado(const std::string& texto, bool* fundoDemais = nullptr);
// What stands for an answer nested deeper than that in a log or an error text: its members cannot
// be told apart, so none of it is copied.
inline constexpr const char* kJsonFundoDemais = "(retorno recusado: JSON com mais de 64 níveis)";

// The largest answer an exchange takes (a larger one is a failed exchange), and the most of an
// error answer quoted in the failure's text.
inline constexpr std::size_t kMaximoRetorno = 1024 * 1024;
inline constexpr std::size_t kMaximoCitado = 16 * 1024;

// The text, made valid UTF-8, with each non-empty secret (as it is or JSON-escaped, also inside a
// JSON text however its sender escaped it) masked by the rule of net::maskSecrets, and the value of
// every JSON member whose name holds "token" replaced by "***"; a JSON text nested deeper than
// kProfundidadeJson becomes kJsonFundoDemais.
std::string mascaraSegredos(const std::string& texto, const std::vector<std::string>& segredos);

// One path segment: percent-encoded, and "." and ".." written encoded so that no client or server
// takes them for a step up the path.
std::string segmentoUrl(const std::string& valor);

}  // namespace ordax::integrations
