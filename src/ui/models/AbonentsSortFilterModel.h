// The sort and filter view over a flat table of abonents (one device's): the common proxy plus
// switches hiding the router abonents of DECT devices and the abonents that are not available;
// rows that are not abonents are never shown. GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/models/BaseSortFilterProxyModel.h"

namespace TolVoder::Ui {

class AbonentsSortFilterModel : public BaseSortFilterProxyModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool excludeDectRouterAbonents READ excludeDectRouterAbonents WRITE setExcludeDectRouterAbonents NOTIFY
                 excludeDectRouterAbonentsChanged)
  Q_PROPERTY(bool excludeUnavailableAbonents READ excludeUnavailableAbonents WRITE setExcludeUnavailableAbonents NOTIFY
                 excludeUnavailableAbonentsChanged)

 public:
  explicit AbonentsSortFilterModel(QObject* parent = nullptr) : BaseSortFilterProxyModel(parent) {}

  bool excludeDectRouterAbonents() const { return m_excludeDectRouterAbonents; }
  void setExcludeDectRouterAbonents(bool exclude);
  bool excludeUnavailableAbonents() const { return m_excludeUnavailableAbonents; }
  void setExcludeUnavailableAbonents(bool exclude);

 signals:
  void excludeDectRouterAbonentsChanged();
  void excludeUnavailableAbonentsChanged();

 protected:
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

 private:
  bool m_excludeDectRouterAbonents = true;
  bool m_excludeUnavailableAbonents = false;
};

}  // namespace TolVoder::Ui
