// Fuzz target of the event-log answers as the four log tables read them: the input is the
// answer's text, loaded into each table whole and (system log) pulled twice on top; every cell,
// copy, header and row height must come out without fault, and a refused answer keeps the rows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "ui/logs/AuditModel.h"
#include "ui/logs/LogsModel.h"
#include "ui/logs/StatisticsModel.h"
#include "ui/logs/SystemLogModel.h"

using namespace TolVoder::Ui;

namespace {

void Walk(LogTableModel& model, const QString& answer) {
  const int before = model.rowCount();
  const int rows = model.setJsonData(answer);
  FUZZ_CHECK(rows == -1 ? model.rowCount() == before : rows == model.rowCount());
  for (int row = -1; row <= std::min(model.rowCount(), 8); ++row) {
    for (int column = -1; column <= model.columnCount() + 1; ++column) {
      (void)model.data(model.index(row, column), Qt::DisplayRole);
      (void)model.getCell(row, column);
      for (const int role : model.roleNames().keys()) (void)model.data(model.index(row, column), role);
    }
    (void)model.getRecord(row);
    (void)model.getRowHeight(row);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString answer = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  AuditModel audit;
  Walk(audit, answer);
  LogsModel logs;
  Walk(logs, answer);
  (void)logs.abonentsTitles();
  (void)logs.connectionsTitles();
  StatisticsModel statistics;
  Walk(statistics, answer);
  (void)statistics.totalActiveTime();
  (void)statistics.creationUsers();
  int remarks = 0;
  SystemLogModel system([&](const QString&, ErrorType) { ++remarks; });
  Walk(system, answer);
  const int held = system.rowCount();
  const int added = system.addJsonData(answer);
  FUZZ_CHECK(added == -1 ? system.rowCount() == held : added == system.rowCount());
  (void)system.addJsonData(answer);
  (void)system.getLastRefreshedTimestamp();
  return 0;
}
