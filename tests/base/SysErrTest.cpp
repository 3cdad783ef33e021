#include "base/syserr.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

std::string Message(int code) {
  char buf[256];
  return strerror_r(code, buf, sizeof buf);
}

TEST(SysErr, Predicates) {
  EXPECT_TRUE(os::isSuccess(0));
  EXPECT_FALSE(os::isSuccess(1));
  EXPECT_TRUE(os::isNoMoreFiles(0));
  EXPECT_FALSE(os::isNoMoreFiles(ENOENT));
  EXPECT_TRUE(os::isPathOrFileNotFound(ENOTDIR));
  EXPECT_FALSE(os::isPathOrFileNotFound(ENOENT));
  EXPECT_TRUE(os::isAccessDenied(EACCES));
  EXPECT_FALSE(os::isAccessDenied(EPERM));
  EXPECT_FALSE(os::isRecoverableScanDir(0));
  EXPECT_FALSE(os::isRecoverableScanDir(EINTR));

  EXPECT_EQ(os::getInvalidSysErrCode(), 2147483648L);
  EXPECT_TRUE(os::isInvalid(os::getInvalidSysErrCode()));
  EXPECT_FALSE(os::isInvalid(-2147483648L));
  EXPECT_FALSE(os::isInvalid(0));
}

TEST(SysErr, LastCodeReadsErrnoWithoutResetting) {
  errno = EACCES;
  EXPECT_EQ(os::GetLastSysErrCode(), EACCES);
  EXPECT_EQ(errno, EACCES);
  errno = -5;
  EXPECT_EQ(os::GetLastSysErrCode(), -5L);
}

TEST(SysErr, TextIsCodeColonMessage) {
  EXPECT_EQ(os::SystemErrCodeText(0), "0: " + Message(0));
  EXPECT_EQ(os::SystemErrCodeText(EACCES), "13: " + Message(EACCES));
  // Unknown codes still get the prefix and the library's generic text.
  EXPECT_EQ(os::SystemErrCodeText(-3), "-3: " + Message(-3));
  EXPECT_EQ(os::SystemErrCodeText(99999), "99999: " + Message(99999));

  std::string narrow = "old";
  EXPECT_EQ(&os::SystemErrCodeText(EACCES, narrow), &narrow);
  EXPECT_EQ(narrow, os::SystemErrCodeText(EACCES));

  const std::string expected = os::SystemErrCodeText(ENOENT);
  const std::wstring wideExpected(expected.begin(), expected.end());  // the messages are ASCII
  EXPECT_EQ(os::SystemErrCodeTextW(ENOENT), wideExpected);
  std::wstring wide = L"old";
  EXPECT_EQ(os::SystemErrCodeText(ENOENT, wide), wideExpected);
}

TEST(SysErr, CallerBufferGetsPrefixOnlyAboveTwelveBytes) {
  const std::string full = os::SystemErrCodeText(EACCES);
  const std::string message = Message(EACCES);
  for (unsigned long size = 1; size <= full.size() + 3; ++size) {
    std::string buf(size + 8, '#');  // guard bytes after the given size
    os::SystemErrCodeText(EACCES, buf.data(), size);
    const std::string written(buf.c_str());
    EXPECT_LT(written.size(), size) << size;
    EXPECT_EQ(buf.substr(size), std::string(8, '#')) << size;
    const std::string& source = size > 12 ? full : message;
    EXPECT_EQ(written, source.substr(0, size - 1)) << size;
  }
}

TEST(SysErr, LongestPrefixStillFitsSmallestPrefixedBuffer) {
  char buf[13 + 4];
  std::memset(buf, '#', sizeof buf);
  os::SystemErrCodeText(-2147483647 - 1, buf, 13);
  EXPECT_EQ(std::string(buf), "-2147483648:");
  EXPECT_EQ(std::string(buf + 13, 4), "####");
}

TEST(SysErr, WideBufferKeepsCountMinusOne) {
  const std::wstring full = os::SystemErrCodeTextW(EACCES);
  for (unsigned long count : {1ul, 2ul, 5ul, 13ul, static_cast<unsigned long>(full.size() + 1), 600ul}) {
    std::wstring buf(count + 4, L'#');
    os::SystemErrCodeText(EACCES, buf.data(), count);
    EXPECT_EQ(std::wstring(buf.c_str()), full.substr(0, count - 1)) << count;
    EXPECT_EQ(buf.substr(count), L"####") << count;
  }
}

}  // namespace
