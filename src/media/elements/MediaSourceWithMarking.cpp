/*
 * Hands out a source's buffers with their times shifted so that the marking's roll-in becomes
 * zero. Connecting a source first settles the duration and then positions at zero; after that the
 * consumer pulls buffers, and each pull may set the end flag that stops the next one. The marking,
 * when present, decides the duration, and the source's own duration serves only without one. The
 * factory functions at the end open a file, set up its streams and only then connect it, since
 * connecting already moves the file to the roll-in.
 */
#include "media/elements/MediaSourceWithMarking.h"

#include "media/files/MediaFileFactory.h"

namespace media {

MediaSourceWithMarking::MediaSourceWithMarking(MediaElemMarkingPtr marking) : m_marking(std::move(marking)) {
  _ObtainMarkingDuration();
}

// The marking's duration wins over the source's, even when the source is shorter or longer.
// Without a marking the source is asked, and one that is not positionable leaves 0. That 0 does
// not cut playback short, because GetMediaData skips the duration check when there is no marking.
void MediaSourceWithMarking::_ObtainMarkingDuration() {
  m_mediaDuration = 0;
  if (m_marking) {
    m_mediaDuration = m_marking->GetDuration();
  } else if (m_source) {
    IMediaIfaceBase& base = *m_source;
    if (IPositionable* positionable = static_cast<IPositionable*>(base))
      m_mediaDuration = positionable->GetMediaDuration();
  }
}

void MediaSourceWithMarking::ConnectMediaSource(std::shared_ptr<IMediaSource> source) {
  // Connecting the same source again must not rewind it, so playback goes on where it was.
  if (source == m_source) return;
  m_source = std::move(source);
  // The duration has to be known before the positioning below, because SetMediaPosition compares
  // against it to set the end flag.
  _ObtainMarkingDuration();
  SetMediaPosition(0.0);
}

void MediaSourceWithMarking::SetMarking(MediaElemMarkingPtr marking) {
  if (marking == m_marking) return;
  m_marking = std::move(marking);
  SetMediaPosition(0.0);
  _ObtainMarkingDuration();
}

// Takes seconds counted from the roll-in. Without a source, or with one that cannot be positioned,
// it returns false and leaves the end flag as it was.
bool MediaSourceWithMarking::SetMediaPosition(double seconds) {
  if (!m_source) return false;
  IMediaIfaceBase& base = *m_source;
  IPositionable* positionable = static_cast<IPositionable*>(base);
  if (positionable == nullptr) return false;
  // The comparison comes before the roll-in is added, as the duration is also counted from the
  // roll-in. With a roll-in of 2 s and a duration of 10 s, position 3 moves the source to 5 s and
  // clears the flag, while position 10 moves it to 12 s and sets the flag, so the next
  // GetMediaData gives an empty buffer.
  m_endReached = seconds >= m_mediaDuration;
  if (m_marking) seconds += m_marking->GetRollIn();
  return positionable->SetMediaPosition(seconds);
}

bool MediaSourceWithMarking::SetMediaPosition(const AudioPosition& position) {
  return SetMediaPosition(position.GetSeconds());
}

bool MediaSourceWithMarking::SetMediaPosition(const VideoPosition& position) {
  return SetMediaPosition(position.GetSeconds());
}

// The end flag is set after a buffer is taken, so the buffer that crosses the end is still
// returned whole and the call after it returns an empty one. With a roll-in of 2 s and a duration
// of 10 s, a buffer covering 11.5 to 12.1 s in the source becomes 9.5 to 10.1 s and is the last
// one.
MediaBuffer MediaSourceWithMarking::GetMediaData() {
  if (!m_source || m_endReached) return {};
  MediaBuffer buffer = m_source->GetMediaData();
  if (buffer.IsEndOfStream()) {
    // The source has ended: the mark goes on, so the consumer's chain flushes, and nothing follows.
    m_endReached = true;
    return buffer;
  }
  // Without a marking there is no shift and no duration check: only the source's own end mark
  // stops playback.
  if (!m_marking) return buffer;
  const double rollIn = m_marking->GetRollIn();
  if (buffer.audio) {
    AudioBuffer& audio = *buffer.audio;
    const bool pcm = audio.IsPcmAudioBuffer();
    // The marking sees the buffer while it still carries the source's times. Moving this below the
    // shift would hand it times smaller by the roll-in.
    if (pcm) m_marking->ApplyFadesRubberGain(audio);
    if (rollIn != 0) audio.AddAudioPosition(-rollIn);
    // PCM is judged by where the buffer ends, other audio by where it starts, so a non-PCM buffer
    // that begins before the end does not stop playback yet.
    m_endReached =
        (pcm ? audio.GetEndingAudioPosition().GetSeconds() : audio.GetAudioPositionSeconds()) >= m_mediaDuration;
  }
  if (buffer.video) {
    VideoBuffer& video = *buffer.video;
    if (rollIn != 0) video.AddVideoPosition(-rollIn);
    m_endReached = video.GetEndingVideoPosition().GetSeconds() >= m_mediaDuration;
  }
  return buffer;
}

AudioCodecType MediaSourceWithMarking::SuggestAudioFormat(AudioCodecType type, MediaStreamID stream) {
  return m_source ? m_source->SuggestAudioFormat(type, std::move(stream)) : AudioCodecType::Undefined;
}

VideoCodecType MediaSourceWithMarking::SuggestVideoFormat(VideoCodecType type, MediaStreamID stream) {
  return m_source ? m_source->SuggestVideoFormat(type, std::move(stream)) : VideoCodecType::Undefined;
}

SampleCounter MediaSourceWithMarking::SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID stream) {
  return m_source ? m_source->SuggestAudioBufferSampleSize(frames, std::move(stream)) : SampleCounter(0);
}

// Drops the source and the marking together, so GetMediaData returns empty buffers until a new
// source is connected.
void MediaSourceWithMarking::Reset() {
  m_source.reset();
  m_marking.reset();
  m_mediaDuration = 0;
  m_endReached = false;
}

// The result has no source yet; it yields empty buffers and refuses positioning until
// ConnectMediaSource is called.
std::shared_ptr<IMediaSourceWithMarking> CreateMediaSourceWithMarking(MediaElemMarkingPtr marking) {
  return std::make_shared<MediaSourceWithMarking>(std::move(marking));
}

namespace {

// The audio format of stream 0 in the wanted PCM type and rate, or nothing when the stream's
// origin format is missing or not valid.
std::shared_ptr<AudioFormat> WantedAudio(IMediaFile& file, std::uint32_t rate, AudioCodecType type) {
  // The stream count is checked first, so stream 0 is not asked for in a file without audio.
  if (file.GetNumberOfStreams(MediaType::Audio) == 0) return {};
  const auto origin = file.GetOriginAudioFormat(0);
  if (!origin || !origin->IsValidAudioFormat()) return {};
  return std::make_shared<AudioFormat>(type, rate, origin->GetNumberOfChannels());
}

// Call this only after the streams are set up, because connecting moves the file to the roll-in
// point.
std::shared_ptr<IMediaSourceWithMarking> Connected(MediaElemMarkingPtr marking, std::shared_ptr<IMediaFile> file) {
  auto source = std::make_shared<MediaSourceWithMarking>(std::move(marking));
  source->ConnectMediaSource(std::move(file));
  return source;
}

}  // namespace

std::shared_ptr<IMediaSourceWithMarking> CreateAudioSourceWithMarking(const std::wstring& path,
                                                                      MediaElemMarkingPtr marking,
                                                                      std::uint64_t bufferSize, std::uint32_t rate,
                                                                      AudioCodecType type,
                                                                      const std::wstring& audioId) {
  // Checked before the file is opened, so a refused type costs no file access.
  if (!IsPcmAudioType(type)) return {};
  std::shared_ptr<IMediaFile> file = OpenMediaFile(path);
  if (!file) return {};
  const auto format = WantedAudio(*file, rate, type);
  if (!format) return {};
  file->SetDefaultBufferSize(static_cast<unsigned long>(bufferSize));
  if (!file->SetupAudioStreaming(0, format, audioId)) return {};
  return Connected(std::move(marking), std::move(file));
}

std::shared_ptr<IMediaSourceWithMarking> CreateAudioVideoSourceWithMarking(
    const std::wstring& path, MediaElemMarkingPtr marking, std::uint64_t bufferSize, std::uint32_t rate,
    AudioCodecType type, const std::wstring& audioId, VideoCodecType videoType, const std::wstring& videoId) {
  if (videoType == VideoCodecType::Undefined || videoId.empty())
    return CreateAudioSourceWithMarking(path, std::move(marking), bufferSize, rate, type, audioId);
  if (!IsPcmAudioType(type) || !IsRasterVideoType(videoType)) return {};
  std::shared_ptr<IMediaFile> file = OpenMediaFile(path);
  if (!file) return {};
  std::shared_ptr<VideoFormat> video;
  // A file without a video stream goes on without video, but a video stream whose format is
  // missing or not valid fails the whole call.
  if (file->GetNumberOfStreams(MediaType::Video) != 0) {
    const auto origin = file->GetOriginVideoFormat(0);
    if (!origin || !origin->IsValidVideoFormat()) return {};
    video = std::make_shared<VideoFormat>();
    // The raster format needs a definite colour space, so BT.601 stands in when the origin names
    // none.
    const ColorSpace space =
        origin->GetColorSpace() == ColorSpace::Undefined ? ColorSpace::BT_601 : origin->GetColorSpace();
    video->Setup(videoType, origin->GetFrameRate(), origin->GetPixelWidth(), origin->GetPixelHeight(), space);
  }
  // Unlike in the audio form, missing or unusable audio is no failure here; the buffer size and
  // the audio setup are then skipped.
  const auto audio = WantedAudio(*file, rate, type);
  if (audio) file->SetDefaultBufferSize(static_cast<unsigned long>(bufferSize));
  if (video && !file->SetupVideoStreaming(0, video, videoId)) return {};
  if (audio && !file->SetupAudioStreaming(0, audio, audioId)) return {};
  return Connected(std::move(marking), std::move(file));
}

}  // namespace media
