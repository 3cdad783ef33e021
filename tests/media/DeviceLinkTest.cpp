// Device-link capture and playback over a scripted unit: channel masks, the cycle's conversion
// into the asked format, draining, the shared unit's lifecycle and the system's use counts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DeviceLinkFakes.h"
#include "MediaTestEnv.h"
#include "media/devicelink/AudioDeviceQuellink.h"
#include "media/devices/AudioSystem.h"

namespace {

using media::AudioCodecType;
using media::AudioDeviceInitSettingsQuellink;
using media::AudioDeviceQuellinkStartInfo;
using media::AudioDeviceState;
using media::AudioFormat;
using mediatest::FakeDeviceLink;

// MakeMaskCheckNumChans has to succeed exactly when the selected channels fit the unit and number
// NumChannels. The mask is compared just for successful rows, so its value after a refusal is left
// open.
TEST(DeviceLinkMask, Selections) {
  struct Case {
    std::uint32_t channels;
    media::ChannelRangeList ranges;
    std::uint32_t deviceChannels;
    bool ok;
    std::uint32_t mask;
  };
  // Ranges are inclusive and an empty list takes the lowest channels. Overlaps count once: {0,1}
  // and {1,2} give three channels, mask 0b111. The reversed range {5,3} adds nothing, so {0,1}
  // alone supplies the two channels. {3,4} is refused on a four-channel unit, whose last index is
  // 3. The mask has 32 bits, so 32 channels fill it and 33 are refused even when the unit has 40.
  const Case cases[] = {
      {2, {}, 4, true, 0b11},
      {2, {{2, 3}}, 4, true, 0b1100},
      {3, {{0, 1}, {1, 2}}, 4, true, 0b111},
      {3, {{0, 1}}, 4, false, 0},
      {2, {{5, 3}, {0, 1}}, 4, true, 0b11},
      {2, {{3, 4}}, 4, false, 0},
      {32, {}, 40, true, 0xFFFFFFFFu},
      {33, {}, 40, false, 0},
      {0, {}, 4, false, 0},
      {5, {}, 4, false, 0},
  };
  for (const Case& c : cases) {
    AudioDeviceQuellinkStartInfo info;
    info.NumChannels = c.channels;
    const bool ok = info.MakeMaskCheckNumChans(c.deviceChannels, c.ranges);
    EXPECT_EQ(ok, c.ok) << c.channels;
    if (ok) {
      EXPECT_EQ(info.ChannelMask, c.mask) << c.channels;
    }
  }
}

// Each test gets a fresh link and system, already enumerated, so Init can find the units by name.
// Mute and Deaf each have a zero on one side, which makes Init refuse recording on the first and
// playing on the second.
class DeviceLink : public ::testing::Test {
 protected:
  void SetUp() override {
    m_link.found = {FakeDeviceLink::Unit(L"A", 2, 2), FakeDeviceLink::Unit(L"Mute", 0, 1),
                    FakeDeviceLink::Unit(L"Deaf", 1, 0)};
    std::vector<media::AudioDeviceRef> out;
    m_system.EnumerateCaptureAudioDevices(out, {media::AudioDriverType::Quellink}, true);
    m_link.lastInit = L"A";
  }
  // The period of 480 samples is deliberately no multiple of the unit's 192-sample cycle, so
  // rounding shows in the start settings, while the buffer of 1920 is exactly ten cycles.
  static AudioDeviceInitSettingsQuellink Settings(const std::wstring& name, AudioCodecType type, std::uint32_t channels,
                                                  media::ChannelRangeList ranges = {}) {
    AudioDeviceInitSettingsQuellink s;
    s.DeviceName = name;
    s.Format = AudioFormat(type, 48000, channels);
    s.PeriodSizeSamples = 480;
    s.BufferSizeSamples = 1920;
    s.ChannelRanges = std::move(ranges);
    return s;
  }
  // Returns the most recently created unit. Call it only after a successful Init, since back() on
  // an empty list is undefined, and drop the reference once the last user has deinitialised.
  mediatest::FakeUnit& Unit() { return *m_link.units.back(); }

  // Declared before m_system, so it is destroyed after it and outlives the system that found its
  // units here.
  FakeDeviceLink m_link;
  media::AudioSystem m_system;
};

TEST_F(DeviceLink, CaptureConvertsTheSelectedChannelsToPcm16) {
  media::AudioCaptureDeviceQuellink device(m_system);
  ASSERT_TRUE(device.Init(Settings(L"A", AudioCodecType::PCM16Fixed, 2, {{2, 3}})).IsOk());
  EXPECT_EQ(m_system.QuellinkUseCount(L"A"), 1);
  // The actual period is the unit's own cycle, not the 480 samples that were asked for.
  EXPECT_EQ(device.GetActualPeriodSizeSamples(), 192u);
  EXPECT_EQ(device.GetSampleFrequency(), 48000u);
  const Quellink::DeviceInitSettings& init = Unit().initSettings;
  EXPECT_EQ(init.DeviceAddress, L"127.0.0.2");
  EXPECT_EQ(init.DeviceControlPort, 5000);
  EXPECT_GE(init.LocalControlPort, 30000);
  EXPECT_LE(init.LocalControlPort, 37998);

  std::vector<std::vector<unsigned char>> blocks;
  // Each block is copied, because the samples are compared after the callback has returned.
  device.SetCapturedDataCallback([&](const unsigned char* d, std::size_t n) { blocks.emplace_back(d, d + n); });
  ASSERT_TRUE(device.Start().IsOk());
  const Quellink::DeviceStartSettings& start = Unit().startSettings;
  EXPECT_EQ(start.LocalRtpPort, init.LocalControlPort + 2);
  EXPECT_EQ(start.PeriodCycles, 3u);  // 480 / 192 rounded up
  EXPECT_EQ(start.BufferCycles, 10u);
  EXPECT_FALSE(start.DeviceOwnedOutputBuffers);
  Unit().Cycle();
  Unit().Cycle();
  ASSERT_EQ(blocks.size(), 2u);
  ASSERT_EQ(blocks[0].size(), 192u * 2 * 2);
  std::vector<std::int16_t> samples(192 * 2);
  std::memcpy(samples.data(), blocks[1].data(), blocks[1].size());
  for (std::size_t n = 0; n < 192; ++n) {
    for (std::uint32_t c = 0; c < 2; ++c) {
      // Every source channel has its own level plus a ramp over the frames, so a wrong channel,
      // order or frame offset shows up. Output channel 1 is source channel 3: at frame 128 it is
      // 0.75 + 0.125 = 0.875, or 28672 in PCM16. The tolerance of one step allows for either
      // rounding or truncation.
      const float source = static_cast<float>(c + 2) * 0.25f + static_cast<float>(n) / 1024.0f;
      EXPECT_NEAR(samples[2 * n + c] / 32768.0, std::min(source, 32767.0f / 32768.0f), 1.0 / 32768.0)
          << "frame " << n << " channel " << c;
    }
  }
  EXPECT_EQ(device.GetRecordPosition(), 384u);
  device.Stop();
  EXPECT_EQ(Unit().stops, 1);
  device.Deinit();  // deinitialises the unit, then deletes it
  // Read from the link, because the unit itself is gone by now; init and start refer into it and
  // must not be used from here on.
  EXPECT_EQ(*m_link.deinits, 1);
  EXPECT_EQ(m_system.QuellinkUseCount(L"A"), 0);
  EXPECT_FALSE(m_system.HasQuellinkReactors());
}

// Ranges {1,1} and {3,3} select outputs 1 and 3, so the first buffer plane goes to output 1 and
// the second to output 3, while unselected outputs stay null.
TEST_F(DeviceLink, PlaybackDrainsWithSilenceAndMapsPlanes) {
  media::AudioPlaybackDeviceQuellink device(m_system);
  ASSERT_TRUE(device.Init(Settings(L"A", AudioCodecType::PCM32FloatP, 2, {{1, 1}, {3, 3}})).IsOk());
  int calls = 0;
  device.SetPlaybackBufferCallback([&](media::AudioBufferPtr b) {
    ++calls;
    EXPECT_EQ(b->GetAudioCodecType(), AudioCodecType::PCM32FloatP);  // the float planes themselves
    auto* planes = reinterpret_cast<float*>(b->GetMemoryPtr());
    // The whole buffer is filled even in the call that declares 100 valid samples, so any silence
    // found after sample 99 must have been written by the device.
    for (std::size_t i = 0; i < 2 * 192; ++i) planes[i] = 0.5f;
    if (calls == 2) b->SetPcmSampleSize(100, true);
  });
  ASSERT_TRUE(device.Start().IsOk());
  std::vector<float*> outputs = Unit().Cycle();
  ASSERT_EQ(outputs.size(), 4u);
  EXPECT_EQ(outputs[0], nullptr);
  EXPECT_EQ(outputs[2], nullptr);
  ASSERT_NE(outputs[1], nullptr);
  // The planes lie back to back in one buffer, 192 samples apart.
  EXPECT_EQ(outputs[3], outputs[1] + 192);
  EXPECT_EQ(device.GetState(), AudioDeviceState::Started);

  outputs = Unit().Cycle();
  ASSERT_NE(outputs[3], nullptr);
  EXPECT_EQ(outputs[3][99], 0.5f);
  EXPECT_EQ(outputs[3][100], 0.0f);
  // The tail is silenced in each plane separately; clearing just the end of the whole buffer would
  // leave 0.5 here.
  EXPECT_EQ(outputs[1][191], 0.0f);
  EXPECT_EQ(device.GetState(), AudioDeviceState::Draining);
  EXPECT_FALSE(device.Started());
  // Padding is not counted: 192 samples from the first cycle plus 100 from the second.
  EXPECT_EQ(device.GetPlaybackPosition(), 292u);
  outputs = Unit().Cycle();  // draining: nothing filled
  EXPECT_EQ(outputs[1], nullptr);
  EXPECT_EQ(calls, 2);
  device.Stop();
  EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
}

TEST_F(DeviceLink, PlaybackFromPcm16AndADataCallbackAskingTooMuch) {
  media::AudioPlaybackDeviceQuellink device(m_system);
  ASSERT_TRUE(device.Init(Settings(L"A", AudioCodecType::PCM16Fixed, 2)).IsOk());
  int call = 0;
  device.SetPlaybackDataCallback([&](unsigned char* d, std::size_t n) -> std::size_t {
    // 192 frames of two 16-bit channels make 768 bytes.
    EXPECT_EQ(n, 192u * 4);
    auto* s = reinterpret_cast<std::int16_t*>(d);
    for (std::size_t i = 0; i < n / 2; ++i) s[i] = 16384;
    return ++call == 1 ? n * 2 : 0;  // more than asked counts as the whole block; then nothing
  });
  ASSERT_TRUE(device.Start().IsOk());
  std::vector<float*> outputs = Unit().Cycle();
  ASSERT_NE(outputs[0], nullptr);
  EXPECT_FLOAT_EQ(outputs[0][0], 0.5f);
  EXPECT_FLOAT_EQ(outputs[1][191], 0.5f);
  EXPECT_EQ(outputs[2], nullptr);
  EXPECT_EQ(device.GetPlaybackPosition(), 192u);
  outputs = Unit().Cycle();
  // The callback did write samples this time but returned 0, so its data is replaced by silence
  // and draining begins without moving the position.
  EXPECT_EQ(outputs[0][0], 0.0f);
  EXPECT_EQ(device.GetState(), AudioDeviceState::Draining);
  EXPECT_EQ(device.GetPlaybackPosition(), 192u);
}

// Two users of one name share a single unit: the first Start starts it, the last Stop stops it,
// and it stays initialised while either user remains.
TEST_F(DeviceLink, SharedUnitFollowsBothUsers) {
  media::AudioCaptureDeviceQuellink capture(m_system);
  media::AudioPlaybackDeviceQuellink playback(m_system);
  ASSERT_TRUE(capture.Init(Settings(L"A", AudioCodecType::PCM32Float, 2)).IsOk());
  ASSERT_TRUE(playback.Init(Settings(L"A", AudioCodecType::PCM32Float, 2)).IsOk());
  EXPECT_EQ(m_link.units.size(), 1u);
  EXPECT_EQ(m_system.QuellinkUseCount(L"A"), 2);
  capture.SetCapturedDataCallback([](const unsigned char*, std::size_t) {});
  playback.SetPlaybackDataCallback([](unsigned char*, std::size_t n) { return n; });
  ASSERT_TRUE(capture.Start().IsOk());
  ASSERT_TRUE(playback.Start().IsOk());
  EXPECT_EQ(Unit().starts, 1);
  capture.Stop();
  EXPECT_EQ(Unit().stops, 0);  // playback still runs
  playback.Stop();
  EXPECT_EQ(Unit().stops, 1);
  capture.Deinit();
  EXPECT_EQ(*m_link.deinits, 0);
  // The destructor leaves the unit too: the shared device keeps no pointer to a dead user.
  { media::AudioPlaybackDeviceQuellink gone(m_system); }
  // The remaining use is playback's. The temporary device was never initialised, so its destructor
  // must not lower the count.
  EXPECT_EQ(m_system.QuellinkUseCount(L"A"), 1);
}

TEST_F(DeviceLink, FailedInitLeavesUseCountsAsTheyWere) {
  struct Case {
    std::wstring name;
    bool capture;
    bool failInit;
    bool refuseCreate;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"Mute", true, false, false, L"This Quellink device cannot record"},
      {L"Deaf", false, false, false, L"This Quellink device cannot play"},
      {L"A", true, true, false, L"Timeout on response to 'get_dev_info'"},
      {L"A", false, false, true, L"Cannot create Quellink device"},
      {L"Nobody", true, false, false, L"Invalid Quellink device Name: Nobody (cannot find device info)"},
  };
  // All rows run against the same system, so a use or reactor left behind by one failed Init would
  // also show in the rows after it. Both failure switches are set anew for each row.
  for (const Case& c : cases) {
    m_link.failInit = c.failInit;
    m_link.refuseCreate = c.refuseCreate;
    m_link.lastInit = c.name;
    std::unique_ptr<media::IAudioDevice> device;
    if (c.capture) {
      device = std::make_unique<media::AudioCaptureDeviceQuellink>(m_system);
    } else {
      device = std::make_unique<media::AudioPlaybackDeviceQuellink>(m_system);
    }
    ErrInfo err = device->Init(Settings(c.name, AudioCodecType::PCM32Float, 1));
    EXPECT_NE(err.GetErrorText().find(c.text), std::wstring::npos) << err.GetErrorText();
    err.Silent();
    EXPECT_EQ(device->GetState(), AudioDeviceState::Created);
    // At most zero rather than exactly zero, so a negative result passes too.
    EXPECT_LE(m_system.QuellinkUseCount(c.name), 0) << c.name;
    EXPECT_FALSE(m_system.HasQuellinkReactors());
  }
  media::AudioCaptureDeviceQuellink wrong(m_system);
  media::AudioDeviceInitSettings plain;
  EXPECT_NE(wrong.Init(plain).Silent().GetErrorText().find(
                L"Invalid init settings struct, must be AudioDeviceInitSettingsQuellink"),
            std::wstring::npos);
}

TEST_F(DeviceLink, StartRefusals) {
  media::AudioCaptureDeviceQuellink device(m_system);
  EXPECT_NE(device.Start().Silent().GetErrorText().find(L"Quellink capture device not initialized"),
            std::wstring::npos);
  // Init accepts five channels; the count is checked against the unit in Start.
  AudioDeviceInitSettingsQuellink s = Settings(L"A", AudioCodecType::PCM16Fixed, 5);
  ASSERT_TRUE(device.Init(s).IsOk());
  EXPECT_NE(device.Start().Silent().GetErrorText().find(L"Number of channels mismatch for capture on Quellink device"),
            std::wstring::npos);
  device.Deinit();
  // Two channels fit the unit, so the refusal can come from the 44100 Hz rate alone.
  s.Format = AudioFormat(AudioCodecType::PCM16Fixed, 44100, 2);
  ASSERT_TRUE(device.Init(s).IsOk());
  EXPECT_NE(device.Start().Silent().GetErrorText().find(L"does not support requested sample frequency"),
            std::wstring::npos);
  // A refused Start leaves the device initialised instead of half started.
  EXPECT_EQ(device.GetState(), AudioDeviceState::Initialized);
}

}  // namespace
