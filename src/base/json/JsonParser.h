// The JSON push parser: fed character by character or a whole text at a time, it checks the
// syntax, assembles numbers and reports what it recognises to an IParserCallback. It builds
// nothing itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/json/GenericCharParser.h"
#include "base/json/JsonParseError.h"
#include "base/json/JsonParserCallback.h"
#include "base/json/JsonSmallStack.h"

namespace JSON {

// Limits of the number parts: the largest signed 64-bit value and a tenth of it.
inline constexpr uint64_t max64val = 9223372036854775807ull;
inline constexpr uint64_t max64val_divby10 = 922337203685477580ull;

class IParser : public Parse::IGenericCharParser {
 public:
  virtual void SetCallback(IParserCallback* callback) = 0;
  virtual IParserCallback* GetCallback() const = 0;
  // The code of the last error; ParseError_None while there is none.
  virtual ParseError_t GetLastError() const = 0;
};

// One thread at a time. After an error, Reset() before feeding again.
class Parser final : public IParser {
 public:
  enum CharacterClass : uint8_t {
    Class_End = 0,      // NUL: end of input
    Class_Control = 1,  // other control characters, VT and FF included
    Class_Tab = 2,
    Class_LineFeed = 3,
    Class_Return = 4,
    Class_Space = 5,
    Class_Quote = 6,
    Class_Colon = 7,
    Class_Solidus = 8,
    Class_Backslash = 9,
    Class_Comma = 10,
    Class_FullStop = 11,
    Class_Plus = 12,
    Class_Minus = 13,
    Class_LeftBracket = 14,
    Class_RightBracket = 15,
    Class_LeftBrace = 16,
    Class_RightBrace = 17,
    Class_Zero = 18,
    Class_Digit = 19,     // 1 to 9
    Class_HexUpper = 20,  // A to F
    Class_HexLower = 21,  // a to f
    Class_Letter = 22,    // other letters
    Class_OtherAscii = 23,
    Class_NonAscii = 24,  // above 7F hex
  };
  enum ParserNestingType : int32_t { Nesting_Object = 1, Nesting_Array = 2 };
  struct ParserNestingState {
    ParserNestingType type;
    uint32_t count;  // values completed inside the container so far
  };

  // Classes of the characters 0 to 7F hex.
  static const uint8_t _CharClassTable[128];
  // Open containers allowed at once unless SetMaxDepth says otherwise.
  static constexpr unsigned kDefaultMaxDepth = 512;

  explicit Parser(IParserCallback* callback = nullptr);

  void Reset() override;  // resets the callback too
  bool Parse(unsigned int ch) override;
  bool ParseEndStream() override;
  bool IsError() const override { return error_; }
  bool IsFinalState() const override { return state_ == ParseStep_FinalState; }
  void SetCallback(IParserCallback* callback) override { callback_ = callback; }
  IParserCallback* GetCallback() const override { return callback_; }
  ParseError_t GetLastError() const override { return lastError_; }

  // Feeds a whole text up to its first NUL and stops successfully at the end of the first
  // complete value. With endOfInput the end of input is fed when the text runs out, and the
  // result says whether a complete value was read; without it, whether no error came so far.
  // A JSON::Exception of the callback (the builder's syntax and order errors) gives false; any
  // other exception, std::bad_alloc included, reaches the caller.
  bool Parse(const std::wstring& text, bool endOfInput);
  // The same for UTF-8 text, read as text::UTF8_UTF16 decodes it: a text with an invalid
  // sequence anywhere is read as its ASCII widening.
  bool ParseUtf8(std::string_view text, bool endOfInput);

  // A container opened beyond this many open ones is error ParseError_TooDeep.
  void SetMaxDepth(unsigned depth) { maxDepth_ = depth; }
  unsigned GetMaxDepth() const { return maxDepth_; }

 private:
  friend class StreamParser;

  enum ParseStep : uint8_t {
    ParseStep_ExpectBomChar,
    ParseStep_ExpectValue,
    ParseStep_ArrayExpectValue,
    ParseStep_ObjectExpectKey,
    ParseStep_ObjectExpectKeySeparator,
    ParseStep_ObjectExpectValueSeparator,
    ParseStep_ArrayExpectValueSeparator,
    ParseStep_StringNextChar,
    ParseStep_StringEscapeChar,
    ParseStep_StringEscapeDigits,
    ParseStep_Literal_true,
    ParseStep_Literal_false,
    ParseStep_Literal_null,
    ParseStep_NumberExpectIntDigit,
    ParseStep_NumberExpectDot,
    ParseStep_NumberRemIntDigits,
    ParseStep_NumberFracDigits,
    ParseStep_NumberExpoDigits,
    ParseStep_FinalState,
  };

  // The whole-text feeds without catching; StreamParser lets other than JSON::Exception pass.
  bool FeedWide(const wchar_t* text, size_t size, bool endOfInput);
  bool FeedUtf8(std::string_view text, bool endOfInput);
  bool FeedAscii(std::string_view text, bool endOfInput);
  template <class Input>
  bool Feed(Input& input, bool endOfInput);
  template <class Sink, class Input>
  bool Drive(Sink& sink, Input& input, bool endOfInput);

  template <class Sink>
  bool Finish(Sink& sink, bool endOfInput);
  template <class Sink>
  void Step(Sink& sink, unsigned cls, uint32_t ch);
  template <int State, class Sink>
  void StepIn(Sink& sink, unsigned cls, uint32_t ch);
  template <class Sink>
  void ValueStart(Sink& sink, unsigned cls, uint32_t ch);
  template <class Sink>
  void NumberEnd(Sink& sink, unsigned cls);
  template <class Sink>
  void DeliverNumber(Sink& sink);
  template <class Sink>
  bool EndNesting(Sink& sink, ParserNestingType type);
  template <class Sink>
  bool Push(Sink& sink, ParserNestingType type);
  template <class Sink>
  void Fail(Sink& sink, ParseError_t code);
  template <class Sink>
  void PassChar(Sink& sink, uint32_t ch);
  void EndValue();
  void ClearNumber();
  ParseStep SeparatorStep() const;

  IParserCallback* callback_;
  ParseStep state_ = ParseStep_ExpectBomChar;
  uint32_t counter_ = 0;                              // letters of a literal, or digits of a \u escape, read so far
  detail::SmallStack<ParserNestingState, 32> stack_;  // innermost last
  uint64_t intPart_ = 0;
  uint64_t fraction_ = 0;
  uint64_t exponent_ = 0;
  uint32_t fracDigits_ = 0;
  uint32_t expoDigits_ = 0;
  bool negative_ = false;
  bool expoNegative_ = false;
  uint32_t escape_ = 0;
  bool inKey_ = false;
  bool error_ = false;
  ParseError_t lastError_ = ParseError_None;
  unsigned maxDepth_ = kDefaultMaxDepth;
};

// A new parser owned by the caller; null when it cannot be made.
IParser* CreateParser(IParserCallback* callback);

}  // namespace JSON
