#include "storage/OperationInfo.h"

#include "base/Random.h"

namespace Storage {

OperationInfo::OperationInfo() { operationId = Random::UUIDdata::MakeNewUuid(nullptr); }

std::shared_ptr<OperationInfo> OperationInfo::Create() { return std::make_shared<OperationInfo>(); }

std::shared_ptr<OperationInfo> OperationInfo::CreateSystem(const std::wstring& operationName) {
  auto info = Create();
  info->userName = GetSystemUserName();
  info->operationName = operationName;
  return info;
}

const std::wstring& OperationInfo::GetSystemUserName() {
  static const std::wstring name = L"System";
  return name;
}

}  // namespace Storage
