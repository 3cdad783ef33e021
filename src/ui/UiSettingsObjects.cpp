/*
 * Implements the setters of the two settings objects, all through one helper that compares, stores
 * and then signals. Adding a property means passing its own field and its own signal to that
 * helper.
 */
#include "ui/UiSettingsObjects.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

namespace {
// Stores a changed value and emits its signal; an equal value does nothing.
template <class Object, class T>
void Assign(Object* object, T& field, T value, void (Object::*changed)()) {
  // Ends the circle of a two-way binding: a handler that writes back the value it was just told
  // about stops here.
  if (field == value) return;
  // Stored before the signal goes out, so a handler that reads the property at once gets the new
  // value.
  field = value;
  (object->*changed)();
}
}  // namespace

void MixerConfig::setSine1Freq(std::uint32_t value) {
  Assign(this, m_sine1Freq, value, &MixerConfig::sine1FreqChanged);
}
void MixerConfig::setSine2Freq(std::uint32_t value) {
  Assign(this, m_sine2Freq, value, &MixerConfig::sine2FreqChanged);
}
void MixerConfig::setSine1dBFS(std::int32_t value) { Assign(this, m_sine1dBFS, value, &MixerConfig::sine1dBFSChanged); }
void MixerConfig::setSine2dBFS(std::int32_t value) { Assign(this, m_sine2dBFS, value, &MixerConfig::sine2dBFSChanged); }
void MixerConfig::setChannelsCycleStatisticsEnabled(bool value) {
  Assign(this, m_cycleStatistics, value, &MixerConfig::channelsCycleStatisticsEnabledChanged);
}

// Forward translates the native mode into the interface's. The member is set during construction,
// so no change signal is emitted for it.
ServerIntercomConfig::ServerIntercomConfig(TolvaneCommon::IntercomOperationMode mode, QObject* parent)
    : QObject(parent), m_abonentMode(TolvaneCommon::Ui::IntercomOperationModeConv.Forward(mode)) {}

using SIC = ServerIntercomConfig;

void SIC::setDefaultAbonentOperationMode(Mode value) {
  Assign(this, m_abonentMode, value, &SIC::defaultAbonentOperationModeChanged);
}
void SIC::setDoShowOnAirInKp4xxThGroup(bool value) {
  Assign(this, m_showOnAir, value, &SIC::doShowOnAirInKp4xxThGroupChanged);
}
void SIC::setDoShowReplicationMasterNameInGroup(bool value) {
  Assign(this, m_showMasterName, value, &SIC::doShowReplicationMasterNameInGroupChanged);
}
void SIC::setIncomingConnectionIndication(Indication value) {
  Assign(this, m_indication, value, &SIC::incomingConnectionIndicationChanged);
}
void SIC::setDynamicConnectionAliveTimeMin(std::uint32_t value) {
  Assign(this, m_aliveTimeMin, value, &SIC::dynamicConnectionAliveTimeMinChanged);
}
void SIC::setDefaultIgsOperationMode(Mode value) {
  Assign(this, m_igsMode, value, &SIC::defaultIgsOperationModeChanged);
}
void SIC::setStatisticsRecordsMaxDaysAlive(std::uint32_t value) {
  Assign(this, m_statisticsDays, value, &SIC::statisticsRecordsMaxDaysAliveChanged);
}
void SIC::setAuditRecordsMaxDaysAlive(std::uint32_t value) {
  Assign(this, m_auditDays, value, &SIC::auditRecordsMaxDaysAliveChanged);
}
// Independent of the critical limit: neither setter looks at the other's value, so a caller that
// needs an order between the two has to keep it.
void SIC::setPermissibleMixingTimeExceededAlarm(std::uint32_t value) {
  Assign(this, m_permissibleAlarm, value, &SIC::permissibleMixingTimeExceededAlarmChanged);
}
void SIC::setCriticalMixingTimeExceededAlarm(std::uint32_t value) {
  Assign(this, m_criticalAlarm, value, &SIC::criticalMixingTimeExceededAlarmChanged);
}

}  // namespace TolVoder::Ui
