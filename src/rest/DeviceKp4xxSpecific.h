// The settings the key panels share, as the model-specific part of a device carries them: the
// family record (screensaver, pages, indications), the KP412 branch (gains and their ranges,
// menus, muting, isolated modes) and the models that add settings of their own (KP401 stream
// mode, KP416S matrix layouts, KP432 commutator). Every member is optional: set means known in
// an answer and to be changed in a request.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/json/JsonValue.h"
#include "intercom/CallPageEnums.h"
#include "intercom/CommutatorSlotType.h"
#include "intercom/PanelRecords.h"
#include "intercom/TrunkTypes.h"
#include "rest/EventLogRecords.h"

namespace RestApi {

// Readers look "ScreensaverConfig" up directly first, so a value that is no object raises the
// JSON access error; every other member takes unset when its key is missing or does not convert.
class DeviceKp4xxSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp4xxSpecific";

  bool FromJson(const JSON::Value& in);  // true
  void ToJson(JSON::Value& out) const;

  std::optional<DeviceScreensaverConfig> ScreensaverConfig;
  std::optional<std::uint32_t> CurrentPage;
  std::optional<bool> MicAutoMute;
  std::optional<std::uint32_t> MicAutoMuteOnTimeMin;
  std::optional<std::uint32_t> TimeToSwitchToHoldModeMs;
  // A text sets it (an unknown one gives FlashingScreen); anything else leaves it as it was.
  std::optional<TolvaneCommon::EIncomingConnectionIndication> IncomingConnectionIndication;
  std::optional<std::uint32_t> BoardRevision;
  std::optional<std::uint32_t> VoxIndicationDelayMs;
  std::optional<std::uint32_t> DialogIndicationDelayMs;
  std::optional<std::vector<TolvaneCommon::Kp4xxPageInfo>> PagesInfo;
  std::optional<TolvaneCommon::Kp4xxDeviceClass> DeviceClass;  // unset for an unknown text
};

// Both members are always set by reading: an unknown or missing mode is Default, a missing
// amplifier 0.
class DeviceKp401Specific : public DeviceKp4xxSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp401Specific";

  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  std::optional<TolvaneCommon::Kp401Mode> StreamMode;
  std::optional<float> ProgramStreamModeAmplifier;
};

class DeviceKp403Specific : public DeviceKp4xxSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp403Specific";
};

class DeviceKp405Specific : public DeviceKp4xxSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp405Specific";
};

// A record made for reading starts with the two mute permissions set to false, as the server
// assumes; a change request starts from `Blank()`, which sets nothing.
class DeviceKp412Specific : public DeviceKp4xxSpecific {
 public:
  static constexpr wchar_t Name[] = L"Kp412Specific";

  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  // Every member unset, so that a request carries only what its builder sets.
  template <class T>
  static T Blank() {
    T record;
    record.AllowToMuteMicrophone.reset();
    record.AllowToMuteSpeaker.reset();
    return record;
  }

  std::optional<bool> UseHeadset;
  std::optional<std::uint64_t> ChannelMenuInactivityTimeMs;
  std::optional<bool> AllowSelfWiseMicGain;
  std::optional<bool> AllowChannelWiseSpeakerGain;
  std::optional<bool> AllowChannelWiseMicGain;
  std::optional<float> HeadsetSpeakerGain;
  std::optional<float> HeadsetMicGain;
  std::optional<float> DeviceSpeakerGain;
  std::optional<float> DeviceMicGain;
  // A range present in the JSON is set and reads all four values (missing ones: Min -12, Max 12,
  // steps 1); a missing one is left as it was.
  std::optional<TolvaneCommon::GainRange> ChannelSpeakerGainRange;
  std::optional<TolvaneCommon::GainRange> ChannelMicGainRange;
  std::optional<TolvaneCommon::GainRange> DeviceSpeakerGainRange;
  std::optional<TolvaneCommon::GainRange> DeviceMicGainRange;
  std::optional<TolvaneCommon::GainRange> HeadsetSpeakerGainRange;
  std::optional<TolvaneCommon::GainRange> HeadsetMicGainRange;
  std::optional<std::uint32_t> HideMissedCallTime;
  std::optional<std::uint32_t> FreeChannelInactivityTimeoutSec;
  std::optional<TolvaneCommon::EPageSwitchingMode> PageSwitchingMode;
  std::optional<std::uint64_t> AudioDeviceSwitchTimeMs;
  std::optional<bool> AllowChangeIoDevice;
  std::optional<bool> PartnerAutoMuteEnabled;
  std::optional<std::int32_t> PartnerAutoMuteLevelDb;
  std::optional<bool> AllowingOffPartner;
  std::optional<bool> AllowFreeChannelClean;
  std::optional<bool> AllowResetStates;
  std::optional<bool> AllowTransmissionReset;
  std::optional<bool> AllowToMuteMicrophone = false;
  std::optional<bool> AllowToMuteSpeaker = false;
  std::optional<TolvaneCommon::Kp4xxIsolatedPageMode> IsolatedPageMode;  // unset for an unknown text
  std::optional<bool> IsolatedChannelModeEnabled;
  std::optional<bool> AllowToReassignSlot;
  std::optional<std::wstring> FreeChannelAbonent;
  std::optional<bool> LoggingMicSpeakerAdjustment;
  std::optional<bool> ResetSettingsMenuItem;
  std::optional<bool> ResetAdministratorMenuItem;
  std::optional<bool> SystemMenuItem;
};

class DeviceKp402Specific : public DeviceKp412Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp402Specific";
};

class DeviceKp408Specific : public DeviceKp412Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp408Specific";
};

class DeviceKp403BPSpecific : public DeviceKp412Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp403BPSpecific";
};

class DeviceKp410Specific : public DeviceKp412Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp410Specific";
};

class DeviceKp416Specific : public DeviceKp412Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp416Specific";
};

class DeviceKp420Specific : public DeviceKp412Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp420Specific";
};

class DeviceKp424Specific : public DeviceKp412Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp424Specific";
};

class DeviceKp440Specific : public DeviceKp412Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp440Specific";
};

class DeviceKp440TSpecific : public DeviceKp412Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp440TSpecific";
};

class DeviceKp416SSpecific : public DeviceKp412Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp416SSpecific";
  // Slot number to abonent id, by layout name.
  using LayoutMap = std::map<std::wstring, std::map<std::uint32_t, std::wstring>>;

  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  // Read only from an object: each named member holding an array is one layout, each element
  // with a text "AbonentId" and an unsigned 32-bit "Slot" one slot (the first for a number
  // wins); any other element is skipped, so one bad slot never loses the device. Written as
  // {"name": [{"AbonentId": id, "Slot": n}, ...]} in slot order.
  std::optional<LayoutMap> Layouts;
};

class DeviceKp432Specific : public DeviceKp412Specific {
 public:
  static constexpr wchar_t Name[] = L"Kp432Specific";
  using OccupiedSlotsMap =
      std::map<std::wstring, std::pair<TolvaneCommon::CommutatorSlotType, std::set<std::uint32_t>>>;

  bool FromJson(const JSON::Value& in);
  void ToJson(JSON::Value& out) const;

  std::optional<std::wstring> MatrixId;
  // Read only from an object: each named object member with a non-empty "Slot" array is one
  // entry ("Type" Source when missing or unknown; the slots up to the first that is no unsigned
  // 32-bit number). Written as {"name": {"Slot": [...], "Type": text}}.
  std::optional<OccupiedSlotsMap> OccupiedSlots;
  std::optional<std::vector<TolvaneCommon::CommutatorAbonentsRowState>> AbonentsRowStates;
  std::optional<bool> AllowTap;
  std::optional<TolvaneCommon::CommutatorTapControlMode> TapControlMode;  // unset for an unknown text
};

}  // namespace RestApi
