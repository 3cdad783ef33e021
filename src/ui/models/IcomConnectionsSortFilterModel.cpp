#include "ui/models/IcomConnectionsSortFilterModel.h"

#include "ui/data/ConnectionEntries.h"
#include "ui/models/ProxyFilterSupport.h"

namespace TolVoder::Ui {

namespace U = TolvaneCommon::Ui;

IcomConnectionsSortFilterModel::IcomConnectionsSortFilterModel(QObject* parent) : BaseSortFilterProxyModel(parent) {}

void IcomConnectionsSortFilterModel::setSourceIcomConnectionsTreeModel(IcomConnectionsTreeModel* tree) {
  disconnect(m_resetConnection);
  const bool changed = tree != m_tree;
  m_tree = tree;
  setSourceBaseItemModel(tree);
  if (tree != nullptr)
    m_resetConnection = connect(tree, &EntryTreeModel::customAttributesReset, this, [this] {
      m_customAttributeFilters.Clear();
      invalidate();
    });
  if (changed) emit sourceIcomConnectionsTreeModelChanged();
}

QList<int> IcomConnectionsSortFilterModel::connectionTypeFilter() const { return SortedInts(m_connectionTypeFilter); }
void IcomConnectionsSortFilterModel::setConnectionTypeFilter(const QList<int>& types) {
  ApplyFilter(*this, m_connectionTypeFilter, EnumSet<U::IntercomConnectionType>(types),
              &IcomConnectionsSortFilterModel::connectionTypeFilterChanged);
}
QList<int> IcomConnectionsSortFilterModel::subtypeFilter() const { return SortedInts(m_subtypeFilter); }
void IcomConnectionsSortFilterModel::setSubtypeFilter(const QList<int>& subtypes) {
  ApplyFilter(*this, m_subtypeFilter, EnumSet<U::IntercomConnectionSubtype>(subtypes),
              &IcomConnectionsSortFilterModel::subtypeFilterChanged);
}
QList<int> IcomConnectionsSortFilterModel::commutationTypeFilter() const { return SortedInts(m_commutationTypeFilter); }
void IcomConnectionsSortFilterModel::setCommutationTypeFilter(const QList<int>& types) {
  ApplyFilter(*this, m_commutationTypeFilter, EnumSet<U::IntercomCommutationType>(types),
              &IcomConnectionsSortFilterModel::commutationTypeFilterChanged);
}
void IcomConnectionsSortFilterModel::setConditionFilter(ConditionFilter filter) {
  ApplyFilter(*this, m_conditionFilter, filter, &IcomConnectionsSortFilterModel::conditionFilterChanged);
}

bool IcomConnectionsSortFilterModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const {
  if (m_tree.isNull() || !valid()) return false;
  const IntercomBaseEntry* entry = ProxyRowEntry(sourceModel()->index(source_row, 0, source_parent));
  if (entry == nullptr) return false;
  const IcomConnectionEntry* connection = nullptr;
  if (entry->GetEntryType() == EntryType::IcomConnection) connection = static_cast<const IcomConnectionEntry*>(entry);
  else if (entry->GetEntryType() == EntryType::IcomAbonent)
    connection = static_cast<const IcomAbonentEntry*>(entry)->connection;
  if (connection != nullptr && !AcceptsConnection(*connection)) return false;
  return BaseSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
}

bool IcomConnectionsSortFilterModel::AcceptsConnection(const IcomConnectionEntry& connection) const {
  const IcomConnection& record = connection.record;
  if (!m_connectionTypeFilter.isEmpty() && !m_connectionTypeFilter.contains(record.connectionType)) return false;
  if (!m_subtypeFilter.isEmpty() && !m_subtypeFilter.contains(record.subtype)) return false;
  if (!m_commutationTypeFilter.isEmpty() && !m_commutationTypeFilter.contains(record.commutationType)) return false;
  const bool group = record.connectionType == U::IntercomConnectionType::GroupConnection;
  if (m_conditionFilter == IncludeOnlyAutoGroupsOrVoderGroups) {
    if (!group || (record.subtype != U::IntercomConnectionSubtype::MultiabonentReferenced &&
                   record.commutationType != U::IntercomCommutationType::Voder))
      return false;
  } else if (!group) {
    return true;
  }
  if (m_customAttributeFilters.Empty()) return true;
  return m_customAttributeFilters.ForEach(
      ModelAttributes(), [&](const CustomAttributeItem& item, const QSet<QString>& accepted) {
        if (!item.attribute.enableForGroups || item.valueIndex < 0 || accepted.isEmpty()) return true;
        const QVariant value = CustomAttributeValue(item, connection);
        return value.isValid() && accepted.contains(value.toString());
      });
}

bool IcomConnectionsSortFilterModel::checkIndexReachable(const QPersistentModelIndex& proxy_idx) const {
  if (!proxy_idx.isValid() || proxy_idx.model() != this) return false;
  const QModelIndex source = mapToSourceDataModel(proxy_idx);
  const IntercomBaseEntry* entry = ProxyRowEntry(source);
  if (entry == nullptr) return false;
  if (entry->GetEntryType() != EntryType::IcomAbonent) return true;
  const QModelIndex connection = mapFromSourceDataModel(source.parent());
  return connection.isValid() && checkIndex(connection);
}

CustomAttributeItems IcomConnectionsSortFilterModel::ModelAttributes() const {
  return m_tree.isNull() ? CustomAttributeItems{} : m_tree->GetDataSource().GetGroupModelCustomAttributes();
}

const CustomAttributeItem* IcomConnectionsSortFilterModel::getCustomAttributeItemByRole(int role) const {
  return CustomAttributeFilter::ItemOfRole(ModelAttributes(), role);
}

void IcomConnectionsSortFilterModel::setCustomAttributeIncludedValues(int filter_attr_role,
                                                                      const QStringList& included_values) {
  if (m_customAttributeFilters.SetForRole(ModelAttributes(), filter_attr_role, included_values) && valid())
    invalidate();
}

void IcomConnectionsSortFilterModel::setCustomAttributeIncludeAll(int filter_attr_role) {
  if (m_customAttributeFilters.RemoveForRole(ModelAttributes(), filter_attr_role) && valid()) invalidate();
}

QVariantList IcomConnectionsSortFilterModel::getCustomAttributeFilterValuesByIdx(int filter_attr_idx) const {
  if (m_tree.isNull() || filter_attr_idx < 0) return {};
  const IIcomConnDataSource& source = m_tree->GetDataSource();
  const CustomAttributeItems filters = source.GetGroupFilterCustomAttributes();
  if (filter_attr_idx >= filters.size()) return {};
  const CustomAttributeItem& item = filters[filter_attr_idx].get();
  return m_customAttributeFilters.Choices(item, [&](const CustomAttributeFilter::EntryVisitor& visit) {
    for (const IcomConnectionEntry& connection : source.GetIcomConnsList()) visit(connection);
  });
}

}  // namespace TolVoder::Ui
