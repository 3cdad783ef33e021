/*
 * Turns the name of a received message into a new, empty object of the matching class, ready to be
 * filled. A table fixed at compile time pairs the NameString of a class with a function that
 * creates that class, and a lookup walks the table from the top until a name is equal. Nothing is
 * written after start-up, so concurrent lookups need no lock.
 */
#include "session/JsonMsgFactory.h"

#include <array>
#include <string_view>

#include "jsonmsg/CoreMessages.h"
#include "session/AudioMessages.h"
#include "session/ConversationMessages.h"
#include "session/DectMessages.h"
#include "session/DeviceMessages.h"
#include "session/PanelMessages.h"
#include "session/SipMessages.h"
#include "session/TrunkMessages.h"

namespace Network::Tolvane {

// Init of the TCP client hands this object's address to the message exchange, so it has to stay
// alive as long as an exchange may create messages.
JsonMsgFactory _globalJsonMsgFactory;

namespace {

// One row of the table.
struct Entry {
  // A view, not a copy: it points into the class's own NameString, which must therefore live as
  // long as the program.
  std::wstring_view name;
  // A plain function pointer keeps the row a constant expression.
  JsonMsg* (*make)();
};

// Gives every message class a creator of the same signature, so that one pointer type fits all
// rows.
template <class Msg>
JsonMsg* Make() {
  return new Msg();
}

// Takes the name and the creator from the same class, so a row cannot pair one class's name with
// another's object.
template <class Msg>
constexpr Entry E() {
  return {Msg::NameString, &Make<Msg>};
}

// A constant table: nothing to build at run time. Names the factory does not create stay out.
constexpr std::array kEntries{
    // panels
    E<JsonMsgButtonEvent>(),
    E<JsonMsgIntercomGuiAction>(),
    E<JsonMsgIntercomGuiActions>(),
    E<JsonMsgLed>(),
    E<JsonMsgPartnerInfoList>(),
    E<JsonMsgScreen>(),
    // audio, level meters and service
    E<JsonMsgAudioConnect>(),
    E<JsonMsgAudioLogin>(),
    E<JsonMsgBootloader>(),
    E<JsonMsgReset>(),
    E<JsonMsgRestNotificationsReady>(),
    E<JsonMsgStatistics>(),
    E<JsonMsgVuLogin>(),
    // DECT
    E<JsonMsgDectAbonentOwnName>(),
    E<JsonMsgDectAbonentRoamingParam>(),
    E<JsonMsgDectPartnerInfoList>(),
    E<JsonMsgDectRegistrationMode>(),
    E<JsonMsgDectUnitButtonEvent>(),
    E<JsonMsgDectUnitPresence>(),
    E<JsonMsgDectUnregistration>(),
    // SIP and registrations
    E<JsonMsgAbonentSipSessionInfo>(),
    E<JsonMsgAggrPartnerInfoList>(),
    E<JsonMsgDeleteAllRegistrations>(),
    E<JsonMsgDeleteRegistrationById>(),
    E<JsonMsgMakeSipCall>(),
    E<JsonMsgReqAbonentSipSessionInfo>(),
    E<JsonMsgReqAggrPartnerInfoList>(),
    E<JsonMsgReqMakeSipCall>(),
    E<JsonMsgReqSipAbonentHangup>(),
    E<JsonMsgSendDTMF>(),
    E<JsonMsgSipAbonentHangup>(),
    E<JsonMsgSipAriConnectionState>(),
    E<JsonMsgSipAssistantCall>(),
    E<JsonMsgSipError>(),
    E<JsonMsgSipHybridOnAirState>(),
    E<JsonMsgSipSessionInfoList>(),
    E<JsonMsgSipStatusList>(),
    // trunks
    E<JsonMsgReqTrunkConfig>(),
    E<JsonMsgReqTrunkProxyConnections>(),
    E<JsonMsgTrunkConfig>(),
    E<JsonMsgTrunkProxyConnections>(),
    E<JsonMsgTrunkProxyConnectionsUpdate>(),
    // conversations and matrix; the matrix states and "turn-off-speaking-for-all-partners"
    // are not created
    E<JsonMsgCommutatorAction>(),
    E<JsonMsgConversationsList>(),
    E<JsonMsgConversationsListUpdate>(),
    E<JsonMsgCreateIntercomConnection>(),
    E<JsonMsgOffPartnerRequest>(),
    E<JsonMsgOffPartnersRequest>(),
    E<JsonMsgRemoveIntercomConnection>(),
    E<JsonMsgReqConversationsList>(),
    // device login, connect, setup and settings
    E<JsonMsgConnect>(),
    E<JsonMsgIntercomDeviceSettings>(),
    E<JsonMsgLogin>(),
    E<JsonMsgSetRtpEndpoint>(),
    E<JsonMsgSetup>(),
    E<JsonMsgUserAuthorization>(),
    // core
    E<Core::JsonMsgConnectState>(),
    E<Core::JsonMsgServerMode>(),
};

}  // namespace

JsonMsg* JsonMsgFactory::CreateJsonMsg(const std::wstring& name) {
  // The first equal name wins: a second row with the same name would never be reached.
  for (const Entry& entry : kEntries)
    if (entry.name == name) return entry.make();
  return nullptr;
}

}  // namespace Network::Tolvane
