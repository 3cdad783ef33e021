// The stored audio device reference: its JSON form, and texts without a row reported to the log.
#include <gtest/gtest.h>

#include <string>

#include "base/json/JsonValue.h"
#include "core/TestLog.h"
#include "mediatypes/AudioDeviceRef.h"

namespace {

using media::AudioDeviceRef;
using media::AudioDeviceType;
using media::AudioDriverType;

// A malformed text marks the test failed but lets it go on, because the fatal ASSERT macros can't
// be used in a function that returns a value.
JSON::Value Parse(const std::wstring& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v));
  return v;
}

TEST(AudioDeviceRef, JsonFormAndUnreadableTextsReported) {
  const AudioDeviceRef device{L"default", AudioDeviceType::Playback, AudioDriverType::Emulation};
  // The member put in beforehand is gone from the text expected below: writing a reference
  // replaces the whole value, unlike AudioFormat, which leaves other members in place.
  JSON::Value json = Parse(LR"({"Other":1})");
  device.GetToJson(json);
  EXPECT_EQ(json.GetString(), LR"({"DriverType":"Emulation","Name":"default","Type":"Playback"})");
  AudioDeviceRef back;
  ASSERT_TRUE(back.SetFromJson(json));
  EXPECT_EQ(back, device);

  test::TestLog log;
  AudioDeviceRef ref;
  // The preset name shows that a Name of the wrong kind clears the old one instead of leaving it.
  ref.Name = L"x";
  // The read still succeeds: "capture" fails on its case and DriverType is missing, so each falls
  // back to its default and logs one record.
  ASSERT_TRUE(ref.SetFromJson(Parse(LR"({"Name":5,"Type":"capture"})")));
  EXPECT_EQ(ref, AudioDeviceRef{});
  EXPECT_EQ(log.Count(L"ERROR: Can't read JSON audio device type. Set def value Undefined"), 1u);
  EXPECT_EQ(log.Count(L"ERROR: Can't read JSON audio driver type. Set def value Platform"), 1u);
  EXPECT_EQ(media::StrToAudioDriverType(L"Router", AudioDriverType::Emulation), AudioDriverType::Router);
  EXPECT_EQ(media::AudioDriverTypeToStr(static_cast<AudioDriverType>(7)), L"");
  const AudioDeviceRef upper{L"Default", AudioDeviceType::Playback, AudioDriverType::Platform};
  const AudioDeviceRef lowerName{L"default", AudioDeviceType::Playback, AudioDriverType::Platform};
  EXPECT_NE(upper, lowerName);
}

TEST(AudioDeviceRef, EveryTypeAndDriverReadsBackAndTextsMatchExactly) {
  for (auto type : {AudioDeviceType::Undefined, AudioDeviceType::Capture, AudioDeviceType::Playback}) {
    // Covers the driver values 0 to 6; 7, used above, has no text.
    for (int d = 0; d <= 6; ++d) {
      const AudioDeviceRef ref{L"dev", type, static_cast<AudioDriverType>(d)};
      JSON::Value json;
      ref.GetToJson(json);
      AudioDeviceRef back;
      ASSERT_TRUE(back.SetFromJson(json));
      EXPECT_EQ(back, ref) << json.GetString();
    }
  }
  // def is the fallback handed to the conversion, and records is how many log lines naming that
  // fallback are expected.
  struct Case {
    std::wstring text;
    AudioDriverType def;
    AudioDriverType result;
    std::size_t records;
  };
  const Case cases[] = {
      {L"Quellink", AudioDriverType::Platform, AudioDriverType::Quellink, 0},
      {L"quellink", AudioDriverType::Platform, AudioDriverType::Platform, 1},
      {L"", AudioDriverType::Emulation, AudioDriverType::Emulation, 1},
      {L" Router", AudioDriverType::NullDevice, AudioDriverType::NullDevice, 1},
  };
  for (const Case& c : cases) {
    // A log for each row keeps the count to that row's conversion.
    test::TestLog log;
    EXPECT_EQ(media::StrToAudioDriverType(c.text, c.def), c.result) << c.text;
    EXPECT_EQ(
        log.Count(L"ERROR: Can't read JSON audio driver type. Set def value " + media::AudioDriverTypeToStr(c.def)),
        c.records)
        << c.text;
  }
  EXPECT_EQ(media::AudioDeviceStateToStr(media::AudioDeviceState::Draining), L"Draining");
  EXPECT_EQ(media::StrToAudioDeviceState(L"Recovery"), media::AudioDeviceState::Recovery);
  // An unknown text gives the second argument back.
  EXPECT_EQ(media::AudioDeviceTypeConv().ToType(L"Speaker", AudioDeviceType::Undefined), AudioDeviceType::Undefined);
}

}  // namespace
