#include "ui/data/UiAbonentRecords.h"

#include <cmath>

#include "rest/Abonent.h"
#include "rest/SinusDetectorRecords.h"
#include "ui/data/RecordReading.h"
#include "ui/data/RoleSets.h"
#include "ui/data/UiMatrixRecords.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using detail::ForwardOrDefault;
using detail::Text;
using detail::TextList;
using QtCommon::qToStdWString;
using QtCommon::stdWToQString;
using namespace TolvaneCommon::Ui;

namespace {

bool GainsEqual(float a, float b) { return std::fabs(static_cast<double>(a) - static_cast<double>(b)) < 1e-9; }

// The part of kind T from the REST alternative R when the abonent carries it, else a default one.
template <class T, class R>
T PartOf(const RestApi::AbonentModelSpecific& part) {
  const R* rest = std::get_if<R>(&part);
  return rest ? T(*rest) : T();
}

// A REST part of kind T, every field absent, in place of whatever the variant held, filled by
// `record`.
template <class T, class Record>
void EmplaceAndCopy(const Record& record, RestApi::AbonentModelSpecific& part) {
  record.CopyTo(part.emplace<T>());
}

}  // namespace

// ---- sine detector

SinusDetectorConfig::SinusDetectorConfig(const RestApi::SinusDetectorConfig& config)
    : active(config.Active.value_or(false)),
      textLogActive(config.ActiveTextLog.value_or(false)),
      generatorMode(TestModeConv.Forward(config.GeneratorMode.value_or(Tolvane::Core::ETestMode::Off))) {}

void SinusDetectorConfig::CopyTo(RestApi::SinusDetectorConfig& config) const {
  config.Active = active;
  config.ActiveTextLog = textLogActive;
  config.GeneratorMode = TestModeConv.Backward(generatorMode);
}

// ---- parts

AbonentSipProxySpecific::AbonentSipProxySpecific(const RestApi::AbonentSipProxySpecific& rest)
    : domain(Text(rest.Domain)),
      login(Text(rest.Login)),
      userName(Text(rest.UserName)),
      passwordSet(rest.Password && !rest.Password->empty()),
      sipStatus(ForwardOrDefault(SipStatusConv, rest.Status)),
      transportKey(Text(rest.TransportKey)),
      assistAbonentIds(TextList(rest.AssistAbonentIds)),
      proxiesList(TextList(rest.ProxiesList)),
      callActionOnBusy(ForwardOrDefault(CallActionOnBusyAbonentConv, rest.CallActionOnBusy)) {
  if (rest.AssistNumbers)
    for (const std::wstring& number : *rest.AssistNumbers) assistNumbers.emplace_back(stdWToQString(number), false);
}

void AbonentSipProxySpecific::CopyTo(RestApi::AbonentSipProxySpecific& rest) const {
  rest.Domain = qToStdWString(domain);
  rest.Login = qToStdWString(login);
  rest.UserName = qToStdWString(userName);
  // Only what the user typed: never an echo of the server's, never an empty one.
  if (!password.isEmpty()) rest.Password = qToStdWString(password);
  rest.Status = SipStatusConv.Backward(sipStatus);
  rest.TransportKey = qToStdWString(transportKey);
  rest.CallActionOnBusy = CallActionOnBusyAbonentConv.Backward(callActionOnBusy);
  rest.ProxiesList = QtCommon::qStringListToStdVectorWString(proxiesList);
  std::vector<std::wstring> numbers;
  numbers.reserve(assistNumbers.size());
  for (const SipNumberInfo& number : assistNumbers) numbers.push_back(qToStdWString(number.number));
  rest.AssistNumbers = std::move(numbers);
  rest.AssistAbonentIds = QtCommon::qStringListToStdVectorWString(assistAbonentIds);
}

void AbonentSipProxySpecific::EmplaceCopyTo(DeviceType, RestApi::AbonentModelSpecific& part) const {
  EmplaceAndCopy<RestApi::AbonentSipProxySpecific>(*this, part);
}

AbonentDectSpecific::AbonentDectSpecific(const RestApi::AbonentDectSpecific& rest)
    : dectUnitId(Text(rest.DectUnitId)),
      deviceChannelId(Text(rest.DeviceChannelId)),
      dectAbonentType(ForwardOrDefault(DectAbonentTypeConv, rest.AbonentType)),
      dectUnitType(ForwardOrDefault(DectCtrlTypeConv, rest.DectUnitType)),
      deviceId(Text(rest.DeviceId)),
      connectionState(ForwardOrDefault(DeviceConnectionStateConv, rest.ConnectionState)),
      isolatedChannelModeEnabled(rest.IsolatedChannelModeEnabled.value_or(false)) {}

void AbonentDectSpecific::CopyTo(RestApi::AbonentDectSpecific& rest) const {
  rest.DectUnitId = qToStdWString(dectUnitId);
  rest.DeviceChannelId = qToStdWString(deviceChannelId);
  rest.AbonentType = DectAbonentTypeConv.Backward(dectAbonentType);
  rest.DectUnitType = DectCtrlTypeConv.Backward(dectUnitType);
  rest.DeviceId = qToStdWString(deviceId);
  rest.ConnectionState = DeviceConnectionStateConv.Backward(connectionState);
  rest.IsolatedChannelModeEnabled = isolatedChannelModeEnabled;
}

void AbonentDectSpecific::EmplaceCopyTo(DeviceType, RestApi::AbonentModelSpecific& part) const {
  EmplaceAndCopy<RestApi::AbonentDectSpecific>(*this, part);
}

AbonentKp404Specific::AbonentKp404Specific(const RestApi::AbonentKp404Specific& rest)
    : boardType(ForwardOrDefault(Kp404BoardTypeConv, rest.BoardType)) {
  BoardSpecificCopyFrom(rest.Kp404MicBoardSpecific);
}

void AbonentKp404Specific::BoardSpecificCopyFrom(const RestBoard& source) {
  if (!source) return;
  if (const auto* mic = std::get_if<TolvaneCommon::Kp404MicBoardSpecificConfig>(&*source))
    board = AbonentKp404SpecificMic(*mic);
}

void AbonentKp404Specific::BoardSpecificCopyTo(RestBoard& target) const {
  if (const auto* mic = std::get_if<AbonentKp404SpecificMic>(&board)) {
    TolvaneCommon::Kp404MicBoardSpecificConfig config;
    mic->CopyTo(config);
    target = RestApi::AbonentKp404Specific::BoardSpecific(std::move(config));
  } else {
    target.reset();
  }
}

void AbonentKp404Specific::CopyTo(RestApi::AbonentKp404Specific& rest) const {
  rest.BoardType = Kp404BoardTypeConv.Backward(boardType);
  BoardSpecificCopyTo(rest.Kp404MicBoardSpecific);
}

void AbonentKp404Specific::EmplaceCopyTo(DeviceType, RestApi::AbonentModelSpecific& part) const {
  EmplaceAndCopy<RestApi::AbonentKp404Specific>(*this, part);
}

AbonentTrunkSpecific::AbonentTrunkSpecific(const RestApi::AbonentTrunkSpecific& rest)
    : linkedAbonentId(rest.LinkedAbonentRef ? stdWToQString(rest.LinkedAbonentRef->Id) : QString()) {}

void AbonentTrunkSpecific::CopyTo(RestApi::AbonentTrunkSpecific& rest) const {
  if (linkedAbonentId.isEmpty()) return;
  TolvaneCommon::IntercomAbonentRef& ref = rest.LinkedAbonentRef.emplace();
  ref.Clear();
  ref.Type = TolvaneCommon::IntercomAbonentTypes::Abonent;
  ref.Id = qToStdWString(linkedAbonentId);
}

void AbonentTrunkSpecific::EmplaceCopyTo(DeviceType, RestApi::AbonentModelSpecific& part) const {
  EmplaceAndCopy<RestApi::AbonentTrunkSpecific>(*this, part);
}

AbonentVirtualSpecific::AbonentVirtualSpecific(const RestApi::AbonentVirtualSpecific& rest)
    : mappedAbonentId(Text(rest.MappedAboId)) {}

void AbonentVirtualSpecific::CopyTo(RestApi::AbonentVirtualSpecific& rest) const {
  rest.MappedAboId = qToStdWString(mappedAbonentId);
}

void AbonentVirtualSpecific::EmplaceCopyTo(DeviceType, RestApi::AbonentModelSpecific& part) const {
  EmplaceAndCopy<RestApi::AbonentVirtualSpecific>(*this, part);
}

void EmplaceCopyTo(const AbonentSpecific& specific, DeviceType type, RestApi::AbonentModelSpecific& part) {
  std::visit(
      [&](const auto& alternative) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(alternative)>, std::monostate>)
          alternative.EmplaceCopyTo(type, part);
      },
      specific);
}

// ---- configuration

AbonentConfig::AbonentConfig(const RestApi::Abonent& a, DeviceType deviceType)
    : inGain(a.InGain.value_or(0.0f)),
      outGain(a.OutGain.value_or(0.0f)),
      enabled(a.Enabled.value_or(false)),
      title(Text(a.Title)),
      alias(Text(a.Alias)),
      comment(Text(a.Comment)),
      groupId(Text(a.GroupId)),
      testMode(TestModeConv.Forward(a.TestMode.value_or(Tolvane::Core::ETestMode::Off))),
      showGroup(a.ShowGroup.value_or(false)),
      showAlias(a.ShowAlias.value_or(false)),
      enableLogging(a.EnableLogging.value_or(false)),
      writeAudioLogsToRootFolder(a.WriteAudioLogsToRootFolder.value_or(false)),
      logServiceTapMode(a.EnableLogTapService.value_or(false) && a.LogServiceTapMode
                            ? ServiceTapModeConv.Forward(*a.LogServiceTapMode)
                            : ServiceTapMode::Disabled),
      enableEchoCanceller(a.EnableEchoCanceller.value_or(false)),
      enableNoiseSuppression(a.EnableNoiseSuppression.value_or(false)),
      nsLevel(a.NsLevel ? NoiseReductionLevelConv.Forward(*a.NsLevel) : NoiseReductionLevel::Moderate),
      enableGainControl(a.EnableGainControl.value_or(false)),
      enableTransientSuppression(a.EnableTransientSuppression.value_or(false)),
      audioProcessorResetIntervalSeconds(a.AudioProcessorResetIntervalSeconds.value_or(0)),
      muteIn(a.MuteIn.value_or(false)),
      muteOut(a.MuteOut.value_or(false)),
      globalAutoMuteEnabled(a.GlobalAutoMuteEnabled.value_or(false)),
      globalAutoMuteLevelDb(a.GlobalAutoMuteLevelDb ? static_cast<float>(*a.GlobalAutoMuteLevelDb) : -20.0f),
      noiseGate(a.NoiseGateParams.value_or(Media::NoiseGateParams{false, -60.0f, 2000.0f})),
      matrices(a.Matrices.value_or(TolvaneCommon::BoundMatrices{})),
      useOwnVoxThresholds(a.UseOwnVoxThresholds.value_or(false)),
      canManageDynamicConnections(a.CanManageDynamicConnections.value_or(false)),
      enableDBLogging(a.EnableDBLogging.value_or(true)) {
  if (a.VoxThresholds) {
    voxThresholds.signalDeactivationCount = a.VoxThresholds->SignalDeactivationCount.value_or(0);
    voxThresholds.signalActivationLevel = a.VoxThresholds->SignalActivationLevel.value_or(0.0f);
    voxThresholds.signalDeactivationLevel = a.VoxThresholds->SignalDeactivationLevel.value_or(0.0f);
  }
  if (a.SinDetectorConfig) sinDetectorConfig.emplace(*a.SinDetectorConfig);
  if (a.DynamicPartners)
    for (const std::wstring& partner : *a.DynamicPartners) dynamicPartners.insert(stdWToQString(partner));
  const RestApi::AbonentModelSpecific& part = a.ModelSpecific;
  switch (deviceType) {
    case DeviceType::KP404:
    case DeviceType::KP407: specific = PartOf<AbonentKp404Specific, RestApi::AbonentKp404Specific>(part); break;
    case DeviceType::SipProxy:
      specific = PartOf<AbonentSipProxySpecific, RestApi::AbonentSipProxySpecific>(part);
      break;
    case DeviceType::Trunk: specific = PartOf<AbonentTrunkSpecific, RestApi::AbonentTrunkSpecific>(part); break;
    case DeviceType::Virtual: specific = PartOf<AbonentVirtualSpecific, RestApi::AbonentVirtualSpecific>(part); break;
    case DeviceType::DECT: specific = PartOf<AbonentDectSpecific, RestApi::AbonentDectSpecific>(part); break;
    default: break;
  }
}

bool AbonentConfig::IsIfbSource() const { return GetMatrixFlag(matrices, IFB_MATRIX_ID, true); }
bool AbonentConfig::IsIfbDestination() const { return GetMatrixFlag(matrices, IFB_MATRIX_ID, false); }
bool AbonentConfig::SetIsIfbSource(bool value) { return SetMatrixFlag(matrices, IFB_MATRIX_ID, true, value); }
bool AbonentConfig::SetIsIfbDestination(bool value) { return SetMatrixFlag(matrices, IFB_MATRIX_ID, false, value); }

Kp4xxVolumeOffState AbonentConfig::GetVolumeOffState() const {
  if (muteIn && muteOut) return Kp4xxVolumeOffState::SpeakerMic;
  if (muteOut) return Kp4xxVolumeOffState::Speaker;
  if (muteIn) return Kp4xxVolumeOffState::Mic;
  return Kp4xxVolumeOffState::None;
}

bool AbonentConfig::operator==(const AbonentConfig& o) const {
  return GainsEqual(inGain, o.inGain) && GainsEqual(outGain, o.outGain) && enabled == o.enabled && title == o.title &&
         alias == o.alias && comment == o.comment && groupId == o.groupId && testMode == o.testMode &&
         showGroup == o.showGroup && showAlias == o.showAlias && enableLogging == o.enableLogging &&
         writeAudioLogsToRootFolder == o.writeAudioLogsToRootFolder && logServiceTapMode == o.logServiceTapMode &&
         enableEchoCanceller == o.enableEchoCanceller && enableNoiseSuppression == o.enableNoiseSuppression &&
         nsLevel == o.nsLevel && enableGainControl == o.enableGainControl &&
         enableTransientSuppression == o.enableTransientSuppression &&
         audioProcessorResetIntervalSeconds == o.audioProcessorResetIntervalSeconds && muteIn == o.muteIn &&
         muteOut == o.muteOut && globalAutoMuteEnabled == o.globalAutoMuteEnabled &&
         globalAutoMuteLevelDb == o.globalAutoMuteLevelDb && noiseGate == o.noiseGate && specific == o.specific &&
         IsIfbSource() == o.IsIfbSource() && IsIfbDestination() == o.IsIfbDestination() &&
         useOwnVoxThresholds == o.useOwnVoxThresholds && voxThresholds == o.voxThresholds &&
         canManageDynamicConnections == o.canManageDynamicConnections && dynamicPartners == o.dynamicPartners &&
         enableDBLogging == o.enableDBLogging;
}

// ---- abonent

Abonent::Abonent(const RestApi::Abonent& a, DeviceType deviceType)
    : config(a, deviceType),
      id(stdWToQString(a.Id)),
      deviceId(stdWToQString(a.DeviceId)),
      audioIoMode(ForwardOrDefault(AudioIoModeConv, a.AudioIoMode)),
      // The wire number is unsigned; past the signed range it is no number.
      audioIoNum(
          a.AudioIoNum && *a.AudioIoNum <= static_cast<std::uint32_t>(INT32_MAX) ? static_cast<int>(*a.AudioIoNum) : 0),
      available(a.Available.value_or(false)) {
  UpdateSpecificIcon(deviceType);
}

bool Abonent::UpdateSpecificIcon(DeviceType deviceType) {
  SpecificIcon icon = SpecificIcon::None;
  if (deviceType == DeviceType::DECT) {
    if (const auto* dect = std::get_if<AbonentDectSpecific>(&config.specific)) {
      if (dect->connectionState == DeviceConnectionState::Disconnected) icon = SpecificIcon::DectOff;
      else if (dect->connectionState == DeviceConnectionState::Connected) icon = SpecificIcon::DectOn;
    }
  } else if (deviceType == DeviceType::SipProxy) {
    if (const auto* sip = std::get_if<AbonentSipProxySpecific>(&config.specific)) {
      switch (sip->sipStatus) {
        case SipStatus::Disabled: icon = SpecificIcon::SipDisabled; break;
        case SipStatus::SipRegError: icon = SpecificIcon::SipRegError; break;
        case SipStatus::Online: icon = SpecificIcon::SipOnline; break;
        case SipStatus::Connecting: icon = SpecificIcon::SipConnecting; break;
        case SipStatus::Conversation: icon = SpecificIcon::SipConversation; break;
        default: break;
      }
    }
  }
  if (icon == specificIcon) return false;
  specificIcon = icon;
  return true;
}

bool Abonent::operator==(const Abonent& o) const {
  return config == o.config && id == o.id && deviceId == o.deviceId && audioIoMode == o.audioIoMode &&
         audioIoNum == o.audioIoNum && available == o.available;
}

// ---- slot layout

void IntercomAbonentSlotLayout::setFrom(const TolvaneCommon::IntercomSlot& slot) {
  if (!slot.Slots().empty()) {
    slotList = slot.Slots();
    return;
  }
  slotList.clear();
  const auto type = slot.FreeChannelSlotType();
  freeChannelSlotType = type ? EFreeChannelSlotTypeConv.Forward(*type) : EFreeChannelSlotTypeConv.ForwardDefault();
}

void IntercomAbonentSlotLayout::copyTo(TolvaneCommon::IntercomSlot& slot) const {
  slot = slotList.empty() ? TolvaneCommon::IntercomSlot(EFreeChannelSlotTypeConv.Backward(freeChannelSlotType))
                          : TolvaneCommon::IntercomSlot(slotList);
}

bool IntercomAbonentSlotLayout::operator==(const TolvaneCommon::IntercomSlot& slot) const {
  if (!slotList.empty()) return slot.Slots() == slotList;
  const auto type = slot.FreeChannelSlotType();
  return type && *type == EFreeChannelSlotTypeConv.Backward(freeChannelSlotType);
}

bool IntercomAbonentSlotLayout::equalOnlySlots(const TolvaneCommon::IntercomSlot& slot) const {
  if (!slotList.empty()) return slot.Slots() == slotList;
  return slot.FreeChannelSlotType().has_value();
}

EFreeChannelSlotType IntercomAbonentSlotLayout::getFreeChannelSlotType() const {
  return slotList.empty() ? freeChannelSlotType : EFreeChannelSlotType::Permanent;
}

}  // namespace TolVoder::Ui
