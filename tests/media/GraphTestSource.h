// A tiny in-memory graph source for the processor tests: hands out the queued buffers, then
// empty ones, and accepts every suggestion.
#pragma once

#include <deque>

#include "media/MediaGraph.h"

namespace media::test {

class QueueSource final : public IMediaSource {
 public:
  std::deque<MediaBuffer> queue;
  MediaBuffer GetMediaData() override {
    if (queue.empty()) return {};
    MediaBuffer b = queue.front();
    queue.pop_front();
    return b;
  }
  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID) override { return type; }
  VideoCodecType SuggestVideoFormat(VideoCodecType type, MediaStreamID) override { return type; }
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID) override { return frames; }
};

}  // namespace media::test
