// One intercom device as the server's REST interface gives it: its configuration with versions
// and announced capabilities (DeviceInfo), how it is connected right now (DeviceState), the whole
// device with its abonents (Device, the element of the device list), and a local audio device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/RtpState.h"
#include "jsonmsg/CoreConnectionInfo.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "mediatypes/AudioDeviceRef.h"
#include "rest/Abonent.h"
#include "rest/DeviceConfig.h"
#include "rest/GPIO.h"

namespace RestApi {

// Firmware and build texts, always written.
class DeviceVersion {
 public:
  bool FromJson(const JSON::Value& in);  // missing or non-text: empty; true
  void ToJson(JSON::Value& out) const;

  std::wstring BuildVersion;
  std::wstring BuildDate;
  std::wstring HardwareFirmware;
  std::wstring FrontPanelFirmware;
};

class DeviceCapabilities {
 public:
  // A text "ServiceType" sets it (unknown: Undefined); anything else leaves it. True.
  bool SetFromJson(const JSON::Value& in);
  void GetToJson(JSON::Value& out) const;
  void Reset() { *this = {}; }
  // What the device announced in the core protocol: the flag (false when it sent none) and a
  // service type when it sent one. True when the flag changed or a service type came.
  bool CopyFrom(const Tolvane::Core::TolDeviceCapabilities& capabilities);
  bool operator==(const DeviceCapabilities& other) const = default;

  bool RtpOverTcp = false;
  std::optional<Tolvane::Core::ServiceType> ServiceType;
};

// The configuration, the versions, the audio I/O count, the outputs and the capabilities, all in
// one object.
class DeviceInfo : public DeviceConfig, public DeviceVersion {
 public:
  bool FromJson(const JSON::Value& in);  // raises as DeviceConfig does; true
  void ToJson(JSON::Value& out) const;

  std::uint32_t AudioIoCount = 0;
  std::vector<GPOData> GPO;
  // Read from a "Capabilities" object; anything else resets them.
  DeviceCapabilities Capabilities;
};

// Link states read "Connected" as Connected and everything else as Disconnected.
class DeviceConnectionState {
 public:
  bool FromJson(const JSON::Value& in);  // true
  void ToJson(JSON::Value& out) const;

  Tolvane::Core::ClientConnectionState State = Tolvane::Core::ClientConnectionState::Disconnected;
  Tolvane::Core::ClientConnectionState ConnectionStateA1 = Tolvane::Core::ClientConnectionState::Disconnected;
  Tolvane::Core::ClientConnectionState ConnectionStateA2 = Tolvane::Core::ClientConnectionState::Disconnected;
  Tolvane::Core::ClientConnectionState ConnectionStateB1 = Tolvane::Core::ClientConnectionState::Disconnected;
  Tolvane::Core::ClientConnectionState ConnectionStateB2 = Tolvane::Core::ClientConnectionState::Disconnected;
  std::wstring IpAddr;
  std::wstring IpAddr2;
  std::wstring ClientRtpAddr;
  std::wstring ClientRtpAddr2;
  std::uint32_t ServerRtpPort = 0;  // kept when missing or unfit
  std::optional<std::wstring> MacAddr;
  std::optional<std::wstring> MacAddr2;
};

class DeviceState : public DeviceConnectionState {
 public:
  // False only when "RtpStreamState" is missing (both sides then stay as they were). "GPI" is
  // looked up directly: a value that is no object raises the JSON access error.
  bool FromJson(const JSON::Value& in);
  // "RtpStreamState" is always written, {} when neither side is set.
  void ToJson(JSON::Value& out) const;
  static bool RtpStreamStateToBool(TolvaneCommon::RtpStreamState state) {
    return state == TolvaneCommon::RtpStreamState::Ok;
  }

  std::wstring DeviceId;
  std::optional<std::vector<GPIData>> GPI;
  std::optional<TolvaneCommon::RtpStreamState> ClientSide;  // "RtpStreamState" / "ClientSide"
  std::optional<TolvaneCommon::RtpStreamState> ServerSide;  // "RtpStreamState" / "ServerSide"
  std::optional<std::uint64_t> DeviceConnectionTime;
  std::optional<std::uint64_t> DeviceDisconnectTime;
  std::optional<std::wstring> ErrorMsg;
};

// The element of the device list: the description, then the state, then the abonents, all in one
// object (the state's "DeviceId" is usually absent there and reads empty).
class Device : public DeviceInfo, public DeviceState {
 public:
  // An abonent that cannot be read is left out with a warning line and the others are kept; the
  // result is then false. Raises as DeviceInfo does for a value that is no object.
  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;
  std::wstring ToLogText() const;  // session ids and passwords show as "***"

  std::vector<Abonent> Abonents;
};

// A local audio device of the console, named as the audio system names it.
class AudioDevice {
 public:
  AudioDevice() = default;
  explicit AudioDevice(const media::AudioDeviceRef& ref) : Id(GetId(ref.Name)), Name(ref.Name), Type(ref.Type) {}

  // "Id" only from an integer and "Name" only from a text (otherwise both stay); "Type" from its
  // text, an unknown or missing one logging an error and reading Undefined. True.
  bool SetFromJson(const JSON::Value& in);
  void GetToJson(JSON::Value& out) const;

  // The 64-bit MurmurHash2 of the name's characters (four bytes each, in machine order) with
  // seed 0xc70f6907: equal names give equal ids in every build.
  static std::int64_t GetId(const std::wstring& name);

  std::int64_t Id = 0;
  std::wstring Name;
  media::AudioDeviceType Type = media::AudioDeviceType::Undefined;
};

}  // namespace RestApi
