/*
 * Converts rotation rules and zone lists between their fields and JSON, and the ratings and day
 * restrictions also from and to database texts. One table drives the ratings through reading and
 * writing, so the loops need no code per rating. The day restrictions pass through a single pair
 * of functions, one making hex text and one parsing it, which the JSON and database paths share.
 */
#include "media/elements/PhonoRotatorInfo.h"

#include <cstdlib>

#include "base/utfconv.h"
#include "media/elements/DbMediaElemLoader.h"
#include "media/elements/MediaElemJson.h"

namespace media {

namespace {

// The member pointer lets one loop reach each rating in whichever object it is called on.
struct Rating {
  std::uint32_t PhonoRotatorInfo::*field;
  const wchar_t* json;
  const char* db;
};

// A row added here is picked up by the JSON, database and map functions alike. The JSON and
// database names may differ, as with TempoStart and Tempo. A listed field must start at 3 in the
// class, because GetToJson leaves out the value 3.
constexpr Rating kRatings[] = {
    {&PhonoRotatorInfo::mood, L"Mood", "Mood"},
    {&PhonoRotatorInfo::energy, L"Energy", "Energy"},
    {&PhonoRotatorInfo::tempoStart, L"TempoStart", "Tempo"},
    {&PhonoRotatorInfo::tempoEnd, L"TempoEnd", "Tempo_End"},
    {&PhonoRotatorInfo::textureStart, L"TextureStart", "Texture"},
    {&PhonoRotatorInfo::textureEnd, L"TextureEnd", "Texture_End"},
};

// A 64-bit member: missing keeps the field, another kind reads 0.
void ReadU64(const JSON::Value& value, const wchar_t* name, std::uint64_t& field) {
  if (json::Find(value, name) != nullptr) field = static_cast<std::uint64_t>(json::I64(value, name));
}

}  // namespace

// Only zero bytes at the end are dropped; inner ones stay, so each pair keeps its place. Bytes 01
// 00 ff followed by zeros give "0100ff", and all zeros give an empty text.
std::wstring PhonoRotatorInfo::GetDayRestrictions() const {
  std::size_t used = dayRestrictions.size();
  while (used > 0 && dayRestrictions[used - 1] == 0) --used;
  static constexpr wchar_t kHex[] = L"0123456789abcdef";
  std::wstring text;
  text.reserve(2 * used);
  for (std::size_t i = 0; i < used; ++i) {
    text.push_back(kHex[dayRestrictions[i] >> 4]);
    text.push_back(kHex[dayRestrictions[i] & 0xF]);
  }
  return text;
}

void PhonoRotatorInfo::UpdateDayRestrictions(const std::wstring& text) {
  // Clearing first gives the bytes beyond a short text their zero back, which is what
  // GetDayRestrictions dropped.
  dayRestrictions.fill(0);
  if (text.empty()) return;
  std::string digits = text::UTF16_UTF8(text);
  std::size_t at = digits.compare(0, 2, "0x") == 0 ? 2 : 0;
  // Digits beyond 168 pairs are ignored. A single digit left at the end makes a byte of its own:
  // "0x1f3" gives 1f and 03.
  for (std::size_t k = 0; k < kDayRestrictionBytes && at < digits.size(); ++k, at += 2) {
    // The C library's reading of one piece: leading blanks, a sign and a partial piece count.
    const std::string piece = digits.substr(at, 2);
    const long value = std::strtol(piece.c_str(), nullptr, 16);
    // The mask brings a signed piece into one byte: "-1" reads as -1 and is stored as 255.
    dayRestrictions[k] = static_cast<std::uint8_t>(static_cast<unsigned long>(value) & 0xFFu);
  }
}

void PhonoRotatorInfo::GetToJson(JSON::Value& value) const {
  value = JSON::Value();
  value.SetTypeObject();
  for (const Rating& r : kRatings) {
    // A rating of 3 is left out, and SetFromJson keeps the field for a missing member. A faithful
    // round trip therefore needs a fresh object: one that already holds mood 5 would keep 5.
    if (this->*r.field != 3) value[r.json] = this->*r.field;
  }
  const std::wstring days = GetDayRestrictions();
  if (!days.empty()) value[L"DayRestrictions"] = L"0x" + days;
  if (rotationDateAllow != 0) value[L"RotationDateAllow"] = static_cast<unsigned long>(rotationDateAllow);
  if (rotationDateDisable != 0) value[L"RotationDateDisable"] = static_cast<unsigned long>(rotationDateDisable);
  if (rotationDateUseYear) value[L"RotationDateUseYear"] = 1u;
}

bool PhonoRotatorInfo::SetFromJson(const JSON::Value& value) {
  for (const Rating& r : kRatings) this->*r.field = json::U32(value, r.json, this->*r.field);
  ReadU64(value, L"RotationDateAllow", rotationDateAllow);
  ReadU64(value, L"RotationDateDisable", rotationDateDisable);
  rotationDateUseYear = json::Bool(value, L"RotationDateUseYear", rotationDateUseYear);
  UpdateDayRestrictions(json::Text(value, L"DayRestrictions"));
  return true;
}

// Leaves the rotation dates and the use-year flag untouched. The loader is used without a check
// and must not be null.
void PhonoRotatorInfo::SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader) {
  for (const Rating& r : kRatings) this->*r.field = static_cast<std::uint32_t>(loader->ReadInt(r.db, 0));
  UpdateDayRestrictions(DbText(loader, "DayRestrictions"));
}

std::map<std::string, std::wstring> PhonoRotatorInfo::GetValuesMap() const {
  std::map<std::string, std::wstring> map;
  // Ratings are listed even at 3, unlike in the JSON form.
  for (const Rating& r : kRatings) map[r.db] = std::to_wstring(this->*r.field);
  const std::wstring days = GetDayRestrictions();
  // With no day set the text is NULL rather than a bare "0x".
  map["DayRestrictions"] = days.empty() ? std::wstring(L"NULL") : L"0x" + days;
  return map;
}

void MediaZoneInfo::GetToJson(JSON::Value& value) const {
  value = JSON::Value();
  value.SetTypeObject();
  // Without zones the object stays empty, which SetFromJson accepts as a valid empty list.
  if (zones.empty()) return;
  JSON::Value& list = value[L"ZoneValue"];
  list.SetTypeArray();
  unsigned long index = 0;
  for (const ZoneValue& zone : zones) {
    JSON::Value& entry = json::AsObject(list[index++]);
    entry[L"ZoneIndex"] = zone.zoneIndex;
    entry[L"ZoneBegin"] = json::Finite(zone.zoneBegin);
    entry[L"ZoneEnd"] = json::Finite(zone.zoneEnd);
  }
}

bool MediaZoneInfo::SetFromJson(const JSON::Value& value) {
  // The old zones go first, so a refused value also leaves the list empty.
  zones.clear();
  if (value.Type() != JSON::Type_Object) return false;
  const JSON::Value* list = json::Find(value, L"ZoneValue");
  if (list == nullptr) return true;
  if (list->Type() != JSON::Type_Array) return false;
  const std::size_t count = list->ArraySize();
  for (std::size_t i = 0; i < count; ++i) {
    const JSON::Value& entry = (*list)[static_cast<unsigned long>(i)];
    // A missing begin or end becomes -1, the same as in a new ZoneValue.
    zones.push_back({json::I32(entry, L"ZoneIndex"), json::Number(entry, L"ZoneBegin", -1.0),
                     json::Number(entry, L"ZoneEnd", -1.0)});
  }
  return true;
}

}  // namespace media
