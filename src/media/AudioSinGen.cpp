/*
 * Makes a sine tone by stepping a phase through a quarter-wave table and writes it as interleaved
 * PCM. SetFrequency builds the table and derives the step; the gain and phase setters then change
 * only loudness and starting point. GetSinusData picks the writer for the sample format and hands
 * over to _Fill, which takes one table value per frame and copies it into the selected channels.
 * SetFrequency has to come before the phase setters, because building a table puts the phase back
 * to 0.
 */
#include "media/AudioSinGen.h"

#include <cmath>
#include <cstring>
#include <new>
#include <numbers>

namespace media {

namespace {

// The writers of the formats: the bytes of a value (limited to the range) and of silence.
// Fixed point: x = v x full scale, limited to the range and truncated toward zero.
template <int kBits>
std::int32_t Fixed(double v) {
  constexpr double kScale = double(std::int64_t{1} << (kBits - 1));
  const double x = v * kScale;
  // In 16 bits a v of 1.0 gives 32768, one past the top, and is cut to 32767, while -1.0 gives
  // -32768 and fits. The limit comes before the cast because casting an out-of-range double is
  // undefined.
  if (x > kScale - 1) return std::int32_t(kScale - 1);
  if (x < -kScale) return std::int32_t(-kScale);
  return static_cast<std::int32_t>(x);
}

struct U8Writer {
  static constexpr int kSize = 1;
  unsigned char silence[1] = {128};
  void Set(unsigned char* s, double v) const {
    const double x = v * 128.0;
    // The offset is added before the cast, so the cast value is never negative: 0.5 gives 64 + 128
    // = 192.
    s[0] = x > 127.0 ? 255 : x < -128.0 ? 0 : static_cast<unsigned char>(x + 128.0);
  }
};

struct S16Writer {
  static constexpr int kSize = 2;
  unsigned char silence[2] = {0, 0};
  void Set(unsigned char* s, double v) const {
    const auto x = static_cast<std::int16_t>(Fixed<16>(v));
    std::memcpy(s, &x, 2);
  }
};

struct S24Writer {
  static constexpr int kSize = 3;
  unsigned char silence[3] = {0, 0, 0};
  void Set(unsigned char* s, double v) const {
    // The unsigned conversion keeps the two's complement bits, so -1 is stored as FF FF FF.
    const auto x = static_cast<std::uint32_t>(Fixed<24>(v));
    s[0] = static_cast<unsigned char>(x);
    s[1] = static_cast<unsigned char>(x >> 8);
    s[2] = static_cast<unsigned char>(x >> 16);
  }
};

struct S32Writer {
  static constexpr int kSize = 4;
  unsigned char silence[4] = {0, 0, 0, 0};
  void Set(unsigned char* s, double v) const {
    const std::int32_t x = Fixed<32>(v);
    std::memcpy(s, &x, 4);
  }
};

template <class F>
struct FloatWriter {
  static constexpr int kSize = sizeof(F);
  unsigned char silence[sizeof(F)] = {};
  void Set(unsigned char* s, double v) const {
    const F x = static_cast<F>(v > 1.0 ? 1.0 : v < -1.0 ? -1.0 : v);
    std::memcpy(s, &x, sizeof(F));
  }
};

}  // namespace

void AUDIO_SIN_GEN::SetFrequency(std::uint32_t sampleRate, std::uint32_t frequency) {
  m_frequency = frequency;
  const std::uint32_t q = sampleRate / 4;
  // A rate of 22050 gives a quarter of 5512 and thus a period of 22048 steps. Rates below 4 have q
  // == 0 and rebuild the table at each call.
  if (!(m_table && q == m_quarter && q != 0)) {
    m_table.reset();
    m_quarter = q == 0 ? 1 : q;
    m_half = 2 * m_quarter;
    m_sampleRate = 4 * m_quarter;
    m_phase = 0;
    // One entry more than the quarter, since _Next reads the peak at index m_quarter. If the
    // allocation fails, the table stays null and the output is silence.
    m_table.reset(new (std::nothrow) double[m_quarter + 1]);
    if (m_table) {
      m_table[0] = 0.0;
      for (std::uint32_t i = 1; i < m_quarter; ++i)
        m_table[i] = std::sin(std::numbers::pi / 2 * double(i) / double(m_quarter));
      m_table[m_quarter] = 1.0;
    }
  }
  // The remainder keeps the step below the period, so _Next can wrap with a single subtraction.
  m_step = m_sampleRate != 0 ? m_frequency % m_sampleRate : 0;
}

void AUDIO_SIN_GEN::_SetPhase(double steps) {
  // Rounded half up, then wrapped into the period, below zero too.
  const double period = m_sampleRate;
  if (period == 0 || !std::isfinite(steps)) {
    m_phase = 0;
    return;
  }
  // fmod keeps the sign of its first argument, hence the correction below. At 48000 steps, -90
  // degrees is -12000, which becomes 36000, the negative peak.
  double p = std::fmod(std::floor(steps + 0.5), period);
  if (p < 0) p += period;
  m_phase = static_cast<std::uint32_t>(p);
  if (m_phase >= m_sampleRate) m_phase -= m_sampleRate;
}

void AUDIO_SIN_GEN::SetBegPhaseGrd(double degrees) { _SetPhase(degrees * m_sampleRate / 360.0); }

void AUDIO_SIN_GEN::SetBegPhaseRad(double radians) { _SetPhase(radians * m_sampleRate / (2 * std::numbers::pi)); }

void AUDIO_SIN_GEN::SetGainDB(double db) { m_gain = std::pow(10.0, db / 20.0); }

double AUDIO_SIN_GEN::implGetNextSinValue() { return m_table ? _Next() * m_gain : 0.0; }

template <class Writer>
void AUDIO_SIN_GEN::_Fill(unsigned char* out, std::uint32_t frames, std::uint32_t channels, std::uint32_t mask) {
  const Writer writer;
  constexpr int kSize = Writer::kSize;
  unsigned char sample[kSize];
  const bool all = mask == 0xFFFFFFFFu;
  // The phase moves on by one step per frame even when the mask selects no channel, so a muted
  // tone keeps its place.
  for (std::uint32_t f = 0; f < frames; ++f) {
    if (m_table) {
      writer.Set(sample, _Next() * m_gain);
    } else {
      std::memcpy(sample, writer.silence, kSize);
    }
    for (std::uint32_t c = 0; c < channels; ++c, out += kSize) {
      const bool on = all || ((mask >> (c % 32)) & 1u) != 0;
      std::memcpy(out, on ? sample : writer.silence, kSize);
    }
  }
}

void AUDIO_SIN_GEN::GetSinusData(void* buffer, std::uint32_t frames, std::uint32_t channels, std::uint32_t bits,
                                 bool isFloat, std::uint32_t mask) {
  if (buffer == nullptr || frames == 0 || channels == 0) return;
  auto* out = static_cast<unsigned char*>(buffer);
  if (isFloat) {
    if (bits == 32) _Fill<FloatWriter<float>>(out, frames, channels, mask);
    if (bits == 64) _Fill<FloatWriter<double>>(out, frames, channels, mask);
    return;
  }
  switch (bits) {
    case 8: _Fill<U8Writer>(out, frames, channels, mask); break;
    case 16: _Fill<S16Writer>(out, frames, channels, mask); break;
    case 24: _Fill<S24Writer>(out, frames, channels, mask); break;
    case 32: _Fill<S32Writer>(out, frames, channels, mask); break;
    default: break;
  }
}

}  // namespace media
