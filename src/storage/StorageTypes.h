// The records that travel with storage writes: one item of a batch write and one change as
// subscribers receive it, with the callback and visitor shapes of the key storage.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "storage/OperationInfo.h"
#include "storage/ValueBase.h"

namespace Storage {

// A null value asks for the removal of the key.
struct SetValuesArgItem {
  std::wstring key;
  std::shared_ptr<const ValueBase> value;
};

// The values are the very objects the storage holds, shared and never modified.
struct NotifyStruct {
  std::wstring typeId;  // of the new value, or of the old one when the change removes it
  std::wstring key;
  std::shared_ptr<const ValueBase> oldValue;     // null when the key had none
  std::shared_ptr<const ValueBase> newValue;     // null when the change removed it
  std::shared_ptr<OperationInfo> operationInfo;  // null when there was none
};

using ValueChangedCallback = std::function<void(const std::vector<NotifyStruct>&)>;
// Returns true to go on, false to stop.
using ValueVisitor = std::function<bool(const std::wstring& key, std::shared_ptr<const ValueBase> value)>;
// The kind in the two low bits (0 any value, 1 type, 3 key), the slot number above them.
using SubscriptionId = std::uint64_t;

}  // namespace Storage
