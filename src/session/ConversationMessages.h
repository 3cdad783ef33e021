// The conversation and matrix messages of the shared catalogue: conversation lists, matrix
// states, commutator actions, switching partners off and intercom connection requests. The
// console sends none of them; a received one is read and answered as unexpected.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "intercom/AbonentRef.h"
#include "intercom/ConnectionKinds.h"
#include "intercom/ConversationInfo.h"
#include "intercom/MatrixRecords.h"
#include "intercom/PanelRecords.h"
#include "intercom/TrunkTypes.h"
#include "jsonmsg/JsonMsg.h"
#include "session/SessionMsgBase.h"

namespace Network::Tolvane {

using AbonentRef = TolvaneCommon::IntercomAbonentRef;
// Source first, destination second; "Source" and "Destination" on the wire.
using AbonentRefPair = std::pair<AbonentRef, AbonentRef>;

// Shared lists: a copy of a message holds the same lists. Null and empty both write [];
// reading points every list at a new one.
template <class T>
using SharedList = std::shared_ptr<std::vector<T>>;

class JsonMsgReqConversationsList : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"req-conversations-list";
  JsonMsgReqConversationsList() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  AbonentRef abonent;  // "Abonent"
};

class JsonMsgConversationsList : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"conversations-list";
  JsonMsgConversationsList() : JsonMsg(NameString) {}
  explicit JsonMsgConversationsList(std::wstring_view msgName) : JsonMsg(msgName) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  // Fails with "wrong 'conversations-list' message!" for a list that is no array or holds a
  // value that is no object.
  ErrInfo Deserialize(const JSON::Value& json) override;

  AbonentRef abonent;                                         // "Abonent"
  SharedList<TolvaneCommon::ConversationInfo> conversations;  // "Conversations"
};

class JsonMsgConversationsListUpdate : public JsonMsgConversationsList {
 public:
  static constexpr std::wstring_view NameString = L"conversations-list-update";
  JsonMsgConversationsListUpdate() : JsonMsgConversationsList(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  SharedList<AbonentRef> deletedConversations;  // "DeletedConversations"
};

class JsonMsgMatrixState : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"matrix-state";
  JsonMsgMatrixState() : JsonMsg(NameString) {}
  explicit JsonMsgMatrixState(std::wstring_view msgName) : JsonMsg(msgName) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  // Fails with "Wrong 'matrix-state' message!" for a list that is no array or holds a value that
  // is no object.
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring matrixId;                                                              // "MatrixId"
  SharedList<TolvaneCommon::MatrixAbonentInfo> matrixAbonents;                        // "MatrixAbonents"
  SharedList<TolvaneCommon::MatrixExistingConnectionAbonentsPair> matrixConnections;  // "MatrixConnections"
};

class JsonMsgMatrixStateUpdate : public JsonMsgMatrixState {
 public:
  static constexpr std::wstring_view NameString = L"matrix-state-update";
  JsonMsgMatrixStateUpdate() : JsonMsgMatrixState(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  SharedList<AbonentRef> unboundMatrixAbonents;  // "UnboundMatrixAbonents"
  SharedList<TolvaneCommon::MatrixDeletedConnectionAbonentsPair>
      deletedMatrixConnections;  // "DeletedMatrixConnections"
};

class JsonMsgCommutatorAction : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"commutator-action";

  struct TappedAbonent {
    AbonentRef ref;                           // "Ref"
    TolvaneCommon::CommutatorTapState state;  // "State"
  };

  JsonMsgCommutatorAction() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::optional<std::vector<TolvaneCommon::CommutatorAbonentsRowState>> abonentsRowStates;  // "AbonentsRowStates"
  std::optional<std::vector<TolvaneCommon::CommutatorAbonentSlotState>> abonentSlotStates;  // "AbonentSlotStates"
  std::optional<AbonentRefPair> connectedAbonents;                                          // "ConnectedAbonents"
  std::optional<std::vector<AbonentRefPair>> disconnectedAbonents;                          // "DisconnectedAbonents"
  std::optional<std::vector<AbonentRefPair>> blockedAbonents;                               // "BlockedAbonents"
  std::optional<TappedAbonent> tappedAbonentInfo;                                           // "TappedAbonentInfo"
};

// A partner to switch off and the connection it is in; "ConnectionId" and "PartnerRef".
class OffPartnerInfo {
 public:
  OffPartnerInfo() = default;
  OffPartnerInfo(std::wstring connection, AbonentRef partner)
      : connectionId(std::move(connection)), partnerRef(std::move(partner)) {}
  ErrInfo Serialize(JSON::Value& json) const;
  // Always success; a list reader refuses an element that is no object before calling it.
  ErrInfo Deserialize(const JSON::Value& json);

  std::wstring connectionId;
  AbonentRef partnerRef;
};

class JsonMsgOffPartnerRequest : public JsonMsg, public Kp4xxDeviceStateNotify, public OffPartnerInfo {
 public:
  static constexpr std::wstring_view NameString = L"off-partner-request";
  JsonMsgOffPartnerRequest() : JsonMsg(NameString) {}
  JsonMsgOffPartnerRequest(std::wstring connection, AbonentRef self, AbonentRef partner)
      : JsonMsg(NameString), OffPartnerInfo(std::move(connection), std::move(partner)), selfRef(std::move(self)) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  AbonentRef selfRef;  // "SelfRef"
};

class JsonMsgOffPartnersRequest : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"off-partners-request";
  JsonMsgOffPartnersRequest() : JsonMsg(NameString) {}
  explicit JsonMsgOffPartnersRequest(AbonentRef self) : JsonMsg(NameString), selfRef(std::move(self)) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  AbonentRef selfRef;                        // "SelfRef"
  std::vector<OffPartnerInfo> partnerInfos;  // "PartnerInfos"
};

class JsonMsgTurnOffSpeakingForAllPartners : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"turn-off-speaking-for-all-partners";
  JsonMsgTurnOffSpeakingForAllPartners() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  AbonentRef abonent;  // "Abonent"
};

class JsonMsgCreateIntercomConnection : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"create-icom-connection";
  JsonMsgCreateIntercomConnection() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  AbonentRef self;                                         // "Self"
  AbonentRef partner;                                      // "Partner"
  TolvaneCommon::IntercomConnectionType connectionType{};  // "ConnectionType"
  std::optional<std::uint32_t> selfSlot;                   // "SelfSlot"
};

class JsonMsgRemoveIntercomConnection : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"remove-icom-connection";
  JsonMsgRemoveIntercomConnection() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring connectionId;  // "ConnectionId"
  std::wstring requesterId;   // "RequesterId"
};

}  // namespace Network::Tolvane
