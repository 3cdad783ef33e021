// The audit trail: who signed in or out, created, deleted, renamed or re-roled users, changed
// passwords, switched an abonent's database logging or logged in a panel under a taken id; each
// entry described in words. Published as "_audit_model".
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

#include "ui/logs/LogSortModel.h"
#include "ui/logs/LogTableModel.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

struct AuditLogRecord {
  std::uint64_t eventId = 0;
  QDateTime eventTimestamp;  // UTC; invalid when missing or malformed
  QString authorUserId;
  QString authorUserName;
  QString workstationId;
  QString taggedUserId;
  QString taggedUserName;
  QString value;  // the action's own values as JSON text
  TolvaneCommon::Ui::EAuditActionType actionType = TolvaneCommon::Ui::EAuditActionType::Authorization;
  bool succeeded = false;
  QString reason;

  // False for an action name the table does not know; throws for one that is not text.
  bool SetFromJson(const JSON::Value& entry);
};

struct AuditLogs : LogAnswer {
  std::vector<AuditLogRecord> records;
  // "Logs" read entry by entry; false without it.
  bool SetFromJson(const JSON::Value& answer);
  LogSortKeys SortKeys(int role) const override;
};

class AuditModel : public LogTableModel {
  Q_OBJECT
  QML_UNCREATABLE("")
  QML_ELEMENT
  Q_PROPERTY(int loadedCount READ loadedCount NOTIFY loadedCountChanged)

 public:
  explicit AuditModel(QObject* parent = nullptr);
  ~AuditModel() override;

  int loadedCount() const { return RecordCount(); }
  static QVariant RoleValue(const AuditLogRecord& record, int role);
  static QString GenerateAuditEventDescription(const AuditLogRecord& record);
  const AuditLogRecord& record(int row) const { return m_records[RecordOf(row)]; }

 signals:
  void loadedCountChanged();

 protected:
  int RecordCount() const override { return static_cast<int>(m_records.size()); }
  QVariant RecordValue(std::size_t record, int role) const override { return RoleValue(m_records[record], role); }
  std::shared_ptr<const LogAnswer> HeldRecords() const override;
  void TakeAnswer(LogAnswer& answer) override;
  void AfterLoad(LogAnswer&) override { emit loadedCountChanged(); }
  LogWorkbook MakeWorkbook() const override;

 private:
  std::vector<AuditLogRecord> m_records;
};

class AuditSortModel : public LogSortModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(TolVoder::Ui::AuditModel* sourceAuditModel READ sourceAuditModel WRITE setSourceAuditModel NOTIFY
                 sourceAuditModelChanged REQUIRED)

 public:
  explicit AuditSortModel(QObject* parent = nullptr) : LogSortModel(parent) {}
  AuditModel* sourceAuditModel() const { return m_model; }
  void setSourceAuditModel(AuditModel* model) {
    m_model = model;
    SetLogModel(model);
  }

 signals:
  void sourceAuditModelChanged();

 private:
  AuditModel* m_model = nullptr;
};

}  // namespace TolVoder::Ui
