// Helpers for the interface-monitor tests: running a check on a thread of its own inside a fresh
// private network namespace (root only), shell commands from there, bounded running of an
// io_context, and a recorder of the monitor's callbacks as short texts.
#pragma once

#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "base/utfconv.h"
#include "net/NetEventsNotifier.h"

namespace test {

// Empty when the check may run; otherwise why it cannot (for GTEST_SKIP).
inline std::string NetnsUnavailable() {
  if (geteuid() != 0) return "needs root: makes veth pairs in a private network namespace";
  return {};
}

// Runs `fn` on a new thread that first moves into a network namespace of its own; the namespace
// goes away with the thread. Threads and processes started by `fn` share it. Returns the errno of
// a failed move (0 when `fn` ran).
inline int RunInPrivateNetns(const std::function<void()>& fn) {
  int error = 0;
  std::thread worker([&] {
    if (unshare(CLONE_NEWNET) != 0) {
      error = errno;
      return;
    }
    fn();
  });
  worker.join();
  return error;
}

// A shell command's exit status; its output goes to the test's output.
inline int Shell(const std::string& command) { return std::system(command.c_str()); }

// Runs handlers of `context` until `done` holds, at most `limit`; true once it holds.
inline bool RunUntil(boost::asio::io_context& context, const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    context.run_one_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Every callback of a notifier as one text: "added eth0", "removed eth0", "state eth0 Down>Running",
// "mtu eth0 0>1500", "addr+ eth0 10.0.0.1/24", "addr- eth0 10.0.0.1/24", "completed".
class MonitorRecorder {
 public:
  void Attach(Network::INetEventsNotifier& notifier) {
    using Ptr = std::shared_ptr<Network::NetInterface>;
    notifier.SubscribeInterfaceAdded([this](Ptr i) { Add("added " + i->name, i); });
    notifier.SubscribeInterfaceRemoved([this](Ptr i) { Add("removed " + i->name, i); });
    notifier.SubscribeStateChanged([this](Ptr i, Network::InterfaceState from, Network::InterfaceState to) {
      Add("state " + i->name + " " + State(from) + ">" + State(to), i);
    });
    notifier.SubscribeMtuChanged([this](Ptr i, unsigned from, unsigned to) {
      Add("mtu " + i->name + " " + std::to_string(from) + ">" + std::to_string(to), i);
    });
    notifier.SubscribeAddressAdded(
        [this](Ptr i, const Network::NetAddress& a) { Add("addr+ " + i->name + " " + Text(a), i); });
    notifier.SubscribeAddressRemoved(
        [this](Ptr i, const Network::NetAddress& a) { Add("addr- " + i->name + " " + Text(a), i); });
    notifier.SubscribeEnumerationCompleted([this] { Add("completed", nullptr); });
  }

  std::vector<std::string> Texts() {
    std::lock_guard lock(m_mutex);
    return m_texts;
  }
  bool Has(const std::string& text) {
    std::lock_guard lock(m_mutex);
    for (const auto& t : m_texts)
      if (t == text) return true;
    return false;
  }
  // Texts recorded from index `from` on that start with `prefix`.
  std::vector<std::string> Since(std::size_t from, const std::string& prefix = {}) {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (std::size_t i = from; i < m_texts.size(); ++i)
      if (m_texts[i].rfind(prefix, 0) == 0) out.push_back(m_texts[i]);
    return out;
  }
  std::size_t Size() {
    std::lock_guard lock(m_mutex);
    return m_texts.size();
  }
  // The record each callback carried (null for completed).
  std::vector<std::shared_ptr<Network::NetInterface>> Records() {
    std::lock_guard lock(m_mutex);
    return m_records;
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_texts.clear();
    m_records.clear();
  }

  static std::string State(Network::InterfaceState s) { return text::UTF16_UTF8(Network::InterfaceState2Str(s)); }
  static std::string Text(const Network::NetAddress& a) {
    return a.getIpString() + "/" + std::to_string(static_cast<int>(a.prefixLength));
  }

 private:
  void Add(std::string text, std::shared_ptr<Network::NetInterface> iface) {
    std::lock_guard lock(m_mutex);
    m_texts.push_back(std::move(text));
    m_records.push_back(std::move(iface));
  }

  std::mutex m_mutex;
  std::vector<std::string> m_texts;
  std::vector<std::shared_ptr<Network::NetInterface>> m_records;
};

}  // namespace test
