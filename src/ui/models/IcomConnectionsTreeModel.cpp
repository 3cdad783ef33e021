#include "ui/models/IcomConnectionsTreeModel.h"

#include "ui/data/DeviceEntries.h"
#include "ui/data/RoleSets.h"
#include "ui/models/CustomAttributeFilter.h"

namespace TolVoder::Ui {

namespace {

constexpr int kFirstCustom = static_cast<int>(Role::FirstCustom);

using ModelRoles::InRoles;
using ModelRoles::R;

bool IsMemberAbonentRole(int role) {
  return role < kFirstCustom && ABONENT_ROLES_FOR_ICOM_MODEL.contains(static_cast<Role>(role));
}

quint64 HandleOf(const EntryBase* entry) { return entry != nullptr ? entry->Handle() : 0; }

}  // namespace

IcomConnectionsTreeModel::IcomConnectionsTreeModel(const IIcomConnDataSource& source)
    : m_source(source),
      m_connections(source.GetIcomConnsList()),
      m_customAttributes(source.GetGroupModelCustomAttributes()) {}

void IcomConnectionsTreeModel::ResetDone() { m_customAttributes = m_source.GetGroupModelCustomAttributes(); }

void IcomConnectionsTreeModel::SetRoles(const std::vector<Role>& roles) {
  QList<int> names{R(Role::VisualType), R(Role::SelectorVisualType)};
  for (Role role : ABONENT_ROLES_FOR_ICOM_MODEL) names.append(R(role));
  for (Role role : roles) names.append(R(role));
  SetRoleNames({{Qt::DisplayRole, "display"}, {Qt::EditRole, "edit"}}, names);
}

void IcomConnectionsTreeModel::SetColumnHeaders(const ColumnHeaders& headers) {
  EntryTreeModel::SetColumnHeaders(headers, [](int role, QVariantMap& column) {
    column.insert("usedInIcomConnectionsTree", UsedInIcomConnectionsTree(role));
    column.insert("usedInIcomAbonentsSelectorTable", UsedInIcomAbonentsSelectorTable(role));
  });
}

QModelIndex IcomConnectionsTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount()) return {};
  if (!parent.isValid()) {
    if (row >= static_cast<int>(m_connections.size())) return {};
    return MakeIndex(row, column, m_connections[static_cast<std::size_t>(row)].get());
  }
  const IntercomBaseEntry* entry = Entry(parent);
  if (entry == nullptr || parent.column() != 0 || entry->GetEntryType() != EntryType::IcomConnection) return {};
  const auto& connection = static_cast<const IcomConnectionEntry&>(*entry);
  if (row >= static_cast<int>(connection.members.size())) return {};
  return MakeIndex(row, column, connection.members[static_cast<std::size_t>(row)]);
}

QModelIndex IcomConnectionsTreeModel::parent(const QModelIndex& child) const {
  const IntercomBaseEntry* entry = Entry(child);
  if (entry == nullptr || entry->GetEntryType() != EntryType::IcomAbonent) return {};
  return GetIndex(*static_cast<const IcomAbonentEntry&>(*entry).connection);
}

int IcomConnectionsTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(m_connections.size());
  const IntercomBaseEntry* entry = Entry(parent);
  if (entry == nullptr || parent.column() != 0 || entry->GetEntryType() != EntryType::IcomConnection) return 0;
  return static_cast<int>(static_cast<const IcomConnectionEntry&>(*entry).members.size());
}

QModelIndex IcomConnectionsTreeModel::GetIndex(const IcomConnectionEntry& connection) const {
  return MakeIndex(static_cast<int>(connection.row), 0, connection);
}

QModelIndex IcomConnectionsTreeModel::GetIndex(const IcomAbonentEntry& member) const {
  return MakeIndex(static_cast<int>(member.index), 0, member);
}

QModelIndex IcomConnectionsTreeModel::GetIndex(const EntryBase& entry) const {
  if (entry.GetEntryType() == EntryType::IcomConnection)
    return GetIndex(static_cast<const IcomConnectionEntry&>(entry));
  if (entry.GetEntryType() == EntryType::IcomAbonent) return GetIndex(static_cast<const IcomAbonentEntry&>(entry));
  return {};
}

QPersistentModelIndex IcomConnectionsTreeModel::GetPersistentModelIndex(const EntryBase& entry) const {
  return QPersistentModelIndex(GetIndex(entry));
}

int IcomConnectionsTreeModel::GetSelectorVisibleRoleValue(int role) {
  const auto kind = [role] {
    if (role == R(Role::Status)) return SelectorCellKind::Status;
    if (role == R(Role::NoiseGate)) return SelectorCellKind::NoiseGate;
    if (role == R(Role::AbonentInGain)) return SelectorCellKind::InGain;
    if (role == R(Role::AbonentInLevel)) return SelectorCellKind::InLevel;
    if (role == R(Role::IcomSelfConnectState)) return SelectorCellKind::ConnectState;
    if (role == R(Role::IcomSelfRole)) return SelectorCellKind::Role;
    if (role == R(Role::IcomSelfOperationMode)) return SelectorCellKind::OperationMode;
    return SelectorCellKind::Text;
  }();
  return static_cast<int>(kind);
}

QVariant IcomConnectionsTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.model() != this) return {};
  if (role == R(Role::VisualType)) return static_cast<int>(CellKind::Text);
  if (role == R(Role::SelectorVisualType)) return GetSelectorVisibleRoleValue(ColumnRole(index.column()));
  const IntercomBaseEntry* entry = Entry(index);
  if (entry == nullptr) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    const int columnRole = ColumnRole(index.column());
    if (columnRole < 0) return {};
    const QVariant value = GetData(*entry, columnRole, 0, role == Qt::DisplayRole);
    return value.isValid() ? value : QVariant(QString());
  }
  if (role == R(Role::EntryPtr)) return QVariant::fromValue<quint64>(entry->Handle());
  if (role == R(Role::AbonentEntryPtr) && entry->GetEntryType() == EntryType::IcomAbonent)
    return QVariant::fromValue<quint64>(HandleOf(static_cast<const IcomAbonentEntry&>(*entry).GetAbonentEntry()));
  if (role == R(Role::IcomPartnerEntryPtr)) {
    const IcomAbonentEntry* member = entry->GetIcomAbonent(true);
    return QVariant::fromValue<quint64>(HandleOf(member != nullptr ? member->GetPartnerEntry() : nullptr));
  }
  return GetData(*entry, role, -1, false);
}

QVariant IcomConnectionsTreeModel::GetData(const IntercomBaseEntry& entry, int role, int depth, bool forDisplay) const {
  if (role < kFirstCustom) return entry.Data(static_cast<Role>(role), depth, forDisplay);
  const QVariant value = GetRoleCustomAttributeValue(role - kFirstCustom, entry);
  return value.isValid() ? value : QVariant(QString());
}

QVariant IcomConnectionsTreeModel::GetRoleCustomAttributeValue(int attribute, const EntryBase& entry) const {
  if (attribute < 0 || attribute >= m_customAttributes.size()) return {};
  if (entry.GetEntryType() != EntryType::IcomConnection) return {};
  return CustomAttributeValue(m_customAttributes[attribute].get(), entry);
}

bool IcomConnectionsTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.model() != this) return false;
  const IntercomBaseEntry* entry = Entry(index);
  if (entry == nullptr) return false;
  const int edited = EffectiveRole(index, role);
  if (entry->GetEntryType() == EntryType::IcomAbonent && IsMemberAbonentRole(edited)) {
    // The member's own abonent is what such a role edits.
    const AbonentEntry* abonent = static_cast<const IcomAbonentEntry&>(*entry).GetAbonentEntry();
    return abonent != nullptr && CallEditCallback(*abonent, value, edited);
  }
  return CallEditCallback(*entry, value, edited);
}

bool IcomConnectionsTreeModel::UsedInIcomConnectionsTree(int role) {
  return !InRoles(role, {Role::Status, Role::NoiseGate, Role::AbonentInGain, Role::AbonentInLevel});
}

bool IcomConnectionsTreeModel::UsedInIcomAbonentsSelectorTable(int role) {
  return !InRoles(role,
                  {Role::ChannelInGain, Role::ChannelOutGain, Role::TreeType, Role::IcomConnectionDescription,
                   Role::IcomConnectionSubtype, Role::IcomConnectionReplicationMasterName, Role::IcomConnectionBlocked,
                   Role::IcomConnectionAutoMuteEnabled, Role::IcomSelfSpeakControlMode, Role::IcomSelfStateControlMode,
                   Role::IcomSelfTapMode, Role::IcomSelfVoxMode});
}

void IcomConnectionsTreeModel::OnBeginInsertConnection(int row) { BeginInsert({}, row, row); }

void IcomConnectionsTreeModel::OnBeginRemoveConnection(int row) { BeginRemove({}, row, row); }

void IcomConnectionsTreeModel::OnBeginInsertAbonents(const IcomConnectionEntry& connection, int first, int count) {
  if (count <= 0) return;
  BeginInsert(GetIndex(connection), first, first + count - 1);
}

void IcomConnectionsTreeModel::OnBeginRemoveAbonent(const IcomConnectionEntry& connection, int row) {
  BeginRemove(GetIndex(connection), row, row);
}

void IcomConnectionsTreeModel::OnConnectionChanged(const IcomConnectionEntry& connection, const QList<int>& roles) {
  EmitDataChanged(connection, static_cast<int>(connection.row), roles);
}

void IcomConnectionsTreeModel::OnAbonentChanged(const IcomAbonentEntry& member, const QList<int>& roles) {
  EmitDataChanged(member, static_cast<int>(member.index), roles);
}

}  // namespace TolVoder::Ui
