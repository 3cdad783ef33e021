/*
 * Converts the test state, its meter results and the notification around them to and from JSON.
 * The notification hands its "State" value to the state, which in turn has each result read or
 * write itself. Reading replaces what was there and does not merge, so a reused object shows only
 * the latest message.
 */
#include "rest/DeviceDiagnosticTestsState.h"

#include "rest/NotifyPayload.h"
#include "rest/RecordRules.h"

namespace RestApi {

namespace {

using MeterData = media::AudioQualityMeterInfo::MeterData;

void WriteMeter(JSON::Value& out, std::wstring_view key, const MeterData& data) {
  Rules::PutRecord(out, key, data, [](const MeterData& d, JSON::Value& v) { d.GetToJson(v); });
}

}  // namespace

void QualityMeterResult::GetToJson(JSON::Value& out) const {
  out[L"TolDeviceId"] = TolDeviceId;
  out[L"AbonentId"] = AbonentId;
  WriteMeter(out, L"Thdn", Thdn);
  WriteMeter(out, L"Sn", Sn);
  out[L"NetWorkError"] = NetWorkError;
}

bool QualityMeterResult::SetFromJson(const JSON::Value& in) {
  TolDeviceId = Rules::Get<std::wstring>(in, L"TolDeviceId", {});
  AbonentId = Rules::Get<std::wstring>(in, L"AbonentId", {});
  Thdn.SetFromJson(NotifyPayload::Find(in, L"Thdn"));
  Sn.SetFromJson(NotifyPayload::Find(in, L"Sn"));
  NetWorkError = Rules::Get<bool>(in, L"NetWorkError", false);
  return true;
}

void DeviceDiagnosticTestsState::GetToJson(JSON::Value& out) const {
  // With both lists unset nothing below touches out, so its type has to be set here for the result
  // to be an object.
  out.SetTypeObject();
  // The test is on the optional and not on the size, so a set but empty list is still passed on
  // and stays distinct from an unset one.
  if (OpenedWaveFiles) Rules::WriteTexts(out, L"OpenedWaveFiles", *OpenedWaveFiles);
  if (QualityMeterResults) {
    Rules::WriteList(out, L"QualityMeterResults", *QualityMeterResults,
                     [](const QualityMeterResult& r, JSON::Value& v) { r.GetToJson(v); });
  }
}

bool DeviceDiagnosticTestsState::SetFromJson(const JSON::Value& in) {
  // Both lookups come before the first reset, so a source that is no object throws while the old
  // lists are still whole.
  const JSON::Value* files = in.Find(L"OpenedWaveFiles");
  const JSON::Value* results = in.Find(L"QualityMeterResults");
  OpenedWaveFiles.reset();
  if (files != nullptr) Rules::ReadTexts(files, OpenedWaveFiles.emplace());
  QualityMeterResults.reset();
  if (results != nullptr) {
    Rules::ReadList(results, L"QualityMeterResults", QualityMeterResults.emplace(),
                    [](QualityMeterResult& r, const JSON::Value& e) { r.SetFromJson(e); });
  }
  return true;
}

void DeviceDiagnosticTestsStateChangeNotify::ToJson(JSON::Value& out) const {
  Notify::ToJson(out);
  Rules::PutRecord(out, L"State", State, [](const DeviceDiagnosticTestsState& s, JSON::Value& v) { s.GetToJson(v); });
}

bool DeviceDiagnosticTestsStateChangeNotify::FromJson(const JSON::Value& in) {
  // The base part is read first; if "State" then throws, the base already holds the new message
  // while State keeps its old lists.
  Notify::FromJson(in);
  State.SetFromJson(NotifyPayload::Find(in, L"State"));
  return true;
}

}  // namespace RestApi
