/*
 * Reads and writes a device as one JSON object that its base classes share: each handles its own
 * keys, and the derived class then adds its own. Device thus runs DeviceInfo, which runs
 * DeviceConfig and DeviceVersion, then DeviceState, and last the abonents. Depending on the
 * member, a missing value gives a default, unsets it or keeps the old one. The local audio device
 * stands apart and can derive its id from a hash of its name.
 */
#include "rest/Device.h"

#include <array>
#include <cstring>

#include "rest/RecordRules.h"

namespace RestApi {

namespace {

using Rules::Get;
using Rules::PutOpt;
using Tolvane::Core::ClientConnectionState;

// A missing key, a value that is no text and an unknown text all arrive as an empty optional, so
// one fallback covers them.
ClientConnectionState ReadLinkState(const JSON::Value& in, std::wstring_view key) {
  return Tolvane::Core::StrOptToClientConnectionStateOpt(Get<std::wstring>(in, key))
      .value_or(ClientConnectionState::Disconnected);
}

// The four links in key order.
constexpr std::array<std::pair<const wchar_t*, ClientConnectionState DeviceConnectionState::*>, 4> kLinks{{
    {L"ConnectionStateA1", &DeviceConnectionState::ConnectionStateA1},
    {L"ConnectionStateA2", &DeviceConnectionState::ConnectionStateA2},
    {L"ConnectionStateB1", &DeviceConnectionState::ConnectionStateB1},
    {L"ConnectionStateB2", &DeviceConnectionState::ConnectionStateB2},
}};

// The result is always set, as a missing number counts as 0, and the cast checks no range.
// {"ClientSide": 2} therefore reads as 2 and 0, and both sides are written back.
std::optional<TolvaneCommon::RtpStreamState> ReadSide(const JSON::Value& stream, std::wstring_view key) {
  return static_cast<TolvaneCommon::RtpStreamState>(Get<std::int32_t>(stream, key, 0));
}

void PutSide(JSON::Value& stream, std::wstring_view key, const std::optional<TolvaneCommon::RtpStreamState>& side) {
  if (side) stream[key] = static_cast<std::int32_t>(*side);
}

}  // namespace

bool DeviceVersion::FromJson(const JSON::Value& in) {
  BuildVersion = Get<std::wstring>(in, L"BuildVersion", {});
  BuildDate = Get<std::wstring>(in, L"BuildDate", {});
  HardwareFirmware = Get<std::wstring>(in, L"HardwareFirmware", {});
  FrontPanelFirmware = Get<std::wstring>(in, L"FrontPanelFirmware", {});
  return true;
}

void DeviceVersion::ToJson(JSON::Value& out) const {
  out[L"BuildVersion"] = BuildVersion;
  out[L"BuildDate"] = BuildDate;
  out[L"HardwareFirmware"] = HardwareFirmware;
  out[L"FrontPanelFirmware"] = FrontPanelFirmware;
}

bool DeviceCapabilities::SetFromJson(const JSON::Value& in) {
  RtpOverTcp = Get<bool>(in, L"RtpOverTcp", false);
  if (const auto text = Get<std::wstring>(in, L"ServiceType")) ServiceType = Tolvane::Core::StrToServiceType(*text);
  return true;
}

void DeviceCapabilities::GetToJson(JSON::Value& out) const {
  out[L"RtpOverTcp"] = RtpOverTcp;
  Rules::PutOptText(out, L"ServiceType", ServiceType, Tolvane::Core::ServiceTypeToStr);
}

bool DeviceCapabilities::CopyFrom(const Tolvane::Core::TolDeviceCapabilities& capabilities) {
  const bool rtpOverTcp = capabilities.RtpOverTcp.value_or(false);
  // Compared before the assignment, which would make the two equal. A flag that was true and is no
  // longer announced counts as a change to false.
  bool changed = rtpOverTcp != RtpOverTcp;
  RtpOverTcp = rtpOverTcp;
  if (capabilities.Service) {
    ServiceType = capabilities.Service;
    // Not compared with the old value: announcing the same service type twice returns true both
    // times.
    changed = true;
  }
  return changed;
}

bool DeviceInfo::FromJson(const JSON::Value& in) {
  DeviceConfig::FromJson(in);
  DeviceVersion::FromJson(in);
  AudioIoCount = Get<std::uint32_t>(in, L"AudioIoCount", 0u);
  Rules::ReadList(in, L"GPO", GPO);
  const JSON::Value* capabilities = Rules::FindDirect(in, L"Capabilities");
  if (capabilities != nullptr && capabilities->Type() == JSON::Type_Object) {
    Capabilities.SetFromJson(*capabilities);
  } else {
    // Drops the service type too, whereas SetFromJson keeps an earlier one when the object does
    // not carry it.
    Capabilities.Reset();
  }
  return true;
}

void DeviceInfo::ToJson(JSON::Value& out) const {
  DeviceConfig::ToJson(out);
  DeviceVersion::ToJson(out);
  out[L"AudioIoCount"] = AudioIoCount;
  Rules::WriteList(out, L"GPO", GPO);
  Rules::PutRecord(out, L"Capabilities", Capabilities, Rules::GetTo<DeviceCapabilities>);
}

bool DeviceConnectionState::FromJson(const JSON::Value& in) {
  State = ReadLinkState(in, L"State");
  // Reading and writing both walk kLinks, so a further link needs only a field and a row there.
  for (const auto& [key, member] : kLinks) this->*member = ReadLinkState(in, key);
  IpAddr = Get<std::wstring>(in, L"IpAddr", {});
  IpAddr2 = Get<std::wstring>(in, L"IpAddr2", {});
  ClientRtpAddr = Get<std::wstring>(in, L"ClientRtpAddr", {});
  ClientRtpAddr2 = Get<std::wstring>(in, L"ClientRtpAddr2", {});
  ServerRtpPort = Get<std::uint32_t>(in, L"ServerRtpPort", ServerRtpPort);
  MacAddr = Get<std::wstring>(in, L"MacAddr");
  MacAddr2 = Get<std::wstring>(in, L"MacAddr2");
  return true;
}

void DeviceConnectionState::ToJson(JSON::Value& out) const {
  out[L"State"] = Tolvane::Core::ClientConnectionStateToStr(State);
  for (const auto& [key, member] : kLinks) out[key] = Tolvane::Core::ClientConnectionStateToStr(this->*member);
  out[L"IpAddr"] = IpAddr;
  out[L"IpAddr2"] = IpAddr2;
  out[L"ClientRtpAddr"] = ClientRtpAddr;
  out[L"ClientRtpAddr2"] = ClientRtpAddr2;
  out[L"ServerRtpPort"] = ServerRtpPort;
  PutOpt(out, L"MacAddr", MacAddr);
  PutOpt(out, L"MacAddr2", MacAddr2);
}

bool DeviceState::FromJson(const JSON::Value& in) {
  DeviceConnectionState::FromJson(in);
  DeviceId = Get<std::wstring>(in, L"DeviceId", {});
  DeviceConnectionTime = Get<std::uint64_t>(in, L"DeviceConnectionTime");
  DeviceDisconnectTime = Get<std::uint64_t>(in, L"DeviceDisconnectTime");
  Rules::ReadOptList(in, L"GPI", GPI);
  ErrorMsg = Get<std::wstring>(in, L"ErrorMsg");
  const JSON::Value* stream = Rules::FindDirect(in, L"RtpStreamState");
  // The members above are already read at this point, so false does not mean an untouched object.
  if (stream == nullptr) return false;
  ClientSide = ReadSide(*stream, L"ClientSide");
  ServerSide = ReadSide(*stream, L"ServerSide");
  return true;
}

void DeviceState::ToJson(JSON::Value& out) const {
  DeviceConnectionState::ToJson(out);
  out[L"DeviceId"] = DeviceId;
  if (GPI) Rules::WriteList(out, L"GPI", *GPI);
  JSON::Value& stream = out[L"RtpStreamState"];
  // A fresh object drops sides left in `out` by an earlier write. It is written even when empty
  // because FromJson returns false without this member.
  stream = JSON::Object();
  PutSide(stream, L"ClientSide", ClientSide);
  PutSide(stream, L"ServerSide", ServerSide);
  PutOpt(out, L"DeviceConnectionTime", DeviceConnectionTime);
  PutOpt(out, L"DeviceDisconnectTime", DeviceDisconnectTime);
  PutOpt(out, L"ErrorMsg", ErrorMsg);
}

bool Device::FromJson(const JSON::Value& in) {
  DeviceInfo::FromJson(in);
  // The result is dropped on purpose of the return below: a device without "RtpStreamState" still
  // counts as read, and the abonent list alone decides.
  DeviceState::FromJson(in);
  return Rules::ReadList(in, L"Abonents", Abonents);
}

void Device::ToJson(JSON::Value& out) const {
  DeviceInfo::ToJson(out);
  DeviceState::ToJson(out);
  Rules::WriteList(out, L"Abonents", Abonents);
}

std::wstring Device::ToLogText() const { return Rules::RecordLogText(*this); }

bool AudioDevice::SetFromJson(const JSON::Value& in) {
  Id = Get<std::int64_t>(in, L"Id", Id);
  Name = Get<std::wstring>(in, L"Name", Name);
  Type = media::StrToAudioDeviceType(Get<std::wstring>(in, L"Type", {}));
  return true;
}

void AudioDevice::GetToJson(JSON::Value& out) const {
  out[L"Id"] = Id;
  out[L"Name"] = Name;
  out[L"Type"] = media::AudioDeviceTypeToStr(Type);
}

// Mixes the byte length into the seed, folds in the whole eight-byte words, then the tail, and
// finishes with two more mixes. An empty name skips both folding steps and gives a fixed id.
std::int64_t AudioDevice::GetId(const std::wstring& name) {
  // 64-bit MurmurHash2 over the bytes, eight at a time, the tail loaded low byte first.
  constexpr std::uint64_t kMul = (std::uint64_t{0xc6a4a793} << 32) + 0x5bd1e995;
  constexpr std::uint64_t kSeed = 0xc70f6907;
  // Folds the top 17 bits onto the lowest 17. A multiplication carries only upwards, so without
  // this the high bits would never affect the low ones.
  const auto shiftMix = [](std::uint64_t v) { return v ^ (v >> 47); };
  const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
  const std::size_t length = name.size() * sizeof(wchar_t);
  // Clears the low three bits to round down to a multiple of eight: with four-byte characters
  // "Mic" has 12 bytes, 8 in whole words and 4 in the tail.
  const std::size_t whole = length & ~std::size_t{7};
  std::uint64_t hash = kSeed ^ (length * kMul);
  for (std::size_t i = 0; i < whole; i += 8) {
    std::uint64_t word;
    // Copied because the characters need not be aligned for a 64-bit read.
    std::memcpy(&word, bytes + i, sizeof(word));
    hash ^= shiftMix(word * kMul) * kMul;
    hash *= kMul;
  }
  if (const std::size_t rest = length & 7; rest != 0) {
    std::uint64_t tail = 0;
    // Runs from the last byte down so that the first ends up lowest: 63 00 00 00 gives 0x63.
    // Testing before the decrement keeps the unsigned index from wrapping.
    for (std::size_t i = rest; i-- > 0;) tail = (tail << 8) + bytes[whole + i];
    hash ^= tail;
    hash *= kMul;
  }
  hash = shiftMix(hash) * kMul;
  hash = shiftMix(hash);
  // All 64 bits are kept, so a hash with the top bit set becomes a negative id.
  return static_cast<std::int64_t>(hash);
}

}  // namespace RestApi
