/*
 * Makes the interface's own copy of the server configuration received as a RestApi::ServerConfig,
 * compares the two forms, and picks the RTP queue settings that apply to a device type. The copy
 * is taken once in the constructor, so later changes to the source do not reach it.
 */
#include "ui/UiServerConfig.h"

#include "rest/ServerConfig.h"

namespace TolVoder::Ui {

using TolvaneCommon::Ui::ServerRedundancyRole;
using TolvaneCommon::Ui::ServerRunningMode;

// The last two enumerations are cast by number, so both sides must keep the same values: a role of
// 1 becomes B, a mode of 2 becomes Redundancy.
ServerConfig::ServerConfig(const RestApi::ServerConfig& config)
    : IpAddrs(config.IpAddrs),
      BuildVersion(config.Version.BuildVersion),
      BuildDate(config.Version.BuildDate),
      RtpPortMin(config.RtpPortMin),
      RtpPortMax(config.RtpPortMax),
      SessionTimeout(config.SessionTimeout),
      DeviceRtpQueueParams(config.DeviceRtpQueueParams),
      SessionRtpQueueParams(config.SessionRtpQueueParams),
      DesktopRtpQueueParams(config.DesktopRtpQueueParams),
      Kp4xxRtpQueueParams(config.Kp4xxRtpQueueParams),
      SipProxyRtpQueueParams(config.SipProxyRtpQueueParams),
      IngestRtpQueueParams(config.IngestRtpQueueParams),
      TrunkRtpQueueParams(config.TrunkRtpQueueParams),
      StretchBufferBaseParams(config.StretchBufferBaseParams),
      DevicesDiagnosticMode(config.DevicesDiagnosticMode),
      DisableAutoGainControl(config.DisableAutoGainControl),
      RedundancyIpAddrA0(config.RedundancyIpAddrA0),
      RedundancyIpAddrA1(config.RedundancyIpAddrA1),
      RedundancyIpAddrB0(config.RedundancyIpAddrB0),
      RedundancyIpAddrB1(config.RedundancyIpAddrB1),
      RedundancyPort(config.RedundancyPort),
      RedundancySecureTCP(config.RedundancySecureTCP),
      RedundancyRole(static_cast<ServerRedundancyRole>(config.RedundancyRole)),
      OperationMode(static_cast<ServerRunningMode>(config.OperationMode)),
      Properties(config.Properties) {}

// Converts first, then compares in the interface form, so a source field the constructor does not
// copy cannot count as a difference.
bool ServerConfig::operator!=(const RestApi::ServerConfig& config) const { return !(*this == ServerConfig(config)); }

// Returns a reference into this object, valid only as long as it lives.
const Tolvane::Core::RtpQueueData& ServerConfig::ResolveRtpQueueParams(Tolvane::Core::DeviceType type) const {
  using Tolvane::Core::DeviceType;
  switch (type) {
    case DeviceType::Desktop: return DesktopRtpQueueParams;
    case DeviceType::SipProxy: return SipProxyRtpQueueParams;
    case DeviceType::Trunk: return TrunkRtpQueueParams;
    case DeviceType::Ingest: return IngestRtpQueueParams;
    // Types with settings of their own are matched first; what is neither those nor a Kp4xx gets
    // the general device settings.
    default: return Tolvane::Core::IsDeviceTypeKp4xx(type) ? Kp4xxRtpQueueParams : DeviceRtpQueueParams;
  }
}

}  // namespace TolVoder::Ui
