/*
 * Reads an entry's text for a custom attribute and keeps the texts a proxy lets through. A change
 * made by role is resolved to an item by ItemOfRole and stored under that item's id, where Find
 * and Choices read it back. The attribute list is passed in for each call that needs it and is not
 * kept.
 */
#include "ui/models/CustomAttributeFilter.h"

#include <QVariantMap>
#include <algorithm>

#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/UiEnums.h"

namespace TolVoder::Ui {

QVariant CustomAttributeValue(const CustomAttributeItem& item, const EntryBase& entry) {
  // One value position per attribute: it applies to the kinds the attribute is enabled for.
  const QStringList* values = nullptr;
  switch (entry.GetEntryType()) {
    case EntryType::Device:
      if (item.attribute.enableForDevices) values = &static_cast<const DeviceEntry&>(entry).customAttributeValues;
      break;
    case EntryType::Abonent:
      if (item.attribute.enableForAbonents) values = &static_cast<const AbonentEntry&>(entry).customAttributeValues;
      break;
    case EntryType::IcomConnection: {
      const auto& connection = static_cast<const IcomConnectionEntry&>(entry);
      // A connection that is not a group has no value, even when the attribute is enabled for
      // groups.
      if (item.attribute.enableForGroups && connection.IsGroup()) values = &connection.customAttributeValues;
      break;
    }
    default: break;
  }
  // An entry with 3 texts and a valueIndex of 3 gives an invalid QVariant. An empty text within
  // range is still a valid value, and Choices relies on that difference.
  if (values == nullptr || item.valueIndex < 0 || item.valueIndex >= values->size()) return {};
  return values->at(item.valueIndex);
}

void CustomAttributeFilter::Set(const CustomAttributeItem& item, const QStringList& values) {
  m_values[item.attribute.id] = QSet<QString>(values.begin(), values.end());
}

// The pointer leads into the map, so it must not be used after the attribute's filter is removed
// or cleared.
const QSet<QString>* CustomAttributeFilter::Find(const CustomAttributeItem& item) const {
  const auto found = m_values.find(item.attribute.id);
  return found == m_values.end() ? nullptr : &found->second;
}

bool CustomAttributeFilter::SetForRole(const CustomAttributeItems& items, int role, const QStringList& values) {
  const CustomAttributeItem* item = ItemOfRole(items, role);
  if (item == nullptr || item->filterIndex < 0) return false;
  Set(*item, values);
  return true;
}

bool CustomAttributeFilter::RemoveForRole(const CustomAttributeItems& items, int role) {
  const CustomAttributeItem* item = ItemOfRole(items, role);
  return item != nullptr && item->filterIndex >= 0 && Remove(*item);
}

QVariantList CustomAttributeFilter::Choices(const CustomAttributeItem& item,
                                            const std::function<void(const EntryVisitor&)>& entries) const {
  QSet<QString> values;
  bool hasEmpty = false;
  entries([&](const EntryBase& entry) {
    const QVariant value = CustomAttributeValue(item, entry);
    if (!value.isValid()) return;
    if (const QString text = value.toString(); text.isEmpty()) hasEmpty = true;
    else values.insert(text);
  });
  // Without a filter on the attribute every choice is marked as included.
  const QSet<QString>* accepted = Find(item);
  auto choice = [accepted](const QString& value) {
    return QVariantMap{{"value", value}, {"included", accepted == nullptr || accepted->contains(value)}};
  };
  struct Sorted {
    QString key;
    QVariant choice;
  };
  std::vector<Sorted> sorted;
  sorted.reserve(static_cast<std::size_t>(values.size()) + 1);
  if (hasEmpty) sorted.push_back({QString(), choice(QString())});
  // The key serves the order only: "Ab" and "ab" share one key but stay two choices.
  for (const QString& value : values) sorted.push_back({value.toLower(), choice(value)});
  std::sort(sorted.begin(), sorted.end(), [](const Sorted& l, const Sorted& r) { return l.key < r.key; });
  QVariantList list;
  list.reserve(static_cast<qsizetype>(sorted.size()));
  for (auto& entry : sorted) list << std::move(entry.choice);
  return list;
}

const CustomAttributeItem* CustomAttributeFilter::FindById(const CustomAttributeItems& items, const QString& id) {
  for (const auto& item : items)
    if (item.get().attribute.id == id) return &item.get();
  return nullptr;
}

const CustomAttributeItem* CustomAttributeFilter::ItemOfRole(const CustomAttributeItems& items, int role) {
  const int first = static_cast<int>(Role::FirstCustom);
  // With 3 items, the roles first to first + 2 are accepted and first + 3 gives null.
  if (role < first || role - first >= items.size()) return nullptr;
  return &items[role - first].get();
}

}  // namespace TolVoder::Ui
