#include "session/TrunkMessages.h"

#include "session/SessionMsgBase.h"

namespace Network::Tolvane {

namespace {

void WriteRefs(JSON::Value& out, const std::vector<TolvaneCommon::IntercomAbonentRef>& refs) {
  WriteList(out, L"PartnerRefs", refs,
            [](const TolvaneCommon::IntercomAbonentRef& r, JSON::Value& element) { r.GetToJson(element); });
}

void ReadRefs(const JSON::Value& in, std::vector<TolvaneCommon::IntercomAbonentRef>& refs) {
  ReadList(in, L"PartnerRefs", refs, [](TolvaneCommon::IntercomAbonentRef& r, const JSON::Value& element) {
    r.Clear();
    r.SetFromJson(element);
  });
}

// The record's members are looked up without guarding: an element that is no object raises the
// JSON access error, which ends its list.
const JSON::Value* Member(const JSON::Value& in, const wchar_t* key) { return in.Find(key); }

}  // namespace

void TrunkSide::Write(JSON::Value& json) const {
  json[L"TrunkId"] = trunkId;
  json[L"Role"] = TolvaneCommon::ToWstring(role);
}

void TrunkSide::Read(const JSON::Value& json) {
  trunkId = ReadText(json, L"TrunkId");
  const std::optional<std::wstring> text = json.TryGetOpt<std::wstring>(L"Role");
  role = text ? TolvaneCommon::ToTrunkRole(*text) : TolvaneCommon::TrunkRole::Unknown;
}

ErrInfo JsonMsgReqTrunkProxyConnections::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) Write(json);
  return err;
}

ErrInfo JsonMsgReqTrunkProxyConnections::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (err.IsOk()) Read(json);
  return err;
}

ErrInfo JsonMsgReqTrunkConfig::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (err.IsOk()) Write(json);
  return err;
}

ErrInfo JsonMsgReqTrunkConfig::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (err.IsOk()) Read(json);
  return err;
}

void JsonMsgTrunkProxyConnections::ConnectionInfo::ToJson(JSON::Value& out) const {
  out[L"TrunkAboIoNum"] = static_cast<unsigned int>(trunkAboIoNum);
  proxyAbonentInfo.ToJson(out[L"ProxyAbonentInfo"]);
  WriteRefs(out, partnerRefs);
}

bool JsonMsgTrunkProxyConnections::ConnectionInfo::FromJson(const JSON::Value& in) {
  trunkAboIoNum = ReadU32(in, L"TrunkAboIoNum");
  if (const JSON::Value* info = Member(in, L"ProxyAbonentInfo")) proxyAbonentInfo.FromJson(*info);
  ReadRefs(in, partnerRefs);
  return true;
}

ErrInfo JsonMsgTrunkProxyConnections::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  Write(json);
  WriteList(json, L"Connections", connections, [](const ConnectionInfo& r, JSON::Value& out) { r.ToJson(out); });
  return err;
}

ErrInfo JsonMsgTrunkProxyConnections::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  Read(json);
  ReadList(json, L"Connections", connections, [](ConnectionInfo& r, const JSON::Value& in) { r.FromJson(in); });
  return err;
}

void JsonMsgTrunkProxyConnectionsUpdate::DeletedConnectionInfo::ToJson(JSON::Value& out) const {
  out[L"TrunkAboIoNum"] = static_cast<unsigned int>(trunkAboIoNum);
  proxyAbonentRef.GetToJson(out[L"ProxyAbonentRef"]);
  WriteRefs(out, partnerRefs);
}

bool JsonMsgTrunkProxyConnectionsUpdate::DeletedConnectionInfo::FromJson(const JSON::Value& in) {
  trunkAboIoNum = ReadU32(in, L"TrunkAboIoNum");
  if (const JSON::Value* ref = Member(in, L"ProxyAbonentRef")) proxyAbonentRef.SetFromJson(*ref);
  ReadRefs(in, partnerRefs);
  return true;
}

ErrInfo JsonMsgTrunkProxyConnectionsUpdate::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsgTrunkProxyConnections::Serialize(json);
  if (!err.IsOk()) return err;
  WriteList(json, L"DeletedConnections", deletedConnections,
            [](const DeletedConnectionInfo& r, JSON::Value& out) { r.ToJson(out); });
  return err;
}

ErrInfo JsonMsgTrunkProxyConnectionsUpdate::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsgTrunkProxyConnections::Deserialize(json);
  if (!err.IsOk()) return err;
  ReadList(json, L"DeletedConnections", deletedConnections,
           [](DeletedConnectionInfo& r, const JSON::Value& in) { r.FromJson(in); });
  return err;
}

void JsonMsgTrunkConfig::AbonentConfig::ToJson(JSON::Value& out) const {
  out[L"AudioIoNum"] = static_cast<unsigned int>(audioIoNum);
  out[L"Title"] = title;
  linkedAboRef.GetToJson(out[L"LinkedAboRef"]);
}

bool JsonMsgTrunkConfig::AbonentConfig::FromJson(const JSON::Value& in) {
  audioIoNum = ReadU32(in, L"AudioIoNum");
  title = ReadText(in, L"Title");
  if (const JSON::Value* ref = Member(in, L"LinkedAboRef")) linkedAboRef.SetFromJson(*ref);
  return true;
}

ErrInfo JsonMsgTrunkConfig::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  Write(json);
  json[L"Title"] = title;
  rtpAudioFormat.GetToJson(json[L"RtpAudioFormat"]);
  json[L"StreamingProtocol"] = ::Tolvane::Core::StreamingProtocolToStr(streamingProtocol);
  json[L"RtpAudioDataLength"] = static_cast<unsigned int>(rtpAudioDataLength);
  rtpIoSyncParams.GetToJson(json[L"RtpIoSyncParams"]);
  WriteList(json, L"Abonents", abonents, [](const AbonentConfig& r, JSON::Value& out) { r.ToJson(out); });
  return err;
}

ErrInfo JsonMsgTrunkConfig::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  Read(json);
  title = ReadText(json, L"Title");
  if (const JSON::Value* format = json.FindEx(L"RtpAudioFormat").second) {
    try {
      rtpAudioFormat.SetFromJson(*format);
    } catch (...) {
      // What the format read before failing stays.
    }
  } else {
    // The older form: a channel count and a codec name.
    const std::uint32_t channels = ReadU32(json, L"AudioIoCount");
    const std::wstring codec = json.TryGet<std::wstring>(L"RtpAudioCodecType", L"PCM16Fixed");
    const media::AudioCodecType type = media::AudioCodecNameToType(codec);
    rtpAudioFormat.Setup(type, 0, channels, media::AudioFormat::CreateCodecParameters(type));
  }
  const std::optional<std::wstring> protocol = json.TryGetOpt<std::wstring>(L"StreamingProtocol");
  streamingProtocol =
      ::Tolvane::Core::StrOptToStreamingProtocolOpt(protocol).value_or(::Tolvane::Core::StreamingProtocol::RtpOverUdp);
  rtpAudioDataLength = ReadU32(json, L"RtpAudioDataLength", kMinRtpAudioDataLength);
  if (const JSON::Value* sync = json.FindEx(L"RtpIoSyncParams").second) {
    try {
      rtpIoSyncParams.SetFromJson(*sync);
    } catch (...) {
    }
  } else {
    rtpIoSyncParams.InitToDefault(::Tolvane::Core::DeviceType::Trunk);
  }
  ReadList(json, L"Abonents", abonents, [](AbonentConfig& r, const JSON::Value& in) { r.FromJson(in); });
  return err;
}

}  // namespace Network::Tolvane
