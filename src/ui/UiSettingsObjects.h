// The bridge's QML copies of two server-wide settings records: the mixer's test signals and the
// server's intercom settings. Setters store and signal only a changed value; nothing here is
// checked, limited or sent (the bridge sends them on request).
#pragma once

#include <QObject>
#include <cstdint>

#include "ui/UiEnums.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

// Frequency and level of two sine signals plus one statistics switch, each with a change signal of
// its own so that a QML binding reads again only what moved. The object starts with zeros and
// false and fetches nothing itself; whoever owns it has to fill it.
class MixerConfig : public QObject {
  Q_OBJECT
  Q_PROPERTY(std::uint32_t sine1Freq READ sine1Freq WRITE setSine1Freq NOTIFY sine1FreqChanged)
  Q_PROPERTY(std::uint32_t sine2Freq READ sine2Freq WRITE setSine2Freq NOTIFY sine2FreqChanged)
  Q_PROPERTY(std::int32_t sine1dBFS READ sine1dBFS WRITE setSine1dBFS NOTIFY sine1dBFSChanged)
  Q_PROPERTY(std::int32_t sine2dBFS READ sine2dBFS WRITE setSine2dBFS NOTIFY sine2dBFSChanged)
  Q_PROPERTY(bool channelsCycleStatisticsEnabled READ channelsCycleStatisticsEnabled WRITE
                 setChannelsCycleStatisticsEnabled NOTIFY channelsCycleStatisticsEnabledChanged)

 public:
  using QObject::QObject;

  std::uint32_t sine1Freq() const { return m_sine1Freq; }
  std::uint32_t sine2Freq() const { return m_sine2Freq; }
  std::int32_t sine1dBFS() const { return m_sine1dBFS; }
  std::int32_t sine2dBFS() const { return m_sine2dBFS; }
  bool channelsCycleStatisticsEnabled() const { return m_cycleStatistics; }
  void setSine1Freq(std::uint32_t value);
  void setSine2Freq(std::uint32_t value);
  void setSine1dBFS(std::int32_t value);
  void setSine2dBFS(std::int32_t value);
  void setChannelsCycleStatisticsEnabled(bool value);

 signals:
  // Emitted by the setters after the new value is stored. The starting values are not announced,
  // so a listener that connects late has to read the getters once.
  void sine1FreqChanged();
  void sine2FreqChanged();
  void sine1dBFSChanged();
  void sine2dBFSChanged();
  void channelsCycleStatisticsEnabledChanged();

 private:
  std::uint32_t m_sine1Freq = 0;
  std::uint32_t m_sine2Freq = 0;
  // dBFS counts down from digital full scale, so the starting 0 means the loudest level and not
  // silence; quieter levels are negative, which is why the type is signed.
  std::int32_t m_sine1dBFS = 0;
  std::int32_t m_sine2dBFS = 0;
  bool m_cycleStatistics = false;
};

// Server-wide intercom settings with a getter, a setter and a change signal per property. Unlike
// MixerConfig it starts with working defaults, listed at the members below, and these hold until a
// setter replaces them. One property, dynamicConnectionAliveTimeMin, passes through a private pair
// of int accessors, while C++ code uses the unsigned pair.
class ServerIntercomConfig : public QObject {
  Q_OBJECT
  using Mode = TolvaneCommon::Ui::IntercomOperationMode;
  using Indication = TolvaneCommon::Ui::EIncomingConnectionIndication;
  // The type is written out in full rather than as Mode, because moc records the type of a
  // property by its spelling.
  Q_PROPERTY(TolvaneCommon::Ui::IntercomOperationMode defaultAbonentOperationMode READ defaultAbonentOperationMode WRITE
                 setDefaultAbonentOperationMode NOTIFY defaultAbonentOperationModeChanged)
  Q_PROPERTY(bool doShowOnAirInKp4xxThGroup READ doShowOnAirInKp4xxThGroup WRITE setDoShowOnAirInKp4xxThGroup NOTIFY
                 doShowOnAirInKp4xxThGroupChanged)
  Q_PROPERTY(bool doShowReplicationMasterNameInGroup READ doShowReplicationMasterNameInGroup WRITE
                 setDoShowReplicationMasterNameInGroup NOTIFY doShowReplicationMasterNameInGroupChanged)
  Q_PROPERTY(
      TolvaneCommon::Ui::EIncomingConnectionIndication incomingConnectionIndication READ incomingConnectionIndication
          WRITE setIncomingConnectionIndication NOTIFY incomingConnectionIndicationChanged)
  // Stored unsigned, read by QML as int.
  Q_PROPERTY(int dynamicConnectionAliveTimeMin READ dynamicConnectionAliveTimeMinInt WRITE
                 setDynamicConnectionAliveTimeMinInt NOTIFY dynamicConnectionAliveTimeMinChanged)
  Q_PROPERTY(TolvaneCommon::Ui::IntercomOperationMode defaultIgsOperationMode READ defaultIgsOperationMode WRITE
                 setDefaultIgsOperationMode NOTIFY defaultIgsOperationModeChanged)
  Q_PROPERTY(std::uint32_t statisticsRecordsMaxDaysAlive READ statisticsRecordsMaxDaysAlive WRITE
                 setStatisticsRecordsMaxDaysAlive NOTIFY statisticsRecordsMaxDaysAliveChanged)
  Q_PROPERTY(std::uint32_t auditRecordsMaxDaysAlive READ auditRecordsMaxDaysAlive WRITE setAuditRecordsMaxDaysAlive
                 NOTIFY auditRecordsMaxDaysAliveChanged)
  Q_PROPERTY(std::uint32_t permissibleMixingTimeExceededAlarm READ permissibleMixingTimeExceededAlarm WRITE
                 setPermissibleMixingTimeExceededAlarm NOTIFY permissibleMixingTimeExceededAlarmChanged)
  Q_PROPERTY(std::uint32_t criticalMixingTimeExceededAlarm READ criticalMixingTimeExceededAlarm WRITE
                 setCriticalMixingTimeExceededAlarm NOTIFY criticalMixingTimeExceededAlarmChanged)

 public:
  // Leaves every member at the default given below.
  explicit ServerIntercomConfig(QObject* parent = nullptr) : QObject(parent) {}
  // The default abonent mode from a native mode; everything else as for a new object.
  explicit ServerIntercomConfig(TolvaneCommon::IntercomOperationMode mode, QObject* parent = nullptr);

  Mode defaultAbonentOperationMode() const { return m_abonentMode; }
  bool doShowOnAirInKp4xxThGroup() const { return m_showOnAir; }
  bool doShowReplicationMasterNameInGroup() const { return m_showMasterName; }
  Indication incomingConnectionIndication() const { return m_indication; }
  // The unsigned view for C++; QML gets the same bits through dynamicConnectionAliveTimeMinInt.
  std::uint32_t dynamicConnectionAliveTimeMin() const { return m_aliveTimeMin; }
  Mode defaultIgsOperationMode() const { return m_igsMode; }
  std::uint32_t statisticsRecordsMaxDaysAlive() const { return m_statisticsDays; }
  std::uint32_t auditRecordsMaxDaysAlive() const { return m_auditDays; }
  std::uint32_t permissibleMixingTimeExceededAlarm() const { return m_permissibleAlarm; }
  std::uint32_t criticalMixingTimeExceededAlarm() const { return m_criticalAlarm; }

  void setDefaultAbonentOperationMode(Mode value);
  void setDoShowOnAirInKp4xxThGroup(bool value);
  void setDoShowReplicationMasterNameInGroup(bool value);
  void setIncomingConnectionIndication(Indication value);
  // QML's int setter ends here as well, so both ways share one comparison and one signal.
  void setDynamicConnectionAliveTimeMin(std::uint32_t value);
  void setDefaultIgsOperationMode(Mode value);
  void setStatisticsRecordsMaxDaysAlive(std::uint32_t value);
  void setAuditRecordsMaxDaysAlive(std::uint32_t value);
  void setPermissibleMixingTimeExceededAlarm(std::uint32_t value);
  void setCriticalMixingTimeExceededAlarm(std::uint32_t value);

 signals:
  // Each belongs to one property and carries no value; the handler reads the getter.
  void defaultAbonentOperationModeChanged();
  void doShowOnAirInKp4xxThGroupChanged();
  void doShowReplicationMasterNameInGroupChanged();
  void incomingConnectionIndicationChanged();
  void dynamicConnectionAliveTimeMinChanged();
  void defaultIgsOperationModeChanged();
  void statisticsRecordsMaxDaysAliveChanged();
  void auditRecordsMaxDaysAliveChanged();
  void permissibleMixingTimeExceededAlarmChanged();
  void criticalMixingTimeExceededAlarmChanged();

 private:
  // QML's int view of the unsigned minutes: the bits as they are.
  int dynamicConnectionAliveTimeMinInt() const { return static_cast<int>(m_aliveTimeMin); }
  // Private, yet reachable for QML, since the code moc generates is part of the class. A negative
  // number wraps: -1 is stored as 4294967295, and the int getter shows it as -1 again.
  void setDynamicConnectionAliveTimeMinInt(int value) {
    setDynamicConnectionAliveTimeMin(static_cast<std::uint32_t>(value));
  }

  // The two modes share a type but not a default: this one starts as ListenDialog, the igs mode
  // below as Vox. The constructor that takes a native mode replaces this one only.
  Mode m_abonentMode = Mode::ListenDialog;
  bool m_showOnAir = false;
  bool m_showMasterName = false;
  Indication m_indication = Indication::FlashingScreen;
  // Counted in minutes, so a new object starts with one minute.
  std::uint32_t m_aliveTimeMin = 1;
  Mode m_igsMode = Mode::Vox;
  // Days for the statistics records; the audit records below have a limit of their own that merely
  // starts at the same 30.
  std::uint32_t m_statisticsDays = 30;
  std::uint32_t m_auditDays = 30;
  // Starts below the critical limit of 800. Only the defaults give that order, as the setters do
  // not compare the two.
  std::uint32_t m_permissibleAlarm = 300;
  std::uint32_t m_criticalAlarm = 800;
};

}  // namespace TolVoder::Ui
