/*
 * Writes and reads the mixer's metric families as one JSON array through the shared list rules.
 */
#include "rest/ServerMetrics.h"

#include "base/json/JsonException.h"
#include "rest/RecordRules.h"

namespace RestApi {

void ServerMetrics::ToJson(JSON::Value& out) const {
  Rules::WriteList(out, L"Mixer", Mixer, Rules::GetTo<metrics::MetricFamily>);
}

bool ServerMetrics::FromJson(const JSON::Value& in) {
  // Looked up before the clear: if this raises, Mixer still holds its old families.
  const JSON::Value& list = in[L"Mixer"];
  Mixer.clear();
  if (list.Type() != JSON::Type_Array) return false;
  return Rules::ReadList(&list, L"Mixer", Mixer, [](metrics::MetricFamily& family, const JSON::Value& element) {
    if (!family.SetFromJson(element)) throw JSON::Exception("metric family not read");
  });
}

}  // namespace RestApi
