// The log viewer's object for QML: the console's own debug-log lines from start-up on in a list
// model with a text filter, copying to the clipboard, clearing the list, and the logging level
// and stream switches of the debug log's settings file, edited for the next start.
//
// Threads: the object lives on the GUI thread. The debug log's thread only formats a record and
// queues the line (never runs it at once, so a record logged while a row is inserted cannot
// re-enter); the GUI thread takes the queued lines in batches. Settings-file writes run in order
// on a background worker, never on the GUI thread.
#pragma once

#include <QObject>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>
#include <QStringListModel>
#include <QTimer>
#include <QVariantList>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/json/JsonValue.h"
#include "core/BackgroundWorker.h"
#include "uicommon/DebugLogSettingsFile.h"
#include "uicommon/QueuedCalls.h"
#include "uicommon/UiDebugLogSniffer.h"

class IDebugLog;

namespace QtCommon {

class UiDebugLogger : public QObject {
  Q_OBJECT
  Q_PROPERTY(QAbstractItemModel* debugLogFilterModel READ debugLogFilterModel CONSTANT)
  Q_PROPERTY(QString debugLogFilterString READ debugLogFilterString WRITE setDebugLogFilterString NOTIFY
                 debugLogFilterStringChanged)

 public:
  // Once live records flow the list keeps at most this many rows, the newest.
  static constexpr int kMaxRows = 10000;

  // With the environment's debug log (none: nothing to edit, no stream ids).
  UiDebugLogger();
  explicit UiDebugLogger(std::shared_ptr<IDebugLog> log);
  // Stops the deliveries, waits for settings writes still queued, then releases the sniffer.
  ~UiDebugLogger() override;
  UiDebugLogger(const UiDebugLogger&) = delete;
  UiDebugLogger& operator=(const UiDebugLogger&) = delete;

  // Takes the sniffer over: its buffered records become the list (not trimmed), every later
  // record follows. A sniffer held before goes; null leaves the list empty. GUI thread.
  void init(std::unique_ptr<UiDebugLogSniffer> sniffer);

  QStringListModel* debugLogRecordsModel() { return &m_records; }
  QAbstractItemModel* debugLogFilterModel() { return &m_filter; }
  QString debugLogFilterString() const { return m_filterString; }

  // Called on the GUI thread with the text of a settings write that failed (the error itself
  // goes to the debug log); the bridge lists it in the error list.
  void SetWriteFailureHandler(std::function<void(const QString&)> handler) { m_onWriteFailure = std::move(handler); }
  // Returns once every settings write asked for so far has run.
  void WaitForSettingsWrites();
  // Lines handed over by the log's thread and not yet in the list.
  std::size_t QueuedRecordCount() const;

 signals:
  void debugLogFilterStringChanged();

 public slots:
  void setDebugLogFilterString(const QString& filter_str);

 public:
  Q_INVOKABLE void clearDebugLogRecords();
  Q_INVOKABLE bool canEditDebugLogSettings() const;
  Q_INVOKABLE QVariantList getDebugLogStates() const { return m_logStates; }
  Q_INVOKABLE void setDebugLogStates(const QVariantList& states);
  Q_INVOKABLE int getDebugLogLevel() const { return m_loggingLevel; }
  Q_INVOKABLE void setDebugLogLevel(int level);
  Q_INVOKABLE void copyDebugAllLogRecordsToClipboard();
  Q_INVOKABLE void copyDebugLogRecordsToClipboard(int from, int to);
  Q_INVOKABLE QStringList getAllDebugLogStreamIds() const;

 private:
  // The log's thread: the finished line joins the queue; the first of a batch wakes the GUI.
  void OnRecord(const IDebugLog::LogItem& record);
  // GUI thread: the queued lines join the list, as if appended one by one under the row limit.
  void TakeQueuedRecords();
  void WriteSettings(DebugLogSettings::Edit edit);
  void ReportWriteFailure(const QString& text);
  static void ToClipboard(const QStringList& texts);

  std::unique_ptr<UiDebugLogSniffer> m_sniffer;  // first: released last
  QStringListModel m_records;
  QSortFilterProxyModel m_filter;
  QString m_filterString;
  std::wstring m_settingsPath;
  std::int32_t m_loggingLevel = DebugLogSettings::kDefaultLevel;
  QVariantList m_logStates;
  std::optional<JSON::Value> m_settings;
  std::shared_ptr<IDebugLog> m_log;

  mutable std::mutex m_queueMutex;
  std::deque<QString> m_queued;  // at most kMaxRows: older lines would be trimmed anyway
  QueuedCalls m_calls;
  QTimer m_batchTimer;  // lines reach the list in batches, a few each frame

  std::function<void(const QString&)> m_onWriteFailure;
  std::unique_ptr<os::BackgroundWorker> m_writer;  // started by the first write
};

}  // namespace QtCommon
