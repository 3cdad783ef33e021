// The synchronous codecs: one frame of PCM into one payload and back, inside the caller's own
// call, with no thread, queue or lock of their own. The interfaces, the factories that make a
// codec of a codec type (not yet set up), and the MPEG-1 placeholders that accept any set-up
// and produce nothing.
//
// Calling rules every codec keeps: a codec that was never set up successfully refuses Encode
// and Decode (0) and answers its queries with 0, -1 or an empty optional; Setup may be repeated
// and replaces what the previous one made. One owner serialises all calls of a codec.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "media/AlignedMemoryBuffer.h"
#include "media/AudioBuffer.h"
#include "media/SampleCounter.h"
#include "mediatypes/AudioFormat.h"

namespace media {

using AlignedMemoryBufferPtr = std::shared_ptr<AlignedMemoryBuffer>;

class IAudioStreamEncoderSync {
 public:
  // Encoded bytes, their length and the samples per channel they cover.
  using EncodedDataCallback = std::function<void(unsigned char*, unsigned long, const SampleCounter&)>;

  virtual ~IAudioStreamEncoderSync() = default;

  // What each clears is the codec's own (see each codec).
  virtual void Reset() = 0;
  virtual void ClearProcessingState() = 0;
  virtual void Cleanup() = 0;
  // From codec type, rate, channels and codec parameters; true when ready to encode.
  virtual bool Setup(const AudioFormat& format) = 0;
  virtual void ResetEncoderState() = 0;
  // The PCM types the codec reads directly, ended by Undefined; null when it has no list.
  virtual const AudioCodecType* GetSupportedSampleFormatList() = 0;
  // Checks (and prepares buffers for) an Encode with the same arguments.
  virtual bool Preprocess(const AlignedMemoryBufferPtr& out, const AudioBuffer& in, const SampleCounter& offset) = 0;
  // Samples per channel in one encoded frame.
  virtual std::optional<SampleCounter> GetFrameSize() const = 0;
  virtual std::optional<SampleCounter> GetLookAhead() const = 0;
  // Encodes `in` from `offset` on; the samples consumed, 0 when nothing was encoded.
  virtual SampleCounter Encode(const AlignedMemoryBufferPtr& out, const AudioBuffer& in,
                               const SampleCounter& offset) = 0;
  virtual int SetBitrate(int bitrate) = 0;
  // Bit/s; -1 when there is none.
  virtual int GetCurrentBitrate() const = 0;
  // Expected bytes of one encoded frame.
  virtual std::uint64_t EstimateEncodedLength() const = 0;
  virtual operator IAudioStreamEncoderSync*() { return this; }

  // Assigned by the owner right after a successful Setup; the encoder never assigns it.
  EncodedDataCallback OnEncodedData;

 protected:
  IAudioStreamEncoderSync() = default;
  IAudioStreamEncoderSync(const IAudioStreamEncoderSync&) = delete;
  IAudioStreamEncoderSync& operator=(const IAudioStreamEncoderSync&) = delete;
};

class IAudioStreamDecoderSync {
 public:
  virtual ~IAudioStreamDecoderSync() = default;

  virtual void ClearProcessingState() = 0;
  virtual bool Setup(const AudioFormat& format) = 0;
  virtual void Reset() = 0;
  virtual const AudioCodecType* GetSupportedSampleFormatList() = 0;
  // Samples per channel the payload decodes to; 0 for an unusable payload.
  virtual SampleCounter GetNumEncodedSamples(const unsigned char* data, unsigned long length) const = 0;
  virtual unsigned GetNumEncodedChannels(const unsigned char* data, unsigned long length) const = 0;
  // The configured frame length in samples per channel.
  virtual SampleCounter GetNumSamplesPerFrame() const = 0;
  // Decodes one payload into `out` from frame `offset`: the samples per channel written, 0 when
  // refused, negative on a codec error. Never writes past what `out` holds after it returns.
  virtual SampleCounter Decode(const AlignedMemoryBufferPtr& payload, AudioBuffer& out,
                               const SampleCounter& offset) = 0;
  virtual operator IAudioStreamDecoderSync*() { return this; }

 protected:
  IAudioStreamDecoderSync() = default;
  IAudioStreamDecoderSync(const IAudioStreamDecoderSync&) = delete;
  IAudioStreamDecoderSync& operator=(const IAudioStreamDecoderSync&) = delete;
};

using AudioStreamEncoderSyncPtr = std::shared_ptr<IAudioStreamEncoderSync>;
using AudioStreamDecoderSyncPtr = std::shared_ptr<IAudioStreamDecoderSync>;

// A new codec, not set up: MP2 and MP3 placeholders, Opus, compressed PCM and G.726; empty for
// every other type.
AudioStreamDecoderSyncPtr CreateAudioStreamDecoderSync(AudioCodecType type);
AudioStreamEncoderSyncPtr CreateAudioStreamEncoderSync(AudioCodecType type);

// Placeholders of the MPEG-1 types: Setup succeeds, nothing is ever produced.
class AudioEncoderSyncMpeg1 final : public IAudioStreamEncoderSync {
 public:
  void Reset() override {}
  void ClearProcessingState() override {}
  void Cleanup() override {}
  bool Setup(const AudioFormat&) override { return true; }
  void ResetEncoderState() override {}
  const AudioCodecType* GetSupportedSampleFormatList() override { return nullptr; }
  bool Preprocess(const AlignedMemoryBufferPtr&, const AudioBuffer&, const SampleCounter&) override { return true; }
  std::optional<SampleCounter> GetFrameSize() const override { return std::nullopt; }
  std::optional<SampleCounter> GetLookAhead() const override { return std::nullopt; }
  SampleCounter Encode(const AlignedMemoryBufferPtr&, const AudioBuffer&, const SampleCounter&) override { return 0; }
  int SetBitrate(int) override { return -1; }
  int GetCurrentBitrate() const override { return -1; }
  std::uint64_t EstimateEncodedLength() const override { return 0; }
};

class AudioDecoderSyncMpeg1 final : public IAudioStreamDecoderSync {
 public:
  void ClearProcessingState() override {}
  bool Setup(const AudioFormat&) override { return true; }
  void Reset() override {}
  const AudioCodecType* GetSupportedSampleFormatList() override { return nullptr; }
  SampleCounter GetNumEncodedSamples(const unsigned char*, unsigned long) const override { return 0; }
  unsigned GetNumEncodedChannels(const unsigned char*, unsigned long) const override { return 0; }
  SampleCounter GetNumSamplesPerFrame() const override { return 0; }
  SampleCounter Decode(const AlignedMemoryBufferPtr&, AudioBuffer&, const SampleCounter&) override { return 0; }
};

namespace codec_detail {

// True when the list, ended by Undefined, holds the type.
bool ListHolds(const AudioCodecType* list, AudioCodecType type);
// Keeps `buffer` when it already is a buffer of `format`'s channels and rate in `type` holding
// exactly `frames` frames, else makes a new one (empty handle when that fails).
bool KeepOrMakeBuffer(AudioBufferPtr& buffer, const AudioFormat& format, AudioCodecType type, SampleCounter frames);

}  // namespace codec_detail

}  // namespace media
