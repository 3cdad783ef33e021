/*
 * Resolves relative trust paths against the environment's working folder, and keeps the CA file
 * path under a mutex, handing out copies so that threads can set and read it concurrently.
 */
#include "net/TlsTrustPaths.h"

#include <mutex>

#include "base/fspath.h"
#include "base/utfconv.h"
#include "core/Environment.h"

namespace Web {

const char* const CA_VERIFY_PATH = "./";

namespace {
std::mutex g_caMutex;
std::string g_caPemPath = "certs/rest/ca.pem";
}  // namespace

void SetCaPemPath(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_caMutex);
  g_caPemPath = path;
}

std::string GetCaPemPath() {
  std::lock_guard<std::mutex> lock(g_caMutex);
  return g_caPemPath;
}

std::string ResolveTrustPath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  const std::string folder = text::UTF16_UTF8(Environment()->GetWorkingPath());
  if (folder.empty()) return path;
  if (path.empty() || path == "." || path == "./") return fs::EnsureTrailingSlash(std::string(folder));
  // A leading "./" is cut first, so "./certs" and "certs" give the same path under the folder.
  return fs::JoinPaths(folder, path.rfind("./", 0) == 0 ? path.substr(2) : path);
}

}  // namespace Web
