// Writing exported rows to files. These functions touch no model or entry: they take texts
// already read on the GUI thread, so a worker thread can call them. Each writes a temporary file
// in the target's folder and renames it into place only when everything was written, so a
// failure leaves the previous file (or none) and no partial one.
#pragma once

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace TolVoder::Ui {

// One sheet: the title (also the sheet's name), one title per column and the body rows.
struct ExportSheet {
  QString title;
  QStringList columnTitles;
  QList<QStringList> rows;
};

// Rows an XLSX sheet can hold; the title, column title and total rows count among them.
inline constexpr std::uint32_t kXlsxMaxRows = 1048576;
inline constexpr std::uint32_t kXlsxMaxBodyRows = kXlsxMaxRows - 3;

QString XlsxRowLimitMessage(const QString& sheetTitle);
// False with a message in error when the sheet does not fit, the target cannot be written or
// the workbook cannot be closed.
bool WriteXlsxSheet(const QString& path, const ExportSheet& sheet, QString* error = nullptr);

// The cell formats every exported sheet shares: the body's text (centred, thin border, wrapped)
// and date-time ("yyyy-mm-dd hh:mm:ss"; may be null) formats, and the grey totals row with medium rules.
void PrepareBodyFormats(lxw_format* text, lxw_format* dateTime);
void PrepareFooterFormat(lxw_format* footer);
// Column widths by range in letters ("A:A", 30).
using XlsxColumnWidths = std::vector<std::pair<QString, double>>;
// The widths, the title merged over every column in a row 30 high and the column titles in row
// 1; the OR of the library's status codes.
int CreateHeader(lxw_workbook* workbook, lxw_worksheet* worksheet, const QString& title, const XlsxColumnWidths& widths,
                 const QStringList& columnTitles);
// Checks the target, lets `write` fill a workbook made in a temporary file beside it, closes it
// and renames it into place. 0 on success; else the library's status (or -1 when the failure was
// not the library's) with the reason in error.
int WriteXlsxStaged(const QString& path, const std::function<int(lxw_workbook*)>& write, QString* error = nullptr);

// The lines as they are (each with its own line end) after a byte order mark, through a text
// stream; false when the stream or the device reports an error.
bool WriteCsvLines(QIODevice& device, const QStringList& lines, QString* error = nullptr);
bool WriteCsvFile(const QString& path, const QStringList& lines, QString* error = nullptr);

// A non-empty field quoted, with its quotes doubled; an empty field as nothing. A field a
// spreadsheet would evaluate (first character "=", "+", "-", "@", tab or carriage return, and
// not a plain number such as "-12.5") gets a leading apostrophe inside the quotes.
QString CsvField(const QString& text);

}  // namespace TolVoder::Ui
