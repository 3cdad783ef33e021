#include "base/Random.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

Random::UUIDdata Bytes(std::initializer_list<unsigned> values) {
  Random::UUIDdata id;
  unsigned i = 0;
  for (unsigned v : values) id.bytes[i++] = static_cast<unsigned char>(v);
  return id;
}

const Random::UUIDdata kSample =
    Bytes({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE});

std::wstring Text(const Random::UUIDdata& id) {
  wchar_t buf[64];
  return id.FormatGUID(buf);
}

// The definite sequence is the same from every generator and after every re-initialisation.
TEST(RandomGenerators, DefiniteSequenceIsReproducible) {
  Random::Generator64 a(false), b(false);
  std::vector<unsigned long> first;
  for (int i = 0; i < 500; ++i) {
    first.push_back(a.Generate());
    EXPECT_EQ(first.back(), b.Generate());
  }
  a.InitDefinite();
  for (int i = 0; i < 500; ++i) ASSERT_EQ(a.Generate(), first[static_cast<std::size_t>(i)]) << i;
  Random::BasicGenerator64 c(false), d(true);
  d.InitDefinite();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(c.Generate(), d.Generate()) << i;
}

// Every byte of the output spreads over its values: in 65536 draws each sixteenth of the byte's
// range of every lane gets its share within a tenth. No value comes twice in the draw. (Single
// byte values are less even: one of the eight small generators repeats after 232 steps.)
TEST(RandomGenerators, OutputIsSpreadOverBucketsAndDoesNotRepeat) {
  constexpr int kDraws = 65536;
  constexpr int kBuckets = 16;
  Random::Generator64 generator(false);
  std::vector<std::vector<int>> lanes(8, std::vector<int>(kBuckets, 0));
  std::set<unsigned long> seen;
  for (int i = 0; i < kDraws; ++i) {
    const unsigned long value = generator.Generate();
    seen.insert(value);
    for (std::size_t lane = 0; lane < 8; ++lane) ++lanes[lane][(value >> (8 * lane + 4)) & 0xF];
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kDraws));
  constexpr int kShare = kDraws / kBuckets;
  for (std::size_t lane = 0; lane < 8; ++lane)
    for (int bucket = 0; bucket < kBuckets; ++bucket)
      EXPECT_NEAR(lanes[lane][static_cast<std::size_t>(bucket)], kShare, kShare / 10) << lane << "/" << bucket;
}

TEST(RandomGenerators, RandomizedGeneratorsDiffer) {
  Random::Generator64 a(false), r(true);
  int same = 0;
  for (int i = 0; i < 16; ++i) same += a.Generate() == r.Generate();
  EXPECT_LT(same, 16);
}

TEST(Uuid, FreshIdentifiersCarryVersionVariantAndCounter) {
  std::vector<Random::UUIDdata> ids(2000);
  for (auto& id : ids) id.Generate();
  std::set<std::wstring> texts;
  for (size_t i = 0; i < ids.size(); ++i) {
    const auto& id = ids[i];
    EXPECT_EQ(id.bytes[6] & 0xF0, 0x40);
    EXPECT_EQ(id.bytes[8] & 0xC0, 0x80);
    if (i > 0) {
      // The counter's low byte steps by one from one identifier to the next.
      EXPECT_EQ(static_cast<unsigned char>(ids[i - 1].bytes[9] + 1), id.bytes[9]);
    }
    texts.insert(Text(id));
  }
  EXPECT_EQ(texts.size(), ids.size());
}

TEST(Uuid, ThreadsMakeDistinctIdentifiers) {
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::vector<Random::UUIDdata>> made(kThreads, std::vector<Random::UUIDdata>(kEach));
  std::vector<std::thread> threads;
  for (auto& batch : made) {
    threads.emplace_back([&batch] {
      for (auto& id : batch) id.Generate();
    });
  }
  for (auto& t : threads) t.join();
  std::set<std::wstring> texts;
  for (const auto& batch : made) {
    for (const auto& id : batch) texts.insert(Text(id));
  }
  EXPECT_EQ(texts.size(), static_cast<size_t>(kThreads * kEach));
}

TEST(Uuid, TextFormGroupsAndRoundTrip) {
  EXPECT_EQ(Text(kSample), L"67452301-AB89-EFCD-1032547698BADCFE");
  EXPECT_EQ(Random::UUIDdata::GetFormattedGuidSize(), 35u);

  Random::UUIDdata fresh;
  const std::wstring text = Random::UUIDdata::MakeNewUuid(&fresh);
  ASSERT_EQ(text.size(), 35u);
  EXPECT_EQ(text, Text(fresh));
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == 8 || i == 13 || i == 18) {
      EXPECT_EQ(text[i], L'-');
    } else {
      EXPECT_TRUE(std::iswxdigit(text[i]) && !std::iswlower(text[i])) << i;
    }
  }
  EXPECT_EQ(text[16], L'4');  // version digit: third character of the third group

  for (const auto& id : {kSample, fresh}) {
    const std::wstring t = Text(id);
    Random::UUIDdata back;
    const wchar_t* end = nullptr;
    ASSERT_TRUE(back.ReadGUID(t.c_str(), &end));
    EXPECT_EQ(back, id);
    EXPECT_EQ(end, t.c_str() + t.size());
  }

  // Lower-case digits read the same; the common five-group form reads with its last group reversed.
  Random::UUIDdata lower;
  EXPECT_TRUE(lower.ReadGUID(L"67452301-ab89-efcd-1032547698badcfe", nullptr));
  EXPECT_EQ(lower, kSample);
  Random::UUIDdata five;
  EXPECT_TRUE(five.ReadGUID(L"67452301-AB89-EFCD-1032-547698BADCFE", nullptr));
  EXPECT_EQ(five,
            Bytes({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x10, 0x32, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54}));
}

TEST(Uuid, ReadGuidFailures) {
  struct Case {
    const wchar_t* text;
    size_t endAt;  // where *end stands after the failure
  };
  const Case cases[] = {
      {L"", 0},                                     // empty text
      {L"-67452301", 0},                            // empty first group
      {L"67452301--", 9},                           // empty second group
      {L"6745230-AB89-EFCD-1032547698BADCFE", 6},   // odd digit count: pair "0-"
      {L"674523G1-AB89-EFCD-1032547698BADCFE", 6},  // non-digit in a pair
      {L"67452301-AB89", 13},                       // text ends early
  };
  for (const auto& c : cases) {
    Random::UUIDdata id = kSample;
    const wchar_t* end = nullptr;
    EXPECT_FALSE(id.ReadGUID(c.text, &end)) << c.text;
    EXPECT_EQ(end - c.text, static_cast<long>(c.endAt)) << c.text;
  }

  // Empty text leaves every byte; a short text keeps the groups it read and zeroes the rest.
  Random::UUIDdata untouched = kSample;
  untouched.ReadGUID(L"", nullptr);
  EXPECT_EQ(untouched, kSample);
  Random::UUIDdata partial = kSample;
  partial.ReadGUID(L"04030201-0605", nullptr);
  EXPECT_EQ(partial, Bytes({1, 2, 3, 4, 5, 6}));
}

TEST(Uuid, ComparisonAndHashes) {
  Random::UUIDdata zero;
  EXPECT_EQ(zero.GetHash8(), 0);
  EXPECT_EQ(zero.GetHash64(), 0u);

  // Little-endian halves: the last byte of the first half weighs most.
  const auto a = Bytes({0xFF, 0, 0, 0, 0, 0, 0, 0x01});
  const auto b = Bytes({0x00, 0, 0, 0, 0, 0, 0, 0x02});
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(Bytes({0, 0, 0, 0, 0, 0, 0, 0, 9}) < Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_NE(a, b);
  EXPECT_FALSE(a < a);

  Random::UUIDdata ones;
  for (auto& x : ones.bytes) x = 0xFF;
  EXPECT_EQ(ones.GetHash8(), (16 * 255) % 256);
  EXPECT_EQ(ones.GetHash16(), (8 * 255 * 256 + 8 * 255) % 65536);
  EXPECT_EQ(ones.GetHash32(), (4u * 255 << 24) + (4u * 255 << 16) + (4u * 255 << 8) + 4u * 255);
  const std::uint32_t half = (2u * 255 << 24) + (2u * 255 << 16) + (2u * 255 << 8) + 2u * 255;
  EXPECT_EQ(ones.GetHash64(), (static_cast<std::uint64_t>(half) << 32) | half);

  // Lane sums of the sample: b0+b4+b8+b12 etc.
  EXPECT_EQ(kSample.GetHash32(), ((0x01u + 0x89 + 0x10 + 0x98) << 24) + ((0x23u + 0xAB + 0x32 + 0xBA) << 16) +
                                     ((0x45u + 0xCD + 0x54 + 0xDC) << 8) + (0x67u + 0xEF + 0x76 + 0xFE));
}

TEST(Uuid, NewHashTexts) {
  Random::UUIDdata id;
  unsigned h32 = 0;
  const std::wstring t32 = Random::UUIDdata::MakeNewHash32(&id, &h32);
  EXPECT_EQ(h32, id.GetHash32());
  ASSERT_EQ(t32.size(), 8u);
  for (wchar_t c : t32) EXPECT_TRUE(std::iswxdigit(c) && !std::iswlower(c));
  EXPECT_EQ(std::stoul(std::wstring(t32), nullptr, 16), h32);

  unsigned long h64 = 0;
  const std::wstring t64 = Random::UUIDdata::MakeNewHash64(&id, &h64);
  EXPECT_EQ(h64, id.GetHash64());
  ASSERT_EQ(t64.size(), 16u);
  // Least significant byte first.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(std::stoul(t64.substr(2 * i, 2), nullptr, 16), (h64 >> (8 * i)) & 0xFF) << i;
  }
  EXPECT_EQ(Random::UUIDdata::MakeNewHash32(nullptr, nullptr).size(), 8u);
}

}  // namespace
