// Dates read from the host's session whatever DateStyle and time zone the host chose, checked
// against the server's own day and microsecond counts; values beyond the calendar and the
// infinite dates come through plainly and go back to the server unchanged.
#include <gtest/gtest.h>

#include "platform/db/db.h"
#include "support/pg_test.h"

using namespace ordax::db;
using namespace ordax::test;

namespace {

// Rows of dates (and the same instants as timestamp and timestamptz) that tell styles apart:
// a day below 13 (so DMY and MDY differ), a fraction of a second, a year before Christ (whose
// zone offset is the local mean time, with seconds), years past 9999, and the infinite values.
// The server's epoch counts are the yardstick.
const char* const kDates =
    "CREATE TEMP TABLE dias AS "
    "SELECT id, make_date(y, m, d) AS d, make_timestamp(y, m, d, h, mi, s) AS t, "
    "       make_timestamptz(y, m, d, h, mi, s) AS tz "
    "FROM (VALUES (1, 2026, 2, 1, 0, 0, 0.0), (2, 2026, 12, 17, 10, 4, 27.5), (3, -44, 3, 15, 12, 0, 0.0), "
    "             (4, 10000, 1, 1, 8, 0, 0.0), (5, 1, 1, 1, 23, 59, 59.999999), (6, 1969, 12, 31, 23, 59, "
    "59.0)) "
    "     AS v(id, y, m, d, h, mi, s) "
    "UNION ALL SELECT 7, 'infinity', 'infinity', 'infinity' "
    "UNION ALL SELECT 8, '-infinity', '-infinity', '-infinity'";

const char* const kRead =
    "SELECT id, d, t, tz, "
    "       CASE WHEN isfinite(d) THEN d - date '1970-01-01' END AS d_days, "
    "       CASE WHEN isfinite(t) THEN (extract(epoch FROM t) * 1000000)::int8 END AS t_us, "
    "       CASE WHEN isfinite(tz) THEN (extract(epoch FROM tz AT TIME ZONE current_setting('TimeZone')) * "
    "1000000)::int8 "
    "       END AS tz_us "
    "FROM dias ORDER BY id";

struct Style {
    const char* dateStyle;
    const char* timeZone;
};

}  // namespace

TEST(HostDates, ReadTheSameInEveryDateStyleAndZone) {
    const Style styles[] = {
        {"ISO, MDY", "UTC"},    {"ISO, DMY", "America/Sao_Paulo"},   {"SQL, DMY", "America/Sao_Paulo"},
        {"SQL, MDY", "UTC"},    {"SQL, YMD", "Asia/Kolkata"},        {"German, DMY", "Europe/Berlin"},
        {"German, MDY", "UTC"}, {"Postgres, DMY", "Asia/Kathmandu"}, {"Postgres, MDY", "America/Sao_Paulo"},
    };
    for (const Style& st : styles) {
        SCOPED_TRACE(std::string(st.dateStyle) + " / " + st.timeZone);
        PgConn host = connectAdmin();
        exec(host.get(),
             std::string("SET DateStyle = '") + st.dateStyle + "'; SET TimeZone = '" + st.timeZone + "'");
        exec(host.get(), kDates);
        Connection adopted("Host_Dates");
        adopted.adopt(host.get());
        Query q(adopted);
        q.sql() = kRead;
        q.open();
        int rows = 0;
        for (; !q.eof(); q.next(), ++rows) {
            const int id = int(q.fieldByName("id").asInt());
            SCOPED_TRACE("row " + std::to_string(id));
            const Value d = q.fieldByName("d").value(), t = q.fieldByName("t").value(),
                        tz = q.fieldByName("tz").value();
            if (id == 7 || id == 8) {
                const bool plus = id == 7;
                EXPECT_EQ(d, Value(plus ? Date::infinity() : Date::minusInfinity()));
                EXPECT_EQ(t, Value(plus ? DateTime::infinity() : DateTime::minusInfinity()));
                EXPECT_EQ(tz, Value(plus ? DateTime::infinity() : DateTime::minusInfinity()));
                EXPECT_EQ(q.fieldByName("t").displayText(), plus ? "infinity" : "-infinity");
                EXPECT_EQ(q.fieldByName("d").displayText(), plus ? "infinity" : "-infinity");
            } else {
                EXPECT_EQ(d, Value(Date(int32_t(q.fieldByName("d_days").asInt()))));
                EXPECT_EQ(t, Value(DateTime(q.fieldByName("t_us").asInt())));
                EXPECT_EQ(tz, Value(DateTime(q.fieldByName("tz_us").asInt())));
            }
            // What was read goes back as the same value, in this session's style too.
            EXPECT_EQ(
                adopted.scalar("SELECT count(*) FROM dias WHERE id = $1 AND d = $2 AND t = $3 AND tz = $4",
                               {Value(id), d, t, tz}),
                Value(1));
        }
        EXPECT_EQ(rows, 8);
        ASSERT_TRUE(q.locate("id", Value(3)));
        EXPECT_EQ(q.fieldByName("t").displayText(), "15/03/0044 12:00:00 a.C.");
        EXPECT_EQ(q.fieldByName("d").displayText(), "15/03/0044 a.C.");
        ASSERT_TRUE(q.locate("id", Value(4)));
        EXPECT_EQ(q.fieldByName("t").displayText(), "01/01/10000 08:00:00");
        EXPECT_EQ(q.fieldByName("tz").asDateTime().date().year(), 10000);
        q.close();
        adopted.release();
    }
}

TEST(HostDates, BeyondWhatADateTimeHoldsIsAnErrorNotAWrongDate) {
    for (const char* style : {"ISO, MDY", "SQL, DMY", "Postgres, MDY"}) {
        SCOPED_TRACE(style);
        PgConn host = connectAdmin();
        exec(host.get(), std::string("SET DateStyle = '") + style + "'");
        Connection adopted("Host_Far");
        adopted.adopt(host.get());
        Query q(adopted);
        // The server's last timestamp year is past the last year a DateTime holds; its dates go further.
        q.sql() = "SELECT make_timestamp(294276, 12, 31, 23, 59, 59) AS t, make_date(5874897, 12, 31) AS d";
        q.open();
        EXPECT_THROW(q.fieldByName("t").value(), std::invalid_argument);
        EXPECT_EQ(q.fieldByName("d").asDate().year(), 5874897);
        EXPECT_EQ(q.fieldByName("d").displayText(), "31/12/5874897");
        EXPECT_THROW(q.fieldByName("d").asDateTime(), std::invalid_argument);
        q.close();
        adopted.release();
    }
}
