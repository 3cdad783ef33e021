// What the log table tests share: one application, the fixture texts, a fixed local time zone (UTC+2, no summer
// time) and an error list that records what the tables report.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QString>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "ui/logs/LogTableModel.h"

namespace LogTests {

inline QString Fixture(const char* name) {
  QFile file(QStringLiteral(IC_LOG_FIXTURES "/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// One application for the queued hand-overs of the worker forms; lives to the end of the program.
inline QCoreApplication& App() {
  static int argc = 1;
  static char name[] = "test_ui_logs";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  return *app;
}

// Local times in the tests are UTC+2 all year.
inline void FixTimeZone() {
  setenv("TZ", "TST-2", 1);
  tzset();
}

struct ErrorList {
  std::vector<std::pair<QString, TolVoder::Ui::ErrorType>> entries;
  TolVoder::Ui::LogErrorReporter Reporter() {
    return [this](const QString& text, TolVoder::Ui::ErrorType type) { entries.emplace_back(text, type); };
  }
};

// Runs the event loop until the table's sorts on its worker have ended; false when one hangs.
inline bool WaitForSorted(TolVoder::Ui::LogTableModel& model) {
  QSignalSpy changed(&model, &TolVoder::Ui::LogTableModel::sortingChanged);
  while (model.sorting())
    if (!changed.wait(30000)) return false;
  return true;
}

}  // namespace LogTests
