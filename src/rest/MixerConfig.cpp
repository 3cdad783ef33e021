/*
 * Converts the mixer options to and from JSON while keeping "not set" apart from zero and false:
 * an unset member gets no key, and a missing key reads back as unset.
 */
#include "rest/MixerConfig.h"

namespace RestApi {

void MixerConfig::ToJson(JSON::Value& out) const {
  // The kind is fixed before any member is looked at, so a record with nothing set still becomes
  // an object.
  out.SetTypeObject();
  if (Sine1Freq) out[L"Sine1Freq"] = *Sine1Freq;
  if (Sine2Freq) out[L"Sine2Freq"] = *Sine2Freq;
  if (Sine1dBFS) out[L"Sine1dBFS"] = *Sine1dBFS;
  if (Sine2dBFS) out[L"Sine2dBFS"] = *Sine2dBFS;
  if (ApplyNominalLevel) out[L"ApplyNominalLevel"] = *ApplyNominalLevel;
  if (ChannelsCycleStatisticsEnabled) out[L"ChannelsCycleStatisticsEnabled"] = *ChannelsCycleStatisticsEnabled;
}

bool MixerConfig::FromJson(const JSON::Value& in) {
  Sine1Freq = in.TryGetOpt<unsigned int>(L"Sine1Freq");
  Sine2Freq = in.TryGetOpt<unsigned int>(L"Sine2Freq");
  Sine1dBFS = in.TryGetOpt<int>(L"Sine1dBFS");
  Sine2dBFS = in.TryGetOpt<int>(L"Sine2dBFS");
  ApplyNominalLevel = in.TryGetOpt<bool>(L"ApplyNominalLevel");
  ChannelsCycleStatisticsEnabled = in.TryGetOpt<bool>(L"ChannelsCycleStatisticsEnabled");
  return true;
}

}  // namespace RestApi
