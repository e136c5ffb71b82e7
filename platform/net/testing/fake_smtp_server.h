#pragma once
// An SMTP server on 127.0.0.1 for tests: it speaks EHLO/HELO, STARTTLS, AUTH PLAIN and LOGIN,
// MAIL FROM, RCPT TO, DATA, RSET, NOOP and QUIT, and records each message as received (dot
// stuffing undone) so tests can read its headers and parts (see mime_reader.h).
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/testing/server_core.h"
#include "platform/net/testing/test_certificates.h"

namespace ordax::net::testing {

struct ReceivedMail {
    std::string mailFrom;             // envelope sender, without brackets
    std::vector<std::string> rcptTo;  // envelope recipients, without brackets
    std::string data;                 // the message text (headers and body) as sent
    std::string authMechanism;        // "PLAIN", "LOGIN" or empty
    std::string authUser;
    bool tls = false;  // the message travelled over TLS
};

class FakeSmtpServer {
  public:
    enum class Tls { None, StartTls, Implicit };
    struct Options {
        Tls tls = Tls::None;
        // When set, AUTH is offered and required before MAIL FROM, and only these credentials pass.
        std::optional<std::pair<std::string, std::string>> credentials;
        // Recipients refused with 550.
        std::vector<std::string> rejectRecipients;
        // Refuse every message with 554 after its data (it is then not recorded).
        bool rejectMessages = false;
        std::chrono::milliseconds lifetime{30000};
    };

    FakeSmtpServer() : FakeSmtpServer(Options{}) {}
    explicit FakeSmtpServer(Options options);
    ~FakeSmtpServer();

    int port() const;
    std::string caFile() const;  // empty without TLS
    std::vector<ReceivedMail> messages() const;

  private:
    void serve(detail::Stream& stream);

    Options options_;
    std::unique_ptr<TestCertificates> certificates_;
    detail::SslContext tlsContext_;
    mutable std::mutex mutex_;
    std::vector<ReceivedMail> messages_;
    std::unique_ptr<detail::ServerCore> core_;  // last: its thread uses everything above
};

}  // namespace ordax::net::testing
