// Fuzz target of the device-session message readers: the input is taken as one JSON text and
// read by each of the five core session messages and through the message-set factory; every
// message that reads is written back, and what it writes must read again and write the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/json/JsonValue.h"
#include "jsonmsg/CoreMessages.h"

namespace fuzz {

namespace {

using namespace Network::Tolvane::Core;

// A message written and read back must write the same text again.
template <class Msg>
void CheckRoundTrip(const Msg& msg) {
  JSON::Value first;
  if (!msg.Serialize(first).Silent().IsOk()) return;
  const std::wstring firstText = first.GetString();
  Msg again;
  if (!again.Deserialize(first).Silent().IsOk()) std::abort();
  JSON::Value second;
  if (!again.Serialize(second).Silent().IsOk() || second.GetString() != firstText) std::abort();
}

template <class Msg>
void ReadAs(const JSON::Value& value) {
  Msg msg;
  if (msg.Deserialize(value).Silent().IsOk()) CheckRoundTrip(msg);
  (void)msg.ToString();
}

}  // namespace

int SessionMessagesOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value value;
  if (!JSON::Value::Parse(std::string(reinterpret_cast<const char*>(data), size), value)) return 0;
  ReadAs<JsonMsgBasicSetup>(value);
  ReadAs<JsonMsgBasicConnect>(value);
  ReadAs<JsonMsgBasicLogin>(value);
  ReadAs<JsonMsgConnectState>(value);
  ReadAs<JsonMsgServerMode>(value);
  if (auto msg = Network::JsonMsg::Create(value, &_tolvaneCoreJsonMsgFactory, nullptr)) (void)msg->ToString();
  return 0;
}

}  // namespace fuzz

// The test program links the entry above directly, beside other fuzz targets.
#ifndef IC_FUZZ_ENTRY_IN_TEST
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::SessionMessagesOneInput(data, size);
}
#endif
