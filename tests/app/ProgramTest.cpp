// The real program, copied into a fresh folder: help and version create nothing; a first start
// stores the default settings and profile (never the RTP parameters), logs its start-up and ends
// with 0 on SIGTERM; a folder it may not write makes it fall back to the per-user folder; and
// `make run` as a newcomer runs it, from the checkout's root as a normal user, logs in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/TempDir.h"
#include "support/CiSkip.h"

extern char** environ;

namespace {

namespace fsys = std::filesystem;
constexpr auto kLimit = std::chrono::seconds(60);  // hang guard only

struct Child {
  pid_t pid = -1;
  std::string out;  // file with stdout and stderr
};

// Starts `args` with `env` added to the environment; as another user when `asNobody`.
Child Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& out,
            bool asNobody = false, const std::string& cwd = "/") {
  std::vector<std::string> all = args;
  if (asNobody) all.insert(all.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = env;
  envText.push_back("QT_QPA_PLATFORM=offscreen");
  auto overridden = [&envText](const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    for (const std::string& own : envText)
      if (own.rfind(name, 0) == 0) return true;
    return false;
  };
  for (char** e = environ; *e != nullptr; ++e)
    if (!overridden(*e)) envText.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  Child child;
  child.out = out;
  if (posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// The exit code, or -1 (the child killed) when it did not end in time.
int Wait(const Child& child) {
  const auto end = std::chrono::steady_clock::now() + kLimit;
  int status = 0;
  while (waitpid(child.pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool WaitForFile(const fsys::path& path) {
  const auto end = std::chrono::steady_clock::now() + kLimit;
  while (!fsys::exists(path)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Everything under `path` (itself included) becomes `uid`'s.
void GiveTo(const fsys::path& path, uid_t uid) {
  EXPECT_EQ(lchown(path.c_str(), uid, uid), 0) << path;
  if (!fsys::is_directory(fsys::symlink_status(path))) return;
  for (const auto& entry : fsys::recursive_directory_iterator(path))
    EXPECT_EQ(lchown(entry.path().c_str(), uid, uid), 0) << entry.path();
}

std::vector<std::string> Names(const fsys::path& folder) {
  std::vector<std::string> out;
  for (const auto& entry : fsys::recursive_directory_iterator(folder))
    out.push_back(fsys::relative(entry.path(), folder).string());
  return out;
}

// The program's debug log writes under /var/log unless its settings file (made at its first start
// in its settings folder) says otherwise: the tests that start it keep the log in their folders.
void KeepLogIn(const fsys::path& settingsFolder, const fsys::path& logFolder) {
  fsys::create_directories(settingsFolder);
  std::ofstream(settingsFolder / "intercom_console.log_settings.json")
      << "{\"LogFolderPath\":\"" << logFolder.string() << "\",\"MaxDaysKeepAlive\":0}";
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    exe = fsys::path(folder.path()) / "intercom_console";
    fsys::copy_file(IC_CONSOLE_BINARY, exe);
  }
  test::TempDir folder;
  test::TempDir output;
  fsys::path exe;
};

// A child dropped to nobody can only start where others may read what it needs: the files given
// and the sanitizer runtime's suppression files (a clone in a private temporary folder is not).
bool NobodyMayRead(std::vector<std::string> files, const std::string& probe) {
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
    const char* options = std::getenv(name);
    if (options == nullptr) continue;
    const std::string text = options;
    const std::size_t at = text.find("suppressions=");
    if (at == std::string::npos) continue;
    const std::size_t from = at + std::string("suppressions=").size();
    files.push_back(text.substr(from, text.find(':', from) - from));
  }
  std::vector<std::string> args = {"sh", "-c", "for f; do test -r \"$f\" || exit 1; done", "sh"};
  args.insert(args.end(), files.begin(), files.end());
  return Wait(Start(args, {}, probe, true)) == 0;
}

TEST_F(Program, HelpAndVersionPrintAndCreateNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {{"-h"}, "Usage: intercom_console [OPTIONS]...\nAllowed options:\n    -h, --help\n"},
      {{"other", "--help"}, "Usage: intercom_console"},
      {{"--verbose", "--version"}, "BuildVersion: v"},
      {{"--version", "--help"}, "BuildVersion: v"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::vector<std::string> args = {exe.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const std::string out = output.path() + "/out.txt";
    const Child child = Start(args, {"HOME=" + output.path()}, out);
    ASSERT_EQ(Wait(child), 0);
    const std::string text = Read(out);
    EXPECT_EQ(text.rfind(c.expected, 0), 0u) << text;
    if (text.rfind("BuildVersion", 0) == 0) {
      EXPECT_NE(text.find("\nBuildDate:"), std::string::npos) << text;
    }
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"intercom_console"});
  }
}

TEST_F(Program, FirstStartStoresDefaultsLogsAndEndsOnSigterm) {
  KeepLogIn(folder.path(), output.path());
  const std::string out = output.path() + "/out.txt";
  const Child child = Start({exe.string(), "--verbose"}, {"HOME=" + output.path()}, out);
  const fsys::path storage = fsys::path(folder.path()) / "storage";
  ASSERT_TRUE(WaitForFile(storage / "VoderConfig-VoderConfig.json"));
  // The window is up once the brain has started.
  const auto end = std::chrono::steady_clock::now() + kLimit;
  while (Read(out).find("VoderBrain: Started") == std::string::npos && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(child.pid, SIGTERM);
  EXPECT_EQ(Wait(child), 0);
  const std::string log = Read(out);
  for (const char* line :
       {"User application settings path: ", "Creating VoderBrain", "VoderBrain: Initialized", "VoderBrain: Started",
        "GUI returned  OK", "Stopping VoderBrain", "Deinitializing VoderBrain"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  int profiles = 0;
  for (const std::string& name : Names(storage)) {
    EXPECT_EQ(name.find("ClientRtpParams"), std::string::npos) << name;
    profiles += name.rfind("ServerConnection-", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(profiles, 1);
}

TEST_F(Program, ReadOnlyFolderFallsBackToThePerUserFolder) {
  // As root every folder is writable: the program runs as nobody.
  const bool asNobody = geteuid() == 0;
  if (asNobody && access("/usr/bin/setpriv", X_OK) != 0) IC_SKIP_OUTSIDE_CI("needs setpriv to drop root");
  if (asNobody && !NobodyMayRead({}, output.path() + "/probe.txt"))
    IC_SKIP_OUTSIDE_CI("the sanitizer's files are not readable by a normal user");
  chmod(folder.path().c_str(), 0555);
  const std::string home = output.path() + "/home";
  fsys::create_directories(home);
  if (asNobody) {
    chmod(output.path().c_str(), 0755);
    ASSERT_EQ(chown(home.c_str(), 65534, 65534), 0);
  }
  const std::string out = output.path() + "/out.txt";
  // The digest of empty input names the folder, whatever the installation.
  const fsys::path fallback =
      fsys::path(home) / ".config/Keslo-Soft/Tolvane Administrator/d41d8cd98f00b204e9800998ecf8427e";
  KeepLogIn(fallback, fallback);
  if (asNobody) {
    for (fsys::path p = fallback; p != fsys::path(home).parent_path(); p = p.parent_path())
      ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0) << p;
    ASSERT_EQ(chown((fallback / "intercom_console.log_settings.json").c_str(), 65534, 65534), 0);
  }
  const Child child = Start({exe.string()}, {"HOME=" + home, "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR="}, out, asNobody);
  const bool stored = WaitForFile(fallback / "storage" / "VoderConfig-VoderConfig.json");
  kill(child.pid, SIGTERM);
  EXPECT_EQ(Wait(child), 0) << Read(out);
  EXPECT_TRUE(stored) << Read(out);
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"intercom_console"});
}

// Waits until the program's output holds `text`; false when it does not in time.
bool WaitForOutput(const std::string& out, const std::string& text) {
  const auto end = std::chrono::steady_clock::now() + kLimit;
  while (Read(out).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Storage entries that cannot be read (a FIFO and a link to nowhere named like values, a value
// damaged in both its files) are set aside at start: the program starts, its error list names
// each and where it went, and every readable value stays as it was.
TEST_F(Program, UnreadableStoredValuesAreSetAsideAndTheProgramStarts) {
  KeepLogIn(folder.path(), output.path());
  const fsys::path storage = fsys::path(folder.path()) / "storage";
  const std::string first = output.path() + "/first.txt";
  const Child initial = Start({exe.string(), "--verbose"}, {"HOME=" + output.path()}, first);
  ASSERT_TRUE(WaitForOutput(first, "VoderBrain: Started")) << Read(first);
  kill(initial.pid, SIGTERM);
  ASSERT_EQ(Wait(initial), 0);
  const fsys::path damaged = storage / "BaseBrainConfig-BaseBrainConfig.json";
  ASSERT_TRUE(fsys::exists(damaged));
  std::map<std::string, std::string> readable;
  for (const std::string& name : Names(storage))
    if (name.find('/') == std::string::npos && name != damaged.filename() && name.size() > 5 &&
        name.substr(name.size() - 5) == ".json")
      readable[name] = Read((storage / name).string());
  ASSERT_FALSE(readable.empty());
  { std::ofstream(damaged) << "{"; }
  { std::ofstream(storage / "copy" / damaged.filename()) << "["; }
  ASSERT_EQ(mkfifo((storage / "GroupConfig-fifo.json").c_str(), 0600), 0);
  fsys::create_symlink(storage / "nowhere", storage / "LayoutConfig-link.json");

  const std::string out = output.path() + "/out.txt";
  const Child child = Start({exe.string(), "--verbose"}, {"HOME=" + output.path()}, out);
  const bool started = WaitForOutput(out, "VoderBrain: Started");
  const bool listed = WaitForOutput(out, "LayoutConfig-link.json could not be read");
  kill(child.pid, SIGTERM);
  EXPECT_EQ(Wait(child), 0) << Read(out);
  ASSERT_TRUE(started && listed) << Read(out);
  const std::string log = Read(out);
  for (const char* name : {"BaseBrainConfig-BaseBrainConfig.json", "GroupConfig-fifo.json", "LayoutConfig-link.json"})
    EXPECT_NE(log.find(std::string("error list: The stored value ") + (storage / name).string() +
                       " could not be read; it was set aside into " + folder.path() + "/storage-set-aside/"),
              std::string::npos)
        << name << "\n"
        << log;
  std::vector<fsys::path> places;
  for (const auto& entry : fsys::directory_iterator(fsys::path(folder.path()) / "storage-set-aside"))
    places.push_back(entry.path());
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(Read((places[0] / damaged.filename()).string()), "{");
  EXPECT_EQ(Read((places[0] / "copy" / damaged.filename()).string()), "[");
  EXPECT_TRUE(fsys::is_fifo(places[0] / "GroupConfig-fifo.json"));
  EXPECT_TRUE(fsys::is_symlink(places[0] / "LayoutConfig-link.json"));
  for (const auto& [name, text] : readable) EXPECT_EQ(Read((storage / name).string()), text) << name;
  EXPECT_TRUE(fsys::exists(damaged));  // written again from its defaults
}

// Only when setting aside fails does the program stop: it says why on standard error and in a
// window of its own (which a stop request closes), ends with 1 and leaves the entry in place.
TEST_F(Program, AValueThatCannotBeSetAsideStopsTheProgramSayingWhy) {
  KeepLogIn(folder.path(), output.path());
  const fsys::path storage = fsys::path(folder.path()) / "storage";
  fsys::create_directories(storage / "copy");
  { std::ofstream(storage / "VoderConfig-VoderConfig.json") << "{"; }
  { std::ofstream(fsys::path(folder.path()) / "storage-set-aside") << "a file where the folder would go"; }
  const std::string out = output.path() + "/out.txt";
  const Child child = Start({exe.string()}, {"HOME=" + output.path()}, out);
  const bool said = WaitForOutput(out, "intercom_console cannot start: ");
  kill(child.pid, SIGTERM);
  EXPECT_EQ(Wait(child), 1) << Read(out);
  ASSERT_TRUE(said) << Read(out);
  EXPECT_NE(Read(out).find("The stored value " + (storage / "VoderConfig-VoderConfig.json").string() +
                           " could not be read, and setting it aside into " + folder.path() +
                           "/storage-set-aside failed: Not a directory"),
            std::string::npos)
      << Read(out);
  EXPECT_EQ(Read((storage / "VoderConfig-VoderConfig.json").string()), "{");
}

TEST_F(Program, MakeRunLogsInFromTheCheckoutRootAsANormalUser) {
  // The script's fixed ports, in a network namespace of its own: other runs on this machine and
  // other tests keep theirs.
  // As root every folder is writable: the program runs as nobody.
  const bool asNobody = geteuid() == 0;
  if (asNobody && access("/usr/bin/setpriv", X_OK) != 0) IC_SKIP_OUTSIDE_CI("needs setpriv to drop root");
  const std::string probe = output.path() + "/probe.txt";
  if (access("/usr/bin/unshare", X_OK) != 0 || Wait(Start({"unshare", "-rn", "true"}, {}, probe, asNobody)) != 0)
    IC_SKIP_OUTSIDE_CI("needs unshare and user namespaces: " << Read(probe));
  if (asNobody && !NobodyMayRead({IC_SOURCE_DIR "/scripts/run-console.sh", IC_SIM_BINARY}, probe))
    IC_SKIP_OUTSIDE_CI("the checkout or the build is not readable by a normal user");
  // The build folder as the script sees it: the program, and the simulator with its sound card
  // where the build puts them.
  const fsys::path build = folder.path();
  fsys::create_directories(build / "tests" / "sim");
  fsys::create_symlink(IC_SIM_BINARY, build / "tests" / "sim" / "intercom_sim");
  fsys::create_symlink(IC_SIM_SOUND_CARD, build / "tests" / "sim" / "libasound_module_pcm_simcard.so");
  const fsys::path home = fsys::path(output.path()) / "home";
  const fsys::path runtime = fsys::path(output.path()) / "runtime";
  fsys::create_directories(home);
  fsys::create_directories(runtime);
  chmod(runtime.c_str(), 0700);
  if (asNobody) {
    chmod(folder.path().c_str(), 0755);
    chmod(output.path().c_str(), 0755);
    for (const fsys::path& own : {build, home, runtime}) GiveTo(own, 65534);
  }
  const std::string out = output.path() + "/run.txt";
  // Started from the checkout's root, as `make run` does.
  const Child child =
      Start({"unshare", "-rn", "sh", "-c", "ip link set lo up && exec bash scripts/run-console.sh \"$0\" 1 --verbose",
             build.string()},
            {"HOME=" + home.string(), "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=" + runtime.string(),
             "QT_PLUGIN_PATH=" IC_DRIVER_PLUGINS, "QT_QPA_GENERIC_PLUGINS=iclogindriver", "IC_DRIVER_LOGIN=voder",
             "IC_DRIVER_PASSWORD=voder-demo"},
            out, asNobody, IC_SOURCE_DIR);
  EXPECT_EQ(Wait(child), 0) << Read(out);
  const std::string text = Read(out);
  for (const char* step : {"login driver: server A Active", "login driver: data loaded"})
    EXPECT_NE(text.find(step), std::string::npos) << step << "\n" << text;
  // The demo's SIP gateway reports a refused registration on purpose (a device in error); nothing
  // else may reach the error list.
  for (std::size_t at = text.find("login driver: error list"); at != std::string::npos;
       at = text.find("login driver: error list", at + 1)) {
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(line.find("PBX gateway line 3: registration refused"), std::string::npos) << line << "\n" << text;
  }
  // A normal user may not make the log's folder under /var/log: the log is in "logs" of the
  // console's own folder.
  if (asNobody || access("/var/log", W_OK) != 0) {
    bool logged = false;
    if (fsys::is_directory(build / "logs"))
      for (const auto& entry : fsys::directory_iterator(build / "logs"))
        logged = logged || entry.path().filename().string().rfind("intercom_console", 0) == 0;
    EXPECT_TRUE(logged) << "no log in " << (build / "logs");
  }
}

}  // namespace
