// What the JSON parser reports as it recognises a text; the value builder is one receiver.
#pragma once

#include "base/json/JsonParseError.h"
#include "base/json/JsonValue.h"

namespace JSON {

// Calls come in text order. ObjectBegin and ArrayBegin stand for the start of the first member
// or element; ObjectNext and ArrayNext come at each comma. Any call may throw, which ends the
// parse.
class IParserCallback {
 public:
  virtual ~IParserCallback() = default;

  virtual void Reset() = 0;  // the parser was reset
  virtual void SyntaxError(ParseError_t code) = 0;

  virtual void ObjectBegin() = 0;
  virtual void ObjectNext() = 0;
  virtual void ObjectEnd() = 0;
  virtual void ArrayBegin() = 0;
  virtual void ArrayNext() = 0;
  virtual void ArrayEnd() = 0;

  // Strings come character by character, escapes resolved; a character above U+FFFF comes
  // whole when the text holds it raw, and as two surrogates when the text escapes it.
  virtual void KeyStringBegin() = 0;
  virtual void KeyStringChar(unsigned int ch) = 0;
  virtual void KeyStringEnd() = 0;
  virtual void ValueStringBegin() = 0;
  virtual void ValueStringChar(unsigned int ch) = 0;
  virtual void ValueStringEnd() = 0;

  virtual void ValueLiteral(LiteralValue_t literal) = 0;
  virtual void ValueNumberInt(long value) = 0;
  virtual void ValueNumberDbl(double value) = 0;
};

}  // namespace JSON
