// The abonents of one device of the device tree as a table (for a device that always has one
// abonent, that abonent's slots). QML declares it with the tree and the device's index as root.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/models/BranchTableModel.h"
#include "ui/models/DevAboSlotTreeModel.h"

namespace TolVoder::Ui {

class DeviceAbonentsTableModel : public BranchTableModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(TolVoder::Ui::DevAboSlotTreeModel* sourceDevAboSlotTreeModel READ sourceDevAboSlotTreeModel WRITE
                 setSourceDevAboSlotTreeModel NOTIFY sourceDevAboSlotTreeModelChanged REQUIRED)

 public:
  explicit DeviceAbonentsTableModel(QObject* parent = nullptr) : BranchTableModel(EntryType::Abonent, parent) {}

  DevAboSlotTreeModel* sourceDevAboSlotTreeModel() const { return static_cast<DevAboSlotTreeModel*>(Tree()); }
  void setSourceDevAboSlotTreeModel(DevAboSlotTreeModel* tree) {
    SetTree(tree);
    emit sourceDevAboSlotTreeModelChanged();
  }

 signals:
  void sourceDevAboSlotTreeModelChanged();
};

}  // namespace TolVoder::Ui
