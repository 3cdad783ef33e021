// Whole-text parsing into a value: the builder and the parser tied together.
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

}  // namespace JSON
