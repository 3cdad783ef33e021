/*
 * Writes the server-wide intercom settings to JSON and reads them back, one key per member. ToJson
 * leaves out what is unset. FromJson treats its members in two ways: those sent as text go through
 * ReadModeIfText and can survive a read, while the flags and numbers take whatever TryGetOpt
 * returns. Reading into an object already in use therefore merges the first group and replaces the
 * second.
 */
#include "rest/ServerIntercomConfig.h"

#include <string>

namespace RestApi {

namespace {

// Set from a present text; a missing or non-text member leaves the old value.
template <class E, class Conv>
void ReadModeIfText(const JSON::Value& in, std::wstring_view key, std::optional<E>& member, Conv convert) {
  // The conversion runs only on a present text, so a member can be replaced here but not unset.
  if (const auto text = in.TryGetOpt<std::wstring>(key)) member = convert(*text);
}

}  // namespace

void ServerIntercomConfig::ToJson(JSON::Value& out) const {
  // Fixes the type before any key is written; with no member set, nothing below would make it an
  // object.
  out.SetTypeObject();
  if (DefaultAbonentOperationMode)
    out[L"DefaultAbonentOperationMode"] = TolvaneCommon::IntercomOperationModeToStr(*DefaultAbonentOperationMode);
  // Tests for presence, not for the value: a flag holding false is still written, as is a number
  // holding 0.
  if (ShowOnAirInKp4xxThGroup) out[L"ShowOnAirInKp4xxThGroup"] = *ShowOnAirInKp4xxThGroup;
  if (ShowReplicationMasterNameInGroup) out[L"ShowReplicationMasterNameInGroup"] = *ShowReplicationMasterNameInGroup;
  if (IncomingConnectionIndication)
    out[L"IncomingConnectionIndication"] =
        TolvaneCommon::IncomingConnectionIndicationToStr(*IncomingConnectionIndication);
  if (DynamicConnectionAliveTimeMin) out[L"DynamicConnectionAliveTimeMin"] = *DynamicConnectionAliveTimeMin;
  if (DefaultIgsOperationMode)
    out[L"DefaultIgsOperationMode"] = TolvaneCommon::IntercomOperationModeToStr(*DefaultIgsOperationMode);
  if (StatisticsRecordsMaxDaysAlive) out[L"StatisticsRecordsMaxDaysAlive"] = *StatisticsRecordsMaxDaysAlive;
  if (AuditRecordsMaxDaysAlive) out[L"AuditRecordsMaxDaysAlive"] = *AuditRecordsMaxDaysAlive;
  if (PermissibleMixingTimeExceededAlarm)
    out[L"PermissibleMixingTimeExceededAlarm"] = *PermissibleMixingTimeExceededAlarm;
  if (CriticalMixingTimeExceededAlarm) out[L"CriticalMixingTimeExceededAlarm"] = *CriticalMixingTimeExceededAlarm;
}

bool ServerIntercomConfig::FromJson(const JSON::Value& in) {
  ReadModeIfText(in, L"DefaultAbonentOperationMode", DefaultAbonentOperationMode,
                 TolvaneCommon::StrToIntercomOperationMode);
  // Assigned without a test: a flag holding true becomes unset after reading "{}", and ToJson then
  // omits its key.
  ShowOnAirInKp4xxThGroup = in.TryGetOpt<bool>(L"ShowOnAirInKp4xxThGroup");
  ShowReplicationMasterNameInGroup = in.TryGetOpt<bool>(L"ShowReplicationMasterNameInGroup");
  ReadModeIfText(in, L"IncomingConnectionIndication", IncomingConnectionIndication,
                 TolvaneCommon::StrToIncomingConnectionIndication);
  DynamicConnectionAliveTimeMin = in.TryGetOpt<unsigned int>(L"DynamicConnectionAliveTimeMin");
  ReadModeIfText(in, L"DefaultIgsOperationMode", DefaultIgsOperationMode, TolvaneCommon::StrToIntercomOperationMode);
  StatisticsRecordsMaxDaysAlive = in.TryGetOpt<unsigned int>(L"StatisticsRecordsMaxDaysAlive");
  AuditRecordsMaxDaysAlive = in.TryGetOpt<unsigned int>(L"AuditRecordsMaxDaysAlive");
  PermissibleMixingTimeExceededAlarm = in.TryGetOpt<unsigned int>(L"PermissibleMixingTimeExceededAlarm");
  CriticalMixingTimeExceededAlarm = in.TryGetOpt<unsigned int>(L"CriticalMixingTimeExceededAlarm");
  return true;
}

}  // namespace RestApi
