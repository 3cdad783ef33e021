#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intercom/OperationMode.h"

namespace {

using namespace TolvaneCommon;
using S = IntercomConnectionState;
using M = IntercomOperationMode;
using E = IntercomStatePrimitiveEvent;

S Code(wchar_t c) {
  switch (c) {
    case L'O':
      return S::Off;
    case L'L':
      return S::Listen;
    case L'S':
      return S::Speak;
    case L'D':
      return S::Dialog;
    case L'T':
      return S::Tap;
    case L'V':
      return S::VoxControlled;
    default:
      return S::Disabled;  // 'X'
  }
}

// The classic switch of every mode from every state: the results of the listen event and of the
// speak event for the current states Off, Listen, Speak, Dialog, Tap and Disabled, in that order.
TEST(OperationMode, StateForEventOverEveryMode) {
  struct Row {
    M mode;
    const wchar_t* listen;
    const wchar_t* speak;
  };
  const Row rows[] = {
      {M::Any, L"OOOOOO", L"OOOOOO"},
      {M::Vox, L"VVVVVV", L"VVVVVV"},
      {M::ListenTap, L"TTTTLT", L"XXXXXL"},
      {M::ListenDialog, L"LLLLLL", L"DDDLDD"},
      {M::ListenTapDialog, L"TTTTLT", L"DDDLDD"},
      {M::OffListenDialog, L"LOLLLL", L"DDDODD"},
      {M::OffTapDialog, L"TTTTOT", L"DDDODD"},
      {M::OffListen, L"LOLLLL", L"XXXXXO"},
      {M::OffSpeak, L"XXXXXO", L"SSOSSS"},
      {M::OffDialog, L"XXXXXO", L"DDDODD"},
      {M::OffTap, L"TTTTOT", L"XXXXXO"},
      {M::ForcedOff, L"XXXXXO", L"XXXXXO"},
      {M::ForcedListen, L"XXXXXL", L"XXXXXL"},
      {M::ForcedTap, L"XXXXXT", L"XXXXXT"},
      {M::ForcedSpeak, L"XXXXXS", L"XXXXXS"},
      {M::ForcedDialog, L"XXXXXD", L"XXXXXD"},
      {M::IndependentDialog, L"LODSOO", L"SDOLDO"},
      {M::IndependentTapDialog, L"TTDSOO", L"SDOTDO"},
      {static_cast<M>(18), L"OOOOOO", L"OOOOOO"},
  };
  const S states[] = {S::Off, S::Listen, S::Speak, S::Dialog, S::Tap, S::Disabled};
  for (const Row& r : rows) {
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(GetConnectionStateForEvent(r.mode, states[i], E::ListenEvent), Code(r.listen[i]))
          << "mode " << int(r.mode) << " state " << int(states[i]) << " listen";
      EXPECT_EQ(GetConnectionStateForEvent(r.mode, states[i], E::SpeakEvent), Code(r.speak[i]))
          << "mode " << int(r.mode) << " state " << int(states[i]) << " speak";
    }
  }
  // Another event value: no effect, or the rest state where the current state is Disabled.
  EXPECT_EQ(GetConnectionStateForEvent(M::OffListenDialog, S::Listen, static_cast<E>(2)), S::Disabled);
  EXPECT_EQ(GetConnectionStateForEvent(M::OffListenDialog, S::Disabled, static_cast<E>(2)), S::Off);
  EXPECT_EQ(GetConnectionStateForEvent(M::IndependentDialog, S::Off, static_cast<E>(2)), S::Off);
}

TEST(OperationMode, TextsWithAliases) {
  EXPECT_EQ(StrToIntercomOperationMode(L"AlwaysListen"), M::ListenDialog);
  EXPECT_EQ(StrToIntercomOperationMode(L"Dialog"), M::OffListenDialog);
  EXPECT_EQ(StrToIntercomOperationMode(L"OnlyListen"), M::OffListen);
  EXPECT_EQ(StrToIntercomOperationMode(L"OnlySpeak"), M::OffSpeak);
  EXPECT_EQ(StrToIntercomOperationMode(L"Mute"), M::ForcedOff);
  EXPECT_EQ(StrToIntercomOperationMode(L""), M::ForcedOff);
  EXPECT_EQ(StrToIntercomOperationMode(L"IndependentTapDialog"), M::IndependentTapDialog);
  EXPECT_EQ(IntercomOperationModeToStr(M::ListenDialog), L"ListenDialog");
  EXPECT_EQ(ToWstring(M::OffListenDialog), L"OffListenDialog");
  EXPECT_EQ(IntercomOperationModeToStr(static_cast<M>(18)), L"");
}

TEST(OperationMode, ValidationDefaultsAndClasses) {
  EXPECT_EQ(ValidateConnectionState(M::OffTapDialog, S::Listen), S::Listen);
  EXPECT_EQ(ValidateConnectionState(M::OffListenDialog, S::Tap), S::Off);
  EXPECT_EQ(ValidateConnectionState(M::ListenTap, S::Dialog), S::Listen);
  EXPECT_EQ(ValidateConnectionState(M::Vox, S::Listen), S::VoxControlled);
  EXPECT_EQ(ValidateConnectionState(static_cast<M>(18), S::Dialog), S::Off);
  EXPECT_TRUE(IsConnectionStateAllowed(M::ListenTap, S::Disabled));
  EXPECT_TRUE(IsConnectionStateAllowed(M::IndependentTapDialog, S::Listen));
  EXPECT_FALSE(IsConnectionStateAllowed(M::IndependentDialog, S::Tap));
  EXPECT_EQ(GetDefaultConnectionState(M::Vox), S::VoxControlled);
  EXPECT_EQ(GetDefaultConnectionState(M::ForcedDialog), S::Dialog);
  EXPECT_EQ(GetDefaultConnectionState(static_cast<M>(18)), S::Off);
  EXPECT_TRUE(GetConStatesForOperMode(static_cast<M>(18)).empty());
  EXPECT_EQ(GetConStatesForOperMode(M::IndependentTapDialog), (std::vector<S>{S::Off, S::Tap, S::Speak, S::Dialog}));
  EXPECT_EQ(GetConStatesForIntercomPrimEvent(M::OffSpeak, E::SpeakEvent), S::Speak);
  EXPECT_EQ(GetConStatesForIntercomPrimEvent(M::Any, E::SpeakEvent), S::Speak);

  // Forced, controllable, speak control, listening-only and two-state sets.
  for (int m = 0; m <= 18; ++m) {
    const M mode = static_cast<M>(m);
    SCOPED_TRACE(m);
    EXPECT_EQ(IsOperationModeForced(mode), m >= 11 && m <= 15);
    EXPECT_EQ(IsOperationModeControllable(mode), m != 1 && !(m >= 11 && m <= 15));
    const bool speakControl = m == 3 || m == 4 || m == 5 || m == 6 || m == 8 || m == 9 || m == 16 || m == 17;
    EXPECT_EQ(IsSpeakControlModeAvailableForOperationMode(mode), speakControl);
    const bool onlyListen = m == 0 || m == 2 || m == 7 || m == 10 || m == 11 || m == 12 || m == 13 || m == 18;
    EXPECT_EQ(IsOnlyListenOperationMode(mode), onlyListen);
    const bool twoState = m == 1 || m == 2 || m == 3 || m == 7 || m == 8 || m == 9 || m == 10 || m == 18;
    EXPECT_EQ(IsTwoStateOperationMode(mode), twoState);
  }
}

TEST(OperationMode, NarrowingToOneDirection) {
  // Input only, output only, per mode 0..18.
  const M in[] = {M::Any,      M::Vox,         M::ForcedOff,  M::OffSpeak,   M::OffSpeak,
                  M::OffSpeak, M::OffSpeak,    M::ForcedOff,  M::OffSpeak,   M::OffSpeak,
                  M::ForcedOff, M::ForcedOff,  M::ForcedOff,  M::ForcedOff,  M::ForcedSpeak,
                  M::ForcedSpeak, M::OffSpeak, M::OffSpeak,   M::ForcedOff};
  const M out[] = {M::Any,       M::ForcedOff,    M::ListenTap,   M::ForcedListen, M::ListenTap,
                   M::OffListen, M::OffTap,       M::OffListen,   M::ForcedOff,    M::OffListen,
                   M::OffTap,    M::ForcedOff,    M::ForcedListen, M::ForcedTap,   M::ForcedOff,
                   M::ForcedListen, M::OffListen, M::OffTap,      M::ForcedOff};
  for (int m = 0; m <= 18; ++m) {
    EXPECT_EQ(GetOnlyInputConstrainedOperationMode(static_cast<M>(m)), in[m]) << m;
    EXPECT_EQ(GetOnlyOutputConstrainedOperationMode(static_cast<M>(m)), out[m]) << m;
  }
  EXPECT_EQ(StrengthenOperationModeWithIoMode(M::IndependentTapDialog, IntercomIoMode::Out), M::OffTap);
  EXPECT_EQ(StrengthenOperationModeWithIoMode(M::ListenDialog, IntercomIoMode::Io), M::ListenDialog);
  EXPECT_EQ(StrengthenOperationModeWithIoMode(M::ListenDialog, static_cast<IntercomIoMode>(3)), M::ForcedOff);

  using A = TolvaneCommon::EAudioIoMode;
  EXPECT_FALSE(IsOperationModeAllowed(M::Any, A::MonoIn, true));
  EXPECT_TRUE(IsOperationModeAllowed(M::OffSpeak, A::MonoIn, true));
  EXPECT_TRUE(IsOperationModeAllowed(M::OffListen, A::MonoIn, false));
  EXPECT_FALSE(IsOperationModeAllowed(M::OffSpeak, A::MonoIn, false));
  EXPECT_TRUE(IsOperationModeAllowed(M::ForcedTap, A::StereoOut, true));
  EXPECT_FALSE(IsOperationModeAllowed(static_cast<M>(18), A::StereoOut, true));
  for (int m = 0; m <= 18; ++m) EXPECT_TRUE(IsOperationModeAllowed(static_cast<M>(m), A::StereoIo, true));
  EXPECT_EQ(GetTelHybridOperationModeFromAudioIoMode(A::Default), M::OffDialog);
  EXPECT_EQ(GetTelHybridOperationModeFromAudioIoMode(A::StereoIn), M::OffSpeak);
  EXPECT_EQ(GetTelHybridOperationModeFromAudioIoMode(A::MonoOut), M::OffListen);
}

}  // namespace
