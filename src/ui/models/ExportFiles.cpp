#include "ui/models/ExportFiles.h"

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextStream>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace TolVoder::Ui {
namespace {

bool Fail(QString* error, const QString& text) {
  if (error != nullptr) *error = text;
  return false;
}

// An empty path, a folder or a device (/dev/full, a pipe) is refused: renaming over it would
// replace it, and writing into it could not be undone.
bool CheckTarget(const QString& path, QString* error) {
  if (path.isEmpty()) return Fail(error, QCoreApplication::translate("Export", "No file name given for the export"));
  const QFileInfo info(path);
  if (info.exists() && !info.isFile())
    return Fail(error, QCoreApplication::translate("Export", "Cannot export to %1: not a regular file")
                           .arg(QDir::toNativeSeparators(path)));
  if (!info.absoluteDir().exists())
    return Fail(error, QCoreApplication::translate("Export", "Cannot export to %1: the folder does not exist")
                           .arg(QDir::toNativeSeparators(path)));
  return true;
}

QString WriteFailed(const QString& path, const QString& reason) {
  return QCoreApplication::translate("Export", "Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

class Formats {
 public:
  explicit Formats(lxw_workbook* workbook) {
    title = Centred(workbook);
    format_set_bold(title);
    format_set_border(title, LXW_BORDER_THICK);
    columnTitle = Centred(workbook);
    format_set_border(columnTitle, LXW_BORDER_MEDIUM);
    format_set_text_wrap(columnTitle);
    body = Centred(workbook);
    format_set_border(body, LXW_BORDER_THIN);
    format_set_text_wrap(body);
    total = Centred(workbook);
    format_set_bg_color(total, 0xD9D9D9);
    format_set_top(total, LXW_BORDER_MEDIUM);
    format_set_bottom(total, LXW_BORDER_MEDIUM);
  }
  lxw_format* title;
  lxw_format* columnTitle;
  lxw_format* body;
  lxw_format* total;

 private:
  static lxw_format* Centred(lxw_workbook* workbook) {
    lxw_format* format = workbook_add_format(workbook);
    format_set_align(format, LXW_ALIGN_CENTER);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    return format;
  }
};

lxw_error WriteText(lxw_worksheet* sheet, std::uint32_t row, int column, const QString& text, lxw_format* format) {
  return worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column), text.toUtf8().constData(), format);
}

lxw_error WriteSheet(lxw_workbook* workbook, lxw_worksheet* sheet, const ExportSheet& content) {
  const Formats formats(workbook);
  const int columns = static_cast<int>(content.columnTitles.size());
  const auto lastColumn = static_cast<lxw_col_t>(columns > 0 ? columns - 1 : 0);
  lxw_error status = worksheet_set_row(sheet, 0, 30, nullptr);
  if (status == LXW_NO_ERROR) status = worksheet_set_column(sheet, 0, lastColumn, 18.43, nullptr);
  if (status != LXW_NO_ERROR) return status;
  // One column cannot be merged: the title goes into its cell as it is.
  if (columns > 1)
    status = worksheet_merge_range(sheet, 0, 0, 0, lastColumn, content.title.toUtf8().constData(), formats.title);
  else status = WriteText(sheet, 0, 0, content.title, formats.title);
  for (int column = 0; status == LXW_NO_ERROR && column < columns; ++column)
    status = WriteText(sheet, 1, column, content.columnTitles[column], formats.columnTitle);
  // 32-bit rows: a sheet past 65,535 rows goes on instead of wrapping over the first ones.
  std::uint32_t row = 2;
  for (const QStringList& cells : content.rows) {
    for (int column = 0; status == LXW_NO_ERROR && column < columns; ++column)
      status = WriteText(sheet, row, column, column < cells.size() ? cells[column] : QString(), formats.body);
    if (status != LXW_NO_ERROR) return status;
    ++row;
  }
  const QString total = QCoreApplication::translate("Export", "Total records: ") + QString::number(row - 2);
  for (int column = 0; status == LXW_NO_ERROR && column < std::max(columns, 1); ++column)
    status = WriteText(sheet, row, column, column == 0 ? total : QString(), formats.total);
  return status;
}

}  // namespace

QString CsvField(const QString& text) {
  if (text.isEmpty()) return {};
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString XlsxRowLimitMessage(const QString& sheetTitle) {
  return QCoreApplication::translate(
             "Export", "The sheet \"%1\" needs more rows than an XLSX sheet holds (%2); nothing was written")
      .arg(sheetTitle)
      .arg(kXlsxMaxRows);
}

bool WriteXlsxSheet(const QString& path, const ExportSheet& sheet, QString* error) {
  if (static_cast<std::uint64_t>(sheet.rows.size()) > kXlsxMaxBodyRows)
    return Fail(error, XlsxRowLimitMessage(sheet.title));
  if (!CheckTarget(path, error)) return false;
  const QFileInfo info(path);
  QTemporaryFile staged(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
  if (!staged.open()) return Fail(error, WriteFailed(path, staged.errorString()));
  staged.close();
  // The temporary file is private; the export gets the permissions of the file it replaces, or
  // those of a new file.
  staged.setPermissions(info.exists() ? info.permissions()
                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  const QByteArray stagedPath = QFile::encodeName(staged.fileName());

  lxw_workbook* workbook = workbook_new(stagedPath.constData());
  if (workbook == nullptr)
    return Fail(error, WriteFailed(path, QCoreApplication::translate("Export", "cannot create the workbook")));
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.title.toUtf8().constData());
  lxw_error status =
      worksheet != nullptr ? WriteSheet(workbook, worksheet, sheet) : LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED;
  // Closed in every case: closing frees the workbook.
  const lxw_error closed = workbook_close(workbook);
  if (status == LXW_NO_ERROR) status = closed;
  if (status != LXW_NO_ERROR) return Fail(error, WriteFailed(path, QString::fromUtf8(lxw_strerror(status))));
  if (std::rename(stagedPath.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
    return Fail(error, WriteFailed(path, QString::fromLocal8Bit(std::strerror(errno))));
  staged.setAutoRemove(false);
  return true;
}

bool WriteCsvLines(QIODevice& device, const QStringList& lines, QString* error) {
  QTextStream stream(&device);
  stream.setEncoding(QStringConverter::Utf8);
  stream.setGenerateByteOrderMark(true);
  for (const QString& line : lines) stream << line;
  stream.flush();
  if (stream.status() != QTextStream::Ok)
    return Fail(error,
                QCoreApplication::translate("Export", "Cannot write the CSV file: %1").arg(device.errorString()));
  return true;
}

bool WriteCsvFile(const QString& path, const QStringList& lines, QString* error) {
  if (!CheckTarget(path, error)) return false;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return Fail(error, WriteFailed(path, file.errorString()));
  if (!WriteCsvLines(file, lines, error)) {
    file.cancelWriting();
    return false;
  }
  // Commit closes, checks and renames into place.
  if (!file.commit()) return Fail(error, WriteFailed(path, file.errorString()));
  return true;
}

}  // namespace TolVoder::Ui
