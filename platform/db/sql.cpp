/*
 * Holds statement text as editable lines, turns named parameters into numbered ones, and keeps
 * parameter values with their types. The editing methods of SqlLines change the lines first and
 * then run the owner's hook, so the hook sees the new text. parseSql walks a statement once: at
 * each position skipLength says whether a stretch starts there that must be copied untouched, and
 * what is left is searched for parameters and brackets. isBlankSql uses the same skipping for
 * comments. Parameter names are matched without regard to ASCII case both while parsing and in the
 * Params lookups.
 */
#include "platform/db/sql.h"

#include <unordered_map>

#include "platform/db/error.h"

namespace ordax::db {

const char* fieldTypeName(FieldType t) {
    switch (t) {
        case FieldType::Unknown:
            return "Unknown";
        case FieldType::Integer:
            return "Integer";
        case FieldType::Float:
            return "Float";
        case FieldType::Numeric:
            return "Numeric";
        case FieldType::Text:
            return "Text";
        case FieldType::DateTime:
            return "DateTime";
        case FieldType::Date:
            return "Date";
        case FieldType::Time:
            return "Time";
        case FieldType::Bytes:
            return "Bytes";
        case FieldType::Bool:
            return "Bool";
    }
    // Reached only by a value outside the enumerators, since the switch handles each of them and
    // has no default.
    return "?";
}

// Folds only A to Z, by adding 32 ('A' 65 becomes 'a' 97), whatever the locale. Bytes of non-ASCII
// letters must match exactly, so "Ç" and "ç" are different names.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x + 32);
        if (y >= 'A' && y <= 'Z') y = char(y + 32);
        if (x != y) return false;
    }
    return true;
}

// ---------------------------------------------------------------- SqlLines

std::string SqlLines::text() const {
    std::string out;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i) out += '\n';
        out += lines_[i];
    }
    return out;
}

void SqlLines::changed() {
    if (onChange_) onChange_();
}

void SqlLines::add(std::string line) {
    lines_.push_back(std::move(line));
    changed();
}

void SqlLines::insert(int index, std::string line) {
    // An index equal to count() is allowed here and appends; remove() refuses it because no line
    // stands there.
    if (index < 0 || index > count()) throw DatasetError("List index out of bounds");
    lines_.insert(lines_.begin() + index, std::move(line));
    changed();
}

void SqlLines::set(int index, std::string line) {
    lines_.at(size_t(index)) = std::move(line);
    changed();
}

void SqlLines::remove(int index) {
    if (index < 0 || index >= count()) throw DatasetError("List index out of bounds");
    lines_.erase(lines_.begin() + index);
    changed();
}

void SqlLines::clear() {
    lines_.clear();
    changed();
}

// The pieces are copied into a local list before the old lines are replaced, and the hook runs
// once for the whole text. A final piece is kept only when it is not empty: "a\n" gives one line,
// "a\n\n" gives "a" and an empty line, and empty text gives no lines.
void SqlLines::setText(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view line =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (nl == std::string_view::npos) {
            if (!line.empty()) lines.emplace_back(line);
            break;
        }
        lines.emplace_back(line);
        start = nl + 1;
    }
    setLines(std::move(lines));
}

void SqlLines::setLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    changed();
}

// ---------------------------------------------------------------- parsing

namespace {

bool identStart(char c) {
    // Bytes from 0x80 up count as letters, so a multi-byte UTF-8 letter stays inside its
    // identifier. The cast is needed because plain char may be signed.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (unsigned char)c >= 0x80;
}
bool identChar(char c) {
    return identStart(c) || (c >= '0' && c <= '9') || c == '$';
}
bool nameChar(char c) {
    // Narrower than identChar: '$' and non-ASCII bytes end a parameter name. A digit may come
    // first, which is what lets ":1" be a name.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= '0' && c <= '9');
}

// Length of the literal, identifier, comment or dollar body that starts at i, or 0 when none does.
size_t skipLength(std::string_view s, size_t i) {
    // Expects i to be inside the text. A stretch that is never closed runs to the end of the text,
    // so nothing in it is taken for a parameter. Any non-zero result moves the caller forward.
    const size_t n = s.size();
    char c = s[i];
    if (c == '\'') {
        // E'...' strings treat backslash as an escape.
        bool escapes = i > 0 && (s[i - 1] == 'E' || s[i - 1] == 'e') && (i < 2 || !identChar(s[i - 2]));
        size_t j = i + 1;
        while (j < n) {
            // The escaped character is passed over together with its backslash; otherwise the
            // quote in E'it\'s' would end the literal early.
            if (escapes && s[j] == '\\') {
                j += 2;
                continue;
            }
            if (s[j] == '\'') {
                // A doubled quote is a quote inside the literal: for 'it''s' the scan jumps from 3
                // to 5 and returns 7, the whole literal.
                if (j + 1 < n && s[j + 1] == '\'') {
                    j += 2;
                    continue;
                }
                return j + 1 - i;
            }
            ++j;
        }
        return n - i;
    }
    if (c == '"') {
        size_t j = i + 1;
        while (j < n) {
            if (s[j] == '"') {
                if (j + 1 < n && s[j + 1] == '"') {
                    j += 2;
                    continue;
                }
                return j + 1 - i;
            }
            ++j;
        }
        return n - i;
    }
    if (c == '-' && i + 1 < n && s[i + 1] == '-') {
        size_t j = s.find('\n', i);
        // The line break is not part of the length; the caller meets it next as an ordinary
        // character.
        return (j == std::string_view::npos ? n : j) - i;
    }
    if (c == '/' && i + 1 < n && s[i + 1] == '*') {
        int depth = 1;
        size_t j = i + 2;
        while (j < n && depth > 0) {
            if (s[j] == '/' && j + 1 < n && s[j + 1] == '*') {
                ++depth;
                j += 2;
            } else if (s[j] == '*' && j + 1 < n && s[j + 1] == '/') {
                --depth;
                j += 2;
            } else {
                ++j;
            }
        }
        return j - i;
    }
    // A '$' directly after an identifier character belongs to that identifier, as in "a$b$", and
    // opens no body.
    if (c == '$' && (i == 0 || !identChar(s[i - 1]))) {
        // $tag$ ... $tag$ (the tag may be empty; "$1" is a positional parameter, not a tag). A tag
        // is spelled as an identifier without '$', so letters beyond ASCII count ("$ção$").
        size_t j = i + 1;
        if (j < n && s[j] >= '0' && s[j] <= '9') return 0;
        while (j < n && identChar(s[j]) && s[j] != '$') ++j;
        if (j >= n || s[j] != '$') return 0;
        std::string_view tag = s.substr(i, j + 1 - i);
        // Only the identical tag closes the body, so a "$$" inside "$a$ ... $a$" is plain content.
        size_t end = s.find(tag, j + 1);
        return (end == std::string_view::npos ? n : end + tag.size()) - i;
    }
    return 0;
}

// True when the '[' at i opens an array constructor ("ARRAY[...]") rather than a subscript.
bool opensArrayConstructor(std::string_view s, size_t i) {
    size_t j = i;
    while (j > 0 && (s[j - 1] == ' ' || s[j - 1] == '\t' || s[j - 1] == '\r' || s[j - 1] == '\n')) --j;
    if (j < 5 || !sameName(s.substr(j - 5, 5), "array")) return false;
    // The word must stand alone: in "myarray[1]" the 'y' before "array" makes the bracket a
    // subscript.
    return j == 5 || !identChar(s[j - 6]);
}

// True when the last character before i (blanks skipped) ends an operand, so that a ':' at i
// separates the bounds of an array slice ("a[1:2]", "a[lo:hi]").
bool followsOperand(std::string_view s, size_t i) {
    size_t j = i;
    while (j > 0 && (s[j - 1] == ' ' || s[j - 1] == '\t' || s[j - 1] == '\r' || s[j - 1] == '\n')) --j;
    if (j == 0) return false;
    char p = s[j - 1];
    return identChar(p) || (p >= '0' && p <= '9') || p == ')' || p == ']' || p == '"' || p == '\'';
}

// Must fold the same letters as sameName, or parsing and parameter lookup would disagree on which
// names are equal.
std::string lowerAscii(std::string_view n) {
    std::string k(n);
    for (char& ch : k)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch + 32);
    return k;
}

}  // namespace

ParsedSql parseSql(std::string_view s) {
    ParsedSql out;
    out.text.reserve(s.size() + 8);
    std::unordered_map<std::string, size_t> index;  // lower-cased name -> position in out.names
    std::vector<bool> subscripts;                   // open brackets: true for a subscript, false for ARRAY[
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        // Tested before anything else, so that colons, brackets and '$' inside literals, comments
        // and quoted names never reach the checks below.
        if (size_t k = skipLength(s, i)) {
            out.text.append(s.substr(i, k));
            i += k;
            continue;
        }
        char c = s[i];
        // Both colons are consumed together; otherwise the second one in "x::int" would start a
        // parameter named "int".
        if (c == ':' && i + 1 < n && s[i + 1] == ':') {
            out.text += "::";
            i += 2;
            continue;
        }
        if (c == '[') {
            subscripts.push_back(!opensArrayConstructor(s, i));
        } else if (c == ']') {
            // A ']' without an opening bracket is copied and otherwise ignored; the server judges
            // the syntax.
            if (!subscripts.empty()) subscripts.pop_back();
        } else if (c == '$' && i + 1 < n && s[i + 1] >= '0' && s[i + 1] <= '9' &&
                   (i == 0 || !identChar(s[i - 1]))) {
            // A positional parameter would be numbered among the named ones and take one of their
            // values: remember it so that the statement is refused before it runs.
            size_t j = i + 1;
            while (j < n && s[j] >= '0' && s[j] <= '9') ++j;
            if (out.positional.empty()) out.positional = std::string(s.substr(i, j - i));
            out.text.append(s.substr(i, j - i));
            i = j;
            continue;
        }
        // Only the innermost open bracket counts. In "a[1:n]" the colon follows an operand and
        // separates bounds, while in "a[:n]" it follows '[' and starts a parameter.
        const bool slice = c == ':' && !subscripts.empty() && subscripts.back() && followsOperand(s, i);
        if (c == ':' && !slice && i + 1 < n && nameChar(s[i + 1])) {
            size_t j = i + 1;
            while (j < n && nameChar(s[j])) ++j;
            std::string_view name = s.substr(i + 1, j - i - 1);
            // try_emplace leaves a known name at its old position. "SELECT :a, :B, :A" becomes
            // "SELECT $1, $2, $1" with the names "a" and "B": the first spelling is kept, and the
            // zero-based position plus one is the number.
            auto [it, fresh] = index.try_emplace(lowerAscii(name), out.names.size());
            if (fresh) out.names.emplace_back(name);
            out.text += '$';
            out.text += std::to_string(it->second + 1);
            i = j;
            continue;
        }
        out.text += c;
        ++i;
    }
    return out;
}

bool isBlankSql(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        // Semicolons count as blank too, so " ; -- x" is blank, while an empty literal '' is
        // content.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';') {
            ++i;
        } else if ((c == '-' && i + 1 < s.size() && s[i + 1] == '-') ||
                   (c == '/' && i + 1 < s.size() && s[i + 1] == '*')) {
            // Never 0 here, because the branch has already seen a comment opener; the loop
            // therefore always advances.
            i += skipLength(s, i);
        } else {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- Params

Param& Param::setValue(Value v) {
    // The kind has to be read before v is moved from below. A type that is already set stays, even
    // when a later value is of another kind.
    if (type_ == FieldType::Unknown) {
        switch (v.kind()) {
            case ValueKind::Int:
                type_ = FieldType::Integer;
                break;
            case ValueKind::Double:
                type_ = FieldType::Float;
                break;
            case ValueKind::Decimal:
                type_ = FieldType::Numeric;
                break;
            case ValueKind::Text:
                type_ = FieldType::Text;
                break;
            case ValueKind::DateTime:
                type_ = FieldType::DateTime;
                break;
            case ValueKind::Date:
                type_ = FieldType::Date;
                break;
            case ValueKind::Bytes:
                type_ = FieldType::Bytes;
                break;
            case ValueKind::Bool:
                type_ = FieldType::Bool;
                break;
            // Null says nothing about the type, so it stays Unknown and the first value that is
            // not null decides it.
            case ValueKind::Null:
                break;
        }
    }
    value_ = std::move(v);
    return *this;
}

// The first match wins. The pointer leads into the vector and is no longer valid once add() makes
// it grow or clear() empties it.
Param* Params::find(std::string_view name) {
    for (auto& p : items_)
        if (sameName(p.name(), name)) return &p;
    return nullptr;
}

const Param* Params::find(std::string_view name) const {
    return const_cast<Params*>(this)->find(name);
}

Param& Params::byName(std::string_view name) {
    if (Param* p = find(name)) return *p;
    throw DatasetError("Parameter '" + std::string(name) + "' not found");
}

const Param& Params::byName(std::string_view name) const {
    return const_cast<Params*>(this)->byName(name);
}

Param& Params::add(Param p) {
    // Names are not checked for duplicates. The returned reference lasts only until the vector
    // reallocates, so it should not be held across another add().
    items_.push_back(std::move(p));
    return items_.back();
}

}  // namespace ordax::db
