// The descriptive data of one media element: album, title, names, time stamps, report lines,
// the three predefined attributes (categories, artists, authors) and extra named values. It
// lives inside the element's JSON object ("FONO_INFO"."FONO_STRING_INFO", extra values in
// "ValStorage"."MediaMetadata"), is read from the media database, and lists itself as a map of
// database field texts. Not synchronised; copies share their predefined attribute objects.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/json/JsonValue.h"
#include "media/LibraryInitTerm.h"
#include "media/elements/MediaElemType.h"
#include "media/elements/UserAttribute.h"

namespace media {

class IDbMediaElemLoader;

// The property names Get and Set dispatch on, ended by an empty text; null outside the library's
// lifetime.
extern const std::wstring* metadata_prop_names_table;

class IMediaMetadata {
 public:
  using PredefinedAttrMap = std::map<std::uint32_t, std::shared_ptr<UserAttribute>>;

  virtual ~IMediaMetadata() = default;

  virtual IMediaMetadata* Clone() const = 0;
  virtual std::wstring Get(const std::wstring& name) const = 0;
  virtual std::wstring Get(const wchar_t* name) const = 0;
  virtual std::wstring GetArtist() const = 0;
  virtual std::wstring GetAuthor() const = 0;
  virtual std::wstring GetCategory() const = 0;
  virtual const std::wstring& GetAlbum() const = 0;
  virtual const std::wstring& GetAlbumArtist() const = 0;
  virtual const std::wstring& GetTitle() const = 0;
  virtual const std::wstring& GetComment() const = 0;
  virtual const std::wstring& GetDbName() const = 0;
  virtual const std::wstring& GetName() const = 0;
  virtual const std::wstring& GetGenre() const = 0;
  virtual std::uint64_t GetModifyDT() const = 0;
  virtual std::uint64_t GetDateCreation() const = 0;
  virtual std::uint32_t GetYear() const = 0;
  // Into the element's root object; nothing without a "FONO_INFO" object there.
  virtual void GetToJson(JSON::Value& root) const = 0;
  // From the element's root object; false for a root, "FONO_INFO", "FONO_STRING_INFO",
  // "ValStorage" or "ValStorage"."MediaMetadata" of the wrong kind, or an extra value that is not
  // a string (what was read before stays).
  virtual bool SetFromJson(const JSON::Value& root) = 0;
  virtual void SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader) = 0;
  // Everything but the extra named values.
  virtual void Clear() = 0;
  virtual const std::wstring* GetPropNames() const = 0;
  virtual void ClearPredefinedAttrValues() = 0;
  virtual void AddPredefinedAttrValue(PredefinedAttribute attribute, std::shared_ptr<UserAttributeValue> value) = 0;
  virtual const PredefinedAttrMap& GetPredefinedAttrs() const = 0;
  // Database field name to text.
  virtual std::map<std::string, std::wstring> GetValuesMap() const = 0;
  virtual void Set(const std::wstring& name, const std::wstring& value) = 0;
  virtual void Set(const wchar_t* name, const std::wstring& value) = 0;
  virtual void SetAlbum(const std::wstring& text) = 0;
  // The three add values (the text split at ";"), they never replace.
  virtual void SetArtist(const std::wstring& text) = 0;
  virtual void SetAuthor(const std::wstring& text) = 0;
  virtual void SetCategory(const std::wstring& text) = 0;
  virtual void SetAlbumArtist(const std::wstring& text) = 0;
  virtual void SetTitle(const std::wstring& text) = 0;
  virtual void SetComment(const std::wstring& text) = 0;
  virtual void SetDbName(const std::wstring& text) = 0;
  virtual void SetName(const std::wstring& text) = 0;
  virtual void SetGenre(const std::wstring& text) = 0;
  virtual void SetModifyDT(std::uint64_t value) = 0;
  virtual void SetDateCreation(std::uint64_t value) = 0;
  virtual void SetYear(std::uint32_t value) = 0;
};

using MediaMetadataPtr = std::shared_ptr<IMediaMetadata>;

class MediaMetadata : private impl::LibraryInitTerm, public IMediaMetadata {
 public:
  MediaMetadata() = default;
  explicit MediaMetadata(const JSON::Value&) {}
  MediaMetadata(const MediaMetadata& other) = default;
  MediaMetadata& operator=(const MediaMetadata&) = delete;

  // Null for a given value that is not an object; else a new empty object.
  static MediaMetadata* Create(const JSON::Value* value);

  IMediaMetadata* Clone() const override { return new MediaMetadata(*this); }
  std::wstring Get(const std::wstring& name) const override;
  std::wstring Get(const wchar_t* name) const override { return Get(std::wstring(name)); }
  std::wstring GetArtist() const override { return GetPredefinedAttrValue(PredefinedAttribute::Artists); }
  std::wstring GetAuthor() const override { return GetPredefinedAttrValue(PredefinedAttribute::Authors); }
  std::wstring GetCategory() const override { return GetPredefinedAttrValue(PredefinedAttribute::Categories); }
  const std::wstring& GetAlbum() const override { return m_album; }
  const std::wstring& GetAlbumArtist() const override { return m_albumArtist; }
  const std::wstring& GetTitle() const override { return m_title; }
  const std::wstring& GetComment() const override { return m_comment; }
  const std::wstring& GetDbName() const override { return m_dbName; }
  const std::wstring& GetName() const override { return m_name; }
  const std::wstring& GetGenre() const override { return m_genre; }
  std::uint64_t GetModifyDT() const override { return m_modifyDT; }
  std::uint64_t GetDateCreation() const override { return m_dateCreation; }
  std::uint32_t GetYear() const override { return m_year; }
  void GetToJson(JSON::Value& root) const override;
  bool SetFromJson(const JSON::Value& root) override;
  void SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader) override;
  void Clear() override;
  const std::wstring* GetPropNames() const override { return metadata_prop_names_table; }
  void ClearPredefinedAttrValues() override { m_predefinedAttrs.clear(); }
  void AddPredefinedAttrValue(PredefinedAttribute attribute, std::shared_ptr<UserAttributeValue> value) override;
  const PredefinedAttrMap& GetPredefinedAttrs() const override { return m_predefinedAttrs; }
  std::map<std::string, std::wstring> GetValuesMap() const override;
  void Set(const std::wstring& name, const std::wstring& value) override;
  void Set(const wchar_t* name, const std::wstring& value) override { Set(std::wstring(name), value); }
  void SetAlbum(const std::wstring& text) override { m_album = text; }
  void SetArtist(const std::wstring& text) override;
  void SetAuthor(const std::wstring& text) override;
  void SetCategory(const std::wstring& text) override;
  void SetAlbumArtist(const std::wstring& text) override { m_albumArtist = text; }
  void SetTitle(const std::wstring& text) override { m_title = text; }
  void SetComment(const std::wstring& text) override { m_comment = text; }
  void SetDbName(const std::wstring& text) override { m_dbName = text; }
  void SetName(const std::wstring& text) override { m_name = text; }
  void SetGenre(const std::wstring& text) override { m_genre = text; }
  void SetModifyDT(std::uint64_t value) override { m_modifyDT = value; }
  void SetDateCreation(std::uint64_t value) override { m_dateCreation = value; }
  void SetYear(std::uint32_t value) override { m_year = value; }

  // The value names joined with ";".
  std::wstring GetPredefinedAttrValue(PredefinedAttribute attribute) const;
  // Adds a value per piece of the text split at ";"; an empty text does nothing.
  void SetPredefinedAttrValue(PredefinedAttribute attribute, PhonoElemType type, const std::wstring& text);
  // Adds the values of one value object or an array of them, each with the type.
  void PredefinedAttrValueFromJson(PredefinedAttribute attribute, PhonoElemType type, const JSON::Value& value);
  // The values as one object or an array under the attribute's name; nothing without values.
  void PredefinedAttrValueToJson(PredefinedAttribute attribute, JSON::Value& object) const;

  bool GetArchive() const { return m_archive; }
  const std::wstring& GetEndCode() const { return m_endCode; }
  const std::wstring& GetFirstReportLine() const { return m_firstReportLine; }
  const std::wstring& GetLastReportLine() const { return m_lastReportLine; }
  const std::wstring& GetHeadline() const { return m_headline; }
  std::uint64_t GetNextPlayTime() const { return m_nextPlayTime; }

 private:
  UserAttribute& _Entry(PredefinedAttribute attribute);

  std::wstring m_album;
  std::wstring m_albumArtist;
  std::wstring m_title;
  std::wstring m_comment;
  std::wstring m_dbName;
  std::wstring m_name;
  std::wstring m_genre;
  std::uint64_t m_modifyDT = 0;
  std::uint64_t m_dateCreation = 0;
  std::uint32_t m_year = 0;
  bool m_archive = false;
  std::wstring m_endCode;
  std::wstring m_firstReportLine;
  std::wstring m_lastReportLine;
  std::wstring m_headline;
  std::uint64_t m_nextPlayTime = 0;
  PredefinedAttrMap m_predefinedAttrs;
  std::map<std::wstring, std::wstring> m_valStorageValues;
};

MediaMetadataPtr CreateMediaMetadataObject();
// Empty unless the value is an object; the JSON is not read (readers call SetFromJson).
MediaMetadataPtr CreateMediaMetadataObject(const JSON::Value& value);

namespace impl {
void init_module_media_metadata();
void term_module_media_metadata();
}  // namespace impl

}  // namespace media
