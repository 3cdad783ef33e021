/*
 * Adds two switches to the common proxy: the setters hand them to ApplyFilter, which refilters
 * when there is a source, and the row test reads them for each row.
 */
#include "ui/models/AbonentsSortFilterModel.h"

#include "ui/models/ProxyFilterSupport.h"

namespace TolVoder::Ui {

void AbonentsSortFilterModel::setExcludeDectRouterAbonents(bool exclude) {
  ApplyFilter(*this, m_excludeDectRouterAbonents, exclude, &AbonentsSortFilterModel::excludeDectRouterAbonentsChanged);
}

void AbonentsSortFilterModel::setExcludeUnavailableAbonents(bool exclude) {
  ApplyFilter(*this, m_excludeUnavailableAbonents, exclude,
              &AbonentsSortFilterModel::excludeUnavailableAbonentsChanged);
}

// The base class decides last, so the text filter and the hide-all switch only narrow what passes
// here.
bool AbonentsSortFilterModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const {
  const IntercomBaseEntry* entry = ProxyRowEntry(sourceModel()->index(source_row, 0, source_parent));
  if (entry == nullptr || entry->GetEntryType() != EntryType::Abonent) return false;
  // The cast relies on the entry type checked just above.
  const auto& abonent = static_cast<const AbonentEntry&>(*entry);
  if (m_excludeDectRouterAbonents && IsDectRouter(abonent)) return false;
  if (m_excludeUnavailableAbonents && !abonent.abonent.available) return false;
  return BaseSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
}

}  // namespace TolVoder::Ui
