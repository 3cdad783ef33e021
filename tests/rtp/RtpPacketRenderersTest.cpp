/*
 * Feeds hand-built RTP packets to two renderers and checks what they hand on to the next stage.
 * The fragment tests send pieces of a frame and compare the joined packets; the gap tests send
 * packets whose timestamps skip and look for the silent packets put in between. In both, the
 * renderer gets a callback through Init before Process is called, and that callback records the
 * packets it receives as plain values for comparison.
 */
#include "rtp/RtpPacketRenderers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/codecs/CompressedPcmPacket.h"
#include "mediatypes/CompressedPcmAudioCodecParameters.h"

namespace {

using PacketPtr = Network::IRtpAudioPacketRenderer::PacketPtr;

// Writes a 12-byte RTP header and then the payload. The timestamp goes in high byte first; the
// sequence number and source id bytes are not set, and the checks here do not read them.
PacketPtr Rtp(std::uint32_t timestamp, const std::string& payload, bool ext = false) {
  auto p = std::make_unique<Network::Packet>(12 + payload.size() + 1);
  p->SetDataSize(12);
  auto* b = reinterpret_cast<std::uint8_t*>(p->GetDataPtr());
  b[0] = ext ? 0x90 : 0x80;
  b[1] = 81;
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(timestamp >> (24 - 8 * i));
  p->Append(payload.data(), payload.size());
  return p;
}

PacketPtr Fragment(std::uint32_t timestamp, std::uint16_t index, std::uint16_t count, const std::string& data) {
  // Only the low bytes of index and count are written, so both have to stay below 256. The block
  // sits between the header and the data and is announced by the extension bit.
  const std::string ext = {0, 1, 0, 0, 0, static_cast<char>(index), 0, static_cast<char>(count)};
  return Rtp(timestamp, ext + data, true);
}

struct Rendered {
  std::uint32_t timestamp;
  bool ext;
  std::string payload;
  bool operator==(const Rendered&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rendered& r) {
  return os << r.timestamp << (r.ext ? " X " : " ") << '"' << r.payload << '"';
}

// Takes everything after the 12 header bytes as payload, extension included. An expected text
// without the extension bytes therefore also proves that the renderer removed them. The packet
// must hold at least 12 bytes.
Rendered Describe(const Network::Packet& p) {
  const auto* b = reinterpret_cast<const std::uint8_t*>(p.GetDataPtr());
  const std::uint32_t t = (std::uint32_t{b[4]} << 24) | (std::uint32_t{b[5]} << 16) | (std::uint32_t{b[6]} << 8) | b[7];
  return {t, (b[0] & 0x10) != 0, std::string(p.GetDataPtr() + 12, p.GetDataSize() - 12)};
}

Network::RtpTransportContext OpusContext() {
  Network::RtpTransportContext context;
  context.Format = media::AudioFormat(media::AudioCodecType::OPUS, 48000, 2,
                                      media::AudioFormat::CreateCodecParameters(media::AudioCodecType::OPUS));
  return context;
}

// Every packet handed on is recorded in `out`.
bool InitRecording(Network::IRtpAudioPacketRenderer& renderer, std::vector<Rendered>& out) {
  return renderer
      .Init([&out](PacketPtr p) {
        out.push_back(Describe(*p));
        return media::SampleCounter(0);
      })
      .IsOk();
}

TEST(RtpFragmentedPacketRenderer, JoinsOnlyCompleteOrderedFrames) {
  struct Case {
    const char* name;
    // Packets are move-only and an initializer list can only copy, so the cases hold functions
    // that make the packets when they are sent.
    std::vector<std::function<PacketPtr()>> arrivals;
    std::vector<Rendered> out;
  };
  // A frame that ends with a piece missing is still handed on, empty but with its timestamp. An
  // unfinished frame overtaken by fragments of a newer one vanishes without any output. Newer is
  // judged modulo 2^32: 0x10 is 0x110 ticks after 0xFFFFFF00.
  const Case cases[] = {
      {"in order",
       {[] { return Fragment(100, 0, 3, "aa"); }, [] { return Fragment(100, 1, 3, "bb"); },
        [] { return Fragment(100, 2, 3, "c"); }},
       {{100, false, "aabbc"}}},
      {"middle lost gives an empty frame",
       {[] { return Fragment(100, 0, 3, "aa"); }, [] { return Fragment(100, 2, 3, "c"); }},
       {{100, false, ""}}},
      {"out of order gives an empty frame",
       {[] { return Fragment(100, 1, 2, "bb"); }, [] { return Fragment(100, 0, 2, "aa"); }},
       {{100, false, ""}}},
      {"count changes midway",
       {[] { return Fragment(100, 0, 2, "aa"); }, [] { return Fragment(100, 1, 3, "bb"); },
        [] { return Fragment(100, 2, 3, "cc"); }},
       {{100, false, ""}}},
      {"newer frame drops the unfinished one",
       {[] { return Fragment(100, 0, 3, "aa"); }, [] { return Fragment(200, 0, 2, "xx"); },
        [] { return Fragment(200, 1, 2, "y"); }},
       {{200, false, "xxy"}}},
      {"newer across the timestamp wrap",
       {[] { return Fragment(0xFFFFFF00u, 0, 2, "aa"); }, [] { return Fragment(0x10, 0, 2, "xx"); },
        [] { return Fragment(0x10, 1, 2, "y"); }},
       {{0x10, false, "xxy"}}},
      {"whole packets pass through an assembly",
       {[] { return Fragment(100, 0, 2, "aa"); }, [] { return Rtp(150, "whole"); },
        [] { return Fragment(100, 1, 2, "b"); }},
       {{150, false, "whole"}, {100, false, "aab"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Network::RtpFragmentedPacketRenderer renderer(OpusContext());
    std::vector<Rendered> out;
    ASSERT_TRUE(InitRecording(renderer, out));
    for (const auto& make : c.arrivals) ASSERT_TRUE(renderer.Process(make()).IsOk());
    EXPECT_EQ(out, c.out);
  }
}

TEST(RtpFragmentedPacketRenderer, FramesBeyondTheLargestBlockCountAsMissing) {
  Network::RtpTransportContext context = OpusContext();
  // The two pieces make 2 + 2 = 4 bytes, one more than the 3 allowed.
  context.Format.GetCodecSpecificParameters()->SetMaxEncodedLength(3);
  Network::RtpFragmentedPacketRenderer renderer(context);
  std::vector<Rendered> out;
  ASSERT_TRUE(InitRecording(renderer, out));
  renderer.Process(Fragment(100, 0, 2, "aa"));
  renderer.Process(Fragment(100, 1, 2, "bb"));
  EXPECT_EQ(out, (std::vector<Rendered>{{100, false, ""}}));
}

TEST(RtpPacketRenderers, InitAndProcessErrors) {
  Network::RtpTransportContext pcm;
  pcm.Format = media::AudioFormat(media::AudioCodecType::PCM16Fixed, 48000, 2);
  Network::RtpFragmentedPacketRenderer fragmented(pcm);
  const auto render = [](PacketPtr) { return media::SampleCounter(0); };
  EXPECT_FALSE(fragmented.Init(render).IsOk());
  Network::RtpMissedPacketsRenderer missed(OpusContext(), 2);
  EXPECT_FALSE(missed.Init({}).IsOk());
  EXPECT_FALSE(missed.Process(Rtp(1, "x")).IsOk());
}

class MissedPackets : public ::testing::Test {
 protected:
  MissedPackets() {
    auto parameters = std::make_shared<media::CompressedPcmAudioCodecParameters>();
    parameters->frameLengthMs = 10;
    context.Format = media::AudioFormat(media::AudioCodecType::CompressedPCM, 16000, 2, parameters);
    context.PayloadProtocolVersion = Network::RtpPayloadProtocolVersion::CompressedPcm;
  }
  // Each real packet renders 160 samples; a zero packet is recorded as -(its samples).
  void Run(Network::RtpMissedPacketsRenderer& renderer, const std::vector<std::uint32_t>& timestamps) {
    ASSERT_TRUE(renderer
                    .Init([this](PacketPtr p) {
                      const auto* b = reinterpret_cast<const std::uint8_t*>(p->GetDataPtr());
                      // A silent packet is told by its size: 12 header bytes plus 4, where the
                      // real ones have 12 + 3 for "pcm". Its sample count is read from the last
                      // two bytes.
                      if (p->GetDataSize() == 16) {
                        EXPECT_EQ(b[1] & 0x7F, 82);
                        seen.push_back(-((b[14] << 8) | b[15]));
                        return media::SampleCounter(0);
                      }
                      seen.push_back(b[7] | (b[6] << 8));
                      return media::SampleCounter(160);
                    })
                    .IsOk());
    for (const std::uint32_t t : timestamps) errors.push_back(!renderer.Process(Rtp(t, "pcm")).IsOk());
  }
  Network::RtpTransportContext context;
  std::vector<int> seen;
  std::vector<bool> errors;
};

TEST_F(MissedPackets, GapsAreFilledWithSilentPackets) {
  Network::RtpMissedPacketsRenderer renderer(context, 10);
  // After 1000 the next timestamp due is 1160, so 1480 leaves 320 samples, filled as 160 + 160.
  // After 1480 it is 1640, and 2040 leaves 400: 160 + 160 + 80.
  Run(renderer, {1000, 1480, 1640 + 400});
  EXPECT_EQ(seen, (std::vector<int>{1000, -160, -160, 1480, -160, -160, -80, 2040}));
  EXPECT_EQ(errors, (std::vector<bool>{false, false, false}));
}

TEST_F(MissedPackets, TooLongOrBackwardGapsAreReportedAndTheTimelineMovesOn) {
  Network::RtpMissedPacketsRenderer renderer(context, 1);  // two packets' worth at most
  // With 1160 due, the packet at 1481 leaves a gap of 321, one above the limit of 320. It is
  // reported, but rendered without filling. 1000 then lies behind the 1641 due; it too is reported
  // and rendered, and the timeline goes on from there, so 1160 fits.
  Run(renderer, {1000, 1000 + 160 + 321, 1000, 1160});
  EXPECT_EQ(seen, (std::vector<int>{1000, 1481, 1000, 1160}));
  EXPECT_EQ(errors, (std::vector<bool>{false, true, true, false}));
  // Reset forgets the timeline but keeps the callback: 9000 is taken as a new start, with no
  // second Init.
  renderer.Reset();
  seen.clear();
  errors.clear();
  ASSERT_TRUE(renderer.Process(Rtp(9000, "pcm")).IsOk());
  EXPECT_EQ(seen, (std::vector<int>{9000 & 0xFFFF}));
}

}  // namespace
