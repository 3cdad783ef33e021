/*
 * Answers the interface's questions about intercom states, operation modes, test modes and
 * automation parameters. Voice states are packed into four bits and unpacked again by a pair of
 * mirrored helpers, while the order, the sorting and the comments of operation modes all come from
 * one constant table. Where the native code owns a rule or a text, the argument crosses through a
 * map, the native function decides, and an enumeration result crosses back.
 */
#include "uicommon/UiIntercomRules.h"

#include <QMetaEnum>
#include <algorithm>
#include <array>
#include <utility>

#include "intercom/AutomationIds.h"
#include "intercom/OperationMode.h"
#include "intercom/UserPermissions.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolvaneCommon::Ui {

namespace {

using NativeState = TolvaneCommon::IntercomConnectionState;
using Mode = IntercomOperationMode;
using Comment = IntercomOperationModeComment;

constexpr int kLocalTalk = static_cast<int>(AbonentVoiceState::LocalTalk);
constexpr int kRemoteTalk = static_cast<int>(AbonentVoiceState::RemoteTalk);
constexpr int kLocalListen = static_cast<int>(AbonentVoiceState::LocalListen);
constexpr int kRemoteListen = static_cast<int>(AbonentVoiceState::RemoteListen);

// Talk and listen bits of one end's state.
std::pair<bool, bool> TalkListen(NativeState state) {
  switch (state) {
    case NativeState::Listen: return {false, true};
    case NativeState::Speak: return {true, false};
    case NativeState::Dialog: return {true, true};
    // Off, Undefined and Tap all end here without bits, so packing loses the difference: a Tap
    // state comes back from the bits as Off.
    default: return {false, false};
  }
}

NativeState FromTalkListen(bool talk, bool listen) {
  return talk ? (listen ? NativeState::Dialog : NativeState::Speak) : (listen ? NativeState::Listen : NativeState::Off);
}

// Display order and comment of the modes that have a place in the menus.
struct ModePlace {
  Mode mode;
  Comment comment;
};
// The position of a row is its order number, so moving a row reorders the menus. The size must
// equal the number of rows: with too few, the remaining ones would be zero-filled and give
// Undefined a place.
constexpr std::array<ModePlace, 17> kModeOrder = {{
    {Mode::ListenTapDialog, Comment::WithTap},
    {Mode::ListenDialog, Comment::None},
    {Mode::ListenTap, Comment::None},
    {Mode::OffTapDialog, Comment::MutableWithTap},
    {Mode::OffListenDialog, Comment::Mutable},
    {Mode::OffListen, Comment::Mutable},
    {Mode::OffSpeak, Comment::Mutable},
    {Mode::OffTap, Comment::Mutable},
    {Mode::ForcedDialog, Comment::Forced},
    {Mode::ForcedListen, Comment::Forced},
    {Mode::ForcedSpeak, Comment::Forced},
    {Mode::ForcedTap, Comment::Forced},
    {Mode::OffDialog, Comment::TelephoneHybrid},
    {Mode::Vox, Comment::None},
    {Mode::ForcedOff, Comment::None},
    {Mode::IndependentDialog, Comment::None},
    {Mode::IndependentTapDialog, Comment::None},
}};

const ModePlace* PlaceOf(Mode mode) {
  const auto it =
      std::find_if(kModeOrder.begin(), kModeOrder.end(), [mode](const ModePlace& p) { return p.mode == mode; });
  // Points into the constant table, so the result stays valid and its distance from the start
  // gives the order. Null means a mode without a row.
  return it == kModeOrder.end() ? nullptr : &*it;
}

}  // namespace

bool IsIdValid(const QString& text) { return TolvaneCommon::IsIdValid(QtCommon::qToStdWString(text)); }

// An own end in Speak and a partner in Dialog give 1 | 2 | 8 = 11.
int GetVoiceState(NativeState self, NativeState partner) {
  const auto [selfTalk, selfListen] = TalkListen(self);
  const auto [partnerTalk, partnerListen] = TalkListen(partner);
  return (selfTalk ? kLocalTalk : 0) | (selfListen ? kLocalListen : 0) | (partnerTalk ? kRemoteTalk : 0) |
         (partnerListen ? kRemoteListen : 0);
}

// Looks at the own bits alone: 11 has talk (1) but not listen (4), which is Speak. The partner's
// bits 2 and 8 do not matter.
NativeState GetSelfIntercomState(int voice_state) {
  return FromTalkListen((voice_state & kLocalTalk) != 0, (voice_state & kLocalListen) != 0);
}

NativeState GetPartnerIntercomState(int voice_state) {
  return FromTalkListen((voice_state & kRemoteTalk) != 0, (voice_state & kRemoteListen) != 0);
}

int GetIntercomOperationModeOrderNum(Mode mode) {
  const ModePlace* place = PlaceOf(mode);
  // Counts from 1: OffTapDialog, in the fourth row, gives 4. The 1000 keeps modes without a row
  // behind the 17 placed ones and still distinct from each other.
  return place != nullptr ? static_cast<int>(place - kModeOrder.data()) + 1 : 1000 + static_cast<int>(mode);
}

void SortIntercomOperationModes(std::vector<Mode>& modes) {
  // Different modes never share an order number, so the unstable sort still gives one definite
  // result. Repeated modes are kept, side by side.
  std::sort(modes.begin(), modes.end(),
            [](Mode a, Mode b) { return GetIntercomOperationModeOrderNum(a) < GetIntercomOperationModeOrderNum(b); });
}

Comment GetIntercomOperationModeComment(Mode mode) {
  const ModePlace* place = PlaceOf(mode);
  return place != nullptr ? place->comment : Comment::None;
}

bool IsStereoMode(AudioIoMode mode) {
  return mode == AudioIoMode::StereoIo || mode == AudioIoMode::StereoIn || mode == AudioIoMode::StereoOut;
}

// ToneAll counts here and in hasToneServer, as Tone2All does in both Tone2 functions.
bool hasTone(ETestMode mode) {
  return mode == ETestMode::Tone || mode == ETestMode::LoopAndTone || mode == ETestMode::ToneAll;
}
bool hasTone2(ETestMode mode) {
  return mode == ETestMode::Tone2 || mode == ETestMode::LoopAndTone2 || mode == ETestMode::Tone2All;
}
bool hasToneServer(ETestMode mode) { return mode == ETestMode::ToneServer || mode == ETestMode::ToneAll; }
bool hasTone2Server(ETestMode mode) { return mode == ETestMode::Tone2Server || mode == ETestMode::Tone2All; }
// LoopBack is a separate part and does not count as a loop.
bool hasLoop(ETestMode mode) {
  return mode == ETestMode::Loop || mode == ETestMode::LoopAndTone || mode == ETestMode::LoopAndTone2;
}
bool hasLoopBack(ETestMode mode) { return mode == ETestMode::LoopBack; }

QString AutomationParameterType2Str(AutomationParameterType type) {
  return QtCommon::stdWToQString(
      TolvaneCommon::Automation::ParameterTypeToStr(AutomationParameterTypeConv.Backward(type)));
}

AutomationParameterType Str2AutomationParameterType(const QString& text) {
  return AutomationParameterTypeConv.Forward(
      TolvaneCommon::Automation::StrToParameterType(QtCommon::qToStdWString(text)));
}

bool NotUsedAutomationParameter(AutomationParameterType type) { return type == AutomationParameterType::UiDeviceId; }

IntercomConnectionSubtype GetIntercomConnectionSubtype(
    const std::optional<TolvaneCommon::IntercomConnectionSubtypeData>& subtype) {
  // The data may be read only when present, so the empty case must leave first.
  if (!subtype) return IntercomConnectionSubtype::None;
  return IntercomConnectionSubtypeConv.Forward(TolvaneCommon::GetIntercomConnectionSubtype(*subtype));
}

std::vector<IntercomConnectionState> AllowedConnectionStates(Mode mode) {
  const TolvaneCommon::IntercomOperationMode native = IntercomOperationModeConv.Backward(mode);
  const QMetaEnum meta = QMetaEnum::fromType<IntercomConnectionState>();
  std::vector<IntercomConnectionState> allowed;
  for (int i = 0; i < meta.keyCount(); ++i) {
    // Takes the value behind the key and not the index, so the walk stays right if the numbers
    // ever stop being contiguous.
    const auto state = static_cast<IntercomConnectionState>(meta.value(i));
    if (state == IntercomConnectionState::Undefined) continue;
    // The native rule judges one state at a time, in declared order; if it refuses all, the result
    // is empty.
    if (TolvaneCommon::IsConnectionStateAllowed(native, IntercomConnectionStateConv.Backward(state)))
      allowed.push_back(state);
  }
  return allowed;
}

}  // namespace TolvaneCommon::Ui
