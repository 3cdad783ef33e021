#include "session/ConversationMessages.h"

namespace Network::Tolvane {

namespace {

void WriteRef(JSON::Value& json, std::wstring_view key, const AbonentRef& ref) { ref.GetToJson(json[key]); }

template <class T>
void WriteShared(JSON::Value& json, std::wstring_view key, const SharedList<T>& list) {
  static const std::vector<T> kEmpty;
  WriteList(json, key, list ? *list : kEmpty, [](const T& r, JSON::Value& element) { r.GetToJson(element); });
}

// Fills an already renewed list from the array under `key`; false for a value that is no array
// or an element that does not read, keeping the elements before it. With `objectsOnly` an element
// that is no object does not read.
template <class T>
bool ReadShared(const JSON::Value& json, std::wstring_view key, std::vector<T>& list, bool objectsOnly) {
  const JSON::Value* array = json.FindEx(key).second;
  if (array == nullptr) return true;
  if (array->Type() != JSON::Type_Array) return false;
  list.reserve(array->ArraySize());
  for (std::size_t i = 0; i < array->ArraySize(); ++i) {
    const JSON::Value& element = (*array)[static_cast<unsigned long>(i)];
    if (objectsOnly && element.Type() != JSON::Type_Object) return false;
    T record{};
    try {
      record.SetFromJson(element);
    } catch (...) {
      return false;
    }
    list.push_back(std::move(record));
  }
  return true;
}

ErrInfo Wrong(ErrInfo& err, const wchar_t* text) { return err.StrError(text); }

// The tolerant rule: the leading elements that read; `read` returns false or raises for one that
// does not. A value that is no array gives the empty list.
template <class R, class Read>
void ReadLeading(const JSON::Value& array, std::vector<R>& list, Read read) {
  if (array.Type() != JSON::Type_Array) return;
  for (std::size_t i = 0; i < array.ArraySize(); ++i) {
    R record{};
    try {
      if (!read(record, array[static_cast<unsigned long>(i)])) return;
    } catch (...) {
      return;
    }
    list.push_back(std::move(record));
  }
}

// Absent when the key is missing, else present with the leading elements that read.
template <class R, class Read>
void ReadOptional(const JSON::Value& json, std::wstring_view key, std::optional<std::vector<R>>& part, Read read) {
  part.reset();
  const JSON::Value* array = json.FindEx(key).second;
  if (array == nullptr) return;
  part.emplace();
  ReadLeading(*array, *part, read);
}

void WritePair(const AbonentRefPair& pair, JSON::Value& out) {
  pair.first.GetToJson(out[L"Source"]);
  pair.second.GetToJson(out[L"Destination"]);
}

bool ReadPair(AbonentRefPair& pair, const JSON::Value& in) {
  if (in.Type() != JSON::Type_Object) return false;
  const JSON::Value* source = in.FindEx(L"Source").second;
  const JSON::Value* destination = in.FindEx(L"Destination").second;
  if (source == nullptr || destination == nullptr) return false;
  pair.first.Clear();
  pair.second.Clear();
  pair.first.SetFromJson(*source);
  pair.second.SetFromJson(*destination);
  return true;
}

template <class R>
void WriteOptional(JSON::Value& json, std::wstring_view key, const std::optional<std::vector<R>>& part) {
  if (part) WriteList(json, key, *part, [](const R& r, JSON::Value& element) { r.GetToJson(element); });
}

}  // namespace

ErrInfo JsonMsgReqConversationsList::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) WriteRef(json, L"Abonent", abonent);
  return err;
}

ErrInfo JsonMsgReqConversationsList::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (err.IsOk()) ReadClearedMember(json, L"Abonent", abonent);
  return err;
}

ErrInfo JsonMsgConversationsList::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  WriteRef(json, L"Abonent", abonent);
  WriteShared(json, L"Conversations", conversations);
  return err;
}

ErrInfo JsonMsgConversationsList::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  ReadClearedMember(json, L"Abonent", abonent);
  conversations = std::make_shared<std::vector<TolvaneCommon::ConversationInfo>>();
  if (!ReadShared(json, L"Conversations", *conversations, true))
    return Wrong(err, L"wrong 'conversations-list' message!");
  return err;
}

ErrInfo JsonMsgConversationsListUpdate::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsgConversationsList::Serialize(json);
  if (err.IsOk()) WriteShared(json, L"DeletedConversations", deletedConversations);
  return err;
}

ErrInfo JsonMsgConversationsListUpdate::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsgConversationsList::Deserialize(json);
  if (!err.IsOk()) return err;
  deletedConversations = std::make_shared<std::vector<AbonentRef>>();
  if (!ReadShared(json, L"DeletedConversations", *deletedConversations, false))
    return Wrong(err, L"wrong 'conversations-list-update' message!");
  return err;
}

ErrInfo JsonMsgMatrixState::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"MatrixId"] = matrixId;
  WriteShared(json, L"MatrixAbonents", matrixAbonents);
  WriteShared(json, L"MatrixConnections", matrixConnections);
  return err;
}

ErrInfo JsonMsgMatrixState::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  matrixId = ReadText(json, L"MatrixId");
  matrixAbonents = std::make_shared<std::vector<TolvaneCommon::MatrixAbonentInfo>>();
  matrixConnections = std::make_shared<std::vector<TolvaneCommon::MatrixExistingConnectionAbonentsPair>>();
  if (!ReadShared(json, L"MatrixAbonents", *matrixAbonents, true) ||
      !ReadShared(json, L"MatrixConnections", *matrixConnections, true))
    return Wrong(err, L"Wrong 'matrix-state' message!");
  return err;
}

ErrInfo JsonMsgMatrixStateUpdate::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsgMatrixState::Serialize(json);
  if (!err.IsOk()) return err;
  WriteShared(json, L"UnboundMatrixAbonents", unboundMatrixAbonents);
  WriteShared(json, L"DeletedMatrixConnections", deletedMatrixConnections);
  return err;
}

ErrInfo JsonMsgMatrixStateUpdate::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsgMatrixState::Deserialize(json);
  if (!err.IsOk()) return err;
  unboundMatrixAbonents = std::make_shared<std::vector<AbonentRef>>();
  deletedMatrixConnections = std::make_shared<std::vector<TolvaneCommon::MatrixDeletedConnectionAbonentsPair>>();
  if (!ReadShared(json, L"UnboundMatrixAbonents", *unboundMatrixAbonents, false) ||
      !ReadShared(json, L"DeletedMatrixConnections", *deletedMatrixConnections, true))
    return Wrong(err, L"Wrong 'matrix-state-update' message!");
  return err;
}

ErrInfo JsonMsgCommutatorAction::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  WriteOptional(json, L"AbonentsRowStates", abonentsRowStates);
  WriteOptional(json, L"AbonentSlotStates", abonentSlotStates);
  if (connectedAbonents) WritePair(*connectedAbonents, json[L"ConnectedAbonents"]);
  if (disconnectedAbonents) WriteList(json, L"DisconnectedAbonents", *disconnectedAbonents, WritePair);
  if (blockedAbonents) WriteList(json, L"BlockedAbonents", *blockedAbonents, WritePair);
  if (tappedAbonentInfo) {
    JSON::Value& tapped = json[L"TappedAbonentInfo"];
    tappedAbonentInfo->ref.GetToJson(tapped[L"Ref"]);
    tappedAbonentInfo->state.ToJson(tapped[L"State"]);
  }
  return err;
}

ErrInfo JsonMsgCommutatorAction::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  ReadOptional(json, L"AbonentsRowStates", abonentsRowStates,
               [](TolvaneCommon::CommutatorAbonentsRowState& r, const JSON::Value& in) { return r.SetFromJson(in); });
  ReadOptional(json, L"AbonentSlotStates", abonentSlotStates,
               [](TolvaneCommon::CommutatorAbonentSlotState& r, const JSON::Value& in) { return r.SetFromJson(in); });
  connectedAbonents.reset();
  if (const JSON::Value* connected = json.FindEx(L"ConnectedAbonents").second) {
    connectedAbonents.emplace();
    if (connected->Type() == JSON::Type_Object) {
      if (const JSON::Value* source = connected->FindEx(L"Source").second)
        connectedAbonents->first.SetFromJson(*source);
      if (const JSON::Value* dest = connected->FindEx(L"Destination").second)
        connectedAbonents->second.SetFromJson(*dest);
    }
  }
  ReadOptional(json, L"DisconnectedAbonents", disconnectedAbonents, ReadPair);
  ReadOptional(json, L"BlockedAbonents", blockedAbonents, ReadPair);
  // Present only with both members; a value that is no object counts as without them.
  tappedAbonentInfo.reset();
  const JSON::Value* tapped = json.FindEx(L"TappedAbonentInfo").second;
  if (tapped != nullptr && tapped->Type() == JSON::Type_Object) {
    const JSON::Value* ref = tapped->FindEx(L"Ref").second;
    const JSON::Value* state = tapped->FindEx(L"State").second;
    if (ref != nullptr && state != nullptr) {
      tappedAbonentInfo.emplace();
      tappedAbonentInfo->ref.SetFromJson(*ref);
      tappedAbonentInfo->state.FromJson(*state);
    }
  }
  return err;
}

ErrInfo OffPartnerInfo::Serialize(JSON::Value& json) const {
  json[L"ConnectionId"] = connectionId;
  WriteRef(json, L"PartnerRef", partnerRef);
  return ERR_INFO();
}

ErrInfo OffPartnerInfo::Deserialize(const JSON::Value& json) {
  connectionId = ReadText(json, L"ConnectionId");
  ReadClearedMember(json, L"PartnerRef", partnerRef);
  return ERR_INFO();
}

ErrInfo JsonMsgOffPartnerRequest::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  OffPartnerInfo::Serialize(json);
  WriteRef(json, L"SelfRef", selfRef);
  return err;
}

ErrInfo JsonMsgOffPartnerRequest::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  OffPartnerInfo::Deserialize(json);
  ReadClearedMember(json, L"SelfRef", selfRef);
  return err;
}

ErrInfo JsonMsgOffPartnersRequest::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  WriteRef(json, L"SelfRef", selfRef);
  WriteList(json, L"PartnerInfos", partnerInfos, [](const OffPartnerInfo& r, JSON::Value& out) { r.Serialize(out); });
  return err;
}

ErrInfo JsonMsgOffPartnersRequest::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  ReadClearedMember(json, L"SelfRef", selfRef);
  partnerInfos.clear();
  if (const JSON::Value* array = json.FindEx(L"PartnerInfos").second)
    ReadLeading(*array, partnerInfos, [](OffPartnerInfo& r, const JSON::Value& in) {
      return in.Type() == JSON::Type_Object && r.Deserialize(in).IsOk();
    });
  return err;
}

ErrInfo JsonMsgTurnOffSpeakingForAllPartners::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) WriteRef(json, L"Abonent", abonent);
  return err;
}

ErrInfo JsonMsgTurnOffSpeakingForAllPartners::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (err.IsOk()) ReadClearedMember(json, L"Abonent", abonent);
  return err;
}

ErrInfo JsonMsgCreateIntercomConnection::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  WriteRef(json, L"Self", self);
  WriteRef(json, L"Partner", partner);
  json[L"ConnectionType"] = TolvaneCommon::IntercomConnectionTypeToStr(connectionType);
  if (selfSlot) json[L"SelfSlot"] = static_cast<unsigned int>(*selfSlot);
  return err;
}

ErrInfo JsonMsgCreateIntercomConnection::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  // Missing members keep what the message held.
  if (const JSON::Value* member = json.FindEx(L"Self").second) self.SetFromJson(*member);
  if (const JSON::Value* member = json.FindEx(L"Partner").second) partner.SetFromJson(*member);
  connectionType = TolvaneCommon::StrToIntercomConnectionType(ReadText(json, L"ConnectionType"));
  if (const auto slot = json.TryGetOpt<std::uint32_t>(L"SelfSlot")) selfSlot = slot;
  return err;
}

ErrInfo JsonMsgRemoveIntercomConnection::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"ConnectionId"] = connectionId;
  json[L"RequesterId"] = requesterId;
  return err;
}

ErrInfo JsonMsgRemoveIntercomConnection::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  connectionId = ReadText(json, L"ConnectionId");
  requesterId = ReadText(json, L"RequesterId");
  return err;
}

}  // namespace Network::Tolvane
