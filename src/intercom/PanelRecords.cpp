/*
 * Reads, writes and checks the settings of key panels. The JSON readers give missing values a
 * default or leave them empty and do not judge the gains they read; gain ranges have separate
 * validity checks. GainValueValidation fits a gain with the step its caller passes, not with a
 * stored one. The mail password's key is one process-wide value behind a mutex, reached through
 * EncKey and SetEncKey.
 */
#include "intercom/PanelRecords.h"

#include <cmath>
#include <mutex>

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

using D = Tolvane::Core::DeviceType;

float ReadFloat(const JSON::Value& in, std::wstring_view key, float def) { return in.TryGet<float>(key, def); }

// Both bounds inclusive; a NaN bound fails.
bool InRange(float v, float lowInclusive, float highInclusive) { return v >= lowInclusive && v <= highInclusive; }

// The bound is a floor when lower is true and a ceiling otherwise: Clamp(-50, -40, true) gives
// -40.
float Clamp(float x, float bound, bool lower) {
  if (std::isnan(x)) return bound;
  return lower ? (x > bound ? x : bound) : (x < bound ? x : bound);
}

const cmn::EnumConvert<Kp404MicBoardGainAdjustingMode>& GainModeConv() {
  using G = Kp404MicBoardGainAdjustingMode;
  static const cmn::EnumConvert<G> t(
      {{G::ImmediateGainUpdate, L"ImmediateGainUpdate"}, {G::ZeroCrossingGainUpdate, L"ZeroCrossingGainUpdate"}});
  return t;
}

std::mutex& EncKeyMutex() {
  static std::mutex m;
  return m;
}

EncryptKey& EncKeyHolder() {
  static EncryptKey key;
  return key;
}

}  // namespace

void GainRange::GetToJson(JSON::Value& out) const {
  out[L"Min"] = static_cast<double>(Min);
  out[L"Max"] = static_cast<double>(Max);
  out[L"StepForSpeaker"] = static_cast<double>(StepForSpeaker);
  out[L"StepForMic"] = static_cast<double>(StepForMic);
}

bool GainRange::SetFromJson(const JSON::Value& in) {
  Min = ReadFloat(in, L"Min", -12.0f);
  Max = ReadFloat(in, L"Max", 12.0f);
  StepForSpeaker = ReadFloat(in, L"StepForSpeaker", 1.0f);
  StepForMic = ReadFloat(in, L"StepForMic", 1.0f);
  return true;
}

void GainRange::InitForSpeaker() {
  Min = -40.0f;
  Max = 12.0f;
}

void GainRange::InitForMic() {
  Min = -12.0f;
  Max = 12.0f;
}

// Models not listed keep the StepForMic they had. For KP408, KP412 and KP424 the number decides: 2
// gives 0.5, 3 gives 0.75.
void GainRange::InitStep(D type, std::uint32_t n) {
  StepForSpeaker = 1.0f;
  switch (type) {
    case D::KP403BP:
    case D::KP410:
    case D::KP416:
    case D::KP420:
    case D::KP440:
    case D::KP440T:
      StepForMic = 0.75f;
      break;
    case D::KP408:
    case D::KP412:
    case D::KP424:
      StepForMic = n <= 2 ? 0.5f : 0.75f;
      break;
    default:
      break;
  }
}

float GainRange::GainValueValidation(float value, float step) const {
  // Tested first, so a step of 0 gives 0 even for a value inside the range.
  if (step == 0.0f) return 0.0f;
  if (InRange(value, Min, Max) || std::isnan(value)) return value;
  const bool above = value > Max;
  const float bound = above ? Max : Min;
  const float s = std::fabs(step);
  // An infinite value never gets back by finite steps, and a step that is not finite has no whole
  // multiples to move by, so both end here.
  if (!std::isfinite(value) || !std::isfinite(s)) return bound;
  // Step by step as the panels do, for as many steps as a gain range can need.
  constexpr int kMaxSteps = 4096;
  // With Max 12 and step 0.75, a value of 14 goes to 13.25, 12.5 and 11.75 and stops there, not at
  // 12.
  float v = value;
  for (int i = 0; i < kMaxSteps && (above ? v > Max : v < Min); ++i) v = above ? v - s : v + s;
  if (above ? v <= Max : v >= Min) return v;
  // A step too small for that (or lost in the value's precision): the same whole-step result
  // computed at once, so that every input ends.
  const double distance = std::fabs(static_cast<double>(value) - static_cast<double>(bound));
  // For 14, Max 12 and step 0.75 the distance is 2 and the rest 0.5, so the result lies 0.25
  // inside the bound, at 11.75 as in the loop. A rest of 0 lands on the bound itself.
  const double rest = std::fmod(distance, static_cast<double>(s));
  const double back = rest == 0.0 ? 0.0 : static_cast<double>(s) - rest;
  return static_cast<float>(above ? static_cast<double>(Max) - back : static_cast<double>(Min) + back);
}

// Min has to be strictly negative while Max may be 0, so -40 to 0 passes and 0 to 12 does not; a
// NaN fails.
bool GainRange::GainRangeValueValidForSpeaker(const GainRange& range) {
  return range.Min < 0.0f && range.Min >= -40.0f && InRange(range.Max, 0.0f, 12.0f);
}

bool GainRange::GainRangeValueValidForMic(const GainRange& range) {
  return range.Min < 0.0f && range.Min >= -12.0f && InRange(range.Max, 0.0f, 12.0f);
}

// The indexes follow the constructor's order: 0 and 1 are the input bounds, 3 and 4 the output
// bounds.
float GainProperties::ValidateLowerBoundForInGain(float x) const { return Clamp(x, m_values[0], true); }
float GainProperties::ValidateUpperBoundForInGain(float x) const { return Clamp(x, m_values[1], false); }
float GainProperties::ValidateLowerBoundForOutGain(float x) const { return Clamp(x, m_values[3], true); }
float GainProperties::ValidateUpperBoundForOutGain(float x) const { return Clamp(x, m_values[4], false); }
float GainProperties::ValidateLowerBoundForAbonentInGain(float x) { return Clamp(x, -40.0f, true); }
float GainProperties::ValidateUpperBoundForAbonentInGain(float x) { return Clamp(x, 12.0f, false); }
float GainProperties::ValidateLowerBoundForAbonentOutGain(float x) { return Clamp(x, -40.0f, true); }
float GainProperties::ValidateUpperBoundForAbonentOutGain(float x) { return Clamp(x, 12.0f, false); }

void Kp4xxPageInfo::GetToJson(JSON::Value& out) const {
  out[L"Number"] = Number;
  out[L"Name"] = Name;
}

bool Kp4xxPageInfo::SetFromJson(const JSON::Value& in) {
  Number = in.TryGet<std::uint32_t>(L"Number", 0u);
  Name = in.TryGet<std::wstring>(L"Name", {});
  return true;
}

// Empty optionals write no key, which SetFromJson reads back as empty; an empty page list is still
// written as an array.
void CommutatorAbonentsRowState::GetToJson(JSON::Value& out) const {
  out[L"SlotType"] = CommutatorSlotTypeToStr(SlotType);
  if (SelectedPageNumber) out[L"SelectedPageNumber"] = *SelectedPageNumber;
  if (Pages) {
    JSON::Value& pages = out[L"Pages"];
    pages.Clear();
    pages.SetTypeArray();
    for (std::size_t i = 0; i < Pages->size(); ++i) (*Pages)[i].GetToJson(pages[static_cast<unsigned long>(i)]);
  }
}

bool CommutatorAbonentsRowState::SetFromJson(const JSON::Value& in) {
  SlotType = StrToCommutatorSlotType(in.TryGet<std::wstring>(L"SlotType", L"Source"));
  SelectedPageNumber = in.TryGetOpt<std::uint32_t>(L"SelectedPageNumber");
  Pages.reset();
  const JSON::Value* pages = in.Find(L"Pages");
  if (pages == nullptr) return true;
  Pages.emplace();
  // A Pages value that is no array gives an empty list, while a missing one leaves Pages unset.
  if (pages->Type() != JSON::Type_Array) return true;
  for (std::size_t i = 0; i < pages->ArraySize(); ++i) {
    Kp4xxPageInfo page;
    page.SetFromJson((*pages)[static_cast<unsigned long>(i)]);
    Pages->push_back(std::move(page));
  }
  return true;
}

void CommutatorAbonentsRowState::CreateDefault(CommutatorSlotType type) {
  SlotType = type;
  SelectedPageNumber = 0;
  Pages.emplace();
  for (std::uint32_t n = 0; n < 5; ++n) Pages->push_back({n, L"\u0421\u0442\u0440\u0430\u043d\u0438\u0446\u0430 " + std::to_wstring(n)});
}

const std::wstring& ToWstring(Kp404MicBoardGainAdjustingMode mode) { return GainModeConv().ToStr(mode); }

Kp404MicBoardGainAdjustingMode StrToKp404MicBoardGainAdjustingMode(std::wstring_view text) {
  return GainModeConv().ToType(text, Kp404MicBoardGainAdjustingMode::ImmediateGainUpdate);
}

// Returns a copy made under the lock, so the caller's key and prefix belong together even if
// SetEncKey runs meanwhile.
EncryptKey EncKey() {
  std::lock_guard<std::mutex> lock(EncKeyMutex());
  return EncKeyHolder();
}

void SetEncKey(const EncryptKey& key) {
  std::lock_guard<std::mutex> lock(EncKeyMutex());
  EncKeyHolder() = key;
}

}  // namespace TolvaneCommon
