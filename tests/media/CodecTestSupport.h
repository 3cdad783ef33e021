// What the codec tests share: fixed blocks of float audio (a tone, noise), formats with codec
// records, packets collected from an encoder's callback, payload buffers, and the signal-to-
// noise ratio of a decoded signal after aligning it with its source.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "media/AudioBuffer.h"
#include "media/codecs/AudioCodecSync.h"

namespace codectest {

using media::AudioBuffer;
using media::AudioBufferPtr;
using media::AudioCodecType;
using media::AudioFormat;
using media::SampleCounter;

// Interleaved frames of a sine of `hz` at amplitude `amplitude`, channel c a little later in
// phase than channel c - 1 so that the channels differ.
inline std::vector<float> Tone(std::int64_t frames, std::uint32_t channels, double rate, double hz, double amplitude) {
  std::vector<float> v(std::size_t(frames) * channels);
  for (std::int64_t f = 0; f < frames; ++f) {
    for (std::uint32_t c = 0; c < channels; ++c) {
      const double phase = 2 * std::numbers::pi * hz * double(f) / rate + 0.3 * c;
      v[std::size_t(f) * channels + c] = static_cast<float>(amplitude * std::sin(phase));
    }
  }
  return v;
}

// Uniform noise of peak `amplitude` whose samples are never quieter than `least`.
inline std::vector<float> Noise(std::int64_t frames, std::uint32_t channels, std::uint32_t seed, double amplitude,
                                double least = 0.0) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> magnitude(least, amplitude);
  std::bernoulli_distribution negative(0.5);
  std::vector<float> v(std::size_t(frames) * channels);
  for (float& x : v) x = static_cast<float>(negative(random) ? -magnitude(random) : magnitude(random));
  return v;
}

inline AudioBufferPtr FloatBuffer(const std::vector<float>& samples, std::uint32_t channels, std::uint32_t rate) {
  auto buffer = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM32Float, rate, channels),
                                      SampleCounter(std::int64_t(samples.size() / channels)));
  if (buffer && !samples.empty()) std::memcpy(buffer->GetMemoryPtr(), samples.data(), samples.size() * sizeof(float));
  return buffer;
}

// The buffer's samples as doubles, whatever its PCM type.
inline std::vector<double> AsDoubles(const AudioBuffer& buffer) {
  const std::int64_t frames = buffer.GetNumPcmSamples().Get();
  std::vector<double> v(std::size_t(frames) * buffer.GetNumChannels());
  if (!v.empty()) buffer.GetAudioSamplesFromBufferInterleaved<double>(v.data(), 0, frames);
  return v;
}

// One channel of interleaved samples.
template <class T>
std::vector<double> Channel(const std::vector<T>& v, std::uint32_t channels, std::uint32_t c) {
  std::vector<double> out;
  for (std::size_t i = c; i < v.size(); i += channels) out.push_back(double(v[i]));
  return out;
}

struct Packet {
  std::vector<unsigned char> bytes;
  std::int64_t samples = 0;
};

// Every delivery of the encoder, copied, in order.
inline void Collect(media::IAudioStreamEncoderSync& encoder, std::vector<Packet>& packets) {
  encoder.OnEncodedData = [&packets](unsigned char* data, unsigned long length, const SampleCounter& samples) {
    packets.push_back({std::vector<unsigned char>(data, data + length), samples.Get()});
  };
}

inline media::AlignedMemoryBufferPtr Payload(const std::vector<unsigned char>& bytes) {
  auto payload = std::make_shared<media::AlignedMemoryBuffer>();
  if (!bytes.empty()) payload->PutDataToBuffer(0, bytes.data(), bytes.size());
  return payload;
}

// 10 log10 of the reference's energy over the error's, with `got` delayed by the lag in
// [0, maxLag] that fits best; the first `skip` reference samples are left out.
inline double AlignedSnrDb(const std::vector<double>& reference, const std::vector<double>& got, std::size_t maxLag,
                           std::size_t skip) {
  double best = -1e9;
  for (std::size_t lag = 0; lag <= maxLag; ++lag) {
    double signal = 0, error = 0;
    for (std::size_t i = skip; i + lag < got.size() && i < reference.size(); ++i) {
      signal += reference[i] * reference[i];
      const double e = got[i + lag] - reference[i];
      error += e * e;
    }
    if (signal > 0) best = std::max(best, 10 * std::log10(signal / std::max(error, 1e-30)));
  }
  return best;
}

}  // namespace codectest
