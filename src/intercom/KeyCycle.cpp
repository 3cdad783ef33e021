#include "intercom/KeyCycle.h"

#include <optional>
#include <utility>

#include "core/AssertRecord.h"

namespace TolvaneCommon {

namespace {

using S = IntercomConnectionState;
using M = IntercomOperationMode;
using D = IntercomDialogMode;
using Next = std::pair<S, D>;

constexpr D LD = D::ListeningDialog;
constexpr D TD = D::TappingDialog;

// The panel cycle per mode: the next state and dialog mode for a listen (first) and a speak
// (second) press; empty where the state is unchanged.
struct PanelRow {
  std::optional<Next> listen, speak;
};

std::optional<PanelRow> PanelTransition(M mode, S s, D d) {
  const bool ld = s == S::Dialog && d == LD;
  const bool td = s == S::Dialog && d == TD;
  const bool dialog = s == S::Dialog;
  using O = std::optional<Next>;
  const O none;
  switch (mode) {
    case M::ListenTap:
      if (s == S::Listen) return PanelRow{Next{S::Tap, LD}, none};
      if (s == S::Tap) return PanelRow{Next{S::Listen, LD}, none};
      break;
    case M::ListenDialog:
      if (s == S::Listen) return PanelRow{none, Next{S::Dialog, LD}};
      if (dialog) return PanelRow{none, Next{S::Listen, LD}};
      break;
    case M::ListenTapDialog:
      if (s == S::Listen) return PanelRow{Next{S::Tap, TD}, Next{S::Dialog, LD}};
      if (s == S::Tap) return PanelRow{Next{S::Listen, LD}, Next{S::Dialog, TD}};
      if (ld) return PanelRow{Next{S::Dialog, TD}, Next{S::Listen, LD}};
      if (td) return PanelRow{Next{S::Dialog, LD}, Next{S::Tap, TD}};
      break;
    case M::OffListenDialog:
      if (s == S::Off) return PanelRow{Next{S::Listen, LD}, Next{S::Dialog, LD}};
      if (s == S::Listen) return PanelRow{Next{S::Off, LD}, Next{S::Dialog, LD}};
      if (dialog) return PanelRow{Next{S::Off, LD}, Next{S::Listen, LD}};
      break;
    case M::OffTapDialog:
      if (s == S::Off) return PanelRow{Next{S::Listen, LD}, Next{S::Dialog, LD}};
      if (s == S::Listen) return PanelRow{Next{S::Tap, TD}, Next{S::Dialog, LD}};
      if (s == S::Tap) return PanelRow{Next{S::Off, LD}, Next{S::Dialog, TD}};
      if (ld) return PanelRow{Next{S::Dialog, TD}, Next{S::Listen, LD}};
      if (td) return PanelRow{Next{S::Off, LD}, Next{S::Tap, TD}};
      break;
    case M::OffListen:
      if (s == S::Off) return PanelRow{Next{S::Listen, LD}, none};
      if (s == S::Listen) return PanelRow{Next{S::Off, LD}, none};
      break;
    case M::OffSpeak:
      if (s == S::Off) return PanelRow{none, Next{S::Speak, LD}};
      if (s == S::Speak) return PanelRow{none, Next{S::Off, LD}};
      break;
    case M::OffDialog:
      if (s == S::Off) return PanelRow{Next{S::Dialog, LD}, Next{S::Dialog, LD}};
      if (dialog) return PanelRow{Next{S::Off, LD}, Next{S::Off, LD}};
      break;
    case M::OffTap:
      if (s == S::Off) return PanelRow{Next{S::Tap, LD}, none};
      if (s == S::Tap) return PanelRow{Next{S::Off, LD}, none};
      break;
    case M::IndependentDialog:
      if (s == S::Off) return PanelRow{Next{S::Listen, LD}, Next{S::Speak, LD}};
      if (s == S::Listen) return PanelRow{Next{S::Off, LD}, Next{S::Dialog, LD}};
      if (s == S::Speak) return PanelRow{Next{S::Dialog, LD}, Next{S::Off, LD}};
      if (dialog) return PanelRow{Next{S::Speak, LD}, Next{S::Listen, LD}};
      break;
    case M::IndependentTapDialog:
      if (s == S::Off) return PanelRow{Next{S::Listen, LD}, Next{S::Speak, TD}};
      if (s == S::Listen) return PanelRow{Next{S::Tap, TD}, Next{S::Dialog, LD}};
      if (s == S::Tap) return PanelRow{Next{S::Off, LD}, Next{S::Dialog, TD}};
      if (s == S::Speak) return PanelRow{Next{S::Dialog, LD}, Next{S::Off, LD}};
      if (ld) return PanelRow{Next{S::Dialog, TD}, Next{S::Listen, LD}};
      if (td) return PanelRow{Next{S::Speak, LD}, Next{S::Tap, TD}};
      break;
    default:
      return std::nullopt;  // no strategy
  }
  return PanelRow{none, none};
}

bool HasCycle(M mode) {
  return mode != M::Any && mode != M::Vox && !IsOperationModeForced(mode) &&
         static_cast<std::uint32_t>(mode) <= static_cast<std::uint32_t>(M::IndependentTapDialog);
}

// The beltpack ring per mode: the next state and dialog mode; empty where the ring does not hold
// the state.
std::optional<Next> BeltpackStep(M mode, S s, D d) {
  const bool dialog = s == S::Dialog;
  const bool ld = dialog && d == LD;
  const bool td = dialog && d == TD;
  switch (mode) {
    case M::ListenTap:
      if (s == S::Listen) return Next{S::Tap, d};
      if (s == S::Tap) return Next{S::Listen, d};
      break;
    case M::ListenDialog:
      if (s == S::Listen) return Next{S::Dialog, LD};
      if (dialog) return Next{S::Listen, d};
      break;
    case M::ListenTapDialog:
      if (s == S::Listen) return Next{S::Tap, d};
      if (s == S::Tap) return Next{S::Dialog, TD};
      if (ld) return Next{S::Listen, d};
      if (dialog) return Next{S::Dialog, LD};
      break;
    case M::OffListenDialog:
      if (s == S::Off) return Next{S::Listen, d};
      if (s == S::Listen) return Next{S::Dialog, LD};
      if (dialog) return Next{S::Off, d};
      break;
    case M::OffTapDialog:
      if (s == S::Off) return Next{S::Listen, d};
      if (s == S::Listen) return Next{S::Tap, d};
      if (s == S::Tap) return Next{S::Dialog, TD};
      if (td) return Next{S::Dialog, LD};
      if (ld) return Next{S::Off, d};
      break;
    case M::OffListen:
      if (s == S::Off) return Next{S::Listen, d};
      if (s == S::Listen) return Next{S::Off, d};
      break;
    case M::OffSpeak:
      if (s == S::Off) return Next{S::Speak, d};
      if (s == S::Speak) return Next{S::Off, d};
      break;
    case M::OffDialog:
      if (s == S::Off) return Next{S::Dialog, LD};
      if (dialog) return Next{S::Off, d};
      break;
    case M::OffTap:
      if (s == S::Off) return Next{S::Tap, d};
      if (s == S::Tap) return Next{S::Off, d};
      break;
    case M::IndependentDialog:
      if (s == S::Off) return Next{S::Listen, d};
      if (s == S::Listen) return Next{S::Speak, d};
      if (s == S::Speak) return Next{S::Dialog, LD};
      if (dialog) return Next{S::Off, d};
      break;
    case M::IndependentTapDialog:
      if (s == S::Off) return Next{S::Listen, d};
      if (s == S::Listen) return Next{S::Tap, d};
      if (s == S::Tap) return Next{S::Speak, d};
      if (s == S::Speak) return Next{S::Dialog, LD};
      if (ld) return Next{S::Dialog, TD};
      if (td) return Next{S::Off, d};
      break;
    default:
      break;
  }
  return std::nullopt;
}

const char* ResolverName(M mode) {
  switch (mode) {
    case M::ListenTap:
      return "ResolveListenTap";
    case M::ListenDialog:
      return "ResolveListenDialog";
    case M::ListenTapDialog:
      return "ResolveListenTapDialog";
    case M::OffListenDialog:
      return "ResolveOffListenDialog";
    case M::OffTapDialog:
      return "ResolveOffTapDialog";
    case M::OffListen:
      return "ResolveOffListen";
    case M::OffSpeak:
      return "ResolveOffSpeak";
    case M::OffDialog:
      return "ResolveOffDialog";
    case M::OffTap:
      return "ResolveOffTap";
    case M::IndependentDialog:
      return "ResolveIndependentDialog";
    case M::IndependentTapDialog:
      return "ResolveIndependentTapDialog";
    default:
      return nullptr;
  }
}

}  // namespace

IntercomState CycleControlMode::On(IntercomStatePrimitiveEvent event) const {
  const M mode = m_state.GetOperationMode();
  if (!HasCycle(mode)) return m_state;
  const std::optional<PanelRow> row = PanelTransition(mode, m_state.GetConnectionState(), m_state.GetDialogMode());
  if (!row) return m_state;
  std::optional<Next> next;
  if (event == IntercomStatePrimitiveEvent::ListenEvent) {
    next = row->listen;
  } else if (event == IntercomStatePrimitiveEvent::SpeakEvent) {
    next = row->speak;
  } else {
    return m_state;
  }
  // An unchanged cell still passes the setters, which move a state the mode refuses to its rest.
  const Next result = next.value_or(Next{m_state.GetConnectionState(), m_state.GetDialogMode()});
  IntercomState copy = m_state;
  copy.SetConnectionState(result.first);
  copy.SetDialogMode(result.second);
  return copy;
}

IntercomState BeltpackCycleControlMode::On(IntercomStatePrimitiveEvent) const {
  const M mode = m_state.GetOperationMode();
  const char* resolver = ResolverName(mode);
  if (resolver == nullptr) return m_state;
  const std::optional<Next> next = BeltpackStep(mode, m_state.GetConnectionState(), m_state.GetDialogMode());
  if (!next) {
    LogAssertRecord("Invalid connection state", resolver, __FILE__, __LINE__);
    return m_state;
  }
  if (next->first == m_state.GetConnectionState() && next->second == m_state.GetDialogMode()) return m_state;
  IntercomState copy = m_state;
  copy.SetConnectionState(next->first);
  copy.SetDialogMode(next->second);
  return copy;
}

}  // namespace TolvaneCommon
