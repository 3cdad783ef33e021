// Positions in a stream: an audio position is a sample count with its sample rate, a video
// position a frame count with its frame period. They convert to and from time, into each other,
// add, subtract, compare exactly and travel as JSON. A result that does not fit in 64 bits is
// never made: compound operations then leave the position unchanged, binary ones answer the
// invalid position, setters answer false.
#pragma once

#include <cstdint>

#include "base/ratio.h"
#include "media/SampleCounter.h"

namespace JSON {
class Value;
}

namespace media {

class VideoPosition;

class AudioPosition {
 public:
  // The invalid position (0, 0).
  constexpr AudioPosition() = default;
  constexpr AudioPosition(SampleCounter position, std::uint32_t sampleRate)
      : m_position(position.count), m_sampleRate(sampleRate) {}
  constexpr AudioPosition(std::int64_t position, std::uint32_t sampleRate)
      : m_position(position), m_sampleRate(sampleRate) {}

  bool IsValid() const { return m_sampleRate != 0; }
  void SetInvalid() { *this = AudioPosition(); }
  std::int64_t GetPosition() const { return m_position; }
  SampleCounter GetCounter() const { return SampleCounter(m_position); }
  void SetCounter(SampleCounter position) { m_position = position.count; }
  std::uint32_t GetSampleRate() const { return m_sampleRate; }

  // 0 when invalid.
  double GetSeconds() const;
  // Rounded up; 0 when invalid or when the result does not fit.
  std::int64_t GetMillisecs() const;
  std::int64_t GetMicrosecs() const;

  // False, unchanged, when invalid or when the result does not fit (NaN included). Seconds are
  // truncated toward zero, milliseconds and microseconds rounded down.
  bool SetSeconds(double seconds);
  bool SetMillisecs(std::int64_t milliseconds);
  bool SetMicrosecs(std::int64_t microseconds);
  // Converts the other position to this rate, rounded down; false, unchanged, when either is
  // invalid or the result does not fit.
  bool Set(const AudioPosition& other);
  bool Set(const VideoPosition& other);
  // Drops the remainder by n (toward zero); false for n = 0.
  bool Quantify(std::uint32_t n);

  // Moves by rate x seconds truncated toward zero when valid and the result fits.
  AudioPosition& AddSeconds(double seconds);
  AudioPosition& SubtractSeconds(double seconds);

  // The position moved by the count at this rate; invalid when it does not fit.
  AudioPosition operator+(SampleCounter count) const;
  AudioPosition operator-(SampleCounter count) const;

  // The operand converted to this rate (rounded down, for -= rounded up) and added or taken.
  AudioPosition& operator+=(const AudioPosition& other);
  AudioPosition& operator-=(const AudioPosition& other);
  AudioPosition& operator+=(const VideoPosition& other);
  AudioPosition& operator-=(const VideoPosition& other);
  // The same, rounded down; the invalid position when either side is invalid or it does not fit.
  AudioPosition operator+(const AudioPosition& other) const;
  AudioPosition operator-(const AudioPosition& other) const;
  AudioPosition operator+(const VideoPosition& other) const;
  AudioPosition operator-(const VideoPosition& other) const;

  // Exact comparison of the instants; the invalid position equals only itself and is neither
  // before nor after anything.
  bool operator==(const AudioPosition& other) const;
  bool operator<(const AudioPosition& other) const;
  bool operator>(const AudioPosition& other) const { return other < *this; }
  bool operator==(const VideoPosition& other) const;
  // Against video, the instants as doubles.
  bool operator<(const VideoPosition& other) const;
  bool operator>(const VideoPosition& other) const;

  // {"pos": position, "Fs": rate}; reading is true when the rate is not 0.
  void GetToJson(JSON::Value& value) const;
  bool SetFromJson(const JSON::Value& value);

  // (0, 0) for rate 0; (0, rate) when the time is not a number or the result does not fit.
  static AudioPosition FromSeconds(std::uint32_t sampleRate, double seconds);
  static AudioPosition FromMillisecs(std::uint32_t sampleRate, std::int64_t milliseconds);
  static AudioPosition FromMicrosecs(std::uint32_t sampleRate, std::int64_t microseconds);

 private:
  std::int64_t m_position = 0;
  std::uint32_t m_sampleRate = 0;
};

class VideoPosition {
 public:
  constexpr VideoPosition() = default;
  constexpr explicit VideoPosition(ratio::NaturalRatio32 framePeriod) : m_framePeriod(framePeriod) {}
  constexpr VideoPosition(FrameCounter position, ratio::NaturalRatio32 framePeriod)
      : m_position(position.count), m_framePeriod(framePeriod) {}
  constexpr VideoPosition(std::int64_t position, ratio::NaturalRatio32 framePeriod)
      : m_position(position), m_framePeriod(framePeriod) {}

  bool IsValid() const { return m_framePeriod.numerator != 0 && m_framePeriod.denominator != 0; }
  void SetInvalid() { *this = VideoPosition(); }
  std::int64_t GetPosition() const { return m_position; }
  FrameCounter GetCounter() const { return FrameCounter(m_position); }
  void SetCounter(FrameCounter position) { m_position = position.count; }
  const ratio::NaturalRatio32& GetFramePeriod() const { return m_framePeriod; }

  double GetSeconds() const;
  std::int64_t GetMillisecs() const;
  std::int64_t GetMicrosecs() const;

  bool SetSeconds(double seconds);
  bool SetMillisecs(std::int64_t milliseconds);
  bool SetMicrosecs(std::int64_t microseconds);
  bool Set(const AudioPosition& other);
  bool Set(const VideoPosition& other);
  bool Quantify(std::uint32_t n);

  VideoPosition& AddSeconds(double seconds);
  VideoPosition& SubtractSeconds(double seconds);

  VideoPosition operator+(FrameCounter count) const;
  VideoPosition operator-(FrameCounter count) const;

  // Video operands: +=, + rounded down; -=, - rounded up. Audio operands: rounded down.
  VideoPosition& operator+=(const VideoPosition& other);
  VideoPosition& operator-=(const VideoPosition& other);
  VideoPosition& operator+=(const AudioPosition& other);
  VideoPosition& operator-=(const AudioPosition& other);
  VideoPosition operator+(const VideoPosition& other) const;
  VideoPosition operator-(const VideoPosition& other) const;
  VideoPosition operator+(const AudioPosition& other) const;
  VideoPosition operator-(const AudioPosition& other) const;

  bool operator==(const VideoPosition& other) const;
  // Equal periods compare counts, other periods the instants as doubles.
  bool operator<(const VideoPosition& other) const;
  bool operator>(const VideoPosition& other) const { return other < *this; }
  bool operator==(const AudioPosition& other) const { return other == *this; }
  bool operator<(const AudioPosition& other) const { return other > *this; }
  bool operator>(const AudioPosition& other) const { return other < *this; }

  // {"pos": position, "FP": [numerator, denominator]}. Reading takes "pos" (0 when missing) and
  // is true only with a valid "FP" array of two unsigned 32-bit integers; otherwise the period
  // stays as it was.
  void GetToJson(JSON::Value& value) const;
  bool SetFromJson(const JSON::Value& value);

 private:
  std::int64_t m_position = 0;
  ratio::NaturalRatio32 m_framePeriod;
};

// The first frame count minus the second, whatever the periods.
std::int64_t FrameCountDifference(const VideoPosition& a, const VideoPosition& b);

}  // namespace media
