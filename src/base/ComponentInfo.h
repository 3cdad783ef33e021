// The record that names a component for the constructors and factories that make it.
#pragma once

#include <string>

struct ComponentInfo {
  std::wstring name;  // may be empty: the component then uses its class's default name
};
