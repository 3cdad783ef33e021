// The members of one connection of the connections tree as a table. QML declares it with the
// tree and the connection's index as root.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/models/BranchTableModel.h"
#include "ui/models/IcomConnectionsTreeModel.h"

namespace TolVoder::Ui {

class IcomConnectionAbonentsTableModel : public BranchTableModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(TolVoder::Ui::IcomConnectionsTreeModel* sourceIcomConnectionsTreeModel READ sourceIcomConnectionsTreeModel
                 WRITE setSourceIcomConnectionsTreeModel NOTIFY sourceIcomConnectionsTreeModelChanged REQUIRED)

 public:
  explicit IcomConnectionAbonentsTableModel(QObject* parent = nullptr)
      : BranchTableModel(EntryType::IcomAbonent, parent) {}

  IcomConnectionsTreeModel* sourceIcomConnectionsTreeModel() const {
    return static_cast<IcomConnectionsTreeModel*>(Tree());
  }
  void setSourceIcomConnectionsTreeModel(IcomConnectionsTreeModel* tree) {
    SetTree(tree);
    emit sourceIcomConnectionsTreeModelChanged();
  }

 signals:
  void sourceIcomConnectionsTreeModelChanged();
};

}  // namespace TolVoder::Ui
