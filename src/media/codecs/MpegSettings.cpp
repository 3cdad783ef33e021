/*
 * Fills in defaults for MPEG audio encoder settings, checks and corrects them, and turns a
 * stream's properties into a line of text. CheckSelectEncodingParameters works in place: it rounds
 * the bitrate through CheckSelectBitRate and the table below, and may already have changed flags
 * or bitrate when it returns false.
 */
#include <algorithm>
#include <cstdio>

#include "media/codecs/Mpeg.h"

namespace MPEG {

// Kbps by layer 1 to 3, then by sample rate: row 0 from 30000 Hz up, row 1 below. Rows must stay
// ascending, because RoundUp takes the first entry that fits.
const unsigned bitrate_table[3][2][14] = {
    {{32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}},
    {{32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
    {{32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
     {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
};

namespace {

constexpr std::uint32_t kRates[] = {44100, 48000, 32000, 22050, 24000, 16000, 11025, 12000, 8000};

// The first entry of the row not below kbps, or the row's last.
unsigned RoundUp(const unsigned (&row)[14], unsigned kbps) {
  for (unsigned rate : row) {
    if (rate >= kbps) return rate;
  }
  return row[13];
}

}  // namespace

void EncoderSettings::SetDefaults(unsigned forLayer) {
  *this = EncoderSettings();
  if (forLayer == 3) {
    layer = 3;
    quality = 3;
    vbrQuality = 4;
  }
}

bool EncoderSettings::CheckSampleFrequency() const {
  return std::find(std::begin(kRates), std::end(kRates), inSampleRate) != std::end(kRates);
}

// outSampleRate decides the row when it is set. Layer 3 at 44100 turns 100 into 112 and 500 into
// 320; a layer outside 1 to 3 gives 0.
unsigned EncoderSettings::CheckSelectBitRate(unsigned kbps) const {
  if (layer < 1 || layer > 3) return 0;
  const std::uint32_t rate = outSampleRate != 0 ? outSampleRate : inSampleRate;
  return RoundUp(bitrate_table[layer - 1][rate < 30000 ? 1 : 0], kbps);
}

bool EncoderSettings::CheckSelectEncodingParameters() {
  // The negated comparison also turns away a NaN scale.
  if (numChannels > 2 || !(scale > 0)) return false;
  if ((flags & (kFlagCbr | kFlagVbr | kFlagAbr)) == 0) flags |= kFlagCbr;
  if (layer == 3) {
    if (numChannels == 1 ? mode != 3 : mode == 2) return false;
    quality = std::min(quality, 9);
    vbrQuality = std::min(vbrQuality, 9);
    bitrate = bitrate == 0 ? 192 : CheckSelectBitRate(bitrate);
    if ((flags & kFlagVbr) != 0 && vbrMaxBitrate != 0) vbrMaxBitrate = CheckSelectBitRate(vbrMaxBitrate);
    return true;
  }
  if (layer == 2) {
    if (!CheckSampleFrequency() || (outSampleRate != 0 && outSampleRate != inSampleRate) ||
        (flags & (kFlagVbr | kFlagAbr)) != 0)
      return false;
    bitrate = bitrate == 0 ? 192 : CheckSelectBitRate(bitrate);
    // Layer 2 ties some bitrates to the mode: 200 with mode 3 at 44100 has become 224 by now and
    // is refused.
    if (inSampleRate >= 32000) {
      const bool highForMono = bitrate == 224 || bitrate == 256 || bitrate == 320 || bitrate == 384;
      const bool lowForStereo = bitrate == 32 || bitrate == 48 || bitrate == 56 || bitrate == 80;
      if (mode == 3 ? highForMono : lowForStereo) return false;
    }
    flags &= ~std::uint32_t{0x3F00};
    return true;
  }
  return false;
}

bool Info2String(const StreamInfo& info, std::string& out) {
  static const char* const versions[] = {"X.X", "1.0", "2.0", "2.5"};
  static const char* const layers[] = {"Unknown", "I", "II", "III"};
  static const char* const modes[] = {"stereo", "joint-stereo", "dual-channel", "mono"};
  // Out-of-range values fall back to entry 0, which keeps the lookups in bounds.
  const char* version = info.version >= 1 && info.version <= 3 ? versions[info.version] : versions[0];
  const char* layer = info.layer <= 3 ? layers[info.layer] : layers[0];
  const char* mode = info.mode <= 3 ? modes[info.mode] : modes[0];
  out = std::string("MPEG ") + version + " layer " + layer + " " + std::to_string(info.sampleRate) + "Hz " + mode +
        " " + std::to_string(info.bitrate) + "Kbps";
  return true;
}

}  // namespace MPEG
