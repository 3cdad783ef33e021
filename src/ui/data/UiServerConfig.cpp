/*
 * Builds the interface's copy of the server configuration, its version and the redundancy state
 * from the REST objects. Strings become QString and enumerations go through conversion maps, while
 * numbers, flags and queue parameters are copied as they are. The comparison operator sets a held
 * copy against a fresh REST object without building a second record, and ResolveRtpQueueParams
 * picks the queue settings that apply to a device type.
 */
#include "ui/data/UiServerConfig.h"

#include "rest/ReduState.h"
#include "rest/ServerConfig.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

using QtCommon::stdWToQString;
using namespace TolvaneCommon::Ui;

ServerVersion::ServerVersion(const RestApi::ServerVersion& version)
    : BuildVersion(stdWToQString(version.BuildVersion)), BuildDate(stdWToQString(version.BuildDate)) {}

// Every field taken here also has its term in the comparison below. A field added to one must be
// added to the other, or a change in it would go unnoticed.
ServerConfig::ServerConfig(const RestApi::ServerConfig& config)
    : Version(config.Version),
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
      RedundancyIpAddrA0(stdWToQString(config.RedundancyIpAddrA0)),
      RedundancyIpAddrA1(stdWToQString(config.RedundancyIpAddrA1)),
      RedundancyIpAddrB0(stdWToQString(config.RedundancyIpAddrB0)),
      RedundancyIpAddrB1(stdWToQString(config.RedundancyIpAddrB1)),
      RedundancyPort(config.RedundancyPort),
      RedundancySecureTCP(config.RedundancySecureTCP),
      RedundancyRole(ServerRedundancyRoleConv.Forward(config.RedundancyRole)),
      OperationMode(ServerRunningModeConv.Forward(config.OperationMode)) {
  // The address and property containers need their elements converted one by one, so they are
  // filled in the body and not in the initializer list. Properties keep the order of the REST
  // list.
  for (const std::wstring& address : config.IpAddrs) IpAddrs.insert(stdWToQString(address));
  Properties.reserve(config.Properties.size());
  for (const auto& [key, value] : config.Properties) Properties.emplace_back(stdWToQString(key), stdWToQString(value));
}

bool ServerConfig::operator==(const RestApi::ServerConfig& c) const {
  // In the order a change is most likely: the first difference decides.
  if (IpAddrs.size() != c.IpAddrs.size()) return false;
  // The sizes are known to be equal by now, so this iterator cannot run past the end while the
  // loop walks the REST addresses. Elements are compared by position.
  auto address = IpAddrs.begin();
  for (const std::wstring& other : c.IpAddrs)
    if (*address++ != stdWToQString(other)) return false;
  if (Properties.size() != c.Properties.size()) return false;
  // Order counts: the same pairs in another sequence make the configurations differ. The size
  // check above keeps the index valid for both lists.
  for (std::size_t i = 0; i < Properties.size(); ++i)
    if (Properties[i].first != stdWToQString(c.Properties[i].first) ||
        Properties[i].second != stdWToQString(c.Properties[i].second))
      return false;
  // The REST side is converted exactly as in the constructor, so a record compares equal to the
  // object it was just built from. Enumerations are compared after conversion, in the interface's
  // own values.
  return Version.BuildVersion == stdWToQString(c.Version.BuildVersion) &&
         Version.BuildDate == stdWToQString(c.Version.BuildDate) && RtpPortMin == c.RtpPortMin &&
         RtpPortMax == c.RtpPortMax && SessionTimeout == c.SessionTimeout &&
         DesktopRtpQueueParams == c.DesktopRtpQueueParams && SessionRtpQueueParams == c.SessionRtpQueueParams &&
         DeviceRtpQueueParams == c.DeviceRtpQueueParams && Kp4xxRtpQueueParams == c.Kp4xxRtpQueueParams &&
         SipProxyRtpQueueParams == c.SipProxyRtpQueueParams && IngestRtpQueueParams == c.IngestRtpQueueParams &&
         TrunkRtpQueueParams == c.TrunkRtpQueueParams && StretchBufferBaseParams == c.StretchBufferBaseParams &&
         DevicesDiagnosticMode == c.DevicesDiagnosticMode && DisableAutoGainControl == c.DisableAutoGainControl &&
         RedundancyIpAddrA0 == stdWToQString(c.RedundancyIpAddrA0) &&
         RedundancyIpAddrA1 == stdWToQString(c.RedundancyIpAddrA1) &&
         RedundancyIpAddrB0 == stdWToQString(c.RedundancyIpAddrB0) &&
         RedundancyIpAddrB1 == stdWToQString(c.RedundancyIpAddrB1) && RedundancyPort == c.RedundancyPort &&
         RedundancySecureTCP == c.RedundancySecureTCP &&
         RedundancyRole == ServerRedundancyRoleConv.Forward(c.RedundancyRole) &&
         OperationMode == ServerRunningModeConv.Forward(c.OperationMode);
}

// Returns a reference to a member, so the result is valid only as long as this configuration
// lives, and it shows later changes to that member.
const Tolvane::Core::RtpQueueData& ServerConfig::ResolveRtpQueueParams(Tolvane::Core::DeviceType type) const {
  using Tolvane::Core::DeviceType;
  switch (type) {
    case DeviceType::Desktop: return DesktopRtpQueueParams;
    case DeviceType::SipProxy: return SipProxyRtpQueueParams;
    case DeviceType::Trunk: return TrunkRtpQueueParams;
    case DeviceType::Ingest: return IngestRtpQueueParams;
    // The Kp4xx family is recognised by a predicate instead of being listed, and is asked only for
    // types without a case above. Any type left over gets the general device parameters, so a new
    // device type works without a case of its own.
    default: return Tolvane::Core::IsDeviceTypeKp4xx(type) ? Kp4xxRtpQueueParams : DeviceRtpQueueParams;
  }
}

// The server and its partner share one state conversion and the two links share another.
// StorageSyncState is taken over unconverted.
ReduState::ReduState(const RestApi::ReduState& state)
    : ServerState(ServerRedundancyStateConv.Forward(state.ServerState)),
      StorageSyncState(state.StorageSyncState),
      ErrorDesc(stdWToQString(state.ErrorDesc)),
      PartnerState(ServerRedundancyStateConv.Forward(state.PartnerState)),
      MainLinkState(RedundancyConnectionStateConv.Forward(state.MainLinkState)),
      ReserveLinkState(RedundancyConnectionStateConv.Forward(state.ReserveLinkState)) {}

}  // namespace TolVoder::Ui
