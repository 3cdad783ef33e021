// The record that names a component for the factory that makes it (log lines carry the name).
#pragma once

#include <string>

struct ComponentInfo {
  std::wstring name;  // may be empty: the component then takes a default name of its kind
};
