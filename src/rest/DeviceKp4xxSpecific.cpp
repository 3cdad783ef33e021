#include "rest/DeviceKp4xxSpecific.h"

#include "rest/RecordRules.h"

namespace RestApi {

namespace {

using Rules::Get;
using Rules::PutOpt;

// A range present in `in` is set and read whole; a missing one stays as it was.
void ReadGainRange(const JSON::Value& in, std::wstring_view key, std::optional<TolvaneCommon::GainRange>& range) {
  const JSON::Value* value = Rules::FindDirect(in, key);
  if (value == nullptr) return;
  if (!range) range.emplace();
  range->SetFromJson(*value);
}

void WriteGainRange(JSON::Value& out, std::wstring_view key, const std::optional<TolvaneCommon::GainRange>& range) {
  if (range) Rules::PutRecord(out, key, *range, Rules::GetTo<TolvaneCommon::GainRange>);
}

}  // namespace

bool DeviceKp4xxSpecific::FromJson(const JSON::Value& in) {
  ScreensaverConfig.reset();
  if (const JSON::Value* value = Rules::FindDirect(in, L"ScreensaverConfig"))
    ScreensaverConfig.emplace().FromJson(*value);
  CurrentPage = Get<std::uint32_t>(in, L"CurrentPage");
  MicAutoMute = Get<bool>(in, L"MicAutoMute");
  MicAutoMuteOnTimeMin = Get<std::uint32_t>(in, L"MicAutoMuteOnTimeMin");
  TimeToSwitchToHoldModeMs = Get<std::uint32_t>(in, L"TimeToSwitchToHoldModeMs");
  if (const auto text = Get<std::wstring>(in, L"IncomingConnectionIndication")) {
    IncomingConnectionIndication = TolvaneCommon::StrToIncomingConnectionIndication(*text);
  }
  BoardRevision = Get<std::uint32_t>(in, L"BoardRevision");
  VoxIndicationDelayMs = Get<std::uint32_t>(in, L"VoxIndicationDelayMs");
  DialogIndicationDelayMs = Get<std::uint32_t>(in, L"DialogIndicationDelayMs");
  Rules::ReadOptList(in, L"PagesInfo", PagesInfo, Rules::SetFrom<TolvaneCommon::Kp4xxPageInfo>);
  DeviceClass = Rules::Exact(Get<std::wstring>(in, L"DeviceClass"), TolvaneCommon::Kp4xxDeviceClassToStr,
                             TolvaneCommon::StrToKp4xxDeviceClass);
  return true;
}

void DeviceKp4xxSpecific::ToJson(JSON::Value& out) const {
  out.SetTypeObject();
  if (ScreensaverConfig) Rules::PutRecord(out, L"ScreensaverConfig", *ScreensaverConfig);
  PutOpt(out, L"CurrentPage", CurrentPage);
  PutOpt(out, L"MicAutoMute", MicAutoMute);
  PutOpt(out, L"MicAutoMuteOnTimeMin", MicAutoMuteOnTimeMin);
  PutOpt(out, L"TimeToSwitchToHoldModeMs", TimeToSwitchToHoldModeMs);
  Rules::PutOptText(out, L"IncomingConnectionIndication", IncomingConnectionIndication,
                    TolvaneCommon::IncomingConnectionIndicationToStr);
  PutOpt(out, L"BoardRevision", BoardRevision);
  PutOpt(out, L"VoxIndicationDelayMs", VoxIndicationDelayMs);
  PutOpt(out, L"DialogIndicationDelayMs", DialogIndicationDelayMs);
  if (PagesInfo) Rules::WriteList(out, L"PagesInfo", *PagesInfo, Rules::GetTo<TolvaneCommon::Kp4xxPageInfo>);
  Rules::PutOptText(out, L"DeviceClass", DeviceClass, TolvaneCommon::Kp4xxDeviceClassToStr);
}

bool DeviceKp401Specific::FromJson(const JSON::Value& in) {
  if (!DeviceKp4xxSpecific::FromJson(in)) return false;
  StreamMode = TolvaneCommon::StrToKp401Mode(Get<std::wstring>(in, L"StreamMode", {}));
  ProgramStreamModeAmplifier = Get<float>(in, L"ProgramStreamModeAmplifier", 0.0f);
  return true;
}

void DeviceKp401Specific::ToJson(JSON::Value& out) const {
  DeviceKp4xxSpecific::ToJson(out);
  Rules::PutOptText(out, L"StreamMode", StreamMode, TolvaneCommon::Kp401ModeToStr);
  PutOpt(out, L"ProgramStreamModeAmplifier", ProgramStreamModeAmplifier);
}

bool DeviceKp412Specific::FromJson(const JSON::Value& in) {
  if (!DeviceKp4xxSpecific::FromJson(in)) return false;
  UseHeadset = Get<bool>(in, L"UseHeadset");
  ChannelMenuInactivityTimeMs = Get<std::uint64_t>(in, L"ChannelMenuInactivityTimeMs");
  AllowSelfWiseMicGain = Get<bool>(in, L"AllowSelfWiseMicGain");
  AllowChannelWiseSpeakerGain = Get<bool>(in, L"AllowChannelWiseSpeakerGain");
  AllowChannelWiseMicGain = Get<bool>(in, L"AllowChannelWiseMicGain");
  HeadsetSpeakerGain = Get<float>(in, L"HeadsetSpeakerGain");
  HeadsetMicGain = Get<float>(in, L"HeadsetMicGain");
  DeviceSpeakerGain = Get<float>(in, L"DeviceSpeakerGain");
  DeviceMicGain = Get<float>(in, L"DeviceMicGain");
  ReadGainRange(in, L"ChannelSpeakerGainRange", ChannelSpeakerGainRange);
  ReadGainRange(in, L"ChannelMicGainRange", ChannelMicGainRange);
  ReadGainRange(in, L"DeviceSpeakerGainRange", DeviceSpeakerGainRange);
  ReadGainRange(in, L"DeviceMicGainRange", DeviceMicGainRange);
  ReadGainRange(in, L"HeadsetSpeakerGainRange", HeadsetSpeakerGainRange);
  ReadGainRange(in, L"HeadsetMicGainRange", HeadsetMicGainRange);
  HideMissedCallTime = Get<std::uint32_t>(in, L"HideMissedCallTime");
  FreeChannelInactivityTimeoutSec = Get<std::uint32_t>(in, L"FreeChannelInactivityTimeoutSec");
  PageSwitchingMode = TolvaneCommon::StrOptToPageSwitchingModeOpt(Get<std::wstring>(in, L"PageSwitchingMode"));
  AudioDeviceSwitchTimeMs = Get<std::uint64_t>(in, L"AudioDeviceSwitchTimeMs");
  AllowChangeIoDevice = Get<bool>(in, L"AllowChangeIoDevice");
  PartnerAutoMuteEnabled = Get<bool>(in, L"PartnerAutoMuteEnabled");
  PartnerAutoMuteLevelDb = Get<std::int32_t>(in, L"PartnerAutoMuteLevelDb");
  AllowingOffPartner = Get<bool>(in, L"AllowingOffPartner");
  AllowFreeChannelClean = Get<bool>(in, L"AllowFreeChannelClean");
  AllowResetStates = Get<bool>(in, L"AllowResetStates");
  AllowTransmissionReset = Get<bool>(in, L"AllowTransmissionReset");
  AllowToMuteMicrophone = Get<bool>(in, L"AllowToMuteMicrophone");
  AllowToMuteSpeaker = Get<bool>(in, L"AllowToMuteSpeaker");
  IsolatedPageMode = Rules::Exact(Get<std::wstring>(in, L"IsolatedPageMode"), TolvaneCommon::Kp4xxIsolatedPageModeToStr,
                                  TolvaneCommon::StrToKp4xxIsolatedPageMode);
  IsolatedChannelModeEnabled = Get<bool>(in, L"IsolatedChannelModeEnabled");
  AllowToReassignSlot = Get<bool>(in, L"AllowToReassignSlot");
  FreeChannelAbonent = Get<std::wstring>(in, L"FreeChannelAbonent");
  LoggingMicSpeakerAdjustment = Get<bool>(in, L"LoggingMicSpeakerAdjustment");
  ResetSettingsMenuItem = Get<bool>(in, L"ResetSettingsMenuItem");
  ResetAdministratorMenuItem = Get<bool>(in, L"ResetAdministratorMenuItem");
  SystemMenuItem = Get<bool>(in, L"SystemMenuItem");
  return true;
}

void DeviceKp412Specific::ToJson(JSON::Value& out) const {
  DeviceKp4xxSpecific::ToJson(out);
  PutOpt(out, L"UseHeadset", UseHeadset);
  PutOpt(out, L"ChannelMenuInactivityTimeMs", ChannelMenuInactivityTimeMs);
  PutOpt(out, L"AllowSelfWiseMicGain", AllowSelfWiseMicGain);
  PutOpt(out, L"AllowChannelWiseSpeakerGain", AllowChannelWiseSpeakerGain);
  PutOpt(out, L"AllowChannelWiseMicGain", AllowChannelWiseMicGain);
  PutOpt(out, L"HeadsetSpeakerGain", HeadsetSpeakerGain);
  PutOpt(out, L"HeadsetMicGain", HeadsetMicGain);
  PutOpt(out, L"DeviceSpeakerGain", DeviceSpeakerGain);
  PutOpt(out, L"DeviceMicGain", DeviceMicGain);
  WriteGainRange(out, L"ChannelSpeakerGainRange", ChannelSpeakerGainRange);
  WriteGainRange(out, L"ChannelMicGainRange", ChannelMicGainRange);
  WriteGainRange(out, L"DeviceSpeakerGainRange", DeviceSpeakerGainRange);
  WriteGainRange(out, L"DeviceMicGainRange", DeviceMicGainRange);
  WriteGainRange(out, L"HeadsetSpeakerGainRange", HeadsetSpeakerGainRange);
  WriteGainRange(out, L"HeadsetMicGainRange", HeadsetMicGainRange);
  PutOpt(out, L"HideMissedCallTime", HideMissedCallTime);
  PutOpt(out, L"FreeChannelInactivityTimeoutSec", FreeChannelInactivityTimeoutSec);
  Rules::PutOptText(out, L"PageSwitchingMode", PageSwitchingMode, TolvaneCommon::PageSwitchingMode2Str);
  PutOpt(out, L"AudioDeviceSwitchTimeMs", AudioDeviceSwitchTimeMs);
  PutOpt(out, L"AllowChangeIoDevice", AllowChangeIoDevice);
  PutOpt(out, L"PartnerAutoMuteEnabled", PartnerAutoMuteEnabled);
  PutOpt(out, L"PartnerAutoMuteLevelDb", PartnerAutoMuteLevelDb);
  PutOpt(out, L"AllowingOffPartner", AllowingOffPartner);
  PutOpt(out, L"AllowFreeChannelClean", AllowFreeChannelClean);
  PutOpt(out, L"AllowResetStates", AllowResetStates);
  PutOpt(out, L"AllowTransmissionReset", AllowTransmissionReset);
  PutOpt(out, L"AllowToMuteMicrophone", AllowToMuteMicrophone);
  PutOpt(out, L"AllowToMuteSpeaker", AllowToMuteSpeaker);
  Rules::PutOptText(out, L"IsolatedPageMode", IsolatedPageMode, TolvaneCommon::Kp4xxIsolatedPageModeToStr);
  PutOpt(out, L"IsolatedChannelModeEnabled", IsolatedChannelModeEnabled);
  PutOpt(out, L"AllowToReassignSlot", AllowToReassignSlot);
  PutOpt(out, L"FreeChannelAbonent", FreeChannelAbonent);
  PutOpt(out, L"LoggingMicSpeakerAdjustment", LoggingMicSpeakerAdjustment);
  PutOpt(out, L"ResetSettingsMenuItem", ResetSettingsMenuItem);
  PutOpt(out, L"ResetAdministratorMenuItem", ResetAdministratorMenuItem);
  PutOpt(out, L"SystemMenuItem", SystemMenuItem);
}

bool DeviceKp416SSpecific::FromJson(const JSON::Value& in) {
  if (!DeviceKp412Specific::FromJson(in)) return false;
  const JSON::Value* layouts = Rules::FindDirect(in, L"Layouts");
  if (layouts == nullptr || layouts->Type() != JSON::Type_Object) return true;
  LayoutMap& map = Layouts.emplace();
  layouts->EnumSubObjects([&map](const std::wstring& name, const JSON::Value& slots) {
    if (name.empty() || slots.Type() != JSON::Type_Array) return;
    auto& layout = map[name];
    for (std::size_t i = 0; i < slots.ArraySize(); ++i) {
      const JSON::Value& element = slots[static_cast<unsigned long>(i)];
      const auto abonentId = Get<std::wstring>(element, L"AbonentId");
      const auto slot = Get<std::uint32_t>(element, L"Slot");
      if (abonentId && slot) layout.emplace(*slot, *abonentId);
    }
  });
  return true;
}

void DeviceKp416SSpecific::ToJson(JSON::Value& out) const {
  DeviceKp412Specific::ToJson(out);
  if (!Layouts) return;
  JSON::Value& layouts = out[L"Layouts"];
  layouts = JSON::Object();
  for (const auto& [name, slots] : *Layouts) {
    JSON::Value& array = layouts[std::wstring_view(name)];
    array.SetArraySize(slots.size(), JSON::Type_Object);
    unsigned long i = 0;
    for (const auto& [slot, abonentId] : slots) {
      JSON::Value& element = array[i++];
      element[L"Slot"] = slot;
      element[L"AbonentId"] = abonentId;
    }
  }
}

bool DeviceKp432Specific::FromJson(const JSON::Value& in) {
  if (!DeviceKp412Specific::FromJson(in)) return false;
  MatrixId = Get<std::wstring>(in, L"MatrixId");
  const JSON::Value* occupied = Rules::FindDirect(in, L"OccupiedSlots");
  if (occupied != nullptr && occupied->Type() == JSON::Type_Object) {
    OccupiedSlotsMap& map = OccupiedSlots.emplace();
    occupied->EnumSubObjects([&map](const std::wstring& name, const JSON::Value& entry) {
      if (name.empty() || entry.Type() != JSON::Type_Object) return;
      const auto type = TolvaneCommon::StrToCommutatorSlotType(Get<std::wstring>(entry, L"Type", L"Source"));
      std::set<std::uint32_t> slots;
      const JSON::Value* array = entry.FindEx(L"Slot").second;
      if (array != nullptr && array->Type() == JSON::Type_Array) {
        for (std::size_t i = 0; i < array->ArraySize(); ++i) {
          const auto slot = Rules::As<std::uint32_t>((*array)[static_cast<unsigned long>(i)]);
          if (!slot) break;
          slots.insert(*slot);
        }
      }
      if (!slots.empty()) map[name] = {type, std::move(slots)};
    });
  }
  Rules::ReadOptList(in, L"AbonentsRowStates", AbonentsRowStates,
                     Rules::SetFrom<TolvaneCommon::CommutatorAbonentsRowState>);
  AllowTap = Get<bool>(in, L"AllowTap");
  TapControlMode = Rules::Exact(Get<std::wstring>(in, L"TapControlMode"), TolvaneCommon::CommutatorTapControlModeToStr,
                                TolvaneCommon::StrToCommutatorTapControlMode);
  return true;
}

void DeviceKp432Specific::ToJson(JSON::Value& out) const {
  DeviceKp412Specific::ToJson(out);
  PutOpt(out, L"MatrixId", MatrixId);
  if (OccupiedSlots) {
    JSON::Value& occupied = out[L"OccupiedSlots"];
    occupied = JSON::Object();
    for (const auto& [name, entry] : *OccupiedSlots) {
      JSON::Value& value = occupied[std::wstring_view(name)];
      value[L"Type"] = TolvaneCommon::CommutatorSlotTypeToStr(entry.first);
      JSON::Value& slots = value[L"Slot"];
      slots.SetArraySize(entry.second.size(), JSON::Type_Undefined);
      unsigned long i = 0;
      for (const std::uint32_t slot : entry.second) slots[i++] = slot;
    }
  }
  if (AbonentsRowStates) {
    Rules::WriteList(out, L"AbonentsRowStates", *AbonentsRowStates,
                     Rules::GetTo<TolvaneCommon::CommutatorAbonentsRowState>);
  }
  PutOpt(out, L"AllowTap", AllowTap);
  Rules::PutOptText(out, L"TapControlMode", TapControlMode, TolvaneCommon::CommutatorTapControlModeToStr);
}

}  // namespace RestApi
