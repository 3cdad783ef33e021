// User attributes of a media element: named attributes the media database defines (categories,
// artists, a free classification), each with an id, a name and an ordered list of values, with
// their JSON and database forms. Categories, artists and authors are predefined and live in the
// element's metadata. Values and attributes are shared by handle; none is synchronised.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "media/elements/MediaElemType.h"

namespace media {

class IDbMediaElemLoader;

enum class PredefinedAttribute : std::uint32_t {
  None = 0,
  Categories = 1,
  Artists = 2,
  Authors = 3,
};

// The texts "Categories", "Artists", "Authors"; the empty text for any other value.
const std::wstring& PredefinedAttributeToString(PredefinedAttribute attribute);
// Exact and case-sensitive; None for any other text.
PredefinedAttribute StringToPredefinedAttributeString(const std::wstring& text);

// The pieces of a text between ";" separators, empty ones included; nothing follows a final
// separator and an empty text has no piece.
std::vector<std::wstring> SplitAttributeText(const std::wstring& text);

// One value of an attribute. Its JSON form is {"ID", "Name"}; the type is the caller's.
class UserAttributeValue {
 public:
  UserAttributeValue() = default;
  explicit UserAttributeValue(std::wstring name) : m_name(std::move(name)) {}
  UserAttributeValue(std::uint32_t id, std::wstring name) : m_id(id), m_name(std::move(name)) {}
  UserAttributeValue(std::uint32_t id, std::wstring name, PhonoElemType type)
      : m_id(id), m_name(std::move(name)), m_type(type) {}

  std::uint32_t GetId() const { return m_id; }
  const std::wstring& GetName() const { return m_name; }
  PhonoElemType GetType() const { return m_type; }
  void SetId(std::uint32_t id) { m_id = id; }
  void SetName(const std::wstring& name) { m_name = name; }
  void SetType(PhonoElemType type) { m_type = type; }

  void GetToJson(JSON::Value& value) const;
  // Always true: a value that is not an object reads as id 0 and the empty name.
  bool SetFromJson(const JSON::Value& value);
  // "attrib_vals_id", "attrib_vals_name", "attrib_vals_type".
  void SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader);

 private:
  std::uint32_t m_id = 0;
  std::wstring m_name;
  PhonoElemType m_type = PhonoElemType::Undefined;
};

using UserAttributeValuePtr = std::shared_ptr<UserAttributeValue>;

class UserAttribute {
 public:
  UserAttribute() = default;
  UserAttribute(std::uint32_t id, std::wstring name) : m_id(id), m_name(std::move(name)) {}

  std::uint32_t GetId() const { return m_id; }
  const std::wstring& GetName() const { return m_name; }
  // A copy of the list holding the same value objects.
  std::vector<UserAttributeValuePtr> GetValues() const { return m_values; }

  void AddValue(UserAttributeValuePtr value) { m_values.push_back(std::move(value)); }
  // One value holding the whole text.
  void AddValue(const std::wstring& name);
  // The values of an attribute object: "Values" (one object or an array), else the text
  // "Value" split at ";". False, adding nothing, for a value that is not an object.
  bool AddValue(const JSON::Value& value);
  // One value read from the loader's current record.
  void AddValue(const std::shared_ptr<IDbMediaElemLoader>& loader);
  // Removes the first value of that name.
  void RemoveValue(const std::wstring& name);

  // "ID", "Name", and "Values" when there are any (one object, or an array of several).
  void GetToJson(JSON::Value& value) const;
  // Reads id and name and appends the values; false for a value that is not an object (then id
  // 0, empty name, no values added).
  bool SetFromJson(const JSON::Value& value);
  // "attribs_id", "attribs_name", then one value from the same record.
  void SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader);

 private:
  std::uint32_t m_id = 0;
  std::wstring m_name;
  std::vector<UserAttributeValuePtr> m_values;
};

using UserAttributePtr = std::shared_ptr<UserAttribute>;

std::shared_ptr<UserAttribute> CreateUserAttribute(std::uint32_t id, const std::wstring& name);
// Empty when the JSON value is not an object.
std::shared_ptr<UserAttribute> CreateUserAttribute(const JSON::Value& value);
std::shared_ptr<UserAttributeValue> CreateUserAttributeValue(const std::wstring& name);
std::shared_ptr<UserAttributeValue> CreateUserAttributeValue(std::uint32_t id, const std::wstring& name);
std::shared_ptr<UserAttributeValue> CreateUserAttributeValue(const std::wstring& name, PhonoElemType type);
std::shared_ptr<UserAttributeValue> CreateUserAttributeValue(std::uint32_t id, const std::wstring& name,
                                                             PhonoElemType type);
std::shared_ptr<UserAttributeValue> CreateUserAttributeValue(const JSON::Value& value);
std::shared_ptr<UserAttributeValue> CreateCategory(const std::wstring& name, PhonoElemType type);
std::shared_ptr<UserAttributeValue> CreateCategoryFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader);

}  // namespace media
