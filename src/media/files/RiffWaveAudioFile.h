// The reader of WAVE files: one audio stream of linear PCM or MPEG-1 frames from the file's
// "data" chunk, behind the generic media file. The data chunk's size is bounded by the file, and
// a file whose layout no PCM type holds is refused before anything is allocated.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/files/MediaFile.h"
#include "media/files/Mpeg1AudioStreamParser.h"
#include "mediatypes/RiffAudioFileInfo.h"

namespace media {

class RiffWaveAudioFile;

// What depends on the codec of the data chunk.
class RiffWaveCodecSpecificPart {
 public:
  virtual ~RiffWaveCodecSpecificPart() = default;
  // Describes the stream and registers it with the file.
  virtual bool Setup() = 0;
  // Prepares reading from the first sample.
  virtual bool SetupStreaming() = 0;
  // Moves the read position (samples of the file's own rate).
  virtual bool SetAudioPosition(SampleCounter samples) = 0;
  // The next block of file data; empty at the end or on failure.
  virtual AudioBufferPtr GetFileOriginalBuffer() = 0;
  virtual double GetPrerollValue() const = 0;
  virtual SampleCounter GetAudioPosition() const = 0;
  virtual unsigned GetAudioPositionQuant() const = 0;
  // The last block has been handed out (or a read came short).
  virtual bool IsEnded() const = 0;
};

class RiffWavePcmSpecificPart final : public RiffWaveCodecSpecificPart {
 public:
  explicit RiffWavePcmSpecificPart(RiffWaveAudioFile& file);

  bool Setup() override;
  bool SetupStreaming() override;
  bool SetAudioPosition(SampleCounter samples) override;
  AudioBufferPtr GetFileOriginalBuffer() override;
  double GetPrerollValue() const override { return 0; }
  SampleCounter GetAudioPosition() const override;
  unsigned GetAudioPositionQuant() const override { return 1; }
  bool IsEnded() const override;

 private:
  RiffWaveAudioFile& m_file;
  std::uint64_t m_streamIndex = MediaFile::kNoStream;
  std::uint32_t m_sampleRate = 0;
  std::uint32_t m_channels = 0;
  PcmFormatInfo m_pcm;
  std::uint64_t m_readPosition = 0;
  std::uint32_t m_frameBytes = 0;
  std::uint64_t m_totalSamples = 0;
  // The most frames one read can carry (its count is 32 bits), set with the frame size.
  std::uint64_t m_maxReadFrames = 1;
  // A read came short: the file ended before its data chunk did.
  bool m_truncated = false;
};

// MPEG-1 layer 1, 2 or 3 frames in the data chunk, found and positioned by the stream parser.
class RiffWaveMpeg1SpecificPart final : public RiffWaveCodecSpecificPart {
 public:
  explicit RiffWaveMpeg1SpecificPart(RiffWaveAudioFile& file);
  ~RiffWaveMpeg1SpecificPart() override;
  RiffWaveMpeg1SpecificPart(const RiffWaveMpeg1SpecificPart&) = delete;
  RiffWaveMpeg1SpecificPart& operator=(const RiffWaveMpeg1SpecificPart&) = delete;

  bool Setup() override;
  bool SetupStreaming() override;
  bool SetAudioPosition(SampleCounter samples) override;
  AudioBufferPtr GetFileOriginalBuffer() override;
  double GetPrerollValue() const override;
  SampleCounter GetAudioPosition() const override;
  unsigned GetAudioPositionQuant() const override;
  bool IsEnded() const override { return m_ended; }

 private:
  bool _Usable() const;

  RiffWaveAudioFile& m_file;
  std::uint64_t m_streamIndex = MediaFile::kNoStream;
  std::uint32_t m_sampleRate = 0;
  std::uint32_t m_channels = 0;
  AudioCodecType m_codecType = AudioCodecType::Undefined;
  std::shared_ptr<IMpeg1AudioStreamParser> m_parser;
  // The parser gave nothing: the end of the stream or a broken frame.
  bool m_ended = false;
};

class RiffWaveAudioFile : public MediaFile {
 public:
  // The most channels a file may have: the channel masks' limit.
  static constexpr unsigned kMaxChannels = 32;

  // The format probe: paths ending in ".wav" (any case) whose header reads.
  static std::shared_ptr<IMediaFile> CheckFileAndCreateFileObject(fs::IFile* file, const std::wstring& path,
                                                                  std::uint64_t size,
                                                                  const MediaFileReadCallback& read);

  RiffWaveAudioFile(fs::IFile* file, const std::wstring& path, std::uint64_t size, const RIFF::AudioFileInfo& info);
  ~RiffWaveAudioFile() override;

  const RIFF::AudioFileInfo& GetHeader() const { return m_info; }
  // The data chunk's size as far as the file holds it.
  std::uint64_t GetDataSize() const { return m_dataSize; }

 protected:
  bool _SetupStreams() override;
  void _SetupMetadata() override {}
  void _FinalSetupAtOpenFile() override;
  bool _SetupAudioStreamingStart(std::uint64_t index) override;
  bool _SetupVideoStreamingStart(std::uint64_t) override { return true; }
  AudioBufferPtr _TryReadFileAudioData(std::uint64_t index) override;
  VideoBufferPtr _TryReadFileVideoData(std::uint64_t) override { return {}; }
  bool _IsAudioDataEnded(std::uint64_t index) const override;
  bool _SetMediaPosition(const AudioPosition& position) override;
  bool _SetMediaPositionInternal(double seconds) override;
  double _GetPrerollValue(double seconds) override;
  double _AlignMediaPosition(double seconds) override;
  AudioPosition _AlignMediaPosition(const AudioPosition& position) override;
  VideoPosition _AlignMediaPosition(const VideoPosition& position) override;
  using MediaFile::_SetMediaPosition;

 private:
  friend class RiffWavePcmSpecificPart;
  friend class RiffWaveMpeg1SpecificPart;

  std::uint32_t _OriginRate() const;

  RIFF::AudioFileInfo m_info;
  std::uint64_t m_dataSize = 0;
  std::shared_ptr<RiffWaveCodecSpecificPart> m_part;
};

}  // namespace media
