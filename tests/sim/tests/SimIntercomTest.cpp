// The demo intercom as one piece, seen through the console's session client and a plain HTTP
// client: a write signals each logged-in session once on its link; the level-meter link streams
// the demo's abonents; every panel gets its screen after the audio login and a key redraws it; the
// audio link gets the demo's stream and the peer's packets; the links stay up on the server's
// idle frames past the client's silence limit; the event-log
// service narrows its rows by the filter headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "SimTestSupport.h"
#include "base/utfconv.h"
#include "brain/BaseBrain.h"
#include "core/Environment.h"
#include "rest/HttpClient.h"
#include "session/JsonTcpBinaryClient.h"
#include "sim/SimIntercom.h"

namespace {

using namespace std::chrono_literals;
using TolvaneCommon::JsonTcpBinaryClient;
using web::json::value;

constexpr auto kLimit = 30s;  // hang guard only

class Brain : public Core::BaseBrain {
 public:
  using Core::BaseBrain::BaseBrain;
};

// What one console's session client was handed.
struct Seen {
  // Guards the three results below. The callbacks set up in Connect change them under this mutex
  // and then notify `changed`, so a test must hold it while reading them directly.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Network::Tolvane::JsonMsgScreen> screens;
  int notifications = 0;
  std::vector<std::string> levels;

  // Runs `pred` with the mutex held, so predicates read the fields without locking. The caller
  // must not hold the mutex already, because it isn't recursive. Returns the predicate's last
  // value, so false means the limit ran out.
  template <class Pred>
  bool WaitFor(Pred pred, std::chrono::seconds limit = kLimit) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, [&] { return pred(); });
  }
};

// One level record: the device id and its channels (index, in, out in tenths of a dB).
struct LevelRecord {
  std::string name;
  std::vector<std::tuple<int, int, int>> channels;
};

// Walks the packet record by record: a length byte, that many name bytes, five-byte channels, then
// 0xFF as the end mark, so 0xFF can't be a channel index. For example 02 'A' 'B' 00 9C FF 00 00 FF
// gives device "AB" with channel 0, in -100 (-10.0 dB) and out 0. An empty packet gives no
// records; one cut short throws std::out_of_range from `at()`, which fails the test.
std::vector<LevelRecord> DecodeLevels(const std::string& packet) {
  std::vector<LevelRecord> out;
  std::size_t at = 0;
  // The cast to unsigned keeps bytes from 0x80 up positive; where char is signed, 0xFF would
  // otherwise read as -1 and the end mark would not be found.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(packet.at(i)); };
  // Low byte first. The shift binds tighter than the `|`, and the cast to 16 bits restores the
  // sign: 0C FE becomes 0xFE0C, which is -500.
  const auto tenths = [&](std::size_t i) {
    return static_cast<int>(static_cast<std::int16_t>(byte(i) | byte(i + 1) << 8));
  };
  while (at < packet.size()) {
    LevelRecord record;
    const std::size_t length = byte(at++);
    record.name = packet.substr(at, length);
    at += length;
    while (byte(at) != 0xFF) {
      record.channels.emplace_back(byte(at), tenths(at + 1), tenths(at + 3));
      // One index byte and two 16-bit levels.
      at += 5;
    }
    ++at;
    out.push_back(record);
  }
  return out;
}

class SimIntercomTest : public ::testing::Test {
 protected:
  // A failed ASSERT here skips the test body, but gtest still runs TearDown, which therefore has
  // to cope with a half-built fixture.
  void SetUp() override {
    ASSERT_TRUE(simtest::Certs().ok());
    // Has to name the CA behind the demo's certificate before the first HTTPS request; TearDown
    // sets another path afterwards.
    Web::SetCaPemPath(simtest::Certs().caFile);
    sim::Intercom::Options options;
    options.folder = simtest::DemoFolder();
    options.tls = simtest::Certs().good;
    // Port 0 leaves the choice to the system, so tests don't collide on fixed ports. The real
    // numbers are read back after Start, through Rest().BaseUrl, Sessions()->Port() and
    // EventLog().BaseUrl().
    options.port = 0;
    options.sessionPort = 0;
    options.eventLogPort = 0;
    intercom = std::make_unique<sim::Intercom>(options);
    std::string error;
    ASSERT_TRUE(intercom->Start(&error)) << error;
    // The counter gives the tests of one process separate storage folders, sim-brain-1,
    // sim-brain-2 and so on, so no test starts on the state an earlier one left.
    brainInfo.storageRootPath =
        text::UTF8_UTF16(text::UTF16_UTF8(Environment()->GetWorkingPath()) + "/sim-brain-" + std::to_string(++s_count));
    brain = std::make_unique<Brain>(brainInfo);
    ASSERT_TRUE(brain->Init().IsOk());
    ASSERT_TRUE(brain->Start().IsOk());
  }
  // Goes from the users to what they use: the clients were created on the brain and are linked to
  // the intercom, so they are dropped first, and the brain is stopped last. `brain` is null when
  // SetUp gave up before making it.
  void TearDown() override {
    clients.clear();
    intercom.reset();
    if (brain) {
      brain->Stop();
      brain->Deinit();
    }
    Web::SetCaPemPath("certs/rest/ca.pem");
  }

  std::string Base() const { return intercom->Rest().BaseUrl("127.0.0.1"); }
  // Returns the session id that Send and Connect take, or an empty string when the status isn't
  // 200. The arguments are pasted into the JSON unescaped, so they must not hold quotes or
  // backslashes.
  std::string Login(const std::string& login, const std::string& password) {
    const auto answer = simtest::Send(Base(), "POST", "/api/authorization", {},
                                      R"({"Login":")" + login + R"(","Password":")" + password + "\"}");
    std::string id = answer.body;
    // The body is a JSON string, so "abc" arrives with its quotes and has to become abc.
    std::erase(id, '"');
    return answer.status == 200 ? id : std::string();
  }

  // A console's session client for `session`, on server A's first address.
  std::shared_ptr<Seen> Connect(const std::string& session) {
    // Shared with the callbacks by value, so it stays valid for them even when a test ignores the
    // returned pointer.
    auto seen = std::make_shared<Seen>();
    JsonTcpBinaryClient::Info info;
    info.pipeManager = pipes;
    info.onRtpParams = [](const JsonTcpBinaryClient::RtpParamsPtr&) {};
    info.onVuData = [seen](std::unique_ptr<Network::Packet>& packet) {
      std::lock_guard lock(seen->mutex);
      // Copies the bytes with an explicit length, since level data contains zeros, and does so
      // before the packet is released.
      seen->levels.emplace_back(reinterpret_cast<const char*>(packet->GetDataPtr()), packet->GetDataSize());
      packet.reset();
      seen->changed.notify_all();
    };
    info.onScreen = [seen](Network::Tolvane::JsonMsgScreen& screen) {
      std::lock_guard lock(seen->mutex);
      seen->screens.push_back(screen);
      seen->changed.notify_all();
    };
    info.onRestNotificationsReady = [seen](Network::Tolvane::JsonMsgRestNotificationsReady&) {
      std::lock_guard lock(seen->mutex);
      ++seen->notifications;
      seen->changed.notify_all();
    };
    auto client = JsonTcpBinaryClient::Create(*brain);
    EXPECT_TRUE(client->Init(info).IsOk());
    TolvaneCommon::JsonTcpBinaryClientParams params;
    params.serverAIp1 = L"127.0.0.1";
    params.serverBIp1 = L"127.0.0.2";
    // The session port is known only after the intercom has started, as the options asked for port
    // 0.
    params.serverAPort = params.serverBPort = static_cast<std::uint32_t>(intercom->Sessions()->Port());
    client->SetConnectionParams(params);
    TolvaneCommon::ClientRedundancyState state;
    state.ServerState = Redundancy::ServicesControlActive;
    client->SetRedundancyState(state);
    // Given last, when the callbacks, addresses and redundancy state are already in place.
    client->SetSessionId(text::UTF8_UTF16(session));
    // The fixture keeps the client alive after this returns; tests reach it through `clients`.
    clients.push_back(client);
    return seen;
  }

  // A session has two links, audio and level meter, so two sessions need exactly 4 that are open
  // and have a kind. Because the count must match exactly, a surplus link keeps this waiting too.
  bool LinksUp(std::size_t sessions) {
    return intercom->Sessions()->WaitFor([&](const std::vector<sim::SessionLink>& links) {
      std::size_t up = 0;
      for (const auto& link : links) up += link.open && !link.kind.empty();
      return up == 2 * sessions;
    });
  }

  static inline int s_count = 0;
  std::unique_ptr<sim::Intercom> intercom;
  Core::BaseBrainInfo brainInfo;
  std::unique_ptr<Brain> brain;
  std::shared_ptr<Network::PacketPipeManager> pipes = std::make_shared<Network::PacketPipeManager>();
  std::vector<std::shared_ptr<JsonTcpBinaryClient>> clients;
};

TEST_F(SimIntercomTest, AWriteSignalsEachLoggedInSessionOnceOnItsAudioLink) {
  const std::string first = Login("voder", "voder-demo");
  const std::string second = Login("admin", "admin-pass");
  auto one = Connect(first);
  auto two = Connect(second);
  // The write must wait for this, so that both sessions have an audio link to be signalled on.
  ASSERT_TRUE(LinksUp(2));
  ASSERT_EQ(simtest::Send(Base(), "PUT", "/api/mixer_config", first, R"({"Sine1Freq":900})").status, 200);
  ASSERT_TRUE(one->WaitFor([&] { return one->notifications == 1; }));
  ASSERT_TRUE(two->WaitFor([&] { return two->notifications == 1; }));
  // A read signals nothing; the signal went on the audio link alone, once.
  ASSERT_EQ(simtest::Send(Base(), "GET", "/api/mixer_config", first).status, 200);
  // Frames are recorded in both directions; those not incoming were sent by the server. This count
  // would also expose a second signal that came after the waits above.
  for (const auto& link : intercom->Sessions()->Links()) {
    const auto signals = std::count_if(link.frames.begin(), link.frames.end(), [](const sim::SessionFrame& frame) {
      return !frame.incoming && frame.name == L"rest-notifications-ready";
    });
    EXPECT_EQ(signals, link.kind == L"audio" ? 1 : 0) << text::UTF16_UTF8(link.kind);
  }
  // The notification waits for each session.
  for (const std::string& session : {first, second}) {
    // The writing session is told of its own change as well, and reading one session's
    // notifications leaves the other's in place.
    const value notes = simtest::Send(Base(), "GET", "/api/notify", session).Json();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.at(0).at("Type").as_string(), "MixerConfigChangeNotify");
  }
}

TEST_F(SimIntercomTest, TheLevelMeterLinkCarriesTheDemosAbonents) {
  auto seen = Connect(Login("voder", "voder-demo"));
  ASSERT_TRUE(LinksUp(1));
  ASSERT_TRUE(seen->WaitFor([&] { return seen->levels.size() >= 2; }));
  std::map<std::string, std::set<int>> channels;
  {
    std::lock_guard lock(seen->mutex);
    // Only the first packet is decoded, so that one packet must cover the whole set of devices and
    // channels.
    for (const auto& record : DecodeLevels(seen->levels.front()))
      for (const auto& [index, in, out] : record.channels) {
        channels[record.name].insert(index);
        // Tenths of a dB, so the range is -50.0 to 0 dB.
        EXPECT_GE(in, -500);
        EXPECT_LE(in, 0);
      }
  }
  // Abonents on the same device merge into one set of channel numbers, the shape the decoded
  // packet has.
  std::map<std::string, std::set<int>> expected;
  for (const auto& abonent : intercom->Records().Abonents())
    expected[abonent.deviceId].insert(static_cast<int>(abonent.audioIoNum));
  EXPECT_EQ(channels, expected);
  // A fixed sample beside the computed set: channel 3 is absent, so the index is the abonent's own
  // number and not a running count.
  EXPECT_EQ(channels["KP404-08"], (std::set<int>{0, 1, 2, 4}));
}

TEST_F(SimIntercomTest, EveryPanelGetsItsScreenAfterTheAudioLoginAndAKeyRedrawsIt) {
  auto seen = Connect(Login("voder", "voder-demo"));
  const auto panels = intercom->Records().Panels();
  // Keeps the wait below from passing at once on 0 == 0 if the demo had no panels.
  ASSERT_GE(panels.size(), 7u);
  ASSERT_TRUE(seen->WaitFor([&] { return seen->screens.size() == panels.size(); }));
  std::set<std::wstring> drawn;
  std::vector<std::uint8_t> before;
  {
    // The inner block releases the mutex before the later WaitFor, which locks it again.
    std::lock_guard lock(seen->mutex);
    for (const auto& screen : seen->screens) {
      ASSERT_TRUE(screen.deviceId.has_value());
      // As the number of screens equals the number of panels, a panel drawn twice would leave
      // another out and show up in the set comparison.
      drawn.insert(*screen.deviceId);
      EXPECT_EQ(screen.width, 128u);
      EXPECT_EQ(screen.height, 64u);
      ASSERT_EQ(screen.attachment.size(), 1024u);  // eight bands of 128 columns
      // The frame: the top row is bit 0 of band 0, the bottom row bit 7 of band 7.
      EXPECT_EQ(screen.attachment[0] & 0x01, 0x01);
      EXPECT_EQ(screen.attachment[7 * 128] & 0x80, 0x80);
      // Byte 960 is column 64 of the last band; the mask leaves out bit 7, the frame's bottom row.
      EXPECT_EQ(screen.attachment[7 * 128 + 64] & 0x7F, 0);  // inside the frame, below the text
      if (*screen.deviceId == L"KP412-01") before = screen.attachment;
    }
  }
  std::set<std::wstring> expected;
  for (const auto& panel : panels) expected.insert(text::UTF8_UTF16(panel.deviceId));
  EXPECT_EQ(drawn, expected);
  clients.front()->SendMsgButton(Network::Tolvane::JsonMsgButtonEvent(5, 2, 1, L"KP412-01"));
  ASSERT_TRUE(seen->WaitFor([&] { return seen->screens.size() == panels.size() + 1; }));
  std::lock_guard lock(seen->mutex);
  EXPECT_EQ(seen->screens.back().deviceId, std::optional<std::wstring>(L"KP412-01"));
  EXPECT_NE(seen->screens.back().attachment, before);  // the status line names the key
}

// Switching a panel's monitoring on sends its screen to the audio link; off, a blank screen.
TEST_F(SimIntercomTest, MonitoringAPanelSendsItsScreenAndStoppingBlanksIt) {
  const std::string session = Login("voder", "voder-demo");
  auto seen = Connect(session);
  // The first screens take indexes 0 to panels - 1, so those caused by monitoring start at index
  // `panels`.
  const std::size_t panels = intercom->Records().Panels().size();
  ASSERT_TRUE(seen->WaitFor([&] { return seen->screens.size() == panels; }));
  const auto monitor = [&](const std::string& id, const std::string& action, const std::string& state) {
    return simtest::Send(Base(), "PUT", "/api/device_monitored/" + id + "/" + action, session,
                         R"({"DeviceId":")" + id + R"(","MonitoredState":")" + state + "\"}")
        .status;
  };
  // The refused request must not draw anything either, since the next screen is expected to be
  // KP412-01's.
  EXPECT_EQ(monitor("no-such-panel", "start", "Monitored"), 404);
  ASSERT_EQ(monitor("KP412-01", "start", "Monitored"), 200);
  // Waiting here before the stop request fixes the order: the drawn screen first, the blank one
  // after it.
  ASSERT_TRUE(seen->WaitFor([&] { return seen->screens.size() == panels + 1; }));
  ASSERT_EQ(monitor("KP412-01", "stop", "NotMonitored"), 200);
  ASSERT_TRUE(seen->WaitFor([&] { return seen->screens.size() == panels + 2; }));
  std::lock_guard lock(seen->mutex);
  const auto& shown = seen->screens[panels];
  const auto& blank = seen->screens[panels + 1];
  for (const auto* screen : {&shown, &blank}) {
    EXPECT_EQ(screen->deviceId, std::optional<std::wstring>(L"KP412-01"));
    EXPECT_EQ(screen->screenId, 0u);
    ASSERT_EQ(screen->attachment.size(), 1024u);
  }
  EXPECT_EQ(shown.attachment[0] & 0x01, 0x01);  // the frame
  EXPECT_TRUE(std::all_of(blank.attachment.begin(), blank.attachment.end(), [](std::uint8_t b) { return b == 0; }));
}

// The audio link is answered with the stream "server.json" names, and the peer's RTP rides it.
TEST_F(SimIntercomTest, TheAudioLinkGetsTheDemosStreamAndThePeersPackets) {
  // The result isn't needed; `clients` keeps the link open.
  Connect(Login("voder", "voder-demo"));
  ASSERT_NE(intercom->Audio(), nullptr);
  std::wstring connect;
  // The predicate also stores the frame's text as it searches, so `connect` is filled once the
  // wait succeeds.
  ASSERT_TRUE(intercom->Sessions()->WaitFor([&](const std::vector<sim::SessionLink>& links) {
    for (const auto& link : links)
      for (const auto& frame : link.frames)
        if (!frame.incoming && frame.name == L"audio-connect") connect = frame.text;
    return !connect.empty();
  }));
  // A plain text search, which relies on the JSON being written without spaces.
  EXPECT_NE(connect.find(L"\"RtpAudioPacketLengthMs\":10"), std::wstring::npos) << text::UTF16_UTF8(connect);
  EXPECT_NE(connect.find(L"\"SamplingRate\":48000"), std::wstring::npos);
  const auto until = std::chrono::steady_clock::now() + kLimit;
  // Polls the counter until the deadline and leaves the verdict to the check after the loop. At 10
  // ms a packet, ten packets are about 0.1 s of sound.
  while (intercom->Audio()->PacketsSent() < 10 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(10ms);
  EXPECT_GE(intercom->Audio()->PacketsSent(), 10u);
}

// A `make run`-like session: nothing but the server's idle frames for longer than the client's
// silence limit (10 s), and neither link is made anew.
TEST_F(SimIntercomTest, IdleFramesKeepTheConsolesLinksPastItsSilenceLimit) {
  Connect(Login("voder", "voder-demo"));
  ASSERT_TRUE(LinksUp(1));
  ASSERT_TRUE(intercom->Sessions()->WaitFor(
      [](const std::vector<sim::SessionLink>& links) {
        std::size_t past = 0;
        // Twelve idle frames one second apart take about 12 s, beyond the 10 s limit. A link
        // closed on the way doesn't count.
        for (const auto& link : links) past += link.open && link.idleSent >= 12;  // 1 s apart
        return past == 2;
      },
      40s));
  // One accept for each of the two links; a link made anew would raise this to 3.
  EXPECT_EQ(intercom->Sessions()->AcceptedCount(), 2u);
  EXPECT_EQ(clients.front()->GetAttempts(1), 0u);
  EXPECT_EQ(clients.front()->GetAttempts(2), 0u);
}

// Sends the filters as HTTP headers and passes no session. The status check isn't fatal, so the
// body is still parsed and returned after a mismatch.
value Query(const std::string& base, const std::string& page, const std::map<std::string, std::string>& headers,
            int expected = 200) {
  const simtest::Exchange answer = simtest::Send(base, "GET", page, {}, {}, headers);
  EXPECT_EQ(answer.status, expected) << page;
  return answer.Json();
}

TEST_F(SimIntercomTest, EventLogFiltersNarrowTheRowsAndTheNewRowsPullerGetsOnlyNewerOnes) {
  struct Case {
    const char* page;
    std::map<std::string, std::string> headers;
    std::size_t rows;
  };
  // The row counts belong to the demo's log data and change with it. An unknown header, an empty
  // time or an unreadable time filters nothing, while DoRequestInternalEvents raises /logs from 13
  // rows to 16.
  const Case cases[] = {
      {"/audit_logs", {}, 13},
      {"/audit_logs", {{"X-Unknown", "1"}, {"Accept", "application/json"}}, 13},
      {"/audit_logs", {{"AuthorNamePattern", "ADMIN"}}, 7},
      {"/audit_logs", {{"WorkstationIdPattern", "mcr"}}, 4},
      {"/audit_logs", {{"TaggedUserPattern", "coord"}}, 2},
      {"/audit_logs", {{"ActionTypesPattern", R"(["login"])"}}, 4},
      {"/audit_logs", {{"ActionTypesPattern", R"(["user_creation","logout"])"}}, 4},
      {"/audit_logs", {{"IntervalStart", "2024-05-14 07:01:00.000"}}, 9},
      {"/audit_logs", {{"IntervalEnd", "2024-05-14 07:00:45.000"}}, 3},
      {"/audit_logs", {{"IntervalStart", "not a date"}}, 13},
      {"/logs", {}, 13},
      {"/logs", {{"DoRequestInternalEvents", "true"}}, 16},
      {"/logs", {{"ConnectionIdPattern", "conn-01"}}, 3},
      {"/logs", {{"AbonentTitlePattern", "camera"}}, 2},
      {"/logs", {{"DeviceIdPattern", "DECT-09"}}, 3},
      {"/logs", {{"VariableTypes", R"(["GPI"])"}, {"DoRequestInternalEvents", "true"}}, 1},
      {"/logs", {{"SlotPattern", R"([{"Button":{"DeviceType":"KP412","Page":0,"ButtonNumber":4}}])"}}, 2},
      {"/logs", {{"SlotPattern", R"([{"FreeChannelSlotType":"Slot"}])"}}, 7},
      {"/logs", {{"ConnectionTitlePattern", "camera crew"}}, 2},
      {"/statistics", {}, 7},
      {"/statistics", {{"CommutationType", "Intercom"}}, 2},
      {"/statistics", {{"UserCreatedPattern", "admin"}}, 2},
      {"/statistics", {{"AbonentTitlePattern", "Floor"}}, 3},
      {"/statistics", {{"StatisticsIntervalStart", "2024-05-14 07:30:00.000"}}, 6},
      {"/statistics", {{"ConnectionTitlePattern", "hotline"}}, 1},
      {"/system_logs", {}, 20},
      {"/system_logs", {{"IntervalStart", ""}}, 20},
      {"/system_logs", {{"IntervalStart", "2024-05-14 07:06:00.000"}}, 3},
      {"/system_logs", {{"IntervalStart", "2024-05-14 07:06:00"}}, 2},  // the puller: later seconds only
  };
  // With the REST side's TLS pair the service speaks HTTPS, at the address the service list names.
  const std::string base = intercom->EventLog().BaseUrl();
  ASSERT_EQ(base.rfind("https://127.0.0.1:", 0), 0u) << base;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + (c.headers.empty() ? "" : c.headers.begin()->first));
    const value answer = Query(base, c.page, c.headers);
    const char* key = std::string(c.page) == "/statistics" ? "ConnectionStatistics" : "Logs";
    ASSERT_TRUE(answer.has_array_field(key));
    EXPECT_EQ(answer.at(key).size(), c.rows);
  }
  // Unlike an unreadable date, a malformed JSON list is refused.
  Query(base, "/audit_logs", {{"ActionTypesPattern", "not json"}}, 400);
  Query(base, "/nothing", {}, 404);
  // Every request is kept with its path, headers and status.
  const std::vector<sim::EventLogRequest> kept = intercom->EventLog().Requests();
  // The 29 cases plus the two refused requests make 31. This has to come before the further
  // queries below, which would add to the list.
  ASSERT_EQ(kept.size(), std::size(cases) + 2);
  EXPECT_EQ(kept[2].path, "/audit_logs");
  EXPECT_EQ(kept[2].headers.at("AuthorNamePattern"), "ADMIN");
  EXPECT_EQ(kept[2].status, 200);
  EXPECT_EQ(kept.back().path, "/nothing");
  EXPECT_EQ(kept.back().status, 404);

  // A change adds system-log rows; the puller, given the last row's time, gets only those.
  const std::string session = Login("voder", "voder-demo");
  ASSERT_EQ(simtest::Send(Base(), "PUT", "/api/mixer_config", session, R"({"Sine2Freq":500})").status, 200);
  const value newer = Query(base, "/system_logs", {{"IntervalStart", "2024-05-14 08:00:00"}});
  ASSERT_GE(newer.at("Logs").size(), 2u);  // the login and the change
  // The timestamps are fixed in width and run from year to millisecond, so comparing text compares
  // time. Being above 08:00:00.999 means a row from 08:00:01.000 or later.
  for (const auto& row : newer.at("Logs").as_array())
    EXPECT_GT(row.at("EventTimestamp").as_string(), std::string("2024/05/14 08:00:00.999"));
  // The login is in the audit log now.
  EXPECT_EQ(Query(base, "/audit_logs", {}).at("Logs").size(), 14u);
  const value services = simtest::Send(Base(), "GET", "/api/event_log_query_services", session).Json();
  ASSERT_EQ(services.size(), 1u);
  EXPECT_EQ(services.at(0).at("Url").as_string(), base);
}

}  // namespace
