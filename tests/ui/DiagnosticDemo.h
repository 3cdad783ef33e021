// The demo intercom with both servers in diagnostic mode: its state folder copied into `dir` and
// the mode switched on in the servers' configuration, for the diagnostics' end-to-end tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "UiTestSupport.h"
#include "base/TempDir.h"

namespace test {

inline sim::Intercom::Options DiagnosticDemo(const test::TempDir& dir) {
  namespace fs = std::filesystem;
  sim::Intercom::Options options = test::DemoOptions();
  const fs::path folder = fs::path(dir.path()) / "demo";
  fs::copy(options.folder, folder, fs::copy_options::recursive);
  std::ifstream in(folder / "server_config.json");
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string config = text.str();
  const std::string off = "\"DevicesDiagnosticMode\": false", on = "\"DevicesDiagnosticMode\": true";
  for (std::size_t at = 0; (at = config.find(off, at)) != std::string::npos;) config.replace(at, off.size(), on);
  std::ofstream(folder / "server_config.json", std::ios::trunc) << config;
  options.folder = folder.string();
  return options;
}

}  // namespace test
