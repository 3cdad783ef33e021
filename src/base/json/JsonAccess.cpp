// Element and member access, path look-up and deletion of JSON::Value.
#include "base/json/JsonValue.h"

#include <algorithm>

#include "base/json/JsonMemberTable.h"

namespace JSON {
namespace {

constexpr const char* kNegativeIndex = "access array[] element with negative index";
constexpr const char* kNotArray = "access array[] element for non-array object";
constexpr const char* kNotObject = "access object{} item for non-object object";
constexpr const char* kNotContainerSize = "access array[] size for non-array object";
constexpr const char* kInvalidKey = "invalid key";

unsigned long CheckedIndex(long index) {
  if (index < 0) throw Exception(kNegativeIndex);
  return static_cast<unsigned long>(index);
}

// Splits "a/b/c" into the parts before the last separator, one at a time.
struct PathWalk {
  std::wstring_view rest;
  wchar_t separator;

  bool Next(std::wstring_view& part) {
    const size_t pos = rest.find(separator);
    if (pos == std::wstring_view::npos) return false;
    part = rest.substr(0, pos);
    rest.remove_prefix(pos + 1);
    return true;
  }
};

}  // namespace

// ---- elements -------------------------------------------------------------------------------

const Value& Value::ElementAt(unsigned long index) const {
  if (kind_ != Type_Array) throw Exception(kNotArray);
  if (index >= arr_.size()) throw Exception("index out of array bounds in array[] element access");
  return arr_[index];
}

const Value& Value::operator[](int index) const { return ElementAt(CheckedIndex(index)); }
const Value& Value::operator[](short index) const { return ElementAt(CheckedIndex(index)); }
const Value& Value::operator[](long index) const { return ElementAt(CheckedIndex(index)); }
const Value& Value::operator[](unsigned int index) const { return ElementAt(index); }
const Value& Value::operator[](unsigned short index) const { return ElementAt(index); }
const Value& Value::operator[](unsigned long index) const { return ElementAt(index); }

Value& Value::ElementFor(unsigned long index) {
  if (kind_ == Type_Undefined) {
    InitKind(Type_Array);
  } else if (kind_ != Type_Array) {
    throw Exception(kNotArray);
  }
  Touch();
  if (index >= arr_.size()) {
    ReserveElements((index + 16) & ~15ul);
    arr_.resize(index + 1);
  }
  return arr_[index];
}

Value& Value::operator[](int index) { return ElementFor(CheckedIndex(index)); }
Value& Value::operator[](short index) { return ElementFor(CheckedIndex(index)); }
Value& Value::operator[](long index) { return ElementFor(CheckedIndex(index)); }
Value& Value::operator[](unsigned int index) { return ElementFor(index); }
Value& Value::operator[](unsigned short index) { return ElementFor(index); }
Value& Value::operator[](unsigned long index) { return ElementFor(index); }

size_t Value::ArraySize() const {
  if (kind_ != Type_Array) throw Exception(kNotContainerSize);
  return arr_.size();
}

// ---- members --------------------------------------------------------------------------------

// On an object: the member of that name, or null.
Value::Member* Value::LocateMember(std::wstring_view name) const noexcept {
  if (obj_ == nullptr) return nullptr;
  const size_t pos = obj_->LowerBound(name);
  if (pos == obj_->Size() || !detail::SameName(obj_->At(pos)->name.View(), name)) return nullptr;
  return obj_->At(pos);
}

// On an object: the member of that name, made with an undefined value when absent.
Value& Value::InsertMember(std::wstring_view name) {
  Touch();
  if (obj_ == nullptr) {
    detail::NameRef made(name);
    obj_ = MemberTable::Create(kFirstMemberSlots);
    return obj_->Insert(0, std::move(made))->value;
  }
  const size_t pos = obj_->LowerBound(name);
  if (pos < obj_->Size() && detail::SameName(obj_->At(pos)->name.View(), name)) return obj_->At(pos)->value;
  return obj_->Insert(pos, detail::NameRef(name))->value;
}

void Value::BecomeObject(const char* wrongKind) {
  if (kind_ == Type_Undefined) {
    InitKind(Type_Object);
  } else if (kind_ != Type_Object) {
    throw Exception(wrongKind);
  }
}

const Value& Value::operator[](std::wstring_view name) const {
  if (kind_ != Type_Object) throw Exception(kNotObject);
  if (obj_ == nullptr || obj_->Size() == 0) throw Exception("access item in empty object{}");
  const Member* member = LocateMember(name);
  if (member == nullptr) throw Exception("key not found in object{} for item access");
  return member->value;
}

const Value& Value::operator[](const wchar_t* name) const { return (*this)[std::wstring_view(name)]; }

Value& Value::operator[](std::wstring_view name) {
  BecomeObject(kNotObject);
  return InsertMember(name);
}

Value& Value::operator[](const wchar_t* name) { return (*this)[std::wstring_view(name)]; }

Value& Value::operator[](std::wstring&& name) { return (*this)[std::wstring_view(name)]; }

const Value* Value::Find(std::wstring_view name) const {
  if (kind_ != Type_Object) throw Exception(kNotObject);
  const Member* member = LocateMember(name);
  return member != nullptr ? &member->value : nullptr;
}

std::pair<std::wstring_view, const Value*> Value::FindEx(std::wstring_view name) const noexcept {
  if (kind_ != Type_Object) return {};
  const Member* member = LocateMember(name);
  if (member == nullptr) return {};
  return {member->name.View(), &member->value};
}

size_t Value::ObjectSize() const {
  if (kind_ != Type_Object) throw Exception(kNotContainerSize);
  return obj_ != nullptr ? obj_->Size() : 0;
}

void Value::EnumSubObjects(const std::function<void(const std::wstring&, const Value&)>& fn) const {
  if (kind_ != Type_Object) throw Exception("enumerate object{} items for non-object object");
  if (obj_ == nullptr) return;
  for (const Member* member : *obj_) fn(member->name.Text(), member->value);
}

std::map<std::wstring, Value> Value::GetMap() const {
  if (kind_ != Type_Object) throw Exception("map access for a non-map object");
  std::map<std::wstring, Value> result;
  if (obj_ == nullptr) return result;
  for (const Member* member : *obj_) result.emplace_hint(result.end(), member->name.Text(), member->value);
  return result;
}

Value& Value::PrepareArray(std::wstring_view name, size_t count) {
  Value& array = (*this)[name];
  array.SetTypeArray();
  array.SetArraySize(count, Type_Undefined);
  return array;
}

// ---- paths ----------------------------------------------------------------------------------

const Value* Value::FindMultiKey(std::wstring_view path, wchar_t separator) const {
  if (path.empty()) throw Exception(kInvalidKey);
  const Value* current = this;
  PathWalk walk{path, separator};
  std::wstring_view part;
  while (walk.Next(part)) {
    current = current->Find(part);
    if (current == nullptr) return nullptr;
  }
  if (walk.rest.empty()) throw Exception(kInvalidKey);
  return current->Find(walk.rest);
}

Value& Value::At(std::wstring_view path, wchar_t separator) {
  Value* current = this;
  PathWalk walk{path, separator};
  std::wstring_view part;
  while (walk.Next(part)) current = &(*current)[part];
  return (*current)[walk.rest];
}

// ---- deletion -------------------------------------------------------------------------------

bool Value::Delete(std::wstring_view name) {
  if (kind_ == Type_Undefined) {
    InitKind(Type_Object);
    return false;
  }
  if (kind_ != Type_Object) throw Exception("attempt to delete subobject{} for non-object");
  if (obj_ == nullptr) return false;
  Touch();
  const size_t pos = obj_->LowerBound(name);
  if (pos == obj_->Size() || !detail::SameName(obj_->At(pos)->name.View(), name)) return false;
  obj_->Erase(pos);
  return true;
}

void Value::Delete(unsigned long index) {
  if (kind_ != Type_Array) throw Exception("attempt to delete array element for non-array value");
  if (index >= arr_.size()) throw Exception("index out of array bounds in array delete element");
  Touch();
  arr_.erase(index);
}

bool Value::DeleteMultiKey(std::wstring_view path, wchar_t separator) {
  Touch();  // members below are reached without operator[]
  Value* current = this;
  PathWalk walk{path, separator};
  std::wstring_view part;
  bool descended = false;
  while (walk.Next(part)) {
    // A value that is not an object has no members, so nothing below it to delete.
    if (current->kind_ != Type_Object) return false;
    Member* member = current->LocateMember(part);
    if (member == nullptr) return false;
    current = &member->value;
    descended = true;
  }
  if (descended && current->kind_ != Type_Object && current->kind_ != Type_Undefined) return false;
  return current->Delete(walk.rest);
}

}  // namespace JSON
