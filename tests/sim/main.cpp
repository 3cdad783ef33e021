// The simulator as a program: intercom_sim FIXTURE.json [--make-certs FOLDER]
// Serves the fixture until SIGINT or SIGTERM; with --make-certs it first writes a test CA and
// server certificates for 127.0.0.1 to 127.0.0.4 into FOLDER.
#include <signal.h>

#include <cstdio>
#include <string>

#include "SimCerts.h"
#include "SimFixture.h"
#include "SimServer.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: intercom_sim FIXTURE.json [--make-certs FOLDER]\n");
    return 2;
  }
  if (argc >= 4 && std::string(argv[2]) == "--make-certs" && !sim::Certificates(argv[3]).ok()) {
    std::fprintf(stderr, "intercom_sim: openssl could not make the certificates\n");
    return 1;
  }
  sim::Config config;
  std::string error;
  if (!sim::LoadFixture(argv[1], config, &error)) {
    std::fprintf(stderr, "intercom_sim: %s\n", error.c_str());
    return 1;
  }
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the listeners make their threads
  sim::Server server(config);
  if (!server.Start(&error)) {
    std::fprintf(stderr, "intercom_sim: %s\n", error.c_str());
    return 1;
  }
  for (const std::string& address : config.addresses)
    std::printf("intercom_sim: serving %s\n", server.BaseUrl(address).c_str());
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
  server.Stop();
  return 0;
}
