/*
 * Builds an XML document as text, with a stack of open elements and a list of the namespace
 * declarations in scope. A start tag stays open after startElement so that more can be added to
 * it; the next content or child element closes it through finishStart, and endElement takes the
 * element's declarations out of scope. Output gathers in chunks that take joins. The free
 * functions check text against XML's character rules and re-encode a document as Latin-1.
 */
#include "platform/soap/xml_out.h"

#include <algorithm>
#include <cstdio>

#include "platform/soap/message.h"

namespace ordax::soap {

namespace {

// Decodes one UTF-8 sequence at s[i]; 0xFFFFFFFF when malformed (overlong, surrogate, past U+10FFFF, cut).
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    constexpr char32_t bad = 0xFFFFFFFF;
    int len;
    // min is the smallest code point that needs this length, which exposes overlong forms: the
    // bytes C0 80 decode to 0, below 0x80.
    char32_t cp, min;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return bad;
    }
    if (i + std::size_t(len) > s.size()) return bad;
    for (int k = 1; k < len; ++k) {
        if ((b(i + std::size_t(k)) & 0xC0) != 0x80) return bad;
        // Each continuation byte adds six bits. For C3 A9, cp starts as 3, shifts to 0xC0 and
        // takes in 0x29, giving 0xE9.
        cp = (cp << 6) | (b(i + std::size_t(k)) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad;
    // i moves only on success, so a caller has to stop at a malformed sequence or it would meet
    // the same byte forever.
    i += std::size_t(len);
    return cp;
}

// The gaps between the ranges leave out surrogates, U+FFFE, U+FFFF and the control characters
// below 0x20 other than tab, LF and CR.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

void checkXmlText(std::string_view text, std::string_view owner) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80) {  // the common case
            ++i;
            continue;
        }
        const std::size_t at = i;
        const char32_t cp = decodeUtf8(text, i);
        if (cp == 0xFFFFFFFF)
            throw SoapError("the text of <" + std::string(owner) + "> is not valid UTF-8 (byte " +
                            std::to_string(at) + ")");
        if (!isXmlChar(cp)) {
            char u[16];
            std::snprintf(u, sizeof u, "U+%04X", unsigned(cp));
            throw SoapError("the text of <" + std::string(owner) + "> holds a character XML cannot carry (" +
                            u + ")");
        }
    }
}

// ASCII is copied as it stands, markup included, because the input is already XML. U+00E9 becomes
// the single byte E9, while U+20AC has no Latin-1 byte and becomes "&#8364;".
QByteArray utf8ToLatin1Xml(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        }
        const char32_t cp = decodeUtf8(s, i);
        if (cp == 0xFFFFFFFF)
            throw SoapError("a request is not valid UTF-8");  // the writer checked every text
        if (cp < 256)
            out += char(cp);
        else
            out.append("&#").append(std::to_string(unsigned(cp))).append(";");
    }
    return QByteArray::fromStdString(out);
}

// Searches from the newest declaration to the oldest. noDefault serves attribute names, to which a
// default namespace does not apply. The pointer leads into decls_, so adding a declaration may
// invalidate it.
const XmlOut::Decl* XmlOut::find(std::string_view uri, bool noDefault) const {
    bool defaultSeen = false;  // a nearer default declaration hides every farther one
    for (auto d = decls_.rbegin(); d != decls_.rend(); ++d) {
        const bool isDefault = d->prefix.empty();
        if (d->uri == uri && !(isDefault && (noDefault || defaultSeen))) return &*d;
        defaultSeen = defaultSeen || isDefault;
    }
    return nullptr;
}

std::string_view XmlOut::defaultNamespace() const {
    for (auto d = decls_.rbegin(); d != decls_.rend(); ++d)
        if (d->prefix.empty()) return d->uri;
    return {};
}

// Without writeNow a new declaration waits beyond written_ until startElement writes it. The
// returned reference lasts only until decls_ changes.
const XmlOut::Decl& XmlOut::findOrDeclare(std::string_view uri, bool noDefault, bool writeNow) {
    if (const Decl* d = find(uri, noDefault)) return *d;
    std::string prefix;
    for (int n = ++autoPrefixes_;; ++n) {
        prefix = "n" + std::to_string(n);
        bool taken = false;
        // A caller may have declared a prefix such as "n1" itself, so the number rises until no
        // declaration in the list uses it.
        for (const Decl& d : decls_) taken = taken || d.prefix == prefix;
        if (!taken) break;
    }
    decls_.push_back({std::move(prefix), std::string(uri)});
    if (writeNow) writeDecl(decls_.back());
    return decls_.back();
}

void XmlOut::writeDecl(const Decl& d) {
    if (d.prefix.empty()) {
        put(" xmlns=\"");
    } else {
        put(" xmlns:");
        put(d.prefix);
        put("=\"");
    }
    escaped(d.uri, true);
    put('"');
}

void XmlOut::declareNamespace(std::string_view uri, std::string_view prefix) {
    decls_.push_back({std::string(prefix), std::string(uri)});
    if (inStart_) writeDecl(decls_.back());
}

void XmlOut::declareDefaultNamespace(std::string_view uri) {
    declareNamespace(uri, {});
}

void XmlOut::finishStart() {
    if (!inStart_) return;
    put('>');
    inStart_ = false;
    // Declarations added while the tag was open are already in its text; moving the mark keeps the
    // next element from repeating them.
    written_ = decls_.size();
}

void XmlOut::startElement(std::string_view uri, std::string_view name) {
    finishStart();
    Tag tag;
    // Declarations still waiting start at written_, so they belong to this element and go out of
    // scope with it. finishStart has to run first, as it moves the mark past those of the parent.
    tag.declsBefore = written_;
    if (!uri.empty()) {
        const Decl& d = findOrDeclare(uri, false, false);
        if (!d.prefix.empty()) tag.qname.append(d.prefix).append(":");
    } else if (!defaultNamespace().empty()) {
        // A name without namespace under a default one needs the default undone.
        decls_.push_back({std::string(), std::string()});
    }
    tag.qname.append(name);
    put('<');
    put(tag.qname);
    // Writes the waiting declarations and any just added above. With written_ at 1 and three
    // entries, entries 1 and 2 go on this tag.
    for (std::size_t i = written_; i < decls_.size(); ++i) writeDecl(decls_[i]);
    written_ = decls_.size();
    inStart_ = true;
    tags_.push_back(std::move(tag));
}

std::string XmlOut::prefixFor(std::string_view uri) {
    // With a start tag open, a new declaration is written at the current position, so fetch the
    // prefix before calling attribute for the value that uses it.
    return findOrDeclare(uri, true, inStart_).prefix;
}

void XmlOut::attribute(std::string_view uri, std::string_view name, std::string_view value) {
    put(' ');
    if (!uri.empty()) {
        const std::string& prefix = findOrDeclare(uri, true, true).prefix;
        put(prefix);
        put(':');
    }
    put(name);
    put("=\"");
    escaped(value, true);
    put('"');
}

void XmlOut::characters(std::string_view text, std::string_view owner) {
    // Checking first means that refused text leaves the output and the open tag as they were.
    checkXmlText(text, owner);
    // Even empty text closes the start tag, so the element then gets a separate end tag instead of
    // the short form.
    finishStart();
    escaped(text, false);
}

void XmlOut::plainCharacters(std::string_view text) {
    finishStart();
    put(text);
}

void XmlOut::endElement() {
    // An element has to be open: back() on an empty stack is undefined.
    Tag tag = std::move(tags_.back());
    tags_.pop_back();
    if (inStart_) {
        put("/>");
        inStart_ = false;
    } else {
        put("</");
        put(tag.qname);
        put('>');
    }
    decls_.resize(tag.declsBefore);
    written_ = tag.declsBefore;
}

void XmlOut::nextChunk(std::size_t atLeast) {
    constexpr std::size_t kChunk = 256 * 1024;
    if (!cur_.empty()) done_.push_back(std::move(cur_));
    cur_ = std::string();
    // A text larger than a chunk gets a chunk of its own size, so the append in put does not
    // reallocate.
    cur_.reserve(std::max(kChunk, atLeast));
}

QByteArray XmlOut::take() {
    qsizetype total = qsizetype(cur_.size());
    for (const std::string& c : done_) total += qsizetype(c.size());
    // The buffer starts uninitialized, so the copies below have to fill exactly total bytes,
    // finished chunks first and cur_ last.
    QByteArray out(total, Qt::Uninitialized);
    char* d = out.data();
    for (const std::string& c : done_) d = std::copy(c.begin(), c.end(), d);
    std::copy(cur_.begin(), cur_.end(), d);
    done_.clear();
    cur_.clear();
    return out;
}

void XmlOut::endDocument() {
    while (!tags_.empty()) endElement();
    put('\n');
}

void XmlOut::escaped(std::string_view text, bool attribute) {
    // run marks the start of the text not yet written, so plain stretches go out in one piece. For
    // "a<b" the loop writes "a" and "&lt;", sets run to 2, and the final put adds "b".
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* rep;
        switch (text[i]) {
            case '<':
                rep = "&lt;";
                break;
            case '>':
                rep = "&gt;";
                break;
            case '&':
                rep = "&amp;";
                break;
            case '"':
                rep = "&quot;";
                break;
            case '\r':
                rep = "&#13;";
                break;
            case '\n':
                // A parser turns raw line breaks and tabs in attribute values into spaces;
                // references keep them. In element text they survive as they are.
                rep = attribute ? "&#10;" : nullptr;
                break;
            case '\t':
                rep = attribute ? "&#9;" : nullptr;
                break;
            default:
                rep = nullptr;
        }
        if (!rep) continue;
        put(text.substr(run, i - run));
        put(rep);
        run = i + 1;
    }
    put(text.substr(run));
}

}  // namespace ordax::soap
