/*
 * Converts a device's connection settings, path states, versions and capabilities to and from
 * JSON, and derives what follows from them. In ConnectionState only the four path states are
 * inputs; the per-server and overall states are computed from them by SetOverallConnectionState.
 * GetPeerRtpParams relies on that result, so code that changes a path state directly must call
 * SetOverallConnectionState before asking for the peer. DeviceVersion also compares firmware
 * versions by number.
 */
#include "jsonmsg/CoreConnectionInfo.h"

#include <cstddef>

namespace Tolvane::Core {

// Registered before main, so that the storage can read these values from its files.
static const ConnectionInfoValue::AutoRegister ConnectionInfoReg;
static const DeviceVersionValue::AutoRegister DeviceVersionReg;

namespace {

// A missing key yields the empty text, so reading overwrites the field and never keeps its former
// value.
std::wstring Text(const JSON::Value& in, std::wstring_view key) { return in.TryGet<std::wstring>(key, {}); }

}  // namespace

void ConnectionInfo::InitNewStruct() {
  SelfIpAddr1 = L"127.0.0.1";
  SelfIpAddr2.clear();
  SelfRtpPort = 17777;
  ServerIpAddrA1 = L"127.0.0.1";
  ServerIpAddrA2.clear();
  ServerTcpPortA = 15352;
  // Both servers use the same port, so a different loopback address is what keeps B apart from A.
  ServerIpAddrB1 = L"127.0.0.3";
  ServerIpAddrB2.clear();
  ServerTcpPortB = 15352;
  ServerSecureTcpA = true;
  ServerSecureTcpB = true;
}

void ConnectionInfo::GetToJson(JSON::Value& out) const {
  out[L"SelfIpAddr1"] = SelfIpAddr1;
  out[L"SelfIpAddr2"] = SelfIpAddr2;
  out[L"SelfRtpPort"] = SelfRtpPort;
  out[L"ServerIpAddrA1"] = ServerIpAddrA1;
  out[L"ServerIpAddrA2"] = ServerIpAddrA2;
  out[L"ServerTcpPortA"] = ServerTcpPortA;
  out[L"ServerIpAddrB1"] = ServerIpAddrB1;
  out[L"ServerIpAddrB2"] = ServerIpAddrB2;
  out[L"ServerTcpPortB"] = ServerTcpPortB;
  out[L"ServerSecureTcpA"] = ServerSecureTcpA;
  out[L"ServerSecureTcpB"] = ServerSecureTcpB;
}

// Defaults here are not those of InitNewStruct: a missing "SelfRtpPort" gives 0, not 17777. Only
// the secure flags fall back to the same value in both.
bool ConnectionInfo::SetFromJson(const JSON::Value& in) {
  using Port = std::uint16_t;
  SelfIpAddr1 = Text(in, L"SelfIpAddr1");
  SelfIpAddr2 = Text(in, L"SelfIpAddr2");
  SelfRtpPort = in.TryGet<Port>(L"SelfRtpPort", 0);
  ServerIpAddrA1 = Text(in, L"ServerIpAddrA1");
  ServerIpAddrA2 = Text(in, L"ServerIpAddrA2");
  ServerTcpPortA = in.TryGet<Port>(L"ServerTcpPortA", 0);
  ServerIpAddrB1 = Text(in, L"ServerIpAddrB1");
  ServerIpAddrB2 = Text(in, L"ServerIpAddrB2");
  ServerTcpPortB = in.TryGet<Port>(L"ServerTcpPortB", 0);
  // A record written before the flags existed must not fall back to plain TCP.
  ServerSecureTcpA = in.TryGet<bool>(L"ServerSecureTcpA", true);
  ServerSecureTcpB = in.TryGet<bool>(L"ServerSecureTcpB", true);
  return true;
}

void PeerRtpParams::GetToJson(JSON::Value& out) const {
  out.Clear();
  // With all three fields absent nothing below adds a member, so the type is set explicitly to
  // make the result an object even then.
  out.SetTypeObject();
  if (PeerRtpIpAddr0) out[L"PeerRtpIpAddr0"] = *PeerRtpIpAddr0;
  if (PeerRtpIpAddr1) out[L"PeerRtpIpAddr1"] = *PeerRtpIpAddr1;
  if (PeerRtpPort) out[L"PeerRtpPort"] = *PeerRtpPort;
}

bool PeerRtpParams::SetFromJson(const JSON::Value& in) {
  PeerRtpIpAddr0 = in.TryGetOpt<std::wstring>(L"PeerRtpIpAddr0");
  PeerRtpIpAddr1 = in.TryGetOpt<std::wstring>(L"PeerRtpIpAddr1");
  PeerRtpPort = in.TryGetOpt<std::uint16_t>(L"PeerRtpPort");
  return true;
}

void ConnectionState::GetToJson(JSON::Value& out) const {
  using S = ClientConnectionStateString;
  out.Clear();
  out[L"OverallConnState"] = S::ToStr(OverallConnState);
  out[L"ConnectionStateA"] = S::ToStr(ConnectionStateA);
  out[L"ConnectionStateB"] = S::ToStr(ConnectionStateB);
  out[L"ConnectionStateA0"] = S::ToStr(ConnectionStateA0);
  out[L"ConnectionStateA1"] = S::ToStr(ConnectionStateA1);
  out[L"ConnectionStateB0"] = S::ToStr(ConnectionStateB0);
  out[L"ConnectionStateB1"] = S::ToStr(ConnectionStateB1);
  RtpA.GetToJson(out[L"RtpA"]);
  RtpB.GetToJson(out[L"RtpB"]);
  out[L"ActiveServer"] = Redundancy::RedundancyRole2Str(ActiveServer);
}

bool ConnectionState::SetFromJson(const JSON::Value& in) {
  // Separates two cases: a key without readable text takes the default state, while a text that is
  // present goes through FromStr, which decides about unknown ones.
  const auto path = [&in](std::wstring_view key) {
    const std::optional<std::wstring> text = in.TryGetOpt<std::wstring>(key);
    return text ? ClientConnectionStateString::FromStr(*text) : ClientConnectionStateString::Default;
  };
  ConnectionStateA0 = path(L"ConnectionStateA0");
  ConnectionStateA1 = path(L"ConnectionStateA1");
  ConnectionStateB0 = path(L"ConnectionStateB0");
  ConnectionStateB1 = path(L"ConnectionStateB1");
  bool ok = true;
  // A missing "RtpA" leaves the peer from an earlier read in place. The call stands before "&& ok"
  // so that it runs whatever ok holds.
  if (const JSON::Value* a = in.FindEx(L"RtpA").second) ok = RtpA.SetFromJson(*a) && ok;
  if (const JSON::Value* b = in.FindEx(L"RtpB").second) ok = RtpB.SetFromJson(*b) && ok;
  ActiveServer = Redundancy::Str2RedundancyRole(in.TryGet<std::wstring>(L"ActiveServer", L"A"));
  // The stored "OverallConnState", "ConnectionStateA" and "ConnectionStateB" are not read but
  // recomputed, so they cannot contradict the four paths. This has to follow the path reads.
  SetOverallConnectionState();
  return ok;
}

void ConnectionState::SetOverallConnectionState() {
  // Any state other than Connected counts as Disconnected in the result, so the derived states
  // take only these two values.
  const auto either = [](ClientConnectionState x, ClientConnectionState y) {
    return x == ClientConnectionState::Connected || y == ClientConnectionState::Connected
               ? ClientConnectionState::Connected
               : ClientConnectionState::Disconnected;
  };
  ConnectionStateA = either(ConnectionStateA0, ConnectionStateA1);
  ConnectionStateB = either(ConnectionStateB0, ConnectionStateB1);
  // Uses the two server states set just above, so it must come last. With only A1 Connected, A
  // becomes Connected, B Disconnected and the whole Connected.
  OverallConnState = either(ConnectionStateA, ConnectionStateB);
}

const PeerRtpParams* ConnectionState::GetPeerRtpParams() const {
  // Tests the stored overall state, not the active server's own; the peer is then chosen by
  // ActiveServer alone.
  if (OverallConnState != ClientConnectionState::Connected) return nullptr;
  return ActiveServer == Redundancy::RedundancyRoleB ? &RtpB : &RtpA;
}

PeerRtpParams* ConnectionState::GetPeerRtpParams() {
  // The cast to const selects the const overload; without it this function would call itself
  // endlessly. Removing const from the result is allowed because the object is not const here.
  return const_cast<PeerRtpParams*>(static_cast<const ConnectionState&>(*this).GetPeerRtpParams());
}

bool ConnectionState::operator==(const ConnectionState& other) const {
  return OverallConnState == other.OverallConnState && ConnectionStateA == other.ConnectionStateA &&
         ConnectionStateB == other.ConnectionStateB && ConnectionStateA0 == other.ConnectionStateA0 &&
         ConnectionStateA1 == other.ConnectionStateA1 && ConnectionStateB0 == other.ConnectionStateB0 &&
         ConnectionStateB1 == other.ConnectionStateB1 && ActiveServer == other.ActiveServer && RtpA == other.RtpA &&
         RtpB == other.RtpB;
}

void DeviceVersion::GetToJson(JSON::Value& out) const {
  out[L"BuildVersion"] = BuildVersion;
  out[L"BuildDate"] = BuildDate;
  out[L"HwFirmware"] = HwFirmware;
  out[L"FpFirmware"] = FpFirmware;
}

bool DeviceVersion::SetFromJson(const JSON::Value& in) {
  BuildVersion = Text(in, L"BuildVersion");
  BuildDate = Text(in, L"BuildDate");
  HwFirmware = Text(in, L"HwFirmware");
  FpFirmware = Text(in, L"FpFirmware");
  return true;
}

bool DeviceVersion::NumberCheck(const std::wstring& text) const {
  for (const wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
  }
  return true;
}

// Parts are compared as numbers, not as text: "1.10" is higher than "1.9" because 10 > 9. Equal
// versions give false, and so does a pair that cannot be compared, so false does not mean that
// second is higher.
bool DeviceVersion::CompareHardwareFirmwareVersionIsHigher(const std::wstring& first,
                                                           const std::wstring& second) const {
  // The order of these two tests decides the case of two empty texts: the result is false.
  if (first.empty()) return false;
  if (second.empty()) return true;
  struct Parts {
    std::wstring major, minor;
  };
  const auto split = [](const std::wstring& text, Parts& out) {
    const std::size_t dot = text.find(L'.');
    // Exactly one point is required: "5" and "1.2.3" are both refused, while "1." passes with an
    // empty minor part.
    if (dot == std::wstring::npos || text.find(L'.', dot + 1) != std::wstring::npos) return false;
    out.major = text.substr(0, dot);
    out.minor = text.substr(dot + 1);
    return true;
  };
  Parts a, b;
  if (!split(first, a) || !split(second, b)) return false;
  // The limit covers both versions together: "2024.1" against "2023.1" has 4+1+4+1 = 10 digits and
  // gives false.
  if (a.major.size() + a.minor.size() + b.major.size() + b.minor.size() > 8) return false;
  for (const std::wstring* part : {&a.major, &a.minor, &b.major, &b.minor}) {
    if (!NumberCheck(*part)) return false;
  }
  // At most eight digits in all: every part fits. An empty part is 0.
  const auto number = [](const std::wstring& digits) {
    std::uint64_t n = 0;
    for (const wchar_t c : digits) n = n * 10 + static_cast<std::uint64_t>(c - L'0');
    return n;
  };
  // The minor parts count only when the major parts are equal: "2.0" is higher than "1.9".
  if (number(a.major) != number(b.major)) return number(a.major) > number(b.major);
  return number(a.minor) > number(b.minor);
}

// Absent fields write no key, so the reader can tell "not announced" from false.
void TolDeviceCapabilities::GetToJson(JSON::Value& out) const {
  if (RtpOverTcp) out[L"rtp-over-tcp"] = *RtpOverTcp;
  if (Service) out[L"service-type"] = ServiceTypeToStr(*Service);
}

bool TolDeviceCapabilities::SetFromJson(const JSON::Value& in) {
  RtpOverTcp = in.TryGetOpt<bool>(L"rtp-over-tcp");
  // Unlike the flag above, the service type is assigned only when a text is present, so an earlier
  // value survives a message without it.
  if (const std::optional<std::wstring> service = in.TryGetOpt<std::wstring>(L"service-type")) {
    Service = StrToServiceType(*service);
  }
  return true;
}

}  // namespace Tolvane::Core
