/*
 * Reads and writes an owner's matrix bindings and derives the owner's operation mode from the two
 * flags of one binding. BoundMatrices handles the ids and leaves the flags to BoundMatrixInfo.
 */
#include "rest/BoundMatrices.h"

#include "rest/RecordRules.h"

namespace TolvaneCommon {

void BoundMatrixInfo::ToJson(JSON::Value& out) const {
  out[L"IsSource"] = IsSource;
  out[L"IsDestination"] = IsDestination;
}

bool BoundMatrixInfo::FromJson(const JSON::Value& in) {
  IsSource = RestApi::Rules::Get<bool>(in, L"IsSource", false);
  IsDestination = RestApi::Rules::Get<bool>(in, L"IsDestination", false);
  return true;
}

IntercomOperationMode BoundMatrixInfo::GetIntercomOperationMode(IntercomOperationMode mode) const {
  // Tested first, so a binding with both flags is in dialog whatever `mode` says.
  if (IsDestination) return IntercomOperationMode::ForcedDialog;
  if (IsSource) return mode;
  return IntercomOperationMode::ForcedOff;
}

std::optional<BoundMatrixInfo> BoundMatrices::GetMatrixInfo(const std::wstring& matrixId) const {
  const auto it = m_matrices.find(matrixId);
  if (it == m_matrices.end()) return std::nullopt;
  return it->second;
}

void BoundMatrices::ToJson(JSON::Value& owner) const {
  JSON::Value& matrices = owner[L"Matrices"];
  matrices.SetTypeObject();
  for (const auto& [id, info] : m_matrices) info.ToJson(matrices[std::wstring_view(id)]);
}

bool BoundMatrices::FromJson(const JSON::Value& owner) {
  // Cleared before the lookup: an owner without "Matrices" ends up bound to nothing.
  m_matrices.clear();
  const JSON::Value* matrices = RestApi::Rules::FindDirect(owner, L"Matrices");
  if (matrices == nullptr || matrices->Type() != JSON::Type_Object) return true;
  matrices->EnumSubObjects([this](const std::wstring& id, const JSON::Value& value) {
    if (id.empty() || value.Type() != JSON::Type_Object) return;
    // An empty object still makes an entry, with both flags false: {"m1": {}, "m2": 5} binds m1
    // only.
    m_matrices[id].FromJson(value);
  });
  return true;
}

}  // namespace TolvaneCommon
