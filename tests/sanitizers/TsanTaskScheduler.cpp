// Built only into ThreadSanitizer programs that use cpprestsdk. The library runs every task on
// Boost.Asio's threads inside its own uninstrumented code, whose atomics the checker cannot see,
// so it may miss that a task was made before it runs and report the task's own start as a race.
// This scheduler publishes each task through an atomic of ours before the library's scheduler
// takes it over, which gives the checker exactly that order.
#include <pplx/pplxtasks.h>

#include <atomic>
#include <memory>

namespace {

// The library's interface has no virtual destructor; the shared pointer made below deletes the
// scheduler through its own type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class VisibleTaskScheduler final : public pplx::scheduler_interface {
 public:
  explicit VisibleTaskScheduler(std::shared_ptr<pplx::scheduler_interface> inner) : m_inner(std::move(inner)) {}

  void schedule(pplx::TaskProc_t proc, void* param) override {
    auto* chore = new Chore{proc, param};
    chore->published.store(true, std::memory_order_release);
    m_inner->schedule(&Run, chore);
  }

 private:
  struct Chore {
    pplx::TaskProc_t proc;
    void* param;
    std::atomic<bool> published{false};
  };

  static void Run(void* data) {
    std::unique_ptr<Chore> chore(static_cast<Chore*>(data));
    (void)chore->published.load(std::memory_order_acquire);
    chore->proc(chore->param);
  }

  std::shared_ptr<pplx::scheduler_interface> m_inner;
};
#pragma GCC diagnostic pop

// Before main, so no task is made on the library's own scheduler first. A program whose
// targets brought this file in twice installs it once: the second copy finds it set.
const bool g_installed = [] {
  try {
    // The library's own kind of scheduler underneath (asking for the ambient one would fix it).
    pplx::set_ambient_scheduler(std::make_shared<VisibleTaskScheduler>(std::make_shared<pplx::default_scheduler_t>()));
  } catch (const pplx::invalid_operation&) {
  }
  return true;
}();

}  // namespace
