#include "net/TlsTrustPaths.h"

#include <mutex>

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

}  // namespace Web
