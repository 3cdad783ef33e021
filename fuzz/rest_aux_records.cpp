// Fuzz target of the auxiliary REST answers: one input is read as an audit answer, a system-log
// answer, the event values of every audited action, the diagnostic tests' state and
// configuration, the monitoring list and the media-service counters. Every record that reads
// must write a sendable text that reads back and writes the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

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

namespace fuzz {

namespace {

template <class R>
std::wstring Text(const R& record) {
  JSON::Value out;
  if constexpr (requires { record.GetToJson(out); }) {
    record.GetToJson(out);
  } else {
    record.ToJson(out);
  }
  return out.GetString();  // throws, and so fails, on an undefined member
}

template <class R>
bool Read(R& record, const JSON::Value& in) {
  if constexpr (requires { record.SetFromJson(in); }) {
    return record.SetFromJson(in);
  } else {
    return record.FromJson(in);
  }
}

// Read from `in`; when that succeeds, its text must read again into a fresh record that writes
// the same text.
template <class R>
void ReadAndCheck(const JSON::Value& in) {
  R record;
  try {
    if (!Read(record, in)) return;
  } catch (const JSON::Exception&) {
    return;  // the readers that want an object say so by raising
  }
  const std::wstring first = Text(record);
  JSON::Value again;
  if (!JSON::Value::Parse(first, again)) std::abort();
  R back;
  Read(back, again);
  if (Text(back) != first) std::abort();
}

template <class V>
void ValuesCheck(const std::wstring& text) {
  V values;
  if (!values.SetFromJsonString(text)) return;
  V back;
  if (!back.SetFromJsonString(values.GetJsonString()) || !(back == values)) std::abort();
}

}  // namespace

int RestAuxRecordsOneInput(const std::uint8_t* data, std::size_t size) {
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

}  // namespace fuzz

// The test program links the entry above directly, beside other fuzz targets.
#ifndef IC_FUZZ_ENTRY_IN_TEST
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::RestAuxRecordsOneInput(data, size);
}
#endif
