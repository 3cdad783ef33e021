#include "ui/logs/LogTableModel.h"

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QWriteLocker>

#include "ui/logs/LogJson.h"
#include "uicommon/PoolJobs.h"

namespace TolVoder::Ui {

QVariant LocalTimeText(const QDateTime& time) {
  if (!time.isValid()) return {};
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

ColumnHeader LogColumn(int role, const QString& title) { return {role, title, title}; }

LogTableModel::LogTableModel(LogTableLayout layout, QObject* parent)
    : QAbstractListModel(parent), m_layout(std::move(layout)) {
  m_pool.setMaxThreadCount(2);
  for (const ColumnHeader& column : m_layout.constructorColumns) m_availableColumns.insert(column.role);
  SetColumns(m_layout.constructorColumns);
}

LogTableModel::~LogTableModel() { m_pool.waitForDone(); }

void LogTableModel::RebuildAllColumns(const ColumnHeaders& columns) {
  m_allColumnsCache.clear();
  for (const ColumnHeader& column : columns)
    m_allColumnsCache.append(QVariantMap{{QStringLiteral("name"), column.shortText},
                                         {QStringLiteral("role"), column.role},
                                         {QStringLiteral("title"), column.text}});
  m_allColumns.takeBinding();
  if (m_allColumns.value() != m_allColumnsCache) m_allColumns.setValue(m_allColumnsCache);
}

void LogTableModel::SetColumns(const ColumnHeaders& columns) {
  beginResetModel();
  m_columns = columns;
  endResetModel();
  RebuildAllColumns(m_columns);
}

QBindable<QVariantList> LogTableModel::bindableAllColumns() {
  RebuildAllColumns(m_layout.descriptions);
  return QBindable<QVariantList>(&m_allColumns);
}

QVariantList LogTableModel::allColumns() { return bindableAllColumns().value(); }

QList<int> LogTableModel::availableColumns() const {
  QList<int> roles(m_availableColumns.begin(), m_availableColumns.end());
  std::sort(roles.begin(), roles.end());
  return roles;
}

void LogTableModel::setAvailableColumns(const QList<int>& roles) {
  const QSet<int> next(roles.begin(), roles.end());
  if (next == m_availableColumns) return;
  m_availableColumns = next;
  emit availableColumnsChanged();
}

int LogTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : RecordCount(); }

int LogTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_layout.descriptions.size());
}

int LogTableModel::VisualTypeOfColumn(int column) const {
  if (column < 0 || column >= static_cast<int>(m_columns.size())) return 0;
  return m_layout.listRoles.contains(m_columns[static_cast<std::size_t>(column)].role) ? 1 : 0;
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0) return {};
  if (index.row() >= RecordCount()) return {};
  if (role == m_layout.visualTypeRole) return VisualTypeOfColumn(index.column());
  QVariant value;
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    if (index.column() >= static_cast<int>(m_columns.size())) return {};
    value = roleValue(index.row(), m_columns[static_cast<std::size_t>(index.column())].role);
  } else if (role >= Qt::UserRole) {
    value = roleValue(index.row(), role);
  } else {
    // Size hints, fonts, colours: the view's own; an empty text would be a wrong kind.
    return {};
  }
  return value.isValid() ? value : QVariant(QString());
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(m_columns.size()) || section >= static_cast<int>(m_layout.descriptions.size()))
    return {};
  const ColumnHeader& column = m_layout.descriptions[static_cast<std::size_t>(section)];
  return QVariantMap{{QStringLiteral("text"), column.text},
                     {QStringLiteral("value"), column.role},
                     {QStringLiteral("shortText"), column.shortText},
                     {QStringLiteral("index"), QVariant::fromValue<qulonglong>(static_cast<qulonglong>(section))}};
}

int LogTableModel::getColumnRole(int column) const {
  if (column < 0 || column >= static_cast<int>(m_columns.size())) return -1;
  return m_columns[static_cast<std::size_t>(column)].role;
}

QString LogTableModel::CellText(int row, int role) const {
  const QVariant value = roleValue(row, role);
  if (!value.isValid()) return {};
  if (m_layout.listRoles.contains(role)) return value.toStringList().join(QStringLiteral("; "));
  return value.toString();
}

QVariant LogTableModel::getCell(int row, int column) const {
  if (row < 0 || row >= RecordCount() || column < 0 || column >= static_cast<int>(m_columns.size())) return {};
  const int role = m_columns[static_cast<std::size_t>(column)].role;
  if (role == -1 || !m_layout.roleNames.contains(role)) return {};
  const QVariant value = roleValue(row, role);
  if (m_layout.listRoles.contains(role) && value.isValid()) return value.toStringList().join(QStringLiteral("; "));
  return value;
}

QVariant LogTableModel::getRecord(int row) const {
  if (row < 0 || row >= RecordCount()) return QStringList();
  QStringList texts;
  for (const ColumnHeader& column : m_layout.descriptions) texts.append(CellText(row, column.role));
  return texts.join(QLatin1Char('\t'));
}

int LogTableModel::getRowHeight(int row) const {
  return row >= 0 && row < RecordCount() ? m_layout.defaultRowHeight : -1;
}

void LogTableModel::Report(const QString& text, ErrorType type) const {
  if (m_report) m_report(text, type);
}

void LogTableModel::ReportLost(const LogAnswer& answer) const {
  if (answer.lost > 0)
    Report(tr("%n entries of the answer could not be read and were left out", nullptr, answer.lost),
           ErrorType::Warning);
}

std::unique_ptr<JSON::Value> LogTableModel::ParseAnswer(const std::string& content) {
  auto value = std::make_unique<JSON::Value>();
  // Read as the UTF-8 it is: a wide copy of a 50 MB answer costs four times its size in memory.
  try {
    if (!JSON::Value::Parse(content, *value)) return nullptr;
  } catch (...) {
    return nullptr;
  }
  // An array, a text or a number at the top cannot be an answer: unreadable, rows kept.
  if (value->Type() != JSON::Type_Object) return nullptr;
  return value;
}

std::unique_ptr<LogAnswer> LogTableModel::ReadNow(const QString& content) const {
  const std::unique_ptr<JSON::Value> value = ParseAnswer(content.toStdString());
  if (!value) return nullptr;
  const LogJson::SharedTexts shared;
  return m_layout.read(*value);
}

int LogTableModel::ApplyAnswer(LogAnswer& answer) {
  beginResetModel();
  TakeAnswer(answer);
  endResetModel();
  ReportLost(answer);
  AfterLoad(answer);
  return RecordCount();
}

int LogTableModel::setJsonData(const QString& content) {
  std::unique_ptr<LogAnswer> answer = ReadNow(content);
  if (!answer) return -1;
  return ApplyAnswer(*answer);
}

bool LogTableModel::StartLoad(std::string content, std::function<int(LogAnswer*)> apply) {
  if (content.empty()) return false;
  const int generation = ++m_loadGeneration;
  if (m_loadsRunning++ == 0) emit loadingChanged();
  auto read = m_layout.read;
  // The worker holds only the text and the pure reader; the answer comes back by a queued call.
  auto text = std::make_shared<const std::string>(std::move(content));
  QtCommon::StartInPool(m_pool, [this, text, read, generation, apply = std::move(apply)] {
    std::shared_ptr<LogAnswer> answer;  // copyable for the queued call
    std::shared_ptr<const JSON::Value> tree = ParseAnswer(*text);
    if (tree) {
      const LogJson::SharedTexts shared;  // repeated names: one text for all rows
      answer = read(*tree);
    }
    m_guiCalls.Post([this, answer = std::move(answer), tree = std::move(tree), text, generation, apply]() mutable {
      const bool current = generation == m_loadGeneration;
      if (--m_loadsRunning == 0) emit loadingChanged();
      const int result = current ? apply(answer.get()) : 0;
      // What the answer holds now (the former rows, or a superseded answer), the parse tree and the
      // text are freed on the worker, after the rows are taken: freed any earlier, their pages go
      // back while the GUI thread takes the rows, and that step grows.
      QtCommon::StartInPool(m_pool, [old = std::move(answer), tree = std::move(tree), text = std::move(text)] {});
      if (current) emit jsonDataLoaded(result);
    });
  });
  return true;
}

bool LogTableModel::loadJsonData(const QString& content) { return LoadUtf8(content.toStdString()); }

bool LogTableModel::LoadUtf8(std::string content) {
  return StartLoad(std::move(content),
                   [this](LogAnswer* answer) { return answer != nullptr ? ApplyAnswer(*answer) : -1; });
}

XlsxRow LogTableModel::RecordsFooter(std::size_t count, std::size_t columns) {
  XlsxRow footer;
  for (std::size_t column = 0; column < columns; ++column)
    footer.push_back(XlsxCell::Text(column == 0 ? QCoreApplication::translate("LogTableModel", "Total records: ") +
                                                      QString::number(count)
                                                : QString()));
  return footer;
}

int LogTableModel::writeXslxFile(const QString& url_file_name) {
  QWriteLocker lock(&m_exportLock);
  const QString path = ExportPathFromUrl(url_file_name);
  ExportStarting(path);
  const LogWorkbook book = MakeWorkbook();
  QString error;
  const int status = WriteXlsxStaged(
      path, [&](lxw_workbook* workbook) { return WriteLogWorkbook(workbook, book); }, &error);
  if (status != 0) Report(error, ErrorType::Error);
  ExportEnded(status);
  return status;
}

bool LogTableModel::exportXlsx(const QString& url_file_name) {
  if (m_exportRunning || url_file_name.isEmpty()) return false;
  m_exportRunning = true;
  emit exportRunningChanged();
  const QString path = ExportPathFromUrl(url_file_name);
  ExportStarting(path);
  auto book = std::make_shared<const LogWorkbook>(MakeWorkbook());
  QtCommon::StartInPool(m_pool, [this, path, book] {
    QWriteLocker lock(&m_exportLock);
    QString error;
    const int status = WriteXlsxStaged(
        path,
        [&](lxw_workbook* workbook) {
          return WriteLogWorkbook(workbook, *book, [this](std::size_t done, std::size_t total) {
            const int d = static_cast<int>(done), t = static_cast<int>(total);
            m_guiCalls.Post([this, d, t] { emit exportProgress(d, t); });
          });
        },
        &error);
    m_guiCalls.Post([this, status, error] { FinishExport(status, error); });
  });
  return true;
}

void LogTableModel::FinishExport(int status, const QString& error) {
  if (status != 0) Report(error, ErrorType::Error);
  ExportEnded(status);
  m_exportRunning = false;
  emit exportRunningChanged();
  emit exportFinished(status, error);
}

void ServiceLogTableModel::reset() {
  beginResetModel();
  m_services.reset();
  endResetModel();
}

void ServiceLogTableModel::requestLoggingServices(
    const std::shared_ptr<std::vector<RestApi::EventLogQueryServiceConfig>>& list) {
  m_services.initServices(list);
  emit evtLogStatisticsConfigChanged();
}

void ServiceLogTableModel::onServicesChanged(const RestApi::EventLogQueryServiceInfo& info) {
  reset();
  m_services.initServices(info);
  emit evtLogStatisticsConfigChanged();
}

}  // namespace TolVoder::Ui
