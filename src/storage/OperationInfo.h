// Storage::OperationInfo: who made a storage change and by what operation, shared by every
// change of that operation.
#pragma once

#include <memory>
#include <string>

namespace Storage {

// Filled by its creator before it is handed to a storage and not changed afterwards.
struct OperationInfo {
  std::wstring operationId;    // identifier text, new for every context
  std::wstring userName;       // "System" for changes the program makes by itself
  std::wstring operationName;  // e.g. "KeyStorage::DeleteAllValues"
  std::wstring description;

  OperationInfo();

  static std::shared_ptr<OperationInfo> Create();
  // A context of the program itself naming the operation.
  static std::shared_ptr<OperationInfo> CreateSystem(const std::wstring& operationName);
  static const std::wstring& GetSystemUserName();
};

}  // namespace Storage
