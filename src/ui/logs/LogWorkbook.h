// A log table's workbook as plain data that a worker thread writes: per sheet its title, column
// widths and titles, a row source that computes each body row from a copy of the records, and
// the footer. Nothing here touches a model.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/models/ExportFiles.h"

namespace TolVoder::Ui {

struct XlsxCell {
  enum class Kind { None, Text, DateTime, Duration };
  Kind kind = Kind::None;
  QString text;
  QDateTime time;     // DateTime: shown in local time, whole seconds
  double days = 0.0;  // Duration: "[hh]:mm:ss"
  static XlsxCell Text(QString value) { return {Kind::Text, std::move(value), {}, 0.0}; }
  // An invalid time gives an empty text cell.
  static XlsxCell Time(const QDateTime& value) {
    return value.isValid() ? XlsxCell{Kind::DateTime, {}, value, 0.0} : Text({});
  }
  static XlsxCell Duration(std::uint64_t seconds) {
    return {Kind::Duration, {}, {}, static_cast<double>(seconds) / 86400.0};
  }
};
using XlsxRow = std::vector<XlsxCell>;

struct LogSheet {
  QString name;
  QString title;
  XlsxColumnWidths widths;
  QStringList columnTitles;
  std::size_t rows = 0;
  // Fills body row i and returns its height.
  std::function<double(std::size_t, XlsxRow&)> row;
  std::uint32_t footerRow = 0;
  XlsxRow footer;
};

struct LogWorkbook {
  std::vector<LogSheet> sheets;
};

// Every sheet into an open workbook; `progress(done, total)` after each block of rows (and at the
// end). The OR of the library's status codes.
int WriteLogWorkbook(lxw_workbook* workbook, const LogWorkbook& book,
                     const std::function<void(std::size_t, std::size_t)>& progress = {});

// The export path of a file URL or a plain path, with native separators.
QString ExportPathFromUrl(const QString& urlOrPath);

}  // namespace TolVoder::Ui
