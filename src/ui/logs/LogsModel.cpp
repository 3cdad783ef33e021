/*
 * Turns the records of the action log into table texts, filter choices and an export sheet. Layout
 * and the constructor describe the columns to the base table, which then reaches the records
 * through the overrides: TakeAnswer swaps a load's rows into m_records, and AfterLoad merges its
 * titles into the filter choices. RoleValue is the centre of the text path, serving both cells and
 * sort keys, with getVariableValue and getConnectionButton doing the harder wording. These three
 * are static and take what they need as arguments, so the workbook's row function can call them on
 * its own copy of the records.
 */
#include "ui/logs/LogsModel.h"

#include <QCoreApplication>
#include <QVariantMap>
#include <algorithm>

#include "intercom/DeviceTypeRules.h"
#include "ui/logs/StatisticsModel.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiEnumTranslator.h"

namespace TolVoder::Ui {
namespace {

using Col = LogsModelRole;
using TolvaneCommon::Ui::CombinedVariableType;
using TolvaneCommon::Ui::EnumTranslator;
// Must be constexpr, because its results are the case labels in RoleValue, where the role arrives
// as a plain int.
constexpr int R(Col role) { return static_cast<int>(role); }
// Looks the text up at each call, so the result follows the language in force at that moment.
// QT_TRANSLATE_NOOP around the literals only marks them for the translation tools and returns them
// unchanged; its context has to match the "LogsModel" used here.
QString Tr(const char* text) { return QCoreApplication::translate("LogsModel", text); }

// MakeWorkbook lists its widths and pushes its cells in this same order, so a column added or
// moved here must be added or moved there too.
ColumnHeaders Descriptions() {
  return {LogColumn(R(Col::EventTimestamp), "LogsModel", QT_TRANSLATE_NOOP("LogsModel", "Event Timestamp")),
          LogColumn(R(Col::EventAbonent), "LogsModel", QT_TRANSLATE_NOOP("LogsModel", "Abonent")),
          LogColumn(R(Col::ConnectionInfo), "LogsModel", QT_TRANSLATE_NOOP("LogsModel", "Connection")),
          LogColumn(R(Col::ConnectButton), "LogsModel", QT_TRANSLATE_NOOP("LogsModel", "Connect Button")),
          LogColumn(R(Col::VariableType), "LogsModel", QT_TRANSLATE_NOOP("LogsModel", "Variable Type")),
          LogColumn(R(Col::VariableValue), "LogsModel", QT_TRANSLATE_NOOP("LogsModel", "Variable Value")),
          LogColumn(R(Col::EventAuthor), "LogsModel", QT_TRANSLATE_NOOP("LogsModel", "Event Author")),
          LogColumn(R(Col::PartnerName), "LogsModel", QT_TRANSLATE_NOOP("LogsModel", "Partner Name"))};
}

// Adds EventId to the described columns. Layout assigns this longer list to constructorColumns
// only after MakeLogLayout has taken the shorter one.
ColumnHeaders ConstructorColumns() {
  ColumnHeaders columns = Descriptions();
  columns.push_back(LogColumn(R(Col::EventId), "LogsModel", QT_TRANSLATE_NOOP("LogsModel", "EventId")));
  return columns;
}

// The 23 is the same number that getRowHeight multiplies by, so the two should change together.
LogTableLayout Layout() {
  LogTableLayout layout =
      MakeLogLayout<Logs>(Descriptions(),
                          {{Col::EventTimestamp, "eventTimestamp"},
                           {Col::EventAbonent, "eventAbonent"},
                           {Col::ConnectionInfo, "connectionInfo"},
                           {Col::ConnectButton, "connectButton"},
                           {Col::VariableType, "variableType"},
                           {Col::VariableValue, "variableValue"},
                           {Col::EventAuthor, "eventAuthor"},
                           {Col::PartnerName, "partnerName"},
                           {Col::VisualType, "visualType"},
                           {Col::EventId, "eventId"}},
                          Col::VisualType, {R(Col::VariableValue), R(Col::ConnectButton), R(Col::EventAuthor)}, 23,
                          {R(Col::ConnectButton)});
  layout.constructorColumns = ConstructorColumns();
  return layout;
}

QString TitleOrId(const QString& title, const QString& id) { return title.isEmpty() ? id : title; }

// Text that is not a whole decimal number, including empty text and a value outside the int range,
// counts as 0.
int Number(const QString& value) {
  bool ok = false;
  const int number = value.toInt(&ok);
  return ok ? number : 0;
}

// Any number but 0 selects `on`: "1" and "-1" do, while "0", "" and "true" select `off`. Both
// texts come in untranslated, and only the chosen one is looked up.
QString OnOff(const QString& value, const char* on, const char* off) { return Tr(Number(value) != 0 ? on : off); }

// No spaces are added between the three pieces, so they belong to the literals and to their
// translations: title "Desk 3" with value "1" and " is activated" reads "Abonent Desk 3 is
// activated".
QString AbonentState(const LogRecord& r, const char* on, const char* off) {
  return Tr(QT_TRANSLATE_NOOP("LogsModel", "Abonent ")) + r.abonent.title + OnOff(r.variableValue, on, off);
}

}  // namespace

LogsModel::LogsModel(QObject* parent) : ServiceLogTableModel(Layout(), parent) {
  // The roles come from Descriptions() and not from ConstructorColumns(), so EventId is not among
  // the available columns.
  QList<int> shown;
  for (const ColumnHeader& column : Descriptions()) shown.append(column.role);
  setAvailableColumns(shown);
}

// The wait belongs here and not in the base destructor: by then m_records and the other members
// are destroyed, and virtual calls no longer reach the overrides of this class.
LogsModel::~LogsModel() { WaitForWorkers(); }

QList<int> LogsModel::getRoles() const { return roleNames().keys(); }

// Gives one text per assigned slot; with no slot assigned, a single text for a permanent or
// temporary free slot type; otherwise an empty list. getRowHeight counts these texts, so changing
// how many there are also changes the row heights.
QVariant LogsModel::getConnectionButton(TolvaneCommon::Ui::DeviceType type, IntercomAbonentSlotLayout layout) {
  const auto core = TolvaneCommon::Ui::DeviceTypeConv.Backward(type);
  QStringList texts;
  if (!layout.slotList.empty()) {
    const std::uint32_t perPage = TolvaneCommon::ChannelScreensPerPage(core);
    // With a page size of 0 the division is skipped and the modulus becomes 1, so each slot reads
    // as page 1, button 1.
    const std::uint32_t modulo = perPage == 0 ? 1 : perPage;
    for (const std::uint32_t slot : layout.slotList) {
      // Slots count from 0, pages and buttons from 1. With 12 per page, slot 14 is on page 14 / 12
      // + 1 = 2 as button 14 % 12 + 1 = 3.
      const std::uint64_t page = perPage == 0 ? 1 : slot / perPage + 1;
      const std::uint64_t button = slot % modulo + 1;
      texts.append(Tr(QT_TRANSLATE_NOOP("LogsModel", "Page")) + QLatin1Char(' ') + QString::number(page) +
                   QStringLiteral(", ") + Tr(QT_TRANSLATE_NOOP("LogsModel", "button")) + QLatin1Char(' ') +
                   QString::number(button));
    }
  } else if (layout.freeChannelSlotType == TolvaneCommon::Ui::EFreeChannelSlotType::Permanent ||
             layout.freeChannelSlotType == TolvaneCommon::Ui::EFreeChannelSlotType::Temporary) {
    // The screen index counts from 0 as well, so index 0 is shown as page 1.
    texts.append(Tr(QT_TRANSLATE_NOOP("LogsModel", "Page")) + QLatin1Char(' ') +
                 QString::number(static_cast<std::uint64_t>(TolvaneCommon::GetControlScreenIndexByType(core)) + 1) +
                 QStringLiteral(", ") + Tr(QT_TRANSLATE_NOOP("LogsModel", "free slot type")) + QLatin1Char(' ') +
                 TolvaneCommon::Ui::EnumConvert::toString(layout.freeChannelSlotType));
  }
  return texts;
}

// The variable's type decides how its raw text is read: as a number that picks one of two phrases,
// through EnumTranslator for enum values, or unchanged for a type without a case.
QVariant LogsModel::getVariableValue(const LogRecord& r) {
  const QString& v = r.variableValue;
  switch (r.variableType.type) {
    case CombinedVariableType::DeviceEnabled:
      return OnOff(v, QT_TRANSLATE_NOOP("LogsModel", "Device is activated"),
                   QT_TRANSLATE_NOOP("LogsModel", "Device is deactivated"));
    case CombinedVariableType::DeviceConnectionState: return EnumTranslator::GetClientConnectionStateStr(v);
    case CombinedVariableType::DeviceType: return EnumTranslator::GetDeviceTypeStr(v);
    case CombinedVariableType::DeviceGPI:
    case CombinedVariableType::DeviceGPO:
      return OnOff(v, QT_TRANSLATE_NOOP("LogsModel", "On"), QT_TRANSLATE_NOOP("LogsModel", "Off"));
    case CombinedVariableType::DeviceLifetime:
      return OnOff(v, QT_TRANSLATE_NOOP("LogsModel", "Device is created"),
                   QT_TRANSLATE_NOOP("LogsModel", "Device is deleted"));
    case CombinedVariableType::AbonentEnabled:
      return AbonentState(r, QT_TRANSLATE_NOOP("LogsModel", " is activated"),
                          QT_TRANSLATE_NOOP("LogsModel", " is deactivated"));
    case CombinedVariableType::AbonentLifetime:
      return AbonentState(r, QT_TRANSLATE_NOOP("LogsModel", " is created"),
                          QT_TRANSLATE_NOOP("LogsModel", " is deleted"));
    case CombinedVariableType::ConnectionCommutationType: return EnumTranslator::GetIntercomCommutationTypeStr(v);
    case CombinedVariableType::ConnectionBlockState:
      return OnOff(v, QT_TRANSLATE_NOOP("LogsModel", "Connection is blocked"),
                   QT_TRANSLATE_NOOP("LogsModel", " Connection is unblocked"));
    case CombinedVariableType::ConnectionActivityState:
      return OnOff(v, QT_TRANSLATE_NOOP("LogsModel", "Connection is active"),
                   QT_TRANSLATE_NOOP("LogsModel", "Connection is inactive"));
    case CombinedVariableType::ConnectionLifetime:
      return OnOff(v, QT_TRANSLATE_NOOP("LogsModel", "Connection is created"),
                   QT_TRANSLATE_NOOP("LogsModel", "Connection is deleted"));
    case CombinedVariableType::InConnectionAbonentConnectState: return EnumTranslator::GetIntercomConnectionStateStr(v);
    case CombinedVariableType::InConnectionAbonentOperationMode: return EnumTranslator::GetIntercomOperationModeStr(v);
    case CombinedVariableType::InConnectionAbonentRole: return EnumTranslator::GetIntercomRoleStr(v);
    case CombinedVariableType::InConnectionAbonentSlot:
      // Here variableValue is not used: the text comes from the record's device type and
      // connectionSlot, with several slots joined into one string.
      return getConnectionButton(r.actualAbonentDeviceType, r.connectionSlot).toStringList().join(QStringLiteral("; "));
    case CombinedVariableType::InConnectionAbonentLifetime:
      return AbonentState(r, QT_TRANSLATE_NOOP("LogsModel", " is added to connection"),
                          QT_TRANSLATE_NOOP("LogsModel", " is removed from connection"));
    default: return v;
  }
}

// ConnectButton gives a list of texts, not a single string, and VisualTypeOfColumn singles out the
// same column. A role without a case gives an invalid QVariant.
QVariant LogsModel::RoleValue(const LogRecord& r, int role) {
  switch (role) {
    case R(Col::EventTimestamp): return LocalTimeText(r.eventTimestamp);
    case R(Col::EventAbonent): return TitleOrId(r.abonent.title, r.abonent.id);
    case R(Col::ConnectionInfo): return TitleOrId(r.connection.title, r.connection.id);
    case R(Col::ConnectButton): return getConnectionButton(r.actualAbonentDeviceType, r.connectionSlot);
    case R(Col::VariableType): return r.variableType.ToString();
    case R(Col::VariableValue): return getVariableValue(r);
    case R(Col::EventAuthor): return r.eventAuthor;
    case R(Col::PartnerName): return r.partnerName;
    default: return {};
  }
}

// Hands over the function that also fills the cells, so the keys start from the displayed values.
// It reads the records of this answer and needs no model.
LogSortKeys Logs::SortKeys(int role) const { return ReadLogSortKeys(records, role, &LogsModel::RoleValue); }

// Makes a full copy of the rows, so a later TakeAnswer does not change what the caller holds. Only
// the records are filled in; the title collections of the copy stay empty.
std::shared_ptr<const LogAnswer> LogsModel::HeldRecords() const {
  auto held = std::make_shared<Logs>();
  held->records = m_records;
  return held;
}

int LogsModel::VisualTypeOfColumn(int column) const { return getColumnRole(column) == R(Col::ConnectButton) ? 1 : 0; }

// `row` is a table row, while m_records is indexed by record, so RecordOf must translate between
// them. The result is -1 for a row out of range or one without button texts; three slots give 23 *
// 3 = 69.
int LogsModel::getRowHeight(int row) const {
  if (row < 0 || row >= RecordCount()) return -1;
  const LogRecord& r = m_records[RecordOf(row)];
  const auto n =
      static_cast<int>(getConnectionButton(r.actualAbonentDeviceType, r.connectionSlot).toStringList().size());
  return n == 0 ? -1 : 23 * n;
}

// The list of types is built once and fixes the order of the result. The entries are made anew at
// each call, because the type texts depend on the language. "number" is the page size that
// getConnectionButton divides by.
QVariantList LogsModel::slotsPerPage() {
  using TolvaneCommon::Ui::DeviceType;
  static const QList<DeviceType> types{DeviceType::KP401, DeviceType::KP403, DeviceType::KP403BP, DeviceType::KP405,
                                       DeviceType::KP408, DeviceType::KP410, DeviceType::KP412,   DeviceType::KP416,
                                       DeviceType::KP420, DeviceType::KP424, DeviceType::KP440,   DeviceType::KP440T,
                                       DeviceType::KP407};
  QVariantList list;
  for (const DeviceType type : types)
    list.append(QVariantMap{{QStringLiteral("type"), TolvaneCommon::Ui::EnumConvert::toString(type)},
                            {QStringLiteral("number"), static_cast<int>(TolvaneCommon::ChannelScreensPerPage(
                                                           TolvaneCommon::Ui::DeviceTypeConv.Backward(type)))}});
  return list;
}

// The keys of a QMap are already unique and ascending, so no sort is needed. A number is only a
// position: a new title that sorts earlier shifts the numbers after it.
QVariantList LogsModel::abonentsTitles() const {
  return NumberedTitles(m_abonentTitles.keys(), Tr(QT_TRANSLATE_NOOP("LogsModel", "All")));
}

QVariantList LogsModel::connectionsTitles() const {
  // Code-unit order, so that a number names the same title after a reload.
  QStringList titles(m_connectionTitles.begin(), m_connectionTitles.end());
  std::sort(titles.begin(), titles.end());
  return NumberedTitles(titles, Tr(QT_TRANSLATE_NOOP("LogsModel", "All")));
}

// The swap copies no rows and leaves the previous ones in the answer. The cast is unchecked, so
// the answer must be a Logs, the type Layout names.
void LogsModel::TakeAnswer(LogAnswer& answer) { m_records.swap(static_cast<Logs&>(answer).records); }

// Takes the titles from the answer, where TakeAnswer leaves them, since it swaps only the records.
// Titles are added and not removed here, so choices from earlier loads remain after their rows are
// gone.
void LogsModel::AfterLoad(LogAnswer& answer) {
  emit loadedCountChanged();
  // Gathered by the reader: here only the distinct titles are merged.
  const Logs& logs = static_cast<const Logs&>(answer);
  for (auto it = logs.abonentTitles.cbegin(); it != logs.abonentTitles.cend(); ++it)
    m_abonentTitles.insert(it.key(), it.value());
  m_connectionTitles.unite(logs.connectionTitles);
  // Sent after the merge, so that a binding which reads the list at once already gets the new
  // titles.
  emit abonentsTitlesChanged();
  emit connectionsTitlesChanged();
}

LogWorkbook LogsModel::MakeWorkbook() const {
  LogSheet sheet;
  sheet.name = Tr(QT_TRANSLATE_NOOP("LogsModel", "Logs"));
  sheet.title = Tr(QT_TRANSLATE_NOOP("LogsModel", "EVENTS"));
  sheet.widths = {{"A:A", 30}, {"B:B", 20}, {"C:C", 40}, {"D:D", 26},
                  {"E:E", 26}, {"F:F", 26}, {"G:G", 26}, {"H:H", 26}};
  for (const ColumnHeader& column : getColumnDescriptions()) sheet.columnTitles.append(column.shortText);
  // The row function owns this copy and does not capture the model, so a load that replaces
  // m_records does not alter the export. Behind a shared_ptr, the rows are not copied again when
  // the function or the sheet is.
  auto records = std::make_shared<const std::vector<LogRecord>>(m_records);
  sheet.rows = records->size();
  sheet.row = [records](std::size_t i, XlsxRow& cells) {
    const LogRecord& r = (*records)[i];
    // Eight cells are pushed, to match the eight widths and the 8 passed to RecordsFooter. The
    // time goes in as a date cell instead of the text RoleValue gives.
    cells.push_back(XlsxCell::Time(r.eventTimestamp));
    cells.push_back(XlsxCell::Text(TitleOrId(r.abonent.title, r.abonent.id)));
    cells.push_back(XlsxCell::Text(TitleOrId(r.connection.title, r.connection.id)));
    cells.push_back(XlsxCell::Text(
        getConnectionButton(r.actualAbonentDeviceType, r.connectionSlot).toStringList().join(QStringLiteral("; "))));
    cells.push_back(XlsxCell::Text(r.variableType.ToString()));
    cells.push_back(XlsxCell::Text(getVariableValue(r).toString()));
    cells.push_back(XlsxCell::Text(r.eventAuthor));
    cells.push_back(XlsxCell::Text(r.partnerName));
    return 30.0;
  };
  // Two more than the number of body rows: 10 records give 12, and an empty log gives 2.
  sheet.footerRow = static_cast<std::uint32_t>(records->size() + 2);
  sheet.footer = RecordsFooter(records->size(), 8);
  return {{std::move(sheet)}};
}

}  // namespace TolVoder::Ui
