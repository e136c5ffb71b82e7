/*
 * Plays the server side of SMTP for one client at a time and keeps the mails it accepts. The
 * constructor prepares the TLS material when it is needed and then starts the background thread,
 * which calls serve() for each connection. serve() reads commands line by line and fills one
 * ReceivedMail as AUTH, MAIL, RCPT and DATA arrive, so MAIL must come before RCPT and an accepted
 * RCPT before DATA. An accepted mail is copied into messages_, which the server thread and the
 * test's thread share under mutex_. A failed read or write ends the connection.
 */
#include "platform/net/testing/fake_smtp_server.h"

#include <algorithm>
#include <cctype>

#include "platform/net/encoding.h"

namespace ordax::net::testing {

namespace {

// The lambda takes unsigned char because toupper is undefined for negative char values, which
// bytes above 127 can be.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Only the line is upper-cased, so the prefix must be given in upper case. The size test comes
// first, so a line shorter than the prefix is no match.
bool startsWithNoCase(const std::string& line, std::string_view prefix) {
    return line.size() >= prefix.size() && upper(line.substr(0, prefix.size())) == prefix;
}

// The address between < and > after "MAIL FROM:" or "RCPT TO:".
std::string pathOf(const std::string& line) {
    // When there is no '<', open is npos, the second search finds nothing either, and the result
    // is an empty address. "MAIL FROM:<a@b> SIZE=9" gives "a@b"; the null sender "<>" gives an
    // empty string too.
    auto open = line.find('<');
    auto close = line.find('>', open);
    if (open == std::string::npos || close == std::string::npos) return {};
    return line.substr(open + 1, close - open - 1);
}

// Bounds the memory one DATA block can take. It is compared before a line is appended, so the text
// may pass it by one line before the connection is dropped.
constexpr std::size_t kMaxMessage = 64u * 1024u * 1024u;

}  // namespace

FakeSmtpServer::FakeSmtpServer(Options options) : options_(std::move(options)) {
    // Without TLS no certificates are made, and caFile() relies on that to return an empty path.
    if (options_.tls != Tls::None) {
        certificates_ = std::make_unique<TestCertificates>();
        tlsContext_ = detail::newServerContext(*certificates_);
    }
    // The thread starts inside this constructor and may call serve() at once, so the options and
    // the TLS context must be complete before this line.
    core_ = std::make_unique<detail::ServerCore>([this](detail::Stream& s) { serve(s); }, options_.lifetime);
}

FakeSmtpServer::~FakeSmtpServer() {
    // Joins the server thread while the mutex, the messages and the TLS context that serve() uses
    // still exist.
    core_.reset();
}

int FakeSmtpServer::port() const {
    return core_->port();
}

std::string FakeSmtpServer::caFile() const {
    return certificates_ ? certificates_->caFile() : std::string();
}

std::vector<ReceivedMail> FakeSmtpServer::messages() const {
    std::lock_guard lock(mutex_);
    // The copy is made while the lock is still held, so the caller gets a stable snapshot even if
    // another mail arrives.
    return messages_;
}

void FakeSmtpServer::serve(detail::Stream& s) {
    // With implicit TLS the handshake comes before the greeting; with StartTls the session begins
    // in plain text and is upgraded on command.
    if (options_.tls == Tls::Implicit && !s.startTls(tlsContext_.get())) return;
    if (!s.write("220 fake.test ESMTP ready\r\n")) return;

    // Lives as long as the connection: the login fields carry over to later mails, while MAIL FROM
    // replaces the sender and empties the recipient list.
    ReceivedMail mail;
    bool authenticated = false;
    bool inTransaction = false;
    // Returns whether the reply could be written, not whether the login passed; that is left in
    // authenticated. A failed attempt also cancels an earlier login, and with no configured
    // credentials the answer is 535.
    auto checkCredentials = [&](const std::string& user, const std::string& password) {
        authenticated = options_.credentials && options_.credentials->first == user &&
                        options_.credentials->second == password;
        if (authenticated) mail.authUser = user;
        return s.write(authenticated ? "235 2.7.0 Authentication successful\r\n"
                                     : "535 5.7.8 Authentication failed\r\n");
    };

    std::string line;
    while (s.readLine(line)) {
        if (startsWithNoCase(line, "EHLO")) {
            std::string reply = "250-fake.test\r\n";
            // Offered only until the connection is encrypted, so the EHLO repeated after the
            // handshake no longer lists it.
            if (options_.tls == Tls::StartTls && !s.secure()) reply += "250-STARTTLS\r\n";
            if (options_.credentials) reply += "250-AUTH PLAIN LOGIN\r\n";
            // The space after 250 marks the last line of the reply; the earlier lines use "250-".
            // This line must therefore stay last.
            reply += "250 8BITMIME\r\n";
            if (!s.write(reply)) return;
        } else if (startsWithNoCase(line, "HELO")) {
            if (!s.write("250 fake.test\r\n")) return;
        } else if (startsWithNoCase(line, "STARTTLS")) {
            if (options_.tls != Tls::StartTls || s.secure()) {
                if (!s.write("502 5.5.1 not offered\r\n")) return;
                continue;
            }
            // The 220 must leave in plain text before the handshake starts. If the handshake fails
            // there is no usable session left, so the connection ends.
            if (!s.write("220 2.0.0 go ahead\r\n") || !s.startTls(tlsContext_.get())) return;
            authenticated = false;  // the client starts over with EHLO
        } else if (startsWithNoCase(line, "AUTH PLAIN")) {
            // "AUTH PLAIN " is 11 characters long, so an initial response starts at index 11.
            // Without one, the empty 334 challenge asks for it on the next line.
            std::string encoded = line.size() > 11 ? line.substr(11) : std::string();
            if (encoded.empty()) {
                if (!s.write("334 \r\n") || !s.readLine(encoded)) return;
            }
            auto decoded = base64Decode(encoded);
            mail.authMechanism = "PLAIN";
            // authzid \0 user \0 password
            auto first = decoded ? decoded->find('\0') : std::string::npos;
            // For "\0user\0pw", first is 0 and second is 5, so the user is the 4 characters from
            // index 1 and the password starts at index 6. Undecodable base64 or a missing
            // separator leaves second at npos and gets 501.
            auto second = first == std::string::npos ? std::string::npos : decoded->find('\0', first + 1);
            if (second == std::string::npos) {
                if (!s.write("501 5.5.2 bad PLAIN response\r\n")) return;
                continue;
            }
            if (!checkCredentials(decoded->substr(first + 1, second - first - 1),
                                  decoded->substr(second + 1)))
                return;
        } else if (startsWithNoCase(line, "AUTH LOGIN")) {
            std::string user64, pass64;
            // A user name sent along with the command skips the first challenge; the password is
            // asked for in either case.
            if (line.size() > 11) {
                user64 = line.substr(11);
            } else if (!s.write("334 VXNlcm5hbWU6\r\n") || !s.readLine(user64)) {
                return;
            }
            if (!s.write("334 UGFzc3dvcmQ6\r\n") || !s.readLine(pass64)) return;
            mail.authMechanism = "LOGIN";
            if (!checkCredentials(base64Decode(user64).value_or(""), base64Decode(pass64).value_or("")))
                return;
        } else if (startsWithNoCase(line, "MAIL FROM:")) {
            if (options_.credentials && !authenticated) {
                if (!s.write("530 5.7.0 Authentication required\r\n")) return;
                continue;
            }
            mail.mailFrom = pathOf(line);
            mail.rcptTo.clear();
            inTransaction = true;
            if (!s.write("250 2.1.0 OK\r\n")) return;
        } else if (startsWithNoCase(line, "RCPT TO:")) {
            std::string to = pathOf(line);
            const auto& rejected = options_.rejectRecipients;
            if (!inTransaction) {
                if (!s.write("503 5.5.1 MAIL first\r\n")) return;
            } else if (std::find(rejected.begin(), rejected.end(), to) != rejected.end()) {
                if (!s.write("550 5.1.1 No such user\r\n")) return;
            } else {
                mail.rcptTo.push_back(to);
                if (!s.write("250 2.1.5 OK\r\n")) return;
            }
        } else if (startsWithNoCase(line, "DATA")) {
            if (!inTransaction || mail.rcptTo.empty()) {
                if (!s.write("503 5.5.1 RCPT first\r\n")) return;
                continue;
            }
            if (!s.write("354 End data with <CR><LF>.<CR><LF>\r\n")) return;
            std::string data, dataLine;
            for (;;) {
                if (!s.readLine(dataLine) || data.size() > kMaxMessage) return;
                if (dataLine == ".") break;
                if (dataLine.starts_with('.')) dataLine.erase(0, 1);  // undo dot stuffing
                data += dataLine + "\r\n";
            }
            // The transaction is over whether the mail is accepted or refused, so the next one
            // needs a new MAIL FROM.
            inTransaction = false;
            if (options_.rejectMessages) {
                if (!s.write("554 5.6.0 Message refused\r\n")) return;
                continue;
            }
            mail.data = std::move(data);
            mail.tls = s.secure();
            {
                // The inner block releases the lock before the reply is written, so a slow client
                // cannot hold up messages().
                std::lock_guard lock(mutex_);
                messages_.push_back(mail);  // recorded before the client hears it was accepted
            }
            if (!s.write("250 2.0.0 OK queued\r\n")) return;
        } else if (startsWithNoCase(line, "RSET")) {
            inTransaction = false;
            mail.rcptTo.clear();
            if (!s.write("250 2.0.0 OK\r\n")) return;
        } else if (startsWithNoCase(line, "NOOP")) {
            if (!s.write("250 2.0.0 OK\r\n")) return;
        } else if (startsWithNoCase(line, "QUIT")) {
            s.write("221 2.0.0 Bye\r\n");
            return;
        } else {
            if (!s.write("502 5.5.2 Command not recognised\r\n")) return;
        }
    }
}

}  // namespace ordax::net::testing
