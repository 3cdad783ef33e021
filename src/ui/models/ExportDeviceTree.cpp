/*
 * Turns the top-level rows of a device tree model into the rows of an XLSX sheet or into CSV
 * lines. For XLSX a model row serves only to find its live device; the cells are read from the
 * device, abonent or slot entries, so one model row can yield many sheet rows or none. A sheet is
 * started with BeginSheet, filled by ReadSheetRow and written once complete, the order ReadSheet
 * and ExportToXlsx follow. CSV instead writes what the model's own columns display, one line per
 * row.
 */
#include "ui/models/ExportDeviceTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QUrl>

#include "ui/data/DeviceEntries.h"
#include "ui/data/EntryBase.h"
#include "ui/data/RoleSets.h"
#include "ui/data/SlotEntries.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {
namespace {

// Collects rows until the sheet is full.
class RowCollector {
 public:
  // Both lists are held by reference. Rows already in `rows` count towards the limit, so a
  // collector made anew for each device still guards the whole sheet.
  RowCollector(const QList<Role>& roles, QList<QStringList>& rows) : m_roles(roles), m_rows(rows) {}

  void Add(const IntercomBaseEntry& entry, int depth) {
    // Overflow is noted only when a row has to be refused; a sheet that is exactly full is still
    // good.
    if (Full()) {
      m_overflow = true;
      return;
    }
    QStringList cells;
    cells.reserve(m_roles.size());
    // Cells follow the order of m_roles, the list BeginSheet also takes its titles from, so cells
    // and titles line up.
    for (const Role role : m_roles) cells << QtCommon::removeLineBreaks(entry.Data(role, depth, true).toString());
    m_rows << cells;
  }
  bool Full() const { return static_cast<std::uint64_t>(m_rows.size()) >= kXlsxMaxBodyRows; }
  bool Overflow() const { return m_overflow; }

 private:
  const QList<Role>& m_roles;
  QList<QStringList>& m_rows;
  bool m_overflow = false;
};

// Once a row was refused the callbacks return true. Loops that still run on change nothing, as Add
// drops each further row.
void AddDeviceRows(ExportSheetKind kind, const DeviceEntry& device, RowCollector& rows) {
  switch (kind) {
    case ExportSheetKind::Devices: rows.Add(device, 1); return;
    case ExportSheetKind::Abonents:
      for (const AbonentEntry& abonent : device.abonents) rows.Add(abonent, 1);
      return;
    case ExportSheetKind::Slots:
      for (const AbonentEntry& abonent : device.abonents) {
        // An abonent's slots in connections come first, then its slot nodes, before the next
        // abonent starts.
        abonent.EnumerateSlotsInConnectionsUntil([&](const SlotInConnectionEntry& slot) {
          rows.Add(slot, 4);
          return rows.Overflow();
        });
        abonent.EnumerateSlotIoNodesUntil([&](const SlotIoNodeEntry& node) {
          rows.Add(node, 4);
          return rows.Overflow();
        });
      }
      return;
    case ExportSheetKind::AbonentsSlots:
      for (const AbonentEntry& abonent : device.abonents)
        abonent.EnumerateSlotsUntil([&](const SlotEntry& slot) {
          rows.Add(slot, 1);
          return rows.Overflow();
        });
      return;
  }
}

// The device of a top-level row, resolved among the live entries.
const DeviceEntry* RowDevice(const QModelIndex& index) {
  if (!index.isValid()) return nullptr;
  bool ok = false;
  // The handle is asked through data() and not taken from internalPointer(), because the indexes
  // of a proxy model carry pointers of their own.
  const quint64 handle = index.data(static_cast<int>(Role::EntryPtr)).toULongLong(&ok);
  if (!ok || handle == 0) return nullptr;
  const IntercomBaseEntry* entry = IntercomBaseEntry::FromHandle(handle);
  // A row that is not a device gives null, which ReadSheetRow treats as nothing to add, not as a
  // failure.
  if (entry == nullptr || entry->GetEntryType() != EntryType::Device) return nullptr;
  return dynamic_cast<const DeviceEntry*>(entry);
}

bool HasDeviceText(const QAbstractItemModel& model, const QModelIndex& index) {
  // Both ends of the range are left out: were FirstDevice 10 and LastDevice 14, roles 11, 12 and
  // 13 would be asked, up to the first with text.
  for (int role = static_cast<int>(Role::FirstDevice) + 1; role < static_cast<int>(Role::LastDevice); ++role)
    if (!model.data(index, role).toString().isEmpty()) return true;
  return false;
}

}  // namespace

const QList<Role>& DeviceTreeExport::Roles(ExportSheetKind kind) {
  switch (kind) {
    case ExportSheetKind::Devices: return DEVICE_ROLES_FOR_XLSX_EXPORT;
    case ExportSheetKind::Slots: return SLOT_ROLES_FOR_XLSX_EXPORT;
    case ExportSheetKind::Abonents: return ABONENT_ROLES_FOR_XLSX_EXPORT;
    case ExportSheetKind::AbonentsSlots: break;
  }
  // AbonentsSlots lands here, as would a value outside the enumeration.
  return ABONENT_SLOT_ROLES_FOR_XLSX_EXPORT;
}

QString DeviceTreeExport::SheetName(ExportSheetKind kind) {
  switch (kind) {
    case ExportSheetKind::Devices: return QCoreApplication::translate("Export", "Devices");
    case ExportSheetKind::Abonents: return QCoreApplication::translate("Export", "Abonents");
    case ExportSheetKind::Slots: return QCoreApplication::translate("Export", "Slots");
    case ExportSheetKind::AbonentsSlots: break;
  }
  return QCoreApplication::translate("Export", "Abonents and slots");
}

void DeviceTreeExport::BeginSheet(ExportSheetKind kind, ExportSheet& sheet, const ExportColumnTitle& columnTitle) {
  sheet.title = SheetName(kind);
  // Titles and rows of an earlier run are cleared, so a sheet can be reused. Without a
  // `columnTitle` function the role's own name is the title.
  sheet.columnTitles.clear();
  for (const Role role : Roles(kind))
    sheet.columnTitles << (columnTitle ? columnTitle(role) : RoleToStr(static_cast<int>(role)));
  sheet.rows.clear();
}

// Rows added before an overflow stay in the sheet, so after false it is incomplete and must not be
// written. BeginSheet has to run first, also because the error quotes sheet.title.
bool DeviceTreeExport::ReadSheetRow(ExportSheetKind kind, const QModelIndex& row, ExportSheet& sheet, QString* error) {
  RowCollector rows(Roles(kind), sheet.rows);
  if (const DeviceEntry* device = RowDevice(row)) AddDeviceRows(kind, *device, rows);
  if (!rows.Overflow()) return true;
  if (error != nullptr)
    *error = QCoreApplication::translate("Export",
                                         "The sheet \"%1\" needs more rows than an XLSX sheet holds (%2); "
                                         "nothing was written")
                 .arg(sheet.title)
                 .arg(kXlsxMaxRows);
  return false;
}

bool DeviceTreeExport::ReadSheet(ExportSheetKind kind, const QAbstractItemModel& model, ExportSheet& sheet,
                                 QString* error, const ExportColumnTitle& columnTitle) {
  BeginSheet(kind, sheet, columnTitle);
  // The count is read once, so rows must not come or go until the loop ends.
  const int count = model.rowCount();
  for (int row = 0; row < count; ++row)
    if (!ReadSheetRow(kind, model.index(row, 0), sheet, error)) return false;
  return true;
}

bool DeviceTreeExport::ExportToXlsx(ExportSheetKind kind, const QString& path, const QAbstractItemModel& model,
                                    QString* error, const ExportColumnTitle& columnTitle) {
  ExportSheet sheet;
  // After a failed read WriteXlsxSheet is not called, so an overfull sheet never reaches the disk.
  return ReadSheet(kind, model, sheet, error, columnTitle) && WriteXlsxSheet(path, sheet, error);
}

bool DeviceTreeExport::ExportDevicesToXlsx(const QString& path, const QAbstractItemModel& model, QString* error) {
  return ExportToXlsx(ExportSheetKind::Devices, path, model, error);
}

bool DeviceTreeExport::ExportAbonentsToXlsx(const QString& path, const QAbstractItemModel& model, QString* error) {
  return ExportToXlsx(ExportSheetKind::Abonents, path, model, error);
}

bool DeviceTreeExport::ExportSlotsToXlsx(const QString& path, const QAbstractItemModel& model, QString* error) {
  return ExportToXlsx(ExportSheetKind::Slots, path, model, error);
}

bool DeviceTreeExport::ExportAbonentsSlotsToXlsx(const QString& path, const QAbstractItemModel& model, QString* error) {
  return ExportToXlsx(ExportSheetKind::AbonentsSlots, path, model, error);
}

namespace {

QString FinishCsvLine(const QStringList& fields) {
  QString line = fields.join(QLatin1Char(','));
  // Fields a and b give "a,b" and a line end, two empty fields a lone comma and a line end. No
  // fields at all give an empty string without one.
  if (!fields.isEmpty()) line += QLatin1Char('\n');
  return line;
}

}  // namespace

QString DeviceTreeExport::CsvHeaderLine(const QAbstractItemModel& model) {
  QStringList fields;
  const int columns = model.columnCount();
  for (int column = 0; column < columns; ++column)
    fields << CsvField(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toMap().value("text").toString());
  return FinishCsvLine(fields);
}

QString DeviceTreeExport::CsvLine(const QModelIndex& row) {
  const QAbstractItemModel* model = row.model();
  if (model == nullptr) return {};
  QStringList fields;
  // A row whose device roles are all empty keeps its place as blank fields: with three columns,
  // two commas and the line end.
  const bool device = HasDeviceText(*model, row);
  // Counted under the row's parent, where the row itself lies; passing the row would ask for its
  // children's columns.
  const int columns = model->columnCount(row.parent());
  for (int column = 0; column < columns; ++column)
    fields << (device ? CsvField(QtCommon::removeLineBreaks(row.siblingAtColumn(column).data().toString()))
                      : QString());
  return FinishCsvLine(fields);
}

QStringList DeviceTreeExport::ExportDevicesToCsv(const QAbstractItemModel* model) {
  if (model == nullptr) return {};
  QStringList lines{CsvHeaderLine(*model)};
  const int rows = model->rowCount();
  // Only top-level rows are written; what hangs under a device is left out.
  for (int row = 0; row < rows; ++row) lines << CsvLine(model->index(row, 0));
  return lines;
}

QString DeviceTreeExport::LocalPath(const QString& url) {
  const QUrl parsed(url);
  // A file URL becomes its path; other text, such as a plain path, is kept, with only the
  // separators adapted to the platform.
  return QDir::toNativeSeparators(parsed.isLocalFile() ? parsed.toLocalFile() : url);
}

bool DeviceTreeExport::exportToCsvFileForModel(const QString& url, const QAbstractItemModel* model, QString* error) {
  // Checked here although ExportDevicesToCsv accepts null: its empty list would go on to
  // WriteCsvFile instead of being reported as an error.
  if (model == nullptr) {
    if (error != nullptr) *error = QCoreApplication::translate("Export", "Nothing to export");
    return false;
  }
  return WriteCsvFile(LocalPath(url), ExportDevicesToCsv(model), error);
}

}  // namespace TolVoder::Ui
