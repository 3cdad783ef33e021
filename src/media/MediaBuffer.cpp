/*
 * Implements stream identities and the position queries of media buffers. An identity points to a
 * shared descriptor holding a text and its hash; the plain setters swap in another descriptor,
 * while the Unsafe ones write through the shared one. Equality and ordering look at the hash
 * before the text, so text and hash must change together. The six position queries go through one
 * choice rule and differ only in the pair of functions that fetch a position and in the unit read
 * from it.
 */
#include "media/MediaBuffer.h"

#include <functional>

#include "base/Random.h"

namespace media {

namespace {

std::wstring NewStreamId() { return Random::UUIDdata::MakeNewUuid(nullptr); }

// The choice rule of the position queries: the audio buffer's position when it is valid, else
// the video buffer's, else 0.
template <class Read>
auto Choose(const MediaBuffer& buffer, AudioPosition (*audioOf)(const AudioBuffer&),
            VideoPosition (*videoOf)(const VideoBuffer&), Read read) {
  using Result = decltype(read(AudioPosition()));
  // The mark is tested first because audio and video are public members that can be filled after
  // marking; a marked buffer must still answer 0.
  if (buffer.IsEndOfStream()) return Result{0};
  if (buffer.audio) {
    const AudioPosition position = audioOf(*buffer.audio);
    // An audio buffer with an invalid position does not end the search: the video position is
    // tried next. A result of 0 can therefore mean the start of the stream or no position at all.
    if (position.IsValid()) return read(position);
  }
  if (buffer.video) {
    const VideoPosition position = videoOf(*buffer.video);
    if (position.IsValid()) return read(position);
  }
  return Result{0};
}

AudioPosition AudioStart(const AudioBuffer& b) { return b.GetAudioPosition(); }
VideoPosition VideoStart(const VideoBuffer& b) { return b.GetVideoPosition(); }
AudioPosition AudioEnd(const AudioBuffer& b) { return b.GetEndingAudioPosition(); }
VideoPosition VideoEnd(const VideoBuffer& b) { return b.GetEndingVideoPosition(); }
AudioPosition AudioDuration(const AudioBuffer& b) { return b.GetBufferDuration(); }
VideoPosition VideoDuration(const VideoBuffer& b) { return b.GetBufferDuration(); }

const auto kSeconds = [](const auto& position) { return position.GetSeconds(); };
const auto kMicroseconds = [](const auto& position) { return position.GetMicrosecs(); };

}  // namespace

// ---- MediaStreamDesc --------------------------------------------------------------------------

MediaStreamDesc::MediaStreamDesc() : m_streamId(NewStreamId()) { _UpdateHash(); }

MediaStreamDesc::MediaStreamDesc(std::wstring_view streamId)
    : m_streamId(streamId.empty() ? NewStreamId() : std::wstring(streamId)) {
  _UpdateHash();
}

// Has to run after each change of the text. A stale hash would make two identities with equal
// texts compare unequal and sort apart.
void MediaStreamDesc::_UpdateHash() { m_hash = std::hash<std::wstring>()(m_streamId); }

void MediaStreamDesc::ClearStreamId() {
  m_streamId.clear();
  _UpdateHash();
}

const std::wstring& MediaStreamDesc::SetRandomStreamId() {
  m_streamId = NewStreamId();
  _UpdateHash();
  return m_streamId;
}

const std::wstring& MediaStreamDesc::SetStreamId(const std::wstring& streamId) {
  m_streamId = streamId;
  _UpdateHash();
  return m_streamId;
}

// ---- MediaStreamID ----------------------------------------------------------------------------

MediaStreamID::MediaStreamID(std::wstring_view streamId) : m_desc(std::make_shared<MediaStreamDesc>(streamId)) {}

const std::wstring& MediaStreamID::GetStreamId() const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::wstring empty;
  return m_desc ? m_desc->GetStreamId() : empty;
}

void MediaStreamID::ClearStreamIdUnsafe() {
  if (m_desc) m_desc->ClearStreamId();
}

const std::wstring& MediaStreamID::SetRandomStreamId() {
  m_desc = std::make_shared<MediaStreamDesc>();
  return m_desc->GetStreamId();
}

const std::wstring& MediaStreamID::SetRandomStreamIdUnsafe() {
  if (!m_desc) return SetRandomStreamId();
  return m_desc->SetRandomStreamId();
}

const std::wstring& MediaStreamID::SetStreamId(const std::wstring& streamId) {
  // The new descriptor is complete before the old one is released, since streamId may refer to the
  // text inside the old one.
  auto desc = std::make_shared<MediaStreamDesc>(streamId);
  // The constructor turns an empty text into a random identifier, so the clearing has to come
  // after it.
  if (streamId.empty()) desc->ClearStreamId();
  m_desc = std::move(desc);
  return m_desc->GetStreamId();
}

const std::wstring& MediaStreamID::SetStreamIdUnsafe(const std::wstring& streamId) {
  if (!m_desc) return SetStreamId(streamId);
  return m_desc->SetStreamId(streamId);
}

bool MediaStreamID::operator==(const MediaStreamID& other) const {
  // The pointer test settles copies that share a descriptor and also two identities without one,
  // so past this line at most one side is null.
  if (this == &other || m_desc == other.m_desc) return true;
  if (!m_desc || !other.m_desc) return false;
  // Equal hashes alone could join two streams.
  return m_desc->GetHash() == other.m_desc->GetHash() && m_desc->GetStreamId() == other.m_desc->GetStreamId();
}

bool MediaStreamID::operator<(const MediaStreamID& other) const {
  if (this == &other || m_desc == other.m_desc) return false;
  if (!m_desc || !other.m_desc) return !m_desc;
  if (m_desc->GetHash() != other.m_desc->GetHash()) return m_desc->GetHash() < other.m_desc->GetHash();
  return m_desc->GetStreamId() < other.m_desc->GetStreamId();
}

MediaStreamID MediaStreamID::Clone() const {
  MediaStreamID copy;
  // Copies the text together with its hash, so the clone compares equal to the original, yet an
  // Unsafe setter on one no longer reaches the other.
  if (m_desc) copy.m_desc = std::make_shared<MediaStreamDesc>(*m_desc);
  return copy;
}

// ---- MediaBuffer ------------------------------------------------------------------------------

MediaBuffer MediaBuffer::EndOfStream(MediaStreamID stream) {
  MediaBuffer buffer;
  buffer.stream = std::move(stream);
  buffer.SetEndOfStream(true);
  return buffer;
}

void MediaBuffer::SetEndOfStream(bool ended) {
  // Taking the mark away does not bring back the buffers that marking dropped.
  m_endOfStream = ended;
  if (!ended) return;
  audio.reset();
  video.reset();
}

double MediaBuffer::GetPosSeconds() const { return Choose(*this, AudioStart, VideoStart, kSeconds); }
std::int64_t MediaBuffer::GetPosMicroseconds() const { return Choose(*this, AudioStart, VideoStart, kMicroseconds); }
double MediaBuffer::GetEndingPosSeconds() const { return Choose(*this, AudioEnd, VideoEnd, kSeconds); }
std::int64_t MediaBuffer::GetEndingPosMicroseconds() const { return Choose(*this, AudioEnd, VideoEnd, kMicroseconds); }
double MediaBuffer::GetDurationSeconds() const { return Choose(*this, AudioDuration, VideoDuration, kSeconds); }
std::int64_t MediaBuffer::GetDurationMicrosecs() const {
  return Choose(*this, AudioDuration, VideoDuration, kMicroseconds);
}

}  // namespace media
