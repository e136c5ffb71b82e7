// Parameter parsing, SQL lines, exact decimals and Brazilian formatting: no database needed.
#include <gtest/gtest.h>

#include "platform/db/db.h"

using namespace ordax::db;

// Each row gives a statement, the text expected after parsing and the names in order of first
// appearance. A name takes the next number the first time it is seen and keeps the spelling it had
// there. In the first row :a becomes $1, :B_2 becomes $2, and :A is $1 again because names compare
// without case.
TEST(ParseSql, Cases) {
    struct Case {
        const char* sql;
        const char* text;
        std::vector<std::string> names;
        // Rows that leave this out expect an empty report, so a $n that is only part of a quoted
        // text, a dollar-quote tag or an identifier such as x$1 must not be reported.
        const char* positional = "";
    };
    const Case cases[] = {
        {"SELECT * FROM t WHERE a = :a AND b = :B_2 OR c = :A",
         "SELECT * FROM t WHERE a = $1 AND b = $2 OR c = $1",
         {"a", "B_2"}},
        {"WHERE x = :1 AND y = :2", "WHERE x = $1 AND y = $2", {"1", "2"}},
        {"SELECT x::numeric(15,2), :v::text", "SELECT x::numeric(15,2), $1::text", {"v"}},
        {"SELECT 'a:b', ':c''s :d' FROM t WHERE k = :k",
         "SELECT 'a:b', ':c''s :d' FROM t WHERE k = $1",
         {"k"}},
        {"SELECT E'it\\'s :x', :y", "SELECT E'it\\'s :x', $1", {"y"}},
        {"SELECT \"odd:col\" FROM t -- :comment\nWHERE a = :a",
         "SELECT \"odd:col\" FROM t -- :comment\nWHERE a = $1",
         {"a"}},
        {"/* :one /* :nested */ :still */ SELECT :two", "/* :one /* :nested */ :still */ SELECT $1", {"two"}},
        {"DO $$ BEGIN x := :no; END $$; SELECT :yes", "DO $$ BEGIN x := :no; END $$; SELECT $1", {"yes"}},
        {"v := 1; :=", "v := 1; :=", {}},
        {"SELECT ':'", "SELECT ':'", {}},
        {"a = :x_1 || :x", "a = $1 || $2", {"x_1", "x"}},
        // Array slices are not parameters; a parameter may still stand as a bound or an element.
        {"SELECT a[1:2], a[lo:hi], a[f(x):3], m[1:2][2 : 3] FROM t",
         "SELECT a[1:2], a[lo:hi], a[f(x):3], m[1:2][2 : 3] FROM t",
         {}},
        {"SELECT a[:i], a[:lo::int:hi], a[1::int:2]",
         "SELECT a[$1], a[$2::int:hi], a[1::int:2]",
         {"i", "lo"}},
        {"SELECT ARRAY[:x, :y][1:2], array [:z]", "SELECT ARRAY[$1, $2][1:2], array [$3]", {"x", "y", "z"}},
        // Dollar-quote tags are spelled as identifiers, accented letters included.
        {"SELECT $ção$ :no $ção$, :sim", "SELECT $ção$ :no $ção$, $1", {"sim"}},
        {"SELECT $_1$ :no $_1$ || $tag$:no$tag$", "SELECT $_1$ :no $_1$ || $tag$:no$tag$", {}},
        // A positional parameter is not numbered among the names: it is reported, never confused.
        {"SELECT $f$ :no $f$, $1, :p", "SELECT $f$ :no $f$, $1, $1", {"p"}, "$1"},
        {"SELECT $12 + :a, '$3', x$1", "SELECT $12 + $1, '$3', x$1", {"a"}, "$12"},
    };
    for (const Case& c : cases) {
        ParsedSql p = parseSql(c.sql);
        EXPECT_EQ(p.text, c.text) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
        EXPECT_EQ(p.positional, c.positional) << c.sql;
    }
}

TEST(ParseSql, ManyNamesAndRepeats) {
    std::string sql = "SELECT ";
    // The second name of each pass is a repeat in capitals, since i % 7 is never above i. The
    // 30000 passes hold 60000 parameters but only 30000 distinct names.
    for (int i = 0; i < 30000; ++i) sql += ":p" + std::to_string(i) + ", :P" + std::to_string(i % 7) + ", ";
    sql += "1";
    ParsedSql p = parseSql(sql);
    // Stops the test here on a wrong count, because the next check reads index 29999.
    ASSERT_EQ(p.names.size(), 30000u);
    EXPECT_EQ(p.names[29999], "p29999");
    // The last pass has i = 29999, and 29999 % 7 is 4. Its new name is the 30000th, and p4 was the
    // fifth name seen, hence $30000 followed by $5.
    EXPECT_NE(p.text.find(", $30000, $5, 1"), std::string::npos);  // :P4 is :p4
}

// Text made only of white space and comments of either kind counts as blank; a statement after a
// comment does not.
TEST(ParseSql, BlankStatements) {
    EXPECT_TRUE(isBlankSql(""));
    EXPECT_TRUE(isBlankSql("  \n\t"));
    EXPECT_TRUE(isBlankSql("/* nothing to write */\n-- here either\n"));
    EXPECT_FALSE(isBlankSql("/* c */ SELECT 1"));
    EXPECT_FALSE(isBlankSql("-- c\nUPDATE t SET a = 1"));
}

TEST(SqlLines, EditsAndChangeHook) {
    int changes = 0;
    SqlLines l([&] { ++changes; });
    // Both \r\n and \n end a line and neither stays in it, so text() later joins the lines with \n
    // alone.
    l.setText("SELECT *\r\nFROM t\n/* Clausula ORDER BY */\nORDER BY 1");
    ASSERT_EQ(l.count(), 4);
    EXPECT_EQ(l[1], "FROM t");
    // Removing the last line first leaves the comment line at index 2, which the next call
    // replaces.
    l.remove(3);
    l.set(2, "WHERE a = 1");
    l.add("ORDER BY 2");
    EXPECT_EQ(l.text(), "SELECT *\nFROM t\nWHERE a = 1\nORDER BY 2");
    // One call of the hook for each edit: setText, remove, set and add. Loading four lines at once
    // still counts as one change.
    EXPECT_EQ(changes, 4);
}

TEST(Decimal, ExactArithmeticAndRounding) {
    Decimal a = *Decimal::parse("0.1"), b = *Decimal::parse("0.2");
    EXPECT_EQ(a + b, *Decimal::parse("0.3"));
    EXPECT_EQ((a + b).withScale(4).toString(), "0.3000");
    // The double nearest to 0.1 is not exactly 0.1; the conversion must give the short decimal,
    // not the long binary expansion.
    EXPECT_EQ(Decimal::fromDouble(0.1).toString(), "0.1");
    // Halves round away from zero, on both signs. Rounding half to even would give 2.34 here.
    EXPECT_EQ(Decimal::parse("2.345")->rounded(2).toString(), "2.35");
    EXPECT_EQ(Decimal::parse("-2.345")->rounded(2).toString(), "-2.35");
    EXPECT_EQ((*Decimal::parse("1.5") * *Decimal::parse("-2.25")).toString(), "-3.375");
    EXPECT_EQ(Decimal::parse("12345678901234567890.1234")->toString(), "12345678901234567890.1234");
    // A value too small to hold becomes zero, whereas one too large throws.
    EXPECT_EQ(Decimal::fromDouble(1e-40).toString(), "0");
    // 38 nines: its square needs 76 digits, so the product must throw and not wrap around.
    Decimal big = *Decimal::parse("99999999999999999999999999999999999999");
    EXPECT_THROW(big * big, std::overflow_error);
    EXPECT_LT(*Decimal::parse("-1.5"), *Decimal::parse("-1.25"));
    // The scales are 0 and 30. Bringing the large number to 30 decimals would take 68 digits, so
    // the comparison has to answer without overflowing.
    EXPECT_GT(big, *Decimal::parse("0.000000000000000000000000000001"));
    EXPECT_THROW(big + big + big, std::overflow_error);
    // This parser takes only the plain form with a point. The Brazilian comma is read by
    // parseNumber, and an exponent is refused.
    EXPECT_FALSE(Decimal::parse("1,5"));
    EXPECT_FALSE(Decimal::parse(""));
    EXPECT_FALSE(Decimal::parse("1e5"));
}

// Masks are written with a comma for thousands and a point for decimals, and the output swaps
// them. Zeros in the mask set a minimum width and never cut digits, # drops a trailing zero, and
// sections after a semicolon serve negatives and then zero. A negative that rounds to zero loses
// its sign: -0.001 under 0.00 gives 0,00.
TEST(Format, NumberMasks) {
    struct Case {
        const char* value;
        const char* mask;
        const char* text;
    };
    const Case cases[] = {
        {"1234.5", "#,##0.00", "1.234,50"},
        {"-1234.567", "#,##0.00", "-1.234,57"},
        {"1234567.891", "#,##0.000", "1.234.567,891"},
        {"0", "#,##0.00", "0,00"},
        {"0.1", "0.000", "0,100"},
        {"7", "00000", "00007"},
        {"1234567", "00000", "1234567"},
        {"0.005", "0.00", "0,01"},
        {"-0.001", "0.00", "0,00"},
        {"12.5", "#,##0.##", "12,5"},
        {"12", "#,##0.##", "12"},
        {"5", "0.00 'kg'", "5,00 kg"},
        {"-5", "0.00;(0.00)", "(5,00)"},
        {"0", "0.00;-0.00;'zero'", "zero"},
        {"0.5", "", "0,5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(*Decimal::parse(c.value), c.mask), c.text) << c.value << " " << c.mask;
    // The sum as a double is slightly above 0.3, and the mask's rounding hides it.
    EXPECT_EQ(formatNumber(0.1 + 0.2, "#,##0.00"), "0,30");
    EXPECT_EQ(formatNumber(int64_t(42), "000"), "042");
}

TEST(Format, DatesAndReading) {
    DateTime t = DateTime::fromParts(2026, 3, 7, 9, 5, 4, 123000);
    EXPECT_EQ(formatDateTime(t, "dd/mm/yyyy"), "07/03/2026");
    EXPECT_EQ(formatDateTime(t, "hh:nn"), "09:05");
    // mm means the month in the date part but minutes after hh; nn, as above, means minutes.
    EXPECT_EQ(formatDateTime(t, "dd/mm/yyyy hh:mm:ss"), "07/03/2026 09:05:04");
    EXPECT_EQ(formatDateTime(t, "d/m/yy zzz"), "7/3/26 123");
    EXPECT_EQ(formatDateTime(t, "ddd, d 'de' mmmm"), "sáb, 7 de março");
    // At midnight only the date is shown. The next check has a time, which appears to the second
    // with the fraction dropped.
    EXPECT_EQ(dateTimeToText(DateTime(t.date())), "07/03/2026");
    EXPECT_EQ(Value(t).asString(), "07/03/2026 09:05:04");
    EXPECT_EQ(Value(*Decimal::parse("1234.50")).asString(), "1234,5");

    // With a comma present, points are thousands separators. Without one, a single point is the
    // decimal mark, as in 1234.56, while repeated points are thousands, as in 1.234.567.
    EXPECT_EQ(parseNumber("1.234,56")->toString(), "1234.56");
    EXPECT_EQ(parseNumber(" -0,5 ")->toString(), "-0.5");
    EXPECT_EQ(parseNumber("1234.56")->toString(), "1234.56");
    EXPECT_EQ(parseNumber("1.234.567")->toString(), "1234567");
    EXPECT_FALSE(parseNumber("12a"));
    EXPECT_EQ(parseDate("07/03/2026"), Date::fromYmd(2026, 3, 7));
    EXPECT_EQ(parseDate("7/3/26"), Date::fromYmd(2026, 3, 7));
    // A day the month does not have gives no value; it does not roll over into March.
    EXPECT_FALSE(parseDate("31/02/2026"));
    EXPECT_EQ(parseDateTime("07/03/2026 09:05"), DateTime::fromParts(2026, 3, 7, 9, 5));
    EXPECT_EQ(Value("12,5").asDecimal().toString(), "12.5");
    EXPECT_THROW(Value("abc").asDouble(), std::invalid_argument);
}

TEST(Format, EditMasks) {
    struct Caso {
        const char* mascara;
        const char* texto;
        const char* mostrado;
    } casos[] = {
        {"99.999.999/9999-99;0;_", "12345678000190", "12.345.678/0001-90"},
        {"99.999.999/9999-99;0;_", "12.345.678/0001-90", "12.345.678/0001-90"},  // literals already in place
        {"999.999.999-99;0;_", "12345678909", "123.456.789-09"},
        {"999.999.999-99;0;_", "123.456.789-09", "123.456.789-09"},
        {"999.999.999-99;0;_", "1234567890", "1234567890"},      // too short: as it is
        {"999.999.999-99;0;_", "123456789012", "123456789012"},  // too long
        {"999.999.999-99;0;_", "1234567890A", "1234567890A"},    // a letter for a digit
        {"999.999.999-99;0;_", "12.345.678/0001-90", "12.345.678/0001-90"},  // a CNPJ under a CPF mask
        {"!\\(99\\)LL;0;_", "12ab", "(12)ab"},
    };
    // Text that does not fit the mask comes back unchanged, so a wrong document number is shown as
    // typed. The first mask has 2+3+3+4+2 = 14 digit places, filled by the 14 digits of its row.
    for (const Caso& c : casos)
        EXPECT_EQ(formatMaskText(c.mascara, c.texto), c.mostrado) << c.mascara << " " << c.texto;

    MemoryDataset d;
    d.addField("CGC", FieldType::Text, 20);
    d.open();
    d.append();
    d.fieldByName("CGC").setText("12345678000190");
    d.post();
    // The mask is set only after the post, so the value was stored as bare digits.
    d.fieldByName("CGC").setEditMask("99.999.999/9999-99;0;_");
    EXPECT_EQ(d.fieldByName("CGC").displayText(), "12.345.678/0001-90");
    // The value stays as stored; only its display follows the mask.
    EXPECT_EQ(d.fieldByName("CGC").asString(), "12345678000190");
}

TEST(PgText, ReadsServerForms) {
    EXPECT_EQ(parsePgTimestamp("2026-12-17 10:04:27.5"),
              DateTime::fromParts(2026, 12, 17, 10, 4, 27, 500000));
    // The offset is read past, not applied: the clock time stays 10:04:27.
    EXPECT_EQ(parsePgTimestamp("2026-12-17 10:04:27-03"), DateTime::fromParts(2026, 12, 17, 10, 4, 27));
    // The flag makes the parser read the day before the month.
    EXPECT_EQ(parsePgTimestamp("17/12/2026 10:04:27", true), DateTime::fromParts(2026, 12, 17, 10, 4, 27));
    EXPECT_EQ(parsePgDate("1999-01-31"), Date::fromYmd(1999, 1, 31));
    // The expected bytes are 00, ff and 41. The length 3 is given because a zero byte would end
    // the string at once, and the literal is split because \xff would otherwise take the A as
    // another hex digit.
    EXPECT_EQ(parsePgBytea("\\x00ff41").data, std::string("\0\xff"
                                                          "A",
                                                          3));
    // Malformed server text throws, unlike parseDate, which returns an empty result for a date
    // typed wrongly.
    EXPECT_THROW(parsePgDate("2026-13-01"), std::invalid_argument);
}
