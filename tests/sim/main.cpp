// The simulator as a program:
//   intercom_sim FIXTURE.json [--make-certs FOLDER] [--session-port PORT]
//   intercom_sim --state FOLDER [--make-certs FOLDER] [--port PORT] [--session-port PORT]
//                [--diagnostic-mode on|off]
//   intercom_sim --make-large FOLDER [--devices N] [--abonents M] [--connections K] [--seed S]
//   intercom_sim --write-tone FILE HZ DBFS SECONDS RATE | --measure FILE RATE
// The first form serves a route fixture until SIGINT or SIGTERM; with --make-certs it first writes
// a test CA and server certificates for 127.0.0.1 to 127.0.0.4 into FOLDER, with --session-port
// it also listens for the session links, taking the REST side's sessions as the only known ones.
// The second serves a state folder: the stateful intercom with its session links (when it has
// certificates) and its event-log service; a bad folder stops it at once, naming file and key;
// --diagnostic-mode sets both servers' "DevicesDiagnosticMode" over the folder's.
// The third writes the large fixture (2,000 devices of 32 abonents, 5,000 connections unless
// told), the same bytes for the same arguments. The last are the audio helpers of make run.
// The session links' audio peer plays and hears what the fixture's "audio" object says; at exit
// the program prints what it heard from the console.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "SimCerts.h"
#include "SimFixture.h"
#include "SimServer.h"
#include "SimState.h"
#ifdef IC_SIM_SESSION
#include "SimIntercom.h"
#include "SimSession.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "sim/SimAudio.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: intercom_sim FIXTURE.json [--make-certs FOLDER] [--session-port PORT]\n"
    "       intercom_sim --state FOLDER [--make-certs FOLDER] [--port PORT] [--session-port PORT]\n"
    "                    [--diagnostic-mode on|off]\n"
    "       intercom_sim --make-large FOLDER [--devices N] [--abonents M] [--connections K] [--seed S]\n";

int Usage() {
  std::fprintf(stderr, "%s", kUsage);
  return 2;
}

// A whole decimal number within [low, high].
std::optional<long long> Number(const char* text, long long low, long long high) {
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);  // before the listeners make their threads
  return signals;
}

void WaitForStop(const sigset_t& signals) {
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
}

#ifdef IC_SIM_SESSION
void PrintHeard(const sim::AudioPeer* peer) {
  if (!peer || peer->PacketsReceived() == 0) return;
  const sim::ToneLevel heard = sim::MeasureTone(peer->Received(), peer->Channels(), peer->Rate());
  std::printf("intercom_sim: audio from the console: %zu packets; the last minute at %.1f dBFS, %.0f Hz\n",
              peer->PacketsReceived(), heard.dbfs, heard.hz);
  std::fflush(stdout);
}
#endif

int MakeLarge(const std::string& folder, const std::map<std::string, std::string>& options) {
  sim::LargeFixture settings;
  // Bounds that keep the fixture within what a test machine holds.
  const std::map<std::string, long long> highest = {
      {"--devices", 100000}, {"--abonents", 254}, {"--connections", 1000000}, {"--seed", 1ll << 62}};
  for (const auto& [option, value] : options) {
    const auto number = Number(value.c_str(), 0, highest.at(option));
    if (!number) {
      std::fprintf(stderr, "intercom_sim: bad %s \"%s\"\n", option.c_str(), value.c_str());
      return 2;
    }
    if (option == "--devices") settings.devices = static_cast<int>(*number);
    if (option == "--abonents") settings.abonents = static_cast<int>(*number);
    if (option == "--connections") settings.connections = static_cast<int>(*number);
    if (option == "--seed") settings.seed = static_cast<std::uint64_t>(*number);
  }
  std::string error;
  if (!sim::MakeLargeFixture(folder, settings, &error)) {
    std::fprintf(stderr, "intercom_sim: %s\n", error.c_str());
    return 1;
  }
  std::printf("intercom_sim: wrote %s\n", folder.c_str());
  return 0;
}

int ServeState(const std::string& folder, const std::optional<sim::Certificates>& certs, int port, int sessionPort,
               std::optional<bool> diagnosticMode) {
#ifdef IC_SIM_SESSION
  const sigset_t signals = BlockStopSignals();
  sim::Intercom::Options options;
  options.folder = folder;
  options.port = port;
  options.sessionPort = sessionPort;
  if (certs) {
    options.tls = certs->good;
    // The session side's certificate goes beside the certificates: never into the state folder.
    std::error_code ec;
    const std::string working =
        std::filesystem::absolute(std::filesystem::path(certs->caFile), ec).parent_path().parent_path().string();
    Environment::InitWithWorkingPath(text::UTF8_UTF16(working).c_str());
  }
  sim::Intercom intercom(options);
  std::string error;
  if (!intercom.Start(&error)) {
    std::fprintf(stderr, "intercom_sim: %s\n", error.c_str());
    return 1;
  }
  if (diagnosticMode) intercom.Records().SetDevicesDiagnosticMode(*diagnosticMode);
  for (const std::string& address : intercom.Settings().addresses) {
    std::printf("intercom_sim: serving %s\n", intercom.Rest().BaseUrl(address).c_str());
    if (intercom.Sessions())
      std::printf("intercom_sim: sessions on %s:%d\n", address.c_str(), intercom.Sessions()->Port());
  }
  std::printf("intercom_sim: event logs on %s\n", intercom.EventLog().BaseUrl().c_str());
  WaitForStop(signals);
  if (intercom.Sessions()) intercom.Sessions()->Stop();
  PrintHeard(intercom.Audio());
  intercom.Stop();
  return 0;
#else
  (void)folder;
  (void)certs;
  (void)port;
  (void)sessionPort;
  (void)diagnosticMode;
  std::fprintf(stderr, "intercom_sim: built without the session side\n");
  return 2;
#endif
}

int ServeRoutes(const std::string& fixture, int sessionPort) {
  sim::Config config;
  std::string error;
  if (!sim::LoadFixture(fixture, config, &error)) {
    std::fprintf(stderr, "intercom_sim: %s\n", error.c_str());
    return 1;
  }
  const sigset_t signals = BlockStopSignals();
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
    const std::string folder = std::filesystem::absolute(fixture, ec).parent_path().string();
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
    if (!sim::LoadAudioFixture(fixture, audio, &error)) {
      std::fprintf(stderr, "intercom_sim: %s\n", error.c_str());
      server.Stop();
      return 1;
    }
    sessions->SetAudioConnect(audio.connect);
    peer = sim::MakeAudioPeer(audio);
    sessions->SetAudioLinkHandler([&peer](const Network::IJsonTcpConnectPtr& link) { peer->Attach(link); });
    if (!sessions->Start(config.addresses, sessionPort, &error)) {
      std::fprintf(stderr, "intercom_sim: session port %d: %s\n", sessionPort, error.c_str());
      sessions.reset();
      server.Stop();
      return 1;
    }
  }
#else
  if (sessionPort != 0) {
    std::fprintf(stderr, "intercom_sim: built without the session side\n");
    server.Stop();
    return 2;
  }
#endif
  for (const std::string& address : config.addresses) {
    std::printf("intercom_sim: serving %s\n", server.BaseUrl(address).c_str());
#ifdef IC_SIM_SESSION
    if (sessions) std::printf("intercom_sim: sessions on %s:%d\n", address.c_str(), sessionPort);
#endif
  }
  WaitForStop(signals);
#ifdef IC_SIM_SESSION
  if (sessions) sessions->Stop();
  PrintHeard(peer.get());
#endif
  server.Stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef IC_SIM_SESSION
  if (const int tool = sim::AudioTool(argc, argv); tool >= 0) return tool;
#endif
  if (argc < 2) return Usage();
  const std::string first = argv[1];
  const bool state = first == "--state";
  const bool large = first == "--make-large";
  if ((state || large) && argc < 3) return Usage();
  const std::string target = (state || large) ? argv[2] : first;
  std::map<std::string, std::string> options;
  for (int i = (state || large) ? 3 : 2; i < argc; i += 2) {
    const std::string option = argv[i];
    const bool known =
        large ? (option == "--devices" || option == "--abonents" || option == "--connections" || option == "--seed")
              : (option == "--make-certs" || option == "--session-port" ||
                 (state && (option == "--port" || option == "--diagnostic-mode")));
    if (i + 1 >= argc || !known || options.count(option)) return Usage();
    options[option] = argv[i + 1];
  }
  if (large) return MakeLarge(target, options);

  std::optional<sim::Certificates> certs;
  if (const auto it = options.find("--make-certs"); it != options.end()) {
    certs.emplace(it->second);
    if (!certs->ok()) {
      std::fprintf(stderr, "intercom_sim: openssl could not make the certificates\n");
      return 1;
    }
  }
  int port = -1, sessionPort = state ? -1 : 0;
  for (const auto& [option, value] : options) {
    if (option != "--port" && option != "--session-port") continue;
    const auto number = Number(value.c_str(), 1, 65535);
    if (!number) {
      std::fprintf(stderr, "intercom_sim: bad %s \"%s\"\n", option == "--port" ? "port" : "session port",
                   value.c_str());
      return 2;
    }
    (option == "--port" ? port : sessionPort) = static_cast<int>(*number);
  }
  std::optional<bool> diagnosticMode;
  if (const auto it = options.find("--diagnostic-mode"); it != options.end()) {
    if (it->second != "on" && it->second != "off") return Usage();
    diagnosticMode = it->second == "on";
  }
  if (state) return ServeState(target, certs, port, sessionPort, diagnosticMode);
  // A route fixture names its own TLS pair; --make-certs only makes the files it may name.
  return ServeRoutes(target, sessionPort);
}
