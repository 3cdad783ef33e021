// Storage::Value<T, &TypeId, permanent>: makes a record type with a JSON form a stored value type
// under its type id. A value is used directly as its record (public base T).
#pragma once

#include <memory>
#include <string_view>

#include "storage/ValueBase.h"

namespace Storage {

//   inline constexpr wchar_t VoderConfigTypeId[] = L"VoderConfig";
//   using VoderConfig = Storage::Value<VoderConfigRecord, &VoderConfigTypeId, true>;
//   static VoderConfig::AutoRegister VoderConfigReg;  // in one source file
//
// T: default constructor, copy assignment, GetToJson(JSON::Value&) const and
// bool SetFromJson(const JSON::Value&). TypeId: address of the type-id constant (a wide array,
// a wide pointer or a wide string of static storage).
template <class T, auto TypeId, bool permanent>
class Value : public ValueBase, public T {
 public:
  using ConstPtr = std::shared_ptr<const Value>;
  using Ptr = std::shared_ptr<Value>;

  Value() : ValueBase(std::wstring(TypeIdText())), T() {}
  Value(const Value&) = default;

  static const wchar_t* TypeIdText() { return std::wstring_view(*TypeId).data(); }

  bool IsPermanent() const override { return permanent; }
  void _GetUserJsonValue(JSON::Value& out) const override { T::GetToJson(out); }
  bool _SetUserJsonValue(const JSON::Value& in) override { return T::SetFromJson(in); }

  // A new value with a default record; the caller owns it.
  static ValueBase* UserValueBuilder() { return new Value(); }

  // A new empty value made through the registry; null when the type id is not registered (or
  // registered to a builder of another type).
  static Ptr CreateNewValue() { return Ptr(Adopt(ValueBase::CreateNewValue(TypeIdText()))); }

  // A new value through the registry holding a copy of this record; null as above.
  Ptr Clone() const {
    Ptr copy = CreateNewValue();
    if (copy) static_cast<T&>(*copy) = static_cast<const T&>(*this);
    return copy;
  }

  // One static instance per value type registers the builder before main and removes it at exit.
  struct AutoRegister {
    AutoRegister() { ValueBase::_RegisterValueBuilder(TypeIdText(), &UserValueBuilder); }
    ~AutoRegister() { ValueBase::_UnregisterValueBuilder(TypeIdText()); }
    AutoRegister(const AutoRegister&) = delete;
    AutoRegister& operator=(const AutoRegister&) = delete;
  };

 private:
  static Value* Adopt(ValueBase* made) {
    std::unique_ptr<ValueBase> owned(made);
    auto* typed = dynamic_cast<Value*>(owned.get());
    if (typed != nullptr) owned.release();
    return typed;
  }
};

}  // namespace Storage
