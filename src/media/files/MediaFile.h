// The common base of the media-file readers: a reader registers the streams of its file, and the
// media file sets each stream up for delivery in the user's format through a processing chain
// with a preroller, hands out the chains' output in time order, positions every stream with
// preroll and gives parsers raw access to the file's bytes. Driven on the caller's thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ThreadBlockCache.h"
#include "core/UsageCounter.h"
#include "core/stats/DurStatistic.h"
#include "media/LibraryInitTerm.h"
#include "media/MediaGraph.h"
#include "media/elements/MediaMetadata.h"
#include "media/files/BufferPtsChecker.h"
#include "media/files/IAbstractFileReader.h"

class IDebugLog;

namespace fs {
class IFile;
}

namespace media {

// The read callback of a format probe: true when exactly `length` bytes at `offset` were read.
using MediaFileReadCallback = std::function<bool(std::uint64_t offset, void* buffer, std::uint64_t length)>;

class MediaFile;
template <bool kAudio>
class _MediaFile_ChannelImpl;
class _MediaFile_AudioChannel_Impl;
class _MediaFile_VideoChannel_Impl;

class MediaFile : private impl::LibraryInitTerm, public IMediaFile, public IAbstractFileReader {
 public:
  static constexpr std::uint64_t kDefaultBufferSize = 4096;
  static constexpr int kMaxFillCycles = 10;
  static constexpr double kUnknownDuration = -9999.0;
  static constexpr std::uint64_t kNoStream = ~std::uint64_t{0};

  struct MediaQueueElem {
    std::uint64_t channel = 0;
    MediaBuffer buffer;
    cmn::UsageCounter<MediaQueueElem> usage{"MediaQueueElem"};
  };

  ~MediaFile() override;
  MediaFile(const MediaFile&) = delete;
  MediaFile& operator=(const MediaFile&) = delete;

  MediaBuffer GetMediaData() override;
  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID id) override;
  VideoCodecType SuggestVideoFormat(VideoCodecType type, MediaStreamID id) override;
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter count, MediaStreamID id) override;

  std::wstring GetFilePath() const override { return m_path; }
  std::uint64_t GetFileByteSize() const override { return m_byteSize; }
  std::int64_t GetFileLastWriteTimestamp() const override { return m_lastWrite; }
  std::shared_ptr<IMediaMetadata> GetFileMetadata() const override { return m_metadata; }
  std::uint64_t GetNumberOfStreams(MediaType type) const override;
  std::shared_ptr<const AudioFormat> GetOriginAudioFormat(unsigned long index) const override;
  std::shared_ptr<const VideoFormat> GetOriginVideoFormat(unsigned long index) const override;
  bool SetupAudioStreaming(unsigned long index, std::shared_ptr<AudioFormat const> format,
                           const std::wstring& streamId) override;
  bool SetupVideoStreaming(unsigned long index, std::shared_ptr<VideoFormat const> format,
                           const std::wstring& streamId) override;
  std::shared_ptr<const AudioFormat> GetStreamAudioFormat(unsigned long index) const override;
  std::shared_ptr<const VideoFormat> GetStreamVideoFormat(unsigned long index) const override;
  AudioPosition GetOriginAudioDuration(unsigned long index) const override;
  VideoPosition GetOriginVideoDuration(unsigned long index) const override;
  AudioPosition GetStreamAudioDuration(unsigned long index) const override;
  VideoPosition GetStreamVideoDuration(unsigned long index) const override;
  AudioPosition GetStreamAudioPosition(unsigned long index) const override;
  VideoPosition GetStreamVideoPosition(unsigned long index) const override;
  double GetStreamingPosition() const override { return m_streamingPosition; }
  void SetDefaultBufferSize(unsigned long frames) override { m_defaultBufferSize = frames; }

  bool SetMediaPosition(double seconds) override;
  bool SetMediaPosition(const AudioPosition& position) override;
  bool SetMediaPosition(const VideoPosition& position) override;
  double GetMediaDuration() const override;

  void Lock() override {}
  void Unlock() override {}
  bool IsFileOpened() const override { return m_file != nullptr; }
  bool SetFilePointer(std::uint64_t position, int origin, std::uint64_t& newPosition) override;
  std::uint64_t GetFilePointer() const override;
  bool ReadRawFileBytes(void* buffer, std::uint32_t count, std::uint32_t& read) override;

  // True when `path` ends in a full stop and `ext` (upper case), the path's letters a to z
  // compared as upper case.
  static bool IsFileExtEqual(const wchar_t* ext, const std::wstring& path);

  bool IsOpened() const { return m_opened; }

 protected:
  // Holds `file` from here on; owns it (closes and deletes it at the end) only once an open has
  // succeeded, so a reader whose open failed or threw leaves the file to its probe.
  MediaFile(fs::IFile* file, const std::wstring& name, std::uint64_t size);

  // ---- reader hooks ----
  virtual bool _SetupStreams() = 0;
  virtual std::shared_ptr<_MediaFile_AudioChannel_Impl> _CreateAudioChannelInfo(std::uint64_t index);
  virtual std::shared_ptr<_MediaFile_VideoChannel_Impl> _CreateVideoChannelInfo(std::uint64_t index);
  virtual void _SetupMetadata() = 0;
  virtual void _FinalSetupAtOpenFile() = 0;
  virtual bool _SetupAudioStreamingReader(std::uint64_t) { return true; }
  virtual bool _SetupAudioStreamingStart(std::uint64_t index) = 0;
  virtual bool _SetupVideoStreamingReader(std::uint64_t) { return true; }
  virtual bool _SetupVideoStreamingStart(std::uint64_t index) = 0;
  // The next block in the origin format, advancing the channel's origin position; empty at the
  // end, for a channel the reader does not deliver and while the media queue holds anything.
  virtual AudioBufferPtr _TryReadFileAudioData(std::uint64_t index) = 0;
  virtual VideoBufferPtr _TryReadFileVideoData(std::uint64_t index) = 0;
  // True once the reader has delivered the last block of the stream; the stream's channel then
  // hands its chain the end-of-stream mark.
  virtual bool _IsAudioDataEnded(std::uint64_t) const { return false; }
  virtual bool _IsVideoDataEnded(std::uint64_t) const { return false; }
  virtual bool _SetMediaPosition(double seconds) { return _SetMediaPositionInternal(seconds); }
  virtual bool _SetMediaPosition(const AudioPosition& position) {
    return _SetMediaPositionInternal(position.GetSeconds());
  }
  virtual bool _SetMediaPosition(const VideoPosition& position) {
    return _SetMediaPositionInternal(position.GetSeconds());
  }
  virtual bool _SetMediaPositionInternal(double seconds) = 0;
  virtual double _GetPrerollValue(double) { return 0; }
  virtual double _AlignMediaPosition(double seconds) { return seconds; }
  virtual AudioPosition _AlignMediaPosition(const AudioPosition& position) { return position; }
  virtual VideoPosition _AlignMediaPosition(const VideoPosition& position) { return position; }

  // ---- for the readers ----
  void _OpenMediaFile();
  // The index of the new stream; kNoStream for an empty format.
  std::uint64_t _AddAudioStream(std::shared_ptr<const AudioFormat> format);
  std::uint64_t _AddVideoStream(std::shared_ptr<const VideoFormat> format);
  void _SetupMetadataViaTempLavxFileObject() {}
  void _ClearChannelsQueueMeta();
  void _DropQueuedMediaBuffers() { m_queue.clear(); }
  bool _IsMediaQueueEmpty() const { return m_queue.empty(); }
  std::uint64_t _GetDefaultBufferSize() const { return m_defaultBufferSize; }
  std::uint64_t _NumAudioChannels() const { return m_audio.size(); }
  std::uint64_t _NumVideoChannels() const { return m_video.size(); }
  _MediaFile_AudioChannel_Impl* _AudioChannel(std::uint64_t index) const;
  _MediaFile_VideoChannel_Impl* _VideoChannel(std::uint64_t index) const;
  // Hands the file back to the probe that created this reader, open and undeleted.
  fs::IFile* _GiveBackFile();
  fs::IFile* _File() const { return m_file; }

 private:
  template <bool kAudio>
  friend class _MediaFile_ChannelImpl;

  void _ClearAudioChannels();
  void _ClearVideoChannels();
  // Moves the file's own pointer to m_filePosition when reads left it behind.
  bool _SyncFilePointer();
  void _GetMediaData();
  bool _CheckMediaQueuePosition() const;
  void _TryFillMediaQueue();
  template <bool kAudio, class Channels, class FormatPtr>
  bool _SetupStreaming(Channels& channels, unsigned long index, const FormatPtr& format, const std::wstring& streamId);
  template <class Channels>
  void _TryGetChannels(Channels& channels, bool drain);
  template <class Position>
  bool _SetPosition(const Position& position, const wchar_t* kind);
  template <class Channel, class FormatPtr>
  std::uint64_t _AddStream(std::vector<std::shared_ptr<Channel>>& channels, std::shared_ptr<Channel> channel,
                           const FormatPtr& format);
  void _TryGetVideoChannels(bool drain);
  void _TryGetAudioChannels(bool drain);
  void _Enqueue(std::uint64_t channel, MediaBuffer&& buffer);
  bool _AllChainsEnded() const;
  void _AfterPositioning();
  void _ResetCodecsAllChannels();
  void _ResetPrerollAllChannels(double seconds);
  void _ResetPrerollAllChannels(const AudioPosition& position);
  void _ResetPrerollAllChannels(const VideoPosition& position);
  // An empty description is written "<null>".
  void _LogFormat(bool audio, std::uint64_t index, const wchar_t* role, const std::wstring& description);
  void _LogSetPosition(const wchar_t* kind, double seconds, bool ok);
  void _LogSetup(const wchar_t* kind, std::uint64_t index, bool ok, const std::wstring& id);
  void _Log(std::wstring text, int level);

  cmn::UsageCounter<MediaFile> m_usage{"MediaFile"};
  std::shared_ptr<IDebugLog> m_log;
  bool m_logEnabled = false;
  bool m_statEnabled = false;
  DurStatistic m_readStat;
  fs::IFile* m_file = nullptr;
  // Where the file pointer stands as this object last moved or read it, so that reads in a row
  // need no positioning calls; kUnknownFilePosition when the file must be asked.
  static constexpr std::uint64_t kUnknownFilePosition = ~std::uint64_t{0};
  std::uint64_t m_filePosition = kUnknownFilePosition;
  // Reads are positional: the file's own pointer may stand before m_filePosition.
  bool m_filePointerBehind = false;
  bool m_ownsFile = false;
  std::wstring m_path;
  std::uint64_t m_byteSize = 0;
  std::int64_t m_lastWrite = 0;
  std::vector<std::shared_ptr<_MediaFile_AudioChannel_Impl>> m_audio;
  std::vector<std::shared_ptr<_MediaFile_VideoChannel_Impl>> m_video;
  std::shared_ptr<IMediaMetadata> m_metadata;
  // Nodes come from the thread's cache of freed blocks: one is made and dropped per buffer.
  std::multimap<std::int64_t, MediaQueueElem, std::less<std::int64_t>,
                os::CachingAllocator<std::pair<const std::int64_t, MediaQueueElem>>>
      m_queue;
  double m_streamingPosition = 0.0;
  BufferPtsChecker m_ptsChecker;
  MediaBuffer m_lastBuffer;
  std::uint64_t m_defaultBufferSize = kDefaultBufferSize;
  bool m_firstPass = false;
  bool m_opened = false;
  // The end-of-stream mark went out after every chain had ended; positioning re-arms it.
  bool m_endMarkGiven = false;
};

}  // namespace media
