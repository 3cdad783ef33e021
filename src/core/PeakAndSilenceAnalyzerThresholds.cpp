#include "core/PeakAndSilenceAnalyzerThresholds.h"

#include "base/json/JsonValue.h"

namespace dsp {

namespace {

constexpr const wchar_t* kActivationKey = L"SignalActivationLevel";
constexpr const wchar_t* kDeactivationKey = L"SignalDeactivationLevel";
constexpr const wchar_t* kCountKey = L"SignalDeactivationCount";

// The member converted to T, or the default when it is missing or cannot be read as T.
template <class T>
T ReadOr(const JSON::Value& json, const wchar_t* key, T def) {
  try {
    const JSON::Value* member = json.Find(key);
    return member != nullptr ? static_cast<T>(*member) : def;
  } catch (const JSON::Exception&) {
    return def;
  }
}

}  // namespace

void PeakAndSilenceAnalyzerThresholds::GetToJson(JSON::Value& json) const {
  json[kActivationKey] = static_cast<double>(signalActivationLevel);
  json[kDeactivationKey] = static_cast<double>(signalDeactivationLevel);
  json[kCountKey] = static_cast<unsigned int>(signalDeactivationCount);
}

bool PeakAndSilenceAnalyzerThresholds::SetFromJson(const JSON::Value& json) {
  const PeakAndSilenceAnalyzerThresholds defaults;
  signalActivationLevel = ReadOr<float>(json, kActivationKey, defaults.signalActivationLevel);
  signalDeactivationLevel = ReadOr<float>(json, kDeactivationKey, defaults.signalDeactivationLevel);
  signalDeactivationCount = ReadOr<unsigned int>(json, kCountKey, defaults.signalDeactivationCount);
  return true;
}

}  // namespace dsp
