// The session client against the simulator's session side over TLS on 127.0.0.x: when it
// connects, its logins, what it hands on and answers, keep-alive and reconnection, and the checks
// of the server's certificate. Waits are bounded only as hang guards; attempts are counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SimCerts.h"
#include "SimSession.h"
#include "base/utfconv.h"
#include "brain/BaseBrain.h"
#include "core/Environment.h"
#include "core/TestLog.h"
#include "net/TlsTrustPaths.h"
#include "session/JsonTcpBinaryClient.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using TolvaneCommon::JsonTcpBinaryClient;
using TolvaneCommon::JsonTcpBinaryClientParams;

// A hang guard only: a sanitizer build beside a full parallel suite is many times slower.
constexpr auto kLimit = 180s;
const std::wstring kSession = L"sess-4711-secret";

// Certificates made once per program; the good one becomes the process's TLS server certificate.
struct Certs {
  static Certs& Get() {
    static Certs certs;
    return certs;
  }
  std::unique_ptr<sim::Certificates> files;
  bool ok = false;

 private:
  Certs() {
    files = std::make_unique<sim::Certificates>(text::UTF16_UTF8(Environment()->GetWorkingPath()) + "/session-certs");
    ok = files->ok() && sim::SessionServer::InstallCertificate(files->good);
  }
};

class Brain : public Core::BaseBrain {
 public:
  using Core::BaseBrain::BaseBrain;
};

// What the callbacks were given.
struct Seen {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::shared_ptr<Tolvane::Core::ClientRtpParamsValue>> rtp;  // null: gone
  std::vector<Network::Tolvane::JsonMsgScreen> screens;
  int notifications = 0;
  std::vector<std::string> vu;

  template <class Pred>
  bool WaitFor(Pred pred) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kLimit, [&] { return pred(); });
  }
};

class SessionClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Certs::Get().ok);
    Web::SetCaPemPath(Certs::Get().files->caFile);
    brainInfo.storageRootPath =
        text::UTF8_UTF16(text::UTF16_UTF8(Environment()->GetWorkingPath()) + "/brain-" + std::to_string(++s_count));
    brain = std::make_unique<Brain>(brainInfo);
    ASSERT_TRUE(brain->Init().IsOk());
    ASSERT_TRUE(brain->Start().IsOk());
    server.SetSessionCheck([](const std::wstring& id) { return id == kSession; });
    server.SetAudioConnect(
        L"\"RecvDelay\":40,\"RecvDelayMax\":200,\"SamplingRate\":48000,\"Channels\":2,\"RtpAudioPacketLengthMs\":20");
    std::string error;
    ASSERT_TRUE(server.Start({"127.0.0.1", "127.0.0.2", "127.0.0.5"}, 0, &error)) << error;
    params.serverAIp1 = L"127.0.0.1";
    params.serverAIp2 = L"127.0.0.2";
    params.serverBIp1 = L"127.0.0.5";
    params.serverAPort = params.serverBPort = static_cast<std::uint32_t>(server.Port());
    log.SetLogLevel(5);
  }

  void TearDown() override {
    if (HasFailure()) {
      // What the client and the links wrote, for the failure's reader.
      const auto texts = log.Texts();
      for (std::size_t i = texts.size() > 60 ? texts.size() - 60 : 0; i < texts.size(); ++i)
        std::printf("%s\n", text::UTF16_UTF8(texts[i]).c_str());
      for (const auto& link : server.Links()) {
        std::printf("link %s %s open=%d frames:", link.address.c_str(), text::UTF16_UTF8(link.kind).c_str(), link.open);
        for (const auto& f : link.frames)
          std::printf(" %s%s", f.incoming ? "<" : ">", text::UTF16_UTF8(f.name).c_str());
        std::printf("\n");
      }
    }
    client.reset();
    server.Stop();
    if (brain) {
      brain->Stop();
      brain->Deinit();
    }
    Web::SetCaPemPath("certs/rest/ca.pem");
  }

  JsonTcpBinaryClient::Info MakeInfo(bool withRtp = true, bool withVu = true) {
    JsonTcpBinaryClient::Info info;
    info.pipeManager = pipes;
    if (withRtp) {
      info.onRtpParams = [shared = m_seen](const JsonTcpBinaryClient::RtpParamsPtr& value) {
        std::lock_guard lock(shared->mutex);
        shared->rtp.push_back(value);
        shared->changed.notify_all();
      };
    }
    if (withVu) {
      info.onVuData = [shared = m_seen](std::unique_ptr<Network::Packet>& packet) {
        std::lock_guard lock(shared->mutex);
        shared->vu.emplace_back(packet->GetDataPtr(), packet->GetDataSize());
        packet.reset();
        shared->changed.notify_all();
      };
    }
    info.onScreen = [shared = m_seen](Network::Tolvane::JsonMsgScreen& screen) {
      std::lock_guard lock(shared->mutex);
      shared->screens.push_back(screen);
      shared->changed.notify_all();
    };
    info.onRestNotificationsReady = [shared = m_seen](Network::Tolvane::JsonMsgRestNotificationsReady&) {
      std::lock_guard lock(shared->mutex);
      ++shared->notifications;
      shared->changed.notify_all();
    };
    return info;
  }

  // A client with callbacks, set up and given an Active server A on network 1 and the session id.
  void StartClient(const JsonTcpBinaryClient::Info& info, bool active = true, const std::wstring& id = kSession) {
    client = JsonTcpBinaryClient::Create(*brain);
    ASSERT_TRUE(client->Init(info).IsOk());
    client->SetConnectionParams(params);
    TolvaneCommon::ClientRedundancyState state;
    state.ServerState = active ? Redundancy::ServicesControlActive : Redundancy::ServicesControlInactive;
    client->SetRedundancyState(state);
    client->SetSessionId(id);
  }

  // Returns once every work posted to the brain before it has run.
  void Drain() {
    std::promise<void> done;
    brain->DoVoidFuncAsync([&] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(kLimit), std::future_status::ready);
  }

  static std::size_t LoggedIn(const std::vector<sim::SessionLink>& links, const std::wstring& kind,
                              const std::string& address = {}) {
    std::size_t n = 0;
    for (const auto& link : links) n += link.open && link.kind == kind && (address.empty() || link.address == address);
    return n;
  }
  bool BothUp(const std::string& address = "127.0.0.1") {
    return server.WaitFor([&](const auto& links) {
      return LoggedIn(links, L"audio", address) == 1 && LoggedIn(links, L"vu", address) == 1;
    });
  }
  static const sim::SessionFrame* Find(const sim::SessionLink& link, const std::wstring& name, bool incoming = true) {
    for (const auto& frame : link.frames)
      if (frame.name == name && frame.incoming == incoming) return &frame;
    return nullptr;
  }
  sim::SessionLink OpenLink(const std::wstring& kind) {
    for (const auto& link : server.Links())
      if (link.open && link.kind == kind) return link;
    return {};
  }

  static inline int s_count = 0;
  test::TestLog log;
  Core::BaseBrainInfo brainInfo;
  std::unique_ptr<Brain> brain;
  std::shared_ptr<Network::PacketPipeManager> pipes = std::make_shared<Network::PacketPipeManager>();
  sim::SessionServer server;
  JsonTcpBinaryClientParams params;
  // The callbacks hold it: a client whose last owner was a handler is destroyed on a thread of
  // its own after the test has let go, and its destructor still reports the lost parameters.
  std::shared_ptr<Seen> m_seen = std::make_shared<Seen>();
  Seen& seen = *m_seen;
  std::shared_ptr<JsonTcpBinaryClient> client;
};

TEST_F(SessionClientTest, LogsInOnBothLinksAndHandsOnWhatArrives) {
  params.channels = 2;
  StartClient(MakeInfo());
  ASSERT_TRUE(BothUp());
  const sim::SessionLink audio = OpenLink(L"audio");
  const sim::SessionLink vu = OpenLink(L"vu");
  EXPECT_EQ(audio.streamId, kSession);
  EXPECT_EQ(vu.streamId, kSession);
  ASSERT_NE(Find(audio, L"audio-login"), nullptr);
  EXPECT_NE(Find(audio, L"audio-login")->text.find(L"\"Channels\":2"), std::wstring::npos);

  // The server's RTP parameters as the RTP client takes them.
  ASSERT_TRUE(seen.WaitFor([&] { return !seen.rtp.empty() && seen.rtp.back(); }));
  {
    std::lock_guard lock(seen.mutex);
    const auto& rtp = *seen.rtp.back();
    EXPECT_EQ(rtp.SendTransport.IpAddress1.ToString(), L"127.0.0.1:" + std::to_wstring(server.Port()));
    EXPECT_EQ(rtp.RecvTransport.RecvDelay, 40u);
    EXPECT_EQ(rtp.RecvTransport.RecvDelayMax, 200u);
    EXPECT_EQ(rtp.Format.GetSampleFrequency(), 48000u);
    EXPECT_EQ(rtp.Format.GetNumberOfChannels(), 2u);
    EXPECT_EQ(rtp.RtpFrameLengthMs, 20u);
    EXPECT_TRUE(rtp.Transport.UseTcp);
    EXPECT_EQ(rtp.RecvTransport.PipeId, JsonTcpBinaryClient::AudioRecvPipeId);
    EXPECT_EQ(rtp.SendTransport.PipeId, JsonTcpBinaryClient::AudioSendPipeId);
  }

  // A screen with its bitmap, the notification signal and level-meter frames reach the callbacks.
  std::vector<std::uint8_t> bitmap(20);
  for (std::size_t i = 0; i < bitmap.size(); ++i) bitmap[i] = static_cast<std::uint8_t>(i);
  ASSERT_EQ(server.Send(L"audio", L"screen", L"\"screen_id\":1,\"x\":2,\"y\":3,\"width\":10,\"height\":12", bitmap),
            1u);
  ASSERT_EQ(server.Send(L"audio", L"rest-notifications-ready"), 1u);
  ASSERT_EQ(server.SendBinary(L"vu", "levels-1"), 1u);
  ASSERT_EQ(server.SendBinary(L"vu", "levels-2"), 1u);
  ASSERT_TRUE(seen.WaitFor([&] { return !seen.screens.empty() && seen.notifications == 1 && seen.vu.size() == 2; }));
  {
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.screens[0].width, 10u);
    EXPECT_EQ(seen.screens[0].height, 12u);
    EXPECT_EQ(seen.screens[0].attachment, bitmap);
    EXPECT_FALSE(seen.screens[0].deviceId.has_value());
    EXPECT_EQ(seen.vu[0], "levels-1");
    EXPECT_EQ(seen.vu[1], "levels-2");
  }

  // A key press goes out on the audio link.
  client->SendMsgButton(Network::Tolvane::JsonMsgButtonEvent(5, 2, 1, L"panel-7"));
  ASSERT_TRUE(server.WaitFor([&](const auto& links) {
    for (const auto& link : links)
      if (link.kind == L"audio" && Find(link, L"btn")) return true;
    return false;
  }));
  const sim::SessionLink audioNow = OpenLink(L"audio");  // the frame points into this copy
  const sim::SessionFrame* btn = Find(audioNow, L"btn");
  ASSERT_NE(btn, nullptr);
  EXPECT_NE(btn->text.find(L"\"btn_id\":5"), std::wstring::npos);
  EXPECT_NE(btn->text.find(L"\"device_id\":\"panel-7\""), std::wstring::npos);
}

TEST_F(SessionClientTest, AnswersWhatItDoesNotHandleAsUnexpectedAndStaysUp) {
  StartClient(MakeInfo());
  ASSERT_TRUE(BothUp());
  struct Case {
    const wchar_t* kind;
    const wchar_t* name;
  };
  // "audio-connect" belongs to the audio link only; names outside the catalogue are not delivered.
  const Case cases[] = {
      {L"vu", L"audio-connect"},      {L"audio", L"led"},         {L"vu", L"btn"}, {L"audio", L"server_mode"},
      {L"vu", L"dect-unit-presence"}, {L"audio", L"trunk-config"}};
  for (const Case& c : cases) ASSERT_EQ(server.Send(c.kind, c.name), 1u);
  ASSERT_TRUE(server.WaitFor([&](const auto& links) {
    std::size_t errors = 0;
    for (const auto& link : links)
      for (const auto& frame : link.frames) errors += frame.incoming && frame.name == L"error";
    return errors == std::size(cases);
  }));
  for (const auto& link : server.Links()) {
    for (const auto& frame : link.frames) {
      if (frame.incoming || (frame.name == L"audio-connect" && link.kind == L"audio")) continue;
      bool answered = false;
      for (const auto& reply : link.frames)
        answered |= reply.incoming && reply.name == L"error" && reply.ackMsgId == frame.msgId &&
                    reply.text.find(L"\"txt\":\"Unexpected message\"") != std::wstring::npos;
      EXPECT_TRUE(answered) << text::UTF16_UTF8(frame.name);
    }
  }
  ASSERT_EQ(server.Send(L"audio", L"error", L"\"code\":3,\"txt\":\"bad thing\""), 1u);
  ASSERT_EQ(server.Send(L"audio", L"no-such-message"), 1u);
  ASSERT_TRUE(log.WaitFor(L"JsonTcpBinaryClient: Got error from server: bad thing", kLimit));
  EXPECT_TRUE(log.Contains(L"JsonTcpBinaryClient: Unexpected message from peer JsonTcpBinaryClient-VuPeer: "));
  // Still the first links.
  ASSERT_EQ(server.Send(L"audio", L"rest-notifications-ready"), 1u);
  ASSERT_TRUE(seen.WaitFor([&] { return seen.notifications == 1; }));
  EXPECT_EQ(server.AcceptedCount(), 2u);
}

TEST_F(SessionClientTest, DeviceMessagesAreUnexpectedMalformedOnesDroppedAndPasswordsNeverLogged) {
  log.SetLogEnabled(L"JsonTcpBinaryClient", true);
  StartClient(MakeInfo());
  ASSERT_TRUE(BothUp());
  // Refused by the device data's board list: dropped with a log record, not answered.
  ASSERT_EQ(server.Send(L"audio", L"setup", L"\"board-type-specific\":{}"), 1u);
  ASSERT_TRUE(log.WaitFor(L"Cannot deserialize board-type-specific", kLimit));
  ASSERT_EQ(server.Send(L"audio", L"user-authorization",
                        L"\"Login\":\"admin\",\"Password\":\"pw-77-hidden\",\"NewPassword\":\"pw-78-hidden\""),
            1u);
  ASSERT_EQ(server.Send(L"vu", L"set-rtp-endpoint", L"\"rtp-port\":5004"), 1u);
  ASSERT_TRUE(server.WaitFor([&](const auto& links) {
    std::size_t errors = 0;
    for (const auto& link : links)
      for (const auto& frame : link.frames) errors += frame.incoming && frame.name == L"error";
    return errors == 2;
  }));
  for (const auto& link : server.Links())
    for (const auto& frame : link.frames) {
      if (frame.incoming || (frame.name != L"setup" && frame.name != L"user-authorization")) continue;
      bool answered = false;
      for (const auto& reply : link.frames) answered |= reply.incoming && reply.ackMsgId == frame.msgId;
      EXPECT_EQ(answered, frame.name != L"setup") << text::UTF16_UTF8(frame.name);
    }
  ASSERT_TRUE(log.WaitFor(L"<- Msg.In: \"user-authorization\"", kLimit));
  for (const std::wstring& text : log.Texts()) EXPECT_EQ(text.find(L"-hidden"), std::wstring::npos) << text.size();
  EXPECT_EQ(server.AcceptedCount(), 2u);
}

TEST_F(SessionClientTest, ConnectsOnlyWhenEveryConditionHolds) {
  // No pipe manager: Init fails and no setter connects.
  {
    auto lone = JsonTcpBinaryClient::Create(*brain);
    JsonTcpBinaryClient::Info info = MakeInfo();
    info.pipeManager.reset();
    const ErrInfo err = lone->Init(info);
    EXPECT_NE(err.GetErrorTextShort().find(L"No packet pipe manager provided"), std::wstring::npos);
    err.Silent();
    lone->SetConnectionParams(params);
    TolvaneCommon::ClientRedundancyState state;
    state.ServerState = Redundancy::ServicesControlActive;
    lone->SetRedundancyState(state);
    lone->SetSessionId(kSession);
    Drain();
    EXPECT_FALSE(lone->CanConnect());
    EXPECT_EQ(lone->GetAttempts(1) + lone->GetAttempts(2), 0u);
  }
  // A server that is not Active, and then no session id.
  StartClient(MakeInfo(), false);
  Drain();
  EXPECT_EQ(client->GetAttempts(1) + client->GetAttempts(2), 0u);
  client->SetSessionId(L"");
  TolvaneCommon::ClientRedundancyState active;
  active.ServerState = Redundancy::ServicesControlActive;
  client->SetRedundancyState(active);
  Drain();
  EXPECT_EQ(client->GetAttempts(1) + client->GetAttempts(2), 0u);
  // An empty address for the current server and network is logged each time.
  JsonTcpBinaryClientParams noAddress = params;
  noAddress.serverAIp1.clear();
  client->SetConnectionParams(noAddress);
  client->SetSessionId(kSession);
  Drain();
  EXPECT_EQ(client->GetAttempts(1) + client->GetAttempts(2), 0u);
  EXPECT_TRUE(log.Contains(L"JsonTcpBinaryClient: Incorrect connection params :IP , port: "));
  EXPECT_EQ(server.AcceptedCount(), 0u);
  // With everything in place the links open.
  client->SetConnectionParams(params);
  EXPECT_TRUE(BothUp());
}

TEST_F(SessionClientTest, WithoutRtpCallbackOnlyTheLevelMeterLinkOpens) {
  StartClient(MakeInfo(false, true));
  ASSERT_TRUE(server.WaitFor([](const auto& links) { return LoggedIn(links, L"vu") == 1; }));
  Drain();
  EXPECT_EQ(client->GetAttempts(1), 0u);
  EXPECT_EQ(LoggedIn(server.Links(), L"audio"), 0u);
}

TEST_F(SessionClientTest, SettersKeepOrMoveTheLinks) {
  StartClient(MakeInfo());
  ASSERT_TRUE(BothUp());
  // The same values again leave the links alone.
  client->SetConnectionParams(params);
  TolvaneCommon::ClientRedundancyState state;
  state.ServerState = Redundancy::ServicesControlActive;
  client->SetRedundancyState(state);
  client->SetSessionId(kSession);
  Drain();
  ASSERT_EQ(server.Send(L"audio", L"rest-notifications-ready"), 1u);
  ASSERT_TRUE(seen.WaitFor([&] { return seen.notifications == 1; }));
  EXPECT_EQ(server.AcceptedCount(), 2u);

  // Network 2 of the same server: both links move to its address.
  state.NetworkIdx = 1;
  client->SetRedundancyState(state);
  ASSERT_TRUE(BothUp("127.0.0.2"));
  ASSERT_TRUE(server.WaitFor([](const auto& links) {
    return LoggedIn(links, L"audio", "127.0.0.1") == 0 && LoggedIn(links, L"vu", "127.0.0.1") == 0;
  }));
  // The old links' ends are not taken for the new links' loss.
  ASSERT_EQ(server.Send(L"audio", L"rest-notifications-ready"), 1u);
  ASSERT_TRUE(seen.WaitFor([&] { return seen.notifications == 2; }));
  Drain();
  EXPECT_EQ(server.AcceptedCount(), 4u);

  // An empty session id drops both links, tells that the RTP parameters are gone, and nothing
  // reconnects until an id comes.
  client->SetSessionId(L"");
  ASSERT_TRUE(
      server.WaitFor([](const auto& links) { return LoggedIn(links, L"audio") + LoggedIn(links, L"vu") == 0; }));
  ASSERT_TRUE(seen.WaitFor([&] { return !seen.rtp.empty() && !seen.rtp.back(); }));
  Drain();
  // A key press without a link is dropped, not queued.
  client->SendMsgButton(Network::Tolvane::JsonMsgButtonEvent(1, 2, 0, L"p"));
  Drain();
  EXPECT_TRUE(log.Contains(L"JsonTcpBinaryClient: Dropped \"btn\""));
  client->SetSessionId(kSession);
  ASSERT_TRUE(BothUp("127.0.0.2"));
  EXPECT_EQ(server.AcceptedCount(), 6u);
  for (const auto& link : server.Links()) EXPECT_EQ(Find(link, L"btn"), nullptr);
}

TEST_F(SessionClientTest, ReconnectsAfterClosesQuietAndRefusals) {
  StartClient(MakeInfo());
  ASSERT_TRUE(BothUp());
  // Closed by the server: retried at once and logged in again.
  server.CloseLinks();
  ASSERT_TRUE(server.WaitFor([](const auto& links) { return links.size() == 4; }));
  ASSERT_TRUE(BothUp());
  ASSERT_TRUE(log.WaitFor(L"JsonTcpBinaryClient-AudioPeer: Trying to reconnect immediately", kLimit));

  // A quiet server: the client keeps its side alive with "idle" (nothing else goes out), the
  // links are dropped for silence and opened again.
  server.SetQuiet(true);
  const std::uint64_t quietFrom = server.LastReceiveStamp(L"vu");
  ASSERT_NE(quietFrom, 0u);
  const auto idleEnd = Clock::now() + kLimit;
  while (server.LastReceiveStamp(L"vu") == quietFrom && Clock::now() < idleEnd) std::this_thread::sleep_for(10ms);
  EXPECT_GT(server.LastReceiveStamp(L"vu"), quietFrom);
  ASSERT_TRUE(server.WaitFor([](const auto& links) { return links.size() >= 6; }, 40s));
  server.SetQuiet(false);
  ASSERT_TRUE(BothUp());

  // Refused: every retry counts one attempt, and the loss record shows the count.
  server.SetRefusing(true);
  const auto end = Clock::now() + kLimit;
  while (client->GetAttempts(2) < 3 && Clock::now() < end) std::this_thread::sleep_for(10ms);
  ASSERT_GE(client->GetAttempts(2), 3u);
  // The loss records count the attempts made so far.
  std::uint64_t highest = 0;
  const std::wstring record = L"JsonTcpBinaryClient-VuPeer: Disconnected. Previously tried to connect ";
  for (const std::wstring& text : log.Texts())
    if (const auto at = text.find(record); at != std::wstring::npos)
      highest = std::max<std::uint64_t>(highest, std::wcstoull(text.c_str() + at + record.size(), nullptr, 10));
  EXPECT_GE(highest, 2u);
  server.SetRefusing(false);
  ASSERT_TRUE(BothUp());
  EXPECT_EQ(client->GetAttempts(1), 0u);
  EXPECT_EQ(client->GetAttempts(2), 0u);
}

TEST_F(SessionClientTest, UnknownSessionIdIsClosedAndRetried) {
  StartClient(MakeInfo(), true, L"not-a-session");
  // Closed at its login, and tried again.
  ASSERT_TRUE(server.WaitFor([](const auto& links) {
    std::size_t refused = 0;
    for (const auto& link : links) refused += !link.streamId.empty() && !link.open;
    return refused >= 4;
  }));
  for (const auto& link : server.Links()) EXPECT_TRUE(link.kind.empty());
}

TEST_F(SessionClientTest, CertificateThatFailsTheCheckGetsNoLogin) {
  struct Case {
    const char* what;
    std::wstring address;  // server B on network 1
    bool trustOtherCa;
  };
  const Case cases[] = {
      {"the certificate does not name the address", L"127.0.0.5", false},
      {"the chain leads to no trusted CA", L"127.0.0.1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string otherCa;
    if (c.trustOtherCa) {
      // A CA file of another CA: what the REST client trusts is what the links trust.
      otherCa = text::UTF16_UTF8(Environment()->GetWorkingPath()) + "/other-ca.pem";
      std::filesystem::copy_file(Certs::Get().files->untrusted.cert, otherCa,
                                 std::filesystem::copy_options::overwrite_existing);
      Web::SetCaPemPath(otherCa);
    }
    log.ClearRecords();
    params.serverBIp1 = c.address;
    client = JsonTcpBinaryClient::Create(*brain);
    JsonTcpBinaryClient::Info info = MakeInfo();
    auto problems = std::make_shared<std::vector<std::wstring>>();
    auto problemsMutex = std::make_shared<std::mutex>();
    info.onLinkProblem = [problems, problemsMutex](const std::wstring& where, const std::wstring& reason) {
      std::lock_guard lock(*problemsMutex);
      problems->push_back(where + L": " + reason);
    };
    ASSERT_TRUE(client->Init(info).IsOk());
    client->SetConnectionParams(params);
    TolvaneCommon::ClientRedundancyState state;
    state.CurrentServer = Redundancy::RedundancyRoleB;
    state.ServerState = Redundancy::ServicesControlActive;
    client->SetRedundancyState(state);
    client->SetSessionId(kSession);
    // Retried on the schedule, each attempt refused by the check.
    ASSERT_TRUE(
        log.WaitFor(L"JsonTcpBinaryClient-AudioPeer: Disconnected. Previously tried to connect 2 times.", kLimit));
    EXPECT_TRUE(log.Contains(L"verification failed"));
    EXPECT_NE(log.Find(L"verification failed").find(c.address), std::wstring::npos);
    for (const auto& link : server.Links()) EXPECT_TRUE(link.frames.empty());
    {
      // The owner hears of it once, not once per attempt, with the server it concerns.
      std::lock_guard lock(*problemsMutex);
      ASSERT_EQ(problems->size(), 1u);
      EXPECT_EQ(problems->front().rfind(L"Session link to " + c.address + L":", 0), 0u) << problems->front();
      EXPECT_NE(problems->front().find(L"verification failed"), std::wstring::npos);
    }
    client.reset();
    Web::SetCaPemPath(Certs::Get().files->caFile);
  }
}

TEST_F(SessionClientTest, OwnerLettingGoInsideACallbackEndsTheClientCleanly) {
  JsonTcpBinaryClient::Info info = MakeInfo();
  std::atomic<bool> released{false};
  info.onScreen = [this, &released](Network::Tolvane::JsonMsgScreen&) {
    // The last owner goes on the reactor thread, which the client's destructor stops.
    client.reset();
    released = true;
    std::lock_guard lock(seen.mutex);
    seen.changed.notify_all();
  };
  StartClient(info);
  ASSERT_TRUE(BothUp());
  ASSERT_EQ(server.Send(L"audio", L"screen", L"\"width\":1,\"height\":1"), 1u);
  ASSERT_TRUE(seen.WaitFor([&] { return released.load(); }));
  // The links close as the client goes.
  EXPECT_TRUE(
      server.WaitFor([](const auto& links) { return LoggedIn(links, L"audio") + LoggedIn(links, L"vu") == 0; }));
}

// The server closing both links while the owner lets the client go, many times: the client's
// exchange goes only after the reactor has stopped reporting into it (shown by the sanitizers).
TEST_F(SessionClientTest, ServerClosingTheLinksWhileTheClientGoesIsClean) {
  for (int round = 0; round < 12; ++round) {
    StartClient(MakeInfo());
    ASSERT_TRUE(BothUp()) << "round " << round;
    std::thread closer([&] { server.CloseLinks(); });
    client.reset();
    closer.join();
    ASSERT_TRUE(server.WaitFor([](const auto& links) {
      return LoggedIn(links, L"audio") + LoggedIn(links, L"vu") == 0;
    })) << "round "
        << round;
  }
}

// The owner's thread closing the links (the id dropped) while the reactor still serves them and
// the server closes them too, many times: each round ends with both links logged in again.
TEST_F(SessionClientTest, LinksClosedWhileTheReactorServesThemAreClean) {
  StartClient(MakeInfo());
  ASSERT_TRUE(BothUp());
  for (int round = 0; round < 12; ++round) {
    std::thread closer([&] { server.CloseLinks(); });
    client->SetSessionId(L"");
    client->SetSessionId(kSession);
    closer.join();
    ASSERT_TRUE(BothUp()) << "round " << round;
  }
}

TEST_F(SessionClientTest, TracesNeverShowTheSessionId) {
  log.SetLogEnabled(L"JsonTcpBinaryClient", true);
  StartClient(MakeInfo());
  ASSERT_TRUE(BothUp());
  ASSERT_EQ(server.Send(L"audio", L"led"), 1u);
  ASSERT_TRUE(log.WaitFor(L"-> JsonMsgVuLogin: ", kLimit));
  ASSERT_TRUE(log.WaitFor(L"JsonTcpBinaryClient: TcpAudio peer ptr: ", kLimit));
  ASSERT_TRUE(log.WaitFor(L"JsonTcpBinaryClient: <- Msg.In: \"led\" :: ", kLimit));
  ASSERT_TRUE(log.WaitFor(L"JsonTcpBinaryClient: Unexpected message from peer", kLimit));
  EXPECT_FALSE(log.Contains(L"<- Msg.In: \"idle\""));
  for (const std::wstring& text : log.Texts()) EXPECT_EQ(text.find(kSession), std::wstring::npos) << text.size();
}

}  // namespace
