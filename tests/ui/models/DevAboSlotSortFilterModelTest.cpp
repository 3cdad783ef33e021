// The device tree filter over the real device tree fed by the shared fakes, under the fatal model
// tester: each filter's row rules, their combinations, the fixed order of abonents and slots,
// reachability and the entry-number look-ups.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "ModelTestSupport.h"
#include "ui/XlsxReadBack.h"
#include "ui/models/DevAboSlotSortFilterModel.h"

namespace test {
namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;
using Proxy = DevAboSlotSortFilterModel;

// Headers, sort parameters and the custom role arithmetic below work on plain ints, so the scoped
// role is converted here once.
inline int R(Role role) { return static_cast<int>(role); }

// Rows compared as sets (the proxy sorts), readable in a failure.
std::string Set(QStringList ids) {
  // The list is a by-value copy, so the caller's order survives. Duplicates are kept: a row shown
  // twice gives "a,a" and fails against "a".
  ids.sort();
  return ids.join(',').toStdString();
}

// Holds one chain: the fake source feeds the tree, the tree feeds the proxy, and the tester
// watches the proxy. Tests edit entries in the source directly, set filters on the proxy, then
// read back the ids of the rows it shows.
class DeviceFilter : public ::testing::Test {
 protected:
  // Fills the source before the tree is built over it, and only then attaches a proxy. Entries
  // edited later by a test are changed in place, without any notice to the tree, so such edits
  // belong before the filter or sort call that has to see them.
  void SetUp() override {
    test::App();
    for (const auto& rest : Devices()) {
      auto device = FakeDeviceSource::MakeDevice(rest);
      if (device->device.deviceType == U::DeviceType::DECT) {
        // The reference points into the device entry still owned here, so it is used before the
        // entry is moved into the source.
        AbonentEntry& unit = test::AddDectRouter(*device, rest.Abonents.front());
        // std::get throws if the unit's settings are not the DECT kind, so a wrong fake stops the
        // test in SetUp. The state set here is what the connection filter is judged against in
        // AbonentRules.
        std::get<AbonentDectSpecific>(unit.abonent.config.specific).connectionState =
            U::DeviceConnectionState::Disconnected;
      }
      source.AppendDevice(std::move(device));
    }
    tree = std::make_unique<DevAboSlotTreeModel>(source);
    tree->SetRoles({Role::TreeTitleOrId, Role::DeviceTitle, Role::AbonentTitle, Role::EntryPtr});
    tree->SetColumnHeaders({{R(Role::TreeTitleOrId), "Name", "N"},
                            {R(Role::DeviceTitle), "Device", "D"},
                            {R(Role::AbonentTitle), "Abonent", "A"}});
    Fresh();
  }
  // Replaces the proxy with one in its default state, while the tree, the source and any edits to
  // their entries stay. The tester is dropped first so that it never outlives the proxy it
  // watches, and the new one is attached after the tree is set.
  void Fresh() {
    tester.reset();
    proxy = std::make_unique<Proxy>();
    proxy->setSourceDevAboSlotTreeModel(tree.get());
    tester =
        std::make_unique<QAbstractItemModelTester>(proxy.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }

  // The look-up result is dereferenced unchecked here and in Abonent, so the id must be one the
  // source holds.
  DeviceEntry& Device(const QString& id) { return *source.GetDeviceEntryById(id); }
  AbonentEntry& Abonent(const QString& id) { return *source.GetAbonentEntryById(id); }
  // Maps a proxy index back to the tree's own index and takes the entry from its internal pointer.
  // The index must be a valid one of this proxy.
  const IntercomBaseEntry* EntryAt(const QModelIndex& index) const {
    return static_cast<const IntercomBaseEntry*>(proxy->mapToSourceDataModel(index).internalPointer());
  }
  // The ids of the shown device and abonent rows, in the proxy's order.
  QStringList Shown(const QModelIndex& parent = {}) const {
    // Depth first: each device id is followed at once by its abonents, as in "KP404-2",
    // "KP404-2.01", "KP404-2.02". Rows of other kinds, such as slots, add nothing.
    QStringList ids;
    for (int row = 0; row < proxy->rowCount(parent); ++row) {
      const QModelIndex index = proxy->index(row, 0, parent);
      const IntercomBaseEntry* entry = EntryAt(index);
      if (entry->GetEntryType() == EntryType::Device) {
        ids << static_cast<const DeviceEntry*>(entry)->device.deviceId;
        // Only device rows are descended into, so what lies beneath an abonent is not visited.
        ids << Shown(index);
      } else if (entry->GetEntryType() == EntryType::Abonent) {
        ids << static_cast<const AbonentEntry*>(entry)->abonent.id;
      }
    }
    return ids;
  }
  QStringList ShownDevices() const {
    // Relies on the id scheme of the fakes: an abonent id is its device's id, a dot and a number,
    // and no device id has a dot. ShownAbonents uses the same split.
    QStringList ids;
    for (const QString& id : Shown())
      if (!id.contains('.')) ids << id;
    return ids;
  }
  QStringList ShownAbonents() const {
    QStringList ids;
    for (const QString& id : Shown())
      if (id.contains('.')) ids << id;
    return ids;
  }
  // Slot rows shown under a device that always has one abonent, or under an abonent.
  int SlotRows(const EntryBase& parent) const {
    // A parent that is filtered out maps to an invalid index, and the loop then walks the
    // top-level rows. These are devices, so the count is 0 there too: a 0 alone does not prove
    // that the parent is shown.
    const QModelIndex index = proxy->mapFromSourceDataModel(tree->GetIndex(parent));
    int count = 0;
    for (int row = 0; row < proxy->rowCount(index); ++row)
      if (EntryAt(proxy->index(row, 0, index))->GetEntryType() == EntryType::Slot) ++count;
    return count;
  }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // tester goes before the proxy, the proxy before the tree and the tree before the source it
  // reads.
  FakeDeviceSource source;
  std::unique_ptr<DevAboSlotTreeModel> tree;
  std::unique_ptr<Proxy> proxy;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

// The order is part of the tests, since expected lists are cut from it by position: mid(2) drops
// KP408-7 and SIP-1, and mid(0, 9) drops PANDOR-1 and DESK-1. A new device has to be placed with
// those cuts in mind.
const QStringList kAllDevices{"KP408-7",  "SIP-1",   "KP404-2", "DECT-1",   "TRUNK-1X", "VIRT-1",
                              "KP416S-1", "KP432-1", "KP401-1", "PANDOR-1", "DESK-1"};

TEST_F(DeviceFilter, FreshProxyHidesDectRoutersAndSelectorSlotsOnly) {
  EXPECT_EQ(Set(ShownDevices()), Set(kAllDevices));
  EXPECT_EQ(Set(ShownAbonents()),
            Set({"SIP-1.01", "SIP-1.02", "KP404-2.01", "KP404-2.02", "DECT-1.01", "TRUNK-1X.01", "VIRT-1.01"}));
  // The 0 comes from the filter, not from a device without slots: the same device shows 12 once
  // the selector view is on, as ChannelSlotPagesAndSlotSwitches checks.
  EXPECT_EQ(SlotRows(Device("KP416S-1")), 0);
  EXPECT_EQ(SlotRows(Device("KP432-1")), 40);
  // DECT-1.02 is the router, missing from the set above. Switching the rule off brings it back
  // without a new proxy.
  proxy->setExcludeDectRouterAbonents(false);
  EXPECT_TRUE(ShownAbonents().contains("DECT-1.02"));
}

TEST_F(DeviceFilter, DeviceRules) {
  // Both devices get the same state so that the "connected only" case tells the two rules apart:
  // SIP-1 goes, DECT-1 stays. The other cases show that the state has no effect while that filter
  // is unset.
  Device("SIP-1").state.connectionState = U::DeviceConnectionState::Disconnected;
  Device("DECT-1").state.connectionState = U::DeviceConnectionState::Disconnected;
  // The kind filters take lists of ints, so the enum values are converted here.
  const auto types = [](std::initializer_list<U::DeviceType> list) {
    QList<int> values;
    for (auto type : list) values << static_cast<int>(type);
    return values;
  };
  // One row of the table: the text shown in a failure, the filters to set on a fresh proxy, and
  // the device ids expected in any order.
  struct Case {
    const char* name;
    std::function<void(Proxy&)> set;
    QStringList devices;
  };
  const std::vector<Case> cases{
      {"included kinds",
       [&](Proxy& p) {
         p.setIncludedDeviceTypes(types({U::DeviceType::KP404, U::DeviceType::DECT}));
       },
       {"KP404-2", "DECT-1"}},
      {"excluded kinds",
       [&](Proxy& p) {
         // These two kinds belong to the first two ids of kAllDevices, hence mid(2) as the
         // expected rest.
         p.setExcludedDeviceTypes(types({U::DeviceType::KP408, U::DeviceType::SipProxy}));
       },
       kAllDevices.mid(2)},
      {"excluded ids",
       [](Proxy& p) {
         // "nobody" matches no device and must change nothing, so only the first id goes.
         p.setExcludedDeviceIds({"KP408-7", "nobody"});
       },
       kAllDevices.mid(1)},
      {"selector view", [](Proxy& p) { p.setSelectorDeviceView(true); }, {"KP416S-1"}},
      // A disconnected DECT device stays: its units are judged by their own state.
      {"connected only",
       [](Proxy& p) { p.setIncludedDeviceConnectionStates({static_cast<int>(U::DeviceConnectionState::Connected)}); },
       QStringList(kAllDevices).mid(0, 1) + kAllDevices.mid(2)},
      {"services only", [](Proxy& p) { p.setConditionFilter(Proxy::IncludeOnlyServices); }, {"PANDOR-1"}},
      {"devices only", [](Proxy& p) { p.setConditionFilter(Proxy::IncludeOnlyDevices); },
       kAllDevices.mid(0, 9) << "DESK-1"},
      {"condition out of range", [](Proxy& p) { p.setConditionFilter(static_cast<Proxy::DevConditionFilter>(7)); }, {}},
      {"without abonents hidden", [](Proxy& p) { p.setExcludeDevicesWithoutAbonents(true); }, kAllDevices.mid(0, 9)},
      {"kinds and ids combined",
       [&](Proxy& p) {
         // The filters are joined by "and": the kinds leave KP404-2 and KP408-7, then the id list
         // removes KP404-2.
         p.setIncludedDeviceTypes(types({U::DeviceType::KP404, U::DeviceType::KP408}));
         p.setExcludedDeviceIds({"KP404-2"});
       },
       {"KP408-7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new proxy for each case keeps the filters of one from leaking into the next.
    Fresh();
    c.set(*proxy);
    EXPECT_EQ(Set(ShownDevices()), Set(c.devices));
  }
}

TEST_F(DeviceFilter, AbonentRules) {
  // Makes exactly one abonent available, so the "available only" case has a single row to find.
  Abonent("SIP-1.02").abonent.available = true;
  // Same table form as in DeviceRules, but the expected ids are those of abonents; the devices
  // shown around them are not compared.
  struct Case {
    const char* name;
    std::function<void(Proxy&)> set;
    QStringList abonents;
  };
  const std::vector<Case> cases{
      {"included ids",
       [](Proxy& p) {
         p.setIncludedAbonentIds({"SIP-1.02", "DECT-1.01"});
       },
       {"SIP-1.02", "DECT-1.01"}},
      {"excluded ids",
       [](Proxy& p) {
         p.setExcludedAbonentIds({"SIP-1.01", "KP404-2.01", "TRUNK-1X.01", "VIRT-1.01"});
       },
       {"SIP-1.02", "KP404-2.02", "DECT-1.01"}},
      {"available only", [](Proxy& p) { p.setExcludeUnavailableAbonents(true); }, {"SIP-1.02"}},
      {"routers shown",
       [](Proxy& p) { p.setExcludeDectRouterAbonents(false); },
       {"SIP-1.01", "SIP-1.02", "KP404-2.01", "KP404-2.02", "DECT-1.01", "DECT-1.02", "TRUNK-1X.01", "VIRT-1.01"}},
      // The unit is disconnected; the device itself passes whatever its state.
      {"connected DECT units only",
       [](Proxy& p) {
         // Narrowing to the DECT kind first leaves only DECT-1's units in play. DECT-1.02 is
         // hidden by the router rule and DECT-1.01 by its state, so no abonent remains.
         p.setIncludedDeviceTypes({static_cast<int>(U::DeviceType::DECT)});
         p.setIncludedDeviceConnectionStates({static_cast<int>(U::DeviceConnectionState::Connected)});
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.set(*proxy);
    EXPECT_EQ(Set(ShownAbonents()), Set(c.abonents));
  }
  // Devices none of whose abonents pass go with excludeDevicesWithoutAbonents.
  Fresh();
  // One abonent passes, so just its own device survives the second filter. SIP-1 has abonents but
  // none that pass, and goes like a device that has none.
  proxy->setIncludedAbonentIds({"KP404-2.02"});
  proxy->setExcludeDevicesWithoutAbonents(true);
  EXPECT_EQ(Set(Shown()), Set({"KP404-2", "KP404-2.02"}));
}

TEST_F(DeviceFilter, ConnectCheckDecidesInsteadOfTheIdLists) {
  const DeviceEntry& destinationDevice = Device("KP432-1");
  // The destination is an index of the tree, not of the proxy. Being persistent, it can be
  // compared again at the end of the test.
  const QPersistentModelIndex destination(tree->GetIndex(destinationDevice));
  // On their own these lists would leave SIP-1.01 only. The full set expected below, with the
  // excluded KP404-2.01 in it, shows that they are passed over while a destination is set.
  proxy->setIncludedAbonentIds({"SIP-1.01"});
  proxy->setExcludedAbonentIds({"KP404-2.01"});
  // Drops calls recorded earlier, so that the loops below judge only those made by setting the
  // destination.
  source.checkConnectCalls.clear();
  proxy->setSourceModelIdxForCheckCanConnect(destination);
  EXPECT_EQ(Set(ShownAbonents()),
            Set({"SIP-1.01", "SIP-1.02", "KP404-2.01", "KP404-2.02", "DECT-1.01", "TRUNK-1X.01", "VIRT-1.01"}));
  ASSERT_FALSE(source.checkConnectCalls.empty());
  for (const auto& call : source.checkConnectCalls) {
    // Each question is about one abonent as the source. The handle is turned back into an entry,
    // and the dynamic_cast proves that no device or slot was asked about.
    ASSERT_EQ(call.sources.size(), 1);
    const auto* abonent = dynamic_cast<const AbonentEntry*>(EntryBase::FromHandle(call.sources.front()));
    ASSERT_NE(abonent, nullptr);
    EXPECT_EQ(call.destination, destinationDevice.Handle());
    EXPECT_FALSE(call.rearrangeSameAbonentSlots);
    // Filtering must only ask, never connect, so each call has to carry the check-only flag.
    EXPECT_TRUE(call.checkOnly);
    EXPECT_FALSE(call.copySlot);
  }
  // The router stays hidden: the DECT rule comes before the check.
  for (const auto& call : source.checkConnectCalls)
    EXPECT_NE(static_cast<const AbonentEntry*>(EntryBase::FromHandle(call.sources.front()))->abonent.id, "DECT-1.02");
  // The proxy cannot know that the fake now answers otherwise, so invalidate() makes it filter
  // again and put the question anew.
  source.checkConnectAnswer = false;
  proxy->invalidate();
  EXPECT_TRUE(ShownAbonents().isEmpty());
  // An index of another model is refused.
  QStandardItemModel other(1, 1);
  // Refusal means that the earlier destination is kept, not that it is cleared.
  proxy->setSourceModelIdxForCheckCanConnect(QPersistentModelIndex(other.index(0, 0)));
  EXPECT_EQ(proxy->sourceModelIdxForCheckCanConnect(), destination);
}

TEST_F(DeviceFilter, ChannelSlotPagesAndSlotSwitches) {
  // KP432-1: 40 channel slots on pages of 40; KP401-1: 2 on pages of 2.
  AbonentEntry& big = Device("KP432-1").abonents.front();
  // Cuts the 40 slots into five pages of 8, so that a dropped page shows in the count.
  big.channelScreensPerPage = 8;
  // No slot is occupied, as the zeros of the last row show, yet NoEmptyPage does not hide
  // everything: of the big device's pages only the fifth goes, 40 - 8 = 32, and the small device
  // keeps its single page.
  const struct {
    ChannelSlotsFilterType filter;
    int big;    // 40 slots of 8 a page: pages 1 to 4 of 5
    int small;  // 2 slots, 2 a page: page 1
  } cases[] = {{ChannelSlotsFilterType::All, 40, 2},
               {ChannelSlotsFilterType::NoEmptyPage, 32, 2},
               {ChannelSlotsFilterType::OccupiedSlotsOnly, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.filter));
    proxy->setChannelSlotsFilter(c.filter);
    EXPECT_EQ(SlotRows(Device("KP432-1")), c.big);
    EXPECT_EQ(SlotRows(Device("KP401-1")), c.small);
  }
  // Back to All, so that the next 0 is due to the slot switch and not to the occupied-only filter
  // left by the loop.
  proxy->setChannelSlotsFilter(ChannelSlotsFilterType::All);
  proxy->setShowSlots(false);
  EXPECT_EQ(SlotRows(Device("KP432-1")), 0);
  proxy->setShowSlots(true);
  // This view leaves KP416S-1 as the only device and is what makes its slots visible. Slots had to
  // be switched on again first.
  proxy->setSelectorDeviceView(true);
  EXPECT_EQ(SlotRows(Device("KP416S-1")), 12);
}

TEST_F(DeviceFilter, AbonentsKeepAudioIoOrderWhateverTheSort) {
  // The titles run against the ids: by title, "alpha" of .02 would come before "zulu" of .01 in
  // ascending order. The ascending pass therefore fails if abonents follow the user's sort.
  Abonent("KP404-2.01").abonent.config.title = "zulu";
  Abonent("KP404-2.02").abonent.config.title = "alpha";
  for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    proxy->setSortParams(R(Role::TreeTitleOrId), order);
    const QStringList shown = Shown();
    EXPECT_LT(shown.indexOf("KP404-2.01"), shown.indexOf("KP404-2.02")) << order;
  }
  // Devices follow the user's sort.
  proxy->setSortParams(R(Role::TreeTitleOrId), Qt::AscendingOrder);
  // The two lists mirror each other only while the device titles differ, since equal ones could
  // keep the same order both ways.
  const QStringList ascending = ShownDevices();
  proxy->setSortParams(R(Role::TreeTitleOrId), Qt::DescendingOrder);
  QStringList descending = ShownDevices();
  std::reverse(descending.begin(), descending.end());
  EXPECT_EQ(ascending, descending);
}

TEST_F(DeviceFilter, TextMatchingADeviceShowsItsAbonents) {
  // Taken from the tree rather than written out, so the test follows whatever text the first
  // column shows.
  const QString sipTitle = tree->GetIndex(Device("SIP-1")).data().toString();
  Abonent("KP404-2.02").abonent.config.title = "Quokka";
  const QString abonentTitle = tree->GetIndex(Abonent("KP404-2.02")).data().toString();
  ASSERT_TRUE(abonentTitle.contains("Quokka"));
  ASSERT_FALSE(sipTitle.isEmpty());
  ASSERT_FALSE(abonentTitle.isEmpty());
  // The match on the device is enough for both its abonents to stay.
  proxy->setFilterText(sipTitle);
  EXPECT_EQ(Set(Shown()), Set({"SIP-1", "SIP-1.01", "SIP-1.02"}));
  // The lower-case text finds "Quokka", so case is ignored. A match on an abonent keeps its device
  // as the parent row but not its sibling KP404-2.01.
  proxy->setFilterText("quokka");
  EXPECT_EQ(Set(Shown()), Set({"KP404-2", "KP404-2.02"}));
}

TEST_F(DeviceFilter, UnchangedValuesNeitherSignalNorRefilter) {
  // invalidate() of the Qt proxy emits layoutChanged, so a needless one in a setter is counted
  // here.
  QSignalSpy layout(proxy.get(), &QAbstractItemModel::layoutChanged);
  // A QSignalSpy can be neither copied nor moved, so the vector holds pointers.
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  const QMetaObject& meta = Proxy::staticMetaObject;
  // Starting at propertyOffset() leaves out inherited properties. A new property with a notify
  // signal is watched without a change here, but its setter still has to be added to the calls
  // below.
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
    if (meta.property(i).hasNotifySignal())
      spies.push_back(std::make_unique<QSignalSpy>(proxy.get(), meta.property(i).notifySignal()));
  // Each call from here to setSelectorDeviceView writes the value a fresh proxy already has. If a
  // default changes, its line must change with it.
  proxy->setChannelSlotsFilter(ChannelSlotsFilterType::All);
  proxy->setExcludeDevicesWithoutAbonents(false);
  proxy->setExcludeDectRouterAbonents(true);
  proxy->setExcludeUnavailableAbonents(false);
  proxy->setIncludedDeviceTypes({});
  proxy->setExcludedDeviceTypes({});
  proxy->setIncludedDeviceConnectionStates({});
  proxy->setSourceModelIdxForCheckCanConnect({});
  proxy->setExcludedDeviceIds({});
  proxy->setIncludedAbonentIds({});
  proxy->setExcludedAbonentIds({});
  proxy->setLayoutIdForCheckAlreadyAssignedToButton({});
  proxy->setShowSlots(true);
  proxy->setConditionFilter(Proxy::None);
  proxy->setSelectorDeviceView(false);
  for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0) << spy->signal().constData();
  EXPECT_EQ(layout.count(), 0);
  // The same set in another order is the same value.
  proxy->setExcludedDeviceIds({"a", "b"});
  QSignalSpy ids(proxy.get(), &Proxy::excludedDeviceIdsChanged);
  // Order and the repeated "a" do not count: both lists stand for the set of "a" and "b". The spy
  // is made after the first call, so it starts at 0.
  proxy->setExcludedDeviceIds({"b", "a", "a"});
  EXPECT_EQ(ids.count(), 0);
  proxy->setExcludedDeviceIds({"b"});
  EXPECT_EQ(ids.count(), 1);
}

TEST_F(DeviceFilter, ReachabilityAndEntryNumbers) {
  EXPECT_FALSE(proxy->checkIndexReachable({}));
  // Goes from an entry's handle to its row in the proxy, the way a caller holding only the number
  // gets an index.
  const QPersistentModelIndex abonent = proxy->getPersistentModelIndex(Abonent("SIP-1.02").Handle());
  ASSERT_TRUE(abonent.isValid());
  EXPECT_TRUE(proxy->checkIndexReachable(abonent));
  QStandardItemModel other(1, 1);
  // An index of a foreign model gives false instead of being mapped.
  EXPECT_FALSE(proxy->checkIndexReachable(QPersistentModelIndex(other.index(0, 0))));
  EXPECT_TRUE(proxy->getDevicePersistentModelIndex("SIP-1").isValid());
  EXPECT_FALSE(proxy->getDevicePersistentModelIndex("nobody").isValid());
  // The device is still in the tree but no longer shown, and the look-up by id finds shown devices
  // only.
  proxy->setExcludedDeviceIds({"SIP-1"});
  EXPECT_FALSE(proxy->getDevicePersistentModelIndex("SIP-1").isValid());

  const DeviceEntry& sip = Device("SIP-1");
  // SIP-1 is excluded at this point, yet its first abonent is still returned: this look-up works
  // on the entries and not on the shown rows.
  EXPECT_EQ(proxy->getFirstAbonentEntryPtrByDevice(sip.Handle()), sip.abonents.front().Handle());
  // Handles that must give 0: none at all, an abonent instead of a device, a device without
  // abonents, and an altered number that belongs to no entry.
  for (const quint64 handle :
       {quint64{0}, sip.abonents.front().Handle(), Device("DESK-1").Handle(), sip.Handle() ^ 0x5a5aULL})
    EXPECT_EQ(proxy->getFirstAbonentEntryPtrByDevice(handle), 0u) << handle;
}

TEST_F(DeviceFilter, NoTreeShowsNothing) {
  // The tester stays attached, so the switch to no tree is itself checked. The calls below must
  // answer with empty results instead of reaching for a tree.
  proxy->setSourceDevAboSlotTreeModel(nullptr);
  EXPECT_EQ(proxy->rowCount(), 0);
  EXPECT_FALSE(proxy->getDevicePersistentModelIndex("SIP-1").isValid());
  EXPECT_TRUE(proxy->getCustomAttributeFilterValuesByIdx(0).isEmpty());
  EXPECT_FALSE(proxy->exportToCsv("/tmp/never.csv"));
}

// Custom attributes: "colour" for devices and abonents, "room" for devices only, "desk" for
// abonents only, all offered as filters; "note" is a column only.
class CustomAttributeFilterTest : public DeviceFilter {
 protected:
  // The base comes first, because the definitions need the tree and the values need the entries.
  void SetUp() override {
    DeviceFilter::SetUp();
    Define();
    // Empties the lists of the five devices first. VIRT-1 gets nothing afterwards and so stands
    // for a device with no values at all, unlike TRUNK-1X, whose "room" is present but empty.
    for (const char* id : {"SIP-1", "KP404-2", "DECT-1", "TRUNK-1X", "VIRT-1"}) Values(Device(id), {});
    // A device's list holds colour, then room; an abonent's holds colour, then desk. The mixed
    // case of "a", "A", "b" and "B" is there to show that values are compared exactly.
    Values(Device("SIP-1"), {"b", "r1"});
    Values(Device("KP404-2"), {"A", "r1"});
    Values(Device("DECT-1"), {"a", "r2"});
    Values(Device("TRUNK-1X"), {"B", ""});
    Values(Abonent("KP404-2.01"), {"B"});
    Values(Abonent("KP404-2.02"), {"A"});
    Values(Abonent("SIP-1.01"), {"B"});
    Values(Abonent("SIP-1.02"), {"", ""});
  }
  // Defines the attributes again, as the data manager does around a reset of the tree.
  void Define() {
    // The definitions may change only between the begin and end calls, as views must not read the
    // model while it is being reset.
    tree->OnBeginResetModel();
    source.attributes.Clear();
    source.attributes.Add("colour", 0, true, true, false, true);
    // The number is the place in an entry's value list, not the filter's position: "room" and
    // "desk" both use place 1, but are Role(1) and Role(2) by order of definition.
    source.attributes.Add("room", 1, true, false, false, true);
    source.attributes.Add("desk", 1, false, true, false, true);
    source.attributes.Add("note", 2, true, true, false, false);
    tree->OnEndResetModel();
  }
  template <class Entry>
  static void Values(Entry& entry, QStringList values) {
    // Replaces the whole list and tells neither the tree nor the proxy, so it is called before a
    // filter is set.
    entry.customAttributeValues = std::move(values);
  }
  // Takes the position of a definition, from 0 for "colour" to 3 for "note". The method hides the
  // enum of the same name inside this class, hence the qualified name.
  static int Role(int position) { return static_cast<int>(TolVoder::Ui::Role::FirstCustom) + position; }
  // Writes each choice as its text plus "+" if included or "-" if not, so "A+" is an included "A"
  // and a bare "+" is the included empty value.
  static QStringList Choices(const QVariantList& list) {
    QStringList texts;
    for (const QVariant& choice : list) {
      const QVariantMap map = choice.toMap();
      texts << map.value("value").toString() + (map.value("included").toBool() ? "+" : "-");
    }
    return texts;
  }
};

TEST_F(CustomAttributeFilterTest, ChoicesListEveryValueOnceEmptyFirst) {
  // Five choices: the empty one, then "a" with "A", then "b" with "B". The order within a pair is
  // left open, so pairs are compared as sets.
  const QStringList colours = Choices(proxy->getCustomAttributeFilterValuesByIdx(0));
  ASSERT_EQ(colours.size(), 5) << colours.join(' ').toStdString();
  EXPECT_EQ(colours[0], "+");
  EXPECT_EQ(Set(colours.mid(1, 2)), Set({"a+", "A+"}));
  EXPECT_EQ(Set(colours.mid(3, 2)), Set({"b+", "B+"}));
  EXPECT_EQ(Choices(proxy->getCustomAttributeFilterValuesByIdx(1)), (QStringList{"+", "r1+", "r2+"}));
  // Four attributes are defined, so 4 is the first position past the end.
  for (int bad : {-1, 4}) EXPECT_TRUE(proxy->getCustomAttributeFilterValuesByIdx(bad).isEmpty()) << bad;

  // The repeated "A" counts once. "a" turns to "-" while "A" stays "+", and excluded values are
  // still offered, so the user can pick them again.
  proxy->setCustomAttributeIncludedValues(Role(0), {"A", "", "A"});
  const QStringList filtered = Choices(proxy->getCustomAttributeFilterValuesByIdx(0));
  EXPECT_EQ(filtered[0], "+");
  EXPECT_EQ(Set(filtered.mid(1)), Set({"a-", "A+", "b-", "B-"}));
  proxy->setCustomAttributeIncludeAll(Role(0));
  EXPECT_EQ(Choices(proxy->getCustomAttributeFilterValuesByIdx(0)).filter("-"), QStringList());
}

TEST_F(CustomAttributeFilterTest, IncludedValuesPerKind) {
  // The expected ids mix devices and abonents, as Shown returns them.
  struct Case {
    const char* name;
    std::function<void(Proxy&)> set;
    QStringList shown;  // devices with abonents, of the five that carry values
  };
  const std::vector<Case> cases{
      {"role below the custom ones",
       [](Proxy& p) { p.setCustomAttributeIncludedValues(Role(0) - 1, {"zzz"}); },
       {"SIP-1", "SIP-1.01", "SIP-1.02", "KP404-2", "KP404-2.01", "KP404-2.02", "DECT-1", "DECT-1.01", "TRUNK-1X",
        "TRUNK-1X.01", "VIRT-1", "VIRT-1.01"}},
      {"column not offered as a filter",
       [](Proxy& p) { p.setCustomAttributeIncludedValues(Role(3), {"zzz"}); },
       {"SIP-1", "SIP-1.01", "SIP-1.02", "KP404-2", "KP404-2.01", "KP404-2.02", "DECT-1", "DECT-1.01", "TRUNK-1X",
        "TRUNK-1X.01", "VIRT-1", "VIRT-1.01"}},
      // Devices only: exact texts; a device without a value fails.
      {"devices only",
       [](Proxy& p) { p.setCustomAttributeIncludedValues(Role(1), {"r1"}); },
       {"SIP-1", "SIP-1.01", "SIP-1.02", "KP404-2", "KP404-2.01", "KP404-2.02"}},
      // Devices and abonents: a device passes on its abonents' behalf, abonents by their own.
      {"devices and abonents",
       [](Proxy& p) { p.setCustomAttributeIncludedValues(Role(0), {"A"}); },
       {"SIP-1", "KP404-2", "KP404-2.02", "DECT-1", "TRUNK-1X", "VIRT-1"}},
      {"devices and abonents, devices without abonents hidden",
       [](Proxy& p) {
         // Without the second filter a device stays on behalf of its abonents, as in the case
         // above. With it, the device must match itself or have a matching abonent.
         p.setCustomAttributeIncludedValues(Role(0), {"A"});
         p.setExcludeDevicesWithoutAbonents(true);
       },
       // KP404-2 matched itself; the others have no abonent with "A".
       {"KP404-2", "KP404-2.02"}},
      {"abonents only, empty value",
       [](Proxy& p) { p.setCustomAttributeIncludedValues(Role(2), {""}); },
       {"SIP-1", "SIP-1.02", "KP404-2", "DECT-1", "TRUNK-1X", "VIRT-1"}},
      {"empty set filters nothing",
       [](Proxy& p) { p.setCustomAttributeIncludedValues(Role(0), {}); },
       {"SIP-1", "SIP-1.01", "SIP-1.02", "KP404-2", "KP404-2.01", "KP404-2.02", "DECT-1", "DECT-1.01", "TRUNK-1X",
        "TRUNK-1X.01", "VIRT-1", "VIRT-1.01"}},
      {"empty set of an abonent attribute with devices only",
       [](Proxy& p) {
         p.setCustomAttributeIncludedValues(Role(2), {});
         p.setConditionFilter(Proxy::IncludeOnlyDevices);
       },
       {}},
  };
  const QStringList carriers{"SIP-1", "KP404-2", "DECT-1", "TRUNK-1X", "VIRT-1"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.set(*proxy);
    QStringList shown;
    // section() takes the part before the first dot, so "SIP-1.02" is kept because of "SIP-1".
    // Devices that carry no test values are left out of the comparison.
    for (const QString& id : Shown())
      if (carriers.contains(id.section('.', 0, 0))) shown << id;
    EXPECT_EQ(Set(shown), Set(c.shown));
  }
}

// The definitions are rebuilt while a filter is set: the old items are freed before the tree's
// reset ends, and the filter, keyed by the attribute's id, never reads them.
TEST_F(CustomAttributeFilterTest, RedefinitionWhileFilteredReadsNoFreedItem) {
  // DECT-1 has "r2" and must go. Its absence is the sign, here and after the rebuild, that the
  // filter is in force.
  proxy->setCustomAttributeIncludedValues(Role(1), {"r1"});
  ASSERT_EQ(Set(ShownDevices()).find("DECT-1"), std::string::npos);
  Define();  // refilters against the new items
  EXPECT_EQ(Set(ShownDevices()).find("DECT-1"), std::string::npos);
  // This signal, unlike the rebuild alone, drops the filter, so every device returns and all the
  // choices are included again.
  emit tree->customAttributesReset();
  EXPECT_EQ(Set(ShownDevices()), Set(kAllDevices));
  EXPECT_TRUE(Choices(proxy->getCustomAttributeFilterValuesByIdx(1)).filter("-").isEmpty());
  // The other order: the announcement first, then the rebuild.
  proxy->setCustomAttributeIncludedValues(Role(1), {"r2"});
  emit tree->customAttributesReset();
  tree->OnBeginResetModel();
  source.attributes.Clear();
  // "room" now reads place 0, where the devices keep their colours. A filter on "r2" that had
  // survived would match none of them, so the full list below shows that it is gone.
  source.attributes.Add("room", 0, true, false, false, true);
  tree->OnEndResetModel();
  EXPECT_EQ(Set(ShownDevices()), Set(kAllDevices));
}

// The exports QML starts: refused at once, or read in slices and written by a worker, with the
// outcome signalled.
class ProxyExportTest : public DeviceFilter {
 protected:
  // Waits on the outcome, bounded; true when it came.
  bool Outcome(QSignalSpy& finished) {
    // Waits at most 600 times 100 ms, about a minute, and returns at once if the signal has
    // already come. wait() runs the event loop, which the sliced reading needs to move on.
    for (int i = 0; i < 600 && finished.isEmpty(); ++i) finished.wait(100);
    return !finished.isEmpty();
  }
  // A file that cannot be opened reads as empty, so a comparison of two files means something only
  // after both exports have succeeded.
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir dir;
};

TEST_F(ProxyExportTest, RefusalsAnswerFalseAtOnce) {
  QSignalSpy running(proxy.get(), &Proxy::exportRunningChanged);
  EXPECT_FALSE(proxy->exportToXlsx({}, EntryType::Device));
  // The path is good here; the row kind is what gets refused. No running signal and an empty
  // directory show that nothing was started.
  EXPECT_FALSE(proxy->exportToXlsx(dir.filePath("m.xlsx"), EntryType::MatrixGroup));
  EXPECT_FALSE(proxy->exportToCsv({}));
  EXPECT_EQ(running.count(), 0);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ProxyExportTest, WorkbookAndCsvWrittenOneAtATime) {
  // Titles made from the role's number let the header cell be predicted below.
  tree->SetExportColumnTitle([](Role role) { return QStringLiteral("Title %1").arg(R(role)); });
  QSignalSpy finished(proxy.get(), &Proxy::exportFinished);
  QSignalSpy progress(proxy.get(), &Proxy::exportProgress);
  const QString workbook = dir.filePath("devices.xlsx");
  // The target is given as a file URL here and as a plain path for the CSV export; both forms are
  // accepted.
  ASSERT_TRUE(proxy->exportToXlsx(QUrl::fromLocalFile(workbook).toString(), EntryType::Device));
  EXPECT_TRUE(proxy->exportRunning());
  // One export at a time: until the outcome is signalled, a second one of either format is refused
  // and leaves no file.
  EXPECT_FALSE(proxy->exportToCsv(dir.filePath("second.csv")));
  EXPECT_FALSE(proxy->exportToXlsx(dir.filePath("second.xlsx"), EntryType::Slot));
  ASSERT_TRUE(Outcome(finished));
  EXPECT_TRUE(finished.front().at(0).toBool()) << finished.front().at(1).toString().toStdString();
  EXPECT_FALSE(proxy->exportRunning());
  ASSERT_FALSE(progress.isEmpty());
  // The last report must have the amount done equal to the total.
  EXPECT_EQ(progress.back().at(0), progress.back().at(1));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"devices.xlsx"});
  // The tree's column titles, and device rows only: the refused second export changed nothing.
  const auto sheets = TestXlsx::ReadSheets(workbook);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets.front().name, "Devices");
  // Row 2 holds the column titles and the data starts at row 3.
  EXPECT_EQ(sheets.front().cells.value("A2"), QStringLiteral("Title %1").arg(R(Role::DeviceId)));
  QStringList exported;
  // Reads ids from column A down to the first row without a cell in column C, so that column must
  // be filled for each exported device.
  for (int row = 3; sheets.front().cells.contains(QStringLiteral("C%1").arg(row)); ++row)
    exported << sheets.front().cells.value(QStringLiteral("A%1").arg(row));
  // Top-level rows only. The joined texts are compared unsorted, so the workbook must also keep
  // the proxy's order.
  QStringList shown;
  for (int row = 0; row < proxy->rowCount(); ++row)
    shown << static_cast<const DeviceEntry*>(EntryAt(proxy->index(row, 0)))->device.deviceId;
  EXPECT_EQ(exported.join(",").toStdString(), shown.join(",").toStdString());

  // The CSV file holds what the synchronous export writes of the same view.
  finished.clear();
  // The spy was cleared just before; otherwise Outcome would return at once on the workbook's
  // signal.
  ASSERT_TRUE(proxy->exportToCsv(dir.filePath("devices.csv")));
  ASSERT_TRUE(Outcome(finished));
  EXPECT_TRUE(finished.front().at(0).toBool());
  ASSERT_TRUE(proxy->exportToCsvFileForModel(dir.filePath("sync.csv"), proxy.get()));
  EXPECT_EQ(Read(dir.filePath("devices.csv")), Read(dir.filePath("sync.csv")));
}

TEST_F(ProxyExportTest, RowsRemovedMeanwhileAreSkipped) {
  QSignalSpy finished(proxy.get(), &Proxy::exportFinished);
  // The call returns before any row is read, as the event loop has not run since, which leaves
  // room for the removal below.
  ASSERT_TRUE(proxy->exportToCsv(dir.filePath("devices.csv")));
  // Before the first slice: the device goes from the tree.
  tree->OnBeginRemoveDevice(1);
  // The source may drop the device only between the begin and end calls, so that the tree and the
  // proxy adjust their indexes around the change.
  source.RemoveDevice(1);
  tree->OnEndRemoveRows();
  ASSERT_TRUE(Outcome(finished));
  EXPECT_TRUE(finished.front().at(0).toBool());
  // Written after the removal, this file shows what the view now holds. Equal contents mean that
  // the running export skipped the removed device and lost no other row.
  ASSERT_TRUE(proxy->exportToCsvFileForModel(dir.filePath("sync.csv"), proxy.get()));
  EXPECT_EQ(Read(dir.filePath("devices.csv")), Read(dir.filePath("sync.csv")));
}

TEST_F(ProxyExportTest, BadTargetsSignalFailureWithAMessage) {
  // Three ways to fail: on Linux /dev/full opens but refuses each write for lack of space, the
  // second path lies in a directory that does not exist, and the third is itself a directory.
  for (const auto& [kind, path] : {std::pair{EntryType::Device, QString("/dev/full")},
                                   std::pair{EntryType::Abonent, dir.filePath("missing/abonents.xlsx")},
                                   std::pair{EntryType::Abonent, dir.path()}}) {
    SCOPED_TRACE(path.toStdString());
    QSignalSpy finished(proxy.get(), &Proxy::exportFinished);
    // The call still answers true, since such targets fail only while writing. The failure comes
    // with the signal, as false and a message that is not empty.
    ASSERT_TRUE(proxy->exportToXlsx(path, kind));
    ASSERT_TRUE(Outcome(finished));
    EXPECT_FALSE(finished.front().at(0).toBool());
    EXPECT_FALSE(finished.front().at(1).toString().isEmpty());
  }
  QSignalSpy finished(proxy.get(), &Proxy::exportFinished);
  ASSERT_TRUE(proxy->exportToCsv("/dev/full"));
  ASSERT_TRUE(Outcome(finished));
  EXPECT_FALSE(finished.front().at(0).toBool());
  EXPECT_FALSE(finished.front().at(1).toString().isEmpty());
  // No failed export may leave a partial or temporary file behind.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
}  // namespace test
