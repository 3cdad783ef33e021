// The running change of one device or abonent notification, shared by the files that apply its
// parts: the field-update step and the lists of what changed. Private to the data manager.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/utfconv.h"
#include "ui/data/UiDeviceRecords.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

// What one notification changed: the flag, the entry's roles in the order added, and the slot rows
// to refresh with theirs.
struct IntercomDataManager::RunningChange {
  QObject* object = nullptr;  // the entry's editable object as it was when the change began
  bool changed = false;
  QList<int> roles;
  QList<int> deviceRoles;  // an abonent change's roles for its device row
  std::vector<std::pair<const SlotEntry*, QList<int>>> slotRoles;

  void Add(Role role) { AddTo(roles, role); }
  static void AddTo(QList<int>& list, Role role) {
    const int value = static_cast<int>(role);
    if (!list.contains(value)) list.append(value);
  }
  void AddSlot(const SlotEntry& slot, Role role) {
    for (auto& [entry, list] : slotRoles)
      if (entry == &slot) return AddTo(list, role);
    slotRoles.emplace_back(&slot, QList<int>{});
    AddTo(slotRoles.back().second, role);
  }
  // The object as the class a reload belongs to, or null when none is open. An object of another
  // class (made before its part changed kind) reaches none of them: said once per class.
  template <class C>
  C* Target() const {
    if (object == nullptr) return nullptr;
    if (C* target = qobject_cast<C*>(object)) return target;
    static bool told = false;
    if (!std::exchange(told, true))
      qWarning("reload skipped: an open %s is no %s", object->metaObject()->className(),
               C::staticMetaObject.className());
    return nullptr;
  }
  template <class C>
  void Reset(void (C::*reset)()) const {
    if (C* target = Target<C>()) (target->*reset)();
  }
  void Reset(std::nullptr_t) const {}

  // The field-update step: a differing value is stored, flagged and reloaded by the object.
  template <class T, class R = std::nullptr_t>
  bool Take(T& stored, const T& value, R reset = nullptr) {
    if (stored == value) return false;  // a NaN never compares equal, so it always counts
    stored = value;
    changed = true;
    Reset(reset);
    return true;
  }
  template <class T, class V, class R = std::nullptr_t>
  bool Take(T& stored, const std::optional<V>& value, R reset = nullptr) {
    return value && Take(stored, static_cast<T>(*value), reset);
  }
  // The custom values already stored over `before`: their changed column roles; the object reloads
  // only the values that changed.
  template <class C>
  void TakeCustom(const QList<int>& changedRoles, const QStringList& before, void (C::*reset)(const QStringList&)) {
    if (changedRoles.isEmpty()) return;
    if (C* target = Target<C>()) (target->*reset)(before);
    roles.append(changedRoles);
    changed = true;
  }
  // The voice-activity thresholds a device or an abonent reports, each when present.
  template <class C>
  void TakeVox(dsp::PeakAndSilenceAnalyzerThresholds& stored, const RestApi::PeakAndSilenceAnalyzerThresholds& vox) {
    Take(stored.signalDeactivationCount, vox.SignalDeactivationCount, &C::resetSignalDeactivationCount);
    TakeBeyondRounding(stored.signalActivationLevel, vox.SignalActivationLevel, &C::resetSignalActivationLevel);
    TakeBeyondRounding(stored.signalDeactivationLevel, vox.SignalDeactivationLevel, &C::resetSignalDeactivationLevel);
  }
  // Levels the server rounds: taken only beyond 1e-9.
  template <class T, class V, class R>
  bool TakeBeyondRounding(T& stored, const std::optional<V>& value, R reset) {
    if (!value) return false;
    const T received = static_cast<T>(*value);
    if (!(std::fabs(static_cast<double>(stored) - static_cast<double>(received)) > 1e-9)) return false;
    return Take(stored, received, reset);
  }
};

namespace change {

inline QString Q(const std::wstring& text) { return QtCommon::stdWToQString(text); }
inline std::optional<QString> Text(const std::optional<std::wstring>& text) {
  if (!text) return std::nullopt;
  return Q(*text);
}

template <class Conv, class V>
auto Converted(const Conv& conv, const std::optional<V>& value)
    -> std::optional<std::decay_t<decltype(conv.Forward(*value))>> {
  if (!value) return std::nullopt;
  return conv.Forward(*value);
}

}  // namespace change

}  // namespace TolVoder::Ui
