// The configuration of one server of the pair, the answer of "/api/server/config" (asked of server
// A or server B), with its build version.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/json/JsonValue.h"
#include "brain/RedundancyTypes.h"
#include "intercom/CommonRecords.h"
#include "jsonmsg/CoreStreamParams.h"

namespace RestApi {

class ServerVersion {
 public:
  void ToJson(JSON::Value& out) const;   // both keys, always
  bool FromJson(const JSON::Value& in);  // missing texts are empty; always true

  std::wstring BuildVersion;
  std::wstring BuildDate;
};

// The server configuration's defaults, the one table of them: what an answer without a key reads
// as, and what the console holds for a server before its first answer.
struct ServerConfigDefaults {
  std::uint32_t RtpPortMin;
  std::uint32_t RtpPortMax;
  std::uint32_t SessionTimeout;
  std::uint32_t SessionRtpPacketLength;
  bool DevicesDiagnosticMode;
  bool DisableAutoGainControl;
  std::uint32_t RedundancyPort;
  bool RedundancySecureTCP;
};
inline constexpr ServerConfigDefaults kServerConfigAbsent{.RtpPortMin = 0,
                                                          .RtpPortMax = 0,
                                                          .SessionTimeout = 0,
                                                          .SessionRtpPacketLength = 10,
                                                          .DevicesDiagnosticMode = false,
                                                          .DisableAutoGainControl = true,
                                                          .RedundancyPort = 0,
                                                          .RedundancySecureTCP = true};
// The console starts as an answer without these keys reads, but with the server's usual RTP port
// range and session time-out.
inline constexpr ServerConfigDefaults kServerConfigInitial = [] {
  ServerConfigDefaults initial = kServerConfigAbsent;
  initial.RtpPortMin = 11000;
  initial.RtpPortMax = 12000;
  initial.SessionTimeout = 180;
  return initial;
}();

class ServerConfig {
 public:
  void ToJson(JSON::Value& out) const;
  // The keys of the version, the log shares, the level indicators, the seven queues and the base
  // stretch buffer are required: a missing one raises JSON::Exception naming it, and the members
  // after it keep their old values. An "IpAddrs" element that is no text and a "Properties"
  // element without text "Key" and "Value" are left out with a warning line, and the result is
  // false; the rest is read.
  bool FromJson(const JSON::Value& in);
  // The pair's addresses, redundancy role, port, TLS flag and running mode from the stored
  // redundancy configuration; nothing else changes.
  void CopyFrom(const Redundancy::ServerRedundancyConfig& config);

  std::set<std::wstring> IpAddrs;
  ServerVersion Version;
  // Zero until read; what a missing key reads as is kServerConfigAbsent.
  std::uint32_t RtpPortMin = 0;
  std::uint32_t RtpPortMax = 0;
  std::uint32_t SessionTimeout = 0;  // in the server's unit
  std::uint32_t SessionRtpPacketLength = 0;
  TolvaneCommon::ServerLogShareParams LogShareParams;
  TolvaneCommon::ServerLevelIndicatorsConfig LevelIndicatorsConfig;
  Tolvane::Core::RtpQueueData DeviceRtpQueueParams;
  Tolvane::Core::RtpQueueData SessionRtpQueueParams;
  Tolvane::Core::RtpQueueData DesktopRtpQueueParams;
  Tolvane::Core::RtpQueueData Kp4xxRtpQueueParams;
  Tolvane::Core::RtpQueueData SipProxyRtpQueueParams;
  Tolvane::Core::RtpQueueData IngestRtpQueueParams;
  Tolvane::Core::RtpQueueData TrunkRtpQueueParams;
  Tolvane::Core::StretchBufferParams StretchBufferBaseParams;
  bool DevicesDiagnosticMode = false;
  bool DisableAutoGainControl = false;
  std::wstring RedundancyIpAddrA0;
  std::wstring RedundancyIpAddrA1;
  std::wstring RedundancyIpAddrB0;
  std::wstring RedundancyIpAddrB1;
  std::uint32_t RedundancyPort = 0;
  bool RedundancySecureTCP = false;
  Redundancy::RedundancyRole RedundancyRole = Redundancy::RedundancyRoleA;
  Redundancy::ServerRunningMode OperationMode = Redundancy::ServerRunningModeOffline;
  bool AsyncPacketsPostProcessing = false;
  std::vector<std::pair<std::wstring, std::wstring>> Properties;  // key, value
};

}  // namespace RestApi
