/*
 * Presents devices, abonents, slots, IO nodes and slots in connection as one Qt item tree, folding
 * a level into its parent's row where it would hold a single entry. ChildCount, index, parent and
 * the GetIndex overloads each encode that folding and must agree, or views and proxies get
 * inconsistent rows. An index carries its entry, and data chooses which folded entry a row reads
 * from. Changes arrive as pairs of OnBegin and OnEnd calls around the change of the lists. Where a
 * change alters the folding, m_withdrawn hides the children of one entry until the new rows can be
 * announced.
 */
#include "ui/models/DevAboSlotTreeModel.h"

#include <QSet>

#include "ui/data/ConnectionEntries.h"
#include "ui/models/CustomAttributeFilter.h"

namespace TolVoder::Ui {

namespace {

namespace U = TolvaneCommon::Ui;

// Custom attributes take the roles from here upwards: position k in m_customAttributes has the
// role kFirstCustom + k, and subtracting gives the position back.
constexpr int kFirstCustom = static_cast<int>(Role::FirstCustom);

bool IsCustomRole(int role) { return role >= kFirstCustom; }

using ModelRoles::InRoles;
using ModelRoles::R;

int ToInt(std::size_t value) { return static_cast<int>(value); }

int FreeCount(const AbonentEntry& abonent) { return ToInt(abonent.freeSlots.size()); }

int SlotCount(const AbonentEntry& abonent) { return ToInt(abonent.freeSlots.size() + abonent.channelSlots.size()); }

// Free slots come first, channel slots after them. With 2 free and 3 channel slots, row 1 is
// freeSlots[1], row 3 is channelSlots[1] and row 5 gives null. The row must not be negative, as
// only the upper end is checked. GetSlotRow is the inverse.
const SlotEntry* SlotAt(const AbonentEntry& abonent, int row) {
  const int free = FreeCount(abonent);
  if (row < free) return &abonent.freeSlots[static_cast<std::size_t>(row)];
  const int channel = row - free;
  if (channel < ToInt(abonent.channelSlots.size())) return &abonent.channelSlots[static_cast<std::size_t>(channel)];
  return nullptr;
}

// The only abonent of a device that always has one; null while it has not arrived.
const AbonentEntry* OnlyAbonent(const DeviceEntry& device) {
  return device.abonents.empty() ? nullptr : &device.abonents.front();
}

int ConnectionCount(const SlotIoNodeEntry& node) { return ToInt(node.slotsInConnection.size()); }

// A node's row among its slot's visible nodes (also for an empty node about to get its first
// connection).
int NodeRow(const SlotIoNodeEntry& node) { return static_cast<int>(node.GetParentListIdx()); }

// A node or a sole node shows its slots in connection as rows only when there are two or more.
int ShownConnectionCount(const SlotIoNodeEntry& node) {
  const int count = ConnectionCount(node);
  // Sizes 0, 1, 2 and 3 give 0, 0, 2 and 3 rows: a single connection is read through the row above
  // it instead of getting its own.
  return count >= 2 ? count : 0;
}

// Both ends are included and the test relies on the order of the enumerators in Role, so a role
// added between the two ends joins the range without any change here.
bool InRange(int role, Role first, Role last) { return role >= R(first) && role <= R(last); }

}  // namespace

// m_devices is taken from the source once, while the attributes are fetched again by ResetDone and
// SetColumnHeaders, because the items they refer to can be replaced.
DevAboSlotTreeModel::DevAboSlotTreeModel(const IDeviceDataSource& source)
    : m_source(source),
      m_devices(source.GetDevicesList()),
      m_customAttributes(source.GetDevAboModelCustomAttributes()) {}

// Roles are turned into attributes by position, so after a reset the list has to be the current
// one before custom cells are read.
void DevAboSlotTreeModel::ResetDone() { m_customAttributes = m_source.GetDevAboModelCustomAttributes(); }

void DevAboSlotTreeModel::SetRoles(const std::vector<Role>& roles) {
  // VisualType goes in whether or not the caller lists it, so delegates can ask for the kind of
  // cell: roles {A, B} register VisualType, A and B.
  QList<int> names{R(Role::VisualType)};
  for (Role role : roles) names.append(R(role));
  SetRoleNames({{Qt::DisplayRole, "display"}, {Qt::EditRole, "edit"}, {Qt::DecorationRole, "decoration"}}, names);
}

void DevAboSlotTreeModel::SetColumnHeaders(const ColumnHeaders& headers) {
  // The descriptions ask about the custom columns: the current attributes, not those of the last
  // reset (their items may be gone).
  m_customAttributes = m_source.GetDevAboModelCustomAttributes();
  // The flags come from the same role rules that other callers can ask for directly, so a column's
  // description and those answers cannot differ while the attributes stay the same.
  EntryTreeModel::SetColumnHeaders(headers, [this](int role, QVariantMap& column) {
    column.insert("usedInDevAboSlotTree", roleIsUsedInDevAboSlotTree(role));
    column.insert("usedInDevicesTable", roleIsUsedInDevicesTable(role));
    column.insert("usedInAbonentsTable", roleIsUsedInAbonentsTable(role));
    column.insert("sortingEnabled", sortingEnabledForRole(role));
  });
}

// ---- shape

QModelIndex DevAboSlotTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= columnCount()) return {};
  if (!parent.isValid()) {
    if (row >= ToInt(m_devices.size())) return {};
    return MakeIndex(row, column, m_devices[static_cast<std::size_t>(row)].get());
  }
  const IntercomBaseEntry* entry = Entry(parent);
  // Children hang below column 0 only, as Qt's views expect. A withdrawn entry still has its data,
  // but its rows have been announced as removed, so none may be handed out.
  if (entry == nullptr || parent.column() != 0 || entry == m_withdrawn) return {};
  // Only rows that rowCount reports are addressable.
  if (row >= ChildCount(*entry)) return {};
  switch (entry->GetEntryType()) {
    case EntryType::Device: {
      const auto& device = static_cast<const DeviceEntry&>(*entry);
      if (!device.alwaysOneAbonent) return MakeIndex(row, column, device.abonents[static_cast<std::size_t>(row)]);
      // The abonent level is skipped and the row counts slots. OnlyAbonent cannot be null here:
      // without an abonent ChildCount is 0 and the row was refused above.
      const SlotEntry* slot = SlotAt(*OnlyAbonent(device), row);
      return slot != nullptr ? MakeIndex(row, column, *slot) : QModelIndex();
    }
    case EntryType::Abonent: {
      const SlotEntry* slot = SlotAt(static_cast<const AbonentEntry&>(*entry), row);
      return slot != nullptr ? MakeIndex(row, column, *slot) : QModelIndex();
    }
    case EntryType::Slot: {
      const auto& slot = static_cast<const SlotEntry&>(*entry);
      // A sole node has no row of its own, so the slot's children are directly that node's
      // connections; they are reached only when there are two or more.
      if (const SlotIoNodeEntry* sole = slot.CheckGetOnlyOneIoNode())
        return MakeIndex(row, column, sole->slotsInConnection[static_cast<std::size_t>(row)]);
      const SlotIoNodeEntry* node = slot.GetIoNode(static_cast<unsigned long>(row));
      return node != nullptr ? MakeIndex(row, column, *node) : QModelIndex();
    }
    case EntryType::SlotIoNode:
      return MakeIndex(row, column,
                       static_cast<const SlotIoNodeEntry&>(*entry).slotsInConnection[static_cast<std::size_t>(row)]);
    default: return {};
  }
}

// Both rowCount and index rely on this, so a row that is counted can also be addressed. For a
// device that always has one abonent, 2 free and 3 channel slots make 5 children of the device
// itself.
int DevAboSlotTreeModel::ChildCount(const IntercomBaseEntry& entry) const {
  // Zero although the entry's lists are filled: this is how Withdraw makes rows disappear without
  // touching the data.
  if (&entry == m_withdrawn) return 0;
  switch (entry.GetEntryType()) {
    case EntryType::Device: {
      const auto& device = static_cast<const DeviceEntry&>(entry);
      if (!device.alwaysOneAbonent) return ToInt(device.abonents.size());
      // Nothing below a device whose only abonent has not arrived yet.
      const AbonentEntry* abonent = OnlyAbonent(device);
      return abonent != nullptr ? SlotCount(*abonent) : 0;
    }
    case EntryType::Abonent: return SlotCount(static_cast<const AbonentEntry&>(entry));
    case EntryType::Slot: {
      const auto& slot = static_cast<const SlotEntry&>(entry);
      if (const SlotIoNodeEntry* sole = slot.CheckGetOnlyOneIoNode()) return ShownConnectionCount(*sole);
      return static_cast<int>(slot.IoNodesCount());
    }
    case EntryType::SlotIoNode: return ShownConnectionCount(static_cast<const SlotIoNodeEntry&>(entry));
    default: return 0;
  }
}

int DevAboSlotTreeModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return ToInt(m_devices.size());
  const IntercomBaseEntry* entry = Entry(parent);
  // Must refuse the same parents as index does, otherwise a view would see rows it cannot get an
  // index for.
  if (entry == nullptr || parent.column() != 0) return 0;
  return ChildCount(*entry);
}

// Works from the entry alone, since an index stores no parent. Devices fall to the default case
// and get an invalid index, which marks them as top-level rows.
QModelIndex DevAboSlotTreeModel::parent(const QModelIndex& child) const {
  const IntercomBaseEntry* entry = Entry(child);
  if (entry == nullptr) return {};
  switch (entry->GetEntryType()) {
    case EntryType::Abonent: return GetIndex(*static_cast<const AbonentEntry&>(*entry).device);
    case EntryType::Slot: return SlotParentIndex(static_cast<const SlotEntry&>(*entry));
    case EntryType::SlotIoNode: {
      const auto& node = static_cast<const SlotIoNodeEntry&>(*entry);
      // The slot's row stands for its sole node, so the node's parent is the slot's parent, not
      // the slot.
      if (node.slot->CheckGetOnlyOneIoNode() == &node) return SlotParentIndex(*node.slot);
      return SlotIndex(*node.slot);
    }
    case EntryType::SlotInConnection: {
      const auto& slotInConnection = static_cast<const SlotInConnectionEntry&>(*entry);
      const SlotIoNodeEntry& node = *slotInConnection.node;
      const SlotEntry& slot = *node.slot;
      // Slot, node and connection all share the slot's row here, so the parent lies one level
      // above the slot.
      if (ConnectionCount(node) == 1 && slot.CheckGetOnlyOneIoNode() == &node) return SlotParentIndex(slot);
      // The connection has a row of its own below a node that has one too.
      if (ConnectionCount(node) != 1 && slot.IoNodesCount() > 1) return NodeRowIndex(node);
      // Two cases are left: a sole node's connections, which hang below the slot, and a single
      // connection read through its node's row, whose parent is the slot.
      return SlotIndex(slot);
    }
    default: return {};
  }
}

QModelIndex DevAboSlotTreeModel::SlotsParentIndex(const AbonentEntry& abonent) const {
  // The abonent of such a device has no row, so the device's row takes over as the parent of the
  // slots.
  if (abonent.device->alwaysOneAbonent) return GetIndex(*abonent.device);
  return MakeIndex(static_cast<int>(abonent.index), 0, abonent);
}

QModelIndex DevAboSlotTreeModel::SlotParentIndex(const SlotEntry& slot) const {
  return SlotsParentIndex(*slot.abonent);
}

QModelIndex DevAboSlotTreeModel::SlotIndex(const SlotEntry& slot) const { return MakeIndex(GetSlotRow(slot), 0, slot); }

QModelIndex DevAboSlotTreeModel::NodeRowIndex(const SlotIoNodeEntry& node) const {
  return MakeIndex(NodeRow(node), 0, node);
}

// The index of a slot counts within its own list, so channel slots are shifted by the number of
// free ones: channel slot 1 behind 2 free slots is row 3.
int DevAboSlotTreeModel::GetSlotRow(const SlotEntry& slot) {
  const int index = static_cast<int>(slot.index);
  return slot.slotType == SlotType::Free ? index : index + FreeCount(*slot.abonent);
}

// ---- rows of entries

QModelIndex DevAboSlotTreeModel::GetIndex(const DeviceEntry& device) const {
  // The stored index of the device has to equal its place in the device list, or the row built
  // here would point at a neighbour. The same holds for the stored indexes used below.
  return MakeIndex(static_cast<int>(device.index), 0, device);
}

// Gives the row that shows the abonent, which is the device's row when the two are folded; the
// entry behind the index is then the device.
QModelIndex DevAboSlotTreeModel::GetIndex(const AbonentEntry& abonent) const {
  if (abonent.device->alwaysOneAbonent) return GetIndex(*abonent.device);
  return MakeIndex(static_cast<int>(abonent.index), 0, abonent);
}

QModelIndex DevAboSlotTreeModel::GetIndex(const SlotEntry& slot) const { return SlotIndex(slot); }

// With fewer than two nodes the slot's row is the one that shows the node.
QModelIndex DevAboSlotTreeModel::GetIndex(const SlotIoNodeEntry& node) const {
  if (node.slot->IoNodesCount() >= 2) return NodeRowIndex(node);
  return SlotIndex(*node.slot);
}

QModelIndex DevAboSlotTreeModel::GetIndex(const SlotInConnectionEntry& slotInConnection) const {
  // A single connection is shown by its node, and that may in turn be shown by the slot. With one
  // node and one connection the result is therefore the slot's row.
  if (ConnectionCount(*slotInConnection.node) == 1) return GetIndex(*slotInConnection.node);
  return MakeIndex(static_cast<int>(slotInConnection.index), 0, slotInConnection);
}

// The type tag chooses the cast, so GetEntryType has to name the concrete class. Other kinds have
// no row in this tree and give an invalid index.
QModelIndex DevAboSlotTreeModel::GetIndex(const EntryBase& entry) const {
  switch (entry.GetEntryType()) {
    case EntryType::Device: return GetIndex(static_cast<const DeviceEntry&>(entry));
    case EntryType::Abonent: return GetIndex(static_cast<const AbonentEntry&>(entry));
    case EntryType::Slot: return GetIndex(static_cast<const SlotEntry&>(entry));
    case EntryType::SlotIoNode: return GetIndex(static_cast<const SlotIoNodeEntry&>(entry));
    case EntryType::SlotInConnection: return GetIndex(static_cast<const SlotInConnectionEntry&>(entry));
    default: return {};
  }
}

QPersistentModelIndex DevAboSlotTreeModel::GetPersistentModelIndex(const EntryBase& entry) const {
  return QPersistentModelIndex(GetIndex(entry));
}

QPersistentModelIndex DevAboSlotTreeModel::getDevicePersistentModelIndex(const QString& deviceId) const {
  const DeviceEntry* device = m_source.GetDeviceEntryById(deviceId);
  // An unknown id gives an invalid index, not an error.
  return device != nullptr ? QPersistentModelIndex(GetIndex(*device)) : QPersistentModelIndex();
}

// For a device that always has one abonent the result is the device's row, so a caller must not
// assume that the entry behind it is an abonent.
QModelIndex DevAboSlotTreeModel::GetAbonentModelIndexById(const QString& abonentId) const {
  const AbonentEntry* abonent = m_source.GetAbonentEntryById(abonentId);
  return abonent != nullptr ? GetIndex(*abonent) : QModelIndex();
}

QPersistentModelIndex DevAboSlotTreeModel::GetAbonentPersistentModelIndexById(const QString& abonentId) const {
  return QPersistentModelIndex(GetAbonentModelIndexById(abonentId));
}

// ---- data

int DevAboSlotTreeModel::GetVisibleRoleValue(int role) {
  // Chooses by the column's role alone, so the rows of a column share one kind of cell; roles not
  // named here are drawn as text.
  const auto kind = [role] {
    if (role == R(Role::VuIndicator)) return CellKind::Vu;
    if (role == R(Role::Status)) return CellKind::Status;
    if (role == R(Role::RtpState)) return CellKind::RtpState;
    if (InRange(role, Role::DeviceConnectionStateA1, Role::DeviceConnectionStateB2)) return CellKind::ConnectionState;
    if (role == R(Role::DeviceDiagTestState)) return CellKind::DiagnosticState;
    return CellKind::Text;
  }();
  return static_cast<int>(kind);
}

QVariant DevAboSlotTreeModel::data(const QModelIndex& index, int role) const {
  // An index of another model carries that model's pointer, which must not be read as an entry of
  // this tree.
  if (!index.isValid() || index.model() != this) return {};
  const bool forDisplay = role == Qt::DisplayRole;
  const bool cellText = forDisplay || role == Qt::EditRole;
  const int effective = EffectiveRole(index, role);
  // Only cell text stops here, when its column leads to no real role; other roles go on.
  if (cellText && effective <= R(Role::First)) return {};
  const IntercomBaseEntry* entry = Entry(index);
  if (entry == nullptr) return {};

  // Looks at the column again rather than the role asked for, since the role is VisualType itself.
  if (effective == R(Role::VisualType)) return GetVisibleRoleValue(ColumnRole(index.column()));
  if (effective == R(Role::EntryPtr)) return QVariant::fromValue<quint64>(entry->Handle());
  if (effective == R(Role::IcomPartnerEntryPtr)) {
    const IcomAbonentEntry* end = entry->GetIcomAbonent(true);
    const IcomAbonentEntry* partner = end != nullptr ? end->GetPartnerEntry() : nullptr;
    // 0 stands for no partner, both when the entry has no icom end and when that end is not
    // paired.
    return QVariant::fromValue<quint64>(partner != nullptr ? partner->Handle() : 0);
  }
  if (effective == R(Role::Editable)) return IsEditable(index);

  // The entry a row reads its cells from, and how far a cell may fall back to its parents.
  const IntercomBaseEntry* source = entry;
  int depth = 0;
  switch (entry->GetEntryType()) {
    case EntryType::Device: {
      const auto& device = static_cast<const DeviceEntry&>(*entry);
      if (device.alwaysOneAbonent) {
        // The device's row reads the abonent first, and depth 1 lets an absent value come from the
        // device above it. Until the abonent arrives the row reads the device alone.
        if (const AbonentEntry* abonent = OnlyAbonent(device)) {
          source = abonent;
          depth = 1;
        }
      }
      break;
    }
    case EntryType::Slot: {
      const auto& slot = static_cast<const SlotEntry&>(*entry);
      if (slot.abonent->device->isSelectorDevice) {
        // Slots of a selector device read their layout; without one they read the slot itself.
        // Depth stays 0 in both cases.
        if (slot.selectorLayout) source = slot.selectorLayout.get();
      } else if (const SlotIoNodeEntry* sole = slot.CheckGetOnlyOneIoNode()) {
        // The row reads the deepest entry folded into it. From the connection, two steps up lead
        // through the node to the slot; from the node it is one step.
        if (const SlotInConnectionEntry* only = sole->CheckGetOnlyOneSlotInConnection()) {
          source = only;
          depth = 2;
        } else {
          source = sole;
          depth = 1;
        }
      }
      break;
    }
    case EntryType::SlotIoNode:
      // A node's row with a single connection reads that connection, just as a connection with its
      // own row does below.
      if (const SlotInConnectionEntry* only =
              static_cast<const SlotIoNodeEntry&>(*entry).CheckGetOnlyOneSlotInConnection()) {
        source = only;
        depth = 2;
      }
      break;
    case EntryType::SlotInConnection: depth = 2; break;
    default: break;
  }
  // Roles other than display and edit do not count steps. As -1 is not 0, GetData still lets an
  // abonent's empty custom attribute come from its device, while the display text of an abonent
  // with its own row, at depth 0, stays empty.
  if (!cellText) depth = -1;
  QVariant value = GetData(*source, effective, depth, forDisplay);
  // Display gets an empty string so that QML text never sees undefined; edit passes the invalid
  // value on.
  if (forDisplay && !value.isValid()) return QString();
  return value;
}

// Built-in roles are answered by the entry itself. Custom roles are looked up here: kFirstCustom +
// 2 reads attribute 2, and an abonent with no value for it takes its device's unless depth is 0. A
// custom role ends as an empty string at the least, not as an invalid value.
QVariant DevAboSlotTreeModel::GetData(const IntercomBaseEntry& entry, int role, int depth, bool forDisplay) const {
  if (!IsCustomRole(role)) return entry.Data(static_cast<Role>(role), depth, forDisplay);
  const int attribute = role - kFirstCustom;
  QVariant value = GetRoleCustomAttributeValue(attribute, entry);
  if ((!value.isValid() || value.toString().isEmpty()) && entry.GetEntryType() == EntryType::Abonent && depth != 0)
    value = GetRoleCustomAttributeValue(attribute, *static_cast<const AbonentEntry&>(entry).device);
  return value.isValid() ? value : QVariant(QString());
}

QVariant DevAboSlotTreeModel::GetRoleCustomAttributeValue(int attribute, const EntryBase& entry) const {
  // Columns may outlive the attributes they were made for, so a position past the end gives no
  // value instead of reading beyond the list.
  if (attribute < 0 || attribute >= m_customAttributes.size()) return {};
  const EntryType kind = entry.GetEntryType();
  // Custom attributes belong to devices and abonents; for slots and the levels below, those cells
  // stay blank.
  if (kind != EntryType::Device && kind != EntryType::Abonent) return {};
  return CustomAttributeValue(m_customAttributes[attribute].get(), entry);
}

// Judged by the entry the index holds. A device's row that also shows its only abonent is still a
// device, so the abonent title cannot be edited there.
bool DevAboSlotTreeModel::IsEditable(const QModelIndex& index) const {
  const IntercomBaseEntry* entry = Entry(index);
  if (entry == nullptr) return false;
  const int role = ColumnRole(index.column());
  return (entry->GetEntryType() == EntryType::Device && role == R(Role::DeviceTitle)) ||
         (entry->GetEntryType() == EntryType::Abonent && role == R(Role::AbonentTitle));
}

Qt::ItemFlags DevAboSlotTreeModel::flags(const QModelIndex& index) const {
  const Qt::ItemFlags base = QAbstractItemModel::flags(index);
  return IsEditable(index) ? base | Qt::ItemIsEditable : base;
}

// Nothing is stored here. The row's own entry, not the folded one that data may read, goes to the
// edit callback, and its answer is returned.
bool DevAboSlotTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.model() != this) return false;
  const IntercomBaseEntry* entry = Entry(index);
  if (entry == nullptr) return false;
  return CallEditCallback(*entry, value, EffectiveRole(index, role));
}

// ---- role rules

bool DevAboSlotTreeModel::roleIsUsedInDevAboSlotTree(int role) const {
  // Built-in roles are shown unless listed as excluded, so a new one appears in the tree by
  // default. The two table rules work the other way round and list what is accepted.
  if (IsCustomRole(role)) return true;
  return !InRoles(
      role, {Role::DeviceId, Role::DeviceEnabled, Role::AbonentId, Role::AbonentTitle, Role::DeviceDiagTestState});
}

bool DevAboSlotTreeModel::DeviceHasData(int role) const {
  if (IsCustomRole(role)) {
    const int k = role - kFirstCustom;
    // The upper bound matters because a custom role may lie past the current attributes; the lower
    // one is already given by IsCustomRole.
    return k < m_customAttributes.size() && m_customAttributes[k].get().attribute.enableForDevices;
  }
  return InRange(role, Role::DeviceConnectionState, Role::DeviceConnectionStateB2) ||
         InRoles(role, {Role::ChannelInGain,
                        Role::ChannelOutGain,
                        Role::VuIndicator,
                        Role::Comment,
                        Role::Enabled,
                        Role::TreeId,
                        Role::TreeTitleOrId,
                        Role::TreeType,
                        Role::RtpState,
                        Role::DeviceId,
                        Role::DeviceAbonentsCount,
                        Role::DeviceEnabled,
                        Role::DeviceError,
                        Role::DeviceSoftVersion,
                        Role::DeviceVersion,
                        Role::DeviceFPVersion,
                        Role::DeviceUseOwnRtpQueueParams,
                        Role::DeviceLAN1,
                        Role::DeviceLAN2,
                        Role::DeviceServerRtpPort,
                        Role::DeviceMacAddr,
                        Role::DeviceMacAddr2,
                        Role::DeviceKp4xxCurrentPage,
                        Role::DeviceKp4xxUseScreensaver,
                        Role::DeviceKp412UseHeadset,
                        Role::DeviceKp412HideMissedCallTime,
                        Role::DeviceKp412AllowChangeIoDevice,
                        Role::DeviceDiagTestState});
}

bool DevAboSlotTreeModel::roleIsUsedInDevicesTable(int role) const {
  // Enabled and TreeId are left out of the table, while DeviceEnabled and DeviceId, which
  // DeviceHasData accepts too, remain.
  return DeviceHasData(role) && !InRoles(role, {Role::Enabled, Role::TreeId});
}

bool DevAboSlotTreeModel::AbonentHasData(int role) const {
  if (IsCustomRole(role)) {
    const int k = role - kFirstCustom;
    return k < m_customAttributes.size() && m_customAttributes[k].get().attribute.enableForAbonents;
  }
  return InRoles(role, {Role::VuIndicator, Role::Enabled, Role::TreeId, Role::TreeTitleOrId, Role::TreeType,
                        Role::DeviceAbonentsCount, Role::AbonentId, Role::AbonentInGain, Role::AbonentOutGain,
                        Role::AbonentGlobalAutoMuteEnabled, Role::AbonentMatrixGroupName});
}

bool DevAboSlotTreeModel::roleIsUsedInAbonentsTable(int role) const {
  // TreeId is dropped here as well, and AbonentId remains as the id column.
  return AbonentHasData(role) && role != R(Role::TreeId);
}

bool DevAboSlotTreeModel::SlotHasData(int role) {
  return InRoles(role, {Role::ChannelInGain, Role::ChannelOutGain, Role::SlotName}) ||
         InRange(role, Role::IcomSelfConnectState, Role::IcomSelfVoxMode);
}

bool DevAboSlotTreeModel::sortingEnabledForRole(int role) const {
  if (IsCustomRole(role)) return true;
  // The range starts at A1, not at DeviceConnectionState as in DeviceHasData, so a role can have
  // data for a device and still not be sortable.
  return InRange(role, Role::DeviceConnectionStateA1, Role::DeviceConnectionStateB2) ||
         InRoles(role, {Role::Id,
                        Role::Comment,
                        Role::Enabled,
                        Role::TreeId,
                        Role::TreeTitleOrId,
                        Role::TreeType,
                        Role::Status,
                        Role::DeviceId,
                        Role::DeviceTitle,
                        Role::DeviceEnabled,
                        Role::DeviceType,
                        Role::DeviceSoftVersion,
                        Role::DeviceUseOwnRtpQueueParams,
                        Role::DeviceLAN1,
                        Role::DeviceLAN2,
                        Role::DeviceServerRtpPort,
                        Role::DeviceKp4xxUseScreensaver,
                        Role::DeviceKp412UseHeadset,
                        Role::AbonentId,
                        Role::AbonentEnabled,
                        Role::AbonentTitle,
                        Role::AbonentTitleOrId,
                        Role::AbonentGlobalAutoMuteEnabled,
                        Role::SlotName,
                        Role::IcomConnectionType,
                        Role::IcomConnectionAutoMuteEnabled});
}

// ---- notifications

void DevAboSlotTreeModel::OnBeginInsertDevice(int row) { BeginInsert({}, row, row); }

// An empty parent means the top level. As with the other begin calls, this has to come before the
// list changes, because Qt needs the old rows while the removal is announced.
void DevAboSlotTreeModel::OnBeginRemoveDevice(int row) { BeginRemove({}, row, row); }

void DevAboSlotTreeModel::OnBeginInsertAbonents(const DeviceEntry& device, int first, int count) {
  // With no rows the last one would lie before the first, which Qt does not accept as a range.
  if (count <= 0) return;
  if (device.alwaysOneAbonent) return WithdrawSingleAbonent(device);
  // The end of the range is inclusive: first 2 and count 3 announce rows 2 to 4.
  BeginInsert(GetIndex(device), first, first + count - 1);
}

void DevAboSlotTreeModel::OnBeginRemoveAbonent(const DeviceEntry& device, int row) {
  if (device.alwaysOneAbonent) return WithdrawSingleAbonent(device);
  BeginRemove(GetIndex(device), row, row);
}

void DevAboSlotTreeModel::WithdrawSingleAbonent(const DeviceEntry& device) {
  // Its rows are its slots: they leave now and the new abonent's are shown at the end.
  if (m_singleAbonentPending != nullptr) return;  // already withdrawn, shown at the end
  Withdraw(GetIndex(device), device);
  // Withdraw has already closed its own removal, so the coming end call must not end an ordinary
  // change; this pointer sends it to ShowAgain instead.
  m_singleAbonentPending = &device;
}

void DevAboSlotTreeModel::OnEndInsertRows() {
  // By now the list has changed, so ShowAgain counts the slots of the new abonent. The exchange
  // clears the marker, and the next end call takes the ordinary path again.
  if (const DeviceEntry* device = std::exchange(m_singleAbonentPending, nullptr)) return ShowAgain(GetIndex(*device));
  EntryTreeModel::OnEndInsertRows();
}

void DevAboSlotTreeModel::OnEndRemoveRows() {
  if (const DeviceEntry* device = std::exchange(m_singleAbonentPending, nullptr)) return ShowAgain(GetIndex(*device));
  EntryTreeModel::OnEndRemoveRows();
}

void DevAboSlotTreeModel::OnBeginInsertChannelSlots(const AbonentEntry& abonent, int first, int last) {
  const int free = FreeCount(abonent);
  // Positions come counted within the channel slots: with 2 free slots, channel slots 0 to 1
  // become rows 2 to 3.
  BeginInsert(SlotsParentIndex(abonent), first + free, last + free);
}

void DevAboSlotTreeModel::OnBeginRemoveChannelSlots(const AbonentEntry& abonent, int first, int last) {
  const int free = FreeCount(abonent);
  BeginRemove(SlotsParentIndex(abonent), first + free, last + free);
}

void DevAboSlotTreeModel::OnBeginInsertFreeSlot(const AbonentEntry& abonent, int index) {
  // Free slots lead the list, so their position is already the row.
  BeginInsert(SlotsParentIndex(abonent), index, index);
}

void DevAboSlotTreeModel::OnBeginRemoveSlot(const SlotEntry& slot) {
  // Taken while the slot is still in its list, since its index and the free count are only right
  // before the removal.
  const int row = GetSlotRow(slot);
  BeginRemove(SlotParentIndex(slot), row, row);
}

// Announces the removal of the children while their data stays in place. The mark is set between
// begin and end: listeners still see the old rows when the removal starts and none when it ends.
// Without children only the mark is set, so that rows arriving in the meantime stay hidden until
// ShowAgain.
void DevAboSlotTreeModel::Withdraw(const QModelIndex& parent, const EntryBase& entry) {
  const int count = rowCount(parent);
  if (count > 0 && BeginRemove(parent, 0, count - 1)) {
    m_withdrawn = &entry;
    EndRemove(false);
  } else {
    m_withdrawn = &entry;
  }
}

void DevAboSlotTreeModel::ShowAgain(const QModelIndex& parent) {
  const EntryBase* withdrawn = m_withdrawn;
  // The mark is lifted just to count, because rowCount would answer 0 with it, and then put back:
  // when the insertion is announced, listeners must still find no rows.
  m_withdrawn = nullptr;
  const int count = rowCount(parent);
  m_withdrawn = withdrawn;
  if (count > 0 && BeginInsert(parent, 0, count - 1)) {
    // Cleared before the end of the insertion, as views read the new rows as soon as it is
    // signalled.
    m_withdrawn = nullptr;
    EndInsert(false);
  }
  // Also reached when there was nothing to show, so that the entry does not remain hidden for
  // good.
  m_withdrawn = nullptr;
}

void DevAboSlotTreeModel::OnBeginResetSlotChildren(const SlotEntry& slot) { Withdraw(SlotIndex(slot), slot); }

void DevAboSlotTreeModel::OnEndResetSlotChildren(const SlotEntry& slot) {
  if (m_withdrawn != &slot) return;  // its begin never came
  ShowAgain(SlotIndex(slot));
}

void DevAboSlotTreeModel::ResetAbonentChildren(const AbonentEntry& abonent) {
  const QModelIndex parent = SlotsParentIndex(abonent);
  // Hides the entry behind the parent row, which is the device when the abonent is folded into it.
  // Marking the abonent would have no effect there, since rowCount is asked about the device.
  Withdraw(parent, *Entry(parent));
  ShowAgain(parent);
}

// Here n is the number of connections and k that of the slot's nodes before the change. The result
// is true where an existing row changes the entry it reads, and false where rows are simply added.
bool DevAboSlotTreeModel::OnBeginAppendSlotInConnection(const SlotIoNodeEntry& node) {
  const SlotEntry& slot = *node.slot;
  const int n = ConnectionCount(node);
  const int k = static_cast<int>(slot.IoNodesCount());
  const QModelIndex slotIndex = SlotIndex(slot);
  if (!slot.collapsed) {
    // The empty node already has a row, which now reads its first connection.
    if (n == 0) return true;
    if (n == 1) {
      // The first connection was shown by the node's row. With a second one both need their own,
      // so two rows appear although only one connection is added.
      BeginInsert(NodeRowIndex(node), 0, 1);
      return true;
    }
    // From the third on, each connection adds one row at the end: with n = 2 it is row 2.
    BeginInsert(NodeRowIndex(node), n, n);
    return false;
  }
  if (n == 0) {
    // The slot's row takes in both the node and its first connection, so no row is added.
    if (k == 0) return true;
    if (k == 1) {
      // The sole node's rows give way to the two nodes.
      Withdraw(slotIndex, slot);
      // The slot stays marked as withdrawn until OnEndAppendSlotInConnection, so its row count
      // remains 0 while the two node rows are announced.
      BeginInsert(slotIndex, 0, 1);
      return true;
    }
    // Two or more nodes have rows already, and the one that was hidden while empty slips in at its
    // place among them.
    const int row = NodeRow(node);
    BeginInsert(slotIndex, row, row);
    return false;
  }
  if (n == 1) {
    // A sole node has no row, so its connections go directly below the slot; otherwise they go
    // below the node.
    BeginInsert(k == 1 ? slotIndex : NodeRowIndex(node), 0, 1);
    return true;
  }
  BeginInsert(k == 1 ? slotIndex : NodeRowIndex(node), n, n);
  return false;
}

void DevAboSlotTreeModel::OnEndAppendSlotInConnection() {
  // The mark has to go before the insertion ends, otherwise the slot would still report no
  // children when views read the new node rows.
  m_withdrawn = nullptr;
  EndInsert(true);
}

bool DevAboSlotTreeModel::OnBeginRemoveSlotInConnection(const SlotInConnectionEntry& slotInConnection) {
  const SlotIoNodeEntry& node = *slotInConnection.node;
  const SlotEntry& slot = *node.slot;
  const int n = ConnectionCount(node);
  const int k = static_cast<int>(slot.IoNodesCount());
  const QModelIndex slotIndex = SlotIndex(slot);
  if (n == 0 || k == 0) return false;
  if (n == 1) {
    // The row that showed the connection remains, either the node's or, with a sole node, the
    // slot's, and only its content changes.
    if (!slot.collapsed || k == 1) return true;
    if (k == 2) {
      // The two nodes give way to the other node's rows, shown again at the end.
      if (BeginRemove(slotIndex, 0, 1)) m_withdrawn = &slot;
      // If the other node has 3 connections, node rows 0 to 1 leave now and rows 0 to 2 come at
      // the end. If it has a single one, the slot's row shows it and nothing is inserted.
      m_reinsertSlot = &slot;
      return false;
    }
    // At least two other nodes remain, so only the row of the emptied node leaves.
    const int row = NodeRow(node);
    BeginRemove(slotIndex, row, row);
    return true;
  }
  if (n == 2) {
    // The connection that is left folds into the row above, so both rows go although just one
    // connection is removed.
    BeginRemove(k > 1 ? NodeRowIndex(node) : slotIndex, 0, 1);
    return true;
  }
  const int row = static_cast<int>(slotInConnection.index);
  BeginRemove(k > 1 ? NodeRowIndex(node) : slotIndex, row, row);
  return false;
}

void DevAboSlotTreeModel::OnEndRemoveSlotInConnection(const SlotInConnectionEntry*) {
  // The removal is closed while the slot is still hidden; only then are the remaining node's rows
  // counted and announced. In the other order an insertion would be nested in an open removal.
  EndRemove(true);
  if (const SlotEntry* slot = std::exchange(m_reinsertSlot, nullptr)) ShowAgain(SlotIndex(*slot));
}

void DevAboSlotTreeModel::OnDeviceChanged(const DeviceEntry& device, const QList<int>& roles) {
  EmitDataChanged(device, static_cast<int>(device.index), roles);
  // Also sent for a change of the only abonent of a device that always has one, because
  // OnAbonentChanged passes it on to here.
  emit deviceChanged(device, roles);
}

void DevAboSlotTreeModel::OnAbonentChanged(const AbonentEntry& abonent, const QList<int>& roles) {
  if (abonent.device->alwaysOneAbonent) {
    OnDeviceChanged(*abonent.device, roles);
    return;
  }
  EmitDataChanged(abonent, static_cast<int>(abonent.index), roles);
}

void DevAboSlotTreeModel::OnSlotChanged(const SlotEntry& slot, const QList<int>& roles) {
  EmitDataChanged(slot, GetSlotRow(slot), roles);
}

void DevAboSlotTreeModel::OnSlotsChanged(const AbonentEntry& abonent, const QList<int>& roles) {
  const int count = SlotCount(abonent);
  // Without slots there is no first or last entry to take, and SlotAt would give null.
  if (count == 0) return;
  EmitDataChanged(*SlotAt(abonent, 0), 0, *SlotAt(abonent, count - 1), count - 1, roles);
}

// A sole node is drawn by the slot. Otherwise an uncollapsed slot shows its nodes even when empty,
// while a collapsed one shows only those with connections.
bool DevAboSlotTreeModel::NodeIsRow(const SlotIoNodeEntry& node) {
  const SlotEntry& slot = *node.slot;
  return slot.CheckGetOnlyOneIoNode() != &node && (!slot.collapsed || node.HasSlotsInConnection());
}

void DevAboSlotTreeModel::OnSlotIoNodeChanged(const SlotIoNodeEntry& node, const QList<int>& roles) {
  if (node.slot->CheckGetOnlyOneIoNode() == &node) return OnSlotChanged(*node.slot, roles);
  // A hidden empty node of a collapsed slot has no row to refresh.
  if (!NodeIsRow(node)) return;
  EmitDataChanged(node, NodeRow(node), roles);
}

void DevAboSlotTreeModel::OnSlotInConnectionChanged(const SlotInConnectionEntry& slotInConnection,
                                                    const QList<int>& roles) {
  const SlotIoNodeEntry& node = *slotInConnection.node;
  const SlotEntry& slot = *node.slot;
  const bool sole = slot.CheckGetOnlyOneIoNode() == &node;
  if (roles.contains(R(Role::TreeTitleOrId))) {
    // The slot's and the node's titles aggregate the titles of their rows.
    const QList<int> title{R(Role::TreeTitleOrId)};
    OnSlotChanged(slot, title);
    if (NodeIsRow(node)) EmitDataChanged(node, NodeRow(node), title);
  }
  // Refreshes the row that really shows the connection: its own unless it is the node's only one,
  // else the slot's for a sole node, else the node's.
  if (ConnectionCount(node) != 1) EmitDataChanged(slotInConnection, static_cast<int>(slotInConnection.index), roles);
  else if (sole) OnSlotChanged(slot, roles);
  else EmitDataChanged(node, NodeRow(node), roles);
}

// No cell value changes here; the signal makes the proxies test the row again, as their filters
// may depend on the assignment. An abonent with its own row is announced first, then the device,
// whose row may be accepted because of its abonents.
void DevAboSlotTreeModel::onAbonentMatrixButtonAssignmentChanged(const AbonentEntry& abonent) {
  static const QList<int> kFilterRoles{Qt::DisplayRole};
  // Without columns there is no cell that the signal could name.
  if (columnCount() == 0) return;
  if (!abonent.device->alwaysOneAbonent) {
    const QModelIndex cell = MakeIndex(static_cast<int>(abonent.index), 0, abonent);
    emit dataChanged(cell, cell, kFilterRoles);
  }
  const QModelIndex cell = GetIndex(*abonent.device);
  emit dataChanged(cell, cell, kFilterRoles);
}

void DevAboSlotTreeModel::onChannelSlotMatrixButtonAssignmentChanged(const SlotEntry& slot) {
  static const QList<int> kFilterRoles{Qt::DisplayRole};
  if (columnCount() == 0) return;
  // The slot's row alone is announced; unlike for an abonent, the rows above it are not.
  const QModelIndex cell = SlotIndex(slot);
  emit dataChanged(cell, cell, kFilterRoles);
}

}  // namespace TolVoder::Ui
