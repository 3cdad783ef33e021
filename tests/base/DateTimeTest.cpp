/*
 * Checks the calendar record with separate fields from year to millisecond: its totals since 1970,
 * its fixed text layouts, its ordering and its exchange with std::tm and the clock. Records are
 * built from plain numbers and often compared as text, so a failed check shows the whole value.
 * Day counts are tested against a small table and then against the C library over a long run of
 * days, which keeps the two directions from confirming each other's mistakes.
 */
#include "base/TimeZone.h"
#include "base/UnpackedValue.h"

#include "base/TestTimeZone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>

using DateTime::UnpackedValue;

namespace {

// Casts without a range check, so tests can build month 0, 13 or 65535. The day of week is not
// set.
UnpackedValue Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  UnpackedValue v;
  v.year = static_cast<std::uint16_t>(y);
  v.month = static_cast<std::uint16_t>(mo);
  v.day = static_cast<std::uint16_t>(d);
  v.hour = static_cast<std::uint16_t>(h);
  v.minute = static_cast<std::uint16_t>(mi);
  v.second = static_cast<std::uint16_t>(s);
  v.millisecond = static_cast<std::uint16_t>(ms);
  return v;
}

// A text such as 2024-05-01 13:45:12.345 has 23 characters and needs the 24th for the terminator.
// The day of week is not part of it, so tests check that field on its own.
std::string Text(const UnpackedValue& v) {
  char buf[24];
  v.FormatDateTime(buf, '-', ':', ' ');
  return buf;
}

}  // namespace

TEST(UnpackedValue, DayCountsTable) {
  struct Case {
    int y, m, d;
    std::uint32_t days;
  };
  // Several rows sit around leap days: 1972-02-28 is 2 * 365 + 31 + 27 = 788, and 1 March follows
  // at 790 because that February has 29 days.
  const Case cases[] = {
      {1970, 1, 1, 0},   {1970, 12, 31, 364},  {1971, 1, 1, 365},    {1972, 2, 28, 788},  {1972, 2, 29, 789},
      {1972, 3, 1, 790}, {1973, 12, 31, 1460}, {2000, 2, 29, 11016}, {2024, 5, 1, 19844}, {2099, 12, 31, 47481},
  };
  for (const Case& c : cases) {
    const UnpackedValue v = Make(c.y, c.m, c.d);
    EXPECT_EQ(v.GetDateAsInteger(), c.days) << Text(v);
    EXPECT_EQ(v.GetDateAsIntegerMJD(), c.days + 40587) << Text(v);
    UnpackedValue back;
    back.SetDateFromInteger(c.days);
    EXPECT_EQ(Text(back), Text(v)) << c.days;
  }
}

// Every day from 1970 to 2099 against the C library's calendar, both ways.
TEST(UnpackedValue, DayCountsAgreeWithCalendar) {
  for (std::uint32_t n = 0; n <= 47481; ++n) {
    std::tm fields{};
    const std::time_t t = static_cast<std::time_t>(n) * 86400;
    ASSERT_NE(gmtime_r(&t, &fields), nullptr);
    const UnpackedValue expected(fields);
    UnpackedValue v;
    v.SetDateFromInteger(n);
    // Stops at the first wrong day; carrying on could report tens of thousands of failures from
    // one mistake.
    ASSERT_TRUE(v.year == expected.year && v.month == expected.month && v.day == expected.day)
        << n << ": " << Text(v) << " instead of " << Text(expected);
    // Counts from the C library's date rather than from v, so an error in SetDateFromInteger
    // cannot hide one here.
    ASSERT_EQ(expected.GetDateAsInteger(), n) << Text(expected);
  }
}

TEST(UnpackedValue, TotalsAndYearsBefore1970) {
  const UnpackedValue v = Make(1970, 1, 2, 3, 4, 5, 678);
  EXPECT_EQ(v.GetTotalHoursAsInteger(), 27u);
  EXPECT_EQ(v.GetTotalMinutesAsInteger(), 27u * 60 + 4);
  EXPECT_EQ(v.GetTotalSecondsAsInteger(), (27u * 60 + 4) * 60 + 5);
  EXPECT_EQ(v.GetTotalMillisecondsAsInteger(), ((27u * 60 + 4) * 60 + 5) * 1000 + 678);

  UnpackedValue back;
  // Setting the total does not touch the day of week: 1970-01-02 was a Friday, 5, yet the planted
  // 4 must remain.
  back.dayOfWeek = 4;
  back.SetTotalMillisecondsFromInteger(86400000);
  EXPECT_EQ(Text(back), "1970-01-02 00:00:00.000");
  EXPECT_EQ(back.dayOfWeek, 4);
  const std::uint64_t ms = Make(2024, 5, 1, 13, 45, 12, 345).GetTotalMillisecondsAsInteger();
  EXPECT_EQ(ms, 1714571112345u);
  back.SetTotalMillisecondsFromInteger(ms);
  EXPECT_EQ(Text(back), "2024-05-01 13:45:12.345");

  const UnpackedValue old = Make(1969, 12, 31, 23, 59, 59);
  // The reads below share this text, which names GetDateAsInteger whichever of them was called.
  const std::string message = "UnpackedValue::GetDateAsInteger() : year must not be less 1970";
  auto expectThrow = [&](auto read) {
    try {
      read();
      ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), message);
    }
  };
  expectThrow([&] { old.GetDateAsInteger(); });
  expectThrow([&] { old.GetDateAsIntegerMJD(); });
  expectThrow([&] { old.GetTotalHoursAsInteger(); });
  expectThrow([&] { old.GetTotalMinutesAsInteger(); });
  expectThrow([&] { old.GetTotalSecondsAsInteger(); });
  expectThrow([&] { old.GetTotalMillisecondsAsInteger(); });
  // Month 0 of 1970 would be December 1969.
  expectThrow([&] { Make(1970, 0, 1).GetDateAsInteger(); });
}

TEST(UnpackedValue, MonthsOutsideTheYearCarry) {
  EXPECT_EQ(Make(2023, 13, 1).GetDateAsInteger(), Make(2024, 1, 1).GetDateAsInteger());
  EXPECT_EQ(Make(2023, 14, 29).GetDateAsInteger(), Make(2024, 2, 29).GetDateAsInteger());
  EXPECT_EQ(Make(1971, 0, 31).GetDateAsInteger(), Make(1970, 12, 31).GetDateAsInteger());
  // 65535 = 5461 * 12 + 3, so the month carries 5461 years and leaves March: 2000 + 5461 = 7461.
  EXPECT_EQ(Make(2000, 65535, 1).GetDateAsInteger(), Make(7461, 3, 1).GetDateAsInteger());
}

TEST(UnpackedValue, ReadsFixedLayouts) {
  UnpackedValue v = Make(2001, 2, 3, 4, 5, 6, 7);
  EXPECT_TRUE(v.SetDateFromString(L"2024-05-01", L'-'));
  EXPECT_EQ(Text(v), "2024-05-01 04:05:06.007");
  EXPECT_TRUE(v.SetDateFromCompactString(L"20231231xyz"));
  EXPECT_EQ(Text(v), "2023-12-31 04:05:06.007");
  EXPECT_TRUE(v.SetTimeFromString(L"13:45:12.345", L':'));
  EXPECT_EQ(Text(v), "2023-12-31 13:45:12.345");
  EXPECT_TRUE(v.SetTimeFromString(L"00:00:00.000", L':'));
  EXPECT_EQ(Text(v), "2023-12-31 00:00:00.000");
  // The layout is checked, not the ranges: month 13 and day 99 are stored as read. A caller that
  // needs a real date must check it separately.
  EXPECT_TRUE(v.SetDateFromString(L"2024/13/99", L'/'));
  EXPECT_EQ(v.month, 13);
  EXPECT_EQ(v.day, 99);

  v = Make(2001, 2, 3, 4, 5, 6, 7);
  v.dayOfWeek = 6;
  EXPECT_TRUE(v.SetDateTimeFromString(L"2024/05/01 13:45:12.345 tail", L'/', L':'));
  EXPECT_EQ(Text(v), "2024-05-01 13:45:12.345");
  EXPECT_EQ(v.dayOfWeek, 6);

  struct Mismatch {
    const wchar_t* text;
    int layout;  // 0 date, 1 compact date, 2 time, 3 date and time
  };
  // Rows break a layout by a missing digit, a wrong separator or an early end. Null text counts as
  // a mismatch too.
  const Mismatch mismatches[] = {
      {L"2024-5-01", 0},
      {L"2024/05/01", 0},
      {L"2024-05-0", 0},
      {L"", 0},
      {L"2024050", 1},
      {L"2024-0501", 1},
      {L"13:45:12", 2},
      {L"13:45:12,345", 2},
      {L"1:45:12.345", 2},
      {L"13-45-12.345", 2},
      {L"2024/05/01T13:45:12.345", 3},
      {L"2024/05/01 13:45:12", 3},
      {L"2024-05-01 13:45:12.345", 3},
      {nullptr, 0},
      {nullptr, 3},
  };
  const UnpackedValue before = Make(2001, 2, 3, 4, 5, 6, 7);
  for (const Mismatch& m : mismatches) {
    v = before;
    bool matched = true;
    switch (m.layout) {
      case 0: matched = v.SetDateFromString(m.text, L'-'); break;
      case 1: matched = v.SetDateFromCompactString(m.text); break;
      case 2: matched = v.SetTimeFromString(m.text, L':'); break;
      default: matched = v.SetDateTimeFromString(m.text, L'/', L':'); break;
    }
    EXPECT_FALSE(matched) << (m.text ? m.text : L"(null)");
    // A mismatch must not leave a half-read value: 13:45:12,345 fails at its last separator,
    // although hour, minute and second fit the layout.
    EXPECT_EQ(Text(v), Text(before));
  }
  // A zero separator would match the terminator: it never matches.
  const wchar_t noSeparators[] = {L'2', L'0', L'2', L'4', 0, L'0', L'5', 0, L'0', L'1', 0};
  EXPECT_FALSE(v.SetDateFromString(noSeparators, 0));
}

TEST(UnpackedValue, WritesFixedLayouts) {
  const UnpackedValue v = Make(2024, 5, 1, 13, 45, 12, 345);
  char buf[32];
  char* end = nullptr;
  // Reads buf and end by reference, so it judges the latest Format call. The returned pointer has
  // to stand on the terminator, where a caller can append.
  auto check = [&](const std::string& expected) {
    EXPECT_EQ(std::string(buf), expected);
    EXPECT_EQ(end, buf + expected.size());
    EXPECT_EQ(*end, 0);
  };
  end = v.FormatDate(buf, '-');
  check("2024-05-01");
  end = v.FormatDate(buf, 0);
  check("20240501");
  end = v.FormatTime(buf, ':');
  check("13:45:12.345");
  // Without a separator the milliseconds are dropped as well, not just the colons and the dot.
  end = v.FormatTime(buf, 0);
  check("134512");
  end = v.FormatDateTimeCompact(buf);
  check("20240501-134512");
  end = v.FormatDateTime(buf, '/', ':', ' ');
  check("2024/05/01 13:45:12.345");
  end = v.FormatDateTime(buf, '-', '_', ' ');
  check("2024-05-01 13_45_12.345");
  end = v.FormatDateTime(buf, '-', ':', 0);
  check("2024-05-0113:45:12.345");
  end = Make(7, 1, 2, 3, 4, 5, 6).FormatDateTime(buf, '/', ':', ' ');
  check("0007/01/02 03:04:05.006");

  wchar_t wide[24];
  const wchar_t* wend = v.FormatDateTime<wchar_t>(wide, L'/', L':', L' ');
  EXPECT_EQ(std::wstring(wide), L"2024/05/01 13:45:12.345");
  EXPECT_EQ(wend, wide + 23);

  // Reading back what was written gives the same text.
  UnpackedValue read;
  ASSERT_TRUE(read.SetDateTimeFromString(wide, L'/', L':'));
  wchar_t again[24];
  read.FormatDateTime<wchar_t>(again, L'/', L':', L' ');
  EXPECT_EQ(std::wstring(again), std::wstring(wide));
}

TEST(UnpackedValue, ComparesWithoutDayOfWeek) {
  UnpackedValue a = Make(2024, 5, 1, 13, 45, 12, 345);
  UnpackedValue b = a;
  b.dayOfWeek = 3;
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_TRUE(a <= b && a >= b);
  // Rows are later through one field, often with smaller fields below it, as in 2025-01-01 against
  // 2024-05-01 13:45. The comparison must therefore go from the year down and stop at the first
  // difference.
  const UnpackedValue later[] = {
      Make(2025, 1, 1),
      Make(2024, 6, 1),
      Make(2024, 5, 2),
      Make(2024, 5, 1, 14),
      Make(2024, 5, 1, 13, 46),
      Make(2024, 5, 1, 13, 45, 13),
      Make(2024, 5, 1, 13, 45, 12, 346),
  };
  for (const UnpackedValue& l : later) {
    EXPECT_TRUE(a < l) << Text(l);
    EXPECT_TRUE(l > a) << Text(l);
    EXPECT_TRUE(a != l) << Text(l);
    EXPECT_FALSE(l <= a) << Text(l);
  }
}

TEST(UnpackedValue, BrokenDownTimes) {
  std::tm fields{};
  fields.tm_year = 124;
  fields.tm_mon = 4;
  fields.tm_mday = 1;
  fields.tm_wday = 3;
  fields.tm_hour = 13;
  fields.tm_min = 45;
  // A leap second, 60, must pass through both ways unchanged and not roll over into the next
  // minute.
  fields.tm_sec = 60;
  const UnpackedValue v(fields);
  EXPECT_EQ(Text(v), "2024-05-01 13:45:60.000");
  EXPECT_EQ(v.dayOfWeek, 3);
  const std::tm back = v.GetAsStdTm();
  EXPECT_EQ(back.tm_year, 124);
  EXPECT_EQ(back.tm_mon, 4);
  EXPECT_EQ(back.tm_mday, 1);
  EXPECT_EQ(back.tm_wday, 3);
  EXPECT_EQ(back.tm_sec, 60);
  EXPECT_EQ(back.tm_isdst, 0);
  // The day of the year is left at 0, not worked out: 1 May 2024 would be 121.
  EXPECT_EQ(back.tm_yday, 0);

  UnpackedValue kept = Make(1999, 1, 1, 0, 0, 0, 789);
  // std::tm has no milliseconds, so the 789 already in the record stays; code that reuses a record
  // must reset them itself if that matters.
  kept._SetFromSystemStruc(&fields);
  EXPECT_EQ(Text(kept), "2024-05-01 13:45:60.789");
  kept._ClearTime();
  EXPECT_EQ(Text(kept), "0000-00-00 00:00:00.000");
}

TEST(UnpackedValue, FromTheClock) {
  UnpackedValue v;
  EXPECT_TRUE(v.SetFromTimeVal(TimeVal{1714571112, 345678900}));
  EXPECT_EQ(Text(v), "2024-05-01 13:45:12.345");
  EXPECT_EQ(v.dayOfWeek, 3);

  test::ScopedTimeZone zone(test::kBerlin);
  UnpackedValue utc, local, utcAfter;
  utc.SetCurrentUtcTime();
  local.SetCurrentLocalTime();
  utcAfter.SetCurrentUtcTime();
  EXPECT_GE(utc.year, 2024);
  EXPECT_LE(utc, utcAfter);
  // The local reading lies between the two UTC readings once the zone offset is taken off.
  const std::uint64_t offsetMs = static_cast<std::uint64_t>(DateTime::TimeZoneOffsetNowTimeT()) * 1000;
  // Berlin is 1 or 2 hours ahead of UTC depending on the season. A positive offset also keeps the
  // unsigned arithmetic here from wrapping.
  EXPECT_TRUE(offsetMs == 3600000 || offsetMs == 7200000) << offsetMs;
  const std::uint64_t localAsUtc = local.GetTotalMillisecondsAsInteger() - offsetMs;
  EXPECT_LE(utc.GetTotalMillisecondsAsInteger(), localAsUtc);
  EXPECT_LE(localAsUtc, utcAfter.GetTotalMillisecondsAsInteger());
}
