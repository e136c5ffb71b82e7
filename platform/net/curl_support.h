#pragma once
// Internal to platform/net: what the HTTP and SMTP clients share over libcurl.
#include <curl/curl.h>

#include <memory>
#include <string>

#include "platform/net/net_error.h"

namespace ordax::net::detail {

// libcurl's global state, set up once per process before the first handle.
void ensureCurlInitialised();

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
EasyHandle newEasyHandle();

struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;
// Appends a line; throws std::bad_alloc when libcurl cannot.
void append(Slist& list, const std::string& line);

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;
// A part of a parsed address ("" when absent).
std::string urlPart(CURLU* url, CURLUPart part, unsigned flags = 0);

// The no-proxy list for the environment's (no_proxy, may be null): the loopback addresses added, so
// that local services (and the test servers) are never reached through a proxy; a lone "*" (no
// proxy at all) passed through as it is.
std::string noProxyList(const char* environment);

// Settings every connection shares: no signals, TLS verified with an optional added CA file,
// TLS 1.2 at least, loopback addresses never through a proxy.
void applyCommonOptions(CURL* curl, const std::string& caFile, char* errorBuffer);

// The kind of a libcurl result code.
ErrorKind kindOf(CURLcode code);

}  // namespace ordax::net::detail
