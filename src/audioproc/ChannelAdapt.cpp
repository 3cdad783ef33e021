#include "audioproc/ChannelAdapt.h"

#include <algorithm>
#include <cstring>

namespace Media::AudioProcessing {

void CopyFrameChannels(float* const* destination, unsigned destinationChannels, const float* const* source,
                       unsigned sourceChannels, std::size_t n, ChannelFan fan) {
  if (destinationChannels == 0 || sourceChannels == 0 || n == 0) return;
  if (destination[0] == source[0]) return;
  const std::size_t bytes = n * sizeof(float);
  if (destinationChannels == sourceChannels) {
    for (unsigned c = 0; c < sourceChannels; ++c) std::memmove(destination[c], source[c], bytes);
    return;
  }
  const bool fanOk = fan == ChannelFan::Any || (destinationChannels == 2 || sourceChannels == 2);
  if (!fanOk) return;
  if (sourceChannels == 1) {
    for (unsigned c = 0; c < destinationChannels; ++c) std::memmove(destination[c], source[0], bytes);
    return;
  }
  if (destinationChannels == 1) {
    const float scale = 1.0f / static_cast<float>(sourceChannels);
    float* out = destination[0];
    if (sourceChannels == 2) {
      const float* a = source[0];
      const float* b = source[1];
      for (std::size_t i = 0; i < n; ++i) out[i] = (a[i] + b[i]) * scale;
      return;
    }
    for (std::size_t i = 0; i < n; ++i) {
      float sum = 0.0f;
      for (unsigned c = 0; c < sourceChannels; ++c) sum += source[c][i];
      out[i] = sum * scale;
    }
  }
}

}  // namespace Media::AudioProcessing
