/*
 * Checks how date-times are built from calendar fields, moved by spans, and written to and read
 * from two text forms: ISO 8601, which can carry a UTC offset, and the settings form, which holds
 * whole seconds and no offset. Most tests go through tables whose rows give a text and the value
 * it stands for; the rejection tables list texts that must yield no value at all. The fixture pins
 * the time zone, because text with an offset is turned into local time and the expected hours
 * depend on that zone.
 */
#include <gtest/gtest.h>

#include "support/PinnedTimeZone.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/DateTime.h"

namespace fe::engine {
namespace {

class DateTimeTest : public ::testing::Test {
protected:
    // Date-times read back as local times, so the zone is pinned for exact comparisons.
    test::PinnedTimeZone _zone;
};

TEST_F(DateTimeTest, CivilFieldsComeBackFromTicks) {
    const DateTime t = DateTime::FromCivil(2024, 2, 29, 23, 59, 58, 1234567);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.FractionTicks(), 1234567);
    // Ticks count from the first day of year 1, so that day is zero and the next one is exactly
    // one day's worth.
    EXPECT_EQ(DateTime::FromCivil(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime::FromCivil(1, 1, 2).Ticks(), DateTime::TicksPerDay);
    // 2024 is a leap year, so 29 February lies between the two dates and makes the difference two
    // days.
    EXPECT_EQ((DateTime::FromCivil(2024, 3, 1) - DateTime::FromCivil(2024, 2, 28)).count(), 2 * DateTime::TicksPerDay);
}

TEST_F(DateTimeTest, FromUnixLocalGivesWallClockAndOffset) {
    // 2017-05-04T10:34:56.25Z is 12:34:56.25 in summer time.
    const auto instant = std::chrono::system_clock::time_point(std::chrono::seconds(1493894096)) +
                         std::chrono::milliseconds(250);
    const DateTime t = DateTime::FromUnixLocal(instant);
    // A tick is a ten-millionth of a second, so 250 milliseconds are 2'500'000 ticks. The value on
    // the right has no offset and still compares equal: equality looks at the local time and
    // leaves the offset out.
    EXPECT_EQ(t, DateTime::FromCivil(2017, 5, 4, 12, 34, 56, 2'500'000));
    EXPECT_EQ(t.OffsetMinutes(), 120);
    EXPECT_EQ(t.ToIso8601(), "2017-05-04T12:34:56.25+02:00");
}

// A value and its one exact text; both directions are checked, so the text must be just what the
// writer produces.
struct IsoRoundTrip {
    DateTime value;
    std::string text;
};

TEST_F(DateTimeTest, IsoTextRoundTrips) {
    // The offsets fit the pinned zone, 120 minutes in May and 60 in January, so reading shifts
    // nothing. The fractions show that trailing zeros are dropped (1230000 gives ".123") while
    // leading ones stay (1 gives ".0000001").
    const IsoRoundTrip cases[] = {
        {DateTime(), "0001-01-01T00:00:00"},
        {DateTime::FromCivil(2017, 5, 4, 12, 34, 56, 1234567, 120), "2017-05-04T12:34:56.1234567+02:00"},
        {DateTime::FromCivil(2017, 1, 4, 12, 34, 56, 1000000, 60), "2017-01-04T12:34:56.1+01:00"},
        {DateTime::FromCivil(2017, 1, 4, 12, 34, 56, 1230000, 60), "2017-01-04T12:34:56.123+01:00"},
        {DateTime::FromCivil(2017, 1, 4, 12, 34, 56, 1, 60), "2017-01-04T12:34:56.0000001+01:00"},
        {DateTime::FromCivil(2017, 1, 4, 0, 0, 0, 0, 60), "2017-01-04T00:00:00+01:00"},
        {DateTime::FromCivil(2020, 2, 29, 23, 59, 59), "2020-02-29T23:59:59"},
        {DateTime::FromCivil(9999, 12, 31, 23, 59, 59, 9999999), "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToIso8601(), c.text);
        const auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(parsed.has_value());
        // Ticks and offset are compared one by one, since equality of the whole value would not
        // notice a wrong offset.
        EXPECT_EQ(parsed->Ticks(), c.value.Ticks());
        EXPECT_EQ(parsed->OffsetMinutes(), c.value.OffsetMinutes());
    }
}

TEST_F(DateTimeTest, DefaultIsWrittenWithoutOffsetEvenIfOneIsKnown) {
    EXPECT_EQ(DateTime(0, 120).ToIso8601(), "0001-01-01T00:00:00");
}

struct IsoConversion {
    std::string text;
    DateTime local;
    int offsetMinutes;
};

TEST_F(DateTimeTest, IsoTextWithForeignOffsetBecomesLocalTime) {
    // The text's offset is taken off and the local one put on. In the first row 12:00 at -05:30 is
    // 17:30 UTC, which is 19:30 at +02:00. In the fourth, 23:30 at -01:00 is 00:30 UTC on the next
    // day, so the date moves too. The last two rows lie on either side of the switch to summer
    // time, which skips from 02:00 to 03:00 local time.
    const IsoConversion cases[] = {
        {"2017-05-04T12:00:00-05:30", DateTime::FromCivil(2017, 5, 4, 19, 30), 120},
        {"2017-05-04T12:00:00Z", DateTime::FromCivil(2017, 5, 4, 14, 0), 120},
        {"2017-01-04T12:00:00.5+00:00", DateTime::FromCivil(2017, 1, 4, 13, 0, 0, 5'000'000), 60},
        {"2017-01-04T23:30:00-01:00", DateTime::FromCivil(2017, 1, 5, 1, 30), 60},
        // The zone's rules of the instant apply, not those of today.
        {"2017-03-26T00:30:00Z", DateTime::FromCivil(2017, 3, 26, 1, 30), 60},
        {"2017-03-26T01:30:00Z", DateTime::FromCivil(2017, 3, 26, 3, 30), 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.local);
        EXPECT_EQ(parsed->OffsetMinutes(), c.offsetMinutes);
    }
}

TEST_F(DateTimeTest, IsoDateAloneAndMinutesAloneAreRead) {
    // An optional without a value never equals a DateTime, so a failed parse fails these lines as
    // well. Parts left out count as zero.
    EXPECT_EQ(DateTime::ParseIso8601("2017-05-04"), DateTime::FromCivil(2017, 5, 4));
    EXPECT_EQ(DateTime::ParseIso8601("2017-05-04T07:08"), DateTime::FromCivil(2017, 5, 4, 7, 8));
}

TEST_F(DateTimeTest, IsoGarbageIsRejected) {
    // Each row breaks one rule: months and days must exist (2017 has no 29 February), hour 24 and
    // second 60 are out, fields have fixed widths, a fraction has one to seven digits, an offset
    // needs hours and minutes, and nothing may follow it.
    const char* cases[] = {
        "",
        "garbage",
        "2017-13-01T00:00:00",
        "2017-00-01T00:00:00",
        "2017-02-29T00:00:00",
        "2017-04-31T00:00:00",
        "2017-05-04T24:00:00",
        "2017-05-04T12:60:00",
        "2017-05-04T12:34:60",
        "2017-05-04T12:34:56.12345678",
        "2017-05-04T12:34:56.",
        "2017-05-04T12:34:56+2:00",
        "2017-05-04T12:34:56+02",
        "2017-05-04T12:34:56+15:00",
        "2017-05-04T12:34:56+02:00junk",
        "2017-05-04 12:34:56",
        "0000-01-01T00:00:00",
        "17-05-04T12:34:56",
        "2017-5-4T12:34:56",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(DateTime::ParseIso8601(text).has_value()) << text;
    }
}

TEST_F(DateTimeTest, SettingsTextIsOneFormOfWholeSeconds) {
    // The fraction is cut off and not rounded: 9.5555555 seconds are written as 09. The offset is
    // lost too, so the value read back equals the plain whole second.
    const DateTime t = DateTime::FromCivil(2026, 12, 23, 13, 5, 9, 5'555'555, 60);
    EXPECT_EQ(t.ToSettingsText(), "2026-12-23 13:05:09");
    EXPECT_EQ(DateTime::ParseSettingsText(t.ToSettingsText()), DateTime::FromCivil(2026, 12, 23, 13, 5, 9));
    EXPECT_EQ(DateTime().ToSettingsText(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::ParseSettingsText("0001-01-01 00:00:00"), DateTime());
}

struct OldForm {
    std::string text;
    DateTime value;
};

TEST_F(DateTimeTest, OlderPerLocaleFormsAreRead) {
    // The separator and the place of the year decide the order: slashes with the year first mean
    // year, month, day; slashes with the year last mean month, day, year; dots mean day, month,
    // year. So "5/4/2017" and "4.5.2017" are both 4 May. With AM and PM, hour 12 is midnight or
    // noon. Spaces around the text are ignored.
    const OldForm cases[] = {
        {"1337/3/3", DateTime::FromCivil(1337, 3, 3)},
        {"1337/1/1", DateTime::FromCivil(1337, 1, 1)},
        {"2017/5/4 7:08:09", DateTime::FromCivil(2017, 5, 4, 7, 8, 9)},
        {"2017/05/04 17:08:09", DateTime::FromCivil(2017, 5, 4, 17, 8, 9)},
        {"5/4/2017 7:08:09 PM", DateTime::FromCivil(2017, 5, 4, 19, 8, 9)},
        {"5/4/2017 7:08:09 am", DateTime::FromCivil(2017, 5, 4, 7, 8, 9)},
        {"5/4/2017 12:00:00 AM", DateTime::FromCivil(2017, 5, 4, 0, 0, 0)},
        {"5/4/2017 12:30:00 PM", DateTime::FromCivil(2017, 5, 4, 12, 30, 0)},
        {"3/3/1337 12:00:00 AM", DateTime::FromCivil(1337, 3, 3)},
        {"3/3/1337", DateTime::FromCivil(1337, 3, 3)},
        {"05/04/2017 19:08:09", DateTime::FromCivil(2017, 5, 4, 19, 8, 9)},
        {"4.5.2017 19:08:09", DateTime::FromCivil(2017, 5, 4, 19, 8, 9)},
        {"04.05.2017 7:08:09", DateTime::FromCivil(2017, 5, 4, 7, 8, 9)},
        {"3.3.1337", DateTime::FromCivil(1337, 3, 3)},
        {"2017-05-04", DateTime::FromCivil(2017, 5, 4)},
        {"  2017-05-04 07:08:09  ", DateTime::FromCivil(2017, 5, 4, 7, 8, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::ParseSettingsText(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.value);
        EXPECT_FALSE(parsed->OffsetMinutes().has_value());
    }
}

TEST_F(DateTimeTest, SettingsGarbageNeverBecomesADate) {
    // An impossible month is refused instead of being swapped with the day, as "13/4/2017" and
    // "4.13.2017" show. AM and PM belong to the month-first form alone and need an hour from 1 to
    // 12. Years take four digits, separators may not be mixed, and the ISO "T" is not accepted
    // here.
    const char* cases[] = {
        "",
        "   ",
        "hello",
        "1337",
        "1337/13/3",
        "1337/0/3",
        "2017/2/29",
        "2017/4/31",
        "2017/5/4 24:00:00",
        "2017/5/4 7:60:00",
        "2017/5/4 7:08:60",
        "2017/5/4 7:08:09 PM",
        "5/4/2017 13:00:00 PM",
        "5/4/2017 0:00:00 AM",
        "5/4/2017 7:08:09 XM",
        "13/4/2017 7:08:09",
        "4.5.2017 7:08:09 PM",
        "4.13.2017",
        "2017.5.4",
        "2017-05-04T07:08:09",
        "2017-05-04 07:08:09 extra",
        "2017-05-04 7",
        "17/5/4",
        "5/4/17",
        "12345/1/1",
        "0000-01-01 00:00:00",
        "2017/5-4",
        "-2017/5/4",
        "2017/5/4/",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(DateTime::ParseSettingsText(text).has_value()) << '"' << text << '"';
    }
}

struct Move {
    const char* name;
    DateTime from;
    std::int64_t ticks;
    DateTime expected;
};

// Moves past either end of the range stop there, so a stored date always reads back.
TEST_F(DateTimeTest, MovesSaturateAtTheEndsOfTheRange) {
    const DateTime last = DateTime::MaxValue();
    const DateTime noon = DateTime::FromCivil(2026, 12, 23, 12);
    // Adding INT64_MAX ticks to noon would overflow a signed 64-bit sum, so the limit has to be
    // applied without first forming that sum.
    const Move cases[] = {
        {"a day past the last moment", last, DateTime::TicksPerDay, last},
        {"the largest span forward", noon, INT64_MAX, last},
        {"the largest span back", noon, INT64_MIN, DateTime()},
        {"a day before the first moment", DateTime(), -DateTime::TicksPerDay, DateTime()},
        {"a move within the range", noon, DateTime::TicksPerDay, DateTime::FromCivil(2026, 12, 24, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DateTime moved = c.from + TimeSpan(c.ticks);
        EXPECT_EQ(moved, c.expected);
        EXPECT_EQ(DateTime::ParseIso8601(moved.ToIso8601()), moved);
        // The settings text drops the fraction, so the last moment cannot come back whole;
        // comparing the year is enough to show that the text was readable.
        EXPECT_EQ(DateTime::ParseSettingsText(moved.ToSettingsText())->Year(), moved.Year());
    }
    // INT64_MIN has no positive counterpart in 64 bits, so subtracting it cannot be done by
    // negating the span and adding it.
    EXPECT_EQ(noon - TimeSpan(INT64_MIN), last);
    EXPECT_EQ(last.ToIso8601(), "9999-12-31T23:59:59.9999999");
    // A negative tick count given to the constructor is raised to the first moment.
    EXPECT_EQ(DateTime(-5), DateTime());
}

}  // namespace
}  // namespace fe::engine
