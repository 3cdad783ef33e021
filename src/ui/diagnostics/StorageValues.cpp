/*
 * Writes the local test settings and the diagnostic results to JSON and reads them back. Results
 * nest: the whole set hands each array element to a device record, which hands each of its own to
 * a single test result. Reading is tolerant: a member that is missing or of the wrong type gets a
 * default, and the readers return true regardless. The id settings go through one table of keys
 * and member pointers, which serves writing, reading, lookup and enumeration alike. A device's
 * overall state is not stored but derived from its results.
 */
#include "ui/diagnostics/StorageValues.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "ui/diagnostics/DeviceDiagnosticUiData.h"

namespace TolVoder::Ui::Diagnostic {

namespace {

// The type is tested before the search, so a number or an array in place of an object reads like
// one without the key. Callers must check for null.
const JSON::Value* Member(const JSON::Value& in, const wchar_t* key) {
  return in.Type() == JSON::Type_Object ? in.Find(key) : nullptr;
}

// A JSON integer within [low, high]; nothing for any other value.
std::optional<std::int64_t> IntegerIn(const JSON::Value& in, const wchar_t* key, std::int64_t low, std::int64_t high) {
  const JSON::Value* member = Member(in, key);
  if (member == nullptr || member->Type() != JSON::Type_Int) return std::nullopt;
  const auto value = static_cast<std::int64_t>(static_cast<long>(*member));
  if (value < low || value > high) return std::nullopt;
  return value;
}

// A value out of range is replaced by the default, not clamped: -5 yields `def`, not 0, while an
// explicit 0 is kept.
std::uint32_t Pause(const JSON::Value& in, const wchar_t* key, std::uint32_t def) {
  const auto value = IntegerIn(in, key, 0, std::numeric_limits<std::uint32_t>::max());
  return value ? static_cast<std::uint32_t>(*value) : def;
}

// An empty string that is present comes back as a value; nullopt means there is no string at all.
std::optional<std::wstring> Text(const JSON::Value& in, const wchar_t* key) {
  const JSON::Value* member = Member(in, key);
  if (member == nullptr || member->Type() != JSON::Type_String) return std::nullopt;
  return static_cast<const std::wstring&>(*member);
}

const JSON::Value* Array(const JSON::Value& in, const wchar_t* key) {
  const JSON::Value* member = Member(in, key);
  return member != nullptr && member->Type() == JSON::Type_Array ? member : nullptr;
}

// The seven id members with their JSON keys, in the stored order.
struct IdSetting {
  const wchar_t* key;
  std::wstring LocalTestSettings::*member;
};
// An id added here is written, read, found and enumerated with no other change in this file.
// Renaming a key makes values stored under the old one read as empty.
constexpr IdSetting kIdSettings[] = {
    {L"Kp4xxIncludedMicrophoneOutAbonentId", &LocalTestSettings::kp4xxIncludedMicrophoneOutAbonentId},
    {L"Kp4xxHeadsetHeadphoneOutputLeftAbonentId", &LocalTestSettings::kp4xxHeadsetHeadphoneOutputLeftAbonentId},
    {L"Kp4xxHeadsetHeadphoneOutputRightAbonentId", &LocalTestSettings::kp4xxHeadsetHeadphoneOutputRightAbonentId},
    {L"Kp4xxLineOutputLeftAbonentId", &LocalTestSettings::kp4xxLineOutputLeftAbonentId},
    {L"Kp4xxLineOutputRightAbonentId", &LocalTestSettings::kp4xxLineOutputRightAbonentId},
    {L"Kp404HeadsetHeadphoneOutputLeftAbonentId", &LocalTestSettings::kp404HeadsetHeadphoneOutputLeftAbonentId},
    {L"Kp404HeadsetHeadphoneOutputRightAbonentId", &LocalTestSettings::kp404HeadsetHeadphoneOutputRightAbonentId},
};

constexpr wchar_t kPauseBefore[] = L"PauseBeforeStartingQualityMetersMs";
constexpr wchar_t kPauseAfter[] = L"PauseAfterHeadsetSwitchingMs";

}  // namespace

void LocalTestSettings::GetToJson(JSON::Value& out) const {
  out[kPauseBefore] = static_cast<unsigned long>(pauseBeforeStartingQualityMetersMs);
  out[kPauseAfter] = static_cast<unsigned long>(pauseAfterHeadsetSwitchingMs);
  for (const IdSetting& setting : kIdSettings) out[setting.key] = this->*setting.member;
}

bool LocalTestSettings::SetFromJson(const JSON::Value& in) {
  // Fallbacks come from a fresh object, not from the current values, so nothing from before the
  // read survives. An absent id is likewise cleared.
  const LocalTestSettings defaults;
  pauseBeforeStartingQualityMetersMs = Pause(in, kPauseBefore, defaults.pauseBeforeStartingQualityMetersMs);
  pauseAfterHeadsetSwitchingMs = Pause(in, kPauseAfter, defaults.pauseAfterHeadsetSwitchingMs);
  for (const IdSetting& setting : kIdSettings) this->*setting.member = Text(in, setting.key).value_or(std::wstring());
  return true;
}

// The references point into this object: writing through one changes the setting, and none may
// outlive the object.
std::vector<std::reference_wrapper<std::wstring>> LocalTestSettings::GetAllStrSettingsValues() {
  std::vector<std::reference_wrapper<std::wstring>> out;
  for (const IdSetting& setting : kIdSettings) out.emplace_back(this->*setting.member);
  return out;
}

// The key must match exactly, including case; any other gives null. The pointer leads into this
// object.
std::wstring* LocalTestSettings::FindStrSetting(const std::wstring& key) {
  for (const IdSetting& setting : kIdSettings)
    if (key == setting.key) return &(this->*setting.member);
  return nullptr;
}

const std::wstring* LocalTestSettings::FindStrSetting(const std::wstring& key) const {
  // The cast only lets both overloads share one search. The other overload modifies nothing, and
  // its result becomes a pointer to const again.
  return const_cast<LocalTestSettings*>(this)->FindStrSetting(key);
}

void TestResult::GetToJson(JSON::Value& out) const {
  out[L"TestType"] = TestTypeToString(testType);
  out[L"TestState"] = TestStateToString(testState);
}

bool TestResult::SetFromJson(const JSON::Value& in) {
  // A type that cannot be read becomes None, which the aggregated state passes over when it looks
  // at the states.
  testType = StringOptToTestTypeOpt(Text(in, L"TestType")).value_or(ETestType::None);
  testState = StringOptToTestStateOpt(Text(in, L"TestState")).value_or(ETestState::NotStarted);
  return true;
}

void DeviceTestsInfo::GetToJson(JSON::Value& out) const {
  out[L"DeviceId"] = deviceId;
  out.SetArray<TestResult>(L"TestResults", testResults,
                           [](JSON::Value& element, const TestResult& result) { result.GetToJson(element); });
  out[L"TestsAmount"] = static_cast<unsigned long>(testsAmount);
}

bool DeviceTestsInfo::SetFromJson(const JSON::Value& in) {
  deviceId = Text(in, L"DeviceId").value_or(std::wstring());
  // Cleared first, since the loop appends: a second read would otherwise add to the results of the
  // first.
  testResults.clear();
  // Each array element yields one result, even a malformed one, which then holds the defaults; the
  // count therefore matches the stored array.
  if (const JSON::Value* list = Array(in, L"TestResults"))
    for (size_t i = 0; i < list->ArraySize(); ++i) testResults.emplace_back().SetFromJson((*list)[i]);
  // A signed number stands for its 32-bit pattern (-1 reads 4294967295); an amount of 2^31 or more
  // reads as written, so that every written amount reads back.
  const auto amount = IntegerIn(in, L"TestsAmount", std::numeric_limits<std::int32_t>::min(),
                                std::numeric_limits<std::uint32_t>::max());
  testsAmount = amount ? static_cast<std::uint32_t>(*amount & 0xFFFFFFFF) : 0;
  return true;
}

// Folds the results into one state: an Error decides at once, Passed needs every typed result
// passed and enough results for the expected amount, and anything else gives the interim state.
// Two passes of two expected give Passed, two of three InProgress.
ETestState DeviceTestsInfo::GetAggregatedState() const {
  const std::size_t n = testResults.size();
  // Without results the expected amount decides: 0 gives Passed, 3 gives NotStarted.
  if (n == 0) return testsAmount == 0 ? ETestState::Passed : ETestState::NotStarted;
  ETestState interim = ETestState::NotStarted;
  bool allPassed = true;
  for (const TestResult& result : testResults) {
    if (result.testType == ETestType::None) continue;
    switch (result.testState) {
      case ETestState::Error: return ETestState::Error;
      // One pass shows that testing has begun, so the interim state rises, yet `allPassed` stays
      // as it was.
      case ETestState::Passed: interim = ETestState::InProgress; break;
      case ETestState::Preparation:
      // A preparation error counts as still in progress; only Error turns the whole device to
      // Error.
      case ETestState::PreparationError:
      case ETestState::InProgress:
        interim = ETestState::InProgress;
        allPassed = false;
        break;
      // The interim state is left alone, so order does not matter: Passed with NotStarted gives
      // InProgress either way round.
      case ETestState::NotStarted: allPassed = false; break;
    }
  }
  if (!allPassed) return interim;
  // More results than expected still pass; too few fall back to the interim state.
  return testsAmount <= n ? ETestState::Passed : interim;
}

void DiagnosticResults::GetToJson(JSON::Value& out) const {
  out.SetArray<DeviceTestsInfo>(L"Results", results,
                                [](JSON::Value& element, const DeviceTestsInfo& info) { info.GetToJson(element); });
}

bool DiagnosticResults::SetFromJson(const JSON::Value& in) {
  results.clear();
  if (const JSON::Value* list = Array(in, L"Results"))
    for (size_t i = 0; i < list->ArraySize(); ++i) results.emplace_back().SetFromJson((*list)[i]);
  return true;
}

// The connection id is part of the key, so results of different server connections are kept apart.
std::wstring DiagnosticResults::GetStorageKey(const std::wstring& serverConnectionId) {
  return DiagnosticResultsKey + serverConnectionId;
}

}  // namespace TolVoder::Ui::Diagnostic
