// Element markings: the clamp invariants after any sequence of mark moves, marks that move
// with the roll-in and roll-out, positions from the start and the roll-in, durations, copies
// with their own gain list; gains and fades on float buffers against a per-sample reference,
// whole or split anywhere; the JSON and database forms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FakeDbLoader.h"
#include "JsonTestSupport.h"
#include "base/json/JsonValue.h"
#include "media/AudioBuffer.h"
#include "media/MediaBuffer.h"
#include "media/elements/MediaElemMarking.h"

namespace {

using media::FadeType;
using media::MediaElemMarking;
using mediatest::Narrow;
using mediatest::Parsed;
using mediatest::Written;

// The clamp's promises on the array built from the fields.
void ExpectClamped(MediaElemMarking& m) {
  // The bounds show two directions of measuring: slots 0, 2, 4, 5 and 6 are distances from the
  // start of the source, slots 1, 3 and 7 distances from its end. With a 60 s source and a[0] =
  // 10, a[1] may be at most 50, so the two ends can meet but not cross.
  media::MarksArray a;
  m.GetMarksArr(a, false);
  // The tolerance absorbs rounding where a bound is a difference of doubles; the lower bound 0 is
  // checked exactly.
  const double d = m.GetSourceDuration(), tol = 1e-9;
  EXPECT_GE(a[0], 0);
  EXPECT_LE(a[0], d + tol);
  EXPECT_GE(a[1], 0);
  EXPECT_LE(a[1], d - a[0] + tol);
  EXPECT_GE(a[2], a[0] - tol);
  EXPECT_LE(a[2], d - a[1] + tol);
  // Slots 2 and 3 are measured from opposite ends, so a[2] + a[3] <= d keeps the fade-in end from
  // passing the fade-out start.
  EXPECT_GE(a[3], a[1] - tol);
  EXPECT_LE(a[3], d - a[2] + tol);
  EXPECT_GE(a[7], a[1] - tol);
  EXPECT_LE(a[7], d - a[0] + tol);
  // These three lie between the roll-in and the point that slot 7 marks from the end.
  for (int k : {4, 5, 6}) {
    EXPECT_GE(a[k], a[0] - tol) << k;
    EXPECT_LE(a[k], d - a[7] + tol) << k;
  }
}

TEST(MediaElemMarking, AnySequenceOfMovesKeepsTheMarksClamped) {
  // The fixed seed makes a failing sequence repeatable with the same library.
  std::mt19937 random(20261218);
  // Values reach past both ends of the 60 s source, so each setter is driven into its lower and
  // upper limits.
  std::uniform_real_distribution<double> value(-20.0, 80.0);
  std::uniform_int_distribution<std::uint32_t> id(0, 11);  // 10 and 11 are outside the marks
  for (int round = 0; round < 200; ++round) {
    MediaElemMarking m;
    m.SetSourceDuration(60.0);
    for (int step = 0; step < 30; ++step) {
      const std::uint32_t mark = id(random);
      // The four ways of moving a mark take turns on the same object, so each starts from a state
      // left by the others.
      switch (step % 4) {
        case 0: m.SetMark(mark, value(random), true); break;
        case 1: m.SetMarkDuration(mark, value(random) / 4); break;
        case 2: m.SetMarkFromStart(mark, value(random)); break;
        default: m.SetMarkFromRollIn(mark, value(random)); break;
      }
      ExpectClamped(m);
      // Stops at the first broken state, since the following moves would only repeat the failure.
      if (HasFailure()) return;
    }
  }
}

TEST(MediaElemMarking, MarkArithmetic) {
  MediaElemMarking m;
  // Without a source duration the clamp does nothing, but storing floors the spans.
  m.SetFadeIn(-3);
  m.SetMark(media::MarkIntro1, 5, true);
  EXPECT_EQ(m.GetFadeIn(), 0.0);
  EXPECT_EQ(m.GetMarkDuration(media::MarkIntro1), 5.0);

  MediaElemMarking overlap;
  overlap.SetSourceDuration(10);
  overlap.SetRollIn(4);
  // The plain setters do not check marks against each other: 4 + 8 exceeds the 10 s source and
  // both values stay. Only the duration, 10 - 4 - 8 = -2, is floored to 0.
  overlap.SetRollOut(8);
  EXPECT_EQ(overlap.GetDuration(), 0.0);
  // The check keeps the roll-in and shortens the roll-out to what remains, 10 - 4 = 6.
  overlap.CheckMarks(true);
  EXPECT_EQ(overlap.GetRollOut(), 6.0);
  EXPECT_EQ(overlap.GetDuration(), 0.0);

  // The roll-in drags the fade-in end sitting on it and the start-this mark it crosses.
  MediaElemMarking drag;
  drag.SetSourceDuration(60);
  drag.SetRollIn(2);
  drag.SetStartThis(0.5);
  // With no fade-in set, the fade-in end lies on the roll-in at 2 s and has to follow it to 3 s.
  // The start-this mark stands 0.5 s after the roll-in, at 2.5 s; the roll-in passes it and pushes
  // it along, which leaves an offset of 0.
  drag.SetMark(media::MarkRollIn, 3, true);
  EXPECT_EQ(drag.GetMarkFromStart(media::MarkFadeIn), 3.0);
  EXPECT_EQ(drag.GetStartThis(), 0.0);
  EXPECT_EQ(drag.GetMarkDuration(media::MarkIntro2), 0.0);
  drag.SetMarkDuration(media::MarkIntro1, 4);
  EXPECT_EQ(drag.GetMarkDuration(media::MarkIntro2), 0.0);  // intro 2 unset while intro 1 is set
  drag.SetMarkDuration(media::MarkIntro2, 6);               // counted from the intro 1 mark it sat on
  // Intro 1 is 4 s after the roll-in and intro 2 is set 6 s beyond it, so it reads 4 + 6 = 10 s.
  // The write counted from intro 1, but both reads count from the roll-in.
  EXPECT_EQ(drag.GetMarkFromRollIn(media::MarkIntro2), 10.0);
  EXPECT_EQ(drag.GetMarkDuration(media::MarkIntro2), 10.0);

  MediaElemMarking end;
  end.SetSourceDuration(60);
  // The roll-out is stored as a distance from the end, while the from-start calls convert it: 60 -
  // 5 = 55, and moving the mark to 50 stores 60 - 50 = 10.
  end.SetRollOut(5);
  EXPECT_EQ(end.GetMarkFromStart(media::MarkRollOut), 55.0);
  end.SetMarkFromStart(media::MarkRollOut, 50);
  EXPECT_EQ(end.GetRollOut(), 10.0);

  // Ids outside the marks do nothing.
  end.SetMark(10, 1, true);
  end.SetMarkDuration(12, 1);
  // Reading an id outside the marks gives 0 instead of failing, so a caller cannot tell it from a
  // mark at 0.
  EXPECT_EQ(end.GetMark(10, true), 0.0);
  EXPECT_EQ(end.GetMarkFromStart(11), 0.0);
  EXPECT_EQ(end.GetMarkDuration(99), 0.0);
}

TEST(MediaElemMarking, CopiesOwnTheirGainListAndSetSharesIt) {
  MediaElemMarking m;
  auto list = std::make_shared<media::RubberGainList>();
  list->AddPoint(1, 0.5, FadeType::Linear);
  m.SetRubberGainList(list);
  // The point is added after the list was handed over and is still seen through the marking, so
  // later changes by the caller take effect.
  list->AddPoint(2, 0.5, FadeType::Linear);
  EXPECT_EQ(m.GetRubberGainList()->GetNumPoints(), 2u);
  // Clone returns a raw pointer that the caller owns. Its gain list is a separate object, so
  // deleting a point there leaves two in the original.
  std::unique_ptr<media::IMediaElemMarking> copy(m.Clone());
  copy->GetRubberGainList()->DelPoint(0);
  EXPECT_EQ(list->GetNumPoints(), 2u);
  EXPECT_EQ(copy->GetRubberGainList()->GetNumPoints(), 1u);
  // A reset lets go of the list and returns the common gain to 1, which means unchanged.
  m.ResetMarking();
  EXPECT_FALSE(m.GetRubberGainList());
  EXPECT_EQ(m.GetCommonGain(), 1.0);
}

// ---- gains ----------------------------------------------------------------------------------

constexpr std::uint32_t kRate = 48000;

// Builds a stereo buffer whose float samples are all 1.0, so after the gains are applied each
// sample is itself the gain. The position says where in the source the buffer begins, which
// decides the part of the fades and of the gain list that applies.
media::AudioBufferPtr Ones(media::AudioCodecType type, std::int64_t position, std::int64_t frames) {
  auto buffer = media::AudioBuffer::Allocate(media::AudioFormat(type, kRate, 2), media::SampleCounter(frames));
  buffer->SetPcmSampleSize(media::SampleCounter(frames), false);
  buffer->SetAudioPositionCounter(position);
  if (type == media::AudioCodecType::PCM32Float) {
    auto* f = reinterpret_cast<float*>(buffer->GetMemoryPtr());
    // Samples are interleaved, so a buffer holds 2 * frames values.
    for (std::int64_t i = 0; i < 2 * frames; ++i) f[i] = 1.0f;
  } else {
    auto* s = reinterpret_cast<short*>(buffer->GetMemoryPtr());
    for (std::int64_t i = 0; i < 2 * frames; ++i) s[i] = 1000;
  }
  return buffer;
}

// Truncates to a whole sample, as 0.1 s gives 4800. The reference turns each boundary into a
// sample number this way before comparing, so a different rounding would shift a ramp by one
// sample.
std::int64_t S(double seconds) { return static_cast<std::int64_t>(std::trunc(kRate * seconds)); }

// The gain of sample n, in double, as the marking defines it.
double Reference(const MediaElemMarking& m, std::int64_t n) {
  // Straight line from g0 at sample a to g1 at sample b. It divides by b - a, so callers must use
  // it only inside a range that is not empty.
  const auto ramp = [n](std::int64_t a, std::int64_t b, double g0, double g1) {
    return g0 + static_cast<double>(n - a) * (g1 - g0) / static_cast<double>(b - a);
  };
  double g = m.GetCommonGain();
  const std::int64_t b = S(m.GetRollIn()), a = S(m.GetRollIn() + m.GetFadeIn());
  // The range excludes its end, so a fade of length 0 matches no sample and never divides by 0.
  // With roll-in 0.1 s, fade-in 0.05 s and least gain 0.1 the ramp covers samples 4800 to 7200;
  // sample 6000 gets 0.1 + 1200 * 0.9 / 2400 = 0.55.
  if (n >= b && n < a) g *= ramp(b, a, m.GetFadesLeastGain(), 1.0);
  const double end = m.GetSourceDuration() - m.GetRollOut();
  const std::int64_t c = S(end - m.GetFadeOut()), e = S(end);
  // Outside the two ramps the fade factor is 1, also before the roll-in and after the end: the
  // gains shape samples but do not mute the parts that are not played.
  if (n >= c && n < e) g *= ramp(c, e, 1.0, m.GetFadesLeastGain());
  const auto list = m.GetRubberGainList();
  if (!list || list->GetNumPoints() == 0) return g;
  const auto& p = list->GetPoints();
  // The first point's gain holds for everything before it and the last point's for everything
  // after it. The list multiplies the common gain and the fades; it does not replace them.
  if (n < S(p.front().position)) return g * p.front().gain;
  // Two neighbours on the same sample form an empty range and are skipped. The ramp between points
  // is straight in linear gain, whatever fade type the points carry.
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const std::int64_t s0 = S(p[i].position), s1 = S(p[i + 1].position);
    if (n >= s0 && n < s1) return g * ramp(s0, s1, p[i].gain, p[i + 1].gain);
  }
  return g * p.back().gain;
}

MediaElemMarking GainMarking(bool fades, bool list) {
  MediaElemMarking m;
  m.SetFreq(kRate);
  m.SetSourceDuration(1.0);
  m.SetCommonGain(0.8);
  m.SetFadesLeastGain(0.1);
  m.SetRollIn(0.1);
  m.SetRollOut(0.15);
  if (fades) {
    m.SetFadeIn(0.05);
    m.SetFadeOut(0.04);
  }
  if (list) {
    auto gains = std::make_shared<media::RubberGainList>();
    // The points run from 0.05 s to 0.05 + 0.055 * 15 = 0.875 s, past both ends of the playable
    // part, with gains from 0.3 to 0.9.
    for (int i = 0; i < 16; ++i) gains->AddPoint(0.05 + 0.055 * i, 0.3 + 0.1 * (i % 7), FadeType::DBLinear);
    // Added last although its position lies between the points at 0.16 s and 0.215 s, so the list
    // is not filled in order of position. Its gain also raises the level above 1.
    gains->AddPoint(0.2, 2.0, FadeType::DBLinear);  // two points at one sample
    m.SetRubberGainList(gains);
  }
  return m;
}

TEST(MediaElemMarking, GainsMatchThePerSampleReferenceWholeOrSplit) {
  std::mt19937 random(7);
  for (const bool fades : {false, true}) {
    for (const bool list : {false, true}) {
      const MediaElemMarking m = GainMarking(fades, list);
      const std::int64_t total = kRate;  // the whole second, before, inside and after the points
      auto whole = Ones(media::AudioCodecType::PCM32Float, 0, total);
      m.ApplyFadesRubberGain(*whole);
      const auto* w = reinterpret_cast<const float*>(whole->GetMemoryPtr());
      for (std::int64_t n = 0; n < total; ++n) {
        ASSERT_NEAR(w[2 * n], Reference(m, n), 1e-6) << "sample " << n << " fades " << fades << " list " << list;
        // Both channels must get exactly the same gain.
        ASSERT_EQ(w[2 * n], w[2 * n + 1]);
      }
      // The same samples in pieces cut anywhere, as a media buffer.
      std::int64_t at = 0;
      while (at < total) {
        // Pieces of 1 to 3000 frames, cut short at the end of the second, put buffer borders
        // before, inside and after ramps. A gain that depended on where the buffer starts would
        // differ from the whole run.
        const std::int64_t length = std::min<std::int64_t>(total - at, 1 + random() % 3000);
        media::MediaBuffer piece;
        piece.audio = Ones(media::AudioCodecType::PCM32Float, at, length);
        m.ApplyFadesRubberGain(piece);
        const auto* p = reinterpret_cast<const float*>(piece.audio->GetMemoryPtr());
        for (std::int64_t k = 0; k < length; ++k) ASSERT_NEAR(p[2 * k], w[2 * (at + k)], 1e-6) << at + k;
        at += length;
      }
    }
  }
}

TEST(MediaElemMarking, GainsLeaveWhatTheyShouldAlone) {
  // Gain 1, no fades, no list: unchanged.
  MediaElemMarking plain;
  plain.SetSourceDuration(1);
  auto buffer = Ones(media::AudioCodecType::PCM32Float, 100, 480);
  plain.ApplyFadesRubberGain(*buffer);
  for (int i = 0; i < 960; ++i) ASSERT_EQ(reinterpret_cast<const float*>(buffer->GetMemoryPtr())[i], 1.0f);
  // Fades of length 0 ramp nothing, even with the buffer straddling their point.
  MediaElemMarking zero;
  zero.SetSourceDuration(1);
  zero.SetRollIn(0.01);
  zero.SetRollOut(0.5);
  zero.SetFadesLeastGain(0.25);
  // The buffer covers samples 400 to 880 and the roll-in is at sample 480. A least gain of 0.25
  // would show at once if an empty fade were applied.
  auto straddling = Ones(media::AudioCodecType::PCM32Float, 400, 480);
  zero.ApplyFadesRubberGain(*straddling);
  for (int i = 0; i < 960; ++i) ASSERT_EQ(reinterpret_cast<const float*>(straddling->GetMemoryPtr())[i], 1.0f);
  // 16-bit buffers are not touched.
  const MediaElemMarking m = GainMarking(true, true);
  auto fixed = Ones(media::AudioCodecType::PCM16Fixed, 0, 48000);
  m.ApplyFadesRubberGain(*fixed);
  for (int i = 0; i < 96000; ++i) ASSERT_EQ(reinterpret_cast<const short*>(fixed->GetMemoryPtr())[i], 1000);
  // A media buffer without audio is left alone.
  m.ApplyFadesRubberGain(media::MediaBuffer());
}

// ---- JSON and database ----------------------------------------------------------------------

constexpr const wchar_t* kMarkingJson =
    LR"({"FONO_INFO":{"FadeIn":4800,"FadeInType":0,"FadeOut":2400,"FadeOutType":4294967295,"FadesLeastGain":-24.0,)"
    LR"("Gain":-6.0,"Intro":48000,"Intro2":24000,"Intro3":0,"Loudness":-23.5,"MaxLvl":-0.5,"MaxLvlOk":1,"Outro":96000,)"
    LR"("RollIn":12000,"RollOut":6000,"StartNext":-4800,"StartThis":-2400},"Freq":48000,)"
    LR"("GAIN_LIST":{"DbMax":6,"DbMin":-18,"GainType":1,"ge":["0x40190100002000000020000000000000"]},)"
    LR"("SmplRealSize":9600000})";

TEST(MediaElemMarking, JsonRoundTripAndReads) {
  MediaElemMarking m;
  ASSERT_TRUE(m.SetFromJson(Parsed(kMarkingJson)));
  // Marks are stored as sample counts and become seconds through "Freq": 9600000 / 48000 = 200 and
  // 12000 / 48000 = 0.25. The start-this mark may be negative.
  EXPECT_EQ(m.GetSourceDuration(), 200.0);
  EXPECT_EQ(m.GetRollIn(), 0.25);
  EXPECT_EQ(m.GetStartThis(), -0.05);
  EXPECT_EQ(m.GetFadeInType(), FadeType::Linear);
  EXPECT_EQ(m.GetFadeOutType(), FadeType::None);
  // Gains are stored in dB and held as factors: 10^(-6 / 20) = 0.501187 and 10^(-24 / 20) =
  // 0.063096.
  EXPECT_NEAR(m.GetCommonGain(), 0.501187, 1e-6);
  EXPECT_NEAR(m.GetFadesLeastGain(), 0.063096, 1e-6);
  EXPECT_EQ(m.GetRubberGainList()->GetNumPoints(), 1u);
  // Exact text equality also pins the member order and that -6.0 and -24.0 survive the conversion
  // to factors and back.
  EXPECT_EQ(Written(m), kMarkingJson);

  // The marking's members join what the element wrote; "FONO_INFO" keeps its members.
  JSON::Value element = Parsed(LR"({"ID":5,"FONO_INFO":{"FONO_STRING_INFO":{}}})");
  m.GetToJson(element);
  EXPECT_NE(element.FindEx(L"ID").second, nullptr);
  EXPECT_NE(element[L"FONO_INFO"].FindEx(L"FONO_STRING_INFO").second, nullptr);

  struct Case {
    const wchar_t* json;
    bool result;
    double rollIn;
    FadeType fadeIn;
    double leastGainDb;
  };
  // The last two columns tell a reset from a read. A reset leaves fade type None and a least gain
  // of 0 dB; a read that gets into "FONO_INFO" fills absent members with Linear and -30 dB, even
  // if it fails later on the gain list. "Freq" is read as unsigned, so -1 and 4294967295 are the
  // same rate, and a negative roll-in becomes 0.
  const Case cases[] = {
      {LR"({"Freq":48000})", true, 0, FadeType::None, 0},  // no "FONO_INFO": reset
      {LR"({"FONO_INFO":{}})", false, 0, FadeType::None, 0},
      {LR"({"FONO_INFO":[],"Freq":48000})", false, 0, FadeType::None, 0},
      {LR"({"FONO_INFO":{"RollIn":-480},"Freq":48000})", true, 0, FadeType::Linear, -30},
      {LR"({"FONO_INFO":{"RollIn":480,"FadeInType":1},"Freq":4294967295})", true, 480 / 4294967295.0,
       FadeType::DBLinear, -30},
      {LR"({"FONO_INFO":{"RollIn":480,"FadeInType":2},"Freq":-1})", true, 480 / 4294967295.0, FadeType::None, -30},
      {LR"({"FONO_INFO":{"RollIn":"480","FadeInType":"1"},"Freq":48000,"GAIN_LIST":7})", false, 0, FadeType::Linear,
       -30},
      {LR"({"FONO_INFO":{},"Freq":48000,"GAIN_LIST":{"ge":[1]}})", false, 0, FadeType::Linear, -30},
      {L"[]", false, 0, FadeType::None, 0},
  };
  for (const Case& c : cases) {
    MediaElemMarking read;
    read.SetCommonGain(3);
    // Starts as the wrong answer, so a call that throws cannot pass the comparison below.
    bool result = !c.result;
    EXPECT_NO_THROW(result = read.SetFromJson(Parsed(c.json)));
    EXPECT_EQ(result, c.result) << Narrow(c.json);
    EXPECT_EQ(read.GetRollIn(), c.rollIn) << Narrow(c.json);
    EXPECT_EQ(read.GetFadeInType(), c.fadeIn) << Narrow(c.json);
    EXPECT_NEAR(read.GetFadesLeastGainDB(), c.leastGainDb, 1e-9) << Narrow(c.json);
    // The factory gives an object exactly when the read succeeds, so callers of it never see a
    // partly read marking.
    EXPECT_EQ(static_cast<bool>(media::CreateMediaElemMarkingObject(Parsed(c.json))), c.result);
  }
}

TEST(MediaElemMarking, WrittenMarksReadBackToWholeSamples) {
  MediaElemMarking m;
  m.SetFreq(44100);
  m.SetSourceDuration(123.456789);
  m.SetRollIn(1.23456);
  m.SetFadeIn(0.5);
  m.SetStartNext(-0.3333333);
  m.SetCommonGain(0.7);
  const std::wstring text = Written(m);
  MediaElemMarking read;
  ASSERT_TRUE(read.SetFromJson(Parsed(text)));
  // Writing cuts the time to whole samples: 1.23456 * 44100 is about 54444.1, so up to one sample,
  // 1 / 44100 s, is lost.
  EXPECT_NEAR(read.GetRollIn(), 1.23456, 1.0 / 44100);
  EXPECT_NEAR(read.GetStartNext(), -0.3333333, 1.0 / 44100);
  EXPECT_NEAR(read.GetCommonGain(), 0.7, 1e-12);
  EXPECT_EQ(read.GetFadesLeastGain(), 1.0);  // written as 0 dB, read back
  // The values read back already lie on whole samples, so a second write must not drift any
  // further.
  EXPECT_EQ(Written(read), text);
}

TEST(MediaElemMarking, DatabaseForm) {
  auto loader = std::make_shared<test::FakeDbLoader>(std::map<std::string, test::FakeDbLoader::Field>{
      {"Freq", std::int32_t{48000}},
      {"SmplSize", std::int32_t{-1}},  // unsigned
      {"Ph_Start", std::int32_t{-100}},
      {"Ph_Stop", std::int32_t{4800}},
      {"Intro", std::int32_t{24000}},
      {"StartThis", std::int32_t{-2400}},
      {"FadeInType", std::int32_t{1}},
      {"FadeOutType", std::int32_t{7}},
      {"Gain", -6.0},
      {"loudness", -23.0},
      {"MaxLvlOk", std::int32_t{2}},
  });
  MediaElemMarking m;
  m.SetFromDb(loader);
  // The columns and their order are fixed here, including spellings such as "FadeIN" and
  // "loudness" that differ from the JSON names. No least gain is among them, which is why it reads
  // as the default -30 dB.
  EXPECT_EQ(loader->asked,
            (std::vector<std::string>{"Freq", "SmplSize", "Ph_Start", "Ph_Stop", "Intro", "Intro2", "Intro3", "Outro",
                                      "FadeIN", "FadeOUT", "StartNext", "StartThis", "FadeInType", "FadeOutType",
                                      "Gain", "loudness", "MaxLvl", "MaxLvlOk"}));
  EXPECT_EQ(m.GetSourceDuration(), 4294967295.0 / 48000);
  // A negative start is floored to 0, while the negative start-this mark keeps its sign.
  EXPECT_EQ(m.GetRollIn(), 0.0);
  EXPECT_EQ(m.GetRollOut(), 0.1);
  EXPECT_EQ(m.GetStartThis(), -0.05);
  EXPECT_EQ(m.GetFadeInType(), FadeType::DBLinear);
  // An unknown fade type, here 7, falls back to None.
  EXPECT_EQ(m.GetFadeOutType(), FadeType::None);
  EXPECT_NEAR(m.GetFadesLeastGainDB(), -30, 1e-9);
  EXPECT_EQ(m.GetLoudness(), -23.0);
  EXPECT_TRUE(m.GetMaxLevelOk());

  // Without a rate, sample counts cannot become seconds, so the second read must clear what the
  // first one left instead of keeping old marks.
  loader->fields.erase("Freq");
  m.SetFromDb(loader);
  EXPECT_EQ(m.GetFreq(), 0u);
  EXPECT_EQ(m.GetRollOut(), 0.0);
  EXPECT_EQ(m.GetFadeInType(), FadeType::None);
}

}  // namespace
