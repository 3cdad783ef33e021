/*
 * Encodes PCM into packets that leave out muted channels, and decodes such packets into a PCM
 * buffer. Encode turns the input into float if needed and calls _BuildPacket until the input is
 * used up. A noise gate per channel decides which channels a packet carries, and so whether it is
 * native (all), compressed (some, named by a mask) or silent (none, just a frame count). The gates
 * keep their state across packets and calls, the mask lasts for one packet. The decoder takes the
 * kind from each packet and needs nothing from earlier ones.
 */
#include "media/codecs/AudioCodecSyncCompressedPcm.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "dsp/SampleConvert.h"
#include "dsp/SampleRule.h"
#include "mediatypes/CompressedPcmAudioCodecParameters.h"

namespace media {

namespace {

constexpr AudioCodecType kEncoderFormats[] = {AudioCodecType::PCM32Float, AudioCodecType::Undefined};
constexpr AudioCodecType kDecoderFormats[] = {AudioCodecType::PCM32Float, AudioCodecType::PCM16Fixed,
                                              AudioCodecType::Undefined};

// The gate's level detector as the encoder runs it; the release differs from the gate's own.
constexpr double kGateAttackMs = 0.016927;
constexpr double kGateReleaseMs = 28.912;

// A silent packet counts its frames in 16 bits.
constexpr std::int64_t kMaxSilentFrames = 0xFFFF;

// The compressed-PCM parameters of a format that passes their check, with at least one sample
// per frame; null otherwise.
const CompressedPcmAudioCodecParameters* UsableParameters(const AudioFormat& format, std::int64_t& samplesPerFrame) {
  if (!format.IsValidAudioFormat() || format.GetCodecType() != AudioCodecType::CompressedPCM) return nullptr;
  const CodecParametersPtr carried = format.GetCodecSpecificParameters();
  const auto* parameters = carried ? static_cast<CompressedPcmAudioCodecParameters*>(*carried) : nullptr;
  if (parameters == nullptr || !parameters->IsValid(format)) return nullptr;
  // The product is formed in 64 bits so that a long frame at a high rate does not overflow 32, and
  // the division drops a part sample: 20 ms at 48000 Hz give 960 samples, 5 ms at 44100 Hz give
  // 220.
  samplesPerFrame =
      static_cast<std::int64_t>(std::uint64_t{parameters->frameLengthMs} * format.GetSampleFrequency() / 1000);
  return samplesPerFrame > 0 ? parameters : nullptr;
}

// Calls f(type_identity<T>) for the packet sample type.
template <class F>
void ForPacketType(AudioCodecType type, F&& f) {
  switch (type) {
    case AudioCodecType::PCM16Fixed: f(std::type_identity<short>{}); break;
    case AudioCodecType::PCM24Fixed: f(std::type_identity<Sample24>{}); break;
    case AudioCodecType::PCM32Fixed: f(std::type_identity<int>{}); break;
    case AudioCodecType::PCM32Float: f(std::type_identity<float>{}); break;
    default: break;
  }
}

// Calls f(type_identity<D>, type_identity<S>) for the output's and the packet's sample types,
// once, outside every sample loop; false when either names none.
template <class F>
bool ForOutputAndPacketTypes(const PcmFormatInfo& out, AudioCodecType packet, F&& f) {
  bool done = false;
  dsp::ForSampleFormat(out.bitsPerSample, out.isFloat, [&](auto d) {
    ForPacketType(packet, [&](auto s) {
      f(d, s);
      done = true;
    });
  });
  return done;
}

// The samples of the carried channels of each frame, converted one by one; packet bytes have no
// alignment, so every sample is stored through memcpy.
template <class D>
unsigned char* PutCarriedSamples(unsigned char* at, const float* frames, std::int64_t count, std::uint32_t channels,
                                 const std::uint32_t* carried, std::uint32_t present) {
  for (std::int64_t j = 0; j < count; ++j) {
    const float* frame = frames + j * channels;
    for (std::uint32_t i = 0; i < present; ++i) {
      const D v = dsp::ConvertSample<D, float>(frame[carried[i]]);
      std::memcpy(at, &v, sizeof(D));
      at += sizeof(D);
    }
  }
  return at;
}

// Frames of a compressed packet into interleaved frames of D: carried channels converted,
// the others silent.
template <class D, class S>
void TakeCarriedSamples(D* out, const unsigned char* payload, const unsigned char* mask, std::int64_t count,
                        std::uint32_t channels) {
  for (std::int64_t j = 0; j < count; ++j) {
    for (std::uint32_t i = 0; i < channels; ++i, ++out) {
      // The payload holds samples of the carried channels alone, so it moves on only at a set bit.
      // Channel 10, for example, is bit 2 of mask byte 1.
      if ((mask[i / 8] >> (i % 8)) & 1u) {
        S v;
        std::memcpy(&v, payload, sizeof(S));
        payload += sizeof(S);
        *out = dsp::ConvertSample<D, S>(v);
      } else {
        *out = dsp::Silence<D>();
      }
    }
  }
}

// Whether samples of that many bytes cannot be read in place (three-byte samples are bytes).
bool IsMisaligned(const void* p, std::size_t bytesPerSample) {
  const std::size_t alignment = bytesPerSample == 3 ? 1 : bytesPerSample;
  return reinterpret_cast<std::uintptr_t>(p) % alignment != 0;
}

}  // namespace

// ---- encoder --------------------------------------------------------------------------------

void AudioEncoderSyncCompressedPcm::Reset() {
  Cleanup();
  m_inputType = AudioCodecType::Undefined;
}

// Keeps the set-up, unlike Cleanup: the gates start afresh, the mask is emptied and the conversion
// buffer is let go, so the next Encode works without another Setup.
void AudioEncoderSyncCompressedPcm::ClearProcessingState() {
  ResetEncoderState();
  m_conversion.reset();
  m_position = 0;
}

void AudioEncoderSyncCompressedPcm::Cleanup() {
  m_state.reset();
  m_conversion.reset();
  m_samplesPerFrame = 0;
  m_position = 0;
  m_inputType = AudioCodecType::Undefined;
}

bool AudioEncoderSyncCompressedPcm::Setup(const AudioFormat& format) {
  std::int64_t samplesPerFrame = 0;
  const CompressedPcmAudioCodecParameters* parameters = UsableParameters(format, samplesPerFrame);
  if (parameters == nullptr) return false;
  // The parameters are checked first, so a refused format leaves the earlier set-up working. From
  // here on that one is gone; the new state is moved in only after every gate has accepted its
  // settings, so m_state is either null or complete.
  Cleanup();

  auto state = std::make_unique<State>();
  state->packetFormat = format;
  state->packetFormat.SetCodecType(parameters->pcmCodecType);
  state->pcmType = parameters->pcmCodecType;
  state->bytesPerSample = GetPcmFormatInfo(parameters->pcmCodecType).bytesPerSample;
  state->channels = format.GetNumberOfChannels();
  state->samplesPerFrame = samplesPerFrame;
  state->maxEncodedLength = parameters->maxEncodedLength;
  state->compressedHeaderSize = static_cast<std::uint32_t>(PcmPacketHeaderCompressed::HeaderSize(state->channels));
  state->mask.resize(state->channels);
  state->opened.resize(state->channels);
  state->gates.resize(state->channels);
  dsp::NoiseGateControlPars gate;
  gate.sampleFreq = format.GetSampleFrequency();
  gate.gateThresholdDB = parameters->noiseGate.thresholdDb;
  gate.gateMuteDelayMs = parameters->noiseGate.delayMs;
  gate.attackTimeMs = kGateAttackMs;
  gate.releaseTimeMs = kGateReleaseMs;
  for (dsp::NoiseGateControl& g : state->gates) {
    if (!g.Setup(gate)) return false;
    g.Reset();
  }
  m_state = std::move(state);
  m_samplesPerFrame = samplesPerFrame;
  return true;
}

void AudioEncoderSyncCompressedPcm::ResetEncoderState() {
  if (!m_state) return;
  m_state->mask.reset();
  for (dsp::NoiseGateControl& g : m_state->gates) g.Reset();
}

const AudioCodecType* AudioEncoderSyncCompressedPcm::GetSupportedSampleFormatList() { return kEncoderFormats; }

std::uint64_t AudioEncoderSyncCompressedPcm::EstimateEncodedLength() const {
  if (!m_state) return 0;
  const State& s = *m_state;
  // Sized as a native packet: 2 channels of 3 bytes and 960 samples give 2 * 3 * 960 + 2 = 5762
  // bytes, unless maxEncodedLength is lower.
  const std::uint64_t native = std::uint64_t{s.channels} * s.bytesPerSample * std::uint64_t(s.samplesPerFrame) + 2;
  return std::min(s.maxEncodedLength, native);
}

std::uint64_t AudioEncoderSyncCompressedPcm::_PacketBound() const {
  const State& s = *m_state;
  const std::uint64_t largest =
      s.compressedHeaderSize + std::uint64_t{s.channels} * s.bytesPerSample * std::uint64_t(s.samplesPerFrame);
  return std::min(s.maxEncodedLength, largest);
}

bool AudioEncoderSyncCompressedPcm::Preprocess(const AlignedMemoryBufferPtr& out, const AudioBuffer& in,
                                               const SampleCounter& offset) {
  if (!m_state || m_samplesPerFrame == 0 || !out || offset.Get() < 0) return false;
  const std::int64_t remaining = in.GetNumPcmSamples().Get() - offset.Get();
  if (remaining < m_samplesPerFrame) return false;
  if (in.GetAudioCodecType() == AudioCodecType::PCM32Float) {
    m_conversion.reset();
  } else {
    if (!codec_detail::KeepOrMakeBuffer(m_conversion, *in.GetAudioFormat(), AudioCodecType::PCM32Float, remaining))
      return false;
    // Everything from offset on is converted in one go and lands at frame 0 of m_conversion, which
    // is why Encode starts at 0 whenever that buffer exists.
    if (m_conversion->CopyAudio(in, 0, offset, remaining) != SampleCounter(remaining)) return false;
  }
  m_inputType = AudioCodecType::PCM32Float;
  // Room for one packet is enough, as Encode writes its packets one after another into the same
  // memory.
  return out->SetMemorySize(_PacketBound(), false);
}

// Works in two passes. The first runs the gates frame by frame and finds how many frames fit and
// which channels open; the second writes those frames as one packet, of the kind that follows from
// the number of open channels. A channel that opens late is carried from the packet's first frame,
// with zeros up to the point where it opened.
std::size_t AudioEncoderSyncCompressedPcm::_BuildPacket(float* source, std::int64_t frames, unsigned char* packet,
                                                        std::int64_t& taken) {
  State& s = *m_state;
  const std::uint32_t channels = s.channels;
  const std::uint64_t b = s.bytesPerSample;
  // The number of bits set in the mask. The two must change together, as the packet kind, its size
  // and the channels written rest on them.
  std::uint32_t present = 0;
  bool forceNative = false;
  taken = 0;
  dsp::NoiseGateControl* const gates = s.gates.data();
  for (std::int64_t k = 0; k < frames; ++k) {
    if (present == 0 && k == kMaxSilentFrames) break;
    float* frame = source + k * channels;
    std::uint32_t opened = 0;
    for (std::uint32_t c = 0; c < channels; ++c) {
      if (!gates[c].ProcessSample(frame[c])) {
        // Muted in the source memory itself, because the packet is written from there afterwards.
        frame[c] = 0.0f;
      } else if (present != channels && !s.mask.test(c)) {
        // Once every channel is in the packet, no bit is left to set.
        s.mask.set(c);
        s.opened[opened++] = c;
      }
    }
    present += opened;
    const std::uint64_t n = std::uint64_t(k) + 1;
    // The size to test if frame k joins. Together with the >= below, native samples plus 2 bytes
    // must not exceed the limit: with 2 channels of 3 bytes and a limit of 1200, 199 frames give
    // 1195 and stay, 200 give 1201 and do not. A silent packet costs 4 however many frames it
    // counts.
    const std::uint64_t q = present == channels ? channels * n * b + 1
                            : present == 0      ? 4
                                                : s.compressedHeaderSize + present * n * b + 1;
    // A channel that opens raises the cost of the earlier frames too. With 2 channels of 2 bytes
    // and a limit of 1000, 300 frames of one channel need the header plus 601; if the other opens
    // at k = 300, the size becomes 2 * 301 * 2 + 1 = 1205, so the packet ends with 300 frames of
    // one channel.
    if (q >= s.maxEncodedLength) {
      if (k == 0) {
        // Not even one frame fits as its own kind; one native frame always fits.
        forceNative = true;
        taken = 1;
      } else {
        // The frame begins the next packet and passes the gates again there.
        for (std::uint32_t i = 0; i < opened; ++i) s.mask.reset(s.opened[i]);
        // Only the channels this frame opened are taken back, so the mask again describes the
        // frames kept, and a packet silent up to here stays silent.
        present -= opened;
      }
      break;
    }
    taken = k + 1;
  }
  if (taken == 0) return 0;

  std::size_t size = 0;
  if (forceNative || present == channels) {
    size = PcmPacketHeaderNative(s.pcmType, static_cast<std::uint8_t>(channels)).Write(packet);
    const std::size_t bytes = std::size_t(taken) * channels * b;
    const PcmFormatInfo& info = GetPcmFormatInfo(s.pcmType);
    if (s.pcmType == AudioCodecType::PCM32Float) {
      std::memcpy(packet + size, source, bytes);
    } else if (IsMisaligned(packet + size, b)) {
      // Samples are stored at any byte; convert where they are aligned, then move them.
      if (s.scratch.size() < bytes) s.scratch.resize(bytes);
      dsp::CopyConvertSamples<float>(s.scratch.data(), info.bitsPerSample, info.isFloat, source, std::uint64_t(taken),
                                     channels);
      std::memcpy(packet + size, s.scratch.data(), bytes);
    } else {
      dsp::CopyConvertSamples<float>(packet + size, info.bitsPerSample, info.isFloat, source, std::uint64_t(taken),
                                     channels);
    }
    size += bytes;
  } else if (present == 0) {
    size = PcmPacketHeaderSilent(s.pcmType, static_cast<std::uint8_t>(channels), static_cast<std::uint16_t>(taken))
               .Write(packet);
  } else {
    size = PcmPacketHeaderCompressed::Write(packet, s.pcmType, static_cast<std::uint8_t>(channels), s.mask);
    // The list is reused for all carried channels, in rising order, the order in which the decoder
    // walks the mask bits.
    std::uint32_t carried = 0;
    for (std::uint32_t c = 0; c < channels; ++c) {
      if (s.mask.test(c)) s.opened[carried++] = c;
    }
    unsigned char* end = packet + size;
    ForPacketType(s.pcmType, [&](auto tag) {
      using D = typename decltype(tag)::type;
      end = PutCarriedSamples<D>(end, source, taken, channels, s.opened.data(), carried);
    });
    size = std::size_t(end - packet);
  }
  // The next packet must choose its channels anew; the gates keep their state, so a channel still
  // open sets its bit again at its first unmuted sample.
  s.mask.reset();
  return size;
}

SampleCounter AudioEncoderSyncCompressedPcm::Encode(const AlignedMemoryBufferPtr& out, const AudioBuffer& in,
                                                    const SampleCounter& offset) {
  if (!Preprocess(out, in, offset)) return 0;
  // The packets leave through OnEncodedData with their own length; out only lends the memory, and
  // this method leaves its data size at 0.
  out->SetDataSize(0);
  m_position = 0;
  const AudioBuffer& source = m_conversion ? *m_conversion : in;
  const std::int64_t first = m_conversion ? 0 : offset.Get();
  std::int64_t remaining = in.GetNumPcmSamples().Get() - offset.Get();
  // The steps below count m_state->channels floats per frame, so input of another type or channel
  // count would be read out of step.
  if (source.GetAudioCodecType() != AudioCodecType::PCM32Float || source.GetNumChannels() != m_state->channels ||
      source.GetMemoryPtr() == nullptr)
    return 0;
  float* frames = reinterpret_cast<float*>(source.GetMemoryPtr()) + first * m_state->channels;
  unsigned char* packet = out->GetMemoryPtr();
  // Takes one frame length at most per turn, and a shorter rest at the end. With 960 samples per
  // frame and 2400 remaining, the packets cover 960, 960 and 480, or there are more and smaller
  // ones when the length limit cuts them short.
  while (remaining > 0) {
    std::int64_t taken = 0;
    const std::size_t size = _BuildPacket(frames, std::min(remaining, m_state->samplesPerFrame), packet, taken);
    if (taken == 0) break;
    // The next turn overwrites the packet, so the callback must use or copy the bytes before it
    // returns.
    if (OnEncodedData) OnEncodedData(packet, size, SampleCounter(taken));
    m_position += taken;
    frames += taken * m_state->channels;
    remaining -= taken;
  }
  return m_position;
}

// ---- decoder --------------------------------------------------------------------------------

bool AudioDecoderSyncCompressedPcm::Setup(const AudioFormat& format) {
  if (!format.IsValidAudioFormat() || format.GetCodecType() != AudioCodecType::CompressedPCM) return false;
  m_format = format;
  std::int64_t samplesPerFrame = 0;
  if (UsableParameters(format, samplesPerFrame) == nullptr) return false;
  m_state = std::make_unique<State>();
  m_state->sampleRate = format.GetSampleFrequency();
  m_state->samplesPerFrame = samplesPerFrame;
  return true;
}

const AudioCodecType* AudioDecoderSyncCompressedPcm::GetSupportedSampleFormatList() { return kDecoderFormats; }

SampleCounter AudioDecoderSyncCompressedPcm::GetNumEncodedSamples(const unsigned char* data,
                                                                  unsigned long length) const {
  return static_cast<std::int64_t>(ReadPcmPacket(data, length).frames);
}

unsigned AudioDecoderSyncCompressedPcm::GetNumEncodedChannels(const unsigned char* data, unsigned long length) const {
  // Looks at the first two bytes only: a first byte whose low two bits are 0 is refused, and the
  // second byte is the channel count.
  if (!m_state || data == nullptr || length < 2 || (data[0] & 0x03) == 0) return 0;
  return data[1];
}

SampleCounter AudioDecoderSyncCompressedPcm::GetNumSamplesPerFrame() const {
  return m_state ? m_state->samplesPerFrame : 0;
}

bool AudioDecoderSyncCompressedPcm::Preprocess(const AlignedMemoryBufferPtr& payload, const AudioBuffer& out,
                                               const SampleCounter& offset) {
  return payload && out.IsValidAudioBuffer() && out.IsPcmAudioBuffer() && m_state && offset.Get() >= 0;
}

SampleCounter AudioDecoderSyncCompressedPcm::Decode(const AlignedMemoryBufferPtr& payload, AudioBuffer& out,
                                                    const SampleCounter& offset) {
  if (!Preprocess(payload, out, offset)) return 0;
  const unsigned char* data = payload->GetMemoryPtr();
  const std::size_t length = payload->GetDataSize();
  std::int64_t result = 0;
  if (data != nullptr && length > 1) result = _DecodePacket(ReadPcmPacket(data, length), length, out, offset.Get());
  // The output ends right after the decoded frames (at the offset when there are none); a
  // decoded packet has sized it so already.
  if (result == 0) out.SetPcmSampleSize(offset, false);
  return result;
}

// Returns the frames written, or 0. A 0 may also come after out has been grown, since Decode then
// cuts it back to offset.
std::int64_t AudioDecoderSyncCompressedPcm::_DecodePacket(const PcmPacketView& view, std::size_t length,
                                                          AudioBuffer& out, std::int64_t offset) {
  // Every kind must match the output's channels: a packet never writes beyond out's frames.
  if (view.frames == 0 || view.channels != out.GetNumChannels()) return 0;
  const auto frames = static_cast<std::int64_t>(view.frames);
  const PcmFormatInfo& packetInfo = GetPcmFormatInfo(view.sampleType);
  switch (view.kind) {
    case PcmPacketKind::Silent:
      if (length != PcmPacketHeaderSilent::kSize) return 0;
      if (!out.SetPcmSampleSize(offset + frames, false)) return 0;
      out.ClearAudioSamples(offset, frames);
      return frames;
    case PcmPacketKind::Native: {
      const unsigned char* samples = view.payload;
      // The payload begins right behind the header, so its address need not suit the sample type,
      // while the conversion below reads through a typed pointer. The scratch memory grows when
      // needed and is kept for later packets.
      if (IsMisaligned(samples, packetInfo.bytesPerSample)) {
        const std::size_t bytes = length - PcmPacketHeaderNative::kSize;
        if (m_scratch.size() < bytes) m_scratch.resize(bytes);
        std::memcpy(m_scratch.data(), samples, bytes);
        samples = m_scratch.data();
      }
      const AudioCodecType outType = out.GetAudioCodecType();
      if (IsPcmInterleavedAudioType(outType) && !GetPcmFormatInfo(outType).isMsbFirst) {
        // Interleaved output: one conversion straight into its frames.
        if (!out.SetPcmSampleSize(offset + frames, false)) return 0;
        const PcmFormatInfo& outInfo = GetPcmFormatInfo(outType);
        // Taken after the resize, so that it points into the memory that holds the new frames:
        // 16-bit stereo at offset 480 starts at byte 480 * 4 = 1920.
        unsigned char* at = out.GetMemoryPtr() + std::size_t(offset) * out.GetAudioFormat()->GetPcmFrameSize();
        const std::uint64_t count = std::uint64_t(frames) * view.channels;
        const bool done = ForOutputAndPacketTypes(outInfo, view.sampleType, [&](auto d, auto s) {
          using D = typename decltype(d)::type;
          using S = typename decltype(s)::type;
          dsp::CopyConvertSamples(reinterpret_cast<D*>(at), reinterpret_cast<const S*>(samples), count);
        });
        return done ? frames : 0;
      }
      // Output that is not interleaved, or has its most significant byte first, goes through the
      // buffer's own conversion. A partial copy counts as a failure, and the size is set only
      // after a full one.
      const SampleCounter copied = out.PutAudioToBuffer(samples, packetInfo.bitsPerSample, packetInfo.isFloat, frames,
                                                        view.channels, false, offset, 0, frames);
      if (copied != SampleCounter(frames)) return 0;
      return out.SetPcmSampleSize(offset + frames, false) ? frames : 0;
    }
    case PcmPacketKind::Compressed: {
      const PcmFormatInfo& outInfo = GetPcmFormatInfo(out.GetAudioCodecType());
      // TakeCarriedSamples writes interleaved frames through a plain typed pointer, so other
      // layouts and byte orders are refused here, before out is resized.
      if (!IsPcmInterleavedAudioType(out.GetAudioCodecType()) || outInfo.isMsbFirst) return 0;
      if (!out.SetPcmSampleSize(offset + frames, false)) return 0;
      unsigned char* at = out.GetSampleMemoryPtrByOffset(offset);
      if (at == nullptr) return 0;
      const bool done = ForOutputAndPacketTypes(outInfo, view.sampleType, [&](auto d, auto s) {
        using D = typename decltype(d)::type;
        using S = typename decltype(s)::type;
        TakeCarriedSamples<D, S>(reinterpret_cast<D*>(at), view.payload, view.mask, frames, view.channels);
      });
      return done ? frames : 0;
    }
    default: return 0;
  }
}

}  // namespace media
