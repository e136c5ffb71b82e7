/*
 * Turns database text into typed values and back, and converts a value between kinds when a caller
 * asks for another one. Server text enters through the parsePg functions, is held in a Value as
 * one of its kinds, is read through the as... conversions, and leaves through toPgText. Decimal
 * keeps an exact Int128 count of units plus a scale; Date counts days from 1970-01-01 and DateTime
 * counts microseconds from the same origin, with no zone attached. Both calendar types go through
 * the same pair of day-number functions, and the extreme int64 values of DateTime stand for the
 * two infinities. Input that cannot be represented ends in an exception rather than a default,
 * though Null converts to zero, false or empty.
 */
#include "platform/db/value.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "platform/db/format.h"

namespace ordax::db {

namespace {

// Multiplies without an overflow check, so n must not exceed 38: 10^38 is the last power of ten
// that an Int128 holds.
Int128 pow10i(int n) {
    Int128 r = 1;
    for (int i = 0; i < n; ++i) r *= 10;
    return r;
}

// Checked, because wrapped units would give a wrong amount without any error.
Int128 mul(Int128 a, Int128 b) {
    Int128 r;
    if (__builtin_mul_overflow(a, b, &r)) throw std::overflow_error("numeric overflow");
    return r;
}

Int128 add(Int128 a, Int128 b) {
    Int128 r;
    if (__builtin_add_overflow(a, b, &r)) throw std::overflow_error("numeric overflow");
    return r;
}

// Brings both operands to the larger scale.
void align(const Decimal& a, const Decimal& b, Int128& ua, Int128& ub, int& scale) {
    scale = std::max(a.scale(), b.scale());
    // 1.5 (15 units, scale 1) and 0.25 (25 units, scale 2) become 150 and 25 at scale 2. Scaling
    // up loses no digits, but it can throw overflow_error when the units are already large.
    ua = mul(a.units(), pow10i(scale - a.scale()));
    ub = mul(b.units(), pow10i(scale - b.scale()));
}

// Returns days since 1970-01-01 in the Gregorian calendar, extended backwards without a gap; year
// 0 is 1 BC. The caller must pass a real month and day, since nothing is checked here.
int64_t daysFromCivil(int y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end of a year and month lengths
    // follow one formula. January and February therefore belong to the year before.
    y -= m <= 2;
    // Division rounds towards zero, so negative years are shifted first to get the floor: year -1
    // gives era -1 and yoe 399, keeping yoe within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, or 146097 days. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and
    // doe 135080; 584388 + 135080 - 719468 gives 0.
    return era * 146097 + int64_t(doe) - 719468;
}

// Exact inverse of daysFromCivil; a change to the era arithmetic or the 719468 offset in one must
// be made in the other.
void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days before dividing by 365. Without the last term, the final day of an
    // era (doe 146096) would give year 400 instead of 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March as 0, so 0 to 9 are March to December, and 10 and 11 are January
    // and February of the next civil year, which the line below adds back.
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

// Being noreturn, it lets callers end a branch with it and still need no return value there.
[[noreturn]] void bad(std::string_view what, std::string_view text) {
    throw std::invalid_argument("'" + std::string(text) + "' is not a valid " + std::string(what));
}

}  // namespace

// ---------------------------------------------------------------- Decimal

Decimal Decimal::fromDouble(double v) {
    // Takes the shortest decimal text that reads back as the same double, so 0.1 becomes exactly
    // 0.1 and not its long binary expansion. A NaN or an infinity has no Decimal form and throws.
    if (!std::isfinite(v)) throw std::invalid_argument("not a finite number");
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    auto d = res.ec == std::errc() ? parse(std::string_view(buf, size_t(res.ptr - buf))) : std::nullopt;
    // Large magnitudes are not retried: a value whose text does not fit the buffer or the 38
    // digits ends in "number out of range".
    if (!d && std::fabs(v) < 1) {
        // Smaller than the finest scale kept: round to it.
        res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, kMaxScale);
        if (res.ec == std::errc()) d = parse(std::string_view(buf, size_t(res.ptr - buf)));
    }
    if (!d) throw std::invalid_argument("number out of range");
    // The fixed-precision retry can leave trailing zeros, which are dropped here.
    return d->normalized();
}

// Accepts an optional sign, digits and at most one point, with no spaces or exponent. The scale is
// the number of fractional digits read, so "1.50" keeps scale 2; ".5" and "5." are valid, while
// "", "-" and "." fail because they hold no digit.
std::optional<Decimal> Decimal::parse(std::string_view s) {
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
    Int128 u = 0;
    int scale = 0, nd = 0;
    bool point = false, any = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            any = true;
            // Leading zeros of the whole part use up no digit allowance. Zeros after the point
            // must still raise the scale: "0.05" becomes 5 units at scale 2.
            if (u == 0 && c == '0' && !point) continue;
            // 38 digits fit in an Int128 whatever they are, so the accumulation below cannot
            // overflow. A trailing zero skipped here does not raise the scale either, which leaves
            // the value unchanged.
            if (nd >= 38) {
                // Beyond 38 digits only trailing fractional zeros are acceptable.
                if (point && c == '0') continue;
                return std::nullopt;
            }
            u = u * 10 + (c - '0');
            if (u != 0) ++nd;
            if (point) ++scale;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!any || scale > kMaxScale) return std::nullopt;
    return Decimal(neg ? -u : u, scale);
}

double Decimal::toDouble() const {
    // Through text, so the nearest double is chosen exactly once.
    std::string t = toString();
    double d = 0;
    std::from_chars(t.data(), t.data() + t.size(), d);
    return d;
}

int64_t Decimal::toInt64() const {
    // Cuts the fraction off towards zero, so -2.7 gives -2. Callers that want rounding call
    // rounded(0) first, as Value::asInt does.
    Int128 q = units_ / pow10i(scale_);
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min())
        throw std::invalid_argument("integer out of range");
    return int64_t(q);
}

std::string Decimal::toString() const {
    Int128 u = units_ < 0 ? -units_ : units_;
    char buf[64];
    int n = 0;
    // Digits are collected from the lowest up and written out in reverse. The padding after the
    // loop guarantees a digit before the point: 5 units at scale 2 become "0.05".
    do {
        buf[n++] = char('0' + int(u % 10));
        u /= 10;
    } while (u != 0);
    while (n <= scale_) buf[n++] = '0';
    std::string out;
    out.reserve(size_t(n) + 2);
    if (units_ < 0) out += '-';
    for (int i = n - 1; i >= 0; --i) {
        out += buf[i];
        if (i == scale_ && scale_ > 0) out += '.';
    }
    return out;
}

// A larger scale multiplies the units and may throw on overflow; a smaller one rounds half away
// from zero. For -2.5 at scale 0, q is -2 and r is 5, and since 5 * 2 reaches 10, q becomes -3.
Decimal Decimal::withScale(int s) const {
    if (s >= scale_) return Decimal(mul(units_, pow10i(s - scale_)), s);
    Int128 div = pow10i(scale_ - s);
    Int128 q = units_ / div, r = units_ % div;
    if (r < 0) r = -r;
    // The sign comes from units_ and not from q, because q is 0 for a value such as -0.5 that
    // still has to round to -1.
    if (r * 2 >= div) q += units_ < 0 ? -1 : 1;
    return Decimal(q, s);
}

Decimal Decimal::rounded(int decimals) const {
    // Unlike withScale, never pads: a value that already has this many decimals or fewer comes
    // back with its scale unchanged.
    return decimals >= scale_ ? *this : withScale(decimals);
}

Decimal Decimal::normalized() const {
    // Strips only fractional zeros: 1.50 becomes 1.5 and 2.00 becomes 2, but 100 stays 100 because
    // the scale stops at 0.
    Int128 u = units_;
    int s = scale_;
    while (s > 0 && u % 10 == 0) {
        u /= 10;
        --s;
    }
    return Decimal(u, s);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    Int128 ua, ub;
    int s;
    align(a, b, ua, ub, s);
    return Decimal(add(ua, ub), s);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    Int128 ua, ub;
    int s;
    align(a, b, ua, ub, s);
    return Decimal(add(ua, -ub), s);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    // Scales add up, so 1.25 * 0.5 is 625 units at scale 3. The full product must fit an Int128
    // before any reduction to kMaxScale, otherwise it throws.
    Decimal r(mul(a.units(), b.units()), a.scale() + b.scale());
    return r.scale() > Decimal::kMaxScale ? r.withScale(Decimal::kMaxScale) : r;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // Whole parts first, then the fractions at a common scale: never overflows.
    Int128 pa = pow10i(a.scale()), pb = pow10i(b.scale());
    Int128 qa = a.units() / pa, qb = b.units() / pb;
    // Quotients are cut towards zero, so -0.5 and 0.5 both give 0 here and are told apart by their
    // signed remainders below. 1.50 and 1.5 compare equal, as both fractions become 50.
    if (qa != qb) return qa < qb ? std::strong_ordering::less : std::strong_ordering::greater;
    int s = std::max(a.scale(), b.scale());
    Int128 ra = (a.units() % pa) * pow10i(s - a.scale()), rb = (b.units() % pb) * pow10i(s - b.scale());
    return ra < rb   ? std::strong_ordering::less
           : ra > rb ? std::strong_ordering::greater
                     : std::strong_ordering::equal;
}

// ---------------------------------------------------------------- Date / DateTime

bool Date::validYmd(int y, int m, int d) {
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Limits this check to years 1 to 9999; dates parsed from server text go through
    // validCalendarDay instead, which has no such year limit.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= dim[m - 1] + (m == 2 && leap ? 1 : 0);
}

Date Date::fromYmd(int y, int m, int d) {
    if (!validYmd(y, m, d)) throw std::invalid_argument("invalid date");
    return Date(int32_t(daysFromCivil(y, unsigned(m), unsigned(d))));
}

Date Date::today() {
    return DateTime::now().date();
}

void Date::ymd(int& y, int& m, int& d) const {
    civilFromDays(days_, y, m, d);
}
int Date::year() const {
    int y, m, d;
    ymd(y, m, d);
    return y;
}
int Date::month() const {
    int y, m, d;
    ymd(y, m, d);
    return m;
}
int Date::day() const {
    int y, m, d;
    ymd(y, m, d);
    return d;
}

// The time parts are not range-checked: they are simply added as an offset to midnight, so hour 24
// means midnight of the next day. An infinite date ignores them and stays infinite.
DateTime::DateTime(Date d, int h, int mi, int s, int us) {
    if (!d.isFinite()) {
        usecs_ = d == Date::infinity() ? INT64_MAX : INT64_MIN;
        return;
    }
    const int64_t tod = ((int64_t(h) * 60 + mi) * 60 + s) * 1000000LL + us;
    int64_t day = 0;
    // The isFinite test comes after the sum because a result landing exactly on an extreme int64
    // would otherwise be read as an infinity.
    if (__builtin_mul_overflow(int64_t(d.days()), kUsecPerDay, &day) ||
        __builtin_add_overflow(day, tod, &usecs_) || !isFinite())
        throw std::invalid_argument("date out of the range of a date and time");
}

DateTime DateTime::fromParts(int y, int mo, int d, int h, int mi, int s, int us) {
    return DateTime(Date::fromYmd(y, mo, d), h, mi, s, us);
}

DateTime DateTime::now() {
    auto tp = std::chrono::system_clock::now();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(tp.time_since_epoch()).count();
    time_t t = time_t(us / 1000000);
    struct tm lt;
    localtime_r(&t, &lt);
    // Stores local wall-clock time as though it were UTC, by adding the zone's current offset.
    // With an offset of -10800 seconds, 15:00 UTC is held as 12:00, and date() and hms() then give
    // local values with no zone handling.
    return DateTime(int64_t(us) + int64_t(lt.tm_gmtoff) * 1000000LL);
}

Date DateTime::date() const {
    // Infinities are mapped first, since dividing them would produce an ordinary-looking day.
    if (!isFinite()) return usecs_ == INT64_MAX ? Date::infinity() : Date::minusInfinity();
    int64_t d = usecs_ / kUsecPerDay;
    // Makes the division a floor for moments before 1970: -1 microsecond belongs to day -1,
    // 1969-12-31, and not to day 0. timeOfDay makes the matching correction and gives 86399999999.
    if (usecs_ % kUsecPerDay < 0) --d;
    return Date(int32_t(d));
}

int64_t DateTime::timeOfDay() const {
    int64_t r = usecs_ % kUsecPerDay;
    return r < 0 ? r + kUsecPerDay : r;
}

void DateTime::hms(int& h, int& m, int& s, int& us) const {
    int64_t t = timeOfDay();
    us = int(t % 1000000);
    t /= 1000000;
    s = int(t % 60);
    t /= 60;
    m = int(t % 60);
    h = int(t / 60);
}

DateTime DateTime::addDays(double days) const {
    // Takes fractions of a day, so 0.5 adds twelve hours; the offset is rounded to the nearest
    // microsecond.
    return DateTime(usecs_ + int64_t(std::llround(days * double(kUsecPerDay))));
}

// ---------------------------------------------------------------- Value

int64_t Value::asInt() const {
    switch (kind()) {
        case ValueKind::Null:
            return 0;
        case ValueKind::Int:
            return std::get<int64_t>(v_);
        case ValueKind::Double: {
            double d = std::get<double>(v_);
            // The limit sits just under the int64 maximum of about 9.22e18, so llround stays in
            // range. A NaN or an infinity is refused by the first test.
            if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
                throw std::invalid_argument("integer out of range");
            return int64_t(std::llround(d));
        }
        case ValueKind::Decimal:
            // Rounds half away from zero, so 2.5 gives 3, whereas a text with a nonzero fraction
            // is refused below.
            return std::get<Decimal>(v_).rounded(0).toInt64();
        case ValueKind::Text: {
            const auto& s = std::get<std::string>(v_);
            auto d = parseNumber(s);
            // Normalizing first lets a whole number written with zero decimals through, since its
            // scale drops to 0.
            if (!d || d->normalized().scale() != 0) bad("integer value", s);
            return d->toInt64();
        }
        case ValueKind::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case ValueKind::Date:
            // Gives the day number counted from 1970-01-01; asDouble and asDecimal have no such
            // case and throw for a Date.
            return std::get<Date>(v_).days();
        default:
            throw std::invalid_argument("value is not a number");
    }
}

double Value::asDouble() const {
    switch (kind()) {
        case ValueKind::Null:
            return 0;
        case ValueKind::Int:
            return double(std::get<int64_t>(v_));
        case ValueKind::Double:
            return std::get<double>(v_);
        case ValueKind::Decimal:
            return std::get<Decimal>(v_).toDouble();
        case ValueKind::Text: {
            const auto& s = std::get<std::string>(v_);
            auto d = parseNumber(s);
            if (!d) bad("floating point value", s);
            return d->toDouble();
        }
        case ValueKind::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        default:
            throw std::invalid_argument("value is not a number");
    }
}

Decimal Value::asDecimal() const {
    switch (kind()) {
        case ValueKind::Null:
            return Decimal();
        case ValueKind::Int:
            return Decimal::fromInt(std::get<int64_t>(v_));
        case ValueKind::Double:
            return Decimal::fromDouble(std::get<double>(v_));
        case ValueKind::Decimal:
            return std::get<Decimal>(v_);
        case ValueKind::Text: {
            const auto& s = std::get<std::string>(v_);
            auto d = parseNumber(s);
            if (!d) bad("number", s);
            return *d;
        }
        case ValueKind::Bool:
            return Decimal::fromInt(std::get<bool>(v_) ? 1 : 0);
        default:
            throw std::invalid_argument("value is not a number");
    }
}

// Produces text for reading, through the helpers of format.h; text meant for the server comes from
// toPgText, which writes dates, doubles and booleans differently.
std::string Value::asString() const {
    switch (kind()) {
        case ValueKind::Null:
            return {};
        case ValueKind::Int:
            return std::to_string(std::get<int64_t>(v_));
        case ValueKind::Double:
            return doubleToText(std::get<double>(v_));
        case ValueKind::Decimal:
            return decimalToText(std::get<Decimal>(v_));
        case ValueKind::Text:
            return std::get<std::string>(v_);
        case ValueKind::DateTime:
            return dateTimeToText(std::get<DateTime>(v_));
        case ValueKind::Date:
            return dateToText(std::get<Date>(v_));
        case ValueKind::Bytes:
            return std::get<Bytes>(v_).data;
        case ValueKind::Bool:
            return std::get<bool>(v_) ? "True" : "False";
    }
    return {};
}

DateTime Value::asDateTime() const {
    switch (kind()) {
        case ValueKind::Null:
            return DateTime();
        case ValueKind::DateTime:
            return std::get<DateTime>(v_);
        case ValueKind::Date:
            return DateTime(std::get<Date>(v_));
        case ValueKind::Text: {
            const auto& s = std::get<std::string>(v_);
            // The program's own date format has priority, and the server's styles are tried only
            // when it does not match. A failure of both is reported as one "date and time" error.
            if (auto d = parseDateTime(s)) return *d;
            try {
                return parsePgTimestamp(s);
            } catch (const std::invalid_argument&) {
                bad("date and time", s);
            }
        }
        default:
            throw std::invalid_argument("value is not a date");
    }
}

Date Value::asDate() const {
    if (kind() == ValueKind::Date) return std::get<Date>(v_);
    // Goes through DateTime, so a time of day in the value or its text is dropped, and infinities
    // carry over.
    return asDateTime().date();
}

bool Value::asBool() const {
    switch (kind()) {
        case ValueKind::Null:
            return false;
        case ValueKind::Bool:
            return std::get<bool>(v_);
        case ValueKind::Int:
            return std::get<int64_t>(v_) != 0;
        case ValueKind::Double:
            return std::get<double>(v_) != 0;
        case ValueKind::Decimal:
            return !std::get<Decimal>(v_).isZero();
        // Only the spellings listed count; another text, such as "yes", throws rather than passing
        // for false. Empty text is false, like Null.
        case ValueKind::Text: {
            const auto& s = std::get<std::string>(v_);
            if (s == "True" || s == "true" || s == "TRUE" || s == "t" || s == "1" || s == "S" || s == "s")
                return true;
            if (s == "False" || s == "false" || s == "FALSE" || s == "f" || s == "0" || s == "N" ||
                s == "n" || s.empty())
                return false;
            bad("boolean value", s);
        }
        default:
            throw std::invalid_argument("value is not a boolean");
    }
}

Bytes Value::asBytes() const {
    if (kind() == ValueKind::Bytes) return std::get<Bytes>(v_);
    if (kind() == ValueKind::Null) return {};
    return Bytes{asString()};
}

bool operator==(const Value& a, const Value& b) {
    if (a.kind() == b.kind()) return a.v_ == b.v_;
    auto numeric = [](ValueKind k) { return k == ValueKind::Int || k == ValueKind::Decimal; };
    // Lets Int 2 equal Decimal 2.00. Double is left out of this group, so an Int never equals a
    // Double, even for the same number.
    if (numeric(a.kind()) && numeric(b.kind())) return a.asDecimal() == b.asDecimal();
    return false;
}

// ---------------------------------------------------------------- database text

int64_t parsePgInt(std::string_view s) {
    int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed, so an empty text, a trailing space or a leading "+" is an
    // error, as is a number beyond int64.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) bad("integer", s);
    return v;
}

double parsePgDouble(std::string_view s) {
    double v = 0;
    // from_chars ignores the locale and also reads "NaN" and "Infinity", the spellings toPgText
    // writes.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) bad("floating point value", s);
    return v;
}

Decimal parsePgNumeric(std::string_view s) {
    // "NaN" is refused, as Decimal has no such value, and so are numbers past its digit or scale
    // limits.
    auto d = Decimal::parse(s);
    if (!d) bad("numeric value", s);
    return *d;
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Reads between minDigits and maxDigits digits at pos.
bool number(std::string_view s, size_t& pos, size_t minDigits, size_t maxDigits, int64_t& v) {
    size_t n = 0;
    v = 0;
    while (pos < s.size() && isDigit(s[pos]) && n < maxDigits) {
        v = v * 10 + (s[pos++] - '0');
        ++n;
    }
    return n >= minDigits && (pos >= s.size() || !isDigit(s[pos]));
}

bool expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

// Reads "hh:mm[:ss[.ffffff]]" at pos; returns microseconds since midnight.
int64_t readTime(std::string_view s, size_t& pos, bool& ok) {
    int64_t h = 0, m = 0, sec = 0, us = 0;
    ok = number(s, pos, 1, 2, h) && expect(s, pos, ':') && number(s, pos, 2, 2, m);
    if (ok && pos < s.size() && s[pos] == ':') {
        ++pos;
        ok = number(s, pos, 2, 2, sec);
        if (ok && pos < s.size() && s[pos] == '.') {
            ++pos;
            int n = 0;
            while (pos < s.size() && isDigit(s[pos])) {
                // Digits past the sixth are read but dropped without rounding. Shorter fractions
                // are scaled up below, so ".5" becomes 500000 microseconds.
                if (n < 6) us = us * 10 + (s[pos] - '0');
                ++n;
                ++pos;
            }
            ok = n > 0;
            for (; n < 6; ++n) us *= 10;
        }
    }
    // Hour 24 is let through because the server writes "24:00:00" for the end of a day; second 60
    // rolls into the next minute in the sum below.
    if (h > 24 || m > 59 || sec > 60) ok = false;
    return ((h * 60 + m) * 60 + sec) * 1000000LL + us;
}

// A zone after the time: "-03", "+05:30" right after it (ISO) or after a space (" UTC", " -03").
void skipZone(std::string_view s, size_t& pos) {
    size_t p = pos;
    if (p < s.size() && s[p] == ' ') ++p;
    size_t start = p;
    while (p < s.size() && (isAlpha(s[p]) || isDigit(s[p]) || s[p] == '+' || s[p] == '-' || s[p] == ':')) ++p;
    if (p > start && (p - start > 1 || isAlpha(s[start]))) pos = p;
}

int monthByName(std::string_view s, size_t& pos) {
    static const char* const kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // On no match it returns 0 and leaves pos alone, which lets readPgStamp try the day-first
    // order from the same place.
    if (pos + 3 > s.size()) return 0;
    for (int i = 0; i < 12; ++i)
        if (s.substr(pos, 3) == kNames[i]) {
            pos += 3;
            return i + 1;
        }
    return 0;
}

// Takes years up to 0 as well, where 0 is 1 BC and a leap year, matching the numbering
// daysFromCivil uses.
bool validCalendarDay(int64_t y, int64_t m, int64_t d) {
    static const int dim[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= dim[m - 1] + (m == 2 && leap ? 1 : 0);
}

struct PgStamp {
    int64_t days = 0;  // since 1970-01-01
    int64_t time = 0;  // microseconds since midnight
};

// Reads a date or timestamp in any of the server's output styles (see parsePgTimestamp).
bool readPgStamp(std::string_view s, bool dayFirst, bool withTime, PgStamp& out) {
    bool bc = false;
    // The era mark ends the whole text, after any time and zone, so it is removed before the rest
    // is read from the left.
    if (s.size() > 3 && s.substr(s.size() - 3) == " BC") {
        bc = true;
        s.remove_suffix(3);
    }
    size_t pos = 0;
    int64_t y = 0, m = 0, d = 0;
    bool ok = true;
    if (!s.empty() && isAlpha(s[0])) {
        // Postgres style: "Thu Dec 17 10:04:27.5 2026 UTC", or "Thu 17 Dec ..." when ordered DMY.
        if (!withTime) return false;
        while (pos < s.size() && isAlpha(s[pos])) ++pos;
        if (!expect(s, pos, ' ')) return false;
        if ((m = monthByName(s, pos)) != 0) {
            ok = expect(s, pos, ' ') && number(s, pos, 1, 2, d);
        } else {
            ok = number(s, pos, 1, 2, d) && expect(s, pos, ' ') && (m = monthByName(s, pos)) != 0;
        }
        if (!ok || !expect(s, pos, ' ')) return false;
        out.time = readTime(s, pos, ok);
        if (!ok || !expect(s, pos, ' ') || !number(s, pos, 4, 9, y)) return false;
        if (pos < s.size() && s[pos] == ' ') skipZone(s, pos);
    } else {
        int64_t a = 0, b = 0;
        const size_t start = pos;
        if (!number(s, pos, 1, 9, a) || pos >= s.size()) return false;
        const char sep = s[pos++];
        // pos already counts the separator, so more than 4 means at least four digits, and exactly
        // 3 below means a two-digit day or month.
        if (sep == '-' && pos - start > 4) {
            // ISO: the year comes first, with at least four digits.
            y = a;
            if (!number(s, pos, 2, 2, m) || !expect(s, pos, '-') || !number(s, pos, 2, 2, d)) return false;
        } else if (pos - start == 3 && (sep == '/' || sep == '-' || sep == '.')) {
            // SQL "12/17/2026", Postgres "12-17-2026", German "17.12.2026" (always day first).
            if (!number(s, pos, 2, 2, b) || !expect(s, pos, sep) || !number(s, pos, 4, 9, y)) return false;
            // "17.12.2026" is 17 December whatever dayFirst says, while "12/17/2026" needs
            // dayFirst to be false; with it true, month 17 fails the calendar check.
            const bool dmy = sep == '.' || dayFirst;
            d = dmy ? a : b;
            m = dmy ? b : a;
        } else {
            return false;
        }
        if (withTime && pos + 1 < s.size() && (s[pos] == ' ' || s[pos] == 'T') && isDigit(s[pos + 1])) {
            ++pos;
            out.time = readTime(s, pos, ok);
            if (!ok) return false;
            skipZone(s, pos);
        }
    }
    // Text left over is an error, which is also how a date with a time part is refused when
    // withTime is false. The year limit keeps the int conversion below in range.
    if (pos != s.size() || y < 1 || y > 6000000) return false;
    // 1 BC becomes year 0 and 5 BC year -4; toPgText undoes this with the same 1 - y.
    if (bc) y = 1 - y;
    if (!validCalendarDay(y, m, d)) return false;
    out.days = daysFromCivil(int(y), unsigned(m), unsigned(d));
    return true;
}

}  // namespace

DateTime parsePgTimestamp(std::string_view s, bool dayFirst) {
    if (s == "infinity") return DateTime::infinity();
    if (s == "-infinity") return DateTime::minusInfinity();
    PgStamp st;
    if (!readPgStamp(s, dayFirst, true, st)) bad("timestamp", s);
    int64_t usecs = 0;
    // int64 microseconds reach roughly 292,000 years either side of 1970, less than the year limit
    // of readPgStamp, so a well-formed stamp can still be refused here.
    if (__builtin_mul_overflow(st.days, DateTime::kUsecPerDay, &usecs) ||
        __builtin_add_overflow(usecs, st.time, &usecs) || !DateTime(usecs).isFinite())
        throw std::invalid_argument("'" + std::string(s) + "' is beyond the timestamps this system can hold");
    return DateTime(usecs);
}

Date parsePgDate(std::string_view s, bool dayFirst) {
    if (s == "infinity") return Date::infinity();
    if (s == "-infinity") return Date::minusInfinity();
    PgStamp st;
    if (!readPgStamp(s, dayFirst, false, st)) bad("date", s);
    // Needed because year 6000000 lies beyond the int32 day range; the two extreme values are also
    // kept out of ordinary dates.
    if (st.days <= INT32_MIN || st.days >= INT32_MAX)
        throw std::invalid_argument("'" + std::string(s) + "' is beyond the dates this system can hold");
    return Date(int32_t(st.days));
}

DateTime parsePgTime(std::string_view s) {
    bool ok = true;
    size_t pos = 0;
    int64_t t = readTime(s, pos, ok);
    if (!ok || (pos < s.size() && s[pos] != '+' && s[pos] != '-')) bad("time", s);
    // A bare time is held as that time on 1970-01-01. A zone offset after it is tolerated and
    // dropped.
    return DateTime(t);
}

Bytes parsePgBytea(std::string_view s) {
    Bytes b;
    // Hex format, two digits a byte: "\x41" gives 4 * 16 + 1 = 65, the letter A.
    if (s.size() >= 2 && s[0] == '\\' && s[1] == 'x') {
        b.data.reserve((s.size() - 2) / 2);
        auto hex = [&](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            bad("bytea", s);
        };
        for (size_t i = 2; i + 1 < s.size(); i += 2) b.data += char(hex(s[i]) * 16 + hex(s[i + 1]));
        return b;
    }
    // Escape format: \\ and \ooo.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            b.data += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == '\\') {
            b.data += '\\';
            ++i;
        } else if (i + 3 < s.size()) {
            // Three octal digits make one byte: \101 is 64 + 0 + 1 = 65.
            b.data += char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            bad("bytea", s);
        }
    }
    return b;
}

bool parsePgBool(std::string_view s) {
    return !s.empty() && (s[0] == 't' || s[0] == 'T' || s[0] == '1');
}

// Writes values in a form the parsePg functions read back, with Bytes as the exception: those come
// out raw. Null and empty text both give an empty string, so a caller that must tell them apart
// has to look at the kind.
std::string toPgText(const Value& v) {
    char buf[64];
    switch (v.kind()) {
        case ValueKind::Null:
            return {};
        case ValueKind::Int:
            return std::to_string(*v.get<int64_t>());
        case ValueKind::Double: {
            double d = *v.get<double>();
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
            // The shortest form that reads back as the same double, so no precision is lost on the
            // way to the server.
            auto r = std::to_chars(buf, buf + sizeof buf, d);
            return std::string(buf, r.ptr);
        }
        case ValueKind::Decimal:
            return v.get<Decimal>()->toString();
        case ValueKind::Text:
            return *v.get<std::string>();
        case ValueKind::DateTime: {
            const DateTime& t = *v.get<DateTime>();
            if (!t.isFinite()) return t == DateTime::infinity() ? "infinity" : "-infinity";
            int y, mo, d, h, mi, s, us;
            t.date().ymd(y, mo, d);
            t.hms(h, mi, s, us);
            // Year-first order reads the same under any date style setting of the session. Years
            // up to 0 are written in the BC era, so year 0 becomes "0001-..." with " BC" at the
            // end.
            snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%06d%s", y > 0 ? y : 1 - y, mo, d, h, mi,
                     s, us, y > 0 ? "" : " BC");
            return buf;
        }
        case ValueKind::Date: {
            const Date& t = *v.get<Date>();
            if (!t.isFinite()) return t == Date::infinity() ? "infinity" : "-infinity";
            int y, mo, d;
            t.ymd(y, mo, d);
            snprintf(buf, sizeof buf, "%04d-%02d-%02d%s", y > 0 ? y : 1 - y, mo, d, y > 0 ? "" : " BC");
            return buf;
        }
        case ValueKind::Bytes:
            return v.get<Bytes>()->data;
        case ValueKind::Bool:
            return *v.get<bool>() ? "t" : "f";
    }
    return {};
}

}  // namespace ordax::db
