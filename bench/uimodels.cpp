// The device tree on its hot paths over a large intercom (2,000 devices of 32 abonents), each
// beside a QStandardItemModel holding the same rows and texts: data() of every visible column;
// a reset then a full walk of index, parent and rowCount; a burst of 10,000 cell notifications
// with a QSortFilterProxyModel attached, beside setData of the same cells behind the same proxy.
// The device tree filter beside QSortFilterProxyModel (recursive filtering) over the same
// QStandardItemModel: a three-letter text typed then cleared, and a sort by title both ways. The
// export writers beside their libraries driven directly with the same 100,000 rows of cells:
// the XLSX sheet beside bare libxlsxwriter, the CSV file beside a bare QFile write.
// Ends with one ratio line per pair (ours over the peer's, the median of paired rounds by CPU
// time), then the longest GUI-thread steps over the 100 ms such a step may take: one keystroke
// of the text filter, and one turn of the event loop while an export started as from QML reads
// the abonents of the large tree.
#include <benchmark/benchmark.h>

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "KeepingReporter.h"
#include "rest/Device.h"
#include "rest/RestHelper.h"
#include "ui/data/fakes/FakeDeviceSources.h"
#include "ui/models/DevAboSlotSortFilterModel.h"
#include "ui/models/DevAboSlotTreeModel.h"
#include "ui/models/ExportDeviceTree.h"
#include "ui/models/ExportFiles.h"

namespace {

using namespace TolVoder::Ui;

constexpr int kDevices = 2000;
constexpr int kAbonents = 32;
constexpr int kBurst = 10000;
constexpr int kCallsPerIteration = 1000;

int R(Role role) { return static_cast<int>(role); }

struct Large {
  test::FakeDeviceSource source;
  std::unique_ptr<DevAboSlotTreeModel> tree;
  QStandardItemModel peer;
  std::vector<QModelIndex> ourCells, peerCells;
  std::vector<AbonentEntry*> abonents;
  std::vector<QStandardItem*> peerTitles;
};
Large* g_large = nullptr;

bool Build(Large& large) {
  std::FILE* file = std::fopen(IC_REST_FIXTURES "/devices.json", "rb");
  if (file == nullptr) return false;
  std::string text;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  const auto fixtures = RestHelper::JsonStringToVector<RestApi::Device>(text);
  const RestApi::Device* pattern = nullptr;
  for (const auto& device : fixtures)
    if (device.Abonents.size() >= 2 && !test::FakeDeviceSource::MakeDevice(device, false)->alwaysOneAbonent)
      pattern = &device;
  if (pattern == nullptr) return false;
  for (int d = 0; d < kDevices; ++d) {
    RestApi::Device rest = *pattern;
    rest.Id = L"dev-" + std::to_wstring(d);
    rest.Title = L"Device " + std::to_wstring(d);
    rest.Abonents.resize(kAbonents, pattern->Abonents.front());
    for (int a = 0; a < kAbonents; ++a) {
      rest.Abonents[static_cast<std::size_t>(a)].Id = rest.Id + L"." + std::to_wstring(a);
      rest.Abonents[static_cast<std::size_t>(a)].Title = L"Abonent " + std::to_wstring(a);
    }
    large.source.AppendDevice(test::FakeDeviceSource::MakeDevice(rest));
  }
  large.tree = std::make_unique<DevAboSlotTreeModel>(large.source);
  large.tree->SetRoles({Role::TreeTitleOrId, Role::DeviceTitle, Role::AbonentTitle, Role::Comment});
  large.tree->SetColumnHeaders({{R(Role::TreeTitleOrId), "Name", "N"},
                                {R(Role::DeviceTitle), "Device", "D"},
                                {R(Role::AbonentTitle), "Abonent", "A"},
                                {R(Role::Comment), "Comment", "C"}});
  DevAboSlotTreeModel& tree = *large.tree;
  const int columns = tree.columnCount();
  large.peer.setColumnCount(columns);
  // The peer holds the texts the tree shows, row for row.
  auto rowOf = [&](const QModelIndex& index) {
    QList<QStandardItem*> items;
    for (int c = 0; c < columns; ++c) items << new QStandardItem(tree.data(index.siblingAtColumn(c)).toString());
    return items;
  };
  for (int d = 0; d < tree.rowCount(); ++d) {
    const QModelIndex device = tree.index(d, 0);
    QList<QStandardItem*> deviceRow = rowOf(device);
    for (int a = 0; a < tree.rowCount(device); ++a) {
      QList<QStandardItem*> abonentRow = rowOf(tree.index(a, 0, device));
      large.peerTitles.push_back(abonentRow[2]);
      deviceRow.front()->appendRow(abonentRow);
    }
    large.peer.appendRow(deviceRow);
  }
  for (int d = 0; d < tree.rowCount(); ++d) {
    const QModelIndex device = tree.index(d, 0);
    const QModelIndex peerDevice = large.peer.index(d, 0);
    for (int c = 0; c < columns; ++c) {
      large.ourCells.push_back(device.siblingAtColumn(c));
      large.peerCells.push_back(peerDevice.siblingAtColumn(c));
    }
    for (int a = 0; a < tree.rowCount(device); ++a)
      for (int c = 0; c < columns; ++c) {
        large.ourCells.push_back(tree.index(a, c, device));
        large.peerCells.push_back(large.peer.index(a, c, peerDevice));
      }
    for (auto& abonent : large.source.devices[static_cast<std::size_t>(d)].get().abonents)
      large.abonents.push_back(&abonent);
  }
  return true;
}

void DataCalls(benchmark::State& state, const QAbstractItemModel& model, const std::vector<QModelIndex>& cells) {
  std::size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCallsPerIteration; ++i) {
      benchmark::DoNotOptimize(model.data(cells[next]));
      if (++next == cells.size()) next = 0;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCallsPerIteration);
}
void Data_Own(benchmark::State& state) { DataCalls(state, *g_large->tree, g_large->ourCells); }
void Data_Peer(benchmark::State& state) { DataCalls(state, g_large->peer, g_large->peerCells); }

int Walk(const QAbstractItemModel& model, const QModelIndex& parent) {
  int visited = 0;
  const int rows = model.rowCount(parent);
  for (int r = 0; r < rows; ++r) {
    const QModelIndex child = model.index(r, 0, parent);
    benchmark::DoNotOptimize(model.parent(child));
    visited += 1 + Walk(model, child);
  }
  return visited;
}
void Walk_Own(benchmark::State& state) {
  for (auto _ : state) {
    g_large->tree->OnBeginResetModel();
    g_large->tree->OnEndResetModel();
    benchmark::DoNotOptimize(Walk(*g_large->tree, {}));
  }
}
void Walk_Peer(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Walk(g_large->peer, {}));
}

void Burst_Own(benchmark::State& state) {
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(g_large->tree.get());
  const QList<int> roles{R(Role::AbonentTitle)};
  for (auto _ : state)
    for (int i = 0; i < kBurst; ++i)
      g_large->tree->OnAbonentChanged(*g_large->abonents[static_cast<std::size_t>(i)], roles);
}
void Burst_Peer(benchmark::State& state) {
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(&g_large->peer);
  int round = 0;
  for (auto _ : state) {
    const QString text = QString::number(++round);  // setData of an equal value would emit nothing
    for (int i = 0; i < kBurst; ++i) g_large->peerTitles[static_cast<std::size_t>(i)]->setData(text, Qt::DisplayRole);
  }
}

// One keystroke at a time, as typed, then the field cleared.
const QStringList kTyped{"1", "12", "123", ""};

void Filter_Own(benchmark::State& state) {
  DevAboSlotSortFilterModel proxy;
  proxy.setSourceDevAboSlotTreeModel(g_large->tree.get());
  for (auto _ : state)
    for (const QString& text : kTyped) proxy.setFilterText(text);
}
void Filter_Peer(benchmark::State& state) {
  QSortFilterProxyModel proxy;
  proxy.setRecursiveFilteringEnabled(true);
  proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
  proxy.setFilterKeyColumn(-1);
  proxy.setSourceModel(&g_large->peer);
  for (auto _ : state)
    for (const QString& text : kTyped) proxy.setFilterFixedString(text);
}

void Sort_Own(benchmark::State& state) {
  DevAboSlotSortFilterModel proxy;
  proxy.setSourceDevAboSlotTreeModel(g_large->tree.get());
  for (auto _ : state)
    for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder})
      proxy.setSortParams(R(Role::TreeTitleOrId), order);
}
void Sort_Peer(benchmark::State& state) {
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(&g_large->peer);
  for (auto _ : state)
    for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) proxy.sort(0, order);
}

constexpr int kExportRows = 100000;
struct ExportRows {
  ExportSheet sheet;
  QStringList lines;
  QString folder;
};
ExportRows* g_rows = nullptr;

// The abonents sheet of the tree, its rows repeated up to the export's count.
void BuildExportRows(ExportRows& rows) {
  DeviceTreeExport::ReadSheet(ExportSheetKind::Abonents, *g_large->tree, rows.sheet);
  const auto read = rows.sheet.rows;
  while (rows.sheet.rows.size() < kExportRows) rows.sheet.rows << read[rows.sheet.rows.size() % read.size()];
  for (const QStringList& row : rows.sheet.rows) {
    QStringList fields;
    for (const QString& cell : row) fields << CsvField(cell);
    rows.lines << fields.join(',') + '\n';
  }
}

void Xlsx_Own(benchmark::State& state) {
  const QString path = g_rows->folder + "/own.xlsx";
  for (auto _ : state) benchmark::DoNotOptimize(WriteXlsxSheet(path, g_rows->sheet));
}
void Xlsx_Peer(benchmark::State& state) {
  const QByteArray path = (g_rows->folder + "/peer.xlsx").toUtf8();
  for (auto _ : state) {
    lxw_workbook* workbook = workbook_new(path.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Abonents");
    // The same cells as ours: bordered, centred and wrapped; an empty text is a formatted blank.
    lxw_format* body = workbook_add_format(workbook);
    format_set_align(body, LXW_ALIGN_CENTER);
    format_set_align(body, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(body, LXW_BORDER_THIN);
    format_set_text_wrap(body);
    lxw_row_t row = 0;
    for (const QStringList& cells : g_rows->sheet.rows) {
      lxw_col_t column = 0;
      for (const QString& cell : cells) worksheet_write_string(sheet, row, column++, cell.toUtf8().constData(), body);
      ++row;
    }
    benchmark::DoNotOptimize(workbook_close(workbook));
  }
}

void Csv_Own(benchmark::State& state) {
  const QString path = g_rows->folder + "/own.csv";
  for (auto _ : state) benchmark::DoNotOptimize(WriteCsvFile(path, g_rows->lines));
}
void Csv_Peer(benchmark::State& state) {
  const QString path = g_rows->folder + "/peer.csv";
  for (auto _ : state) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) state.SkipWithError("no CSV file");
    file.write("\xEF\xBB\xBF");
    for (const QString& line : g_rows->lines) file.write(line.toUtf8());
    file.close();
  }
}

// The longest single keystroke, typed and cleared a few times, in milliseconds.
double LongestKeystrokeMs() {
  DevAboSlotSortFilterModel proxy;
  proxy.setSourceDevAboSlotTreeModel(g_large->tree.get());
  double longest = 0;
  QElapsedTimer clock;
  for (int round = 0; round < 5; ++round)
    for (const QString& text : kTyped) {
      clock.start();
      proxy.setFilterText(text);
      longest = std::max(longest, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
  return longest;
}

// The longest turn of the event loop, in milliseconds, while a started export reads its rows in
// slices and a worker writes them; none when it does not finish well.
std::optional<double> LongestExportStepMs() {
  DevAboSlotSortFilterModel proxy;
  proxy.setSourceDevAboSlotTreeModel(g_large->tree.get());
  bool done = false, written = false;
  QObject::connect(&proxy, &DevAboSlotSortFilterModel::exportFinished, [&](bool result, const QString&) {
    done = true;
    written = result;
  });
  if (!proxy.exportToXlsx(g_rows->folder + "/started.xlsx", EntryType::Abonent)) return std::nullopt;
  double longest = 0;
  QElapsedTimer clock;
  while (!done) {
    clock.start();
    QCoreApplication::processEvents();
    longest = std::max(longest, static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  if (!written) return std::nullopt;
  return longest;
}

}  // namespace

int main(int argc, char** argv) {
  int qtArgc = 1;
  QCoreApplication app(qtArgc, argv);
  Large large;
  if (!Build(large)) {
    std::fprintf(stderr, "the device fixture is missing\n");
    return 1;
  }
  g_large = &large;
  QTemporaryDir folder;
  ExportRows rows;
  rows.folder = folder.path();
  BuildExportRows(rows);
  g_rows = &rows;
  bench::Compare("data", Data_Own, "qstandarditemmodel", Data_Peer);
  bench::Compare("walk", Walk_Own, "qstandarditemmodel", Walk_Peer);
  bench::Compare("burst", Burst_Own, "qstandarditemmodel", Burst_Peer);
  bench::Compare("filter", Filter_Own, "qsortfilterproxy", Filter_Peer);
  bench::Compare("sort", Sort_Own, "qsortfilterproxy", Sort_Peer);
  bench::Compare("xlsx", Xlsx_Own, "libxlsxwriter", Xlsx_Peer);
  bench::Compare("csv", Csv_Own, "qfile", Csv_Peer);
  return RunKeeping(argc, argv, [](const KeepingReporter& r) {
    PrintRatio("uimodels.tree_data_vs_qstandarditemmodel", r.Paired("data"));
    PrintRatio("uimodels.tree_walk_vs_qstandarditemmodel", r.Paired("walk"));
    PrintRatio("uimodels.notify_burst_vs_qstandarditemmodel", r.Paired("burst"));
    PrintRatio("uimodels.filter_keystroke_vs_qsortfilterproxy", r.Paired("filter"));
    PrintRatio("uimodels.sort_vs_qsortfilterproxy", r.Paired("sort"));
    PrintRatio("uimodels.xlsx_export_vs_libxlsxwriter", r.Paired("xlsx"));
    PrintRatio("uimodels.csv_export_vs_qfile", r.Paired("csv"));
    PrintRatio("uimodels.filter_keystroke_step_vs_budget", LongestKeystrokeMs() / 100.0);
    const std::optional<double> exportStep = LongestExportStepMs();
    if (!exportStep) bench::Fail("the started export did not finish");
    PrintRatio("uimodels.export_gui_step_vs_budget",
               exportStep ? std::optional<double>(*exportStep / 100.0) : std::nullopt);
  });
}
