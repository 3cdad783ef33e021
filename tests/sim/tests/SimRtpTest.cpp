// The simulator's RTP peer: its header bytes, the arrival order its scripts make, and recording
// per address in send order over both networks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimRtp.h"

namespace {

using sim::Bytes;

TEST(SimRtp, HeaderAndFragmentBytes) {
  const sim::RtpFields f{96, true, 0xABCD, 0x01020304, 0xDEADBEEF};
  // The second byte joins the marker bit and the payload type: 0x80 | 96 = 0xE0. The numbers after
  // it go high byte first.
  EXPECT_EQ(sim::BuildRtp(f, {7, 8}), (Bytes{0x80, 0xE0, 0xAB, 0xCD, 1, 2, 3, 4, 0xDE, 0xAD, 0xBE, 0xEF, 7, 8}));
  // A fragment sets bit 0x10 in the first byte and puts eight more bytes before the payload,
  // ending in index 2 and count 5 as 16-bit numbers.
  const Bytes fragment = sim::BuildRtp(f, {9}, sim::RtpFragmentFields{2, 5});
  EXPECT_EQ(fragment, (Bytes{0x90, 0xE0, 0xAB, 0xCD, 1, 2, 3, 4, 0xDE, 0xAD, 0xBE, 0xEF, 0, 1, 0, 0, 0, 2, 0, 5, 9}));
  const auto back = sim::ParseRtp(fragment);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->fields.seq, 0xABCD);
  EXPECT_EQ(back->fields.timestamp, 0x01020304u);
  EXPECT_TRUE(back->fields.marker);
  ASSERT_TRUE(back->fragment);
  EXPECT_EQ(back->fragment->index, 2);
  EXPECT_EQ(back->fragment->count, 5);
  EXPECT_EQ(back->payload, Bytes{9});
  // Rejected in turn: one byte short of the 12-byte header, version 1, the padding bit, a
  // contributing source count of 1, and an extension bit with fewer than 20 bytes.
  for (const Bytes& bad :
       {Bytes(11, 0x80), Bytes{0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Bytes{0xA0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        Bytes{0x81, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, Bytes(19, 0x90)})
    EXPECT_FALSE(sim::ParseRtp(bad));
  EXPECT_EQ(sim::PcmS16Samples(sim::PcmS16({-32768, -1, 0, 258})), (std::vector<std::int16_t>{-32768, -1, 0, 258}));
  // Samples go low byte first, unlike the header: 258 is 0x0102 and becomes 2, 1.
  EXPECT_EQ(sim::PcmS16({258, -2}), (Bytes{2, 1, 0xFE, 0xFF}));
}

// "s.n": sequence number s on network n; "f": the foreign sender.
std::vector<std::string> Arrivals(const sim::RtpScript& script) {
  std::vector<std::string> out;
  for (const sim::Timed& t : script.Timeline()) {
    // Tested before parsing, because a foreign sender's bytes need not be RTP.
    if (t.socket == 2) {
      out.push_back("f");
      continue;
    }
    out.push_back(std::to_string(sim::ParseRtp(t.bytes)->fields.seq) + "." + std::to_string(t.socket));
  }
  return out;
}

TEST(SimRtp, ScriptsOrderArrivals) {
  auto make = [](std::uint16_t first = 10) {
    sim::RtpScript s(96, 1, first, 0, 5'000'000);
    for (int i = 0; i < 4; ++i) s.Add({}, 240);
    return s;
  };
  auto a = make();
  // Drops index 1 (number 11) on both networks, then index 2 on network 0, so 12 arrives on
  // network 1 alone.
  a.Lose(1);
  a.LoseOn(0, 2);
  EXPECT_EQ(Arrivals(a), (std::vector<std::string>{"10.0", "10.1", "12.1", "13.0", "13.1"}));
  auto b = make();
  b.SingleNetwork();
  // Packet 0 falls two intervals back, landing behind 12.
  b.Delay(0, 2);
  b.AddForeign(1, {1, 2, 3});
  EXPECT_EQ(Arrivals(b), (std::vector<std::string>{"11.0", "f", "12.0", "10.0", "13.0"}));
  auto c = make(65534);
  // Network 1 runs one packet late; at equal times network 0 comes first. The numbers wrap from
  // 65535 to 0.
  c.Skew(1, 1);
  EXPECT_EQ(Arrivals(c),
            (std::vector<std::string>{"65534.0", "65535.0", "65534.1", "0.0", "65535.1", "1.0", "0.1", "1.1"}));
  // Numbers and time: a jump back, a pause, fragments sent out of order.
  sim::RtpScript d(96, 1, 100, 4294967000u, 5'000'000);
  d.SingleNetwork();
  d.Add({}, 480);
  // The next packet would be 101, so the jump makes it 51.
  d.Jump(-50, -960);
  d.Pause(1'000'000'000);
  // Ten bytes in pieces of 4 give 4, 4 and 2. Index 2 goes first with the last two bytes; sequence
  // numbers follow sending order and the timestamp is shared.
  d.AddFragments(Bytes(10, 1), 4, 960, {2, 0, 1});
  EXPECT_EQ(Arrivals(d), (std::vector<std::string>{"100.0", "51.0", "52.0", "53.0"}));
  // Wraps in 32 bits: adding 480 gives 184, and taking off 960 gives 4294966520.
  EXPECT_EQ(d.PacketAt(1).fields.timestamp, 4294967000u + 480 - 960);
  EXPECT_EQ(d.PacketAt(1).fragment->index, 2);
  EXPECT_EQ(d.PacketAt(1).payload, Bytes(2, 1));
  EXPECT_EQ(d.PacketAt(3).fields.timestamp, d.PacketAt(1).fields.timestamp);
  // The 1 s pause plus the usual 5 ms step.
  EXPECT_EQ(d.Timeline()[1].atNs, 1'005'000'000);
}

TEST(SimRtp, PeersRecordPerAddressInSendOrder) {
  sim::RtpPeer server({"127.0.0.1", "127.0.0.2", "127.0.0.3"});
  sim::RtpPeer console({"127.0.0.3", "127.0.0.4"});
  ASSERT_TRUE(server.Ok());
  ASSERT_TRUE(console.Ok());
  sim::RtpScript script(96, 7, 1, 0, 5'000'000);
  for (std::uint8_t i = 0; i < 50; ++i) script.Add({i}, 240);
  script.Skew(0, 3);
  script.AddForeign(10, {0x80, 0, 0, 0});
  const auto timeline = script.Timeline();
  // Targets are listed by sending socket, so the foreign third one shares address 0 with network
  // 0. With `console` passed in, the recording must match the timeline across both addresses.
  ASSERT_TRUE(server.Play(timeline, {console.At(0), console.At(1), console.At(0)}, &console));
  ASSERT_TRUE(console.WaitForCount(timeline.size()));
  const auto all = console.ReceivedAll();
  ASSERT_EQ(all.size(), timeline.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[i].bytes, timeline[i].bytes);
    EXPECT_EQ(all[i].socket, timeline[i].socket == 1 ? 1u : 0u);
    EXPECT_EQ(all[i].from, timeline[i].socket == 0 ? "127.0.0.1" : timeline[i].socket == 1 ? "127.0.0.2" : "127.0.0.3");
  }
  EXPECT_EQ(console.ReceivedOn(1).size(), 50u);
  // Fifty packets and the foreign datagram.
  EXPECT_EQ(console.ReceivedOn(0).size(), 51u);

  // Played freely, each address still records its own datagrams in send order.
  console.Clear();
  ASSERT_TRUE(server.Play(timeline, {console.At(0), console.At(1), console.At(0)}));
  ASSERT_TRUE(console.WaitForCount(timeline.size()));
  std::vector<Bytes> sentOn1, recordedOn1;
  for (const sim::Timed& t : timeline)
    if (t.socket == 1) sentOn1.push_back(t.bytes);
  for (const sim::Received& r : console.ReceivedOn(1)) recordedOn1.push_back(r.bytes);
  EXPECT_EQ(recordedOn1, sentOn1);
}

}  // namespace
