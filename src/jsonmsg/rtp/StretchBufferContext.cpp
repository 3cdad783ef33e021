/*
 * Both constructors force the codec type to PCM32Float, so a resampling buffer's context carries
 * that sample type whatever format the source context had.
 */
#include "jsonmsg/rtp/StretchBufferContext.h"

namespace Network {

StretchBufferSoxrContext::StretchBufferSoxrContext() { Format.SetCodecType(media::AudioCodecType::PCM32Float); }

StretchBufferSoxrContext::StretchBufferSoxrContext(const StretchBufferContext& context)
    : StretchBufferContext(context) {
  Format.Setup(media::AudioCodecType::PCM32Float, context.Format.GetSampleFrequency(),
               context.Format.GetNumberOfChannels(), {});
}

}  // namespace Network
