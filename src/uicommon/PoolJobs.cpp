/*
 * Wraps a closure in a heap-allocated job that does a release store when built and an acquire load
 * on the same atomic before the work, ordering the submitter's earlier writes ahead of it.
 */
#include "uicommon/PoolJobs.h"

#include <QRunnable>
#include <QThreadPool>
#include <atomic>

namespace QtCommon {

namespace {

class PublishedJob final : public QRunnable {
 public:
  explicit PublishedJob(std::function<void()> work) : m_work(std::move(work)) {
    m_published.store(true, std::memory_order_release);
  }

  void run() override {
    (void)m_published.load(std::memory_order_acquire);
    m_work();
  }

 private:
  std::function<void()> m_work;
  std::atomic<bool> m_published{false};
};

}  // namespace

void StartInPool(QThreadPool& pool, std::function<void()> work) {
  pool.start(new PublishedJob(std::move(work)));  // the pool deletes it after the run
}

}  // namespace QtCommon
