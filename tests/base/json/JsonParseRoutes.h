// Parses one text by every route the parser offers (character by character, whole wide text,
// whole UTF-8 text) and tells the outcome as text, so that tests can check that they agree.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "base/json/JsonParser.h"
#include "base/json/JsonParsingBuilder.h"
#include "base/json/JsonValue.h"
#include "base/utfconv.h"

namespace jsontest {

// The written text of a parsed value, "#<code>" for a syntax error, "!<text>" for a builder error.
inline std::string Describe(bool ok, const JSON::Parser& parser, const JSON::Value& value, const std::string& thrown) {
  if (!ok) {
    if (parser.GetLastError() != JSON::ParseError_None) return "#" + std::to_string(parser.GetLastError());
    return "!" + thrown;
  }
  try {
    return text::UTF16_UTF8(value.GetString());
  } catch (const JSON::Exception& e) {
    return std::string("ok, unwritable: ") + e.what();
  }
}

// Fed character by character, as a stream parser feeds it.
inline std::string ParseByChar(const std::wstring& text, unsigned maxDepth = JSON::Parser::kDefaultMaxDepth) {
  JSON::Value value;
  JSON::ParsingBuilder builder(&value);
  JSON::Parser parser(&builder);
  parser.SetMaxDepth(maxDepth);
  std::string thrown;
  bool ok = false;
  try {
    size_t i = 0;
    for (; i < text.size() && text[i] != L'\0'; ++i) {
      if (!parser.Parse(static_cast<unsigned>(text[i]))) break;
      if (parser.IsFinalState()) break;
    }
    if (!parser.IsError() && !parser.IsFinalState()) parser.ParseEndStream();
    ok = !parser.IsError() && parser.IsFinalState();
  } catch (const JSON::Exception& e) {
    thrown = e.what();
  }
  return Describe(ok, parser, value, thrown);
}

// Whole text at once, by the parser's text form for wide or UTF-8 text.
template <class Text>
std::string ParseWhole(const Text& text, unsigned maxDepth) {
  JSON::Value value;
  JSON::ParsingBuilder builder(&value);
  JSON::Parser parser(&builder);
  parser.SetMaxDepth(maxDepth);
  bool ok;
  if constexpr (std::is_same_v<Text, std::wstring>) {
    ok = parser.Parse(text, true);
  } else {
    ok = parser.ParseUtf8(text, true);
  }
  return Describe(ok, parser, value, ok ? "" : "builder");
}

inline std::string ParseWide(const std::wstring& text, unsigned maxDepth = JSON::Parser::kDefaultMaxDepth) {
  return ParseWhole(text, maxDepth);
}

inline std::string ParseUtf8(const std::string& text, unsigned maxDepth = JSON::Parser::kDefaultMaxDepth) {
  return ParseWhole(text, maxDepth);
}

// Records every callback as a short token.
class Recorder : public JSON::IParserCallback {
 public:
  std::vector<std::string> events;

  void Reset() override { events.push_back("Reset"); }
  void SyntaxError(JSON::ParseError_t code) override { events.push_back("Error" + std::to_string(code)); }
  void ObjectBegin() override { events.push_back("ObjectBegin"); }
  void ObjectNext() override { events.push_back("ObjectNext"); }
  void ObjectEnd() override { events.push_back("ObjectEnd"); }
  void ArrayBegin() override { events.push_back("ArrayBegin"); }
  void ArrayNext() override { events.push_back("ArrayNext"); }
  void ArrayEnd() override { events.push_back("ArrayEnd"); }
  void KeyStringBegin() override { events.push_back("KeyBegin"); }
  void KeyStringChar(unsigned int ch) override { events.push_back("Key:" + std::to_string(ch)); }
  void KeyStringEnd() override { events.push_back("KeyEnd"); }
  void ValueStringBegin() override { events.push_back("StringBegin"); }
  void ValueStringChar(unsigned int ch) override { events.push_back("Char:" + std::to_string(ch)); }
  void ValueStringEnd() override { events.push_back("StringEnd"); }
  void ValueLiteral(JSON::LiteralValue_t v) override { events.push_back("Literal" + std::to_string(v)); }
  void ValueNumberInt(long v) override { events.push_back("Int:" + std::to_string(v)); }
  void ValueNumberDbl(double v) override { events.push_back("Dbl:" + std::to_string(v)); }
};

}  // namespace jsontest
