// The trust material every HTTPS client of the process verifies with, read once per CA file and
// folder and again only when that file or the system's bundle changes.
#pragma once

#include <openssl/x509.h>

#include <string>

namespace Web {

// The system's trust, `caFolder` and `caFile`; null when `caFile` cannot be read. The caller
// owns one reference of the result.
X509_STORE* SharedTrustStore(const std::string& caFile, const std::string& caFolder);

}  // namespace Web
