#pragma once
// Brazilian formats for what users see and type (decimal comma, thousands dot, "dd/mm/yyyy"),
// whatever the machine's locale says.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace ordax::ui {

inline constexpr QChar kDecimalSeparator = u',';
inline constexpr QChar kThousandSeparator = u'.';

// Fixed notation with the given decimals: 1234.5 -> "1234,50".
QString formatFixed(double value, int decimals);
// With thousands separators: 1234.5 -> "1.234,50".
QString formatThousands(double value, int decimals);
// A number through a display mask of the original toolkit ("#,##0.00", "0.000", ",0.00;-,0.00;zero",
// quoted literals); an empty mask gives the shortest exact text (1.5 -> "1,5").
QString formatMask(double value, const QString& mask);

// "dd/mm/yyyy" and "dd/mm/yyyy hh:mm:ss"; an invalid date gives the empty text.
QString formatDate(const QDate& date);
QString formatDateTime(const QDateTime& dateTime);
// Reads "dd/mm/yyyy" (also "d/m/yy", "dd/mm/yy" with years 00-49 -> 2000s, 50-99 -> 1900s).
std::optional<QDate> parseDate(const QString& text);
// Reads a number typed the Brazilian way ("1.234,5" -> 1234.5); nothing when it is not a number.
std::optional<double> parseNumber(const QString& text);

}  // namespace ordax::ui
