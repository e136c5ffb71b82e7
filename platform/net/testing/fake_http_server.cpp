/*
 * Answers HTTP requests from a script and records them, so that tests can check what a client
 * sent. The server core hands each connection to serve, which does the TLS handshake if
 * configured, parses one request, stores it, picks a reply and writes it. Replies come from the
 * queue first, then from the handler, and otherwise are a 404. The queue, the handler and the
 * recorded requests are shared between the test and the serving code, and mutex_ guards them.
 */
#include "platform/net/testing/fake_http_server.h"

#include <cctype>

namespace ordax::net::testing {

namespace {

using detail::trim;

// Form decoding: "a%3Db+c" becomes "a=b c". A "%" not followed by two hex digits is kept as it
// stands.
std::string percentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit((unsigned char)s[i + 1]) &&
                   std::isxdigit((unsigned char)s[i + 2])) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Splits before decoding, so an encoded "%26" stays inside its value. "a=1&b" gives a with "1" and
// b with an empty value, and "a=b=c" gives a with "b=c".
std::vector<QueryItem> parseQuery(std::string_view q) {
    std::vector<QueryItem> items;
    while (!q.empty()) {
        auto amp = q.find('&');
        std::string_view pair = q.substr(0, amp);
        auto eq = pair.find('=');
        items.push_back({percentDecode(pair.substr(0, eq)),
                         eq == std::string_view::npos ? "" : percentDecode(pair.substr(eq + 1))});
        if (amp == std::string_view::npos) break;
        q.remove_prefix(amp + 1);
    }
    return items;
}

std::string reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 303:
            return "See Other";
        case 307:
            return "Temporary Redirect";
        case 308:
            return "Permanent Redirect";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

// The first match wins when a key repeats. A key present without a value gives an empty string,
// not nullopt.
std::optional<std::string> RecordedRequest::queryValue(std::string_view key) const {
    for (const QueryItem& q : query)
        if (q.key == key) return q.value;
    return std::nullopt;
}

ScriptedReply ScriptedReply::text(int status, std::string body, std::string contentType) {
    ScriptedReply r;
    r.status = status;
    r.body = std::move(body);
    r.headers.push_back({"Content-Type", std::move(contentType)});
    return r;
}

ScriptedReply ScriptedReply::redirect(int status, std::string location) {
    ScriptedReply r;
    r.status = status;
    r.headers.push_back({"Location", std::move(location)});
    return r;
}

FakeHttpServer::FakeHttpServer(Options options) : options_(options) {
    if (options_.tls) {
        certificates_ = std::make_unique<TestCertificates>();
        tlsContext_ = detail::newServerContext(*certificates_);
    }
    // Created after the TLS context, because serve uses that context for its handshakes.
    core_ = std::make_unique<detail::ServerCore>([this](detail::Stream& s) { serve(s); }, options_.lifetime);
}

FakeHttpServer::~FakeHttpServer() {
    // The core goes first, while the mutex, queue and TLS context that its callback uses still
    // exist.
    core_.reset();
}

int FakeHttpServer::port() const {
    return core_->port();
}

std::string FakeHttpServer::baseUrl() const {
    return std::string(options_.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port());
}

std::string FakeHttpServer::caFile() const {
    return certificates_ ? certificates_->caFile() : std::string();
}

void FakeHttpServer::enqueue(ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(reply));
}

void FakeHttpServer::setHandler(std::function<ScriptedReply(const RecordedRequest&)> handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

// Returns a copy made under the lock, so the caller can go through it while further requests
// arrive.
std::vector<RecordedRequest> FakeHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void FakeHttpServer::serve(detail::Stream& stream) {
    if (options_.tls && !stream.startTls(tlsContext_.get()))
        return;  // e.g. the client refused the certificate

    std::string head;
    if (!stream.readUntil(head, "\r\n\r\n", 64 * 1024)) return;
    RecordedRequest req;
    std::string_view rest(head);
    auto lineEnd = rest.find("\r\n");
    std::string_view requestLine = rest.substr(0, lineEnd);
    rest.remove_prefix(lineEnd + 2);
    auto sp1 = requestLine.find(' ');
    auto sp2 = requestLine.rfind(' ');
    // The target lies between the first and the last space: in "GET /a HTTP/1.1" they are at 3 and
    // 6, giving "/a". A line with fewer than two spaces is dropped unanswered.
    if (sp1 == std::string_view::npos || sp2 <= sp1) return;
    req.method = std::string(requestLine.substr(0, sp1));
    req.target = std::string(requestLine.substr(sp1 + 1, sp2 - sp1 - 1));
    auto qm = req.target.find('?');
    // Without a "?", qm is npos and the path is the whole target.
    req.path = req.target.substr(0, qm);
    if (qm != std::string::npos) {
        req.rawQuery = req.target.substr(qm + 1);
        req.query = parseQuery(req.rawQuery);
    }
    while (!rest.empty()) {
        auto end = rest.find("\r\n");
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
        auto colon = line.find(':');
        if (line.empty() || colon == std::string_view::npos) continue;
        req.headers.push_back({std::string(line.substr(0, colon)), trim(line.substr(colon + 1))});
    }
    // A body is read only when Content-Length announces it; one sent chunked is not recorded.
    if (const std::string* length = req.header("Content-Length")) {
        std::size_t n = std::stoul(*length);
        if (n > 64u * 1024u * 1024u || !stream.readExact(req.body, n)) return;
    }

    ScriptedReply reply;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the answer is written, so a client that has its answer can already find
        // the request in requests().
        requests_.push_back(req);
        if (!queue_.empty()) {
            reply = std::move(queue_.front());
            queue_.pop_front();
        } else if (handler_) {
            // The handler runs with mutex_ held, so a slow one holds up other connections and the
            // test's own calls.
            reply = handler_(req);
        } else {
            reply = ScriptedReply::text(404, "not found");
        }
    }
    // The delay is spent after the lock is released, so other connections are served meanwhile.
    if (reply.delay.count() > 0 && !core_->sleepFor(reply.delay)) return;
    if (reply.closeWithoutAnswer) return;
    // Raw bytes go out exactly as scripted, without status line or length, which allows malformed
    // answers; status, headers and body are then ignored.
    if (!reply.raw.empty()) {
        stream.write(reply.raw);
        return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) + "\r\n";
    for (const Header& h : reply.headers) out += h.name + ": " + h.value + "\r\n";
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    // A HEAD answer still announces the length of the body it leaves out, as HTTP permits.
    if (req.method != "HEAD") out += reply.body;
    stream.write(out);
}

}  // namespace ordax::net::testing
