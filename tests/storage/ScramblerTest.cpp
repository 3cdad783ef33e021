#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "storage/Cypher.h"
#include "storage/EncryptHelper.h"

namespace {

const std::string kKey = "k3y-for-tests\x7f\x80";
const std::string kPrefix = "PrefixText";  // 10 bytes

std::vector<unsigned char> Scrambled(const std::string& key, std::vector<unsigned char> data, bool descramble) {
  CYPHER c;
  c.SetKey(reinterpret_cast<const unsigned char*>(key.data()), key.size());
  c.Scramble(data.data(), static_cast<long>(data.size()), descramble);
  return data;
}

TEST(Cypher, KnownBitsAndReversibility) {
  // Key word 1 masks only the newest bit: nothing changes. Key word 3 adds the previous clear bit.
  EXPECT_EQ(Scrambled("\x01", {0x01, 0xA5}, false), (std::vector<unsigned char>{0x01, 0xA5}));
  EXPECT_EQ(Scrambled("\x03", {0x01}, false), (std::vector<unsigned char>{0x03}));
  // An even word is complemented: 02 00 00 00 acts as FD FF FF FF.
  const std::vector<unsigned char> sample{0x00, 0x13, 0xFF, 0x80, 0x7E, 0x01, 0x42, 0x99, 0x10};
  EXPECT_EQ(Scrambled(std::string("\x02", 1), sample, false), Scrambled("\xFD\xFF\xFF\xFF", sample, false));

  // Scramble then descramble restores any buffer; descrambling in two pieces equals one call.
  std::vector<unsigned char> data(257);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 37 + 11);
  const auto scrambled = Scrambled(kKey, data, false);
  EXPECT_NE(scrambled, data);
  EXPECT_EQ(Scrambled(kKey, scrambled, true), data);
  CYPHER pieces;
  pieces.SetKey(reinterpret_cast<const unsigned char*>(kKey.data()), kKey.size());
  auto work = scrambled;
  pieces.Scramble(work.data(), 100, true);
  pieces.Scramble(work.data() + 100, static_cast<long>(work.size() - 100), true);
  EXPECT_EQ(work, data);

  // No key or no length: unchanged.
  EXPECT_EQ(Scrambled("", data, false), data);
  CYPHER c;
  c.SetKey(reinterpret_cast<const unsigned char*>(kKey.data()), kKey.size());
  work = data;
  c.Scramble(work.data(), 0, false);
  c.Scramble(work.data(), -5, false);
  EXPECT_EQ(work, data);
}

TEST(EncryptHelper, EncodesAndDecodes) {
  const EncryptHelper helper(kKey, kPrefix);
  for (const std::string& secret : {std::string(), std::string("p"), std::string("pa\0ss\xD0\x96", 7)}) {
    std::string a, b;
    ASSERT_TRUE(helper.Encode(secret, a));
    ASSERT_TRUE(helper.Encode(secret, b));
    EXPECT_EQ(a.size(), 6 * kPrefix.size() + 4 * secret.size());
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);  // fresh filler each time
    std::string back = "x";
    ASSERT_TRUE(helper.Decode(a, back));
    EXPECT_EQ(back, secret);
    ASSERT_TRUE(helper.Decode(b, back));
    EXPECT_EQ(back, secret);
  }

  std::string text;
  ASSERT_TRUE(helper.Encode("secret", text));
  std::string upper = text;
  for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  std::string back;
  ASSERT_TRUE(helper.Decode(upper, back));
  EXPECT_EQ(back, "secret");
  ASSERT_TRUE(helper.Decode(text + "7", back));  // an odd last character is ignored
  EXPECT_EQ(back, "secret");
}

TEST(EncryptHelper, KeyIsTheCallersSetting) {
  // Each key gives its own scrambled form, which reads back with that key only.
  const EncryptHelper first(kKey, kPrefix), second("another deployment key", kPrefix);
  std::string byFirst, bySecond, back;
  ASSERT_TRUE(first.Encode("mail password", byFirst));
  ASSERT_TRUE(second.Encode("mail password", bySecond));
  EXPECT_NE(byFirst, bySecond);
  ASSERT_TRUE(second.Decode(bySecond, back));
  EXPECT_EQ(back, "mail password");
  ASSERT_TRUE(first.Decode(byFirst, back));
  EXPECT_EQ(back, "mail password");

  back = "unchanged";
  EXPECT_FALSE(first.Decode(bySecond, back));
  EXPECT_FALSE(second.Decode(byFirst, back));
  EXPECT_FALSE(EncryptHelper(kKey, "OtherPrefx").Decode(byFirst, back));
  EXPECT_EQ(back, "unchanged");

  // The key counts up to its first zero byte.
  const EncryptHelper cut(std::string("abc\0def", 7), kPrefix);
  ASSERT_TRUE(cut.Encode("s", byFirst));
  ASSERT_TRUE(EncryptHelper("abc", kPrefix).Decode(byFirst, back));
  EXPECT_EQ(back, "s");
}

TEST(EncryptHelper, Refusals) {
  const EncryptHelper helper(kKey, kPrefix);
  std::string out = "unchanged", text;
  EXPECT_FALSE(EncryptHelper(kKey, "").Encode("s", out));
  EXPECT_FALSE(EncryptHelper(kKey, "").Decode("00", out));
  EXPECT_EQ(out, "unchanged");

  ASSERT_TRUE(helper.Encode("", text));
  EXPECT_FALSE(helper.Decode(text.substr(0, text.size() - 2), out));  // shorter than 6P
  EXPECT_FALSE(helper.Decode(std::string(text.size(), 'z'), out));    // not hex: reads as 15s
  std::string damaged = text;
  char& digit = damaged[2 * kPrefix.size() + 1];  // inside the first prefix pair
  digit = digit == '0' ? '1' : '0';
  EXPECT_FALSE(helper.Decode(damaged, out));
  EXPECT_EQ(out, "unchanged");

  std::string hex;
  const unsigned char bytes[] = {0x00, 0x0F, 0xA0, 0xFF};
  EXPECT_TRUE(EncryptHelper::BytesToHex(bytes, 4, hex));
  EXPECT_EQ(hex, "000fa0ff");
}

}  // namespace
