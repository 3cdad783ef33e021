#include "uicommon/QueuedCalls.h"

#include <QCoreApplication>
#include <QThread>

namespace QtCommon {

namespace {

std::mutex g_appMutex;
QueuedCalls* g_app = nullptr;  // the application's queue

}  // namespace

QueuedCalls::~QueuedCalls() {
  {
    std::lock_guard lock(g_appMutex);
    if (g_app == this) g_app = nullptr;
  }
  // Owners wait for their workers before this goes, through Qt's locks; this lock shows a thread
  // checker that order too.
  std::lock_guard lock(m_mutex);
}

void QueuedCalls::Post(std::function<void()> fn) {
  std::lock_guard lock(m_mutex);
  const bool first = m_calls.empty();
  m_calls.push_back(std::move(fn));
  // One wake-up per batch: the drain takes every call queued until it runs. Queued, so the drain
  // never runs inside this lock.
  if (first) QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void QueuedCalls::drain() {
  if (m_held) return;  // Release wakes the queue again
  std::deque<std::function<void()>> calls;
  {
    std::lock_guard lock(m_mutex);
    calls.swap(m_calls);
  }
  while (!calls.empty()) {
    const std::function<void()> call = std::move(calls.front());
    calls.pop_front();
    call();
    if (!m_held) continue;
    // The rest waits, ahead of anything posted meanwhile.
    std::lock_guard lock(m_mutex);
    for (auto it = calls.rbegin(); it != calls.rend(); ++it) m_calls.push_front(std::move(*it));
    return;
  }
}

void QueuedCalls::Release() {
  if (!m_held) return;
  m_held = false;
  bool waiting = false;
  {
    std::lock_guard lock(m_mutex);
    waiting = !m_calls.empty();
  }
  if (waiting) QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void QueuedCalls::InstallForApplication() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) return;
  std::lock_guard lock(g_appMutex);
  if (g_app == nullptr) g_app = new QueuedCalls(app);  // deleted with the application
}

bool QueuedCalls::PostToApplication(std::function<void()> fn) {
  std::lock_guard lock(g_appMutex);  // keeps the queue from going meanwhile
  if (g_app == nullptr) return false;
  g_app->Post(std::move(fn));
  return true;
}

}  // namespace QtCommon
