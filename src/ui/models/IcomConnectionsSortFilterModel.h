// The filter over the intercom connections tree: the common proxy's columns, text and sort, plus
// connection type, subtype and commutation sets, a fixed condition keeping only the automatic and
// administrative groups, and custom attributes of group connections. An end (member) row follows
// its connection. GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>

#include "ui/models/BaseSortFilterProxyModel.h"
#include "ui/models/CustomAttributeFilter.h"
#include "ui/models/IcomConnectionsTreeModel.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

class IcomConnectionEntry;

class IcomConnectionsSortFilterModel : public BaseSortFilterProxyModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(TolVoder::Ui::IcomConnectionsTreeModel* sourceIcomConnectionsTreeModel READ sourceIcomConnectionsTreeModel
                 WRITE setSourceIcomConnectionsTreeModel NOTIFY sourceIcomConnectionsTreeModelChanged)
  // Sets of enumeration values, assigned from arrays of numbers.
  Q_PROPERTY(QList<int> connectionTypeFilter READ connectionTypeFilter WRITE setConnectionTypeFilter NOTIFY
                 connectionTypeFilterChanged)
  Q_PROPERTY(QList<int> subtypeFilter READ subtypeFilter WRITE setSubtypeFilter NOTIFY subtypeFilterChanged)
  Q_PROPERTY(QList<int> commutationTypeFilter READ commutationTypeFilter WRITE setCommutationTypeFilter NOTIFY
                 commutationTypeFilterChanged)
  Q_PROPERTY(
      ConditionFilter conditionFilter READ conditionFilter WRITE setConditionFilter NOTIFY conditionFilterChanged)

 public:
  enum ConditionFilter : int { None = 0, IncludeOnlyAutoGroupsOrVoderGroups = 1 };
  Q_ENUM(ConditionFilter)

  explicit IcomConnectionsSortFilterModel(QObject* parent = nullptr);

  IcomConnectionsTreeModel* sourceIcomConnectionsTreeModel() const { return m_tree; }
  void setSourceIcomConnectionsTreeModel(IcomConnectionsTreeModel* tree);
  QList<int> connectionTypeFilter() const;
  void setConnectionTypeFilter(const QList<int>& types);
  QList<int> subtypeFilter() const;
  void setSubtypeFilter(const QList<int>& subtypes);
  QList<int> commutationTypeFilter() const;
  void setCommutationTypeFilter(const QList<int>& types);
  ConditionFilter conditionFilter() const { return m_conditionFilter; }
  void setConditionFilter(ConditionFilter filter);

  Q_INVOKABLE bool checkIndexReachable(const QPersistentModelIndex& proxy_idx) const;
  Q_INVOKABLE QVariantList getCustomAttributeFilterValuesByIdx(int filter_attr_idx) const;
  Q_INVOKABLE void setCustomAttributeIncludedValues(int filter_attr_role, const QStringList& included_values);
  Q_INVOKABLE void setCustomAttributeIncludeAll(int filter_attr_role);
  const CustomAttributeItem* getCustomAttributeItemByRole(int role) const;

 signals:
  void sourceIcomConnectionsTreeModelChanged();
  void connectionTypeFilterChanged();
  void subtypeFilterChanged();
  void commutationTypeFilterChanged();
  void conditionFilterChanged();

 protected:
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

 private:
  template <class T>
  void Apply(T& member, T value, void (IcomConnectionsSortFilterModel::*changed)());
  bool AcceptsConnection(const IcomConnectionEntry& connection) const;
  CustomAttributeItems ModelAttributes() const;

  QPointer<IcomConnectionsTreeModel> m_tree;
  QMetaObject::Connection m_resetConnection;
  QSet<TolvaneCommon::Ui::IntercomConnectionType> m_connectionTypeFilter;
  QSet<TolvaneCommon::Ui::IntercomConnectionSubtype> m_subtypeFilter;
  QSet<TolvaneCommon::Ui::IntercomCommutationType> m_commutationTypeFilter;
  CustomAttributeFilter m_customAttributeFilters{CustomAttributeTree::Connections};
  ConditionFilter m_conditionFilter = None;
};

}  // namespace TolVoder::Ui
