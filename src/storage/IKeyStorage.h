// Storage::IKeyStorage: the key/value store of a brain's application data, with typed values under
// wide-string keys, batch writes under an operation context and change subscriptions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/OperationInfo.h"
#include "storage/StorageTypes.h"
#include "storage/ValueBase.h"

namespace Storage {

class ContextAutoRemover;

// The operation-context half of the storage: while a context is set, every change is reported
// under it, whatever context the writing call passed.
class IKeyStorageContext {
 public:
  virtual ~IKeyStorageContext() = default;

  // Sets the context when none is set; the returned guard removes it again only if this call set it.
  virtual ContextAutoRemover SetScopedContext(std::shared_ptr<OperationInfo> context) = 0;
  virtual std::shared_ptr<OperationInfo> GetContext() const = 0;
  // False, with nothing changed, when a context is set already or the argument is null.
  virtual bool SetContext(std::shared_ptr<OperationInfo> context) = 0;
  // Clears the context, whoever set it.
  virtual void RemoveContext() = 0;
};

// Scope guard of an operation context: removes it on destruction when the remove flag is set.
class ContextAutoRemover {
 public:
  ContextAutoRemover(IKeyStorageContext& context, bool remove) : context_(context), remove_(remove) {}
  ContextAutoRemover(ContextAutoRemover&& other) noexcept : context_(other.context_), remove_(other.remove_) {
    other.remove_ = false;
  }
  ContextAutoRemover(const ContextAutoRemover&) = delete;
  ContextAutoRemover& operator=(const ContextAutoRemover&) = delete;
  ContextAutoRemover& operator=(ContextAutoRemover&&) = delete;
  ~ContextAutoRemover() {
    if (remove_) context_.RemoveContext();
  }

 private:
  IKeyStorageContext& context_;
  bool remove_;
};

// Keys and type ids compare exactly (case matters; the empty key is valid). A null value stands
// for the absence of a value. Not locked: one thread at a time.
class IKeyStorage : protected IKeyStorageContext {
 public:
  using IKeyStorageContext::GetContext;
  using IKeyStorageContext::RemoveContext;
  using IKeyStorageContext::SetContext;
  using IKeyStorageContext::SetScopedContext;

  ~IKeyStorage() override = default;

  virtual std::shared_ptr<const ValueBase> GetAnyTypeValue(const std::wstring& key) const = 0;
  // Appends (out is not cleared); true when the type id has at least one value.
  virtual bool GetAnyTypeValuesByTypeId(std::vector<std::shared_ptr<const ValueBase>>& out,
                                        const std::wstring& typeId) const = 0;
  // Appends a (key, value) item per value of the type; true when out is non-empty afterwards.
  virtual bool GetValuesByTypeId(std::vector<SetValuesArgItem>& out, const std::wstring& typeId) const;

  // Stores the value (null removes the key) and notifies the subscribers.
  virtual void SetAnyTypeValue(const std::wstring& key, std::shared_ptr<const ValueBase> value,
                               std::shared_ptr<OperationInfo> context) = 0;
  // Applies the items in order and notifies once for the whole batch.
  virtual void SetValues(std::vector<SetValuesArgItem> items, std::shared_ptr<OperationInfo> context) = 0;
  // Stores a non-null value silently; a null value is ignored.
  virtual void SetAnyTypeValueWithoutNotification(const std::wstring& key, std::shared_ptr<const ValueBase> value) = 0;

  // The callback receives each change of the key, one change per call.
  virtual SubscriptionId SubscribeValueChangedByKey(const std::wstring& key, ValueChangedCallback callback) = 0;
  // The callback receives, per writing call, the changes of values of the type id.
  virtual SubscriptionId SubscribeValueChangedByType(const std::wstring& typeId, ValueChangedCallback callback) = 0;
  // The callback receives, per writing call, all its changes.
  virtual SubscriptionId SubscribeAnyValueChanged(ValueChangedCallback callback) = 0;
  // True when a subscription was removed.
  virtual bool UnsubscribeValueChanged(SubscriptionId id) = 0;

  virtual std::uint64_t GetSize() const = 0;
  virtual bool IsEmpty() const = 0;
  // Removes every value and every subscription; nothing is notified, the context stays.
  virtual void DeleteEverything() = 0;
  // Removes every value, notifying each removal under a context of the program itself.
  virtual void DeleteAllValues() = 0;
  // Visits the entries in storage order until the visitor returns false.
  virtual void ForEach(const ValueVisitor& visitor) const = 0;
  virtual void ForEachWithType(const std::wstring& typeId, const ValueVisitor& visitor) const = 0;

  // The value under key as value type V, or null when nothing or a value of another type is stored.
  template <class V>
  typename V::ConstPtr GetValue(const std::wstring& key) const {
    std::shared_ptr<const ValueBase> stored = GetAnyTypeValue(key);
    if (!stored || stored->GetTypeId() != V::TypeIdText()) return nullptr;
    return std::dynamic_pointer_cast<const V>(stored);
  }

  template <class V>
  void SetValue(const std::wstring& key, std::shared_ptr<V> value, std::shared_ptr<OperationInfo> context) {
    SetAnyTypeValue(key, std::shared_ptr<const ValueBase>(std::move(value)), std::move(context));
  }
};

}  // namespace Storage
