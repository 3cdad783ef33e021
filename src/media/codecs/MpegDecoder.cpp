// Decoding over libmpg123 in feed mode, one frame at a time: the library queues bytes, skips
// junk and parses headers; the stream description comes from the header word, Xing/Info frames
// reach us (the library is told to ignore them) and are read here. The library synthesises float
// samples; the output types are converted from them on the copy out.
#include <mpg123.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "media/codecs/Mpeg.h"

namespace MPEG {

// Being constinit, it is ready before any dynamic initialiser runs, so a namespace-scope holder in
// another source file can call init_decoder during start-up.
constinit os::sync::SingleInitAndSingleTerm decoder_initerm_singleton;

// Each implDecoder calls this in its constructor and term_decoder in its destructor, so the calls
// stay paired.
void init_decoder() {
  decoder_initerm_singleton.CallOnceFirstTime([] { mpg123_init(); });
}
void term_decoder() {
  decoder_initerm_singleton.CallOnceLastTime([] {});
}

namespace {

// Three rates for each of MPEG-1, MPEG-2 and MPEG-2.5, in the order of the header's rate bits.
// _ParseHeader indexes by that order, and the constructor offers the same rates to the library as
// output formats.
constexpr std::uint32_t kRateTable[] = {44100, 48000, 32000, 22050, 24000, 16000, 11025, 12000, 8000};
constexpr unsigned kMaxFrameValues = 1152 * 2;

std::uint32_t BigEndian32(const unsigned char* p) {
  // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would reach
  // the sign bit.
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Output conversions from the library's float samples (full scale 1.0). Run converts n samples
// in a row; the 16-bit one does eight at a time with the same rounding (the current mode, as
// nearbyint) and the same clipping.
struct ToShort {
  using T = short;
  // The range is lopsided: 1.0 scales to 32768 and clips to 32767, while -1.0 gives -32768 exactly
  // and is not counted as clipped.
  static short Convert(float v, unsigned& clipped) {
    const float x = std::nearbyint(v * 32768.0f);
    if (x > 32767.0f) return ++clipped, 32767;
    if (x < -32768.0f) return ++clipped, -32768;
    return static_cast<short>(x);
  }
  static void Run(const float* src, std::size_t n, short* out, unsigned& clipped) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128 scale = _mm_set1_ps(32768.0f);
    // Beyond these the result clips either way; inside them the rounding is exact.
    const __m128 low = _mm_set1_ps(-65536.0f), high = _mm_set1_ps(65536.0f);
    const __m128i top = _mm_set1_epi32(32767), bottom = _mm_set1_epi32(-32768);
    __m128i clips = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
      // The clamp has to come before the conversion to integers, which returns INT32_MIN for any
      // value out of range; a huge positive sample would otherwise end up as -32768.
      const __m128 a = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(src + i), scale), low), high);
      const __m128 b = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(src + i + 4), scale), low), high);
      const __m128i ia = _mm_cvtps_epi32(a), ib = _mm_cvtps_epi32(b);
      // Each lane that clips adds -1 (all bits set) to the count.
      clips = _mm_add_epi32(clips, _mm_or_si128(_mm_cmpgt_epi32(ia, top), _mm_cmplt_epi32(ia, bottom)));
      clips = _mm_add_epi32(clips, _mm_or_si128(_mm_cmpgt_epi32(ib, top), _mm_cmplt_epi32(ib, bottom)));
      // The pack saturates, so a lane of 40000 is stored as 32767, and it keeps the order: four
      // samples from a, then four from b.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(ia, ib));
    }
    alignas(16) std::int32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), clips);
    // Lanes of -2, 0, -1 and 0 add 3 to the caller's count.
    clipped += static_cast<unsigned>(-(lanes[0] + lanes[1] + lanes[2] + lanes[3]));
#endif
    // Takes the last n % 8 samples, or all of them where SSE2 is not available.
    for (; i < n; ++i) out[i] = Convert(src[i], clipped);
  }
};
struct ToInt32 {
  using T = std::int32_t;
  static std::int32_t Convert(float v, unsigned& clipped) {
    const double x = static_cast<double>(v) * 32768.0;
    // The limit times 65536 is about 2147483646.7, which still rounds to INT32_MAX. Anything above
    // it could round to a value that does not fit the cast. Unlike the 16-bit form, an input of
    // exactly -1.0 counts as clipped here.
    if (x > 32767.99998) return ++clipped, INT32_MAX;
    if (x < -32767.99998) return ++clipped, INT32_MIN;
    return static_cast<std::int32_t>(std::nearbyint(x * 65536.0));
  }
};
struct ToFloat {
  using T = float;
  // Values beyond full scale pass through unchanged, so the clip count is left alone.
  static float Convert(float v, unsigned&) { return v; }
};
struct ToDouble {
  using T = double;
  static double Convert(float v, unsigned&) { return v; }
};

// n samples in a row through the converter's own run when it has one.
template <class Conv>
void ConvertRun(const float* src, std::size_t n, typename Conv::T* out, unsigned& clipped) {
  // True only for a converter with a Run of its own, which here is ToShort; the others go sample
  // by sample.
  if constexpr (requires { Conv::Run(src, n, out, clipped); }) {
    Conv::Run(src, n, out, clipped);
  } else {
    for (std::size_t i = 0; i < n; ++i) out[i] = Conv::Convert(src[i], clipped);
  }
}

// Which output a decoder has bound itself to since its last reset.
enum class Binding { None, Short, Int32, Float, Double, Short2, Int322, Float2, Double2 };

// Bytes enter through _Feed, _NextFrame parses one frame and fills m_info, and _Decode converts
// its samples, keeping in m_pending what the caller's array cannot take. Append, SkipFrame and the
// Decode family hold m_busy while they work, so an overlapping call is refused rather than made to
// wait; the private methods leave the flag to their callers.
class implDecoder final : public Decoder {
 public:
  // Does not report a library failure: m_open stays false, and feeding or parsing later returns
  // kFailure.
  explicit implDecoder(const StreamInfo* info) {
    init_decoder();
    if (info != nullptr) m_initial = *info;
    m_info = m_initial;
    m_handle = mpg123_new(nullptr, nullptr);
    if (m_handle != nullptr) {
      mpg123_param2(m_handle, MPG123_FLAGS,
                    MPG123_QUIET | MPG123_IGNORE_INFOFRAME | MPG123_NO_READAHEAD | MPG123_SKIP_ID3V2, 0.0);
      // -1 lifts the limit on how much junk the library may skip while looking for a header.
      mpg123_param2(m_handle, MPG123_RESYNC_LIMIT, -1, 0.0);
      // Clearing the list first leaves 32-bit float as the one output encoding. _Decode depends on
      // that when it casts the library's bytes to float.
      mpg123_format_none(m_handle);
      for (std::uint32_t rate : kRateTable)
        mpg123_format2(m_handle, static_cast<long>(rate), MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
      m_open = mpg123_open_feed(m_handle) == MPG123_OK;
    }
  }
  ~implDecoder() override {
    // The handle goes before the library reference that was taken ahead of it.
    if (m_handle != nullptr) mpg123_delete(m_handle);
    term_decoder();
  }
  // The object owns a raw library handle, which a copy would delete a second time.
  implDecoder(const implDecoder&) = delete;
  implDecoder& operator=(const implDecoder&) = delete;

  bool SetBusyForTest(bool busy) { return m_busy.exchange(busy); }

  unsigned Append(const unsigned char* data, unsigned size) override {
    // Tested before the flag is taken, so an empty append succeeds even during another call.
    if (data == nullptr || size == 0) return kDone;
    Busy busy(m_busy);
    if (!busy) return kFailure;
    return _Feed(data, size) ? kDone : kFailure;
  }

  // This and the seven forms below differ only in converter, binding and stereo flag. The first
  // one called after a reset binds the decoder, and the others then return kFailure until the next
  // reset.
  unsigned Decode(const unsigned char* d, unsigned n, short* out, unsigned cap, unsigned& w, unsigned& c) override {
    return _Decode<ToShort>(Binding::Short, false, d, n, out, cap, w, c);
  }
  unsigned Decode(const unsigned char* d, unsigned n, std::int32_t* out, unsigned cap, unsigned& w,
                  unsigned& c) override {
    return _Decode<ToInt32>(Binding::Int32, false, d, n, out, cap, w, c);
  }
  unsigned Decode(const unsigned char* d, unsigned n, float* out, unsigned cap, unsigned& w) override {
    unsigned c = 0;
    return _Decode<ToFloat>(Binding::Float, false, d, n, out, cap, w, c);
  }
  unsigned Decode(const unsigned char* d, unsigned n, double* out, unsigned cap, unsigned& w) override {
    unsigned c = 0;
    return _Decode<ToDouble>(Binding::Double, false, d, n, out, cap, w, c);
  }
  unsigned Decode2(const unsigned char* d, unsigned n, short* out, unsigned cap, unsigned& w, unsigned& c) override {
    return _Decode<ToShort>(Binding::Short2, true, d, n, out, cap, w, c);
  }
  unsigned Decode2(const unsigned char* d, unsigned n, std::int32_t* out, unsigned cap, unsigned& w,
                   unsigned& c) override {
    return _Decode<ToInt32>(Binding::Int322, true, d, n, out, cap, w, c);
  }
  unsigned Decode2(const unsigned char* d, unsigned n, float* out, unsigned cap, unsigned& w) override {
    unsigned c = 0;
    return _Decode<ToFloat>(Binding::Float2, true, d, n, out, cap, w, c);
  }
  unsigned Decode2(const unsigned char* d, unsigned n, double* out, unsigned cap, unsigned& w) override {
    unsigned c = 0;
    return _Decode<ToDouble>(Binding::Double2, true, d, n, out, cap, w, c);
  }

  // Parses a frame without synthesising its audio, and returns what _NextFrame reports. With no
  // data it works on bytes already queued, which is how _DetectRun steps through a block.
  unsigned SkipFrame(const unsigned char* data, unsigned size) override {
    Busy busy(m_busy);
    if (!busy) return kFailure;
    if (data != nullptr && size != 0 && !_Feed(data, size)) return kFailure;
    return _NextFrame();
  }

  unsigned DetectFrame(const unsigned char* data, unsigned size, unsigned& offset, unsigned framesNeeded) override {
    offset = 0;
    // The flag is only looked at, not taken, because the SkipFrame calls inside the search take it
    // themselves and would be refused.
    if (m_busy.load()) return kFailure;
    // The search runs on this decoder's own state, so queued bytes, pending samples, binding and
    // stream description are lost here and again after each run.
    ResetDecoder(false);
    if (data == nullptr || size == 0) return kNeedMore;
    const unsigned needed = framesNeeded > 1 ? framesNeeded : 3;
    unsigned p = 0, s = size;
    for (;;) {
      const unsigned result = _DetectRun(data, p, s, needed, offset);
      ResetDecoder(false);
      if (result != kBroken) return result;  // kBroken here: restart at the new p and s
      // Each restart moves p up and s down by at least one byte, or sets s to 0, so the loop ends.
      if (s == 0) return kNeedMore;
    }
  }

  // Counts the earlier frames that the current frame's reservoir reaches back into, newest first.
  // With a reach of 500 bytes and earlier frames of 300 and 300, the answer is 2.
  std::int64_t AudioPrecedesFrames() override {
    if (m_info.layer != 3 || m_mainDataBegin == 0) return 0;
    std::int64_t frames = 0;
    std::uint32_t sum = 0;
    for (auto it = m_history.rbegin(); it != m_history.rend() && sum < m_mainDataBegin; ++it) {
      sum += *it;
      ++frames;
    }
    if (sum < m_mainDataBegin) {
      // The history may be too short, so the missing bytes are spread over frames of the latest
      // size, rounded up: 200 missing at 400 a frame add 1. The minimum of 1 avoids a division by
      // zero.
      const std::uint32_t per = std::max<std::uint32_t>(m_lastMainData, 1);
      frames += (m_mainDataBegin - sum + per - 1) / per;
    }
    return frames;
  }

  void ResetDecoder(bool keepFormat) override {
    // Reopening the feed drops the bytes the library still has queued.
    if (m_handle != nullptr) m_open = mpg123_open_feed(m_handle) == MPG123_OK;
    m_pending.clear();
    m_pendingAt = 0;
    m_binding = Binding::None;
    m_firstHeaderSeen = false;
    m_history.clear();
    m_currentMainData = 0;
    m_lastMainData = 0;
    m_mainDataBegin = 0;
    if (!keepFormat) {
      m_info = StreamInfo();
    }
    // Keeping the format needs no preset here: every header carries it, and the library
    // resumes from whatever frame comes next.
  }

  const StreamInfo* GetInfo() const override { return &m_info; }
  const VbrTagData* GetVbrTagData() const override { return &m_vbr; }

 private:
  class Busy {
   public:
    // The exchange sets the flag and tells in one step whether it was already set, so two threads
    // cannot both take it.
    explicit Busy(std::atomic<bool>& flag) : m_flag(flag), m_taken(!flag.exchange(true)) {}
    ~Busy() {
      // A refused call must not clear the flag, which belongs to the call still running.
      if (m_taken) m_flag.store(false);
    }
    explicit operator bool() const { return m_taken; }

   private:
    std::atomic<bool>& m_flag;
    bool m_taken;
  };

  bool _Feed(const unsigned char* data, unsigned size) {
    return m_open && mpg123_feed(m_handle, data, size) == MPG123_OK;
  }

  // One step of the library: parses the next frame header (junk before it skipped).
  unsigned _NextFrame() {
    if (!m_open) return kFailure;
    const int r = mpg123_framebyframe_next(m_handle);
    // The end of the data is not final in feed mode: more bytes may follow, so both codes ask for
    // input.
    if (r == MPG123_NEED_MORE || r == MPG123_DONE) return kNeedMore;
    // MPG123_NEW_FORMAT is no error; it announces a frame whose format differs from the one
    // before.
    if (r != MPG123_OK && r != MPG123_NEW_FORMAT) return kBroken;
    unsigned long header = 0;
    unsigned char* body = nullptr;
    size_t bodyBytes = 0;
    if (mpg123_framedata(m_handle, &header, &body, &bodyBytes) != MPG123_OK) return kBroken;
    // Has to run before _ReadLayer3Body, which uses the version, channel count and CRC flag set
    // here.
    if (!_ParseHeader(static_cast<std::uint32_t>(header), bodyBytes)) return kBroken;
    const std::int64_t position = static_cast<std::int64_t>(mpg123_framepos(m_handle));
    m_info.frameOffset = position;
    // A leading tag frame uses up the first-header mark, so the audio frame after it reports
    // kDone, not kFirstHeader.
    const bool first = !m_firstHeaderSeen;
    if (first) m_info.firstFrameOffset = position;
    m_firstHeaderSeen = true;
    if (m_info.layer == 3) {
      const unsigned result = _ReadLayer3Body(body, bodyBytes);
      if (result != kDone) return result;
    }
    return first ? kFirstHeader : kDone;
  }

  bool _ParseHeader(std::uint32_t h, size_t bodyBytes) {
    const unsigned versionBits = (h >> 19) & 3, layerBits = (h >> 17) & 3;
    const unsigned bitrateIndex = (h >> 12) & 15, rateBits = (h >> 10) & 3;
    // Refuses a missing 11-bit sync and the reserved version, layer and rate codes before m_info
    // is touched, so the last good description survives.
    if ((h >> 21) != 0x7FF || versionBits == 1 || layerBits == 0 || rateBits == 3) return false;
    StreamInfo& i = m_info;
    i.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 3;
    i.layer = static_cast<std::uint16_t>(4 - layerBits);
    // MPEG-2 with rate bits 1 gives index 4, which is 24000 Hz.
    i.sampleRateIndex = rateBits + (i.version == 1 ? 0 : i.version == 2 ? 3 : 6);
    i.sampleRate = kRateTable[i.sampleRateIndex];
    i.mode = static_cast<std::uint16_t>((h >> 6) & 3);
    i.modeExtension = static_cast<std::uint16_t>((h >> 4) & 3);
    i.numChannels = i.mode == 3 ? 1 : 2;
    // Arranged to match kFlagCopyright, kFlagOriginal and kFlagCrc. The protection bit is inverted
    // in the header, where 0 means that a CRC follows.
    i.flags = ((h >> 3) & 1) | (((h >> 2) & 1) << 1) | ((((h >> 16) & 1) == 0 ? 1u : 0u) << 2);
    i.bitrateIndex = bitrateIndex;
    // Index 0 (free format) and 15 (not allowed) give a rate of 0, which _DetectRun treats as a
    // broken frame.
    i.bitrate = bitrateIndex == 0 || bitrateIndex == 15
                    ? 0
                    : bitrate_table[i.layer - 1][i.version == 1 ? 0 : 1][bitrateIndex - 1];
    if (i.layer == 1 && i.version != 1) {
      static const unsigned kLayer1Mpeg2[14] = {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
      i.bitrate = bitrateIndex == 0 || bitrateIndex == 15 ? 0 : kLayer1Mpeg2[bitrateIndex - 1];
    }
    i.privateBit = (h >> 8) & 1;
    i.emphasis = static_cast<std::uint16_t>(h & 3);
    const unsigned padding = (h >> 9) & 1;
    i.paddingBytes = static_cast<std::uint16_t>(i.layer == 1 ? padding * 4 : padding);
    // The library's body leaves out the 4 header bytes: a body of 413 makes a frame of 417.
    i.frameBytes = static_cast<std::uint32_t>(bodyBytes + 4);
    i.samplesPerFrame = i.layer == 1 ? 384 : i.layer == 2 ? 1152 : (i.version == 1 ? 1152 : 576);
    return true;
  }

  // Side information of a layer III frame: its reservoir reach, and a Xing/Info tag frame.
  unsigned _ReadLayer3Body(const unsigned char* body, size_t bodyBytes) {
    const size_t crc = (m_info.flags & 4) != 0 ? 2 : 0;
    // The side information has a fixed size: 17 bytes for mono and 32 for two channels in MPEG-1,
    // 9 and 17 in the lower-rate versions.
    const size_t side = m_info.version == 1 ? (m_info.numChannels == 1 ? 17 : 32) : (m_info.numChannels == 1 ? 9 : 17);
    if (body == nullptr || bodyBytes < crc + side) return kBroken;
    const unsigned char* s = body + crc;
    // The reach is 9 bits long in MPEG-1 and 8 bits otherwise. Bytes 0x81 and 0x80 give 259 in
    // MPEG-1.
    m_mainDataBegin = m_info.version == 1 ? (std::uint32_t{s[0]} << 1 | s[1] >> 7) : s[0];
    // The previous frame's size enters the history only now, so the history never includes the
    // current frame, whose reservoir lies before it.
    if (m_currentMainData != 0) {
      m_history.push_back(m_currentMainData);
      if (m_history.size() > 16) m_history.erase(m_history.begin());
    }
    m_currentMainData = static_cast<std::uint32_t>(bodyBytes - crc - side);
    m_lastMainData = m_currentMainData;
    const size_t tagAt = crc + side;
    // The 8 bytes are the name and the flags word, which _ReadVbrTag reads without a check of its
    // own.
    if (bodyBytes >= tagAt + 8 &&
        (std::memcmp(body + tagAt, "Xing", 4) == 0 || std::memcmp(body + tagAt, "Info", 4) == 0)) {
      _ReadVbrTag(body + tagAt, bodyBytes - tagAt);
      // The tag frame holds no audio: nothing draws on it.
      m_currentMainData = 0;
      m_mainDataBegin = 0;
      return kVbrTagFrame;
    }
    return kDone;
  }

  void _ReadVbrTag(const unsigned char* tag, size_t bytes) {
    VbrTagData v;
    v.mpegId = m_info.version == 1 ? 1 : 0;
    v.sampleRate = static_cast<std::int32_t>(m_info.sampleRate);
    v.flags = static_cast<std::int32_t>(BigEndian32(tag + 4));
    size_t at = 8;
    // Each field is there only if its flag is set, and moves the later ones along, so the calls
    // must keep the wire order. With all four flags set, frames are at 8, bytes at 12, the table
    // at 16, the scale at 116 and the extension at 120. A field cut off by the end of the tag
    // stays 0.
    auto field = [&](std::uint32_t bit, std::int32_t& out) {
      if ((v.flags & static_cast<std::int32_t>(bit)) == 0) return;
      if (at + 4 > bytes) return;
      out = static_cast<std::int32_t>(BigEndian32(tag + at));
      at += 4;
    };
    field(1, v.frames);
    field(2, v.bytes);
    if ((v.flags & 4) != 0 && at + 100 <= bytes) {
      std::memcpy(v.toc, tag + at, 100);
      at += 100;
    }
    field(8, v.vbrScale);
    v.headerSize = static_cast<std::int32_t>(m_info.frameBytes);
    // The encoder's extension: 9 bytes of name, then 12 bits of delay and 12 of padding at 21.
    if (at + 24 <= bytes) {
      const unsigned char* d = tag + at + 21;
      // Bytes 0x24, 0x04 and 0x50 give a delay of 576 and a padding of 1104.
      v.encDelay = static_cast<std::int32_t>(d[0] << 4 | d[1] >> 4);
      v.encPadding = static_cast<std::int32_t>((d[1] & 0x0F) << 8 | d[2]);
    }
    m_vbr = v;
    // _ParseHeader does not write these three fields, so they outlast the headers that follow.
    m_info.vbrFrameCount = v.frames;
    m_info.encoderDelay = v.encDelay;
    m_info.encoderPadding = v.encPadding;
  }

  template <class Conv>
  unsigned _Decode(Binding binding, bool stereo, const unsigned char* data, unsigned size, typename Conv::T* out,
                   unsigned capacity, unsigned& written, unsigned& clipped) {
    // Cleared ahead of the checks, so a refused call reports no samples.
    written = 0;
    clipped = 0;
    Busy busy(m_busy);
    if (!busy) return kFailure;
    if (m_binding == Binding::None) m_binding = binding;
    if (m_binding != binding) return kFailure;
    const unsigned outChannels = stereo ? 2 : 0;  // 0: the stream's own
    // capacity in values; for the stereo form it counts frames
    const unsigned capValues = stereo ? capacity * 2 : capacity;
    unsigned done = 0;  // values written
    // Left-over samples go out before a new frame is decoded, which keeps the audio in order.
    done += _CopyPending<Conv>(out, capValues, clipped, outChannels);
    // The output is full, or a single free value cannot hold a stereo pair. New bytes are still
    // queued, so the caller must not pass them again.
    if (done >= capValues || !m_pending.empty()) {
      if (data != nullptr && size != 0 && !_Feed(data, size)) return kFailure;
      written = stereo ? done / 2 : done;
      return kDone;
    }
    if (data != nullptr && size != 0 && !_Feed(data, size)) return kFailure;
    for (;;) {
      const unsigned r = _NextFrame();
      if (r == kFailure) return kFailure;
      // If samples were already written, the code is held back in favour of kDone; lack of input
      // then shows on the next call, which writes nothing.
      if (r == kBroken || r == kNeedMore) {
        written = stereo ? done / 2 : done;
        return done != 0 ? kDone : r;
      }
      if (r == kVbrTagFrame) continue;
      off_t num = 0;
      unsigned char* audio = nullptr;
      size_t bytes = 0;
      const int d = mpg123_framebyframe_decode(m_handle, &num, &audio, &bytes);
      if (d != MPG123_OK && d != MPG123_NEW_FORMAT) continue;  // a frame the library could not decode
      if (audio == nullptr || bytes == 0) continue;
      m_frameChannels = m_info.numChannels;
      const float* samples = reinterpret_cast<const float*>(audio);
      const size_t count = std::min<size_t>(bytes / sizeof(float), kMaxFrameValues);
      // Straight from the library's frame into the output; only what does not fit is kept.
      std::size_t used = 0;
      done +=
          _CopySamples<Conv>(samples, count, m_frameChannels, used, out + done, capValues - done, clipped, outChannels);
      // With room for 5000 values and stereo frames of 2304, two frames fit whole, the third gives
      // 392 values, and 1912 stay pending.
      if (used < count) {
        m_pending.assign(samples + used, samples + count);
        m_pendingAt = 0;
        m_pendingChannels = m_frameChannels;
      }
      // Samples left pending: the output has no room for another whole frame of them.
      if (done >= capValues || !m_pending.empty()) {
        written = stereo ? done / 2 : done;
        return kDone;
      }
    }
  }

  // Copies pending samples into out (room in values); returns the values written.
  template <class Conv>
  unsigned _CopyPending(typename Conv::T* out, unsigned room, unsigned& clipped, unsigned outChannels) {
    if (m_pendingAt >= m_pending.size()) return 0;
    std::size_t used = 0;
    // Uses the channel count saved with the samples, as m_info may by now describe a later frame.
    const unsigned n = _CopySamples<Conv>(m_pending.data() + m_pendingAt, m_pending.size() - m_pendingAt,
                                          m_pendingChannels, used, out, room, clipped, outChannels);
    m_pendingAt += used;
    // Emptying the vector matters: _Decode takes a non-empty m_pending as a sign that the output
    // is full.
    if (m_pendingAt >= m_pending.size()) {
      m_pending.clear();
      m_pendingAt = 0;
    }
    return n;
  }

  // Converts whole frames of count samples into out, duplicating mono for the stereo form;
  // `used` counts the samples taken, the result the values written.
  template <class Conv>
  static unsigned _CopySamples(const float* src, std::size_t count, std::uint32_t srcChannels, std::size_t& used,
                               typename Conv::T* out, unsigned room, unsigned& clipped, unsigned outChannels) {
    // Here samples taken and values written differ: 5 mono samples with room for 7 values use 3
    // samples and write 6 values. A clipped sample counts once although it is written twice.
    if (outChannels == 2 && srcChannels == 1) {
      const std::size_t frames = std::min<std::size_t>(count, room / 2);
      for (std::size_t i = 0; i < frames; ++i) {
        const auto v = Conv::Convert(src[i], clipped);
        out[2 * i] = v;
        out[2 * i + 1] = v;
      }
      used = frames;
      return static_cast<unsigned>(frames * 2);
    }
    std::size_t take = std::min<std::size_t>(count, room);
    // Room for 5 values takes 4, so a left sample is never parted from its right one.
    if (srcChannels == 2) take -= take % 2;  // whole frames only
    ConvertRun<Conv>(src, take, out, clipped);
    used = take;
    return static_cast<unsigned>(take);
  }

  // One search of DetectFrame from p over s bytes. kBroken asks for another search at the
  // updated p and s.
  unsigned _DetectRun(const unsigned char* data, unsigned& p, unsigned& s, unsigned needed, unsigned& offset) {
    unsigned count = 0;
    std::int64_t first = -1, firstLength = 0, sum = 0;
    // The whole rest of the block is fed once; the later steps only parse what is queued.
    unsigned r = SkipFrame(data + p, s);
    for (;; r = SkipFrame(nullptr, 0)) {
      switch (r) {
        case kFailure: return kFailure;
        case kVbrTagFrame:
          // The continue belongs to the for loop and so fetches the next frame.
          if (first < 0) continue;  // a tag frame first: count from the next
          [[fallthrough]];
        case kFirstHeader:
        case kDone: {
          const StreamInfo& i = m_info;
          // The break leaves only the switch and lands on the restart one byte further on.
          if (i.sampleRate == 0 || i.bitrate == 0 || i.frameBytes == 0) {
            r = kBroken;
            break;
          }
          if (first < 0) {
            first = i.frameOffset;
            firstLength = i.frameBytes;
            sum = firstLength;
            count = 1;
          } else if (i.frameOffset != first + sum) {
            // This frame does not start where the run so far ends, so the search begins again one
            // byte after the run's first frame. If no byte is left there, s becomes 0 and
            // DetectFrame asks for more.
            if (static_cast<std::int64_t>(s) - 1 <= first) {
              s = 0;
              return kBroken;
            }
            const unsigned skip = static_cast<unsigned>(1 + first);
            p += skip;
            s -= skip;
            return kBroken;
          } else {
            sum += i.frameBytes;
            ++count;
          }
          if (count >= needed) {
            // The reset before each search makes frame positions count from p, so p is added to
            // get an offset into the caller's block.
            offset = static_cast<unsigned>(p + first);
            return kDone;
          }
          continue;
        }
        case kNeedMore: {
          if (first < 0) return kNeedMore;
          // Another frame as long as the first would not fit before the end, so the run may go on
          // in the next block. With 1000 bytes and two frames of 417 from offset 0, 834 + 417
          // exceeds 999 and more input is wanted.
          if (first + sum >= static_cast<std::int64_t>(s) - 1 ||
              first + sum + firstLength >= static_cast<std::int64_t>(s) - 1)
            return kNeedMore;
          // There was room for a further frame but none was found, so the run was a false start
          // and is left behind.
          const unsigned skip = static_cast<unsigned>(1 + first);
          p += skip;
          s -= skip;
          return kBroken;
        }
        default: break;
      }
      // A broken frame: start again one byte on.
      p += 1;
      s -= 1;
      return kBroken;
    }
  }

  mpg123_handle* m_handle = nullptr;
  // Stays false when there is no handle, so testing it is enough before a library call.
  bool m_open = false;
  StreamInfo m_initial;
  StreamInfo m_info;
  VbrTagData m_vbr;
  Binding m_binding = Binding::None;
  // Float samples not yet converted, of which those before m_pendingAt have already been handed
  // out.
  std::vector<float> m_pending;
  size_t m_pendingAt = 0;
  std::uint32_t m_pendingChannels = 0;
  std::uint32_t m_frameChannels = 0;
  bool m_firstHeaderSeen = false;
  // Main data sizes of the layer III frames before the current one, oldest first, at most 16.
  std::vector<std::uint32_t> m_history;
  std::uint32_t m_currentMainData = 0;
  std::uint32_t m_lastMainData = 0;
  std::uint32_t m_mainDataBegin = 0;
  std::atomic<bool> m_busy{false};
};

}  // namespace

// The caller owns the result. Library trouble does not show as null, but as kFailure from later
// calls.
Decoder* Decoder::Create(const StreamInfo* info) { return new implDecoder(info); }

bool SetDecoderBusyForTest(Decoder& decoder, bool busy) {
  // The cast is unchecked, so the decoder must come from Decoder::Create.
  return static_cast<implDecoder&>(decoder).SetBusyForTest(busy);
}

}  // namespace MPEG
