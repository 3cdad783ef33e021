// The base of every stored value: type id, permanent flag, the JSON envelope {"type", "key",
// "value"} in which a value leaves memory, and the registry that builds values from type ids.
#pragma once

#include <memory>
#include <string>

#include "base/ErrInfo.h"
#include "base/json/JsonValue.h"

namespace Storage {

// Member names of the envelope.
inline constexpr const wchar_t* json_key_type = L"type";
inline constexpr const wchar_t* json_key_key = L"key";
inline constexpr const wchar_t* json_key_value = L"value";

class ValueBase;
using ValueBuilder = ValueBase* (*)();
using ValueConstPtr = std::shared_ptr<const ValueBase>;

// Once handed to a storage a value is held behind a const handle and never changes.
class ValueBase {
 public:
  virtual ~ValueBase() = default;

  virtual const std::wstring& GetTypeId() const { return typeId_; }
  virtual bool IsPermanent() const = 0;
  // The record's own JSON.
  virtual void _GetUserJsonValue(JSON::Value& out) const = 0;
  virtual bool _SetUserJsonValue(const JSON::Value& in) = 0;

  // The envelope, with "key" only when key is not null. The output is cleared first.
  void GetJsonValue(JSON::Value& out, const std::wstring* key) const;
  // The envelope as compact UTF-8 text; empty when the text cannot be made. An empty text is
  // always a failure: even the envelope of a key without a value is not empty.
  std::string Serialize(const std::wstring* key) const;
  // The same, with the failure reported: the text goes to out (emptied on failure).
  ErrInfo Serialize(const std::wstring* key, std::string& out) const;

  // Reads this value's record from an envelope of its own type; never throws. Fields the record
  // reader changed before it failed keep their new contents.
  bool SetJsonValue(const JSON::Value& in);
  bool Deserialize(const std::string& utf8);

  // A new empty value of a registered type (caller owns it), or null.
  static ValueBase* CreateNewValue(const wchar_t* typeId);
  // A new value read from an envelope (caller owns it), or null. With key not null, the
  // envelope's "key" (empty when missing) is stored there when a value is returned.
  static ValueBase* CreateNewValueFromJson(const JSON::Value& in, std::wstring* key);
  static ValueBase* CreateNewValueFromString(const std::string& utf8, std::wstring* key);
  // Parses a complete JSON document; false on any error.
  static bool _StringToJsonValue(const std::string& utf8, JSON::Value& out);

  // The empty envelope: "type" and "key" without "value", a key that holds nothing.
  static void GetEmptyJsonValue(JSON::Value& out, const std::wstring& typeId, const std::wstring& key);
  // "type" and "key" of any envelope; each empty when missing or not a string.
  static void ExtractEmptyJsonValue(const JSON::Value& in, std::wstring& typeId, std::wstring& key);
  // True when the envelope has no "value" (or is not an object).
  static bool IsValueEmpty(const JSON::Value& in);

  // For the registration objects of value types only. A second registration of a type id
  // replaces the first builder.
  static void _RegisterValueBuilder(const wchar_t* typeId, ValueBuilder builder);
  static void _UnregisterValueBuilder(const wchar_t* typeId);

 protected:
  explicit ValueBase(std::wstring typeId) : typeId_(std::move(typeId)) {}
  ValueBase(const ValueBase&) = default;
  ValueBase& operator=(const ValueBase&) = delete;

 private:
  const std::wstring typeId_;
};

}  // namespace Storage
