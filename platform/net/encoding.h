#pragma once
// Encodings the HTTP and mail clients need and that their callers use to build requests.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ordax::net {

// One query value as the caller means it; the client encodes it.
struct QueryItem {
    std::string key;
    std::string value;
};

// RFC 3986 percent-encoding: every byte other than A-Z a-z 0-9 - . _ ~ becomes %XX (upper case).
// Fit for query keys and values and for single path segments (a "/" is encoded too).
std::string percentEncode(std::string_view text);

// "k1=v1&k2=v2" with keys and values percent-encoded, in the given order.
std::string encodeQuery(const std::vector<QueryItem>& items);

std::string base64Encode(std::string_view bytes);
// Decodes standard base64, ignoring line breaks and blanks; nullopt on any other invalid character.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace ordax::net
