// Audio processor settings: names both ways, the JSON readers' fallbacks, the writers' round
// trip, equality and taking a processor's settings into a pool configuration.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "audioproc/AudioProcessorSettings.h"
#include "base/json/JsonValue.h"

namespace {

using namespace Media::AudioProcessing;

// Uses EXPECT_TRUE because the ASSERT macros need a void function, so after a failed parse the
// test goes on with whatever the value holds. The failure message narrows each wide character on
// its own, which keeps the text readable only while the test inputs are ASCII.
JSON::Value Parse(const std::wstring& text) {
  JSON::Value value;
  EXPECT_TRUE(JSON::Value::Parse(text, value)) << std::string(text.begin(), text.end());
  return value;
}

TEST(ProcessorSettings, NamesBothWays) {
  EXPECT_EQ(AudioProcessorMode2Str(AudioProcessorMode::Async), L"Async");
  EXPECT_EQ(AudioProcessorMode2Str(AudioProcessorMode::Sync), L"Sync");
  // A number cast in from outside the named values must give an empty string.
  EXPECT_EQ(AudioProcessorMode2Str(static_cast<AudioProcessorMode>(2)), L"");
  EXPECT_EQ(AudioProcessorEngineType2Str(AudioProcessorEngineType::None), L"None");
  EXPECT_EQ(AudioProcessorEngineType2Str(AudioProcessorEngineType::Bypass), L"Bypass");
  EXPECT_EQ(AudioProcessorEngineType2Str(AudioProcessorEngineType::WebRTC3), L"WebRTC3");
  EXPECT_EQ(AudioProcessorEngineType2Str(static_cast<AudioProcessorEngineType>(3)), L"");
  EXPECT_EQ(NoiseReductionLevel2Str(NoiseReductionLevel::VeryHigh), L"VeryHigh");
  EXPECT_EQ(NoiseReductionLevel2Str(static_cast<NoiseReductionLevel>(4)), L"");

  // Text to value, with each converter's own fallback.
  const struct {
    // Each text goes through all four converters, so a row also fixes what the other converters
    // make of a word that is not theirs: Sync, WebRTC3, Low and no value. L"High", for instance,
    // is a level but still reads as mode Sync and type WebRTC3. Only the optional converter lets a
    // caller tell an unknown level such as L"Medium" from a recognised one.
    const wchar_t* text;
    AudioProcessorMode mode;
    AudioProcessorEngineType type;
    NoiseReductionLevel level;
    std::optional<NoiseReductionLevel> optional;
  } cases[] = {
      {L"Async", AudioProcessorMode::Async, AudioProcessorEngineType::WebRTC3, NoiseReductionLevel::Low, std::nullopt},
      {L"Sync", AudioProcessorMode::Sync, AudioProcessorEngineType::WebRTC3, NoiseReductionLevel::Low, std::nullopt},
      {L"sync", AudioProcessorMode::Sync, AudioProcessorEngineType::WebRTC3, NoiseReductionLevel::Low, std::nullopt},
      {L"", AudioProcessorMode::Sync, AudioProcessorEngineType::WebRTC3, NoiseReductionLevel::Low, std::nullopt},
      {L"None", AudioProcessorMode::Sync, AudioProcessorEngineType::None, NoiseReductionLevel::Low, std::nullopt},
      {L"Bypass", AudioProcessorMode::Sync, AudioProcessorEngineType::Bypass, NoiseReductionLevel::Low, std::nullopt},
      {L"High", AudioProcessorMode::Sync, AudioProcessorEngineType::WebRTC3, NoiseReductionLevel::High,
       NoiseReductionLevel::High},
      {L"VeryHigh", AudioProcessorMode::Sync, AudioProcessorEngineType::WebRTC3, NoiseReductionLevel::VeryHigh,
       NoiseReductionLevel::VeryHigh},
      {L"Medium", AudioProcessorMode::Sync, AudioProcessorEngineType::WebRTC3, NoiseReductionLevel::Low, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
    EXPECT_EQ(Str2AudioProcessorMode(c.text), c.mode);
    EXPECT_EQ(Str2AudioProcessorEngineType(c.text), c.type);
    EXPECT_EQ(Str2NoiseReductionLevel(c.text), c.level);
    EXPECT_EQ(StrOpt2NoiseReductionLevelOpt(std::wstring(c.text)), c.optional);
  }
  EXPECT_EQ(StrOpt2NoiseReductionLevelOpt(std::nullopt), std::nullopt);

  for (const auto type :
       {AudioProcessorEngineType::None, AudioProcessorEngineType::Bypass, AudioProcessorEngineType::WebRTC3}) {
    EXPECT_EQ(AudioProcessorInfo::GetProcessingFrameSizeMs(type), 10u);
  }
}

// A pool configuration unlike the defaults in every stored field.
AudioProcessorPoolConfig Unusual() {
  // The numbers 40, 30, 500, 3 and 7 all differ, so two members swapped in the writer or reader
  // would show up as well as a lost one. Name, the formats, FrameCount and FrameSizeMs keep their
  // defaults here.
  AudioProcessorPoolConfig c;
  c.EchoDelay = 40;
  c.ResetIntervalSeconds = 30;
  c.HighPassFilterEnabled = true;
  c.EchoDetectorEnabled = false;
  c.EchoCancellerEnabled = false;
  c.MobileMode = true;
  c.NoiseSuppressionEnabled = true;
  c.NoiseSuppressionLevel = NoiseReductionLevel::High;
  c.GainControllerEnabled = true;
  c.TransientSuppressionEnabled = true;
  c.SilenceDetectorEnabled = false;
  c.DetectionPeriodMs = 500;
  c.PreCreatedObjects = 3;
  c.AsyncThreadsCnt = 7;
  c.Mode = AudioProcessorMode::Sync;
  c.EnableDropsInAsyncMode = false;
  c.EngineType = AudioProcessorEngineType::None;
  return c;
}

// The cast picks the base class's equality for the shared settings; the pool's own five fields are
// then compared one by one, so a failure names the field.
void ExpectStoredFieldsEqual(const AudioProcessorPoolConfig& a, const AudioProcessorPoolConfig& b) {
  EXPECT_TRUE(static_cast<const AudioProcessorInfo&>(a) == b);
  EXPECT_EQ(a.PreCreatedObjects, b.PreCreatedObjects);
  EXPECT_EQ(a.AsyncThreadsCnt, b.AsyncThreadsCnt);
  EXPECT_EQ(a.Mode, b.Mode);
  EXPECT_EQ(a.EnableDropsInAsyncMode, b.EnableDropsInAsyncMode);
  EXPECT_EQ(a.EngineType, b.EngineType);
}

TEST(ProcessorSettings, WrittenThenReadIsUnchanged) {
  // The reader starts from a default object, so the default pass could not notice a member that
  // was never written or read. The Unusual() pass does, as each stored field has to change to
  // match.
  for (const AudioProcessorPoolConfig& original : {AudioProcessorPoolConfig(), Unusual()}) {
    JSON::Value json;
    json.SetTypeObject();
    original.GetToJson(json);
    AudioProcessorPoolConfig read;
    // Goes through the serialised text, so number and string formatting are covered along with the
    // value tree.
    EXPECT_TRUE(read.SetFromJson(Parse(json.GetString())));
    ExpectStoredFieldsEqual(read, original);
  }
  // The written form.
  JSON::Value json;
  json.SetTypeObject();
  AudioProcessorPoolConfig().GetToJson(json);
  // The delay has to be stored as an integer, while the enums below are stored by name.
  EXPECT_EQ(json[L"EchoCanceller"][L"EchoDelay"].Type(), JSON::Type_Int);
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"NoiseSuppression"][L"Level"]), L"Low");
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"Mode"]), L"Async");
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"EngineType"]), L"WebRTC3");
  EXPECT_EQ(static_cast<int>(json[L"SilenceDetector"][L"DetectionPeriodMs"]), 1000);
}

TEST(ProcessorSettings, ReadingFallsBackFieldByField) {
  const struct {
    // Every text is read over Unusual(), so a kept field shows its unusual value and a fallback
    // shows something else. The reader's fallbacks are not those of the Str2 converters: "sync"
    // reads as Async here but converts to Sync, and an empty engine type reads as None here but
    // converts to WebRTC3.
    const wchar_t* json;
    const char* what;
    void (*check)(const AudioProcessorPoolConfig& read);
  } cases[] = {
      {L"{}", "absent groups keep the fields; ResetIntervalSeconds, Mode and EngineType do not",
       [](const AudioProcessorPoolConfig& r) {
         // Starts from what was there before and changes only the three fields that do not survive
         // absence: 30 becomes 0, Sync becomes Async and None becomes WebRTC3.
         AudioProcessorPoolConfig expected = Unusual();
         expected.ResetIntervalSeconds = 0;
         expected.Mode = AudioProcessorMode::Async;
         expected.EngineType = AudioProcessorEngineType::WebRTC3;
         ExpectStoredFieldsEqual(r, expected);
       }},
      {L"{\"NoiseSuppression\":{\"Level\":\"Medium\"}}", "an unknown level reads Low",
       [](const AudioProcessorPoolConfig& r) {
         EXPECT_EQ(r.NoiseSuppressionLevel, NoiseReductionLevel::Low);
         // Enabled is missing from the group, so it stays true although its neighbour Level was
         // replaced.
         EXPECT_TRUE(r.NoiseSuppressionEnabled);
       }},
      {L"{\"NoiseSuppression\":{\"Enabled\":false}}", "a group without Level keeps the level",
       [](const AudioProcessorPoolConfig& r) {
         EXPECT_EQ(r.NoiseSuppressionLevel, NoiseReductionLevel::High);
         EXPECT_FALSE(r.NoiseSuppressionEnabled);
       }},
      {L"{\"Mode\":\"sync\"}", "a mode in other letter case reads Async",
       [](const AudioProcessorPoolConfig& r) { EXPECT_EQ(r.Mode, AudioProcessorMode::Async); }},
      {L"{\"EngineType\":\"\"}", "an unknown engine type reads None",
       [](const AudioProcessorPoolConfig& r) { EXPECT_EQ(r.EngineType, AudioProcessorEngineType::None); }},
      {L"{\"ResetIntervalSeconds\":\"ten\",\"EchoCanceller\":{\"EchoDelay\":\"x\","
       L"\"Enabled\":true},\"PreCreatedObjects\":-1,\"AsyncThreadsCnt\":9}",
       "mistyped members keep their fields, but ResetIntervalSeconds reads 0",
       [](const AudioProcessorPoolConfig& r) {
         // A mistyped value here ends like an absent one, 0 instead of the earlier 30.
         EXPECT_EQ(r.ResetIntervalSeconds, 0);
         EXPECT_EQ(r.EchoDelay, 40);
         // The bad EchoDelay beside it does not stop the rest of the group from being read: false
         // becomes true.
         EXPECT_TRUE(r.EchoCancellerEnabled);
         // -1 does not fit the unsigned count, so the 3 stays.
         EXPECT_EQ(r.PreCreatedObjects, 3u);
         EXPECT_EQ(r.AsyncThreadsCnt, 9u);
       }},
      {L"{\"EchoCanceller\":7,\"SilenceDetector\":[1],\"HighPassFilter\":{\"Enabled\":0}}",
       "groups that are no objects are absent",
       [](const AudioProcessorPoolConfig& r) {
         EXPECT_EQ(r.EchoDelay, 40);
         EXPECT_EQ(r.DetectionPeriodMs, 500);
         // This group is an object, and its number 0 is accepted as false, replacing true.
         EXPECT_FALSE(r.HighPassFilterEnabled);
       }},
      {L"[1,2]", "a text that is no object keeps what it can",
       [](const AudioProcessorPoolConfig& r) {
         EXPECT_EQ(r.EchoDelay, 40);
         // Mode was Sync before the read, so even an array at the top level applies the fallback
         // for an absent mode.
         EXPECT_EQ(r.Mode, AudioProcessorMode::Async);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AudioProcessorPoolConfig read = Unusual();
    // The result is true for every row, mistyped and non-object input included, so it does not
    // tell a caller that fallbacks were used.
    EXPECT_TRUE(read.SetFromJson(Parse(c.json)));
    c.check(read);
  }
}

TEST(ProcessorSettings, EqualityLeavesOutNameAndFrameSize) {
  AudioProcessorInfo a;
  AudioProcessorInfo b;
  b.Name = L"other";
  b.FrameSizeMs = 20;
  EXPECT_TRUE(a == b);
  // Name and FrameSizeMs still differ at this point; FrameCount alone tips the result.
  b.FrameCount = 2;
  EXPECT_TRUE(a != b);
  // Copying a back clears the earlier differences, so the next inequality has a single cause.
  b = a;
  b.ResetIntervalSeconds = 1;
  EXPECT_TRUE(a != b);
  b = a;
  b.OutputFormat = media::AudioFormat(media::AudioCodecType::PCM32FloatP, 48000, 1);
  EXPECT_TRUE(a != b);
}

TEST(ProcessorSettings, PoolConfigurationTakesTheProcessorSettings) {
  // Initialising the base type from a pool configuration keeps only the base part; Mode,
  // EngineType and the thread and object counts are cut off.
  AudioProcessorInfo info = Unusual();
  info.Name = L"client";
  info.NearEndFormat = media::AudioFormat(media::AudioCodecType::PCM16Fixed, 48000, 2);
  info.FarEndFormat = media::AudioFormat(media::AudioCodecType::PCM16Fixed, 16000, 1);
  info.OutputFormat = media::AudioFormat(media::AudioCodecType::PCM16Fixed, 48000, 1);
  info.FrameCount = 4;
  info.FrameSizeMs = 20;

  AudioProcessorPoolConfig config;
  // Differs from the default Async, so the check at the end shows that the assignment leaves Mode
  // alone.
  config.Mode = AudioProcessorMode::Sync;
  // Assigning an AudioProcessorInfo copies a chosen set of fields, not the whole base part.
  config = info;
  // Taken over.
  EXPECT_EQ(config.NearEndFormat, info.NearEndFormat);
  EXPECT_EQ(config.FarEndFormat, info.FarEndFormat);
  EXPECT_EQ(config.EchoDelay, 40);
  EXPECT_TRUE(config.HighPassFilterEnabled);
  EXPECT_FALSE(config.EchoDetectorEnabled);
  EXPECT_FALSE(config.EchoCancellerEnabled);
  EXPECT_TRUE(config.MobileMode);
  EXPECT_TRUE(config.NoiseSuppressionEnabled);
  EXPECT_EQ(config.NoiseSuppressionLevel, NoiseReductionLevel::High);
  EXPECT_TRUE(config.GainControllerEnabled);
  EXPECT_TRUE(config.TransientSuppressionEnabled);
  EXPECT_EQ(config.DetectionPeriodMs, 500);
  // Left as they were.
  EXPECT_EQ(config.Name, L"");
  EXPECT_FALSE(config.OutputFormat.IsValidAudioFormat());
  EXPECT_EQ(config.FrameCount, 1u);
  EXPECT_EQ(config.FrameSizeMs, 10u);
  // The source held 30 here and false for SilenceDetectorEnabled, so both checks would fail if the
  // assignment copied everything.
  EXPECT_EQ(config.ResetIntervalSeconds, 0);
  EXPECT_TRUE(config.SilenceDetectorEnabled);
  EXPECT_EQ(config.Mode, AudioProcessorMode::Sync);
  // FrameCount, OutputFormat and ResetIntervalSeconds count in equality but are not taken over, so
  // a configuration can differ from its source right after the assignment. Comparing the two is
  // therefore no test of whether the settings were applied.
  EXPECT_TRUE(static_cast<const AudioProcessorInfo&>(config) != info);
}

}  // namespace
