#include "intercom/ConversationInfo.h"

#include <cmath>

namespace TolvaneCommon {

namespace {

std::wstring Text(const JSON::Value& in, std::wstring_view key) { return in.TryGet<std::wstring>(key, {}); }
bool Flag(const JSON::Value& in, std::wstring_view key, bool def) { return in.TryGet<bool>(key, def); }

// The flags written and read under their own names, with their defaults.
struct FlagField {
  const wchar_t* key;
  bool ConversationInfo::*field;
  bool def;
};
constexpr FlagField kFlags[] = {
    {L"CanEnterExtensionNumber", &ConversationInfo::CanEnterExtensionNumber, false},
    {L"DoShowLastActiveAbonentInGroup", &ConversationInfo::DoShowLastActiveAbonentInGroup, false},
    {L"IsDynamicConnection", &ConversationInfo::IsDynamicConnection, false},
    {L"ConnectionAutoMuteEnabled", &ConversationInfo::ConnectionAutoMuteEnabled, false},
    {L"SelfAutoMuteState", &ConversationInfo::SelfAutoMuteState, false},
    {L"IsSelfIgnoringConnection", &ConversationInfo::IsSelfIgnoringConnection, false},
    {L"IsPartnerIgnoringConnection", &ConversationInfo::IsPartnerIgnoringConnection, false},
    {L"MissedCallIndicationEnabled", &ConversationInfo::MissedCallIndicationEnabled, true},
    {L"IncomingCallIndicationEnabled", &ConversationInfo::IncomingCallIndicationEnabled, true},
    {L"ActiveConnectionIndicationEnabled", &ConversationInfo::ActiveConnectionIndicationEnabled, true},
    {L"PartnerSignalDependentStateIndication", &ConversationInfo::PartnerSignalDependentStateIndication, false},
};

// The state of an end written before both state records existed.
IntercomState OlderFormState(const JSON::Value& in, std::wstring_view key) {
  IntercomStateData data;
  data.ConnectionState = StrToIntercomConnectionState(in.TryGet<std::wstring>(key, L"Off"));
  data.OperationMode = IntercomOperationMode::OffListenDialog;
  data.StateControlMode = IntercomStateControlMode::Cycle;
  return IntercomState(data);
}

// Numbers first, in order; every NaN after them and equivalent to each other.
bool FloatLess(float a, float b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

}  // namespace

void GroupParticipantInfo::GetToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"DisplayName"] = DisplayName;
  out[L"DeviceType"] = Tolvane::Core::DeviceTypeToStr(DeviceType);
  out[L"Enabled"] = Enabled;
  out[L"NetworkState"] = IntercomNetworkStatusToStr(NetworkState);
  IcomState.GetToJson(out[L"IcomState"]);
  out[L"InGain"] = static_cast<double>(InGain);
  out[L"OutGain"] = static_cast<double>(OutGain);
  out[L"HasSignal"] = HasSignal;
}

bool GroupParticipantInfo::SetFromJson(const JSON::Value& in) {
  Id = Text(in, L"Id");
  DisplayName = Text(in, L"DisplayName");
  DeviceType = Tolvane::Core::StrToDeviceType(in.TryGet<std::wstring>(L"DeviceType", L"None"));
  Enabled = Flag(in, L"Enabled", false);
  NetworkState = StrToIntercomNetworkStatus(in.TryGet<std::wstring>(L"NetworkState", L"NetDisconnected"));
  IcomState.SetFromJson(in[L"IcomState"]);
  InGain = in.TryGet<float>(L"InGain", 0.0f);
  OutGain = in.TryGet<float>(L"OutGain", 0.0f);
  HasSignal = Flag(in, L"HasSignal", false);
  return true;
}

void ConversationInfo::Clear() {
  std::optional<IntercomSlot> slot = std::move(PageSlot);
  *this = ConversationInfo();
  if (slot) {
    slot->Clear();
    PageSlot = std::move(slot);
  }
}

void ConversationInfo::GetToJson(JSON::Value& out) const {
  out.Clear();
  out[L"ConnectionId"] = ConnectionId;
  PartnerInfo.GetToJson(out[L"PartnerInfo"]);
  out[L"PartnerStatus"] = IntercomNetworkStatusToStr(PartnerStatus);
  out[L"PartnerEnabled"] = PartnerEnabled;
  out[L"InGain"] = static_cast<double>(InGain);
  out[L"OutGain"] = static_cast<double>(OutGain);
  SelfIntercomState.GetToJson(out[L"SelfIntercomState"]);
  PartnerIntercomState.GetToJson(out[L"PartnerIntercomState"]);
  out[L"SelfState"] = IntercomConnectionStateToStr(SelfIntercomState.GetConnectionState());
  out[L"PartnerState"] = IntercomConnectionStateToStr(PartnerIntercomState.GetConnectionState());
  out[L"SelfCallState"] = IntercomCallStateToStr(SelfCallState);
  out.SetArray(L"SipNumbers", SipNumbers, [](JSON::Value& v, const SipNumberInfo& n) { n.GetToJson(v); });
  out[L"PartnerAutoMuteState"] = PartnerAutoMuteState;
  out[L"GroupVisualRepresentationType"] = GroupVisualRepresentationType2Str(GroupVisualRepresentationType);
  for (const FlagField& f : kFlags) out[f.key] = this->*f.field;
  out[L"DynamicConnectionCreatorId"] = DynamicConnectionCreatorId;
  // The field as it is: a record written and read back is equal.
  out[L"DoShowCallStateIndicator"] = DoShowCallStateIndicator;
  if (PageSlot) PageSlot->GetToJson(out[L"PageSlot"]);
  if (IncomingConnectionIndication) {
    out[L"IncomingConnectionIndication"] = IncomingConnectionIndicationToStr(*IncomingConnectionIndication);
  }
  if (SipAbonent) SipAbonent->GetToJson(out[L"SipAbonent"]);
  if (TelHybridState) out[L"TelHybridState"] = TelHybridOnAirState2Str(*TelHybridState);
  if (LastCalledNumber) LastCalledNumber->GetToJson(out[L"LastCalledNumber"]);
  if (!SelfSpecialAbilities[0].empty() || !SelfSpecialAbilities[1].empty()) {
    ToJson(out[L"SelfSpecialAbilities"], SelfSpecialAbilities);
  }
  if (GroupParticipantsInfos) {
    JSON::Value& list = out[L"GroupParticipantsInfos"];
    list.SetTypeArray();
    unsigned long index = 0;
    for (const auto& [id, participant] : *GroupParticipantsInfos) {
      JSON::Value& entry = list[index++];
      entry[L"Id"] = id;
      participant.GetToJson(entry[L"Info"]);
    }
  }
}

bool ConversationInfo::SetFromJson(const JSON::Value& in) {
  PartnerInfo.Clear();
  if (const JSON::Value* partner = in.Find(L"PartnerInfo")) PartnerInfo.SetFromJson(*partner);
  PartnerStatus = StrToIntercomNetworkStatus(in.TryGet<std::wstring>(L"PartnerStatus", L"NetDisconnected"));
  PartnerEnabled = Flag(in, L"PartnerEnabled", false);
  InGain = in.TryGet<float>(L"InGain", 1.0f);
  OutGain = in.TryGet<float>(L"OutGain", 1.0f);
  if (const JSON::Value* slot = in.Find(L"PageSlot")) {
    PageSlot = IntercomSlot();
    if (!PageSlot->SetFromJson(*slot)) return false;
  } else {
    PageSlot.reset();
  }
  if (const auto indication = in.TryGetOpt<std::wstring>(L"IncomingConnectionIndication")) {
    IncomingConnectionIndication = StrToIncomingConnectionIndication(*indication);
  }
  DoShowCallStateIndicator = Flag(in, L"DoShowCallStateIndicator", true);

  bool result = true;
  const JSON::Value* self = in.Find(L"SelfIntercomState");
  const JSON::Value* partner = in.Find(L"PartnerIntercomState");
  if (self != nullptr && partner != nullptr) {
    const bool selfRead = SelfIntercomState.SetFromJson(*self);
    const bool partnerRead = PartnerIntercomState.SetFromJson(*partner);
    result = selfRead && partnerRead;
  } else {
    SelfIntercomState = OlderFormState(in, L"SelfState");
    PartnerIntercomState = OlderFormState(in, L"PartnerState");
  }

  SelfCallState = StrToIntercomCallState(in.TryGet<std::wstring>(L"SelfCallState", L"Initial"));
  // What the writer writes, else the older name.
  const JSON::Value* abilities = in.Find(L"SelfSpecialAbilities");
  if (abilities == nullptr) abilities = in.Find(L"SpecialAbilities");
  if (abilities != nullptr) {
    FromJson(SelfSpecialAbilities, *abilities);
    // An empty set travels as the one text of NoAbility, which is no ability.
    for (SpecialAbilitySet& set : SelfSpecialAbilities) set.erase(EConnectionSpecialAbility::NoAbility);
  }
  SipNumbers.clear();
  if (const JSON::Value* numbers = in.Find(L"SipNumbers"); numbers != nullptr && numbers->Type() == JSON::Type_Array) {
    for (std::size_t i = 0; i < numbers->ArraySize(); ++i) {
      SipNumberInfo number;
      number.SetFromJson((*numbers)[static_cast<unsigned long>(i)]);
      SipNumbers.push_back(std::move(number));
    }
  }
  ConnectionId = Text(in, L"ConnectionId");
  if (const JSON::Value* sip = in.Find(L"SipAbonent")) {
    SipAbonentInfo info;
    if (!info.SetFromJson(*sip)) return false;
    SipAbonent = std::move(info);
  }
  if (in.Find(L"TelHybridState") != nullptr) {
    TelHybridState = Str2TelHybridOnAirState(in.TryGet<std::wstring>(L"TelHybridState", L"OffAir"));
  }
  PartnerAutoMuteState = Flag(in, L"PartnerAutoMuteState", false);
  GroupVisualRepresentationType =
      Str2GroupVisualRepresentationType(
          in.TryGet<std::wstring>(L"GroupVisualRepresentationType",
                                  GroupVisualRepresentationType2Str(GroupVisualRepresentationType)))
          .value_or(EGroupVisualRepresentationType::None);
  if (const JSON::Value* last = in.Find(L"LastCalledNumber")) {
    SipLastCalledNumber number;
    if (!number.SetFromJson(*last)) return false;
    LastCalledNumber = std::move(number);
  }
  for (const FlagField& f : kFlags) this->*f.field = Flag(in, f.key, f.def);
  DynamicConnectionCreatorId = Text(in, L"DynamicConnectionCreatorId");
  if (const JSON::Value* participants = in.Find(L"GroupParticipantsInfos")) {
    GroupParticipantsInfos.emplace();
    for (std::size_t i = 0; i < participants->ArraySize(); ++i) {
      const JSON::Value& entry = (*participants)[static_cast<unsigned long>(i)];
      const JSON::Value* id = entry.Find(L"Id");
      const JSON::Value* info = entry.Find(L"Info");
      if (id == nullptr || id->Type() != JSON::Type_String || info == nullptr || info->Type() != JSON::Type_Object) {
        continue;
      }
      GroupParticipantInfo participant;
      participant.SetFromJson(*info);
      GroupParticipantsInfos->emplace(static_cast<const std::wstring&>(*id), std::move(participant));
    }
  }
  return result;
}

bool ConversationInfo::operator<(const ConversationInfo& other) const {
  if (PartnerInfo < other.PartnerInfo) return true;
  if (other.PartnerInfo < PartnerInfo) return false;
  if (FloatLess(InGain, other.InGain)) return true;
  if (FloatLess(other.InGain, InGain)) return false;
  if (FloatLess(OutGain, other.OutGain)) return true;
  if (FloatLess(other.OutGain, OutGain)) return false;
  if (PartnerStatus != other.PartnerStatus) return PartnerStatus < other.PartnerStatus;
  if (SelfIntercomState != other.SelfIntercomState) return SelfIntercomState < other.SelfIntercomState;
  if (ConnectionId != other.ConnectionId) return ConnectionId < other.ConnectionId;
  return PartnerIntercomState < other.PartnerIntercomState;
}

}  // namespace TolvaneCommon
