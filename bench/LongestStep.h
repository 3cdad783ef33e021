// The GUI thread's longest step while the event loop turns until a condition holds: the gap
// between two turns of its event loop, seen by a zero-interval timer.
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

}  // namespace bench
