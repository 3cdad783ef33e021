#include "uicommon/HeaderColumns.h"

namespace TolvaneCommon::Ui {

HeaderColumns::HeaderColumns(QObject* parent) : QAbstractTableModel(parent) {}

void HeaderColumns::setSource(QAbstractItemModel* source) {
  if (source == m_source) return;
  beginResetModel();
  if (m_source) m_source->disconnect(this);
  m_source = source;
  if (source) {
    connect(source, &QAbstractItemModel::headerDataChanged, this, &HeaderColumns::headerDataChanged);
    // The header only shows the columns: any change of them, or of everything, is a reset here,
    // which is cheap for one row of titles.
    const auto reset = [this] {
      beginResetModel();
      endResetModel();
    };
    connect(source, &QAbstractItemModel::modelReset, this, reset);
    connect(source, &QAbstractItemModel::layoutChanged, this, reset);
    connect(source, &QAbstractItemModel::columnsInserted, this, reset);
    connect(source, &QAbstractItemModel::columnsRemoved, this, reset);
    connect(source, &QAbstractItemModel::columnsMoved, this, reset);
    connect(source, &QObject::destroyed, this, [this] { setSource(nullptr); });
  }
  endResetModel();
  emit sourceChanged();
}

// One row of titles: the source's rows are not the header's business.
int HeaderColumns::rowCount(const QModelIndex& parent) const { return parent.isValid() || !m_source ? 0 : 1; }

int HeaderColumns::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !m_source ? 0 : m_source->columnCount();
}

QVariant HeaderColumns::data(const QModelIndex&, int) const { return {}; }

QVariant HeaderColumns::headerData(int section, Qt::Orientation orientation, int role) const {
  return m_source ? m_source->headerData(section, orientation, role) : QVariant();
}

QHash<int, QByteArray> HeaderColumns::roleNames() const {
  return m_source ? m_source->roleNames() : QAbstractTableModel::roleNames();
}

}  // namespace TolvaneCommon::Ui
