/*
 * Serves log records to Qt views and lets them be loaded, appended to, sorted and exported to
 * xlsx. Records stay in arrival order; m_order, when not empty, gives the record shown at each
 * row. Background loads, sorts and exports run in m_pool and hand their results to the GUI thread
 * through m_guiCalls. Numbers decide whether a result still counts: m_loadGeneration for loads,
 * and the pair of m_sortGeneration and m_recordsGeneration for sorts. ServiceLogTableModel adds
 * the list of query services and follows its change notifications.
 */
#include "ui/logs/LogTableModel.h"

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QWriteLocker>
#include <algorithm>
#include <numeric>

#include "rest/SettingsNotifications.h"
#include "ui/data/NotificationRouter.h"
#include "ui/logs/LogJson.h"
#include "uicommon/PoolJobs.h"

namespace TolVoder::Ui {

QVariant LocalTimeText(const QDateTime& time) {
  if (!time.isValid()) return {};
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

ColumnHeader LogColumn(int role, const char* context, const char* title) {
  return TranslatedColumn(role, context, title);
}

namespace {

// The toolkit's comparison of two values of the sort role (QSortFilterProxyModel's, case
// sensitive and not locale aware, as the common proxy leaves it).
bool VariantLess(const QVariant& left, const QVariant& right) {
  // A missing value counts as greater than a present one, and two missing ones count as equal.
  if (left.userType() == QMetaType::UnknownType) return false;
  if (right.userType() == QMetaType::UnknownType) return true;
  // The left type picks the comparison and the right value is converted to it, so both keys should
  // come from one role.
  switch (left.userType()) {
    case QMetaType::Int: return left.toInt() < right.toInt();
    case QMetaType::UInt: return left.toUInt() < right.toUInt();
    case QMetaType::LongLong: return left.toLongLong() < right.toLongLong();
    case QMetaType::ULongLong: return left.toULongLong() < right.toULongLong();
    case QMetaType::Float: return left.toFloat() < right.toFloat();
    case QMetaType::Double: return left.toDouble() < right.toDouble();
    case QMetaType::QChar: return left.toChar() < right.toChar();
    case QMetaType::QDate: return left.toDate() < right.toDate();
    case QMetaType::QTime: return left.toTime() < right.toTime();
    case QMetaType::QDateTime: return left.toDateTime() < right.toDateTime();
    default: return left.toString().compare(right.toString(), Qt::CaseSensitive) < 0;
  }
}

bool IsEmptyText(const QVariant& value) { return value.typeId() == QMetaType::QString && value.toString().isEmpty(); }

// The common proxy's lessThan(left, right) with the given order.
bool ProxyLess(const LogSortKey& l, const LogSortKey& r, Qt::SortOrder order) {
  const bool ascending = order == Qt::AscendingOrder;
  // Equal values are ordered by title, A to Z in both directions: LogRowBefore swaps the arguments
  // for a descending sort, and this second swap undoes it.
  if (l.value.metaType() == r.value.metaType() && l.value == r.value)
    return ascending ? l.title.compare(r.title, Qt::CaseInsensitive) < 0
                     : r.title.compare(l.title, Qt::CaseInsensitive) < 0;
  const bool leftEmpty = IsEmptyText(l.value);
  const bool rightEmpty = IsEmptyText(r.value);
  // Empty texts go last whichever way the column is sorted. Ascending, an empty r lets l go first;
  // descending, the arguments arrive swapped, so an empty l lets r go first.
  if (leftEmpty != rightEmpty) return ascending ? rightEmpty : leftEmpty;
  if (l.value.typeId() == QMetaType::QString && r.value.typeId() == QMetaType::QString)
    return QString::compare(l.value.toString(), r.value.toString(), Qt::CaseSensitive) < 0;
  return VariantLess(l.value, r.value);
}

}  // namespace

// The toolkit sorts descending with the arguments swapped.
bool LogRowBefore(const LogSortKey& left, const LogSortKey& right, Qt::SortOrder order) {
  return order == Qt::AscendingOrder ? ProxyLess(left, right, order) : ProxyLess(right, left, order);
}

void SortLogRows(std::vector<int>& rows, const LogSortKeys& keys, Qt::SortOrder order) {
  // Rows hold record numbers that index keys: for values b, a, c the rows 0, 1, 2 become 1, 0, 2.
  // The stable sort leaves equal rows in the order they had on entry, which StartSort relies on.
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    return LogRowBefore(keys[static_cast<std::size_t>(a)], keys[static_cast<std::size_t>(b)], order);
  });
}

LogTableModel::LogTableModel(LogTableLayout layout, QObject* parent)
    : QAbstractListModel(parent), m_layout(std::move(layout)) {
  // With two threads a later job can finish before an earlier one, which is why results carry
  // generation numbers.
  m_pool.setMaxThreadCount(2);
  for (const ColumnHeader& column : m_layout.constructorColumns) m_availableColumns.insert(column.role);
  SetColumns(m_layout.constructorColumns);
  // The header lists are retranslated first, since RebuildAllColumns copies their texts into the
  // QML list.
  m_languageHook = std::make_unique<LanguageHook>([this] {
    RetranslateColumns(m_layout.descriptions);
    RetranslateColumns(m_layout.constructorColumns);
    RetranslateColumns(m_columns);
    RebuildAllColumns(m_layout.descriptions);
    AnnounceAllTexts(*this);
  });
}

// Jobs in the pool use this object's members, so they must end before the members are destroyed.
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
  // Reading refreshes the list from all described columns, replacing whatever SetColumns put
  // there.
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
  // Compared as sets: order and repeats do not count, so 3, 1, 3 equals 1, 3 and emits nothing.
  const QSet<int> next(roles.begin(), roles.end());
  if (next == m_availableColumns) return;
  m_availableColumns = next;
  emit availableColumnsChanged();
}

int LogTableModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // A value of -1 in m_shownRows means the real count; ApplyAnswer sets another while the records
  // and the announced rows differ.
  return m_shownRows >= 0 ? m_shownRows : RecordCount();
}

QVariant LogTableModel::roleValue(int row, int role) const {
  if (row < 0 || row >= RecordCount()) return {};
  return RecordValue(RecordOf(row), role);
}

int LogTableModel::SortColumnRole() const {
  if (m_sortRole == -1) return -1;
  const bool shown = std::any_of(m_columns.begin(), m_columns.end(),
                                 [this](const ColumnHeader& column) { return column.role == m_sortRole; });
  // A chosen role whose column is gone counts as no sort, but m_sortRole keeps it for when the
  // column is back.
  return shown ? m_sortRole : -1;
}

void LogTableModel::SortAnswer(LogAnswer& answer, int role, Qt::SortOrder order, int generation) {
  answer.sortedRows.clear();
  // Stamped even when no column is sorted: ApplyAnswer then accepts the empty row list as arrival
  // order.
  answer.sortedFor = generation;
  if (role == -1) return;
  const LogSortKeys keys = answer.SortKeys(role);
  answer.sortedRows.resize(keys.size());
  std::iota(answer.sortedRows.begin(), answer.sortedRows.end(), 0);
  SortLogRows(answer.sortedRows, keys, order);
}

void LogTableModel::SetSort(int role, Qt::SortOrder order) {
  if (role == m_sortRole && order == m_sortOrder) return;
  // A role no column has leaves the order as it is, as a sorting proxy does.
  if (role != -1 && std::none_of(m_columns.begin(), m_columns.end(),
                                 [role](const ColumnHeader& column) { return column.role == role; }))
    return;
  m_sortRole = role;
  m_sortOrder = order;
  // The new number makes results of sorts already running for the former choice out of date.
  ++m_sortGeneration;
  StartSort();
}

void LogTableModel::StartSort() {
  const std::pair<int, quint64> wanted{m_sortGeneration, m_recordsGeneration};
  // The first test means the rows already have this order, the second that a job for it has been
  // started.
  if (m_sortedFor == wanted || m_sortJob == wanted) return;
  const int role = SortColumnRole();
  if (RecordCount() == 0 || (role == -1 && m_order.empty())) {
    // Nothing to move: no rows, or the rows are as they came and no column is chosen.
    m_order.clear();
    m_sortedFor = wanted;
    return;
  }
  m_sortJob = wanted;
  // A count, as several sorts may overlap: the signal goes out when the first starts and when the
  // last ends.
  if (m_sortsRunning++ == 0) emit sortingChanged();
  // From the order shown: equal rows keep it, as a proxy re-sorting its rows does.
  std::vector<int> rows(static_cast<std::size_t>(RecordCount()));
  if (m_order.empty()) std::iota(rows.begin(), rows.end(), 0);
  else rows = m_order;
  // Going back to arrival order needs no keys, so no records are held for it.
  std::shared_ptr<const LogAnswer> held = role == -1 ? nullptr : HeldRecords();
  const Qt::SortOrder order = m_sortOrder;
  // The job sorts its own copy of the row numbers, with keys from the held records; the shown
  // order changes only in the posted call.
  QtCommon::StartInPool(m_pool, [this, held = std::move(held), rows = std::move(rows), role, order, wanted]() mutable {
    if (role == -1) std::iota(rows.begin(), rows.end(), 0);
    else SortLogRows(rows, held->SortKeys(role), order);
    // The copy of the records is freed here, on the worker.
    held.reset();
    m_guiCalls.Post(
        [this, rows = std::move(rows), wanted]() mutable { FinishSort(std::move(rows), wanted.first, wanted.second); });
  });
}

void LogTableModel::FinishSort(std::vector<int> rows, int generation, quint64 records) {
  if (--m_sortsRunning == 0) emit sortingChanged();
  // Both numbers must still match: row numbers sorted for other records would point at the wrong
  // ones.
  if (generation != m_sortGeneration || records != m_recordsGeneration) {
    // A later request or other records: sorted anew unless that runs already.
    StartSort();
    return;
  }
  ApplyOrder(std::move(rows));
  m_sortedFor = {generation, records};
}

void LogTableModel::ApplyOrder(std::vector<int> rows) {
  if (rows.size() != static_cast<std::size_t>(RecordCount())) return;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // The new row of each record, for the indexes views and selections hold.
  std::vector<int> rowOf(rows.size());
  // Turns row to record into record to row: rows 2, 0, 1 give rowOf 1, 2, 0, as record 2 now
  // stands at row 0.
  for (std::size_t row = 0; row < rows.size(); ++row)
    rowOf[static_cast<std::size_t>(rows[row])] = static_cast<int>(row);
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& index : from) {
    const bool held = index.isValid() && index.row() < RecordCount();
    // RecordOf still reads the former m_order here, so the new order may be stored only after this
    // loop.
    to.append(held ? createIndex(rowOf[RecordOf(index.row())], index.column()) : QModelIndex());
  }
  // For a permutation, sorted means 0 to n-1; that order is kept as an empty m_order, the form
  // other methods test for.
  const bool identity = std::is_sorted(rows.begin(), rows.end()) &&
                        (rows.empty() || (rows.front() == 0 && rows.back() == static_cast<int>(rows.size()) - 1));
  if (identity) m_order.clear();
  else m_order = std::move(rows);
  changePersistentIndexList(from, to);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void LogTableModel::AppendRecords(std::size_t count, const std::function<void()>& append) {
  if (count == 0) return;
  const std::pair<int, quint64> before{m_sortGeneration, m_recordsGeneration};
  // Taken before the records change, since the raised m_recordsGeneration below would make the
  // pair differ.
  const bool sortedNow = m_sortedFor == before;
  const int role = SortColumnRole();
  const int first = RecordCount();
  beginInsertRows({}, first, first + static_cast<int>(count) - 1);
  append();
  // The new records stand at the end until merged, which matches the rows just announced.
  if (!m_order.empty())
    for (int record = first; record < RecordCount(); ++record) m_order.push_back(record);
  // Raised before endInsertRows, so code run by its signal sees the new number; a sort started on
  // fewer records is then refused by FinishSort.
  ++m_recordsGeneration;
  endInsertRows();
  // A merge needs held rows that are already sorted; otherwise the whole set is sorted on the
  // worker.
  if (!sortedNow || role == -1) {
    // Arrival order already holds for the appended rows, so StartSort will find nothing to do.
    if (sortedNow) m_sortedFor = {m_sortGeneration, m_recordsGeneration};
    StartSort();
    return;
  }
  const auto keyOf = [&](int record) {
    // A missing value is compared as an empty text, the form in which data() hands it out.
    QVariant value = RecordValue(static_cast<std::size_t>(record), role);
    return LogSortKey{value.isValid() ? std::move(value) : QVariant(QString()),
                      RecordValue(static_cast<std::size_t>(record), kLogTitleRole).toString()};
  };
  // The new records sorted among themselves, then merged into the held order as a sorting proxy
  // inserts rows: the first of a run goes after the held rows it does not go before, and the
  // next ones join it until the held row there goes before them.
  LogSortKeys fresh;
  fresh.reserve(count);
  for (std::size_t i = 0; i < count; ++i) fresh.push_back(keyOf(first + static_cast<int>(i)));
  std::vector<int> added(count);
  std::iota(added.begin(), added.end(), 0);
  SortLogRows(added, fresh, m_sortOrder);
  std::vector<int> held(static_cast<std::size_t>(first));
  for (int row = 0; row < first; ++row) held[static_cast<std::size_t>(row)] = static_cast<int>(RecordOf(row));
  std::vector<int> merged;
  merged.reserve(held.size() + count);
  int low = 0;
  std::size_t next = 0;
  // With held values 10, 20, 30 and new ones 15, 17, 25, ascending, the search for 15 ends at low
  // 1, so 10 and 15 are written. The anchor is 20: it does not go before 17, which joins the run,
  // but it does go before 25, which ends it. The next search ends at low 2 and adds 20 and 25, and
  // 30 follows after the loop.
  for (std::size_t i = 0; i < added.size();) {
    const LogSortKey& key = fresh[static_cast<std::size_t>(added[i])];
    // low is not set back, because the new records are sorted and no later one belongs before an
    // earlier one's place.
    for (int high = first - 1; low <= high;) {
      const int middle = (low + high) / 2;
      if (LogRowBefore(key, keyOf(held[static_cast<std::size_t>(middle)]), m_sortOrder)) high = middle - 1;
      else low = middle + 1;
    }
    merged.insert(merged.end(), held.begin() + static_cast<std::ptrdiff_t>(next), held.begin() + low);
    next = static_cast<std::size_t>(low);
    merged.push_back(first + added[i++]);
    // Past the last held row there is no anchor to compare with, so the remaining new records just
    // follow.
    if (low >= first) {
      for (; i < added.size(); ++i) merged.push_back(first + added[i]);
      break;
    }
    const LogSortKey anchor = keyOf(held[static_cast<std::size_t>(low)]);
    for (; i < added.size() && !LogRowBefore(anchor, fresh[static_cast<std::size_t>(added[i])], m_sortOrder); ++i)
      merged.push_back(first + added[i]);
  }
  merged.insert(merged.end(), held.begin() + static_cast<std::ptrdiff_t>(next), held.end());
  m_sortedFor = {m_sortGeneration, m_recordsGeneration};
  std::vector<int> appended(merged.size());
  std::iota(appended.begin(), appended.end(), 0);
  // When the merge leaves the new records at the end, the rows are already shown right and no
  // layout change is sent.
  const bool inPlace = std::equal(merged.begin(), merged.end(), m_order.empty() ? appended.begin() : m_order.begin());
  if (!inPlace) ApplyOrder(std::move(merged));
}

int LogTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_layout.descriptions.size());
}

int LogTableModel::VisualTypeOfColumn(int column) const {
  if (column < 0 || column >= static_cast<int>(m_columns.size())) return 0;
  return m_layout.listRoles.contains(m_columns[static_cast<std::size_t>(column)].role) ? 1 : 0;
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0) return {};
  // Checked against the records and not rowCount, which during ApplyAnswer may still report the
  // former, larger count.
  if (index.row() >= RecordCount()) return {};
  if (role == m_layout.visualTypeRole) return VisualTypeOfColumn(index.column());
  QVariant value;
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    // columnCount counts the descriptions, so a valid index can still lie beyond m_columns.
    if (index.column() >= static_cast<int>(m_columns.size())) return {};
    value = roleValue(index.row(), m_columns[static_cast<std::size_t>(index.column())].role);
  } else if (role >= Qt::UserRole) {
    // Custom roles name a value of the record, so the column plays no part.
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
  // Columns are parted by tabs, so a copied row pastes into separate cells of a spreadsheet.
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
  // Must be alive while read runs, as repeated short texts are shared only during its lifetime.
  const LogJson::SharedTexts shared;
  std::unique_ptr<LogAnswer> answer = m_layout.read(*value);
  SortAnswer(*answer);
  return answer;
}

int LogTableModel::ApplyAnswer(LogAnswer& answer) {
  // The columns stay, so the view keeps its cells and rebinds them: the held rows change in
  // place, the count difference is inserted or removed at the end. A reset would make every
  // visible cell again, which is most of the step for a large answer.
  const int before = RecordCount();
  // Keeps rowCount at the former value from the moment TakeAnswer changes the records until the
  // matching insert or remove is announced.
  m_shownRows = before;
  TakeAnswer(answer);
  ++m_recordsGeneration;
  // The answer's order is used only if the sort was not changed meanwhile and it covers every
  // record; an empty list stands for arrival order.
  const bool sorted =
      answer.sortedFor == m_sortGeneration &&
      (answer.sortedRows.empty() || answer.sortedRows.size() == static_cast<std::size_t>(RecordCount()));
  m_order.clear();
  if (sorted) {
    m_order.swap(answer.sortedRows);
    m_sortedFor = {m_sortGeneration, m_recordsGeneration};
  }
  const int after = RecordCount();
  // Indexes held on the old rows would name other records now.
  const QModelIndexList held = persistentIndexList();
  // Each one is mapped to an invalid index, which drops it.
  if (!held.isEmpty()) changePersistentIndexList(held, QModelIndexList(held.size()));
  if (after < before) {
    // Going from 5 rows to 3 removes rows 3 and 4; m_shownRows is released between begin and end,
    // so the count changes exactly where Qt expects it.
    beginRemoveRows({}, after, before - 1);
    m_shownRows = -1;
    endRemoveRows();
  } else if (after > before) {
    beginInsertRows({}, before, after - 1);
    m_shownRows = -1;
    endInsertRows();
  }
  m_shownRows = -1;
  const int kept = std::min(before, after);
  // Rows present both before and after now show other records, so their cells must be read again.
  if (kept > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(kept - 1, columnCount() - 1));
  emit rowsReplaced();
  // The sort changed while the answer was read: its rows are sorted on the worker now.
  StartSort();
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
  // Only the latest load may apply its answer; an earlier one that finishes later finds a higher
  // number here.
  const int generation = ++m_loadGeneration;
  if (m_loadsRunning++ == 0) emit loadingChanged();
  auto read = m_layout.read;
  // The worker holds only the text, the pure reader and the sort wanted now; the answer comes
  // back by a queued call, its records already in that order.
  auto text = std::make_shared<const std::string>(std::move(content));
  const int sortRole = SortColumnRole();
  const Qt::SortOrder sortOrder = m_sortOrder;
  const int sortGeneration = m_sortGeneration;
  QtCommon::StartInPool(
      m_pool, [this, text, read, generation, sortRole, sortOrder, sortGeneration, apply = std::move(apply)] {
        std::shared_ptr<LogAnswer> answer;  // copyable for the queued call
        std::shared_ptr<const JSON::Value> tree = ParseAnswer(*text);
        if (tree) {
          const LogJson::SharedTexts shared;  // repeated names: one text for all rows
          answer = read(*tree);
          SortAnswer(*answer, sortRole, sortOrder, sortGeneration);
        }
        m_guiCalls.Post([this, answer = std::move(answer), tree = std::move(tree), text, generation, apply]() mutable {
          const bool current = generation == m_loadGeneration;
          if (--m_loadsRunning == 0) emit loadingChanged();
          // A superseded load does not reach apply and sends no jsonDataLoaded, but it is still
          // counted in m_loadsRunning.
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

// For 12 records and 3 columns the row is the total with 12 in the first cell, then two empty
// texts.
XlsxRow LogTableModel::RecordsFooter(std::size_t count, std::size_t columns) {
  XlsxRow footer;
  for (std::size_t column = 0; column < columns; ++column)
    footer.push_back(XlsxCell::Text(column == 0 ? QCoreApplication::translate("LogTableModel", "Total records: ") +
                                                      QString::number(count)
                                                : QString()));
  return footer;
}

int LogTableModel::writeXslxFile(const QString& url_file_name) {
  // Only one export writes at a time: this call waits until a background one lets go of the lock.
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
  // One background export at a time; false means nothing was started and no signal will follow.
  if (m_exportRunning || url_file_name.isEmpty()) return false;
  m_exportRunning = true;
  emit exportRunningChanged();
  const QString path = ExportPathFromUrl(url_file_name);
  ExportStarting(path);
  // The workbook is gathered here on the calling thread, so the worker writes from it and does not
  // read the model's rows while they may change.
  auto book = std::make_shared<const LogWorkbook>(MakeWorkbook());
  QtCommon::StartInPool(m_pool, [this, path, book] {
    QWriteLocker lock(&m_exportLock);
    QString error;
    const int status = WriteXlsxStaged(
        path,
        [&](lxw_workbook* workbook) {
          return WriteLogWorkbook(workbook, *book, [this](std::size_t done, std::size_t total) {
            const int d = static_cast<int>(done), t = static_cast<int>(total);
            // Progress is reported on the pool thread, so the signal is posted to go out from the
            // GUI thread.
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
  // Cleared before the signals, so a slot on exportFinished can start the next export.
  m_exportRunning = false;
  emit exportRunningChanged();
  emit exportFinished(status, error);
}

void ServiceLogTableModel::reset() {
  // The model reset makes attached views read again, though only the service list is cleared here
  // and the records stay.
  beginResetModel();
  m_services.reset();
  endResetModel();
}

void ServiceLogTableModel::requestLoggingServices(
    const std::shared_ptr<std::vector<RestApi::EventLogQueryServiceConfig>>& list) {
  // A null list empties the services instead of keeping the old ones.
  m_services.initServices(list);
  emit evtLogStatisticsConfigChanged();
}

void ServiceLogTableModel::onServicesChanged(const RestApi::EventLogQueryServiceInfo& info) {
  reset();
  m_services.initServices(info);
  emit evtLogStatisticsConfigChanged();
}

void ServiceLogTableModel::RegisterNotificationHandlers(NotificationRouter& router) {
  // The list in the notification takes the place of the old one; nothing is merged.
  router.On<RestApi::EventLogQueryServicesChangeNotify>(
      [this](const RestApi::EventLogQueryServicesChangeNotify& n) { onServicesChanged(n.Info); });
}

}  // namespace TolVoder::Ui
