/*
 * Incoming frames are gathered as doubles into one window per selected channel, and a full window
 * is filtered and judged by the share of its energy that passes. A window may span several calls:
 * the fill position, the filter states and the frame counter carry over. Both setters store their
 * values and then run the set-up, which sizes the buffers and ends in Reset, so a successful
 * change of settings restarts the analysis.
 */
#include "dsp/SinusDetector.h"

#include "dsp/SampleAccess.h"

#include <algorithm>
#include <cmath>

namespace dsp {

SinusDetector::SinusDetector() { m_ready = _SetupAnalyzer(); }

bool SinusDetector::SetStreamAudioFormat(unsigned sampleRate, unsigned long channels, unsigned bits, bool isFloat) {
  m_sampleRate = sampleRate;
  m_channels = channels;
  m_bits = bits;
  m_isFloat = isFloat;
  m_ready = _SetupAnalyzer();
  return m_ready;
}

bool SinusDetector::SetAnalyzerParameters(unsigned resonanceFreq, unsigned long windowSize, double rmsThreshold,
                                          unsigned channelMask) {
  m_resonanceFreq = resonanceFreq;
  m_windowSize = windowSize;
  m_rmsThreshold = rmsThreshold > 0.0 ? rmsThreshold : 0.999;
  m_channelMask = channelMask != 0 ? channelMask : 0xFFFFFFFFu;
  m_ready = _SetupAnalyzer();
  return m_ready;
}

bool SinusDetector::_SetupAnalyzer() {
  const bool formatKnown = m_isFloat ? (m_bits == 32 || m_bits == 64) : (m_bits == 16 || m_bits == 24 || m_bits == 32);
  // These tests come before anything is resized, so a refusal leaves the old buffers beside the
  // new values; m_ready keeps them from being used together. The product is formed in 64 bits so
  // that a large frequency cannot wrap.
  if (m_channels < 1 || m_channels > 32 || m_sampleRate == 0 || !formatKnown || m_channelMask == 0 ||
      m_resonanceFreq == 0 || 2ull * m_resonanceFreq >= m_sampleRate)
    return false;
  m_bytesPerSample = (m_bits + 7) / 8;
  if (!(m_rmsThreshold > 0.0)) m_rmsThreshold = 0.999;
  // At 48000 Hz a 1000 Hz tone gives 48000 * 10 / 1000 = 480 frames, and a 5 Hz tone 48000 * 5 / 5
  // = 48000. A size that is already nonzero is kept when the rate changes.
  if (m_windowSize == 0) m_windowSize = m_sampleRate * std::min(m_resonanceFreq, 10u) / m_resonanceFreq;
  // The floor is a mean square of 1e-7, about -70 dB; for 480 frames the energy must reach 4.8e-5.
  m_minEnergy = static_cast<double>(m_windowSize) * 1e-7;
  m_windows.resize(m_channels);
  m_filters.resize(m_channels);
  _BiquadCoeffs<double> coeffs;
  CalculateBiquadCoefficients(coeffs, BiquadFilterType::BandPass, static_cast<double>(m_resonanceFreq) / m_sampleRate,
                              1.0, 100.0, 0.0);
  for (auto& filter : m_filters) {
    filter.ClearFilterState();
    filter.SetFilterCoefficients(coeffs);
  }
  Reset();
  return true;
}

void SinusDetector::Reset() {
  m_frameCounter = 0;
  m_fill = 0;
  m_problemPositions.assign(m_channels, 0);
  // Sizes every selected window to m_windowSize, which ProcessAudioBuffer relies on when it
  // indexes them. A partly filled window is discarded.
  for (unsigned long c = 0; c < m_windows.size() && c < m_filters.size(); ++c) {
    if (!_Selected(c)) continue;
    m_windows[c].assign(m_windowSize, 0.0);
    m_filters[c].ClearFilterState();
  }
}

std::uint64_t SinusDetector::GetLastProblemPosition(unsigned long channel) const {
  return _Selected(channel) && channel < m_problemPositions.size() ? m_problemPositions[channel] : 0;
}

void SinusDetector::ClearProblemPosition(unsigned long channel) {
  if (_Selected(channel) && channel < m_problemPositions.size()) m_problemPositions[channel] = 0;
}

void SinusDetector::_RmsHandler(unsigned long, double, double) {}

bool SinusDetector::ProcessAudioBuffer(const void* block, unsigned long frames) {
  if (!m_ready) return false;  // buffers and stored values may disagree after a refused set-up
  if (frames == 0) return true;
  bool ok = true;
  const auto* src = static_cast<const unsigned char*>(block);
  const std::uint64_t frameBytes = m_channels * m_bytesPerSample;
  while (frames != 0) {
    // Takes no more than the window still lacks: with 400 of 480 frames filled, a call of 200
    // takes 80, judges the window, then keeps 120 for the next.
    const std::uint64_t n = std::min<std::uint64_t>(m_windowSize - m_fill, frames);
    for (std::uint64_t f = 0; f < n; ++f, src += frameBytes) {
      for (unsigned long c = 0; c < m_channels; ++c) {
        if (_Selected(c)) m_windows[c][m_fill + f] = GetSampleAsDouble(src + c * m_bytesPerSample, m_bits, m_isFloat);
      }
    }
    if (m_fill + n == m_windowSize) {
      m_fill = 0;
      for (unsigned long c = 0; c < m_channels; ++c) {
        if (!_Selected(c)) continue;
        double inputEnergy = 0.0;
        double filteredEnergy = 0.0;
        // The filter state is not cleared between windows, so the band-pass has to settle only
        // after a Reset.
        for (const double x : m_windows[c]) {
          const double y = m_filters[c].NextSample(x);
          inputEnergy += x * x;
          filteredEnergy += y * y;
        }
        // The negated comparison also fails a window whose energy is NaN, and it keeps a silent
        // window from reaching the division, as m_minEnergy is above 0.
        if (!(inputEnergy >= m_minEnergy) || m_rmsThreshold > filteredEnergy / inputEnergy) {
          m_problemPositions[c] = m_frameCounter;
          ok = false;
        }
        _RmsHandler(c, inputEnergy, filteredEnergy);
      }
    } else {
      m_fill += n;
    }
    m_frameCounter += n;
    frames -= static_cast<unsigned long>(n);
  }
  return ok;
}

}  // namespace dsp
