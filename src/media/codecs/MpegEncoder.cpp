// Layer II over TwoLAME and layer III over LAME. TwoLAME has no double or 32-bit integer entry
// point: those samples go through a float scratch buffer.
#include <lame/lame.h>
#include <twolame.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "media/codecs/Mpeg.h"

namespace MPEG {

// Wraps TwoLAME and LAME behind the common Encoder interface, so callers feed PCM samples and get
// MPEG audio bytes without knowing which library runs. Encoder::Create picks the class by layer,
// opens the stream and returns an encoder that is ready for use. From there samples go through
// Encode or Encode2, and Flush must come before CloseStream or another InitStream, or samples
// still buffered in the library are lost. InitStream writes its clamped values back into settings,
// and GetOutputBufferSize computes from those same values. A null library handle marks a closed
// stream, on which encoding and flushing return kBroken.
constinit os::sync::SingleInitAndSingleTerm encoder2_initerm_singleton;
constinit os::sync::SingleInitAndSingleTerm encoder3_initerm_singleton;

// Neither library has process-wide tables to build; the references keep the pattern its users
// rely on.
void init_encoder2() {
  encoder2_initerm_singleton.CallOnceFirstTime([] {});
}
// Must balance init_encoder2: implEncoderLayer2 calls that one in its constructor and this one in
// its destructor, so each object holds one reference for its whole life, however often its stream
// is reopened.
void term_encoder2() {
  encoder2_initerm_singleton.CallOnceLastTime([] {});
}
void init_encoder3() {
  encoder3_initerm_singleton.CallOnceFirstTime([] {});
}
// Balances init_encoder3 in the same way, from the destructor of implEncoderLayer3.
void term_encoder3() {
  encoder3_initerm_singleton.CallOnceLastTime([] {});
}

namespace {

// Both libraries take counts and sizes as int. A plain cast of 3000000000 would turn negative;
// capping gives 2147483647 instead.
int ToInt(unsigned v) { return static_cast<int>(std::min<unsigned>(v, INT_MAX)); }

// Expects a result that is not negative, since the cast would turn -1 into a huge byte count. Both
// _Map functions test the sign first.
unsigned Written(int result, unsigned& written) {
  written = static_cast<unsigned>(result);
  return kDone;
}

// Float copies of samples for TwoLAME, scaled to -1..1.
template <class T>
const float* ToFloat(const T* samples, std::size_t count, std::vector<float>& scratch) {
  // The buffer only grows, so repeated calls with the same block size allocate once. The returned
  // pointer lasts until the next call that uses the same scratch vector.
  if (scratch.size() < count) scratch.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Only 32-bit integers are scaled: -2147483648 becomes -1.0 and 1073741824 becomes 0.5. The
    // product is taken in double and then narrowed. Double samples are just narrowed, so they must
    // already be in the -1..1 range.
    if constexpr (std::is_same_v<T, std::int32_t>) scratch[i] = static_cast<float>(samples[i] * (1.0 / 2147483648.0));
    else scratch[i] = static_cast<float>(samples[i]);
  }
  return scratch.data();
}

// Layer II encoder. Short and float samples go straight to TwoLAME, while 32-bit integer and
// double samples are converted into the scratch vectors first.
class implEncoderLayer2 final : public Encoder {
 public:
  explicit implEncoderLayer2(const EncoderSettings& s) {
    settings = s;
    init_encoder2();
  }
  // The stream is closed before the reference is dropped, so no TwoLAME handle outlives it.
  ~implEncoderLayer2() override {
    CloseStream();
    term_encoder2();
  }

  // Validates and clamps settings, then builds a fresh TwoLAME handle from them. It can be called
  // again to restart, because any earlier stream is closed first. The clamped values stay in
  // settings, even when a later check refuses the stream.
  unsigned InitStream() override {
    CloseStream();
    EncoderSettings& s = settings;
    const bool rateOk = s.inSampleRate == 44100 || s.inSampleRate == 48000 || s.inSampleRate == 32000 ||
                        s.inSampleRate == 22050 || s.inSampleRate == 24000 || s.inSampleRate == 16000;
    // There is no resampling here: the output rate must be 0, meaning same as input, or equal to
    // the input rate. The first three rates belong to MPEG-1 and the lower three to MPEG-2, which
    // has its own bitrate range below.
    if ((s.outSampleRate != 0 && s.outSampleRate != s.inSampleRate) || !rateOk || s.scale < 0) return kBroken;
    // For example, 256 kbit/s is kept at 48000 Hz but becomes 160 at 16000 Hz.
    s.bitrate = s.inSampleRate >= 32000 ? std::clamp(s.bitrate, 32u, 384u) : std::clamp(s.bitrate, 8u, 160u);
    if ((s.flags & kFlagVbr) != 0) {
      // Keeps the ceiling from falling below the base bitrate: with bitrate 192, a maximum of 0 or
      // 128 becomes 192.
      s.vbrMaxBitrate = std::max(s.vbrMaxBitrate, s.bitrate);
      if ((s.flags & kFlagAbr) != 0) return kBroken;
    } else if ((s.flags & kFlagAbr) != 0 || s.vbrMaxBitrate != 0) {
      // Average bitrate is not offered for this layer, and a VBR maximum without the VBR flag is
      // treated as a contradiction rather than ignored.
      return kBroken;
    }
    if (s.numChannels > 2) return kBroken;
    s.quality = std::min(s.quality, 100);
    s.vbrQuality = std::min(s.vbrQuality, 20);

    m_options = twolame_init();
    if (m_options == nullptr) return kBroken;
    twolame_set_in_samplerate(m_options, static_cast<int>(s.inSampleRate));
    twolame_set_out_samplerate(m_options, static_cast<int>(s.outSampleRate != 0 ? s.outSampleRate : s.inSampleRate));
    switch (s.mode) {
      case 2:
        twolame_set_num_channels(m_options, 2);
        twolame_set_mode(m_options, TWOLAME_DUAL_CHANNEL);
        break;
      case 3:
        twolame_set_num_channels(m_options, 1);
        twolame_set_mode(m_options, TWOLAME_MONO);
        break;
      case 1:
        twolame_set_num_channels(m_options, 2);
        twolame_set_mode(m_options, TWOLAME_JOINT_STEREO);
        break;
      default: twolame_set_num_channels(m_options, 2); twolame_set_mode(m_options, TWOLAME_STEREO);
    }
    // Runs after the switch so that an explicit count overrides the one implied by the mode. Mode
    // 3 with numChannels 2 therefore takes stereo input and mixes it down to mono.
    if (s.numChannels != 0) twolame_set_num_channels(m_options, s.numChannels);
    twolame_set_bitrate(m_options, static_cast<int>(s.bitrate));
    twolame_set_psymodel(m_options, 3);
    // In quick mode the psychoacoustic model is computed only once per that many frames. Quality 1
    // gives a count of 2, and larger values are faster and less exact; 0 computes it for every
    // frame.
    if (s.quality != 0) {
      twolame_set_quick_mode(m_options, 1);
      twolame_set_quick_count(m_options, s.quality + 1);
    } else {
      twolame_set_quick_mode(m_options, 0);
    }
    twolame_set_padding(m_options, TWOLAME_PAD_NO);
    if ((s.flags & kFlagVbr) != 0) {
      twolame_set_VBR(m_options, 1);
      if (s.vbrMaxBitrate != 0) twolame_set_VBR_max_bitrate_kbps(m_options, static_cast<int>(s.vbrMaxBitrate));
      twolame_set_VBR_level(m_options, static_cast<float>(s.vbrQuality));
    } else {
      twolame_set_VBR(m_options, 0);
    }
    twolame_set_copyright(m_options, (s.flags & kFlagCopyright) != 0);
    twolame_set_original(m_options, (s.flags & kFlagOriginal) != 0);
    twolame_set_error_protection(m_options, (s.flags & kFlagCrc) != 0);
    twolame_set_scale(m_options, static_cast<float>(s.scale));
    twolame_set_emphasis(m_options, TWOLAME_EMPHASIS_N);
    // A refused combination would leave a stream that encodes garbage or crashes.
    if (twolame_init_params(m_options) != 0) {
      // Closing also nulls m_options, so later Encode and Flush calls return kBroken instead of
      // reaching the half-configured handle.
      CloseStream();
      return kBroken;
    }
    // This is the input channel count, which _EncodeFloat needs to know how many interleaved
    // values to convert.
    m_channels = twolame_get_num_channels(m_options);
    return kDone;
  }

  // Can be called repeatedly or on a stream that was never opened. It does not flush.
  void CloseStream() override {
    if (m_options != nullptr) twolame_close(&m_options);
    m_options = nullptr;
  }

  unsigned GetOutputBufferSize(unsigned n) override {
    // A layer II frame holds 1152 samples per channel. The count is rounded up and four frames are
    // added as headroom, so 1152 samples give 5 frames and 1153 give 6.
    const std::uint64_t frames = (std::max(n, 1u) + 1151u) / 1152u + 4u;
    // Used while no stream is open. It exceeds the largest constant-bitrate frame InitStream
    // permits, which is 1728 bytes for 384 kbit/s at 32000 Hz.
    std::uint64_t frameBytes = 2048;
    if (m_options != nullptr) {
      const std::uint32_t rate = settings.outSampleRate != 0 ? settings.outSampleRate : settings.inSampleRate;
      // 1152 samples / 8 bits * 1000 gives the 144000. At 192 kbit/s and 48000 Hz a frame is 576
      // bytes, so 1152 samples yield 5 * 576 = 2880.
      frameBytes = std::uint64_t{144000} * settings.bitrate / rate;
    }
    return static_cast<unsigned>(std::min<std::uint64_t>(frameBytes * frames, UINT_MAX));
  }

  // n counts samples per channel, not array elements. Success with written at 0 is normal, because
  // TwoLAME holds samples back until it has a full frame.
  unsigned Encode(const short* p, unsigned n, unsigned char* out, unsigned outSize, unsigned& written) override {
    written = 0;
    if (m_options == nullptr) return kBroken;
    return _Map(twolame_encode_buffer_interleaved(m_options, p, ToInt(n), out, ToInt(outSize)), written);
  }
  unsigned Encode(const std::int32_t* p, unsigned n, unsigned char* out, unsigned outSize, unsigned& written) override {
    return _EncodeFloat(p, n, out, outSize, written);
  }
  unsigned Encode(const float* p, unsigned n, unsigned char* out, unsigned outSize, unsigned& written) override {
    written = 0;
    if (m_options == nullptr) return kBroken;
    return _Map(twolame_encode_buffer_float32_interleaved(m_options, p, ToInt(n), out, ToInt(outSize)), written);
  }
  unsigned Encode(const double* p, unsigned n, unsigned char* out, unsigned outSize, unsigned& written) override {
    return _EncodeFloat(p, n, out, outSize, written);
  }
  unsigned Encode2(const short* l, const short* r, unsigned n, unsigned char* out, unsigned outSize,
                   unsigned& written) override {
    written = 0;
    if (m_options == nullptr) return kBroken;
    return _Map(twolame_encode_buffer(m_options, l, r, ToInt(n), out, ToInt(outSize)), written);
  }
  unsigned Encode2(const std::int32_t* l, const std::int32_t* r, unsigned n, unsigned char* out, unsigned outSize,
                   unsigned& written) override {
    return _Encode2Float(l, r, n, out, outSize, written);
  }
  unsigned Encode2(const float* l, const float* r, unsigned n, unsigned char* out, unsigned outSize,
                   unsigned& written) override {
    written = 0;
    if (m_options == nullptr) return kBroken;
    return _Map(twolame_encode_buffer_float32(m_options, l, r, ToInt(n), out, ToInt(outSize)), written);
  }
  unsigned Encode2(const double* l, const double* r, unsigned n, unsigned char* out, unsigned outSize,
                   unsigned& written) override {
    return _Encode2Float(l, r, n, out, outSize, written);
  }
  // Pads the samples left in TwoLAME to a full frame and writes it out, so it belongs after the
  // last Encode call.
  unsigned Flush(unsigned char* out, unsigned outSize, unsigned& written) override {
    written = 0;
    if (m_options == nullptr) return kBroken;
    return _Map(twolame_encode_flush(m_options, out, ToInt(outSize)), written);
  }

 private:
  // Zero or more is a byte count. The negative codes are library specific: -1 is kBroken here but
  // kNeedMore in the layer III version, so the two functions cannot be merged.
  static unsigned _Map(int result, unsigned& written) {
    if (result >= 0) return Written(result, written);
    return result == -2 ? kNeedMore : kBroken;
  }
  template <class T>
  unsigned _EncodeFloat(const T* p, unsigned n, unsigned char* out, unsigned outSize, unsigned& written) {
    written = 0;
    if (m_options == nullptr) return kBroken;
    // Interleaved data has n values for each channel: 1152 stereo samples mean 2304 floats. n is
    // widened first so the product is computed in size_t.
    const float* f = ToFloat(p, std::size_t{n} * static_cast<unsigned>(m_channels), m_scratch);
    return _Map(twolame_encode_buffer_float32_interleaved(m_options, f, ToInt(n), out, ToInt(outSize)), written);
  }
  template <class T>
  unsigned _Encode2Float(const T* l, const T* r, unsigned n, unsigned char* out, unsigned outSize, unsigned& written) {
    written = 0;
    if (m_options == nullptr) return kBroken;
    const float* fl = ToFloat(l, n, m_scratch);
    // The right channel needs its own vector. Converting it into m_scratch would overwrite the
    // left samples fl points to.
    const float* fr = ToFloat(r, n, m_scratch2);
    return _Map(twolame_encode_buffer_float32(m_options, fl, fr, ToInt(n), out, ToInt(outSize)), written);
  }

  twolame_options* m_options = nullptr;
  int m_channels = 2;
  std::vector<float> m_scratch, m_scratch2;
};

// Layer III encoder. LAME has entry points for all four sample types, so no scratch buffers are
// needed, but mono input needs a detour in the interleaved Encode methods.
class implEncoderLayer3 final : public Encoder {
 public:
  explicit implEncoderLayer3(const EncoderSettings& s) {
    settings = s;
    init_encoder3();
  }
  ~implEncoderLayer3() override {
    CloseStream();
    term_encoder3();
  }

  // Same sequence as for layer II: close, clamp settings in place, configure a new handle, and let
  // the library accept or refuse it. Sample rates are not checked here, so an unsupported one is
  // left to lame_init_params.
  unsigned InitStream() override {
    CloseStream();
    EncoderSettings& s = settings;
    const bool vbr = (s.flags & kFlagVbr) != 0;
    if (s.numChannels > 2 || (!vbr && s.vbrMaxBitrate != 0) || s.scale < 0) return kBroken;
    s.bitrate = std::clamp(s.bitrate, 8u, 320u);
    // In VBR mode bitrate serves as the minimum, so the maximum must not be below it: 128 with a
    // maximum of 96 becomes 128 to 128.
    if (vbr) s.vbrMaxBitrate = std::max(s.vbrMaxBitrate, s.bitrate);
    s.quality = std::min(s.quality, 9);
    s.vbrQuality = std::min(s.vbrQuality, 9);

    m_lame = lame_init();
    if (m_lame == nullptr) return kBroken;
    lame_set_in_samplerate(m_lame, static_cast<int>(s.inSampleRate));
    // Unlike layer II, the output rate may differ from the input rate, in which case LAME
    // resamples.
    lame_set_out_samplerate(m_lame, static_cast<int>(s.outSampleRate != 0 ? s.outSampleRate : s.inSampleRate));
    switch (s.mode) {
      case 2:
        lame_set_force_ms(m_lame, 1);
        lame_set_num_channels(m_lame, 2);
        lame_set_mode(m_lame, STEREO);
        break;
      case 3:
        lame_set_num_channels(m_lame, 1);
        lame_set_mode(m_lame, MONO);
        break;
      case 1:
        lame_set_num_channels(m_lame, 2);
        lame_set_mode(m_lame, JOINT_STEREO);
        break;
      default: lame_set_num_channels(m_lame, 2); lame_set_mode(m_lame, STEREO);
    }
    // Overrides the channel count set by the mode, so mode 3 with two channels is mixed down to
    // mono by LAME.
    if (s.numChannels != 0) lame_set_num_channels(m_lame, s.numChannels);
    lame_set_brate(m_lame, static_cast<int>(s.bitrate));
    lame_set_quality(m_lame, s.quality);
    // VBR is tested first, so it wins when the ABR flag is set as well; the layer II encoder
    // refuses that pair.
    if (vbr) {
      lame_set_VBR_q(m_lame, s.vbrQuality);
      lame_set_VBR(m_lame, (s.flags & kFlagVbrRh) != 0 ? vbr_rh : vbr_mtrh);
      if (s.vbrMaxBitrate != 0) lame_set_VBR_max_bitrate_kbps(m_lame, static_cast<int>(s.vbrMaxBitrate));
      lame_set_VBR_min_bitrate_kbps(m_lame, static_cast<int>(s.bitrate));
      lame_set_disable_reservoir(m_lame, (s.flags & kFlagNoReservoir) != 0);
      lame_set_VBR_hard_min(m_lame, (s.flags & kFlagVbrHardMin) != 0);
    } else if ((s.flags & kFlagAbr) != 0) {
      lame_set_VBR(m_lame, vbr_abr);
      lame_set_VBR_mean_bitrate_kbps(m_lame, static_cast<int>(s.bitrate));
    } else {
      lame_set_VBR(m_lame, vbr_off);
    }
    lame_set_strict_ISO(m_lame, (s.flags & kFlagStrictIso) != 0);
    lame_set_copyright(m_lame, (s.flags & kFlagCopyright) != 0);
    lame_set_original(m_lame, (s.flags & kFlagOriginal) != 0);
    lame_set_extension(m_lame, (s.flags & kFlagPrivate) != 0);
    lame_set_error_protection(m_lame, (s.flags & kFlagCrc) != 0);
    lame_set_bWriteVbrTag(m_lame, (s.flags & kFlagVbrTag) != 0);
    lame_set_write_id3tag_automatic(m_lame, (s.flags & kFlagId3Tag) != 0);
    lame_set_scale(m_lame, static_cast<float>(s.scale));
    lame_set_emphasis(m_lame, 0);
    // A refused combination leaves LAME unusable for encoding.
    if (lame_init_params(m_lame) < 0) {
      CloseStream();
      return kBroken;
    }
    // Records the input layout, not the output mode: stereo input mixed down to mono still goes
    // through the interleaved entry points.
    m_mono = lame_get_num_channels(m_lame) == 1;
    return kDone;
  }

  void CloseStream() override {
    if (m_lame != nullptr) lame_close(m_lame);
    m_lame = nullptr;
  }

  // Estimates bytes as samples * bits per second / rate / 8, plus 7200 bytes of fixed headroom.
  // For 1152 samples at 128 kbit/s and 44100 Hz that is 417 + 7200 = 7617. With n at 0 the
  // headroom alone is returned, which is the size to use for Flush.
  unsigned GetOutputBufferSize(unsigned n) override {
    if (n == 0) return 7200;
    const EncoderSettings& s = settings;
    // The estimate needs a peak rate, not a mean: VBR uses its maximum, and ABR doubles the
    // average because single frames may exceed it.
    std::uint64_t b = (s.flags & kFlagVbr) != 0   ? s.vbrMaxBitrate
                      : (s.flags & kFlagAbr) != 0 ? 2ull * s.bitrate
                                                  : s.bitrate;
    std::uint64_t rate = s.outSampleRate != 0 ? s.outSampleRate : s.inSampleRate;
    std::uint64_t k;
    if (rate == 0) {
      // Avoids a division by zero. A low rate is the cautious choice, since fewer samples per
      // second means more bytes per sample.
      rate = 8000;
      k = b != 0 ? b * 1000 : 160000;
    } else {
      // Without a bitrate, the highest layer III rate for the sampling frequency is assumed: 160
      // kbit/s up to 24000 Hz, 320 kbit/s above.
      k = b != 0 ? b * 1000 : (rate <= 24000 ? 160000 : 320000);
    }
    return static_cast<unsigned>(std::min<std::uint64_t>(n * k / rate / 8 + 7200, UINT_MAX));
  }

  // LAME's interleaved entry points read two channels whatever the stream has: a mono stream
  // goes through the two-array ones.
  unsigned Encode(const short* p, unsigned n, unsigned char* out, unsigned outSize, unsigned& written) override {
    written = 0;
    if (m_lame == nullptr) return kBroken;
    // The same pointer serves as both channels; with one input channel LAME reads just the left
    // array. The interleaved call would step two values per sample and run past the end of p.
    if (m_mono) return Encode2(p, p, n, out, outSize, written);
    return _Map(lame_encode_buffer_interleaved(m_lame, const_cast<short*>(p), ToInt(n), out, ToInt(outSize)), written);
  }
  unsigned Encode(const std::int32_t* p, unsigned n, unsigned char* out, unsigned outSize, unsigned& written) override {
    written = 0;
    if (m_lame == nullptr) return kBroken;
    if (m_mono) return Encode2(p, p, n, out, outSize, written);
    return _Map(lame_encode_buffer_interleaved_int(m_lame, p, ToInt(n), out, ToInt(outSize)), written);
  }
  unsigned Encode(const float* p, unsigned n, unsigned char* out, unsigned outSize, unsigned& written) override {
    written = 0;
    if (m_lame == nullptr) return kBroken;
    if (m_mono) return Encode2(p, p, n, out, outSize, written);
    return _Map(lame_encode_buffer_interleaved_ieee_float(m_lame, p, ToInt(n), out, ToInt(outSize)), written);
  }
  unsigned Encode(const double* p, unsigned n, unsigned char* out, unsigned outSize, unsigned& written) override {
    written = 0;
    if (m_lame == nullptr) return kBroken;
    if (m_mono) return Encode2(p, p, n, out, outSize, written);
    return _Map(lame_encode_buffer_interleaved_ieee_double(m_lame, p, ToInt(n), out, ToInt(outSize)), written);
  }
  unsigned Encode2(const short* l, const short* r, unsigned n, unsigned char* out, unsigned outSize,
                   unsigned& written) override {
    written = 0;
    if (m_lame == nullptr) return kBroken;
    return _Map(lame_encode_buffer(m_lame, l, r, ToInt(n), out, ToInt(outSize)), written);
  }
  unsigned Encode2(const std::int32_t* l, const std::int32_t* r, unsigned n, unsigned char* out, unsigned outSize,
                   unsigned& written) override {
    written = 0;
    if (m_lame == nullptr) return kBroken;
    return _Map(lame_encode_buffer_int(m_lame, l, r, ToInt(n), out, ToInt(outSize)), written);
  }
  unsigned Encode2(const float* l, const float* r, unsigned n, unsigned char* out, unsigned outSize,
                   unsigned& written) override {
    written = 0;
    if (m_lame == nullptr) return kBroken;
    return _Map(lame_encode_buffer_ieee_float(m_lame, l, r, ToInt(n), out, ToInt(outSize)), written);
  }
  unsigned Encode2(const double* l, const double* r, unsigned n, unsigned char* out, unsigned outSize,
                   unsigned& written) override {
    written = 0;
    if (m_lame == nullptr) return kBroken;
    return _Map(lame_encode_buffer_ieee_double(m_lame, l, r, ToInt(n), out, ToInt(outSize)), written);
  }
  // Drains the samples and frames LAME still holds. Output lags behind input, so skipping this
  // call cuts off the end of the audio.
  unsigned Flush(unsigned char* out, unsigned outSize, unsigned& written) override {
    written = 0;
    if (m_lame == nullptr) return kBroken;
    return _Map(lame_encode_flush(m_lame, out, ToInt(outSize)), written);
  }

 private:
  // LAME reports -1 when the output buffer is too small, hence kNeedMore, and -2 when an
  // allocation failed, hence kFailure. Other negative codes, such as -3 for missing
  // initialisation, become kBroken.
  static unsigned _Map(int result, unsigned& written) {
    if (result >= 0) return Written(result, written);
    if (result == -1) return kNeedMore;
    return result == -2 ? kFailure : kBroken;
  }

  lame_t m_lame = nullptr;
  bool m_mono = false;
};

}  // namespace

// Returns an opened encoder that the caller owns and must delete, or null for an unknown layer, an
// unsupported layer II rate or settings InitStream refuses. The cause of a null result is not
// reported.
Encoder* Encoder::Create(const EncoderSettings& s) {
  std::unique_ptr<Encoder> encoder;
  if (s.layer == 2) {
    const std::uint32_t r = s.inSampleRate;
    if (r != 16000 && r != 22050 && r != 24000 && r != 32000 && r != 44100 && r != 48000) return nullptr;
    encoder = std::make_unique<implEncoderLayer2>(s);
  } else if (s.layer == 3) {
    encoder = std::make_unique<implEncoderLayer3>(s);
  } else {
    return nullptr;
  }
  // On failure the unique_ptr destroys the encoder, which also gives back the reference taken in
  // its constructor. Ownership is released only after the stream has opened.
  if (encoder->InitStream() != kDone) return nullptr;
  return encoder.release();
}

}  // namespace MPEG
