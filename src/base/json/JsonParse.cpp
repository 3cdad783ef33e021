// Whole-text and whole-file parsing into a value: the builder and the parser tied together.
#include "base/WholeFile.h"
#include "base/json/JsonParser.h"
#include "base/json/JsonParsingBuilder.h"

namespace JSON {

bool Value::Parse(const std::wstring& text, Value& value) {
  ParsingBuilder builder(&value);
  Parser parser(&builder);
  return parser.Parse(text, true);
}

bool Value::Parse(const std::string& text, Value& value) {
  ParsingBuilder builder(&value);
  Parser parser(&builder);
  return parser.ParseUtf8(text, true);
}

// A read error is left to log itself when its error info goes.
bool Value::ParseFile(const std::wstring& path, Value& value) {
  std::wstring text;
  if (!fs::ReadStringFromFile(path.c_str(), text).IsOk() || text.empty()) return false;
  if (text.front() == L'\xFEFF') text.erase(0, 1);
  return Parse(text, value);
}

}  // namespace JSON
