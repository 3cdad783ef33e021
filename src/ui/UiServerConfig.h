// The interface's copy of one server's configuration: what the servers screen, the device
// editors and the bridge read of "/api/server/config".
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "jsonmsg/CoreDeviceTypes.h"
#include "jsonmsg/CoreStreamParams.h"
#include "ui/UiEnums.h"
#include "uicommon/UiEnumMaps.h"

namespace RestApi {
class ServerConfig;
}  // namespace RestApi

namespace TolVoder::Ui {

struct ServerConfig {
  ServerConfig() = default;
  explicit ServerConfig(const RestApi::ServerConfig& config);

  // True when any copied part differs from the record.
  bool operator!=(const RestApi::ServerConfig& config) const;
  bool operator==(const ServerConfig&) const = default;

  // The queue set a device type runs with; the session set is never chosen by type.
  const Tolvane::Core::RtpQueueData& ResolveRtpQueueParams(Tolvane::Core::DeviceType type) const;

  std::set<std::wstring> IpAddrs;
  std::wstring BuildVersion;
  std::wstring BuildDate;
  std::uint32_t RtpPortMin = 11000;
  std::uint32_t RtpPortMax = 12000;
  std::uint32_t SessionTimeout = 180;
  // Each set starts at 9 and 5 with a Default stretch buffer and no arguments.
  Tolvane::Core::RtpQueueData DeviceRtpQueueParams;
  Tolvane::Core::RtpQueueData SessionRtpQueueParams;
  Tolvane::Core::RtpQueueData DesktopRtpQueueParams;
  Tolvane::Core::RtpQueueData Kp4xxRtpQueueParams;
  Tolvane::Core::RtpQueueData SipProxyRtpQueueParams;
  Tolvane::Core::RtpQueueData IngestRtpQueueParams;
  Tolvane::Core::RtpQueueData TrunkRtpQueueParams;
  Tolvane::Core::StretchBufferParams StretchBufferBaseParams;
  bool DevicesDiagnosticMode = false;
  bool DisableAutoGainControl = true;
  std::wstring RedundancyIpAddrA0;
  std::wstring RedundancyIpAddrA1;
  std::wstring RedundancyIpAddrB0;
  std::wstring RedundancyIpAddrB1;
  std::uint32_t RedundancyPort = 0;
  bool RedundancySecureTCP = true;
  // Kept as received: a value outside the enumeration shows as an empty text.
  TolvaneCommon::Ui::ServerRedundancyRole RedundancyRole = TolvaneCommon::Ui::ServerRedundancyRole::A;
  TolvaneCommon::Ui::ServerRunningMode OperationMode = TolvaneCommon::Ui::ServerRunningMode::Offline;
  std::vector<std::pair<std::wstring, std::wstring>> Properties;  // key, value
};

}  // namespace TolVoder::Ui
