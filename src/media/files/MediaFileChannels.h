// One stream of a media file: what the file holds of it (origin), what the user asked for
// (streaming) and the processing chain between them. The channel is the first source of its
// chain and answers the chain's pulls with blocks its media file reads; the media file pulls the
// chain's output through it. Audio and video channels are one template with two faces.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <type_traits>

#include "media/files/MediaFile.h"
#include "media/files/Prerollers.h"

namespace media {

template <bool kAudio>
class _MediaFile_ChannelImpl : public IMediaSource {
 public:
  using Format = std::conditional_t<kAudio, AudioFormat, VideoFormat>;
  using FormatPtr = std::shared_ptr<const Format>;
  using Position = std::conditional_t<kAudio, AudioPosition, VideoPosition>;
  using BufferPtr = std::conditional_t<kAudio, AudioBufferPtr, VideoBufferPtr>;
  using Preroller = std::conditional_t<kAudio, IAudioPcmPrerollProcessor, IVideoPrerollProcessor>;

  _MediaFile_ChannelImpl(MediaFile* owner, std::uint64_t index) : m_owner(owner), m_index(index) {}

  // Position 0 at the format's sample rate (video: frame rate).
  static Position StartOf(const Format& format) {
    if constexpr (kAudio) return AudioPosition(0, format.GetSampleFrequency());
    else return VideoPosition(0, format.GetFrameRate());
  }
  ~_MediaFile_ChannelImpl() override {
    m_owner = nullptr;
    m_index = MediaFile::kNoStream;
  }
  _MediaFile_ChannelImpl(const _MediaFile_ChannelImpl&) = delete;
  _MediaFile_ChannelImpl& operator=(const _MediaFile_ChannelImpl&) = delete;

  // The front of the channel's queue, else the owner's next block; the end-of-stream mark once
  // after the owner's last block.
  MediaBuffer GetMediaData() override;
  AudioCodecType SuggestAudioFormat(AudioCodecType, MediaStreamID) override;
  VideoCodecType SuggestVideoFormat(VideoCodecType, MediaStreamID) override;
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter count, MediaStreamID id) override;

  // Builds the chain from the source format to the stream format over `source` (this channel's
  // shared handle) and puts the preroller right behind the decoder.
  bool SetupProcChain(std::shared_ptr<IMediaSource> source);
  // After a seek: every processor's state cleared, the queue emptied, the end re-armed.
  void ResetProcChain();
  // One pull from the chain head; notes the decoded end.
  MediaBuffer ExecDecodingProc();
  void CreatePreroller();
  void StartPreroll(const Position& position);
  void StartPreroll(double seconds);
  void Enqueue(BufferPtr buffer) {
    if (buffer) m_queue.push_back(std::move(buffer));
  }
  void ClearOrigin();
  void ClearStreaming();
  void ClearAll() {
    ClearOrigin();
    ClearStreaming();
  }

  FormatPtr originFormat;
  Position originPosition;
  Position originDuration;
  FormatPtr sourceFormat;
  FormatPtr streamFormat;
  Position streamPosition;
  Position streamDuration;
  Position decodedEnd;

  const std::shared_ptr<IMediaSource>& GetProcChain() const { return m_chain; }
  const std::shared_ptr<Preroller>& GetPreroller() const { return m_preroller; }
  const MediaStreamID& GetStreamId() const { return m_streamId; }
  void SetStreamId(const std::wstring& id) { m_streamId.SetStreamId(id); }
  SampleCounter GetSuggestedBufferSize() const { return m_suggested; }
  void SetSuggestedBufferSize(SampleCounter frames) { m_suggested = frames; }
  std::uint64_t GetIndex() const { return m_index; }
  // The chain handed out the end-of-stream mark since the last set-up or reset.
  bool IsChainEnded() const { return m_chainEnded; }

 private:
  std::deque<BufferPtr> m_queue;
  std::shared_ptr<IMediaSource> m_chain;
  std::shared_ptr<Preroller> m_preroller;
  SampleCounter m_suggested{0};
  MediaStreamID m_streamId;
  MediaFile* m_owner;
  std::uint64_t m_index;
  bool m_endSent = false;
  bool m_chainEnded = false;
};

class _MediaFile_AudioChannel_Impl final : public _MediaFile_ChannelImpl<true> {
 public:
  using _MediaFile_ChannelImpl<true>::_MediaFile_ChannelImpl;
  void EnqueueAudioBuffer(AudioBufferPtr buffer) { Enqueue(std::move(buffer)); }
  void StartPreroll(const VideoPosition& position) {
    _MediaFile_ChannelImpl<true>::StartPreroll(position.GetSeconds());
  }
  using _MediaFile_ChannelImpl<true>::StartPreroll;
};

class _MediaFile_VideoChannel_Impl final : public _MediaFile_ChannelImpl<false> {
 public:
  using _MediaFile_ChannelImpl<false>::_MediaFile_ChannelImpl;
  void EnqueueVideoBuffer(VideoBufferPtr buffer) { Enqueue(std::move(buffer)); }
  void StartPreroll(const AudioPosition& position) {
    _MediaFile_ChannelImpl<false>::StartPreroll(position.GetSeconds());
  }
  using _MediaFile_ChannelImpl<false>::StartPreroll;
};

extern template class _MediaFile_ChannelImpl<true>;
extern template class _MediaFile_ChannelImpl<false>;

}  // namespace media
