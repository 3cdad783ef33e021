#include "rest/DynamicConnectionData.h"

namespace RestApi {

const std::wstring DynamicConnectionSpecificData::Name = L"DynamicConnectionSpecificData";

void DynamicConnectionSpecificData::ToJson(JSON::Value& out) const {
  if (CreatorId) out[L"CreatorId"] = *CreatorId;
  if (TimeToRemove) out[L"TimeToRemove"] = static_cast<unsigned long>(*TimeToRemove);
}

bool DynamicConnectionSpecificData::FromJson(const JSON::Value& in) {
  CreatorId = in.TryGetOpt<std::wstring>(L"CreatorId");
  const std::optional<long> time = in.TryGetOpt<long>(L"TimeToRemove");
  // A negative time is none, not a time far in the future.
  TimeToRemove = time && *time >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(*time)) : std::nullopt;
  return true;
}

}  // namespace RestApi
