// The interface-side records of one device: its configuration as the property editors show it
// (DeviceConfig), with identity, version and the indicators the console derives (Device), its
// run-time connection state (DeviceState), and its general-purpose pins for the GPIO table
// (DeviceGPIOInfo). Built from the REST device; compared field by field, derived values left out.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "core/PeakAndSilenceAnalyzerThresholds.h"
#include "jsonmsg/CoreStreamParams.h"
#include "ui/data/DiagnosticStates.h"
#include "ui/data/UiDeviceParts.h"
#include "ui/data/UiDeviceSpecific.h"
#include "uicommon/UiEnums.h"

namespace RestApi {
class Device;
class DeviceState;
}  // namespace RestApi

namespace TolVoder::Ui {

using CodecParametersVariant =
    std::variant<std::monostate, OpusAudioCodecParameters, CompressedPcmAudioCodecParameters>;

struct DeviceConfig {
  DeviceConfig() = default;
  explicit DeviceConfig(const RestApi::Device& device);

  // From a media parameter object of the codec's own class; anything else leaves them as they are.
  void SetRtpAudioCodecParams(TolvaneCommon::Ui::AudioCodecType codec, const CodecParametersOpt& params);
  // The uptime text from the two connection times and now (local wall-clock time counted as UTC).
  void UpdateDeviceUptime();
  void UpdateDeviceUptime(std::uint64_t nowMs);
  // "yyyy/MM/dd hh:mm:ss.zzz" of milliseconds since 1970 (no time-zone shift); "---" for 0.
  static QString ConvertTotalMillisecondsTimeToDateTimeStr(std::uint64_t milliseconds);
  // The text of a duration: "1d. 2h. 3min. 4sec. " (non-zero parts, each with a space); "0"
  // under one second.
  static QString DurationText(std::uint64_t milliseconds);

  // The uptime and the diagnostic state are the console's and take no part.
  bool operator==(const DeviceConfig& other) const;

  QString title;
  QString comment;
  bool enabled = false;
  QString errorMsg;
  DeviceSpecific specific;
  Tolvane::Core::RtpQueueData rtpQueueParams;
  std::uint32_t rtpAudioDataLength = 0;
  dsp::PeakAndSilenceAnalyzerThresholds voxThresholds;
  bool useOwnRtpQueueParams = false;
  TolvaneCommon::Ui::StreamingProtocol streamingProtocol = TolvaneCommon::Ui::StreamingProtocol{};
  std::uint32_t protocolVersion = 0;
  TolvaneCommon::Ui::AudioCodecType audioCodecType = TolvaneCommon::Ui::AudioCodecType{};
  std::uint32_t rtpSyncProtocolVersion = 0;
  std::uint64_t deviceConnectionTime = 0;  // ms since 1970; 0: never connected
  std::uint64_t deviceDisconnectTime = 0;
  QString deviceUptime;
  std::int32_t kp4xxBoardRevision = 0;
  bool syncEnabled = true;
  bool syncPtpEnabled = false;
  TolvaneCommon::Ui::AudioResamplerType syncResamplerType = TolvaneCommon::Ui::AudioResamplerType{};
  CodecParametersVariant codecParameters;
  Diagnostic::EDeviceDiagnosticState diagnosticState = Diagnostic::EDeviceDiagnosticState::NotStarted;
  bool enableDBLoggingGpio = false;
};

struct Device : DeviceConfig {
  Device() = default;
  explicit Device(const RestApi::Device& device);

  // The configuration, the identity, the version and the audio I/O count; the indicators the
  // console maintains take no part.
  bool operator==(const Device& other) const;

  QString deviceId;
  TolvaneCommon::Ui::DeviceType deviceType = TolvaneCommon::Ui::DeviceType::None;
  DeviceVersion version;
  std::uint32_t audioIoCount = 0;
  std::int32_t vuIndicatorState = static_cast<std::int32_t>(TolvaneCommon::Ui::VuIconValue::ListeningTalkingIdle);
  TolvaneCommon::Ui::ETestMode testModeAboAggregated = TolvaneCommon::Ui::ETestMode{};
  TolvaneCommon::Ui::PflType pflTypeAboAggregated = TolvaneCommon::Ui::PflType{};
  bool hasErrors = false;
  QString errorsText;
  bool anyAbonentControlled = false;
  bool kp4xxRemoteControlled = false;
};

struct DeviceState {
  DeviceState() = default;
  // The two RTP stream states only.
  explicit DeviceState(const RestApi::DeviceState& state);
  // The stream states and the connection states, addresses, port and MAC addresses.
  explicit DeviceState(const RestApi::Device& device);
  bool operator==(const DeviceState&) const = default;

  using ConnectionState = TolvaneCommon::Ui::DeviceConnectionState;
  ConnectionState connectionState = ConnectionState::NotConfigured;
  ConnectionState connectionStateA1 = ConnectionState::NotConfigured;
  ConnectionState connectionStateA2 = ConnectionState::NotConfigured;
  ConnectionState connectionStateB1 = ConnectionState::NotConfigured;
  ConnectionState connectionStateB2 = ConnectionState::NotConfigured;
  QString ipAddr;
  QString ipAddr2;
  QString clientRtpAddr;
  QString clientRtpAddr2;
  std::int32_t serverRtpPort = 0;
  QString macAddr;
  QString macAddr2;
  TolvaneCommon::Ui::RtpStreamState rtpStreamStateClientSide = TolvaneCommon::Ui::RtpStreamState::None;
  TolvaneCommon::Ui::RtpStreamState rtpStreamStateServerSide = TolvaneCommon::Ui::RtpStreamState::None;
};

// A device's pins as the GPIO table shows them.
struct DeviceGPIOInfo {
  DeviceGPIOInfo() = default;
  // Identity, type and title of the UI device; each list when given.
  DeviceGPIOInfo(const Device& device, const std::vector<RestApi::GPOData>* gpos,
                 const std::vector<RestApi::GPIData>* gpis);
  // The inputs of the device's state (when it has a list) and the outputs of its information.
  explicit DeviceGPIOInfo(const RestApi::Device& device);
  bool operator==(const DeviceGPIOInfo&) const = default;

  QString deviceId;
  TolvaneCommon::Ui::DeviceType deviceType = TolvaneCommon::Ui::DeviceType::None;
  QString title;
  std::vector<GPIData> gpis;
  std::vector<GPOData> gpos;
};

}  // namespace TolVoder::Ui
