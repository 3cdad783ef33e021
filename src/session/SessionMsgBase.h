// What the session messages share: the field-table base of the messages whose keys map one to
// one onto members ("screen", "btn", "led", "partner-info-list"), the panel device-state advice
// flag, and the numbered-key helper.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "jsonmsg/JsonMsg.h"

namespace Network::Tolvane {

// A member that holds either a signed 32-bit integer or a float (field kind 4).
using IntOrFloat = std::variant<std::int32_t, float>;

// One reference of a field table; the alternative's index is the field kind (0 text, 1 unsigned
// 8-bit, 2 unsigned 16-bit, 3 unsigned 32-bit, 4 integer or float).
using FieldRef = std::variant<std::wstring*, std::uint8_t*, std::uint16_t*, std::uint32_t*, IntOrFloat*>;
using FieldTable = std::unordered_map<std::wstring, FieldRef>;

// Copying copies the envelope only: the table refers to the members of its own object, so the
// derived class builds it again in each of its constructors and keeps it across assignment.
class EasySerializableMsgBase : public JsonMsg {
 public:
  EasySerializableMsgBase(std::wstring_view msgName, FieldTable table) : JsonMsg(msgName), m_fields(std::move(table)) {}
  EasySerializableMsgBase(const EasySerializableMsgBase& other) : JsonMsg(other) {}
  EasySerializableMsgBase& operator=(const EasySerializableMsgBase& other) {
    JsonMsg::operator=(other);
    return *this;
  }
  ~EasySerializableMsgBase() override = default;

  ErrInfo Serialize(JSON::Value& json) const override;
  ErrInfo Deserialize(const JSON::Value& json) override;

 protected:
  // For the copy constructors of derived classes.
  void SetFieldTable(FieldTable table) { m_fields = std::move(table); }

 private:
  FieldTable m_fields;
};

// Local advice to whoever handles the message; never written.
class Kp4xxDeviceStateNotify {
 public:
  void ShouldNotSignalKp4xxDeviceState() { m_signal = false; }
  bool DoesSignalKp4xxDeviceState() const { return m_signal; }

 private:
  bool m_signal = true;
};

// The prefix followed by the index's decimal digits (the index taken as unsigned 32-bit).
std::wstring NameJ(const wchar_t* prefix, std::uint64_t index);

// Reads shared by the message families: the unsigned or signed 32-bit member, or `def` when it is
// missing or of another kind or range.
std::uint32_t ReadU32(const JSON::Value& json, std::wstring_view key, std::uint32_t def = 0);
std::int32_t ReadI32(const JSON::Value& json, std::wstring_view key, std::int32_t def = 0);
std::wstring ReadText(const JSON::Value& json, std::wstring_view key);

// Clears `record`, then reads it from the member `key` when present (for records whose reader
// never fails, such as abonent references).
template <class R>
void ReadClearedMember(const JSON::Value& json, std::wstring_view key, R& record) {
  record.Clear();
  if (const JSON::Value* member = json.FindEx(key).second) record.SetFromJson(*member);
}

// Writes `key` as an array with one element per record, in order; an empty list as [].
template <class R, class Write>
void WriteList(JSON::Value& json, std::wstring_view key, const std::vector<R>& list, Write write) {
  JSON::Value& array = json[key];
  array.SetTypeArray();
  for (std::size_t i = 0; i < list.size(); ++i) write(list[i], array[static_cast<unsigned long>(i)]);
}

// Empties `list`, then appends a fresh record per element of the array under `key`, read by
// `read(record, element)`; a missing key or one that is no array leaves it empty. An element
// whose reading throws ends the list there, keeping the records before it.
template <class R, class Read>
void ReadList(const JSON::Value& json, std::wstring_view key, std::vector<R>& list, Read read) {
  list.clear();
  const JSON::Value* array = json.FindEx(key).second;
  if (array == nullptr || array->Type() != JSON::Type_Array) return;
  for (std::size_t i = 0; i < array->ArraySize(); ++i) {
    R record;
    try {
      read(record, (*array)[static_cast<unsigned long>(i)]);
    } catch (...) {
      return;
    }
    list.push_back(std::move(record));
  }
}

}  // namespace Network::Tolvane
