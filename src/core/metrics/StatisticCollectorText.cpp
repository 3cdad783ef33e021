#include "core/metrics/StatisticCollector.h"

#include "base/UnpackedValue.h"

std::wstring StatisticCollector::Get() {
  if (changed) {
    std::wstring json;
    try {
      json = root.GetString();
    } catch (const JSON::Exception&) {
      // An empty tree, or a value the writer refuses: the time stamp alone.
      json.clear();
    }
    DateTime::UnpackedValue now;
    now.SetCurrentLocalTime();
    wchar_t stamp[32] = {};
    now.FormatDateTime(stamp, L'/', L':', L' ');
    text = json + stamp;
    changed = false;
  }
  return text;
}
