/*
 * Answers questions about a connection end's operation mode from one rule table: which states the
 * mode allows, which state a listen or speak event leads to, and how the mode narrows when an end
 * can only speak or only listen. The row lookups go through FindRow, so a mode without a row gets
 * a fixed fallback. GetConnectionStateForEvent picks the target by the length of the row and turns
 * a target equal to the current state into the rest state. The tables are constant once built, so
 * no order of calls is needed.
 */
#include "intercom/OperationMode.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

using M = IntercomOperationMode;
using S = IntercomConnectionState;
using E = IntercomStatePrimitiveEvent;

const cmn::EnumConvertEx<M>& ModeConv() {
  static const cmn::EnumConvertEx<M> t({
      {M::Any, {L"Any"}},
      {M::Vox, {L"Vox"}},
      {M::ListenTap, {L"ListenTap"}},
      {M::ListenDialog, {L"ListenDialog", L"AlwaysListen"}},
      {M::ListenTapDialog, {L"ListenTapDialog"}},
      {M::OffListenDialog, {L"OffListenDialog", L"Dialog"}},
      {M::OffTapDialog, {L"OffTapDialog"}},
      {M::OffListen, {L"OffListen", L"OnlyListen"}},
      {M::OffSpeak, {L"OffSpeak", L"OnlySpeak"}},
      {M::OffDialog, {L"OffDialog"}},
      {M::OffTap, {L"OffTap"}},
      {M::ForcedOff, {L"ForcedOff", L"Mute"}},
      {M::ForcedListen, {L"ForcedListen"}},
      {M::ForcedTap, {L"ForcedTap"}},
      {M::ForcedSpeak, {L"ForcedSpeak"}},
      {M::ForcedDialog, {L"ForcedDialog"}},
      {M::IndependentDialog, {L"IndependentDialog"}},
      {M::IndependentTapDialog, {L"IndependentTapDialog"}},
  });
  return t;
}

using Row = std::vector<S>;

// The rule table: the first entry is the rest state; in rows of three the second and third are
// the targets of the listen and the speak event (Disabled: no effect).
const std::unordered_map<M, Row>& ConnectionStateForOperMode() {
  // The length of a row decides how GetConnectionStateForEvent treats it: three entries are read
  // by position, four go through IndependentTarget, and the five of Any only list allowed states,
  // so an event there gives Off.
  static const std::unordered_map<M, Row> t = {
      {M::Any, {S::Off, S::Listen, S::Speak, S::Dialog, S::Tap}},
      {M::Vox, {S::VoxControlled, S::VoxControlled, S::VoxControlled}},
      {M::ListenTap, {S::Listen, S::Tap, S::Disabled}},
      {M::ListenDialog, {S::Listen, S::Listen, S::Dialog}},
      {M::ListenTapDialog, {S::Listen, S::Tap, S::Dialog}},
      {M::OffListenDialog, {S::Off, S::Listen, S::Dialog}},
      {M::OffTapDialog, {S::Off, S::Tap, S::Dialog}},
      {M::OffListen, {S::Off, S::Listen, S::Disabled}},
      {M::OffSpeak, {S::Off, S::Disabled, S::Speak}},
      {M::OffDialog, {S::Off, S::Disabled, S::Dialog}},
      {M::OffTap, {S::Off, S::Tap, S::Disabled}},
      {M::ForcedOff, {S::Off, S::Disabled, S::Disabled}},
      {M::ForcedListen, {S::Listen, S::Disabled, S::Disabled}},
      {M::ForcedTap, {S::Tap, S::Disabled, S::Disabled}},
      {M::ForcedSpeak, {S::Speak, S::Disabled, S::Disabled}},
      {M::ForcedDialog, {S::Dialog, S::Disabled, S::Disabled}},
      {M::IndependentDialog, {S::Off, S::Listen, S::Speak, S::Dialog}},
      {M::IndependentTapDialog, {S::Off, S::Tap, S::Speak, S::Dialog}},
  };
  return t;
}

const Row* FindRow(M mode) {
  const auto& table = ConnectionStateForOperMode();
  const auto it = table.find(mode);
  return it == table.end() ? nullptr : &it->second;
}

bool HasNoRow(M mode) { return FindRow(mode) == nullptr; }

// The independent modes toggle listening and speaking apart; empty for a current state or an
// event the toggle does not know.
std::optional<S> IndependentTarget(M mode, S current, E event) {
  // The listening state is Tap in one mode and Listen in the other. Returning the current state
  // asks for the rest state: Speak with a speak event gives Speak, which
  // GetConnectionStateForEvent turns into Off. Dialog drops just the half that was pressed, so a
  // listen event leaves Speak.
  const S listen = mode == M::IndependentTapDialog ? S::Tap : S::Listen;
  if (event != E::ListenEvent && event != E::SpeakEvent) return std::nullopt;
  const bool isListen = event == E::ListenEvent;
  switch (current) {
    case S::Off:
      return isListen ? listen : S::Speak;
    case S::Listen:
      return isListen ? listen : S::Dialog;
    case S::Speak:
      return isListen ? S::Dialog : S::Speak;
    case S::Dialog:
      return isListen ? S::Speak : listen;
    case S::Tap:
      return isListen ? S::Off : S::Dialog;
    default:
      return std::nullopt;
  }
}

}  // namespace

const std::wstring& IntercomOperationModeToStr(M mode) { return ModeConv().ToStr(mode); }
const std::wstring& ToWstring(M mode) { return ModeConv().ToStr(mode); }
// Unknown text becomes ForcedOff, the mode that rests in Off and gives neither key event a target.
M StrToIntercomOperationMode(std::wstring_view text) { return ModeConv().ToType(text, M::ForcedOff); }

S GetDefaultConnectionState(M mode) {
  const Row* row = FindRow(mode);
  return row == nullptr ? S::Off : row->front();
}

std::vector<S> GetConStatesForOperMode(M mode) {
  const Row* row = FindRow(mode);
  return row == nullptr ? Row{} : *row;
}

S GetConStatesForIntercomPrimEvent(M mode, E event) {
  const Row* row = FindRow(mode);
  if (row == nullptr || row->size() < 3) return S::Disabled;
  if (event == E::ListenEvent) return (*row)[1];
  if (event == E::SpeakEvent) return (*row)[2];
  return S::Disabled;
}

S ValidateConnectionState(M mode, S state) {
  const Row* row = FindRow(mode);
  if (row == nullptr) return S::Off;
  if (std::find(row->begin(), row->end(), state) != row->end()) return state;
  // These two modes have Tap instead of Listen in their rows but still accept Listen, for which
  // IndependentTarget has a case. Without this line Listen would fall back to Off.
  if ((mode == M::OffTapDialog || mode == M::IndependentTapDialog) && state == S::Listen) return state;
  return row->front();
}

bool IsConnectionStateAllowed(M mode, S state) { return ValidateConnectionState(mode, state) == state; }

// For OffListenDialog, a listen event in Dialog gives Listen; a second one hits the current state
// and gives Off. Disabled is returned as it stands: OffSpeak in Off gives Disabled for a listen
// event, and the caller has to handle it.
S GetConnectionStateForEvent(M mode, S current, E event) {
  const Row* row = FindRow(mode);
  if (row == nullptr) return S::Off;
  S next = S::Off;
  if (row->size() == 3) {
    next = GetConStatesForIntercomPrimEvent(mode, event);
  } else if (row->size() == 4) {
    const std::optional<S> target = IndependentTarget(mode, current, event);
    next = target ? ValidateConnectionState(mode, *target) : S::Off;
  }
  return next == current ? row->front() : next;
}

bool IsOperationModeForced(M mode) {
  const Row* row = FindRow(mode);
  // Two Disabled entries mean that neither event has a target; ListenTap has just one and is not
  // forced.
  return row != nullptr && std::count(row->begin(), row->end(), S::Disabled) == 2;
}

bool IsOperationModeControllable(M mode) {
  // Vox has no Disabled entry, so the forced test alone would call it controllable.
  if (mode == M::Vox) return false;
  return HasNoRow(mode) || !IsOperationModeForced(mode);
}

bool IsSpeakControlModeAvailableForOperationMode(M mode) {
  const Row* row = FindRow(mode);
  // The last entry of a three-entry row is the speak target, and both four-entry rows end in
  // Dialog, so the order of the entries matters here.
  return row != nullptr && IsSpeakingState(row->back());
}

// Keeps the speaking half of a mode: a Dialog target becomes Speak, and a mode that only listens
// is left with ForcedOff. OffListenDialog gives OffSpeak, OffTap gives ForcedOff.
M GetOnlyInputConstrainedOperationMode(M mode) {
  switch (mode) {
    case M::Any:
      return M::Any;
    case M::Vox:
      return M::Vox;
    case M::ListenDialog:
    case M::ListenTapDialog:
    case M::OffListenDialog:
    case M::OffTapDialog:
    case M::OffSpeak:
    case M::OffDialog:
    case M::IndependentDialog:
    case M::IndependentTapDialog:
      return M::OffSpeak;
    case M::ForcedSpeak:
    case M::ForcedDialog:
      return M::ForcedSpeak;
    default:
      return M::ForcedOff;
  }
}

// Keeps the listening half of a mode. ListenDialog becomes ForcedListen because its listen target
// is the rest state itself, so nothing is left to switch. Vox, which the input side keeps, ends as
// ForcedOff here.
M GetOnlyOutputConstrainedOperationMode(M mode) {
  switch (mode) {
    case M::Any:
      return M::Any;
    case M::ListenTap:
    case M::ListenTapDialog:
      return M::ListenTap;
    case M::ListenDialog:
    case M::ForcedListen:
    case M::ForcedDialog:
      return M::ForcedListen;
    case M::OffListenDialog:
    case M::OffListen:
    case M::OffDialog:
    case M::IndependentDialog:
      return M::OffListen;
    case M::OffTapDialog:
    case M::OffTap:
    case M::IndependentTapDialog:
      return M::OffTap;
    case M::ForcedTap:
      return M::ForcedTap;
    default:
      return M::ForcedOff;
  }
}

M StrengthenOperationModeWithIoMode(M mode, IntercomIoMode io) {
  switch (io) {
    case IntercomIoMode::In:
      return GetOnlyInputConstrainedOperationMode(mode);
    case IntercomIoMode::Out:
      return GetOnlyOutputConstrainedOperationMode(mode);
    case IntercomIoMode::Io:
      return mode;
    default:
      return M::ForcedOff;
  }
}

// Apart from Any, the two lists are exactly the results of GetOnlyInputConstrainedOperationMode
// and GetOnlyOutputConstrainedOperationMode, so a change there needs the same change here.
// ForcedOff is in both lists, Any in neither.
bool IsOperationModeAllowed(M mode, EAudioIoMode audio, bool own) {
  const auto speaking = [mode] {
    return mode == M::Vox || mode == M::OffSpeak || mode == M::ForcedOff || mode == M::ForcedSpeak;
  };
  const auto listening = [mode] {
    return mode == M::ListenTap || mode == M::OffListen || mode == M::OffTap || mode == M::ForcedOff ||
           mode == M::ForcedListen || mode == M::ForcedTap;
  };
  // A partner's input serves this end's listening and its output this end's speaking.
  const bool speakOnly = own ? IsAudioIoModeInputOnly(audio) : IsAudioIoModeOutputOnly(audio);
  const bool listenOnly = own ? IsAudioIoModeOutputOnly(audio) : IsAudioIoModeInputOnly(audio);
  if (speakOnly) return speaking();
  if (listenOnly) return listening();
  return true;
}

bool IsOnlyListenOperationMode(M mode) {
  switch (mode) {
    case M::Any:
    case M::ListenTap:
    case M::OffListen:
    case M::OffTap:
    case M::ForcedOff:
    case M::ForcedListen:
    case M::ForcedTap:
      return true;
    default:
      // A mode without a row counts as listen-only, as Any does.
      return HasNoRow(mode);
  }
}

bool IsTwoStateOperationMode(M mode) {
  switch (mode) {
    case M::Vox:
    case M::ListenTap:
    case M::ListenDialog:
    case M::OffListen:
    case M::OffSpeak:
    case M::OffDialog:
    case M::OffTap:
      return true;
    default:
      return HasNoRow(mode);
  }
}

M GetTelHybridOperationModeFromAudioIoMode(EAudioIoMode audio) {
  if (IsAudioIoModeInputOnly(audio)) return M::OffSpeak;
  if (IsAudioIoModeOutputOnly(audio)) return M::OffListen;
  return M::OffDialog;
}

}  // namespace TolvaneCommon
