// The bridge's server-wide settings: the mixer, intercom and DECT settings shown and sent.
#include "rest/DectConfig.h"
#include "rest/IRestClient.h"
#include "rest/MixerConfig.h"
#include "rest/ServerIntercomConfig.h"
#include "ui/QmlBridge.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;

// A null config is ignored, so the settings shown before stay.
void QmlBridge::updateMixerConfigChanged(const std::shared_ptr<RestApi::MixerConfig>& config) {
  if (config) updateMixerConfigChanged(*config);
}

// Copies the received values into the object the screens edit. An absent field becomes 0 or false,
// so a value from an earlier config never lingers.
void QmlBridge::updateMixerConfigChanged(const RestApi::MixerConfig& config) {
  m_mixerConfig.setSine1Freq(config.Sine1Freq.value_or(0));
  m_mixerConfig.setSine2Freq(config.Sine2Freq.value_or(0));
  m_mixerConfig.setSine1dBFS(config.Sine1dBFS.value_or(0));
  m_mixerConfig.setSine2dBFS(config.Sine2dBFS.value_or(0));
  m_mixerConfig.setChannelsCycleStatisticsEnabled(config.ChannelsCycleStatisticsEnabled.value_or(false));
  // Emitted once all the fields are set, and also when the values are the same as before.
  emit mixerConfigChanged();
}

// Sends what the screens now hold. All five fields are filled in, so one that arrived absent goes
// out as 0 or false, not as absent. Without a REST client nothing is sent.
void QmlBridge::updateMixerConfig() {
  if (!m_rest) return;
  auto config = std::make_shared<RestApi::MixerConfig>();
  config->Sine1Freq = m_mixerConfig.sine1Freq();
  config->Sine2Freq = m_mixerConfig.sine2Freq();
  config->Sine1dBFS = m_mixerConfig.sine1dBFS();
  config->Sine2dBFS = m_mixerConfig.sine2dBFS();
  config->ChannelsCycleStatisticsEnabled = m_mixerConfig.channelsCycleStatisticsEnabled();
  m_rest->SetMixerConfig(std::move(config));
}

// As with the mixer, null keeps the shown settings.
void QmlBridge::updateServerIntercomConfigChanged(const std::shared_ptr<RestApi::ServerIntercomConfig>& config) {
  if (config) updateServerIntercomConfigChanged(*config);
}

// Fills the edited object from a received config, with a fixed fallback for each absent field, and
// signals once at the end.
void QmlBridge::updateServerIntercomConfigChanged(const RestApi::ServerIntercomConfig& config) {
  ServerIntercomConfig& o = m_intercomConfig;
  // An absent mode reads as Undefined, unlike the Vox a new object holds.
  auto mode = [](const std::optional<TolvaneCommon::IntercomOperationMode>& m) {
    return m ? IntercomOperationModeConv.Forward(*m) : IntercomOperationMode::Undefined;
  };
  o.setDefaultAbonentOperationMode(mode(config.DefaultAbonentOperationMode));
  o.setDoShowOnAirInKp4xxThGroup(config.ShowOnAirInKp4xxThGroup.value_or(false));
  o.setDoShowReplicationMasterNameInGroup(config.ShowReplicationMasterNameInGroup.value_or(false));
  // The fallback is a value of the common enum, so it is chosen before the conversion to the UI
  // enum.
  o.setIncomingConnectionIndication(IncomingConnectionIndicationConv.Forward(
      config.IncomingConnectionIndication.value_or(TolvaneCommon::EIncomingConnectionIndication::FlashingScreen)));
  // The numeric fallbacks from here on are 1, 30, 30, 300 and 800. A config that carries only
  // PermissibleMixingTimeExceededAlarm = 500 is shown with 500 and 800 as the two alarm values.
  o.setDynamicConnectionAliveTimeMin(config.DynamicConnectionAliveTimeMin.value_or(1));
  o.setDefaultIgsOperationMode(mode(config.DefaultIgsOperationMode));
  o.setStatisticsRecordsMaxDaysAlive(config.StatisticsRecordsMaxDaysAlive.value_or(30));
  o.setAuditRecordsMaxDaysAlive(config.AuditRecordsMaxDaysAlive.value_or(30));
  o.setPermissibleMixingTimeExceededAlarm(config.PermissibleMixingTimeExceededAlarm.value_or(300));
  o.setCriticalMixingTimeExceededAlarm(config.CriticalMixingTimeExceededAlarm.value_or(800));
  emit serverIntercomConfigChanged();
}

// The reverse of the fill above: every field is set, so fallbacks shown for absent fields are sent
// as real values. A field added to one of the two methods needs its line in the other too.
void QmlBridge::updateServerIntercomConfig() {
  if (!m_rest) return;
  const ServerIntercomConfig& o = m_intercomConfig;
  auto config = std::make_shared<RestApi::ServerIntercomConfig>();
  config->DefaultAbonentOperationMode = IntercomOperationModeConv.Backward(o.defaultAbonentOperationMode());
  config->ShowOnAirInKp4xxThGroup = o.doShowOnAirInKp4xxThGroup();
  config->ShowReplicationMasterNameInGroup = o.doShowReplicationMasterNameInGroup();
  config->IncomingConnectionIndication = IncomingConnectionIndicationConv.Backward(o.incomingConnectionIndication());
  config->DynamicConnectionAliveTimeMin = o.dynamicConnectionAliveTimeMin();
  config->DefaultIgsOperationMode = IntercomOperationModeConv.Backward(o.defaultIgsOperationMode());
  config->StatisticsRecordsMaxDaysAlive = o.statisticsRecordsMaxDaysAlive();
  config->AuditRecordsMaxDaysAlive = o.auditRecordsMaxDaysAlive();
  config->PermissibleMixingTimeExceededAlarm = o.permissibleMixingTimeExceededAlarm();
  config->CriticalMixingTimeExceededAlarm = o.criticalMixingTimeExceededAlarm();
  // The held object is not touched by sending; it changes through the screens or when a config is
  // received.
  m_rest->SetServerIntercomConfig(std::move(config));
}

// Null and an absent mode differ here: a null config changes nothing, while a config without a
// mode sets Undefined.
void QmlBridge::updateDectConfigChanged(const std::shared_ptr<RestApi::DectConfig>& config) {
  if (!config) return;
  setDectRegistrationMode(config->RegistrationMode ? DectRegistrationModeConv.Forward(*config->RegistrationMode)
                                                   : DectRegistrationMode::Undefined);
}

// Signals only a real change, so receiving the same mode again is silent, unlike the mixer and
// intercom updates.
void QmlBridge::setDectRegistrationMode(DectRegistrationMode mode) {
  if (mode == m_dectMode) return;
  m_dectMode = mode;
  emit dectRegistrationModeChanged();
}
}  // namespace TolVoder::Ui
