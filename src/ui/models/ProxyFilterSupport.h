// What the tree and table filters share: the entry behind an index of the column rearranger,
// sets of enumeration values as QML hands them (arrays of numbers), and the DECT part of an
// abonent.
#pragma once

#include <QList>
#include <QModelIndex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <variant>

#include "ui/data/DeviceEntries.h"
#include "ui/data/EntryBase.h"

namespace TolVoder::Ui {

// The rearranger's indexes carry the data model's internal pointer, which is the entry.
inline const IntercomBaseEntry* ProxyRowEntry(const QModelIndex& index) {
  return index.isValid() ? static_cast<const IntercomBaseEntry*>(static_cast<const EntryBase*>(index.internalPointer()))
                         : nullptr;
}

template <class T>
QSet<T> EnumSet(const QList<int>& values) {
  QSet<T> set;
  for (int value : values) set.insert(static_cast<T>(value));
  return set;
}

template <class T>
QList<int> SortedInts(const QSet<T>& set) {
  QList<int> values;
  for (T value : set) values << static_cast<int>(value);
  std::sort(values.begin(), values.end());
  return values;
}

inline QStringList SortedTexts(const QSet<QString>& set) {
  QStringList texts(set.begin(), set.end());
  texts.sort();
  return texts;
}

// Present only for abonents of DECT devices.
inline const AbonentDectSpecific* DectPartOf(const AbonentEntry& abonent) {
  if (abonent.device->device.deviceType != TolvaneCommon::Ui::DeviceType::DECT) return nullptr;
  return std::get_if<AbonentDectSpecific>(&abonent.abonent.config.specific);
}

inline bool IsDectRouter(const AbonentEntry& abonent) {
  const AbonentDectSpecific* dect = DectPartOf(abonent);
  return dect != nullptr && dect->dectAbonentType == TolvaneCommon::Ui::DectAbonentType::Router;
}

}  // namespace TolVoder::Ui
