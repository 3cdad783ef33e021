/*
 * Turns a prepared workbook description into an xlsx through libxlsxwriter, sheet by sheet:
 * header, then data rows pulled one at a time from the sheet's row callback, then the footer.
 * Library statuses are OR-ed together, so zero means that no call failed, while a non-zero result
 * may mix several codes. Opening and closing the workbook is left to the caller. A separate helper
 * turns a file URL or plain path into a native path.
 */
#include "ui/logs/LogWorkbook.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QUrl>

namespace TolVoder::Ui {
namespace {

// Formats belong to the workbook, which frees them when it is closed, so these raw pointers are
// not released here.
struct SheetFormats {
  explicit SheetFormats(lxw_workbook* workbook)
      : text(workbook_add_format(workbook)),
        dateTime(workbook_add_format(workbook)),
        duration(workbook_add_format(workbook)),
        footer(workbook_add_format(workbook)) {
    PrepareBodyFormats(text, dateTime);
    format_set_align(duration, LXW_ALIGN_CENTER);
    format_set_align(duration, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(duration, LXW_BORDER_THIN);
    // The brackets stop hours wrapping at 24: a value of 1.5 days shows as 36:00:00.
    format_set_num_format(duration, "[hh]:mm:ss");
    PrepareFooterFormat(footer);
  }
  lxw_format* text;
  lxw_format* dateTime;
  lxw_format* duration;
  lxw_format* footer;
};

// `text` styles only text cells, which lets body and footer share this function; a None cell
// writes nothing but still takes up its column.
int WriteCell(lxw_worksheet* sheet, std::uint32_t row, std::size_t column, const XlsxCell& cell, lxw_format* text,
              const SheetFormats& formats) {
  const auto col = static_cast<lxw_col_t>(column);
  switch (cell.kind) {
    case XlsxCell::Kind::None: return LXW_NO_ERROR;
    case XlsxCell::Kind::Text:
      // Always a string cell: a text starting with "=" stays text, never a formula.
      return worksheet_write_string(sheet, row, col, cell.text.toUtf8().constData(), text);
    case XlsxCell::Kind::DateTime: {
      const QDateTime local = cell.time.toLocalTime();
      lxw_datetime value{};
      value.year = local.date().year();
      value.month = local.date().month();
      value.day = local.date().day();
      value.hour = local.time().hour();
      value.min = local.time().minute();
      value.sec = local.time().second();
      return worksheet_write_datetime(sheet, row, col, &value, formats.dateTime);
    }
    case XlsxCell::Kind::Duration: return worksheet_write_number(sheet, row, col, cell.days, formats.duration);
  }
  return LXW_NO_ERROR;
}

}  // namespace

int WriteLogWorkbook(lxw_workbook* workbook, const LogWorkbook& book,
                     const std::function<void(std::size_t, std::size_t)>& progress) {
  std::size_t total = 0;
  for (const LogSheet& sheet : book.sheets) total += sheet.rows;
  std::size_t done = 0;
  int status = LXW_NO_ERROR;
  for (const LogSheet& content : book.sheets) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, content.name.toUtf8().constData());
    if (sheet == nullptr) return status | LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED;
    status |= CreateHeader(workbook, sheet, content.title, content.widths, content.columnTitles);
    const SheetFormats formats(workbook);
    XlsxRow cells;
    for (std::size_t i = 0; i < content.rows; ++i) {
      cells.clear();
      const double height = content.row(i, cells);
      // Rows are zero-based, so record 0 lands on index 2, below the two header rows.
      const auto row = static_cast<std::uint32_t>(i + 2);
      status |= worksheet_set_row(sheet, row, height, nullptr);
      for (std::size_t column = 0; column < cells.size(); ++column)
        status |= WriteCell(sheet, row, column, cells[column], formats.text, formats);
      ++done;
      // Counted across sheets: 10000 rows report at 4096 and 8192, and the closing call reports
      // 10000.
      if (progress && done % 4096 == 0) progress(done, total);
    }
    for (std::size_t column = 0; column < content.footer.size(); ++column)
      status |= WriteCell(sheet, content.footerRow, column, content.footer[column], formats.footer, formats);
  }
  if (progress) progress(done, total);
  return status;
}

QString ExportPathFromUrl(const QString& urlOrPath) {
  const QString local = QUrl(urlOrPath, QUrl::TolerantMode).toLocalFile();
  // toLocalFile() is empty for anything but a file URL, so a plain path such as C:/a.xlsx is kept.
  return QDir::toNativeSeparators(local.isEmpty() ? urlOrPath : local);
}

}  // namespace TolVoder::Ui
