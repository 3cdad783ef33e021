/*
 * Moves the model-specific part of an abonent between JSON and a variant that holds one
 * alternative per model. Reading goes through a table with one reader per alternative, and each
 * class fills itself in FromJson and writes its set members in ToJson. Enumerations travel as
 * texts and are converted on the way in and out. The SIP session at the end stands apart from the
 * variant and builds on the intercom model's status records.
 */
#include "rest/AbonentModelSpecific.h"

#include <array>

#include "rest/RecordRules.h"

namespace RestApi {

namespace {

using Rules::Get;
using Rules::PutOpt;
using Part = AbonentModelSpecific;

// One entry for each alternative of the variant except std::monostate, in the variant's index
// order: 21 entries for 22 alternatives. A new model needs a place in both and a larger array
// size.
constexpr std::array<Rules::AlternativeReader<Part>, 21> kReadOrder{
    Rules::ReaderOf<AbonentSipProxySpecific, Part>(), Rules::ReaderOf<AbonentKp404Specific, Part>(),
    Rules::ReaderOf<AbonentKp407Specific, Part>(),    Rules::ReaderOf<AbonentKp4xxSpecific, Part>(),
    Rules::ReaderOf<AbonentKp412Specific, Part>(),    Rules::ReaderOf<AbonentKp408Specific, Part>(),
    Rules::ReaderOf<AbonentKp403BPSpecific, Part>(),  Rules::ReaderOf<AbonentKp410Specific, Part>(),
    Rules::ReaderOf<AbonentKp416Specific, Part>(),    Rules::ReaderOf<AbonentKp416SSpecific, Part>(),
    Rules::ReaderOf<AbonentKp420Specific, Part>(),    Rules::ReaderOf<AbonentKp424Specific, Part>(),
    Rules::ReaderOf<AbonentKp401Specific, Part>(),    Rules::ReaderOf<AbonentKp403Specific, Part>(),
    Rules::ReaderOf<AbonentKp405Specific, Part>(),    Rules::ReaderOf<AbonentKp440Specific, Part>(),
    Rules::ReaderOf<AbonentKp440TSpecific, Part>(),   Rules::ReaderOf<AbonentKp432Specific, Part>(),
    Rules::ReaderOf<AbonentDectSpecific, Part>(),     Rules::ReaderOf<AbonentVirtualSpecific, Part>(),
    Rules::ReaderOf<AbonentTrunkSpecific, Part>(),
};

// Present: a set list of the leading strings; missing: unset.
void ReadTextList(const JSON::Value& in, std::wstring_view key, std::optional<std::vector<std::wstring>>& list) {
  const JSON::Value* array = Rules::FindDirect(in, key);
  if (array == nullptr) {
    list.reset();
    return;
  }
  // emplace() starts from a new empty list, so a present key gives a set list even when nothing is
  // read into it. For example, ["101", "102", 7, "103"] gives 101 and 102, because reading ends at
  // the 7.
  Rules::ReadTexts(array, list.emplace());
}

void WriteTextList(JSON::Value& out, std::wstring_view key, const std::optional<std::vector<std::wstring>>& list) {
  if (list) Rules::WriteTexts(out, key, *list);
}

}  // namespace

bool AbonentSipProxySpecific::FromJson(const JSON::Value& in) {
  Domain = Get<std::wstring>(in, L"Domain");
  Login = Get<std::wstring>(in, L"Login");
  UserName = Get<std::wstring>(in, L"UserName");
  Password = Get<std::wstring>(in, L"Password");
  TransportKey = Get<std::wstring>(in, L"TransportKey");
  // Map converts only a text that is there: a missing key stays unset, while an unknown text
  // becomes Join, so writing the record back sends Join's text and not the one received.
  CallActionOnBusy = Rules::Map(Get<std::wstring>(in, L"CallActionOnBusy"), TolvaneCommon::Str2CallActionOnBusyAbonent);
  ReadTextList(in, L"AssistNumbers", AssistNumbers);
  ReadTextList(in, L"AssistAbonentIds", AssistAbonentIds);
  ReadTextList(in, L"ProxiesList", ProxiesList);
  Status = Rules::Map(Get<std::wstring>(in, L"Status"), TolvaneCommon::Str2SipStatus);
  return true;
}

void AbonentSipProxySpecific::ToJson(JSON::Value& out) const {
  PutOpt(out, L"Domain", Domain);
  PutOpt(out, L"Login", Login);
  PutOpt(out, L"UserName", UserName);
  PutOpt(out, L"Password", Password);
  PutOpt(out, L"TransportKey", TransportKey);
  Rules::PutOptText(out, L"CallActionOnBusy", CallActionOnBusy, TolvaneCommon::SipCallActionOnBusyAbonent2Str);
  WriteTextList(out, L"AssistNumbers", AssistNumbers);
  WriteTextList(out, L"AssistAbonentIds", AssistAbonentIds);
  WriteTextList(out, L"ProxiesList", ProxiesList);
  Rules::PutOptText(out, L"Status", Status, TolvaneCommon::SipStatus2Str);
}

bool AbonentKp404Specific::FromJson(const JSON::Value& in) {
  BoardType = Rules::Map(Get<std::wstring>(in, L"BoardType"), TolvaneCommon::StrToKp404BoardType);
  // Cleared first because the key may be missing; without this a reused object would keep the
  // board of its previous read. KP407 inherits this reader and the rule with it.
  Kp404MicBoardSpecific.reset();
  if (const JSON::Value* value = Rules::FindDirect(in, L"Kp404MicBoardSpecific")) {
    Kp404MicBoardSpecific.emplace().emplace<TolvaneCommon::Kp404MicBoardSpecificConfig>().SetFromJson(*value);
  }
  return true;
}

void AbonentKp404Specific::ToJson(JSON::Value& out) const {
  Rules::PutOptText(out, L"BoardType", BoardType,
                    [](TolvaneCommon::Kp404BoardType v) { return TolvaneCommon::ToWstring(v); });
  if (!Kp404MicBoardSpecific) return;
  // The optional can be set while its variant is still at std::monostate; get_if then gives null
  // and no key is written.
  if (const auto* config = std::get_if<TolvaneCommon::Kp404MicBoardSpecificConfig>(&*Kp404MicBoardSpecific)) {
    Rules::PutRecord(out, L"Kp404MicBoardSpecific", *config, Rules::GetTo<TolvaneCommon::Kp404MicBoardSpecificConfig>);
  }
}

bool AbonentDectSpecific::FromJson(const JSON::Value& in) {
  DectUnitId = Get<std::wstring>(in, L"DectUnitId");
  DectUnitType = TolvaneCommon::StrOptToDectCtrlTypeOpt(Get<std::wstring>(in, L"DectUnitType"));
  DeviceId = Get<std::wstring>(in, L"DeviceId");
  DeviceChannelId = Get<std::wstring>(in, L"DeviceChannelId");
  AbonentType = TolvaneCommon::StrOptToDectAbonentTypeOpt(Get<std::wstring>(in, L"AbonentType"));
  ConnectionState = Rules::Map(Get<std::wstring>(in, L"ConnectionState"), [](const std::wstring& text) {
    return Tolvane::Core::StrToClientConnectionState(text);
  });
  IsolatedChannelModeEnabled = Get<bool>(in, L"IsolatedChannelModeEnabled");
  if (const JSON::Value* value = Rules::FindDirect(in, L"DectRoamingParam")) {
    // Unlike the other members, roaming parameters already held are read over rather than
    // replaced, and a missing key leaves them alone; a caller that wants only the values of this
    // JSON must start from a new object.
    if (!DectRoamingParam) DectRoamingParam.emplace();
    DectRoamingParam->SetFromJson(*value);
  }
  return true;
}

void AbonentDectSpecific::ToJson(JSON::Value& out) const {
  PutOpt(out, L"DectUnitId", DectUnitId);
  Rules::PutOptText(out, L"DectUnitType", DectUnitType, TolvaneCommon::DectCtrlTypeToStr);
  PutOpt(out, L"DeviceId", DeviceId);
  PutOpt(out, L"DeviceChannelId", DeviceChannelId);
  Rules::PutOptText(out, L"AbonentType", AbonentType, TolvaneCommon::DectAbonentTypeToStr);
  Rules::PutOptText(out, L"ConnectionState", ConnectionState, Tolvane::Core::ClientConnectionStateToStr);
  PutOpt(out, L"IsolatedChannelModeEnabled", IsolatedChannelModeEnabled);
  if (DectRoamingParam) {
    Rules::PutRecord(out, L"DectRoamingParam", *DectRoamingParam, Rules::GetTo<TolvaneCommon::DectRoamingParamType>);
  }
}

bool AbonentVirtualSpecific::FromJson(const JSON::Value& in) {
  // A missing key keeps the id from before, and the cast, unlike Get, does not turn a value of
  // another kind into an unset member but raises.
  if (const JSON::Value* value = Rules::FindDirect(in, L"MappedAboId")) {
    MappedAboId = static_cast<const std::wstring&>(*value);
  }
  return true;
}

void AbonentVirtualSpecific::ToJson(JSON::Value& out) const { PutOpt(out, L"MappedAboId", MappedAboId); }

bool AbonentTrunkSpecific::FromJson(const JSON::Value& in) {
  if (const JSON::Value* value = Rules::FindDirect(in, L"LinkedAbonentRef")) {
    // emplace() drops an earlier link and Clear() sets the starting state before the read, so
    // nothing of the old reference mixes with the new one; a missing key keeps the old link.
    TolvaneCommon::IntercomAbonentRef& ref = LinkedAbonentRef.emplace();
    ref.Clear();
    ref.SetFromJson(*value);
  }
  return true;
}

void AbonentTrunkSpecific::ToJson(JSON::Value& out) const {
  if (LinkedAbonentRef) {
    Rules::PutRecord(out, L"LinkedAbonentRef", *LinkedAbonentRef, Rules::GetTo<TolvaneCommon::IntercomAbonentRef>);
  }
}

// `in` is the object around the part, not the part itself: a handset arrives as {"DectSpecific":
// {...}} and the key picks the alternative.
void ReadAbonentModelSpecific(const JSON::Value& in, AbonentModelSpecific& part) {
  Rules::ReadVariant(in, part, kReadOrder);
}

void WriteAbonentModelSpecific(JSON::Value& out, const AbonentModelSpecific& part) { Rules::WriteVariant(out, part); }

// The base class reads its keys first, from the same object. A false return can leave the session
// partly changed: when the account is refused, the status and any last call have already been
// read.
bool RestSipAbonentSession::FromJson(const JSON::Value& in) {
  if (!SetFromJson(in)) return false;
  if (const JSON::Value* value = Rules::FindDirect(in, L"LastCallStatus")) {
    if (!LastCallStatus.SetFromJson(*value)) return false;
  }
  if (const JSON::Value* value = Rules::FindDirect(in, L"LastAccountStatus")) {
    if (!LastAccountStatus.SetFromJson(*value)) return false;
  }
  return true;
}

void RestSipAbonentSession::ToJson(JSON::Value& out) const {
  GetToJson(out);
  Rules::PutRecord(out, L"LastCallStatus", LastCallStatus, Rules::GetTo<RestSipCallStatus>);
  Rules::PutRecord(out, L"LastAccountStatus", LastAccountStatus, Rules::GetTo<RestSipAccountStatus>);
}

}  // namespace RestApi
