/*
 * Sends one HTTP request through libcurl and returns either the final answer or a classified
 * error. send validates the request, parses its address into a Target, and then runs one perform
 * per hop, with an Exchange collecting what libcurl's callbacks deliver. Redirects are handled in
 * send's own loop, so that each new address is checked against the current origin before
 * credentials, headers or body go out again. One deadline covers the hops together. Error texts
 * pass through secret masking before they leave, while failed allocations throw std::bad_alloc
 * instead of being returned.
 */
#include "platform/net/http_client.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/net/curl_support.h"
#include "platform/net/secret_mask.h"

namespace ordax::net {

using namespace detail;

const char* methodName(Method method) {
    switch (method) {
        case Method::Get:
            return "GET";
        case Method::Head:
            return "HEAD";
        case Method::Post:
            return "POST";
        case Method::Put:
            return "PUT";
        case Method::Patch:
            return "PATCH";
        case Method::Delete:
            return "DELETE";
        case Method::Options:
            return "OPTIONS";
    }
    // Reached just for a value outside the enumeration.
    return "GET";
}

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 0x7F would be as plain signed char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool isTokenChar(unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool validHeaderName(std::string_view name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return isTokenChar(c); });
}

// No line breaks or NULs: a value must never start a header of its own.
bool validHeaderValue(std::string_view value) {
    // The explicit length 3 keeps the NUL in the set; a view built from the bare literal would end
    // before it.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Excludes the space (0x20) and DEL (0x7F) as well as control and non-ASCII bytes. An empty string
// passes, so checkRequest tests for an empty token separately.
bool printableAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}

// A parsed address: origin parts for the same-origin rule and the text shown in errors.
struct Target {
    // Owns the parsed address. It never holds the caller's query items, but after a redirect it
    // may hold the query that came with the Location.
    UrlHandle url;
    // Filled by describeTarget; sameOrigin and origin mean nothing before that. The scheme is in
    // lower case and the port is explicit even when the address leaves it out.
    std::string scheme, host, port;
    // The caller's query exactly as encoded here (libcurl's URL API would rewrite %XX in lower case).
    std::string query;

    bool sameOrigin(const Target& other) const {
        return scheme == other.scheme && iequals(host, other.host) && port == other.port;
    }
    std::string origin() const { return scheme + "://" + host + ":" + port; }
    std::string full() const {
        return query.empty() ? urlPart(url.get(), CURLUPART_URL) : display() + "?" + query;
    }
    // The address without query or fragment: what error texts and the response show.
    std::string display() const {
        // Works on a duplicate because clearing the query in the handle itself would lose it for
        // full(). If the duplicate cannot be made, the origin alone is shown.
        UrlHandle copy(curl_url_dup(url.get()));
        if (!copy) return origin();
        curl_url_set(copy.get(), CURLUPART_QUERY, nullptr, 0);
        curl_url_set(copy.get(), CURLUPART_FRAGMENT, nullptr, 0);
        return urlPart(copy.get(), CURLUPART_URL);
    }
};

// Reads the parts after the URL handle holds an address; checks scheme and credentials.
NetError describeTarget(Target& t, const HttpOptions& options) {
    // The origin parts are set before the first check, so they are usable even when an error is
    // returned. The redirect code in send relies on this when it goes on after PlainTextRefused.
    t.scheme = lower(urlPart(t.url.get(), CURLUPART_SCHEME));
    t.host = urlPart(t.url.get(), CURLUPART_HOST);
    // CURLU_DEFAULT_PORT makes libcurl supply the scheme's port when none is written: 443 for
    // https, 80 for http.
    t.port = urlPart(t.url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (t.scheme != "http" && t.scheme != "https")
        return failure(ErrorKind::InvalidRequest, "only http and https addresses are supported");
    if (!urlPart(t.url.get(), CURLUPART_USER).empty() || !urlPart(t.url.get(), CURLUPART_PASSWORD).empty())
        return failure(ErrorKind::InvalidRequest,
                    "the address must not hold credentials; pass them as authentication");
    if (t.host.empty()) return failure(ErrorKind::InvalidRequest, "the address has no host");
    if (t.scheme == "http" && !options.allowPlainHttp)
        return failure(ErrorKind::PlainTextRefused,
                    "http:// address refused; only https is allowed here (" + t.origin() + ")");
    return {};
}

// Fills t from the request, or returns an error that tests as true. The query items are encoded
// last, once the address has been accepted.
NetError parseTarget(const HttpRequest& request, const HttpOptions& options, Target& t) {
    ensureCurlInitialised();
    t.url.reset(curl_url());
    if (!t.url) throw std::bad_alloc();
    // The caller's text is not echoed: it may hold a password in its user-info part.
    if (request.url.find_first_of("?#") != std::string::npos)
        return failure(ErrorKind::InvalidRequest,
                    "the address must not hold a query or fragment; pass query values as items");
    // Without flags libcurl does not guess a scheme, so "example.com/a" is refused rather than
    // taken as http.
    if (curl_url_set(t.url.get(), CURLUPART_URL, request.url.c_str(), 0) != CURLUE_OK)
        return failure(ErrorKind::InvalidRequest, "the address is not a valid absolute http(s) address");
    if (NetError e = describeTarget(t, options)) return e;
    t.query = encodeQuery(request.query);
    return {};
}

NetError checkRequest(const HttpRequest& request) {
    for (const Header& h : request.headers) {
        // The invalid name is left out of the message; the next check may quote the name because
        // it has passed this one.
        if (!validHeaderName(h.name))
            return failure(ErrorKind::InvalidRequest, "a request header has an invalid name");
        if (!validHeaderValue(h.value))
            return failure(ErrorKind::InvalidRequest, "request header " + h.name + " holds a line break");
    }
    const Auth& a = request.auth;
    // Basic joins user and password with ':' and the receiver splits at the first one: user "a:b"
    // with password "c" would read as user "a", password "b:c". A colon in the password does no
    // harm.
    if (a.kind == Auth::Kind::Basic &&
        (a.user.find(':') != std::string::npos || !validHeaderValue(a.user) || !validHeaderValue(a.secret)))
        return failure(ErrorKind::InvalidRequest, "the Basic user name or password holds a forbidden character");
    if (a.kind == Auth::Kind::Bearer && (a.secret.empty() || !printableAscii(a.secret)))
        return failure(ErrorKind::InvalidRequest, "the bearer token is empty or holds a forbidden character");
    return {};
}

// Collects the strings to be masked in error texts. For Basic that is the password, the
// "user:password" pair and its base64 form, since the encoded credentials look nothing like the
// password. Header values count when the header's name is one that carries credentials.
std::vector<std::string> secretsOf(const HttpRequest& request) {
    std::vector<std::string> out;
    const Auth& a = request.auth;
    if (a.kind != Auth::Kind::None) {
        out.push_back(a.secret);
        if (a.kind == Auth::Kind::Basic) {
            out.push_back(a.user + ":" + a.secret);
            out.push_back(base64Encode(a.user + ":" + a.secret));
        }
    }
    for (const Header& h : request.headers)
        if (iequals(h.name, "Authorization") || iequals(h.name, "Proxy-Authorization") ||
            iequals(h.name, "Cookie"))
            out.push_back(h.value);
    return out;
}

constexpr std::size_t kMaxHeaderBytes = 1024 * 1024;

// One request and its answer, no redirects.
struct Exchange {
    CURLcode code = CURLE_OK;
    // Set by the callbacks when they stop a transfer. libcurl then reports just a write error, so
    // this flag is how send tells an oversized answer from a transport failure.
    bool tooLarge = false;
    std::size_t maxBytes = 0;
    // Summed over the whole exchange; interim answers count too, as onHeader drops their headers
    // but does not reset this.
    std::size_t headerBytes = 0;
    int status = 0;
    Headers headers;
    std::string body;
    // libcurl writes here during the transfer and send reads it afterwards, so it lives in the
    // Exchange, which outlives the handle in perform.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// libcurl calls this for each piece of the body, after undoing any content encoding it handles, so
// the limit applies to decoded bytes. A body of exactly maxBytes is accepted; the piece that would
// pass the limit is not stored.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    std::size_t n = size * count;
    if (ex->body.size() + n > ex->maxBytes) {
        ex->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    ex->body.append(data, n);
    return n;
}

// Called once per header line, line end included. Status lines reset the collected headers, "Name:
// value" lines are split and trimmed, and others, such as the blank line that ends the block, are
// skipped. Returning anything but n makes libcurl abort.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* ex = static_cast<Exchange*>(user);
    std::size_t n = size * count;
    ex->headerBytes += n;
    if (ex->headerBytes > kMaxHeaderBytes) {  // a server that never stops sending headers
        ex->tooLarge = true;
        return 0;
    }
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {
        ex->headers.clear();  // a new answer starts (after an interim 1xx)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        // Repeated names stay separate entries in the order received, so several Set-Cookie lines
        // all survive.
        ex->headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
    }
    return n;
}

// Runs a single transfer on a fresh handle and leaves the outcome in ex, which must be new: the
// callbacks add to its body and counters. totalMs must be above zero, because libcurl takes 0 as
// no time limit.
void perform(Exchange& ex, const HttpOptions& options, Method method, const std::string& url,
             const Headers& headers, const std::string& body, const Auth& auth, long totalMs) {
    EasyHandle h = newEasyHandle();
    CURL* c = h.get();
    applyCommonOptions(c, options.caFile, ex.errorBuffer);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);  // redirects are ours, to check the origin
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    // Connecting may not use more than what is left of the total: with 10000 ms allowed for it and
    // 3000 ms remaining, it gets 3000.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, std::min<long>(options.connectTimeout.count(), totalMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, totalMs);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &ex);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &ex);

    const char* name = methodName(method);
    if (method == Method::Head) {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else if (method == Method::Get && body.empty()) {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        // Any method with a body, and the methods that always carry a length (POST, PUT, PATCH).
        bool sendBody =
            !body.empty() || method == Method::Post || method == Method::Put || method == Method::Patch;
        if (sendBody) {
            // The explicit size lets a body with NUL bytes go out whole; otherwise libcurl would
            // measure it with strlen.
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            // libcurl keeps this pointer without copying, so body must stay unchanged until
            // curl_easy_perform returns. An empty POST, PUT or PATCH body still goes through here
            // and is sent with length 0.
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
        }
        // Setting POSTFIELDS turns the request into a POST, and a handle without it defaults to
        // GET; the custom name puts PUT, DELETE and the others on the request line in either case.
        if (method != Method::Post) curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, name);
    }

    // The handle refers to this list without copying it, so it must live until the transfer has
    // ended.
    Slist list;
    bool hasContentType = false;
    for (const Header& hd : headers) {
        hasContentType = hasContentType || iequals(hd.name, "Content-Type");
        // "Name;" is libcurl's way of sending a header with an empty value.
        append(list, hd.value.empty() ? hd.name + ";" : hd.name + ": " + hd.value);
    }
    append(list, "Expect:");                             // no 100-continue round trip
    if (!hasContentType) append(list, "Content-Type:");  // no made-up form type for a raw body
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());

    switch (auth.kind) {
        case Auth::Kind::None:
            break;
        case Auth::Kind::Basic:
            // Sent with the request itself, not after a challenge.
            curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
            curl_easy_setopt(c, CURLOPT_USERNAME, auth.user.c_str());
            curl_easy_setopt(c, CURLOPT_PASSWORD, auth.secret.c_str());
            break;
        case Auth::Kind::Bearer:
            curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BEARER));
            curl_easy_setopt(c, CURLOPT_XOAUTH2_BEARER, auth.secret.c_str());
            break;
    }

    // Must come before the transfer: with the initial 0, onBody would refuse the first byte.
    ex.maxBytes = options.maxResponseBytes;
    ex.code = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    ex.status = static_cast<int>(status);
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

// Matches the name without regard to case and returns the first entry, or nullptr. The pointer
// goes into headers and is valid just as long as that list is not changed.
const std::string* findHeader(const Headers& headers, std::string_view name) {
    for (const Header& h : headers)
        if (iequals(h.name, name)) return &h.value;
    return nullptr;
}

HttpResponse HttpClient::send(const HttpRequest& request) const {
    HttpResponse response;
    const std::vector<std::string> secrets = secretsOf(request);
    // The single way out for failures: masks the secrets in the text and empties status, headers
    // and body, so that a caller never sees part of an answer next to an error.
    auto finish = [&](NetError e) {
        e.text = maskSecrets(std::move(e.text), secrets);
        response.error = std::move(e);
        response.status = 0;
        response.headers.clear();
        response.body.clear();
        return response;
    };

    if (NetError e = checkRequest(request)) return finish(std::move(e));
    Target target;
    if (NetError e = parseTarget(request, options_, target)) return finish(std::move(e));

    // Fixed once, before the loop, so a chain of redirects shares one time allowance instead of
    // restarting it at each hop.
    const auto deadline = std::chrono::steady_clock::now() + options_.totalTimeout;
    // Working copies, because a redirect may change the method and drop the body and its headers
    // while the request itself is const.
    Method method = request.method;
    std::string body = request.body;
    Headers headers = request.headers;

    // hop is the number of redirects already followed. With maxRedirects 2, hops 0 and 1 may lead
    // on, and a redirect received at hop 2 is an error.
    for (int hop = 0;; ++hop) {
        // Built from display(), so no query value appears in the error texts that use it.
        const std::string where = std::string(methodName(method)) + " " + target.display();
        // The conversion cuts off fractions, so less than 1 ms left becomes 0 and ends as a
        // timeout below instead of reaching libcurl, where 0 would lift the limit.
        long remaining = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                .count());
        if (remaining <= 0)
            return finish(failure(
                ErrorKind::Timeout,
                "no answer within " + std::to_string(options_.totalTimeout.count()) + " ms (" + where + ")"));

        Exchange ex;
        perform(ex, options_, method, target.full(), headers, body, request.auth, remaining);
        if (ex.code != CURLE_OK) {
            // tooLarge is looked at first, since kindOf would turn the write error caused by the
            // callbacks into Transport.
            ErrorKind kind = ex.tooLarge ? ErrorKind::TooLarge : kindOf(ex.code);
            std::string detail;
            if (kind == ErrorKind::TooLarge)
                detail = "more than " + std::to_string(options_.maxResponseBytes) + " bytes";
            else if (kind == ErrorKind::Timeout)
                detail = "no answer within " + std::to_string(options_.totalTimeout.count()) + " ms";
            else
                detail = ex.errorBuffer[0] ? ex.errorBuffer : curl_easy_strerror(ex.code);
            return finish(failure(kind, detail + " (" + where + ")"));
        }

        const std::string* location = findHeader(ex.headers, "Location");
        // With maxRedirects at 0 or less a redirect is not an error: the 3xx answer goes back to
        // the caller as it is, as does one without a Location.
        if (!isRedirect(ex.status) || !location || options_.maxRedirects <= 0) {
            response.status = ex.status;
            response.headers = std::move(ex.headers);
            response.body = std::move(ex.body);
            response.url = target.display();
            return response;
        }
        if (hop >= options_.maxRedirects)
            return finish(
                failure(ErrorKind::RedirectRefused,
                     "more than " + std::to_string(options_.maxRedirects) + " redirects (" + where + ")"));

        // Resolve the new address against the current one (relative references included).
        Target next;
        next.url.reset(curl_url_dup(target.url.get()));
        if (!next.url) throw std::bad_alloc();
        if (curl_url_set(next.url.get(), CURLUPART_URL, location->c_str(), 0) != CURLUE_OK)
            return finish(failure(ErrorKind::Malformed, "the redirect address is not valid (" + where + ")"));
        // A PlainTextRefused error is let through on purpose: with plain http disallowed the
        // current address is https, so the origin check below refuses the change of scheme and
        // names the new origin.
        if (NetError e = describeTarget(next, options_); e && e.kind == ErrorKind::InvalidRequest)
            return finish(
                failure(ErrorKind::RedirectRefused, "the redirect address is not acceptable (" + where + ")"));
        if (!next.sameOrigin(target))
            return finish(failure(ErrorKind::RedirectRefused, "redirect to another origin " + next.origin() +
                                                               " not followed (" + where + ")"));

        // 303 always, and 301/302 after a POST, continue as GET without the body (what browsers do).
        if ((ex.status == 303 && method != Method::Head) ||
            ((ex.status == 301 || ex.status == 302) && method == Method::Post)) {
            method = Method::Get;
            body.clear();
            // These headers describe the body that was just dropped. The remaining ones go out
            // again, and on 307 or 308 the method and body do too.
            std::erase_if(headers, [](const Header& h) {
                return iequals(h.name, "Content-Type") || iequals(h.name, "Content-Length");
            });
        }
        target = std::move(next);
    }
}

}  // namespace ordax::net
