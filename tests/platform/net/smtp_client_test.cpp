// SMTP client against the fake mail server on 127.0.0.1: MIME message with recipients and
// attachments, STARTTLS and implicit TLS with certificate verification, login and failures.
#include "platform/net/smtp_client.h"

#include <gtest/gtest.h>

#include "platform/net/encoding.h"
#include "platform/net/testing/fake_smtp_server.h"
#include "platform/net/testing/mime_reader.h"

using namespace ordax::net;
using namespace ordax::net::testing;
using namespace std::chrono_literals;

namespace {

// The one address serves as the login, the envelope sender and the From header, so the checks
// below compare all three with this constant.
const std::string kUser = "faturamento@frigorifico.test";
const std::string kPassword = "M41l-S3nha!";

// With login false the credentials stay unset, so the server asks for no account. The refused
// address is set for every server but matters only to a test that adds it as a recipient.
FakeSmtpServer::Options serverOptions(FakeSmtpServer::Tls tls, bool login = true) {
    FakeSmtpServer::Options o;
    o.tls = tls;
    if (login) o.credentials = std::make_pair(kUser, kPassword);
    o.rejectRecipients = {"nobody@armazem.test"};
    return o;
}

// The server must already be running, because its port and CA file are read here. User and
// password are filled in even when login is false, so the authenticate flag alone decides whether
// they are used.
SmtpSettings settingsFor(const FakeSmtpServer& server, SmtpSettings::Security security, bool login = true) {
    SmtpSettings s;
    s.host = "127.0.0.1";
    s.port = server.port();
    s.security = security;
    s.authenticate = login;
    s.user = kUser;
    s.password = kPassword;
    // Verification succeeds because the client is given the fake server's own CA; the certificate
    // case clears this field to make the handshake fail.
    s.caFile = server.caFile();
    // Generous: under the sanitizers on a busy machine a TLS handshake takes over a second.
    s.connectTimeout = 10s;
    s.totalTimeout = 10s;
    return s;
}

// Every byte value once, including NUL and bare CR and LF, followed by CRLF, dot, CRLF, which is
// the SMTP end-of-data mark. Sent unencoded, that sequence would cut the message short and the
// tail "ROMANEIO 123" would be lost, so an intact attachment proves the encoding.
std::string allBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes + "\r\n.\r\nROMANEIO 123\n";
}

// Each value strains a different step: accents and an en dash in the name and subject need encoded
// headers, and the line holding just a dot in the text must survive SMTP dot handling. The 5000
// bytes become 6668 base64 characters, far beyond the 76 that MIME allows on one line.
MailMessage warehouseMail() {
    MailMessage m;
    m.from = kUser;
    m.fromName = "Expedição";
    m.to = {"armazem@armazem.test", "copia@armazem.test"};
    m.subject = "Referente ao Romaneio 123 – expedição";
    m.text = "Segue e-mail com o arquivo em anexo referente ao Romaneio 123\r\n.\r\nlinha após o ponto";
    m.attachments = {{"ROMANEIO123.TXT", allBytes(), "text/plain"},
                     {"dados.bin", std::string(5000, '\xAB'), "application/octet-stream"}};
    return m;
}

// Looks for the password as typed, in base64 as AUTH LOGIN sends it, and joined to the user name.
// The text is printed on failure to show where it leaked.
void expectNoSecret(const std::string& text) {
    for (const std::string& secret : {kPassword, base64Encode(kPassword), kUser + ":" + kPassword})
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

}  // namespace

TEST(SmtpClient, MessageWithTwoRecipientsAndAttachmentsArrivesIntact) {
    // Both ways into TLS must give the same result: upgrading a plain connection, and encrypting
    // from the first byte.
    for (auto [tls, security] : {std::pair{FakeSmtpServer::Tls::StartTls, SmtpSettings::Security::StartTls},
                                 std::pair{FakeSmtpServer::Tls::Implicit, SmtpSettings::Security::Tls}}) {
        FakeSmtpServer server(serverOptions(tls));
        const MailMessage sent = warehouseMail();
        // The error is true in a condition when sending failed, hence the ASSERT_FALSE; its text
        // then explains the failure.
        NetError error = sendMail(settingsFor(server, security), sent);
        ASSERT_FALSE(error) << error.text;

        auto received = server.messages();
        // Fatal on purpose, since received[0] below needs an element.
        ASSERT_EQ(received.size(), 1u);
        const ReceivedMail& mail = received[0];
        EXPECT_TRUE(mail.tls);
        EXPECT_EQ(mail.authUser, kUser);
        EXPECT_EQ(mail.mailFrom, kUser);
        // Compares the whole list, so a missing, repeated or reordered envelope recipient fails.
        EXPECT_EQ(mail.rcptTo, sent.to);

        MimeEntity msg = parseMime(mail.data);
        EXPECT_EQ(decodeHeaderText(*msg.header("Subject")), sent.subject);
        EXPECT_EQ(decodeHeaderText(*msg.header("From")), "Expedição <" + kUser + ">");
        EXPECT_EQ(*msg.header("To"), "armazem@armazem.test, copia@armazem.test");
        EXPECT_NE(msg.header("Date"), nullptr);
        EXPECT_NE(msg.header("Message-ID"), nullptr);
        EXPECT_EQ(*msg.header("MIME-Version"), "1.0");
        EXPECT_EQ(msg.mediaType(), "multipart/mixed");
        // One text part plus two attachments. Fatal because the parts are indexed below.
        ASSERT_EQ(msg.parts.size(), 3u);

        EXPECT_EQ(msg.parts[0].mediaType(), "text/plain");
        EXPECT_EQ(msg.parts[0].parameter("Content-Type", "charset"), "UTF-8");
        EXPECT_EQ(msg.parts[0].body, sent.text);
        for (std::size_t i = 0; i < sent.attachments.size(); ++i) {
            // Part 0 is the text, so attachment i sits at i + 1.
            const MimeEntity& part = msg.parts[i + 1];
            EXPECT_EQ(part.mediaType(), sent.attachments[i].mimeType);
            EXPECT_EQ(part.parameter("Content-Disposition", "filename"), sent.attachments[i].name);
            EXPECT_EQ(*part.header("Content-Transfer-Encoding"), "base64");
            // The parsed body is already decoded from base64, so it can be compared byte for byte
            // with what was sent.
            EXPECT_EQ(part.body, sent.attachments[i].bytes) << sent.attachments[i].name;
        }
    }
}

TEST(SmtpClient, PlainServerWithoutLogin) {
    FakeSmtpServer server(serverOptions(FakeSmtpServer::Tls::None, false));
    MailMessage m = warehouseMail();
    // Even without attachments the text is expected inside a multipart message, which is why it is
    // read from parts.at(0) below.
    m.attachments.clear();
    // Login is off on both sides, because asking for it over an unencrypted connection ends in
    // PlainTextRefused, as the failure table shows.
    NetError error = sendMail(settingsFor(server, SmtpSettings::Security::None, false), m);
    ASSERT_FALSE(error) << error.text;
    ASSERT_EQ(server.messages().size(), 1u);
    EXPECT_FALSE(server.messages()[0].tls);
    EXPECT_EQ(parseMime(server.messages()[0].data).parts.at(0).body, m.text);
}

TEST(SmtpClient, FailuresAreClassifiedWithoutThePassword) {
    using Tls = FakeSmtpServer::Tls;
    using Sec = SmtpSettings::Security;
    struct Case {
        const char* name;
        Tls serverTls;
        Sec security;
        // A plain function pointer, so the lambdas in the table cannot capture; they can still use
        // kPassword because it has namespace scope.
        void (*adjust)(SmtpSettings&, MailMessage&);
        ErrorKind kind;
        // Defaulted so that only the row where the server turns down the message itself has to set
        // it.
        bool serverRefusesMessages = false;
    };
    // Each row departs from a setup that would otherwise deliver. The wrong password is the real
    // one plus "x", so an error text quoting it would still contain kPassword and be caught. The
    // refused recipient follows two good ones, so one refusal must stop the whole message. A
    // server without STARTTLS must give a Tls error, not a fallback to plain text.
    const Case cases[] = {
        {"wrong password", Tls::StartTls, Sec::StartTls,
         [](SmtpSettings& s, MailMessage&) { s.password = kPassword + "x"; }, ErrorKind::AuthFailed},
        {"recipient refused", Tls::StartTls, Sec::StartTls,
         [](SmtpSettings&, MailMessage& m) { m.to.push_back("nobody@armazem.test"); }, ErrorKind::Rejected},
        {"message refused", Tls::StartTls, Sec::StartTls, [](SmtpSettings&, MailMessage&) {},
         ErrorKind::Rejected, true},
        {"certificate not trusted", Tls::StartTls, Sec::StartTls,
         [](SmtpSettings& s, MailMessage&) { s.caFile.clear(); }, ErrorKind::Tls},
        {"server without STARTTLS", Tls::None, Sec::StartTls, [](SmtpSettings&, MailMessage&) {},
         ErrorKind::Tls},
        {"login over plain text", Tls::None, Sec::None, [](SmtpSettings&, MailMessage&) {},
         ErrorKind::PlainTextRefused},
        {"nobody listening", Tls::StartTls, Sec::StartTls,
         [](SmtpSettings& s, MailMessage&) { s.port = closedPort(); }, ErrorKind::Refused},
        {"header injection", Tls::StartTls, Sec::StartTls,
         [](SmtpSettings&, MailMessage& m) { m.subject = "x\r\nBcc: victim@elsewhere.test"; },
         ErrorKind::InvalidRequest},
        {"bad recipient", Tls::StartTls, Sec::StartTls,
         [](SmtpSettings&, MailMessage& m) { m.to = {"armazem@armazem.test>\r\nRCPT TO:<x@y"}; },
         ErrorKind::InvalidRequest},
        {"no recipient", Tls::StartTls, Sec::StartTls, [](SmtpSettings&, MailMessage& m) { m.to.clear(); },
         ErrorKind::InvalidRequest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSmtpServer::Options options = serverOptions(c.serverTls);
        options.rejectMessages = c.serverRefusesMessages;
        // A new server for each case, so the final check for no messages cannot be upset by an
        // earlier row.
        FakeSmtpServer server(options);
        SmtpSettings settings = settingsFor(server, c.security);
        MailMessage message = warehouseMail();
        // Runs after the good settings and message are built, so its change is the last word
        // before sending.
        c.adjust(settings, message);
        NetError error = sendMail(settings, message);
        EXPECT_EQ(error.kind, c.kind) << error.text;
        EXPECT_FALSE(error.text.empty());
        expectNoSecret(error.text);
        EXPECT_TRUE(server.messages().empty());
    }
}
