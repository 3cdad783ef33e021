/*
 * Presents the figures of a metrics source as a Qt table model. The table type decides the columns
 * and, passed on to the source together with the side, the rows and cells. Each column carries a
 * role, and data() uses that role to ask the source for the cell. The column list is also
 * published as the allColumns property, which has to be refreshed whenever m_columns changes, be
 * it by a new table type or a new language.
 */
#include "ui/diagnostics/MetricsModel.h"

namespace TolVoder::Ui {

namespace {

// Must stay equal to the literal context in the QT_TRANSLATE_NOOP calls, under which the titles
// are collected for translation.
constexpr const char* kContext = "TolVoder::Ui::MetricsModel";

ColumnHeader Column(MetricsModelRole role, const char* title) {
  return TranslatedColumn(static_cast<int>(role), kContext, title);
}

// In the language of the moment; the model translates them again when the language changes.
ColumnHeaders StatisticsColumns() {
  // The order here is the column order: data() and headerData() index this list. The validation
  // column has no title.
  return {
      {static_cast<int>(MetricsModelRole::ValidationField), QString(), QString()},
      Column(MetricsModelRole::Name, QT_TRANSLATE_NOOP("TolVoder::Ui::MetricsModel", "Name")),
      Column(MetricsModelRole::Avg, QT_TRANSLATE_NOOP("TolVoder::Ui::MetricsModel", "Avg")),
      Column(MetricsModelRole::Min, QT_TRANSLATE_NOOP("TolVoder::Ui::MetricsModel", "Min")),
      Column(MetricsModelRole::Max, QT_TRANSLATE_NOOP("TolVoder::Ui::MetricsModel", "Max")),
      Column(MetricsModelRole::Steps, QT_TRANSLATE_NOOP("TolVoder::Ui::MetricsModel", "Steps")),
  };
}

ColumnHeaders CountersColumns() {
  return {
      Column(MetricsModelRole::Name, QT_TRANSLATE_NOOP("TolVoder::Ui::MetricsModel", "Name")),
      Column(MetricsModelRole::Value, QT_TRANSLATE_NOOP("TolVoder::Ui::MetricsModel", "Value")),
  };
}

// Serves both as the role names for QML and as the filter in data(): a role added here also starts
// to return cell contents.
const QHash<int, QByteArray>& RoleNames() {
  static const QHash<int, QByteArray> names{
      {Qt::DisplayRole, "display"},
      {Qt::EditRole, "edit"},
      {static_cast<int>(MetricsModelRole::ValidationField), "validationField"},
      {static_cast<int>(MetricsModelRole::Name), "name"},
      {static_cast<int>(MetricsModelRole::Avg), "avg"},
      {static_cast<int>(MetricsModelRole::Min), "min"},
      {static_cast<int>(MetricsModelRole::Max), "max"},
      {static_cast<int>(MetricsModelRole::Steps), "steps"},
      {static_cast<int>(MetricsModelRole::Value), "value"},
      {static_cast<int>(MetricsModelRole::VisualType), "visualType"},
  };
  return names;
}

}  // namespace

// The starting columns must fit the initial m_tableType, because setTableType returns early for an
// equal type and would not set them.
MetricsModel::MetricsModel(QObject* parent) : QAbstractTableModel(parent), m_columns(StatisticsColumns()) {
  m_allColumns.setValue(ColumnMaps());
  // Order matters: the property is rebuilt from the retranslated columns, and the views are told
  // last.
  m_languageHook = std::make_unique<LanguageHook>([this] {
    RetranslateColumns(m_columns);
    AssignAllColumns();
    AnnounceAllTexts(*this);
  });
}

QVariantList MetricsModel::ColumnMaps() const {
  QVariantList maps;
  maps.reserve(static_cast<qsizetype>(m_columns.size()));
  for (const ColumnHeader& column : m_columns)
    maps.append(QVariantMap{{"name", column.shortText}, {"role", column.role}, {"title", column.text}});
  return maps;
}

// Brings the property back in line with m_columns. Others can bind or write it through the
// pointers this class hands out, so a leftover binding has to go first, even when its value
// already matches.
void MetricsModel::AssignAllColumns() {
  const QVariantList maps = ColumnMaps();
  m_allColumns.setValue(m_allColumns.value());  // drops a binding, keeps the value
  if (m_allColumns.value() != maps) m_allColumns.setValue(maps);
}

QBindable<QVariantList> MetricsModel::bindableAllColumns() {
  AssignAllColumns();
  return &m_allColumns;
}

// Disconnecting first keeps the old source from resetting this table, and keeps a source that is
// set twice from being connected twice. Null is accepted and gives no rows.
void MetricsModel::setMetricsSource(IMetricsSource* source) {
  if (m_source) disconnect(m_source, &IMetricsSource::metricsReceived, this, &MetricsModel::OnDeviceMetricsReceived);
  m_source = source;
  if (m_source) connect(m_source, &IMetricsSource::metricsReceived, this, &MetricsModel::OnDeviceMetricsReceived);
  emit metricsSourceChanged();
}

// The type is stored before SetColumns, since the reset there makes views ask for rows and cells
// of the new type.
void MetricsModel::setTableType(MetricsTableType type) {
  if (type == m_tableType) return;
  m_tableType = type;
  switch (type) {
    case MetricsTableType::StatisticsPeriod:
    case MetricsTableType::StatisticsLifecycle: SetColumns(StatisticsColumns()); break;
    case MetricsTableType::CountersPeriod:
    case MetricsTableType::CountersLifecycle: SetColumns(CountersColumns()); break;
  }
  emit tableTypeChanged();
}

void MetricsModel::setMetricsSide(MetricsSide side) {
  if (side == m_side) return;
  m_side = side;
  emit metricsSideChanged();
}

void MetricsModel::SetColumns(const ColumnHeaders& columns) {
  beginResetModel();
  m_columns = columns;
  endResetModel();
  AssignAllColumns();
}

// Nothing stands between the two calls because the model holds no figures; the reset only makes
// the views read again.
void MetricsModel::OnDeviceMetricsReceived() {
  beginResetModel();
  endResetModel();
}

int MetricsModel::rowCount(const QModelIndex& parent) const {
  // A table has no children: a valid parent has no rows.
  if (parent.isValid() || !m_source) return 0;
  return m_source->GetRowCount(m_tableType);
}

int MetricsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// The column decides the content, not the role asked for: in column 2 of a statistics table the
// display, edit and "name" roles all give the Avg figure. The row has no upper check here and goes
// to the source as it is.
QVariant MetricsModel::data(const QModelIndex& index, int role) const {
  if (index.row() < 0 || index.column() < 0 || index.model() != this) return {};
  if (role == static_cast<int>(MetricsModelRole::EntryPtr)) return {};
  // An index kept from a statistics table, say column 5, is out of range once the table has the
  // two counter columns.
  if (index.column() >= static_cast<int>(m_columns.size())) return {};
  const auto columnRole = static_cast<MetricsModelRole>(m_columns[static_cast<std::size_t>(index.column())].role);
  if (role == static_cast<int>(MetricsModelRole::VisualType))
    return static_cast<int>(columnRole == MetricsModelRole::ValidationField ? MetricsVisualType::Validation
                                                                            : MetricsVisualType::Text);
  // Only the named roles carry the cell: a view asking for a font or a size must not get a text.
  if (!m_source || !RoleNames().contains(role)) return {};
  return m_source->GetData(columnRole, index.row(), m_tableType, m_side);
}

bool MetricsModel::setData(const QModelIndex&, const QVariant&, int) { return false; }

// The display role returns a map, not a plain string, so a header delegate must pick its text from
// it.
QVariant MetricsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(m_columns.size()))
    return {};
  const ColumnHeader& column = m_columns[static_cast<std::size_t>(section)];
  return QVariantMap{
      {"text", column.text}, {"value", column.role}, {"shortText", column.shortText}, {"index", section}};
}

QHash<int, QByteArray> MetricsModel::roleNames() const { return RoleNames(); }

}  // namespace TolVoder::Ui
