/*
 * Checks that dates and time spans survive being stored, written and read back, and that malformed
 * or out-of-range values are refused. Tests that depend on local time use a fixture that sets the
 * zone of the whole process and puts it back afterwards.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace engine {
namespace {

// Puts the process two hours east of Greenwich, three in summer.
class DatesInAZone : public testing::Test {
    void SetUp() override {
        // Copied into a string, because setting the variable may invalidate the pointer. No value
        // means that the variable was not set, so TearDown removes it again.
        if (const char* zone = std::getenv("TZ")) {
            previousZone = zone;
        }
        // In this notation the offset is what must be added to reach UTC, so a zone east of
        // Greenwich has a minus sign.
        setenv("TZ", "EET-2EEST,M3.5.0/3,M10.5.0/4", 1);
        tzset();
    }

    void TearDown() override {
        previousZone ? setenv("TZ", previousZone->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

    std::optional<std::string> previousZone;
};

TEST_F(DatesInAZone, StoreALocalTimeAsItsInstant) {
    constexpr std::int64_t EpochTicks = 621'355'968'000'000'000;
    EXPECT_EQ(DateTime::MinValue().ToBinary(), 0);
    // The kind sits in the top two bits above the ticks: none for the unspecified minimum, bit 62
    // for UTC, and the sign bit for local time.
    EXPECT_EQ(DateTime::UnixEpoch().ToBinary(), EpochTicks + (std::int64_t{1} << 62));
    // Two o'clock in this zone is midnight UTC, so the stored ticks equal those of the epoch.
    const DateTime local(1970, 1, 1, 2, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(local.ToBinary(), EpochTicks + std::numeric_limits<std::int64_t>::min());
    // Zero ticks of local time lie two hours before the earliest instant, and must still come back
    // unchanged.
    for (const DateTime date : {local, DateTime::UnixEpoch(), DateTime(0, DateTimeKind::Local)}) {
        EXPECT_EQ(DateTime::FromBinary(date.ToBinary()), date);
        EXPECT_EQ(DateTime::FromBinary(date.ToBinary()).Kind(), date.Kind());
    }
}

TEST_F(DatesInAZone, ReadAndWriteIso8601) {
    for (const char* text :
         {"2024-02-29T18:05:00.25Z", "0001-01-01T00:00:00", "2024-07-01T12:00:00.0000001+03:00"}) {
        EXPECT_EQ(DateTime::ParseIso8601(text).value().ToIso8601(), text);
    }
    // 23:30 at -01:00 is 00:30 UTC on the next day, which is 02:30 here in winter.
    EXPECT_EQ(DateTime::ParseIso8601("2024-01-01T23:30:00-01:00").value().ToIso8601(),
              "2024-01-02T02:30:00+02:00");
    for (const char* text : {"", "2023-02-29", "2024-01-01T24:00:00", "2024-01-01T10:00:00x"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(text)) << text;
    }
}

TEST(Dates, FollowCustomFormatsAndStayInRange) {
    const auto date = DateTime::ParseExact("2024-03-09T08:05:01.250Z", "yyyy-MM-ddTHH:mm:ss.fffZ");
    EXPECT_EQ(date.value().ToString("dd-MM-yyyy HH:mm:ss.fff"), "09-03-2024 08:05:01.250");
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::UnixEpoch() + TimeSpan::MaxValue(), std::out_of_range);
}

TEST(TimeSpans, ReadAndWriteTheirComponents) {
    const TimeSpan span(1, 2, 3, 4);
    // The hours are those left after whole days: 02, not 26.
    EXPECT_EQ(span.ToString(R"(hh\h\ mm\m)"), "02h 03m");
    EXPECT_EQ(span.ToString(R"(m\:ss)"), "3:04");
    EXPECT_EQ((-span).ToString(), "-1.02:03:04");
    EXPECT_EQ(TimeSpan::Parse("1:2:03:04"), span);
    EXPECT_EQ(TimeSpan::Parse("-1.02:03:04"), -span);
    EXPECT_EQ(TimeSpan::Parse("0:00:01.5"), TimeSpan::FromMilliseconds(1500));
    EXPECT_EQ(TimeSpan::Parse("18:30"), TimeSpan(18, 30, 0));
    // A plain number with a fraction is refused, as are 60 minutes and an empty part.
    for (const char* text : {"", "1.5", "1:60", "1::2", "noon"}) {
        EXPECT_FALSE(TimeSpan::Parse(text)) << text;
    }
}

}  // namespace
}  // namespace engine
