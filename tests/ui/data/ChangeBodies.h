// The members a change record's JSON holds beyond those of a blank record, as one canonical JSON
// text, so a test compares the exact body a change sends.
#pragma once

#include <string>

#include "base/json/JsonValue.h"
#include "base/utfconv.h"
#include "ui/data/DataTestSupport.h"

namespace test {

inline std::string ChangedBody(const std::string& json, const std::string& blank) {
  const auto members = Json(text::UTF8_UTF16(json)).GetMap();
  const auto blankMembers = Json(text::UTF8_UTF16(blank)).GetMap();
  std::string out = "{";
  for (const auto& [key, member] : members) {
    const auto it = blankMembers.find(key);
    if (it != blankMembers.end() && it->second.GetUtf8String() == member.GetUtf8String()) continue;
    if (out.size() > 1) out += ",";
    out += "\"" + text::UTF16_UTF8(key) + "\":" + member.GetUtf8String();
  }
  return out + "}";
}

// An expected body in the same canonical form.
inline std::string Body(const std::string& json) { return ChangedBody(json, "{}"); }

}  // namespace test
