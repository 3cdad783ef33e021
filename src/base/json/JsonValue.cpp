// Lifetime, assignment, typed reads and kind changes of JSON::Value.
#include "base/json/JsonValue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include <new>
#include <utility>
#include "base/json/JsonArena.h"
#include "base/json/JsonCodePoint.h"
#include "base/json/JsonMemberTable.h"

namespace JSON {
namespace {

// Subtrees deeper than this are copied and released with a work stack instead of recursion,
// so that a value built in code to any depth cannot overflow the thread's stack.
constexpr unsigned kRecursionLimit = 64;

constexpr const char* kSetTypeFailed = "invalid set type attempt; object already has another type";

bool IsContainer(ObjectType_t type) { return type == Type_Object || type == Type_Array; }

bool IsKnownKind(ObjectType_t type) { return type >= Type_Undefined && type <= Type_String; }

}  // namespace

// ---- lifetime -------------------------------------------------------------------------------

Value::Value(const Value& other) : Value() {
  try {
    CopyFrom(other, 0);
  } catch (...) {
    Release();
    throw;
  }
}

Value::~Value() { Release(); }

Value& Value::operator=(const Value& other) {
  if (this != &other) {
    Value copy(other);  // first: other may live inside this value
    Release();
    TakeFrom(copy);
  }
  return *this;
}

Value& Value::operator=(Value&& other) noexcept {
  if (this != &other) {
    Value taken(std::move(other));  // first: other may live inside this value
    Release();
    TakeFrom(taken);
  }
  return *this;
}

void Value::InitKind(ObjectType_t type) noexcept {
  switch (type) {
    case Type_String: new (&str_) std::wstring(); break;
    case Type_Array: new (&arr_) Elements(); break;
    case Type_Object: obj_ = nullptr; break;
    case Type_Double: dbl_ = 0.0; break;
    default: int_ = 0; break;
  }
  kind_ = type;
  literal_ = Literal_None;
}

// On an undefined value: takes the kind, the literal and a number; other content is the caller's.
void Value::CopyTag(const Value& other) noexcept {
  if (other.kind_ == Type_Double) {
    dbl_ = other.dbl_;
  } else if (other.kind_ == Type_Int) {
    int_ = other.int_;
  }
  kind_ = other.kind_;
  literal_ = other.literal_;
}

void Value::TakeFrom(Value& other) noexcept {
  switch (other.kind_) {
    case Type_String:
      if (other.IsSlice()) {
        new (&slice_) Slice{other.slice_.data, other.slice_.size, other.slice_.arena,
                            other.slice_.wide.load(std::memory_order_relaxed)};
        other.slice_.~Slice();
      } else {
        new (&str_) std::wstring(std::move(other.str_));
        other.str_.~basic_string();
      }
      break;
    case Type_Array:
      new (&arr_) Elements(std::move(other.arr_));
      other.arr_.~Elements();
      break;
    case Type_Object: obj_ = other.obj_; break;
    default: break;
  }
  CopyTag(other);
  other.int_ = 0;
  other.kind_ = Type_Undefined;
  other.literal_ = Literal_None;
}

void Value::Release() noexcept {
  if (kind_ == Type_String) {
    if (IsSlice()) {
      DropSlice();
    } else {
      str_.~basic_string();
    }
  } else if (IsContainer(kind_)) {
    ReleaseTree(0);
  }
  int_ = 0;
  kind_ = Type_Undefined;
  literal_ = Literal_None;
}

template <class Fn>
void Value::ForEachChild(Fn&& fn) {
  if (kind_ == Type_Array) {
    for (Value& element : arr_) fn(element);
  } else if (kind_ == Type_Object && obj_ != nullptr) {
    for (Member* member : *obj_) fn(member->value);
  }
}

// Empties a container: children holding containers are emptied first, so that destroying the
// storage below never recurses further than one level.
void Value::ReleaseTree(unsigned depth) noexcept {
  if (detail::Arena* arena = ContainerArena(); arena != nullptr && arena->Intact()) {
    // The root of an intact document: its storage, and all below, is the arena's.
    arena->DestroyIntact();
    int_ = 0;
    kind_ = Type_Undefined;
    literal_ = Literal_None;
    return;
  }
  if (depth >= kRecursionLimit) {
    ReleaseDeep();
    return;
  }
  ForEachChild([depth](Value& child) {
    if (IsContainer(child.kind_)) child.ReleaseTree(depth + 1);
  });
  DropContainer();
}

void Value::ReleaseDeep() noexcept {
  std::vector<Value> pending;
  pending.push_back(std::move(*this));
  while (!pending.empty()) {
    Value node(std::move(pending.back()));
    pending.pop_back();
    node.ForEachChild([&pending](Value& child) {
      if (IsContainer(child.kind_)) pending.push_back(std::move(child));
    });
    node.DropContainer();
  }
}

// Frees the storage of a container whose children hold no containers any more.
void Value::DropContainer() noexcept {
  if (kind_ == Type_Array) {
    arr_.~Elements();
  } else if (kind_ == Type_Object && obj_ != nullptr) {
    MemberTable::Destroy(obj_);
  }
  int_ = 0;
  kind_ = Type_Undefined;
  literal_ = Literal_None;
}

template <class Fn>
void Value::ForEachChildPair(const Value& source, Fn&& fn) {
  if (kind_ == Type_Array) {
    for (size_t i = 0; i < arr_.size(); ++i) fn(source.arr_[i], arr_[i]);
  } else if (kind_ == Type_Object && obj_ != nullptr) {
    for (size_t i = 0; i < obj_->Size(); ++i) fn(source.obj_->At(i)->value, obj_->At(i)->value);
  }
}

// Copies scalars and strings whole; a container gets its elements or named members, undefined.
void Value::CopyShell(const Value& other) {
  switch (other.kind_) {
    case Type_String:
      // A copy has its own wide text: it keeps no document alive.
      if (other.IsSlice()) {
        new (&str_) std::wstring(other.SliceCopy());
      } else {
        new (&str_) std::wstring(other.str_);
      }
      break;
    case Type_Array: new (&arr_) Elements(other.arr_.size()); break;
    case Type_Object:
      // The members share their names with the source's; their values are the caller's to fill.
      obj_ = nullptr;
      if (other.obj_ != nullptr && other.obj_->Size() != 0) {
        obj_ = MemberTable::Create(other.obj_->Size());
        for (const Member* member : *other.obj_) obj_->Append(detail::NameRef(member->name), Value());
      }
      break;
    default: break;
  }
  CopyTag(other);
  if (kind_ == Type_String) literal_ = Literal_None;
}

void Value::CopyFrom(const Value& other, unsigned depth) {
  if (depth >= kRecursionLimit && IsContainer(other.kind_)) {
    CopyDeep(other);
    return;
  }
  CopyShell(other);
  ForEachChildPair(other, [depth](const Value& from, Value& to) { to.CopyFrom(from, depth + 1); });
}

void Value::CopyDeep(const Value& other) {
  std::vector<std::pair<const Value*, Value*>> pending{{&other, this}};
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    to->CopyShell(*from);
    to->ForEachChildPair(*from, [&pending](const Value& childFrom, Value& childTo) {
      if (IsContainer(childFrom.kind_)) {
        pending.emplace_back(&childFrom, &childTo);
      } else {
        childTo.CopyShell(childFrom);
      }
    });
  }
}

// ---- array storage --------------------------------------------------------------------------

namespace {

Value* AllocateElements(size_t count) {
  if (count > SIZE_MAX / sizeof(Value)) throw std::bad_alloc();
  return static_cast<Value*>(::operator new(count * sizeof(Value)));
}

}  // namespace

Value::Elements::Elements(size_t count) {
  if (count == 0) return;
  data_ = AllocateElements(count);
  capacity_ = count;
  for (; size_ < count; ++size_) new (data_ + size_) Value();
}

void Value::Elements::Free() noexcept {
  for (size_t i = 0; i < size_; ++i) data_[i].~Value();
  if (arena_ != nullptr) {
    std::exchange(arena_, nullptr)->Release();
  } else {
    ::operator delete(data_);
  }
  data_ = nullptr;
  size_ = capacity_ = 0;
}

// Grown storage is always the heap's: the arena only serves the parse that made it.
void Value::Elements::reserve(size_t capacity) {
  if (capacity <= capacity_) return;
  Value* bigger = AllocateElements(capacity);
  for (size_t i = 0; i < size_; ++i) new (bigger + i) Value(std::move(data_[i]));
  const size_t count = size_;
  if (data_ != nullptr) Free();
  data_ = bigger;
  size_ = count;
  capacity_ = capacity;
}

void Value::Elements::resize(size_t count) {
  if (count <= size_) {
    while (size_ > count) data_[--size_].~Value();
    return;
  }
  reserve(count);
  for (; size_ < count; ++size_) new (data_ + size_) Value();
}

void Value::Elements::clear() noexcept { resize(0); }

void Value::Elements::erase(size_t pos) noexcept {
  for (size_t i = pos; i + 1 < size_; ++i) data_[i] = std::move(data_[i + 1]);
  data_[--size_].~Value();
}

// The arena's builder counts the reference that the array now holds.
void Value::Elements::PlaceIn(detail::Arena* arena, size_t capacity) {
  data_ = static_cast<Value*>(arena->Allocate(capacity * sizeof(Value)));
  capacity_ = capacity;
  arena_ = arena;
}

// ---- assignment -----------------------------------------------------------------------------

// Drops the content of another kind; the payload is then the caller's to set.
void Value::Retype(ObjectType_t type) noexcept {
  if (kind_ != type) {
    Release();
    kind_ = type;
  }
}

Value& Value::AssignInt(int64_t v) noexcept {
  Retype(Type_Int);
  int_ = v;
  return *this;
}

Value& Value::operator=(long v) noexcept { return AssignInt(v); }
Value& Value::operator=(int v) noexcept { return AssignInt(v); }
Value& Value::operator=(short v) noexcept { return AssignInt(v); }
Value& Value::operator=(unsigned long v) noexcept { return AssignInt(static_cast<int64_t>(v)); }
Value& Value::operator=(unsigned int v) noexcept { return AssignInt(v); }
Value& Value::operator=(unsigned short v) noexcept { return AssignInt(v); }

Value& Value::operator=(double v) noexcept {
  Retype(Type_Double);
  dbl_ = v;
  return *this;
}

Value& Value::operator=(bool v) noexcept { return *this = v ? Literal_True : Literal_False; }

Value& Value::operator=(LiteralValue_t v) noexcept {
  Retype(Type_Literal);
  literal_ = v;
  return *this;
}

Value& Value::AssignText(std::wstring_view text) {
  if (kind_ == Type_String && !IsSlice()) {
    str_.assign(text);
  } else {
    std::wstring copy(text);  // before Release(): the text may live inside this value
    Release();
    new (&str_) std::wstring(std::move(copy));
    kind_ = Type_String;
  }
  return *this;
}

Value& Value::operator=(const std::wstring& v) { return AssignText(v); }
Value& Value::operator=(const wchar_t* v) { return AssignText(v); }
Value& Value::operator=(std::wstring_view v) { return AssignText(v); }

Value& Value::operator=(std::wstring&& v) {
  if (kind_ == Type_String && !IsSlice()) {
    str_ = std::move(v);
  } else {
    std::wstring taken(std::move(v));
    Release();
    new (&str_) std::wstring(std::move(taken));
    kind_ = Type_String;
  }
  return *this;
}

// ---- typed reads ----------------------------------------------------------------------------

Value::operator bool() const {
  switch (kind_) {
    case Type_Literal: return literal_ == Literal_True;
    case Type_Int: return int_ != 0;
    case Type_Double: return dbl_ != 0.0;
    default: throw Exception("access numeric value for object with another type");
  }
}

template <class T>
T Value::ReadInteger(const char* wrongKind, const char* overflow) const {
  if (kind_ != Type_Int) throw Exception(wrongKind);
  if (!std::in_range<T>(int_)) throw Exception(overflow);
  return static_cast<T>(int_);
}

Value::operator short() const {
  return ReadInteger<short>("access 'int' value for object with another type", "overflow 'int16_t' value");
}

Value::operator int() const {
  return ReadInteger<int>("access 'int' value for object with another type", "overflow 'int32_t' value");
}

Value::operator long() const {
  return ReadInteger<long>("access 'int64_t' value for object with another type", nullptr);
}

Value::operator unsigned short() const {
  return ReadInteger<unsigned short>("access 'unsigned int' value for object with another type",
                                     "overflow 'uint16_t' value");
}

Value::operator unsigned int() const {
  return ReadInteger<unsigned int>("access 'unsigned int' value for object with another type",
                                   "overflow 'uint32_t' value");
}

Value::operator unsigned long() const {
  return static_cast<unsigned long>(ReadInteger<long>("access 'uint64_t' value for object with another type", nullptr));
}

Value::operator double() const {
  if (kind_ == Type_Double) return dbl_;
  if (kind_ == Type_Int) return static_cast<double>(int_);
  throw Exception("access 'double' value for object with another type");
}

// A number beyond float's range does not convert, nor does an infinity (what the parser keeps of
// a number beyond double's range): as a float it could not be written back as JSON. Doubles keep
// them (the metrics' last bucket is unbounded); their record readers refuse them.
Value::operator float() const {
  const double v = static_cast<double>(*this);
  if (std::isinf(v) || v > std::numeric_limits<float>::max() || v < std::numeric_limits<float>::lowest()) {
    throw Exception("overflow 'float' value");
  }
  return static_cast<float>(v);
}

Value::operator const std::wstring&() const {
  if (kind_ != Type_String) throw Exception("access 'wstring' value for non-string object");
  return IsSlice() ? SliceWide() : str_;
}

detail::Arena* Value::ContainerArena() const noexcept {
  if (kind_ == Type_Array) return arr_.arena();
  if (kind_ == Type_Object && obj_ != nullptr) return obj_->Arena();
  return nullptr;
}

void Value::Touch() noexcept {
  if (detail::Arena* arena = ContainerArena()) arena->Touch();
}

// ---- strings read by the parser -------------------------------------------------------------

std::wstring Value::SliceCopy() const {
  if (const std::wstring* wide = slice_.wide.load(std::memory_order_acquire)) return *wide;
  const auto* bytes = reinterpret_cast<const unsigned char*>(slice_.data);
  std::wstring text(detail::ElementCount(bytes, slice_.size), L'\0');
  detail::WidenElements(bytes, slice_.size, text.data());
  return text;
}

const std::wstring& Value::SliceWide() const {
  std::wstring* wide = slice_.wide.load(std::memory_order_acquire);
  if (wide != nullptr) return *wide;
  auto made = std::make_unique<detail::Arena::WideText>();
  made->text = SliceCopy();
  std::wstring* const mine = &made->text;
  if (!slice_.wide.compare_exchange_strong(wide, mine, std::memory_order_acq_rel, std::memory_order_acquire))
    return *wide;  // another thread was first
  slice_.arena->Adopt(made.release());
  return *mine;
}

// The wide form stays with the arena.
void Value::DropSlice() noexcept {
  detail::Arena* arena = slice_.arena;
  slice_.~Slice();
  arena->Release();
}

Value::operator std::wstring_view() const { return static_cast<const std::wstring&>(*this); }

// ---- kind changes ---------------------------------------------------------------------------

void Value::SetType(ObjectType_t type) {
  if (type == kind_) return;
  if (kind_ != Type_Undefined || !IsKnownKind(type)) throw Exception(kSetTypeFailed);
  InitKind(type);
}

void Value::ReserveElements(size_t capacity) {
  // Never less than doubling, so that filling an array element by element stays linear.
  if (arr_.capacity() < capacity) arr_.reserve(std::max(capacity, 2 * arr_.capacity()));
}

void Value::SetArraySize(unsigned long count, ObjectType_t fill) {
  if ((kind_ != Type_Undefined && kind_ != Type_Array) || !IsKnownKind(fill)) throw Exception(kSetTypeFailed);
  Touch();
  if (kind_ == Type_Undefined) InitKind(Type_Array);
  const size_t old = arr_.size();
  if (count <= old) {
    arr_.resize(count);
    return;
  }
  ReserveElements((count + 16) & ~size_t{15});
  arr_.resize(count);
  if (fill != Type_Undefined) {
    for (size_t i = old; i < count; ++i) arr_[i].InitKind(fill);
  }
}

void Value::Clear() noexcept { Release(); }

void Value::ClearArray() {
  if (kind_ == Type_Undefined) {
    InitKind(Type_Array);
  } else if (kind_ == Type_Array) {
    Touch();
    arr_.clear();
  } else {
    throw Exception("invalid clear array attempt; object is not an array");
  }
}

bool Value::DeleteAll() {
  Touch();
  switch (kind_) {
    case Type_Array: arr_.clear(); break;
    case Type_String:
      if (IsSlice()) {
        Release();
        InitKind(Type_String);
      } else {
        str_.clear();
      }
      break;
    case Type_Object:
      if (obj_ != nullptr) MemberTable::Destroy(std::exchange(obj_, nullptr));
      break;
    default: throw Exception("attempt to delete all content; must be object/array/string");
  }
  return true;
}

}  // namespace JSON
