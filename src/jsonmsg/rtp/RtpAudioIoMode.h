// The RTP mixer's audio IO mode: bit 0 input, bit 1 output, the value shifted right by two the
// channel count. The predicates work on the bits of any number.
#pragma once

#include <cstdint>

#include "base/Bimap.h"

enum class EAudioIoMode : std::int32_t {
  MonoIn = 5,
  MonoOut = 6,
  MonoIo = 7,
  StereoIn = 9,
  StereoOut = 10,
  StereoIo = 11,
};

bool IsAudioIoModeIO(EAudioIoMode mode);
bool HasAudioIoModeInput(EAudioIoMode mode);
bool HasAudioIoModeOutput(EAudioIoMode mode);
bool IsMonoAudioIoMode(EAudioIoMode mode);
bool IsStereoAudioIoMode(EAudioIoMode mode);
unsigned GetAudioIoModeDimension(EAudioIoMode mode);
bool IsAudioIoModeInputOnly(EAudioIoMode mode);
bool IsAudioIoModeOutputOnly(EAudioIoMode mode);
// Equal modes, or the same directions whatever the channel count; a mode with neither
// direction matches only itself.
bool HaveAudioIoModesSameDirection(EAudioIoMode a, EAudioIoMode b);

// The mixer's processing cycle; each value is its length in milliseconds.
enum class MixerCycleTime : std::int32_t {
  Ms1 = 1,
  Ms2 = 2,
  Ms5 = 5,
  Ms10 = 10,
};

// Cycle time and milliseconds; 0 on both sides for anything outside the table.
const cmn::Bimap<MixerCycleTime, unsigned>& CycleTimeConverter();
unsigned MixerCycleTimeToMsec(MixerCycleTime time);
MixerCycleTime MsecToMixerCycleTime(unsigned ms);
