// Storage::KeyStorageProxy: the key storage as the threads other than its owner see it; every
// operation runs on the owning thread through a synchronous executor while the caller waits.
#pragma once

#include <memory>

#include "storage/IKeyStorage.h"
#include "storage/ISyncExecutor.h"

namespace Storage {

// The executor must outlive the proxy; the proxy keeps the target alive. Callbacks and visitors
// reach the target unchanged, so they run where the target calls them (the owning thread). The
// context operations do nothing on the proxy; contexts passed to writes reach the target.
class KeyStorageProxy : public IKeyStorage {
 public:
  KeyStorageProxy(std::shared_ptr<IKeyStorage> target, ISyncExecutor& executor)
      : target_(std::move(target)), executor_(executor) {}

  ContextAutoRemover SetScopedContext(std::shared_ptr<OperationInfo>) override {
    return ContextAutoRemover(*this, false);
  }
  std::shared_ptr<OperationInfo> GetContext() const override { return nullptr; }
  bool SetContext(std::shared_ptr<OperationInfo>) override { return false; }
  void RemoveContext() override {}

  // A call that gave up returns: null, false, 0, true for IsEmpty, the output left as it was.
  std::shared_ptr<const ValueBase> GetAnyTypeValue(const std::wstring& key) const override;
  bool GetAnyTypeValuesByTypeId(std::vector<std::shared_ptr<const ValueBase>>& out,
                                const std::wstring& typeId) const override;
  bool GetValuesByTypeId(std::vector<SetValuesArgItem>& out, const std::wstring& typeId) const override;
  void SetAnyTypeValue(const std::wstring& key, std::shared_ptr<const ValueBase> value,
                       std::shared_ptr<OperationInfo> context) override;
  void SetValues(std::vector<SetValuesArgItem> items, std::shared_ptr<OperationInfo> context) override;
  void SetAnyTypeValueWithoutNotification(const std::wstring& key, std::shared_ptr<const ValueBase> value) override;
  SubscriptionId SubscribeValueChangedByKey(const std::wstring& key, ValueChangedCallback callback) override;
  SubscriptionId SubscribeValueChangedByType(const std::wstring& typeId, ValueChangedCallback callback) override;
  SubscriptionId SubscribeAnyValueChanged(ValueChangedCallback callback) override;
  bool UnsubscribeValueChanged(SubscriptionId id) override;
  std::uint64_t GetSize() const override;
  bool IsEmpty() const override;
  void DeleteEverything() override;
  void DeleteAllValues() override;
  void ForEach(const ValueVisitor& visitor) const override;
  void ForEachWithType(const std::wstring& typeId, const ValueVisitor& visitor) const override;

 private:
  // Runs op(target) through the executor; `result` keeps its initial value when the call gave up.
  template <class R, class Op>
  R Call(R result, Op&& op) const;
  template <class Op>
  void Call(Op&& op) const;

  std::shared_ptr<IKeyStorage> target_;
  ISyncExecutor& executor_;
};

std::shared_ptr<IKeyStorage> CreateKeyStorageProxy(std::shared_ptr<IKeyStorage> storage, ISyncExecutor& executor);

}  // namespace Storage
