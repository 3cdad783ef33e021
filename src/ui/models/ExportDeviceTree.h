// The device tree's exports: four XLSX workbooks (devices, abonents, slots, abonents with their
// slots) and a CSV file of the device rows, of the devices that are top-level rows of the given
// model, in its row order (normally the device tree filter's view).
//
// Reading (the Read* functions and ExportDevicesToCsv) walks the model and its entries and runs
// on the GUI thread; what it gives is plain text, which ExportFiles.h writes on any thread. The
// Export* functions do both in one synchronous call for native callers and tests.
#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "ui/data/UiEnums.h"
#include "ui/models/ExportFiles.h"

namespace TolVoder::Ui {

enum class ExportSheetKind { Devices, Abonents, Slots, AbonentsSlots };

// A column's title for a role; the role's name when none is given.
using ExportColumnTitle = std::function<QString(Role)>;

class DeviceTreeExport {
 public:
  static const QList<Role>& Roles(ExportSheetKind kind);
  // The translated sheet name, which is also the sheet's title.
  static QString SheetName(ExportSheetKind kind);

  // The sheet's rows; false with a message when they pass what an XLSX sheet holds (the rows
  // read so far are kept, the export must not be written).
  static bool ReadSheet(ExportSheetKind kind, const QAbstractItemModel& model, ExportSheet& sheet,
                        QString* error = nullptr, const ExportColumnTitle& columnTitle = {});

  // The same, one top-level row at a time (for reading in slices): the title and column titles,
  // then the rows of one top-level row of the view.
  static void BeginSheet(ExportSheetKind kind, ExportSheet& sheet, const ExportColumnTitle& columnTitle = {});
  static bool ReadSheetRow(ExportSheetKind kind, const QModelIndex& row, ExportSheet& sheet, QString* error = nullptr);

  static bool ExportDevicesToXlsx(const QString& path, const QAbstractItemModel& model, QString* error = nullptr);
  static bool ExportAbonentsToXlsx(const QString& path, const QAbstractItemModel& model, QString* error = nullptr);
  static bool ExportSlotsToXlsx(const QString& path, const QAbstractItemModel& model, QString* error = nullptr);
  static bool ExportAbonentsSlotsToXlsx(const QString& path, const QAbstractItemModel& model, QString* error = nullptr);
  static bool ExportToXlsx(ExportSheetKind kind, const QString& path, const QAbstractItemModel& model,
                           QString* error = nullptr, const ExportColumnTitle& columnTitle = {});

  // The header line, then one line per top-level row, each ending in LF when the model has a
  // column; empty for a null model.
  static QStringList ExportDevicesToCsv(const QAbstractItemModel* model);
  static QString CsvHeaderLine(const QAbstractItemModel& model);
  // The line of one top-level row: its fields when it is a device row, else empty fields.
  static QString CsvLine(const QModelIndex& row);
  // url: a file URL or a local path.
  static bool exportToCsvFileForModel(const QString& url, const QAbstractItemModel* model, QString* error = nullptr);
  static QString LocalPath(const QString& url);
};

}  // namespace TolVoder::Ui
