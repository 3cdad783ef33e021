// The action log: device, abonent and connection changes described in words, with the abonent
// and connection titles seen so far as filter choices, the buttons per panel page, the service
// list and the workbook. Published as "_logs_model".
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMap>
#include <QSet>

#include "ui/data/LanguageHook.h"
#include "ui/logs/LogRecords.h"
#include "ui/logs/LogSortModel.h"

namespace TolVoder::Ui {

class LogsModel : public ServiceLogTableModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(int loadedCount READ loadedCount NOTIFY loadedCountChanged)
  Q_PROPERTY(QVariantList slotsPerPage READ slotsPerPage NOTIFY slotsPerPageChanged)
  Q_PROPERTY(QVariantList abonentsTitles READ abonentsTitles NOTIFY abonentsTitlesChanged)
  Q_PROPERTY(QVariantList connectionsTitles READ connectionsTitles NOTIFY connectionsTitlesChanged)

 public:
  explicit LogsModel(QObject* parent = nullptr);
  ~LogsModel() override;

  Q_INVOKABLE QList<int> getRoles() const;
  int getRowHeight(int row) const override;

  int loadedCount() const { return RecordCount(); }
  static QVariantList slotsPerPage();
  QVariantList abonentsTitles() const;
  QVariantList connectionsTitles() const;

  static QVariant RoleValue(const LogRecord& record, int role);
  static QVariant getVariableValue(const LogRecord& record);
  static QVariant getConnectionButton(TolvaneCommon::Ui::DeviceType type, IntercomAbonentSlotLayout layout);

 signals:
  void loadedCountChanged();
  void abonentsTitlesChanged();
  void connectionsTitlesChanged();
  // Only its type texts change, with the language.
  void slotsPerPageChanged();

 protected:
  int RecordCount() const override { return static_cast<int>(m_records.size()); }
  QVariant RecordValue(std::size_t record, int role) const override { return RoleValue(m_records[record], role); }
  std::shared_ptr<const LogAnswer> HeldRecords() const override;
  void TakeAnswer(LogAnswer& answer) override;
  void AfterLoad(LogAnswer& answer) override;
  LogWorkbook MakeWorkbook() const override;
  int VisualTypeOfColumn(int column) const override;

 private:
  // The filter choices begin with a translated "All"; the panel types are named by their texts.
  LanguageHook m_languageHook{[this] {
    emit abonentsTitlesChanged();
    emit connectionsTitlesChanged();
    emit slotsPerPageChanged();
  }};
  std::vector<LogRecord> m_records;
  QMap<QString, QString> m_abonentTitles;
  QSet<QString> m_connectionTitles;
};

class LogsSortModel : public LogSortModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(TolVoder::Ui::LogsModel* sourceLogsModel READ sourceLogsModel WRITE setSourceLogsModel NOTIFY
                 sourceLogsModelChanged REQUIRED)

 public:
  explicit LogsSortModel(QObject* parent = nullptr) : LogSortModel(parent) {}
  LogsModel* sourceLogsModel() const { return m_model; }
  void setSourceLogsModel(LogsModel* model) {
    m_model = model;
    SetLogModel(model);
  }

 signals:
  void sourceLogsModelChanged();

 private:
  LogsModel* m_model = nullptr;
};

}  // namespace TolVoder::Ui
