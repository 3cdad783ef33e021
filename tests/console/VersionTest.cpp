// The version record: the build date alone, on one- and two-digit days.
#include <gtest/gtest.h>

#include "console/Version.h"

namespace {

// Checks Parse on fixed texts, including one with neither version nor date, and then GetVersion on
// the running build, whose values change and so are held only to their shape.
TEST(Version, DateIsTheDateAloneOnEveryDay) {
  struct Case {
    const wchar_t* text;
    const wchar_t* version;
    const wchar_t* date;
  };
  const Case cases[] = {
      {L"intercom_console v1.12.0.79 Dec  2 2025 12:38:20 Linux-g++ 9.4.0", L"v1.12.0.79", L"Dec  2 2025"},
      {L"intercom_console v1.12.0.79 Dec 12 2025 12:38:20 Linux-g++ 9.4.0", L"v1.12.0.79", L"Dec 12 2025"},
      {L"intercom_console", L"", L""},
  };
  for (const Case& c : cases) {
    const auto data = Tolvane::Core::Version::Parse(c.text, L"abc");
    EXPECT_EQ(data.Version, c.version);
    EXPECT_EQ(data.BuildDate, c.date);
    EXPECT_EQ(data.CommitHash, L"abc");
  }
  const auto built = Tolvane::Core::Version::GetVersion();
  EXPECT_EQ(built.Version.rfind(L"v", 0), 0u);
  // "Dec  2 2025" and "Dec 12 2025" are both 11 characters, because a space pads the one-digit
  // day.
  EXPECT_EQ(built.BuildDate.size(), 11u);
}

}  // namespace
