/*
 * Maps the parser's error codes to fixed English texts through a table indexed by the code's
 * number.
 */
#include "base/json/JsonParseError.h"

namespace JSON {

// The order must follow the values of ParseError_t; a new code needs its text at the same position
// and a larger kParseErrorCount.
const char* const json_err_vocab[kParseErrorCount] = {
    "no error",
    "value expected",
    "invalid end stream chars",
    "mismatch or unclosed square brackets",
    "comma or right square bracket expected",
    "mismatch or unclosed curly braces",
    "key string expected",
    "colon separator expected",
    "comma or right curly brace expected",
    "invalid character in string",
    "invalid escape sequence in string",
    "number digit expected",
    "integer digits overflow",
    "fractional digits overflow",
    "exponent digits overflow",
    "wrong number syntax",
    "invalid comma character",
    "wrong literal character",
    "misplaced extra brace or bracket",
    "unclosed string",
    "unclosed/missing brace or bracket",
    "nesting depth limit exceeded",
};

const char* ParseErrorText(ParseError_t code) noexcept {
  // A ParseError_t can hold numbers without an enumerator, so both ends are checked before
  // indexing.
  if (code < 0 || code >= kParseErrorCount) return "unidentified parser error";
  return json_err_vocab[code];
}

}  // namespace JSON
