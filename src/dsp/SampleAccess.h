// Single samples of a run-time format read as numbers, decibel conversion with a fixed floor
// instead of minus infinity, and the peak level of every channel of an interleaved block.
// A run-time format is (bits, isFloat): float 32/64, fixed 8 (offset 128), 16, 24 (three bytes,
// least significant first), 32.
#pragma once

#include <vector>

namespace dsp {

// The level that stands for no signal in double precision (the float form uses -740).
inline constexpr double min_Db_value = -6140.0;

// The sample as a 16-bit value: fixed point keeps its top 16 bits; floating point is scaled by
// 32767, truncated and saturated (NaN gives 0). 0 for an unknown format.
short GetSampleAsShort(const void* sample, unsigned bits, bool isFloat);
// The sample at full scale +-1.0 (float arithmetic for the float form); 0 for an unknown format.
float GetSampleAsFloat(const void* sample, unsigned bits, bool isFloat);
double GetSampleAsDouble(const void* sample, unsigned bits, bool isFloat);

// 20 log10(x); x <= 0 gives -6140 (double) or -740 (float).
double ValueToDb(double value);
float ValueToDb(float value);
double DbToValue(double db);
float DbToValue(float db);

// Resizes levels to channels (new entries -6140) and stores each channel's peak level in dB
// (-6140 for silence); with keepMaximum an entry is replaced only by a higher level. False for an
// unknown format, after the resize, with no entry changed.
bool PlainPeakSearch(std::vector<double>& levels, const void* block, unsigned frames, unsigned channels, unsigned bits,
                     bool isFloat, bool keepMaximum);

}  // namespace dsp
