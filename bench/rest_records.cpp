// The REST device records: reading a device list answer of 2,000 devices with 32 abonents each
// (about 30 MB) into records, and writing 2,000 device change requests of 32 abonents each into
// one body, beside RapidJSON (validating UTF-8, exact numbers, its pool allocator) parsing the
// same text with a hand-written conversion of the same members into plain structs, and
// `rapidjson::Writer` writing the same bodies from plain structs. The intercom connections:
// reading an answer of 20,000 connections of 4 ends each, and comparing two such lists record by
// record, beside the same peer. simdjson's parse alone is shown as the speed of light. Every
// figure is the median of paired rounds (ours over the peer's time); the peak memory of each
// device-list reading is printed first.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "KeepingReporter.h"
#include "Simdjson.h"
#include "base/utfconv.h"
#include "rest/Device.h"
#include "rest/DeviceRequests.h"
#include "rest/RestHelper.h"
#include "rest/TolIntercomConnection.h"

namespace {

// The device list, the change requests and the count checks in the read benchmarks share this
// number, so a reader that returns too few records is reported as an error. With 32 abonents per
// device, one list holds 64,000 abonent records.
constexpr int kDevices = 2000;
constexpr int kAbonents = 32;
// Being odd, it lets the median be a measured round, the fourth of the seven in order, instead of
// a mean of two.
constexpr int kRounds = 7;

// ---- the data ----------------------------------------------------------------------------------

std::wstring Num(int n) { return std::to_wstring(n); }

// The index comes from MakeDevice and starts at 1. It varies the texts, gains and flags so that
// neighbouring records differ: abonent 7 of KP408-0 gets the id "KP408-0.7", an InGain of -3.0 (7
// % 5 = 2), an OutGain of 0 and the room "A7".
RestApi::Abonent MakeAbonent(const std::wstring& device, int i) {
  RestApi::Abonent a;
  a.Id = device + L"." + Num(i);
  a.DeviceId = device;
  a.AudioIoMode = TolvaneCommon::EAudioIoMode::MonoIo;
  a.AudioIoNum = static_cast<std::uint32_t>(i);
  // Both gains are multiples of 0.5, which a float holds exactly, so the value is the same before
  // and after its trip through JSON text. InGain runs from 0 down to -6.0 and OutGain from 0 up to
  // 3.0.
  a.InGain = -1.5f * static_cast<float>(i % 5);
  a.OutGain = 0.5f * static_cast<float>(i % 7);
  a.Title = L"Channel " + Num(i) + L" of " + device;
  a.Alias = L"CH" + Num(i);
  a.TestMode = Tolvane::Core::ETestMode::Off;
  a.Available = true;
  a.OrderNum = static_cast<std::uint32_t>(i);
  a.LogServiceTapMode = TolvaneCommon::IntercomTapMode::TapAbonent;
  a.EnableEchoCanceller = true;
  a.EnableNoiseSuppression = true;
  a.NsLevel = Media::AudioProcessing::NoiseReductionLevel::Moderate;
  a.MuteIn = false;
  a.Enabled = true;
  a.CustomAttributeValues = {{L"room", L"A" + Num(i % 9)}};
  // The two flags follow the index, so all four combinations occur: both true for 6, the first
  // alone for 2, the second alone for 3, neither for 1.
  a.Matrices.emplace().AddMatrix(L"IFB", {i % 2 == 0, i % 3 == 0});
  a.ModelSpecific.emplace<RestApi::AbonentKp408Specific>();
  return a;
}

// Builds one fully filled panel. The id is handed on to the abonents, both as their DeviceId and
// as the start of their own ids, so device 7 owns "KP408-7.1" to "KP408-7.32".
RestApi::Device MakeDevice(int d) {
  RestApi::Device device;
  device.Id = L"KP408-" + Num(d);
  device.Title = L"Studio panel " + Num(d);
  device.Enabled = true;
  device.OrderNum = static_cast<std::uint32_t>(d);
  device.Type = Tolvane::Core::DeviceType::KP408;
  auto& panel = device.ModelSpecific.emplace<RestApi::DeviceKp408Specific>();
  panel.CurrentPage = 0;
  panel.UseHeadset = true;
  panel.DeviceMicGain = 2.0f;
  panel.PageSwitchingMode = TolvaneCommon::EPageSwitchingMode::Shift;
  device.RtpAudioDataLength = 240;
  device.RtpAudioCodec = media::AudioCodecType::PCM16Fixed;
  device.SamplingRate = 48000;
  device.SyncEnabled = true;
  device.StreamingProtocol = Tolvane::Core::StreamingProtocol::RtpOverUdp;
  device.CustomAttributeValues = {{L"rack", L"R" + Num(d % 20)}};
  device.BuildVersion = L"5.4.1";
  device.BuildDate = L"2024-03-18 12:40:11";
  device.AudioIoCount = kAbonents;
  device.GPO.resize(2);
  // The first of the two outputs keeps the index it was constructed with; the second is given its
  // own.
  device.GPO[1].Index = 1;
  device.State = Tolvane::Core::ClientConnectionState::Connected;
  // Splitting by 250 keeps both octets in range and the addresses distinct: device 1999 gets
  // 10.0.7.249. The port below stays valid as well, ending at 51999.
  device.IpAddr = L"10.0." + Num(d / 250) + L"." + Num(d % 250);
  device.ServerRtpPort = static_cast<std::uint32_t>(50000 + d);
  device.ClientSide = TolvaneCommon::RtpStreamState::Ok;
  device.ServerSide = TolvaneCommon::RtpStreamState::Ok;
  for (int i = 1; i <= kAbonents; ++i) device.Abonents.push_back(MakeAbonent(device.Id, i));
  return device;
}

// The text is built on the first call and kept for the life of the process, so references to it
// stay valid and both readers get identical input. The records it is made from are dropped once
// the text exists. Call it before timing or measuring anything, or building the list is counted
// too.
const std::string& DeviceListText() {
  static const std::string text = [] {
    std::vector<RestApi::Device> devices;
    for (int d = 0; d < kDevices; ++d) devices.push_back(MakeDevice(d));
    return RestHelper::VectorToJsonString(devices);
  }();
  return text;
}

// Title, InGain, MuteIn, Enabled and the "room" attribute must be set on the records made here,
// because PeerRequests takes them out without asking whether they are there.
std::vector<RestApi::DeviceChangeRequest> MakeRequests() {
  std::vector<RestApi::DeviceChangeRequest> requests(kDevices);
  for (int d = 0; d < kDevices; ++d) {
    RestApi::DeviceChangeRequest& r = requests[static_cast<std::size_t>(d)];
    r.Id = L"KP408-" + Num(d);
    r.Title = L"Studio panel " + Num(d) + L" (moved)";
    // PeerRequests repeats this 3.5 as a constant of its own. Change both together, or the two
    // sides write different bodies.
    RestApi::EmplaceBlank<RestApi::DeviceKp408Specific>(r.ModelSpecific).DeviceMicGain = 3.5f;
    for (int i = 1; i <= kAbonents; ++i) {
      RestApi::Abonent& a = r.Abonents.emplace_back();
      a.Id = r.Id + L"." + Num(i);
      a.DeviceId = r.Id;
      a.Title = L"Channel " + Num(i) + L" renamed";
      a.InGain = -2.5f;
      a.MuteIn = i % 2 == 0;
      a.Enabled = true;
      // The flags are the same for all abonents because PeerWrite has them as literals: IsSource
      // true, IsDestination false. A change here has to be made there too.
      a.Matrices.emplace().AddMatrix(L"IFB", {true, false});
      a.CustomAttributeValues = {{L"room", L"B" + Num(i % 9)}};
    }
  }
  return requests;
}

// ---- the peer: RapidJSON with a hand-written conversion of the same members ----------------------

// RapidJSON as strict as our parser: UTF-8 checked, numbers rounded exactly; the document's
// values in its memory pool (the library's default allocator).
constexpr unsigned kStrict = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;
using JValue = rapidjson::Value;

// Gives null both for a missing key and for a value that is not an object, so callers can look
// inside a nested value without testing its type first; RapidJSON's FindMember itself asserts on a
// non-object. The search is linear and stops at the first match. The pointer is good only while
// the document lives.
const JValue* Find(const JValue& j, const char* key) {
  if (!j.IsObject()) return nullptr;
  const auto it = j.FindMember(key);
  return it == j.MemberEnd() ? nullptr : &it->value;
}

// Reads one optional member, with the conversion picked from T at compile time. A missing member,
// a null and a value of the wrong type all leave `out` empty, so a bad member never fails the
// whole record.
template <class T>
void Opt(const JValue& j, const char* key, std::optional<T>& out) {
  // Clearing first means that no early exit or type mismatch below can leave an older value
  // behind.
  out.reset();
  const JValue* it = Find(j, key);
  if (it == nullptr) return;
  // The order of these branches matters. std::is_signed_v is true for float, so the floating-point
  // test has to come before the signed one; it is false for bool, which would otherwise end in the
  // unsigned branch.
  if constexpr (std::is_same_v<T, std::string>) {
    // The length is passed along so that a text with an embedded zero character is kept whole.
    if (it->IsString()) out.emplace(it->GetString(), it->GetStringLength());
  } else if constexpr (std::is_same_v<T, bool>) {
    if (it->IsBool()) out = it->GetBool();
  } else if constexpr (std::is_floating_point_v<T>) {
    // IsNumber also accepts whole numbers, so a gain written as 2 is read as 2.0.
    if (it->IsNumber()) out = static_cast<T>(it->GetDouble());
  } else if constexpr (std::is_signed_v<T>) {
    // IsInt holds only for a whole number that fits 32 signed bits: -20 is taken, while 1.5 and
    // 3000000000 leave the member empty. In the branch below, -1 does the same for an unsigned
    // member.
    if (it->IsInt()) out = static_cast<T>(it->GetInt());
  } else {
    if (it->IsUint()) out = static_cast<T>(it->GetUint());
  }
}

// T is deduced from the fallback, so the literal's suffix chooses the conversion: 0u reads an
// unsigned number, -60.0f a float, false a bool. The fallback also stands in for a value of the
// wrong type.
template <class T>
T Value(const JValue& j, const char* key, T fallback) {
  std::optional<T> v;
  Opt(j, key, v);
  return v.value_or(fallback);
}

// Here a missing member and an empty text give the same result. Where that difference has to be
// kept, the records use an optional and Opt.
std::string Text(const JValue& j, const char* key) {
  const JValue* it = Find(j, key);
  return it != nullptr && it->IsString() ? std::string(it->GetString(), it->GetStringLength()) : std::string();
}

// An enumeration text to its number through the table of its names.
std::optional<int> Enum(const JValue& j, const char* key, const std::map<std::string, int, std::less<>>& names) {
  const JValue* it = Find(j, key);
  if (it == nullptr || !it->IsString()) return std::nullopt;
  // The tables are declared with std::less<>, which lets them be searched with a string_view. With
  // the default comparison, a std::string would have to be built for each lookup.
  const auto found = names.find(std::string_view(it->GetString(), it->GetStringLength()));
  // A name that the table does not have reads like an absent member: "KP408" gives 11 in
  // kDeviceTypes, while "kp408" gives nothing, as case counts.
  return found == names.end() ? std::nullopt : std::optional<int>(found->second);
}

const std::map<std::string, int, std::less<>> kIoModes{{"Default", 0}, {"MonoIn", 5}, {"MonoOut", 6}, {"MonoIo", 7}};
const std::map<std::string, int, std::less<>> kTestModes{{"Off", 0}, {"Tone", 1}, {"Loop", 2}};
const std::map<std::string, int, std::less<>> kTapModes{{"TapIn", 1}, {"TapOut", 2}, {"TapAbonent", 3}};
const std::map<std::string, int, std::less<>> kLevels{{"Low", 0}, {"Moderate", 1}, {"High", 2}, {"VeryHigh", 3}};
const std::map<std::string, int, std::less<>> kDeviceTypes{{"KP402", 4}, {"KP408", 11}, {"KP412", 13}};
const std::map<std::string, int, std::less<>> kLinkStates{{"Disconnected", 0}, {"Connected", 1}};
const std::map<std::string, int, std::less<>> kCodecs{{"PCM16Fixed", 3}, {"OPUS", 27}};
const std::map<std::string, int, std::less<>> kProtocols{{"RtpOverUdp", 0}, {"RtpOverTcp", 1}};
const std::map<std::string, int, std::less<>> kPageModes{{"Cycle", 0}, {"Shift", 1}, {"Combined", 2}};

// The optional members keep "not sent" apart from a zero, false or empty value. Id, DeviceId and
// the attribute map make no such difference and are just left empty.
struct PeerAbonent {
  std::string Id, DeviceId;
  std::optional<int> AudioIoMode, TestMode, LogServiceTapMode, NsLevel;
  std::optional<std::uint32_t> AudioIoNum, OrderNum;
  std::optional<float> InGain, OutGain;
  std::optional<std::string> Title, Alias, Comment, GroupId, TestAudioFileName;
  std::optional<bool> Available, ShowGroup, ShowAlias, EnableLogging, WriteAudioLogsToRootFolder, EnableLogTapService,
      EnableEchoCanceller, EnableNoiseSuppression, EnableGainControl, EnableTransientSuppression, EnableQualityMeter,
      MuteIn, MuteOut, GlobalAutoMuteEnabled, Enabled, UseOwnVoxThresholds, CanManageDynamicConnections,
      EnableDBLogging;
  std::optional<std::int32_t> AudioProcessorResetIntervalSeconds, GlobalAutoMuteLevelDb;
  std::map<std::string, std::string> CustomAttributeValues;
  // The gate's switch as 1 or 0, then its threshold in dB, then its delay in ms, packed into one
  // array by ReadPeer.
  std::optional<std::array<float, 3>> NoiseGate;
  std::optional<std::map<std::string, std::pair<bool, bool>>> Matrices;
  std::optional<float> VoxActivation, VoxDeactivation;
  std::optional<std::uint32_t> VoxCount;
  // Tells which model-specific object the answer held, by the numbers ReadPeer assigns; 0 means
  // none of the four. The contents of that object are not kept.
  int Model = 0;
  std::optional<std::set<std::string>> DynamicPartners;
};

// Entries with an empty name or a value that is not a text are skipped. Since emplace does not
// overwrite, the first of two equal names wins, unlike in the Matrices loop, where the last one
// does.
void ReadTextMap(const JValue& j, const char* key, std::map<std::string, std::string>& out) {
  out.clear();
  const JValue* it = Find(j, key);
  if (it == nullptr || !it->IsObject()) return;
  for (const auto& m : it->GetObject()) {
    if (m.name.GetStringLength() != 0 && m.value.IsString())
      out.emplace(std::string(m.name.GetString(), m.name.GetStringLength()),
                  std::string(m.value.GetString(), m.value.GetStringLength()));
  }
}

// Expects a freshly made record. Most members are reset before they are read, but the Vox levels
// and DynamicPartners are touched only when their parent member is present, so a reused record
// could keep old values there.
void ReadPeer(const JValue& j, PeerAbonent& a) {
  a.Id = Text(j, "Id");
  a.DeviceId = Text(j, "DeviceId");
  a.AudioIoMode = Enum(j, "AudioIoMode", kIoModes);
  Opt(j, "AudioIoNum", a.AudioIoNum);
  Opt(j, "InGain", a.InGain);
  Opt(j, "OutGain", a.OutGain);
  Opt(j, "Title", a.Title);
  Opt(j, "Alias", a.Alias);
  Opt(j, "Comment", a.Comment);
  Opt(j, "GroupId", a.GroupId);
  a.TestMode = Enum(j, "TestMode", kTestModes);
  Opt(j, "TestAudioFileName", a.TestAudioFileName);
  Opt(j, "Available", a.Available);
  Opt(j, "OrderNum", a.OrderNum);
  Opt(j, "ShowGroup", a.ShowGroup);
  Opt(j, "ShowAlias", a.ShowAlias);
  Opt(j, "EnableLogging", a.EnableLogging);
  Opt(j, "WriteAudioLogsToRootFolder", a.WriteAudioLogsToRootFolder);
  Opt(j, "EnableLogTapService", a.EnableLogTapService);
  a.LogServiceTapMode = Enum(j, "LogServiceTapMode", kTapModes);
  Opt(j, "EnableEchoCanceller", a.EnableEchoCanceller);
  Opt(j, "EnableNoiseSuppression", a.EnableNoiseSuppression);
  a.NsLevel = Enum(j, "NsLevel", kLevels);
  Opt(j, "EnableGainControl", a.EnableGainControl);
  Opt(j, "EnableTransientSuppression", a.EnableTransientSuppression);
  Opt(j, "AudioProcessorResetIntervalSeconds", a.AudioProcessorResetIntervalSeconds);
  Opt(j, "EnableQualityMeter", a.EnableQualityMeter);
  Opt(j, "MuteIn", a.MuteIn);
  Opt(j, "MuteOut", a.MuteOut);
  Opt(j, "GlobalAutoMuteEnabled", a.GlobalAutoMuteEnabled);
  Opt(j, "GlobalAutoMuteLevelDb", a.GlobalAutoMuteLevelDb);
  a.NoiseGate.reset();
  // An absent gate leaves the optional empty, but a gate object with missing members is filled
  // from the fallbacks: {"Enabled":true} becomes {1, -60, 2000}.
  if (const JValue* gate = Find(j, "NoiseGateParams"); gate != nullptr && gate->IsObject()) {
    a.NoiseGate = std::array<float, 3>{Value(*gate, "Enabled", false) ? 1.0f : 0.0f,
                                       Value(*gate, "ThresholdDb", -60.0f), Value(*gate, "DelayMs", 2000.0f)};
  }
  a.Matrices.reset();
  if (const JValue* matrices = Find(j, "Matrices"); matrices != nullptr && matrices->IsObject()) {
    // The map is created before the loop, so an empty "Matrices" object gives an empty map and
    // stays distinct from a missing one. DynamicPartners below is handled the same way.
    auto& map = a.Matrices.emplace();
    for (const auto& m : matrices->GetObject()) {
      if (m.name.GetStringLength() != 0 && m.value.IsObject())
        map[std::string(m.name.GetString(), m.name.GetStringLength())] = {Value(m.value, "IsSource", false),
                                                                          Value(m.value, "IsDestination", false)};
    }
  }
  Opt(j, "UseOwnVoxThresholds", a.UseOwnVoxThresholds);
  // No object test is needed here: Opt goes through Find, which finds nothing in a value that is
  // not an object, and the three members end up empty.
  if (const JValue* vox = Find(j, "VoxThresholds"); vox != nullptr) {
    Opt(*vox, "SignalActivationLevel", a.VoxActivation);
    Opt(*vox, "SignalDeactivationLevel", a.VoxDeactivation);
    Opt(*vox, "SignalDeactivationCount", a.VoxCount);
  }
  // The first key present decides, in this order, and its value is not looked at, so even a null
  // counts as present.
  a.Model = Find(j, "SipProxySpecific") != nullptr ? 1
            : Find(j, "Kp4xxSpecific") != nullptr  ? 4
            : Find(j, "Kp412Specific") != nullptr  ? 5
            : Find(j, "Kp408Specific") != nullptr  ? 6
                                                   : 0;
  ReadTextMap(j, "CustomAttributeValues", a.CustomAttributeValues);
  Opt(j, "Enabled", a.Enabled);
  Opt(j, "CanManageDynamicConnections", a.CanManageDynamicConnections);
  // Elements that are not texts are passed over, and repeated partners collapse into one entry of
  // the set.
  if (const JValue* partners = Find(j, "DynamicPartners"); partners != nullptr && partners->IsArray()) {
    auto& set = a.DynamicPartners.emplace();
    for (const auto& partner : partners->GetArray())
      if (partner.IsString()) set.emplace(partner.GetString(), partner.GetStringLength());
  }
  Opt(j, "EnableDBLogging", a.EnableDBLogging);
}

struct PeerDevice {
  std::string Id;
  std::optional<std::string> Title, Comment;
  std::optional<bool> Enabled, UseHeadset, SyncEnabled, SyncPtpEnabled;
  std::optional<std::uint32_t> OrderNum, CurrentPage, RtpAudioDataLength, RtpProtocolVersion, SamplingRate;
  std::optional<int> Type, PageSwitchingMode, RtpAudioCodec, StreamingProtocol;
  std::optional<float> DeviceMicGain;
  std::map<std::string, std::string> CustomAttributeValues;
  std::string BuildVersion, BuildDate, HardwareFirmware, FrontPanelFirmware;
  std::uint32_t AudioIoCount = 0;
  // Index and value of each output. The value is optional, so an output without one still keeps
  // its place in the list.
  std::vector<std::pair<std::uint32_t, std::optional<bool>>> Gpo;
  bool RtpOverTcp = false;
  int State = 0, A1 = 0, A2 = 0, B1 = 0, B2 = 0;
  std::string IpAddr, IpAddr2, ClientRtpAddr, ClientRtpAddr2, DeviceId;
  std::uint32_t ServerRtpPort = 0;
  std::optional<std::int32_t> ClientSide, ServerSide;
  std::vector<PeerAbonent> Abonents;
};

// Folds three cases into 0: the name "Disconnected", a name not in the table, and no member at
// all.
int LinkState(const JValue& j, const char* key) { return Enum(j, key, kLinkStates).value_or(0); }

// The device overload, chosen by the type of the second argument. It reads the device's own
// members and then calls the abonent overload for each element of "Abonents". As there, the record
// should be new: the panel, capability and stream members are not reset when their parent object
// is missing.
void ReadPeer(const JValue& j, PeerDevice& d) {
  d.Id = Text(j, "Id");
  Opt(j, "Title", d.Title);
  Opt(j, "Comment", d.Comment);
  Opt(j, "Enabled", d.Enabled);
  Opt(j, "OrderNum", d.OrderNum);
  d.Type = Enum(j, "Type", kDeviceTypes);
  if (const JValue* panel = Find(j, "Kp408Specific"); panel != nullptr && panel->IsObject()) {
    Opt(*panel, "CurrentPage", d.CurrentPage);
    Opt(*panel, "UseHeadset", d.UseHeadset);
    Opt(*panel, "DeviceMicGain", d.DeviceMicGain);
    d.PageSwitchingMode = Enum(*panel, "PageSwitchingMode", kPageModes);
  }
  Opt(j, "RtpAudioDataLength", d.RtpAudioDataLength);
  Opt(j, "RtpProtocolVersion", d.RtpProtocolVersion);
  Opt(j, "SamplingRate", d.SamplingRate);
  d.RtpAudioCodec = Enum(j, "RtpAudioCodec", kCodecs);
  Opt(j, "SyncEnabled", d.SyncEnabled);
  Opt(j, "SyncPtpEnabled", d.SyncPtpEnabled);
  d.StreamingProtocol = Enum(j, "StreamingProtocol", kProtocols);
  ReadTextMap(j, "CustomAttributeValues", d.CustomAttributeValues);
  d.BuildVersion = Text(j, "BuildVersion");
  d.BuildDate = Text(j, "BuildDate");
  d.HardwareFirmware = Text(j, "HardwareFirmware");
  d.FrontPanelFirmware = Text(j, "FrontPanelFirmware");
  d.AudioIoCount = Value(j, "AudioIoCount", 0u);
  d.Gpo.clear();
  if (const JValue* gpo = Find(j, "GPO"); gpo != nullptr && gpo->IsArray()) {
    // One entry is added per array element whatever it holds, so the count always matches the
    // answer. An element that is not an object becomes index 0 without a value.
    for (const auto& output : gpo->GetArray()) {
      std::optional<bool> value;
      Opt(output, "Value", value);
      d.Gpo.emplace_back(Value(output, "Index", 0u), value);
    }
  }
  if (const JValue* caps = Find(j, "Capabilities"); caps != nullptr && caps->IsObject())
    d.RtpOverTcp = Value(*caps, "RtpOverTcp", false);
  d.State = LinkState(j, "State");
  d.A1 = LinkState(j, "ConnectionStateA1");
  d.A2 = LinkState(j, "ConnectionStateA2");
  d.B1 = LinkState(j, "ConnectionStateB1");
  d.B2 = LinkState(j, "ConnectionStateB2");
  d.IpAddr = Text(j, "IpAddr");
  d.IpAddr2 = Text(j, "IpAddr2");
  d.ClientRtpAddr = Text(j, "ClientRtpAddr");
  d.ClientRtpAddr2 = Text(j, "ClientRtpAddr2");
  d.ServerRtpPort = Value(j, "ServerRtpPort", 0u);
  d.DeviceId = Text(j, "DeviceId");
  if (const JValue* stream = Find(j, "RtpStreamState"); stream != nullptr && stream->IsObject()) {
    Opt(*stream, "ClientSide", d.ClientSide);
    Opt(*stream, "ServerSide", d.ServerSide);
  }
  d.Abonents.clear();
  if (const JValue* abonents = Find(j, "Abonents"); abonents != nullptr && abonents->IsArray()) {
    // With the space reserved up front, the large abonent records are not moved while the list
    // grows. ReadPeer fills the element in place through the reference from emplace_back, which
    // stays valid because nothing else is added during that call.
    d.Abonents.reserve(abonents->Size());
    for (const auto& element : abonents->GetArray()) ReadPeer(element, d.Abonents.emplace_back());
  }
}

// The change requests as the peer holds them.
struct PeerRequest {
  std::string Id, Title;
  float DeviceMicGain = 0;
  struct Abonent {
    // One text is enough for the attributes, since MakeRequests gives an abonent a single one,
    // "room".
    std::string Id, DeviceId, Title, Room;
    float InGain = 0;
    bool MuteIn = false, Enabled = false;
  };
  std::vector<Abonent> Abonents;
};

// Does the conversion from wide strings to UTF-8 ahead of time, so that PeerWrite later has
// nothing but writing to do. The optionals are dereferenced directly, and `at` throws when "room"
// is missing, so this accepts only requests filled as MakeRequests fills them.
std::vector<PeerRequest> PeerRequests(const std::vector<RestApi::DeviceChangeRequest>& ours) {
  std::vector<PeerRequest> requests;
  for (const auto& r : ours) {
    PeerRequest& p = requests.emplace_back();
    p.Id = text::UTF16_UTF8(r.Id);
    p.Title = text::UTF16_UTF8(*r.Title);
    p.DeviceMicGain = 3.5f;
    for (const auto& a : r.Abonents) {
      p.Abonents.push_back({text::UTF16_UTF8(a.Id), text::UTF16_UTF8(a.DeviceId), text::UTF16_UTF8(*a.Title),
                            text::UTF16_UTF8(a.CustomAttributeValues.at(L"room")), *a.InGain, *a.MuteIn, *a.Enabled});
    }
  }
  return requests;
}

// The bodies written with rapidjson::Writer straight from the plain structs.
std::string PeerWrite(const std::vector<PeerRequest>& requests) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  auto text = [&w](const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
  };
  w.StartArray();
  for (const PeerRequest& r : requests) {
    w.StartObject();
    text("Id", r.Id);
    text("Title", r.Title);
    w.Key("Kp408Specific");
    w.StartObject();
    w.Key("DeviceMicGain");
    // Widening a float to double is exact, so 3.5 is written as 3.5. A value such as 0.1f would
    // instead come out with the many digits of its nearest double.
    w.Double(static_cast<double>(r.DeviceMicGain));
    w.EndObject();
    // Written empty because MakeRequests sets attributes on the abonents and none on the device.
    w.Key("CustomAttributeValues");
    w.StartObject();
    w.EndObject();
    w.Key("Abonents");
    w.StartArray();
    for (const auto& a : r.Abonents) {
      w.StartObject();
      text("Id", a.Id);
      text("DeviceId", a.DeviceId);
      text("Title", a.Title);
      w.Key("InGain");
      w.Double(static_cast<double>(a.InGain));
      w.Key("MuteIn");
      w.Bool(a.MuteIn);
      w.Key("Enabled");
      w.Bool(a.Enabled);
      w.Key("Matrices");
      w.StartObject();
      w.Key("IFB");
      w.StartObject();
      w.Key("IsSource");
      w.Bool(true);
      w.Key("IsDestination");
      w.Bool(false);
      w.EndObject();
      w.EndObject();
      w.Key("CustomAttributeValues");
      w.StartObject();
      text("room", a.Room);
      w.EndObject();
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  // The body is copied out of the buffer into a string, and that copy is part of the peer's
  // measured time.
  return std::string(buffer.GetString(), buffer.GetSize());
}

// The peer's read of a device list answer: parse, then the conversion into plain structs.
std::vector<PeerDevice> PeerReadDevices(const std::string& text) {
  rapidjson::Document answer;
  // Parse copies the strings into the document and leaves the input alone, so the same text serves
  // every round. ReadPeer then copies them again into the records, which therefore outlive the
  // document.
  answer.Parse<kStrict>(text.data(), text.size());
  std::vector<PeerDevice> devices;
  // A failed parse gives an empty list, which the benchmark's size check turns into an error
  // instead of a very fast result.
  if (answer.HasParseError() || !answer.IsArray()) return devices;
  devices.reserve(answer.Size());
  for (const auto& element : answer.GetArray()) ReadPeer(element, devices.emplace_back());
  return devices;
}

// ---- peak memory ----------------------------------------------------------------------------------

// The process's resident high-water mark in MiB; ResetPeak starts a new one from the current use.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
// The kernel reports this line in kB. After the six characters of "VmHWM:", std::stod skips the
// blanks and stops at the unit, so "VmHWM:   51200 kB" gives 50.0. Without such a line the result
// is 0.
double PeakMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}
// The current resident size, read in the same way; "VmRSS:" is six characters long as well.
double RssMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}
// Filled by MeasurePeak under the name it is given, and printed by main under the same names.
std::map<std::string, double> g_peakAbove;  // MiB above the resident size before the read

template <class Read>
void MeasurePeak(const std::string& name, Read&& read) {
  ::malloc_trim(0);  // what earlier work freed goes back, so the peak shows this read alone
  // The baseline has to be taken after the trim and before the read. It includes the JSON text
  // itself, which already exists, so a baseline of 80 MiB and a peak of 200 MiB are recorded as
  // 120.
  const double before = RssMiB();
  ResetPeak();
  // The records may already be gone when this returns. The high-water mark still holds the most
  // that was resident at any moment of the read.
  read();
  g_peakAbove[name] = PeakMiB() - before;
}

// ---- intercom connections: 20,000 of 4 ends each, read and compared list against list ----------

namespace conn {

constexpr std::size_t kConnections = 20000;

// The connection list answer: every fourth connection a group, ends with slots, gains and state.
std::string MakeConnectionsAnswer(std::size_t count) {
  // Both tables are indexed by the end's number, so they need at least as many entries as a
  // connection has ends. The four ends of a connection thus differ in mode and role.
  static const char* kModes[] = {"OffListenDialog", "ListenDialog", "ListenTap", "ForcedDialog"};
  static const char* kRoles[] = {"Default", "Master", "InGroupSource", "InGroupDestination"};
  std::string text = "[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i != 0) text += ',';
    const std::string id = std::to_string(i);
    // Connections 0, 4, 8 and so on are groups, the others partner connections. The slashes in
    // DateCreated are written as JSON escapes, so a reader has to decode that text instead of
    // copying it as it stands.
    text += R"({"Id":"conn-)" + id + R"(","ConnectionType":")" +
            (i % 4 == 0 ? "GroupConnection" : "PartnerConnection") +
            R"(","CommutationType":"Voder","Name":"Connection )" + id +
            R"(","AutoType":"Partner","Blocked":false,"UserCreated":"admin",)"
            R"("DateCreated":"2024\/05\/14 09:12:33.120","SubtypeData":{"Type":"None"},)"
            R"("IgsDefaultMode":"ListenTap","EnableMasterRoleMute":true,"MasterRoleMuteValueDb":-20,)"
            R"("CustomAttributeValues":{"ca-room":"Studio )" +
            std::to_string(i % 7) + R"("},"Abonents":[)";
    // The ends draw on 500 panels and wrap around: connection 499 joins kp412-499.1, kp412-0.2,
    // kp412-1.3 and kp412-2.4. Slot numbers run from 1 to 4.
    for (std::size_t e = 0; e < 4; ++e) {
      if (e != 0) text += ',';
      text += R"({"AbonentId":"kp412-)" + std::to_string((i + e) % 500) + "." + std::to_string(e + 1) +
              R"(","Type":"Abonent","IoMode":"Io","ConnectionState":"Off","InGain":-3.5,"OutGain":1.5,)"
              R"("OperationMode":")" +
              kModes[e] + R"(","Role":")" + kRoles[e] +
              R"(","TapMode":"TapAbonent","VoxMode":"ListenDialog","SpeakControlMode":"Auto",)"
              R"("StateControlMode":"Classic","Slot":{"SlotType":"Slot","Slots":[)" +
              std::to_string(e + 1) + R"(]},"SlotName":"Key )" + std::to_string(e + 1) + R"("})";
    }
    text += "]}";
  }
  return text + "]";
}

// The peer's record: the same members, converted by hand from RapidJSON's document.
struct PeerSlot {
  std::string type;
  std::vector<std::uint32_t> slots;
  // The defaulted operators here and in the two records below compare member by member and stop at
  // the first difference. Two equal records are therefore the longest case, and that is the one
  // Connections_Compare_RapidJSON measures.
  bool operator==(const PeerSlot&) const = default;
};

// Modes and roles stay texts here, where PeerAbonent turns them into numbers, so comparing two
// ends compares their characters.
struct PeerEnd {
  std::string abonentId;
  std::optional<std::string> type, ioMode, connectionState, operationMode, role, tapMode, voxMode, speakControlMode,
      stateControlMode, slotName;
  std::optional<float> inGain, outGain;
  std::optional<PeerSlot> slot;
  bool operator==(const PeerEnd&) const = default;
};

struct PeerConnection {
  std::string id, connectionType;
  std::optional<std::string> commutationType, name, autoType, userCreated, dateCreated, subtype, igsDefaultMode;
  std::optional<bool> blocked, enableMasterRoleMute;
  std::optional<std::int32_t> masterRoleMuteValueDb;
  std::vector<PeerEnd> abonents;
  std::map<std::string, std::string> customAttributes;
  bool operator==(const PeerConnection&) const = default;
};

// Converts the connection list in the same way as PeerReadDevices does the devices: an answer that
// cannot be parsed or is not an array gives an empty list, and the records own copies of all their
// texts.
std::vector<PeerConnection> PeerRead(const std::string& text) {
  rapidjson::Document answer;
  answer.Parse<kStrict>(text.data(), text.size());
  std::vector<PeerConnection> out;
  if (answer.HasParseError() || !answer.IsArray()) return out;
  out.reserve(answer.Size());
  for (const JValue& j : answer.GetArray()) {
    PeerConnection& c = out.emplace_back();
    c.id = Text(j, "Id");
    c.connectionType = Text(j, "ConnectionType");
    Opt(j, "CommutationType", c.commutationType);
    Opt(j, "Name", c.name);
    Opt(j, "AutoType", c.autoType);
    Opt(j, "Blocked", c.blocked);
    Opt(j, "UserCreated", c.userCreated);
    Opt(j, "DateCreated", c.dateCreated);
    // The nested object is flattened to its "Type" text. If SubtypeData is not an object, Opt
    // leaves the member empty.
    if (const JValue* it = Find(j, "SubtypeData"); it != nullptr) Opt(*it, "Type", c.subtype);
    Opt(j, "IgsDefaultMode", c.igsDefaultMode);
    Opt(j, "EnableMasterRoleMute", c.enableMasterRoleMute);
    Opt(j, "MasterRoleMuteValueDb", c.masterRoleMuteValueDb);
    ReadTextMap(j, "CustomAttributeValues", c.customAttributes);
    if (const JValue* it = Find(j, "Abonents"); it != nullptr && it->IsArray()) {
      c.abonents.reserve(it->Size());
      for (const JValue& e : it->GetArray()) {
        PeerEnd& end = c.abonents.emplace_back();
        end.abonentId = Text(e, "AbonentId");
        Opt(e, "Type", end.type);
        Opt(e, "IoMode", end.ioMode);
        Opt(e, "ConnectionState", end.connectionState);
        Opt(e, "InGain", end.inGain);
        Opt(e, "OutGain", end.outGain);
        Opt(e, "OperationMode", end.operationMode);
        Opt(e, "Role", end.role);
        Opt(e, "TapMode", end.tapMode);
        Opt(e, "VoxMode", end.voxMode);
        Opt(e, "SpeakControlMode", end.speakControlMode);
        Opt(e, "StateControlMode", end.stateControlMode);
        Opt(e, "SlotName", end.slotName);
        // A missing or null "Slot" leaves the optional empty. A slot object without numbers still
        // creates a PeerSlot, with an empty list.
        if (const JValue* s = Find(e, "Slot"); s != nullptr && s->IsObject()) {
          PeerSlot& slot = end.slot.emplace();
          slot.type = Text(*s, "SlotType");
          if (const JValue* n = Find(*s, "Slots"); n != nullptr && n->IsArray())
            for (const JValue& number : n->GetArray())
              if (number.IsUint()) slot.slots.push_back(number.GetUint());
        }
      }
    }
  }
  return out;
}

// Built once and then shared, like DeviceListText. The call in main makes it before the memory
// measurements, so it is part of their baseline.
const std::string& Answer() {
  static const std::string text = MakeConnectionsAnswer(kConnections);
  return text;
}

// Compares records at the same position and goes on after a difference, so the whole list is
// walked either way. The shorter list bounds the count, which is why comparing the result with
// kConnections also catches a list that came out too short.
template <class List>
std::size_t CountEqual(const List& a, const List& b) {
  std::size_t equal = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) equal += a[i] == b[i] ? 1 : 0;
  return equal;
}

}  // namespace conn

// ---- benchmarks ----------------------------------------------------------------------------------

void Read_Ours(benchmark::State& state) {
  // Taking the text before the loop keeps its construction out of the timing. The records are
  // destroyed at the end of each iteration, so freeing them is part of the measured read, here and
  // in the peer's benchmark.
  const std::string& text = DeviceListText();
  for (auto _ : state) {
    auto devices = RestHelper::JsonStringToVector<RestApi::Device>(text);
    if (devices.size() != static_cast<std::size_t>(kDevices)) state.SkipWithError("devices lost");
    benchmark::DoNotOptimize(devices.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}

void Read_RapidJSON(benchmark::State& state) {
  const std::string& text = DeviceListText();
  for (auto _ : state) {
    auto devices = PeerReadDevices(text);
    if (devices.size() != static_cast<std::size_t>(kDevices)) state.SkipWithError("devices lost");
    benchmark::DoNotOptimize(devices.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}

// The speed of light: simdjson's parse of the same text alone (a read-only tape, no records).
void Parse_Simdjson(benchmark::State& state) {
  bench::SimdjsonParse(state, std::vector<std::string>{DeviceListText()});
}

void Write_Ours(benchmark::State& state) {
  // The requests are prepared outside the loop and only the writing is timed. The body's size is
  // known after a write, hence the variable outside the loop; the input does not change, so the
  // last size holds for all iterations.
  const auto requests = MakeRequests();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string body = RestHelper::VectorToJsonString(requests);
    bytes = body.size();
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void Write_RapidJSON(benchmark::State& state) {
  // The conversion into plain UTF-8 structs happens before the loop and does not count against the
  // peer.
  const auto requests = PeerRequests(MakeRequests());
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string body = PeerWrite(requests);
    bytes = body.size();
    benchmark::DoNotOptimize(body.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void Connections_Read_Ours(benchmark::State& state) {
  const std::string& text = conn::Answer();
  for (auto _ : state) {
    auto list = RestHelper::JsonStringToVector<RestApi::TolIntercomConnection>(text);
    if (list.size() != conn::kConnections) state.SkipWithError("connections lost");
    benchmark::DoNotOptimize(list.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}

void Connections_Read_RapidJSON(benchmark::State& state) {
  const std::string& text = conn::Answer();
  for (auto _ : state) {
    auto list = conn::PeerRead(text);
    if (list.size() != conn::kConnections) state.SkipWithError("connections lost");
    benchmark::DoNotOptimize(list.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}

// Two lists read from the same answer, compared record by record (all equal).
void Connections_Compare_Ours(benchmark::State& state) {
  // Both lists are read before the loop, so only the comparison is timed. Using the count in the
  // check keeps the compiler from dropping the work, and a failed read shows up as differing
  // lists.
  const auto first = RestHelper::JsonStringToVector<RestApi::TolIntercomConnection>(conn::Answer());
  const auto second = RestHelper::JsonStringToVector<RestApi::TolIntercomConnection>(conn::Answer());
  for (auto _ : state) {
    if (conn::CountEqual(first, second) != conn::kConnections) state.SkipWithError("lists differ");
  }
}

void Connections_Compare_RapidJSON(benchmark::State& state) {
  const auto first = conn::PeerRead(conn::Answer());
  const auto second = conn::PeerRead(conn::Answer());
  for (auto _ : state) {
    if (conn::CountEqual(first, second) != conn::kConnections) state.SkipWithError("lists differ");
  }
}

// Pairs each of our benchmarks with its peer. The first argument of Compare is the name under
// which main asks the reporter for the result, so a name changed here must be changed there too.
void Register() {
  // A read of 30 MB is one iteration; the rounds are what repeats it.
  const auto once = [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond)->Iterations(1); };
  const bench::CompareOptions rounds{bench::Measure::Cpu, kRounds, 0};
  const bench::CompareOptions timed{bench::Measure::Cpu, kRounds};
  bench::Compare("read", Read_Ours, "rapidjson", Read_RapidJSON, once, rounds);
  // Sets our complete reading against a parse that builds no records, so this ratio does not
  // compare equal work.
  bench::Compare("read_simdjson_parse_only", Read_Ours, "simdjson", Parse_Simdjson, once, rounds);
  bench::Compare("write", Write_Ours, "rapidjson", Write_RapidJSON, once, rounds);
  bench::Compare("connections_read", Connections_Read_Ours, "rapidjson", Connections_Read_RapidJSON, once, rounds);
  bench::Compare(
      "connections_compare", Connections_Compare_Ours, "rapidjson", Connections_Compare_RapidJSON,
      [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); }, timed);
}

}  // namespace

int main(int argc, char** argv) {
  // The text must exist before MeasurePeak runs. Otherwise the first reading measured would also
  // be charged with building the list.
  const std::string& text = DeviceListText();
  std::printf("device list: %d devices of %d abonents, %.1f MB\n", kDevices, kAbonents,
              static_cast<double>(text.size()) / 1e6);
  std::printf("connection list: %zu connections of 4 ends, %.1f MB\n", conn::kConnections,
              static_cast<double>(conn::Answer().size()) / 1e6);
  // Each reader runs once here, outside the benchmarks. The vector is a temporary that lives until
  // the end of the statement, so it is freed before the next measurement takes its baseline.
  MeasurePeak("ours", [&] { benchmark::DoNotOptimize(RestHelper::JsonStringToVector<RestApi::Device>(text).size()); });
  MeasurePeak("rapidjson", [&] { benchmark::DoNotOptimize(PeerReadDevices(text).size()); });
  std::printf("peak memory above the text while reading: ours %.0f MiB, rapidjson %.0f MiB\n", g_peakAbove["ours"],
              g_peakAbove["rapidjson"]);
  Register();
  // The ratios are looked up by the names given in Register, once the reporter holds the paired
  // results.
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    PrintRatio("rest_records.read_vs_rapidjson", r.Paired("read"));
    PrintRatio("rest_records.read_vs_simdjson_parse", r.Paired("read_simdjson_parse_only"));
    PrintRatio("rest_records.write_vs_rapidjson", r.Paired("write"));
    PrintRatio("rest_records.connections_read_vs_rapidjson", r.Paired("connections_read"));
    PrintRatio("rest_records.connections_compare_vs_rapidjson", r.Paired("connections_compare"));
  });
}
