// The simulator's large fixture (2,000 devices of 32 abonents) as the REST device list the
// console receives: written once under the build folder (IC_SIM_LARGE_DIR), shared by the
// benchmarks that read it.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rest/Device.h"
#include "rest/RestHelper.h"
#include "rest/TolIntercomConnection.h"
#include "sim/SimState.h"

namespace bench {

// False, with the reason on the error stream under `program`'s name, when it cannot be read.
inline bool LoadLargeDevices(std::vector<RestApi::Device>& devices, const char* program) {
  const std::string folder = IC_SIM_LARGE_DIR;
  const std::filesystem::path file = std::filesystem::path(folder) / "devices.json";
  if (!std::filesystem::exists(file)) {
    std::string error;
    if (!sim::MakeLargeFixture(folder, {}, &error)) {
      std::fprintf(stderr, "%s: %s\n", program, error.c_str());
      return false;
    }
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  devices = RestHelper::JsonStringToVector<RestApi::Device>(text.str());
  if (devices.empty()) {
    std::fprintf(stderr, "%s: no devices in %s\n", program, file.string().c_str());
    return false;
  }
  return true;
}

// The large fixture's connections (made with its devices).
inline bool LoadLargeConnections(std::vector<RestApi::TolIntercomConnection>& connections, const char* program) {
  const std::filesystem::path file = std::filesystem::path(IC_SIM_LARGE_DIR) / "connections.json";
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  connections = RestHelper::JsonStringToVector<RestApi::TolIntercomConnection>(text.str());
  if (connections.empty()) {
    std::fprintf(stderr, "%s: no connections in %s\n", program, file.string().c_str());
    return false;
  }
  return true;
}

}  // namespace bench
