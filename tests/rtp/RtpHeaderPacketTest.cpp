/*
 * Checks the RTP header fields, the payload type tables and the PCM sample access in RtpPacket
 * against exact bytes. Packets come from two sources: PacketOf wraps handwritten bytes, and
 * AllocateAudioRtpPacket sizes one from a type number and a frame count. That type number decides
 * channels and sample width in the sample reads and writes, so the table tests underpin the packet
 * tests. The later tests write floats, compare the bytes or read them back, and then try payloads
 * and channels for which no access may happen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "rtp/RtpHeader.h"
#include "rtp/RtpPacket.h"

namespace Network {
namespace {

using Bytes = std::vector<std::uint8_t>;
using T = RtpPayloadType;

Bytes BytesOf(const Packet& p) {
  const auto* d = reinterpret_cast<const std::uint8_t*>(p.GetDataPtr());
  return Bytes(d, d + p.GetDataSize());
}
// Reads the header object's own memory, so the test holds only while the struct's layout is the
// wire layout.
Bytes BytesOf(const RtpHeader& h) {
  const auto* d = reinterpret_cast<const std::uint8_t*>(&h);
  return Bytes(d, d + RtpHeader::kSize);
}

// A packet sized exactly to its bytes, so any overrun shows under AddressSanitizer.
std::shared_ptr<Packet> PacketOf(const Bytes& bytes) {
  auto p = std::make_shared<Packet>(bytes.size());
  // An empty vector may give a null data pointer, which memcpy must not receive even for zero
  // bytes.
  if (!bytes.empty()) std::memcpy(p->GetDataPtr(), bytes.data(), bytes.size());
  p->SetFilledSize(bytes.size());
  return p;
}

// Lets tests use type numbers that have no enumerator, including ones outside the 7-bit range.
T Pt(int n) { return static_cast<T>(n); }

TEST(RtpHeader, ByteVectors) {
  struct Case {
    const char* what;
    void (*make)(RtpHeader&);
    Bytes expected;
  };
  // The legacy form shifts the type left by one and lets its top bit fall into the marker bit: 100
  // becomes 200, or 0xC8, which reads as marker 1 and type 72. Passing 72 itself gives the same
  // byte, and 95 gives 190, or 0xBE. In the last case version 1 replaces the version bits but
  // keeps the extension bit: 0x40 + 0x10 = 0x50.
  const std::vector<Case> cases = {
      {"clear", [](RtpHeader&) {}, {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"seq 4660", [](RtpHeader& h) { h.SetSeqNum(4660); }, {0x80, 0, 0x12, 0x34, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"ts 16909060", [](RtpHeader& h) { h.SetTimestamp(16909060); }, {0x80, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0}},
      {"marker on 100",
       [](RtpHeader& h) { h.SetPayloadType(T::Pcm24Stereo48k), h.SetMarkerBit(1); },
       {0x80, 0xE4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"type from 245 keeps marker",
       [](RtpHeader& h) { h.SetMarkerBit(1), h.SetPayloadType(std::uint8_t{245}); },
       {0x80, 0xF5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"legacy 72", [](RtpHeader& h) { SetLegacyPayloadType(h, Pt(72)); }, {0x80, 0xC8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"legacy of 100",
       [](RtpHeader& h) { SetLegacyPayloadType(h, Pt(100)); },
       {0x80, 0xC8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"legacy of 95",
       [](RtpHeader& h) { SetLegacyPayloadType(h, Pt(95)); },
       {0x80, 0xBE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"ext and version",
       [](RtpHeader& h) { h.SetExt(true), h.SetVersion(1); },
       {0x50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    RtpHeader h;
    // Clear gives the starting bytes for the cases: version 2 and zeros elsewhere.
    h.Clear(2);
    c.make(h);
    EXPECT_EQ(BytesOf(h), c.expected) << c.what;
  }
  auto p = PacketOf({0x80, 0x64, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2});
  const RtpHeader* h = RtpPacket(p).GetHeader();
  EXPECT_EQ(h->SSrc(), 258u);
  EXPECT_EQ(h->PayloadType(), T::Pcm24Stereo48k);
  EXPECT_EQ(h->SeqNum(), 0);
  RtpHeader m;
  m.Clear(2);
  // 245 is 0xF5; only its low seven bits, 117, are stored. The marker stays 0 here and stayed 1 in
  // the case above, so setting the type never changes it.
  m.SetPayloadType(std::uint8_t{245});
  EXPECT_EQ(m.PayloadType(), Pt(117));
  EXPECT_EQ(m.MarkerBit(), 0);
}

TEST(RtpHeader, PayloadTables) {
  EXPECT_EQ(RtpHeader::AudioGetPayloadType(32000, 2), T::None);
  EXPECT_EQ(RtpHeader::AudioGetPayloadType(16000, 5), T::None);
  // The lookup by rate and channels answers with a 16-bit type, 95 for 48 kHz stereo, although 100
  // has the same rate and channels in 24 bits.
  EXPECT_EQ(RtpHeader::AudioGetPayloadType(48000, 2), Pt(95));
  EXPECT_EQ(RtpHeader::AudioGetPayloadType(44100, 1), T::None);
  EXPECT_EQ(RtpHeader::AudioGetDefaultPayloadTypeFromFreq(32000), T::None);
  EXPECT_EQ(RtpHeader::AudioGetDefaultPayloadTypeFromFreq(44100), Pt(101));
  // Sizes include the header: 12 + 480 * 2 * 3 = 2892. Opus has no fixed sample size, so only the
  // 12 header bytes remain, while a type that is not audio gives 0.
  EXPECT_EQ(RtpHeader::GetPacketSizeInBytes(Pt(100), 480), 2892u);
  EXPECT_EQ(RtpHeader::GetPacketSizeInBytes(T::Opus, 480), 12u);
  EXPECT_EQ(RtpHeader::GetPacketSizeInBytes(T::CompressedPcm, 480), 0u);
  EXPECT_FALSE(RtpHeader::IsStandardPayloadType(Pt(74)));
  EXPECT_FALSE(RtpHeader::IsStandardPayloadType(T::CompressedPcm));
  EXPECT_FALSE(RtpHeader::IsAudioPayloadType(T::CompressedPcm));
  EXPECT_EQ(RtpHeader::AudioSampleRateFromPayloadType(Pt(74)), 44100u);
  EXPECT_EQ(RtpHeader::ConvertToLegacy(Pt(105)), Pt(105));
}

// Properties over every type number: the legacy round trip, sizes and the table's shape.
TEST(RtpHeader, EveryTypeNumber) {
  // Runs past 127 on purpose: numbers that do not fit the 7-bit field must be treated as unknown,
  // not masked into a valid type.
  for (int n = 0; n < 256; ++n) {
    const T t = Pt(n);
    const bool audio = RtpHeader::IsAudioPayloadType(t);
    EXPECT_EQ(audio, n == 72 || n == 74 || n == 80 || n == 81 || n == 84 || n == 86 || n == 88 || (n >= 90 && n <= 125))
        << n;
    if (!audio) {
      EXPECT_EQ(RtpHeader::AudioSampleRateFromPayloadType(t), 0u) << n;
      EXPECT_EQ(RtpHeader::AudioNumChannelsFromPayloadType(t), 0u) << n;
      EXPECT_EQ(RtpHeader::AudioBytePerSampleFromPayloadType(t), 0u) << n;
      EXPECT_EQ(RtpHeader::GetPacketSizeInBytes(t, 100), 0u) << n;
    } else {
      const std::uint64_t frame =
          RtpHeader::AudioNumChannelsFromPayloadType(t) * RtpHeader::AudioBytePerSampleFromPayloadType(t);
      EXPECT_EQ(RtpHeader::GetPacketSizeInBytes(t, 7), 12 + 7 * frame) << n;
    }
    if (RtpHeader::IsStandardPayloadType(t)) {
      EXPECT_EQ(RtpHeader::ConvertToStandard(RtpHeader::ConvertToLegacy(t)), t) << n;
      EXPECT_TRUE(audio) << n;
    }
    // A changed number means that a legacy form exists; types without one, such as 105, come back
    // as they are.
    const T legacy = RtpHeader::ConvertToLegacy(t);
    if (legacy != t) {
      // A legacy number names the same layout as its standard one.
      EXPECT_EQ(RtpHeader::AudioNumChannelsFromPayloadType(legacy), RtpHeader::AudioNumChannelsFromPayloadType(t));
      EXPECT_EQ(RtpHeader::AudioSampleRateFromPayloadType(legacy), RtpHeader::AudioSampleRateFromPayloadType(t));
      RtpHeader h;
      h.Clear(2);
      SetLegacyPayloadType(h, legacy);
      EXPECT_EQ(h.PayloadType(), legacy);
      EXPECT_EQ(h.MarkerBit(), 1);
      // A reader that takes the upper seven bits sees the standard number.
      EXPECT_EQ(BytesOf(h)[1] >> 1, n);
    }
    if (audio && RtpHeader::AudioBytePerSampleFromPayloadType(t) == 2 && RtpHeader::IsStandardPayloadType(t)) {
      // Rate and channels do not always lead back to the type, but they must never lead to a
      // different one.
      const T back = RtpHeader::AudioGetPayloadType(RtpHeader::AudioSampleRateFromPayloadType(t),
                                                    RtpHeader::AudioNumChannelsFromPayloadType(t));
      EXPECT_TRUE(back == t || back == T::None) << n;  // 5, 9, 13 channels have no entry
    }
  }
}

TEST(RtpPacket, Allocation) {
  struct Case {
    int type;
    std::size_t frames;
    std::size_t size;
    std::uint8_t byte1;
  };
  // 100 and 72 name the same layout, so both need 12 + 240 * 6 = 1452 bytes and carry the same
  // byte 0xC8 only in legacy form. Types without a fixed sample size get a bare header, whatever
  // the frame count.
  for (const Case c : {Case{100, 240, 1452, 0x64}, Case{72, 240, 1452, 0xC8}, Case{81, 480, 12, 0x51},
                       Case{82, 480, 12, 0xA4}, Case{0, 10, 12, 0x00}}) {
    auto p = AllocateAudioRtpPacket(Pt(c.type), c.frames);
    EXPECT_EQ(p->GetDataSize(), c.size) << c.type;
    EXPECT_EQ(p->GetBufSize(), c.size) << c.type;
    // The whole payload is expected to be zero, which later tests rely on when they check that
    // untouched samples stay 0.
    Bytes expected(c.size, 0);
    expected[0] = 0x80;
    expected[1] = c.byte1;
    EXPECT_EQ(BytesOf(*p), expected) << c.type;
  }
}

TEST(RtpPacket, PayloadSize) {
  auto p = std::shared_ptr<Packet>(AllocateAudioRtpPacket(Pt(95), 1));
  // The packet was allocated for one frame, 16 bytes, so this call has to enlarge it. 1460 payload
  // bytes plus the header make 1472, the largest size accepted; one byte more is refused and
  // leaves the size unchanged.
  EXPECT_TRUE(RtpPacket::SetPayloadSize(p.get(), 1460));
  EXPECT_EQ(p->GetDataSize(), 1472u);
  EXPECT_FALSE(RtpPacket::SetPayloadSize(p.get(), 1461));
  EXPECT_EQ(p->GetDataSize(), 1472u);
  // An RtpPacket without a packet answers with zeros and null, so these getters can be called
  // before one is attached.
  RtpPacket none;
  EXPECT_EQ(none.PayloadSize(), 0u);
  EXPECT_EQ(none.PayloadPtr(), nullptr);
  EXPECT_EQ(none.AudioPayloadSmplSize(), 0u);
}

// Float to sample and back, each width and path: the Parts' values, clipping and NaN.
TEST(RtpPacket, SampleEncodings) {
  struct Case {
    const char* what;
    int type;
    bool perChannel;
    float value;
    Bytes sample;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The two write paths differ at -1 in 24 bits: the frame path scales by 8388607 and gives
  // 0x800001, the channel path reaches 0x800000. In 16 bits out-of-range input is clipped to plus
  // or minus 1 first, so -1.5 gives -32767, or 0x8001. NaN becomes silence on both paths. 24-bit
  // samples are stored most significant byte first, 16-bit ones least significant byte first.
  const std::vector<Case> cases = {
      {"16 half", 110, false, 0.5f, {0xFF, 0x3F}},
      {"16 over", 110, false, 1.5f, {0xFF, 0x7F}},
      {"16 under", 110, false, -1.5f, {0x01, 0x80}},
      {"16 -1", 110, true, -1.0f, {0x01, 0x80}},
      {"16 nan", 110, false, nan, {0, 0}},
      {"16 nan chan", 110, true, nan, {0, 0}},
      {"24 frame 1", 100, false, 1.0f, {0x7F, 0xFF, 0xFF}},
      {"24 frame -1", 100, false, -1.0f, {0x80, 0x00, 0x01}},
      {"24 frame -1.0001", 100, false, -1.0001f, {0x80, 0, 0}},
      {"24 chan -1", 100, true, -1.0f, {0x80, 0, 0}},
      {"24 chan 1", 100, true, 1.0f, {0x7F, 0xFF, 0xFF}},
      {"24 nan", 100, false, nan, {0, 0, 0}},
      {"24 chan nan", 100, true, nan, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto p = std::shared_ptr<Packet>(AllocateAudioRtpPacket(Pt(c.type), 1));
    // Two values, because type 100 is stereo and the frame path reads one per channel; the mono
    // type 110 uses just the first.
    const std::vector<float> src(2, c.value);
    if (c.perChannel) {
      RtpPacket(p).SetAudioPayloadChan(src.data(), 0, 1);
    } else {
      RtpPacket::SetAudioPayload(src.data(), p.get(), 0, 0);
    }
    const Bytes all = BytesOf(*p);
    EXPECT_EQ(Bytes(all.begin() + 12, all.begin() + 12 + static_cast<std::ptrdiff_t>(c.sample.size())), c.sample)
        << c.what;
  }
  float v = 0;
  // The lowest integer lies one step beyond the scale, so -32768 / 32767 reads as a little less
  // than -1; readers do not clip. The temporary packet lives until the end of the statement, long
  // enough for the call.
  RtpPacket::GetAudioPayloadChan(PacketOf({0x80, 110, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80}).get(), &v, 0, 1, 0, 0);
  EXPECT_FLOAT_EQ(v, -1.0000305f);
  RtpPacket::GetAudioPayloadChan(PacketOf({0x80, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0}).get(), &v, 0,
                                 1, 0, 0);
  EXPECT_FLOAT_EQ(v, -1.0000001f);
}

// Every float in range comes back within one step of the sample width.
TEST(RtpPacket, RoundTripWithinOneStep) {
  for (const int type : {110, 100}) {
    // Truncation can lose almost a whole step, 1 / 32767 or 1 / 8388607; the extra 1 percent below
    // covers float rounding.
    const double step = type == 110 ? 1.0 / 32767 : 1.0 / 8388607;
    constexpr std::size_t kFrames = 2001;
    std::vector<float> src(kFrames * 2);
    for (std::size_t i = 0; i < src.size(); ++i)
      src[i] = static_cast<float>(-1.0 + 2.0 * static_cast<double>(i) / static_cast<double>(src.size() - 1));
    // 110 only selects the 16-bit case here; the packet uses 95 because the source is stereo.
    auto p = std::shared_ptr<Packet>(AllocateAudioRtpPacket(Pt(type == 110 ? 95 : 100), kFrames));
    ASSERT_EQ(RtpPacket::SetAudioPayload(src.data(), p.get(), 0, 0), kFrames);
    std::vector<float> back(src.size());
    ASSERT_EQ(RtpPacket::GetAudioPayload(p.get(), back.data(), 0, 0), kFrames);
    for (std::size_t i = 0; i < src.size(); ++i) EXPECT_NEAR(back[i], src[i], step * 1.01) << type << " " << i;
    // The single-channel reader must agree exactly with the interleaved one, where channel 1 of
    // frame k is value 2k + 1.
    std::vector<float> chan(kFrames);
    RtpPacket(p).GetAudioPayloadChan(chan.data(), 1, 1, 0, 0);
    for (std::size_t k = 0; k < kFrames; ++k) ASSERT_EQ(chan[k], back[2 * k + 1]);
  }
}

// The contiguous per-channel write (four values at a time) gives exactly the bytes of the
// strided one (one at a time) for clipping, NaN, both signs and values near a step.
TEST(RtpPacket, ContiguousChannelWriteMatchesStrided) {
  std::vector<float> src = {0.5f, -1.5f, 1.0f, -1.0f, std::nanf(""), 0.0f, -0.0f, 1e-7f, -1e-7f, 2.0f, 0.99999f};
  // These sit on exact 16-bit steps around zero, where a difference in truncation between positive
  // and negative values would show.
  for (int k = -40; k <= 40; ++k) src.push_back(static_cast<float>(k) / 32767.0f);
  // One float below a step: depending on how the product rounds, it truncates to k or k - 1, so
  // both paths have to multiply and round in the same way.
  for (int k = 0; k < 200; ++k) src.push_back(std::nextafter(static_cast<float>(k * 97 % 32767) / 32767.0f, 0.0f));
  const std::size_t frames = src.size();
  std::vector<float> strided(2 * frames);
  // The gaps hold zeros, so a strided read that lands on the wrong element gives silence instead
  // of the sample.
  for (std::size_t k = 0; k < frames; ++k) strided[2 * k] = src[k];
  auto a = std::shared_ptr<Packet>(AllocateAudioRtpPacket(Pt(95), frames));
  auto b = std::shared_ptr<Packet>(AllocateAudioRtpPacket(Pt(95), frames));
  RtpPacket(a).SetAudioPayloadChan(src.data(), 1, 1);
  RtpPacket(b).SetAudioPayloadChan(strided.data(), 1, 2);
  EXPECT_EQ(BytesOf(*a), BytesOf(*b));
}

TEST(RtpPacket, FrameSelection) {
  auto p = std::shared_ptr<Packet>(AllocateAudioRtpPacket(Pt(95), 10));
  const std::vector<float> src(20, 0.5f);
  // Starting at frame 8 of 10 leaves room for two of the five frames, and starting at 10 leaves
  // none.
  EXPECT_EQ(RtpPacket::SetAudioPayload(src.data(), p.get(), 8, 5), 2u);
  EXPECT_EQ(RtpPacket::SetAudioPayload(src.data(), p.get(), 10, 5), 0u);
  std::vector<float> out(20, 9.0f);
  EXPECT_EQ(RtpPacket::GetAudioPayload(p.get(), out.data(), 0, 0), 10u);
  // Value 15 is channel 1 of frame 7, the last one before the written part; value 16 is channel 0
  // of frame 8, the first one in it.
  EXPECT_EQ(out[15], 0.0f);
  EXPECT_NEAR(out[16], 0.5f, 1e-4);

  // Channel 1 from a source with step 2 takes values 0, 2, 4, ...; channel 0 stays.
  auto q = std::shared_ptr<Packet>(AllocateAudioRtpPacket(Pt(95), 4));
  // The 9s are the values to be skipped. They would be clipped to 1 if taken, far from the
  // expected 0.1 to 0.4.
  const std::vector<float> ramp = {0.1f, 9.f, 0.2f, 9.f, 0.3f, 9.f, 0.4f, 9.f};
  RtpPacket(q).SetAudioPayloadChan(ramp.data(), 1, 2);
  std::vector<float> got(8);
  RtpPacket(q).GetAudioPayload(got.data(), 0);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(got[2 * k], 0.0f);
    EXPECT_NEAR(got[2 * k + 1], ramp[2 * k], 1e-4);
  }
  // Count 0 writes nothing per channel but reads everything.
  RtpPacket(q).AddAudioPayloadChan(src.data(), 0, 1, 0, 0);
  // The buffer starts at 7, so the zeros show both that the read with count 0 covered all four
  // frames and that the write before it changed nothing.
  std::vector<float> c0(4, 7.0f);
  RtpPacket(q).GetAudioPayloadChan(c0.data(), 0, 1, 0, 0);
  EXPECT_EQ(c0, std::vector<float>(4, 0.0f));
  // Clears channel 1 in frames 1 and 2, which are values 3 and 5 of the interleaved output; frame
  // 3, value 7, keeps its sample.
  RtpPacket(q).ClrAudioPayloadChan(1, 1, 2);
  RtpPacket(q).GetAudioPayload(got.data(), 0);
  EXPECT_EQ(got[3], 0.0f);
  EXPECT_EQ(got[5], 0.0f);
  EXPECT_NE(got[7], 0.0f);
  // Interleaving into more output channels than the payload has leaves the extra ones alone.
  std::vector<float> wide(12, 5.0f);
  RtpPacket::GetAudioPayload(q.get(), wide.data(), 3);
  EXPECT_EQ(wide[2], 5.0f);
  EXPECT_NEAR(wide[1], ramp[0], 1e-4);
}

// Packets without a PCM layout, too short for the header, or a channel beyond the payload's:
// nothing is read or written (packets are exact-size, so an overrun fails under ASan).
TEST(RtpPacket, NothingOutsideThePayload) {
  // The first three are shorter than the 12-byte header, one by a single byte. In the last, type
  // 95 needs 4 bytes per frame and only 3 are there.
  const std::vector<Bytes> odd = {
      {},
      {0x80},
      {0x80, 95, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0x80, 81, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3},
      {0x80, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3},
      {0x80, 95, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3},
  };
  // Also the source for the writes: 0.25 gives non-zero bytes, so a stray write would change the
  // packet. Its 64 values leave room for the four-channel read below.
  std::vector<float> buf(64, 0.25f);
  for (const auto& bytes : odd) {
    auto p = PacketOf(bytes);
    const Bytes before = BytesOf(*p);
    EXPECT_EQ(RtpPacket::AudioPayloadSmplSize(p.get()), 0u);
    EXPECT_EQ(RtpPacket::SetAudioPayload(buf.data(), p.get(), 0, 0), 0u);
    EXPECT_EQ(RtpPacket::GetAudioPayload(p.get(), buf.data(), 0, 0), 0u);
    RtpPacket(p).SetAudioPayloadChan(buf.data(), 0, 1);
    RtpPacket(p).ClrAudioPayloadChan(0, 0, 4);
    RtpPacket::GetAudioPayload(p.get(), buf.data(), 4);
    EXPECT_EQ(BytesOf(*p), before);
  }
  // Type 110 is mono, so channels 1 and 3 do not exist. Writing, clearing and reading them must do
  // nothing, rather than spill into the next frame's sample.
  auto mono = std::shared_ptr<Packet>(AllocateAudioRtpPacket(Pt(110), 4));
  RtpPacket(mono).SetAudioPayloadChan(buf.data(), 1, 1);
  RtpPacket(mono).ClrAudioPayloadChan(3, 0, 4);
  std::vector<float> untouched(4, 3.0f);
  RtpPacket(mono).GetAudioPayloadChan(untouched.data(), 1, 1, 0, 0);
  EXPECT_EQ(untouched, std::vector<float>(4, 3.0f));
  EXPECT_EQ(BytesOf(*mono), Bytes({0x80, 110, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace Network
