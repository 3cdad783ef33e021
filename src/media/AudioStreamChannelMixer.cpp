// The channel mixer: down-mix to mono, spread of mono, six channels to two, channel selection
// and insertion, on whole buffers; positions stay. It holds nothing between pulls, so an end
// mark passes on as it came.
#include <memory>

#include "media/AudioBuffer.h"
#include "media/MediaGraph.h"

namespace media {

namespace {

// Bits for channels 0 to n - 1: LowMask(3) is 7. Shifting a 32-bit value by 32 is undefined, so 32
// and more are handled apart.
std::uint32_t LowMask(std::uint32_t n) { return n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1; }

// Works by pull: GetMediaData takes one buffer from the source, _Mix applies the rule for the
// channel counts, and the result leaves with the same stream id. The mixer binds itself to one
// stream, through a suggestion, a selection or the first audio buffer, and lets the others through
// untouched.
class AudioStreamChannelMixer final : public IAudioStreamChannelMixer {
 public:
  // A zero argument keeps the earlier value. Input count and rate may stay unknown, as the first
  // buffer supplies them, so the result says only whether the output count is known.
  bool SetupChannelMixing(unsigned inChannels, unsigned outChannels, unsigned rate) override {
    if (inChannels != 0) m_in = inChannels;
    if (outChannels != 0) m_out = outChannels;
    if (rate != 0) m_rate = rate;
    _Build();
    return m_out != 0;
  }

  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID stream) override {
    // Undefined is a query for the current output type and changes nothing.
    if (type == AudioCodecType::Undefined)
      return !m_stream.IsCleared() && m_stream == stream ? m_outType : AudioCodecType::Undefined;
    if (!IsPcmAudioType(type)) return AudioCodecType::Undefined;
    const PcmFormatInfo& pcm = GetPcmFormatInfo(type);
    if (pcm.isPlanar || pcm.isMsbFirst) {
      m_workType = m_outType = AudioCodecType::Undefined;
      return AudioCodecType::Undefined;
    }
    if (stream.IsCleared() || (!m_stream.IsCleared() && m_stream != stream)) return AudioCodecType::Undefined;
    if (m_stream.IsCleared()) m_stream = stream.Clone();
    m_outType = type;
    // Mixing is done in floating point. Fixed samples of up to 24 bits fit the significand of a
    // 32-bit float; 32-bit ones need the 64-bit type.
    m_workType =
        pcm.isFloat ? type : (pcm.bitsPerSample < 25 ? AudioCodecType::PCM32Float : AudioCodecType::PCM64Float);
    _Build();
    return m_outType;
  }
  VideoCodecType SuggestVideoFormat(VideoCodecType, MediaStreamID) override { return VideoCodecType{}; }
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID stream) override {
    if (stream.IsCleared() || (!m_stream.IsCleared() && m_stream != stream)) return SampleCounter(0);
    // The id is cloned before the argument is moved on to the source. Mixing keeps the frame
    // count, so the source's answer holds for the output too.
    if (m_stream.IsCleared()) m_stream = stream.Clone();
    return m_source ? m_source->SuggestAudioBufferSampleSize(frames, std::move(stream)) : SampleCounter(0);
  }
  void ConnectMediaSource(std::shared_ptr<IMediaSource> source) override { m_source = std::move(source); }
  std::shared_ptr<IMediaSource> QueryMediaSource() const override { return m_source; }
  void SelectStreamToProcess(MediaStreamID stream, MediaType type) override {
    if (type == MediaType::Audio) m_stream = stream.Clone();
  }
  void Reset() override {
    m_source.reset();
    m_in = m_out = m_rate = 0;
    m_workType = m_outType = AudioCodecType::PCM32Float;
    m_work.reset();
    m_mono.reset();
    m_three.reset();
    m_output.reset();
    m_stream.ClearStreamId();
    m_setupNeeded = true;
  }
  void ClearProcessingState() override {}

  MediaBuffer GetMediaData() override {
    if (!m_source) return {};
    MediaBuffer in = m_source->GetMediaData();
    if (!in.audio || in.stream.IsCleared()) return in;
    if (m_stream.IsCleared()) m_stream = in.stream.Clone();
    else if (m_stream != in.stream) return in;
    // A rate or channel count still at 0 is learnt from this buffer and then kept; later buffers
    // have to match it.
    if (m_rate == 0) m_rate = in.audio->GetSampleFrequency();
    if (m_in == 0) m_in = in.audio->GetNumChannels();
    if (m_setupNeeded && !_Build()) return {};
    // A buffer unlike what the mixer was built for is not mixed by the wrong rule.
    if (in.audio->GetNumChannels() != m_in || in.audio->GetSampleFrequency() != m_rate || m_in > 32) return {};
    AudioBufferPtr mixed = _Mix(*in.audio);
    if (!mixed) return {};
    mixed->SetAudioPositionCounter(in.audio->GetAudioPositionCounter());
    MediaBuffer out;
    out.audio = std::move(mixed);
    out.stream = m_stream;
    return out;
  }

 private:
  // Makes the formats once for all later buffers. While a value is missing, m_setupNeeded stays
  // set and the next pull tries again.
  bool _Build() {
    if (m_in == 0 || m_rate == 0 || m_out == 0 || m_workType == AudioCodecType::Undefined) {
      m_setupNeeded = true;
      return false;
    }
    m_work = std::make_shared<AudioFormat>(m_workType, m_rate, m_out);
    m_mono = std::make_shared<AudioFormat>(m_workType, m_rate, 1);
    m_three = std::make_shared<AudioFormat>(m_workType, m_rate, 3);
    m_output = m_outType == m_workType ? m_work : std::make_shared<AudioFormat>(m_outType, m_rate, m_out);
    m_setupNeeded = false;
    return true;
  }

  // Every rule fills all frames of every output channel, or gives nothing.
  AudioBufferPtr _Mix(const AudioBuffer& in) {
    const SampleCounter n = in.GetNumPcmSamples();
    AudioBufferPtr out = AudioBuffer::Allocate(m_output, n);
    // A failed allocation returns null and an empty input returns an empty buffer, so the rules
    // below see at least one frame.
    if (!out || n.count == 0) return out;
    // This comes first, so one channel to one also takes this way. When the output type differs
    // from the work type, the mix goes into a work buffer and CopyAudio converts it.
    if (m_out == 1) {
      if (m_outType == m_workType)
        return out->MixChannelsFromBufferPartAndPutToMonoBuffer(in, 0, 0, n) == n ? out : AudioBufferPtr();
      AudioBufferPtr mono = AudioBuffer::Allocate(m_mono, n);
      if (!mono || mono->MixChannelsFromBufferPartAndPutToMonoBuffer(in, 0, 0, n) != n) return AudioBufferPtr();
      return out->CopyAudio(*mono, 0, 0, n) == n ? out : AudioBufferPtr();
    }
    if (m_in == 1) {
      // One call per output channel, each with a single mask bit: for four channels the masks are
      // 1, 2, 4 and 8.
      for (std::uint32_t c = 0; c < m_out; ++c)
        if (out->InsertAudioChannelsFrom(in, 1u << c) != n) return AudioBufferPtr();
      return out;
    }
    if (m_out == m_in) return out->CopyAudio(in, 0, 0, n) == n ? out : AudioBufferPtr();
    // Mask 3 takes channels 0 and 1 as the front pair, and 0x1C takes channels 2, 3 and 4, which
    // are mixed to mono. That mono is then mixed into each front channel with the factors 1.0 and
    // 0.707. Channel 5 is in neither mask and does not reach the output. The null tests stand
    // first in the condition because the later terms use the buffers.
    if (m_in == 6 && m_out == 2) {
      AudioBufferPtr front = AudioBuffer::Allocate(m_work, n);
      AudioBufferPtr three = AudioBuffer::Allocate(m_three, n);
      AudioBufferPtr m = AudioBuffer::Allocate(m_mono, n);
      if (!front || !three || !m || front->SelectAudioChannelsFrom(in, 3) != n ||
          three->SelectAudioChannelsFrom(in, 0x1C) != n ||
          m->MixChannelsFromBufferPartAndPutToMonoBuffer(*three, 0, 0, n) != n ||
          front->MixAudioSamplesByMaskFromBufferPartInterleaved(*m, 1, 0, 0, n, 1.0, 0.707) != n ||
          front->MixAudioSamplesByMaskFromBufferPartInterleaved(*m, 2, 0, 0, n, 1.0, 0.707) != n)
        return AudioBufferPtr();
      return out->CopyAudio(*front, 0, 0, n) == n ? out : AudioBufferPtr();
    }
    // Other reductions keep the first m_out channels and drop the rest without mixing: four to two
    // uses mask 3.
    if (m_out < m_in) return out->SelectAudioChannelsFrom(in, LowMask(m_out)) == n ? out : AudioBufferPtr();
    if (out->InsertAudioChannelsFrom(in, LowMask(m_in)) != n) return AudioBufferPtr();
    // The added channels have to be silenced explicitly. For two to six this is 0x3F & ~3 = 0x3C,
    // channels 2 to 5.
    out->ClearAudioChannels(LowMask(m_out) & ~LowMask(m_in));
    return out;
  }

  std::shared_ptr<IMediaSource> m_source;
  // Zero means not known yet.
  std::uint32_t m_in = 0, m_out = 0, m_rate = 0;
  AudioCodecType m_workType = AudioCodecType::PCM32Float;
  AudioCodecType m_outType = AudioCodecType::PCM32Float;
  std::shared_ptr<AudioFormat> m_work, m_mono, m_three, m_output;
  MediaStreamID m_stream;
  bool m_setupNeeded = true;
};

}  // namespace

// Any type but Default gives a null pointer, which the caller has to check.
std::shared_ptr<IAudioStreamChannelMixer> CreateAudioStreamChannelMixer(ChannelMixerType type) {
  if (type != ChannelMixerType::Default) return {};
  return std::make_shared<AudioStreamChannelMixer>();
}

}  // namespace media
