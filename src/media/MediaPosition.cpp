/*
 * Does the arithmetic of positions counted in audio samples or video frames: conversion between
 * clocks and time units, sums, differences, comparison and JSON. The public methods are mostly
 * thin calls into shared templates that differ in unit, rounding and direction. An operand on
 * another clock is first resampled to the clock of the left side, which keeps its own rate or
 * period throughout. When a result cannot be formed, setters and compound operators leave the
 * position as it was, while binary operators return a default-constructed one.
 */
#include "media/MediaPosition.h"

#include <cmath>
#include <limits>

#include "base/json/JsonValue.h"

namespace media {

namespace {

using ratio::NaturalRatio32;
using ratio::Rounding;
using i128 = __int128;

constexpr NaturalRatio32 kMillisecond{1, 1000};
constexpr NaturalRatio32 kMicrosecond{1, 1000000};

// The length of one count in seconds: 1/48000 for audio at 48000 Hz, or the frame period itself
// for video. A rate of 0 would give a zero denominator, so validity is checked before a unit is
// used for resampling.
NaturalRatio32 Unit(const AudioPosition& p) { return {1, p.GetSampleRate()}; }
NaturalRatio32 Unit(const VideoPosition& p) { return p.GetFramePeriod(); }

bool SameUnit(const AudioPosition& a, const AudioPosition& b) { return a.GetSampleRate() == b.GetSampleRate(); }
bool SameUnit(const VideoPosition& a, const VideoPosition& b) { return a.GetFramePeriod() == b.GetFramePeriod(); }
// Mixed pairs go through the general conversion even when the clocks happen to agree, such as 25
// Hz and a period of 1/25.
bool SameUnit(const AudioPosition&, const VideoPosition&) { return false; }
bool SameUnit(const VideoPosition&, const AudioPosition&) { return false; }

// The other position's count in units of self's clock.
template <class Self, class Other>
bool ConvertInto(const Self& self, const Other& other, Rounding rounding, std::int64_t& out) {
  // On the same clock the count is taken over exactly, with no rounding. Otherwise, 100 samples at
  // 48000 Hz are 91.875 at 44100 Hz, which gives 91 rounded down and 92 rounded up.
  if (SameUnit(self, other)) {
    out = other.GetPosition();
    return true;
  }
  return ratio::ResampleCounter(other.GetPosition(), Unit(other), Unit(self), out, rounding);
}

// Self's count moved by the converted operand; false when either is invalid or it does not fit.
template <class Self, class Other>
bool Shifted(const Self& self, const Other& other, Rounding rounding, bool subtract, std::int64_t& out) {
  if (!self.IsValid() || !other.IsValid()) return false;
  out = self.GetPosition();
  // A zero operand changes nothing on whatever clock, so it skips a conversion that could fail.
  if (other.GetPosition() == 0) return true;
  std::int64_t converted = 0;
  if (!ConvertInto(self, other, rounding, converted)) return false;
  // The builtins store the wrapped value in out even on overflow, so callers may use out only when
  // the answer is true.
  return subtract ? !__builtin_sub_overflow(self.GetPosition(), converted, &out)
                  : !__builtin_add_overflow(self.GetPosition(), converted, &out);
}

// A count from a time given as a double, formed in double precision and truncated toward zero;
// false for NaN or a result outside the signed 64-bit range.
bool Truncated(double value, std::int64_t& out) {
  // 2^63 is exact as a double, whereas 2^63 - 1 would round up to it. The upper bound is therefore
  // exclusive and the lower one, -2^63, inclusive.
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  const double truncated = std::trunc(value);
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too. The
  // check must precede the cast, which is undefined for values out of range.
  if (!(truncated >= -kLimit && truncated < kLimit)) return false;
  out = static_cast<std::int64_t>(truncated);
  return true;
}

// The time of a position in units of timeUnit, rounded up; 0 when invalid or out of range.
template <class P>
std::int64_t TimeOf(const P& p, const NaturalRatio32& timeUnit) {
  std::int64_t out = 0;
  return p.IsValid() && ratio::ResampleCounter(p.GetPosition(), Unit(p), timeUnit, out, ratio::RoundUp) ? out : 0;
}
// Audio positions ask for their time with every buffer: a non-negative count whose product fits
// 64 bits divides directly, with the same rounding up.
std::int64_t TimeOf(const AudioPosition& p, const NaturalRatio32& timeUnit) {
  // Being no template, this overload is preferred for audio positions over the general one above.
  const std::uint64_t rate = p.GetSampleRate();
  const std::int64_t count = p.GetPosition();
  std::uint64_t product = 0;
  // The limit leaves room for the rate - 1 added below, so neither that sum nor the signed result
  // can overflow. Negative counts and a zero rate go to the general version.
  if (rate != 0 && timeUnit.numerator == 1 && timeUnit.denominator != 0 && count >= 0 &&
      !__builtin_mul_overflow(static_cast<std::uint64_t>(count), std::uint64_t{timeUnit.denominator}, &product) &&
      product <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) - rate) {
    // Adding rate - 1 rounds the quotient up: one sample at 48000 Hz gives (1000000 + 47999) /
    // 48000 = 21 microseconds, for an exact 20.83.
    return static_cast<std::int64_t>((product + rate - 1) / rate);
  }
  // The explicit template argument picks the general version; a plain call would select this
  // overload again and recurse without end.
  return TimeOf<AudioPosition>(p, timeUnit);
}

AudioPosition At(const AudioPosition& p, std::int64_t position) { return {position, p.GetSampleRate()}; }
VideoPosition At(const VideoPosition& p, std::int64_t position) { return {position, p.GetFramePeriod()}; }

// A valid position takes a count computed for it; false, unchanged, when the count is not made.
// The count is taken by reference: it is read after the argument that makes it.
template <class P>
bool Take(P& p, bool made, const std::int64_t& count) {
  if (!p.IsValid() || !made) return false;
  p.SetCounter(count);
  return true;
}

// Moves p to the instant of other on p's own clock, rounded down. The clock of other is not taken
// over, even when both are of the same kind.
template <class P, class Other>
bool SetConverted(P& p, const Other& other) {
  std::int64_t out = 0;
  return other.IsValid() && Take(p, p.IsValid() && ConvertInto(p, other, ratio::RoundDown, out), out);
}

template <class P>
bool SetFromTime(P& p, std::int64_t value, const NaturalRatio32& timeUnit) {
  // Rounds down while TimeOf rounds up, so whole milliseconds survive a round trip on ordinary
  // audio rates: 1 ms at 44100 Hz is 44.1 samples, stored as 44, and 44 samples are 0.998 ms, read
  // back as 1.
  std::int64_t out = 0;
  return Take(p, p.IsValid() && ratio::ResampleCounter(value, timeUnit, Unit(p), out, ratio::RoundDown), out);
}

template <class P>
bool QuantifyBy(P& p, std::uint32_t n) {
  // Zero is refused because the remainder below would divide by it.
  if (n == 0) return false;
  // Goes to a multiple of n toward zero, as the remainder has the sign of the count: with n = 256,
  // 1000 becomes 768 and -1000 becomes -768.
  p.SetCounter(p.GetPosition() - p.GetPosition() % static_cast<std::int64_t>(n));
  return true;
}

// Moved by a count of units; binary results that do not fit are invalid.
template <class P>
P Counted(const P& p, std::int64_t count, bool subtract) {
  std::int64_t out = 0;
  const bool overflow = subtract ? __builtin_sub_overflow(p.GetPosition(), count, &out)
                                 : __builtin_add_overflow(p.GetPosition(), count, &out);
  // Validity is not tested here: the result carries the clock of p, so an invalid position stays
  // invalid.
  return overflow ? P() : At(p, out);
}

// Moved by a time given as units in a double; unchanged when invalid or out of range.
template <class P>
P& MovedByUnits(P& p, double units, bool subtract) {
  std::int64_t delta = 0;
  if (p.IsValid() && Truncated(units, delta)) {
    const P moved = Counted(p, delta, subtract);
    // Counted reports overflow through an invalid result; p then keeps its old count.
    if (moved.IsValid()) p.SetCounter(moved.GetPosition());
  }
  return p;
}

// Compound and binary sums and differences with another position.
template <class P, class Other>
P& MoveBy(P& p, const Other& other, Rounding rounding, bool subtract) {
  std::int64_t out = 0;
  // A failure is silent in the compound form: the caller gets p back unchanged and has no flag to
  // test.
  if (Shifted(p, other, rounding, subtract, out)) p.SetCounter(out);
  return p;
}
template <class P, class Other>
P MovedBy(const P& p, const Other& other, Rounding rounding, bool subtract) {
  std::int64_t out = 0;
  return Shifted(p, other, rounding, subtract, out) ? At(p, out) : P();
}

// The instant in seconds as a fraction: numerator / denominator with a positive denominator.
struct Instant {
  i128 numerator;
  i128 denominator;
};
Instant InstantOf(const AudioPosition& p) { return {p.GetPosition(), p.GetSampleRate()}; }
Instant InstantOf(const VideoPosition& p) {
  // Widened before multiplying, because a 64-bit count times a 32-bit numerator can exceed 64
  // bits.
  return {static_cast<i128>(p.GetPosition()) * p.GetFramePeriod().numerator, p.GetFramePeriod().denominator};
}
// Cross-multiplied: both products stay below 2^127 for 32-bit rates and periods.
int Compare(const Instant& a, const Instant& b) {
  // Compares without division or rounding: 48000 samples at 48000 Hz against 25 frames of 1/25 s
  // gives 48000 * 25 on the left and 25 * 48000 on the right, so the instants are equal.
  const i128 left = a.numerator * b.denominator;
  const i128 right = b.numerator * a.denominator;
  return left < right ? -1 : left > right ? 1 : 0;
}

template <class A, class B>
bool EqualPositions(const A& a, const B& b) {
  // Two invalid positions are equal whatever their counts, and an invalid one does not equal a
  // valid one.
  if (!a.IsValid()) return !b.IsValid();
  if (!b.IsValid()) return false;
  return Compare(InstantOf(a), InstantOf(b)) == 0;
}

// Callers check validity first, since the rate is the divisor.
double AudioSeconds(const AudioPosition& p) {
  // A count within 2^53 is exact as a double, so one division gives the correctly rounded
  // quotient (the extended division rounds twice), without the x87 round trip on every buffer.
  constexpr std::int64_t kExact = std::int64_t{1} << 53;
  const std::int64_t position = p.GetPosition();
  if (position > -kExact && position < kExact) return static_cast<double>(position) / p.GetSampleRate();
  return static_cast<double>(static_cast<long double>(position) / p.GetSampleRate());
}

}  // namespace

// ---- AudioPosition --------------------------------------------------------------------------

double AudioPosition::GetSeconds() const { return IsValid() ? AudioSeconds(*this) : 0.0; }
std::int64_t AudioPosition::GetMillisecs() const { return TimeOf(*this, kMillisecond); }
std::int64_t AudioPosition::GetMicrosecs() const { return TimeOf(*this, kMicrosecond); }

bool AudioPosition::SetSeconds(double seconds) {
  std::int64_t out = 0;
  // The product is truncated toward zero: 0.00005 s at 44100 Hz is 2.205 samples and sets 2.
  return Take(*this, Truncated(m_sampleRate * seconds, out), out);
}
bool AudioPosition::SetMillisecs(std::int64_t milliseconds) { return SetFromTime(*this, milliseconds, kMillisecond); }
bool AudioPosition::SetMicrosecs(std::int64_t microseconds) { return SetFromTime(*this, microseconds, kMicrosecond); }
bool AudioPosition::Set(const AudioPosition& other) { return SetConverted(*this, other); }
bool AudioPosition::Set(const VideoPosition& other) { return SetConverted(*this, other); }
bool AudioPosition::Quantify(std::uint32_t n) { return QuantifyBy(*this, n); }

AudioPosition& AudioPosition::AddSeconds(double seconds) { return MovedByUnits(*this, m_sampleRate * seconds, false); }
AudioPosition& AudioPosition::SubtractSeconds(double seconds) {
  return MovedByUnits(*this, m_sampleRate * seconds, true);
}
AudioPosition AudioPosition::operator+(SampleCounter count) const { return Counted(*this, count.count, false); }
AudioPosition AudioPosition::operator-(SampleCounter count) const { return Counted(*this, count.count, true); }

AudioPosition& AudioPosition::operator+=(const AudioPosition& o) { return MoveBy(*this, o, ratio::RoundDown, false); }
// Rounding the subtrahend up rounds the difference down. Taking 100 samples at 48000 Hz from 1000
// at 44100 Hz subtracts 92 and leaves 908; the binary operator rounds 91.875 down instead and
// gives 909. On equal rates the two agree.
AudioPosition& AudioPosition::operator-=(const AudioPosition& o) { return MoveBy(*this, o, ratio::RoundUp, true); }
AudioPosition& AudioPosition::operator+=(const VideoPosition& o) { return MoveBy(*this, o, ratio::RoundDown, false); }
AudioPosition& AudioPosition::operator-=(const VideoPosition& o) { return MoveBy(*this, o, ratio::RoundUp, true); }
AudioPosition AudioPosition::operator+(const AudioPosition& o) const {
  return MovedBy(*this, o, ratio::RoundDown, false);
}
AudioPosition AudioPosition::operator-(const AudioPosition& o) const {
  return MovedBy(*this, o, ratio::RoundDown, true);
}
AudioPosition AudioPosition::operator+(const VideoPosition& o) const {
  return MovedBy(*this, o, ratio::RoundDown, false);
}
AudioPosition AudioPosition::operator-(const VideoPosition& o) const {
  return MovedBy(*this, o, ratio::RoundDown, true);
}

bool AudioPosition::operator==(const AudioPosition& other) const { return EqualPositions(*this, other); }
bool AudioPosition::operator==(const VideoPosition& other) const { return EqualPositions(*this, other); }

bool AudioPosition::operator<(const AudioPosition& other) const {
  if (!IsValid() || !other.IsValid()) return false;
  // Equal rates need only the counts; other rates are compared as exact fractions.
  if (SameUnit(*this, other)) return m_position < other.m_position;
  return Compare(InstantOf(*this), InstantOf(other)) < 0;
}

bool AudioPosition::operator<(const VideoPosition& other) const {
  // The order against video is decided on seconds as doubles, unlike equality, which compares
  // exact fractions.
  return IsValid() && other.IsValid() && AudioSeconds(*this) < other.GetSeconds();
}

bool AudioPosition::operator>(const VideoPosition& other) const {
  return IsValid() && other.IsValid() && AudioSeconds(*this) > other.GetSeconds();
}

void AudioPosition::GetToJson(JSON::Value& value) const {
  // Cleared first so that no earlier content of the value remains beside the two entries.
  value.Clear();
  value.SetTypeObject();
  value[L"pos"] = static_cast<long>(m_position);
  value[L"Fs"] = static_cast<unsigned int>(m_sampleRate);
}

bool AudioPosition::SetFromJson(const JSON::Value& value) {
  // Both members are overwritten before the answer is known: a missing rate leaves the position
  // with rate 0 and returns false.
  m_position = value.TryGet<long>(L"pos", 0L);
  m_sampleRate = value.TryGet<unsigned int>(L"Fs", 0u);
  return m_sampleRate != 0;
}

AudioPosition AudioPosition::FromSeconds(std::uint32_t sampleRate, double seconds) {
  // Starting from 0 means that a time that cannot be converted yields position 0 at the given
  // rate.
  AudioPosition p(0, sampleRate);
  p.SetSeconds(seconds);
  return p;
}

AudioPosition AudioPosition::FromMillisecs(std::uint32_t sampleRate, std::int64_t milliseconds) {
  AudioPosition p(0, sampleRate);
  p.SetMillisecs(milliseconds);
  return p;
}

AudioPosition AudioPosition::FromMicrosecs(std::uint32_t sampleRate, std::int64_t microseconds) {
  AudioPosition p(0, sampleRate);
  p.SetMicrosecs(microseconds);
  return p;
}

// ---- VideoPosition --------------------------------------------------------------------------

double VideoPosition::GetSeconds() const {
  if (!IsValid()) return 0.0;
  return static_cast<double>(static_cast<long double>(m_position) * m_framePeriod.GetValue());
}
std::int64_t VideoPosition::GetMillisecs() const { return TimeOf(*this, kMillisecond); }
std::int64_t VideoPosition::GetMicrosecs() const { return TimeOf(*this, kMicrosecond); }

bool VideoPosition::SetSeconds(double seconds) {
  std::int64_t out = 0;
  // Validity is tested before the division by the frame period, and the quotient is truncated
  // toward zero: 0.1 s at a period of 1/25 s is 2.5 frames and sets 2.
  return Take(*this, IsValid() && Truncated(seconds / m_framePeriod.GetValue(), out), out);
}
bool VideoPosition::SetMillisecs(std::int64_t milliseconds) { return SetFromTime(*this, milliseconds, kMillisecond); }
bool VideoPosition::SetMicrosecs(std::int64_t microseconds) { return SetFromTime(*this, microseconds, kMicrosecond); }
bool VideoPosition::Set(const AudioPosition& other) { return SetConverted(*this, other); }
bool VideoPosition::Set(const VideoPosition& other) { return SetConverted(*this, other); }
bool VideoPosition::Quantify(std::uint32_t n) { return QuantifyBy(*this, n); }

VideoPosition& VideoPosition::AddSeconds(double seconds) {
  // Multiplies by the inverse period, the frames per second, to turn seconds into frames;
  // MovedByUnits then drops the fraction and checks validity.
  return MovedByUnits(*this, seconds * m_framePeriod.GetInversionValue(), false);
}
VideoPosition& VideoPosition::SubtractSeconds(double seconds) {
  return MovedByUnits(*this, seconds * m_framePeriod.GetInversionValue(), true);
}
VideoPosition VideoPosition::operator+(FrameCounter count) const { return Counted(*this, count.count, false); }
VideoPosition VideoPosition::operator-(FrameCounter count) const { return Counted(*this, count.count, true); }

VideoPosition& VideoPosition::operator+=(const VideoPosition& o) { return MoveBy(*this, o, ratio::RoundDown, false); }
VideoPosition& VideoPosition::operator-=(const VideoPosition& o) { return MoveBy(*this, o, ratio::RoundUp, true); }
VideoPosition& VideoPosition::operator+=(const AudioPosition& o) { return MoveBy(*this, o, ratio::RoundDown, false); }
// An audio operand is rounded down here, a video operand up: from 10 frames of 1/25 s, 3000
// samples at 48000 Hz (1.5625 frames) leave 9, while 2 frames of 1/30 s (1.67 frames) leave 8. The
// binary operators below follow the same split.
VideoPosition& VideoPosition::operator-=(const AudioPosition& o) { return MoveBy(*this, o, ratio::RoundDown, true); }
VideoPosition VideoPosition::operator+(const VideoPosition& o) const {
  return MovedBy(*this, o, ratio::RoundDown, false);
}
VideoPosition VideoPosition::operator-(const VideoPosition& o) const { return MovedBy(*this, o, ratio::RoundUp, true); }
VideoPosition VideoPosition::operator+(const AudioPosition& o) const {
  return MovedBy(*this, o, ratio::RoundDown, false);
}
VideoPosition VideoPosition::operator-(const AudioPosition& o) const {
  return MovedBy(*this, o, ratio::RoundDown, true);
}

bool VideoPosition::operator==(const VideoPosition& other) const {
  // Identical period terms allow comparing the counts alone. Periods written differently, such as
  // 1/25 and 2/50, are settled by the exact fractions.
  if (IsValid() && other.IsValid() && m_framePeriod.numerator == other.m_framePeriod.numerator &&
      m_framePeriod.denominator == other.m_framePeriod.denominator) {
    return m_position == other.m_position;
  }
  return EqualPositions(*this, other);
}

bool VideoPosition::operator<(const VideoPosition& other) const {
  if (!IsValid() || !other.IsValid()) return false;
  if (SameUnit(*this, other)) return m_position < other.m_position;
  // Different periods are ordered by their seconds as doubles.
  return GetSeconds() < other.GetSeconds();
}

void VideoPosition::GetToJson(JSON::Value& value) const {
  value.Clear();
  value.SetTypeObject();
  value[L"pos"] = static_cast<long>(m_position);
  m_framePeriod.GetToJson(value[L"FP"]);
}

bool VideoPosition::SetFromJson(const JSON::Value& value) {
  // The count is replaced before the checks, so a false answer can leave the new count beside the
  // old period.
  m_position = value.TryGet<long>(L"pos", 0L);
  if (value.Type() != JSON::Type_Object) return false;
  const JSON::Value* period = value.Find(L"FP");
  if (period == nullptr) return false;
  // Terms outside 32 bits are refused here rather than cut to their low bits.
  if (period->Type() == JSON::Type_Array && period->ArraySize() == 2) {
    // A term of 4294967297, for example, would otherwise become 1. Terms that are not integers and
    // periods of another shape are left to the period's own reader.
    for (unsigned long i = 0; i < 2; ++i) {
      const JSON::Value& term = (*period)[i];
      if (term.Type() == JSON::Type_Int &&
          (static_cast<long>(term) < 0 || static_cast<long>(term) > std::numeric_limits<std::uint32_t>::max())) {
        return false;
      }
    }
  }
  return m_framePeriod.SetFromJson(*period);
}

std::int64_t FrameCountDifference(const VideoPosition& a, const VideoPosition& b) {
  // Subtracting as unsigned wraps instead of overflowing, and the cast restores the sign: 3 and 5
  // give -2. The periods are not looked at, so the result counts frames only when both positions
  // share one.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a.GetPosition()) -
                                   static_cast<std::uint64_t>(b.GetPosition()));
}

}  // namespace media
