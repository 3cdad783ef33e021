// Positioning shared by the readers of one audio stream at one sample rate (WAVE, MPEG): the
// align operations and the move of the stream's channel. A rate of 0 leaves a position as given.
#pragma once

#include <algorithm>
#include <cstdint>

#include "media/files/MediaFileChannels.h"

namespace media {

// Seconds snapped to the sample grid (truncated to whole samples).
inline double AlignSecondsToRate(double seconds, std::uint32_t rate) {
  if (rate == 0) return seconds;
  AudioPosition snapped(0, rate);
  return snapped.SetSeconds(seconds) ? snapped.GetSeconds() : seconds;
}

inline AudioPosition AlignAudioToRate(const AudioPosition& position, std::uint32_t rate) {
  if (rate == 0) return position;
  AudioPosition converted(0, rate);
  return converted.Set(position) ? converted : position;
}

// Through an audio position at the rate and back, keeping the frame rate.
inline VideoPosition AlignVideoToRate(const VideoPosition& position, std::uint32_t rate) {
  if (rate == 0) return position;
  AudioPosition audio(0, rate);
  VideoPosition back(0, position.GetFramePeriod());
  return audio.Set(position) && back.Set(audio) ? back : position;
}

// Converts the position to the rate (that of the channel's origin duration), hands `seek` the
// sample clamped to [0, duration] and, when it succeeds, gives the channel's origin and stream
// positions the requested, unclamped position.
template <class Seek>
bool MoveAudioChannel(_MediaFile_AudioChannel_Impl* channel, const AudioPosition& position, std::uint32_t rate,
                      Seek&& seek) {
  if (channel == nullptr || rate == 0 || channel->originDuration.GetSampleRate() != rate) return false;
  AudioPosition requested(0, rate);
  if (!requested.Set(position)) return false;
  const std::int64_t target =
      std::clamp<std::int64_t>(requested.GetPosition(), 0, channel->originDuration.GetPosition());
  if (!seek(SampleCounter(target))) return false;
  channel->originPosition = requested;
  if (channel->streamFormat) {
    channel->streamPosition = AudioPosition(0, channel->streamFormat->GetSampleFrequency());
    channel->streamPosition.Set(requested);
  }
  return true;
}

// Seconds as a position at the rate, moved with MoveAudioChannel.
template <class Seek>
bool MoveAudioChannel(_MediaFile_AudioChannel_Impl* channel, double seconds, std::uint32_t rate, Seek&& seek) {
  if (rate == 0) return false;
  AudioPosition requested(0, rate);
  return requested.SetSeconds(seconds) && MoveAudioChannel(channel, requested, rate, seek);
}

}  // namespace media
