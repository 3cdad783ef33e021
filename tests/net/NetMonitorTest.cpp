// The network interface monitor on real rtnetlink sockets: the host's loopback, and veth pairs
// made, changed and removed in a private network namespace (root only).
#include <gtest/gtest.h>

#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "NetnsSupport.h"
#include "RtnlMessages.h"
#include "core/TestLog.h"
#include "net/NetMonitor.h"

namespace {

using test::Shell;

// The port id of this thread's namespace's netlink socket that listens to the monitor's groups.
std::uint32_t MonitorPort() {
  // The table belongs to the network namespace of the calling thread; /proc/self would show that
  // of the main thread, which can be another one.
  std::ifstream in("/proc/thread-self/net/netlink");
  std::string line;
  // The first line holds the column titles.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string sk, groups;
    int protocol = -1;
    std::uint32_t port = 0;
    fields >> sk >> protocol >> port >> groups;
    // The group mask is compared as text, so it must be changed here whenever the monitor listens
    // to other groups. Port 0 belongs to the kernel's own sockets.
    if (protocol == NETLINK_ROUTE && groups == "00000113" && port != 0) return port;
  }
  // Zero tells the caller that no such socket was found.
  return 0;
}

// Sends `m` to netlink port `port` from a socket of this process, as any local program could.
bool SendFromUserSpace(std::uint32_t port, const test::RtnlMessages& m) {
  const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (fd == -1) return false;
  sockaddr_nl to{};
  to.nl_family = AF_NETLINK;
  // The netlink address is the receiver's port id, so the message goes to that one socket and not
  // to a group.
  to.nl_pid = port;
  const bool sent = ::sendto(fd, m.Data(), m.Size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
                    static_cast<ssize_t>(m.Size());
  ::close(fd);
  return sent;
}

TEST(NetMonitorTest, EnumeratesTheLoopbackAndEndsQuietlyWhenDestroyedBeforeTheContext) {
  test::ScopedTestLog log;
  log->SetLogLevel(4);
  log->SetLogEnabled(L"NetMonitor", true);
  boost::asio::io_context context;
  test::MonitorRecorder rec;
  {
    // The monitor lives in an inner block so that it ends while the context, with a read still
    // pending, goes on.
    Network::NetMonitor monitor(context);
    rec.Attach(monitor);
    EXPECT_EQ(monitor.GetCapabilities(), 31u);
    // The monitor's handlers run only while the context does, so the test has to drive it to get
    // any event.
    ASSERT_TRUE(test::RunUntil(context, [&] { return rec.Has("completed"); }));
    // The end of the enumeration is reported last, so from here on the list of interfaces is
    // complete.
    EXPECT_EQ(rec.Texts().back(), "completed");
    const auto lo = monitor.GetNetworkInterface("lo");
    ASSERT_TRUE(lo);
    EXPECT_EQ(lo->type, Network::InterfaceTypeLoopback);
    EXPECT_TRUE(rec.Has("added lo"));
    EXPECT_FALSE(monitor.GetNetworkInterface("no-such-interface"));
    for (const auto& iface : monitor.ListNetworkInterfaces())
      EXPECT_TRUE(iface->type == Network::InterfaceTypeLoopback || iface->type == Network::InterfaceTypeEthernet);
    EXPECT_TRUE(log->Contains(L"NetMonitor: Our PID is "));
  }
  // The read that was pending ends without touching the monitor.
  context.run_for(std::chrono::milliseconds(100));
  // The handler of the cancelled read ran in the 100 ms above, when the monitor was already
  // destroyed, and left this line.
  EXPECT_TRUE(log->WaitFor(L"NetMonitor: Socket closed or operation aborted"));
}

void CheckVethLifecycle() {
  test::ScopedTestLog log;
  boost::asio::io_context context;
  Network::NetMonitor monitor(context);
  test::MonitorRecorder rec;
  rec.Attach(monitor);
  // Messages from the kernel wait on the monitor's socket until the context runs, so each command
  // below is followed by a run that ends when its effect is seen.
  auto run = [&](const std::function<bool()>& done) { return test::RunUntil(context, done); };
  auto stateOf = [&](const char* name) {
    const auto iface = monitor.GetNetworkInterface(name);
    // An interface that is not known reads as Undefined, so the state can be polled without
    // checking first.
    return iface ? iface->state : Network::InterfaceStateUndefined;
  };

  // A fresh namespace holds only its loopback, which is down.
  ASSERT_TRUE(run([&] { return rec.Has("completed"); }));
  // The whole list is compared, order included: the first values are reported as changes from 0
  // and Undefined before the interface is announced as added.
  EXPECT_EQ(rec.Texts(),
            (std::vector<std::string>{"mtu lo 0>65536", "state lo Undefined>Down", "added lo", "completed"}));

  ASSERT_EQ(Shell("ip link add mva type veth peer name mvb"), 0);
  ASSERT_TRUE(run([&] { return rec.Has("added mva") && rec.Has("added mvb"); }));
  const auto mva = monitor.GetNetworkInterface("mva");
  ASSERT_TRUE(mva);
  EXPECT_EQ(mva->type, Network::InterfaceTypeEthernet);
  EXPECT_EQ(mva->state, Network::InterfaceStateDown);
  EXPECT_EQ(mva->mtu, 1500u);
  EXPECT_FALSE(mva->ethernetAddress.IsNull());
  EXPECT_TRUE(mva->ethernetBroadcastAddress.IsBroadcast());

  // Up without its peer: no carrier; with the peer up: running.
  ASSERT_EQ(Shell("ip link set mva up"), 0);
  ASSERT_TRUE(run([&] { return rec.Has("state mva Down>NoCarrier"); }));
  ASSERT_EQ(Shell("ip link set mvb up"), 0);
  ASSERT_TRUE(run([&] {
    // Both ends are polled by state, because the order in which the two report their change does
    // not matter.
    return stateOf("mva") == Network::InterfaceStateRunning && stateOf("mvb") == Network::InterfaceStateRunning;
  }));
  // mva must have gone from NoCarrier straight to Running.
  EXPECT_TRUE(rec.Has("state mva NoCarrier>Running"));

  ASSERT_EQ(Shell("ip addr add 10.66.0.1/24 brd + dev mva"), 0);
  ASSERT_TRUE(run([&] { return rec.Has("addr+ mva 10.66.0.1/24"); }));
  // mva was fetched before the address existed, so this also shows that the monitor updates the
  // same object. The reference points into its map and is not used once the address is deleted
  // below.
  const Network::NetAddress& added = mva->addresses.at("10.66.0.1");
  EXPECT_EQ(added.family, Network::AddressFamilyV4);
  EXPECT_EQ(added.scope, Network::AddressScopeGlobal);
  EXPECT_EQ(added.getBroadcastString(), "10.66.0.255");

  ASSERT_EQ(Shell("ip link set mva mtu 1400"), 0);
  ASSERT_TRUE(run([&] { return rec.Has("mtu mva 1500>1400"); }));

  // A message that another program sends to the monitor's port is not believed.
  const std::uint32_t port = MonitorPort();
  ASSERT_NE(port, 0u);
  test::RtnlMessages ghost;
  ghost.EthLink(999, "ghost", IFF_UP, 1500, 6);
  ASSERT_TRUE(SendFromUserSpace(port, ghost));
  // This real change is made after the ghost message was sent. Once its event has arrived, the
  // earlier message on the same socket has been read too, so the absence of the ghost is certain
  // without a timed wait.
  ASSERT_EQ(Shell("ip addr del 10.66.0.1/24 dev mva"), 0);
  ASSERT_TRUE(run([&] { return rec.Has("addr- mva 10.66.0.1/24"); }));
  EXPECT_FALSE(rec.Has("added ghost"));
  EXPECT_FALSE(monitor.GetNetworkInterface("ghost"));
  EXPECT_TRUE(log->Contains(L"NetMonitor: message from netlink port "));

  ASSERT_EQ(Shell("ip link set mvb down"), 0);
  // A veth end has a carrier only while its peer is up, so mva changes although just mvb was
  // touched.
  ASSERT_TRUE(run([&] { return rec.Has("state mva Running>NoCarrier"); }));

  ASSERT_EQ(Shell("ip link del mva"), 0);
  // Deleting one end of a veth pair removes the other, so one command must give two events.
  ASSERT_TRUE(run([&] { return rec.Has("removed mva") && rec.Has("removed mvb"); }));
  ASSERT_EQ(monitor.ListNetworkInterfaces().size(), 1u);
  EXPECT_EQ(monitor.ListNetworkInterfaces()[0]->name, "lo");
}

TEST(NetMonitorTest, ReportsVethPairsAndTheirChangesInAPrivateNamespace) {
  if (const std::string why = test::NetnsUnavailable(); !why.empty()) GTEST_SKIP() << why;
  // A result other than 0 is an error number: the namespace could not be set up, and the test is
  // skipped instead of failing.
  const int error = test::RunInPrivateNetns(CheckVethLifecycle);
  if (error != 0) GTEST_SKIP() << "no private network namespace here: " << std::strerror(error);
}

}  // namespace
