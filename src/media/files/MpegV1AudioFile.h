// The reader of MPEG audio files (.mp3, .mp2): finds the frames between the tags other programs
// put around them and hands that range to an MPEG stream parser, which delivers one compressed
// frame per buffer; decoding happens later, in the stream's processing chain. One audio stream
// (MP2 or MP3), no video.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/files/MediaFile.h"
#include "media/files/Mpeg1AudioStreamParser.h"
#include "media/files/MpegTags.h"

namespace media {

class MpegV1AudioFile : public MediaFile {
 public:
  // The format probe: paths ending in ".mp3" or ".mp2" (any case) whose frames parse.
  static std::shared_ptr<IMediaFile> CheckFileAndCreateFileObject(fs::IFile* file, const std::wstring& path,
                                                                  std::uint64_t size,
                                                                  const MediaFileReadCallback& read);

  MpegV1AudioFile(fs::IFile* file, const std::wstring& path, std::uint64_t size);
  ~MpegV1AudioFile() override;

  // Where the frames lie and what surrounded them, as the open found it.
  std::uint64_t GetStreamStart() const { return m_streamStart; }
  std::uint64_t GetStreamSize() const { return m_streamSize; }
  const MpegTagSizes& GetTagSizes() const { return m_tags; }
  std::shared_ptr<const IMpeg1AudioStreamParser> GetStreamParser() const { return m_parser; }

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
  bool _LocateMpegStreamData();
  std::uint32_t _Rate() const { return m_parser ? m_parser->GetSampleRate() : 0; }

  std::shared_ptr<IMpeg1AudioStreamParser> m_parser;
  std::uint64_t m_audioStream = kNoStream;
  std::uint64_t m_streamStart = 0;
  std::uint64_t m_streamSize = 0;
  MpegTagSizes m_tags;
  // The parser gave nothing more since the last positioning: the end, or a broken frame.
  bool m_ended = false;
};

}  // namespace media
