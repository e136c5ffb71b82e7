#pragma once
// Value types of the SOAP runtime: exact decimals, XML Schema date-times and untyped values.
// Their text forms are those of XML Schema and never depend on the process locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ordax::soap {

// An exact decimal number (xs:decimal), kept as its canonical digits so nothing is lost to binary
// floating point: optional '-', integer digits without leading zeros, and a fraction without
// trailing zeros ("-12.5", "0", "1000").
class Decimal {
  public:
    Decimal() : text_("0") {}
    static std::optional<Decimal> parse(std::string_view text);  // xs:decimal lexical form
    static Decimal fromInt(std::int64_t v);
    const std::string& toString() const { return text_; }
    bool operator==(const Decimal& o) const { return text_ == o.text_; }

  private:
    std::string text_;
};

// An xs:dateTime value: calendar date, time of day with up to nanosecond fraction and an optional
// zone offset in minutes (absent for a local time without zone).
struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::uint32_t nanosecond = 0;
    std::optional<int> offsetMinutes;
    static std::optional<DateTime> parse(std::string_view text);
    std::string toString() const;  // "2024-02-29T13:05:09.25-03:00"
    bool operator==(const DateTime&) const = default;
};

// An untyped value (xs:anyType): travels with its XML Schema type so a reader restores the type.
class AnyValue {
  public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string,
                                 Decimal, DateTime>;
    AnyValue() = default;
    AnyValue(bool v) : v_(v) {}
    AnyValue(std::int32_t v) : v_(v) {}
    AnyValue(std::int64_t v) : v_(v) {}
    AnyValue(double v) : v_(v) {}
    AnyValue(std::string v) : v_(std::move(v)) {}
    AnyValue(const char* v) : v_(std::string(v)) {}
    AnyValue(Decimal v) : v_(std::move(v)) {}
    AnyValue(DateTime v) : v_(std::move(v)) {}
    bool isNull() const { return v_.index() == 0; }
    const Storage& storage() const { return v_; }
    template <class T>
    const T* get() const {
        return std::get_if<T>(&v_);
    }
    // XML Schema type name of the held value ("int", "string", ...); empty for null.
    const char* xsdType() const;
    std::string toText() const;  // lexical form in the C locale
    // Builds a value of the given XML Schema type from its text; nullopt when malformed.
    static std::optional<AnyValue> fromText(std::string_view xsdType, std::string_view text);
    bool operator==(const AnyValue& o) const { return v_ == o.v_; }

  private:
    Storage v_;
};

// Lexical forms shared by the writer and the reader (C locale, XML Schema rules).
std::string formatDouble(double v);
std::optional<std::int64_t> parseInteger(std::string_view text, std::int64_t min, std::int64_t max);
std::optional<double> parseDouble(std::string_view text);
std::optional<bool> parseBoolean(std::string_view text);

}  // namespace ordax::soap
