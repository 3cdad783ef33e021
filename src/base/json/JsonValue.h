// The system's own in-memory JSON value: seven kinds, typed reads with range checks, access
// that creates members and elements, path look-up, deletion, and the member templates
// through which records read and write optional members and arrays.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/json/JsonException.h"

namespace JSON {

enum ObjectType_t : int32_t {
  Type_Undefined = 0,  // never given a kind
  Type_Literal = 1,    // null, false or true
  Type_Object = 2,
  Type_Array = 3,
  Type_Int = 4,  // signed 64-bit
  Type_Double = 5,
  Type_String = 6,
};

enum LiteralValue_t : int32_t {
  Literal_None = 0,  // left by SetType(Type_Literal); has no text
  Literal_Null = 1,
  Literal_False = 2,
  Literal_True = 3,
};

class ParsingBuilder;
namespace detail {
class Arena;
}

// Only the field of the current kind holds content; changing the kind empties everything.
// Members are kept sorted by name (element by element, a prefix first), one per name.
// Copy is deep; move is cheap and never throws. Copying and destroying work at any depth of
// nesting. References to members stay valid while other members come and go; references to
// elements stay valid until the array grows or loses elements before them.
class Value {
 public:
  Value() noexcept : int_(0), kind_(Type_Undefined), literal_(Literal_None) {}
  Value(const Value& other);
  Value(Value&& other) noexcept : Value() {
    // Kinds without a string or vector inside move by copying their few bytes.
    if (other.kind_ == Type_String || other.kind_ == Type_Array) {
      TakeFrom(other);
    } else {
      MoveSmall(other);
    }
  }
  ~Value();

  Value& operator=(const Value& other);
  Value& operator=(Value&& other) noexcept;

  // Assignments give the value the source's kind; another kind's content is dropped first.
  Value& operator=(long v) noexcept;
  Value& operator=(int v) noexcept;
  Value& operator=(short v) noexcept;
  Value& operator=(unsigned long v) noexcept;  // stored bit for bit
  Value& operator=(unsigned int v) noexcept;
  Value& operator=(unsigned short v) noexcept;
  Value& operator=(double v) noexcept;
  Value& operator=(bool v) noexcept;
  Value& operator=(LiteralValue_t v) noexcept;
  Value& operator=(const std::wstring& v);
  Value& operator=(std::wstring&& v);
  Value& operator=(const wchar_t* v);
  Value& operator=(std::wstring_view v);

  ObjectType_t Type() const noexcept { return kind_; }

  // Typed reads: no conversion between kinds beyond integer to double; integer reads check
  // the range of the target type. Misuse throws JSON::Exception.
  operator bool() const;  // literal true, a non-zero integer or a non-zero double (NaN too)
  operator short() const;
  operator int() const;
  operator long() const;
  operator unsigned short() const;
  operator unsigned int() const;
  operator unsigned long() const;  // the 64 bits unchanged
  operator double() const;
  operator float() const;
  operator const std::wstring&() const;
  operator std::wstring_view() const;

  // Access that never changes the value.
  const Value& operator[](int index) const;
  const Value& operator[](short index) const;
  const Value& operator[](long index) const;
  const Value& operator[](unsigned int index) const;
  const Value& operator[](unsigned short index) const;
  const Value& operator[](unsigned long index) const;
  const Value& operator[](std::wstring_view name) const;
  const Value& operator[](const wchar_t* name) const;
  const Value* Find(std::wstring_view name) const;  // null when absent; throws on a non-object
  // The stored name and the member; an empty view and null when absent or not an object.
  std::pair<std::wstring_view, const Value*> FindEx(std::wstring_view name) const noexcept;
  const Value* FindMultiKey(std::wstring_view path, wchar_t separator) const;
  size_t ArraySize() const;
  size_t ObjectSize() const;
  void EnumSubObjects(const std::function<void(const std::wstring&, const Value&)>& fn) const;
  std::map<std::wstring, Value> GetMap() const;

  // Access that creates: an undefined value becomes an array or object; a missing element or
  // member comes into being undefined.
  Value& operator[](int index);
  Value& operator[](short index);
  Value& operator[](long index);
  Value& operator[](unsigned int index);
  Value& operator[](unsigned short index);
  Value& operator[](unsigned long index);
  Value& operator[](std::wstring_view name);
  Value& operator[](const wchar_t* name);
  Value& operator[](std::wstring&& name);
  Value& At(std::wstring_view path, wchar_t separator);

  // Kind changes.
  void SetType(ObjectType_t type);  // only from Type_Undefined, or to the same kind
  void SetTypeObject() { SetType(Type_Object); }
  void SetTypeArray() { SetType(Type_Array); }
  void SetArraySize(unsigned long count, ObjectType_t fill);
  void Clear() noexcept;
  void ClearArray();
  bool DeleteAll();

  // Deletion.
  bool Delete(std::wstring_view name);
  void Delete(unsigned long index);
  bool DeleteMultiKey(std::wstring_view path, wchar_t separator);

  // Text forms; defined with the JSON writer and the JSON parser.
  std::wstring GetString() const;
  std::wstring& GetString(std::wstring& out) const;
  // The same text in UTF-8, written directly: what text::UTF16_UTF8(GetString()) gives, so empty
  // when a string holds an element above U+10FFFF.
  std::string GetUtf8String() const;
  // A string as the parser read it, without widening it: its elements (up to U+FFFF, surrogates
  // included) each encoded on its own as in JsonCodePoint.h. False for a string of its own or
  // another kind, whose text the wide read gives.
  bool ParsedElements(std::string_view& bytes) const noexcept {
    if (kind_ != Type_String || !IsSlice()) return false;
    bytes = std::string_view(slice_.data, slice_.size);
    return true;
  }
  static bool Parse(const std::wstring& text, Value& value);
  static bool Parse(const std::string& text, Value& value);
  static bool ParseFile(const std::wstring& path, Value& value);

  // Member templates. The TryGet family never throws: any failure gives the default or false.
  template <class T>
  T TryGet(std::wstring_view name, const T& def) const;
  template <class T>
  std::optional<T> TryGetOpt(std::wstring_view name) const {
    return TryGet<std::optional<T>>(name, std::nullopt);
  }
  template <class T>
  bool TryGetArray(std::vector<T>& out) const {
    return ReadElements(out, [](const Value& e) { return e.ReadAs<T>(); });
  }
  template <class T>
  bool TryGetArray(std::vector<T>& out, std::type_identity_t<std::function<T(const Value&)>> convert) const {
    return ReadElements(out, convert);
  }
  template <class T>
  bool TryGetArray(std::wstring_view name, std::vector<T>& out) const {
    out.clear();
    const Value* member = FindEx(name).second;
    return member != nullptr && member->TryGetArray(out);
  }
  template <class T>
  bool TryGetArray(std::wstring_view name, std::vector<T>& out,
                   std::type_identity_t<std::function<T(const Value&)>> convert) const {
    out.clear();
    const Value* member = FindEx(name).second;
    return member != nullptr && member->ReadElements(out, convert);
  }
  template <class T>
  bool SetArray(const std::wstring& name, const std::vector<T>& in) {
    Value& array = PrepareArray(name, in.size());
    for (size_t i = 0; i < in.size(); ++i) array.arr_[i] = in[i];
    return true;
  }
  template <class T>
  bool SetArray(const std::wstring& name, const std::vector<T>& in,
                std::type_identity_t<std::function<void(Value&, const T&)>> fill) {
    Value& array = PrepareArray(name, in.size());
    for (size_t i = 0; i < in.size(); ++i) fill(array.arr_[i], in[i]);
    return true;
  }

 private:
  friend class ParsingBuilder;

  // One member, and the members of an object in slots that never move, so that references
  // survive insertions (defined with the value's sources).
  struct Member;
  class MemberTable;

  // The elements of an array: on the heap, or in the arena of a parsed document (holding a
  // reference to it) until the array outgrows the room it was parsed with.
  class Elements {
   public:
    Elements() noexcept = default;
    explicit Elements(size_t count);  // undefined values, on the heap
    Elements(Elements&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)),
          arena_(std::exchange(other.arena_, nullptr)) {}
    Elements(const Elements&) = delete;
    Elements& operator=(const Elements&) = delete;
    ~Elements() {
      if (data_ != nullptr) Free();
    }

    size_t size() const noexcept { return size_; }
    size_t capacity() const noexcept { return capacity_; }
    detail::Arena* arena() const noexcept { return arena_; }
    Value* data() noexcept { return data_; }
    const Value* data() const noexcept { return data_; }
    Value& operator[](size_t i) noexcept { return data_[i]; }
    const Value& operator[](size_t i) const noexcept { return data_[i]; }
    Value* begin() noexcept { return data_; }
    Value* end() noexcept { return data_ + size_; }
    const Value* begin() const noexcept { return data_; }
    const Value* end() const noexcept { return data_ + size_; }

    void reserve(size_t capacity);
    void resize(size_t count);  // new elements undefined
    void clear() noexcept;
    void erase(size_t pos) noexcept;
    // Room for `capacity` elements in the arena, on an array without storage.
    void PlaceIn(detail::Arena* arena, size_t capacity);
    // Within the capacity only.
    void push_back(Value&& v) noexcept { new (data_ + size_++) Value(std::move(v)); }

   private:
    void Free() noexcept;

    Value* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
    detail::Arena* arena_ = nullptr;  // null for heap storage
  };

  // The typed read for T; a Value reads as a copy of itself.
  template <class T>
  T ReadAs() const {
    if constexpr (std::is_same_v<T, Value>) {
      return *this;
    } else if constexpr (std::is_same_v<T, std::wstring>) {
      return static_cast<const std::wstring&>(*this);
    } else {
      return static_cast<T>(*this);
    }
  }
  template <class T, class Read>
  bool ReadElements(std::vector<T>& out, const Read& read) const {
    out.clear();
    if (kind_ != Type_Array) return false;
    try {
      out.reserve(arr_.size());
      for (const Value& element : arr_) out.push_back(read(element));
      return true;
    } catch (...) {
      return false;
    }
  }
  Value& PrepareArray(std::wstring_view name, size_t count);
  // The compact text into a writer of wide or UTF-8 text (defined with the JSON writer).
  template <class Out>
  void WriteText(Out& text) const;

  // A container that may change, or give out what it holds to be changed: its document is no
  // longer intact (see detail::Arena::Intact).
  void Touch() noexcept;
  detail::Arena* ContainerArena() const noexcept;  // null for a container on the heap
  void InitKind(ObjectType_t type) noexcept;       // on an undefined value
  void Release() noexcept;                         // back to undefined
  void TakeFrom(Value& other) noexcept;            // on an undefined value; other becomes undefined
  void MoveSmall(Value& other) noexcept {          // the same for kinds other than string and array
    if (other.kind_ == Type_Double) {
      dbl_ = other.dbl_;
    } else if (other.kind_ == Type_Object) {
      obj_ = other.obj_;
    } else {
      int_ = other.int_;
    }
    kind_ = other.kind_;
    literal_ = other.literal_;
    other.int_ = 0;
    other.kind_ = Type_Undefined;
    other.literal_ = Literal_None;
  }
  void CopyTag(const Value& other) noexcept;
  void CopyFrom(const Value& other, unsigned depth);
  void CopyDeep(const Value& other);
  void CopyShell(const Value& other);
  void ReleaseTree(unsigned depth) noexcept;
  void ReleaseDeep() noexcept;
  void DropContainer() noexcept;
  template <class Fn>
  void ForEachChild(Fn&& fn);
  template <class Fn>
  void ForEachChildPair(const Value& source, Fn&& fn);
  void ReserveElements(size_t capacity);
  template <class T>
  T ReadInteger(const char* wrongKind, const char* overflow) const;
  Value& AssignText(std::wstring_view text);
  void Retype(ObjectType_t type) noexcept;
  Value& AssignInt(int64_t v) noexcept;
  const Value& ElementAt(unsigned long index) const;
  Value& ElementFor(unsigned long index);
  void BecomeObject(const char* wrongKind);
  Member* LocateMember(std::wstring_view name) const noexcept;
  Value& InsertMember(std::wstring_view name);

  // Room for this many members comes with an object's first member.
  static constexpr size_t kFirstMemberSlots = 8;

  // A string read by the parser: its elements in UTF-8, each element on its own (a surrogate
  // in three bytes), in its document's arena (holding a reference to it), and widened on the
  // first read. Reads of a const value may come from several threads at once: the wide form
  // is published once, and a losing thread's copy is dropped.
  struct Slice {
    const char* data;
    size_t size;
    detail::Arena* arena;
    mutable std::atomic<std::wstring*> wide;
  };
  // literal_ of a string held as a Slice; a string of its own has Literal_None.
  static constexpr LiteralValue_t kSliceText = static_cast<LiteralValue_t>(-1);
  bool IsSlice() const noexcept { return literal_ == kSliceText; }
  const std::wstring& SliceWide() const;
  std::wstring SliceCopy() const;
  void DropSlice() noexcept;

  union {
    int64_t int_;
    double dbl_;
    std::wstring str_;
    Slice slice_;
    Elements arr_;
    MemberTable* obj_;  // null while the object has never had a member
  };
  ObjectType_t kind_;
  LiteralValue_t literal_;
};

namespace detail {
template <class>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

template <class T>
T Value::TryGet(std::wstring_view name, const T& def) const {
  try {
    if (const Value* member = FindEx(name).second) {
      if constexpr (detail::IsOptional<T>::value) {
        return T(member->ReadAs<typename T::value_type>());
      } else {
        return member->ReadAs<T>();
      }
    }
  } catch (...) {
  }
  return def;
}

// A value that starts out as an empty object.
class Object : public Value {
 public:
  Object() { SetTypeObject(); }
  using Value::operator=;
};

}  // namespace JSON
