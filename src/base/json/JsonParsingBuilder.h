// Builds a JSON::Value tree from the parser's reports; every error (a syntax error reported by
// the parser included) is thrown as JSON::Exception.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/json/JsonArena.h"
#include "base/json/JsonMemberTable.h"
#include "base/json/JsonParserCallback.h"
#include "base/json/JsonSmallStack.h"

namespace JSON {

// The root belongs to the owner; after a failed parse it holds what was built up to the error
// once the builder is destroyed or CloseOpen() is called. A member name that repeats within one object keeps
// the first member: the later value is parsed and dropped.
//
// The members and elements of the open containers wait on one stack, in text order; when a
// container closes they move into it at once, an object's members sorted by name, so that each
// container is allocated once at its final size, in the arena of the document being read. The
// names of a document are made once each and held by the arena; its members borrow them. String
// values go to the arena as UTF-8 and are widened when first read.
class ParsingBuilder final : public IParserCallback {
 public:
  // The root is emptied.
  explicit ParsingBuilder(Value* root);
  ~ParsingBuilder() override;

  // Empties the root and forgets the open containers.
  void Reset() override;
  // Reset(), then builds into `root` (emptied) from now on.
  void Reset(Value* root);
  // Throws "value already assigned" unless the current value is undefined.
  void AssertValueEmpty() const;
  void PopStack();  // the same as ObjectEnd
  // Closes the containers still open with what they hold so far, so that the root holds the
  // text read up to here.
  void CloseOpen() noexcept;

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
  void ValueStringEnd() override;
  void ValueLiteral(LiteralValue_t literal) override;
  void ValueNumberInt(long value) override;
  void ValueNumberDbl(double value) override;

  // Where the characters of the current member name, or string value, go: the parser appends
  // whole runs of plain characters there directly, as KeyStringChar and ValueStringChar would
  // store them (a value's in the UTF-8 form of detail::AppendElementUtf8). Valid until the
  // next call to the builder.
  std::wstring& KeyText() { return key_; }
  std::string& ValueText();

 private:
  // An open container: its members or elements wait on `pending_` from `start` on; the
  // container itself is the root (outermost) or the waiting value just below `start`.
  struct ParsingBuilderStateStruct {
    size_t start;
    bool object;
  };

  struct SparePending;

  Value& Current() const;  // the value that the next scalar or container fills
  void OpenObject(const char* noneOpen) const;
  void Close(bool dropUnfilled);
  void FillObject(Value& object, size_t start);
  void FillArray(Value& array, size_t start);
  bool InNameOrder(size_t start) const noexcept;
  void Discard() noexcept;
  detail::Arena* DocumentArena();
  detail::SharedName* DocumentName();  // the name in key_
  void EndDocument() noexcept;         // hands the names to the arena and drops it
  void PlaceText();                    // the string value read so far into the current value

  Value* root_;
  detail::SmallStack<ParsingBuilderStateStruct, 32> stack_;  // innermost last
  mutable std::vector<Value::Member> pending_;               // names are empty for elements
  std::vector<uint32_t> order_;  // scratch for sorting the members of a large object by name
  std::wstring key_;
  std::string text_;                        // the string value being read
  bool textOpen_ = false;                   // a string value has begun and not ended
  bool expectName_ = false;                 // the innermost object waits for the name of its next member
  detail::Arena* arena_ = nullptr;          // made with the document's first container
  size_t placed_ = 0;                       // containers placed in the arena
  std::vector<detail::SharedName*> names_;  // one reference each, for the arena
  struct NameSlots;
  std::unique_ptr<NameSlots> nameSlots_;  // recent names by a hash of their text
};

}  // namespace JSON
