#include "intercom/SipAbonentInfo.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

const cmn::EnumConvert<EGroupVisualRepresentationType>& GroupReprConv() {
  using G = EGroupVisualRepresentationType;
  static const cmn::EnumConvert<EGroupVisualRepresentationType> t({{G::None, L"None"},
                                                                   {G::Group, L"Group"},
                                                                   {G::MultiabonentReferenced, L"MultiabonentReferenced"},
                                                                   {G::HasReplicationMaster, L"HasReplicationMaster"},
                                                                   {G::SelfReplicationMaster, L"SelfReplicationMaster"}});
  return t;
}

const cmn::EnumConvert<IntercomNetworkStatus>& NetStatusConv() {
  static const cmn::EnumConvert<IntercomNetworkStatus> t(
      {{IntercomNetworkStatus::NetDisconnected, L"NetDisconnected"}, {IntercomNetworkStatus::NetConnected, L"NetConnected"}});
  return t;
}

const cmn::EnumConvert<IntercomPartnerCaps>& CapsConv() {
  static const cmn::EnumConvert<IntercomPartnerCaps> t(
      {{IntercomPartnerCaps::WithControl, L"WithControl"}, {IntercomPartnerCaps::WithoutControl, L"WithoutControl"}});
  return t;
}

const cmn::EnumConvert<IntercomAbonentCellTypes>& CellConv() {
  using C = IntercomAbonentCellTypes;
  static const cmn::EnumConvert<IntercomAbonentCellTypes> t(
      {{C::Regular, L"Regular"}, {C::Enforced, L"Enforced"}, {C::PreAssigned, L"PreAssigned"}});
  return t;
}

}  // namespace

void SipAbonentInfo::GetToJson(JSON::Value& out) const {
  out[L"DeviceId"] = DeviceId;
  out[L"AbonentId"] = AbonentId;
  out[L"Title"] = Title;
  out[L"Status"] = SipStatus2Str(Status);
}

bool SipAbonentInfo::SetFromJson(const JSON::Value& in) {
  DeviceId = in.TryGet<std::wstring>(L"DeviceId", {});
  AbonentId = in.TryGet<std::wstring>(L"AbonentId", {});
  Title = in.TryGet<std::wstring>(L"Title", {});
  Status = Str2SipStatus(in.TryGet<std::wstring>(L"Status", SipStatus2Str(SipStatus::Disabled)));
  return true;
}

void ToJson(JSON::Value& out, const SpecialAbilitySet& abilities) {
  out.Clear();
  out.SetTypeArray();
  if (abilities.empty()) {
    out[0u] = EConnectionSpecialAbilityToStr(EConnectionSpecialAbility::NoAbility);
    return;
  }
  unsigned index = 0;
  for (const EConnectionSpecialAbility ability : abilities) out[index++] = EConnectionSpecialAbilityToStr(ability);
}

void ToJson(JSON::Value& out, const SpecialAbilities& abilities) {
  out.Clear();
  out.SetTypeArray();
  ToJson(out[0u], abilities[0]);
  ToJson(out[1u], abilities[1]);
}

void FromJson(SpecialAbilitySet& abilities, const JSON::Value& in) {
  if (in.Type() != JSON::Type_Array) return;
  for (std::size_t i = 0; i < in.ArraySize(); ++i) {
    const JSON::Value& element = in[static_cast<unsigned long>(i)];
    if (element.Type() != JSON::Type_String) break;
    EConnectionSpecialAbility ability;
    if (FindEConnectionSpecialAbility(static_cast<const std::wstring&>(element), ability)) abilities.insert(ability);
  }
}

void FromJson(SpecialAbilities& abilities, const JSON::Value& in) {
  abilities[0].clear();
  abilities[1].clear();
  if (in.Type() != JSON::Type_Array) return;
  if (in.ArraySize() >= 1) FromJson(abilities[0], in[0u]);
  if (in.ArraySize() >= 2) FromJson(abilities[1], in[1u]);
}

const std::wstring& GroupVisualRepresentationType2Str(EGroupVisualRepresentationType type) {
  return GroupReprConv().ToStr(type);
}
std::optional<EGroupVisualRepresentationType> Str2GroupVisualRepresentationType(std::wstring_view text) {
  return GroupReprConv().Find(text);
}
const std::wstring& IntercomNetworkStatusToStr(IntercomNetworkStatus status) { return NetStatusConv().ToStr(status); }
IntercomNetworkStatus StrToIntercomNetworkStatus(std::wstring_view text) {
  return NetStatusConv().ToType(text, IntercomNetworkStatus::NetDisconnected);
}
const std::wstring& IntercomPartnerCapsToStr(IntercomPartnerCaps caps) { return CapsConv().ToStr(caps); }
IntercomPartnerCaps StrToIntercomPartnerCaps(std::wstring_view text) {
  return CapsConv().ToType(text, IntercomPartnerCaps::WithControl);
}
const std::wstring& IntercomAbonentCellTypeToStr(IntercomAbonentCellTypes type) { return CellConv().ToStr(type); }
IntercomAbonentCellTypes StrToIntercomAbonentCellType(std::wstring_view text) {
  return CellConv().ToType(text, IntercomAbonentCellTypes::Regular);
}

}  // namespace TolvaneCommon
