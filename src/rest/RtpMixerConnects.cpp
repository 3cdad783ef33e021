#include "rest/RtpMixerConnects.h"

namespace RestApi {

void RtpMixerConnects::ToJson(JSON::Value& out) const {
  out.Clear();
  out.SetTypeArray();
  unsigned long d = 0;
  for (const auto& [destination, sources] : Gains) {
    JSON::Value& entry = out[d++];
    entry[L"DstAbonent"] = destination;
    JSON::Value& list = entry[L"SrcAbonents"];
    list.SetTypeArray();
    unsigned long s = 0;
    for (const auto& [source, gain] : sources) {
      JSON::Value& link = list[s++];
      link[L"SrcAbonent"] = source;
      link[L"Gain"] = static_cast<double>(gain);
    }
  }
}

}  // namespace RestApi
