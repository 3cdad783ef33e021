/*
 * Supplies the device and abonent rows of the devices tree: it answers cell queries by role and
 * keeps the values that are derived from the raw records. A device owns its abonents, and each
 * abonent owns its keys; an abonent points back to its device for the kind flags and hands it the
 * roles it does not answer itself. The walks are layered, from keys to their nodes, to the ends in
 * connections, to distinct connection members, and the id lists, group lookup and device gains are
 * built on them. The Update and CheckUpdate methods recompute a cached value, and those that
 * return bool say whether it changed, so a caller can notify only then. Device values that
 * aggregate abonents read what the abonents have stored, so the abonents must be brought up to
 * date first.
 */
#include "ui/data/DeviceEntries.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <set>

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "intercom/AudioIoMode.h"
#include "intercom/DeviceTypeRules.h"
#include "rest/Abonent.h"
#include "rest/AbonentRequests.h"
#include "rest/Device.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/MatrixEntries.h"
#include "ui/data/SlotObjects.h"
#include "ui/data/UiServerConfig.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace TolVoder::Ui {

using QtCommon::qToStdWString;
using namespace TolvaneCommon::Ui;
using CoreType = Tolvane::Core::DeviceType;

namespace {

// QT_TRANSLATE_NOOP only marks a text for extraction and returns it unchanged. The context is
// therefore given twice, and both copies must stay equal or the lookup will not find the
// translation.
const CachedText kInvalidDeviceId("DeviceObject", QT_TRANSLATE_NOOP("DeviceObject", "Invalid device id"));
const CachedText kNotConnected("DeviceObject", QT_TRANSLATE_NOOP("DeviceObject", "Not connected"));
const CachedText kNoSecondServer("DeviceObject",
                                 QT_TRANSLATE_NOOP("DeviceObject",
                                                   "Lack of a second server with configured redundancy"));
const CachedText kNoSecondNetwork("DeviceObject",
                                  QT_TRANSLATE_NOOP("DeviceObject", "No connection on the second network"));
// Ends in a space because CheckUpdateAbonentErrors puts the abonent's id right after it.
const CachedText kAbonent("DeviceObject", QT_TRANSLATE_NOOP("DeviceObject", "Abonent "));
const CachedText kSipRegistrationError("DeviceObject", QT_TRANSLATE_NOOP("DeviceObject", "Sip registration error"));
const CachedText kInvalidId("AbonentEntry", QT_TRANSLATE_NOOP("AbonentEntry", "Invalid id"));

// Level in dB above which a signal counts as present. The comparison is strict, so exactly -80 is
// still idle and -79.9 is active.
constexpr float kActiveLevelDb = -80.0f;

bool Active(float level) { return level > kActiveLevelDb; }

// The error texts are built with a line feed after each message; this drops the last one, so
// "a\nb\n" becomes "a\nb". An empty text stays empty.
QString WithoutLastChar(QString text) {
  if (!text.isEmpty()) text.chop(1);
  return text;
}

// Uses only an environment that already exists. Without one, or without a log in it, the warning
// is dropped silently, so entries can be built with no environment set up.
void LogWarning(const std::wstring& text) {
  if (IEnvironment* environment = Environment::Existing())
    if (auto log = environment->DebugLog()) log->LogRecord(L"AbonentEntry: " + text);
}

}  // namespace

// ---- abonent

AbonentEntry::AbonentEntry(DeviceEntry& device_, const RestApi::Abonent& rest, std::uint64_t index_)
    : IntercomBaseEntry(EntryType::Abonent),
      device(&device_),
      index(index_),
      abonent(rest, device_.device.deviceType),
      m_self(this) {
  // Reads the device's core type, kind flags and specific part, so the device must have set those
  // before it creates an abonent. The keys receive a reference to this entry, which therefore must
  // not move afterwards.
  SetUpChannelSlots();
  UpdateVuIndicatorState();
}

// Removes the traces other entries keep of this one: its place in the matrix group, the buttons
// that show it and the link of the paired trunk abonent.
AbonentEntry::~AbonentEntry() {
  m_self.Clear();
  DeleteSelfFromMatrixGroup();
  const EntryRef<AbonentEntry> self = GetHandle();
  for (auto& [layoutId, cells] : layoutButtons)
    for (const EntryRef<MatrixButtonEntry>& cell : cells)
      if (MatrixButtonEntry* button = cell.Get(); button && button->abonentCell.SameCell(self)) {
        // Reset only where the button still refers to this entry; a button that has since been
        // given to another abonent keeps its cells. The slot cell goes as well, since the key
        // belongs to this abonent and dies with it.
        button->abonentCell.Reset();
        button->slotCell.Reset();
      }
  UnlinkTrunk();
}

// Decides whether the abonent has channel keys and creates the first ones. A desktop gets as many
// as its layout has fields; other kinds get one page, whose size depends on the device or, for
// DECT, on the unit type.
void AbonentEntry::SetUpChannelSlots() {
  const CoreType core = device->coreType;
  const UiDeviceType type = device->device.deviceType;
  // A desktop counts as having channel slots even when its layout is empty or its specific part is
  // absent; it then just starts with no keys.
  if (type == UiDeviceType::Desktop) {
    hasChannelSlots = true;
    if (const auto* desktop = std::get_if<DeviceDesktopSpecific>(&device->device.specific)) {
      // The server's layout sizes the list: counted in 64 bits and cut at the bound.
      std::uint64_t count = std::uint64_t{desktop->layoutColumns} * desktop->layoutRows;
      // For example, a layout of 8 columns by 4 rows asks for 32 keys with indexes 0 to 31. Above
      // the bound the surplus is cut and logged, and the abonent stays usable with the first keys.
      if (count > kMaxChannelSlotsPerAbonent) {
        LogWarning(L"desktop layout of " + std::to_wstring(desktop->layoutColumns) + L" x " +
                   std::to_wstring(desktop->layoutRows) + L" for " + qToStdWString(abonent.id) + L" cut to " +
                   std::to_wstring(kMaxChannelSlotsPerAbonent) + L" channel slots");
        count = kMaxChannelSlotsPerAbonent;
      }
      for (std::uint64_t i = 0; i < count; ++i) channelSlots.emplace_back(*this, SlotType::Channel, i);
    }
    // Leaves before a page size is set, because the key count of a desktop follows the layout and
    // not whole pages.
    return;
  }
  if (type == UiDeviceType::DECT) {
    // The page size belongs to the single unit here, not to the device, so the core type of the
    // matching panel is named explicitly. An abonent that is not a unit, or a unit of another
    // type, keeps the page size the entry started with.
    const auto* dect = std::get_if<AbonentDectSpecific>(&abonent.config.specific);
    if (dect && dect->dectAbonentType == DectAbonentType::Unit) {
      switch (dect->dectUnitType) {
        case DectCtrlType::DECT_406:
          channelScreensPerPage = TolvaneCommon::ChannelScreensPerPage(CoreType::KP406);
          break;
        case DectCtrlType::DECT_406M:
          channelScreensPerPage = TolvaneCommon::ChannelScreensPerPage(CoreType::KP406M);
          break;
        case DectCtrlType::DECT_406M2:
          channelScreensPerPage = TolvaneCommon::ChannelScreensPerPage(CoreType::KP406M2);
          break;
        default: break;
      }
    }
  } else {
    // Selector devices have their own page size rule; the other kinds share the general one.
    channelScreensPerPage = device->isSelectorDevice ? TolvaneCommon::SlotsPerPageForSelectorDevice(core)
                                                     : TolvaneCommon::ChannelScreensPerPage(core);
  }
  hasChannelSlots = channelScreensPerPage != 0;
  // The key list is still empty here, and zero keys count as a whole number of pages, so this adds
  // the first page whenever the page size is not zero.
  if (CanManageSlotPages()) AddChannelSlotsPage();
}

// Appends one full page of channel keys or nothing at all: false means there is no page size or
// the page would pass the bound. Key indexes run on from the existing ones; with 12 keys per page
// and 24 present, the new page is number 2 and gets indexes 24 to 35.
bool AbonentEntry::AddChannelSlotsPage() {
  const std::uint64_t perPage = channelScreensPerPage;
  if (perPage == 0) return false;
  const std::uint64_t first = channelSlots.size();
  if (first + perPage > kMaxChannelSlotsPerAbonent) return false;
  // Exact only while the list holds whole pages, which is what CanManageSlotPages tests. The
  // number counts from zero and is compared as such with the numbers in the panel's page list.
  const std::uint64_t page = first / perPage;
  QString pageName;
  if (const DeviceKp4xxSpecific* panel = GetBaseKp4xxSpecificConfig(device->device.specific))
    for (const TolvaneCommon::Kp4xxPageInfo& info : panel->pagesInfo)
      if (info.Number == page) {
        // The first entry with this number wins. A panel without an entry for the page, or a
        // device that is no such panel, leaves the name empty and the keys as they were created.
        pageName = QtCommon::stdWToQString(info.Name);
        break;
      }
  for (std::uint64_t i = 0; i < perPage; ++i) {
    SlotEntry& slot = channelSlots.emplace_back(*this, SlotType::Channel, first + i);
    if (!pageName.isEmpty()) {
      slot.pageName = pageName;
      slot.UpdatePrefix();
    }
  }
  return true;
}

// True only while the keys fill whole pages, an empty list included. The test for zero must come
// first, as it guards the remainder against division by zero.
bool AbonentEntry::CanManageSlotPages() const {
  return channelScreensPerPage != 0 && channelSlots.size() % channelScreensPerPage == 0;
}

// Answers one cell. A role the abonent does not know goes up to the device, but only if
// parentLevels allows it, and with one level fewer; with zero levels the answer is an empty value.
QVariant AbonentEntry::Data(Role role, int parentLevels, bool asText) const {
  const AbonentConfig& config = abonent.config;
  switch (role) {
    case Role::Id:
    case Role::TreeId:
    case Role::AbonentId: return abonent.id;
    case Role::VuIndicator: return QVariant::fromValue(abonent.vuIcon);
    case Role::VuText: return GetVuText();
    case Role::TestMode: return static_cast<unsigned>(config.testMode);
    case Role::PflType: return static_cast<unsigned>(config.pflType);
    case Role::SpecificIcon: return static_cast<unsigned>(abonent.specificIcon);
    case Role::SpecificIconDectConnectedDeviceId: {
      const auto* dect = std::get_if<AbonentDectSpecific>(&config.specific);
      // The device id is reported only while the unit is connected; a stored id of a disconnected
      // unit is not shown.
      if (device->device.deviceType == UiDeviceType::DECT && dect &&
          dect->connectionState == DeviceConnectionState::Connected)
        return dect->deviceId;
      return {};
    }
    case Role::VolumeOffStateIcon: return static_cast<unsigned>(GetVolumeOffState());
    case Role::WorkError: return abonent.hasErrors;
    case Role::WorkErrorDesc: return abonent.errorText;
    case Role::Comment: {
      const QString& deviceComment = device->device.comment;
      // On a device that always has a single abonent, the device's comment is shown too, in front.
      // "Rack 2" on the device and "left" on the abonent give "Rack 2. left"; if one of them is
      // empty, the other stands alone.
      if (device->alwaysOneAbonent && !deviceComment.isEmpty())
        return config.comment.isEmpty() ? deviceComment : deviceComment + QStringLiteral(". ") + config.comment;
      return config.comment;
    }
    case Role::Controlled: return abonent.controlled;
    case Role::Enabled:
    case Role::AbonentEnabled: return GetBoolValue(config.enabled, asText, false);
    case Role::NoiseGateEnabled: return GetBoolValue(config.noiseGate.Enabled, asText, false);
    case Role::NoiseGateThresholdDb: return config.noiseGate.ThresholdDb;
    case Role::TreeTitleOrId: return GetTreeTitleOrId();
    case Role::TreeType: return GetAbonentType(asText);
    case Role::Type: return QVariant::fromValue(GetEntryType());
    case Role::AbonentInGain: return config.inGain;
    case Role::AbonentOutGain: return config.outGain;
    case Role::AbonentAvailable: return GetBoolValue(abonent.available, asText, false);
    case Role::AbonentTitle: return config.title;
    case Role::AbonentTitleOrId: return GetTitleOrId();
    case Role::AbonentChannelScreensPerPage: return static_cast<qulonglong>(channelScreensPerPage);
    case Role::AbonentGlobalAutoMuteEnabled: return GetBoolValue(config.globalAutoMuteEnabled, asText, true);
    case Role::AbonentMatrixGroupName: return GetMatrixGroupName();
    case Role::AbonentHasChannelSlots: return GetBoolValue(hasChannelSlots, asText, true);
    case Role::IcomSelfUsedInAutomation: return usedInAutomationAggregated;
    // Answered with an empty value on purpose of the switch order: without this case the role
    // would fall to the default branch and be asked of the device.
    case Role::IcomSelfUsedInAutomationSmNames: return {};
    default: return parentLevels != 0 ? device->Data(role, parentLevels - 1, asText) : QVariant();
  }
}

// The partner's mode mirrors the abonent's: one that only has an input needs a partner in Out
// mode, and one that only has an output needs In. No value means that the audio mode does not
// narrow the choice to one.
std::optional<IntercomIoMode> AbonentEntry::CheckGetTheOnlyAcceptablePartnerIoMode() const {
  const TolvaneCommon::EAudioIoMode mode = AudioIoModeConv.Backward(abonent.audioIoMode);
  if (TolvaneCommon::IsAudioIoModeInputOnly(mode)) return IntercomIoMode::Out;
  if (TolvaneCommon::IsAudioIoModeOutputOnly(mode)) return IntercomIoMode::In;
  return std::nullopt;
}

// Returns a reference into the entry's own record, so it is good only while the entry lives and
// its title and id are not changed. Copy it to keep it longer.
const QString& AbonentEntry::GetTitleOrId() const {
  return abonent.config.title.isEmpty() ? abonent.id : abonent.config.title;
}

// Only a Kp4xx panel with exactly one abonent merges both names into one row. Format 1 shows the
// device, 2 the abonent, and any other value both, as in "Panel 7 : Studio".
QString AbonentEntry::GetTreeTitleOrId() const {
  if (!(device->isKp4xx && device->abonents.size() == 1)) return GetTitleOrId();
  switch (titleFormatting) {
    case 1: return device->GetTitleOrId();
    case 2: return GetTitleOrId();
    default: return device->GetTitleOrId() + QStringLiteral(" : ") + GetTitleOrId();
  }
}

QString AbonentEntry::GetGroupAndTitleOrId() const {
  const QString title = GetTitleOrId();
  // Without a title there is nothing to prefix, so a lone "Group: " is never produced.
  if (title.isEmpty()) return title;
  const QString group = GetMatrixGroupName();
  // Both values are passed in one arg call, which replaces the markers in a single pass. Chained
  // calls would substitute again inside a group name that itself contains "%2".
  return group.isEmpty() ? title : QStringLiteral("%1: %2").arg(group, title);
}

// Sets the format GetTreeTitleOrId reads: 0 for both names, 1 for the device's, 2 for the
// abonent's. If both flags are false the former format stays, so the row is not left without a
// name.
void AbonentEntry::UpdateTitleFormatting(bool showDeviceName, bool showAbonentName) {
  if (!device->isKp4xx) return;
  if (showDeviceName) titleFormatting = showAbonentName ? 0 : 1;
  else if (showAbonentName) titleFormatting = 2;
}

// A DECT abonent is typed by its unit. Any other is typed by its device, but only if the device
// always has one abonent; otherwise the device's type would say nothing about the single abonent,
// and the value is empty.
QVariant AbonentEntry::GetAbonentType(bool asText) const {
  if (device->device.deviceType == UiDeviceType::DECT)
    if (const auto* dect = std::get_if<AbonentDectSpecific>(&abonent.config.specific))
      return GetEnumValue(dect->dectUnitType, asText);
  if (device->alwaysOneAbonent) return GetEnumValue(device->device.deviceType, asText);
  return {};
}

QString AbonentEntry::GetMatrixGroupName() const {
  // The group is held through a handle, not owned; a null result covers both no group and a group
  // that is gone, and gives an empty name.
  const MatrixGroupEntry* group = matrixGroup.Get();
  return group ? group->record.name : QString();
}

// Shows just the levels that the audio mode has: one direction for the in and out modes, left and
// right for stereo. A mode outside the list gives an empty text.
QString AbonentEntry::GetVuText() const {
  const auto n = [](float level) { return static_cast<double>(level); };
  const Abonent& a = abonent;
  switch (a.audioIoMode) {
    case AudioIoMode::Default:
    case AudioIoMode::MonoIo: return QStringLiteral("In: %1, Out: %2").arg(n(a.inLevel)).arg(n(a.outLevel));
    case AudioIoMode::MonoIn: return QStringLiteral("In: %1").arg(n(a.inLevel));
    case AudioIoMode::MonoOut: return QStringLiteral("Out: %1").arg(n(a.outLevel));
    case AudioIoMode::StereoIo:
      return QStringLiteral("In: Left: %1, Right: %2 Out: Left: %3, Right: %4")
          .arg(n(a.inLevel))
          .arg(n(a.inLevelStereoSecond))
          .arg(n(a.outLevel))
          .arg(n(a.outLevelStereoSecond));
    case AudioIoMode::StereoIn:
      return QStringLiteral("Left: %1, Right: %2").arg(n(a.inLevel)).arg(n(a.inLevelStereoSecond));
    case AudioIoMode::StereoOut:
      return QStringLiteral("Left: %1, Right: %2").arg(n(a.outLevel)).arg(n(a.outLevelStereoSecond));
    default: return {};
  }
}

// The base of the abonent's walks: channel keys first, then free keys, until the visitor returns
// true. The result tells whether it was stopped. The visitor must not add or remove keys, since
// the lists are being iterated.
bool AbonentEntry::EnumerateSlotsUntil(const std::function<bool(const SlotEntry&)>& visit) const {
  for (const SlotEntry& slot : channelSlots)
    if (visit(slot)) return true;
  for (const SlotEntry& slot : freeSlots)
    if (visit(slot)) return true;
  return false;
}

void AbonentEntry::EnumerateSlots(const std::function<void(const SlotEntry&)>& visit) const {
  // The visitor wrapped here answers false each time, so the stopping walk runs through to the
  // end. The other Enumerate methods without Until do the same.
  EnumerateSlotsUntil([&](const SlotEntry& slot) {
    visit(slot);
    return false;
  });
}

// Visits the in, out and two-way node of each key in that order; the chained "or" ends the walk at
// the first node that is accepted.
bool AbonentEntry::EnumerateSlotIoNodesUntil(const std::function<bool(const SlotIoNodeEntry&)>& visit) const {
  return EnumerateSlotsUntil(
      [&](const SlotEntry& slot) { return visit(slot.inNode) || visit(slot.outNode) || visit(slot.ioNode); });
}

void AbonentEntry::EnumerateSlotIoNodes(const std::function<void(const SlotIoNodeEntry&)>& visit) const {
  EnumerateSlotIoNodesUntil([&](const SlotIoNodeEntry& node) {
    visit(node);
    return false;
  });
}

bool AbonentEntry::EnumerateSlotsInConnectionsUntil(
    const std::function<bool(const SlotInConnectionEntry&)>& visit) const {
  // Every notification of an abonent asks, and most abonents hold no end or a few: the count
  // skips the walk and ends it at the last end.
  std::size_t left = slotsInConnectionCount;
  // Counts the end off before the visit, so that the remaining number is right whether or not the
  // visitor stops.
  const auto inNode = [&](const SlotIoNodeEntry& node) {
    for (const SlotInConnectionEntry& entry : node.slotsInConnection) {
      --left;
      if (visit(entry)) return true;
    }
    return false;
  };
  const auto inSlot = [&](const SlotEntry& slot) {
    return inNode(slot.inNode) || inNode(slot.outNode) || inNode(slot.ioNode);
  };
  // The remaining count is tested between keys, so a key once begun is finished. With two ends,
  // both on the first key, the walk stops before the second. slotsInConnectionCount must therefore
  // match the ends really held: too small a value would leave ends unvisited.
  for (const auto* keys : {&channelSlots, &freeSlots})
    for (auto slot = keys->begin(); left > 0 && slot != keys->end(); ++slot)
      if (inSlot(*slot)) return true;
  return false;
}

void AbonentEntry::EnumerateSlotsInConnections(const std::function<void(const SlotInConnectionEntry&)>& visit) const {
  EnumerateSlotsInConnectionsUntil([&](const SlotInConnectionEntry& entry) {
    visit(entry);
    return false;
  });
}

// Visits each connection member of this abonent once. Several keys may take part through the same
// member, so the addresses already met are kept in a set; ends whose member cannot be reached are
// passed over.
bool AbonentEntry::EnumerateConnectionsUntil(const std::function<bool(const IcomAbonentEntry&)>& visit) const {
  std::set<const IcomAbonentEntry*> seen;
  return EnumerateSlotsInConnectionsUntil([&](const SlotInConnectionEntry& entry) {
    const IcomAbonentEntry* member = entry.GetSelfInConnection();
    if (member == nullptr || !seen.insert(member).second) return false;
    return visit(*member);
  });
}

void AbonentEntry::EnumerateConnections(const std::function<void(const IcomAbonentEntry&)>& visit) const {
  EnumerateConnectionsUntil([&](const IcomAbonentEntry& member) {
    visit(member);
    return false;
  });
}

bool AbonentEntry::HasAnyConnections() const {
  return EnumerateConnectionsUntil([](const IcomAbonentEntry&) { return true; });
}

// Finds the member by which the abonent takes part in the group, or null. Partner connections are
// skipped even if their id matches. The member belongs to its connection, so the pointer must not
// outlive it.
const IcomAbonentEntry* AbonentEntry::GetSelfInGroup(const QString& groupId) const {
  const IcomAbonentEntry* found = nullptr;
  EnumerateConnectionsUntil([&](const IcomAbonentEntry& member) {
    if (!member.connection->IsGroup() || member.connection->record.id != groupId) return false;
    found = &member;
    return true;
  });
  return found;
}

// Going through a set yields each id once and in ascending order, even if the abonent is a member
// of one connection twice. With partnerOnly, groups are left out.
QStringList AbonentEntry::GetAllIcomConnectionIds(bool partnerOnly) const {
  std::set<QString> ids;
  EnumerateConnections([&](const IcomAbonentEntry& member) {
    if (!partnerOnly || !member.connection->IsGroup()) ids.insert(member.connection->record.id);
  });
  return QStringList(ids.begin(), ids.end());
}

// Collects this abonent's own ends whose opposite member is the given abonent. Groups contribute
// nothing, because a member of a group has no partner entry. The pointers hold only until the
// connections or keys change.
std::set<const SlotInConnectionEntry*> AbonentEntry::GetSlotsInPartnerConnectionsWithAbonent(
    const QString& abonentId) const {
  std::set<const SlotInConnectionEntry*> found;
  EnumerateSlotsInConnections([&](const SlotInConnectionEntry& entry) {
    const IcomAbonentEntry* member = entry.GetSelfInConnection();
    const IcomAbonentEntry* partner = member ? member->GetPartnerEntry() : nullptr;
    if (partner && partner->info.abonentId == abonentId) found.insert(&entry);
  });
  return found;
}

// Returns the first button in the layout that still exists and is of the free type. Null stands
// for an unknown layout as well as for one without such a button.
MatrixButtonEntry* AbonentEntry::GetFreeSlotButtonPtrInLayout(const std::wstring& layoutId) const {
  const auto it = layoutButtons.find(layoutId);
  if (it == layoutButtons.end()) return nullptr;
  for (const EntryRef<MatrixButtonEntry>& cell : it->second)
    if (MatrixButtonEntry* button = cell.Get(); button && button->GetSlotType() == SlotType::Free) return button;
  return nullptr;
}

// The role and mode come from the device's trunk part, so all three must agree: trunk core type,
// master role and proxy mode. A missing trunk part gives false.
bool AbonentEntry::isMasterProxyTrunkAbonent() const {
  if (device->coreType != CoreType::Trunk) return false;
  const auto* trunk = std::get_if<DeviceTrunkSpecific>(&device->device.specific);
  return trunk && trunk->role == TrunkRole::Master && trunk->operationMode == TrunkOperationMode::Proxy;
}

// Zero is returned both for a device that is no gateway and for an abonent without the gateway's
// specific part.
int AbonentEntry::GetBoardType() const {
  if (!device->isGateway) return 0;
  const auto* gateway = std::get_if<AbonentKp404Specific>(&abonent.config.specific);
  return gateway ? static_cast<int>(gateway->boardType) : 0;
}

// On KP412-like devices the state is split between device and abonent, and the device combines the
// two; elsewhere the abonent's own settings are enough.
Kp4xxVolumeOffState AbonentEntry::GetVolumeOffState() const {
  return device->isKp412Like ? device->GetVolumeOffState() : abonent.config.GetVolumeOffState();
}

// Picks the icon from the audio mode and the levels, and returns true only if it differs from the
// stored one. With MonoIo, in at -30 and out at -90, only the input is active and the icon becomes
// DialogueInSignal.
bool AbonentEntry::UpdateVuIndicatorState() {
  const Abonent& a = abonent;
  const bool in = Active(a.inLevel), out = Active(a.outLevel);
  const bool in2 = Active(a.inLevelStereoSecond), out2 = Active(a.outLevelStereoSecond);
  const auto pick = [](bool first, bool second, VuIconValue both, VuIconValue onlyFirst, VuIconValue onlySecond,
                       VuIconValue none) {
    return first && second ? both : first ? onlyFirst : second ? onlySecond : none;
  };
  VuIconValue icon = VuIconValue::None;
  switch (a.audioIoMode) {
    case AudioIoMode::Default:
    case AudioIoMode::MonoIo:
      icon = pick(in, out, VuIconValue::ListeningTalking, VuIconValue::DialogueInSignal, VuIconValue::DialogueOutSignal,
                  VuIconValue::ListeningTalkingIdle);
      break;
    case AudioIoMode::MonoIn: icon = in ? VuIconValue::MonoInSignal : VuIconValue::MonoInIdle; break;
    case AudioIoMode::MonoOut: icon = out ? VuIconValue::MonoOutSignal : VuIconValue::MonoOutIdle; break;
    case AudioIoMode::StereoIo:
      // Here the two halves of the icon are directions, so left and right are joined first: a
      // signal on either side is enough. The one-way stereo modes below use the halves for left
      // and right instead.
      icon = pick(in || in2, out || out2, VuIconValue::StereoIOInSignalOutSignal, VuIconValue::StereoIOInSignalOutIdle,
                  VuIconValue::StereoIOInIdleOutSignal, VuIconValue::StereoIOInIdleOutIdle);
      break;
    case AudioIoMode::StereoIn:
      icon = pick(in, in2, VuIconValue::StereoInLeftSignalRightSignal, VuIconValue::StereoInLeftSignalRightIdle,
                  VuIconValue::StereoInLeftIdleRightSignal, VuIconValue::StereoInLeftIdleRightIdle);
      break;
    case AudioIoMode::StereoOut:
      icon = pick(out, out2, VuIconValue::StereoOutLeftSignalRightSignal, VuIconValue::StereoOutLeftSignalRightIdle,
                  VuIconValue::StereoOutLeftIdleRightSignal, VuIconValue::StereoOutLeftIdleRightIdle);
      break;
    default: break;
  }
  if (icon == abonent.vuIcon) return false;
  abonent.vuIcon = icon;
  return true;
}

// Recomputes the abonent's error text and flag and returns true only if either changed.
// DeviceEntry::CheckUpdateAbonentErrors copies these stored values, so this must run before it.
bool AbonentEntry::CheckUpdateErrors() {
  QString text;
  if (device->device.deviceType == UiDeviceType::SipProxy)
    if (const auto* sip = std::get_if<AbonentSipProxySpecific>(&abonent.config.specific);
        sip && sip->sipStatus == SipStatus::SipRegError)
      text = kSipRegistrationError.Get() + QLatin1Char('\n');
  // A later message replaces the earlier one.
  if (!IsIdValid(abonent.id)) text = kInvalidId.Get() + QLatin1Char('\n');
  const bool hasErrors = !text.isEmpty();
  text = WithoutLastChar(text);
  if (hasErrors == abonent.hasErrors && text == abonent.errorText) return false;
  abonent.hasErrors = hasErrors;
  abonent.errorText = text;
  return true;
}

void AbonentEntry::UpdateUsedInAutomationAggregated() {
  usedInAutomationAggregated = false;
  for (auto* list : {&channelSlots, &freeSlots})
    for (SlotEntry& slot : *list)
      if (slot.UpdateUsedInAutomationAggregated()) usedInAutomationAggregated = true;
}

// Signals the change from the device down to the keys. Only objects that are currently held are
// told; none is created for the purpose.
void AbonentEntry::OnConnectionsChanged() {
  if (DeviceObject* object = device->GetHeldObject()) emit object->connectionsChanged();
  if (AbonentObject* object = GetHeldObject()) emit object->connectionsChanged();
  for (auto* list : {&channelSlots, &freeSlots})
    for (SlotEntry& slot : *list)
      if (SlotObject* object = slot.GetHeldObject()) emit object->connectionsChanged();
}

// The link is two-sided, so the other abonent's handle is reset first, while it can still be
// reached through this one. Calling it without a link does nothing.
void AbonentEntry::UnlinkTrunk() {
  if (AbonentEntry* other = linkedTrunkAbonent.Get()) other->linkedTrunkAbonent.Reset();
  linkedTrunkAbonent.Reset();
}

void AbonentEntry::DeleteSelfFromMatrixGroup() {
  if (MatrixGroupEntry* group = matrixGroup.Get()) group->DeleteAbonent(*this);
}

// Fills in only the abonent's and the device's id, which name the target; the caller adds the
// fields it wants to send.
std::shared_ptr<RestApi::Abonent> AbonentEntry::CreateRestAbonent() const {
  auto rest = std::make_shared<RestApi::Abonent>();
  rest->Id = qToStdWString(abonent.id);
  rest->DeviceId = qToStdWString(device->device.deviceId);
  return rest;
}

std::shared_ptr<RestApi::OperatorAbonentChangeRequest> AbonentEntry::CreateRestOperatorAbonentChangeRequest() const {
  auto request = std::make_shared<RestApi::OperatorAbonentChangeRequest>();
  request->Id = qToStdWString(abonent.id);
  request->DeviceId = qToStdWString(device->device.deviceId);
  return request;
}

// ---- device

DeviceEntry::DeviceEntry(const RestApi::Device& rest, std::uint64_t index_)
    : IntercomBaseEntry(EntryType::Device),
      device(rest),
      state(rest),
      index(index_),
      coreType(DeviceTypeConv.Backward(device.deviceType)),
      isKp4xx(Tolvane::Core::IsDeviceTypeKp4xx(coreType)),
      isKp412Like(TolvaneCommon::IsDeviceTypeKp412Like(coreType)),
      isGateway(Tolvane::Core::IsGatewayDevice(coreType)),
      alwaysOneAbonent(TolvaneCommon::DeviceAlwaysHasOneAbonent(coreType)),
      hasHeadset(TolvaneCommon::DeviceHasHeadset(coreType)),
      isServiceDevice(CheckIsServiceDevice(device)),
      isSelectorDevice(TolvaneCommon::IsSelectorDevice(coreType)),
      isKp4xxEmulator(CheckIsKp4xxDeviceEmulator(device)),
      canSetPageNames(Tolvane::Core::CanSetPageNames(coreType)) {}

// Destroys the abonents while the device's other members still exist. Each abonent points back to
// this device, and its destructor runs group and trunk code, so they should not be left to the
// implicit destruction of members.
DeviceEntry::~DeviceEntry() { abonents.clear(); }

QVariant DeviceEntry::Data(Role role, int, bool asText) const {
  // The kind parts are looked up only by the roles that read them: most cells read none.
  const auto panel = [this] { return isKp4xx ? GetBaseKp4xxSpecificConfig(device.specific) : nullptr; };
  const auto kp412 = [this] { return isKp412Like ? GetBaseKp412SpecificConfig(device.specific) : nullptr; };
  // Null unless the kind always has one abonent and that abonent is present. The abonent roles
  // further down then answer through the device row.
  const AbonentEntry* single = alwaysOneAbonent && abonents.size() == 1 ? &abonents.front() : nullptr;
  // The device is the top row, so the number of parent levels is ignored and an unknown role ends
  // in an empty value.
  switch (role) {
    case Role::Id:
    case Role::TreeId:
    case Role::DeviceId: return device.deviceId;
    case Role::ChannelInGain: return GetMaxAbsGain(channelInGain);
    case Role::ChannelOutGain: return GetMaxAbsGain(channelOutGain);
    case Role::VuIndicator: return QVariant::fromValue(static_cast<VuIconValue>(device.vuIndicatorState));
    case Role::TestMode: return static_cast<unsigned>(device.testModeAboAggregated);
    case Role::PflType: return static_cast<unsigned>(device.pflTypeAboAggregated);
    case Role::SpecificIcon: return 0u;
    case Role::VolumeOffStateIcon: return GetAbonentsAggregatedVolumeOffState();
    case Role::WorkError: return device.hasErrors;
    case Role::WorkErrorDesc: return device.errorsText;
    case Role::Comment: return device.comment;
    case Role::Controlled: return device.anyAbonentControlled;
    case Role::Enabled:
    case Role::DeviceEnabled: return GetBoolValue(device.enabled, asText, false);
    case Role::TreeTitleOrId:
      // Matches the default format of AbonentEntry::GetTreeTitleOrId, but ignores the abonent's
      // titleFormatting.
      if (isKp4xx && abonents.size() == 1)
        return GetTitleOrId() + QStringLiteral(" : ") + abonents.front().GetTitleOrId();
      return GetTitleOrId();
    case Role::TreeType:
    case Role::DeviceType: return GetEnumValue(device.deviceType, asText);
    case Role::Type: return QVariant::fromValue(GetEntryType());
    case Role::DeviceAbonentsCount: return static_cast<unsigned>(abonents.size());
    case Role::DeviceTitle: return device.title;
    case Role::DeviceError: return device.errorMsg;
    case Role::DeviceSoftVersion: return device.version.buildVersion;
    case Role::DeviceVersion: return device.version.hardwareFirmware;
    case Role::DeviceFPVersion: return device.version.frontPanelFirmware;
    case Role::DeviceUseOwnRtpQueueParams: return GetBoolValue(device.useOwnRtpQueueParams, asText, true);
    case Role::DeviceAlwaysOneAbonent: return GetBoolValue(alwaysOneAbonent, asText, false);
    case Role::DeviceIsGateway: return isGateway;
    case Role::DeviceIsKp4xx: return isKp4xx;
    case Role::DeviceIsKp412Like: return isKp412Like;
    case Role::DeviceSlotsPerPage: return static_cast<int>(TolvaneCommon::SlotsPerPage(coreType));
    case Role::DeviceConnectionState: return GetEnumValue(state.connectionState, asText);
    case Role::DeviceConnectionStateA1: return static_cast<int>(state.connectionStateA1);
    case Role::DeviceConnectionStateA2: return static_cast<int>(state.connectionStateA2);
    case Role::DeviceConnectionStateB1: return static_cast<int>(state.connectionStateB1);
    case Role::DeviceConnectionStateB2: return static_cast<int>(state.connectionStateB2);
    case Role::DeviceLAN1: return state.ipAddr;
    case Role::DeviceLAN2: return state.ipAddr2;
    case Role::DeviceServerRtpPort: return static_cast<unsigned>(state.serverRtpPort);
    case Role::DeviceMacAddr: return state.macAddr;
    case Role::DeviceMacAddr2: return state.macAddr2;
    case Role::DeviceClientRtpStreamState: return static_cast<int>(state.rtpStreamStateClientSide);
    case Role::DeviceServerRtpStreamState: return static_cast<int>(state.rtpStreamStateServerSide);
    case Role::DeviceHasRtpStreamInfo: return static_cast<int>(HasRtpStreamInfo());
    case Role::DeviceKp4xxCurrentPage:
      // The page is stored from zero and shown to people from one: page 0 reads as 1 when text is
      // asked for.
      if (const auto* p = panel()) return asText ? p->currentPage + 1u : p->currentPage;
      return {};
    case Role::DeviceKp4xxUseScreensaver:
      if (const auto* p = panel()) return GetBoolValue(p->screensaver.useScreensaver, asText, true);
      return {};
    case Role::DeviceKp4xxForcedScreensaver:
      if (const auto* p = panel()) return GetBoolValue(p->screensaver.forcedScreensaver, asText, true);
      return {};
    case Role::DeviceKp4xxRemoteControlled: return device.kp4xxRemoteControlled;
    case Role::DeviceKp412UseHeadset:
      if (const auto* k = kp412()) return GetBoolValue(k->useHeadset, asText, true);
      return {};
    case Role::DeviceKp412HideMissedCallTime:
      if (const auto* k = kp412()) return GetBoolValue(k->hideMissedCallTime != 0, asText, true);
      return {};
    case Role::DeviceKp412AllowChangeIoDevice:
      if (const auto* k = kp412()) return GetBoolValue(k->allowChangeIoDevice, asText, true);
      return {};
    case Role::DeviceKp412SpeakerVolume:
      // The panel keeps separate gains for headset and built-in speaker; the value shown is the
      // one of the output in use. The microphone role below follows the same switch.
      if (const auto* k = kp412()) return k->useHeadset ? k->headsetSpeakerGain : k->deviceSpeakerGain;
      return {};
    case Role::DeviceKp412MicVolume:
      if (const auto* k = kp412()) return k->useHeadset ? k->headsetMicGain : k->deviceMicGain;
      return {};
    case Role::AbonentId: return single ? QVariant(single->abonent.id) : QVariant();
    case Role::AbonentTitleOrId: return single ? QVariant(single->GetTitleOrId()) : QVariant();
    case Role::IcomSelfUsedInAutomation: return usedInAutomationAggregated;
    // Before a test state has been received, a default one is reported instead of an empty value.
    case Role::DeviceDiagTestState: return static_cast<unsigned>(diagTestState.value_or(Diagnostic::ETestState{}));
    default: return {};
  }
}

std::optional<IntercomIoMode> DeviceEntry::CheckGetTheOnlyAcceptablePartnerIoMode() const {
  if (alwaysOneAbonent && abonents.size() == 1) return abonents.front().CheckGetTheOnlyAcceptablePartnerIoMode();
  return std::nullopt;
}

const QString& DeviceEntry::GetTitleOrId() const { return device.title.isEmpty() ? device.deviceId : device.title; }

// Joins the activity of all abonents into one icon. Input on one abonent and output on another
// already count as both directions, after which further abonents cannot change the result and the
// loop ends.
bool DeviceEntry::UpdateVuIndicatorState() {
  bool anyIn = false, anyOut = false, both = false;
  for (const AbonentEntry& abonent : abonents) {
    const Abonent& a = abonent.abonent;
    const bool in = Active(a.inLevel) || Active(a.inLevelStereoSecond);
    const bool out = Active(a.outLevel) || Active(a.outLevelStereoSecond);
    anyIn = anyIn || in;
    anyOut = anyOut || out;
    if ((in && out) || (anyIn && anyOut)) {
      both = true;
      break;
    }
  }
  const VuIconValue icon = both     ? VuIconValue::ListeningTalking
                           : anyOut ? VuIconValue::DialogueOutSignal
                           : anyIn  ? VuIconValue::DialogueInSignal
                                    : VuIconValue::ListeningTalkingIdle;
  const auto value = static_cast<std::int32_t>(icon);
  if (value == device.vuIndicatorState) return false;
  device.vuIndicatorState = value;
  return true;
}

// Takes the mode of the first abonent, in list order, that is not Off; differing modes of later
// ones do not show. The held object is told to drop its value only after the new one is stored,
// and only on a change.
bool DeviceEntry::UpdateTestMode() {
  ETestMode mode = ETestMode::Off;
  for (const AbonentEntry& abonent : abonents)
    if (abonent.abonent.config.testMode != ETestMode::Off) {
      mode = abonent.abonent.config.testMode;
      break;
    }
  if (mode == device.testModeAboAggregated) return false;
  device.testModeAboAggregated = mode;
  if (DeviceObject* object = GetHeldObject()) object->resetTestModeAboAggregated();
  return true;
}

// Works as UpdateTestMode does: the first abonent whose type is not Off decides.
bool DeviceEntry::UpdatePflType() {
  PflType type = PflType::Off;
  for (const AbonentEntry& abonent : abonents)
    if (abonent.abonent.config.pflType != PflType::Off) {
      type = abonent.abonent.config.pflType;
      break;
    }
  if (type == device.pflTypeAboAggregated) return false;
  device.pflTypeAboAggregated = type;
  if (DeviceObject* object = GetHeldObject()) object->resetPflTypeAboAggregated();
  return true;
}

Kp4xxVolumeOffState DeviceEntry::GetVolumeOffState() const {
  const DeviceKp412Specific* kp412 = isKp412Like ? GetBaseKp412SpecificConfig(device.specific) : nullptr;
  if (kp412 == nullptr || abonents.empty()) return Kp4xxVolumeOffState::None;
  const auto d = static_cast<unsigned>(kp412->GetVolumeOffState());
  const auto a = static_cast<unsigned>(abonents.front().abonent.config.GetVolumeOffState());
  // The two states add up like separate switches, limited to 3. Device 1 and abonent 2 give 3,
  // device 0 and abonent 2 give 2; equal states are not added, so 1 and 1 stay 1.
  return static_cast<Kp4xxVolumeOffState>(d == a ? a : std::min(d + a, 3u));
}

// Sums the differing states of the abonents and ends at 3. States 1, 1 and 2 give 1, still 1, then
// 3; a state equal to the sum so far adds nothing.
unsigned DeviceEntry::GetAbonentsAggregatedVolumeOffState() const {
  unsigned sum = 0;
  for (const AbonentEntry& abonent : abonents) {
    const auto v = static_cast<unsigned>(abonent.abonent.config.GetVolumeOffState());
    if (v != 0 && v != sum) sum += v;
    if (sum > 2) return 3;
  }
  return sum;
}

// The order of the tests matters, as the first match decides. A trunk is told apart by the last
// character of its id; a trunk with an empty id passes on to the general answer, All.
RtpStreamInfo DeviceEntry::HasRtpStreamInfo() const {
  if (coreType == CoreType::SipProxy || coreType == CoreType::DECT) return RtpStreamInfo::None;
  if (isKp4xx) return RtpStreamInfo::Server;
  if (coreType == CoreType::Trunk && !device.deviceId.isEmpty())
    return device.deviceId.endsWith(QLatin1Char('X')) ? RtpStreamInfo::Server : RtpStreamInfo::None;
  return RtpStreamInfo::All;
}

void DeviceEntry::UpdateUsedInAutomationAggregated() {
  usedInAutomationAggregated = false;
  for (AbonentEntry& abonent : abonents) {
    // Must run for each abonent, since it also refreshes the flags of the abonent and its keys;
    // hence no early exit.
    abonent.UpdateUsedInAutomationAggregated();
    if (abonent.usedInAutomationAggregated) usedInAutomationAggregated = true;
  }
}

// Returns the connection gain farthest from zero, with its sign, and computes it only when the
// cache is dirty. Gains of 3, -6 and 6 give -6, because an equal magnitude does not replace the
// first one found.
QVariant DeviceEntry::GetMaxAbsGain(const CachedValue& cache) const {
  if (!cache.dirty) return cache.value;
  const bool in = cache.role == Role::ChannelInGain;
  // A cache for another role gives an empty value and stays dirty, so nothing is stored for it.
  if (!in && cache.role != Role::ChannelOutGain) return {};
  float largest = 0.0f;
  for (const AbonentEntry& abonent : abonents)
    abonent.EnumerateConnections([&](const IcomAbonentEntry& member) {
      if (!member.intercomInfo) return;
      const float gain = in ? member.intercomInfo->info.inGain : member.intercomInfo->info.outGain;
      if (std::fabs(gain) > std::fabs(largest)) largest = gain;
    });
  // The caches are the entry's own (mutable) members: reading fills them.
  auto& own = const_cast<CachedValue&>(cache);
  // No connections and gains that are all zero look the same to the caller: an empty value, so the
  // cell stays blank.
  own.value = largest == 0.0f ? QVariant() : QVariant(largest);
  own.dirty = false;
  return own.value;
}

// The one place where a device's errors are stored. It compares flag and text with the old ones,
// so the true that both check methods pass on means a visible change.
bool DeviceEntry::StoreErrors(bool hasErrors, QString text) {
  if (hasErrors == device.hasErrors && text == device.errorsText) return false;
  device.hasErrors = hasErrors;
  device.errorsText = std::move(text);
  return true;
}

// Builds the device's own errors from scratch, without those of its abonents;
// CheckUpdateAbonentErrors adds them afterwards. The network checks are made only when the device
// is not disconnected, as they would otherwise just repeat that fault.
bool DeviceEntry::CheckUpdateErrors(const ServerConfig& activeServer) {
  using State = DeviceConnectionState;
  QString text;
  if (!IsIdValid(device.deviceId)) text += kInvalidDeviceId.Get() + QLatin1Char('\n');
  if (state.connectionState == State::Disconnected) {
    text += kNotConnected.Get() + QLatin1Char('\n');
  } else {
    // A network counts as used if the client has an address on it that is not loopback, which is
    // recognised by the leading 127.
    const auto onNetwork = [](const QString& address) {
      return !address.isEmpty() && !address.startsWith(QLatin1String("127"));
    };
    const bool net1 = onNetwork(state.clientRtpAddr);
    const bool net2 = onNetwork(state.clientRtpAddr2);
    // The states are named by server, A or B, and network, 1 or 2. They are sorted here into own
    // and other, as seen from the active server; a role other than A is treated as B.
    const bool isA = activeServer.RedundancyRole == ServerRedundancyRole::A;
    const State own2 = isA ? state.connectionStateA2 : state.connectionStateB2;
    const State other1 = isA ? state.connectionStateB1 : state.connectionStateA1;
    const State other2 = isA ? state.connectionStateB2 : state.connectionStateA2;
    // Looks only at networks the device really uses. With A active in redundancy, an address on
    // network 1 and B1 disconnected, the second server is reported missing. Outside redundancy
    // mode there is no such message.
    if (activeServer.OperationMode == ServerRunningMode::Redundancy &&
        ((net1 && other1 == State::Disconnected) || (net2 && other2 == State::Disconnected)))
      text += kNoSecondServer.Get() + QLatin1Char('\n');
    if (net2 && own2 == State::Disconnected) text += kNoSecondNetwork.Get() + QLatin1Char('\n');
  }
  const bool hasErrors = !text.isEmpty();
  return StoreErrors(hasErrors, WithoutLastChar(text));
}

// Appends the errors of the abonents to the text already stored on the device. It is meant to
// follow CheckUpdateErrors, which resets that text; run twice in a row, it would list the
// abonents' errors twice.
bool DeviceEntry::CheckUpdateAbonentErrors() {
  QString text = device.errorsText;
  bool hasErrors = device.hasErrors;
  // The stored text has lost its final line feed, so one is put back before the first abonent
  // line.
  if (!text.isEmpty()) text += QLatin1Char('\n');
  for (const AbonentEntry& abonent : abonents)
    if (abonent.abonent.hasErrors) {
      text +=
          kAbonent.Get() + abonent.abonent.id + QStringLiteral(" : ") + abonent.abonent.errorText + QLatin1Char('\n');
      hasErrors = true;
    }
  return StoreErrors(hasErrors, WithoutLastChar(text));
}

// Static and given the plain record, because the constructor calls it while the entry is still
// being set up. Only a Pandor device has a service type to pass on; other kinds, or one without
// its specific part, are judged with the default type.
bool DeviceEntry::CheckIsServiceDevice(const Device& device) {
  const CoreType core = DeviceTypeConv.Backward(device.deviceType);
  if (device.deviceType == UiDeviceType::Pandor)
    if (const auto* pandor = std::get_if<DevicePandorSpecific>(&device.specific))
      return Tolvane::Core::IsServiceDevice(core, PandorServiceTypeConv.Backward(pandor->serviceType));
  return Tolvane::Core::IsServiceDevice(core, Tolvane::Core::ServiceType{});
}

// The kind is tested first, and a panel without its specific part does not count as an emulator.
bool DeviceEntry::CheckIsKp4xxDeviceEmulator(const Device& device) {
  if (!Tolvane::Core::IsDeviceTypeKp4xx(DeviceTypeConv.Backward(device.deviceType))) return false;
  const DeviceKp4xxSpecific* panel = GetBaseKp4xxSpecificConfig(device.specific);
  return panel && panel->deviceClass == Kp4xxDeviceClass::Emulator;
}

}  // namespace TolVoder::Ui
