// The two values the diagnostics keep in the key storage: the operator's local test settings
// (one per console) and the verdicts of the tests run so far (one per server connection profile,
// under "DiagnosticResults" followed by the profile id). Reading never fails: every member that
// is missing or of the wrong kind takes its default.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "storage/Value.h"
#include "ui/data/DiagnosticStates.h"

namespace TolVoder::Ui::Diagnostic {

struct LocalTestSettings {
  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);
  // The seven abonent ids, in their JSON order.
  std::vector<std::reference_wrapper<std::wstring>> GetAllStrSettingsValues();
  // The id member under its JSON key; null for any other key.
  std::wstring* FindStrSetting(const std::wstring& key);
  const std::wstring* FindStrSetting(const std::wstring& key) const;
  bool operator==(const LocalTestSettings&) const = default;

  std::uint32_t pauseBeforeStartingQualityMetersMs = 1000;
  std::uint32_t pauseAfterHeadsetSwitchingMs = 1500;
  std::wstring kp4xxIncludedMicrophoneOutAbonentId;
  std::wstring kp4xxHeadsetHeadphoneOutputLeftAbonentId;
  std::wstring kp4xxHeadsetHeadphoneOutputRightAbonentId;
  std::wstring kp4xxLineOutputLeftAbonentId;
  std::wstring kp4xxLineOutputRightAbonentId;
  std::wstring kp404HeadsetHeadphoneOutputLeftAbonentId;
  std::wstring kp404HeadsetHeadphoneOutputRightAbonentId;
};

struct TestResult {
  TestResult() = default;
  TestResult(ETestType type, ETestState state) : testType(type), testState(state) {}
  void GetToJson(JSON::Value& out) const;
  // An unreadable type becomes None, an unreadable state NotStarted.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const TestResult&) const = default;

  ETestType testType = ETestType::None;
  ETestState testState = ETestState::NotStarted;
};

struct DeviceTestsInfo {
  DeviceTestsInfo() = default;
  DeviceTestsInfo(std::wstring id, ETestType type, ETestState state, std::uint32_t amount)
      : deviceId(std::move(id)), testResults{TestResult(type, state)}, testsAmount(amount) {}
  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);
  // Passed only when nothing is unfinished or failed and there are at least as many results as
  // tests; None-typed results are skipped but still counted.
  ETestState GetAggregatedState() const;
  bool operator==(const DeviceTestsInfo&) const = default;

  std::wstring deviceId;
  std::vector<TestResult> testResults;
  std::uint32_t testsAmount = 0;
};

struct DiagnosticResults {
  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);
  static std::wstring GetStorageKey(const std::wstring& serverConnectionId);
  bool operator==(const DiagnosticResults&) const = default;

  std::vector<DeviceTestsInfo> results;
};

inline constexpr wchar_t LocalTestSettingsTypeId[] = L"LocalTestSettings";
inline constexpr const wchar_t* LocalTestSettingsKey = LocalTestSettingsTypeId;
inline constexpr wchar_t DiagnosticResultsTypeId[] = L"DiagnosticResults";
inline constexpr const wchar_t* DiagnosticResultsKey = DiagnosticResultsTypeId;

using LocalTestSettingsValue = Storage::Value<LocalTestSettings, &LocalTestSettingsTypeId, true>;
using DiagnosticResultsValue = Storage::Value<DiagnosticResults, &DiagnosticResultsTypeId, true>;

// In the header so that every program using the types registers them, even when the library is
// linked statically.
inline const DiagnosticResultsValue::AutoRegister DiagnosticResultsRegistration;
inline const LocalTestSettingsValue::AutoRegister LocalTestSettingsRegistration;

}  // namespace TolVoder::Ui::Diagnostic
