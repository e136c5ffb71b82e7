/*
 * Converts XML Schema simple values between text and C++ types in both directions. The number,
 * boolean and date parsers trim XML white space, then have to account for the whole remaining
 * text, and answer malformed input with nullopt. AnyValue ties them together: fromText picks a
 * parser by type name and stores the result in a variant, while xsdType and toText lead from the
 * held alternative back to a type name and its text.
 */
#include "platform/soap/values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ordax::soap {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Strips just the four XML white space characters; a no-break space stays and makes a number parse
// fail. The result is a view into the caller's text.
std::string_view trimXml(std::string_view s) {
    auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && ws(s.front())) s.remove_prefix(1);
    while (!s.empty() && ws(s.back())) s.remove_suffix(1);
    return s;
}
// 1900 divides by 100 but not by 400, so it is a common year; 2000 divides by 400 and is a leap
// year.
bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int daysIn(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : d[m - 1];
}
// Reads exactly n digits at pos.
bool digits(std::string_view s, size_t& pos, size_t n, int& out) {
    // On failure pos and out keep their values, so a caller is not left with half a number.
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!isDigit(s[pos + i])) return false;
        v = v * 10 + (s[pos + i] - '0');
    }
    pos += n;
    out = v;
    return true;
}
}  // namespace

// Reduces each value to one spelling, because operator== compares the text: "+007.50" becomes
// "7.5", ".5" becomes "0.5" and "5." becomes "5". An exponent is not accepted, so "1e3" leaves
// characters over and is refused.
std::optional<Decimal> Decimal::parse(std::string_view text) {
    std::string_view s = trimXml(text);
    bool neg = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        neg = s[0] == '-';
        s.remove_prefix(1);
    }
    std::string intPart, frac;
    size_t i = 0;
    while (i < s.size() && isDigit(s[i])) intPart += s[i++];
    bool dot = false;
    if (i < s.size() && s[i] == '.') {
        dot = true;
        ++i;
        while (i < s.size() && isDigit(s[i])) frac += s[i++];
    }
    if (i != s.size() || (intPart.empty() && frac.empty()) || (dot && intPart.empty() && frac.empty()))
        return std::nullopt;
    size_t nz = intPart.find_first_not_of('0');
    // A run of zeros and a missing integer part both give npos and end up as a single "0".
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    Decimal d;
    d.text_ = intPart;
    if (!frac.empty()) d.text_ += "." + frac;
    // Zero loses its minus, so "-0.00" equals "0". "-0.5" keeps it, since its text is "0.5" at
    // this point.
    if (neg && d.text_ != "0") d.text_ = "-" + d.text_;
    return d;
}

Decimal Decimal::fromInt(std::int64_t v) {
    Decimal d;
    // to_string gives neither leading zeros nor "-0", so the text is canonical already.
    d.text_ = std::to_string(v);
    return d;
}

// Reads left to right with p as the cursor. The fields of t are filled along the way, but t is
// returned only if p ends exactly at the end of the text.
std::optional<DateTime> DateTime::parse(std::string_view text) {
    std::string_view s = trimXml(text);
    DateTime t;
    size_t p = 0;
    bool neg = false;
    if (!s.empty() && s[0] == '-') {
        neg = true;
        ++p;
    }
    size_t y0 = p;
    while (p < s.size() && isDigit(s[p])) ++p;
    // Nine digits at most keep the year within int (999999999).
    if (p - y0 < 4 || p - y0 > 9) return std::nullopt;
    // Past four digits a leading zero is refused: "0044" is a year, "02024" is not.
    if (p - y0 > 4 && s[y0] == '0') return std::nullopt;
    int year = 0;
    for (size_t i = y0; i < p; ++i) year = year * 10 + (s[i] - '0');
    if (year == 0) return std::nullopt;
    t.year = neg ? -year : year;
    auto expect = [&](char c) {
        if (p < s.size() && s[p] == c) {
            ++p;
            return true;
        }
        return false;
    };
    if (!expect('-') || !digits(s, p, 2, t.month) || !expect('-') || !digits(s, p, 2, t.day) ||
        !expect('T') || !digits(s, p, 2, t.hour) || !expect(':') || !digits(s, p, 2, t.minute) ||
        !expect(':') || !digits(s, p, 2, t.second))
        return std::nullopt;
    // The month range has to be tested before daysIn, which indexes its table with m - 1; month 0
    // or 13 ends the condition before that call. Hour 24 and second 60 are refused.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysIn(t.year < 0 ? -t.year : t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    if (expect('.')) {
        size_t f0 = p;
        std::uint32_t ns = 0;
        int n = 0;
        while (p < s.size() && isDigit(s[p])) {
            // Digits after the ninth are read but dropped, so the fraction is cut rather than
            // rounded.
            if (n < 9) {
                ns = ns * 10 + std::uint32_t(s[p] - '0');
                ++n;
            }
            ++p;
        }
        // A dot needs at least one digit after it. The loop below then scales to nanoseconds:
        // ".25" gives ns 25 and n 2, and seven multiplications make it 250000000.
        if (p == f0) return std::nullopt;
        while (n++ < 9) ns *= 10;
        t.nanosecond = ns;
    }
    // Without a zone offsetMinutes stays empty, which differs from the 0 that "Z" stores. An
    // unexpected character is not consumed and fails the length check at the end.
    if (p < s.size()) {
        if (s[p] == 'Z') {
            ++p;
            t.offsetMinutes = 0;
        } else if (s[p] == '+' || s[p] == '-') {
            int sign = s[p] == '-' ? -1 : 1;
            ++p;
            int hh = 0, mm = 0;
            if (!digits(s, p, 2, hh) || !expect(':') || !digits(s, p, 2, mm) || hh > 14 || mm > 59 ||
                (hh == 14 && mm != 0))
                return std::nullopt;
            // The sign covers hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210.
            t.offsetMinutes = sign * (hh * 60 + mm);
        }
    }
    if (p != s.size()) return std::nullopt;
    return t;
}

std::string DateTime::toString() const {
    char buf[64];
    // The sign is written apart because %04d counts it in the width: -44 has to become "-0044",
    // not "-044".
    int y = year < 0 ? -year : year;
    std::snprintf(buf, sizeof buf, "%s%04d-%02d-%02dT%02d:%02d:%02d", year < 0 ? "-" : "", y, month, day,
                  hour, minute, second);
    std::string out = buf;
    if (nanosecond) {
        // Padding to nine digits keeps the leading zeros of the fraction: 5000000 becomes
        // "005000000", then ".005". The trimming loop stops at a nonzero digit, which exists
        // because nanosecond is not 0 here.
        std::snprintf(buf, sizeof buf, "%09u", unsigned(nanosecond));
        std::string f = buf;
        while (f.back() == '0') f.pop_back();
        out += "." + f;
    }
    if (offsetMinutes) {
        int o = *offsetMinutes;
        if (o == 0) {
            out += "Z";
        } else {
            // Splitting the absolute value keeps a minus out of both fields: -210 gives 210 / 60 =
            // 3 and 210 % 60 = 30, written "-03:30".
            int a = o < 0 ? -o : o;
            std::snprintf(buf, sizeof buf, "%c%02d:%02d", o < 0 ? '-' : '+', a / 60, a % 60);
            out += buf;
        }
    }
    return out;
}

std::string formatDouble(double v) {
    // XML Schema has its own spellings for these values; to_chars would write "nan" and "inf".
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest round-trip form, C locale
    return std::string(buf, r.ptr);
}

std::optional<std::int64_t> parseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
    std::string_view s = trimXml(text);
    // from_chars does not accept a leading plus, so it is removed by hand.
    bool plus = !s.empty() && s[0] == '+';
    if (plus) s.remove_prefix(1);
    if (s.empty() || (plus && s[0] == '-')) return std::nullopt;  // "+-5" has two signs
    std::int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // A number too large for 64 bits sets ec, and "12x" stops before the end. The caller's limits,
    // both inclusive, are applied after that.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < min || v > max) return std::nullopt;
    return v;
}

std::optional<double> parseDouble(std::string_view text) {
    std::string_view s = trimXml(text);
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "INF" || s == "+INF") return std::numeric_limits<double>::infinity();
    if (s == "-INF") return -std::numeric_limits<double>::infinity();
    bool plus = !s.empty() && s[0] == '+';
    if (plus) s.remove_prefix(1);
    if (s.empty() || (plus && s[0] == '-')) return std::nullopt;  // "+-5" has two signs
    for (char c : s)  // from_chars also takes "inf"/"nan" spellings that XML Schema does not
        if (!(isDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return std::nullopt;
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<bool> parseBoolean(std::string_view text) {
    std::string_view s = trimXml(text);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    return std::nullopt;
}

const char* AnyValue::xsdType() const {
    // The cases follow the order of the alternatives in Storage, so reordering or inserting one
    // there means renumbering here.
    switch (v_.index()) {
        case 1:
            return "boolean";
        case 2:
            return "int";
        case 3:
            return "long";
        case 4:
            return "double";
        case 5:
            return "string";
        case 6:
            return "decimal";
        case 7:
            return "dateTime";
        default:
            return "";
    }
}

// Null and an empty string both give empty text; xsdType or isNull tells them apart.
std::string AnyValue::toText() const {
    struct V {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return formatDouble(d); }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(const Decimal& d) const { return d.toString(); }
        std::string operator()(const DateTime& d) const { return d.toString(); }
    };
    return std::visit(V{}, v_);
}

std::optional<AnyValue> AnyValue::fromText(std::string_view type, std::string_view text) {
    // Strings are kept whole, white space included. A missing type name is read as a string.
    if (type == "string" || type.empty()) return AnyValue(std::string(text));
    if (type == "boolean") {
        if (auto b = parseBoolean(text)) return AnyValue(*b);
        return std::nullopt;
    }
    if (type == "int" || type == "short" || type == "byte" || type == "unsignedByte" ||
        type == "unsignedShort") {
        // The narrow types share the 32-bit alternative, so their range has to be enforced here:
        // "200" as a byte exceeds 127 and is refused. Afterwards xsdType reports each of them as
        // "int".
        std::int64_t lo = type == "int" ? INT32_MIN : type == "short" ? INT16_MIN : type == "byte" ? -128 : 0;
        std::int64_t hi = type == "int"            ? INT32_MAX
                          : type == "short"        ? INT16_MAX
                          : type == "byte"         ? 127
                          : type == "unsignedByte" ? 255
                                                   : 65535;
        // The cast selects the 32-bit constructor; without it the value would be held as a "long".
        if (auto i = parseInteger(text, lo, hi)) return AnyValue(std::int32_t(*i));
        return std::nullopt;
    }
    if (type == "long") {
        if (auto i = parseInteger(text, INT64_MIN, INT64_MAX)) return AnyValue(*i);
        return std::nullopt;
    }
    if (type == "double" || type == "float") {
        // A float is held as a double too, so xsdType names it "double" afterwards.
        if (auto d = parseDouble(text)) return AnyValue(*d);
        return std::nullopt;
    }
    if (type == "decimal") {
        if (auto d = Decimal::parse(text)) return AnyValue(*d);
        return std::nullopt;
    }
    if (type == "dateTime") {
        if (auto d = DateTime::parse(text)) return AnyValue(*d);
        return std::nullopt;
    }
    return std::nullopt;  // a type this runtime does not carry
}

}  // namespace ordax::soap
