// The server's state of the device acceptance tests: the wave files it opened for the listening
// checks and the latest quality-meter results, and the notification that carries a new state.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "mediatypes/AudioQualityMeterInfo.h"
#include "rest/Notify.h"

namespace RestApi {

// One quality measurement of one abonent.
class QualityMeterResult {
 public:
  void GetToJson(JSON::Value& out) const;  // all five keys
  // Every member from its key or its new value (empty, zero, false); never fails.
  bool SetFromJson(const JSON::Value& in);

  std::wstring TolDeviceId;
  std::wstring AbonentId;
  media::AudioQualityMeterInfo::MeterData Thdn;  // percent
  media::AudioQualityMeterInfo::MeterData Sn;    // dB
  bool NetWorkError = false;
};

// Both lists are optional: an absent key unsets its list, a present one sets it.
class DeviceDiagnosticTestsState {
 public:
  // `out` becomes an object ({} with both lists unset).
  void GetToJson(JSON::Value& out) const;
  // "OpenedWaveFiles" keeps the texts up to the first element that is not one; a result element
  // that is no object reads as a new result; a value that is no array gives a set, empty list. A
  // source that is no object throws JSON::Exception before anything changes.
  bool SetFromJson(const JSON::Value& in);

  std::optional<std::vector<std::wstring>> OpenedWaveFiles;
  std::optional<std::vector<QualityMeterResult>> QualityMeterResults;
};

// A new test state under "State" (absent: both lists unset; present but no object: the reading
// throws JSON::Exception).
class DeviceDiagnosticTestsStateChangeNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"DeviceDiagnosticTestsStateChangeNotify";
  DeviceDiagnosticTestsStateChangeNotify() : Notify(Name) {}
  explicit DeviceDiagnosticTestsStateChangeNotify(const DeviceDiagnosticTestsState& state)
      : Notify(Name), State(state) {}

  void ToJson(JSON::Value& out) const override;
  bool FromJson(const JSON::Value& in) override;

  DeviceDiagnosticTestsState State;
};

}  // namespace RestApi
