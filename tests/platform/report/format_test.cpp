/*
 * Checks how numbers, dates and edit masks turn into report text with a decimal comma, dots
 * between thousands and day-first dates. formatValue picks the treatment from the type held in the
 * QVariant, and a null value gives empty text even when a mask is present.
 */
#include "platform/report/format.h"

#include <gtest/gtest.h>

using namespace ordax::report;

TEST(Format, NumberMasks) {
    struct Case {
        double v;
        const char* mask;
        const char* out;
    };
    // Semicolons part a mask into positive, negative and zero sections. Under "#,0.000;(#,0.000)",
    // -1234.5 takes the second and loses its minus sign, as the parentheses stand for it. A 0
    // forces a digit and a # allows one, so ",0.00#" gives 3,10 for 3.1 but 3,123 for 3.1234.
    const Case cases[] = {
        {1234.5, "#,0.00", "1.234,50"},
        {-1234.5, "#,0.00", "-1.234,50"},
        {-1234.5, "#,0.000;(#,0.000)", "(1.234,500)"},
        {0, "#,0.00;(#,0.00);-", "-"},
        {2.675, "0.00", "2,68"},  // half away from zero, despite binary 2.67499..
        {-2.5, "0", "-3"},
        {12.5, "0.0", "12,5"},
        {7, "000000", "000007"},
        {1234567.891, "###,##0.00", "1.234.567,89"},
        {3.1, ",0.00#", "3,10"},
        {3.1234, ",0.00#", "3,123"},
        {1234.5, ",0.0000#", "1.234,5000"},
        {1.234567, ",0.0000#", "1,23457"},
        {0.5, "#.00", ",50"},
        {0, "#", ""},  // only optional digits: nothing
        {12.5, "", "12,5"},
        {100, "", "100"},
        {3, "00", "03"},
        {42, "\"R$ \"#,0.00", "R$ 42,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.v, c.mask).toStdString(), c.out) << c.mask << " " << c.v;
}

TEST(Format, DatesMasksAndValues) {
    const QDateTime t(QDate(2026, 3, 7), QTime(9, 5, 4));
    EXPECT_EQ(formatDateTime(t, "dd/mm/yyyy hh:nn:ss"), "07/03/2026 09:05:04");
    EXPECT_EQ(formatDateTime(t, "hh:mm"), "09:05");  // minutes after an hour
    EXPECT_EQ(formatDateTime(t, "d/m/yy"), "7/3/26");
    EXPECT_EQ(formatDateTime(t, ""), "07/03/2026 09:05:04");
    // With an empty mask, midnight counts as no time and only the date is printed.
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2026, 3, 7), QTime(0, 0)), ""), "07/03/2026");
    EXPECT_EQ(applyEditMask("12345678000199", "99.999.999/9999-99;0;_"), "12.345.678/0001-99");
    EXPECT_EQ(formatValue(QVariant(QDate(2026, 1, 2)), ""), "02/01/2026");
    EXPECT_EQ(formatValue(QVariant(1234.5), "#,0.00"), "1.234,50");
    EXPECT_EQ(formatValue(QVariant(qlonglong(5)), ""), "5");
    EXPECT_EQ(formatValue(QVariant(), "#,0.00"), "");
    EXPECT_EQ(formatValue(QVariant(QString("abc")), ""), "abc");
}
