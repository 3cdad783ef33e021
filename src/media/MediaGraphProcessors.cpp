// The pass-through processor and the sample-type converter.
#include "media/AudioBuffer.h"
#include "media/MediaGraph.h"

namespace media {

namespace {

// Forwards data and format requests to the connected source and keeps no state besides that
// connection. Without a source it answers with an empty buffer, a default codec type or a count of
// 0.
class TransparentMediaProcessor final : public IMediaProcessor {
 public:
  MediaBuffer GetMediaData() override { return m_source ? m_source->GetMediaData() : MediaBuffer(); }
  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID stream) override {
    return m_source ? m_source->SuggestAudioFormat(type, std::move(stream)) : AudioCodecType::Undefined;
  }
  VideoCodecType SuggestVideoFormat(VideoCodecType type, MediaStreamID stream) override {
    return m_source ? m_source->SuggestVideoFormat(type, std::move(stream)) : VideoCodecType{};
  }
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID stream) override {
    return m_source ? m_source->SuggestAudioBufferSampleSize(frames, std::move(stream)) : SampleCounter(0);
  }
  void ConnectMediaSource(std::shared_ptr<IMediaSource> source) override { m_source = std::move(source); }
  std::shared_ptr<IMediaSource> QueryMediaSource() const override { return m_source; }
  void SelectStreamToProcess(MediaStreamID, MediaType) override {}
  void Reset() override { m_source.reset(); }
  void ClearProcessingState() override {}

 private:
  std::shared_ptr<IMediaSource> m_source;
};

// Copies each audio buffer of its stream into a new buffer of the delivered PCM type; layout,
// rate and channels stay. The output format follows the input's rate and channel count.
class CopyConvertMediaProcessor final : public IMediaProcessor {
 public:
  MediaBuffer GetMediaData() override {
    if (!m_source) return {};
    MediaBuffer in = m_source->GetMediaData();
    if (!in.audio || in.stream.IsCleared() || in.IsEndOfStream()) return in;
    // The first audio stream that arrives is adopted when none was selected. The clone has its own
    // descriptor, so an in-place change of the source's identity does not alter which stream is
    // followed here.
    if (m_stream.IsCleared()) m_stream = in.stream.Clone();
    else if (m_stream != in.stream) return in;
    MediaBuffer out;
    // Stream and video are filled in before the conversion, so each failure below returns them
    // without audio instead of losing the video too.
    out.stream = in.stream;
    out.video = in.video;
    const AudioFormat* f = in.audio->GetAudioFormat();
    if (f == nullptr) return out;
    // One format object serves successive buffers and is rebuilt only when rate or channel count
    // changes, for example from 44100 to 48000 Hz. The type is not compared here because
    // SuggestAudioFormat and Reset drop m_output when they set it.
    if (!m_output || m_output->GetSampleFrequency() != f->GetSampleFrequency() ||
        m_output->GetNumberOfChannels() != f->GetNumberOfChannels())
      m_output = std::make_shared<AudioFormat>(m_type, f->GetSampleFrequency(), f->GetNumberOfChannels());
    const SampleCounter frames = in.audio->GetNumPcmSamples();
    AudioBufferPtr converted = AudioBuffer::Allocate(m_output, frames);
    if (!converted) return out;
    // CopyAudio converts type and layout; a buffer that could not be filled whole is not handed out.
    if (frames.count != 0 && converted->CopyAudio(*in.audio, 0, 0, frames) != frames) return out;
    // The counter stays correct unconverted, as the output has the same rate and the same number
    // of frames.
    converted->SetAudioPositionCounter(in.audio->GetAudioPositionCounter());
    out.audio = std::move(converted);
    return out;
  }

  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID stream) override {
    // Undefined is a question and changes nothing; it is answered only for the stream being
    // followed.
    if (type == AudioCodecType::Undefined)
      return !m_stream.IsCleared() && m_stream == stream ? m_type : AudioCodecType::Undefined;
    if (!IsPcmAudioType(type)) return AudioCodecType::Undefined;
    if (stream.IsCleared() || (!m_stream.IsCleared() && m_stream != stream)) return AudioCodecType::Undefined;
    // Setting a type before any data has arrived also fixes the stream, so buffers of other
    // streams then pass through unconverted.
    if (m_stream.IsCleared()) m_stream = stream.Clone();
    m_type = type;
    // Forces the next buffer to build a format of the new type.
    m_output.reset();
    return type;
  }
  VideoCodecType SuggestVideoFormat(VideoCodecType, MediaStreamID) override { return VideoCodecType{}; }
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID stream) override {
    // The conversion keeps the frame count one to one, so the request goes to the source as it is.
    return m_source ? m_source->SuggestAudioBufferSampleSize(frames, std::move(stream)) : SampleCounter(0);
  }
  void ConnectMediaSource(std::shared_ptr<IMediaSource> source) override { m_source = std::move(source); }
  std::shared_ptr<IMediaSource> QueryMediaSource() const override { return m_source; }
  void SelectStreamToProcess(MediaStreamID stream, MediaType type) override {
    // A cleared identity lets the next audio buffer choose the stream again; selections of other
    // media types are ignored.
    if (type == MediaType::Audio) m_stream = std::move(stream);
  }
  void Reset() override {
    m_source.reset();
    m_output.reset();
    m_stream.ClearStreamId();
    m_type = AudioCodecType::PCM32Float;
  }
  void ClearProcessingState() override {}

 private:
  std::shared_ptr<IMediaSource> m_source;
  MediaStreamID m_stream;
  AudioCodecType m_type = AudioCodecType::PCM32Float;
  std::shared_ptr<AudioFormat> m_output;
};

}  // namespace

void ClearChainProcessingState(std::shared_ptr<IMediaSource> element) {
  // The bound ends the walk even if the processors are connected in a ring.
  for (int guard = 0; element && guard < 1000; ++guard) {
    std::shared_ptr<IMediaProcessor> processor = Cast<IMediaProcessor>(element);
    if (!processor) return;
    processor->ClearProcessingState();
    // The processor handle keeps the current element alive while element moves on; an empty source
    // ends the loop.
    element = processor->QueryMediaSource();
  }
}

std::shared_ptr<IMediaProcessor> CreateTransparentMediaProcessor() {
  return std::make_shared<TransparentMediaProcessor>();
}
std::shared_ptr<IMediaProcessor> CreateCopyConvertMediaProcessor() {
  return std::make_shared<CopyConvertMediaProcessor>();
}

}  // namespace media
