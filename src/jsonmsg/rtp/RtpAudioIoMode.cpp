/*
 * Decodes an audio IO mode from the bits of its number, and converts mixer cycle times to
 * milliseconds and back through one table. The predicates all rest on three readings: input bit,
 * output bit and dimension. StereoOut is 10, binary 1010: bit 1 is set, bit 0 is not, and 10 >> 2
 * gives 2 channels.
 */
#include "jsonmsg/rtp/RtpAudioIoMode.h"

namespace {

// Unsigned, so that the shift in GetAudioIoModeDimension brings in zeros even for a negative
// number.
std::uint32_t Bits(EAudioIoMode mode) { return static_cast<std::uint32_t>(mode); }

}  // namespace

bool HasAudioIoModeInput(EAudioIoMode mode) { return (Bits(mode) & 1u) != 0; }

bool HasAudioIoModeOutput(EAudioIoMode mode) { return (Bits(mode) & 2u) != 0; }

bool IsAudioIoModeIO(EAudioIoMode mode) { return HasAudioIoModeInput(mode) && HasAudioIoModeOutput(mode); }

unsigned GetAudioIoModeDimension(EAudioIoMode mode) { return Bits(mode) >> 2; }

bool IsMonoAudioIoMode(EAudioIoMode mode) { return GetAudioIoModeDimension(mode) == 1; }

bool IsStereoAudioIoMode(EAudioIoMode mode) { return GetAudioIoModeDimension(mode) == 2; }

bool IsAudioIoModeInputOnly(EAudioIoMode mode) { return HasAudioIoModeInput(mode) && !HasAudioIoModeOutput(mode); }

bool IsAudioIoModeOutputOnly(EAudioIoMode mode) { return HasAudioIoModeOutput(mode) && !HasAudioIoModeInput(mode); }

bool HaveAudioIoModesSameDirection(EAudioIoMode a, EAudioIoMode b) {
  // Mode 4 has no direction bit and fails the three tests below, so only this line lets it match
  // itself.
  if (a == b) return true;
  if (IsAudioIoModeIO(a)) return IsAudioIoModeIO(b);
  if (IsAudioIoModeInputOnly(a)) return IsAudioIoModeInputOnly(b);
  if (IsAudioIoModeOutputOnly(a)) return IsAudioIoModeOutputOnly(b);
  return false;
}

const cmn::Bimap<MixerCycleTime, unsigned>& CycleTimeConverter() {
  // The last two arguments are the fallbacks: 3 ms gives the unnamed cycle time 0, which callers
  // must expect.
  static const cmn::Bimap<MixerCycleTime, unsigned> converter(
      {{MixerCycleTime::Ms1, 1u}, {MixerCycleTime::Ms2, 2u}, {MixerCycleTime::Ms5, 5u}, {MixerCycleTime::Ms10, 10u}},
      MixerCycleTime{}, 0u);
  return converter;
}

unsigned MixerCycleTimeToMsec(MixerCycleTime time) { return CycleTimeConverter().Forward(time); }

MixerCycleTime MsecToMixerCycleTime(unsigned ms) { return CycleTimeConverter().Backward(ms); }
