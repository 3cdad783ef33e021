// The server's list of matrices as the REST interface gives it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"

namespace RestApi {

class MatrixInfo {
 public:
  void ToJson(JSON::Value& out) const;   // "ID"; "Name" only when there is one
  bool FromJson(const JSON::Value& in);  // always true
  bool operator==(const MatrixInfo& other) const = default;

  std::wstring Id;  // "ID"
  std::optional<std::wstring> Name;
};

class MatrixConfig {
 public:
  void ToJson(JSON::Value& out) const;   // "Infos", always an array
  bool FromJson(const JSON::Value& in);  // elements that are no objects become empty entries
  bool operator==(const MatrixConfig& other) const = default;

  std::vector<MatrixInfo> Infos;
};

}  // namespace RestApi
