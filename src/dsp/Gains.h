// Constant gains applied in place to interleaved blocks of any sample type, and gain fades: a
// linear ramp (equal steps in amplitude) or a logarithmic one (a constant ratio per frame) from
// the start gain on the first frame towards the end gain, which the frame after the block would
// receive. The ByMask forms touch only the channels below 32 whose mask bit is set.
//
// Each sample type's product is held in its range and truncated toward zero (no rounding, no
// dither); a gain whose magnitude is below the type's zero threshold sets silence (128 for
// unsigned char). The untyped entries return false, writing nothing, for an unknown format.
#pragma once

#include "dsp/SampleTypes.h"

#include <cstdint>

namespace dsp {

template <SampleType T>
void ApplyGain(T* samples, std::uint64_t frames, std::uint32_t channels, double gain);
bool ApplyGain(void* samples, std::uint32_t bits, bool isFloat, std::uint64_t frames, std::uint32_t channels,
               double gain);
template <SampleType T>
void ApplyGainInterleavedByMask(T* samples, std::uint64_t frames, std::uint32_t channels, std::uint32_t mask,
                                double gain);
bool ApplyGainInterleavedByMask(void* samples, std::uint32_t bits, bool isFloat, std::uint64_t frames,
                                std::uint32_t channels, std::uint32_t mask, double gain);

// 16- and 8-bit samples are multiplied in double precision here, unlike the constant gain.
template <SampleType T>
void ApplyLinGainFade(T* samples, std::uint64_t frames, std::uint32_t channels, double startGain, double endGain);
bool ApplyLinGainFade(void* samples, std::uint32_t bits, bool isFloat, std::uint64_t frames, std::uint32_t channels,
                      double startGain, double endGain);
template <SampleType T>
void ApplyLinGainFadeInterleavedByMask(T* samples, std::uint64_t frames, std::uint32_t channels, std::uint32_t mask,
                                       double startGain, double endGain);
bool ApplyLinGainFadeInterleavedByMask(void* samples, std::uint32_t bits, bool isFloat, std::uint64_t frames,
                                       std::uint32_t channels, std::uint32_t mask, double startGain, double endGain);

// Does nothing when either gain is at or below the zero threshold: a fade to or from silence
// is the linear fade's job.
template <SampleType T>
void ApplyLogGainFade(T* samples, std::uint64_t frames, std::uint32_t channels, double startGain, double endGain);
bool ApplyLogGainFade(void* samples, std::uint32_t bits, bool isFloat, std::uint64_t frames, std::uint32_t channels,
                      double startGain, double endGain);
template <SampleType T>
void ApplyLogGainFadeInterleavedByMask(T* samples, std::uint64_t frames, std::uint32_t channels, std::uint32_t mask,
                                       double startGain, double endGain);
bool ApplyLogGainFadeInterleavedByMask(void* samples, std::uint32_t bits, bool isFloat, std::uint64_t frames,
                                       std::uint32_t channels, std::uint32_t mask, double startGain, double endGain);

}  // namespace dsp
