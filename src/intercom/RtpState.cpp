/*
 * Resets, grades and compares the statistics of an RTP receiver and sender and converts them to
 * and from JSON. The receiver keeps several figures in lists that start with two entries; Reset
 * brings them back to that length, while reading may leave them shorter or longer. RtpState hands
 * its two members to their own readers and writers and resets a member that the input lacks. A
 * nested statistic that refuses its input makes the read return false with earlier fields already
 * changed, so a failed read can leave a mixed record.
 */
#include "intercom/RtpState.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace TolvaneCommon {

namespace {

constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

RtpReceiverState::DurationStat DefaultDuration() {
  RtpReceiverState::DurationStat stat;
  stat.Reset();
  return stat;
}

// The tolerance is absolute, about 1.2e-7. Neighbouring floats from 1.0 upwards are at least that
// far apart, so such bit rates have to be exactly equal; a NaN is near nothing, itself included.
bool Near(float a, float b) { return std::fabs(a - b) < kEpsilon; }

std::int64_t Int64(const JSON::Value& in, std::wstring_view key) { return in.TryGet<long>(key, 0L); }

metrics::Validation ReadValidation(const JSON::Value& in, std::wstring_view key) {
  return metrics::StrToMetricsValidation(in.TryGet<std::wstring>(key, {}));
}

void WriteValidation(JSON::Value& out, std::wstring_view key, metrics::Validation v) {
  out[key] = metrics::MetricsValidationToStr(v);
}

// The member's object, or an empty object for a missing member.
const JSON::Value& MemberOrEmpty(const JSON::Value& in, std::wstring_view key) {
  // Static, because the function hands out a reference that has to outlive the call.
  static const JSON::Object empty;
  const JSON::Value* member = in.FindEx(key).second;
  return member != nullptr ? *member : empty;
}

// Reads elements until the first one the reader refuses and drops the rest: [5, "x", 7] with
// ReadInt64 leaves just 5, whereas keeping 7 would move it to another index. The old contents go
// in any case, so a missing or non-array member leaves an empty list.
template <class T, class Read>
void ReadLeading(const JSON::Value& in, std::wstring_view key, std::vector<T>& out, const Read& read) {
  out.clear();
  const JSON::Value* array = in.FindEx(key).second;
  if (array == nullptr || array->Type() != JSON::Type_Array) return;
  for (std::size_t i = 0; i < array->ArraySize(); ++i) {
    const JSON::Value& element = (*array)[static_cast<unsigned long>(i)];
    T value{};
    if (!read(element, value)) return;
    out.push_back(value);
  }
}

bool ReadInt64(const JSON::Value& e, std::int64_t& out) {
  if (e.Type() != JSON::Type_Int) return false;
  out = static_cast<long>(e);
  return true;
}

// A number beyond float's range (an infinity included) could not be written back: not read.
bool ReadFloat(const JSON::Value& e, float& out) {
  if (e.Type() != JSON::Type_Int && e.Type() != JSON::Type_Double) return false;
  // Checked as a double before narrowing, because converting a double beyond float's range is
  // undefined behaviour.
  const double number = static_cast<double>(e);
  if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return false;
  out = static_cast<float>(number);
  return true;
}

bool ReadDuration(const JSON::Value& e, RtpReceiverState::DurationStat& out) {
  out = DefaultDuration();
  return out.SetFromJson(e);
}

template <class T, class Write>
void WriteArray(JSON::Value& out, std::wstring_view key, const std::vector<T>& list, const Write& write) {
  JSON::Value& array = out[key];
  array.Clear();
  array.SetTypeArray();
  for (std::size_t i = 0; i < list.size(); ++i) write(array[static_cast<unsigned long>(i)], list[i]);
}

template <class T>
void KeepTwo(std::vector<T>& list, const T& fill) {
  // Only added entries get the fill; the first two keep their values. {5, 7, 9} becomes {5, 7},
  // and {5} becomes {5, 0} with a fill of 0.
  list.resize(2, fill);
}

}  // namespace

RtpReceiverState::RtpReceiverState()
    : PacketsProcessed(2, 0),
      ProcessingTime(2, DefaultDuration()),
      ProcessingIdleTime(2, DefaultDuration()),
      TotalDataAmountProcessed(2, 0),
      TotalDataAmountProcessedBitrate(2, 0.0f) {}

// The single figures set here go back to their start, but the lists are only brought to two
// entries and those values survive, see KeepTwo. BufferSizeAvailable stays as it is.
void RtpReceiverState::Reset() {
  PacketsDropped = 0;
  StreamErrors = 0;
  ProcessingDecoderTimeAvg = 0;
  TotalAudioLengthProcessedMs = 0;
  BufferSize = ValueStat();
  BufferSizeValidation = metrics::Validation::Ok;
  TotalAudioLengthProcessedValidation = metrics::Validation::Ok;
  KeepTwo(PacketsProcessed, std::int64_t{0});
  KeepTwo(ProcessingTime, DefaultDuration());
  KeepTwo(ProcessingIdleTime, DefaultDuration());
  KeepTwo(TotalDataAmountProcessed, std::int64_t{0});
  KeepTwo(TotalDataAmountProcessedBitrate, 0.0f);
}

// Grades the average already stored in BufferSize, so BufferSize has to be filled in first.
// SetFromJson does not call this but takes the grade from its input.
void RtpReceiverState::UpdateBufferSizeValidation(std::uint32_t available) {
  BufferSizeAvailable = available;
  const float average = static_cast<float>(BufferSize.avg);
  if (available == 0) {
    // An unbounded fill for any buffered audio; none at all grades as no fill to speak of.
    BufferSizeValidation = average != 0.0f ? metrics::Validation::Error : metrics::Validation::Ok;
    return;
  }
  const float fill = 100.0f * average / static_cast<float>(available);
  // A nearly full and a nearly empty buffer are both bad; Ok lies strictly between 30 and 70
  // percent. An average of 150 with 200 available is 75 percent, a Warning; 190 is 95 percent, an
  // Error. The Error test has to come first, as 95 also passes the Warning test.
  if (fill >= 90.0f || fill <= 10.0f) {
    BufferSizeValidation = metrics::Validation::Error;
  } else if (fill >= 70.0f || fill <= 30.0f) {
    BufferSizeValidation = metrics::Validation::Warning;
  } else {
    BufferSizeValidation = metrics::Validation::Ok;
  }
}

void RtpReceiverState::GetToJson(JSON::Value& out) const {
  const auto int64 = [](JSON::Value& v, std::int64_t n) { v = static_cast<long>(n); };
  const auto stat = [](JSON::Value& v, const DurationStat& s) { s.GetToJson(v); };
  WriteArray(out, L"PacketsProcessed", PacketsProcessed, int64);
  out[L"PacketsDropped"] = static_cast<long>(PacketsDropped);
  out[L"StreamErrors"] = static_cast<long>(StreamErrors);
  BufferSize.GetToJson(out[L"BufferSize"]);
  WriteValidation(out, L"BufferSizeValidation", BufferSizeValidation);
  out[L"BufferSizeAvailable"] = BufferSizeAvailable;
  WriteArray(out, L"ProcessingTime", ProcessingTime, stat);
  WriteArray(out, L"ProcessingIdleTime", ProcessingIdleTime, stat);
  out[L"ProcessingDecoderTimeAvg"] = ProcessingDecoderTimeAvg;
  WriteArray(out, L"TotalDataAmountProcessed", TotalDataAmountProcessed, int64);
  WriteArray(out, L"TotalDataAmountProcessedBitrate", TotalDataAmountProcessedBitrate,
             [](JSON::Value& v, float f) { v = static_cast<double>(f); });
  out[L"TotalAudioLengthProcessedMs"] = static_cast<long>(TotalAudioLengthProcessedMs);
  WriteValidation(out, L"TotalAudioLengthProcessedValidation", TotalAudioLengthProcessedValidation);
}

bool RtpReceiverState::SetFromJson(const JSON::Value& in) {
  ReadLeading(in, L"PacketsProcessed", PacketsProcessed, ReadInt64);
  PacketsDropped = Int64(in, L"PacketsDropped");
  StreamErrors = Int64(in, L"StreamErrors");
  // A missing BufferSize goes to its reader as an empty object. If the reader refuses, the lines
  // above have already replaced three fields, while the fields below keep their old values.
  if (!BufferSize.SetFromJson(MemberOrEmpty(in, L"BufferSize"))) return false;
  BufferSizeValidation = ReadValidation(in, L"BufferSizeValidation");
  const std::int32_t available = in.TryGet<std::int32_t>(L"BufferSizeAvailable", 0);
  BufferSizeAvailable = static_cast<std::uint32_t>(available);
  ReadLeading(in, L"ProcessingTime", ProcessingTime, ReadDuration);
  ReadLeading(in, L"ProcessingIdleTime", ProcessingIdleTime, ReadDuration);
  const double decoderTime = in.TryGet<double>(L"ProcessingDecoderTimeAvg", 0.0);
  // A NaN would make the receiver unequal to itself in operator==; values that are not finite
  // become 0.
  ProcessingDecoderTimeAvg = std::isfinite(decoderTime) ? decoderTime : 0.0;
  ReadLeading(in, L"TotalDataAmountProcessed", TotalDataAmountProcessed, ReadInt64);
  ReadLeading(in, L"TotalDataAmountProcessedBitrate", TotalDataAmountProcessedBitrate, ReadFloat);
  TotalAudioLengthProcessedMs = Int64(in, L"TotalAudioLengthProcessedMs");
  TotalAudioLengthProcessedValidation = ReadValidation(in, L"TotalAudioLengthProcessedValidation");
  return true;
}

bool RtpReceiverState::operator==(const RtpReceiverState& other) const {
  // The first two bit rates are compared; a receiver with fewer compares the ones it has, so
  // that every receiver equals itself.
  const std::size_t mine = std::min<std::size_t>(2, TotalDataAmountProcessedBitrate.size());
  const std::size_t theirs = std::min<std::size_t>(2, other.TotalDataAmountProcessedBitrate.size());
  // Receivers with one and with two bit rates differ. Entries beyond the second do not count, so
  // {1, 2, 3} matches {1, 2, 4}.
  if (mine != theirs) return false;
  for (std::size_t i = 0; i < mine; ++i) {
    if (!Near(TotalDataAmountProcessedBitrate[i], other.TotalDataAmountProcessedBitrate[i])) return false;
  }
  // The other lists are compared by == in their full length. BufferSizeAvailable takes no part, so
  // receivers that differ just in it are equal.
  return PacketsProcessed == other.PacketsProcessed && PacketsDropped == other.PacketsDropped &&
         StreamErrors == other.StreamErrors && BufferSize == other.BufferSize &&
         BufferSizeValidation == other.BufferSizeValidation && ProcessingTime == other.ProcessingTime &&
         ProcessingIdleTime == other.ProcessingIdleTime && ProcessingDecoderTimeAvg == other.ProcessingDecoderTimeAvg &&
         TotalDataAmountProcessed == other.TotalDataAmountProcessed &&
         TotalAudioLengthProcessedMs == other.TotalAudioLengthProcessedMs &&
         TotalAudioLengthProcessedValidation == other.TotalAudioLengthProcessedValidation;
}

// Each field that GetToJson writes gets its starting value; there are no lists here that keep old
// figures.
void RtpSenderState::Reset() {
  PacketsProcessed = 0;
  EncodingTime = DefaultDuration();
  StatisticsProcessingTimeAvg = 0;
  ProcessingTime = DefaultDuration();
  ProcessingIdleTime = DefaultDuration();
  TotalDataAmountProcessed = 0;
  TotalDataAmountProcessedBitrate = 0;
  TotalAudioLengthProcessed = 0;
  TotalAudioLengthProcessedValidation = metrics::Validation::Ok;
}

void RtpSenderState::GetToJson(JSON::Value& out) const {
  out[L"PacketsProcessed"] = static_cast<long>(PacketsProcessed);
  EncodingTime.GetToJson(out[L"EncodingTime"]);
  out[L"StatisticsProcessingTimeAvg"] = static_cast<long>(StatisticsProcessingTimeAvg);
  ProcessingTime.GetToJson(out[L"ProcessingTime"]);
  ProcessingIdleTime.GetToJson(out[L"ProcessingIdleTime"]);
  out[L"TotalDataAmountProcessed"] = static_cast<long>(TotalDataAmountProcessed);
  out[L"TotalDataAmountProcessedBitrate"] = static_cast<double>(TotalDataAmountProcessedBitrate);
  out[L"TotalAudioLengthProcessed"] = static_cast<long>(TotalAudioLengthProcessed);
  WriteValidation(out, L"TotalAudioLengthProcessedValidation", TotalAudioLengthProcessedValidation);
}

// Any of the three durations can end the read early: if ProcessingTime is refused, the packet
// count, EncodingTime and the statistics average are already new, while the amounts below still
// hold their old values.
bool RtpSenderState::SetFromJson(const JSON::Value& in) {
  PacketsProcessed = Int64(in, L"PacketsProcessed");
  if (!EncodingTime.SetFromJson(MemberOrEmpty(in, L"EncodingTime"))) return false;
  StatisticsProcessingTimeAvg = Int64(in, L"StatisticsProcessingTimeAvg");
  if (!ProcessingTime.SetFromJson(MemberOrEmpty(in, L"ProcessingTime"))) return false;
  if (!ProcessingIdleTime.SetFromJson(MemberOrEmpty(in, L"ProcessingIdleTime"))) return false;
  TotalDataAmountProcessed = Int64(in, L"TotalDataAmountProcessed");
  TotalDataAmountProcessedBitrate = in.TryGet<float>(L"TotalDataAmountProcessedBitrate", 0.0f);
  TotalAudioLengthProcessed = Int64(in, L"TotalAudioLengthProcessed");
  TotalAudioLengthProcessedValidation = ReadValidation(in, L"TotalAudioLengthProcessedValidation");
  return true;
}

bool RtpSenderState::operator==(const RtpSenderState& other) const {
  return PacketsProcessed == other.PacketsProcessed && EncodingTime == other.EncodingTime &&
         StatisticsProcessingTimeAvg == other.StatisticsProcessingTimeAvg && ProcessingTime == other.ProcessingTime &&
         ProcessingIdleTime == other.ProcessingIdleTime && TotalDataAmountProcessed == other.TotalDataAmountProcessed &&
         Near(TotalDataAmountProcessedBitrate, other.TotalDataAmountProcessedBitrate) &&
         TotalAudioLengthProcessed == other.TotalAudioLengthProcessed &&
         TotalAudioLengthProcessedValidation == other.TotalAudioLengthProcessedValidation;
}

void RtpState::GetToJson(JSON::Value& out) const {
  Receiver.GetToJson(out[L"Receiver"]);
  Sender.GetToJson(out[L"Sender"]);
}

// A member that is missing or no object is reset and does not count as a failure. A refused
// Receiver ends the read before Sender is looked at, so Sender keeps its old values; a refused
// Sender leaves the new Receiver in place.
bool RtpState::SetFromJson(const JSON::Value& in) {
  const JSON::Value* receiver = in.FindEx(L"Receiver").second;
  if (receiver != nullptr && receiver->Type() == JSON::Type_Object) {
    if (!Receiver.SetFromJson(*receiver)) return false;
  } else {
    Receiver.Reset();
  }
  const JSON::Value* sender = in.FindEx(L"Sender").second;
  if (sender != nullptr && sender->Type() == JSON::Type_Object) return Sender.SetFromJson(*sender);
  Sender.Reset();
  return true;
}

}  // namespace TolvaneCommon
