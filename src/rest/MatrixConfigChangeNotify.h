// The server's list of matrices changed: the new list under "Config".
#pragma once

#include "rest/MatrixConfig.h"
#include "rest/Notify.h"

namespace RestApi {

class MatrixConfigChangeNotify : public Notify {
 public:
  static constexpr wchar_t Name[] = L"MatrixConfigChangeNotify";
  MatrixConfigChangeNotify() : Notify(Name) {}
  explicit MatrixConfigChangeNotify(const MatrixConfig& config) : Notify(Name), Config(config) {}

  void ToJson(JSON::Value& out) const override;
  // "Config" absent: an empty list. Always true.
  bool FromJson(const JSON::Value& in) override;

  MatrixConfig Config;
};

}  // namespace RestApi
