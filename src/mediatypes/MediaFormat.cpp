#include "mediatypes/MediaFormat.h"

#include "base/EnumConvert.h"
#include "base/json/JsonValue.h"

namespace media {

namespace {

const cmn::EnumConvert<MediaType>& MediaTypeNames() {
  static const cmn::EnumConvert<MediaType> names(
      {{MediaType::Undefined, L"Undefined"}, {MediaType::Audio, L"Audio"}, {MediaType::Video, L"Video"}});
  return names;
}

}  // namespace

const std::wstring& MediaTypeToName(MediaType type) { return MediaTypeNames().ToStr(type); }

MediaType MediaTypeByName(const std::wstring& name) { return MediaTypeNames().ToType(name, MediaType::Undefined); }

void MediaFormat::GetToJson(JSON::Value& value) const { value[L"MediaType"] = MediaTypeToName(m_mediaType); }

bool MediaFormat::SetFromJson(const JSON::Value& value) { return TypeFromJson(value) == m_mediaType; }

MediaType MediaFormat::TypeFromJson(const JSON::Value& value) {
  return MediaTypeByName(value.TryGet<std::wstring>(L"MediaType", L"Undefined"));
}

}  // namespace media
