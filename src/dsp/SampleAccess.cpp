/*
 * Reads single samples of several integer and float formats as short, float or double, converts
 * between linear values and decibels, and finds each channel's peak in an interleaved block. The
 * readers return zero for an unknown format, while the peak search returns false. Integer samples
 * are scaled so that negative full scale becomes -1.0, and the peak search applies its scale once
 * per channel, after the maximum is found.
 */
#include "dsp/SampleAccess.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace dsp {

namespace {

// Copying the bytes allows any address, since a sample inside a raw block need not be aligned for
// T.
template <class T>
T Load(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

std::int32_t Load24(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  const std::int32_t v = b[0] | (b[1] << 8) | (b[2] << 16);
  // Subtracting 2^24 extends the sign: bytes FF FF FF give 16777215 - 16777216 = -1.
  return (b[2] & 0x80) != 0 ? v - 0x1000000 : v;
}

// x * 32767 truncated toward zero and held in the 16-bit range; NaN is silence.
short ScaledToShort(double x) {
  const double v = x * 32767.0;
  if (std::isnan(v)) return 0;
  // The limits are tested before the cast because converting an out-of-range double to short is
  // undefined. An input of -1.0 gives -32767; only values further down reach -32768.
  if (v >= 32767.0) return 32767;
  if (v <= -32768.0) return -32768;
  return static_cast<short>(v);
}

}  // namespace

short GetSampleAsShort(const void* sample, unsigned bits, bool isFloat) {
  if (isFloat) {
    if (bits == 32) return ScaledToShort(static_cast<double>(Load<float>(sample)));
    if (bits == 64) return ScaledToShort(Load<double>(sample));
    return 0;
  }
  switch (bits) {
    // 8-bit samples are unsigned with their midpoint at 128, so 0 gives -32768, 128 gives 0 and
    // 255 gives 32512.
    case 8: return static_cast<short>((*static_cast<const unsigned char*>(sample) - 128) * 256);
    case 16: return Load<short>(sample);
    case 24: {
      const auto* b = static_cast<const unsigned char*>(sample);
      // Keeps the upper two bytes and drops the lowest without rounding, as the 32-bit case does
      // with its shift.
      return static_cast<short>(static_cast<std::uint16_t>(b[1] | (b[2] << 8)));
    }
    case 32: return static_cast<short>(Load<std::int32_t>(sample) >> 16);
    default: return 0;
  }
}

float GetSampleAsFloat(const void* sample, unsigned bits, bool isFloat) {
  if (isFloat) {
    if (bits == 32) return Load<float>(sample);
    if (bits == 64) return static_cast<float>(Load<double>(sample));
    return 0.0f;
  }
  switch (bits) {
    case 8: return static_cast<float>(*static_cast<const unsigned char*>(sample) - 128) * 0.0078125f;
    case 16: return static_cast<float>(Load<short>(sample)) * 0x1p-15f;
    case 24: return static_cast<float>(Load24(sample)) * 0x1p-23f;
    // A float cannot hold all 32-bit values, so 2147483647 rounds up and comes out as exactly 1.0;
    // the double reader keeps it just below.
    case 32: return static_cast<float>(Load<std::int32_t>(sample)) * 0x1p-31f;
    default: return 0.0f;
  }
}

double GetSampleAsDouble(const void* sample, unsigned bits, bool isFloat) {
  if (isFloat) {
    if (bits == 32) return static_cast<double>(Load<float>(sample));
    if (bits == 64) return Load<double>(sample);
    return 0.0;
  }
  switch (bits) {
    case 8: return (*static_cast<const unsigned char*>(sample) - 128) * 0.0078125;
    case 16: return Load<short>(sample) * 0x1p-15;
    case 24: return Load24(sample) * 0x1p-23;
    case 32: return Load<std::int32_t>(sample) * 0x1p-31;
    default: return 0.0;
  }
}

double ValueToDb(double value) {
  // Zero has no finite logarithm, so it and negative values take the floor instead.
  if (value <= 0.0) return min_Db_value;
  return 20.0 * std::log10(value);
}

float ValueToDb(float value) {
  if (value <= 0.0f) return -740.0f;
  return static_cast<float>(20.0 * std::log10(static_cast<double>(value)));
}

double DbToValue(double db) { return std::pow(10.0, 0.05 * db); }

float DbToValue(float db) {
  // The product is rounded to float before the power is taken, so results can differ slightly from
  // the double overload.
  const float t = db * 0.05f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(t)));
}

namespace {

// The largest magnitude of one channel, as Magnitude gives it per sample.
template <class M, class Magnitude>
M ChannelMaximum(const unsigned char* p, const unsigned char* end, std::size_t stride, Magnitude magnitude) {
  M maximum = 0;
  for (; p < end; p += stride) {
    const M m = magnitude(p);
    if (m > maximum) maximum = m;  // a NaN never raises it
  }
  return maximum;
}

}  // namespace

bool PlainPeakSearch(std::vector<double>& levels, const void* block, unsigned frames, unsigned channels, unsigned bits,
                     bool isFloat, bool keepMaximum) {
  // Channels already present keep their levels and new ones start at the floor. This happens
  // before the format check, so levels has one entry per channel even when false is returned.
  levels.resize(channels, min_Db_value);
  const bool known = isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!known) return false;
  const std::size_t sampleBytes = (bits + 7) / 8;
  const std::size_t frameBytes = std::size_t{channels} * sampleBytes;
  const auto* start = static_cast<const unsigned char*>(block);
  // One end serves every channel: each starts c samples into the first frame and steps by whole
  // frames, so it passes end after its last sample.
  const unsigned char* end = start + std::size_t{frames} * frameBytes;
  for (unsigned c = 0; c < channels; ++c) {
    const unsigned char* p = start + c * sampleBytes;
    double peak = 0.0;  // the maximum at full scale
    if (isFloat && bits == 32) {
      peak =
          ChannelMaximum<float>(p, end, frameBytes, [](const unsigned char* s) { return std::fabs(Load<float>(s)); });
    } else if (isFloat) {
      peak =
          ChannelMaximum<double>(p, end, frameBytes, [](const unsigned char* s) { return std::fabs(Load<double>(s)); });
    } else if (bits == 8) {
      peak = 0.0078125 * ChannelMaximum<unsigned>(p, end, frameBytes, [](const unsigned char* s) {
               return static_cast<unsigned>(std::abs(*s - 128));
             });
    } else if (bits == 16) {
      // Widening to int first lets -32768 become 32768, which scales to exactly 1.0, or 0 dB.
      peak = 0x1p-15 * ChannelMaximum<unsigned>(p, end, frameBytes, [](const unsigned char* s) {
               return static_cast<unsigned>(std::abs(static_cast<int>(Load<short>(s))));
             });
    } else if (bits == 24) {
      // A negative value counts as its 23-bit complement, so -1 is silence and full scale -8388608
      // reads as 8388607.
      peak = 0x1p-23 * ChannelMaximum<unsigned>(p, end, frameBytes, [](const unsigned char* s) {
               const std::int32_t v = Load24(s);
               return static_cast<unsigned>(v >= 0 ? v : -v - 1);
             });
    } else {
      peak =
          0x1p-31 * static_cast<double>(ChannelMaximum<std::uint64_t>(p, end, frameBytes, [](const unsigned char* s) {
            // The magnitude of -2147483648 does not fit in 32 bits signed, hence the wider type.
            return static_cast<std::uint64_t>(std::llabs(static_cast<long long>(Load<std::int32_t>(s))));
          }));
    }
    const double level = peak == 0.0 ? min_Db_value : 20.0 * std::log10(peak);
    // With keepMaximum, the level from earlier calls stays unless this block is louder; otherwise
    // each call overwrites it.
    if (!keepMaximum || level > levels[c]) levels[c] = level;
  }
  return true;
}

}  // namespace dsp
