/*
 * Presents connection statistics as table texts, totals, filter choices and an export sheet. A
 * load arrives through TakeAnswer, which swaps the rows into m_records, and AfterLoad then
 * announces the totals and collects the names for the filters, so it depends on that order. Totals
 * are computed from m_records at each read, while the name sets keep growing across loads.
 * RoleValue makes the texts for cells and sort keys; MakeWorkbook builds its cells separately, so
 * that times and durations stay typed values.
 */
#include "ui/logs/StatisticsModel.h"

#include <QCoreApplication>
#include <QVariantMap>
#include <algorithm>
#include <cstdio>

#include "uicommon/UiEnumConvert.h"

namespace TolVoder::Ui {
namespace {

using Col = StatisticsModelRole;
constexpr int R(Col role) { return static_cast<int>(role); }
QString Tr(const char* text) { return QCoreApplication::translate("StatisticsModel", text); }

// MakeWorkbook depends on this order: it pushes its cells in it, and its footer indexes count
// along it from 0, with 3 for the creation time, 5 for the removal time, 9 for the active time and
// 11 for the connection id.
ColumnHeaders Columns() {
  return {
      LogColumn(R(Col::Abonents), "StatisticsModel", QT_TRANSLATE_NOOP("StatisticsModel", "Abonents")),
      LogColumn(R(Col::CommutationType), "StatisticsModel", QT_TRANSLATE_NOOP("StatisticsModel", "Commutation type")),
      LogColumn(R(Col::ReplicationMasters), "StatisticsModel",
                QT_TRANSLATE_NOOP("StatisticsModel", "Replication masters")),
      LogColumn(R(Col::CreationTimestamp), "StatisticsModel",
                QT_TRANSLATE_NOOP("StatisticsModel", "Creation timestamp")),
      LogColumn(R(Col::CreationAuthor), "StatisticsModel", QT_TRANSLATE_NOOP("StatisticsModel", "Created by")),
      LogColumn(R(Col::DeletionTimestamp), "StatisticsModel",
                QT_TRANSLATE_NOOP("StatisticsModel", "Removal timestamp")),
      LogColumn(R(Col::DeletionAuthor), "StatisticsModel", QT_TRANSLATE_NOOP("StatisticsModel", "Deleted by")),
      LogColumn(R(Col::ExistenceTimeS), "StatisticsModel",
                QT_TRANSLATE_NOOP("StatisticsModel", "Duration time(h:m:s)")),
      LogColumn(R(Col::IntervalExistenceTimeS), "StatisticsModel",
                QT_TRANSLATE_NOOP("StatisticsModel", "Existence of duration time(h:m:s)")),
      LogColumn(R(Col::ActiveTimeS), "StatisticsModel", QT_TRANSLATE_NOOP("StatisticsModel", "Active time(h:m:s)")),
      LogColumn(R(Col::IsBlocked), "StatisticsModel", QT_TRANSLATE_NOOP("StatisticsModel", "Is blocked")),
      LogColumn(R(Col::ConnectionId), "StatisticsModel", QT_TRANSLATE_NOOP("StatisticsModel", "Connection Id"))};
}

// The 24 is also the unit that getRowHeight calculates with, so keep the two in step.
LogTableLayout Layout() {
  return MakeLogLayout<StatisticsQueryResult>(Columns(),
                                              {{Col::ConnectionId, "connectionId"},
                                               {Col::CommutationType, "commutationType"},
                                               {Col::ReplicationMasters, "replicationMasters"},
                                               {Col::CreationTimestamp, "creationTimestamp"},
                                               {Col::CreationAuthor, "creationAuthor"},
                                               {Col::DeletionTimestamp, "deletionTimestamp"},
                                               {Col::DeletionAuthor, "deletionAuthor"},
                                               {Col::ExistenceTimeS, "existenceTimeS"},
                                               {Col::IntervalExistenceTimeS, "intervalExistenceTimeS"},
                                               {Col::ActiveTimeS, "activeTimeS"},
                                               {Col::Abonents, "abonents"},
                                               {Col::IsBlocked, "isBlocked"},
                                               {Col::VisualType, "visualType"}},
                                              Col::VisualType, {R(Col::ReplicationMasters), R(Col::Abonents)}, 24,
                                              {R(Col::ReplicationMasters), R(Col::Abonents)});
}

// The id stands in for an empty title, and an abonent with neither is left out, so the list can be
// shorter than the input. Row heights are based on these texts and not on the number of abonents.
QStringList AbonentTexts(const QList<StatisticsAbonent>& abonents) {
  QStringList texts;
  for (const StatisticsAbonent& abonent : abonents) {
    if (!abonent.title.isEmpty()) texts.append(abonent.title);
    else if (!abonent.id.isEmpty()) texts.append(abonent.id);
  }
  return texts;
}

// A QSet iterates in no defined order. The sort uses QString's operator<, which compares code
// units and does not depend on the locale.
QStringList Sorted(const QSet<QString>& set) {
  QStringList list(set.begin(), set.end());
  std::sort(list.begin(), list.end());
  return list;
}

}  // namespace

// Empty titles use up no number: "", "A", "B" gives "All" 0, "A" 1 and "B" 2. Without any titles
// the list still holds the `all` entry.
QVariantList NumberedTitles(const QStringList& titles, const QString& all) {
  QVariantList list{QVariantMap{{QStringLiteral("string"), all}, {QStringLiteral("number"), 0}}};
  int number = 0;
  for (const QString& title : titles)
    if (!title.isEmpty())
      list.append(QVariantMap{{QStringLiteral("string"), title}, {QStringLiteral("number"), ++number}});
  return list;
}

StatisticsModel::StatisticsModel(std::wstring storageRoot, QObject* parent)
    : ServiceLogTableModel(Layout(), parent), m_storageRoot(std::move(storageRoot)) {}

// Waits while the members and overrides of this class still exist; in the base destructor both
// would already be gone.
StatisticsModel::~StatisticsModel() { WaitForWorkers(); }

QList<int> StatisticsModel::getRoles() const { return roleNames().keys(); }

// Builds hours, minutes and seconds with at least two digits each: 3725 gives "01:02:05" and 45296
// gives "12:34:56". Hours do not roll over into days, so 90000 gives "25:00:00".
QString StatisticsModel::getFmtDuration(std::uint64_t seconds) {
  // 35999 seconds is 9:59:59, the last value whose hour has one digit and needs a leading zero.
  QString text = seconds <= 35999 ? QStringLiteral("0") : QString();
  char hours[32];
  // The integer division comes first, so the double holds whole hours and %g prints no fraction.
  std::snprintf(hours, sizeof hours, "%g", static_cast<double>(seconds / 3600));
  text += QString::fromLatin1(hours);
  text += QStringLiteral(":%1:%2")
              .arg(static_cast<qulonglong>(seconds % 3600 / 60), 2, 10, QLatin1Char('0'))
              .arg(static_cast<qulonglong>(seconds % 60), 2, 10, QLatin1Char('0'));
  return text;
}

// Static, so that StatisticsQueryResult::SortKeys can use it without a model. The two abonent
// roles give lists of texts, durations come out already formatted, and a role without a case gives
// an invalid QVariant.
QVariant StatisticsModel::RoleValue(const ConnectionsStatistics& r, int role) {
  switch (role) {
    case R(Col::ConnectionId): return r.connectionId;
    case R(Col::CommutationType): return TolvaneCommon::Ui::EnumConvert::toString(r.commutationType);
    case R(Col::ReplicationMasters): return AbonentTexts(r.replicationMasters);
    case R(Col::CreationTimestamp): return LocalTimeText(r.creationTimestamp);
    case R(Col::CreationAuthor): return r.creationAuthor;
    case R(Col::DeletionTimestamp): return LocalTimeText(r.deletionTimestamp);
    case R(Col::DeletionAuthor): return r.deletionAuthor;
    case R(Col::ExistenceTimeS): return getFmtDuration(r.existenceTimeS);
    case R(Col::IntervalExistenceTimeS): return getFmtDuration(r.intervalExistenceTimeS);
    case R(Col::ActiveTimeS): return getFmtDuration(r.activeTimeS);
    case R(Col::Abonents): return AbonentTexts(r.abonents);
    case R(Col::IsBlocked):
      return r.isBlocked ? Tr(QT_TRANSLATE_NOOP("StatisticsModel", "Yes"))
                         : Tr(QT_TRANSLATE_NOOP("StatisticsModel", "No"));
    default: return {};
  }
}

// Reads the connections of this answer, not those of a model, through the function that also fills
// the cells.
LogSortKeys StatisticsQueryResult::SortKeys(int role) const {
  return ReadLogSortKeys(connections, role, &StatisticsModel::RoleValue);
}

// Copies the rows, so the caller's answer stays as it is when TakeAnswer later replaces m_records.
std::shared_ptr<const LogAnswer> StatisticsModel::HeldRecords() const {
  auto held = std::make_shared<StatisticsQueryResult>();
  held->connections = m_records;
  return held;
}

// Goes by the longer of the two abonent lists, as both are shown in the same row. The result is -1
// for a row out of range or when both lists have no texts.
int StatisticsModel::getRowHeight(int row) const {
  if (row < 0 || row >= RecordCount()) return -1;
  const ConnectionsStatistics& r = m_records[RecordOf(row)];
  const auto n = static_cast<int>(std::max(AbonentTexts(r.replicationMasters).size(), AbonentTexts(r.abonents).size()));
  if (n == 0) return -1;
  // A third of the lines, rounded down, is taken off before scaling: 1 text gives 12, raised to
  // the minimum of 24; 2 and 3 both give 36; 4 gives 60; 6 gives 84.
  return std::max(24, 24 * (n - n / 3) - 12);
}

// Counts only records with a valid creation time, so the result can be lower than
// totalConnections. The loop runs at each read.
int StatisticsModel::totalConnectionsCreated() const {
  return static_cast<int>(std::count_if(m_records.begin(), m_records.end(),
                                        [](const ConnectionsStatistics& r) { return r.creationTimestamp.isValid(); }));
}

// A record without a valid deletion time is not counted.
int StatisticsModel::totalConnectionsDeleted() const {
  return static_cast<int>(std::count_if(m_records.begin(), m_records.end(),
                                        [](const ConnectionsStatistics& r) { return r.deletionTimestamp.isValid(); }));
}

// Sums whole seconds in 64 bits and formats once at the end, so no rounding builds up.
QString StatisticsModel::totalActiveTime() const {
  std::uint64_t sum = 0;
  for (const ConnectionsStatistics& r : m_records) sum += r.activeTimeS;
  return getFmtDuration(sum);
}

// Sorted, so that a number names the same text after every reload.
QVariantList StatisticsModel::creationUsers() const {
  return NumberedTitles(Sorted(m_creationUsers), Tr(QT_TRANSLATE_NOOP("StatisticsModel", "All")));
}
QVariantList StatisticsModel::deletionUsers() const {
  return NumberedTitles(Sorted(m_deletionUsers), Tr(QT_TRANSLATE_NOOP("StatisticsModel", "All")));
}
QVariantList StatisticsModel::abonentsTitles() const {
  return NumberedTitles(Sorted(m_abonentsTitles), Tr(QT_TRANSLATE_NOOP("StatisticsModel", "All")));
}

// The answer must be a StatisticsQueryResult, because the cast is unchecked. Afterwards it holds
// the previous rows.
void StatisticsModel::TakeAnswer(LogAnswer& answer) {
  m_records.swap(static_cast<StatisticsQueryResult&>(answer).connections);
}

// Ignores the answer and reads m_records, so TakeAnswer must have run first. The totals need no
// preparation and can be announced before the names are gathered.
void StatisticsModel::AfterLoad(LogAnswer&) {
  emit totalConnectionsChanged();
  emit totalConnectionsCreatedChanged();
  emit totalConnectionsDeletedChanged();
  emit totalActiveTimeChanged();
  for (const ConnectionsStatistics& r : m_records) {
    // The sets drop duplicates but may take in an empty name, which NumberedTitles later skips.
    // Names from earlier loads stay.
    m_creationUsers.insert(r.creationAuthor);
    m_deletionUsers.insert(r.deletionAuthor);
    for (const StatisticsAbonent& abonent : r.abonents) m_abonentsTitles.insert(abonent.title);
  }
  // Follows the loop, so that a getter called in response already sees the added names.
  emit creationUsersChanged();
  emit deletionUsersChanged();
  emit abonentsTitlesChanged();
}

LogWorkbook StatisticsModel::MakeWorkbook() const {
  LogSheet sheet;
  sheet.name = Tr(QT_TRANSLATE_NOOP("StatisticsModel", "Statistics"));
  sheet.title = Tr(QT_TRANSLATE_NOOP("StatisticsModel", "CONNECTION STATISTICS"));
  sheet.widths = {{"A:A", 40}, {"B:B", 20}, {"C:C", 40}, {"D:D", 26}, {"E:E", 26}, {"F:F", 26},
                  {"G:G", 26}, {"H:H", 20}, {"I:I", 20}, {"J:J", 20}, {"K:K", 40}, {"L:L", 15}};
  for (const ColumnHeader& column : getColumnDescriptions()) sheet.columnTitles.append(column.shortText);
  // The row function captures only this shared copy, not the model, so later loads do not affect
  // the export and copying the sheet does not duplicate the rows.
  auto records = std::make_shared<const std::vector<ConnectionsStatistics>>(m_records);
  sheet.rows = records->size();
  sheet.row = [records](std::size_t i, XlsxRow& cells) {
    const ConnectionsStatistics& r = (*records)[i];
    const QStringList abonents = AbonentTexts(r.abonents);
    const QStringList masters = AbonentTexts(r.replicationMasters);
    // One abonent per line within the cell; the row height returned below counts these lines.
    cells.push_back(XlsxCell::Text(abonents.join(QLatin1Char('\n'))));
    cells.push_back(XlsxCell::Text(TolvaneCommon::Ui::EnumConvert::toString(r.commutationType)));
    cells.push_back(XlsxCell::Text(masters.join(QLatin1Char('\n'))));
    cells.push_back(XlsxCell::Time(r.creationTimestamp));
    cells.push_back(XlsxCell::Text(r.creationAuthor));
    cells.push_back(XlsxCell::Time(r.deletionTimestamp));
    cells.push_back(XlsxCell::Text(r.deletionAuthor));
    // Stored as a number of days and not as text: 5400 seconds become 5400 / 86400 = 0.0625.
    cells.push_back(XlsxCell::Duration(r.existenceTimeS));
    cells.push_back(XlsxCell::Duration(r.intervalExistenceTimeS));
    cells.push_back(XlsxCell::Duration(r.activeTimeS));
    cells.push_back(XlsxCell::Text(r.isBlocked ? Tr(QT_TRANSLATE_NOOP("StatisticsModel", "Yes"))
                                               : Tr(QT_TRANSLATE_NOOP("StatisticsModel", "No"))));
    cells.push_back(XlsxCell::Text(r.connectionId));
    const auto longest = std::max(abonents.size(), masters.size());
    // 15 per line of the longer list, so 2 abonents and 4 masters give 60; a row with neither gets
    // 30.
    return longest == 0 ? 30.0 : 15.0 * static_cast<double>(longest);
  };
  sheet.footerRow = static_cast<std::uint32_t>(records->size() + 2);
  // One empty text cell per column, so that the totals below can be placed by index under the
  // columns they sum up.
  sheet.footer.assign(12, XlsxCell::Text({}));
  // The totals become text here, from the same m_records that were just copied, so writing the
  // sheet later does not need the model.
  sheet.footer[3] = XlsxCell::Text(Tr(QT_TRANSLATE_NOOP("StatisticsModel", "Total created: ")) +
                                   QString::number(totalConnectionsCreated()));
  sheet.footer[5] = XlsxCell::Text(Tr(QT_TRANSLATE_NOOP("StatisticsModel", "Total deleted: ")) +
                                   QString::number(totalConnectionsDeleted()));
  sheet.footer[9] = XlsxCell::Text(Tr(QT_TRANSLATE_NOOP("StatisticsModel", "Total time: ")) + totalActiveTime());
  sheet.footer[11] = XlsxCell::Text(Tr(QT_TRANSLATE_NOOP("StatisticsModel", "Total connections: ")) +
                                    QString::number(records->size()));
  return {{std::move(sheet)}};
}

}  // namespace TolVoder::Ui
