/*
 * Asks the REST client for the configuration of either server, keeps one copy per server and turns
 * the copies into maps and lists for QML. A request only starts the work: the answer comes later
 * through OnServerConfigurationReceived, which refreshes the copy first and then emits that
 * server's signal. The getters read what is held at that moment, so before the first answer they
 * give the defaults of ServerConfig.
 */
#include "ui/UiServersState.h"

#include "console/VoderBrain.h"
#include "rest/IRestClient.h"
#include "rest/ServerConfig.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using QtCommon::stdWToQString;
using TolvaneCommon::Ui::DeviceType;
using TolvaneCommon::Ui::ServerRedundancyRole;

UiServersState::UiServersState(TolVoder::VoderBrain& brain) : m_rest(brain.GetRestClient()) {
  TolvaneCommon::Ui::FollowLanguage(this);
}

// Undoes the constructor's registration, since a language change must not be reported to a
// destroyed object.
UiServersState::~UiServersState() { TolvaneCommon::Ui::UnfollowLanguage(this); }

const ServerConfig& UiServersState::Of(ServerRedundancyRole role) const {
  return role == ServerRedundancyRole::A ? m_configA : m_configB;
}

void UiServersState::requestServerState(ServerRedundancyRole role) {
  // The answer comes back as a data event; a request that is not made leaves no trace.
  if (m_rest) m_rest->GetServerConfiguration(static_cast<Redundancy::RedundancyRole>(role));
}

void UiServersState::OnServerConfigurationReceived(const std::shared_ptr<RestApi::ServerConfig>& config,
                                                   Redundancy::RedundancyRole role) {
  const bool isA = role == Redundancy::RedundancyRoleA;
  // A null configuration leaves the held copy as it was, yet the signal below still goes out;
  // listeners read the getters again and find the old values.
  if (config) UpdateServerConfig(isA ? m_configA : m_configB, *config);
  if (isA) emit configAUpdated();
  else emit configBUpdated();
}

bool UiServersState::UpdateServerConfig(ServerConfig& held, const RestApi::ServerConfig& received) {
  // Compares the copy with the received record directly, so a new copy is built only when some
  // part differs.
  if (!(held != received)) return false;
  held = ServerConfig(received);
  return true;
}

QVariantMap UiServersState::getVersion(ServerRedundancyRole role) const {
  const ServerConfig& config = Of(role);
  return {{"buildVersion", config.Version.BuildVersion}, {"buildDate", config.Version.BuildDate}};
}

QVariantMap UiServersState::getRedundancyConfig(ServerRedundancyRole role) const {
  const ServerConfig& config = Of(role);
  QString roleText;
  if (config.RedundancyRole == ServerRedundancyRole::A) roleText = "A";
  else if (config.RedundancyRole == ServerRedundancyRole::B) roleText = "B";
  return {{"redundancyRole", roleText},
          {"operationMode", TolvaneCommon::Ui::EnumConvert::toString(config.OperationMode)},
          {"redundancyIpAddrA0", config.RedundancyIpAddrA0},
          {"redundancyIpAddrA1", config.RedundancyIpAddrA1},
          {"redundancyIpAddrB0", config.RedundancyIpAddrB0},
          {"redundancyIpAddrB1", config.RedundancyIpAddrB1},
          {"redundancyPort", QVariant::fromValue(config.RedundancyPort)}};
}

QVariantMap UiServersState::getServerConfig(ServerRedundancyRole role) const {
  const ServerConfig& config = Of(role);
  QString addresses;
  for (const QString& address : config.IpAddrs) {
    // The separator goes in front of each address but the first: two addresses a and b give "a,
    // b", and no addresses give an empty text.
    if (!addresses.isEmpty()) addresses += ", ";
    addresses += address;
  }
  // With the default ports the second text reads "11000 - 12000".
  return {{"ipAddrs", addresses}, {"rtpPorts", QString("%1 - %2").arg(config.RtpPortMin).arg(config.RtpPortMax)}};
}

QVariantList UiServersState::getServerProperties(ServerRedundancyRole role) const {
  QVariantList list;
  for (const auto& [key, value] : Of(role).Properties) list.append(QVariantMap{{"title", key}, {"value", value}});
  return list;
}

QVariantMap UiServersState::GetRtpQueueParams(const ServerConfig& config, DeviceType type) {
  // The set is a reference into config, so config has to stay alive and unchanged while the map is
  // built. Backward turns the interface's device type into the native one that
  // ResolveRtpQueueParams expects.
  const Tolvane::Core::RtpQueueData& set =
      config.ResolveRtpQueueParams(TolvaneCommon::Ui::DeviceTypeConv.Backward(type));
  return {{"recvDelay", QVariant::fromValue(set.RecvDelay)},
          {"recvDelayMax", QVariant::fromValue(set.RecvDelayMax)},
          {"stretchBufferType", TolvaneCommon::Ui::EnumConvert::toString(
                                    TolvaneCommon::Ui::StretchBufferTypeConv.Forward(set.StretchBufferParams.Type))},
          {"stretchBufferArgs", stdWToQString(set.StretchBufferParams.Args)}};
}

QVariantMap UiServersState::getRtpQueueParams(ServerRedundancyRole role, DeviceType dev_type) {
  return GetRtpQueueParams(Of(role), dev_type);
}

QVariantMap UiServersState::getSessionRtpQueueParams(ServerRedundancyRole role) {
  // Read straight from the configuration, because no device type leads to this set. The stretch
  // buffer is left out of the map.
  const Tolvane::Core::RtpQueueData& set = Of(role).SessionRtpQueueParams;
  return {{"recvDelay", QVariant::fromValue(set.RecvDelay)}, {"recvDelayMax", QVariant::fromValue(set.RecvDelayMax)}};
}

std::pair<std::uint32_t, std::uint32_t> UiServersState::GetRtpQueueParamsInPair(ServerRedundancyRole role,
                                                                                DeviceType type) {
  // Resolves the same set as GetRtpQueueParams, but hands out plain numbers for C++ callers.
  const Tolvane::Core::RtpQueueData& set =
      Of(role).ResolveRtpQueueParams(TolvaneCommon::Ui::DeviceTypeConv.Backward(type));
  return {set.RecvDelay, set.RecvDelayMax};
}

}  // namespace TolVoder::Ui
