// The simulator as `make run` starts it, a program of its own: the console logs in over REST and
// its audio link logs in at the program's session side with that REST session and gets its
// "audio-connect" answer, stored as the RTP parameters.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ConsoleTestSupport.h"
#include "base/TempDir.h"
#include "jsonmsg/ClientRtpParams.h"
#include "rest/IRestClient.h"
#include "rest/LoginParams.h"

extern char** environ;

namespace {

using namespace TolVoder;
namespace Ev = TolvaneCommon::Event;

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string RedundancyBody(const char* server, const char* partner) {
  return std::string(R"({"ServerState": ")") + server + R"(", "PartnerState": ")" + partner +
         R"(", "StorageSyncState": true, "ErrorDesc": "", "MainLinkState": "StateConnected", )"
         R"("ReserveLinkState": "StateConnected"})";
}

// The members of the simulator's load fixture (its opening brace dropped), answer files named
// absolutely, as make run joins them: without the answers the console's initial load fails, and
// its relogins drop the REST session that the audio link then logs in with.
std::string LoadAnswers() {
  const std::string folder = IC_SIM_FIXTURES;
  std::string text = Read(folder + "/initial-load.json");
  text.erase(0, text.find('{') + 1);
  const std::string key = "\"bodyFile\": \"";
  for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + key.size() + folder.size() + 1))
    text.insert(at + key.size(), folder + "/");
  return text;
}

class SimProgram : public ::testing::Test {
 protected:
  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGTERM);
      int status = 0;
      waitpid(pid, &status, 0);
    }
  }
  // Starts the program; true once it serves, with the REST port it chose.
  bool Start(int sessionPort) {
    const auto& cert = test::TestCertificates().good;
    const std::string fixture = folder.path() + "/fixture.json";
    std::ofstream(fixture) << R"({"addresses": ["127.0.0.1", "127.0.0.3"], "port": 0, "tls": {"cert": ")" << cert.cert
                           << R"(", "key": ")" << cert.key
                           << R"("}, "users": [{"login": "admin", "password": "admin-pass"}], )"
                           << R"("redundancy": {"127.0.0.1": )" << RedundancyBody("Active", "Standby")
                           << R"(, "127.0.0.3": )" << RedundancyBody("Standby", "Active") << "}, " << LoadAnswers();
    out = folder.path() + "/out.txt";
    std::string port = std::to_string(sessionPort);
    std::vector<std::string> args = {IC_SIM_BINARY, fixture, "--session-port", port};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) pid = -1;
    return spawned && test::WaitUntil([&] { return Read(out).find("sessions on 127.0.0.3") != std::string::npos; });
  }
  int RestPort() const {
    const std::string text = Read(out);
    const std::string mark = "serving https://127.0.0.1:";
    const auto at = text.find(mark);
    return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + mark.size());
  }

  test::TempDir folder;
  std::string out;
  pid_t pid = -1;
};

TEST_F(SimProgram, ServesTheSessionLinksOfTheRestSession) {
  // Held while the program listens on it: a port it is given is not chosen again when taken.
  const test::HeldPort held;
  const int sessionPort = held.Port();
  ASSERT_TRUE(Start(sessionPort)) << Read(out);
  ASSERT_NE(RestPort(), 0) << Read(out);
  auto profile = test::SimProfile(L"P1", RestPort());
  profile->ServerJsonTcpPortA = static_cast<std::uint32_t>(sessionPort);
  profile->ServerJsonTcpPortB = static_cast<std::uint32_t>(sessionPort);
  test::BrainHarness h({{L"P1", profile}, {VoderConfigKey, test::ConfigChoosing(L"P1")}});
  ASSERT_TRUE(h.Init());
  ASSERT_TRUE(h.Start());
  ASSERT_TRUE(h.WaitFor(Ev::RestClientPollStateEventId));
  EXPECT_FALSE(h.Get(Tolvane::Core::ClientRtpParamsTypeId));
  auto params = std::make_shared<RestApi::LoginParams>();
  params->Login = L"admin";
  params->Password = L"admin-pass";
  h.brain->GetRestClient()->LogIn(params);
  ASSERT_TRUE(h.WaitFor(Ev::RestClientLoggedInEventId));
  // The answer to "audio-login" arrives only for a session the REST side knows.
  EXPECT_TRUE(test::WaitUntil([&] { return h.Get(Tolvane::Core::ClientRtpParamsTypeId) != nullptr; })) << Read(out);
}

}  // namespace
