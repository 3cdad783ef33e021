#include "session/PanelMessages.h"

namespace Network::Tolvane {

namespace {

void WriteOptText(JSON::Value& json, const wchar_t* key, const std::optional<std::wstring>& text) {
  if (text) json[key] = *text;
}

std::optional<std::wstring> ReadOptText(const JSON::Value& json, const wchar_t* key) {
  return json.TryGetOpt<std::wstring>(key);
}

// The text member when it is a string; nothing otherwise.
const std::wstring* FindText(const JSON::Value& json, const wchar_t* key) {
  const JSON::Value* member = json.FindEx(key).second;
  return member != nullptr && member->Type() == JSON::Type_String ? &static_cast<const std::wstring&>(*member)
                                                                  : nullptr;
}

const JSON::Value* FindObject(const JSON::Value& json, const wchar_t* key) {
  const JSON::Value* member = json.FindEx(key).second;
  return member != nullptr && member->Type() == JSON::Type_Object ? member : nullptr;
}

}  // namespace

// ---- screen

FieldTable JsonMsgScreen::_Table() {
  return {{L"screen_id", &screenId}, {L"x", &x}, {L"y", &y}, {L"width", &width}, {L"height", &height}};
}

JsonMsgScreen::JsonMsgScreen(const JsonMsgScreen& other)
    : EasySerializableMsgBase(other),
      screenId(other.screenId),
      x(other.x),
      y(other.y),
      width(other.width),
      height(other.height),
      deviceId(other.deviceId) {
  SetFieldTable(_Table());
}

JsonMsgScreen& JsonMsgScreen::operator=(const JsonMsgScreen& other) {
  EasySerializableMsgBase::operator=(other);
  screenId = other.screenId;
  x = other.x;
  y = other.y;
  width = other.width;
  height = other.height;
  deviceId = other.deviceId;
  return *this;
}

ErrInfo JsonMsgScreen::Serialize(JSON::Value& json) const {
  ErrInfo err = EasySerializableMsgBase::Serialize(json);
  if (!err.IsOk()) return err;
  WriteOptText(json, L"device_id", deviceId);
  return err;
}

ErrInfo JsonMsgScreen::Deserialize(const JSON::Value& json) {
  ErrInfo err = EasySerializableMsgBase::Deserialize(json);
  if (!err.IsOk()) return err;
  deviceId = ReadOptText(json, L"device_id");
  return err;
}

// ---- btn

FieldTable JsonMsgButtonEvent::_Table() {
  return {{L"btn_id", &btn}, {L"direction_id", &direction}, {L"action", &action}};
}

JsonMsgButtonEvent::JsonMsgButtonEvent(const JsonMsgButtonEvent& other)
    : EasySerializableMsgBase(other),
      btn(other.btn),
      direction(other.direction),
      action(other.action),
      deviceId(other.deviceId) {
  SetFieldTable(_Table());
}

JsonMsgButtonEvent& JsonMsgButtonEvent::operator=(const JsonMsgButtonEvent& other) {
  EasySerializableMsgBase::operator=(other);
  btn = other.btn;
  direction = other.direction;
  action = other.action;
  deviceId = other.deviceId;
  return *this;
}

ErrInfo JsonMsgButtonEvent::Serialize(JSON::Value& json) const {
  ErrInfo err = EasySerializableMsgBase::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"btn_id"] = static_cast<unsigned int>(btn);
  json[L"direction_id"] = static_cast<unsigned int>(direction);
  json[L"action"] = static_cast<unsigned int>(action);
  WriteOptText(json, L"device_id", deviceId);
  return err;
}

ErrInfo JsonMsgButtonEvent::Deserialize(const JSON::Value& json) {
  ErrInfo err = EasySerializableMsgBase::Deserialize(json);
  if (!err.IsOk()) return err;
  // The signed reading decides: a negative number keeps its 32-bit pattern, one above the signed
  // range reads 0.
  btn = static_cast<std::uint32_t>(ReadI32(json, L"btn_id"));
  direction = static_cast<std::uint32_t>(ReadI32(json, L"direction_id"));
  action = static_cast<std::uint32_t>(ReadI32(json, L"action"));
  deviceId = ReadOptText(json, L"device_id");
  return err;
}

// ---- led

FieldTable JsonMsgLed::_Table() { return {{L"led_id", &ledId}, {L"red", &red}, {L"green", &green}, {L"blue", &blue}}; }

JsonMsgLed::JsonMsgLed(const JsonMsgLed& other)
    : EasySerializableMsgBase(other), ledId(other.ledId), red(other.red), green(other.green), blue(other.blue) {
  SetFieldTable(_Table());
}

JsonMsgLed& JsonMsgLed::operator=(const JsonMsgLed& other) {
  EasySerializableMsgBase::operator=(other);
  ledId = other.ledId;
  red = other.red;
  green = other.green;
  blue = other.blue;
  return *this;
}

// ---- partner-info-list

FieldTable JsonMsgPartnerInfoList::_Table() {
  return {{L"intercom_self_state", &intercomSelfState}, {L"intercom_partner_state", &intercomPartnerState}};
}

JsonMsgPartnerInfoList::JsonMsgPartnerInfoList(const JsonMsgPartnerInfoList& other)
    : EasySerializableMsgBase(other),
      intercomSelfState(other.intercomSelfState),
      intercomPartnerState(other.intercomPartnerState) {
  SetFieldTable(_Table());
}

JsonMsgPartnerInfoList& JsonMsgPartnerInfoList::operator=(const JsonMsgPartnerInfoList& other) {
  EasySerializableMsgBase::operator=(other);
  intercomSelfState = other.intercomSelfState;
  intercomPartnerState = other.intercomPartnerState;
  return *this;
}

// ---- intercom actions

void IntercomGuiAction::GetToJson(JSON::Value& out) const {
  out[L"ConnectionId"] = ConnectionId;
  Abonent.GetToJson(out[L"Abonent"]);
  Partner.GetToJson(out[L"Partner"]);
  if (SelfState) out[L"SelfState"] = TolvaneCommon::IntercomConnectionStateToStr(*SelfState);
  if (SelfDialogMode) out[L"SelfDialogMode"] = TolvaneCommon::IntercomDialogModeToStr(*SelfDialogMode);
  if (SelfCallState) out[L"SelfCallState"] = TolvaneCommon::IntercomCallStateToStr(*SelfCallState);
  if (AbonentInGain) out[L"AbonentInGain"] = static_cast<double>(*AbonentInGain);
  if (AbonentOutGain) out[L"AbonentOutGain"] = static_cast<double>(*AbonentOutGain);
  if (PartnerAutoMuteState) out[L"PartnerAutoMuteState"] = *PartnerAutoMuteState;
  if (SelfAutoMuteState) out[L"SelfAutoMuteState"] = *SelfAutoMuteState;
  if (DoShowCallStateIndicator) out[L"DoShowCallStateIndicator"] = *DoShowCallStateIndicator;
  if (IgnoreConnection) out[L"IgnoreConnection"] = *IgnoreConnection;
  if (Slot) Slot->GetToJson(out[L"Slot"]);
}

bool IntercomGuiAction::SetFromJson(const JSON::Value& in) {
  if (const std::wstring* id = FindText(in, L"ConnectionId")) ConnectionId = *id;
  Abonent.Clear();
  if (const JSON::Value* abonent = FindObject(in, L"Abonent")) Abonent.SetFromJson(*abonent);
  Partner.Clear();
  if (const JSON::Value* partner = FindObject(in, L"Partner")) Partner.SetFromJson(*partner);
  if (const std::wstring* text = FindText(in, L"SelfState"))
    SelfState = TolvaneCommon::StrToIntercomConnectionState(*text);
  if (const std::wstring* text = FindText(in, L"SelfDialogMode"))
    SelfDialogMode = TolvaneCommon::StrToIntercomDialogMode(*text);
  if (const std::wstring* text = FindText(in, L"SelfCallState"))
    SelfCallState = TolvaneCommon::StrToIntercomCallState(*text);
  AbonentInGain = in.TryGetOpt<float>(L"AbonentInGain");
  AbonentOutGain = in.TryGetOpt<float>(L"AbonentOutGain");
  PartnerAutoMuteState = in.TryGetOpt<bool>(L"PartnerAutoMuteState");
  SelfAutoMuteState = in.TryGetOpt<bool>(L"SelfAutoMuteState");
  DoShowCallStateIndicator = in.TryGetOpt<bool>(L"DoShowCallStateIndicator");
  IgnoreConnection = in.TryGetOpt<bool>(L"IgnoreConnection");
  if (const JSON::Value* slotJson = FindObject(in, L"Slot")) {
    // A slot that does not read counts as missing.
    try {
      TolvaneCommon::IntercomSlot slot;
      if (slot.SetFromJson(*slotJson)) Slot = std::move(slot);
    } catch (...) {
    }
  }
  return true;
}

ErrInfo JsonMsgIntercomGuiAction::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  GetToJson(json);
  return err;
}

ErrInfo JsonMsgIntercomGuiAction::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  ConnectionId.clear();
  SetFromJson(json);
  return err;
}

ErrInfo JsonMsgIntercomGuiActions::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  JSON::Value& list = json[L"Actions"];
  list.SetTypeArray();
  for (std::size_t i = 0; i < Actions.size(); ++i) {
    JSON::Value& element = list[static_cast<unsigned long>(i)];
    element.SetTypeObject();
    Actions[i].GetToJson(element);
  }
  return err;
}

ErrInfo JsonMsgIntercomGuiActions::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  Actions.clear();
  const JSON::Value* list = json.FindEx(L"Actions").second;
  if (list == nullptr || list->Type() != JSON::Type_Array) return err;
  for (std::size_t i = 0; i < list->ArraySize(); ++i) {
    const JSON::Value& element = (*list)[static_cast<unsigned long>(i)];
    if (element.Type() != JSON::Type_Object) break;
    IntercomGuiAction action;
    action.SetFromJson(element);
    Actions.push_back(std::move(action));
  }
  return err;
}

}  // namespace Network::Tolvane
