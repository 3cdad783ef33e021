// The grammar of the identifiers that automation state machines use for events, variables and
// actions ("ServerActive:A:On", "Mute:In:<abonent>"): parts cut at ":", each read by its kind,
// the records that hold the parsed parts, the writers that give the text back, the parsers, and
// the two actions written as JSON objects (send a mail, show a modal window).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/ErrInfo.h"
#include "base/json/JsonValue.h"
#include "brain/RedundancyTypes.h"
#include "intercom/IntercomEnums.h"
#include "intercom/SipRecords.h"

namespace TolvaneCommon::Automation {

enum class ParameterType : std::int32_t {
  Undefined = 0,
  DeviceId = 1,
  GpioPinNum = 2,
  AbonentId = 3,
  AutomationId = 4,
  IntercomConnectionState = 5,
  SipStatus = 6,
  ServerRole = 7,
  OnOff = 8,
  SwitchOperation = 9,
  Direction = 10,
  Message = 11,
};

enum class SwitchOperation : std::int32_t {
  Off = 0,
  On = 1,
  Toggle = 2,
};

enum class Direction : std::int32_t {
  In = 0,
  Out = 1,
};

// Exact texts; an unknown value gives the empty text, an unknown text Undefined, Off and In.
const std::wstring& ParameterTypeToStr(ParameterType type);
ParameterType StrToParameterType(std::wstring_view text);
const std::wstring& SwitchOperationToStr(SwitchOperation operation);
std::optional<SwitchOperation> StrToSwitchOperationOpt(std::wstring_view text);
const std::wstring& DirectionToStr(Direction direction);
std::optional<Direction> StrToDirectionOpt(std::wstring_view text);

using ParameterValue =
    std::optional<std::variant<std::wstring, std::uint8_t, bool, TolvaneCommon::IntercomConnectionState,
                               TolvaneCommon::SipStatus, Redundancy::RedundancyRole, SwitchOperation, Direction>>;
using ParameterList = std::vector<ParameterType>;
using PartIterator = std::vector<std::wstring>::const_iterator;

// One part read by its kind; empty when the part is not valid for it. A pin is a decimal number
// from 1 to 255 (leading white space, a sign and trailing characters are tolerated).
ParameterValue ParseParameter(std::wstring_view part, ParameterType type);

// Records of the parsed parts. Init reads exactly Parameters().size() parts; on false the record
// is discarded by the caller. IdParts gives the parts' texts back, GetIdPart joined by ":" (a part
// holding ":" is refused as GetId refuses it, and `out` is left as it was).
struct GpioData {
  std::wstring deviceId;
  std::uint8_t pin = 0;

  static const ParameterList& Parameters();
  bool Init(PartIterator first, PartIterator last);  // pin 0 is refused
  ErrInfo GetIdPart(std::wstring& out) const;
  std::vector<std::wstring> IdParts() const;
};
struct GpiData : GpioData {};
struct GpoData : GpioData {};

struct ServerActiveData {
  Redundancy::RedundancyRole role = Redundancy::RedundancyRoleA;

  static const ParameterList& Parameters();
  bool Init(PartIterator first, PartIterator last);
  ErrInfo GetIdPart(std::wstring& out) const;
  std::vector<std::wstring> IdParts() const;
};

struct DeviceData {
  std::wstring deviceId;

  static const ParameterList& Parameters();
  bool Init(PartIterator first, PartIterator last);
  ErrInfo GetIdPart(std::wstring& out) const;
  std::vector<std::wstring> IdParts() const;
};
struct DeviceConnectedData : DeviceData {};
struct DeviceEnabledData : DeviceData {};
struct UseHeadsetData : DeviceData {};

struct TelephoneHybridAirData {
  std::wstring automationId;

  static const ParameterList& Parameters();
  bool Init(PartIterator first, PartIterator last);
  ErrInfo GetIdPart(std::wstring& out) const;
  std::vector<std::wstring> IdParts() const;
};

struct AbonentStateData {
  TolvaneCommon::IntercomConnectionState state = TolvaneCommon::IntercomConnectionState::Off;
  std::wstring abonentId;
  std::wstring automationId;

  static const ParameterList& Parameters();
  bool Init(PartIterator first, PartIterator last);
  ErrInfo GetIdPart(std::wstring& out) const;
  std::vector<std::wstring> IdParts() const;
};

struct AbonentData {
  std::wstring abonentId;

  static const ParameterList& Parameters();
  bool Init(PartIterator first, PartIterator last);
  ErrInfo GetIdPart(std::wstring& out) const;
  std::vector<std::wstring> IdParts() const;
};
struct AbonentEnabledData : AbonentData {};

struct AbonentSipStatusData {
  TolvaneCommon::SipStatus status = TolvaneCommon::SipStatus::Disabled;
  std::wstring abonentId;

  static const ParameterList& Parameters();
  bool Init(PartIterator first, PartIterator last);
  ErrInfo GetIdPart(std::wstring& out) const;
  std::vector<std::wstring> IdParts() const;
};

// "Mute" or "UnMute", then "In" or "Out", then the abonent.
struct AbonentMuteActionData {
  explicit AbonentMuteActionData(bool muteAction = true) : mute(muteAction) {}

  std::wstring abonentId;
  bool input = false;
  bool mute = true;

  static const ParameterList& Parameters();
  bool Init(PartIterator first, PartIterator last);
  // A part holding ":" cannot be written: the error says so and `out` stays.
  ErrInfo GetId(std::wstring& out) const;
};

// The actions written as JSON objects.
struct JsonActionData {
  std::wstring action;  // "action"

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);
};

struct ModalWindowData : JsonActionData {
  std::wstring message;  // "message"

  static const ParameterList& Parameters();
  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);
};

struct SendMailActionData : JsonActionData {
  std::vector<std::wstring> addresses;
  std::wstring subject;
  std::wstring body;
  std::wstring name;
  std::wstring mailserver;

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);
};

namespace detail {
// The name and the parts joined by ":"; a part holding ":" cannot be written: the error names
// it and `out` stays.
// The parts joined by ":"; a part holding ":" is refused (it would read back as two parts) and
// `out` is left as it was.
ErrInfo JoinIdParts(const std::vector<std::wstring>& parts, std::wstring& out);
ErrInfo ComposeId(const wchar_t* name, const std::vector<std::wstring>& parts, std::wstring& out);
}  // namespace detail

// An identifier kind: the record's parts after the name, then "On" or "Off".
template <class T, const wchar_t* Name>
struct BoolData : T {
  static constexpr const wchar_t* NameText = Name;
  bool value = false;

  static const ParameterList& Parameters() {
    static const ParameterList list = [] {
      ParameterList l = T::Parameters();
      l.push_back(ParameterType::OnOff);
      return l;
    }();
    return list;
  }
  ErrInfo GetId(std::wstring& out) const {
    std::vector<std::wstring> parts = T::IdParts();
    parts.emplace_back(value ? L"On" : L"Off");
    return detail::ComposeId(Name, parts, out);
  }
};

// An identifier kind: the record's parts after the name.
template <class T, const wchar_t* Name>
struct SingleData : T {
  static constexpr const wchar_t* NameText = Name;

  static const ParameterList& Parameters() { return T::Parameters(); }
  ErrInfo GetId(std::wstring& out) const { return detail::ComposeId(Name, T::IdParts(), out); }
};

// An identifier kind: the record's parts after the name, then "Off", "On" or "Toggle".
template <class T, const wchar_t* Name>
struct SwitchActionData : T {
  static constexpr const wchar_t* NameText = Name;
  SwitchOperation operation = SwitchOperation::Off;

  static const ParameterList& Parameters() {
    static const ParameterList list = [] {
      ParameterList l = T::Parameters();
      l.push_back(ParameterType::SwitchOperation);
      return l;
    }();
    return list;
  }
  ErrInfo GetId(std::wstring& out) const {
    std::vector<std::wstring> parts = T::IdParts();
    parts.push_back(SwitchOperationToStr(operation));
    return detail::ComposeId(Name, parts, out);
  }
};

inline constexpr wchar_t GpiEventName[] = L"Gpi";
inline constexpr wchar_t GpiVariableName[] = L"Gpi";
inline constexpr wchar_t ServerActiveEventName[] = L"ServerActive";
inline constexpr wchar_t ServerActiveVariableName[] = L"ServerActive";
inline constexpr wchar_t DeviceConnectedEventName[] = L"DeviceConnected";
inline constexpr wchar_t DeviceConnectedVariableName[] = L"DeviceConnected";
inline constexpr wchar_t DeviceEnabledEventName[] = L"DeviceEnabled";
inline constexpr wchar_t DeviceEnabledVariableName[] = L"DeviceEnabled";
inline constexpr wchar_t TelephoneHybridAirEventName[] = L"TelephoneHybridAir";
inline constexpr wchar_t TelephoneHybridAirVariableName[] = L"TelephoneHybridAir";
inline constexpr wchar_t AbonentStateEventName[] = L"AbonentState";
inline constexpr wchar_t AbonentStateVariableName[] = L"AbonentState";
inline constexpr wchar_t AbonentSipStatusEventName[] = L"AbonentSipStatus";
inline constexpr wchar_t AbonentSipStatusVariableName[] = L"AbonentSipStatus";
inline constexpr wchar_t AbonentEnabledEventName[] = L"AbonentEnabled";
inline constexpr wchar_t AbonentEnabledVariableName[] = L"AbonentEnabled";
inline constexpr wchar_t GpoActionName[] = L"Gpo";
inline constexpr wchar_t ActivateServerActionName[] = L"ActivateServer";
inline constexpr wchar_t TelephoneHybridAirActionName[] = L"TelephoneHybridAir";
inline constexpr wchar_t SetAbonentStateActionName[] = L"SetAbonentState";
inline constexpr wchar_t MuteAbonentActionName[] = L"Mute";
inline constexpr wchar_t UnMuteAbonentActionName[] = L"UnMute";
inline constexpr wchar_t UseHeadsetActionName[] = L"UseHeadset";
inline constexpr wchar_t SetDeviceEnabledActionName[] = L"SetDeviceEnabled";
inline constexpr wchar_t SetAbonentEnabledActionName[] = L"SetAbonentEnabled";
inline constexpr wchar_t SendMailTag[] = L"mailto";
inline constexpr wchar_t ModalWindowTag[] = L"modalWindow";

// Positions are part of the interface (callers test the index).
using EventVariant = std::variant<
    std::monostate, BoolData<GpiData, GpiEventName>, BoolData<ServerActiveData, ServerActiveEventName>,
    BoolData<DeviceConnectedData, DeviceConnectedEventName>, BoolData<DeviceEnabledData, DeviceEnabledEventName>,
    BoolData<TelephoneHybridAirData, TelephoneHybridAirEventName>, BoolData<AbonentStateData, AbonentStateEventName>,
    BoolData<AbonentSipStatusData, AbonentSipStatusEventName>, BoolData<AbonentEnabledData, AbonentEnabledEventName>>;
using VariableVariant = std::variant<std::monostate, SingleData<GpiData, GpiVariableName>,
                                     SingleData<ServerActiveData, ServerActiveVariableName>,
                                     SingleData<DeviceConnectedData, DeviceConnectedVariableName>,
                                     SingleData<DeviceEnabledData, DeviceEnabledVariableName>,
                                     SingleData<TelephoneHybridAirData, TelephoneHybridAirVariableName>,
                                     SingleData<AbonentStateData, AbonentStateVariableName>,
                                     SingleData<AbonentSipStatusData, AbonentSipStatusVariableName>,
                                     SingleData<AbonentEnabledData, AbonentEnabledVariableName>>;
using ActionVariant = std::variant<
    std::monostate, BoolData<GpoData, GpoActionName>, SingleData<ServerActiveData, ActivateServerActionName>,
    SwitchActionData<TelephoneHybridAirData, TelephoneHybridAirActionName>,
    SingleData<AbonentStateData, SetAbonentStateActionName>, AbonentMuteActionData,
    SwitchActionData<UseHeadsetData, UseHeadsetActionName>, BoolData<DeviceEnabledData, SetDeviceEnabledActionName>,
    SendMailActionData, ModalWindowData, BoolData<AbonentEnabledData, SetAbonentEnabledActionName>>;

// Cut at every ":" (empty parts kept); empty when the text is not an identifier of the family.
std::optional<EventVariant> ParseEventId(const std::wstring& text);
std::optional<VariableVariant> ParseVariableId(const std::wstring& text);
std::optional<ActionVariant> ParseActionId(const std::wstring& text);
// The colon grammar, or a JSON object whose "action" is "mailto" or "modalWindow".
std::optional<ActionVariant> ParseActionStr(const std::wstring& text);

}  // namespace TolvaneCommon::Automation
