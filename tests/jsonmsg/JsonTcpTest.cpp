// JSON message links over TCP and TLS on 127.0.0.1, with the server made by the exchange's own
// server side: the frames on the wire, requests and their answers, keep-alive, protocol errors
// that close a link, the login handler, and the exchange's life.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "JsonTestSupport.h"
#include "core/TestLog.h"
#include "jsonmsg/IJsonMessageXchange.h"
#include "jsonmsg/JsonTransportMsgs.h"
#include "net/NetManager.h"
#include "net/TcpSecureSock.h"
#include "net/TlsTestSupport.h"

namespace {

using Network::IJsonTcpConnectPtr;
using Network::JsonMsgPtr;
using test::RawPeer;
using test::WaitUntil;
using test::XchangeRecorder;
using test::Z;

// The message's JSON text as bytes, for comparison with what a peer reads. Each wide character is
// cut to one byte, so it suits ASCII text only.
std::string Text(const Network::JsonMsg& msg) {
  std::wstring text;
  msg.ToString(text).Silent();
  return std::string(text.begin(), text.end());
}

// An exchange serving on 127.0.0.1 with a reactor of its own.
struct Server {
  // Leaves the outcome in `ok` because ASSERT macros cannot be used in a constructor; tests check
  // it before they go on. The default attachment limit is 16 << 20, or 16,777,216 bytes.
  explicit Server(bool secure = false, std::uint64_t maxAttachment = 16u << 20) {
    auto info = recorder.Info();
    info.maxAttachmentSize = maxAttachment;
    ok = xchange->Init(reactor, info).IsOk() && xchange->StartJsonServer(L"127.0.0.1", port, secure).IsOk();
  }
  ~Server() {
    // The exchange goes first: its handlers point into `recorder`, and its links need the reactor
    // until they are closed.
    xchange.reset();
    reactor.Stop();
  }
  // The link of the n-th accepted connection, once it is there.
  IJsonTcpConnectPtr Accepted(std::size_t n = 0) {
    // The result of the wait is not looked at. If time runs out, Connection() finds no such entry
    // and returns null, which the callers check for.
    WaitUntil([&] { return recorder.Begun() > n; });
    return recorder.Connection(n);
  }

  Network::NetManager reactor{L"JsonServer", true, false};
  XchangeRecorder recorder;
  // The 3 is the index that the links of this exchange return from GetIndex().
  std::unique_ptr<Network::IJsonMessageXchange> xchange = Network::CreateJsonMessageXchange(L"TestServer", 3);
  test::HeldPort held;
  // Initialised from `held`, which must therefore stay declared above it.
  std::uint16_t port = held.Port();
  bool ok = false;
};

TEST(JsonTcp, FramesOnTheWireBothWays) {
  Server server;
  ASSERT_TRUE(server.ok);
  RawPeer peer(server.port);
  ASSERT_TRUE(peer.connected);
  const IJsonTcpConnectPtr link = server.Accepted();
  ASSERT_NE(link, nullptr);
  EXPECT_FALSE(link->IsOutgoingConnection());
  EXPECT_EQ(link->GetIndex(), 3u);
  EXPECT_EQ(link->GetConnectState(), Network::Connected);

  // Out: the compact text, one zero byte, exactly the attachment; then a binary frame.
  Network::JsonMsgError error;
  error.code = 5;
  error.txt = L"x";
  // The zero byte in the middle shows that an attachment is measured by its announced size and not
  // ended by a zero, as the text is.
  error.attachment = {'a', 0, 'b'};
  error.attachmentSize = 3;
  ASSERT_TRUE(link->Post(error).IsOk());
  // The explicit length of 3 is needed; built from the bare literal, the string would end at its
  // zero byte.
  const std::string frame = Z(Text(error)) + std::string("a\0b", 3);
  EXPECT_EQ(peer.Read(frame.size()), frame);
  auto payload = std::make_shared<Network::Packet>(7);
  payload->Append("payload", 7);
  ASSERT_TRUE(link->Post(payload).IsOk());
  // Eleven bytes: the marker FF 00, the length 7 as 07 00 with the low byte first, then the seven
  // bytes of payload.
  EXPECT_EQ(peer.Read(11), test::Bin("payload"));

  // In: "idle" is swallowed, a frame with attachment and a binary frame between two messages.
  Network::PacketPipeManager pipes;
  test::PipeCatcher catcher;
  auto recvPipe = pipes.GetPipe(L"recv", 1);
  recvPipe->AddReceiver(1, &catcher);
  link->SetBinPipes(pipes, L"", L"recv");
  // "idle" is not handed to the message handler, so the changed receive time is the only sign that
  // it arrived.
  const std::uint64_t before = link->GetLastRecvTimeStamp();
  peer.Write(Z("{\"msg\":\"idle\",\"msg_id\":1}"));
  ASSERT_TRUE(WaitUntil([&] { return link->GetLastRecvTimeStamp() != before; }));
  peer.Write(Z("{\"att\":2,\"msg\":\"ok\",\"msg_id\":2}") + "xy" + test::Bin("raw") +
             Z("{\"msg\":\"ping\",\"msg_id\":3}"));
  // Two, not three: "ok" and "ping" count, "idle" does not. The binary frame was written before
  // "ping", so once "ping" is recorded the packet is already in the catcher, and it is read below
  // without a wait.
  ASSERT_TRUE(WaitUntil([&] { return server.recorder.Messages() == 2; }));
  const JsonMsgPtr first = server.recorder.Message(0);
  EXPECT_EQ(first->name, L"ok");
  EXPECT_EQ(first->msgId, 2u);
  EXPECT_EQ(std::string(first->attachment.begin(), first->attachment.end()), "xy");
  EXPECT_EQ(first->senderAddr.ToString(), link->GetRemoteAddr());
  EXPECT_EQ(server.recorder.Message(1)->name, L"ping");
  EXPECT_EQ(catcher.Packets(), std::vector<std::string>{"raw"});
  // `pipes` and `catcher` are destroyed before `server`, whose link is still open, so the link has
  // to let go of them here.
  link->ClearBinPipes();
  recvPipe->Release(1);
}

// A message that carries credentials.
class CredentialsMsg : public Network::JsonMsg {
 public:
  CredentialsMsg() : JsonMsg(L"user-authorization") {}
  // Puts three secret fields beside the base fields. The same text goes to the wire and to the
  // log, and only the log may mask them.
  ErrInfo Serialize(JSON::Value& json) const override {
    ErrInfo err = JsonMsg::Serialize(json);
    json[L"login"] = L"operator";
    json[L"password"] = L"s3cret";
    json[L"session-id"] = L"F00D";
    return err;
  }
};

TEST(JsonTcp, LoggedMessagesHideSecretsThatTheWireCarries) {
  test::ScopedTestLog log;
  log->SetLogEnabled(L"JsonTcpManager", true);
  log->SetLogLevel(4);
  Server server;
  ASSERT_TRUE(server.ok);
  RawPeer peer(server.port);
  const IJsonTcpConnectPtr link = server.Accepted();
  ASSERT_NE(link, nullptr);
  const CredentialsMsg credentials;
  ASSERT_TRUE(link->Post(credentials).IsOk());
  // The peer must get the real password: masking belongs to the log record and must not touch the
  // frame.
  EXPECT_NE(peer.ReadJsonFrame().first.find("\"password\":\"s3cret\""), std::string::npos);
  ASSERT_TRUE(log->WaitFor(L"==> post: "));
  const std::wstring record = log->Find(L"==> post: ");
  EXPECT_NE(record.find(L"\"password\":\"***\""), std::wstring::npos) << record.c_str();
  EXPECT_NE(record.find(L"\"session-id\":\"***\""), std::wstring::npos);
  // Searches the whole log and not just the one record, so a secret that leaks through another
  // line fails the test too.
  EXPECT_FALSE(log->Contains(L"s3cret"));
  EXPECT_FALSE(log->Contains(L"F00D"));
}

// The server answers "get_metrics" by "ok", "metrics" by "error" and leaves "ping" unanswered.
void AnswerRequests(Server& server) {
  server.recorder.onMessage = [](const IJsonTcpConnectPtr& link, const JsonMsgPtr& msg) {
    if (msg->name == L"get_metrics") {
      Network::JsonMsgOk ok;
      ok.ackMsgId = msg->msgId;
      link->Post(ok).Silent();
    } else if (msg->name == L"metrics") {
      Network::JsonMsgError refusal;
      refusal.ackMsgId = msg->msgId;
      refusal.code = 403;
      refusal.txt = L"not allowed here";
      link->Post(refusal).Silent();
    }
  };
}

// The parameter says whether the link runs over TLS.
class JsonTcpRequest : public ::testing::TestWithParam<bool> {};

TEST_P(JsonTcpRequest, AnsweredByOkOrErrorOrNotAtAll) {
  const bool secure = GetParam();
  auto& certs = test::TlsCerts::Get();
  ASSERT_TRUE(certs.ok);
  Server server(secure);
  ASSERT_TRUE(server.ok);
  AnswerRequests(server);

  Network::NetManager reactor{L"JsonClient", true, false};
  XchangeRecorder recorder;
  auto client = Network::CreateJsonMessageXchange(L"TestClient", 0);
  auto info = recorder.Info();
  // The authority by which the client checks the server's certificate. It is set in the plain run
  // too, where no certificate is exchanged.
  info.tls.caFile = certs.caFile;
  ASSERT_TRUE(client->Init(reactor, info).IsOk());
  IJsonTcpConnectPtr link;
  ASSERT_TRUE(client->ConnectToJsonServer(link, L"127.0.0.1", server.port, L"server-a", secure).IsOk());
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return recorder.Begun() == 1; }));
  EXPECT_EQ(recorder.Connection(0), link);
  EXPECT_TRUE(link->IsOutgoingConnection());
  EXPECT_EQ(link->GetId(), L"server-a");
  // Looks at the real socket type, so a secure request that silently fell back to plain TCP would
  // fail here.
  EXPECT_EQ(dynamic_cast<Network::TcpSecureSock*>(link->GetTcpSocket().get()) != nullptr, secure);

  JsonMsgPtr reply;
  Network::JsonMsgGetMetrics question;
  // Send blocks until a message comes whose ackMsgId equals the id of the question, and returns it
  // in `reply`.
  EXPECT_TRUE(link->Send(question, reply).IsOk());
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->name, L"ok");
  EXPECT_EQ(reply->ackMsgId, question.msgId);

  Network::JsonMsgMetrics refused;
  // An "error" answer makes Send fail with the text the other side gave, yet the answer itself is
  // still returned in `reply`, so a caller can read both.
  ErrInfo err = link->Send(refused, reply);
  EXPECT_EQ(err.GetErrorStr(), L"not allowed here");
  err.Silent();
  EXPECT_EQ(reply->name, L"error");

  Network::JsonMsgPing unanswered;
  // Still holds the "error" from above. Cleared so that the null check after the timeout says
  // something about this Send.
  reply.reset();
  err = link->Send(unanswered, reply);
  EXPECT_EQ(err.GetErrorStr(), L"Reply timeout");
  err.Silent();
  EXPECT_EQ(reply, nullptr);
  // Answers went to their Send only.
  EXPECT_EQ(recorder.Messages(), 0u);

  // The exchange ends before its reactor stops and while `recorder`, which its handlers write to,
  // still exists.
  client.reset();
  reactor.Stop();
}

// Names the two runs, so that a failure shows as ".../Plain" or ".../Tls" and not by number.
INSTANTIATE_TEST_SUITE_P(PlainAndTls, JsonTcpRequest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Tls" : "Plain"; });

TEST(JsonTcp, AnswerToNoWaitingRequestIsAnOrdinaryMessage) {
  Server server;
  ASSERT_TRUE(server.ok);
  RawPeer peer(server.port);
  ASSERT_NE(server.Accepted(), nullptr);
  // No Send waits for an answer to 77, so the "ok" must reach onMessage and not be dropped.
  peer.Write(Z("{\"ack_msg_id\":77,\"msg\":\"ok\",\"msg_id\":5}"));
  ASSERT_TRUE(WaitUntil([&] { return server.recorder.Messages() == 1; }));
  EXPECT_EQ(server.recorder.Message(0)->ackMsgId, 77u);
}

TEST(JsonTcp, QuietLinkGetsIdleAndASilentPeerIsDropped) {
  test::ScopedTestLog log;
  log->SetLogEnabled(L"JsonTcpManager", true);
  log->SetLogLevel(2);
  test::PosixListener listener;
  Network::NetManager reactor{L"JsonClient", true, false};
  XchangeRecorder recorder;
  auto client = Network::CreateJsonMessageXchange(L"Quiet", 0);
  auto info = recorder.Info();
  // Drop after 1500 ms of silence, send "idle" after 400 ms without traffic. As 400 is below half
  // of 1500, the manager keeps it unchanged, which the check of the settings below confirms.
  info.keepAlive = {1500, 400};
  ASSERT_TRUE(client->Init(reactor, info).IsOk());
  IJsonTcpConnectPtr link;
  ASSERT_TRUE(client->ConnectToJsonServer(link, L"127.0.0.1", listener.Port(), L"s", false).IsOk());
  RawPeer peer(listener.Accept());
  ASSERT_TRUE(peer.connected);
  ASSERT_TRUE(WaitUntil([&] { return recorder.Begun() == 1; }));
  EXPECT_EQ(link->GetKeepAliveSettings().idleSendPeriodMs, 400u);

  // The peer only listens: "idle" comes, then the link is dropped for silence.
  const auto idle = peer.ReadJsonFrame(5000);
  EXPECT_NE(idle.first.find("\"msg\":\"idle\""), std::string::npos) << idle.first;
  ASSERT_TRUE(WaitUntil([&] { return recorder.Ends() == 1; }));
  // A drop for silence ends the connection without an error text, unlike a breach of the protocol.
  // The reason is found only in the log.
  EXPECT_FALSE(recorder.EndAt(0).error.has_value());
  EXPECT_EQ(recorder.EndAt(0).connect, link);
  EXPECT_TRUE(peer.WaitClosed());
  EXPECT_TRUE(log->WaitFor(link->GetRemoteAddr() + L" : Disconnect peer. Peer idle timeout"));
  client.reset();
  reactor.Stop();
}

TEST(JsonTcp, PeerThatBreaksTheProtocolIsDisconnected) {
  // The limit of 1024 bytes makes the announced 1025 of the last case one byte too many.
  Server server(false, 1024);
  ASSERT_TRUE(server.ok);
  struct Case {
    std::string bytes;
    std::wstring reason;
  };
  const Case cases[] = {
      // Without the close, the binary frame would be read as the next JSON text.
      {Z("{oops}") + test::Bin("{\"msg\":\"ok\",\"msg_id\":9}"), L"Parse error"},
      {Z("{\"att\":\"2\",\"msg\":\"ok\",\"msg_id\":1}") + "ab", L"Attachment size is not an unsigned number"},
      {Z("{\"att\":-2,\"msg\":\"ok\",\"msg_id\":1}") + "ab", L"Attachment size is less than 0"},
      {Z("{\"att\":1025,\"msg\":\"ok\",\"msg_id\":1}"), L"Attachment size is too big"},
  };
  // Counts the finished cases and so is the index of the current case's link and of its end
  // report. It has to grow by one for each link opened.
  std::size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.reason.begin(), c.reason.end()));
    RawPeer peer(server.port);
    ASSERT_NE(server.Accepted(n), nullptr);
    // A valid message follows the bad bytes. It must not be delivered, so the message count stays
    // 0 through all the cases.
    peer.Write(c.bytes + Z("{\"msg\":\"ok\",\"msg_id\":2}"));
    ASSERT_TRUE(WaitUntil([&] { return server.recorder.Ends() == n + 1; }));
    const auto end = server.recorder.EndAt(n);
    ASSERT_TRUE(end.error.has_value());
    EXPECT_NE(end.error->find(L"JSON parse error: " + c.reason), std::wstring::npos) << end.error->c_str();
    EXPECT_TRUE(peer.WaitClosed());
    EXPECT_EQ(server.recorder.Messages(), 0u);
    ++n;
  }
  // A frame that makes no message is only logged; the link goes on.
  RawPeer peer(server.port);
  ASSERT_NE(server.Accepted(n), nullptr);
  // An unknown message name and a JSON text that is not an object are skipped one by one. Only the
  // "ok" after them is counted, and the number of ended links stays at four.
  peer.Write(Z("{\"msg\":\"nobody-knows\",\"msg_id\":1}") + Z("[1]") + Z("{\"msg\":\"ok\",\"msg_id\":2}"));
  ASSERT_TRUE(WaitUntil([&] { return server.recorder.Messages() == 1; }));
  EXPECT_EQ(server.recorder.Ends(), n);
}

TEST(JsonTcp, LoginHandlerNamesThePeerBeforeMessagesAreDelivered) {
  Network::NetManager reactor{L"JsonServer", true, false};
  XchangeRecorder recorder;
  auto xchange = Network::CreateJsonMessageXchange(L"Login", 0);
  auto info = recorder.Info();
  std::atomic<int> asked{0};
  // An empty return means the peer is still unknown: the message goes no further and the next one
  // is offered again. A non-empty return becomes the link's id.
  info.loginHandler = [&](const IJsonTcpConnectPtr&, const JsonMsgPtr& msg, std::uint64_t) {
    ++asked;
    return msg->msgId == 2 ? std::wstring(L"peer-7") : std::wstring();
  };
  ASSERT_TRUE(xchange->Init(reactor, info).IsOk());
  const test::HeldPort held;
  const std::uint16_t port = held.Port();
  ASSERT_TRUE(xchange->StartJsonServer(L"127.0.0.1", port, false).IsOk());
  RawPeer peer(port);
  peer.Write(Z("{\"msg\":\"ok\",\"msg_id\":1}") + Z("{\"msg\":\"ok\",\"msg_id\":2}") +
             Z("{\"msg\":\"ok\",\"msg_id\":3}"));
  ASSERT_TRUE(WaitUntil([&] { return recorder.Messages() == 1; }));
  // Messages 1 and 2 went to the login handler and were used up by it. Message 3 came after the
  // login, so it went straight to onMessage and the handler was not asked a third time.
  EXPECT_EQ(asked.load(), 2);
  EXPECT_EQ(recorder.Message(0)->msgId, 3u);
  EXPECT_EQ(recorder.Connection(0)->GetId(), L"peer-7");
  xchange.reset();
  reactor.Stop();
}

TEST(JsonTcp, ExchangeLifecycle) {
  Network::NetManager reactor{L"JsonServer", true, false};
  XchangeRecorder recorder;
  auto xchange = Network::CreateJsonMessageXchange(L"Life", 0);
  IJsonTcpConnectPtr link;
  // Fails before a connection is tried, so nothing needs to listen on port 1. The text names the
  // exchange, the id and the address, so that the faulty call can be found from the log.
  ErrInfo err = xchange->ConnectToJsonServer(link, L"127.0.0.1", 1, L"a", false);
  EXPECT_EQ(err.GetErrorStr(),
            L"JsonMessageXchange: Life: (id=a addr=127.0.0.1:1): Wrong call to "
            L"ConnectToJsonServer() before Init()");
  err.Silent();
  err = xchange->StartJsonServer(L"127.0.0.1", 1, false);
  EXPECT_EQ(err.GetErrorStr(), L"JsonMessageXchange: Life: Wrong call to StartJsonServer() before Init()");
  err.Silent();
  xchange->IdleBackground();  // nothing before Init

  ASSERT_TRUE(xchange->Init(reactor, recorder.Info()).IsOk());
  const test::HeldPort held;
  const std::uint16_t port = held.Port();
  ASSERT_TRUE(xchange->StartJsonServer(L"127.0.0.1", port, false).IsOk());
  EXPECT_TRUE(xchange->StartJsonServer(L"127.0.0.1", port + 1, false).IsOk());  // no second server
  RawPeer closing(port);
  RawPeer staying(port);
  ASSERT_TRUE(WaitUntil([&] { return recorder.Begun() == 2; }));
  ::shutdown(closing.Fd(), SHUT_RDWR);
  ASSERT_TRUE(WaitUntil([&] { return recorder.Ends() == 1; }));
  // A peer that simply closes its link is reported without an error text.
  EXPECT_FALSE(recorder.EndAt(0).error.has_value());

  xchange->Stop();
  EXPECT_TRUE(staying.WaitClosed());
  RawPeer late(port);
  // Two outcomes pass: the connection is refused, or it is made and then closed within two
  // seconds. Only a connection that stays open fails.
  EXPECT_FALSE(late.connected && !late.WaitClosed(2000));
  xchange.reset();
  reactor.Stop();
}

// Peers closing their links while the exchange is being destroyed: the destruction waits for
// the reports already running, and none starts once it has returned. Repeated because the two
// meet by chance; a report reaching a destroyed exchange shows under the sanitizers.
TEST(JsonTcp, ExchangeDestroyedWhilePeersCloseTheirLinks) {
  constexpr int kPeers = 4;
  for (int round = 0; round < 40; ++round) {
    Network::NetManager reactor{L"JsonServer", true, false};
    std::atomic<int> begun{0};
    std::atomic<bool> gone{false};
    std::atomic<int> late{0};
    Network::JsonMessageXchangeInfo info;
    info.onConnectionBegin = [&](const IJsonTcpConnectPtr&, std::uint64_t) { ++begun; };
    // Counts the reports that begin after the destruction has returned. It also uses the link, so
    // that a link already freed would be touched under the sanitizers.
    info.onConnectionEnd = [&](const IJsonTcpConnectPtr& link, const std::wstring*) {
      if (gone.load()) ++late;
      (void)link->GetRemoteAddr();
    };
    auto xchange = Network::CreateJsonMessageXchange(L"Closing", 0);
    ASSERT_TRUE(xchange->Init(reactor, info).IsOk());
    const test::HeldPort held;
    const std::uint16_t port = held.Port();
    ASSERT_TRUE(xchange->StartJsonServer(L"127.0.0.1", port, false).IsOk());
    std::vector<std::unique_ptr<RawPeer>> peers;
    for (int i = 0; i < kPeers; ++i) peers.push_back(std::make_unique<RawPeer>(port));
    // All four links must be up first, or there would be fewer closes to meet the destruction.
    ASSERT_TRUE(WaitUntil([&] { return begun.load() == kPeers; }));
    // Shuts the sockets down but does not close them: the descriptors still belong to `peers`,
    // which outlives this thread.
    std::thread closer([&] {
      for (const auto& peer : peers) ::shutdown(peer->Fd(), SHUT_RDWR);
    });
    xchange.reset();
    // Set only once the destructor has returned, so a report counted in `late` surely began after
    // it.
    gone = true;
    // Joined before the reactor stops, so closes that come late still reach a running reactor with
    // the exchange gone.
    closer.join();
    // With the reactor stopped no further report can come, so the count checked next is final.
    reactor.Stop();
    ASSERT_EQ(late.load(), 0) << "round " << round;
  }
}

}  // namespace
