// The configurations of the two servers of the pair as the servers screen and the device editors
// read them: asked of the REST client, kept per server, announced to QML when one arrives.
// Lives on the GUI thread, as a member of the QML bridge. QML reads the maps with texts through
// `translated`, as those of EnumConvert, so that they are read again in a new language.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <memory>
#include <utility>

#include "brain/RedundancyTypes.h"
#include "ui/data/UiEnums.h"
#include "ui/data/UiServerConfig.h"
#include "uicommon/LanguageWatch.h"
#include "uicommon/UiEnumMaps.h"

namespace RestApi {
class IRestClient;
class ServerConfig;
}  // namespace RestApi

namespace TolVoder {
class VoderBrain;
}  // namespace TolVoder

namespace TolVoder::Ui {

class UiServersState : public QObject, private TolvaneCommon::Ui::ILanguageFollower {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the bridge's serversState")
  Q_PROPERTY(TolVoder::Ui::UiServersState* translated READ translated NOTIFY languageChanged)

 public:
  explicit UiServersState(TolVoder::VoderBrain& brain);
  ~UiServersState() override;

  UiServersState* translated() { return this; }

  // Role 0 is server A, every other value server B.
  Q_INVOKABLE void requestServerState(TolvaneCommon::Ui::ServerRedundancyRole role);
  Q_INVOKABLE QVariantMap getVersion(TolvaneCommon::Ui::ServerRedundancyRole role) const;
  Q_INVOKABLE QVariantMap getRedundancyConfig(TolvaneCommon::Ui::ServerRedundancyRole role) const;
  Q_INVOKABLE QVariantMap getServerConfig(TolvaneCommon::Ui::ServerRedundancyRole role) const;
  Q_INVOKABLE QVariantList getServerProperties(TolvaneCommon::Ui::ServerRedundancyRole role) const;
  Q_INVOKABLE QVariantMap getRtpQueueParams(TolvaneCommon::Ui::ServerRedundancyRole role,
                                            TolvaneCommon::Ui::DeviceType dev_type);
  Q_INVOKABLE QVariantMap getSessionRtpQueueParams(TolvaneCommon::Ui::ServerRedundancyRole role);

  // GUI thread. Emits the server's signal after every reception, also when nothing changed.
  void OnServerConfigurationReceived(const std::shared_ptr<RestApi::ServerConfig>& config,
                                     Redundancy::RedundancyRole role);
  ServerConfig getServerConfigA() const { return m_configA; }
  ServerConfig getServerConfigB() const { return m_configB; }
  // (receive delay, maximum receive delay) of the set the device type runs with.
  std::pair<std::uint32_t, std::uint32_t> GetRtpQueueParamsInPair(TolvaneCommon::Ui::ServerRedundancyRole role,
                                                                  TolvaneCommon::Ui::DeviceType type);

 signals:
  void configAUpdated();
  void configBUpdated();
  void languageChanged();

 private:
  void OnLanguageChanged() override { emit languageChanged(); }
  const ServerConfig& Of(TolvaneCommon::Ui::ServerRedundancyRole role) const;
  // True when the held configuration changed.
  static bool UpdateServerConfig(ServerConfig& held, const RestApi::ServerConfig& received);
  static QVariantMap GetRtpQueueParams(const ServerConfig& config, TolvaneCommon::Ui::DeviceType type);

  RestApi::IRestClient* m_rest;
  ServerConfig m_configA;
  ServerConfig m_configB;
};

}  // namespace TolVoder::Ui
