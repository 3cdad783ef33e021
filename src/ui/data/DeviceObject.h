// The editable QML object of one device: the device's configuration, state and derived rules as
// properties, a private copy of the configuration the screens edit, the modified flag against the
// entry's record, reloads of single values after notifications, and the change record the data
// manager sends. Owns the objects that edit the copy's codec parameters. GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringListModel>
#include <memory>

#include "ui/data/CodecParamObjects.h"
#include "ui/data/DiagnosticStates.h"
#include "ui/data/IUiDataEditor.h"
#include "ui/data/StoredValue.h"
#include "ui/data/TolBaseObject.h"
#include "ui/data/UiDeviceRecords.h"

namespace RestApi {
class DeviceConfig;
}  // namespace RestApi

namespace TolVoder::Ui {

class DeviceEntry;
class AbonentObject;
class IcomAbonentObject;

class DeviceObject : public TolEditableObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DeviceObject is made by its device entry.")
  Q_MOC_INCLUDE("ui/data/IcomAbonentObject.h")
  using DeviceType = TolvaneCommon::Ui::DeviceType;
  using ConnectionState = TolvaneCommon::Ui::DeviceConnectionState;
  Q_PROPERTY(QString deviceId READ id CONSTANT)
  Q_PROPERTY(bool isKp4xx READ isKp4xx CONSTANT)
  Q_PROPERTY(bool isKp4xxManaged READ isKp4xxManaged CONSTANT)
  Q_PROPERTY(bool isKp4xxWithScreen READ isKp4xxWithScreen CONSTANT)
  Q_PROPERTY(bool isKp412Like READ isKp412Like CONSTANT)
  Q_PROPERTY(bool alwaysOneAbonent READ alwaysOneAbonent CONSTANT)
  Q_PROPERTY(bool isGatewayDevice READ isGatewayDevice CONSTANT)
  Q_PROPERTY(bool isServiceDevice READ isServiceDevice CONSTANT)
  Q_PROPERTY(bool isKp4xxDeviceEmulator READ isKp4xxDeviceEmulator CONSTANT)
  Q_PROPERTY(bool canSetPageNames READ canSetPageNames CONSTANT)
  Q_PROPERTY(TolvaneCommon::Ui::DeviceType deviceType READ deviceType CONSTANT)
  Q_PROPERTY(quint32 audioIoCount READ audioIoCount NOTIFY audioIoCountChanged)
  Q_PROPERTY(QString errorMsg READ errorMsg NOTIFY errorMsgChanged)
  Q_PROPERTY(
      TolvaneCommon::Ui::DeviceConnectionState connectionState READ connectionState NOTIFY connectionStateChanged)
  Q_PROPERTY(
      TolvaneCommon::Ui::DeviceConnectionState connectionStateA1 READ connectionStateA1 NOTIFY connectionStateA1Changed)
  Q_PROPERTY(
      TolvaneCommon::Ui::DeviceConnectionState connectionStateA2 READ connectionStateA2 NOTIFY connectionStateA2Changed)
  Q_PROPERTY(
      TolvaneCommon::Ui::DeviceConnectionState connectionStateB1 READ connectionStateB1 NOTIFY connectionStateB1Changed)
  Q_PROPERTY(
      TolvaneCommon::Ui::DeviceConnectionState connectionStateB2 READ connectionStateB2 NOTIFY connectionStateB2Changed)
  Q_PROPERTY(QString ipAddr READ ipAddr NOTIFY ipAddrChanged)
  Q_PROPERTY(QString ipAddr2 READ ipAddr2 NOTIFY ipAddr2Changed)
  Q_PROPERTY(int serverRtpPort READ serverRtpPort NOTIFY serverRtpPortChanged)
  Q_PROPERTY(QString buildVersion READ buildVersion NOTIFY buildVersionChanged)
  Q_PROPERTY(QString buildDate READ buildDate NOTIFY buildDateChanged)
  Q_PROPERTY(QString hardwareFirmware READ hardwareFirmware NOTIFY hardwareFirmwareChanged)
  Q_PROPERTY(QString frontPanelFirmware READ frontPanelFirmware NOTIFY frontPanelFirmwareChanged)
  Q_PROPERTY(qulonglong abonentsCount READ abonentsCount NOTIFY abonentsCountChanged)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
  Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
  Q_PROPERTY(bool enabledOnServer READ enabledOnServer NOTIFY enabledOnServerChanged)
  Q_PROPERTY(quint32 recvDelayMax READ recvDelayMax WRITE setRecvDelayMax NOTIFY recvDelayMaxChanged)
  Q_PROPERTY(quint32 recvDelay READ recvDelay WRITE setRecvDelay NOTIFY recvDelayChanged)
  Q_PROPERTY(quint32 rtpQueueLengthMax READ rtpQueueLengthMax CONSTANT)
  Q_PROPERTY(quint32 defRecvDelay READ defRecvDelay CONSTANT)
  Q_PROPERTY(quint32 defRecvDelayMax READ defRecvDelayMax CONSTANT)
  Q_PROPERTY(
      quint32 rtpAudioDataLength READ rtpAudioDataLength WRITE setRtpAudioDataLength NOTIFY rtpAudioDataLengthChanged)
  Q_PROPERTY(quint32 rtpAudioDataLengthMin READ rtpAudioDataLengthMin CONSTANT)
  Q_PROPERTY(quint32 rtpAudioDataLengthMax READ rtpAudioDataLengthMax CONSTANT)
  Q_PROPERTY(int signalDeactivationCount READ signalDeactivationCount WRITE setSignalDeactivationCount NOTIFY
                 signalDeactivationCountChanged)
  Q_PROPERTY(float signalActivationLevel READ signalActivationLevel WRITE setSignalActivationLevel NOTIFY
                 signalActivationLevelChanged)
  Q_PROPERTY(float signalDeactivationLevel READ signalDeactivationLevel WRITE setSignalDeactivationLevel NOTIFY
                 signalDeactivationLevelChanged)
  Q_PROPERTY(bool useOwnRtpQueueParams READ useOwnRtpQueueParams WRITE setUseOwnRtpQueueParams NOTIFY
                 useOwnRtpQueueParamsChanged)
  Q_PROPERTY(TolvaneCommon::Ui::StreamingProtocol streamingProtocol READ streamingProtocol WRITE setStreamingProtocol
                 NOTIFY streamingProtocolChanged)
  Q_PROPERTY(bool abonentsModified READ abonentsModified NOTIFY abonentsModifiedChanged)
  Q_PROPERTY(TolvaneCommon::Ui::StretchBufferType stretchBufferType READ stretchBufferType WRITE setStretchBufferType
                 NOTIFY stretchBufferTypeChanged)
  Q_PROPERTY(quint32 protocolVersion READ protocolVersion NOTIFY protocolVersionChanged)
  Q_PROPERTY(TolvaneCommon::Ui::AudioCodecType audioCodecType READ audioCodecType WRITE setAudioCodecType NOTIFY
                 audioCodecTypeChanged)
  Q_PROPERTY(bool syncEnabled READ syncEnabled WRITE setSyncEnabled NOTIFY syncEnabledChanged)
  Q_PROPERTY(bool syncPtpEnabled READ syncPtpEnabled WRITE setSyncPtpEnabled NOTIFY syncPtpEnabledChanged)
  Q_PROPERTY(TolvaneCommon::Ui::AudioResamplerType syncResamplerType READ syncResamplerType WRITE setSyncResamplerType
                 NOTIFY syncResamplerTypeChanged)
  Q_PROPERTY(quint32 rtpSyncProtocolVersion READ rtpSyncProtocolVersion NOTIFY rtpSyncProtocolVersionChanged)
  Q_PROPERTY(TolVoder::Ui::OpusAudioParametersObject* opusAudioCodecParameters READ opusAudioCodecParameters NOTIFY
                 opusAudioCodecParametersChanged)
  Q_PROPERTY(TolVoder::Ui::CompressedPcmAudioParametersObject* compressedPcmParams READ compressedPcmParams NOTIFY
                 compressedPcmParamsChanged)
  Q_PROPERTY(QString abonentId READ abonentId CONSTANT)
  Q_PROPERTY(QString deviceConnectionTime READ deviceConnectionTime NOTIFY deviceConnectionTimeChanged)
  Q_PROPERTY(QString deviceDisconnectTime READ deviceDisconnectTime NOTIFY deviceDisconnectTimeChanged)
  Q_PROPERTY(QString deviceUptime READ deviceUptime NOTIFY deviceUptimeChanged)
  Q_PROPERTY(qint32 kp4xxBoardRevision READ kp4xxBoardRevision NOTIFY kp4xxBoardRevisionChanged)
  Q_PROPERTY(QString macAddr READ macAddr NOTIFY macAddrChanged)
  Q_PROPERTY(QString macAddr2 READ macAddr2 NOTIFY macAddr2Changed)
  Q_PROPERTY(
      TolvaneCommon::Ui::ETestMode testModeAboAggregated READ testModeAboAggregated NOTIFY testModeAboAggregatedChanged)
  Q_PROPERTY(
      TolvaneCommon::Ui::PflType pflTypeAboAggregated READ pflTypeAboAggregated NOTIFY pflTypeAboAggregatedChanged)
  Q_PROPERTY(bool anyAbonentControlled READ anyAbonentControlled NOTIFY anyAbonentControlledChanged)
  Q_PROPERTY(int rtpAudioCodecPreset READ rtpAudioCodecPreset NOTIFY rtpAudioCodecPresetChanged)
  Q_PROPERTY(QString vuText READ vuText NOTIFY vuTextChanged)
  Q_PROPERTY(QStringListModel* customAttributesModel READ customAttributesModel CONSTANT)
  Q_PROPERTY(bool kp4xxRemoteControlled READ kp4xxRemoteControlled NOTIFY kp4xxRemoteControlledChanged)
  Q_PROPERTY(TolVoder::Ui::Diagnostic::EDeviceDiagnosticState diagnosticState READ diagnosticState NOTIFY
                 diagnosticStateChanged)
  Q_PROPERTY(
      bool enableDBLoggingGpio READ enableDBLoggingGpio WRITE setEnableDBLoggingGpio NOTIFY enableDBLoggingGpioChanged)

 public:
  DeviceObject(IUiDataEditor& editor, const DeviceEntry& entry);
  ~DeviceObject() override;

  QString getTitle() const override { return m_copy.title; }
  quint64 entryPtr() const override;
  QString id() const override;
  EntryType type() const override { return EntryType::Device; }
  int applyChanges(bool reset_on_failure) override;
  void resetChanges() override;

  // Writes each field of the copy that differs from the entry's record; true when any was.
  virtual bool applyChangesTo(RestApi::DeviceConfig& config);
  // The device's new enabled flag is to be copied to its single abonent.
  bool checkDeviceEnabledSynchronization() const;
  const DeviceConfig& copy() const { return m_copy; }
  DeviceConfig& copy() { return m_copy; }
  // The entry while the object is valid, else null.
  const DeviceEntry* Entry() const { return valid() ? &m_entry : nullptr; }

  bool isKp4xx() const;
  bool isKp4xxManaged() const;
  bool isKp4xxWithScreen() const;
  bool isKp412Like() const;
  bool alwaysOneAbonent() const;
  bool isGatewayDevice() const;
  bool isServiceDevice() const;
  bool isKp4xxDeviceEmulator() const;
  bool canSetPageNames() const;
  DeviceType deviceType() const;
  quint32 audioIoCount() const;
  QString errorMsg() const;
  ConnectionState connectionState() const;
  ConnectionState connectionStateA1() const;
  ConnectionState connectionStateA2() const;
  ConnectionState connectionStateB1() const;
  ConnectionState connectionStateB2() const;
  QString ipAddr() const;
  QString ipAddr2() const;
  int serverRtpPort() const;
  QString buildVersion() const;
  QString buildDate() const;
  QString hardwareFirmware() const;
  QString frontPanelFirmware() const;
  qulonglong abonentsCount() const;
  QString title() const { return m_copy.title; }
  QString comment() const { return m_copy.comment; }
  bool enabled() const { return m_copy.enabled; }
  bool enabledOnServer() const;
  quint32 recvDelayMax() const { return m_copy.rtpQueueParams.RecvDelayMax; }
  quint32 recvDelay() const { return m_copy.rtpQueueParams.RecvDelay; }
  quint32 rtpQueueLengthMax() const;
  // The receive delays the current server's configuration gives the device type.
  quint32 defRecvDelay() const;
  quint32 defRecvDelayMax() const;
  quint32 rtpAudioDataLength() const;
  quint32 rtpAudioDataLengthMin() const;
  quint32 rtpAudioDataLengthMax() const;
  int signalDeactivationCount() const { return static_cast<int>(m_copy.voxThresholds.signalDeactivationCount); }
  float signalActivationLevel() const { return m_copy.voxThresholds.signalActivationLevel; }
  float signalDeactivationLevel() const { return m_copy.voxThresholds.signalDeactivationLevel; }
  bool useOwnRtpQueueParams() const { return m_copy.useOwnRtpQueueParams; }
  TolvaneCommon::Ui::StreamingProtocol streamingProtocol() const { return m_copy.streamingProtocol; }
  bool abonentsModified() const { return m_abonentsModified; }
  TolvaneCommon::Ui::StretchBufferType stretchBufferType() const;
  quint32 protocolVersion() const { return m_copy.protocolVersion; }
  TolvaneCommon::Ui::AudioCodecType audioCodecType() const { return m_copy.audioCodecType; }
  bool syncEnabled() const { return m_copy.syncEnabled; }
  bool syncPtpEnabled() const { return m_copy.syncPtpEnabled; }
  TolvaneCommon::Ui::AudioResamplerType syncResamplerType() const { return m_copy.syncResamplerType; }
  quint32 rtpSyncProtocolVersion() const { return m_copy.rtpSyncProtocolVersion; }
  OpusAudioParametersObject* opusAudioCodecParameters() const { return m_opus.get(); }
  CompressedPcmAudioParametersObject* compressedPcmParams() const { return m_pcm.get(); }
  QString abonentId() const;
  QString deviceConnectionTime() const;
  QString deviceDisconnectTime() const;
  QString deviceUptime() const { return m_copy.deviceUptime; }
  qint32 kp4xxBoardRevision() const;
  QString macAddr() const;
  QString macAddr2() const;
  TolvaneCommon::Ui::ETestMode testModeAboAggregated() const;
  TolvaneCommon::Ui::PflType pflTypeAboAggregated() const;
  bool anyAbonentControlled() const;
  int rtpAudioCodecPreset() const;
  QString vuText() const;
  QStringListModel* customAttributesModel() const { return m_customAttributes.get(); }
  bool kp4xxRemoteControlled() const;
  Diagnostic::EDeviceDiagnosticState diagnosticState() const;
  bool enableDBLoggingGpio() const { return m_copy.enableDBLoggingGpio; }

  // The setters without the modified check; true when the value changed.
  bool doSetTitle(const QString& value);
  bool doSetComment(const QString& value);
  bool doSetEnabled(bool value);
  bool doSetRecvDelayMax(quint32 value);
  bool doSetRecvDelay(quint32 value);
  bool doSetRtpAudioDataLength(quint32 value);
  bool doSetSignalDeactivationCount(int value);
  bool doSetSignalActivationLevel(float value);
  bool doSetSignalDeactivationLevel(float value);
  bool doSetUseOwnRtpQueueParams(bool value);
  bool doSetStreamingProtocol(TolvaneCommon::Ui::StreamingProtocol value);
  bool doSetStretchBufferType(TolvaneCommon::Ui::StretchBufferType value);
  bool doSetAudioCodecType(TolvaneCommon::Ui::AudioCodecType value);
  bool doSetSyncEnabled(bool value);
  bool doSetSyncPtpEnabled(bool value);
  bool doSetSyncResamplerType(TolvaneCommon::Ui::AudioResamplerType value);
  bool doSetRtpSyncProtocolVersion(quint32 value);
  bool doSetEnableDBLoggingGpio(bool value);

  // (Re)make the parameter object over the copy's parameters; nothing while invalid.
  void initOpusAudioCodecParameters(OpusAudioCodecParameters& params);
  void initCompressedPcmParams(CompressedPcmAudioCodecParameters& params);

  Q_INVOKABLE int applyDeviceAndAbonentsChanges();
  Q_INVOKABLE bool canAddRemoveAbonents() const;
  Q_INVOKABLE bool canManageAudioIoLayout() const;
  Q_INVOKABLE int enableDevice();
  Q_INVOKABLE int disableDevice();
  Q_INVOKABLE void resetDeviceUptime();
  Q_INVOKABLE void offAllAbonentsTestModes();
  Q_INVOKABLE bool checkAbonentsInTestModes() const;
  Q_INVOKABLE void generateDefaultAudioCodecParameters(TolvaneCommon::Ui::AudioCodecType codec);
  Q_INVOKABLE bool checkDefaultAudioCodecParameters(TolvaneCommon::Ui::AudioCodecType codec) const;
  // One map per abonent ("id", "title", "ioNum", "ioMode", "hasConnections", "boardType"), by
  // channel number, then mode.
  Q_INVOKABLE QVariantList getAudioIoLayout() const;
  // The abonents' objects, made as their entries make them.
  Q_INVOKABLE QList<TolVoder::Ui::AbonentObject*> getAbonentObjects() const;
  // The first abonent's object (a key panel has one), or null.
  Q_INVOKABLE TolVoder::Ui::AbonentObject* getAbonentObject() const;
  // The connection ends of the first abonent, as its object gives them, without making that
  // object: a selection of thousands of devices asks each of them.
  Q_INVOKABLE QList<TolVoder::Ui::IcomAbonentObject*> getAllIcomAbonentObjects() const;
  // Sends, in one device change, the default title of every abonent whose stored title differs.
  // The defaults come from the device's stored title, which the change carries as it is: an
  // unapplied title edit is neither used nor sent. -1 when nothing differs.
  Q_INVOKABLE int resetAllAbonentsTitles();
  // Drops the device's edits and those of every abonent object it has made; makes no new one.
  Q_INVOKABLE void resetDeviceAndAbonentsChanges();

 public slots:
  void setTitle(const QString& value);
  void setComment(const QString& value);
  void setEnabled(bool value);
  void setRecvDelayMax(quint32 value);
  void setRecvDelay(quint32 value);
  void setRtpAudioDataLength(quint32 value);
  void setSignalDeactivationCount(int value);
  void setSignalActivationLevel(float value);
  void setSignalDeactivationLevel(float value);
  void setUseOwnRtpQueueParams(bool value);
  void setStreamingProtocol(TolvaneCommon::Ui::StreamingProtocol value);
  void setStretchBufferType(TolvaneCommon::Ui::StretchBufferType value);
  void setAudioCodecType(TolvaneCommon::Ui::AudioCodecType value);
  void setSyncEnabled(bool value);
  void setSyncPtpEnabled(bool value);
  void setSyncResamplerType(TolvaneCommon::Ui::AudioResamplerType value);
  void setEnableDBLoggingGpio(bool value);

  // Reloads of one value from the entry, after a notification; none runs checkModified.
  void resetTitle();
  void resetComment();
  void resetEnabled();
  void resetRecvDelayMax();
  void resetRecvDelay();
  void resetRtpAudioDataLength();
  void resetSignalDeactivationCount();
  void resetSignalActivationLevel();
  void resetSignalDeactivationLevel();
  void resetUseOwnRtpQueueParams();
  void resetStreamingProtocol();
  void resetStretchBufferType();
  void resetProtocolVersion();
  void resetAudioCodecType();
  void resetSyncEnabled();
  void resetSyncPtpEnabled();
  void resetSyncResamplerType();
  void resetRtpSyncProtocolVersion();
  void resetEnableDBLoggingGpio();
  void resetDeviceConnectionTime();
  void resetDeviceDisconnectTime();
  void resetKp4xxBoardRevision() { emit kp4xxBoardRevisionChanged(); }
  void resetTestModeAboAggregated() { emit testModeAboAggregatedChanged(); }
  void resetPflTypeAboAggregated() { emit pflTypeAboAggregatedChanged(); }
  void resetDiagnosticState() { emit diagnosticStateChanged(); }
  void resetCustomAttributes();
  // Only the values the server changed from `before`, so an unsaved edit of another stays.
  void resetCustomAttributeValues(const QStringList& before);
  void resetAudioCodecParameters();

  void checkModified();
  void checkAbonentsModified();

 signals:
  void audioIoCountChanged();
  void errorMsgChanged();
  void connectionStateChanged();
  void connectionStateA1Changed();
  void connectionStateA2Changed();
  void connectionStateB1Changed();
  void connectionStateB2Changed();
  void ipAddrChanged();
  void ipAddr2Changed();
  void serverRtpPortChanged();
  void buildVersionChanged();
  void buildDateChanged();
  void hardwareFirmwareChanged();
  void frontPanelFirmwareChanged();
  void abonentsCountChanged();
  void titleChanged();
  void commentChanged();
  void enabledChanged();
  void enabledOnServerChanged();
  void recvDelayMaxChanged();
  void recvDelayChanged();
  void rtpAudioDataLengthChanged();
  void signalDeactivationCountChanged();
  void signalActivationLevelChanged();
  void signalDeactivationLevelChanged();
  void useOwnRtpQueueParamsChanged();
  void streamingProtocolChanged();
  void abonentsModifiedChanged();
  void stretchBufferTypeChanged();
  void protocolVersionChanged();
  void audioCodecTypeChanged();
  void syncEnabledChanged();
  void syncPtpEnabledChanged();
  void syncResamplerTypeChanged();
  void rtpSyncProtocolVersionChanged();
  void opusAudioCodecParametersChanged();
  void compressedPcmParamsChanged();
  void deviceConnectionTimeChanged();
  void deviceDisconnectTimeChanged();
  void deviceUptimeChanged();
  void kp4xxBoardRevisionChanged();
  void macAddrChanged();
  void macAddr2Changed();
  void testModeAboAggregatedChanged();
  void pflTypeAboAggregatedChanged();
  void anyAbonentControlledChanged();
  void rtpAudioCodecPresetChanged();
  void vuTextChanged();
  void kp4xxRemoteControlledChanged();
  void diagnosticStateChanged();
  void enableDBLoggingGpioChanged();
  void connectionsChanged();

 protected:
  // The per-channel speaker (or microphone) gains of the device to 0 dB, sent by the editor at
  // once; nothing while invalid.
  void ResetChannelGains(bool speaker) const;
  // The entry's device-specific part while valid, read where it is used: a notification may
  // replace it, so no address into it is kept.
  const DeviceSpecific* StoredSpecific() const;
  // The copy's and the entry's part of one kind, or null when the part is of another kind.
  template <class Part>
  Part* EditedPart() {
    return std::get_if<Part>(&m_copy.specific);
  }
  template <class Part>
  const Part* EditedPart() const {
    return std::get_if<Part>(&m_copy.specific);
  }
  template <class Part>
  const Part* StoredPart() const {
    const DeviceSpecific* stored = StoredSpecific();
    return stored ? std::get_if<Part>(stored) : nullptr;
  }
  const DeviceEntry& EntryRef() const { return m_entry; }
  // False, and the object invalid, once the entry's part is no longer of the copy's kind: the
  // entry then makes an object of the new kind on the next request.
  bool CheckKind();
  // The reload every subclass reset ends with: the copy's part becomes the entry's (same kind,
  // so in place); the modified flag is cleared again, since a reload in between may have set it.
  void ReloadSpecific();
  // A setter of a part value: stores and signals when it differs, then recomputes `modified`.
  template <class O, class T>
  void SetPartValue(T* field, const T& value, void (O::*signal)()) {
    if (field && detail::StoreAndEmit(static_cast<O*>(this), *field, value, signal)) checkModified();
  }
  // A reset of a part value from the stored one; no modified check (the notifications' rule).
  template <class O, class T>
  void ResetPartValue(T* field, const T* stored, void (O::*signal)()) {
    if (field && stored) detail::StoreAndEmit(static_cast<O*>(this), *field, *stored, signal);
  }

 private:
  using Signal = void (DeviceObject::*)();
  // Stores a differing value and emits `signal`; true when it differed.
  template <class T>
  bool Store(T& field, const T& value, Signal signal);
  // Runs checkModified after an effective change.
  void Checked(bool changed) {
    if (changed) checkModified();
  }
  // The entry's record while valid.
  const Device* Record() const;
  Tolvane::Core::DeviceType CoreType() const;
  // The defaults the rules give for the codec, or null.
  std::shared_ptr<media::CodecParameters> DefaultCodecParams(TolvaneCommon::Ui::AudioCodecType codec) const;
  QStringList EntryCustomAttributes() const;
  // Deletes a codec parameter editor whose parameters leave the copy, announcing it.
  template <class ParamsObject>
  void DropParameterEditor(std::unique_ptr<ParamsObject>& params, Signal changed);

  const DeviceEntry& m_entry;
  DeviceConfig m_copy;
  std::unique_ptr<QStringListModel> m_customAttributes;
  CustomAttributeItems m_customAttributeItems;
  bool m_abonentsModified = false;
  std::unique_ptr<OpusAudioParametersObject> m_opus;
  std::unique_ptr<CompressedPcmAudioParametersObject> m_pcm;
};

}  // namespace TolVoder::Ui
