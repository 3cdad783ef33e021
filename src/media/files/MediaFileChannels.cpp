/*
 * Feeds a processing chain with one stream's blocks and pulls the finished blocks out at the other
 * end. ExecDecodingProc asks the chain head, the request runs down through the processors, and it
 * arrives at GetMediaData of the same channel, which is the chain's source. SetupProcChain needs
 * the formats and the stream id set beforehand; StartPreroll has an effect only while the
 * preroller made there exists. Two flags follow the end of the stream: m_endSent when the mark
 * enters at the bottom, m_chainEnded when it comes out at the top.
 */
#include "media/files/MediaFileChannels.h"

#include "media/ProcessingChain.h"
#include "media/codecs/AudioStreamCodecs.h"

namespace media {

namespace {

template <bool kAudio>
auto& PartOf(MediaBuffer& buffer) {
  if constexpr (kAudio) return buffer.audio;
  else return buffer.video;
}

template <bool kAudio>
bool IsDecoder(IMediaSource& node) {
  if constexpr (kAudio) {
    // The cast goes through a conversion of the interface base, not a pointer downcast; null means
    // the node offers no decoder interface.
    IMediaIfaceBase& base = node;
    return static_cast<IAudioStreamDecoder*>(base) != nullptr;
  } else {
    // No video decoder exists: the walk stops at the first plain source.
    return false;
  }
}

}  // namespace

// Every path returns the one local buffer, so it is built in the caller's place (buffer handles
// are dear to move: each holds the media library).
template <bool kAudio>
MediaBuffer _MediaFile_ChannelImpl<kAudio>::GetMediaData() {
  MediaBuffer buffer;
  if (m_owner == nullptr) return buffer;
  buffer.stream = m_streamId;
  // Queued blocks go out before anything is read from the file, so the owner is not asked while
  // one is left.
  if (!m_queue.empty()) {
    PartOf<kAudio>(buffer) = std::move(m_queue.front());
    m_queue.pop_front();
    return buffer;
  }
  if constexpr (kAudio) buffer.audio = m_owner->_TryReadFileAudioData(m_index);
  else buffer.video = m_owner->_TryReadFileVideoData(m_index);
  // An empty read is not yet the end: the owner has to confirm it below, and until then the caller
  // just gets an empty buffer.
  if (PartOf<kAudio>(buffer) || m_endSent) return buffer;
  const bool ended = kAudio ? m_owner->_IsAudioDataEnded(m_index) : m_owner->_IsVideoDataEnded(m_index);
  // Without a stream id no mark goes out and m_endSent stays false, so a later pull can still send
  // it.
  if (!ended || m_streamId.IsCleared()) return buffer;
  // Once: the chain flushes what it holds on the mark and hands it on to the media file.
  m_endSent = true;
  buffer.SetEndOfStream(true);
  return buffer;
}

template <bool kAudio>
AudioCodecType _MediaFile_ChannelImpl<kAudio>::SuggestAudioFormat(AudioCodecType, MediaStreamID) {
  if constexpr (kAudio) return streamFormat ? streamFormat->GetCodecType() : AudioCodecType::Undefined;
  else return AudioCodecType::Undefined;
}

template <bool kAudio>
VideoCodecType _MediaFile_ChannelImpl<kAudio>::SuggestVideoFormat(VideoCodecType, MediaStreamID) {
  if constexpr (kAudio) return VideoCodecType::Undefined;
  else return streamFormat ? streamFormat->GetCodecType() : VideoCodecType::Undefined;
}

template <bool kAudio>
SampleCounter _MediaFile_ChannelImpl<kAudio>::SuggestAudioBufferSampleSize(SampleCounter count, MediaStreamID id) {
  // A foreign stream id gets 0 and leaves the earlier suggestion in place.
  if (!kAudio || id != m_streamId) return 0;
  m_suggested = count;
  return count;
}

template <bool kAudio>
bool _MediaFile_ChannelImpl<kAudio>::SetupProcChain(std::shared_ptr<IMediaSource> source) {
  if (!originFormat || !streamFormat || m_streamId.IsCleared()) return false;
  std::optional<std::shared_ptr<IMediaSource>> chain;
  if constexpr (kAudio) chain = CreateAudioProcessingChain(sourceFormat, streamFormat, m_streamId, std::move(source));
  else chain = CreateVideoProcessingChain(sourceFormat, streamFormat, m_streamId, std::move(source));
  // Either the optional or the pointer in it may be empty. Both cases leave before m_chain is
  // replaced, so a failed set-up keeps the former chain.
  if (!chain || !*chain) return false;
  m_chain = std::move(*chain);
  m_endSent = false;
  m_chainEnded = false;
  CreatePreroller();
  if (!m_preroller) return true;

  std::shared_ptr<IMediaSource> node = m_chain;
  std::shared_ptr<IMediaProcessor> last;
  // Walks from the head towards the source, keeping the last processor passed. The guard ends the
  // walk after 1000 nodes should the chain loop back on itself.
  for (int guard = 0; node && guard < 1000; ++guard) {
    if (IsDecoder<kAudio>(*node)) break;
    std::shared_ptr<IMediaProcessor> processor = Cast<IMediaProcessor>(node);
    if (!processor) break;
    last = processor;
    node = processor->QueryMediaSource();
  }
  if (!node) {
    // A processor without a source: nothing to feed the preroller from, so the chain stays as built.
    m_preroller.reset();
    return true;
  }
  // Splices the preroller between last and node: resampler, decoder, channel becomes resampler,
  // preroller, decoder, channel. When the head itself is the decoder there is no last, and the
  // preroller becomes the new head.
  if (last) last->ConnectMediaSource(m_preroller);
  else m_chain = m_preroller;
  m_preroller->ConnectMediaSource(node);
  m_preroller->SelectStreamToProcess(m_streamId, kAudio ? MediaType::Audio : MediaType::Video);
  return true;
}

template <bool kAudio>
void _MediaFile_ChannelImpl<kAudio>::ResetProcChain() {
  ClearChainProcessingState(m_chain);
  m_queue.clear();
  m_endSent = false;
  m_chainEnded = false;
}

template <bool kAudio>
MediaBuffer _MediaFile_ChannelImpl<kAudio>::ExecDecodingProc() {
  MediaBuffer buffer = m_chain ? m_chain->GetMediaData() : MediaBuffer();
  // The mark leaves decodedEnd alone, so it keeps the end of the last block delivered.
  if (buffer.IsEndOfStream()) {
    m_chainEnded = true;
  } else if (PartOf<kAudio>(buffer)) {
    if constexpr (kAudio) decodedEnd = buffer.audio->GetEndingAudioPosition();
    else decodedEnd = buffer.video->GetEndingVideoPosition();
  }
  return buffer;
}

template <bool kAudio>
void _MediaFile_ChannelImpl<kAudio>::CreatePreroller() {
  // Dropped first, so an origin format that is missing or not valid leaves no preroller and
  // SetupProcChain returns the chain unspliced.
  m_preroller.reset();
  if constexpr (kAudio) {
    if (originFormat && originFormat->IsValidAudioFormat()) m_preroller = CreateAudioPcmPrerollProcessor();
  } else {
    if (originFormat && originFormat->IsValidVideoFormat()) m_preroller = CreateVideoPrerollProcessor();
  }
}

template <bool kAudio>
void _MediaFile_ChannelImpl<kAudio>::StartPreroll(const Position& position) {
  if (!sourceFormat || !m_preroller) return;
  Position at = StartOf(*sourceFormat);
  if (!at.Set(position)) return;
  m_preroller->ResetPreroll(at.GetCounter());
}

template <bool kAudio>
void _MediaFile_ChannelImpl<kAudio>::StartPreroll(double seconds) {
  if (!sourceFormat || !m_preroller) return;
  // The preroller is given a counter, so the time is first put into a position that runs at the
  // source format's rate.
  Position at = StartOf(*sourceFormat);
  if (!at.SetSeconds(seconds)) return;
  m_preroller->ResetPreroll(at.GetCounter());
}

template <bool kAudio>
void _MediaFile_ChannelImpl<kAudio>::ClearOrigin() {
  originFormat.reset();
  sourceFormat.reset();
  originPosition.SetInvalid();
  originDuration.SetInvalid();
}

template <bool kAudio>
void _MediaFile_ChannelImpl<kAudio>::ClearStreaming() {
  // With the stream format and id gone, SetupProcChain refuses until both are set again.
  m_chain.reset();
  m_preroller.reset();
  streamFormat.reset();
  streamPosition.SetInvalid();
  streamDuration.SetInvalid();
  decodedEnd.SetInvalid();
  m_streamId.ClearStreamId();
  m_endSent = false;
  m_chainEnded = false;
}

// The member bodies live here and the header declares both instantiations extern, so other users
// link against these two.
template class _MediaFile_ChannelImpl<true>;
template class _MediaFile_ChannelImpl<false>;

}  // namespace media
