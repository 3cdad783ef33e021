// Graph decoders and encoders: processors that turn compressed audio buffers of one stream into
// PCM buffers of a fixed frame count and back. The bases do the graph side once (stream choice,
// type negotiation, buffering, positions, sample-type conversion); a codec fills in the hooks.
// On its stream's end mark the decoder delivers its partly filled buffer shortened and the encoder
// flushes its codec; the mark follows at the next pull.
#pragma once

#include <deque>
#include <memory>

#include "media/AudioBuffer.h"
#include "media/MediaGraph.h"

namespace media {

class IAudioStreamDecoder : public IMediaProcessor {
 public:
  operator IAudioStreamDecoder*() override { return this; }
  virtual bool SetupAudioDecoder(std::shared_ptr<AudioFormat const> format) = 0;
};

class IAudioStreamEncoder : public IMediaProcessor {
 public:
  operator IAudioStreamEncoder*() override { return this; }
  virtual bool SetupAudioEncoder(std::shared_ptr<AudioFormat const> format) = 0;
  virtual std::shared_ptr<AudioFormat const> QueryEncoderAudioFormat() = 0;
};

// MP2 and MP3 give the MPEG-1 codecs; any other type an empty handle.
std::shared_ptr<IAudioStreamDecoder> CreateAudioStreamDecoder(AudioCodecType type);
std::shared_ptr<IAudioStreamEncoder> CreateAudioStreamEncoder(AudioCodecType type);

class AudioDecoderBase : public IAudioStreamDecoder {
 public:
  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID id) override;
  VideoCodecType SuggestVideoFormat(VideoCodecType, MediaStreamID) override { return VideoCodecType{}; }
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter count, MediaStreamID id) override;
  bool SetupAudioDecoder(std::shared_ptr<AudioFormat const>) override { return true; }
  void ConnectMediaSource(std::shared_ptr<IMediaSource> source) override;
  std::shared_ptr<IMediaSource> QueryMediaSource() const override { return m_source; }
  void SelectStreamToProcess(MediaStreamID id, MediaType type) override;
  void Reset() override;
  void ClearProcessingState() override;
  MediaBuffer GetMediaData() override;

 protected:
  virtual void _ResetDecoder() = 0;
  // Ends with Undefined; the order decides the decode type.
  virtual const AudioCodecType* _GetSupportedSampleFormatList() = 0;
  virtual void _AddBytesToDecoder(const AudioBuffer& buffer) = 0;
  // Frames written into buffer at offset, at most count; 0 when nothing can be decoded now.
  virtual SampleCounter _AddSamplesToBuffer(AudioBuffer& buffer, const SampleCounter& offset,
                                            const SampleCounter& count, AudioCodecType type) = 0;

  bool _IsMyStream(const MediaStreamID& id);
  bool _IsMyBuffer(const MediaBuffer& buffer);
  MediaBuffer _GetSourceMediaData();
  void _SetupOutputFormat(std::uint32_t rate, std::uint32_t channels);

 private:
  bool _IsMyEnd(const MediaBuffer& buffer) const;
  MediaBuffer _Deliver();

  std::shared_ptr<IMediaSource> m_source;
  AudioCodecType m_decodeType = AudioCodecType::PCM32Float;
  AudioCodecType m_outputType = AudioCodecType::PCM32Float;
  std::shared_ptr<AudioFormat> m_decodeFormat;
  std::shared_ptr<AudioFormat> m_outputFormat;
  SampleCounter m_bufferSamples{4608};
  AudioBufferPtr m_pending;
  SampleCounter m_filled{0};
  SampleCounter m_position{0};
  MediaStreamID m_stream;
  MediaBuffer m_mark;    // an end mark waiting for the next pull
  MediaBuffer m_ending;  // the end mark, held while the codec's queue drains
};

class AudioEncoderBase : public IAudioStreamEncoder {
 public:
  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID id) override;
  VideoCodecType SuggestVideoFormat(VideoCodecType, MediaStreamID) override { return VideoCodecType{}; }
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter, MediaStreamID) override { return SampleCounter(0); }
  bool SetupAudioEncoder(std::shared_ptr<AudioFormat const> format) override;
  std::shared_ptr<AudioFormat const> QueryEncoderAudioFormat() override { return m_encoderFormat; }
  void ConnectMediaSource(std::shared_ptr<IMediaSource> source) override;
  std::shared_ptr<IMediaSource> QueryMediaSource() const override { return m_source; }
  void SelectStreamToProcess(MediaStreamID id, MediaType type) override;
  void Reset() override;
  void ClearProcessingState() override;
  MediaBuffer GetMediaData() override;

  // The PCM type handed to the codec; Undefined before a successful set-up.
  AudioCodecType GetInputType() const { return m_inputType; }

 protected:
  virtual void _CleanupEncoder() = 0;
  virtual bool _SetupEncoder(const AudioFormat& format) = 0;
  virtual void _ResetEncoderState() = 0;
  virtual const AudioCodecType* _GetSupportedSampleFormatList() = 0;
  // Frames of buffer consumed from offset; at least 1 while frames remain.
  virtual SampleCounter _AddSamplesToEncoder(const AudioBuffer& buffer, SampleCounter offset) = 0;
  virtual AudioBufferPtr _GetDataFromEncoder() = 0;
  // The codec's held samples as one last buffer (or none) at the end of a stream.
  virtual AudioBufferPtr _FlushEncoder() = 0;

  bool _IsMyStream(const MediaStreamID& id);
  bool _IsMyBuffer(const MediaBuffer& buffer);
  MediaBuffer _GetSourceMediaData();
  AudioBufferPtr _CreateOutputAudioBuffer(std::size_t bytes);
  void _CreateInterimBuffer(std::uint32_t rate, std::uint32_t channels, SampleCounter frames);
  AudioCodecType _GetInputType() const { return m_inputType; }
  SampleCounter& _Position() { return m_position; }

 private:
  MediaBuffer _Front();

  std::shared_ptr<IMediaSource> m_source;
  AudioCodecType m_suggestedType = AudioCodecType::Undefined;
  AudioCodecType m_inputType = AudioCodecType::Undefined;
  std::shared_ptr<AudioFormat const> m_encoderFormat;
  SampleCounter m_position{0};
  MediaStreamID m_stream;
  AudioBufferPtr m_interim;
  std::deque<AudioBufferPtr> m_queue;
  MediaBuffer m_mark;  // handed on once the queue before it is out
};

}  // namespace media
