// Fuzz target of the notification-batch reader: one input is a notification poll answer, read
// into typed notifications as the REST client reads it. Every notification made must write a
// sendable JSON text, and that text must be made and read again into the same class and written
// the same way (after one round in which a record may settle its form); one element at a time
// through the single-element reader as well.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "base/json/JsonValue.h"
#include "rest/Notify.h"
#include "rest/NotifyPayload.h"
#include "rest/RestHelper.h"

namespace {

// The written form made and written again; null when it yields no notification.
std::unique_ptr<RestApi::Notify> Again(const RestApi::Notify& notify, std::wstring& text) {
  JSON::Value written;
  notify.ToJson(written);
  text = written.GetString();  // throws, and so fails, on an undefined member
  std::unique_ptr<RestApi::Notify> again(RestApi::Notify::CreateFromJson(written));
  FUZZ_CHECK(again && again->TypeName() == notify.TypeName());
  return again;
}

// A record may settle its form once (a part written as {} reads back with its defaults set); from
// then on writing and reading must agree.
void CheckWrittenForm(const RestApi::Notify& notify) {
  std::wstring first, second, third;
  const auto again = Again(notify, first);
  const auto settled = Again(*again, second);
  Again(*settled, third);
  FUZZ_CHECK(third == second);
  (void)RestApi::NotifyLogText(notify);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  JSON::Value answer;
  if (!RestHelper::StringToJsonValue(std::string(reinterpret_cast<const char*>(data), size), answer)) {
    return 0;
  }
  for (const auto& notify : RestApi::Notify::GetArrayFromJson(answer)) CheckWrittenForm(*notify);
  if (answer.Type() != JSON::Type_Array) return 0;
  for (std::size_t i = 0; i < answer.ArraySize(); ++i) {
    try {
      std::unique_ptr<RestApi::Notify> one(RestApi::Notify::CreateFromJson(answer[static_cast<unsigned long>(i)]));
      if (one) CheckWrittenForm(*one);
    } catch (const JSON::Exception&) {
      // an element that is no object, or a payload that cannot be read: the batch reader drops it
    }
  }
  return 0;
}
