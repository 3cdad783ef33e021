// Syntax error codes of the JSON parser and their fixed English texts.
#pragma once

#include <cstdint>

namespace JSON {

enum ParseError_t : int32_t {
  ParseError_None = 0,
  ParseError_ValueExpected = 1,
  ParseError_InvalidEndStreamChars = 2,
  ParseError_SquareBrackets = 3,
  ParseError_CommaOrSquareBracket = 4,
  ParseError_CurlyBraces = 5,
  ParseError_KeyExpected = 6,
  ParseError_ColonExpected = 7,
  ParseError_CommaOrCurlyBrace = 8,
  ParseError_InvalidStringChar = 9,
  ParseError_InvalidEscape = 10,
  ParseError_DigitExpected = 11,
  ParseError_IntegerOverflow = 12,
  ParseError_FractionOverflow = 13,
  ParseError_ExponentOverflow = 14,
  ParseError_NumberSyntax = 15,
  ParseError_InvalidComma = 16,
  ParseError_LiteralChar = 17,
  ParseError_ExtraBrace = 18,
  ParseError_UnclosedString = 19,
  ParseError_UnclosedNesting = 20,
  ParseError_TooDeep = 21,  // more containers open at once than the parser allows
};

// The texts, indexed by code.
inline constexpr int kParseErrorCount = 22;
extern const char* const json_err_vocab[kParseErrorCount];

// The text of a code; "unidentified parser error" for a code outside the table.
const char* ParseErrorText(ParseError_t code) noexcept;

}  // namespace JSON
