/*
 * Measures what is left of a tone block once its strongest spectral component is taken out.
 * Process sizes the tables, windows the block, takes its RMS and passes both to _analyze, which
 * finds the peak with a direct DFT and subtracts the bins around it from the samples themselves.
 * The helpers take their length from m_n and not from an argument, so a block must hold at least
 * m_n samples and the tables must have been built for that size.
 */
#include "dsp/AudioQualityAnalyzer.h"

#include "dsp/SampleAccess.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace dsp::spectrum {

namespace {

constexpr double kTwoPi = 6.283185307179586;

template <class T>
T Magnitude(const std::complex<T>& c) {
  return std::sqrt(c.real() * c.real() + c.imag() * c.imag());
}

}  // namespace

template <class T>
void AudioQualityAnalyzer<T>::Setup(const AudioSpectrumAnalyzerConfig& config) {
  m_windowType = config.windowType;
  const auto rate = static_cast<std::int32_t>(config.sampleRate);
  if (m_n == config.fftSize && m_sampleRate == rate) return;
  m_sampleRate = rate;
  _Resize(config.fftSize);
}

template <class T>
void AudioQualityAnalyzer<T>::Reset() {
  fundamentalFreq = fundamentalLevelDb = thdN = thdNDb = 0.0;
  m_spectrum.clear();
  m_window.clear();
  m_twiddle.clear();
  m_n = 0;  // the tables are gone, so the next Process or Setup must rebuild them
}

template <class T>
void AudioQualityAnalyzer<T>::Reset(std::uint64_t n) {
  if (n != m_n) _Resize(n);
}

template <class T>
void AudioQualityAnalyzer<T>::_Resize(std::uint64_t n) {
  // m_n is set first because _recalcTables reads it; CalculateWindow is told the length only
  // through the size of the vector.
  m_n = n;
  _recalcTables();
  m_window.assign(m_n, 0.0);
  AudioSpectrumAnalyzerConfig::CalculateWindow(m_window, m_windowType);
}

template <class T>
void AudioQualityAnalyzer<T>::_recalcTables() {
  m_twiddle.resize(m_n);
  for (std::uint64_t k = 0; k < m_n; ++k) {
    if constexpr (std::is_same_v<T, float>) {
      // The product is narrowed to float before the division, so entries may differ in the last
      // digits from a quotient formed in double.
      const float a = static_cast<float>(static_cast<double>(k) * kTwoPi) / static_cast<float>(m_n);
      m_twiddle[k] = {std::cos(a), std::sin(a)};
    } else {
      const double a = static_cast<double>(k) * kTwoPi / static_cast<double>(m_n);
      m_twiddle[k] = {std::cos(a), std::sin(a)};
    }
  }
}

template <class T>
double AudioQualityAnalyzer<T>::Process(T* block, std::uint64_t n) {
  if (n < 2 || m_sampleRate <= 0) return std::numeric_limits<double>::quiet_NaN();
  Reset(n);
  _applyWindow(block);
  // The RMS is taken after windowing and before _analyze alters the samples, so the spectrum is
  // scaled by the same data it is computed from.
  return _analyze(block, CalcRms(block));
}

template <class T>
void AudioQualityAnalyzer<T>::_applyWindow(T* block) const {
  for (std::uint64_t i = 0; i < m_n; ++i) block[i] = block[i] * static_cast<T>(m_window[i]);
}

template <class T>
T AudioQualityAnalyzer<T>::CalcRms(const T* block) const {
  if (m_n == 0) return 0;
  T sum = 0;
  for (std::uint64_t i = 0; i < m_n; ++i) sum += block[i] * block[i];
  return std::sqrt(sum * (static_cast<T>(1) / static_cast<T>(m_n)));
}

template <class T>
std::complex<T> AudioQualityAnalyzer<T>::_freqDomainFunc(const T* block, std::uint64_t bin) const {
  T re = 0, im = 0;
  std::uint64_t index = 0;
  for (std::uint64_t j = 0; j < m_n; ++j) {
    re += block[j] * m_twiddle[index].real();
    im += block[j] * m_twiddle[index].imag();
    // index follows bin * j modulo m_n without a multiplication: for m_n 8 and bin 3 it runs 0, 3,
    // 6, 1, 4. One subtraction suffices only while bin is below m_n.
    index += bin;
    if (index >= m_n) index -= m_n;
  }
  const std::uint64_t d = bin == 0 ? m_n : m_n / 2;
  const T scale = static_cast<T>(1) / static_cast<T>(d);
  return {re * scale, im * scale};
}

template <class T>
void AudioQualityAnalyzer<T>::_suppressFreq(T* block, std::uint64_t bin, const std::complex<T>& coefficient) const {
  // The real part weighs the cosine and the imaginary part the sine, both with a plus sign,
  // matching the positive sines in m_twiddle.
  const double step = (static_cast<double>(bin) * kTwoPi) / static_cast<double>(m_n);
  for (std::uint64_t i = 0; i < m_n; ++i) {
    const double angle = static_cast<double>(i) * step;
    if constexpr (std::is_same_v<T, float>) {
      const auto a = static_cast<float>(angle);
      block[i] -= coefficient.real() * std::cos(a) + coefficient.imag() * std::sin(a);
    } else {
      block[i] -= coefficient.real() * std::cos(angle) + coefficient.imag() * std::sin(angle);
    }
  }
}

template <class T>
void AudioQualityAnalyzer<T>::CalcPsd(const T* block, T rms) {
  // Each of the m_n / 2 bins walks the whole block, so 4096 samples cost 2048 * 4096, about 8.4
  // million steps.
  m_spectrum.resize(m_n / 2);
  for (std::uint64_t k = 0; k < m_spectrum.size(); ++k) m_spectrum[k] = Magnitude(_freqDomainFunc(block, k)) / rms;
}

template <class T>
double AudioQualityAnalyzer<T>::_analyze(T* block, T rms) {
  CalcPsd(block, rms);
  std::uint64_t peak = 0;
  for (std::uint64_t k = 1; k < m_spectrum.size(); ++k) {
    if (m_spectrum[k] > m_spectrum[peak]) peak = k;
  }
  // Bins in 50 Hz, in 32-bit arithmetic.
  const std::int32_t bins = static_cast<std::int32_t>(m_n * 50) / m_sampleRate;
  // For 4096 samples at 48000 Hz, 204800 / 48000 gives 4, so a peak at bin 85 removes bins 81 to
  // 88.
  const auto halfWidth = static_cast<std::uint64_t>(bins > 0 ? bins : 0);
  // The bins p - w .. p + w - 1; the peak alone when 50 Hz is less than a bin.
  const std::uint64_t first = peak > halfWidth ? peak - halfWidth : 0;
  const std::uint64_t end = halfWidth == 0 ? peak + 1 : peak + halfWidth;
  double sum = 0.0;
  for (std::uint64_t bin = first; bin < end; ++bin) {
    if (bin > m_n / 2) break;
    // Whole bins are orthogonal over the block, so removing one leaves the next coefficient
    // unchanged apart from rounding.
    const std::complex<T> c = _freqDomainFunc(block, bin);
    _suppressFreq(block, bin, c);
    sum += static_cast<double>(Magnitude(c)) * 0.7071067811865476;
  }
  const double residual = static_cast<double>(CalcRms(block));
  // An all-zero block gives 0 / 0 in the spectrum and again here: the peak stays at bin 0 and the
  // result is NaN.
  thdN = residual / sum;
  fundamentalFreq = static_cast<double>(peak) * m_sampleRate / static_cast<double>(m_n);
  fundamentalLevelDb = static_cast<double>(ValueToDb(m_spectrum[peak]));
  // A ratio of 0.001 gives 10 * log10(0.000001) = -60 dB.
  thdNDb = 10.0 * std::log10(thdN * thdN);
  return thdNDb;
}

template class AudioQualityAnalyzer<double>;
template class AudioQualityAnalyzer<float>;

}  // namespace dsp::spectrum
