/*
 * Converts the sine detector's settings and per-abonent records between their REST form and the
 * console's own, and renders a detector's working time as text. Settings pass both ways, while a
 * row is only built from its record. The time text is computed on demand from the row's stored
 * start and state against the local clock, so it advances without a new record.
 */
#include "ui/diagnostics/SinusDetectorUiData.h"

#include "base/UnpackedValue.h"
#include "rest/SinusDetectorRecords.h"
#include "ui/diagnostics/DeviceDiagnosticUiData.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

SinusDetectorCommonConfig& SinusDetectorCommonConfig::operator=(const RestApi::SinusDetectorCommonConfig& config) {
  if (config.SinusDetectorGenFreq) genFreq = *config.SinusDetectorGenFreq;
  if (config.SinusDetectorThreshold) threshold = *config.SinusDetectorThreshold;
  if (config.SinusGendBFS) gendBFS = *config.SinusGendBFS;
  return *this;
}

void SinusDetectorCommonConfig::CopyTo(RestApi::SinusDetectorCommonConfig& config) const {
  config.SinusDetectorGenFreq = genFreq;
  config.SinusDetectorThreshold = threshold;
  config.SinusGendBFS = gendBFS;
}

SinusDetectorAbonentState::SinusDetectorAbonentState(const RestApi::SinusDetectorAbonentState& state)
    : abonentId(QtCommon::stdWToQString(state.AbonentId)),
      startTimeMs(state.State.StartTimeTotalMs),
      checkState(Diagnostic::SinusDetectorCheckStateConv.Backward(state.State.State)),
      errorCount(state.State.DirtySinusCounter) {}

std::uint64_t SinusDetectorAbonentState::LocalNowMs() {
  DateTime::UnpackedValue now;
  now.SetCurrentLocalTime();
  return now.GetTotalMillisecondsAsInteger();
}

QString SinusDetectorAbonentState::CalculateInWorkTime() const {
  return InWorkTimeText(startTimeMs, checkState, LocalNowMs());
}

QString SinusDetectorAbonentState::InWorkTimeText(std::uint64_t startMs, Diagnostic::ESinusDetectorCheckState state,
                                                  std::uint64_t nowMs) {
  std::uint64_t elapsed = 0;
  // The start must lie before now because the subtraction is unsigned; a row failing this test
  // shows "00.00:00:00".
  if (startMs != 0 && state != Diagnostic::ESinusDetectorCheckState::Inactive && nowMs > startMs)
    elapsed = nowMs - startMs;
  // Days take the whole quotient, the smaller units their remainder: 93784000 ms gives 1 day, 2 h,
  // 3 min and 4 s, "01.02:03:04". Two digits are a minimum width, so 120 days print as "120".
  const auto days = static_cast<std::uint16_t>(elapsed / 86400000u);
  const auto two = [](std::uint64_t value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
  return QStringLiteral("%1.%2:%3:%4")
      .arg(two(days), two(elapsed / 3600000u % 24), two(elapsed / 60000u % 60), two(elapsed / 1000u % 60));
}

}  // namespace TolVoder::Ui
