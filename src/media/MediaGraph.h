// The media graph: sources, connection points and processors pulled by their consumer, with the
// interface query every graph object answers. A processor follows one audio stream and hands
// buffers of other streams, buffers without audio, empty buffers and end-of-stream marks on
// unchanged; an empty result means "no data now".
#pragma once

#include <memory>
#include <string>

#include "media/MediaBuffer.h"
#include "media/MediaPosition.h"
#include "media/SampleCounter.h"
#include "media/video/VideoCodecType.h"
#include "media/video/VideoFormat.h"
#include "mediatypes/AudioFormat.h"

namespace media {

class IMediaSource;
class IMediaConnPoint;
class IPositionable;
class IPositionableMediaSource;
class IMediaFile;
class IMediaProcessor;
class IPositionableMediaProcessor;
class IAudioStreamDecoder;
class IAudioStreamEncoder;
class IVideoPrerollProcessor;
class IAudioStreamResampler;
class IAudioStreamChannelMixer;
class IMediaMetadata;

// The interface query: each interface answers for itself and its sides; everything else null.
// The answer is borrowed; ownership stays with the caller's handle.
class IMediaIfaceBase {
 public:
  virtual ~IMediaIfaceBase() = default;
  virtual operator IMediaSource*() { return nullptr; }
  virtual operator IMediaConnPoint*() { return nullptr; }
  virtual operator IPositionable*() { return nullptr; }
  virtual operator IPositionableMediaSource*() { return nullptr; }
  virtual operator IMediaFile*() { return nullptr; }
  virtual operator IMediaProcessor*() { return nullptr; }
  virtual operator IPositionableMediaProcessor*() { return nullptr; }
  virtual operator IAudioStreamDecoder*() { return nullptr; }
  virtual operator IAudioStreamEncoder*() { return nullptr; }
  virtual operator IVideoPrerollProcessor*() { return nullptr; }
  virtual operator IAudioStreamResampler*() { return nullptr; }
  virtual operator IAudioStreamChannelMixer*() { return nullptr; }
};

class IMediaSource : public virtual IMediaIfaceBase {
 public:
  operator IMediaSource*() override { return this; }
  virtual MediaBuffer GetMediaData() = 0;
  // Undefined asks what the source delivers; the answer is the type it will deliver for the
  // stream, or Undefined when it refuses or the stream is not its own.
  virtual AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID stream) = 0;
  virtual VideoCodecType SuggestVideoFormat(VideoCodecType type, MediaStreamID stream) = 0;
  virtual SampleCounter SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID stream) = 0;
};

class IMediaConnPoint : public virtual IMediaIfaceBase {
 public:
  operator IMediaConnPoint*() override { return this; }
  // An empty handle disconnects.
  virtual void ConnectMediaSource(std::shared_ptr<IMediaSource> source) = 0;
  virtual std::shared_ptr<IMediaSource> QueryMediaSource() const = 0;
  virtual void SelectStreamToProcess(MediaStreamID stream, MediaType type) = 0;
};

class IMediaProcessor : public IMediaSource, public IMediaConnPoint {
 public:
  operator IMediaProcessor*() override { return this; }
  // Back to the created state: unconnected, no stream, default settings, nothing buffered.
  virtual void Reset() = 0;
  // Drops only what is in flight (after a seek); connection, stream and settings stay.
  virtual void ClearProcessingState() = 0;
};

class IPositionable {
 public:
  virtual ~IPositionable() = default;
  virtual bool SetMediaPosition(double seconds) = 0;
  virtual bool SetMediaPosition(const AudioPosition& position) = 0;
  virtual bool SetMediaPosition(const VideoPosition& position) = 0;
  virtual double GetMediaDuration() const = 0;
};

class IPositionableMediaSource : public IMediaSource, public IPositionable {
 public:
  operator IPositionable*() override { return this; }
  operator IPositionableMediaSource*() override { return this; }
};

// A media file opened for reading: its streams, their formats and durations, and the set-up of
// each stream's delivery in a PCM format of the user's choice (streams told apart by their id).
class IMediaFile : public IPositionableMediaSource {
 public:
  operator IMediaFile*() override { return this; }
  virtual std::wstring GetFilePath() const = 0;
  virtual std::uint64_t GetFileByteSize() const = 0;
  virtual std::int64_t GetFileLastWriteTimestamp() const = 0;
  virtual std::shared_ptr<IMediaMetadata> GetFileMetadata() const = 0;
  virtual std::uint64_t GetNumberOfStreams(MediaType type) const = 0;
  virtual std::shared_ptr<const AudioFormat> GetOriginAudioFormat(unsigned long index) const = 0;
  virtual std::shared_ptr<const VideoFormat> GetOriginVideoFormat(unsigned long index) const = 0;
  virtual bool SetupAudioStreaming(unsigned long index, std::shared_ptr<AudioFormat const> format,
                                   const std::wstring& streamId) = 0;
  virtual bool SetupVideoStreaming(unsigned long index, std::shared_ptr<VideoFormat const> format,
                                   const std::wstring& streamId) = 0;
  virtual std::shared_ptr<const AudioFormat> GetStreamAudioFormat(unsigned long index) const = 0;
  virtual std::shared_ptr<const VideoFormat> GetStreamVideoFormat(unsigned long index) const = 0;
  virtual AudioPosition GetOriginAudioDuration(unsigned long index) const = 0;
  virtual VideoPosition GetOriginVideoDuration(unsigned long index) const = 0;
  virtual AudioPosition GetStreamAudioDuration(unsigned long index) const = 0;
  virtual VideoPosition GetStreamVideoDuration(unsigned long index) const = 0;
  virtual AudioPosition GetStreamAudioPosition(unsigned long index) const = 0;
  virtual VideoPosition GetStreamVideoPosition(unsigned long index) const = 0;
  virtual double GetStreamingPosition() const = 0;
  virtual void SetDefaultBufferSize(unsigned long frames) = 0;
};

class IPositionableMediaProcessor : public IMediaProcessor, public IPositionable {
 public:
  operator IPositionable*() override { return this; }
  operator IPositionableMediaProcessor*() override { return this; }
};

class IAudioStreamResampler : public IMediaProcessor {
 public:
  operator IAudioStreamResampler*() override { return this; }
  virtual bool SetupResampling(unsigned channels, unsigned inRate, unsigned outRate) = 0;
};

class IAudioStreamChannelMixer : public IMediaProcessor {
 public:
  operator IAudioStreamChannelMixer*() override { return this; }
  virtual bool SetupChannelMixing(unsigned inChannels, unsigned outChannels, unsigned rate) = 0;
};

// The query with ownership: a handle to the wanted interface sharing ownership with the
// source's, or an empty one.
template <class Wanted>
std::shared_ptr<Wanted> Cast(std::shared_ptr<IMediaSource> source) {
  if (!source) return {};
  IMediaIfaceBase& base = *source;
  Wanted* wanted = static_cast<Wanted*>(base);
  if (wanted == nullptr) return {};
  return std::shared_ptr<Wanted>(std::move(source), wanted);
}

// Clears every processor from the last element up to the first plain source.
void ClearChainProcessingState(std::shared_ptr<IMediaSource> last);

std::shared_ptr<IMediaProcessor> CreateTransparentMediaProcessor();
std::shared_ptr<IMediaProcessor> CreateCopyConvertMediaProcessor();
std::shared_ptr<IAudioStreamResampler> CreateAudioStreamResampler();

// The kind of channel mixer; Default (1) is the only one there is.
enum class ChannelMixerType : std::uint32_t { Default = 1 };
std::shared_ptr<IAudioStreamChannelMixer> CreateAudioStreamChannelMixer(ChannelMixerType type);

}  // namespace media
