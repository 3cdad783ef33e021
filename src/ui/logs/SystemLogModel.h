// The log lines of both servers as an event-log query service delivers them, read whole or pulled
// in steps, shown as two tables (one per server) through SystemLogSortModel, with the service's
// remarks in the error list and a workbook of a sheet per server. Published as "_system_log_model".
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

#include "rest/SystemLogEvents.h"
#include "ui/logs/LogSortModel.h"
#include "ui/logs/LogTableModel.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

struct SystemLogRecord {
  std::uint64_t eventId = 0;
  QDateTime eventTimestamp;
  std::uint32_t threadId = 0;
  TolvaneCommon::Ui::ServerRedundancyRole serverRole = TolvaneCommon::Ui::ServerRedundancyRole::A;
  QString message;
  std::int32_t level = -1;

  bool SetFromJson(const JSON::Value& line);
  bool operator==(const SystemLogRecord&) const = default;
};

namespace AdditionalMessage {
// "Too many rows are going to be loaded. Cropping to N records from <local from> until <local until>".
QString toString(const SystemLogEvents::RestApi::AdditionalMessage::TooManyRecords& remark);
}  // namespace AdditionalMessage

struct SystemLogs : LogAnswer {
  std::vector<SystemLogRecord> records;
  std::vector<SystemLogEvents::RestApi::AdditionalMessage::TooManyRecords> messages;
  bool SetFromJson(const JSON::Value& answer);
  LogSortKeys SortKeys(int role) const override;
};

class SystemLogModel : public LogTableModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(int loadedCount READ loadedCount NOTIFY loadedCountChanged)

 public:
  explicit SystemLogModel(LogErrorReporter reporter, QObject* parent = nullptr);
  ~SystemLogModel() override;

  // Appends the answer's lines; a line equal to one already held at or after the pulled
  // interval's start second is not added again. -1 for text that is no JSON object.
  Q_INVOKABLE int addJsonData(const QString& content);
  // The same read on a worker; jsonDataLoaded(result) follows.
  Q_INVOKABLE bool pullJsonData(const QString& content);
  // The same for an answer's body as it came (UTF-8).
  bool PullUtf8(std::string content);
  Q_INVOKABLE QString getLastRefreshedTimestamp() const;

  int loadedCount() const { return RecordCount(); }
  static QVariant RoleValue(const SystemLogRecord& record, int role);

 signals:
  void loadedCountChanged();

 protected:
  int RecordCount() const override { return static_cast<int>(m_logs.records.size()); }
  QVariant RecordValue(std::size_t record, int role) const override { return RoleValue(m_logs.records[record], role); }
  std::shared_ptr<const LogAnswer> HeldRecords() const override;
  void TakeAnswer(LogAnswer& answer) override;
  void AfterLoad(LogAnswer& answer) override;
  LogWorkbook MakeWorkbook() const override;

 private:
  int Append(SystemLogs& answer);
  void ReportRemarks(const SystemLogs& answer) const;

  SystemLogs m_logs;
};

class SystemLogSortModel : public LogSortModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(TolVoder::Ui::SystemLogModel* sourceSystemLogModel READ sourceSystemLogModel WRITE setSourceSystemLogModel
                 NOTIFY sourceSystemLogModelChanged REQUIRED)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(TolvaneCommon::Ui::ServerRedundancyRole serverRoleFilter READ serverRoleFilter WRITE setServerRoleFilter
                 NOTIFY serverRoleFilterChanged)
  Q_PROPERTY(TolvaneCommon::Ui::DbgLevel logLevelFilter READ logLevelFilter WRITE setLogLevelFilter NOTIFY
                 logLevelFilterChanged)
  Q_PROPERTY(bool showNoLevelFilter READ showNoLevelFilter WRITE setShowNoLevelFilter NOTIFY showNoLevelFilterChanged)

 public:
  explicit SystemLogSortModel(QObject* parent = nullptr) : LogSortModel(parent) {}
  SystemLogModel* sourceSystemLogModel() const { return m_model; }
  void setSourceSystemLogModel(SystemLogModel* model) {
    m_model = model;
    SetLogModel(model);
  }
  int count() const { return rowCount(); }
  TolvaneCommon::Ui::ServerRedundancyRole serverRoleFilter() const { return m_server; }
  // Refilters at once, as the level filters do.
  void setServerRoleFilter(TolvaneCommon::Ui::ServerRedundancyRole role) {
    ApplyFilter(*this, m_server, role, &SystemLogSortModel::serverRoleFilterChanged);
  }
  TolvaneCommon::Ui::DbgLevel logLevelFilter() const { return m_level; }
  void setLogLevelFilter(TolvaneCommon::Ui::DbgLevel level) {
    ApplyFilter(*this, m_level, level, &SystemLogSortModel::logLevelFilterChanged);
  }
  bool showNoLevelFilter() const { return m_noLevel; }
  void setShowNoLevelFilter(bool show) {
    ApplyFilter(*this, m_noLevel, show, &SystemLogSortModel::showNoLevelFilterChanged);
  }

 signals:
  void sourceSystemLogModelChanged();
  void countChanged();
  void serverRoleFilterChanged();
  void logLevelFilterChanged();
  void showNoLevelFilterChanged();

 protected:
  bool filterAcceptsRow(int source_row, const QModelIndex& source_parent) const override;

 private:
  SystemLogModel* m_model = nullptr;
  TolvaneCommon::Ui::ServerRedundancyRole m_server = TolvaneCommon::Ui::ServerRedundancyRole::A;
  TolvaneCommon::Ui::DbgLevel m_level = TolvaneCommon::Ui::DbgLevel::Everything;
  bool m_noLevel = true;
};

}  // namespace TolVoder::Ui
