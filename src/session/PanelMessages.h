// The key panels' messages: screen regions with their bitmap, key actions, lamps, the panel's
// intercom state codes, and the intercom actions of a panel's user interface.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "intercom/AbonentRef.h"
#include "intercom/CallPageEnums.h"
#include "intercom/IntercomEnums.h"
#include "intercom/IntercomSlot.h"
#include "session/SessionMsgBase.h"

namespace Network::Tolvane {

// Server to console: one region of one panel screen. The attachment holds the pixels, one bit per
// pixel in bands of eight rows: byte (row / 8) * width + column, bit row % 8 (lowest first).
class JsonMsgScreen : public EasySerializableMsgBase {
 public:
  static constexpr std::wstring_view NameString = L"screen";
  JsonMsgScreen() : EasySerializableMsgBase(NameString, _Table()) {}
  JsonMsgScreen(const JsonMsgScreen& other);
  JsonMsgScreen& operator=(const JsonMsgScreen& other);
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  // Bytes a region of this size needs.
  static std::size_t BitmapSize(std::uint32_t width, std::uint32_t height) {
    return (static_cast<std::size_t>(height) + 7) / 8 * width;
  }

  std::uint32_t screenId = 0;
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::optional<std::wstring> deviceId;

 private:
  FieldTable _Table();
};

// Console to server: one action on a key, joystick or control of a panel.
class JsonMsgButtonEvent : public EasySerializableMsgBase {
 public:
  static constexpr std::wstring_view NameString = L"btn";
  JsonMsgButtonEvent() : EasySerializableMsgBase(NameString, _Table()) {}
  JsonMsgButtonEvent(std::uint32_t btnId, std::uint32_t directionId, std::uint32_t actionId, std::wstring device)
      : EasySerializableMsgBase(NameString, _Table()),
        btn(btnId),
        direction(directionId),
        action(actionId),
        deviceId(std::move(device)) {}
  JsonMsgButtonEvent(const JsonMsgButtonEvent& other);
  JsonMsgButtonEvent& operator=(const JsonMsgButtonEvent& other);
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::uint32_t btn = 0;
  std::uint32_t direction = 0;  // joystick 0 top, 1 right, 2 bottom, 3 left; 2 for plain keys
  std::uint32_t action = 0;     // 0 clicked, 1 pressed, 2 released
  std::optional<std::wstring> deviceId;

 private:
  FieldTable _Table();
};

// The colour of one lamp of a panel.
class JsonMsgLed : public EasySerializableMsgBase {
 public:
  static constexpr std::wstring_view NameString = L"led";
  JsonMsgLed() : EasySerializableMsgBase(NameString, _Table()) {}
  JsonMsgLed(const JsonMsgLed& other);
  JsonMsgLed& operator=(const JsonMsgLed& other);

  std::uint32_t ledId = 0;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

 private:
  FieldTable _Table();
};

// Two state codes of a panel's intercom.
class JsonMsgPartnerInfoList : public EasySerializableMsgBase {
 public:
  static constexpr std::wstring_view NameString = L"partner-info-list";
  JsonMsgPartnerInfoList() : EasySerializableMsgBase(NameString, _Table()) {}
  JsonMsgPartnerInfoList(const JsonMsgPartnerInfoList& other);
  JsonMsgPartnerInfoList& operator=(const JsonMsgPartnerInfoList& other);

  std::uint32_t intercomSelfState = 0;
  std::uint32_t intercomPartnerState = 0;

 private:
  FieldTable _Table();
};

// One action of a panel's user interface on one intercom connection.
class IntercomGuiAction {
 public:
  void GetToJson(JSON::Value& out) const;
  // Keys of another kind than theirs count as missing; always true.
  bool SetFromJson(const JSON::Value& in);

  std::wstring ConnectionId;
  TolvaneCommon::IntercomAbonentRef Abonent;
  TolvaneCommon::IntercomAbonentRef Partner;
  std::optional<TolvaneCommon::IntercomConnectionState> SelfState;
  std::optional<TolvaneCommon::IntercomDialogMode> SelfDialogMode;
  std::optional<TolvaneCommon::IntercomCallState> SelfCallState;
  std::optional<float> AbonentInGain;
  std::optional<float> AbonentOutGain;
  std::optional<bool> PartnerAutoMuteState;
  std::optional<bool> SelfAutoMuteState;
  std::optional<bool> DoShowCallStateIndicator;
  std::optional<bool> IgnoreConnection;
  std::optional<TolvaneCommon::IntercomSlot> Slot;
};

class JsonMsgIntercomGuiAction : public JsonMsg, public IntercomGuiAction, public Kp4xxDeviceStateNotify {
 public:
  static constexpr std::wstring_view NameString = L"intercom-gui-action";
  JsonMsgIntercomGuiAction() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;
};

class JsonMsgIntercomGuiActions : public JsonMsg, public Kp4xxDeviceStateNotify {
 public:
  static constexpr std::wstring_view NameString = L"intercom-gui-actions";
  JsonMsgIntercomGuiActions() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  // Stops at the first element that is not an object, keeping those before it.
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<IntercomGuiAction> Actions;
};

}  // namespace Network::Tolvane
