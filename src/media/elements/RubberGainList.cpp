/*
 * Keeps gain points ordered by position and turns them into and out of JSON. The compact form
 * packs a point into four 32-bit groups written as hex digits: the position in samples, the gain
 * in steps of 1/16384 twice, and the fade type less one. Both readers clear the list, append what
 * they can read and then sort it, because AddPoint's binary search relies on sorted points. Fade
 * names come from a table that init_module_gain_type fills and term_module_gain_type destroys.
 */
#include "media/elements/RubberGainList.h"

#include <algorithm>
#include <cmath>

#include "media/elements/MediaElemJson.h"

namespace media {

namespace {

// The local static is built on the first call, so the constinit table below can take this function
// instead of a string that would need start-up code.
const std::wstring& NoneName() {
  static const std::wstring name(L"None");
  return name;
}

// "GainType" and the points' types: 0 Linear, 1 DBLinear, any other number None; a member that
// is missing or not an integer gives Linear.
FadeType FadeFromNumber(const JSON::Value& value, std::wstring_view name) {
  const JSON::Value* member = json::Find(value, name);
  if (member == nullptr || member->Type() != JSON::Type_Int) return FadeType::Linear;
  const long n = static_cast<long>(*member);
  // The JSON numbers lie one below the enum values: 0 is Linear (1) and 1 is DBLinear (2).
  return n == 0 ? FadeType::Linear : n == 1 ? FadeType::DBLinear : FadeType::None;
}

constexpr char kHex[] = "0123456789abcdef";

// Writes the least significant byte first, with the high digit first inside each byte: 48000 is
// 0xBB80 and comes out as "80bb0000".
void PutGroup(std::wstring& out, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int b = 0; b < 4; ++b) {
    const auto byte = (bits >> (8 * b)) & 0xFFu;
    out.push_back(static_cast<wchar_t>(kHex[byte >> 4]));
    out.push_back(static_cast<wchar_t>(kHex[byte & 0xFu]));
  }
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// Four little-endian 32-bit groups of eight digits; false on a character that is not a digit.
bool ReadGroups(std::wstring_view digits, std::int32_t (&groups)[4]) {
  for (std::size_t g = 0; g < 4; ++g) {
    std::uint32_t bits = 0;
    for (std::size_t b = 0; b < 4; ++b) {
      // The index runs up to 31 without a length check, so the caller must pass at least 32
      // digits.
      const int high = HexDigit(digits[g * 8 + b * 2]), low = HexDigit(digits[g * 8 + b * 2 + 1]);
      if (high < 0 || low < 0) return false;
      bits |= static_cast<std::uint32_t>(high * 16 + low) << (8 * b);
    }
    groups[g] = static_cast<std::int32_t>(bits);
  }
  return true;
}

}  // namespace

constinit ModuleNameTable<FadeType> FadeTypeEnumConvertor(NoneName);

const std::wstring& FadeTypeToName(FadeType type) { return FadeTypeEnumConvertor.ToStr(type); }
FadeType FadeTypeNameToEnum(const std::wstring& name) { return FadeTypeEnumConvertor.ToType(name); }

void RubberGainList::Clear() {
  m_points.clear();
  m_fadeType = FadeType::DBLinear;
  m_minGainLimit = __default_min_gain_dB;
  m_maxGainLimit = __default_max_gain_dB;
}

const GainPoint& RubberGainList::GetPoint(std::uint64_t index) const {
  return index < m_points.size() ? m_points[index] : __dummy_point;
}

void RubberGainList::AddPoint(double position, double gain, FadeType type) {
  // Needs the points already sorted; adding 2.0 to positions 1, 2 and 3 puts the new point at
  // index 2.
  const auto at = std::upper_bound(m_points.begin(), m_points.end(), position,
                                   [](double p, const GainPoint& point) { return p < point.position; });
  m_points.insert(at, GainPoint{position, gain, type});
}

void RubberGainList::DelPoint(std::uint64_t index) {
  if (index < m_points.size()) m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(index));
}

void RubberGainList::_SortPoints() {
  // A stable sort keeps points of equal position in the order they were read, which matches how
  // AddPoint places them.
  std::stable_sort(m_points.begin(), m_points.end(),
                   [](const GainPoint& a, const GainPoint& b) { return a.position < b.position; });
}

void RubberGainList::GetToJson(JSON::Value& value, std::uint32_t sampleRate) const {
  value = JSON::Value();
  value.SetTypeObject();
  // None is written as 1 too, so it reads back as DBLinear.
  value[L"GainType"] = m_fadeType == FadeType::Linear ? 0 : 1;
  value[L"DbMin"] = json::SaturatedI32(m_minGainLimit);
  value[L"DbMax"] = json::SaturatedI32(m_maxGainLimit);
  JSON::Value& points = value[L"ge"];
  points.SetTypeArray();
  unsigned long index = 0;
  for (const GainPoint& point : m_points) {
    std::wstring text = L"0x";
    text.reserve(34);
    PutGroup(text, json::SaturatedI32(json::SamplesOf(point.position, sampleRate)));
    // Fixed point with 14 fraction bits: a gain of 1.0 becomes 16384 and is written as "00400000".
    const std::int32_t gain = json::SaturatedI32(16384.0 * point.gain);
    PutGroup(text, gain);
    PutGroup(text, gain);
    // None gives -1, written as "ffffffff", which the reader maps back to None. Widening to a
    // signed 64-bit value first keeps 0 - 1 from wrapping.
    PutGroup(text, static_cast<std::int32_t>(static_cast<std::int64_t>(point.fadeType) - 1));
    points[index++] = std::move(text);
  }
}

bool RubberGainList::SetFromJson(const JSON::Value& value, std::uint32_t sampleRate) {
  // Clearing comes before the checks, so a refused value leaves an empty list with default limits.
  Clear();
  if (sampleRate == 0 || value.Type() != JSON::Type_Object) return false;
  m_fadeType = FadeFromNumber(value, L"GainType");
  m_minGainLimit = json::I32(value, L"DbMin", static_cast<std::int32_t>(__default_min_gain_dB));
  m_maxGainLimit = json::I32(value, L"DbMax", static_cast<std::int32_t>(__default_max_gain_dB));
  const JSON::Value* points = json::Find(value, L"ge");
  if (points == nullptr) return true;
  if (points->Type() != JSON::Type_Array) return false;
  bool whole = true;
  const std::size_t count = points->ArraySize();
  for (std::size_t i = 0; i < count && whole; ++i) {
    const JSON::Value& element = (*points)[static_cast<unsigned long>(i)];
    // An element that is not a string stops the reading, while a string of the wrong length or
    // with a bad digit is merely skipped.
    if (element.Type() != JSON::Type_String) {
      whole = false;
      break;
    }
    std::wstring_view text = static_cast<std::wstring_view>(element);
    if (text.size() == 34) {
      if (text[0] != L'0' || text[1] != L'x') continue;
      text.remove_prefix(2);
    } else if (text.size() != 32) {
      continue;
    }
    std::int32_t groups[4];
    if (!ReadGroups(text, groups)) continue;
    const FadeType type = groups[3] == 0 ? FadeType::Linear : groups[3] == 1 ? FadeType::DBLinear : FadeType::None;
    // Sample 24000 at a rate of 48000 gives 0.5 seconds, and the ldexp by -14 undoes the scale of
    // 16384. The second copy of the gain, groups[2], is not used.
    m_points.push_back(
        {static_cast<double>(groups[0]) / sampleRate, std::ldexp(static_cast<double>(groups[1]), -14), type});
  }
  // Runs after an early stop too, so the points that were kept are in order.
  _SortPoints();
  return whole;
}

bool RubberGainList::SetFromJson(const JSON::Value& value) {
  Clear();
  if (value.Type() != JSON::Type_Object) return false;
  m_fadeType = FadeFromNumber(value, L"GainType");
  m_minGainLimit = json::Number(value, L"MinGainDb", __default_min_gain_dB);
  m_maxGainLimit = json::Number(value, L"MaxGainDb", __default_max_gain_dB);
  const JSON::Value* points = json::Find(value, L"Points");
  if (points == nullptr) return true;
  if (points->Type() != JSON::Type_Array) return false;
  const std::size_t count = points->ArraySize();
  for (std::size_t i = 0; i < count; ++i) {
    const JSON::Value& element = (*points)[static_cast<unsigned long>(i)];
    // Members that are missing fall back to position 0, a gain of 1.0 and Linear.
    m_points.push_back({json::Number(element, L"Position", 0.0), json::Number(element, L"Gain", 1.0),
                        FadeFromNumber(element, L"Type")});
  }
  _SortPoints();
  return true;
}

namespace impl {

void init_module_gain_type() {
  FadeTypeEnumConvertor.Create({
      {FadeType::None, L"None"},
      {FadeType::Linear, L"Linear"},
      {FadeType::DBLinear, L"DBLinear"},
  });
}

void term_module_gain_type() { FadeTypeEnumConvertor.Destroy(); }

}  // namespace impl

}  // namespace media
