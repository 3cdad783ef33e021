// Conversions between the HTTP library's UTF-8 text and JSON and the system's wide strings and
// JSON::Value; reading answer bodies; the name of the REST session header; JSON array bodies
// to and from lists of records.
#pragma once

#include <cpprest/http_msg.h>
#include <cpprest/json.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json/JsonValue.h"

namespace RestHelper {

inline const std::string SessionIdHeaderName = "Tolvane-SessionId";

// The key's value as wide text; a missing key raises std::out_of_range.
std::wstring GetKeyFromArgs(const std::string& key, const std::map<std::string, std::string>& args);
std::string JsonToString(const web::json::value& value);
// `out` becomes a JSON string holding the text unparsed.
void StringToJson(const std::string& text, web::json::value& out);
std::string ToEnvString(const std::wstring& text);
// Quotes added around the text; nothing inside is escaped.
std::string ToQuotedEnvString(const std::wstring& text);
std::wstring ToWideString(const std::string& text);
// Percent-decodes every value; keys stay as they are.
void QueryParamsDecode(std::map<std::string, std::string>& params);
// Waits for the whole body and returns it as text whatever its content type; a cancelled wait
// raises the library's cancellation exception.
std::string ExtractBody(web::http::http_response response);
std::string ExtractBody(web::http::http_request request);
// True when the text yields one complete JSON document (what follows it is not read); `out` may
// hold part of a document after false. Never throws.
bool StringToJsonValue(const std::wstring& text, JSON::Value& out);
bool StringToJsonValue(const std::string& text, JSON::Value& out);

// The session id of a login's answer: one JSON string whose text can travel in a request
// header as it is (letters, digits, the marks of header tokens and base64; at most 256 bytes).
// Nothing for null, a number, a cut string or anything else.
std::optional<std::string> SessionIdFromLoginAnswer(std::string_view body);

namespace detail {
// The warning line for an array element whose reader failed; null `what` for an unknown exception.
void ReportUnreadElement(std::size_t index, const char* what);
}  // namespace detail

// Every byte of the UTF-8 text but A-Z a-z 0-9 "-" "." "_" "~" as %XX (upper-case): safe as one
// path segment and as one query value.
std::string PercentEncode(std::string_view utf8);
// An id as one path segment; nothing for an id that is empty, "." or "..", or not encodable, so
// that an id never names the collection, its parent or another resource.
std::optional<std::string> EncodePathId(const std::wstring& id);

// The records read and write themselves under either pair of names.
template <class T>
void ReadRecord(T& record, const JSON::Value& in) {
  if constexpr (requires { record.FromJson(in); }) {
    record.FromJson(in);
  } else {
    record.SetFromJson(in);
  }
}
template <class T>
void WriteRecord(const T& record, JSON::Value& out) {
  if constexpr (requires { record.ToJson(out); }) {
    record.ToJson(out);
  } else {
    record.GetToJson(out);
  }
}

namespace detail {
// Appends the record element `index` reads as; one whose reader throws is left out with a warning.
template <class T>
void AppendElement(std::vector<T>& out, const JSON::Value& element, std::size_t index) {
  out.emplace_back();
  try {
    ReadRecord(out.back(), element);
  } catch (const std::exception& e) {
    out.pop_back();
    ReportUnreadElement(index, e.what());
  } catch (...) {
    out.pop_back();
    ReportUnreadElement(index, nullptr);
  }
}
}  // namespace detail

// One record per element of a JSON array, each read by its reader, in array order; an element
// whose reader throws is left out with a warning line. Anything but an array gives an empty list.
template <class T>
std::vector<T> JsonValueToVector(const JSON::Value& array) {
  std::vector<T> out;
  if (array.Type() != JSON::Type_Array) return out;
  out.reserve(array.ArraySize());
  for (std::size_t i = 0; i < array.ArraySize(); ++i)
    detail::AppendElement(out, array[static_cast<unsigned long>(i)], i);
  return out;
}

// Calls `element` with the text of each element of the JSON array in `text`, in order, until it
// returns false. False when the text is no array (leading blanks and a byte-order mark aside;
// what follows its closing bracket is not read, as by the parser), when an element is empty or
// when `element` refused one; the elements' own syntax is `element`'s to check.
bool ForEachArrayElementText(std::string_view text, const std::function<bool(std::string_view)>& element);

// The records of a JSON array read one element at a time, so that only one element's value is
// ever held beside the text and the records (a large list costs about that much): each element
// is parsed and read by its reader, one whose reader throws is left out with a warning line.
// False, `out` emptied, when the text is no array or an element does not parse.
template <class T>
bool ReadArrayRecords(std::string_view text, std::vector<T>& out) {
  out.clear();
  std::size_t index = 0;
  const bool read = ForEachArrayElementText(text, [&](std::string_view element) {
    JSON::Value value;
    if (!StringToJsonValue(std::string(element), value)) return false;
    detail::AppendElement(out, value, index++);
    return true;
  });
  if (!read) out.clear();
  return read;
}

// The same over the text of a JSON array (ReadArrayRecords); empty when it is none.
template <class T>
std::vector<T> JsonStringToVector(const std::string& text) {
  std::vector<T> out;
  ReadArrayRecords(text, out);
  return out;
}

}  // namespace RestHelper

namespace Serializer {

// The compact UTF-8 text of the array of element(record) values, in list order; "[]" for none.
template <class T>
std::string VectorAsJSONString(const std::vector<T>& list, const std::function<JSON::Value(const T&)>& element);

}  // namespace Serializer

namespace RestHelper {

// Each record as its ToJson writes it.
template <class T>
std::string VectorToJsonString(const std::vector<T>& list) {
  return Serializer::VectorAsJSONString<T>(list, [](const T& record) {
    JSON::Value value;
    WriteRecord(record, value);
    return value;
  });
}

}  // namespace RestHelper

namespace Serializer {

namespace detail {
std::string CompactUtf8(const JSON::Value& value);
}  // namespace detail

template <class T>
std::string VectorAsJSONString(const std::vector<T>& list, const std::function<JSON::Value(const T&)>& element) {
  if (list.empty()) return "[]";
  JSON::Value array;
  for (std::size_t i = 0; i < list.size(); ++i) array[static_cast<unsigned long>(i)] = element(list[i]);
  return detail::CompactUtf8(array);
}

}  // namespace Serializer

namespace Env {

inline const std::string& utf8_to_string(const std::string& text) { return text; }
inline const std::string& to_string(const std::string& text) { return text; }
inline std::string& to_string(std::string& text) { return text; }
inline const std::string& to_std_string(const std::string& text) { return text; }
// UTF-8; empty when any character cannot be encoded.
std::string to_string(const std::wstring& text);
std::string to_string(const char* text);
std::string to_string(const wchar_t* text);
// UTF-16 code units, one per element (a character beyond the basic plane takes two); invalid
// UTF-8 raises std::range_error.
std::wstring to_std_wstring(const std::string& text);

}  // namespace Env
