/*
 * Turns stored values into JSON envelopes and back, and builds values from the type id an envelope
 * names. Writing goes from GetJsonValue to Serialize, with the derived record filling in the
 * "value" member. Reading parses the text, looks up a builder by type id in a registry shared by
 * the process, and lets the new value read its own record. The registry has no lock here, and
 * value types must register before their envelopes can be read.
 */
#include "storage/ValueBase.h"

#include <exception>
#include <map>

#include "base/utfconv.h"

namespace Storage {

// Type id -> builder. Made by the first registration (during static initialisation) and never
// destroyed, so registration objects may run in any order at start and exit.
std::map<std::wstring, ValueBuilder>* pt_value_builders = nullptr;

namespace {

// The member as a string; empty when the input is no object, or the member is missing or no string.
std::wstring StringMember(const JSON::Value& in, const wchar_t* name) {
  if (in.Type() != JSON::Type_Object) return {};
  const JSON::Value* member = in.Find(name);
  if (member == nullptr || member->Type() != JSON::Type_String) return {};
  return static_cast<const std::wstring&>(*member);
}

}  // namespace

void ValueBase::GetJsonValue(JSON::Value& out, const std::wstring* key) const {
  out.Clear();
  out[json_key_type] = GetTypeId();
  if (key != nullptr) out[json_key_key] = *key;
  _GetUserJsonValue(out[json_key_value]);
}

// Failures come in three forms: an empty text, a std::exception, or anything else thrown. Each one
// leaves a failure text and an empty out, so a partly built envelope never reaches the caller.
ErrInfo ValueBase::Serialize(const std::wstring* key, std::string& out) const {
  ErrInfo err = ERR_INFO();
  out.clear();
  std::wstring failure;
  try {
    JSON::Value envelope;
    GetJsonValue(envelope, key);
    out = envelope.GetUtf8String();
    if (out.empty()) failure = L"the text has characters that UTF-8 cannot carry";
  } catch (const std::exception& e) {
    out.clear();
    failure = text::UTF8_UTF16(e.what());
  } catch (...) {
    out.clear();
    failure = L"unknown exception";
  }
  if (!failure.empty()) {
    err.StrError(L"Cannot serialize stored value of type '" + GetTypeId() + L"'" +
                 (key != nullptr ? L" key '" + *key + L"'" : std::wstring()) + L": " + failure);
  }
  return err;
}

std::string ValueBase::Serialize(const std::wstring* key) const {
  std::string out;
  Serialize(key, out).Silent();
  return out;
}

bool ValueBase::SetJsonValue(const JSON::Value& in) {
  try {
    if (in.Type() != JSON::Type_Object) return false;
    // A missing "type" reads as an empty string and so fails this comparison like a foreign type
    // does.
    if (StringMember(in, json_key_type) != GetTypeId()) return false;
    const JSON::Value* value = in.Find(json_key_value);
    // The empty envelope has no "value" and is refused here, before the record reader runs.
    return value != nullptr && _SetUserJsonValue(*value);
  } catch (...) {
    return false;
  }
}

bool ValueBase::Deserialize(const std::string& utf8) {
  JSON::Value envelope;
  return _StringToJsonValue(utf8, envelope) && SetJsonValue(envelope);
}

ValueBase* ValueBase::CreateNewValue(const wchar_t* typeId) {
  if (pt_value_builders == nullptr) return nullptr;
  // The pointer is turned into a std::wstring for the lookup, so typeId must not be null.
  const auto it = pt_value_builders->find(typeId);
  if (it == pt_value_builders->end() || it->second == nullptr) return nullptr;
  return it->second();
}

ValueBase* ValueBase::CreateNewValueFromJson(const JSON::Value& in, std::wstring* key) {
  const std::wstring typeId = StringMember(in, json_key_type);
  if (typeId.empty()) return nullptr;
  // The unique_ptr frees the new value when its record cannot be read. Ownership passes to the
  // caller only at release, after key has been written, so a failed read leaves key untouched.
  std::unique_ptr<ValueBase> value(CreateNewValue(typeId.c_str()));
  if (!value || !value->SetJsonValue(in)) return nullptr;
  if (key != nullptr) *key = StringMember(in, json_key_key);
  return value.release();
}

ValueBase* ValueBase::CreateNewValueFromString(const std::string& utf8, std::wstring* key) {
  JSON::Value envelope;
  if (!_StringToJsonValue(utf8, envelope)) return nullptr;
  return CreateNewValueFromJson(envelope, key);
}

bool ValueBase::_StringToJsonValue(const std::string& utf8, JSON::Value& out) {
  try {
    if (JSON::Value::Parse(utf8, out)) return true;
  } catch (...) {
  }
  // A parse that failed or threw may have filled part of out; callers get a cleared value instead.
  out.Clear();
  return false;
}

void ValueBase::GetEmptyJsonValue(JSON::Value& out, const std::wstring& typeId, const std::wstring& key) {
  out.Clear();
  out[json_key_type] = typeId;
  out[json_key_key] = key;
}

void ValueBase::ExtractEmptyJsonValue(const JSON::Value& in, std::wstring& typeId, std::wstring& key) {
  typeId = StringMember(in, json_key_type);
  key = StringMember(in, json_key_key);
}

bool ValueBase::IsValueEmpty(const JSON::Value& in) {
  return in.Type() != JSON::Type_Object || in.Find(json_key_value) == nullptr;
}

void ValueBase::_RegisterValueBuilder(const wchar_t* typeId, ValueBuilder builder) {
  if (pt_value_builders == nullptr) pt_value_builders = new std::map<std::wstring, ValueBuilder>();
  (*pt_value_builders)[typeId] = builder;
}

void ValueBase::_UnregisterValueBuilder(const wchar_t* typeId) {
  // Removing a type before the first registration finds no map and does nothing.
  if (pt_value_builders == nullptr) return;
  pt_value_builders->erase(typeId);
}

}  // namespace Storage
