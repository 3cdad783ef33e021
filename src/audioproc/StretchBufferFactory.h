// Makes the stretch buffer a context names, with its metrics labelled by the owner's name
// ("device_id") and the buffer's kind ("comp_id"). Exceptions of the metrics registry pass to
// the caller.
#pragma once

#include <memory>

#include "audioproc/StretchBuffer.h"
#include "core/metrics/Registry.h"
#include "jsonmsg/rtp/StretchBufferContext.h"

namespace Media {

class StretchBufferFactory {
 public:
  // Soxr and Bypass; empty for any other kind and when the buffer cannot be made.
  static std::shared_ptr<ISyncStretchBuffer> CreateAndInitSyncStretchBuffer(
      metrics::Registry& registry, const Network::StretchBufferContext& context);
  // Channels; empty otherwise.
  static std::shared_ptr<IAsyncStretchBuffer> CreateAndInitAsyncStretchBuffer(
      metrics::Registry& registry, const Network::StretchBufferContext& context);
};

std::shared_ptr<ISyncStretchBuffer> CreateAndInitBypassStretchBuffer(metrics::Registry& registry,
                                                                     const Network::StretchBufferContext& context);
// Logs "Cannot init SoxrStretchBuffer" when the buffer cannot be set up.
std::shared_ptr<ISyncStretchBuffer> CreateAndInitSoxrStretchBuffer(metrics::Registry& registry,
                                                                   const Network::StretchBufferContext& context);
std::shared_ptr<IAsyncStretchBuffer> CreateAndInitAsyncChannelsStretchBuffer(
    metrics::Registry& registry, const Network::StretchBufferContext& context);
// A resampling buffer for one channel, a channels buffer for more.
std::shared_ptr<ISyncStretchBuffer> CreateAndInitSyncChannelsStretchBuffer(
    metrics::Registry& registry, const Network::StretchBufferContext& context);

}  // namespace Media
