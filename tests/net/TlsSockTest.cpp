// The TLS socket: a loopback pair in both roles, a client that refuses bad server certificates,
// sends refused until the handshake completes, a send queue that never waits, handshake
// timeouts, a server without its certificate files, and errors left on a reactor thread by
// other connections.
#include <gtest/gtest.h>

#include <linux/tcp.h>
#include <openssl/err.h>
#include <sys/socket.h>

#include <future>
#include <thread>

#include "ListenTestSupport.h"
#include "NetTestSupport.h"
#include "TlsTestSupport.h"
#include "core/ChildProcess.h"
#include "core/TestLog.h"
#include "net/TcpSecureSock.h"

namespace {

using Network::TcpSecureSock;
using Network::TlsSockParams;
using test::LiveListener;
using test::TlsCerts;

// Listener settings for TLS. A test that wants silent peers dropped quickly passes a short timeout
// in place of the 3000 ms.
Network::TcpListenSockInfo SecureTemplate(unsigned int handshakeTimeoutMs = 3000) {
  Network::TcpListenSockInfo info;
  info.secure = true;
  info.tls.handshakeTimeoutMs = handshakeTimeoutMs;
  return info;
}

// Client settings. With an empty host the certificate is checked against the server's IP address,
// and with an empty caFile the system's trusted authorities are used. The certificate table below
// has a case for each.
TlsSockParams Trusting(const std::string& caFile, const std::string& host = "", unsigned int timeoutMs = 3000) {
  TlsSockParams tls;
  tls.caFile = caFile;
  tls.expectedHost = host;
  tls.handshakeTimeoutMs = timeoutMs;
  return tls;
}

// A TLS client on a running reactor of its own.
struct TlsClient {
  // Leaves the socket uncreated, for tests that must set callbacks on the recorder first. The
  // reactor already runs, so a callback set after Open could miss its event.
  TlsClient() = default;
  TlsClient(const Network::SockAddr& server, const TlsSockParams& tls) { Open(server, tls); }
  ~TlsClient() {
    // The socket is released first and the reactor stopped next, both while the recorder still
    // exists.
    sock.reset();
    reactor.Stop();
  }
  // Success means only that the connect has begun. The outcome of the handshake comes later,
  // through the recorder, as a connect, error or close event.
  bool Open(const Network::SockAddr& server, const TlsSockParams& tls) {
    Network::TcpSockInfo info;
    info.remoteAddr = server;
    // The info refers to its receiver only weakly, so the recorder member is what keeps the
    // receiver alive.
    info.sockManager = recorder;
    info.tls = tls;
    sock = reactor.CreateTcpSecureSock();
    ErrInfo err = sock->Open(info);
    opened = err.IsOk();
    err.Silent();
    return opened;
  }
  bool WaitConnected() {
    return test::WaitUntil([&] { return recorder->Count("connect") == 1; });
  }
  // The cast holds because Open creates the socket with CreateTcpSecureSock. Before Open the
  // result is null.
  TcpSecureSock* Tls() const { return static_cast<TcpSecureSock*>(sock.get()); }

  Network::NetManager reactor{L"tlsclient", true, false};
  std::shared_ptr<test::TcpRecorder> recorder = std::make_shared<test::TcpRecorder>();
  std::shared_ptr<Network::ITcpSock> sock;
  bool opened = false;
};

TEST(TlsSockTest, LoopbackPairHandshakesAndExchangesDataInBothRoles) {
  auto& certs = TlsCerts::Get();
  ASSERT_TRUE(certs.ok);
  // The same certificate has to pass for the bare address, for a host name, and for an address
  // given as the expected host.
  for (const char* host : {"", "localhost", "127.0.0.1"}) {
    SCOPED_TRACE(host);
    LiveListener listener(SecureTemplate());
    ASSERT_TRUE(listener.opened);
    // Written on the listener's reactor thread and read here, hence atomic. -1 would mean that the
    // callback had not run.
    std::atomic<int> stateAtAccept{-1};
    listener.manager->onAccept = [&](Network::ITcpSock* sock) {
      stateAtAccept = static_cast<TcpSecureSock*>(sock)->Session().GetSSLState();
    };
    TlsClient client(test::LoopbackAddr(listener.port), Trusting(certs.caFile, host));
    ASSERT_TRUE(client.opened);
    ASSERT_TRUE(client.WaitConnected());
    // The two ends finish the handshake at different moments, so each is waited for separately.
    ASSERT_TRUE(test::WaitUntil([&] { return listener.manager->Accepted() == 1; }));
    // The receiver hears of the connection only once the handshake is complete.
    EXPECT_EQ(stateAtAccept.load(), Network::SSLStateEstablished);
    auto server = listener.manager->Socket(0);
    auto serverReceiver = listener.manager->Receiver(0);
    EXPECT_EQ(client.Tls()->GetType(), 4);
    EXPECT_EQ(static_cast<TcpSecureSock*>(server.get())->GetType(), 4);
    EXPECT_EQ(client.sock->GetConnectState(), Network::Connected);
    EXPECT_EQ(server->GetConnectState(), Network::Connected);

    // A TLS record carries at most 16384 bytes of plain text, so these 200000 bytes need at least
    // 13 records and the 150001 sent back at least 10. The data must come out whole across the
    // record borders.
    const std::string up = test::Pattern(200000);
    ASSERT_TRUE(client.sock->Send(up.data(), up.size()).IsOk());
    ASSERT_TRUE(test::WaitUntil([&] { return serverReceiver->DataSize() == up.size(); }));
    const std::string down = test::Pattern(150001);
    ASSERT_TRUE(server->Send(down.data(), down.size()).IsOk());
    ASSERT_TRUE(test::WaitUntil([&] { return client.recorder->DataSize() == down.size(); }));
    {
      std::lock_guard<std::mutex> lock(serverReceiver->mutex);
      EXPECT_EQ(serverReceiver->data, up);
    }
    std::lock_guard<std::mutex> lock(client.recorder->mutex);
    EXPECT_EQ(client.recorder->data, down);
    // No data may be delivered before the connect event.
    EXPECT_EQ(client.recorder->events.front(), "connect");
  }
}

TEST(TlsSockTest, ClientRefusesBadServerCertificates) {
  auto& certs = TlsCerts::Get();
  ASSERT_TRUE(certs.ok);
  struct Case {
    const char* name;
    test::CertPair served;
    std::string caFile;
    std::string host;
    std::wstring reason;
  };
  // Each row must fail for its own reason. The first four serve a bad certificate. The last two
  // serve the good one, and there only the client's expectation is wrong: another host name, or no
  // CA file. The reasons are OpenSSL's own verification texts.
  const Case cases[] = {
      {"expired", certs.expired, certs.caFile, "", L"certificate has expired"},
      {"issued for another address", certs.wrongAddress, certs.caFile, "", L"IP address mismatch"},
      {"issued by an untrusted CA", certs.untrusted, certs.caFile, "", L"unable to get local issuer certificate"},
      {"self-signed", certs.selfSigned, certs.caFile, "", L"self-signed certificate"},
      {"another host name expected", certs.good, certs.caFile, "elsewhere.example", L"hostname mismatch"},
      {"no CA file: the system's trust", certs.good, "", "", L"unable to get local issuer certificate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScopedTestLog log;
    test::RawTlsServer server(c.served);
    TlsClient client(server.Addr(), Trusting(c.caFile, c.host));
    ASSERT_TRUE(client.opened);
    ASSERT_TRUE(test::WaitUntil([&] { return client.recorder->Count("error") == 1; }));
    EXPECT_TRUE(test::WaitUntil([&] { return !client.sock->IsHandleValid(); }));
    const std::wstring expected = L"Server certificate verification failed: " + c.reason;
    {
      std::lock_guard<std::mutex> lock(client.recorder->mutex);
      // The receiver hears both a close and an error, in that order, and no connect event.
      EXPECT_EQ(client.recorder->events, (std::vector<std::string>{"close", "error"}));
      // rfind from position 0 tests for a prefix, so further details may follow the reason.
      EXPECT_EQ(client.recorder->errors[0].rfind(expected, 0), 0u) << client.recorder->errors[0];
    }
    // Written whatever the logging switches.
    EXPECT_TRUE(log->WaitFor(expected));
  }
}

// A TLS client on a reactor that is not started, talking to a plain OpenSSL server: the test
// hands the socket its events itself.
struct ManualTlsClient {
  // Opens the connection and hands over its connect event, which starts the handshake. `connected`
  // therefore speaks of TCP only, and Established() drives the handshake to its end. `serve` is
  // the server's side of the talk, and `holdServer` lets a test delay the server's answer.
  explicit ManualTlsClient(std::function<void(SSL*)> serve, std::function<void()> holdServer = {})
      : server(TlsCerts::Get().good, std::move(serve), std::move(holdServer)) {
    sock = reactor.CreateTcpSecureSock();
    tls = static_cast<TcpSecureSock*>(sock.get());
    Network::TcpSockInfo info;
    info.remoteAddr = server.Addr();
    info.sockManager = recorder;
    info.tls.caFile = TlsCerts::Get().caFile;
    // A non-blocking connect has finished when the descriptor becomes writable.
    connected = sock->Open(info).IsOk() && test::PollFor(tls->GetSystemHandle(), POLLOUT);
    if (connected) tls->HandleSocketEvents(Network::FD_CONNECT);
  }
  ~ManualTlsClient() {
    sock->Close();
    sock.reset();
  }
  // Hands the socket its read events until `done` holds (bounded).
  bool Pump(const std::function<bool()>& done) {
    // The condition is tested before each round, so one that already holds costs no wait. A poll
    // without data only uses up one of the 200 rounds, and a closed handle ends the loop early.
    for (int i = 0; i < 200 && !done() && tls->IsHandleValid(); ++i)
      if (test::PollFor(tls->GetSystemHandle(), POLLIN, 10000)) tls->HandleSocketEvents(Network::FD_READ);
    // Evaluated once more, so that the effect of the last round still counts.
    return done();
  }
  bool Established() {
    // The connect event is sent only when the handshake is complete, so counting it is enough.
    return Pump([&] { return recorder->Count("connect") == 1; });
  }

  test::RawTlsServer server;
  Network::NetManager reactor{L"manual", false, false};
  std::shared_ptr<test::TcpRecorder> recorder = std::make_shared<test::TcpRecorder>();
  std::shared_ptr<Network::ITcpSock> sock;
  TcpSecureSock* tls = nullptr;
  bool connected = false;
};

// Takes its packet from AllocateUdpPacket, although it is sent over a TCP link here.
std::shared_ptr<Network::Packet> MakePacket(const std::string& data) {
  std::shared_ptr<Network::Packet> packet = Network::AllocateUdpPacket(data.size());
  packet->Append(data.data(), data.size());
  return packet;
}

TEST(TlsSockTest, SendIsRefusedUntilTheHandshakeCompletes) {
  ASSERT_TRUE(TlsCerts::Get().ok);
  std::string received;
  // The server answers the client's hello only once the refusals are seen: otherwise a fast
  // answer lets the handshake finish inside the connect handling.
  std::promise<void> answer;
  // A shared_future, because the lambda that captures it is stored in a std::function, which needs
  // a copyable target, and a plain future can only be moved. If the test returns early, `client`
  // is destroyed before `answer`, so then only the 20 second limit ends the server's wait.
  std::shared_future<void> answerNow = answer.get_future().share();
  ManualTlsClient client(
      [&](SSL* ssl) {
        // The server reads all five bytes of "ping!" before it answers, so "pong!" also shows that
        // the client's data came through.
        received = test::SslReadExactly(ssl, 5);
        SSL_write(ssl, "pong!", 5);
      },
      [answerNow] { answerNow.wait_for(std::chrono::seconds(20)); });  // a hang guard
  ASSERT_TRUE(client.connected);
  auto& sock = client.sock;
  // TCP is already connected here and the hello has gone out, yet the socket still counts as
  // Connecting, because for a secure socket that state lasts until the handshake ends.
  EXPECT_EQ(client.tls->Session().GetSSLState(), Network::SSLStateHandshaking);
  EXPECT_EQ(sock->GetConnectState(), Network::Connecting);
  ErrInfo bytes = sock->Send("early", 5);
  EXPECT_EQ(bytes.GetErrorStr(), L"Secure socket can't send data - SSL/TLS handshake is not completed.");
  // The packet overload refuses with a text of its own, so both are checked.
  ErrInfo packet = sock->Send(MakePacket("early"));
  EXPECT_EQ(packet.GetErrorStr(),
            L"TCP send failure : Socket is not connected or SSL/TLS handshake is not completed yet");
  EXPECT_EQ(client.recorder->Count("connect"), 0u);

  // Lets the server answer. This has to come after the refusals above, which need an unfinished
  // handshake.
  answer.set_value();
  ASSERT_TRUE(client.Established());
  EXPECT_EQ(sock->GetConnectState(), Network::Connected);
  ASSERT_TRUE(sock->Send("ping!", 5).IsOk());
  // Writes out whatever is still queued. The reactor is not running, so the test has to give this
  // event itself.
  client.tls->HandleSocketEvents(Network::IDLE);
  ASSERT_TRUE(client.Pump([&] { return client.recorder->DataSize() == 5; }));
  {
    std::lock_guard<std::mutex> lock(client.recorder->mutex);
    EXPECT_EQ(client.recorder->data, "pong!");
  }
  sock->Close();
  // 1 is OpenSSL's result for a completed handshake, here as seen from the server.
  EXPECT_EQ(client.server.HandshakeResult(), 1);
}

TEST(TlsSockTest, FullQueueNeverWaitsAndPastItsBoundClosesTheLinkWithItsError) {
  ASSERT_TRUE(TlsCerts::Get().ok);
  // No serve function is given: the server has nothing to exchange after the handshake.
  ManualTlsClient client({});
  ASSERT_TRUE(client.connected);
  ASSERT_TRUE(client.Established());
  auto& sock = client.sock;
  // Nothing drains the queue: the reactor does not run.
  std::vector<std::shared_ptr<Network::Packet>> packets(1000, MakePacket("x"));
  // The 1000 entries all point to one and the same packet.
  ASSERT_TRUE(sock->Send(packets.data(), packets.size()).IsOk());
  ASSERT_TRUE(sock->Send(packets.data(), packets.size()).IsOk());  // past the old ring, no wait
  EXPECT_GE(sock->GetQueueSize(), 2000u);
  std::vector<std::shared_ptr<Network::Packet>> tooMany(1001, MakePacket("x"));
  // 1001 packets in one call are refused, although 2000 were taken in two calls: this bound is on
  // the single call, not on the queue. The refusal does not close the link, and the sends below go
  // on using it.
  EXPECT_FALSE(sock->Send(tooMany.data(), tooMany.size()).IsOk());

  const auto big = MakePacket(std::string(std::size_t{1} << 20, 'b'));
  ErrInfo over = ERR_INFO();
  // Each accepted send adds 1 MiB, so 100 tries are more than enough to pass the 64 MiB limit. The
  // same packet is queued again and again, so the test itself needs memory for only one.
  for (int i = 0; i < 100 && over.IsOk(); ++i) over = sock->Send(big);
  ASSERT_FALSE(over.IsOk());
  const std::wstring expected = L"TCP send failure : send queue over its limit of 64 MiB; connection closed";
  EXPECT_EQ(over.GetErrorStr(), expected);
  // The receiver is told of the close with the same text that Send returned, so the owner learns
  // the reason even if the sender ignores its result.
  ASSERT_TRUE(test::WaitUntil([&] { return client.recorder->Count("close") == 1; }));
  {
    std::lock_guard<std::mutex> lock(client.recorder->mutex);
    EXPECT_EQ(client.recorder->closes[0], expected);
  }
  EXPECT_FALSE(sock->IsHandleValid());
  // Closing also drops the whole backlog.
  EXPECT_EQ(sock->GetQueueSize(), 0u);
  ErrInfo late = sock->Send(MakePacket("late"));
  // Only the start of the text is compared, so the refusal may go on to say either that the socket
  // is not open or that it is not connected.
  EXPECT_EQ(late.GetErrorStr().rfind(L"TCP send failure : Socket is not ", 0), 0u) << late.GetErrorStr();
}

// Data segments the kernel has sent on the descriptor so far.
std::uint32_t DataSegmentsOut(int fd) {
  // Cleared first, because a kernel with a shorter tcp_info fills in only the part it knows, and
  // the counter would then read 0.
  tcp_info info{};
  socklen_t size = sizeof info;
  // 0 also stands for failure, which is why the caller first checks that its starting count is not
  // 0.
  if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
  return info.tcpi_data_segs_out;
}

// Packets sent together (a binary frame's header and payload) leave as one TCP segment: as two,
// Nagle's algorithm holds the second until the peer acknowledges the first, which a peer that
// has nothing to send does only at its delayed-ACK timeout.
TEST(TlsSockTest, PacketsSentTogetherLeaveInOneSegment) {
  auto& certs = TlsCerts::Get();
  ASSERT_TRUE(certs.ok);
  LiveListener listener(SecureTemplate());
  ASSERT_TRUE(listener.opened);
  TlsClient client(test::LoopbackAddr(listener.port), Trusting(certs.caFile));
  ASSERT_TRUE(client.WaitConnected());
  ASSERT_TRUE(test::WaitUntil([&] { return listener.manager->Accepted() == 1; }));
  auto receiver = listener.manager->Receiver(0);
  const int fd = client.Tls()->GetSystemHandle();
  const std::uint32_t before = DataSegmentsOut(fd);
  ASSERT_NE(before, 0u);  // the handshake's own
  constexpr int kFrames = 20;
  std::string expected;
  for (int i = 0; i < kFrames; ++i) {
    // Built from a list of characters, since a string literal would be cut at its first zero byte.
    const std::string header = {'\xFF', '\x00', static_cast<char>(160), '\x00'};
    // Cutting i bytes from the front of 160 + i leaves 160 bytes each time, but starting at a
    // different place in the pattern.
    const std::string payload = test::Pattern(160 + static_cast<std::size_t>(i)).substr(i);
    std::shared_ptr<Network::Packet> frame[2] = {MakePacket(header), MakePacket(payload)};
    // Both packets go in one call, which is what allows them to share a segment. Two calls would
    // not test this.
    ASSERT_TRUE(client.sock->Send(frame, 2).IsOk());
    expected += header + payload;
    // Each frame must arrive before the next is sent. Otherwise several frames could share a
    // segment, and the count below would prove nothing.
    ASSERT_TRUE(test::WaitUntil([&] { return receiver->DataSize() == expected.size(); })) << i;
  }
  // One segment per frame gives 20. Header and payload sent apart would give 40.
  EXPECT_EQ(DataSegmentsOut(fd) - before, static_cast<std::uint32_t>(kFrames));
  std::lock_guard<std::mutex> lock(receiver->mutex);
  EXPECT_EQ(receiver->data, expected);
}

// Only the reactor's thread empties a link's queue: a handler on that thread that posts more
// than the old ring held must not wait for itself.
TEST(TlsSockTest, FiveThousandPacketsPostedFromTheReactorsThreadAllArrive) {
  auto& certs = TlsCerts::Get();
  ASSERT_TRUE(certs.ok);
  LiveListener listener(SecureTemplate());
  ASSERT_TRUE(listener.opened);
  constexpr std::size_t kPackets = 5000;
  const std::string piece = test::Pattern(100);
  std::atomic<bool> posted{false};
  std::atomic<std::size_t> failed{0};
  // Created without a connection, so that onConnect is in place before Open lets the reactor
  // deliver events.
  TlsClient client;
  client.recorder->onConnect = [&](Network::ITcpSock* sock) {
    for (std::size_t i = 0; i < kPackets; ++i)
      if (!sock->Send(MakePacket(piece)).IsOk()) ++failed;
    // Set after the loop, so once it reads true the number of failures is final.
    posted = true;
  };
  ASSERT_TRUE(client.Open(test::LoopbackAddr(listener.port), Trusting(certs.caFile)));
  // If a send waited for room in the queue, the handler would never finish, and this bounded wait
  // would fail instead of hanging.
  ASSERT_TRUE(test::WaitUntil([&] { return posted.load(); }));
  EXPECT_EQ(failed.load(), 0u);
  ASSERT_TRUE(test::WaitUntil([&] { return listener.manager->Accepted() == 1; }));
  auto receiver = listener.manager->Receiver(0);
  // 5000 packets of 100 bytes make 500000 bytes, all of which must arrive although they were
  // queued before the handler returned.
  EXPECT_TRUE(test::WaitUntil([&] { return receiver->DataSize() == kPackets * piece.size(); }));
}

TEST(TlsSockTest, SilentPeersAreDroppedAfterTheHandshakeTimeout) {
  auto& certs = TlsCerts::Get();
  ASSERT_TRUE(certs.ok);
  test::ScopedTestLog log;
  log->SetLogLevel(4);
  log->SetLogEnabled(L"NetManager", true);
  {
    // An accepted connection whose client never says hello.
    LiveListener listener(SecureTemplate(50));
    ASSERT_TRUE(listener.opened);
    // Opens a plain TCP connection and sends nothing, so the listener's 50 ms timeout is what ends
    // it.
    const int client = test::ConnectTo(listener.port);
    ASSERT_NE(client, -1);
    EXPECT_TRUE(test::WaitForPeerClose(client));
    EXPECT_TRUE(log->WaitFor(L"Close() invoked after handshake timeout (50 ms) has expired"));
    // A connection that does not complete its handshake is not announced to the listener's owner.
    EXPECT_EQ(listener.manager->Accepted(), 0u);
    ::close(client);
  }
  {
    // A server that accepts the connection and never answers the client's hello; the client's
    // owner hears that the connection is gone.
    test::PosixListener silent;
    TlsClient client(silent.Addr(), Trusting(certs.caFile, "", 50));
    ASSERT_TRUE(client.opened);
    // The accepted descriptor stays open until the end of the block, so the close the client
    // reports comes from its own timeout and not from the peer.
    const int peer = silent.Accept();
    ASSERT_TRUE(test::WaitUntil([&] { return client.recorder->Count("close") == 1; }));
    EXPECT_TRUE(test::WaitUntil([&] { return !client.sock->IsHandleValid(); }));
    EXPECT_EQ(client.recorder->Count("connect"), 0u);
    // Declared after `client`, so the lock is released before the client's destructor runs.
    std::lock_guard<std::mutex> lock(client.recorder->mutex);
    EXPECT_EQ(client.recorder->closes[0], L"SSL/TLS handshake timeout");
    if (peer != -1) ::close(peer);
  }
}

TEST(TlsSockTest, ErrorsLeftOnAReactorThreadDoNotSpoilLaterHandshakes) {
  auto& certs = TlsCerts::Get();
  ASSERT_TRUE(certs.ok);
  LiveListener listener(SecureTemplate());
  ASSERT_TRUE(listener.opened);
  // Callbacks run on the reactors' threads: each leaves an error on its thread's queue.
  auto leaveError = [] { ERR_raise(ERR_LIB_SSL, SSL_R_BAD_LENGTH); };
  listener.manager->onAccept = [&](Network::ITcpSock*) { leaveError(); };
  TlsClient client;
  client.recorder->onConnect = [&](Network::ITcpSock*) { leaveError(); };
  ASSERT_TRUE(client.Open(test::LoopbackAddr(listener.port), Trusting(certs.caFile)));
  ASSERT_TRUE(client.WaitConnected());

  // Made on the first client's reactor on purpose: its handshake then runs on the thread where
  // onConnect left an error. On the server's side the same listener serves both connections.
  auto second = client.reactor.CreateTcpSecureSock();
  auto recorder = std::make_shared<test::TcpRecorder>();
  Network::TcpSockInfo info;
  info.remoteAddr = test::LoopbackAddr(listener.port);
  info.sockManager = recorder;
  info.tls = Trusting(certs.caFile);
  ASSERT_TRUE(second->Open(info).IsOk());
  ASSERT_TRUE(test::WaitUntil([&] { return recorder->Count("connect") == 1; }));
  ASSERT_TRUE(test::WaitUntil([&] { return listener.manager->Accepted() == 2; }));
  ASSERT_TRUE(second->Send("hello", 5).IsOk());
  // Index 1 is the second accepted connection. The first one sends no data.
  auto receiver = listener.manager->Receiver(1);
  EXPECT_TRUE(test::WaitUntil([&] { return receiver->DataSize() == 5; }));
  second.reset();
}

TEST(TlsSockTest, ServerWithoutCertificateFilesClosesEveryConnection) {
  // The string must match the suite and test name of the test below. Its DISABLED_ prefix keeps
  // googletest from running it in an ordinary run.
  test::OwnProcess child("TlsOwnProcess.DISABLED_ServerWithoutCertificateFiles");
  ASSERT_TRUE(child.Wait()) << child.Describe();
  EXPECT_TRUE(child.Passed()) << child.Describe();
}

// Run by the test above in a process of its own, whose working folder has no "certs/json".
TEST(TlsOwnProcess, DISABLED_ServerWithoutCertificateFiles) {
  auto& certs = TlsCerts::Get(false);
  ASSERT_TRUE(certs.ok);
  test::ScopedTestLog log;
  log->SetLogLevel(4);
  log->SetLogEnabled(L"NetManager", true);
  LiveListener listener(SecureTemplate());
  ASSERT_TRUE(listener.opened);
  const int client = test::ConnectTo(listener.port);
  ASSERT_NE(client, -1);
  // The listener still accepts the TCP connection, then closes it because it cannot create a
  // session without a certificate.
  EXPECT_TRUE(test::WaitForPeerClose(client));
  ::close(client);
  EXPECT_TRUE(log->WaitFor(
      L"OpenSSL session can't be created; Error [Predefined SSL context is empty for server TCP socket. Most likely "
      L"valid certificates are not installed]; sstate = Disconnected"));
  // Checked without waiting, which relies on the failed load being logged before the record
  // awaited above.
  EXPECT_TRUE(log->Contains(L"SSL_CTX_use_certificate_file failed to load "));
  EXPECT_EQ(listener.manager->Accepted(), 0u);

  // Clients are not affected.
  test::RawTlsServer server(certs.good);
  TlsClient tlsClient(server.Addr(), Trusting(certs.caFile));
  EXPECT_TRUE(tlsClient.WaitConnected());
}

}  // namespace
