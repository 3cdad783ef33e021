// Checks that every selected channel of an interleaved stream carries a clean test tone at one
// known frequency: each channel is cut into windows that pass a narrow band-pass at that
// frequency; a window fails when it is too quiet or too little of its energy passes. The
// position of each channel's last failing window is kept.
#pragma once

#include "dsp/Biquad.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace dsp {

class SinusDetector {
 public:
  SinusDetector();
  virtual ~SinusDetector() = default;

  // Store the values, then set up; false (and nothing taken by ProcessAudioBuffer until a set-up
  // succeeds) for 0 or more than 32 channels, a rate of 0, an 8-bit or unknown format, or a tone
  // at or above half the rate.
  bool SetStreamAudioFormat(unsigned sampleRate, unsigned long channels, unsigned bits, bool isFloat);
  // windowSize 0: ten periods (one second below 10 Hz); a threshold not above 0 becomes 0.999;
  // a mask of 0 selects every channel.
  bool SetAnalyzerParameters(unsigned resonanceFreq, unsigned long windowSize, double rmsThreshold,
                             unsigned channelMask);
  // False when a window completed in this call failed on some channel, or after a refused set-up.
  bool ProcessAudioBuffer(const void* block, unsigned long frames);

  unsigned long GetWindowSize() const { return m_windowSize; }
  unsigned GetResonanceFreq() const { return m_resonanceFreq; }
  double GetRmsThreshold() const { return m_rmsThreshold; }
  // 0 for no problem, or for a channel outside the count or the mask.
  std::uint64_t GetLastProblemPosition(unsigned long channel) const;
  void ClearProblemPosition(unsigned long channel);
  void Reset();

 protected:
  bool _SetupAnalyzer();
  // After each window of each analysed channel, failing or not.
  virtual void _RmsHandler(unsigned long channel, double inputEnergy, double filteredEnergy);

 private:
  bool _Selected(unsigned long channel) const {
    return channel < m_channels && channel < 32 && (m_channelMask >> channel & 1u) != 0;
  }

  std::uint64_t m_channels = 2;
  std::uint64_t m_bytesPerSample = 2;
  std::uint32_t m_bits = 16;
  std::uint32_t m_sampleRate = 48000;
  bool m_isFloat = false;
  double m_rmsThreshold = 0.999;
  double m_minEnergy = 192 * 1e-7;
  std::uint64_t m_windowSize = 192;
  std::uint32_t m_channelMask = 3;
  std::uint32_t m_resonanceFreq = 1000;
  std::uint64_t m_frameCounter = 0;
  std::vector<std::uint64_t> m_problemPositions;
  std::uint64_t m_fill = 0;
  std::vector<std::vector<double>> m_windows;
  std::vector<_BiquadFilter<double>> m_filters;
  bool m_ready = false;  // the last set-up succeeded
};

// Reports the energies of every window to a callback.
class SinusDetectorCb : public SinusDetector {
 public:
  explicit SinusDetectorCb(const std::function<void(unsigned long, double, double)>& callback) : m_callback(callback) {}

 protected:
  void _RmsHandler(unsigned long channel, double inputEnergy, double filteredEnergy) override {
    m_callback(channel, inputEnergy, filteredEnergy);
  }

 private:
  std::function<void(unsigned long, double, double)> m_callback;
};

}  // namespace dsp
