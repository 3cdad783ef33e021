/*
 * Checks how named channel levels are packed into packets by GetVuPackets and unpacked by
 * GetMixerVolumeInfo. A record is a length byte, the name, five bytes per indicator (the index and
 * two little-endian 16-bit levels in tenths) and a closing 0xFF. Some tests pin exact bytes and
 * sizes, one decodes packets built by hand, and the last sends random items through both
 * directions and compares them with a second statement of the encoder's rules.
 */
#include "rtp/MixerVuPackets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace TolvaneCommon {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the filled part as unsigned bytes, so that values above 127 compare equal to the
// constants in the tests.
Bytes BytesOf(const Network::Packet& p) {
  const auto* d = reinterpret_cast<const std::uint8_t*>(p.GetDataPtr());
  return Bytes(d, d + p.GetDataSize());
}

// A packet sized exactly to its bytes, so a read past the data shows under AddressSanitizer.
std::unique_ptr<Network::Packet> PacketOf(const Bytes& bytes) {
  // An empty vector may have a null data pointer, which memcpy must not get even for a length of
  // zero.
  auto p = std::make_unique<Network::Packet>(bytes.size());
  if (!bytes.empty()) std::memcpy(p->GetDataPtr(), bytes.data(), bytes.size());
  p->SetFilledSize(bytes.size());
  return p;
}

RtpMixerChanVolumeInfo Item(std::wstring name, std::vector<VolumeIndicator> ind) {
  return {std::move(name), std::move(ind)};
}

// The first indicator has both levels at -100 and is left out. The second stays, as one level
// differs: -12.34 becomes -123 tenths, 0xFF85, sent as 85 FF, and -100 becomes -1000, 0xFC18, sent
// as 18 FC.
TEST(MixerVuPackets, RecordBytesLeaveOutAbsentIndicators) {
  auto packets = GetVuPackets({Item(L"Mic", {{-100.0f, -100.0f, 0}, {-12.34f, -100.0f, 1}})}, 1400);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(BytesOf(*packets[0]), (Bytes{3, 'M', 'i', 'c', 0x01, 0x85, 0xFF, 0x18, 0xFC, 0xFF}));
}

// An item with no indicators and one whose sole indicator is absent both leave nothing to send,
// and no empty packet is made for them.
TEST(MixerVuPackets, ItemsWithoutLevelsMakeNoPacket) {
  EXPECT_TRUE(GetVuPackets({Item(L"A", {}), Item(L"B", {{-100.0f, -100.0f, 3}})}, 1400).empty());
  EXPECT_TRUE(GetVuPackets({}, 1400).empty());
}

// Each record takes 1 + 1 + 5 + 1 = 8 bytes. Two fill 16 of the 20 allowed; a third would need 24,
// so it opens a second packet instead of being split.
TEST(MixerVuPackets, RecordsShareAPacketUntilTheNextDoesNotFit) {
  const VolumeIndicator v{1.0f, 2.0f, 0};
  auto two = GetVuPackets({Item(L"A", {v}), Item(L"B", {v})}, 20);
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0]->GetDataSize(), 16u);
  auto three = GetVuPackets({Item(L"A", {v}), Item(L"B", {v}), Item(L"C", {v})}, 20);
  ASSERT_EQ(three.size(), 2u);
  EXPECT_EQ(three[0]->GetDataSize(), 16u);
  EXPECT_EQ(three[1]->GetDataSize(), 8u);
}

// A name of 300 is cut to 255, the most a length byte can hold, while one of 254 passes whole.
// Indicators stop at 254 per item.
TEST(MixerVuPackets, LongNamesAndIndicatorListsAreCut) {
  const VolumeIndicator v{-3.0f, -4.0f, 7};
  auto p300 = GetVuPackets({Item(std::wstring(300, L'x'), {v})}, 1472);
  ASSERT_EQ(p300.size(), 1u);
  // The data pointer is to char, which may be signed; without the cast 255 could read as -1.
  EXPECT_EQ(static_cast<std::uint8_t>(p300[0]->GetDataPtr()[0]), 255);
  EXPECT_EQ(p300[0]->GetDataSize(), 1u + 255 + 5 + 1);
  auto p254 = GetVuPackets({Item(std::wstring(254, L'y'), {v})}, 1472);
  EXPECT_EQ(static_cast<std::uint8_t>(p254[0]->GetDataPtr()[0]), 254);

  std::vector<VolumeIndicator> many;
  // The remainder keeps the index within 0 to 254, because 255 in that position is the byte that
  // ends a record.
  for (std::uint64_t i = 0; i < 300; ++i) many.push_back({1.0f, 1.0f, i % 255});
  auto items = GetMixerVolumeInfo(GetVuPackets({Item(L"n", many)}, 1472));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Indicators.size(), 254u);
}

// The middle record needs 1 + 40 + 5 + 1 = 47 bytes and can't fit in 20. It is dropped on its own:
// A and B still share one packet of 16 bytes.
TEST(MixerVuPackets, OversizeRecordIsSkippedWithoutAnEmptyPacket) {
  const VolumeIndicator v{1.0f, 1.0f, 0};
  auto packets = GetVuPackets({Item(L"A", {v}), Item(std::wstring(40, L'z'), {v}), Item(L"B", {v})}, 20);
  ASSERT_EQ(packets.size(), 1u);
  auto items = GetMixerVolumeInfo(packets);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].ChanName, L"A");
  EXPECT_EQ(items[1].ChanName, L"B");
  EXPECT_TRUE(GetVuPackets({Item(std::wstring(40, L'z'), {v})}, 20).empty());
}

// The decoder keeps the records completed before a fault and drops the one it breaks off in. In
// the first case 10, 0 reads as 10 tenths, 1.0, and F6 FF as -10 tenths, -1.0. In the last, 0xC3
// opens a two-byte sequence that 'b' can't continue, so it alone is replaced and 'b' survives.
TEST(MixerVuPackets, Decoding) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<RtpMixerChanVolumeInfo> expected;
  };
  const std::vector<Case> cases = {
      {"two records in order",
       {1, 'A', 2, 10, 0, 0xF6, 0xFF, 0xFF, 1, 'B', 0xFF},
       {Item(L"A", {{1.0f, -1.0f, 2}}), Item(L"B", {})}},
      {"empty packet", {}, {}},
      {"name cut short keeps the record before", {1, 'A', 0xFF, 5, 'x'}, {Item(L"A", {})}},
      {"indicator cut short", {1, 'A', 0xFF, 1, 'B', 3, 10, 0}, {Item(L"A", {})}},
      {"no end marker", {1, 'B', 3, 10, 0, 10, 0}, {}},
      {"length byte alone", {7}, {}},
      {"invalid UTF-8 reads as replacement", {3, 'a', 0xC3, 'b', 0xFF}, {Item(L"a\uFFFDb", {})}},
  };
  for (const auto& c : cases) {
    std::vector<RtpMixerChanVolumeInfo> got;
    GetMixerVolumeInfo(*PacketOf(c.bytes), got);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(MixerVuPackets, LevelsTravelInTruncatedTenths) {
  const std::vector<std::pair<float, float>> cases = {{0.05f, 0.0f}, {-0.19f, -0.1f}, {-12.34f, -12.3f}, {6.0f, 6.0f}};
  for (const auto& [sent, read] : cases) {
    auto items = GetMixerVolumeInfo(GetVuPackets({Item(L"L", {{sent, -100.0f, 0}})}, 100));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].Indicators[0].Level1, read) << sent;
    EXPECT_FLOAT_EQ(items[0].Indicators[0].Level2, -100.0f);
  }
}

// Random items (names to 300 bytes, up to 300 indicators, -100 and NaN levels) come back as the
// encoder's rules say, in packets within the maximum.
TEST(MixerVuPackets, RandomRoundTrip) {
  // A fixed seed, and remainders in place of the library's distributions, repeat the same items on
  // every run, so a failing round can be reproduced from its number.
  std::mt19937 rng(12345);
  for (int round = 0; round < 40; ++round) {
    std::vector<RtpMixerChanVolumeInfo> items;
    const int count = static_cast<int>(rng() % 8);
    for (int i = 0; i < count; ++i) {
      RtpMixerChanVolumeInfo item;
      const auto nameLen = rng() % 301;
      for (std::uint32_t k = 0; k < nameLen; ++k) item.ChanName.push_back(static_cast<wchar_t>('a' + rng() % 26));
      const auto n = rng() % 301;
      for (std::uint32_t k = 0; k < n; ++k) {
        auto level = [&]() -> float {
          // A quarter of the levels are -100, a quarter NaN, and the rest run from -100.0 to 99.9
          // in tenths.
          switch (rng() % 4) {
            case 0: return -100.0f;
            case 1: return std::nanf("");
            default: return static_cast<float>(static_cast<int>(rng() % 2000) - 1000) / 10.0f;
          }
        };
        item.Indicators.push_back({level(), level(), rng() % 255});
      }
      items.push_back(std::move(item));
    }
    const std::size_t maxSize = 1472;
    auto packets = GetVuPackets(items, maxSize);
    for (const auto& p : packets) {
      EXPECT_GT(p->GetDataSize(), 0u);
      EXPECT_LE(p->GetDataSize(), maxSize);
    }
    std::vector<RtpMixerChanVolumeInfo> expected;
    for (const auto& item : items) {
      RtpMixerChanVolumeInfo e;
      e.ChanName = item.ChanName.substr(0, item.ChanName.size() > 254 ? 255 : item.ChanName.size());
      // The limit counts positions in the input, before absent indicators are left out: of 300
      // indicators the last 46 are lost even when many earlier ones were skipped.
      for (std::size_t k = 0; k < item.Indicators.size() && k < 254; ++k) {
        const auto& v = item.Indicators[k];
        if (v.Level1 == -100.0f && v.Level2 == -100.0f) continue;
        auto back = [](float f) {
          // NaN is unequal to -100, so an indicator holding one is sent, and the NaN reads back as
          // 0.
          return std::isnan(f) ? 0.0f : static_cast<float>(static_cast<int>(f * 10.0f)) / 10.0f;
        };
        e.Indicators.push_back({back(v.Level1), back(v.Level2), v.Index});
      }
      // A full record would be 1 + 255 + 5 * 254 + 1 = 1527 bytes, over the 1472 allowed, so the
      // random items can hit the rule that drops an oversize record.
      const std::size_t need = 1 + e.ChanName.size() + 5 * e.Indicators.size() + 1;
      if (!e.Indicators.empty() && need <= maxSize) expected.push_back(std::move(e));
    }
    EXPECT_EQ(GetMixerVolumeInfo(packets), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace TolvaneCommon
