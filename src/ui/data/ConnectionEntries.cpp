/*
 * Answers the tree's role queries for an intercom connection and its members, and fills the REST
 * records that identify or change them. A connection entry holds the reported record and its
 * member entries; each member points back to its connection and reaches its abonent through
 * intercomInfo, which can be absent. Roles a member cannot answer may pass up to the connection.
 * Much of the member code depends on whether the connection is a group: a group is itself the
 * opposite side, otherwise the other member is. Change notices run from the connection down to its
 * members.
 */
#include "ui/data/ConnectionEntries.h"

#include "intercom/IntercomEnums.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using QtCommon::qToStdWString;
using namespace TolvaneCommon::Ui;
using Member = RestApi::TolIntercomConnection::AbonentInfo;

// ---- member

IcomAbonentEntry::IcomAbonentEntry(IcomConnectionEntry& connection_, const Member& member, std::uint64_t index_)
    : IntercomBaseEntry(EntryType::IcomAbonent),
      connection(&connection_),
      index(index_),
      info(member),
      treeId(connection_.record.id + QLatin1Char('.') + info.abonentId),
      m_self(this) {}

// Cleared in the destructor body, while the entry's own members still exist; their destruction
// starts only after it.
IcomAbonentEntry::~IcomAbonentEntry() { m_self.Clear(); }

// Null both when there is no intercom info and when its abonent reference is empty, so callers
// have to test the result.
AbonentEntry* IcomAbonentEntry::GetAbonentEntry() const { return intercomInfo ? intercomInfo->abonent.Get() : nullptr; }

// Finds the other side of a connection that is not a group. With members A and B, A gets B and B
// gets A; a lone member gets null. Entries are compared by address, not by id, so two members with
// the same abonent id still find each other. With more than two members the first other one in
// list order is taken.
IcomAbonentEntry* IcomAbonentEntry::GetPartnerEntry() const {
  if (connection->IsGroup() || connection->members.size() < 2) return nullptr;
  for (const IcomAbonentEntry& member : connection->members)
    if (&member != this) return const_cast<IcomAbonentEntry*>(&member);
  return nullptr;
}

// Goes one step further than GetPartnerEntry: null can also mean that the partner exists but its
// abonent entry is not known.
AbonentEntry* IcomAbonentEntry::GetPartnerAbonentEntry() const {
  if (connection->IsGroup()) return nullptr;
  const IcomAbonentEntry* partner = GetPartnerEntry();
  return partner ? partner->GetAbonentEntry() : nullptr;
}

// Data comes from four places: the member's own record, the slot's intercom info, the abonent
// entry and the connection. If the source for a role is absent, the answer is an invalid QVariant,
// except for the partner roles, which have fixed fallbacks.
QVariant IcomAbonentEntry::Data(Role role, int parentLevels, bool asText) const {
  const SlotIntercomInfoItem* item = intercomInfo.get();
  const AbonentEntry* abonent = GetAbonentEntry();
  switch (role) {
    // Id and TreeId differ: for connection "c1" and abonent "a7", Id answers "c1.a7" and TreeId
    // answers only "a7". The combined form keeps the same abonent apart in two connections.
    case Role::Id: return treeId;
    case Role::ChannelInGain:
    // These gains belong to this connection's intercom info; AbonentInGain and AbonentOutGain
    // further down come from the abonent's configuration.
    case Role::IcomSelfInGain: return item ? QVariant(item->info.inGain) : QVariant();
    case Role::ChannelOutGain:
    case Role::IcomSelfOutGain: return item ? QVariant(item->info.outGain) : QVariant();
    case Role::SpecificIcon:
    case Role::SpecificIconDectConnectedDeviceId:
    case Role::VolumeOffStateIcon:
    case Role::WorkError:
    case Role::WorkErrorDesc:
    case Role::DeviceKp4xxRemoteControlled:
    // The abonent gets the caller's parentLevels unchanged, so it may look further up its own
    // parents; moving to it is not counted as a level.
    case Role::DeviceKp412UseHeadset: return abonent ? abonent->Data(role, parentLevels, asText) : QVariant();
    case Role::NoiseGateEnabled:
      return abonent ? GetBoolValue(abonent->abonent.config.noiseGate.Enabled, asText, false) : QVariant();
    case Role::NoiseGateThresholdDb:
      return abonent ? QVariant(abonent->abonent.config.noiseGate.ThresholdDb) : QVariant();
    case Role::TreeId: return info.abonentId;
    case Role::TreeTitleOrId: return GetTitleOrId();
    case Role::TreeType: return GetAbonentType(asText);
    case Role::Type: return QVariant::fromValue(GetEntryType());
    case Role::AbonentInGain: return abonent ? QVariant(abonent->abonent.config.inGain) : QVariant();
    case Role::AbonentOutGain: return abonent ? QVariant(abonent->abonent.config.outGain) : QVariant();
    case Role::SlotName: return item ? QVariant(item->info.slotName) : QVariant();
    case Role::IcomPartnerAbonentEnabled: return GetPartnerAbonentEnabled(asText);
    case Role::IcomPartnerAbonentAvailable: return GetPartnerAbonentAvailable(asText);
    case Role::IcomPartnerDeviceConnectionState: return GetPartnerDeviceConnectionState(asText);
    case Role::IcomPartnerDeviceEnabled: return GetPartnerDeviceEnabled(asText);
    case Role::IcomOppositeTitle: return GetOppositeTitle();
    case Role::IcomSelfConnectState: return GetConnectState(asText);
    case Role::IcomOppositeConnectState: return GetOppositeConnectState(asText);
    case Role::IcomSelfRole: return GetRole(asText);
    case Role::IcomSelfOperationMode: return item ? item->GetOperationMode(asText) : QVariant();
    case Role::IcomSelfSpeakControlMode: return item ? item->GetSpeakControlMode(asText) : QVariant();
    case Role::IcomSelfStateControlMode: return item ? item->GetStateControlMode(asText) : QVariant();
    case Role::IcomSelfTapMode: return item ? item->GetTapMode(asText) : QVariant();
    case Role::IcomSelfVoxMode: return item ? item->GetVoxMode(asText) : QVariant();
    case Role::IcomSelfUsedInAutomation: return IsUsedInAutomation();
    case Role::IcomSelfUsedInAutomationSmNames: return GetUsedInAutomationSmNames();
    // One level is used up by going to the connection: a caller passing 1 reaches it with 0, and
    // one passing 0 gets an invalid value. Roles with a case above do not come here, even if their
    // answer is invalid.
    default: return parentLevels != 0 ? connection->Data(role, parentLevels - 1, asText) : QVariant();
  }
}

// The abonent's own restriction comes first. Only if it names no mode is one derived from the I/O
// mode of this member's intercom info; without that info there is no restriction to report.
std::optional<IntercomIoMode> IcomAbonentEntry::CheckGetTheOnlyAcceptablePartnerIoMode() const {
  if (!intercomInfo) return std::nullopt;
  if (const AbonentEntry* abonent = GetAbonentEntry())
    if (auto mode = abonent->CheckGetTheOnlyAcceptablePartnerIoMode()) return mode;
  return IntercomBaseEntry::CheckGetTheOnlyAcceptablePartnerIoMode(intercomInfo->info.ioMode);
}

// Stops at the first entry for which `visit` returns true and then returns true itself. Cells
// whose reference is empty are skipped, so false means that no present slot matched.
bool IcomAbonentEntry::EnumerateSlotsUntil(const std::function<bool(const SlotInConnectionEntry&)>& visit) const {
  for (const EntryRef<SlotInConnectionEntry>& cell : slotCells)
    if (const SlotInConnectionEntry* entry = cell.Get(); entry && visit(*entry)) return true;
  return false;
}

// The wrapper answers false each time so that the walk does not stop early.
void IcomAbonentEntry::EnumerateSlots(const std::function<void(const SlotInConnectionEntry&)>& visit) const {
  EnumerateSlotsUntil([&](const SlotInConnectionEntry& entry) {
    visit(entry);
    return false;
  });
}

// Counts only slots that are present: with three cells of which two are empty, the remaining slot
// is returned. None, or two and more, give null, and `only` is read only when the count is 1.
SlotEntry* IcomAbonentEntry::CheckGetOnlyOneSlot() const {
  const SlotInConnectionEntry* only = nullptr;
  int count = 0;
  EnumerateSlots([&](const SlotInConnectionEntry& entry) {
    only = &entry;
    ++count;
  });
  return count == 1 ? only->node->slot : nullptr;
}

QVariant IcomAbonentEntry::GetRole(bool asText) const { return GetEnumValue(info.config.role, asText); }
QVariant IcomAbonentEntry::GetAbonentType(bool asText) const { return GetEnumValue(info.abonentType, asText); }

QVariant IcomAbonentEntry::GetConnectState(bool asText) const {
  return intercomInfo ? intercomInfo->GetConnectState(asText) : QVariant();
}

// For a group the opposite state is the one resolved over all members, this member included.
// Otherwise it is the partner's own state, invalid when there is no partner.
QVariant IcomAbonentEntry::GetOppositeConnectState(bool asText) const {
  if (connection->IsGroup()) return GetEnumValue(connection->GetGroupConnectionState(), asText);
  const IcomAbonentEntry* partner = GetPartnerEntry();
  return partner ? partner->GetConnectState(asText) : QVariant();
}

// A group has no single opposite member, so its id is empty, though GetOppositeTitle does give the
// group's name.
QString IcomAbonentEntry::GetOppositeId() const {
  if (connection->IsGroup()) return QLatin1String("");
  const IcomAbonentEntry* partner = GetPartnerEntry();
  return partner ? partner->info.abonentId : QLatin1String("");
}

// Empty unless the connection is of the proxy subtype, has a proxy table and lists this abonent in
// it. The callers take an empty result as "no proxy" and go on to the abonent's title.
QString IcomAbonentEntry::GetTitleIfProxy() const {
  const auto& proxies = connection->record.config.proxyAbonents;
  if (!connection->IsProxy() || !proxies) return {};
  const auto it = proxies->find(info.abonentId);
  return it != proxies->end() ? it->second.proxyId : QString();
}

QString IcomAbonentEntry::GetTitle() const {
  const QString proxy = GetTitleIfProxy();
  if (!proxy.isEmpty()) return proxy;
  const AbonentEntry* abonent = GetAbonentEntry();
  return abonent ? abonent->abonent.config.title : QString();
}

// The proxy id wins over the abonent's title. Without an abonent entry the result is empty; the
// member's own abonentId is not used as a substitute.
QString IcomAbonentEntry::GetTitleOrId() const {
  const QString proxy = GetTitleIfProxy();
  if (!proxy.isEmpty()) return proxy;
  const AbonentEntry* abonent = GetAbonentEntry();
  return abonent ? abonent->GetTitleOrId() : QString();
}

// Gives the bare name, which may be empty. For a group "g5" without a name this returns an empty
// string, while GetOppositeTitleOrId returns "g5".
QString IcomAbonentEntry::GetOppositeTitle() const {
  if (connection->IsGroup()) return connection->record.config.name;
  const IcomAbonentEntry* partner = GetPartnerEntry();
  return partner ? partner->GetTitle() : QLatin1String("");
}

QString IcomAbonentEntry::GetOppositeTitleOrId() const {
  if (connection->IsGroup()) return connection->GetTitleOrId();
  const IcomAbonentEntry* partner = GetPartnerEntry();
  return partner ? partner->GetTitleOrId() : QLatin1String("");
}

// A missing partner counts as false and not as unknown, so this role answers false for a group.
// The availability and device-enabled answers below do the same.
QVariant IcomAbonentEntry::GetPartnerAbonentEnabled(bool asText) const {
  const AbonentEntry* partner = GetPartnerAbonentEntry();
  return GetBoolValue(partner && partner->abonent.config.enabled, asText, false);
}

QVariant IcomAbonentEntry::GetPartnerAbonentAvailable(bool asText) const {
  const AbonentEntry* partner = GetPartnerAbonentEntry();
  return GetBoolValue(partner && partner->abonent.available, asText, false);
}

QVariant IcomAbonentEntry::GetPartnerDeviceEnabled(bool asText) const {
  const AbonentEntry* partner = GetPartnerAbonentEntry();
  return GetBoolValue(partner && partner->device->device.enabled, asText, false);
}

// Without a known partner abonent, which includes every group, the state reads NotConfigured.
QVariant IcomAbonentEntry::GetPartnerDeviceConnectionState(bool asText) const {
  const AbonentEntry* partner = GetPartnerAbonentEntry();
  return GetEnumValue(partner ? partner->device->state.connectionState : DeviceConnectionState::NotConfigured, asText);
}

QVariant IcomAbonentEntry::GetFreeChannelSlotType(bool asText) const {
  const IntercomAbonentSlotLayout& layout = info.config.slotLayout;
  // The free channel type is given only while no slots are listed; with at least one listed slot
  // the answer is invalid.
  if (!layout.slotList.empty()) return {};
  return GetEnumValue(layout.freeChannelSlotType, asText);
}

// Joins the names in the order of automationUses, giving "A; B" for two machines. Entries are not
// merged by name, so two machines with the same name show it twice.
QString IcomAbonentEntry::GetUsedInAutomationSmNames() const {
  QStringList names;
  for (const auto& [machineId, name] : automationUses) names.append(name);
  return names.join(QStringLiteral("; "));
}

// Writes only what identifies the member, leaving the rest of the REST record as the caller made
// it.
void IcomAbonentEntry::IdToRestAbonent(Member& member) const {
  member.AbonentId = qToStdWString(info.abonentId);
  member.Type = AbonentTypeConv.Backward(info.abonentType);
}

void IcomAbonentEntry::copyTo(Member& member) const { info.copyTo(member); }

// Prepares a change of one member: `rest` gets the connection's identity and one identifying
// record per member, and the result points at this member's record for the caller to fill in.
// `rest.Abonents` must be empty on entry, because records are appended while `index` counts from
// the front: with two records already there, index 0 would pick a foreign one. Appending more
// records later may invalidate the returned pointer.
Member* IcomAbonentEntry::PrepareRestAbonentChange(RestApi::TolIntercomConnection& rest, bool withSlots) const {
  connection->IdToRestConnection(rest);
  for (const IcomAbonentEntry& member : connection->members) {
    // This reference is good only until the next emplace_back, so each record is completed within
    // its own pass.
    Member& record = rest.Abonents.emplace_back();
    member.IdToRestAbonent(record);
    // With slots asked for, the current layout of each member is sent, not only that of the one
    // being changed.
    if (withSlots) {
      TolvaneCommon::IntercomSlot slot;
      member.info.config.slotLayout.copyTo(slot);
      record.Slot = slot;
    }
  }
  // The data manager keeps the indexes at the list positions; one that is not leaves nothing to
  // change rather than a change of another member.
  return index < rest.Abonents.size() ? &rest.Abonents[static_cast<std::size_t>(index)] : nullptr;
}

// Does nothing unless an edit object is held for this member.
void IcomAbonentEntry::OnConnectionsChanged() {
  if (IcomAbonentObject* object = GetHeldObject()) emit object->connectionsChanged();
}

// ---- connection

IcomConnectionEntry::IcomConnectionEntry(const RestApi::TolIntercomConnection& connection)
    : IntercomBaseEntry(EntryType::IcomConnection), record(connection) {}

// Members hold a pointer to this connection, so they are destroyed here, while the record and the
// connection's other fields still exist.
IcomConnectionEntry::~IcomConnectionEntry() { members.clear(); }

// The level argument is ignored because the walk up the tree ends here: a role without a case is
// answered as invalid.
QVariant IcomConnectionEntry::Data(Role role, int, bool asText) const {
  switch (role) {
    case Role::Id: return record.id;
    case Role::TreeId: return QLatin1String("");
    case Role::TreeTitleOrId: return GetTitleOrId();
    case Role::TreeType:
    case Role::IcomConnectionType: return GetEnumValue(record.connectionType, asText);
    case Role::Type: return QVariant::fromValue(GetEntryType());
    case Role::IcomConnectionDescription: return record.config.description;
    case Role::IcomConnectionSubtype: return GetEnumValue(record.subtype, asText);
    case Role::IcomConnectionReplicationMasterName: return GetReplicationMasterTitle();
    // The blocked, auto-mute and dynamic flags are returned as plain bools whatever `asText` says,
    // unlike the enum roles around them.
    case Role::IcomConnectionBlocked: return record.config.blocked;
    case Role::IcomConnectionAutoMuteEnabled: return record.config.autoMuteEnabled;
    case Role::IcomConnectionIsDynamic: return record.dynamic;
    // The same role on a member gives that member's state; here it is the state resolved over all
    // members.
    case Role::IcomSelfConnectState: return GetEnumValue(GetGroupConnectionState(), asText);
    default: return {};
  }
}

QString IcomConnectionEntry::GetTitleOrId() const {
  return record.config.name.isEmpty() ? record.id : record.config.name;
}

// Only connections commuted by Voder give their id; the others give an empty string.
QString IcomConnectionEntry::GetMatrixConnectionId() const {
  return record.commutationType == IntercomCommutationType::Voder ? record.id : QString();
}

// Folds the member states into one, starting at Off, so a connection without members, or whose
// members all lack intercom info, reads Off. The resolving function works on the common enum,
// hence the conversion of each state on the way in and of the result on the way out.
IntercomConnectionState IcomConnectionEntry::GetGroupConnectionState() const {
  auto state = TolvaneCommon::IntercomConnectionState::Off;
  for (const IcomAbonentEntry& member : members)
    if (member.intercomInfo)
      state = TolvaneCommon::ResolveIntercomGroupConnectionState(
          state, IntercomConnectionStateConv.Backward(member.intercomInfo->info.connectionState));
  return IntercomConnectionStateConv.Forward(state);
}

// The first member with the role in list order wins, should there be several.
const IcomAbonentEntry* IcomConnectionEntry::ReplicationMaster() const {
  for (const IcomAbonentEntry& member : members)
    if (member.info.config.role == IntercomRole::ReplicationMaster) return &member;
  return nullptr;
}

bool IcomConnectionEntry::HasReplicationMaster() const { return ReplicationMaster() != nullptr; }

QString IcomConnectionEntry::GetReplicationMasterId() const {
  const IcomAbonentEntry* master = ReplicationMaster();
  return master ? master->info.abonentId : QString();
}

// Can be empty even if HasReplicationMaster is true, namely when the master has neither a proxy id
// nor a known abonent entry.
QString IcomConnectionEntry::GetReplicationMasterTitle() const {
  const IcomAbonentEntry* master = ReplicationMaster();
  return master ? master->GetTitleOrId() : QString();
}

bool IcomConnectionEntry::ConnectedWithAbonent(const QString& abonentId) const {
  for (const IcomAbonentEntry& member : members)
    if (member.info.abonentId == abonentId) return true;
  return false;
}

// One member on a service device is enough. Members whose abonent entry is not known are passed
// over, so the answer can change once that entry appears. Groups do not count as service
// connections.
bool IcomConnectionEntry::IsServiceConnection() const {
  if (IsGroup()) return false;
  for (const IcomAbonentEntry& member : members)
    if (const AbonentEntry* abonent = member.GetAbonentEntry(); abonent && abonent->device->isServiceDevice)
      return true;
  return false;
}

bool IcomConnectionEntry::IsProxy() const { return record.subtype == IntercomConnectionSubtype::Proxy; }

// Id and type only, enough to name the connection in a request; all other fields of the REST
// record are left alone.
void IcomConnectionEntry::IdToRestConnection(RestApi::TolIntercomConnection& connection) const {
  connection.Id = qToStdWString(record.id);
  connection.ConnectionType = IntercomConnectionTypeConv.Backward(record.connectionType);
}

// Appends one record per member in list order and does not clear Abonents first, so pass a record
// whose list is empty.
void IcomConnectionEntry::SelfAndAbonentsIdsToRestConnection(RestApi::TolIntercomConnection& connection) const {
  IdToRestConnection(connection);
  for (const IcomAbonentEntry& member : members) member.IdToRestAbonent(connection.Abonents.emplace_back());
}

// The full counterpart of the method above: the connection's record comes first, then one complete
// record per member in list order.
void IcomConnectionEntry::copyTo(RestApi::TolIntercomConnection& connection) const {
  record.copyTo(connection);
  for (const IcomAbonentEntry& member : members) member.copyTo(connection.Abonents.emplace_back());
}

// Notifies the connection's own edit object first and then passes the notice to each member, whose
// object may be held even when the connection's is not.
void IcomConnectionEntry::OnConnectionsChanged() {
  if (IcomConnectionObject* object = GetHeldObject()) emit object->connectionsChanged();
  for (IcomAbonentEntry& member : members) member.OnConnectionsChanged();
}

}  // namespace TolVoder::Ui
