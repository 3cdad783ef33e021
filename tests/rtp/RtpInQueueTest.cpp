/*
 * Drives the receive queue with hand-made packets and checks which sequence numbers come out,
 * which events are raised and which number is expected next. QueueRun supplies the clock, so a
 * pause in the stream is simulated by moving a variable instead of sleeping. Its two callbacks
 * record output in order, and Clear separates the output of a setup step from that of the step
 * under test.
 */
#include "rtp/RtpInQueue.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Event = Network::RtpInQueueEvent;

// A queue on a clock the test moves, recording what it passes on (-1 for a null packet).
struct QueueRun {
  std::int64_t nowNs = 5'000'000'000;
  // The clock and both callbacks capture this, so a QueueRun must not be copied or moved. nowNs is
  // declared first so that it has its value before the queue is built.
  Network::RtpInQueue queue{ComponentInfo{L"q"}, [this] { return nowNs; }};
  std::vector<int> popped;
  std::vector<Event> events;

  explicit QueueRun(std::uint32_t size = 4, std::optional<std::uint16_t> start = std::nullopt) {
    queue.Init({size, 200});
    queue.SetPopPacketCallback([this](Network::RtpInQueue::PacketPtr p) {
      // Bytes 2 and 3 hold the number high byte first. The unsigned casts matter where char is
      // signed: 40000 is 0x9C40, and 0x9C would otherwise widen to a negative value.
      popped.push_back(p ? static_cast<int>((static_cast<unsigned char>(p->GetDataPtr()[2]) << 8) |
                                            static_cast<unsigned char>(p->GetDataPtr()[3]))
                         : -1);
    });
    queue.SubscribeEvents([this](Event e) { events.push_back(e); });
    if (start) {
      Push(*start);
      Clear();
    }
  }
  void Push(std::uint16_t seq) {
    auto p = std::make_unique<Network::Packet>(12);
    p->SetDataSize(12);
    p->GetDataPtr()[0] = static_cast<char>(0x80);
    p->GetDataPtr()[2] = static_cast<char>(seq >> 8);
    p->GetDataPtr()[3] = static_cast<char>(seq & 0xFF);
    nowNs += 5'000'000;
    queue.PushPacket(std::move(p));
  }
  void Clear() {
    popped.clear();
    events.clear();
  }
};

TEST(RtpInQueue, FirstPacketStartsTheStreamSilently) {
  QueueRun run;
  run.Push(40000);
  EXPECT_EQ(run.popped, (std::vector<int>{40000}));
  EXPECT_TRUE(run.events.empty());
  EXPECT_EQ(run.queue.GetExpectedSeqNum(), 40001);
}

TEST(RtpInQueue, ArrivalScenarios) {
  struct Case {
    const char* name;
    std::uint32_t size;
    std::uint16_t start;  // passed on before the case: the expected number is start + 1
    std::vector<std::uint16_t> arrivals;
    std::vector<int> popped;
    std::vector<Event> events;
    std::int64_t expected;
  };
  using E = Event;
  // With size 4 and 100 expected, 106 is too far ahead, so 100 and 101 are given up and 102
  // becomes expected, which puts 106 exactly 4 ahead. 108 is 8 ahead and still moves the window;
  // 109 is 9 ahead and restarts the stream, losing the stored 102. Behind, the limit is 200: with
  // 1000 expected, 800 is late and 799 restarts.
  const Case cases[] = {
      {"in order", 4, 99, {100, 101, 102}, {100, 101, 102}, {}, 103},
      {"one ahead waits for its turn", 4, 99, {101, 100}, {100, 101}, {E::QueueFlushed}, 102},
      {"second network copies",
       4,
       99,
       {100, 100, 102, 102, 101, 100},
       {100, 101, 102},
       {E::QueueFlushed, E::LatePacketDropped},
       103},
      {"window overflow gives up only the numbers it must",
       4,
       99,
       {106, 103, 102, 104, 105},
       {-1, -1, 102, 103, 104, 105, 106},
       {E::WindowOverflow, E::ZeroPacket, E::ZeroPacket, E::QueueFlushed, E::QueueFlushed},
       107},
      {"overflow passes stored packets in order",
       4,
       99,
       {102, 106},
       {-1, -1, 102},
       {E::WindowOverflow, E::ZeroPacket, E::ZeroPacket},
       103},
      {"overflow past stored packets gives up each gap",
       4,
       99,
       {101, 103, 108},
       {-1, 101, -1, 103},
       {E::WindowOverflow, E::ZeroPacket, E::ZeroPacket},
       104},
      {"far ahead resynchronises", 4, 99, {102, 109}, {109}, {E::LostSyncAhead, E::QueueCleared}, 110},
      {"sequence numbers wrap", 4, 65534, {0, 65535}, {65535, 0}, {E::QueueFlushed}, 65536 + 1},
      {"exactly the late limit is late", 4, 999, {800}, {}, {E::LatePacketDropped}, 1000},
      {"beyond the late limit resynchronises", 4, 999, {799}, {799}, {E::LostSyncBehind}, 800},
      {"far behind across the wrap", 4, 999, {60000}, {60000}, {E::LostSyncBehind}, 60001},
      {"no window: ahead resynchronises", 0, 99, {101}, {101}, {E::LostSyncAhead}, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QueueRun run(c.size, c.start);
    for (const std::uint16_t seq : c.arrivals) run.Push(seq);
    EXPECT_EQ(run.popped, c.popped);
    EXPECT_EQ(run.events, c.events);
    // Compared modulo 65536, so 65536 + 1 also matches an expected number of 1.
    EXPECT_EQ(run.queue.GetExpectedSeqNum() & 0xFFFF, c.expected & 0xFFFF);
  }
}

TEST(RtpInQueue, AfterASilentSecondAnyPacketRestartsTheStream) {
  QueueRun run(4, 5000);
  // 4990 is 11 behind the expected 5001, well inside the late limit of 200, so only the pause can
  // make it restart the stream.
  run.nowNs += Network::RtpInQueue::kSilenceRestartNs;
  run.Push(4990);  // would be late inside a running stream
  EXPECT_EQ(run.popped, (std::vector<int>{4990}));
  EXPECT_EQ(run.events, (std::vector<Event>{Event::LostSyncBehind}));
  run.Clear();
  run.Push(4989);  // the stream runs again: now it is late
  EXPECT_EQ(run.events, (std::vector<Event>{Event::LatePacketDropped}));
  // Init starts a new stream whatever the last expected number was.
  run.queue.Init({4, 200});
  run.Clear();
  run.Push(10);
  EXPECT_EQ(run.popped, (std::vector<int>{10}));
  EXPECT_TRUE(run.events.empty());
}

}  // namespace
