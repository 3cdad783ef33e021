// MPEG layer: the settings against the bit-rate tables and the layer rules, tones encoded at
// layers II and III and decoded to every output type above an SNR floor, frame detection over
// junk, and the decoder's call-splitting, binding and overlap rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "media/codecs/Mpeg.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Starts from SetDefaults, so whatever is not passed keeps the layer's default. The channel count
// is derived from the mode (3 gives one channel, any other two), and the flags replace the default
// flags outright instead of adding to them.
MPEG::EncoderSettings Settings(unsigned layer, std::uint32_t rate, std::uint16_t mode, std::uint32_t kbps,
                               std::uint32_t flags = MPEG::kFlagCbr) {
  MPEG::EncoderSettings s;
  s.SetDefaults(layer);
  s.inSampleRate = rate;
  s.mode = mode;
  s.numChannels = mode == 3 ? 1 : 2;
  s.bitrate = kbps;
  s.flags = flags;
  return s;
}

// One settings object takes the layer III defaults and then the layer II ones, so the second call
// must overwrite what the first left: quality goes from 3 to 0 and vbrQuality from 4 to 5.
TEST(MpegSettings, DefaultsAndBitRates) {
  MPEG::EncoderSettings s;
  s.SetDefaults(3);
  EXPECT_EQ(s.scale, 1.0);
  EXPECT_EQ(s.inSampleRate, 44100u);
  EXPECT_EQ(s.outSampleRate, 0u);
  EXPECT_EQ(s.numChannels, 0);
  EXPECT_EQ(s.mode, 1);
  EXPECT_EQ(s.layer, 3);
  EXPECT_EQ(s.flags, 0x14u);
  EXPECT_EQ(s.bitrate, 192u);
  EXPECT_EQ(s.vbrMaxBitrate, 0u);
  EXPECT_EQ(s.quality, 3);
  EXPECT_EQ(s.vbrQuality, 4);
  s.SetDefaults(2);
  EXPECT_EQ(s.layer, 2);
  EXPECT_EQ(s.quality, 0);
  EXPECT_EQ(s.vbrQuality, 5);

  // The chosen rate is the lowest table entry not below the one asked for, even when a lower entry
  // is nearer: 33 gives 40 at layer III and 48 at layer II, not 32. Above the top of the table the
  // top entry is taken: 500 becomes 384 at 48 kHz, and 170 becomes 160 at 24 kHz, where the layer
  // II table ends sooner.
  struct Case {
    unsigned layer;
    std::uint32_t rate;
    unsigned asked, chosen;
  } cases[] = {{3, 44100, 100, 112}, {3, 22050, 100, 112}, {2, 48000, 100, 112}, {2, 48000, 500, 384},
               {2, 24000, 170, 160}, {3, 48000, 33, 40},   {2, 48000, 33, 48},   {1, 44100, 300, 320}};
  for (const Case& c : cases) {
    MPEG::EncoderSettings t;
    t.SetDefaults(c.layer);
    // The layer is stored directly as well, so the layer 1 row tests that layer's table whatever
    // SetDefaults made of the number.
    t.layer = static_cast<std::uint16_t>(c.layer);
    t.inSampleRate = c.rate;
    EXPECT_EQ(t.CheckSelectBitRate(c.asked), c.chosen) << c.layer << " " << c.rate << " " << c.asked;
  }
  // A layer without a table gives 0 instead of falling back to some other rate.
  s.layer = 4;
  EXPECT_EQ(s.CheckSelectBitRate(128), 0u);
}

TEST(MpegSettings, EncodingParameterRules) {
  // Each refused row breaks one rule. At 48 kHz layer II ties the bit rate to the channel count,
  // so mono at 320 and stereo at 48 both fail, while the same stereo 48 passes at 24 kHz, where
  // that rule does not apply.
  struct Case {
    const char* name;
    MPEG::EncoderSettings s;
    bool ok;
  } cases[] = {
      {"II 48k mono 320", Settings(2, 48000, 3, 320), false},
      {"II 48k stereo 48", Settings(2, 48000, 0, 48), false},
      {"II 24k stereo 48", Settings(2, 24000, 0, 48), true},
      {"II 48k stereo 192", Settings(2, 48000, 1, 192), true},
      {"II 8k", Settings(2, 8000, 0, 64), true},  // legal frequency; the encoder refuses it
      {"II 44.1k VBR", Settings(2, 44100, 0, 128, MPEG::kFlagVbr), false},
      {"II 7k", Settings(2, 7000, 0, 128), false},
      {"III mono joint",
       [] {
         // Settings() cannot produce this mismatch, since it derives the channels from the mode;
         // joint stereo with one channel has to be made by hand.
         auto s = Settings(3, 44100, 1, 128);
         s.numChannels = 1;
         return s;
       }(),
       false},
      {"III dual", Settings(3, 44100, 2, 128), false},
      {"III mono", Settings(3, 44100, 3, 128), true},
      {"III three channels",
       [] {
         auto s = Settings(3, 44100, 0, 128);
         s.numChannels = 3;
         return s;
       }(),
       false},
      {"III zero scale",
       [] {
         auto s = Settings(3, 44100, 0, 128);
         s.scale = 0;
         return s;
       }(),
       false},
      {"layer 1",
       [] {
         // Changed only after the layer II defaults are in place, so the layer number is the one
         // thing wrong with this row.
         auto s = Settings(2, 44100, 0, 128);
         s.layer = 1;
         return s;
       }(),
       false},
  };
  // The loop variable is not const because the check also writes its choices back into the
  // settings, as the two cases below show.
  for (Case& c : cases) EXPECT_EQ(c.s.CheckSelectEncodingParameters(), c.ok) << c.name;

  // Besides raising 100 to 112, the check rewrites the flags: 0x3F00 goes in and exactly kFlagCbr
  // comes out.
  auto ii = Settings(2, 44100, 1, 100, 0x3F00);
  ASSERT_TRUE(ii.CheckSelectEncodingParameters());
  EXPECT_EQ(ii.bitrate, 112u);
  EXPECT_EQ(ii.flags, MPEG::kFlagCbr);
  // A bit rate of 0 comes back as 192, the same as the layer's default. The VBR maximum is rounded
  // up the table like any other rate (150 to 160), and a quality beyond the range is clamped to 9
  // instead of being refused.
  auto iii = Settings(3, 44100, 1, 0, MPEG::kFlagVbr);
  iii.vbrMaxBitrate = 150;
  iii.quality = 12;
  ASSERT_TRUE(iii.CheckSelectEncodingParameters());
  EXPECT_EQ(iii.bitrate, 192u);
  EXPECT_EQ(iii.vbrMaxBitrate, 160u);
  EXPECT_EQ(iii.quality, 9);
}

TEST(MpegEncoder, CreateRefusesAndSizesOutput) {
  // These settings pass CheckSelectEncodingParameters in the test above, so a successful check
  // does not promise an encoder: callers must still test Create for null.
  EXPECT_EQ(MPEG::Encoder::Create(Settings(2, 8000, 0, 64)), nullptr);
  auto four = Settings(3, 44100, 0, 128);
  four.layer = 4;
  EXPECT_EQ(MPEG::Encoder::Create(four), nullptr);

  // TwoLAME refuses what the layer's rules forbid (mono at 384 kbit/s, stereo at 32): its
  // refusal of the parameters means no encoder.
  EXPECT_EQ(MPEG::Encoder::Create(Settings(2, 48000, 3, 384)), nullptr);
  EXPECT_EQ(MPEG::Encoder::Create(Settings(2, 48000, 0, 32)), nullptr);

  // Create hands over a raw pointer that the caller owns, which is why each result here goes
  // straight into a unique_ptr.
  std::unique_ptr<MPEG::Encoder> l3(MPEG::Encoder::Create(Settings(3, 44100, 1, 128)));
  ASSERT_NE(l3, nullptr);
  // The size for 1152 samples exceeds the size for none by 417, one unpadded frame: 144 * 128000 /
  // 44100 = 417.9, cut to 417.
  EXPECT_EQ(l3->GetOutputBufferSize(1152), 7617u);
  EXPECT_EQ(l3->GetOutputBufferSize(0), 7200u);
  std::unique_ptr<MPEG::Encoder> l2(MPEG::Encoder::Create(Settings(2, 48000, 1, 192)));
  ASSERT_NE(l2, nullptr);
  // A layer II frame at these settings is 144 * 192000 / 48000 = 576 bytes, and the buffer for one
  // frame's samples is five times that.
  EXPECT_EQ(l2->GetOutputBufferSize(1152), 576u * 5);
}

// A 1 kHz tone at half scale, interleaved.
std::vector<float> Tone(std::uint32_t rate, unsigned channels, unsigned frames) {
  // Widening the frame count first keeps the product from being formed in unsigned int.
  std::vector<float> v(std::size_t{frames} * channels);
  for (unsigned i = 0; i < frames; ++i) {
    const float x = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 1000.0 * i / rate));
    for (unsigned c = 0; c < channels; ++c) v[std::size_t{i} * channels + c] = x;
  }
  return v;
}

// Only short is scaled, by 32767, so that 1.0 becomes 32767 and cannot overflow; the tone's peak
// of 0.5 becomes 16384. Any other type gets a plain cast, which suits float and double but would
// cut another integer type's samples down to 0 or ±1.
template <class T>
std::vector<T> As(const std::vector<float>& v) {
  std::vector<T> out(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    if constexpr (std::is_same_v<T, short>) out[i] = static_cast<short>(std::lround(v[i] * 32767.0f));
    else out[i] = static_cast<T>(v[i]);
  }
  return out;
}

// Encodes in blocks of 1000 frames through the interleaved entry point, then flushes.
template <class T>
Bytes Encode(MPEG::Encoder& e, const std::vector<T>& samples, unsigned channels) {
  Bytes out;
  const unsigned frames = static_cast<unsigned>(samples.size() / channels);
  // Sized once for a full block; the last block may be shorter and needs no more.
  std::vector<unsigned char> buf(e.GetOutputBufferSize(1000));
  for (unsigned at = 0; at < frames; at += 1000) {
    const unsigned n = std::min(1000u, frames - at);
    unsigned w = 0;
    EXPECT_EQ(
        e.Encode(samples.data() + std::size_t{at} * channels, n, buf.data(), static_cast<unsigned>(buf.size()), w),
        MPEG::kDone);
    // Only the w bytes written by this call are taken. That may be none, because a block of 1000
    // samples is less than a frame of 1152 and the encoder holds samples over between calls.
    out.insert(out.end(), buf.begin(), buf.begin() + w);
  }
  unsigned w = 0;
  // The blocks' output has already been copied out, so the buffer can be reused. The extra 8192
  // bytes leave room for the frames still held inside the encoder.
  buf.resize(e.GetOutputBufferSize(0) + 8192);
  EXPECT_EQ(e.Flush(buf.data(), static_cast<unsigned>(buf.size()), w), MPEG::kDone);
  out.insert(out.end(), buf.begin(), buf.begin() + w);
  return out;
}

// The frame count is per channel. Refused settings give an empty result instead of a failure here,
// so a caller that expects a stream has to check for that.
Bytes EncodeTone(const MPEG::EncoderSettings& s, unsigned frames) {
  std::unique_ptr<MPEG::Encoder> e(MPEG::Encoder::Create(s));
  if (!e) return {};
  const unsigned channels = s.mode == 3 ? 1 : 2;
  return Encode(*e, Tone(s.inSampleRate, channels, frames), channels);
}

// Decodes everything to doubles (full scale 1) through the given output type, in calls of
// `capacity` values.
template <class T>
std::vector<double> DecodeAll(const Bytes& mpeg, unsigned capacity, bool stereo2 = false) {
  // A fresh decoder for each call is needed because a decoder is bound to the first output type it
  // delivers, as BindingAndOverlapRefuse shows.
  std::unique_ptr<MPEG::Decoder> d(MPEG::Decoder::Create());
  std::vector<double> out;
  // Decode counts single values, while Decode2 counts stereo pairs in both its capacity and its
  // written count; hence the doubled buffer here and the doubled w below.
  std::vector<T> buf(stereo2 ? capacity * 2 : capacity);
  const unsigned char* data = mpeg.data();
  unsigned size = static_cast<unsigned>(mpeg.size());
  // The bound turns a decoder that never reports an end into a failed comparison instead of a
  // hang. It also limits the input: at a capacity of 2 no more than 200000 values can come out.
  for (int guard = 0; guard < 100000; ++guard) {
    unsigned w = 0, clipped = 0;
    unsigned r;
    // The integer overloads take one argument more, the count of clipped values; the
    // floating-point ones have none, so the choice has to be made at compile time.
    if constexpr (std::is_integral_v<T>)
      r = stereo2 ? d->Decode2(data, size, buf.data(), capacity, w, clipped)
                  : d->Decode(data, size, buf.data(), capacity, w, clipped);
    else r = stereo2 ? d->Decode2(data, size, buf.data(), capacity, w) : d->Decode(data, size, buf.data(), capacity, w);
    // The decoder keeps the whole stream from the first call. Later calls pass no input and only
    // draw output; handing the bytes in again would append a second copy.
    data = nullptr;
    size = 0;
    const unsigned values = stereo2 ? w * 2 : w;
    for (unsigned i = 0; i < values; ++i) {
      double scale = 1.0;
      if constexpr (std::is_same_v<T, short>) scale = 32768.0;
      if constexpr (std::is_same_v<T, std::int32_t>) scale = 2147483648.0;
      out.push_back(static_cast<double>(buf[i]) / scale);
    }
    // Tested only after the values are copied, because the call that reports something other than
    // kDone may still have written some.
    if (r != MPEG::kDone) break;
  }
  return out;
}

// SNR of channel 0 of the decoded signal against the best-fitting 1 kHz sinusoid (any phase, so
// any encoder delay) over the samples after the first 4000 and before the last 4000; -100 when the
// amplitude is not the tone's half scale.
double SnrDb(const std::vector<double>& decoded, unsigned channels, std::uint32_t rate) {
  const std::size_t frames = decoded.size() / channels;
  // Besides asking for at least 4000 samples to measure, this keeps the unsigned frames - 4000
  // below from wrapping around.
  if (frames < 12000) return -100;
  // Sums for a least-squares fit of x = a * sin + b * cos. Fitting both terms absorbs any phase
  // shift, so the decoded signal needs no alignment with the input.
  double ss = 0, sc = 0, cc = 0, xs = 0, xc = 0;
  for (std::size_t i = 4000; i < frames - 4000; ++i) {
    const double w = 2 * std::numbers::pi * 1000.0 * static_cast<double>(i) / rate;
    const double sn = std::sin(w), cs = std::cos(w), x = decoded[i * channels];
    ss += sn * sn;
    sc += sn * cs;
    cc += cs * cs;
    xs += x * sn;
    xc += x * cs;
  }
  // Solves the two normal equations, ss * a + sc * b = xs and sc * a + cc * b = xc, by Cramer's
  // rule.
  const double det = ss * cc - sc * sc;
  const double a = (xs * cc - xc * sc) / det, b = (xc * ss - xs * sc) / det;
  // The fit follows whatever level it finds, so a clean tone at the wrong volume would still score
  // a high ratio. The amplitude, hypot(a, b), must therefore lie between 0.45 and 0.55.
  if (std::abs(std::hypot(a, b) - 0.5) > 0.05) return -100;
  double sig = 0, err = 0;
  for (std::size_t i = 4000; i < frames - 4000; ++i) {
    const double w = 2 * std::numbers::pi * 1000.0 * static_cast<double>(i) / rate;
    const double fit = a * std::sin(w) + b * std::cos(w);
    const double e = decoded[i * channels] - fit;
    sig += fit * fit;
    err += e * e;
  }
  // The lower limit on err avoids a division by zero on a perfect fit.
  return 10 * std::log10(sig / std::max(err, 1e-20));
}

TEST(MpegCodec, ToneRoundTripsAboveSnrFloor) {
  struct Case {
    const char* name;
    MPEG::EncoderSettings s;
    double floorDb;
  } cases[] = {
      {"III 44.1k stereo CBR 128", Settings(3, 44100, 1, 128), 20},
      {"III 48k mono CBR 64", Settings(3, 48000, 3, 64), 20},
      {"III 22.05k stereo CBR 64", Settings(3, 22050, 0, 64), 20},
      {"III 44.1k stereo VBR", Settings(3, 44100, 1, 96, MPEG::kFlagVbr), 20},
      {"II 48k stereo 192", Settings(2, 48000, 1, 192), 20},
      {"II 44.1k mono 96", Settings(2, 44100, 3, 96), 20},
      {"II 24k stereo 64", Settings(2, 24000, 0, 64), 20},
  };
  for (const Case& c : cases) {
    const unsigned frames = c.s.inSampleRate / 2;
    const Bytes mpeg = EncodeTone(c.s, frames);
    ASSERT_FALSE(mpeg.empty()) << c.name;
    const unsigned ch = c.s.mode == 3 ? 1 : 2;
    const auto s16 = DecodeAll<short>(mpeg, 4096);
    const auto s32 = DecodeAll<std::int32_t>(mpeg, 4096);
    const auto f32 = DecodeAll<float>(mpeg, 4096);
    const auto f64 = DecodeAll<double>(mpeg, 4096);
    // Encoder delay and padding may lengthen the result but nothing may be lost. For the 44.1 kHz
    // rows that means at least 22050 frames and fewer than 22050 + 4608 + 2000 = 28658.
    EXPECT_GE(s16.size() / ch, frames) << c.name;
    EXPECT_LT(s16.size() / ch, frames + 4 * 1152 + 2000) << c.name;
    EXPECT_EQ(s16.size(), f64.size()) << c.name;
    EXPECT_EQ(s32.size(), f32.size()) << c.name;
    const double snr = SnrDb(f32, ch, c.s.inSampleRate);
    EXPECT_GT(snr, c.floorDb) << c.name;
    EXPECT_GT(SnrDb(s16, ch, c.s.inSampleRate), c.floorDb) << c.name;
    EXPECT_GT(SnrDb(s32, ch, c.s.inSampleRate), c.floorDb) << c.name;
    EXPECT_GT(SnrDb(f64, ch, c.s.inSampleRate), c.floorDb) << c.name;
    // The stereo form duplicates a mono stream.
    const auto both = DecodeAll<float>(mpeg, 4096, true);
    // Dividing by the channel count gives frames, and each frame yields two values in the stereo
    // form whether the stream is mono or not.
    ASSERT_EQ(both.size(), f32.size() / ch * 2) << c.name;
    for (std::size_t i = 0; i < both.size(); i += 2) {
      if (ch == 1) {
        ASSERT_EQ(both[i], both[i + 1]);
      }
    }
  }
}

TEST(MpegCodec, EncoderInputTypesAndTwoArrayForms) {
  const auto tone = Tone(48000, 2, 24000);
  for (unsigned layer : {2u, 3u}) {
    const auto s = Settings(layer, 48000, 1, 192);
    std::unique_ptr<MPEG::Encoder> a(MPEG::Encoder::Create(s)), b(MPEG::Encoder::Create(s));
    const Bytes fromShort = Encode(*a, As<short>(tone), 2);
    const Bytes fromDouble = Encode(*b, As<double>(tone), 2);
    EXPECT_GT(SnrDb(DecodeAll<float>(fromShort, 4096), 2, 48000), 20) << layer;
    EXPECT_GT(SnrDb(DecodeAll<float>(fromDouble, 4096), 2, 48000), 20) << layer;
    // Two arrays of float.
    std::unique_ptr<MPEG::Encoder> c(MPEG::Encoder::Create(s));
    std::vector<float> l(24000), r(24000);
    // Both channels of the tone are equal, so the left value at 2 * i fills both arrays.
    for (std::size_t i = 0; i < 24000; ++i) l[i] = r[i] = tone[2 * i];
    // All 24000 samples go in with one call, so the buffer is sized for that count and not for the
    // 1000-frame blocks Encode uses.
    Bytes out(c->GetOutputBufferSize(24000));
    unsigned w = 0, w2 = 0;
    ASSERT_EQ(c->Encode2(l.data(), r.data(), 24000, out.data(), static_cast<unsigned>(out.size()), w), MPEG::kDone);
    Bytes tail(16384);
    ASSERT_EQ(c->Flush(tail.data(), static_cast<unsigned>(tail.size()), w2), MPEG::kDone);
    // Trimmed to the bytes written before the flushed tail is appended; otherwise the unused end
    // of the buffer would lie in the middle of the stream.
    out.resize(w);
    out.insert(out.end(), tail.begin(), tail.begin() + w2);
    EXPECT_GT(SnrDb(DecodeAll<float>(out, 4096), 2, 48000), 20) << layer;
  }
  // An output buffer too small for a frame.
  std::unique_ptr<MPEG::Encoder> d(MPEG::Encoder::Create(Settings(3, 48000, 1, 192)));
  const auto shorts = As<short>(tone);
  unsigned char tiny[16];
  unsigned w = 0;
  // The shortage is reported by the result code, which differs from the kFailure of a refused
  // call.
  EXPECT_EQ(d->Encode(shorts.data(), 24000, tiny, sizeof tiny, w), MPEG::kNeedMore);
}

// The 16-bit output is the float output times 32768, rounded to nearest and clipped, with every
// clipped value counted: on a full-scale square wave, whose decoded overshoot clips, in calls whose
// sizes leave every remainder of the converter's runs.
TEST(MpegDecoder, SixteenBitOutputIsTheFloatOutputRoundedAndClipped) {
  std::vector<float> loud(std::size_t{44100} * 2);
  for (std::size_t i = 0; i < loud.size(); ++i)
    loud[i] = std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i / 2) / 44100) < 0 ? -1.0f : 1.0f;
  std::unique_ptr<MPEG::Encoder> e(MPEG::Encoder::Create(Settings(3, 44100, 1, 128)));
  ASSERT_TRUE(e);
  const Bytes mpeg = Encode(*e, As<short>(loud), 2);
  // Two decoders run in step because one cannot deliver both types. Each gets the same bytes and
  // the same capacity in every call.
  std::unique_ptr<MPEG::Decoder> asFloat(MPEG::Decoder::Create()), asShort(MPEG::Decoder::Create());
  std::vector<float> f(5000);
  std::vector<short> s(5000);
  unsigned fw = 0, sw = 0, clipped = 0, expectedClips = 0;
  std::size_t compared = 0;
  const unsigned char* data = mpeg.data();
  unsigned size = static_cast<unsigned>(mpeg.size());
  for (unsigned call = 0; call < 100000; ++call) {
    // The capacity runs through the even numbers from 2 to 2 * 2047 = 4094, so it stays within the
    // 5000-value buffers and holds whole stereo pairs.
    const unsigned capacity = 2 * (1 + call % 2047);
    unsigned c = 0;
    const unsigned rf = asFloat->Decode(data, size, f.data(), capacity, fw);
    const unsigned rs = asShort->Decode(data, size, s.data(), capacity, sw, c);
    data = nullptr;
    size = 0;
    // If the two results or counts differed, the value-by-value comparison would be pairing
    // unrelated samples, so the test stops here.
    ASSERT_EQ(rf, rs);
    ASSERT_EQ(fw, sw);
    for (unsigned i = 0; i < sw; ++i) {
      const float x = std::nearbyint(f[i] * 32768.0f);
      // The limits are not symmetric: a float of 1.0 scales to 32768, is cut to 32767 and counts
      // as clipped, while -1.0 scales to -32768, fits, and does not count.
      const short want = x > 32767.0f ? short{32767} : x < -32768.0f ? short{-32768} : static_cast<short>(x);
      if (x > 32767.0f || x < -32768.0f) ++expectedClips;
      ASSERT_EQ(s[i], want) << "value " << compared + i;
    }
    clipped += c;
    compared += sw;
    if (rs != MPEG::kDone) break;
  }
  EXPECT_GT(compared, std::size_t{44100} * 2);
  // Without at least one clipped value the equality below would hold trivially as 0 == 0.
  EXPECT_GT(expectedClips, 0u);
  EXPECT_EQ(clipped, expectedClips);
}

TEST(MpegDecoder, StreamDescriptionAndText) {
  const Bytes mpeg = EncodeTone(Settings(3, 44100, 1, 128, MPEG::kFlagCbr | MPEG::kFlagCrc), 44100);
  std::unique_ptr<MPEG::Decoder> d(MPEG::Decoder::Create());
  // The first header found has its own result code; skipping the next frame, further down, gives
  // kDone.
  EXPECT_EQ(d->SkipFrame(mpeg.data(), static_cast<unsigned>(mpeg.size())), MPEG::kFirstHeader);
  const MPEG::StreamInfo& i = *d->GetInfo();
  EXPECT_EQ(i.sampleRate, 44100u);
  EXPECT_EQ(i.sampleRateIndex, 0u);
  EXPECT_EQ(i.numChannels, 2u);
  EXPECT_EQ(i.version, 1);
  EXPECT_EQ(i.layer, 3);
  EXPECT_EQ(i.bitrate, 128u);
  EXPECT_EQ(i.samplesPerFrame, 1152u);
  EXPECT_EQ(i.flags & 4u, 4u);  // CRC by default
  EXPECT_EQ(i.frameOffset, 0);
  // 144 * 128000 / 44100 is 417.9, so a frame has 417 bytes, plus one when it is padded.
  EXPECT_EQ(i.frameBytes, 417u + i.paddingBytes);
  std::string text;
  EXPECT_TRUE(MPEG::Info2String(i, text));
  EXPECT_EQ(text, "MPEG 1.0 layer III 44100Hz joint-stereo 128Kbps");
  // Copied out because i refers to the decoder's own record, which the next SkipFrame may change.
  const std::uint32_t firstBytes = i.frameBytes;
  // With no new input the decoder steps to the next frame in the bytes it already holds. The frame
  // offset then equals the first frame's size, while firstFrameOffset stays at 0.
  EXPECT_EQ(d->SkipFrame(nullptr, 0), MPEG::kDone);
  EXPECT_EQ(d->GetInfo()->frameOffset, firstBytes);
  EXPECT_EQ(d->GetInfo()->firstFrameOffset, 0);

  // An empty description still makes a text and returns true; unknown parts get placeholders.
  EXPECT_TRUE(MPEG::Info2String(MPEG::StreamInfo(), text));
  EXPECT_EQ(text, "MPEG X.X layer Unknown 0Hz stereo 0Kbps");

  const Bytes mp2 = EncodeTone(Settings(2, 24000, 3, 64), 24000);
  // The reset drops the old stream and its format, so the same decoder can take a layer II stream
  // and report a first header again.
  d->ResetDecoder(false);
  EXPECT_EQ(d->GetInfo()->sampleRate, 0u);
  EXPECT_EQ(d->SkipFrame(mp2.data(), static_cast<unsigned>(mp2.size())), MPEG::kFirstHeader);
  EXPECT_TRUE(MPEG::Info2String(*d->GetInfo(), text));
  EXPECT_EQ(text, "MPEG 2.0 layer II 24000Hz mono 64Kbps");
  // Layer II keeps 1152 samples per frame at 24 kHz, whereas layer III has half as many at the low
  // sample rates.
  EXPECT_EQ(d->GetInfo()->samplesPerFrame, 1152u);
  EXPECT_EQ(d->AudioPrecedesFrames(), 0);
}

// LAME leaves its tag frame empty until the caller asks for its contents: the test writes a
// Xing tag with the encoder's extension into it, as a file would hold it.
TEST(MpegDecoder, VbrTagFrameIsReadNotPlayed) {
  auto s = Settings(3, 44100, 1, 64, MPEG::kFlagVbr | MPEG::kFlagVbrTag);
  Bytes mpeg = EncodeTone(s, 44100);
  ASSERT_GT(mpeg.size(), 200u);
  const std::size_t tag = 4 + 32;  // header, stereo side information, no CRC
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    // Writes the most significant byte first, as the tag requires: 41 is stored as 0, 0, 0, 41.
    for (int i = 0; i < 4; ++i) mpeg[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (24 - 8 * i));
  };
  const char xing[] = "Xing";
  for (int i = 0; i < 4; ++i) mpeg[tag + static_cast<std::size_t>(i)] = static_cast<unsigned char>(xing[i]);
  // The four flag bits announce the frame count, byte count, seek table and quality value, which
  // follow in that order at offsets 8, 12, 16 and 116 from the tag's start. A cleared bit would
  // mean its field is absent and the later ones move up.
  put32(tag + 4, 0x0F);
  put32(tag + 8, 41);
  put32(tag + 12, 12345);
  // Entry i holds 2 * i, so the check below expects 100 at entry 50.
  for (std::size_t i = 0; i < 100; ++i) mpeg[tag + 16 + i] = static_cast<unsigned char>(i * 2);
  put32(tag + 116, 77);
  const std::size_t ext = tag + 120;
  const char name[] = "LAME3.100";
  for (int i = 0; i < 9; ++i) mpeg[ext + static_cast<std::size_t>(i)] = static_cast<unsigned char>(name[i]);
  // Two 12-bit numbers share three bytes: the upper half of the middle byte, 0, ends the delay
  // 0x240, and its lower half, 3, begins the padding 0x3A5.
  mpeg[ext + 21] = 0x24;  // delay 576 = 0x240, padding 0x3A5
  mpeg[ext + 22] = 0x03;
  mpeg[ext + 23] = 0xA5;

  std::unique_ptr<MPEG::Decoder> d(MPEG::Decoder::Create());
  EXPECT_EQ(d->SkipFrame(mpeg.data(), static_cast<unsigned>(mpeg.size())), MPEG::kVbrTagFrame);
  EXPECT_EQ(d->GetInfo()->vbrFrameCount, 41);
  EXPECT_EQ(d->GetInfo()->encoderDelay, 576);
  EXPECT_EQ(d->GetInfo()->encoderPadding, 0x3A5);
  const MPEG::VbrTagData& v = *d->GetVbrTagData();
  EXPECT_EQ(v.bytes, 12345);
  EXPECT_EQ(v.toc[50], 100);
  EXPECT_EQ(v.vbrScale, 77);
  EXPECT_EQ(v.mpegId, 1);
  // The tag frame plays no audio: the rest decodes to the tone's length.
  const auto all = DecodeAll<float>(mpeg, 8192);
  EXPECT_GE(all.size() / 2, 44100u);
  EXPECT_LT(all.size() / 2, 44100u + 1152u + 2000u);
  // A reset without the format forgets the tag's figures.
  d->ResetDecoder(false);
  // The figures had survived until the reset, since DecodeAll works on a decoder of its own.
  EXPECT_EQ(d->GetInfo()->vbrFrameCount, 0);
}

TEST(MpegDecoder, SmallCallsEqualOneLargeCall) {
  const Bytes mpeg = EncodeTone(Settings(3, 48000, 1, 128), 24000);
  const auto whole = DecodeAll<short>(mpeg, 1 << 20);
  ASSERT_GT(whole.size(), 48000u);
  // 2304 values are exactly one stereo frame of 1152 samples and 2305 is one more. The odd
  // capacities split a left and right pair between two calls, and the next call has to continue
  // with the right value.
  for (unsigned capacity : {2u, 7u, 1000u, 2304u, 2305u}) {
    EXPECT_EQ(DecodeAll<short>(mpeg, capacity), whole) << capacity;
  }
  // Bytes handed in small pieces, output taken in small pieces.
  std::unique_ptr<MPEG::Decoder> d(MPEG::Decoder::Create());
  std::vector<double> pieces;
  std::vector<short> buf(333);
  std::size_t at = 0;
  for (int guard = 0; guard < 1000000; ++guard) {
    // At most 97 bytes are taken, fewer at the end and then 0, so at never passes the size and the
    // subtraction cannot wrap.
    const unsigned n = static_cast<unsigned>(std::min<std::size_t>(97, mpeg.size() - at));
    unsigned w = 0, c = 0;
    const unsigned r = d->Decode(mpeg.data() + at, n, buf.data(), 333, w, c);
    at += n;
    // The divisor is the one DecodeAll uses for short, which lets the two vectors be compared for
    // exact equality.
    for (unsigned i = 0; i < w; ++i) pieces.push_back(buf[i] / 32768.0);
    // Running short of input is normal until all bytes are handed in, so only then does a result
    // other than kDone end the loop. While kDone still comes, the remaining output is drained.
    if (r != MPEG::kDone && at >= mpeg.size()) break;
  }
  EXPECT_EQ(pieces, whole);
}

TEST(MpegDecoder, BindingAndOverlapRefuse) {
  const Bytes mpeg = EncodeTone(Settings(2, 48000, 1, 192), 4800);
  std::unique_ptr<MPEG::Decoder> d(MPEG::Decoder::Create());
  std::vector<short> s(100);
  std::vector<float> f(100);
  unsigned w = 0, c = 0;
  EXPECT_EQ(d->Decode(mpeg.data(), static_cast<unsigned>(mpeg.size()), s.data(), 100, w, c), MPEG::kDone);
  EXPECT_EQ(w, 100u);
  // The first call bound the decoder to 16-bit output. The refused call also sets w to 0, so the
  // earlier 100 cannot be mistaken for new output.
  EXPECT_EQ(d->Decode(nullptr, 0, f.data(), 100, w), MPEG::kFailure);
  EXPECT_EQ(w, 0u);
  // The binding covers the call form as well as the type: Decode2 is refused even though it asks
  // for short again.
  EXPECT_EQ(d->Decode2(nullptr, 0, s.data(), 50, w, c), MPEG::kFailure);
  d->ResetDecoder(false);
  EXPECT_EQ(d->Decode(mpeg.data(), static_cast<unsigned>(mpeg.size()), f.data(), 100, w), MPEG::kDone);

  // A call while another is inside never reaches the library.
  EXPECT_FALSE(MPEG::SetDecoderBusyForTest(*d, true));
  EXPECT_EQ(d->Decode(nullptr, 0, f.data(), 100, w), MPEG::kFailure);
  EXPECT_EQ(d->SkipFrame(mpeg.data(), 100), MPEG::kFailure);
  EXPECT_EQ(d->Append(mpeg.data(), 100), MPEG::kFailure);
  unsigned offset = 0;
  EXPECT_EQ(d->DetectFrame(mpeg.data(), 100, offset, 3), MPEG::kFailure);
  // The call returns the flag's previous value, so true here shows that none of the refused calls
  // cleared it.
  EXPECT_TRUE(MPEG::SetDecoderBusyForTest(*d, false));
  // The stream handed in earlier is still held after the refusals, and decoding goes on from it
  // without new input.
  EXPECT_EQ(d->Decode(nullptr, 0, f.data(), 100, w), MPEG::kDone);
  EXPECT_EQ(w, 100u);
}

TEST(MpegDecoder, DetectFrameOverJunk) {
  const Bytes mpeg = EncodeTone(Settings(3, 44100, 1, 128), 44100);
  std::unique_ptr<MPEG::Decoder> d(MPEG::Decoder::Create());
  ASSERT_EQ(d->SkipFrame(mpeg.data(), static_cast<unsigned>(mpeg.size())), MPEG::kFirstHeader);
  // The sizes are read from the stream because padding can make neighbouring frames differ by a
  // byte. They let the table below cut the stream exactly at a frame boundary.
  const std::uint32_t f1 = d->GetInfo()->frameBytes;
  d->SkipFrame(nullptr, 0);
  const std::uint32_t f2 = d->GetInfo()->frameBytes;
  d->SkipFrame(nullptr, 0);
  const std::uint32_t f3 = d->GetInfo()->frameBytes;

  struct Case {
    const char* name;
    Bytes junk;
    // 3000 bytes hold seven frames of at most 418 bytes, more than the three asked for. The first
    // row supplies exactly three and ten bytes beyond them; the row with f1 + f2 supplies one too
    // few and must get a different result.
    std::size_t frameBytes;  // of the stream after the junk
    unsigned result, offset;
  } cases[] = {
      {"10 bytes of junk, three frames", Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, f1 + f2 + f3 + 10, 3, 10},
      {"junk with false syncs", Bytes{0xFF, 0xFB, 0x90, 0x00, 0xFF, 0xFF, 0xFF, 0xE0, 0x12}, 3000, 3, 9},
      {"no junk", Bytes{}, 3000, 3, 0},
      {"two frames to the end", Bytes{0, 0, 0}, f1 + f2, 2, 0},
      {"junk only", Bytes(500, 0x55), 0, 2, 0},
  };
  for (const Case& c : cases) {
    Bytes block = c.junk;
    block.insert(block.end(), mpeg.begin(), mpeg.begin() + static_cast<std::ptrdiff_t>(c.frameBytes));
    // Starts at a value no row expects, so a call that reports kDone without setting the offset is
    // noticed even where 0 is right.
    unsigned offset = 99;
    EXPECT_EQ(d->DetectFrame(block.data(), static_cast<unsigned>(block.size()), offset, 3), c.result) << c.name;
    if (c.result == MPEG::kDone) {
      EXPECT_EQ(offset, c.offset) << c.name;
    }
    EXPECT_EQ(d->GetInfo()->sampleRate, 0u) << c.name;  // left reset
  }
  unsigned offset = 0;
  // Empty input counts as too little data, not as a failure.
  EXPECT_EQ(d->DetectFrame(nullptr, 0, offset, 3), MPEG::kNeedMore);
}

}  // namespace
