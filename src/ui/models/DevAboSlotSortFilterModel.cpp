/*
 * Decides which devices, abonents and slots of a tree are shown and in what order, and starts
 * exports of the result. The filter setters hand a field, its new value and a change signal to
 * ApplyFilter; filterAcceptsRow reads those fields and picks the test by the entry's kind. Device
 * and abonent rows share acceptsAbonent, so a device can be hidden for lack of abonents by the
 * same rules that hide the abonents. Without a tree no row is accepted and lookups come back
 * empty.
 */
#include "ui/models/DevAboSlotSortFilterModel.h"

#include <QCoreApplication>
#include <algorithm>

#include "ui/data/DeviceEntries.h"
#include "ui/data/MatrixEntries.h"
#include "ui/data/SlotEntries.h"
#include "ui/models/ProxyFilterSupport.h"

namespace TolVoder::Ui {

namespace {

using TolvaneCommon::Ui::DectAbonentType;
using TolvaneCommon::Ui::DeviceConnectionState;
using TolvaneCommon::Ui::DeviceType;

}  // namespace

DevAboSlotSortFilterModel::DevAboSlotSortFilterModel(QObject* parent) : BaseSortFilterProxyModel(parent) {
  connect(&m_export, &ProxyExport::runningChanged, this, &DevAboSlotSortFilterModel::exportRunningChanged);
  connect(&m_export, &ProxyExport::progress, this, &DevAboSlotSortFilterModel::exportProgress);
  connect(&m_export, &ProxyExport::finished, this, &DevAboSlotSortFilterModel::exportFinished);
}

DevAboSlotSortFilterModel::~DevAboSlotSortFilterModel() = default;

// The old connection is cut first and made anew even for the same tree, so at most one remains.
// The comparison must precede the assignment to m_tree, and m_tree must be set before the base
// gets the model, because filterAcceptsRow reads it and would otherwise test new rows against the
// old tree.
void DevAboSlotSortFilterModel::setSourceDevAboSlotTreeModel(DevAboSlotTreeModel* tree) {
  disconnect(m_resetConnection);
  const bool changed = tree != m_tree;
  m_tree = tree;
  setSourceBaseItemModel(tree);
  if (tree != nullptr)
    m_resetConnection = connect(tree, &EntryTreeModel::customAttributesReset, this,
                                &DevAboSlotSortFilterModel::OnCustomAttributesReset);
  if (changed) emit sourceDevAboSlotTreeModelChanged();
}

// Rows hidden by the dropped filters may pass now, hence the full refilter.
void DevAboSlotSortFilterModel::OnCustomAttributesReset() {
  m_customAttributeFilters.Clear();
  invalidate();
}

void DevAboSlotSortFilterModel::setChannelSlotsFilter(ChannelSlotsFilterType filter) {
  ApplyFilter(*this, m_channelSlotsFilter, filter, &DevAboSlotSortFilterModel::channelSlotsFilterChanged);
}
void DevAboSlotSortFilterModel::setExcludeDevicesWithoutAbonents(bool exclude) {
  ApplyFilter(*this, m_excludeDevicesWithoutAbonents, exclude,
              &DevAboSlotSortFilterModel::excludeDevicesWithoutAbonentsChanged);
}
void DevAboSlotSortFilterModel::setExcludeDectRouterAbonents(bool exclude) {
  ApplyFilter(*this, m_excludeDectRouterAbonents, exclude,
              &DevAboSlotSortFilterModel::excludeDectRouterAbonentsChanged);
}
void DevAboSlotSortFilterModel::setExcludeUnavailableAbonents(bool exclude) {
  ApplyFilter(*this, m_excludeUnavailableAbonents, exclude,
              &DevAboSlotSortFilterModel::excludeUnavailableAbonentsChanged);
}
QList<int> DevAboSlotSortFilterModel::includedDeviceTypes() const { return SortedInts(m_includedDeviceTypes); }
// An empty list lifts the restriction, since the set is consulted only when it has members. It is
// read for device rows and, through the owning device, for abonents.
void DevAboSlotSortFilterModel::setIncludedDeviceTypes(const QList<int>& types) {
  ApplyFilter(*this, m_includedDeviceTypes, EnumSet<DeviceType>(types),
              &DevAboSlotSortFilterModel::includedDeviceTypesChanged);
}
QList<int> DevAboSlotSortFilterModel::excludedDeviceTypes() const { return SortedInts(m_excludedDeviceTypes); }
void DevAboSlotSortFilterModel::setExcludedDeviceTypes(const QList<int>& types) {
  ApplyFilter(*this, m_excludedDeviceTypes, EnumSet<DeviceType>(types),
              &DevAboSlotSortFilterModel::excludedDeviceTypesChanged);
}
QList<int> DevAboSlotSortFilterModel::includedDeviceConnectionStates() const {
  return SortedInts(m_includedDeviceConnectionStates);
}
void DevAboSlotSortFilterModel::setIncludedDeviceConnectionStates(const QList<int>& states) {
  ApplyFilter(*this, m_includedDeviceConnectionStates, EnumSet<DeviceConnectionState>(states),
              &DevAboSlotSortFilterModel::includedDeviceConnectionStatesChanged);
}
// An invalid index is accepted, as it switches the connection check off. A valid one must belong
// to the current tree, because acceptsAbonent passes its entry to that tree's data source; an
// index of another model leaves the old value in place.
void DevAboSlotSortFilterModel::setSourceModelIdxForCheckCanConnect(const QPersistentModelIndex& index) {
  if (index.isValid() && index.model() != m_tree) return;
  ApplyFilter(*this, m_checkCanConnectIndex, index,
              &DevAboSlotSortFilterModel::sourceModelIdxForCheckCanConnectChanged);
}
QStringList DevAboSlotSortFilterModel::excludedDeviceIds() const { return SortedTexts(m_excludedDeviceIds); }
void DevAboSlotSortFilterModel::setExcludedDeviceIds(const QStringList& ids) {
  // The set drops duplicates and the caller's order: "b", "a", "b" leaves two ids.
  ApplyFilter(*this, m_excludedDeviceIds, QSet<QString>(ids.begin(), ids.end()),
              &DevAboSlotSortFilterModel::excludedDeviceIdsChanged);
}
QStringList DevAboSlotSortFilterModel::includedAbonentIds() const { return SortedTexts(m_includedAbonentIds); }
// An empty list admits abonents of any id. Neither this list nor the excluded one is consulted
// while the connection check has a valid index.
void DevAboSlotSortFilterModel::setIncludedAbonentIds(const QStringList& ids) {
  ApplyFilter(*this, m_includedAbonentIds, QSet<QString>(ids.begin(), ids.end()),
              &DevAboSlotSortFilterModel::includedAbonentIdsChanged);
}
QStringList DevAboSlotSortFilterModel::excludedAbonentIds() const { return SortedTexts(m_excludedAbonentIds); }
void DevAboSlotSortFilterModel::setExcludedAbonentIds(const QStringList& ids) {
  ApplyFilter(*this, m_excludedAbonentIds, QSet<QString>(ids.begin(), ids.end()),
              &DevAboSlotSortFilterModel::excludedAbonentIdsChanged);
}
void DevAboSlotSortFilterModel::setLayoutIdForCheckAlreadyAssignedToButton(const QString& layoutId) {
  ApplyFilter(*this, m_layoutId, layoutId, &DevAboSlotSortFilterModel::layoutIdForCheckAlreadyAssignedToButtonChanged);
}
void DevAboSlotSortFilterModel::setShowSlots(bool show) {
  ApplyFilter(*this, m_showSlots, show, &DevAboSlotSortFilterModel::showSlotsChanged);
}
void DevAboSlotSortFilterModel::setConditionFilter(DevConditionFilter filter) {
  ApplyFilter(*this, m_conditionFilter, filter, &DevAboSlotSortFilterModel::conditionFilterChanged);
}
void DevAboSlotSortFilterModel::setSelectorDeviceView(bool selectorView) {
  ApplyFilter(*this, m_selectorDeviceView, selectorView, &DevAboSlotSortFilterModel::selectorDeviceViewChanged);
}

// The entry kind decides which cast is valid, so a new kind needs its own case before its fields
// can be read. A row without an entry is hidden, and a kind not listed gets the text test alone.
bool DevAboSlotSortFilterModel::filterAcceptsRow(int source_row, const QModelIndex& source_parent) const {
  if (m_tree.isNull() || !valid()) return false;
  const QModelIndex index = sourceModel()->index(source_row, 0, source_parent);
  const IntercomBaseEntry* entry = ProxyRowEntry(index);
  if (entry == nullptr) return false;
  switch (entry->GetEntryType()) {
    case EntryType::Device: return AcceptsDevice(static_cast<const DeviceEntry&>(*entry), index);
    case EntryType::Abonent:
      return AcceptsAbonentRow(static_cast<const AbonentEntry&>(*entry), source_row, source_parent);
    case EntryType::Slot: return AcceptsSlot(static_cast<const SlotEntry&>(*entry));
    // These rows meet no test of their own here, not even the text test.
    case EntryType::SlotIoNode:
    case EntryType::SlotInConnection: return true;
    default: return TextTest(source_row, source_parent);
  }
}

bool DevAboSlotSortFilterModel::AcceptsDevice(const DeviceEntry& device, const QModelIndex& index) const {
  const DeviceType type = device.device.deviceType;
  if (!m_includedDeviceTypes.isEmpty() && !m_includedDeviceTypes.contains(type)) return false;
  if (m_excludedDeviceTypes.contains(type)) return false;
  if (m_excludedDeviceIds.contains(device.device.deviceId)) return false;
  if (m_selectorDeviceView && !device.isSelectorDevice) return false;
  // A DECT device passes whatever its own state is; abonents with a DECT part are judged by their
  // own state in acceptsAbonent.
  if (!m_includedDeviceConnectionStates.isEmpty() && type != DeviceType::DECT &&
      !m_includedDeviceConnectionStates.contains(device.state.connectionState))
    return false;
  switch (m_conditionFilter) {
    case None: break;
    case IncludeOnlyDevices:
      if (device.isServiceDevice) return false;
      break;
    case IncludeOnlyServices:
      if (!device.isServiceDevice) return false;
      break;
    default: return false;
  }
  bool matched = false;
  if (!DeviceCustomAttributesPass(device, matched)) return false;
  // A device that itself carries an accepted attribute text stays even if none of its abonents is
  // acceptable. Otherwise one acceptable abonent is enough, and a device without abonents is
  // hidden, because none_of is true for an empty list.
  if (!matched && m_excludeDevicesWithoutAbonents &&
      std::none_of(device.abonents.begin(), device.abonents.end(),
                   [this](const AbonentEntry& abonent) { return acceptsAbonent(abonent); }))
    return false;
  // A text hit on an abonent row keeps the device as well, so a search for an abonent does not
  // lose its parent. With alwaysOneAbonent only the device's own row is tested.
  if (!device.alwaysOneAbonent) {
    const int abonents = sourceModel()->rowCount(index);
    for (int row = 0; row < abonents; ++row)
      if (TextTest(row, index)) return true;
  }
  return TextTest(index.row(), index.parent());
}

bool DevAboSlotSortFilterModel::AcceptsAbonentRow(const AbonentEntry& abonent, int source_row,
                                                  const QModelIndex& source_parent) const {
  if (!acceptsAbonent(abonent)) return false;
  // Abonents with channel slots are not hidden here; their slots are weighed one by one in
  // AcceptsSlot.
  if (!m_layoutId.isEmpty() && !abonent.hasChannelSlots &&
      abonent.HasFreeSlotAssignedToLayoutButton(m_layoutId.toStdWString()))
    return false;
  // A text hit on the device keeps each abonent that passed the tests above, whatever its own
  // text. Devices are top-level rows, hence the empty parent.
  const QModelIndex device = m_tree->GetIndex(*abonent.device);
  if (device.isValid() && TextTest(device.row(), QModelIndex())) return true;
  return TextTest(source_row, source_parent);
}

// Needs neither the abonent's row nor the text filter, so AcceptsDevice can call it while the
// device row is still being decided. Tests that depend on the row belong in AcceptsAbonentRow.
bool DevAboSlotSortFilterModel::acceptsAbonent(const AbonentEntry& abonent) const {
  if (const AbonentDectSpecific* dect = DectPartOf(abonent)) {
    if (m_excludeDectRouterAbonents && dect->dectAbonentType == DectAbonentType::Router) return false;
    if (!m_includedDeviceConnectionStates.isEmpty() &&
        !m_includedDeviceConnectionStates.contains(dect->connectionState))
      return false;
  }
  if (m_excludeUnavailableAbonents && !abonent.abonent.available) return false;
  if (!AbonentCustomAttributesPass(abonent)) return false;
  // With a valid index the data source's check has the last word, and the id lists and device
  // types below are not consulted. If the destination has no entry, each abonent that gets this
  // far is rejected.
  if (m_checkCanConnectIndex.isValid()) {
    const IntercomBaseEntry* destination = ProxyRowEntry(m_checkCanConnectIndex);
    if (destination == nullptr) return false;
    return m_tree->GetDataSource().CheckConnect({abonent.Handle()}, destination->Handle(), false, true, false);
  }
  if (!m_includedAbonentIds.isEmpty() && !m_includedAbonentIds.contains(abonent.abonent.id)) return false;
  if (!m_includedDeviceTypes.isEmpty() && !m_includedDeviceTypes.contains(abonent.device->device.deviceType))
    return false;
  return !m_excludedAbonentIds.contains(abonent.abonent.id);
}

bool DevAboSlotSortFilterModel::AcceptsSlot(const SlotEntry& slot) const {
  if (!m_showSlots) return false;
  const AbonentEntry& abonent = *slot.abonent;
  // With a layout set, free slots and slots already on one of its buttons are hidden. Slots are
  // compared by address, so button and row must refer to the same SlotEntry object; a button
  // without an entry hides nothing.
  if (!m_layoutId.isEmpty()) {
    if (slot.slotType == SlotType::Free) return false;
    const auto buttons = abonent.layoutButtons.find(m_layoutId.toStdWString());
    if (buttons != abonent.layoutButtons.end())
      for (const auto& button : buttons->second)
        if (const MatrixButtonEntry* entry = button.Get(); entry != nullptr && entry->GetChannelSlotEntry() == &slot)
          return false;
  }
  // Slots of selector devices show in the selector view only, and that view in turn leaves out
  // free slots.
  if (!m_selectorDeviceView && abonent.device->isSelectorDevice) return false;
  if (m_selectorDeviceView && slot.slotType == SlotType::Free) return false;
  // Only channel slots go on to the page filter.
  if (slot.slotType != SlotType::Channel) return true;
  switch (m_channelSlotsFilter) {
    case ChannelSlotsFilterType::OccupiedSlotsOnly: return slot.HasAnyConnections();
    case ChannelSlotsFilterType::NoEmptyPage: {
      if (!abonent.hasChannelSlots) return false;
      const std::uint64_t perPage = abonent.channelScreensPerPage;
      // Zero must be caught before the divisions. The first page is accepted at once: with 8 slots
      // at 8 per page the test below would give 0 + 1 < 1 and hide them all.
      if (perPage == 0 || slot.index < perPage) return true;
      // Integer division turns slots into pages. With 8 per page and 32 channel slots, slot 23
      // gives 2 + 1 < 4 and is shown, while slot 24 gives 3 + 1 < 4 and is hidden with the rest of
      // the last page.
      return slot.index / perPage + 1 < abonent.channelSlots.size() / perPage;
    }
    default: return true;
  }
}

// Without a tree the list is empty, so ForEach has nothing to test and role lookups find no item.
CustomAttributeItems DevAboSlotSortFilterModel::ModelAttributes() const {
  return m_tree.isNull() ? CustomAttributeItems{} : m_tree->GetDataSource().GetDevAboModelCustomAttributes();
}

// Every filtered attribute must let the device through. Take one enabled for devices and abonents
// that accepts "A", and a device with "B": normally the device passes with matched unchanged,
// which leaves the choice to its abonents, but under IncludeOnlyDevices it is rejected. The caller
// must start with matched false, as it is only ever set to true here.
bool DevAboSlotSortFilterModel::DeviceCustomAttributesPass(const DeviceEntry& device, bool& matched) const {
  if (m_customAttributeFilters.Empty()) return true;
  const bool onlyDevices = m_conditionFilter == IncludeOnlyDevices;
  return m_customAttributeFilters.ForEach(ModelAttributes(),
                                          [&](const CustomAttributeItem& item, const QSet<QString>& accepted) {
                                            const bool forAbonents = item.attribute.enableForAbonents;
                                            if (!item.attribute.enableForDevices) return !(forAbonents && onlyDevices);
                                            if (accepted.isEmpty()) return true;
                                            const QVariant value = CustomAttributeValue(item, device);
                                            if (value.isValid() && accepted.contains(value.toString())) {
                                              matched = true;
                                              return true;
                                            }
                                            return forAbonents && !onlyDevices;
                                          });
}

bool DevAboSlotSortFilterModel::AbonentCustomAttributesPass(const AbonentEntry& abonent) const {
  if (m_customAttributeFilters.Empty()) return true;
  return m_customAttributeFilters.ForEach(ModelAttributes(),
                                          [&](const CustomAttributeItem& item, const QSet<QString>& accepted) {
                                            if (!item.attribute.enableForAbonents || accepted.isEmpty()) return true;
                                            const QVariant value = CustomAttributeValue(item, abonent);
                                            // An abonent with no text at the attribute's position
                                            // is rejected, even when the empty text is among the
                                            // accepted ones.
                                            return value.isValid() && accepted.contains(value.toString());
                                          });
}

bool DevAboSlotSortFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const IntercomBaseEntry* l = ProxyRowEntry(left);
  const IntercomBaseEntry* r = ProxyRowEntry(right);
  // The casts below need both entries to be of one kind, so mixed pairs go to the base comparison.
  if (l == nullptr || r == nullptr || l->GetEntryType() != r->GetEntryType())
    return BaseSortFilterProxyModel::lessThan(left, right);
  // A fixed order, shown ascending in both directions: the view reverses a descending answer.
  const bool ascending = sortOrder() == Qt::AscendingOrder;
  // For a descending sort the proxy asks with the sides swapped. For rows 2 and 5 it asks about
  // (5, 2), the answer is 2 < 5, and row 2 still comes first.
  auto fixed = [ascending](auto a, auto b) { return ascending ? a < b : b < a; };
  switch (l->GetEntryType()) {
    case EntryType::Abonent: {
      const Abonent& a = static_cast<const AbonentEntry*>(l)->abonent;
      const Abonent& b = static_cast<const AbonentEntry*>(r)->abonent;
      const auto numA = static_cast<unsigned>(a.audioIoNum);
      const auto numB = static_cast<unsigned>(b.audioIoNum);
      // Number decides first, then mode, then title. Numbers 2 and 10 stand in that order, which a
      // comparison as text would turn round.
      if (numA != numB) return fixed(numA, numB);
      if (a.audioIoMode != b.audioIoMode) return fixed(a.audioIoMode, b.audioIoMode);
      return titleLessThanForceAscending(left, right);
    }
    case EntryType::Slot: {
      const auto* a = static_cast<const SlotEntry*>(l);
      const auto* b = static_cast<const SlotEntry*>(r);
      // Channel slots rank 0 and all other types 1, so channels come first and two different other
      // types tie.
      if (a->slotType != b->slotType)
        return fixed(a->slotType == SlotType::Channel ? 0 : 1, b->slotType == SlotType::Channel ? 0 : 1);
      if (a->slotType == SlotType::Channel) return fixed(left.row(), right.row());
      return titleLessThanForceAscending(left, right);
    }
    case EntryType::SlotIoNode:
      return fixed(static_cast<const SlotIoNodeEntry*>(l)->GetParentListIdx(),
                   static_cast<const SlotIoNodeEntry*>(r)->GetParentListIdx());
    default: return BaseSortFilterProxyModel::lessThan(left, right);
  }
}

bool DevAboSlotSortFilterModel::checkIndexReachable(const QPersistentModelIndex& proxy_idx) const {
  // The model is checked before mapping, since a proxy can map only its own indexes.
  if (!proxy_idx.isValid() || proxy_idx.model() != this) return false;
  const QModelIndex source = mapToSourceDataModel(proxy_idx);
  if (!source.isValid() || ProxyRowEntry(source) == nullptr) return false;
  // Each ancestor must map back into this proxy: a row under a filtered-out parent cannot be
  // reached, though its entry still exists.
  for (QModelIndex ancestor = source.parent(); ancestor.isValid(); ancestor = ancestor.parent()) {
    const QModelIndex mapped = mapFromSourceDataModel(ancestor);
    if (!mapped.isValid() || !checkIndex(mapped)) return false;
  }
  return true;
}

QPersistentModelIndex DevAboSlotSortFilterModel::getDevicePersistentModelIndex(const QString& device_id) const {
  if (m_tree.isNull() || !valid()) return {};
  return QPersistentModelIndex(mapFromSourceDataModel(m_tree->getDevicePersistentModelIndex(device_id)));
}

// Zero means no abonent: a null entry, an entry of another kind and a device with an empty list
// all give it. The first abonent is taken from the device's own list, so filters and sort order
// play no part.
qulonglong DevAboSlotSortFilterModel::getFirstAbonentEntryPtrByDevice(qulonglong entry_ptr) const {
  const IntercomBaseEntry* entry = IntercomBaseEntry::FromHandle(entry_ptr);
  if (entry == nullptr || entry->GetEntryType() != EntryType::Device) return 0;
  const auto& device = static_cast<const DeviceEntry&>(*entry);
  return device.abonents.empty() ? 0 : device.abonents.front().Handle();
}

const CustomAttributeItem* DevAboSlotSortFilterModel::getCustomAttributeItemByRole(int role) const {
  // The list is a temporary, but the pointer leads to the item its element refers to, not into the
  // list.
  return CustomAttributeFilter::ItemOfRole(ModelAttributes(), role);
}

void DevAboSlotSortFilterModel::setCustomAttributeIncludedValues(int filter_attr_role,
                                                                 const QStringList& included_values) {
  // The texts are stored even while the model is not valid; only the refilter is left out then.
  if (m_customAttributeFilters.SetForRole(ModelAttributes(), filter_attr_role, included_values) && valid())
    invalidate();
}

void DevAboSlotSortFilterModel::setCustomAttributeIncludeAll(int filter_attr_role) {
  // Removing a filter that was not set reports false and so spares a refilter.
  if (m_customAttributeFilters.RemoveForRole(ModelAttributes(), filter_attr_role) && valid()) invalidate();
}

QVariantList DevAboSlotSortFilterModel::getCustomAttributeFilterValuesByIdx(int filter_attr_idx) const {
  if (m_tree.isNull() || filter_attr_idx < 0) return {};
  const IDeviceDataSource& source = m_tree->GetDataSource();
  // The index counts in the list of attributes offered as filters, while custom roles count in the
  // model's list, so the two are not interchangeable.
  const CustomAttributeItems filters = source.GetDevAboFilterCustomAttributes();
  if (filter_attr_idx >= filters.size()) return {};
  const CustomAttributeItem& item = filters[filter_attr_idx].get();
  return m_customAttributeFilters.Choices(item, [&](const CustomAttributeFilter::EntryVisitor& visit) {
    // The walk covers the data source, not the proxy's rows, so texts of hidden rows remain on
    // offer. Devices need no check, because an attribute not enabled for them gives an invalid
    // value, which Choices skips.
    for (const DeviceEntry& device : source.GetDevicesList()) {
      visit(device);
      if (item.attribute.enableForAbonents)
        for (const AbonentEntry& abonent : device.abonents) visit(abonent);
    }
  });
}

// On false, kind is left as the caller had it and must not be used.
bool DevAboSlotSortFilterModel::SheetKindOf(EntryType entry_type, ExportSheetKind& kind) {
  switch (entry_type) {
    case EntryType::Device: kind = ExportSheetKind::Devices; return true;
    case EntryType::Abonent: kind = ExportSheetKind::Abonents; return true;
    case EntryType::Slot: kind = ExportSheetKind::Slots; return true;
    case EntryType::IcomAbonent: kind = ExportSheetKind::AbonentsSlots; return true;
    default: return false;
  }
}

ExportColumnTitle DevAboSlotSortFilterModel::ExportColumnTitles() const {
  return m_tree.isNull() ? ExportColumnTitle() : m_tree->GetExportColumnTitle();
}

bool DevAboSlotSortFilterModel::exportToXlsx(const QString& url, EntryType entry_type) {
  ExportSheetKind kind{};
  // An entry kind without a sheet is refused before any export starts.
  if (url.isEmpty() || !SheetKindOf(entry_type, kind)) return false;
  return m_export.StartXlsx(*this, kind, DeviceTreeExport::LocalPath(url), ExportColumnTitles());
}

bool DevAboSlotSortFilterModel::exportToCsv(const QString& url) {
  if (url.isEmpty() || !valid()) return false;
  return m_export.StartCsv(*this, DeviceTreeExport::LocalPath(url));
}

// Writes the rows of the given model, whereas exportToXlsx works on this proxy; this object
// supplies just the column titles. A null error is allowed, and the reason for a refusal is then
// dropped.
bool DevAboSlotSortFilterModel::exportToXlsxFileForModel(const QString& url, const QAbstractItemModel& model,
                                                         EntryType entry_type, QString* error) {
  ExportSheetKind kind{};
  if (!SheetKindOf(entry_type, kind)) {
    if (error != nullptr) *error = QCoreApplication::translate("Export", "Nothing to export");
    return false;
  }
  return DeviceTreeExport::ExportToXlsx(kind, DeviceTreeExport::LocalPath(url), model, error, ExportColumnTitles());
}

bool DevAboSlotSortFilterModel::exportToCsvFileForModel(const QString& url, const QAbstractItemModel* model,
                                                        QString* error) {
  if (!valid()) {
    if (error != nullptr) *error = QCoreApplication::translate("Export", "Nothing to export");
    return false;
  }
  return DeviceTreeExport::exportToCsvFileForModel(url, model, error);
}

}  // namespace TolVoder::Ui
