#include "media/devicelink/QuellinkMessages.h"

#include <arpa/inet.h>

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <type_traits>

namespace Network {

namespace {

const JSON::Value* Member(const JSON::Value& json, std::wstring_view key) {
  return json.Type() == JSON::Type_Object ? json.FindEx(key).second : nullptr;
}

bool IsInt(const JSON::Value* v) { return v != nullptr && v->Type() == JSON::Type_Int; }
bool IsText(const JSON::Value* v) { return v != nullptr && v->Type() == JSON::Type_String; }
bool IsArray(const JSON::Value* v) { return v != nullptr && v->Type() == JSON::Type_Array; }

// An integer within the unsigned 32-bit range.
bool ReadU32(const JSON::Value& v, std::uint32_t& out) {
  const long n = v;
  if (n < 0 || n > static_cast<long>(std::numeric_limits<std::uint32_t>::max())) return false;
  out = static_cast<std::uint32_t>(n);
  return true;
}

ErrInfo& Unreadable(ErrInfo& err, const std::wstring& name, std::wstring_view why) {
  return err.StrError(L"wrong '" + name + L"' message: " + std::wstring(why));
}

// Appends elements in order up to the first that does not fit (an integer in the signed 32-bit
// range, or a text); a member that is not an array leaves the list empty.
template <class T>
void ReadList(const JSON::Value& json, std::wstring_view key, std::vector<T>& out) {
  out.clear();
  const JSON::Value* array = Member(json, key);
  if (!IsArray(array)) return;
  for (std::size_t i = 0; i < array->ArraySize(); ++i) {
    const JSON::Value& e = (*array)[static_cast<unsigned long>(i)];
    if constexpr (std::is_same_v<T, std::wstring>) {
      if (e.Type() != JSON::Type_String) return;
      out.push_back(static_cast<const std::wstring&>(e));
    } else {
      if (e.Type() != JSON::Type_Int) return;
      const long n = e;
      if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) return;
      out.push_back(static_cast<T>(n));
    }
  }
}

template <class T>
void WriteList(JSON::Value& json, const wchar_t* key, const std::vector<T>& list) {
  JSON::Value& array = json[key];
  array.SetTypeArray();
  for (std::size_t i = 0; i < list.size(); ++i) array[static_cast<unsigned long>(i)] = list[i];
}

// The messages made of lists only: the envelope, then every list under its key, in order.
// `lists` holds (key, pointer to list) pairs.
template <class Lists>
ErrInfo SerializeLists(const JsonMsg& msg, JSON::Value& json, const Lists& lists) {
  ErrInfo err = msg.JsonMsg::Serialize(json);
  if (err.IsOk())
    for (const auto& [key, list] : lists) WriteList(json, key, *list);
  return err;
}

template <class Lists>
ErrInfo DeserializeLists(JsonMsg& msg, const JSON::Value& json, const Lists& lists) {
  ErrInfo err = msg.JsonMsg::Deserialize(json);
  if (err.IsOk())
    for (const auto& [key, list] : lists) ReadList(json, key, *list);
  return err;
}

// The lists of each message, for writing (const) and reading alike.
template <class Msg>
auto FreqLists(Msg& m) {
  return std::array{std::pair{L"freq", &m.freq}};
}
template <class Msg>
auto QualityLists(Msg& m) {
  return std::array{std::pair{L"rssi", &m.rssi}, std::pair{L"snr", &m.snr}, std::pair{L"multipath", &m.multipath},
                    std::pair{L"pilot", &m.pilot}, std::pair{L"valid", &m.valid}};
}
template <class Msg>
auto RdsLists(Msg& m) {
  return std::array{std::pair{L"psrv", &m.psrv}, std::pair{L"text", &m.text}, std::pair{L"time", &m.time}};
}

// "address:port" with a dotted IPv4 address; anything else (names included: a unit's text
// never starts a name lookup) gives an unset address.
SockAddr ReadAddress(const std::wstring& text) {
  SockAddr addr;
  const std::size_t colon = text.find(L':');
  if (colon == std::wstring::npos) return addr;
  const std::wstring host = text.substr(0, colon);
  in_addr bin{};
  if (host.empty() || host.size() > 15 || host.find_first_not_of(L"0123456789.") != std::wstring::npos ||
      inet_pton(AF_INET, std::string(host.begin(), host.end()).c_str(), &bin) != 1)
    return addr;
  addr.Set(text);
  return addr;
}

constexpr std::size_t kTimeTextLength = 23;  // YYYY/MM/DD HH:MM:SS.mmm

std::wstring TimeText(const DateTime::UnpackedValue& value) {
  wchar_t buffer[32] = {};
  value.FormatDateTime<wchar_t>(buffer, L'/', L':', L' ');
  return buffer;
}

}  // namespace

// ---- dev_info ----

ErrInfo JsonMsgDevInfo::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"unit_id"] = unitId;
  json[L"unit_type"] = unitType;
  json[L"hardware"] = hardware;
  json[L"firmware"] = firmware;
  json[L"software"] = software;
  json[L"audio_protocol"] = audioProtocol;
  json[L"control_protocol"] = controlProtocol;
  json[L"rtp_port"] = rtpPort;
  json[L"inputs"] = inputs;
  json[L"outputs"] = outputs;
  return err;
}

ErrInfo JsonMsgDevInfo::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  const JSON::Value* id = Member(json, L"unit_id");
  const JSON::Value* type = Member(json, L"unit_type");
  if (!IsText(id) || !IsText(type)) return Unreadable(err, name, L"unit_id and unit_type must be texts");
  const std::pair<const wchar_t*, std::uint32_t*> numbers[] = {
      {L"hardware", &hardware},
      {L"firmware", &firmware},
      {L"software", &software},
      {L"audio_protocol", &audioProtocol},
      {L"control_protocol", &controlProtocol},
      {L"rtp_port", &rtpPort},
      {L"inputs", &inputs},
      {L"outputs", &outputs},
  };
  for (const auto& [key, field] : numbers) {
    const JSON::Value* v = Member(json, key);
    std::uint32_t n = 0;
    if (!IsInt(v) || !ReadU32(*v, n)) return Unreadable(err, name, key);
  }
  for (const auto& [key, field] : numbers) ReadU32(*Member(json, key), *field);
  unitId = static_cast<const std::wstring&>(*id);
  unitType = static_cast<const std::wstring&>(*type);
  return err;
}

// ---- state, set_state ----

void InputStateFromStrucToJson(const InputState& input, JSON::Value& json) {
  json.SetTypeObject();
  if (input.select == 1) json[L"select"] = L"aes";
  if (input.select == 2) json[L"select"] = L"analog";
  if (input.gain == 1) json[L"gain"] = L"-10dBu";
  if (input.gain == 2) json[L"gain"] = L"+4dBu";
  if (input.freq != 0) json[L"freq"] = input.freq;
}

bool InputStateFromJsonToStruc(const JSON::Value& json, InputState& input) {
  if (const JSON::Value* select = Member(json, L"select"); IsText(select)) {
    const std::wstring& text = *select;
    if (text == L"aes") input.select = 1;
    if (text == L"analog") input.select = 2;
  }
  if (const JSON::Value* gain = Member(json, L"gain"); IsText(gain)) {
    const std::wstring& text = *gain;
    if (text == L"-10dBu") input.gain = 1;
    if (text == L"+4dBu") input.gain = 2;
  }
  if (const JSON::Value* freq = Member(json, L"freq"); IsInt(freq)) return ReadU32(*freq, input.freq);
  return true;
}

ErrInfo JsonMsgStateBase::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  if (deviceFreq != 0) json[L"device_freq"] = deviceFreq;
  if (!inputs.empty()) {
    JSON::Value& array = json[L"inputs"];
    array.SetTypeArray();
    for (std::size_t i = 0; i < inputs.size(); ++i)
      InputStateFromStrucToJson(inputs[i], array[static_cast<unsigned long>(i)]);
  }
  return err;
}

ErrInfo JsonMsgStateBase::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  if (const JSON::Value* freq = Member(json, L"device_freq"); IsInt(freq)) {
    if (!ReadU32(*freq, deviceFreq)) return Unreadable(err, name, L"device_freq out of range");
  }
  if (const JSON::Value* array = Member(json, L"inputs"); IsArray(array)) {
    inputs.assign(array->ArraySize(), InputState{});
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const JSON::Value& e = (*array)[static_cast<unsigned long>(i)];
      if (e.Type() == JSON::Type_Object && !InputStateFromJsonToStruc(e, inputs[i]))
        return Unreadable(err, name, L"input freq out of range");
    }
  }
  return err;
}

// ---- inputs, set_inputs ----

namespace {

// "inputs" of both address messages: written only when there are entries, one text each.
template <class List, class Text>
void WriteInputs(JSON::Value& json, const List& list, const Text& text) {
  if (list.empty()) return;
  JSON::Value& array = json[L"inputs"];
  array.SetTypeArray();
  for (std::size_t i = 0; i < list.size(); ++i) array[static_cast<unsigned long>(i)] = text(list[i]);
}

// Absent: an empty list; present, it must be an array, one entry per element.
template <class List, class Entry>
ErrInfo ReadInputs(ErrInfo& err, const JsonMsg& msg, const JSON::Value& json, List& list, const Entry& entry) {
  list.clear();
  const JSON::Value* array = Member(json, L"inputs");
  if (array == nullptr) return err;
  if (!IsArray(array)) return Unreadable(err, msg.name, L"inputs must be an array");
  for (std::size_t i = 0; i < array->ArraySize(); ++i) list.push_back(entry((*array)[static_cast<unsigned long>(i)]));
  return err;
}

}  // namespace

ErrInfo JsonMsgInputs::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk())
    WriteInputs(json, inputs, [](const SockAddr& a) { return a.IsSet() ? a.ToString() : std::wstring(); });
  return err;
}

ErrInfo JsonMsgInputs::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  return ReadInputs(err, *this, json, inputs,
                    [](const JSON::Value& e) { return e.Type() == JSON::Type_String ? ReadAddress(e) : SockAddr(); });
}

ErrInfo JsonMsgSetInputs::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) {
    WriteInputs(json, inputs, [](const std::pair<bool, SockAddr>& entry) {
      return !entry.first ? std::wstring() : entry.second.IsSet() ? entry.second.ToString() : std::wstring(L"off");
    });
  }
  return err;
}

ErrInfo JsonMsgSetInputs::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  return ReadInputs(err, *this, json, inputs, [](const JSON::Value& e) {
    std::pair<bool, SockAddr> entry{false, SockAddr()};
    if (e.Type() != JSON::Type_String || static_cast<const std::wstring&>(e).empty()) return entry;
    entry.first = true;  // "off": given, switched off
    if (const std::wstring& text = e; text != L"off") entry.second = ReadAddress(text);
    return entry;
  });
}

// ---- cur_time ----

void JsonMsgCurTime::SetFromCurrentTime() {
  localTime.SetCurrentLocalTime();
  utcTime.SetCurrentUtcTime();
}

ErrInfo JsonMsgCurTime::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"td"] = TimeText(localTime);
  json[L"utc"] = TimeText(utcTime);
  return err;
}

ErrInfo JsonMsgCurTime::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  const JSON::Value* td = Member(json, L"td");
  const JSON::Value* utc = Member(json, L"utc");
  const auto fits = [](const JSON::Value* v) {
    return IsText(v) && static_cast<const std::wstring&>(*v).size() == kTimeTextLength;
  };
  if (!fits(td) || !fits(utc)) return err.StrError("Both time string parameters are mandatory for 'cur_time' message");
  // A text that does not parse leaves its time as it was.
  localTime.SetDateTimeFromString(static_cast<const std::wstring&>(*td).c_str(), L'/', L':');
  utcTime.SetDateTimeFromString(static_cast<const std::wstring&>(*utc).c_str(), L'/', L':');
  return err;
}

// ---- bypass, set_bypass ----

ErrInfo JsonMsgBypassBase::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) json[L"bypass"] = bypass ? L"on" : L"off";
  return err;
}

ErrInfo JsonMsgBypassBase::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  const JSON::Value* v = Member(json, L"bypass");
  bypass = IsText(v) && static_cast<const std::wstring&>(*v) == L"on";
  return err;
}

// ---- fm_freq, set_fm_freq, fm_quality, rds_data ----

ErrInfo JsonMsgFmFreqBase::Serialize(JSON::Value& json) const { return SerializeLists(*this, json, FreqLists(*this)); }
ErrInfo JsonMsgFmFreqBase::Deserialize(const JSON::Value& json) {
  return DeserializeLists(*this, json, FreqLists(*this));
}

ErrInfo JsonMsgFmQuality::Serialize(JSON::Value& json) const {
  return SerializeLists(*this, json, QualityLists(*this));
}
ErrInfo JsonMsgFmQuality::Deserialize(const JSON::Value& json) {
  return DeserializeLists(*this, json, QualityLists(*this));
}

ErrInfo JsonMsgRdsData::Serialize(JSON::Value& json) const { return SerializeLists(*this, json, RdsLists(*this)); }
ErrInfo JsonMsgRdsData::Deserialize(const JSON::Value& json) { return DeserializeLists(*this, json, RdsLists(*this)); }

// ---- factory ----

JsonMsg* AsioDriverJsonMsgFactory::CreateJsonMsg(const std::wstring& name) {
  using Maker = JsonMsg* (*)();
  static const std::map<std::wstring, Maker, std::less<>> kMakers = {
      {L"dev_find", []() -> JsonMsg* { return new JsonMsgDevFind; }},
      {L"get_dev_info", []() -> JsonMsg* { return new JsonMsgGetDevInfo; }},
      {L"dev_info", []() -> JsonMsg* { return new JsonMsgDevInfo; }},
      {L"get_state", []() -> JsonMsg* { return new JsonMsgGetState; }},
      {L"set_state", []() -> JsonMsg* { return new JsonMsgSetState; }},
      {L"state", []() -> JsonMsg* { return new JsonMsgState; }},
      {L"get_inputs", []() -> JsonMsg* { return new JsonMsgGetInputs; }},
      {L"set_inputs", []() -> JsonMsg* { return new JsonMsgSetInputs; }},
      {L"inputs", []() -> JsonMsg* { return new JsonMsgInputs; }},
      {L"get_time", []() -> JsonMsg* { return new JsonMsgGetTime; }},
      {L"cur_time", []() -> JsonMsg* { return new JsonMsgCurTime; }},
      {L"get_bypass", []() -> JsonMsg* { return new JsonMsgGetBypass; }},
      {L"set_bypass", []() -> JsonMsg* { return new JsonMsgSetBypass; }},
      {L"bypass", []() -> JsonMsg* { return new JsonMsgBypass; }},
      {L"get_fm_freq", []() -> JsonMsg* { return new JsonMsgGetFmFreq; }},
      {L"set_fm_freq", []() -> JsonMsg* { return new JsonMsgSetFmFreq; }},
      {L"fm_freq", []() -> JsonMsg* { return new JsonMsgFmFreq; }},
      {L"get_fm_quality", []() -> JsonMsg* { return new JsonMsgGetFmQuality; }},
      {L"fm_quality", []() -> JsonMsg* { return new JsonMsgFmQuality; }},
      {L"get_rds_data", []() -> JsonMsg* { return new JsonMsgGetRdsData; }},
      {L"rds_data", []() -> JsonMsg* { return new JsonMsgRdsData; }},
  };
  const auto it = kMakers.find(name);
  return it == kMakers.end() ? nullptr : it->second();
}

AsioDriverJsonMsgFactory* GetAsioDriverJsonMsgFactory() {
  static AsioDriverJsonMsgFactory factory;
  return &factory;
}

}  // namespace Network
