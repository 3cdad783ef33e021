// The acceptance-test states a device entry holds and shows: the aggregated state of its tests
// and whether a session runs them. The diagnostics add their other enumerations here.
#pragma once

#include <QObject>
#include <cstdint>

namespace TolVoder::Ui::Diagnostic {
Q_NAMESPACE

enum class ETestState : std::int32_t {
  NotStarted = 0,
  Preparation = 1,
  PreparationError = 2,
  InProgress = 3,
  Passed = 4,
  Error = 5,
};
Q_ENUM_NS(ETestState)

enum class EDeviceDiagnosticState : std::int32_t {
  NotStarted = 0,
  InProcessCurrent = 1,
  InProcessAnother = 2,
};
Q_ENUM_NS(EDeviceDiagnosticState)

}  // namespace TolVoder::Ui::Diagnostic
