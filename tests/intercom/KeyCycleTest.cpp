#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "IntercomTestSupport.h"
#include "intercom/KeyCycle.h"

namespace {

using namespace TolvaneCommon;
using S = IntercomConnectionState;
using M = IntercomOperationMode;
using E = IntercomStatePrimitiveEvent;
using D = IntercomDialogMode;
constexpr D LD = D::ListeningDialog;
constexpr D TD = D::TappingDialog;

IntercomState CycleState(M mode, S state, D dialog) {
  IntercomState s;
  s.SetStateControlMode(IntercomStateControlMode::Cycle);
  s.SetOperationMode(mode);
  s.SetConnectionState(state);
  s.SetDialogMode(dialog);
  return s;
}

// Every operation mode and current state of the panel cycle: the state and dialog mode after a
// listen and after a speak press.
TEST(KeyCycle, PanelCycleOverEveryModeAndState) {
  struct Row {
    M mode;
    S state;
    D dialog;
    S listen;
    D listenDialog;
    S speak;
    D speakDialog;
  };
  const Row rows[] = {
      {M::ListenTap, S::Listen, LD, S::Tap, LD, S::Listen, LD},
      {M::ListenTap, S::Tap, TD, S::Listen, LD, S::Tap, TD},
      {M::ListenDialog, S::Listen, LD, S::Listen, LD, S::Dialog, LD},
      {M::ListenDialog, S::Dialog, TD, S::Dialog, TD, S::Listen, LD},
      {M::ListenTapDialog, S::Listen, LD, S::Tap, TD, S::Dialog, LD},
      {M::ListenTapDialog, S::Tap, TD, S::Listen, LD, S::Dialog, TD},
      {M::ListenTapDialog, S::Dialog, LD, S::Dialog, TD, S::Listen, LD},
      {M::ListenTapDialog, S::Dialog, TD, S::Dialog, LD, S::Tap, TD},
      {M::OffListenDialog, S::Off, TD, S::Listen, LD, S::Dialog, LD},
      {M::OffListenDialog, S::Listen, LD, S::Off, LD, S::Dialog, LD},
      {M::OffListenDialog, S::Dialog, TD, S::Off, LD, S::Listen, LD},
      {M::OffTapDialog, S::Off, LD, S::Listen, LD, S::Dialog, LD},
      {M::OffTapDialog, S::Listen, LD, S::Tap, TD, S::Dialog, LD},
      {M::OffTapDialog, S::Tap, TD, S::Off, LD, S::Dialog, TD},
      {M::OffTapDialog, S::Dialog, LD, S::Dialog, TD, S::Listen, LD},
      {M::OffTapDialog, S::Dialog, TD, S::Off, LD, S::Tap, TD},
      {M::OffListen, S::Off, TD, S::Listen, LD, S::Off, TD},
      {M::OffListen, S::Listen, LD, S::Off, LD, S::Listen, LD},
      {M::OffSpeak, S::Off, LD, S::Off, LD, S::Speak, LD},
      {M::OffSpeak, S::Speak, TD, S::Speak, TD, S::Off, LD},
      {M::OffDialog, S::Off, LD, S::Dialog, LD, S::Dialog, LD},
      {M::OffDialog, S::Dialog, TD, S::Off, LD, S::Off, LD},
      {M::OffTap, S::Off, LD, S::Tap, LD, S::Off, LD},
      {M::OffTap, S::Tap, TD, S::Off, LD, S::Tap, TD},
      {M::IndependentDialog, S::Off, LD, S::Listen, LD, S::Speak, LD},
      {M::IndependentDialog, S::Listen, LD, S::Off, LD, S::Dialog, LD},
      {M::IndependentDialog, S::Speak, LD, S::Dialog, LD, S::Off, LD},
      {M::IndependentDialog, S::Dialog, TD, S::Speak, LD, S::Listen, LD},
      {M::IndependentTapDialog, S::Off, LD, S::Listen, LD, S::Speak, TD},
      {M::IndependentTapDialog, S::Listen, LD, S::Tap, TD, S::Dialog, LD},
      {M::IndependentTapDialog, S::Tap, TD, S::Off, LD, S::Dialog, TD},
      {M::IndependentTapDialog, S::Speak, LD, S::Dialog, LD, S::Off, LD},
      {M::IndependentTapDialog, S::Dialog, LD, S::Dialog, TD, S::Listen, LD},
      {M::IndependentTapDialog, S::Dialog, TD, S::Speak, LD, S::Tap, TD},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "mode " << int(r.mode) << " state " << int(r.state) << " dialog "
                                      << int(r.dialog));
    const IntercomState s = CycleState(r.mode, r.state, r.dialog);
    ASSERT_EQ(s.GetConnectionState(), r.state);
    const IntercomState afterListen = CycleControlMode(s).On(E::ListenEvent);
    EXPECT_EQ(afterListen.GetConnectionState(), r.listen);
    EXPECT_EQ(afterListen.GetDialogMode(), r.listenDialog);
    const IntercomState afterSpeak = CycleControlMode(s).On(E::SpeakEvent);
    EXPECT_EQ(afterSpeak.GetConnectionState(), r.speak);
    EXPECT_EQ(afterSpeak.GetDialogMode(), r.speakDialog);
    EXPECT_EQ(CycleControlMode(s).On(static_cast<E>(5)), s);
    EXPECT_EQ(afterListen.GetRole(), s.GetRole());
  }
  // Modes without a strategy leave the state as it is.
  for (M mode : {M::Any, M::Vox, M::ForcedOff, M::ForcedListen, M::ForcedTap, M::ForcedSpeak, M::ForcedDialog}) {
    const IntercomState s = CycleState(mode, S::Off, TD);
    EXPECT_EQ(CycleControlMode(s).On(E::ListenEvent), s);
    EXPECT_EQ(CycleControlMode(s).On(E::SpeakEvent), s);
  }
  // The switch under cycle control replaces the state and answers true even when nothing moved.
  IntercomState forced = CycleState(M::ForcedListen, S::Listen, LD);
  EXPECT_TRUE(forced.SwitchConnectionState(E::ListenEvent, SwitchConnectionStateHint::NoHint));
  IntercomState panel = CycleState(M::ListenTapDialog, S::Tap, TD);
  EXPECT_TRUE(panel.SwitchConnectionState(E::SpeakEvent, SwitchConnectionStateHint::NoHint));
  EXPECT_EQ(panel.GetConnectionState(), S::Dialog);
  EXPECT_TRUE(panel.SwitchConnectionState(E::SpeakEvent, SwitchConnectionStateHint::NoHint));
  EXPECT_EQ(panel.GetConnectionState(), S::Tap);
  EXPECT_EQ(panel.GetDialogMode(), TD);
}

TEST(KeyCycle, BeltpackRings) {
  using Step = std::pair<S, D>;
  struct Ring {
    M mode;
    std::vector<Step> steps;  // from the first, one press a step
  };
  const std::vector<Ring> rings = {
      {M::ListenTap, {{S::Listen, LD}, {S::Tap, LD}, {S::Listen, LD}}},
      {M::ListenDialog, {{S::Listen, TD}, {S::Dialog, LD}, {S::Listen, LD}}},
      {M::ListenTapDialog, {{S::Listen, LD}, {S::Tap, LD}, {S::Dialog, TD}, {S::Dialog, LD}, {S::Listen, LD}}},
      {M::OffListenDialog, {{S::Off, TD}, {S::Listen, TD}, {S::Dialog, LD}, {S::Off, LD}}},
      {M::OffTapDialog, {{S::Off, LD}, {S::Listen, LD}, {S::Tap, LD}, {S::Dialog, TD}, {S::Dialog, LD}, {S::Off, LD}}},
      {M::OffListen, {{S::Off, LD}, {S::Listen, LD}, {S::Off, LD}}},
      {M::OffSpeak, {{S::Off, TD}, {S::Speak, TD}, {S::Off, TD}}},
      {M::OffDialog, {{S::Off, TD}, {S::Dialog, LD}, {S::Off, LD}}},
      {M::OffTap, {{S::Off, LD}, {S::Tap, LD}, {S::Off, LD}}},
      {M::IndependentDialog, {{S::Off, LD}, {S::Listen, LD}, {S::Speak, LD}, {S::Dialog, LD}, {S::Off, LD}}},
      {M::IndependentTapDialog,
       {{S::Off, LD}, {S::Listen, LD}, {S::Tap, LD}, {S::Speak, LD}, {S::Dialog, LD}, {S::Dialog, TD}, {S::Off, TD}}},
  };
  for (const Ring& ring : rings) {
    IntercomState s = CycleState(ring.mode, ring.steps.front().first, ring.steps.front().second);
    for (std::size_t i = 1; i < ring.steps.size(); ++i) {
      // The key event is not read.
      const E event = static_cast<E>(i % 3);
      ASSERT_TRUE(s.SwitchConnectionState(event, SwitchConnectionStateHint::Beltpack));
      EXPECT_EQ(s.GetConnectionState(), ring.steps[i].first) << "mode " << int(ring.mode) << " step " << i;
      EXPECT_EQ(s.GetDialogMode(), ring.steps[i].second) << "mode " << int(ring.mode) << " step " << i;
    }
  }
}

TEST(KeyCycle, BeltpackStateOutsideTheRingIsReported) {
  intercomtest::LogCapture log;
  // A Dialog state whose dialog mode is neither of the two: not on the OffTapDialog ring.
  const IntercomState odd = CycleState(M::OffTapDialog, S::Dialog, static_cast<D>(7));
  EXPECT_EQ(BeltpackCycleControlMode(odd).On(E::ListenEvent), odd);
  EXPECT_EQ(log.CountWith(L"Invalid connection state"), 1u);
  EXPECT_EQ(log.CountWith(L"ResolveOffTapDialog"), 1u);
  // Modes without a ring: unchanged and silent.
  for (M mode : {M::ForcedDialog, M::Any, M::Vox}) {
    const IntercomState s = CycleState(mode, S::Off, LD);
    EXPECT_EQ(BeltpackCycleControlMode(s).On(E::SpeakEvent), s);
  }
  EXPECT_EQ(log.CountWith(L"Invalid connection state"), 1u);
}

}  // namespace
