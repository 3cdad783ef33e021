// The operator matrices an abonent or an intercom connection is bound to, by matrix id, each
// as a source, a destination or both. Carried in the owner's object under "Matrices".
#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "intercom/OperationMode.h"

namespace TolvaneCommon {

class BoundMatrixInfo {
 public:
  BoundMatrixInfo() = default;
  BoundMatrixInfo(bool isSource, bool isDestination) : IsSource(isSource), IsDestination(isDestination) {}

  // "IsSource" and "IsDestination"; other members of `out` stay.
  void ToJson(JSON::Value& out) const;
  // Each flag on its own: true, false, null (false) or a number; anything else is false. Always true.
  bool FromJson(const JSON::Value& in);
  bool operator==(const BoundMatrixInfo& other) const = default;
  bool AreRolesEqual(const BoundMatrixInfo& other) const { return *this == other; }
  // A destination is always in dialog, a source keeps `mode`, an unbound owner is forced off.
  IntercomOperationMode GetIntercomOperationMode(IntercomOperationMode mode) const;

  bool IsSource = false;
  bool IsDestination = false;
};

class BoundMatrices {
 public:
  using Map = std::map<std::wstring, BoundMatrixInfo>;

  bool IsBoundToMatrix(const std::wstring& matrixId) const { return m_matrices.count(matrixId) != 0; }
  std::optional<BoundMatrixInfo> GetMatrixInfo(const std::wstring& matrixId) const;
  const Map& GetAllMatrices() const { return m_matrices; }
  bool IsEmpty() const { return m_matrices.empty(); }
  // Adds or replaces the entry.
  void AddMatrix(const std::wstring& matrixId, const BoundMatrixInfo& info) { m_matrices[matrixId] = info; }
  void SetMatrixInfo(const std::wstring& matrixId, const BoundMatrixInfo& info) { AddMatrix(matrixId, info); }
  bool RemoveMatrix(const std::wstring& matrixId) { return m_matrices.erase(matrixId) != 0; }

  // Into the owner's object: "Matrices" becomes an object (kept when it is one, {} for no
  // entry) with one member per matrix id.
  void ToJson(JSON::Value& owner) const;
  // From the owner's object: empties the map, then takes each member of a "Matrices" object
  // that has a name and an object value. The owner must be an object: anything else raises the
  // JSON access error. Always true.
  bool FromJson(const JSON::Value& owner);

  bool operator==(const BoundMatrices& other) const = default;

 private:
  Map m_matrices;
};

}  // namespace TolvaneCommon
