// The kind-specific part of a device change: the part the device's type names is taken field by
// field into the record's alternative of that type (a record holding another alternative starts
// again from the defaults), with the same running change as the rest of the notification.
#include <algorithm>
#include <cstdint>
#include <variant>
#include <vector>

#include "rest/Device.h"
#include "rest/DeviceKp4xxSpecific.h"
#include "rest/DeviceModelSpecific.h"
#include "ui/data/DeviceKindObjects.h"
#include "ui/data/UiDeviceRecords.h"
#include "ui/data/UiDeviceSpecific.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/manager/RunningChange.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace TolVoder::Ui {

namespace U = TolvaneCommon::Ui;
using change::Converted;
using change::Q;
using change::Text;

namespace {

// The record's part of kind T, replacing whatever other alternative it held.
template <class T>
T& Hold(DeviceSpecific& specific) {
  if (T* held = std::get_if<T>(&specific)) return *held;
  return specific.emplace<T>();
}

// Page p of the key panel's one abonent named (or cleared): its slots' prefixes follow.
void ApplyPageName(AbonentEntry& abonent, std::uint64_t page, const QString& name, QList<const SlotEntry*>& touched) {
  const std::uint64_t perPage = abonent.channelScreensPerPage;
  for (std::uint64_t i = page * perPage; i < (page + 1) * perPage && i < abonent.channelSlots.size(); ++i) {
    SlotEntry& slot = abonent.channelSlots[static_cast<std::size_t>(i)];
    const QString before = slot.prefix;
    slot.pageName = name;
    slot.UpdatePrefix();
    if (slot.prefix == before) continue;
    touched.append(&slot);
    slot.UpdateAggregateAbonentNamesHeader();
  }
}

}  // namespace

void IntercomDataManager::ApplyDeviceSpecific(DeviceEntry& entry, const RestApi::DeviceInfo& info, RunningChange& c) {
  Device& d = entry.device;
  const RestApi::DeviceModelSpecific& part = info.ModelSpecific;
  switch (d.deviceType) {
    case U::DeviceType::SipProxy:
      if (const auto* sip = std::get_if<RestApi::DeviceSipProxySpecific>(&part)) {
        if (!sip->SipTransportList) return;
        c.Take(Hold<DeviceSipProxySpecific>(d.specific).sipTransports, DeviceSipProxySpecific(*sip).sipTransports,
               &DeviceSipProxyObject::resetSipTransportInfo);
      }
      return;
    case U::DeviceType::KP401:
      if (const auto* kp401 = std::get_if<RestApi::DeviceKp401Specific>(&part)) {
        auto& stored = Hold<DeviceKp401Specific>(d.specific);
        ApplyKeyPanelSteps(entry, *kp401, stored, c);
        c.Take(stored.streamMode, Converted(U::Kp401ModeConv, kp401->StreamMode), &DeviceKp401Object::resetStreamMode);
        c.TakeBeyondRounding(stored.programStreamModeAmplifier, kp401->ProgramStreamModeAmplifier,
                             &DeviceKp401Object::resetProgramModeAmplifier);
      }
      return;
    case U::DeviceType::KP404:
      if (const auto* kp404 = std::get_if<RestApi::DeviceKp404Specific>(&part)) ApplyKp404Steps(d, *kp404, c);
      return;
    case U::DeviceType::KP407:
      // The KP407 part is a KP404 part by another name, and its record the KP404 alternative.
      if (const auto* kp407 = std::get_if<RestApi::DeviceKp407Specific>(&part)) ApplyKp404Steps(d, *kp407, c);
      return;
    case U::DeviceType::KP402:  // its record holds the KP412 alternative like the rest of the family
    case U::DeviceType::KP403BP:
    case U::DeviceType::KP408:
    case U::DeviceType::KP410:
    case U::DeviceType::KP412:
    case U::DeviceType::KP416:
    case U::DeviceType::KP420:
    case U::DeviceType::KP424:
    case U::DeviceType::KP440:
    case U::DeviceType::KP440T:
      if (const RestApi::DeviceKp412Specific* kp412 = RestApi::GetBaseKp412Specific(part))
        ApplyKp412Steps(entry, *kp412, Hold<DeviceKp412Specific>(d.specific), c);
      return;
    case U::DeviceType::KP432:
      if (const auto* kp432 = std::get_if<RestApi::DeviceKp432Specific>(&part)) {
        auto& stored = Hold<DeviceKp432Specific>(d.specific);
        ApplyKp412Steps(entry, *kp432, stored, c);
        const DeviceKp432Specific received(*kp432);
        if (kp432->MatrixId) c.Take(stored.matrixId, received.matrixId, &DeviceKp432Object::matrixIdChanged);
        if (kp432->OccupiedSlots)
          c.Take(stored.occupiedSlots, received.occupiedSlots, &DeviceKp432Object::resetOccupiedSlots);
        if (kp432->AbonentsRowStates)
          c.Take(stored.abonentsRowStates, received.abonentsRowStates, &DeviceKp432Object::resetAbonentsRowStates);
        c.Take(stored.allowTap, kp432->AllowTap, &DeviceKp432Object::resetAllowTap);
        c.Take(stored.tapControlMode, Converted(U::CommutatorTapControlModeConv, kp432->TapControlMode),
               &DeviceKp432Object::resetTapControlMode);
      }
      return;
    case U::DeviceType::KP416S:
      if (const auto* kp416s = std::get_if<RestApi::DeviceKp416SSpecific>(&part)) {
        auto& stored = Hold<DeviceKp416SSpecific>(d.specific);
        ApplyKp412Steps(entry, *kp416s, stored, c);
        // The layouts change no column and no property of the device's own screen.
        if (kp416s->Layouts && !DeviceKp416SSpecific::CompareLayouts(stored.layouts, *kp416s->Layouts)) {
          stored.layouts = DeviceKp416SSpecific::ConvertLayouts(*kp416s->Layouts);
          UpdateSelectorLayoutByDevice(entry.device.deviceId);
        }
      }
      return;
    case U::DeviceType::KP403:
    case U::DeviceType::KP405:
      if (const RestApi::DeviceKp4xxSpecific* kp4xx = RestApi::GetBaseKp4xxSpecific(part))
        ApplyKeyPanelSteps(entry, *kp4xx, Hold<DeviceKp4xxSpecific>(d.specific), c);
      return;
    case U::DeviceType::Trunk:
      if (const auto* trunk = std::get_if<RestApi::DeviceTrunkSpecific>(&part)) {
        auto& stored = Hold<DeviceTrunkSpecific>(d.specific);
        c.Take(stored.role, Converted(U::TrunkRoleConv, trunk->Role), &DeviceTrunkObject::resetTrunkRole);
        c.Take(stored.operationMode, Converted(U::TrunkOperationModeConv, trunk->OperationMode),
               &DeviceTrunkObject::resetTrunkOperationMode);
      }
      return;
    case U::DeviceType::Desktop:
      if (const auto* desktop = std::get_if<RestApi::DeviceDesktopSpecific>(&part);
          desktop && entry.abonents.size() == 1)
        ApplyDesktopSteps(entry, *desktop, c);
      return;
    case U::DeviceType::Pandor:
      if (const auto* pandor = std::get_if<RestApi::DevicePandorSpecific>(&part))
        c.Take(Hold<DevicePandorSpecific>(d.specific).serviceType,
               Converted(U::PandorServiceTypeConv, pandor->ServiceType), &DevicePandorObject::resetSvcType);
      return;
    default: return;
  }
}

void IntercomDataManager::TakeScreensaver(DeviceScreensaverConfig& stored, const RestApi::DeviceScreensaverConfig& rest,
                                          RunningChange& c) {
  DeviceScreensaverConfig received = stored;
  received.SetFrom(rest);
  // The settings are edited by the device object's screensaver object, which reloads them.
  using S = DeviceScreensaverConfigObject;
  RunningChange saver;
  if (auto* panel = qobject_cast<DeviceKp4xxObject*>(c.object)) saver.object = panel->getScreensaverObject();
  else if (auto* gateway = qobject_cast<DeviceKp404Object*>(c.object)) saver.object = gateway->getScreensaverObject();
  if (saver.Take(stored.useScreensaver, received.useScreensaver, &S::resetUseScreensaver))
    c.Add(Role::DeviceKp4xxUseScreensaver);
  saver.Take(stored.screensaverOnTimeS, received.screensaverOnTimeS, &S::resetScreensaverOnTimeS);
  saver.Take(stored.screensaverText, received.screensaverText, &S::resetScreensaverText);
  saver.Take(stored.forcedScreensaver, received.forcedScreensaver, &S::resetForcedScreensaver);
  if (saver.changed) c.changed = true;
}

void IntercomDataManager::ApplyKeyPanelSteps(DeviceEntry& entry, const RestApi::DeviceKp4xxSpecific& rest,
                                             DeviceKp4xxSpecific& stored, RunningChange& c) {
  if (rest.ScreensaverConfig) TakeScreensaver(stored.screensaver, *rest.ScreensaverConfig, c);
  if (c.Take(stored.currentPage, rest.CurrentPage, &DeviceKp4xxObject::resetCurrentPage))
    c.Add(Role::DeviceKp4xxCurrentPage);
  c.Take(stored.micAutoMute, rest.MicAutoMute, &DeviceKp4xxObject::resetMicAutoMute);
  c.Take(stored.micAutoMuteOnTimeMin, rest.MicAutoMuteOnTimeMin, &DeviceKp4xxObject::resetMicAutoMuteOnTimeMin);
  c.Take(stored.timeToSwitchToHoldModeMs, rest.TimeToSwitchToHoldModeMs,
         &DeviceKp4xxObject::resetTimeToSwitchToHoldModeMs);
  c.Take(stored.incomingConnectionIndication,
         Converted(U::IncomingConnectionIndicationConv, rest.IncomingConnectionIndication),
         &DeviceKp4xxObject::resetIncomingConnectionIndication);
  c.Take(stored.voxIndicationDelayMs, rest.VoxIndicationDelayMs, &DeviceKp4xxObject::resetVoxIndicationDelayS);
  c.Take(stored.dialogIndicationDelayMs, rest.DialogIndicationDelayMs, &DeviceKp4xxObject::resetDialogIndicationDelayS);
  c.Take(entry.device.kp4xxBoardRevision, rest.BoardRevision, &DeviceObject::resetKp4xxBoardRevision);
  c.Take(stored.deviceClass, Converted(U::Kp4xxDeviceClassConv, rest.DeviceClass),
         &DeviceKp4xxObject::resetDeviceClass);
  if (!rest.PagesInfo || *rest.PagesInfo == stored.pagesInfo) return;
  // Only a panel's one abonent shows the names on its slots, but every panel keeps them, so that
  // an Apply of its part sends no stale names back. Without slots per page there are no pages to
  // name (the loop would count below zero).
  AbonentEntry* abonent = entry.alwaysOneAbonent && entry.abonents.size() == 1 ? &entry.abonents.front() : nullptr;
  if (abonent && abonent->channelScreensPerPage != 0) {
    QList<const SlotEntry*> touched;
    const std::vector<TolvaneCommon::Kp4xxPageInfo>& received = *rest.PagesInfo;
    for (const auto& page : received) ApplyPageName(*abonent, page.Number, Q(page.Name), touched);
    for (const auto& page : stored.pagesInfo) {
      const bool kept =
          std::any_of(received.begin(), received.end(), [&](const auto& other) { return other.Number == page.Number; });
      if (!kept) ApplyPageName(*abonent, page.Number, {}, touched);
    }
    for (const SlotEntry* slot : touched) c.AddSlot(*slot, Role::TreeTitleOrId);
    if (!touched.isEmpty()) c.changed = true;
  }
  stored.pagesInfo = *rest.PagesInfo;
  c.Reset(&DeviceKp4xxObject::resetPagesInfo);
}

void IntercomDataManager::ApplyKp412Steps(DeviceEntry& entry, const RestApi::DeviceKp412Specific& rest,
                                          DeviceKp412Specific& stored, RunningChange& c) {
  ApplyKeyPanelSteps(entry, rest, stored, c);
  const U::Kp4xxVolumeOffState volumeOff = stored.GetVolumeOffState();
  const auto volumes = [&c] {
    c.Add(Role::DeviceKp412SpeakerVolume);
    c.Add(Role::DeviceKp412MicVolume);
  };
  if (c.Take(stored.useHeadset, rest.UseHeadset, &DeviceKp412Object::resetUseHeadset)) {
    c.Add(Role::DeviceKp412UseHeadset);
    volumes();
  }
  c.Take(stored.channelMenuInactivityTimeMs, rest.ChannelMenuInactivityTimeMs,
         &DeviceKp412Object::resetChannelMenuInactivityTimeSec);
  c.Take(stored.allowSelfWiseMicGain, rest.AllowSelfWiseMicGain, &DeviceKp412Object::resetAllowSelfWiseMicGain);
  c.Take(stored.allowChannelWiseSpeakerGain, rest.AllowChannelWiseSpeakerGain,
         &DeviceKp412Object::resetAllowChannelWiseSpeakerGain);
  c.Take(stored.allowChannelWiseMicGain, rest.AllowChannelWiseMicGain,
         &DeviceKp412Object::resetAllowChannelWiseMicGain);
  if (c.Take(stored.hideMissedCallTime, rest.HideMissedCallTime, &DeviceKp412Object::resetHideMissedCallTime))
    c.Add(Role::DeviceKp412HideMissedCallTime);
  c.Take(stored.freeChannelInactivityTimeoutSec, rest.FreeChannelInactivityTimeoutSec,
         &DeviceKp412Object::resetFreeChannelInactivityTimeoutSec);
  c.Take(stored.freeChannelAbonent, Text(rest.FreeChannelAbonent), &DeviceKp412Object::resetFreeChannelAbonent);
  c.Take(stored.pageSwitchingMode, Converted(U::PageSwitchingModeConv, rest.PageSwitchingMode),
         &DeviceKp412Object::resetPageSwitchingMode);
  c.Take(stored.isolatedPageMode, Converted(U::Kp4xxIsolatedPageModeConv, rest.IsolatedPageMode),
         &DeviceKp412Object::resetIsolatedPageMode);
  c.Take(stored.isolatedChannelModeEnabled, rest.IsolatedChannelModeEnabled,
         &DeviceKp412Object::resetIsolatedChannelModeEnabled);
  c.Take(stored.audioDeviceSwitchTimeMs, rest.AudioDeviceSwitchTimeMs,
         &DeviceKp412Object::resetAudioDeviceSwitchTimeMs);
  // Gains are taken on any difference: the panel reports what it set.
  if (c.Take(stored.headsetSpeakerGain, rest.HeadsetSpeakerGain, &DeviceKp412Object::resetHeadsetSpeakerGain))
    volumes();
  if (c.Take(stored.headsetMicGain, rest.HeadsetMicGain, &DeviceKp412Object::resetHeadsetMicGain)) volumes();
  if (c.Take(stored.deviceSpeakerGain, rest.DeviceSpeakerGain, &DeviceKp412Object::resetDeviceSpeakerGain)) volumes();
  if (c.Take(stored.deviceMicGain, rest.DeviceMicGain, &DeviceKp412Object::resetDeviceMicGain)) volumes();
  if (stored.GetVolumeOffState() != volumeOff) c.Add(Role::VolumeOffStateIcon);
  using K = DeviceKp412Object;
  struct Range {
    TolvaneCommon::GainRange DeviceKp412Specific::*stored;
    const std::optional<TolvaneCommon::GainRange>& received;
    void (K::*reset)();
  };
  const Range ranges[] = {
      {&DeviceKp412Specific::channelSpeakerGainRange, rest.ChannelSpeakerGainRange, &K::resetChannelSpeakerGainRange},
      {&DeviceKp412Specific::channelMicGainRange, rest.ChannelMicGainRange, &K::resetChannelMicGainRange},
      {&DeviceKp412Specific::deviceSpeakerGainRange, rest.DeviceSpeakerGainRange, &K::resetDeviceSpeakerGainRange},
      {&DeviceKp412Specific::deviceMicGainRange, rest.DeviceMicGainRange, &K::resetDeviceMicGainRange},
      {&DeviceKp412Specific::headsetSpeakerGainRange, rest.HeadsetSpeakerGainRange, &K::resetHeadsetSpeakerGainRange},
      {&DeviceKp412Specific::headsetMicGainRange, rest.HeadsetMicGainRange, &K::resetHeadsetMicGainRange},
  };
  for (const Range& range : ranges) {
    if (!range.received) continue;
    TolvaneCommon::GainRange& into = stored.*range.stored;
    const bool min = c.Take(into.Min, range.received->Min);
    if (c.Take(into.Max, range.received->Max) || min) c.Reset(range.reset);
  }
  if (c.Take(stored.allowChangeIoDevice, rest.AllowChangeIoDevice, &DeviceKp412Object::resetAllowChangeIoDevice))
    c.Add(Role::DeviceKp412AllowChangeIoDevice);
  c.Take(stored.partnerAutoMuteEnabled, rest.PartnerAutoMuteEnabled, &DeviceKp412Object::resetPartnerAutoMuteEnabled);
  c.Take(stored.partnerAutoMuteLevelDb, rest.PartnerAutoMuteLevelDb, &DeviceKp412Object::resetPartnerAutoMuteLevelDb);
  c.Take(stored.allowingOffPartner, rest.AllowingOffPartner, &DeviceKp412Object::resetAllowingOffPartner);
  c.Take(stored.allowFreeChannelClean, rest.AllowFreeChannelClean, &DeviceKp412Object::resetAllowFreeChannelClean);
  c.Take(stored.allowToReassignSlot, rest.AllowToReassignSlot, &DeviceKp412Object::resetAllowToReassignSlots);
  c.Take(stored.allowResetStates, rest.AllowResetStates, &DeviceKp412Object::resetAllowResetStates);
  c.Take(stored.allowTransmissionReset, rest.AllowTransmissionReset, &DeviceKp412Object::resetAllowTransmissionReset);
  c.Take(stored.allowToMuteMicrophone, rest.AllowToMuteMicrophone, &DeviceKp412Object::resetAllowToMuteMicrophone);
  c.Take(stored.allowToMuteSpeaker, rest.AllowToMuteSpeaker, &DeviceKp412Object::resetAllowToMuteSpeaker);
  c.Take(stored.loggingMicSpeakerAdjustment, rest.LoggingMicSpeakerAdjustment,
         &DeviceKp412Object::resetLoggingMicSpeakerAdjustment);
  c.Take(stored.resetSettingsMenuItem, rest.ResetSettingsMenuItem, &DeviceKp412Object::resetResetSettingsMenuItem);
  c.Take(stored.resetAdministratorMenuItem, rest.ResetAdministratorMenuItem,
         &DeviceKp412Object::resetResetAdministratorMenuItem);
  c.Take(stored.systemMenuItem, rest.SystemMenuItem, &DeviceKp412Object::resetSystemMenuItem);
}

void IntercomDataManager::ApplyKp404Steps(Device& d, const RestApi::DeviceKp404Specific& rest, RunningChange& c) {
  auto& stored = Hold<DeviceKp404Specific>(d.specific);
  c.Take(stored.boardInfo, Text(rest.BoardInfo), &DeviceKp404Object::resetBoardInfo);
  // The board list is the panel's report as a whole: replaced, never compared.
  if (rest.BoardInfoExtended) {
    stored.boardInfoExtended = DeviceKp404Specific(rest).boardInfoExtended;
    c.Reset(&DeviceKp404Object::resetBoardInfoExtended);
  }
  if (rest.ScreensaverConfig) TakeScreensaver(stored.screensaver, *rest.ScreensaverConfig, c);
}

void IntercomDataManager::ApplyDesktopSteps(DeviceEntry& entry, const RestApi::DeviceDesktopSpecific& rest,
                                            RunningChange& c) {
  auto& stored = Hold<DeviceDesktopSpecific>(entry.device.specific);
  c.Take(stored.layoutRows, rest.LayoutRows, &DeviceDesktopObject::resetLayoutRows);
  c.Take(stored.layoutColumns, rest.LayoutColumns, &DeviceDesktopObject::resetLayoutColumns);
  c.Take(stored.allowChannelWiseSpeakerGain, rest.AllowChannelWiseSpeakerGain,
         &DeviceDesktopObject::resetAllowChannelWiseSpeakerGain);
  c.Take(stored.allowChannelWiseMicGain, rest.AllowChannelWiseMicGain,
         &DeviceDesktopObject::resetAllowChannelWiseMicGain);
  c.Take(stored.allowOffPartner, rest.AllowOffPartner, &DeviceDesktopObject::resetAllowOffPartner);
  c.Take(stored.freeChannelInactivityTimeoutSec, rest.FreeChannelInactivityTimeoutSec,
         &DeviceDesktopObject::resetFreeChannelInactivityTimeoutSec);
  // The slots follow the layout, counted from those that exist and in 64 bits, up to the bound
  // the list was built with.
  AbonentEntry& abonent = entry.abonents.front();
  const std::uint64_t old = abonent.channelSlots.size();
  const std::uint64_t wanted =
      std::min<std::uint64_t>(std::uint64_t{stored.layoutRows} * stored.layoutColumns, U::kMaxChannelSlotsPerAbonent);
  if (wanted > old) {
    if (!Quiet())
      m_devAboSlotTree->OnBeginInsertChannelSlots(abonent, static_cast<int>(old), static_cast<int>(wanted - 1));
    for (std::uint64_t i = old; i < wanted; ++i) abonent.channelSlots.emplace_back(abonent, SlotType::Channel, i);
    if (!Quiet()) m_devAboSlotTree->OnEndInsertRows();
  } else if (wanted < old) {
    RemoveChannelSlots(abonent, wanted, old - 1);
  }
}

}  // namespace TolVoder::Ui
