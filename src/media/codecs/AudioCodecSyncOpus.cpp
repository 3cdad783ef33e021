/*
 * Encodes PCM into Opus packets and decodes them through libopus, with the plain API for one or
 * two channels and the multistream API above that. Each direction keeps its libopus objects in a
 * State that Setup creates and that frees them. Encode and Decode both run their own Preprocess
 * first, which checks the buffers and sets m_nativeType, the sample type libopus will see; other
 * types go through m_conversion as float. Encode then makes one packet per frame, while Decode
 * sizes the output from the packet before decoding into it. The libopus state carries history
 * between calls, so packets must be handled in stream order.
 */
#include "media/codecs/AudioCodecSyncOpus.h"

#include <opus.h>
#include <opus_multistream.h>

#include <algorithm>

#include "mediatypes/OpusAudioCodecParameters.h"

// opus_strerror returns a static string, so the pointer stays good after the exception is gone.
const char* opus::ErrorException::what() const noexcept { return opus_strerror(m_code); }

namespace media {

namespace {

// Largest packet libopus makes of one frame of one stream (six 20 ms frames of 1275 bytes with
// their framing), plus the self-delimiting length of a multistream member.
constexpr std::uint32_t kLargestStreamPacket = 6 * 1276 + 4;

// The longest packet libopus decodes, in milliseconds.
constexpr std::uint32_t kLongestPacketMs = 120;

// Microseconds to samples per channel: 20000 at 48000 Hz is 20000 * 48 / 1000 = 960. Dividing the
// rate first keeps the product small, as 120000 * 48000 would not fit in 32 bits; it needs rates
// that are multiples of 1000, as the Opus rates are.
std::uint32_t FrameSamples(std::uint32_t frameMks, std::uint32_t rate) { return frameMks * (rate / 1000) / 1000; }

// The format's Opus record, given the layout every channel count needs and checked; null when
// the codecs cannot use it. From 3 channels on, a record without a layout gets one uncoupled
// stream per channel, in the format's own record.
OpusAudioCodecParameters* UsableParameters(const AudioFormat& format) {
  const CodecParametersPtr carried = format.GetCodecSpecificParameters();
  // The cast is unchecked, so both Setup methods test the codec type with IsOpusFormat before they
  // come here.
  auto* parameters = carried ? static_cast<OpusAudioCodecParameters*>(*carried) : nullptr;
  if (parameters == nullptr) return nullptr;
  const std::uint32_t channels = format.GetNumberOfChannels();
  // Mapping entries are single bytes and libopus takes 255 as a silent channel, so channel indices
  // have to stay below it.
  if (channels > 254) return nullptr;
  // Six channels without a layout become 6 streams, 0 coupled and the mapping 0 to 5. A record
  // with only one of the two fields filled is not completed here and goes to Validate as it is.
  if (channels > 2 && parameters->streams == 0 && parameters->channelMapping.empty()) {
    parameters->streams = channels;
    parameters->coupledStreams = 0;
    parameters->channelMapping.resize(channels);
    for (std::uint32_t i = 0; i < channels; ++i) parameters->channelMapping[i] = static_cast<std::uint8_t>(i);
  }
  if (!parameters->Validate(channels)) return nullptr;
  // A frame size without a duration would give every frame length as garbage.
  const std::uint32_t frameMks = parameters->GetFrameSizeMks();
  if (frameMks == opus::kNoFrameDuration || FrameSamples(frameMks, format.GetSampleFrequency()) == 0) return nullptr;
  return parameters;
}

bool IsOpusFormat(const AudioFormat& format) {
  return format.IsValidAudioFormat() && format.GetCodecType() == AudioCodecType::OPUS;
}

}  // namespace

const AudioCodecType supported_decoded_formats_opus[3] = {AudioCodecType::PCM32Float, AudioCodecType::PCM16Fixed,
                                                          AudioCodecType::Undefined};
const AudioCodecType AudioEncoderSyncOpus::supported_encoded_formats_opus[3] = {
    AudioCodecType::PCM32Float, AudioCodecType::PCM16Fixed, AudioCodecType::Undefined};

// ---- encoder --------------------------------------------------------------------------------

struct AudioEncoderSyncOpus::State {
  std::uint32_t sampleRate = 0;
  std::uint32_t channels = 0;
  // Stays 1 for the plain encoder, so that _PacketBytes can multiply by it in both cases.
  std::uint32_t streams = 1;
  std::uint32_t maxPacketBytes = 0;
  // After a successful creation exactly one of the two encoders is set, and this State owns it.
  OpusEncoder* plain = nullptr;
  OpusMSEncoder* multi = nullptr;

  State() = default;
  // A copy would destroy the same encoder a second time.
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    if (multi != nullptr) opus_multistream_encoder_destroy(multi);
    if (plain != nullptr) opus_encoder_destroy(plain);
  }

  // The plain encoder when there is one, else the multistream one.
  template <class... Args>
  int Ctl(int request, Args... args) {
    // The OPUS_SET and OPUS_GET macros expand to a request number and its argument, so one macro
    // fills both request and args; OPUS_RESET_STATE is a number alone and leaves args empty.
    return plain != nullptr ? opus_encoder_ctl(plain, request, args...)
                            : opus_multistream_encoder_ctl(multi, request, args...);
  }
};

// Defaulted here, where State is a complete type that m_state can destroy.
AudioEncoderSyncOpus::AudioEncoderSyncOpus() = default;
AudioEncoderSyncOpus::~AudioEncoderSyncOpus() = default;

void AudioEncoderSyncOpus::Reset() {
  Cleanup();
  m_nativeType = AudioCodecType::Undefined;
  m_encoded = 0;
  m_conversion.reset();
}

// Forgets the audio heard so far but keeps the encoder and its settings, so encoding can go on
// without another Setup. Reset, by contrast, gives up the encoder.
void AudioEncoderSyncOpus::ClearProcessingState() {
  ResetEncoderState();
  m_encoded = 0;
  m_conversion.reset();
}

void AudioEncoderSyncOpus::Cleanup() {
  m_state.reset();
  // A frame size of 0 makes Preprocess refuse input until a Setup has succeeded.
  m_frameSize = 0;
}

bool AudioEncoderSyncOpus::Setup(const AudioFormat& format) {
  if (!IsOpusFormat(format) || !format.GetCodecSpecificParameters()) return false;
  // A format refused above leaves the earlier encoder working. From here on it is gone, whatever
  // the outcome of the rest.
  Cleanup();
  const OpusAudioCodecParameters* parameters = UsableParameters(format);
  if (parameters == nullptr) return false;

  auto state = std::make_unique<State>();
  state->sampleRate = format.GetSampleFrequency();
  state->channels = format.GetNumberOfChannels();
  // The value goes to libopus unchanged, so the parameter's values have to be those of the
  // OPUS_APPLICATION constants.
  const int application = static_cast<int>(parameters->application);
  try {
    int error = OPUS_OK;
    if (state->channels <= 2) {
      state->plain = opus_encoder_create(static_cast<opus_int32>(state->sampleRate), static_cast<int>(state->channels),
                                         application, &error);
    } else {
      state->streams = parameters->streams;
      state->multi = opus_multistream_encoder_create(
          static_cast<opus_int32>(state->sampleRate), static_cast<int>(state->channels),
          static_cast<int>(parameters->streams), static_cast<int>(parameters->coupledStreams),
          parameters->channelMapping.data(), application, &error);
    }
    // Both kinds of failure are thrown to the handler just below, so they share one exit.
    if (error != OPUS_OK) throw opus::ErrorException(error);
    if (state->plain == nullptr && state->multi == nullptr) throw opus::ErrorException(OPUS_ALLOC_FAIL);
  } catch (const opus::ErrorException&) {
    return false;  // the half-made state goes with `state`
  }
  state->maxPacketBytes = parameters->maxEncodedLength;
  m_state = std::move(state);
  State& s = *m_state;

  // These tune the encoder; a refusal leaves libopus's own choice.
  s.Ctl(OPUS_SET_INBAND_FEC(parameters->packetsLossPercents > 0 ? 1 : 0));
  s.Ctl(OPUS_SET_PACKET_LOSS_PERC(parameters->packetsLossPercents));
  // DTX is switched only once the matching signal type was accepted: voice with DTX on, automatic
  // choice with it off.
  if (parameters->dtx) {
    if (s.Ctl(OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE)) == OPUS_OK) s.Ctl(OPUS_SET_DTX(1));
  } else {
    if (s.Ctl(OPUS_SET_SIGNAL(OPUS_AUTO)) == OPUS_OK) s.Ctl(OPUS_SET_DTX(0));
  }
  // Unlike the tuning above, a refusal of complexity, bitrate or VBR mode fails the Setup.
  if (s.Ctl(OPUS_SET_COMPLEXITY(parameters->complexity)) != OPUS_OK) return false;
  if (s.Ctl(OPUS_SET_BITRATE(parameters->bitrate)) != OPUS_OK) return false;
  if (s.Ctl(OPUS_SET_VBR(parameters->vbr ? 1 : 0)) != OPUS_OK) return false;
  // The constraint is sent only with VBR on, since libopus ignores it at constant bitrate.
  if (parameters->vbr && s.Ctl(OPUS_SET_VBR_CONSTRAINT(parameters->vbrConstraint ? 1 : 0)) != OPUS_OK) return false;
  // Set last on purpose of order: a failed return above leaves the 0 from Cleanup, and Preprocess
  // then refuses input even though m_state exists.
  m_frameSize = FrameSamples(parameters->GetFrameSizeMks(), s.sampleRate);
  return true;
}

void AudioEncoderSyncOpus::ResetEncoderState() {
  // Clears the signal history inside libopus; bitrate, complexity and the other settings stay.
  if (m_state) m_state->Ctl(OPUS_RESET_STATE);
}

const AudioCodecType* AudioEncoderSyncOpus::GetSupportedSampleFormatList() { return supported_encoded_formats_opus; }

std::optional<SampleCounter> AudioEncoderSyncOpus::GetLookAhead() const {
  if (!m_state) return SampleCounter(0);
  opus_int32 lookAhead = 0;
  // -1 tells a failed query from the 0 given before Setup.
  if (m_state->Ctl(OPUS_GET_LOOKAHEAD(&lookAhead)) != OPUS_OK) return SampleCounter(-1);
  return SampleCounter(lookAhead);
}

int AudioEncoderSyncOpus::SetBitrate(int bitrate) {
  if (!m_state) return -1;
  // Hands back the libopus status, not the rate: OPUS_OK, which is 0, on success and a negative
  // code on refusal.
  return m_state->Ctl(OPUS_SET_BITRATE(bitrate));
}

int AudioEncoderSyncOpus::GetCurrentBitrate() const {
  if (!m_state) return -1;
  opus_int32 bitrate = 0;
  if (m_state->Ctl(OPUS_GET_BITRATE(&bitrate)) != OPUS_OK) return -1;
  return bitrate;
}

std::uint64_t AudioEncoderSyncOpus::EstimateEncodedLength() const {
  const int bitrate = GetCurrentBitrate();
  if (!m_state || bitrate <= 0 || m_state->sampleRate == 0) return 0;
  // An average for one frame, not a limit: 64000 bit/s with 960 samples at 48000 Hz gives 8000 *
  // 960 / 48000 = 160 bytes. Room for packets is sized by _PacketBytes instead.
  return std::uint64_t(bitrate / 8) * std::uint64_t(m_frameSize) / m_state->sampleRate;
}

std::uint32_t AudioEncoderSyncOpus::_PacketBytes() const {
  // The limit for one packet: the configured maximum or what the streams can produce, whichever is
  // less. One stream can reach 6 * 1276 + 4 = 7660 bytes, so a configured 1500 wins. m_state must
  // exist.
  return std::min(m_state->maxPacketBytes, m_state->streams * kLargestStreamPacket);
}

bool AudioEncoderSyncOpus::Preprocess(const AlignedMemoryBufferPtr& out, const AudioBuffer& in,
                                      const SampleCounter& offset) {
  if (!m_state || m_frameSize == 0 || !out || offset.Get() < 0) return false;
  // libopus reads whole frames of its own channel count.
  if (!in.IsPcmAudioBuffer() || in.GetNumChannels() != m_state->channels) return false;
  const std::int64_t n = in.GetNumPcmSamples().Get() - offset.Get();
  // Only whole frames are taken: with a frame of 960, 1920 samples pass and 2000 are refused, so
  // no tail is left over in Encode.
  if (n < m_frameSize || n % m_frameSize != 0) return false;
  const AudioCodecType type = in.GetAudioCodecType();
  if (codec_detail::ListHolds(supported_encoded_formats_opus, type)) {
    m_nativeType = type;
    // An empty m_conversion is the sign by which Encode knows to read the input directly, so a
    // buffer from an earlier call has to go.
    m_conversion.reset();
  } else {
    m_nativeType = AudioCodecType::PCM32Float;
    if (!codec_detail::KeepOrMakeBuffer(m_conversion, *in.GetAudioFormat(), AudioCodecType::PCM32Float, n))
      return false;
  }
  // Room for the largest packet of each frame: 1920 samples in frames of 960 with a limit of 1500
  // bytes need 3000.
  return out->SetMemorySize(std::size_t(n / m_frameSize) * _PacketBytes(), false);
}

SampleCounter AudioEncoderSyncOpus::Encode(const AlignedMemoryBufferPtr& out, const AudioBuffer& in,
                                           const SampleCounter& offset) {
  // Also needed for its effects: it picks m_nativeType, prepares m_conversion and sizes out for
  // the loop below.
  if (!Preprocess(out, in, offset)) return 0;
  State& s = *m_state;
  const std::int64_t n = in.GetNumPcmSamples().Get() - offset.Get();
  const auto maxBytes = static_cast<opus_int32>(_PacketBytes());
  const auto frame = static_cast<int>(m_frameSize);
  out->SetDataSize(0);
  m_encoded = 0;
  while (m_encoded.Get() + m_frameSize <= n) {
    const AudioBuffer* source = &in;
    // Position in the input. The conversion buffer starts at the first encoded sample instead, so
    // there the position becomes m_encoded without the offset.
    SampleCounter at = offset + m_encoded;
    if (m_conversion) {
      m_conversion->CopyAudio(in, m_encoded, at, m_frameSize);
      source = m_conversion.get();
      at = m_encoded;
    }
    const unsigned char* pcm = source->GetSampleMemoryPtrByOffset(at);
    // With a callback each packet is built at the start of out and overwrites the one before, so
    // the listener must use it during the call. Without one, packets are appended at the current
    // data size.
    unsigned char* destination = out->GetMemoryPtr() + (OnEncodedData ? 0 : out->GetDataSize());
    // Kept when pcm is null, so a missing input pointer ends in the same failure branch as a
    // libopus error.
    opus_int32 length = OPUS_BAD_ARG;
    if (pcm != nullptr && m_nativeType == AudioCodecType::PCM16Fixed) {
      const auto* samples = reinterpret_cast<const opus_int16*>(pcm);
      length = s.plain ? opus_encode(s.plain, samples, frame, destination, maxBytes)
                       : opus_multistream_encode(s.multi, samples, frame, destination, maxBytes);
    } else if (pcm != nullptr) {
      const auto* samples = reinterpret_cast<const float*>(pcm);
      length = s.plain ? opus_encode_float(s.plain, samples, frame, destination, maxBytes)
                       : opus_multistream_encode_float(s.multi, samples, frame, destination, maxBytes);
    }
    std::int64_t samples = length;
    if (length >= 0) {
      // The sample count is read back from the packet: 3 frames of 960 give 2880. For multistream
      // packets this reads the first stream's header, which serves for all because the streams
      // share one duration. A negative frame count is an error code and is passed on.
      const int frames = opus_packet_get_nb_frames(destination, length);
      samples = frames < 0 ? frames
                           : std::int64_t{frames} *
                                 opus_packet_get_samples_per_frame(destination, static_cast<opus_int32>(s.sampleRate));
    }
    // The callback hears of a failure as 0 bytes with the error code in place of the sample count.
    // The whole call then returns 0, even if earlier packets were already delivered.
    if (length < 0 || samples <= 0) {
      if (OnEncodedData) OnEncodedData(destination, 0, SampleCounter(samples));
      out->SetDataSize(0);
      return 0;
    }
    if (length > 0) {
      if (OnEncodedData) {
        // The size is set before the callback runs, so a listener that looks at out sees this
        // packet's length.
        out->SetDataSize(std::size_t(length));
        OnEncodedData(destination, static_cast<unsigned long>(length), SampleCounter(samples));
      } else {
        out->SetDataSize(out->GetDataSize() + std::size_t(length));
      }
    }
    m_encoded += samples;
  }
  return m_encoded;
}

// ---- decoder --------------------------------------------------------------------------------

struct AudioDecoderSyncOpus::State {
  std::uint32_t sampleRate = 0;
  std::uint32_t channels = 0;
  std::int64_t frameLength = 0;
  OpusDecoder* plain = nullptr;
  OpusMSDecoder* multi = nullptr;
  OpusRepacketizer* repacketizer = nullptr;  // only with the multistream decoder

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  // Each pointer is tested because a Setup that fails midway destroys a State with only some of
  // them made.
  ~State() {
    if (repacketizer != nullptr) opus_repacketizer_destroy(repacketizer);
    if (multi != nullptr) opus_multistream_decoder_destroy(multi);
    if (plain != nullptr) opus_decoder_destroy(plain);
  }

  // Decodes into pcm (room for maxSamples frames); a null packet conceals.
  int Decode(const unsigned char* packet, opus_int32 length, void* pcm, int maxSamples, bool isFloat) {
    // The closing 0 in each call turns off decoding of in-band error correction data. With a null
    // packet libopus fills maxSamples frames, so the caller has to pass the length of the missing
    // audio there.
    if (isFloat) {
      auto* samples = static_cast<float*>(pcm);
      return plain ? opus_decode_float(plain, packet, length, samples, maxSamples, 0)
                   : opus_multistream_decode_float(multi, packet, length, samples, maxSamples, 0);
    }
    auto* samples = static_cast<opus_int16*>(pcm);
    return plain ? opus_decode(plain, packet, length, samples, maxSamples, 0)
                 : opus_multistream_decode(multi, packet, length, samples, maxSamples, 0);
  }
};

AudioDecoderSyncOpus::AudioDecoderSyncOpus() = default;
AudioDecoderSyncOpus::~AudioDecoderSyncOpus() = default;

bool AudioDecoderSyncOpus::Setup(const AudioFormat& format) {
  if (!IsOpusFormat(format)) return false;
  m_format = format;
  const OpusAudioCodecParameters* parameters = UsableParameters(format);
  if (parameters == nullptr) return false;

  auto state = std::make_unique<State>();
  state->sampleRate = format.GetSampleFrequency();
  state->channels = format.GetNumberOfChannels();
  try {
    int error = OPUS_OK;
    if (state->channels <= 2) {
      state->plain =
          opus_decoder_create(static_cast<opus_int32>(state->sampleRate), static_cast<int>(state->channels), &error);
    } else {
      state->multi = opus_multistream_decoder_create(
          static_cast<opus_int32>(state->sampleRate), static_cast<int>(state->channels),
          static_cast<int>(parameters->streams), static_cast<int>(parameters->coupledStreams),
          parameters->channelMapping.data(), &error);
      // The repacketizer is made only after the decoder succeeded; otherwise the decoder's own
      // error is the one reported below.
      if (error == OPUS_OK) {
        state->repacketizer = opus_repacketizer_create();
        if (state->repacketizer == nullptr) throw opus::ErrorException(OPUS_ALLOC_FAIL);
        opus_repacketizer_init(state->repacketizer);
      }
    }
    if (error != OPUS_OK) throw opus::ErrorException(error);
    if (state->plain == nullptr && state->multi == nullptr) throw opus::ErrorException(OPUS_ALLOC_FAIL);
  } catch (const opus::ErrorException&) {
    return false;  // the decoder there before stays
  }
  state->frameLength = FrameSamples(parameters->GetFrameSizeMks(), state->sampleRate);
  // Replaces the old decoder only when the new one is complete; the move also destroys the old
  // one.
  m_state = std::move(state);
  return true;
}

void AudioDecoderSyncOpus::Reset() {
  if (m_state) {
    // The reset clears decoding history only, so the decoder is ready for a new stream without
    // another Setup.
    if (m_state->plain != nullptr) opus_decoder_ctl(m_state->plain, OPUS_RESET_STATE);
    if (m_state->multi != nullptr) opus_multistream_decoder_ctl(m_state->multi, OPUS_RESET_STATE);
    if (m_state->repacketizer != nullptr) opus_repacketizer_init(m_state->repacketizer);
  }
  m_conversion.reset();
  m_nativeType = AudioCodecType::Undefined;
}

const AudioCodecType* AudioDecoderSyncOpus::GetSupportedSampleFormatList() { return supported_decoded_formats_opus; }

SampleCounter AudioDecoderSyncOpus::GetNumEncodedSamples(const unsigned char* data, unsigned long length) const {
  if (!m_state) return 0;
  // An empty packet stands for a lost one and counts as one configured frame, which is how much
  // Decode then conceals.
  if (length == 0) return m_state->frameLength;
  if (data == nullptr || length > 0x7FFFFFFF) return 0;
  const int frames = opus_packet_get_nb_frames(data, static_cast<opus_int32>(length));
  if (frames < 0) return 0;
  const std::int64_t samples =
      std::int64_t{frames} * opus_packet_get_samples_per_frame(data, static_cast<opus_int32>(m_state->sampleRate));
  // At 48000 Hz the limit is 5760 samples; a header claiming 7 frames of 960 gives 6720 and is
  // answered with 0. Decode sizes its output from this result, so the limit also bounds that
  // growth.
  if (samples > std::int64_t{m_state->sampleRate} * kLongestPacketMs / 1000) return 0;
  return samples;
}

unsigned AudioDecoderSyncOpus::GetNumEncodedChannels(const unsigned char* data, unsigned long length) const {
  if (!m_state) return 0;
  // The first byte of a multistream packet describes just one of its streams, so the configured
  // count is given instead. For a plain packet the answer is the packet's own 1 or 2, which may
  // differ from the decoder's channel count.
  if (data == nullptr || length == 0 || m_state->multi != nullptr) return m_state->channels;
  const int channels = opus_packet_get_nb_channels(data);
  return channels < 0 ? 0u : static_cast<unsigned>(channels);
}

SampleCounter AudioDecoderSyncOpus::GetNumSamplesPerFrame() const {
  const CodecParametersPtr carried = m_format.GetCodecSpecificParameters();
  const auto* parameters = carried ? static_cast<OpusAudioCodecParameters*>(*carried) : nullptr;
  if (parameters == nullptr) return 0;
  const std::uint32_t frameMks = parameters->GetFrameSizeMks();
  if (frameMks == opus::kNoFrameDuration) return 0;
  // Multiplies before dividing, so it needs 64 bits: 20000 * 48000 / 1000000 = 960. It reads the
  // stored format and not m_state, giving 0 while that format has no Opus parameters.
  return static_cast<std::int64_t>(std::uint64_t{frameMks} * m_format.GetSampleFrequency() / 1000000);
}

bool AudioDecoderSyncOpus::Preprocess(const AlignedMemoryBufferPtr&, const AudioBuffer& out,
                                      const SampleCounter& offset) {
  // The payload is not checked, because a missing one is a valid request for concealment.
  if (!m_state || !out.IsValidAudioBuffer() || !out.IsPcmAudioBuffer() || offset.Get() < 0) return false;
  // libopus writes whole frames of its own channel count.
  if (out.GetNumChannels() != m_state->channels) return false;
  const AudioCodecType type = out.GetAudioCodecType();
  if (codec_detail::ListHolds(supported_decoded_formats_opus, type)) {
    m_nativeType = type;
    m_conversion.reset();
  } else {
    // Only the type is chosen here; the float buffer is made in Decode, once the packet's length
    // in samples is known.
    m_nativeType = AudioCodecType::PCM32Float;
  }
  return true;
}

SampleCounter AudioDecoderSyncOpus::Decode(const AlignedMemoryBufferPtr& payload, AudioBuffer& out,
                                           const SampleCounter& offset) {
  if (!Preprocess(payload, out, offset)) return 0;
  // Frames are appended at the offset; a gap before it would hold no audio.
  if (offset > out.GetNumPcmSamples()) return 0;
  State& s = *m_state;
  const unsigned char* packet = payload ? payload->GetMemoryPtr() : nullptr;
  const std::size_t length = packet != nullptr ? payload->GetDataSize() : 0;
  // A null payload, null memory and a data size of 0 all become a null packet with length 0, the
  // form in which libopus conceals a loss.
  if (length == 0) packet = nullptr;
  // libopus writes what the packet holds: the room for it is made first.
  const std::int64_t expected = GetNumEncodedSamples(packet, length).Get();
  // Starts as a failure, so each step skipped below ends in the same exit.
  std::int64_t decoded = -1;
  if (expected > 0) {
    void* pcm = nullptr;
    if (out.GetAudioCodecType() == m_nativeType) {
      // The pointer is taken after the resize, since growing the buffer may move its memory.
      // Samples of the native type are decoded straight into out, without a copy.
      if (out.SetPcmSampleSize(offset + expected, false)) pcm = out.GetSampleMemoryPtrByOffset(offset);
    } else if (codec_detail::KeepOrMakeBuffer(m_conversion, *out.GetAudioFormat(), AudioCodecType::PCM32Float,
                                              expected)) {
      pcm = m_conversion->GetMemoryPtr();
    }
    if (pcm != nullptr) {
      decoded = s.Decode(packet, static_cast<opus_int32>(length), pcm, static_cast<int>(expected),
                         m_nativeType == AudioCodecType::PCM32Float);
    }
  }
  if (decoded <= 0) {
    // Cuts out back to the offset, so room made for the packet does not remain as if it were
    // audio.
    out.SetPcmSampleSize(offset, false);
    return -1;
  }
  // In the conversion case the decoded floats are still in m_conversion and are changed to out's
  // type here; a short copy counts as a failure.
  if (out.GetAudioCodecType() != m_nativeType &&
      out.CopyAudio(*m_conversion, offset, 0, decoded) != SampleCounter(decoded)) {
    out.SetPcmSampleSize(offset, false);
    return -1;
  }
  // The buffer was sized for the expected count, so it is set to what libopus really wrote.
  out.SetPcmSampleSize(offset + decoded, false);
  return decoded;
}

}  // namespace media
