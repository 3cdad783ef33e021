// Classes a stream block by block as carrying signal or silent, with hysteresis: one block above
// the activation level makes it active, a run of blocks at or below the lower deactivation level
// makes it silent again. Fed the largest absolute sample of each block.
#pragma once

#include "core/PeakAndSilenceAnalyzerThresholds.h"

#include <cstdint>
#include <functional>
#include <string>

namespace dsp {

struct PeakAndSilenceAnalyzerInfo {
  std::wstring id;
  PeakAndSilenceAnalyzerThresholds thresholds;
  std::function<void(const std::wstring&, bool)> callback;  // (id, silent); may be empty
};

// The bare state machine, without identifier or notification.
class PeakAndSilenceAnalyzerState {
 public:
  PeakAndSilenceAnalyzerState() { SetThresholds(PeakAndSilenceAnalyzerThresholds()); }
  void SetThresholds(const PeakAndSilenceAnalyzerThresholds& thresholds);
  // True when the silent flag changed.
  bool ProcessNewLocalAbsMax(float value);

  bool IsSilent() const { return m_silent; }
  float GetPeak() const { return m_peak; }

  // Linear levels, as the analyser's setters give them.
  void SetLevels(float activation, float deactivation) {
    m_activationLevel = activation;
    m_deactivationLevel = deactivation;
  }
  float GetActivationLevel() const { return m_activationLevel; }
  float GetDeactivationLevel() const { return m_deactivationLevel; }
  void SetDeactivationCount(std::uint32_t count) { m_deactivationCount = count; }
  // The peak since the last call; resets it.
  float TakePeak() {
    const float peak = m_peak;
    m_peak = 0.0f;
    return peak;
  }
  // Silent, no peak, no quiet blocks counted; the thresholds stay.
  void ClearState() {
    m_peak = 0.0f;
    m_quietCount = 0;
    m_silent = true;
  }

 private:
  std::uint32_t m_deactivationCount = 3000;
  float m_activationLevel = 0.0f;    // linear
  float m_deactivationLevel = 0.0f;  // linear
  float m_peak = 0.0f;
  std::uint32_t m_quietCount = 0;
  bool m_silent = true;
};

class PeakAndSilenceAnalyzer {
 public:
  PeakAndSilenceAnalyzer() : PeakAndSilenceAnalyzer(PeakAndSilenceAnalyzerInfo()) {}
  explicit PeakAndSilenceAnalyzer(const PeakAndSilenceAnalyzerInfo& info);

  void SetId(std::wstring id) { m_id = std::move(id); }
  void SetSignalActivationLevel(double db);
  void SetSignalDeactivationLevel(double db);
  void SetSignalDeactivationCount(unsigned count) { m_state.SetDeactivationCount(count); }

  // One block's local absolute maximum. The first call after construction or ClearState always
  // notifies the state once.
  void Analyze(float value);
  void Analyze(const float* block, unsigned long count, float scale) { Analyze(GetLocalAbsMax(block, count, scale)); }
  // The largest |block[i]| times scale; 0 for an empty block.
  static float GetLocalAbsMax(const float* block, unsigned long count, float scale);
  static void ClearBuffer(float* buffer, unsigned long count);

  void ClearState();
  bool IsAudioStreamSilent() const { return m_state.IsSilent(); }
  // The largest value fed since the last call; resets it.
  float GetAudioLevel() { return m_state.TakePeak(); }

 private:
  void _Notify() {
    m_reported = true;
    if (m_callback) m_callback(std::wstring(m_id), m_state.IsSilent());
  }

  PeakAndSilenceAnalyzerState m_state;  // its peak is the audio level
  std::function<void(const std::wstring&, bool)> m_callback;
  bool m_reported = false;
  std::wstring m_id;
};

}  // namespace dsp
