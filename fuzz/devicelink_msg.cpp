// Fuzz target of the device-link message readers: the input is taken as one JSON text, decoded
// through the device-link factory as a received datagram would be, and read by every message
// class of the link; a message that reads writes a text that reads again and writes the same.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "base/json/JsonValue.h"
#include "media/devicelink/QuellinkMessages.h"

namespace {

using namespace Network;

template <class Msg>
void ReadAs(const JSON::Value& value) {
  Msg msg;
  if (!msg.Deserialize(value).Silent().IsOk()) return;
  JSON::Value first;
  FUZZ_CHECK(msg.Serialize(first).Silent().IsOk());
  Msg again;
  FUZZ_CHECK(again.Deserialize(first).Silent().IsOk());
  JSON::Value second;
  FUZZ_CHECK(again.Serialize(second).Silent().IsOk());
  FUZZ_CHECK(second.GetString() == first.GetString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;
  ReadAs<JsonMsgDevInfo>(value);
  ReadAs<JsonMsgState>(value);
  ReadAs<JsonMsgSetState>(value);
  ReadAs<JsonMsgInputs>(value);
  ReadAs<JsonMsgSetInputs>(value);
  ReadAs<JsonMsgCurTime>(value);
  ReadAs<JsonMsgBypass>(value);
  ReadAs<JsonMsgFmFreq>(value);
  ReadAs<JsonMsgFmQuality>(value);
  ReadAs<JsonMsgRdsData>(value);
  ReadAs<JsonMsgGetTime>(value);
  if (auto msg = JsonMsg::Create(value, GetAsioDriverJsonMsgFactory(), nullptr)) (void)msg->ToString();
  return 0;
}
