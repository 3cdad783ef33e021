// Envelope follower with a DC-blocking high-pass in front, the exponential-smoother helpers, and
// a noise gate on it that opens when the envelope rises above a threshold and closes only after a
// mute delay of quiet samples. The compressed-PCM encoder gates each channel with one.
#pragma once

#include <cstdint>

namespace dsp {

// The per-sample weight of an exponential smoother with time constant timeMs (1.0 for a time
// constant of about 0 or below, or a rate of 0).
double SampleStepFactorByTimeConst(double timeMs, std::uint32_t sampleRate);
// Steps of weight c after which (1 - c)^n has come down to fraction r; 1 outside the useful range.
std::int64_t NumExponentialSampleSteps(double c, double r);

class PeakDetector {
 public:
  PeakDetector() { Reset(); }

  void Reset() { prevInput = prevOutput = envelope = 0.0; }
  // Sets the coefficients; the state is kept. The rate must not be 0.
  void SetDynamic(double attackMs, double releaseMs, std::uint32_t sampleRate);

  double ProcessSamplePure(double x);  // no DC blocker
  double ProcessSampleAbs(double x);   // DC blocker, envelope of the magnitude
  double ProcessSampleSign(double x);  // DC blocker, envelope of the signed signal (may go < 0)
  // A planar block; several channels are averaged per frame before the magnitude is taken.
  template <class T>
  double ProcessSampleBlockAbs(const T* samples, std::uint64_t frames, std::uint32_t channels);

  double attackFactor = 0.0;
  double releaseFactor = 0.0;
  double dcBlockCoef = 0.0;
  double prevInput = 0.0;
  double prevOutput = 0.0;
  double envelope = 0.0;

 private:
  double _Block(double x) {
    const double y = (dcBlockCoef * prevOutput + x) - prevInput;
    prevInput = x;
    prevOutput = y;
    return y;
  }
  double _Step(double m) {
    const double d = m - envelope;
    return envelope + d * (d >= 0.0 ? attackFactor : releaseFactor);
  }
  double _Abs(double x);
};

struct NoiseGateControlPars {
  std::uint32_t sampleFreq = 48000;  // not 0
  double gateThresholdDB = -50.0;    // -130 .. -6 dB
  double gateMuteDelayMs = 1000.0;   // >= 0
  double attackTimeMs = 0.016927;    // > 0
  double releaseTimeMs = 28.953;     // > 0
};

class NoiseGateControl {
 public:
  NoiseGateControl();

  // Closed gate, cleared detector.
  void Reset();
  // False (nothing changed) for parameters out of range; the open state is kept.
  bool Setup(const NoiseGateControlPars& pars);

  std::uint32_t GetSampleFreq() const { return m_sampleFreq; }
  double GetGateThresholdDB() const;
  double GetGateMuteDelay() const;  // ms

  // True while the gate is open. Every sample above the threshold reloads the mute delay.
  bool ProcessSample(double x);
  // Decides once, on the envelope after the block's last frame.
  template <class T>
  bool ProcessSampleBlock(const T* samples, std::uint64_t frames, std::uint32_t channels);

 private:
  bool _Loud();

  std::uint32_t m_sampleFreq = 48000;
  PeakDetector m_detector;
  double m_gateThreshold = 0.0;           // linear
  std::uint32_t m_gateMuteDelay = 48000;  // samples, at least 1
  std::uint32_t m_muteCountdown = 0;      // 0 while closed
  bool m_gateOpen = false;
};

}  // namespace dsp
