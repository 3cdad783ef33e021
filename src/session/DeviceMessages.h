// The device login, connect and setup messages with the device-specific setup data, and the
// user authorization, intercom device settings and RTP endpoint messages. The console never sends
// or handles them: they are read so that a peer's message is answered as unexpected.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "intercom/CallPageEnums.h"
#include "intercom/TrunkTypes.h"
#include "jsonmsg/CoreMessages.h"
#include "session/DeviceSetupData.h"

namespace Network::Tolvane {

// Serialize and Deserialize override those of both bases: the core keys, then the record's.
class JsonMsgLogin : public Core::JsonMsgBasicLogin, public DeviceSpecificSetupData {
 public:
  JsonMsgLogin() = default;
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::optional<TolvaneCommon::TrunkOperationMode> trunkOperationMode;  // "trunk-operation-mode"
  std::optional<TolvaneCommon::TrunkRole> trunkRole;                    // "trunk-role"
  // "device-4xx-class"; always set after reading, Hardware for a missing or unknown text.
  std::optional<TolvaneCommon::Kp4xxDeviceClass> device4xxClass;
};

class JsonMsgConnect : public Core::JsonMsgBasicConnect, public DeviceSpecificSetupData {
 public:
  JsonMsgConnect() = default;
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;
};

class JsonMsgSetup : public Core::JsonMsgBasicSetup, public DeviceSpecificSetupData {
 public:
  JsonMsgSetup() = default;
  explicit JsonMsgSetup(const std::wstring& msgName) : Core::JsonMsgBasicSetup(msgName) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;
};

// Every field starts absent and is written only when set. The passwords read "***" in logs.
class JsonMsgUserAuthorization : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"user-authorization";
  JsonMsgUserAuthorization() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::optional<std::wstring> login;          // "Login"
  std::optional<std::wstring> password;       // "Password"
  std::optional<std::wstring> newPassword;    // "NewPassword"
  std::optional<bool> needAuthorize;          // "NeedAuthorize"
  std::optional<bool> needChangePassword;     // "NeedChangePassword"
  std::optional<bool> authorizationalResult;  // "AuthorizationalResult"
  std::optional<std::wstring> error;          // "Error"
  std::optional<bool> showLastLiteral;        // "ShowLastLiteral"
  std::optional<bool> hideLiterals;           // "HideLiterals"
};

// Every field starts absent and is written only when set.
class JsonMsgIntercomDeviceSettings : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"intercom-device-settings";
  JsonMsgIntercomDeviceSettings() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::optional<bool> allowChannelWiseSpeakerGain;               // "allow-channel-wise-speaker-gain"
  std::optional<bool> allowChannelWiseMicGain;                   // "allow-channel-wise-mic-gain"
  std::optional<bool> allowOffPartner;                           // "allow-off-partner"
  std::optional<std::uint32_t> freeChannelInactivityTimeoutSec;  // "free-channel-inactivity-timeout-sec"
  std::optional<bool> enableAudioLogging;                        // "enable-audio-logging"
  std::optional<bool> writeAudioLogsToRootFolder;                // "write-audio-logs-to-root-folder"
  std::optional<std::wstring> server1AudioLogPath;               // "server-1-audio-log-path"
  std::optional<std::wstring> server2AudioLogPath;               // "server-2-audio-log-path"
  std::optional<bool> disableAutoGainControl;                    // "disable-auto-gain-control"
};

class JsonMsgSetRtpEndpoint : public JsonMsg {
 public:
  static constexpr std::wstring_view NameString = L"set-rtp-endpoint";
  JsonMsgSetRtpEndpoint() : JsonMsg(NameString) {}
  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

  std::wstring rtpAddr0;      // "rtp-addr0"
  std::wstring rtpAddr1;      // "rtp-addr1"
  std::uint32_t rtpPort = 0;  // "rtp-port"
  // "sampling-rate"; anything but an integer from 0 to 4294967295 reads as absent.
  std::optional<std::uint32_t> samplingRate;
};

}  // namespace Network::Tolvane
