// More of the maps' single definitions (UiEnumMaps.cpp says why they are built there); the
// definitions are spread over files only so that they compile in parallel.
#include "uicommon/UiEnumMaps.h"

namespace TolvaneCommon::Ui::detail {

// Interface and native enumerations often share a name. In this namespace the unqualified
// ETestMode is the interface one, and the native one needs its full qualification. The first type
// argument of a Conv is the native side, the second the interface side, so swapping them reverses
// Forward and Backward.
const Conv<Tolvane::Core::ETestMode, ETestMode>& TestModeConvInstance() {
  // A function-local static is initialised once, at the first call, and C++ makes concurrent first
  // calls wait for it. That also makes the map usable from the initialisers of globals in other
  // source files, whatever order those run in. The numbers list the paired values, here 0 to 12,
  // so a new enumerator has to be added here as well as to both enumerations. The last two
  // arguments are the defaults, native first and then interface.
  static const Conv<Tolvane::Core::ETestMode, ETestMode> conv =
      detail::MakeSameNumberConv<Tolvane::Core::ETestMode, ETestMode>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                                                      Tolvane::Core::ETestMode{}, ETestMode::Off);
  // The reference stays valid until static objects are destroyed at exit, so callers need no copy.
  return conv;
}

const Conv<TolvaneCommon::SourceTransmissionMode, SourceTransmissionMode>& SourceTransmissionModeConvInstance() {
  // Empty braces after an enumeration type give the value numbered 0, whether or not an enumerator
  // has that number. So the native default here is 0, which is also one of the two listed numbers,
  // while the interface default is chosen by name.
  static const Conv<TolvaneCommon::SourceTransmissionMode, SourceTransmissionMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::SourceTransmissionMode, SourceTransmissionMode>(
          {0, 1}, TolvaneCommon::SourceTransmissionMode{}, SourceTransmissionMode::Default);
  return conv;
}

const Conv<TolvaneCommon::TelHybridConferenceMode, TelHybridConferenceMode>& TelHybridConferenceModeConvInstance() {
  // The interface default is spelled Off instead of being left at 0, so it stays Off even if the
  // interface enumeration is renumbered. The number list would still have to follow such a change.
  static const Conv<TolvaneCommon::TelHybridConferenceMode, TelHybridConferenceMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::TelHybridConferenceMode, TelHybridConferenceMode>(
          {0, 1}, TolvaneCommon::TelHybridConferenceMode{}, TelHybridConferenceMode::Off);
  return conv;
}

const Conv<TolvaneCommon::TelephoneHybridCallAutoHangup, TelephoneHybridCallAutoHangup>&
TelephoneHybridCallAutoHangupConvInstance() {
  // Number 0 pairs with 0 and 1 with 1. This holds only while both enumerations give the same
  // meaning to the same number, because nothing here compares the enumerator names.
  static const Conv<TolvaneCommon::TelephoneHybridCallAutoHangup, TelephoneHybridCallAutoHangup> conv =
      detail::MakeSameNumberConv<TolvaneCommon::TelephoneHybridCallAutoHangup, TelephoneHybridCallAutoHangup>(
          {0, 1}, TolvaneCommon::TelephoneHybridCallAutoHangup{}, TelephoneHybridCallAutoHangup::Off);
  return conv;
}

const Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>&
TelHybridAirSwitchModeConvInstance() {
  // TelephoneHybridAirSwitchModeConvInstance further down builds a second map for the same pair of
  // types. The two are separate objects with equal arguments, so a change to the numbers or
  // defaults belongs in both.
  static const Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>(
          {0, 1}, TolvaneCommon::TelephoneHybridAirSwitchMode{}, TelephoneHybridAirSwitchMode::Manual);
  return conv;
}

const Conv<TolvaneCommon::Automation::AutomatonType, AutomatonType>& AutomatonTypeConvInstance() {
  // The native type sits in the nested Automation namespace and the interface type does not, so
  // the two are told apart by qualification alone.
  static const Conv<TolvaneCommon::Automation::AutomatonType, AutomatonType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::Automation::AutomatonType, AutomatonType>(
          {0, 1}, TolvaneCommon::Automation::AutomatonType{}, AutomatonType::Full);
  return conv;
}

const Conv<TolvaneCommon::Automation::ParameterType, AutomationParameterType>& AutomationParameterTypeConvInstance() {
  // Explicit pairs are needed because the numbering parts at the end: 0 to 10 keep their number,
  // but native 11 pairs with interface 12. A same-number map over 0 to 11 would turn native 11
  // into interface 11, a value that has no pair here. Keep the last pair uneven when adding
  // entries.
  static const Conv<TolvaneCommon::Automation::ParameterType, AutomationParameterType> conv =
      detail::MakeConv<TolvaneCommon::Automation::ParameterType, AutomationParameterType>(
          {{static_cast<TolvaneCommon::Automation::ParameterType>(0), static_cast<AutomationParameterType>(0)},
           {static_cast<TolvaneCommon::Automation::ParameterType>(1), static_cast<AutomationParameterType>(1)},
           {static_cast<TolvaneCommon::Automation::ParameterType>(2), static_cast<AutomationParameterType>(2)},
           {static_cast<TolvaneCommon::Automation::ParameterType>(3), static_cast<AutomationParameterType>(3)},
           {static_cast<TolvaneCommon::Automation::ParameterType>(4), static_cast<AutomationParameterType>(4)},
           {static_cast<TolvaneCommon::Automation::ParameterType>(5), static_cast<AutomationParameterType>(5)},
           {static_cast<TolvaneCommon::Automation::ParameterType>(6), static_cast<AutomationParameterType>(6)},
           {static_cast<TolvaneCommon::Automation::ParameterType>(7), static_cast<AutomationParameterType>(7)},
           {static_cast<TolvaneCommon::Automation::ParameterType>(8), static_cast<AutomationParameterType>(8)},
           {static_cast<TolvaneCommon::Automation::ParameterType>(9), static_cast<AutomationParameterType>(9)},
           {static_cast<TolvaneCommon::Automation::ParameterType>(10), static_cast<AutomationParameterType>(10)},
           {static_cast<TolvaneCommon::Automation::ParameterType>(11), static_cast<AutomationParameterType>(12)}},
          TolvaneCommon::Automation::ParameterType{}, AutomationParameterType::Undefined);
  return conv;
}

const Conv<TolvaneCommon::EIntercomConnectionSubtype, IntercomConnectionSubtype>&
IntercomConnectionSubtypeConvInstance() {
  // Five consecutive numbers, 0 to 4, are paired. The native default is number 0 and the interface
  // default is None.
  static const Conv<TolvaneCommon::EIntercomConnectionSubtype, IntercomConnectionSubtype> conv =
      detail::MakeSameNumberConv<TolvaneCommon::EIntercomConnectionSubtype, IntercomConnectionSubtype>(
          {0, 1, 2, 3, 4}, TolvaneCommon::EIntercomConnectionSubtype{}, IntercomConnectionSubtype::None);
  return conv;
}

const Conv<opus::AppType, OpusAppType>& OpusAppTypeConvInstance() {
  // The numbers are not consecutive: 2050 is absent, so the list can't be replaced by a range from
  // 2048 to 2051. Both defaults are number 0, which is not in the list, so a default can be told
  // apart from the three paired values on either side.
  static const Conv<opus::AppType, OpusAppType> conv =
      detail::MakeSameNumberConv<opus::AppType, OpusAppType>({2048, 2049, 2051}, opus::AppType{}, OpusAppType{});
  return conv;
}

const Conv<opus::FrameSize, OpusFrameSize>& OpusFrameSizeConvInstance() {
  // The two sides number the same sizes differently, so each pair is written out. The interface
  // number is the native one minus 5001: native 5004 pairs with 3, and 5009 with 8. The native
  // default is 0, which lies outside 5001 to 5009 and so equals none of the paired native values,
  // whereas the interface default is the named MS_2_5.
  static const Conv<opus::FrameSize, OpusFrameSize> conv = detail::MakeConv<opus::FrameSize, OpusFrameSize>(
      {{static_cast<opus::FrameSize>(5001), static_cast<OpusFrameSize>(0)},
       {static_cast<opus::FrameSize>(5002), static_cast<OpusFrameSize>(1)},
       {static_cast<opus::FrameSize>(5003), static_cast<OpusFrameSize>(2)},
       {static_cast<opus::FrameSize>(5004), static_cast<OpusFrameSize>(3)},
       {static_cast<opus::FrameSize>(5005), static_cast<OpusFrameSize>(4)},
       {static_cast<opus::FrameSize>(5006), static_cast<OpusFrameSize>(5)},
       {static_cast<opus::FrameSize>(5007), static_cast<OpusFrameSize>(6)},
       {static_cast<opus::FrameSize>(5008), static_cast<OpusFrameSize>(7)},
       {static_cast<opus::FrameSize>(5009), static_cast<OpusFrameSize>(8)}},
      opus::FrameSize{}, OpusFrameSize::MS_2_5);
  return conv;
}

const Conv<opus::Bandwidth, OpusBandwidth>& OpusBandwidthConvInstance() {
  // Here the interface enumeration keeps the native numbers 1101 to 1105, unlike the frame sizes
  // above, so a same-number map is enough. Both defaults are 0, outside that range.
  static const Conv<opus::Bandwidth, OpusBandwidth> conv = detail::MakeSameNumberConv<opus::Bandwidth, OpusBandwidth>(
      {1101, 1102, 1103, 1104, 1105}, opus::Bandwidth{}, OpusBandwidth{});
  return conv;
}

const Conv<Network::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion>& RtpPayloadProtocolVersionConvInstance() {
  // Six versions, 0 to 5, keep their number on both sides. A version added to the protocol needs
  // its number here before the map can pair it, and until then Legacy is the interface default.
  static const Conv<Network::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion> conv =
      detail::MakeSameNumberConv<Network::RtpPayloadProtocolVersion, RtpPayloadProtocolVersion>(
          {0, 1, 2, 3, 4, 5}, Network::RtpPayloadProtocolVersion{}, RtpPayloadProtocolVersion::Legacy);
  return conv;
}

const Conv<TolvaneCommon::EIncomingConnectionIndication, EIncomingConnectionIndication>&
IncomingConnectionIndicationConvInstance() {
  // Three numbers are paired, and the interface default is a real indication, FlashingScreen, not
  // a separate "unknown" value. A caller can't tell from the result alone whether it was mapped or
  // defaulted.
  static const Conv<TolvaneCommon::EIncomingConnectionIndication, EIncomingConnectionIndication> conv =
      detail::MakeSameNumberConv<TolvaneCommon::EIncomingConnectionIndication, EIncomingConnectionIndication>(
          {0, 1, 2}, TolvaneCommon::EIncomingConnectionIndication{}, EIncomingConnectionIndication::FlashingScreen);
  return conv;
}

const Conv<TolvaneCommon::Kp404BoardType, Kp404BoardType>& Kp404BoardTypeConvInstance() {
  // Board numbers 0 to 6 are paired one to one, with None as the interface default.
  static const Conv<TolvaneCommon::Kp404BoardType, Kp404BoardType> conv =
      detail::MakeSameNumberConv<TolvaneCommon::Kp404BoardType, Kp404BoardType>(
          {0, 1, 2, 3, 4, 5, 6}, TolvaneCommon::Kp404BoardType{}, Kp404BoardType::None);
  return conv;
}

const Conv<TolvaneCommon::Kp404MicBoardGainAdjustingMode, Kp404MicBoardGainAdjustingMode>&
Kp404MicBoardGainAdjustingModeConvInstance() {
  // The interface default is ImmediateGainUpdate, one of the working modes, so code reading the
  // result has no extra "unset" case to handle.
  static const Conv<TolvaneCommon::Kp404MicBoardGainAdjustingMode, Kp404MicBoardGainAdjustingMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::Kp404MicBoardGainAdjustingMode, Kp404MicBoardGainAdjustingMode>(
          {0, 1}, TolvaneCommon::Kp404MicBoardGainAdjustingMode{}, Kp404MicBoardGainAdjustingMode::ImmediateGainUpdate);
  return conv;
}

const Conv<dsp::spectrum::WindowType, AudioSpectrumAnalyzerWindowType>& AudioSpectrumAnalyzerWindowTypeConvInstance() {
  // Window types 0 to 10 must keep the same numbers in the analyzer's enumeration and in the
  // interface one, since inserting a type in the middle of only one of them would shift the pairs
  // after it.
  static const Conv<dsp::spectrum::WindowType, AudioSpectrumAnalyzerWindowType> conv =
      detail::MakeSameNumberConv<dsp::spectrum::WindowType, AudioSpectrumAnalyzerWindowType>(
          {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, dsp::spectrum::WindowType{}, AudioSpectrumAnalyzerWindowType::NotUsed);
  return conv;
}

const Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>&
TelephoneHybridAirSwitchModeConvInstance() {
  // Same types, numbers and defaults as TelHybridAirSwitchModeConvInstance, held in a static of
  // its own.
  static const Conv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::TelephoneHybridAirSwitchMode, TelephoneHybridAirSwitchMode>(
          {0, 1}, TolvaneCommon::TelephoneHybridAirSwitchMode{}, TelephoneHybridAirSwitchMode::Manual);
  return conv;
}

const Conv<TolvaneCommon::TrunkRole, TrunkRole>& TrunkRoleConvInstance() {
  // The native default is cast from 2 instead of the empty braces used by the neighbouring maps,
  // which would give 0. It is the last listed number, and the interface default beside it is
  // Unknown.
  static const Conv<TolvaneCommon::TrunkRole, TrunkRole> conv =
      detail::MakeSameNumberConv<TolvaneCommon::TrunkRole, TrunkRole>(
          {0, 1, 2}, static_cast<TolvaneCommon::TrunkRole>(2), TrunkRole::Unknown);
  return conv;
}

const Conv<TolvaneCommon::TrunkOperationMode, TrunkOperationMode>& TrunkOperationModeConvInstance() {
  // Conference is the interface default, and the native default is number 0.
  static const Conv<TolvaneCommon::TrunkOperationMode, TrunkOperationMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::TrunkOperationMode, TrunkOperationMode>(
          {0, 1}, TolvaneCommon::TrunkOperationMode{}, TrunkOperationMode::Conference);
  return conv;
}

const Conv<AuditEventLog::EActionType, EAuditActionType>& AuditActionTypeConvInstance() {
  // Eleven actions, 0 to 10, are paired by number. A new action also needs a key in the
  // translator's audit table, because this map only joins the two enumerations and carries no
  // text.
  static const Conv<AuditEventLog::EActionType, EAuditActionType> conv =
      detail::MakeSameNumberConv<AuditEventLog::EActionType, EAuditActionType>(
          {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, AuditEventLog::EActionType{}, EAuditActionType::Authorization);
  return conv;
}

const Conv<TolvaneCommon::RtpStreamState, RtpStreamState>& RtpStreamStateConvInstance() {
  // The list starts at -1, so this enumeration has a negative value and its numbers must not be
  // handled as unsigned. The native default is still 0, not the lowest number, -1.
  static const Conv<TolvaneCommon::RtpStreamState, RtpStreamState> conv =
      detail::MakeSameNumberConv<TolvaneCommon::RtpStreamState, RtpStreamState>(
          {-1, 0, 1, 2}, TolvaneCommon::RtpStreamState{}, RtpStreamState::None);
  return conv;
}

const Conv<Tolvane::Core::ServiceType, PandorServiceType>& PandorServiceTypeConvInstance() {
  // The list jumps from 6 to 8, so 7 has no pair and only ten numbers are mapped. Don't close the
  // gap by renumbering, since that would shift 8, 9 and 10.
  static const Conv<Tolvane::Core::ServiceType, PandorServiceType> conv =
      detail::MakeSameNumberConv<Tolvane::Core::ServiceType, PandorServiceType>(
          {0, 1, 2, 3, 4, 5, 6, 8, 9, 10}, Tolvane::Core::ServiceType{}, PandorServiceType::Undefined);
  return conv;
}

const Conv<TolvaneCommon::CommutatorTapControlMode, CommutatorTapControlMode>& CommutatorTapControlModeConvInstance() {
  // Three modes are paired, 0 to 2, with Auto as the interface default.
  static const Conv<TolvaneCommon::CommutatorTapControlMode, CommutatorTapControlMode> conv =
      detail::MakeSameNumberConv<TolvaneCommon::CommutatorTapControlMode, CommutatorTapControlMode>(
          {0, 1, 2}, TolvaneCommon::CommutatorTapControlMode{}, CommutatorTapControlMode::Auto);
  return conv;
}

const Conv<TolvaneCommon::Kp4xxDeviceClass, Kp4xxDeviceClass>& Kp4xxDeviceClassConvInstance() {
  // Hardware is the interface default, so a device class that has no pair is treated as hardware
  // by the interface.
  static const Conv<TolvaneCommon::Kp4xxDeviceClass, Kp4xxDeviceClass> conv =
      detail::MakeSameNumberConv<TolvaneCommon::Kp4xxDeviceClass, Kp4xxDeviceClass>(
          {0, 1}, TolvaneCommon::Kp4xxDeviceClass{}, Kp4xxDeviceClass::Hardware);
  return conv;
}

const Conv<QSGRendererInterface::GraphicsApi, QtQuickBackend>& QtQuickBackendConvInstance() {
  // The interface side is given by name because its numbers need not match Qt's. Only Qt's values
  // 0, 1 and 3 have a pair. Its other graphics APIs have none, so they fall to the interface
  // default, Default, the same value that 0 maps to.
  static const Conv<QSGRendererInterface::GraphicsApi, QtQuickBackend> conv =
      detail::MakeConv<QSGRendererInterface::GraphicsApi, QtQuickBackend>(
          {{static_cast<QSGRendererInterface::GraphicsApi>(0), QtQuickBackend::Default},
           {static_cast<QSGRendererInterface::GraphicsApi>(1), QtQuickBackend::Software},
           {static_cast<QSGRendererInterface::GraphicsApi>(3), QtQuickBackend::OpenGL}},
          QSGRendererInterface::GraphicsApi{}, QtQuickBackend::Default);
  return conv;
}

const Conv<TolvaneCommon::WindowBehavior, WindowBehavior>& WindowBehaviorConvInstance() {
  // Three behaviours are paired by number, with Ordinary as the interface default.
  static const Conv<TolvaneCommon::WindowBehavior, WindowBehavior> conv =
      detail::MakeSameNumberConv<TolvaneCommon::WindowBehavior, WindowBehavior>(
          {0, 1, 2}, TolvaneCommon::WindowBehavior{}, WindowBehavior::Ordinary);
  return conv;
}

}  // namespace TolvaneCommon::Ui::detail
