/*
 * Helpers over the library's JSON values: tolerant reads, merging, shape checks, array edits and
 * the text form of times. Find is the base of the lookups and gives null where the library would
 * throw, so callers can read records with missing members. Stamp and ParseStamp are counterparts
 * and both work in UTC.
 */
#include "SimJson.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sim::json {

std::string Text(const Value& object, const std::string& key, const std::string& fallback) {
  const Value* member = Find(object, key);
  return member && member->is_string() ? member->as_string() : fallback;
}

// Null for a missing key and for a value that is no object. The pointer leads into the object
// itself and must not be kept once members are added or removed.
const Value* Find(const Value& object, const std::string& key) {
  if (!object.is_object()) return nullptr;
  const auto& members = object.as_object();
  const auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

Value* Find(Value& object, const std::string& key) {
  // The library finds members only through its constant side.
  return const_cast<Value*>(Find(static_cast<const Value&>(object), key));
}

bool Has(const Value& object, const std::string& key) { return Find(object, key) != nullptr; }

void Erase(Value& object, const std::string& key) {
  // The library's erase throws for a key that is not there.
  if (Has(object, key)) object.erase(key);
}

// Objects are merged member by member, everything else is replaced whole: {"a":{"x":1,"y":2}}
// patched with {"a":{"y":3}} becomes {"a":{"x":1,"y":3}}. Arrays are not joined, and a null in the
// patch is stored, not taken as a removal.
void Merge(Value& target, const Value& patch) {
  if (!patch.is_object() || !target.is_object()) {
    target = patch;
    return;
  }
  for (const auto& [key, value] : patch.as_object()) {
    Value* present = Find(target, key);
    if (present && present->is_object() && value.is_object()) {
      Merge(*present, value);
    } else {
      target[key] = value;
    }
  }
}

namespace {

// The kinds overlap: 5 is both Integer and Number, 5.5 is Number alone.
bool HasKind(const Value& value, Kind kind) {
  switch (kind) {
    case Kind::String: return value.is_string();
    case Kind::Bool: return value.is_boolean();
    case Kind::Integer: return value.is_integer();
    case Kind::Number: return value.is_number();
    case Kind::Object: return value.is_object();
    case Kind::Array: return value.is_array();
  }
  return false;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::String: return "a string";
    case Kind::Bool: return "a boolean";
    case Kind::Integer: return "an integer";
    case Kind::Number: return "a number";
    case Kind::Object: return "an object";
    case Kind::Array: return "an array";
  }
  return "";
}

}  // namespace

// Returns the first problem in the order of `members`, or an empty text when the shape holds.
// Members of the object that the list does not name are accepted.
std::string CheckShape(const Value& object, const std::vector<Member>& members) {
  if (!object.is_object()) return "the body is no JSON object";
  for (const Member& member : members) {
    const Value* value = Find(object, member.key);
    if (!value) {
      if (member.required) return "\"" + member.key + "\" is missing";
      continue;
    }
    if (!HasKind(*value, member.kind)) return "\"" + member.key + "\" must be " + KindName(member.kind);
  }
  return {};
}

void RemoveIf(Value& array, const std::function<bool(const Value&)>& drop) {
  if (!array.is_array()) return;
  // The survivors are collected in a new array, in their old order, and replace the old one at the
  // end.
  Value kept = Value::array();
  for (const Value& item : array.as_array())
    if (!drop(item)) Push(kept, item);
  array = std::move(kept);
}

// A value that is no array is first replaced by an empty one, losing what it held. Writing at the
// index equal to the size makes the library grow the array by one.
void Push(Value& array, Value item) {
  if (!array.is_array()) array = Value::array();
  const std::size_t at = array.size();
  array[at] = std::move(item);
}

Value ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return Value::parse(text.str());
  } catch (const std::exception& e) {
    // Thrown anew with the file's name, which the parser does not know.
    throw std::runtime_error(file + ": not JSON: " + e.what());
  }
}

Value Notification(const std::string& type) {
  Value note = Value::object();
  note["Type"] = S(type);
  return note;
}

// 1500 gives "1970/01/01 00:00:01.500".
std::string Stamp(std::int64_t unixMilliseconds) {
  const std::time_t seconds = static_cast<std::time_t>(unixMilliseconds / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[80];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d.%03d", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                static_cast<int>(unixMilliseconds % 1000 + 1000) % 1000);
  return text;
}

std::int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Reads what Stamp writes, with "-" also allowed between the date parts and the fraction optional;
// "1970/01/01 00:00:01.500" gives 1500. Text that does not fit gives -1.
std::int64_t ParseStamp(const std::string& text, bool* withMilliseconds) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
  char dateSep1 = 0, dateSep2 = 0;
  int used = 0;
  // %n stores how many characters were read and is not counted, so a full match is 8. Both date
  // separators must be the same: "2024/01-02" is refused.
  if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d %2d:%2d:%2d%n", &year, &dateSep1, &month, &dateSep2, &day, &hour,
                  &minute, &second, &used) != 8 ||
      dateSep1 != dateSep2 || (dateSep1 != '/' && dateSep1 != '-') || month < 1 || month > 12 || day < 1 || day > 31 ||
      hour > 23 || minute > 59 || second > 60)
    return -1;
  // A dot right after the seconds announces milliseconds and must be followed by a number; other
  // trailing text is ignored.
  const bool hasMillis = static_cast<std::size_t>(used) < text.size() && text[static_cast<std::size_t>(used)] == '.';
  if (hasMillis && std::sscanf(text.c_str() + used + 1, "%3d", &millis) != 1) return -1;
  // Left untouched when the text is refused, so the caller's initial value stays.
  if (withMilliseconds) *withMilliseconds = hasMillis;
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // timegm reads the parts as UTC, where mktime would apply the machine's time zone.
  return static_cast<std::int64_t>(timegm(&parts)) * 1000 + millis;
}

}  // namespace sim::json
