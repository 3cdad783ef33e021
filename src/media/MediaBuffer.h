// Media buffers as the media processing chains pass them from stage to stage: an audio block, a
// video frame or neither, the identity of the stream they belong to, and the end-of-stream mark
// with which a source says that its data has ended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "media/AudioBuffer.h"
#include "media/video/VideoBuffer.h"

namespace media {

// The descriptor behind a stream identity: the identifier text and its hash, recomputed on every
// change. An empty text means cleared.
class MediaStreamDesc {
 public:
  // A new random identifier (35 characters: 8, 4, 4 and 16 upper-case hex digits with hyphens).
  MediaStreamDesc();
  // The text; an empty one gives a new random identifier.
  explicit MediaStreamDesc(std::wstring_view streamId);
  MediaStreamDesc(const MediaStreamDesc&) = default;
  MediaStreamDesc& operator=(const MediaStreamDesc&) = default;
  virtual ~MediaStreamDesc() = default;

  bool IsCleared() const { return m_streamId.empty(); }
  std::size_t GetHash() const { return m_hash; }
  const std::wstring& GetStreamId() const { return m_streamId; }
  void ClearStreamId();
  const std::wstring& SetRandomStreamId();
  const std::wstring& SetStreamId(const std::wstring& streamId);

 private:
  void _UpdateHash();

  std::wstring m_streamId;
  std::size_t m_hash = 0;
};

// The identity of a stream: a shared descriptor, or none (cleared). Copies share the descriptor.
// The setters ending in Unsafe change it in place, so every copy sees the change; they may be
// used only while no other thread reads a copy. The other setters give this identity a
// descriptor of its own and leave the copies as they were.
class MediaStreamID {
 public:
  MediaStreamID() = default;
  // A new descriptor of the text (an empty one gives a random identifier).
  explicit MediaStreamID(std::wstring_view streamId);

  bool IsCleared() const { return !m_desc || m_desc->IsCleared(); }
  // 0 without a descriptor.
  std::size_t GetHash() const { return m_desc ? m_desc->GetHash() : 0; }
  // The empty text without a descriptor.
  const std::wstring& GetStreamId() const;

  void ClearStreamId() { m_desc.reset(); }
  void ClearStreamIdUnsafe();
  const std::wstring& SetRandomStreamId();
  const std::wstring& SetRandomStreamIdUnsafe();
  // An empty text gives a descriptor with a cleared identifier.
  const std::wstring& SetStreamId(const std::wstring& streamId);
  const std::wstring& SetStreamIdUnsafe(const std::wstring& streamId);

  // Equal when both have no descriptor, or both have one with equal hash and equal text.
  bool operator==(const MediaStreamID& other) const;
  bool operator!=(const MediaStreamID& other) const { return !(*this == other); }
  // No descriptor first; then by hash, then by text.
  bool operator<(const MediaStreamID& other) const;

  // An identity with a descriptor of its own holding the same text (none without one).
  MediaStreamID Clone() const;

 private:
  std::shared_ptr<MediaStreamDesc> m_desc;
};

class MediaBuffer {
 public:
  MediaBuffer() = default;
  MediaBuffer(const MediaBuffer&) = default;
  MediaBuffer(MediaBuffer&&) = default;
  MediaBuffer& operator=(const MediaBuffer&) = default;
  MediaBuffer& operator=(MediaBuffer&&) = default;
  virtual ~MediaBuffer() = default;

  // The end of a stream: a marked buffer holding nothing.
  static MediaBuffer EndOfStream(MediaStreamID stream);

  // A source whose data has ended hands out a marked buffer; consumers flush what they hold on
  // it and hand it on. Marking drops both buffers; a marked buffer counts as empty everywhere,
  // and an unmarked empty one still means "no data now".
  bool IsEndOfStream() const { return m_endOfStream; }
  void SetEndOfStream(bool ended);

  // Neither an audio nor a video buffer (or marked).
  bool IsEmpty() const { return m_endOfStream || (!audio && !video); }
  // Empty, and the stream identity cleared.
  bool IsNull() const { return IsEmpty() && stream.IsCleared(); }

  // The audio buffer's when it is present with a valid position, else the video buffer's when
  // it is present with a valid position, else 0. The ending position and the duration choose
  // by the computed position.
  double GetPosSeconds() const;
  std::int64_t GetPosMicroseconds() const;
  double GetEndingPosSeconds() const;
  std::int64_t GetEndingPosMicroseconds() const;
  double GetDurationSeconds() const;
  std::int64_t GetDurationMicrosecs() const;

  AudioBufferPtr audio;
  VideoBufferPtr video;
  MediaStreamID stream;

 private:
  bool m_endOfStream = false;
};

}  // namespace media
