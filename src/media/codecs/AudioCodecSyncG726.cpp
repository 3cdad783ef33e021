/*
 * Turns 16-bit mono PCM into G.726 codes and back, with one spandsp context per direction. Setup
 * on either side builds a fresh CodecImplG7XX, whose Init maps the parameters to library constants
 * and creates the context it owns; without a context Encode and Decode return 0. Encode checks its
 * input through Preprocess, converts it when it is not already 16-bit and codes everything from
 * the offset in one library call. Decode goes through m_samples before the caller's buffer. Both
 * library calls move the context's ADPCM state on, so audio has to be passed in stream order.
 */
#include "media/codecs/AudioCodecSyncG726.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

// After the standard headers: telephony.h declares math helpers <cmath> must see first.
#include <spandsp/telephony.h>
// g726.h needs the declarations of telephony.h.
#include <spandsp/g726.h>

namespace g726 {

namespace {

int LibraryCoding(EncodingType encoding) {
  switch (encoding) {
    case EncodingType::Ulaw: return G726_ENCODING_ULAW;
    case EncodingType::Alow: return G726_ENCODING_ALAW;
    default: return G726_ENCODING_LINEAR;
  }
}

int LibraryPacking(PackingType packing) {
  switch (packing) {
    case PackingType::Left: return G726_PACKING_LEFT;
    case PackingType::Right: return G726_PACKING_RIGHT;
    default: return G726_PACKING_NONE;
  }
}

}  // namespace

CodecImplG7XX::~CodecImplG7XX() { Cleanup(); }

// Clearing the pointer lets this run more than once, and HasContext is false from here on.
void CodecImplG7XX::Cleanup() {
  if (m_context != nullptr) g726_free(m_context);
  m_context = nullptr;
}

bool CodecImplG7XX::Init(const media::G726AudioCodecParametersData& parameters) {
  if (!parameters.IsValidFrameSize(parameters.GetFrameSizeSamples())) return false;
  m_frameLength = parameters.GetFrameSizeSamples();
  const int bitrate = static_cast<int>(parameters.GetBitrate());
  const int coding = LibraryCoding(parameters.GetEncoding());
  const int packing = LibraryPacking(parameters.GetPacking());
  // A null first argument makes the library allocate a context. The old one is released only
  // afterwards. When the library refuses the settings, null is stored, so HasContext turns false.
  g726_state_t* context = g726_init(nullptr, bitrate, coding, packing);
  Cleanup();
  m_context = context;
  m_bitrate = bitrate;
  m_coding = coding;
  m_packing = packing;
  return m_context != nullptr;
}

// A packed code takes bitrate / 8000 bits: 16000 gives 2 and 40000 gives 5. Unpacked codes take a
// whole byte each, whatever the rate.
std::uint32_t CodecImplG7XX::PayloadBitsPerSample() const {
  if (m_context == nullptr) return 0;
  return m_packing == G726_PACKING_NONE ? 8 : static_cast<std::uint32_t>(m_bitrate / 8000);
}

// For example, 160 samples of 4 bits make 640 bits, so 80 bytes; 161 samples of 3 bits make 483
// bits, which do not fill whole bytes, so the answer is 0. The product is 64-bit because a large
// sample count times 8 can pass 32 bits.
unsigned CodecImplG7XX::EstimateEncodedLength(unsigned samples) const {
  const std::uint64_t bits = std::uint64_t{samples} * PayloadBitsPerSample();
  return bits % 8 == 0 ? static_cast<unsigned>(bits / 8) : 0;
}

int CodecImplG7XX::GetCurrentBitrate() const { return m_context != nullptr ? m_bitrate : -1; }

int CodecImplG7XX::SetBitrate(int bitrate) {
  if (m_context == nullptr) return -1;
  // Passing the existing context restarts it in place, so its ADPCM history is lost with the old
  // rate. Coding and packing are passed again because the library takes all settings together.
  if (g726_init(m_context, bitrate, m_coding, m_packing) == nullptr) {
    Cleanup();
    return -1;
  }
  m_bitrate = bitrate;
  return bitrate;
}

unsigned CodecImplG7XX::GetNumEncodedSamples(unsigned long bytes) const {
  const std::uint32_t bits = PayloadBitsPerSample();
  if (bits == 0) return 0;
  // Rounds down to whole codes: 100 bytes of 3-bit codes hold 800 bits and give 266. The clamp
  // keeps the result within unsigned.
  return static_cast<unsigned>(std::min<std::uint64_t>(std::uint64_t{bytes} * 8 / bits, UINT_MAX));
}

}  // namespace g726

namespace media {

namespace {

constexpr std::uint32_t kRate = 8000;

// The G.726 parameters of an 8000 Hz mono G726 format the codecs accept: linear samples (the
// library's buffers are 16-bit linear) and a frame of whole bytes that is not empty.
const G726AudioCodecParameters* UsableParameters(const AudioFormat& format) {
  const CodecParametersPtr carried = format.GetCodecSpecificParameters();
  // The cast has no run-time check, so the codec type must be known to be G726 first; SetupImpl
  // calls IsG726Format before this.
  const auto* parameters = carried ? static_cast<G726AudioCodecParameters*>(*carried) : nullptr;
  if (parameters == nullptr || parameters->GetEncoding() != g726::EncodingType::Linear) return nullptr;
  const std::uint32_t frame = parameters->GetFrameSizeSamples();
  if (frame == 0 || !parameters->IsValidFrameSize(frame)) return nullptr;
  return parameters;
}

bool IsG726Format(const AudioFormat& format) {
  return format.IsValidAudioFormat() && format.GetCodecType() == AudioCodecType::G726 &&
         format.GetSampleFrequency() == kRate && format.GetNumberOfChannels() == 1;
}

// Set-up shared by both directions: a new implementation, then the parameters' checks and the
// library context. Buffers are sized by the audio that comes, never by a frame length read from
// a peer.
template <class Impl>
bool SetupImpl(const AudioFormat& format, std::unique_ptr<Impl>& impl) {
  // A format of the wrong kind leaves the earlier implementation in place. Past this check the old
  // one is replaced, and if the parameters are then refused the new one has no context, which is
  // why users test HasContext as well as the pointer.
  if (!IsG726Format(format)) return false;
  impl = std::make_unique<Impl>();
  const G726AudioCodecParameters* parameters = UsableParameters(format);
  return parameters != nullptr && impl->Init(*parameters);
}

}  // namespace

// The list is handed out as a bare pointer without a count, so the closing Undefined is what marks
// its end.
const AudioCodecType supported_encoded_formats_g726[5] = {AudioCodecType::PCM32Float, AudioCodecType::PCM16Fixed,
                                                          AudioCodecType::PCM24Fixed, AudioCodecType::PCM32Fixed,
                                                          AudioCodecType::Undefined};
const AudioCodecType supported_decoded_formats_g726[5] = {AudioCodecType::PCM32Float, AudioCodecType::PCM16Fixed,
                                                          AudioCodecType::PCM24Fixed, AudioCodecType::PCM32Fixed,
                                                          AudioCodecType::Undefined};

// ---- encoder --------------------------------------------------------------------------------

void AudioEncoderSyncG726::Cleanup() {
  m_impl.reset();
  m_conversion.reset();
}

bool AudioEncoderSyncG726::Setup(const AudioFormat& format) {
  m_conversion.reset();
  return SetupImpl(format, m_impl);
}

const AudioCodecType* AudioEncoderSyncG726::GetSupportedSampleFormatList() { return supported_encoded_formats_g726; }

std::optional<SampleCounter> AudioEncoderSyncG726::GetFrameSize() const {
  if (!m_impl) return std::nullopt;
  return SampleCounter(m_impl->GetFrameLength());
}

int AudioEncoderSyncG726::SetBitrate(int bitrate) { return m_impl ? m_impl->SetBitrate(bitrate) : -1; }

int AudioEncoderSyncG726::GetCurrentBitrate() const { return m_impl ? m_impl->GetCurrentBitrate() : -1; }

std::uint64_t AudioEncoderSyncG726::EstimateEncodedLength() const {
  return m_impl ? m_impl->EstimateEncodedLength() : 0;
}

bool AudioEncoderSyncG726::Preprocess(const AlignedMemoryBufferPtr& out, const AudioBuffer& in,
                                      const SampleCounter& offset) {
  if (!m_impl || !m_impl->HasContext() || !out || offset.Get() < 0) return false;
  if (!in.IsPcmAudioBuffer() || in.GetNumChannels() != 1) return false;
  const std::uint64_t memory = out->GetMemorySize();
  // Asks for one byte more than a whole frame codes to: a frame of 160 samples at 4 bits gives 80,
  // so 81 bytes is the least accepted.
  if (memory == 0 || memory < std::uint64_t{m_impl->EstimateEncodedLength()} + 1) return false;
  const std::int64_t n = in.GetNumPcmSamples().Get() - offset.Get();
  // The upper limit keeps n, and its bits at up to 8 per code, within int, the type of the
  // library's length argument.
  if (n < std::int64_t{m_impl->GetFrameLength()} || n > INT_MAX / 8) return false;
  // Bits short of a byte carried from the last call make at most the rounded-up count.
  const std::uint64_t coded = (std::uint64_t(n) * m_impl->PayloadBitsPerSample() + 7) / 8;
  return coded <= memory;
}

SampleCounter AudioEncoderSyncG726::Encode(const AlignedMemoryBufferPtr& out, const AudioBuffer& in,
                                           const SampleCounter& offset) {
  if (!Preprocess(out, in, offset)) return 0;
  const std::int64_t n = in.GetNumPcmSamples().Get() - offset.Get();
  const unsigned char* samples = nullptr;
  // 16-bit input is read in place from the offset. Other types are copied to the start of
  // m_conversion, and a short copy leaves samples null, so nothing reaches the library and its
  // state does not move.
  if (in.GetAudioCodecType() == AudioCodecType::PCM16Fixed) {
    samples = in.GetSampleMemoryPtrByOffset(offset);
  } else if (codec_detail::KeepOrMakeBuffer(m_conversion, *in.GetAudioFormat(), AudioCodecType::PCM16Fixed, n) &&
             m_conversion->CopyAudio(in, 0, offset, n) == SampleCounter(n)) {
    samples = m_conversion->GetMemoryPtr();
  }
  if (samples == nullptr) return 0;
  const int bytes = g726_encode(m_impl->Context(), out->GetMemoryPtr(), reinterpret_cast<const std::int16_t*>(samples),
                                static_cast<int>(n));
  if (bytes > 0) out->SetDataSize(std::size_t(bytes));
  if (OnEncodedData)
    OnEncodedData(out->GetMemoryPtr(), static_cast<unsigned long>(bytes > 0 ? bytes : 0), SampleCounter(n));
  return n;
}

// ---- decoder --------------------------------------------------------------------------------

bool AudioDecoderSyncG726::Setup(const AudioFormat& format) { return SetupImpl(format, m_impl); }

const AudioCodecType* AudioDecoderSyncG726::GetSupportedSampleFormatList() { return supported_decoded_formats_g726; }

SampleCounter AudioDecoderSyncG726::GetNumEncodedSamples(const unsigned char*, unsigned long length) const {
  // The data is not looked at: each code has the same size, so the length alone gives the count.
  return m_impl ? SampleCounter(m_impl->GetNumEncodedSamples(length)) : SampleCounter(0);
}

SampleCounter AudioDecoderSyncG726::GetNumSamplesPerFrame() const {
  return m_impl ? SampleCounter(m_impl->GetFrameLength()) : SampleCounter(0);
}

SampleCounter AudioDecoderSyncG726::Decode(const AlignedMemoryBufferPtr& payload, AudioBuffer& out,
                                           const SampleCounter& offset) {
  if (!m_impl || !m_impl->HasContext() || !payload || payload->GetMemoryPtr() == nullptr) return 0;
  if (!out.IsValidAudioBuffer() || !out.IsPcmAudioBuffer() || out.GetNumChannels() != 1 || offset.Get() < 0) return 0;
  const std::size_t bytes = payload->GetDataSize();
  if (bytes == 0 || bytes > INT_MAX / 8) return 0;
  // Bits carried from the last payload may complete one code more than the payload holds.
  const std::size_t most = std::size_t(m_impl->GetNumEncodedSamples(bytes)) + 1;
  if (m_samples.size() < most) m_samples.resize(most);
  const int decoded =
      g726_decode(m_impl->Context(), m_samples.data(), payload->GetMemoryPtr(), static_cast<int>(bytes));
  if (decoded <= 0) return 0;
  const SampleCounter written = out.PutAudioToBuffer(m_samples.data(), decoded, 1, false, offset, 0, decoded);
  // A partial write counts as nothing written, though the context has already moved past this
  // payload.
  return written == SampleCounter(decoded) ? written : SampleCounter(0);
}

}  // namespace media
