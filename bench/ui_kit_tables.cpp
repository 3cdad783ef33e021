// The console's base table over 5,000 rows x 10 columns (a status-row column and a column of
// RTP bulbs and a level icon among them), drawn by Qt Quick's software backend and flicked at
// the table's capped speed (700 px/s, a step a frame at 60 Hz); then model resets, each timed to
// the first frame that shows the first row selected. Peer in the same run: a plain TableView
// with default text delegates over the same sort and filter proxy (its first row selected
// directly on the reset). Rounds alternate ours and the peer's.
// Ends with `ratio kit.table_frame_vs_tableview` (mean frame time, ours over the peer's) and
// `ratio kit.table_reset_vs_tableview` (reset to the first frame with the first row selected).
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <string>

#include "KeepingReporter.h"
#include "QuickBenchMain.h"
#include "ui/UiQmlModule.h"
#include "ui/models/BaseSortFilterProxyModel.h"
#include "ui/models/IBaseItemModel.h"

namespace {

constexpr int kRows = 5000;
constexpr int kColumns = 10;
// This and the next constant must match `column: 2` and `column: 3` in kOurs. Those are literals
// in a string, so the compiler won't notice if the two drift apart.
constexpr int kStatusColumn = 2;
constexpr int kStreamColumn = 3;
// Columns 0 to 9 answer to roles 277 to 286. kEntryRole lies below that range, so the two can't
// collide.
constexpr int kFirstRole = 277;
constexpr int kEntryRole = 257;  // the entry handle's role
constexpr int kFrames = 180;     // 3 s of flicking
// Flicked and waited for like the rest, but left out of the mean, so that first-time work while
// scrolling doesn't count.
constexpr int kWarmUpFrames = 20;
constexpr int kResets = 9;
constexpr int kRounds = 5;
// About 11.67 px a frame. With the warm-up, a round scrolls 200 steps, some 2,333 px.
constexpr double kStepPx = 700.0 / 60.0;

// Rows made up from their number and a generation that each reset changes; nothing stored.
class BenchSource : public QAbstractTableModel, public TolVoder::Ui::IBaseItemModel {
 public:
  BenchSource() {
    QVariantList columns;
    for (int c = 0; c < kColumns; ++c) {
      m_headers.push_back({kFirstRole + c, QStringLiteral("Column %1").arg(c), {}});
      columns << kFirstRole + c;
    }
    m_allColumns.setValue(columns);
  }
  // A table has no children, so a valid parent gets 0 rows; otherwise each cell would appear to
  // hold another 5,000.
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kRows; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumns; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    const int row = index.row();
    // The handle comes from the row alone, without the generation: row 0 has handle 1 before and
    // after a reset, and no row has 0.
    if (role == kEntryRole) return static_cast<qulonglong>(row + 1);
    int column = index.column();
    // Any other role picks the column itself, whatever column the index has: role 279 gives the
    // status map. Roles outside the range get an invalid value.
    if (role != Qt::DisplayRole) {
      column = role - kFirstRole;
      if (column < 0 || column >= kColumns) return {};
    }
    // A reset shifts the contents by one row: at generation 1, row 0 shows what row 1 showed at
    // generation 0.
    const int n = row + m_generation;
    // The keys are those the status cell in kOurs reads. The differing divisors vary the icons
    // from row to row, and a combination returns only after 840 rows. For n = 14: workError true,
    // pflType 2, testMode 4, specificIcon 6, volumeOffState 2, useHeadset true.
    if (column == kStatusColumn)
      return QVariantMap{{"workError", n % 7 == 0}, {"pflType", n % 3},        {"testMode", n % 5},
                         {"specificIcon", n % 8},   {"volumeOffState", n % 4}, {"useHeadset", n % 2 == 0}};
    // The server state runs one step ahead of the client state, so the two always differ: n = 4
    // gives client 1, server 2 and vu 4.
    if (column == kStreamColumn)
      return QVariantMap{{"rtp", QVariantMap{{"type", 0},
                                             {"deviceHasRtpStreamInfo", n % 3},
                                             {"deviceClientRtpStreamState", n % 3},
                                             {"deviceServerRtpStreamState", (n + 1) % 3}}},
                         {"vu", n % 28}};
    return QStringLiteral("Row %1 text %2").arg(n).arg(column);
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    // The range check also guards the unsigned cast below, where a negative section would become a
    // huge index.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns) return {};
    return QVariantMap{{"text", m_headers[static_cast<std::size_t>(section)].text}};
  }
  QHash<int, QByteArray> roleNames() const override {
    // The base names must stay: the delegates on both sides read `display` by name.
    auto names = QAbstractTableModel::roleNames();
    names.insert(kEntryRole, "entryPtr");
    return names;
  }
  const TolVoder::Ui::ColumnHeaders& GetColumnHeaders() const override { return m_headers; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }
  QPersistentModelIndex GetPersistentModelIndex(const TolVoder::Ui::EntryBase&) const override { return {}; }

  // The generation changes between the begin and end calls, so views that read again on the reset
  // signal get the new texts. The row and column counts stay as they were.
  void Reset() {
    beginResetModel();
    ++m_generation;
    endResetModel();
  }

 private:
  TolVoder::Ui::ColumnHeaders m_headers;
  QProperty<QVariantList> m_allColumns;
  int m_generation = 0;
};

// Both windows: the view, a step down and whether the first row is selected.
const char* const kWindow = R"(
import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import voder.gui as Common
Window {
    id: appWindow
    width: 1600; height: 900; visible: true
    property var defaultTableTextWidths: ({})
    QtObject {
        id: _icom_data_manager
        function getObject(handle) { return null }
        function getDeviceEntryPtrById(id) { return 0 }
    }
    %1
}
)";

// Takes the place of %1 in kWindow. `flickStep` writes contentY directly, so each step has a fixed
// length with no flick physics. `hasSelection` is tested first because with nothing selected
// `selectedIndexes[0]` has no row to read. The chooser takes the first choice that matches, so the
// one without a column has to come last.
const char* const kOurs = R"(
    function flickStep(px) { table.tableView.contentY += px }
    function firstRowSelected() { return table._selectionModel.hasSelection && table._selectionModel.selectedIndexes[0].row === 0 }
    Common.BaseTableArea {
        id: table
        anchors.fill: parent
        model: _bench_proxy
        tableView.delegate: DelegateChooser {
            DelegateChoice {
                column: 2
                Common.BaseTableArea.BaseDelegate {
                    id: statusCell
                    required property var model
                    readonly property var values: model.display ? model.display : ({})
                    tableView: table.tableView
                    contentItem: Item {
                        Common.StatusRow {
                            anchors.verticalCenter: parent.verticalCenter
                            isWhite: statusCell.isSelected
                            row: statusCell.row
                            column: statusCell.column
                            rowHeight: 20
                            hovered: statusCell.hovered
                            workError: statusCell.values.workError === true
                            pflType: statusCell.values.pflType ?? 0
                            testMode: statusCell.values.testMode ?? 0
                            specificIcon: statusCell.values.specificIcon ?? 0
                            volumeOffState: statusCell.values.volumeOffState ?? 0
                            useHeadset: statusCell.values.useHeadset === true
                        }
                    }
                }
            }
            DelegateChoice {
                column: 3
                Common.BaseTableArea.BaseDelegate {
                    id: streamCell
                    required property var model
                    readonly property var values: model.display ? model.display : ({})
                    tableView: table.tableView
                    contentItem: Row {
                        spacing: 12
                        Common.RtpStateRow {
                            anchors.verticalCenter: parent.verticalCenter
                            labelParent: appWindow.contentItem
                            tv_model: streamCell.values.rtp ? streamCell.values.rtp : null
                        }
                        Common.VuIndicator {
                            width: 34
                            height: 22
                            anchors.verticalCenter: parent.verticalCenter
                            vuType: streamCell.values.vu ?? 0
                        }
                    }
                }
            }
            DelegateChoice {
                Common.BaseTableArea.TextDelegate { tableView: table.tableView }
            }
        }
    }
)";

// Offers the same two functions as kOurs, so Round drives both sides with the same calls.
// `String()` gives the two map columns a text as well.
const char* const kPeer = R"(
    function flickStep(px) { view.contentY += px }
    function firstRowSelected() { return selection.hasSelection && selection.selectedIndexes[0].row === 0 }
    TableView {
        id: view
        anchors.fill: parent
        model: _bench_proxy
        clip: true
        selectionModel: ItemSelectionModel { id: selection; model: view.model }
        delegate: Text { required property var display; text: String(display) }
        // After the selection model's own handling of the reset, which clears it.
        Timer {
            id: selectLater
            interval: 0
            onTriggered: selection.select(view.model.index(0, 0), ItemSelectionModel.ClearAndSelect | ItemSelectionModel.Rows)
        }
        Connections {
            target: view.model
            function onModelReset() { selectLater.start() }
        }
    }
)";

// Untyped QML functions take and return QVariant, hence the argument type. If the call fails,
// `selected` stays invalid and reads as false, so the caller goes on waiting.
bool FirstRowSelected(QObject* root) {
  QVariant selected;
  QMetaObject::invokeMethod(root, "firstRowSelected", Q_RETURN_ARG(QVariant, selected));
  return selected.toBool();
}

// One round of one side: the mean frame time while flicking, the mean reset-to-selected time.
bench::Sample Round(const char* view) {
  // The order of these locals matters: they are destroyed in reverse, so the window goes first,
  // then the engine, and the proxy and source last, after the QML bound to them.
  BenchSource source;
  TolVoder::Ui::BaseSortFilterProxyModel proxy;
  proxy.setSourceBaseItemModel(&source);
  QQmlEngine engine;
  TolVoder::Ui::PrepareQmlEngine(engine);
  // Set before the component is created, as the view's `model` binding looks the name up then.
  engine.rootContext()->setContextProperty(QStringLiteral("_bench_proxy"), &proxy);
  QQmlComponent component(&engine);
  component.setData(QString::fromUtf8(kWindow).arg(QString::fromUtf8(view)).toUtf8(),
                    QUrl(QStringLiteral("file:///bench/tables.qml")));
  std::unique_ptr<QObject> root(component.create());
  // A failed creation leaves root null, and the cast of null is null, so the one test below covers
  // that and a root that is no window.
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  if (window == nullptr) {
    for (const QQmlError& e : component.errors()) qWarning("%s", qPrintable(e.toString()));
    bench::Fail("the table's QML did not load");
    return {};
  }
  // Keeps the loading and the first layout out of the timed frames.
  if (!bench::FrameWhen(*window, [] { return true; })) bench::Fail("no first frame");

  double frameSeconds = 0;
  QElapsedTimer timer;
  for (int frame = 0; frame < kWarmUpFrames + kFrames; ++frame) {
    // The time covers the contentY change and the wait for its frame; the condition is always
    // true, so any frame will do.
    timer.start();
    QMetaObject::invokeMethod(root.get(), "flickStep", Q_ARG(QVariant, kStepPx));
    if (!bench::FrameWhen(*window, [] { return true; })) {
      bench::Fail("a flicked frame did not come");
      return {};
    }
    if (frame >= kWarmUpFrames) frameSeconds += static_cast<double>(timer.nsecsElapsed()) * 1e-9;
  }

  double resetSeconds = 0;
  for (int reset = 0; reset < kResets; ++reset) {
    // Started before the reset, so the work that the proxy and the view do inside the reset
    // signals counts too.
    timer.start();
    source.Reset();
    // Frames drawn while the first row is not yet selected don't end the wait.
    if (!bench::FrameWhen(*window, [&] { return FirstRowSelected(root.get()); })) {
      bench::Fail("no frame with the first row selected after a reset");
      return {};
    }
    resetSeconds += static_cast<double>(timer.nsecsElapsed()) * 1e-9;
  }
  bench::Sample s;
  // Divided by kFrames, not by the loop's 200 turns, since the warm-up frames were never added: a
  // sum of 0.9 s gives 5 ms.
  s.wall = frameSeconds / kFrames;
  // No processor time is taken here; the field repeats the wall time.
  s.cpu = s.wall;
  // main looks this counter up by the same name.
  s.counters["reset_s"] = resetSeconds / kResets;
  return s;
}

void BM_KitTables(benchmark::State& state) {
  std::optional<bench::PairRounds> rounds;
  for (auto _ : state)
    rounds = bench::PairUp(
        kRounds, [] { return Round(kOurs); }, [] { return Round(kPeer); });
  if (rounds) bench::Keep("kit.table_frame", "TableView", std::move(*rounds));
}

}  // namespace

// One iteration, because PairUp already repeats the rounds; otherwise the library would choose its
// own number of repeats for the whole set.
BENCHMARK(BM_KitTables)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Both ratios come from the one result kept as `kit.table_frame`: the first from its frame
  // times, the second from the reset counter.
  return bench::RunQuickKeeping(argc, argv, [](const KeepingReporter& r) {
    PrintRatio("kit.table_frame_vs_tableview", r.Paired("kit.table_frame"));
    PrintRatio("kit.table_reset_vs_tableview", r.PairedCounter("kit.table_frame", "reset_s", "reset_s"));
  });
}
