#include "uicommon/QueuedCalls.h"

#include <QCoreApplication>
#include <QThread>

namespace QtCommon {

namespace {

std::mutex g_appMutex;
QueuedCalls* g_app = nullptr;  // the application's queue

}  // namespace

QueuedCalls::~QueuedCalls() {
  std::lock_guard lock(g_appMutex);
  if (g_app == this) g_app = nullptr;
}

void QueuedCalls::Post(std::function<void()> fn) {
  bool first = false;
  {
    std::lock_guard lock(m_mutex);
    first = m_calls.empty();
    m_calls.push_back(std::move(fn));
  }
  // One wake-up per batch: the drain takes every call queued until it runs.
  if (first) QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void QueuedCalls::drain() {
  std::deque<std::function<void()>> calls;
  {
    std::lock_guard lock(m_mutex);
    calls.swap(m_calls);
  }
  for (auto& call : calls) call();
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
