#include "base/BuildInfo.h"

#include <gtest/gtest.h>

#include <string>

TEST(BuildInfo, VersionComesFromTheProject) {
  EXPECT_EQ(std::string(cmn::BuildVersion()), "0.1.0");
  EXPECT_FALSE(std::string(cmn::BuildDate()).empty());
}
