// The level-feed loop of the Qt Quick meter benchmarks: a window built from QML text gets a new
// set of levels at a fixed pace through its `setLevels(values)`, and each set is timed to the
// frame that shows it. The first sets build the scene graph and are not counted.
#pragma once

#include <time.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace bench {

struct LevelFeedFigures {
  double cpuSeconds = 0;    // the GUI thread's CPU time over the counted sets
  double worstFrameMs = 0;  // the slowest set to its frame
  double meanFrameMs = 0;   // the mean time of a set to its frame
};

inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Loads `qml` into `engine` (prepared by the caller), feeds `updates` counted sets of
// levels(step) after `warmUp` uncounted ones, `intervalMs` apart. Empty when the QML does not
// load or no counted set reached a frame.
inline std::optional<LevelFeedFigures> RunLevelFeed(QQmlEngine& engine, const QString& qml, int updates, int warmUp,
                                                    int intervalMs, const std::function<QVariantList(int)>& levels) {
  QQmlComponent component(&engine);
  component.setData(qml.toUtf8(), QUrl(QStringLiteral("file:///bench/levels.qml")));
  std::unique_ptr<QObject> root(component.create());
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  if (window == nullptr) {
    for (const QQmlError& e : component.errors()) qWarning("%s", qPrintable(e.toString()));
    return std::nullopt;
  }
  LevelFeedFigures f;
  int step = 0;
  int frames = 0;
  double totalMs = 0;
  bool waitingForFrame = false;
  QElapsedTimer sinceUpdate;
  QEventLoop loop;
  QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
    if (!waitingForFrame) return;
    waitingForFrame = false;
    if (step <= warmUp) return;
    const double ms = static_cast<double>(sinceUpdate.nsecsElapsed()) / 1e6;
    f.worstFrameMs = std::max(f.worstFrameMs, ms);
    totalMs += ms;
    ++frames;
  });
  double cpuStart = 0;
  QTimer feed;
  feed.setInterval(intervalMs);
  QObject::connect(&feed, &QTimer::timeout, window, [&] {
    if (step == warmUp) cpuStart = ThreadCpuSeconds();
    if (step == updates + warmUp) {
      f.cpuSeconds = ThreadCpuSeconds() - cpuStart;
      loop.quit();
      return;
    }
    ++step;
    sinceUpdate.start();
    waitingForFrame = true;
    QMetaObject::invokeMethod(window, "setLevels", Q_ARG(QVariant, QVariant(levels(step))));
  });
  feed.start();
  loop.exec();
  if (frames == 0) return std::nullopt;
  f.meanFrameMs = totalMs / frames;
  return f;
}

}  // namespace bench
