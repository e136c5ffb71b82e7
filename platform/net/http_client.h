#pragma once
// Blocking HTTP(S) client over libcurl.
//
// Safety rules it enforces for every caller:
// - TLS certificates and host names are always verified; a CA file can be added (tests, private
//   CAs) but verification cannot be switched off.
// - A plain http:// address is refused unless the caller's options allow it explicitly.
// - Query values are passed as key/value items and percent-encoded here; an address that already
//   holds a query or credentials is refused.
// - Redirects are followed only within the same origin (scheme, host and port), so credentials
//   never travel to another server and https never downgrades.
// - Error texts name the failure, the method and the address without its query; they never hold
//   user names with passwords, tokens or Authorization values.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/encoding.h"
#include "platform/net/net_error.h"

namespace ordax::net {

enum class Method { Get, Head, Post, Put, Patch, Delete, Options };
const char* methodName(Method method);

struct Header {
    std::string name;
    std::string value;
};
using Headers = std::vector<Header>;

// Value of the first header with this name (case-insensitive), or nullptr.
const std::string* findHeader(const Headers& headers, std::string_view name);

struct Auth {
    enum class Kind { None, Basic, Bearer };
    Kind kind = Kind::None;
    std::string user;    // Basic only
    std::string secret;  // the Basic password or the bearer token

    static Auth basic(std::string user, std::string password) {
        return {Kind::Basic, std::move(user), std::move(password)};
    }
    static Auth bearer(std::string token) { return {Kind::Bearer, {}, std::move(token)}; }
};

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10000};
    // The whole exchange, redirects included.
    std::chrono::milliseconds totalTimeout{30000};
    // Must be set on purpose by a caller whose setting explicitly names an http:// service.
    bool allowPlainHttp = false;
    // PEM file of certificate authorities trusted besides the system's.
    std::string caFile;
    // Same-origin redirects followed before giving up; 0 returns the 3xx answer as it is.
    int maxRedirects = 5;
    std::size_t maxResponseBytes = 64u * 1024u * 1024u;
};

struct HttpRequest {
    Method method = Method::Get;
    std::string url;               // scheme://host[:port]/path, without query
    std::vector<QueryItem> query;  // appended percent-encoded, in order
    Headers headers;
    std::string body;  // sent when not empty (Content-Type from headers)
    Auth auth;
};

struct HttpResponse {
    NetError error;  // set when no usable answer arrived; status, headers and body are then empty
    int status = 0;
    Headers headers;  // of the last answer (after redirects)
    std::string body;
    std::string url;  // address of the last answer, without query

    // An HTTP answer arrived (any status).
    bool ok() const { return !error; }
    const std::string* header(std::string_view name) const { return findHeader(headers, name); }
};

class HttpClient {
  public:
    explicit HttpClient(HttpOptions options = {}) : options_(std::move(options)) {}

    const HttpOptions& options() const { return options_; }
    HttpOptions& options() { return options_; }

    // Never throws for network or server failures: they come back in HttpResponse::error.
    HttpResponse send(const HttpRequest& request) const;

  private:
    HttpOptions options_;
};

}  // namespace ordax::net
