// The custom-attribute filter of the tree proxies: per attribute, the value texts a row must
// have. Attributes are keyed by their id within one tree, never by the data manager's item, so a
// key stays meaningful (or simply finds nothing) when the definitions are rebuilt; every test
// looks the item up again in the source's current list. GUI thread only.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <map>

#include "ui/data/EntryBase.h"
#include "ui/data/IUiDataEditor.h"

namespace TolVoder::Ui {

// Which tree an attribute belongs to: the same id may name an attribute of each.
enum class CustomAttributeTree { Devices, Connections };

// The entry's text of the attribute; invalid when the attribute does not apply to the entry's
// kind or the entry has no value at its position.
QVariant CustomAttributeValue(const CustomAttributeItem& item, const EntryBase& entry);

class CustomAttributeFilter {
 public:
  explicit CustomAttributeFilter(CustomAttributeTree tree) : m_tree(tree) {}

  CustomAttributeTree Tree() const { return m_tree; }
  // Replaces the attribute's accepted texts.
  void Set(const CustomAttributeItem& item, const QStringList& values);
  // True when the attribute had a filter.
  bool Remove(const CustomAttributeItem& item) { return m_values.erase(item.attribute.id) != 0; }
  void Clear() { m_values.clear(); }
  bool Empty() const { return m_values.empty(); }
  // Null when the attribute is not filtered.
  const QSet<QString>* Find(const CustomAttributeItem& item) const;

  // Calls visit(item, accepted texts) for every filtered attribute that still exists in `items`
  // (the source's current list); stops at the first false and returns it.
  template <class Visit>
  bool ForEach(const CustomAttributeItems& items, Visit&& visit) const {
    for (const auto& [id, values] : m_values) {
      const CustomAttributeItem* item = FindById(items, id);
      if (item != nullptr && !visit(*item, values)) return false;
    }
    return true;
  }

  // Through the attribute of a custom role, only one offered as a filter; true when the filter
  // changed hands (set, or removed when it was there).
  bool SetForRole(const CustomAttributeItems& items, int role, const QStringList& values);
  bool RemoveForRole(const CustomAttributeItems& items, int role);

  // The choices of an attribute over the entries that `entries` visits: a map per distinct value
  // ("value", "included"), the empty text first when any entry has it, sorted by lower-case text.
  using EntryVisitor = std::function<void(const EntryBase&)>;
  QVariantList Choices(const CustomAttributeItem& item, const std::function<void(const EntryVisitor&)>& entries) const;

  static const CustomAttributeItem* FindById(const CustomAttributeItems& items, const QString& id);
  // The item whose custom role this is (the first custom role names position 0); null otherwise.
  static const CustomAttributeItem* ItemOfRole(const CustomAttributeItems& items, int role);

 private:
  CustomAttributeTree m_tree;
  std::map<QString, QSet<QString>> m_values;  // attribute id to accepted texts
};

}  // namespace TolVoder::Ui
