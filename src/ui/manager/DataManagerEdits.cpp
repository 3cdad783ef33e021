// Requests that make, copy and remove intercom connections and their members. The entries change
// only when the server's notifications come back; a refused request changes nothing here.
#include <map>
#include <set>

#include "rest/IRestClient.h"
#include "rest/TolIntercomConnection.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

namespace U = TolvaneCommon::Ui;
using Member = RestApi::TolIntercomConnection::AbonentInfo;
using Record = RestApi::TolIntercomConnection;

namespace {

// Wraps one record in the shared list the client's create and change calls take. The record is
// moved in, so callers must finish filling it first.
std::shared_ptr<std::vector<Record>> One(Record record) {
  return std::make_shared<std::vector<Record>>(std::vector<Record>{std::move(record)});
}

}  // namespace

// Gives -1 without sending anything when the list is null; otherwise the result is whatever the
// client returns.
int IntercomDataManager::SendConnectionChange(IcomConnectionList list) {
  return list ? m_client.ChangeTolIntercomConnections(std::move(list)) : -1;
}

// Builds one batch for the whole device. Each queued record sets only the chosen gain to zero, on
// top of what PrepareRestAbonentChange put in it.
void IntercomDataManager::ResetChannelGains(const DeviceEntry& device, bool microphone) {
  auto changes = std::make_shared<std::vector<Record>>();
  for (const AbonentEntry& abonent : device.abonents)
    for (const SlotEntry& slot : abonent.channelSlots)
      slot.EnumerateConnectionsUntil([&](const IcomAbonentEntry& member) {
        // The callback returns false for entries it passes over and true once it has queued a
        // change.
        if (!member.intercomInfo) return false;
        const SlotIntercomInfo& info = member.intercomInfo->info;
        // A gain that is exactly zero needs no request, so a device already reset produces an
        // empty batch and no traffic.
        if ((microphone ? info.inGain : info.outGain) == 0.0f) return false;
        Record record;
        Member* change = member.PrepareRestAbonentChange(record, false);
        if (change == nullptr) return false;
        (microphone ? change->InGain : change->OutGain) = 0.0f;
        // The gain has to be written before this move, because record is given up here.
        changes->push_back(std::move(record));
        return true;
      });
  // The REST client refuses an empty list.
  if (!changes->empty()) m_client.ChangeTolIntercomConnections(std::move(changes));
}

int IntercomDataManager::removeConnection(const QString& id) {
  return m_client.DeleteTolIntercomConnections(
      std::make_shared<std::vector<std::wstring>>(std::vector<std::wstring>{QtCommon::qToStdWString(id)}));
}

int IntercomDataManager::RemoveConnection(const IcomConnectionEntry& connection) {
  return removeConnection(connection.record.id);
}

// Collects the ids of the rows that name a group and deletes them in one request. A selection
// without groups sends nothing.
void IntercomDataManager::removeGroupConnections(const QList<quint64>& entries) {
  auto ids = std::make_shared<std::vector<std::wstring>>();
  for (const quint64 handle : entries) {
    // An unknown handle is passed over like any other row that names no group.
    if (const IcomConnectionEntry* group = GetGroupConnection(ShownIntercomEntry(handle)))
      ids->push_back(QtCommon::qToStdWString(group->record.id));
  }
  if (!ids->empty()) m_client.DeleteTolIntercomConnections(ids);
}

// Returns the ids it asked the server to delete, not the ones that were deleted: the results of
// the single requests are not looked at.
std::vector<QString> IntercomDataManager::RemoveAllIcomConnectionsForAbonent(const QString& abonentId) {
  std::vector<QString> ids;
  for (const auto& [id, connection] : m_connections)
    if (connection->ConnectedWithAbonent(abonentId)) ids.push_back(connection->record.id);
  // Sent only after the walk over m_connections has ended, so no request goes out while that map
  // is being iterated.
  for (const QString& id : ids) removeConnection(id);
  return ids;
}

// Sends the connection again with every member except the given one, since leaving a member out is
// how it is removed.
int IntercomDataManager::RemoveAbonentFromConnection(const IcomAbonentEntry& member) {
  const IcomConnectionEntry& connection = *member.connection;
  Record record;
  connection.IdToRestConnection(record);
  bool found = false;
  for (const IcomAbonentEntry& other : connection.members) {
    // Compared by address, so the argument must be the object held in connection.members. A copy
    // with the same contents matches nothing, and the method returns -1 without sending.
    if (&other == &member) {
      found = true;
      continue;
    }
    other.IdToRestAbonent(record.Abonents.emplace_back());
  }
  return found ? m_client.ChangeTolIntercomConnections(One(std::move(record))) : -1;
}

// Only a group can go on without one of its members; for other connections, disconnecting one end
// deletes the whole connection.
int IntercomDataManager::Disconnect(const IcomAbonentEntry& member) {
  return member.connection->IsGroup() ? RemoveAbonentFromConnection(member) : RemoveConnection(*member.connection);
}

// Sorts the selection by connection first, so several picks in one connection become a single
// change or delete. For each connection it then decides which members go entirely and which only
// lose some slots.
void IntercomDataManager::removeAbonentsFromConnections(const QList<quint64>& entries) {
  struct Marks {
    std::set<const IcomAbonentEntry*> removed;
    std::map<const IcomAbonentEntry*, std::vector<const SlotInConnectionEntry*>> places;
  };
  // By connection id: a stable order.
  std::map<QString, std::pair<const IcomConnectionEntry*, Marks>> byConnection;
  for (const quint64 handle : entries) {
    const IntercomBaseEntry* entry = ShownIntercomEntry(handle);
    const IcomAbonentEntry* member = entry != nullptr ? entry->GetIcomAbonent(true) : nullptr;
    if (member == nullptr) continue;
    auto& [connection, marks] = byConnection[member->connection->record.id];
    connection = member->connection;
    // A row for a slot marks just that place; any other row of the member marks the member whole.
    if (const SlotInConnectionEntry* place = entry->GetSlotInConnection(true)) marks.places[member].push_back(place);
    else marks.removed.insert(member);
  }
  std::vector<Record> changes;
  auto deletes = std::make_shared<std::vector<std::wstring>>();
  for (auto& [id, item] : byConnection) {
    const IcomConnectionEntry& connection = *item.first;
    Marks& marks = item.second;
    std::map<const IcomAbonentEntry*, std::vector<std::uint32_t>> keys;
    for (const auto& [member, places] : marks.places) {
      // Works on a copy of the slot list, and the entry itself stays as it is. With slots 1, 2 and
      // 3 and places 1 and 3 selected, 2 is left and sent as the new list; with all three
      // selected, nothing is left and the member is removed.
      std::vector<std::uint32_t> left = member->info.config.slotLayout.slotList;
      // Without a slot list there is nothing to shorten, so selecting a place removes the member.
      if (left.empty()) {
        marks.removed.insert(member);
        continue;
      }
      bool gone = false;
      for (const SlotInConnectionEntry* place : places) {
        const SlotEntry& slot = *place->node->slot;
        // A place on a free slot takes the whole member out, whatever other places were selected.
        if (slot.slotType == SlotType::Free) {
          gone = true;
          break;
        }
        std::erase(left, static_cast<std::uint32_t>(slot.index));
      }
      if (gone || left.empty()) marks.removed.insert(member);
      else keys[member] = std::move(left);
    }
    if (!connection.IsGroup()) {
      // Losing either end deletes a connection that is not a group. If only slots were trimmed,
      // control falls through to the change below.
      if (!marks.removed.empty()) {
        deletes->push_back(QtCommon::qToStdWString(connection.record.id));
        continue;
      }
    } else if (connection.record.subtype == U::IntercomConnectionSubtype::MultiabonentReferenced &&
               !marks.removed.empty()) {
      // Only the replication master takes such a group with it; its other members stay.
      bool master = false;
      for (const IcomAbonentEntry* member : marks.removed)
        master |= member->info.config.role == U::IntercomRole::ReplicationMaster;
      if (master) deletes->push_back(QtCommon::qToStdWString(connection.record.id));
      continue;
    }
    // The change lists all the members that stay, trimmed or not, because one left out would be
    // dropped.
    Record& record = changes.emplace_back();
    connection.IdToRestConnection(record);
    for (const IcomAbonentEntry& member : connection.members) {
      // Tested before the slot lists, so removal wins when both a member and some of its places
      // were selected.
      if (marks.removed.count(&member)) continue;
      Member& out = record.Abonents.emplace_back();
      member.IdToRestAbonent(out);
      if (const auto found = keys.find(&member); found != keys.end())
        out.Slot = TolvaneCommon::IntercomSlot(found->second);
    }
  }
  if (!changes.empty())
    m_client.ChangeTolIntercomConnections(std::make_shared<std::vector<Record>>(std::move(changes)));
  if (!deletes->empty()) m_client.DeleteTolIntercomConnections(deletes);
}

// All or nothing: one unknown handle or refused entry ends the method before anything is sent. An
// empty selection creates a group without members.
void IntercomDataManager::createGroup(const QString& name, bool multiabonent, const QList<quint64>& inital_entries) {
  Record record;
  record.Name = QtCommon::qToStdWString(name);
  record.ConnectionType = TolvaneCommon::IntercomConnectionType::GroupConnection;
  if (multiabonent)
    record.SubtypeData =
        TolvaneCommon::IntercomConnectionSubtypeData(TolvaneCommon::IntercomConnectionSubtypeEnumValue::Multiabonent{});
  for (const quint64 handle : inital_entries) {
    const IntercomBaseEntry* entry = ShownIntercomEntry(handle);
    if (entry == nullptr || !CheckSetNewIcomAbonent(*entry, &record.Abonents.emplace_back(), false, std::nullopt))
      return;
  }
  m_client.CreateTolIntercomConnections(One(std::move(record)));
}

// With check_only the same tests run but no members are built and nothing is sent. True means the
// selection passed, not that the server accepted the request.
bool IntercomDataManager::checkConnectMatrixButtons(U::IntercomConnectionType conn_type, const QList<quint64>& buttons,
                                                    int master_idx, bool check_only) {
  if (buttons.size() < 2) return false;
  std::vector<MatrixButtonEntry*> shown;
  std::set<QString> abonents;
  for (const quint64 handle : buttons) {
    MatrixButtonEntry* button = ShownButton(handle);
    if (button == nullptr || button->GetAbonentEntry() == nullptr) return false;
    shown.push_back(button);
    abonents.insert(button->GetAbonentId());
  }
  // Each button must belong to a different abonent. Three buttons of two abonents give a set of 2
  // against 3 shown, and are refused.
  if (abonents.size() != shown.size()) return false;
  Record record;
  record.ConnectionType = U::IntercomConnectionTypeConv.Backward(conn_type);
  record.CommutationType = TolvaneCommon::IntercomCommutationType::Voder;
  // The pointer is good only until the next emplace_back, which may reallocate the vector, so each
  // member is finished before the next is added.
  const auto member = [&]() -> Member* { return check_only ? nullptr : &record.Abonents.emplace_back(); };
  if (record.ConnectionType == TolvaneCommon::IntercomConnectionType::PartnerConnection) {
    if (shown.size() != 2) return false;
    // The modes are crossed: each end is checked against the only mode its partner can accept.
    const AbonentEntry& a = *shown[0]->GetAbonentEntry();
    const AbonentEntry& b = *shown[1]->GetAbonentEntry();
    if (!CheckSetNewIcomAbonentFromMatrixButton(*shown[0], member(), b.CheckGetTheOnlyAcceptablePartnerIoMode()) ||
        !CheckSetNewIcomAbonentFromMatrixButton(*shown[1], member(), a.CheckGetTheOnlyAcceptablePartnerIoMode()))
      return false;
  } else {
    // A negative index means no master. With three buttons, 0 to 2 are valid and 3 is refused.
    // Partner connections ignore the index.
    if (master_idx >= 0 && static_cast<std::size_t>(master_idx) >= shown.size()) return false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      Member* end = member();
      if (!CheckSetNewIcomAbonentFromMatrixButton(*shown[i], end, std::nullopt)) return false;
      if (end != nullptr && static_cast<int>(i) == master_idx)
        end->Role = TolvaneCommon::IntercomRole::ReplicationMaster;
    }
  }
  if (!check_only) m_client.CreateTolIntercomConnections(One(std::move(record)));
  return true;
}

// Starts from an ordinary partner connection, then forces the direction: the source speaks and the
// destination listens. Nothing is sent if the ordinary connection is refused.
bool IntercomDataManager::CheckCreateDiagnosticPartnerConnection(const AbonentEntry* source, const AbonentEntry* dest) {
  if (source == nullptr || dest == nullptr) return false;
  Record record;
  if (!CheckCreatePartnerConnection(*source, *dest, &record)) return false;
  // Ends are recognised by abonent id, so the order in which they were added does not matter.
  for (Member& member : record.Abonents) {
    if (member.AbonentId == QtCommon::qToStdWString(source->abonent.id)) {
      member.OperationMode = TolvaneCommon::IntercomOperationMode::ForcedTap;
      member.ConnectionState = TolvaneCommon::IntercomConnectionState::Speak;
    } else if (member.AbonentId == QtCommon::qToStdWString(dest->abonent.id)) {
      member.OperationMode = TolvaneCommon::IntercomOperationMode::ForcedOff;
      member.ConnectionState = TolvaneCommon::IntercomConnectionState::Listen;
    }
  }
  m_client.CreateTolIntercomConnections(One(std::move(record)));
  return true;
}

void IntercomDataManager::copyGroup(qulonglong source, const QString& name) {
  const IcomConnectionEntry* group = GetGroupConnection(ShownIntercomEntry(source));
  if (group == nullptr) return;
  Record record;
  group->copyTo(record);
  // Name and type are set after copyTo so that they replace anything it wrote there.
  record.Name = QtCommon::qToStdWString(name);
  record.ConnectionType = TolvaneCommon::IntercomConnectionType::GroupConnection;
  m_client.CreateTolIntercomConnections(One(std::move(record)));
}

// Puts another abonent in the place of the group's first replication master. The other members are
// sent as copied, and a group with no master is left alone.
void IntercomDataManager::replaceRM(qulonglong multi_abo_ref_entry_ptr, qulonglong new_rm_entry_ptr) {
  const IcomConnectionEntry* group = GetGroupConnection(ShownIntercomEntry(multi_abo_ref_entry_ptr));
  const IntercomBaseEntry* entry = ShownIntercomEntry(new_rm_entry_ptr);
  const AbonentEntry* abonent = entry != nullptr ? entry->GetAbonent(true) : nullptr;
  if (group == nullptr || abonent == nullptr) return;
  Record record;
  group->copyTo(record);
  for (Member& member : record.Abonents) {
    if (member.Role != TolvaneCommon::IntercomRole::ReplicationMaster) continue;
    // Starting from an empty member keeps the old master's settings from passing to the new one;
    // only the id and role are filled in.
    member = Member();
    member.AbonentId = QtCommon::qToStdWString(abonent->abonent.id);
    member.Role = TolvaneCommon::IntercomRole::ReplicationMaster;
    // The record being looped over is moved away here, so the return must follow at once.
    m_client.ChangeTolIntercomConnections(One(std::move(record)));
    return;
  }
}

}  // namespace TolVoder::Ui
