/*
 * Maps a codec type to a new encoder or decoder object and holds two helpers for the codecs, a
 * search through a type list and the reuse of a PCM buffer. The factories keep no state, and both
 * switches cover the same types.
 */
#include "media/codecs/AudioCodecSync.h"

#include "media/codecs/AudioCodecSyncCompressedPcm.h"
#include "media/codecs/AudioCodecSyncG726.h"
#include "media/codecs/AudioCodecSyncOpus.h"

namespace media {

namespace codec_detail {

bool ListHolds(const AudioCodecType* list, AudioCodecType type) {
  // A null list holds nothing, and Undefined itself is never found, as the loop ends on it before
  // comparing.
  for (; list != nullptr && *list != AudioCodecType::Undefined; ++list) {
    if (*list == type) return true;
  }
  return false;
}

bool KeepOrMakeBuffer(AudioBufferPtr& buffer, const AudioFormat& format, AudioCodecType type, SampleCounter frames) {
  const AudioFormat* held = buffer ? buffer->GetAudioFormat() : nullptr;
  // The frame count must match exactly: a buffer of 960 frames is not kept for 480.
  if (held != nullptr && held->GetCodecType() == type && held->GetNumberOfChannels() == format.GetNumberOfChannels() &&
      held->GetSampleFrequency() == format.GetSampleFrequency() && buffer->GetNumPcmSamples() == frames)
    return true;
  AudioFormat shape(type, format.GetSampleFrequency(), format.GetNumberOfChannels());
  // Replaces the held buffer even when the allocation fails, so no caller goes on with one of the
  // wrong shape.
  buffer = AudioBuffer::Allocate(shape, frames);
  return static_cast<bool>(buffer);
}

}  // namespace codec_detail

AudioStreamDecoderSyncPtr CreateAudioStreamDecoderSync(AudioCodecType type) {
  switch (type) {
    case AudioCodecType::MP2:
    case AudioCodecType::MP3: return std::make_shared<AudioDecoderSyncMpeg1>();
    case AudioCodecType::OPUS: return std::make_shared<AudioDecoderSyncOpus>();
    case AudioCodecType::CompressedPCM: return std::make_shared<AudioDecoderSyncCompressedPcm>();
    case AudioCodecType::G726: return std::make_shared<AudioDecoderSyncG726>();
    default: return nullptr;
  }
}

AudioStreamEncoderSyncPtr CreateAudioStreamEncoderSync(AudioCodecType type) {
  switch (type) {
    case AudioCodecType::MP2:
    case AudioCodecType::MP3: return std::make_shared<AudioEncoderSyncMpeg1>();
    case AudioCodecType::OPUS: return std::make_shared<AudioEncoderSyncOpus>();
    case AudioCodecType::CompressedPCM: return std::make_shared<AudioEncoderSyncCompressedPcm>();
    case AudioCodecType::G726: return std::make_shared<AudioEncoderSyncG726>();
    default: return nullptr;
  }
}

}  // namespace media
