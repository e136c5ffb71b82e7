#include "platform/net/curl_support.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <string_view>

namespace ordax::net::detail {

void ensureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

EasyHandle newEasyHandle() {
    ensureCurlInitialised();
    EasyHandle h(curl_easy_init());
    if (!h) throw std::bad_alloc();
    return h;
}

void append(Slist& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (!grown) throw std::bad_alloc();
    (void)list.release();
    list.reset(grown);
}

std::string urlPart(CURLU* url, CURLUPart part, unsigned flags) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

std::string noProxyList(const char* environment) {
    std::string_view given = environment ? environment : "";
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!given.empty() && blank(given.front())) given.remove_prefix(1);
    while (!given.empty() && blank(given.back())) given.remove_suffix(1);
    // libcurl reads "*" as "no proxy for any host" only when it is the whole list; inside a list it
    // would be a host name that matches nothing, and every request would go through the proxy.
    if (given == "*") return "*";
    std::string out = "127.0.0.1,localhost,::1";
    if (!given.empty()) {
        out += ',';
        out += given;
    }
    return out;
}

void applyCommonOptions(CURL* curl, const std::string& caFile, char* errorBuffer) {
    errorBuffer[0] = '\0';
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // Setting a bundle file replaces libcurl's default file; the system's certificate folder
    // (the default CA path) stays trusted, so the file adds to the system's authorities.
    if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    // Setting the list makes libcurl ignore the environment's own, so it is read here (libcurl
    // copies the text).
    const char* environment = std::getenv("no_proxy");
    if (!environment || !*environment) environment = std::getenv("NO_PROXY");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxyList(environment).c_str());
}

ErrorKind kindOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return ErrorKind::None;
        case CURLE_URL_MALFORMAT:
            return ErrorKind::InvalidRequest;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return ErrorKind::Resolve;
        case CURLE_COULDNT_CONNECT:
            return ErrorKind::Refused;
        case CURLE_OPERATION_TIMEDOUT:
            return ErrorKind::Timeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_USE_SSL_FAILED:
            return ErrorKind::Tls;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_UNSUPPORTED_PROTOCOL:  // also what an HTTP/0.9 answer (no status line) gives
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
            return ErrorKind::Malformed;
        case CURLE_LOGIN_DENIED:
            return ErrorKind::AuthFailed;
        default:
            return ErrorKind::Transport;
    }
}

}  // namespace ordax::net::detail
