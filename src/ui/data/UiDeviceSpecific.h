// The settings only one family of device kinds has, as the variant `DeviceSpecific` of a device
// record: SIP transports, the key panels' common part and its KP401, KP412, KP416S and KP432
// branches, the gateway panels, trunks, desktop clients and media services. Chosen by device type
// when a device arrives, compared alternative and content, written back into the REST variant of
// a device change. Plain copyable values.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "intercom/CommutatorSlotType.h"
#include "intercom/PanelRecords.h"
#include "jsonmsg/CoreDeviceTypes.h"
#include "rest/DeviceModelSpecific.h"
#include "ui/data/UiDeviceParts.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

using UiDeviceType = TolvaneCommon::Ui::DeviceType;

struct DeviceSipProxySpecific {
  DeviceSipProxySpecific() = default;
  explicit DeviceSipProxySpecific(const RestApi::DeviceSipProxySpecific& rest);
  // The transports are never written.
  void CopyTo(RestApi::DeviceSipProxySpecific&) const {}
  void EmplaceCopyTo(UiDeviceType type, RestApi::DeviceModelSpecific& part) const;
  bool operator==(const DeviceSipProxySpecific&) const = default;

  std::vector<SipTransportInfo> sipTransports;
};

// The part every key panel shares.
struct DeviceKp4xxSpecific {
  DeviceKp4xxSpecific() = default;
  explicit DeviceKp4xxSpecific(const RestApi::DeviceKp4xxSpecific& rest);
  // Everything but the board revision, which the REST record keeps.
  void CopyTo(RestApi::DeviceKp4xxSpecific& rest) const;
  // Written as the KP403 or KP405 part for those two types; for any other type nothing.
  void EmplaceCopyTo(UiDeviceType type, RestApi::DeviceModelSpecific& part) const;
  bool operator==(const DeviceKp4xxSpecific&) const = default;

  DeviceScreensaverConfig screensaver;
  std::uint32_t currentPage = 0;
  bool micAutoMute = false;
  std::uint32_t micAutoMuteOnTimeMin = 5;
  std::uint32_t timeToSwitchToHoldModeMs = 500;
  std::uint32_t voxIndicationDelayMs = 3000;
  std::uint32_t dialogIndicationDelayMs = 3000;
  TolvaneCommon::Ui::EIncomingConnectionIndication incomingConnectionIndication =
      TolvaneCommon::Ui::EIncomingConnectionIndication{};
  std::vector<TolvaneCommon::Kp4xxPageInfo> pagesInfo;
  TolvaneCommon::Ui::Kp4xxDeviceClass deviceClass = TolvaneCommon::Ui::Kp4xxDeviceClass{};
};

struct DeviceKp401Specific : DeviceKp4xxSpecific {
  DeviceKp401Specific() = default;
  explicit DeviceKp401Specific(const RestApi::DeviceKp401Specific& rest);
  void CopyTo(RestApi::DeviceKp401Specific& rest) const;
  void EmplaceCopyTo(UiDeviceType type, RestApi::DeviceModelSpecific& part) const;
  // The amplifiers count as equal within 1e-9.
  bool operator==(const DeviceKp401Specific& other) const;

  TolvaneCommon::Ui::Kp401Mode streamMode = TolvaneCommon::Ui::Kp401Mode{};
  float programStreamModeAmplifier = 0.0f;
};

// The gateway panels (KP404 and KP407).
struct DeviceKp404Specific {
  DeviceKp404Specific() = default;
  explicit DeviceKp404Specific(const RestApi::DeviceKp404Specific& rest);
  void CopyTo(RestApi::DeviceKp404Specific& rest) const;
  // Always the KP404 part, also for KP407 devices.
  void EmplaceCopyTo(UiDeviceType type, RestApi::DeviceModelSpecific& part) const;
  bool operator==(const DeviceKp404Specific&) const = default;

  QString boardInfo;
  std::vector<DeviceBoardInfo> boardInfoExtended;
  DeviceScreensaverConfig screensaver;
};

// The KP412 family. A new record and one read from an incomplete REST record differ in two
// permissions (changing the audio device, resetting states).
struct DeviceKp412Specific : DeviceKp4xxSpecific {
  DeviceKp412Specific() = default;
  explicit DeviceKp412Specific(const RestApi::DeviceKp412Specific& rest);
  void CopyTo(RestApi::DeviceKp412Specific& rest) const;
  // The part of the same model for the KP412 family (the KP416S part without layouts).
  void EmplaceCopyTo(UiDeviceType type, RestApi::DeviceModelSpecific& part) const;
  // Everything but the free-channel abonent.
  bool operator==(const DeviceKp412Specific& other) const;
  // Off when a gain is below the mark: speaker -18 dB, microphone -9 dB (headset gains while the
  // headset is in use).
  TolvaneCommon::Ui::Kp4xxVolumeOffState GetVolumeOffState() const;

  static TolvaneCommon::GainRange SpeakerRange() { return {-40.0f, 12.0f, 1.0f, 0.5f}; }
  static TolvaneCommon::GainRange MicRange() { return {-12.0f, 12.0f, 1.0f, 0.5f}; }

  bool useHeadset = false;
  std::uint64_t channelMenuInactivityTimeMs = 3000;
  bool allowSelfWiseMicGain = false;
  bool allowChannelWiseSpeakerGain = false;
  bool allowChannelWiseMicGain = false;
  std::uint32_t hideMissedCallTime = 0;
  std::uint32_t freeChannelInactivityTimeoutSec = 0;
  TolvaneCommon::Ui::EPageSwitchingMode pageSwitchingMode = TolvaneCommon::Ui::EPageSwitchingMode{};
  TolvaneCommon::Ui::EKp4xxIsolatedPageMode isolatedPageMode = TolvaneCommon::Ui::EKp4xxIsolatedPageMode{};
  bool isolatedChannelModeEnabled = false;
  std::uint64_t audioDeviceSwitchTimeMs = 0;
  bool allowChangeIoDevice = true;
  bool partnerAutoMuteEnabled = false;
  std::int32_t partnerAutoMuteLevelDb = -20;
  bool allowingOffPartner = false;
  bool allowFreeChannelClean = true;
  bool allowToReassignSlot = false;
  bool allowResetStates = false;
  bool allowTransmissionReset = false;
  bool allowToMuteMicrophone = false;
  bool allowToMuteSpeaker = false;
  float headsetSpeakerGain = 0.0f;
  float headsetMicGain = 0.0f;
  float deviceSpeakerGain = 0.0f;
  float deviceMicGain = 0.0f;
  TolvaneCommon::GainRange channelSpeakerGainRange = SpeakerRange();
  TolvaneCommon::GainRange channelMicGainRange = MicRange();
  TolvaneCommon::GainRange deviceSpeakerGainRange = SpeakerRange();
  TolvaneCommon::GainRange deviceMicGainRange = MicRange();
  TolvaneCommon::GainRange headsetSpeakerGainRange = SpeakerRange();
  TolvaneCommon::GainRange headsetMicGainRange = MicRange();
  QString freeChannelAbonent;
  bool loggingMicSpeakerAdjustment = false;
  bool resetSettingsMenuItem = true;
  bool resetAdministratorMenuItem = true;
  bool systemMenuItem = true;
};

// The selector panel: its layouts, slot number to abonent id by layout name.
struct DeviceKp416SSpecific : DeviceKp412Specific {
  using Layouts = std::map<QString, std::map<std::uint32_t, QString>>;
  using RestLayouts = std::map<std::wstring, std::map<std::uint32_t, std::wstring>>;

  DeviceKp416SSpecific() = default;
  explicit DeviceKp416SSpecific(const RestApi::DeviceKp416SSpecific& rest);
  void CopyTo(RestApi::DeviceKp416SSpecific& rest) const;
  void EmplaceCopyTo(UiDeviceType type, RestApi::DeviceModelSpecific& part) const;
  bool operator==(const DeviceKp416SSpecific& other) const;

  static Layouts ConvertLayouts(const RestLayouts& layouts);
  static RestLayouts ConvertLayouts(const Layouts& layouts);
  static bool CompareLayouts(const Layouts& layouts, const RestLayouts& rest);

  Layouts layouts;
};

// The commutator panel.
struct DeviceKp432Specific : DeviceKp412Specific {
  using OccupiedSlots = RestApi::DeviceKp432Specific::OccupiedSlotsMap;

  DeviceKp432Specific() = default;
  explicit DeviceKp432Specific(const RestApi::DeviceKp432Specific& rest);
  void CopyTo(RestApi::DeviceKp432Specific& rest) const;
  void EmplaceCopyTo(UiDeviceType type, RestApi::DeviceModelSpecific& part) const;
  bool operator==(const DeviceKp432Specific& other) const;

  QString matrixId;
  OccupiedSlots occupiedSlots;
  std::vector<TolvaneCommon::CommutatorAbonentsRowState> abonentsRowStates;
  bool allowTap = false;
  TolvaneCommon::Ui::CommutatorTapControlMode tapControlMode = TolvaneCommon::Ui::CommutatorTapControlMode::Click;
};

struct DeviceTrunkSpecific {
  DeviceTrunkSpecific() = default;
  explicit DeviceTrunkSpecific(const RestApi::DeviceTrunkSpecific& rest);
  // The operation mode only: the role is the server's.
  void CopyTo(RestApi::DeviceTrunkSpecific& rest) const;
  void EmplaceCopyTo(UiDeviceType type, RestApi::DeviceModelSpecific& part) const;
  bool operator==(const DeviceTrunkSpecific&) const = default;

  TolvaneCommon::Ui::TrunkRole role = TolvaneCommon::Ui::TrunkRole::Unknown;
  TolvaneCommon::Ui::TrunkOperationMode operationMode = TolvaneCommon::Ui::TrunkOperationMode::Conference;
};

struct DeviceDesktopSpecific {
  DeviceDesktopSpecific() = default;
  explicit DeviceDesktopSpecific(const RestApi::DeviceDesktopSpecific& rest);
  void CopyTo(RestApi::DeviceDesktopSpecific& rest) const;
  void EmplaceCopyTo(UiDeviceType type, RestApi::DeviceModelSpecific& part) const;
  bool operator==(const DeviceDesktopSpecific&) const = default;

  std::uint32_t layoutColumns = 0;
  std::uint32_t layoutRows = 0;
  bool allowChannelWiseSpeakerGain = false;
  bool allowChannelWiseMicGain = false;
  bool allowOffPartner = false;
  std::uint32_t freeChannelInactivityTimeoutSec = 600;
};

struct DevicePandorSpecific {
  DevicePandorSpecific() = default;
  explicit DevicePandorSpecific(const RestApi::DevicePandorSpecific& rest);
  void CopyTo(RestApi::DevicePandorSpecific& rest) const;
  void EmplaceCopyTo(UiDeviceType type, RestApi::DeviceModelSpecific& part) const;
  bool operator==(const DevicePandorSpecific&) const = default;

  TolvaneCommon::Ui::PandorServiceType serviceType = TolvaneCommon::Ui::PandorServiceType{};
};

// In this order; the index is the alternative's number.
using DeviceSpecific = std::variant<std::monostate, DeviceSipProxySpecific, DeviceKp4xxSpecific, DeviceKp401Specific,
                                    DeviceKp404Specific, DeviceKp412Specific, DeviceKp416SSpecific, DeviceKp432Specific,
                                    DeviceTrunkSpecific, DeviceDesktopSpecific, DevicePandorSpecific>;

// The alternative a device of the core type takes from the REST part; `boardRevision` receives
// the key-panel board revision for the kinds that carry it (0 otherwise).
DeviceSpecific ReadDeviceSpecific(Tolvane::Core::DeviceType type, const RestApi::DeviceModelSpecific& part,
                                  std::int32_t& boardRevision);
// The held alternative into the REST variant, as fits the device type; the empty one writes nothing.
void EmplaceCopyTo(const DeviceSpecific& specific, UiDeviceType type, RestApi::DeviceModelSpecific& part);

// The key-panel part of the alternatives that have one, or null.
const DeviceKp4xxSpecific* GetBaseKp4xxSpecificConfig(const DeviceSpecific& specific);
DeviceKp4xxSpecific* GetBaseKp4xxSpecificConfig(DeviceSpecific& specific);
// The part, or a new key-panel part in place of the alternative held before.
DeviceKp4xxSpecific& GetOrEmplaceBaseKp4xxSpecificConfig(DeviceSpecific& specific);
const DeviceKp412Specific* GetBaseKp412SpecificConfig(const DeviceSpecific& specific);
DeviceKp412Specific* GetBaseKp412SpecificConfig(DeviceSpecific& specific);
DeviceKp412Specific& GetOrEmplaceBaseKp412SpecificConfig(DeviceSpecific& specific);

}  // namespace TolVoder::Ui
