// THD+N of a test tone: on one block of mono samples the strongest spectral component (the
// fundamental) and its neighbourhood of +-50 Hz are removed, and what remains is compared with
// the fundamental, linear and in dB, together with the fundamental's frequency and level.
#pragma once

#include "dsp/AudioSpectrumAnalyzer.h"

#include <complex>
#include <cstdint>
#include <vector>

namespace dsp::spectrum {

template <class T>
class AudioQualityAnalyzer {
 public:
  virtual ~AudioQualityAnalyzer() = default;

  // Takes the rate, fftSize (as N, not clamped) and window type. With the same N and rate only
  // the window type is recorded; the window follows at the next change of size.
  void Setup(const AudioSpectrumAnalyzerConfig& config);
  // Results to 0, tables emptied; N is forgotten too, so the next Process rebuilds them.
  void Reset();
  void Reset(std::uint64_t n);
  // Windows the block in place, removes the fundamental's neighbourhood from it and returns
  // thdNDb. NaN, with nothing touched, for fewer than 2 samples or a rate of 0.
  double Process(T* block, std::uint64_t n);

  T CalcRms(const T* block) const;
  void CalcPsd(const T* block, T rms);
  const std::vector<T>& GetPsd() const { return m_spectrum; }

  double fundamentalFreq = 0.0;
  double fundamentalLevelDb = 0.0;
  double thdN = 0.0;
  double thdNDb = 0.0;

 protected:
  double _analyze(T* block, T rms);
  void _applyWindow(T* block) const;
  std::complex<T> _freqDomainFunc(const T* block, std::uint64_t bin) const;
  void _suppressFreq(T* block, std::uint64_t bin, const std::complex<T>& coefficient) const;
  void _recalcTables();
  void _Resize(std::uint64_t n);  // N, the twiddle table and the window

 private:
  std::int32_t m_sampleRate = 0;
  std::vector<std::complex<T>> m_twiddle;
  std::vector<T> m_spectrum;
  std::vector<double> m_window;
  AudioSpectrumAnalyzerConfig::WindowType m_windowType = AudioSpectrumAnalyzerConfig::WindowType::NotUsed;
  std::uint64_t m_n = 0;
};

extern template class AudioQualityAnalyzer<double>;
extern template class AudioQualityAnalyzer<float>;

}  // namespace dsp::spectrum
