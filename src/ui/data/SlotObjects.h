// The read-only QML objects of the device tree's lower rows: a key slot, one of its input/output
// nodes, and a connection member a node serves. They keep no copy: every value is read from the
// entry while it lives, and their methods reach the related objects (abonent, parent slot,
// members) through those entries, which make them on demand. The only changes they make are a
// slot's collapsed state in the tree and the removal of a member from its panel slot. GUI thread
// only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QString>

#include "ui/data/TolBaseObject.h"
#include "ui/data/UiEnums.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

class AbonentObject;
class IcomAbonentObject;
class SlotEntry;
class SlotIoNodeEntry;
class SlotInConnectionEntry;
class SlotInConnectionObject;

class SlotObject : public TolBaseObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SlotObject is made by its slot entry.")
  Q_MOC_INCLUDE("ui/data/AbonentObject.h")
  Q_MOC_INCLUDE("ui/data/IcomAbonentObject.h")
  Q_PROPERTY(bool isServiceConnection READ isServiceConnection CONSTANT)
  Q_PROPERTY(qulonglong parentDeviceEntryPtr READ parentDeviceEntryPtr CONSTANT)
  Q_PROPERTY(qulonglong parentAbonentEntryPtr READ parentAbonentEntryPtr CONSTANT)
  Q_PROPERTY(QString deviceId READ deviceId CONSTANT)
  Q_PROPERTY(QString title READ getTitle CONSTANT)
  Q_PROPERTY(TolVoder::Ui::SlotType slotType READ slotType CONSTANT)
  Q_PROPERTY(bool occupied READ occupied NOTIFY occupiedChanged)
  Q_PROPERTY(QString abonentId READ abonentId CONSTANT)
  Q_PROPERTY(TolvaneCommon::Ui::DeviceType deviceType READ deviceType CONSTANT)
  Q_PROPERTY(bool isKp412Like READ isKp412Like CONSTANT)
  Q_PROPERTY(bool canSetPageNames READ canSetPageNames CONSTANT)
  Q_PROPERTY(bool collapsed READ collapsed WRITE setCollapsed NOTIFY collapsedChanged)

 public:
  SlotObject(IUiDataEditor& editor, const SlotEntry& entry);

  QString getTitle() const override;
  quint64 entryPtr() const override;
  QString id() const override;
  EntryType type() const override { return EntryType::Slot; }

  bool isServiceConnection() const;
  qulonglong parentDeviceEntryPtr() const;
  qulonglong parentAbonentEntryPtr() const;
  QString deviceId() const;
  SlotType slotType() const { return m_slotType; }
  // True while invalid: a slot of unknown use offers nothing to assign.
  bool occupied() const;
  QString abonentId() const;
  TolvaneCommon::Ui::DeviceType deviceType() const;
  bool isKp412Like() const;
  bool canSetPageNames() const;
  bool collapsed() const;
  void setCollapsed(bool collapsed);

  // Takes the member off this panel slot (onto a permanent free slot); -1 unless exactly one
  // member uses the slot.
  Q_INVOKABLE int removeSlotAssignment();
  Q_INVOKABLE TolVoder::Ui::IcomAbonentObject* getSelfIcomAbonentObject() const;
  Q_INVOKABLE TolVoder::Ui::IcomAbonentObject* getPartnerIcomAbonentObject() const;
  Q_INVOKABLE TolVoder::Ui::SlotInConnectionObject* getSomePartnerSlotInConnectionObject() const;
  Q_INVOKABLE TolVoder::Ui::SlotInConnectionObject* checkGetSlotInConnectionObject() const;
  // The slot positions of the slot's only member; 0 without exactly one.
  Q_INVOKABLE int getSlotsCount() const;
  Q_INVOKABLE TolVoder::Ui::AbonentObject* getAbonentObject() const;
  Q_INVOKABLE QList<TolVoder::Ui::AbonentObject*> getAbonentObjects() const;
  Q_INVOKABLE QString getChannelPageName() const;
  // 0 for a free slot and for an abonent without pages.
  Q_INVOKABLE int getChannelPageIdx() const;
  Q_INVOKABLE bool isSelectorLayout() const;
  Q_INVOKABLE bool isSelectorLayoutAssigned() const;

 signals:
  void occupiedChanged();
  void connectionsChanged();
  void collapsedChanged();

 private:
  // The entry while valid, else null.
  const SlotEntry* Entry() const;

  IUiDataEditor& m_editor;
  const SlotEntry& m_entry;
  const SlotType m_slotType;
};

class SlotIoNodeObject : public TolBaseObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SlotIoNodeObject is made by its node entry.")
  Q_MOC_INCLUDE("ui/data/IcomAbonentObject.h")

 public:
  SlotIoNodeObject(IUiDataEditor& editor, const SlotIoNodeEntry& entry);

  QString getTitle() const override;
  quint64 entryPtr() const override;
  QString id() const override;
  EntryType type() const override { return EntryType::SlotIoNode; }

  Q_INVOKABLE TolVoder::Ui::IcomAbonentObject* getSelfIcomAbonentObject() const;
  Q_INVOKABLE TolVoder::Ui::SlotObject* getParentSlotObject() const;
  Q_INVOKABLE TolVoder::Ui::SlotInConnectionObject* checkGetSlotInConnectionObject() const;
  Q_INVOKABLE TolVoder::Ui::SlotInConnectionObject* getSomePartnerSlotInConnectionObject() const;

 private:
  const SlotIoNodeEntry* Entry() const;

  IUiDataEditor& m_editor;
  const SlotIoNodeEntry& m_entry;
};

class SlotInConnectionObject : public TolBaseObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("SlotInConnectionObject is made by its entry.")
  Q_MOC_INCLUDE("ui/data/IcomAbonentObject.h")

 public:
  SlotInConnectionObject(IUiDataEditor& editor, const SlotInConnectionEntry& entry);

  QString getTitle() const override;
  quint64 entryPtr() const override;
  QString id() const override;
  EntryType type() const override { return EntryType::SlotInConnection; }

  Q_INVOKABLE TolVoder::Ui::IcomAbonentObject* getSelfIcomAbonentObject() const;
  Q_INVOKABLE TolVoder::Ui::SlotObject* getParentSlotObject() const;
  Q_INVOKABLE TolVoder::Ui::SlotInConnectionObject* getSomePartnerSlotInConnectionObject() const;

 private:
  const SlotInConnectionEntry* Entry() const;

  IUiDataEditor& m_editor;
  const SlotInConnectionEntry& m_entry;
};

}  // namespace TolVoder::Ui
