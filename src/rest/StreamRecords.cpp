/*
 * Carries partial stream settings between JSON, these optional-based records and the plain core
 * structures. A request goes through FromJson and then CopyTo, which overlays the set members on
 * the current core values; an answer goes through CopyFrom, which sets every member, and then
 * ToJson. An unset member therefore means "leave alone" on the way in and "not written" on the way
 * out.
 */
#include "rest/StreamRecords.h"

#include "rest/RecordRules.h"

namespace RestApi {

using Rules::Get;
using Rules::PutOpt;

bool PeakAndSilenceAnalyzerThresholds::FromJson(const JSON::Value& in) {
  SignalActivationLevel = Get<float>(in, L"SignalActivationLevel");
  SignalDeactivationLevel = Get<float>(in, L"SignalDeactivationLevel");
  SignalDeactivationCount = Get<std::uint32_t>(in, L"SignalDeactivationCount");
  return true;
}

void PeakAndSilenceAnalyzerThresholds::ToJson(JSON::Value& out) const {
  PutOpt(out, L"SignalActivationLevel", SignalActivationLevel);
  PutOpt(out, L"SignalDeactivationLevel", SignalDeactivationLevel);
  PutOpt(out, L"SignalDeactivationCount", SignalDeactivationCount);
}

void PeakAndSilenceAnalyzerThresholds::CopyFrom(const dsp::PeakAndSilenceAnalyzerThresholds& thresholds) {
  SignalActivationLevel = thresholds.signalActivationLevel;
  SignalDeactivationLevel = thresholds.signalDeactivationLevel;
  SignalDeactivationCount = thresholds.signalDeactivationCount;
}

void PeakAndSilenceAnalyzerThresholds::CopyTo(dsp::PeakAndSilenceAnalyzerThresholds& thresholds) const {
  // The tests ask whether a level is set, not whether it differs from zero: a requested level of 0
  // is copied, while an unset one keeps the analyser's value.
  if (SignalActivationLevel) thresholds.signalActivationLevel = *SignalActivationLevel;
  if (SignalDeactivationLevel) thresholds.signalDeactivationLevel = *SignalDeactivationLevel;
  if (SignalDeactivationCount) thresholds.signalDeactivationCount = *SignalDeactivationCount;
}

bool StretchBufferParams::FromJson(const JSON::Value& in) {
  // The conversion runs inside Map, on a text that was read, so a missing "Type" stays unset and a
  // later CopyTo does not switch the buffer to the default type.
  Type = Rules::Map(Get<std::wstring>(in, L"Type"),
                    [](const std::wstring& text) { return Tolvane::Core::StrToStretchBufferType(text); });
  Args = Get<std::wstring>(in, L"Args");
  return true;
}

void StretchBufferParams::ToJson(JSON::Value& out) const {
  Rules::PutOptText(out, L"Type", Type, Tolvane::Core::StretchBufferTypeToStr);
  PutOpt(out, L"Args", Args);
}

void StretchBufferParams::CopyFrom(const Tolvane::Core::StretchBufferParams& params) {
  Type = params.Type;
  Args = params.Args;
}

bool RtpQueueData::FromJson(const JSON::Value& in) {
  RecvDelay = Get<std::uint32_t>(in, L"RecvDelay");
  RecvDelayMax = Get<std::uint32_t>(in, L"RecvDelayMax");
  if (const JSON::Value* params = in.FindEx(L"StretchBufferParams").second) {
    // emplace discards the earlier part first, so a new object holding only "Args" does not
    // inherit the old "Type".
    return StretchBufferParams.emplace().FromJson(*params);
  }
  return true;
}

void RtpQueueData::ToJson(JSON::Value& out) const {
  PutOpt(out, L"RecvDelay", RecvDelay);
  PutOpt(out, L"RecvDelayMax", RecvDelayMax);
  if (StretchBufferParams) Rules::PutRecord(out, L"StretchBufferParams", *StretchBufferParams);
}

void RtpQueueData::CopyFrom(const Tolvane::Core::RtpQueueData& data) {
  RecvDelay = data.RecvDelay;
  RecvDelayMax = data.RecvDelayMax;
  StretchBufferParams.emplace().CopyFrom(data.StretchBufferParams);
}

void RtpQueueData::CopyTo(Tolvane::Core::RtpQueueData& data) const {
  if (RecvDelay) data.RecvDelay = *RecvDelay;
  if (RecvDelayMax) data.RecvDelayMax = *RecvDelayMax;
  // Without this check the two lines below would dereference an unset part. With only RecvDelayMax
  // set to 200, the core record gets 200 there and keeps its RecvDelay and both buffer members.
  if (!StretchBufferParams) return;
  if (StretchBufferParams->Type) data.StretchBufferParams.Type = *StretchBufferParams->Type;
  if (StretchBufferParams->Args) data.StretchBufferParams.Args = *StretchBufferParams->Args;
}

}  // namespace RestApi
