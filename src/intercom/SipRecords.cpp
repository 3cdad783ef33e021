#include "intercom/SipRecords.h"

#include <utility>

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

const cmn::EnumConvert<SipStatus>& StatusConv() {
  using S = SipStatus;
  static const cmn::EnumConvert<SipStatus> t({{S::Disabled, L"Disabled"},
                                              {S::SipRegError, L"SipRegError"},
                                              {S::Online, L"Online"},
                                              {S::Connecting, L"Connecting"},
                                              {S::Conversation, L"Conversation"}});
  return t;
}

const cmn::EnumConvert<SipCallState>& CallStateConv() {
  using C = SipCallState;
  static const cmn::EnumConvert<SipCallState> t({{C::NONE, L"NONE"},
                                                 {C::CALLING, L"CALLING"},
                                                 {C::INCOMING, L"INCOMING"},
                                                 {C::EARLY, L"EARLY"},
                                                 {C::CONNECTING, L"CONNECTING"},
                                                 {C::CONFIRMED, L"CONFIRMED"},
                                                 {C::DISCONNECTED, L"DISCONNECTED"}});
  return t;
}

const cmn::EnumConvert<CallActionOnBusyAbonent>& BusyActionConv() {
  static const cmn::EnumConvert<CallActionOnBusyAbonent> t(
      {{CallActionOnBusyAbonent::Join, L"Join"}, {CallActionOnBusyAbonent::Reject, L"Reject"}});
  return t;
}

const cmn::EnumConvert<SipTransportType>& TransportConv() {
  using T = SipTransportType;
  static const cmn::EnumConvert<SipTransportType> t({{T::UNSPECIFIED, L"UNSPECIFIED"},
                                                     {T::UDP, L"UDP"},
                                                     {T::TCP, L"TCP"},
                                                     {T::TLS, L"TLS"},
                                                     {T::UDP6, L"UDP6"},
                                                     {T::TCP6, L"TCP6"},
                                                     {T::TLS6, L"TLS6"}});
  return t;
}

std::wstring Text(const JSON::Value& in, std::wstring_view key) { return in.TryGet<std::wstring>(key, {}); }
std::int32_t Int(const JSON::Value& in, std::wstring_view key, std::int32_t def) {
  return in.TryGet<std::int32_t>(key, def);
}
bool Flag(const JSON::Value& in, std::wstring_view key) { return in.TryGet<bool>(key, false); }

// Copies `from` into `to` when they differ; tells whether it did.
template <class T>
bool Take(T& to, const T& from) {
  if (to == from) return false;
  to = from;
  return true;
}

}  // namespace

const std::wstring& SipStatus2Str(SipStatus status) { return StatusConv().ToStr(status); }
SipStatus Str2SipStatus(const std::wstring& text) { return StatusConv().ToType(text, SipStatus::Disabled); }
std::optional<SipStatus> Str2SipStatusOpt(std::wstring_view text) { return StatusConv().Find(text); }

std::vector<SipStatus> AllSipStatuses() {
  return {SipStatus::Disabled, SipStatus::SipRegError, SipStatus::Online, SipStatus::Connecting,
          SipStatus::Conversation};
}

IntercomConnectionState SipStatus2IntercomState(SipStatus status) {
  return status == SipStatus::Connecting || status == SipStatus::Conversation ? IntercomConnectionState::Dialog
                                                                              : IntercomConnectionState::Off;
}

const std::wstring& SipCallState2Str(SipCallState state) { return CallStateConv().ToStr(state); }
SipCallState Str2SipCallState(std::wstring_view text) { return CallStateConv().ToType(text, SipCallState::NONE); }
const std::wstring& SipCallActionOnBusyAbonent2Str(CallActionOnBusyAbonent action) {
  return BusyActionConv().ToStr(action);
}
CallActionOnBusyAbonent Str2CallActionOnBusyAbonent(std::wstring_view text) {
  return BusyActionConv().ToType(text, CallActionOnBusyAbonent::Join);
}

void SipNumberInfo::GetToJson(JSON::Value& out) const {
  out[L"Number"] = Number;
  out[L"IsDefault"] = IsDefault;
}

bool SipNumberInfo::SetFromJson(const JSON::Value& in) {
  Number = Text(in, L"Number");
  IsDefault = Flag(in, L"IsDefault");
  return true;
}

void SipAbonentStatus::GetToJson(JSON::Value& out) const {
  out[L"AbonentId"] = AbonentId;
  out[L"Active"] = Active;
  out[L"Status"] = SipStatus2Str(Status);
  out[L"ErrorStr"] = ErrorStr;
  out[L"StartTime"] = StartTime;
  out[L"EndTime"] = EndTime;
}

bool SipAbonentStatus::SetFromJson(const JSON::Value& in) {
  AbonentId = Text(in, L"AbonentId");
  Active = Flag(in, L"Active");
  Status = Str2SipStatus(in.TryGet<std::wstring>(L"Status", L"Disabled"));
  ErrorStr = Text(in, L"ErrorStr");
  StartTime = Text(in, L"StartTime");
  EndTime = Text(in, L"EndTime");
  return true;
}

bool SipAbonentStatus::CheckAndUpdate(const SipAbonentStatus& other) {
  bool changed = Take(Active, other.Active);
  changed = Take(ErrorStr, other.ErrorStr) || changed;
  changed = Take(StartTime, other.StartTime) || changed;
  changed = Take(EndTime, other.EndTime) || changed;
  changed = Take(Status, other.Status) || changed;
  return changed;
}

void SipAccountStatus::GetToJson(JSON::Value& out) const {
  out[L"AccountId"] = AccountId;
  out[L"AccountUri"] = AccountUri;
  out[L"RegStatus"] = RegStatus;
  out[L"Configured"] = Configured;
  out[L"LastReason"] = LastReason;
}

bool SipAccountStatus::SetFromJson(const JSON::Value& in) {
  AccountId = Int(in, L"AccountId", -1);
  AccountUri = Text(in, L"AccountUri");
  RegStatus = Text(in, L"RegStatus");
  Configured = Flag(in, L"Configured");
  LastReason = Text(in, L"LastReason");
  return true;
}

bool SipAccountStatus::CheckAndUpdate(const SipAccountStatus& other) {
  bool changed = Take(AccountId, other.AccountId);
  changed = Take(AccountUri, other.AccountUri) || changed;
  changed = Take(RegStatus, other.RegStatus) || changed;
  changed = Take(Configured, other.Configured) || changed;
  changed = Take(LastReason, other.LastReason) || changed;
  return changed;
}

void SipCallStatus::GetToJson(JSON::Value& out) const {
  out[L"CallId"] = CallId;
  out[L"AccountId"] = AccountId;
  out[L"RemoteUri"] = RemoteUri;
  out[L"CallerId"] = CallerId;
  out[L"DisplayName"] = DisplayName;
  out[L"CallState"] = SipCallState2Str(CallState);
  out[L"Direction"] = Direction;
}

bool SipCallStatus::SetFromJson(const JSON::Value& in) {
  CallId = Int(in, L"CallId", -1);
  AccountId = Int(in, L"AccountId", -1);
  RemoteUri = Text(in, L"RemoteUri");
  CallerId = Text(in, L"CallerId");
  DisplayName = Text(in, L"DisplayName");
  CallState = Str2SipCallState(in.TryGet<std::wstring>(L"CallState", L"NONE"));
  Direction = Text(in, L"Direction");
  return true;
}

bool SipCallStatus::CheckAndUpdate(const SipCallStatus& other) {
  bool changed = Take(CallId, other.CallId);
  changed = Take(AccountId, other.AccountId) || changed;
  changed = Take(RemoteUri, other.RemoteUri) || changed;
  changed = Take(CallerId, other.CallerId) || changed;
  changed = Take(DisplayName, other.DisplayName) || changed;
  changed = Take(CallState, other.CallState) || changed;
  changed = Take(Direction, other.Direction) || changed;
  return changed;
}

std::wstring SipTransportInfo::SipTransportType2Str(SipTransportType type) { return TransportConv().ToStr(type); }

SipTransportType SipTransportInfo::SipTransportStr2Type(std::wstring_view text) {
  return TransportConv().ToType(text, SipTransportType::UNSPECIFIED);
}

void SipTransportInfo::GetToJson(JSON::Value& out) const {
  out[L"InternalKey"] = InternalKey;
  out[L"InternalId"] = InternalId;
  out[L"UserName"] = UserName;
  out[L"Port"] = Port;
  out[L"PortRange"] = PortRange;
  out[L"BindAddress"] = BindAddress;
  out[L"PublicAddress"] = PublicAddress;
  out[L"Type"] = SipTransportType2Str(Type);
  out[L"InternalInfo"] = InternalInfo;
}

bool SipTransportInfo::SetFromJson(const JSON::Value& in) {
  InternalKey = Text(in, L"InternalKey");
  InternalId = Int(in, L"InternalId", -1);
  UserName = Text(in, L"UserName");
  InternalInfo = Text(in, L"InternalInfo");
  Port = Int(in, L"Port", 5060);
  if (const JSON::Value* start = in.Find(L"PortRangeStart")) {
    PortRange = static_cast<std::int32_t>(*start);
  } else {
    PortRange = Int(in, L"PortRange", 4000);
  }
  BindAddress = Text(in, L"BindAddress");
  PublicAddress = Text(in, L"PublicAddress");
  Type = SipTransportStr2Type(in.TryGet<std::wstring>(L"Type", L"UDP"));
  return true;
}

bool SipTransportInfo::operator==(const SipTransportInfo& other) const {
  return InternalId == other.InternalId && Port == other.Port && UserName == other.UserName &&
         PortRange == other.PortRange && Type == other.Type && BindAddress == other.BindAddress &&
         PublicAddress == other.PublicAddress;
}

void SipLastCalledNumber::GetToJson(JSON::Value& out) const {
  out[L"Number"] = Number;
  out[L"SipDeviceId"] = SipDeviceId;
  out[L"SipAbonentId"] = SipAbonentId;
}

bool SipLastCalledNumber::SetFromJson(const JSON::Value& in) {
  Number = Text(in, L"Number");
  SipDeviceId = Text(in, L"SipDeviceId");
  SipAbonentId = Text(in, L"SipAbonentId");
  return true;
}

}  // namespace TolvaneCommon
