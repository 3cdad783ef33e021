// The rules every REST record reads and writes its JSON by: member reads that take a default or
// leave an optional unset when a key is missing or does not convert, enumeration texts, lists
// that keep every element they can read, text maps, and the model-specific part that travels
// under the key of the alternative it holds.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/json/JsonValue.h"

namespace RestApi::Rules {

// ---- reading one value ----------------------------------------------------------------------

// The value as T when it converts: a text only from a string; an integer only from an integer
// within T's range (never from a number with a fraction, never a negative one into an unsigned
// member); a real from any number within its range; a flag from true, false, null (false) and
// numbers (non-zero is true). Anything else gives nothing.
template <class T>
std::optional<T> As(const JSON::Value& value) {
  const JSON::ObjectType_t kind = value.Type();
  if constexpr (std::is_same_v<T, std::wstring>) {
    if (kind == JSON::Type_String) return static_cast<const std::wstring&>(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (kind == JSON::Type_Literal || kind == JSON::Type_Int || kind == JSON::Type_Double) {
      return static_cast<bool>(value);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (kind == JSON::Type_Int || kind == JSON::Type_Double) {
      const double number = static_cast<double>(value);
      // A number beyond the type's range does not convert: as an infinity it could not be
      // written back.
      if (number > std::numeric_limits<T>::max() || number < std::numeric_limits<T>::lowest()) return std::nullopt;
      return static_cast<T>(number);
    }
  } else {
    static_assert(std::is_integral_v<T>, "a REST member is a text, a flag, a number or a record");
    if (kind == JSON::Type_Int) {
      const long number = static_cast<long>(value);
      if (std::in_range<T>(number)) return static_cast<T>(number);
    }
  }
  return std::nullopt;
}

// The member `key` of `in` as T; nothing when `in` is no object, the key is missing (keys match
// exactly) or its value does not convert. Never throws for a wrong kind.
template <class T>
std::optional<T> Get(const JSON::Value& in, std::wstring_view key) {
  const JSON::Value* member = in.FindEx(key).second;
  if (member == nullptr) return std::nullopt;
  return As<T>(*member);
}

template <class T>
T Get(const JSON::Value& in, std::wstring_view key, const T& def) {
  return Get<T>(in, key).value_or(def);
}

// The member for the reads that look a key up directly (nested records, lists, model-specific
// keys): null when absent; a value that is no object raises the JSON library's
// "access object{} item for non-object object".
inline const JSON::Value* FindDirect(const JSON::Value& in, std::wstring_view key) { return in.Find(key); }

// `convert` applied to a set text; nothing for an unset one.
template <class Convert>
auto Map(const std::optional<std::wstring>& text, Convert&& convert) -> std::optional<decltype(convert(*text))> {
  if (!text) return std::nullopt;
  return convert(*text);
}

// The value named exactly by `text` in a table seen through its two conversions; nothing for a
// text the table does not hold (its reverse conversion would give a fallback).
template <class ToText, class FromText>
auto Exact(const std::optional<std::wstring>& text, ToText&& toText, FromText&& fromText)
    -> std::optional<decltype(fromText(*text))> {
  if (!text) return std::nullopt;
  const auto value = fromText(*text);
  if (toText(value) != *text) return std::nullopt;
  return value;
}

// ---- writing one value ----------------------------------------------------------------------

template <class T>
void Put(JSON::Value& out, std::wstring_view key, const T& value) {
  if constexpr (std::is_same_v<T, float>) {
    out[key] = static_cast<double>(value);  // 32-bit reals travel widened
  } else {
    out[key] = value;
  }
}

template <class T>
void PutOpt(JSON::Value& out, std::wstring_view key, const std::optional<T>& value) {
  if (value) Put(out, key, *value);
}

// An enumeration as its text.
template <class E, class ToText>
void PutOptText(JSON::Value& out, std::wstring_view key, const std::optional<E>& value, ToText&& toText) {
  if (value) out[key] = toText(*value);
}

// A record under `key`, written by its own writer into a fresh object.
template <class R, class Write>
void PutRecord(JSON::Value& out, std::wstring_view key, const R& record, Write&& write) {
  JSON::Value& slot = out[key];
  slot = JSON::Object();
  write(record, slot);
}

template <class R>
void PutRecord(JSON::Value& out, std::wstring_view key, const R& record) {
  PutRecord(out, key, record, [](const R& r, JSON::Value& v) { r.ToJson(v); });
}

// Records of the intercom model read and write themselves as SetFromJson and GetToJson; these
// adapters let the list and record helpers take them.
template <class R>
void SetFrom(R& record, const JSON::Value& value) {
  record.SetFromJson(value);
}
template <class R>
void GetTo(const R& record, JSON::Value& value) {
  record.GetToJson(value);
}

// ---- lists ------------------------------------------------------------------------------------

namespace detail {
// One warning line for an element left out of the list `key`; null `what` for an unknown error.
void ReportDroppedElement(std::wstring_view key, std::size_t index, const char* what);
}  // namespace detail

// Every element of `array` read by `read(record, element)` into a fresh T, in order. An element
// whose reader raises is left out with one warning line naming the list, its index and the
// error, and reading goes on: one bad element never loses the others. A missing member or one
// that is no array gives an empty list. False when an element was left out.
template <class T, class Read>
bool ReadList(const JSON::Value* array, std::wstring_view key, std::vector<T>& out, Read&& read) {
  out.clear();
  if (array == nullptr || array->Type() != JSON::Type_Array) return true;
  const std::size_t count = array->ArraySize();
  out.reserve(count);
  bool complete = true;
  for (std::size_t i = 0; i < count; ++i) {
    const JSON::Value& element = (*array)[static_cast<unsigned long>(i)];
    out.emplace_back();
    try {
      read(out.back(), element);
    } catch (const std::exception& e) {
      out.pop_back();
      detail::ReportDroppedElement(key, i, e.what());
      complete = false;
    } catch (...) {
      out.pop_back();
      detail::ReportDroppedElement(key, i, nullptr);
      complete = false;
    }
  }
  return complete;
}

template <class T>
bool ReadList(const JSON::Value* array, std::wstring_view key, std::vector<T>& out) {
  return ReadList(array, key, out, [](T& record, const JSON::Value& element) { record.FromJson(element); });
}

// The list under `key`, looked up by the defaulting read (missing: empty).
template <class T>
bool ReadList(const JSON::Value& in, std::wstring_view key, std::vector<T>& out) {
  return ReadList(in.FindEx(key).second, key, out);
}

// An optional list: unset when the key is missing; otherwise set and read as above (a member
// that is no array gives a set, empty list). The key is looked up directly.
template <class T, class Read>
bool ReadOptList(const JSON::Value& in, std::wstring_view key, std::optional<std::vector<T>>& out, Read&& read) {
  const JSON::Value* array = FindDirect(in, key);
  if (array == nullptr) {
    out.reset();
    return true;
  }
  out.emplace();
  return ReadList(array, key, *out, std::forward<Read>(read));
}

template <class T>
bool ReadOptList(const JSON::Value& in, std::wstring_view key, std::optional<std::vector<T>>& out) {
  return ReadOptList(in, key, out, [](T& record, const JSON::Value& element) { record.FromJson(element); });
}

// Texts of `array` in order up to the first element that is not a string. False when the member
// is no array or such an element ended the list.
bool ReadTexts(const JSON::Value* array, std::vector<std::wstring>& out);

// A list as an array under `key`, one element per entry, each a fresh object filled by
// `write(record, element)`; an empty list is [].
template <class T, class Write>
void WriteList(JSON::Value& out, std::wstring_view key, const std::vector<T>& list, Write&& write) {
  JSON::Value& array = out[key];
  array = JSON::Value();
  array.SetArraySize(list.size(), JSON::Type_Object);
  for (std::size_t i = 0; i < list.size(); ++i) write(list[i], array[static_cast<unsigned long>(i)]);
}

template <class T>
void WriteList(JSON::Value& out, std::wstring_view key, const std::vector<T>& list) {
  WriteList(out, key, list, [](const T& record, JSON::Value& element) { record.ToJson(element); });
}

void WriteTexts(JSON::Value& out, std::wstring_view key, const std::vector<std::wstring>& list);

// ---- text maps --------------------------------------------------------------------------------

using TextMap = std::map<std::wstring, std::wstring>;

// Empties `out`, then, when `object` is an object, takes each member with a name and a string
// value; other members are skipped.
void ReadTextMap(const JSON::Value* object, TextMap& out);
// An object under `key` with one string member per entry ({} for none).
void WriteTextMap(JSON::Value& out, std::wstring_view key, const TextMap& map);

// ---- model-specific parts ---------------------------------------------------------------------

// One alternative of a model-specific variant as a reader sees it: its key and how it is made
// and read.
template <class Variant>
struct AlternativeReader {
  std::wstring_view key;
  void (*read)(Variant& part, const JSON::Value& value);
};

// The reader of alternative `Alt` (its key is `Alt::Name`): a fresh record read by its FromJson.
template <class Alt, class Variant>
constexpr AlternativeReader<Variant> ReaderOf() {
  return {Alt::Name, [](Variant& part, const JSON::Value& value) { part.template emplace<Alt>().FromJson(value); }};
}

// The first alternative whose key `in` holds, in the given order, is made and read from the
// value under its key, whatever its kind; later keys are not looked at. No key: nothing. The
// keys are looked up directly.
template <class Variant, std::size_t N>
void ReadVariant(const JSON::Value& in, Variant& part, const std::array<AlternativeReader<Variant>, N>& order) {
  for (const AlternativeReader<Variant>& alternative : order) {
    if (const JSON::Value* value = FindDirect(in, alternative.key)) {
      alternative.read(part, *value);
      return;
    }
  }
  part.template emplace<std::monostate>();
}

// The held alternative under its key, as an object that its ToJson fills ({} when it has nothing
// set); nothing for none.
template <class Variant>
void WriteVariant(JSON::Value& out, const Variant& part) {
  std::visit(
      [&out](const auto& alternative) {
        using Alt = std::decay_t<decltype(alternative)>;
        if constexpr (!std::is_same_v<Alt, std::monostate>) PutRecord(out, Alt::Name, alternative);
      },
      part);
}

// ---- log texts ----------------------------------------------------------------------------------

// The compact text of `value` for a log line: every password and session id reads "***".
std::wstring MaskedLogText(JSON::Value value);

template <class R>
std::wstring RecordLogText(const R& record) {
  JSON::Value value;
  record.ToJson(value);
  return MaskedLogText(std::move(value));
}

}  // namespace RestApi::Rules
