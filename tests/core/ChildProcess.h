// A test body run in another process, for what touches process-wide state (the environment,
// signal actions, crashes). Two kinds:
// - OwnProcess starts this test program again with a filter that names one (usually disabled)
//   test: the child begins with one thread and none of the parent's state, so it is safe from a
//   parent that runs threads. Parameters travel in environment variables (`test::Param`).
// - ChildProcess forks and runs a function in the child. Only for a parent that runs no other
//   thread: a fork copies locks that other threads hold, and the child may wait for them forever.
//   Checks in the child are written to the parent through a pipe.
// In both the parent waits with a deadline and kills the child when the deadline passes.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace test {

// The child's end of the pipe and its failed checks.
inline int g_childFd = -1;
inline int g_childFailures = 0;

// In the child: a line for the parent.
inline void ChildSay(const std::string& text) {
  const std::string line = text + "\n";
  for (std::size_t done = 0; done < line.size();) {
    const ssize_t n = ::write(g_childFd, line.data() + done, line.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

inline void ChildCheck(bool ok, const char* what, const char* file, int line) {
  if (ok) return;
  ++g_childFailures;
  ChildSay(std::string("FAILED ") + file + ":" + std::to_string(line) + ": " + what);
}

#define CHILD_EXPECT(cond) ::test::ChildCheck(static_cast<bool>(cond), #cond, __FILE__, __LINE__)

// A started child: its output pipe, its end and the waits on both.
class WatchedProcess {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kLimit{60};

  WatchedProcess() = default;
  WatchedProcess(const WatchedProcess&) = delete;
  WatchedProcess& operator=(const WatchedProcess&) = delete;
  ~WatchedProcess() {
    if (m_pid > 0 && !m_ended) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, &m_status, 0);
    }
    if (m_fd >= 0) ::close(m_fd);
  }

  bool Started() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }

  // Reads the child's lines until `text` is among them; false at the deadline or at the end.
  bool WaitForText(const std::string& text, std::chrono::seconds limit = kLimit) {
    return Pump(Clock::now() + limit, [&] { return m_output.find(text) != std::string::npos; }) &&
           m_output.find(text) != std::string::npos;
  }

  // Waits until the child has ended and its output is read; false at the deadline, after which
  // the child is killed.
  bool Wait(std::chrono::seconds limit = kLimit) {
    if (Pump(Clock::now() + limit, [&] { return m_ended && m_fd < 0; })) return true;
    if (!m_ended && m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, &m_status, 0);
      m_ended = true;
    }
    return false;
  }

  const std::string& Output() const { return m_output; }
  bool ExitedWith(int code) const { return m_ended && WIFEXITED(m_status) && WEXITSTATUS(m_status) == code; }
  bool KilledBy(int signal) const { return m_ended && WIFSIGNALED(m_status) && WTERMSIG(m_status) == signal; }
  std::string Describe() const {
    std::string d = "child ";
    if (!m_ended) d += "still running";
    else if (WIFEXITED(m_status)) d += "exited with " + std::to_string(WEXITSTATUS(m_status));
    else if (WIFSIGNALED(m_status)) d += "killed by signal " + std::to_string(WTERMSIG(m_status));
    return d + "; output:\n" + m_output;
  }

 protected:
  void Watch(pid_t pid, int fd) {
    m_pid = pid;
    m_fd = fd;
  }

 private:
  // Reads output and reaps the child until `done` holds or the deadline passes.
  template <class Done>
  bool Pump(Clock::time_point deadline, Done done) {
    while (!done()) {
      if (Clock::now() >= deadline || m_pid <= 0) return false;
      if (m_fd >= 0) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
          char buffer[4096];
          const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
          if (n > 0) {
            m_output.append(buffer, static_cast<std::size_t>(n));
          } else if (n == 0) {
            ::close(m_fd);
            m_fd = -1;
          }
        }
      } else if (!m_ended) {
        ::poll(nullptr, 0, 10);
      }
      if (!m_ended && ::waitpid(m_pid, &m_status, WNOHANG) == m_pid) m_ended = true;
    }
    return true;
  }

  pid_t m_pid = -1;
  int m_fd = -1;
  int m_status = 0;
  bool m_ended = false;
  std::string m_output;
};

class ChildProcess : public WatchedProcess {
 public:
  // The child runs `body`, then ends with 0 when every check passed, 1 otherwise, 2 when the
  // body threw. It ends with _exit: nothing of the parent's is torn down twice.
  explicit ChildProcess(const std::function<void()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      g_childFd = fds[1];
      int code = 0;
      try {
        body();
        code = g_childFailures != 0 ? 1 : 0;
      } catch (const std::exception& e) {
        ChildSay(std::string("EXCEPTION ") + e.what());
        code = 2;
      } catch (...) {
        ChildSay("EXCEPTION");
        code = 2;
      }
      ::_exit(code);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      return;
    }
    Watch(pid, fds[0]);
  }
};

// In a child started by OwnProcess: the value of a parameter the parent passed, or "".
inline std::string Param(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

class OwnProcess : public WatchedProcess {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;

  // Runs the test `fullName` ("Suite.DISABLED_Name") of this program in a new process, with
  // `params` added to the environment; its standard output and error are the child's output.
  explicit OwnProcess(const std::string& fullName, const Params& params = {}) {
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return;
    self[length] = 0;
    std::string filter = "--gtest_filter=" + fullName;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self, disabled.data(), filter.data(), nullptr};

    std::vector<std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      bool replaced = false;
      for (const auto& [name, value] : params) replaced = replaced || entry.rfind(name + "=", 0) == 0;
      if (!replaced) vars.push_back(entry);
    }
    for (const auto& [name, value] : params) vars.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    std::fflush(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
      ::close(fds[0]);
      return;
    }
    Watch(pid, fds[0]);
  }

  // The one test ran and passed.
  bool Passed() const { return ExitedWith(0) && Output().find("[  PASSED  ] 1 test") != std::string::npos; }
};

}  // namespace test
