#pragma once
// Field and parameter values: a small variant over the types the database hands us, with exact
// decimals and calendar types that do not depend on the machine's locale or time zone.
#include <climits>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ordax::db {

// 128-bit integer of GCC and Clang (__extension__ keeps -Wpedantic quiet).
__extension__ typedef __int128 Int128;

// Exact decimal number: units / 10^scale, up to 38 significant digits. Arithmetic keeps every
// digit (no binary floating point on the way), so 0.1 + 0.2 is exactly 0.3.
class Decimal {
  public:
    static constexpr int kMaxScale = 30;
    constexpr Decimal() = default;
    constexpr Decimal(Int128 units, int scale) : units_(units), scale_(scale) {}
    static Decimal fromInt(int64_t v) { return Decimal(v, 0); }
    // Shortest decimal text that reads back as the same double (so 0.1 becomes exactly 0.1).
    static Decimal fromDouble(double v);
    // Plain notation with '.' as decimal point ("-123.4500", "1e3" not accepted). nullopt when invalid.
    static std::optional<Decimal> parse(std::string_view text);

    Int128 units() const { return units_; }
    int scale() const { return scale_; }
    double toDouble() const;
    // Truncates toward zero.
    int64_t toInt64() const;
    // Plain notation with '.', all scale digits kept ("0.3000").
    std::string toString() const;
    // Rounded half away from zero to the given number of decimals.
    Decimal rounded(int decimals) const;
    // Same value with the given scale (more digits are exact; fewer digits round half away from zero).
    Decimal withScale(int scale) const;
    // Trailing fractional zeros removed.
    Decimal normalized() const;
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal operator-() const { return Decimal(-units_, scale_); }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

  private:
    Int128 units_ = 0;
    int scale_ = 0;
};

// Calendar date without time zone: days since 1970-01-01. Years are astronomical (0 is 1 BC,
// -43 is 44 BC), as the database can hold them. The two extreme values stand for the database's
// 'infinity' and '-infinity'.
class Date {
  public:
    constexpr Date() = default;
    constexpr explicit Date(int32_t daysSinceEpoch) : days_(daysSinceEpoch) {}
    static constexpr Date infinity() { return Date(INT32_MAX); }
    static constexpr Date minusInfinity() { return Date(INT32_MIN); }
    constexpr bool isFinite() const { return days_ != INT32_MAX && days_ != INT32_MIN; }
    static Date fromYmd(int year, int month, int day);
    static bool validYmd(int year, int month, int day);
    // Today on the machine's clock (local time).
    static Date today();
    int32_t days() const { return days_; }
    void ymd(int& year, int& month, int& day) const;
    int year() const;
    int month() const;
    int day() const;
    Date addDays(int n) const { return Date(days_ + n); }
    auto operator<=>(const Date&) const = default;

  private:
    int32_t days_ = 0;
};

// Wall-clock date and time without time zone, to the microsecond: microseconds since 1970-01-01 00:00
// (years as in Date, up to 294247). The two extreme values stand for 'infinity' and '-infinity'.
class DateTime {
  public:
    static constexpr int64_t kUsecPerDay = 86400LL * 1000000LL;
    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t usecsSinceEpoch) : usecs_(usecsSinceEpoch) {}
    // An infinite date gives the infinite date-time of the same sign; a date too far out for a
    // date-time throws std::invalid_argument.
    DateTime(Date d, int hour = 0, int minute = 0, int second = 0, int usec = 0);
    static constexpr DateTime infinity() { return DateTime(INT64_MAX); }
    static constexpr DateTime minusInfinity() { return DateTime(INT64_MIN); }
    constexpr bool isFinite() const { return usecs_ != INT64_MAX && usecs_ != INT64_MIN; }
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int usec = 0);
    // Now on the machine's clock (local time).
    static DateTime now();
    int64_t usecs() const { return usecs_; }
    Date date() const;
    // Time of day in microseconds since midnight.
    int64_t timeOfDay() const;
    void hms(int& hour, int& minute, int& second, int& usec) const;
    DateTime addUsecs(int64_t n) const { return DateTime(usecs_ + n); }
    DateTime addDays(double days) const;
    auto operator<=>(const DateTime&) const = default;

  private:
    int64_t usecs_ = 0;
};

// Binary data (bytea), kept apart from text so that it is never formatted or trimmed.
struct Bytes {
    std::string data;
    bool operator==(const Bytes&) const = default;
};

enum class ValueKind : uint8_t { Null, Int, Double, Decimal, Text, DateTime, Date, Bytes, Bool };

// A field or parameter value. Conversions between kinds follow the system's Brazilian conventions
// when text is involved (decimal comma, "dd/mm/yyyy"); see format.h.
class Value {
  public:
    using Storage =
        std::variant<std::monostate, int64_t, double, Decimal, std::string, DateTime, Date, Bytes, bool>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(int64_t(v)) {}
    Value(long v) : v_(int64_t(v)) {}
    Value(long long v) : v_(int64_t(v)) {}
    Value(unsigned v) : v_(int64_t(v)) {}
    Value(double v) : v_(v) {}
    Value(const Decimal& v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(const DateTime& v) : v_(v) {}
    Value(const Date& v) : v_(v) {}
    Value(Bytes v) : v_(std::move(v)) {}
    Value(bool v) : v_(v) {}

    ValueKind kind() const { return static_cast<ValueKind>(v_.index()); }
    bool isNull() const { return v_.index() == 0; }
    const Storage& storage() const { return v_; }

    // Conversions. A Null converts to 0, 0.0, "", false, a zero date. Text converts to numbers and
    // dates by the Brazilian reading rules; an unconvertible value throws std::invalid_argument.
    int64_t asInt() const;
    double asDouble() const;
    Decimal asDecimal() const;
    std::string asString() const;
    DateTime asDateTime() const;
    Date asDate() const;
    bool asBool() const;
    Bytes asBytes() const;

    // Direct access without conversion (nullptr when the kind differs).
    template <class T>
    const T* get() const {
        return std::get_if<T>(&v_);
    }

    // Equality of kind and value (Null equals Null; an Int and an equal Decimal are equal; text is exact).
    friend bool operator==(const Value& a, const Value& b);

  private:
    Storage v_;
};

// Parses the database's text form of a value of the given kind ('.' decimals, "t"/"f", hex
// bytea). Used when reading results; throws std::invalid_argument on malformed text and on a
// date beyond what Date and DateTime hold (never a wrong date).
int64_t parsePgInt(std::string_view s);
double parsePgDouble(std::string_view s);
Decimal parsePgNumeric(std::string_view s);
// Dates, timestamps and timestamps with time zone in every output style the session's DateStyle
// may choose: ISO "2026-12-17 10:04:27-03", SQL "12/17/2026 10:04:27 UTC", German
// "17.12.2026 10:04:27 UTC", Postgres "Thu Dec 17 10:04:27 2026 UTC" (and their date-only forms,
// " BC" suffixes, years past 9999, "infinity"). dayFirst: the session's DateStyle orders DMY,
// which only the SQL and Postgres styles need to tell 01/02 apart. A zone is dropped: the value
// is the wall-clock time the session shows.
DateTime parsePgTimestamp(std::string_view s, bool dayFirst = false);
Date parsePgDate(std::string_view s, bool dayFirst = false);
DateTime parsePgTime(std::string_view s);
Bytes parsePgBytea(std::string_view s);
bool parsePgBool(std::string_view s);

// The database's text form of a value (ISO dates with " BC" where due, '.' decimals), used to send
// parameters.
std::string toPgText(const Value& v);

}  // namespace ordax::db
