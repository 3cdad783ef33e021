// The parser's steps, one per state, and the loop that feeds a whole text through them. The
// loop hands runs of plain string characters and whitespace over in one piece; every other
// character goes through the same step as when it is fed alone, so both ways read a text alike.
#include "base/json/JsonParser.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "base/intconv.h"
#include "base/json/JsonNumber.h"
#include "base/json/JsonParsingBuilder.h"
#include "base/json/JsonTextInput.h"

// The steps are merged into the whole-text loop, where most characters go through them.
#define IC_JSON_INLINE __attribute__((always_inline)) inline

// Calls CASE(state) for every state.
#define IC_JSON_EACH_STEP(CASE) \
  CASE(ParseStep_ExpectBomChar) \
  CASE(ParseStep_ExpectValue) \
  CASE(ParseStep_ArrayExpectValue) \
  CASE(ParseStep_ObjectExpectKey) \
  CASE(ParseStep_ObjectExpectKeySeparator) \
  CASE(ParseStep_ObjectExpectValueSeparator) \
  CASE(ParseStep_ArrayExpectValueSeparator) \
  CASE(ParseStep_StringNextChar) \
  CASE(ParseStep_StringEscapeChar) \
  CASE(ParseStep_StringEscapeDigits) \
  CASE(ParseStep_Literal_true) \
  CASE(ParseStep_Literal_false) \
  CASE(ParseStep_Literal_null) \
  CASE(ParseStep_NumberExpectIntDigit) \
  CASE(ParseStep_NumberExpectDot) \
  CASE(ParseStep_NumberRemIntDigits) \
  CASE(ParseStep_NumberFracDigits) \
  CASE(ParseStep_NumberExpoDigits) \
  CASE(ParseStep_FinalState)

namespace JSON {
namespace {

// Forwards to a callback through its interface; a null callback hears nothing.
struct CallbackSink {
  IParserCallback* cb;

  void SyntaxError(ParseError_t code) {
    if (cb) cb->SyntaxError(code);
  }
  void ObjectBegin() {
    if (cb) cb->ObjectBegin();
  }
  void ObjectNext() {
    if (cb) cb->ObjectNext();
  }
  void ObjectEnd() {
    if (cb) cb->ObjectEnd();
  }
  void ArrayBegin() {
    if (cb) cb->ArrayBegin();
  }
  void ArrayNext() {
    if (cb) cb->ArrayNext();
  }
  void ArrayEnd() {
    if (cb) cb->ArrayEnd();
  }
  void KeyStringBegin() {
    if (cb) cb->KeyStringBegin();
  }
  void KeyStringChar(uint32_t ch) {
    if (cb) cb->KeyStringChar(ch);
  }
  void KeyStringEnd() {
    if (cb) cb->KeyStringEnd();
  }
  void ValueStringBegin() {
    if (cb) cb->ValueStringBegin();
  }
  void ValueStringChar(uint32_t ch) {
    if (cb) cb->ValueStringChar(ch);
  }
  void ValueStringEnd() {
    if (cb) cb->ValueStringEnd();
  }
  void ValueLiteral(LiteralValue_t literal) {
    if (cb) cb->ValueLiteral(literal);
  }
  void ValueNumberInt(long value) {
    if (cb) cb->ValueNumberInt(value);
  }
  void ValueNumberDbl(double value) {
    if (cb) cb->ValueNumberDbl(value);
  }
  // A run of plain string characters, one by one.
  template <class Input, class Each>
  void TakeRun(Input& input, size_t run, bool, Each&& each) {
    // `each` is the parser's PassChar, which looks at inKey_ itself, so the callback hears the
    // same calls as when the characters are fed singly and the key flag goes unused.
    input.EachInRun(run, each);
  }
};

// The builder is called directly, without the interface, and takes string runs in place.
struct BuilderSink {
  ParsingBuilder& b;

  void SyntaxError(ParseError_t code) { b.SyntaxError(code); }
  void ObjectBegin() { b.ObjectBegin(); }
  void ObjectNext() { b.ObjectNext(); }
  void ObjectEnd() { b.ObjectEnd(); }
  void ArrayBegin() { b.ArrayBegin(); }
  void ArrayNext() { b.ArrayNext(); }
  void ArrayEnd() { b.ArrayEnd(); }
  void KeyStringBegin() { b.KeyStringBegin(); }
  void KeyStringChar(uint32_t ch) { b.KeyStringChar(ch); }
  void KeyStringEnd() { b.KeyStringEnd(); }
  void ValueStringBegin() { b.ValueStringBegin(); }
  void ValueStringChar(uint32_t ch) { b.ValueStringChar(ch); }
  void ValueStringEnd() { b.ValueStringEnd(); }
  void ValueLiteral(LiteralValue_t literal) { b.ValueLiteral(literal); }
  void ValueNumberInt(long value) { b.ValueNumberInt(value); }
  void ValueNumberDbl(double value) { b.ValueNumberDbl(value); }
  template <class Input, class Each>
  void TakeRun(Input& input, size_t run, bool key, Each&&) {
    // A run goes straight into the builder's buffer, for values as UTF-8, so `each` is not called
    // here.
    if (key) {
      input.AppendRun(b.KeyText(), run);
    } else {
      input.AppendUtf8Run(b.ValueText(), run);
    }
  }
};

// Adds a decimal digit to a number part; false when the part would pass `limit`.
inline bool AddDigit(uint64_t& part, uint32_t digit, uint64_t limit) {
  // Tested before the multiplication, because a wrapped product could look small enough to pass
  // the second test. When that second test fails, `part` has already changed, so callers must
  // treat false as the end of the parse.
  if (part > max64val_divby10) return false;
  part = part * 10 + digit;
  return part <= limit;
}

inline unsigned ClassOf(uint32_t ch) {
  // The table covers ASCII alone; the comparison keeps larger characters, the byte order mark
  // among them, from indexing past it.
  return ch < 128 ? Parser::_CharClassTable[ch] : unsigned{Parser::Class_NonAscii};
}

// Relies on tab, line feed, return and space having neighbouring class numbers, 2 to 5 in the
// table below.
inline bool IsWhitespaceClass(unsigned cls) { return cls >= Parser::Class_Tab && cls <= Parser::Class_Space; }

inline bool IsExponentMark(uint32_t ch) { return ch == 'e' || ch == 'E'; }

// Words and literals are indexed by a state's distance from ParseStep_Literal_true, so both arrays
// and the three literal states must keep the same order.
constexpr const char* kLiteralWords[] = {"true", "false", "null"};
constexpr LiteralValue_t kLiterals[] = {Literal_True, Literal_False, Literal_Null};

// Takes the digits that add to a number part without passing `limit`, as the number steps
// would; a digit that would pass it is left for the step to report.
template <class Input>
void TakeDigits(Input& input, uint64_t& part, uint64_t limit, uint32_t* count) {
  while (!input.AtEnd()) {
    // The subtraction is unsigned: a character below '0' wraps to a huge number, so one comparison
    // with 9 rejects both sides.
    const uint32_t digit = input.Peek() - '0';
    if (digit > 9 || part > max64val_divby10 || part * 10 + digit > limit) return;
    part = part * 10 + digit;
    input.Take();
    if (count != nullptr) ++*count;
  }
}

}  // namespace

// The entries are the numbers of the Class_ constants, so renumbering those means rewriting this
// table. Letters that can be hexadecimal digits have classes apart from the other letters.
const uint8_t Parser::_CharClassTable[128] = {
    // 00 - 1F: NUL, control characters, TAB, LF, VT, FF, CR
    0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 1, 1, 4, 1, 1,  //
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  //
    // space ! " # $ % & ' ( ) * + , - . /
    5, 23, 6, 23, 23, 23, 23, 23, 23, 23, 23, 12, 10, 13, 11, 8,  //
    // 0 - 9 : ; < = > ?
    18, 19, 19, 19, 19, 19, 19, 19, 19, 19, 7, 23, 23, 23, 23, 23,  //
    // @ A - O
    23, 20, 20, 20, 20, 20, 20, 22, 22, 22, 22, 22, 22, 22, 22, 22,  //
    // P - Z [ \ ] ^ _
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 14, 9, 15, 23, 23,  //
    // ` a - o
    23, 21, 21, 21, 21, 21, 21, 22, 22, 22, 22, 22, 22, 22, 22, 22,  //
    // p - z { | } ~ DEL
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 16, 23, 17, 23, 23,  //
};

Parser::Parser(IParserCallback* callback) : callback_(callback) {}

// Gives null instead of throwing when there is no memory for the parser.
IParser* CreateParser(IParserCallback* callback) { return new (std::nothrow) Parser(callback); }

// Returns the parser to the state before the first character and resets the callback with it, so
// that both start over together. The depth limit is not touched.
void Parser::Reset() {
  state_ = ParseStep_ExpectBomChar;
  counter_ = 0;
  stack_.clear();
  ClearNumber();
  escape_ = 0;
  inKey_ = false;
  error_ = false;
  lastError_ = ParseError_None;
  if (callback_ != nullptr) callback_->Reset();
}

// Feeds one character and keeps all progress in the members, so a text may arrive in any pieces.
// True means no error so far, not that a value is complete. An exception from the callback passes
// through here, whereas the whole-text forms turn an Exception into false.
bool Parser::Parse(unsigned int ch) {
  CallbackSink sink{callback_};
  Step(sink, ClassOf(ch), ch);
  return !error_;
}

bool Parser::ParseEndStream() {
  CallbackSink sink{callback_};
  // The end has a class but no character, hence the 0. A state that cannot stop here reports its
  // own error: an open string gives ParseError_UnclosedString, and a half-read literal gives
  // ParseError_LiteralChar because 0 matches no letter of the word.
  Step(sink, Class_End, 0);
  return !error_;
}

// Only the value errors the builder throws are parse failures: running out of memory (or any
// other exception of a callback) is no statement about the text and goes to the caller.
bool Parser::Parse(const std::wstring& text, bool endOfInput) {
  try {
    return FeedWide(text.data(), text.size(), endOfInput);
  } catch (const Exception&) {
    return false;
  }
}

bool Parser::ParseUtf8(std::string_view text, bool endOfInput) {
  try {
    return FeedUtf8(text, endOfInput);
  } catch (const Exception&) {
    return false;
  }
}

bool Parser::FeedWide(const wchar_t* text, size_t size, bool endOfInput) {
  // A NUL ends the text: what follows it is not parsed, and the parser sees the same end as at the
  // end of the string.
  const wchar_t* nul = std::wmemchr(text, L'\0', size);
  detail::WideInput input(text, nul != nullptr ? nul : text + size);
  return Feed(input, endOfInput);
}

// A text read in one piece by the builder is checked as UTF-8 while it is scanned; anything else
// is checked first. Either way a text with an invalid sequence anywhere, even past the value or
// past a NUL, is read as its ASCII widening, as text::UTF8_UTF16 would decode it.
bool Parser::FeedUtf8(std::string_view text, bool endOfInput) {
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  auto* builder = dynamic_cast<ParsingBuilder*>(callback_);
  // Reading twice is possible only from a clean start, because the Reset before the second reading
  // would lose what earlier pieces had brought. It also needs the builder: another callback would
  // already have acted on the events of the first reading.
  const bool fresh = state_ == ParseStep_ExpectBomChar && stack_.empty() && !error_;
  if (builder == nullptr || !fresh) {
    const size_t decoded = detail::Utf8DecodedLength(text);
    if (decoded == std::string_view::npos) return FeedAscii(text, endOfInput);
    const void* nul = std::memchr(begin, 0, decoded);
    detail::Utf8Input input(begin, nul != nullptr ? static_cast<const unsigned char*>(nul) : begin + decoded);
    return Feed(input, endOfInput);
  }
  const size_t length = detail::Utf8LengthWithoutCutOff(text);
  const void* nul = std::memchr(begin, 0, length);
  detail::Utf8Input input(begin, nul != nullptr ? static_cast<const unsigned char*>(nul) : begin + length);
  // The bytes after where the scan stopped: any invalid sequence there counts as well.
  const auto restIsValid = [&] {
    // The scan can stop well before the end, at a syntax error or once the value is complete, so
    // the bytes from there on have not been checked yet.
    const size_t done = static_cast<size_t>(input.Position() - begin);
    return detail::Utf8DecodedLength(text.substr(done)) != std::string_view::npos;
  };
  try {
    BuilderSink sink{*builder};
    const bool ok = Drive(sink, input, endOfInput);
    // The result holds only if the rest is valid too; otherwise control falls through to the ASCII
    // reading, even when the value was read without error.
    if (restIsValid()) return ok;
  } catch (const detail::InvalidUtf8&) {
  } catch (const Exception&) {
    // A value error stands when the text is valid, and ParseUtf8 turns it into false. With an
    // invalid sequence further on, it belongs to a reading that is given up, and is dropped.
    if (restIsValid()) throw;
  }
  // The first reading may have left open containers, a half-read number or a syntax error, so
  // parser and builder are both cleared before the text is read again from its start.
  Reset();
  return FeedAscii(text, endOfInput);
}

bool Parser::FeedAscii(std::string_view text, bool endOfInput) {
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  const void* nul = std::memchr(begin, 0, text.size());
  detail::AsciiInput input(begin, nul != nullptr ? static_cast<const unsigned char*>(nul) : begin + text.size());
  return Feed(input, endOfInput);
}

template <class Input>
bool Parser::Feed(Input& input, bool endOfInput) {
  // The kind of callback is tested once per text instead of once per event; Drive is then
  // instantiated for the sink and the input at hand.
  if (auto* builder = dynamic_cast<ParsingBuilder*>(callback_)) {
    BuilderSink sink{*builder};
    return Drive(sink, input, endOfInput);
  }
  CallbackSink sink{callback_};
  return Drive(sink, input, endOfInput);
}

// Runs until a step fails, the value is complete or the input ends, and only in the last case asks
// Finish. It returns as soon as the final state is reached, so for `[1] x` the result is true at
// the bracket and the rest is left unread. Peek is used only where a character is known to be
// left, which is why the macros and shortcuts test AtEnd after each Take.
template <class Sink, class Input>
bool Parser::Drive(Sink& sink, Input& input, bool endOfInput) {
  // Takes the next character and runs the step of state S on it.
#define IC_JSON_TAKE_STEP(S) \
  { \
    const uint32_t ch = input.Take(); \
    StepIn<S>(sink, ClassOf(ch), ch); \
  }
#define IC_JSON_PLAIN_CASE(S) \
  case S: \
    IC_JSON_TAKE_STEP(S) \
    break;
// Whitespace changes nothing in these states, so it can be dropped without running the step.
// ParseStep_ExpectBomChar is a plain case because there even a space moves the state on, after
// which a byte order mark is no longer accepted.
#define IC_JSON_SPACED_CASE(S) \
  case S: \
    while (detail::IsWhitespace(input.Peek())) { \
      input.Take(); \
      if (input.AtEnd()) return Finish(sink, endOfInput); \
    } \
    IC_JSON_TAKE_STEP(S) \
    break;
  // Skips whitespace; at the end of the input the text is done for now.
#define IC_JSON_SKIP_SPACE() \
  while (detail::IsWhitespace(input.Peek())) { \
    input.Take(); \
    if (input.AtEnd()) return Finish(sink, endOfInput); \
  }
  // The common successions (a name, its colon and the value's first character; a comma and
  // what follows it) are taken in one go, without a round through the dispatch in between.
  while (!input.AtEnd()) {
    switch (state_) {
      case ParseStep_StringNextChar:
        if (const size_t run = input.PlainRun(); run != 0) {
          sink.TakeRun(input, run, inKey_, [this, &sink](uint32_t ch) { PassChar(sink, ch); });
          // The state stays in the string, so the next piece can go on with it; if this was the
          // last one, Finish reports it as unclosed.
          if (input.AtEnd()) continue;
        }
        if (inKey_ && input.Peek() == '"') {
          input.Take();
          // From here on state_ is kept as the single steps would leave it, so a break at any
          // point lets the next round, or the next piece of text, carry on. For `"a": 1` the
          // quote, the colon, the space and the 1 are all taken in this one round.
          StepIn<ParseStep_StringNextChar>(sink, Class_Quote, '"');
          if (error_ || input.AtEnd()) break;
          IC_JSON_SKIP_SPACE()
          if (input.Peek() != ':') break;
          input.Take();
          // The colon has no event, so setting the state is all that its step would do. Any other
          // character has left by the break above and gets ParseError_ColonExpected from the step
          // in the next round.
          state_ = ParseStep_ExpectValue;
          if (input.AtEnd()) break;
          IC_JSON_SKIP_SPACE()
          IC_JSON_TAKE_STEP(ParseStep_ExpectValue)
          break;
        }
        // Takes what ends a run otherwise: the closing quote of a value, a backslash, or a
        // character that a string must not contain.
        IC_JSON_TAKE_STEP(ParseStep_StringNextChar)
        break;
      case ParseStep_ObjectExpectValueSeparator:
        IC_JSON_SKIP_SPACE()
        if (input.Peek() == ',') {
          input.Take();
          // The same order as in the step for this state: first the state, then the event. The two
          // copies have to be changed together.
          state_ = ParseStep_ObjectExpectKey;
          sink.ObjectNext();
          if (error_ || input.AtEnd()) break;
          IC_JSON_SKIP_SPACE()
          IC_JSON_TAKE_STEP(ParseStep_ObjectExpectKey)
          break;
        }
        IC_JSON_TAKE_STEP(ParseStep_ObjectExpectValueSeparator)
        break;
      case ParseStep_ArrayExpectValueSeparator:
        IC_JSON_SKIP_SPACE()
        if (input.Peek() == ',') {
          input.Take();
          state_ = ParseStep_ArrayExpectValue;
          sink.ArrayNext();
          if (error_ || input.AtEnd()) break;
          IC_JSON_SKIP_SPACE()
          IC_JSON_TAKE_STEP(ParseStep_ArrayExpectValue)
          break;
        }
        IC_JSON_TAKE_STEP(ParseStep_ArrayExpectValueSeparator)
        break;
      // Digits run without a round through the dispatch each; the one after them goes the
      // usual way (also a digit that would overflow the part, which its step reports).
      case ParseStep_NumberRemIntDigits:
        // The limit must equal the one in this state's step, or a text would read differently
        // whole and in single characters. A negative number may be larger by one, as the negative
        // range of a signed integer reaches one further.
        TakeDigits(input, intPart_, negative_ ? max64val + 1 : max64val, nullptr);
        // The number may go on in the next piece, so nothing is delivered yet; at the real end,
        // Finish closes it.
        if (input.AtEnd()) continue;
        IC_JSON_TAKE_STEP(ParseStep_NumberRemIntDigits)
        break;
      case ParseStep_NumberFracDigits:
        TakeDigits(input, fraction_, max64val, &fracDigits_);
        if (input.AtEnd()) continue;
        IC_JSON_TAKE_STEP(ParseStep_NumberFracDigits)
        break;
      case ParseStep_NumberExpoDigits:
        TakeDigits(input, exponent_, max64val, &expoDigits_);
        if (input.AtEnd()) continue;
        IC_JSON_TAKE_STEP(ParseStep_NumberExpoDigits)
        break;
        IC_JSON_SPACED_CASE(ParseStep_ExpectValue)
        IC_JSON_SPACED_CASE(ParseStep_ArrayExpectValue)
        IC_JSON_SPACED_CASE(ParseStep_ObjectExpectKey)
        IC_JSON_SPACED_CASE(ParseStep_ObjectExpectKeySeparator)
        IC_JSON_PLAIN_CASE(ParseStep_ExpectBomChar)
        IC_JSON_PLAIN_CASE(ParseStep_StringEscapeChar)
        IC_JSON_PLAIN_CASE(ParseStep_StringEscapeDigits)
        IC_JSON_PLAIN_CASE(ParseStep_Literal_true)
        IC_JSON_PLAIN_CASE(ParseStep_Literal_false)
        IC_JSON_PLAIN_CASE(ParseStep_Literal_null)
        IC_JSON_PLAIN_CASE(ParseStep_NumberExpectIntDigit)
        IC_JSON_PLAIN_CASE(ParseStep_NumberExpectDot)
        IC_JSON_PLAIN_CASE(ParseStep_FinalState)
    }
    // A failed parse is left at once, before another character could be taken in a state that is
    // no longer meaningful.
    if (error_) return false;
    if (state_ == ParseStep_FinalState) return true;
  }
#undef IC_JSON_SKIP_SPACE
#undef IC_JSON_SPACED_CASE
#undef IC_JSON_PLAIN_CASE
#undef IC_JSON_TAKE_STEP
  return Finish(sink, endOfInput);
}

// The characters have run out: without the end of input the text may go on.
template <class Sink>
bool Parser::Finish(Sink& sink, bool endOfInput) {
  if (!endOfInput) return true;
  // A number at the top level has no closing character, so this step completes it: for `12`
  // NumberEnd delivers 12 and sets the final state.
  Step(sink, Class_End, 0);
  return !error_ && state_ == ParseStep_FinalState;
}

template <class Sink>
void Parser::Fail(Sink& sink, ParseError_t code) {
  // Recorded before the sink is told, so the error stands even if the sink throws. state_ is left
  // alone, which is why callers have to return or test error_ afterwards.
  error_ = true;
  lastError_ = code;
  sink.SyntaxError(code);
}

template <class Sink>
void Parser::PassChar(Sink& sink, uint32_t ch) {
  // One string state serves names and values alike; inKey_, set at the opening quote, tells them
  // apart, also after an escape.
  if (inKey_) {
    sink.KeyStringChar(ch);
  } else {
    sink.ValueStringChar(ch);
  }
}

// The parts are built up digit by digit across steps, so ValueStart calls this for each new
// number; otherwise digits and signs of the previous one would carry over.
void Parser::ClearNumber() {
  intPart_ = 0;
  fraction_ = 0;
  exponent_ = 0;
  fracDigits_ = 0;
  expoDigits_ = 0;
  negative_ = false;
  expoNegative_ = false;
}

Parser::ParseStep Parser::SeparatorStep() const {
  // The caller makes sure that a container is open, as back() on an empty stack is undefined.
  return stack_.back().type == Nesting_Object ? ParseStep_ObjectExpectValueSeparator
                                              : ParseStep_ArrayExpectValueSeparator;
}

// A value is complete: the container counts it and expects a separator, or the text is done.
void Parser::EndValue() {
  if (stack_.empty()) {
    state_ = ParseStep_FinalState;
    return;
  }
  // The count is what tells `[]` from `[1,]`: a closing bracket where a value is expected is
  // accepted only while it is 0.
  ++stack_.back().count;
  state_ = SeparatorStep();
}

template <class Sink>
bool Parser::Push(Sink& sink, ParserNestingType type) {
  // Tested before the push, so with a limit of 2 the third open container fails. ValueStart
  // announces a container only after true, so the sink hears no beginning for the one refused.
  if (stack_.size() >= maxDepth_) {
    Fail(sink, ParseError_TooDeep);
    return false;
  }
  stack_.push_back({type, 0});
  return true;
}

template <class Sink>
bool Parser::EndNesting(Sink& sink, ParserNestingType type) {
  // The caller announces the container's end only on true. A mismatch is named after the container
  // that is open, not the character found: `[1}` gives ParseError_SquareBrackets.
  if (stack_.empty()) {
    Fail(sink, ParseError_ExtraBrace);
    return false;
  }
  if (stack_.back().type != type) {
    Fail(sink, stack_.back().type == Nesting_Array ? ParseError_SquareBrackets : ParseError_CurlyBraces);
    return false;
  }
  stack_.pop_back();
  // After the pop the closed container counts as one value of its parent, or completes the text if
  // it was the outermost.
  EndValue();
  // An error raised earlier in the same step, as for the missing digit in `[1.]`, also gives false
  // and so holds back the end event.
  return !error_;
}

template <class Sink>
void Parser::DeliverNumber(Sink& sink) {
  // The form decides, not the value: `1` is delivered as an integer, `1.0` and `1e0` as doubles.
  // `-0` has no such digits and arrives as the integer 0.
  if (fracDigits_ == 0 && expoDigits_ == 0) {
    // Negated in the unsigned type, so that the most negative value comes out whole.
    sink.ValueNumberInt(static_cast<long>(negative_ ? uint64_t{0} - intPart_ : intPart_));
    return;
  }
  sink.ValueNumberDbl(detail::ComposeDouble(negative_, intPart_, fraction_, fracDigits_, exponent_, expoNegative_));
}

// The character after a number decides how the number ends.
template <class Sink>
void Parser::NumberEnd(Sink& sink, unsigned cls) {
  // Unlike a string or a container, a number is not ended by a character of its own. The one that
  // follows is already consumed, so the work of the separator state for it has to be done here.
  switch (cls) {
    case Class_End:
      if (stack_.empty()) {
        state_ = ParseStep_FinalState;
        DeliverNumber(sink);
      } else {
        // The last number is still delivered, and only then is the open container reported.
        ++stack_.back().count;
        state_ = SeparatorStep();
        DeliverNumber(sink);
        Fail(sink, ParseError_UnclosedNesting);
      }
      return;
    case Class_Tab:
    case Class_LineFeed:
    case Class_Return:
    case Class_Space:
      EndValue();
      DeliverNumber(sink);
      return;
    case Class_Comma:
      // Counted and delivered before the comma is announced, so for `[1,2]` the sink hears the
      // number 1 and then ArrayNext, in the order of the text.
      if (!stack_.empty()) ++stack_.back().count;
      DeliverNumber(sink);
      if (stack_.empty()) {
        Fail(sink, ParseError_InvalidComma);
      } else if (stack_.back().type == Nesting_Object) {
        state_ = ParseStep_ObjectExpectKey;
        sink.ObjectNext();
      } else {
        state_ = ParseStep_ArrayExpectValue;
        sink.ArrayNext();
      }
      return;
    case Class_RightBracket:
    case Class_RightBrace: {
      if (!stack_.empty()) ++stack_.back().count;
      // Delivered while its container is still open; closing first would send the end of the array
      // or object ahead of its last value.
      DeliverNumber(sink);
      const bool array = cls == Class_RightBracket;
      if (EndNesting(sink, array ? Nesting_Array : Nesting_Object)) {
        if (array) {
          sink.ArrayEnd();
        } else {
          sink.ObjectEnd();
        }
      }
      return;
    }
    // Reached for example by the letter in `12a`.
    default: Fail(sink, ParseError_NumberSyntax); return;
  }
}

// The start of a value, where a value is expected.
template <class Sink>
IC_JSON_INLINE void Parser::ValueStart(Sink& sink, unsigned cls, uint32_t ch) {
  switch (cls) {
    case Class_Tab:
    case Class_LineFeed:
    case Class_Return:
    case Class_Space: return;
    case Class_Quote:
      inKey_ = false;
      state_ = ParseStep_StringNextChar;
      sink.ValueStringBegin();
      return;
    case Class_LeftBrace:
      // The push comes first because it can fail; the state and the event follow only for a
      // container that is really open.
      if (!Push(sink, Nesting_Object)) return;
      state_ = ParseStep_ObjectExpectKey;
      sink.ObjectBegin();
      return;
    case Class_LeftBracket:
      if (!Push(sink, Nesting_Array)) return;
      state_ = ParseStep_ArrayExpectValue;
      sink.ArrayBegin();
      return;
    case Class_Minus:
      ClearNumber();
      // Set after ClearNumber, which resets the sign.
      negative_ = true;
      state_ = ParseStep_NumberExpectIntDigit;
      return;
    case Class_Zero:
      ClearNumber();
      // A zero gets a state of its own, since no digit may follow it; intPart_ is already 0.
      state_ = ParseStep_NumberExpectDot;
      return;
    case Class_Digit:
      ClearNumber();
      intPart_ = ch - '0';
      state_ = ParseStep_NumberRemIntDigits;
      return;
    default: break;
  }
  // The classes do not single out these letters, so the character itself is compared.
  if (ch == 't' || ch == 'f' || ch == 'n') {
    // The first letter is matched here, so the literal's step goes on at index 1 of the word.
    counter_ = 1;
    state_ = ch == 't' ? ParseStep_Literal_true : ch == 'f' ? ParseStep_Literal_false : ParseStep_Literal_null;
    return;
  }
  Fail(sink, ParseError_ValueExpected);
}

// The step of one state; the state is known where it is called, so no dispatch is left.
template <int State, class Sink>
IC_JSON_INLINE void Parser::StepIn(Sink& sink, unsigned cls, uint32_t ch) {
  switch (State) {
    case ParseStep_ExpectBomChar:
      // Set before the character is looked at: a byte order mark is skipped only as the very first
      // character, and a value that starts right away replaces this state in ValueStart.
      state_ = ParseStep_ExpectValue;
      if (ch == 0xFEFF) return;
      ValueStart(sink, cls, ch);
      return;

    case ParseStep_ExpectValue: ValueStart(sink, cls, ch); return;

    case ParseStep_ArrayExpectValue:
      if (cls == Class_RightBracket) {
        if (stack_.empty() || stack_.back().count != 0) {
          Fail(sink, ParseError_ValueExpected);  // a comma before the bracket
        } else if (EndNesting(sink, Nesting_Array)) {
          sink.ArrayEnd();
        }
        return;
      }
      ValueStart(sink, cls, ch);
      return;

    case ParseStep_ObjectExpectKey:
      if (IsWhitespaceClass(cls)) return;
      if (cls == Class_Quote) {
        inKey_ = true;
        state_ = ParseStep_StringNextChar;
        sink.KeyStringBegin();
        return;
      }
      // A count of 0 means that no member has been read, so `{}` closes here while the brace in
      // `{"a":1,}` gets ParseError_KeyExpected.
      if (cls == Class_RightBrace && !stack_.empty() && stack_.back().count == 0) {
        if (EndNesting(sink, Nesting_Object)) sink.ObjectEnd();
        return;
      }
      Fail(sink, ParseError_KeyExpected);
      return;

    case ParseStep_ObjectExpectKeySeparator:
      if (IsWhitespaceClass(cls)) return;
      if (cls == Class_Colon) {
        state_ = ParseStep_ExpectValue;
        return;
      }
      Fail(sink, ParseError_ColonExpected);
      return;

    case ParseStep_ObjectExpectValueSeparator:
      if (IsWhitespaceClass(cls)) return;
      if (cls == Class_Comma) {
        state_ = ParseStep_ObjectExpectKey;
        sink.ObjectNext();
        return;
      }
      if (cls == Class_RightBrace) {
        if (EndNesting(sink, Nesting_Object)) sink.ObjectEnd();
        return;
      }
      Fail(sink, ParseError_CommaOrCurlyBrace);
      return;

    case ParseStep_ArrayExpectValueSeparator:
      if (IsWhitespaceClass(cls)) return;
      if (cls == Class_Comma) {
        state_ = ParseStep_ArrayExpectValue;
        sink.ArrayNext();
        return;
      }
      if (cls == Class_RightBracket) {
        if (EndNesting(sink, Nesting_Array)) sink.ArrayEnd();
        return;
      }
      Fail(sink, ParseError_CommaOrSquareBracket);
      return;

    case ParseStep_StringNextChar:
      switch (cls) {
        case Class_Quote:
          if (inKey_) {
            // Cleared with the name's last character, so that the next string counts as a value
            // unless ObjectExpectKey opens it.
            inKey_ = false;
            state_ = ParseStep_ObjectExpectKeySeparator;
            sink.KeyStringEnd();
          } else {
            EndValue();
            sink.ValueStringEnd();
          }
          return;
        case Class_Backslash:
          escape_ = 0;
          state_ = ParseStep_StringEscapeChar;
          return;
        case Class_End: Fail(sink, ParseError_UnclosedString); return;
        // JSON allows control characters in a string only as escapes, tabs and line breaks
        // included; a space is not among them and is passed on below.
        case Class_Control:
        case Class_Tab:
        case Class_LineFeed:
        case Class_Return: Fail(sink, ParseError_InvalidStringChar); return;
        default: PassChar(sink, ch); return;
      }

    case ParseStep_StringEscapeChar: {
      uint32_t decoded;
      switch (ch) {
        case '"':
        case '/':
        case '\\': decoded = ch; break;
        case 'b': decoded = 0x08; break;
        case 'f': decoded = 0x0C; break;
        case 'n': decoded = 0x0A; break;
        case 'r': decoded = 0x0D; break;
        case 't': decoded = 0x09; break;
        case 'u':
          escape_ = 0;
          counter_ = 0;
          state_ = ParseStep_StringEscapeDigits;
          return;
        default: Fail(sink, ParseError_InvalidEscape); return;
      }
      // The escape is complete, so the state returns to the string before the character goes out;
      // a decoded quote is passed on as text and does not end the string.
      state_ = ParseStep_StringNextChar;
      PassChar(sink, decoded);
      return;
    }

    case ParseStep_StringEscapeDigits: {
      const int digit = cmn::HexDigitValue(ch);
      if (digit < 0) {
        Fail(sink, ParseError_InvalidEscape);
        return;
      }
      escape_ = escape_ * 16 + static_cast<uint32_t>(digit);
      if (++counter_ == 4) {
        state_ = ParseStep_StringNextChar;
        PassChar(sink, escape_);
      }
      return;
    }

    case ParseStep_Literal_true:
    case ParseStep_Literal_false:
    case ParseStep_Literal_null: {
      // Fail leaves the state as it is, so without this a caller that keeps feeding characters
      // would have the same word fail again or even complete.
      if (error_) return;
      const int which = State - ParseStep_Literal_true;
      const char* word = kLiteralWords[which];
      if (ch != static_cast<unsigned char>(word[counter_])) {
        Fail(sink, ParseError_LiteralChar);
        return;
      }
      // The word ends with its own last letter: after the `e` of `true` the counter is 4, where
      // the terminator stands, so no following character is needed.
      if (word[++counter_] == '\0') {
        EndValue();
        sink.ValueLiteral(kLiterals[which]);
      }
      return;
    }

    case ParseStep_NumberExpectIntDigit:
      // The same restricted state as for a zero without a sign, so `-01` fails as `01` does.
      if (cls == Class_Zero) {
        state_ = ParseStep_NumberExpectDot;
      } else if (cls == Class_Digit) {
        intPart_ = ch - '0';
        state_ = ParseStep_NumberRemIntDigits;
      } else {
        Fail(sink, ParseError_DigitExpected);
      }
      return;

    case ParseStep_NumberExpectDot:
      if (cls == Class_FullStop) {
        state_ = ParseStep_NumberFracDigits;
      } else if (IsExponentMark(ch)) {
        state_ = ParseStep_NumberExpoDigits;
      } else {
        NumberEnd(sink, cls);  // a digit here is a leading zero: wrong syntax
      }
      return;

    case ParseStep_NumberRemIntDigits:
      if (cls == Class_Zero || cls == Class_Digit) {
        if (!AddDigit(intPart_, ch - '0', negative_ ? max64val + 1 : max64val)) Fail(sink, ParseError_IntegerOverflow);
      } else if (cls == Class_FullStop) {
        state_ = ParseStep_NumberFracDigits;
      } else if (IsExponentMark(ch)) {
        state_ = ParseStep_NumberExpoDigits;
      } else {
        NumberEnd(sink, cls);
      }
      return;

    case ParseStep_NumberFracDigits:
      if (cls == Class_Zero || cls == Class_Digit) {
        if (!AddDigit(fraction_, ch - '0', max64val)) Fail(sink, ParseError_FractionOverflow);
        // The count keeps the leading zeros that the integer loses: 1.05 gives a fraction of 5
        // with 2 digits, and ComposeDouble needs both.
        ++fracDigits_;
      } else if (IsExponentMark(ch)) {
        state_ = ParseStep_NumberExpoDigits;
        // A dot needs a digit before the exponent, so `1.e5` fails here.
        if (fracDigits_ == 0) Fail(sink, ParseError_DigitExpected);
      } else {
        if (fracDigits_ == 0) Fail(sink, ParseError_DigitExpected);
        NumberEnd(sink, cls);
      }
      return;

    case ParseStep_NumberExpoDigits:
      if (cls == Class_Plus) {
        return;
      } else if (cls == Class_Minus) {
        expoNegative_ = true;
      } else if (cls == Class_Zero || cls == Class_Digit) {
        if (!AddDigit(exponent_, ch - '0', max64val)) Fail(sink, ParseError_ExponentOverflow);
        // Only whether this is 0 matters later: it makes `1e0` a double, and an exponent without
        // digits an error.
        ++expoDigits_;
      } else {
        if (expoDigits_ == 0) Fail(sink, ParseError_DigitExpected);
        NumberEnd(sink, cls);
      }
      return;

    case ParseStep_FinalState:
      // Drive stops on reaching this state, so a character gets here when it is fed after the
      // value is complete, singly or at the start of a further text.
      if (cls == Class_End || IsWhitespaceClass(cls)) return;
      Fail(sink, ParseError_InvalidEndStreamChars);
      return;
  }
}

// The dispatch at run time, used for single characters and for the end of the input.
// IC_JSON_EACH_STEP has to list each state, because a character in an unlisted one would pass the
// switch without any effect.
template <class Sink>
void Parser::Step(Sink& sink, unsigned cls, uint32_t ch) {
#define IC_JSON_STEP_CASE(S) \
  case S: StepIn<S>(sink, cls, ch); return;
  switch (state_) { IC_JSON_EACH_STEP(IC_JSON_STEP_CASE) }
#undef IC_JSON_STEP_CASE
}

}  // namespace JSON
