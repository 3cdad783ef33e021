// The gains of a mixer's source-to-destination links: per destination abonent, the gain of each
// source abonent. Written only.
#pragma once

#include <map>
#include <string>

#include "base/json/JsonValue.h"

namespace RestApi {

class RtpMixerConnects {
 public:
  // An array with one {"DstAbonent", "SrcAbonents": [{"SrcAbonent", "Gain"}...]} per destination,
  // destinations and sources in key order.
  void ToJson(JSON::Value& out) const;

  std::map<std::wstring, std::map<std::wstring, float>> Gains;  // destination -> source -> gain
};

}  // namespace RestApi
