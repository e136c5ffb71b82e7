#pragma once
// Reads a received mail message back into headers and decoded parts, for tests that check what
// a mail client sent.
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_client.h"

namespace ordax::net::testing {

struct MimeEntity {
    Headers headers;                // unfolded, in order
    std::string body;               // decoded (base64, quoted-printable); a multipart's preamble
    std::vector<MimeEntity> parts;  // of a multipart entity

    const std::string* header(std::string_view name) const { return findHeader(headers, name); }
    // Lower-cased "type/subtype" of Content-Type ("text/plain" when absent).
    std::string mediaType() const;
    // A parameter of a header, e.g. parameter("Content-Disposition", "filename"); "" when absent.
    std::string parameter(std::string_view headerName, std::string_view name) const;
};

MimeEntity parseMime(std::string_view message);

// A header value with its RFC 2047 encoded words ("=?UTF-8?B?...?=", "=?UTF-8?Q?...?=") decoded.
std::string decodeHeaderText(std::string_view value);

}  // namespace ordax::net::testing
