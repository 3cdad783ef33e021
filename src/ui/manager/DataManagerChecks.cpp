// What a drop of tree rows onto a row means: whether the entries may be connected and, unless
// only asked, the one change request and the one create request that connect them. A drop is
// accepted or refused as a whole; nothing is sent for a refused one.
#include <algorithm>
#include <set>

#include "intercom/AudioIoMode.h"
#include "intercom/DeviceTypeRules.h"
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

// SlotInConnection counts as a slot for a dragged source. As a drop target it does not:
// CheckConnect has branches for Slot and SlotIoNode alone and refuses a drop onto a place in a
// connection.
bool IsSlotKind(EntryType type) {
  return type == EntryType::Slot || type == EntryType::SlotIoNode || type == EntryType::SlotInConnection;
}

bool IsSelector(const SlotEntry& slot) { return slot.abonent->device->isSelectorDevice; }

// The channel slot numbers an existing member holds.
const std::vector<std::uint32_t>& ChannelNumbers(const IcomAbonentEntry& member) {
  return member.info.config.slotLayout.slotList;
}

}  // namespace

// The cast rests on the IsIntercomEntryType test before it. An unknown handle and an entry of
// another kind both give null, which CheckConnect takes as a refusal.
IntercomBaseEntry* IntercomDataManager::ShownIntercomEntry(quint64 handle) const {
  EntryBase* entry = ShownEntry(handle);
  return entry != nullptr && IsIntercomEntryType(entry->GetEntryType()) ? static_cast<IntercomBaseEntry*>(entry)
                                                                        : nullptr;
}

// A row of the connection itself and a row of one of its members both lead to the group. Other
// rows, and a connection that is not a group, give null, so callers tell a partner connection from
// a group by testing for null.
IcomConnectionEntry* IntercomDataManager::GetGroupConnection(const EntryBase* entry) const {
  if (entry == nullptr) return nullptr;
  IcomConnectionEntry* connection = nullptr;
  if (entry->GetEntryType() == EntryType::IcomConnection)
    connection = const_cast<IcomConnectionEntry*>(static_cast<const IcomConnectionEntry*>(entry));
  else if (entry->GetEntryType() == EntryType::IcomAbonent)
    connection = static_cast<const IcomAbonentEntry*>(entry)->connection;
  return connection != nullptr && connection->IsGroup() ? connection : nullptr;
}

// With a null `member` this is a pure check; with one, the same tests run and the request's data
// is filled in. The refusals come before the first write, so a false leaves the member as it was.
// `mode`, when set, is the direction that the other end of a partner connection requires.
bool IntercomDataManager::CheckSetNewIcomAbonent(const IntercomBaseEntry& entry, Member* member, bool replaceSlots,
                                                 std::optional<U::IntercomIoMode> mode) const {
  const AbonentEntry* abonent = entry.GetAbonent(true);
  if (abonent == nullptr || abonent->isMasterProxyTrunkAbonent()) return false;
  const EntryType type = entry.GetEntryType();
  if (type == EntryType::Slot || type == EntryType::SlotIoNode) {
    const SlotEntry* slot = entry.GetSlot(true);
    if (slot == nullptr) return false;
    const SlotIoNodeEntry* node = nullptr;
    // A direction row is taken as dropped, so a required mode that differs refuses it. A slot row
    // leaves the choice open: the required mode picks the node, and without one
    // CheckGetOnlyOneIoNode decides, its null being a refusal too.
    if (type == EntryType::SlotIoNode) {
      node = static_cast<const SlotIoNodeEntry*>(&entry);
      if (mode && node->ioMode != *mode) return false;
    } else {
      node = mode ? &slot->GetIoNode(*mode) : slot->CheckGetOnlyOneIoNode();
    }
    if (node == nullptr) return false;
    const auto audio = U::AudioIoModeConv.Backward(abonent->abonent.audioIoMode);
    // The abonent's audio limits the direction: one with input alone is refused on an Out node,
    // one with output alone on an In node.
    if (TolvaneCommon::IsAudioIoModeInputOnly(audio) && node->ioMode != U::IntercomIoMode::In) return false;
    if (TolvaneCommon::IsAudioIoModeOutputOnly(audio) && node->ioMode != U::IntercomIoMode::Out) return false;
    // A free slot leaves Slot and IoMode unset, as its index is just a position in the abonent's
    // free list. For a channel key, number 7 on a member holding 3 gives {3, 7}, or {7} with
    // `replaceSlots`.
    if (member != nullptr && slot->slotType == SlotType::Channel) {
      const auto number = static_cast<std::uint32_t>(slot->index);
      if (!member->Slot || replaceSlots) member->Slot = TolvaneCommon::IntercomSlot(number);
      else member->Slot->AddSlot(number);
      member->IoMode = U::IntercomIoModeConv.Backward(node->ioMode);
    }
  }
  if (member != nullptr) {
    member->AbonentId = QtCommon::qToStdWString(abonent->abonent.id);
    member->Type = TolvaneCommon::GetAbonentType(abonent->device->coreType);
  }
  return true;
}

// Checks both ends of a new partner connection and, given a record, fills it. A refusal may leave
// the record partly filled, so the caller has to drop it; CheckConnect does so by returning before
// it sends.
bool IntercomDataManager::CheckCreatePartnerConnection(const IntercomBaseEntry& a, const IntercomBaseEntry& b,
                                                       Record* record) const {
  const AbonentEntry* first = a.GetAbonent(true);
  const AbonentEntry* second = b.GetAbonent(true);
  // The comparison of ids also catches two different rows of one abonent, such as two of its keys.
  if (first == nullptr || second == nullptr || first->abonent.id == second->abonent.id) return false;
  const auto fromA = first->GetSlotsInPartnerConnectionsWithAbonent(second->abonent.id);
  const auto fromB = second->GetSlotsInPartnerConnectionsWithAbonent(first->abonent.id);
  const auto connectionsOf = [](const std::set<const SlotInConnectionEntry*>& entries) {
    std::set<const IcomConnectionEntry*> out;
    for (const SlotInConnectionEntry* entry : entries)
      if (const IcomAbonentEntry* member = entry->GetSelfInConnection()) out.insert(member->connection);
    return out;
  };
  // A link is recorded on both abonents, so both must name the same connections. If the first sees
  // {P1} and the second sees none, the new link is refused. The warning needs a record, so a plain
  // check stays silent.
  if (connectionsOf(fromA) != connectionsOf(fromB)) {
    if (record != nullptr)
      LogWarning(tr("Data inconsistency detected: links between partner %1 and %2 are out of sync")
                     .arg(first->abonent.id, second->abonent.id));
    return false;
  }
  // With key 4 of the first abonent already linked to the second, dropping key 4 again is refused,
  // while key 5 passes. Links that sit on free slots do not count here.
  if (!fromA.empty()) {
    // At most one partner connection between the same two abonents on one channel key.
    const auto usesNumber = [](const std::set<const SlotInConnectionEntry*>& entries, std::uint64_t number) {
      for (const SlotInConnectionEntry* entry : entries)
        if (entry->node->slot->slotType == SlotType::Channel && entry->node->slot->index == number) return true;
      return false;
    };
    const SlotEntry* slotA = a.GetSlot(true);
    const SlotEntry* slotB = b.GetSlot(true);
    if (slotA != nullptr && slotA->slotType == SlotType::Channel && usesNumber(fromA, slotA->index)) return false;
    if (slotB != nullptr && slotB->slotType == SlotType::Channel && usesNumber(fromB, slotB->index)) return false;
  }
  // The ends constrain each other: `a` gets the mode that `b` requires of its partner, and the
  // reverse. memberA is filled before the second emplace_back, which may relocate the elements and
  // leave the first pointer dangling.
  Member* memberA = record != nullptr ? &record->Abonents.emplace_back() : nullptr;
  if (!CheckSetNewIcomAbonent(a, memberA, false, b.CheckGetTheOnlyAcceptablePartnerIoMode())) return false;
  Member* memberB = record != nullptr ? &record->Abonents.emplace_back() : nullptr;
  if (!CheckSetNewIcomAbonent(b, memberB, false, a.CheckGetTheOnlyAcceptablePartnerIoMode())) return false;
  if (record != nullptr) record->ConnectionType = TolvaneCommon::IntercomConnectionType::PartnerConnection;
  return true;
}

// Adds the abonent of `source` to the group that `target` stands for. A given record already lists
// the group's current members, put there by changeOf, so the new one is appended to them.
bool IntercomDataManager::CheckAddAbonentToGroup(const IntercomBaseEntry& source, const IntercomBaseEntry& target,
                                                 Record* record) const {
  const IcomConnectionEntry* group = GetGroupConnection(&target);
  if (group == nullptr || group->record.subtype == U::IntercomConnectionSubtype::MultiabonentReferenced) return false;
  const AbonentEntry* abonent = source.GetAbonent(true);
  const AbonentEntry* targetAbonent = target.GetAbonent(true);
  // Channel keys on either side lead to the variant in which an abonent already in the group may
  // join again by another key. Below this line a second join is refused.
  if ((abonent != nullptr && abonent->hasChannelSlots) || (targetAbonent != nullptr && targetAbonent->hasChannelSlots))
    return CheckAddAbonentWithChannelSlotsToGroup(source, target, record);
  if (abonent == nullptr || group->ConnectedWithAbonent(abonent->abonent.id)) return false;
  Member* member = record != nullptr ? &record->Abonents.emplace_back() : nullptr;
  return CheckSetNewIcomAbonent(source, member, false, std::nullopt);
}

// An abonent not yet in the group joins as a new member. One already there has to bring a channel
// key that it does not hold yet; a device row names no key, so it cannot join again.
bool IntercomDataManager::CheckAddAbonentWithChannelSlotsToGroup(const IntercomBaseEntry& source,
                                                                 const IntercomBaseEntry& target,
                                                                 Record* record) const {
  const AbonentEntry* abonent = source.GetAbonent(true);
  const IcomConnectionEntry* group = GetGroupConnection(&target);
  if (abonent == nullptr || group == nullptr) return false;
  const IcomAbonentEntry* self = abonent->GetSelfInGroup(group->record.id);
  if (self == nullptr) {
    Member* member = record != nullptr ? &record->Abonents.emplace_back() : nullptr;
    return CheckSetNewIcomAbonent(source, member, false, std::nullopt);
  }
  // Already in the group: it may join again with another channel key.
  if (source.GetEntryType() == EntryType::Device) return false;
  const SlotEntry* slot = source.GetSlot(true);
  if (slot == nullptr || slot->slotType == SlotType::Free) return false;
  const std::vector<std::uint32_t>& numbers = ChannelNumbers(*self);
  if (std::find(numbers.begin(), numbers.end(), slot->index) != numbers.end()) return false;
  // A member without channel numbers has nothing to keep, so the new number becomes its whole
  // layout. Holding {2}, key 5 gives {2, 5}; holding none, it gives {5}.
  const bool replace = numbers.empty();
  if (record == nullptr) return CheckSetNewIcomAbonent(source, nullptr, replace, std::nullopt);
  // The member is looked up instead of appended: the record was started with the current members,
  // and a second entry would name the same abonent twice.
  for (Member& member : record->Abonents)
    if (QtCommon::stdWToQString(member.AbonentId) == abonent->abonent.id)
      return CheckSetNewIcomAbonent(source, &member, replace, std::nullopt);
  return true;
}

// `source` is the abonent that joins; toAbonent passes the drop's target here. The result is a
// separate group connection with this one abonent, tied to `multi` by id and carrying its name,
// while `multi` itself is left as it is.
bool IntercomDataManager::CheckCreateMultiabonentReferenced(const IcomConnectionEntry& multi,
                                                            const IntercomBaseEntry& source, Record* record) const {
  const AbonentEntry* abonent = source.GetAbonent(true);
  if (abonent == nullptr || multi.ConnectedWithAbonent(abonent->abonent.id)) return false;
  if (record == nullptr) return CheckSetNewIcomAbonent(source, nullptr, false, std::nullopt);
  if (!CheckSetNewIcomAbonent(source, &record->Abonents.emplace_back(), false, std::nullopt)) return false;
  record->ConnectionType = TolvaneCommon::IntercomConnectionType::GroupConnection;
  record->SubtypeData = TolvaneCommon::IntercomConnectionSubtypeData(
      TolvaneCommon::IntercomConnectionSubtypeEnumValue::MultiabonentReferenced{
          QtCommon::qToStdWString(multi.record.id)});
  record->Name = QtCommon::qToStdWString(multi.record.config.name);
  return true;
}

// Works in three stages: resolve the handles, let the branch for the target's kind check the
// sources and collect records, then send. With `checkOnly` no record is started, and the helpers
// get null in its place.
bool IntercomDataManager::CheckConnect(const QList<quint64>& sources, quint64 dest, bool rearrange, bool checkOnly,
                                       bool copySlot) const {
  if (sources.isEmpty() || dest == 0) return false;
  const IntercomBaseEntry* target = ShownIntercomEntry(dest);
  if (target == nullptr) return false;
  std::vector<const IntercomBaseEntry*> entries;
  for (const quint64 handle : sources) {
    // One unknown handle refuses the whole drop.
    const IntercomBaseEntry* entry = ShownIntercomEntry(handle);
    if (entry == nullptr) return false;
    entries.push_back(entry);
  }

  std::vector<Record> creates;
  std::vector<Record> changes;
  // One change record per existing connection, started with its id and every current member.
  const auto changeOf = [&changes](const IcomConnectionEntry& connection) -> Record& {
    // Sources dropped on one group share its record: three devices on group G give one change with
    // G's members and three more. The reference holds until the next emplace_back, so it is used
    // up within a single helper call.
    const std::wstring id = QtCommon::qToStdWString(connection.record.id);
    for (Record& record : changes)
      if (record.Id == id) return record;
    Record& record = changes.emplace_back();
    connection.SelfAndAbonentsIdsToRestConnection(record);
    return record;
  };
  Record* const none = nullptr;
  const auto create = [&]() -> Record* { return checkOnly ? none : &creates.emplace_back(); };

  // A source dropped onto a device or an abonent (or a slot of another abonent).
  const auto toAbonent = [&](const IntercomBaseEntry& source) {
    const EntryType kind = source.GetEntryType();
    if (kind == EntryType::Device || kind == EntryType::Abonent)
      return CheckCreatePartnerConnection(source, *target, create());
    if (IsSlotKind(kind)) {
      const SlotEntry* slot = source.GetSlot(true);
      if (slot == nullptr || IsSelector(*slot) || slot->slotType != SlotType::Channel) return false;
      return CheckCreatePartnerConnection(source, *target, create());
    }
    // The drag runs the other way here: the group is the source and the target is what joins,
    // hence the swapped arguments. For a partner connection `group` is null, and
    // CheckAddAbonentToGroup refuses it.
    if (kind == EntryType::IcomConnection || kind == EntryType::IcomAbonent) {
      const IcomConnectionEntry* group = GetGroupConnection(&source);
      if (group != nullptr && group->record.subtype == U::IntercomConnectionSubtype::Multiabonent)
        return CheckCreateMultiabonentReferenced(*group, *target, create());
      return CheckAddAbonentToGroup(*target, source, group != nullptr && !checkOnly ? &changeOf(*group) : nullptr);
    }
    return false;
  };

  // Moves or copies one connection's place to another key of the same abonent. The source has to
  // resolve to a single place, and a target that resolves to that same place is refused as no
  // move.
  const auto rearrangeTo = [&](const IntercomBaseEntry& source, const SlotEntry& destSlot) {
    if (destSlot.slotType == SlotType::Free) return false;
    const SlotInConnectionEntry* moved = source.GetSlotInConnection(true);
    if (moved == nullptr || moved == target->GetSlotInConnection(true)) return false;
    const IcomAbonentEntry* member = moved->GetSelfInConnection();
    if (member == nullptr) return false;
    const SlotIoNodeEntry* node = nullptr;
    // In a partner connection the other end may limit the direction. Where it does not, a drop on
    // a slot row keeps the present one, so an In place lands on the new key's In node.
    if (const IcomAbonentEntry* partner = member->GetPartnerEntry()) {
      if (partner->GetAbonentEntry() == nullptr) return false;
      const auto mode = partner->CheckGetTheOnlyAcceptablePartnerIoMode();
      if (target->GetEntryType() == EntryType::SlotIoNode) {
        node = static_cast<const SlotIoNodeEntry*>(target);
        if (mode && node->ioMode != *mode) return false;
      } else {
        node = &destSlot.GetIoNode(mode ? *mode : moved->node->ioMode);
      }
      // A second link to the same partner on one node is refused, in line with the test for new
      // links in CheckCreatePartnerConnection.
      for (const SlotInConnectionEntry& there : node->slotsInConnection)
        if (const IcomAbonentEntry* other = there.GetSelfInConnection())
          if (const IcomAbonentEntry* otherPartner = other->GetPartnerEntry();
              otherPartner && otherPartner->info.abonentId == partner->info.abonentId)
            return false;
    } else {
      node = target->GetSlotIoNode(true);
    }
    if (node == nullptr) return false;
    if (checkOnly) return true;
    Record record;
    Member* change = member->PrepareRestAbonentChange(record, true);
    if (change == nullptr) return false;
    const auto number = static_cast<std::uint32_t>(destSlot.index);
    // From a free slot the new number is the whole layout, and `copySlot` makes no difference.
    // From a channel key the member's other keys stay: {3, 5} with 3 dropped onto 8 becomes {5, 8}
    // as a move and {3, 5, 8} as a copy.
    if (moved->node->slot->slotType == SlotType::Free) {
      change->Slot = TolvaneCommon::IntercomSlot(number);
    } else {
      TolvaneCommon::IntercomSlot slot(ChannelNumbers(*member));
      if (!copySlot) slot.RemoveSlot(static_cast<std::uint32_t>(moved->node->slot->index));
      slot.AddSlot(number);
      change->Slot = slot;
    }
    change->IoMode = U::IntercomIoModeConv.Backward(node->ioMode);
    changes.push_back(std::move(record));
    return true;
  };

  bool accepted = true;
  const EntryType destKind = target->GetEntryType();
  if (destKind == EntryType::Device || destKind == EntryType::Abonent) {
    const AbonentEntry* abonent = target->GetAbonent(true);
    if (abonent != nullptr && abonent->device->isSelectorDevice) return false;
    for (const IntercomBaseEntry* source : entries)
      if (!(accepted = toAbonent(*source))) break;
  } else if (destKind == EntryType::Slot || destKind == EntryType::SlotIoNode) {
    const SlotEntry* destSlot = target->GetSlot(true);
    if (destSlot == nullptr || IsSelector(*destSlot)) return false;
    for (const IntercomBaseEntry* source : entries) {
      const SlotEntry* slot = IsSlotKind(source->GetEntryType()) ? source->GetSlot(true) : nullptr;
      // Between slots of one abonent a drop can only rearrange, since an abonent cannot be its own
      // partner; without `rearrange` it is refused.
      if (slot != nullptr && slot->abonent->abonent.id == destSlot->abonent->abonent.id) {
        accepted = rearrange && !IsSelector(*slot) && rearrangeTo(*source, *destSlot);
      } else if (slot != nullptr && IsSelector(*slot)) {
        accepted = false;
      } else {
        accepted = toAbonent(*source);
      }
      if (!accepted) break;
    }
  } else if (destKind == EntryType::IcomConnection || destKind == EntryType::IcomAbonent) {
    const IcomConnectionEntry* group = GetGroupConnection(target);
    for (const IntercomBaseEntry* source : entries) {
      const EntryType kind = source->GetEntryType();
      // Direction rows and places in connections are not taken as sources here. The kind is tested
      // first, so that && keeps changeOf from starting a record for a source of the wrong kind.
      accepted = (kind == EntryType::Device || kind == EntryType::Abonent || kind == EntryType::Slot) &&
                 CheckAddAbonentToGroup(*source, *target, group != nullptr && !checkOnly ? &changeOf(*group) : nullptr);
      if (!accepted) break;
    }
  } else {
    return false;
  }
  // One refused source gets here with false even if earlier ones passed, and their records are
  // dropped unsent. That is why nothing is sent inside the loops.
  if (!accepted) return false;
  if (checkOnly) return true;
  if (!changes.empty())
    m_client.ChangeTolIntercomConnections(std::make_shared<std::vector<Record>>(std::move(changes)));
  if (!creates.empty())
    m_client.CreateTolIntercomConnections(std::make_shared<std::vector<Record>>(std::move(creates)));
  return true;
}

// Passes the flags through as given. The four below fix them: the "can" forms ask without sending,
// and the "OrRearrange" forms also allow a move between keys of one abonent.
bool IntercomDataManager::checkConnect(const QList<quint64>& sources, qulonglong dest,
                                       bool rearrange_same_abonent_slots, bool check_only, bool copy_slot) const {
  return CheckConnect(sources, dest, rearrange_same_abonent_slots, check_only, copy_slot);
}
bool IntercomDataManager::canConnect(const QList<quint64>& sources, qulonglong dest) const {
  return CheckConnect(sources, dest, false, true, false);
}
bool IntercomDataManager::connect(const QList<quint64>& sources, qulonglong dest) const {
  return CheckConnect(sources, dest, false, false, false);
}
// `copy_slot` can be a fixed false, because rearrangeTo returns for a check before it reads the
// flag; the answer holds for a copy as well.
bool IntercomDataManager::canConnectOrRearrange(const QList<quint64>& sources, qulonglong dest) const {
  return CheckConnect(sources, dest, true, true, false);
}
bool IntercomDataManager::connectOrRearrange(const QList<quint64>& sources, qulonglong dest, bool copy_slot) const {
  return CheckConnect(sources, dest, true, false, copy_slot);
}

}  // namespace TolVoder::Ui
