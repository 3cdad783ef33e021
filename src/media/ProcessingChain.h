// Chains of graph processors that turn one stream of a media file into the format its user asks
// for: decoder, down-mixer, resampler, up-mixer, encoder and sample-type converter, in that order.
#pragma once

#include <memory>
#include <optional>

#include "media/MediaGraph.h"
#include "media/video/VideoFormat.h"

namespace media {

// The element to pull from (the source itself when nothing is needed), or none when the formats
// cannot be joined; nothing is connected then.
std::optional<std::shared_ptr<IMediaSource>> CreateAudioProcessingChain(std::shared_ptr<AudioFormat const> from,
                                                                        std::shared_ptr<AudioFormat const> to,
                                                                        MediaStreamID id,
                                                                        std::shared_ptr<IMediaSource> source);
// Only formats that need no processing: equal codec types and equal frame rates.
std::optional<std::shared_ptr<IMediaSource>> CreateVideoProcessingChain(std::shared_ptr<VideoFormat const> from,
                                                                        std::shared_ptr<VideoFormat const> to,
                                                                        MediaStreamID id,
                                                                        std::shared_ptr<IMediaSource> source);

}  // namespace media
