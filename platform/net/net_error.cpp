/*
 * Maps error kinds to fixed English names and builds errors whose text opens with that name, so
 * kind and wording agree.
 */
#include "platform/net/net_error.h"

namespace ordax::net {

const char* errorKindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::None:
            return "no error";
        case ErrorKind::InvalidRequest:
            return "invalid request";
        case ErrorKind::PlainTextRefused:
            return "unencrypted connection not allowed";
        case ErrorKind::Resolve:
            return "unknown host";
        case ErrorKind::Refused:
            return "connection refused";
        case ErrorKind::Timeout:
            return "time-out";
        case ErrorKind::Tls:
            return "TLS failure";
        case ErrorKind::Malformed:
            return "malformed answer";
        case ErrorKind::RedirectRefused:
            return "redirect refused";
        case ErrorKind::TooLarge:
            return "answer too large";
        case ErrorKind::AuthFailed:
            return "login refused";
        case ErrorKind::Rejected:
            return "rejected by the server";
        case ErrorKind::Transport:
            return "transport failure";
    }
    // Reached only by a value that matches no enumerator, such as one made by a cast; without a
    // default label a compiler can warn about a kind left out above.
    return "transport failure";
}

// For example, Timeout with the detail "x" gives the text "time-out: x".
NetError failure(ErrorKind kind, const std::string& detail) {
    return {kind, std::string(errorKindName(kind)) + ": " + detail};
}

}  // namespace ordax::net
