// The audio system: device lists per driver family, look-ups, format probes, device and settings
// creation, and the table of device-link units across appear, in use, vanish and return.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "DeviceLinkFakes.h"
#include "MediaTestEnv.h"
#include "media/devices/AudioSystem.h"

namespace {

using media::AudioCodecType;
using media::AudioDeviceRef;
using media::AudioDeviceType;
using media::AudioDriverType;
using media::AudioFormat;
using mediatest::FakeDeviceLink;

// Keeps the order of the list, so comparisons also check the order in which devices are reported.
std::vector<std::wstring> Names(const std::vector<AudioDeviceRef>& refs) {
  std::vector<std::wstring> names;
  for (const auto& r : refs) names.push_back(r.Name);
  return names;
}

TEST(AudioSystem, ListsAndLookups) {
  media::AudioSystem system;
  // The output list starts with an entry that no driver below reports, so the comparison fails if
  // enumeration appends to the list instead of replacing it.
  std::vector<AudioDeviceRef> out{{L"stale", AudioDeviceType::Capture, AudioDriverType::ASIO}};
  system.EnumeratePlaybackAudioDevices(out, {AudioDriverType::Emulation}, false);
  EXPECT_EQ(out, (std::vector<AudioDeviceRef>{{L"Null", AudioDeviceType::Playback, AudioDriverType::Emulation}}));
  system.EnumerateCaptureAudioDevices(out, {AudioDriverType::Emulation}, true);
  EXPECT_EQ(out, (std::vector<AudioDeviceRef>{{L"Sinus", AudioDeviceType::Capture, AudioDriverType::Emulation}}));
  // Drivers without devices must leave an empty list, not the entries of the call before.
  for (AudioDriverType empty :
       {AudioDriverType::Router, AudioDriverType::ASIO, AudioDriverType::NullDevice, AudioDriverType::Internet}) {
    system.EnumerateCaptureAudioDevices(out, {empty}, true);
    EXPECT_TRUE(out.empty()) << static_cast<int>(empty);
  }
  // Platform is asked for twice but its devices may appear once. The families come in the order of
  // their first mention, so Sinus is last. The platform names are compared as a whole, so this
  // check depends on the devices that the test setup offers.
  system.EnumerateCaptureAudioDevices(
      out, {AudioDriverType::Platform, AudioDriverType::Emulation, AudioDriverType::Platform}, true);
  EXPECT_EQ(Names(out), (std::vector<std::wstring>{L"null", L"golden", L"plugnull", L"inputonly", L"Sinus"}));

  struct Case {
    std::wstring name;
    AudioDeviceType type;
    AudioDriverType found;
    AudioDeviceType foundType;
  };
  // Names are matched exactly, including case, and a device of the wrong direction does not count
  // as found. Undefined accepts both directions, and the result then carries the device's real
  // one. The name hidden does not appear in the list above and is not found here either.
  const Case cases[] = {
      {L"Sinus", AudioDeviceType::Playback, AudioDriverType::NullDevice, AudioDeviceType::Playback},
      {L"Sinus", AudioDeviceType::Undefined, AudioDriverType::Emulation, AudioDeviceType::Capture},
      {L"sinus", AudioDeviceType::Capture, AudioDriverType::NullDevice, AudioDeviceType::Capture},
      {L"inputonly", AudioDeviceType::Capture, AudioDriverType::Platform, AudioDeviceType::Capture},
      {L"inputonly", AudioDeviceType::Playback, AudioDriverType::NullDevice, AudioDeviceType::Playback},
      {L"hidden", AudioDeviceType::Capture, AudioDriverType::NullDevice, AudioDeviceType::Capture},
      {L"", AudioDeviceType::Capture, AudioDriverType::NullDevice, AudioDeviceType::Capture},
  };
  for (const Case& c : cases) {
    const AudioDeviceRef ref = system.GetDeviceRefByName(
        c.name, c.type, {AudioDriverType::Platform, AudioDriverType::Emulation, AudioDriverType::Router}, false);
    EXPECT_EQ(ref.DriverType, c.found) << c.name;
    EXPECT_EQ(ref.Type, c.foundType) << c.name;
    // A failed look-up is no error: it gives a reference with the NullDevice driver, an empty name
    // and the type that was asked for.
    EXPECT_EQ(ref.Name, c.found == AudioDriverType::NullDevice ? L"" : c.name);
  }
  EXPECT_EQ(system.GetDefaultDeviceRef(AudioDeviceType::Capture),
            (AudioDeviceRef{L"default", AudioDeviceType::Capture, AudioDriverType::Platform}));
  // Unlike the result of a failed look-up, this reference carries the name null.
  EXPECT_EQ(system.GetNullDeviceRef(AudioDeviceType::Playback),
            (AudioDeviceRef{L"null", AudioDeviceType::Playback, AudioDriverType::NullDevice}));
}

TEST(AudioSystem, ProbesAndCreation) {
  media::AudioSystem system;
  // The order matters, as the probe returns the index of the first format that fits. MP3 comes
  // first so that index 0 means a driver takes anything at all.
  const std::vector<AudioFormat> formats = {AudioFormat(AudioCodecType::MP3, 48000, 2),
                                            AudioFormat(AudioCodecType::PCM16Fixed, 48000, 2),
                                            AudioFormat(AudioCodecType::PCM32Float, 48000, 2)};
  const auto probe = [&](AudioDriverType driver, const std::vector<AudioFormat>& list) {
    return system.GetFirstSupportedFormatIdx(list, {L"x", AudioDeviceType::Capture, driver});
  };
  // Emulation passes over MP3 and accepts PCM16 at index 1, while the router also passes over
  // PCM16 and settles for float at index 2.
  EXPECT_EQ(probe(AudioDriverType::Emulation, formats), 1);
  EXPECT_EQ(probe(AudioDriverType::Router, formats), 2);
  EXPECT_EQ(probe(AudioDriverType::Quellink, formats), 2);  // not discovered: the router rule
  EXPECT_EQ(probe(AudioDriverType::Emulation, {}), -1);
  // NullDevice accepts even MP3. An empty list and an unknown driver number both give -1, so
  // callers have to check the result before they use it as an index.
  EXPECT_EQ(probe(AudioDriverType::NullDevice, formats), 0);
  EXPECT_EQ(probe(static_cast<AudioDriverType>(9), formats), -1);
  EXPECT_EQ(system.GetFirstSupportedFormatIdx(formats, {L"null", AudioDeviceType::Capture, AudioDriverType::Platform}),
            1);

  for (AudioDriverType driver :
       {AudioDriverType::Platform, AudioDriverType::Quellink, AudioDriverType::Router, AudioDriverType::Emulation}) {
    // The create functions hand over a raw pointer that the caller owns, hence the unique_ptr. For
    // drivers without devices they return null.
    std::unique_ptr<media::IAudioCaptureDevice> capture(system.CreateAudioCaptureDevice(driver));
    EXPECT_NE(capture, nullptr) << static_cast<int>(driver);
  }
  for (AudioDriverType driver : {AudioDriverType::ASIO, AudioDriverType::NullDevice, AudioDriverType::Internet}) {
    EXPECT_EQ(system.CreateAudioCaptureDevice(driver), nullptr);
    EXPECT_EQ(system.CreateAudioPlaybackDevice(driver), nullptr);
  }
  std::unique_ptr<media::IAudioPlaybackDevice> alsa(system.CreateAudioPlaybackDevice(AudioDriverType::Platform));
  EXPECT_NE(alsa, nullptr);
  std::unique_ptr<media::IAudioPlaybackDevice> nullPlayback(
      system.CreateAudioPlaybackDevice(AudioDriverType::Emulation));
  EXPECT_NE(nullPlayback, nullptr);

  EXPECT_EQ(system.CreateAudioDeviceInitStruc(static_cast<AudioDriverType>(7)), nullptr);
  std::unique_ptr<media::AudioDeviceInitSettings> plain(system.CreateAudioDeviceInitStruc(AudioDriverType::Router));
  const media::AudioDeviceInitSettings& base = *plain;
  // The settings object converts to a pointer to a derived settings type, and that pointer is null
  // when the object is of another kind. The conversion works on the object itself, which is why
  // plain is dereferenced first.
  EXPECT_EQ(static_cast<const media::AudioDeviceInitSettingsASIO*>(base), nullptr);
  EXPECT_EQ(static_cast<const media::AudioDeviceInitSettingsQuellink*>(base), nullptr);
  EXPECT_EQ(static_cast<const media::AudioDeviceInitSettingsEmulation*>(base), nullptr);
  EXPECT_TRUE(base.RealtimeThread);
  EXPECT_FALSE(base.UsePartitioner);
  // Must come before the next settings are created, because they take the generator values from
  // what Init was given: no routers, 440 Hz and -3 dB.
  EXPECT_TRUE(system.Init({{}, {440, -3.0}}));
  std::unique_ptr<media::AudioDeviceInitSettings> emulation(
      system.CreateAudioDeviceInitStruc(AudioDriverType::Emulation));
  const media::AudioDeviceInitSettingsEmulation* sine = *emulation;
  ASSERT_NE(sine, nullptr);
  EXPECT_EQ(sine->SinusGeneratorInfo.Frequency, 440u);
  EXPECT_EQ(static_cast<const media::AudioDeviceInitSettingsQuellink*>(*emulation), nullptr);
}

TEST(AudioSystem, DeviceLinkTableAcrossAppearInUseVanishReturn) {
  // The fake link and the clock value are declared before the system, so they are destroyed after
  // it. The system's clock holds a reference to now.
  FakeDeviceLink link;
  // The numbers are inputs and outputs. A has one of each and appears in both lists; B has no
  // inputs and can only play.
  link.found = {FakeDeviceLink::Unit(L"A", 1, 1), FakeDeviceLink::Unit(L"B", 0, 2)};
  std::atomic<std::int64_t> now{5000};
  media::AudioSystem system([&] { return now.load(); });
  std::vector<AudioDeviceRef> out;

  // The last argument asks for a fresh discovery. Without it the list is made from units already
  // known, and there are none yet.
  system.EnumerateCaptureAudioDevices(out, {AudioDriverType::Quellink}, false);
  EXPECT_TRUE(out.empty());  // nothing discovered yet
  system.EnumerateCaptureAudioDevices(out, {AudioDriverType::Quellink}, true);
  EXPECT_EQ(out, (std::vector<AudioDeviceRef>{{L"A", AudioDeviceType::Capture, AudioDriverType::Quellink}}));
  system.EnumeratePlaybackAudioDevices(out, {AudioDriverType::Quellink}, true);
  EXPECT_EQ(Names(out), (std::vector<std::wstring>{L"A", L"B"}));
  // The clock has not moved since the capture list was made, so the second request uses the known
  // units. Discovery runs again once now has grown by 1000.
  EXPECT_EQ(link.discoveries, 1);  // once a second
  EXPECT_EQ(system.GetDeviceRefByName(L"B", AudioDeviceType::Undefined, {AudioDriverType::Quellink}, false).Type,
            AudioDeviceType::Playback);

  // In use: one device object and one pair of reactors for both acquisitions.
  const media::QuellinkDeviceInfo first = system.AcquireQuellinkDevice(L"A");
  const media::QuellinkDeviceInfo second = system.AcquireQuellinkDevice(L"A");
  ASSERT_NE(first.Device, nullptr);
  EXPECT_EQ(first.Device, second.Device);
  EXPECT_EQ(first.Info->Inputs, 1u);
  EXPECT_EQ(system.QuellinkUseCount(L"A"), 2);
  EXPECT_TRUE(system.HasQuellinkReactors());
  // An unknown name gives a null Device and is not an error of another kind, so callers must test
  // the pointer.
  EXPECT_EQ(system.AcquireQuellinkDevice(L"nobody").Device, nullptr);

  // A vanishes while in use: still listed, no longer acquirable; B unused and gone is dropped.
  link.found = {};
  now += 1000;
  system.EnumeratePlaybackAudioDevices(out, {AudioDriverType::Quellink}, true);
  EXPECT_EQ(link.discoveries, 2);
  EXPECT_EQ(Names(out), (std::vector<std::wstring>{L"A"}));
  // This refused attempt must not count as a use; otherwise the two releases below would not bring
  // the count down to 0.
  EXPECT_EQ(system.AcquireQuellinkDevice(L"A").Device, nullptr);
  // -1 means that the name is not in the table, while 0 means a known unit that nobody uses.
  EXPECT_EQ(system.QuellinkUseCount(L"B"), -1);

  system.ReleaseQuellinkDevice(L"A");
  // One of the two uses is left, so the reactors have to keep running; they go away with the last
  // release.
  EXPECT_TRUE(system.HasQuellinkReactors());
  system.ReleaseQuellinkDevice(L"A");
  EXPECT_FALSE(system.HasQuellinkReactors());
  system.ReleaseQuellinkDevice(L"A");  // unbalanced: changes nothing
  // The count stops at 0 and does not become negative, so a later acquisition still starts from a
  // correct value. The answer is 0 and not -1, as A is still in the table.
  EXPECT_EQ(system.QuellinkUseCount(L"A"), 0);

  // Returns: acquirable again, a fresh device object.
  link.found = {FakeDeviceLink::Unit(L"A", 1, 1)};
  // Another 1000 on the clock lets the next request run a discovery; without it A would remain
  // marked as gone.
  now += 1000;
  system.EnumerateCaptureAudioDevices(out, {AudioDriverType::Quellink}, true);
  const media::QuellinkDeviceInfo back = system.AcquireQuellinkDevice(L"A");
  EXPECT_NE(back.Device, nullptr);
  system.ReleaseQuellinkDevice(L"A");
  EXPECT_EQ(system.QuellinkUseCount(L"A"), 0);
}

TEST(AudioSystem, OneSystemForEveryHolder) {
  // A default-constructed AudioSystemPtr already holds a system, so it can be used without any
  // set-up, and a copy refers to the same object.
  media::AudioSystemPtr a;
  media::AudioSystemPtr b(a);
  EXPECT_EQ(a.operator->(), b.operator->());
  EXPECT_EQ(a->GetDefaultDeviceRef(AudioDeviceType::Playback).Name, L"default");
}

}  // namespace
