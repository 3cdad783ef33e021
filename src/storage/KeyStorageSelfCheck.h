// Storage::KeyStorageSelfCheck: the brain's key storage. It owns a Storage::KeyStorage and
// forwards every operation to it after checking that the caller is the one thread allowed to use
// it; a call from another thread is reported in the debug log and carried out all the same.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "storage/IKeyStorage.h"

namespace Storage {

class KeyStorageSelfCheck : public IKeyStorage {
 public:
  KeyStorageSelfCheck();

  // The thread allowed to call; the default id switches the check off.
  void SetStorageQueueThreadId(std::thread::id id) { _storageQueueThreadId.store(id); }
  // Writes the assertion record when the calling thread is not the allowed one.
  void SelfCheck() const;

  ContextAutoRemover SetScopedContext(std::shared_ptr<OperationInfo> context) override;
  std::shared_ptr<OperationInfo> GetContext() const override;
  bool SetContext(std::shared_ptr<OperationInfo> context) override;
  void RemoveContext() override;

  std::shared_ptr<const ValueBase> GetAnyTypeValue(const std::wstring& key) const override;
  bool GetAnyTypeValuesByTypeId(std::vector<std::shared_ptr<const ValueBase>>& out,
                                const std::wstring& typeId) const override;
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
  const std::shared_ptr<IKeyStorage> inner_;
  std::atomic<std::thread::id> _storageQueueThreadId{};
};

// A new self-checking storage around a new empty key storage, with the check off.
std::shared_ptr<IKeyStorage> CreateKeyStorageSelfCheck();

}  // namespace Storage
