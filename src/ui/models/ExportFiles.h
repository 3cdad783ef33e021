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

// The lines as they are (each with its own line end) after a byte order mark, through a text
// stream; false when the stream or the device reports an error.
bool WriteCsvLines(QIODevice& device, const QStringList& lines, QString* error = nullptr);
bool WriteCsvFile(const QString& path, const QStringList& lines, QString* error = nullptr);

// A non-empty field quoted, with its quotes doubled; an empty field as nothing.
QString CsvField(const QString& text);

}  // namespace TolVoder::Ui
