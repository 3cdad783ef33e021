/*
 * Reads event-log answers into records, holds them for a table model and exports them as a
 * workbook. A whole load replaces the held records through TakeAnswer, with AfterLoad announcing
 * the result, while a pulled step goes through Append, which drops lines already held and adds the
 * rest at the end. Table cells, sort keys and the per-server filter take their values from
 * RoleValue, so a change there reaches all three. getLastRefreshedTimestamp gives the last held
 * line's second, and the check for repeats in Append exists because a step starting there overlaps
 * the log.
 */
#include "ui/logs/SystemLogModel.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimeZone>
#include <iterator>

#include "brain/RedundancyTypes.h"
#include "ui/logs/LogReading.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {
namespace {

using Col = SystemLogModelRole;
using TolvaneCommon::Ui::ServerRedundancyRole;
using TooManyRecords = SystemLogEvents::RestApi::AdditionalMessage::TooManyRecords;
constexpr int R(Col role) { return static_cast<int>(role); }
// A free function has no tr() of its own, so the context is spelled out; it must equal the one in
// the QT_TRANSLATE_NOOP marks or the lookup finds no translation.
QString Tr(const char* text) { return QCoreApplication::translate("SystemLogModel", text); }

ColumnHeaders Columns() {
  return {LogColumn(R(Col::EventTimestamp), "SystemLogModel", QT_TRANSLATE_NOOP("SystemLogModel", "Event Timestamp")),
          LogColumn(R(Col::ThreadId), "SystemLogModel", QT_TRANSLATE_NOOP("SystemLogModel", "Thread id")),
          LogColumn(R(Col::Message), "SystemLogModel", QT_TRANSLATE_NOOP("SystemLogModel", "Message")),
          LogColumn(R(Col::LevelDisplay), "SystemLogModel", QT_TRANSLATE_NOOP("SystemLogModel", "Level"))};
}

// ServerRole gets no name in this list, yet RoleValue answers it, since SystemLogSortModel asks
// for it by number.
LogTableLayout Layout() {
  return MakeLogLayout<SystemLogs>(Columns(),
                                   {{Col::EventTimestamp, "eventTimestamp"},
                                    {Col::ThreadId, "threadId"},
                                    {Col::Message, "message"},
                                    {Col::LevelDisplay, "levelDisplay"},
                                    {Col::Level, "level"},
                                    {Col::VisualType, "visualType"}},
                                   Col::VisualType, {R(Col::Message)}, 23);
}

// Fields that form no real date or time, such as month 0 or 31 February, give a null QDateTime,
// which toString turns into empty text.
QDateTime Utc(const DateTime::UnpackedValue& time) {
  const QDateTime value(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second),
                        QTimeZone::utc());
  return value.isValid() ? value : QDateTime();
}

// A line's every field, for finding one that a pull brought again.
QString LineKey(const SystemLogRecord& r) {
  // The separator keeps neighbouring numbers apart: event 1 at second 23 and event 12 at second 3
  // would otherwise both begin with 123. Time counts in whole seconds here, so lines that differ
  // only in milliseconds share a key. A field added to SystemLogRecord has to be added here too,
  // or lines differing only in it count as repeats.
  return QString::number(r.eventId) + QLatin1Char('\x1f') + QString::number(r.eventTimestamp.toSecsSinceEpoch()) +
         QLatin1Char('\x1f') + QString::number(r.threadId) + QLatin1Char('\x1f') +
         QString::number(static_cast<int>(r.serverRole)) + QLatin1Char('\x1f') + QString::number(r.level) +
         QLatin1Char('\x1f') + r.message;
}

}  // namespace

bool SystemLogRecord::SetFromJson(const JSON::Value& line) {
  eventId = LogJson::Unsigned(line, L"EventId");
  eventTimestamp = LogJson::Time(line, L"EventTimestamp");
  const std::uint64_t thread = LogJson::Unsigned(line, L"ThreadId");
  // A number beyond 32 bits becomes 0 instead of being cut: 4294967297 would otherwise turn into
  // thread 1.
  threadId = thread <= 0xFFFFFFFFu ? static_cast<std::uint32_t>(thread) : 0;
  const QString role = LogJson::Text(line, L"ServerRole");
  serverRole = TolvaneCommon::Ui::ServerRedundancyRoleConv.Forward(Redundancy::Str2RedundancyRole(role.toStdWString()));
  message = LogJson::Text(line, L"Message");
  // -1 stands for no level. It stays when the value is missing, is not an integer or lies outside
  // -1 to 5, so a 7 is shown as a line without level and falls under the filter's no-level switch.
  level = -1;
  if (const JSON::Value* value = LogJson::Member(line, L"Level"); value != nullptr && value->Type() == JSON::Type_Int) {
    const auto number = static_cast<long>(*value);
    if (number >= -1 && number <= 5) level = static_cast<std::int32_t>(number);
  }
  return true;
}

bool SystemLogs::SetFromJson(const JSON::Value& answer) {
  bool whole = true;
  // An answer may carry remarks alone; without "Logs" the records and lost keep their values and
  // the result depends on the remarks.
  if (LogJson::Member(answer, L"Logs") != nullptr) {
    records.clear();
    lost = ReadLogArray(answer, L"Logs", records,
                        [](SystemLogRecord& record, const JSON::Value& line) { return record.SetFromJson(line); });
    whole = lost == 0;
  }
  const JSON::Value* remarks = LogJson::Member(answer, L"Messages");
  if (remarks == nullptr) return whole;
  if (remarks->Type() != JSON::Type_Array) return false;
  for (std::size_t i = 0; i < remarks->ArraySize(); ++i) {
    const JSON::Value& element = (*remarks)[static_cast<unsigned long>(i)];
    const JSON::Value* type = LogJson::Member(element, L"Type");
    TooManyRecords remark;
    bool read = false;
    // Only type 0 is read as TooManyRecords. A remark of another type is reported as unread and
    // makes the result false, even when all log lines were read.
    if (type != nullptr && type->Type() == JSON::Type_Int && static_cast<long>(*type) == 0) {
      // Caught per element, so one malformed remark does not end the loop before the remaining
      // ones are read.
      try {
        read = remark.SetFromJson(element);
      } catch (const std::exception&) {
        read = false;
      }
    }
    // A remark of another kind or unreadable is left out; the others are still reported.
    if (read) messages.push_back(remark);
    else RestHelper::detail::ReportUnreadElement(i, "unreadable remark");
    whole = whole && read;
  }
  return whole;
}

QString AdditionalMessage::toString(const TooManyRecords& remark) {
  const auto local = [](const DateTime::UnpackedValue& time) {
    const QDateTime utc = Utc(time);
    return utc.isValid() ? utc.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString();
  };
  return QStringLiteral("Too many rows are going to be loaded. Cropping to %1 records from %2 until %3")
      .arg(remark.RowsLimit)
      .arg(local(remark.LoadedFromDateTime), local(remark.LoadedUntilDateTime));
}

SystemLogModel::SystemLogModel(LogErrorReporter reporter, QObject* parent) : LogTableModel(Layout(), parent) {
  setErrorReporter(std::move(reporter));
}

// Has to wait here and not leave it to the base: by the time a base destructor runs, m_logs is
// destroyed and the overrides of this class no longer apply.
SystemLogModel::~SystemLogModel() { WaitForWorkers(); }

// The cast holds because the layout is made for SystemLogs. Swapping avoids copying the lines and
// leaves the former ones in the answer, to be released with it.
void SystemLogModel::TakeAnswer(LogAnswer& answer) {
  auto& logs = static_cast<SystemLogs&>(answer);
  m_logs.records.swap(logs.records);
  m_logs.messages.swap(logs.messages);
}

void SystemLogModel::ReportRemarks(const SystemLogs& answer) const {
  for (const TooManyRecords& remark : answer.messages) Report(AdditionalMessage::toString(remark), ErrorType::Warning);
}

// Reads the remarks from m_logs, not from the parameter, because TakeAnswer has swapped them over;
// it must have run before.
void SystemLogModel::AfterLoad(LogAnswer&) {
  emit loadedCountChanged();
  ReportRemarks(m_logs);
}

int SystemLogModel::Append(SystemLogs& answer) {
  ReportLost(answer);
  if (answer.records.empty()) return RecordCount();
  // The pull's interval starts at the last held line's whole second, inclusive: the lines of that
  // second come again. Only those already held are skipped; a line sent twice anew stays twice.
  QHash<QString, int> held;
  // Walks back from the newest line and counts each key at or after its time, stopping at the
  // first earlier line, so the cost depends on the last second and not on the log's length. Lines
  // without a valid time are passed over. If the newest line itself has none, there is no start to
  // stop at and all lines with a valid time are counted.
  if (!m_logs.records.empty()) {
    const QDateTime start = m_logs.records.back().eventTimestamp;
    for (auto it = m_logs.records.rbegin(); it != m_logs.records.rend(); ++it) {
      if (it->eventTimestamp.isValid() && start.isValid() && it->eventTimestamp < start) break;
      if (it->eventTimestamp.isValid() && (!start.isValid() || it->eventTimestamp >= start)) ++held[LineKey(*it)];
    }
  }
  std::vector<SystemLogRecord> fresh;
  fresh.reserve(answer.records.size());
  // Each held copy cancels one incoming copy. With a and b held in the last second and a, b, b, c
  // arriving, the first a and b use up their counts, while the second b and c are added.
  for (SystemLogRecord& record : answer.records) {
    if (!held.isEmpty()) {
      const auto found = held.find(LineKey(record));
      if (found != held.end() && found.value() > 0) {
        --found.value();
        continue;
      }
    }
    fresh.push_back(std::move(record));
  }
  // A step made up of repeats alone inserts nothing and emits no loadedCountChanged.
  if (!fresh.empty()) {
    AppendRecords(fresh.size(), [&] { std::move(fresh.begin(), fresh.end(), std::back_inserter(m_logs.records)); });
    emit loadedCountChanged();
  }
  ReportRemarks(answer);
  return RecordCount();
}

int SystemLogModel::addJsonData(const QString& content) {
  std::unique_ptr<LogAnswer> answer = ReadNow(content);
  if (!answer) return -1;
  return Append(static_cast<SystemLogs&>(*answer));
}

bool SystemLogModel::pullJsonData(const QString& content) { return PullUtf8(content.toStdString()); }

bool SystemLogModel::PullUtf8(std::string content) {
  // A null answer is passed on as -1, the same result addJsonData gives for text it can't read.
  return StartLoad(std::move(content), [this](LogAnswer* answer) {
    return answer != nullptr ? Append(static_cast<SystemLogs&>(*answer)) : -1;
  });
}

QString SystemLogModel::getLastRefreshedTimestamp() const {
  if (m_logs.records.empty() || !m_logs.records.back().eventTimestamp.isValid()) return {};
  // Given in UTC and cut to the second: a last line at 12:00:05.900 yields 12:00:05, so a pull
  // from there brings that line again for Append to drop. Empty without records or when the last
  // one has no valid time.
  return m_logs.records.back().eventTimestamp.toUTC().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Static and dependent on the record alone, so SortKeys can use it on a SystemLogs that belongs to
// no model. Level stays a number for filtering, while LevelDisplay is its text.
QVariant SystemLogModel::RoleValue(const SystemLogRecord& r, int role) {
  switch (role) {
    case R(Col::EventTimestamp): {
      const QVariant text = LocalTimeText(r.eventTimestamp);
      return text.isValid() ? text : QVariant(QString());
    }
    case R(Col::ThreadId): return QString::number(r.threadId);
    case R(Col::ServerRole): return static_cast<int>(r.serverRole);
    case R(Col::Message): return r.message;
    case R(Col::LevelDisplay):
      return TolvaneCommon::Ui::EnumConvert::toString(static_cast<TolvaneCommon::Ui::DbgLevel>(r.level));
    case R(Col::Level): return r.level;
    default: return {};
  }
}

LogSortKeys SystemLogs::SortKeys(int role) const { return ReadLogSortKeys(records, role, &SystemLogModel::RoleValue); }

// A copy of the lines without the remarks; later changes to m_logs do not reach it.
std::shared_ptr<const LogAnswer> SystemLogModel::HeldRecords() const {
  auto held = std::make_shared<SystemLogs>();
  held->records = m_logs.records;
  return held;
}

LogWorkbook SystemLogModel::MakeWorkbook() const {
  // One copy of the log shared by both sheets. The row functions hold it by shared pointer, so the
  // workbook can still be written after the model has changed or gone.
  auto records = std::make_shared<const std::vector<SystemLogRecord>>(m_logs.records);
  LogWorkbook book;
  for (const ServerRedundancyRole server : {ServerRedundancyRole::A, ServerRedundancyRole::B}) {
    const QString letter = server == ServerRedundancyRole::A ? Tr(QT_TRANSLATE_NOOP("SystemLogModel", "A"))
                                                             : Tr(QT_TRANSLATE_NOOP("SystemLogModel", "B"));
    LogSheet sheet;
    sheet.name = letter;
    sheet.title = Tr(QT_TRANSLATE_NOOP("SystemLogModel", "SYSTEM LOG, server:")) + QLatin1Char(' ') + letter;
    sheet.widths = {{"A:A", 30}, {"B:B", 10}, {"C:C", 1000}};
    for (const ColumnHeader& column : getColumnDescriptions()) sheet.columnTitles.append(column.shortText);
    // This server's lines, in the model's order, without gaps.
    auto rows = std::make_shared<std::vector<std::size_t>>();
    // Maps sheet rows to log positions: for servers A, B, A the first sheet gets {0, 2} and the
    // second {1}, so row 1 of the first sheet is record 2.
    for (std::size_t i = 0; i < records->size(); ++i)
      if ((*records)[i].serverRole == server) rows->push_back(i);
    sheet.rows = rows->size();
    sheet.row = [records, rows](std::size_t i, XlsxRow& cells) {
      const SystemLogRecord& r = (*records)[(*rows)[i]];
      cells.push_back(XlsxCell::Time(r.eventTimestamp));
      cells.push_back(XlsxCell::Text(QString::number(r.threadId)));
      cells.push_back(XlsxCell::Text(r.message));
      return 30.0;
    };
    // Both servers' count, as far below the header as the whole log is long.
    sheet.footerRow = static_cast<std::uint32_t>(records->size() + 2);
    sheet.footer = RecordsFooter(records->size(), 3);
    book.sheets.push_back(std::move(sheet));
  }
  return book;
}

bool SystemLogSortModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const {
  if (logModel() == nullptr) return false;
  const QModelIndex index = logModel()->index(source_row, 0, source_parent);
  if (!index.isValid()) return false;
  bool ok = false;
  // A value that does not convert to a number leaves ok false and skips that test instead of
  // hiding the row.
  const int server = index.data(static_cast<int>(SystemLogModelRole::ServerRole)).toInt(&ok);
  if (ok && server != static_cast<int>(m_server)) return false;
  const int level = index.data(static_cast<int>(SystemLogModelRole::Level)).toInt(&ok);
  if (ok) {
    // Higher numbers are cut off: with a limit of 2, level 3 is hidden and level 2 stays. A -1 is
    // below such a limit, so lines without level need the separate test that follows.
    if (level > static_cast<int>(m_level)) return false;
    if (level == -1 && !m_noLevel) return false;
  }
  return BaseSortFilterProxyModel::filterAcceptsRow(source_row, source_parent);
}

}  // namespace TolVoder::Ui
