/*
 * Turns block maxima into a silent or active flag and reports changes through a callback. Each
 * value passes through the state machine, which also holds the running peak; the analyzer adds
 * decibel setters and the notification.
 */
#include "dsp/PeakSilenceAnalyzer.h"

#include "dsp/SampleAccess.h"

#include <cmath>
#include <cstring>

namespace dsp {

void PeakAndSilenceAnalyzerState::SetThresholds(const PeakAndSilenceAnalyzerThresholds& thresholds) {
  m_activationLevel = DbToValue(thresholds.signalActivationLevel);
  m_deactivationLevel = DbToValue(thresholds.signalDeactivationLevel);
  m_deactivationCount = thresholds.signalDeactivationCount;
}

// Quiet blocks must be consecutive, since one louder block resets the count. With a count of 3,
// the third quiet block in a row returns true. Values between the two levels keep an active stream
// active and a silent one silent.
bool PeakAndSilenceAnalyzerState::ProcessNewLocalAbsMax(float value) {
  if (value > m_peak) m_peak = value;
  if (!m_silent) {
    if (value > m_deactivationLevel) {
      m_quietCount = 0;
      return false;
    }
    if (++m_quietCount >= m_deactivationCount) {
      m_silent = true;
      return true;
    }
    return false;
  }
  if (value > m_activationLevel) {
    m_silent = false;
    m_quietCount = 0;
    return true;
  }
  return false;
}

PeakAndSilenceAnalyzer::PeakAndSilenceAnalyzer(const PeakAndSilenceAnalyzerInfo& info)
    : m_callback(info.callback), m_id(info.id) {
  m_state.SetThresholds(info.thresholds);
}

void PeakAndSilenceAnalyzer::SetSignalActivationLevel(double db) {
  m_state.SetLevels(static_cast<float>(DbToValue(db)), m_state.GetDeactivationLevel());
}

void PeakAndSilenceAnalyzer::SetSignalDeactivationLevel(double db) {
  m_state.SetLevels(m_state.GetActivationLevel(), static_cast<float>(DbToValue(db)));
}

void PeakAndSilenceAnalyzer::Analyze(float value) {
  // The state update stands first so that short-circuiting cannot skip it while the first report
  // is pending.
  if (m_state.ProcessNewLocalAbsMax(value) || !m_reported) _Notify();
}

float PeakAndSilenceAnalyzer::GetLocalAbsMax(const float* block, unsigned long count, float scale) {
  if (count == 0) return 0.0f;
  float maximum = std::fabs(block[0]);
  for (unsigned long i = 1; i < count; ++i) {
    const float m = std::fabs(block[i]);
    if (m > maximum) maximum = m;
  }
  // Scaling once at the end saves a multiplication per sample.
  return maximum * scale;
}

void PeakAndSilenceAnalyzer::ClearBuffer(float* buffer, unsigned long count) {
  if (count != 0) std::memset(buffer, 0, count * sizeof(float));
}

void PeakAndSilenceAnalyzer::ClearState() {
  m_state.ClearState();
  m_reported = false;
}

}  // namespace dsp
