/*
 * Keeps the descriptive data of a media element and moves it between JSON, a database loader and
 * access by property name. Artists, authors and categories are attributes with several values,
 * held in one map keyed by attribute number; the other properties are plain members, and names
 * outside the fixed set go to a separate text map. GetToJson fills an object that already has its
 * FONO_INFO, and SetFromJson reads from the same places. Access by name pairs two tables by
 * position, and the names table exists only between init_module_media_metadata and
 * term_module_media_metadata.
 */
#include "media/elements/MediaMetadata.h"

#include <string_view>

#include "media/elements/DbMediaElemLoader.h"
#include "media/elements/MediaElemJson.h"

namespace media {

// An owned array, null until the module is initialised and again after it is terminated. No lock
// guards it, so neither step may run while another thread looks up a name.
const std::wstring* metadata_prop_names_table = nullptr;

namespace {

// Size of both the accessor table and the searched part of the names table. It also serves as the
// "not found" index.
constexpr std::size_t kPropNames = 10;

// The properties reached by name, in the order of the names table.
struct Property {
  // Returns by value, so that a getter may hand back a member or a text put together on the spot.
  // The lambdas below capture nothing, which lets them convert to these plain function pointers.
  std::wstring (*get)(const MediaMetadata&);
  void (*set)(MediaMetadata&, const std::wstring&);
};

// Row i belongs to name i of the table made in init_module_media_metadata: index 1 is "Artist"
// there and the artist pair here. Adding or moving a row means changing both tables and kPropNames
// together, or a name would reach the wrong property.
const Property kProperties[kPropNames] = {
    {[](const MediaMetadata& m) { return m.GetAlbum(); },
     [](MediaMetadata& m, const std::wstring& t) { m.SetAlbum(t); }},
    {[](const MediaMetadata& m) { return m.GetArtist(); },
     [](MediaMetadata& m, const std::wstring& t) { m.SetArtist(t); }},
    {[](const MediaMetadata& m) { return m.GetAuthor(); },
     [](MediaMetadata& m, const std::wstring& t) { m.SetAuthor(t); }},
    {[](const MediaMetadata& m) { return m.GetCategory(); },
     [](MediaMetadata& m, const std::wstring& t) { m.SetCategory(t); }},
    {[](const MediaMetadata& m) { return m.GetComment(); },
     [](MediaMetadata& m, const std::wstring& t) { m.SetComment(t); }},
    {[](const MediaMetadata& m) { return m.GetDbName(); },
     [](MediaMetadata& m, const std::wstring& t) { m.SetDbName(t); }},
    {[](const MediaMetadata& m) { return m.GetName(); }, [](MediaMetadata& m, const std::wstring& t) { m.SetName(t); }},
    {[](const MediaMetadata& m) { return m.GetAlbumArtist(); },
     [](MediaMetadata& m, const std::wstring& t) { m.SetAlbumArtist(t); }},
    {[](const MediaMetadata& m) { return m.GetTitle(); },
     [](MediaMetadata& m, const std::wstring& t) { m.SetTitle(t); }},
    {[](const MediaMetadata& m) { return m.GetGenre(); },
     [](MediaMetadata& m, const std::wstring& t) { m.SetGenre(t); }},
};

// The index of a property name; kPropNames for any other name or without the table.
std::size_t PropIndex(const std::wstring& name) {
  // Without the table each name is handled as a free one, so Get and Set then work on
  // m_valStorageValues alone.
  if (metadata_prop_names_table == nullptr) return kPropNames;
  for (std::size_t i = 0; i < kPropNames; ++i) {
    // The match is exact, so "album" is not the Album property but a free name.
    if (metadata_prop_names_table[i] == name) return i;
  }
  return kPropNames;
}

// Drives both directions: GetToJson writes these attributes ahead of the plain members, and
// SetFromJson looks for the same three.
constexpr PredefinedAttribute kWrittenOrder[] = {PredefinedAttribute::Artists, PredefinedAttribute::Authors,
                                                 PredefinedAttribute::Categories};
// The singular member read when the plural is absent.
const wchar_t* SingularKey(PredefinedAttribute attribute) {
  // The default stands for Categories, the one remaining entry of kWrittenOrder. Another attribute
  // added to that list needs a case here.
  switch (attribute) {
    case PredefinedAttribute::Artists: return L"Artist";
    case PredefinedAttribute::Authors: return L"Author";
    default: return L"Category";
  }
}

std::uint64_t U64(const JSON::Value& value, std::wstring_view name) {
  return static_cast<std::uint64_t>(json::I64(value, name));
}

}  // namespace

// Checks the kind of value but reads nothing from it; filling the object is left to SetFromJson. A
// null pointer is accepted and gives a new object, while a value that is not an object gives null.
// The caller owns the result.
MediaMetadata* MediaMetadata::Create(const JSON::Value* value) {
  if (value != nullptr && value->Type() != JSON::Type_Object) return nullptr;
  return new MediaMetadata();
}

std::wstring MediaMetadata::Get(const std::wstring& name) const {
  const std::size_t index = PropIndex(name);
  if (index < kPropNames) return kProperties[index].get(*this);
  // A lookup with find, so that asking for an unknown name gives the empty text without adding an
  // entry.
  const auto found = m_valStorageValues.find(name);
  return found != m_valStorageValues.end() ? found->second : std::wstring();
}

void MediaMetadata::Set(const std::wstring& name, const std::wstring& value) {
  const std::size_t index = PropIndex(name);
  if (index < kPropNames) {
    // For Artist, Author and Category this leads to SetPredefinedAttrValue, which adds values and
    // ignores an empty text. The free names below are overwritten instead, and an empty text is
    // stored for them like any other.
    kProperties[index].set(*this, value);
  } else {
    m_valStorageValues[name] = value;
  }
}

// The type stays Undefined because a plain text carries none; SetFromJson calls
// SetPredefinedAttrValue directly to pass the element's type.
void MediaMetadata::SetArtist(const std::wstring& text) {
  SetPredefinedAttrValue(PredefinedAttribute::Artists, PhonoElemType::Undefined, text);
}
void MediaMetadata::SetAuthor(const std::wstring& text) {
  SetPredefinedAttrValue(PredefinedAttribute::Authors, PhonoElemType::Undefined, text);
}
void MediaMetadata::SetCategory(const std::wstring& text) {
  SetPredefinedAttrValue(PredefinedAttribute::Categories, PhonoElemType::Undefined, text);
}

UserAttribute& MediaMetadata::_Entry(PredefinedAttribute attribute) {
  // The index adds an empty pointer for a new attribute, which is filled at once below. The
  // returned reference is good only until the entry leaves the map, as it does in Clear.
  std::shared_ptr<UserAttribute>& entry = m_predefinedAttrs[static_cast<std::uint32_t>(attribute)];
  if (!entry) {
    entry =
        std::make_shared<UserAttribute>(static_cast<std::uint32_t>(attribute), PredefinedAttributeToString(attribute));
  }
  return *entry;
}

// Joins the value names with semicolons. An empty value adds no text but keeps its separator: "A",
// an empty one and "B" give "A;;B". An attribute that was never set gives the empty text and is
// not created.
std::wstring MediaMetadata::GetPredefinedAttrValue(PredefinedAttribute attribute) const {
  const auto found = m_predefinedAttrs.find(static_cast<std::uint32_t>(attribute));
  std::wstring joined;
  if (found == m_predefinedAttrs.end() || !found->second) return joined;
  bool first = true;
  for (const auto& value : found->second->GetValues()) {
    if (!first) joined += L';';
    first = false;
    if (value) joined += value->GetName();
  }
  return joined;
}

void MediaMetadata::SetPredefinedAttrValue(PredefinedAttribute attribute, PhonoElemType type,
                                           const std::wstring& text) {
  // Leaves before _Entry is called, so an empty text does not create an attribute without values.
  if (text.empty()) return;
  UserAttribute& entry = _Entry(attribute);
  // One text can yield several values, all of the same type. They are added to those already
  // present.
  for (std::wstring& piece : SplitAttributeText(text)) {
    entry.AddValue(std::make_shared<UserAttributeValue>(0, std::move(piece), type));
  }
}

void MediaMetadata::AddPredefinedAttrValue(PredefinedAttribute attribute, std::shared_ptr<UserAttributeValue> value) {
  _Entry(attribute).AddValue(std::move(value));
}

void MediaMetadata::PredefinedAttrValueFromJson(PredefinedAttribute attribute, PhonoElemType type,
                                                const JSON::Value& value) {
  // The entry is made before anything is read, so a list without elements still leaves an
  // attribute, one with no values.
  UserAttribute& entry = _Entry(attribute);
  ComplexJsonEnumerator(value, [&entry, type](const JSON::Value& element) {
    auto read = CreateUserAttributeValue(element);
    // The caller's type replaces whatever type the value got while it was read.
    read->SetType(type);
    entry.AddValue(std::move(read));
  });
}

void MediaMetadata::PredefinedAttrValueToJson(PredefinedAttribute attribute, JSON::Value& object) const {
  const auto found = m_predefinedAttrs.find(static_cast<std::uint32_t>(attribute));
  if (found == m_predefinedAttrs.end() || !found->second) return;
  const auto values = found->second->GetValues();
  json::WriteList(object, PredefinedAttributeToString(attribute).c_str(), values.size(),
                  [&values](std::size_t i, JSON::Value& entry) {
                    // An empty value is counted in the list size and keeps its place, so the
                    // indices of the following values do not shift.
                    if (values[i]) values[i]->GetToJson(entry);
                  });
}

void MediaMetadata::GetToJson(JSON::Value& root) const {
  const JSON::Value* fonoInfo = json::Find(root, L"FONO_INFO");
  // Root must already hold FONO_INFO as an object; without it nothing is written, the free values
  // included.
  if (fonoInfo == nullptr || fonoInfo->Type() != JSON::Type_Object) return;
  JSON::Value& info = root[L"FONO_INFO"][L"FONO_STRING_INFO"];
  // Only FONO_STRING_INFO is rebuilt. Other members of FONO_INFO stay as the caller wrote them.
  info = JSON::Value();
  info.SetTypeObject();
  for (PredefinedAttribute attribute : kWrittenOrder) PredefinedAttrValueToJson(attribute, info);
  info[L"Album"] = m_album;
  info[L"Comment"] = m_comment;
  info[L"DbName"] = m_dbName;
  info[L"Name"] = m_name;
  info[L"Genre"] = m_genre;
  info[L"AlbumArtist"] = m_albumArtist;
  info[L"Title"] = m_title;
  info[L"CreateDT"] = static_cast<unsigned long>(m_dateCreation);
  info[L"ModifyDT"] = static_cast<unsigned long>(m_modifyDT);
  info[L"Year"] = m_year;
  info[L"EndCode"] = m_endCode;
  // Written as 1 or 0; the reader takes a number other than 0 as true.
  info[L"Archive"] = m_archive ? 1u : 0u;
  info[L"FirstReportLine"] = m_firstReportLine;
  info[L"LastReportLine"] = m_lastReportLine;
  info[L"NextPlayTime"] = static_cast<unsigned long>(m_nextPlayTime);

  const JSON::Value* storage = json::Find(root, L"ValStorage");
  // The free values need a ValStorage object already in root, so that member has to be written
  // before this call.
  if (storage == nullptr || storage->Type() != JSON::Type_Object || m_valStorageValues.empty()) return;
  JSON::Value& extra = root[L"ValStorage"][L"MediaMetadata"];
  // An existing MediaMetadata object is extended: members of the same name are overwritten and the
  // others stay. A value of another type is replaced by an empty object first.
  if (extra.Type() != JSON::Type_Object) {
    extra = JSON::Value();
    extra.SetTypeObject();
  }
  for (const auto& [name, text] : m_valStorageValues) extra[std::wstring_view(name)] = text;
}

// Missing sections are no error, but a section of the wrong type is. The free values are reached
// only when both FONO_INFO and FONO_STRING_INFO are present, because their absence ends the
// reading early with true.
bool MediaMetadata::SetFromJson(const JSON::Value& root) {
  Clear();
  if (root.Type() != JSON::Type_Object) return false;
  const JSON::Value* fonoInfo = json::Find(root, L"FONO_INFO");
  if (fonoInfo == nullptr) return true;
  if (fonoInfo->Type() != JSON::Type_Object) return false;
  const JSON::Value* infoMember = json::Find(*fonoInfo, L"FONO_STRING_INFO");
  if (infoMember == nullptr) return true;
  if (infoMember->Type() != JSON::Type_Object) return false;
  const JSON::Value& info = *infoMember;

  // Comes from the root object, not from the info section, and is given to each artist, author and
  // category value read below.
  const auto type = static_cast<PhonoElemType>(json::I32(root, L"Type"));
  for (PredefinedAttribute attribute : kWrittenOrder) {
    // The plural wins when both spellings are present. The singular is a plain text that is split
    // into values, and an empty one adds nothing.
    if (const JSON::Value* plural = json::Find(info, PredefinedAttributeToString(attribute))) {
      PredefinedAttrValueFromJson(attribute, type, *plural);
    } else {
      SetPredefinedAttrValue(attribute, type, json::Text(info, SingularKey(attribute)));
    }
  }
  m_album = json::Text(info, L"Album");
  m_comment = json::Text(info, L"Comment");
  m_dbName = json::Text(info, L"DbName");
  m_name = json::Text(info, L"Name");
  m_albumArtist = json::Text(info, L"AlbumArtist");
  m_title = json::Text(info, L"Title");
  m_genre = json::Text(info, L"Genre");
  m_dateCreation = U64(info, L"CreateDT");
  m_modifyDT = U64(info, L"ModifyDT");
  m_year = json::U32(info, L"Year");
  m_archive = json::U32(info, L"Archive") != 0;
  m_endCode = json::Text(info, L"EndCode");
  m_firstReportLine = json::Text(info, L"FirstReportLine");
  m_lastReportLine = json::Text(info, L"LastReportLine");
  m_nextPlayTime = U64(info, L"NextPlayTime");

  const JSON::Value* storage = json::Find(root, L"ValStorage");
  if (storage == nullptr) return true;
  if (storage->Type() != JSON::Type_Object) return false;
  const JSON::Value* extra = json::Find(*storage, L"MediaMetadata");
  if (extra == nullptr) return true;
  if (extra->Type() != JSON::Type_Object) return false;
  bool whole = true;
  // The callback has no way to stop the enumeration, so the flag makes it ignore what follows the
  // first member that is not a string. Values stored before that member are kept although the
  // result is false.
  extra->EnumSubObjects([this, &whole](const std::wstring& name, const JSON::Value& text) {
    if (!whole) return;
    if (text.Type() != JSON::Type_String) {
      whole = false;
      return;
    }
    // Valid because the type was just checked; the cast asks the value for its string.
    m_valStorageValues[name] = static_cast<const std::wstring&>(text);
  });
  return whole;
}

// The loader must not be null, as it is dereferenced without a test. Fields that are not read
// here, such as title, genre and album artist, stay cleared. Some columns differ from the JSON
// keys: ModifyFT for ModifyDT and SongYear for Year.
void MediaMetadata::SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader) {
  Clear();
  m_name = DbText(loader, "Name");
  m_album = DbText(loader, "Album");
  m_comment = DbText(loader, "Comment");
  m_modifyDT = static_cast<std::uint64_t>(loader->ReadInt64("ModifyFT", 0));
  m_archive = loader->ReadInt("Archive", 0) != 0;
  m_year = static_cast<std::uint32_t>(loader->ReadInt("SongYear", 0));
  m_endCode = DbText(loader, "EndCode");
  m_firstReportLine = DbText(loader, "FirstReportLine");
  m_lastReportLine = DbText(loader, "LastReportLine");
  // The headline comes from the database only: neither JSON method reads or writes it.
  m_headline = DbText(loader, "Headline");
  m_nextPlayTime = static_cast<std::uint64_t>(loader->ReadInt64("NextPlayTime", 0));
}

void MediaMetadata::Clear() {
  // Goes over pointers to the members, so a new text member must be added to this list or its old
  // text would survive a reload.
  for (std::wstring* text : {&m_album, &m_albumArtist, &m_title, &m_comment, &m_dbName, &m_name, &m_genre, &m_endCode,
                             &m_firstReportLine, &m_lastReportLine, &m_headline}) {
    text->clear();
  }
  m_modifyDT = m_dateCreation = m_nextPlayTime = 0;
  m_year = 0;
  m_archive = false;
  m_predefinedAttrs.clear();
}

// Keys follow the column names used in SetFromDb, and each value is given as text: the year 1999
// becomes "1999" and the archive flag "1" or "0". A next play time of 0 becomes the word NULL
// instead of a number. Artists, authors, categories, the DbName text and the creation date are not
// part of the map.
std::map<std::string, std::wstring> MediaMetadata::GetValuesMap() const {
  return {
      {"Name", m_name},
      {"Genre", m_genre},
      {"AlbumArtist", m_albumArtist},
      {"Title", m_title},
      {"Album", m_album},
      {"Comment", m_comment},
      {"ModifyFT", std::to_wstring(m_modifyDT)},
      {"Archive", m_archive ? L"1" : L"0"},
      {"SongYear", std::to_wstring(m_year)},
      {"EndCode", m_endCode},
      {"FirstReportLine", m_firstReportLine},
      {"LastReportLine", m_lastReportLine},
      {"Headline", m_headline},
      {"NextPlayTime", m_nextPlayTime == 0 ? std::wstring(L"NULL") : std::to_wstring(m_nextPlayTime)},
  };
}

MediaMetadataPtr CreateMediaMetadataObject() { return std::make_shared<MediaMetadata>(); }

MediaMetadataPtr CreateMediaMetadataObject(const JSON::Value& value) {
  // A value of another type gives an empty pointer. An object gives fresh metadata with none of
  // its members read, as in Create.
  if (value.Type() != JSON::Type_Object) return {};
  return std::make_shared<MediaMetadata>();
}

namespace impl {

void init_module_media_metadata() {
  // Lets the function be called again without leaking the earlier table; on the first call the
  // pointer is null and the delete does nothing.
  delete[] metadata_prop_names_table;
  // Allocates 11 strings: the ten names in the order of kProperties and a closing empty one that
  // PropIndex does not search.
  metadata_prop_names_table =
      new std::wstring[kPropNames + 1]{L"Album", L"Artist",      L"Author", L"Category", L"Comment", L"DbName",
                                       L"Name",  L"AlbumArtist", L"Title",  L"Genre",    L""};
}

void term_module_media_metadata() {
  delete[] metadata_prop_names_table;
  // Lookups after this point see that there is no table, and a later init or a second call here
  // does not delete the same array twice.
  metadata_prop_names_table = nullptr;
}

}  // namespace impl

}  // namespace media
