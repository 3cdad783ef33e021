#include "ui/automation/GPIOModel.h"

#include <QCoreApplication>
#include <algorithm>

#include "ui/data/OtherEntries.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"

namespace TolVoder::Ui {

namespace {

using R = GpioRole;
namespace U = TolvaneCommon::Ui;

enum PinChange { Created, Changed, Deleted };

template <class Pin>
QVariantList PinList(const std::vector<Pin>& pins, U::DeviceType type) {
  QVariantList out;
  for (const Pin& pin : pins) {
    // The KP407's first four inputs and outputs are wired inside the panel.
    if (type == U::DeviceType::KP407 && pin.index <= 3) continue;
    out.push_back(QVariantMap{{QStringLiteral("gpioIndex"), static_cast<int>(pin.index)},
                              {QStringLiteral("gpioName"), pin.dbName},
                              {QStringLiteral("gpioValue"), pin.value},
                              {QStringLiteral("gpioUserValue"), static_cast<int>(pin.userValue)}});
  }
  return out;
}

template <class Pin>
typename std::vector<Pin>::iterator PinByIndex(std::vector<Pin>& pins, std::uint64_t index) {
  return std::find_if(pins.begin(), pins.end(), [&](const Pin& pin) { return pin.index == index; });
}

template <class Pin>
typename std::vector<Pin>::const_iterator PinByIndex(const std::vector<Pin>& pins, std::uint64_t index) {
  return std::find_if(pins.begin(), pins.end(), [&](const Pin& pin) { return pin.index == index; });
}

constexpr int kGpiColumn = 3;
constexpr int kGpoColumn = 4;

}  // namespace

const QHash<int, QByteArray> GPIOModel::_rolesDict = [] {
  QHash<int, QByteArray> roles{{Qt::DisplayRole, "display"}};
  for (R role : {R::VisualType, R::Type, R::Name, R::Id, R::GPI, R::GPO})
    roles.insert(static_cast<int>(role), GetRoleName(role).toUtf8());
  return roles;
}();

QString GPIOModel::GetRoleName(GpioRole role) {
  switch (role) {
    case R::VisualType: return QStringLiteral("visualType");
    case R::Type: return QStringLiteral("type");
    case R::Name: return QStringLiteral("name");
    case R::Id: return QStringLiteral("id");
    case R::GPI: return QStringLiteral("gpi");
    case R::GPO: return QStringLiteral("gpo");
  }
  return {};
}

GPIOModel::GPIOModel(IGPIOInfoSource& source) : m_source(source), m_live(source.GetGPIOInfoList()) {
  const std::pair<R, const char*> columns[] = {
      {R::Type, QT_TRANSLATE_NOOP("GPIOModel", "Type")}, {R::Name, QT_TRANSLATE_NOOP("GPIOModel", "Name")},
      {R::Id, QT_TRANSLATE_NOOP("GPIOModel", "Id")},     {R::GPI, QT_TRANSLATE_NOOP("GPIOModel", "GPI")},
      {R::GPO, QT_TRANSLATE_NOOP("GPIOModel", "GPO")},
  };
  for (const auto& [role, title] : columns)
    m_columns.push_back(TranslatedColumn(static_cast<int>(role), "GPIOModel", title));
  m_allColumns.setValue(AllColumnsList(m_columns));
  m_languageHook =
      std::make_unique<LanguageHook>([this] { RetitleAfterLanguageChange(*this, m_columns, &m_allColumns); });
  TakeSnapshot();
}

GPIOModel::~GPIOModel() = default;

void GPIOModel::TakeSnapshot() {
  m_rows.clear();
  m_rows.reserve(m_live.size());
  for (const GPIOInfoEntry& entry : m_live) m_rows.push_back({entry.record, entry.index});
}

int GPIOModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_live.size());
}

int GPIOModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant GPIOModel::data(const QModelIndex& index, int role) const {
  if (index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_rows.size()) return {};
  const DeviceGPIOInfo& row = m_rows[static_cast<std::size_t>(index.row())].record;
  const int column = index.column();
  const bool inColumns = column >= 0 && column < columnCount();
  if (role == Qt::DisplayRole || role == static_cast<int>(R::VisualType)) {
    if (!inColumns) return {};
    const int shown = m_columns[static_cast<std::size_t>(column)].role;
    if (role == static_cast<int>(R::VisualType)) {
      const bool pins = shown == static_cast<int>(R::GPI) || shown == static_cast<int>(R::GPO);
      return static_cast<int>(pins ? GpioVisualType::GpioTable : GpioVisualType::Text);
    }
    role = shown;
  }
  switch (static_cast<R>(role)) {
    case R::Type: return U::EnumConvert::toString(row.deviceType);
    case R::Name: return row.title;
    case R::Id: return row.deviceId;
    case R::GPI: return PinList(row.gpis, row.deviceType);
    case R::GPO: return PinList(row.gpos, row.deviceType);
    case R::VisualType: break;
  }
  return {};
}

QVariant GPIOModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return ColumnHeaderData(m_columns, section, orientation, role);
}

Qt::ItemFlags GPIOModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && (index.column() == kGpiColumn || index.column() == kGpoColumn)) flags |= Qt::ItemIsEditable;
  return flags;
}

QPersistentModelIndex GPIOModel::GetPersistentModelIndex(const EntryBase& entry) const {
  if (entry.GetEntryType() != EntryType::GPIOInfo) return {};
  const auto row = static_cast<const GPIOInfoEntry&>(entry).index;
  if (row >= m_live.size()) return {};
  return QPersistentModelIndex(index(static_cast<int>(row), 0));
}

int GPIOModel::getColumnRole(int column) const {
  return column < 0 || column >= columnCount() ? -1 : m_columns[static_cast<std::size_t>(column)].role;
}

QVariantList GPIOModel::getAllDevices() const {
  QVariantList out;
  for (const GPIOInfoEntry& entry : m_live)
    out.push_back(
        QVariantMap{{QStringLiteral("title"), entry.GetTitleOrId()}, {QStringLiteral("id"), entry.record.deviceId}});
  return out;
}

void GPIOModel::RebuildAllDevicesData() {
  m_allDevices = getAllDevices();
  emit allDevicesChanged();
}

void GPIOModel::OnBeginResetModel() { beginResetModel(); }

void GPIOModel::OnEndResetModel() {
  endResetModel();
  RebuildAllDevicesData();
}

void GPIOModel::OnBeginInsertGPIOInfo(std::uint64_t row) {
  beginInsertRows({}, static_cast<int>(row), static_cast<int>(row));
}

void GPIOModel::OnEndInsertRows() {
  endInsertRows();
  RebuildAllDevicesData();
}

void GPIOModel::OnBeginRemoveGPIOInfo(std::uint64_t row) {
  beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
}

void GPIOModel::OnEndRemoveRows() {
  TakeSnapshot();
  endRemoveRows();
  RebuildAllDevicesData();
}

void GPIOModel::GpioValueCreated() {
  TakeSnapshot();
  RebuildAllDevicesData();
}

GPIOModel::Row* GPIOModel::SnapshotRow(std::uint64_t row) { return row < m_rows.size() ? &m_rows[row] : nullptr; }

template <class Pin>
void GPIOModel::Patch(std::vector<Pin>& shown, const std::vector<Pin>& live, const std::vector<std::uint64_t>& indexes,
                      int change) {
  for (std::uint64_t index : indexes) {
    if (change == Deleted) {
      const auto at = PinByIndex(shown, index);
      if (at != shown.end()) shown.erase(at);
      continue;
    }
    const auto source = PinByIndex(live, index);
    if (source == live.end()) continue;
    if (change == Created) {
      shown.push_back(*source);
    } else if (const auto at = PinByIndex(shown, index); at != shown.end()) {
      *at = *source;
    }
  }
}

void GPIOModel::SignalPins(std::uint64_t row, bool inputs) {
  const QModelIndex cell = index(static_cast<int>(row), inputs ? kGpiColumn : kGpoColumn);
  emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void GPIOModel::OnPins(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes, bool inputs, int change) {
  Row* row = SnapshotRow(entry.index);
  if (row == nullptr) return;
  if (inputs) Patch(row->record.gpis, entry.record.gpis, indexes, change);
  else Patch(row->record.gpos, entry.record.gpos, indexes, change);
  SignalPins(entry.index, inputs);
}

void GPIOModel::OnGPICreated(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes) {
  OnPins(entry, indexes, true, Created);
}
void GPIOModel::OnGPIChanged(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes) {
  OnPins(entry, indexes, true, Changed);
}
void GPIOModel::OnGPIDeleted(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes) {
  OnPins(entry, indexes, true, Deleted);
}
void GPIOModel::OnGPOCreated(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes) {
  OnPins(entry, indexes, false, Created);
}
void GPIOModel::OnGPOChanged(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes) {
  OnPins(entry, indexes, false, Changed);
}
void GPIOModel::OnGPODeleted(const GPIOInfoEntry& entry, const std::vector<std::uint64_t>& indexes) {
  OnPins(entry, indexes, false, Deleted);
}

bool GPIOModel::FindPinMap(const QVariant& value, int gpio_index, QString* name, int* userValue) {
  for (const QVariant& element : value.toList()) {
    const QVariantMap map = element.toMap();
    const auto index = map.constFind(QStringLiteral("gpioIndex"));
    const auto pinName = map.constFind(QStringLiteral("gpioName"));
    const auto user = map.constFind(QStringLiteral("gpioUserValue"));
    if (index == map.constEnd() || pinName == map.constEnd() || user == map.constEnd()) continue;
    if (index->toInt() != gpio_index) continue;
    *name = pinName->toString();
    *userValue = user->toInt();
    return true;
  }
  return false;
}

void GPIOModel::sendGpioValue(int column, const QString& dev_id, const QVariant& value, int gpio_index) {
  if ((column != kGpiColumn && column != kGpoColumn) || gpio_index < 0) return;
  const bool inputs = column == kGpiColumn;
  const auto row = std::find_if(m_live.begin(), m_live.end(),
                                [&](const GPIOInfoEntry& entry) { return entry.record.deviceId == dev_id; });
  if (row == m_live.end()) return;
  QString name;
  int user = 0;
  if (!FindPinMap(value, gpio_index, &name, &user)) return;
  const auto pin = static_cast<std::uint64_t>(gpio_index);
  const auto userValue = static_cast<U::UserValue>(user);
  if (inputs) {
    const auto at = PinByIndex(row->record.gpis, pin);
    if (at != row->record.gpis.end()) m_source.ChangeGPI(dev_id, GPIData(at->index, name, at->value, userValue));
  } else {
    const auto at = PinByIndex(row->record.gpos, pin);
    if (at != row->record.gpos.end()) m_source.ChangeGPO(dev_id, GPOData(at->index, name, at->value, userValue));
  }
}

void GPIOModel::setGpioValue(int column, const QString& dev_id, const QVariant& value, int gpio_index) {
  if ((column != kGpiColumn && column != kGpoColumn) || gpio_index < 0) return;
  const auto row =
      std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) { return r.record.deviceId == dev_id; });
  if (row == m_rows.end()) return;
  QString name;
  int user = 0;
  if (!FindPinMap(value, gpio_index, &name, &user)) return;
  const auto write = [&](auto& pins) {
    const auto at = PinByIndex(pins, static_cast<std::uint64_t>(gpio_index));
    if (at == pins.end()) return;
    at->dbName = name;
    at->userValue = static_cast<U::UserValue>(user);
  };
  if (column == kGpiColumn) write(row->record.gpis);
  else write(row->record.gpos);
}

std::vector<GPIData> GPIOModel::GetGPIDataForDevice(const QString& deviceId) const {
  for (const GPIOInfoEntry& entry : m_live)
    if (entry.record.deviceId == deviceId) return entry.record.gpis;
  return {};
}

QSet<QString> GPIOModel::AllDevicesIds() const {
  QSet<QString> ids;
  for (const GPIOInfoEntry& entry : m_live) ids.insert(entry.record.deviceId);
  return ids;
}

void GPIOModel::OnAutomationDevicesFilterReceived(const std::vector<std::wstring>& ids) {
  m_filter.clear();
  const QSet<QString> known = AllDevicesIds();
  for (const std::wstring& id : ids) {
    const QString text = QtCommon::stdWToQString(id);
    if (known.contains(text)) m_filter.insert(text);
  }
  emit automationDevicesFilterReceived(m_filter);
}

void GPIOModel::ChangeAutomationDevicesFilter(const QSet<QString>& ids) {
  // "All devices" is stored on the server as no filter.
  if (ids.isEmpty() || ids == AllDevicesIds()) {
    m_source.ChangeAutomationDevicesFilter({});
    return;
  }
  if (ids == m_filter) return;
  m_source.ChangeAutomationDevicesFilter(ids);
}

GPIOSortFilterModel::GPIOSortFilterModel(QObject* parent) : BaseSortFilterProxyModel(parent) {}

void GPIOSortFilterModel::setSourceGPIOModel(GPIOModel* model) {
  if (model == nullptr || model == m_source) return;
  QObject::disconnect(m_connection);
  m_source = model;
  setSourceBaseItemModel(model);
  m_connection = connect(model, &GPIOModel::automationDevicesFilterReceived, this,
                         &GPIOSortFilterModel::OnAutomationDevicesFilterReceived);
  OnAutomationDevicesFilterReceived(model->GetAutomationDevFilter());
}

void GPIOSortFilterModel::setIncludedDeviceIds(const QSet<QString>& ids) {
  if (ids == m_included) return;
  m_included = ids;
  emit includedDeviceIdsChanged();
  if (valid()) invalidate();
  if (m_source) m_source->ChangeAutomationDevicesFilter(ids);
}

QSet<QString> GPIOSortFilterModel::selectedDeviceIds() const {
  return m_source ? m_source->GetAutomationDevFilter() : QSet<QString>();
}

void GPIOSortFilterModel::OnAutomationDevicesFilterReceived(QSet<QString> automation_dev_filter) {
  if (!automation_dev_filter.isEmpty() && automation_dev_filter == m_included) return;
  m_included = automation_dev_filter.isEmpty() && m_source ? m_source->AllDevicesIds() : automation_dev_filter;
  if (valid()) invalidate();
  emit selectedDeviceIdsChanged();
  emit includedDeviceIdsChanged();
}

bool GPIOSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  if (m_included.isEmpty()) return true;
  const QAbstractItemModel* model = sourceModel();
  if (model == nullptr) return true;
  // The role answers in every column, whichever one the column stage puts first.
  return m_included.contains(model->index(sourceRow, 0, sourceParent).data(static_cast<int>(GpioRole::Id)).toString());
}

}  // namespace TolVoder::Ui
