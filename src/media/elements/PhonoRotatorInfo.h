// Two small records a media element carries beside its marking: the rotation rules of a phono
// element (mood, energy, tempo and texture ratings, 168 day-restriction bytes, two rotation
// dates) and its zones (an index with a begin and an end each), with their JSON forms; the
// rotation rules are also read from the media database.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"

namespace media {

class IDbMediaElemLoader;

class PhonoRotatorInfo {
 public:
  static constexpr std::size_t kDayRestrictionBytes = 168;

  // Lower-case hex digit pairs with the trailing zero bytes dropped; no "0x".
  std::wstring GetDayRestrictions() const;
  // Clears the bytes, then reads pairs of hex digits (after an optional "0x").
  void UpdateDayRestrictions(const std::wstring& text);

  // Only what differs from the defaults.
  void GetToJson(JSON::Value& value) const;
  // Keeps what is missing, except the day restrictions, which a missing member clears. True.
  bool SetFromJson(const JSON::Value& value);
  void SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader);
  std::map<std::string, std::wstring> GetValuesMap() const;

  std::uint32_t mood = 3;
  std::uint32_t energy = 3;
  std::uint32_t tempoStart = 3;
  std::uint32_t tempoEnd = 3;
  std::uint32_t textureStart = 3;
  std::uint32_t textureEnd = 3;
  std::uint64_t rotationDateAllow = 0;
  std::uint64_t rotationDateDisable = 0;
  bool rotationDateUseYear = false;
  std::array<std::uint8_t, kDayRestrictionBytes> dayRestrictions{};
};

struct ZoneValue {
  std::int32_t zoneIndex = 0;
  double zoneBegin = -1.0;
  double zoneEnd = -1.0;
};

class MediaZoneInfo {
 public:
  // {"ZoneValue": [{"ZoneIndex", "ZoneBegin", "ZoneEnd"}, ...]}, or {} without zones.
  void GetToJson(JSON::Value& value) const;
  // False for a value that is not an object or a "ZoneValue" that is not an array (no zones).
  bool SetFromJson(const JSON::Value& value);

  std::vector<ZoneValue> zones;
};

}  // namespace media
