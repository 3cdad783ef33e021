// The conversation and matrix messages: shared lists that always read non-null, the malformed
// lists that fail with their message's text, the tolerant optional parts of a commutator action,
// and the requests' fallbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MsgTestSupport.h"
#include "session/ConversationMessages.h"
#include "session/JsonMsgFactory.h"

namespace {

using namespace Network::Tolvane;
using sessiontest::Msg;
using sessiontest::Read;
using sessiontest::Write;

// Each test writes JSON members as text, lets a message class read them and checks the resulting
// fields, or writes a message out and checks the JSON. Error serves the cases that may fail and
// gives back the failure's text, while Read and Write serve those that look at values. The tests
// pin how each field treats a wrong or absent value: some fail the message, some fall back to a
// default, some drop the element. The last test goes through the global factory and checks the
// dynamic type behind each name.
bool Has(const JSON::Value& json, const wchar_t* key) { return json.FindEx(key).second != nullptr; }

// Wraps the members under the class's own NameString and deserializes them into the caller's
// object, which stays available so that a test can look at what was read before the failure.
// Success comes back as an empty string.
template <class M>
std::wstring Error(M& msg, const std::wstring& members) {
  const ErrInfo err = msg.Deserialize(Msg(std::wstring(M::NameString), members));
  return err.IsOk() ? std::wstring() : err.Silent().GetErrorTextShort();
}

TEST(SessionConversationMessages, SharedListsReadNonNullAndMalformedListsFail) {
  const JSON::Value fresh = Write(JsonMsgConversationsListUpdate());
  EXPECT_EQ(fresh[L"Conversations"].ArraySize(), 0u);
  EXPECT_EQ(fresh[L"DeletedConversations"].ArraySize(), 0u);
  JsonMsgConversationsListUpdate back;
  ASSERT_TRUE(back.Deserialize(fresh).IsOk());
  // Stops here if either pointer is null, since the next line dereferences one of them.
  ASSERT_TRUE(back.conversations && back.deletedConversations);
  EXPECT_TRUE(back.conversations->empty());

  struct Case {
    const wchar_t* members;
    const wchar_t* error;
  };
  // The text names the message whose list is at fault, not the one being read: a bad Conversations
  // list inside an update reports 'conversations-list'. The lists also differ in strictness: a 5
  // among Conversations fails the message, while a 5 among DeletedConversations is accepted.
  const Case conversations[] = {
      {L"\"Abonent\":{\"Id\":\"a\"},\"Conversations\":{}", L"wrong 'conversations-list' message!"},
      {L"\"Abonent\":{\"Id\":\"a\"},\"Conversations\":[{},5]", L"wrong 'conversations-list' message!"},
      {L"\"Abonent\":{\"Id\":\"a\"},\"DeletedConversations\":\"x\"", L"wrong 'conversations-list-update' message!"},
      {L"\"Abonent\":{\"Id\":\"a\"},\"DeletedConversations\":[5,{\"Id\":\"d\"}]", L""},
  };
  for (const Case& c : conversations) {
    JsonMsgConversationsListUpdate msg;
    const std::wstring got = Error(msg, c.members);
    // Success needs its own comparison, because find with an empty string matches at position 0 of
    // whatever text came back, and the check below would then pass for a failure too.
    if (*c.error == L'\0') {
      EXPECT_EQ(got, L"");
    } else {
      EXPECT_NE(got.find(c.error), std::wstring::npos);
    }
    EXPECT_EQ(msg.abonent.Id, L"a");  // read before the lists
  }
  // The 5 is not skipped: it becomes a default AbonentRef and keeps its place, so the list has 2
  // elements and "d" stays at index 1.
  const auto deleted = Read<JsonMsgConversationsListUpdate>(L"\"DeletedConversations\":[5,{\"Id\":\"d\"}]");
  ASSERT_EQ(deleted.deletedConversations->size(), 2u);
  EXPECT_EQ((*deleted.deletedConversations)[0], AbonentRef());
  EXPECT_EQ((*deleted.deletedConversations)[1].Id, L"d");

  // The first two cases break lists that report as 'matrix-state', the last two break lists that
  // report as 'matrix-state-update'. The third pairs a bad list with a well-formed
  // DeletedMatrixConnections.
  const Case matrices[] = {
      {L"\"MatrixId\":\"m\",\"MatrixAbonents\":7,\"MatrixConnections\":[{}]", L"Wrong 'matrix-state' message!"},
      {L"\"MatrixId\":\"m\",\"MatrixConnections\":[\"x\"]", L"Wrong 'matrix-state' message!"},
      {L"\"MatrixId\":\"m\",\"UnboundMatrixAbonents\":\"x\",\"DeletedMatrixConnections\":[{}]",
       L"Wrong 'matrix-state-update' message!"},
      {L"\"MatrixId\":\"m\",\"DeletedMatrixConnections\":[1]", L"Wrong 'matrix-state-update' message!"},
  };
  for (const Case& c : matrices) {
    JsonMsgMatrixStateUpdate msg;
    EXPECT_NE(Error(msg, c.members).find(c.error), std::wstring::npos) << c.error;
    EXPECT_EQ(msg.matrixId, L"m");
    ASSERT_TRUE(msg.matrixConnections);
    // Holds in the third case as well, where the deleted list itself is good: after the failure
    // its one element must not show up in the message.
    EXPECT_TRUE(!msg.deletedMatrixConnections || msg.deletedMatrixConnections->empty());
  }
  // A number is not converted to text, so the id reads as empty without failing, and the two
  // absent lists still get objects behind their pointers.
  const auto matrix = Read<JsonMsgMatrixState>(L"\"MatrixId\":5");
  EXPECT_EQ(matrix.matrixId, L"");
  ASSERT_TRUE(matrix.matrixAbonents && matrix.matrixConnections);
  // A copy shares the lists.
  JsonMsgMatrixState copy = matrix;
  EXPECT_EQ(copy.matrixAbonents.get(), matrix.matrixAbonents.get());
}

TEST(SessionConversationMessages, CommutatorActionParts) {
  // Parts that were never set leave no key at all in the JSON, which is what lets a reader tell
  // them from the empty lists tried next.
  const JSON::Value fresh = Write(JsonMsgCommutatorAction());
  for (const wchar_t* key : {L"AbonentsRowStates", L"AbonentSlotStates", L"ConnectedAbonents", L"DisconnectedAbonents",
                             L"BlockedAbonents", L"TappedAbonentInfo"})
    EXPECT_FALSE(Has(fresh, key));
  // An optional list that is set but empty must survive the round trip as set. Comparing an
  // optional with a vector is false when the optional holds nothing, so the two equality checks
  // below prove both presence and emptiness.
  JsonMsgCommutatorAction emptyLists;
  emptyLists.abonentSlotStates.emplace();
  emptyLists.blockedAbonents.emplace();
  JsonMsgCommutatorAction back;
  ASSERT_TRUE(back.Deserialize(Write(emptyLists)).IsOk());
  EXPECT_EQ(back.abonentSlotStates, std::vector<TolvaneCommon::CommutatorAbonentSlotState>{});
  EXPECT_EQ(back.blockedAbonents, std::vector<AbonentRefPair>{});
  EXPECT_FALSE(back.abonentsRowStates);
  EXPECT_FALSE(back.disconnectedAbonents);

  const auto msg = Read<JsonMsgCommutatorAction>(
      L"\"AbonentsRowStates\":{},\"ConnectedAbonents\":{},"
      L"\"DisconnectedAbonents\":[{\"Source\":{\"Id\":\"s1\"},\"Destination\":{\"Id\":\"d1\"}},"
      L"{\"Source\":{},\"Destination\":{}},{\"Source\":{\"Id\":\"s3\"}},{\"Source\":{},\"Destination\":{}}],"
      L"\"BlockedAbonents\":[{\"Source\":{\"Id\":\"b\"},\"Destination\":{}}],"
      L"\"TappedAbonentInfo\":{\"Ref\":{\"Id\":\"t\"},\"State\":{}}");
  // An object in place of the list gives a present, empty list, neither a failure nor an absent
  // part. Likewise the empty ConnectedAbonents object gives a present pair of default references.
  EXPECT_EQ(msg.abonentsRowStates, std::vector<TolvaneCommon::CommutatorAbonentsRowState>{});
  EXPECT_EQ(msg.connectedAbonents, AbonentRefPair());
  ASSERT_TRUE(msg.disconnectedAbonents);
  // Four pairs go in and two stay. Only the count and the first pair, s1 with d1, are pinned here.
  // The blocked pair below shows that an empty Destination alone does not drop a pair.
  ASSERT_EQ(msg.disconnectedAbonents->size(), 2u);
  EXPECT_EQ(msg.disconnectedAbonents->front().second.Id, L"d1");
  ASSERT_EQ(msg.blockedAbonents->size(), 1u);
  ASSERT_TRUE(msg.tappedAbonentInfo);
  EXPECT_EQ(msg.tappedAbonentInfo->ref.Id, L"t");
  // An incomplete object, an array and a string all leave the part unset.
  for (const wchar_t* tapped :
       {L"\"TappedAbonentInfo\":{\"Ref\":{}}", L"\"TappedAbonentInfo\":[1,2]", L"\"TappedAbonentInfo\":\"x\""})
    EXPECT_FALSE(Read<JsonMsgCommutatorAction>(tapped).tappedAbonentInfo);
}

TEST(SessionConversationMessages, RequestsAndTheirFallbacks) {
  const JsonMsgOffPartnerRequest off(L"c1", AbonentRef{TolvaneCommon::IntercomAbonentTypes::Abonent, L"self"},
                                     AbonentRef{TolvaneCommon::IntercomAbonentTypes::Abonent, L"partner"});
  // Self and partner have the same type in the constructor, so swapping them would still compile;
  // checking each Id under its own key catches that.
  const JSON::Value written = Write(off);
  EXPECT_EQ(static_cast<const std::wstring&>(written[L"PartnerRef"][L"Id"]), L"partner");
  EXPECT_EQ(static_cast<const std::wstring&>(written[L"SelfRef"][L"Id"]), L"self");
  EXPECT_TRUE(off.DoesSignalKp4xxDeviceState());
  JsonMsgOffPartnerRequest offBack;
  ASSERT_TRUE(offBack.Deserialize(written).IsOk());
  EXPECT_EQ(offBack.connectionId, L"c1");
  EXPECT_EQ(offBack.partnerRef.Id, L"partner");

  const auto partners = Read<JsonMsgOffPartnersRequest>(
      L"\"PartnerInfos\":[{\"ConnectionId\":\"c\",\"PartnerRef\":{\"Id\":\"p\"}},3,{\"ConnectionId\":\"d\"}]");
  // Of three entries only the first stays: the 3 is no object and the last has no PartnerRef.
  // Unlike DeletedConversations, this list drops such elements instead of filling in defaults.
  ASSERT_EQ(partners.partnerInfos.size(), 1u);
  EXPECT_EQ(partners.partnerInfos[0].partnerRef.Id, L"p");
  EXPECT_EQ(Write(JsonMsgOffPartnersRequest())[L"PartnerInfos"].ArraySize(), 0u);

  struct Create {
    const wchar_t* members;
    std::optional<std::uint32_t> slot;
    TolvaneCommon::IntercomConnectionType type;
  };
  // Slot 0 is a real value, distinct from no slot. Type names match by exact case, so
  // "groupconnection" falls back to PartnerConnection just as a missing type does.
  const Create creates[] = {
      {L"", std::nullopt, TolvaneCommon::IntercomConnectionType::PartnerConnection},
      {L"\"SelfSlot\":0,\"ConnectionType\":\"GroupConnection\"", 0u,
       TolvaneCommon::IntercomConnectionType::GroupConnection},
      {L"\"ConnectionType\":\"groupconnection\"", std::nullopt,
       TolvaneCommon::IntercomConnectionType::PartnerConnection},
  };
  for (const Create& c : creates) {
    const auto msg = Read<JsonMsgCreateIntercomConnection>(c.members);
    EXPECT_EQ(msg.selfSlot, c.slot);
    EXPECT_EQ(msg.connectionType, c.type);
    // Tested by presence and not by value: slot 0 must be written, and an unset slot must leave
    // the key out.
    EXPECT_EQ(Has(Write(msg), L"SelfSlot"), c.slot.has_value());
  }
  const auto remove = Read<JsonMsgRemoveIntercomConnection>(L"\"ConnectionId\":\"c\"");
  EXPECT_EQ(remove.connectionId, L"c");
  EXPECT_EQ(remove.requesterId, L"");
}

TEST(SessionConversationMessages, FactoryCreatesEightAndLeavesOutThree) {
  struct Known {
    const wchar_t* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    bool (*isClass)(Network::JsonMsg*);
  };
  const Known known[] = {
      {L"req-conversations-list",
       [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgReqConversationsList*>(m) != nullptr; }},
      {L"conversations-list",
       [](Network::JsonMsg* m) {
         // An update object that derives from the list class would pass the first cast alone, so
         // the second makes sure the factory did not return an update for the plain name.
         return dynamic_cast<JsonMsgConversationsList*>(m) != nullptr &&
                dynamic_cast<JsonMsgConversationsListUpdate*>(m) == nullptr;
       }},
      {L"conversations-list-update",
       [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgConversationsListUpdate*>(m) != nullptr; }},
      {L"commutator-action", [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgCommutatorAction*>(m) != nullptr; }},
      {L"off-partner-request",
       [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgOffPartnerRequest*>(m) != nullptr; }},
      {L"off-partners-request",
       [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgOffPartnersRequest*>(m) != nullptr; }},
      {L"create-icom-connection",
       [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgCreateIntercomConnection*>(m) != nullptr; }},
      {L"remove-icom-connection",
       [](Network::JsonMsg* m) { return dynamic_cast<JsonMsgRemoveIntercomConnection*>(m) != nullptr; }},
  };
  for (const Known& k : known) {
    // The factory returns a raw pointer that the caller owns; the smart pointer frees it on each
    // pass, also when an assertion leaves the test early.
    const std::unique_ptr<Network::JsonMsg> msg(_globalJsonMsgFactory.CreateJsonMsg(k.name));
    ASSERT_NE(msg, nullptr);
    EXPECT_TRUE(k.isClass(msg.get()));
    EXPECT_EQ(msg->name, k.name);
  }
  // These names give null. The matrix messages have classes, used directly above, but cannot be
  // made by name. The last two names miss a known one by a final "s" and by a capital letter, so
  // the lookup needs an exact match.
  for (const wchar_t* absent : {L"matrix-state", L"matrix-state-update", L"turn-off-speaking-for-all-partners",
                                L"commutator-actions", L"Conversations-list"})
    EXPECT_EQ(std::unique_ptr<Network::JsonMsg>(_globalJsonMsgFactory.CreateJsonMsg(absent)), nullptr);
}

}  // namespace
