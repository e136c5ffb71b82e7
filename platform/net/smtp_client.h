#pragma once
// Blocking SMTP client over libcurl: one message (text body and attachments, MIME multipart) to
// one or more recipients.
//
// The connection is encrypted unless the settings say Security::None on purpose; certificates and
// host names are verified, and a login over an unencrypted connection is refused, so a password
// never crosses the network in clear. Error texts never hold the password.
#include <chrono>
#include <string>
#include <vector>

#include "platform/net/net_error.h"

namespace ordax::net {

struct SmtpSettings {
    enum class Security {
        StartTls,  // plain connection upgraded with STARTTLS (required, never skipped)
        Tls,       // TLS from the first byte (smtps, usually port 465)
        None,      // no encryption: only for servers that offer none, and then without login
    };

    std::string host;
    int port = 587;
    Security security = Security::StartTls;
    bool authenticate = false;  // log in with user and password (the server's choice of PLAIN/LOGIN/...)
    std::string user;
    std::string password;
    std::string caFile;  // PEM file of certificate authorities trusted besides the system's
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{60000};
};

struct MailAttachment {
    std::string name;   // file name shown to the recipient
    std::string bytes;  // content, sent base64-encoded
    std::string mimeType = "application/octet-stream";
};

struct MailMessage {
    std::string from;             // sender address (envelope and header)
    std::string fromName;         // optional display name
    std::vector<std::string> to;  // one or more recipient addresses
    std::string subject;          // UTF-8
    std::string text;             // UTF-8 plain-text body
    std::vector<MailAttachment> attachments;
};

// Sends the message; an empty NetError means the server accepted it for every recipient.
// Never throws for network or server failures.
NetError sendMail(const SmtpSettings& settings, const MailMessage& message);

}  // namespace ordax::net
