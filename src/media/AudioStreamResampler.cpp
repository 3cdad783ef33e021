// The stream resampler over the soxr engine: blocks of a fixed frame count at the output rate,
// stamped with a running position. On its stream's end mark the engine's tail is flushed into a
// last short block, and the mark follows at the next pull.
#include <memory>

#include "dsp/AudioResamplerSoxr.h"
#include "media/AudioBuffer.h"
#include "media/MediaGraph.h"

namespace media {

namespace {

// The setup calls only record values and set m_setupNeeded; the next GetMediaData applies them
// through _Setup, which clears the engine. A change of format or rates in mid-stream therefore
// discards samples still held in the engine.
class AudioStreamResamplerBySoXr final : public IAudioStreamResampler {
 public:
  AudioStreamResamplerBySoXr() { Reset(); }

  // A zero argument is refused and leaves the earlier values in force. Rates the engine does not
  // accept show up only later, as empty pulls.
  bool SetupResampling(unsigned channels, unsigned inRate, unsigned outRate) override {
    if (channels == 0 || inRate == 0 || outRate == 0) return false;
    m_channels = channels;
    m_inRate = inRate;
    m_outRate = outRate;
    m_setupNeeded = true;
    return true;
  }

  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID stream) override {
    if (type == AudioCodecType::Undefined)
      return !m_stream.IsCleared() && m_stream == stream ? m_type : AudioCodecType::Undefined;
    if (!IsPcmAudioType(type)) return AudioCodecType::Undefined;
    const PcmFormatInfo& pcm = GetPcmFormatInfo(type);
    if (pcm.isPlanar || pcm.isMsbFirst) {
      m_type = AudioCodecType::Undefined;
      return AudioCodecType::Undefined;
    }
    if (stream.IsCleared() || (!m_stream.IsCleared() && m_stream != stream)) return AudioCodecType::Undefined;
    if (m_stream.IsCleared()) m_stream = stream.Clone();
    m_type = type;
    // The width used inside the engine: fixed formats other than 16 bits run as 32 bits, so 24-bit
    // input is widened before the engine and put back into m_type in _Deliver.
    m_bits = pcm.isFloat ? pcm.bitsPerSample : (pcm.bitsPerSample == 16 ? 16 : 32);
    m_float = pcm.isFloat;
    m_setupNeeded = true;
    return type;
  }
  VideoCodecType SuggestVideoFormat(VideoCodecType, MediaStreamID) override { return VideoCodecType{}; }
  // Answered here and not by the source, because m_block counts frames at the output rate. Counts
  // of 0 or less, and other streams, leave it as it is.
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID stream) override {
    if (stream.IsCleared() || (!m_stream.IsCleared() && m_stream != stream)) return m_block;
    if (m_stream.IsCleared()) m_stream = stream.Clone();
    if (frames.count > 0) m_block = frames;
    return m_block;
  }

  void ConnectMediaSource(std::shared_ptr<IMediaSource> source) override {
    // Connecting the same source again must not restart the engine and lose what it holds.
    if (source == m_source) return;
    m_source = std::move(source);
    if (m_source) m_setupNeeded = true;
  }
  std::shared_ptr<IMediaSource> QueryMediaSource() const override { return m_source; }
  void SelectStreamToProcess(MediaStreamID stream, MediaType type) override {
    if (type == MediaType::Audio) m_stream = stream.Clone();
  }

  void Reset() override {
    m_source.reset();
    m_inRate = m_outRate = m_channels = 0;
    m_type = AudioCodecType::PCM32Float;
    m_block = SampleCounter(1024);
    m_output.reset();
    m_position = SampleCounter(0);
    m_stream.ClearStreamId();
    m_engine = dsp::CreateAudioResamplerSoX();
    m_setupNeeded = true;
    m_mark = MediaBuffer();
    m_ending = false;
  }
  // Unlike Reset, this keeps source, rates, format, stream and block size; the engine is cleared
  // by _Setup at the next pull.
  void ClearProcessingState() override {
    m_position = SampleCounter(0);
    m_setupNeeded = true;
    m_mark = MediaBuffer();
    m_ending = false;
  }

  MediaBuffer GetMediaData() override {
    if (!m_source || !m_engine) return {};
    if (m_setupNeeded && !_Setup()) return {};
    // Output already waiting goes first; otherwise input is pulled until a block is ready. Leaving
    // the engine's delay aside, 441 frames at 44100 Hz give 480 at 48000 Hz, so a block of 1024
    // takes three inputs (1440) and leaves 416 for the next pull.
    for (;;) {
      const std::uint64_t available = m_engine->GetAvailableOutputSamples();
      const std::uint64_t block = static_cast<std::uint64_t>(m_block.count);
      // After the flush a shorter block may go out: a remainder of 2500 leaves as 1024, 1024 and
      // 452 frames, and then the mark follows.
      if (available >= block || (m_ending && available != 0)) return _Deliver(available >= block ? block : available);
      if (m_ending) {
        // The tail is out: hand on the mark; the next stream starts with a fresh engine.
        MediaBuffer mark = m_mark;
        m_mark = MediaBuffer();
        m_ending = false;
        m_setupNeeded = true;
        return mark;
      }
      MediaBuffer in = m_source->GetMediaData();
      // Only a mark of the bound stream, or of any identified stream while none is bound, ends the
      // resampling. Other marks fall through to the returns below and pass unchanged.
      if (in.IsEndOfStream() && !in.stream.IsCleared() && (m_stream.IsCleared() || m_stream == in.stream)) {
        m_engine->Flush();
        m_mark = in;
        m_ending = true;
        continue;
      }
      // Passing a foreign buffer on ends this pull, but the frames gathered so far stay in the
      // engine for the next one.
      if (!in.audio || in.stream.IsCleared()) return in;
      if (m_stream.IsCleared()) m_stream = in.stream.Clone();
      else if (m_stream != in.stream) return in;
      AudioBufferPtr audio = in.audio;
      // Samples of another channel count or rate must not reach the engine as if they fit.
      if (audio->GetNumChannels() != m_channels || audio->GetSampleFrequency() != m_inRate) return {};
      // The engine takes only the layout announced in _Setup, so other sample types are converted
      // first.
      if (audio->GetAudioCodecType() != m_workType) {
        AudioBufferPtr converted =
            AudioBuffer::Allocate(AudioFormat(m_workType, m_inRate, m_channels), audio->GetNumPcmSamples());
        if (!converted || converted->CopyAudio(*audio, 0, 0, audio->GetNumPcmSamples()) != audio->GetNumPcmSamples())
          return {};
        audio = converted;
      }
      const SampleCounter frames = audio->GetNumPcmSamples();
      if (audio->GetMemoryPtr() == nullptr || frames.count == 0) return {};
      if (!m_engine->Put(audio->GetMemoryPtr(), static_cast<unsigned long>(frames.count))) return {};
      // The first samples after a set-up give the position, whichever pull they come in.
      if (m_rebase) {
        // m_position counts frames at the output rate, so the source's position is restated at
        // that rate; if this fails, counting starts at 0. It happens before the loop comes round
        // to _Deliver, which stamps the block.
        AudioPosition at(0, m_outRate);
        m_position = at.Set(in.audio->GetAudioPosition()) ? at.GetCounter() : SampleCounter(0);
        m_rebase = false;
      }
    }
  }

 private:
  // m_setupNeeded is cleared only on success, so a failed set-up is tried again at the next pull.
  // Both sides get the same channels and sample type; the engine changes the rate alone.
  bool _Setup() {
    m_engine->Clear();
    if (m_channels == 0 || m_bits == 0 || m_type == AudioCodecType::Undefined) return false;
    if (!m_engine->SetPcmInFormat(m_inRate, m_channels, m_bits, m_float, false) ||
        !m_engine->SetPcmOutFormat(m_outRate, m_channels, m_bits, m_float, false) || !m_engine->Start(0, false, 2.0))
      return false;
    // The codec type that matches m_bits and m_float, to which GetMediaData converts its input.
    m_workType = m_float ? (m_bits == 64 ? AudioCodecType::PCM64Float : AudioCodecType::PCM32Float)
                         : (m_bits == 16 ? AudioCodecType::PCM16Fixed : AudioCodecType::PCM32Fixed);
    m_output = std::make_shared<AudioFormat>(m_type, m_outRate, m_channels);
    m_setupNeeded = false;
    m_rebase = true;
    m_mark = MediaBuffer();
    m_ending = false;
    return true;
  }

  MediaBuffer _Deliver(std::uint64_t frames) {
    AudioBufferPtr out = AudioBuffer::Allocate(m_output, SampleCounter(static_cast<std::int64_t>(frames)));
    if (!out) return {};
    const unsigned char* p = m_engine->GetPtrToOutSamples(static_cast<unsigned long>(frames));
    if (p == nullptr) return {};
    const SampleCounter written = out->PutAudioSamplesToBufferInterleaved(
        p, m_bits, m_float, SampleCounter(0), SampleCounter(static_cast<std::int64_t>(frames)));
    if (written.count != static_cast<std::int64_t>(frames)) return {};
    // Dropped only after the copy, since p points at samples the engine holds. On an earlier
    // return they stay there, and the position does not move either.
    m_engine->DropSamples(static_cast<unsigned long>(frames));
    out->SetAudioPositionCounter(m_position);
    // The next block starts where this one ends: from 0, full blocks of 1024 are stamped 0, 1024,
    // 2048.
    m_position = m_position + written;
    MediaBuffer result;
    result.audio = std::move(out);
    result.stream = m_stream;
    return result;
  }

  std::shared_ptr<IMediaSource> m_source;
  std::uint32_t m_inRate = 0, m_outRate = 0, m_channels = 0;
  AudioCodecType m_type = AudioCodecType::PCM32Float;
  AudioCodecType m_workType = AudioCodecType::PCM32Float;
  SampleCounter m_block{1024};
  std::shared_ptr<AudioFormat> m_output;
  SampleCounter m_position{0};
  MediaStreamID m_stream;
  std::shared_ptr<dsp::IAudioResampler> m_engine;
  std::uint32_t m_bits = 32;
  bool m_float = true;
  bool m_setupNeeded = true;
  // Set by _Setup: the next input accepted by the engine defines m_position.
  bool m_rebase = true;
  MediaBuffer m_mark;
  // True from the flush until the mark has been handed on; no input is pulled meanwhile.
  bool m_ending = false;
};

}  // namespace

std::shared_ptr<IAudioStreamResampler> CreateAudioStreamResampler() {
  return std::make_shared<AudioStreamResamplerBySoXr>();
}

}  // namespace media
