// The G.726 codec over spandsp: 8000 Hz mono, 16 to 40 kbit/s ADPCM, the codes packed into
// bytes as the parameters say. Samples reach the library as 16-bit linear PCM; other PCM types
// pass through a buffer of the codec's own. The ADPCM state and any bits short of a whole byte
// carry over from one call to the next until the next Setup.
#pragma once

#include <memory>
#include <vector>

#include "media/codecs/AudioCodecSync.h"
#include "mediatypes/G726AudioCodecParameters.h"

struct g726_state_s;

namespace g726 {

// One spandsp G.726 context with the frame length it was set up for.
class CodecImplG7XX {
 public:
  CodecImplG7XX() = default;
  CodecImplG7XX(const CodecImplG7XX&) = delete;
  CodecImplG7XX& operator=(const CodecImplG7XX&) = delete;
  virtual ~CodecImplG7XX();

  virtual void Cleanup();
  // With a valid frame length: a new context for the parameters' rate, interworking and
  // packing, replacing the old one; true when the library made it. Otherwise false, unchanged.
  virtual bool Init(const media::G726AudioCodecParametersData& parameters);
  virtual unsigned EstimateEncodedLength() const { return EstimateEncodedLength(m_frameLength); }
  // Bytes of that many codes when they fill whole bytes, else 0; 0 without a context.
  virtual unsigned EstimateEncodedLength(unsigned samples) const;
  virtual int GetCurrentBitrate() const;
  // Re-initialises the context in place for another rate; the rate, or -1 when the library
  // refuses it (the context is released) or there is none.
  virtual int SetBitrate(int bitrate);
  // Whole codes in that many bytes; 0 without a context.
  virtual unsigned GetNumEncodedSamples(unsigned long bytes) const;

  bool HasContext() const { return m_context != nullptr; }
  std::uint32_t GetFrameLength() const { return m_frameLength; }
  g726_state_s* Context() const { return m_context; }
  // Bits one code takes in a payload: 2 to 5, or 8 without packing.
  std::uint32_t PayloadBitsPerSample() const;

 private:
  g726_state_s* m_context = nullptr;
  std::uint32_t m_frameLength = 0;
  int m_bitrate = 0;
  int m_coding = 0;
  int m_packing = 0;
};

}  // namespace g726

namespace media {

// PCM32Float, PCM16Fixed, PCM24Fixed, PCM32Fixed; only PCM16Fixed reaches the library directly.
extern const AudioCodecType supported_encoded_formats_g726[5];
extern const AudioCodecType supported_decoded_formats_g726[5];

class AudioEncoderSyncG726 final : public IAudioStreamEncoderSync {
 public:
  class EncoderImpl : public g726::CodecImplG7XX {};

  AudioEncoderSyncG726() = default;
  ~AudioEncoderSyncG726() override = default;

  void Reset() override {}
  void ClearProcessingState() override {}
  void Cleanup() override;
  // A valid G726 format of 8000 Hz mono whose parameters have linear interworking and a frame
  // of whole bytes that is not empty.
  bool Setup(const AudioFormat& format) override;
  void ResetEncoderState() override {}
  const AudioCodecType* GetSupportedSampleFormatList() override;
  // At least one frame of mono PCM from the offset, and room in out for all of it coded.
  bool Preprocess(const AlignedMemoryBufferPtr& out, const AudioBuffer& in, const SampleCounter& offset) override;
  std::optional<SampleCounter> GetFrameSize() const override;
  std::optional<SampleCounter> GetLookAhead() const override { return SampleCounter(0); }
  // Every sample from the offset on, into out's memory (its data size becomes the bytes
  // written); the callback hears (memory, bytes, samples). The samples encoded.
  SampleCounter Encode(const AlignedMemoryBufferPtr& out, const AudioBuffer& in, const SampleCounter& offset) override;
  int SetBitrate(int bitrate) override;
  int GetCurrentBitrate() const override;
  std::uint64_t EstimateEncodedLength() const override;

 private:
  std::unique_ptr<EncoderImpl> m_impl;
  AudioBufferPtr m_conversion;  // other sample types as 16-bit, sized by the input
};

class AudioDecoderSyncG726 final : public IAudioStreamDecoderSync {
 public:
  class DecoderImpl : public g726::CodecImplG7XX {};

  AudioDecoderSyncG726() = default;
  ~AudioDecoderSyncG726() override = default;

  void ClearProcessingState() override {}
  bool Setup(const AudioFormat& format) override;
  void Reset() override {}
  const AudioCodecType* GetSupportedSampleFormatList() override;
  SampleCounter GetNumEncodedSamples(const unsigned char* data, unsigned long length) const override;
  unsigned GetNumEncodedChannels(const unsigned char*, unsigned long) const override { return 1; }
  SampleCounter GetNumSamplesPerFrame() const override;
  // Every code of the payload into mono `out` from the offset, out growing to hold them; the
  // samples written (0 when refused).
  SampleCounter Decode(const AlignedMemoryBufferPtr& payload, AudioBuffer& out, const SampleCounter& offset) override;

 private:
  std::unique_ptr<DecoderImpl> m_impl;
  std::vector<short> m_samples;  // what the library writes, before it reaches out
};

}  // namespace media
