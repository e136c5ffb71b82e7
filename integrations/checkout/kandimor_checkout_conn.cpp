/*
 * Carries out a REST/JSON exchange with an outside API and records it in the database. RequestJson
 * is the centre: it reads the address and credential, has requisicao and TipoOperacao shape the
 * request, sends it, and returns "OK" or the text of an error object. Both outcomes end in
 * GravaLogIntegracao, and an answer goes through mascaraSegredos before it is logged or quoted.
 * The methods of an instance share one connection, opened on first use, and one set of HTTP
 * options; the free functions hold no state.
 */
#include "integrations/checkout/kandimor_checkout_conn.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <algorithm>
#include <cctype>

#include "integrations/own_connection.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/net/encoding.h"
#include "platform/net/secret_mask.h"

namespace ordax::integrations {

namespace {

// Only the credential the request sends is read: the password for Basic (:basica 1), the token
// otherwise.
const db::Statement kDadosApi{
    "integrations.checkout_dados_api",
    "SELECT api.id_integracao_api, api.nome, api.url, trim(api.usuario) AS usuario,\n"
    "       CASE WHEN CAST(:basica AS integer) = 1 THEN trim(api.senha) END AS senha,\n"
    "       CASE WHEN CAST(:basica AS integer) = 1 THEN NULL ELSE trim(api.token) END AS token,\n"
    "       api.validade_token\n"
    "  FROM ordax_mat.integracao_api api\n"
    " WHERE api.id_integracao_api = :id_integracao_api"};

// The match ignores case, so several rows may fit; the lowest id wins. kNomeServico picks by the
// same order, so path and log row belong to the same resource.
const db::Statement kRecurso{"integrations.checkout_recurso",
                             "SELECT r.id_integracao_recurso\n"
                             "  FROM ordax_mat.integracao_recurso r\n"
                             " WHERE upper(r.nome_recurso) = upper(:nome_recurso)\n"
                             "   AND r.id_integracao_api = :id_integracao_api\n"
                             " ORDER BY r.id_integracao_recurso LIMIT 1"};

const db::Statement kRecursoHabilitado{"integrations.checkout_recurso_habilitado",
                                       "SELECT 1\n"
                                       "  FROM ordax_mat.integracao_recurso ir\n"
                                       "  JOIN ordax_mat.integracao_api a ON a.id_integracao_api = "
                                       "ir.id_integracao_api\n"
                                       " WHERE upper(ir.nome_recurso) = upper(:nome_recurso)\n"
                                       "   AND ir.id_integracao_api = :id_integracao_api\n"
                                       "   AND a.url IS NOT NULL\n"
                                       " LIMIT 1"};

const db::Statement kNomeServico{
    "integrations.checkout_nome_servico",
    "SELECT ir.stored_procedure AS servico\n"
    "  FROM ordax_mat.integracao_recurso ir\n"
    "  JOIN ordax_mat.integracao_api a ON a.id_integracao_api = ir.id_integracao_api\n"
    " WHERE upper(ir.nome_recurso) = upper(:nome_recurso)\n"
    "   AND ir.id_integracao_api = :id_integracao_api\n"
    " ORDER BY ir.id_integracao_recurso LIMIT 1"};

const db::Statement kInsereLog{
    "integrations.checkout_insere_log",
    "INSERT INTO ordax_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log,\n"
    "       identificador, chave, situacao, resolve_integracao)\n"
    "VALUES (nextval('ordax_mat.sq_integracao_log'), :id_integracao_recurso, ordax.sysdate(),\n"
    "       :identificador, :chave, :situacao, :resolve_integracao)\n"
    "RETURNING id_integracao_log"};

const db::Statement kTextosLog{"integrations.checkout_textos_log",
                               "update ordax_mat.integracao_log\n"
                               "   set json_envio = :json_envio,\n"
                               "       json_retorno = :json_retorno,\n"
                               "       mensagem_retorno = :mensagem_retorno\n"
                               " where id_integracao_log = :id_integracao_log"};

const db::Statement kUltimaTroca{
    "integrations.checkout_ultima_troca",
    "UPDATE ordax_mat.integracao_recurso\n"
    "   SET ponteiro_integracao = ordax.sysdate(), ultima_mensagem = :ultima_mensagem\n"
    " WHERE id_integracao_recurso = :id_integracao_recurso"};

// The Windows socket error of a refused connection, under which the log files such exchanges.
constexpr int kConexaoRecusada = 10061;

// The switches on an operation use this letter, so "insert" and "I" both select 'I'. An empty text
// gives '\0' and lands in their default. The cast is needed because std::toupper is undefined for
// the negative values a non-ASCII char may have.
char primeiraLetra(const std::string& operacao) {
    return operacao.empty() ? '\0' : char(std::toupper(static_cast<unsigned char>(operacao[0])));
}

// A secret as it stands in text that went through JSON once or twice: as it is, as a JSON string's
// content, and that escaped again (an answer embedded in an error object).
std::vector<std::string> formasDoSegredo(const std::string& segredo) {
    // For the secret a"b the list becomes a"b, then a\"b, then a\\\"b: each round escapes the
    // latest form.
    std::vector<std::string> formas{segredo};
    for (int i = 0; i < 2; ++i) {
        const std::string d =
            nlohmann::json(formas.back()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // dump puts a quote at each end, so there are at least two characters and size() - 2
        // cannot underflow.
        const std::string conteudo = d.substr(1, d.size() - 2);
        // A secret with nothing to escape is the same after a round, and going on would just add
        // duplicates.
        if (conteudo == formas.back()) break;
        formas.push_back(conteudo);
    }
    return formas;
}

// Each secret masked in the text, in each of the forms it may stand in (the masking rule is the
// one every log and error text shares). True when the text changed.
bool substituiSegredos(std::string& texto, const std::vector<std::string>& segredos) {
    std::vector<std::string> formas;
    // An empty secret is left out, since an empty search text would match at any position.
    for (const auto& s : segredos)
        if (!s.empty())
            for (std::string& forma : formasDoSegredo(s)) formas.push_back(std::move(forma));
    std::string mascarado = net::maskSecrets(texto, std::move(formas));
    if (mascarado == texto) return false;
    texto = std::move(mascarado);
    return true;
}

// A peer's text as valid UTF-8 (what cannot be read shows as U+FFFD), so that it can be embedded
// in JSON and stored; valid text stays byte for byte.
std::string utf8Valido(const std::string& texto) {
    if (QByteArrayView(texto.data(), qsizetype(texto.size())).isValidUtf8()) return texto;
    return QString::fromUtf8(texto.data(), qsizetype(texto.size())).toStdString();
}

// Masks, at any depth, the value of every member whose name holds "token" and each secret inside
// a text value: read from the tree, a secret is found however the peer escaped it.
bool mascaraArvore(nlohmann::ordered_json& j, const std::vector<std::string>& segredos,
                   int profundidade = 0) {
    // The walk goes one call deeper per level, and this bound caps the stack it takes. A tree from
    // leJsonLimitado stays below it, as that parse gives up past 64 levels.
    if (profundidade > 256) return false;
    bool mudou = false;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string nome = it.key();
            // Names are compared in lower case, so "accessToken" and "TOKEN_TYPE" both count.
            std::transform(nome.begin(), nome.end(), nome.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            if (nome.find("token") != std::string::npos && !it.value().is_null()) {
                // The whole value goes, be it a text, a number or an object, so nothing below it
                // needs a walk. A null has nothing to hide and stays.
                it.value() = "***";
                mudou = true;
            } else {
                // The call must stand before the ||: the other way round, short-circuiting would
                // skip the remaining members once one had changed. The array branch below follows
                // the same rule.
                mudou = mascaraArvore(it.value(), segredos, profundidade + 1) || mudou;
            }
        }
    } else if (j.is_array()) {
        for (auto& e : j) mudou = mascaraArvore(e, segredos, profundidade + 1) || mudou;
    } else if (j.is_string()) {
        std::string texto = j.get<std::string>();
        if (substituiSegredos(texto, segredos)) {
            j = texto;
            mudou = true;
        }
    }
    return mudou;
}

// The request to the API's base address for the resource path and the caller's parameter: its
// part before a "?" is appended to the path, the rest is the query.
net::HttpRequest requisicao(const std::string& url, const std::string& servico,
                            const std::string& parametro) {
    net::HttpRequest req;
    // With servico "/v1/orders" and parametro "123?status=A&x", the path becomes "v1/orders/123"
    // and the query gets status=A and x with an empty value.
    std::string caminho = servico;
    std::string consulta;
    if (!parametro.empty()) {
        const size_t q = parametro.find('?');
        caminho += "/" + parametro.substr(0, q);
        if (q != std::string::npos) consulta = parametro.substr(q + 1);
    }
    while (!caminho.empty() && caminho.front() == '/') caminho.erase(0, 1);
    // Leading slashes were stripped above, so one slash separates base and path as long as url
    // does not end in one; RequestJson takes a trailing slash off before the call.
    req.url = url + "/" + caminho;
    // fim is the next "&" or the end, so p passes the size after the last item and the loop ends.
    // Empty items, as in "a=1&&b=2", add nothing.
    for (size_t p = 0; p < consulta.size();) {
        size_t fim = consulta.find('&', p);
        if (fim == std::string::npos) fim = consulta.size();
        const std::string item = consulta.substr(p, fim - p);
        // The first "=" splits the item, so "k=a=b" gives the name k and the value a=b.
        const size_t eq = item.find('=');
        if (!item.empty())
            req.query.push_back({item.substr(0, eq), eq == std::string::npos ? "" : item.substr(eq + 1)});
        p = fim + 1;
    }
    return req;
}

// At most kMaximoCitado bytes of a valid UTF-8 text, cut at a character's start, with a note of
// what was left out.
std::string citado(const std::string& texto) {
    if (texto.size() <= kMaximoCitado) return texto;
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to a first byte.
    // With a three-byte character starting at 16383, the cut goes from 16384 to 16383 and the
    // character is dropped whole.
    std::size_t corte = kMaximoCitado;
    while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80) --corte;
    return texto.substr(0, corte) + "... (" + std::to_string(texto.size()) + " bytes)";
}

}  // namespace

nlohmann::ordered_json leJsonLimitado(const std::string& texto, bool* fundoDemais) {
    using Json = nlohmann::ordered_json;
    struct FundoDemais {};
    if (fundoDemais) *fundoDemais = false;
    try {
        // The last argument turns parse exceptions off: a syntax error yields a discarded value
        // and leaves fundoDemais false, which is how a caller tells bad JSON from JSON nested too
        // deep.
        return Json::parse(
            texto,
            [](int profundidade, Json::parse_event_t, Json&) {
                // Throwing ends the parse at once; returning false would drop the value but go on
                // reading the input.
                if (profundidade > kProfundidadeJson) throw FundoDemais{};
                return true;
            },
            false);
    } catch (const FundoDemais&) {
        if (fundoDemais) *fundoDemais = true;
        return Json(Json::value_t::discarded);
    }
}

std::string mascaraSegredos(const std::string& texto, const std::vector<std::string>& segredos) {
    // Must come first, because dump() further down throws on text that is not valid UTF-8.
    std::string out = utf8Valido(texto);
    bool fundoDemais = false;
    auto j = leJsonLimitado(out, &fundoDemais);
    // Too deep to tell a token's member from the rest: nothing of it is copied.
    if (fundoDemais) return kJsonFundoDemais;
    // The JSON is written anew just when the tree changed, so an answer with nothing to mask keeps
    // its spacing and number format.
    if (!j.is_discarded() && mascaraArvore(j, segredos)) out = j.dump();
    // This pass over the plain text serves answers that are not JSON, and secrets in member names,
    // which mascaraArvore does not search.
    substituiSegredos(out, segredos);
    return out;
}

std::string segmentoUrl(const std::string& valor) {
    std::string s = net::percentEncode(valor);
    // ".." comes out as "%2E%2E"; a dot inside a longer value such as "a.b" is not touched here.
    if (s == "." || s == "..") {
        std::string encoded;
        for (size_t i = 0; i < s.size(); ++i) encoded += "%2E";
        return encoded;
    }
    return s;
}

// Defined here because the header merely declares db::Connection, and destroying the unique_ptr
// needs the complete type.
TKandimorCheckoutConn::TKandimorCheckoutConn() = default;
TKandimorCheckoutConn::~TKandimorCheckoutConn() = default;

// The session stays open until the instance is destroyed, so the reference must not outlive it.
// Opening takes no lock: an instance belongs to one thread at a time.
db::Connection& TKandimorCheckoutConn::FDConnection() {
    if (!conexao_) conexao_ = openOwnConnection("KandimorCheckout", {.setCompany = false});
    return *conexao_;
}

// PATCH is the default, so an empty text and unlisted letters give it. "POST" does too, as a POST
// is asked for with I.
net::Method TKandimorCheckoutConn::TipoOperacao(const std::string& AOperacao) {
    switch (primeiraLetra(AOperacao)) {
        case 'I':
            return net::Method::Post;
        case 'U':
            return net::Method::Put;
        case 'G':
            return net::Method::Get;
        case 'D':
            return net::Method::Delete;
        default:
            return net::Method::Patch;
    }
}

std::string TKandimorCheckoutConn::RetornaOperacao(const std::string& AOperacao) {
    switch (primeiraLetra(AOperacao)) {
        case 'D':
            return "delete";
        case 'I':
            return "insert";
        default:
            return "update";
    }
}

nlohmann::ordered_json TKandimorCheckoutConn::RetornaHeadJson(const std::string& ADocumento,
                                                              const std::string& AOperacao,
                                                              int64_t Aid_integracao) {
    nlohmann::ordered_json j;
    j["documento"] = ADocumento;
    j["operacao"] = AOperacao;
    j["id_integracao"] = Aid_integracao;
    return j;
}

// errorCode is the fixed text "404" whatever went wrong; the HTTP status travels in RequestJson's
// AStatusCode.
nlohmann::ordered_json TKandimorCheckoutConn::RetornaJsonErro(const std::string& AMensagem) {
    nlohmann::ordered_json j;
    j["errorCode"] = "404";
    j["status"] = "Erro";
    j["message"] = AMensagem;
    return j;
}

// The answer RequestJson gives back for an expired link: a product with one order and that order's
// EXPIRED payment. The inner objects are filled first because each assignment copies them, so a
// later change to pagamento would not reach pedido.
nlohmann::ordered_json TKandimorCheckoutConn::RetornaJsonExpirado() {
    // The local time with the UTC marker, as the acquirer's own answers are read.
    const std::string agora =
        QDateTime::currentDateTime().toString("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'").toStdString();
    nlohmann::ordered_json pagamento;
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = agora;
    pagamento["status"] = "EXPIRED";
    nlohmann::ordered_json pedido;
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = agora;
    pedido["payment"] = pagamento;
    nlohmann::ordered_json j;
    j["$id"] = "1";
    j["productId"] = "";
    j["createdDate"] = agora;
    j["orders"] = nlohmann::ordered_json::array({pedido});
    return j;
}

bool TKandimorCheckoutConn::RecursoHabilitado(int64_t AIdAPI, const std::string& ANomeRecurso) {
    return db::atMostOne(FDConnection(), kRecursoHabilitado,
                         {{"nome_recurso", ANomeRecurso}, {"id_integracao_api", AIdAPI}})
        .has_value();
}

std::string TKandimorCheckoutConn::RetornaNomeServico(int64_t AIdAPI, const std::string& ANomeRecurso) {
    const auto r = db::atMostOne(FDConnection(), kNomeServico,
                                 {{"nome_recurso", ANomeRecurso}, {"id_integracao_api", AIdAPI}});
    return r ? (*r)["servico"].asString() : ANomeRecurso;
}

std::string TKandimorCheckoutConn::RequestJson(
    int64_t AIdAPI, const std::string& AOperacao, const std::string& AServico, const std::string& ARecurso,
    const std::string& Aid_integracao, const nlohmann::ordered_json& AJson, const std::string& AParametro,
    int& AStatusCode, std::string& AJsonRetorno, const std::string& AMetodoLog, TAutenticacao AAutenticacao,
    bool AVerificaVigencia, bool ADataVigente) {
    // Cleared before anything can fail, so a failed exchange does not leave the caller's previous
    // answer in place.
    AJsonRetorno.clear();
    // Nothing here may raise: a text that is not UTF-8 is sent and logged with U+FFFD in its place.
    const std::string envio = AJson.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::vector<std::string> segredos;
    std::string mensagem;
    try {
        const bool basica = AAutenticacao == TAutenticacao::BASIC;
        const auto api = db::atMostOne(FDConnection(), kDadosApi,
                                       {{"id_integracao_api", AIdAPI}, {"basica", basica ? 1 : 0}});
        std::string url = api ? (*api)["url"].asString() : std::string();
        if (url.empty()) {
            // No request goes out here; 500 makes GravaLogIntegracao file the entry under the
            // server range.
            AStatusCode = 500;
            mensagem = "URL API não informado.";
            AJsonRetorno = RetornaJsonErro(mensagem).dump();
        } else {
            if (url.back() == '/') url.pop_back();
            const std::string usuario = (*api)["usuario"].asString();
            const std::string senha = (*api)["senha"].asString();
            const std::string token = (*api)["token"].asString();
            segredos = {senha, token};
            // The Basic header carries base64 of user:password, where a text search cannot find
            // the password, so that value counts as a secret of its own.
            if (basica) segredos.push_back(net::base64Encode(usuario + ":" + senha));

            net::HttpRequest req = requisicao(url, AServico, AParametro);
            req.method = TipoOperacao(AOperacao);
            req.headers = {{"Content-Type", "application/json; charset=UTF-8"},
                           {"Accept", "application/json"}};
            req.body = envio;
            req.auth = basica ? net::Auth::basic(usuario, senha) : net::Auth::bearer(token);

            net::HttpClient cliente(httpOptions_);
            // The smaller limit holds: httpOptions() can lower the 1048576 bytes but not raise
            // them.
            cliente.options().maxResponseBytes = std::min(cliente.options().maxResponseBytes, kMaximoRetorno);
            // A plain address is used only when the API's settings name one on purpose.
            cliente.options().allowPlainHttp = url.rfind("http://", 0) == 0;
            const net::HttpResponse resp = cliente.send(req);
            if (resp.error) {
                if (resp.error.kind == net::ErrorKind::Refused) AStatusCode = kConexaoRecusada;
                mensagem = "Erro ao executar ";
                if (resp.error.kind == net::ErrorKind::TooLarge)
                    mensagem += "Retorno da API maior que " + std::to_string(kMaximoRetorno) + " bytes.";
            } else {
                // The caller gets the body as received, also for an error status; masking applies
                // to the logged and quoted copies.
                AJsonRetorno = resp.body;
                AStatusCode = resp.status;
                if (resp.status > 299) {
                    // An empty 404 for a link outside its dates counts as expired, not failed:
                    // mensagem stays empty, so the call returns "OK" while AStatusCode remains
                    // 404. With a body, or with ADataVigente true, the same 404 is an error.
                    if (AVerificaVigencia && resp.body.empty() && resp.status == 404 && !ADataVigente)
                        AJsonRetorno = RetornaJsonExpirado().dump();
                    else
                        mensagem = "Erro ao executar " + citado(mascaraSegredos(resp.body, segredos));
                }
            }
        }
    } catch (const std::exception& e) {
        // The settings could not be read: nothing was sent.
        mensagem = std::string("Erro ao executar ") + e.what();
    }

    if (mensagem.empty()) {
        GravaLogIntegracao(AIdAPI, ARecurso, mascaraSegredos(AJsonRetorno, segredos), envio, Aid_integracao,
                           AStatusCode, AMetodoLog);
        return "OK";
    }
    // Masked once more as a whole, because mensagem may also come from e.what(). The replace
    // handler keeps invalid bytes in such a text from throwing here, outside the try.
    const std::string erro = mascaraSegredos(
        RetornaJsonErro(mensagem).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
        segredos);
    GravaLogIntegracao(AIdAPI, ARecurso, erro, envio, Aid_integracao, AStatusCode, AMetodoLog);
    return erro;
}

void TKandimorCheckoutConn::GravaLogIntegracao(int64_t AIdAPI, const std::string& ARecurso,
                                               const std::string& ARetorno, const std::string& AEnvio,
                                               const std::string& AChave, int AStatusCode,
                                               const std::string& AMetodoLog) noexcept {
    try {
        std::string identificador;
        switch (primeiraLetra(AMetodoLog)) {
            case 'I':
                identificador = "INCLUSÃO";
                break;
            case 'U':
                identificador = "ALTERAÇÃO";
                break;
            case 'G':
                identificador = "CONSULTA";
                break;
            case 'D':
                identificador = "EXCLUSÃO";
                break;
            default:
                identificador = "PATCH";
        }
        std::string situacao, ultima;
        int resolve = 1;
        // Both ends of each range are included. 404 is pending with the client, 503 with the
        // server, and 10061 is a refused connection; a code outside them, such as 422 or an
        // untouched 0, ends as unknown.
        if (AStatusCode >= 200 && AStatusCode <= 299) {
            situacao = "Integração Concluida";
            ultima = "Integração OK";
            resolve = 0;
        } else if (AStatusCode >= 300 && AStatusCode <= 414) {
            situacao = "Integração Pendente (Cliente)";
            ultima = "Integração com pendências";
        } else if (AStatusCode >= 500 && AStatusCode <= 511) {
            situacao = "Integração Pendente (Servidor)";
            ultima = "Integração com pendências";
        } else if (AStatusCode == kConexaoRecusada) {
            situacao = "Conexão Recusada (Servidor não está online)";
            ultima = "Não Houve Integração";
        } else {
            situacao = "ERRO DESCONHECIDO";
            ultima = "Integração com pendências";
        }

        db::Connection& c = FDConnection();
        const auto recurso =
            db::atMostOne(c, kRecurso, {{"nome_recurso", ARecurso}, {"id_integracao_api", AIdAPI}});
        // Without a resource row the log has nothing to refer to, so the exchange goes unrecorded.
        if (!recurso) return;
        const db::Value idRecurso = (*recurso)[0];
        // The row goes in first, without the texts; the id it returns, log[0], then keys the
        // update that adds them.
        const db::Row log = db::one(c, kInsereLog,
                                    {{"id_integracao_recurso", idRecurso},
                                     {"identificador", identificador},
                                     {"chave", AChave},
                                     {"situacao", situacao},
                                     {"resolve_integracao", resolve}});
        db::run(c, kTextosLog,
                {{"json_envio", AEnvio},
                 {"json_retorno", ARetorno},
                 {"mensagem_retorno", ARetorno},
                 {"id_integracao_log", log[0]}});
        db::run(c, kUltimaTroca, {{"ultima_mensagem", ultima}, {"id_integracao_recurso", idRecurso}});
    } catch (...) {
        // The log is a record of the exchange; failing to write it does not change its outcome.
    }
}

}  // namespace ordax::integrations
