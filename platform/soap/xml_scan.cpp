/*
 * Walks raw XML once and throws SoapError when attributes, namespace declarations in scope or
 * nesting exceed the given limits. It jumps from one '<' to the next, skips comments, CDATA and
 * processing instructions, and keeps a stack with the declaration count of each open element. It
 * does not check well-formedness: end tags are not matched by name, and cut-off markup simply ends
 * the scan.
 */
#include "platform/soap/xml_scan.h"

#include <cstring>
#include <vector>

#include "platform/soap/message.h"

namespace ordax::soap {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The position after the first `what` at or after p, or end when there is none.
const char* skipPast(const char* p, const char* end, std::string_view what) {
    std::string_view rest(p, std::size_t(end - p));
    std::size_t at = rest.find(what);
    return at == std::string_view::npos ? end : p + at + what.size();
}

}  // namespace

void checkMarkupCounts(std::string_view xml, const MarkupLimits& limits) {
    const char* p = xml.data();
    const char* const end = p + xml.size();
    std::vector<int> declsOpen;  // namespace declarations of each open element
    // Equals the sum of declsOpen, so both have to change together.
    int inScope = 0;
    std::ptrdiff_t total = 0;
    while (p < end) {
        p = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)));
        if (!p || ++p == end) return;
        const std::string_view rest(p, std::size_t(end - p));
        if (rest.starts_with("!--")) {
            // Searching starts after the opening dashes, so they cannot serve as part of the
            // closing "-->".
            p = skipPast(p + 3, end, "-->");
            continue;
        }
        if (rest.starts_with("![CDATA[")) {
            p = skipPast(p + 8, end, "]]>");
            continue;
        }
        if (*p == '?') {
            p = skipPast(p + 1, end, "?>");
            continue;
        }
        if (*p == '!') {  // a document type declaration: the tokenizer refuses it
            p = skipPast(p, end, ">");
            continue;
        }
        if (*p == '/') {
            // A stray end tag finds the stack empty and changes nothing.
            if (!declsOpen.empty()) {
                inScope -= declsOpen.back();
                declsOpen.pop_back();
            }
            p = skipPast(p, end, ">");
            continue;
        }
        // A start tag: its name, then attributes up to '>' or "/>".
        while (p < end && !isSpace(*p) && *p != '>' && *p != '/') ++p;
        int attributes = 0, decls = 0;
        bool open = false, closed = false;
        while (p < end && !closed) {
            while (p < end && isSpace(*p)) ++p;
            if (p == end) break;
            if (*p == '>') {
                open = closed = true;
                ++p;
                break;
            }
            if (*p == '/') {
                // Only "/>" ends the tag here. open stays false, so the element is not pushed and
                // adds no depth.
                closed = p + 1 < end && p[1] == '>';
                p += closed ? 2 : 1;
                continue;
            }
            const char* name = p;
            while (p < end && *p != '=' && !isSpace(*p) && *p != '>' && *p != '/') ++p;
            const std::string_view n(name, std::size_t(p - name));
            if (n == "xmlns" || n.starts_with("xmlns:")) ++decls;
            // Namespace declarations count as attributes too. A count equal to the limit still
            // passes.
            if (++attributes > limits.maxAttributesPerElement)
                throw SoapError("SOAP message refused: an element carries too many attributes");
            while (p < end && isSpace(*p)) ++p;
            if (p < end && *p == '=') {
                ++p;
                while (p < end && isSpace(*p)) ++p;
                if (p < end && (*p == '"' || *p == '\'')) {
                    // Jumping to the matching quote keeps a '>' or '<' inside a value from being
                    // taken for markup. Without a closing quote the scan ends.
                    const void* q = std::memchr(p + 1, *p, std::size_t(end - p - 1));
                    p = q ? static_cast<const char*>(q) + 1 : end;
                }
            }
        }
        total += attributes;
        if (total > limits.maxAttributes) throw SoapError("SOAP message refused: too many attributes");
        // Tested before the push so that self-closing elements are covered: with one declaration
        // in scope, a self-closing child adding another is tested as 2, yet inScope stays 1.
        if (inScope + decls > limits.maxNamespaceDeclarationsInScope)
            throw SoapError("SOAP message refused: too many namespace declarations in scope");
        if (open) {
            declsOpen.push_back(decls);
            inScope += decls;
            if (int(declsOpen.size()) > limits.maxDepth) throw SoapError("SOAP message nested too deep");
        }
    }
}

}  // namespace ordax::soap
