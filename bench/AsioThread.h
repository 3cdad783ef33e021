// One Boost.Asio io_context on a thread of its own, kept busy until stopped: the shape of the
// Asio peers (one thread a side, as the socket engine has one reactor a side).
#pragma once

#include <boost/asio.hpp>

#include <functional>
#include <thread>

namespace bench {

struct AsioThread {
  // `first`, when given, runs on the thread before the context does (a priority to take).
  explicit AsioThread(const std::function<void()>& first = {})
      : thread([this, first] {
          if (first) first();
          io.run();
        }) {}
  ~AsioThread() { Stop(); }
  AsioThread(const AsioThread&) = delete;
  AsioThread& operator=(const AsioThread&) = delete;
  void Stop() {
    work.reset();
    io.stop();
    if (thread.joinable()) thread.join();
  }
  boost::asio::io_context io;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{io.get_executor()};
  std::thread thread;
};

}  // namespace bench
