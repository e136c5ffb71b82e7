#pragma once
// Display formats of printed values, always in the Brazilian convention (decimal comma, "." between
// thousands, "dd/mm/yyyy"), whatever the machine's locale.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace ordax::report {

// Number masks as the data layer reads them (platform/db/format.h): "#,##0.00;(#,##0.00);-".
QString formatNumber(double value, const QString& mask);

// Date and time masks as the data layer reads them ("dd/mm/yyyy hh:nn"). An empty mask gives
// "dd/mm/yyyy", with " hh:nn:ss" for a date-time that has a time of day.
QString formatDateTime(const QDateTime& value, const QString& mask);

// Edit masks for codes such as "99.999.999/9999-99;0;_": 9, 0, #, L, l, A, a, C, c take the next
// character of the raw text, '\' makes the next character literal, anything else is a literal
// written into the result. Only the first section of the mask is read; the raw text holds no literals.
QString applyEditMask(const QString& raw, const QString& mask);

// A value as printed: numbers through formatNumber, dates through formatDateTime, text unchanged;
// null prints empty.
QString formatValue(const QVariant& value, const QString& displayFormat);

}  // namespace ordax::report
