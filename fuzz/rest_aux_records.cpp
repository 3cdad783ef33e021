// Fuzz target of the auxiliary REST answers: one input is read as an audit answer, a system-log
// answer, the event values of every audited action, the diagnostic tests' state and
// configuration, the monitoring list and the media-service counters. Every record that reads
// must write a sendable text that reads back and writes the same again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "JsonRoundTrip.h"
#include "base/json/JsonException.h"
#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "rest/AuditEventLog.h"
#include "rest/DeviceDiagnosticTestsConfig.h"
#include "rest/DeviceDiagnosticTestsState.h"
#include "rest/EventLogValues.h"
#include "rest/MediaServiceStatistics.h"
#include "rest/MonitorDeviceConfig.h"
#include "rest/SystemLogEvents.h"

namespace {

// Read from `in`; when that succeeds, its text must read again into a fresh record that writes
// the same text.
template <class R>
void ReadAndCheck(const JSON::Value& in) {
  R record;
  try {
    if (!fuzz::ReadFrom(record, in)) return;
  } catch (const JSON::Exception&) {
    return;  // the readers that want an object say so by raising
  }
  fuzz::CheckStable(record);
}

template <class V>
void ValuesCheck(const std::wstring& text) {
  V values;
  if (!values.SetFromJsonString(text)) return;
  V back;
  FUZZ_CHECK(back.SetFromJsonString(values.GetJsonString()) && back == values);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  JSON::Value value;
  if (JSON::Value::Parse(bytes, value)) {
    ReadAndCheck<AuditEventLog::RestApi::Logs>(value);
    ReadAndCheck<SystemLogEvents::RestApi::Logs>(value);
    ReadAndCheck<IntercomEventLog::RestApi::Abonent>(value);
    ReadAndCheck<RestApi::DeviceDiagnosticTestsState>(value);
    ReadAndCheck<RestApi::DeviceDiagnosticTestsConfig>(value);
    ReadAndCheck<RestApi::MonitorDeviceConfig>(value);
    ReadAndCheck<RestApi::MediaServiceStatistics>(value);
  }
  const std::wstring text = text::UTF8_UTF16(bytes);
  using namespace TolvaneCommon::IcomEventLogging;
  ValuesCheck<CreateUserValues>(text);
  ValuesCheck<ChangeUserRoleValues>(text);
  ValuesCheck<ChangeUserNameValues>(text);
  ValuesCheck<AbonentEnableDBLoggingValues>(text);
  ValuesCheck<LoginDoppelgangerKp4xxValues>(text);
  return 0;
}
