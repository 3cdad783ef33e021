// Calls queued to the thread of a QObject, handed over through a mutex of our own: the queue
// is drained by a slot invoked by name, so no closure passes through Qt's event queue, whose
// locks a thread checker cannot see in an uninstrumented Qt.
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace QtCommon {

class QueuedCalls : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  ~QueuedCalls() override;

  // Runs `fn` later in this object's thread, in the order posted; dropped if this object goes first.
  void Post(std::function<void()> fn);

  // This object's thread only. While held, calls wait, those of a drain under way included,
  // until Release: work spread over several steps keeps the calls posted after it behind it.
  void Hold() { m_held = true; }
  void Release();
  bool Held() const { return m_held; }

  // Gives the application object a queue of its own, once; on the application's thread.
  static void InstallForApplication();
  // Posts to the application's queue; false when none is installed.
  static bool PostToApplication(std::function<void()> fn);

 private:
  Q_INVOKABLE void drain();

  std::mutex m_mutex;
  std::deque<std::function<void()>> m_calls;
  bool m_held = false;  // this object's thread only
};

}  // namespace QtCommon
