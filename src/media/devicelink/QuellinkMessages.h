// The device link's control messages: what the host asks a unit ("dev_find", "get_*", "set_*",
// "cur_time") and what a unit reports ("dev_info", "state", "inputs", "bypass", "fm_*",
// "rds_data", "get_time"), with their own JSON keys beside the envelope, and the factory that
// makes an empty message for a received name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/UnpackedValue.h"
#include "jsonmsg/JsonMsg.h"
#include "net/SockAddr.h"

namespace Network {

// A message without keys of its own.
template <const wchar_t* Name>
class JsonMsgPlain : public JsonMsg {
 public:
  JsonMsgPlain() : JsonMsg(Name) {}
};

inline constexpr wchar_t kDevFind[] = L"dev_find";
inline constexpr wchar_t kGetDevInfo[] = L"get_dev_info";
inline constexpr wchar_t kGetState[] = L"get_state";
inline constexpr wchar_t kGetInputs[] = L"get_inputs";
inline constexpr wchar_t kGetTime[] = L"get_time";
inline constexpr wchar_t kGetBypass[] = L"get_bypass";
inline constexpr wchar_t kGetFmFreq[] = L"get_fm_freq";
inline constexpr wchar_t kGetFmQuality[] = L"get_fm_quality";
inline constexpr wchar_t kGetRdsData[] = L"get_rds_data";

using JsonMsgDevFind = JsonMsgPlain<kDevFind>;
using JsonMsgGetDevInfo = JsonMsgPlain<kGetDevInfo>;
using JsonMsgGetState = JsonMsgPlain<kGetState>;
using JsonMsgGetInputs = JsonMsgPlain<kGetInputs>;
using JsonMsgGetTime = JsonMsgPlain<kGetTime>;
using JsonMsgGetBypass = JsonMsgPlain<kGetBypass>;
using JsonMsgGetFmFreq = JsonMsgPlain<kGetFmFreq>;
using JsonMsgGetFmQuality = JsonMsgPlain<kGetFmQuality>;
using JsonMsgGetRdsData = JsonMsgPlain<kGetRdsData>;

class JsonMsgDevInfo : public JsonMsg {
 public:
  JsonMsgDevInfo() : JsonMsg(L"dev_info") {}
  ErrInfo Serialize(JSON::Value& json) const override;
  // Every key is required: texts for the id and type, unsigned 32-bit integers for the rest.
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring unitId;
  std::wstring unitType;
  std::uint32_t hardware = 1;
  std::uint32_t firmware = 1;
  std::uint32_t software = 1;
  std::uint32_t audioProtocol = 1;
  std::uint32_t controlProtocol = 1;
  std::uint32_t rtpPort = 0;
  std::uint32_t inputs = 0;   // record channels
  std::uint32_t outputs = 0;  // playback channels
};

// One input of a KP922; 0 in a field: not given.
struct InputState {
  std::uint32_t select = 0;  // 1 digital AES, 2 analog
  std::uint32_t gain = 0;    // 1 -10 dBu, 2 +4 dBu
  std::uint32_t freq = 0;    // Hz
  bool operator==(const InputState&) const = default;
};

void InputStateFromStrucToJson(const InputState& input, JSON::Value& json);
// False when "freq" is an integer outside the unsigned 32-bit range; unknown texts leave a field.
bool InputStateFromJsonToStruc(const JSON::Value& json, InputState& input);

class JsonMsgStateBase : public JsonMsg {
 public:
  using JsonMsg::JsonMsg;
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::uint32_t deviceFreq = 0;  // "device_freq"; 0: not given
  std::vector<InputState> inputs;
};

class JsonMsgState : public JsonMsgStateBase {
 public:
  JsonMsgState() : JsonMsgStateBase(L"state") {}
};

class JsonMsgSetState : public JsonMsgStateBase {
 public:
  JsonMsgSetState() : JsonMsgStateBase(L"set_state") {}
};

// Where the unit sends each of its RTP streams; an unset address: the stream is off.
class JsonMsgInputs : public JsonMsg {
 public:
  JsonMsgInputs() : JsonMsg(L"inputs") {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<SockAddr> inputs;
};

// Per stream: (given, address); given with an unset address switches the stream off.
class JsonMsgSetInputs : public JsonMsg {
 public:
  JsonMsgSetInputs() : JsonMsg(L"set_inputs") {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<std::pair<bool, SockAddr>> inputs;
};

class JsonMsgCurTime : public JsonMsg {
 public:
  JsonMsgCurTime() : JsonMsg(L"cur_time") { SetFromCurrentTime(); }
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;
  void SetFromCurrentTime();

  DateTime::UnpackedValue localTime;  // "td"
  DateTime::UnpackedValue utcTime;    // "utc"
};

class JsonMsgBypassBase : public JsonMsg {
 public:
  using JsonMsg::JsonMsg;
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  bool bypass = false;
};

class JsonMsgBypass : public JsonMsgBypassBase {
 public:
  JsonMsgBypass() : JsonMsgBypassBase(L"bypass") {}
};

class JsonMsgSetBypass : public JsonMsgBypassBase {
 public:
  JsonMsgSetBypass() : JsonMsgBypassBase(L"set_bypass") {}
};

class JsonMsgFmFreqBase : public JsonMsg {
 public:
  using JsonMsg::JsonMsg;
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<std::int32_t> freq;  // one per tuner
};

class JsonMsgFmFreq : public JsonMsgFmFreqBase {
 public:
  JsonMsgFmFreq() : JsonMsgFmFreqBase(L"fm_freq") {}
};

class JsonMsgSetFmFreq : public JsonMsgFmFreqBase {
 public:
  JsonMsgSetFmFreq() : JsonMsgFmFreqBase(L"set_fm_freq") {}
};

class JsonMsgFmQuality : public JsonMsg {
 public:
  JsonMsgFmQuality() : JsonMsg(L"fm_quality") {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<std::int32_t> rssi, snr, multipath, pilot, valid;
};

class JsonMsgRdsData : public JsonMsg {
 public:
  JsonMsgRdsData() : JsonMsg(L"rds_data") {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::vector<std::wstring> psrv, text, time;
};

class AsioDriverJsonMsgFactory : public IJsonMsgFactory {
 public:
  // Exact, case-sensitive names; null for any other.
  JsonMsg* CreateJsonMsg(const std::wstring& name) override;
};

AsioDriverJsonMsgFactory* GetAsioDriverJsonMsgFactory();

}  // namespace Network
