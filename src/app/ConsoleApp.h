// The console program's start-up, apart from main so that tests run it in-process: command line,
// settings folder, start-up preferences, brain and interface, orderly stop.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace TolVoder::App {

struct CommandLine {
  bool verbose = false;
  std::optional<int> exitNow;  // help or version was printed: the exit code
};

// Examines the arguments after the program name; help and version print and end the examination.
CommandLine ParseCommandLine(int argc, char** argv);

// The executable's folder when writable, else the per-user configuration folder followed by
// the MD5 digest of empty input (created). Points Qt's INI settings at it.
std::string ChooseSettingsFolder(const std::string& executableFolder);

// Reads "appScale" and "graphicsAPI" of "General_settings": QT_SCALE_FACTOR and the Quick
// graphics API. Before the application object exists.
void ApplyStartupPreferences();

// The whole program after the command line; `argc`/`argv` go to the Qt application.
int Run(int argc, char** argv, bool verbose);

}  // namespace TolVoder::App
