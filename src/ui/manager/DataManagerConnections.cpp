// The data manager's intercom connections: the connection store filled from the server's list and
// kept current by its notifications, and each member's places on its abonent's key keys (pages
// of channel keys growing and shrinking with use, free keys made and removed).
#include <algorithm>
#include <set>
#include <utility>

#include "rest/TolIntercomConnection.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/SlotObjects.h"
#include "ui/data/UiConnectionRecords.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/manager/MatrixButtonRoles.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace TolVoder::Ui {

namespace U = TolvaneCommon::Ui;
using Member = RestApi::TolIntercomConnection::AbonentInfo;

namespace {

int R(Role role) { return static_cast<int>(role); }
QString Text(const std::wstring& text) { return QtCommon::stdWToQString(text); }

// An absent mode becomes the converter's default when an end is placed. OnConnectionChanged does
// not rely on this: there an absent mode counts as a change of structure.
U::IntercomIoMode IoModeOf(const Member& member) {
  return member.IoMode ? U::IntercomIoModeConv.Forward(*member.IoMode) : U::IntercomIoModeConv.ForwardDefault();
}

// The channel slot numbers a member names; empty for a free slot.
const std::vector<std::uint32_t>* SlotNumbers(const Member& member) {
  // Null stands for a member without channel numbers, whether Slot is absent, of another type or
  // has an empty list. The pointer refers into the member and is good for as long as the member
  // is.
  if (!member.Slot || member.Slot->Type() != TolvaneCommon::IntercomSlot::EIntercomSlotType::Slot) return nullptr;
  if (member.Slot->Slots().empty()) return nullptr;
  return &member.Slot->Slots();
}

QList<int> Sorted(const std::set<int>& roles) { return QList<int>(roles.begin(), roles.end()); }

bool KeyInConnection(const SlotEntry& slot) {
  return !slot.inNode.slotsInConnection.empty() || !slot.outNode.slotsInConnection.empty() ||
         !slot.ioNode.slotsInConnection.empty();
}

}  // namespace

// What one change notification collected before it is announced.
struct IntercomDataManager::ConnectionChange {
  // `shared` is a subset of `all`. `all` goes to the member's row in the connections tree and to
  // its places on keys; `shared` goes to the nodes showing the same SlotIntercomInfoItem, so that
  // other members on them are refreshed too.
  struct Roles {
    EntryRef<IcomAbonentEntry> member;
    std::set<int> all;
    std::set<int> shared;
  };
  // Finds the member's record or makes one. The reference is good until the next call, as
  // emplace_back may move the vector. A handle is stored, not a pointer, because a member can be
  // erased before its roles are announced.
  Roles& Of(IcomAbonentEntry& member) {
    for (Roles& roles : members)
      if (roles.member.Get() == &member) return roles;
    return members.emplace_back(Roles{member.GetHandle(), {}, {}});
  }
  void Add(IcomAbonentEntry& member, Role role, bool shared) {
    Roles& roles = Of(member);
    roles.all.insert(R(role));
    if (shared) roles.shared.insert(R(role));
  }
  void AddConnectionRole(Role role) {
    if (!connectionRoles.contains(R(role))) connectionRoles.append(R(role));
  }

  // Decides on the whole announcement: while it is false, OnConnectionChanged returns early, even
  // if roles were collected.
  bool changed = false;
  QList<int> connectionRoles;
  std::vector<Roles> members;
  std::map<DeviceEntry*, std::set<int>> deviceRoles;
  std::set<AbonentEntry*> abonents;
  std::vector<EntryRef<SlotInConnectionEntry>> newSlots;
  ButtonSet buttons;
};

// ---- pages of key keys

SlotEntry* IntercomDataManager::GetChannelSlot(AbonentEntry& abonent, std::uint64_t number) {
  // Finds a key by number and, where the abonent manages its pages, first grows the list to hold
  // it. Null means that the number is out of reach.
  if (!abonent.hasChannelSlots) return nullptr;
  const auto existing = [&abonent, number]() -> SlotEntry* {
    return number < abonent.channelSlots.size() ? &abonent.channelSlots[static_cast<std::size_t>(number)] : nullptr;
  };
  // A number from the server counts in 64 bits and beyond the bound of keys is out of reach.
  if (number >= U::kMaxChannelSlotsPerAbonent) return nullptr;
  // Without page management, and on a KP402, the keys are what they are: a number past the end
  // gives null and adds no page.
  if (!abonent.CanManageSlotPages() || abonent.device->device.deviceType == U::DeviceType::KP402) return existing();
  const std::uint64_t perPage = abonent.channelScreensPerPage;
  // The page of the number and one empty page after it.
  const std::uint64_t wanted = number / perPage + 2;
  // With 16 keys per page and 16 present, number 20 lies on page 1, so `wanted` is 3 and `have` is
  // 1. The loop adds pages 1 and 2, that is keys 16 to 31 and 32 to 47.
  const std::uint64_t have = abonent.channelSlots.size() / perPage;
  for (std::uint64_t page = have; page < wanted; ++page) {
    const std::uint64_t first = abonent.channelSlots.size();
    // A list that does not end on a page boundary, or a page that would cross the bound, stops the
    // growth. The number may still be found after that, when it was just the spare page that did
    // not fit.
    if (first % perPage != 0 || first + perPage > U::kMaxChannelSlotsPerAbonent) break;
    if (!Quiet())
      m_devAboSlotTree->OnBeginInsertChannelSlots(abonent, static_cast<int>(first),
                                                  static_cast<int>(first + perPage - 1));
    abonent.AddChannelSlotsPage();
    if (!Quiet()) m_devAboSlotTree->OnEndInsertRows();
  }
  return existing();
}

// Without page management this is a plain lookup, which does not ask for hasChannelSlots as
// GetChannelSlot does.
SlotEntry* IntercomDataManager::KeyOf(AbonentEntry& abonent, std::uint64_t number) {
  if (abonent.CanManageSlotPages()) return GetChannelSlot(abonent, number);
  return number < abonent.channelSlots.size() ? &abonent.channelSlots[static_cast<std::size_t>(number)] : nullptr;
}

void IntercomDataManager::RemoveFreeSlot(SlotEntry& slot) {
  AbonentEntry& abonent = *slot.abonent;
  const auto position = static_cast<std::size_t>(slot.index);
  // The slot has to stand in the free list at its own index; otherwise the call does nothing. The
  // indices behind the gap are set again below, since the next removal finds its slot by them.
  if (position >= abonent.freeSlots.size() || &abonent.freeSlots[position] != &slot) return;
  if (!Quiet()) m_devAboSlotTree->OnBeginRemoveSlot(slot);
  abonent.freeSlots.erase(abonent.freeSlots.begin() + static_cast<std::ptrdiff_t>(position));
  for (std::size_t i = position; i < abonent.freeSlots.size(); ++i) abonent.freeSlots[i].SetIndex(i);
  if (!Quiet()) m_devAboSlotTree->OnEndRemoveRows();
}

void IntercomDataManager::RemoveChannelSlots(AbonentEntry& abonent, std::uint64_t first, std::uint64_t last) {
  // The range includes both ends. An inverted range, or one past the last key, is ignored as a
  // whole and not clamped.
  if (first > last || last >= abonent.channelSlots.size()) return;
  if (!Quiet()) m_devAboSlotTree->OnBeginRemoveChannelSlots(abonent, static_cast<int>(first), static_cast<int>(last));
  abonent.channelSlots.erase(abonent.channelSlots.begin() + static_cast<std::ptrdiff_t>(first),
                             abonent.channelSlots.begin() + static_cast<std::ptrdiff_t>(last + 1));
  if (!Quiet()) m_devAboSlotTree->OnEndRemoveRows();
}

void IntercomDataManager::CheckRemoveExtraPages(AbonentEntry& abonent) {
  if (!abonent.CanManageSlotPages()) return;
  const std::uint64_t perPage = abonent.channelScreensPerPage;
  std::uint64_t keep = 1;
  // Counts down from the last key, so the first one found in use decides. With 16 keys per page,
  // 80 keys and 20 the highest in use, `keep` becomes 3 and keys 48 to 79 go. If none is in use,
  // `keep` stays 1 and the first page remains.
  for (std::size_t i = abonent.channelSlots.size(); i-- > 0;)
    if (KeyInConnection(abonent.channelSlots[i]) && abonent.channelSlots[i].HasAnyConnections()) {
      keep = i / perPage + 2;
      break;
    }
  const std::uint64_t pages = abonent.channelSlots.size() / perPage;
  if (keep < pages) RemoveChannelSlots(abonent, keep * perPage, pages * perPage - 1);
}

AbonentEntry* IntercomDataManager::AbonentOf(const Member& member) const {
  const auto found = m_stores.abonentIndex.find(member.AbonentId);
  return found != m_stores.abonentIndex.end() ? found->second : nullptr;
}

template <class Reach>
QString IntercomDataManager::CheckKeys(const Member& member, Reach reach) const {
  // Common body of CheckValid and CheckReachable, which differ in `reach`. An empty result means
  // that the member can be placed, otherwise the text is the reason for the log. A member without
  // channel numbers needs nothing but a known abonent, as its free slot is made on placement.
  AbonentEntry* abonent = AbonentOf(member);
  if (abonent == nullptr) return QStringLiteral("Unknown abonent: %1").arg(Text(member.AbonentId));
  if (const std::vector<std::uint32_t>* numbers = SlotNumbers(member))
    for (const std::uint32_t number : *numbers)
      if (!reach(*abonent, number))
        return QStringLiteral("Abonent %1 has invalid slot structure").arg(Text(member.AbonentId));
  return {};
}

// More than a check: through GetChannelSlot it adds the pages that the member needs, so it is for
// connections about to be placed on the shown keys.
QString IntercomDataManager::CheckValid(const Member& member) {
  return CheckKeys(member, [this](AbonentEntry& abonent, std::uint32_t number) {
    return GetChannelSlot(abonent, number) != nullptr;
  });
}

// The variant for a reset being built: the former connections are still shown then, so their keys
// must not change yet.
QString IntercomDataManager::CheckReachable(const Member& member) const {
  // What GetChannelSlot would find, pages it would add counted in.
  return CheckKeys(member, [](const AbonentEntry& abonent, std::uint64_t number) {
    if (!abonent.hasChannelSlots || number >= U::kMaxChannelSlotsPerAbonent) return false;
    const std::uint64_t size = abonent.channelSlots.size();
    if (number < size) return true;
    if (!abonent.CanManageSlotPages() || abonent.device->device.deviceType == U::DeviceType::KP402) return false;
    // Growth starts from a page boundary, and the number's own page has to fit under the bound;
    // the spare page that GetChannelSlot also tries to add does not count. With 16 per page and a
    // bound of 64, number 63 needs 4 * 16 = 64 keys and passes.
    const std::uint64_t perPage = abonent.channelScreensPerPage;
    if (perPage == 0 || size % perPage != 0) return false;
    return (number / perPage + 1) * perPage <= U::kMaxChannelSlotsPerAbonent;
  });
}

// ---- a member's places on its keys

IcomAbonentEntry* IntercomDataManager::OnIcomAbonentAdded(const Member& member, IcomConnectionEntry& connection,
                                                          AbonentEntry& abonent, bool announce) {
  // The two steps are separate because a reset takes them apart: BuildConnection makes the ends,
  // and SwapInConnections places them later.
  IcomAbonentEntry& end = MakeIcomAbonent(member, connection);
  PlaceIcomAbonent(end, member, abonent, announce);
  return &end;
}

IcomAbonentEntry& IntercomDataManager::MakeIcomAbonent(const Member& member, IcomConnectionEntry& connection) {
  // The index is the position the new end takes. BuildConnection keeps pointers to earlier ends
  // while it appends more, so `members` must be a container whose elements stay in place on an
  // append.
  return connection.members.emplace_back(connection, member, connection.members.size());
}

// Puts an end on its abonent's keys. Without channel numbers it gets a free slot of its own; with
// them it goes onto the node of its direction on the named keys. Afterwards the end and these
// nodes hold the same SlotIntercomInfoItem, through which its settings are shared.
void IntercomDataManager::PlaceIcomAbonent(IcomAbonentEntry& end, const Member& member, AbonentEntry& abonent,
                                           bool announce) {
  const U::IntercomIoMode mode = IoModeOf(member);
  const auto newItem = [&] {
    auto item = std::make_shared<SlotIntercomInfoItem>(abonent);
    item->info.SetFrom(member);
    return item;
  };
  // The common way onto a node. `slotCells` lets RemoveIcomAbonentFromSlots go straight to the
  // end's places. m_placedEnds goes up here and down in RemoveSlotInConnection, so a placement
  // that went round this would upset the count SwapInConnections relies on.
  const auto addTo = [this, &end](SlotIoNodeEntry& node) -> SlotInConnectionEntry& {
    SlotInConnectionEntry& entry = node.slotsInConnection.emplace_back(node, node.slotsInConnection.size(), end);
    end.slotCells.push_back(entry.GetHandle());
    ++m_placedEnds;
    return entry;
  };

  const std::vector<std::uint32_t>* numbers = SlotNumbers(member);
  // The new slot goes to the end of the list, so no other index changes. The cell is added between
  // the begin and end of the insertion, and the row appears with its connection already in it.
  if (numbers == nullptr) {
    auto item = newItem();
    end.intercomInfo = item;
    const std::size_t position = abonent.freeSlots.size();
    if (announce && !Quiet()) m_devAboSlotTree->OnBeginInsertFreeSlot(abonent, static_cast<int>(position));
    SlotEntry& slot = abonent.freeSlots.emplace_back(abonent, SlotType::Free, position);
    SlotIoNodeEntry& node = slot.GetIoNode(mode);
    node.intercomInfo = item;
    addTo(node);
    slot.UpdateAggregateAbonentNamesHeader();
    if (announce && !Quiet()) m_devAboSlotTree->OnEndInsertRows();
    return;
  }

  // The keys are resolved first and filled in a second loop, because the one item they will share
  // has to be known before the first is touched. A number named twice gives one place.
  std::vector<SlotEntry*> keys;
  std::shared_ptr<SlotIntercomInfoItem> item;
  for (const std::uint32_t number : *numbers) {
    SlotEntry* slot = KeyOf(abonent, number);
    // Checked before; a number that still does not resolve is skipped.
    if (slot == nullptr || std::find(keys.begin(), keys.end(), slot) != keys.end()) continue;
    keys.push_back(slot);
    // If several keys carry an item, the last one wins: for the numbers 4 and 7 with an item on
    // both, that of key 7 is taken.
    if (SlotIoNodeEntry& node = slot->GetIoNode(mode); node.intercomInfo) item = node.intercomInfo;
  }
  // An item found on a key is used as it stands; the received settings fill a new item alone.
  if (!item) item = newItem();
  end.intercomInfo = item;
  for (SlotEntry* slot : keys) {
    SlotIoNodeEntry& node = slot->GetIoNode(mode);
    node.intercomInfo = item;
    const bool tell = announce && !Quiet();
    // The tree's answer is kept until the row is in. On true the key and its node are announced as
    // changed too, after the end call, when the tree is consistent again.
    const bool layout = tell && m_devAboSlotTree->OnBeginAppendSlotInConnection(node);
    addTo(node);
    UpdateKeyHeader(*slot);
    if (tell) {
      m_devAboSlotTree->OnEndAppendSlotInConnection();
      if (layout) {
        m_devAboSlotTree->OnSlotChanged(*slot, m_connectionDependentRoles);
        m_devAboSlotTree->OnSlotIoNodeChanged(node, m_connectionDependentRoles);
      }
    }
    // Outside the `tell` condition, so an open key object hears of its occupation during a reset
    // as well.
    if (SlotObject* object = slot->GetHeldObject()) emit object->occupiedChanged();
  }
}

void IntercomDataManager::RemoveSlotInConnection(SlotInConnectionEntry& entry) {
  // Node and slot are read out first, as the erase below destroys `entry`. The test that the entry
  // stands at its own index keeps a mismatch from removing a neighbour.
  SlotIoNodeEntry& node = *entry.node;
  SlotEntry& slot = *node.slot;
  const auto position = static_cast<std::size_t>(entry.index);
  if (position >= node.slotsInConnection.size() || &node.slotsInConnection[position] != &entry) return;
  const bool layout = !Quiet() && m_devAboSlotTree->OnBeginRemoveSlotInConnection(entry);
  node.slotsInConnection.erase(node.slotsInConnection.begin() + static_cast<std::ptrdiff_t>(position));
  --m_placedEnds;
  for (std::size_t i = position; i < node.slotsInConnection.size(); ++i) node.slotsInConnection[i].index = i;
  // With its last place gone the node lets go of the item, so the next member placed there does
  // not take over the settings of the one that left.
  if (node.slotsInConnection.empty()) node.intercomInfo.reset();
  UpdateKeyHeader(slot);
  if (Quiet()) return;
  m_devAboSlotTree->OnEndRemoveSlotInConnection();
  if (layout) {
    m_devAboSlotTree->OnSlotChanged(slot, m_connectionDependentRoles);
    m_devAboSlotTree->OnSlotIoNodeChanged(node, m_connectionDependentRoles);
  }
}

void IntercomDataManager::RemoveIcomAbonentFromSlots(IcomAbonentEntry& member) {
  // Undoes PlaceIcomAbonent. An end without an item has no place to give up, so it is left as it
  // is.
  if (!member.intercomInfo) return;
  AbonentEntry* abonent = member.intercomInfo->abonent.Get();
  if (abonent == nullptr) return;
  // The member's own places, not a walk over every slot of its abonent.
  bool fromChannel = false;
  std::vector<SlotEntry*> emptiedFree;
  // The slot is read before RemoveSlotInConnection destroys the cell's entry. Emptied free slots
  // are collected and removed after the loop, because a removal renumbers the list that further
  // cells may still sit in.
  for (const EntryRef<SlotInConnectionEntry>& cell : member.slotCells) {
    SlotInConnectionEntry* entry = cell.Get();
    if (entry == nullptr) continue;
    SlotEntry& slot = *entry->node->slot;
    RemoveSlotInConnection(*entry);
    if (slot.slotType == SlotType::Channel) fromChannel = true;
    else if (!slot.HasAnyConnections()) emptiedFree.push_back(&slot);
  }
  member.slotCells.clear();
  // Highest position first: removing one renumbers those after it.
  std::sort(emptiedFree.begin(), emptiedFree.end(),
            [](const SlotEntry* a, const SlotEntry* b) { return a->index > b->index; });
  for (SlotEntry* slot : emptiedFree) RemoveFreeSlot(*slot);
  // In a reset each abonent is tidied once, its pages after the new list is placed: dropping
  // them here would only build them again.
  if (Quiet()) {
    // An abonent can lose several ends in one reset. emplace keeps its earlier record, and |=
    // turns the flag on as soon as one of them sat on a channel key.
    m_tidyAfterReset.emplace(abonent, false).first->second |= fromChannel;
    return;
  }
  ClearSelectorLayouts(*abonent);
  if (fromChannel) CheckRemoveExtraPages(*abonent);
}

void IntercomDataManager::UpdateKeyHeader(SlotEntry& slot) {
  // A channel key stays for the whole reset, so its header is built once at the end; a free
  // slot may go and its place be taken by a new one, so it is kept current at once.
  if (Quiet() && slot.slotType == SlotType::Channel) m_headersAfterReset.insert(&slot);
  else slot.UpdateAggregateAbonentNamesHeader();
}

void IntercomDataManager::ClearSelectorLayouts(AbonentEntry& abonent) {
  if (abonent.device->isSelectorDevice)
    for (SlotEntry& slot : abonent.channelSlots) slot.selectorLayout.reset();
}

// ---- the connection store

void IntercomDataManager::DestroyConnections() {
  // Takes the ends off their keys before any connection is destroyed, since the cells on the keys
  // refer to the ends. Between the two, the keys and the connection list stay consistent for the
  // removals.
  ButtonSet buttons;
  for (IcomConnectionEntry& connection : m_connectionList)
    for (IcomAbonentEntry& member : connection.members) {
      DetachButtons(member, buttons);
      RemoveIcomAbonentFromSlots(member);
    }
  // The list holds references into the entries, so it is emptied before they go.
  m_connectionList.clear();
  // Many entries go a step at a time, from the next step on.
  if (m_connections.size() * 4 <= m_resetStepSize) {
    m_connections.clear();
    return;
  }
  // Handing the map over lets the entries outlive this call, and the clear() after it brings the
  // moved-from map to a known empty state. With a step size of 400, up to 100 connections are
  // destroyed at once, and 101 go this way.
  m_droppingConnections.push_back(std::move(m_connections));
  m_connections.clear();
  PostDropStep();
}

void IntercomDataManager::ResetConnections(std::shared_ptr<std::vector<RestApi::TolIntercomConnection>> list) {
  // Replaces the store without touching what is shown until the new entries are complete. A reset
  // under way is dropped first, and the raised generation makes a step it left in the event queue
  // return without effect.
  CancelConnectionsReset();
  auto reset = std::make_unique<PendingConnections>();
  reset->list = std::move(list);
  reset->generation = ++m_connectionsGeneration;
  m_pendingConnections = std::move(reset);
  // The first step at once: a short list is shown when this returns.
  RunConnectionsStep(m_connectionsGeneration);
}

void IntercomDataManager::RunConnectionsStep(std::uint64_t generation) {
  // A superseded reset's steps find nothing to do.
  if (!m_pendingConnections || m_pendingConnections->generation != generation) return;
  if (!BuildConnectionsStep(*m_pendingConnections)) {
    // The rest goes on from the event loop, which can handle other events between two steps. The
    // lambda carries the generation and not the pending object, as that may have been replaced by
    // the time it runs.
    m_calls->Hold();
    QMetaObject::invokeMethod(
        this, [this, generation] { RunConnectionsStep(generation); }, Qt::QueuedConnection);
    return;
  }
  // Moved to a local before the swap: the received list, into which the collected members point,
  // lives until the swap is done, and a cancel reached from within it finds nothing pending.
  const std::unique_ptr<PendingConnections> done = std::move(m_pendingConnections);
  SwapInConnections(*done);
  m_calls->Release();
}

bool IntercomDataManager::BuildConnectionsStep(PendingConnections& reset) {
  // Without a list there is nothing to build, and the swap that follows leaves the store empty.
  if (!reset.list) return true;
  const std::vector<RestApi::TolIntercomConnection>& list = *reset.list;
  std::size_t budget = m_resetStepSize;
  while (reset.next < list.size() && budget > 0) {
    const RestApi::TolIntercomConnection& connection = list[reset.next++];
    BuildConnection(reset, connection);
    // The budget counts ends, with at least 1 for a connection so that empty ones cost something
    // too. A connection is not split: with 5 left, one with 8 ends is still built whole and then
    // closes the step.
    budget -= std::min(budget, std::max<std::size_t>(1, connection.Abonents.size()));
  }
  return reset.next >= list.size();
}

void IntercomDataManager::BuildConnection(PendingConnections& reset, const RestApi::TolIntercomConnection& connection) {
  // The row is the number of connections accepted so far, not the place in the server's list, so a
  // refused one leaves no gap. The keys are not touched here; reset.members notes which ends
  // SwapInConnections has to place, and where.
  IcomConnectionEntry* made = NewConnectionEntry(reset.connections, reset.order.size(), connection, false);
  if (made == nullptr) return;
  IcomConnectionEntry& entry = *made;
  for (const Member& member : connection.Abonents)
    if (AbonentEntry* abonent = AbonentOf(member))  // checked above
      reset.members.push_back({&MakeIcomAbonent(member, entry), &member, abonent});
  reset.order.push_back(entry);
}

void IntercomDataManager::SwapInConnections(PendingConnections& reset) {
  // Both trees are reset together, because the exchange changes keys and connections at once.
  // Inside, the order matters: the old ends leave, the new lists come in, their ends are placed,
  // headers and pages are settled, and then the resets are closed.
  m_devAboSlotTree->OnBeginResetModel();
  m_icomConnectionsTree->OnBeginResetModel();
  m_connectionsResetOpen = true;
  DestroyConnections();
  // DestroyConnections has noted the abonents that lost ends. Their old selector layouts go now,
  // before SelectorLayoutOf runs for the new connections below.
  for (const auto& [abonent, fromChannel] : m_tidyAfterReset) ClearSelectorLayouts(*abonent);
  // Noted here and acted on in the last line, so that the rebuild is asked for when both resets
  // are closed and the new connections are in.
  bool inconsistent = false;
  // Only an end left on a key after every connection went is worth a walk over all abonents.
  for (auto device = m_stores.devices.begin(); m_placedEnds > 0 && device != m_stores.devices.end(); ++device)
    for (const AbonentEntry& abonent : device->second->abonents)
      if (abonent.slotsInConnectionCount > 0 && abonent.HasAnyConnections()) {
        LogError(QStringLiteral("Inconsistent state while connections reset") +
                 QStringLiteral(": abonent Id %1 has connections: %2")
                     .arg(abonent.abonent.id, abonent.GetAllIcomConnectionIds(false).join(QStringLiteral(", "))));
        inconsistent = true;
      }
  // DestroyConnections has left both members empty, so the swaps hand over the new entries and
  // leave `reset` with nothing. The entries are held by pointer and keep their addresses, on which
  // the list and the collected ends depend.
  m_connections.swap(reset.connections);
  m_connectionList.swap(reset.order);
  ButtonSet buttons;
  for (const PendingConnections::Built& built : reset.members) {
    PlaceIcomAbonent(*built.end, *built.member, *built.abonent, false);
    AttachButtons(*built.end, buttons);
  }
  // Headers come before pages: the set holds plain pointers to keys, and CheckRemoveExtraPages
  // below may destroy some of them.
  for (SlotEntry* slot : m_headersAfterReset) slot->UpdateAggregateAbonentNamesHeader();
  m_headersAfterReset.clear();
  for (const IcomConnectionEntry& connection : m_connectionList) SelectorLayoutOf(connection, false);
  for (const auto& [abonent, fromChannel] : m_tidyAfterReset)
    if (fromChannel) CheckRemoveExtraPages(*abonent);
  m_tidyAfterReset.clear();
  m_connectionsResetOpen = false;
  m_devAboSlotTree->OnEndResetModel();
  m_icomConnectionsTree->OnEndResetModel();
  // The new ends carry no marks yet, and the machines' list may have come first.
  if (m_stateMachines) m_stateMachines->OnConnectionEndsChanged({});
  if (inconsistent) InitRebuildOnError(QStringLiteral("Inconsistent state while connections reset"));
}

void IntercomDataManager::CancelConnectionsReset() {
  if (!m_pendingConnections) return;
  // Its entries were never shown: nothing points at them.
  m_pendingConnections.reset();
  m_calls->Release();
}

void IntercomDataManager::CheckAutomationId(const RestApi::TolIntercomConnection& connection) {
  // Logs and does nothing else: the connection is kept with the id it came with. An absent id is
  // no error.
  if (!connection.AutomationId || TolvaneCommon::IsIdValid(*connection.AutomationId)) return;
  QString text = tr("Invalid automation id: %1").arg(Text(*connection.AutomationId));
  if (connection.Name && !connection.Name->empty()) text += tr(", title: %1").arg(Text(*connection.Name));
  LogError(text + tr(", connection id: %1").arg(Text(connection.Id)));
}

IcomConnectionEntry* IntercomDataManager::NewConnectionEntry(
    std::map<std::wstring, std::unique_ptr<IcomConnectionEntry>>& into, std::size_t row,
    const RestApi::TolIntercomConnection& connection, bool addPages) {
  // Makes an entry in `into`, without its ends. The members are checked before that, so one that
  // cannot be placed refuses the whole connection. `addPages` chooses CheckValid, which adds
  // missing key pages, or CheckReachable, which leaves the shown keys alone while a reset is
  // built.
  const QString id = Text(connection.Id);
  for (const Member& member : connection.Abonents)
    if (const QString reason = addPages ? CheckValid(member) : CheckReachable(member); !reason.isEmpty()) {
      LogWarning(QStringLiteral("Connection %1 is incorrect: %2. Ignoring.").arg(id, reason));
      return nullptr;
    }
  CheckAutomationId(connection);
  // Duplicates are judged within `into`: during a reset against the new list, otherwise against
  // the shown store. The first entry with an id stays, as try_emplace does not overwrite it.
  auto [place, inserted] = into.try_emplace(connection.Id);
  if (!inserted) {
    LogError(tr("Created connection already exists, ignoring: %1").arg(id));
    return nullptr;
  }
  place->second = std::make_unique<IcomConnectionEntry>(connection);
  IcomConnectionEntry& entry = *place->second;
  entry.row = row;
  if (entry.IsGroup()) m_attributes->UpdateGroupCustomAttributes(entry, connection.CustomAttributeValues);
  return &entry;
}

void IntercomDataManager::OnConnectionCreated(const RestApi::TolIntercomConnection& connection, bool announce) {
  const QString id = Text(connection.Id);
  // The new connection goes last. The row is fixed here, while the list itself grows further down,
  // inside the tree's insertion.
  const std::size_t row = m_connectionList.size();
  IcomConnectionEntry* made = NewConnectionEntry(m_connections, row, connection, true);
  if (made == nullptr) return;
  IcomConnectionEntry& entry = *made;
  std::vector<EntryRef<SlotInConnectionEntry>> placed;
  ButtonSet buttons;
  for (const Member& member : connection.Abonents) {
    AbonentEntry* abonent = AbonentOf(member);
    if (abonent == nullptr) continue;  // checked above
    IcomAbonentEntry* end = OnIcomAbonentAdded(member, entry, *abonent, announce);
    placed.insert(placed.end(), end->slotCells.begin(), end->slotCells.end());
    AttachButtons(*end, buttons);
  }
  SelectorLayoutOf(entry, false);
  // The ends are made and placed before the connection's row is inserted, so the row comes into
  // the connections tree with its children, and no insertion is announced for them there.
  if (announce) m_icomConnectionsTree->OnBeginInsertConnection(static_cast<int>(row));
  m_connectionList.push_back(entry);
  if (!announce) {
    if (m_stateMachines) m_stateMachines->OnConnectionEndsChanged(id);
    return;
  }
  m_icomConnectionsTree->OnEndInsertRows();
  std::set<const AbonentEntry*> occupied;
  // The places were inserted while later members were still missing, so what they show about the
  // connection is announced again now that it is complete. The handles are resolved anew, and one
  // that no longer leads to an entry is skipped.
  for (const EntryRef<SlotInConnectionEntry>& cell : placed)
    if (SlotInConnectionEntry* slot = cell.Get()) {
      m_devAboSlotTree->OnSlotInConnectionChanged(*slot, m_connectionDependentRoles);
      slot->node->slot->abonent->OnConnectionsChanged();
      occupied.insert(slot->node->slot->abonent);
    }
  emit connectionCreated(id);
  EmitButtons(buttons, MatrixButtonRoles::ConnectionRoles());
  EmitSlotOccupied(occupied);
  if (m_stateMachines) m_stateMachines->OnConnectionEndsChanged(id);
}

void IntercomDataManager::OnConnectionDeleted(const std::wstring& connectionId) {
  const QString id = Text(connectionId);
  const auto found = m_connections.find(connectionId);
  if (found == m_connections.end()) {
    LogWarning(tr("Unknown connection deleted, ignoring: %1").arg(id));
    return;
  }
  IcomConnectionEntry& entry = *found->second;
  // The erase below goes by row, so the row and the list have to agree. On a mismatch nothing is
  // removed and a rebuild is asked for instead.
  if (entry.row >= m_connectionList.size() || &m_connectionList[entry.row].get() != &entry) {
    InitRebuildOnError(
        QStringLiteral("Internal model error: connection %1 index is greater than connections count").arg(id));
    return;
  }
  std::set<AbonentEntry*> abonents;
  ButtonSet buttons;
  // The abonents are collected while the ends exist; what is announced after the erase works from
  // this set. An end without an abonent has no buttons or places to give up.
  for (IcomAbonentEntry& member : entry.members)
    if (AbonentEntry* abonent = member.GetAbonentEntry()) {
      abonents.insert(abonent);
      DetachButtons(member, buttons);
      RemoveIcomAbonentFromSlots(member);
    }
  const auto row = static_cast<std::size_t>(entry.row);
  m_icomConnectionsTree->OnBeginRemoveConnection(static_cast<int>(row));
  m_connectionList.erase(m_connectionList.begin() + static_cast<std::ptrdiff_t>(row));
  // Closes up the rows behind the gap: with rows 0 to 4 and row 2 deleted, 3 becomes 2 and 4
  // becomes 3. The row test at the start of the next deletion depends on it.
  for (std::size_t i = row; i < m_connectionList.size(); ++i) m_connectionList[i].get().row = i;
  // This destroys the entry and its ends. From here on `id`, a copy, and the sets collected above
  // carry what is announced.
  m_connections.erase(found);
  m_icomConnectionsTree->OnEndRemoveRows();
  for (AbonentEntry* abonent : abonents) {
    abonent->OnConnectionsChanged();
    for (SlotEntry& slot : abonent->channelSlots) slot.selectorLayout.reset();
    m_devAboSlotTree->ResetAbonentChildren(*abonent);
  }
  emit connectionRemoved(id);
  EmitButtons(buttons, MatrixButtonRoles::ConnectionRoles());
  EmitSlotOccupied({abonents.begin(), abonents.end()});
  if (m_stateMachines) m_stateMachines->OnConnectionEndsChanged(id, abonents);
}

// ---- a changed connection

void IntercomDataManager::ApplyMemberFields(ConnectionChange& change, IcomAbonentEntry& member,
                                            const Member& received) {
  // Takes over the settings that arrived; an absent field leaves the stored value. The item is
  // used without a test, because OnConnectionChanged replaces the connection if an existing end
  // has none.
  SlotIntercomInfoItem& item = *member.intercomInfo;
  SlotIntercomInfo& info = item.info;
  IcomConnectionEntry& connection = *member.connection;
  // The members sharing the item, through the nodes that show it.
  const auto sharing = [&member](void (IcomAbonentObject::*operation)()) {
    // A set, as the same member can be met on several keys. The member's own object is added
    // separately, so it is told even when the end has no place on a key.
    std::set<IcomAbonentObject*> objects;
    member.EnumerateSlots([&](const SlotInConnectionEntry& entry) {
      for (const SlotInConnectionEntry& other : entry.node->slotsInConnection)
        if (const IcomAbonentEntry* shown = other.GetSelfInConnection())
          if (IcomAbonentObject* object = shown->GetHeldObject()) objects.insert(object);
    });
    if (IcomAbonentObject* own = member.GetHeldObject()) objects.insert(own);
    for (IcomAbonentObject* object : objects) (object->*operation)();
  };
  // Compares, stores, resets the open objects and notes the roles, marked as shared because the
  // value lives in the common item. An equal value returns false and leaves `change` alone, so a
  // repeated setting is not announced.
  const auto take = [&](auto& stored, const auto& value, void (IcomAbonentObject::*operation)(),
                        std::initializer_list<Role> roles) {
    if (stored == value) return false;
    stored = value;
    change.changed = true;
    sharing(operation);
    for (Role role : roles) change.Add(member, role, true);
    return true;
  };
  if (received.ConnectionState) {
    const auto value = U::IntercomConnectionStateConv.Forward(*received.ConnectionState);
    // In a group the new state also shows as the opposite state on the members' rows and on the
    // connection's own row. In a partner connection it concerns the other end alone.
    if (take(info.connectionState, value, &IcomAbonentObject::resetConnectionState, {Role::IcomSelfConnectState})) {
      if (connection.IsGroup()) {
        for (IcomAbonentEntry& other : connection.members) change.Add(other, Role::IcomOppositeConnectState, false);
        change.AddConnectionRole(Role::IcomSelfConnectState);
      } else if (IcomAbonentEntry* partner = member.GetPartnerEntry()) {
        change.Add(*partner, Role::IcomOppositeConnectState, false);
      }
    }
  }
  const bool placed = !member.slotCells.empty();
  DeviceEntry* device = member.GetAbonentEntry() ? member.GetAbonentEntry()->device : nullptr;
  // The && chain stores the gain through `take` first. The device is noted only when the value did
  // change and the end has a place on a key.
  if (received.InGain &&
      take(info.inGain, *received.InGain, &IcomAbonentObject::resetInGain,
           {Role::IcomSelfInGain, Role::ChannelInGain}) &&
      placed && device)
    change.deviceRoles[device].insert(R(Role::ChannelInGain));
  if (received.OutGain &&
      take(info.outGain, *received.OutGain, &IcomAbonentObject::resetOutGain,
           {Role::IcomSelfOutGain, Role::ChannelOutGain}) &&
      placed && device)
    change.deviceRoles[device].insert(R(Role::ChannelOutGain));
  if (received.OperationMode)
    take(info.operationMode, U::IntercomOperationModeConv.Forward(*received.OperationMode),
         &IcomAbonentObject::resetOperationMode, {Role::IcomSelfOperationMode});
  if (received.Role) {
    const auto role = U::IntercomRoleConv.Forward(*received.Role);
    // Has to come before the new role is stored, because it reads the former one: a member that
    // becomes master and a present master that gives the role up both alter the name on the
    // connection's row. It can add the role without a change, which stays unannounced while
    // `changed` is false.
    if (role == U::IntercomRole::ReplicationMaster || (member.info.config.role == U::IntercomRole::ReplicationMaster &&
                                                       connection.GetReplicationMasterId() == member.info.abonentId))
      change.AddConnectionRole(Role::IcomConnectionReplicationMasterName);
    // The role belongs to the member and not to the shared item, so its own object alone is reset,
    // and the tree role is added as not shared.
    if (member.info.config.role != role) {
      member.info.config.role = role;
      change.changed = true;
      if (IcomAbonentObject* object = member.GetHeldObject()) object->resetRole();
      change.Add(member, Role::IcomSelfRole, false);
    }
  }
  if (received.TapMode)
    take(info.tapMode, U::IntercomTapModeConv.Forward(*received.TapMode), &IcomAbonentObject::resetTapMode,
         {Role::IcomSelfTapMode});
  if (received.VoxMode)
    take(info.voxMode, U::IntercomVoxModeConv.Forward(*received.VoxMode), &IcomAbonentObject::resetVoxMode,
         {Role::IcomSelfVoxMode});
  if (received.SpeakControlMode)
    take(info.speakControlMode, U::IntercomSpeakControlModeConv.Forward(*received.SpeakControlMode),
         &IcomAbonentObject::resetSpeakControlMode, {Role::IcomSelfSpeakControlMode});
  if (received.StateControlMode)
    take(info.stateControlMode, U::IntercomStateControlModeConv.Forward(*received.StateControlMode),
         &IcomAbonentObject::resetStateControlMode, {Role::IcomSelfStateControlMode});
  if (received.MissedCallIndicationEnabled)
    take(info.missedCallIndicationEnabled, *received.MissedCallIndicationEnabled,
         &IcomAbonentObject::resetMissedCallIndicationEnabled, {Role::IcomSelfMissiedCallIndicationEnabled});
  if (received.IncomingCallIndicationEnabled)
    take(info.incomingCallIndicationEnabled, *received.IncomingCallIndicationEnabled,
         &IcomAbonentObject::resetIncomingCallIndicationEnabled, {Role::IcomSelfIncomingCallIndicationEnabled});
  if (received.ActiveConnectionIndicationEnabled)
    take(info.activeConnectionIndicationEnabled, *received.ActiveConnectionIndicationEnabled,
         &IcomAbonentObject::resetActiveConnectionIndicationEnabled, {Role::IcomSelfActiveConnectionIndicationEnabled});
  if (received.PartnerSignalDependentStateIndication)
    take(info.partnerSignalDependentStateIndication, *received.PartnerSignalDependentStateIndication,
         &IcomAbonentObject::resetPartnerSignalDependentStateIndication,
         {Role::IcomSelfPartnerSignalDependentStateIndication});
  if (received.SlotName)
    take(info.slotName, Text(*received.SlotName), &IcomAbonentObject::resetSlotName, {Role::SlotName});
  if (received.SpecialAbilities)
    take(info.specialAbilities, GetTolVoderConnectionSpecialAbilitiesArray(*received.SpecialAbilities),
         &IcomAbonentObject::resetSpecialAbilities, {Role::IcomSelfSpecialAbilities});
  // Looked at for a member without channel numbers alone. The type is kept in the member's own
  // layout, so it is not shared with others either.
  if (received.Slot && received.Slot->Slots().empty())
    if (const auto type = received.Slot->FreeChannelSlotType()) {
      IntercomAbonentSlotLayout& layout = member.info.config.slotLayout;
      const auto value = U::EFreeChannelSlotTypeConv.Forward(*type);
      if (layout.freeChannelSlotType != value) {
        layout.freeChannelSlotType = value;
        change.changed = true;
        if (IcomAbonentObject* object = member.GetHeldObject()) object->resetFreeChannelSlotType();
        change.Add(member, Role::FreeSlotType, false);
      }
    }
}

void IntercomDataManager::ApplyConnectionFields(ConnectionChange& change, IcomConnectionEntry& connection,
                                                const RestApi::TolIntercomConnection& received) {
  // As with the members, an absent field keeps its value. Type, commutation and subtype are not
  // treated here, because a difference in one of them has already made OnConnectionChanged replace
  // the connection.
  IcomConnectionConfig& config = connection.record.config;
  IcomConnectionObject* object = connection.GetHeldObject();
  const auto take = [&](auto& stored, const auto& value, void (IcomConnectionObject::*operation)()) {
    if (stored == value) return false;
    stored = value;
    change.changed = true;
    if (object) (object->*operation)();
    return true;
  };
  // The members of a group show its name as their opposite title, so their rows follow the rename.
  if (received.Name && take(config.name, Text(*received.Name), &IcomConnectionObject::resetName)) {
    change.AddConnectionRole(Role::TreeTitleOrId);
    if (connection.IsGroup())
      for (IcomAbonentEntry& member : connection.members) change.Add(member, Role::IcomOppositeTitle, false);
  }
  if (received.Description &&
      take(config.description, Text(*received.Description), &IcomConnectionObject::resetDescription)) {
    change.AddConnectionRole(Role::IcomConnectionDescription);
    for (IcomAbonentEntry& member : connection.members) change.Add(member, Role::SlotGroupDescription, true);
  }
  if (received.Blocked && take(config.blocked, *received.Blocked, &IcomConnectionObject::resetBlocked))
    change.AddConnectionRole(Role::IcomConnectionBlocked);
  if (received.AutoMuteEnabled &&
      take(config.autoMuteEnabled, *received.AutoMuteEnabled, &IcomConnectionObject::resetAutoMuteEnabled))
    change.AddConnectionRole(Role::IcomConnectionAutoMuteEnabled);
  if (received.SipNumbers)
    take(config.sipNumbers, GetTolVoderSipNumberInfoVector(*received.SipNumbers),
         &IcomConnectionObject::resetSipNumbers);
  if (received.AutomationId)
    take(config.automationId, Text(*received.AutomationId), &IcomConnectionObject::resetAutomationId);
  CheckAutomationId(received);
  if (received.SourceTransmissionMode)
    take(config.sourceTransmissionMode, U::SourceTransmissionModeConv.Forward(*received.SourceTransmissionMode),
         &IcomConnectionObject::resetSourceTransmissionMode);
  if (received.TelephoneHybridConferenceMode)
    take(config.telHybridConferenceMode,
         U::TelHybridConferenceModeConv.Forward(*received.TelephoneHybridConferenceMode),
         &IcomConnectionObject::resetTelHybridConferenceMode);
  if (received.TelephoneHybridCallAutoHangup)
    take(config.telephoneHybridCallAutoHangup,
         U::TelephoneHybridCallAutoHangupConv.Forward(*received.TelephoneHybridCallAutoHangup),
         &IcomConnectionObject::resetTelHybridCallAutoHangup);
  if (received.TelHybridAirSwitchMode)
    take(config.telHybridAirSwitchMode, U::TelHybridAirSwitchModeConv.Forward(*received.TelHybridAirSwitchMode),
         &IcomConnectionObject::resetTelHybridAirSwitchMode);
  if (received.IgsDefaultMode)
    take(config.igsDefaultMode, U::IntercomOperationModeConv.Forward(*received.IgsDefaultMode),
         &IcomConnectionObject::resetIgsDefaultMode);
  if (received.Matrices) take(config.matrices, *received.Matrices, &IcomConnectionObject::resetIsIfbDestination);
  // The settings are stored as one array over the roles, while the message has separate optional
  // fields. MuteFieldsOf gives the two member pointers for a role, the enabled flag first and the
  // level second.
  for (int role = 0; role < IcomConnectionConfig::MuteRoleCount; ++role) {
    const auto muteRole = static_cast<IcomConnectionConfig::MuteRole>(role);
    const auto fields = IcomConnectionConfig::MuteFieldsOf(muteRole);
    RoleMute& mute = config.roleMutes[static_cast<std::size_t>(role)];
    const auto takeMute = [&](auto& stored, const auto& value, void (IcomConnectionObject::*reset)(int)) {
      if (stored == value) return;
      stored = value;
      change.changed = true;
      if (object) (object->*reset)(role);
    };
    if (const auto& enabled = received.*fields.first)
      takeMute(mute.enabled, *enabled, &IcomConnectionObject::resetRoleMuteEnabled);
    if (const auto& level = received.*fields.second)
      takeMute(mute.levelDb, *level, &IcomConnectionObject::resetRoleMuteValueDb);
  }
  if (received.DoShowLastActiveAbonentInGroup)
    take(config.showLastActiveAbonentInGroup, *received.DoShowLastActiveAbonentInGroup,
         &IcomConnectionObject::resetShowLastActiveAbonentInGroup);
  if (received.IgnoreIgsAsLastActiveEnabled)
    take(config.ignoreIgsAsLastActive, *received.IgnoreIgsAsLastActiveEnabled,
         &IcomConnectionObject::resetIgnoreIgsAsLastActiveEnabled);
  if (connection.IsGroup()) {
    // The former values are copied because the update overwrites them and the open object's reset
    // needs them. The returned roles are the changed columns; a role already noted is not added
    // twice.
    const QStringList before = connection.customAttributeValues;
    const QList<int> roles = m_attributes->UpdateGroupCustomAttributes(connection, received.CustomAttributeValues);
    if (!roles.isEmpty()) {
      change.changed = true;
      if (object) object->resetCustomAttributeValues(before);
      for (int role : roles)
        if (!change.connectionRoles.contains(role)) change.connectionRoles.append(role);
    }
  }
  if (received.SubtypeData) {
    // UpdateSubtypeData writes straight into the config, so changes are found by comparing with
    // copies taken before. Other proxy abonents alter the titles shown at the members; another
    // referenced connection sets `changed` and adds no role.
    const auto referenced = config.referencedConnectionId;
    const auto proxies = config.proxyAbonents;
    config.UpdateSubtypeData(*received.SubtypeData);
    if (config.proxyAbonents != proxies) {
      change.changed = true;
      for (IcomAbonentEntry& member : connection.members) change.Add(member, Role::IcomOppositeTitle, true);
    }
    if (config.referencedConnectionId != referenced) change.changed = true;
  }
}

void IntercomDataManager::OnConnectionChanged(const RestApi::TolIntercomConnection& received) {
  const QString id = Text(received.Id);
  // Runs in three parts: decide whether the message can be applied in place, apply it while
  // collecting what changed in a ConnectionChange, then announce it. The announcements come last,
  // so that they are made on the finished connection.
  IcomConnectionEntry* connection = GetIcomConnectionEntryById(id);
  if (connection == nullptr) {
    LogWarning(tr("Unknown connection changed, ignoring: %1").arg(id));
    return;
  }
  // The way out for a change of structure. It destroys the entry that `connection` points to, so a
  // caller has to return right after it.
  const auto replace = [&] {
    OnConnectionDeleted(received.Id);
    OnConnectionCreated(received, true);
  };
  const IcomConnection& record = connection->record;
  // A changed type, commutation or subtype is a different connection; an absent commutation type
  // counts as changed, as the server always sends it.
  if (U::IntercomConnectionTypeConv.Forward(received.ConnectionType) != record.connectionType ||
      !received.CommutationType ||
      U::IntercomCommutationTypeConv.Forward(*received.CommutationType) != record.commutationType ||
      U::GetIntercomConnectionSubtype(received.SubtypeData) != record.subtype)
    return replace();

  // Members paired by abonent id; of two received members naming one abonent the later counts.
  std::map<QString, IcomAbonentEntry*> existing;
  for (IcomAbonentEntry& member : connection->members) existing[member.info.abonentId] = &member;
  std::map<QString, const Member*> incoming;
  for (const Member& member : received.Abonents) incoming[Text(member.AbonentId)] = &member;
  // The union of both sides without repeats, which gives the passes below three cases: an end in
  // both, one that left and one that is new.
  std::set<QString> keys;
  for (const auto& [key, member] : existing) keys.insert(key);
  for (const auto& [key, member] : incoming) keys.insert(key);

  // A pass ahead of the changes: if a new member cannot be placed, the whole notification is
  // ignored while the connection's ends and settings are still untouched.
  for (const QString& key : keys) {
    const auto had = existing.find(key);
    const auto got = incoming.find(key);
    if (got == incoming.end()) continue;
    if (had == existing.end()) {
      if (const QString reason = CheckValid(*got->second); !reason.isEmpty()) {
        LogWarning(QStringLiteral("Connection %1 is incorrect: %2. Ignoring.").arg(id, reason));
        return;
      }
      continue;
    }
    const IcomAbonentEntry& member = *had->second;
    const Member& in = *got->second;
    const auto type = in.Type ? U::AbonentTypeConv.Forward(*in.Type) : U::AbonentTypeConv.ForwardDefault();
    // An end's place on its keys depends on these, so they cannot be updated like a setting. An
    // end that lacks its item or abonent, and a message without a direction, take the same way.
    bool structure = type != member.info.abonentType || !member.intercomInfo || !member.GetAbonentEntry() ||
                     !in.IoMode || IoModeOf(in) != member.intercomInfo->info.ioMode;
    // An absent Slot means that the keys stay as they are; one that differs from the stored layout
    // replaces the connection.
    if (!structure && in.Slot) structure = !member.info.config.slotLayout.equalOnlySlots(*in.Slot);
    if (structure) return replace();
  }

  ConnectionChange change;
  for (const QString& key : keys) {
    const auto had = existing.find(key);
    const auto got = incoming.find(key);
    if (had != existing.end() && got != incoming.end()) {
      ApplyMemberFields(change, *had->second, *got->second);
      if (change.changed)
        if (IcomAbonentObject* object = had->second->GetHeldObject()) object->checkModified();
    } else if (had != existing.end()) {
      IcomAbonentEntry& member = *had->second;
      // The abonent is looked up before the end goes. The set feeds the announcements about
      // occupied keys and the state machines at the end.
      if (AbonentEntry* abonent = member.GetAbonentEntry()) {
        if (abonent->device->isSelectorDevice) ClearSelectorLayout(*abonent);
        change.abonents.insert(abonent);
      }
      DetachButtons(member, change.buttons);
      const auto index = static_cast<std::size_t>(member.index);
      m_icomConnectionsTree->OnBeginRemoveAbonent(*connection, static_cast<int>(index));
      RemoveIcomAbonentFromSlots(member);
      // Roles may already be noted for this end, for instance after the state of another group
      // member changed. They are dropped while the handle still leads to it, before the erase.
      change.members.erase(
          std::remove_if(change.members.begin(), change.members.end(),
                         [&member](const ConnectionChange::Roles& roles) { return roles.member.Get() == &member; }),
          change.members.end());
      connection->members.erase(connection->members.begin() + static_cast<std::ptrdiff_t>(index));
      for (std::size_t i = index; i < connection->members.size(); ++i) connection->members[i].index = i;
      m_icomConnectionsTree->OnEndRemoveRows();
      change.changed = true;
    } else {
      AbonentEntry* abonent = GetAbonentEntryById(key);
      if (abonent == nullptr) continue;  // checked above
      // The row is announced at the end of the list, where MakeIcomAbonent appends.
      // PlaceIcomAbonent announces the places on keys in the other tree, inside this insertion.
      m_icomConnectionsTree->OnBeginInsertAbonents(*connection, static_cast<int>(connection->members.size()), 1);
      IcomAbonentEntry* member = OnIcomAbonentAdded(*got->second, *connection, *abonent, true);
      m_icomConnectionsTree->OnEndInsertRows();
      change.abonents.insert(abonent);
      change.newSlots.insert(change.newSlots.end(), member->slotCells.begin(), member->slotCells.end());
      AttachButtons(*member, change.buttons);
      change.changed = true;
    }
  }
  ApplyConnectionFields(change, *connection, received);
  // Roles noted without a real change, such as for a replication master named again, end here
  // unannounced.
  if (!change.changed) return;

  if (IcomConnectionObject* object = connection->GetHeldObject()) object->checkModified();
  for (ConnectionChange::Roles& roles : change.members) {
    IcomAbonentEntry* member = roles.member.Get();
    if (member == nullptr || roles.all.empty()) continue;
    // A list of its own, because TreeTitleOrId is appended further down, after the connections
    // tree was told. That addition reaches the member's places on keys alone.
    QList<int> all = Sorted(roles.all);
    const QList<int> shared = Sorted(roles.shared);
    m_icomConnectionsTree->OnAbonentChanged(*member, all);
    // A shared value also shows at other members with the same item, so the nodes are found by
    // comparing item pointers and not through this member's own cells.
    if (!shared.isEmpty())
      if (AbonentEntry* abonent = member->GetAbonentEntry())
        abonent->EnumerateSlotIoNodes([&](const SlotIoNodeEntry& node) {
          if (!node.intercomInfo || node.intercomInfo != member->intercomInfo) return;
          m_devAboSlotTree->OnSlotIoNodeChanged(node, shared);
          for (const SlotInConnectionEntry& entry : node.slotsInConnection) {
            m_devAboSlotTree->OnSlotInConnectionChanged(entry, shared);
            if (const IcomAbonentEntry* shown = entry.GetSelfInConnection())
              if (IcomAbonentObject* object = shown->GetHeldObject()) object->checkModified();
          }
        });
    if (all.contains(R(Role::IcomOppositeTitle))) all.append(R(Role::TreeTitleOrId));
    if (const SlotEntry* key = ButtonKey(*member)) {
      QList<int> buttonRoles;
      if (roles.all.count(R(Role::IcomSelfRole))) buttonRoles.append(MatrixButtonRoles::MatrixConnectionRole);
      if (roles.all.count(R(Role::IcomSelfOperationMode)))
        buttonRoles.append(MatrixButtonRoles::MatrixConnectionOperationMode);
      if (roles.all.count(R(Role::IcomSelfConnectState))) buttonRoles.append(MatrixButtonRoles::MatrixConnectionState);
      EnumerateVoderButtons(
          *key, [&](MatrixButtonEntry& button) { emit matrixButtonDataChanged(button.Handle(), buttonRoles); });
    }
    for (const EntryRef<SlotInConnectionEntry>& cell : member->slotCells)
      if (SlotInConnectionEntry* entry = cell.Get()) {
        entry->node->slot->UpdateAggregateAbonentNamesHeader();
        m_devAboSlotTree->OnSlotInConnectionChanged(*entry, all);
      }
  }
  for (auto& [device, roles] : change.deviceRoles) {
    // Marked before OnDeviceChanged, as views may read the gains again during that call and must
    // not get the former value.
    if (roles.count(R(Role::ChannelInGain))) device->channelInGain.dirty = true;
    if (roles.count(R(Role::ChannelOutGain))) device->channelOutGain.dirty = true;
    m_devAboSlotTree->OnDeviceChanged(*device, Sorted(roles));
  }
  // Two of the connection's roles also appear on matrix buttons and are translated to the buttons'
  // own roles; for the others the row in the tree is enough.
  if (!change.connectionRoles.isEmpty()) {
    m_icomConnectionsTree->OnConnectionChanged(*connection, change.connectionRoles);
    QList<int> buttonRoles;
    if (change.connectionRoles.contains(R(Role::IcomConnectionBlocked)))
      buttonRoles.append(MatrixButtonRoles::MatrixConnectionBlocked);
    if (change.connectionRoles.contains(R(Role::IcomConnectionReplicationMasterName)))
      buttonRoles.append(MatrixButtonRoles::MatrixConnectionHasReplicationMaster);
    if (!buttonRoles.isEmpty())
      for (const IcomAbonentEntry& member : connection->members)
        if (const SlotEntry* key = ButtonKey(member))
          EnumerateVoderButtons(
              *key, [&](MatrixButtonEntry& button) { emit matrixButtonDataChanged(button.Handle(), buttonRoles); });
  }
  for (AbonentEntry* abonent : change.abonents) abonent->OnConnectionsChanged();
  // New places are refreshed now, because they were inserted before the remaining members and the
  // connection's own fields had been brought up to date.
  for (const EntryRef<SlotInConnectionEntry>& cell : change.newSlots)
    if (SlotInConnectionEntry* entry = cell.Get())
      m_devAboSlotTree->OnSlotInConnectionChanged(*entry, m_connectionDependentRoles);
  EmitButtons(change.buttons, MatrixButtonRoles::ConnectionRoles());
  // A joined or left end takes or frees its key for buttons of other kinds of connection too.
  EmitSlotOccupied({change.abonents.begin(), change.abonents.end()});
  UpdateSelectorLayoutByConnection(Text(received.Id));
  connection->OnConnectionsChanged();
  // A new end, or another automation id, changes which ends automation uses.
  if (m_stateMachines) m_stateMachines->OnConnectionEndsChanged(id, change.abonents);
}

}  // namespace TolVoder::Ui
