#include "session/DeviceMessages.h"

#include "session/SessionMsgBase.h"

namespace Network::Tolvane {

namespace {

void PutOpt(JSON::Value& json, std::wstring_view key, const std::optional<std::wstring>& v) {
  if (v) json[key] = *v;
}
void PutOpt(JSON::Value& json, std::wstring_view key, const std::optional<bool>& v) {
  if (v) json[key] = *v;
}
void PutOpt(JSON::Value& json, std::wstring_view key, const std::optional<std::uint32_t>& v) {
  if (v) json[key] = static_cast<unsigned int>(*v);
}

// The core keys, then the record's; the first error ends the reading.
template <class Base>
ErrInfo WriteBoth(const Base& core, const DeviceSpecificSetupData& data, JSON::Value& json) {
  ErrInfo err = core.Base::Serialize(json);
  if (!err.IsOk()) return err;
  return data.DeviceSpecificSetupData::Serialize(json);
}

template <class Base>
ErrInfo ReadBoth(Base& core, DeviceSpecificSetupData& data, const JSON::Value& json) {
  ErrInfo err = core.Base::Deserialize(json);
  if (!err.IsOk()) return err;
  return data.DeviceSpecificSetupData::Deserialize(json);
}

}  // namespace

ErrInfo JsonMsgLogin::Serialize(JSON::Value& json) const {
  ErrInfo err = WriteBoth<Core::JsonMsgBasicLogin>(*this, *this, json);
  if (!err.IsOk()) return err;
  if (trunkOperationMode) json[L"trunk-operation-mode"] = TolvaneCommon::ToWstring(*trunkOperationMode);
  if (trunkRole) json[L"trunk-role"] = TolvaneCommon::ToWstring(*trunkRole);
  if (device4xxClass) json[L"device-4xx-class"] = TolvaneCommon::Kp4xxDeviceClassToStr(*device4xxClass);
  return err;
}

ErrInfo JsonMsgLogin::Deserialize(const JSON::Value& json) {
  ErrInfo err = ReadBoth<Core::JsonMsgBasicLogin>(*this, *this, json);
  if (!err.IsOk()) return err;
  trunkOperationMode = TolvaneCommon::OptToTrunkOperationModeOpt(json.TryGetOpt<std::wstring>(L"trunk-operation-mode"));
  trunkRole = TolvaneCommon::OptToTrunkRoleOpt(json.TryGetOpt<std::wstring>(L"trunk-role"));
  // An unknown text reads as the table's first value, Hardware.
  device4xxClass = TolvaneCommon::StrToKp4xxDeviceClass(ReadText(json, L"device-4xx-class"));
  return err;
}

ErrInfo JsonMsgConnect::Serialize(JSON::Value& json) const {
  return WriteBoth<Core::JsonMsgBasicConnect>(*this, *this, json);
}

ErrInfo JsonMsgConnect::Deserialize(const JSON::Value& json) {
  return ReadBoth<Core::JsonMsgBasicConnect>(*this, *this, json);
}

ErrInfo JsonMsgSetup::Serialize(JSON::Value& json) const {
  return WriteBoth<Core::JsonMsgBasicSetup>(*this, *this, json);
}

ErrInfo JsonMsgSetup::Deserialize(const JSON::Value& json) {
  return ReadBoth<Core::JsonMsgBasicSetup>(*this, *this, json);
}

ErrInfo JsonMsgUserAuthorization::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  PutOpt(json, L"Login", login);
  PutOpt(json, L"Password", password);
  PutOpt(json, L"NewPassword", newPassword);
  PutOpt(json, L"NeedAuthorize", needAuthorize);
  PutOpt(json, L"NeedChangePassword", needChangePassword);
  PutOpt(json, L"AuthorizationalResult", authorizationalResult);
  PutOpt(json, L"Error", error);
  PutOpt(json, L"ShowLastLiteral", showLastLiteral);
  PutOpt(json, L"HideLiterals", hideLiterals);
  return err;
}

ErrInfo JsonMsgUserAuthorization::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  login = json.TryGetOpt<std::wstring>(L"Login");
  password = json.TryGetOpt<std::wstring>(L"Password");
  newPassword = json.TryGetOpt<std::wstring>(L"NewPassword");
  needAuthorize = json.TryGetOpt<bool>(L"NeedAuthorize");
  needChangePassword = json.TryGetOpt<bool>(L"NeedChangePassword");
  authorizationalResult = json.TryGetOpt<bool>(L"AuthorizationalResult");
  error = json.TryGetOpt<std::wstring>(L"Error");
  showLastLiteral = json.TryGetOpt<bool>(L"ShowLastLiteral");
  hideLiterals = json.TryGetOpt<bool>(L"HideLiterals");
  return err;
}

ErrInfo JsonMsgIntercomDeviceSettings::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  PutOpt(json, L"allow-channel-wise-speaker-gain", allowChannelWiseSpeakerGain);
  PutOpt(json, L"allow-channel-wise-mic-gain", allowChannelWiseMicGain);
  PutOpt(json, L"allow-off-partner", allowOffPartner);
  PutOpt(json, L"free-channel-inactivity-timeout-sec", freeChannelInactivityTimeoutSec);
  PutOpt(json, L"enable-audio-logging", enableAudioLogging);
  PutOpt(json, L"write-audio-logs-to-root-folder", writeAudioLogsToRootFolder);
  PutOpt(json, L"server-1-audio-log-path", server1AudioLogPath);
  PutOpt(json, L"server-2-audio-log-path", server2AudioLogPath);
  PutOpt(json, L"disable-auto-gain-control", disableAutoGainControl);
  return err;
}

ErrInfo JsonMsgIntercomDeviceSettings::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  allowChannelWiseSpeakerGain = json.TryGetOpt<bool>(L"allow-channel-wise-speaker-gain");
  allowChannelWiseMicGain = json.TryGetOpt<bool>(L"allow-channel-wise-mic-gain");
  allowOffPartner = json.TryGetOpt<bool>(L"allow-off-partner");
  freeChannelInactivityTimeoutSec = json.TryGetOpt<std::uint32_t>(L"free-channel-inactivity-timeout-sec");
  enableAudioLogging = json.TryGetOpt<bool>(L"enable-audio-logging");
  writeAudioLogsToRootFolder = json.TryGetOpt<bool>(L"write-audio-logs-to-root-folder");
  server1AudioLogPath = json.TryGetOpt<std::wstring>(L"server-1-audio-log-path");
  server2AudioLogPath = json.TryGetOpt<std::wstring>(L"server-2-audio-log-path");
  disableAutoGainControl = json.TryGetOpt<bool>(L"disable-auto-gain-control");
  return err;
}

ErrInfo JsonMsgSetRtpEndpoint::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"rtp-addr0"] = rtpAddr0;
  json[L"rtp-addr1"] = rtpAddr1;
  json[L"rtp-port"] = static_cast<unsigned int>(rtpPort);
  PutOpt(json, L"sampling-rate", samplingRate);
  return err;
}

ErrInfo JsonMsgSetRtpEndpoint::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  rtpAddr0 = ReadText(json, L"rtp-addr0");
  rtpAddr1 = ReadText(json, L"rtp-addr1");
  // Read signed and kept bit for bit, as peers write it.
  rtpPort = static_cast<std::uint32_t>(ReadI32(json, L"rtp-port"));
  samplingRate = json.TryGetOpt<std::uint32_t>(L"sampling-rate");
  return err;
}

}  // namespace Network::Tolvane
