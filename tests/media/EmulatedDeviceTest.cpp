// The emulated "Sinus" capture and "Null" playback devices on a manual clock: the tone against
// the sine, its level and its continuity, periods and positions, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "MediaTestEnv.h"
#include "media/devices/AudioDeviceEmulation.h"
#include "media/devices/AudioSystem.h"

namespace {

using media::AudioCodecType;
using media::AudioDeviceInitSettings;
using media::AudioDeviceInitSettingsEmulation;
using media::AudioDeviceState;
using media::AudioFormat;
using mediatest::BlockSink;
using mediatest::ManualClock;

// A period of 480 samples at 48000 Hz lasts 10 ms, the same as ManualClock's default of 10000
// microseconds, so one Tick() makes one device period due. Change the rate or the period here and
// the clock's period has to change with it.
AudioDeviceInitSettingsEmulation Settings(AudioCodecType type, std::uint32_t channels, std::uint32_t frequency = 1000,
                                          double gainDb = 0.0) {
  AudioDeviceInitSettingsEmulation s;
  s.DeviceName = L"Sinus";
  s.Format = AudioFormat(type, 48000, channels);
  s.PeriodSizeSamples = 480;
  s.SinusGeneratorInfo.Frequency = frequency;
  s.SinusGeneratorInfo.GainDb = gainDb;
  return s;
}

// Joins the blocks into one run of samples so that seams between blocks can be checked too. The
// bytes are taken in the machine's own order, 960 bytes giving 480 samples; an odd last byte would
// be dropped.
std::vector<std::int16_t> Samples16(const std::vector<std::vector<unsigned char>>& blocks) {
  std::vector<std::int16_t> out;
  for (const auto& b : blocks) {
    const std::size_t n = b.size() / 2;
    const std::size_t at = out.size();
    out.resize(at + n);
    std::memcpy(out.data() + at, b.data(), n * 2);
  }
  return out;
}

// Every sample n of a mono 16-bit tone within one step of sin(2 pi f n / fs) at full scale.
void ExpectSine(const std::vector<std::int16_t>& samples, double frequency) {
  for (std::size_t n = 0; n < samples.size(); ++n) {
    // The positive peak needs the clamp: at 1000 Hz sample 12 is sin(pi/2) * 32768 = 32768, one
    // more than 16 bits hold. As n counts through all joined blocks, a phase jump at any seam
    // shows up as an error.
    const double want = std::clamp(
        std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(n) / 48000.0) * 32768.0, -32768.0, 32767.0);
    // One step of slack admits rounding as well as truncation, and 1e-9 covers the error of the
    // double arithmetic. The message prints only the excess over that step. ASSERT leaves this
    // helper at the first bad sample, but the calling test goes on.
    ASSERT_LE(std::abs(samples[n] - want), 1.0 + 1e-9)
        << "sample " << n << " off by " << std::abs(samples[n] - want) - 1.0;
  }
}

class Emulated : public ::testing::Test {
 protected:
  media::AudioSystem m_system;
  ManualClock m_clock;
};

// The 750 Hz matters: a cycle is 64 samples, so a block of 480 holds 7.5 cycles and the first run
// of 1440 holds 22.5. A phase reset at a block or at the second Start would flip the sign. At 1000
// Hz both are whole cycles, and a reset would go unseen.
TEST_F(Emulated, ToneFollowsTheSineAcrossTicksAndStopStart) {
  media::AudioCaptureDeviceEmulation device(m_system, m_clock.sync);
  BlockSink sink;
  ASSERT_TRUE(device.Init(Settings(AudioCodecType::PCM16Fixed, 1, 750)).IsOk());
  EXPECT_EQ(device.GetActualPeriodSizeSamples(), 480u);
  device.SetCapturedDataCallback([&](const unsigned char* d, std::size_t n) { sink.Add(d, n); });
  ASSERT_TRUE(device.Start().IsOk());
  EXPECT_TRUE(device.Started());
  m_clock.Tick(3);
  EXPECT_EQ(device.GetRecordPosition(), 3u * 480);
  device.Stop();
  EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
  // Stop() leaves the device initialized but without its callback, so a callback has to be set
  // again before every further Start().
  EXPECT_NE(device.Start().Silent().GetErrorText().find(L"Cannot start: data callback not set"), std::wstring::npos);

  device.SetCapturedBufferCallback([&](media::AudioBufferPtr b) {
    sink.Add(b->GetMemoryPtr(), b->GetDataSize(), b->GetAudioPositionCounter().Get());
  });
  // Without this the next Tick() would first advance the clock by a period, although the first
  // tact of a new run is due at once.
  m_clock.Restart();
  ASSERT_TRUE(device.Start().IsOk());
  m_clock.Tick(2);
  device.Deinit();
  EXPECT_EQ(device.GetState(), AudioDeviceState::Created);
  ASSERT_EQ(sink.Blocks().size(), 5u);
  for (const auto& b : sink.Blocks()) EXPECT_EQ(b.size(), 960u);
  // The three -1 are the sink's default, since the plain data callback carries no position. The
  // buffer callback does, and its count begins at 0 again with the second Start while the tone's
  // phase does not.
  EXPECT_EQ(sink.Positions(), (std::vector<std::int64_t>{-1, -1, -1, 0, 480}));
  ExpectSine(Samples16(sink.Blocks()), 750.0);  // the phase runs on across Stop and Start
}

TEST_F(Emulated, LevelAndChannelsFromSettingsOrTheSystem) {
  media::AudioCaptureDeviceEmulation device(m_system, m_clock.sync);
  BlockSink sink;
  ASSERT_TRUE(device.Init(Settings(AudioCodecType::PCM32Float, 2, 1000, -6.0)).IsOk());
  device.SetCapturedDataCallback([&](const unsigned char* d, std::size_t n) { sink.Add(d, n); });
  ASSERT_TRUE(device.Start().IsOk());
  m_clock.Tick();
  device.Deinit();
  ASSERT_EQ(sink.Blocks().size(), 1u);
  const auto block = sink.Blocks()[0];
  // 480 frames of two 4-byte floats are 3840 bytes. This has to be an ASSERT, because the copy
  // below writes block.size() bytes into a vector of exactly that size.
  ASSERT_EQ(block.size(), 480u * 2 * 4);
  std::vector<float> samples(480 * 2);
  std::memcpy(samples.data(), block.data(), block.size());
  float peak = 0;
  for (std::size_t f = 0; f < 480; ++f) {
    EXPECT_EQ(samples[2 * f], samples[2 * f + 1]);
    peak = std::max(peak, std::abs(samples[2 * f]));
  }
  // -6 dB is 10^(-6/20) = 0.5012 of full scale. At 1000 Hz a cycle is 48 frames, so frame 12 falls
  // exactly on the crest and the largest sample is the true peak.
  EXPECT_NEAR(peak, 0.501, 0.0005);

  // Plain settings take the system's sine: 1000 Hz at 0 dB.
  media::AudioCaptureDeviceEmulation plain(m_system, m_clock.sync);
  // Copying into the base type cuts off the tone fields, so Init() receives settings without a
  // frequency or gain of their own.
  AudioDeviceInitSettings base = Settings(AudioCodecType::PCM16Fixed, 1);
  BlockSink plainSink;
  ASSERT_TRUE(plain.Init(base).IsOk());
  plain.SetCapturedDataCallback([&](const unsigned char* d, std::size_t n) { plainSink.Add(d, n); });
  m_clock.Restart();
  ASSERT_TRUE(plain.Start().IsOk());
  m_clock.Tick(2);
  plain.Deinit();
  ExpectSine(Samples16(plainSink.Blocks()), 1000.0);
}

TEST_F(Emulated, Refusals) {
  struct Case {
    AudioCodecType type;
    std::uint32_t rate;
    std::uint32_t period;
    std::uint32_t frequency;
    const wchar_t* text;
  };
  // Each row spoils one value and keeps the others valid, so the expected text can only come from
  // that value. The text is searched for as a part of the error, not compared whole.
  const Case cases[] = {
      {AudioCodecType::PCM16Fixed, 0, 480, 1000, L"SampleFrequency=0"},
      {AudioCodecType::PCM16Fixed, 48000, 0, 1000, L"PeriodSizeSamples=0"},
      {AudioCodecType::PCM16FixedP, 48000, 480, 1000, L"Cannot init: format is not supported"},
      {AudioCodecType::PCM16FixedM, 48000, 480, 1000, L"Cannot init: format is not supported"},
      {AudioCodecType::OPUS, 48000, 480, 1000, L"Cannot init: format is not supported"},
      {AudioCodecType::PCM16Fixed, 48000, 480, 0, L"SinGenInfo.Frequency=0"},
  };
  for (const Case& c : cases) {
    AudioDeviceInitSettingsEmulation s = Settings(c.type, 2, c.frequency);
    s.Format.SetSampleFrequency(c.rate);
    s.PeriodSizeSamples = c.period;
    media::AudioCaptureDeviceEmulation capture(m_system, m_clock.sync);
    EXPECT_NE(capture.Init(s).Silent().GetErrorText().find(c.text), std::wstring::npos) << c.text;
    // A refused Init() must leave the state at Created, the only one from which Init() is
    // accepted, as the end of this test shows.
    EXPECT_EQ(capture.GetState(), AudioDeviceState::Created);
    if (c.frequency == 0) continue;  // the playback device has no tone
    media::AudioPlaybackDeviceEmulation playback(m_clock.sync);
    EXPECT_NE(playback.Init(s).Silent().GetErrorText().find(c.text), std::wstring::npos) << c.text;
  }
  media::AudioCaptureDeviceEmulation device(m_system, m_clock.sync);
  EXPECT_NE(device.Start().Silent().GetErrorText().find(L"Cannot start: not initialized"), std::wstring::npos);
  ASSERT_TRUE(device.Init(Settings(AudioCodecType::PCM16Fixed, 1)).IsOk());
  EXPECT_NE(device.Init(Settings(AudioCodecType::PCM16Fixed, 1))
                .Silent()
                .GetErrorText()
                .find(L"Cannot init: state is not Created"),
            std::wstring::npos);
}

TEST_F(Emulated, PlaybackPullsAPeriodPerTickAndDiscardsIt) {
  media::AudioPlaybackDeviceEmulation device(m_clock.sync);
  ASSERT_TRUE(device.Init(Settings(AudioCodecType::PCM16Fixed, 2)).IsOk());
  EXPECT_NE(device.Start().Silent().GetErrorText().find(L"Cannot start: source callback not set"), std::wstring::npos);
  std::vector<std::size_t> sizes;
  device.SetPlaybackDataCallback([&](unsigned char* d, std::size_t n) {
    std::memset(d, 0x7F, n);
    sizes.push_back(n);
    return n * 3;  // not used
  });
  device.SetPlaybackCompleteCallback([] { ADD_FAILURE() << "never reported"; });
  ASSERT_TRUE(device.Start().IsOk());
  m_clock.Tick(3);
  // 480 samples of two 16-bit channels are 1920 bytes. The position below counts samples per
  // channel, 3 * 480 = 1440, and neither figure follows the tripled size the callback returned.
  EXPECT_EQ(sizes, (std::vector<std::size_t>{1920, 1920, 1920}));
  EXPECT_EQ(device.GetPlaybackPosition(), 1440u);
  device.Stop();

  std::vector<std::int64_t> positions;
  const void* lent = nullptr;
  device.SetPlaybackBufferCallback([&](media::AudioBufferPtr b) {
    positions.push_back(b->GetAudioPositionCounter().Get());
    // The device lends one and the same buffer at every tick, so a callback that wants to keep the
    // audio has to copy it before it returns.
    EXPECT_TRUE(lent == nullptr || lent == b.get());
    lent = b.get();
    EXPECT_EQ(b->GetNumPcmSamples().Get(), 480);
  });
  m_clock.Restart();
  ASSERT_TRUE(device.Start().IsOk());
  m_clock.Tick(3);
  device.Deinit();
  EXPECT_EQ(positions, (std::vector<std::int64_t>{0, 480, 960}));
}

// One run on the device's own clock thread: delivery and positions, never timing.
TEST(EmulatedRealClock, DeliversOnItsOwnThread) {
  media::AudioSystem system;
  media::AudioCaptureDeviceEmulation device(system);
  BlockSink sink;
  AudioDeviceInitSettings s = Settings(AudioCodecType::PCM16Fixed, 1);
  ASSERT_TRUE(device.Init(s).IsOk());
  device.SetCapturedBufferCallback([&](media::AudioBufferPtr b) {
    sink.Add(b->GetMemoryPtr(), b->GetDataSize(), b->GetAudioPositionCounter().Get());
  });
  ASSERT_TRUE(device.Start().IsOk());
  ASSERT_TRUE(sink.WaitFor(3));
  device.Deinit();
  const auto positions = sink.Positions();
  // The device keeps running until Deinit(), so more than three blocks may have arrived; only the
  // first three are compared.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(positions[i], static_cast<std::int64_t>(480 * i));
}

}  // namespace
