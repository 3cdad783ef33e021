// Routers, routing drivers and routing devices: the offered names, fan-out and mix against
// golden blocks, the loopback in one tick, the real device following its virtual devices, the
// I2S words and the routing devices' refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DeviceTestSupport.h"
#include "MediaTestEnv.h"
#include "media/devices/AudioRouting.h"
#include "media/devices/AudioSystem.h"

namespace {

using media::AudioCaptureRoutingDevice;
using media::AudioCodecType;
using media::AudioDeviceInitSettings;
using media::AudioDeviceState;
using media::AudioDeviceType;
using media::AudioFormat;
using media::AudioPlaybackRoutingDevice;
using media::AudioRoutingDriverInfo;
using media::AudioRoutingPair;

// Frames in one block. The golden blocks below are written out for this size: 4 frames of 4
// channels make the 16 floats of a bypass block, so changing it means rewriting them.
constexpr std::uint32_t kPeriod = 4;

// With no target name the driver has no real device behind it, which is how the loopback fixture
// uses it. "Main" becomes the prefix of the virtual device names; tests with several drivers
// overwrite it to keep the names apart.
AudioRoutingDriverInfo Driver(AudioDeviceType type, std::uint32_t channels, const std::wstring& target = L"") {
  AudioRoutingDriverInfo info;
  info.NumChannels = channels;
  info.SampleRate = 48000;
  info.PeriodSizeSamples = kPeriod;
  info.BufferSizeSamples = 4 * kPeriod;
  info.DeviceType = type;
  info.TargetDeviceName = target;
  info.RoutingDeviceName = L"Main";
  return info;
}

// The defaults match the format and rate that Driver() sets up, so a test names just the property
// it wants to be wrong.
AudioDeviceInitSettings Settings(const std::wstring& name, std::uint32_t channels,
                                 AudioCodecType type = AudioCodecType::PCM32Float, std::uint32_t rate = 48000) {
  AudioDeviceInitSettings s;
  s.DeviceName = name;
  s.Format = AudioFormat(type, rate, channels);
  return s;
}

// Checks the driver type of each reference on the way, so the name comparisons cover it as well.
std::vector<std::wstring> Names(const std::vector<media::AudioDeviceRef>& refs) {
  std::vector<std::wstring> names;
  for (const auto& r : refs) {
    EXPECT_EQ(r.DriverType, media::AudioDriverType::Router);
    names.push_back(r.Name);
  }
  return names;
}

// Names count channels from 01 while the routing maps count from 0. Stereo pairs start at odd
// numbers and do not overlap, so four channels give 01:02 and 03:04, and with three the last
// channel is offered as mono only.
TEST(Router, OfferedNames) {
  media::AudioRoutingDevicesInfo all;
  media::AudioCaptureRouter four(L"Main", Driver(AudioDeviceType::Capture, 4), all);
  EXPECT_EQ(Names(four.GetRoutingDevices()),
            (std::vector<std::wstring>{L"Main:bypass", L"Main:mono(01)", L"Main:mono(02)", L"Main:mono(03)",
                                       L"Main:mono(04)", L"Main:stereo(01:02)", L"Main:stereo(03:04)"}));
  media::AudioPlaybackRouter three(L"Main", Driver(AudioDeviceType::Playback, 3), all);
  EXPECT_EQ(Names(three.GetRoutingDevices()),
            (std::vector<std::wstring>{L"Main:bypass", L"Main:mono(01)", L"Main:mono(02)", L"Main:mono(03)",
                                       L"Main:stereo(01:02)"}));
  EXPECT_EQ(three.GetRoutingDevices()[0].Type, AudioDeviceType::Playback);
  media::AudioRoutingDeviceInfo stereo;
  ASSERT_TRUE(three.GetRoutingDeviceInfo(L"Main:stereo(01:02)", stereo).IsOk());
  EXPECT_EQ(stereo.RoutingMap.size(), 2u);
  // The map holds one pair per channel of the virtual device; its second pair feeds that device's
  // channel 1.
  EXPECT_EQ(stereo.RoutingMap[1].DstChannel, 1u);
  // The device info lookup refuses a name that was not offered, here a pair that would need a
  // fourth channel.
  EXPECT_NE(three.GetRoutingDeviceInfo(L"Main:stereo(03:04)", stereo).Silent().GetErrorText().find(L"Device not found"),
            std::wstring::npos);

  // With the three flags off and no configured devices, nothing is offered, not even the bypass.
  media::AudioRoutingDevicesInfo none{false, false, false, {}};
  EXPECT_TRUE(
      media::AudioCaptureRouter(L"Main", Driver(AudioDeviceType::Capture, 4), none).GetRoutingDevices().empty());
  // A configured device takes the place of a generated one with the same name. Source channel 3
  // proves that the configured map was used, and the lookup returns it although this driver has a
  // single channel.
  media::AudioRoutingDevicesInfo configured{false, true, false, {{L"Main:mono(01)", {{3, 0, 0.5f}}, 1}}};
  media::AudioCaptureRouter replaced(L"Main", Driver(AudioDeviceType::Capture, 1), configured);
  ASSERT_TRUE(replaced.GetRoutingDeviceInfo(L"Main:mono(01)", stereo).IsOk());
  EXPECT_EQ(stereo.RoutingMap[0].SrcChannel, 3u);
}

TEST(Router, MixBufferAddsMappedChannelsOrNothing) {
  const float source[] = {1, 2, 3, 10, 20, 30};  // two frames of three channels
  struct Case {
    std::vector<AudioRoutingPair> map;
    std::vector<float> result;
  };
  // First case, channel 1: frame one is 1 + 1 * 1.0 + 3 * 0.5 = 3.5, frame two 1 + 10 + 30 * 0.5 =
  // 26. In the last two cases a channel number of 3 lies outside 0 to 2, and the whole call then
  // mixes nothing: the valid pair {0, 0} beside it is dropped too.
  const Case cases[] = {
      {{{0, 1, 1.0f}, {2, 1, 0.5f}}, {1, 3.5f, 1, 1, 26, 1}},
      {{{1, 0, 2.0f}}, {5, 1, 1, 41, 1, 1}},
      {{}, {1, 1, 1, 1, 1, 1}},
      {{{0, 0, 1.0f}, {3, 0, 1.0f}}, {1, 1, 1, 1, 1, 1}},
      {{{0, 3, 1.0f}}, {1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    // Starting from ones rather than zeros tells adding apart from overwriting.
    std::vector<float> destination(6, 1.0f);
    media::MixBuffer(destination.data(), 3, source, 3, 2, c.map);
    EXPECT_EQ(destination, c.result);
  }
}

// One driver of undefined type serves capture and playback devices alike, so what is played comes
// back as captured data. Time moves only when a test calls m_clock.Tick().
class Loopback : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before Init so that the loopback driver gets the manual clock. The lambda reads
    // m_clock.sync when it is called, not here.
    m_system.SetLoopbackClockMaker([this] { return m_clock.sync; });
    media::AudioSystemInitInfo init;
    init.Routers.push_back(Driver(AudioDeviceType::Undefined, 4));
    ASSERT_TRUE(m_system.Init(init));
    // A driver is found through the name of one of its virtual devices. The fatal checks keep a
    // test body from running with a null driver.
    m_driver = m_system.GetRoutingDriver(L"Main:bypass");
    ASSERT_NE(m_driver, nullptr);
  }

  media::AudioSystem m_system;
  // Four samples last 4 / 48000 s, about 83.3 microseconds, so a tick of 84 covers one whole
  // period but not two.
  mediatest::ManualClock m_clock{84};  // a little over 4 samples at 48 kHz
  std::shared_ptr<media::AudioRoutingDriver> m_driver;
};

TEST_F(Loopback, FanOutGolden) {
  AudioCaptureRoutingDevice stereo(m_system);
  AudioCaptureRoutingDevice mono(m_system);
  ASSERT_TRUE(stereo.Init(Settings(L"Main:stereo(03:04)", 2)).IsOk());
  ASSERT_TRUE(mono.Init(Settings(L"Main:mono(02)", 1)).IsOk());
  // The virtual devices drive the state: initializing them takes the driver out of Created,
  // without a call on the driver itself.
  EXPECT_EQ(m_driver->GetState(), AudioDeviceState::Initialized);
  EXPECT_EQ(stereo.GetActualPeriodSizeSamples(), kPeriod);
  std::vector<float> gotStereo;
  std::vector<float> gotMono;
  // Sizes in this callback are bytes, hence the division by 4 for floats. The data is copied out
  // inside the callback instead of keeping the pointer.
  stereo.SetCapturedDataCallback([&](const unsigned char* d, std::size_t n) {
    gotStereo.resize(n / 4);
    std::memcpy(gotStereo.data(), d, n);
  });
  const void* lent = nullptr;
  // The buffer is lent for the call, so its samples are copied at once; the remembered address
  // makes a further delivery prove that the same buffer is lent again.
  mono.SetCapturedBufferCallback([&](media::AudioBufferPtr b) {
    EXPECT_TRUE(lent == nullptr || lent == b.get());
    lent = b.get();
    gotMono.resize(b->GetDataSize() / 4);
    std::memcpy(gotMono.data(), b->GetMemoryPtr(), b->GetDataSize());
  });
  // Both kinds of callback are set on this device on purpose; a call to this one fails the test.
  mono.SetCapturedDataCallback([](const unsigned char*, std::size_t) { ADD_FAILURE() << "the buffer callback wins"; });
  ASSERT_TRUE(stereo.Start().IsOk());
  ASSERT_TRUE(mono.Start().IsOk());
  std::vector<float> real(kPeriod * 4);
  // A sample is frame * 10 + channel, so each expected number names its origin: 23 is frame 2,
  // channel 3.
  for (std::size_t f = 0; f < kPeriod; ++f) {
    for (std::size_t c = 0; c < 4; ++c) real[f * 4 + c] = static_cast<float>(f * 10 + c);
  }
  // A block of three frames is refused as a whole, and no device sees part of it.
  EXPECT_FALSE(m_driver->GetCaptureRouter().PutCaptureData(real.data(), kPeriod - 1));  // not a period
  EXPECT_TRUE(gotStereo.empty());
  // Feeds the router directly, without a clock tick. Channels 03 and 04 are indexes 2 and 3 of
  // each frame, and mono(02) is index 1.
  ASSERT_TRUE(m_driver->GetCaptureRouter().PutCaptureData(real.data(), kPeriod));
  EXPECT_EQ(gotStereo, (std::vector<float>{2, 3, 12, 13, 22, 23, 32, 33}));
  EXPECT_EQ(gotMono, (std::vector<float>{1, 11, 21, 31}));
  // Positions count frames, not single values: 4 here although the stereo block holds 8 floats.
  EXPECT_EQ(stereo.GetRecordPosition(), kPeriod);
  // Deinit is called on started devices without a Stop before it; once both are gone the driver is
  // back in Created.
  stereo.Deinit();
  mono.Deinit();
  EXPECT_EQ(m_driver->GetState(), AudioDeviceState::Created);
}

TEST_F(Loopback, MixGoldenAndDeliveryInTheSameTick) {
  AudioPlaybackRoutingDevice left(m_system);
  AudioPlaybackRoutingDevice stereo(m_system);
  AudioCaptureRoutingDevice bypass(m_system);
  ASSERT_TRUE(left.Init(Settings(L"Main:mono(01)", 1)).IsOk());
  ASSERT_TRUE(stereo.Init(Settings(L"Main:stereo(01:02)", 2)).IsOk());
  ASSERT_TRUE(bypass.Init(Settings(L"Main:bypass", 4)).IsOk());
  left.SetPlaybackDataCallback([](unsigned char* d, std::size_t n) {
    auto* s = reinterpret_cast<float*>(d);
    for (std::size_t i = 0; i < n / 4; ++i) s[i] = 0.75f;
    return n * 2;  // more than asked counts as the whole block
  });
  // All four frames are filled, but the size set at the end declares two. The values of frames 2
  // and 3 must therefore not show up in the mix.
  stereo.SetPlaybackBufferCallback([](media::AudioBufferPtr b) {
    auto* s = reinterpret_cast<float*>(b->GetMemoryPtr());
    for (std::size_t f = 0; f < kPeriod; ++f) {
      s[2 * f] = 0.5f;
      s[2 * f + 1] = static_cast<float>(f);
    }
    b->SetPcmSampleSize(kPeriod / 2, true);  // only the first half
  });
  std::vector<std::vector<float>> heard;
  // Keeps one entry per delivery, so the size of heard also counts how many blocks arrived.
  bypass.SetCapturedDataCallback([&](const unsigned char* d, std::size_t n) {
    heard.emplace_back(n / 4);
    std::memcpy(heard.back().data(), d, n);
  });
  ASSERT_TRUE(bypass.Start().IsOk());
  ASSERT_TRUE(left.Start().IsOk());
  ASSERT_TRUE(stereo.Start().IsOk());
  EXPECT_EQ(m_driver->GetState(), AudioDeviceState::Started);
  // One tick has to collect from both players, mix and then hand the result to the capture device;
  // delivering before mixing would put silence into this block.
  m_clock.Tick();
  ASSERT_EQ(heard.size(), 1u);
  // Real channel 0: 0.75 + 0.5 unclipped for the stereo device's two frames; channel 1: its ramp.
  EXPECT_EQ(heard[0], (std::vector<float>{1.25f, 0, 0, 0, 1.25f, 1, 0, 0, 0.75f, 0, 0, 0, 0.75f, 0, 0, 0}));
  // The callback returned twice the bytes asked for, yet the position moves by one period; the
  // stereo device moves by the two frames it declared.
  EXPECT_EQ(left.GetPlaybackPosition(), kPeriod);
  EXPECT_EQ(stereo.GetPlaybackPosition(), kPeriod / 2);

  // The capture device is still started, so the driver keeps running and must clear the old mix
  // instead of repeating it.
  left.Stop();
  stereo.Stop();
  m_clock.Tick();
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1], std::vector<float>(16, 0.0f));  // nobody plays: zeros
  // This was the last started device. The three are still initialized, so the driver goes back to
  // Initialized and not to Created.
  bypass.Stop();
  EXPECT_EQ(m_driver->GetState(), AudioDeviceState::Initialized);
  m_clock.Tick();
  EXPECT_EQ(heard.size(), 2u);  // nothing while the driver is not started
}

TEST_F(Loopback, RoutingDeviceRefusals) {
  struct Case {
    std::wstring name;
    std::uint32_t channels;
    AudioCodecType type;
    std::uint32_t rate;
    const wchar_t* text;
  };
  // The first case fails because no router offers the name. The others ask for an existing device
  // with one property wrong. Planar float gets a different message from the 16-bit type, although
  // both are codec mismatches.
  const Case cases[] = {
      {L"Other:bypass", 4, AudioCodecType::PCM32Float, 48000, L"Cannot init: Can not get audio router"},
      {L"Main:mono(01)", 1, AudioCodecType::PCM16Fixed, 48000, L"Incorrect AudioCodecType"},
      {L"Main:mono(01)", 1, AudioCodecType::PCM32FloatP, 48000, L"Incorrect format"},
      {L"Main:mono(01)", 2, AudioCodecType::PCM32Float, 48000, L"Incorrect number of channels"},
      {L"Main:mono(01)", 1, AudioCodecType::PCM32Float, 44100, L"Incorrect sample rate"},
  };
  for (const Case& c : cases) {
    AudioCaptureRoutingDevice device(m_system);
    EXPECT_NE(device.Init(Settings(c.name, c.channels, c.type, c.rate)).Silent().GetErrorText().find(c.text),
              std::wstring::npos)
        << c.text;
    // A refused Init must leave nothing behind: the state is unchanged and period and frequency
    // still read as zero, so the valid Init that follows can succeed.
    EXPECT_EQ(device.GetState(), AudioDeviceState::Created);
    EXPECT_EQ(device.GetActualPeriodSizeSamples(), 0u);
    EXPECT_EQ(device.GetSampleFrequency(), 0u);
    ASSERT_TRUE(device.Init(Settings(L"Main:mono(01)", 1)).IsOk());  // usable after a refusal
  }
  // Never initialized, so Start is refused. The driver being in Created also shows that the
  // capture devices of the loop gave it up when they went out of scope.
  AudioPlaybackRoutingDevice device(m_system);
  EXPECT_NE(device.Start().Silent().GetErrorText().find(L"Cannot start: state is not Initialized"), std::wstring::npos);
  EXPECT_EQ(m_driver->GetState(), AudioDeviceState::Created);
}

TEST(RoutingDriver, RealDeviceFollowsItsVirtualDevices) {
  media::AudioSystem system;
  media::AudioSystemInitInfo init;
  // Driver() names each router "Main"; the name is replaced straight after each push, since the
  // tests look drivers up by that prefix.
  init.Routers.push_back(Driver(AudioDeviceType::Capture, 2, L"null"));
  init.Routers.back().RoutingDeviceName = L"Card";
  init.Routers.push_back(Driver(AudioDeviceType::Capture, 2, L"hidden"));
  init.Routers.back().RoutingDeviceName = L"Hidden";
  init.Routers.push_back(Driver(AudioDeviceType::Playback, 2, L"inputonly"));
  init.Routers.back().RoutingDeviceName = L"Out";
  init.Routers.push_back(Driver(AudioDeviceType::Capture, 6, L"null"));
  init.Routers.back().RoutingDeviceName = L"Six";
  init.Routers.back().I2s8x32Mode = true;
  // Succeeds although three of the drivers cannot open their device: the real device is not opened
  // until a virtual one is initialized, and the refusals appear there.
  ASSERT_TRUE(system.Init(init));

  const auto card = system.GetRoutingDriver(L"Card:bypass");
  AudioCaptureRoutingDevice first(system);
  AudioCaptureRoutingDevice second(system);
  ASSERT_TRUE(first.Init(Settings(L"Card:mono(01)", 1)).IsOk());
  // The first virtual device brings the real one into being, with the period of the driver.
  ASSERT_NE(card->GetRealDevice(), nullptr);
  EXPECT_EQ(card->GetRealDevice()->GetActualPeriodSizeSamples(), kPeriod);
  ASSERT_TRUE(second.Init(Settings(L"Card:mono(02)", 1)).IsOk());
  // The second virtual device still needs the real one, so it outlives the first and is released
  // with the last.
  first.Deinit();
  EXPECT_NE(card->GetRealDevice(), nullptr);
  second.Deinit();
  EXPECT_EQ(card->GetRealDevice(), nullptr);
  EXPECT_EQ(card->GetState(), AudioDeviceState::Created);

  struct Case {
    std::wstring name;
    std::uint32_t channels;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"Hidden:mono(01)", 1, L"Cannot init: device is not listed"},
      {L"Out:mono(01)", 1, L"Cannot init: device is not listed. Playback device name: inputonly"},
      {L"Six:mono(01)", 1, L"Invalid number of channels"},  // I2S needs 4, 8, 16 ... channels
  };
  for (const Case& c : cases) {
    AudioCaptureRoutingDevice capture(system);
    AudioPlaybackRoutingDevice playback(system);
    // The casts give both branches the common base type; a conditional expression cannot pick
    // between two different device classes by itself.
    media::IAudioDevice& device = c.name.starts_with(L"Out") ? static_cast<media::IAudioDevice&>(playback)
                                                             : static_cast<media::IAudioDevice&>(capture);
    const std::wstring text = device.Init(Settings(c.name, c.channels)).Silent().GetErrorText();
    EXPECT_NE(text.find(c.text), std::wstring::npos) << text;
    // After a real device fails to open, the driver has to fall back to Created instead of staying
    // half initialized.
    EXPECT_EQ(system.GetRoutingDriver(c.name)->GetState(), AudioDeviceState::Created);
  }
}

// A word carries the sample in its upper 24 bits and a tag of twice the channel number in the low
// byte. For channel 3, 0.5 * 2^31 is 0x40000000 and the tag is 6.
TEST(I2s, GoldenWords) {
  std::vector<float> samples(8, 0.0f);
  samples[3] = 0.5f;
  samples[5] = 1.5f;   // above full scale: clamped
  samples[6] = -1.0f;  // -2^31 clamps to -(2^31 - 1)
  std::vector<std::int32_t> words(8);
  media::WriteI2sWords(samples.data(), samples.size(), 8, words.data());
  EXPECT_EQ(static_cast<std::uint32_t>(words[3]), 0x40000006u);
  // The clamped value 0x7FFFFFFF loses its low byte to the tag of channel 5: 0x7FFFFF00 + 0x0A.
  EXPECT_EQ(static_cast<std::uint32_t>(words[5]), 0x7FFFFF0Au);
  // -(2^31 - 1) is 0x80000001; the tag of channel 6 replaces the low byte, which gives 0x8000000C.
  EXPECT_EQ(static_cast<std::uint32_t>(words[6]), 0x8000000Cu);
  EXPECT_EQ(static_cast<std::uint32_t>(words[0]), 0u);

  // The fill value is outside the sample range, so a channel that was not written stands out.
  std::vector<float> back(8, -9.0f);
  media::ReadI2sWords(words.data(), words.size(), 8, back.data());
  EXPECT_FLOAT_EQ(back[3], 0.50000006f);
  // Words land by tag, not by place: tags 2, 0 fill channel 1 from the first word.
  const std::int32_t swapped[7] = {0x20000002, 0x10000000, 0x00000004, 0x00000006, 0x7FFFFF00, 0x7FFFFF00, 0x7FFFFF00};
  std::vector<float> four(4, -9.0f);
  // Tag 2 sends 0x20000000 / 2^31 = 0.25 to channel 1, and tag 0 sends 0x10000000 / 2^31 = 0.125
  // to channel 0. The three extra words carry tag 0 and nearly full scale, so reading them would
  // spoil channel 0.
  media::ReadI2sWords(swapped, 4 + 3, 4, four.data());  // a part frame after the last is ignored
  EXPECT_NEAR(four[1], 0.25, 1e-6);
  EXPECT_NEAR(four[0], 0.125, 1e-6);
}

}  // namespace
