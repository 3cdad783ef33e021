// Certificates for the simulator made with the openssl command: a test CA, a server certificate
// for 127.0.0.1 to 127.0.0.4 signed by it, and the refused kinds (signed by another CA, for
// another address, with the address only in its common name, expired).
#pragma once

#include <memory>
#include <string>

namespace sim {

struct CertFiles {
  std::string cert;
  std::string key;
};

class Certificates {
 public:
  // Made in `folder` (created when missing); ok() tells whether openssl made them all.
  explicit Certificates(const std::string& folder);
  // Made in a fresh folder of their own under the temporary folder, removed with the last copy.
  // A folder named by the process id outlives it and is found again by a later process with
  // that id, maybe another user's, which cannot write into it.
  static Certificates InTempFolder();

  bool ok() const { return m_ok; }

  std::string caFile;
  CertFiles good;            // subjectAltName IP:127.0.0.1 to IP:127.0.0.4, signed by the CA
  CertFiles untrusted;       // the same names, signed by another CA
  CertFiles wrongAddress;    // subjectAltName IP:10.1.2.3
  CertFiles commonNameOnly;  // CN=127.0.0.1 and no subjectAltName
  CertFiles expired;         // the good names, no longer valid

 private:
  bool m_ok = false;
  std::shared_ptr<const void> m_folder;
};

}  // namespace sim
