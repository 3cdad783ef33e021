#include "intercom/MatrixRecords.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

const cmn::EnumConvert<CommutatorSlotType>& SlotTypeConv() {
  static const cmn::EnumConvert<CommutatorSlotType> t(
      {{CommutatorSlotType::Source, L"Source"}, {CommutatorSlotType::Destination, L"Destination"}});
  return t;
}

}  // namespace

const std::wstring& CommutatorSlotTypeToStr(CommutatorSlotType type) { return SlotTypeConv().ToStr(type); }

CommutatorSlotType StrToCommutatorSlotType(std::wstring_view text) {
  return SlotTypeConv().ToType(text, CommutatorSlotType::Source);
}

std::optional<CommutatorSlotType> StrToCommutatorSlotTypeOpt(std::wstring_view text) {
  return SlotTypeConv().Find(text);
}

std::optional<CommutatorSlotType> StrOptToCommutatorSlotTypeOpt(const std::optional<std::wstring>& text) {
  return text ? SlotTypeConv().Find(*text) : std::nullopt;
}

CommutatorSlotType GetOppositeSlotType(CommutatorSlotType type) {
  return type == CommutatorSlotType::Source ? CommutatorSlotType::Destination : CommutatorSlotType::Source;
}

void MatrixConnectionInfo::GetToJson(JSON::Value& out) const {
  out[L"IsBlocked"] = IsBlocked;
  out[L"UserCreated"] = UserCreated;
}

bool MatrixConnectionInfo::SetFromJson(const JSON::Value& in) {
  IsBlocked = in.TryGet<bool>(L"IsBlocked", false);
  UserCreated = in.TryGet<std::wstring>(L"UserCreated", {});
  return true;
}

void MatrixConnectionAbonentsPair::GetToJson(JSON::Value& out) const {
  out[L"First"] = First;
  out[L"Second"] = Second;
}

bool MatrixConnectionAbonentsPair::SetFromJson(const JSON::Value& in) {
  First = in.TryGet<std::wstring>(L"First", {});
  Second = in.TryGet<std::wstring>(L"Second", {});
  return true;
}

bool MatrixConnectionAbonentsPair::operator==(const MatrixConnectionAbonentsPair& other) const {
  return (First == other.First && Second == other.Second) || (First == other.Second && Second == other.First);
}

void MatrixExistingConnectionAbonentsPair::GetToJson(JSON::Value& out) const {
  MatrixConnectionAbonentsPair::GetToJson(out);
  ConnectionInfo.GetToJson(out[L"ConnectionInfo"]);
}

bool MatrixExistingConnectionAbonentsPair::SetFromJson(const JSON::Value& in) {
  if (const JSON::Value* info = in.Find(L"ConnectionInfo")) ConnectionInfo.SetFromJson(*info);
  return MatrixConnectionAbonentsPair::SetFromJson(in);
}

void MatrixAbonentInfo::GetToJson(JSON::Value& out) const {
  out.Clear();
  IntercomAbonentInfo::GetToJson(out);
  out[L"NetworkStatus"] = IntercomNetworkStatusToStr(NetworkStatus);
  out[L"Enabled"] = Enabled;
  if (TappingCommutators.empty()) return;
  JSON::Value& tapping = out[L"TappingCommutators"];
  for (const auto& [commutator, state] : TappingCommutators) state.ToJson(tapping[commutator]);
}

bool MatrixAbonentInfo::SetFromJson(const JSON::Value& in) {
  IntercomAbonentInfo::SetFromJson(in);
  NetworkStatus = StrToIntercomNetworkStatus(in.TryGet<std::wstring>(L"NetworkStatus", L"NetDisconnected"));
  Enabled = in.TryGet<bool>(L"Enabled", false);
  TappingCommutators.clear();
  const JSON::Value* tapping = in.Find(L"TappingCommutators");
  if (tapping == nullptr || tapping->Type() != JSON::Type_Object) return true;
  tapping->EnumSubObjects([this](const std::wstring& name, const JSON::Value& value) {
    if (name.empty() || value.Type() != JSON::Type_Object) return;
    CommutatorTapState state;
    state.FromJson(value);
    TappingCommutators.emplace(name, state);
  });
  return true;
}

void CommutatorAbonentSlotState::GetToJson(JSON::Value& out) const {
  out[L"SlotType"] = CommutatorSlotTypeToStr(SlotType);
  out[L"AbonentId"] = AbonentId;
  if (NewSlot) out[L"NewSlot"] = *NewSlot;
  if (RemovedSlot) out[L"RemovedSlot"] = *RemovedSlot;
}

bool CommutatorAbonentSlotState::SetFromJson(const JSON::Value& in) {
  SlotType = StrToCommutatorSlotType(in.TryGet<std::wstring>(L"SlotType", L"Source"));
  AbonentId = in.TryGet<std::wstring>(L"AbonentId", {});
  NewSlot = in.TryGetOpt<std::uint32_t>(L"NewSlot");
  RemovedSlot = in.TryGetOpt<std::uint32_t>(L"RemovedSlot");
  return true;
}

}  // namespace TolvaneCommon
