// What a TLS connection verifies and how long its handshake may take.
#pragma once

#include <string>
#include <vector>

namespace Network {

struct TlsSockParams {
  // Client: the certificates (PEM) that the server's chain must lead to; empty: the system's
  // trusted certificates.
  std::string caFile;
  // Client: hashed certificate folders (the c_rehash form) trusted beside `caFile`.
  std::vector<std::string> caPaths;
  // Client: the system's trusted certificates also count when `caFile` or `caPaths` is given.
  // With a trust set, a `caFile` that does not exist is left out; one that exists must load.
  bool systemTrust = false;
  // Client: the host name or IP address the server's certificate must carry; empty: the IP
  // address connected to.
  std::string expectedHost;
  // A handshake that has not completed by then closes the connection.
  unsigned int handshakeTimeoutMs = 3000;
};

}  // namespace Network
