// What the four log tables share: columns by role, the bindable column list the common proxy
// follows, header maps, copying a row or a cell as text, loading an answer (at once, or read on a
// worker and taken in one reset) and writing the workbook (at once, or on a worker over a copy of
// the records, with progress). Each table gives its layout, its records and its texts. The model
// lives on the GUI thread; its readers and row texts are pure functions a worker may run.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QProperty>
#include <QReadWriteLock>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "base/json/JsonValue.h"
#include "ui/data/UiEnums.h"
#include "ui/logs/EventLogQueryServices.h"
#include "ui/logs/LogWorkbook.h"
#include "ui/models/IBaseItemModel.h"
#include "uicommon/QueuedCalls.h"

namespace TolVoder::Ui {

// Adds a line to the console's error list.
using LogErrorReporter = std::function<void(const QString& text, ErrorType type)>;

// The records of one answer read off the model; `lost` entries could not be read and were left out.
struct LogAnswer {
  virtual ~LogAnswer() = default;
  int lost = 0;
};

struct LogTableLayout {
  ColumnHeaders descriptions;        // every column; columnCount, headers, copies, workbook
  ColumnHeaders constructorColumns;  // the columns set at construction
  QHash<int, QByteArray> roleNames;
  QList<int> sortDisabledRoles;
  QSet<int> listRoles;  // roles whose value is a list of texts
  int defaultRowHeight = 23;
  int visualTypeRole = 0;
  // Reads a parsed answer (a JSON object) into records; a pure function a worker runs.
  std::function<std::unique_ptr<LogAnswer>(const JSON::Value&)> read;
};

class LogTableModel : public QAbstractListModel, public IBaseItemModel {
  Q_OBJECT
  Q_PROPERTY(QVariantList allColumns READ allColumns BINDABLE bindableAllColumns)
  Q_PROPERTY(int defaultRowHeight READ defaultRowHeight CONSTANT)
  Q_PROPERTY(QList<int> availableColumns READ availableColumns WRITE setAvailableColumns NOTIFY availableColumnsChanged)
  Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
  Q_PROPERTY(bool exportRunning READ exportRunning NOTIFY exportRunningChanged)

 public:
  ~LogTableModel() override;

  // Synchronous: the number of rows, or -1 for text that is no JSON object (rows kept).
  Q_INVOKABLE virtual int setJsonData(const QString& content);
  // The same read on a worker; false when the text is empty. jsonDataLoaded(result) follows; a
  // newer load supersedes one still running.
  Q_INVOKABLE bool loadJsonData(const QString& content);
  // The same for an answer's body as it came (UTF-8), with no text conversion on the way.
  bool LoadUtf8(std::string content);
  Q_INVOKABLE int getColumnRole(int column) const;
  Q_INVOKABLE QVariant getRecord(int row) const;
  Q_INVOKABLE QVariant getCell(int row, int column) const;
  Q_INVOKABLE virtual int getRowHeight(int row) const;
  // Synchronous: 0 when written, else the library's status (-1 for a refused target).
  Q_INVOKABLE int writeXslxFile(const QString& url_file_name);
  // On a worker; false when one runs already. exportProgress and exportFinished follow.
  Q_INVOKABLE bool exportXlsx(const QString& url_file_name);

  QVariantList allColumns();
  QBindable<QVariantList> bindableAllColumns();
  int defaultRowHeight() const { return m_layout.defaultRowHeight; }
  QList<int> availableColumns() const;
  void setAvailableColumns(const QList<int>& roles);
  bool loading() const { return m_loadsRunning > 0; }
  bool exportRunning() const { return m_exportRunning; }
  void setErrorReporter(LogErrorReporter reporter) { m_report = std::move(reporter); }

  const ColumnHeaders& getColumnDescriptions() const { return m_layout.descriptions; }
  QList<int> sortDisabledRoles() const { return m_layout.sortDisabledRoles; }
  void SetColumns(const ColumnHeaders& columns);
  // The value of a role for a row, as the table's own texts give it; invalid for none.
  virtual QVariant roleValue(int row, int role) const = 0;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QHash<int, QByteArray> roleNames() const override { return m_layout.roleNames; }

  const ColumnHeaders& GetColumnHeaders() const override { return m_columns; }
  QProperty<QVariantList>* GetAllColumnsProperty() override { return &m_allColumns; }
  QAbstractItemModel* ToModel() override { return this; }
  QPersistentModelIndex GetPersistentModelIndex(const EntryBase&) const override { return {}; }

 signals:
  void availableColumnsChanged();
  void loadingChanged();
  void jsonDataLoaded(int result);
  void exportRunningChanged();
  void exportProgress(int done, int total);
  void exportFinished(int status, const QString& error);

 protected:
  LogTableModel(LogTableLayout layout, QObject* parent);

  virtual int RecordCount() const = 0;
  // GUI thread, inside the model reset: the answer's records replace the held ones, which it
  // leaves in the answer (swapped), so that they are freed with it off the GUI thread.
  virtual void TakeAnswer(LogAnswer& answer) = 0;
  // GUI thread, after the reset: the table's own signals and reports.
  virtual void AfterLoad(LogAnswer& answer) = 0;
  // GUI thread: the workbook over a copy of the records.
  virtual LogWorkbook MakeWorkbook() const = 0;
  virtual void ExportStarting(const QString& /*path*/) {}
  virtual void ExportEnded(int /*status*/) {}
  // The StatisticsVisualType of a current column.
  virtual int VisualTypeOfColumn(int column) const;

  // The answer's JSON object, or null when the text is no JSON or its top level no object.
  static std::unique_ptr<JSON::Value> ParseAnswer(const std::string& content);
  // Loads a read answer in one reset; the row count.
  int ApplyAnswer(LogAnswer& answer);
  void Report(const QString& text, ErrorType type) const;
  // One warning with the number of entries left out, when there were any.
  void ReportLost(const LogAnswer& answer) const;
  // The footer of most sheets: "Total records: N" and empty texts.
  static XlsxRow RecordsFooter(std::size_t count, std::size_t columns);
  QString CellText(int row, int role) const;
  // Reads the text on a worker; `apply` gets the answer on the GUI thread (null for text that is
  // no JSON object) unless a newer load started meanwhile, and returns the result signalled.
  bool StartLoad(std::string content, std::function<int(LogAnswer*)> apply);
  // Every concrete table's destructor calls it first: no worker outlives the records it reports to.
  void WaitForWorkers() { m_pool.waitForDone(); }
  // Reads the text at once: null for text that is no JSON object.
  std::unique_ptr<LogAnswer> ReadNow(const QString& content) const;

 private:
  void RebuildAllColumns(const ColumnHeaders& columns);
  void FinishExport(int status, const QString& error);

  LogTableLayout m_layout;
  ColumnHeaders m_columns;
  QVariantList m_allColumnsCache;
  QSet<int> m_availableColumns;
  QProperty<QVariantList> m_allColumns;
  QReadWriteLock m_exportLock;
  LogErrorReporter m_report;
  int m_loadGeneration = 0;
  int m_loadsRunning = 0;
  bool m_exportRunning = false;
  QThreadPool m_pool;
  QtCommon::QueuedCalls m_guiCalls{this};  // the workers' answers
};

// A table that also keeps the event-log query services for its page's selector.
class ServiceLogTableModel : public LogTableModel {
  Q_OBJECT
  Q_PROPERTY(TolVoder::Ui::EventLogQueryServiceUIObjects* evtLogStatisticsConfig READ evtLogStatisticsConfig NOTIFY
                 evtLogStatisticsConfigChanged)

 public:
  EventLogQueryServiceUIObjects* evtLogStatisticsConfig() { return &m_services; }
  // Session reset: the list emptied inside a model reset, no signal; rows stay.
  void reset();
  void requestLoggingServices(const std::shared_ptr<std::vector<RestApi::EventLogQueryServiceConfig>>& list);
  void onServicesChanged(const RestApi::EventLogQueryServiceInfo& info);

 signals:
  void evtLogStatisticsConfigChanged();

 protected:
  using LogTableModel::LogTableModel;

 private:
  EventLogQueryServiceUIObjects m_services;
};

// A table's layout: the described columns (also its first columns), the role names with "display"
// and "edit" added, and the reader of its answer type.
template <class Answer, class RoleEnum>
LogTableLayout MakeLogLayout(const ColumnHeaders& columns,
                             std::initializer_list<std::pair<RoleEnum, const char*>> names, RoleEnum visualType,
                             QList<int> sortDisabled, int rowHeight, QSet<int> listRoles = {}) {
  LogTableLayout layout;
  layout.descriptions = columns;
  layout.constructorColumns = columns;
  layout.roleNames = {{Qt::DisplayRole, "display"}, {Qt::EditRole, "edit"}};
  for (const auto& [role, name] : names) layout.roleNames.insert(static_cast<int>(role), name);
  layout.sortDisabledRoles = std::move(sortDisabled);
  layout.listRoles = std::move(listRoles);
  layout.defaultRowHeight = rowHeight;
  layout.visualTypeRole = static_cast<int>(visualType);
  layout.read = [](const JSON::Value& value) -> std::unique_ptr<LogAnswer> {
    auto answer = std::make_unique<Answer>();
    answer->SetFromJson(value);
    return answer;
  };
  return layout;
}

// Local time "yyyy-MM-dd hh:mm:ss" of a UTC time; invalid for an invalid time.
QVariant LocalTimeText(const QDateTime& time);
// Title and short title the same text.
ColumnHeader LogColumn(int role, const QString& title);

}  // namespace TolVoder::Ui
