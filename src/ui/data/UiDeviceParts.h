// The small interface-side records a device record and its kind-specific parts are made of:
// versions, gateway boards, the screensaver, the codec parameters, general-purpose inputs and
// outputs, SIP transports and numbers, and the gateway microphone board. Plain copyable values
// built from the REST and shared intercom records; texts as QString, enumerations as the
// interface's own. Equality covers every field unless a record says otherwise.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "intercom/CommonRecords.h"
#include "intercom/GatewayBoards.h"
#include "intercom/SipRecords.h"
#include "mediatypes/CodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"
#include "uicommon/UiEnums.h"

namespace media {
class OpusAudioCodecParameters;
class CompressedPcmAudioCodecParameters;
}  // namespace media

namespace RestApi {
class DeviceVersion;
class DeviceScreensaverConfig;
class GPIData;
class GPOData;
}  // namespace RestApi

namespace TolVoder::Ui {

using CodecParametersOpt = std::optional<std::shared_ptr<media::CodecParameters>>;

struct DeviceVersion {
  DeviceVersion() = default;
  explicit DeviceVersion(const RestApi::DeviceVersion& version);
  bool operator==(const DeviceVersion&) const = default;

  QString buildVersion;
  QString buildDate;
  QString hardwareFirmware;
  QString frontPanelFirmware;
};

// One plug-in board of a gateway panel.
struct DeviceBoardInfo {
  DeviceBoardInfo() = default;
  explicit DeviceBoardInfo(const TolvaneCommon::DeviceBoardInfo& board) { *this = board; }
  DeviceBoardInfo& operator=(const TolvaneCommon::DeviceBoardInfo& board);
  void CopyTo(TolvaneCommon::DeviceBoardInfo& board) const;
  bool operator==(const DeviceBoardInfo&) const = default;

  QString serial;
  TolvaneCommon::Ui::Kp404BoardType type = TolvaneCommon::Ui::Kp404BoardType::None;
  bool presence = false;
  QString firmwareVersion;
  QString rfpi;
  TolvaneCommon::Ui::DectRegistrationMode dectRegMode = TolvaneCommon::Ui::DectRegistrationMode::Undefined;
};

// A key panel's screensaver. A new record holds the panel's factory settings; one read from a
// REST record takes what is there and false, 0 or empty for what is not.
struct DeviceScreensaverConfig {
  DeviceScreensaverConfig() = default;
  explicit DeviceScreensaverConfig(const RestApi::DeviceScreensaverConfig& config) { SetFrom(config); }
  void SetFrom(const RestApi::DeviceScreensaverConfig& config);
  // All four, marked present.
  void CopyTo(RestApi::DeviceScreensaverConfig& config) const;
  bool operator==(const DeviceScreensaverConfig&) const = default;

  bool useScreensaver = true;
  std::uint32_t screensaverOnTimeS = 180;
  QString screensaverText = QStringLiteral("Кесло");
  bool forcedScreensaver = false;
};

struct OpusAudioCodecParameters {
  OpusAudioCodecParameters() = default;
  explicit OpusAudioCodecParameters(const media::OpusAudioCodecParameters& params);
  void CopyTo(media::OpusAudioCodecParameters& params) const;
  // Into `target` when it holds Opus parameters, otherwise into new ones put there.
  void EmplaceCopyTo(TolvaneCommon::Ui::AudioCodecType codec, CodecParametersOpt& target) const;
  bool operator==(const OpusAudioCodecParameters&) const = default;

  TolvaneCommon::Ui::OpusAppType application = TolvaneCommon::Ui::OpusAppType::Voip;
  std::int32_t complexity = 0;
  std::uint32_t streams = 0;
  std::uint32_t coupledStreams = 0;
  std::vector<std::uint8_t> channelMapping;
  std::int32_t packetsLossPercents = 0;
  bool fec = false;
  bool dtx = false;
  TolvaneCommon::Ui::OpusFrameSize frameSize = TolvaneCommon::Ui::OpusFrameSize{};
  // The server's frame size when the screens have no value for it (its "Default"): sent back as
  // it came while `frameSize` still shows what it was read as, so that an Apply of another
  // parameter leaves it alone.
  std::optional<opus::FrameSize> unshownFrameSize;
  // True while `frameSize` stands for the server's own frame size (what goes back is that one).
  bool KeepsUnshownFrameSize() const;
  std::int32_t bitrate = 0;  // -1000 automatic, -1 maximum
  TolvaneCommon::Ui::OpusBandwidth bandwidth = TolvaneCommon::Ui::OpusBandwidth{};
  bool vbr = false;
  bool vbrConstraint = false;
  std::uint32_t maxEncodedLength = 0;
};

struct CompressedPcmAudioCodecParameters {
  CompressedPcmAudioCodecParameters() = default;
  explicit CompressedPcmAudioCodecParameters(const media::CompressedPcmAudioCodecParameters& params);
  void CopyTo(media::CompressedPcmAudioCodecParameters& params) const;
  void EmplaceCopyTo(TolvaneCommon::Ui::AudioCodecType codec, CodecParametersOpt& target) const;
  bool operator==(const CompressedPcmAudioCodecParameters&) const = default;
  // Field by field with a media record, its codec type converted first.
  bool operator==(const media::CompressedPcmAudioCodecParameters& params) const;

  TolvaneCommon::Ui::AudioCodecType pcmCodecType = TolvaneCommon::Ui::AudioCodecType{};
  std::uint32_t frameLengthMs = 0;
  std::uint32_t maxEncodedLength = 0;
  float thresholdDb = 0.0f;
  float dialogIndicationDelayMs = 0.0f;
};

// One general-purpose input or output of a device; the two are alike.
template <class Rest>
struct GpioPin {
  GpioPin() = default;
  explicit GpioPin(const Rest& pin);
  GpioPin(std::uint64_t index_, const QString& dbName_, bool value_, TolvaneCommon::Ui::UserValue userValue_)
      : index(index_), dbName(dbName_), value(value_), userValue(userValue_) {}
  // The index, and name, value and user value marked present.
  void CopyTo(Rest& pin) const;
  bool operator==(const GpioPin&) const = default;

  std::uint64_t index = 0;
  QString dbName;
  bool value = false;
  TolvaneCommon::Ui::UserValue userValue = TolvaneCommon::Ui::UserValue::Undefined;
};
using GPIData = GpioPin<RestApi::GPIData>;
using GPOData = GpioPin<RestApi::GPOData>;

struct SipTransportInfo {
  SipTransportInfo() = default;
  explicit SipTransportInfo(const TolvaneCommon::SipTransportInfo& transport);
  // A key and an id that is not negative.
  bool initialized() const { return !internalKey.isEmpty() && internalId >= 0; }
  bool operator==(const SipTransportInfo&) const = default;

  QString internalKey;
  std::int32_t internalId = -1;
  QString userName;
  std::int32_t port = 0;
  QString bindAddress;
  QString internalInfo;
};

struct SipNumberInfo {
  SipNumberInfo() = default;
  explicit SipNumberInfo(const TolvaneCommon::SipNumberInfo& number);
  SipNumberInfo(const QString& number_, bool isDefault_) : number(number_), isDefault(isDefault_) {}
  bool operator==(const SipNumberInfo&) const = default;

  QString number;
  bool isDefault = false;
};

std::vector<TolvaneCommon::SipNumberInfo> GetTolCommonSipNumberInfoVector(const std::vector<SipNumberInfo>& numbers);
std::vector<SipNumberInfo> GetTolVoderSipNumberInfoVector(const std::vector<TolvaneCommon::SipNumberInfo>& numbers);

// The microphone board of a gateway panel.
struct Kp404MicBoardSpecificConfig {
  Kp404MicBoardSpecificConfig() = default;
  explicit Kp404MicBoardSpecificConfig(const TolvaneCommon::Kp404MicBoardSpecificConfig& config) { *this = config; }
  Kp404MicBoardSpecificConfig& operator=(const TolvaneCommon::Kp404MicBoardSpecificConfig& config);
  void CopyTo(TolvaneCommon::Kp404MicBoardSpecificConfig& config) const;
  bool operator==(const Kp404MicBoardSpecificConfig&) const = default;

  std::int32_t inGain = 0;
  TolvaneCommon::Ui::Kp404MicBoardGainAdjustingMode gainAdjustingMode =
      TolvaneCommon::Ui::Kp404MicBoardGainAdjustingMode::ImmediateGainUpdate;
  std::vector<std::uint32_t> gpoList;
};

}  // namespace TolVoder::Ui
