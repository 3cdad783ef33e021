// The gain envelope of a media element: points of a position in seconds from the start of the
// source file and a linear gain, kept in position order, with the list's fade type and gain
// limits, and its compact JSON form ("GainType", "DbMin", "DbMax", "ge": one 34-character hex
// string per point) and the verbose form it also reads. Fade types and limits are only kept
// and written; the marking ramps linearly from one point's gain to the next.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/json/JsonValue.h"
#include "media/LibraryInitTerm.h"
#include "media/ModuleNameTable.h"

namespace media {

enum class FadeType : std::uint32_t {
  None = 0,
  Linear = 1,
  DBLinear = 2,
};

// "None", "Linear", "DBLinear"; the empty text for another value; "None" and None outside the
// library's lifetime.
extern constinit ModuleNameTable<FadeType> FadeTypeEnumConvertor;
const std::wstring& FadeTypeToName(FadeType type);
FadeType FadeTypeNameToEnum(const std::wstring& name);

struct GainPoint {
  double position;  // seconds from the start of the source file
  double gain;      // linear
  FadeType fadeType;
};

inline constexpr double __default_min_gain_dB = -18.0;
inline constexpr double __default_max_gain_dB = 6.0;
// What GetPoint answers for an index out of range.
inline constexpr GainPoint __dummy_point{0.0, 0.0, FadeType::DBLinear};

class RubberGainList {
 public:
  RubberGainList() = default;
  RubberGainList(const RubberGainList&) = default;
  RubberGainList& operator=(const RubberGainList&) = default;

  void Clear();
  RubberGainList* Clone() const { return new RubberGainList(*this); }

  FadeType GetFadeType() const { return m_fadeType; }
  void SetFadeType(FadeType type) { m_fadeType = type; }
  double GetMinGainLimit() const { return m_minGainLimit; }
  void SetMinGainLimit(double dB) { m_minGainLimit = dB; }
  double GetMaxGainLimit() const { return m_maxGainLimit; }
  void SetMaxGainLimit(double dB) { m_maxGainLimit = dB; }

  std::uint64_t GetNumPoints() const { return m_points.size(); }
  const GainPoint& GetPoint(std::uint64_t index) const;
  const std::vector<GainPoint>& GetPoints() const { return m_points; }
  // After every point of the same or a smaller position.
  void AddPoint(double position, double gain, FadeType type);
  void DelPoint(std::uint64_t index);

  // The compact form at the sample rate; positions and gains beyond 32 bits saturate.
  void GetToJson(JSON::Value& value, std::uint32_t sampleRate) const;
  // False for a rate of 0, a value that is not an object, a "ge" that is not an array or an
  // element of it that is not a string (the points before it stay).
  bool SetFromJson(const JSON::Value& value, std::uint32_t sampleRate);
  // The verbose form: "GainType", "MinGainDb", "MaxGainDb", "Points" of {"Position", "Gain",
  // "Type"}. False for a value that is not an object or "Points" that is not an array.
  bool SetFromJson(const JSON::Value& value);

 private:
  void _SortPoints();

  std::vector<GainPoint> m_points;
  FadeType m_fadeType = FadeType::DBLinear;
  double m_minGainLimit = __default_min_gain_dB;
  double m_maxGainLimit = __default_max_gain_dB;
};

namespace impl {
void init_module_gain_type();
void term_module_gain_type();
}  // namespace impl

}  // namespace media
