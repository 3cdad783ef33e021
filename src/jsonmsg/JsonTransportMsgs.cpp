/*
 * Writes and reads the members that attachment segments, error answers and metrics snapshots add
 * to the common JSON message. Each override calls the JsonMsg version first and returns its error
 * at once, so a failed base step leaves the added members untouched. Reading fills the object in
 * place, so a message whose Deserialize failed or threw may be half filled and must be dropped.
 */
#include "jsonmsg/JsonTransportMsgs.h"

#include <chrono>
#include <exception>

namespace Network {

ErrInfo JsonMsgAtt::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"leader_id"] = leaderId;
  json[L"seg_count"] = segCount;
  json[L"seg_number"] = segNumber;
  return err;
}

// Required members read through the value's typed access, which throws when one is missing or
// unfit; the decoder turns that into "no message".
ErrInfo JsonMsgAtt::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  leaderId = static_cast<unsigned int>(json[L"leader_id"]);
  segCount = static_cast<unsigned int>(json[L"seg_count"]);
  segNumber = static_cast<unsigned int>(json[L"seg_number"]);
  return err;
}

ErrInfo JsonMsgError::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"code"] = code;
  json[L"txt"] = txt;
  return err;
}

ErrInfo JsonMsgError::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  code = static_cast<unsigned int>(json[L"code"]);
  txt = static_cast<const std::wstring&>(json[L"txt"]);
  return err;
}

std::int64_t JsonMsgMetrics::GetMksSinceTheEpoche() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

ErrInfo JsonMsgMetrics::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  json[L"ClientTime"] = static_cast<long>(clientTime);
  JSON::Value& families = json[L"Metrics"];
  // Set before the loop so that an empty list still goes out as an array.
  families.SetTypeArray();
  for (std::size_t i = 0; i < metrics.size(); ++i)
    metrics[i].GetToJson(families[static_cast<unsigned long>(i)]);
  return err;
}

ErrInfo JsonMsgMetrics::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  // The constructor stored the current time; without this reset a message lacking "ClientTime"
  // would seem to have been made just now.
  clientTime = 0;
  if (const JSON::Value* time = json.FindEx(L"ClientTime").second;
      time != nullptr && time->Type() == JSON::Type_Int)
    clientTime = static_cast<long>(*time);
  // Outside the try: an exception here leaves the method, while one raised below becomes the
  // returned error.
  const JSON::Value& families = json[L"Metrics"];
  metrics.clear();
  try {
    const std::size_t count = families.ArraySize();
    for (std::size_t i = 0; i < count; ++i) {
      metrics.emplace_back();
      if (!metrics.back().SetFromJson(families[static_cast<unsigned long>(i)])) {
        return err.StrError(L"JsonMsgMetrics::Deserialize - can't deserialize metrics");
      }
    }
  } catch (const std::exception&) {
    return err.StrError(L"JsonMsgMetrics::Deserialize - can't deserialize metrics");
  }
  return err;
}

}  // namespace Network
