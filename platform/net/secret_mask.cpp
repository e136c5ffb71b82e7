#include "platform/net/secret_mask.h"

#include <algorithm>
#include <cstdint>

namespace ordax::net {

namespace {

bool continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The code point that starts at `at` (a byte that cannot start one stands for itself, above the
// Unicode range).
char32_t codePointAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return lead;
    const int more = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || at + std::size_t(more) >= text.size()) return 0x110000 + lead;
    char32_t cp = lead & (0x3F >> more);
    for (int i = 1; i <= more; ++i) {
        const auto b = static_cast<unsigned char>(text[at + i]);
        if (!continuation(b)) return 0x110000 + lead;
        cp = (cp << 6) | (b & 0x3F);
    }
    return cp;
}

// The code point that ends just before `end`.
char32_t codePointBefore(std::string_view text, std::size_t end) {
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && continuation(static_cast<unsigned char>(text[start]))) --start;
    return codePointAt(text.substr(0, end), start);
}

// Letters and digits of any script. Outside ASCII, Latin-1's signs and spaces and the common
// punctuation, currency, symbol and emoji blocks are not; an undecodable byte counts as part of a
// word.
bool letterOrDigit(char32_t c) {
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c < 0xC0)  // ª ² ³ µ ¹ º ¼ ½ ¾
        return c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA ||
               (c >= 0xBC && c <= 0xBE);
    if (c == 0xD7 || c == 0xF7) return false;  // × ÷
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kSigns[] = {{0x2000, 0x206F}, {0x20A0, 0x20CF},  {0x2190, 0x2BFF},
                                       {0x3000, 0x303F}, {0xFE10, 0xFE1F},  {0xFE30, 0xFE6F},
                                       {0xFFF0, 0xFFFF}, {0x1F000, 0x1FAFF}};
    return std::none_of(std::begin(kSigns), std::end(kSigns),
                        [c](const Range& r) { return c >= r.first && c <= r.last; });
}

bool hexDigit(char b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
}

// A percent escape ("%3D") just before `at`: a URL-encoded echo separates a value from what stands
// before it with one, so the escape's hex digits are not glued to the value. (One after a value
// starts with "%", which glues to nothing.)
bool escapeBefore(std::string_view text, std::size_t at) {
    return at >= 3 && text[at - 3] == '%' && hexDigit(text[at - 2]) && hexDigit(text[at - 1]);
}

std::size_t characters(std::string_view s) {
    return std::size_t(std::count_if(s.begin(), s.end(), [](char b) { return !continuation(b); }));
}

}  // namespace

std::string maskSecrets(std::string text, std::vector<std::string> secrets, std::string_view mask) {
    std::stable_sort(secrets.begin(), secrets.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& s : secrets) {
        if (s.empty()) continue;
        const bool shortSecret = characters(s) < kShortSecretLength;
        const bool wordStart = letterOrDigit(codePointAt(s, 0));
        const bool wordEnd = letterOrDigit(codePointBefore(s, s.size()));
        std::size_t at = text.find(s);
        while (at != std::string::npos) {
            const std::size_t end = at + s.size();
            const bool glued =
                shortSecret && ((wordStart && at > 0 && letterOrDigit(codePointBefore(text, at)) &&
                                 !escapeBefore(text, at)) ||
                                (wordEnd && end < text.size() && letterOrDigit(codePointAt(text, end))));
            if (glued) {
                at = text.find(s, at + 1);
            } else {
                text.replace(at, s.size(), mask);
                at = text.find(s, at + mask.size());
            }
        }
    }
    return text;
}

}  // namespace ordax::net
