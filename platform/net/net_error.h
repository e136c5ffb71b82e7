#pragma once
// Outcome of an outside exchange (HTTP or SMTP) that did not complete. The text is meant for users
// and logs: it names what failed and where, and never carries a credential.
#include <string>

namespace ordax::net {

enum class ErrorKind {
    None,
    InvalidRequest,    // the caller's request cannot be sent as given (bad address, header, recipient)
    PlainTextRefused,  // an unencrypted address or login the caller did not explicitly allow
    Resolve,           // the host name is unknown
    Refused,           // nobody accepts connections at the address
    Timeout,           // the connect or total time-out elapsed
    Tls,               // TLS handshake or certificate verification failed
    Malformed,         // the peer's answer is not a usable HTTP/SMTP answer (garbage, empty, cut short)
    RedirectRefused,   // a redirect to another origin, or too many redirects
    TooLarge,          // the answer exceeds the configured size cap
    AuthFailed,        // the server refused the login
    Rejected,          // the mail server refused the sender, a recipient or the message
    Transport,         // any other transport failure
};

struct NetError {
    ErrorKind kind = ErrorKind::None;
    std::string text;

    explicit operator bool() const { return kind != ErrorKind::None; }
};

// A short English name of the kind ("time-out", "connection refused", ...).
const char* errorKindName(ErrorKind kind);

// The error of that kind, its text the kind's name followed by the detail.
NetError failure(ErrorKind kind, const std::string& detail);

}  // namespace ordax::net
