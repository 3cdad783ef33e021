// The RTP audio client without sound card or server: emulated devices, a stand-in channel that
// records what is sent and plays a set signal, and the device callbacks driven by hand while the
// devices are stopped.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RtpTransportTestSupport.h"
#include "audioproc/AudioProcessorSettings.h"
#include "audioproc/EchoCancellerOnly.h"
#include "base/TempDir.h"
#include "core/metrics/Registry.h"
#include "net/INetManager.h"
#include "net/NetFactory.h"
#include "net/NetTestSupport.h"
#include "net/PacketPipe.h"
#include "rtp/RtpAudioClient.h"
#include "rtp/RtpIoFactory.h"
#include "rtp/RtpStretchTransceiver.h"

namespace {

using Media::RtpAudioClient;
using Media::AudioProcessing::AudioProcessorEngineType;
using Media::AudioProcessing::AudioProcessorInfo;
using Media::AudioProcessing::AudioProcessorMode;

// Records every sent block (interleaved floats) and fills received blocks with a set value per
// channel (or a given signal, consumed in order).
class FakeRtpIo : public Network::IRtpIo {
 public:
  // Counts the calls, which is how the tests tell that a bad description never reached the
  // channel.
  ErrInfo Init(const Network::RtpIoInfo& info) override {
    std::lock_guard lock(m);
    ++inits;
    m_info = info;
    return ERR_INFO();
  }
  void Deinit() override {}
  ErrInfo Start() override {
    std::lock_guard lock(m);
    started = true;
    return ERR_INFO();
  }
  void Stop() override {
    std::lock_guard lock(m);
    started = false;
  }
  bool IsStarted() const override { return started; }
  const Network::RtpIoInfo& GetInfo() const override { return m_info; }
  // Each call counts in recvs, so a test can see whether playback asked for audio at all. The lock
  // is held for the whole fill, which keeps one block contiguous in the signal.
  void RecvAudio(media::AudioBuffer& block) override {
    std::lock_guard lock(m);
    ++recvs;
    auto* s = reinterpret_cast<float*>(block.GetMemoryPtr());
    const std::size_t ch = block.GetNumChannels();
    const std::size_t n = static_cast<std::size_t>(block.GetNumPcmSamples().Get()) * ch;
    for (std::size_t i = 0; i < n; ++i) {
      // The signal is taken sample by sample, not frame by frame, and goes on from the previous
      // call, starting over at its end. With one channel a sample is a frame, and the tests that
      // set a signal use one channel.
      if (!signal.empty()) {
        s[i] = signal[signalPos++ % signal.size()];
      } else {
        // With the default of 0.25 a stereo block holds 0.25 on the left and 0.5 on the right, so
        // swapped channels are noticed.
        s[i] = recvValue * static_cast<float>(i % ch + 1);
      }
    }
  }
  void RecvAudio(const std::vector<float*>&, const media::SampleCounter&) override {}
  void RecvAudioChan(float*, const media::SampleCounter&, unsigned int) override {}
  void SendAudio(const media::AudioBuffer& block) override {
    std::lock_guard lock(m);
    const auto* s = reinterpret_cast<const float*>(block.GetMemoryPtr());
    const std::size_t n = static_cast<std::size_t>(block.GetNumPcmSamples().Get()) * block.GetNumChannels();
    // Copies the samples, since the block is the caller's, and keeps one entry per call.
    sent.emplace_back(s, s + n);
  }
  void SendAudio(const std::vector<const float*>&, const media::SampleCounter&) override {}
  void SendAudioChan(const float*, const media::SampleCounter&, unsigned int) override {}
  bool IsStreamOk() const override { return true; }
  void SetRtpInputEventHandler(const InputEventHandler&) override {}
  bool CollectStatistics(std::wostringstream&) override { return false; }

  // Returns a copy made under the lock, so a test can go through it while a device thread adds
  // more blocks.
  std::vector<std::vector<float>> Sent() {
    std::lock_guard lock(m);
    return sent;
  }
  void ClearSent() {
    std::lock_guard lock(m);
    sent.clear();
  }
  int Inits() {
    std::lock_guard lock(m);
    return inits;
  }

  std::mutex m;
  std::vector<std::vector<float>> sent;
  // Tests write signal, signalPos and recvValue, and read recvs, without the lock, so they do this
  // only while the devices are stopped.
  std::vector<float> signal;
  std::size_t signalPos = 0;
  float recvValue = 0.25f;
  int inits = 0;
  int recvs = 0;
  // Atomic because IsStarted reads it without taking the lock.
  std::atomic<bool> started{false};
  Network::RtpIoInfo m_info;
};

const media::AudioDeviceRef kCapture{L"emu-in", media::AudioDeviceType::Capture, media::AudioDriverType::Emulation};
const media::AudioDeviceRef kPlayback{L"emu-out", media::AudioDeviceType::Playback, media::AudioDriverType::Emulation};

// One call of an error state handler. An entry with ok set reports that the direction works again,
// so the lists hold changes of state and not just failures.
struct ErrorRecord {
  bool ok;
  std::wstring text;
};

// Puts a real client on the recording channel and emulated devices. Configure opens everything and
// then stops the devices; after that Capture and Play call the device callbacks on the test's own
// thread, so what goes in and comes out is repeatable.
class RtpAudioClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    io = std::make_shared<FakeRtpIo>();
    client = std::make_unique<RtpAudioClient>(registry, io);
    client->SetCaptureErrorStateHandler([this](bool ok, const std::wstring& t) { captureErrors.push_back({ok, t}); });
    client->SetPlaybackErrorStateHandler([this](bool ok, const std::wstring& t) { playbackErrors.push_back({ok, t}); });
  }
  // The handlers write to the lists through this, so the client goes first, while the lists and
  // the channel still exist.
  void TearDown() override { client.reset(); }

  // Devices set, queues given, channel reset; then the devices are stopped so that the test
  // drives the callbacks alone.
  void Configure(std::uint32_t channels = 2, const AudioProcessorInfo* processing = nullptr) {
    (void)client->SetCaptureDevice(kCapture);
    (void)client->SetPlaybackDevice(kPlayback);
    // Equal queues of 50 ms and synchronous processing, so the effect of a callback is there when
    // it returns.
    client->CheckReconfigureAudio(50, 50, AudioProcessorEngineType::WebRTC3, processing, AudioProcessorMode::Sync);
    // The devices are opened here, once the format is known. A failed ASSERT leaves only
    // Configure; the test that called it runs on.
    ASSERT_TRUE(client->ResetRtp(rtptest::ClientInfo(channels)));
    client->StopAudio();
    // The emulated devices may have delivered blocks between the reset and the stop; without
    // clearing, a test would count those as its own.
    io->ClearSent();
  }

  // One captured block of frames × channels floats, handed to the capture callback.
  void Capture(std::vector<float> samples) {
    // Takes the samples by value because the callback wants a writable buffer. The length is in
    // bytes, so 960 floats are passed as 3840.
    client->CaptureDeviceCallback(reinterpret_cast<unsigned char*>(samples.data()), samples.size() * sizeof(float));
  }
  std::vector<float> Play(std::size_t samples) {
    // Prefilled with 9, a value no test expects, so samples the callback doesn't write are
    // noticed.
    std::vector<float> out(samples, 9.0f);
    client->PlayBackDeviceCallback(reinterpret_cast<unsigned char*>(out.data()), out.size() * sizeof(float));
    return out;
  }

  metrics::Registry registry;
  std::shared_ptr<FakeRtpIo> io;
  std::unique_ptr<RtpAudioClient> client;
  std::vector<ErrorRecord> captureErrors;
  std::vector<ErrorRecord> playbackErrors;
};

TEST_F(RtpAudioClientTest, SetsUpChannelAndDevicesFromDescription) {
  // No device can be opened before a format is known, yet the reference is remembered: repeating
  // it below counts as no change, and the later ResetRtp opens the devices from it.
  EXPECT_EQ(client->SetCaptureDevice(kCapture).GetErrorStr(),
            L"SetCaptureDevice error: audio format is not specified yet");
  EXPECT_EQ(client->SetPlaybackDevice(kPlayback).GetErrorStr(),
            L"SetPlaybackDevice error: audio format is not specified yet");
  // The same reference again touches nothing.
  EXPECT_TRUE(client->SetCaptureDevice(kCapture));
  // The queue sizes are stored, but without a format no device appears yet. ResetRtp is the step
  // that completes the set-up.
  client->CheckReconfigureAudio(50, 40, AudioProcessorEngineType::WebRTC3, nullptr, AudioProcessorMode::Sync);
  EXPECT_FALSE(client->HasCaptureDevice());
  ASSERT_TRUE(client->ResetRtp(rtptest::ClientInfo()));
  EXPECT_EQ(io->Inits(), 1);
  const auto& held = *client->GetRtpInfo();
  EXPECT_TRUE(held.HasReceiver && held.HasSender && held.AutoReopenSockets);
  EXPECT_FALSE(held.IsServer || held.ReceiverStretchOption);
  ASSERT_TRUE(client->HasCaptureDevice() && client->HasPlaybackDevice());
  // 10 ms Opus at 48 kHz: 480-sample periods; buffers from the queue sizes.
  EXPECT_EQ(client->GetCaptureSettings()->PeriodSizeSamples, 480u);
  // 48 samples per millisecond: 50 ms give 2400 samples for capture, and 40 ms give 1920 for
  // playback. The sizes differ so that a mix-up of the two would show.
  EXPECT_EQ(client->GetCaptureSettings()->BufferSizeSamples, 48u * 50u);
  EXPECT_EQ(client->GetPlaybackSettings()->BufferSizeSamples, 48u * 40u);
  EXPECT_TRUE(client->GetCaptureSettings()->UsePartitioner);
  EXPECT_EQ(client->GetCaptureSettings()->Format.GetCodecType(), media::AudioCodecType::PCM32Float);
  ASSERT_FALSE(captureErrors.empty());
  EXPECT_TRUE(captureErrors.back().ok);
  EXPECT_TRUE(captureErrors.back().text.empty());

  // The same description restarts the devices without re-creating them; another re-creates both.
  const auto* captureDevice = client->GetCaptureDevice();
  // The held description is passed back unchanged. An equal device pointer shows that the object
  // was kept and merely restarted.
  ASSERT_TRUE(client->ResetRtp(*client->GetRtpInfo()));
  EXPECT_EQ(client->GetCaptureDevice(), captureDevice);
  EXPECT_TRUE(client->GetCaptureDevice()->Started());
  // One channel instead of two is a real change, seen in the format of the new device. The earlier
  // device pointer must not be used after this.
  ASSERT_TRUE(client->ResetRtp(rtptest::ClientInfo(1)));
  EXPECT_EQ(client->GetCaptureSettings()->Format.GetNumberOfChannels(), 1u);
  // Stop ends both sides, the devices and the channel, whereas StopAudio in the other tests leaves
  // the channel alone.
  client->Stop(true);
  EXPECT_FALSE(client->GetCaptureDevice()->Started());
  EXPECT_FALSE(io->IsStarted());
}

TEST_F(RtpAudioClientTest, BadInputGetsClearErrorsAndKeepsPrevious) {
  Configure();
  // A copy, because the client's own description is what must be shown unchanged after the failed
  // reset.
  const Network::RtpIoInfo previous = *client->GetRtpInfo();
  const int inits = io->Inits();

  Network::RtpIoInfo noFormat = rtptest::ClientInfo();
  noFormat.Format = media::AudioFormat();
  // Starts the devices that Configure left stopped; otherwise finding them stopped below would say
  // nothing about the reset.
  client->CheckStartAudio();
  ErrInfo r = client->ResetRtp(noFormat);
  EXPECT_EQ(r.GetErrorStr(), L"Can't reset RTP: got incomplete ClientRtpParams from server");
  EXPECT_FALSE(client->GetCaptureDevice()->Started());
  EXPECT_FALSE(client->GetPlaybackDevice()->Started());
  // The rejected description isn't stored: a reset that fails stops the audio but leaves the last
  // good description in place.
  EXPECT_TRUE(*client->GetRtpInfo() == previous);

  struct Case {
    const char* what;
    Network::RtpIoInfo info;
  };
  Network::RtpIoInfo noSend = rtptest::ClientInfo();
  noSend.SendTransport = Network::RtpTransportInfo();
  Network::RtpIoInfo noRecv = rtptest::ClientInfo();
  noRecv.RecvTransport = Network::RtpTransportInfo();
  Network::RtpIoInfo pipeWithoutManager = rtptest::ClientInfo();
  // The pipe names are complete here, but SetPacketPipeManager was never called, so there is
  // nothing to look them up in.
  pipeWithoutManager.Transport.UseTcp = true;
  pipeWithoutManager.SendTransport.PipeId = L"send";
  pipeWithoutManager.RecvTransport.PipeId = L"recv";
  for (const Case& c : {Case{"no send transport", noSend}, Case{"no receive transport", noRecv},
                        Case{"pipe without manager", pipeWithoutManager}}) {
    SCOPED_TRACE(c.what);
    // The channel is not initialised, the audio side still is.
    EXPECT_TRUE(client->ResetRtp(c.info));
    // The count taken after Configure must not grow. Comparing with it, not with a fixed number,
    // keeps the check independent of how often the set-up initialises the channel.
    EXPECT_EQ(io->Inits(), inits);
    EXPECT_TRUE(client->HasCaptureDevice());
  }

  // An unknown device driver: no device object.
  media::AudioDeviceRef unknown{L"x", media::AudioDeviceType::Capture, static_cast<media::AudioDriverType>(77)};
  // A format is known by now, so the attempt gets as far as creating the device. No driver has the
  // number 77, and both the result and the handler carry the same text.
  EXPECT_EQ(client->SetCaptureDevice(unknown).GetErrorStr(), L"InitCapture error: capture device object not created");
  EXPECT_EQ(captureErrors.back().text, L"InitCapture error: capture device object not created");
  EXPECT_FALSE(captureErrors.back().ok);

  // A format with no packet length: device initialisation fails with a clear error.
  Network::RtpIoInfo pcm = rtptest::ClientInfo();
  // A change of format makes the devices be opened again, and without a packet length their period
  // can't be worked out.
  pcm.Format = rtptest::Pcm16(2);
  pcm.RtpFrameLengthMs.reset();
  (void)client->SetCaptureDevice(kCapture);
  // The reset succeeds although neither device can be opened: such failures are reported through
  // the two error handlers, so a caller that looks only at this result would miss them.
  ASSERT_TRUE(client->ResetRtp(pcm));
  ASSERT_FALSE(playbackErrors.empty());
  EXPECT_FALSE(playbackErrors.back().ok);
  // Searches for a part of the text, as the rest of the message isn't pinned here.
  EXPECT_NE(playbackErrors.back().text.find(L"no packet length"), std::wstring::npos);
  EXPECT_NE(captureErrors.back().text.find(L"no packet length"), std::wstring::npos);
}

TEST_F(RtpAudioClientTest, ErrorStatesReportedOncePerChange) {
  Configure();
  // Opening the devices has already reported success, so the checks count from here.
  const std::size_t before = captureErrors.size();
  EXPECT_TRUE(client->CheckStartCapture());  // still ok: nothing new
  EXPECT_EQ(captureErrors.size(), before);
  client->SetLoopBackOn(true);
  // With loop-back on, having no capture device is the intended result, so InitCapture succeeds
  // and removes the one that was there.
  EXPECT_TRUE(client->InitCapture());  // loop-back: no capture device
  EXPECT_FALSE(client->HasCaptureDevice());
  // The state turns from good to failed at the first call and is reported; the second finds the
  // same failure and stays silent. Hence one new entry for two calls.
  EXPECT_FALSE(client->CheckStartCapture());
  EXPECT_FALSE(client->CheckStartCapture());
  ASSERT_EQ(captureErrors.size(), before + 1);
  EXPECT_EQ(captureErrors.back().text, L"CheckStartCapture error: capture device object not created");
}

TEST_F(RtpAudioClientTest, CaptureAppliesGainsMuteAndRunRecords) {
  EXPECT_TRUE(client->GetCaptureGains().empty());
  // Without a format the number of channels is unknown, so the 3.0 isn't kept: after Configure
  // both gains are 1.
  client->SetCaptureGains({3.0f}, true);  // before any format: dropped
  Configure();
  ASSERT_EQ(client->GetCaptureGains(), (std::vector<float>{1.0f, 1.0f}));
  // With false the values are decibels: 0 dB is a factor of 1, and -6 dB is 10^(-6/20), about
  // 0.501.
  client->SetCaptureGains({0.0f, -6.0f}, false);
  EXPECT_NEAR(client->GetCaptureGains()[1], 0.501f, 0.001f);
  // Linear gains this time, one more than there are channels; the first two apply and the 7 has no
  // channel to go to.
  client->SetCaptureGains({0.5f, 2.0f, 7.0f}, true);

  Capture({});  // zero length: nothing
  EXPECT_TRUE(io->Sent().empty());
  float level = -1;
  client->SetCaptureLevelChangedCallback([&](float v) { level = v; });
  // 0.25 becomes 0.125 on the left with gain 0.5 and 0.5 on the right with gain 2. Samples 958 and
  // 959 are the last frame, so the gains reached the end of the block. The reported level, 0.5, is
  // the louder channel after its gain.
  std::vector<float> block(480 * 2, 0.25f);
  Capture(block);
  auto sent = io->Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FLOAT_EQ(sent[0][0], 0.125f);
  EXPECT_FLOAT_EQ(sent[0][1], 0.5f);
  EXPECT_FLOAT_EQ(sent[0][958], 0.125f);
  EXPECT_FLOAT_EQ(sent[0][959], 0.5f);
  EXPECT_FLOAT_EQ(level, 0.5f);

  // Muting doesn't stop the stream: a second block goes out, with each sample zero, so the other
  // end keeps receiving.
  client->SetCaptureMuted(true);
  Capture(block);
  sent = io->Sent();
  ASSERT_EQ(sent.size(), 2u);
  for (float s : sent[1]) ASSERT_EQ(s, 0.0f);
}

TEST_F(RtpAudioClientTest, GainsFollowChannelCount) {
  Configure(1);
  client->SetPlaybackGains({0.5f}, true);
  ASSERT_EQ(client->GetPlaybackGains(), (std::vector<float>{0.5f}));
  // Going from one channel to two, the added channel takes over the gain of the existing one, so
  // the 0.5 set for mono holds on both sides.
  ASSERT_TRUE(client->ResetRtp(rtptest::ClientInfo(2)));
  client->StopAudio();
  EXPECT_EQ(client->GetPlaybackGains(), (std::vector<float>{0.5f, 0.5f}));
  // Played stereo: both channels halved.
  io->recvValue = 0.25f;
  // The channel delivers 0.25 and 0.5, and the gain of 0.5 makes them 0.125 and 0.25.
  auto out = Play(480 * 2);
  EXPECT_FLOAT_EQ(out[0], 0.125f);
  EXPECT_FLOAT_EQ(out[1], 0.25f);
  // Back to one channel the extra gain is dropped and the first one stays.
  ASSERT_TRUE(client->ResetRtp(rtptest::ClientInfo(1)));
  EXPECT_EQ(client->GetPlaybackGains(), (std::vector<float>{0.5f}));
}

TEST_F(RtpAudioClientTest, PlaybackMuteAndReferenceStore) {
  AudioProcessorInfo echo = echoscene::EchoCancellerOnly();
  Configure(2, &echo);
  ASSERT_TRUE(client->ProcessingEnabled());
  ASSERT_TRUE(client->HasAudioProcessor());
  // The store of played audio that the echo canceller compares with holds the capture queue's
  // length: 48 samples * 50 ms * 2 channels = 4800 floats.
  EXPECT_EQ(client->FarEndCapacity(), 48u * 50u * 2u);
  client->SetPlaybackGains({2.0f, 2.0f}, true);
  // Whatever the devices stored before they stopped goes with the captured blocks.
  for (int i = 0; i < 10 && client->FarEndCount() > 0; ++i) Capture(std::vector<float>(960, 0.0f));
  // The counts below are exact, so they must start from an empty store.
  ASSERT_EQ(client->FarEndCount(), 0u);

  Play(480 * 2);
  EXPECT_EQ(client->FarEndCount(), 960u);  // the reference is taken before the gains
  client->SetPlaybackMuted(true);
  // Muted playback returns zeros without asking the channel, which leaves recvs as it was, and
  // adds nothing to the reference, since nothing is heard that could echo.
  const int recvs = io->recvs;
  auto out = Play(480 * 2);
  for (float s : out) ASSERT_EQ(s, 0.0f);
  EXPECT_EQ(io->recvs, recvs);
  EXPECT_EQ(client->FarEndCount(), 960u);
  client->SetPlaybackMuted(false);

  // A full store keeps only what fits.
  for (int i = 0; i < 4; ++i) Play(480 * 2);
  // The 960 samples from the first Play and four more blocks make 5 * 960 = 4800, exactly the
  // capacity. The next block finds no room and the count stays.
  EXPECT_EQ(client->FarEndCount(), 4800u);
  Play(480 * 2);
  EXPECT_EQ(client->FarEndCount(), 4800u);

  // Each captured block consumes its reference; a shortage is discarded.
  Capture(std::vector<float>(960, 0.0f));
  // A captured block takes as much reference as it has samples: 4800 - 960 = 3840, and four more
  // blocks bring it to zero.
  EXPECT_EQ(client->FarEndCount(), 3840u);
  for (int i = 0; i < 4; ++i) Capture(std::vector<float>(960, 0.0f));
  EXPECT_EQ(client->FarEndCount(), 0u);
}

TEST_F(RtpAudioClientTest, LoopBackSendsReceivedAudioBack) {
  // Set before Configure, so that the capture device is never opened.
  client->SetLoopBackOn(true);
  Configure();
  EXPECT_FALSE(client->HasCaptureDevice());
  ASSERT_TRUE(client->HasPlaybackDevice());
  // The emulated playback device clocks the loop: received blocks return unchanged.
  client->CheckStartAudio();
  // Waits for up to 2000 * 5 ms, ten seconds, and ends as soon as three blocks are there, so a
  // slow machine costs time and not a failure.
  for (int i = 0; i < 2000 && io->Sent().size() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  client->StopAudio();
  auto sent = io->Sent();
  ASSERT_GE(sent.size(), 3u);
  EXPECT_FLOAT_EQ(sent[0][0], 0.25f);
  EXPECT_FLOAT_EQ(sent[0][1], 0.5f);
}

TEST_F(RtpAudioClientTest, RunStopRecordsAndRecordings) {
  // The test counts log entries, so it first lifts the cap on them and clears the log.
  rtptest::UncapLog();
  test::ClearLog();
  test::TempDir dir;
  // Widens the path one char at a time, which is right for plain ASCII paths.
  const std::wstring folder(dir.path().begin(), dir.path().end());
  // Recording is turned on before the devices are opened.
  client->SetAudioLog(true, true, folder, media::AudioCodecType::PCM16Fixed);
  Configure();
  const auto count = [](const wchar_t* text) { return rtptest::LogCount(text); };
  // The counts are taken after Configure, because the devices ran there for a moment and may have
  // written entries of their own.
  const std::size_t runs = count(L"RtpAudioClient Capture Stream RUN");
  const std::size_t stops = count(L"RtpAudioClient Capture Stream STOP");
  const std::size_t playRuns = count(L"RtpAudioClient Playback Stream RUN");
  Capture(std::vector<float>(960, 0.1f));
  Capture(std::vector<float>(960, 0.1f));  // no second record while running
  Play(960);
  // The first block after a stop starts a run and writes one record; the second belongs to the
  // same run.
  EXPECT_EQ(count(L"RtpAudioClient Capture Stream RUN"), runs + 1);
  EXPECT_EQ(count(L"RtpAudioClient Playback Stream RUN"), playRuns + 1);
  // The devices are stopped already, but the blocks given by hand opened a run, and ending it
  // writes the STOP record.
  client->StopAudio();
  EXPECT_EQ(count(L"RtpAudioClient Capture Stream STOP"), stops + 1);
  // Twenty more blocks of 10 ms give the recording something to write.
  for (int i = 0; i < 20; ++i) Capture(std::vector<float>(960, 0.1f));
  client->Stop(false);
  // Each direction records into dated folders under its own.
  const auto files = [&](const char* sub) {
    // The error code forms are used so that a folder not yet made counts as no files instead of
    // throwing. Empty files don't count: a file that was opened but never written is no recording.
    std::size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir.path() + sub, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_regular_file(ec) && it->file_size(ec) > 0) ++n;
    }
    return n;
  };
  // Polled, as a recording may reach the disk after Stop has returned.
  EXPECT_TRUE(test::WaitUntil([&] { return files("/Capture") >= 1; }));
  EXPECT_TRUE(test::WaitUntil([&] { return files("/Playback") >= 1; }));
}

// What each configuration input rebuilds.
TEST_F(RtpAudioClientTest, ReconfigurationRebuildsOnlyWhatChanged) {
  AudioProcessorInfo echo = echoscene::EchoCancellerOnly();
  // Processing with the filter on but the canceller off, to show that it is the canceller that
  // ProcessingEnabled goes by.
  AudioProcessorInfo highPassOnly = echoscene::EchoCancellerOnly();
  highPassOnly.EchoCancellerEnabled = false;
  highPassOnly.HighPassFilterEnabled = true;
  Configure();
  // The rows build on each other: each gives the inputs for one call and what must have changed
  // since the row before. The order can't be altered without working out the expected values
  // again.
  struct Case {
    const char* what;
    unsigned captureMs;
    unsigned playbackMs;
    AudioProcessorEngineType engine;
    const AudioProcessorInfo* info;
    bool captureStarted;  // what the input touched: the devices are stopped before each
    bool playbackStarted;
    bool processing;
  };
  // A new playback queue touches playback alone, while a new capture queue restarts both
  // directions. So does switching processing on or off, through the canceller or through the
  // engine; repeating the same processing restarts nothing.
  const Case cases[] = {
      {"nothing changed", 50, 50, AudioProcessorEngineType::WebRTC3, nullptr, false, false, false},
      {"playback queue", 50, 60, AudioProcessorEngineType::WebRTC3, nullptr, false, true, false},
      {"capture queue", 40, 60, AudioProcessorEngineType::WebRTC3, nullptr, true, true, false},
      {"echo canceller on", 40, 60, AudioProcessorEngineType::WebRTC3, &echo, true, true, true},
      {"nothing changed, processing on", 40, 60, AudioProcessorEngineType::WebRTC3, &echo, false, false, true},
      {"engine none", 40, 60, AudioProcessorEngineType::None, &echo, true, true, false},
      {"high-pass filter only", 40, 60, AudioProcessorEngineType::WebRTC3, &highPassOnly, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With both devices stopped, one that is running after the call was restarted by it. This is
    // how the test sees what was touched.
    client->StopAudio();
    client->CheckReconfigureAudio(c.captureMs, c.playbackMs, c.engine, c.info, AudioProcessorMode::Sync);
    EXPECT_EQ(client->GetCaptureDevice()->Started(), c.captureStarted);
    EXPECT_EQ(client->GetPlaybackDevice()->Started(), c.playbackStarted);
    EXPECT_EQ(client->ProcessingEnabled(), c.processing);
    EXPECT_EQ(client->GetPlaybackSettings()->BufferSizeSamples, 48u * c.playbackMs);
    EXPECT_EQ(client->GetCaptureSettings()->BufferSizeSamples, 48u * c.captureMs);
  }
  // In the last row the filter alone still needs a processor, although ProcessingEnabled is false.
  // The store follows the capture queue of 40 ms: 48 * 40 * 2 = 3840.
  EXPECT_TRUE(client->HasAudioProcessor());
  EXPECT_EQ(client->FarEndCapacity(), 48u * 40u * 2u);
}

TEST_F(RtpAudioClientTest, ProcessingBeforeCaptureSetUpIsSizedFromDescription) {
  AudioProcessorInfo echo = echoscene::EchoCancellerOnly();
  // Kept until a format is known. The 30 ms for capture differ from the 50 ms for playback, so the
  // size below shows which one was used.
  client->CheckReconfigureAudio(30, 50, AudioProcessorEngineType::WebRTC3, &echo, AudioProcessorMode::Sync);
  // No capture device can be made: processing still gets a store sized by the capture rule.
  (void)client->SetCaptureDevice({L"x", media::AudioDeviceType::Capture, static_cast<media::AudioDriverType>(77)});
  (void)client->SetPlaybackDevice(kPlayback);
  // Succeeds without a capture device, as a device that can't be created doesn't fail the reset.
  ASSERT_TRUE(client->ResetRtp(rtptest::ClientInfo()));
  EXPECT_FALSE(client->HasCaptureDevice());
  client->InitAudioProcessing();
  EXPECT_TRUE(client->HasAudioProcessor());
  // 48 * 30 * 2 = 2880 samples: the rate and the channels come from the description, since there
  // are no capture settings to take them from.
  EXPECT_EQ(client->FarEndCapacity(), 48u * 30u * 2u);
}

// What the client plays returns, scaled, to its capture; the canceller takes most of it out.
TEST_F(RtpAudioClientTest, EchoCancellerRemovesPlayedAudioFromCapture) {
  Configure(1);
  AudioProcessorInfo echo = echoscene::EchoCancellerOnly();
  // Plays the same noise in both runs, feeds half of it back as the microphone signal, and returns
  // the energy of what is sent in the last second. Just the canceller differs between the runs, so
  // the ratio of the two results is its effect.
  auto run = [&](bool cancel) {
    if (cancel) {
      client->CheckReconfigureAudio(50, 50, AudioProcessorEngineType::WebRTC3, &echo, AudioProcessorMode::Sync);
      client->StopAudio();
      // Empties the store of what the devices put there while they ran; leftover reference would
      // shift the played audio against its echo.
      for (int i = 0; i < 10 && client->FarEndCount() > 0; ++i) Capture(std::vector<float>(480, 0.0f));
    }
    io->ClearSent();
    // Back to the start of the signal, so that both runs hear the same samples.
    io->signalPos = 0;
    // Four seconds, which is exactly the 400 blocks of 480 samples played below, so the signal
    // never repeats within a run.
    std::vector<float> far(48000 * 4);
    std::uint32_t seed = 1;
    for (auto& s : far) {
      // A small generator whose unsigned arithmetic wraps at 32 bits. The upper 24 bits divided by
      // 2^24 lie in 0 to 1, and the shift and scaling bring them to -0.25 to 0.25. Noise gives the
      // canceller the whole spectrum to learn from.
      seed = seed * 1664525u + 1013904223u;
      s = (static_cast<float>(seed >> 8) / 16777216.0f - 0.5f) * 0.5f;
    }
    io->signal = far;
    double tailEnergy = 0;
    for (int block = 0; block < 400; ++block) {
      auto played = Play(480);
      std::vector<float> mic(480);
      // The echo comes back at half level and with no delay.
      for (std::size_t i = 0; i < mic.size(); ++i) mic[i] = played[i] * 0.5f;
      Capture(mic);
      const auto sent = io->Sent();
      // The first 300 blocks, three seconds, are left for the canceller to adapt; counting them
      // would measure its learning and not its result.
      if (block >= 300 && !sent.empty()) {
        for (float s : sent.back()) tailEnergy += double{s} * s;
      }
    }
    return tailEnergy;
  };
  // The run without the canceller comes first, as nothing here switches processing off again.
  const double off = run(false);
  const double on = run(true);
  ASSERT_GT(off, 0.0);
  // -20 dB means that less than a hundredth of the echo's energy is left.
  EXPECT_LT(10.0 * std::log10(on / off), -20.0);
}

// The frequency of a tone from its zero crossings.
double CountedHz(const std::vector<float>& s, double rate) {
  // N crossings enclose N - 1 half periods, so the rate is taken between the first and the last
  // crossing, and the incomplete ends don't matter. Crossings at samples 55, 109 and 164 at 48000
  // Hz give 2 / 2 * 48000 / 109, about 440 Hz.
  std::size_t crossings = 0, first = 0, last = 0;
  for (std::size_t i = 1; i < s.size(); ++i) {
    // Zero counts as positive here, so a sample of exactly zero makes one crossing and not two.
    if ((s[i - 1] < 0.0f) == (s[i] < 0.0f)) continue;
    if (crossings++ == 0) first = i;
    last = i;
  }
  // Fewer than two crossings span no distance; returning 0 avoids a division by zero.
  return crossings > 1 ? static_cast<double>(crossings - 1) / 2.0 * rate / static_cast<double>(last - first) : 0.0;
}

// On a loaded machine the device threads do not take turns: a captured block may find less
// reference than it needs. Its tone must still go out once, in order, at its own frequency and
// level.
TEST_F(RtpAudioClientTest, CapturedToneKeepsItsFrequencyWhenPlaybackFallsBehind) {
  Configure(1);
  AudioProcessorInfo echo = echoscene::EchoCancellerOnly();
  client->CheckReconfigureAudio(50, 50, AudioProcessorEngineType::WebRTC3, &echo, AudioProcessorMode::Sync);
  // From here the test's own clock decides when each callback comes.
  client->StopAudio();
  constexpr std::size_t kBlock = 480;
  constexpr double kRate = 48000.0, kHz = 440.0, kAmplitude = 0.14;
  // One second holds 1000 whole periods of the 1 kHz tone, so starting over at the end makes no
  // jump. The tone is far from the captured 440 Hz, and any of it getting through would disturb
  // the count.
  std::vector<float> far(48000);
  for (std::size_t i = 0; i < far.size(); ++i)
    far[i] = static_cast<float>(0.35 * std::sin(2.0 * M_PI * 1000.0 * static_cast<double>(i) / kRate));
  io->signal = far;
  struct Case {
    std::size_t playBlock;  // frames the playback callback asks for
    std::size_t late;       // every other playback callback comes this many frames late
  };
  // The first case is the regular one. The next two let every other playback come 480 frames late,
  // with equal and with longer blocks. The last plays 2400 frames at a time, as much as the whole
  // 50 ms store holds with one channel.
  for (const Case c : {Case{480, 0}, Case{480, 480}, Case{720, 480}, Case{2400, 480}}) {
    SCOPED_TRACE(std::to_string(c.playBlock) + " " + std::to_string(c.late));
    // Sets processing up again, so that a case doesn't start from the state its predecessor left.
    client->InitAudioProcessing();
    io->ClearSent();
    // Both devices on one clock: a capture callback comes as its block completes, before a
    // playback callback due at the same frame.
    std::size_t captured = 0, plays = 0;
    while (captured < 3 * 48000) {
      // With playBlock and late both 480, the first playback is due at 0 and runs. The second is
      // due at 960, and after one captured block the limit is also 960, so the strict comparison
      // puts the capture first. That second block finds no new reference, which is the shortage
      // under test.
      if (plays * c.playBlock + (plays % 2) * c.late < captured + kBlock) {
        Play(c.playBlock);
        ++plays;
        continue;
      }
      std::vector<float> mic(kBlock);
      // The running count sets the phase, so the tone continues without a break from block to
      // block and any jump in the output comes from the client. It also advances the clock of the
      // loop.
      for (float& s : mic)
        s = static_cast<float>(kAmplitude * std::sin(2.0 * M_PI * kHz * static_cast<double>(captured++) / kRate));
      Capture(mic);
    }
    std::vector<float> sent;
    // Joined in order of sending: a block lost, repeated or out of place breaks the tone and shows
    // in the count or the level.
    for (const auto& block : io->Sent()) sent.insert(sent.end(), block.begin(), block.end());
    ASSERT_GE(sent.size(), 48000u);
    // Only the last second is judged, after the processing has had two seconds to settle.
    const std::vector<float> last(sent.end() - 48000, sent.end());
    double energy = 0.0;
    for (float s : last) energy += double{s} * s;
    EXPECT_NEAR(CountedHz(last, kRate), kHz, kHz * 0.01);
    // A sine's effective value is its amplitude divided by the square root of 2, here about 0.099.
    // The tolerance is 0.014, so silent gaps or attenuation of more than a small part fail.
    EXPECT_NEAR(std::sqrt(energy / 48000.0), kAmplitude / std::sqrt(2.0), 0.1 * kAmplitude);
  }
}

// The real stretch transceiver against a peer transceiver: captured audio reaches the peer and
// the peer's audio plays, over UDP on 127.0.0.1/127.0.0.2 and over a packet pipe pair.
TEST(RtpAudioClientPeerTest, ExchangesAudioWithPeer) {
  for (bool overPipes : {false, true}) {
    SCOPED_TRACE(overPipes ? "pipes" : "udp");
    metrics::Registry registry;
    // One manager serves both ends, as a pair of pipes is joined by name within it.
    auto pipes = std::make_shared<Network::PacketPipeManager>();
    // Made before the peer, which refers to it, and therefore destroyed after it.
    std::unique_ptr<Network::INetManager> reactor(Network::NetFactory::CreateNetManager(L"PeerTest", true, 1, false));
    auto peer = Network::RtpIoFactory::CreateRtpStretchTransceiver(registry, *reactor, L"Peer");
    RtpAudioClient client(registry);
    client.SetPacketPipeManager(pipes);

    Network::RtpIoInfo mine;
    mine.Format = rtptest::Opus(2);
    Network::RtpIoInfo theirs;
    theirs.Format = rtptest::Opus(2);
    theirs.IsServer = true;
    if (overPipes) {
      mine.Transport.UseTcp = true;
      // The names cross over: the client sends on "up", where the peer receives, and receives on
      // "down", where the peer sends. The client finds its pipes through the manager it was given,
      // while the peer's transports are bound to theirs directly.
      mine.SendTransport.PipeId = L"up";
      mine.RecvTransport.PipeId = L"down";
      theirs.RecvTransport.Init(pipes.get(), L"up");
      theirs.SendTransport.Init(pipes.get(), L"down");
    }
    (void)client.SetCaptureDevice(kCapture);
    (void)client.SetPlaybackDevice(kPlayback);
    client.CheckReconfigureAudio(50, 50, AudioProcessorEngineType::WebRTC3, nullptr, AudioProcessorMode::Sync);
    // Over UDP both sides bind ports FreePort gave, which another program may take first: a choice
    // whose binds did not all take is made again.
    bool first = true;
    // Runs the set-up again when it returns false. Over pipes no port is chosen and the addresses
    // stay unset.
    ASSERT_TRUE(rtptest::OnFreePorts([&] {
      if (!overPipes) {
        // A second attempt needs a new peer, since the old one may hold ports from the first
        // choice; the client is simply reset with the new addresses.
        if (!first) {
          peer->Deinit();
          peer.reset();  // before the next one registers
          peer = Network::RtpIoFactory::CreateRtpStretchTransceiver(registry, *reactor, L"Peer");
        }
        first = false;
        // The two loopback addresses stand for two network paths, each with its own port.
        for (auto* i : {&mine, &theirs}) {
          i->RecvTransport.IpAddress1 = rtptest::Addr("127.0.0.1", rtptest::FreePort("127.0.0.1"));
          i->RecvTransport.IpAddress2 = rtptest::Addr("127.0.0.2", rtptest::FreePort("127.0.0.2"));
        }
        // Each side sends to where the other listens. This must follow the choice of both receive
        // addresses.
        mine.SendTransport.IpAddress1 = theirs.RecvTransport.IpAddress1;
        mine.SendTransport.IpAddress2 = theirs.RecvTransport.IpAddress2;
        theirs.SendTransport.IpAddress1 = mine.RecvTransport.IpAddress1;
        theirs.SendTransport.IpAddress2 = mine.RecvTransport.IpAddress2;
      }
      if (!rtptest::Opened(peer->Init(theirs)) || !rtptest::Opened(peer->Start()) || !client.ResetRtp(mine))
        return false;
      // The calls can succeed without every socket being bound, so each of the four receive
      // addresses is checked on its own.
      for (const Network::RtpIoInfo* i : {&mine, &theirs})
        if (!rtptest::Bound(i->RecvTransport.IpAddress1) || !rtptest::Bound(i->RecvTransport.IpAddress2)) return false;
      return true;
    }));
    client.StopAudio();

    std::vector<float> tone(480 * 2);
    for (std::size_t i = 0; i < 480; ++i)
      tone[2 * i] = tone[2 * i + 1] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    const auto& peerBuffer = static_cast<Network::RtpStretchTransceiver&>(*peer).GetReceiver()->GetStretchBuffer();
    // The buffer may already hold samples, so arrival is judged by growth. Nothing in this test
    // reads from the peer, so the count isn't drawn down meanwhile.
    const std::uint64_t before = peerBuffer->GetNumElems();
    for (int k = 0; k < 20; ++k) {
      // A fresh copy for each call, because the callback gets a writable pointer and might alter
      // the tone for the next one.
      std::vector<float> block = tone;
      client.CaptureDeviceCallback(reinterpret_cast<unsigned char*>(block.data()), block.size() * sizeof(float));
      peer->SendAudio(*rtptest::FloatBlock(tone, 2));
    }
    // The audio passes through the transport on other threads, so its arrival has to be waited
    // for.
    EXPECT_TRUE(test::WaitUntil([&] { return peerBuffer->GetNumElems() > before; }));
    double energy = 0;
    for (int k = 0; k < 10; ++k) {
      // Starts as zeros, so any energy was written by the client. The check asks only whether
      // audio came through; its level and shape are affected by coding and stretching.
      std::vector<float> out(480 * 2);
      client.PlayBackDeviceCallback(reinterpret_cast<unsigned char*>(out.data()), out.size() * sizeof(float));
      for (float v : out) energy += double{v} * v;
    }
    EXPECT_GT(energy, 0.0);
    // The two users of the network are shut down before the reactor that serves the peer is
    // stopped.
    client.Stop(false);
    peer->Deinit();
    reactor->Stop();
  }
}

// The receive delays of the description, as the session client fills them from the server's
// "audio-connect", are the target of the client's stretch buffer (which starts filled to it);
// a delay below three Opus frames is raised to them.
TEST(RtpAudioClientDelayTest, ServersReceiveDelayIsTheBuffersTarget) {
  struct Case {
    // Delays of 40 and 60 ms are taken as they are. Those of 10 and 5 are raised to 30, three
    // frames of 10 ms, even where the given maximum, 20 or 9, is lower.
    std::uint32_t delay, delayMax, targetMs;
  } cases[] = {{40, 200, 40}, {60, 120, 60}, {10, 20, 30}, {5, 9, 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    metrics::Registry registry;
    auto pipes = std::make_shared<Network::PacketPipeManager>();
    std::unique_ptr<Network::INetManager> reactor(Network::NetFactory::CreateNetManager(L"DelayTest", true, 1, false));
    auto io = Network::RtpIoFactory::CreateRtpStretchTransceiver(registry, *reactor, L"Client");
    RtpAudioClient client(registry, io);
    client.SetPacketPipeManager(pipes);
    Network::RtpIoInfo info;
    info.Format = rtptest::Opus(1);
    // Pipes need no free ports, and nobody sends on them here, so the buffer holds nothing but its
    // initial filling.
    info.Transport.UseTcp = true;
    info.SendTransport.PipeId = L"up";
    info.RecvTransport.PipeId = L"down";
    info.RecvTransport.RecvDelay = c.delay;
    info.RecvTransport.RecvDelayMax = c.delayMax;
    ASSERT_TRUE(client.ResetRtp(info));  // no devices: nothing pulls from the buffer
    const auto& receiver = static_cast<Network::RtpStretchTransceiver&>(*io).GetReceiver();
    ASSERT_TRUE(receiver && receiver->GetStretchBuffer());
    // The number of elements is the target in samples of one channel: 48 * 40 = 1920 for the first
    // case, 48 * 30 = 1440 for the two raised ones.
    EXPECT_EQ(receiver->GetStretchBuffer()->GetNumElems(), 48u * c.targetMs);
    client.Stop(false);
    reactor->Stop();
  }
}

}  // namespace
