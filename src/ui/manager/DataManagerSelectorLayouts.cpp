// Selector panels keep, per connection, which of their keys shows which source abonent. The data
// manager mirrors the layout of a panel's connection on the panel abonent's keys, and turns a
// drop of layout keys into one device change holding all of the panel's layouts.
#include <utility>

#include "rest/DeviceRequests.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace {

// Null for a device whose specific part is of another model, so callers test the result before
// they read layouts.
const DeviceKp416SSpecific* SelectorPart(const DeviceEntry& device) {
  return std::get_if<DeviceKp416SSpecific>(&device.device.specific);
}

}  // namespace

// Turns a handle from the interface into a slot. Zero, a handle without a slot and a slot of a
// device no longer shown all give null.
SlotEntry* IntercomDataManager::ShownSlot(qulonglong handle) const {
  if (handle == 0) return nullptr;
  SlotEntry* slot = EntryBase::GetSlot(handle, true);
  return slot != nullptr && IsShown(*slot) ? slot : nullptr;
}

// Puts the connection's layout on the panel's keys. With resetTree the keys are cleared first and
// the panel's rows reset at the end; without it the layout is merged into what the keys show and
// the tree is not told.
void IntercomDataManager::UpdateSelectorLayout(AbonentEntry* abonent, const IcomConnectionEntry& connection,
                                               bool resetTree) {
  if (abonent == nullptr) return;
  const DeviceKp416SSpecific* part = SelectorPart(*abonent->device);
  if (part == nullptr) return;
  const auto found = part->layouts.find(connection.record.id);
  // No layout stored for this connection: the keys keep what they show, and at most their rows are
  // reset.
  if (found == part->layouts.end()) {
    if (resetTree) m_devAboSlotTree->ResetAbonentChildren(*abonent);
    return;
  }
  if (resetTree)
    for (SlotEntry& slot : abonent->channelSlots) slot.selectorLayout.reset();
  for (const auto& [number, sourceId] : found->second) {
    SlotEntry* slot = KeyOf(*abonent, number);
    // A key the panel does not have shows nothing.
    if (slot == nullptr) continue;
    // Stays null when the source abonent is not a member of the connection; the key then shows the
    // source without a member.
    const IcomAbonentEntry* end = nullptr;
    for (const IcomAbonentEntry& member : connection.members)
      if (member.info.abonentId == sourceId) {
        end = &member;
        break;
      }
    // An unconnected source does not replace what a key already shows. A connected one keeps the
    // existing entry and renews just its member handle below.
    if (end == nullptr && slot->selectorLayout) continue;
    if (!slot->selectorLayout) {
      // A source abonent that is not known is shown by its id.
      const AbonentEntry* source = GetAbonentEntryById(sourceId);
      slot->selectorLayout = std::make_unique<SelectorLayoutEntry>(
          *slot, source != nullptr ? source->GetTitleOrId() : sourceId, connection.record.id);
    }
    // Left unset for an unconnected source. deleteSelectorLayouts relies on this: it removes only
    // keys whose member handle has no cell.
    if (end != nullptr) slot->selectorLayout->member = end->GetHandle();
  }
  if (resetTree) m_devAboSlotTree->ResetAbonentChildren(*abonent);
}

void IntercomDataManager::SelectorLayoutOf(const IcomConnectionEntry& connection, bool resetTree) {
  // The last member on a selector panel names the panel.
  AbonentEntry* panel = nullptr;
  for (const IcomAbonentEntry& member : connection.members)
    if (AbonentEntry* abonent = member.GetAbonentEntry(); abonent != nullptr && abonent->device->isSelectorDevice)
      panel = abonent;
  // Without a selector panel among the members, panel is null and the call does nothing.
  UpdateSelectorLayout(panel, connection, resetTree);
}

void IntercomDataManager::UpdateSelectorLayoutByDevice(const QString& deviceId) {
  DeviceEntry* device = GetDeviceEntryById(deviceId);
  if (device == nullptr || device->abonents.empty()) return;
  const DeviceKp416SSpecific* part = SelectorPart(*device);
  if (part == nullptr) return;
  // A panel shows one connection at a time: the first of its layouts, in map order, whose
  // connection is known wins, and it goes on the device's first abonent.
  for (const auto& [connectionId, keys] : part->layouts)
    if (IcomConnectionEntry* connection = GetIcomConnectionEntryById(connectionId)) {
      UpdateSelectorLayout(&device->abonents.front(), *connection, true);
      return;
    }
}

void IntercomDataManager::UpdateSelectorLayoutByConnection(const QString& connectionId) {
  IcomConnectionEntry* connection = GetIcomConnectionEntryById(connectionId);
  if (connection == nullptr) return;
  // The first member on a selector panel is taken here, while SelectorLayoutOf takes the last.
  for (IcomAbonentEntry& member : connection->members)
    if (AbonentEntry* abonent = member.GetAbonentEntry(); abonent != nullptr && abonent->device->isSelectorDevice) {
      UpdateSelectorLayout(abonent, *connection, true);
      return;
    }
}

void IntercomDataManager::ClearSelectorLayout(AbonentEntry& abonent) {
  for (SlotEntry& slot : abonent.channelSlots) slot.selectorLayout.reset();
  m_devAboSlotTree->ResetAbonentChildren(abonent);
}

// Sends the complete set of the panel's layouts, so callers pass the untouched connections along
// with the changed one.
int IntercomDataManager::ChangeSelectorLayout(const SelectorLayouts& layouts, const std::wstring& deviceId) {
  auto request = std::make_shared<RestApi::DeviceChangeRequest>();
  request->Id = deviceId;
  // Only the layouts: a default part would also carry the panel's mute permissions as false and
  // reset them on the server whenever a key is moved.
  auto& part = request->ModelSpecific.emplace<RestApi::DeviceKp416SSpecific>(
      RestApi::DeviceKp412Specific::Blank<RestApi::DeviceKp416SSpecific>());
  part.Layouts = layouts;
  return SendDeviceChange(std::move(request));
}

bool IntercomDataManager::isSelectorLayoutSlot(qulonglong entry_base_ptr) const {
  const SlotEntry* slot = ShownSlot(entry_base_ptr);
  return slot != nullptr && slot->abonent->device->isSelectorDevice;
}

// Tells whether a drop may be offered: two different shown slots of the same abonent on a selector
// panel. It does not look at the layout; manageSelectorLayout checks that the source key carries
// one.
bool IntercomDataManager::checkCanSelectorLayoutManage(qulonglong entry_src_ptr, qulonglong entry_dst_ptr) const {
  if (entry_src_ptr == entry_dst_ptr) return false;
  const SlotEntry* source = ShownSlot(entry_src_ptr);
  const SlotEntry* target = ShownSlot(entry_dst_ptr);
  if (source == nullptr || target == nullptr || !source->abonent->device->isSelectorDevice) return false;
  return source->abonent->abonent.id == target->abonent->abonent.id;
}

// Moves or swaps keys within one connection's layout. With keys 3:A and 5:B, dropping 3 on 5 gives
// 3:B and 5:A; dropping 3 on an empty 7 gives 5:B and 7:A. The shown keys are not touched here,
// only the request is sent.
void IntercomDataManager::manageSelectorLayout(qulonglong entry_src_ptr, qulonglong entry_dst_ptr) {
  const SlotEntry* source = ShownSlot(entry_src_ptr);
  const SlotEntry* target = ShownSlot(entry_dst_ptr);
  if (source == nullptr || target == nullptr || !source->selectorLayout) return;
  const DeviceEntry& device = *source->abonent->device;
  const DeviceKp416SSpecific* part = SelectorPart(device);
  if (!device.isSelectorDevice || part == nullptr || source->abonent->abonent.id != target->abonent->abonent.id) return;
  const QString& connectionId = source->selectorLayout->connectionId;
  if (part->layouts.find(connectionId) == part->layouts.end()) return;
  SelectorLayouts layouts = DeviceKp416SSpecific::ConvertLayouts(part->layouts);
  // The connection was found in the panel's layouts above; otherwise this look-up would add an
  // empty layout to the request.
  std::map<unsigned, std::wstring>& keys = layouts[QtCommon::qToStdWString(connectionId)];
  const auto from = keys.find(static_cast<unsigned>(source->index));
  if (from == keys.end()) return;
  const auto to = static_cast<unsigned>(target->index);
  // A target that shows a key must have it in this same layout, otherwise there is nothing to swap
  // with and the drop is given up.
  if (target->selectorLayout) {
    const auto other = keys.find(to);
    if (other == keys.end()) return;
    std::swap(from->second, other->second);
  } else {
    // The value is taken out before the erase, which ends the iterator it is read through.
    std::wstring moved = std::move(from->second);
    keys.erase(from);
    keys[to] = std::move(moved);
  }
  ChangeSelectorLayout(layouts, QtCommon::qToStdWString(device.device.deviceId));
}

// Removes unconnected keys from one layout. The first entry that qualifies fixes the panel and the
// connection, and entries of others are passed over, since one request changes one device.
void IntercomDataManager::deleteSelectorLayouts(const QList<quint64>& entries) {
  // A key whose abonent is no member of the layout's connection.
  const auto unconnected = [this](quint64 handle) -> const SlotEntry* {
    const SlotEntry* slot = ShownSlot(handle);
    if (slot == nullptr || !slot->selectorLayout || slot->selectorLayout->member.HasCell()) return nullptr;
    const DeviceKp416SSpecific* part = SelectorPart(*slot->abonent->device);
    if (part == nullptr || part->layouts.find(slot->selectorLayout->connectionId) == part->layouts.end())
      return nullptr;
    return slot;
  };
  const SlotEntry* first = nullptr;
  for (const quint64 handle : entries)
    if ((first = unconnected(handle)) != nullptr) break;
  if (first == nullptr) return;
  const QString& connectionId = first->selectorLayout->connectionId;
  const DeviceEntry& device = *first->abonent->device;
  SelectorLayouts layouts = DeviceKp416SSpecific::ConvertLayouts(SelectorPart(device)->layouts);
  std::map<unsigned, std::wstring>& keys = layouts[QtCommon::qToStdWString(connectionId)];
  bool removed = false;
  for (const quint64 handle : entries) {
    const SlotEntry* slot = unconnected(handle);
    // Only keys of the same panel: another panel's layout of that connection is not in this request.
    if (slot == nullptr || slot->abonent->device != &device || slot->selectorLayout->connectionId != connectionId)
      continue;
    // A handle listed twice erases nothing the second time; the request goes out if at least one
    // key really left the layout.
    removed |= keys.erase(static_cast<unsigned>(slot->index)) > 0;
  }
  if (removed) ChangeSelectorLayout(layouts, QtCommon::qToStdWString(device.device.deviceId));
}

}  // namespace TolVoder::Ui
