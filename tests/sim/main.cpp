// The simulator as a program:
//   intercom_sim FIXTURE.json [--make-certs FOLDER] [--session-port PORT]
// Serves the fixture until SIGINT or SIGTERM; with --make-certs it first writes a test CA and
// server certificates for 127.0.0.1 to 127.0.0.4 into FOLDER. With --session-port it also
// listens for the session links on the fixture's addresses, with the fixture's TLS pair, taking
// the REST side's sessions as the only known ones.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "SimCerts.h"
#include "SimFixture.h"
#include "SimServer.h"
#ifdef IC_SIM_SESSION
#include <filesystem>

#include "SimSession.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "sim/SimAudio.h"
#endif

namespace {

constexpr const char* kUsage = "usage: intercom_sim FIXTURE.json [--make-certs FOLDER] [--session-port PORT]\n";

}  // namespace

int main(int argc, char** argv) {
#ifdef IC_SIM_SESSION
  if (const int tool = sim::AudioTool(argc, argv); tool >= 0) return tool;
#endif
  if (argc < 2) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  std::optional<sim::Certificates> certs;
  int sessionPort = 0;
  for (int i = 2; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc || (option != "--make-certs" && option != "--session-port")) {
      std::fprintf(stderr, "%s", kUsage);
      return 2;
    }
    if (option == "--make-certs") {
      certs.emplace(argv[i + 1]);
      if (!certs->ok()) {
        std::fprintf(stderr, "intercom_sim: openssl could not make the certificates\n");
        return 1;
      }
    } else {
      char* end = nullptr;
      const long port = std::strtol(argv[i + 1], &end, 10);
      if (end == argv[i + 1] || *end != '\0' || port <= 0 || port > 65535) {
        std::fprintf(stderr, "intercom_sim: bad session port \"%s\"\n", argv[i + 1]);
        return 2;
      }
      sessionPort = static_cast<int>(port);
    }
  }
#ifndef IC_SIM_SESSION
  if (sessionPort != 0) {
    std::fprintf(stderr, "intercom_sim: built without the session side\n");
    return 2;
  }
#endif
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
#ifdef IC_SIM_SESSION
  std::unique_ptr<sim::AudioPeer> peer;
  std::unique_ptr<sim::SessionServer> sessions;
  if (sessionPort != 0) {
    // The session side's certificate goes beside the fixture: each fixture folder serves its own.
    std::error_code ec;
    const std::string folder = std::filesystem::absolute(argv[1], ec).parent_path().string();
    Environment::InitWithWorkingPath(text::UTF8_UTF16(folder).c_str());
    if (!config.tls || !sim::SessionServer::InstallCertificate({config.certFile, config.keyFile})) {
      std::fprintf(stderr, "intercom_sim: the session side needs the fixture's TLS pair\n");
      server.Stop();
      return 1;
    }
    sessions = std::make_unique<sim::SessionServer>();
    sessions->SetSessionCheck([&server](const std::wstring& id) {
      const std::string wanted = text::UTF16_UTF8(id);
      for (const std::string& known : server.Sessions())
        if (known == wanted) return true;
      return false;
    });
    sim::AudioFixture audio;
    if (!sim::LoadAudioFixture(argv[1], audio, &error)) {
      std::fprintf(stderr, "intercom_sim: %s\n", error.c_str());
      server.Stop();
      return 1;
    }
    sessions->SetAudioConnect(audio.connect);
    peer = std::make_unique<sim::AudioPeer>();
    peer->SetFormat(audio.rate, audio.channels);
    if (audio.play == "tone") peer->PlayTone(audio.toneHz, audio.toneDbfs);
    if (audio.play == "echo") peer->PlayEcho();
    sessions->SetAudioLinkHandler([&peer](const Network::IJsonTcpConnectPtr& link) { peer->Attach(link); });
    if (!sessions->Start(config.addresses, sessionPort, &error)) {
      std::fprintf(stderr, "intercom_sim: session port %d: %s\n", sessionPort, error.c_str());
      sessions.reset();
      server.Stop();
      return 1;
    }
  }
#endif
  for (const std::string& address : config.addresses) {
    std::printf("intercom_sim: serving %s\n", server.BaseUrl(address).c_str());
#ifdef IC_SIM_SESSION
    if (sessions) std::printf("intercom_sim: sessions on %s:%d\n", address.c_str(), sessionPort);
#endif
  }
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
#ifdef IC_SIM_SESSION
  if (sessions) sessions->Stop();
  if (peer && peer->PacketsReceived() > 0) {
    const sim::ToneLevel heard = sim::MeasureTone(peer->Received(), peer->Channels(), peer->Rate());
    std::printf("intercom_sim: audio from the console: %zu packets; the last minute at %.1f dBFS, %.0f Hz\n",
                peer->PacketsReceived(), heard.dbfs, heard.hz);
    std::fflush(stdout);
  }
#endif
  server.Stop();
  return 0;
}
