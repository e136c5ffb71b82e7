#pragma once
// A scripted HTTP(S) server on 127.0.0.1 for tests: it records every request and answers from a
// queue of scripted replies (then from a handler, then 404). Replies can be slow, malformed or
// missing; the TLS variant serves a certificate of a CA made for the test (see caFile()).
// Connections are served one at a time, each answered and closed ("Connection: close").
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/net/testing/server_core.h"
#include "platform/net/testing/test_certificates.h"

namespace ordax::net::testing {

struct RecordedRequest {
    std::string method;
    std::string target;  // as sent: path and query
    std::string path;
    std::string rawQuery;          // as sent, still encoded
    std::vector<QueryItem> query;  // decoded ('+' and %XX)
    Headers headers;
    std::string body;

    const std::string* header(std::string_view name) const { return findHeader(headers, name); }
    // Decoded value of the first query item with this key.
    std::optional<std::string> queryValue(std::string_view key) const;
};

struct ScriptedReply {
    int status = 200;
    Headers headers;
    std::string body;
    std::chrono::milliseconds delay{0};  // wait before answering (time-out tests)
    std::string raw;                     // when not empty: sent as is instead of a proper answer
    bool closeWithoutAnswer = false;     // hang up after reading the request

    static ScriptedReply text(int status, std::string body,
                              std::string contentType = "text/plain; charset=UTF-8");
    static ScriptedReply redirect(int status, std::string location);
};

class FakeHttpServer {
  public:
    struct Options {
        bool tls = false;
        std::chrono::milliseconds lifetime{30000};  // the server stops by itself after this
    };

    FakeHttpServer() : FakeHttpServer(Options{}) {}
    explicit FakeHttpServer(Options options);
    ~FakeHttpServer();

    int port() const;
    // "http://127.0.0.1:<port>" or "https://127.0.0.1:<port>".
    std::string baseUrl() const;
    // The CA file that makes clients trust this server (TLS variant only; empty otherwise).
    std::string caFile() const;

    void enqueue(ScriptedReply reply);
    void setHandler(std::function<ScriptedReply(const RecordedRequest&)> handler);
    std::vector<RecordedRequest> requests() const;

  private:
    void serve(detail::Stream& stream);

    Options options_;
    std::unique_ptr<TestCertificates> certificates_;
    detail::SslContext tlsContext_;
    mutable std::mutex mutex_;
    std::deque<ScriptedReply> queue_;
    std::function<ScriptedReply(const RecordedRequest&)> handler_;
    std::vector<RecordedRequest> requests_;
    std::unique_ptr<detail::ServerCore> core_;  // last: its thread uses everything above
};

}  // namespace ordax::net::testing
