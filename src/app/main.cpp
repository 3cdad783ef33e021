// intercom_console: the administrator's console.
#include "app/ConsoleApp.h"

// Tests whether exitNow is present, not its value, so 0 also ends the program.
int main(int argc, char** argv) {
  const TolVoder::App::CommandLine line = TolVoder::App::ParseCommandLine(argc, argv);
  if (line.exitNow) return *line.exitNow;
  return TolVoder::App::Run(argc, argv, line.verbose);
}
