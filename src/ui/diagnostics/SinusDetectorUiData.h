// The sine detector's records on the console side: the settings shared by every detector and one
// table row per abonent whose detector exists, each built from its REST record.
#pragma once

#include <QString>
#include <cstdint>

#include "ui/data/DiagnosticStates.h"

namespace RestApi {
class SinusDetectorCommonConfig;
class SinusDetectorAbonentState;
}  // namespace RestApi

namespace TolVoder::Ui {

struct SinusDetectorCommonConfig {
  SinusDetectorCommonConfig() = default;
  explicit SinusDetectorCommonConfig(const RestApi::SinusDetectorCommonConfig& config) { *this = config; }
  // Takes the fields the record carries; an absent one keeps its value.
  SinusDetectorCommonConfig& operator=(const RestApi::SinusDetectorCommonConfig& config);
  // All three, all marked present.
  void CopyTo(RestApi::SinusDetectorCommonConfig& config) const;
  bool operator==(const SinusDetectorCommonConfig&) const = default;

  std::uint32_t genFreq = 1000;  // Hz
  double threshold = 0.999;
  float gendBFS = -6.0f;
};

struct SinusDetectorAbonentState {
  SinusDetectorAbonentState() = default;
  explicit SinusDetectorAbonentState(const RestApi::SinusDetectorAbonentState& state);

  // "DD.HH:MM:SS" since the start, by the local clock.
  QString CalculateInWorkTime() const;
  // The same at `nowMs`: zero without a start, while inactive, and for a start that lies after
  // `nowMs` (the two clocks differ), never a wrapped figure.
  static QString InWorkTimeText(std::uint64_t startMs, Diagnostic::ESinusDetectorCheckState state, std::uint64_t nowMs);
  // Local wall-clock milliseconds since 1970, as the server stamps its detector times.
  static std::uint64_t LocalNowMs();

  QString abonentId;
  std::uint64_t startTimeMs = 0;
  Diagnostic::ESinusDetectorCheckState checkState = Diagnostic::ESinusDetectorCheckState::Inactive;
  std::uint32_t errorCount = 0;
};

}  // namespace TolVoder::Ui
