// What the media-file tests share: WAVE files made with the project's writer or by hand, whole
// files written from bytes, the count of open descriptors, and pulling a media file to its end.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "media/MediaGraph.h"
#include "media/files/WaveFileWriter.h"

namespace mediatest {

using Bytes = std::vector<unsigned char>;

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// 16-bit samples whose value tells frame and channel apart: frame f, channel c.
inline std::int16_t SampleValue(std::int64_t frame, std::uint32_t channel) {
  return static_cast<std::int16_t>((frame * 7 + channel * 1001) % 30011 - 15000);
}

// A 16-bit PCM WAVE file of `frames` frames written by the project's writer.
inline bool MakePcm16Wave(const std::string& path, std::uint32_t rate, std::uint32_t channels, std::int64_t frames) {
  auto writer = RIFF::CreateWaveFileWriter();
  if (!writer->Setup(path, rate, channels, 16, false, 0)) return false;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * channels);
  for (std::int64_t f = 0; f < frames; ++f)
    for (std::uint32_t c = 0; c < channels; ++c)
      samples[static_cast<std::size_t>(f) * channels + c] = SampleValue(f, c);
  return writer->WriteSamples(samples.data(), static_cast<std::uint32_t>(frames));
}

inline void PutU16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>(v >> 8 & 0xFF));
}
inline void PutU32(Bytes& b, std::uint32_t v) {
  PutU16(b, v & 0xFFFF);
  PutU16(b, v >> 16);
}

// A canonical 44-byte header with any field; `dataBytes` is what the "data" chunk claims, and
// `payload` the bytes that follow it (the RIFF size is made to match the file).
inline Bytes HandWave(std::uint16_t tag, std::uint32_t channels, std::uint32_t rate, std::uint32_t bits,
                      std::uint32_t dataBytes, const Bytes& payload) {
  Bytes b = {'R', 'I', 'F', 'F'};
  PutU32(b, static_cast<std::uint32_t>(36 + payload.size()));
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
  PutU32(b, 16);
  PutU16(b, tag);
  PutU16(b, channels);
  PutU32(b, rate);
  PutU32(b, rate * channels * ((bits + 7) / 8));
  PutU16(b, channels * ((bits + 7) / 8));
  PutU16(b, bits);
  for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
  PutU32(b, dataBytes);
  b.insert(b.end(), payload.begin(), payload.end());
  return b;
}

// Descriptors open on files under the folder: other threads of the test program (log, workers) may open
// descriptors of their own at any time, so the whole table is no measure.
inline int OpenDescriptors(const std::string& folder) {
  int count = 0;
  if (DIR* dir = ::opendir("/proc/self/fd")) {
    const std::string prefix = folder + "/";
    while (const dirent* entry = ::readdir(dir)) {
      char target[4096];
      const std::string link = std::string("/proc/self/fd/") + entry->d_name;
      const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
      if (n > 0 && std::string(target, static_cast<std::size_t>(n)).rfind(prefix, 0) == 0) ++count;
    }
    ::closedir(dir);
  }
  return count;
}

// Every buffer a source gives until an empty one (the end mark included); bounded as a hang guard.
inline std::vector<media::MediaBuffer> PullAll(media::IMediaSource& source, bool* sawEnd = nullptr) {
  std::vector<media::MediaBuffer> out;
  for (int guard = 0; guard < 100000; ++guard) {
    media::MediaBuffer buffer = source.GetMediaData();
    if (buffer.IsEmpty()) {
      if (sawEnd != nullptr) *sawEnd = buffer.IsEndOfStream();
      break;
    }
    out.push_back(std::move(buffer));
  }
  return out;
}

}  // namespace mediatest

namespace mediatest {

// A WAVE file around MPEG frames: format tag 0x50 (layer 1 or 2, with the head-layer field) or
// 0x55 (layer 3), with the rate and channel count the header claims.
inline Bytes MpegWave(std::uint16_t tag, std::uint16_t headLayer, std::uint32_t rate, std::uint32_t channels,
                      const Bytes& frames) {
  const std::uint32_t fmtSize = tag == 0x50 ? 40 : 30;
  Bytes fmt;
  PutU16(fmt, tag);
  PutU16(fmt, channels);
  PutU32(fmt, rate);
  PutU32(fmt, 16000);
  PutU16(fmt, 1);
  PutU16(fmt, 0);
  PutU16(fmt, fmtSize - 18);
  PutU16(fmt, headLayer);
  fmt.resize(fmtSize, 0);
  Bytes body = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  PutU32(body, fmtSize);
  body.insert(body.end(), fmt.begin(), fmt.end());
  for (char c : std::string("data")) body.push_back(static_cast<unsigned char>(c));
  PutU32(body, static_cast<std::uint32_t>(frames.size()));
  body.insert(body.end(), frames.begin(), frames.end());
  if (body.size() % 2 == 1) body.push_back(0);
  Bytes file = {'R', 'I', 'F', 'F'};
  PutU32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace mediatest
