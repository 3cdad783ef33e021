/*
 * Answers what the tree shows for a key slot, its three I/O nodes and the connection cells under
 * them. A request for a role is answered at the level that knows it or handed up to the parent,
 * while titles and partners are found sideways through a handle to the connection member, which
 * can be gone and is therefore checked at each use. A collapsed slot shows only the nodes that
 * have cells, and the row counting, the row look-up and the titles all depend on that state.
 * Header text, prefix and automation flags are stored values, so they have to be updated after the
 * data they are made from changes.
 */
#include "ui/data/SlotEntries.h"

#include <QCoreApplication>
#include <charconv>
#include <iterator>
#include <set>

#include "intercom/AudioIoMode.h"
#include "intercom/DeviceTypeRules.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/RoleSets.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;

namespace {

// Each step up uses one level, and at 0 the search ends with an empty variant. With parentLevels 1
// a cell may ask its node, which then gets 0 and can answer only by itself. A negative count does
// not meet 0 on the way up, so it puts no limit on the climb.
QVariant HandUp(const IntercomBaseEntry& parent, Role role, int parentLevels, bool asText) {
  return parentLevels != 0 ? parent.Data(role, parentLevels - 1, asText) : QVariant();
}

// The leading space belongs to the text, because the suffix is appended straight to a title; %1
// receives the prefixes of the other slots.
const CachedText kCopyOf("SlotInConnectionEntry", QT_TRANSLATE_NOOP("SlotInConnectionEntry", " (copy of %1)"));
const CachedText kTrunk("IcomAbonentEntry", QT_TRANSLATE_NOOP("IcomAbonentEntry", "Trunk %1"));

}  // namespace

// ---- intercom state of a key

SlotIntercomInfoItem::SlotIntercomInfoItem(AbonentEntry& abonentEntry) : abonent(abonentEntry.GetHandle()) {}

QVariant SlotIntercomInfoItem::GetConnectState(bool asText) const { return GetEnumValue(info.connectionState, asText); }
QVariant SlotIntercomInfoItem::GetOperationMode(bool asText) const { return GetEnumValue(info.operationMode, asText); }
QVariant SlotIntercomInfoItem::GetSpeakControlMode(bool asText) const {
  return GetEnumValue(info.speakControlMode, asText);
}
QVariant SlotIntercomInfoItem::GetStateControlMode(bool asText) const {
  return GetEnumValue(info.stateControlMode, asText);
}
QVariant SlotIntercomInfoItem::GetTapMode(bool asText) const { return GetEnumValue(info.tapMode, asText); }
QVariant SlotIntercomInfoItem::GetVoxMode(bool asText) const { return GetEnumValue(info.voxMode, asText); }

namespace {

// A number's decimal digits appended without a temporary string.
void AppendNumber(QString& text, std::uint64_t value) {
  // Twenty characters hold the largest 64-bit value, 18446744073709551615, so to_chars cannot run
  // out of room. It writes no terminating null, hence the explicit length below.
  char digits[20];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  text.append(QLatin1String(digits, static_cast<qsizetype>(end - digits)));
}

// "<abonent>.Chan.<index>" or "<abonent>.Free.<index>", made in one allocation.
QString MakeSlotId(const QString& abonentId, SlotType type, std::uint64_t index) {
  QString id;
  // 26 is the 6 characters of ".Chan." or ".Free." plus at most 20 digits. Abonent A with channel
  // index 3 gives "A.Chan.3".
  id.reserve(abonentId.size() + 26);
  id.append(abonentId);
  id.append(type == SlotType::Channel ? QLatin1String(".Chan.") : QLatin1String(".Free."));
  AppendNumber(id, index);
  return id;
}

// "<slot>.<mode>", made in one allocation (three per key slot).
QString MakeNodeId(const QString& slotId, IntercomIoMode mode) {
  const QString& name = IntercomIoModeStrConv.Backward(mode);
  QString id;
  id.reserve(slotId.size() + 1 + name.size());
  id.append(slotId);
  id.append(QLatin1Char('.'));
  id.append(name);
  return id;
}

}  // namespace

// ---- slot in connection

SlotInConnectionEntry::SlotInConnectionEntry(SlotIoNodeEntry& node_, std::uint64_t index_, IcomAbonentEntry& member_)
    : IntercomBaseEntry(EntryType::SlotInConnection),
      node(&node_),
      index(index_),
      member(member_.GetHandle()),
      id(node_.id + QLatin1Char('.') + QString::number(index_) + QLatin1Char('.') + member_.treeId),
      m_self(this) {
  // Paired with the decrement in the destructor, so the abonent's count follows the number of
  // living cells.
  ++node_.slot->abonent->slotsInConnectionCount;
}

// Reads the abonent through the node and the slot, so all three must still exist when a cell is
// destroyed.
SlotInConnectionEntry::~SlotInConnectionEntry() {
  m_self.Clear();
  --node->slot->abonent->slotsInConnectionCount;
}

// Works in three stages: roles the cell answers itself, roles that need the connection member, and
// the rest, which go up to the node.
QVariant SlotInConnectionEntry::Data(Role role, int parentLevels, bool asText) const {
  switch (role) {
    case Role::Id: return id;
    case Role::VolumeOffStateIcon: return {};
    case Role::TreeTitleOrId: return GetTitleOrId();
    case Role::Type: return QVariant::fromValue(GetEntryType());
    case Role::IcomSelfUsedInAutomation: {
      const IcomAbonentEntry* m = member.Get();
      // A cell whose member is gone reports false here, not an empty value.
      return m != nullptr && m->IsUsedInAutomation();
    }
    default: break;
  }
  const IcomAbonentEntry* m = member.Get();
  // Sorts out the roles that need the member and checks it once, so the switch below can use m
  // freely. Both lists must name the same roles: one missing here is handed up and never reaches
  // the second switch, and one missing there falls to its default and gets the state-machine
  // names.
  switch (role) {
    case Role::TreeId:
    case Role::TreeType:
    case Role::FreeSlotType:
    case Role::SlotGroupDescription:
    case Role::IcomConnectionIsDynamic:
    case Role::IcomPartnerAbonentEnabled:
    case Role::IcomPartnerAbonentAvailable:
    case Role::IcomPartnerDeviceConnectionState:
    case Role::IcomPartnerDeviceEnabled:
    case Role::IcomOppositeTitle:
    case Role::IcomOppositeConnectState:
    case Role::IcomSelfRole:
    case Role::IcomSelfUsedInAutomationSmNames:
      if (m == nullptr) return {};
      break;
    default: return HandUp(*node, role, parentLevels, asText);
  }
  switch (role) {
    case Role::TreeId: return m->GetOppositeId();
    case Role::TreeType: return GetTreeType();
    case Role::FreeSlotType: return m->GetFreeChannelSlotType(asText);
    case Role::SlotGroupDescription: return m->connection->GetGroupDescription();
    case Role::IcomConnectionIsDynamic: return m->connection->record.dynamic;
    case Role::IcomPartnerAbonentEnabled: return m->GetPartnerAbonentEnabled(asText);
    case Role::IcomPartnerAbonentAvailable: return m->GetPartnerAbonentAvailable(asText);
    case Role::IcomPartnerDeviceConnectionState: return m->GetPartnerDeviceConnectionState(asText);
    case Role::IcomPartnerDeviceEnabled: return m->GetPartnerDeviceEnabled(asText);
    case Role::IcomOppositeTitle: return m->GetOppositeTitle();
    case Role::IcomOppositeConnectState: return m->GetOppositeConnectState(asText);
    case Role::IcomSelfRole: return GetEnumValue(m->info.config.role, asText);
    default: return m->GetUsedInAutomationSmNames();
  }
}

std::optional<IntercomIoMode> SlotInConnectionEntry::CheckGetTheOnlyAcceptablePartnerIoMode() const {
  return node->CheckGetTheOnlyAcceptablePartnerIoMode();
}

// Takes the first living cell of the partner, which may sit on several slots, so the result is one
// of them and not a particular one. Null when the member, its partner or a living cell is missing.
SlotInConnectionEntry* SlotInConnectionEntry::GetSomePartnerSlotInConnection() const {
  const IcomAbonentEntry* m = member.Get();
  const IcomAbonentEntry* partner = m ? m->GetPartnerEntry() : nullptr;
  if (partner == nullptr) return nullptr;
  for (const EntryRef<SlotInConnectionEntry>& cell : partner->slotCells)
    if (SlotInConnectionEntry* entry = cell.Get()) return entry;
  return nullptr;
}

bool SlotInConnectionEntry::IsOfMasterProxyTrunk() const { return node->slot->abonent->isMasterProxyTrunkAbonent(); }

// Gives the bare name for use inside a list. The order of the tests matters: a master proxy trunk
// shows its own member, then a group shows the connection's title, and only after these is the
// partner asked.
QString SlotInConnectionEntry::GetTitleOrIdWithoutFormatting() const {
  const IcomAbonentEntry* m = member.Get();
  if (m == nullptr) return {};
  QString title;
  if (IsOfMasterProxyTrunk()) {
    title = m->GetTitleOrId();
  } else if (m->connection->IsGroup()) {
    title = m->connection->GetTitleOrId();
  } else if (const IcomAbonentEntry* partner = m->GetPartnerEntry()) {
    title = partner->GetTitleOrId();
  } else {
    title = QLatin1String("");
  }
  return title + GetSuffix();
}

QString SlotInConnectionEntry::Title(bool orId) const {
  const IcomAbonentEntry* m = member.Get();
  if (m == nullptr) return {};
  QString title;
  // A single cell carries its node's title in front, while one of several shows just its own. With
  // slot prefix "1/3", only the ioNode in use on a collapsed slot and "Studio" opposite, the
  // result is "1/3 Studio".
  if (node->slotsInConnection.size() == 1) title = node->GetTitle() + QLatin1Char(' ');
  if (IsOfMasterProxyTrunk()) title += orId ? m->GetTitleOrId() : m->GetTitle();
  else title += orId ? m->GetOppositeTitleOrId() : m->GetOppositeTitle();
  return title + GetSuffix();
}

QString SlotInConnectionEntry::GetTitleOrId() const { return Title(true); }
QString SlotInConnectionEntry::GetTitle() const { return Title(false); }

// Tells apart the cells of one member that sits on several channel slots by naming the other
// slots. For a member on "1/3", "1/5" and "2/1", the cell on "1/3" ends with " (copy of 1/5,
// 2/1)".
QString SlotInConnectionEntry::GetSuffix() const {
  const IcomAbonentEntry* m = member.Get();
  if (m == nullptr || node->slot->slotType != SlotType::Channel) return {};
  QStringList others;
  int live = 0;
  for (const EntryRef<SlotInConnectionEntry>& cell : m->slotCells) {
    const SlotInConnectionEntry* entry = cell.Get();
    if (entry == nullptr) continue;
    ++live;
    if (entry != this) others.append(entry->node->slot->prefix);
  }
  // One living cell is no copy, even when it is not this one, as can be while the member's list
  // does not yet contain this cell.
  if (live < 2 || others.isEmpty()) return {};
  return kCopyOf.Get().arg(others.join(QStringLiteral(", ")));
}

// Tries the cases from special to general: a group gives its subtype, or the group type when it
// has none; a proxy connection gives a trunk text; otherwise the partner's abonent type counts.
QString SlotInConnectionEntry::GetTreeType() const {
  const IcomAbonentEntry* m = member.Get();
  if (m == nullptr) return QLatin1String("");
  const IcomConnection& record = m->connection->record;
  if (m->connection->IsGroup()) {
    return record.subtype != IntercomConnectionSubtype::None ? EnumConvert::toString(record.subtype)
                                                             : EnumConvert::toString(AbonentType::Group);
  }
  const IcomAbonentEntry* partner = m->GetPartnerEntry();
  const auto& proxies = record.config.proxyAbonents;
  if (record.subtype == IntercomConnectionSubtype::Proxy && proxies) {
    // Returns false and leaves the text alone when the abonent is not among the proxies, so the
    // caller can go on to the plain type.
    const auto trunkOf = [&](const QString& abonentId, QString& out) {
      const auto it = proxies->find(abonentId);
      if (it == proxies->end()) return false;
      out = kTrunk.Get().arg(EnumConvert::toString(it->second.abonentType));
      return true;
    };
    QString text;
    // The trunk's own side looks itself up among the proxies, and the other side looks up its
    // partner. An abonent not found on the trunk side falls through to the last return, which uses
    // the partner's type.
    if (IsOfMasterProxyTrunk()) {
      if (trunkOf(node->slot->abonent->abonent.id, text)) return text;
    } else {
      if (partner == nullptr) return QLatin1String("");
      if (trunkOf(partner->info.abonentId, text)) return text;
      return EnumConvert::toString(partner->info.abonentType);
    }
  }
  return partner ? EnumConvert::toString(partner->info.abonentType) : QLatin1String("");
}

// ---- I/O node

SlotIoNodeEntry::SlotIoNodeEntry(SlotEntry& slot_, IntercomIoMode mode)
    : IntercomBaseEntry(EntryType::SlotIoNode), slot(&slot_), ioMode(mode), id(MakeNodeId(slot_.id, mode)) {}

SlotIoNodeEntry::~SlotIoNodeEntry() = default;

QVariant SlotIoNodeEntry::Data(Role role, int parentLevels, bool asText) const {
  switch (role) {
    case Role::Id: return id;
    case Role::TreeTitleOrId: return GetTitle();
    case Role::Type: return QVariant::fromValue(GetEntryType());
    // Without intercom state the name is an empty text and the request stops here; it is not
    // handed up.
    case Role::SlotName: return intercomInfo ? intercomInfo->info.slotName : QString();
    case Role::IcomSelfUsedInAutomation: return usedInAutomationAggregated;
    // The node offers only the combined flag above. The names belong to single members, so they
    // are asked of the cells.
    case Role::IcomSelfUsedInAutomationSmNames: return {};
    default: break;
  }
  // The item can be missing, in which case the roles below give an empty variant. They are still
  // answered here, so a gain or mode is never looked for further up.
  const SlotIntercomInfoItem* item = intercomInfo.get();
  switch (role) {
    case Role::ChannelInGain:
    case Role::IcomSelfInGain: return item ? QVariant(item->info.inGain) : QVariant();
    case Role::ChannelOutGain:
    case Role::IcomSelfOutGain: return item ? QVariant(item->info.outGain) : QVariant();
    case Role::IcomSelfConnectState: return item ? item->GetConnectState(asText) : QVariant();
    case Role::IcomSelfOperationMode: return item ? item->GetOperationMode(asText) : QVariant();
    case Role::IcomSelfSpeakControlMode: return item ? item->GetSpeakControlMode(asText) : QVariant();
    case Role::IcomSelfStateControlMode: return item ? item->GetStateControlMode(asText) : QVariant();
    case Role::IcomSelfTapMode: return item ? item->GetTapMode(asText) : QVariant();
    case Role::IcomSelfVoxMode: return item ? item->GetVoxMode(asText) : QVariant();
    default: return HandUp(*slot, role, parentLevels, asText);
  }
}

std::optional<IntercomIoMode> SlotIoNodeEntry::CheckGetTheOnlyAcceptablePartnerIoMode() const {
  // A restriction from the abonent comes first; the node's own mode is consulted only when the
  // abonent sets none.
  if (auto mode = slot->abonent->CheckGetTheOnlyAcceptablePartnerIoMode()) return mode;
  return IntercomBaseEntry::CheckGetTheOnlyAcceptablePartnerIoMode(ioMode);
}

// For slot prefix "1/3", a node that is not the only one shows just its mode. The only node shows
// "1/3 Studio; Gallery" with two cells, "1/3" for the Io mode with fewer, and the mode in brackets
// after the prefix for In or Out.
QString SlotIoNodeEntry::GetTitle() const {
  if (!IsTheOnlyIoNode()) return EnumConvert::toString(ioMode);
  if (slotsInConnection.size() >= 2) return slot->prefix + QLatin1Char(' ') + GetAggregateAbonentTitles();
  if (ioMode == IntercomIoMode::Io) return slot->prefix;
  return slot->prefix + QStringLiteral(" (") + EnumConvert::toString(ioMode) + QLatin1Char(')');
}

QString SlotIoNodeEntry::GetAggregateAbonentTitles() const {
  QStringList titles;
  // Uses the titles without the node's title, because the callers' rows already begin with the
  // slot prefix and a single cell would otherwise repeat it.
  for (const SlotInConnectionEntry& entry : slotsInConnection) titles.append(entry.GetTitleOrIdWithoutFormatting());
  return titles.join(QStringLiteral("; "));
}

unsigned long SlotIoNodeEntry::GetParentListIdx() const {
  // An expanded slot shows all three nodes, so the rows are fixed: In 0, Out 1, Io 2.
  if (!slot->collapsed) return ioMode == IntercomIoMode::In ? 0 : ioMode == IntercomIoMode::Out ? 1 : 2;
  // Collapsed: the nodes in use before this one, so that an empty node about to get its first
  // connection is told the row it will take.
  unsigned long row = 0;
  // Only these two can stand before another node. With just the outNode in use, inNode and outNode
  // both get row 0 and ioNode gets row 1.
  for (const SlotIoNodeEntry* before : {&slot->inNode, &slot->outNode}) {
    if (before == this) break;
    if (before->HasSlotsInConnection()) ++row;
  }
  return row;
}

SlotInConnectionEntry* SlotIoNodeEntry::CheckGetOnlyOneSlotInConnection() const {
  return slotsInConnection.size() == 1 ? const_cast<SlotInConnectionEntry*>(&slotsInConnection.front()) : nullptr;
}

IcomAbonentEntry* SlotIoNodeEntry::CheckGetOnlyOneSelfInConnection() const {
  const SlotInConnectionEntry* only = CheckGetOnlyOneSlotInConnection();
  return only ? only->GetSelfInConnection() : nullptr;
}

// False for each node of an expanded slot, since the slot then names no single node. In an unused
// collapsed slot it is true for the one node chosen by the abonent's audio mode.
bool SlotIoNodeEntry::IsTheOnlyIoNode() const { return slot->CheckGetOnlyOneIoNode() == this; }

SlotInConnectionEntry* SlotIoNodeEntry::GetSomePartnerSlotInConnection() const {
  const SlotInConnectionEntry* only = CheckGetOnlyOneSlotInConnection();
  return only ? only->GetSomePartnerSlotInConnection() : nullptr;
}

// Clears the flag before looking, so a node whose last automated member has gone turns back to
// false. The first hit settles the answer.
bool SlotIoNodeEntry::UpdateUsedInAutomationAggregated() {
  usedInAutomationAggregated = false;
  for (const SlotInConnectionEntry& entry : slotsInConnection) {
    const IcomAbonentEntry* m = entry.GetSelfInConnection();
    if (m != nullptr && m->IsUsedInAutomation()) {
      usedInAutomationAggregated = true;
      break;
    }
  }
  return usedInAutomationAggregated;
}

// ---- selector layout

SelectorLayoutEntry::SelectorLayoutEntry(SlotEntry& slot_, const QString& layoutTitle_, const QString& connectionId_)
    : IntercomBaseEntry(EntryType::SlotSelectorLayout),
      slot(&slot_),
      layoutTitle(layoutTitle_),
      connectionId(connectionId_) {}

QVariant SelectorLayoutEntry::Data(Role role, int parentLevels, bool asText) const {
  switch (role) {
    case Role::Type: return QVariant::fromValue(GetEntryType());
    // True while the member has no cell, which also lets a caller see a layout position that has
    // no connection placed on it.
    case Role::SelectorLayoutSlotWithoutConnection: return !member.HasCell();
    case Role::TreeTitleOrId: return GetTitle();
    default: break;
  }
  const IcomAbonentEntry* m = member.Get();
  // The member is not a parent of this entry, so parentLevels is passed on without taking one off.
  return m ? m->Data(role, parentLevels, asText) : QVariant();
}

QString SelectorLayoutEntry::GetTitle() const {
  const IcomAbonentEntry* m = member.Get();
  // The member's current title is preferred; the title stored at construction serves while there
  // is no member.
  return slot->prefix + QLatin1Char(' ') + (m ? m->GetTitleOrId() : layoutTitle);
}

// ---- slot

SlotEntry::SlotEntry(AbonentEntry& abonent_, SlotType slotType_, std::uint64_t index_)
    : IntercomBaseEntry(EntryType::Slot),
      abonent(&abonent_),
      index(index_),
      slotType(slotType_),
      id(MakeSlotId(abonent_.abonent.id, slotType_, index_)),
      inNode(*this, IntercomIoMode::In),
      outNode(*this, IntercomIoMode::Out),
      ioNode(*this, IntercomIoMode::Io),
      m_self(this) {
  // Needs the abonent's page size and device, which must be set before a slot is made. The nodes
  // have already built their ids from this slot's id at this point, so the class has to declare id
  // ahead of them.
  UpdatePrefix();
}

SlotEntry::~SlotEntry() {
  m_self.Clear();
  // Drops the layout while the slot's members still exist, because the layout holds a plain
  // pointer back to this slot.
  selectorLayout.reset();
}

QVariant SlotEntry::Data(Role role, int parentLevels, bool asText) const {
  // Has to come before the switch, whose default would hand the role up to the abonent and show
  // the abonent's value on the slot.
  if (SLOT_IGNORED_ROLES.contains(role)) return {};
  switch (role) {
    case Role::Id: return id;
    case Role::TreeTitleOrId: return prefix + QLatin1Char(' ') + abonentNamesHeader;
    case Role::Type: return QVariant::fromValue(GetEntryType());
    case Role::SlotPrefix: return prefix;
    case Role::SlotType: return QVariant::fromValue(slotType);
    case Role::IcomSelfUsedInAutomation: return usedInAutomationAggregated;
    default: return HandUp(*abonent, role, parentLevels, asText);
  }
}

// A slot with cells on two or more nodes has no single mode, so unless the abonent restricts it
// the answer is nullopt.
std::optional<IntercomIoMode> SlotEntry::CheckGetTheOnlyAcceptablePartnerIoMode() const {
  if (auto mode = abonent->CheckGetTheOnlyAcceptablePartnerIoMode()) return mode;
  const SlotIoNodeEntry* node = CheckGetOnlyOneIoNode();
  return node ? IntercomBaseEntry::CheckGetTheOnlyAcceptablePartnerIoMode(node->ioMode) : std::nullopt;
}

void SlotEntry::UpdatePrefix() {
  if (slotType == SlotType::Free) {
    prefix = QStringLiteral("*");
    return;
  }
  const std::uint64_t perPage = abonent->channelScreensPerPage;
  // Without pages the key is numbered straight through from 1. This return also keeps a zero away
  // from the division and remainder below.
  if (perPage == 0) {
    prefix = QString::number(index + 1);
    return;
  }
  const QString trimmed = pageName.trimmed();
  const auto onPage = static_cast<std::uint32_t>(index % perPage);
  // The position on the page is translated for the device's core type before it is shown, so it
  // can differ from the plain remainder. With 24 keys per page, index 27 is page 2, place 3; if
  // the translation leaves 3 as it is, the prefix is "2/4", or "News/4" on a page named "News".
  const std::uint32_t position = TolvaneCommon::ResolveAbonentSlotOnPageForUI(abonent->device->coreType, onPage) + 1;
  // Written into one buffer: every key slot of every abonent makes its prefix.
  QString text;
  // Only a starting size; the appends enlarge the text when it needs more.
  text.reserve(trimmed.isEmpty() ? 24 : trimmed.size() + 12);
  if (trimmed.isEmpty()) AppendNumber(text, index / perPage + 1);
  else text.append(trimmed);
  text.append(QLatin1Char('/'));
  AppendNumber(text, position);
  prefix = std::move(text);
}

// The order matters: the slot's id is made from the new position, the node ids from the slot's id,
// and the prefix from the stored index.
void SlotEntry::SetIndex(std::uint64_t position) {
  index = position;
  id = MakeSlotId(abonent->abonent.id, slotType, position);
  for (SlotIoNodeEntry* node : {&inNode, &outNode, &ioNode}) node->id = MakeNodeId(id, node->ioMode);
  UpdatePrefix();
}

// Stores the joined names that the slot's tree title reads, so it has to run again after cells or
// their titles change. Nodes without cells are left out, which avoids empty parts between the
// separators.
void SlotEntry::UpdateAggregateAbonentNamesHeader() {
  QStringList parts;
  for (const SlotIoNodeEntry* node : {&inNode, &outNode, &ioNode})
    if (node->HasSlotsInConnection()) parts.append(node->GetAggregateAbonentTitles());
  abonentNamesHeader = parts.join(QStringLiteral("; "));
}

// Must agree with GetIoNode for rows: each row below this count yields a node there.
unsigned long SlotEntry::IoNodesCount() const {
  if (!collapsed) return 3;
  unsigned long count = 0;
  for (const SlotIoNodeEntry* node : {&inNode, &outNode, &ioNode})
    if (node->HasSlotsInConnection()) ++count;
  return count;
}

SlotIoNodeEntry* SlotEntry::GetIoNode(unsigned long row) const {
  SlotIoNodeEntry* nodes[] = {const_cast<SlotIoNodeEntry*>(&inNode), const_cast<SlotIoNodeEntry*>(&outNode),
                              const_cast<SlotIoNodeEntry*>(&ioNode)};
  if (!collapsed) return row < 3 ? nodes[row] : nullptr;
  unsigned long shown = 0;
  for (SlotIoNodeEntry* node : nodes)
    if (node->HasSlotsInConnection() && shown++ == row) return node;
  return nullptr;
}

SlotIoNodeEntry& SlotEntry::GetIoNode(IntercomIoMode mode) {
  return mode == IntercomIoMode::In ? inNode : mode == IntercomIoMode::Out ? outNode : ioNode;
}

const SlotIoNodeEntry& SlotEntry::GetIoNode(IntercomIoMode mode) const {
  return mode == IntercomIoMode::In ? inNode : mode == IntercomIoMode::Out ? outNode : ioNode;
}

// Gives the node that can stand for the whole slot. Null means the slot is expanded or has cells
// on at least two nodes.
SlotIoNodeEntry* SlotEntry::CheckGetOnlyOneIoNode() const {
  if (!collapsed) return nullptr;
  const SlotIoNodeEntry* used = nullptr;
  int count = 0;
  for (const SlotIoNodeEntry* node : {&inNode, &outNode, &ioNode})
    if (node->HasSlotsInConnection()) {
      used = node;
      ++count;
    }
  if (count >= 2) return nullptr;
  // A slot without cells still gets a node, chosen by the abonent's audio mode: inNode for input
  // only, outNode for output only and ioNode otherwise.
  if (count == 0) {
    const TolvaneCommon::EAudioIoMode mode = AudioIoModeConv.Backward(abonent->abonent.audioIoMode);
    used = TolvaneCommon::IsAudioIoModeInputOnly(mode)    ? &inNode
           : TolvaneCommon::IsAudioIoModeOutputOnly(mode) ? &outNode
                                                          : &ioNode;
  }
  return const_cast<SlotIoNodeEntry*>(used);
}

SlotInConnectionEntry* SlotEntry::CheckGetOnlyOneSlotInConnection() const {
  const SlotIoNodeEntry* node = CheckGetOnlyOneIoNode();
  return node ? node->CheckGetOnlyOneSlotInConnection() : nullptr;
}

IcomAbonentEntry* SlotEntry::CheckGetOnlyOneSelfInConnection() const {
  // On a selector device the layout's member comes first, as it can exist without a cell on the
  // slot. When the layout is missing or its member is gone, the single cell is used as on other
  // devices.
  if (abonent->device->isSelectorDevice && selectorLayout)
    if (IcomAbonentEntry* m = selectorLayout->GetMember()) return m;
  const SlotInConnectionEntry* only = CheckGetOnlyOneSlotInConnection();
  return only ? only->GetSelfInConnection() : nullptr;
}

IcomAbonentEntry* SlotEntry::GetPartnerIcomAbonentEntry() const {
  const IcomAbonentEntry* self = CheckGetOnlyOneSelfInConnection();
  return self ? self->GetPartnerEntry() : nullptr;
}

SlotInConnectionEntry* SlotEntry::GetSomePartnerSlotInConnection() const {
  const SlotInConnectionEntry* only = CheckGetOnlyOneSlotInConnection();
  return only ? only->GetSomePartnerSlotInConnection() : nullptr;
}

// Either end is enough. The far end is looked at only when the slot has exactly one cell; with
// several, only the slot's own device counts.
bool SlotEntry::IsServiceConnection() const {
  if (abonent->device->isServiceDevice) return true;
  const SlotInConnectionEntry* partner = GetSomePartnerSlotInConnection();
  return partner != nullptr && partner->node->slot->abonent->device->isServiceDevice;
}

bool SlotEntry::EnumerateConnectionsUntil(const std::function<bool(const IcomAbonentEntry&)>& visit) const {
  // Compares members by address, so a member with cells on two nodes of this slot is visited once.
  std::set<const IcomAbonentEntry*> seen;
  for (const SlotIoNodeEntry* node : {&inNode, &outNode, &ioNode})
    for (const SlotInConnectionEntry& entry : node->slotsInConnection) {
      const IcomAbonentEntry* m = entry.GetSelfInConnection();
      if (m == nullptr || !seen.insert(m).second) continue;
      // The visitor's true ends the whole walk, over the remaining nodes as well.
      if (visit(*m)) return true;
    }
  return false;
}

void SlotEntry::EnumerateConnections(const std::function<void(const IcomAbonentEntry&)>& visit) const {
  EnumerateConnectionsUntil([&](const IcomAbonentEntry& m) {
    visit(m);
    // Returning false keeps the walk going, so each member of the slot is visited.
    return false;
  });
}

// Counts members and not cells: a slot whose cells have all lost their members answers false.
bool SlotEntry::HasAnyConnections() const {
  return EnumerateConnectionsUntil([](const IcomAbonentEntry&) { return true; });
}

bool SlotEntry::HasVoderConnection() const {
  return EnumerateConnectionsUntil(
      [](const IcomAbonentEntry& m) { return m.connection->record.commutationType == IntercomCommutationType::Voder; });
}

bool SlotEntry::UpdateUsedInAutomationAggregated() {
  // The three calls are made separately because each also refreshes its node's flag. Joined
  // directly with ||, a hit on the first node would skip the others and leave their flags out of
  // date.
  const bool in = inNode.UpdateUsedInAutomationAggregated();
  const bool out = outNode.UpdateUsedInAutomationAggregated();
  const bool io = ioNode.UpdateUsedInAutomationAggregated();
  usedInAutomationAggregated = in || out || io;
  return usedInAutomationAggregated;
}

}  // namespace TolVoder::Ui
