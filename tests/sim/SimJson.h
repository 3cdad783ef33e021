// Small helpers over the HTTP library's JSON value that the simulator's stateful side uses: typed
// reads that never throw, a recursive merge, the JSON kind names of a record shape, file reading
// and the server's time stamps.
#pragma once

#include <cpprest/json.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sim::json {

using Value = web::json::value;

// The member's text, or `fallback` when the member is missing or no string.
std::string Text(const Value& object, const std::string& key, const std::string& fallback = {});
// The member, or nullptr when `object` is no object or lacks it.
const Value* Find(const Value& object, const std::string& key);
Value* Find(Value& object, const std::string& key);
bool Has(const Value& object, const std::string& key);
// Removes the member when it is there.
void Erase(Value& object, const std::string& key);

// Writes every member of `patch` into `target`: objects merge member by member, everything else
// (arrays included) replaces what was there.
void Merge(Value& target, const Value& patch);

// A JSON kind a record's member must have.
enum class Kind { String, Bool, Integer, Number, Object, Array };
struct Member {
  std::string key;
  Kind kind;
  bool required = false;
};
// Empty when `object` is an object whose listed members (when present, and always when required)
// have their kinds; otherwise a text naming the first member that does not.
std::string CheckShape(const Value& object, const std::vector<Member>& members);
// Appends to an array value.
void Push(Value& array, Value item);
// Keeps the elements of an array value that `drop` does not name.
void RemoveIf(Value& array, const std::function<bool(const Value&)>& drop);

// The whole file parsed; throws std::runtime_error naming the file.
Value ReadFile(const std::string& file);
// A JSON string value.
inline Value S(const std::string& text) { return Value::string(text); }
// An object with "Type" set, as every notification has.
Value Notification(const std::string& type);

// The server's time stamp of a moment: "YYYY/MM/DD hh:mm:ss.mmm", UTC.
std::string Stamp(std::int64_t unixMilliseconds);
std::int64_t NowMilliseconds();
// Milliseconds since 1970 of "YYYY/MM/DD hh:mm:ss[.mmm]" or "YYYY-MM-DD hh:mm:ss[.mmm]" (UTC);
// -1 when the text is neither.
std::int64_t ParseStamp(const std::string& text, bool* withMilliseconds = nullptr);

}  // namespace sim::json
