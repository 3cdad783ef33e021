#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "IntercomTestSupport.h"
#include "intercom/IntercomState.h"

namespace {

using namespace TolvaneCommon;
using intercomtest::Json;
using S = IntercomConnectionState;
using M = IntercomOperationMode;
using E = IntercomStatePrimitiveEvent;
using D = IntercomDialogMode;

IntercomState InMode(M mode, S state) {
  IntercomState s;
  s.SetOperationMode(mode);
  s.SetConnectionState(state);
  return s;
}

bool Press(IntercomState& s, E event) { return s.SwitchConnectionState(event, SwitchConnectionStateHint::NoHint); }

TEST(IntercomState, SettersKeepTheStateAllowed) {
  IntercomState s;
  EXPECT_FALSE(s.SetOperationMode(M::ListenDialog));
  EXPECT_EQ(s.GetConnectionState(), S::Listen);

  for (int m = 0; m <= 17; ++m) {
    IntercomState any = InMode(static_cast<M>(m), S::Off);
    const IntercomState before = any;
    EXPECT_FALSE(any.SetConnectionState(S::Disabled)) << m;
    EXPECT_EQ(any, before) << m;
  }

  IntercomState forced = InMode(M::ForcedDialog, S::Dialog);
  forced.SetDialogMode(D::TappingDialog);
  EXPECT_FALSE(forced.SetConnectionState(S::Speak));
  EXPECT_EQ(forced.GetConnectionState(), S::Dialog);
  EXPECT_EQ(forced.GetDialogMode(), D::ListeningDialog);

  IntercomState offTap = InMode(M::OffTapDialog, S::Off);
  EXPECT_TRUE(offTap.SetConnectionState(S::Listen));
  EXPECT_TRUE(offTap.SetConnectionState(S::Dialog));
  EXPECT_EQ(offTap.GetDialogMode(), D::TappingDialog);

  IntercomState listenTap = InMode(M::ListenTapDialog, S::Listen);
  EXPECT_TRUE(listenTap.SetConnectionState(S::Dialog));
  EXPECT_EQ(listenTap.GetDialogMode(), D::ListeningDialog);

  IntercomState vox = InMode(M::Vox, S::Off);
  vox.SetVoxMode(IntercomVoxMode::ListenDialog);
  EXPECT_FALSE(vox.SetConnectionState(S::Speak));
  EXPECT_EQ(vox.GetConnectionState(), S::Listen);  // the silent state
  EXPECT_FALSE(vox.SetVoxMode(IntercomVoxMode::OffSpeak));
  EXPECT_EQ(vox.GetConnectionState(), S::Listen);  // stored only
}

TEST(IntercomState, ClassicSwitching) {
  IntercomState s = InMode(M::OffListenDialog, S::Off);
  EXPECT_TRUE(Press(s, E::SpeakEvent));
  EXPECT_EQ(s.GetConnectionState(), S::Dialog);
  EXPECT_EQ(s.GetDialogMode(), D::ListeningDialog);
  EXPECT_TRUE(Press(s, E::ListenEvent));
  EXPECT_EQ(s.GetConnectionState(), S::Listen);
  EXPECT_TRUE(Press(s, E::ListenEvent));
  EXPECT_EQ(s.GetConnectionState(), S::Off);

  IntercomState tap = InMode(M::ListenTapDialog, S::Listen);
  EXPECT_TRUE(Press(tap, E::ListenEvent));
  EXPECT_EQ(tap.GetConnectionState(), S::Tap);
  EXPECT_TRUE(Press(tap, E::SpeakEvent));
  EXPECT_EQ(tap.GetConnectionState(), S::Dialog);
  EXPECT_EQ(tap.GetDialogMode(), D::TappingDialog);
  EXPECT_TRUE(tap.IsTapping());

  IntercomState listenTap = InMode(M::ListenTap, S::Listen);
  EXPECT_FALSE(Press(listenTap, E::SpeakEvent));
  EXPECT_EQ(listenTap.GetConnectionState(), S::Listen);
  IntercomState forced = InMode(M::ForcedOff, S::Off);
  EXPECT_FALSE(Press(forced, E::ListenEvent));
  EXPECT_FALSE(Press(forced, E::SpeakEvent));
  IntercomState any = InMode(M::Any, S::Dialog);
  EXPECT_TRUE(Press(any, E::ListenEvent));
  EXPECT_EQ(any.GetConnectionState(), S::Off);

  IntercomState vox = InMode(M::Vox, S::Listen);
  EXPECT_FALSE(Press(vox, E::SpeakEvent));
  EXPECT_EQ(vox.GetConnectionState(), S::Listen);
  EXPECT_TRUE(vox.OnVoxSilenceStateChanged(false));
  EXPECT_EQ(vox.GetConnectionState(), S::Dialog);
  EXPECT_FALSE(vox.OnVoxSilenceStateChanged(false));
  IntercomState notVox = InMode(M::OffDialog, S::Off);
  EXPECT_FALSE(notVox.OnVoxSilenceStateChanged(false));

  IntercomState control = InMode(M::OffListenDialog, S::Off);
  control.SetStateControlMode(static_cast<IntercomStateControlMode>(5));
  EXPECT_FALSE(Press(control, E::ListenEvent));
}

TEST(IntercomState, SpeakSubtractionAndSpeakControl) {
  IntercomState s = InMode(M::OffListenDialog, S::Dialog);
  s.SetDialogMode(D::TappingDialog);
  EXPECT_EQ(s.GetSpeakSubtractedConnectionState(), S::Off);  // Tap is refused by the mode
  s.SetDialogMode(D::ListeningDialog);
  EXPECT_EQ(s.GetSpeakSubtractedConnectionState(), S::Listen);

  EXPECT_FALSE(s.SetSpeakControlMode(IntercomSpeakControlMode::Hold));
  EXPECT_EQ(s.GetConnectionState(), S::Listen);
  EXPECT_TRUE(s.SetSpeakControlMode(IntercomSpeakControlMode::Hold));

  IntercomState forced = InMode(M::ForcedDialog, S::Dialog);
  EXPECT_TRUE(forced.SetSpeakControlMode(IntercomSpeakControlMode::Click));
  EXPECT_EQ(forced.GetConnectionState(), S::Dialog);
  EXPECT_EQ(forced.GetSpeakControlMode(), IntercomSpeakControlMode::Click);

  EXPECT_TRUE(InMode(M::OffListenDialog, S::Off).CanListenButNotListening());
  EXPECT_FALSE(InMode(M::OffSpeak, S::Off).CanListenButNotListening());
  EXPECT_FALSE(InMode(M::OffListenDialog, S::Listen).CanListenButNotListening());
}

TEST(IntercomState, JsonFormAndClear) {
  IntercomState fresh;
  ASSERT_TRUE(fresh.SetFromJson(Json(L"{}")));
  EXPECT_EQ(fresh, IntercomState());
  EXPECT_TRUE(fresh.SetFromJson(Json(L"7")));
  EXPECT_EQ(fresh, IntercomState());

  IntercomState muted;
  muted.SetFromJson(Json(LR"({"OperationMode":"Mute","SpeakControlMode":"Sometimes"})"));
  EXPECT_EQ(muted.GetOperationMode(), M::ForcedOff);
  EXPECT_EQ(muted.GetSpeakControlMode(), IntercomSpeakControlMode::Auto);

  IntercomState s = InMode(M::IndependentTapDialog, S::Off);
  s.SetRole(IntercomRole::InGroupMaster);
  s.SetTapMode(IntercomTapMode::TapDevice);
  s.SetStateControlMode(IntercomStateControlMode::Cycle);
  s.SetSpeakControlMode(IntercomSpeakControlMode::Hold);
  s.SetConnectionState(S::Speak);
  s.SetDialogMode(D::TappingDialog);
  JSON::Value out = Json(LR"({"Other":1})");
  s.GetToJson(out);
  EXPECT_EQ(out.GetString(),
            LR"({"ConnectState":"Speak","DialogMode":"TappingDialog","OperationMode":"IndependentTapDialog",)"
            LR"("Other":1,"Role":"InGroupMaster","SpeakControlMode":"Hold","StateControlMode":"Cycle",)"
            LR"("TapMode":"TapDevice","VoxMode":"ListenDialog"})");
  IntercomState back;
  ASSERT_TRUE(back.SetFromJson(out));
  EXPECT_EQ(back, s);
  EXPECT_EQ(IntercomState(s.ToIntercomStateData()), s);

  // A refused state ends as the mode's rest state.
  IntercomState refused;
  refused.SetFromJson(Json(LR"({"OperationMode":"ListenTap","ConnectState":"Dialog"})"));
  EXPECT_EQ(refused.GetConnectionState(), S::Listen);

  s.Clear();
  EXPECT_EQ(s.GetOperationMode(), M::ForcedOff);
  EXPECT_EQ(s.GetStateControlMode(), IntercomStateControlMode::Classic);
  EXPECT_EQ(s.GetDialogMode(), D::TappingDialog);  // Clear keeps the dialog mode
}

// Sets and sorts need one consistent order: equal states are equivalent, unequal ones ordered
// one way only.
TEST(IntercomState, OrderingIsStrictWeak) {
  std::vector<IntercomState> states;
  for (M mode : {M::OffTapDialog, M::Vox, M::Any}) {
    for (S state : {S::Off, S::Listen, S::Tap, S::Dialog}) {
      for (D dialog : {D::ListeningDialog, D::TappingDialog}) {
        for (IntercomVoxMode vox : {IntercomVoxMode::ListenDialog, IntercomVoxMode::TapSpeak}) {
          for (IntercomTapMode tap : {IntercomTapMode::TapAbonent, IntercomTapMode::TapIn}) {
            IntercomState s;
            s.SetOperationMode(mode);
            s.SetVoxMode(vox);
            s.SetConnectionState(state);
            s.SetDialogMode(dialog);
            s.SetTapMode(tap);
            states.push_back(s);
          }
        }
      }
    }
  }
  for (const IntercomState& a : states) {
    EXPECT_FALSE(a < a);
    for (const IntercomState& b : states) {
      const int relations = (a < b ? 1 : 0) + (b < a ? 1 : 0) + (a == b ? 1 : 0);
      ASSERT_EQ(relations, 1);
      EXPECT_EQ(a > b, b < a);
    }
  }
  const std::set<IntercomState> unique(states.begin(), states.end());
  std::vector<IntercomState> deduplicated = states;
  std::sort(deduplicated.begin(), deduplicated.end());
  deduplicated.erase(std::unique(deduplicated.begin(), deduplicated.end()), deduplicated.end());
  EXPECT_EQ(unique.size(), deduplicated.size());

  IntercomState a = InMode(M::OffListenDialog, S::Dialog);
  IntercomState b = a;
  b.SetDialogMode(D::TappingDialog);
  EXPECT_FALSE(a == b);
  EXPECT_NE(a < b, b < a);
}

}  // namespace
