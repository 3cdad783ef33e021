// Start-up to the first usable screen: the console program, copied into a scratch folder, started
// as a user starts it (offscreen here: there is no display), timed from the spawn to the first
// frame its window renders; beside a bare Qt Quick Controls window in the Fusion style (a text
// field and a button), the least any Qt Quick program pays before its first frame. Both are
// started from the same folder with the same environment and timed by the same line of Qt's
// render loop log, in alternating paired rounds, after one unmeasured start of each (the
// console's first start stores its defaults; later starts, the usual ones, read them).
// Then idle CPU, against 1 % of one core: the console left at its login form (logged out), and
// logged in to the demo intercom (the simulator in this process, its session links up but no
// RTP parameters given, so no audio runs), its CPU ticks counted over 60 s once it has settled;
// the frames it rendered meanwhile are counted from the render loop's log. A figure that cannot
// be taken fails the run, so a missing ratio line never passes for a met one.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KeepingReporter.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "sim/SimCerts.h"
#include "sim/SimIntercom.h"

extern char** environ;

namespace {

namespace fsys = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 7;
constexpr auto kLimit = std::chrono::seconds(60);  // a start that takes longer fails the run
constexpr const char* kFirstFrame = "Frame rendered with";
constexpr const char* kBareArg = "--bare-window";

constexpr const char* kBareQml = R"(import QtQuick
import QtQuick.Controls
ApplicationWindow {
  visible: true
  width: 480
  height: 360
  Column {
    anchors.centerIn: parent
    spacing: 8
    TextField { placeholderText: "Login" }
    Button { text: "Log in" }
  }
})";

// The peer in the child: a Qt Quick Controls window and nothing else.
int BareWindow(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QQuickStyle::setStyle("Fusion");
  QQmlApplicationEngine engine;
  engine.loadData(kBareQml);
  if (engine.rootObjects().isEmpty()) return 1;
  return QGuiApplication::exec();
}

constexpr auto kSettle = std::chrono::seconds(3);
constexpr auto kIdle = std::chrono::seconds(60);

// User and system CPU ticks of a process so far, from /proc.
std::optional<long long> CpuTicks(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) return std::nullopt;
  char text[4096] = {};
  const std::size_t got = std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  // Fields after the command's closing parenthesis: state is 3, utime 14, stime 15.
  const char* rest = std::strrchr(text, ')');
  if (got == 0 || rest == nullptr) return std::nullopt;
  long long utime = 0, stime = 0;
  if (std::sscanf(rest + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lld %lld", &utime, &stime) != 2)
    return std::nullopt;
  return utime + stime;
}

// What a child showed while it was measured idle.
struct Idle {
  double cpu = 0;  // share of one core
  int frames = 0;  // frames its render loop logged
};

// Starts `args` in `folder` (with `extraEnv` added) with its output on a pipe, waits for `marker`
// in that output, ends the child with SIGTERM. The seconds to the marker, or nothing when it never
// came. With `idle`, the child is left idle first and what it did goes there.
std::optional<double> TimeToMarker(const std::vector<std::string>& args, const std::string& folder, const char* marker,
                                   std::optional<Idle>* idle = nullptr, const std::vector<std::string>& extraEnv = {}) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  std::vector<std::string> envText = {"QT_QPA_PLATFORM=offscreen", "HOME=" + folder,
                                      "QT_LOGGING_RULES=qt.scenegraph.time.renderloop.debug=true"};
  envText.insert(envText.end(), extraEnv.begin(), extraEnv.end());
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    bool own = false;
    for (const std::string& set : envText) own = own || set.rfind(name, 0) == 0;
    if (!own) envText.push_back(entry);
  }
  std::vector<char*> envp, argv;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> all = args;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = -1;
  const auto t0 = Clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    return std::nullopt;
  }
  std::optional<double> seconds;
  std::string seen;
  char chunk[4096];
  while (!seconds && Clock::now() - t0 < kLimit) {
    pollfd p{pipeFds[0], POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t got = ::read(pipeFds[0], chunk, sizeof chunk);
    if (got <= 0) break;  // the child ended before its first frame
    seen.append(chunk, static_cast<std::size_t>(got));
    if (seen.find(marker) != std::string::npos) seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (seen.size() > 65536) seen.erase(0, seen.size() - 256);  // a marker cut between reads stays
  }
  if (seconds && idle != nullptr) {
    // Its output is drained meanwhile, so that it never blocks on a full pipe; the render loop's
    // lines count the frames.
    int frames = 0;
    std::string tail;
    const auto drainFor = [&](std::chrono::steady_clock::duration d) {
      const auto until = Clock::now() + d;
      while (Clock::now() < until) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t got = ::read(pipeFds[0], chunk, sizeof chunk);
        if (got <= 0) break;
        tail.append(chunk, static_cast<std::size_t>(got));
        for (std::size_t at = tail.find(kFirstFrame); at != std::string::npos; at = tail.find(kFirstFrame, at + 1))
          ++frames;
        const std::size_t cut = tail.rfind('\n');
        if (cut != std::string::npos) tail.erase(0, cut + 1);
      }
    };
    drainFor(kSettle);
    frames = 0;
    const std::optional<long long> before = CpuTicks(pid);
    const auto t1 = Clock::now();
    drainFor(kIdle);
    const std::optional<long long> after = CpuTicks(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - t1).count();
    if (before && after)
      *idle = Idle{static_cast<double>(*after - *before) / static_cast<double>(::sysconf(_SC_CLK_TCK)) / wall, frames};
  }
  ::kill(pid, SIGTERM);
  // Drained while the child stops, so that it never blocks on a full pipe.
  int status = 0;
  const auto stopBy = Clock::now() + kLimit;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > stopBy) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    pollfd p{pipeFds[0], POLLIN, 0};
    if (::poll(&p, 1, 20) > 0 && ::read(pipeFds[0], chunk, sizeof chunk) <= 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::close(pipeFds[0]);
  return seconds;
}

// The stored profile's ports, in the main file and its copy: the console's first start stored the
// default profile (A on 127.0.0.1, B on .2), which the demo serves on ports of its own.
bool PointProfileAt(const std::string& folder, int restPort, int sessionPort) {
  bool found = false;
  for (const char* part : {"/storage", "/storage/copy"}) {
    std::error_code listed;
    for (const auto& entry : fsys::directory_iterator(folder + part, listed)) {
      if (entry.path().filename().string().rfind("ServerConnection-", 0) != 0) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      std::string value = text.str();
      for (const char* key : {"ServerRestPortA", "ServerRestPortB"})
        value = std::regex_replace(value, std::regex(std::string("\"") + key + "\":[0-9]+"),
                                   std::string("\"") + key + "\":" + std::to_string(restPort));
      for (const char* key : {"ServerJsonTcpPortA", "ServerJsonTcpPortB"})
        value = std::regex_replace(value, std::regex(std::string("\"") + key + "\":[0-9]+"),
                                   std::string("\"") + key + "\":" + std::to_string(sessionPort));
      std::ofstream(entry.path(), std::ios::trunc) << value;
      found = true;
    }
  }
  return found;
}

// A port of 127.0.0.x that refuses connections while the returned socket lives: bound on every
// address, never listening. -1 when none could be held.
int HoldRefusingPort(int& fd) {
  fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in any{};
  any.sin_family = AF_INET;
  socklen_t size = sizeof any;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&any), &size) != 0)
    return -1;
  return ntohs(any.sin_port);
}

// The console logged in to the demo intercom and left idle; a failure says why on standard error.
std::optional<Idle> LoggedInIdle(const std::vector<std::string>& console, const std::string& folder) {
#ifdef IC_DRIVER_PLUGINS
  // The simulator's own files stay apart from the console's folder.
  const std::string simFolder = folder + "/sim";
  fsys::create_directories(simFolder);
  const std::wstring working = text::UTF8_UTF16(simFolder);
  if (!Environment::InitWithWorkingPath(working.c_str())) {
    bench::Fail("no process environment for the simulator");
    return std::nullopt;
  }
  std::optional<Idle> idle;
  {
    sim::Certificates certs(simFolder + "/certs");
    sim::Intercom::Options options;
    options.folder = std::string(IC_SIM_FIXTURES) + "/demo";
    options.tls = certs.good;
    options.port = options.sessionPort = options.eventLogPort = 0;
    sim::Intercom demo(options);
    std::string error;
    if (!certs.ok()) {
      bench::Fail("the simulator's certificates were not made");
    } else if (!demo.Start(&error)) {
      bench::Fail("the demo intercom did not start: " + error);
    } else if (!PointProfileAt(folder, demo.Rest().Port(), demo.Sessions()->Port())) {
      bench::Fail("the console stored no profile to point at the demo");
    } else {
      // Session links, but no audio: no RTP parameters, no stream on the audio link.
      demo.Sessions()->SetAudioConnect(L"");
      demo.Sessions()->SetAudioLinkHandler([](const Network::IJsonTcpConnectPtr&) {});
      std::error_code copied;
      fsys::create_directories(folder + "/certs/rest");
      fsys::copy_file(certs.caFile, folder + "/certs/rest/ca.pem", fsys::copy_options::overwrite_existing, copied);
      if (copied) bench::Fail("the test CA could not be given to the console");
      else if (!TimeToMarker(console, folder, "login driver: data loaded", &idle,
                             {"QT_PLUGIN_PATH=" IC_DRIVER_PLUGINS, "QT_QPA_GENERIC_PLUGINS=iclogindriver",
                              "IC_DRIVER_LOGIN=voder", "IC_DRIVER_PASSWORD=voder-demo", "IC_DRIVER_STAY=1"}))
        bench::Fail("the console did not log in to the demo within 60 s");
    }
  }
  Environment::Finalize();
  return idle;
#else
  (void)console;
  (void)folder;
  bench::Fail("the logged-in measurement needs the tests' login driver (configure with IC_BUILD_TESTS=ON)");
  return std::nullopt;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], kBareArg) == 0) return BareWindow(argc, argv);
  std::string folder = "/tmp/bench_startup.XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {
    bench::Fail("no scratch folder under /tmp");
    return bench::ExitCode();
  }
  const std::string console = folder + "/intercom_console";
  std::error_code copied;
  fsys::copy_file(IC_CONSOLE_BINARY, console, copied);
  const std::string self = fsys::canonical("/proc/self/exe").string();
  const std::vector<std::string> ours = {console}, peer = {self, kBareArg};
  bool failed = static_cast<bool>(copied);
  const auto round = [&](const std::vector<std::string>& args) {
    bench::Sample s;
    const std::optional<double> t = failed ? std::nullopt : TimeToMarker(args, folder, kFirstFrame);
    if (!t) failed = true;
    s.wall = t.value_or(0.0);
    return s;
  };
  (void)round(ours);  // the first start: defaults stored, files in the page cache
  (void)round(peer);
  // Logged out, the console polls its profile's servers: they are a refused port of this run's, so
  // that a server another program runs at the default port is not measured instead.
  int refusing = -1;
  const int refusedPort = HoldRefusingPort(refusing);
  if (!failed && (refusedPort < 0 || !PointProfileAt(folder, refusedPort, refusedPort))) {
    bench::Fail("no refused port for the console's profile");
    failed = true;
  }
  bench::PairRounds rounds = bench::PairUp(
      kRounds, [&] { return round(ours); }, [&] { return round(peer); });
  std::optional<Idle> idleOut;
  if (!failed && !TimeToMarker(ours, folder, kFirstFrame, &idleOut)) failed = true;
  if (failed) {
    fsys::remove_all(folder);
    bench::Fail("a program did not show its first frame within 60 s");
    return bench::ExitCode();
  }
  const std::optional<Idle> idleIn = LoggedInIdle(ours, folder);
  if (refusing >= 0) ::close(refusing);
  fsys::remove_all(folder);
  if (!rounds.Ratio()) bench::Fail("no start-up ratio: a side's rounds have no time");
  if (!idleOut) bench::Fail("the console's CPU time could not be read from /proc");
  bench::Keep("first_frame", "bare_qt_quick", rounds);
  std::printf("\nstart-up to the first frame, median of %d rounds: console %.1f ms, bare Qt Quick window %.1f ms\n",
              kRounds, rounds.Time(true, bench::Measure::Wall) * 1e3, rounds.Time(false, bench::Measure::Wall) * 1e3);
  PrintRatio("startup.first_frame_vs_bare_qt_quick", rounds.Ratio());
  const auto show = [](const char* where, const std::optional<Idle>& idle) {
    if (idle)
      std::printf("idle %s: %.2f %% of one core over %lld s, %d frames rendered\n", where, idle->cpu * 100.0,
                  static_cast<long long>(kIdle.count()), idle->frames);
  };
  show("at the login form", idleOut);
  show("logged in to the demo, no audio", idleIn);
  PrintRatio("ui.idle_cpu_vs_1pct", idleOut ? std::optional<double>(idleOut->cpu / 0.01) : std::nullopt);
  PrintRatio("ui.idle_cpu_logged_in_vs_1pct", idleIn ? std::optional<double>(idleIn->cpu / 0.01) : std::nullopt);
  return bench::ExitCode();
}
