#include "base/BuildInfo.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

// The version is the project's, in its dotted form; the date is the compiler's "Mmm dd yyyy hh:mm:ss".
TEST(BuildInfo, VersionAndDateHaveTheirForms) {
  EXPECT_TRUE(std::regex_match(std::string(cmn::BuildVersion()), std::regex(R"(\d+\.\d+\.\d+)")))
      << cmn::BuildVersion();
  EXPECT_TRUE(
      std::regex_match(std::string(cmn::BuildDate()), std::regex(R"([A-Z][a-z]{2} [ 0-9]\d \d{4} \d\d:\d\d:\d\d)")))
      << cmn::BuildDate();
}
