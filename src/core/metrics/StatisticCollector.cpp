/*
 * Edits the JSON tree in root by path and raises changed, so that the next Get renders the text
 * again.
 */
#include "core/metrics/StatisticCollector.h"

namespace {

constexpr wchar_t kSeparator = L'/';

}  // namespace

bool StatisticCollector::AddNode(const std::wstring& path, const std::optional<std::wstring>& name) {
  if (path.empty()) return false;
  JSON::Value& node = root.At(path, kSeparator);
  if (node.Type() == JSON::Type_Undefined) node.SetTypeObject();
  if (name) node[L"name"] = *name;
  changed = true;
  return true;
}

bool StatisticCollector::DelNode(const std::wstring& path) {
  // Set before the outcome is known: a delete that finds nothing still gives the text a new time
  // stamp.
  changed = true;
  return root.DeleteMultiKey(path, kSeparator);
}

std::shared_ptr<StatisticCollector> CreateStatisticCollector() { return std::make_shared<StatisticCollector>(); }
