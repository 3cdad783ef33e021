// The media type and the common base of audio and video formats.
#pragma once

#include <cstdint>
#include <string>

namespace JSON {
class Value;
}

namespace media {

class AudioFormat;
class VideoFormat;

enum class MediaType : std::uint32_t { Undefined = 0, Audio = 1, Video = 2 };

// "Undefined", "Audio", "Video"; the empty name for other values.
const std::wstring& MediaTypeToName(MediaType type);
// Exact, case-sensitive; Undefined for any other text.
MediaType MediaTypeByName(const std::wstring& name);

class MediaFormat {
 public:
  virtual ~MediaFormat() = default;

  // Writes "MediaType" with the type's name.
  virtual void GetToJson(JSON::Value& value) const;
  // Whether the value's "MediaType" names this format's type; changes nothing.
  virtual bool SetFromJson(const JSON::Value& value);
  virtual operator AudioFormat*() { return nullptr; }
  virtual operator VideoFormat*() { return nullptr; }

  MediaType GetMediaType() const { return m_mediaType; }
  bool operator==(const MediaFormat& other) const { return m_mediaType == other.m_mediaType; }

  // "MediaType" read as a name; a missing or mistyped member, or a value that is not an
  // object, reads as "Undefined".
  static MediaType TypeFromJson(const JSON::Value& value);

 protected:
  explicit MediaFormat(MediaType type) : m_mediaType(type) {}
  MediaFormat(const MediaFormat&) = default;
  MediaFormat& operator=(const MediaFormat&) = default;

  MediaType m_mediaType;
};

}  // namespace media
