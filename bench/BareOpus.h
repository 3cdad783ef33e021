// The bare libopus encoder the benchmarks set beside ours.
#pragma once

#include <opus/opus.h>

namespace bench {

// Stereo 48 kHz, with the requests our encoder makes for the default parameters.
inline OpusEncoder* BareOpusEncoder() {
  int error = 0;
  OpusEncoder* e = opus_encoder_create(48000, 2, OPUS_APPLICATION_VOIP, &error);
  opus_encoder_ctl(e, OPUS_SET_INBAND_FEC(0));
  opus_encoder_ctl(e, OPUS_SET_PACKET_LOSS_PERC(0));
  opus_encoder_ctl(e, OPUS_SET_SIGNAL(OPUS_AUTO));
  opus_encoder_ctl(e, OPUS_SET_DTX(0));
  opus_encoder_ctl(e, OPUS_SET_COMPLEXITY(9));
  opus_encoder_ctl(e, OPUS_SET_BITRATE(OPUS_AUTO));
  opus_encoder_ctl(e, OPUS_SET_VBR(1));
  opus_encoder_ctl(e, OPUS_SET_VBR_CONSTRAINT(0));
  return e;
}

}  // namespace bench
