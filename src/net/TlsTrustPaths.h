// Where the console's TLS clients find what they trust: the folder of hashed CA certificates and
// the CA file, both relative to the working folder. The REST client and the session links read
// the same ones.
#pragma once

#include <string>

namespace Web {

// The folder of hashed CA certificates, relative to the working folder.
extern const char* const CA_VERIFY_PATH;
// The CA file that clients made from now on trust; "certs/rest/ca.pem" (relative to the working
// folder) until set. Any thread.
void SetCaPemPath(const std::string& path);
std::string GetCaPemPath();
// A relative trust path lies under the console's working folder (the folder of its settings and
// storage), never under the process's current folder, which is wherever the console was started.
std::string ResolveTrustPath(const std::string& path);

}  // namespace Web
