// The base of every notification the server hands out on the notification poll: a flat JSON
// object whose "Type" names the kind, beside the payload keys of the derived class.
#pragma once

#include <memory>
#include <string>
#include <vector>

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

  // The factory (NotifyFactory.cpp). One element: the class its "Type" names, read from the
  // whole element; null for a missing, non-text or unknown type (exact, case-sensitive). An
  // element that is no object, or a payload reader that raises, throws JSON::Exception. The
  // caller owns the result.
  static Notify* CreateFromJson(const JSON::Value& element);
  // The whole answer of the notification poll, in array order. An element that yields nothing is
  // skipped; one that is no object or whose reading raises is left out with one warning line
  // (index, type name, error) and the others are still delivered. No array: an empty list.
  static std::vector<std::unique_ptr<Notify>> GetArrayFromJson(const JSON::Value& answer);

 protected:
  Notify(const Notify&) = default;
  Notify& operator=(const Notify&) = default;

 private:
  std::wstring m_typeName;
};

}  // namespace RestApi
