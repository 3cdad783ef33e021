// The socket reactor: its socket collection, its switches, event translation, stop and start,
// and the socket base it drives.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sched.h>

#include <memory>
#include <set>
#include <thread>

#include "NetTestSupport.h"
#include "base/MyThread.h"
#include "core/TestLog.h"
#include "net/NetFactory.h"
#include "net/NetManager.h"
#include "net/UdpSock.h"

namespace {

using Network::NetManager;
using test::TestSock;

TEST(NetManagerTest, SocketsTakeEveryThirdSlotAndTheCollectionKeepsFortyThreeFree) {
  NetManager reactor(L"coll", false, false);
  std::vector<std::shared_ptr<TestSock>> socks;
  auto add = [&] {
    socks.push_back(std::make_shared<TestSock>(reactor));
    reactor.AddSocketToService(socks.back());
  };
  for (int i = 0; i < 3; ++i) add();
  // The slots are three apart, yet each socket uses up just one: three sockets leave 128 - 3 = 125
  // free.
  EXPECT_EQ(socks[0]->GetCollectionIndex(), 3);
  EXPECT_EQ(socks[1]->GetCollectionIndex(), 6);
  EXPECT_EQ(socks[2]->GetCollectionIndex(), 9);
  EXPECT_EQ(reactor.GetCollectionSize(), 128u);
  EXPECT_EQ(reactor.GetFreeSlots(), 125u);
  EXPECT_EQ(reactor.GetLoadFactor(), 30u);

  while (reactor.GetFreeSlots() > 44) add();
  // The loop stopped with 84 sockets in 128 slots. This is the 85th, and it takes the last slot
  // that may go without growth.
  add();  // 44 free before: no growth
  EXPECT_EQ(reactor.GetCollectionSize(), 128u);
  EXPECT_EQ(reactor.GetFreeSlots(), 43u);
  // The 86th socket finds only the reserve of 43 left, so the collection grows first and then has
  // 256 - 86 = 170 free.
  add();  // 43 free before: one more step of 128
  EXPECT_EQ(reactor.GetCollectionSize(), 256u);
  EXPECT_EQ(reactor.GetFreeSlots(), 256u - socks.size());
  EXPECT_EQ(reactor.GetNumSockets(), socks.size());

  // Removing in any order keeps at least 43 free and the counts consistent.
  while (!socks.empty()) {
    // DoClose is what takes the socket out of the collection: its index is -1 while the test still
    // holds the object.
    socks.back()->DoClose();
    EXPECT_EQ(socks.back()->GetCollectionIndex(), -1);
    socks.pop_back();
    EXPECT_GE(reactor.GetFreeSlots(), 43u);
    EXPECT_EQ(reactor.GetNumSockets(), socks.size());
  }
  EXPECT_EQ(reactor.GetLoadFactor(), 0u);
  // The collection shrinks as sockets leave. When empty it is down to the reserve of 43 and does
  // not return to its first size of 128.
  EXPECT_EQ(reactor.GetCollectionSize(), 43u);
}

TEST(NetManagerTest, RemovalTakesBackTheLoadThatWasAddedEvenIfTheSocketsFigureChanged) {
  NetManager reactor(L"load", false, false);
  auto sock = std::make_shared<TestSock>(reactor);
  reactor.AddSocketToService(sock);
  EXPECT_EQ(reactor.GetLoadFactor(), 10u);
  // The reactor must subtract the 10 it added. Taking off the current figure would subtract 1000
  // from a total of 10.
  sock->load = 1000;  // e.g. reopened with other parameters while serviced
  sock->DoClose();
  EXPECT_EQ(reactor.GetLoadFactor(), 0u);
}

TEST(NetManagerTest, CollectionMisuseIsLoggedAndChangesNothing) {
  test::ScopedTestLog log;
  NetManager reactor(L"misuse", false, false);
  // Joining the collection needs no descriptor, so this socket has none.
  auto sock = std::make_shared<TestSock>(reactor, false);
  reactor.AddSocketToService(sock);
  reactor.AddSocketToService(sock);
  reactor.AddSocketToService(nullptr);
  EXPECT_TRUE(log->Contains(L"misuse: Error: Socket"));
  // The text is matched exactly as it is logged, spelling included; 3 is the slot the socket got
  // from the first call.
  EXPECT_TRUE(log->Contains(L"alredy added to service as 3"));
  EXPECT_TRUE(log->Contains(L"misuse: Error: Attempt to add <null> socket to service"));
  // Neither the repeated socket nor the null one may change the count.
  EXPECT_EQ(reactor.GetNumSockets(), 1u);
}

TEST(NetManagerTest, LoggingAndStatisticFollowTheLogSettings) {
  test::ScopedTestLog log;
  // Logging needs both the reactor's own switch and a high enough level: verbose logs at 4 and no
  // longer at 3.
  log->SetLogLevel(4);
  log->SetLogEnabled(L"NetManager-verbose", true);
  log->SetLogEnabled(L"NetManager-quiet-Stat", false);
  // Each check builds a reactor of its own, so it sees the settings as they are at that moment.
  EXPECT_TRUE(NetManager(L"verbose", false, false).IsLogOn());
  EXPECT_TRUE(NetManager(L"verbose", false, false).IsStatisticOn());
  EXPECT_FALSE(NetManager(L"quiet", false, false).IsLogOn());
  // Statistic is on unless switched off, as verbose shows above; the switch with this reactor's
  // name turns it off for quiet alone.
  EXPECT_FALSE(NetManager(L"quiet", false, false).IsStatisticOn());
  log->SetLogLevel(3);
  EXPECT_FALSE(NetManager(L"verbose", false, false).IsLogOn());
  log->SetLogEnabled(L"NetManager-Stat", false);
  EXPECT_FALSE(NetManager(L"verbose", false, false).IsStatisticOn());
  // This line comes from the reactors made at the start of the test, when both switches were still
  // on.
  EXPECT_TRUE(log->Contains(L"NetManager \"verbose\" created; statistic is ON; logging is ON; watcher EPOLL"));
}

TEST(NetManagerTest, MaskTextsListTheBitsInTheirOrder) {
  // The order is fixed by the function and not by the arguments: FD_ACCEPT comes first although
  // FD_READ was named first. Each name is followed by a space, the last one too.
  EXPECT_EQ(Network::SockEventsToStr(Network::FD_READ | Network::FD_ACCEPT), L"FD_ACCEPT FD_READ ");
  EXPECT_EQ(Network::SockEventsToStr(Network::SOCK_ERR | Network::IDLE | Network::FD_CLOSE),
            L"IDLE FD_CLOSE SOCK_ERR ");
  EXPECT_EQ(Network::EpollMaskToStr(0), L"");
  // Here a colon stands before each name, so an empty mask gives an empty text.
  EXPECT_EQ(Network::EpollMaskToStr(EPOLLOUT | EPOLLIN | EPOLLRDHUP), L":EPOLLIN:EPOLLOUT:EPOLLRDHUP");
}

// Puts the socket in the reactor's service, bound to a loopback port, and sends it a datagram.
bool ServeAndMakeReadable(NetManager& reactor, const std::shared_ptr<TestSock>& sock) {
  // The socket joins the collection before NotifySocketOpened is called for it, and it is bound by
  // then, so the datagram has a port to go to.
  reactor.AddSocketToService(sock);
  sockaddr_in a = test::Loopback(0);
  if (::bind(sock->GetSystemHandle(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
  if (!reactor.NotifySocketOpened(*sock)) return false;
  const int peer = ::socket(AF_INET, SOCK_DGRAM, 0);
  // The bind was to port 0, so the address is read back to learn which port the system gave.
  a = test::Loopback(test::LocalPort(sock->GetSystemHandle()));
  // The result is kept so that the peer's descriptor is closed whether or not the send worked.
  const bool sent = ::sendto(peer, "x", 1, 0, reinterpret_cast<sockaddr*>(&a), sizeof a) == 1;
  ::close(peer);
  return sent;
}

TEST(NetManagerTest, ReadableListeningSocketGetsReadAndAccept) {
  NetManager reactor(L"accept", true, false);
  // Underneath this is a UDP socket that only claims to be a listening one. A datagram makes it
  // readable, which is all the reactor sees of a waiting connection too.
  auto sock = std::make_shared<TestSock>(reactor, true, Network::SockTypeTcpListen, Network::FD_ACCEPT);
  ASSERT_TRUE(ServeAndMakeReadable(reactor, sock));
  // Handled returns a copy made under the socket's lock, so the loop can run while the reactor
  // thread adds more events.
  ASSERT_TRUE(test::WaitUntil([&] {
    for (unsigned int e : sock->Handled())
      if (e & Network::FD_READ) return true;
    return false;
  }));
  for (unsigned int e : sock->Handled())
    if (e & Network::FD_READ) {
      // Readiness to read on a listening type must carry FD_ACCEPT in the same call, not in a
      // later one.
      EXPECT_TRUE(e & Network::FD_ACCEPT);
    }
  reactor.Stop();
}

// Linux lists one numeric entry per thread of the process in this directory; the test on the first
// character leaves out "." and "..". The set is empty if the directory cannot be opened.
std::set<int> ThreadsOfProcess() {
  std::set<int> tids;
  if (DIR* dir = ::opendir("/proc/self/task")) {
    while (const dirent* entry = ::readdir(dir))
      if (entry->d_name[0] != '.') tids.insert(std::atoi(entry->d_name));
    ::closedir(dir);
  }
  return tids;
}

// Real-time priority is a setting of the reactor: off, its threads stay in the normal class; on,
// they take the FIFO class where the process may.
TEST(NetManagerTest, RealTimePriorityIsASetting) {
  bool permitted = false;
  // The attempt runs on a thread that ends at once, so the test's own thread keeps its priority.
  // The join comes before the result is read.
  std::thread([&] { permitted = os::MyThread::MakeCurrentThreadRealtime(os::DispatchFifo, -10) == 0; }).join();
  for (const bool realtime : {false, true}) {
    SCOPED_TRACE(realtime ? "on" : "off");
    // Taken before the reactor exists, so that threads which were already running are not counted
    // as the reactor's.
    const std::set<int> before = ThreadsOfProcess();
    NetManager reactor(L"prio", false, true, realtime);
    EXPECT_EQ(reactor.IsRealtimePriority(), realtime);
    ASSERT_TRUE(reactor.Start());
    // An event handled: the service thread has set its priority by then.
    auto sock = std::make_shared<TestSock>(reactor, true, Network::SockTypeUdp, Network::FD_READ);
    ASSERT_TRUE(ServeAndMakeReadable(reactor, sock));
    ASSERT_TRUE(test::WaitUntil([&] { return !sock->Handled().empty(); }));
    int fifo = 0;
    // A thread that has ended since the listing gives -1 here and is simply not counted.
    for (const int tid : ThreadsOfProcess())
      if (before.count(tid) == 0 && ::sched_getscheduler(tid) == SCHED_FIFO) ++fifo;
    // With the setting on but no permission for FIFO, nothing is checked about the scheduling
    // class, since the request cannot succeed.
    if (!realtime) {
      EXPECT_EQ(fifo, 0);
    } else if (permitted) {
      EXPECT_GE(fifo, 1);
    }
    reactor.Stop();
  }
}

TEST(NetManagerTest, StopClosesEverySocketAndTheReactorStartsAgain) {
  std::unique_ptr<Network::INetManager> reactor(Network::NetFactory::CreateNetManager(L"restart", true, 1, false));
  ASSERT_TRUE(reactor->IsStarted());
  auto udp = reactor->CreateUdpSock();
  Network::UdpSockInfo info;
  // No receiver is set yet: this first opening only gives Stop something to close.
  ASSERT_TRUE(test::OpenUdpOnFreePort(*udp, info));
  EXPECT_EQ(reactor->GetNumSockets(), 1u);
  reactor->Stop();
  EXPECT_FALSE(reactor->IsStarted());
  // Stop closes the descriptor but not the object, which the test still holds and opens again
  // below.
  EXPECT_FALSE(udp->GetUdpSockPtr()->IsHandleValid());
  EXPECT_EQ(reactor->GetNumSockets(), 0u);

  ASSERT_TRUE(reactor->Start());
  // A socket closed by the stop can be opened again and is served again.
  auto receiver = std::make_shared<test::UdpRecorder>();
  info.receiver = receiver;
  // The address in info is still the one chosen above, so the socket binds the same port again,
  // free since Stop closed it.
  ASSERT_TRUE(udp->Open(info).IsOk());
  EXPECT_EQ(reactor->GetNumSockets(), 1u);
  const int peer = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to = test::Loopback(test::LocalPort(udp->GetUdpSockPtr()->GetSystemHandle()));
  ::sendto(peer, "ping", 4, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  ::close(peer);
  EXPECT_TRUE(test::WaitUntil([&] { return receiver->Received() == 1; }));
  udp.reset();
  reactor->Stop();
}

TEST(SockBaseTest, CloseTwiceAndExtractedHandles) {
  test::ScopedTestLog log;
  NetManager reactor(L"base", false, false);
  auto sock = std::make_shared<TestSock>(reactor);
  reactor.AddSocketToService(sock);
  EXPECT_TRUE(sock->IsHandleValid());
  EXPECT_TRUE(sock->DoClose());
  EXPECT_FALSE(sock->IsHandleValid());
  // True is returned just for the call that really closed the descriptor; a repeat reports false.
  EXPECT_FALSE(sock->DoClose());

  auto other = std::make_shared<TestSock>(reactor);
  // Extracting passes ownership of the descriptor to the caller. The socket is left without one,
  // so its own close finds nothing to do.
  const int fd = other->ExtractSystemHandle();
  EXPECT_FALSE(other->IsHandleValid());
  EXPECT_FALSE(other->DoClose());
  // The descriptor handed over is still open.
  EXPECT_EQ(::close(fd), 0);
}

TEST(SockBaseTest, LiveSocketObjectsAreCounted) {
  // The counter is shared by the whole process, so the test compares with the value at its start
  // and not with zero.
  const std::int64_t before = cmn::UsageCounter<Network::BaseSock>::_CounterMemory;
  {
    NetManager reactor(L"count", false, false);
    auto tcp = reactor.CreateTcpSock();
    auto udp = reactor.CreateUdpSock();
    // This one lives on the stack and is never put in the collection, so it ends with the block.
    TestSock plain(reactor, false);
    EXPECT_EQ(cmn::UsageCounter<Network::BaseSock>::_CounterMemory, before + 3);
    tcp.reset();
    udp.reset();
    // The collection holds references of its own, so dropping the test's pointers does not end the
    // two sockets; they go when the reactor does.
    EXPECT_EQ(cmn::UsageCounter<Network::BaseSock>::_CounterMemory, before + 3);  // still in the collection
  }
  EXPECT_EQ(cmn::UsageCounter<Network::BaseSock>::_CounterMemory, before);
}

TEST(SockBaseTest, SocketLockHeldFiveMillisecondsIsReported) {
  test::ScopedTestLog log;
  NetManager reactor(L"lock", false, false);
  TestSock sock(reactor, false);
  {
    // The inner block matters: the hold time is complete only when the guard lets go, and the log
    // is searched after that.
    Network::LockGuard guard(sock, L"Slow");
    std::this_thread::sleep_for(std::chrono::milliseconds(6));
  }
  const std::wstring line = log->Find(L"LOCK: TestSock::_SockMutex Slow: Total=");
  ASSERT_FALSE(line.empty());
  EXPECT_NE(line.find(L"Release="), std::wstring::npos);
  EXPECT_EQ(line.find(L"Method="), std::wstring::npos);
}

}  // namespace
