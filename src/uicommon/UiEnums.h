// The interface's own enumerations, numbered independently of the native ones: QML names a value
// by module, element, enumeration and value (TolCommonUi.Enums.DeviceType.KP404). The order of
// the values below is the order of every list that is not sorted by text. Native values cross
// into these through the maps of UiEnumMaps.h.
#pragma once

#include <QHashFunctions>
#include <QMetaType>
#include <QObject>
#include <cstdint>
#include <type_traits>

namespace TolvaneCommon::Ui {
// Gives the namespace a static meta-object, in which the class infos and each Q_ENUM_NS below
// record themselves. Without it moc would have nowhere to put the enumerations, and neither QML
// nor QMetaEnum could read their names.
Q_NAMESPACE
Q_CLASSINFO("QML.Element", "Enums")
// Scoped only: several enumerations share value names (Enums.DeviceType.None, Enums.PflType.Off).
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum class DeviceConnectionState : std::int32_t { NotConfigured = 0, Disconnected = 1, Connected = 2 };
// Q_ENUM_NS names a type that must already be declared, so it stands after its enumeration. An
// enumeration without this line still compiles in C++, but its names cannot be read at run time.
Q_ENUM_NS(DeviceConnectionState)
enum class DectRegistrationMode : std::uint32_t { Roaming = 0, Direct = 1, Undefined = 2 };
// Undefined is the last value here, not the first: a zero-initialised variable means Roaming, so
// "not set" has to be assigned explicitly.
Q_ENUM_NS(DectRegistrationMode)
enum class AbonentType : std::int32_t { Abonent = 0, Group = 1 };
Q_ENUM_NS(AbonentType)
enum class AbonentCellType : std::int32_t { Regular = 0, Enforced = 1, PreAssigned = 2 };
Q_ENUM_NS(AbonentCellType)
// Four bits (talk and listen, own and partner end); other combinations travel as plain numbers.
enum class AbonentVoiceState : std::int32_t {
  // No bit set: neither end talks or listens.
  Off = 0,
  LocalTalk = 1,
  RemoteTalk = 2,
  // The listen bits lie above both talk bits, so an end's talk bit and its listen bit are two
  // places apart: 1 and 4 for the own end, 2 and 8 for the partner.
  LocalListen = 4,
  RemoteListen = 8,
  // All four bits together, 1 + 2 + 4 + 8. An own end that speaks to a listening partner gives 1 +
  // 8 = 9, which has no name here, so code must test the bits and not compare with the names
  // alone.
  Dialog = 15
};
Q_ENUM_NS(AbonentVoiceState)
enum class IntercomConnectionState : std::int32_t {
  // Zero means no known state and differs from Off, which is a real state. AllowedConnectionStates
  // skips this value when it collects the states of a mode.
  Undefined = 0,
  Off = 1,
  Listen = 2,
  Speak = 3,
  Dialog = 4,
  Tap = 5
};
// AllowedConnectionStates walks this registered enumeration, so a value added above becomes a
// candidate there without further code, and its place in the declaration decides its place in the
// result. The value also goes through IntercomConnectionStateConv, so the map has to know it.
Q_ENUM_NS(IntercomConnectionState)
enum class IntercomIoMode : std::int32_t { Io = 0, In = 1, Out = 2 };
Q_ENUM_NS(IntercomIoMode)
// OffTapDialog comes before OffListenDialog here; the native order is the other way round.
enum class IntercomOperationMode : std::uint32_t {
  Undefined = 0,
  // Undefined and Any are the two modes without a row in the menu order table of
  // UiIntercomRules.cpp; they sort behind all the others, with the order numbers 1000 and 1001.
  Any = 1,
  Vox = 2,
  ListenTap = 3,
  ListenDialog = 4,
  ListenTapDialog = 5,
  OffTapDialog = 6,
  OffListenDialog = 7,
  OffListen = 8,
  OffSpeak = 9,
  OffDialog = 10,
  OffTap = 11,
  ForcedOff = 12,
  ForcedListen = 13,
  ForcedTap = 14,
  ForcedSpeak = 15,
  ForcedDialog = 16,
  IndependentDialog = 17,
  IndependentTapDialog = 18
};
Q_ENUM_NS(IntercomOperationMode)
enum class IntercomRole : std::int32_t {
  Default = 0,
  Master = 1,
  Program = 2,
  ReplicationMaster = 3,
  TelephoneHybridAir = 4,
  Assistant = 5,
  Reporter = 6,
  InGroupSource = 7,
  InGroupDestination = 8,
  InGroupExternal = 9,
  InGroupOut = 10,
  InGroupMaster = 11
};
Q_ENUM_NS(IntercomRole)
enum class IntercomTapMode : std::int32_t { TapIn = 0, TapOut = 1, TapAbonent = 2, TapDeviceIn = 3, TapDevice = 4 };
Q_ENUM_NS(IntercomTapMode)
enum class ServiceTapMode : std::int32_t { Disabled = 0, TapIn = 1, TapOut = 2, TapAbonent = 3, TapDevice = 4 };
// Disabled takes 0 and moves the next names up: TapIn is 0 in IntercomTapMode but 1 here,
// TapAbonent 2 there but 3 here, while TapDevice is 4 in both. TapDeviceIn has no counterpart, so
// a cast between the two enumerations gives wrong modes.
Q_ENUM_NS(ServiceTapMode)
enum class IntercomVoxMode : std::int32_t {
  OffSpeak = 0,
  OffDialog = 1,
  ListenSpeak = 2,
  ListenDialog = 3,
  TapSpeak = 4,
  TapDialog = 5
};
Q_ENUM_NS(IntercomVoxMode)
enum class EFreeChannelSlotType : std::int32_t { Permanent = 0, Temporary = 1, Invisible = 2 };
Q_ENUM_NS(EFreeChannelSlotType)
enum class IntercomSpeakControlMode : std::int32_t { Auto = 0, Click = 1, Hold = 2, Unavailable = 3 };
Q_ENUM_NS(IntercomSpeakControlMode)
enum class IntercomStateControlMode : std::int32_t { Classic = 0, Cycle = 1 };
Q_ENUM_NS(IntercomStateControlMode)
enum class IntercomConnectionType : std::int32_t { PartnerConnection = 0, GroupConnection = 1 };
Q_ENUM_NS(IntercomConnectionType)
enum class IntercomCommutationType : std::int32_t { Voder = 0, Intercom = 1 };
Q_ENUM_NS(IntercomCommutationType)
enum class IntercomNetworkStatus : std::int32_t { NetDisconnected = 0, NetConnected = 1 };
Q_ENUM_NS(IntercomNetworkStatus)
enum class IntercomPartnerCaps : std::int32_t { WithControl = 0, WithoutControl = 1 };
Q_ENUM_NS(IntercomPartnerCaps)
// The interface's own device order: KP407 and Pandor come last; the DECT controllers are missing.
enum class DeviceType : std::int32_t {
  // The fallback type as well: Validator asks with the native None when it is given a negative
  // screen number.
  None = 0,
  KP404 = 1,
  Desktop = 2,
  KP401 = 3,
  KP402 = 4,
  KP403 = 5,
  KP403BP = 6,
  KP405 = 7,
  KP408 = 8,
  KP410 = 9,
  KP412 = 10,
  KP416 = 11,
  KP416S = 12,
  KP420 = 13,
  KP424 = 14,
  KP432 = 15,
  KP440 = 16,
  KP440T = 17,
  // The one type for which Validator uses larger receive delays, as defaults and as lower limits.
  SipProxy = 18,
  Trunk = 19,
  Ingest = 20,
  Virtual = 21,
  DECT = 22,
  // The numbers do not rise with the model names, since KP407 stands behind DECT. Tests for a
  // family of devices should go through the rule functions that Validator calls, not through a
  // range of these values.
  KP407 = 23,
  Pandor = 24
};
Q_ENUM_NS(DeviceType)
enum class SipStatus : std::int32_t {
  None = 0,
  Disabled = 1,
  SipRegError = 2,
  Online = 3,
  Connecting = 4,
  Conversation = 5
};
Q_ENUM_NS(SipStatus)
enum class SystemName : std::int32_t {
  Undefined = 0,
  Windows = 1,
  Linux = 2,
  FreeBSD = 3,
  macOS = 4,
  iOS = 5,
  Android = 6
};
Q_ENUM_NS(SystemName)
enum class SipCallState : std::int32_t {
  Null = 0,
  Calling = 1,
  Incoming = 2,
  Early = 3,
  Connecting = 4,
  Confirmed = 5,
  Disconnected = 6
};
Q_ENUM_NS(SipCallState)
enum class CallActionOnBusyAbonent : std::uint32_t { Join = 0, Reject = 1 };
Q_ENUM_NS(CallActionOnBusyAbonent)
enum class SipCallDirection : std::int32_t { Undefined = 0, Incoming = 1, Outgoing = 2 };
Q_ENUM_NS(SipCallDirection)
enum class ServerRedundancyRole : std::uint32_t { A = 0, B = 1 };
Q_ENUM_NS(ServerRedundancyRole)
enum class ServerRedundancyState : std::uint32_t { Inactive = 0, Standby = 1, Active = 2 };
Q_ENUM_NS(ServerRedundancyState)
enum class RedundancyConnectionState : std::uint32_t {
  // Disconnected is 0 and Connected 3 here, against 1 and 2 in DeviceConnectionState, so the two
  // enumerations cannot be compared by number.
  Disconnected = 0,
  ConnectSent = 1,
  WaitConnect = 2,
  Connected = 3
};
Q_ENUM_NS(RedundancyConnectionState)
enum class StreamingProtocol : std::int32_t { RtpOverUdp = 0, RtpOverTcp = 1 };
Q_ENUM_NS(StreamingProtocol)
enum class Kp401Mode : std::uint32_t { Default = 0, Program = 1 };
Q_ENUM_NS(Kp401Mode)
enum class DectAbonentType : std::uint32_t { Unit = 0, Router = 1 };
Q_ENUM_NS(DectAbonentType)
enum class DectCtrlType : std::uint32_t { DECT_406 = 0, DECT_406M = 1, DECT_406M2 = 2 };
Q_ENUM_NS(DectCtrlType)
enum class AudioIoMode : std::int32_t {
  // IsStereoMode counts Default as not stereo. Each stereo mode is its mono counterpart plus 3,
  // but that function compares with the names and does not rely on the distance.
  Default = 0,
  MonoIo = 1,
  MonoIn = 2,
  MonoOut = 3,
  StereoIo = 4,
  StereoIn = 5,
  StereoOut = 6
};
Q_ENUM_NS(AudioIoMode)
enum class UiLanguage : std::uint32_t { en_US = 0, ru_RU = 1 };
Q_ENUM_NS(UiLanguage)
enum class NoiseReductionLevel : std::uint32_t { Low = 0, Moderate = 1, High = 2, VeryHigh = 3 };
Q_ENUM_NS(NoiseReductionLevel)
enum class UserRole : std::uint32_t { Abonent = 0, Operator = 1, Coordinator = 2, Voder = 3 };
Q_ENUM_NS(UserRole)
enum class EConnectionSpecialAbility : std::uint32_t {
  NoAbility = 0,
  CallPreDefinedNumber = 1,
  OnAir = 2,
  OffAir = 3,
  HangUp = 4,
  CallAnyNumber = 5,
  AllowingOffPartner = 6,
  DialAdditionalNumber = 7,
  SetSpeakControlMode = 8
};
Q_ENUM_NS(EConnectionSpecialAbility)
enum class ServerRunningMode : std::uint32_t { Offline = 0, Standalone = 1, Redundancy = 2 };
Q_ENUM_NS(ServerRunningMode)
enum class EPageSwitchingMode : std::uint32_t { Cycle = 0, Shift = 1, Combined = 2 };
Q_ENUM_NS(EPageSwitchingMode)
enum class EKp4xxIsolatedPageMode : std::uint32_t {
  None = 0,
  SwitchSelfConnectionStateToDefault = 1,
  SwitchPartnerIgnoringStateInConnections = 2
};
Q_ENUM_NS(EKp4xxIsolatedPageMode)
enum class StretchBufferType : std::uint32_t { Default = 0, DuplicateDelete = 1, Channels = 2, Soxr = 3, Bypass = 4 };
Q_ENUM_NS(StretchBufferType)
enum class UserValue : std::uint32_t { Undefined = 0, False = 1, True = 2 };
// A truth value with a third state for "not set". A bool must not be cast to it: false would
// become Undefined (0) and true would become False (1).
Q_ENUM_NS(UserValue)
// The numbers of the native codec types of the same names.
enum class AudioCodecType : std::uint32_t {
  Undefined = 0,
  PCM16Fixed = 3,
  PCM24Fixed = 7,
  PCM32Fixed = 11,
  // The highest of the PCM numbers, and the limit by which Validator picks the PCM codecs. A codec
  // of another kind numbered below 15 would pass that filter.
  PCM32Float = 15,
  OPUS = 27,
  // Despite its name it is not among the PCM codecs for Validator, because 28 lies above the limit
  // of 15.
  CompressedPCM = 28
};
Q_ENUM_NS(AudioCodecType)
enum class AudioResamplerType : std::int32_t {
  // The negative value needs the signed underlying type. Zero is Lin, so a zero-initialised
  // variable selects a resampler and does not mean bypass.
  ByPass = -1,
  Lin = 0,
  Bez2 = 1,
  Bez3 = 2,
  Chb44 = 3,
  Bez3f = 4,
  Bez6 = 5,
  Lg6 = 6,
  Soxr = 7
};
Q_ENUM_NS(AudioResamplerType)
// FBTalkingIdle follows FFListening: the declared order is the order of the lists.
enum class VuIconValue : std::uint32_t {
  None = 0,
  DialogueOutSignal = 1,
  DialogueInSignal = 2,
  Listening = 3,
  ListeningIdle = 4,
  ListeningTalking = 5,
  ListeningTalkingIdle = 6,
  Muted = 7,
  Talking = 8,
  TalkingIdle = 9,
  MonoInIdle = 10,
  MonoInNoSignal = 11,
  MonoInSignal = 12,
  MonoOutIdle = 13,
  MonoOutNoSignal = 14,
  MonoOutSignal = 15,
  // The stereo input icons count as 16 + 2 for a left signal + 1 for a right signal, so left alone
  // is 18. The stereo output icons repeat the pattern from 20.
  StereoInLeftIdleRightIdle = 16,
  StereoInLeftIdleRightSignal = 17,
  StereoInLeftSignalRightIdle = 18,
  StereoInLeftSignalRightSignal = 19,
  StereoOutLeftIdleRightIdle = 20,
  StereoOutLeftIdleRightSignal = 21,
  StereoOutLeftSignalRightIdle = 22,
  StereoOutLeftSignalRightSignal = 23,
  // The pattern of the icons above does not hold here: with the input idle, the output signal (24)
  // comes before the idle output (25), while with an input signal the idle output (26) comes
  // first. Choose these icons by name, not by arithmetic.
  StereoIOInIdleOutSignal = 24,
  StereoIOInIdleOutIdle = 25,
  StereoIOInSignalOutIdle = 26,
  StereoIOInSignalOutSignal = 27,
  FBListening = 28,
  FBListeningIdle = 29,
  FBListeningTalking = 30,
  FBListeningTalkingIdle = 31,
  FBMuted = 32,
  FBTalking = 33,
  FFListening = 34,
  // Because of this place no fixed distance leads from the plain icons to the FB ones: Talking 8
  // to FBTalking 33 is 25, but TalkingIdle 9 to FBTalkingIdle 35 is 26.
  FBTalkingIdle = 35,
  FFListeningIdle = 36,
  FFListeningTalking = 37,
  FFListeningTalkingIdle = 38,
  FFMuted = 39,
  FFTalking = 40,
  FFTalkingIdle = 41
};
Q_ENUM_NS(VuIconValue)
enum class PflType : std::uint32_t {
  Off = 0,
  Listen = 1,
  Dialog = 2,
  AbonentListen = 3,
  ServerListen = 4,
  ServerDialog = 5,
  MixDialog = 6,
  Speak = 7,
  ServerSpeak = 8,
  MixSpeak = 9
};
Q_ENUM_NS(PflType)
enum class ETestMode : std::uint32_t {
  Off = 0,
  Tone = 1,
  Loop = 2,
  // Equal to Tone | Loop only by its position; the modes are not flags. Tone2 | Loop would be 5 |
  // 2 = 7, which is ToneServer, while LoopAndTone2 is 6. The has... functions of UiIntercomRules.h
  // take a mode apart.
  LoopAndTone = 3,
  LoopBack = 4,
  Tone2 = 5,
  LoopAndTone2 = 6,
  ToneServer = 7,
  Tone2Server = 8,
  ToneAll = 9,
  Tone2All = 10,
  MuteIn = 11,
  PlayAudioFile = 12
};
Q_ENUM_NS(ETestMode)
enum class SipTransportType : std::int32_t {
  UNSPECIFIED = 0,
  UDP = 1,
  TCP = 2,
  TLS = 3,
  DTLS = 4,
  SCTP = 5,
  LOOP = 6,
  DGRAM = 7,
  START_OTHER = 8,
  // The IPv6 transports are this value plus the number of the plain one: UDP6 is 128 + 1 and DTLS6
  // is 128 + 4. The values are therefore not contiguous, and a list or array cannot be indexed by
  // them.
  IPV6_BEGIN = 128,
  UDP6 = 129,
  TCP6 = 130,
  TLS6 = 131,
  DTLS6 = 132
};
Q_ENUM_NS(SipTransportType)
enum class SourceTransmissionMode : std::int32_t { Default = 0, ToAll = 1 };
Q_ENUM_NS(SourceTransmissionMode)
enum class SpecificIcon : std::int32_t {
  None = 0,
  DectOn = 1,
  DectOff = 2,
  // From here the values follow SipStatus at a distance of 2: Online is 3 there and SipOnline 5
  // here. None is 0 in both, so the distance does not hold for it.
  SipDisabled = 3,
  SipRegError = 4,
  SipOnline = 5,
  SipConnecting = 6,
  SipConversation = 7
};
Q_ENUM_NS(SpecificIcon)
enum class AutomatonType : std::int32_t { Full = 0, ConditionOperated = 1 };
Q_ENUM_NS(AutomatonType)
enum class TelHybridConferenceMode : std::int32_t { Off = 0, On = 1 };
Q_ENUM_NS(TelHybridConferenceMode)
enum class TelephoneHybridCallAutoHangup : std::int32_t { Off = 0, On = 1 };
Q_ENUM_NS(TelephoneHybridCallAutoHangup)
enum class TelephoneHybridAirSwitchMode : std::uint32_t { Manual = 0, Auto = 1 };
Q_ENUM_NS(TelephoneHybridAirSwitchMode)
enum class StateMachineField : std::int32_t { EventTypes = 0, ActionTypes = 1, VariableTypes = 2 };
Q_ENUM_NS(StateMachineField)
enum class AutomationParameterType : std::int32_t {
  Undefined = 0,
  DeviceId = 1,
  GpioPinNum = 2,
  AbonentId = 3,
  AutomationId = 4,
  // This name and SipStatus also name enumerations of the namespace. Being scoped values they hide
  // nothing, but they mean the kind of a parameter, not a state.
  IntercomConnectionState = 5,
  SipStatus = 6,
  ServerRole = 7,
  OnOff = 8,
  SwitchOperation = 9,
  Direction = 10,
  // Exists for the interface only, and NotUsedAutomationParameter singles it out.
  UiDeviceId = 11,
  Message = 12
};
Q_ENUM_NS(AutomationParameterType)
enum class IntercomConnectionSubtype : std::int32_t {
  // Also the answer of GetIntercomConnectionSubtype for a connection that carries no subtype data.
  None = 0,
  Multiabonent = 1,
  MultiabonentReferenced = 2,
  Selector = 3,
  Proxy = 4
};
Q_ENUM_NS(IntercomConnectionSubtype)
// The variables an automation condition can watch; Unknown closes the list.
enum class CombinedVariableType : std::int32_t {
  // Zero is a real variable, so a zero-initialised value watches DeviceEnabled; "nothing chosen"
  // has to be written as Unknown.
  DeviceEnabled = 0,
  DeviceTitle = 1,
  DeviceConnectionState = 2,
  DeviceType = 3,
  DeviceMicGain = 4,
  DeviceSpeakerGain = 5,
  DeviceHeadsetMicGain = 6,
  DeviceHeadsetSpeakerGain = 7,
  DeviceGPI = 8,
  DeviceGPO = 9,
  DeviceLifetime = 10,
  AbonentEnabled = 11,
  AbonentTitle = 12,
  AbonentLifetime = 13,
  ConnectionTitle = 14,
  ConnectionCommutationType = 15,
  ConnectionBlockState = 16,
  ConnectionAutoMuteEnabled = 17,
  ConnectionActivityState = 18,
  ConnectionAuthor = 19,
  ConnectionLifetime = 20,
  InConnectionAbonentConnectState = 21,
  InConnectionAbonentOperationMode = 22,
  InConnectionAbonentRole = 23,
  InConnectionAbonentSlot = 24,
  InConnectionAbonentLifetime = 25,
  InConnectionAbonentPartnerName = 26,
  InConnectionChannelMicGain = 27,
  InConnectionChannelSpeakerGain = 28,
  ServerOperationState = 29,
  Unknown = 30
};
Q_ENUM_NS(CombinedVariableType)
// The Opus codec's own application and bandwidth constants; the frame sizes count from 0.
enum class OpusAppType : std::uint32_t { Voip = 2048, Audio = 2049, RestrictedDelay = 2051 };
// Neither zero nor 2050 is a value of OpusAppType, so its variables need an explicit start value
// and a loop over the numbers would meet a gap.
Q_ENUM_NS(OpusAppType)
enum class OpusFrameSize : std::int32_t {
  // An index and not a duration: MS_20 is 3, and MS_2_5 stands for 2.5 milliseconds, which a whole
  // number of milliseconds could not hold.
  MS_2_5 = 0,
  MS_5 = 1,
  MS_10 = 2,
  MS_20 = 3,
  MS_40 = 4,
  MS_60 = 5,
  MS_80 = 6,
  MS_100 = 7,
  MS_120 = 8
};
Q_ENUM_NS(OpusFrameSize)
enum class OpusBandwidth : std::int32_t { NB = 1101, MB = 1102, WB = 1103, SWB = 1104, FB = 1105 };
Q_ENUM_NS(OpusBandwidth)
// MinVersion and MaxVersion are second names of the first and the last version.
enum class RtpPayloadProtocolVersion : std::uint32_t {
  Legacy = 0,
  LegacyCorrection = 1,
  MultiPcm = 2,
  Compressed = 3,
  CompressedPcm = 4,
  CompressedLavx = 5,
  // The second names are keys of the meta-enumeration too. A walk over its keys meets 0 and 5
  // twice, so a list built that way has to drop the repeats.
  MinVersion = 0,
  // Has to move together with the last version when one is added.
  MaxVersion = 5
};
Q_ENUM_NS(RtpPayloadProtocolVersion)
enum class EIncomingConnectionIndication : std::uint32_t { FlashingScreen = 0, FlashingIcon = 1, Off = 2 };
Q_ENUM_NS(EIncomingConnectionIndication)
enum class Kp404BoardType : std::uint32_t { None = 0, AES = 1, Analog = 2, Dante = 3, Dante_Ex = 4, DECT = 5, MIC = 6 };
Q_ENUM_NS(Kp404BoardType)
enum class Kp404MicBoardGainAdjustingMode : std::uint32_t { ImmediateGainUpdate = 0, ZeroCrossingGainUpdate = 1 };
Q_ENUM_NS(Kp404MicBoardGainAdjustingMode)
enum class InputSelect : std::uint32_t { LeftChannel = 0, RightChannel = 1, MixedChannels = 2 };
Q_ENUM_NS(InputSelect)
enum class DeviceMode : std::uint32_t { MicAndSpeaker = 0, Headset = 1 };
Q_ENUM_NS(DeviceMode)
enum class NominalLevel : std::uint32_t { Plus6Db = 0, Minus10Db = 1 };
Q_ENUM_NS(NominalLevel)
enum class DectClientStateParamId : std::uint8_t {
  DectButtonRelease = 0,
  DectButtonPress = 1,
  DectUnitAppear = 2,
  DectUnitDisappear = 3,
  DectBaseInit = 4,
  DectUnitRegistered = 5,
  DectBaseReset = 6
};
// DectClientStateParamId is a single byte wide, where the other enumerations of this header take
// 32 bits.
Q_ENUM_NS(DectClientStateParamId)
enum class DeviceMonitoredState : std::uint32_t { NotMonitored = 0, Monitored = 1 };
Q_ENUM_NS(DeviceMonitoredState)
// MaxType is one past the last window.
enum class AudioSpectrumAnalyzerWindowType : std::uint32_t {
  NotUsed = 0,
  Dirichlet = 1,
  Lanczos = 2,
  Hanning = 3,
  Hamming = 4,
  Blackman = 5,
  Nuttall = 6,
  BlackmanNuttall = 7,
  BlackmanHarris = 8,
  FlatTop = 9,
  // Registered like the windows themselves, so code that lists the keys meets it and must leave it
  // out.
  MaxType = 10
};
Q_ENUM_NS(AudioSpectrumAnalyzerWindowType)
enum class TrunkRole : std::uint32_t { Master = 0, Partner = 1, Unknown = 2 };
Q_ENUM_NS(TrunkRole)
enum class TrunkOperationMode : std::uint32_t { Conference = 0, Proxy = 1 };
Q_ENUM_NS(TrunkOperationMode)
enum class EAuditActionType : std::uint32_t {
  Authorization = 0,
  Logout = 1,
  CreateUser = 2,
  DeleteUser = 3,
  ChangeUserRole = 4,
  ChangeUserName = 5,
  ChangeUserPassword = 6,
  ResetUserPassword = 7,
  AbonentEnableDBLogging = 8,
  LoginDoppelgangerKp4xx = 9,
  // The value for "no audit event" stands last; zero is Authorization, so a zero-initialised
  // variable already names an action.
  NotAuditEvent = 10
};
Q_ENUM_NS(EAuditActionType)
enum class RtpStreamState : std::int32_t { Unknown = -1, None = 0, Ok = 1, Error = 2 };
// The state is signed because Unknown is -1; None, at 0, is a separate answer.
Q_ENUM_NS(RtpStreamState)
enum class Kp4xxVolumeOffState : std::uint32_t { None = 0, Speaker = 1, Mic = 2, SpeakerMic = 3 };
// The values combine as bits: Speaker 1 + Mic 2 = SpeakerMic 3.
Q_ENUM_NS(Kp4xxVolumeOffState)
enum class PandorServiceType : std::uint32_t {
  Undefined = 0,
  Logging = 1,
  Generator = 2,
  RtpProxy = 3,
  SharedMem = 4,
  AES67 = 5,
  SysAudio = 6,
  Tolvane = 7,
  HttpStreamer = 8,
  VoiceRecognition = 9,
  Meter = 10
};
Q_ENUM_NS(PandorServiceType)
enum class DbgLevel : std::int32_t {
  // Lies below ErrorsOnly, which is already 0, and so needs the signed type.
  NoLevel = -1,
  ErrorsOnly = 0,
  ObjsThreads = 1,
  ConnStatus = 2,
  Statistics = 3,
  ProcDetails = 4,
  Everything = 5
};
Q_ENUM_NS(DbgLevel)
enum class CommutatorTapControlMode : std::uint32_t { Auto = 0, Click = 1, Hold = 2 };
Q_ENUM_NS(CommutatorTapControlMode)
enum class Kp4xxDeviceClass : std::uint32_t { Hardware = 0, Emulator = 1 };
Q_ENUM_NS(Kp4xxDeviceClass)
enum class QtQuickBackend : std::uint32_t { Default = 0, Software = 1, OpenGL = 2 };
Q_ENUM_NS(QtQuickBackend)
enum class WindowBehavior : std::uint32_t { Ordinary = 0, Modal = 1, StaysOnTop = 2 };
Q_ENUM_NS(WindowBehavior)

// The comment an operation mode carries in the mode menus; a meta-type, not one of Enums'.
enum class IntercomOperationModeComment : std::int32_t {
  // MutableWithTap happens to be Mutable + WithTap, but Forced (4) and TelephoneHybrid (5) follow
  // by plain counting, so the values must not be tested as bits.
  None = 0,
  WithTap = 1,
  Mutable = 2,
  MutableWithTap = 3,
  Forced = 4,
  TelephoneHybrid = 5
};

// Sets of these values (QSet) hash them by number.
template <class E, std::enable_if_t<std::is_enum_v<E>, bool> = true>
constexpr size_t qHash(E value, size_t seed = 0) noexcept {
  // The leading :: is needed: inside this namespace the plain name would find only this template,
  // which refuses integers. QSet finds the template by the namespace of the enumeration, so it has
  // to stay in the same one.
  return ::qHash(static_cast<std::underlying_type_t<E>>(value), seed);
}

}  // namespace TolvaneCommon::Ui

// Stands outside the namespace because the macro specialises a template of Qt's global namespace,
// and so the type is written with its full name. RegisterQmlModule then registers it at run time.
Q_DECLARE_METATYPE(TolvaneCommon::Ui::IntercomOperationModeComment)
