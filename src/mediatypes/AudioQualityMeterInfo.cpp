/*
 * Converts the quality meter's settings and its minimum, average and maximum figures to and from
 * JSON, and window types to and from their names. Reading never fails: each member that is missing
 * or unfit is replaced by a fixed default, not by the value the object held before. One name table
 * serves both directions, so a window type in it that is written is read back the same.
 */
#include "mediatypes/AudioQualityMeterInfo.h"

#include <cmath>

#include "base/json/JsonValue.h"

namespace media {

using W = dsp::spectrum::WindowType;

// These names are the stored form: after a change to one, text written with the old name reads as
// Hanning.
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

namespace {

// A number too large for a double reads as infinite, which no JSON text can hold: missing.
double ReadFinite(const JSON::Value& in, std::wstring_view name) {
  const double value = in.TryGet<double>(name, 0.0);
  return std::isfinite(value) ? value : 0.0;
}

}  // namespace

void AudioQualityMeterInfo::MeterData::GetToJson(JSON::Value& out) const {
  out[L"ValueMin"] = ValueMin;
  out[L"ValueAvg"] = ValueAvg;
  out[L"ValueMax"] = ValueMax;
}

bool AudioQualityMeterInfo::MeterData::SetFromJson(const JSON::Value& in) {
  // Each figure falls back alone: with "ValueMin" missing and the others 3.5 and 4, the result is
  // 0, 3.5 and 4.
  ValueMin = ReadFinite(in, L"ValueMin");
  ValueAvg = ReadFinite(in, L"ValueAvg");
  ValueMax = ReadFinite(in, L"ValueMax");
  return true;
}

void AudioQualityMeterInfo::GetToJson(JSON::Value& out) const {
  out[L"SampleFreqHz"] = SampleFreqHz;
  out[L"Steps"] = Steps;
  out[L"WindowSize"] = WindowSize;
  out[L"AsyncMode"] = AsyncMode;
  out[L"WindowType"] = WindowType2Str(WindowType);
}

bool AudioQualityMeterInfo::SetFromJson(const JSON::Value& in) {
  Steps = in.TryGet<std::uint32_t>(L"Steps", 8u);
  WindowSize = in.TryGet<std::uint32_t>(L"WindowSize", 16384u);
  SampleFreqHz = in.TryGet<std::uint32_t>(L"SampleFreqHz", 48000u);
  // Two fallbacks meet here: a missing member supplies the text "Hanning", and a name outside the
  // table becomes Hanning in Str2WindowType.
  WindowType = Str2WindowType(in.TryGet<std::wstring>(L"WindowType", L"Hanning"));
  AsyncMode = in.TryGet<bool>(L"AsyncMode", true);
  return true;
}

}  // namespace media
