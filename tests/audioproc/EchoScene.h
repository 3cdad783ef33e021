// A synthetic echo path for the echo canceller's tests and benchmark: a deterministic
// speech-like far end (noise through formant resonators under a syllable envelope, with
// pauses), a room that returns it 20 ms later through a decaying FIR response at -6 dB plus a
// noise floor, and the bare audio processing module configured like the engine, fed the same
// frames. Signals are planar: one vector per channel.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "api/make_ref_counted.h"
#include "audioproc/AudioProcessorSettings.h"
#include "audioproc/TolvaneEchoControlFactory.h"
#include "modules/audio_processing/include/audio_processing.h"
#include "modules/audio_processing/residual_echo_detector.h"
#include "rtc_base/logging.h"

namespace echoscene {

using Signal = std::vector<float>;
using Channels = std::vector<Signal>;

constexpr double kPi = 3.14159265358979323846;

// The library's own log lines go nowhere: they would only fill the test output.
inline void QuietLibraryLog() { rtc::LogMessage::LogToDebug(rtc::LS_NONE); }

// Two-pole resonator at f Hz with bandwidth bw Hz.
class Resonator {
 public:
  Resonator(double f, double bw, double rate) {
    const double r = std::exp(-kPi * bw / rate);
    m_a1 = -2.0 * r * std::cos(2.0 * kPi * f / rate);
    m_a2 = r * r;
    m_b0 = 1.0 - r;
  }
  double Run(double x) {
    const double y = m_b0 * x - m_a1 * m_y1 - m_a2 * m_y2;
    m_y2 = m_y1;
    m_y1 = y;
    return y;
  }

 private:
  double m_a1, m_a2, m_b0, m_y1 = 0.0, m_y2 = 0.0;
};

// Speech-like: four syllables a second, the last 0.4 s of every 2 s silent, formants shifted
// by the seed; peak 0.5 (about -6 dBFS), the first sample at `startSeconds`.
inline Signal Speech(std::uint32_t rate, double seconds, std::uint32_t seed, double startSeconds = 0.0) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, 1.0);
  const double shift = 1.0 + 0.1 * static_cast<double>(seed % 5);
  Resonator f1(500 * shift, 80, rate), f2(1500 * shift, 120, rate), f3(2500 * shift, 160, rate);
  Signal s(static_cast<std::size_t>(seconds * rate), 0.0f);
  const auto first = static_cast<std::size_t>(startSeconds * rate);
  double peak = 1e-9;
  std::vector<double> v(s.size(), 0.0);
  for (std::size_t i = first; i < s.size(); ++i) {
    const double t = static_cast<double>(i - first) / rate;
    const double x = noise(random);
    const double y = f1.Run(x) + 0.6 * f2.Run(x) + 0.3 * f3.Run(x);
    double envelope = std::sin(kPi * std::fmod(t, 0.25) / 0.25);
    envelope *= envelope;
    if (std::fmod(t, 2.0) > 1.6) envelope = 0.0;
    v[i] = y * envelope;
    peak = std::max(peak, std::fabs(v[i]));
  }
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(v[i] * 0.5 / peak);
  return s;
}

// x3 by a windowed-sinc interpolator (the far end at 16 kHz heard in a 48 kHz room).
inline Signal Upsample3(const Signal& x) {
  constexpr int kHalf = 48;  // taps each side at the output rate
  std::vector<double> h(2 * kHalf + 1);
  for (int k = -kHalf; k <= kHalf; ++k) {
    const double t = k / 3.0;
    const double sinc = k == 0 ? 1.0 : std::sin(kPi * t) / (kPi * t);
    const double window = 0.5 + 0.5 * std::cos(kPi * k / (kHalf + 1));
    h[static_cast<std::size_t>(k + kHalf)] = sinc * window;
  }
  Signal y(x.size() * 3, 0.0f);
  for (std::size_t n = 0; n < y.size(); ++n) {
    double acc = 0.0;
    for (int k = -kHalf; k <= kHalf; ++k) {
      const long m = static_cast<long>(n) - k;
      if (m < 0 || m % 3 != 0 || static_cast<std::size_t>(m / 3) >= x.size()) continue;
      acc += h[static_cast<std::size_t>(k + kHalf)] * x[static_cast<std::size_t>(m / 3)];
    }
    y[n] = static_cast<float>(acc);
  }
  return y;
}

// A decaying room response of `taps` taps (direct sound first) whose energy is -6 dB.
inline std::vector<double> Room(std::size_t taps, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, 1.0);
  std::vector<double> h(taps);
  double energy = 0.0;
  for (std::size_t k = 0; k < taps; ++k) {
    h[k] = (k == 0 ? 1.0 : 0.3 * noise(random)) * std::exp(-static_cast<double>(k) / (static_cast<double>(taps) / 4.0));
    energy += h[k] * h[k];
  }
  for (double& v : h) v *= 0.5 / std::sqrt(energy);
  return h;
}

// x delayed by `delay` samples through h, added to y.
inline void AddEcho(Signal& y, const Signal& x, const std::vector<double>& h, std::size_t delay) {
  for (std::size_t n = delay; n < y.size(); ++n) {
    double acc = 0.0;
    const std::size_t last = std::min(h.size(), n - delay + 1);
    for (std::size_t k = 0; k < last; ++k) acc += h[k] * x[n - delay - k];
    y[n] += static_cast<float>(acc);
  }
}

inline void AddNoise(Signal& y, double rms, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, rms);
  for (float& v : y) v += static_cast<float>(noise(random));
}

// The room: each near channel hears every far channel (resampled to the near rate) 20 ms late
// through its own response, plus a noise floor at -70 dBFS.
struct Scene {
  std::uint32_t farRate = 48000;
  std::uint32_t nearRate = 48000;
  Channels far;   // at farRate
  Channels near;  // at nearRate: echo and noise (and near speech when added)
  Channels echo;  // the echo alone, at nearRate
};

inline Scene MakeScene(std::uint32_t farRate, std::uint32_t farChannels, std::uint32_t nearRate,
                       std::uint32_t nearChannels, double seconds) {
  Scene scene;
  scene.farRate = farRate;
  scene.nearRate = nearRate;
  Channels heard;
  for (std::uint32_t c = 0; c < farChannels; ++c) {
    scene.far.push_back(Speech(farRate, seconds, 7 + c));
    heard.push_back(farRate == nearRate ? scene.far.back() : Upsample3(scene.far.back()));
  }
  const std::size_t delay = nearRate / 50;  // 20 ms
  for (std::uint32_t n = 0; n < nearChannels; ++n) {
    Signal echo(static_cast<std::size_t>(seconds * nearRate), 0.0f);
    for (std::uint32_t c = 0; c < farChannels; ++c) {
      AddEcho(echo, heard[c], Room(nearRate / 80, 100 + 10 * n + c), delay);
    }
    Signal near = echo;
    AddNoise(near, 3e-4, 200 + n);
    scene.echo.push_back(std::move(echo));
    scene.near.push_back(std::move(near));
  }
  return scene;
}

// Pointers to one frame of planar channels.
inline std::vector<const float*> FramePointers(const Channels& signal, std::size_t first) {
  std::vector<const float*> pointers;
  for (const Signal& s : signal) pointers.push_back(s.data() + first);
  return pointers;
}

// The module as the engine builds it for these settings, used directly.
class BareModule {
 public:
  explicit BareModule(const Media::AudioProcessing::AudioProcessorInfo& info)
      : m_near(static_cast<int>(info.NearEndFormat.GetSampleFrequency()), info.NearEndFormat.GetNumberOfChannels()),
        m_far(static_cast<int>(info.FarEndFormat.GetSampleFrequency()), info.FarEndFormat.GetNumberOfChannels()),
        m_delay(info.EchoDelay),
        m_reverse(m_far.num_channels() * m_far.num_frames()),
        m_capture(m_near.num_channels() * m_near.num_frames()) {
    webrtc::AudioProcessingBuilder builder;
    builder.SetConfig(Media::AudioProcessing::MakeApmConfig(info))
        .SetEchoControlFactory(std::make_unique<Media::AudioProcessing::TolvaneEchoControlFactory>());
    if (info.EchoCancellerEnabled && info.EchoDetectorEnabled) {
      builder.SetEchoDetector(rtc::make_ref_counted<webrtc::ResidualEchoDetector>());
    }
    m_apm = builder.Create();
    webrtc::ProcessingConfig streams;
    streams.input_stream() = m_near;
    streams.output_stream() = m_near;
    streams.reverse_input_stream() = m_far;
    streams.reverse_output_stream() = m_far;
    m_apm->Initialize(streams);
    for (std::size_t c = 0; c < m_far.num_channels(); ++c)
      m_reversePointers.push_back(m_reverse.data() + c * m_far.num_frames());
    for (std::size_t c = 0; c < m_near.num_channels(); ++c)
      m_capturePointers.push_back(m_capture.data() + c * m_near.num_frames());
  }

  // One 10 ms frame; the output in the near end's layout.
  void Process(const float* const* near, const float* const* far, float* const* out) {
    m_apm->set_stream_delay_ms(m_delay);
    m_apm->ProcessReverseStream(far, m_far, m_far, m_reversePointers.data());
    m_apm->ProcessStream(near, m_near, m_near, out);
    m_delay = m_apm->stream_delay_ms();
  }

  std::size_t NearChannels() const { return m_near.num_channels(); }

 private:
  webrtc::StreamConfig m_near;
  webrtc::StreamConfig m_far;
  int m_delay;
  std::vector<float> m_reverse;
  std::vector<float> m_capture;
  std::vector<float*> m_reversePointers;
  std::vector<float*> m_capturePointers;
  rtc::scoped_refptr<webrtc::AudioProcessing> m_apm;
};

// 10 x log10 of the echo's power over the output's between two times, the output read `lag`
// samples later than the echo.
inline double ErleDb(const Signal& echo, const Signal& out, std::uint32_t rate, double from, double to,
                     std::size_t lag) {
  double echoPower = 0.0, outPower = 0.0;
  const auto first = static_cast<std::size_t>(from * rate);
  const auto last = std::min(static_cast<std::size_t>(to * rate), echo.size());
  for (std::size_t n = first; n < last && n + lag < out.size(); ++n) {
    echoPower += static_cast<double>(echo[n]) * echo[n];
    outPower += static_cast<double>(out[n + lag]) * out[n + lag];
  }
  return 10.0 * std::log10(echoPower / std::max(outPower, 1e-20));
}

// Pearson correlation of a and b (b read `lag` samples later) between two times.
inline double Correlation(const Signal& a, const Signal& b, std::uint32_t rate, double from, double to,
                          std::size_t lag) {
  double ab = 0.0, aa = 0.0, bb = 0.0, sa = 0.0, sb = 0.0;
  const auto first = static_cast<std::size_t>(from * rate);
  const auto last = std::min(static_cast<std::size_t>(to * rate), a.size());
  double n = 0.0;
  for (std::size_t i = first; i < last && i + lag < b.size(); ++i, n += 1.0) {
    const double x = a[i], y = b[i + lag];
    ab += x * y;
    aa += x * x;
    bb += y * y;
    sa += x;
    sb += y;
  }
  const double cov = ab - sa * sb / n;
  const double va = aa - sa * sa / n;
  const double vb = bb - sb * sb / n;
  return cov / std::sqrt(std::max(va * vb, 1e-30));
}

// The mean of the channels.
inline Signal Mix(const Channels& channels) {
  Signal mix(channels.front().size(), 0.0f);
  for (const Signal& s : channels)
    for (std::size_t i = 0; i < mix.size(); ++i) mix[i] += s[i] / static_cast<float>(channels.size());
  return mix;
}

}  // namespace echoscene
