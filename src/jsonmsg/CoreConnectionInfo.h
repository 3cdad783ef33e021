// How a device reaches the redundant server pair and what it reports about itself: its own and
// the servers' addresses ("TolConnectionInfo"), the state of the four server paths with the RTP
// peer on each server, its versions ("DeviceVersion") and the capabilities it announces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "brain/RedundancyTypes.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "storage/Value.h"

namespace Tolvane::Core {

// Field names are the JSON keys.
struct ConnectionInfo {
  std::wstring SelfIpAddr1;
  std::wstring SelfIpAddr2;
  std::uint16_t SelfRtpPort = 0;
  std::wstring ServerIpAddrA1;
  std::wstring ServerIpAddrA2;
  std::uint16_t ServerTcpPortA = 0;
  std::wstring ServerIpAddrB1;
  std::wstring ServerIpAddrB2;
  std::uint16_t ServerTcpPortB = 0;
  bool ServerSecureTcpA = true;
  bool ServerSecureTcpB = true;

  // Loopback addresses, RTP port 17777, server port 15352, secure links.
  void InitNewStruct();
  // Writes the eleven keys; other members of `out` stay.
  void GetToJson(JSON::Value& out) const;
  // A missing or unfit key gives the empty text or port 0; a secure flag that is missing or
  // unfit reads as secure, as a new record has it. Always true.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const ConnectionInfo& other) const = default;
};

struct PeerRtpParams {
  std::optional<std::wstring> PeerRtpIpAddr0;
  std::optional<std::wstring> PeerRtpIpAddr1;
  std::optional<std::uint16_t> PeerRtpPort;

  // Replaces `out` by an object of the present fields.
  void GetToJson(JSON::Value& out) const;
  // A missing or unfit key makes its field absent. Always true.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const PeerRtpParams& other) const = default;
};

class ConnectionState {
 public:
  virtual ~ConnectionState() = default;

  // Replaces `out` by the seven states as texts, "ActiveServer", "RtpA" and "RtpB".
  virtual void GetToJson(JSON::Value& out) const;
  // Reads the four path states (missing or not text: Disconnected, an unknown text:
  // NotConfigured), the peers when present and the active server, then derives the rest.
  virtual bool SetFromJson(const JSON::Value& in);

  // A server is Connected on either network; the whole is Connected through either server.
  void SetOverallConnectionState();
  // The RTP peer on the active server; null while no server is reachable.
  const PeerRtpParams* GetPeerRtpParams() const;
  PeerRtpParams* GetPeerRtpParams();

  bool operator==(const ConnectionState& other) const;

  ClientConnectionState OverallConnState = ClientConnectionStateString::Default;
  ClientConnectionState ConnectionStateA = ClientConnectionStateString::Default;
  ClientConnectionState ConnectionStateB = ClientConnectionStateString::Default;
  ClientConnectionState ConnectionStateA0 = ClientConnectionStateString::Default;
  ClientConnectionState ConnectionStateA1 = ClientConnectionStateString::Default;
  ClientConnectionState ConnectionStateB0 = ClientConnectionStateString::Default;
  ClientConnectionState ConnectionStateB1 = ClientConnectionStateString::Default;
  Redundancy::RedundancyRole ActiveServer = Redundancy::RedundancyRoleA;
  PeerRtpParams RtpA;
  PeerRtpParams RtpB;
};

struct DeviceVersion {
  std::wstring BuildVersion;
  std::wstring BuildDate;
  std::wstring HwFirmware;  // hardware firmware
  std::wstring FpFirmware;  // front-panel firmware

  void GetToJson(JSON::Value& out) const;
  bool SetFromJson(const JSON::Value& in);  // missing or unfit keys give empty texts; true
  bool operator==(const DeviceVersion& other) const = default;

  // Only decimal digits (the empty text passes).
  bool NumberCheck(const std::wstring& text) const;
  // Whether "major.minor" text `first` is a higher version than `second`: an empty first is
  // never higher, an empty second always lower; anything but digits around exactly one point,
  // or more than 8 digits in all, is not higher. An empty part counts as 0.
  bool CompareHardwareFirmwareVersionIsHigher(const std::wstring& first, const std::wstring& second) const;
};

// What a device announces at login.
struct TolDeviceCapabilities {
  std::optional<bool> RtpOverTcp;           // "rtp-over-tcp"
  std::optional<ServiceType> Service;  // "service-type"

  void GetToJson(JSON::Value& out) const;
  // "rtp-over-tcp" absent unless readable; a missing or non-text "service-type" keeps the field.
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const TolDeviceCapabilities& other) const = default;
};

inline constexpr wchar_t ConnectionInfoTypeId[] = L"TolConnectionInfo";
inline constexpr wchar_t DeviceVersionTypeId[] = L"DeviceVersion";
using ConnectionInfoValue = Storage::Value<ConnectionInfo, &ConnectionInfoTypeId, true>;
using DeviceVersionValue = Storage::Value<DeviceVersion, &DeviceVersionTypeId, true>;

}  // namespace Tolvane::Core
