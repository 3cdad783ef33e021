// MPEG audio: layer II encoding over TwoLAME, layer III over LAME, and decoding of layers I to
// III over libmpg123, with frame detection and the stream description of every parsed header.
// Samples and bytes pass as plain arrays; results are the small codes below.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/SyncPrimitives.h"

namespace MPEG {

// Result codes of the encoders and decoders.
inline constexpr unsigned kFailure = 0;   // decoder: refused; encoder: out of memory
inline constexpr unsigned kBroken = 1;    // broken frame skipped; encoder: other failure, settings refused
inline constexpr unsigned kNeedMore = 2;  // more input (decoder) or output space (encoder)
inline constexpr unsigned kDone = 3;
inline constexpr unsigned kVbrTagFrame = 4;  // a Xing/Info frame: no audio
inline constexpr unsigned kFirstHeader = 5;  // first header after a reset parsed, no audio yet

// Flags of EncoderSettings.
inline constexpr std::uint32_t kFlagCopyright = 0x1;
inline constexpr std::uint32_t kFlagOriginal = 0x2;
inline constexpr std::uint32_t kFlagCrc = 0x4;
inline constexpr std::uint32_t kFlagPrivate = 0x8;
inline constexpr std::uint32_t kFlagCbr = 0x10;
inline constexpr std::uint32_t kFlagVbr = 0x20;
inline constexpr std::uint32_t kFlagAbr = 0x40;
inline constexpr std::uint32_t kFlagVbrRh = 0x100;
inline constexpr std::uint32_t kFlagNoReservoir = 0x200;
inline constexpr std::uint32_t kFlagStrictIso = 0x400;
inline constexpr std::uint32_t kFlagVbrTag = 0x800;
inline constexpr std::uint32_t kFlagId3Tag = 0x1000;
inline constexpr std::uint32_t kFlagVbrHardMin = 0x2000;

// Legal bit rates in kbit/s: [layer - 1][0 MPEG-1, 1 MPEG-2], bit-rate indices 1 to 14.
extern const unsigned bitrate_table[3][2][14];

struct EncoderSettings {
  double scale = 1.0;
  std::uint32_t inSampleRate = 44100;
  std::uint32_t outSampleRate = 0;
  std::int32_t numChannels = 0;
  std::uint16_t mode = 1;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
  std::uint16_t layer = 2;
  std::uint32_t flags = kFlagCbr | kFlagCrc;
  std::uint32_t bitrate = 192;
  std::uint32_t vbrMaxBitrate = 0;
  std::int32_t quality = 0;
  std::int32_t vbrQuality = 5;

  void SetDefaults(unsigned layer);
  bool CheckSampleFrequency() const;
  unsigned CheckSelectBitRate(unsigned kbps) const;
  // Clamps and completes the settings; false when they cannot be used.
  bool CheckSelectEncodingParameters();
};

struct StreamInfo {
  std::uint32_t sampleRate = 0;
  std::uint32_t sampleRateIndex = 0;
  std::uint32_t numChannels = 0;
  std::uint32_t frameBytes = 0;
  std::uint32_t samplesPerFrame = 0;
  std::uint16_t version = 0;
  std::uint16_t layer = 0;
  std::uint16_t mode = 0;
  std::uint16_t modeExtension = 0;
  std::uint32_t flags = 0;
  std::uint32_t bitrate = 0;
  std::uint32_t bitrateIndex = 0;
  std::uint32_t privateBit = 0;
  std::uint16_t emphasis = 0;
  std::uint16_t paddingBytes = 0;
  std::int64_t firstFrameOffset = 0;
  std::int64_t frameOffset = 0;
  std::int64_t vbrFrameCount = 0;
  std::int32_t encoderDelay = 0;
  std::int32_t encoderPadding = 0;
};

struct VbrTagData {
  std::int32_t mpegId = 0;  // 1 MPEG-1, 0 MPEG-2
  std::int32_t sampleRate = 0;
  std::int32_t flags = 0;
  std::int32_t frames = 0;
  std::int32_t bytes = 0;
  std::int32_t vbrScale = 0;
  unsigned char toc[100] = {};
  std::int32_t headerSize = 0;
  std::int32_t encDelay = 0;
  std::int32_t encPadding = 0;
};

class Encoder {
 public:
  virtual ~Encoder() = default;
  // A new encoder with an open stream, or null when the settings are refused.
  static Encoder* Create(const EncoderSettings& settings);

  virtual unsigned InitStream() = 0;
  virtual void CloseStream() = 0;
  virtual unsigned GetOutputBufferSize(unsigned samplesPerChannel) = 0;
  virtual unsigned Encode(const short* samples, unsigned count, unsigned char* out, unsigned outSize,
                          unsigned& written) = 0;
  virtual unsigned Encode(const std::int32_t* samples, unsigned count, unsigned char* out, unsigned outSize,
                          unsigned& written) = 0;
  virtual unsigned Encode(const float* samples, unsigned count, unsigned char* out, unsigned outSize,
                          unsigned& written) = 0;
  virtual unsigned Encode(const double* samples, unsigned count, unsigned char* out, unsigned outSize,
                          unsigned& written) = 0;
  virtual unsigned Encode2(const short* left, const short* right, unsigned count, unsigned char* out, unsigned outSize,
                           unsigned& written) = 0;
  virtual unsigned Encode2(const std::int32_t* left, const std::int32_t* right, unsigned count, unsigned char* out,
                           unsigned outSize, unsigned& written) = 0;
  virtual unsigned Encode2(const float* left, const float* right, unsigned count, unsigned char* out, unsigned outSize,
                           unsigned& written) = 0;
  virtual unsigned Encode2(const double* left, const double* right, unsigned count, unsigned char* out,
                           unsigned outSize, unsigned& written) = 0;
  virtual unsigned Flush(unsigned char* out, unsigned outSize, unsigned& written) = 0;

  // The settings it was made from, as InitStream clamped them.
  EncoderSettings settings;
};

class Decoder {
 public:
  virtual ~Decoder() = default;
  static Decoder* Create(const StreamInfo* info = nullptr);

  virtual unsigned Append(const unsigned char* data, unsigned size) = 0;
  // Capacity and written count sample values of all channels; clipped counts clipped values.
  virtual unsigned Decode(const unsigned char* data, unsigned size, short* out, unsigned capacity, unsigned& written,
                          unsigned& clipped) = 0;
  virtual unsigned Decode(const unsigned char* data, unsigned size, std::int32_t* out, unsigned capacity,
                          unsigned& written, unsigned& clipped) = 0;
  virtual unsigned Decode(const unsigned char* data, unsigned size, float* out, unsigned capacity,
                          unsigned& written) = 0;
  virtual unsigned Decode(const unsigned char* data, unsigned size, double* out, unsigned capacity,
                          unsigned& written) = 0;
  // Always two channels; capacity and written count stereo frames.
  virtual unsigned Decode2(const unsigned char* data, unsigned size, short* out, unsigned capacity, unsigned& written,
                           unsigned& clipped) = 0;
  virtual unsigned Decode2(const unsigned char* data, unsigned size, std::int32_t* out, unsigned capacity,
                           unsigned& written, unsigned& clipped) = 0;
  virtual unsigned Decode2(const unsigned char* data, unsigned size, float* out, unsigned capacity,
                           unsigned& written) = 0;
  virtual unsigned Decode2(const unsigned char* data, unsigned size, double* out, unsigned capacity,
                           unsigned& written) = 0;
  virtual unsigned SkipFrame(const unsigned char* data, unsigned size) = 0;
  // Finds the first run of framesNeeded (3 when 0 or 1) consecutive valid frames; 3 and its
  // offset, 2 when the block holds none (or the run reaches its end), 0 on failure.
  virtual unsigned DetectFrame(const unsigned char* data, unsigned size, unsigned& offset, unsigned framesNeeded) = 0;
  virtual std::int64_t AudioPrecedesFrames() = 0;
  virtual void ResetDecoder(bool keepFormat) = 0;
  virtual const StreamInfo* GetInfo() const = 0;
  virtual const VbrTagData* GetVbrTagData() const = 0;
};

bool Info2String(const StreamInfo& info, std::string& out);

// Library references: the holders take one for the life of the program.
void init_encoder2();
void term_encoder2();
void init_encoder3();
void term_encoder3();
void init_decoder();
void term_decoder();

extern constinit os::sync::SingleInitAndSingleTerm decoder_initerm_singleton;
extern constinit os::sync::SingleInitAndSingleTerm encoder2_initerm_singleton;
extern constinit os::sync::SingleInitAndSingleTerm encoder3_initerm_singleton;

struct _MPEG_DECODER_LIBRARY_InitTerm_ {
  _MPEG_DECODER_LIBRARY_InitTerm_() { init_decoder(); }
  ~_MPEG_DECODER_LIBRARY_InitTerm_() { term_decoder(); }
};
struct _MPEG_ENCODER_LIBRARY_InitTerm_ {
  _MPEG_ENCODER_LIBRARY_InitTerm_() {
    init_encoder2();
    init_encoder3();
  }
  ~_MPEG_ENCODER_LIBRARY_InitTerm_() {
    term_encoder3();
    term_encoder2();
  }
};

}  // namespace MPEG

namespace MPEG {
// Marks a decoder as inside a call (as another thread would), for the overlap guard's test;
// returns the previous mark.
bool SetDecoderBusyForTest(Decoder& decoder, bool busy);
}  // namespace MPEG
