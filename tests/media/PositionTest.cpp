// Audio and video positions: the documented values, then random positions up to the 64-bit
// limits against exact rational arithmetic, and the JSON forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "dsp/DspTestSupport.h"
#include "media/MediaPosition.h"

namespace {

using media::AudioPosition;
using media::VideoPosition;
using ratio::NaturalRatio32;
using i128 = __int128;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

JSON::Value Parse(const std::string& text) {
  JSON::Value v;
  EXPECT_TRUE(JSON::Value::Parse(text, v)) << text;
  return v;
}

TEST(Position, DocumentedAudioValues) {
  EXPECT_DOUBLE_EQ(AudioPosition(48000, 48000).GetSeconds(), 1.0);
  EXPECT_EQ(AudioPosition(48000, 48000).GetMillisecs(), 1000);
  EXPECT_EQ(AudioPosition(1, 48000).GetMillisecs(), 1);
  EXPECT_EQ(AudioPosition(-1, 48000).GetMillisecs(), 0);
  EXPECT_EQ(AudioPosition(1, 48000).GetMicrosecs(), 21);
  EXPECT_EQ(AudioPosition(5, 0).GetMillisecs(), 0);

  AudioPosition p(0, 44100);
  EXPECT_TRUE(p.SetMillisecs(1));
  EXPECT_EQ(p.GetPosition(), 44);
  EXPECT_EQ(p.GetMillisecs(), 1);
  EXPECT_TRUE(p.SetMillisecs(-1));
  EXPECT_EQ(p.GetPosition(), -45);
  EXPECT_EQ(AudioPosition::FromSeconds(8000, 0.0001), AudioPosition(0, 8000));
  EXPECT_FALSE(AudioPosition::FromSeconds(0, 5.0).IsValid());
  EXPECT_EQ(AudioPosition::FromMillisecs(48000, 10).GetPosition(), 480);
  EXPECT_EQ(AudioPosition::FromMillisecs(48000, kMax).GetPosition(), 0);  // does not fit

  AudioPosition q(0, 44100);
  EXPECT_TRUE(q.Set(AudioPosition(48000, 48000)));
  EXPECT_EQ(q.GetPosition(), 44100);
  AudioPosition invalid;
  EXPECT_FALSE(invalid.Set(AudioPosition(48000, 48000)));
  EXPECT_FALSE(invalid.IsValid());

  AudioPosition a(100, 48000);
  a += AudioPosition(1, 44100);
  EXPECT_EQ(a.GetPosition(), 101);
  AudioPosition b(100, 48000);
  b -= AudioPosition(1, 44100);
  EXPECT_EQ(b.GetPosition(), 98);
  EXPECT_EQ((AudioPosition(100, 48000) - AudioPosition(1, 44100)).GetPosition(), 99);

  AudioPosition r(10, 8000);
  EXPECT_TRUE(r.Quantify(4));
  EXPECT_EQ(r.GetPosition(), 8);
  r = AudioPosition(-5, 8000);
  EXPECT_TRUE(r.Quantify(4));
  EXPECT_EQ(r.GetPosition(), -4);
  EXPECT_FALSE(r.Quantify(0));
  EXPECT_EQ(r.GetPosition(), -4);

  EXPECT_TRUE(AudioPosition(-3, 2) < AudioPosition(-5, 4));
  EXPECT_FALSE(AudioPosition(-5, 4) < AudioPosition(-3, 2));
  EXPECT_TRUE(AudioPosition(48000, 48000) == VideoPosition(25, NaturalRatio32(1, 25)));
  EXPECT_TRUE(VideoPosition(25, NaturalRatio32(1, 25)) == AudioPosition(48000, 48000));
}

TEST(Position, DocumentedVideoValues) {
  const NaturalRatio32 pal(1, 25), fast(1, 50);
  EXPECT_FALSE(VideoPosition(0, pal) == VideoPosition(1, fast));
  EXPECT_EQ((VideoPosition(25, pal) + AudioPosition(48000, 48000)).GetPosition(), 50);
  EXPECT_EQ((VideoPosition(25, pal) - AudioPosition(24000, 48000)).GetPosition(), 13);
  EXPECT_EQ(media::FrameCountDifference(VideoPosition(10, pal), VideoPosition(4, fast)), 6);
  EXPECT_EQ((VideoPosition(10, pal) - VideoPosition(5, fast)).GetPosition(), 7);  // 2.5 rounded up
  EXPECT_EQ((VideoPosition(10, pal) + VideoPosition(5, fast)).GetPosition(), 12);
  EXPECT_EQ(VideoPosition(3, NaturalRatio32(1001, 30000)).GetMillisecs(), 101);
  EXPECT_DOUBLE_EQ(VideoPosition(50, pal).GetSeconds(), 2.0);
  VideoPosition v(pal);
  EXPECT_TRUE(v.SetSeconds(1.0));
  EXPECT_EQ(v.GetPosition(), 25);
  v.AddSeconds(0.5);
  EXPECT_EQ(v.GetPosition(), 37);
  EXPECT_TRUE(v.Set(VideoPosition(5, NaturalRatio32(2, 50))));  // an equal period copies
  EXPECT_EQ(v.GetPosition(), 5);
  EXPECT_TRUE(VideoPosition(1, pal) < VideoPosition(3, fast));
  EXPECT_TRUE(AudioPosition(1, 48000) < VideoPosition(1, pal));
  EXPECT_TRUE(VideoPosition(1, pal) > AudioPosition(1, 48000));
}

TEST(Position, InvalidPositions) {
  const AudioPosition ia;
  const VideoPosition iv;
  const AudioPosition a(5, 8000);
  const VideoPosition v(5, NaturalRatio32(1, 25));
  EXPECT_TRUE(ia == AudioPosition());
  EXPECT_TRUE(ia == iv);
  EXPECT_TRUE(iv == ia);
  EXPECT_TRUE(iv == VideoPosition());
  EXPECT_FALSE(ia == a);
  EXPECT_FALSE(a == ia);
  EXPECT_FALSE(ia < a);
  EXPECT_FALSE(a < ia);
  EXPECT_FALSE(iv < v);
  EXPECT_FALSE(ia < v);
  EXPECT_FALSE((a + ia).IsValid());
  EXPECT_FALSE((v - ia).IsValid());
  AudioPosition c = a;
  c += iv;
  EXPECT_EQ(c, a);
  EXPECT_EQ(ia.GetSeconds(), 0.0);
  AudioPosition s(5, 8000);
  for (double bad : {std::nan(""), 1e300, -1e300, HUGE_VAL}) {
    EXPECT_FALSE(s.SetSeconds(bad));
    s.AddSeconds(bad);
    EXPECT_EQ(s.GetPosition(), 5);
    EXPECT_EQ(AudioPosition::FromSeconds(8000, bad), AudioPosition(0, 8000));
  }
}

// ---- against exact arithmetic ---------------------------------------------------------------

i128 FloorDiv(i128 a, i128 b) {
  i128 q = a / b;
  if (a % b != 0 && (a < 0) != (b < 0)) --q;
  return q;
}
i128 CeilDiv(i128 a, i128 b) { return -FloorDiv(-a, b); }
std::optional<std::int64_t> Fit(i128 v) {
  if (v < kMin || v > kMax) return std::nullopt;
  return static_cast<std::int64_t>(v);
}

class Draw {
 public:
  explicit Draw(std::uint32_t seed) : m_rng(seed) {}
  std::uint32_t Rate() {
    static constexpr std::uint32_t kRates[] = {1, 3, 8000, 44100, 48000, 96000, 4294967295u};
    const std::uint32_t r = m_rng.Next();
    return r % 3 == 0 ? kRates[(r >> 4) % std::size(kRates)] : m_rng.Next() | 1;
  }
  std::int64_t Position() {
    switch (m_rng.Next() % 5) {
      case 0: return kMax - static_cast<std::int64_t>(m_rng.Next() % 1000);
      case 1: return kMin + static_cast<std::int64_t>(m_rng.Next() % 1000);
      case 2: return static_cast<std::int64_t>(m_rng.Next() % 200000) - 100000;
      default: return static_cast<std::int64_t>((std::uint64_t(m_rng.Next()) << 32) | m_rng.Next());
    }
  }

 private:
  dsptest::Rng m_rng;
};

// Times of audio positions are divided directly while the product fits 64 bits; at and past
// that edge they must still agree with exact arithmetic.
TEST(Position, AudioTimesAtTheEdgeOfTheDirectDivision) {
  for (const std::uint32_t rate : {1u, 44100u, 48000u, 4294967295u}) {
    const std::int64_t edge = (kMax - static_cast<std::int64_t>(rate)) / 1000000;
    for (const std::int64_t p : {edge - 1, edge, edge + 1, kMax / 1000000, kMax / 1000000 + 1, kMax}) {
      const AudioPosition a(p, rate);
      SCOPED_TRACE(std::to_string(p) + "/" + std::to_string(rate));
      EXPECT_EQ(a.GetMicrosecs(), Fit(CeilDiv(i128(p) * 1000000, rate)).value_or(0));
      EXPECT_EQ(a.GetMillisecs(), Fit(CeilDiv(i128(p) * 1000, rate)).value_or(0));
    }
  }
}

TEST(Position, RandomAudioConversionsAgainstExactArithmetic) {
  Draw draw(7);
  for (int i = 0; i < 20000; ++i) {
    const std::int64_t p = draw.Position(), q = draw.Position();
    const std::uint32_t r1 = draw.Rate(), r2 = draw.Rate();
    const AudioPosition a(p, r1), b(q, r2);
    SCOPED_TRACE(std::to_string(p) + "/" + std::to_string(r1) + " , " + std::to_string(q) + "/" + std::to_string(r2));

    EXPECT_EQ(a.GetMillisecs(), Fit(CeilDiv(i128(p) * 1000, r1)).value_or(0));
    EXPECT_EQ(a.GetMicrosecs(), Fit(CeilDiv(i128(p) * 1000000, r1)).value_or(0));

    const auto converted = Fit(FloorDiv(i128(q) * r1, r2));
    AudioPosition set = a;
    EXPECT_EQ(set.Set(b), converted.has_value());
    EXPECT_EQ(set.GetPosition(), converted.value_or(p));

    // Sums: compound results that do not fit leave the position, binary ones are invalid.
    const auto up = Fit(CeilDiv(i128(q) * r1, r2));
    const std::optional<std::int64_t> sum = converted ? Fit(i128(p) + *converted) : std::nullopt;
    const std::optional<std::int64_t> diffUp = up ? Fit(i128(p) - *up) : std::nullopt;
    const std::optional<std::int64_t> diff = converted ? Fit(i128(p) - *converted) : std::nullopt;
    AudioPosition plus = a, minus = a;
    plus += b;
    minus -= b;
    EXPECT_EQ(plus.GetPosition(), q == 0 ? p : sum.value_or(p));
    EXPECT_EQ(minus.GetPosition(), q == 0 ? p : diffUp.value_or(p));
    const AudioPosition bsum = a + b, bdiff = a - b;
    EXPECT_EQ(bsum.IsValid(), q == 0 || sum.has_value());
    if (bsum.IsValid()) {
      EXPECT_EQ(bsum.GetPosition(), q == 0 ? p : *sum);
    }
    EXPECT_EQ(bdiff.IsValid(), q == 0 || diff.has_value());
    if (bdiff.IsValid()) {
      EXPECT_EQ(bdiff.GetPosition(), q == 0 ? p : *diff);
    }

    const i128 left = i128(p) * r2, right = i128(q) * r1;
    EXPECT_EQ(a == b, left == right);
    EXPECT_EQ(a < b, left < right);
    EXPECT_EQ(a > b, left > right);
  }
}

TEST(Position, RandomVideoConversionsAgainstExactArithmetic) {
  Draw draw(11);
  for (int i = 0; i < 20000; ++i) {
    const std::int64_t p = draw.Position(), q = draw.Position();
    const NaturalRatio32 f1(draw.Rate(), draw.Rate()), f2(draw.Rate(), draw.Rate());
    const std::uint32_t rate = draw.Rate();
    const VideoPosition v(p, f1), w(q, f2);
    const AudioPosition a(q, rate);
    SCOPED_TRACE(std::to_string(p) + " frames of " + std::to_string(f1.numerator) + "/" +
                 std::to_string(f1.denominator));

    EXPECT_EQ(v.GetMillisecs(), Fit(CeilDiv(i128(p) * f1.numerator * 1000, f1.denominator)).value_or(0));
    // Frames of w in units of v, and samples of a in units of v.
    const i128 num = i128(f2.numerator) * f1.denominator, den = i128(f2.denominator) * f1.numerator;
    const auto wDown = f1 == f2 ? std::optional<std::int64_t>(q) : Fit(FloorDiv(i128(q) * num, den));
    const auto aDown = Fit(FloorDiv(i128(q) * f1.denominator, i128(rate) * f1.numerator));
    VideoPosition set = v;
    EXPECT_EQ(set.Set(w), wDown.has_value());
    EXPECT_EQ(set.GetPosition(), wDown.value_or(p));
    VideoPosition plus = v;
    plus += a;
    const std::optional<std::int64_t> sum = aDown ? Fit(i128(p) + *aDown) : std::nullopt;
    EXPECT_EQ(plus.GetPosition(), q == 0 ? p : sum.value_or(p));
    const VideoPosition bsum = v + w;
    const std::optional<std::int64_t> vsum = wDown ? Fit(i128(p) + *wDown) : std::nullopt;
    EXPECT_EQ(bsum.IsValid(), q == 0 || vsum.has_value());
    if (bsum.IsValid()) {
      EXPECT_EQ(bsum.GetPosition(), q == 0 ? p : *vsum);
    }

    // Equality is exact; audio against video too.
    EXPECT_EQ(v == w, i128(p) * f1.numerator * f2.denominator == i128(q) * f2.numerator * f1.denominator);
    EXPECT_EQ(a == v, i128(q) * f1.denominator == i128(p) * f1.numerator * rate);
  }
}

TEST(Position, AudioJson) {
  JSON::Value out;
  AudioPosition(-7, 44100).GetToJson(out);
  EXPECT_EQ(out.GetString(), L"{\"Fs\":44100,\"pos\":-7}");
  AudioPosition p(3, 3);
  EXPECT_FALSE(p.SetFromJson(Parse(R"({"pos":10})")));
  EXPECT_EQ(p.GetPosition(), 10);
  EXPECT_EQ(p.GetSampleRate(), 0u);
  EXPECT_TRUE(p.SetFromJson(Parse(R"({"pos":1.5,"Fs":8000})")));
  EXPECT_EQ(p, AudioPosition(0, 8000));
  EXPECT_FALSE(p.SetFromJson(Parse(R"({"pos":1,"Fs":-8000})")));
  EXPECT_FALSE(p.SetFromJson(Parse(R"([1,2])")));
  EXPECT_EQ(p, AudioPosition());
}

TEST(Position, VideoJson) {
  const NaturalRatio32 ntsc(1001, 30000);
  JSON::Value out;
  VideoPosition(12, ntsc).GetToJson(out);
  EXPECT_EQ(out.GetString(), L"{\"FP\":[1001,30000],\"pos\":12}");
  VideoPosition v(0, NaturalRatio32(1, 25));
  EXPECT_FALSE(v.SetFromJson(Parse(R"({"pos":4})")));
  EXPECT_EQ(v.GetPosition(), 4);
  EXPECT_EQ(v.GetFramePeriod().denominator, 25u);  // kept
  EXPECT_TRUE(v.SetFromJson(Parse(R"({"pos":4,"FP":[1,50]})")));
  EXPECT_EQ(v.GetFramePeriod().denominator, 50u);
  // Readings the period cannot take are false, throw nothing and keep the period.
  for (const char* bad : {R"({"FP":[1,-25]})", R"({"FP":[4294967296,25]})", R"({"FP":[1]})", R"({"FP":"1/25"})",
                          R"({"FP":[1.5,25]})", R"([4])", R"(7)"}) {
    bool result = true;
    EXPECT_NO_THROW(result = v.SetFromJson(Parse(bad))) << bad;
    EXPECT_FALSE(result) << bad;
    EXPECT_EQ(v.GetFramePeriod().denominator, 50u) << bad;
  }
}

}  // namespace
