// A service's statistics as one JSON tree of '/'-addressed nodes with optional display names
// ("name") and values ("val"), read as compact text stamped with the local time.
#pragma once

#include "base/json/JsonValue.h"

#include <memory>
#include <optional>
#include <string>

// Belongs to its owner's thread; takes no lock.
class StatisticCollector {
 public:
  // Finds or makes the node (every missing level an object) and sets its display name when one
  // is given. False, with nothing changed, for an empty path.
  bool AddNode(const std::wstring& path, const std::optional<std::wstring>& name);
  // Removes the node and everything below it; false when some level of the path is missing.
  bool DelNode(const std::wstring& path);
  // The compact JSON text of the tree directly followed by the local time of the last change
  // (YYYY/MM/DD HH:MM:SS.mmm); made again only after a change. A tree that cannot be written
  // as JSON gives the time alone.
  std::wstring Get();
  JSON::Value GetValue() const { return root; }

  // An owner that writes into root directly sets changed itself.
  JSON::Value root;
  std::wstring text;  // the last result of Get
  bool changed = true;
};

std::shared_ptr<StatisticCollector> CreateStatisticCollector();
