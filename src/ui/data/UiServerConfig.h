// The interface's copies of one server's configuration (what the servers screen, the device
// editors and the bridge read of "/api/server/config"), of its build version and of its
// redundancy state. Texts as QString, enumerations as the interface's own.
#pragma once

#include <QString>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "jsonmsg/CoreDeviceTypes.h"
#include "jsonmsg/CoreStreamParams.h"
#include "rest/ServerConfig.h"
#include "ui/data/UiEnums.h"
#include "uicommon/UiEnumMaps.h"

namespace RestApi {
class ReduState;
}  // namespace RestApi

namespace TolVoder::Ui {

struct ServerVersion {
  ServerVersion() = default;
  explicit ServerVersion(const RestApi::ServerVersion& version);
  bool operator==(const ServerVersion&) const = default;

  QString BuildVersion;
  QString BuildDate;
};

struct ServerConfig {
  ServerConfig() = default;
  explicit ServerConfig(const RestApi::ServerConfig& config);

  bool operator==(const ServerConfig&) const = default;
  // Against a received record without building a second copy, over exactly the fields kept: the
  // fields the console drops never make the two differ.
  bool operator==(const RestApi::ServerConfig& config) const;
  bool operator!=(const RestApi::ServerConfig& config) const { return !(*this == config); }

  // The queue set a device type runs with; the session set is never chosen by type.
  const Tolvane::Core::RtpQueueData& ResolveRtpQueueParams(Tolvane::Core::DeviceType type) const;

  std::set<QString> IpAddrs;
  ServerVersion Version;
  // Before the first answer: the defaults table of the REST record.
  std::uint32_t RtpPortMin = RestApi::kServerConfigInitial.RtpPortMin;
  std::uint32_t RtpPortMax = RestApi::kServerConfigInitial.RtpPortMax;
  std::uint32_t SessionTimeout = RestApi::kServerConfigInitial.SessionTimeout;
  // Each set starts at 9 and 5 with a Default stretch buffer and no arguments.
  Tolvane::Core::RtpQueueData DeviceRtpQueueParams;
  Tolvane::Core::RtpQueueData SessionRtpQueueParams;
  Tolvane::Core::RtpQueueData DesktopRtpQueueParams;
  Tolvane::Core::RtpQueueData Kp4xxRtpQueueParams;
  Tolvane::Core::RtpQueueData SipProxyRtpQueueParams;
  Tolvane::Core::RtpQueueData IngestRtpQueueParams;
  Tolvane::Core::RtpQueueData TrunkRtpQueueParams;
  Tolvane::Core::StretchBufferParams StretchBufferBaseParams;
  bool DevicesDiagnosticMode = RestApi::kServerConfigInitial.DevicesDiagnosticMode;
  bool DisableAutoGainControl = RestApi::kServerConfigInitial.DisableAutoGainControl;
  QString RedundancyIpAddrA0;
  QString RedundancyIpAddrA1;
  QString RedundancyIpAddrB0;
  QString RedundancyIpAddrB1;
  std::uint32_t RedundancyPort = RestApi::kServerConfigInitial.RedundancyPort;
  bool RedundancySecureTCP = RestApi::kServerConfigInitial.RedundancySecureTCP;
  // A value the maps do not hold reads as A and as Offline.
  TolvaneCommon::Ui::ServerRedundancyRole RedundancyRole = TolvaneCommon::Ui::ServerRedundancyRole::A;
  TolvaneCommon::Ui::ServerRunningMode OperationMode = TolvaneCommon::Ui::ServerRunningMode::Offline;
  std::vector<std::pair<QString, QString>> Properties;  // key, value, in the server's order
};

// One server's redundancy state; unknown states read as Inactive, unknown links as Disconnected.
struct ReduState {
  ReduState() = default;
  explicit ReduState(const RestApi::ReduState& state);
  bool operator==(const ReduState&) const = default;

  TolvaneCommon::Ui::ServerRedundancyState ServerState = TolvaneCommon::Ui::ServerRedundancyState::Inactive;
  bool StorageSyncState = false;
  QString ErrorDesc;
  TolvaneCommon::Ui::ServerRedundancyState PartnerState = TolvaneCommon::Ui::ServerRedundancyState::Inactive;
  TolvaneCommon::Ui::RedundancyConnectionState MainLinkState =
      TolvaneCommon::Ui::RedundancyConnectionState::Disconnected;
  TolvaneCommon::Ui::RedundancyConnectionState ReserveLinkState =
      TolvaneCommon::Ui::RedundancyConnectionState::Disconnected;
};

}  // namespace TolVoder::Ui
