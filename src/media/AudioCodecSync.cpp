#include "media/AudioCodecSync.h"

#include "media/AudioCodecSyncCompressedPcm.h"
#include "media/AudioCodecSyncG726.h"
#include "media/AudioCodecSyncOpus.h"

namespace media {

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
