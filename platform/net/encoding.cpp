/*
 * Turns text into percent-encoded query strings, and bytes into base64 and back. encodeQuery joins
 * its items by running percentEncode over each key and value. The two base64 functions share one
 * alphabet, from which the decoder builds its reverse table on first use. Apart from that table,
 * which never changes once built, no state survives between calls.
 */
#include "platform/net/encoding.h"

#include <array>

namespace ordax::net {

namespace {

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

constexpr char kHex[] = "0123456789ABCDEF";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string percentEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    // The unsigned type matters: as a negative char, a byte such as 0xC3 would index outside kHex.
    // Here it gives C and 3, so "%C3".
    for (unsigned char c : text) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string encodeQuery(const std::vector<QueryItem>& items) {
    std::string out;
    for (const QueryItem& item : items) {
        // An item adds at least "=", so an empty out marks the first item even when its key and
        // value are empty.
        if (!out.empty()) out += '&';
        out += percentEncode(item.key);
        out += '=';
        out += percentEncode(item.value);
    }
    return out;
}

std::string base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes become 24 bits, read as four 6-bit indexes from the top: "Man" gives 19, 22,
        // 5, 46, so "TWFu".
        unsigned v =
            (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    // One or two bytes remain, and '=' fills the group to four characters: "M" gives "TQ==" and
    // "Ma" gives "TWE=".
    if (i < bytes.size()) {
        unsigned v = (unsigned char)bytes[i] << 16;
        if (i + 1 < bytes.size()) v |= (unsigned char)bytes[i + 1] << 8;
        out += kBase64[v >> 18];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    static const std::array<signed char, 256> table = [] {
        std::array<signed char, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 64; ++i) t[(unsigned char)kBase64[i]] = static_cast<signed char>(i);
        return t;
    }();
    std::string out;
    unsigned acc = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : text) {
        if (c == '\r' || c == '\n' || c == ' ' || c == '\t') continue;
        // After the first '=' just blanks, line breaks and further '=' are accepted; a data
        // character then makes the result nullopt.
        if (c == '=') {
            padding = true;
            continue;
        }
        if (padding || table[c] < 0) return std::nullopt;
        // acc is never cleared: old bits shift out at the top, and just the low "bits" bits are
        // still pending. For "TWFu" that count runs 6, 12 to 4, 10 to 2, 8 to 0, giving a byte at
        // each drop.
        acc = (acc << 6) | static_cast<unsigned>(table[c]);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace ordax::net
