#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <typeinfo>
#include <string>
#include <vector>

#include "IntercomTestSupport.h"
#include "intercom/CallPageEnums.h"
#include "intercom/ConnectionKinds.h"
#include "intercom/ConnectionSubtype.h"
#include "intercom/DectRecords.h"
#include "intercom/IntercomEnums.h"
#include "intercom/IntercomSlot.h"
#include "intercom/MatrixRecords.h"
#include "intercom/SipAbonentInfo.h"
#include "intercom/SipRecords.h"
#include "intercom/TelephoneHybrid.h"
#include "intercom/TrunkTypes.h"

namespace {

using namespace TolvaneCommon;
using S = IntercomConnectionState;

S St(int n) { return static_cast<S>(n); }

TEST(IntercomEnums, SumOfTwoStates) {
  struct Case {
    S a, b, sum;
  };
  const Case cases[] = {
      {S::Listen, S::Speak, S::Dialog},     {S::Listen, S::Dialog, S::Dialog},   {S::Off, S::Listen, S::Listen},
      {S::Tap, S::Listen, S::Tap},          {S::Tap, S::Off, S::Tap},            {S::Tap, S::Speak, S::Dialog},
      {S::Tap, S::Dialog, S::Dialog},       {S::Tap, S::Tap, S::Tap},            {S::Disabled, S::Disabled, S::Off},
      {S::NoState, S::Speak, S::Speak},     {S::Speak, S::VoxControlled, S::Speak}, {S::VoxControlled, S::NoState, S::Off},
      {S::Tap, St(7), S::Off},              {S::Speak, S::Speak, S::Speak},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a + c.b, c.sum) << int(c.a) << "+" << int(c.b);
    EXPECT_EQ(c.b + c.a, c.sum) << int(c.b) << "+" << int(c.a);
  }
  S acc = S::Listen;
  acc += S::Speak;
  EXPECT_EQ(acc, S::Dialog);
}

TEST(IntercomEnums, GroupStateFold) {
  const auto fold = [](std::vector<S> members) {
    S acc = S::Off;
    for (S m : members) acc = ResolveIntercomGroupConnectionState(acc, m);
    return acc;
  };
  EXPECT_EQ(fold({S::Tap, S::Listen}), S::Listen);
  EXPECT_EQ(fold({S::Listen, S::Speak}), S::Dialog);
  EXPECT_EQ(fold({S::Speak, S::Listen}), S::Dialog);
  EXPECT_EQ(fold({S::Tap}), S::Off);
  EXPECT_EQ(fold({S::Speak, S::Off, S::Speak}), S::Speak);
  EXPECT_EQ(fold({S::Dialog, S::Off}), S::Dialog);
  EXPECT_EQ(fold({}), S::Off);
}

TEST(IntercomEnums, StateBitsAndTurningOff) {
  EXPECT_EQ(TurnOffSpeaking(S::Tap), S::Tap);
  EXPECT_EQ(TurnOffSpeaking(S::Dialog), S::Listen);
  EXPECT_EQ(TurnOffListening(S::Dialog), S::Speak);
  EXPECT_EQ(TurnOffListening(S::Listen), S::Off);
  EXPECT_TRUE(IsListeningState(S::Dialog));
  EXPECT_FALSE(IsSpeakingState(S::Tap));
}

// Every text table: exact case, the miss value, and aliases read but never written.
TEST(IntercomEnums, TextTables) {
  struct Row {
    std::wstring written;                        // the value's text
    std::function<std::wstring()> write;         // writes the value
    std::function<int(const std::wstring&)> read;  // reads a text as a number
    int value;
    int miss;  // what an unknown text reads as
  };
  const auto n = [](auto v) { return static_cast<int>(v); };
  const std::vector<Row> rows = {
      {L"Listen", [] { return IntercomConnectionStateToStr(S::Listen); },
       [&](auto& t) { return n(StrToIntercomConnectionState(t)); }, 1, 0},
      {L"Disabled", [] { return ToWstr(S::Disabled); }, [&](auto& t) { return n(StrToIntercomConnectionState(t)); }, 240, 0},
      {L"TappingDialog", [] { return IntercomDialogModeToStr(IntercomDialogMode::TappingDialog); },
       [&](auto& t) { return n(StrToIntercomDialogMode(t)); }, 1, 0},
      {L"Out", [] { return ToWstring(IntercomIoMode::Out); }, [&](auto& t) { return n(ToIntercomIoMode(t)); }, 2, 0},
      {L"InGroupExternal", [] { return IntercomRoleToStr(IntercomRole::InGroupExternal); },
       [&](auto& t) { return n(StrToIntercomRole(t)); }, 9, 0},
      {L"TapDeviceIn", [] { return IntercomTapModeToStr(IntercomTapMode::TapDeviceIn); },
       [&](auto& t) { return n(StrToIntercomTapMode(t)); }, 5, 3},
      {L"TapSpeak", [] { return ToWstring(IntercomVoxMode::TapSpeak); }, [&](auto& t) { return n(StrToIntercomVoxMode(t)); },
       0x204, 0x301},
      {L"Group", [] { return IntercomAbonentTypeToStr(IntercomAbonentTypes::Group); },
       [&](auto& t) { return n(StrToIntercomAbonentType(t)); }, 1, 0},
      {L"GroupConnection", [] { return IntercomConnectionTypeToStr(IntercomConnectionType::GroupConnection); },
       [&](auto& t) { return n(StrToIntercomConnectionType(t)); }, 1, 0},
      {L"Intercom", [] { return IntercomCommutationTypeToStr(IntercomCommutationType::Intercom); },
       [&](auto& t) { return n(StrToIntercomCommutationType(t)); }, 1, 0},
      {L"Unavailable", [] { return IntercomSpeakControlModeToStr(IntercomSpeakControlMode::Unavailable); },
       [&](auto& t) { return n(StrToIntercomSpeakControlMode(t)); }, 3, 0},
      {L"Cycle", [] { return ToStr(IntercomStateControlMode::Cycle); },
       [&](auto& t) { return n(ToIntercomStateControlMode(t)); }, 1, 0},
      {L"Proxy", [] { return EIntercomConnectionSubtypeToStr(EIntercomConnectionSubtype::Proxy); },
       [&](auto& t) { return n(EIntercomConnectionSubtypeFromstr(t)); }, 4, 0},
      {L"Replication", [] { return IntercomConnectionAutoTypeToStr(IntercomConnectionAutoType::Replication); },
       [&](auto& t) { return n(StrToIntercomConnectionAutoType(t)); }, 5, 0},
      {L"Master", [] { return IntercomConnectionAutoTypeToStr(IntercomConnectionAutoType::Master); },
       [&](auto& t) { return n(StrToIntercomConnectionAutoType(t)); }, 6, 0},
      {L"Hold", [] { return CommutatorTapControlModeToStr(CommutatorTapControlMode::Hold); },
       [&](auto& t) { return n(StrToCommutatorTapControlMode(t)); }, 2, 1},
      {L"Destination", [] { return CommutatorSlotTypeToStr(CommutatorSlotType::Destination); },
       [&](auto& t) { return n(StrToCommutatorSlotType(t)); }, 1, 0},
      {L"FlashingScreen", [] { return SourceTransmissionMode2Str(SourceTransmissionMode::FlashingScreen); },
       [&](auto& t) { return n(Str2SourceTransmissionMode(t)); }, 2, 0},
      {L"FlashingIcon", [] { return IncomingConnectionIndicationToStr(EIncomingConnectionIndication::FlashingIcon); },
       [&](auto& t) { return n(StrToIncomingConnectionIndication(t)); }, 1, 0},
      {L"SetSpeakControlMode", [] { return EConnectionSpecialAbilityToStr(EConnectionSpecialAbility::SetSpeakControlMode); },
       [&](auto& t) { return n(StrToEConnectionSpecialAbility(t)); }, 10, 0},
      {L"MissedCall", [] { return IntercomCallStateToStr(IntercomCallState::MissedCall); },
       [&](auto& t) { return n(StrToIntercomCallState(t)); }, 4, 0},
      {L"NotDevice", [] { return LastSrcDialogChangingToStr(LastSrcDialogChanging::NotDevice); },
       [&](auto& t) { return n(StrToLastSrcDialogChanging(t)); }, 1, 0},
      {L"MixSpeak", [] { return PflTypeToStr(PflType::MixSpeak); }, [&](auto& t) { return n(StrToPflType(t)); }, 9, 0},
      {L"Conversation", [] { return SipStatus2Str(SipStatus::Conversation); },
       [&](auto& t) { return n(Str2SipStatus(t)); }, 4, 0},
      {L"TLS6", [] { return SipTransportInfo::SipTransportType2Str(SipTransportType::TLS6); },
       [&](auto& t) { return n(SipTransportInfo::SipTransportStr2Type(t)); }, 131, 0},
      {L"Reject", [] { return SipCallActionOnBusyAbonent2Str(CallActionOnBusyAbonent::Reject); },
       [&](auto& t) { return n(Str2CallActionOnBusyAbonent(t)); }, 1, 0},
      {L"NONE", [] { return SipCallState2Str(SipCallState::NONE); }, [&](auto& t) { return n(Str2SipCallState(t)); }, 0, 0},
      {L"DISCONNECTED", [] { return SipCallState2Str(SipCallState::DISCONNECTED); },
       [&](auto& t) { return n(Str2SipCallState(t)); }, 6, 0},
      {L"Program", [] { return Kp401ModeToStr(Kp401Mode::Program); }, [&](auto& t) { return n(StrToKp401Mode(t)); }, 1, 0},
      {L"Combined", [] { return PageSwitchingMode2Str(EPageSwitchingMode::Combined); },
       [&](auto& t) { return n(Str2PageSwitchingMode(t)); }, 2, 0},
      {L"SwitchPartnerIgnoringStateInConnections",
       [] { return Kp4xxIsolatedPageModeToStr(Kp4xxIsolatedPageMode::SwitchPartnerIgnoringStateInConnections); },
       [&](auto& t) { return n(StrToKp4xxIsolatedPageMode(t)); }, 2, 0},
      {L"Emulator", [] { return Kp4xxDeviceClassToStr(Kp4xxDeviceClass::Emulator); },
       [&](auto& t) { return n(StrToKp4xxDeviceClass(t)); }, 1, 0},
      {L"Router", [] { return DectAbonentTypeToStr(DectAbonentType::Router); },
       [&](auto& t) { return n(StrToDectAbonentType(t)); }, 1, 0},
      {L"OffAir", [] { return TelHybridOnAirState2Str(TelHybridOnAirState::OffAir); },
       [&](auto& t) { return n(Str2TelHybridOnAirState(t)); }, 1, 0},
      {L"On", [] { return TelHybridConferenceMode2Str(TelHybridConferenceMode::On); },
       [&](auto& t) { return n(Str2TelHybridConferenceMode(t)); }, 1, 0},
      {L"Auto", [] { return ToWstring(TelephoneHybridAirSwitchMode::Auto); },
       [&](auto& t) { return n(ToTelephoneHybridAirSwitchMode(t)); }, 1, 0},
      {L"On", [] { return TelephoneHybridCallAutoHangupToStr(TelephoneHybridCallAutoHangup::On); },
       [&](auto& t) { return n(StrToTelephoneHybridCallAutoHangup(t)); }, 1, 0},
      {L"Unknown", [] { return ToWstring(TrunkRole::Unknown); }, [&](auto& t) { return n(ToTrunkRole(t)); }, 2, 0},
      {L"Proxy", [] { return ToWstring(TrunkOperationMode::Proxy); }, [&](auto& t) { return n(ToTrunkOperationMode(t)); }, 1, 0},
      {L"Info", [] { return ErrorNotifySeverityToStr(ErrorNotifySeverity::Info); },
       [&](auto& t) { return n(StrToErrorNotifySeverity(t)); }, 2, 0},
      {L"NetConnected", [] { return IntercomNetworkStatusToStr(IntercomNetworkStatus::NetConnected); },
       [&](auto& t) { return n(StrToIntercomNetworkStatus(t)); }, 1, 0},
      {L"WithoutControl", [] { return IntercomPartnerCapsToStr(IntercomPartnerCaps::WithoutControl); },
       [&](auto& t) { return n(StrToIntercomPartnerCaps(t)); }, 1, 0},
      {L"PreAssigned", [] { return IntercomAbonentCellTypeToStr(IntercomAbonentCellTypes::PreAssigned); },
       [&](auto& t) { return n(StrToIntercomAbonentCellType(t)); }, 2, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(text::UTF16_UTF8(r.written));
    EXPECT_EQ(r.write(), r.written);
    EXPECT_EQ(r.read(r.written), r.value);
    std::wstring lower = r.written;
    for (auto& c : lower) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (lower != r.written) {
      EXPECT_EQ(r.read(lower), r.miss);
    }
    EXPECT_EQ(r.read(L" " + r.written), r.miss);
    EXPECT_EQ(r.read(L""), r.miss);
  }
  // Aliases read but are never written.
  EXPECT_EQ(StrToIntercomRole(L"InGroupReturn"), IntercomRole::InGroupExternal);
  EXPECT_EQ(StrToIntercomRoleOpt(L"InGroupReturn"), IntercomRole::InGroupExternal);
  EXPECT_EQ(StrToIntercomAbonentType(L"GatewayChannel"), IntercomAbonentTypes::Abonent);
  EXPECT_EQ(StrOptToIntercomAbonentTypeOpt(L"GatewayChannel"), IntercomAbonentTypes::Abonent);
  EXPECT_FALSE(StrOptToIntercomAbonentTypeOpt(std::nullopt).has_value());
  EXPECT_FALSE(StrToIntercomConnectionStateOpt(L"listen").has_value());
  // Values without a text write the empty text.
  EXPECT_EQ(IntercomConnectionStateToStr(S::VoxControlled), L"");
  EXPECT_EQ(IntercomConnectionStateToStr(S::NoState), L"");
  EXPECT_EQ(SipTransportInfo::SipTransportType2Str(static_cast<SipTransportType>(4)), L"");
  EXPECT_EQ(ErrorNotifySeverityToStr(static_cast<ErrorNotifySeverity>(3)), L"");
  EXPECT_EQ(Kp4xxDeviceClassToStr(static_cast<Kp4xxDeviceClass>(2)), L"");
  EXPECT_EQ(EConnectionSpecialAbilityToStr(EConnectionSpecialAbility::NoAbility), L"");
  EXPECT_EQ(StrToEConnectionSpecialAbility(L""), EConnectionSpecialAbility::NoAbility);
  EXPECT_EQ(Str2GroupVisualRepresentationType(L"Group"), EGroupVisualRepresentationType::Group);
  EXPECT_FALSE(Str2GroupVisualRepresentationType(L"group").has_value());
  EXPECT_EQ(StrToPageSwitchingModeOpt(L"Shift"), EPageSwitchingMode::Shift);
  EXPECT_FALSE(StrToPageSwitchingModeOpt(L"shift").has_value());
  EXPECT_FALSE(StrOpt2SourceTransmissionModeOpt(std::nullopt).has_value());
  EXPECT_EQ(StrOpt2SourceTransmissionModeOpt(L"ToAll"), SourceTransmissionMode::ToAll);
  EXPECT_EQ(OptToTrunkRoleOpt(L"Partner"), TrunkRole::Partner);
  EXPECT_FALSE(OptToTrunkOperationModeOpt(L"proxy").has_value());
  EXPECT_EQ(StrOptToIntercomConnectionAutoTypeOpt(L"Master"), IntercomConnectionAutoType::Master);
}

TEST(IntercomEnums, SlotKindsAreOffsetByOne) {
  using K = IntercomSlot::EIntercomSlotType;
  EXPECT_EQ(IntercomSlot::EChannelSlotTypeToStr(K::Permanent), L"Permanent");
  EXPECT_EQ(IntercomSlot::EChannelSlotTypeFromStr(L"Slot"), K::Slot);
  EXPECT_FALSE(IntercomSlot::EChannelSlotTypeFromStr(L"slot").has_value());
  EXPECT_EQ(EFreeChannelSlotTypeFromStr(L"Invisible"), EFreeChannelSlotType::Invisible);
  EXPECT_EQ(IntercomSlot::ChannelTypeToSlotType(EFreeChannelSlotType::Temporary), K::Temporary);
  EXPECT_EQ(IntercomSlot::ChannelTypeToSlotType(static_cast<EFreeChannelSlotType>(5)), K::Permanent);
  EXPECT_EQ(IntercomSlot::SlotTypeToChannelType(K::Invisible), EFreeChannelSlotType::Invisible);
  EXPECT_THROW(IntercomSlot::SlotTypeToChannelType(K::Slot), std::bad_cast);
}

TEST(IntercomEnums, CallStateInverseAndSipState) {
  for (int i = 0; i <= 5; ++i) {
    const auto s = static_cast<IntercomCallState>(i);
    EXPECT_EQ(GetInverseIntercomCallState(GetInverseIntercomCallState(s)), s);
  }
  EXPECT_EQ(GetInverseIntercomCallState(IntercomCallState::NoAnswer), IntercomCallState::MissedCall);
  EXPECT_EQ(GetInverseIntercomCallState(static_cast<IntercomCallState>(200)), IntercomCallState::Initial);
  EXPECT_EQ(SipStatus2IntercomState(SipStatus::Connecting), S::Dialog);
  EXPECT_EQ(SipStatus2IntercomState(SipStatus::Online), S::Off);
  const auto all = AllSipStatuses();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all.front(), SipStatus::Disabled);
  EXPECT_EQ(all.back(), SipStatus::Conversation);
}

TEST(IntercomEnums, RoleTapIoAndVoxRules) {
  EXPECT_TRUE(IsSuppressingRole(IntercomRole::InGroupMaster));
  EXPECT_FALSE(IsSuppressedRole(IntercomRole::InGroupMaster));
  const IntercomRole replication = IntercomRole::ReplicationMaster;
  EXPECT_FALSE(IsDefaultRole(replication) || IsNeutralRole(replication) || IsSuppressedRole(replication) ||
               IsSuppressingRole(replication));
  EXPECT_TRUE(IsNeutralRole(IntercomRole::Reporter));
  EXPECT_TRUE(IsSuppressedRole(IntercomRole::InGroupOut));
  for (std::uint64_t r = 11; r < 20; ++r) EXPECT_FALSE(IsSuppressedRole(IntercomRoleFromIndex(r)));
  EXPECT_EQ(IntercomRoleToIndex(IntercomRole::Reporter), 6u);

  using T = IntercomTapMode;
  using A = TolvaneCommon::EAudioIoMode;
  EXPECT_TRUE(IsTapModeValid(A::MonoIn, T::TapDeviceIn));
  EXPECT_FALSE(IsTapModeValid(A::MonoIn, T::TapOut));
  EXPECT_FALSE(IsTapModeValid(A::MonoOut, T::TapAbonent));
  EXPECT_TRUE(IsTapModeValid(A::Default, T::TapDevice));
  for (int bad : {4, 6, 0}) EXPECT_FALSE(IsTapModeValid(A::StereoIo, static_cast<T>(bad)));
  EXPECT_TRUE(IsTapForced(T::TapDeviceIn));
  EXPECT_TRUE(IsTapDevice(T::TapDevice));
  EXPECT_FALSE(IsTapDevice(T::TapDeviceIn));

  using IO = IntercomIoMode;
  EXPECT_TRUE(IsIntercomIoModesCompatible(IO::In, IO::Out));
  EXPECT_FALSE(IsIntercomIoModesCompatible(IO::Io, IO::In));
  EXPECT_EQ(GetPairedIntercomIoMode(IO::Io), IO::Io);
  EXPECT_EQ(GetPairedIntercomIoMode(IO::In), IO::Out);
  EXPECT_EQ(GetIntercomIoMode(A::StereoOut), IO::Out);
  EXPECT_EQ(GetIntercomIoMode(A::Default), IO::Io);

  using V = IntercomVoxMode;
  EXPECT_EQ(ValidateConnectionState(V::TapDialog, S::Listen), S::Tap);
  EXPECT_EQ(ValidateConnectionState(V::TapDialog, S::Dialog), S::Dialog);
  EXPECT_EQ(StrengthenVoxModeWithIoMode(V::ListenDialog, IO::In), V::OffSpeak);
  EXPECT_EQ(StrengthenVoxModeWithIoMode(V::ListenDialog, IO::Out), V::ListenDialog);
}

}  // namespace
