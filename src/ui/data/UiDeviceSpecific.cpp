#include "ui/data/UiDeviceSpecific.h"

#include <cmath>

#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using QtCommon::qToStdWString;
using QtCommon::stdWToQString;
using namespace TolvaneCommon::Ui;
using CoreType = Tolvane::Core::DeviceType;

namespace {

// The map's value for a core 0 stands in for an absent enumeration.
template <class ConvT, class Core>
auto ForwardOr0(const ConvT& conv, const std::optional<Core>& value) {
  return conv.Forward(value.value_or(Core{}));
}

// A REST part of kind T in place of whatever the variant held, every member unset, filled by
// `record`.
template <class T, class Record>
void EmplaceAndCopy(const Record& record, RestApi::DeviceModelSpecific& part) {
  record.CopyTo(RestApi::EmplaceBlank<T>(part));
}

}  // namespace

// ---- SIP proxy

DeviceSipProxySpecific::DeviceSipProxySpecific(const RestApi::DeviceSipProxySpecific& rest) {
  if (!rest.SipTransportList) return;
  sipTransports.reserve(rest.SipTransportList->size());
  for (const auto& transport : *rest.SipTransportList) sipTransports.emplace_back(transport);
}

void DeviceSipProxySpecific::EmplaceCopyTo(UiDeviceType, RestApi::DeviceModelSpecific& part) const {
  EmplaceAndCopy<RestApi::DeviceSipProxySpecific>(*this, part);
}

// ---- key panels

DeviceKp4xxSpecific::DeviceKp4xxSpecific(const RestApi::DeviceKp4xxSpecific& rest)
    : currentPage(rest.CurrentPage.value_or(0)),
      micAutoMute(rest.MicAutoMute.value_or(false)),
      micAutoMuteOnTimeMin(rest.MicAutoMuteOnTimeMin.value_or(5)),
      timeToSwitchToHoldModeMs(rest.TimeToSwitchToHoldModeMs.value_or(500)),
      voxIndicationDelayMs(rest.VoxIndicationDelayMs.value_or(3000)),
      dialogIndicationDelayMs(rest.DialogIndicationDelayMs.value_or(3000)),
      incomingConnectionIndication(ForwardOr0(IncomingConnectionIndicationConv, rest.IncomingConnectionIndication)),
      deviceClass(ForwardOr0(Kp4xxDeviceClassConv, rest.DeviceClass)) {
  if (rest.ScreensaverConfig) screensaver.SetFrom(*rest.ScreensaverConfig);
  if (rest.PagesInfo) pagesInfo = *rest.PagesInfo;
}

void DeviceKp4xxSpecific::CopyTo(RestApi::DeviceKp4xxSpecific& rest) const {
  rest.ScreensaverConfig.emplace();
  screensaver.CopyTo(*rest.ScreensaverConfig);
  rest.CurrentPage = currentPage;
  rest.MicAutoMute = micAutoMute;
  rest.MicAutoMuteOnTimeMin = micAutoMuteOnTimeMin;
  rest.TimeToSwitchToHoldModeMs = timeToSwitchToHoldModeMs;
  rest.IncomingConnectionIndication = IncomingConnectionIndicationConv.Backward(incomingConnectionIndication);
  rest.VoxIndicationDelayMs = voxIndicationDelayMs;
  rest.DialogIndicationDelayMs = dialogIndicationDelayMs;
  rest.PagesInfo = pagesInfo;
  rest.DeviceClass = Kp4xxDeviceClassConv.Backward(deviceClass);
}

void DeviceKp4xxSpecific::EmplaceCopyTo(UiDeviceType type, RestApi::DeviceModelSpecific& part) const {
  if (type == UiDeviceType::KP403) EmplaceAndCopy<RestApi::DeviceKp403Specific>(*this, part);
  else if (type == UiDeviceType::KP405) EmplaceAndCopy<RestApi::DeviceKp405Specific>(*this, part);
}

DeviceKp401Specific::DeviceKp401Specific(const RestApi::DeviceKp401Specific& rest)
    : DeviceKp4xxSpecific(rest),
      streamMode(ForwardOr0(Kp401ModeConv, rest.StreamMode)),
      programStreamModeAmplifier(rest.ProgramStreamModeAmplifier.value_or(0.0f)) {}

void DeviceKp401Specific::CopyTo(RestApi::DeviceKp401Specific& rest) const {
  DeviceKp4xxSpecific::CopyTo(rest);
  rest.StreamMode = Kp401ModeConv.Backward(streamMode);
  rest.ProgramStreamModeAmplifier = programStreamModeAmplifier;
}

void DeviceKp401Specific::EmplaceCopyTo(UiDeviceType, RestApi::DeviceModelSpecific& part) const {
  EmplaceAndCopy<RestApi::DeviceKp401Specific>(*this, part);
}

bool DeviceKp401Specific::operator==(const DeviceKp401Specific& other) const {
  return static_cast<const DeviceKp4xxSpecific&>(*this) == other && streamMode == other.streamMode &&
         std::fabs(static_cast<double>(programStreamModeAmplifier) -
                   static_cast<double>(other.programStreamModeAmplifier)) < 1e-9;
}

DeviceKp404Specific::DeviceKp404Specific(const RestApi::DeviceKp404Specific& rest)
    : boardInfo(rest.BoardInfo ? stdWToQString(*rest.BoardInfo) : QString()) {
  if (rest.BoardInfoExtended) {
    boardInfoExtended.reserve(rest.BoardInfoExtended->size());
    for (const auto& board : *rest.BoardInfoExtended) boardInfoExtended.emplace_back(board);
  }
  if (rest.ScreensaverConfig) screensaver.SetFrom(*rest.ScreensaverConfig);
}

void DeviceKp404Specific::CopyTo(RestApi::DeviceKp404Specific& rest) const {
  rest.BoardInfo = qToStdWString(boardInfo);
  rest.BoardInfoExtended.emplace();
  for (const DeviceBoardInfo& board : boardInfoExtended) board.CopyTo(rest.BoardInfoExtended->emplace_back());
  rest.ScreensaverConfig.emplace();
  screensaver.CopyTo(*rest.ScreensaverConfig);
}

void DeviceKp404Specific::EmplaceCopyTo(UiDeviceType, RestApi::DeviceModelSpecific& part) const {
  EmplaceAndCopy<RestApi::DeviceKp404Specific>(*this, part);
}

DeviceKp412Specific::DeviceKp412Specific(const RestApi::DeviceKp412Specific& rest)
    : DeviceKp4xxSpecific(rest),
      useHeadset(rest.UseHeadset.value_or(false)),
      channelMenuInactivityTimeMs(rest.ChannelMenuInactivityTimeMs.value_or(3000)),
      allowSelfWiseMicGain(rest.AllowSelfWiseMicGain.value_or(false)),
      allowChannelWiseSpeakerGain(rest.AllowChannelWiseSpeakerGain.value_or(false)),
      allowChannelWiseMicGain(rest.AllowChannelWiseMicGain.value_or(false)),
      hideMissedCallTime(rest.HideMissedCallTime.value_or(0)),
      freeChannelInactivityTimeoutSec(rest.FreeChannelInactivityTimeoutSec.value_or(0)),
      pageSwitchingMode(ForwardOr0(PageSwitchingModeConv, rest.PageSwitchingMode)),
      isolatedPageMode(ForwardOr0(Kp4xxIsolatedPageModeConv, rest.IsolatedPageMode)),
      isolatedChannelModeEnabled(rest.IsolatedChannelModeEnabled.value_or(false)),
      audioDeviceSwitchTimeMs(rest.AudioDeviceSwitchTimeMs.value_or(0)),
      allowChangeIoDevice(rest.AllowChangeIoDevice.value_or(false)),
      partnerAutoMuteEnabled(rest.PartnerAutoMuteEnabled.value_or(false)),
      partnerAutoMuteLevelDb(rest.PartnerAutoMuteLevelDb.value_or(-20)),
      allowingOffPartner(rest.AllowingOffPartner.value_or(false)),
      allowFreeChannelClean(rest.AllowFreeChannelClean.value_or(true)),
      allowToReassignSlot(rest.AllowToReassignSlot.value_or(false)),
      allowResetStates(rest.AllowResetStates.value_or(true)),
      allowTransmissionReset(rest.AllowTransmissionReset.value_or(false)),
      allowToMuteMicrophone(rest.AllowToMuteMicrophone.value_or(false)),
      allowToMuteSpeaker(rest.AllowToMuteSpeaker.value_or(false)),
      headsetSpeakerGain(rest.HeadsetSpeakerGain.value_or(0.0f)),
      headsetMicGain(rest.HeadsetMicGain.value_or(0.0f)),
      deviceSpeakerGain(rest.DeviceSpeakerGain.value_or(0.0f)),
      deviceMicGain(rest.DeviceMicGain.value_or(0.0f)),
      channelSpeakerGainRange(rest.ChannelSpeakerGainRange.value_or(SpeakerRange())),
      channelMicGainRange(rest.ChannelMicGainRange.value_or(MicRange())),
      deviceSpeakerGainRange(rest.DeviceSpeakerGainRange.value_or(SpeakerRange())),
      deviceMicGainRange(rest.DeviceMicGainRange.value_or(MicRange())),
      headsetSpeakerGainRange(rest.HeadsetSpeakerGainRange.value_or(SpeakerRange())),
      headsetMicGainRange(rest.HeadsetMicGainRange.value_or(MicRange())),
      freeChannelAbonent(rest.FreeChannelAbonent ? stdWToQString(*rest.FreeChannelAbonent) : QString()),
      loggingMicSpeakerAdjustment(rest.LoggingMicSpeakerAdjustment.value_or(false)),
      resetSettingsMenuItem(rest.ResetSettingsMenuItem.value_or(true)),
      resetAdministratorMenuItem(rest.ResetAdministratorMenuItem.value_or(true)),
      systemMenuItem(rest.SystemMenuItem.value_or(true)) {}

void DeviceKp412Specific::CopyTo(RestApi::DeviceKp412Specific& rest) const {
  DeviceKp4xxSpecific::CopyTo(rest);
  rest.UseHeadset = useHeadset;
  rest.ChannelMenuInactivityTimeMs = channelMenuInactivityTimeMs;
  rest.AllowSelfWiseMicGain = allowSelfWiseMicGain;
  rest.AllowChannelWiseSpeakerGain = allowChannelWiseSpeakerGain;
  rest.AllowChannelWiseMicGain = allowChannelWiseMicGain;
  rest.HideMissedCallTime = hideMissedCallTime;
  rest.FreeChannelInactivityTimeoutSec = freeChannelInactivityTimeoutSec;
  rest.PageSwitchingMode = PageSwitchingModeConv.Backward(pageSwitchingMode);
  rest.IsolatedPageMode = Kp4xxIsolatedPageModeConv.Backward(isolatedPageMode);
  rest.IsolatedChannelModeEnabled = isolatedChannelModeEnabled;
  rest.AudioDeviceSwitchTimeMs = audioDeviceSwitchTimeMs;
  rest.AllowChangeIoDevice = allowChangeIoDevice;
  rest.PartnerAutoMuteEnabled = partnerAutoMuteEnabled;
  rest.PartnerAutoMuteLevelDb = partnerAutoMuteLevelDb;
  rest.AllowingOffPartner = allowingOffPartner;
  rest.AllowFreeChannelClean = allowFreeChannelClean;
  rest.AllowToReassignSlot = allowToReassignSlot;
  rest.AllowResetStates = allowResetStates;
  rest.AllowTransmissionReset = allowTransmissionReset;
  rest.AllowToMuteMicrophone = allowToMuteMicrophone;
  rest.AllowToMuteSpeaker = allowToMuteSpeaker;
  rest.HeadsetSpeakerGain = headsetSpeakerGain;
  rest.HeadsetMicGain = headsetMicGain;
  rest.DeviceSpeakerGain = deviceSpeakerGain;
  rest.DeviceMicGain = deviceMicGain;
  rest.ChannelSpeakerGainRange = channelSpeakerGainRange;
  rest.ChannelMicGainRange = channelMicGainRange;
  rest.DeviceSpeakerGainRange = deviceSpeakerGainRange;
  rest.DeviceMicGainRange = deviceMicGainRange;
  rest.HeadsetSpeakerGainRange = headsetSpeakerGainRange;
  rest.HeadsetMicGainRange = headsetMicGainRange;
  rest.FreeChannelAbonent = qToStdWString(freeChannelAbonent);
  rest.LoggingMicSpeakerAdjustment = loggingMicSpeakerAdjustment;
  rest.ResetSettingsMenuItem = resetSettingsMenuItem;
  rest.ResetAdministratorMenuItem = resetAdministratorMenuItem;
  rest.SystemMenuItem = systemMenuItem;
}

void DeviceKp412Specific::EmplaceCopyTo(UiDeviceType type, RestApi::DeviceModelSpecific& part) const {
  switch (type) {
    case UiDeviceType::KP402: return EmplaceAndCopy<RestApi::DeviceKp402Specific>(*this, part);
    case UiDeviceType::KP403BP: return EmplaceAndCopy<RestApi::DeviceKp403BPSpecific>(*this, part);
    case UiDeviceType::KP408: return EmplaceAndCopy<RestApi::DeviceKp408Specific>(*this, part);
    case UiDeviceType::KP410: return EmplaceAndCopy<RestApi::DeviceKp410Specific>(*this, part);
    case UiDeviceType::KP412: return EmplaceAndCopy<RestApi::DeviceKp412Specific>(*this, part);
    case UiDeviceType::KP416: return EmplaceAndCopy<RestApi::DeviceKp416Specific>(*this, part);
    case UiDeviceType::KP420: return EmplaceAndCopy<RestApi::DeviceKp420Specific>(*this, part);
    case UiDeviceType::KP424: return EmplaceAndCopy<RestApi::DeviceKp424Specific>(*this, part);
    case UiDeviceType::KP440: return EmplaceAndCopy<RestApi::DeviceKp440Specific>(*this, part);
    case UiDeviceType::KP440T: return EmplaceAndCopy<RestApi::DeviceKp440TSpecific>(*this, part);
    case UiDeviceType::KP416S: return EmplaceAndCopy<RestApi::DeviceKp416SSpecific>(*this, part);
    default: return;
  }
}

bool DeviceKp412Specific::operator==(const DeviceKp412Specific& o) const {
  return static_cast<const DeviceKp4xxSpecific&>(*this) == o && useHeadset == o.useHeadset &&
         channelMenuInactivityTimeMs == o.channelMenuInactivityTimeMs &&
         allowSelfWiseMicGain == o.allowSelfWiseMicGain &&
         allowChannelWiseSpeakerGain == o.allowChannelWiseSpeakerGain &&
         allowChannelWiseMicGain == o.allowChannelWiseMicGain && hideMissedCallTime == o.hideMissedCallTime &&
         freeChannelInactivityTimeoutSec == o.freeChannelInactivityTimeoutSec &&
         pageSwitchingMode == o.pageSwitchingMode && isolatedPageMode == o.isolatedPageMode &&
         isolatedChannelModeEnabled == o.isolatedChannelModeEnabled &&
         audioDeviceSwitchTimeMs == o.audioDeviceSwitchTimeMs && allowChangeIoDevice == o.allowChangeIoDevice &&
         partnerAutoMuteEnabled == o.partnerAutoMuteEnabled && partnerAutoMuteLevelDb == o.partnerAutoMuteLevelDb &&
         allowingOffPartner == o.allowingOffPartner && allowFreeChannelClean == o.allowFreeChannelClean &&
         allowToReassignSlot == o.allowToReassignSlot && allowResetStates == o.allowResetStates &&
         allowTransmissionReset == o.allowTransmissionReset && allowToMuteMicrophone == o.allowToMuteMicrophone &&
         allowToMuteSpeaker == o.allowToMuteSpeaker && headsetSpeakerGain == o.headsetSpeakerGain &&
         headsetMicGain == o.headsetMicGain && deviceSpeakerGain == o.deviceSpeakerGain &&
         deviceMicGain == o.deviceMicGain && channelSpeakerGainRange == o.channelSpeakerGainRange &&
         channelMicGainRange == o.channelMicGainRange && deviceSpeakerGainRange == o.deviceSpeakerGainRange &&
         deviceMicGainRange == o.deviceMicGainRange && headsetSpeakerGainRange == o.headsetSpeakerGainRange &&
         headsetMicGainRange == o.headsetMicGainRange && loggingMicSpeakerAdjustment == o.loggingMicSpeakerAdjustment &&
         resetSettingsMenuItem == o.resetSettingsMenuItem &&
         resetAdministratorMenuItem == o.resetAdministratorMenuItem && systemMenuItem == o.systemMenuItem;
}

Kp4xxVolumeOffState DeviceKp412Specific::GetVolumeOffState() const {
  const float speaker = useHeadset ? headsetSpeakerGain : deviceSpeakerGain;
  const float mic = useHeadset ? headsetMicGain : deviceMicGain;
  const bool speakerOff = speaker < -18.0f;
  const bool micOff = mic < -9.0f;
  if (speakerOff && micOff) return Kp4xxVolumeOffState::SpeakerMic;
  if (speakerOff) return Kp4xxVolumeOffState::Speaker;
  if (micOff) return Kp4xxVolumeOffState::Mic;
  return Kp4xxVolumeOffState::None;
}

DeviceKp416SSpecific::DeviceKp416SSpecific(const RestApi::DeviceKp416SSpecific& rest) : DeviceKp412Specific(rest) {
  if (rest.Layouts) layouts = ConvertLayouts(*rest.Layouts);
}

void DeviceKp416SSpecific::CopyTo(RestApi::DeviceKp416SSpecific& rest) const {
  DeviceKp412Specific::CopyTo(rest);
  rest.Layouts = ConvertLayouts(layouts);
}

void DeviceKp416SSpecific::EmplaceCopyTo(UiDeviceType, RestApi::DeviceModelSpecific& part) const {
  EmplaceAndCopy<RestApi::DeviceKp416SSpecific>(*this, part);
}

bool DeviceKp416SSpecific::operator==(const DeviceKp416SSpecific& other) const {
  return static_cast<const DeviceKp412Specific&>(*this) == other && layouts == other.layouts;
}

DeviceKp416SSpecific::Layouts DeviceKp416SSpecific::ConvertLayouts(const RestLayouts& layouts) {
  Layouts out;
  for (const auto& [name, slotTexts] : layouts) {
    auto& to = out[stdWToQString(name)];
    for (const auto& [slot, text] : slotTexts) to.emplace(slot, stdWToQString(text));
  }
  return out;
}

DeviceKp416SSpecific::RestLayouts DeviceKp416SSpecific::ConvertLayouts(const Layouts& layouts) {
  RestLayouts out;
  for (const auto& [name, slotTexts] : layouts) {
    auto& to = out[qToStdWString(name)];
    for (const auto& [slot, text] : slotTexts) to.emplace(slot, qToStdWString(text));
  }
  return out;
}

bool DeviceKp416SSpecific::CompareLayouts(const Layouts& layouts, const RestLayouts& rest) {
  return layouts == ConvertLayouts(rest);
}

DeviceKp432Specific::DeviceKp432Specific(const RestApi::DeviceKp432Specific& rest)
    : DeviceKp412Specific(rest),
      matrixId(rest.MatrixId ? stdWToQString(*rest.MatrixId) : QString()),
      occupiedSlots(rest.OccupiedSlots.value_or(OccupiedSlots{})),
      abonentsRowStates(rest.AbonentsRowStates.value_or(std::vector<TolvaneCommon::CommutatorAbonentsRowState>{})),
      allowTap(rest.AllowTap.value_or(false)),
      tapControlMode(CommutatorTapControlModeConv.Forward(
          rest.TapControlMode.value_or(static_cast<TolvaneCommon::CommutatorTapControlMode>(1)))) {}

void DeviceKp432Specific::CopyTo(RestApi::DeviceKp432Specific& rest) const {
  DeviceKp412Specific::CopyTo(rest);
  rest.MatrixId = qToStdWString(matrixId);
  rest.OccupiedSlots = occupiedSlots;
  rest.AbonentsRowStates = abonentsRowStates;
  rest.AllowTap = allowTap;
  rest.TapControlMode = CommutatorTapControlModeConv.Backward(tapControlMode);
}

void DeviceKp432Specific::EmplaceCopyTo(UiDeviceType, RestApi::DeviceModelSpecific& part) const {
  EmplaceAndCopy<RestApi::DeviceKp432Specific>(*this, part);
}

bool DeviceKp432Specific::operator==(const DeviceKp432Specific& other) const {
  return static_cast<const DeviceKp412Specific&>(*this) == other && matrixId == other.matrixId &&
         occupiedSlots == other.occupiedSlots && abonentsRowStates == other.abonentsRowStates &&
         allowTap == other.allowTap && tapControlMode == other.tapControlMode;
}

// ---- trunk, desktop, media service

DeviceTrunkSpecific::DeviceTrunkSpecific(const RestApi::DeviceTrunkSpecific& rest)
    : role(rest.Role ? TrunkRoleConv.Forward(*rest.Role) : TrunkRole::Unknown),
      operationMode(rest.OperationMode ? TrunkOperationModeConv.Forward(*rest.OperationMode)
                                       : TrunkOperationMode::Conference) {}

void DeviceTrunkSpecific::CopyTo(RestApi::DeviceTrunkSpecific& rest) const {
  rest.OperationMode = TrunkOperationModeConv.Backward(operationMode);
}

void DeviceTrunkSpecific::EmplaceCopyTo(UiDeviceType, RestApi::DeviceModelSpecific& part) const {
  EmplaceAndCopy<RestApi::DeviceTrunkSpecific>(*this, part);
}

DeviceDesktopSpecific::DeviceDesktopSpecific(const RestApi::DeviceDesktopSpecific& rest)
    : layoutColumns(rest.LayoutColumns.value_or(0)),
      layoutRows(rest.LayoutRows.value_or(0)),
      allowChannelWiseSpeakerGain(rest.AllowChannelWiseSpeakerGain.value_or(false)),
      allowChannelWiseMicGain(rest.AllowChannelWiseMicGain.value_or(false)),
      allowOffPartner(rest.AllowOffPartner.value_or(false)),
      freeChannelInactivityTimeoutSec(rest.FreeChannelInactivityTimeoutSec.value_or(600)) {}

void DeviceDesktopSpecific::CopyTo(RestApi::DeviceDesktopSpecific& rest) const {
  rest.LayoutColumns = layoutColumns;
  rest.LayoutRows = layoutRows;
  rest.AllowChannelWiseSpeakerGain = allowChannelWiseSpeakerGain;
  rest.AllowChannelWiseMicGain = allowChannelWiseMicGain;
  rest.AllowOffPartner = allowOffPartner;
  rest.FreeChannelInactivityTimeoutSec = freeChannelInactivityTimeoutSec;
}

void DeviceDesktopSpecific::EmplaceCopyTo(UiDeviceType, RestApi::DeviceModelSpecific& part) const {
  EmplaceAndCopy<RestApi::DeviceDesktopSpecific>(*this, part);
}

DevicePandorSpecific::DevicePandorSpecific(const RestApi::DevicePandorSpecific& rest)
    : serviceType(rest.ServiceType ? PandorServiceTypeConv.Forward(*rest.ServiceType) : PandorServiceType{}) {}

void DevicePandorSpecific::CopyTo(RestApi::DevicePandorSpecific& rest) const {
  rest.ServiceType = PandorServiceTypeConv.Backward(serviceType);
}

void DevicePandorSpecific::EmplaceCopyTo(UiDeviceType, RestApi::DeviceModelSpecific& part) const {
  EmplaceAndCopy<RestApi::DevicePandorSpecific>(*this, part);
}

// ---- choosing, writing back, reaching the common parts

namespace {

std::int32_t BoardRevisionOf(const RestApi::DeviceKp4xxSpecific& rest) {
  // The wire value is unsigned; a revision past the signed range is no revision.
  const std::uint32_t revision = rest.BoardRevision.value_or(0);
  return revision > static_cast<std::uint32_t>(INT32_MAX) ? 0 : static_cast<std::int32_t>(revision);
}

// The UI part of kind T read from the REST alternative R when the variant holds it, otherwise
// `fallback`; the board revision only when read and asked for.
template <class T, class R>
DeviceSpecific ReadOr(const RestApi::DeviceModelSpecific& part, T fallback, std::int32_t* revision) {
  if (const R* rest = std::get_if<R>(&part)) {
    if constexpr (std::is_base_of_v<RestApi::DeviceKp4xxSpecific, R>)
      if (revision) *revision = BoardRevisionOf(*rest);
    return T(*rest);
  }
  return fallback;
}

}  // namespace

DeviceSpecific ReadDeviceSpecific(CoreType type, const RestApi::DeviceModelSpecific& part,
                                  std::int32_t& boardRevision) {
  boardRevision = 0;
  switch (type) {
    case CoreType::KP404:
      return ReadOr<DeviceKp404Specific, RestApi::DeviceKp404Specific>(
          part, DeviceKp404Specific(RestApi::DeviceKp404Specific{}), nullptr);
    case CoreType::KP407:
      return ReadOr<DeviceKp404Specific, RestApi::DeviceKp407Specific>(
          part, DeviceKp404Specific(RestApi::DeviceKp404Specific{}), nullptr);
    case CoreType::SipProxy: return ReadOr<DeviceSipProxySpecific, RestApi::DeviceSipProxySpecific>(part, {}, nullptr);
    case CoreType::KP401: return ReadOr<DeviceKp401Specific, RestApi::DeviceKp401Specific>(part, {}, &boardRevision);
    case CoreType::KP432: return ReadOr<DeviceKp432Specific, RestApi::DeviceKp432Specific>(part, {}, &boardRevision);
    case CoreType::KP416S: return ReadOr<DeviceKp416SSpecific, RestApi::DeviceKp416SSpecific>(part, {}, &boardRevision);
    case CoreType::Trunk: return ReadOr<DeviceTrunkSpecific, RestApi::DeviceTrunkSpecific>(part, {}, nullptr);
    case CoreType::Desktop: return ReadOr<DeviceDesktopSpecific, RestApi::DeviceDesktopSpecific>(part, {}, nullptr);
    case CoreType::KP402:
    case CoreType::KP403BP:
    case CoreType::KP408:
    case CoreType::KP410:
    case CoreType::KP412:
    case CoreType::KP416:
    case CoreType::KP420:
    case CoreType::KP424:
    case CoreType::KP440:
    case CoreType::KP440T:
      if (const RestApi::DeviceKp412Specific* rest = RestApi::GetBaseKp412Specific(part)) {
        boardRevision = BoardRevisionOf(*rest);
        return DeviceKp412Specific(*rest);
      }
      return DeviceKp412Specific(RestApi::DeviceKp412Specific{});
    case CoreType::KP403:
    case CoreType::KP405:
      if (const RestApi::DeviceKp4xxSpecific* rest = RestApi::GetBaseKp4xxSpecific(part)) {
        boardRevision = BoardRevisionOf(*rest);
        return DeviceKp4xxSpecific(*rest);
      }
      return DeviceKp4xxSpecific(RestApi::DeviceKp4xxSpecific{});
    case CoreType::PANDOR: return ReadOr<DevicePandorSpecific, RestApi::DevicePandorSpecific>(part, {}, nullptr);
    default: return std::monostate{};
  }
}

void EmplaceCopyTo(const DeviceSpecific& specific, UiDeviceType type, RestApi::DeviceModelSpecific& part) {
  std::visit(
      [&](const auto& alternative) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(alternative)>, std::monostate>)
          alternative.EmplaceCopyTo(type, part);
      },
      specific);
}

const DeviceKp4xxSpecific* GetBaseKp4xxSpecificConfig(const DeviceSpecific& specific) {
  return std::visit(
      [](const auto& alternative) -> const DeviceKp4xxSpecific* {
        if constexpr (std::is_base_of_v<DeviceKp4xxSpecific, std::decay_t<decltype(alternative)>>) return &alternative;
        else return nullptr;
      },
      specific);
}

DeviceKp4xxSpecific* GetBaseKp4xxSpecificConfig(DeviceSpecific& specific) {
  return const_cast<DeviceKp4xxSpecific*>(GetBaseKp4xxSpecificConfig(std::as_const(specific)));
}

DeviceKp4xxSpecific& GetOrEmplaceBaseKp4xxSpecificConfig(DeviceSpecific& specific) {
  if (DeviceKp4xxSpecific* held = GetBaseKp4xxSpecificConfig(specific)) return *held;
  return specific.emplace<DeviceKp4xxSpecific>();
}

const DeviceKp412Specific* GetBaseKp412SpecificConfig(const DeviceSpecific& specific) {
  return std::visit(
      [](const auto& alternative) -> const DeviceKp412Specific* {
        if constexpr (std::is_base_of_v<DeviceKp412Specific, std::decay_t<decltype(alternative)>>) return &alternative;
        else return nullptr;
      },
      specific);
}

DeviceKp412Specific* GetBaseKp412SpecificConfig(DeviceSpecific& specific) {
  return const_cast<DeviceKp412Specific*>(GetBaseKp412SpecificConfig(std::as_const(specific)));
}

DeviceKp412Specific& GetOrEmplaceBaseKp412SpecificConfig(DeviceSpecific& specific) {
  if (DeviceKp412Specific* held = GetBaseKp412SpecificConfig(specific)) return *held;
  return specific.emplace<DeviceKp412Specific>();
}

}  // namespace TolVoder::Ui
