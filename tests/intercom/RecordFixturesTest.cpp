#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "IntercomTestSupport.h"
#include "intercom/ConnectionKinds.h"
#include "intercom/ConversationInfo.h"
#include "intercom/DectRecords.h"
#include "intercom/IntercomSlot.h"
#include "intercom/MatrixRecords.h"
#include "intercom/SipRecords.h"
#include "intercom/TrunkTypes.h"

namespace {

using namespace TolvaneCommon;
using intercomtest::Json;

// Reads the fixture into a fresh record and writes it into a fresh value.
template <class Record>
std::wstring ReadWrite(const std::wstring& fixture) {
  Record record{};
  JSON::Value out;
  if constexpr (requires { record.SetFromJson(JSON::Value()); }) {
    record.SetFromJson(Json(fixture));
    record.GetToJson(out);
  } else {
    record.FromJson(Json(fixture));
    record.ToJson(out);
  }
  return out.GetString();
}

// Each record read from a small fixture writes the same text back.
TEST(RecordFixtures, ReadAndWrittenBackAsTheSameText) {
  struct Case {
    std::wstring name;
    std::function<std::wstring(const std::wstring&)> readWrite;
    std::wstring fixture;
  };
  const std::vector<Case> cases = {
      {L"IntercomAbonentInfo", ReadWrite<IntercomAbonentInfo>,
       LR"({"Caps":"WithControl","CellType":"Enforced","DesktopSystemName":"Linux","DevType":"Desktop","Name":"Op",)"
       LR"("Ref":{"Id":"D.01","Type":"Abonent"},"SipStatus":"Online"})"},
      {L"TrunkProxyAbonentInfo", ReadWrite<TrunkProxyAbonentInfo>,
       LR"({"IcomState":{"ConnectState":"Listen","DialogMode":"ListeningDialog","OperationMode":"OffListenDialog",)"
       LR"("Role":"Default","SpeakControlMode":"Auto","StateControlMode":"Classic","TapMode":"TapAbonent",)"
       LR"("VoxMode":"ListenDialog"},"Info":{"Caps":"WithoutControl","CellType":"Regular","DevType":"Trunk",)"
       LR"("Name":"","Ref":{"Id":"T.01","Type":"Abonent"}},"IsIgnoringConnection":true,"NetStatus":"NetConnected"})"},
      {L"CommutatorTapState", ReadWrite<CommutatorTapState>, LR"({"IcomState":"Tap","OutGain":-6.5})"},
      {L"IntercomSlot", ReadWrite<IntercomSlot>, LR"({"SlotType":"Slot","Slots":[4,2]})"},
      {L"SipTransportInfo", ReadWrite<SipTransportInfo>,
       LR"({"BindAddress":"0.0.0.0","InternalId":3,"InternalInfo":"i","InternalKey":"k","Port":5070,"PortRange":100,)"
       LR"("PublicAddress":"","Type":"TCP6","UserName":"u"})"},
      {L"SipAbonentStatus", ReadWrite<SipAbonentStatus>,
       LR"({"AbonentId":"S.01","Active":true,"EndTime":"","ErrorStr":"","StartTime":"12:00","Status":"Conversation"})"},
      {L"SipCallStatus", ReadWrite<SipCallStatus>,
       LR"({"AccountId":1,"CallId":7,"CallState":"EARLY","CallerId":"c","Direction":"in","DisplayName":"D",)"
       LR"("RemoteUri":"sip:x"})"},
      {L"SipAccountStatus", ReadWrite<SipAccountStatus>,
       LR"({"AccountId":2,"AccountUri":"sip:a","Configured":true,"LastReason":"OK","RegStatus":"200"})"},
      {L"MatrixExistingConnectionAbonentsPair", ReadWrite<MatrixExistingConnectionAbonentsPair>,
       LR"({"ConnectionInfo":{"IsBlocked":true,"UserCreated":"admin"},"First":"a","Second":"b"})"},
      {L"CommutatorAbonentSlotState", ReadWrite<CommutatorAbonentSlotState>,
       LR"({"AbonentId":"A","NewSlot":3,"SlotType":"Destination"})"},
      {L"DectUnregistrationInfo", ReadWrite<DectUnregistrationInfo>, LR"({"ChannelNum":2,"UnitId":"u1"})"},
      {L"AggrPartnerInfo", ReadWrite<AggrPartnerInfo>,
       LR"({"PartnerAggrNetStatus":"NetConnected","PartnerAggrState":"Dialog","Self":{"Id":"G","Type":"Group"}})"},
      {L"DynamicConnectionSpecificData", ReadWrite<DynamicConnectionSpecificData>,
       LR"({"CreatorId":"op","TimeToRemove":1700000000})"},
      {L"GroupParticipantInfo", ReadWrite<GroupParticipantInfo>,
       LR"({"DeviceType":"KP412","DisplayName":"M","Enabled":true,"HasSignal":false,"IcomState":{"ConnectState":"Off",)"
       LR"("DialogMode":"ListeningDialog","OperationMode":"ForcedOff","Role":"Default","SpeakControlMode":"Unavailable",)"
       LR"("StateControlMode":"Classic","TapMode":"TapAbonent","VoxMode":"ListenDialog"},"Id":"m","InGain":1.5,)"
       LR"("NetworkState":"NetConnected","OutGain":0.0})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.readWrite(c.fixture), c.fixture) << text::UTF16_UTF8(c.name);
}

}  // namespace
