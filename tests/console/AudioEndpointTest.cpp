// The brain's audio wiring through a stand-in endpoint that records every call: Init, the stored
// "VoderConfig" and "ClientRtpParams" changes, the Opus description handed to the endpoint, the
// Warnings, and the repair of stored devices the audio system no longer knows.
#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ConsoleTestSupport.h"
#include "jsonmsg/ClientRtpParams.h"
#include "mediatypes/OpusAudioCodecParameters.h"

namespace {

using namespace TolVoder;
using Media::AudioProcessing::AudioProcessorEngineType;
using Media::AudioProcessing::AudioProcessorInfo;
using Media::AudioProcessing::AudioProcessorMode;

// Gives for example "tofile/Platform". The device type is left out; the word before it in the
// recorded call tells playback from capture.
std::wstring DeviceText(const media::AudioDeviceRef& d) {
  return d.Name + L"/" + media::AudioDriverTypeToStr(d.DriverType);
}

// Records the brain's calls as short texts; ResetRtp answers what the test says.
struct Calls {
  // Guards the log. AudioHarness takes the same mutex for its list of warnings.
  std::mutex mutex;
  std::vector<std::wstring> log;
  std::optional<Network::RtpIoInfo> lastReset;
  std::optional<AudioProcessorInfo> lastSettings;
  AudioProcessorEngineType engine = AudioProcessorEngineType::None;
  AudioProcessorMode mode = AudioProcessorMode::Async;
  bool refuseReset = false;
  // The handlers the brain installs. Tests call them directly to play a device that fails or
  // recovers.
  IAudioEndpoint::StateHandler capture, playback;

  void Add(std::wstring text) {
    std::lock_guard lock(mutex);
    log.push_back(std::move(text));
  }
  // Hands out the log and leaves it empty, so each call returns only what was recorded since the
  // one before.
  std::vector<std::wstring> Take() {
    std::lock_guard lock(mutex);
    return std::exchange(log, {});
  }
};

// The brain owns the endpoint, while the records belong to the harness and are held by reference.
// They must outlive the endpoint, whose Stop still writes to them.
class RecordingEndpoint : public IAudioEndpoint {
 public:
  explicit RecordingEndpoint(Calls& calls) : m_calls(calls) {}
  // Not logged, so the expected call lists do not mention it.
  void SetStateHandlers(StateHandler capture, StateHandler playback) override {
    m_calls.capture = std::move(capture);
    m_calls.playback = std::move(playback);
  }
  void CheckReconfigureAudio(unsigned record, unsigned playback, AudioProcessorEngineType engine,
                             const AudioProcessorInfo* settings, AudioProcessorMode mode) override {
    // A null pointer leaves the settings recorded last in place. Engine and mode are kept beside
    // the log, whose text names only the two queue sizes.
    if (settings) m_calls.lastSettings = *settings;
    m_calls.engine = engine;
    m_calls.mode = mode;
    m_calls.Add(L"queues " + std::to_wstring(record) + L"/" + std::to_wstring(playback));
  }
  ErrInfo SetPlaybackDevice(const media::AudioDeviceRef& device) override {
    m_calls.Add(L"playback " + DeviceText(device));
    return ERR_INFO();
  }
  ErrInfo SetCaptureDevice(const media::AudioDeviceRef& device) override {
    m_calls.Add(L"capture " + DeviceText(device));
    return ERR_INFO();
  }
  void SetPacketPipeManager(std::shared_ptr<Network::PacketPipeManager> manager) override {
    m_calls.Add(manager ? L"pipes" : L"no pipes");
  }
  ErrInfo ResetRtp(const Network::RtpIoInfo& info) override {
    // The full description is kept even when the reset is then refused; the log text shows only
    // rate and channels.
    m_calls.lastReset = info;
    m_calls.Add(L"reset " + std::to_wstring(info.Format.GetSampleFrequency()) + L"/" +
                std::to_wstring(info.Format.GetNumberOfChannels()));
    ErrInfo err = ERR_INFO();
    // The error carries a text that OneWarningPerCause later looks for in the Warning.
    if (m_calls.refuseReset) err.StrError(L"transport refused").Silent();
    return err;
  }
  void Stop(bool verbose) override { m_calls.Add(verbose ? L"stop logged" : L"stop"); }
  Media::RtpAudioClient* Client() override { return nullptr; }

 private:
  Calls& m_calls;
};

// A brain whose endpoint records, with the Warnings it fires. By default its settings choose no
// profile, so that no session link comes and goes (each drop removes the RTP parameters).
struct AudioHarness {
  explicit AudioHarness(std::vector<Storage::SetValuesArgItem> seed = {{VoderConfigKey,
                                                                        VoderConfigValue::CreateNewValue()}})
      : h(std::move(seed)) {
    // Must be set before Init, which already makes calls on the endpoint. The lambda captures
    // this, so the harness has to stay where it was built.
    h.brain->SetAudioEndpointFactory([this](metrics::Registry&) -> std::unique_ptr<IAudioEndpoint> {
      return std::make_unique<RecordingEndpoint>(calls);
    });
    h.brain->AddEventHandler(AudioWarningEventId, [this](const Sync::Event& ev) {
      if (const auto* w = dynamic_cast<const AudioWarningEvent*>(&ev)) {
        std::lock_guard lock(calls.mutex);
        warnings.push_back(w->data);
      }
    });
  }
  bool Start() {
    if (!h.Init() || !h.Start()) return false;
    // The session client's start-up work, and what it posts in turn, is done.
    h.brain->DoVoidFuncSync([] {});
    h.brain->DoVoidFuncSync([] {});
    return true;
  }
  std::vector<std::wstring> Warnings() {
    // A synchronous call after the change: the warning event, fired asynchronously before it,
    // has been handled.
    h.brain->DoVoidFuncSync([] {});
    // Returns a copy of everything gathered so far and does not clear it, so the counts in a test
    // add up over its whole run.
    std::lock_guard lock(calls.mutex);
    return warnings;
  }
  // Stores on the brain thread and returns the calls the change caused.
  std::vector<std::wstring> After(const std::wstring& key, std::shared_ptr<const Storage::ValueBase> value) {
    // Drops what earlier steps recorded, such as the calls made during Init, so that the result
    // belongs to this change alone. Comparing it with an empty list is therefore a real check that
    // nothing was called.
    calls.Take();
    h.Set(key, std::move(value));
    return calls.Take();
  }

  // Members are destroyed in reverse order, so the brain in h goes first. Its endpoint and event
  // handler refer to calls and warnings, which must still exist then.
  Calls calls;
  std::vector<std::wstring> warnings;
  test::BrainHarness h;
};

Tolvane::Core::ClientRtpParamsValue::Ptr Params(media::AudioCodecType codec, std::uint32_t rate,
                                                std::uint32_t channels) {
  auto params = Tolvane::Core::ClientRtpParamsValue::CreateNewValue();
  // A mark to recognise later: the Opus test checks that it reaches the endpoint unchanged.
  params->Transport.UseTcp = true;
  params->Format.Setup(codec, rate, channels, nullptr);
  params->RtpFrameLengthMs = 10u;
  return params;
}

// Returns a copy, since editing the stored object in place would leave the brain no old value to
// compare with. Settings must be stored when this is called; after they have been removed there is
// nothing to clone.
VoderConfigValue::Ptr StoredConfig(AudioHarness& a) {
  return AsValue<VoderConfigValue>(a.h.Get(VoderConfigKey))->Clone();
}

const media::AudioDeviceRef kTofile{L"tofile", media::AudioDeviceType::Playback, media::AudioDriverType::Platform};
const media::AudioDeviceRef kTonein{L"tonein", media::AudioDeviceType::Capture, media::AudioDriverType::Platform};

TEST(BrainAudio, InitConfiguresTheEndpointFromTheStoredSettings) {
  auto config = VoderConfigValue::CreateNewValue();
  config->OutputAudioDevice = kTofile;
  config->InputAudioDevice = kTonein;
  config->RecordQueueSizeMs = 30;
  config->PlaybackQueueSizeMs = 70;
  AudioHarness a({{VoderConfigKey, config}});
  // Only Init runs here, without Start: the endpoint is configured before the brain starts. No
  // reset is expected, as no RTP parameters are stored.
  ASSERT_TRUE(a.h.Init());
  EXPECT_EQ(a.calls.Take(), (std::vector<std::wstring>{L"queues 30/70", L"playback tofile/Platform",
                                                       L"capture tonein/Platform", L"pipes"}));
  EXPECT_EQ(a.calls.engine, AudioProcessorEngineType::WebRTC3);
  EXPECT_EQ(a.calls.mode, AudioProcessorMode::Sync);
  ASSERT_TRUE(a.calls.lastSettings);
  EXPECT_EQ(*a.calls.lastSettings, VoderBrain::CreateAudioProcInfo());
  const AudioProcessorInfo& s = *a.calls.lastSettings;
  EXPECT_TRUE(s.EchoCancellerEnabled && s.SilenceDetectorEnabled);
  EXPECT_FALSE(s.EchoDetectorEnabled || s.NoiseSuppressionEnabled || s.GainControllerEnabled ||
               s.TransientSuppressionEnabled || s.HighPassFilterEnabled || s.MobileMode);
  EXPECT_EQ(s.EchoDelay, 0);
  EXPECT_EQ(s.DetectionPeriodMs, 1000);
  EXPECT_EQ(s.NearEndFormat.GetNumberOfChannels(), 2u);
  EXPECT_EQ(s.OutputFormat.GetNumberOfChannels(), 2u);
  EXPECT_EQ(a.h.brain->GetRtpAudioClient(), nullptr);  // a stand-in has no client behind it
  // Deinit is called by hand so that its Stop can be observed. Clearing the flag keeps the harness
  // from doing it a second time.
  a.h.brain->Deinit();
  a.h.initialized = false;
  // Shutting down stops the endpoint with verbose set, whereas removing the RTP parameters gives a
  // plain "stop".
  EXPECT_EQ(a.calls.Take(), (std::vector<std::wstring>{L"stop logged"}));
}

TEST(BrainAudio, ConsoleSettingsChangesAgainstTheCallsTheyCause) {
  struct Case {
    const char* name;
    // Whether RTP parameters are stored before the edit. A reset needs them, so the same edit can
    // have different results.
    bool storedParams;
    std::function<void(VoderConfig&)> edit;
    std::vector<std::wstring> calls;
  };
  // The expected calls are the complete list, so an empty one means the endpoint is left alone.
  // Changing one queue size sends both, with 50 as the other: 20/50 or 50/90. The channel count of
  // the settings triggers a reset, but the format comes from the stored parameters: the settings
  // say 1 and the reset still says 16000/2.
  const Case cases[] = {
      {"output device", false, [](VoderConfig& c) { c.OutputAudioDevice = kTofile; }, {L"playback tofile/Platform"}},
      {"input device", false, [](VoderConfig& c) { c.InputAudioDevice = kTonein; }, {L"capture tonein/Platform"}},
      {"record queue", false, [](VoderConfig& c) { c.RecordQueueSizeMs = 20; }, {L"queues 20/50"}},
      {"playback queue", false, [](VoderConfig& c) { c.PlaybackQueueSizeMs = 90; }, {L"queues 50/90"}},
      {"channel count with parameters stored",
       true,
       [](VoderConfig& c) { c.RtpAudioFormat.SetNumberOfChannels(1); },
       {L"reset 16000/2"}},
      {"channel count without parameters", false, [](VoderConfig& c) { c.RtpAudioFormat.SetNumberOfChannels(1); }, {}},
      {"rate alone, parameters stored", true, [](VoderConfig& c) { c.RtpAudioFormat.SetSampleFrequency(48000); }, {}},
      {"a tree flag alone", true, [](VoderConfig& c) { c.TreeViewShowDeviceName = false; }, {}},
      {"language and profile",
       true,
       [](VoderConfig& c) {
         c.Language = TolvaneCommon::Language::ru;
         c.ServerConnectionId = L"X";
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new harness for each case, so that neither the stored values nor the calls of one reach
    // the next.
    AudioHarness a;
    ASSERT_TRUE(a.Start());
    // Stored before the edit, so the reset this causes by itself is discarded when After empties
    // the log.
    if (c.storedParams)
      a.h.Set(Tolvane::Core::ClientRtpParamsTypeId, Params(media::AudioCodecType::PCM16Fixed, 16000, 2));
    auto config = StoredConfig(a);
    c.edit(*config);
    EXPECT_EQ(a.After(VoderConfigKey, config), c.calls);
  }
}

// Removing the settings and storing them again leaves no old value to compare with, so devices,
// queues and stream are all set anew. The rate and channel count in the reset again come from the
// parameters stored at the beginning.
TEST(BrainAudio, ConsoleSettingsWithoutAnOldValueApplyEverything) {
  AudioHarness a;
  ASSERT_TRUE(a.Start());
  a.h.Set(Tolvane::Core::ClientRtpParamsTypeId, Params(media::AudioCodecType::PCM16Fixed, 48000, 1));
  auto config = StoredConfig(a);
  EXPECT_TRUE(a.After(VoderConfigKey, nullptr).empty());  // removed: nothing to follow
  EXPECT_EQ(a.After(VoderConfigKey, config),
            (std::vector<std::wstring>{L"playback default/Platform", L"capture default/Platform", L"queues 50/50",
                                       L"reset 48000/1"}));
}

TEST(BrainAudio, RtpParametersNewIdenticalRemovedAndWithoutSettings) {
  AudioHarness a;
  ASSERT_TRUE(a.Start());
  const auto key = Tolvane::Core::ClientRtpParamsTypeId;
  EXPECT_EQ(a.After(key, Params(media::AudioCodecType::PCM16Fixed, 48000, 1)),
            std::vector<std::wstring>{L"reset 48000/1"});
  // Params builds a new object each time, so this shows that the contents are compared and not the
  // pointers.
  EXPECT_TRUE(a.After(key, Params(media::AudioCodecType::PCM16Fixed, 48000, 1)).empty());  // identical
  EXPECT_EQ(a.After(key, Params(media::AudioCodecType::PCM16Fixed, 24000, 2)),
            std::vector<std::wstring>{L"reset 24000/2"});
  EXPECT_EQ(a.After(key, nullptr), std::vector<std::wstring>{L"stop"});
  // Without console settings nothing follows the parameters.
  a.After(VoderConfigKey, nullptr);
  // With the settings gone, neither new parameters nor their removal reaches the endpoint; not
  // even a stop is sent.
  EXPECT_TRUE(a.After(key, Params(media::AudioCodecType::PCM16Fixed, 48000, 1)).empty());
  EXPECT_TRUE(a.After(key, nullptr).empty());
}

// Whatever codec the parameters name, the endpoint is given Opus with the same rate and channel
// count. Values that cannot be used stop the endpoint and give one Warning that names the refused
// value.
TEST(BrainAudio, TheEndpointAlwaysGetsOpusInTenMillisecondFrames) {
  struct Case {
    const char* name;
    media::AudioCodecType codec;
    std::uint32_t rate, channels;
    const wchar_t* refused;  // the value the Warning names; null when accepted
  };
  // The accepted rates here are 8000, 16000, 24000 and 48000 Hz, all of which Opus supports;
  // 44100, 96000 and 0 are refused. Six channels pass, while 0 and 256 do not. G.726 is accepted
  // as input because only its rate and channels are carried over.
  const Case cases[] = {
      {"PCM 48 kHz mono", media::AudioCodecType::PCM16Fixed, 48000, 1, nullptr},
      {"PCM 16 kHz stereo", media::AudioCodecType::PCM16Fixed, 16000, 2, nullptr},
      {"G.726 at 8 kHz", media::AudioCodecType::G726, 8000, 1, nullptr},
      {"Opus 24 kHz, six channels", media::AudioCodecType::OPUS, 24000, 6, nullptr},
      {"44.1 kHz", media::AudioCodecType::PCM16Fixed, 44100, 2, L"44100 Hz"},
      {"96 kHz", media::AudioCodecType::PCM16Fixed, 96000, 1, L"96000 Hz"},
      {"no rate", media::AudioCodecType::PCM16Fixed, 0, 1, L"0 Hz"},
      {"no channels", media::AudioCodecType::PCM16Fixed, 48000, 0, L"channel count 0"},
      {"too many channels", media::AudioCodecType::PCM16Fixed, 48000, 256, L"channel count 256"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioHarness a;
    ASSERT_TRUE(a.Start());
    const std::vector<std::wstring> got =
        a.After(Tolvane::Core::ClientRtpParamsTypeId, Params(c.codec, c.rate, c.channels));
    const std::vector<std::wstring> warnings = a.Warnings();
    if (c.refused != nullptr) {
      // Refused parameters do not leave an earlier stream running: the endpoint gets a stop and no
      // reset.
      EXPECT_EQ(got, std::vector<std::wstring>{L"stop"});
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.refused), std::wstring::npos) << text::UTF16_UTF8(warnings[0]);
      continue;
    }
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(got.size(), 1u);
    ASSERT_TRUE(a.calls.lastReset);
    const media::AudioFormat& format = a.calls.lastReset->Format;
    EXPECT_EQ(format.GetCodecType(), media::AudioCodecType::OPUS);
    EXPECT_EQ(format.GetSampleFrequency(), c.rate);
    EXPECT_EQ(format.GetNumberOfChannels(), c.channels);
    const auto* opus = dynamic_cast<const media::OpusAudioCodecParameters*>(format.GetCodecSpecificParameters().get());
    ASSERT_NE(opus, nullptr);
    // 5003 is OPUS_FRAMESIZE_10_MS in the Opus library, the constant for frames of ten
    // milliseconds. It is not a length in samples or microseconds.
    EXPECT_EQ(static_cast<int>(opus->frameSize), 5003);
    EXPECT_EQ(opus->application, media::OpusAudioCodecParameters().application);  // the rest at defaults
    EXPECT_TRUE(a.calls.lastReset->Transport.UseTcp);                             // the rest as the server said
  }
}

// Five failures are reported in the first part, two refused resets, two from capture and one from
// playback, and three Warnings come out. Repeats with the same text are held back until something
// about their cause changes.
TEST(BrainAudio, OneWarningPerCause) {
  AudioHarness a;
  ASSERT_TRUE(a.Start());
  const auto key = Tolvane::Core::ClientRtpParamsTypeId;
  a.calls.refuseReset = true;
  a.After(key, Params(media::AudioCodecType::PCM16Fixed, 48000, 1));
  // Removing the parameters in between makes the next store a real change, so the reset is tried
  // and refused again. The removal does not make the brain forget that it has already warned.
  a.After(key, nullptr);
  a.After(key, Params(media::AudioCodecType::PCM16Fixed, 48000, 1));  // the same refusal again
  // Device failures, reported from the devices' side, each once per text.
  a.calls.capture(false, L"cannot open tonein");
  a.calls.capture(false, L"cannot open tonein");
  // A report of success with an empty text adds no Warning.
  a.calls.capture(true, L"");
  a.calls.playback(false, L"cannot open tofile");
  std::vector<std::wstring> warnings = a.Warnings();
  // The Warnings come in the order of their causes. ASSERT is needed because the next lines index
  // into the list.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find(L"transport refused"), std::wstring::npos);
  EXPECT_NE(warnings[1].find(L"capture device: cannot open tonein"), std::wstring::npos);
  EXPECT_NE(warnings[2].find(L"playback device: cannot open tofile"), std::wstring::npos);
  // A new choice of device is a new chance: its failure is told again.
  auto config = StoredConfig(a);
  config->InputAudioDevice = kTonein;
  a.After(VoderConfigKey, config);
  a.calls.capture(false, L"cannot open tonein");
  // The list keeps growing, so this is the three from before plus one. The failure text is the
  // same as earlier; only the newly chosen device lets it through.
  EXPECT_EQ(a.Warnings().size(), 4u);
}

// Init compares the stored devices with those the audio system lists and replaces an unknown one
// by the default of its direction. Output and input are judged separately, so a bad one does not
// cost the user the good one.
TEST(CheckKeyStorage, StoredDevicesTheAudioSystemNoLongerKnowsGetTheDefault) {
  using media::AudioDeviceRef;
  using media::AudioDeviceType;
  using media::AudioDriverType;
  const AudioDeviceRef defaultOut{L"default", AudioDeviceType::Playback, AudioDriverType::Platform};
  const AudioDeviceRef defaultIn{L"default", AudioDeviceType::Capture, AudioDriverType::Platform};
  const AudioDeviceRef goneOut{L"usb-headset", AudioDeviceType::Playback, AudioDriverType::Platform};
  const AudioDeviceRef goneIn{L"usb-mic", AudioDeviceType::Capture, AudioDriverType::Platform};
  const AudioDeviceRef nullOut{L"Null", AudioDeviceType::Playback, AudioDriverType::Emulation};
  const AudioDeviceRef sinusIn{L"Sinus", AudioDeviceType::Capture, AudioDriverType::Emulation};
  const AudioDeviceRef organIn{L"Organ", AudioDeviceType::Capture, AudioDriverType::Emulation};
  const AudioDeviceRef tofileAsEmulation{L"tofile", AudioDeviceType::Playback, AudioDriverType::Emulation};
  struct Case {
    const char* name;
    AudioDeviceRef out, in;
    // Whether the repair stores a new settings value. It should not when both devices are known or
    // when the result would equal what is already stored.
    bool written;
    AudioDeviceRef wantOut, wantIn;
  };
  // A device is known by name and driver together: tofile exists under Platform, but the same name
  // under Emulation is replaced. The replacement uses the Platform driver even when the lost
  // device was an emulated one, as the Organ case shows.
  const Case cases[] = {
      {"both platform devices known", kTofile, kTonein, false, kTofile, kTonein},
      {"both emulated devices known", nullOut, sinusIn, false, nullOut, sinusIn},
      {"output unknown", goneOut, kTonein, true, defaultOut, kTonein},
      {"input unknown", kTofile, goneIn, true, kTofile, defaultIn},
      {"both unknown", goneOut, goneIn, true, defaultOut, defaultIn},
      {"an emulated device that does not exist", nullOut, organIn, true, nullOut, defaultIn},
      {"a platform name under the emulation driver", tofileAsEmulation, sinusIn, true, defaultOut, sinusIn},
      // No "default" is listed here (no card): repairing it would change nothing.
      {"the defaults themselves, unlisted", defaultOut, defaultIn, false, defaultOut, defaultIn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = VoderConfigValue::CreateNewValue();
    config->OutputAudioDevice = c.out;
    config->InputAudioDevice = c.in;
    config->Language = TolvaneCommon::Language::ru;
    AudioHarness a({{VoderConfigKey, config}});
    // The repair belongs to Init, so the stored value can be examined without starting the brain.
    ASSERT_TRUE(a.h.Init());
    const auto stored = AsValue<VoderConfigValue>(a.h.Get(VoderConfigKey));
    ASSERT_TRUE(stored);
    // Compares pointers, not contents. If nothing was written, the storage still holds the very
    // object it was seeded with; a repair puts another object in its place.
    EXPECT_EQ(stored.get() != config.get(), c.written);
    EXPECT_EQ(stored->OutputAudioDevice, c.wantOut);
    EXPECT_EQ(stored->InputAudioDevice, c.wantIn);
    EXPECT_EQ(stored->Language, TolvaneCommon::Language::ru);  // the rest kept
  }
}

}  // namespace
