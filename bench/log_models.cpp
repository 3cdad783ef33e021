// The log tables with 100,000-row answers of each kind: reading an answer's text into held rows
// through the worker path against QJsonDocument plus a hand conversion of the same members, the
// audit workbook against libxlsxwriter writing the same cells, the longest step the GUI thread
// takes in a load, peak memory, and a soak of a day of overlapping minute pulls of the system log.
// Ends with the ratio lines (ours over the peer's: below 1, ours is ahead).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "KeepingReporter.h"
#include "LongestStep.h"
#include "ui/logs/AuditModel.h"
#include "ui/logs/LogsModel.h"
#include "ui/logs/StatisticsModel.h"
#include "ui/logs/SystemLogModel.h"

namespace {

using namespace TolVoder::Ui;

// Row count of each answer that Answer() builds, and the count Load_Own demands back. At one
// second a row the stamps run 27 h 46 min 40 s, so they cross midnight into 7 May.
constexpr int kRows = 100000;
// Maximum over every load of every kind; nothing resets it between benchmarks, so main prints one
// figure for all four models.
double g_longestGuiStepMs = 0;

// Row i is stamped i seconds after midnight UTC: 3661 gives "2024/05/06 01:01:01.000", 90000 gives
// "2024/05/07 01:00:00.000".
QString Stamp(int i) {
  return QDateTime(QDate(2024, 5, 6), QTime(0, 0), QTimeZone::utc())
      .addSecs(i)
      .toString(QStringLiteral("yyyy/MM/dd hh:mm:ss.zzz"));
}

// An answer of kRows rows under `listKey`: each row is `row` with %1 its number, %2 its stamp and
// %3 its number modulo `groups`.
QString RowsAnswer(const char* listKey, const QString& row, int groups) {
  QStringList rows;
  // Each arg() fills every occurrence of the lowest marker still left, so `row` has to use %1, %2
  // and %3, in any order and as often as it likes; leaving one out would shift the later values.
  for (int i = 0; i < kRows; ++i) rows << row.arg(i).arg(Stamp(i)).arg(i % groups);
  // Only the opening piece goes through arg(); the joined rows are appended afterwards, so nothing
  // in them is taken for a marker.
  return QStringLiteral("{\"%1\":[").arg(QLatin1String(listKey)) + rows.join(',') + "]}";
}

// 50 distinct authors and workstations: row 57 comes from "user7" at "ws7".
QString AuditAnswer() {
  return RowsAnswer(
      "Logs",
      QStringLiteral(R"({"EventId":%1,"EventTimestamp":"%2","AuthorUserName":"user%3","WorkstationId":"ws%3",)"
                     R"("ActionType":"Authorization","Succeeded":true,"Reason":"reason %1"})"),
      50);
}

// Ids and titles share %3, so an id has the same title wherever it returns: rows 1 and 201 both
// carry "a1" with "Abonent 1".
QString LogsAnswer() {
  return RowsAnswer("Logs",
                    QStringLiteral(R"({"EventId":%1,"EventTimestamp":"%2","Abonent":{"Id":"a%3","Title":"Abonent %3"},)"
                                   R"("Connection":{"Id":"c%3","Title":"Conf %3"},"VariableType":"AbonentEnabled",)"
                                   R"("VariableValue":"1","EventAuthor":"root","PartnerName":"p"})"),
                    200);
}

QString StatisticsAnswer() {
  return RowsAnswer(
      "ConnectionStatistics",
      QStringLiteral(R"({"ConnectionId":"c%1","CommutationType":"Intercom","CreationTimestamp":"%2",)"
                     R"("CreationAuthor":"u%3","ActiveTimeS":%1,"Abonents":[{"Id":"a1","Title":"One"}]})"),
      20);
}

// Rows first to first + count - 1. Every member follows from i alone, so two answers that overlap
// carry identical text for the shared rows, which Soak relies on.
QString SystemAnswer(int first, int count) {
  QStringList rows;
  for (int i = first; i < first + count; ++i)
    rows << QStringLiteral(R"({"EventId":%1,"EventTimestamp":"%2","ThreadId":%3,"ServerRole":"%4",)"
                           R"("Message":"line %1 of the server's log","Level":%5})")
                .arg(i)
                .arg(Stamp(i))
                .arg(i % 16)
                .arg(i % 2 ? "B" : "A")
                .arg(i % 6);
  return "{\"Logs\":[" + rows.join(',') + "]}";
}

// The first call builds all four answers, whichever kind is asked for, and they stay until exit.
// Both load benchmarks call this before their timed loop, so building is not measured. `kind` must
// be 0 to 3.
const QString& Answer(int kind) {
  static const QString answers[] = {AuditAnswer(), LogsAnswer(), StatisticsAnswer(), SystemAnswer(0, kRows)};
  return answers[kind];
}

// The numbering has to match the order of the array in Answer() and of `kinds` in main; otherwise
// a model would be fed another kind's answer.
std::unique_ptr<LogTableModel> Make(int kind) {
  switch (kind) {
    case 0: return std::make_unique<AuditModel>();
    case 1: return std::make_unique<LogsModel>();
    case 2: return std::make_unique<StatisticsModel>();
    default: return std::make_unique<SystemLogModel>(LogErrorReporter());
  }
}

void Load_Own(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const QString& text = Answer(kind);
  // One model serves all iterations, so loads after the first start from a model that has already
  // been loaded.
  std::unique_ptr<LogTableModel> model = Make(kind);
  int result = 0;
  QObject::connect(model.get(), &LogTableModel::jsonDataLoaded, [&](int rows) { result = rows; });
  for (auto _ : state) {
    // Cleared so that the wait below ends on this load's signal and not on the previous count.
    result = 0;
    // Every step of the GUI thread from the call to the rows taken, the call itself included.
    bench::StepWatch watch;
    watch.Start();
    model->loadJsonData(text);
    while (result == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);  // sleeps, no spin
    g_longestGuiStepMs = std::max(g_longestGuiStepMs, watch.Stop());
    if (result != kRows) state.SkipWithError("rows missing");
  }
}

// One row shape for all four kinds: members a kind lacks leave their part empty or zero.
struct PeerRow {
  quint64 id = 0;
  QDateTime time;
  QString a, b, c, d;
  qint64 n = 0;
};

void Load_Peer(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  // fromJson takes bytes, so the conversion to UTF-8 is done once, outside the timing.
  const QByteArray text = Answer(kind).toUtf8();
  const QString key = kind == 2 ? QStringLiteral("ConnectionStatistics") : QStringLiteral("Logs");
  const QString timeKey = kind == 2 ? QStringLiteral("CreationTimestamp") : QStringLiteral("EventTimestamp");
  for (auto _ : state) {
    const QJsonArray array = QJsonDocument::fromJson(text).object().value(key).toArray();
    std::vector<PeerRow> rows;
    rows.reserve(static_cast<std::size_t>(array.size()));
    for (const QJsonValue& value : array) {
      const QJsonObject o = value.toObject();
      PeerRow row;
      row.id = static_cast<quint64>(o.value("EventId").toInteger());
      // The first 19 characters drop the milliseconds: "2024/05/06 00:00:05.000" is read as
      // "2024/05/06 00:00:05".
      row.time = QDateTime::fromString(o.value(timeKey).toString().left(19), QStringLiteral("yyyy/MM/dd hh:mm:ss"));
      // fromString gives local time; setting the zone keeps the clock reading and makes it UTC.
      row.time.setTimeZone(QTimeZone::utc());
      // An absent member reads as an empty string, so each sum holds just what the kind has: the
      // author for audit rows, the message for system rows, the connection id for statistics.
      row.a = o.value("AuthorUserName").toString() + o.value("Message").toString() + o.value("ConnectionId").toString();
      row.b = o.value("WorkstationId").toString() + o.value("Abonent").toObject().value("Title").toString();
      row.c = o.value("Reason").toString() + o.value("Connection").toObject().value("Title").toString() +
              o.value("CreationAuthor").toString();
      row.d = o.value("ActionType").toString() + o.value("VariableType").toString() + o.value("ServerRole").toString();
      // Absent numbers read as 0: system row 17 gives 1 + 5 = 6, statistics row 17 gives its 17
      // seconds.
      row.n = o.value("ThreadId").toInteger() + o.value("Level").toInteger() + o.value("ActiveTimeS").toInteger();
      rows.push_back(std::move(row));
    }
    benchmark::DoNotOptimize(rows.data());
  }
}

// Made on first use and removed with its files at exit; the two exports use different names in it.
QTemporaryDir& Scratch() {
  static QTemporaryDir dir;
  return dir;
}

void Xlsx_Own(benchmark::State& state) {
  AuditModel model;
  // Parsed before the loop, so only the export is timed.
  model.setJsonData(Answer(0));
  const QString path = Scratch().filePath("own.xlsx");
  for (auto _ : state)
    if (model.writeXslxFile(path) != 0) state.SkipWithError("export failed");
}

void Xlsx_Peer(benchmark::State& state) {
  AuditModel model;
  model.setJsonData(Answer(0));
  const QByteArray path = QFile::encodeName(Scratch().filePath("peer.xlsx"));
  for (auto _ : state) {
    lxw_workbook* book = workbook_new(path.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Audit");
    lxw_format* text = workbook_add_format(book);
    lxw_format* time = workbook_add_format(book);
    format_set_num_format(time, "yyyy-mm-dd hh:mm:ss");
    worksheet_merge_range(sheet, 0, 0, 0, 3, "EVENTS", nullptr);
    for (int row = 0; row < model.rowCount(); ++row) {
      const AuditLogRecord& r = model.record(row);
      const QDateTime local = r.eventTimestamp.toLocalTime();
      lxw_datetime when{local.date().year(), local.date().month(),  local.date().day(),
                        local.time().hour(), local.time().minute(), static_cast<double>(local.time().second())};
      // Rows count from 0: the title takes row 0, row 1 stays empty and record 0 lands in row 2.
      const auto at = static_cast<lxw_row_t>(row + 2);
      worksheet_set_row(sheet, at, 30, nullptr);
      worksheet_write_datetime(sheet, at, 0, &when, time);
      worksheet_write_string(sheet, at, 1, r.authorUserName.toUtf8().constData(), text);
      worksheet_write_string(sheet, at, 2, AuditModel::GenerateAuditEventDescription(r).toUtf8().constData(), text);
      worksheet_write_string(sheet, at, 3, r.reason.toUtf8().constData(), text);
    }
    // Closing writes the file and frees the workbook with its sheet and formats, so it belongs in
    // the timing and must come last.
    if (workbook_close(book) != LXW_NO_ERROR) state.SkipWithError("peer export failed");
  }
}

// A high-water mark for the whole process, in kB on Linux; it never falls.
long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long CurrentRssKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    // The second field is the resident size in pages; a failed read counts as 0.
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  // Pages of 4 kB: 25,000 pages are 100,000 kB.
  return resident * 4;
}

// 24 hours of pulls every 60 seconds, one line a second, each pull bringing its start second again.
void Soak() {
  SystemLogModel model{LogErrorReporter()};
  model.setJsonData(SystemAnswer(0, 60));
  // Taken after the first pull, so the growth leaves out those 60 rows and the model itself.
  const long before = CurrentRssKb();
  int sent = 60;
  for (int pull = 1; pull < 24 * 60; ++pull) {
    // Pull 1 brings rows 59 to 119: 59 is the repeat, 60 to 119 are new. Hence 60 are added to
    // `sent`, which ends at 60 + 1439 * 60 = 86,400.
    model.addJsonData(SystemAnswer(pull * 60 - 1, 61));
    sent += 60;
  }
  std::printf("logmodels soak: %d rows held, %d distinct lines sent, RSS growth %ld kB\n", model.rowCount(), sent,
              CurrentRssKb() - before);
}

}  // namespace

int main(int argc, char** argv) {
  // Needed before any load: Load_Own waits in this application's event loop.
  QCoreApplication app(argc, argv);
  const char* kinds[] = {"audit", "logs", "statistics", "systemlog"};
  for (int kind = 0; kind < 4; ++kind)
    bench::Compare(std::string("load_") + kinds[kind], Load_Own, "qjsondocument", Load_Peer,
                   [kind](benchmark::internal::Benchmark* b) { b->Arg(kind)->Unit(benchmark::kMillisecond); },
                   {bench::Measure::Wall, bench::kRounds, 0.05});
  bench::Compare("xlsx", Xlsx_Own, "libxlsxwriter", Xlsx_Peer,
                 [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); });
  return bench::RunKeeping(argc, argv, [&](const KeepingReporter& reporter) {
    double worst = 0;
    for (int kind = 0; kind < 4; ++kind) {
      // The benchmark library appends the argument to the name, giving "load_audit/0" for kind 0.
      const auto r = reporter.Paired(std::string("load_") + kinds[kind] + "/" + std::to_string(kind));
      if (r) std::printf("logmodels load %s: %.3f of the peer's time\n", kinds[kind], *r);
      // The ratio line reports the worst kind: 0.4, 0.6, 0.5 and 0.3 give 0.6. A kind without a
      // result is passed over.
      if (r) worst = std::max(worst, *r);
    }
    std::printf("logmodels longest GUI-thread step of a load: %.1f ms\n", g_longestGuiStepMs);
    // Runs after the paired rounds, so it cannot disturb their times, and before the peak is read,
    // so the peak includes it.
    Soak();
    std::printf("logmodels peak RSS: %ld kB\n", PeakRssKb());
    // A `worst` still at 0 means no kind gave a ratio, and an empty value is passed on instead of
    // a 0 that would look like a win.
    PrintRatio("logmodels.load_vs_qjsondocument", worst > 0 ? std::optional<double>(worst) : std::nullopt);
    PrintRatio("logmodels.xlsx_vs_libxlsxwriter", reporter.Paired("xlsx"));
  });
}
