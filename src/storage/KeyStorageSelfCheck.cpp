#include "storage/KeyStorageSelfCheck.h"

#include "core/AssertRecord.h"
#include "storage/KeyStorage.h"

namespace Storage {

std::shared_ptr<IKeyStorage> CreateKeyStorageSelfCheck() { return std::make_shared<KeyStorageSelfCheck>(); }

KeyStorageSelfCheck::KeyStorageSelfCheck() : inner_(CreateKeyStorage()) {}

void KeyStorageSelfCheck::SelfCheck() const {
  const std::thread::id allowed = _storageQueueThreadId.load();
  if (allowed == std::thread::id() || allowed == std::this_thread::get_id()) return;
  const std::thread::id cur_thread_id = std::this_thread::get_id();
  IC_ASSERT_LOG(_storageQueueThreadId == cur_thread_id);
}

ContextAutoRemover KeyStorageSelfCheck::SetScopedContext(std::shared_ptr<OperationInfo> context) {
  SelfCheck();
  return inner_->SetScopedContext(std::move(context));
}

std::shared_ptr<OperationInfo> KeyStorageSelfCheck::GetContext() const {
  SelfCheck();
  return inner_->GetContext();
}

bool KeyStorageSelfCheck::SetContext(std::shared_ptr<OperationInfo> context) {
  SelfCheck();
  return inner_->SetContext(std::move(context));
}

void KeyStorageSelfCheck::RemoveContext() {
  SelfCheck();
  inner_->RemoveContext();
}

std::shared_ptr<const ValueBase> KeyStorageSelfCheck::GetAnyTypeValue(const std::wstring& key) const {
  SelfCheck();
  return inner_->GetAnyTypeValue(key);
}

bool KeyStorageSelfCheck::GetAnyTypeValuesByTypeId(std::vector<std::shared_ptr<const ValueBase>>& out,
                                                   const std::wstring& typeId) const {
  SelfCheck();
  return inner_->GetAnyTypeValuesByTypeId(out, typeId);
}

void KeyStorageSelfCheck::SetAnyTypeValue(const std::wstring& key, std::shared_ptr<const ValueBase> value,
                                          std::shared_ptr<OperationInfo> context) {
  SelfCheck();
  inner_->SetAnyTypeValue(key, std::move(value), std::move(context));
}

void KeyStorageSelfCheck::SetValues(std::vector<SetValuesArgItem> items, std::shared_ptr<OperationInfo> context) {
  SelfCheck();
  inner_->SetValues(std::move(items), std::move(context));
}

void KeyStorageSelfCheck::SetAnyTypeValueWithoutNotification(const std::wstring& key,
                                                             std::shared_ptr<const ValueBase> value) {
  SelfCheck();
  inner_->SetAnyTypeValueWithoutNotification(key, std::move(value));
}

SubscriptionId KeyStorageSelfCheck::SubscribeValueChangedByKey(const std::wstring& key, ValueChangedCallback callback) {
  SelfCheck();
  return inner_->SubscribeValueChangedByKey(key, std::move(callback));
}

SubscriptionId KeyStorageSelfCheck::SubscribeValueChangedByType(const std::wstring& typeId,
                                                                ValueChangedCallback callback) {
  SelfCheck();
  return inner_->SubscribeValueChangedByType(typeId, std::move(callback));
}

SubscriptionId KeyStorageSelfCheck::SubscribeAnyValueChanged(ValueChangedCallback callback) {
  SelfCheck();
  return inner_->SubscribeAnyValueChanged(std::move(callback));
}

bool KeyStorageSelfCheck::UnsubscribeValueChanged(SubscriptionId id) {
  SelfCheck();
  return inner_->UnsubscribeValueChanged(id);
}

std::uint64_t KeyStorageSelfCheck::GetSize() const {
  SelfCheck();
  return inner_->GetSize();
}

bool KeyStorageSelfCheck::IsEmpty() const {
  SelfCheck();
  return inner_->IsEmpty();
}

void KeyStorageSelfCheck::DeleteEverything() {
  SelfCheck();
  inner_->DeleteEverything();
}

void KeyStorageSelfCheck::DeleteAllValues() {
  SelfCheck();
  inner_->DeleteAllValues();
}

void KeyStorageSelfCheck::ForEach(const ValueVisitor& visitor) const {
  SelfCheck();
  inner_->ForEach(visitor);
}

void KeyStorageSelfCheck::ForEachWithType(const std::wstring& typeId, const ValueVisitor& visitor) const {
  SelfCheck();
  inner_->ForEachWithType(typeId, visitor);
}

}  // namespace Storage
