#include "storage/KeyStorage.h"

#include <exception>

#include "base/ErrInfo.h"
#include "base/utfconv.h"

namespace Storage {

namespace {

constexpr SubscriptionId kKindAny = 0;
constexpr SubscriptionId kKindType = 1;
constexpr SubscriptionId kKindKey = 3;

// A subscriber's failure must not keep the others from hearing of a change that has already
// been stored: it is reported as an unhandled error (which reaches the debug log) and the
// delivery goes on.
// name: the key or type id subscribed to; null for an any-value subscriber.
void ReportSubscriberFailure(const wchar_t* kind, const std::wstring* name, const std::wstring& what) {
  ErrInfo err = ERR_INFO();
  err.StrError(std::wstring(L"KeyStorage: ") + kind + L" subscriber" +
               (name != nullptr ? L" of '" + *name + L"'" : std::wstring()) + L" threw: " + what);
}

void CallSubscriber(const ValueChangedCallback& callback, const std::vector<NotifyStruct>& changes, const wchar_t* kind,
                    const std::wstring* name) {
  if (!callback) return;
  try {
    callback(changes);
  } catch (const std::exception& e) {
    ReportSubscriberFailure(kind, name, text::UTF8_UTF16(e.what()));
  } catch (...) {
    ReportSubscriberFailure(kind, name, L"unknown exception");
  }
}

}  // namespace

std::shared_ptr<IKeyStorage> CreateKeyStorage() { return std::make_shared<KeyStorage>(); }

// ---- Context ----

ContextAutoRemover KeyStorage::SetScopedContext(std::shared_ptr<OperationInfo> context) {
  IKeyStorageContext& self = *this;
  return ContextAutoRemover(self, self.SetContext(std::move(context)));
}

bool KeyStorage::SetContext(std::shared_ptr<OperationInfo> context) {
  if (context_ || !context) return false;
  context_ = std::move(context);
  return true;
}

// ---- Reading ----

std::shared_ptr<const ValueBase> KeyStorage::GetAnyTypeValue(const std::wstring& key) const {
  const auto it = keyIndex_.find(key);
  if (it == keyIndex_.end() || it->second >= entries_.size()) return nullptr;
  const Entry& entry = entries_[it->second];
  return entry.first == key ? entry.second : nullptr;
}

bool KeyStorage::GetAnyTypeValuesByTypeId(std::vector<std::shared_ptr<const ValueBase>>& out,
                                          const std::wstring& typeId) const {
  const auto it = typeIndex_.find(typeId);
  if (it == typeIndex_.end() || it->second.empty()) return false;
  for (std::uint64_t position : it->second) {
    if (position < entries_.size()) out.push_back(entries_[position].second);
  }
  return true;
}

// Visitors get copies of the key and the value, and every step re-checks the bounds, so a
// visitor that writes to the storage cannot make the walk read freed or moved entries.
void KeyStorage::ForEach(const ValueVisitor& visitor) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    const std::wstring key = entries_[i].first;
    if (!visitor(key, entries_[i].second)) return;
  }
}

void KeyStorage::ForEachWithType(const std::wstring& typeId, const ValueVisitor& visitor) const {
  const auto it = typeIndex_.find(typeId);
  if (it == typeIndex_.end()) return;
  const std::vector<std::uint64_t> positions(it->second.begin(), it->second.end());
  for (std::uint64_t position : positions) {
    if (position >= entries_.size()) continue;
    const Entry& entry = entries_[position];
    if (!entry.second || entry.second->GetTypeId() != typeId) continue;
    const std::wstring key = entry.first;
    if (!visitor(key, entry.second)) return;
  }
}

// ---- Writing ----

void KeyStorage::SetAnyTypeValue(const std::wstring& key, std::shared_ptr<const ValueBase> value,
                                 std::shared_ptr<OperationInfo> context) {
  ValuePtr old = _UpdateValueEntry(key, value);
  if (!value && !old) return;
  std::vector<NotifyStruct> changes(1);
  NotifyStruct& change = changes.front();
  change.typeId = (value ? value : old)->GetTypeId();
  change.key = key;
  change.oldValue = std::move(old);
  change.newValue = std::move(value);
  const ContextAutoRemover scope = SetScopedContext(std::move(context));
  change.operationInfo = GetContext();
  const std::set<std::wstring> typeIds{change.typeId};
  _Deliver(changes, typeIds);
}

void KeyStorage::SetValues(std::vector<SetValuesArgItem> items, std::shared_ptr<OperationInfo> context) {
  const ContextAutoRemover scope = SetScopedContext(std::move(context));
  std::vector<NotifyStruct> changes;
  changes.reserve(items.size());
  std::set<std::wstring> typeIds;
  for (SetValuesArgItem& item : items) {
    ValuePtr old = _UpdateValueEntry(item.key, item.value);
    if (!item.value && !old) continue;
    NotifyStruct change;
    change.typeId = (item.value ? item.value : old)->GetTypeId();
    change.key = std::move(item.key);
    change.oldValue = std::move(old);
    change.newValue = std::move(item.value);
    change.operationInfo = GetContext();
    if (!change.typeId.empty()) typeIds.insert(change.typeId);
    changes.push_back(std::move(change));
  }
  if (!changes.empty()) _Deliver(changes, typeIds);
}

void KeyStorage::SetAnyTypeValueWithoutNotification(const std::wstring& key, std::shared_ptr<const ValueBase> value) {
  if (value) _UpdateValueEntry(key, value);
}

void KeyStorage::DeleteAllValues() {
  if (entries_.empty()) return;
  const auto context = OperationInfo::CreateSystem(L"KeyStorage::DeleteAllValues");
  std::vector<NotifyStruct> changes;
  changes.reserve(entries_.size());
  std::set<std::wstring> typeIds;
  for (const Entry& entry : entries_) {
    NotifyStruct change;
    change.typeId = entry.second->GetTypeId();
    change.key = entry.first;
    change.oldValue = entry.second;
    change.operationInfo = context;
    if (!change.typeId.empty()) typeIds.insert(change.typeId);
    changes.push_back(std::move(change));
  }
  _Deliver(changes, typeIds);
  entries_.clear();
  keyIndex_.clear();
  typeIndex_.clear();
}

void KeyStorage::DeleteEverything() {
  entries_.clear();
  keyIndex_.clear();
  typeIndex_.clear();
  keySubscribers_.Clear();
  typeSubscribers_.Clear();
  anySubscribers_.clear();
}

// ---- Entries and indexes ----

KeyStorage::ValuePtr KeyStorage::_AppendEntry(const std::wstring& key, const ValuePtr& value) {
  const std::uint64_t position = entries_.size();
  entries_.emplace_back(key, value);
  keyIndex_[key] = position;
  _AddToTypeIndex(value->GetTypeId(), position);
  return nullptr;
}

KeyStorage::ValuePtr KeyStorage::_UpdateValueEntry(const std::wstring& key, const ValuePtr& value) {
  auto it = keyIndex_.find(key);
  if (it == keyIndex_.end()) return value ? _AppendEntry(key, value) : nullptr;

  std::uint64_t position = it->second;
  if (position >= entries_.size()) {
    // The index names a position past the end: repair by appending the key anew.
    if (!value) {
      keyIndex_.erase(it);
      return nullptr;
    }
    return _AppendEntry(key, value);
  }
  if (entries_[position].first != key) {
    _RebuildIndices();
    it = keyIndex_.find(key);
    // After the repair no entry may hold the key: then it is a new key.
    if (it == keyIndex_.end()) return value ? _AppendEntry(key, value) : nullptr;
    position = it->second;
  }

  ValuePtr old = entries_[position].second;
  if (!value) {
    _RemoveMainELem(position);
    return old;
  }
  if (!old) {
    _AddToTypeIndex(value->GetTypeId(), position);
  } else if (old->GetTypeId() != value->GetTypeId()) {
    _DropFromTypeIndex(old->GetTypeId(), position);
    _AddToTypeIndex(value->GetTypeId(), position);
  }
  entries_[position].second = value;
  return old;
}

void KeyStorage::_RemoveMainELem(std::uint64_t position) {
  if (position >= entries_.size()) return;
  keyIndex_.erase(entries_[position].first);
  _DropFromTypeIndex(entries_[position].second->GetTypeId(), position);
  const std::uint64_t last = entries_.size() - 1;
  if (position != last) {
    Entry& moved = entries_[last];
    _DropFromTypeIndex(moved.second->GetTypeId(), last);
    keyIndex_[moved.first] = position;
    _AddToTypeIndex(moved.second->GetTypeId(), position);
    entries_[position] = std::move(moved);
  }
  entries_.pop_back();
}

// Entries without a value, and second entries of a key, are replaced by the last entry still to
// be looked at; then every remaining entry is indexed at its position.
void KeyStorage::_RebuildIndices() {
  keyIndex_.clear();
  typeIndex_.clear();
  size_t end = entries_.size();
  size_t i = 0;
  while (i < end) {
    Entry& entry = entries_[i];
    if (entry.second && keyIndex_.emplace(entry.first, i).second) {
      _AddToTypeIndex(entry.second->GetTypeId(), i);
      ++i;
      continue;
    }
    --end;
    if (i < end) entry = std::move(entries_[end]);
  }
  entries_.resize(end);
}

void KeyStorage::_AddToTypeIndex(const std::wstring& typeId, std::uint64_t position) {
  typeIndex_[typeId].insert(position);
}

void KeyStorage::_DropFromTypeIndex(const std::wstring& typeId, std::uint64_t position) {
  const auto it = typeIndex_.find(typeId);
  if (it == typeIndex_.end()) return;
  it->second.erase(position);
  if (it->second.empty()) typeIndex_.erase(it);
}

// ---- Delivery ----

void KeyStorage::_Deliver(const std::vector<NotifyStruct>& changes, const std::set<std::wstring>& typeIds) {
  _InvokeKeyNotifiers(changes);
  _InvokeTypeNotifiers(changes, typeIds);
  _InvokeNotifiers(changes);
}

void KeyStorage::_InvokeKeyNotifiers(const std::vector<NotifyStruct>& changes) {
  for (const NotifyStruct& change : changes) {
    const auto subscribers = keySubscribers_.Snapshot(change.key);
    if (subscribers.empty()) continue;
    const std::vector<NotifyStruct> one{change};
    for (const auto& [slot, callback] : subscribers) {
      if (keySubscribers_.StillHolds(slot, callback)) CallSubscriber(*callback, one, L"key", &change.key);
    }
  }
}

void KeyStorage::_InvokeTypeNotifiers(const std::vector<NotifyStruct>& changes, const std::set<std::wstring>& typeIds) {
  for (const std::wstring& typeId : typeIds) {
    const auto subscribers = typeSubscribers_.Snapshot(typeId);
    if (subscribers.empty()) continue;
    std::vector<NotifyStruct> filtered;
    if (typeIds.size() >= 2) {
      for (const NotifyStruct& change : changes) {
        if (change.typeId == typeId) filtered.push_back(change);
      }
    }
    const std::vector<NotifyStruct>& delivered = typeIds.size() >= 2 ? filtered : changes;
    for (const auto& [slot, callback] : subscribers) {
      if (typeSubscribers_.StillHolds(slot, callback)) CallSubscriber(*callback, delivered, L"type", &typeId);
    }
  }
}

void KeyStorage::_InvokeNotifiers(const std::vector<NotifyStruct>& changes) {
  const std::vector<CallbackPtr> subscribers = anySubscribers_;
  for (size_t slot = 0; slot < subscribers.size(); ++slot) {
    const CallbackPtr& callback = subscribers[slot];
    if (!callback || slot >= anySubscribers_.size() || anySubscribers_[slot] != callback) continue;
    CallSubscriber(*callback, changes, L"any-value", nullptr);
  }
}

// ---- Subscriptions ----

namespace {

// The lowest free slot, or a new one at the end.
template <class Slots, class IsFree>
std::uint64_t FreeSlot(Slots& slots, IsFree isFree) {
  for (std::uint64_t i = 0; i < slots.size(); ++i) {
    if (isFree(slots[i])) return i;
  }
  slots.emplace_back();
  return slots.size() - 1;
}

}  // namespace

std::uint64_t KeyStorage::NamedSubscribers::Add(const std::wstring& name, ValueChangedCallback callback) {
  const std::uint64_t slot = FreeSlot(slots, [](const auto& s) { return !s.first; });
  slots[slot] = {std::make_shared<const ValueChangedCallback>(std::move(callback)), name};
  lists[name].push_back(slot);
  return slot;
}

bool KeyStorage::NamedSubscribers::Remove(std::uint64_t slot) {
  if (slot >= slots.size()) return false;
  slots[slot].first.reset();
  const std::wstring name = std::move(slots[slot].second);
  slots[slot].second.clear();
  const auto it = lists.find(name);
  if (it == lists.end()) return false;
  std::vector<std::uint64_t>& list = it->second;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] != slot) continue;
    list[i] = list.back();
    list.pop_back();
    if (list.empty()) lists.erase(it);
    return true;
  }
  return false;
}

std::vector<std::pair<std::uint64_t, KeyStorage::CallbackPtr>> KeyStorage::NamedSubscribers::Snapshot(
    const std::wstring& name) const {
  std::vector<std::pair<std::uint64_t, CallbackPtr>> out;
  const auto it = lists.find(name);
  if (it == lists.end()) return out;
  out.reserve(it->second.size());
  for (std::uint64_t slot : it->second) {
    if (slot < slots.size() && slots[slot].first) out.emplace_back(slot, slots[slot].first);
  }
  return out;
}

bool KeyStorage::NamedSubscribers::StillHolds(std::uint64_t slot, const CallbackPtr& callback) const {
  return slot < slots.size() && slots[slot].first == callback;
}

void KeyStorage::NamedSubscribers::Clear() {
  slots.clear();
  lists.clear();
}

SubscriptionId KeyStorage::SubscribeValueChangedByKey(const std::wstring& key, ValueChangedCallback callback) {
  return keySubscribers_.Add(key, std::move(callback)) * 4 + kKindKey;
}

SubscriptionId KeyStorage::SubscribeValueChangedByType(const std::wstring& typeId, ValueChangedCallback callback) {
  return typeSubscribers_.Add(typeId, std::move(callback)) * 4 + kKindType;
}

SubscriptionId KeyStorage::SubscribeAnyValueChanged(ValueChangedCallback callback) {
  const std::uint64_t slot = FreeSlot(anySubscribers_, [](const CallbackPtr& c) { return !c; });
  anySubscribers_[slot] = std::make_shared<const ValueChangedCallback>(std::move(callback));
  return slot * 4 + kKindAny;
}

bool KeyStorage::UnsubscribeValueChanged(SubscriptionId id) {
  const std::uint64_t slot = id >> 2;
  switch (id & 3) {
    case kKindAny:
      if (slot >= anySubscribers_.size() || !anySubscribers_[slot]) return false;
      anySubscribers_[slot].reset();
      while (!anySubscribers_.empty() && !anySubscribers_.back()) anySubscribers_.pop_back();
      return true;
    case kKindType: return typeSubscribers_.Remove(slot);
    default:  // 2 and 3: key subscribers
      return keySubscribers_.Remove(slot);
  }
}

}  // namespace Storage
