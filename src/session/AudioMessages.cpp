#include "session/AudioMessages.h"

#include "session/SessionMsgBase.h"

namespace Network::Tolvane {

namespace {

// A signed field goes out as its 32-bit pattern.
unsigned int AsUnsigned(std::int32_t value) { return static_cast<unsigned int>(value); }

bool ReadBool(const JSON::Value& json, std::wstring_view key) { return json.TryGet<bool>(key, false); }

}  // namespace

ErrInfo JsonMsgAudioLogin::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"StreamId"] = StreamId;
  json[L"Channels"] = static_cast<unsigned int>(Channels);
  json[L"OverriddenRecvDelay"] = AsUnsigned(OverriddenRecvDelay);
  json[L"OverriddenRecvDelayMax"] = AsUnsigned(OverriddenRecvDelayMax);
  return err;
}

ErrInfo JsonMsgAudioLogin::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  StreamId = ReadText(json, L"StreamId");
  Channels = ReadU32(json, L"Channels", Channels);
  OverriddenRecvDelay = ReadI32(json, L"OverriddenRecvDelay");
  OverriddenRecvDelayMax = ReadI32(json, L"OverriddenRecvDelayMax");
  return err;
}

ErrInfo JsonMsgAudioConnect::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"RecvDelayMax"] = AsUnsigned(RecvDelayMax);
  json[L"RecvDelay"] = AsUnsigned(RecvDelay);
  json[L"SamplingRate"] = AsUnsigned(SamplingRate);
  json[L"Channels"] = static_cast<unsigned int>(Channels);
  json[L"RtpAudioPacketLengthMs"] = AsUnsigned(RtpAudioPacketLengthMs);
  StretchBufParams.GetToJson(json[L"StretchBufParams"]);
  return err;
}

ErrInfo JsonMsgAudioConnect::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  RecvDelayMax = ReadI32(json, L"RecvDelayMax");
  RecvDelay = ReadI32(json, L"RecvDelay");
  SamplingRate = ReadI32(json, L"SamplingRate");
  Channels = ReadU32(json, L"Channels", Channels);
  RtpAudioPacketLengthMs = ReadI32(json, L"RtpAudioPacketLengthMs", 10);
  StretchBufParams = ::Tolvane::Core::StretchBufferParams();
  if (const JSON::Value* params = json.FindEx(L"StretchBufParams").second) {
    // The record reads what it can from an object; any other kind leaves the starting value.
    if (params->Type() == JSON::Type_Object) StretchBufParams.SetFromJson(*params);
  }
  return err;
}

ErrInfo JsonMsgVuLogin::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"StreamId"] = StreamId;
  return err;
}

ErrInfo JsonMsgVuLogin::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  StreamId = ReadText(json, L"StreamId");
  return err;
}

ErrInfo JsonMsgStatistics::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  if (MinRtpBufferFullness) json[L"MinRtpBufferFullness"] = static_cast<unsigned long>(*MinRtpBufferFullness);
  if (AvgRtpBufferFullness) json[L"AvgRtpBufferFullness"] = static_cast<double>(*AvgRtpBufferFullness);
  if (MaxRtpBufferFullness) json[L"MaxRtpBufferFullness"] = static_cast<unsigned long>(*MaxRtpBufferFullness);
  return err;
}

ErrInfo JsonMsgStatistics::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  MinRtpBufferFullness = json.TryGetOpt<std::uint64_t>(L"MinRtpBufferFullness");
  AvgRtpBufferFullness = json.TryGetOpt<float>(L"AvgRtpBufferFullness");
  MaxRtpBufferFullness = json.TryGetOpt<std::uint64_t>(L"MaxRtpBufferFullness");
  return err;
}

ErrInfo JsonMsgBootloader::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  if (DeviceReady) json[L"DeviceReady"] = *DeviceReady;
  if (FlashAddr) json[L"FlashAddr"] = *FlashAddr;
  if (FlashPort) json[L"FlashPort"] = static_cast<unsigned int>(*FlashPort);
  return err;
}

ErrInfo JsonMsgBootloader::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  DeviceReady.reset();
  FlashAddr.reset();
  FlashPort.reset();
  // A flag of another kind, or a port outside the unsigned 32-bit range, stays unset.
  DeviceReady = json.TryGetOpt<bool>(L"DeviceReady");
  if (const JSON::Value* addr = json.FindEx(L"FlashAddr").second; addr && addr->Type() == JSON::Type_String)
    FlashAddr = static_cast<const std::wstring&>(*addr);
  FlashPort = json.TryGetOpt<std::uint32_t>(L"FlashPort");
  return err;
}

ErrInfo JsonMsgVoderControlState::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"Enabled"] = Enabled;
  return err;
}

ErrInfo JsonMsgVoderControlState::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  Enabled = ReadBool(json, L"Enabled");
  return err;
}

ErrInfo JsonMsgSelfSignalPresenceState::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"HasSignal"] = HasSignal;
  return err;
}

ErrInfo JsonMsgSelfSignalPresenceState::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  HasSignal = ReadBool(json, L"HasSignal");
  return err;
}

ErrInfo JsonMsgPartnerSignalPresenceState::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"ConnectionId"] = ConnectionId;
  json[L"PartnerAbonentId"] = PartnerAbonentId;
  json[L"HasSignal"] = HasSignal;
  return err;
}

ErrInfo JsonMsgPartnerSignalPresenceState::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  ConnectionId = ReadText(json, L"ConnectionId");
  PartnerAbonentId = ReadText(json, L"PartnerAbonentId");
  HasSignal = ReadBool(json, L"HasSignal");
  return err;
}

}  // namespace Network::Tolvane
