/*
 * Writes numbers, dates and masked text in Brazilian notation and reads numbers and dates back:
 * comma for decimals, dot for thousands, day before month. Finite numbers with a mask become
 * Decimal and go through formatSection(), and finite dates go through formatMoment(), so a mask
 * means the same for each source type. The parsers return nullopt for text they do not accept;
 * their helpers consume a view from the front, and the caller checks what is left over.
 */
#include "platform/db/format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace ordax::db {

namespace {

// Line ends are dropped only at the back, while spaces and tabs go at both ends. The result is a
// view into the caller's text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Splits a mask into its ';' sections, ignoring ';' inside quotes.
std::vector<std::string_view> sections(std::string_view mask) {
    // There is at least one section, even for an empty mask, so callers may use the first without
    // checking. A quote left open runs to the end of the mask.
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
        char c = mask[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            out.push_back(mask.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(mask.substr(start));
    return out;
}

// One element of a number mask in output order; text is filled only for Literal. The thousands
// comma makes no token, since it only switches grouping on.
struct Token {
    enum Kind { Zero, Hash, Point, Literal } kind;
    std::string text;
};

std::string group(const std::string& digits) {
    std::string out;
    int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A dot goes in wherever the number of digits still to come is a multiple of three:
        // "1234567" gets one before index 1 and one before index 4, giving "1.234.567". The input
        // must hold digits only, without a sign.
        if (i > 0 && (n - i) % 3 == 0) out += '.';
        out += digits[size_t(i)];
    }
    return out;
}

// Works in two passes: the first turns the section into tokens and counts placeholders, the second
// writes the digits into them. For 1234.5 and "#,##0.00" the digits become "1234" and "50", and
// the result is "1.234,50".
std::string formatSection(Decimal v, std::string_view sec, bool withSign) {
    std::vector<Token> toks;
    bool thousands = false, pastPoint = false;
    int intZeros = 0, intPlaces = 0, fracZeros = 0, fracPlaces = 0;
    for (size_t i = 0; i < sec.size(); ++i) {
        char c = sec[i];
        if (c == '"' || c == '\'') {
            size_t j = sec.find(c, i + 1);
            if (j == std::string_view::npos) j = sec.size();
            toks.push_back({Token::Literal, std::string(sec.substr(i + 1, j - i - 1))});
            i = j;
        } else if (c == '0' || c == '#') {
            toks.push_back({c == '0' ? Token::Zero : Token::Hash, {}});
            if (pastPoint) {
                ++fracPlaces;
                // Remembers the position of the last '0' after the point, which is the least
                // number of decimals to show. "0.0#" gives 1, so 1.50 prints "1,5" and 1.00 prints
                // "1,0".
                if (c == '0') fracZeros = fracPlaces;
            } else {
                ++intPlaces;
                if (c == '0') ++intZeros;
            }
        } else if (c == '.' && !pastPoint) {
            pastPoint = true;
            toks.push_back({Token::Point, {}});
        } else if (c == ',' && !pastPoint) {
            thousands = true;
        } else {
            toks.push_back({Token::Literal, std::string(1, c)});
        }
    }
    // Rescaling comes before the sign and the digits are read, so both describe the number as it
    // will be shown. The cuts below rely on toString() giving exactly fracPlaces decimals.
    Decimal r = v.withScale(fracPlaces);
    bool negative = r.isNegative();
    std::string all = (negative ? -r : r).toString();
    std::string intDigits = fracPlaces > 0 ? all.substr(0, all.size() - size_t(fracPlaces) - 1) : all;
    std::string frac = fracPlaces > 0 ? all.substr(all.size() - size_t(fracPlaces)) : std::string();
    while (int(frac.size()) > fracZeros && !frac.empty() && frac.back() == '0') frac.pop_back();
    // Without a '0' before the point a zero integer part disappears, so 0.5 with "#.00" prints
    // ",50".
    if (intDigits == "0" && intZeros == 0) intDigits.clear();
    while (int(intDigits.size()) < intZeros) intDigits.insert(intDigits.begin(), '0');

    std::string out;
    if (withSign && negative) out += '-';
    const int offset = int(intDigits.size()) - intPlaces;  // digit index of placeholder k is k + offset
    int k = 0;
    size_t fracPos = 0;
    bool inFrac = false;
    for (const Token& t : toks) {
        switch (t.kind) {
            case Token::Literal:
                out += t.text;
                break;
            case Token::Point:
                inFrac = true;
                // The comma depends on decimals being left after the trim above: 3 with "0.##"
                // prints "3", not "3,".
                if (!frac.empty()) out += ',';
                break;
            case Token::Zero:
            case Token::Hash:
                if (inFrac) {
                    if (fracPos < frac.size()) out += frac[fracPos];
                    ++fracPos;
                } else if (thousands) {
                    // With grouping on, the first integer placeholder writes the whole integer
                    // part and the later ones write nothing.
                    if (k++ == 0) out += group(intDigits);
                } else if (k == 0 && offset > 0) {
                    // Digits beyond the placeholders go out with the first one, so nothing is cut
                    // off. For 12345 and "000" the offset is 2: the first placeholder writes "123"
                    // and the other two "4" and "5".
                    out += intDigits.substr(0, size_t(offset) + 1);
                    ++k;
                } else {
                    int idx = k++ + offset;
                    // A negative index is a '#' with no digit to show, as for the first two of
                    // "####" with 12.
                    if (idx >= 0) out += intDigits[size_t(idx)];
                }
                break;
        }
    }
    // A mask with no integer placeholder, such as ".00", would otherwise lose the integer part. It
    // is put in front, after the minus sign if one was written, so 12.5 prints "12,50".
    if (intPlaces == 0 && !intDigits.empty() && intDigits != "0")
        out.insert(withSign && negative ? 1 : 0, intDigits);
    return out;
}

const char* const kMonthShort[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                   "jul", "ago", "set", "out", "nov", "dez"};
const char* const kMonthLong[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kDayShort[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kDayLong[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                "quinta-feira", "sexta-feira",   "sábado"};

// Writes the last two digits with a leading zero; v must not be negative.
void two(std::string& out, int v) {
    out += char('0' + (v / 10) % 10);
    out += char('0' + v % 10);
}

}  // namespace

std::string formatNumber(const Decimal& v, std::string_view mask) {
    if (mask.empty()) return decimalToText(v);
    auto secs = sections(mask);
    // The second and third sections serve negative and zero values, and an empty one falls back to
    // the first. The negative section gets the absolute value and no automatic minus, so it has to
    // show the sign itself: with "0.00;(0.00);-", -5 prints "(5,00)" and 0 prints "-".
    if (v.isZero() && secs.size() >= 3 && !secs[2].empty()) return formatSection(v, secs[2], false);
    if (v.isNegative() && secs.size() >= 2 && !secs[1].empty()) return formatSection(-v, secs[1], false);
    std::string out = formatSection(v, secs[0], true);
    // A leading minus is removed when no digit from 1 to 9 follows, turning "-0,00" into "0,00".
    // The size test keeps a lone "-" from a zero section.
    if (out.size() > 1 && out[0] == '-' && out.find_first_of("123456789") == std::string::npos)
        out.erase(0, 1);
    return out;
}

std::string formatNumber(double v, std::string_view mask) {
    // Infinities and NaN are answered before the conversion to Decimal and ignore the mask.
    if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : v > 0 ? "INF" : "-INF";
    if (mask.empty()) return doubleToText(v);
    return formatNumber(Decimal::fromDouble(v), mask);
}

std::string formatNumber(int64_t v, std::string_view mask) {
    if (mask.empty()) return std::to_string(v);
    return formatNumber(Decimal::fromInt(v), mask);
}

namespace {

// The fields a date mask prints; a date alone has a zero time of day.
struct Moment {
    Date date;
    int h = 0, mi = 0, s = 0, us = 0;
};

std::string formatMoment(const Moment& v, std::string_view mask) {
    int y, mo, d;
    v.date.ymd(y, mo, d);
    const int h = v.h, mi = v.mi, s = v.s, us = v.us;
    // Years before Christ print as the year counted backwards, with the era after the whole text.
    const bool bc = y <= 0;
    // The calendar year 0 stands for 1 BC, so 0 becomes 1 and -43 becomes 44.
    if (bc) y = 1 - y;
    bool yearShown = false;
    std::string out;
    bool lastWasHour = false;
    // Counts how often a letter repeats from position i, ignoring case, so "DD" and "dd" mean the
    // same.
    auto run = [&](size_t i, char c) {
        size_t n = 0;
        while (i + n < mask.size() && (mask[i + n] | 0x20) == c) ++n;
        return n;
    };
    for (size_t i = 0; i < mask.size();) {
        char c = mask[i];
        char lc = char(c | 0x20);
        if (c == '"' || c == '\'') {
            size_t j = mask.find(c, i + 1);
            if (j == std::string_view::npos) j = mask.size();
            out.append(mask.substr(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        size_t n = (lc >= 'a' && lc <= 'z') ? run(i, lc) : 0;
        if (lc == 'd' && n > 0) {
            // Index 0 is Sunday. Day 0 gives 11 % 7 = 4, "qui"; adding 11 also keeps the sum
            // positive for days before 1970, so day -1 gives 3, "qua".
            int wd = int(((v.date.days() % 7) + 11) % 7);  // 1970-01-01 was a Thursday
            if (n == 1)
                out += std::to_string(d);
            else if (n == 2)
                two(out, d);
            else if (n == 3)
                out += kDayShort[wd];
            else
                out += kDayLong[wd];
            lastWasHour = false;
        } else if ((lc == 'm' && lastWasHour) || lc == 'n') {
            if (n == 1)
                out += std::to_string(mi);
            else
                two(out, mi);
            lastWasHour = false;
        } else if (lc == 'm') {
            if (n == 1)
                out += std::to_string(mo);
            else if (n == 2)
                two(out, mo);
            else if (n == 3)
                out += kMonthShort[mo - 1];
            else
                out += kMonthLong[mo - 1];
        } else if (lc == 'y') {
            yearShown = true;
            if (n <= 2)
                two(out, y % 100);
            else {
                char b[16];
                snprintf(b, sizeof b, "%04d", y);
                out += b;
            }
        } else if (lc == 'h') {
            if (n == 1)
                out += std::to_string(h);
            else
                two(out, h);
            lastWasHour = true;
        } else if (lc == 's') {
            if (n == 1)
                out += std::to_string(s);
            else
                two(out, s);
            lastWasHour = false;
        } else if (lc == 'z') {
            // Microseconds are cut down to milliseconds, not rounded; three or more letters pad
            // with zeros, so 7 prints "007".
            int ms = us / 1000;
            if (n >= 3) {
                char b[16];
                snprintf(b, sizeof b, "%03d", ms);
                out += b;
            } else {
                out += std::to_string(ms);
            }
        } else {
            // Other characters are copied as they stand. A non-letter has a run of 0, which must
            // become 1 or the loop would not advance. Words containing mask letters need quotes,
            // as in d "de" mmmm, which prints "17 de dezembro".
            if (n == 0) n = 1;
            out.append(mask.substr(i, n));
        }
        i += n;
    }
    if (bc && yearShown) out += " a.C.";
    return out;
}

}  // namespace

std::string formatDateTime(const DateTime& v, std::string_view mask) {
    // Infinite values have no calendar fields to print, so they are answered first, in
    // PostgreSQL's own spelling.
    if (!v.isFinite()) return v == DateTime::infinity() ? "infinity" : "-infinity";
    Moment m{v.date()};
    v.hms(m.h, m.mi, m.s, m.us);
    return formatMoment(m, mask);
}

std::string formatDate(const Date& v, std::string_view mask) {
    if (!v.isFinite()) return v == Date::infinity() ? "infinity" : "-infinity";
    return formatMoment(Moment{v}, mask);
}

std::string dateToText(const Date& v) {
    return formatDate(v, "dd/mm/yyyy");
}

std::string dateTimeToText(const DateTime& v) {
    // The time is left out at exactly midnight. An infinite value takes the second branch, where
    // formatDateTime() returns its name.
    return v.isFinite() && v.timeOfDay() != 0 ? formatDateTime(v, "dd/mm/yyyy hh:nn:ss")
                                              : formatDateTime(v, "dd/mm/yyyy");
}

std::string decimalToText(const Decimal& v) {
    std::string s = v.normalized().toString();
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

std::string doubleToText(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : v > 0 ? "INF" : "-INF";
    char buf[64];
    // to_chars without a precision gives the shortest text that reads back as the same double, so
    // 0.1 prints "0,1". The buffer is larger than such text can be.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

std::optional<Decimal> parseNumber(std::string_view text) {
    std::string_view t = trim(text);
    if (t.empty()) return std::nullopt;
    std::string s;
    s.reserve(t.size());
    bool hasComma = t.find(',') != std::string_view::npos;
    size_t dots = 0;
    for (char c : t)
        if (c == '.') ++dots;
    for (char c : t) {
        if (c == '.') {
            // Dots separate thousands when there is a comma or more than one dot: "1.234,56"
            // becomes 1234.56 and "1.234.567" becomes 1234567. A single dot without a comma is the
            // decimal point, so "1.234" stays 1.234.
            if (hasComma || dots > 1) continue;  // thousand separator
            s += '.';
        } else if (c == ',') {
            s += '.';
        } else {
            s += c;
        }
    }
    return Decimal::parse(s);
}

namespace {

// Takes up to maxDigits digits off the front of s and leaves the rest for the caller. n returns
// how many were read, which lets a caller tell "26" from "2026"; with no digit at all the result
// is false.
bool readInt(std::string_view& s, int maxDigits, int& v, int& n) {
    v = 0;
    n = 0;
    while (!s.empty() && s.front() >= '0' && s.front() <= '9' && n < maxDigits) {
        v = v * 10 + (s.front() - '0');
        s.remove_prefix(1);
        ++n;
    }
    return n > 0;
}

std::optional<Date> readBrDate(std::string_view& s) {
    int d, m, y, n;
    if (!readInt(s, 2, d, n) || s.empty() || s.front() != '/') return std::nullopt;
    s.remove_prefix(1);
    if (!readInt(s, 2, m, n)) return std::nullopt;
    if (!s.empty() && s.front() == '/') {
        s.remove_prefix(1);
        if (!readInt(s, 4, y, n)) return std::nullopt;
        // Years of one or two digits fall between 1950 and 2049: 49 gives 2049 and 50 gives 1950.
        // Three digits are refused, and a date without a year, such as "17/12", takes the current
        // one.
        if (n <= 2)
            y += y < 50 ? 2000 : 1900;
        else if (n != 4)
            return std::nullopt;
    } else {
        y = Date::today().year();
    }
    // Checked before the date is built, so 31/02 gives nullopt.
    if (!Date::validYmd(y, m, d)) return std::nullopt;
    return Date::fromYmd(y, m, d);
}

}  // namespace

std::optional<Date> parseDate(std::string_view text) {
    std::string_view s = trim(text);
    auto d = readBrDate(s);
    // The whole text has to be used up; "17/12/2026 10:00" is refused here and belongs to
    // parseDateTime().
    if (!d || !s.empty()) return std::nullopt;
    return d;
}

std::optional<DateTime> parseDateTime(std::string_view text) {
    std::string_view s = trim(text);
    auto d = readBrDate(s);
    if (!d) return std::nullopt;
    // A date alone is accepted and means midnight; seconds may be missing too and then count as 0.
    if (s.empty()) return DateTime(*d);
    if (s.front() != ' ') return std::nullopt;
    s = trim(s);
    int h, mi, sec = 0, n;
    if (!readInt(s, 2, h, n) || s.empty() || s.front() != ':') return std::nullopt;
    s.remove_prefix(1);
    if (!readInt(s, 2, mi, n)) return std::nullopt;
    if (!s.empty() && s.front() == ':') {
        s.remove_prefix(1);
        if (!readInt(s, 2, sec, n)) return std::nullopt;
    }
    if (!s.empty() || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    return DateTime(*d, h, mi, sec);
}


// Places the text's characters into the mask's placeholders, all or nothing: if any character does
// not fit, or there are too few or too many, the text comes back unchanged. "12345" with "000-00"
// prints "123-45", while "1234" stays "1234".
std::string formatMaskText(std::string_view mask, std::string_view text) {
    struct Posicao {
        char ch;
        bool literal;
    };
    std::vector<Posicao> posicoes;
    // Only the part before the first ';' describes the layout; the sections after it are ignored.
    const std::string_view corpo = mask.substr(0, mask.find(';'));
    for (size_t i = 0; i < corpo.size(); ++i) {
        const char c = corpo[i];
        // A backslash makes the next character a literal, even one that is otherwise a
        // placeholder.
        if (c == '\\' && i + 1 < corpo.size()) {
            posicoes.push_back({corpo[++i], true});
        } else if (c == '!' || c == '<' || c == '>') {
            continue;
        } else {
            const bool marcador = std::string_view("09LlAaCc#").find(c) != std::string_view::npos;
            posicoes.push_back({c, !marcador});
        }
    }
    auto cabe = [](char marcador, char c) {
        const auto u = static_cast<unsigned char>(c);
        switch (marcador) {
            case '0':
            case '9':
                return std::isdigit(u) != 0;
            case '#':
                return std::isdigit(u) != 0 || c == '+' || c == '-';
            case 'L':
            case 'l':
                return std::isalpha(u) != 0;
            case 'A':
            case 'a':
                return std::isalnum(u) != 0;
            default:
                return std::isprint(u) != 0;
        }
    };
    // Only plain ASCII is placed character by character; anything else is shown as it is.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return std::string(text);
    // The text with the mask's literals in place already.
    if (text.size() == posicoes.size()) {
        bool igual = true;
        for (size_t i = 0; i < text.size() && igual; ++i)
            igual = posicoes[i].literal ? text[i] == posicoes[i].ch : cabe(posicoes[i].ch, text[i]);
        if (igual) return std::string(text);
    }
    std::string r;
    size_t j = 0;
    for (const Posicao& p : posicoes) {
        if (p.literal) {
            r += p.ch;
            continue;
        }
        if (j >= text.size() || !cabe(p.ch, text[j])) return std::string(text);
        r += text[j++];
    }
    if (j != text.size()) return std::string(text);
    return r;
}

}  // namespace ordax::db
