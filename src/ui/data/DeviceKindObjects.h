// The device objects of each device kind: the part of the kind inside the copy, its properties,
// the sub-objects that edit nested settings (screensaver, SIP transports) and the reloads. The
// entry's part is looked up where it is used and never held by address, since a notification may
// replace it; an object whose entry lacks its kind of part, or whose entry's part changes kind,
// is not valid. GUI thread only.
#pragma once

#include <memory>

#include "ui/data/DeviceObject.h"
#include "ui/data/ScreensaverObject.h"
#include "ui/data/UiSipObjects.h"

namespace TolVoder::Ui {

// Keeps the SIP transport settings in an owned sub-object and shows them to QML as one list. QML
// may name this type, as it may the other classes here, but cannot create it; C++ makes it from an
// editor and a device entry.
class DeviceSipProxyObject : public DeviceObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DeviceSipProxyObject is made by its device entry.")
  Q_PROPERTY(QVariantList sipTransportInfo READ sipTransportInfo NOTIFY sipTransportInfoChanged)

 public:
  // Has to leave m_transports set, because sipTransportInfo() dereferences it without a check.
  DeviceSipProxyObject(IUiDataEditor& editor, const DeviceEntry& entry);
  ~DeviceSipProxyObject() override;

  // The list is returned by value and the property has no WRITE, so changing the list in QML
  // leaves the transports as they were. An edit has to go through the sub-object.
  QVariantList sipTransportInfo() const { return m_transports->sipValues(); }
  // A borrowed pointer: m_transports keeps ownership, so the caller must not delete it or use it
  // after this object is gone. It is neither a property nor invokable, so QML cannot reach it from
  // here.
  SipTransportsObject* transports() const { return m_transports.get(); }
  // Overridden because the transports sit in a sub-object of this class that the base reset cannot
  // know about.
  void resetChanges() override;

 public slots:
  // True marks the object modified; false recomputes the flag, so another edit stays visible.
  void setModifiedSlot(bool modified);
  void resetSipTransportInfo();

 signals:
  // Bindings on sipTransportInfo read the list again only on this signal, so any path that changes
  // the transports has to end in it.
  void sipTransportInfoChanged();

 private:
  // Never tested for null by the accessors above, unlike the screensaver pointers of the key
  // panels below. As a member it is destroyed before the DeviceObject base, so the base part is
  // still alive while the transports go.
  std::unique_ptr<SipTransportsObject> m_transports;
};

// Combines read-only board information with screensaver settings that are forwarded to an owned
// sub-object. It does not derive from DeviceKp4xxObject although both carry the same four
// screensaver properties, so a change to how these behave has to be made in both classes.
class DeviceKp404Object : public DeviceObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DeviceKp404Object is made by its device entry.")
  Q_PROPERTY(QString boardInfo READ boardInfo NOTIFY boardInfoChanged)
  Q_PROPERTY(bool useScreensaver READ useScreensaver WRITE setUseScreensaver NOTIFY useScreensaverChanged)
  Q_PROPERTY(
      quint32 screensaverOnTimeS READ screensaverOnTimeS WRITE setScreensaverOnTimeS NOTIFY screensaverOnTimeSChanged)
  Q_PROPERTY(QString screensaverText READ screensaverText WRITE setScreensaverText NOTIFY screensaverTextChanged)
  Q_PROPERTY(bool forcedScreensaver READ forcedScreensaver WRITE setForcedScreensaver NOTIFY forcedScreensaverChanged)

 public:
  DeviceKp404Object(IUiDataEditor& editor, const DeviceEntry& entry);
  ~DeviceKp404Object() override;

  // QML can read this but not set it, since the property has no WRITE; resetBoardInfo() is the
  // slot that goes with it.
  QString boardInfo() const;
  // Without a screensaver object this reads false instead of failing, so QML bindings need no null
  // test of their own.
  bool useScreensaver() const { return m_screensaver && m_screensaver->useScreensaver(); }
  // Zero is also the answer when there is no screensaver object. A caller that must tell a stored
  // 0 from a missing part has to test getScreensaverObject() for null.
  quint32 screensaverOnTimeS() const { return m_screensaver ? m_screensaver->screensaverOnTimeS() : 0; }
  QString screensaverText() const { return m_screensaver ? m_screensaver->screensaverText() : QString(); }
  bool forcedScreensaver() const { return m_screensaver && m_screensaver->forcedScreensaver(); }
  // The base reset knows nothing of the boards or the screensaver sub-object, so this class has to
  // bring in both.
  void resetChanges() override;

  // May return null, and the object stays owned by m_screensaver. The return type is spelled with
  // its namespaces because moc records type names as they are written. The call has no notify
  // signal, so a QML binding on it is not evaluated again when the pointer changes.
  Q_INVOKABLE TolVoder::Ui::DeviceScreensaverConfigObject* getScreensaverObject() const { return m_screensaver.get(); }
  // One map per board, in board order: "boardNum", "boardType" and the board's in and out lines.
  Q_INVOKABLE QVariantList getAudioIoBoardsLayout() const;

 public slots:
  // The value reads back through m_screensaver, so while that pointer is null useScreensaver stays
  // false whatever is passed here. The other three screensaver setters are bound in the same way
  // to their own fallback values.
  void setUseScreensaver(bool value);
  void setScreensaverOnTimeS(quint32 value);
  void setScreensaverText(const QString& value);
  void setForcedScreensaver(bool value);
  void resetBoardInfo();
  // The board list is shown by no property; the copy follows the server so that Apply sends no
  // stale list back.
  void resetBoardInfoExtended();

 signals:
  void boardInfoChanged();
  // The screensaver signals of this object are separate from those of the sub-object. A view bound
  // to the properties here sees an edit made directly on the sub-object only if the matching
  // signal is emitted here too.
  void useScreensaverChanged();
  void screensaverOnTimeSChanged();
  void screensaverTextChanged();
  void forcedScreensaverChanged();

 private:
  // Null is an allowed state: the four screensaver getters then give false, 0 or an empty string,
  // and getScreensaverObject() gives null. New code that uses this pointer has to test it as well.
  std::unique_ptr<DeviceScreensaverConfigObject> m_screensaver;
};

// Common base of the key-panel kinds. The getters read the panel part through Panel(), while the
// screensaver values come from an owned sub-object that may be absent. Subclasses reach the part,
// its stored counterpart and the shared reset steps through the protected section, and extend them
// with their own fields.
class DeviceKp4xxObject : public DeviceObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DeviceKp4xxObject is made by its device entry.")
  Q_PROPERTY(quint32 currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
  Q_PROPERTY(bool micAutoMute READ micAutoMute WRITE setMicAutoMute NOTIFY micAutoMuteChanged)
  Q_PROPERTY(quint32 micAutoMuteOnTimeMin READ micAutoMuteOnTimeMin WRITE setMicAutoMuteOnTimeMin NOTIFY
                 micAutoMuteOnTimeMinChanged)
  Q_PROPERTY(quint32 timeToSwitchToHoldModeMs READ timeToSwitchToHoldModeMs WRITE setTimeToSwitchToHoldModeMs NOTIFY
                 timeToSwitchToHoldModeMsChanged)
  Q_PROPERTY(quint32 voxIndicationDelayS READ voxIndicationDelayS WRITE setVoxIndicationDelayS NOTIFY
                 voxIndicationDelaySChanged)
  Q_PROPERTY(quint32 dialogIndicationDelayS READ dialogIndicationDelayS WRITE setDialogIndicationDelayS NOTIFY
                 dialogIndicationDelaySChanged)
  Q_PROPERTY(
      TolvaneCommon::Ui::EIncomingConnectionIndication incomingConnectionIndication READ incomingConnectionIndication
          WRITE setIncomingConnectionIndication NOTIFY incomingConnectionIndicationChanged)
  Q_PROPERTY(TolvaneCommon::Ui::Kp4xxDeviceClass deviceClass READ deviceClass NOTIFY deviceClassChanged)
  Q_PROPERTY(bool useScreensaver READ useScreensaver WRITE setUseScreensaver NOTIFY useScreensaverChanged)
  Q_PROPERTY(
      quint32 screensaverOnTimeS READ screensaverOnTimeS WRITE setScreensaverOnTimeS NOTIFY screensaverOnTimeSChanged)
  Q_PROPERTY(QString screensaverText READ screensaverText WRITE setScreensaverText NOTIFY screensaverTextChanged)
  Q_PROPERTY(bool forcedScreensaver READ forcedScreensaver WRITE setForcedScreensaver NOTIFY forcedScreensaverChanged)

 public:
  DeviceKp4xxObject(IUiDataEditor& editor, const DeviceEntry& entry);
  ~DeviceKp4xxObject() override;

  // The getter is const and so picks the const overload of Panel(). Reading a property therefore
  // does not go through the overload that puts a default part in place.
  quint32 currentPage() const { return Panel().currentPage; }
  bool micAutoMute() const { return Panel().micAutoMute; }
  quint32 micAutoMuteOnTimeMin() const { return Panel().micAutoMuteOnTimeMin; }
  quint32 timeToSwitchToHoldModeMs() const { return Panel().timeToSwitchToHoldModeMs; }
  // Stored in milliseconds and shown in whole seconds. The integer division drops the rest: 2500
  // ms reads as 2 and 999 ms as 0, so a delay below one second looks like none.
  quint32 voxIndicationDelayS() const { return Panel().voxIndicationDelayMs / 1000; }
  // Rounds down like the vox delay: 1999 ms reads as 1. Writing the shown value back can therefore
  // lose the milliseconds that the stored value had.
  quint32 dialogIndicationDelayS() const { return Panel().dialogIndicationDelayMs / 1000; }
  TolvaneCommon::Ui::EIncomingConnectionIndication incomingConnectionIndication() const {
    return Panel().incomingConnectionIndication;
  }
  // No WRITE goes with this property, so QML cannot choose the class; resetDeviceClass() and
  // deviceClassChanged() are there for a change that comes from elsewhere.
  TolvaneCommon::Ui::Kp4xxDeviceClass deviceClass() const { return Panel().deviceClass; }
  // Reads false once the screensaver object has been dropped, so an invalid panel can still be
  // shown without a null access.
  bool useScreensaver() const { return m_screensaver && m_screensaver->useScreensaver(); }
  quint32 screensaverOnTimeS() const { return m_screensaver ? m_screensaver->screensaverOnTimeS() : 0; }
  QString screensaverText() const { return m_screensaver ? m_screensaver->screensaverText() : QString(); }
  bool forcedScreensaver() const { return m_screensaver && m_screensaver->forcedScreensaver(); }
  // Virtual and replaced again by the subclasses. The shared steps are kept in ResetPanel() so
  // that a subclass can run them and still do its own resets before the part is reloaded.
  void resetChanges() override;

  // Null after DropScreensaver(), so a caller has to test the result and should ask again rather
  // than keep the pointer. Ownership stays with this object.
  Q_INVOKABLE TolVoder::Ui::DeviceScreensaverConfigObject* getScreensaverObject() const { return m_screensaver.get(); }

 public slots:
  void setCurrentPage(quint32 value);
  void setMicAutoMute(bool value);
  void setMicAutoMuteOnTimeMin(quint32 value);
  void setTimeToSwitchToHoldModeMs(quint32 value);
  // Takes seconds, while the getter divides a millisecond field by 1000. A value of 3 reads back
  // as 3 only while that field holds 3000 to 3999, so the factor here and the divisor there must
  // stay in step.
  void setVoxIndicationDelayS(quint32 value);
  // Seconds, as for the vox delay, and tied to a millisecond field in the same way; the two
  // conversions should be changed together.
  void setDialogIndicationDelayS(quint32 value);
  void setIncomingConnectionIndication(TolvaneCommon::Ui::EIncomingConnectionIndication value);
  // With no screensaver object useScreensaver keeps reading false after this call, as the value
  // has no other place to be read from.
  void setUseScreensaver(bool value);
  void setScreensaverOnTimeS(quint32 value);
  void setScreensaverText(const QString& value);
  void setForcedScreensaver(bool value);
  void resetCurrentPage();
  void resetMicAutoMute();
  void resetMicAutoMuteOnTimeMin();
  void resetTimeToSwitchToHoldModeMs();
  void resetVoxIndicationDelayS();
  void resetDialogIndicationDelayS();
  void resetIncomingConnectionIndication();
  void resetDeviceClass();
  // The page names are shown on the slots; the copy follows the server so that Apply sends no
  // stale names back.
  void resetPagesInfo();

 signals:
  void currentPageChanged();
  void micAutoMuteChanged();
  void micAutoMuteOnTimeMinChanged();
  void timeToSwitchToHoldModeMsChanged();
  void voxIndicationDelaySChanged();
  void dialogIndicationDelaySChanged();
  void incomingConnectionIndicationChanged();
  void deviceClassChanged();
  // The screensaver values live in the sub-object, but QML bindings on this device listen to the
  // four signals here. A replaced or dropped sub-object changes what the getters return, so these
  // have to be emitted for the views to follow.
  void useScreensaverChanged();
  void screensaverOnTimeSChanged();
  void screensaverTextChanged();
  void forcedScreensaverChanged();

 protected:
  // The key-panel part of the copy; a default one in place when the copy had none.
  DeviceKp4xxSpecific& Panel();
  // Used by the const getters, here and in subclasses. It must give a usable reference in every
  // state, since the getters read fields from it without any test.
  const DeviceKp4xxSpecific& Panel() const;
  // Hands out a pointer where Panel() hands out a reference, so a caller has to allow for null.
  // Fetch it again for each use instead of keeping it.
  const DeviceKp4xxSpecific* StoredPanel() const;
  // The key-panel resets after the base ones; subclasses add theirs and then reload the part.
  void ResetPanel();
  // A subclass that had to put another part in place (the entry lacks its kind, so the object is
  // invalid) drops the screensaver object made over the part that went.
  void DropScreensaver() { m_screensaver.reset(); }

 private:
  // Made over one particular part, so it must not outlive that part; DropScreensaver() clears it
  // when a subclass puts another one in place. Dropping it emits nothing by itself.
  std::unique_ptr<DeviceScreensaverConfigObject> m_screensaver;
};

// Adds two values of its own to the key-panel base: a stream mode flag and a float amplifier.
// Everything else, including the screensaver object, is inherited.
class DeviceKp401Object : public DeviceKp4xxObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DeviceKp401Object is made by its device entry.")
  Q_PROPERTY(bool streamMode READ streamMode WRITE setStreamMode NOTIFY streamModeChanged)
  Q_PROPERTY(float programModeAmplifier READ programModeAmplifier WRITE setProgramModeAmplifier NOTIFY
                 programModeAmplifierChanged)

 public:
  DeviceKp401Object(IUiDataEditor& editor, const DeviceEntry& entry);

  bool streamMode() const;
  float programModeAmplifier() const;
  // Has to follow the order that ResetPanel() sets: the base and panel resets first, then stream
  // mode and amplifier, and the reload of the part last.
  void resetChanges() override;

 public slots:
  void setStreamMode(bool program);
  void setProgramModeAmplifier(float value);
  void resetStreamMode();
  void resetProgramModeAmplifier();

 signals:
  void streamModeChanged();
  void programModeAmplifierChanged();

 private:
};

// Adds the largest set of settings to the key-panel base, read through Family(): permissions, menu
// items, gains, gain ranges and timeouts. Edits go through the setters, whereas the resetToDef and
// channel gain calls send to the server at once. DeviceKp432Object builds on this class, so a
// change here reaches that kind too.
class DeviceKp412Object : public DeviceKp4xxObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DeviceKp412Object is made by its device entry.")
  Q_PROPERTY(bool useHeadset READ useHeadset WRITE setUseHeadset NOTIFY useHeadsetChanged)
  Q_PROPERTY(quint64 channelMenuInactivityTimeSec READ channelMenuInactivityTimeSec WRITE
                 setChannelMenuInactivityTimeSec NOTIFY channelMenuInactivityTimeSecChanged)
  Q_PROPERTY(bool isolatedChannelModeEnabled READ isolatedChannelModeEnabled WRITE setIsolatedChannelModeEnabled NOTIFY
                 isolatedChannelModeEnabledChanged)
  Q_PROPERTY(
      bool allowChangeIoDevice READ allowChangeIoDevice WRITE setAllowChangeIoDevice NOTIFY allowChangeIoDeviceChanged)
  Q_PROPERTY(bool partnerAutoMuteEnabled READ partnerAutoMuteEnabled WRITE setPartnerAutoMuteEnabled NOTIFY
                 partnerAutoMuteEnabledChanged)
  Q_PROPERTY(qint32 partnerAutoMuteLevelDb READ partnerAutoMuteLevelDb WRITE setPartnerAutoMuteLevelDb NOTIFY
                 partnerAutoMuteLevelDbChanged)
  Q_PROPERTY(
      QString currentFreeChannelAbonentId READ currentFreeChannelAbonentId NOTIFY currentFreeChannelAbonentIdChanged)
  Q_PROPERTY(bool allowSelfWiseMicGain READ allowSelfWiseMicGain WRITE setAllowSelfWiseMicGain NOTIFY
                 allowSelfWiseMicGainChanged)
  Q_PROPERTY(bool allowChannelWiseSpeakerGain READ allowChannelWiseSpeakerGain WRITE setAllowChannelWiseSpeakerGain
                 NOTIFY allowChannelWiseSpeakerGainChanged)
  Q_PROPERTY(bool allowChannelWiseMicGain READ allowChannelWiseMicGain WRITE setAllowChannelWiseMicGain NOTIFY
                 allowChannelWiseMicGainChanged)
  Q_PROPERTY(
      quint32 hideMissedCallTime READ hideMissedCallTime WRITE setHideMissedCallTime NOTIFY hideMissedCallTimeChanged)
  Q_PROPERTY(quint32 freeChannelInactivityTimeoutSec READ freeChannelInactivityTimeoutSec WRITE
                 setFreeChannelInactivityTimeoutSec NOTIFY freeChannelInactivityTimeoutSecChanged)
  Q_PROPERTY(TolvaneCommon::Ui::EPageSwitchingMode pageSwitchingMode READ pageSwitchingMode WRITE setPageSwitchingMode
                 NOTIFY pageSwitchingModeChanged)
  Q_PROPERTY(TolvaneCommon::Ui::EKp4xxIsolatedPageMode isolatedPageMode READ isolatedPageMode WRITE setIsolatedPageMode
                 NOTIFY isolatedPageModeChanged)
  Q_PROPERTY(
      bool allowingOffPartner READ allowingOffPartner WRITE setAllowingOffPartner NOTIFY allowingOffPartnerChanged)
  Q_PROPERTY(bool allowFreeChannelClean READ allowFreeChannelClean WRITE setAllowFreeChannelClean NOTIFY
                 allowFreeChannelCleanChanged)
  Q_PROPERTY(bool allowToReassignSlots READ allowToReassignSlots WRITE setAllowToReassignSlots NOTIFY
                 allowToReassignSlotsChanged)
  Q_PROPERTY(bool allowResetStates READ allowResetStates WRITE setAllowResetStates NOTIFY allowResetStatesChanged)
  Q_PROPERTY(bool allowTransmissionReset READ allowTransmissionReset WRITE setAllowTransmissionReset NOTIFY
                 allowTransmissionResetChanged)
  Q_PROPERTY(bool allowToMuteMicrophone READ allowToMuteMicrophone WRITE setAllowToMuteMicrophone NOTIFY
                 allowToMuteMicrophoneChanged)
  Q_PROPERTY(
      bool allowToMuteSpeaker READ allowToMuteSpeaker WRITE setAllowToMuteSpeaker NOTIFY allowToMuteSpeakerChanged)
  Q_PROPERTY(bool loggingMicSpeakerAdjustment READ loggingMicSpeakerAdjustment WRITE setLoggingMicSpeakerAdjustment
                 NOTIFY loggingMicSpeakerAdjustmentChanged)
  Q_PROPERTY(bool resetSettingsMenuItem READ resetSettingsMenuItem WRITE setResetSettingsMenuItem NOTIFY
                 resetSettingsMenuItemChanged)
  Q_PROPERTY(bool resetAdministratorMenuItem READ resetAdministratorMenuItem WRITE setResetAdministratorMenuItem NOTIFY
                 resetAdministratorMenuItemChanged)
  Q_PROPERTY(bool systemMenuItem READ systemMenuItem WRITE setSystemMenuItem NOTIFY systemMenuItemChanged)
  Q_PROPERTY(float headsetSpeakerGain READ headsetSpeakerGain NOTIFY headsetSpeakerGainChanged)
  Q_PROPERTY(float headsetMicGain READ headsetMicGain NOTIFY headsetMicGainChanged)
  Q_PROPERTY(float deviceSpeakerGain READ deviceSpeakerGain NOTIFY deviceSpeakerGainChanged)
  Q_PROPERTY(float deviceMicGain READ deviceMicGain NOTIFY deviceMicGainChanged)
  Q_PROPERTY(qint32 lowerBoundDeviceMicrophoneGainDb READ lowerBoundDeviceMicrophoneGainDb WRITE
                 setLowerBoundDeviceMicrophoneGainDb NOTIFY deviceMicGainRangeChanged)
  Q_PROPERTY(qint32 upperBoundDeviceMicrophoneGainDb READ upperBoundDeviceMicrophoneGainDb WRITE
                 setUpperBoundDeviceMicrophoneGainDb NOTIFY deviceMicGainRangeChanged)
  Q_PROPERTY(qint32 lowerBoundHeadsetMicrophoneGainDb READ lowerBoundHeadsetMicrophoneGainDb WRITE
                 setLowerBoundHeadsetMicrophoneGainDb NOTIFY headsetMicGainRangeChanged)
  Q_PROPERTY(qint32 upperBoundHeadsetMicrophoneGainDb READ upperBoundHeadsetMicrophoneGainDb WRITE
                 setUpperBoundHeadsetMicrophoneGainDb NOTIFY headsetMicGainRangeChanged)
  Q_PROPERTY(qint32 lowerBoundChannelMicrophoneGainDb READ lowerBoundChannelMicrophoneGainDb WRITE
                 setLowerBoundChannelMicrophoneGainDb NOTIFY channelMicGainRangeChanged)
  Q_PROPERTY(qint32 upperBoundChannelMicrophoneGainDb READ upperBoundChannelMicrophoneGainDb WRITE
                 setUpperBoundChannelMicrophoneGainDb NOTIFY channelMicGainRangeChanged)
  Q_PROPERTY(qint32 lowerBoundDeviceSpeakerGainDb READ lowerBoundDeviceSpeakerGainDb WRITE
                 setLowerBoundDeviceSpeakerGainDb NOTIFY deviceSpeakerGainRangeChanged)
  Q_PROPERTY(qint32 upperBoundDeviceSpeakerGainDb READ upperBoundDeviceSpeakerGainDb WRITE
                 setUpperBoundDeviceSpeakerGainDb NOTIFY deviceSpeakerGainRangeChanged)
  Q_PROPERTY(qint32 lowerBoundHeadsetSpeakerGainDb READ lowerBoundHeadsetSpeakerGainDb WRITE
                 setLowerBoundHeadsetSpeakerGainDb NOTIFY headsetSpeakerGainRangeChanged)
  Q_PROPERTY(qint32 upperBoundHeadsetSpeakerGainDb READ upperBoundHeadsetSpeakerGainDb WRITE
                 setUpperBoundHeadsetSpeakerGainDb NOTIFY headsetSpeakerGainRangeChanged)
  Q_PROPERTY(qint32 lowerBoundChannelSpeakerGainDb READ lowerBoundChannelSpeakerGainDb WRITE
                 setLowerBoundChannelSpeakerGainDb NOTIFY channelSpeakerGainRangeChanged)
  Q_PROPERTY(qint32 upperBoundChannelSpeakerGainDb READ upperBoundChannelSpeakerGainDb WRITE
                 setUpperBoundChannelSpeakerGainDb NOTIFY channelSpeakerGainRangeChanged)
  Q_PROPERTY(quint32 audioDeviceSwitchTimeMs READ audioDeviceSwitchTimeMs WRITE setAudioDeviceSwitchTimeMs NOTIFY
                 audioDeviceSwitchTimeMsChanged)

 public:
  DeviceKp412Object(IUiDataEditor& editor, const DeviceEntry& entry);

  // Like the panel getters, the inline ones here are const and read the const Family() without a
  // test, so that overload must always have a part to refer to.
  bool useHeadset() const { return Family().useHeadset; }
  // Whole seconds from a millisecond field, rounded down: 90500 ms reads as 90, and anything under
  // 1000 ms reads as 0.
  quint64 channelMenuInactivityTimeSec() const { return Family().channelMenuInactivityTimeMs / 1000; }
  bool isolatedChannelModeEnabled() const { return Family().isolatedChannelModeEnabled; }
  bool allowChangeIoDevice() const { return Family().allowChangeIoDevice; }
  bool partnerAutoMuteEnabled() const { return Family().partnerAutoMuteEnabled; }
  qint32 partnerAutoMuteLevelDb() const { return Family().partnerAutoMuteLevelDb; }
  // The names differ along the way: the property and its signal say currentFreeChannelAbonentId,
  // the field is freeChannelAbonent and the slot is resetFreeChannelAbonent(). QML can only read
  // it.
  QString currentFreeChannelAbonentId() const { return Family().freeChannelAbonent; }
  bool allowSelfWiseMicGain() const { return Family().allowSelfWiseMicGain; }
  bool allowChannelWiseSpeakerGain() const { return Family().allowChannelWiseSpeakerGain; }
  bool allowChannelWiseMicGain() const { return Family().allowChannelWiseMicGain; }
  // Passed on exactly as stored, with no conversion; the name gives no unit, so do not assume
  // seconds as for the neighbouring timeouts.
  quint32 hideMissedCallTime() const { return Family().hideMissedCallTime; }
  // This field is already in seconds, so there is no division, unlike
  // channelMenuInactivityTimeSec(), whose field is in milliseconds.
  quint32 freeChannelInactivityTimeoutSec() const { return Family().freeChannelInactivityTimeoutSec; }
  TolvaneCommon::Ui::EPageSwitchingMode pageSwitchingMode() const { return Family().pageSwitchingMode; }
  TolvaneCommon::Ui::EKp4xxIsolatedPageMode isolatedPageMode() const { return Family().isolatedPageMode; }
  bool allowingOffPartner() const { return Family().allowingOffPartner; }
  bool allowFreeChannelClean() const { return Family().allowFreeChannelClean; }
  bool allowToReassignSlots() const { return Family().allowToReassignSlot; }
  bool allowResetStates() const { return Family().allowResetStates; }
  bool allowTransmissionReset() const { return Family().allowTransmissionReset; }
  bool allowToMuteMicrophone() const { return Family().allowToMuteMicrophone; }
  bool allowToMuteSpeaker() const { return Family().allowToMuteSpeaker; }
  bool loggingMicSpeakerAdjustment() const { return Family().loggingMicSpeakerAdjustment; }
  // A getter despite its name: it says whether the menu item is enabled and resets nothing. The
  // setter is setResetSettingsMenuItem() and the reload slot is resetResetSettingsMenuItem().
  bool resetSettingsMenuItem() const { return Family().resetSettingsMenuItem; }
  // Also a plain getter that changes nothing, with its reload in
  // resetResetAdministratorMenuItem().
  bool resetAdministratorMenuItem() const { return Family().resetAdministratorMenuItem; }
  bool systemMenuItem() const { return Family().systemMenuItem; }
  // The four panel gains are read-only properties: QML sees the current value but cannot assign
  // one. From QML they are changed through the resetToDef calls, which send 0 dB.
  float headsetSpeakerGain() const { return Family().headsetSpeakerGain; }
  float headsetMicGain() const { return Family().headsetMicGain; }
  float deviceSpeakerGain() const { return Family().deviceSpeakerGain; }
  float deviceMicGain() const { return Family().deviceMicGain; }
  // The cast cuts off any fraction toward zero, so a lower bound of -12.5 would show as -12. The
  // same holds for all the bounds below, and writing a shown bound back stores the whole number.
  qint32 lowerBoundDeviceMicrophoneGainDb() const { return static_cast<qint32>(Family().deviceMicGainRange.Min); }
  // Toward zero means downward for a positive bound: 6.9 would show as 6.
  qint32 upperBoundDeviceMicrophoneGainDb() const { return static_cast<qint32>(Family().deviceMicGainRange.Max); }
  qint32 lowerBoundHeadsetMicrophoneGainDb() const { return static_cast<qint32>(Family().headsetMicGainRange.Min); }
  qint32 upperBoundHeadsetMicrophoneGainDb() const { return static_cast<qint32>(Family().headsetMicGainRange.Max); }
  qint32 lowerBoundChannelMicrophoneGainDb() const { return static_cast<qint32>(Family().channelMicGainRange.Min); }
  qint32 upperBoundChannelMicrophoneGainDb() const { return static_cast<qint32>(Family().channelMicGainRange.Max); }
  qint32 lowerBoundDeviceSpeakerGainDb() const { return static_cast<qint32>(Family().deviceSpeakerGainRange.Min); }
  qint32 upperBoundDeviceSpeakerGainDb() const { return static_cast<qint32>(Family().deviceSpeakerGainRange.Max); }
  qint32 lowerBoundHeadsetSpeakerGainDb() const { return static_cast<qint32>(Family().headsetSpeakerGainRange.Min); }
  qint32 upperBoundHeadsetSpeakerGainDb() const { return static_cast<qint32>(Family().headsetSpeakerGainRange.Max); }
  qint32 lowerBoundChannelSpeakerGainDb() const { return static_cast<qint32>(Family().channelSpeakerGainRange.Min); }
  qint32 upperBoundChannelSpeakerGainDb() const { return static_cast<qint32>(Family().channelSpeakerGainRange.Max); }
  // The gain to 0 dB, sent at once with every pending edit of the device and its abonents; an
  // invalid object sends nothing. The request id, or -1.
  Q_INVOKABLE int resetToDefHeadsetSpeakerGain();
  // Not to be confused with the slot resetHeadsetMicGain(), which belongs to the reloads: this one
  // changes the gain on the server and takes the other pending edits along.
  Q_INVOKABLE int resetToDefHeadsetMicGain();
  Q_INVOKABLE int resetToDefDeviceSpeakerGain();
  Q_INVOKABLE int resetToDefDeviceMicGain();
  // The per-channel gains of the panel back to 0 dB, sent at once; nothing when invalid.
  Q_INVOKABLE void resetChannelSpeakerGain() { ResetChannelGains(true); }
  // False selects the microphone side and true the speaker side of the shared base helper, so the
  // literals in these two calls must not be swapped.
  Q_INVOKABLE void resetChannelMicGain() { ResetChannelGains(false); }
  // Every shown member menu of the panel's abonents built again from the permissions.
  void resetSpecialAbilities();
  // The cast narrows to 32 bits. If the field is wider, values from 4294967296 ms on would wrap,
  // that one to 0.
  quint32 audioDeviceSwitchTimeMs() const { return static_cast<quint32>(Family().audioDeviceSwitchTimeMs); }
  // Three levels of resets meet here: the device base, the key panel and this family. The family
  // steps are kept in ResetFamily() so that DeviceKp432Object can run them too and add its own.
  void resetChanges() override;

 public slots:
  void setUseHeadset(bool value);
  // Seconds in 64 bits, read back from a millisecond field by dividing by 1000. For 90 to read
  // back as 90 the field must hold 90000 to 90999.
  void setChannelMenuInactivityTimeSec(quint64 value);
  void setIsolatedChannelModeEnabled(bool value);
  void setAllowChangeIoDevice(bool value);
  void setPartnerAutoMuteEnabled(bool value);
  void setPartnerAutoMuteLevelDb(qint32 value);
  void resetUseHeadset();
  void resetChannelMenuInactivityTimeSec();
  void resetIsolatedChannelModeEnabled();
  void resetAllowChangeIoDevice();
  void resetPartnerAutoMuteEnabled();
  void resetPartnerAutoMuteLevelDb();
  void resetFreeChannelAbonent();
  void setAllowSelfWiseMicGain(bool value);
  void resetAllowSelfWiseMicGain();
  void setAllowChannelWiseSpeakerGain(bool value);
  void resetAllowChannelWiseSpeakerGain();
  void setAllowChannelWiseMicGain(bool value);
  void resetAllowChannelWiseMicGain();
  void setHideMissedCallTime(quint32 value);
  void resetHideMissedCallTime();
  // Seconds, and read back without scaling, so a conversion added here would break the getter.
  void setFreeChannelInactivityTimeoutSec(quint32 value);
  void resetFreeChannelInactivityTimeoutSec();
  void setPageSwitchingMode(TolvaneCommon::Ui::EPageSwitchingMode value);
  void resetPageSwitchingMode();
  void setIsolatedPageMode(TolvaneCommon::Ui::EKp4xxIsolatedPageMode value);
  void resetIsolatedPageMode();
  void setAllowingOffPartner(bool value);
  void resetAllowingOffPartner();
  void setAllowFreeChannelClean(bool value);
  void resetAllowFreeChannelClean();
  void setAllowToReassignSlots(bool value);
  // The property and slots use the plural, while the field behind them is allowToReassignSlot.
  void resetAllowToReassignSlots();
  void setAllowResetStates(bool value);
  void resetAllowResetStates();
  void setAllowTransmissionReset(bool value);
  void resetAllowTransmissionReset();
  void setAllowToMuteMicrophone(bool value);
  void resetAllowToMuteMicrophone();
  void setAllowToMuteSpeaker(bool value);
  void resetAllowToMuteSpeaker();
  void setLoggingMicSpeakerAdjustment(bool value);
  void resetLoggingMicSpeakerAdjustment();
  void setResetSettingsMenuItem(bool value);
  // The doubled word is intended: this reloads the value of the property resetSettingsMenuItem,
  // which is itself only a flag.
  void resetResetSettingsMenuItem();
  void setResetAdministratorMenuItem(bool value);
  void resetResetAdministratorMenuItem();
  void setSystemMenuItem(bool value);
  void resetSystemMenuItem();
  // Each range is edited as two separate properties, so between setting one bound and the other
  // the pair can pass through a state that was never meant as a range. Both bounds announce
  // themselves with the same signal.
  void setLowerBoundDeviceMicrophoneGainDb(qint32 value);
  void setUpperBoundDeviceMicrophoneGainDb(qint32 value);
  // One slot serves the whole range, matching the single signal, so lower and upper bound are not
  // reloaded apart from each other.
  void resetDeviceMicGainRange();
  void setLowerBoundHeadsetMicrophoneGainDb(qint32 value);
  void setUpperBoundHeadsetMicrophoneGainDb(qint32 value);
  void resetHeadsetMicGainRange();
  void setLowerBoundChannelMicrophoneGainDb(qint32 value);
  void setUpperBoundChannelMicrophoneGainDb(qint32 value);
  void resetChannelMicGainRange();
  void setLowerBoundDeviceSpeakerGainDb(qint32 value);
  void setUpperBoundDeviceSpeakerGainDb(qint32 value);
  void resetDeviceSpeakerGainRange();
  void setLowerBoundHeadsetSpeakerGainDb(qint32 value);
  void setUpperBoundHeadsetSpeakerGainDb(qint32 value);
  void resetHeadsetSpeakerGainRange();
  void setLowerBoundChannelSpeakerGainDb(qint32 value);
  void setUpperBoundChannelSpeakerGainDb(qint32 value);
  void resetChannelSpeakerGainRange();
  // Belongs to the reloads of the copy. The call that puts the gain to 0 dB on the server is
  // resetToDefHeadsetSpeakerGain().
  void resetHeadsetSpeakerGain();
  void resetHeadsetMicGain();
  void resetDeviceSpeakerGain();
  void resetDeviceMicGain();
  void setAudioDeviceSwitchTimeMs(quint32 value);
  void resetAudioDeviceSwitchTimeMs();

 signals:
  void allowSelfWiseMicGainChanged();
  void allowChannelWiseSpeakerGainChanged();
  void allowChannelWiseMicGainChanged();
  void hideMissedCallTimeChanged();
  void freeChannelInactivityTimeoutSecChanged();
  void pageSwitchingModeChanged();
  void isolatedPageModeChanged();
  void allowingOffPartnerChanged();
  void allowFreeChannelCleanChanged();
  void allowToReassignSlotsChanged();
  void allowResetStatesChanged();
  void allowTransmissionResetChanged();
  void allowToMuteMicrophoneChanged();
  void allowToMuteSpeakerChanged();
  void loggingMicSpeakerAdjustmentChanged();
  void resetSettingsMenuItemChanged();
  void resetAdministratorMenuItemChanged();
  void systemMenuItemChanged();
  void headsetSpeakerGainChanged();
  void headsetMicGainChanged();
  void deviceSpeakerGainChanged();
  void deviceMicGainChanged();
  // NOTIFY signal of both the lower and the upper bound, so one emission makes QML read both
  // again. The other five range signals are shared in the same way.
  void deviceMicGainRangeChanged();
  void headsetMicGainRangeChanged();
  void channelMicGainRangeChanged();
  void deviceSpeakerGainRangeChanged();
  void headsetSpeakerGainRangeChanged();
  void channelSpeakerGainRangeChanged();
  void audioDeviceSwitchTimeMsChanged();
  void useHeadsetChanged();
  void channelMenuInactivityTimeSecChanged();
  void isolatedChannelModeEnabledChanged();
  void allowChangeIoDeviceChanged();
  void partnerAutoMuteEnabledChanged();
  void partnerAutoMuteLevelDbChanged();
  void currentFreeChannelAbonentIdChanged();

 protected:
  // The writable overload. If a part of this kind has to be put in place, the inherited
  // screensaver object refers to the part that went, which is the case DropScreensaver() exists
  // for.
  DeviceKp412Specific& Family();
  const DeviceKp412Specific& Family() const;
  // A pointer for the same reason as StoredPanel(): the entry may hold no part of this kind, so
  // test it before reading fields.
  const DeviceKp412Specific* StoredFamily() const;
  // Protected so that DeviceKp432Object can run the family resets, then its own, and reload the
  // part last, as ResetPanel() allows one level higher.
  void ResetFamily();

 private:
  // Shared code for a mute permission. The field is passed by reference and the notify signal as a
  // member pointer, so one body can serve several properties; the microphone flag tells it which
  // side is meant. The reference points into a part, so the part must not be replaced between
  // fetching the field and this call.
  bool StoreMutePermission(bool& field, bool value, bool microphone, void (DeviceKp412Object::*signal)());
};

// Last step of the key-panel chain: it inherits the panel and family settings and adds a read-only
// matrix id, a tap permission and a tap control mode. Its slot map and row states have no
// properties here, only reload slots and signals.
class DeviceKp432Object : public DeviceKp412Object {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DeviceKp432Object is made by its device entry.")
  Q_PROPERTY(QString matrixId READ matrixId NOTIFY matrixIdChanged)
  Q_PROPERTY(bool allowTap READ allowTap WRITE setAllowTap NOTIFY allowTapChanged)
  Q_PROPERTY(TolvaneCommon::Ui::CommutatorTapControlMode tapControlMode READ tapControlMode WRITE setTapControlMode
                 NOTIFY tapControlModeChanged)

 public:
  DeviceKp432Object(IUiDataEditor& editor, const DeviceEntry& entry);

  // No setter or WRITE goes with it, so QML can show the id but not change it.
  QString matrixId() const;
  bool allowTap() const;
  TolvaneCommon::Ui::CommutatorTapControlMode tapControlMode() const;
  // The longest reset order: device base, panel, family, then the fields of this class, with the
  // reload of the part at the end.
  void resetChanges() override;

 public slots:
  void setAllowTap(bool value);
  void setTapControlMode(TolvaneCommon::Ui::CommutatorTapControlMode value);
  void resetAllowTap();
  void resetTapControlMode();
  // The copy takes the entry's map and rows without a signal of their own: the slot objects and
  // rows read the entry.
  void resetOccupiedSlots();
  void resetAbonentsRowStates();

 signals:
  void matrixIdChanged();
  void allowTapChanged();
  void tapControlModeChanged();
  void occupiedSlotsChanged();
  void abonentsRowStatesChanged();

 private:
};

// Shows the role and operation mode of a trunk. Only the operation mode can be written; the role
// can change solely from outside QML, and so has a reload slot and a signal but no setter.
class DeviceTrunkObject : public DeviceObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DeviceTrunkObject is made by its device entry.")
  Q_PROPERTY(TolvaneCommon::Ui::TrunkRole trunkRole READ trunkRole NOTIFY trunkRoleChanged)
  Q_PROPERTY(TolvaneCommon::Ui::TrunkOperationMode trunkOperationMode READ trunkOperationMode WRITE
                 setTrunkOperationMode NOTIFY trunkOperationModeChanged)

 public:
  DeviceTrunkObject(IUiDataEditor& editor, const DeviceEntry& entry);

  // Reads the reference from Part() without a test, so the const overload must work on an invalid
  // object as well.
  TolvaneCommon::Ui::TrunkRole trunkRole() const { return Part().role; }
  TolvaneCommon::Ui::TrunkOperationMode trunkOperationMode() const { return Part().operationMode; }
  void resetChanges() override;

 public slots:
  void setTrunkOperationMode(TolvaneCommon::Ui::TrunkOperationMode value);
  void resetTrunkOperationMode();
  void resetTrunkRole();

 signals:
  void trunkRoleChanged();
  void trunkOperationModeChanged();

 private:
  // The overload for writing; the inline getters are const and use the one below.
  DeviceTrunkSpecific& Part();
  const DeviceTrunkSpecific& Part() const;
  // Looks the part up at each call through the base template, so the result is current but should
  // not be kept. Being a pointer it has to be tested, unlike the reference from Part().
  const DeviceTrunkSpecific* Stored() const { return StoredPart<DeviceTrunkSpecific>(); }
};

// Holds the grid size, permissions and one timeout of a desktop device. Some property names match
// those of DeviceKp412Object, but the two classes share only DeviceObject, so these are separate
// properties over separate fields and a change to one does not carry over.
class DeviceDesktopObject : public DeviceObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DeviceDesktopObject is made by its device entry.")
  Q_PROPERTY(quint32 layoutColumns READ layoutColumns WRITE setLayoutColumns NOTIFY layoutColumnsChanged)
  Q_PROPERTY(quint32 layoutRows READ layoutRows WRITE setLayoutRows NOTIFY layoutRowsChanged)
  Q_PROPERTY(bool allowChannelWiseSpeakerGain READ allowChannelWiseSpeakerGain WRITE setAllowChannelWiseSpeakerGain
                 NOTIFY allowChannelWiseSpeakerGainChanged)
  Q_PROPERTY(bool allowChannelWiseMicGain READ allowChannelWiseMicGain WRITE setAllowChannelWiseMicGain NOTIFY
                 allowChannelWiseMicGainChanged)
  Q_PROPERTY(bool allowOffPartner READ allowOffPartner WRITE setAllowOffPartner NOTIFY allowOffPartnerChanged)
  Q_PROPERTY(quint32 freeChannelInactivityTimeoutSec READ freeChannelInactivityTimeoutSec WRITE
                 setFreeChannelInactivityTimeoutSec NOTIFY freeChannelInactivityTimeoutSecChanged)

 public:
  DeviceDesktopObject(IUiDataEditor& editor, const DeviceEntry& entry);

  quint32 layoutColumns() const { return Part().layoutColumns; }
  quint32 layoutRows() const { return Part().layoutRows; }
  bool allowChannelWiseSpeakerGain() const { return Part().allowChannelWiseSpeakerGain; }
  bool allowChannelWiseMicGain() const { return Part().allowChannelWiseMicGain; }
  // Named allowOffPartner here but allowingOffPartner on DeviceKp412Object, so QML written for one
  // kind does not find the property on the other.
  bool allowOffPartner() const { return Part().allowOffPartner; }
  // Stored in seconds and returned unscaled.
  quint32 freeChannelInactivityTimeoutSec() const { return Part().freeChannelInactivityTimeoutSec; }
  void resetChanges() override;
  // Calls the base helper with true for the speaker side, as the key panel does. It acts on the
  // channel gains and not on the permission allowChannelWiseSpeakerGain, whose reload is
  // resetAllowChannelWiseSpeakerGain().
  Q_INVOKABLE void resetChannelSpeakerGain() { ResetChannelGains(true); }
  // False is the microphone side.
  Q_INVOKABLE void resetChannelMicGain() { ResetChannelGains(false); }

 public slots:
  void setLayoutColumns(quint32 value);
  void setLayoutRows(quint32 value);
  void setAllowChannelWiseSpeakerGain(bool value);
  void setAllowChannelWiseMicGain(bool value);
  void setAllowOffPartner(bool value);
  void setFreeChannelInactivityTimeoutSec(quint32 value);
  void resetLayoutColumns();
  void resetLayoutRows();
  void resetAllowChannelWiseSpeakerGain();
  void resetAllowChannelWiseMicGain();
  void resetAllowOffPartner();
  void resetFreeChannelInactivityTimeoutSec();

 signals:
  void layoutColumnsChanged();
  void layoutRowsChanged();
  void allowChannelWiseSpeakerGainChanged();
  void allowChannelWiseMicGainChanged();
  void allowOffPartnerChanged();
  void freeChannelInactivityTimeoutSecChanged();

 private:
  DeviceDesktopSpecific& Part();
  // The six inline getters rely on this reference without checking it, so it has to be usable even
  // when the entry holds another kind of part.
  const DeviceDesktopSpecific& Part() const;
  // Fetched anew from the base at each call; test for null and do not keep the result across a
  // notification.
  const DeviceDesktopSpecific* Stored() const { return StoredPart<DeviceDesktopSpecific>(); }
};

// The smallest of the device objects: a read-only service type and a question derived from it.
// There is no setter, so this class adds nothing that QML can edit.
class DevicePandorObject : public DeviceObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("DevicePandorObject is made by its device entry.")
  Q_PROPERTY(TolvaneCommon::Ui::PandorServiceType svcType READ svcType NOTIFY svcTypeChanged)

 public:
  DevicePandorObject(IUiDataEditor& editor, const DeviceEntry& entry);

  TolvaneCommon::Ui::PandorServiceType svcType() const;
  // Synchronization needs the service's audio both ways.
  Q_INVOKABLE bool isRtpSynchronizationApplicable() const;
  void resetChanges() override;

 public slots:
  void resetSvcType();

 signals:
  // Only bindings on svcType follow this signal. isRtpSynchronizationApplicable() is a plain call,
  // so a QML expression that uses it should also read svcType to be evaluated again when the type
  // changes.
  void svcTypeChanged();
};

}  // namespace TolVoder::Ui
