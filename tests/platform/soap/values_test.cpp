/*
 * Pins the text forms of the values that messages are built from: decimals, date-times, numbers,
 * booleans and typed items. Valid text is parsed and, for several types, written again to show the
 * canonical form. Unusable text gives an empty result and no exception, so the looped tests assert
 * that a value exists before they dereference it.
 */
#include "platform/soap/values.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace ordax::soap;

// The canonical form drops a plus sign, outer blanks, needless zeros and the minus of a zero:
// "007.0100" becomes "7.01" and "-0.00" becomes "0". The longest case has far more digits than a
// double could keep.
TEST(SoapDecimal, ParsesToCanonicalExactText) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"0", "0"},
        {"-0.00", "0"},
        {"+12.50", "12.5"},
        {"007.0100", "7.01"},
        {".5", "0.5"},
        {"5.", "5"},
        {" 3.14 ", "3.14"},
        {"-123456789012345678901234567890.000000000000000000000000000001",
         "-123456789012345678901234567890.000000000000000000000000000001"},
    };
    for (auto& c : cases) {
        auto d = Decimal::parse(c.in);
        ASSERT_TRUE(d) << c.in;
        EXPECT_EQ(d->toString(), c.out) << c.in;
    }
    for (const char* bad : {"", "-", ".", "1e5", "1,5", "12a", "--1", "1.2.3", "NaN"})
        EXPECT_FALSE(Decimal::parse(bad)) << bad;
}

// Trailing zeros of the fraction are dropped, so .250 becomes .25, but the offset is kept as given
// and the time is not converted. An offset of +14:00 is accepted and +15:00 refused; 29 February
// 2023 fails because that is not a leap year.
TEST(SoapDateTime, ParsesAndWritesXmlSchemaForm) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"2024-02-29T13:05:09", "2024-02-29T13:05:09"},
        {"2024-02-29T13:05:09.250-03:00", "2024-02-29T13:05:09.25-03:00"},
        {"1999-12-31T23:59:59Z", "1999-12-31T23:59:59Z"},
        {"2001-01-01T00:00:00.000000001+14:00", "2001-01-01T00:00:00.000000001+14:00"},
    };
    for (auto& c : cases) {
        auto d = DateTime::parse(c.in);
        ASSERT_TRUE(d) << c.in;
        EXPECT_EQ(d->toString(), c.out) << c.in;
    }
    for (const char* bad : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01", "2024-01-01T24:00:00",
                            "2024-01-01T10:00:00+15:00", "0000-01-01T00:00:00", "2024-1-01T00:00:00",
                            "2024-01-01T10:00:00.", "29/02/2024 13:05"})
        EXPECT_FALSE(DateTime::parse(bad)) << bad;
}

TEST(SoapValues, NumbersIgnoreTheProcessLocale) {
    // A decimal-comma locale must not leak into the wire form.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the string it returned earlier, so the name is copied
    // before the locale changes.
    std::string saved = old ? old : "C";
    std::setlocale(LC_ALL, "pt_BR.UTF-8");
    EXPECT_EQ(formatDouble(1234.5), "1234.5");
    EXPECT_EQ(AnyValue(2.25).toText(), "2.25");
    EXPECT_EQ(*parseDouble("0.125"), 0.125);
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(SoapValues, IntegersAndBooleansAreChecked) {
    EXPECT_EQ(parseInteger("9223372036854775807", INT64_MIN, INT64_MAX), INT64_MAX);
    // One past the 64-bit maximum has to be refused, not wrapped round or clamped.
    EXPECT_FALSE(parseInteger("9223372036854775808", INT64_MIN, INT64_MAX));
    EXPECT_FALSE(parseInteger("2147483648", INT32_MIN, INT32_MAX));
    EXPECT_FALSE(parseInteger("1.0", INT32_MIN, INT32_MAX));
    EXPECT_FALSE(parseInteger("", INT32_MIN, INT32_MAX));
    EXPECT_FALSE(parseDouble("inf"));
    // One sign at most: "+-5" is not -5.
    for (const char* twoSigns : {"+-5", "-+5", "++5", "--5", "+ 5"}) {
        EXPECT_FALSE(parseInteger(twoSigns, INT64_MIN, INT64_MAX)) << twoSigns;
        EXPECT_FALSE(parseDouble(twoSigns)) << twoSigns;
    }
    // Blanks around the number are allowed, but not between sign and digits, as "+ 5" above shows.
    EXPECT_EQ(parseInteger(" +5 ", INT32_MIN, INT32_MAX), 5);
    EXPECT_EQ(parseInteger(" -5", INT32_MIN, INT32_MAX), -5);
    EXPECT_EQ(parseDouble("+1.5e-3"), 1.5e-3);
    EXPECT_EQ(parseBoolean("1"), true);
    EXPECT_FALSE(parseBoolean("True"));
}

TEST(SoapAnyValue, KeepsItsTypeThroughText) {
    // The value 1 << 40 is 1099511627776, which does not fit in 32 bits, so its type name has to
    // lead back to a 64-bit integer.
    const AnyValue values[] = {AnyValue(true),
                               AnyValue(std::int32_t(-7)),
                               AnyValue(std::int64_t(1) << 40),
                               AnyValue(0.5),
                               AnyValue("texto"),
                               AnyValue(*Decimal::parse("10.10")),
                               AnyValue(*DateTime::parse("2020-05-05T05:05:05Z"))};
    for (const AnyValue& v : values) {
        auto back = AnyValue::fromText(v.xsdType(), v.toText());
        ASSERT_TRUE(back) << v.xsdType();
        EXPECT_EQ(*back, v) << v.xsdType();
    }
    // Bad text for a known type and a type name that is not supported both give an empty result.
    EXPECT_FALSE(AnyValue::fromText("int", "x"));
    EXPECT_FALSE(AnyValue::fromText("QName", "a:b"));
}
