/*
 * Feeds the log viewer's list and edits the debug log's settings file. A record arrives in
 * OnRecord, is formatted and queued under m_queueMutex; the first of a batch posts a call that
 * starts a timer on the GUI thread, and TakeQueuedRecords then moves the batch into m_records,
 * which m_filter narrows for display. Setting changes go the other way: the setters build an edit
 * and WriteSettings hands it to one worker thread, whose failures come back through m_calls. No
 * record flows before init has taken a sniffer.
 */
#include "uicommon/UiDebugLogger.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QVariantMap>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/DebugLogLine.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "uicommon/QtConv.h"

namespace QtCommon {

namespace {

// Long enough to gather a storm into one insertion, short enough to look immediate.
constexpr int kBatchMs = 10;
// The one key all write jobs share, so that Wait on it covers each of them.
constexpr unsigned long kWriteWorkflow = 1;

}  // namespace

UiDebugLogger::UiDebugLogger() : UiDebugLogger(Environment()->DebugLog()) {}

UiDebugLogger::UiDebugLogger(std::shared_ptr<IDebugLog> log) : m_log(std::move(log)) {
  // Both models are members. Were the QML engine to take ownership, its garbage collector could
  // delete them.
  QQmlEngine::setObjectOwnership(&m_records, QQmlEngine::CppOwnership);
  QQmlEngine::setObjectOwnership(&m_filter, QQmlEngine::CppOwnership);
  m_filter.setSourceModel(&m_records);
  m_filter.setFilterCaseSensitivity(Qt::CaseInsensitive);
  m_filter.setFilterKeyColumn(0);
  m_filter.setFilterRole(Qt::DisplayRole);
  m_batchTimer.setSingleShot(true);
  m_batchTimer.setInterval(kBatchMs);
  connect(&m_batchTimer, &QTimer::timeout, this, [this] { TakeQueuedRecords(); });

  if (m_log) m_settingsPath = m_log->GetLogSettingsPath();
  if (m_settingsPath.empty()) return;
  JSON::Value root;
  ErrInfo err = ERR_INFO();
  // A small file read once while the interface is built; every later read is the writer's.
  if (DebugLogSettings::ReadFile(m_settingsPath, root, err) != DebugLogSettings::FileState::Read) return;
  m_loggingLevel = DebugLogSettings::ReadLevel(root);
  for (const IDebugLog::LogStatesData& state : DebugLogSettings::ReadStates(root))
    m_logStates.append(QVariantMap{{"id", stdWToQString(state.id)}, {"enabled", state.enabled}});
  // Set only after a successful read: canEditDebugLogSettings depends on it, and each write takes
  // it as its fallback.
  m_settings = std::move(root);
}

UiDebugLogger::~UiDebugLogger() {
  // Deliveries stop first, as OnRecord uses members that are about to go.
  if (m_sniffer) m_sniffer->TakeOver({});
  // The user's last edits reach the file before the program ends.
  WaitForSettingsWrites();
  if (m_writer) m_writer->StopThreads();
}

void UiDebugLogger::init(std::unique_ptr<UiDebugLogSniffer> sniffer) {
  if (m_sniffer) m_sniffer->TakeOver({});
  m_sniffer = std::move(sniffer);
  {
    // Lines queued from the former sniffer must not join the new list.
    std::lock_guard lock(m_queueMutex);
    m_queued.clear();
  }
  QStringList texts;
  if (m_sniffer) {
    const std::deque<IDebugLog::LogItem> taken =
        m_sniffer->TakeOver([this](const IDebugLog::LogItem& record) { OnRecord(record); });
    // Formatted outside the sniffer's lock; later records wait in the queue meanwhile.
    texts.reserve(static_cast<qsizetype>(taken.size()));
    for (const IDebugLog::LogItem& record : taken) texts.append(stdWToQString(DbgLogFormatRecord(record, true, true)));
  }
  m_records.setStringList(texts);
}

void UiDebugLogger::OnRecord(const IDebugLog::LogItem& record) {
  QString text = stdWToQString(DbgLogFormatRecord(record, true, true));
  bool first = false;
  {
    // Formatting is done before the lock, which is held only for the push and the trim.
    std::lock_guard lock(m_queueMutex);
    first = m_queued.empty();
    m_queued.push_back(std::move(text));
    if (m_queued.size() > static_cast<std::size_t>(kMaxRows)) m_queued.pop_front();
  }
  // Records that find the queue non-empty rely on the call already posted. The timer belongs to
  // the GUI thread and so is started there, not here.
  if (first) {
    m_calls.Post([this] {
      if (!m_batchTimer.isActive()) m_batchTimer.start();
    });
  }
}

std::size_t UiDebugLogger::QueuedRecordCount() const {
  std::lock_guard lock(m_queueMutex);
  return m_queued.size();
}

void UiDebugLogger::TakeQueuedRecords() {
  std::deque<QString> batch;
  {
    std::lock_guard lock(m_queueMutex);
    // Emptying the queue by a swap makes the next record the first of a new batch.
    batch.swap(m_queued);
  }
  if (batch.empty()) return;
  // One by one, each record would first cut the list to kMaxRows - 1 rows: the end state keeps
  // the newest kMaxRows of the old rows and the batch together.
  const int incoming = static_cast<int>(batch.size());
  const int rows = m_records.rowCount();
  // After init with 12000 lines and a batch of 5, excess is 2005: the oldest 2005 rows go, leaving
  // 9995, and 5 join, which makes 10000.
  const int excess = rows + incoming - kMaxRows;
  int skipped = 0;
  if (excess > 0) {
    const int removeOld = std::min(excess, rows);
    if (removeOld > 0) m_records.removeRows(0, removeOld);
    skipped = excess - removeOld;
  }
  const int first = m_records.rowCount();
  const int count = incoming - skipped;
  if (!m_records.insertRows(first, count)) return;  // refused: the records are dropped
  for (int i = 0; i < count; ++i)
    m_records.setData(m_records.index(first + i), batch[static_cast<std::size_t>(skipped + i)], Qt::EditRole);
}

void UiDebugLogger::setDebugLogFilterString(const QString& filter_str) {
  // The early return avoids a signal without a change, which could loop in a two-way binding.
  if (filter_str == m_filterString) return;
  m_filterString = filter_str;
  m_filter.setFilterFixedString(m_filterString);
  emit debugLogFilterStringChanged();
}

void UiDebugLogger::clearDebugLogRecords() { m_records.setStringList({}); }

bool UiDebugLogger::canEditDebugLogSettings() const { return m_settings.has_value() && !m_settingsPath.empty(); }

void UiDebugLogger::setDebugLogStates(const QVariantList& states) {
  if (states == m_logStates) return;
  // Kept even when the file cannot be edited, so the getter returns the new states for this run.
  m_logStates = states;
  if (!canEditDebugLogSettings()) return;
  std::vector<IDebugLog::LogStatesData> written;
  for (const QVariant& element : states) {
    const QVariantMap map = element.toMap();
    if (map.isEmpty()) continue;
    const QString id = map.value("id").toString();
    if (id.isEmpty()) continue;
    written.push_back({qToStdWString(id), map.value("enabled", false).toBool()});
  }
  DebugLogSettings::Edit edit;
  edit.states = std::move(written);
  WriteSettings(std::move(edit));
}

void UiDebugLogger::setDebugLogLevel(int level) {
  if (level == m_loggingLevel) return;
  m_loggingLevel = level;
  if (!canEditDebugLogSettings()) return;
  DebugLogSettings::Edit edit;
  edit.level = level;
  WriteSettings(std::move(edit));
}

void UiDebugLogger::WriteSettings(DebugLogSettings::Edit edit) {
  if (!m_writer) {
    m_writer = std::make_unique<os::BackgroundWorker>(L"DebugLogSettingsWriter");
    m_writer->StartThreads(1);
  }
  // The job runs on the worker, so it gets copies of the path and settings instead of reading
  // those members there. One thread keeps the writes in the order asked.
  m_writer->AddJob(kWriteWorkflow, [this, path = m_settingsPath, fallback = *m_settings, edit = std::move(edit)] {
    ErrInfo err = DebugLogSettings::Rewrite(path, fallback, edit);
    if (err.IsOk()) return;
    const QString text = stdWToQString(err.GetErrorTextShort());
    // The error itself goes to the debug log when `err` ends here, unsilenced.
    m_calls.Post([this, text] { ReportWriteFailure(text); });
  });
}

void UiDebugLogger::ReportWriteFailure(const QString& text) {
  if (m_onWriteFailure)
    m_onWriteFailure(
        QCoreApplication::translate("QtCommon::UiDebugLogger", "The debug-log settings could not be saved: %1")
            .arg(text));
}

void UiDebugLogger::WaitForSettingsWrites() {
  if (m_writer) m_writer->Wait(kWriteWorkflow);
}

void UiDebugLogger::copyDebugAllLogRecordsToClipboard() {
  if (m_records.rowCount() == 0) return;
  ToClipboard(m_records.stringList());
}

void UiDebugLogger::copyDebugLogRecordsToClipboard(int from, int to) {
  const int count = m_filter.rowCount();
  // For 10 rows, 2 to 4 copies rows 2, 3 and 4. A `from` beyond `to` copies nothing and leaves the
  // clipboard as it was.
  const int first = std::clamp(from, 0, count);
  // `to` is the last row wanted; computed wide so that INT_MAX does not overflow.
  const int end = static_cast<int>(std::clamp(static_cast<long long>(to) + 1, 0LL, static_cast<long long>(count)));
  QStringList texts;
  for (int row = first; row < end; ++row) texts.append(m_filter.index(row, 0).data(Qt::DisplayRole).toString());
  ToClipboard(texts);
}

void UiDebugLogger::ToClipboard(const QStringList& texts) {
  // The clipboard needs a QGuiApplication; under a plain QCoreApplication nothing is copied.
  if (texts.isEmpty() || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(texts.join('\n'), QClipboard::Clipboard);
}

QStringList UiDebugLogger::getAllDebugLogStreamIds() const {
  QStringList ids;
  if (m_log) m_log->EnumerateLogStreamIds([&ids](const std::wstring& id) { ids.append(stdWToQString(id)); });
  return ids;
}

}  // namespace QtCommon
