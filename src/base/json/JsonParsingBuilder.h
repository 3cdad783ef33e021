// Builds a JSON::Value tree from the parser's reports; every error (a syntax error reported by
// the parser included) is thrown as JSON::Exception.
#pragma once

#include <forward_list>
#include <string>

#include "base/json/JsonParserCallback.h"
#include "base/json/JsonSmallStack.h"

namespace JSON {

// The root belongs to the owner; after a failed parse it holds what was built up to the error.
// A member name that repeats within one object keeps the first member: the later value is
// parsed and dropped.
class ParsingBuilder final : public IParserCallback {
 public:
  // The root is emptied.
  explicit ParsingBuilder(Value* root);

  // Empties the root and forgets the open containers.
  void Reset() override;
  // Reset(), then builds into `root` (emptied) from now on.
  void Reset(Value* root);
  // Throws "value already assigned" unless the current value is undefined.
  void AssertValueEmpty() const;
  void PopStack();  // the same as ObjectEnd

  void SyntaxError(ParseError_t code) override;
  void ObjectBegin() override;
  void ObjectNext() override;
  void ObjectEnd() override { PopStack(); }
  void ArrayBegin() override;
  void ArrayNext() override;
  void ArrayEnd() override { PopStack(); }
  void KeyStringBegin() override;
  void KeyStringChar(unsigned int ch) override;
  void KeyStringEnd() override;
  void ValueStringBegin() override;
  void ValueStringChar(unsigned int ch) override;
  void ValueStringEnd() override {}
  void ValueLiteral(LiteralValue_t literal) override;
  void ValueNumberInt(long value) override;
  void ValueNumberDbl(double value) override;

  // The string that the characters of the current member name (key) or string value go to:
  // the parser appends whole runs of plain characters to it directly, as KeyStringChar and
  // ValueStringChar would store them.
  std::wstring& StringTarget(bool key);

 private:

  struct ParsingBuilderStateStruct {
    Value* container;  // the open object or array
  };

  Value& Current() const;  // the value that the next scalar or container fills
  Value* OpenObject(const char* noneOpen) const;

  Value* root_;
  Value* current_;  // null while an object waits for the name of its next member
  detail::SmallStack<ParsingBuilderStateStruct, 32> stack_;  // innermost last
  std::wstring key_;
  std::forward_list<Value> dropped_;  // values of repeated member names, until the next reset
};

}  // namespace JSON
