// The marking's gain application to audio, and its JSON and database forms.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "dsp/SampleAccess.h"
#include "media/AudioBuffer.h"
#include "media/MediaBuffer.h"
#include "media/elements/DbMediaElemLoader.h"
#include "media/elements/MediaElemJson.h"
#include "media/elements/MediaElemMarking.h"

namespace media {

namespace {

// The buffer's frames [offset, offset + count), relative to its first frame, ramped from g0 to
// g1. A stretch of no samples applies nothing (the buffer reads a count of 0 as "to the end").
void Ramp(AudioBuffer& buffer, double g0, double g1, std::int64_t offset, std::int64_t count) {
  if (count <= 0) return;
  buffer.ApplyGainFade(g0, g1, SampleCounter(offset), SampleCounter(count));
}

// 0 Linear, 1 DBLinear, any other number None.
FadeType FadeFromNumber(std::int64_t n) {
  return n == 0 ? FadeType::Linear : n == 1 ? FadeType::DBLinear : FadeType::None;
}

FadeType FadeFromJson(const JSON::Value& value, std::wstring_view name) {
  const JSON::Value* member = json::Find(value, name);
  // A missing or non-integer member means Linear, while an integer other than 0 or 1 becomes None.
  if (member == nullptr || member->Type() != JSON::Type_Int) return FadeType::Linear;
  return FadeFromNumber(static_cast<long>(*member));
}

// The subtraction is unsigned: an enumerator of value 0 wraps to 4294967295, which FadeFromNumber
// maps to None.
unsigned int FadeToNumber(FadeType type) { return static_cast<unsigned int>(type) - 1u; }

// Used when the JSON has no such value, and for each database read. ResetMarking leaves a gain of
// 1.0 instead, with which a fade ramps from 1.0 to 1.0.
constexpr double kDefaultFadesLeastGainDb = -30.0;

}  // namespace

void MediaElemMarking::ApplyFadesRubberGain(const MediaBuffer& buffer) const {
  if (buffer.audio) ApplyFadesRubberGain(*buffer.audio);
}

// Works on one buffer out of a longer stream, placing it on the source's time line by its audio
// position. The common gain, the fades and the gain list are applied one after another to the same
// samples. The method is const and uses the fields as they stand, without clamping them first.
void MediaElemMarking::ApplyFadesRubberGain(AudioBuffer& buffer) const {
  const std::uint32_t rate = buffer.GetSampleFrequency();
  if (!buffer.IsPcmAudioBuffer() || rate == 0) return;
  const std::int64_t frames = buffer.GetNumPcmSamples().count;
  if (frames <= 0) return;
  // p0 and p1 bound the buffer in samples from the source start; the offsets given to Ramp are
  // these positions less p0.
  const std::int64_t p0 = buffer.GetAudioPosition().GetCounter().count;
  const std::int64_t p1 = p0 + frames;
  const double t0 = static_cast<double>(p0) / rate, t1 = static_cast<double>(p1) / rate;
  // Converts at the buffer's own rate, which need not equal m_freq, so the results compare
  // directly with p0 and p1.
  const auto s = [rate](double seconds) { return AudioPosition::FromSeconds(rate, seconds).GetCounter().count; };

  if (m_commonGain != 1.0) Ramp(buffer, m_commonGain, m_commonGain, 0, frames);

  const std::int64_t b = s(m_rollIn), a = s(m_rollIn + m_fadeIn);
  // The whole fade is passed even if it began in an earlier buffer, so that the slope continues
  // across buffers. At 48000 Hz, roll-in 2 and fade-in 3 span samples 96000 to 240000; a buffer
  // starting at 120000 gets offset -24000 and count 144000.
  if (p1 >= b && a > p0) Ramp(buffer, m_fadesLeastGain, 1.0, b - p0, a - b);
  // The fade ends at the roll-out point, not at the source end: duration 60, roll-out 2 and
  // fade-out 3 ramp from second 55 to 58.
  const std::int64_t c = s(m_sourceDuration - m_rollOut - m_fadeOut), e = s(m_sourceDuration - m_rollOut);
  if (c <= p1 && e > p0) Ramp(buffer, 1.0, m_fadesLeastGain, c - p0, e - c);

  if (!m_gainList || m_gainList->GetNumPoints() == 0) return;
  const std::vector<GainPoint>& points = m_gainList->GetPoints();
  // The buffer ends before the first point, whose gain holds from the source start. This and the
  // search below rely on points in ascending order of position.
  if (points.front().position > t1) {
    Ramp(buffer, points.front().gain, points.front().gain, 0, frames);
    return;
  }
  // Finds the first point strictly after the buffer's start; the one before it, if there is one,
  // opens the segment the buffer begins in.
  std::size_t i = 0;
  while (i < points.size() && !(points[i].position > t0)) ++i;
  // Every point lies at or before the buffer's start, so the last gain holds throughout.
  if (i == points.size()) {
    Ramp(buffer, points.back().gain, points.back().gain, 0, frames);
    return;
  }
  std::int64_t previous = s(points[i].position);
  // The buffer starts ahead of the first point: its gain is held up to that point.
  if (i == 0 && previous != 0) Ramp(buffer, points[0].gain, points[0].gain, 0, previous - p0);
  if (i > 0) {
    const std::int64_t q = s(points[i - 1].position);
    // As with the fades, the segment is passed from its true start. For points at 1 s and 3 s and
    // a buffer starting at 2 s, at 1000 Hz, the offset is -1000 and the count 2000. Two points on
    // the same sample form no segment.
    if (q != previous) Ramp(buffer, points[i - 1].gain, points[i].gain, q - p0, previous - q);
  }
  for (std::size_t r = i + 1; r < points.size(); ++r) {
    const std::int64_t sr = s(points[r].position);
    if (sr != previous) Ramp(buffer, points[r - 1].gain, points[r].gain, previous - p0, sr - previous);
    previous = sr;
    // This point lies past the buffer's end, so later segments cannot touch it and there is no
    // tail to hold.
    if (p1 < sr) return;
  }
  // The points ran out inside the buffer; the last gain holds for the rest.
  if (previous < p1 && previous != 0)
    Ramp(buffer, points.back().gain, points.back().gain, previous - p0, p1 - previous);
}

// ---- JSON -----------------------------------------------------------------------------------

void MediaElemMarking::GetToJson(JSON::Value& value) const {
  JSON::Value& object = json::AsObject(value);
  const auto samples = [this](double seconds) {
    return static_cast<long>(json::SampleCount(json::SamplesOf(seconds, m_freq)));
  };
  object[L"Freq"] = m_freq;
  const long size = samples(m_sourceDuration);
  // A negative count would wrap to a huge one in the unsigned cast, so it is written as 0.
  object[L"SmplRealSize"] = static_cast<unsigned long>(size > 0 ? size : 0);
  // The member is left out when there is no list, and SetFromJson then leaves m_gainList null.
  if (m_gainList) m_gainList->GetToJson(object[L"GAIN_LIST"], m_freq);
  JSON::Value& info = json::AsObject(object[L"FONO_INFO"]);
  info[L"FadeIn"] = samples(m_fadeIn);
  info[L"FadeInType"] = FadeToNumber(m_fadeInType);
  info[L"FadeOut"] = samples(m_fadeOut);
  info[L"FadeOutType"] = FadeToNumber(m_fadeOutType);
  info[L"Gain"] = json::Finite(GetCommonGainDB());
  info[L"FadesLeastGain"] = json::Finite(GetFadesLeastGainDB());
  info[L"Intro"] = samples(m_intro1);
  info[L"Intro2"] = samples(m_intro2);
  info[L"Intro3"] = samples(m_intro3);
  info[L"Outro"] = samples(m_outro);
  info[L"Loudness"] = json::Finite(m_loudness);
  info[L"MaxLvl"] = json::Finite(m_maxLevel);
  info[L"MaxLvlOk"] = m_maxLevelOk ? 1u : 0u;
  info[L"RollIn"] = samples(m_rollIn);
  info[L"RollOut"] = samples(m_rollOut);
  info[L"StartThis"] = samples(m_startThis);
  info[L"StartNext"] = samples(m_startNext);
}

// Values are stored as read, without clamping to the source duration. After a false return the
// object may be partly filled and should not be used.
bool MediaElemMarking::SetFromJson(const JSON::Value& value) {
  ResetMarking();
  if (value.Type() != JSON::Type_Object) return false;
  const JSON::Value* infoMember = json::Find(value, L"FONO_INFO");
  // An element without marks is valid: it reads as the reset state, and neither "Freq" nor
  // "GAIN_LIST" is looked at.
  if (infoMember == nullptr) return true;
  if (infoMember->Type() != JSON::Type_Object) return false;
  const JSON::Value& info = *infoMember;
  const std::uint32_t freq = json::U32(value, L"Freq");
  // The rate divides each sample count below, so 0 cannot be accepted.
  if (freq == 0) return false;
  const double rate = freq;
  const auto seconds = [&info, rate](const wchar_t* name) {
    return static_cast<double>(json::ClampSampleCount(json::I64(info, name))) / rate;
  };
  m_freq = freq;
  // Read as unsigned, so a negative count becomes very large and is then capped at
  // kMaxSampleCount.
  const auto size = static_cast<std::uint64_t>(json::I64(value, L"SmplRealSize"));
  m_sourceDuration =
      static_cast<double>(size > static_cast<std::uint64_t>(json::kMaxSampleCount) ? json::kMaxSampleCount
                                                                                   : static_cast<std::int64_t>(size)) /
      rate;
  // Only the roll marks are raised to 0 here. The start marks may be negative, and a negative
  // fade, intro or outro is evened out when the marks are next built and stored.
  m_rollIn = std::max(seconds(L"RollIn"), 0.0);
  m_rollOut = std::max(seconds(L"RollOut"), 0.0);
  m_intro1 = seconds(L"Intro");
  m_intro2 = seconds(L"Intro2");
  m_intro3 = seconds(L"Intro3");
  m_outro = seconds(L"Outro");
  m_fadeIn = seconds(L"FadeIn");
  m_fadeOut = seconds(L"FadeOut");
  m_startThis = seconds(L"StartThis");
  m_startNext = seconds(L"StartNext");
  m_fadeInType = FadeFromJson(info, L"FadeInType");
  m_fadeOutType = FadeFromJson(info, L"FadeOutType");
  // The decibel setters are used so that the number read is remembered and written back unchanged.
  SetCommonGainDB(json::Number(info, L"Gain", 0.0));
  SetFadesLeastGainDB(json::Number(info, L"FadesLeastGain", kDefaultFadesLeastGainDb));
  m_loudness = json::Number(info, L"Loudness", 0.0);
  m_maxLevel = json::Number(info, L"MaxLvl", 0.0);
  m_maxLevelOk = json::U32(info, L"MaxLvlOk") != 0;

  const JSON::Value* gains = json::Find(value, L"GAIN_LIST");
  if (gains == nullptr) return true;
  m_gainList = std::make_shared<RubberGainList>();
  return m_gainList->SetFromJson(*gains, freq);
}

// ---- database -------------------------------------------------------------------------------

void MediaElemMarking::SetFromDb(const std::shared_ptr<IDbMediaElemLoader>& loader) {
  ResetMarking();
  const auto read = [&loader](const char* field) { return loader->ReadInt(field, 0); };
  const std::int32_t freq = read("Freq");
  const std::int32_t size = read("SmplSize");
  // "Ph_Stop" becomes m_rollOut as it is, so it counts samples back from the source end and is not
  // a position from the start.
  const std::int32_t start = read("Ph_Start"), stop = read("Ph_Stop");
  const std::int32_t intro1 = read("Intro"), intro2 = read("Intro2"), intro3 = read("Intro3"), outro = read("Outro");
  const std::int32_t fadeIn = read("FadeIN"), fadeOut = read("FadeOUT");
  const std::int32_t startNext = read("StartNext"), startThis = read("StartThis");
  // Without a rate the counts cannot become seconds, and the marking stays reset.
  if (freq == 0) return;
  m_freq = static_cast<std::uint32_t>(freq);
  const double rate = m_freq;
  // The column is read as signed 32-bit, and the cast recovers counts above 2147483647:
  // -1294967296 becomes 3000000000 samples.
  m_sourceDuration = static_cast<double>(static_cast<std::uint32_t>(size)) / rate;
  m_rollIn = std::max(start / rate, 0.0);
  m_rollOut = std::max(stop / rate, 0.0);
  m_intro1 = intro1 / rate;
  m_intro2 = intro2 / rate;
  m_intro3 = intro3 / rate;
  m_outro = outro / rate;
  m_fadeIn = fadeIn / rate;
  m_fadeOut = fadeOut / rate;
  m_startThis = startThis / rate;
  m_startNext = startNext / rate;
  m_fadeInType = FadeFromNumber(read("FadeInType"));
  m_fadeOutType = FadeFromNumber(read("FadeOutType"));
  SetCommonGainDB(loader->ReadDouble("Gain", 0.0));
  SetFadesLeastGainDB(kDefaultFadesLeastGainDb);
  m_loudness = loader->ReadDouble("loudness", 0.0);
  m_maxLevel = loader->ReadDouble("MaxLvl", 0.0);
  m_maxLevelOk = read("MaxLvlOk") != 0;
}

}  // namespace media
