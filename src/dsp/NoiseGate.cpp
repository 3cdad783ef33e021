/*
 * Tracks a signal's level with an exponential envelope and turns it into an open or closed gate
 * decision. Time constants become per-sample weights, which the detector applies to the rectified,
 * DC-blocked input. The gate compares the resulting envelope with its threshold and counts quiet
 * samples down before closing. Filter memory, envelope and countdown carry over between calls, so
 * samples must arrive in stream order.
 */
#include "dsp/NoiseGate.h"

#include "dsp/SampleAccess.h"

#include <cmath>

namespace dsp {

namespace {

constexpr double kEpsilon = 2.220446049250313e-15;  // ten times the double epsilon
constexpr double kOneMinusEpsilon = 1.0 - kEpsilon;

}  // namespace

double SampleStepFactorByTimeConst(double timeMs, std::uint32_t sampleRate) {
  if (timeMs <= kEpsilon || sampleRate == 0) return 1.0;
  // For 1 ms at 48000 Hz the constant spans 48 samples, d is exp(-1/48), about 0.9794, and the
  // weight about 0.0206.
  const double d = std::exp(-1.0 / ((timeMs * 0.001) * sampleRate));
  return d < kEpsilon ? kOneMinusEpsilon : 1.0 - d;
}

std::int64_t NumExponentialSampleSteps(double c, double r) {
  // The bounds keep both logarithms finite and the divisor away from 0.
  if (c < kEpsilon || c > kOneMinusEpsilon || r < kEpsilon || r > 0.5) return 1;
  // For c = 0.1 and r = 0.5 the quotient is about 6.58, truncated to 6.
  return static_cast<std::int64_t>(std::log10(r) / std::log10(1.0 - c));
}

void PeakDetector::SetDynamic(double attackMs, double releaseMs, std::uint32_t sampleRate) {
  attackFactor = SampleStepFactorByTimeConst(attackMs, sampleRate);
  releaseFactor = SampleStepFactorByTimeConst(releaseMs, sampleRate);
  // At 48000 Hz q is about 0.00065 and the coefficient about 0.99935.
  const double q = 31.41592653589793 / sampleRate;  // 2 pi 5 Hz / fs
  dcBlockCoef = q < kEpsilon ? kOneMinusEpsilon : 1.0 - q;
}

double PeakDetector::ProcessSamplePure(double x) {
  const double e = _Step(std::fabs(x));
  // ProcessSampleSign can leave a negative envelope, from which one step may still end below 0;
  // the magnitude forms clamp it.
  envelope = e < 0.0 ? 0.0 : e;
  return envelope;
}

double PeakDetector::_Abs(double x) {
  const double e = _Step(std::fabs(_Block(x)));
  envelope = e < 0.0 ? 0.0 : e;
  return envelope;
}

double PeakDetector::ProcessSampleAbs(double x) { return _Abs(x); }

double PeakDetector::ProcessSampleSign(double x) {
  envelope = _Step(_Block(x));
  return envelope;
}

template <class T>
double PeakDetector::ProcessSampleBlockAbs(const T* samples, std::uint64_t frames, std::uint32_t channels) {
  if (channels == 0 || frames == 0) return envelope;
  if (channels == 1) {
    for (std::uint64_t i = 0; i < frames; ++i) _Abs(static_cast<double>(samples[i]));
    return envelope;
  }
  // Averaging comes before rectifying, so opposite channels such as 0.5 and -0.5 cancel to 0.
  const T scale = static_cast<T>(1) / static_cast<T>(channels);
  for (std::uint64_t i = 0; i < frames; ++i) {
    T sum = 0;
    // Channel k starts at k * frames: with 480 frames, sample 5 of channel 1 is at index 485.
    for (std::uint32_t k = 0; k < channels; ++k) sum += samples[i + k * frames];
    _Abs(static_cast<double>(sum * scale));
  }
  return envelope;
}

template double PeakDetector::ProcessSampleBlockAbs<double>(const double*, std::uint64_t, std::uint32_t);
template double PeakDetector::ProcessSampleBlockAbs<float>(const float*, std::uint64_t, std::uint32_t);

NoiseGateControl::NoiseGateControl() : m_gateThreshold(DbToValue(-50.0)) {
  // These values match the defaults of NoiseGateControlPars, so the gate is usable before any
  // Setup.
  m_detector.SetDynamic(0.016927, 28.953, 48000);
  Reset();
}

void NoiseGateControl::Reset() {
  m_detector.Reset();
  m_muteCountdown = 0;
  m_gateOpen = false;
}

bool NoiseGateControl::Setup(const NoiseGateControlPars& pars) {
  // The negated comparisons also reject NaN. All checks precede the first assignment, so a refusal
  // changes nothing.
  if (pars.sampleFreq == 0 || !(pars.releaseTimeMs > 0.0) || !(pars.attackTimeMs > 0.0) ||
      !(pars.gateMuteDelayMs >= 0.0) || !(pars.gateThresholdDB >= -130.0) || !(pars.gateThresholdDB <= -6.0))
    return false;
  m_sampleFreq = pars.sampleFreq;
  m_detector.SetDynamic(pars.attackTimeMs, pars.releaseTimeMs, pars.sampleFreq);
  m_gateThreshold = DbToValue(pars.gateThresholdDB);
  const double delay = pars.sampleFreq * pars.gateMuteDelayMs / 1000.0;
  // Capped before the cast, as converting a double beyond the integer's range is undefined.
  if (delay >= 4294967295.0) {
    m_gateMuteDelay = 4294967295u;
  } else {
    const auto samples = static_cast<std::uint32_t>(delay);
    // A delay of 0 would make the decrement in ProcessSample wrap instead of reaching 0.
    m_gateMuteDelay = samples == 0 ? 1 : samples;
  }
  return true;
}

double NoiseGateControl::GetGateThresholdDB() const { return ValueToDb(m_gateThreshold); }

double NoiseGateControl::GetGateMuteDelay() const { return m_gateMuteDelay * 1000.0 / m_sampleFreq; }

bool NoiseGateControl::_Loud() {
  // Reloaded by every loud sample, so the gate closes only after a whole mute delay of quiet.
  m_gateOpen = true;
  m_muteCountdown = m_gateMuteDelay;
  return true;
}

bool NoiseGateControl::ProcessSample(double x) {
  if (m_detector.ProcessSampleAbs(x) > m_gateThreshold) return _Loud();
  // The countdown moves only while the gate is open. With a delay of 3, two quiet samples still
  // return true and the third closes the gate.
  if (m_gateOpen && --m_muteCountdown == 0) m_gateOpen = false;
  return m_gateOpen;
}

template <class T>
bool NoiseGateControl::ProcessSampleBlock(const T* samples, std::uint64_t frames, std::uint32_t channels) {
  if (m_detector.ProcessSampleBlockAbs(samples, frames, channels) > m_gateThreshold) return _Loud();
  if (!m_gateOpen) return false;
  // A countdown of 1000 with quiet blocks of 480 frames goes to 520, then 40, and the third block
  // closes the gate. The cast loses nothing, since frames is below a 32-bit value here.
  if (m_muteCountdown > frames) {
    m_muteCountdown -= static_cast<std::uint32_t>(frames);
    return true;
  }
  m_gateOpen = false;
  m_muteCountdown = 0;
  return false;
}

template bool NoiseGateControl::ProcessSampleBlock<double>(const double*, std::uint64_t, std::uint32_t);
template bool NoiseGateControl::ProcessSampleBlock<float>(const float*, std::uint64_t, std::uint32_t);

}  // namespace dsp
