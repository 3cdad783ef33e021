/*
 * Checks conversions between instants, calendar text and tick counts against worked values. An
 * instant is held as signed nanoseconds since 1970 UTC; the tests turn it into seconds, file time
 * or a local reading and, where the unit allows, back again. Local results depend on the time zone
 * in force, so a scoped zone object is made before the first local conversion. Live clock reads
 * have no fixed answer and are compared with readings taken around them.
 */
#include "base/DateTime.h"
#include "base/PutTime.h"
#include "base/TimeVal.h"
#include "base/TimeZone.h"
#include "base/hrt.h"

#include "base/TestTimeZone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>

using DateTime::Time;

namespace {

constexpr std::int64_t kNs = 1000000000;

Time FromNanos(std::int64_t ns) { return Time(std::chrono::nanoseconds(ns)); }

// Instants of 2024 in UTC seconds.
constexpr std::int64_t kSummerNoon = 1719835200;  // 2024-07-01 12:00:00
// Together with the summer instant this covers both offsets of a zone: Berlin is at +2 and +1
// hours, New York at -4 and -5.
constexpr std::int64_t kWinterNoon = 1705320000;  // 2024-01-15 12:00:00

}  // namespace

TEST(WallClock, FileTimeAndUnitEdges) {
  // Zero maps to zero in both directions instead of meaning the file time epoch. Without that
  // exception file time 0 would land far before 1970 and Time() would give the offset. The offset
  // itself also reads back as instant 0.
  EXPECT_EQ(Time::FromUtcFileTime(0).Utc(), 0);
  EXPECT_EQ(Time().UtcFileTime(), 0);
  EXPECT_EQ(Time::FromUtcFileTime(DateTime::kFileTimeEpochOffset).Utc(), 0);
  EXPECT_EQ(FromNanos(1).UtcFileTime(), DateTime::kFileTimeEpochOffset);
  // File times count 100 ns units: 1234567890123 / 100 = 12345678901 with 23 ns cut off, so the
  // way back ends in 100, not 123.
  EXPECT_EQ(FromNanos(1234567890123).UtcFileTime(), DateTime::kFileTimeEpochOffset + 12345678901);
  EXPECT_EQ(Time::FromUtcFileTime(DateTime::kFileTimeEpochOffset + 12345678901).Utc(), 1234567890100);
  // Before 1970 the count still maps back exactly.
  EXPECT_EQ(Time::FromUtcFileTime(DateTime::kFileTimeEpochOffset - 15).Utc(), -1500);

  EXPECT_EQ(Time::FromUtcMillisec(1500).Utc(), 1500000000);
  EXPECT_EQ(Time::FromUtcMicrosec(1500001).Utc(), 1500001000);
  EXPECT_EQ(Time::FromUtcTimeT(kSummerNoon).Utc(), kSummerNoon * kNs);
  EXPECT_EQ(FromNanos(kSummerNoon * kNs + 999999999).UtcTimeT(), kSummerNoon);
}

TEST(WallClock, HourAndDayBoundaries) {
  struct Case {
    std::int64_t ns, hourStart, dayStart;
  };
  // The first two rows sit one nanosecond before 01:00 and exactly on it; a boundary belongs to
  // the hour it opens. The fourth is the last nanosecond of 2 January 1970: its hour starts at
  // 172800 - 3600 = 169200 s and its day at 86400 s.
  const Case cases[] = {
      {3599999999999, 0, 0},
      {3600000000000, 3600000000000, 0},
      {86400 * kNs, 86400 * kNs, 86400 * kNs},
      {2 * 86400 * kNs - 1, (2 * 86400 - 3600) * kNs, 86400 * kNs},
      // Before 1970 the boundary lies before the instant, not after it.
      {-1, -3600 * kNs, -86400 * kNs},
  };
  for (const Case& c : cases) {
    const Time t = FromNanos(c.ns);
    EXPECT_EQ(t.HourStart().Utc(), c.hourStart) << c.ns;
    EXPECT_EQ(t.NextHourStart().Utc(), c.hourStart + 3600 * kNs) << c.ns;
    EXPECT_EQ(t.DayStartUtc().Utc(), c.dayStart) << c.ns;
    EXPECT_EQ(t.NextDayStartUtc().Utc(), c.dayStart + 86400 * kNs) << c.ns;
  }
}

TEST(WallClock, UtcZoneLeavesLocalEqualToUtc) {
  test::ScopedTimeZone zone(test::kUtc);
  const Time t = FromNanos(kSummerNoon * kNs + 123456789);
  EXPECT_EQ(t.Local(), t.Utc());
  EXPECT_EQ(t.LocalTimeT(), t.UtcTimeT());
  EXPECT_EQ(t.LocalFileTime(), t.UtcFileTime());
  EXPECT_EQ(t.DayStartLocal().Utc(), t.DayStartUtc().Utc());
  EXPECT_EQ(t.NextDayStartLocal().Utc(), t.NextDayStartUtc().Utc());
  EXPECT_EQ(DateTime::TimeZoneOffset(kSummerNoon), 0);
  EXPECT_EQ(DateTime::TimeZoneOffsetNow(), 0);
  EXPECT_EQ(DateTime::TimeZoneOffsetNowTimeT(), 0);
  EXPECT_EQ(Time::FromLocalTimeT(kSummerNoon).Utc(), Time::FromUtcTimeT(kSummerNoon).Utc());
  EXPECT_EQ(Time::FromLocalMillisec(1500).Utc(), Time::FromUtcMillisec(1500).Utc());
  EXPECT_EQ(Time::FromLocalFileTime(t.UtcFileTime()).Utc(), Time::FromUtcFileTime(t.UtcFileTime()).Utc());
}

// Summer and winter instants in zones east and west of Greenwich, both directions.
TEST(WallClock, LocalConversionsFollowDaylightSaving) {
  struct Case {
    const char* zone;
    std::int64_t utc;
    std::int64_t offset;
  };
  const Case cases[] = {
      {test::kBerlin, kSummerNoon, 7200},
      {test::kBerlin, kWinterNoon, 3600},
      {test::kNewYork, kSummerNoon, -4 * 3600},
      {test::kNewYork, kWinterNoon, -5 * 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.utc));
    test::ScopedTimeZone zone(c.zone);
    const std::int64_t local = c.utc + c.offset;
    EXPECT_EQ(DateTime::TimeZoneOffsetTimeT(c.utc), c.offset);
    EXPECT_EQ(DateTime::TimeZoneOffset(c.utc), c.offset * kNs);
    EXPECT_EQ(DateTime::UtcToLocalTimeT(c.utc), local);
    EXPECT_EQ(DateTime::LocalToUtcTimeT(local), c.utc);

    // A quarter of a second is a whole number of milliseconds, microseconds and 100 ns units, so
    // the conversions back below can demand the exact instant.
    const Time t = FromNanos(c.utc * kNs + 250000000);
    EXPECT_EQ(t.Local(), local * kNs + 250000000);
    EXPECT_EQ(t.LocalTimeT(), local);
    EXPECT_EQ(t.LocalFileTime(), t.UtcFileTime() + c.offset * 10000000);

    EXPECT_EQ(Time::FromLocalTimeT(local).Utc(), c.utc * kNs);
    EXPECT_EQ(Time::FromLocalMillisec(static_cast<std::uint64_t>(local) * 1000 + 250).Utc(), t.Utc());
    EXPECT_EQ(Time::FromLocalMicrosec(static_cast<std::uint64_t>(local) * 1000000 + 250000).Utc(), t.Utc());
    EXPECT_EQ(Time::FromLocalFileTime(t.LocalFileTime()).Utc(), t.Utc());

    const std::tm fields = DateTime::LocalTime(c.utc);
    EXPECT_EQ(fields.tm_isdst, c.utc == kSummerNoon ? 1 : 0);
  }
}

TEST(WallClock, SkippedAndRepeatedLocalReadings) {
  test::ScopedTimeZone zone(test::kBerlin);
  // Both constants are wall-clock readings counted as if they were UTC, the form in which the
  // local functions take and return them.
  const std::int64_t skipped = 1711852200;   // 2024-03-31 02:30, clocks jump from 02:00 to 03:00
  const std::int64_t repeated = 1729996200;  // 2024-10-27 02:30, clocks go back from 03:00 to 02:00
  // The answer must not depend on the conversions made before.
  for (const std::int64_t previous : {kWinterNoon, kSummerNoon, kWinterNoon}) {
    // The result is dropped: the call puts a winter or a summer conversion right before the
    // checked ones, so that a daylight saving state carried over from it would show.
    DateTime::LocalToUtcTimeT(previous);
    // 1711852200 - 3600 = 1711848600 is 01:30 UTC, after the change at 01:00 UTC. Taking off 2
    // hours instead would give 00:30 UTC, when clocks still showed 01:30.
    EXPECT_EQ(DateTime::LocalToUtcTimeT(skipped), 1711848600);   // read as winter time: 03:30 summer time
    EXPECT_EQ(DateTime::LocalToUtcTimeT(repeated), 1729989000);  // the first 02:30, still summer time
  }
  // Two instants an hour apart, at +2 and then +1 hours, give the same reading, so a round trip
  // through local time can lose an hour here.
  EXPECT_EQ(DateTime::UtcToLocalTimeT(1729989000), repeated);
  EXPECT_EQ(DateTime::UtcToLocalTimeT(1729989000 + 3600), repeated);
}

TEST(WallClock, LocalDayBoundariesUnderDaylightSaving) {
  struct Case {
    const char* zone;
    std::int64_t utc, dayStart, nextDayStart;
  };
  // Noon in Berlin on 1 July belongs to the day that began at 22:00 UTC the evening before,
  // 1719784800. On the change days the two starts differ by 82800 and 90000 s, so adding 86400 to
  // a day's start would miss the next midnight.
  const Case cases[] = {
      // A summer and a winter day in Berlin.
      {test::kBerlin, kSummerNoon, 1719784800, 1719871200},
      {test::kBerlin, kWinterNoon, 1705273200, 1705359600},
      // 2024-03-31 has 23 hours there, 2024-10-27 has 25.
      {test::kBerlin, 1711886400, 1711839600, 1711922400},
      {test::kBerlin, 1730030400, 1729980000, 1730070000},
      // 2024-07-01 02:00 UTC is still 2024-06-30 in New York.
      {test::kNewYork, 1719799200, 1719720000, 1719806400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.utc));
    test::ScopedTimeZone zone(c.zone);
    const Time t = FromNanos(c.utc * kNs + 1);
    EXPECT_EQ(t.DayStartLocal().Utc(), c.dayStart * kNs);
    EXPECT_EQ(t.NextDayStartLocal().Utc(), c.nextDayStart * kNs);
  }
}

TEST(WallClock, ParsesTextAsUtcOrLocal) {
  const wchar_t* format = L"%Y-%m-%d %H:%M:%S";
  EXPECT_EQ(Time::FromUtcStringW(L"2024-05-01 13:45:12", format).Utc(), 1714571112 * kNs);
  // Without a day of month the day stays 0: the last day of the month before.
  EXPECT_EQ(Time::FromUtcStringW(L"2024-05", L"%Y-%m").Utc(), 1714435200 * kNs);
  {
    test::ScopedTimeZone zone(test::kBerlin);
    // The offset comes from the date in the text, not from today's: 2 hours are taken off in July
    // and 1 in January.
    EXPECT_EQ(Time::FromLocalStringW(L"2024-07-01 14:00:00", format).Utc(), kSummerNoon * kNs);
    EXPECT_EQ(Time::FromLocalStringW(L"2024-01-15 13:00:00", format).Utc(), kWinterNoon * kNs);
  }
  EXPECT_THROW(Time::FromUtcStringW(nullptr, format), std::logic_error);
}

TEST(WallClock, BreakdownsAndNow) {
  std::tm fields{};
  ASSERT_EQ(DateTime::GmTime(&fields, 1714571112), &fields);
  EXPECT_EQ(fields.tm_year, 124);
  EXPECT_EQ(fields.tm_mon, 4);
  EXPECT_EQ(fields.tm_mday, 1);
  EXPECT_EQ(fields.tm_hour, 13);
  EXPECT_EQ(DateTime::MkGmTime(&fields), 1714571112);

  // A year beyond the C library's range fails and leaves the by-value record empty.
  const std::int64_t huge = std::int64_t(1) << 62;
  EXPECT_EQ(DateTime::GmTime(&fields, huge), nullptr);
  // Returned by value there is no null to test, so failure shows in the fields: day of month 0,
  // which no real date has, and an unknown daylight saving flag.
  const std::tm empty = DateTime::GmTime(huge);
  EXPECT_EQ(empty.tm_year, 0);
  EXPECT_EQ(empty.tm_mday, 0);
  EXPECT_EQ(empty.tm_isdst, -1);

  test::ScopedTimeZone zone(test::kBerlin);
  std::tm local = DateTime::LocalTime(kSummerNoon);
  EXPECT_EQ(local.tm_hour, 14);
  EXPECT_EQ(DateTime::MkTime(&local), kSummerNoon);

  const Time before = DateTime::Now();
  const Time after = DateTime::Now();
  EXPECT_GT(before.UtcTimeT(), kWinterNoon);
  EXPECT_LE(before.Utc(), after.Utc());
}

// In the template arguments the first flag adds milliseconds and the second chooses UTC over local
// time.
TEST(PutTime, SystemClockStamps) {
  using Stamp = DateTime::PutTime<char, true, true>;
  const char* format = "%Y-%m-%d %H:%M:%S";
  EXPECT_FALSE(Stamp(DateTime::SystemTimePoint(), format).IsSet());
  // An instant within the first second of 1970 prints as nothing, like an unset one.
  EXPECT_EQ(Stamp(FromNanos(999999999), format).ToString(), "");
  EXPECT_EQ(Stamp(FromNanos(kSummerNoon * kNs + 7000000), format).ToString(), "2024-07-01 12:00:00.007");
  EXPECT_EQ(Stamp(FromNanos(kSummerNoon * kNs + 999999999), format).ToString(), "2024-07-01 12:00:00.999");
  // -1.5 s splits into second -2 and 500 ms, so the fraction stays positive; cutting toward zero
  // would give second 59 and a negative rest.
  EXPECT_EQ(Stamp(FromNanos(-1500000000), format).ToString(), "1969-12-31 23:59:58.500");
  EXPECT_EQ((DateTime::PutTime<char, false, true>(FromNanos(kSummerNoon * kNs + 7000000), "%T").ToString()),
            "12:00:00");

  test::ScopedTimeZone zone(test::kBerlin);
  const DateTime::PutTime<wchar_t, true, false> logStamp(FromNanos(kSummerNoon * kNs + 45000000), L"%Y/%m/%d %H:%M:%S");
  EXPECT_EQ(logStamp.ToString(), L"2024/07/01 14:00:00.045");
  std::wostringstream out;
  out << logStamp << L" @ ";
  EXPECT_EQ(out.str(), L"2024/07/01 14:00:00.045 @ ");
  EXPECT_EQ((DateTime::PutTime<wchar_t, false, false>(FromNanos(kWinterNoon * kNs), L"%T").ToString()), L"13:00:00");
}

TEST(PutTime, SteadyClockAndDurations) {
  const std::chrono::steady_clock::time_point zero;
  EXPECT_FALSE((DateTime::PutTime<char, false, false>(zero, "%T").IsSet()));
  // One nanosecond is enough to set a steady clock stamp, unlike the system clock stamps above,
  // where the whole first second gives empty text.
  const DateTime::PutTime<char, false, false> tiny(zero + std::chrono::nanoseconds(1), "%Y-%m-%d %H:%M:%S");
  EXPECT_TRUE(tiny.IsSet());
  EXPECT_EQ(tiny.ToString(), "1970-01-01 00:00:00");
  // Elapsed time is shown from 1970-01-01 UTC even for the local instance.
  test::ScopedTimeZone zone(test::kBerlin);
  // 90061001 ms are 1 day, 1 hour, 1 minute, 1 second and 1 ms. The day field reads 02 because
  // counting begins on the 1st.
  EXPECT_EQ((DateTime::PutTime<char, true, false>(zero + std::chrono::milliseconds(90061001), "%d %T").ToString()),
            "02 01:01:01.001");

  const DateTime::PutTime<char, true, false> duration(std::chrono::milliseconds(3723004), "%T");
  EXPECT_EQ(duration.ToString(), "01:02:03.004");
  DateTime::PutTime<wchar_t, false, true> zeroDuration;
  EXPECT_FALSE(zeroDuration.IsSet());
  zeroDuration._Init(0, L"%T");
  EXPECT_TRUE(zeroDuration.IsSet());
  EXPECT_EQ(zeroDuration.ToString(), L"00:00:00");
}

TEST(HighResolutionClock, ConversionsAndReads) {
  EXPECT_EQ(hrt::GetClockFreq(), 1000000000u);
  EXPECT_EQ(HRT_Freq(), 1000000000u);
  EXPECT_EQ(hrt::GetClockTicksByResolution(1, 1000), 1000000u);
  EXPECT_EQ(hrt::GetUnitsByClockTicks(1000000, 1000), 1u);
  // Products beyond 64 bits do not wrap: 5.5 hours in microseconds, 11.5 days of ticks.
  EXPECT_EQ(hrt::GetClockTicksByResolution(19800000000ull, 1000000), 19800000000000ull);
  // The product 10^15 * 10^6 = 10^21 exceeds the 64-bit limit of about 1.8 * 10^19, although the
  // quotient 10^12 fits easily.
  EXPECT_EQ(hrt::GetUnitsByClockTicks(1000000000000000ull, 1000000), 1000000000000ull);
  EXPECT_EQ(hrt::GetClockTicksBySeconds(3), 3000000000u);
  EXPECT_EQ(hrt::GetClockTicksByMillisecs(3), 3000000u);
  EXPECT_EQ(hrt::GetClockTicksByMicrosecs(3), 3000u);
  EXPECT_EQ(hrt::GetSecondsByClockTicks(3999999999), 3u);
  EXPECT_EQ(hrt::GetMillisecsByClockTicks(3999999), 3u);
  EXPECT_EQ(hrt::GetMicrosecsByClockTicks(3999), 3u);

  unsigned int freq = 0;
  const std::uint64_t first = HRT_Get(&freq);
  EXPECT_EQ(freq, 1000000000u);
  EXPECT_GT(first, 0u);
  const std::uint64_t second = hrt::GetClock();
  EXPECT_LE(first, second);
  // Deadlines lie the interval beyond a reading taken before them.
  EXPECT_GE(hrt::GetClockThresholdBySeconds(10), second + 10000000000ull);
  EXPECT_GE(hrt::GetClockThresholdByMillisecs(10), second + 10000000ull);
  EXPECT_GE(hrt::GetClockThreshold(10, 1000), second + 10000000ull);
  EXPECT_GE(HRT_GetMicrosec(), second / 1000);
}

TEST(FixedWidthStamps, ConvertBothWays) {
  TimeVal tv{1714571112, 345678900};
  FileTimeVal ft;
  ft = tv;
  EXPECT_EQ(ft.value, 17145711123456789);
  TimeVal back;
  back = ft;
  EXPECT_EQ(back.sec, tv.sec);
  EXPECT_EQ(back.nsec, tv.nsec);

  // Five units of 100 ns are 500 ns. The nanosecond part cannot be negative, so the seconds go
  // down to -1 and the rest becomes 1000000000 - 500.
  ft.value = -5;  // half a microsecond before 1970
  back = ft;
  EXPECT_EQ(back.sec, -1);
  EXPECT_EQ(back.nsec, 999999500u);

  const std::int64_t before = DateTime::Now().UtcTimeT();
  TimeVal now;
  FileTimeVal nowFt;
  // Both stamps are taken between two readings in whole seconds, so the bounds hold even when a
  // second turns over in the middle.
  ASSERT_TRUE(os::GetSystemTime(now));
  ASSERT_TRUE(os::GetSystemTime(nowFt));
  const std::int64_t after = DateTime::Now().UtcTimeT();
  EXPECT_GE(now.sec, before);
  EXPECT_LE(now.sec, after);
  EXPECT_LT(now.nsec, 1000000000u);
  EXPECT_GE(nowFt.value / 10000000, before);
  EXPECT_LE(nowFt.value / 10000000, after);
}
