#pragma once
// Brazilian number and date formatting, independent of the machine's locale: decimal comma,
// '.' between thousands, "dd/mm/yyyy" dates. The data layer and the UI share these helpers.
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace ordax::db {

// Formats a number with a display mask of the classic form: sections "positive;negative;zero";
// '0' a digit always shown, '#' a digit shown when significant, '.' the decimal point (printed as
// ','), ',' anywhere before the point turns on thousand separators (printed as '.'), text in
// quotes and other characters copied. Rounds half away from zero. An empty mask gives the plain
// text (decimal comma, no thousand separators, no trailing zeros).
//   formatNumber(Decimal 1234.5, "#,##0.00") == "1.234,50"
//   formatNumber(7, "00000") == "00007"
std::string formatNumber(const Decimal& v, std::string_view mask);
std::string formatNumber(double v, std::string_view mask);
std::string formatNumber(int64_t v, std::string_view mask);

// Formats a date-time with a mask of the classic tokens: d dd (day), m mm (month; after h or hh
// they mean minutes), yy yyyy, h hh, n nn (minutes), s ss, z zzz (milliseconds), ampm not
// supported; '/' and ':' printed as such; text in quotes copied.
//   formatDateTime(x, "dd/mm/yyyy") == "17/12/2026";  formatDateTime(x, "hh:nn") == "09:05"
// A year before Christ prints counted backwards with " a.C." after the text ("15/03/0044 a.C.");
// the infinite values print as "infinity" and "-infinity" whatever the mask.
std::string formatDateTime(const DateTime& v, std::string_view mask);
std::string formatDate(const Date& v, std::string_view mask = "dd/mm/yyyy");

// Shows a text through an edit mask of the classic form "mask;save literals;blank" ('0' and '9' a
// digit, 'L' and 'l' a letter, 'A' and 'a' a letter or digit, 'C' and 'c' any character, '#' a digit
// or sign, '\\' makes the next character literal, '!', '<' and '>' are ignored; every other character
// is a literal): "12345678000190" through "99.999.999/9999-99;0;_" is "12.345.678/0001-90". A text
// that already holds the literals shows the same. A text that does not fit the mask (too short, too
// long, a letter for a digit) is shown as it is, never cut or padded.
std::string formatMaskText(std::string_view mask, std::string_view text);

// Default texts: "17/12/2026", "17/12/2026 09:05:00" (time omitted at midnight), "1234,5".
std::string dateToText(const Date& v);
std::string dateTimeToText(const DateTime& v);
std::string decimalToText(const Decimal& v);
std::string doubleToText(double v);

// Reading what a user typed. Numbers: "1.234,56", "1234,56", "-0,5", and "1234.56" (a lone '.'
// with no comma is a decimal point); blanks around are ignored. Dates: "dd/mm/yyyy", "dd/mm/yy"
// (two-digit years are 20yy when below 50, else 19yy), "d/m/yyyy", optionally followed by
// " hh:nn[:ss]". nullopt when the text is not a valid value.
std::optional<Decimal> parseNumber(std::string_view text);
std::optional<Date> parseDate(std::string_view text);
std::optional<DateTime> parseDateTime(std::string_view text);

}  // namespace ordax::db
