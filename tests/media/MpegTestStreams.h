// MPEG streams for the stream parser and file tests, made with the project's encoder, the tags
// other programs put around them, built by hand, and the frame list the decoder finds in a
// stream, as the reference the parser is checked against.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "media/codecs/Mpeg.h"

namespace mpegtest {

using Bytes = std::vector<unsigned char>;

struct StreamKind {
  const char* name;
  unsigned layer;
  std::uint32_t rate;
  std::uint16_t mode;  // 3 mono
  std::uint32_t kbps;
  bool vbr;
};

constexpr StreamKind kL3Cbr44{"L3 44.1k 128 CBR", 3, 44100, 1, 128, false};
constexpr StreamKind kL2Cbr48{"L2 48k 192", 2, 48000, 1, 192, false};
constexpr StreamKind kL3Cbr22{"L3 22.05k 64 mono", 3, 22050, 3, 64, false};
constexpr StreamKind kL3Vbr44{"L3 44.1k VBR", 3, 44100, 1, 128, true};

// A sweeping tone, so that the frames differ from each other, encoded and flushed.
inline Bytes Encode(const StreamKind& k, unsigned samples) {
  MPEG::EncoderSettings s;
  s.SetDefaults(k.layer);
  s.layer = static_cast<std::uint16_t>(k.layer);
  s.inSampleRate = k.rate;
  s.mode = k.mode;
  s.numChannels = k.mode == 3 ? 1 : 2;
  s.bitrate = k.kbps;
  s.flags = k.vbr ? MPEG::kFlagVbr : MPEG::kFlagCbr;
  if (k.vbr) s.vbrQuality = 2;
  std::unique_ptr<MPEG::Encoder> e(MPEG::Encoder::Create(s));
  if (!e) return {};
  const unsigned channels = k.mode == 3 ? 1 : 2;
  std::vector<short> pcm(std::size_t{samples} * channels);
  double phase = 0;
  for (unsigned i = 0; i < samples; ++i) {
    const double f = 200.0 + 6000.0 * i / samples;
    phase += 2 * std::numbers::pi * f / k.rate;
    // Bursts of silence make a VBR encoder change its rate.
    const double level = (i / (k.rate / 4)) % 3 == 1 ? 0.0 : 0.6;
    const auto v = static_cast<short>(std::lround(level * 32767 * std::sin(phase)));
    for (unsigned c = 0; c < channels; ++c) pcm[std::size_t{i} * channels + c] = v;
  }
  Bytes out;
  std::vector<unsigned char> buf(e->GetOutputBufferSize(4096) + 16384);
  for (unsigned at = 0; at < samples; at += 4096) {
    const unsigned n = std::min(4096u, samples - at);
    unsigned w = 0;
    if (e->Encode(pcm.data() + std::size_t{at} * channels, n, buf.data(), static_cast<unsigned>(buf.size()), w) !=
        MPEG::kDone)
      return {};
    out.insert(out.end(), buf.begin(), buf.begin() + w);
  }
  unsigned w = 0;
  if (e->Flush(buf.data(), static_cast<unsigned>(buf.size()), w) != MPEG::kDone) return {};
  out.insert(out.end(), buf.begin(), buf.begin() + w);
  return out;
}

struct Frame {
  std::uint64_t offset;
  std::uint32_t size;
  std::uint32_t bitrate;
};

// The audio frames the decoder finds, in order (a VBR tag frame is no audio frame).
inline std::vector<Frame> FramesOf(const Bytes& stream) {
  std::unique_ptr<MPEG::Decoder> d(MPEG::Decoder::Create());
  std::vector<Frame> frames;
  unsigned r = d->SkipFrame(stream.data(), static_cast<unsigned>(stream.size()));
  for (; r != MPEG::kNeedMore && r != MPEG::kFailure; r = d->SkipFrame(nullptr, 0)) {
    if (r != MPEG::kDone && r != MPEG::kFirstHeader) continue;
    const MPEG::StreamInfo& i = *d->GetInfo();
    frames.push_back({static_cast<std::uint64_t>(i.frameOffset), i.frameBytes, i.bitrate});
  }
  return frames;
}

// ---- tags ------------------------------------------------------------------------------------

inline Bytes Id3v2(std::uint32_t bodySize, unsigned char fill = 0x41) {
  Bytes t = {'I', 'D', '3', 4, 0, 0};
  for (int shift = 21; shift >= 0; shift -= 7) t.push_back(static_cast<unsigned char>((bodySize >> shift) & 0x7F));
  t.insert(t.end(), bodySize, fill);
  return t;
}

inline Bytes Id3v1() {
  Bytes t(128, 0x20);
  t[0] = 'T';
  t[1] = 'A';
  t[2] = 'G';
  return t;
}

// A Lyrics3 v2 tag with a body of n bytes; sizeText replaces the six size characters.
inline Bytes Lyrics3(unsigned n, const char* sizeText = nullptr) {
  Bytes t;
  const std::string begin = "LYRICSBEGIN";
  t.insert(t.end(), begin.begin(), begin.end());
  const unsigned body = n > begin.size() ? static_cast<unsigned>(n - begin.size()) : 0;
  t.insert(t.end(), body, 'l');
  char size[8];
  std::snprintf(size, sizeof size, "%06u", static_cast<unsigned>(t.size()));
  const std::string tail = std::string(sizeText != nullptr ? sizeText : size) + "LYRICS200";
  t.insert(t.end(), tail.begin(), tail.end());
  return t;
}

// An APEv2 tag of header, n item bytes and footer; sizeField replaces the footer's size.
inline Bytes ApeV2(std::uint32_t n, std::int64_t sizeField = -1) {
  auto block = [&](std::uint32_t size) {
    Bytes b = {'A', 'P', 'E', 'T', 'A', 'G', 'E', 'X', 0xD0, 0x07, 0, 0};
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(size >> (8 * i)));
    b.resize(32, 0);
    return b;
  };
  const std::uint32_t size = sizeField >= 0 ? static_cast<std::uint32_t>(sizeField) : n + 32;
  Bytes t = block(n + 32);
  t.insert(t.end(), n, 'a');
  const Bytes footer = block(size);
  t.insert(t.end(), footer.begin(), footer.end());
  return t;
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace mpegtest
