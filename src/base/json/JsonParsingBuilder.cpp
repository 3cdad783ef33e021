#include "base/json/JsonParsingBuilder.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>
#include <utility>

#include "base/json/JsonCodePoint.h"
#include "base/json/JsonThreadOwned.h"

namespace JSON {
namespace {

constexpr const char* kInternal = "internal error";

// Room for the waiting members of a typical text, taken with the first container.
constexpr size_t kFirstPending = 32;
// A builder's waiting room is kept for the thread's next builder up to this size.
constexpr size_t kLargestSpare = 4096;

// Members sorted on the stack, by insertion, up to this count.
constexpr size_t kSortedOnStack = 32;

// String values up to this many ASCII characters are kept in the string itself.
constexpr size_t kOwnedText = 3;

size_t QuickHash(std::wstring_view text) noexcept {
  if (text.empty()) return 0;
  const auto at = [&text](size_t i) { return static_cast<size_t>(text[i]); };
  return text.size() * 31 ^ at(0) ^ (at(text.size() - 1) << 3) ^ (at(text.size() / 2) << 6);
}

}  // namespace

// The waiting room of the thread's last builder, so that parsing one short text after another
// does not allocate it every time.
// The names of the thread's recent documents, each slot holding one reference, and the
// document that last took its own reference to it.
struct ParsingBuilder::NameSlots {
  static constexpr size_t kCount = 256;
  NameSlots() = default;
  NameSlots(const NameSlots&) = delete;
  NameSlots& operator=(const NameSlots&) = delete;
  ~NameSlots() {
    for (detail::SharedName* name : names)
      if (name != nullptr) name->Release();
  }
  detail::SharedName* names[kCount] = {};
  uint32_t documents[kCount] = {};
  uint32_t document = 1;  // the current one; slots of earlier ones hold no reference for it
};

struct ParsingBuilder::SparePending {
  std::vector<Value::Member> members;
  std::unique_ptr<NameSlots> nameSlots;
};

ParsingBuilder::ParsingBuilder(Value* root) : root_(root) {
  root_->Clear();
  if (SparePending* spare = detail::ThreadOwned<SparePending>()) {
    pending_.swap(spare->members);
    nameSlots_.swap(spare->nameSlots);
  }
}

ParsingBuilder::~ParsingBuilder() {
  CloseOpen();
  EndDocument();
  SparePending* spare = detail::ThreadOwned<SparePending>();
  if (spare != nullptr && pending_.capacity() <= kLargestSpare && pending_.capacity() > spare->members.capacity())
    pending_.swap(spare->members);
  if (spare != nullptr && spare->nameSlots == nullptr) spare->nameSlots.swap(nameSlots_);
}

void ParsingBuilder::Discard() noexcept {
  stack_.clear();
  pending_.clear();
  key_.clear();
  text_.clear();
  textOpen_ = false;
  expectName_ = false;
}

void ParsingBuilder::Reset() {
  Discard();
  EndDocument();
  root_->Clear();
}

void ParsingBuilder::Reset(Value* root) {
  Reset();
  root_ = root;
  root_->Clear();
}

void ParsingBuilder::CloseOpen() noexcept {
  try {
    if (textOpen_) PlaceText();
    while (!stack_.empty()) Close(false);
  } catch (...) {
    // Out of memory: the root keeps what was closed before.
  }
  Discard();
}

Value& ParsingBuilder::Current() const {
  if (stack_.empty()) return *root_;
  if (expectName_) throw Exception(kInternal);  // a value where a member name belongs
  return pending_.back().value;
}

void ParsingBuilder::AssertValueEmpty() const {
  if (Current().kind_ != Type_Undefined) throw Exception("value already assigned");
}

void ParsingBuilder::OpenObject(const char* noneOpen) const {
  if (stack_.empty()) throw Exception(noneOpen);
  if (!stack_.back().object) throw Exception(kInternal);
}

void ParsingBuilder::SyntaxError(ParseError_t code) { throw Exception(ParseErrorText(code)); }

void ParsingBuilder::ObjectBegin() {
  AssertValueEmpty();
  if (pending_.capacity() == 0) pending_.reserve(kFirstPending);
  Current().InitKind(Type_Object);
  stack_.push_back({pending_.size(), true});
  expectName_ = true;
}

void ParsingBuilder::ObjectNext() {
  OpenObject("stack must not be empty within object");
  expectName_ = true;
}

void ParsingBuilder::KeyStringBegin() { key_.clear(); }

void ParsingBuilder::KeyStringChar(unsigned int ch) { detail::AppendCodePoint(key_, ch); }

void ParsingBuilder::KeyStringEnd() {
  OpenObject("stack must not be empty within object");
  if (!expectName_) throw Exception(kInternal);  // a name while a member waits for its value
  // The arena holds the names, so that no member of an intact document needs a release.
  detail::SharedName* name = DocumentName();
  pending_.push_back({detail::NameRef::Borrow(name), Value()});
  key_.clear();
  expectName_ = false;
}

void ParsingBuilder::ArrayBegin() {
  AssertValueEmpty();
  if (pending_.capacity() == 0) pending_.reserve(kFirstPending);
  Current().InitKind(Type_Array);
  stack_.push_back({pending_.size(), false});
  pending_.emplace_back();
}

void ParsingBuilder::ArrayNext() {
  if (stack_.empty()) throw Exception("stack must not be empty within array");
  if (stack_.back().object) throw Exception(kInternal);
  pending_.emplace_back();
}

void ParsingBuilder::PopStack() {
  if (stack_.empty()) throw Exception("stack exhausted");
  Close(true);
}

// Moves the waiting members or elements of the innermost container into it and makes the
// container current. With dropUnfilled, a sole value that nothing was read into (the element
// made at ArrayBegin of an empty array) is dropped.
void ParsingBuilder::Close(bool dropUnfilled) {
  const ParsingBuilderStateStruct top = stack_.back();
  if (dropUnfilled && !expectName_ && pending_.size() == top.start + 1 &&
      pending_.back().value.kind_ == Type_Undefined) {
    pending_.pop_back();
  }
  Value& container = stack_.size() == 1 ? *root_ : pending_[top.start - 1].value;
  if (top.object) {
    FillObject(container, top.start);
  } else {
    FillArray(container, top.start);
  }
  pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(top.start), pending_.end());
  stack_.pop_back();
  expectName_ = false;
}

bool ParsingBuilder::InNameOrder(size_t start) const noexcept {
  for (size_t i = start + 1; i < pending_.size(); ++i)
    if (detail::CompareNames(pending_[i - 1].name.View(), pending_[i].name.View()) >= 0) return false;
  return true;
}

void ParsingBuilder::FillObject(Value& object, size_t start) {
  const size_t count = pending_.size() - start;
  if (count == 0) return;
  Value::MemberTable* table = Value::MemberTable::Create(count, DocumentArena());
  object.obj_ = table;
  ++placed_;
  // Texts written by this system come in name order: nothing to sort then.
  if (InNameOrder(start)) {
    for (size_t i = start; i < pending_.size(); ++i)
      table->Append(std::move(pending_[i].name), std::move(pending_[i].value));
    return;
  }
  // Sorted by name, and among equal names by position, so that the first of them is kept.
  if (count <= kSortedOnStack) {
    // Few members: an insertion sort on the names' texts, stable by itself.
    struct Entry {
      std::wstring_view name;
      uint32_t index;
    };
    Entry local[kSortedOnStack];
    for (size_t k = 0; k < count; ++k) {
      const Entry e{pending_[start + k].name.View(), static_cast<uint32_t>(k)};
      size_t j = k;
      for (; j > 0 && detail::CompareNames(e.name, local[j - 1].name) < 0; --j) local[j] = local[j - 1];
      local[j] = e;
    }
    const Value::Member* last = nullptr;
    for (size_t k = 0; k < count; ++k) {
      Value::Member& m = pending_[start + local[k].index];
      if (last != nullptr && detail::SameName(last->name.View(), local[k].name)) continue;  // a repeated name
      last = table->Append(std::move(m.name), std::move(m.value));
    }
    return;
  }
  order_.resize(count);
  uint32_t* const order = order_.data();
  std::iota(order, order + count, static_cast<uint32_t>(0));
  const Value::Member* first = pending_.data() + start;
  std::sort(order, order + count, [first](uint32_t a, uint32_t b) {
    const int c =
        first[a].name.SameAs(first[b].name) ? 0 : detail::CompareNames(first[a].name.View(), first[b].name.View());
    return c < 0 || (c == 0 && a < b);
  });
  const Value::Member* last = nullptr;
  for (size_t k = 0; k < count; ++k) {
    Value::Member& m = pending_[start + order[k]];
    if (last != nullptr && detail::SameName(last->name.View(), m.name.View())) continue;  // a repeated name
    last = table->Append(std::move(m.name), std::move(m.value));
  }
}

void ParsingBuilder::FillArray(Value& array, size_t start) {
  const size_t count = pending_.size() - start;
  if (count == 0) return;
  array.arr_.PlaceIn(DocumentArena(), count);
  ++placed_;
  for (size_t i = start; i < pending_.size(); ++i) array.arr_.push_back(std::move(pending_[i].value));
}

detail::Arena* ParsingBuilder::DocumentArena() {
  if (arena_ == nullptr) arena_ = detail::Arena::Make();
  return arena_;
}

// Names repeat from record to record: a cheap hash of a few elements finds most of them again.
detail::SharedName* ParsingBuilder::DocumentName() {
  if (nameSlots_ == nullptr) nameSlots_ = std::make_unique<NameSlots>();
  NameSlots& slots = *nameSlots_;
  const size_t i = QuickHash(key_) & (NameSlots::kCount - 1);
  detail::SharedName*& slot = slots.names[i];
  if (slot != nullptr && slots.documents[i] == slots.document && detail::SameName(slot->Text(), key_)) return slot;
  DocumentArena();
  if (names_.size() == names_.capacity()) names_.reserve(std::max<size_t>(16, 2 * names_.capacity()));
  detail::SharedName* name = slot;
  if (name == nullptr || !detail::SameName(name->Text(), key_)) {
    name = detail::SharedName::Make(key_);  // the slot's reference
    if (slot != nullptr) slot->Release();
    slot = name;
  }
  name->AddRef();  // the document's
  names_.push_back(name);
  slots.documents[i] = slots.document;
  return name;
}

void ParsingBuilder::EndDocument() noexcept {
  if (nameSlots_ != nullptr && ++nameSlots_->document == 0) {
    // After four billion documents: no slot may look taken by the next one.
    std::fill(std::begin(nameSlots_->documents), std::end(nameSlots_->documents), 0u);
    nameSlots_->document = 1;
  }
  if (arena_ != nullptr) {
    try {
      arena_->HoldNames(names_.data(), names_.size());
    } catch (...) {
      // Out of memory: nothing uses the names any more once the arena goes.
      for (detail::SharedName* name : names_) name->Release();
    }
    std::exchange(arena_, nullptr)->Settle(std::exchange(placed_, 0));
  } else {
    for (detail::SharedName* name : names_) name->Release();
  }
  names_.clear();
}

std::string& ParsingBuilder::ValueText() {
  if (!textOpen_) throw Exception(kInternal);
  return text_;
}

// Until it ends, the value is an empty string of its own.
void ParsingBuilder::ValueStringBegin() {
  AssertValueEmpty();
  Current().InitKind(Type_String);
  text_.clear();
  textOpen_ = true;
}

void ParsingBuilder::ValueStringChar(unsigned int ch) { detail::AppendCodePointUtf8(ValueText(), ch); }

void ParsingBuilder::ValueStringEnd() {
  if (!textOpen_) throw Exception(kInternal);
  PlaceText();
}

// A text that fits the string's own room stays a string of its own; any other goes to the arena.
void ParsingBuilder::PlaceText() {
  textOpen_ = false;
  Value& v = Current();
  const size_t n = text_.size();
  if (n == 0) return;
  if (n <= kOwnedText) {
    bool ascii = true;
    for (char c : text_) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
      v.str_.assign(text_.begin(), text_.end());
      return;
    }
  }
  detail::Arena* arena = DocumentArena();
  char* data = arena->AllocateText(n);
  std::memcpy(data, text_.data(), n);
  v.str_.~basic_string();
  new (&v.slice_) Value::Slice{data, n, arena, nullptr};
  v.literal_ = Value::kSliceText;
  ++placed_;
}

void ParsingBuilder::ValueLiteral(LiteralValue_t literal) {
  AssertValueEmpty();
  Value& v = Current();
  v.kind_ = Type_Literal;
  v.literal_ = literal;
}

void ParsingBuilder::ValueNumberInt(long value) {
  AssertValueEmpty();
  Value& v = Current();
  v.kind_ = Type_Int;
  v.int_ = value;
}

void ParsingBuilder::ValueNumberDbl(double value) {
  AssertValueEmpty();
  Value& v = Current();
  v.kind_ = Type_Double;
  v.dbl_ = value;
}

}  // namespace JSON
