/*
 * Writes and reads the list of matrices, one object for each.
 */
#include "rest/MatrixConfig.h"

namespace RestApi {

void MatrixInfo::ToJson(JSON::Value& out) const {
  // The key is "ID" here, unlike the "Id" of layouts and mail servers.
  out[L"ID"] = Id;
  if (Name) out[L"Name"] = *Name;
}

bool MatrixInfo::FromJson(const JSON::Value& in) {
  Id = in.TryGet<std::wstring>(L"ID", {});
  Name = in.TryGetOpt<std::wstring>(L"Name");
  return true;
}

void MatrixConfig::ToJson(JSON::Value& out) const {
  out.SetArray(L"Infos", Infos, [](JSON::Value& v, const MatrixInfo& info) {
    v.SetTypeObject();
    info.ToJson(v);
  });
}

bool MatrixConfig::FromJson(const JSON::Value& in) {
  // Cleared before the checks, so an absent or unfit "Infos" gives an empty list and not the
  // previous one.
  Infos.clear();
  const JSON::Value* infos = in.FindEx(L"Infos").second;
  if (infos == nullptr || infos->Type() != JSON::Type_Array) return true;
  for (std::size_t i = 0; i < infos->ArraySize(); ++i) {
    // A new entry each time, so nothing carries over between elements.
    MatrixInfo info;
    info.FromJson((*infos)[static_cast<unsigned long>(i)]);
    Infos.push_back(std::move(info));
  }
  return true;
}

}  // namespace RestApi
