/*
 * Turns the raw text of a mail into a tree of entities. parseMime() splits off the headers, reads
 * the media type and boundary from them, and then either calls itself for each part of a multipart
 * or undoes the transfer encoding of a single body. Header values stay as sent apart from
 * unfolding and trimming; a test passes them to decodeHeaderText() when it wants the readable
 * text. Malformed input does not raise an error here: text that cannot be decoded is mostly kept
 * as it stands.
 */
#include "platform/net/testing/mime_reader.h"

#include <algorithm>
#include <cctype>

#include "platform/net/encoding.h"
#include "platform/net/testing/server_core.h"

namespace ordax::net::testing {

namespace {

using detail::trim;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Returns -1 for a character that is no hex digit, which the caller uses to tell an escape from a
// plain '='.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "=3D" becomes 3 * 16 + 13 = 61, the character '='. An '=' that starts neither a soft break nor a
// valid escape is copied unchanged. The underscore rule applies to header words only; in a body
// '_' is ordinary text.
std::string decodeQuotedPrintable(std::string_view s, bool underscoreIsSpace) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '=' && i + 1 < s.size() && (s[i + 1] == '\r' || s[i + 1] == '\n')) {  // soft line break
            // Skips CR LF or a single line end; the loop's own increment accounts for the '='.
            i += (s[i + 1] == '\r' && i + 2 < s.size() && s[i + 2] == '\n') ? 2 : 1;
        } else if (c == '=' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
            i += 2;
        } else if (c == '_' && underscoreIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// Splits header block and body at the first empty line; unfolds continuation lines.
void splitEntity(std::string_view text, Headers& headers, std::string_view& body) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) break;
        // "Subject: a" followed by " b" becomes the value "a b". An indented line before any
        // header has nothing to continue and is handled like a normal line.
        if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
            headers.back().value += " " + trim(line);
            continue;
        }
        auto colon = line.find(':');
        // A line without a colon is dropped.
        if (colon != std::string_view::npos)
            headers.push_back({std::string(line.substr(0, colon)), trim(line.substr(colon + 1))});
    }
    // Here pos is just past the empty line, or at the end of the text when there was none, which
    // gives an empty body.
    body = text.substr(std::min(pos, text.size()));
}

}  // namespace

std::string MimeEntity::mediaType() const {
    const std::string* ct = header("Content-Type");
    if (!ct) return "text/plain";
    return lower(trim(std::string_view(*ct).substr(0, ct->find(';'))));
}

std::string MimeEntity::parameter(std::string_view headerName, std::string_view name) const {
    const std::string* value = header(headerName);
    if (!value) return {};
    std::string_view rest(*value);
    for (auto semi = rest.find(';'); semi != std::string_view::npos; semi = rest.find(';')) {
        // Moves past the semicolon before anything else, so the continue statements below still
        // make progress.
        rest.remove_prefix(semi + 1);
        std::string_view param = rest.substr(0, rest.find(';'));
        auto eq = param.find('=');
        if (eq == std::string_view::npos) continue;
        // Parameter names are compared without regard to case, while the value keeps its case,
        // which matters for boundaries and file names.
        if (lower(trim(param.substr(0, eq))) != lower(std::string(name))) continue;
        std::string v = trim(param.substr(eq + 1));
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        return v;
    }
    return {};
}

MimeEntity parseMime(std::string_view message) {
    MimeEntity entity;
    std::string_view body;
    splitEntity(message, entity.headers, body);

    if (entity.mediaType().starts_with("multipart/")) {
        const std::string delimiter = "--" + entity.parameter("Content-Type", "boundary");
        std::size_t at = body.find(delimiter);
        // The text before the first delimiter is the preamble. With no delimiter in the body, at
        // is npos, so the whole body is kept here and there are no parts.
        entity.body = std::string(body.substr(0, at));
        while (at != std::string_view::npos) {
            std::size_t start = at + delimiter.size();
            if (body.substr(start, 2) == "--") break;  // closing delimiter
            // Skips the rest of the delimiter line; the part begins on the next one.
            start = body.find('\n', start);
            if (start == std::string_view::npos) break;
            ++start;
            std::size_t next = body.find("\n" + delimiter, start);
            if (next == std::string_view::npos) break;
            std::size_t end = next;  // the line break before the delimiter belongs to it
            // In "A\r\n--b" the match is at index 2 and the CR at index 1, so the part is just
            // "A". The CR belongs to the delimiter as well.
            if (end > start && body[end - 1] == '\r') --end;
            entity.parts.push_back(parseMime(body.substr(start, end - start)));
            // Steps over the line feed so that at points to the first dash of the delimiter, as
            // the loop expects.
            at = next + 1;
        }
        return entity;
    }

    const std::string* cte = entity.header("Content-Transfer-Encoding");
    std::string encoding = cte ? lower(trim(*cte)) : std::string();
    // Undecodable base64 yields a visible marker instead of an exception, so a test comparing the
    // body fails with a telling value. Other encodings, such as 7bit and 8bit, pass through
    // unchanged.
    if (encoding == "base64")
        entity.body = base64Decode(body).value_or("<invalid base64>");
    else if (encoding == "quoted-printable")
        entity.body = decodeQuotedPrintable(body, false);
    else
        entity.body = std::string(body);
    return entity;
}

std::string decodeHeaderText(std::string_view value) {
    std::string out;
    bool lastWasWord = false;
    std::size_t pos = 0;
    while (pos < value.size()) {
        auto start = value.find("=?", pos);
        if (start == std::string_view::npos) {
            out += value.substr(pos);
            break;
        }
        auto q1 = value.find('?', start + 2);
        auto q2 = q1 == std::string_view::npos ? q1 : value.find('?', q1 + 1);
        // The search starts after q2 because a payload may begin with '=': in "?Q?=41?=" the first
        // "?=" is not the end. In "=?UTF-8?Q?a_b?=" q1 is 7, q2 is 9 and end is 13, so the payload
        // is "a_b".
        auto end = q2 == std::string_view::npos ? q2 : value.find("?=", q2 + 1);
        if (end == std::string_view::npos) {
            // An unfinished encoded word is copied as it stands, together with what follows.
            out += value.substr(pos);
            break;
        }
        std::string_view between = value.substr(pos, start - pos);
        // White space between two encoded words is not part of the text.
        if (!(lastWasWord && trim(between).empty())) out += between;
        // Any kind other than B is read as Q. The charset name is not used, so the decoded bytes
        // stay in the charset of the word.
        char kind = static_cast<char>(std::toupper((unsigned char)value[q1 + 1]));
        std::string_view payload = value.substr(q2 + 1, end - q2 - 1);
        out += kind == 'B' ? base64Decode(payload).value_or("") : decodeQuotedPrintable(payload, true);
        lastWasWord = true;
        pos = end + 2;
    }
    return out;
}

}  // namespace ordax::net::testing
