#include "media/files/Prerollers.h"

#include <type_traits>

namespace media {

namespace {

// Audio is trimmed to the sample at the target, video dropped by whole frames; the rest is shared.
template <bool kAudio>
class Preroller final : public std::conditional_t<kAudio, IAudioPcmPrerollProcessor, IVideoPrerollProcessor> {
 public:
  using Counter = std::conditional_t<kAudio, SampleCounter, FrameCounter>;

  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID stream) override {
    return m_source ? m_source->SuggestAudioFormat(type, stream) : AudioCodecType::Undefined;
  }
  VideoCodecType SuggestVideoFormat(VideoCodecType type, MediaStreamID stream) override {
    return m_source ? m_source->SuggestVideoFormat(type, stream) : VideoCodecType::Undefined;
  }
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID stream) override {
    return m_source ? m_source->SuggestAudioBufferSampleSize(frames, stream) : SampleCounter(0);
  }

  void Reset() override {
    m_source.reset();
    m_stream.ClearStreamId();
    ClearProcessingState();
  }
  void ClearProcessingState() override { m_preroll = kNoPrerollPosition; }
  void ResetPreroll(Counter position) override {
    ClearProcessingState();
    m_preroll = position.count;
  }

  void ConnectMediaSource(std::shared_ptr<IMediaSource> source) override {
    m_source.reset();
    ClearProcessingState();
    m_source = std::move(source);
  }
  std::shared_ptr<IMediaSource> QueryMediaSource() const override { return m_source; }
  void SelectStreamToProcess(MediaStreamID stream, MediaType type) override {
    if (type == (kAudio ? MediaType::Audio : MediaType::Video)) m_stream = std::move(stream);
  }

  MediaBuffer GetMediaData() override {
    // One returned object on every path, made by the first pull: it is built in the caller's
    // place (buffer handles hold the media library, so each one made costs).
    MediaBuffer buffer = m_source ? m_source->GetMediaData() : MediaBuffer();
    if (!m_source) return buffer;
    for (;; buffer = m_source->GetMediaData()) {
      const bool hasPart = kAudio ? buffer.audio != nullptr : buffer.video != nullptr;
      if (!hasPart || buffer.stream.IsCleared() || buffer.IsEndOfStream()) return buffer;
      if (m_stream.IsCleared()) m_stream = buffer.stream.Clone();
      if (m_stream != buffer.stream) return buffer;
      if constexpr (kAudio) {
        const std::int64_t first = buffer.audio->GetAudioPositionCounter().count;
        const std::int64_t frames = buffer.audio->GetNumPcmSamples().count;
        if (first >= m_preroll) return buffer;
        // The distance from a position before the target to the target is positive; computed
        // unsigned it cannot overflow even for the most distant positions.
        const std::uint64_t before = static_cast<std::uint64_t>(m_preroll) - static_cast<std::uint64_t>(first);
        if (before < static_cast<std::uint64_t>(frames)) {
          const SampleCounter drop(static_cast<std::int64_t>(before));
          buffer.audio->DropFrontAudioSamples(drop);
          buffer.audio->AddAudioPositionCounter(drop);
          return buffer;
        }
      } else {
        if (buffer.video->GetVideoPositionCounter().count >= m_preroll) return buffer;
      }
    }
  }

 private:
  std::shared_ptr<IMediaSource> m_source;
  std::int64_t m_preroll = kNoPrerollPosition;
  MediaStreamID m_stream;
};

using AudioPcmPreroller = Preroller<true>;
using VideoPreroller = Preroller<false>;

}  // namespace

std::shared_ptr<IAudioPcmPrerollProcessor> CreateAudioPcmPrerollProcessor() {
  return std::make_shared<AudioPcmPreroller>();
}

std::shared_ptr<IVideoPrerollProcessor> CreateVideoPrerollProcessor() { return std::make_shared<VideoPreroller>(); }

}  // namespace media
