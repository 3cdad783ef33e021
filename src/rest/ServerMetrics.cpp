#include "rest/ServerMetrics.h"

#include <exception>
#include <string>

#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace RestApi {

namespace {

void ReportLeftOut(std::size_t index, const char* why) {
  auto log = ::Environment()->DebugLog();
  if (!log) return;
  const std::string line =
      "ServerMetrics: \"Mixer\" element " + std::to_string(index) + " left out: " + why;
  log->LogRecord(std::string_view(line), 1);
}

}  // namespace

void ServerMetrics::ToJson(JSON::Value& out) const {
  out.SetArray(L"Mixer", Mixer,
               [](JSON::Value& v, const metrics::MetricFamily& family) { family.GetToJson(v); });
}

bool ServerMetrics::FromJson(const JSON::Value& in) {
  const JSON::Value& list = in[L"Mixer"];
  Mixer.clear();
  if (list.Type() != JSON::Type_Array) return false;
  bool whole = true;
  for (std::size_t i = 0; i < list.ArraySize(); ++i) {
    metrics::MetricFamily family;
    const char* failure = nullptr;
    std::string what;
    try {
      if (!family.SetFromJson(list[static_cast<unsigned long>(i)])) failure = "family not read";
    } catch (const std::exception& e) {
      what = e.what();
      failure = what.c_str();
    }
    if (failure != nullptr) {
      ReportLeftOut(i, failure);
      whole = false;
      continue;
    }
    Mixer.push_back(std::move(family));
  }
  return whole;
}

}  // namespace RestApi
