// A table's column titles for one header view, owned by that view. Qt 6.4's header views hang a
// lambda without a context object on their model's headerDataChanged, so a view that is gone
// leaves it behind, and the model's next title change calls into the freed view. A header given
// this object as its model leaves the lambda here instead, and it goes with this object; the
// long-lived table model only ever sees connections that end with their receivers.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractTableModel>
#include <QPointer>

namespace TolvaneCommon::Ui {

class HeaderColumns : public QAbstractTableModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QAbstractItemModel* source READ source WRITE setSource NOTIFY sourceChanged)

 public:
  explicit HeaderColumns(QObject* parent = nullptr);

  QAbstractItemModel* source() const { return m_source; }
  void setSource(QAbstractItemModel* source);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void sourceChanged();

 private:
  QPointer<QAbstractItemModel> m_source;
};

}  // namespace TolvaneCommon::Ui
