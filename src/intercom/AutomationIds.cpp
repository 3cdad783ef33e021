/*
 * Translates automation identifiers between colon-separated text and typed records. To read, the
 * text is split at ':', the first part selects the record type, and the remaining parts are parsed
 * against that type's Parameters() list; the result is wrapped into the event, variable or action
 * variant. To write, a record turns its fields into parts in the same order and the parts are
 * joined, with an error if one contains the separator. Actions may also arrive as a JSON object,
 * chosen by its "action" member. Reading reports failure as an empty optional, without a reason.
 */
#include "intercom/AutomationIds.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <cwctype>
#include <limits>

#include "base/EnumConvert.h"

namespace TolvaneCommon::Automation {

namespace {

using P = ParameterType;

// These names appear in the JSON form of a capability, so renaming one changes what stored or
// exchanged catalogues mean.
const cmn::EnumConvert<P>& ParameterTypeStrConv() {
  static const cmn::EnumConvert<P> t({{P::Undefined, L"Undefined"},
                                      {P::DeviceId, L"DeviceId"},
                                      {P::GpioPinNum, L"GpioPinNum"},
                                      {P::AbonentId, L"AbonentId"},
                                      {P::AutomationId, L"AutomationId"},
                                      {P::IntercomConnectionState, L"IntercomConnectionState"},
                                      {P::SipStatus, L"SipStatus"},
                                      {P::ServerRole, L"ServerRole"},
                                      {P::OnOff, L"OnOff"},
                                      {P::SwitchOperation, L"SwitchOperation"},
                                      {P::Direction, L"Direction"},
                                      {P::Message, L"Message"}});
  return t;
}

const cmn::EnumConvert<SwitchOperation>& SwitchOperationStrConv() {
  static const cmn::EnumConvert<SwitchOperation> t(
      {{SwitchOperation::Off, L"Off"}, {SwitchOperation::On, L"On"}, {SwitchOperation::Toggle, L"Toggle"}});
  return t;
}

const cmn::EnumConvert<Direction>& DirectionStrConv() {
  static const cmn::EnumConvert<Direction> t({{Direction::In, L"In"}, {Direction::Out, L"Out"}});
  return t;
}

// Leading white space, one sign, then the digits up to the first other character; a pin is 1
// to 255 (a larger number is no pin, it does not wrap).
std::optional<std::uint8_t> ParsePin(std::wstring_view part) {
  // As an example, " +12x" gives 12: the space and sign are skipped and the x ends the number.
  std::size_t i = 0;
  while (i < part.size() && std::iswspace(static_cast<wint_t>(part[i]))) ++i;
  bool negative = false;
  // Takes a single sign, so "+-5" has no digit at the expected place and is refused.
  if (i < part.size() && (part[i] == L'+' || part[i] == L'-')) negative = part[i++] == L'-';
  std::uint64_t value = 0;
  std::size_t digits = 0;
  for (; i < part.size() && part[i] >= L'0' && part[i] <= L'9'; ++i, ++digits) {
    const auto digit = static_cast<std::uint64_t>(part[i] - L'0');
    // Tested before multiplying, since unsigned arithmetic wraps silently: without it
    // 18446744073709551621, which is 2^64 + 5, would be read as pin 5.
    if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (digits == 0) return std::nullopt;
  // "-5" becomes 2^64 - 5 and fails the range test below, while "-0" stays 0.
  if (negative) value = ~value + 1;  // negation in unsigned arithmetic, as the number reader does
  // Zero still passes here; GpioData::Init is the place that refuses it.
  if (value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

// Empty both when the value is empty and when it holds another type, so a caller may dereference
// the result only if it knows the kind that was parsed.
template <class T>
std::optional<T> Get(const ParameterValue& v) {
  if (!v) return std::nullopt;
  if (const T* value = std::get_if<T>(&*v)) return *value;
  return std::nullopt;
}

// Reads the parts in [first, last) by the kinds of `list`; empty unless every part reads.
std::optional<std::vector<ParameterValue>> ReadParts(const ParameterList& list, PartIterator first, PartIterator last) {
  // Requires an exact count, which also keeps the loop from moving `first` past `last`.
  if (static_cast<std::size_t>(last - first) != list.size()) return std::nullopt;
  std::vector<ParameterValue> values;
  for (std::size_t i = 0; i < list.size(); ++i, ++first) {
    ParameterValue v = ParseParameter(*first, list[i]);
    // One unreadable part discards the whole result, so callers can rely on a value of the
    // matching type at every position.
    if (!v) return std::nullopt;
    values.push_back(std::move(v));
  }
  return values;
}

// Puts the separator between parts only: no parts give an empty text, one part gives itself.
std::wstring Join(const std::vector<std::wstring>& parts) {
  std::wstring text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i != 0) text += L':';
    text += parts[i];
  }
  return text;
}

std::vector<std::wstring> Split(const std::wstring& text) {
  std::vector<std::wstring> parts;
  // Splitting an empty text would yield one empty part; returning none lets the callers recognise
  // it as no identifier.
  if (text.empty()) return parts;
  // Adjacent separators are not merged, so "a::b" gives "a", "" and "b". Merging them would shift
  // later parts to the wrong kinds.
  boost::algorithm::split(parts, text, boost::algorithm::is_any_of(L":"), boost::algorithm::token_compress_off);
  return parts;
}

// Falls back to an empty text, so the JSON readers below reset a missing field instead of keeping
// its old value.
std::wstring TextMember(const JSON::Value& in, std::wstring_view key) { return in.TryGet<std::wstring>(key, {}); }

// Record + value kinds: the parts between the name and the last part, then the last part.
template <class Kind>
std::optional<Kind> ReadBool(const std::vector<std::wstring>& parts) {
  Kind kind;
  const std::size_t count = Kind::Parameters().size();  // the record's parts and "On"/"Off"
  // The extra one is the name. For the server active event, count is 2 (role and On/Off), so
  // exactly three parts are needed. The test comes first because with the name alone, end() - 1
  // would lie before begin() + 1.
  if (parts.size() != count + 1) return std::nullopt;
  // Init gets the range without the name and without the last part, as the record knows nothing of
  // the On/Off value.
  if (!kind.Init(parts.begin() + 1, parts.end() - 1)) return std::nullopt;
  const std::optional<bool> on = Get<bool>(ParseParameter(parts.back(), P::OnOff));
  if (!on) return std::nullopt;
  kind.value = *on;
  return kind;
}

// Same layout as ReadBool, but the last part is an operation, so Toggle is accepted beside On and
// Off.
template <class Kind>
std::optional<Kind> ReadSwitch(const std::vector<std::wstring>& parts) {
  Kind kind;
  if (parts.size() != Kind::Parameters().size() + 1) return std::nullopt;
  if (!kind.Init(parts.begin() + 1, parts.end() - 1)) return std::nullopt;
  const std::optional<SwitchOperation> op = StrToSwitchOperationOpt(parts.back());
  if (!op) return std::nullopt;
  kind.operation = *op;
  return kind;
}

template <class Kind>
std::optional<Kind> ReadSingle(const std::vector<std::wstring>& parts) {
  Kind kind;
  // Needs no count test of its own, because the record's Init compares the number of parts through
  // ReadParts. Split has delivered at least the name, so begin() + 1 is valid.
  if (!kind.Init(parts.begin() + 1, parts.end())) return std::nullopt;
  return kind;
}

// Gives the different record types one common return type and passes an empty result on as empty.
template <class Variant, class Kind>
std::optional<Variant> Wrap(std::optional<Kind>&& kind) {
  if (!kind) return std::nullopt;
  return Variant(std::move(*kind));
}

}  // namespace

const std::wstring& ParameterTypeToStr(P type) { return ParameterTypeStrConv().ToStr(type); }
// An unknown name gives Undefined, a kind for which ParseParameter reads no value.
P StrToParameterType(std::wstring_view text) { return ParameterTypeStrConv().ToType(text, P::Undefined); }
const std::wstring& SwitchOperationToStr(SwitchOperation operation) {
  return SwitchOperationStrConv().ToStr(operation);
}
// Has no fallback value, unlike the parameter kinds: an unknown operation must make the identifier
// unreadable rather than turn into some action.
std::optional<SwitchOperation> StrToSwitchOperationOpt(std::wstring_view text) {
  return SwitchOperationStrConv().Find(text);
}
const std::wstring& DirectionToStr(Direction direction) { return DirectionStrConv().ToStr(direction); }
std::optional<Direction> StrToDirectionOpt(std::wstring_view text) { return DirectionStrConv().Find(text); }

// Converts one part by its kind. The type stored in the result follows from the kind, and the Init
// methods depend on that pairing when they fetch a value.
ParameterValue ParseParameter(std::wstring_view part, P type) {
  switch (type) {
    case P::DeviceId:
    case P::AbonentId:
    case P::AutomationId:
    // Texts are taken as they are, even empty, so an identifier with an empty device part still
    // reads.
    case P::Message: return std::wstring(part);
    case P::GpioPinNum:
      if (const auto pin = ParsePin(part)) return *pin;
      return std::nullopt;
    case P::IntercomConnectionState:
      if (const auto state = TolvaneCommon::StrToIntercomConnectionStateOpt(part)) return *state;
      return std::nullopt;
    case P::SipStatus:
      if (const auto status = TolvaneCommon::Str2SipStatusOpt(part)) return *status;
      return std::nullopt;
    case P::ServerRole:
      if (const auto role = Redundancy::Str2RedundancyRoleOpt(std::wstring(part))) return *role;
      return std::nullopt;
    case P::OnOff:
      // Compared exactly: "on" or "ON" is neither value and gives an empty result.
      if (part == L"On") return true;
      if (part == L"Off") return false;
      return std::nullopt;
    case P::SwitchOperation:
      if (const auto op = StrToSwitchOperationOpt(part)) return *op;
      return std::nullopt;
    case P::Direction:
      if (const auto direction = StrToDirectionOpt(part)) return *direction;
      return std::nullopt;
    // Covers Undefined and any number outside the listed kinds.
    default: return std::nullopt;
  }
}

// For this record and those below, the list fixes the order of the parts. Init indexes the values
// by it and IdParts must write them in the same order, or a written identifier would not read
// back.
const ParameterList& GpioData::Parameters() {
  static const ParameterList list = {P::DeviceId, P::GpioPinNum};
  return list;
}
bool GpioData::Init(PartIterator first, PartIterator last) {
  const auto values = ReadParts(Parameters(), first, last);
  if (!values) return false;
  // The dereferences are sound because ReadParts succeeded with this very list: position 0 is a
  // text, position 1 a pin number. Changing a kind in the list means changing the type here.
  deviceId = *Get<std::wstring>((*values)[0]);
  pin = *Get<std::uint8_t>((*values)[1]);
  // The fields are already assigned when pin 0 is refused, so after a false return the record must
  // not be taken as unchanged.
  return pin != 0;
}
// The pin is written in its shortest form, so "07" is read as 7 and comes back as "7".
std::vector<std::wstring> GpioData::IdParts() const { return {deviceId, std::to_wstring(pin)}; }
ErrInfo GpioData::GetIdPart(std::wstring& out) const { return detail::JoinIdParts(IdParts(), out); }

const ParameterList& ServerActiveData::Parameters() {
  static const ParameterList list = {P::ServerRole};
  return list;
}
bool ServerActiveData::Init(PartIterator first, PartIterator last) {
  const auto values = ReadParts(Parameters(), first, last);
  if (!values) return false;
  role = *Get<Redundancy::RedundancyRole>((*values)[0]);
  return true;
}
std::vector<std::wstring> ServerActiveData::IdParts() const {
  // Every role other than B is written as "A".
  return {role == Redundancy::RedundancyRoleB ? L"B" : L"A"};
}
ErrInfo ServerActiveData::GetIdPart(std::wstring& out) const { return detail::JoinIdParts(IdParts(), out); }

const ParameterList& DeviceData::Parameters() {
  static const ParameterList list = {P::DeviceId};
  return list;
}
// Any text passes as a device identifier, so the only reason for failure is a number of parts
// other than one.
bool DeviceData::Init(PartIterator first, PartIterator last) {
  const auto values = ReadParts(Parameters(), first, last);
  if (!values) return false;
  deviceId = *Get<std::wstring>((*values)[0]);
  return true;
}
std::vector<std::wstring> DeviceData::IdParts() const { return {deviceId}; }
ErrInfo DeviceData::GetIdPart(std::wstring& out) const { return detail::JoinIdParts(IdParts(), out); }

const ParameterList& TelephoneHybridAirData::Parameters() {
  static const ParameterList list = {P::AutomationId};
  return list;
}
bool TelephoneHybridAirData::Init(PartIterator first, PartIterator last) {
  const auto values = ReadParts(Parameters(), first, last);
  if (!values) return false;
  automationId = *Get<std::wstring>((*values)[0]);
  return true;
}
std::vector<std::wstring> TelephoneHybridAirData::IdParts() const { return {automationId}; }
ErrInfo TelephoneHybridAirData::GetIdPart(std::wstring& out) const { return detail::JoinIdParts(IdParts(), out); }

// The state comes first, ahead of the two identifiers. Both of those are plain texts, so swapping
// them would still parse and go unnoticed.
const ParameterList& AbonentStateData::Parameters() {
  static const ParameterList list = {P::IntercomConnectionState, P::AbonentId, P::AutomationId};
  return list;
}
bool AbonentStateData::Init(PartIterator first, PartIterator last) {
  const auto values = ReadParts(Parameters(), first, last);
  if (!values) return false;
  state = *Get<TolvaneCommon::IntercomConnectionState>((*values)[0]);
  abonentId = *Get<std::wstring>((*values)[1]);
  automationId = *Get<std::wstring>((*values)[2]);
  return true;
}
// Keeps the order of Parameters(): state, abonent, automation.
std::vector<std::wstring> AbonentStateData::IdParts() const {
  return {TolvaneCommon::IntercomConnectionStateToStr(state), abonentId, automationId};
}
ErrInfo AbonentStateData::GetIdPart(std::wstring& out) const { return detail::JoinIdParts(IdParts(), out); }

const ParameterList& AbonentData::Parameters() {
  static const ParameterList list = {P::AbonentId};
  return list;
}
bool AbonentData::Init(PartIterator first, PartIterator last) {
  const auto values = ReadParts(Parameters(), first, last);
  if (!values) return false;
  abonentId = *Get<std::wstring>((*values)[0]);
  return true;
}
std::vector<std::wstring> AbonentData::IdParts() const { return {abonentId}; }
ErrInfo AbonentData::GetIdPart(std::wstring& out) const { return detail::JoinIdParts(IdParts(), out); }

// Status before abonent: an unknown status text fails the whole identifier, whatever the abonent
// is.
const ParameterList& AbonentSipStatusData::Parameters() {
  static const ParameterList list = {P::SipStatus, P::AbonentId};
  return list;
}
bool AbonentSipStatusData::Init(PartIterator first, PartIterator last) {
  const auto values = ReadParts(Parameters(), first, last);
  if (!values) return false;
  status = *Get<TolvaneCommon::SipStatus>((*values)[0]);
  abonentId = *Get<std::wstring>((*values)[1]);
  return true;
}
std::vector<std::wstring> AbonentSipStatusData::IdParts() const {
  return {TolvaneCommon::SipStatus2Str(status), abonentId};
}
ErrInfo AbonentSipStatusData::GetIdPart(std::wstring& out) const { return detail::JoinIdParts(IdParts(), out); }

// Whether to mute or unmute is not among the parts; the action name carries it.
const ParameterList& AbonentMuteActionData::Parameters() {
  static const ParameterList list = {P::Direction, P::AbonentId};
  return list;
}
bool AbonentMuteActionData::Init(PartIterator first, PartIterator last) {
  const auto values = ReadParts(Parameters(), first, last);
  if (!values) return false;
  // Stored as a flag: "In" gives true and "Out" false, and GetId turns it back into the same two
  // texts.
  input = *Get<Direction>((*values)[0]) == Direction::In;
  abonentId = *Get<std::wstring>((*values)[1]);
  return true;
}
// Chooses the name from the mute flag, which ParseActionId sets when it constructs the record.
// Muting the input of abonent "X" gives the mute name followed by ":In:X".
ErrInfo AbonentMuteActionData::GetId(std::wstring& out) const {
  return detail::ComposeId(mute ? MuteAbonentActionName : UnMuteAbonentActionName, {input ? L"In" : L"Out", abonentId},
                           out);
}

void JsonActionData::GetToJson(JSON::Value& out) const { out[L"action"] = action; }
// Returns true even when the member is missing, so callers must look at the action text itself.
bool JsonActionData::SetFromJson(const JSON::Value& in) {
  action = TextMember(in, L"action");
  return true;
}

// Supplies the kinds for the catalogue; the window itself is read from JSON by ParseActionStr, not
// from colon-separated parts.
const ParameterList& ModalWindowData::Parameters() {
  static const ParameterList list = {P::Message};
  return list;
}
void ModalWindowData::GetToJson(JSON::Value& out) const {
  // The base part writes "action", the member by which ParseActionStr recognises the record when
  // it is read again.
  JsonActionData::GetToJson(out);
  out[L"message"] = message;
}
bool ModalWindowData::SetFromJson(const JSON::Value& in) {
  JsonActionData::SetFromJson(in);
  message = TextMember(in, L"message");
  return true;
}

void SendMailActionData::GetToJson(JSON::Value& out) const {
  JsonActionData::GetToJson(out);
  out.SetArray(L"addresses", addresses);
  out[L"subject"] = subject;
  out[L"body"] = body;
  out[L"name"] = name;
  out[L"mailserver"] = mailserver;
}
bool SendMailActionData::SetFromJson(const JSON::Value& in) {
  JsonActionData::SetFromJson(in);
  // Old addresses go even when the member is missing or is no array, in line with the text fields.
  addresses.clear();
  const JSON::Value* list = in.FindEx(L"addresses").second;
  if (list != nullptr && list->Type() == JSON::Type_Array) {
    for (std::size_t i = 0; i < list->ArraySize(); ++i) {
      const JSON::Value& element = (*list)[static_cast<unsigned long>(i)];
      // Reads the leading texts only: a text, a number and a text leave one address.
      if (element.Type() != JSON::Type_String) break;
      addresses.push_back(static_cast<const std::wstring&>(element));
    }
  }
  subject = TextMember(in, L"subject");
  body = TextMember(in, L"body");
  name = TextMember(in, L"name");
  mailserver = TextMember(in, L"mailserver");
  return true;
}

// Joins the parts or refuses them as a whole; `out` is assigned after every part has passed, so an
// error leaves it as it was.
ErrInfo detail::JoinIdParts(const std::vector<std::wstring>& parts, std::wstring& out) {
  ErrInfo err = ERR_INFO();
  for (const std::wstring& part : parts) {
    // The format has no escape for the separator: a part "a:b" would come back as two parts and
    // break the count or shift the fields.
    if (part.find(L':') != std::wstring::npos) {
      return err.StrError(L"automation identifier part '" + part + L"' contains ':' and cannot be written");
    }
  }
  out = Join(parts);
  return err;
}

// Builds the full identifier from name and parts, with the same guarantee that `out` stays
// untouched on an error.
ErrInfo detail::ComposeId(const wchar_t* name, const std::vector<std::wstring>& parts, std::wstring& out) {
  std::wstring joined;
  ErrInfo err = JoinIdParts(parts, joined);
  if (!err.IsOk()) return err;
  // The inner parentheses matter: `name` is a pointer, and adding L':' to it directly would move
  // the pointer instead of joining text. The test looks at the parts and not at the joined text,
  // so a single empty part still writes "name:" and reads back as one part.
  out = parts.empty() ? std::wstring(name) : name + (L':' + joined);
  return err;
}

// Reads an event. Names are matched exactly, and since an event reports a new value, every kind
// goes through ReadBool and must end in On or Off.
std::optional<EventVariant> ParseEventId(const std::wstring& text) {
  const std::vector<std::wstring> parts = Split(text);
  // Guards front(), which is undefined on an empty vector.
  if (parts.empty()) return std::nullopt;
  const std::wstring& name = parts.front();
  using V = EventVariant;
  if (name == GpiEventName) return Wrap<V>(ReadBool<BoolData<GpiData, GpiEventName>>(parts));
  if (name == ServerActiveEventName) return Wrap<V>(ReadBool<BoolData<ServerActiveData, ServerActiveEventName>>(parts));
  if (name == DeviceConnectedEventName) {
    // Connected and enabled events have the same kinds of parts; the name in the template argument
    // is what keeps them apart as types in the variant.
    return Wrap<V>(ReadBool<BoolData<DeviceConnectedData, DeviceConnectedEventName>>(parts));
  }
  if (name == DeviceEnabledEventName)
    return Wrap<V>(ReadBool<BoolData<DeviceEnabledData, DeviceEnabledEventName>>(parts));
  if (name == TelephoneHybridAirEventName) {
    return Wrap<V>(ReadBool<BoolData<TelephoneHybridAirData, TelephoneHybridAirEventName>>(parts));
  }
  if (name == AbonentStateEventName) return Wrap<V>(ReadBool<BoolData<AbonentStateData, AbonentStateEventName>>(parts));
  if (name == AbonentSipStatusEventName) {
    return Wrap<V>(ReadBool<BoolData<AbonentSipStatusData, AbonentSipStatusEventName>>(parts));
  }
  if (name == AbonentEnabledEventName) {
    return Wrap<V>(ReadBool<BoolData<AbonentEnabledData, AbonentEnabledEventName>>(parts));
  }
  return std::nullopt;
}

// Reads a variable, which names a state without giving its value. An event text with its final On
// or Off has one part too many here, even if the names agree.
std::optional<VariableVariant> ParseVariableId(const std::wstring& text) {
  const std::vector<std::wstring> parts = Split(text);
  if (parts.empty()) return std::nullopt;
  const std::wstring& name = parts.front();
  using V = VariableVariant;
  if (name == GpiVariableName) return Wrap<V>(ReadSingle<SingleData<GpiData, GpiVariableName>>(parts));
  if (name == ServerActiveVariableName) {
    return Wrap<V>(ReadSingle<SingleData<ServerActiveData, ServerActiveVariableName>>(parts));
  }
  if (name == DeviceConnectedVariableName) {
    return Wrap<V>(ReadSingle<SingleData<DeviceConnectedData, DeviceConnectedVariableName>>(parts));
  }
  if (name == DeviceEnabledVariableName) {
    return Wrap<V>(ReadSingle<SingleData<DeviceEnabledData, DeviceEnabledVariableName>>(parts));
  }
  if (name == TelephoneHybridAirVariableName) {
    return Wrap<V>(ReadSingle<SingleData<TelephoneHybridAirData, TelephoneHybridAirVariableName>>(parts));
  }
  if (name == AbonentStateVariableName) {
    return Wrap<V>(ReadSingle<SingleData<AbonentStateData, AbonentStateVariableName>>(parts));
  }
  if (name == AbonentSipStatusVariableName) {
    return Wrap<V>(ReadSingle<SingleData<AbonentSipStatusData, AbonentSipStatusVariableName>>(parts));
  }
  if (name == AbonentEnabledVariableName) {
    return Wrap<V>(ReadSingle<SingleData<AbonentEnabledData, AbonentEnabledVariableName>>(parts));
  }
  return std::nullopt;
}

// Reads the colon-separated actions. The reader depends on what the action sets: On or Off, an
// operation that may be Toggle, or nothing beyond the record's own parts.
std::optional<ActionVariant> ParseActionId(const std::wstring& text) {
  const std::vector<std::wstring> parts = Split(text);
  if (parts.empty()) return std::nullopt;
  const std::wstring& name = parts.front();
  using V = ActionVariant;
  if (name == GpoActionName) return Wrap<V>(ReadBool<BoolData<GpoData, GpoActionName>>(parts));
  if (name == SetDeviceEnabledActionName) {
    return Wrap<V>(ReadBool<BoolData<DeviceEnabledData, SetDeviceEnabledActionName>>(parts));
  }
  if (name == SetAbonentEnabledActionName) {
    return Wrap<V>(ReadBool<BoolData<AbonentEnabledData, SetAbonentEnabledActionName>>(parts));
  }
  if (name == TelephoneHybridAirActionName) {
    return Wrap<V>(ReadSwitch<SwitchActionData<TelephoneHybridAirData, TelephoneHybridAirActionName>>(parts));
  }
  if (name == UseHeadsetActionName) {
    return Wrap<V>(ReadSwitch<SwitchActionData<UseHeadsetData, UseHeadsetActionName>>(parts));
  }
  if (name == ActivateServerActionName) {
    // Carries no On/Off part: the role alone says which server is meant.
    return Wrap<V>(ReadSingle<SingleData<ServerActiveData, ActivateServerActionName>>(parts));
  }
  if (name == SetAbonentStateActionName) {
    // The wanted state is the first part of the record itself, so no value follows.
    return Wrap<V>(ReadSingle<SingleData<AbonentStateData, SetAbonentStateActionName>>(parts));
  }
  // Both names give the same record type, and the constructor argument remembers which one was
  // read.
  if (name == MuteAbonentActionName || name == UnMuteAbonentActionName) {
    AbonentMuteActionData mute(name == MuteAbonentActionName);
    if (!mute.Init(parts.begin() + 1, parts.end())) return std::nullopt;
    return V(std::move(mute));
  }
  return std::nullopt;
}

// Entry point for an action in either form: a text whose first visible character is '{' is read as
// JSON, anything else as an identifier.
std::optional<ActionVariant> ParseActionStr(const std::wstring& text) {
  static constexpr wchar_t kSpace[] = L" \t\n\v\f\r";
  const std::size_t begin = text.find_first_not_of(kSpace);
  // The identifier is passed on untrimmed, and surrounding white space counts as part of it. An
  // empty text also takes this path and gives no action.
  if (begin == std::wstring::npos || text[begin] != L'{') return ParseActionId(text);
  // Cannot fail, because `begin` has already found a character that is not white space.
  const std::size_t end = text.find_last_not_of(kSpace);
  JSON::Value json;
  // The end index is inclusive, hence the + 1: for " {} " begin is 1, end is 2 and the length is
  // 2. A text that does not parse is not tried as an identifier afterwards.
  if (!JSON::Value::Parse(text.substr(begin, end - begin + 1), json)) return std::nullopt;
  const std::wstring action = TextMember(json, L"action");
  if (action == SendMailTag) {
    SendMailActionData mail;
    // The result can be ignored since it is true in every case; members that are missing simply
    // end up empty.
    mail.SetFromJson(json);
    return ActionVariant(std::move(mail));
  }
  if (action == ModalWindowTag) {
    ModalWindowData window;
    window.SetFromJson(json);
    return ActionVariant(std::move(window));
  }
  // Valid JSON with another or no action name gives no action.
  return std::nullopt;
}

}  // namespace TolvaneCommon::Automation
