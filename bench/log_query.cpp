// The action log's query over a 50 MB answer of 100,000 rows from a loopback stand-in of the
// event-log service, and the log table scrolled over those rows.
// - Query: `send` to the model holding every row (read on the model's worker, taken in one step),
//   over a bare HTTP library GET of the same body parsed by QJsonDocument. The longest step of
//   the GUI thread during our query is printed: a timer ticking there every 10 ms sees it.
// - Reload: the same query with the console's log table showing the model; the longest step
//   of the GUI thread until the table has drawn the rows, on first fill, on reload and on reload
//   with a column chosen for sorting; and header clicks over the rows shown, until the new order
//   is drawn.
// - Scroll: the console's log table (Qt Quick's software backend), flicked a step a frame at
//   700 px/s, over a plain TableView with default text delegates on the same sort model.
// Ends with `ratio logquery.answer_to_rows_vs_bare` and `ratio logtable.scroll_frame_vs_tableview`.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "KeepingReporter.h"
#include "LongestStep.h"
#include "QuickBenchMain.h"
#include "sim/SimServer.h"
#include "ui/UiQmlModule.h"
#include "ui/logs/EventLogQuery.h"
#include "ui/logs/LogsModel.h"

// Last: its macros clash with Qt's templates.
#include <cpprest/http_client.h>

namespace {

constexpr int kRows = 100000;
constexpr int kQueryRounds = 5;
constexpr int kScrollRounds = 3;
constexpr int kFrames = 180;  // 3 s of flicking
constexpr int kWarmUpFrames = 20;
constexpr double kStepPx = 700.0 / 60.0;
double g_longestGuiStepMs = 0;
// The shown table's own step after a take, first fill and reloads apart.
double g_tableFillStepMs = 0;
double g_tableReloadStepMs = 0;
double g_tableSortedReloadStepMs = 0;
double g_headerClickStepMs = 0;
constexpr int kReloadRounds = 3;

// About 500 bytes a row, as the service's answers with long titles are.
std::string MakeAnswer() {
  std::string body = "{\"Logs\": [";
  body.reserve(static_cast<std::size_t>(kRows) * 520);
  const std::string pad(200, 'x');
  for (int i = 0; i < kRows; ++i) {
    if (i > 0) body += ",\n";
    const std::string n = std::to_string(i);
    body += "{\"EventId\": " + n + ", \"EventTimestamp\": \"2024/03/05 07:08:" + std::to_string(10 + i % 50) +
            ".123\", \"Abonent\": {\"Id\": \"KP4xx-" + std::to_string(i % 2000) + ".01\", \"Title\": \"Abonent " +
            std::to_string(i % 2000) + " " + pad.substr(0, 80) + "\"}, \"Connection\": {\"Id\": \"c" +
            std::to_string(i % 500) + "\", \"Title\": \"Conference " + std::to_string(i % 500) + " " +
            pad.substr(0, 60) + "\"}, \"VariableType\": \"" + (i % 2 == 0 ? "AbonentEnabled" : "ConnectionTitle") +
            "\", \"VariableValue\": \"" + (i % 2 == 0 ? "1" : pad.substr(0, 40)) +
            "\", \"EventAuthor\": \"root\", \"PartnerName\": \"partner " + n + "\"}";
  }
  body += "]}";
  return body;
}

struct Service {
  Service() {
    sim::Config config;
    config.routes.push_back({"GET", "/logs", 200, MakeAnswer(), "application/json", 0, false, false});
    bytes = config.routes.back().body.size();
    server = std::make_unique<sim::Server>(config);
    std::string error;
    if (!server->Start(&error)) bench::Fail("the stand-in did not start: " + error);
    url = server->BaseUrl("127.0.0.1") + "/logs";
  }
  std::unique_ptr<sim::Server> server;
  std::string url;
  std::size_t bytes = 0;
};

Service& TheService() {
  static Service service;
  return service;
}

// The query until its rows are taken and, with a window, until that window has drawn them and
// run the table's follow-up timers. The longest GUI-thread step goes to `longestMs`.
bench::Sample OurQuery(TolVoder::Ui::LogsModel& model, double& longestMs, QQuickWindow* window = nullptr) {
  TolVoder::Ui::EventLogQuery query;
  query.setTimeoutMs(120000);
  query.setModel(&model);
  QSignalSpy completed(&query, &TolVoder::Ui::EventLogQuery::completed);
  bench::StepWatch watch;
  watch.Start();
  const bench::Sample s = bench::Time([&] {
    const QString error = query.send(QString::fromStdString(TheService().url), {}, {});
    if (!error.isEmpty()) bench::Fail("not sent: " + error.toStdString());
    QEventLoop loop;  // sleeps between events, as the console's own loop does
    QObject::connect(&query, &TolVoder::Ui::EventLogQuery::completed, &loop, &QEventLoop::quit);
    loop.exec();
    for (int frame = 0; window != nullptr && frame < 3; ++frame)
      if (!bench::NextFrame(*window)) bench::Fail("the table did not draw its rows");
  });
  const double longest = watch.Stop();
  const QList<QVariant> args = completed.takeFirst();
  if (args.at(0).toInt() != 200 || !args.at(1).toBool() || model.rowCount() != kRows)
    bench::Fail("the rows did not load: " + args.at(2).toString().toStdString());
  longestMs = std::max(longestMs, longest);
  return s;
}

bench::Sample BareQuery() {
  web::http::client::http_client client(web::uri(utility::conversions::to_string_t(TheService().url)));
  return bench::Time([&] {
    web::http::http_response response = client.request(web::http::methods::GET).get();
    const std::vector<unsigned char> body = response.extract_vector().get();
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(body.data()), static_cast<qsizetype>(body.size())));
    if (document.object().value(QStringLiteral("Logs")).toArray().size() != kRows) bench::Fail("bare parse failed");
  });
}

void BM_LogQuery(benchmark::State& state) {
  // The stand-in and its answer are made before any round: not a step of the query's.
  TheService();
  std::optional<bench::PairRounds> rounds;
  for (auto _ : state) {
    TolVoder::Ui::LogsModel model;
    rounds = bench::PairUp(
        kQueryRounds, [&] { return OurQuery(model, g_longestGuiStepMs); }, [] { return BareQuery(); });
  }
  state.counters["answer_mb"] = static_cast<double>(TheService().bytes) / 1e6;
  if (rounds) bench::Keep("logquery.answer_to_rows", "bare GET + QJsonDocument", std::move(*rounds));
}

const char* const kWindow = R"(
import QtQuick
import QtQuick.Controls
import voder.gui
Window {
    id: appWindow
    width: 1600; height: 900; visible: true
    property var defaultTableTextWidths: ({})
    %1
}
)";

const char* const kOurs = R"(
    function flickStep(px) { table.table.contentY += px }
    StatisticsTable {
        id: table
        anchors.fill: parent
        model: _bench_sort_model
        loadedCount: _bench_model.loadedCount
    }
)";

const char* const kPeer = R"(
    function flickStep(px) { view.contentY += px }
    TableView {
        id: view
        anchors.fill: parent
        model: _bench_sort_model
        clip: true
        delegate: Text { required property var display; text: String(display) }
    }
)";

// A window with the given view over the sort model; null when its QML did not load.
std::unique_ptr<QObject> ShowTable(QQmlEngine& engine, TolVoder::Ui::LogsModel& model,
                                   TolVoder::Ui::LogsSortModel& sort, const char* view) {
  TolVoder::Ui::PrepareQmlEngine(engine);
  engine.rootContext()->setContextProperty(QStringLiteral("_bench_model"), &model);
  engine.rootContext()->setContextProperty(QStringLiteral("_bench_sort_model"), &sort);
  QQmlComponent component(&engine);
  component.setData(QString::fromUtf8(kWindow).arg(QString::fromUtf8(view)).toUtf8(),
                    QUrl(QStringLiteral("file:///bench/log_table.qml")));
  std::unique_ptr<QObject> root(component.create());
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  if (window == nullptr) {
    for (const QQmlError& e : component.errors()) qWarning("%s", qPrintable(e.toString()));
    bench::Fail("the log table's QML did not load");
    return nullptr;
  }
  if (!bench::NextFrame(*window)) bench::Fail("no first frame");
  return root;
}

bench::Sample Scroll(TolVoder::Ui::LogsModel& model, TolVoder::Ui::LogsSortModel& sort, const char* view) {
  QQmlEngine engine;
  std::unique_ptr<QObject> root = ShowTable(engine, model, sort, view);
  auto* window = qobject_cast<QQuickWindow*>(root.get());
  if (window == nullptr) return {};
  double seconds = 0;
  QElapsedTimer timer;
  for (int frame = 0; frame < kWarmUpFrames + kFrames; ++frame) {
    timer.start();
    QMetaObject::invokeMethod(root.get(), "flickStep", Q_ARG(QVariant, kStepPx));
    if (!bench::NextFrame(*window)) {
      bench::Fail("a flicked frame did not come");
      return {};
    }
    if (frame >= kWarmUpFrames) seconds += static_cast<double>(timer.nsecsElapsed()) * 1e-9;
  }
  bench::Sample s;
  s.wall = s.cpu = seconds / kFrames;
  return s;
}

// A header click over the held rows: the longest GUI-thread step until the proxy has the new
// order and the window has drawn it.
void HeaderClick(TolVoder::Ui::LogsSortModel& sort, int role, Qt::SortOrder order, QQuickWindow& window) {
  bench::StepWatch watch;
  QEventLoop loop;
  const QMetaObject::Connection sorted =
      QObject::connect(&sort, &QAbstractItemModel::layoutChanged, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  QTimer::singleShot(0, &sort, [&] { sort.setSortParams(role, order); });
  watch.Start();
  loop.exec();
  QObject::disconnect(sorted);
  for (int frame = 0; frame < 3; ++frame)
    if (!bench::NextFrame(window)) bench::Fail("the table did not draw the sorted rows");
  g_headerClickStepMs = std::max(g_headerClickStepMs, watch.Stop());
}

// The query's rows taken while the console's table shows the model: the longest GUI-thread step
// when the empty table first fills, and when it reloads rows it shows.
void BM_LogTableReload(benchmark::State& state) {
  TheService();
  for (auto _ : state) {
    TolVoder::Ui::LogsModel model;
    TolVoder::Ui::LogsSortModel sort;
    sort.setSourceLogsModel(&model);
    QQmlEngine engine;
    std::unique_ptr<QObject> root = ShowTable(engine, model, sort, kOurs);
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (window == nullptr) return;
    OurQuery(model, g_tableFillStepMs, window);
    for (int round = 0; round < kReloadRounds; ++round) OurQuery(model, g_tableReloadStepMs, window);
    // A column chosen for sorting: the model sorts each answer on its worker before the take.
    sort.setSortParams(static_cast<int>(TolVoder::Ui::LogsModelRole::EventAuthor), Qt::AscendingOrder);
    for (int round = 0; round < kReloadRounds; ++round) OurQuery(model, g_tableSortedReloadStepMs, window);
    // Header clicks over the rows the table shows, until the new order is drawn.
    const int roles[] = {static_cast<int>(TolVoder::Ui::LogsModelRole::PartnerName),
                         static_cast<int>(TolVoder::Ui::LogsModelRole::EventAbonent)};
    for (int role : roles)
      for (Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) HeaderClick(sort, role, order, *window);
  }
}

void BM_LogTableScroll(benchmark::State& state) {
  TolVoder::Ui::LogsModel model;
  double unused = 0;
  OurQuery(model, unused);
  TolVoder::Ui::LogsSortModel sort;
  sort.setSourceLogsModel(&model);
  std::optional<bench::PairRounds> rounds;
  for (auto _ : state)
    rounds = bench::PairUp(
        kScrollRounds, [&] { return Scroll(model, sort, kOurs); }, [&] { return Scroll(model, sort, kPeer); });
  if (rounds) bench::Keep("logtable.scroll_frame", "TableView", std::move(*rounds));
}

}  // namespace

BENCHMARK(BM_LogQuery)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogTableReload)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogTableScroll)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  return bench::RunQuickKeeping(argc, argv, [](const KeepingReporter& r) {
    std::printf("longest GUI-thread step during the query: %.1f ms\n", g_longestGuiStepMs);
    std::printf("longest table step on first fill: %.1f ms, on reload: %.1f ms, on sorted reload: %.1f ms\n",
                g_tableFillStepMs, g_tableReloadStepMs, g_tableSortedReloadStepMs);
    std::printf("longest table step on a header click: %.1f ms\n", g_headerClickStepMs);
    PrintRatio("logquery.answer_to_rows_vs_bare", r.Paired("logquery.answer_to_rows"));
    PrintRatio("logtable.scroll_frame_vs_tableview", r.Paired("logtable.scroll_frame"));
  });
}
