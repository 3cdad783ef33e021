// JSON string literals: quotes and escapes around a text, for the writer and for callers that
// put a text into JSON by hand. Whole values are written by JSON::Value::GetString.
#pragma once

#include <string>

namespace JSON {

// Appends `text` as a JSON string literal to `out` (not cleared) and returns `out`.
// Non-ASCII text is never escaped; control characters, quotation mark, reverse solidus and
// solidus are.
std::wstring& PutJsonString(std::wstring& out, const std::wstring& text);
std::wstring PutJsonString(const std::wstring& text);

}  // namespace JSON
