// The GUI thread's longest step: while the event loop turns until a condition holds (the gap
// between two turns, seen by a zero-interval timer), or while it runs its own loop.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace bench {

// Turns the event loop until `done` holds, noting the longest gap between two turns.
template <class Done>
double PumpMeasuring(const Done& done) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = clock.nsecsElapsed();
  double longest = 0;
  QTimer ticker;
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.nsecsElapsed();
    longest = std::max(longest, static_cast<double>(now - last) / 1e6);
    last = now;
  });
  ticker.start();
  for (int guard = 0; guard < 10000000 && !done(); ++guard) QCoreApplication::processEvents();
  // A few more turns, for the work queued behind the last change.
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
  const qint64 now = clock.nsecsElapsed();
  return std::max(longest, static_cast<double>(now - last) / 1e6);
}

// Watches the GUI thread while it runs, sleeping or not: a tick that comes late shows how long
// a step held it.
class StepWatch {
 public:
  // Coarse enough not to weigh on the work it watches, fine enough for a 100 ms budget.
  static constexpr int kTickMs = 10;

  StepWatch() {
    QObject::connect(&m_tick, &QTimer::timeout, [this] {
      m_longestMs = std::max(m_longestMs, static_cast<double>(m_sinceTick.nsecsElapsed()) * 1e-6 - kTickMs);
      m_sinceTick.start();
    });
    m_tick.setTimerType(Qt::PreciseTimer);
  }
  void Start() {
    m_tick.start(kTickMs);
    m_sinceTick.start();
  }
  double Stop() {
    m_tick.stop();
    // The step that ran when the watch was stopped counts too.
    m_longestMs = std::max(m_longestMs, static_cast<double>(m_sinceTick.nsecsElapsed()) * 1e-6 - kTickMs);
    return m_longestMs;
  }

 private:
  QTimer m_tick;
  QElapsedTimer m_sinceTick;
  double m_longestMs = 0;
};

}  // namespace bench
