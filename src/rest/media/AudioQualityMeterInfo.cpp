/*
 * Turns meter settings and readings into JSON and back, the window type travelling as its name.
 * One table serves both directions, so a listed type written by name reads back as the same type.
 * Reading takes each key on its own and puts a default in place of a missing one, so values held
 * before the call do not survive it.
 */
#include "rest/media/AudioQualityMeterInfo.h"

#include "rest/RecordRules.h"

namespace media {

using RestApi::Rules::Get;
using W = dsp::spectrum::WindowType;

const cmn::EnumConvert<W> WINDOW_TYPE_CONV({
    {W::NotUsed, L"NotUsed"},
    {W::Dirichlet, L"Dirichlet"},
    {W::Lanczos, L"Lanczos"},
    {W::Hanning, L"Hanning"},
    {W::Hamming, L"Hamming"},
    {W::Blackman, L"Blackman"},
    {W::Nuttall, L"Nuttall"},
    {W::BlackmanNuttall, L"BlackmanNuttall"},
    {W::BlackmanHarris, L"BlackmanHarris"},
    {W::FlatTop, L"FlatTop"},
});

const std::wstring& WindowType2Str(W type) { return WINDOW_TYPE_CONV.ToStr(type); }

W Str2WindowType(std::wstring_view text) { return WINDOW_TYPE_CONV.ToType(text, W::Hanning); }

void AudioQualityMeterInfo::MeterData::GetToJson(JSON::Value& out) const {
  out[L"ValueMin"] = ValueMin;
  out[L"ValueAvg"] = ValueAvg;
  out[L"ValueMax"] = ValueMax;
}

bool AudioQualityMeterInfo::MeterData::SetFromJson(const JSON::Value& in) {
  ValueMin = Get<double>(in, L"ValueMin", 0.0);
  ValueAvg = Get<double>(in, L"ValueAvg", 0.0);
  ValueMax = Get<double>(in, L"ValueMax", 0.0);
  return true;
}

void AudioQualityMeterInfo::GetToJson(JSON::Value& out) const {
  out[L"Steps"] = Steps;
  out[L"WindowSize"] = WindowSize;
  out[L"SampleFreqHz"] = SampleFreqHz;
  out[L"WindowType"] = WindowType2Str(WindowType);
  out[L"AsyncMode"] = AsyncMode;
}

bool AudioQualityMeterInfo::SetFromJson(const JSON::Value& in) {
  Steps = Get<std::uint32_t>(in, L"Steps", 8);
  WindowSize = Get<std::uint32_t>(in, L"WindowSize", 16384);
  SampleFreqHz = Get<std::uint32_t>(in, L"SampleFreqHz", 48000);
  // A missing key yields the text Hanning and an unknown name falls back to W::Hanning, so both
  // cases end at the same type.
  WindowType = Str2WindowType(Get<std::wstring>(in, L"WindowType", L"Hanning"));
  AsyncMode = Get<bool>(in, L"AsyncMode", true);
  return true;
}

}  // namespace media
