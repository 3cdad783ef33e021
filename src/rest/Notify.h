// The base of every notification the server hands out on the notification poll: a flat JSON
// object whose "Type" names the kind, beside the payload keys of the derived class.
#pragma once

#include <string>

#include "base/json/JsonValue.h"

namespace RestApi {

class Notify {
 public:
  static constexpr wchar_t TypeKey[] = L"Type";

  // `typeName` is the class's own `Name`; never null.
  explicit Notify(const wchar_t* typeName) : m_typeName(typeName) {}
  virtual ~Notify() = default;

  // Sets "Type" in `out` (an empty value becomes an object); other members stay.
  virtual void ToJson(JSON::Value& out) const;
  // "Type" only chose the class when the notification was made: the type name stays the class's
  // own, so that dispatch by name and the cast that follows always agree. Always true.
  virtual bool FromJson(const JSON::Value& in);

  const std::wstring& TypeName() const { return m_typeName; }

 protected:
  Notify(const Notify&) = default;
  Notify& operator=(const Notify&) = default;

 private:
  std::wstring m_typeName;
};

}  // namespace RestApi
