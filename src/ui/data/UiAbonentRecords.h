// The interface-side records of one abonent: the settings the administrator edits with the part
// of its device kind (AbonentConfig), the identity and the state only the server or the console
// change (Abonent), and where an abonent sits on a panel inside a connection
// (IntercomAbonentSlotLayout). Built from the REST abonent; plain copyable values.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "core/PeakAndSilenceAnalyzerThresholds.h"
#include "intercom/IntercomSlot.h"
#include "jsonmsg/ClientRtpParams.h"
#include "rest/AbonentModelSpecific.h"
#include "rest/BoundMatrices.h"
#include "ui/data/UiDeviceParts.h"
#include "uicommon/UiEnums.h"

namespace RestApi {
class Abonent;
class SinusDetectorConfig;
}  // namespace RestApi

namespace TolVoder::Ui {

// An abonent's sine-detector settings.
struct SinusDetectorConfig {
  SinusDetectorConfig() = default;
  explicit SinusDetectorConfig(const RestApi::SinusDetectorConfig& config);
  // Active, text log and generator mode, marked present; "DeleteDetector" stays as it was.
  void CopyTo(RestApi::SinusDetectorConfig& config) const;
  bool operator==(const SinusDetectorConfig&) const = default;

  bool active = false;
  bool textLogActive = false;
  TolvaneCommon::Ui::ETestMode generatorMode = TolvaneCommon::Ui::ETestMode{};
};

// A SIP line. The server's password is never kept: only whether it reported one, so that the
// editor can say a password is set. A password is sent only when the user typed one.
struct AbonentSipProxySpecific {
  AbonentSipProxySpecific() = default;
  explicit AbonentSipProxySpecific(const RestApi::AbonentSipProxySpecific& rest);
  void CopyTo(RestApi::AbonentSipProxySpecific& rest) const;
  void EmplaceCopyTo(TolvaneCommon::Ui::DeviceType type, RestApi::AbonentModelSpecific& part) const;
  bool operator==(const AbonentSipProxySpecific&) const = default;

  QString domain;
  QString login;
  QString userName;
  bool passwordSet = false;  // the server reported a password
  QString password;          // typed by the user; empty: none to send
  std::vector<SipNumberInfo> assistNumbers;
  TolvaneCommon::Ui::SipStatus sipStatus = TolvaneCommon::Ui::SipStatus::None;
  QString transportKey;
  QStringList assistAbonentIds;
  QStringList proxiesList;
  TolvaneCommon::Ui::CallActionOnBusyAbonent callActionOnBusy = TolvaneCommon::Ui::CallActionOnBusyAbonent::Join;
};

struct AbonentDectSpecific {
  AbonentDectSpecific() = default;
  explicit AbonentDectSpecific(const RestApi::AbonentDectSpecific& rest);
  void CopyTo(RestApi::AbonentDectSpecific& rest) const;
  void EmplaceCopyTo(TolvaneCommon::Ui::DeviceType type, RestApi::AbonentModelSpecific& part) const;
  bool operator==(const AbonentDectSpecific&) const = default;

  QString dectUnitId;
  QString deviceChannelId;
  TolvaneCommon::Ui::DectAbonentType dectAbonentType = TolvaneCommon::Ui::DectAbonentType::Unit;
  TolvaneCommon::Ui::DectCtrlType dectUnitType = TolvaneCommon::Ui::DectCtrlType::DECT_406;
  QString deviceId;
  TolvaneCommon::Ui::DeviceConnectionState connectionState = TolvaneCommon::Ui::DeviceConnectionState::NotConfigured;
  bool isolatedChannelModeEnabled = false;
};

// The microphone board of a gateway channel: gain, its adjusting mode and the outputs.
using AbonentKp404SpecificMic = Kp404MicBoardSpecificConfig;

// A gateway channel: its board and the board's own settings.
struct AbonentKp404Specific {
  using Board = std::variant<std::monostate, AbonentKp404SpecificMic>;
  using RestBoard = std::optional<RestApi::AbonentKp404Specific::BoardSpecific>;

  AbonentKp404Specific() = default;
  explicit AbonentKp404Specific(const RestApi::AbonentKp404Specific& rest);
  void CopyTo(RestApi::AbonentKp404Specific& rest) const;
  void EmplaceCopyTo(TolvaneCommon::Ui::DeviceType type, RestApi::AbonentModelSpecific& part) const;
  // A microphone configuration becomes the board part; a REST part holding none keeps it.
  void BoardSpecificCopyFrom(const RestBoard& board);
  // Nothing: the REST part is emptied; a microphone part: its configuration.
  void BoardSpecificCopyTo(RestBoard& board) const;
  bool operator==(const AbonentKp404Specific&) const = default;

  TolvaneCommon::Ui::Kp404BoardType boardType = TolvaneCommon::Ui::Kp404BoardType::None;
  Board board;
};

struct AbonentTrunkSpecific {
  AbonentTrunkSpecific() = default;
  explicit AbonentTrunkSpecific(const RestApi::AbonentTrunkSpecific& rest);
  // Nothing without a linked abonent.
  void CopyTo(RestApi::AbonentTrunkSpecific& rest) const;
  void EmplaceCopyTo(TolvaneCommon::Ui::DeviceType type, RestApi::AbonentModelSpecific& part) const;
  bool operator==(const AbonentTrunkSpecific&) const = default;

  QString linkedAbonentId;
};

struct AbonentVirtualSpecific {
  AbonentVirtualSpecific() = default;
  explicit AbonentVirtualSpecific(const RestApi::AbonentVirtualSpecific& rest);
  void CopyTo(RestApi::AbonentVirtualSpecific& rest) const;
  void EmplaceCopyTo(TolvaneCommon::Ui::DeviceType type, RestApi::AbonentModelSpecific& part) const;
  bool operator==(const AbonentVirtualSpecific&) const = default;

  QString mappedAbonentId;
};

using AbonentSpecific = std::variant<std::monostate, AbonentSipProxySpecific, AbonentDectSpecific, AbonentKp404Specific,
                                     AbonentTrunkSpecific, AbonentVirtualSpecific>;

// The held part into the REST variant of an abonent change; none writes nothing.
void EmplaceCopyTo(const AbonentSpecific& specific, TolvaneCommon::Ui::DeviceType type,
                   RestApi::AbonentModelSpecific& part);

struct AbonentConfig {
  AbonentConfig() = default;
  AbonentConfig(const RestApi::Abonent& abonent, TolvaneCommon::Ui::DeviceType deviceType);

  // The IFB flags of the bound matrices; false without an "IFB" entry.
  bool IsIfbSource() const;
  bool IsIfbDestination() const;
  // True when the bound matrices changed; an entry whose flags both end false goes.
  bool SetIsIfbSource(bool value);
  bool SetIsIfbDestination(bool value);
  // From the two mute flags.
  TolvaneCommon::Ui::Kp4xxVolumeOffState GetVolumeOffState() const;

  // The PFL type and the sine-detector settings take no part; of the bound matrices only the
  // IFB flags; the gains are equal within 1e-9.
  bool operator==(const AbonentConfig& other) const;

  float inGain = 0.0f;   // dB
  float outGain = 0.0f;  // dB
  bool enabled = false;
  QString title;
  QString alias;
  QString comment;
  QString groupId;
  TolvaneCommon::Ui::ETestMode testMode = TolvaneCommon::Ui::ETestMode{};
  TolvaneCommon::Ui::PflType pflType = TolvaneCommon::Ui::PflType{};
  bool showGroup = false;
  bool showAlias = false;
  bool enableLogging = false;
  bool writeAudioLogsToRootFolder = false;
  TolvaneCommon::Ui::ServiceTapMode logServiceTapMode = TolvaneCommon::Ui::ServiceTapMode::Disabled;
  bool enableEchoCanceller = false;
  bool enableNoiseSuppression = false;
  TolvaneCommon::Ui::NoiseReductionLevel nsLevel = TolvaneCommon::Ui::NoiseReductionLevel::Moderate;
  bool enableGainControl = false;
  bool enableTransientSuppression = false;
  int audioProcessorResetIntervalSeconds = 0;
  bool muteIn = false;
  bool muteOut = false;
  bool globalAutoMuteEnabled = false;
  float globalAutoMuteLevelDb = -20.0f;
  Media::NoiseGateParams noiseGate{false, -60.0f, 2000.0f};
  AbonentSpecific specific;
  TolvaneCommon::BoundMatrices matrices;
  bool useOwnVoxThresholds = false;
  dsp::PeakAndSilenceAnalyzerThresholds voxThresholds;
  std::optional<SinusDetectorConfig> sinDetectorConfig;
  bool canManageDynamicConnections = false;
  QSet<QString> dynamicPartners;
  bool enableDBLogging = true;
};

struct Abonent {
  Abonent() = default;
  Abonent(const RestApi::Abonent& abonent, TolvaneCommon::Ui::DeviceType deviceType);

  // The icon of the DECT link or the SIP registration; true when it changed.
  bool UpdateSpecificIcon(TolvaneCommon::Ui::DeviceType deviceType);

  // What only the console derives (errors, control, levels, icons) takes no part.
  bool operator==(const Abonent& other) const;

  AbonentConfig config;
  QString id;
  QString deviceId;
  TolvaneCommon::Ui::AudioIoMode audioIoMode = TolvaneCommon::Ui::AudioIoMode{};
  int audioIoNum = 0;
  bool hasErrors = false;
  QString errorText;
  bool controlled = false;
  bool available = false;
  float inLevel = -100.0f;  // dB
  float outLevel = -100.0f;
  float inLevelStereoSecond = -100.0f;
  float outLevelStereoSecond = -100.0f;
  TolvaneCommon::Ui::VuIconValue vuIcon = TolvaneCommon::Ui::VuIconValue::ListeningTalkingIdle;
  TolvaneCommon::Ui::SpecificIcon specificIcon = TolvaneCommon::Ui::SpecificIcon::None;
};

// Where an abonent sits on a panel: a list of key slots, or, while the list is empty, a free
// channel slot of a type.
struct IntercomAbonentSlotLayout {
  IntercomAbonentSlotLayout() = default;
  explicit IntercomAbonentSlotLayout(const TolvaneCommon::IntercomSlot& slot) { setFrom(slot); }
  // The slot list, or (none in it) the free channel type; slots keep the type as it was.
  void setFrom(const TolvaneCommon::IntercomSlot& slot);
  void copyTo(TolvaneCommon::IntercomSlot& slot) const;
  bool operator==(const IntercomAbonentSlotLayout&) const = default;
  bool operator==(const TolvaneCommon::IntercomSlot& slot) const;
  bool equalOnlySlots(const IntercomAbonentSlotLayout& other) const { return slotList == other.slotList; }
  // With slots the lists must match; without, any free channel slot does.
  bool equalOnlySlots(const TolvaneCommon::IntercomSlot& slot) const;
  // The type while there are no slots, else Permanent.
  TolvaneCommon::Ui::EFreeChannelSlotType getFreeChannelSlotType() const;

  std::vector<std::uint32_t> slotList;
  TolvaneCommon::Ui::EFreeChannelSlotType freeChannelSlotType = TolvaneCommon::Ui::EFreeChannelSlotType::Permanent;
};

}  // namespace TolVoder::Ui
