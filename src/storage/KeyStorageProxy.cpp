#include "storage/KeyStorageProxy.h"

#include <utility>

namespace Storage {

std::shared_ptr<IKeyStorage> CreateKeyStorageProxy(std::shared_ptr<IKeyStorage> storage, ISyncExecutor& executor) {
  return std::make_shared<KeyStorageProxy>(std::move(storage), executor);
}

// The executor either runs the function before it returns or never, so the function may write
// into the caller's variables.
template <class R, class Op>
R KeyStorageProxy::Call(R result, Op&& op) const {
  std::shared_ptr<IKeyStorage> target = target_;
  executor_.RunSync([&] { result = op(*target); });
  return result;
}

template <class Op>
void KeyStorageProxy::Call(Op&& op) const {
  std::shared_ptr<IKeyStorage> target = target_;
  executor_.RunSync([&] { op(*target); });
}

std::shared_ptr<const ValueBase> KeyStorageProxy::GetAnyTypeValue(const std::wstring& key) const {
  return Call(std::shared_ptr<const ValueBase>(), [&](IKeyStorage& s) { return s.GetAnyTypeValue(key); });
}

bool KeyStorageProxy::GetAnyTypeValuesByTypeId(std::vector<std::shared_ptr<const ValueBase>>& out,
                                               const std::wstring& typeId) const {
  return Call(false, [&](IKeyStorage& s) { return s.GetAnyTypeValuesByTypeId(out, typeId); });
}

bool KeyStorageProxy::GetValuesByTypeId(std::vector<SetValuesArgItem>& out, const std::wstring& typeId) const {
  return Call(false, [&](IKeyStorage& s) { return s.GetValuesByTypeId(out, typeId); });
}

void KeyStorageProxy::SetAnyTypeValue(const std::wstring& key, std::shared_ptr<const ValueBase> value,
                                      std::shared_ptr<OperationInfo> context) {
  Call([&](IKeyStorage& s) { s.SetAnyTypeValue(key, value, context); });
}

void KeyStorageProxy::SetValues(std::vector<SetValuesArgItem> items, std::shared_ptr<OperationInfo> context) {
  Call([&](IKeyStorage& s) { s.SetValues(items, context); });
}

void KeyStorageProxy::SetAnyTypeValueWithoutNotification(const std::wstring& key,
                                                         std::shared_ptr<const ValueBase> value) {
  Call([&](IKeyStorage& s) { s.SetAnyTypeValueWithoutNotification(key, value); });
}

SubscriptionId KeyStorageProxy::SubscribeValueChangedByKey(const std::wstring& key, ValueChangedCallback callback) {
  return Call(SubscriptionId(0), [&](IKeyStorage& s) { return s.SubscribeValueChangedByKey(key, callback); });
}

SubscriptionId KeyStorageProxy::SubscribeValueChangedByType(const std::wstring& typeId, ValueChangedCallback callback) {
  return Call(SubscriptionId(0), [&](IKeyStorage& s) { return s.SubscribeValueChangedByType(typeId, callback); });
}

SubscriptionId KeyStorageProxy::SubscribeAnyValueChanged(ValueChangedCallback callback) {
  return Call(SubscriptionId(0), [&](IKeyStorage& s) { return s.SubscribeAnyValueChanged(callback); });
}

bool KeyStorageProxy::UnsubscribeValueChanged(SubscriptionId id) {
  return Call(false, [&](IKeyStorage& s) { return s.UnsubscribeValueChanged(id); });
}

std::uint64_t KeyStorageProxy::GetSize() const {
  return Call(std::uint64_t(0), [](IKeyStorage& s) { return s.GetSize(); });
}

bool KeyStorageProxy::IsEmpty() const {
  return Call(true, [](IKeyStorage& s) { return s.IsEmpty(); });
}

void KeyStorageProxy::DeleteEverything() {
  Call([](IKeyStorage& s) { s.DeleteEverything(); });
}

void KeyStorageProxy::DeleteAllValues() {
  Call([](IKeyStorage& s) { s.DeleteAllValues(); });
}

void KeyStorageProxy::ForEach(const ValueVisitor& visitor) const {
  Call([&](IKeyStorage& s) { s.ForEach(visitor); });
}

void KeyStorageProxy::ForEachWithType(const std::wstring& typeId, const ValueVisitor& visitor) const {
  Call([&](IKeyStorage& s) { s.ForEachWithType(typeId, visitor); });
}

}  // namespace Storage
