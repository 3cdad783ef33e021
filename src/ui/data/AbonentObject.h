// The editable QML object of one abonent: a private copy of the abonent's configuration with the
// modified flag against the entry's record, reloads of single values after notifications, the
// change record its apply fills, and the operations that send one value at once (gains, test
// mode, noise gate, matrix group, dynamic partners, enabling) without touching the copy. GUI
// thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QStringListModel>
#include <memory>

#include "ui/data/DeviceObject.h"
#include "ui/data/IUiDataEditor.h"
#include "ui/data/TolBaseObject.h"
#include "ui/data/UiAbonentRecords.h"
#include "uicommon/UiIntercomRules.h"

namespace RestApi {
class Abonent;
}  // namespace RestApi

namespace TolVoder::Ui {

class AbonentEntry;
class IcomAbonentObject;
class SlotObject;

class AbonentObject : public TolEditableObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("AbonentObject is made by its abonent entry.")
  Q_MOC_INCLUDE("ui/data/IcomAbonentObject.h")
  Q_MOC_INCLUDE("ui/data/SlotObjects.h")
  using ETestMode = TolvaneCommon::Ui::ETestMode;
  Q_PROPERTY(qulonglong parentDeviceEntryPtr READ parentDeviceEntryPtr CONSTANT)
  Q_PROPERTY(QString deviceId READ deviceId CONSTANT)
  Q_PROPERTY(TolvaneCommon::Ui::DeviceType deviceType READ deviceType CONSTANT)
  Q_PROPERTY(QString abonentId READ id CONSTANT)
  Q_PROPERTY(bool enabledOnServer READ enabledOnServer NOTIFY enabledOnServerChanged)
  Q_PROPERTY(TolvaneCommon::Ui::PflType pflType READ pflType NOTIFY pflTypeChanged)
  Q_PROPERTY(bool controlled READ controlled NOTIFY controlledChanged)
  Q_PROPERTY(QString matrixGroupName READ matrixGroupName NOTIFY matrixGroupNameChanged)
  Q_PROPERTY(QString vuText READ vuText NOTIFY vuTextChanged)
  Q_PROPERTY(float inVu READ inVu NOTIFY inVuChanged)
  Q_PROPERTY(float outVu READ outVu NOTIFY outVuChanged)
  Q_PROPERTY(float inVuStereoSecond READ inVuStereoSecond NOTIFY inVuStereoSecondChanged)
  Q_PROPERTY(float outVuStereoSecond READ outVuStereoSecond NOTIFY outVuStereoSecondChanged)
  Q_PROPERTY(QStringListModel* customAttributesModel READ customAttributesModel CONSTANT)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
  Q_PROPERTY(QString alias READ alias WRITE setAlias NOTIFY aliasChanged)
  Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)
  Q_PROPERTY(float inGain READ inGain WRITE setInGain NOTIFY inGainChanged)
  Q_PROPERTY(float outGain READ outGain WRITE setOutGain NOTIFY outGainChanged)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(QString matrixGroupId READ matrixGroupId WRITE setMatrixGroupId NOTIFY matrixGroupIdChanged)
  Q_PROPERTY(TolvaneCommon::Ui::ETestMode testMode READ testMode WRITE setTestMode NOTIFY testModeChanged)
  Q_PROPERTY(bool showGroup READ showGroup WRITE setShowGroup NOTIFY showGroupChanged)
  Q_PROPERTY(bool showAlias READ showAlias WRITE setShowAlias NOTIFY showAliasChanged)
  Q_PROPERTY(
      bool enableEchoCanceller READ enableEchoCanceller WRITE setEnableEchoCanceller NOTIFY enableEchoCancellerChanged)
  Q_PROPERTY(TolvaneCommon::Ui::NoiseReductionLevel nsLevel READ nsLevel WRITE setNsLevel NOTIFY nsLevelChanged)
  Q_PROPERTY(bool muteIn READ muteIn WRITE setMuteIn NOTIFY muteInChanged)
  Q_PROPERTY(bool muteOut READ muteOut WRITE setMuteOut NOTIFY muteOutChanged)
  Q_PROPERTY(qint32 globalAutoMuteLevelDb READ globalAutoMuteLevelDb WRITE setGlobalAutoMuteLevelDb NOTIFY
                 globalAutoMuteLevelDbChanged)
  Q_PROPERTY(bool noiseGateEnabled READ noiseGateEnabled WRITE setNoiseGateEnabled NOTIFY noiseGateEnabledChanged)
  Q_PROPERTY(int noiseGateThresholdDb READ noiseGateThresholdDb WRITE setNoiseGateThresholdDb NOTIFY
                 noiseGateThresholdDbChanged)
  Q_PROPERTY(quint32 noiseGateDelayMs READ noiseGateDelayMs WRITE setNoiseGateDelayMs NOTIFY noiseGateDelayMsChanged)
  Q_PROPERTY(QSet<QString> dynamicPartners READ dynamicPartners WRITE setDynamicPartners NOTIFY dynamicPartnersChanged)
  Q_PROPERTY(bool enableDBLogging READ enableDBLogging WRITE setEnableDBLogging NOTIFY enableDBLoggingChanged)
  Q_PROPERTY(QString deviceTitle READ deviceTitle CONSTANT)
  Q_PROPERTY(bool enableNoiseEdit READ enableNoiseEdit CONSTANT)
  Q_PROPERTY(QList<TolVoder::Ui::IcomAbonentObject*> allIcomAbonents READ getAllIcomAbonentObjects NOTIFY
                 allIcomAbonentsChanged)
  Q_PROPERTY(bool isKp412Like READ isKp412Like CONSTANT)
  Q_PROPERTY(bool isGatewayDevice READ isGatewayDevice CONSTANT)
  Q_PROPERTY(bool isKp4xx READ isKp4xx CONSTANT)
  Q_PROPERTY(bool available READ available NOTIFY availableChanged)
  Q_PROPERTY(int audioIoNum READ audioIoNum NOTIFY audioIoNumChanged)
  Q_PROPERTY(TolvaneCommon::Ui::AudioIoMode audioIoMode READ audioIoMode NOTIFY audioIoModeChanged)
  Q_PROPERTY(QVariantList availableLogServiceTapModes READ availableLogServiceTapModes NOTIFY
                 availableLogServiceTapModesChanged)
  Q_PROPERTY(bool enableLogging READ enableLogging WRITE setEnableLogging NOTIFY enableLoggingChanged)
  Q_PROPERTY(bool writeAudioLogsToRootFolder READ writeAudioLogsToRootFolder WRITE setWriteAudioLogsToRootFolder NOTIFY
                 writeAudioLogsToRootFolderChanged)
  Q_PROPERTY(TolvaneCommon::Ui::ServiceTapMode logServiceTapMode READ logServiceTapMode WRITE setLogServiceTapMode
                 NOTIFY logServiceTapModeChanged)
  Q_PROPERTY(bool enableNoiseSuppression READ enableNoiseSuppression WRITE setEnableNoiseSuppression NOTIFY
                 enableNoiseSuppressionChanged)
  Q_PROPERTY(bool enableGainController READ enableGainController WRITE setEnableGainController NOTIFY
                 enableGainControllerChanged)
  Q_PROPERTY(bool enableTransientSuppression READ enableTransientSuppression WRITE setEnableTransientSuppression NOTIFY
                 enableTransientSuppressionChanged)
  Q_PROPERTY(int audioProcessorResetIntervalSeconds READ audioProcessorResetIntervalSeconds WRITE
                 setAudioProcessorResetIntervalSeconds NOTIFY audioProcessorResetIntervalSecondsChanged)
  Q_PROPERTY(bool globalAutoMuteEnabled READ globalAutoMuteEnabled WRITE setGlobalAutoMuteEnabled NOTIFY
                 globalAutoMuteEnabledChanged)
  Q_PROPERTY(bool isIfbSource READ isIfbSource WRITE setIsIfbSource NOTIFY isIfbSourceChanged)
  Q_PROPERTY(bool isIfbDestination READ isIfbDestination WRITE setIsIfbDestination NOTIFY isIfbDestinationChanged)
  Q_PROPERTY(
      bool useOwnVoxThresholds READ useOwnVoxThresholds WRITE setUseOwnVoxThresholds NOTIFY useOwnVoxThresholdsChanged)
  Q_PROPERTY(quint32 signalDeactivationCount READ signalDeactivationCount WRITE setSignalDeactivationCount NOTIFY
                 signalDeactivationCountChanged)
  Q_PROPERTY(float signalActivationLevel READ signalActivationLevel WRITE setSignalActivationLevel NOTIFY
                 signalActivationLevelChanged)
  Q_PROPERTY(float signalDeactivationLevel READ signalDeactivationLevel WRITE setSignalDeactivationLevel NOTIFY
                 signalDeactivationLevelChanged)
  Q_PROPERTY(bool canManageDynamicConnections READ canManageDynamicConnections WRITE setCanManageDynamicConnections
                 NOTIFY canManageDynamicConnectionsChanged)
  Q_PROPERTY(bool hasTone READ hasTone NOTIFY hasToneChanged)
  Q_PROPERTY(bool hasTone2 READ hasTone2 NOTIFY hasTone2Changed)
  Q_PROPERTY(bool hasToneServer READ hasToneServer NOTIFY hasToneServerChanged)
  Q_PROPERTY(bool hasTone2Server READ hasTone2Server NOTIFY hasTone2ServerChanged)
  Q_PROPERTY(bool hasLoop READ hasLoop NOTIFY hasLoopChanged)
  Q_PROPERTY(bool hasLoopBack READ hasLoopBack NOTIFY hasLoopBackChanged)

 public:
  AbonentObject(IUiDataEditor& editor, const AbonentEntry& entry);
  ~AbonentObject() override;

  QString getTitle() const override { return m_copy.title; }
  quint64 entryPtr() const override;
  QString id() const override;
  EntryType type() const override { return EntryType::Abonent; }
  int applyChanges(bool reset_on_failure) override;
  void resetChanges() override;
  // Writes each field of the copy that differs from the entry's record; true when any was.
  virtual bool applyChangesTo(RestApi::Abonent& abonent);

  const AbonentConfig& copy() const { return m_copy; }
  const AbonentEntry* Entry() const { return valid() ? &m_entry : nullptr; }

  qulonglong parentDeviceEntryPtr() const;
  QString deviceId() const;
  TolvaneCommon::Ui::DeviceType deviceType() const;
  bool enabledOnServer() const;
  TolvaneCommon::Ui::PflType pflType() const;
  bool controlled() const;
  QString matrixGroupName() const;
  QString vuText() const;
  // The entry's levels in dB; 0 while invalid.
  float inVu() const;
  float outVu() const;
  float inVuStereoSecond() const;
  float outVuStereoSecond() const;
  QStringListModel* customAttributesModel() const { return m_customAttributes.get(); }
  QString title() const { return m_copy.title; }
  QString alias() const { return m_copy.alias; }
  QString comment() const { return m_copy.comment; }
  float inGain() const { return m_copy.inGain; }
  float outGain() const { return m_copy.outGain; }
  bool enabled() const { return m_copy.enabled; }
  QString matrixGroupId() const { return m_copy.groupId; }
  ETestMode testMode() const { return m_copy.testMode; }
  bool showGroup() const { return m_copy.showGroup; }
  bool showAlias() const { return m_copy.showAlias; }
  bool enableEchoCanceller() const { return m_copy.enableEchoCanceller; }
  TolvaneCommon::Ui::NoiseReductionLevel nsLevel() const { return m_copy.nsLevel; }
  bool muteIn() const { return m_copy.muteIn; }
  bool muteOut() const { return m_copy.muteOut; }
  qint32 globalAutoMuteLevelDb() const { return static_cast<qint32>(m_copy.globalAutoMuteLevelDb); }
  bool noiseGateEnabled() const { return m_copy.noiseGate.Enabled; }
  int noiseGateThresholdDb() const { return static_cast<int>(m_copy.noiseGate.ThresholdDb); }
  quint32 noiseGateDelayMs() const { return static_cast<quint32>(m_copy.noiseGate.DelayMs); }
  QSet<QString> dynamicPartners() const { return m_copy.dynamicPartners; }
  bool enableDBLogging() const { return m_copy.enableDBLogging; }
  QString deviceTitle() const;
  // Noise settings are the device's own on a desktop client and on a panel emulator.
  bool enableNoiseEdit() const;
  bool isKp412Like() const;
  bool isGatewayDevice() const;
  bool isKp4xx() const;
  bool available() const;
  int audioIoNum() const;
  TolvaneCommon::Ui::AudioIoMode audioIoMode() const;
  // Disabled, then each tap mode the abonent's audio I/O mode allows, as a selection list.
  QVariantList availableLogServiceTapModes() const;
  bool enableLogging() const { return m_copy.enableLogging; }
  bool writeAudioLogsToRootFolder() const { return m_copy.writeAudioLogsToRootFolder; }
  TolvaneCommon::Ui::ServiceTapMode logServiceTapMode() const { return m_copy.logServiceTapMode; }
  bool enableNoiseSuppression() const { return m_copy.enableNoiseSuppression; }
  bool enableGainController() const { return m_copy.enableGainControl; }
  bool enableTransientSuppression() const { return m_copy.enableTransientSuppression; }
  int audioProcessorResetIntervalSeconds() const { return m_copy.audioProcessorResetIntervalSeconds; }
  bool globalAutoMuteEnabled() const { return m_copy.globalAutoMuteEnabled; }
  bool isIfbSource() const { return m_copy.IsIfbSource(); }
  bool isIfbDestination() const { return m_copy.IsIfbDestination(); }
  bool useOwnVoxThresholds() const { return m_copy.useOwnVoxThresholds; }
  quint32 signalDeactivationCount() const { return m_copy.voxThresholds.signalDeactivationCount; }
  float signalActivationLevel() const { return m_copy.voxThresholds.signalActivationLevel; }
  float signalDeactivationLevel() const { return m_copy.voxThresholds.signalDeactivationLevel; }
  bool canManageDynamicConnections() const { return m_copy.canManageDynamicConnections; }
  bool hasTone() const { return TolvaneCommon::Ui::hasTone(m_copy.testMode); }
  bool hasTone2() const { return TolvaneCommon::Ui::hasTone2(m_copy.testMode); }
  bool hasToneServer() const { return TolvaneCommon::Ui::hasToneServer(m_copy.testMode); }
  bool hasTone2Server() const { return TolvaneCommon::Ui::hasTone2Server(m_copy.testMode); }
  bool hasLoop() const { return TolvaneCommon::Ui::hasLoop(m_copy.testMode); }
  bool hasLoopBack() const { return TolvaneCommon::Ui::hasLoopBack(m_copy.testMode); }

  Q_INVOKABLE int setAndResolveTestMode(TolvaneCommon::Ui::ETestMode mode);
  Q_INVOKABLE int setAndApplyInGain(float gain);
  Q_INVOKABLE int setAndApplyOutGain(float gain);
  Q_INVOKABLE int setAndApplyNoiseGateEnabled(bool enabled);
  Q_INVOKABLE int setAndApplyNoiseGateThresholdDb(int threshold);
  Q_INVOKABLE int setAndApplyMatrixGroupId(const QString& matrix_group_id);
  Q_INVOKABLE int enableAbonent();
  Q_INVOKABLE int disableAbonent();
  // Sent at once, built on the entry's set plus this object's operations the server has not
  // confirmed yet, so a second edit before the first one's notification keeps the first.
  Q_INVOKABLE int addDynamicPartners(const QStringList& add_partners);
  Q_INVOKABLE int removeDynamicPartners(const QStringList& rem_partners);
  Q_INVOKABLE DeviceObject* getParentDeviceObject() const;
  // This object while valid, else none.
  Q_INVOKABLE QList<TolVoder::Ui::AbonentObject*> getAbonentObjects();
  Q_INVOKABLE TolVoder::Ui::AbonentObject* getAbonentObject() { return valid() ? this : nullptr; }
  // The channel key `channel` of the page the panel shows now (the edited page); null past the
  // abonent's keys or when that page has no such key.
  Q_INVOKABLE TolVoder::Ui::SlotObject* getChannelSlot(int channel) const;
  // The free key of this abonent that stands alone in the connection `connection_id`, or null.
  Q_INVOKABLE TolVoder::Ui::SlotObject* getFreeChannelSlot(const QString& connection_id) const;
  // The index into the abonent's channel keys of `channel` on the shown page, or -1.
  int channelSlotOnCurrentPage(int channel) const;
  bool isKp4xxDeviceEmulator() const;
  Q_INVOKABLE bool hasAnyConnections() const;
  // The objects of the connection ends this abonent takes part in, each once.
  Q_INVOKABLE QList<TolVoder::Ui::IcomAbonentObject*> getAllIcomAbonentObjects() const;
  Q_INVOKABLE QString getTrunkLinkedAbonentId() const;
  // Sends the link's end on the master proxy trunk abonent an empty link; nothing else.
  Q_INVOKABLE void unlinkTrunk();
  Q_INVOKABLE virtual bool canBeRemoved() const { return true; }
  Q_INVOKABLE virtual bool forcedUnsavedChangesDialog() const { return false; }
  int setApplyDynamicPartners(const QSet<QString>& partners) const;
  bool checkAbonentEnabledSynchronization() const;
  // The mode a choice gives against the current one: the same mode again switches off, and a
  // tone and a loop (or a tone at both ends) combine or separate.
  static ETestMode ResolveTestMode(ETestMode current, ETestMode requested);

 public slots:
  void setTitle(const QString& title);
  void setAlias(const QString& alias);
  void setComment(const QString& comment);
  void setInGain(float gain);
  void setOutGain(float gain);
  void setEnabled(bool enabled);
  void setMatrixGroupId(const QString& group_id);
  void setTestMode(TolvaneCommon::Ui::ETestMode mode);
  void setShowGroup(bool show);
  void setShowAlias(bool show);
  void setEnableEchoCanceller(bool enable);
  void setNsLevel(TolvaneCommon::Ui::NoiseReductionLevel level);
  void setMuteIn(bool mute);
  void setMuteOut(bool mute);
  void setGlobalAutoMuteLevelDb(qint32 level_db);
  void setNoiseGateEnabled(bool enabled);
  void setNoiseGateThresholdDb(int threshold_db);
  void setNoiseGateDelayMs(quint32 delay_ms);
  void setDynamicPartners(const QSet<QString>& partners);
  void setEnableDBLogging(bool enable);
  void setEnableLogging(bool enable);
  void setWriteAudioLogsToRootFolder(bool write);
  void setLogServiceTapMode(TolvaneCommon::Ui::ServiceTapMode mode);
  void setEnableNoiseSuppression(bool enable);
  void setEnableGainController(bool enable);
  void setEnableTransientSuppression(bool enable);
  void setAudioProcessorResetIntervalSeconds(int seconds);
  void setGlobalAutoMuteEnabled(bool enable);
  void setIsIfbSource(bool source);
  void setIsIfbDestination(bool destination);
  void setUseOwnVoxThresholds(bool own);
  void setSignalDeactivationCount(quint32 count);
  void setSignalActivationLevel(float level);
  void setSignalDeactivationLevel(float level);
  void setCanManageDynamicConnections(bool can);

  void resetTitle();
  void resetAlias();
  void resetComment();
  void resetInGain();
  void resetOutGain();
  void resetEnabled();
  void resetMatrixGroupId();
  void resetTestMode();
  void resetShowGroup();
  void resetShowAlias();
  void resetEnableEchoCanceller();
  void resetNsLevel();
  void resetMuteIn();
  void resetMuteOut();
  void resetGlobalAutoMuteLevelDb();
  void resetNoiseGateEnabled();
  void resetNoiseGateThresholdDb();
  void resetNoiseGateDelayMs();
  void resetDynamicPartners();
  void resetEnableDBLogging();
  void resetEnableLogging();
  void resetWriteAudioLogsToRootFolder();
  void resetLogServiceTapMode();
  void resetEnableNoiseSuppression();
  void resetEnableGainController();
  void resetEnableTransientSuppression();
  void resetAudioProcessorResetIntervalSeconds();
  void resetGlobalAutoMuteEnabled();
  void resetIsIfbSource();
  void resetIsIfbDestination();
  void resetUseOwnVoxThresholds();
  void resetSignalDeactivationCount();
  void resetSignalActivationLevel();
  void resetSignalDeactivationLevel();
  void resetCanManageDynamicConnections();
  void resetAvailable() { emit availableChanged(); }
  void resetCustomAttributes();
  // Only the values the server changed from `before`, so an unsaved edit of another stays.
  void resetCustomAttributeValues(const QStringList& before);
  void resetMatrixGroupName() { emit matrixGroupNameChanged(); }
  // The group's colour is read from the group, not held here; screens re-read it on the signal.
  void resetMatrixGroupColor() { emit matrixGroupColorChanged(); }
  void checkModified();

 signals:
  void enabledOnServerChanged();
  void pflTypeChanged();
  void controlledChanged();
  void matrixGroupNameChanged();
  void matrixGroupColorChanged();
  void vuTextChanged();
  void inVuChanged();
  void outVuChanged();
  void inVuStereoSecondChanged();
  void outVuStereoSecondChanged();
  void connectionsChanged();
  void gainApplied();
  void titleChanged();
  void aliasChanged();
  void commentChanged();
  void inGainChanged();
  void outGainChanged();
  void enabledChanged();
  void matrixGroupIdChanged();
  void testModeChanged();
  void showGroupChanged();
  void showAliasChanged();
  void enableEchoCancellerChanged();
  void nsLevelChanged();
  void muteInChanged();
  void muteOutChanged();
  void globalAutoMuteLevelDbChanged();
  void noiseGateEnabledChanged();
  void noiseGateThresholdDbChanged();
  void noiseGateDelayMsChanged();
  void dynamicPartnersChanged();
  void enableDBLoggingChanged();
  void allIcomAbonentsChanged();
  void availableChanged();
  void audioIoNumChanged();
  void audioIoModeChanged();
  void availableLogServiceTapModesChanged();
  void enableLoggingChanged();
  void writeAudioLogsToRootFolderChanged();
  void logServiceTapModeChanged();
  void enableNoiseSuppressionChanged();
  void enableGainControllerChanged();
  void enableTransientSuppressionChanged();
  void audioProcessorResetIntervalSecondsChanged();
  void globalAutoMuteEnabledChanged();
  void isIfbSourceChanged();
  void isIfbDestinationChanged();
  void useOwnVoxThresholdsChanged();
  void signalDeactivationCountChanged();
  void signalActivationLevelChanged();
  void signalDeactivationLevelChanged();
  void canManageDynamicConnectionsChanged();
  void hasToneChanged();
  void hasTone2Changed();
  void hasToneServerChanged();
  void hasTone2ServerChanged();
  void hasLoopChanged();
  void hasLoopBackChanged();

 protected:
  AbonentConfig& WorkingCopy() { return m_copy; }
  // The entry's record while valid.
  const AbonentConfig* Record() const;
  const AbonentEntry& EntryRef() const { return m_entry; }
  // Whether the entry's part is still of the kind the copy holds (the class was chosen by it).
  virtual bool KindMatches() const;
  // False, and the object invalid, once the kind no longer matches: a notification replaced the
  // entry's part, and the entry makes an object of the new kind on the next request.
  bool CheckKind();

 private:
  using Signal = void (AbonentObject::*)();
  template <class T>
  bool Store(T& field, const T& value, Signal signal);
  void Checked(bool changed) {
    if (changed && valid()) checkModified();
  }
  void UpdateDeviceAbonentsModified() const;
  int SendNoiseGate(const std::function<void(Media::NoiseGateParams&)>& edit);
  // The derived test-mode flags' signals, for those that changed with the mode.
  void EmitTestModeFlags(TolvaneCommon::Ui::ETestMode before);
  struct PartnerEdit {
    int requestId = -1;
    bool add = false;
    QStringList ids;
  };
  // The entry's set with the unconfirmed edits applied in order.
  QSet<QString> PendingPartners() const;
  int SendPartners(bool add, const QStringList& ids);

 private slots:
  void OnPartnersRequestFailed(int requestId);

 private:
  const AbonentEntry& m_entry;
  AbonentConfig m_copy;
  std::unique_ptr<QStringListModel> m_customAttributes;
  CustomAttributeItems m_customAttributeItems;
  std::vector<PartnerEdit> m_partnerEdits;
};

// The objects of the connection ends `entry` takes part in, each once.
QList<IcomAbonentObject*> IcomAbonentObjectsOf(const AbonentEntry& entry, IUiDataEditor& editor);

}  // namespace TolVoder::Ui
