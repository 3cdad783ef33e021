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

// One list of the large fixture (made when missing); false, with the reason on the error stream
// under `program`'s name, when it cannot be read or is empty.
template <class Record>
bool LoadLargeList(const char* name, std::vector<Record>& records, const char* program) {
  const std::string folder = IC_SIM_LARGE_DIR;
  const std::filesystem::path file = std::filesystem::path(folder) / name;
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
  records = RestHelper::JsonStringToVector<Record>(text.str());
  if (records.empty()) {
    std::fprintf(stderr, "%s: nothing in %s\n", program, file.string().c_str());
    return false;
  }
  return true;
}

inline bool LoadLargeDevices(std::vector<RestApi::Device>& devices, const char* program) {
  return LoadLargeList("devices.json", devices, program);
}

inline bool LoadLargeConnections(std::vector<RestApi::TolIntercomConnection>& connections, const char* program) {
  return LoadLargeList("connections.json", connections, program);
}

}  // namespace bench
