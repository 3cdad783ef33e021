// Scripted streams from the simulator's RTP peer, over UDP on both networks, through the reorder
// window and the PCM depacketizer (and, for fragments, the fragment renderer): the audio that
// comes out is the audio sent, silent exactly where packets were lost or came too late.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "RtpTestSupport.h"
#include "rtp/RtpAudioPayload.h"
#include "rtp/RtpInQueue.h"
#include "rtp/RtpPacketRenderers.h"
#include "sim/SimRtp.h"

namespace {

using Event = Network::RtpInQueueEvent;
using PacketPtr = Network::RtpInQueue::PacketPtr;

constexpr std::uint32_t kFrames = 240;  // 5 ms at 48 kHz
constexpr std::uint32_t kChannels = 2;
constexpr std::int64_t kPacketNs = 5'000'000;
constexpr std::uint8_t kStereo16 = 95;  // 48 kHz stereo 16-bit

// The samples of packet k: different in every packet, frame and channel.
std::vector<std::int16_t> PacketAudio(std::size_t k) {
  std::vector<std::int16_t> s(kFrames * kChannels);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(static_cast<int>((k * 7919 + i * 31) % 65000) - 32500);
  return s;
}

std::unique_ptr<Network::Packet> ToPacket(const sim::Bytes& bytes) {
  auto p = std::make_unique<Network::Packet>(bytes.size());
  p->Append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return p;
}

// Two peers on the loopback networks: the server plays on 127.0.0.1 and .2 (and a foreign
// sender on .3), the console side records on .3 and .4.
struct Wire {
  sim::RtpPeer server{{"127.0.0.1", "127.0.0.2", "127.0.0.3"}};
  sim::RtpPeer console{{"127.0.0.3", "127.0.0.4"}};

  // What arrived, each with the script time of its datagram.
  std::vector<std::pair<sim::Received, std::int64_t>> Carry(const sim::RtpScript& script) {
    console.Clear();
    const auto timeline = script.Timeline();
    EXPECT_TRUE(server.Play(timeline, {console.At(0), console.At(1), console.At(0)}, &console));
    EXPECT_TRUE(console.WaitForCount(timeline.size()));
    const auto got = console.ReceivedAll();
    std::vector<std::pair<sim::Received, std::int64_t>> out;
    for (std::size_t i = 0; i < got.size() && i < timeline.size(); ++i) {
      EXPECT_EQ(got[i].bytes, timeline[i].bytes) << i;
      out.emplace_back(got[i], timeline[i].atNs);
    }
    return out;
  }
};

// The reorder window on a clock the script drives; only datagrams from the server's two
// network addresses are taken, as a receiver that sends there does.
struct Receiver {
  std::int64_t nowNs = 5'000'000'000;
  Network::RtpInQueue queue{ComponentInfo{L"sim"}, [this] { return nowNs; }};
  std::vector<Event> events;

  explicit Receiver(const std::function<void(PacketPtr)>& pop) {
    queue.Init({4, 200});
    queue.SetPopPacketCallback(pop);
    queue.SubscribeEvents([this](Event e) { events.push_back(e); });
  }
  void Feed(const std::vector<std::pair<sim::Received, std::int64_t>>& arrivals) {
    for (const auto& [datagram, atNs] : arrivals) {
      if (datagram.from != "127.0.0.1" && datagram.from != "127.0.0.2") continue;
      nowNs = 5'000'000'000 + atNs;
      queue.PushPacket(ToPacket(datagram.bytes));
    }
  }
};

// PCM out of the window: a null packet is a packet-long silence.
struct PcmRun {
  Network::RtpTransportContext context;
  std::vector<std::int16_t> audio;
  Receiver receiver{[this](PacketPtr p) { _Pop(std::move(p)); }};

  PcmRun() { context.Format = media::AudioFormat(media::AudioCodecType::PCM16Fixed, 48000, kChannels); }

 private:
  void _Pop(PacketPtr p) {
    if (!p) {
      audio.insert(audio.end(), kFrames * kChannels, 0);
      return;
    }
    Network::RtpPacketView view(*p);
    Network::RtpAudioDepacketizerPcm reader(view, context);
    const auto frames = static_cast<std::size_t>(reader.GetNumOfSamples().Get());
    ASSERT_EQ(frames, kFrames);
    std::vector<float> channel(frames);
    const std::size_t at = audio.size();
    audio.resize(at + frames * kChannels);
    for (std::uint32_t c = 0; c < kChannels; ++c) {
      reader.GetPcmAudioChannel(channel.data(), c, kChannels, 0, 0);
      for (std::size_t f = 0; f < frames; ++f)
        audio[at + f * kChannels + c] = static_cast<std::int16_t>(std::lround(channel[f] * 32767.0f));
    }
  }
};

TEST(RtpSimStreams, ReceivedAudioIsTheSentAudioSilentWhereLost) {
  struct Case {
    const char* name;
    std::uint16_t firstSeq;
    std::uint32_t firstTimestamp;
    std::function<void(sim::RtpScript&, std::size_t)> before;  // called before adding packet k
    std::function<void(sim::RtpScript&)> after;                // called once all are added
    std::vector<int> heard;                                    // packet per slot, -1 silent
    std::vector<Event> events;
    bool exact = true;  // false: copies may be dropped, but nothing is lost or resynchronised
  };
  const auto none = [](sim::RtpScript&, std::size_t) {};
  const auto keep = [](sim::RtpScript&) {};
  auto all = [](std::initializer_list<int> silent) {
    std::vector<int> v;
    for (int k = 0; k < 24; ++k) v.push_back(std::find(silent.begin(), silent.end(), k) != silent.end() ? -1 : k);
    return v;
  };
  using E = Event;
  const Case cases[] = {
      {"in order on both networks", 1000, 0, none, keep, all({}), {}},
      {"lost on both networks",
       1000,
       0,
       none,
       [](sim::RtpScript& s) {
         s.Lose(3);
         s.Lose(9);
         s.Lose(10);
       },
       all({3, 9, 10}),
       // The window slides by one number at each overflow: 9 and 10 are given up in turn.
       {E::WindowOverflow, E::ZeroPacket, E::WindowOverflow, E::ZeroPacket, E::WindowOverflow, E::ZeroPacket}},
      {"lost on one network only",
       1000,
       0,
       none,
       [](sim::RtpScript& s) {
         s.LoseOn(0, 3);
         s.LoseOn(1, 4);
         s.LoseOn(0, 12);
       },
       all({}),
       {}},
      {"reordered inside the window",
       1000,
       0,
       none,
       [](sim::RtpScript& s) { s.Delay(5, 2); },
       all({}),
       {E::QueueFlushed, E::LatePacketDropped}},
      {"reordered beyond the window",
       1000,
       0,
       none,
       [](sim::RtpScript& s) {
         s.SingleNetwork();
         s.Delay(5, 7);
       },
       all({5}),
       {E::WindowOverflow, E::ZeroPacket, E::LatePacketDropped}},
      {"networks skewed, each losing some",
       1000,
       0,
       none,
       [](sim::RtpScript& s) {
         s.Skew(0, 2);
         s.LoseOn(0, 6);
         s.LoseOn(1, 7);
         s.LoseOn(1, 15);
       },
       all({}),
       {},
       false},
      {"a late packet",
       1000,
       0,
       none,
       [](sim::RtpScript& s) {
         s.SingleNetwork();
         s.Delay(6, 12);
       },
       all({6}),
       {E::WindowOverflow, E::ZeroPacket, E::LatePacketDropped}},
      {"a jump forward",
       1000,
       0,
       [](sim::RtpScript& s, std::size_t k) {
         if (k == 10) s.Jump(3000, 3000 * kFrames);
       },
       keep,
       all({}),
       {E::LostSyncAhead}},
      {"a jump backward",
       1000,
       0,
       [](sim::RtpScript& s, std::size_t k) {
         if (k == 10) s.Jump(-500, -500 * std::int64_t{kFrames});
       },
       keep,
       all({}),
       {E::LostSyncBehind}},
      {"a silent second, then an older number",
       1000,
       0,
       [](sim::RtpScript& s, std::size_t k) {
         if (k == 12) {
           s.Pause(1'000'000'000);
           s.Jump(-8, -8 * std::int64_t{kFrames});
         }
       },
       keep,
       all({}),
       {E::LostSyncBehind}},
      {"sequence numbers and timestamps wrap",
       65530,
       4294967296u - 3 * kFrames,
       none,
       [](sim::RtpScript& s) { s.Lose(8); },
       all({8}),
       {E::WindowOverflow, E::ZeroPacket}},
      {"a foreign sender",
       1000,
       0,
       none,
       [](sim::RtpScript& s) {
         sim::RtpFields intruder{kStereo16, false, 1005, 5 * kFrames, 0x0BAD};
         s.AddForeign(4, sim::BuildRtp(intruder, sim::PcmS16(std::vector<std::int16_t>(kFrames * kChannels, 999))));
       },
       all({}),
       {}},
  };
  Wire wire;
  ASSERT_TRUE(wire.server.Ok());
  ASSERT_TRUE(wire.console.Ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::RtpScript script(kStereo16, 0x5151, c.firstSeq, c.firstTimestamp, kPacketNs);
    for (std::size_t k = 0; k < 24; ++k) {
      c.before(script, k);
      script.Add(sim::PcmS16(PacketAudio(k)), kFrames);
    }
    c.after(script);
    PcmRun run;
    run.receiver.Feed(wire.Carry(script));

    std::vector<std::int16_t> expected;
    for (const int k : c.heard) {
      const auto samples = k < 0 ? std::vector<std::int16_t>(kFrames * kChannels, 0) : PacketAudio(std::size_t(k));
      expected.insert(expected.end(), samples.begin(), samples.end());
    }
    ASSERT_EQ(run.audio.size(), expected.size());
    for (std::size_t slot = 0; slot < c.heard.size(); ++slot) {
      const auto from = static_cast<std::ptrdiff_t>(slot * kFrames * kChannels);
      const auto to = from + static_cast<std::ptrdiff_t>(kFrames * kChannels);
      EXPECT_TRUE(std::equal(run.audio.begin() + from, run.audio.begin() + to, expected.begin() + from))
          << "slot " << slot << " should hold " << c.heard[slot];
    }
    if (c.exact) {
      EXPECT_EQ(run.receiver.events, c.events);
    } else {
      for (const Event e : run.receiver.events)
        EXPECT_TRUE(e == Event::LatePacketDropped || e == Event::QueueFlushed) << static_cast<int>(e);
    }
  }
}

// A long stream on both networks (so every packet comes twice) with seeded losses on each and
// packets reordered by one to three places, inside the window of four: the window reports lost
// exactly the packets lost on both networks, and passes every other packet once, in order.
TEST(RtpSimStreams, ReportsExactlyTheScriptedLoss) {
  for (const unsigned seed : {34u, 35u, 36u}) {
    SCOPED_TRACE(seed);
    constexpr std::size_t kPackets = 4000;
    std::mt19937 random(seed);
    std::bernoulli_distribution lose(0.05), reorder(0.03);
    sim::RtpScript script(kStereo16, 0x5151, 60000, 0, kPacketNs);
    for (std::size_t k = 0; k < kPackets; ++k) script.Add(sim::PcmS16(std::vector<std::int16_t>(4, 1)), kFrames);
    std::vector<bool> lostOnBoth(kPackets, false);
    for (std::size_t k = 0; k + 10 < kPackets; ++k) {  // the tail stays whole so that the window drains
      const bool lost0 = lose(random), lost1 = lose(random);
      if (lost0) script.LoseOn(0, k);
      if (lost1) script.LoseOn(1, k);
      lostOnBoth[k] = lost0 && lost1;
      if (reorder(random)) script.Delay(k, 1 + k % 3);
    }
    std::vector<long> popped;  // packet index, -1 for a number reported lost
    Receiver receiver([&popped](PacketPtr p) {
      if (!p) return popped.push_back(-1);
      const auto* b = reinterpret_cast<const std::uint8_t*>(p->GetDataPtr());
      popped.push_back(static_cast<long>(static_cast<std::uint16_t>((b[2] << 8 | b[3]) - 60000)));
    });
    for (const sim::Timed& t : script.Timeline()) {
      receiver.nowNs = 5'000'000'000 + t.atNs;
      receiver.queue.PushPacket(ToPacket(t.bytes));
    }
    ASSERT_EQ(popped.size(), kPackets);
    std::size_t scripted = 0, reported = 0;
    for (std::size_t k = 0; k < kPackets; ++k) {
      scripted += lostOnBoth[k] ? 1 : 0;
      reported += popped[k] < 0 ? 1 : 0;
      EXPECT_EQ(popped[k], lostOnBoth[k] ? -1 : static_cast<long>(k)) << "packet " << k;
    }
    EXPECT_GT(scripted, 0u);
    EXPECT_EQ(reported, scripted);
  }
}

// Fragments of one frame joined behind the window: whole when they came in order, a missing
// frame (the bare header) when the sender sent them out of order.
TEST(RtpSimStreams, FragmentsJoinOnlyInOrder) {
  Network::RtpTransportContext context;
  context.Format = media::AudioFormat(media::AudioCodecType::OPUS, 48000, 2,
                                      media::AudioFormat::CreateCodecParameters(media::AudioCodecType::OPUS));
  context.Format.GetCodecSpecificParameters()->SetMaxEncodedLength(4000);
  Network::RtpFragmentedPacketRenderer renderer(context);
  std::vector<sim::Bytes> frames;
  ASSERT_TRUE(renderer
                  .Init([&frames](PacketPtr p) {
                    const auto* b = reinterpret_cast<const std::uint8_t*>(p->GetDataPtr());
                    frames.emplace_back(b + 12, b + p->GetDataSize());
                    return media::SampleCounter(0);
                  })
                  .IsOk());
  Receiver receiver([&renderer](PacketPtr p) {
    if (p) renderer.Process(std::move(p));
  });

  sim::Bytes frame(3000);
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 13 + 5);
  sim::RtpScript script(77, 9, 65534, 4294967296u - 480, 10'000'000);
  script.AddFragments(frame, 1452, 480);             // across the sequence-number wrap
  script.AddFragments(frame, 1452, 480, {0, 2, 1});  // sent out of order
  script.AddFragments(frame, 1000, 480);             // after the timestamp wrap
  script.Delay(7, 1);                                // reordered on the way: the window mends it
  Wire wire;
  receiver.Feed(wire.Carry(script));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0], frame);
  EXPECT_TRUE(frames[1].empty());
  EXPECT_EQ(frames[2], frame);
}

}  // namespace
