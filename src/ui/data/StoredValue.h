// The one way the editable objects take a value into their working copy.
#pragma once

namespace TolVoder::Ui::detail {

// Stores `value` when it differs (an unordered float comparison counts as different).
template <class T>
bool StoreIfDifferent(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

// The same, and emits `signal` of `object` when the value changed; true when it did.
template <class O, class T>
bool StoreAndEmit(O* object, T& field, const T& value, void (O::*signal)()) {
  if (!StoreIfDifferent(field, value)) return false;
  emit(object->*signal)();
  return true;
}

// The same for an enumeration value QML hands in: one outside `map` is refused, since an apply
// would send the map's default for it.
template <class O, class T, class Map>
bool StoreKnownAndEmit(O* object, T& field, const T& value, void (O::*signal)(), const Map& map) {
  return map.HasBackward(value) && StoreAndEmit(object, field, value, signal);
}

}  // namespace TolVoder::Ui::detail
