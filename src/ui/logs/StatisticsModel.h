// The connection statistics: one row per intercom connection a query service reported, with the
// page's totals, the filter choices of creators, deleters and abonent titles, the service list
// and the workbook. Published as "_statistics_model".
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QString>
#include <string>
#include <vector>

#include "ui/data/LanguageHook.h"
#include "ui/logs/LogSortModel.h"
#include "ui/logs/StatisticsRecords.h"

namespace TolVoder::Ui {

// Holds the rows in m_records and supplies the base table with them through the protected
// overrides. The totals are not stored: each getter works them out from m_records, so replacing
// the rows is enough to change them, and the signals only tell QML to read again. The three name
// sets are stored, and AfterLoad adds to them.
class StatisticsModel : public ServiceLogTableModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(int totalConnections READ totalConnections NOTIFY totalConnectionsChanged)
  Q_PROPERTY(int totalConnectionsCreated READ totalConnectionsCreated NOTIFY totalConnectionsCreatedChanged)
  Q_PROPERTY(int totalConnectionsDeleted READ totalConnectionsDeleted NOTIFY totalConnectionsDeletedChanged)
  Q_PROPERTY(QString totalActiveTime READ totalActiveTime NOTIFY totalActiveTimeChanged)
  Q_PROPERTY(QString xlsxFileName READ xlsxFileName NOTIFY xlsxFileNameChanged)
  Q_PROPERTY(QVariantList creationUsers READ creationUsers NOTIFY creationUsersChanged)
  Q_PROPERTY(QVariantList deletionUsers READ deletionUsers NOTIFY deletionUsersChanged)
  Q_PROPERTY(QVariantList abonentsTitles READ abonentsTitles NOTIFY abonentsTitlesChanged)

 public:
  explicit StatisticsModel(std::wstring storageRoot = {}, QObject* parent = nullptr);
  ~StatisticsModel() override;

  Q_INVOKABLE QList<int> getRoles() const;
  int getRowHeight(int row) const override;

  int totalConnections() const { return RecordCount(); }
  int totalConnectionsCreated() const;
  int totalConnectionsDeleted() const;
  QString totalActiveTime() const;
  QString xlsxFileName() const { return m_xlsxFileName; }
  QVariantList creationUsers() const;
  QVariantList deletionUsers() const;
  QVariantList abonentsTitles() const;

  // Static, as is getFmtDuration, so texts can be made from a record alone, without a model.
  static QVariant RoleValue(const ConnectionsStatistics& record, int role);
  static QString getFmtDuration(std::uint64_t seconds);

 signals:
  void columnsFilterChanged();
  void totalConnectionsChanged();
  void totalConnectionsCreatedChanged();
  void totalConnectionsDeletedChanged();
  void totalActiveTimeChanged();
  void xlsxFileNameChanged();
  void creationUsersChanged();
  void deletionUsersChanged();
  void abonentsTitlesChanged();

 protected:
  int RecordCount() const override { return static_cast<int>(m_records.size()); }
  // `record` is an index into m_records, not a table row, and it is not checked; it must be below
  // RecordCount().
  QVariant RecordValue(std::size_t record, int role) const override { return RoleValue(m_records[record], role); }
  std::shared_ptr<const LogAnswer> HeldRecords() const override;
  void TakeAnswer(LogAnswer& answer) override;
  void AfterLoad(LogAnswer& answer) override;
  LogWorkbook MakeWorkbook() const override;
  // Stores the path without a signal; ExportEnded sends it once the export finishes with status 0.
  void ExportStarting(const QString& path) override { m_xlsxFileName = path; }
  void ExportEnded(int status) override {
    if (status == 0) emit xlsxFileNameChanged();
  }

 private:
  // The filter choices begin with a translated "All".
  LanguageHook m_languageHook{[this] {
    // The getters translate "All" at each call, so reading them again is enough; the sets hold
    // names from the records and do not change with the language.
    emit creationUsersChanged();
    emit deletionUsersChanged();
    emit abonentsTitlesChanged();
  }};
  // Replaced as a whole by TakeAnswer, so an index into it is valid only until the next load.
  std::vector<ConnectionsStatistics> m_records;
  QString m_xlsxFileName;
  // This set and the next two gather names over all loads, without duplicates and in no defined
  // order; the getters sort them before numbering.
  QSet<QString> m_creationUsers;
  QSet<QString> m_deletionUsers;
  QSet<QString> m_abonentsTitles;
  std::wstring m_storageRoot;
};

// Gives QML a source property of the concrete model type and passes the model on to the base
// class, which does the sorting. REQUIRED makes QML set the source when it creates the object.
class StatisticsSortModel : public LogSortModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(TolVoder::Ui::StatisticsModel* sourceStatisticsModel READ sourceStatisticsModel WRITE
                 setSourceStatisticsModel NOTIFY sourceStatisticsModelChanged REQUIRED)

 public:
  explicit StatisticsSortModel(QObject* parent = nullptr) : LogSortModel(parent) {}
  StatisticsModel* sourceStatisticsModel() const { return m_model; }
  void setSourceStatisticsModel(StatisticsModel* model) {
    m_model = model;
    SetLogModel(model);
  }

 signals:
  void sourceStatisticsModelChanged();

 private:
  // A plain pointer that this class does not delete; null until a source is set.
  StatisticsModel* m_model = nullptr;
};

// {"string": "All", "number": 0} and each non-empty text numbered from 1, in the given order.
QVariantList NumberedTitles(const QStringList& titles, const QString& all);

}  // namespace TolVoder::Ui
