// The RTP audio client's device formats through a stand-in audio system: an emulated device
// that takes only 16-bit samples (the client converts both ways), and an ASIO device (no such
// driver here) whose settings and sample rate the stand-in records and answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "RtpTransportTestSupport.h"
#include "core/metrics/Registry.h"
#include "media/devices/AudioSystem.h"
#include "media/devices/IAudioSystem.h"
#include "rtp/RtpAudioClient.h"

namespace {

using Media::RtpAudioClient;
using Media::AudioProcessing::AudioProcessorEngineType;
using Media::AudioProcessing::AudioProcessorMode;

// Sends nothing anywhere: records what is sent and fills received blocks with 0.25 on the first
// channel and 0.5 on the second.
class RecordingRtpIo : public Network::IRtpIo {
 public:
  ErrInfo Init(const Network::RtpIoInfo& info) override {
    m_info = info;
    return ERR_INFO();
  }
  void Deinit() override {}
  ErrInfo Start() override { return ERR_INFO(); }
  void Stop() override {}
  bool IsStarted() const override { return true; }
  const Network::RtpIoInfo& GetInfo() const override { return m_info; }
  // Writes floats whatever the device's format is; turning them into 16-bit samples is left to the
  // client, which is what the test looks at.
  void RecvAudio(media::AudioBuffer& block) override {
    auto* s = reinterpret_cast<float*>(block.GetMemoryPtr());
    const std::size_t ch = block.GetNumChannels();
    const std::size_t n = static_cast<std::size_t>(block.GetNumPcmSamples().Get()) * ch;
    for (std::size_t i = 0; i < n; ++i) s[i] = 0.25f * static_cast<float>(i % ch + 1);
  }
  void RecvAudio(const std::vector<float*>&, const media::SampleCounter&) override {}
  void RecvAudioChan(float*, const media::SampleCounter&, unsigned int) override {}
  void SendAudio(const media::AudioBuffer& block) override {
    // Device threads may still be sending while a test reads or clears the list, so both sides
    // take this lock.
    std::lock_guard lock(m);
    const auto* s = reinterpret_cast<const float*>(block.GetMemoryPtr());
    // Copies the samples, as the block belongs to the caller. One call makes one entry, which lets
    // a test count blocks and check their lengths.
    sent.emplace_back(s, s + static_cast<std::size_t>(block.GetNumPcmSamples().Get()) * block.GetNumChannels());
  }
  void SendAudio(const std::vector<const float*>&, const media::SampleCounter&) override {}
  void SendAudioChan(const float*, const media::SampleCounter&, unsigned int) override {}
  bool IsStreamOk() const override { return true; }
  void SetRtpInputEventHandler(const InputEventHandler&) override {}
  bool CollectStatistics(std::wostringstream&) override { return false; }

  std::mutex m;
  std::vector<std::vector<float>> sent;
  Network::RtpIoInfo m_info;
};

// What an ASIO device was given, and the rate it runs at.
struct AsioRecord {
  // Guards the init lists and the rate. The devices take it in Init and GetSampleFrequency, so a
  // test must release it before calling the client, or the call would block on a mutex its own
  // thread holds.
  std::mutex m;
  std::vector<media::AudioDeviceInitSettingsASIO> captureInits, playbackInits;
  std::uint32_t rate = 48000;
};

template <class Base>
class AsioDevice : public Base {
 public:
  AsioDevice(AsioRecord& record, bool capture) : m_record(record), m_capture(capture) {}
  ErrInfo Init(const media::AudioDeviceInitSettings& settings) override {
    // The general settings convert to a pointer to the ASIO ones. Null is taken to mean settings
    // of another kind, and Init then fails without recording anything or changing the state.
    const media::AudioDeviceInitSettingsASIO* asio = settings;
    if (asio == nullptr) return ERR_INFO().StrError("not ASIO settings");
    std::lock_guard lock(m_record.m);
    (m_capture ? m_record.captureInits : m_record.playbackInits).push_back(*asio);
    m_state = media::AudioDeviceState::Initialized;
    return ERR_INFO();
  }
  void Deinit() override { m_state = media::AudioDeviceState::Created; }
  ErrInfo Start() override {
    m_state = media::AudioDeviceState::Started;
    return ERR_INFO();
  }
  void Stop() override {
    // Stopping leads back to Initialized only from Started, so a device that was never initialised
    // isn't made to look so by a Stop.
    if (m_state == media::AudioDeviceState::Started) m_state = media::AudioDeviceState::Initialized;
  }
  bool Started() const override { return m_state == media::AudioDeviceState::Started; }
  media::AudioDeviceState GetState() const override { return m_state; }
  std::uint64_t GetActualPeriodSizeSamples() const override { return 0; }
  // Reads the shared rate at each call, so a test can change what the driver claims between two
  // resets without replacing the device.
  std::uint32_t GetSampleFrequency() const override {
    std::lock_guard lock(m_record.m);
    return m_record.rate;
  }

 protected:
  AsioRecord& m_record;
  bool m_capture;
  media::AudioDeviceState m_state = media::AudioDeviceState::Created;
};

// The callbacks are dropped, so this device never calls the client.
class AsioCapture : public AsioDevice<media::IAudioCaptureDevice> {
 public:
  explicit AsioCapture(AsioRecord& record) : AsioDevice(record, true) {}
  void SetCapturedBufferCallback(const media::CapturedBufferCallback&) override {}
  void SetCapturedDataCallback(const media::CapturedDataCallback&) override {}
  void SetCaptureStateCallback(const media::DeviceStateCallback&) override {}
  std::uint64_t GetRecordPosition() const override { return 0; }
};

class AsioPlayback : public AsioDevice<media::IAudioPlaybackDevice> {
 public:
  explicit AsioPlayback(AsioRecord& record) : AsioDevice(record, false) {}
  void SetPlaybackBufferCallback(const media::PlaybackBufferCallback&) override {}
  void SetPlaybackDataCallback(const media::PlaybackDataCallback&) override {}
  void SetPlaybackCompleteCallback(const media::PlaybackCompleteCallback&) override {}
  void SetPlaybackStateCallback(const media::DeviceStateCallback&) override {}
  std::uint64_t GetPlaybackPosition() const override { return 0; }
};

// The real system, but emulated devices take only 16-bit samples and ASIO devices are the
// recording ones above.
class StandInAudioSystem : public media::AudioSystem {
 public:
  // Keeps a reference, not a copy: the record must outlive the system and the devices it makes,
  // which all write to the same one.
  explicit StandInAudioSystem(AsioRecord& asio) : m_asio(asio) {}
  // For emulated devices returns the position of the first 16-bit format, for example 1 when the
  // list is float, then 16-bit, or -1 if there is none. The client is thereby pushed off the float
  // samples it works in. Other drivers get the real answer.
  int GetFirstSupportedFormatIdx(const std::vector<media::AudioFormat>& formats,
                                 const media::AudioDeviceRef& device) override {
    if (device.DriverType == media::AudioDriverType::Emulation) {
      for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i].GetCodecType() == media::AudioCodecType::PCM16Fixed) return static_cast<int>(i);
      return -1;
    }
    return media::AudioSystem::GetFirstSupportedFormatIdx(formats, device);
  }
  // Replaces just the ASIO driver; emulated devices are the real system's own.
  media::IAudioCaptureDevice* CreateAudioCaptureDevice(media::AudioDriverType driver) override {
    if (driver == media::AudioDriverType::ASIO) return new AsioCapture(m_asio);
    return media::AudioSystem::CreateAudioCaptureDevice(driver);
  }
  media::IAudioPlaybackDevice* CreateAudioPlaybackDevice(media::AudioDriverType driver) override {
    if (driver == media::AudioDriverType::ASIO) return new AsioPlayback(m_asio);
    return media::AudioSystem::CreateAudioPlaybackDevice(driver);
  }

 private:
  AsioRecord& m_asio;
};

// The stand-in is the process's audio system while the scope lasts.
class StandInScope {
 public:
  // Swaps the global pointer and remembers the old one. The audio system in use is process-wide,
  // so two such scopes must end in the reverse order of their making.
  explicit StandInScope(AsioRecord& asio) : m_system(new StandInAudioSystem(asio)) {
    m_previous = media::impl::obj_ptr.exchange(m_system.get());
  }
  ~StandInScope() { media::impl::obj_ptr.exchange(m_previous); }
  StandInScope(const StandInScope&) = delete;
  StandInScope& operator=(const StandInScope&) = delete;

 private:
  // Being the first member, it is constructed before the swap in the constructor body and
  // destroyed after the previous pointer is back.
  media::AudioSystemPtr m_hold;  // keeps the holder count up: nobody deletes the stand-in
  std::unique_ptr<StandInAudioSystem> m_system;
  media::IAudioSystemInternal* m_previous = nullptr;
};

// The order of the members matters: the ASIO record comes before the scope that refers to it, and
// the scope before the client, so the client's devices never outlive the system that made them.
class RtpAudioClientDeviceFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    io = std::make_shared<RecordingRtpIo>();
    client = std::make_unique<RtpAudioClient>(registry, io);
    client->SetCaptureErrorStateHandler([this](bool ok, const std::wstring& t) { captureErrors.push_back({ok, t}); });
  }
  // Destroys the client while the scope, the channel and the error list its handler writes to
  // still exist.
  void TearDown() override { client.reset(); }

  // Brings the client to a state where a test alone drives the callbacks. The devices are named
  // first, then the queue sizes are given, and ResetRtp supplies the format from which both are
  // opened.
  void Open(media::AudioDriverType driver) {
    (void)client->SetCaptureDevice({L"in", media::AudioDeviceType::Capture, driver});
    (void)client->SetPlaybackDevice({L"out", media::AudioDeviceType::Playback, driver});
    // Queues of 50 ms for capture and 40 ms for playback, with no audio processing, so samples
    // pass through conversion and gains alone.
    client->CheckReconfigureAudio(50, 40, AudioProcessorEngineType::WebRTC3, nullptr, AudioProcessorMode::Sync);
    // Devices start inside ResetRtp, so they may run for a moment until StopAudio; hence the
    // clearing below.
    ASSERT_TRUE(client->ResetRtp(rtptest::ClientInfo()));
    client->StopAudio();
    std::lock_guard lock(io->m);
    io->sent.clear();  // what the devices made before they stopped
  }

  AsioRecord asio;
  StandInScope scope{asio};
  metrics::Registry registry;
  std::shared_ptr<RecordingRtpIo> io;
  std::unique_ptr<RtpAudioClient> client;
  std::vector<std::pair<bool, std::wstring>> captureErrors;
};

TEST_F(RtpAudioClientDeviceFormatsTest, SixteenBitDevicesAreConvertedBothWays) {
  Open(media::AudioDriverType::Emulation);
  // Checked first: if the client had got a float device, the 16-bit buffers below would be read as
  // something else.
  ASSERT_EQ(client->GetCaptureSettings()->Format.GetCodecType(), media::AudioCodecType::PCM16Fixed);
  ASSERT_EQ(client->GetPlaybackSettings()->Format.GetCodecType(), media::AudioCodecType::PCM16Fixed);
  // Linear gains. The two channels differ, so swapped channels would show.
  client->SetCaptureGains({1.0f, 0.5f}, true);

  // Two device blocks of different lengths: each is converted whole, from its start.
  for (const std::size_t frames : {std::size_t{480}, std::size_t{240}}) {
    std::vector<std::int16_t> captured(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
      // 16384 is 0.5 of full scale and goes out as 0.5. The right channel alternates between -0.5
      // and 0.25, which its gain of 0.5 turns into -0.25 and 0.125; the alternation shows a shift
      // by a frame that a constant would hide.
      captured[2 * f] = 16384;
      captured[2 * f + 1] = static_cast<std::int16_t>(f % 2 == 0 ? -16384 : 8192);
    }
    client->CaptureDeviceCallback(reinterpret_cast<unsigned char*>(captured.data()),
                                  captured.size() * sizeof(std::int16_t));
  }
  // One sent block per captured one, of 480 * 2 and 240 * 2 samples. A shorter block after a
  // longer one would reveal leftovers in a reused conversion buffer.
  ASSERT_EQ(io->sent.size(), 2u);
  ASSERT_EQ(io->sent[0].size(), 960u);
  ASSERT_EQ(io->sent[1].size(), 480u);
  for (const auto& block : io->sent) {
    for (std::size_t f = 0; f < block.size() / 2; ++f) {
      ASSERT_NEAR(block[2 * f], 0.5f, 1e-3f);
      ASSERT_NEAR(block[2 * f + 1], f % 2 == 0 ? -0.25f : 0.125f, 1e-3f);
    }
  }

  // Received floats reach the device as 16-bit samples, gained.
  client->SetPlaybackGains({2.0f, 1.0f}, true);
  // Filled with 7, so a sample the callback leaves untouched fails the check. The channel delivers
  // 0.25 and 0.5; gains of 2 and 1 bring both to 0.5, which is 16384. The tolerance of 2 covers
  // rounding and scaling.
  std::vector<std::int16_t> played(480 * 2, 7);
  client->PlayBackDeviceCallback(reinterpret_cast<unsigned char*>(played.data()), played.size() * sizeof(std::int16_t));
  for (std::size_t f = 0; f < 480; ++f) {
    ASSERT_NEAR(played[2 * f], 16384, 2);
    ASSERT_NEAR(played[2 * f + 1], 16384, 2);
  }
  // The buffer still holds the samples played above, so muted playback has to write zeros; merely
  // skipping the fill would be heard as a repeat.
  client->SetPlaybackMuted(true);
  client->PlayBackDeviceCallback(reinterpret_cast<unsigned char*>(played.data()), played.size() * sizeof(std::int16_t));
  for (std::int16_t s : played) ASSERT_EQ(s, 0);
}

TEST_F(RtpAudioClientDeviceFormatsTest, AsioDevicesGetChannelsAndRangesAndTheirRateIsChecked) {
  // The ranges are set before the devices are opened, as they travel in the settings that Init
  // receives.
  client->SetInputChannelRages({{0, 1}});
  client->SetOutputChannelRages({{2, 3}, {6, 6}});
  Open(media::AudioDriverType::ASIO);
  {
    // The block limits the lock to the checks. ResetRtp below reaches the devices, whose Init
    // takes the same mutex.
    std::lock_guard lock(asio.m);
    ASSERT_FALSE(asio.captureInits.empty());
    ASSERT_FALSE(asio.playbackInits.empty());
    // The latest settings count, as a device may be initialised more than once while it is being
    // opened.
    const auto& in = asio.captureInits.back();
    const auto& out = asio.playbackInits.back();
    // The driver picks its own period; the channel count is the stream's.
    EXPECT_EQ(in.PeriodSizeSamples, 0u);
    EXPECT_EQ(out.PeriodSizeSamples, 0u);
    EXPECT_EQ(in.Format.GetNumberOfChannels(), 2u);
    EXPECT_EQ(out.Format.GetNumberOfChannels(), 2u);
    // Both directions carry their ranges in InputChannelRanges, so the playback ranges are looked
    // for there too. The format stays at two channels whatever the ranges list.
    EXPECT_EQ(in.InputChannelRanges, (RtpAudioClient::ChannelRanges{{0, 1}}));
    EXPECT_EQ(out.InputChannelRanges, (RtpAudioClient::ChannelRanges{{2, 3}, {6, 6}}));
  }
  // The handler gets successes as well: true as the last entry means the capture was accepted at
  // 48 kHz.
  ASSERT_FALSE(captureErrors.empty());
  EXPECT_TRUE(captureErrors.back().first);

  // A driver running at another rate: capture is refused with what to do about it.
  {
    std::lock_guard lock(asio.m);
    asio.rate = 44100;
  }
  // One channel in place of two makes a different description, so the devices are set up again and
  // the rate is looked at anew. The reset itself succeeds; the refusal arrives through the capture
  // error handler.
  ASSERT_TRUE(client->ResetRtp(rtptest::ClientInfo(1)));
  ASSERT_FALSE(captureErrors.empty());
  EXPECT_FALSE(captureErrors.back().first);
  EXPECT_EQ(captureErrors.back().second,
            L"ASIO driver doesn't support sample rate 48 kHz. You should either set server rate to 44 kHz or use "
            L"resampler at server side");
  // The device object remains but isn't running, so no samples at the wrong rate go out.
  EXPECT_FALSE(client->GetCaptureDevice()->Started());
}

}  // namespace
