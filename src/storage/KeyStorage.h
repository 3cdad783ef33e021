// Storage::KeyStorage: the in-memory key storage of one brain thread. Subscribers are called
// synchronously inside the writing call: key subscribers, then type subscribers, then any-value ones.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "storage/IKeyStorage.h"

namespace Storage {

// A new, empty Storage::KeyStorage.
std::shared_ptr<IKeyStorage> CreateKeyStorage();

// Takes no lock and has no thread of its own. Callbacks may read and write the storage and
// (un)subscribe: a delivery calls the subscribers present when it reaches their kind, skipping
// those removed meanwhile. A callback that throws is reported and the delivery goes on.
class KeyStorage : public IKeyStorage {
 public:
  KeyStorage() = default;
  KeyStorage(const KeyStorage&) = delete;
  KeyStorage& operator=(const KeyStorage&) = delete;

  ContextAutoRemover SetScopedContext(std::shared_ptr<OperationInfo> context) override;
  std::shared_ptr<OperationInfo> GetContext() const override { return context_; }
  bool SetContext(std::shared_ptr<OperationInfo> context) override;
  void RemoveContext() override { context_.reset(); }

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

  std::uint64_t GetSize() const override { return entries_.size(); }
  bool IsEmpty() const override { return entries_.empty(); }
  void DeleteEverything() override;
  void DeleteAllValues() override;
  void ForEach(const ValueVisitor& visitor) const override;
  void ForEachWithType(const std::wstring& typeId, const ValueVisitor& visitor) const override;

 private:
  friend class KeyStorageTestAccess;

  using ValuePtr = std::shared_ptr<const ValueBase>;
  using CallbackPtr = std::shared_ptr<const ValueChangedCallback>;  // null: free slot
  using Entry = std::pair<std::wstring, ValuePtr>;

  // Subscribers by key or by type id: slots (callback, name) and the slot lists per name.
  struct NamedSubscribers {
    std::vector<std::pair<CallbackPtr, std::wstring>> slots;
    std::map<std::wstring, std::vector<std::uint64_t>> lists;

    std::uint64_t Add(const std::wstring& name, ValueChangedCallback callback);
    bool Remove(std::uint64_t slot);
    // The (slot, callback) pairs of a name's list, taken before any of them is called.
    std::vector<std::pair<std::uint64_t, CallbackPtr>> Snapshot(const std::wstring& name) const;
    bool StillHolds(std::uint64_t slot, const CallbackPtr& callback) const;
    void Clear();
  };

  // Stores or removes one key; returns the value stored before.
  ValuePtr _UpdateValueEntry(const std::wstring& key, const ValuePtr& value);
  ValuePtr _AppendEntry(const std::wstring& key, const ValuePtr& value);
  void _RemoveMainELem(std::uint64_t position);
  void _RebuildIndices();
  void _AddToTypeIndex(const std::wstring& typeId, std::uint64_t position);
  void _DropFromTypeIndex(const std::wstring& typeId, std::uint64_t position);

  void _Deliver(const std::vector<NotifyStruct>& changes, const std::set<std::wstring>& typeIds);
  void _InvokeKeyNotifiers(const std::vector<NotifyStruct>& changes);
  void _InvokeTypeNotifiers(const std::vector<NotifyStruct>& changes, const std::set<std::wstring>& typeIds);
  void _InvokeNotifiers(const std::vector<NotifyStruct>& changes);

  std::vector<Entry> entries_;
  std::map<std::wstring, std::uint64_t> keyIndex_;
  std::map<std::wstring, std::set<std::uint64_t>> typeIndex_;
  NamedSubscribers keySubscribers_;
  NamedSubscribers typeSubscribers_;
  std::vector<CallbackPtr> anySubscribers_;
  std::shared_ptr<OperationInfo> context_;
};

}  // namespace Storage
