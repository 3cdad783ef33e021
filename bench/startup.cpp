// Start-up to the first usable screen: the console program, copied into a scratch folder, started
// as a user starts it (offscreen here: there is no display), timed from the spawn to the first
// frame its window renders; beside a bare Qt Quick Controls window in the Fusion style (a text
// field and a button), the least any Qt Quick program pays before its first frame. Both are
// started from the same folder with the same environment and timed by the same line of Qt's
// render loop log, in alternating paired rounds, after one unmeasured start of each (the
// console's first start stores its defaults; later starts, the usual ones, read them).
// Then idle CPU: the console left at its login form (logged out), its CPU ticks counted over 60 s
// once it has settled, against 1 % of one core. A figure that cannot be taken fails the run, so a
// missing ratio line never passes for a met one.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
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
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "KeepingReporter.h"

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

// Starts `args` in `folder` with its output on a pipe, waits for the first rendered frame, ends
// the child with SIGTERM. The seconds to the first frame, or nothing when it never came. With
// `idleCpu`, the child is left idle first and the share of one core it used goes there.
std::optional<double> TimeToFirstFrame(const std::vector<std::string>& args, const std::string& folder,
                                       std::optional<double>* idleCpu = nullptr) {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  std::vector<std::string> envText = {"QT_QPA_PLATFORM=offscreen", "HOME=" + folder,
                                      "QT_LOGGING_RULES=qt.scenegraph.time.renderloop.debug=true"};
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('=') + 1);
    if (name != "QT_QPA_PLATFORM=" && name != "HOME=" && name != "QT_LOGGING_RULES=") envText.push_back(entry);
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
    if (seen.find(kFirstFrame) != std::string::npos) seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (seen.size() > 65536) seen.erase(0, seen.size() - 256);  // a marker cut between reads stays
  }
  if (seconds && idleCpu != nullptr) {
    // Its output is drained meanwhile, so that it never blocks on a full pipe.
    const auto drainFor = [&](std::chrono::steady_clock::duration d) {
      const auto until = Clock::now() + d;
      while (Clock::now() < until) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) > 0 && ::read(pipeFds[0], chunk, sizeof chunk) <= 0) break;
      }
    };
    drainFor(kSettle);
    const std::optional<long long> before = CpuTicks(pid);
    const auto t1 = Clock::now();
    drainFor(kIdle);
    const std::optional<long long> after = CpuTicks(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - t1).count();
    if (before && after)
      *idleCpu = static_cast<double>(*after - *before) / static_cast<double>(::sysconf(_SC_CLK_TCK)) / wall;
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
    const std::optional<double> t = failed ? std::nullopt : TimeToFirstFrame(args, folder);
    if (!t) failed = true;
    s.wall = t.value_or(0.0);
    return s;
  };
  (void)round(ours);  // the first start: defaults stored, files in the page cache
  (void)round(peer);
  bench::PairRounds rounds = bench::PairUp(
      kRounds, [&] { return round(ours); }, [&] { return round(peer); });
  std::optional<double> idleCpu;
  if (!failed && !TimeToFirstFrame(ours, folder, &idleCpu)) failed = true;
  fsys::remove_all(folder);
  if (failed) {
    bench::Fail("a program did not show its first frame within 60 s");
    return bench::ExitCode();
  }
  if (!rounds.Ratio()) bench::Fail("no start-up ratio: a side's rounds have no time");
  if (!idleCpu) bench::Fail("the console's CPU time could not be read from /proc");
  bench::Keep("first_frame", "bare_qt_quick", rounds);
  std::printf("\nstart-up to the first frame, median of %d rounds: console %.1f ms, bare Qt Quick window %.1f ms\n",
              kRounds, rounds.Time(true, bench::Measure::Wall) * 1e3, rounds.Time(false, bench::Measure::Wall) * 1e3);
  PrintRatio("startup.first_frame_vs_bare_qt_quick", rounds.Ratio());
  if (idleCpu)
    std::printf("idle at the login form: %.2f %% of one core over %lld s\n", *idleCpu * 100.0,
                static_cast<long long>(kIdle.count()));
  PrintRatio("ui.idle_cpu_vs_1pct", idleCpu ? std::optional<double>(*idleCpu / 0.01) : std::nullopt);
  return bench::ExitCode();
}
