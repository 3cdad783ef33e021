#include "base/MD5Hash.h"

#include "base/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::wstring W(const std::string& s) { return std::wstring(s.begin(), s.end()); }

struct Known {
  std::string text;
  const char* digest;
};

// The RFC 1321 test suite.
const Known kSuite[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

// Lengths around the padding boundaries (one or two final blocks).
const Known kPadding[] = {
    {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65"},
    {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218"},
    {std::string(57, 'a'), "652B906D60AF96844EBD21B674F35E93"},
    {std::string(63, 'a'), "B06521F39153D618550606BE297466D5"},
    {std::string(64, 'a'), "014842D480B571495A4A0363793F7367"},
    {std::string(65, 'a'), "C743A45E0D2E6A95CB859ADAE0248435"},
    {std::string(119, 'a'), "8A7BD0732ED6A28CE75F6DABC90E1613"},
    {std::string(120, 'a'), "5F61C0CCAD4CAC44C75FF505E1F1E537"},
    {std::string(128, 'a'), "E510683B3F5FFE4093D021808BC6FF70"},
};

const char* kMillionA = "7707D6AE4E027C70EEA2A935C2296F21";

TEST(Md5, KnownDigestsOfTextsAndBuffers) {
  for (const std::span<const Known> table : {std::span<const Known>(kSuite), std::span<const Known>(kPadding)}) {
    for (const Known& k : table) {
      cmn::MD5Hash hash;
      EXPECT_TRUE(hash.CalculateHash(k.text));
      EXPECT_EQ(hash.GetHashAsString(), k.digest) << k.text;
      EXPECT_EQ(cmn::CalculateMD5BufferHash(k.text.data(), k.text.size()), k.digest) << k.text;
    }
  }
  EXPECT_EQ(cmn::CalculateMD5BufferHash(nullptr, 0), kSuite[0].digest);
  const std::string million(1000000, 'a');
  EXPECT_EQ(cmn::CalculateMD5BufferHash(million.data(), million.size()), kMillionA);
}

TEST(Md5, KnownDigestsOfFiles) {
  test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  int n = 0;
  for (const Known& k : kSuite) {
    const std::string path = dir / ("f" + std::to_string(n++));
    test::WriteFile(path, k.text);
    cmn::MD5Hash hash;
    if (k.text.empty()) {
      // An empty file has no digest.
      EXPECT_FALSE(hash.CalculateFileHash(W(path).c_str()));
      EXPECT_EQ(hash.GetHashDataPtr(), nullptr);
      EXPECT_EQ(cmn::CalculateMD5FileHash(W(path).c_str()), "");
    } else {
      EXPECT_TRUE(hash.CalculateFileHash(W(path).c_str()));
      EXPECT_EQ(hash.GetHashAsString(), k.digest) << k.text;
      EXPECT_EQ(cmn::CalculateMD5FileHash(W(path).c_str()), k.digest) << k.text;
    }
  }
  // Larger than one read, not a multiple of it.
  test::WriteFile(dir / "million", std::string(1000000, 'a'));
  EXPECT_EQ(cmn::CalculateMD5FileHash(W(dir / "million").c_str()), kMillionA);

  EXPECT_EQ(cmn::CalculateMD5FileHash(W(dir / "missing").c_str()), "");
  EXPECT_EQ(cmn::CalculateMD5FileHash(W(dir.path()).c_str()), "");  // a folder
  EXPECT_EQ(cmn::CalculateMD5FileHash(nullptr), "");
}

TEST(Md5, UnevenUpdatesAcrossBlockBoundariesGiveTheOneCallDigest) {
  std::vector<unsigned char> data(3000);
  std::uint32_t x = 12345;
  for (auto& b : data) b = static_cast<unsigned char>((x = x * 1103515245u + 12345u) >> 24);
  const std::string whole = cmn::CalculateMD5BufferHash(data.data(), data.size());

  const std::vector<std::vector<std::size_t>> splits = {
      {1}, {63}, {64}, {65}, {1, 63, 64, 65}, {7, 128, 3, 200, 55, 9}, {0, 64, 0, 1}, {2999},
  };
  for (const auto& pieces : splits) {
    cmn::MD5Hash hash;
    std::size_t at = 0;
    for (std::size_t i = 0; at < data.size(); ++i) {
      const std::size_t len = std::min(pieces[i % pieces.size()], data.size() - at);
      hash.ProcessDataToHash(data.data() + at, len);
      at += len;
    }
    EXPECT_EQ(hash.GetHashAsString(), "");
    hash.CompleteHash();
    EXPECT_EQ(hash.GetHashAsString(), whole) << "first piece " << pieces[0];
  }

  // And a suite text byte by byte.
  const std::string& text = kSuite[6].text;
  cmn::MD5Hash bytewise;
  for (char c : text) bytewise.ProcessDataToHash(&c, 1);
  bytewise.CompleteHash();
  EXPECT_EQ(bytewise.GetHashAsString(), kSuite[6].digest);
}

TEST(Md5, WideTextsHashFourBytesPerCharacter) {
  const unsigned char bytes[12] = {0x61, 0, 0, 0, 0x62, 0, 0, 0, 0x63, 0, 0, 0};
  const std::string wide = cmn::CalculateMD5StringHash(L"abc");
  EXPECT_EQ(wide, "7CDA010D05F6989C2BF3F27FA71FE33E");
  EXPECT_EQ(wide, cmn::CalculateMD5BufferHash(bytes, sizeof(bytes)));
  EXPECT_NE(wide, kSuite[2].digest);

  cmn::MD5Hash hash;
  hash.CalculateHash(std::wstring(L"abc"));
  EXPECT_EQ(hash.GetHashAsString(), wide);

  EXPECT_EQ(cmn::CalculateMD5StringHash(L""), kSuite[0].digest);
  EXPECT_THROW(cmn::CalculateMD5StringHash(nullptr), std::logic_error);
}

TEST(Md5, DigestStateAndComparisons) {
  cmn::MD5Hash fresh, other;
  EXPECT_EQ(fresh.GetHashAsString(), "");
  EXPECT_EQ(fresh.GetHashDataPtr(), nullptr);
  EXPECT_TRUE(fresh == other);
  EXPECT_FALSE(fresh < other);

  cmn::MD5Hash abc, abc2, a;
  abc.CalculateHash(std::string("abc"));
  abc2.CalculateHash(std::string("abc"));
  a.CalculateHash(std::string("a"));
  ASSERT_NE(abc.GetHashDataPtr(), nullptr);
  EXPECT_EQ(std::memcmp(abc.GetHashDataPtr(), "\x90\x01\x50\x98\x3C\xD2\x4F\xB0\xD6\x96\x3F\x7D\x28\xE1\x7F\x72", 16),
            0);
  EXPECT_TRUE(fresh != abc);
  EXPECT_TRUE(fresh < abc);
  EXPECT_FALSE(abc < fresh);
  EXPECT_TRUE(abc == abc2);
  EXPECT_TRUE(abc != a);
  EXPECT_NE(a < abc, abc < a);  // digests are ordered by their bytes

  for (const Known& k : kSuite) {
    const std::string text = cmn::CalculateMD5BufferHash(k.text.data(), k.text.size());
    EXPECT_EQ(text.size(), 32u);
    EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  }

  // A reset object is new again and hashes afresh.
  abc.ResetHash();
  EXPECT_TRUE(abc == fresh);
  abc.ProcessDataToHash("abc", 3);
  abc.CompleteHash();
  EXPECT_TRUE(abc == abc2);
}

}  // namespace
