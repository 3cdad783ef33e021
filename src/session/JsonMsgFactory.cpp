#include "session/JsonMsgFactory.h"

#include <array>
#include <string_view>

#include "jsonmsg/CoreMessages.h"
#include "session/AudioMessages.h"
#include "session/PanelMessages.h"

namespace Network::Tolvane {

JsonMsgFactory _globalJsonMsgFactory;

namespace {

struct Entry {
  std::wstring_view name;
  JsonMsg* (*make)();
};

template <class Msg>
JsonMsg* Make() {
  return new Msg();
}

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
    // core
    E<Core::JsonMsgConnectState>(),
    E<Core::JsonMsgServerMode>(),
};

}  // namespace

JsonMsg* JsonMsgFactory::CreateJsonMsg(const std::wstring& name) {
  for (const Entry& entry : kEntries)
    if (entry.name == name) return entry.make();
  return nullptr;
}

}  // namespace Network::Tolvane
