#include "jsonmsg/CoreMessages.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Network::Tolvane::Core {

JsonMsgFactoryTolvaneCore _tolvaneCoreJsonMsgFactory;

namespace {

// Reads that count a missing or unfit member as absent.
std::optional<std::uint32_t> U32(const JSON::Value& json, std::wstring_view key) {
  return json.TryGetOpt<std::uint32_t>(key);
}
std::optional<std::int32_t> I32(const JSON::Value& json, std::wstring_view key) {
  return json.TryGetOpt<std::int32_t>(key);
}
std::optional<bool> Truth(const JSON::Value& json, std::wstring_view key) { return json.TryGetOpt<bool>(key); }
std::optional<std::wstring> Text(const JSON::Value& json, std::wstring_view key) {
  return json.TryGetOpt<std::wstring>(key);
}
// A number outside the range of a float counts as missing.
std::optional<float> Float(const JSON::Value& json, std::wstring_view key) {
  const std::optional<double> v = json.TryGetOpt<double>(key);
  if (!v || !std::isfinite(*v) || std::fabs(*v) > static_cast<double>(FLT_MAX)) return std::nullopt;
  return static_cast<float>(*v);
}

template <class T>
void PutOpt(JSON::Value& json, std::wstring_view key, const std::optional<T>& value) {
  if (value) json[key] = *value;
}
void PutOpt(JSON::Value& json, std::wstring_view key, const std::optional<float>& value) {
  if (value) json[key] = static_cast<double>(*value);
}

ErrInfo& WrongMessage(ErrInfo& err, std::wstring_view msgName) {
  return err.StrError(L"wrong '" + std::wstring(msgName) + L"' message!");
}

bool HasEntry(bool) { return true; }  // the mute lists have no absent entries
template <class T>
bool HasEntry(const std::optional<T>& entry) {
  return entry.has_value();
}

// Writes one key per present entry of a list, raising `highest` to the highest index written.
template <class List, class Write>
void PutChannels(JSON::Value& json, const wchar_t* prefix, const List& list, long& highest, const Write& write) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!HasEntry(list[i])) continue;
    write(json[NameJHelper(prefix, i)], list[i]);
    highest = std::max(highest, static_cast<long>(i));
  }
}

}  // namespace

std::wstring NameJHelper(const wchar_t* prefix, std::uint64_t index) { return prefix + std::to_wstring(index); }

ErrInfo JsonMsgBasicSetup::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"sampling-rate"] = samplingRate;
  PutOpt(json, L"enabled", enabled);
  if (streamingProtocol) json[L"streaming-protocol"] = TC::StreamingProtocolToStr(*streamingProtocol);
  PutOpt(json, L"disable-packet-pipe", disablePacketPipe);
  PutOpt(json, L"chan-mask", chanMask);
  json[L"build-ver"] = buildVer;
  json[L"build-date"] = buildDate;
  json[L"hw-firmware"] = hwFirmware;
  json[L"fp-firmware"] = fpFirmware;
  if (rtpAudioCodecType) json[L"rtp-audio-codec-type"] = media::AudioCodecTypeToName(*rtpAudioCodecType);
  if (rtpAudioCodecParams) {
    JSON::Value& params = json[L"rtp-audio-codec-params"];
    params = JSON::Literal_Null;  // stays null when the record writes nothing
    rtpAudioCodecParams->GetToJson(params);
  }
  if (rtpIoSyncProfile) rtpIoSyncProfile->GetToJson(json[L"rtp-io-sync-profile"]);
  PutOpt(json, L"rtp-audio-data-length", rtpAudioDataLength);

  long highest = -1;
  const auto gain = [](JSON::Value& v, const std::optional<float>& g) { v = static_cast<double>(*g); };
  const auto mute = [](JSON::Value& v, bool m) { v = m; };
  const auto text = [](JSON::Value& v, const std::optional<std::wstring>& t) { v = *t; };
  const auto test = [](JSON::Value& v, const std::optional<TC::ETestMode>& m) { v = static_cast<std::uint32_t>(*m); };
  const auto onOff = [](JSON::Value& v, const std::optional<bool>& e) { v = *e ? 1u : 0u; };
  PutChannels(json, L"gain-in-", gainIn, highest, gain);
  PutChannels(json, L"gain-out-", gainOut, highest, gain);
  PutChannels(json, L"mute-in-", muteIn, highest, mute);
  PutChannels(json, L"mute-out-", muteOut, highest, mute);
  PutChannels(json, L"chan-id-", chanId, highest, text);
  PutChannels(json, L"chan-name-", chanName, highest, text);
  PutChannels(json, L"test-mode-", testMode, highest, test);
  PutChannels(json, L"chan-enabled-", chanEnabled, highest, onOff);
  if (highest != -1) json[L"max-chans"] = static_cast<std::int32_t>(highest + 1);

  if (!deviceName.empty()) json[L"device-name"] = deviceName;
  PutOpt(json, L"nominal-level", nominalLevel);
  PutOpt(json, L"level-overflow", levelOverflow);
  PutOpt(json, L"silence-audio-thr", silenceAudioThr);
  PutOpt(json, L"silence-count-thr", silenceCountThr);
  PutOpt(json, L"rtp-delay-max", rtpDelayMax);
  PutOpt(json, L"rtp-delay", rtpDelay);
  PutOpt(json, L"stretch-buffer-type", stretchBufferType);
  json[L"errors"] = errors;
  PutOpt(json, L"use-own-rtp-queue-params", useOwnRtpQueueParams);
  return err;
}

ErrInfo JsonMsgBasicSetup::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  samplingRate = U32(json, L"sampling-rate").value_or(0);
  enabled = Truth(json, L"enabled");
  streamingProtocol = TC::StrOptToStreamingProtocolOpt(Text(json, L"streaming-protocol"));
  disablePacketPipe = Truth(json, L"disable-packet-pipe");
  chanMask = U32(json, L"chan-mask");
  buildVer = Text(json, L"build-ver").value_or(L"");
  buildDate = Text(json, L"build-date").value_or(L"");
  hwFirmware = Text(json, L"hw-firmware").value_or(L"");
  fpFirmware = Text(json, L"fp-firmware").value_or(L"");
  const std::optional<std::wstring> codecName = Text(json, L"rtp-audio-codec-type");
  rtpAudioCodecType.reset();
  if (codecName) rtpAudioCodecType = media::AudioCodecNameToType(*codecName);

  rtpAudioCodecParams.reset();
  const JSON::Value* params = json.FindEx(L"rtp-audio-codec-params").second;
  if (rtpAudioCodecType && media::IsCompressedAudioType(*rtpAudioCodecType) && params != nullptr) {
    rtpAudioCodecParams = media::AudioFormat::CreateCodecParameters(*rtpAudioCodecType);
    if (rtpAudioCodecParams) rtpAudioCodecParams->SetFromJson(*params);
  }

  rtpIoSyncProfile.reset();
  if (const JSON::Value* profile = json.FindEx(L"rtp-io-sync-profile").second) {
    TC::RtpIoStreamSyncScheme scheme;
    scheme.Scheme = static_cast<RtpSyncScheme>(0);
    scheme.ResamplerType = static_cast<dsp::AudioResamplerType>(5);
    scheme.SetFromJson(*profile);
    rtpIoSyncProfile = scheme;
  }
  rtpAudioDataLength = U32(json, L"rtp-audio-data-length");

  const std::int32_t channels = I32(json, L"max-chans").value_or(0);
  if (channels < 0 || channels > TC::MaxDeviceChannelCount) return WrongMessage(err, name);
  const auto count = static_cast<std::size_t>(channels);
  gainIn.assign(count, std::nullopt);
  gainOut.assign(count, std::nullopt);
  muteIn.assign(count, false);
  muteOut.assign(count, false);
  chanId.assign(count, std::nullopt);
  chanName.assign(count, std::nullopt);
  testMode.assign(count, std::nullopt);
  chanEnabled.assign(count, std::nullopt);
  for (std::size_t n = 0; n < count; ++n) {
    gainIn[n] = Float(json, NameJHelper(L"gain-in-", n));
    gainOut[n] = Float(json, NameJHelper(L"gain-out-", n));
    muteIn[n] = Truth(json, NameJHelper(L"mute-in-", n)).value_or(false);
    muteOut[n] = Truth(json, NameJHelper(L"mute-out-", n)).value_or(false);
    chanId[n] = Text(json, NameJHelper(L"chan-id-", n));
    chanName[n] = Text(json, NameJHelper(L"chan-name-", n));
    if (const std::optional<std::uint32_t> mode = U32(json, NameJHelper(L"test-mode-", n))) {
      testMode[n] = static_cast<TC::ETestMode>(*mode);
    }
    chanEnabled[n] = Truth(json, NameJHelper(L"chan-enabled-", n));
  }

  deviceName = Text(json, L"device-name").value_or(L"");
  nominalLevel = Float(json, L"nominal-level");
  levelOverflow = Float(json, L"level-overflow");
  silenceAudioThr = Float(json, L"silence-audio-thr");
  silenceCountThr = U32(json, L"silence-count-thr");
  rtpDelayMax = U32(json, L"rtp-delay-max");
  rtpDelay = U32(json, L"rtp-delay");
  stretchBufferType = U32(json, L"stretch-buffer-type");
  errors = Text(json, L"errors").value_or(L"");
  useOwnRtpQueueParams = Truth(json, L"use-own-rtp-queue-params");
  return err;
}

ErrInfo JsonMsgBasicConnect::Serialize(JSON::Value& json) const {
  ErrInfo err = ERR_INFO();
  // Written as an unsigned number, a negative port would come back as another port.
  if (rtpPort < 0) return err.StrError(L"wrong 'rtp-port' value!");
  err = JsonMsgBasicSetup::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"rtp-port"] = static_cast<std::uint32_t>(rtpPort);
  json[L"redund-role"] = redundRole;
  return err;
}

ErrInfo JsonMsgBasicConnect::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsgBasicSetup::Deserialize(json);
  if (!err.IsOk()) return err;
  rtpPort = I32(json, L"rtp-port").value_or(0);
  redundRole = U32(json, L"redund-role").value_or(0);
  if (rtpPort <= 0 || samplingRate == 0) return WrongMessage(err, NameString);
  return err;
}

ErrInfo JsonMsgBasicLogin::Serialize(JSON::Value& json) const {
  ErrInfo err = ERR_INFO();
  if (rtpPort < 0) return err.StrError(L"wrong 'rtp-port' value!");
  err = JsonMsgBasicSetup::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"peer-id"] = peerId;
  json[L"guid"] = guid;
  json[L"rtp-addr"] = rtpAddr;
  json[L"rtp-addr2"] = rtpAddr2;
  json[L"rtp-port"] = static_cast<std::uint32_t>(rtpPort);
  json[L"num-chans"] = numChans;
  json[L"protocol-version"] = protocolVersion;
  json[L"rtp-sync-protocol-version"] = rtpSyncProtocolVersion;
  json[L"tcp-addr-server-a"] = tcpAddrServerA;
  json[L"tcp-addr-server-a2"] = tcpAddrServerA2;
  json[L"tcp-port-server-a"] = tcpPortServerA;
  json[L"tcp-addr-server-b"] = tcpAddrServerB;
  json[L"tcp-addr-server-b2"] = tcpAddrServerB2;
  json[L"tcp-port-server-b"] = tcpPortServerB;
  if (capabilities) {
    JSON::Value& caps = json[L"capabilities"];
    caps.SetTypeObject();
    capabilities->GetToJson(caps);
  }
  PutOpt(json, L"mac-addr", macAddr);
  PutOpt(json, L"mac-addr2", macAddr2);
  json[L"peer-type"] = TC::DeviceTypeToStr(peerType);
  json[L"login"] = login;
  json[L"password"] = password;
  return err;
}

ErrInfo JsonMsgBasicLogin::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsgBasicSetup::Deserialize(json);
  if (!err.IsOk()) return err;
  peerId = Text(json, L"peer-id").value_or(L"");
  guid = Text(json, L"guid").value_or(L"");
  rtpAddr = Text(json, L"rtp-addr").value_or(L"");
  rtpAddr2 = Text(json, L"rtp-addr2").value_or(L"");
  rtpPort = I32(json, L"rtp-port").value_or(0);
  numChans = I32(json, L"num-chans").value_or(0);
  protocolVersion = I32(json, L"protocol-version").value_or(0);
  rtpSyncProtocolVersion = I32(json, L"rtp-sync-protocol-version").value_or(0);
  tcpAddrServerA = Text(json, L"tcp-addr-server-a").value_or(L"");
  tcpAddrServerA2 = Text(json, L"tcp-addr-server-a2").value_or(L"");
  tcpPortServerA = I32(json, L"tcp-port-server-a").value_or(0);
  tcpAddrServerB = Text(json, L"tcp-addr-server-b").value_or(L"");
  tcpAddrServerB2 = Text(json, L"tcp-addr-server-b2").value_or(L"");
  tcpPortServerB = I32(json, L"tcp-port-server-b").value_or(0);
  capabilities.reset();
  if (const JSON::Value* caps = json.FindEx(L"capabilities").second) {
    capabilities.emplace();
    capabilities->SetFromJson(*caps);
  }
  macAddr = Text(json, L"mac-addr").value_or(L"");
  macAddr2 = Text(json, L"mac-addr2").value_or(L"");
  peerType = TC::StrOptToDeviceType(Text(json, L"peer-type"));
  login = Text(json, L"login").value_or(L"");
  password = Text(json, L"password").value_or(L"");
  if (peerId.empty() || peerType == TC::DeviceType::None || numChans <= 0 || numChans > TC::MaxDeviceChannelCount ||
      rtpPort < 0) {
    return WrongMessage(err, NameString);
  }
  return err;
}

ErrInfo JsonMsgConnectState::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"ConnectionStateA1"] = connectionStateA1;
  json[L"ConnectionStateA2"] = connectionStateA2;
  json[L"ConnectionStateB1"] = connectionStateB1;
  json[L"ConnectionStateB2"] = connectionStateB2;
  return err;
}

ErrInfo JsonMsgConnectState::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  connectionStateA1 = I32(json, L"ConnectionStateA1").value_or(0);
  connectionStateA2 = I32(json, L"ConnectionStateA2").value_or(0);
  connectionStateB1 = I32(json, L"ConnectionStateB1").value_or(0);
  connectionStateB2 = I32(json, L"ConnectionStateB2").value_or(0);
  return err;
}

ErrInfo JsonMsgServerMode::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"Mode"] = mode;
  json[L"RedundancyRole"] = redundancyRole;
  return err;
}

ErrInfo JsonMsgServerMode::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  mode = U32(json, L"Mode").value_or(0);
  redundancyRole = U32(json, L"RedundancyRole").value_or(0);
  return err;
}

JsonMsg* JsonMsgFactoryTolvaneCore::CreateJsonMsg(const std::wstring& msgName) {
  if (msgName == JsonMsgBasicLogin::NameString) return new JsonMsgBasicLogin();
  if (msgName == JsonMsgBasicConnect::NameString) return new JsonMsgBasicConnect();
  if (msgName == JsonMsgBasicSetup::NameString) return new JsonMsgBasicSetup();
  if (msgName == JsonMsgServerMode::NameString) return new JsonMsgServerMode();
  return nullptr;
}

}  // namespace Network::Tolvane::Core
