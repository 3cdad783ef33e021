// The console as an audio endpoint. The bridge's device lists against the tests' ALSA
// configuration, mute and gain before the client exists; then, end to end and offscreen, the
// brain with its window against the simulator (REST, session links, the RTP peer of the audio
// link) on the simulated sound card: login brings the RTP parameters (in memory only), the
// simulator decodes the captured tone, the console plays the simulator's tone into its playback
// file, gain and mute act on it, a scripted stream with loss and reordering plays through, a
// kick-out stops the audio and a new login resumes it; a bad
// "audio-connect" gives one Warning and a working window; and once more on "Sinus" and "Null".
#include <gtest/gtest.h>

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "UiTestSupport.h"
#include "jsonmsg/ClientRtpParams.h"
#include "rest/IRestClient.h"
#include "rest/LoginParams.h"
#include "rtp/RtpAudioClient.h"
#include "sim/SimAudio.h"
#include "sim/SimSession.h"

namespace {

using namespace TolVoder;
namespace Ev = TolvaneCommon::Event;
using test::Script;
using test::Window;

std::vector<QString> Names(const QVariantList& list) {
  std::vector<QString> out;
  for (const QVariant& entry : list) out.push_back(entry.toMap().value("string").toString());
  return out;
}

TEST(BridgeAudio, DeviceListsAreTheLocalPcmsOfEachDirection) {
  auto app = test::MakeApp();
  test::GuiHarness h;
  EXPECT_EQ(Names(h.Bridge().getOutputAudioDevices()), (std::vector<QString>{"null", "tofile"}));
  EXPECT_EQ(Names(h.Bridge().getInputAudioDevices()), (std::vector<QString>{"null", "tonein"}));
  // A configuration without a listed PCM: both lists empty (asked afresh each time).
  const std::string empty = test::UseTestAudio().folder + "/empty.conf";
  std::ofstream(empty) << "pcm.hidden { type null }\n";
  ::setenv("ALSA_CONFIG_PATH", empty.c_str(), 1);
  const QVariantList outputs = h.Bridge().getOutputAudioDevices();
  const QVariantList inputs = h.Bridge().getInputAudioDevices();
  ::setenv("ALSA_CONFIG_PATH", test::UseTestAudio().config.c_str(), 1);
  EXPECT_TRUE(outputs.isEmpty());
  EXPECT_TRUE(inputs.isEmpty());
  EXPECT_EQ(h.Bridge().getOutputAudioDevices().size(), 2);
}

TEST(BridgeAudio, MuteAndGainBeforeTheClientExistsDoNothing) {
  auto app = test::MakeApp();
  test::BrainHarness h({}, &CreateQtGuiController);
  Ui::QmlBridge early(*h.brain);  // the brain not initialised: no RTP client yet
  early.mutePlaybackAudio(true);
  early.setPlaybackGain(0.25f);
  ASSERT_TRUE(h.Init());
  Media::RtpAudioClient* client = h.brain->GetRtpAudioClient();
  ASSERT_NE(client, nullptr);
  EXPECT_FALSE(client->PlaybackMuted());
  EXPECT_TRUE(client->GetPlaybackGains().empty());
  static_cast<GuiController*>(h.brain->GetGuiController())->Bridge().mutePlaybackAudio(true);
  EXPECT_TRUE(client->PlaybackMuted());
}

// The end-to-end steps read ranges of a growing file: a range past its end is cut, not padded.
TEST(SimAudioFile, RangesAndSizeOfAnS16File) {
  const std::string file = test::UseTestAudio().folder + "/range.raw";
  ASSERT_TRUE(sim::WriteS16File(file, {0.0f, 0.25f, -0.5f, 0.75f}));
  EXPECT_EQ(sim::S16FileFrames(file), 4u);
  EXPECT_EQ(sim::ReadS16File(file, 1, 2), (std::vector<float>{0.25f, -0.5f}));
  EXPECT_EQ(sim::ReadS16File(file, 3, 5), (std::vector<float>{0.75f}));
  EXPECT_TRUE(sim::ReadS16File(file, 4, 1).empty());
  EXPECT_EQ(sim::ReadS16File(file).size(), 4u);
  EXPECT_EQ(sim::S16FileFrames(file + ".missing"), 0u);
}

// ---- end to end ------------------------------------------------------------------------------

constexpr std::uint32_t kRate = 48000;  // the simulated card's and the link's
constexpr double kSimToneHz = 1000.0;
constexpr double kSimToneDbfs = -12.0;

std::wstring AudioConnect(std::uint32_t rate) {
  return L"\"RecvDelay\":4,\"RecvDelayMax\":12,\"SamplingRate\":" + std::to_wstring(rate) +
         L",\"Channels\":1,\"RtpAudioPacketLengthMs\":10";
}

class AudioEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove(test::UseTestAudio().played);
    ASSERT_TRUE(test::StartPair(rest, session));
    peer.SetFormat(kRate, 1);
    peer.PlayTone(kSimToneHz, kSimToneDbfs);
    session.SetAudioLinkHandler([this](const Network::IJsonTcpConnectPtr& link) { peer.Attach(link); });
  }
  void TearDown() override {
    session.Stop();
    rest.Stop();
  }
  // A brain with its window, the profile at the simulator, the given devices stored.
  std::unique_ptr<test::GuiHarness> Console(const media::AudioDeviceRef& out, const media::AudioDeviceRef& in) {
    auto profile = test::SessionProfile(L"P1", rest, session);
    auto config = test::ConfigChoosing(L"P1");
    config->OutputAudioDevice = out;
    config->InputAudioDevice = in;
    auto h = std::make_unique<test::GuiHarness>(
        std::vector<Storage::SetValuesArgItem>{{L"P1", profile}, {VoderConfigKey, config}});
    EXPECT_TRUE(h->brain.Start());
    return h;
  }
  // Once the REST side has found the active server.
  static bool LogIn(test::GuiHarness& h) {
    if (h.brain.Seen(Ev::RestClientPollStateEventId) == 0) return false;
    auto params = std::make_shared<RestApi::LoginParams>();
    params->Login = L"admin";
    params->Password = L"admin-pass";
    h.brain.brain->GetRestClient()->LogIn(params);
    return true;
  }
  static bool HasRtpParams(test::GuiHarness& h) { return h.brain.Get(Tolvane::Core::ClientRtpParamsTypeId) != nullptr; }
  static bool AudioStopped(test::GuiHarness& h) {
    const Media::RtpAudioClient* client = h.brain.brain->GetRtpAudioClient();
    bool stopped = false;
    h.brain.brain->DoVoidFuncSync([&] {
      stopped = (!client->HasCaptureDevice() || !client->GetCaptureDevice()->Started()) &&
                (!client->HasPlaybackDevice() || !client->GetPlaybackDevice()->Started());
    });
    return stopped;
  }
  // The last `seconds` of what the simulator decoded, once it has that much since the clear.
  std::optional<sim::ToneLevel> Heard(double seconds) {
    const std::vector<float> got = peer.Received();
    const auto want = static_cast<std::size_t>(seconds * kRate);
    if (got.size() < 2 * want) return std::nullopt;  // the first part is the start-up
    return sim::MeasureTone(std::vector<float>(got.end() - static_cast<std::ptrdiff_t>(want), got.end()), 1, kRate);
  }
  // The last `seconds` of the playback file, once it grew by `after` seconds beyond `mark`.
  // Only the tail is read: the file holds minutes of audio by then, and the steps poll it.
  std::optional<sim::ToneLevel> Played(std::size_t mark, double after, double seconds) {
    const std::size_t size = PlayedFrames();
    if (size < mark + static_cast<std::size_t>(after * kRate)) return std::nullopt;
    const auto want = std::min(size, static_cast<std::size_t>(seconds * kRate));
    return sim::MeasureTone(sim::ReadS16File(test::UseTestAudio().played, size - want, want), 1, kRate);
  }
  // `from` to `to` seconds beyond `mark` of the playback file, once it holds that much: a stream
  // that ends is measured inside itself, however late the check runs.
  static std::optional<sim::ToneLevel> PlayedBetween(std::size_t mark, double from, double to) {
    const std::size_t end = mark + static_cast<std::size_t>(to * kRate);
    if (PlayedFrames() < end) return std::nullopt;
    const std::size_t begin = mark + static_cast<std::size_t>(from * kRate);
    return sim::MeasureTone(sim::ReadS16File(test::UseTestAudio().played, begin, end - begin), 1, kRate);
  }
  static std::size_t PlayedFrames() { return sim::S16FileFrames(test::UseTestAudio().played); }
  // A tone within 2 % of its frequency: a lost or repeated block, or a rate taken for another,
  // moves the count further.
  static bool Near(const std::optional<sim::ToneLevel>& t, double hz, double dbfs, double dbTolerance,
                   double hzTolerance = 0.02) {
    return t && std::abs(t->hz - hz) < hz * hzTolerance && std::abs(t->dbfs - dbfs) < dbTolerance;
  }
  bool KickOut(test::GuiHarness& h) {
    const std::vector<std::string> sessions = rest.Sessions();
    if (sessions.empty()) return false;
    rest.AddScript({sim::Script::KickOut, "", "GET", "/api/pfl", 440, "", 1, 0, sessions.front(), -1});
    h.brain.brain->GetRestClient()->GetPflParams();
    return true;
  }
  static bool Close(GuiController& gui) {
    if (Window(gui) == nullptr) return false;
    Window(gui)->close();
    return true;
  }

  sim::Server rest{test::ConsolePairConfig()};
  sim::SessionServer session;
  sim::AudioPeer peer;
};

const media::AudioDeviceRef kTofile{L"tofile", media::AudioDeviceType::Playback, media::AudioDriverType::Platform};
const media::AudioDeviceRef kTonein{L"tonein", media::AudioDeviceType::Capture, media::AudioDriverType::Platform};

TEST_F(AudioEndToEnd, TonesBothWaysGainMuteKickOutAndResume) {
  // Before the console: the level callbacks run on the device threads until the brain stops.
  std::atomic<float> capturePeak{0.0f}, playbackPeak{0.0f};
  session.SetAudioConnect(AudioConnect(kRate));
  auto h = Console(kTofile, kTonein);
  GuiController& gui = h->Gui();
  Ui::QmlBridge& bridge = h->Bridge();
  // The console sets no level callbacks; set here before any device runs (setting them while
  // audio runs would race with the device threads).
  Media::RtpAudioClient* client = h->brain.brain->GetRtpAudioClient();
  ASSERT_NE(client, nullptr);
  client->SetCaptureLevelChangedCallback([&](float peak) {
    if (peak > capturePeak.load()) capturePeak = peak;
  });
  client->SetPlaybackLevelChangedCallback([&](float peak) {
    if (peak > playbackPeak.load()) playbackPeak = peak;
  });
  auto app = test::MakeApp();
  std::size_t mark = 0;
  std::optional<sim::ToneLevel> last;
  Script steps({
      {"logged in", [&] { return LogIn(*h); }},
      {"RTP parameters stored", [&] { return HasRtpParams(*h); }},
      {"the simulator decodes the captured tone",
       [&] { return Near(last = Heard(1.0), test::TestAudio::kToneHz, test::TestAudio::kToneDbfs, 3.0); }},
      {"the console plays the simulator's tone",
       [&] {
         if (!Near(last = Played(0, 2.0, 0.5), kSimToneHz, kSimToneDbfs, 2.0)) return false;
         mark = PlayedFrames();
         bridge.setPlaybackGain(0.5f);
         return true;
       }},
      {"half the gain plays 6 dB lower",
       [&] {
         if (!Near(last = Played(mark, 1.0, 0.3), kSimToneHz, kSimToneDbfs - 6.02, 1.0)) return false;
         mark = PlayedFrames();
         bridge.mutePlaybackAudio(true);
         return true;
       }},
      {"muted plays silence",
       [&] {
         last = Played(mark, 1.0, 0.3);
         if (!last || last->dbfs > -80.0) return false;
         // A scripted stream: two frames lost, one three slots late.
         sim::RtpScript script = peer.ToneScript(kSimToneHz, kSimToneDbfs, 250);
         script.Lose(60);
         script.Lose(130);
         script.Delay(180, 3);
         // The mark before the stream starts, or a slow step would measure past its end.
         mark = PlayedFrames();
         bridge.mutePlaybackAudio(false);
         bridge.setPlaybackGain(1.0f);
         peer.PlayScript(script);
         return true;
       }},
      // Concealed and late frames shift the tone's phase, which the frequency count feels.
      {"the scripted stream plays through its loss and reordering",
       [&] { return Near(last = PlayedBetween(mark, 0.5, 2.2), kSimToneHz, kSimToneDbfs, 3.0, 0.06) && KickOut(*h); }},
      {"the kick-out stops the audio", [&] { return !HasRtpParams(*h) && AudioStopped(*h); }},
      {"a new login",
       [&] {
         if (bridge.loggedIn()) return false;
         peer.ClearReceived();
         return LogIn(*h);
       }},
      {"resumes the audio",
       [&] {
         return HasRtpParams(*h) && Near(last = Heard(1.0), test::TestAudio::kToneHz, test::TestAudio::kToneDbfs, 3.0);
       }},
      {"closed", [&] { return Close(gui); }},
  });
  const int result = gui.Exec(std::move(app), nullptr);
  EXPECT_EQ(result, 0) << "stuck at: " << steps.Stuck()
                       << (last ? " (last " + std::to_string(last->hz) + " Hz, " + std::to_string(last->dbfs) + " dBFS)"
                                : std::string());
  // Block peaks, linear: the meters reached the captured and the played tone's peak. The highest
  // block may stand above it (the canceller's and the decoder's transients after a gap), never
  // at twice the tone.
  const double capturedTone = std::sqrt(2.0) * std::pow(10.0, test::TestAudio::kToneDbfs / 20.0);
  const double playedTone = std::sqrt(2.0) * std::pow(10.0, kSimToneDbfs / 20.0);
  EXPECT_GT(capturePeak.load(), capturedTone - 0.05);
  EXPECT_LT(capturePeak.load(), 2.0 * capturedTone);
  EXPECT_GT(playbackPeak.load(), playedTone - 0.08);
  EXPECT_LT(playbackPeak.load(), 2.0 * playedTone);
  // The RTP parameters were never written to the storage files.
  EXPECT_TRUE(h->brain.brain->SyncStorage());
  for (const auto& entry : std::filesystem::recursive_directory_iterator(h->brain.dir.path()))
    EXPECT_EQ(entry.path().filename().string().find("ClientRtpParams"), std::string::npos) << entry.path();
}

TEST_F(AudioEndToEnd, AnAudioConnectOpusCannotCarryGivesOneWarningAndAWorkingWindow) {
  session.SetAudioConnect(AudioConnect(44100));
  auto h = Console(kTofile, kTonein);
  GuiController& gui = h->Gui();
  auto app = test::MakeApp();
  std::vector<std::pair<QString, int>> errors;
  QObject::connect(&h->Bridge(), &Ui::QmlBridge::newErrorAdded,
                   [&](const QString&, const QString& text, int type) { errors.emplace_back(text, type); });
  const auto warned = [&] {
    int n = 0;
    for (const auto& [text, type] : errors) n += text.contains("44100") ? 1 : 0;
    return n;
  };
  Script steps({
      {"logged in", [&] { return LogIn(*h); }},
      {"the Warning", [&] { return warned() > 0; }},
      {"the window works: the work area shows",
       [&] {
         auto* area = Window(gui) == nullptr ? nullptr : Window(gui)->findChild<QQuickItem*>("workArea");
         return area != nullptr && area->isVisible() && h->Bridge().dataLoaded();
       }},
      {"closed", [&] { return Close(gui); }},
  });
  EXPECT_EQ(gui.Exec(std::move(app), nullptr), 0) << "stuck at: " << steps.Stuck();
  EXPECT_EQ(warned(), 1);
  for (const auto& [text, type] : errors) {
    if (text.contains("44100")) {
      EXPECT_EQ(type, static_cast<int>(Ui::ErrorType::Warning));
    }
  }
  EXPECT_EQ(peer.PacketsReceived(), 0u);  // audio stayed off
}

TEST_F(AudioEndToEnd, EmulatedSinusAndNullDevices) {
  session.SetAudioConnect(AudioConnect(kRate));
  // The far end silent: the canceller takes a full-scale capture beside a far-end signal for
  // saturated echo and removes it.
  peer.PlaySilence();
  auto h = Console({L"Null", media::AudioDeviceType::Playback, media::AudioDriverType::Emulation},
                   {L"Sinus", media::AudioDeviceType::Capture, media::AudioDriverType::Emulation});
  GuiController& gui = h->Gui();
  auto app = test::MakeApp();
  std::optional<sim::ToneLevel> last;
  // The emulated source's sine: 1000 Hz (within 2 %) at full scale.
  const auto sinus = [&] {
    last = Heard(1.0);
    return last && std::abs(last->hz - 1000.0) < 1000.0 * 0.02 && last->dbfs > -10.0;
  };
  Script steps({
      {"logged in", [&] { return LogIn(*h); }},
      {"the simulator decodes the sine", sinus},
      {"kicked out", [&] { return KickOut(*h); }},
      {"the kick-out stops the audio", [&] { return !HasRtpParams(*h) && AudioStopped(*h); }},
      {"a new login",
       [&] {
         if (h->Bridge().loggedIn()) return false;
         peer.ClearReceived();
         return LogIn(*h);
       }},
      {"resumes the audio", sinus},
      {"closed", [&] { return Close(gui); }},
  });
  EXPECT_EQ(gui.Exec(std::move(app), nullptr), 0)
      << "stuck at: " << steps.Stuck()
      << (last ? " (last " + std::to_string(last->hz) + " Hz, " + std::to_string(last->dbfs) + " dBFS)"
               : std::string());
  EXPECT_FALSE(std::filesystem::exists(test::UseTestAudio().played));  // nothing played on the card
}

}  // namespace
