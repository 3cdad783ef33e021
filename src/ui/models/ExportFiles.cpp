#include "ui/models/ExportFiles.h"

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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

lxw_error WriteText(lxw_worksheet* sheet, std::uint32_t row, int column, const QString& text, lxw_format* format) {
  return worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column), text.toUtf8().constData(), format);
}

lxw_error WriteSheet(lxw_workbook* workbook, lxw_worksheet* sheet, const ExportSheet& content) {
  const int columns = static_cast<int>(content.columnTitles.size());
  const auto lastColumn = static_cast<lxw_col_t>(columns > 0 ? columns - 1 : 0);
  char range[16];
  lxw_col_to_name(range, lastColumn, 0);
  const QString last = QString::fromLatin1(range);
  int status =
      CreateHeader(workbook, sheet, content.title, {{QStringLiteral("A:") + last, 18.43}}, content.columnTitles);
  if (status != LXW_NO_ERROR) return static_cast<lxw_error>(status);
  lxw_format* body = workbook_add_format(workbook);
  PrepareBodyFormats(body, nullptr);
  lxw_format* total = workbook_add_format(workbook);
  PrepareFooterFormat(total);
  // 32-bit rows: a sheet past 65,535 rows goes on instead of wrapping over the first ones.
  std::uint32_t row = 2;
  for (const QStringList& cells : content.rows) {
    for (int column = 0; status == LXW_NO_ERROR && column < columns; ++column)
      status = WriteText(sheet, row, column, column < cells.size() ? cells[column] : QString(), body);
    if (status != LXW_NO_ERROR) return static_cast<lxw_error>(status);
    ++row;
  }
  const QString totalText = QCoreApplication::translate("Export", "Total records: ") + QString::number(row - 2);
  for (int column = 0; status == LXW_NO_ERROR && column < std::max(columns, 1); ++column)
    status = WriteText(sheet, row, column, column == 0 ? totalText : QString(), total);
  return static_cast<lxw_error>(status);
}

void Centre(lxw_format* format) {
  format_set_align(format, LXW_ALIGN_CENTER);
  format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
}

}  // namespace

void PrepareBodyFormats(lxw_format* text, lxw_format* dateTime) {
  Centre(text);
  format_set_border(text, LXW_BORDER_THIN);
  format_set_text_wrap(text);
  if (dateTime == nullptr) return;
  Centre(dateTime);
  format_set_border(dateTime, LXW_BORDER_THIN);
  format_set_num_format(dateTime, "yyyy-mm-dd hh:mm:ss");
}

void PrepareFooterFormat(lxw_format* footer) {
  Centre(footer);
  format_set_bg_color(footer, 0xD9D9D9);
  format_set_top(footer, LXW_BORDER_MEDIUM);
  format_set_bottom(footer, LXW_BORDER_MEDIUM);
}

int CreateHeader(lxw_workbook* workbook, lxw_worksheet* worksheet, const QString& title, const XlsxColumnWidths& widths,
                 const QStringList& columnTitles) {
  int status = LXW_NO_ERROR;
  for (const auto& [range, width] : widths) {
    const QByteArray name = range.toLatin1();
    status |= worksheet_set_column(worksheet, lxw_name_to_col(name.constData()), lxw_name_to_col_2(name.constData()),
                                   width, nullptr);
  }
  status |= worksheet_set_row(worksheet, 0, 30, nullptr);
  lxw_format* titleFormat = workbook_add_format(workbook);
  Centre(titleFormat);
  format_set_border(titleFormat, LXW_BORDER_THICK);
  format_set_bold(titleFormat);
  const QByteArray titleText = title.toUtf8();
  const int columns = static_cast<int>(columnTitles.size());
  // One column cannot be merged: the title goes into its cell as it is.
  if (columns > 1)
    status |= worksheet_merge_range(worksheet, 0, 0, 0, static_cast<lxw_col_t>(columns - 1), titleText.constData(),
                                    titleFormat);
  status |= worksheet_write_string(worksheet, 0, 0, titleText.constData(), titleFormat);
  lxw_format* columnFormat = workbook_add_format(workbook);
  Centre(columnFormat);
  format_set_border(columnFormat, LXW_BORDER_MEDIUM);
  format_set_text_wrap(columnFormat);
  for (int column = 0; column < columns; ++column)
    status |= WriteText(worksheet, 1, column, columnTitles[column], columnFormat);
  return status;
}

int WriteXlsxStaged(const QString& path, const std::function<int(lxw_workbook*)>& write, QString* error) {
  if (!CheckTarget(path, error)) return -1;
  const QFileInfo info(path);
  QTemporaryFile staged(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(info.fileName())));
  if (!staged.open()) {
    Fail(error, WriteFailed(path, staged.errorString()));
    return -1;
  }
  staged.close();
  // The temporary file is private; the export gets the permissions of the file it replaces, or
  // those of a new file.
  staged.setPermissions(info.exists() ? info.permissions()
                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  const QByteArray stagedPath = QFile::encodeName(staged.fileName());

  lxw_workbook* workbook = workbook_new(stagedPath.constData());
  if (workbook == nullptr) {
    Fail(error, WriteFailed(path, QCoreApplication::translate("Export", "cannot create the workbook")));
    return LXW_ERROR_MEMORY_MALLOC_FAILED;
  }
  int status = write(workbook);
  // Closed in every case: closing frees the workbook.
  const lxw_error closed = workbook_close(workbook);
  if (closed != LXW_NO_ERROR || status != LXW_NO_ERROR) {
    const int reported = closed != LXW_NO_ERROR ? closed : status;
    // Several codes ORed together name no single reason.
    const bool known = reported > 0 && reported < LXW_MAX_ERRNO;
    Fail(error, WriteFailed(path, known ? QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(reported)))
                                        : QCoreApplication::translate("Export", "the workbook could not be written")));
    return reported;
  }
  if (std::rename(stagedPath.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
    Fail(error, WriteFailed(path, QString::fromLocal8Bit(std::strerror(errno))));
    return -1;
  }
  staged.setAutoRemove(false);
  return 0;
}

namespace {

// Whether a spreadsheet would take the cell for a formula.
bool CsvFieldWouldBeEvaluated(const QString& text) {
  if (text.isEmpty()) return false;
  const QChar first = text.front();
  if (first != u'=' && first != u'+' && first != u'-' && first != u'@' && first != u'\t' && first != u'\r')
    return false;
  static const QRegularExpression kPlainNumber(
      QStringLiteral("^[-+]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?$"));
  return !kPlainNumber.match(text).hasMatch();
}

}  // namespace

QString CsvField(const QString& text) {
  if (text.isEmpty()) return {};
  // The leading apostrophe makes spreadsheet programs show a would-be formula as text.
  QString quoted = CsvFieldWouldBeEvaluated(text) ? QLatin1Char('\'') + text : text;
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
  return WriteXlsxStaged(
             path,
             [&](lxw_workbook* workbook) -> int {
               lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.title.toUtf8().constData());
               return worksheet != nullptr ? WriteSheet(workbook, worksheet, sheet)
                                           : LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED;
             },
             error) == 0;
}

bool WriteCsvLines(QIODevice& device, const QStringList& lines, QString* error) {
  QTextStream stream(&device);
  stream.setEncoding(QStringConverter::Utf8);
  stream.setGenerateByteOrderMark(true);
  errno = 0;
  for (const QString& line : lines) stream << line;
  stream.flush();
  if (stream.status() != QTextStream::Ok) {
    // A save file reports a failed write as "Unknown error": the system's cause is kept instead.
    const int code = errno;
    const QString reason = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : device.errorString();
    return Fail(error, QCoreApplication::translate("Export", "Cannot write the CSV file: %1").arg(reason));
  }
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
