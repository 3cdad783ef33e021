/*
 * Translates media types to and from their names, and uses the names to write and check the type
 * entry of a JSON value. The name table is filled by init_module_media_format and destroyed by
 * term_module_media_format, so lookups belong between those two calls.
 */
#include "media/MediaFormat.h"

#include "base/json/JsonValue.h"
#include "media/EnumDictionary.h"

namespace media {

namespace {

constinit EnumDictionary<MediaType> MediaTypeStringConvertor;

}  // namespace

namespace impl {

void init_module_media_format() {
  MediaTypeStringConvertor.Build({{MediaType::Undefined, L"Undefined"},
                                  {MediaType::Audio, L"Audio"},
                                  {MediaType::Video, L"Video"}});
}

void term_module_media_format() { MediaTypeStringConvertor.Destroy(); }

}  // namespace impl

const std::wstring& MediaTypeToName(MediaType type) {
  static const std::wstring fallback(L"Undefined");
  return MediaTypeStringConvertor.ToName(type, fallback);
}

MediaType MediaTypeByName(const std::wstring& name) {
  return MediaTypeStringConvertor.ToValue(name);
}

void MediaFormat::GetToJson(JSON::Value& value) const {
  value[L"MediaType"] = MediaTypeToName(m_mediaType);
}

bool MediaFormat::SetFromJson(const JSON::Value& value) {
  // Only compares: the format keeps its own type, and a missing entry reads as Undefined.
  return TypeFromJson(value) == m_mediaType;
}

MediaType MediaFormat::TypeFromJson(const JSON::Value& value) {
  return MediaTypeByName(value.TryGet<std::wstring>(L"MediaType", L"Undefined"));
}

}  // namespace media
