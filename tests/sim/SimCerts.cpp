/*
 * Makes the certificates for TLS tests by running the openssl program: two CAs, then one server
 * certificate that fits ca.pem and the loopback addresses and four that each depart from it in
 * their own way. The CAs come first because they sign the rest. A step that fails clears m_ok, and
 * the signing steps after it are skipped.
 */
#include "SimCerts.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/TempDir.h"

namespace sim {

namespace {

constexpr const char* kLoopbackNames = "IP:127.0.0.1,IP:127.0.0.2,IP:127.0.0.3,IP:127.0.0.4";

// The shell splits the arguments, so the paths in them must not contain spaces.
bool OpenSsl(const std::string& arguments) {
  return std::system(("openssl " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

// One EC key with a self-signed certificate (a CA) or a request for the CA to sign.
bool MakeKey(const std::string& key, const std::string& out, const std::string& subject, bool selfSigned) {
  return OpenSsl(std::string("req ") + (selfSigned ? "-x509 -days 30 " : "-new ") +
                 "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " + key + " -out " + out + " -subj " +
                 subject);
}

struct Leaf {
  // Points into the Certificates object under construction, so the loop fills its members
  // directly.
  CertFiles* files;
  const char* name;
  const char* ca;
  const char* subject;
  const char* altNames;  // null: no subjectAltName
  const char* days;
};

}  // namespace

Certificates::Certificates(const std::string& folder) {
  std::filesystem::create_directories(folder);
  caFile = folder + "/ca.pem";
  m_ok = MakeKey(folder + "/ca.key", caFile, "/CN=SimTestCA", true) &&
         MakeKey(folder + "/other-ca.key", folder + "/other-ca.pem", "/CN=SimOtherCA", true);
  const Leaf leaves[] = {
      {&good, "good", "ca", "/CN=server", kLoopbackNames, "30"},
      {&untrusted, "untrusted", "other-ca", "/CN=server", kLoopbackNames, "30"},
      {&wrongAddress, "wrong", "ca", "/CN=server", "IP:10.1.2.3", "30"},
      {&commonNameOnly, "cn-only", "ca", "/CN=127.0.0.1", nullptr, "30"},
      {&expired, "expired", "ca", "/CN=server", kLoopbackNames, "-1"},
  };
  int serial = 1;
  for (const Leaf& leaf : leaves) {
    const std::string base = folder + "/" + leaf.name;
    leaf.files->cert = base + ".pem";
    leaf.files->key = base + ".key";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // openssl reads it.
    std::ofstream(base + ".ext") << "basicConstraints=CA:FALSE\n"
                                 << (leaf.altNames ? std::string("subjectAltName=") + leaf.altNames + "\n" : "");
    // The serial grows before use, so the leaves get 2, 3 and so on, distinct even across the two
    // CAs.
    m_ok = m_ok && MakeKey(leaf.files->key, base + ".csr", leaf.subject, false) &&
           OpenSsl("x509 -req -in " + base + ".csr -CA " + folder + "/" + leaf.ca + ".pem -CAkey " + folder + "/" +
                   leaf.ca + ".key -set_serial " + std::to_string(++serial) + " -days " + leaf.days + " -extfile " +
                   base + ".ext -out " + leaf.files->cert);
  }
}

Certificates Certificates::InTempFolder() {
  auto folder = std::make_shared<const test::TempDir>();
  Certificates made(folder->path());
  made.m_ok = made.m_ok && folder->ok();
  // The result and its copies share the folder object, which lives until the last of them is gone.
  made.m_folder = std::move(folder);
  return made;
}

}  // namespace sim
