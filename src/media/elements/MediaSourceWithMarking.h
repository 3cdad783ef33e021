// A media element played within its marks: between a connected source (an opened media file)
// and its consumer, time zero is the marking's roll-in point, the playable duration is the
// marking's, every PCM buffer gets the marking's gains and fades, and nothing more is handed out
// once a buffer has reached the playable end, until the source is positioned again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/MediaGraph.h"
#include "media/elements/MediaElemMarking.h"

namespace media {

class IMediaSourceWithMarking : public IPositionableMediaProcessor {
 public:
  virtual void SetMarking(MediaElemMarkingPtr marking) = 0;
  virtual MediaElemMarkingPtr GetMarking() const = 0;
};

class MediaSourceWithMarking final : public IMediaSourceWithMarking {
 public:
  explicit MediaSourceWithMarking(MediaElemMarkingPtr marking);
  ~MediaSourceWithMarking() override = default;

  MediaBuffer GetMediaData() override;
  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID stream) override;
  VideoCodecType SuggestVideoFormat(VideoCodecType type, MediaStreamID stream) override;
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID stream) override;
  void Reset() override;
  void ClearProcessingState() override { m_endReached = false; }
  void SetMarking(MediaElemMarkingPtr marking) override;
  MediaElemMarkingPtr GetMarking() const override { return m_marking; }
  void ConnectMediaSource(std::shared_ptr<IMediaSource> source) override;
  std::shared_ptr<IMediaSource> QueryMediaSource() const override { return m_source; }
  void SelectStreamToProcess(MediaStreamID, MediaType) override {}
  bool SetMediaPosition(double seconds) override;
  bool SetMediaPosition(const AudioPosition& position) override;
  bool SetMediaPosition(const VideoPosition& position) override;
  double GetMediaDuration() const override { return m_mediaDuration; }

  bool IsEndReached() const { return m_endReached; }

 private:
  void _ObtainMarkingDuration();

  std::shared_ptr<IMediaSource> m_source;
  MediaElemMarkingPtr m_marking;
  double m_mediaDuration = 0;
  bool m_endReached = false;
};

std::shared_ptr<IMediaSourceWithMarking> CreateMediaSourceWithMarking(MediaElemMarkingPtr marking);
// Opens the file, sets up stream 0 in the PCM type at the rate (the origin's channel count) and
// connects it; nothing for a type that is not PCM or a file that cannot be read or set up.
std::shared_ptr<IMediaSourceWithMarking> CreateAudioSourceWithMarking(const std::wstring& path,
                                                                      MediaElemMarkingPtr marking,
                                                                      std::uint64_t bufferSize, std::uint32_t rate,
                                                                      AudioCodecType type, const std::wstring& audioId);
// The same with video stream 0 in a raster type; without a video type or id, the audio form.
std::shared_ptr<IMediaSourceWithMarking> CreateAudioVideoSourceWithMarking(
    const std::wstring& path, MediaElemMarkingPtr marking, std::uint64_t bufferSize, std::uint32_t rate,
    AudioCodecType type, const std::wstring& audioId, VideoCodecType videoType, const std::wstring& videoId);

}  // namespace media
