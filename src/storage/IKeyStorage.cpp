#include "storage/IKeyStorage.h"

namespace Storage {

bool IKeyStorage::GetValuesByTypeId(std::vector<SetValuesArgItem>& out, const std::wstring& typeId) const {
  ForEachWithType(typeId, [&out](const std::wstring& key, std::shared_ptr<const ValueBase> value) {
    if (value) out.push_back({key, std::move(value)});
    return true;
  });
  return !out.empty();
}

}  // namespace Storage
