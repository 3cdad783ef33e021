// Sine listeners: reports for scripted blocks of tone, gap and distortion; the start and stop
// rules; the multi-channel listener's set-up, channel switches and refusals; the report
// record's JSON form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audioproc/SinusListener.h"
#include "base/json/JsonValue.h"

namespace {

using media::SinusListenerState;
using State = SinusListenerState::EState;

constexpr std::size_t kBlock = 480;  // one detector window of a 1 kHz tone at 48 kHz

// Gap is digital silence. Distorted is the same 1 kHz tone with a 3 kHz component added, so the
// wanted tone is still present while it is being judged impure.
enum class Kind { Tone, Gap, Distorted };

// Phase-continuous mono float blocks at 48 kHz.
class Source {
 public:
  // Fills and returns the one member buffer, so a block must be used up before the next call
  // overwrites it.
  const float* Next(Kind kind) {
    for (float& v : m_block) {
      // Time comes from the running sample index, which also advances through gaps, so a tone
      // after a gap resumes at the phase it would have had. A phase jump would itself count as
      // distortion and spoil the expected reports.
      const double t = static_cast<double>(m_n++) / 48000.0;
      double s = 0.0;
      if (kind != Kind::Gap) s = 0.5 * std::sin(2.0 * 3.14159265358979 * 1000.0 * t);
      // The sum stays within 0.5 + 0.2 = 0.7 of full scale, so the distortion is just the added
      // component and no clipping.
      if (kind == Kind::Distorted) s += 0.2 * std::sin(2.0 * 3.14159265358979 * 3000.0 * t);
      v = static_cast<float>(s);
    }
    return m_block.data();
  }

 private:
  std::vector<float> m_block = std::vector<float>(kBlock);
  std::size_t m_n = 0;
};

// Keeps a copy of each report in order of arrival. The callback captures this, so a Recorder must
// stay in place while a listener can still call it.
struct Recorder {
  std::vector<SinusListenerState> reports;
  media::SinusListenerStateChangedCallback Callback() {
    return [this](const SinusListenerState& s) { reports.push_back(s); };
  }
};

media::AudioFormat FloatMono() { return media::AudioFormat(media::AudioCodecType::PCM32Float, 48000, 1); }

TEST(SinusListener, ReportsForScriptedBlocks) {
  media::SinusListener listener;
  Recorder recorder;
  listener.SetSinusListenerStateChangedCallback(recorder.Callback());
  ASSERT_TRUE(listener.SetStreamAudioFormat(FloatMono()).IsOk());
  // The first value has to match the 1000 Hz that Source generates.
  ASSERT_TRUE(listener.SetAnalyzerParameters(1000, 0, 0.999).IsOk());
  ASSERT_TRUE(listener.Start(1234, 0).IsOk());
  // Start reports from within the call, before any audio has been processed.
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].State, State::Starting);
  EXPECT_EQ(recorder.reports[0].StartTimeTotalMs, 1234u);

  Source source;
  // Gaps leave it Starting; the tone is found once the detector's band filter has settled.
  EXPECT_FALSE(listener.ProcessAudioBuffer(source.Next(Kind::Gap), kBlock));
  // The gap block above is counted here, because the first Pure report covers it too: with n tone
  // blocks the expected figure is (n + 1) * 480.
  std::size_t blocks = 1;
  // The settling time is measured, not assumed. The limit of 200 turns a tone that is never found
  // into a failed assertion below instead of an endless loop.
  while (recorder.reports.size() == 1 && blocks < 200) {
    listener.ProcessAudioBuffer(source.Next(Kind::Tone), kBlock);
    ++blocks;
  }
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[1].State, State::Pure);
  EXPECT_EQ(recorder.reports[1].LastProblemSamples, blocks * kBlock);  // everything since Start
  EXPECT_EQ(recorder.reports[1].DirtySinusCounter, 0u);

  // From here on, 480-sample blocks; the hold-off after the tone was found is 24000 samples.
  const struct {
    Kind kind;
    // Blocks fed by the row. In the first row 49 * 480 = 23520 samples, still short of the 24000
    // of the hold-off; the one block of the second row reaches it and is reported.
    int count;
    bool result;                  // of the last block
    std::optional<State> report;  // made by the last block; none by the others
    // Expected episode count, compared only in rows with a report. It rises when an episode ends,
    // not when it begins: the first Dirty still shows 0 and the Pure after it shows 1.
    std::uint32_t counter;
    // Expected LastProblemSamples, also compared only with a report. The first episode gives two
    // distorted blocks plus the tone block that ends it, 3 * 480 = 1440; the second has only the
    // closing tone block, 480.
    std::uint64_t problem;
  } script[] = {
      {Kind::Distorted, 49, true, std::nullopt, 0, 0},  // within the hold-off: ignored
      {Kind::Distorted, 1, false, State::Dirty, 0, 0},  // the count before the episode
      {Kind::Distorted, 2, false, std::nullopt, 0, 0},
      {Kind::Tone, 1, true, State::Pure, 1, 3 * kBlock},  // the blocks after the dirty one
      {Kind::Tone, 5, true, std::nullopt, 0, 0},          // no new hold-off
      {Kind::Distorted, 1, false, State::Dirty, 1, 0},
      {Kind::Tone, 1, true, State::Pure, 2, kBlock},
      {Kind::Gap, 1, false, State::Dirty, 2, 0},  // a gap is a problem too
      {Kind::Gap, 3, false, std::nullopt, 0, 0},
  };
  int step = 0;
  // The rows share one listener and each starts from the state the previous row left, so they
  // cannot be reordered or run alone. The trace gives the index of the failing row.
  for (const auto& s : script) {
    SCOPED_TRACE(step++);
    const std::size_t before = recorder.reports.size();
    bool result = false;
    for (int i = 0; i < s.count; ++i) {
      result = listener.ProcessAudioBuffer(source.Next(s.kind), kBlock);
      // An early report inside a row fails here with its block index; the last block is left to
      // the checks after the loop, which know whether a report is due.
      if (i + 1 < s.count) {
        ASSERT_EQ(recorder.reports.size(), before) << i;
      }
    }
    EXPECT_EQ(result, s.result);
    ASSERT_EQ(recorder.reports.size(), before + (s.report ? 1u : 0u));
    if (!s.report) continue;
    const SinusListenerState& r = recorder.reports.back();
    EXPECT_EQ(r.State, *s.report);
    EXPECT_EQ(r.DirtySinusCounter, s.counter);
    EXPECT_EQ(r.LastProblemSamples, s.problem);
    // State changes keep the start time that was handed to Start.
    EXPECT_EQ(r.StartTimeTotalMs, 1234u);
  }

  // An explicit update reports at once with the given sample count and leaves the state as it was.
  listener.UpdateSinusListenerState(99);
  EXPECT_EQ(recorder.reports.back().LastProblemSamples, 99u);
  EXPECT_EQ(recorder.reports.back().State, State::Dirty);
  listener.Stop();
  EXPECT_EQ(recorder.reports.back().State, State::Inactive);
  // Once stopped, even a distorted block yields true and no report, and a second Stop does not
  // repeat the Inactive report.
  const std::size_t stopped = recorder.reports.size();
  EXPECT_TRUE(listener.ProcessAudioBuffer(source.Next(Kind::Distorted), kBlock));
  listener.Stop();
  EXPECT_EQ(recorder.reports.size(), stopped);
}

TEST(SinusListener, StartAndFormatRules) {
  media::SinusListener listener;
  Recorder recorder;
  listener.SetSinusListenerStateChangedCallback(recorder.Callback());
  const ErrInfo refused =
      listener.SetStreamAudioFormat(media::AudioFormat(media::AudioCodecType::PCM8FixedU, 48000, 1));
  EXPECT_EQ(refused.GetErrorStr(), L"SinusListener -- can not set stream audio format");
  refused.Silent();
  ASSERT_TRUE(listener.SetStreamAudioFormat(FloatMono()).IsOk());
  // 30000 Hz lies above 24000, half the sampling rate, so such a tone cannot occur in this stream.
  const ErrInfo badTone = listener.SetAnalyzerParameters(30000, 0, 0.9);
  EXPECT_EQ(badTone.GetErrorStr(), L"SinusListener -- can not set analyzer parameters");
  badTone.Silent();
  ASSERT_TRUE(listener.SetAnalyzerParameters(1000, 0, 0.999).IsOk());

  // The second argument seeds the episode counter, which lets a run continue an earlier count.
  ASSERT_TRUE(listener.Start(500, 5).IsOk());
  EXPECT_EQ(recorder.reports.back().DirtySinusCounter, 5u);
  // Both calls are made, in this order, while the list is built, before the first check runs.
  for (const ErrInfo& err : {listener.Start(), listener.SetStreamAudioFormat(FloatMono())}) {
    EXPECT_EQ(err.GetErrorStr(), L"SinusListener -- already running");
    err.Silent();
  }
  EXPECT_EQ(recorder.reports.size(), 1u);
  // Unlike the format, the analyzer parameters may be changed during a run.
  EXPECT_TRUE(listener.SetAnalyzerParameters(1000, 480, 0.99).IsOk());
  listener.Stop();

  // A plain Start begins a new run now, with no dirty episodes.
  ASSERT_TRUE(listener.Start().IsOk());
  EXPECT_EQ(recorder.reports.back().DirtySinusCounter, 0u);
  // A bound in milliseconds since the Unix epoch: it shows that the start time is taken from the
  // clock and not carried over from the 500 of the previous run.
  EXPECT_GT(recorder.reports.back().StartTimeTotalMs, 1500000000000u);
  // Equality is allowed because both times can fall in the same millisecond.
  EXPECT_GE(recorder.reports.back().StateChangedTimeTotalMs, recorder.reports.back().StartTimeTotalMs);
}

// The start times and counters differ between the channels, so a report shows whose settings it
// came from. The returned settings refer to both recorders through their callbacks.
media::MultiChannelSinusListenerInfo TwoChannels(Recorder& left, Recorder& right) {
  media::MultiChannelSinusListenerInfo info;
  info.StreamFormat = media::AudioFormat(media::AudioCodecType::PCM32Float, 48000, 2);
  info.Channels = {media::SinusListenerInfo(left.Callback(), 1000, 5),
                   media::SinusListenerInfo(right.Callback(), 2000, 7)};
  // A switch has three values: true runs the channel, false stops it, and nullopt means there is
  // no listener for it.
  info.ChannelSwitches = {true, std::nullopt};
  return info;
}

TEST(MultiChannelSinusListener, ChannelsAndSwitches) {
  Recorder left, right;
  auto listener = media::CreateMultiChannelSinusListener();
  std::vector<float> block(kBlock, 0.0f);
  // The third pointer serves only the call with a wrong channel count; the others pass two.
  const float* arrays[3] = {block.data(), block.data(), block.data()};

  // Not initialised.
  for (const ErrInfo& err : {listener->Process(arrays, 2, media::SampleCounter(kBlock)),
                             listener->UpdateChannels({true, true}), listener->Process(media::AudioBuffer())}) {
    EXPECT_EQ(err.GetErrorStr(), L"Multi channel sinus listener not initialised");
    err.Silent();
  }
  media::MultiChannelSinusListenerInfo wrong = TwoChannels(left, right);
  // Three switches for two channels. The refusal leaves the listener uninitialised but usable, as
  // the next Init succeeds.
  wrong.ChannelSwitches.push_back(true);
  const ErrInfo sizes = listener->Init(wrong);
  EXPECT_EQ(sizes.GetErrorStr(), L"Init channels vector size is incorrect");
  sizes.Silent();

  // A started channel resumes with its settings' start time and counter.
  ASSERT_TRUE(listener->Init(TwoChannels(left, right)).IsOk());
  ASSERT_EQ(left.reports.size(), 1u);
  EXPECT_EQ(left.reports[0].State, State::Starting);
  EXPECT_EQ(left.reports[0].StartTimeTotalMs, 1000u);
  EXPECT_EQ(left.reports[0].DirtySinusCounter, 5u);
  EXPECT_TRUE(right.reports.empty());
  // The same empty buffer that was refused before Init is now accepted.
  EXPECT_TRUE(listener->Process(media::AudioBuffer()).IsOk());

  const ErrInfo three = listener->Process(arrays, 3, media::SampleCounter(kBlock));
  EXPECT_EQ(three.GetErrorStr(), L"Number of input data channels does't match expected configuration");
  three.Silent();
  const ErrInfo update = listener->UpdateChannels({true});
  EXPECT_EQ(update.GetErrorStr(), L"Update channels vector size is incorrect");
  update.Silent();

  // The same switches: nothing happens.
  ASSERT_TRUE(listener->UpdateChannels({true, std::nullopt}).IsOk());
  EXPECT_EQ(left.reports.size(), 1u);

  // Left stopped, right made and started from its settings.
  ASSERT_TRUE(listener->UpdateChannels({false, true}).IsOk());
  ASSERT_EQ(left.reports.size(), 2u);
  EXPECT_EQ(left.reports[1].State, State::Inactive);
  ASSERT_EQ(right.reports.size(), 1u);
  EXPECT_EQ(right.reports[0].StartTimeTotalMs, 2000u);
  EXPECT_EQ(right.reports[0].DirtySinusCounter, 7u);

  // A stopped channel switched on begins a new run: now, no dirty episodes.
  ASSERT_TRUE(listener->UpdateChannels({true, true}).IsOk());
  ASSERT_EQ(left.reports.size(), 3u);
  EXPECT_EQ(left.reports[2].State, State::Starting);
  EXPECT_EQ(left.reports[2].DirtySinusCounter, 0u);
  // The 1000 of the settings applies only to the first start, so a restart must not show it again.
  EXPECT_NE(left.reports[2].StartTimeTotalMs, 1000u);

  // The tone on the right channel only.
  Source source;
  // 60 blocks are 28800 samples, which has to be enough for the right channel to settle and find
  // its tone. The left channel gets silence in the same calls, which shows that channels are
  // judged separately.
  for (int i = 0; i < 60; ++i) {
    const float* tone = source.Next(Kind::Tone);
    const float* two[2] = {block.data(), tone};
    ASSERT_TRUE(listener->Process(two, 2, media::SampleCounter(kBlock)).IsOk());
  }
  EXPECT_EQ(right.reports.back().State, State::Pure);
  EXPECT_EQ(left.reports.back().State, State::Starting);

  // Removing a channel stops it; DeInit stops the rest; the stored switches follow.
  ASSERT_TRUE(listener->UpdateChannels({std::nullopt, true}).IsOk());
  EXPECT_EQ(left.reports.back().State, State::Inactive);
  EXPECT_EQ(listener->Info().ChannelSwitches[0], std::nullopt);
  listener->DeInit();
  EXPECT_EQ(right.reports.back().State, State::Inactive);
  const ErrInfo after = listener->Process(arrays, 2, media::SampleCounter(kBlock));
  EXPECT_FALSE(after.IsOk());
  after.Silent();

  // Destroyed while running: no Inactive report.
  ASSERT_TRUE(listener->Init(TwoChannels(left, right)).IsOk());
  // Taken after Init, so that the new Starting report is already included and only the destruction
  // can change the count.
  const std::size_t reports = left.reports.size();
  listener.reset();
  EXPECT_EQ(left.reports.size(), reports);
}

TEST(MultiChannelSinusListener, SettingsComparison) {
  Recorder a, b;
  const media::MultiChannelSinusListenerInfo one = TwoChannels(a, b);
  media::MultiChannelSinusListenerInfo other = TwoChannels(b, a);
  // Neither the swapped recorders nor a missing callback may affect equality.
  other.Channels[0].Callback = nullptr;
  other.ChannelSwitches = {false, true};
  EXPECT_TRUE(one == other);  // vectors compare by size only
  other.Channels.pop_back();
  EXPECT_TRUE(one != other);
  // CompareInfo overlooks even the different number of channels that the operators notice, but not
  // a different resonance frequency.
  EXPECT_TRUE(one.CompareInfo(other));
  other.ResonanceFreq = 997;
  EXPECT_FALSE(one.CompareInfo(other));

  // The callback is left out of the comparison, while the counter takes part in it.
  EXPECT_TRUE(media::SinusListenerInfo(a.Callback(), 1, 2) == media::SinusListenerInfo({}, 1, 2));
  EXPECT_TRUE(media::SinusListenerInfo({}, 1, 2) != media::SinusListenerInfo({}, 1, 3));
}

TEST(SinusListenerState, JsonForm) {
  SinusListenerState state;
  state.StartTimeTotalMs = 1700000000123u;
  state.StateChangedTimeTotalMs = 1700000000456u;
  state.State = State::Dirty;
  state.DirtySinusCounter = 4;
  // Each field has its own value, so two fields exchanged on the way through the JSON text would
  // break the final equality.
  state.LastProblemSamples = 1u << 20;
  JSON::Value json;
  json.SetTypeObject();
  state.GetToJson(json);
  EXPECT_EQ(static_cast<const std::wstring&>(json[L"State"]), L"Dirty");
  SinusListenerState read;
  JSON::Value parsed;
  ASSERT_TRUE(JSON::Value::Parse(json.GetString(), parsed));
  EXPECT_TRUE(read.SetFromJson(parsed));
  EXPECT_EQ(read, state);

  // Names match by exact case. A wrong case, a number in place of the name or a missing member all
  // give Inactive.
  const struct {
    const wchar_t* text;
    State state;
  } names[] = {{L"{\"State\":\"Pure\"}", State::Pure},
               {L"{\"State\":\"pure\"}", State::Inactive},
               {L"{\"State\":\"NotConnected\"}", State::NotConnected},
               {L"{\"State\":4}", State::Inactive},
               {L"{}", State::Inactive}};
  for (const auto& n : names) {
    ASSERT_TRUE(JSON::Value::Parse(std::wstring(n.text), parsed));
    SinusListenerState s;
    // A non-zero start value shows that a member absent from the JSON is reset to 0 and does not
    // keep its old value.
    s.DirtySinusCounter = 9;
    s.SetFromJson(parsed);
    EXPECT_EQ(s.State, n.state);
    EXPECT_EQ(s.DirtySinusCounter, 0u);
  }
  // A value without a name gives an empty string.
  EXPECT_EQ(media::SinusListenerState2Str(static_cast<State>(6)), L"");
}

}  // namespace
