// Linked into every fuzz program and seed driver: LLVMFuzzerInitialize makes the process
// environment before the first input, in a temporary folder of its own whose log settings keep
// the debug log off the disk (the default log folder is under /var/log), and then runs the
// target's own FuzzTargetInitialize when it has one. The folder goes when the program ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/fspath.h"
#include "base/utfconv.h"
#include "core/Environment.h"

namespace {

std::string g_folder;

// The environment itself stays to the end (its log writes nothing to the disk): objects that
// go after this may still log.
void RemoveFolder() {
  std::error_code ec;
  if (!g_folder.empty()) std::filesystem::remove_all(g_folder, ec);
}

void MakeEnvironment() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/ic_fuzz_env.XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return;
  g_folder = pattern;
  std::ofstream(g_folder + "/" + fs::GetRunningModuleName(false, true) + ".log_settings.json")
      << "{\"LogFolderPath\":\"" << g_folder << "\",\"WriteToDisk\":false,\"TotalBytesLimit\":0}";
  Environment::InitWithWorkingPath(text::UTF8_UTF16(g_folder).c_str());
  std::atexit(&RemoveFolder);
}

}  // namespace

extern "C" __attribute__((weak)) void FuzzTargetInitialize();

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeEnvironment();
  if (FuzzTargetInitialize != nullptr) FuzzTargetInitialize();
  return 0;
}
