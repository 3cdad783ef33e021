// What the four log tables share: columns by role, the bindable column list the common proxy
// follows, header maps, copying a row or a cell as text, loading an answer (at once, or read on a
// worker and taken in one step) and writing the workbook (at once, or on a worker over a copy of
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
#include "ui/data/LanguageHook.h"
#include "ui/data/UiEnums.h"
#include "ui/logs/EventLogQueryServices.h"
#include "ui/logs/LogWorkbook.h"
#include "ui/models/IBaseItemModel.h"
#include "uicommon/QueuedCalls.h"

namespace TolVoder::Ui {

class NotificationRouter;

// The role the common proxy takes a row's title from.
constexpr int kLogTitleRole = 277;

// Adds a line to the console's error list.
using LogErrorReporter = std::function<void(const QString& text, ErrorType type)>;

// What the rows of a log table are sorted by: the value a column shows and the title, as the
// common proxy compares them (an invalid value reads as an empty text, as data() gives it).
struct LogSortKey {
  QVariant value;
  QString title;
};
using LogSortKeys = std::vector<LogSortKey>;

// `rows` (record numbers) reordered stably by their records' keys: the common proxy's rule, so
// that empty texts come last in both orders and equal values go by title, ascending.
void SortLogRows(std::vector<int>& rows, const LogSortKeys& keys, Qt::SortOrder order);
// Whether the record keyed `left` goes before `right` in that order.
bool LogRowBefore(const LogSortKey& left, const LogSortKey& right, Qt::SortOrder order);

// The records of one answer read off the model; `lost` entries could not be read and were left out.
struct LogAnswer {
  virtual ~LogAnswer() = default;
  // The keys of the records in their order for a role; a pure function a worker runs.
  virtual LogSortKeys SortKeys(int /*role*/) const { return {}; }
  int lost = 0;
  // The shown order of the records, sorted where they were read (empty: as they came), and the
  // sort request it answers (-1: none).
  std::vector<int> sortedRows;
  int sortedFor = -1;
};

// The keys of records for a role through the table's own texts.
template <class Record>
LogSortKeys ReadLogSortKeys(const std::vector<Record>& records, int role, QVariant (*value)(const Record&, int)) {
  LogSortKeys keys;
  keys.reserve(records.size());
  for (const Record& record : records) {
    QVariant shown = value(record, role);
    QVariant title = value(record, kLogTitleRole);
    keys.push_back({shown.isValid() ? std::move(shown) : QVariant(QString()), title.toString()});
  }
  return keys;
}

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
  Q_PROPERTY(bool sorting READ sorting NOTIFY sortingChanged)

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
  // The rows' order: by a column's role, sorted on the worker and applied in one layout change;
  // -1 for the order the records came in; a role no column has changes nothing. Loads and pulls
  // keep it. A later request wins over one still running.
  void SetSort(int role, Qt::SortOrder order);
  int sortRole() const { return m_sortRole; }
  Qt::SortOrder sortOrder() const { return m_sortOrder; }
  bool sorting() const { return m_sortsRunning > 0; }

  const ColumnHeaders& getColumnDescriptions() const { return m_layout.descriptions; }
  QList<int> sortDisabledRoles() const { return m_layout.sortDisabledRoles; }
  void SetColumns(const ColumnHeaders& columns);
  // The value of a role for a row, as the table's own texts give it; invalid for none.
  QVariant roleValue(int row, int role) const;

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
  void sortingChanged();
  // A load's rows took the place of the held ones (in place, no reset): a selection over them
  // names other records now, so views clear it as after a reset.
  void rowsReplaced();

 protected:
  LogTableModel(LogTableLayout layout, QObject* parent);

  virtual int RecordCount() const = 0;
  // The value of a role for a held record (in the order they came).
  virtual QVariant RecordValue(std::size_t record, int role) const = 0;
  // GUI thread: a copy of the held records for the worker to sort (their texts are shared).
  virtual std::shared_ptr<const LogAnswer> HeldRecords() const = 0;
  // The held record a row shows.
  std::size_t RecordOf(int row) const {
    return m_order.empty() ? static_cast<std::size_t>(row)
                           : static_cast<std::size_t>(m_order[static_cast<std::size_t>(row)]);
  }
  // Appends `count` records: `append` adds them to the held ones. With a sort chosen they land
  // in their sorted places: inserted at the end, then moved there in one layout change.
  void AppendRecords(std::size_t count, const std::function<void()>& append);
  // GUI thread, while the rows are replaced: the answer's records replace the held ones, which it
  // leaves in the answer (swapped), so that they are freed with it off the GUI thread.
  virtual void TakeAnswer(LogAnswer& answer) = 0;
  // GUI thread, after the rows are replaced: the table's own signals and reports.
  virtual void AfterLoad(LogAnswer& answer) = 0;
  // GUI thread: the workbook over a copy of the records.
  virtual LogWorkbook MakeWorkbook() const = 0;
  virtual void ExportStarting(const QString& /*path*/) {}
  virtual void ExportEnded(int /*status*/) {}
  // The StatisticsVisualType of a current column.
  virtual int VisualTypeOfColumn(int column) const;

  // The answer's JSON object, or null when the text is no JSON or its top level no object.
  static std::unique_ptr<JSON::Value> ParseAnswer(const std::string& content);
  // Loads a read answer: rows changed in place, the count difference at the end; the row count.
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
  // The chosen role when a column has it, else -1.
  int SortColumnRole() const;
  // Sorts a read answer's records for the current request.
  void SortAnswer(LogAnswer& answer) const { SortAnswer(answer, SortColumnRole(), m_sortOrder, m_sortGeneration); }
  static void SortAnswer(LogAnswer& answer, int role, Qt::SortOrder order, int generation);
  // Starts a sort of the held rows on the worker unless their order is current or one for the
  // current request and records runs already.
  void StartSort();
  void FinishSort(std::vector<int> rows, int generation, quint64 records);
  // One layout change to the given order (record numbers), persistent indexes following their records.
  void ApplyOrder(std::vector<int> rows);

  LogTableLayout m_layout;
  ColumnHeaders m_columns;
  std::unique_ptr<LanguageHook> m_languageHook;
  QVariantList m_allColumnsCache;
  QSet<int> m_availableColumns;
  QProperty<QVariantList> m_allColumns;
  QReadWriteLock m_exportLock;
  LogErrorReporter m_report;
  int m_loadGeneration = 0;
  // The rows' order: record numbers, empty for the order they came in.
  std::vector<int> m_order;
  int m_sortRole = -1;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
  int m_sortGeneration = 0;         // every sort request
  quint64 m_recordsGeneration = 0;  // every change of the held records
  // What m_order answers, and the sort job started last: (request, records).
  std::pair<int, quint64> m_sortedFor{0, 0};
  std::pair<int, quint64> m_sortJob{-1, 0};
  int m_sortsRunning = 0;
  int m_loadsRunning = 0;
  // While a take changes the rows in place: the row count the views were last told, else -1.
  int m_shownRows = -1;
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
  // Registers this object's handlers of the server's notifications.
  void RegisterNotificationHandlers(NotificationRouter& router);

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
// Title and short title the same catalogue text of `context`.
ColumnHeader LogColumn(int role, const char* context, const char* title);

}  // namespace TolVoder::Ui
