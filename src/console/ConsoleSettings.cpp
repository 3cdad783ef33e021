/*
 * Converts the console-wide settings and the server connection profiles to and from JSON, and
 * supplies their defaults. Reading does not reject input: absent members either fall back to a
 * fixed default or keep the current value, and which of the two applies differs from member to
 * member. A profile is also translated into the parameters of the REST poller and of the session
 * link, and two change tests tell which of those connections a profile edit touches. The
 * registrations at the end make both types known to the storage.
 */
#include "console/ConsoleSettings.h"

#include "base/Random.h"
#include "session/JsonTcpBinaryClient.h"

namespace TolVoder {

namespace {

media::AudioFormat DefaultRtpFormat(std::uint32_t channels) {
  return media::AudioFormat(media::AudioCodecType::PCM16Fixed, 16000, channels);
}

// Gives null when the input is not an object, the name is absent or the member has another kind,
// so callers handle all three with one check. The type test comes first, so the lookup runs on
// objects only.
const JSON::Value* Member(const JSON::Value& in, std::wstring_view name, JSON::ObjectType_t kind) {
  if (in.Type() != JSON::Type_Object) return nullptr;
  const JSON::Value* member = in.FindEx(name).second;
  return member != nullptr && member->Type() == kind ? member : nullptr;
}

// Keeps `value` when the member is absent or does not convert.
template <class T>
void ReadKeep(const JSON::Value& in, std::wstring_view name, T& value) {
  // The current value is passed as the fallback, so a failed read assigns the value to itself.
  value = in.TryGet<T>(name, value);
}

}  // namespace

media::AudioDeviceRef DefaultDeviceRef(media::AudioDeviceType type) {
  return media::AudioDeviceRef{L"default", type, media::AudioDriverType::Platform};
}

void Kp4xxPanelState::GetToJson(JSON::Value& out) const {
  out[L"DeviceId"] = DeviceId;
  out[L"Detached"] = Detached;
}

// Unlike VoderConfig's numbers and flags, absent members here are reset to an empty id and false
// instead of keeping what was there.
bool Kp4xxPanelState::SetFromJson(const JSON::Value& in) {
  DeviceId = in.TryGet<std::wstring>(L"DeviceId", L"");
  Detached = in.TryGet<bool>(L"Detached", false);
  return true;
}

VoderConfig::VoderConfig()
    : InputAudioDevice(DefaultDeviceRef(media::AudioDeviceType::Capture)),
      OutputAudioDevice(DefaultDeviceRef(media::AudioDeviceType::Playback)),
      RtpAudioFormat(DefaultRtpFormat(2)) {}

// The member names must match those read in SetFromJson. A name changed on one side alone would
// silently bring back a default or an old value on the next load.
void VoderConfig::GetToJson(JSON::Value& out) const {
  out[L"ServerConnectionId"] = ServerConnectionId;
  out[L"Language"] = TolvaneCommon::LanguageToString(Language);
  out[L"SignalLevelFadePerSecond"] = SignalLevelFadePerSecond;
  InputAudioDevice.GetToJson(out[L"InputAudioDevice"]);
  OutputAudioDevice.GetToJson(out[L"OutputAudioDevice"]);
  out[L"RecordQueueSizeMs"] = RecordQueueSizeMs;
  out[L"PlaybackQueueSizeMs"] = PlaybackQueueSizeMs;
  RtpAudioFormat.GetToJson(out[L"RtpAudioFormat"]);
  out[L"TreeViewShowDeviceName"] = TreeViewShowDeviceName;
  out[L"TreeViewShowAbonentName"] = TreeViewShowAbonentName;
}

bool VoderConfig::SetFromJson(const JSON::Value& in) {
  // The connection id and the language do not keep their current values: without a stored id the
  // selection becomes empty, and a language that yields no value becomes English.
  ServerConnectionId = in.TryGet<std::wstring>(L"ServerConnectionId", L"");
  Language = TolvaneCommon::StringOptToLanguageOpt(in.TryGetOpt<std::wstring>(L"Language"))
                 .value_or(TolvaneCommon::Language::en);
  ReadKeep(in, L"SignalLevelFadePerSecond", SignalLevelFadePerSecond);
  ReadKeep(in, L"RecordQueueSizeMs", RecordQueueSizeMs);
  ReadKeep(in, L"PlaybackQueueSizeMs", PlaybackQueueSizeMs);
  ReadKeep(in, L"TreeViewShowDeviceName", TreeViewShowDeviceName);
  ReadKeep(in, L"TreeViewShowAbonentName", TreeViewShowAbonentName);
  // A device is read over the current one only if its member is an object; otherwise the
  // constructor's default or the earlier choice stays.
  if (const JSON::Value* device = Member(in, L"InputAudioDevice", JSON::Type_Object))
    InputAudioDevice.SetFromJson(*device);
  if (const JSON::Value* device = Member(in, L"OutputAudioDevice", JSON::Type_Object))
    OutputAudioDevice.SetFromJson(*device);
  // Looked up without a check of its kind: any RtpAudioFormat member that is present is handed to
  // the format's own reader, and the fallback below is for an absent one.
  const JSON::Value* format = in.Type() == JSON::Type_Object ? in.FindEx(L"RtpAudioFormat").second : nullptr;
  if (format != nullptr) {
    RtpAudioFormat.SetFromJson(*format);
  } else {
    // Without a format, a plain Channels number selects 16000 Hz PCM16 with that many channels.
    // Absent, it counts as 2; a stored -3 becomes 0 rather than wrapping to 4294967293 in the
    // unsigned conversion.
    const std::int32_t channels = in.TryGet<std::int32_t>(L"Channels", 2);
    RtpAudioFormat = DefaultRtpFormat(channels > 0 ? static_cast<std::uint32_t>(channels) : 0U);
  }
  return true;
}

// Written out member by member, so a new setting has to be added here too, or a change to it alone
// would compare as equal. ServerConnection uses a defaulted comparison and needs no such care.
bool VoderConfig::operator==(const VoderConfig& other) const {
  return ServerConnectionId == other.ServerConnectionId && Language == other.Language &&
         SignalLevelFadePerSecond == other.SignalLevelFadePerSecond && InputAudioDevice == other.InputAudioDevice &&
         OutputAudioDevice == other.OutputAudioDevice && RecordQueueSizeMs == other.RecordQueueSizeMs &&
         PlaybackQueueSizeMs == other.PlaybackQueueSizeMs && RtpAudioFormat == other.RtpAudioFormat &&
         TreeViewShowDeviceName == other.TreeViewShowDeviceName &&
         TreeViewShowAbonentName == other.TreeViewShowAbonentName;
}

void ServerConnection::InitDefault() {
  // Clearing first returns what is not set below, such as the second addresses, the delay override
  // and the remote panels, to its initial value.
  Clear();
  Title = L"localhost";
  Login = L"voder";
  ServerIpAddrA1 = L"127.0.0.1";
  ServerRestPortA = 9999;
  ServerJsonTcpPortA = 15352;
  ServerIpAddrB1 = L"127.0.0.2";
  ServerRestPortB = 9999;
  ServerJsonTcpPortB = 15352;
  // The profile starts with one control area cell, whose text is empty.
  ControlAreaCells.assign(1, std::wstring());
}

void ServerConnection::GenerateId() { Id = Random::UUIDdata::MakeNewHash32(nullptr, nullptr); }

void ServerConnection::GetToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"Title"] = Title;
  out[L"Login"] = Login;
  out[L"ServerIpAddrA1"] = ServerIpAddrA1;
  out[L"ServerIpAddrA2"] = ServerIpAddrA2;
  out[L"ServerRestPortA"] = ServerRestPortA;
  out[L"ServerJsonTcpPortA"] = ServerJsonTcpPortA;
  out[L"ServerIpAddrB1"] = ServerIpAddrB1;
  out[L"ServerIpAddrB2"] = ServerIpAddrB2;
  out[L"ServerRestPortB"] = ServerRestPortB;
  out[L"ServerJsonTcpPortB"] = ServerJsonTcpPortB;
  out[L"OverrideServerRecvDelay"] = OverrideServerRecvDelay;
  out[L"OverriddenRecvDelay"] = OverriddenRecvDelay;
  out[L"OverriddenRecvDelayMax"] = OverriddenRecvDelayMax;
  out.SetArray(L"ControlAreaCells", ControlAreaCells);
  // The panels need a converter for their elements, while the cells above are plain strings that
  // the array writer takes directly.
  out.SetArray<Kp4xxPanelState>(L"RemoteKp4xxPanels", RemoteKp4xxPanels,
                                [](JSON::Value& element, const Kp4xxPanelState& panel) { panel.GetToJson(element); });
  out[L"ControllerModeEnabled"] = ControllerModeEnabled;
  out[L"ControllerModeDeviceId"] = ControllerModeDeviceId;
}

// Reads a profile over this object. Most absent members take the fixed defaults given here,
// whatever the object held before; the remote panels are the exception and stay as they are.
bool ServerConnection::SetFromJson(const JSON::Value& in) {
  auto text = [&in](const wchar_t* name) { return in.TryGet<std::wstring>(name, L""); };
  Id = text(L"Id");
  Title = text(L"Title");
  Login = text(L"Login");
  ServerIpAddrA1 = text(L"ServerIpAddrA1");
  ServerIpAddrA2 = text(L"ServerIpAddrA2");
  ServerRestPortA = in.TryGet<std::int32_t>(L"ServerRestPortA", 0);
  // An absent session port becomes 15352, although a cleared profile holds 0, while an absent REST
  // port becomes 0. The same holds for side B.
  ServerJsonTcpPortA = in.TryGet<std::uint32_t>(L"ServerJsonTcpPortA", 15352);
  ServerIpAddrB1 = text(L"ServerIpAddrB1");
  ServerIpAddrB2 = text(L"ServerIpAddrB2");
  ServerRestPortB = in.TryGet<std::int32_t>(L"ServerRestPortB", 0);
  ServerJsonTcpPortB = in.TryGet<std::uint32_t>(L"ServerJsonTcpPortB", 15352);
  OverrideServerRecvDelay = in.TryGet<bool>(L"OverrideServerRecvDelay", false);
  OverriddenRecvDelay = in.TryGet<std::uint32_t>(L"OverriddenRecvDelay", 5);
  OverriddenRecvDelayMax = in.TryGet<std::uint32_t>(L"OverriddenRecvDelayMax", 9);

  // Emptied before the lookup, so a missing or mistyped array leaves no cells from the previous
  // state.
  ControlAreaCells.clear();
  if (const JSON::Value* cells = Member(in, L"ControlAreaCells", JSON::Type_Array)) {
    for (std::size_t i = 0; i < cells->ArraySize(); ++i) {
      const JSON::Value& cell = (*cells)[static_cast<unsigned long>(i)];
      // Reading ends at the first element that is not a string: "a", 5, "b" yields the single cell
      // "a". The position of a cell in the list is thus the same as in the stored array.
      if (cell.Type() != JSON::Type_String) break;
      ControlAreaCells.push_back(static_cast<const std::wstring&>(cell));
    }
  }
  if (const JSON::Value* panels = Member(in, L"RemoteKp4xxPanels", JSON::Type_Array)) {
    // Cleared only once an array is found, so a profile without this member keeps its present
    // panels, in contrast to the cells above.
    RemoteKp4xxPanels.clear();
    for (std::size_t i = 0; i < panels->ArraySize(); ++i) {
      RemoteKp4xxPanels.emplace_back();
      RemoteKp4xxPanels.back().SetFromJson((*panels)[static_cast<unsigned long>(i)]);
    }
  }
  ControllerModeEnabled = in.TryGet<bool>(L"ControllerModeEnabled", false);
  ControllerModeDeviceId = text(L"ControllerModeDeviceId");
  return true;
}

// Fills the REST poller's targets. Ports are signed here and unsigned there, so -1 is passed on as
// 0 and not as a huge number; 9999 goes through unchanged.
void ServerConnection::CopyTo(TolvaneCommon::ServerPollerInfo& out) const {
  // A negative port cannot name a server: it reads as "not configured".
  auto port = [](std::int32_t p) { return p > 0 ? static_cast<std::uint32_t>(p) : 0U; };
  out.ServerIpAddrA1 = ServerIpAddrA1;
  out.ServerIpAddrA2 = ServerIpAddrA2;
  out.ServerRestPortA = port(ServerRestPortA);
  out.ServerIpAddrB1 = ServerIpAddrB1;
  out.ServerIpAddrB2 = ServerIpAddrB2;
  out.ServerRestPortB = port(ServerRestPortB);
}

void ServerConnection::CopyTo(TolvaneCommon::JsonTcpBinaryClientParams& out) const {
  out.selfIp1.clear();
  out.selfIp2.clear();
  out.secure = true;
  out.serverAIp1 = ServerIpAddrA1;
  out.serverAIp2 = ServerIpAddrA2;
  out.serverBIp1 = ServerIpAddrB1;
  out.serverBIp2 = ServerIpAddrB2;
  out.serverAPort = ServerJsonTcpPortA;
  out.serverBPort = ServerJsonTcpPortB;
  // The two delays are applied as a pair. With the override on, a delay of 5 and a maximum of 0,
  // neither is written, and the receiver keeps both values it had.
  if (OverrideServerRecvDelay && OverriddenRecvDelay != 0 && OverriddenRecvDelayMax != 0) {
    out.overriddenRecvDelay = OverriddenRecvDelay;
    out.overriddenRecvDelayMax = OverriddenRecvDelayMax;
  }
}

// Compares exactly the members the poller's CopyTo passes on. A new title, login or session port
// does not count as a change here; a member added to that CopyTo belongs in this test as well.
bool ServerConnection::RestConnectionDataChanged(const ServerConnection& o) const {
  return ServerIpAddrA1 != o.ServerIpAddrA1 || ServerIpAddrA2 != o.ServerIpAddrA2 ||
         ServerRestPortA != o.ServerRestPortA || ServerIpAddrB1 != o.ServerIpAddrB1 ||
         ServerIpAddrB2 != o.ServerIpAddrB2 || ServerRestPortB != o.ServerRestPortB;
}

// The session counterpart: it looks at session ports in place of REST ports, and at the delay
// override. The delays are compared even while the override is off, so editing them then still
// counts as a change.
bool ServerConnection::JsonConnectionDataChanged(const ServerConnection& o) const {
  return ServerIpAddrA1 != o.ServerIpAddrA1 || ServerIpAddrA2 != o.ServerIpAddrA2 ||
         ServerJsonTcpPortA != o.ServerJsonTcpPortA || ServerIpAddrB1 != o.ServerIpAddrB1 ||
         ServerIpAddrB2 != o.ServerIpAddrB2 || ServerJsonTcpPortB != o.ServerJsonTcpPortB ||
         OverrideServerRecvDelay != o.OverrideServerRecvDelay || OverriddenRecvDelay != o.OverriddenRecvDelay ||
         OverriddenRecvDelayMax != o.OverriddenRecvDelayMax;
}

// The two stored types exist from static initialisation to exit.
static VoderConfigValue::AutoRegister VoderConfigReg;
static ServerConnectionValue::AutoRegister ServerConnectionReg;

}  // namespace TolVoder
