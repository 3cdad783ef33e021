// The device tree's exports, read back: the workbook's sheet XML out of the zip, the CSV bytes
// against hand-written text, and the failures that must leave no file behind.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "DeviceTreeFixture.h"
#include "ui/XlsxReadBack.h"
#include "ui/models/ExportDeviceTree.h"
#include "ui/models/ExportFiles.h"
#include "uicommon/QtConv.h"

namespace {

using namespace TolVoder::Ui;

// A workbook's only sheet: its name, merged ranges and the text of every written cell by
// reference ("A1").
struct Sheet {
  QString name;
  QStringList merged;
  QMap<QString, QString> cells;
};

// A missing file is only a non-fatal failure here, and a workbook without sheets gives an empty
// Sheet, so the caller's comparisons fail on empty text and sheets[0] is not read out of range.
Sheet ReadWorkbook(const QString& path) {
  EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
  const std::vector<TestXlsx::Sheet> sheets = TestXlsx::ReadSheets(path);
  Sheet sheet;
  if (sheets.empty()) return sheet;
  sheet.name = sheets[0].name;
  sheet.merged = sheets[0].merged;
  sheet.cells = sheets[0].cells;
  EXPECT_FALSE(sheets[0].xmlError);
  return sheet;
}

QString Cell(int column, std::uint32_t row) {  // 0-based column, 1-based row as in the sheet
  QString letters;
  // Letters count in base 26 without a zero digit, hence the c - 1 in both places. Column 0 gives
  // "A" and column 25 gives "Z"; column 26 starts with c = 27, puts down "A", goes on with c = 1
  // and ends as "AA".
  for (int c = column + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar('A' + (c - 1) % 26));
  return letters + QString::number(row);
}

// Expected texts come from the entry's own Data with line breaks removed, one per role in column
// order. The workbook tests therefore check which entry and role land in which cell, not the
// wording of Data. The depth has to match the one given for the sheet kind under test.
QStringList Texts(const IntercomBaseEntry& entry, const QList<Role>& roles, int depth) {
  QStringList cells;
  for (const Role role : roles) cells << QtCommon::removeLineBreaks(entry.Data(role, depth, true).toString());
  return cells;
}

// A view of devices: top-level rows that carry entry handles, in the order under test.
class DeviceTreeExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    multi = &source.AppendDevice(test::FakeDeviceSource::MakeDevice(test::FirstDevice(false)));
    single = &source.AppendDevice(test::FakeDeviceSource::MakeDevice(test::FirstDevice(true)));
    AbonentEntry& abonent = multi->abonents.front();
    // The new indices continue after the slots the fixture device already has, so the abonent ends
    // up with at least two channel slots, numbered without a clash.
    for (std::uint64_t i = abonent.channelSlots.size(); i < 2; ++i)
      abonent.channelSlots.emplace_back(abonent, SlotType::Channel, i);
    abonent.freeSlots.emplace_back(abonent, SlotType::Free, 0);
    // The single device first, a forged handle and a row of no entry skipped, then the other.
    for (const quint64 handle : {single->Handle(), quint64{12345}, quint64{0}, multi->Handle()}) {
      auto* item = new QStandardItem("row");
      // The handle under EntryPtr is the link from a view row to an entry of the source; the row's
      // text "row" plays no part in what the tests expect.
      item->setData(handle, static_cast<int>(Role::EntryPtr));
      view.appendRow(item);
    }
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a path in a
    // folder that was not created.
    ASSERT_TRUE(dir.isValid());
  }
  QString Path(const QString& name) const { return dir.filePath(name); }

  test::FakeDeviceSource source;
  DeviceEntry* multi = nullptr;
  DeviceEntry* single = nullptr;
  QStandardItemModel view;
  QTemporaryDir dir;
};

TEST_F(DeviceTreeExportTest, EachWorkbookHoldsTheViewsDevicesInItsOrderBetweenTitlesAndTotal) {
  // One sheet kind with its expected sheet name, the depth handed to Data for its texts, and a
  // function that passes a device's entries to a callback in the order the sheet must list them.
  struct Case {
    ExportSheetKind kind;
    const char* sheetName;
    int depth;
    std::function<void(const DeviceEntry&, std::function<void(const IntercomBaseEntry&)>)> items;
  };
  const std::vector<Case> cases{
      {ExportSheetKind::Devices, "Devices", 1, [](const DeviceEntry& d, auto add) { add(d); }},
      {ExportSheetKind::Abonents, "Abonents", 1,
       [](const DeviceEntry& d, auto add) {
         for (const AbonentEntry& a : d.abonents) add(a);
       }},
      {ExportSheetKind::Slots, "Slots", 4,
       [](const DeviceEntry& d, auto add) {
         for (const AbonentEntry& a : d.abonents) {
           // The order is per abonent: first its slots in connection, then its nodes, and only
           // then the next abonent. Collecting one kind for the whole device first would give
           // other rows as soon as a device has two abonents.
           a.EnumerateSlotsInConnections([&](const SlotInConnectionEntry& s) { add(s); });
           a.EnumerateSlotIoNodes([&](const SlotIoNodeEntry& n) { add(n); });
         }
       }},
      {ExportSheetKind::AbonentsSlots, "Abonents and slots", 1,
       [](const DeviceEntry& d, auto add) {
         for (const AbonentEntry& a : d.abonents) a.EnumerateSlots([&](const SlotEntry& s) { add(s); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheetName);
    const QList<Role>& roles = DeviceTreeExport::Roles(c.kind);
    QList<QStringList> expected;
    // This is the order of the view's rows. The source holds the two devices the other way round,
    // so an export that walked the source would fail here.
    for (const DeviceEntry* device : {single, multi})
      c.items(*device, [&](const IntercomBaseEntry& entry) { expected << Texts(entry, roles, c.depth); });
    // With nothing expected, the cell loops below would pass without comparing a single record.
    ASSERT_FALSE(expected.isEmpty());

    const QString path = Path(QString(c.sheetName) + ".xlsx");
    QString error;
    ASSERT_TRUE(DeviceTreeExport::ExportToXlsx(c.kind, path, view, &error)) << error.toStdString();
    const Sheet sheet = ReadWorkbook(path);
    EXPECT_EQ(sheet.name, c.sheetName);
    // The title is merged across all columns of row 1, so with three roles the range is "A1:C1".
    EXPECT_EQ(sheet.merged, QStringList{"A1:" + Cell(static_cast<int>(roles.size()) - 1, 1)});
    EXPECT_EQ(sheet.cells.value("A1"), c.sheetName);
    for (int column = 0; column < roles.size(); ++column)
      EXPECT_EQ(sheet.cells.value(Cell(column, 2)), RoleToStr(static_cast<int>(roles[column])));
    // Row 1 holds the title and row 2 the column titles, so record 0 is in sheet row 3, hence row
    // + 3.
    for (int row = 0; row < expected.size(); ++row)
      for (int column = 0; column < roles.size(); ++column)
        ASSERT_EQ(sheet.cells.value(Cell(column, static_cast<std::uint32_t>(row + 3))), expected[row][column])
            << "row " << row << " column " << column;
    // The total comes directly below the last record: two records fill rows 3 and 4, and the total
    // is in row 5.
    const auto total = static_cast<std::uint32_t>(expected.size() + 3);
    EXPECT_EQ(sheet.cells.value(Cell(0, total)), "Total records: " + QString::number(expected.size()));
    EXPECT_FALSE(sheet.cells.contains(Cell(0, total + 1)));
  }
}

TEST_F(DeviceTreeExportTest, AViewWithoutDevicesGivesTitlesAndAZeroTotal) {
  QStandardItemModel empty;
  const QString path = Path("empty.xlsx");
  ASSERT_TRUE(DeviceTreeExport::ExportDevicesToXlsx(path, empty));
  const Sheet sheet = ReadWorkbook(path);
  EXPECT_EQ(sheet.cells.value("A1"), "Devices");
  // Without records the total moves up to row 3, right below the column titles.
  EXPECT_EQ(sheet.cells.value("A3"), "Total records: 0");
}

TEST(ExportFilesTest, ASheetPast65535RowsKeepsItsFirstRowsAndItsCount) {
  test::App();
  QTemporaryDir dir;
  ExportSheet content{"Slots", {"Id"}, {}};
  // Record i goes to sheet row i + 3, so the 65540 records cross row 65536. Record 65535 is in
  // A65538, the last one, 65539, in A65542, and the total in A65543.
  const int rows = 65540;
  for (int i = 0; i < rows; ++i) content.rows << QStringList{QString::number(i)};
  const QString path = dir.filePath("slots.xlsx");
  QString error;
  ASSERT_TRUE(WriteXlsxSheet(path, content, &error)) << error.toStdString();
  const Sheet sheet = ReadWorkbook(path);
  // One column is not merged: the title sits in its cell.
  EXPECT_TRUE(sheet.merged.isEmpty());
  EXPECT_EQ(sheet.cells.value("A1"), "Slots");
  EXPECT_EQ(sheet.cells.value("A3"), "0");
  EXPECT_EQ(sheet.cells.value("A65538"), "65535");
  EXPECT_EQ(sheet.cells.value(Cell(0, rows + 2)), QString::number(rows - 1));
  EXPECT_EQ(sheet.cells.value(Cell(0, rows + 3)), "Total records: " + QString::number(rows));
}

TEST(ExportFilesTest, ASheetPastTheXlsxRowLimitFailsAndKeepsTheFileItWouldReplace) {
  test::App();
  QTemporaryDir dir;
  const QString path = dir.filePath("big.xlsx");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  // The rows are empty lists because only their number matters: one more than the body may hold.
  ExportSheet content{"Slots", {"Id"}, QList<QStringList>(kXlsxMaxBodyRows + 1)};
  QString error;
  EXPECT_FALSE(WriteXlsxSheet(path, content, &error));
  EXPECT_TRUE(error.contains("1048576")) << error.toStdString();
  // The refused export must not have truncated or replaced the earlier file, so its bytes are read
  // again.
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "old");
}

TEST(ExportFilesTest, BadTargetsFailWithAMessageAndLeaveNoFile) {
  test::App();
  QTemporaryDir dir;
  const ExportSheet content{"Devices", {"Id", "Title"}, {{"1", "Desk"}}};
  const QStringList lines{"\"Id\"\n"};
  const QString missing = dir.filePath("no-such-folder/out");
  // Four targets that cannot take the file: an empty path, a path in a folder that does not exist,
  // a device that refuses every write, and a path that is itself a folder. The content is valid,
  // so only the target can cause the failure.
  for (const QString& path : {QString(), missing, QString("/dev/full"), dir.path()}) {
    SCOPED_TRACE(path.toStdString());
    QString xlsxError, csvError;
    EXPECT_FALSE(WriteXlsxSheet(path, content, &xlsxError));
    EXPECT_FALSE(WriteCsvFile(path, lines, &csvError));
    EXPECT_FALSE(xlsxError.isEmpty());
    EXPECT_FALSE(csvError.isEmpty());
  }
  EXPECT_FALSE(QFileInfo::exists(missing));
  // /dev/full must still be a device; a writer that renames a finished file over its target could
  // have put a regular file there. The next check looks for temporary files left beside it.
  EXPECT_FALSE(QFileInfo("/dev/full").isFile());
  EXPECT_TRUE(QDir("/dev").entryList({".full.*", "full.*"}, QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(ExportFilesTest, AWriteErrorOnTheDeviceFailsTheCsvWrite) {
  test::App();
  // Opening this device succeeds and writing to it reports a full disk, so the failure has to be
  // noticed during the write or flush.
  QFile full("/dev/full");
  ASSERT_TRUE(full.open(QIODevice::WriteOnly));
  QString error;
  EXPECT_FALSE(WriteCsvLines(full, {QString(70000, 'x') + '\n'}, &error));
  EXPECT_FALSE(error.isEmpty());
}

// Header texts from the "text" of a map, as the tree models give them.
class MapHeaderModel : public QStandardItemModel {
 public:
  using QStandardItemModel::QStandardItemModel;
  // A section without text gives an empty map, not a map with an empty "text"; the CSV test below
  // expects an empty, unquoted field for it.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    const QString text = QStandardItemModel::headerData(section, orientation, role).toString();
    return text.isEmpty() ? QVariant(QVariantMap{}) : QVariant(QVariantMap{{"text", text}});
  }
};

TEST(ExportCsvTest, DeviceRowsQuotedWithQuotesDoubledLineBreaksFoldedAndFormulasDisarmed) {
  test::App();
  MapHeaderModel model(0, 3);
  model.setHorizontalHeaderLabels({"Name", "", "Value"});
  const auto addRow = [&](const QStringList& texts, const QString& deviceTitle) {
    QList<QStandardItem*> items;
    for (const QString& text : texts) items << new QStandardItem(text);
    // The device title on the first item decides whether a row counts as a device. The second row
    // added below has an empty one, so its texts are left out and only its separators remain:
    // ",,".
    items[0]->setData(deviceTitle, static_cast<int>(Role::DeviceTitle));
    model.appendRow(items);
  };
  addRow({"\r\nDesk \"A\"\r\n\nnorth", "", "=1+2"}, "Desk");
  addRow({"not a device", "x", "y"}, "");
  QTemporaryDir dir;
  const QString path = dir.filePath("devices.csv");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  // The old content is longer than the 50 bytes expected from the export, so a file overwritten
  // without being truncated would show a tail of "o".
  old.write(QByteArray(200, 'o'));
  old.close();

  QString error;
  ASSERT_TRUE(DeviceTreeExport::exportToCsvFileForModel(QUrl::fromLocalFile(path).toString(), &model, &error))
      << error.toStdString();
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  // The bytes start with the UTF-8 byte order mark. In the first cell the leading line break
  // vanishes and the inner run of breaks becomes one space.
  EXPECT_EQ(old.readAll(),
            "\xEF\xBB\xBF"
            "\"Name\",,\"Value\"\n"
            "\"Desk \"\"A\"\" north\",,\"'=1+2\"\n"
            ",,\n");
  EXPECT_TRUE(DeviceTreeExport::ExportDevicesToCsv(nullptr).isEmpty());
  EXPECT_FALSE(DeviceTreeExport::exportToCsvFileForModel(path, nullptr, &error));
}

// What a spreadsheet would evaluate gets a leading apostrophe (after the line breaks of a row's
// cell are folded); numbers and other texts stay as they are.
TEST(ExportCsvTest, CellsASpreadsheetWouldEvaluateAreShownAsText) {
  struct Case {
    QString cell, field;
  };
  // A leading plus or minus is left alone only if the whole text is a number: "-12.5" stays, while
  // "-" and "-1+1" get the apostrophe. CsvField itself does not fold line breaks, so "\r=1" keeps
  // its break.
  const Case cases[] = {
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
      {"+1+1", "\"'+1+1\""},
      {"-1+1", "\"'-1+1\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\tx", "\"'\tx\""},
      {"\r=1", "\"'\r=1\""},
      {"-", "\"'-\""},
      {"-12.5", "\"-12.5\""},
      {"+3", "\"+3\""},
      {"-.5e3", "\"-.5e3\""},
      {"12", "\"12\""},
      {"a=1", "\"a=1\""},
      {" =1", "\" =1\""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.cell), c.field) << c.cell.toStdString();

  // A cell whose line break goes when folded is judged by what remains.
  test::App();
  QStandardItemModel model(0, 1);
  model.setHorizontalHeaderLabels({"Title"});
  // Folding has to come before the check: "\r=1+1" becomes "=1+1" and then gets its apostrophe. In
  // the other order the apostrophe would stand before the break.
  auto* item = new QStandardItem("\r=1+1");
  item->setData("Desk", static_cast<int>(Role::DeviceTitle));
  model.appendRow(QList<QStandardItem*>{item});
  const QStringList lines = DeviceTreeExport::ExportDevicesToCsv(&model);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[1], "\"'=1+1\"\n");
}

// While armed, write() to a file in the armed folder fails with ENOSPC, as on a full disk.
std::atomic<const char*> g_fullFolder{nullptr};

// Arms the failing write() for its own lifetime. The global pointer refers to the bytes of path,
// and the destructor clears it before that member is destroyed. Use one at a time, since the first
// to end disarms the write for all. The trailing slash keeps a folder "/tmp/a" from matching files
// in "/tmp/ab".
struct FullDisk {
  explicit FullDisk(const QString& folder) : path(QFile::encodeName(folder) + '/') {
    g_fullFolder.store(path.constData());
  }
  ~FullDisk() { g_fullFolder.store(nullptr); }
  QByteArray path;
};

TEST(ExportFilesTest, AFullDiskIsNamedInTheCsvWriteError) {
  test::App();
  QTemporaryDir dir;
  // Declared after dir, so the write is disarmed before the folder is removed.
  FullDisk full(dir.path());
  QString error;
  EXPECT_FALSE(WriteCsvFile(dir.filePath("out.csv"), {QString(70000, 'x') + '\n'}, &error));
  EXPECT_EQ(error, "Cannot write the CSV file: No space left on device");
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("out.csv")));
}

}  // namespace

// Defined in the test program, this takes the place of the C library's write() for dynamically
// linked callers too, so it has to pass on every call that is not meant to fail, such as the
// test's own output.
extern "C" ssize_t write(int fd, const void* buf, size_t count) {
  using Fn = ssize_t (*)(int, const void*, size_t);
  // RTLD_NEXT finds the next definition after this one, the C library's; calling write() by name
  // here would recurse. The lookup is done once, on the first call.
  static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "write"));
  if (const char* folder = g_fullFolder.load()) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    // readlink does not terminate its result, and one byte was kept free for that. If it fails,
    // the path becomes empty and matches no folder, so the call goes through.
    path[n > 0 ? n : 0] = 0;
    // Comparing only the folder prefix also catches a temporary file that the writer creates there
    // under another name.
    if (std::strncmp(path, folder, std::strlen(folder)) == 0) {
      errno = ENOSPC;
      return -1;
    }
  }
  return real(fd, buf, count);
}
