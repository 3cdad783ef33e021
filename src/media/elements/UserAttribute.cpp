/*
 * Fills attributes and their values from JSON objects, database records or plain arguments, and
 * writes them back as JSON. An attribute reads its own id and name first and then passes the same
 * object or record to AddValue, which lets a new value read itself from it. Values are appended
 * and never cleared, so reading twice into one attribute accumulates them. The factories at the
 * end wrap these steps and hand out shared handles.
 */
#include "media/elements/UserAttribute.h"

#include <algorithm>
#include <map>

#include "base/EnumConvert.h"
#include "media/elements/DbMediaElemLoader.h"
#include "media/elements/MediaElemJson.h"

namespace media {

namespace {

// Constant for the program's life: made on first use.
const cmn::EnumConvert<PredefinedAttribute>& PredefinedTable() {
  // None has no entry here; the lookup by text passes it as the fallback instead.
  static const cmn::EnumConvert<PredefinedAttribute> table(std::map<PredefinedAttribute, std::wstring>{
      {PredefinedAttribute::Categories, L"Categories"},
      {PredefinedAttribute::Artists, L"Artists"},
      {PredefinedAttribute::Authors, L"Authors"},
  });
  return table;
}

}  // namespace

const std::wstring& PredefinedAttributeToString(PredefinedAttribute attribute) {
  return PredefinedTable().ToStr(attribute);
}

PredefinedAttribute StringToPredefinedAttributeString(const std::wstring& text) {
  return PredefinedTable().ToType(text, PredefinedAttribute::None);
}

std::vector<std::wstring> SplitAttributeText(const std::wstring& text) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  // "a;;b;" gives "a", "" and "b": the last separator moves start to the text's size, which ends
  // the loop.
  while (start < text.size()) {
    const std::size_t end = text.find(L';', start);
    const std::size_t stop = end == std::wstring::npos ? text.size() : end;
    pieces.push_back(text.substr(start, stop - start));
    // Without this exit, npos + 1 would wrap to 0 and the scan would start again from the front.
    if (end == std::wstring::npos) break;
    start = end + 1;
  }
  return pieces;
}

// ---- value ---------------------------------------------------------------------------------

void UserAttributeValue::GetToJson(JSON::Value& value) const {
  // The type is not written, so a caller that needs it after a round trip has to set it again.
  JSON::Value& object = json::AsObject(value);
  object[L"ID"] = m_id;
  object[L"Name"] = m_name;
}

bool UserAttributeValue::SetFromJson(const JSON::Value& value) {
  // Leaves m_type as it was, since the JSON form does not carry it.
  m_id = json::U32(value, L"ID");
  m_name = json::Text(value, L"Name");
  return true;
}

void UserAttributeValue::SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader) {
  m_id = static_cast<std::uint32_t>(loader->ReadInt("attrib_vals_id", 0));
  m_name = DbText(loader, "attrib_vals_name");
  // The number is cast without a range check, so m_type can hold a value that the enum does not
  // name.
  m_type = static_cast<PhonoElemType>(loader->ReadInt("attrib_vals_type", 0));
}

// ---- attribute -----------------------------------------------------------------------------

void UserAttribute::AddValue(const std::wstring& name) {
  m_values.push_back(std::make_shared<UserAttributeValue>(name));
}

bool UserAttribute::AddValue(const JSON::Value& value) {
  if (value.Type() != JSON::Type_Object) return false;
  // The mere presence of "Values" decides: even when it holds no entries, "Value" is not looked
  // at.
  if (const JSON::Value* values = json::Find(value, L"Values")) {
    ComplexJsonEnumerator(*values, [this](const JSON::Value& entry) {
      auto read = std::make_shared<UserAttributeValue>();
      read->SetFromJson(entry);
      m_values.push_back(std::move(read));
    });
    return true;
  }
  // Each piece, an empty one included, becomes a value of its own with id 0.
  for (std::wstring& piece : SplitAttributeText(json::Text(value, L"Value"))) AddValue(piece);
  return true;
}

void UserAttribute::AddValue(const std::shared_ptr<IDbMediaElemLoader>& loader) {
  // Touches neither id nor name of the attribute, so further records can add their values after
  // SetFromDb has read the first.
  auto read = std::make_shared<UserAttributeValue>();
  read->SetFromDb(loader);
  m_values.push_back(std::move(read));
}

void UserAttribute::RemoveValue(const std::wstring& name) {
  // The list can hold empty handles, because the overload taking a handle stores whatever it gets;
  // hence the test before the name is read.
  const auto found = std::find_if(m_values.begin(), m_values.end(),
                                  [&name](const UserAttributeValuePtr& v) { return v && v->GetName() == name; });
  if (found != m_values.end()) m_values.erase(found);
}

void UserAttribute::GetToJson(JSON::Value& value) const {
  JSON::Value& object = json::AsObject(value);
  object[L"ID"] = m_id;
  object[L"Name"] = m_name;
  json::WriteList(object, L"Values", m_values.size(), [this](std::size_t i, JSON::Value& entry) {
    // An empty handle still takes its place in the list, but nothing is written into its entry.
    if (m_values[i]) m_values[i]->GetToJson(entry);
  });
}

bool UserAttribute::SetFromJson(const JSON::Value& value) {
  m_id = json::U32(value, L"ID");
  m_name = json::Text(value, L"Name");
  // By now id and name are already overwritten, even when AddValue refuses the value and returns
  // false.
  return AddValue(value);
}

void UserAttribute::SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader) {
  m_id = static_cast<std::uint32_t>(loader->ReadInt("attribs_id", 0));
  m_name = DbText(loader, "attribs_name");
  AddValue(loader);
}

// ---- factories -----------------------------------------------------------------------------

std::shared_ptr<UserAttribute> CreateUserAttribute(std::uint32_t id, const std::wstring& name) {
  return std::make_shared<UserAttribute>(id, name);
}

std::shared_ptr<UserAttribute> CreateUserAttribute(const JSON::Value& value) {
  auto attribute = std::make_shared<UserAttribute>();
  // Drops the partly read attribute, so callers get either a complete one or an empty handle.
  if (!attribute->SetFromJson(value)) return {};
  return attribute;
}

std::shared_ptr<UserAttributeValue> CreateUserAttributeValue(const std::wstring& name) {
  return std::make_shared<UserAttributeValue>(name);
}

std::shared_ptr<UserAttributeValue> CreateUserAttributeValue(std::uint32_t id, const std::wstring& name) {
  return std::make_shared<UserAttributeValue>(id, name);
}

std::shared_ptr<UserAttributeValue> CreateUserAttributeValue(const std::wstring& name, PhonoElemType type) {
  // No constructor takes a name and a type alone, so the id is given as 0.
  return std::make_shared<UserAttributeValue>(0, name, type);
}

std::shared_ptr<UserAttributeValue> CreateUserAttributeValue(std::uint32_t id, const std::wstring& name,
                                                             PhonoElemType type) {
  return std::make_shared<UserAttributeValue>(id, name, type);
}

std::shared_ptr<UserAttributeValue> CreateUserAttributeValue(const JSON::Value& value) {
  auto read = std::make_shared<UserAttributeValue>();
  // The result can be ignored because reading a value returns true in every case; the handle
  // returned is therefore never empty.
  read->SetFromJson(value);
  return read;
}

std::shared_ptr<UserAttributeValue> CreateCategory(const std::wstring& name, PhonoElemType type) {
  return CreateUserAttributeValue(name, type);
}

std::shared_ptr<UserAttributeValue> CreateCategoryFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader) {
  auto read = std::make_shared<UserAttributeValue>();
  read->SetFromDb(loader);
  return read;
}

}  // namespace media
