// Deliveries on the post-processing thread, the job ring's limits, and the per-minute
// statistics record.
#include <gtest/gtest.h>

#include <condition_variable>
#include <thread>

#include "NetTestSupport.h"
#include "core/TestLog.h"
#include "net/ICallbackJob.h"
#include "net/NetManager.h"
#include "net/UdpSock.h"

namespace {

using Network::ICallbackJob;
using Network::NetManager;

// A reactor whose statistics minute the test decides.
class MinuteReactor : public NetManager {
 public:
  MinuteReactor(const std::wstring& name, bool async) : NetManager(name, false, async) {}
  // Set by the test's thread and read by the reactor, hence atomic.
  std::atomic<bool> newMinute{false};

 protected:
  // Reading and clearing in one step makes each setting count for one minute only, and a setting
  // made in between can't be lost.
  bool IsNewStatMinute() override { return newMinute.exchange(false); }
};

// The gate opens once and stays open, so a Wait that comes after Open returns at once.
struct Gate {
  std::mutex mutex;
  std::condition_variable cond;
  bool open = false;
  void Open() {
    // Changing the flag under the mutex keeps a waiter from missing the wake-up between its check
    // and its sleep.
    std::lock_guard<std::mutex> lock(mutex);
    open = true;
    cond.notify_all();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    // The limit keeps a failed test from hanging. On timeout the wait just ends, and the job goes
    // on as if the gate were open.
    cond.wait_for(lock, std::chrono::seconds(30), [&] { return open; });
  }
};

// Run reports its start, then waits at the gate, then counts, so a counted job has passed the
// gate. The counter, gate and flag are borrowed and must outlive the job.
class CountingJob : public ICallbackJob {
 public:
  CountingJob(std::int32_t kind, std::atomic<int>& runs, Gate* gate = nullptr, std::atomic<bool>* started = nullptr)
      : ICallbackJob(kind), m_runs(runs), m_gate(gate), m_started(started) {}
  void Run() override {
    if (m_started) *m_started = true;
    if (m_gate) m_gate->Wait();
    ++m_runs;
  }

 private:
  std::atomic<int>& m_runs;
  Gate* m_gate;
  std::atomic<bool>* m_started;
};

TEST(PostProcessingTest, FullRingDropsDatagramJobsAndMakesTcpJobsWait) {
  NetManager reactor(L"ring", true, true);
  std::atomic<int> runs{0}, udpRuns{0};
  std::atomic<bool> firstStarted{false};
  Gate gate;
  reactor.NotifyPacketReceived(std::make_shared<CountingJob>(ICallbackJob::KindTcp, runs, &gate, &firstStarted));
  // The ring is filled only once the first job holds the delivery thread at the gate. Before that,
  // the thread could still be draining jobs.
  ASSERT_TRUE(test::WaitUntil([&] { return firstStarted.load(); }));
  for (int i = 0; i < 8192; ++i)
    reactor.NotifyPacketReceived(std::make_shared<CountingJob>(ICallbackJob::KindTcp, runs));
  reactor.NotifyPacketReceived(std::make_shared<CountingJob>(ICallbackJob::KindUdp, udpRuns));  // returns at once
  // This call waits for room, which comes only after the gate opens. Made on the test's own
  // thread, it would keep Open from being reached.
  std::thread tcp([&] { reactor.NotifyPacketReceived(std::make_shared<CountingJob>(ICallbackJob::KindTcp, runs)); });
  gate.Open();
  tcp.join();
  // One job at the gate, 8192 from the loop and one from the extra thread make 8194, so no TCP job
  // was lost.
  EXPECT_TRUE(test::WaitUntil([&] { return runs == 8194; }));
  EXPECT_EQ(udpRuns, 0);
  // The counters and the gate are destroyed before the reactor, so it is stopped while they still
  // exist.
  reactor.Stop();
}

TEST(PostProcessingTest, DatagramsAreDeliveredOnTheSecondThread) {
  NetManager reactor(L"async", true, true);
  auto receiver = std::make_shared<test::UdpRecorder>();
  std::atomic<int> onServiceThread{0};
  // Adds 1 for a callback on the reactor's own thread, so zero at the end means none ran there.
  receiver->onDatagram = [&](Network::IUdpSock*) { onServiceThread += reactor.IsMyThread(); };
  auto sock = reactor.CreateUdpSock();
  Network::UdpSockInfo info;
  info.receiver = receiver;
  ASSERT_TRUE(test::OpenUdpOnFreePort(*sock, info));
  auto sender = reactor.CreateUdpSock();
  ASSERT_TRUE(sender->Open(Network::UdpSockInfo()).IsOk());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(sender->Send("abc", 3, info.recvAddr).IsOk());
  EXPECT_TRUE(test::WaitUntil([&] { return receiver->Received() == 3; }));
  EXPECT_EQ(onServiceThread, 0);
  sock.reset();
  sender.reset();
  reactor.Stop();
}

TEST(NetStatisticsTest, MinuteRecordListsWhatHappenedAndStartsAfresh) {
  test::ScopedTestLog log;
  MinuteReactor reactor(L"stat", false);
  ASSERT_TRUE(reactor.Start());
  auto receiver = std::make_shared<test::UdpRecorder>();
  auto sock = reactor.CreateUdpSock();
  Network::UdpSockInfo info;
  info.receiver = receiver;
  ASSERT_TRUE(test::OpenUdpOnFreePort(*sock, info));
  // The socket sends to itself, so the same five bytes show up as both sent and received.
  ASSERT_TRUE(sock->Send("12345", 5, info.recvAddr).IsOk());
  ASSERT_TRUE(test::WaitUntil([&] { return receiver->Received() == 1; }));

  const std::wstring head = L"STATISTICS: stat: IoStat: Sockets=1";
  // The flag goes first: a reactor woken before it is set would find no new minute and could go
  // back to waiting.
  reactor.newMinute = true;
  reactor.KickOutOfWaiting();
  ASSERT_TRUE(log->WaitFor(head));
  const std::wstring first = log->Find(head);
  for (const wchar_t* part : {L" UdpRecvBytes=5", L" UdpSentSyncBytes=5", L"STATISTICS: stat: Total (mks)",
                              L"STATISTICS: stat: Wait (mks)", L"STATISTICS: stat: UdpRecv (mks)",
                              L"STATISTICS: stat: UdpRecvCallback (mks)", L"STATISTICS: stat: UdpSendSync (mks)"})
    EXPECT_NE(first.find(part), std::wstring::npos) << part;
  EXPECT_EQ(first.find(L"Tcp"), std::wstring::npos);

  // Without this, the next wait would be satisfied by the first record.
  log->ClearRecords();
  reactor.newMinute = true;
  reactor.KickOutOfWaiting();
  ASSERT_TRUE(log->WaitFor(head));
  const std::wstring second = log->Find(head);
  // No traffic since the first record means no byte counts and no Udp timings. The head still says
  // Sockets=1, so the number of open sockets is not reset.
  EXPECT_EQ(second.find(L"Bytes="), std::wstring::npos);
  EXPECT_EQ(second.find(L"Udp"), std::wstring::npos);
  EXPECT_NE(second.find(L"Total (mks)"), std::wstring::npos);
  sock.reset();
  reactor.Stop();
}

}  // namespace
