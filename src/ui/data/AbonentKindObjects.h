// The abonent objects of the DECT, gateway-channel (with its microphone-board variant), trunk and
// virtual kinds: the part of the kind inside the copy, its properties and reloads. The entry's
// part is looked up where it is used; once it changes kind the object is not valid. GUI thread
// only.
#pragma once

#include <QVariantList>

#include "ui/data/AbonentObject.h"

namespace TolVoder::Ui {

class AbonentDectSpecificObject : public AbonentObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("AbonentDectSpecificObject is made by its abonent entry.")
  Q_PROPERTY(QString dectUnitId READ dectUnitId NOTIFY dectUnitIdChanged)
  Q_PROPERTY(QString connectedDeviceChannelId READ connectedDeviceChannelId NOTIFY connectedDeviceChannelIdChanged)
  Q_PROPERTY(TolvaneCommon::Ui::DectAbonentType dectAbonentType READ dectAbonentType CONSTANT)
  Q_PROPERTY(TolvaneCommon::Ui::DectCtrlType dectUnitType READ dectUnitType CONSTANT)
  Q_PROPERTY(QString connectedDeviceId READ connectedDeviceId NOTIFY connectedDeviceIdChanged)
  Q_PROPERTY(
      TolvaneCommon::Ui::DeviceConnectionState connectionState READ connectionState NOTIFY connectionStateChanged)
  Q_PROPERTY(bool isolatedChannelModeEnabled READ isolatedChannelModeEnabled WRITE setIsolatedChannelModeEnabled NOTIFY
                 isolatedChannelModeEnabledChanged)

 public:
  AbonentDectSpecificObject(IUiDataEditor& editor, const AbonentEntry& entry);

  QString dectUnitId() const { return Part().dectUnitId; }
  QString connectedDeviceChannelId() const { return Part().deviceChannelId; }
  TolvaneCommon::Ui::DectAbonentType dectAbonentType() const { return Part().dectAbonentType; }
  TolvaneCommon::Ui::DectCtrlType dectUnitType() const { return Part().dectUnitType; }
  QString connectedDeviceId() const { return Part().deviceId; }
  // The entry's, not the copy's.
  TolvaneCommon::Ui::DeviceConnectionState connectionState() const;
  bool isolatedChannelModeEnabled() const;
  void resetChanges() override;
  // The router abonent stays with its device.
  Q_INVOKABLE bool canBeRemoved() const override;

 public slots:
  void setIsolatedChannelModeEnabled(bool enabled);
  void resetDectUnitId();
  void resetConnectedDeviceChannelId();
  void resetConnectedDeviceId();
  void resetConnectionState();
  void resetIsolatedChannelModeEnabled();

 signals:
  void dectUnitIdChanged();
  void connectedDeviceChannelIdChanged();
  void connectedDeviceIdChanged();
  void connectionStateChanged();
  void isolatedChannelModeEnabledChanged();

 private:
  AbonentDectSpecific& Part();
  const AbonentDectSpecific& Part() const;
  const AbonentDectSpecific* Stored() const;
  template <class T>
  void Reset(T AbonentDectSpecific::*member, void (AbonentDectSpecificObject::*signal)());
};

class AbonentKp404SpecificObject : public AbonentObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("AbonentKp404SpecificObject is made by its abonent entry.")
  Q_PROPERTY(TolvaneCommon::Ui::Kp404BoardType boardType READ boardType NOTIFY boardTypeChanged)

 public:
  AbonentKp404SpecificObject(IUiDataEditor& editor, const AbonentEntry& entry);

  TolvaneCommon::Ui::Kp404BoardType boardType() const { return Part().boardType; }
  void resetChanges() override;

 public slots:
  void resetBoardType();

 signals:
  void boardTypeChanged();

 protected:
  // The board part's kind takes part: the class was chosen by it too.
  bool KindMatches() const override;
  AbonentKp404Specific& Part();
  const AbonentKp404Specific& Part() const;
  const AbonentKp404Specific* Stored() const;
  // The base reset and the board type; subclasses add theirs.
  void ResetGateway();
};

class AbonentKp404SpecificMicObject : public AbonentKp404SpecificObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("AbonentKp404SpecificMicObject is made by its abonent entry.")
  Q_PROPERTY(int gain READ gain WRITE setGain NOTIFY gainChanged)
  Q_PROPERTY(TolvaneCommon::Ui::Kp404MicBoardGainAdjustingMode gainAdjustingMode READ gainAdjustingMode WRITE
                 setGainAdjustingMode NOTIFY gainAdjustingModeChanged)
  Q_PROPERTY(bool phantomPower READ phantomPower WRITE setPhantomPower NOTIFY phantomPowerChanged)

 public:
  AbonentKp404SpecificMicObject(IUiDataEditor& editor, const AbonentEntry& entry);

  int gain() const { return Mic().inGain; }
  TolvaneCommon::Ui::Kp404MicBoardGainAdjustingMode gainAdjustingMode() const { return Mic().gainAdjustingMode; }
  // Output 3 of the board feeds the phantom power.
  bool phantomPower() const;
  std::vector<std::uint32_t> gpoList() const { return Mic().gpoList; }
  void resetChanges() override;
  // The flag is recomputed first, then the differing fields are written.
  bool applyChangesTo(RestApi::Abonent& abonent) override;

 public slots:
  void setGain(int gain);
  void setGainAdjustingMode(TolvaneCommon::Ui::Kp404MicBoardGainAdjustingMode mode);
  void setPhantomPower(bool on);
  void resetGain();
  void resetGainAdjustingMode();
  void resetPhantomPower();

 signals:
  void gainChanged();
  void gainAdjustingModeChanged();
  void phantomPowerChanged();

 private:
  AbonentKp404SpecificMic& Mic();
  const AbonentKp404SpecificMic& Mic() const;
  const AbonentKp404SpecificMic* StoredMic() const;
  bool doSetGpoList(const std::vector<std::uint32_t>& list);
};

class AbonentTrunkObject : public AbonentObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("AbonentTrunkObject is made by its abonent entry.")
  Q_PROPERTY(QString linkedAbonentId READ linkedAbonentId NOTIFY linkedAbonentIdChanged)
  Q_PROPERTY(TolvaneCommon::Ui::TrunkRole trunkRole READ trunkRole CONSTANT)

 public:
  AbonentTrunkObject(IUiDataEditor& editor, const AbonentEntry& entry);

  // The entry's link; empty once invalid.
  QString linkedAbonentId() const;
  TolvaneCommon::Ui::TrunkRole trunkRole() const;
  void resetChanges() override;

 public slots:
  void resetlinkedAbonentId();

 signals:
  void linkedAbonentIdChanged();
};

class AbonentVirtualSpecificObject : public AbonentObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("AbonentVirtualSpecificObject is made by its abonent entry.")
  Q_PROPERTY(QString mappedAboId READ mappedAboId WRITE setMappedAboId NOTIFY mappedAboIdChanged)
  Q_PROPERTY(QVariantList otherAboIdForMapping READ otherAboIdForMapping NOTIFY otherAboIdForMappingChanged)

 public:
  AbonentVirtualSpecificObject(IUiDataEditor& editor, const AbonentEntry& entry);

  QString mappedAboId() const;
  QVariantList otherAboIdForMapping() const { return m_otherAboIdForMapping; }
  void resetChanges() override;
  // The mapping was edited and not applied: the screens ask before the selection moves.
  Q_INVOKABLE bool forcedUnsavedChangesDialog() const override;
  Q_INVOKABLE void deleteMappedAboId();
  // The device's virtual abonents this one may map to, by the entries' stored mappings: those
  // mapped to nothing or to this abonent (itself included). `notify` signals even when unchanged.
  void rebuildOtherAboId(bool notify);

 public slots:
  void setMappedAboId(const QString& abo_id);
  void resetMappedAboId();

 signals:
  void mappedAboIdChanged();
  void otherAboIdForMappingChanged();

 private:
  AbonentVirtualSpecific* Edited();
  const AbonentVirtualSpecific* Edited() const;
  const AbonentVirtualSpecific* Stored() const;
  bool doSetMappedAboId(const QString& abo_id);

  QVariantList m_otherAboIdForMapping;
};

}  // namespace TolVoder::Ui
