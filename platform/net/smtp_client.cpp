/*
 * Sends one mail as a single libcurl transfer. The settings and message are checked in full before
 * a handle is created, because later steps paste their strings into the URL, the envelope and the
 * header lines. Then the connection options, the envelope, the headers and the MIME parts are set
 * on the handle, and one blocking perform does the whole exchange. A failure is turned into an
 * error kind, refined by the server's reply code, and its text is masked before it is returned.
 * Calls share nothing here but the counter used for message identifiers.
 */
#include "platform/net/smtp_client.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <ctime>
#include <random>

#include "platform/net/curl_support.h"
#include "platform/net/encoding.h"
#include "platform/net/secret_mask.h"

namespace ordax::net {

using namespace detail;

namespace {

struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;

// NUL counts as a break too, since C strings handed to libcurl would end there. The explicit
// length 3 keeps that NUL in the search set.
bool hasLineBreak(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Accepts a bracketed IPv6 literal such as "[::1]", or letters, digits, dots and hyphens.
// Characters like "/", "@" or a bare ":" would change the meaning of the URL that sendMail builds
// from the host.
bool validHost(std::string_view host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        return std::all_of(host.begin() + 1, host.end() - 1,
                           [](unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; });
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-';
    });
}

// A bare address "local@domain" as it goes between angle brackets in the envelope and headers.
bool validAddress(std::string_view a) {
    // Exactly one "@" is allowed, with something on both sides of it.
    auto at = a.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == a.size() ||
        a.find('@', at + 1) != std::string_view::npos)
        return false;
    // Printable ASCII without spaces, brackets, commas or quotes: an address can then neither
    // close its angle brackets nor add an entry to the comma-separated To header.
    return std::all_of(a.begin(), a.end(), [](unsigned char c) {
        return c > 0x20 && c < 0x7F &&
               std::string_view("<>()[],;:\\\"").find(static_cast<char>(c)) == std::string_view::npos;
    });
}

// A ";" is refused, so a type cannot carry parameters: "text/plain" passes, "text/plain;
// charset=x" does not.
bool validMimeType(std::string_view t) {
    auto slash = t.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == t.size()) return false;
    return std::all_of(t.begin(), t.end(), [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view("/!#$&^_.+-").find(static_cast<char>(c)) != std::string_view::npos;
    });
}

// Printable ASCII only; a tab or another control character makes it false.
bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}

// RFC 2047 encoded words for a header text that is not plain ASCII; words are cut between UTF-8
// characters so that each decodes on its own.
std::string headerText(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // 45 bytes become 60 base64 characters, and the 12 characters around them make 72, within
        // the 75 that RFC 2047 allows for an encoded word.
        std::size_t end = std::min(text.size(), i + 45);
        while (end < text.size() && end > i && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        // A run made only of continuation bytes (invalid UTF-8) backs up to i; without the full
        // cut the loop would never advance.
        if (end == i) end = std::min(text.size(), i + 45);
        if (!out.empty()) out += ' ';
        out += "=?UTF-8?B?" + base64Encode(text.substr(i, end - i)) + "?=";
        i = end;
    }
    return out;
}

// A result that is not empty ends in a space, which separates it from the "<" of the address; an
// empty name leaves the address alone.
std::string displayName(const std::string& name) {
    if (name.empty()) return {};
    if (isAscii(name) && name.find_first_of("\"\\") == std::string::npos) return "\"" + name + "\" ";
    return headerText(name) + " ";
}

// RFC 5322 date in UTC, with English names whatever the process locale is.
std::string mailDate() {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[tm.tm_wday], tm.tm_mday,
                  months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string messageId(const std::string& from) {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
    return "<" + std::to_string(stamp) + "." + std::to_string(rd()) + "." + std::to_string(++counter) +
           from.substr(from.find('@')) + ">";
}

// Returns the first failure found, or an empty error. It opens no connection, so a refused message
// leaves no trace on the server.
NetError checkMessage(const SmtpSettings& s, const MailMessage& m) {
    if (!validHost(s.host))
        return failure(ErrorKind::InvalidRequest, "the mail server's host name is not valid");
    if (s.port <= 0 || s.port > 65535)
        return failure(ErrorKind::InvalidRequest, "the mail server's port is not valid");
    if (s.authenticate && s.security == SmtpSettings::Security::None)
        return failure(ErrorKind::PlainTextRefused,
                    "login over an unencrypted connection refused (smtp " + s.host + ")");
    if (s.authenticate && (s.user.empty() || hasLineBreak(s.user) || hasLineBreak(s.password)))
        return failure(ErrorKind::InvalidRequest,
                    "the mail login's user name or password is empty or not valid");
    if (!validAddress(m.from)) return failure(ErrorKind::InvalidRequest, "the sender address is not valid");
    if (m.to.empty()) return failure(ErrorKind::InvalidRequest, "the message has no recipient");
    // One bad recipient refuses the whole message. The address is quoted in the error only if it
    // is printable ASCII, otherwise as "?".
    for (const std::string& to : m.to)
        if (!validAddress(to))
            return failure(ErrorKind::InvalidRequest,
                        "the recipient address \"" +
                            (isAscii(to) && !hasLineBreak(to) ? to : std::string("?")) + "\" is not valid");
    if (hasLineBreak(m.subject) || hasLineBreak(m.fromName))
        return failure(ErrorKind::InvalidRequest, "the subject or sender name holds a line break");
    for (const MailAttachment& a : m.attachments) {
        // The length 6 covers CR, LF, NUL, quote, backslash and slash. This check comes before the
        // type check because that one's error text repeats the name.
        if (a.name.empty() || a.name.find_first_of(std::string_view("\r\n\0\"\\/", 6)) != std::string::npos)
            return failure(ErrorKind::InvalidRequest,
                        "an attachment's name is empty or holds a forbidden character");
        if (!validMimeType(a.mimeType))
            return failure(ErrorKind::InvalidRequest, "the type of attachment " + a.name + " is not valid");
    }
    return {};
}

// Lists the forms in which the password may turn up in an error text: plain, joined to the user
// name, and base64-encoded as the LOGIN and PLAIN mechanisms send it. PLAIN encodes NUL, user,
// NUL, password as one string, so the encoded password alone would not match it.
std::vector<std::string> secretsOf(const SmtpSettings& s) {
    if (s.password.empty()) return {};
    return {s.password, s.user + ":" + s.password, base64Encode(s.password),
            base64Encode(std::string(1, '\0') + s.user + std::string(1, '\0') + s.password)};
}

}  // namespace

NetError sendMail(const SmtpSettings& settings, const MailMessage& message) {
    if (NetError e = checkMessage(settings, message)) return e;
    const std::string where = "smtp " + settings.host + ":" + std::to_string(settings.port);

    EasyHandle h = newEasyHandle();
    CURL* c = h.get();
    char errorBuffer[CURL_ERROR_SIZE];
    applyCommonOptions(c, settings.caFile, errorBuffer);

    const bool implicitTls = settings.security == SmtpSettings::Security::Tls;
    const std::string url = std::string(implicitTls ? "smtps://" : "smtp://") + settings.host + ":" +
                            std::to_string(settings.port);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Limits the handle to the one scheme chosen above.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, implicitTls ? "smtps" : "smtp");
    // CURLUSESSL_ALL makes the transfer fail when the server does not offer STARTTLS;
    // CURLUSESSL_TRY would carry on in clear.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     static_cast<long>(settings.security == SmtpSettings::Security::None ? CURLUSESSL_NONE
                                                                                         : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    if (settings.authenticate) {
        curl_easy_setopt(c, CURLOPT_USERNAME, settings.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, settings.password.c_str());
    }

    const std::string from = "<" + message.from + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    // libcurl keeps pointers to this list, the header list and the MIME tree instead of copying
    // them, so they must stay alive until curl_easy_perform returns.
    Slist recipients;
    std::string toHeader;
    // One pass fills both the envelope and the visible To header, so every recipient sees the
    // others. Duplicates are kept.
    for (const std::string& to : message.to) {
        append(recipients, "<" + to + ">");
        toHeader += (toHeader.empty() ? "" : ", ") + to;
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());

    Slist headers;
    append(headers, "Date: " + mailDate());
    append(headers, "From: " + displayName(message.fromName) + "<" + message.from + ">");
    append(headers, "To: " + toHeader);
    append(headers, "Subject: " + headerText(message.subject));
    append(headers, "Message-ID: " + messageId(message.from));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    Mime mime(curl_mime_init(c));
    if (!mime) throw std::bad_alloc();
    curl_mimepart* text = curl_mime_addpart(mime.get());
    // The data is copied by explicit size, so NUL bytes in the text or in an attachment are kept.
    curl_mime_data(text, message.text.data(), message.text.size());
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const MailAttachment& a : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_data(part, a.bytes.data(), a.bytes.size());
        curl_mime_filename(part, a.name.c_str());
        curl_mime_type(part, a.mimeType.c_str());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK) return {};
    // Holds the last reply code received, and stays 0 if the server never answered.
    long reply = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
    ErrorKind kind = kindOf(code);
    // A reply code of 4xx/5xx to MAIL FROM, RCPT TO or the message's data: the server said no.
    if ((kind == ErrorKind::Transport || kind == ErrorKind::Malformed) && reply >= 400)
        kind = ErrorKind::Rejected;
    std::string detail =
        kind == ErrorKind::Timeout
            ? "no answer within " + std::to_string(settings.totalTimeout.count()) + " ms"
            : (errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code)));
    // Masking runs over the finished text, because libcurl's message may quote a server reply that
    // echoes the login.
    return {kind, maskSecrets(std::string(errorKindName(kind)) + ": " + detail + " (" + where + ")",
                              secretsOf(settings))};
}

}  // namespace ordax::net
