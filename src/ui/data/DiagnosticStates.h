// The enumerations of the device diagnostics: the acceptance tests, their states, whether a
// session runs a device's tests, and the sine-detector table's roles, cell kinds and states. QML
// sees them scoped only, as DiagnosticEnums.ETestState.Passed; tests and states cross as these
// numbers and are stored by their names.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

namespace TolVoder::Ui::Diagnostic {
Q_NAMESPACE
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum class ETestType : std::int32_t {
  Kp4xxSpeaker = 0,
  Kp4xxIncludedMicrophone = 1,
  Kp4xxMicrophoneInputXLR = 2,
  Kp4xxMicrophoneInputJack = 3,
  Kp4xxMicrophoneInputAddXLR = 4,
  Kp4xxMicrophoneInputAddJack = 5,
  Kp4xxHeadsetMicrophoneInput = 6,
  Kp4xxHeadsetHeadphoneOutput = 7,
  Kp4xxLineOutput = 8,
  Kp4xxGpio = 9,
  Kp404Speaker = 10,
  Kp404HeadsetMicrophoneInput = 11,
  Kp404HeadsetHeadphoneOutput = 12,
  Kp404Gpio = 13,
  Kp404LineRelay = 14,
  Kp404LineThdN = 15,
  Kp404LineFrequencyResponse = 16,
  Kp404AesRelay = 17,
  Kp404AesThdN = 18,
  Kp404DanteThdN = 19,
  Kp404Dect = 20,
  Kp401ThdN = 21,
  Kp401Gpio = 22,
  None = 23,  // no test; also what an unreadable stored type becomes
};
Q_ENUM_NS(ETestType)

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

// Whose session runs the device's tests: none while the flag is clear, ours when the session ids
// are equal (exactly), another administrator's otherwise.
inline EDeviceDiagnosticState ResolveDeviceDiagnosticState(bool inDiagnostics, const QString& startedBySession,
                                                           const QString& ownSession) {
  if (!inDiagnostics) return EDeviceDiagnosticState::NotStarted;
  return startedBySession == ownSession ? EDeviceDiagnosticState::InProcessCurrent
                                        : EDeviceDiagnosticState::InProcessAnother;
}

enum class SinusDetectorModelRole : std::int32_t {
  VisualType = 256,
  AbonentId = 257,
  Time = 258,
  State = 259,
  Enabled = 260,
  BoardType = 261,
  Errors = 262,
  TextLog = 263,
  TestMode = 264,
};
Q_ENUM_NS(SinusDetectorModelRole)

enum class SinusDetectorVisualType : std::int32_t {
  Text = 0,
  State = 1,
  Button = 2,
  TestMode = 3,
};
Q_ENUM_NS(SinusDetectorVisualType)

enum class ESinusDetectorCheckState : std::int32_t {
  Inactive = 0,
  Starting = 1,
  Terminating = 2,
  Dirty = 3,
  Pure = 4,
  NotConnected = 5,
};
Q_ENUM_NS(ESinusDetectorCheckState)

}  // namespace TolVoder::Ui::Diagnostic
