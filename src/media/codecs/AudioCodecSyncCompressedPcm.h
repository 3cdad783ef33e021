// The compressed-PCM codec (CompressedPcmPacket.h). The encoder runs one noise gate per
// channel over the float input, zeroes the samples of closed channels and cuts the input into
// packets bounded by the frame length and by MaxEncodedLength: native when every channel was
// open at some point of the packet, silent when none was, compressed otherwise. The decoder
// writes each packet into any interleaved output sample type, zeros for absent channels.
#pragma once

#include <memory>
#include <vector>

#include "dsp/NoiseGate.h"
#include "media/codecs/AudioCodecSync.h"
#include "media/codecs/CompressedPcmPacket.h"

namespace media {

class AudioEncoderSyncCompressedPcm final : public IAudioStreamEncoderSync {
 public:
  AudioEncoderSyncCompressedPcm() = default;
  ~AudioEncoderSyncCompressedPcm() override = default;

  // Cleanup, and the input sample type back to Undefined.
  void Reset() override;
  // The gates restart, the conversion buffer goes.
  void ClearProcessingState() override;
  // Back to the empty state: Setup is needed again.
  void Cleanup() override;
  // A valid CompressedPCM format whose parameters pass IsValid, with at least one sample per
  // frame and gate settings the gates accept.
  bool Setup(const AudioFormat& format) override;
  // Closed gates at rest and a clear mask; the configuration stays.
  void ResetEncoderState() override;
  const AudioCodecType* GetSupportedSampleFormatList() override;
  // At least one frame from the offset; input of another type is converted to float here.
  bool Preprocess(const AlignedMemoryBufferPtr& out, const AudioBuffer& in, const SampleCounter& offset) override;
  std::optional<SampleCounter> GetFrameSize() const override { return m_samplesPerFrame; }
  std::optional<SampleCounter> GetLookAhead() const override { return SampleCounter(0); }
  // Packets are built one after another at the start of out's memory and each is handed to
  // OnEncodedData before the next overwrites it; out's data size stays 0. Float input has the
  // samples of closed gates set to zero. The frames encoded.
  SampleCounter Encode(const AlignedMemoryBufferPtr& out, const AudioBuffer& in, const SampleCounter& offset) override;
  int SetBitrate(int) override { return -1; }
  int GetCurrentBitrate() const override { return -1; }
  // The smaller of MaxEncodedLength and one frame as a native packet; 0 before Setup.
  std::uint64_t EstimateEncodedLength() const override;

 private:
  struct State {
    AudioFormat packetFormat;  // the set-up format with the packet sample type
    AudioCodecType pcmType = AudioCodecType::Undefined;
    std::uint32_t bytesPerSample = 0;
    std::uint32_t channels = 0;
    std::int64_t samplesPerFrame = 0;
    std::uint64_t maxEncodedLength = 0;
    std::uint32_t compressedHeaderSize = 0;
    std::vector<dsp::NoiseGateControl> gates;
    PcmChannelMask mask;                 // clear between packets
    std::vector<std::uint32_t> opened;   // channels whose bit the current frame set
    std::vector<unsigned char> scratch;  // aligned staging of native payloads of 4-byte samples
  };

  // The largest packet this set-up can make.
  std::uint64_t _PacketBound() const;
  // Builds one packet of up to `frames` frames from the float frames at `source`; its size,
  // and in `taken` the frames it holds (0: stop).
  std::size_t _BuildPacket(float* source, std::int64_t frames, unsigned char* packet, std::int64_t& taken);

  std::unique_ptr<State> m_state;
  std::int64_t m_samplesPerFrame = 0;
  AudioCodecType m_inputType = AudioCodecType::Undefined;
  AudioBufferPtr m_conversion;
  SampleCounter m_position = 0;
};

class AudioDecoderSyncCompressedPcm final : public IAudioStreamDecoderSync {
 public:
  AudioDecoderSyncCompressedPcm() = default;
  ~AudioDecoderSyncCompressedPcm() override = default;

  void ClearProcessingState() override {}
  // A valid CompressedPCM format whose parameters pass IsValid and give at least one sample per
  // frame; a refused format keeps the earlier state.
  bool Setup(const AudioFormat& format) override;
  void Reset() override {}
  const AudioCodecType* GetSupportedSampleFormatList() override;
  SampleCounter GetNumEncodedSamples(const unsigned char* data, unsigned long length) const override;
  // The channel byte of a packet of at least 2 bytes with a kind; 0 before Setup.
  unsigned GetNumEncodedChannels(const unsigned char* data, unsigned long length) const override;
  SampleCounter GetNumSamplesPerFrame() const override;
  // Malformed packets (see ReadPcmPacket), packets whose channel byte is not out's channel count
  // and silent packets of another length than 4 decode to 0 frames; out then ends at the
  // offset. Never negative.
  SampleCounter Decode(const AlignedMemoryBufferPtr& payload, AudioBuffer& out, const SampleCounter& offset) override;
  // A payload object, a valid PCM output and a set-up decoder.
  virtual bool Preprocess(const AlignedMemoryBufferPtr& payload, const AudioBuffer& out, const SampleCounter& offset);

 private:
  struct State {
    std::uint32_t sampleRate = 0;
    std::int64_t samplesPerFrame = 0;
  };

  std::int64_t _DecodePacket(const PcmPacketView& view, std::size_t length, AudioBuffer& out, std::int64_t offset);

  std::unique_ptr<State> m_state;
  AudioFormat m_format;
  std::vector<unsigned char> m_scratch;  // aligned copy of a native payload of 4-byte samples
};

}  // namespace media
