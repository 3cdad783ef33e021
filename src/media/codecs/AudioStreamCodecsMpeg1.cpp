// The MPEG-1 graph decoder and encoder over the MPEG layer, and the codec factories.
#include <memory>
#include <stdexcept>

#include "media/LibraryInitTerm.h"
#include "media/codecs/AudioStreamCodecs.h"
#include "media/codecs/Mpeg.h"
#include "mediatypes/Mpeg1AudioCodecParameters.h"

namespace media {

namespace {

// Nothing reads these two objects; their constructors and destructors do the work, holding the
// library references while single decoders come and go.
[[maybe_unused]] MPEG::_MPEG_DECODER_LIBRARY_InitTerm_ mpeg_decoder_library_holder;
[[maybe_unused]] MPEG::_MPEG_ENCODER_LIBRARY_InitTerm_ mpeg_encoder_library_holder;

// Undefined ends the list. Each type before it needs a case in the switch of _AddSamplesToBuffer,
// whose default throws.
const AudioCodecType kDecodedFormats[] = {AudioCodecType::PCM64Float, AudioCodecType::PCM32Float,
                                          AudioCodecType::PCM32Fixed, AudioCodecType::PCM16Fixed,
                                          AudioCodecType::Undefined};
const AudioCodecType kEncodedFormats[] = {AudioCodecType::PCM64Float, AudioCodecType::PCM16Fixed,
                                          AudioCodecType::Undefined};

// Zero and negative counts become 0; a plain cast would turn -1 into about four billion.
unsigned ToUnsigned(std::int64_t n) { return n <= 0 ? 0U : static_cast<unsigned>(n); }

}  // namespace

// Input and output are decoupled: _AddBytesToDecoder only queues bytes in the MPEG decoder, and
// _AddSamplesToBuffer later pulls samples out of that queue by calling Decode without new data.
class AudioDecoderMpeg1 final : public AudioDecoderBase {
 public:
  AudioDecoderMpeg1() : m_decoder(MPEG::Decoder::Create(nullptr)) {}

 protected:
  void _ResetDecoder() override {
    // The reset also undoes the decoder's binding to one output type, so the next Decode may use
    // another; false drops the stream description too.
    if (m_decoder) m_decoder->ResetDecoder(false);
  }
  const AudioCodecType* _GetSupportedSampleFormatList() override { return kDecodedFormats; }
  void _AddBytesToDecoder(const AudioBuffer& buffer) override {
    if (!m_decoder || buffer.GetMemoryPtr() == nullptr || buffer.GetDataSize() == 0) return;
    m_decoder->Append(buffer.GetMemoryPtr(), static_cast<unsigned>(buffer.GetDataSize()));
  }
  SampleCounter _AddSamplesToBuffer(AudioBuffer& buffer, const SampleCounter& offset, const SampleCounter& count,
                                    AudioCodecType type) override {
    const std::uint32_t channels = buffer.GetNumChannels();
    if (!m_decoder || channels == 0 || count.count <= 0) return SampleCounter(0);
    const auto [space, bytes] = buffer.GetBufferSpaceForWriting(offset, count);
    if (space == nullptr || bytes == 0) return SampleCounter(0);
    // Decode counts values of all channels, not sample frames: 1152 samples of two channels make a
    // capacity of 2304.
    const unsigned capacity = ToUnsigned(count.count) * channels;
    unsigned written = 0, clipped = 0, result = MPEG::kFailure;
    // The pointer type picks the Decode overload, and the first one used binds the decoder.
    // Another type without a reset in between gives kFailure, so zero samples.
    switch (type) {
      case AudioCodecType::PCM16Fixed:
        result = m_decoder->Decode(nullptr, 0, static_cast<short*>(space), capacity, written, clipped);
        break;
      case AudioCodecType::PCM32Fixed:
        result = m_decoder->Decode(nullptr, 0, static_cast<std::int32_t*>(space), capacity, written, clipped);
        break;
      case AudioCodecType::PCM32Float:
        result = m_decoder->Decode(nullptr, 0, static_cast<float*>(space), capacity, written);
        break;
      case AudioCodecType::PCM64Float:
        result = m_decoder->Decode(nullptr, 0, static_cast<double*>(space), capacity, written);
        break;
      default: throw std::logic_error("MPEG decoder asked for an unlisted sample type");
    }
    // kNeedMore passes this test, but it comes with written at 0 and so yields zero samples as
    // well.
    if (result == MPEG::kFailure || result == MPEG::kBroken) return SampleCounter(0);
    return SampleCounter(written / channels);
  }

 private:
  std::unique_ptr<MPEG::Decoder> m_decoder;
};

// _SetupEncoder makes the encoder and the frame size, _AddSamplesToEncoder appends coded bytes to
// m_out, and _GetDataFromEncoder hands that buffer over. _FlushEncoder drains what the codec still
// holds by the same route.
class AudioEncoderMpeg1 final : public AudioEncoderBase {
 public:
  ~AudioEncoderMpeg1() override = default;

  SampleCounter GetFrameSamples() const { return m_frameSamples; }
  // The pointer leads into the current encoder, so it is void once _CleanupEncoder or
  // _ResetEncoderState has run.
  const MPEG::EncoderSettings* GetSettings() const { return m_encoder ? &m_encoder->settings : nullptr; }

 protected:
  const AudioCodecType* _GetSupportedSampleFormatList() override { return kEncodedFormats; }
  void _CleanupEncoder() override {
    m_encoder.reset();
    m_out.reset();
    m_frameSamples = SampleCounter(0);
  }
  // The old encoder goes first and the members are set only after the last check, so a refused
  // format leaves no encoder and a frame size of 0.
  bool _SetupEncoder(const AudioFormat& format) override {
    _CleanupEncoder();
    MPEG::EncoderSettings settings;
    settings.SetDefaults(2);
    settings.inSampleRate = settings.outSampleRate = format.GetSampleFrequency();
    if (!settings.CheckSampleFrequency()) return false;
    settings.numChannels = static_cast<std::int32_t>(format.GetNumberOfChannels());
    const Mpeg1AudioCodecParameters* params = nullptr;
    Mpeg1AudioLayer layer = Mpeg1AudioLayer::Undefined;
    // params will point at the object held refers to, so held stays in scope until the last use of
    // params.
    CodecParametersPtr held = format.GetCodecSpecificParameters();
    if (format.GetCodecType() == AudioCodecType::MP2) {
      layer = Mpeg1AudioLayer::MP2;
      if (held) params = static_cast<Mp2AudioCodecParameters*>(*held);
    } else if (format.GetCodecType() == AudioCodecType::MP3) {
      layer = Mpeg1AudioLayer::MP3;
      if (held) params = static_cast<Mp3AudioCodecParameters*>(*held);
    } else {
      return false;
    }
    settings.layer = static_cast<std::uint16_t>(layer);
    // Used when the format has no codec parameters: 192 kbit/s, joint stereo, constant bit rate.
    unsigned wantedRate = 192, wantedMode = 1;
    settings.flags = MPEG::kFlagCbr;
    if (params != nullptr) {
      settings.flags = (params->formatFlags & 0xFU) | MPEG::kFlagCbr;
      wantedRate = params->bitRate;
      wantedMode = static_cast<unsigned>(params->mode);
    }
    settings.bitrate = settings.CheckSelectBitRate(wantedRate);
    settings.vbrMaxBitrate = 0;
    // One channel forces mono (3) whatever was asked. Otherwise 2 and 0 are kept and the rest
    // becomes joint stereo, so a wanted 3 on two channels gives 1.
    settings.mode = static_cast<std::uint16_t>(format.GetNumberOfChannels() == 1 ? 3
                                               : wantedMode == 2                 ? 2
                                               : wantedMode != 0                 ? 1
                                                                                 : 0);
    if (!settings.CheckSelectEncodingParameters()) return false;
    std::unique_ptr<MPEG::Encoder> encoder(MPEG::Encoder::Create(settings));
    if (!encoder) return false;
    m_encoder = std::move(encoder);
    m_frameSamples = SampleCounter(GetMpeg1AudioFrameSize(layer, settings.inSampleRate));
    return true;
  }
  void _ResetEncoderState() override {
    m_out.reset();
    if (!m_encoder) return;
    // Copied by value because the settings live inside the encoder destroyed on the next line. If
    // Create then returns null, later calls find no encoder and do nothing.
    const MPEG::EncoderSettings settings = m_encoder->settings;
    m_encoder.reset();
    m_encoder.reset(MPEG::Encoder::Create(settings));
  }
  // Feeds at most one codec frame per call and returns the samples taken; when nothing can be
  // encoded it returns the whole remainder.
  SampleCounter _AddSamplesToEncoder(const AudioBuffer& buffer, SampleCounter offset) override {
    const SampleCounter frames = buffer.GetNumPcmSamples();
    const SampleCounter rest = frames - offset;
    // An offset past the end makes rest negative, which is reported as 0.
    if (!m_encoder || m_frameSamples.count == 0 || offset >= frames) return rest.count > 0 ? rest : SampleCounter(0);
    // With 3000 samples left and a frame of 1152, successive calls take 1152, 1152 and 696.
    const SampleCounter n = rest < m_frameSamples ? rest : m_frameSamples;
    if (!_EnsureOut()) return rest;
    const std::size_t used = m_out->GetDataSize();
    // The data size covers the whole memory while the encoder writes behind the used bytes. Each
    // path below must then set the true size or drop the buffer.
    m_out->SetDataBufferSize(m_out->GetMemorySize(), false);
    unsigned char* at = m_out->GetMemoryPtr() + used;
    const unsigned room = static_cast<unsigned>(m_out->GetMemorySize() - used);
    const unsigned char* in = buffer.GetSampleMemoryPtrByOffset(offset);
    unsigned written = 0, result = MPEG::kBroken;
    if (in != nullptr && _GetInputType() == AudioCodecType::PCM16Fixed)
      result = m_encoder->Encode(reinterpret_cast<const short*>(in), ToUnsigned(n.count), at, room, written);
    else if (in != nullptr && _GetInputType() == AudioCodecType::PCM64Float)
      result = m_encoder->Encode(reinterpret_cast<const double*>(in), ToUnsigned(n.count), at, room, written);
    else {
      // Without this the unwritten tail would count as encoded data.
      m_out->SetDataBufferSize(used, false);
      return rest;
    }
    // Any other result, kNeedMore for lack of room included, discards the buffer along with bytes
    // gathered earlier.
    if (result != MPEG::kDone) {
      m_out.reset();
      return rest;
    }
    // written may be 0 while the codec is still collecting input; an empty buffer is then held
    // back by _GetDataFromEncoder.
    m_out->SetDataBufferSize(used + written, false);
    return n;
  }
  // Gives the buffer away, so the next _EnsureOut makes a new one, and moves the position on by
  // one frame per buffer.
  AudioBufferPtr _GetDataFromEncoder() override {
    if (!m_out || m_out->GetDataSize() == 0) return {};
    AudioBufferPtr out = std::move(m_out);
    m_out.reset();
    _Position() += m_frameSamples;
    return out;
  }
  AudioBufferPtr _FlushEncoder() override {
    if (!m_encoder || !_EnsureOut()) return {};
    const std::size_t used = m_out->GetDataSize();
    m_out->SetDataBufferSize(m_out->GetMemorySize(), false);
    unsigned written = 0;
    const unsigned room = static_cast<unsigned>(m_out->GetMemorySize() - used);
    // The tail goes behind bytes not yet fetched, so both leave in one buffer. If flushing fails,
    // the earlier bytes still go out.
    const unsigned result = m_encoder->Flush(m_out->GetMemoryPtr() + used, room, written);
    m_out->SetDataBufferSize(used + (result == MPEG::kDone ? written : 0U), false);
    return _GetDataFromEncoder();
  }

 private:
  // Needs m_encoder to be set; both callers test it first.
  bool _EnsureOut() {
    if (m_out) return true;
    // One frame of input plus what the codec may still hold makes at most this much.
    const unsigned size = m_encoder->GetOutputBufferSize(ToUnsigned(m_frameSamples.count));
    m_out = _CreateOutputAudioBuffer(size);
    if (!m_out) return false;
    m_out->SetDataBufferSize(0, false);
    return true;
  }

  std::unique_ptr<MPEG::Encoder> m_encoder;
  // 0 means not set up, and _AddSamplesToEncoder then encodes nothing.
  SampleCounter m_frameSamples{0};
  AudioBufferPtr m_out;
};

// One class serves both types, as the decoder reads the layer from each frame header.
std::shared_ptr<IAudioStreamDecoder> CreateAudioStreamDecoder(AudioCodecType type) {
  if (type != AudioCodecType::MP2 && type != AudioCodecType::MP3) return {};
  return std::make_shared<AudioDecoderMpeg1>();
}

// The type is only checked here; _SetupEncoder picks the layer from the format it is given.
std::shared_ptr<IAudioStreamEncoder> CreateAudioStreamEncoder(AudioCodecType type) {
  if (type != AudioCodecType::MP2 && type != AudioCodecType::MP3) return {};
  return std::make_shared<AudioEncoderMpeg1>();
}

}  // namespace media
