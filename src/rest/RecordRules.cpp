#include "rest/RecordRules.h"

#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "jsonmsg/JsonSecretMask.h"

namespace RestApi::Rules {

namespace detail {

void ReportDroppedElement(std::wstring_view key, std::size_t index, const char* what) {
  auto log = ::Environment()->DebugLog();
  if (!log) return;
  std::wstring line = L"RestApi: element " + std::to_wstring(index) + L" of \"";
  line += key;
  line += L"\" left out: ";
  line += what != nullptr ? text::UTF8_UTF16(what) : std::wstring(L"unknown error");
  log->LogRecord(std::move(line), 1);
}

}  // namespace detail

bool ReadTexts(const JSON::Value* array, std::vector<std::wstring>& out) {
  out.clear();
  if (array == nullptr || array->Type() != JSON::Type_Array) return false;
  const std::size_t count = array->ArraySize();
  for (std::size_t i = 0; i < count; ++i) {
    const JSON::Value& element = (*array)[static_cast<unsigned long>(i)];
    if (element.Type() != JSON::Type_String) return false;
    out.push_back(static_cast<const std::wstring&>(element));
  }
  return true;
}

void WriteTexts(JSON::Value& out, std::wstring_view key, const std::vector<std::wstring>& list) {
  JSON::Value& array = out[key];
  array = JSON::Value();
  array.SetArraySize(list.size(), JSON::Type_Undefined);
  for (std::size_t i = 0; i < list.size(); ++i) array[static_cast<unsigned long>(i)] = list[i];
}

void ReadTextMap(const JSON::Value* object, TextMap& out) {
  out.clear();
  if (object == nullptr || object->Type() != JSON::Type_Object) return;
  object->EnumSubObjects([&out](const std::wstring& name, const JSON::Value& value) {
    if (!name.empty() && value.Type() == JSON::Type_String) {
      out.emplace_hint(out.end(), name, static_cast<const std::wstring&>(value));
    }
  });
}

void WriteTextMap(JSON::Value& out, std::wstring_view key, const TextMap& map) {
  JSON::Value& object = out[key];
  object = JSON::Object();
  for (const auto& [name, value] : map) object[std::wstring_view(name)] = value;
}

std::wstring MaskedLogText(JSON::Value value) {
  Network::MaskSecretMembers(value);
  return value.GetString();
}

}  // namespace RestApi::Rules
