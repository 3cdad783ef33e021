// Signals: names, routing through the handler collection, thread masks, the actions the
// environment sets, and SIGTERM and SIGINT asking the program to stop. Everything that changes
// signal actions runs in a forked child with its own environment.
#include <gtest/gtest.h>

#include <signal.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "EnvTestSupport.h"
#include "core/Signals.h"
#include "core/StopRequestHandler.h"

namespace {

using HandlerFn = void (*)(int);

HandlerFn CurrentAction(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler;
}

void RunChild(const std::function<void()>& body) {
  test::ChildProcess child(body);
  ASSERT_TRUE(child.Started());
  ASSERT_TRUE(child.Wait()) << child.Describe();
  EXPECT_TRUE(child.ExitedWith(0)) << child.Describe();
}

// Counts the signals it gets.
class CountingHandler : public os::SignalHandler {
 public:
  void HandleSignal(int signal) override {
    last = signal;
    ++count;
  }
  volatile sig_atomic_t last = 0;
  std::atomic<int> count{0};
};

TEST(SignalsTest, Names) {
  struct Case {
    int signal;
    const char* name;
    const char* numbered;
  };
  const Case cases[] = {
      {0, "*UNKNOWN*", "0(*UNKNOWN*)"},   {1, "SIGHUP", "1(SIGHUP)"},           {11, "SIGSEGV", "11(SIGSEGV)"},
      {16, "SIGSTKFLT", "16(SIGSTKFLT)"}, {31, "SIGSYS", "31(SIGSYS)"},         {32, "*UNKNOWN*", "32(*UNKNOWN*)"},
      {-1, "*UNKNOWN*", "-1(*UNKNOWN*)"}, {256, "SIGUNUSED", "256(SIGUNUSED)"},
  };
  for (const Case& c : cases) {
    char buffer[32];
    EXPECT_STREQ(os::GetSignalName(c.signal), c.name);
    EXPECT_STREQ(os::GetSignalName(c.signal, buffer), c.numbered);
  }
}

TEST(SignalsTest, CollectionRoutesEachSignalToItsLatestHandler) {
  test::TempDir dir;
  RunChild([&] {
    CHILD_EXPECT(test::InitTestEnvironment(dir.path()));
    CountingHandler first, second;
    os::SignalHandlerCollection* collection = os::sighancol.load();

    CHILD_EXPECT(first.Register(SIGUSR1) == nullptr);
    CHILD_EXPECT(CurrentAction(SIGUSR1) == &os::SignalHandlerCollection::common_signal_handler_entry);
    raise(SIGUSR1);
    CHILD_EXPECT(first.count == 1 && first.last == SIGUSR1);

    // A second handler takes the entry over without installing anything again.
    const HandlerFn marker = [](int) {};
    signal(SIGUSR1, marker);
    CHILD_EXPECT(second.Register(SIGUSR1) == &first);
    CHILD_EXPECT(CurrentAction(SIGUSR1) == marker);
    os::SignalHandlerCollection::common_signal_handler_entry(SIGUSR1);
    CHILD_EXPECT(second.count == 1 && first.count == 1);

    // Null through the collection takes the signal away and restores the default action.
    CHILD_EXPECT(collection->Register(nullptr, SIGUSR1) == &second);
    CHILD_EXPECT(CurrentAction(SIGUSR1) == SIG_DFL);
    CHILD_EXPECT(!collection->lookup_and_call_handler(SIGUSR1));
    CHILD_EXPECT(collection->Register(nullptr, SIGUSR2) == nullptr);

    // "No signal" is skipped everywhere.
    CHILD_EXPECT(first.Register(os::kNoSignal) == nullptr);
    const int onlyNone[] = {os::kNoSignal};
    first.Register(onlyNone, 1);
    CHILD_EXPECT(!collection->lookup_and_call_handler(os::kNoSignal));

    // Unregistering every signal of a handler gives each its default action back.
    const int both[] = {SIGUSR1, os::kNoSignal, SIGUSR2};
    first.Register(both, 3);
    CHILD_EXPECT(CurrentAction(SIGUSR2) == &os::SignalHandlerCollection::common_signal_handler_entry);
    // Sent to the process, so any of its threads may take it.
    CHILD_EXPECT(os::SendSignalToSelf(SIGUSR2) == 0);
    for (int i = 0; i < 60000 && first.count < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    CHILD_EXPECT(first.count == 2 && first.last == SIGUSR2);
    first.Unregister();
    CHILD_EXPECT(CurrentAction(SIGUSR1) == SIG_DFL && CurrentAction(SIGUSR2) == SIG_DFL);
    Environment::Finalize();
  });
}

TEST(SignalsTest, UnregisteringAForeignHandlerIsLoggedAndChangesNothing) {
  test::TempDir dir;
  RunChild([&] {
    CHILD_EXPECT(test::InitTestEnvironment(dir.path()));
    {
      CountingHandler owner, stranger;
      owner.Register(SIGUSR1);
      stranger.Unregister(SIGUSR1);
      stranger.Unregister(SIGUSR2);
      raise(SIGUSR1);
      CHILD_EXPECT(owner.count == 1);
      owner.Unregister(SIGUSR1);
    }
    // The handlers held the environment; now it ends and its log is complete.
    Environment::Finalize();
    const std::string logText = test::ReadEnvironmentLogs(dir.path());
    const std::string text = "SignalHandlerCollection::Unregister(): signal handler not found for remove; signal =";
    CHILD_EXPECT(logText.find(text + " 10(SIGUSR1)\n") != std::string::npos);  // a backtrace follows
    CHILD_EXPECT(logText.find(text + " 12(SIGUSR2)") != std::string::npos);
  });
}

TEST(SignalsTest, AfterCleanupARegisteredSignalIsDroppedNotDefaulted) {
  test::TempDir dir;
  RunChild([&] {
    CHILD_EXPECT(test::InitTestEnvironment(dir.path()));
    CountingHandler handler;
    handler.Register(SIGUSR1);
    os::impl::signals_cpp_cleanup();
    CHILD_EXPECT(os::sighancol.load() == nullptr);
    raise(SIGUSR1);  // the default action would end the child
    CHILD_EXPECT(handler.count == 0);
    handler.Unregister();  // no collection: nothing to do
    Environment::Finalize();
  });
}

TEST(SignalsTest, ThreadMasksAndTheirLogLine) {
  test::TempDir dir;
  RunChild([&] {
    CHILD_EXPECT(test::InitTestEnvironment(dir.path()));
    std::thread([] {
      sigset_t none;
      sigemptyset(&none);
      pthread_sigmask(SIG_SETMASK, &none, nullptr);
      os::WriteLogSignalMask();
      os::BlockSignals(os::all_quit_signal_list, 3);
      os::WriteLogSignalMask();

      os::BlockAllSignals();
      sigset_t mask;
      pthread_sigmask(SIG_BLOCK, nullptr, &mask);
      for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS})
        CHILD_EXPECT(!sigismember(&mask, fault));
      for (const int s : os::all_blockable_signal_list) CHILD_EXPECT(sigismember(&mask, s));
      os::UnblockQuitSignals();
      os::UnblockSignal(SIGUSR1);
      os::UnblockSignal(os::kNoSignal);
      pthread_sigmask(SIG_BLOCK, nullptr, &mask);
      for (const int s : {SIGINT, SIGQUIT, SIGTERM, SIGUSR1}) CHILD_EXPECT(!sigismember(&mask, s));
      CHILD_EXPECT(sigismember(&mask, SIGHUP));
    }).join();
    Environment::Finalize();
    const std::string logText = test::ReadEnvironmentLogs(dir.path());
    CHILD_EXPECT(logText.find("blocked signals: none.\r\n") != std::string::npos);
    CHILD_EXPECT(logText.find("blocked signals: SIGINT, SIGQUIT, SIGTERM \r\n") != std::string::npos);
  });
}

TEST(SignalsTest, EnvironmentIgnoresDisturbingSignalsButLetsStopSignalsEndTheProcess) {
  test::TempDir dir;
  RunChild([&] {
    signal(SIGTERM, SIG_IGN);  // as a parent may have left it
    CHILD_EXPECT(test::InitTestEnvironment(dir.path()));
    for (const int s : {SIGQUIT, SIGHUP, SIGPIPE, SIGWINCH, SIGURG, SIGALRM}) {
      CHILD_EXPECT(CurrentAction(s) == SIG_IGN);
      raise(s);
    }
    CHILD_EXPECT(CurrentAction(SIGTERM) == SIG_DFL);
    CHILD_EXPECT(CurrentAction(SIGINT) == SIG_DFL);
    Environment::Finalize();
  });

  for (const int stop : {SIGTERM, SIGINT}) {
    test::ChildProcess child([&] {
      test::InitTestEnvironment(dir.path());
      raise(stop);
      test::ChildSay("survived");
    });
    ASSERT_TRUE(child.Wait()) << child.Describe();
    EXPECT_TRUE(child.KilledBy(stop)) << child.Describe();
  }
}

TEST(SignalsTest, StopSignalsReachTheRegisteredStopHandler) {
#if defined(__SANITIZE_THREAD__)
  // ThreadSanitizer holds an asynchronous signal back until the thread that took it next enters
  // the runtime, and now and then never runs its handler at all (about one run in five here).
  GTEST_SKIP() << "a signal sent to the process may never reach its handler under ThreadSanitizer";
#endif
  for (const int stop : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(os::GetSignalName(stop));
    test::TempDir dir;
    test::ChildProcess child([&] {
      CHILD_EXPECT(test::InitTestEnvironment(dir.path()));
      std::mutex mutex;
      std::condition_variable cv;
      int requests = 0;
      {
        os::StopRequestHandler handler([&] {
          std::lock_guard lock(mutex);
          ++requests;
          cv.notify_all();
        });
        test::ChildSay("ready");
        std::unique_lock lock(mutex);
        CHILD_EXPECT(cv.wait_for(lock, std::chrono::seconds(60), [&] { return requests > 0; }));
        test::ChildSay("stopping in order");
      }
      // Without the handler the signal ends the process again.
      CHILD_EXPECT(CurrentAction(SIGTERM) == SIG_DFL && CurrentAction(SIGINT) == SIG_DFL);
      Environment::Finalize();
    });
    ASSERT_TRUE(child.WaitForText("ready\n")) << child.Describe();
    kill(child.Pid(), stop);
    ASSERT_TRUE(child.Wait()) << child.Describe();
    EXPECT_TRUE(child.ExitedWith(0)) << child.Describe();
    EXPECT_NE(child.Output().find("stopping in order"), std::string::npos);
  }
}

}  // namespace
