// Turns a byte range of a file into compressed MPEG audio frames, one frame per buffer, each
// stamped with its first sample. One analysis learns the stream's parameters, its duration and
// how to seek in it: by the nominal bit rate, by a fixed frame size, or by a frame index built
// when the bit rate changes or the tail of the stream cannot be parsed. Frame headers are read
// by MPEG::Decoder; nothing is logged, every failure is a false result or an empty buffer.
// One thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "media/AlignedMemoryBuffer.h"
#include "media/AudioBuffer.h"
#include "media/SampleCounter.h"
#include "media/codecs/Mpeg.h"
#include "media/files/IAbstractFileReader.h"
#include "mediatypes/AudioFormat.h"

namespace media {

enum class Mpeg1StreamIndexUsage : std::uint32_t {
  NoIndex = 0,          // never build a frame index
  IndexWhenNeeded = 1,  // only when the bit rate changes or the tail cannot be parsed
  AlwaysIndex = 2,      // during the first analysis pass
};

class IMpeg1AudioStreamParser {
 public:
  virtual bool Setup(Mpeg1StreamIndexUsage usage) = 0;
  virtual void Cleanup() = 0;
  virtual bool SetSamplePos(SampleCounter sample) = 0;
  virtual SampleCounter GetCurrentSamplePos() const = 0;
  // Bytes from the first frame to the read position.
  virtual std::uint64_t GetCurrentBytePos() const = 0;
  // The next frame; empty at the end of the stream and after a broken frame.
  virtual AudioBufferPtr GetMpegAudioFrame() = 0;
  virtual AudioCodecType GetCodecType() const = 0;
  virtual std::uint64_t GetNumSamples() const = 0;
  virtual std::uint32_t GetNumChannels() const = 0;
  virtual std::uint32_t GetSampleRate() const = 0;
  // kbit/s; 1 for a stream whose bit rate changes.
  virtual std::uint32_t GetBitRate() const = 0;
  virtual std::uint32_t GetFrameSamples() const = 0;
  virtual std::uint32_t GetPrerollSamples() const = 0;
  virtual CodecParametersPtr GetCodecParameters() const = 0;
  virtual ~IMpeg1AudioStreamParser() = default;
};

// A parser over bytes [start, start + size) of the reader (not owned), not yet set up.
std::shared_ptr<IMpeg1AudioStreamParser> CreateMpeg1AudioStreamParser(IAbstractFileReader* reader, std::uint64_t start,
                                                                      std::uint64_t size);

class Mpeg1AudioStreamParser final : public IMpeg1AudioStreamParser {
 public:
  // How a sample position becomes a byte offset.
  enum PositioningMode : std::uint32_t {
    kNoPositioning = 0,
    kByNominalBitRate = 1,  // padding varies: estimate, then find the frame boundary
    kFixedSizePadded = 2,   // every frame the same size, padding included
    kFixedSize = 3,         // every frame the same size
    kByFrameIndex = 4,      // the bit rate changes
  };

  struct MpegStreamParseRequest {
    std::uint64_t offset = 0;  // from the first frame
    std::uint64_t length = 0;
    std::uint64_t maxFrames = UINT64_MAX;
    bool buildIndex = false;
    bool firstPass = false;
  };

  struct MpegStreamParseResult {
    std::uint64_t skippedBytes = 0;
    std::uint32_t frameCount = 0;
    std::uint32_t smallestFrame = 0;  // frames after the first of the pass
    std::uint32_t largestFrame = 0;
    std::uint64_t firstFrameOffset = 0;  // in the decoder's input
    std::uint32_t firstFrameSize = 0;
    std::uint64_t lastFrameStart = 0;  // from the first frame
    std::uint64_t lastFrameEnd = 0;
    std::uint32_t lastFramePadding = 0;
    std::uint32_t firstBitRate = 0;
    bool bitRateChanged = false;
    std::uint64_t lastFrameEndInStream = 0;  // from the stream start
    bool sawWholeStream = false;             // a first pass that counted every frame
  };

  Mpeg1AudioStreamParser(IAbstractFileReader* reader, std::uint64_t start, std::uint64_t size);
  ~Mpeg1AudioStreamParser() override;
  Mpeg1AudioStreamParser(const Mpeg1AudioStreamParser&) = delete;
  Mpeg1AudioStreamParser& operator=(const Mpeg1AudioStreamParser&) = delete;

  bool Setup(Mpeg1StreamIndexUsage usage) override;
  void Cleanup() override;
  bool SetSamplePos(SampleCounter sample) override;
  SampleCounter GetCurrentSamplePos() const override;
  std::uint64_t GetCurrentBytePos() const override { return m_blockStart + m_consumed; }
  AudioBufferPtr GetMpegAudioFrame() override;
  AudioCodecType GetCodecType() const override { return m_codecType; }
  std::uint64_t GetNumSamples() const override { return m_numSamples; }
  std::uint32_t GetNumChannels() const override { return m_numChannels; }
  std::uint32_t GetSampleRate() const override { return m_sampleRate; }
  std::uint32_t GetBitRate() const override { return m_bitRate; }
  std::uint32_t GetFrameSamples() const override { return m_frameSamples; }
  std::uint32_t GetPrerollSamples() const override;
  CodecParametersPtr GetCodecParameters() const override { return m_codecParameters; }

  // What the analysis chose, for those who look at it (tests, diagnostics).
  std::uint32_t GetPositioningMode() const { return m_positioningMode; }
  std::uint32_t GetFrameSize() const { return m_frameSize; }
  std::uint64_t GetFirstFrameOffset() const { return m_firstFrameOffset; }
  std::uint64_t GetStreamSize() const { return m_streamSize; }
  std::uint64_t GetFrameCount() const { return m_frameCount; }
  const std::vector<std::uint64_t>& GetFrameIndex() const { return m_frameIndex; }
  bool HasError() const { return m_error; }

 private:
  bool _ParseMpegStream(const MpegStreamParseRequest& request, MpegStreamParseResult& result);
  // 0: frame taken, 1: restart the pass, 2: the pass ends with success.
  int _HandleParsedFrameResult(const MPEG::StreamInfo& info, const MpegStreamParseRequest& request,
                               MpegStreamParseResult& result);
  bool _AnalyzeMpegStream();
  bool _SetConstantBitRate(const MpegStreamParseResult& last, bool indexBuilt);
  void _SetupCodecParameters(const MPEG::StreamInfo& info);
  void _ResetStreaming();
  // The read state at a frame whose bytes start at the offset, nothing buffered.
  void _PlaceStreaming(std::uint64_t frame, std::uint64_t offset);
  bool _StreamParametersValid() const;
  bool _IndexComplete() const { return m_frameCount != 0 && m_frameIndex.size() >= m_frameCount; }
  AudioBufferPtr _ReadFrameByIndex();
  AudioBufferPtr _ReadFrameByScanning();
  AudioBufferPtr _FailStreaming();
  // A buffer holding a copy of the frame's bytes, stamped with the frame's first sample; empty
  // when it cannot be made.
  AudioBufferPtr _FrameBuffer(const unsigned char* bytes, std::size_t size, std::uint64_t frame);
  bool _RefuelBuffer();
  // Moves up to n bytes of the read buffer from the consumed mark into out (may be null).
  std::uint64_t _TakeFromReadBuffer(std::vector<unsigned char>* out, std::uint64_t n);
  bool _FindFrameBoundary(std::uint64_t& offset);
  // Bytes from the first frame to the end of the stream.
  std::uint64_t _StreamEnd() const { return m_streamSize - m_firstFrameOffset; }

  IAbstractFileReader* m_reader;
  std::uint64_t m_streamStart;
  std::uint64_t m_streamSize;
  Mpeg1StreamIndexUsage m_indexUsage = Mpeg1StreamIndexUsage::IndexWhenNeeded;
  std::unique_ptr<MPEG::Decoder> m_decoder;
  std::uint16_t m_version = 0;
  std::uint16_t m_layer = 0;
  std::uint32_t m_sampleRate = 0;
  std::uint32_t m_frameSamples = 0;
  std::uint32_t m_numChannels = 0;
  std::uint32_t m_positioningMode = kNoPositioning;
  std::uint32_t m_bitRate = 0;
  std::uint32_t m_frameSize = 0;
  std::uint64_t m_firstFrameOffset = 0;
  CodecParametersPtr m_codecParameters;
  AudioCodecType m_codecType = AudioCodecType::Undefined;
  std::shared_ptr<AudioFormat> m_format;
  std::uint64_t m_frameCount = 0;
  std::uint64_t m_numSamples = 0;
  std::uint64_t m_currentFrame = 0;
  std::uint64_t m_decoderBase = 0;
  std::uint64_t m_blockStart = 0;
  std::uint64_t m_nextBlockStart = 0;
  AlignedMemoryBuffer m_readBuffer;
  std::uint64_t m_consumed = 0;
  const unsigned char* m_pendingInput = nullptr;
  std::uint32_t m_pendingLength = 0;
  bool m_error = false;
  std::vector<std::uint64_t> m_frameIndex;
  std::vector<unsigned char> m_collected;  // frame bytes gathered across blocks, reused
};

}  // namespace media
