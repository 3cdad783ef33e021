// The data manager's intercom connections over the REST device fixture: the connection list, its
// members' places on the key slots with pages growing and shrinking, and the server's connection
// notifications. Both trees stay under the fatal model tester throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJSEngine>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStringListModel>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rest/TolIntercomConnection.h"
#include "support/TestEnvironment.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/DeviceKindObjects.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/SlotObjects.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/ConnectionJson.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;
using test::Connection;
using test::Connections;
using test::List;
using test::Make;
using test::Member;

// Qt's data(), setData() and the role lists of dataChanged take int, and a scoped enum does not
// convert to it by itself.
int R(Role role) { return static_cast<int>(role); }

// A manager filled from the device fixture, with a fake REST client that records requests and a
// fake bridge that records messages. Tests feed server notifications or user actions into the
// manager and read the result from its entries, trees, signals and recorded calls.
class DataManagerConnections : public ::testing::Test {
 protected:
  // One test calls this again in the middle of its run to get a fresh manager, so it first takes
  // down what an earlier call left.
  void SetUp() override {
    test::App();
    test::EnvironmentLog().SetLogLevel(4);
    test::ClearLog();
    // The testers go before the manager because they watch models the manager owns.
    deviceTester.reset();
    connectionTester.reset();
    manager.reset();
    manager = std::make_unique<IntercomDataManager>(rest, bridge);
    // The devices are loaded before the testers are attached, so the testers follow just the
    // changes a test makes itself.
    manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
    bridge.errors.clear();  // the fixture's own device warnings
    // In Fatal mode a model that breaks the row protocol aborts the run at that very call, which
    // points at the faulty announcement instead of a later symptom.
    deviceTester = std::make_unique<QAbstractItemModelTester>(&manager->DevAboSlotTree(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    connectionTester = std::make_unique<QAbstractItemModelTester>(
        &manager->IcomConnectionsTree(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  // Both trees count the notifications they had to ignore. Zero at the end means that a lost
  // update fails the test that caused it, even if the test itself checks something else.
  void TearDown() override {
    EXPECT_EQ(manager->DevAboSlotTree().IgnoredNotifications(), 0);
    EXPECT_EQ(manager->IcomConnectionsTree().IgnoredNotifications(), 0);
  }

  // The id has to exist: after the failed expectation a null pointer would still be dereferenced.
  // The reference leads into the current device list, so fetch it again after a device reset.
  AbonentEntry& Abonent(const char* id) {
    AbonentEntry* abonent = manager->GetAbonentEntryById(id);
    EXPECT_NE(abonent, nullptr) << id;
    return *abonent;
  }
  // Returns null for an unknown id, which the tests use to show that a connection was refused or
  // has gone.
  IcomConnectionEntry* Find(const char* id) { return manager->GetIcomConnectionEntryById(id); }
  // The members a channel slot's I/O node shows, by connection id.
  static QStringList Shown(const SlotEntry& slot) {
    // Looks at the Io node alone, the mode that Member() writes. A placement whose member no
    // longer resolves is listed as "gone", so a stale one makes the comparison fail instead of
    // crashing.
    QStringList out;
    for (const SlotInConnectionEntry& entry : slot.GetIoNode(U::IntercomIoMode::Io).slotsInConnection)
      out.append(entry.GetSelfInConnection() ? entry.GetSelfInConnection()->connection->record.id : "gone");
    return out;
  }
  QStringList Warnings() const { return bridge.Texts(ErrorType::Warning); }

  // The manager is built on rest and bridge and the testers on the manager's models. In this order
  // destruction runs backwards: testers first, then the manager, then the fakes.
  test::FakeRestClient rest;
  test::FakeManagerBridge bridge;
  std::unique_ptr<IntercomDataManager> manager;
  std::unique_ptr<QAbstractItemModelTester> deviceTester;
  std::unique_ptr<QAbstractItemModelTester> connectionTester;
};

// ---- pages of key slots

TEST_F(DataManagerConnections, AskingForASlotGrowsPagesUpToTheBoundOnly) {
  // Taken from the fixture instead of written down, so the cases below hold for any page size. It
  // also divides the expected count further down, so zero has to be ruled out first.
  const std::uint64_t perPage = Abonent("KP408-7.01").channelScreensPerPage;
  ASSERT_GT(perPage, 0u);
  ASSERT_EQ(Abonent("KP408-7.01").channelSlots.size(), perPage);  // the first page from the start
  // Key numbers run from 0 to bound - 1. The bound keeps a large number in a server message from
  // making the manager build pages without end.
  const std::uint64_t bound = U::kMaxChannelSlotsPerAbonent;
  struct Case {
    const char* name;
    std::uint64_t number;
    bool found;
    std::uint64_t slotsAfter;
  };
  // A found key leaves the pages up to its own plus one empty page. perPage + 1 lies on page two,
  // so three pages remain. For bound - 1 that extra page would pass the bound, so growth stops
  // there. A refused number adds nothing.
  const Case cases[] = {
      {"first page: it and one empty page", 0, true, 2 * perPage},
      {"second page", perPage + 1, true, 3 * perPage},
      {"fourth page from one", 3 * perPage + 2, true, 5 * perPage},
      {"last slot below the bound: no page past it", bound - 1, true, bound},
      {"at the bound", bound, false, perPage},
      {"largest number the server can send", 0xFFFFFFFFu, false, perPage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a fresh abonent with its first page
    // Walking the whole tree after each of hundreds of pages takes minutes; the short cases keep it.
    if (c.slotsAfter > 5 * perPage) deviceTester.reset();
    AbonentEntry& abonent = Abonent("KP408-7.01");
    // Made after SetUp has loaded the devices, so it counts the page insertions of this case
    // alone.
    QSignalSpy inserted(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);
    // This lookup has a side effect: a valid number beyond the present pages adds the missing ones
    // before the slot is returned.
    SlotEntry* slot = manager->GetChannelSlot(abonent, c.number);
    EXPECT_EQ(slot != nullptr, c.found);
    if (slot) {
      EXPECT_EQ(slot->index, c.number);
    }
    // Holds for refused numbers too: the abonent must still have its first page only, with no
    // pages added before the refusal.
    EXPECT_EQ(abonent.channelSlots.size(), c.slotsAfter);
    // One announced insertion per page added.
    EXPECT_EQ(static_cast<std::uint64_t>(inserted.size()), (c.slotsAfter - perPage) / perPage);
    // The check of an incoming member has to agree with the lookup: an empty text where the slot
    // was found, and the slot structure message where it was refused.
    EXPECT_EQ(QString(manager->CheckValid(Make(L"x", false, {Member(L"KP408-7.01", {c.number})}).Abonents[0])),
              c.found ? QString() : QString("Abonent KP408-7.01 has invalid slot structure"));
  }
}

// Two kinds of abonent for which a missing key is simply not found: a panel whose keys are fixed,
// and an abonent that has no key slots.
TEST_F(DataManagerConnections, AbonentsWithoutPagesOnlyFindTheirSlots) {
  // A KP402 panel never gains pages; an abonent without key slots has none to find.
  RestApi::Device panel = test::FixtureDevice(test::FixtureDevices(), L"KP416S-1");
  // A KP416S panel from the fixture is turned into a KP402. Its abonents keep the part of their id
  // from the dot on, so KP416S-1.01 becomes KP402-9.01 and matches the new device id.
  panel.Id = L"KP402-9";
  panel.Type = Tolvane::Core::DeviceType::KP402;
  for (auto& abonent : panel.Abonents) abonent.Id = L"KP402-9" + abonent.Id.substr(abonent.Id.find(L'.'));
  manager->OnDeviceCreated(panel, false);
  AbonentEntry& kp402 = Abonent("KP402-9.01");
  const std::size_t count = kp402.channelSlots.size();
  ASSERT_GT(count, 0u);
  // count - 1 is the last key and is found. count is the first one past the end, where a paged
  // abonent would grow, but here the lookup gives null and the size stays.
  EXPECT_NE(manager->GetChannelSlot(kp402, count - 1), nullptr);
  EXPECT_EQ(manager->GetChannelSlot(kp402, count), nullptr);
  EXPECT_EQ(kp402.channelSlots.size(), count);
  EXPECT_EQ(manager->GetChannelSlot(Abonent("SIP-1.01"), 0), nullptr);
  EXPECT_EQ(manager->CheckValid(Make(L"x", false, {Member(L"NOPE.01")}).Abonents[0]), "Unknown abonent: NOPE.01");
  // A member without a key asks for a free slot, so an abonent without key slots is still valid in
  // a connection. An empty text means no objection.
  EXPECT_EQ(manager->CheckValid(Make(L"x", false, {Member(L"SIP-1.01")}).Abonents[0]), "");
}

// ---- the connection list

TEST_F(DataManagerConnections, ListFillsBothTreesAndPlacesMembersOnTheirSlotsQuietly) {
  // This reference stays good through the whole test, because connection lists change the slots of
  // the abonents but do not replace the device entries.
  AbonentEntry& kp408 = Abonent("KP408-7.01");
  const std::uint64_t perPage = kp408.channelScreensPerPage;
  // The object is made before the list arrives, so that there is someone to hear the changes of
  // key 1 while the tree itself is silent.
  SlotObject* slotObject = kp408.channelSlots[1].GetObject(*manager);
  QSignalSpy occupied(slotObject, &SlotObject::occupiedChanged);
  QSignalSpy inserted(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);
  QSignalSpy resets(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset);

  // Of six connections three remain. c3 names an unknown abonent, c4 asks for the key at the
  // bound, and the second c1 repeats an id. c5 has an odd automation id but is otherwise complete,
  // so it stays beside c1 and c2.
  manager->ResetConnections(List({
      Make(L"c1", false, {Member(L"KP408-7.01", {1}), Member(L"SIP-1.01")}),
      Make(L"c2", true, {Member(L"KP408-7.01", {1, perPage + 2}), Member(L"KP401-1.01"), Member(L"SIP-1.01")}),
      Make(L"c3", false, {Member(L"NOPE.01", {1}), Member(L"KP408-7.01", {3})}),
      Make(L"c4", false, {Member(L"KP408-7.01", {U::kMaxChannelSlotsPerAbonent})}),
      Make(L"c1", false, {Member(L"KP401-1.01")}),
      Make(L"c5", false, {Member(L"KP401-1.01")}, L",\"CommutationType\":\"Voder\",\"AutomationId\":\"icom:c5\""),
  }));

  EXPECT_EQ(resets.size(), 1);
  EXPECT_EQ(inserted.size(), 0);  // inside the reset: no row announcements
  // c1 and c2 both place a member on key 1, which makes two signals. The refused c3 and c4 name
  // other keys.
  EXPECT_EQ(occupied.size(), 2);  // ... while the slot's object still hears of each member
  const auto& connections = manager->IcomConnectionsTree();
  ASSERT_EQ(connections.rowCount(), 3);
  // Row 1 is c2, with its three members as child rows.
  EXPECT_EQ(connections.rowCount(connections.index(1, 0)), 3);
  EXPECT_EQ(Find("c3"), nullptr);
  EXPECT_EQ(Find("c4"), nullptr);
  // Refused members are warnings, while a repeated id and a bad automation id are errors. The two
  // kinds are read separately, each in the order of the list.
  EXPECT_EQ(Warnings(), (QStringList{"Connection c3 is incorrect: Unknown abonent: NOPE.01. Ignoring.",
                                     "Connection c4 is incorrect: Abonent KP408-7.01 has invalid slot structure. "
                                     "Ignoring."}));
  // An automation id outside the identifier pattern is reported; the connection stays.
  EXPECT_EQ(bridge.Texts(ErrorType::Error),
            (QStringList{"Created connection already exists, ignoring: c1",
                         "Invalid automation id: icom:c5, title: c5 name, connection id: c5"}));
  EXPECT_NE(Find("c5"), nullptr);

  // One placement item on one key and I/O mode, shared by both connections' members.
  EXPECT_EQ(Shown(kp408.channelSlots[1]), (QStringList{"c1", "c2"}));
  // The two members share one IntercomInfo, so comparing the two pointers or values proves that
  // the key was not given a second item.
  EXPECT_EQ(Find("c1")->members[0].intercomInfo, Find("c2")->members[0].intercomInfo);
  EXPECT_EQ(Shown(kp408.channelSlots[perPage + 2]), (QStringList{"c2"}));
  // c2 holds a key on page two, so the abonent keeps pages one and two and an empty third.
  EXPECT_EQ(kp408.channelSlots.size(), 3 * perPage);
  // Members without a key get free slots of their own, in order.
  AbonentEntry& sip = Abonent("SIP-1.01");
  ASSERT_EQ(sip.freeSlots.size(), 2u);
  // c1 took the first free slot of SIP-1.01 and c2 the second. The placement has to point at the
  // member inside c2 itself, which is its third.
  EXPECT_EQ(sip.freeSlots[1].GetIoNode(U::IntercomIoMode::Io).slotsInConnection[0].GetSelfInConnection(),
            &Find("c2")->members[2]);
  // One member may sit on several keys. c2's first member names key 1 and one on page two, so it
  // has two cells.
  EXPECT_EQ(Find("c2")->members[0].slotCells.size(), 2u);

  // A list replacing it takes the former places with it, pages and free slots too.
  manager->ResetConnections(List({Make(L"c9", false, {Member(L"KP401-1.01"), Member(L"SIP-1.02")})}));
  // c9 uses neither KP408-7.01 nor SIP-1.01, so anything still found on them would be left over
  // from the former list.
  EXPECT_TRUE(Shown(kp408.channelSlots[1]).isEmpty());
  EXPECT_EQ(kp408.channelSlots.size(), perPage);
  EXPECT_TRUE(sip.freeSlots.empty());
  EXPECT_FALSE(kp408.HasAnyConnections());
  EXPECT_EQ(connections.rowCount(), 1);
  // A null list is taken as an empty one and clears the connections.
  manager->ResetConnections(nullptr);
  EXPECT_EQ(connections.rowCount(), 0);
  EXPECT_TRUE(Abonent("KP401-1.01").freeSlots.empty());
  // The same two errors as after the first list: neither replacing nor clearing it added another.
  EXPECT_EQ(bridge.Texts(ErrorType::Error).size(), 2) << "no inconsistency found";
}

// Members are tied to abonent entries, so a connection list that came in the middle of a device
// reset would end up on entries about to be dropped. The call queue holds it back until the
// devices are complete.
TEST_F(DataManagerConnections, ListArrivingDuringAStepwiseDeviceResetAppliesAfterIt) {
  // The smallest step, so the device reset spreads over many turns of the event loop and the
  // connection list really arrives during it.
  manager->SetResetStepSize(1);
  IntercomDataManager* m = manager.get();
  // Shared ownership keeps the list alive until the posted call has used it.
  auto devices = std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices());
  m->Calls().Post([m, devices] { m->ResetDevices(devices); });
  auto list = List({Make(L"c1", false, {Member(L"KP408-7.01", {2}), Member(L"KP401-1.01")})});
  m->Calls().Post([m, list] { m->ResetConnections(list); });
  // Waits for the reset, for the old devices to be dropped and for c1 to appear. The limit on the
  // turns makes a reset that hangs end in a failed test instead of an endless one.
  for (int i = 0; i < 10000 && (m->ResetInProgress() || m->DroppingFormerDevices() || !Find("c1")); ++i)
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  ASSERT_NE(Find("c1"), nullptr);
  // Placed on the abonent now shown, not on one of the list it replaced.
  EXPECT_EQ(Find("c1")->members[0].GetAbonentEntry(), &Abonent("KP408-7.01"));
  EXPECT_EQ(Shown(Abonent("KP408-7.01").channelSlots[2]), (QStringList{"c1"}));
  // Loading the fixture again brings back its own device warnings, so only the texts about
  // connections are looked at.
  EXPECT_TRUE(Warnings().filter("Connection").isEmpty()) << Warnings().join('\n').toStdString();
}

// The ids in list order, so a comparison also covers the order of the rows.
QStringList ShownConnections(const IntercomDataManager& manager) {
  QStringList ids;
  for (const IcomConnectionEntry& connection : manager.GetIcomConnsList()) ids.append(connection.record.id);
  return ids;
}

// While a stepped list is built the former one stays visible as a whole. Then the new one takes
// its place and the held notifications follow in their order.
TEST_F(DataManagerConnections, LongListIsBuiltInStepsAndWhatFollowsItAppliesAfterIt) {
  manager->ResetConnections(List({Make(L"c1", false, {Member(L"KP408-7.01", {1}), Member(L"SIP-1.01")})}));
  // The handle is kept and not the pointer, because the entry is destroyed later. Looking up a
  // handle can then answer null, while the pointer could not be used.
  const quint64 formerHandle = Find("c1")->Handle();
  manager->SetResetStepSize(1);  // one member a step
  IntercomDataManager* m = manager.get();
  // Five members in three connections, so with one member a step the reset needs several turns and
  // gives the probe time to run.
  auto list = List({
      Make(L"n1", false, {Member(L"KP408-7.01", {2}), Member(L"KP401-1.01")}),
      Make(L"n2", false, {Member(L"KP401-1.01"), Member(L"SIP-1.02")}),
      Make(L"n3", false, {Member(L"SIP-1.01")}),
  });
  // As the controller hands them over: the list, then notifications that only make sense after it.
  m->Calls().Post([m, list] { m->ResetConnections(list); });
  // If it ran before the list was in place, n1 would be unknown, the call would log a warning, and
  // n1 would still be there at the end.
  m->Calls().Post([m] { m->OnConnectionDeleted(L"n1"); });
  m->Calls().Post([m] { m->OnConnectionCreated(Make(L"n4", false, {Member(L"KP408-7.01", {3})}), true); });
  QStringList afterwards;
  bool done = false;
  // Posted last, so the snapshot is taken right after the list and both notifications have been
  // applied, not at some later turn.
  m->Calls().Post([&] {
    afterwards = ShownConnections(*m);
    done = true;
  });
  // A probe between the GUI thread's events: while the list is built the former one is shown whole.
  int probesDuringReset = 0;
  bool probing = true;
  // The probe queues itself again for as long as the reset runs, so its checks fall between the
  // building steps. It refers to locals of this test, which therefore waits for probing to turn
  // false before it ends.
  std::function<void()> probe = [&] {
    if (!m->ConnectionsResetInProgress()) {
      probing = false;
      return;
    }
    ++probesDuringReset;
    EXPECT_EQ(ShownConnections(*m), QStringList{"c1"});
    EXPECT_EQ(Shown(Abonent("KP408-7.01").channelSlots[1]), QStringList{"c1"});
    // n1 is meant for key 2. Its member may already be built at this point, but it must not show
    // on the key before the lists are exchanged.
    EXPECT_TRUE(Shown(Abonent("KP408-7.01").channelSlots[2]).isEmpty());
    // The queue has to stay held during the whole reset, or the deletion of n1 would overtake the
    // list.
    EXPECT_TRUE(m->Calls().Held());
    QMetaObject::invokeMethod(m, probe, Qt::QueuedConnection);
  };
  // A first probe that ran before the reset had begun would stop at once, and the count of at
  // least 2 below would fail.
  QMetaObject::invokeMethod(m, probe, Qt::QueuedConnection);

  // Waits for three things: the posted snapshot, the end of the probe, which uses this function's
  // locals, and the dropping of the former entries that is checked below.
  ASSERT_TRUE(test::ProcessUntil([&] { return done && !probing && !m->DroppingFormerDevices(); }));
  EXPECT_GE(probesDuringReset, 2);  // five members, one a step
  // The list brought n1, n2 and n3, then n1 was deleted and n4 was added at the end.
  EXPECT_EQ(afterwards, (QStringList{"n2", "n3", "n4"}));
  AbonentEntry& kp408 = Abonent("KP408-7.01");
  EXPECT_TRUE(Shown(kp408.channelSlots[1]).isEmpty());
  EXPECT_TRUE(Shown(kp408.channelSlots[2]).isEmpty());
  EXPECT_EQ(Shown(kp408.channelSlots[3]), QStringList{"n4"});
  // The free slot belongs to n3. The one c1 had on the same abonent went with the former list.
  EXPECT_EQ(Abonent("SIP-1.01").freeSlots.size(), 1u);
  EXPECT_EQ(EntryBase::FromHandle(formerHandle), nullptr);  // the former entry is dropped
  EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join('\n').toStdString();
  EXPECT_FALSE(m->Calls().Held());
}

// Two calls made directly, not through the queue, in the middle of a stepped list. Each has to end
// the unfinished reset, remove what it had built and release the queue.
TEST_F(DataManagerConnections, ListOrDeviceResetCalledDuringASteppedListSupersedesIt) {
  // Starts a reset that is left unfinished. A failed ASSERT in here returns from the lambda only,
  // so the test would go on and fail further down as well.
  const auto stepped = [this] {
    manager->SetResetStepSize(1);
    manager->ResetConnections(List({
        Make(L"a1", false, {Member(L"KP408-7.01", {2}), Member(L"KP401-1.01")}),
        Make(L"a2", false, {Member(L"SIP-1.01")}),
    }));
    ASSERT_TRUE(manager->ConnectionsResetInProgress());
    ASSERT_TRUE(manager->Calls().Held());
  };
  stepped();
  // A newer list: what the stale reset built goes, its steps do nothing.
  manager->ResetConnections(List({Make(L"b1", false, {Member(L"SIP-1.02")})}));
  // With one member this list fits into a single step, so it is complete when the call returns,
  // although the step size is still 1.
  EXPECT_FALSE(manager->ConnectionsResetInProgress());
  EXPECT_EQ(ShownConnections(*manager), QStringList{"b1"});
  // Steps of the superseded reset may still be queued. These turns let them run, and b1 must still
  // be the only connection afterwards.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(ShownConnections(*manager), QStringList{"b1"});
  EXPECT_TRUE(Shown(Abonent("KP408-7.01").channelSlots[2]).isEmpty());
  EXPECT_FALSE(manager->Calls().Held());

  // A device list replaces the abonents the built members name: the stepped list goes with them.
  stepped();
  manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(
      std::vector<RestApi::Device>{test::FixtureDevice(test::FixtureDevices(), L"KP408-7")}));
  // The device reset runs in steps too, so the checks wait until it is complete and the former
  // devices are gone.
  ASSERT_TRUE(test::ProcessUntil([&] { return !manager->ResetInProgress() && !manager->DroppingFormerDevices(); }));
  EXPECT_FALSE(manager->ConnectionsResetInProgress());
  // Neither the half-built list nor b1, which was shown until now, survives the new device list.
  EXPECT_TRUE(ShownConnections(*manager).isEmpty());
  // Abonent() finds the entry of the new device list here, which must have no member of a1 on key
  // 2.
  EXPECT_TRUE(Shown(Abonent("KP408-7.01").channelSlots[2]).isEmpty());
  EXPECT_FALSE(manager->Calls().Held());
}

// ---- notifications

TEST_F(DataManagerConnections, CreatedAndDeletedConnectionsComeAndGoInBothTreesAndOnTheSlots) {
  AbonentEntry& kp408 = Abonent("KP408-7.01");
  const std::uint64_t perPage = kp408.channelScreensPerPage;
  QSignalSpy created(manager.get(), &IntercomDataManager::connectionCreated);
  QSignalSpy removed(manager.get(), &IntercomDataManager::connectionRemoved);
  QSignalSpy connectionRows(&manager->IcomConnectionsTree(), &QAbstractItemModel::rowsInserted);

  // The first key of page three, index 2 * perPage + 1, makes the abonent grow to three pages and
  // an empty fourth, even though nothing lies on the pages before it.
  manager->OnConnectionCreated(Make(L"high", false, {Member(L"KP408-7.01", {2 * perPage + 1})}), true);
  manager->OnConnectionCreated(Make(L"low", false, {Member(L"KP408-7.01", {1})}), true);
  // Three connections on one abonent without a key take the free slots 0, 1 and 2 in this order.
  for (const wchar_t* id : {L"f1", L"f2", L"f3"})
    manager->OnConnectionCreated(Make(id, false, {Member(L"KP401-1.01")}), true);
  EXPECT_EQ(created.size(), 5);
  // Outside a list reset each new connection is announced as a row of its own.
  EXPECT_EQ(connectionRows.size(), 5);
  EXPECT_EQ(kp408.channelSlots.size(), 4 * perPage);
  EXPECT_TRUE(kp408.channelSlots[2 * perPage + 1].HasAnyConnections());

  // The last connection above page 1 leaves: two pages stay (the one in use and an empty one).
  manager->OnConnectionDeleted(L"high");
  EXPECT_EQ(kp408.channelSlots.size(), 2 * perPage);
  manager->OnConnectionDeleted(L"low");
  // With no connection left the abonent goes back to its first page, without an empty one after
  // it.
  EXPECT_EQ(kp408.channelSlots.size(), perPage);

  // The middle free slot goes; those after it move up, ids with them.
  AbonentEntry& kp401 = Abonent("KP401-1.01");
  ASSERT_EQ(kp401.freeSlots.size(), 3u);
  // The slot in the middle is taken out on purpose: removing the last one would not show whether
  // the later slots are numbered anew.
  manager->OnConnectionDeleted(L"f2");
  ASSERT_EQ(kp401.freeSlots.size(), 2u);
  EXPECT_EQ(kp401.freeSlots[1].index, 1u);
  // The id contains the index, so the slot that moved from 2 to 1 has to change its id, and the id
  // of its I/O node with it. An old id would name a slot that no longer exists.
  EXPECT_EQ(kp401.freeSlots[1].id, "KP401-1.01.Free.1");
  EXPECT_EQ(kp401.freeSlots[1].GetIoNode(U::IntercomIoMode::Io).id, "KP401-1.01.Free.1.Io");
  // Moving the slot must not break the link to the member, which is still the one of f3.
  EXPECT_EQ(kp401.freeSlots[1].GetIoNode(U::IntercomIoMode::Io).slotsInConnection[0].GetSelfInConnection(),
            &Find("f3")->members[0]);
  // The connections left are f1 and f3, so the stored row of f3 has to have moved down to 1 to
  // match the tree.
  EXPECT_EQ(Find("f3")->row, 1u);
  EXPECT_EQ(manager->IcomConnectionsTree().rowCount(), 2);
  EXPECT_EQ(removed.size(), 3);

  // A deletion for an unknown id is logged as a warning, not as an error.
  manager->OnConnectionDeleted(L"never");
  EXPECT_EQ(Warnings(), (QStringList{"Unknown connection deleted, ignoring: never"}));
}

// A change from the server is either taken over into the existing entry, which keeps its objects
// and indexes alive, or done as a removal and a creation when the entry cannot be kept.
TEST_F(DataManagerConnections, ChangesTakeOverFieldsMembersAndReplacements) {
  // Run before each case, so each starts from the same two connections whatever the one before it
  // changed.
  const auto load = [&] {
    manager->ResetConnections(List({
        Make(L"p", false, {Member(L"KP408-7.01", {1}), Member(L"KP401-1.01")}),
        Make(L"g", true, {Member(L"KP432-1.01", {1}), Member(L"SIP-1.01"), Member(L"SIP-1.02")}),
    }));
  };
  // connectionRoles and memberRoles are the roles that have to be announced at least. Further
  // roles are allowed, except where the loop below forbids one.
  struct Case {
    const char* name;
    Connection change;
    bool replaced;
    std::vector<int> connectionRoles;  // of the connection row
    QString member;                    // a member row that announces, by abonent id
    std::vector<int> memberRoles;
    int members;  // afterwards
  };
  // The case that uses this passes its own extra fields, and those replace the default of Make(),
  // so the commutation type has to be given again.
  const std::wstring voder = L",\"CommutationType\":\"Voder\"";
  // The member list of a change is complete: the renamed partner connection lists one abonent, so
  // the other leaves and one member remains. Another key for a member or a missing commutation
  // type leads to a replacement. One unknown abonent makes the whole change void, its new name
  // included.
  const Case cases[] = {
      {"nothing differs", Make(L"p", false, {Member(L"KP408-7.01", {1}), Member(L"KP401-1.01")}), false, {}, "", {}, 2},
      {"partner renamed",
       Make(L"p", false, {Member(L"KP408-7.01", {1})}, L",\"CommutationType\":\"Voder\",\"Name\":\"N\""),
       false,
       {R(Role::TreeTitleOrId)},
       "",
       {},
       1},
      {"group renamed: members' opposite title",
       Make(L"g", true, {Member(L"KP432-1.01", {1}), Member(L"SIP-1.01"), Member(L"SIP-1.02")},
            L",\"CommutationType\":\"Voder\",\"Name\":\"Crew\""),
       false,
       {R(Role::TreeTitleOrId)},
       "SIP-1.01",
       {R(Role::IcomOppositeTitle)},
       3},
      {"partner state: the partner's opposite state",
       Make(L"p", false, {Member(L"KP408-7.01", {1}, L",\"ConnectionState\":\"Dialog\""), Member(L"KP401-1.01")}),
       false,
       {},
       "KP401-1.01",
       {R(Role::IcomOppositeConnectState)},
       2},
      {"group state: every member and the connection",
       Make(L"g", true,
            {Member(L"KP432-1.01", {1}), Member(L"SIP-1.01", {}, L",\"ConnectionState\":\"Dialog\""),
             Member(L"SIP-1.02")}),
       false,
       {R(Role::IcomSelfConnectState)},
       "SIP-1.02",
       {R(Role::IcomOppositeConnectState)},
       3},
      {"member added",
       Make(L"g", true, {Member(L"KP432-1.01", {1}), Member(L"SIP-1.01"), Member(L"SIP-1.02"), Member(L"KP401-1.01")}),
       false,
       {},
       "",
       {},
       4},
      {"no commutation type",
       Make(L"p", false, {Member(L"KP408-7.01", {1}), Member(L"KP401-1.01")}, L""),
       true,
       {},
       "",
       {},
       2},
      {"member moved to another key",
       Make(L"p", false, {Member(L"KP408-7.01", {2}), Member(L"KP401-1.01")}),
       true,
       {},
       "",
       {},
       2},
      {"new member of an unknown abonent: all ignored",
       Make(L"g", true, {Member(L"KP432-1.01", {1}), Member(L"NOPE.01")}, voder + L",\"Name\":\"X\""),
       false,
       {},
       "",
       {},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load();
    bridge.errors.clear();
    // The spies are made after load(), so the signals of the reset are not counted.
    QSignalSpy created(manager.get(), &IntercomDataManager::connectionCreated);
    QSignalSpy removed(manager.get(), &IntercomDataManager::connectionRemoved);
    QSignalSpy changed(&manager->IcomConnectionsTree(), &QAbstractItemModel::dataChanged);
    QSignalSpy slotsChanged(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);
    const QString id = QString::fromStdWString(c.change.Id);
    // After a replacement this address may be gone. It is compared only in the cases that keep the
    // entry and is not read through.
    const IcomConnectionEntry* before = Find(id.toUtf8().constData());

    manager->OnConnectionChanged(c.change);

    const IcomConnectionEntry* after = Find(id.toUtf8().constData());
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(created.size(), c.replaced ? 1 : 0);
    // A replacement is one removal and one creation. A change that is taken over gives neither
    // signal.
    EXPECT_EQ(removed.size(), c.replaced ? 1 : 0);
    EXPECT_EQ(static_cast<int>(after->members.size()), c.members);
    // A replaced connection has new rows, so there are no changed roles to look for.
    if (c.replaced) continue;
    EXPECT_EQ(before, after);
    const auto& tree = manager->IcomConnectionsTree();
    const QModelIndex row = tree.GetIndex(*after);
    QList<int> connectionRoles;
    std::map<QString, QList<int>> memberRoles;
    // Sorts the signals by row: one without a parent belongs to the connection itself, and one
    // below its row belongs to the member at that position, stored under its abonent id.
    for (const QList<QVariant>& signal : changed) {
      const QModelIndex first = signal[0].value<QModelIndex>();
      const auto roles = signal[2].value<QList<int>>();
      if (first.parent() == QModelIndex() && first.row() == row.row()) connectionRoles = roles;
      else if (first.parent().row() == row.row())
        memberRoles[after->members[std::size_t(first.row())].info.abonentId] = roles;
    }
    for (int role : c.connectionRoles) EXPECT_TRUE(connectionRoles.contains(role)) << role;
    if (!c.member.isEmpty()) {
      for (int role : c.memberRoles) EXPECT_TRUE(memberRoles[c.member].contains(role)) << role;
      // What changed is how the other side is shown, so the member's row must not claim a new
      // title of its own.
      EXPECT_FALSE(memberRoles[c.member].contains(R(Role::TreeTitleOrId)));
    }
    // The other cases only look for roles that must be there. This one makes sure that a repeated
    // record is silent in both trees.
    if (std::string(c.name) == "nothing differs") {
      EXPECT_TRUE(changed.isEmpty());
      EXPECT_TRUE(slotsChanged.isEmpty());
    }
  }
  // The messages are cleared before each case, so what is left here comes from the last case
  // alone.
  EXPECT_EQ(Warnings(), (QStringList{"Connection g is incorrect: Unknown abonent: NOPE.01. Ignoring."}));
  // The refused change also carried the name X. The members are checked before any field is taken
  // over, so the old name stands.
  EXPECT_EQ(Find("g")->record.config.name, "g name");  // the ignored change took nothing over
  manager->OnConnectionChanged(Make(L"never", false, {}));
  EXPECT_TRUE(Warnings().contains("Unknown connection changed, ignoring: never"));
}

// The fields without a row of their own: each is taken over and its property of the connection's
// (or member's) object reloads, so an edit that comes back from the server does not show the value
// from before it.
TEST_F(DataManagerConnections, EveryChangedFieldIsTakenOverAndReloadsItsObject) {
  // A property of nullptr means that just the record is checked. The took function looks at the
  // entry after the change and tells whether the value has arrived.
  struct Case {
    const char* name;
    std::wstring connectionFields;  // JSON after the commutation type
    std::wstring memberFields;      // JSON added to the first member
    const char* property;           // of the connection's object, or (member) of the first member's
    bool memberProperty;
    std::function<bool(const IcomConnectionEntry&)> took;
  };
  using E = const IcomConnectionEntry&;
  // Gives a reader for one role's mute, so the two mute cases can check enabled and levelDb
  // separately.
  const auto mute = [](IcomConnectionConfig::MuteRole role) {
    return [role](E c) { return c.record.config.roleMutes[static_cast<std::size_t>(role)]; };
  };
  // Each value has to differ from the one a connection gets when the field is left out, or the
  // change would bring nothing new and no signal would come.
  const Case cases[] = {
      {"SIP numbers", L",\"SipNumbers\":[{\"IsDefault\":true,\"Number\":\"2001\"}]", L"", nullptr, false,
       [](E c) { return c.record.config.sipNumbers.size() == 1 && c.record.config.sipNumbers[0].number == "2001"; }},
      {"source transmission", L",\"SourceTransmissionMode\":\"ToAll\"", L"", "sourceTransmissionMode", false,
       [](E c) { return c.record.config.sourceTransmissionMode == U::SourceTransmissionMode::ToAll; }},
      {"hybrid conference", L",\"TelephoneHybridConferenceMode\":\"On\"", L"", "telHybridConferenceMode", false,
       [](E c) { return c.record.config.telHybridConferenceMode == U::TelHybridConferenceMode::On; }},
      {"hybrid hang-up", L",\"TelephoneHybridCallAutoHangup\":\"On\"", L"", "telHybridCallAutoHangup", false,
       [](E c) { return c.record.config.telephoneHybridCallAutoHangup == U::TelephoneHybridCallAutoHangup::On; }},
      {"hybrid air switch", L",\"TelHybridAirSwitchMode\":\"Auto\"", L"", "telHybridAirSwitchMode", false,
       [](E c) { return c.record.config.telHybridAirSwitchMode == U::TelephoneHybridAirSwitchMode::Auto; }},
      {"IGS default mode", L",\"IgsDefaultMode\":\"ListenTap\"", L"", "igsDefaultMode", false,
       [](E c) { return c.record.config.igsDefaultMode == U::IntercomOperationMode::ListenTap; }},
      {"IFB destination", L",\"Matrices\":{\"IFB\":{\"IsDestination\":true,\"IsSource\":false}}", L"",
       "isIfbDestination", false, [](E c) { return c.record.config.IsIfbDestination(); }},
      {"a role mute's enable", L",\"EnableIgsRoleMute\":true", L"", "enableIgsRoleMute", false,
       [&](E c) { return mute(IcomConnectionConfig::Igs)(c).enabled; }},
      {"a role mute's level alone", L",\"ThRoleMuteValueDb\":-12", L"", "thRoleMuteValueDb", false,
       [&](E c) { return mute(IcomConnectionConfig::Th)(c).levelDb == -12; }},
      {"last active shown", L",\"DoShowLastActiveAbonentInGroup\":true", L"", "showLastActiveAbonentInGroup", false,
       [](E c) { return c.record.config.showLastActiveAbonentInGroup; }},
      {"IGS not last active", L",\"IgnoreIgsAsLastActiveEnabled\":true", L"", "ignoreIgsAsLastActiveEnabled", false,
       [](E c) { return c.record.config.ignoreIgsAsLastActive; }},
      {"a member's free slot type", L"", L"", "freeChannelSlotType", true,
       [](E c) {
         return c.members[1].info.config.slotLayout.freeChannelSlotType == U::EFreeChannelSlotType::Permanent;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->ResetConnections(List({Make(L"g", true, {Member(L"KP408-7.01", {1}), Member(L"SIP-1.01")})}));
    // Kept as a reference so its address can be compared after the change: a replaced entry would
    // be a different one.
    IcomConnectionEntry& entry = *Find("g");
    // The object has to exist before the change, because a signal to reload a property needs an
    // object to send it.
    QObject* object = c.memberProperty ? static_cast<QObject*>(entry.members[1].GetObject(*manager))
                                       : static_cast<QObject*>(entry.GetObject(*manager));
    std::unique_ptr<QSignalSpy> notified;
    if (c.property != nullptr) {
      const QMetaObject* meta = object->metaObject();
      const QMetaProperty property = meta->property(meta->indexOfProperty(c.property));
      // Also guards the next line: a misspelt property name gives an invalid property, which has
      // no notify signal.
      ASSERT_TRUE(property.hasNotifySignal()) << c.property;
      // Given as text, a signal needs the form the SIGNAL macro produces, which is its signature
      // with a "2" in front. This lets one table cover properties with different signals.
      notified = std::make_unique<QSignalSpy>(object, ("2" + property.notifySignal().methodSignature()).constData());
    }
    // The second member's free slot goes from Temporary to Permanent in the member case.
    const std::wstring free = c.memberProperty ? L"{\"AbonentId\":\"SIP-1.01\",\"Type\":\"Abonent\",\"IoMode\":\"Io\","
                                                 L"\"ConnectionState\":\"Off\",\"Slot\":{\"SlotType\":\"Permanent\","
                                                 L"\"Slots\":[]}}"
                                               : Member(L"SIP-1.01");
    QSignalSpy rows(&manager->IcomConnectionsTree(), &QAbstractItemModel::dataChanged);
    // The record is sent complete, as the server does it, with a single field different from the
    // one loaded above.
    manager->OnConnectionChanged(Make(L"g", true, {Member(L"KP408-7.01", {1}, c.memberFields), free},
                                      L",\"CommutationType\":\"Voder\"" + c.connectionFields));
    ASSERT_EQ(Find("g"), &entry) << "taken over, not replaced";
    EXPECT_TRUE(c.took(entry));
    if (notified) {
      // Exactly one signal: none would leave the page with the old value, and two would mean it
      // was reloaded twice.
      EXPECT_EQ(notified->size(), 1);
    }
    if (c.memberProperty) {
      // The free slot type is also a role in the tree, so besides the object's signal some row has
      // to announce it.
      bool announced = false;
      for (const QList<QVariant>& signal : rows)
        announced |= signal[2].value<QList<int>>().contains(R(Role::FreeSlotType));
      EXPECT_TRUE(announced);
    }
  }

  // New special abilities announce their role on the member's row.
  manager->ResetConnections(List({Make(L"p", false, {Member(L"KP408-7.01", {1}), Member(L"KP401-1.01")})}));
  QSignalSpy rows(&manager->IcomConnectionsTree(), &QAbstractItemModel::dataChanged);
  // The abilities belong to the end on KP408-7.01. The rest of the record is the same, so the
  // connection is changed in place.
  manager->OnConnectionChanged(Make(
      L"p", false, {Member(L"KP408-7.01", {1}, L",\"SpecialAbilities\":[[\"HangUp\"],[]]"), Member(L"KP401-1.01")}));
  bool abilities = false;
  for (const QList<QVariant>& signal : rows)
    abilities |= signal[2].value<QList<int>>().contains(R(Role::IcomSelfSpecialAbilities));
  EXPECT_TRUE(abilities);
}

// A role mute's enable changed by another console: an unsaved edit of its level stays, and the
// page is modified only through it.
TEST_F(DataManagerConnections, ARoleMuteChangeReloadsOnlyTheFieldItChanged) {
  manager->ResetConnections(List({Make(L"g", true, {Member(L"KP408-7.01", {1}), Member(L"SIP-1.01")})}));
  IcomConnectionObject* object = Find("g")->GetObject(*manager);
  const int level = object->igsRoleMuteValueDb();
  // An edit the user has not saved: 6 dB below the level the server gave. It lives in the object
  // alone.
  object->setIgsRoleMuteValueDb(level - 6);
  manager->OnConnectionChanged(Make(L"g", true, {Member(L"KP408-7.01", {1}), Member(L"SIP-1.01")},
                                    L",\"CommutationType\":\"Voder\",\"EnableIgsRoleMute\":true"));
  EXPECT_TRUE(object->enableIgsRoleMute());
  EXPECT_EQ(object->igsRoleMuteValueDb(), level - 6);
  EXPECT_TRUE(object->modified());
  // Putting the level back clears the modified flag. That works only if the new enable was taken
  // as a saved value and not counted as an edit.
  object->setIgsRoleMuteValueDb(level);
  EXPECT_FALSE(object->modified());
}

// An abonent's audio I/O mode changed on the server: its ends and their partners offer the
// operation modes the new mode allows, as an end object made now offers them, and say so once.
TEST_F(DataManagerConnections, ANewAudioModeRebuildsTheModesOfTheEndsAndTheirPartners) {
  manager->ResetConnections(List({Make(L"p", false, {Member(L"KP408-7.01", {1}), Member(L"KP401-1.01")})}));
  IcomConnectionEntry& entry = *Find("p");
  IcomAbonentObject* self = entry.members[0].GetObject(*manager);
  IcomAbonentObject* partner = entry.members[1].GetObject(*manager);
  // Copies of the lists as they are now, to tell afterwards whether the choice changed.
  const QList<U::IntercomOperationMode> selfBefore = self->allowedOperationModes();
  const QList<U::IntercomOperationMode> partnerBefore = partner->allowedOperationModes();
  ASSERT_FALSE(selfBefore.isEmpty());
  QSignalSpy selfModes(self, &IcomAbonentObject::allowedOperationModesChanged);
  QSignalSpy partnerModes(partner, &IcomAbonentObject::allowedOperationModesChanged);

  // The notification carries just the id and the new mode, so the other fields of the abonent are
  // left as they were.
  RestApi::Abonent change;
  change.Id = L"KP408-7.01";
  const U::AudioIoMode now = Abonent("KP408-7.01").abonent.audioIoMode;
  // Picks a mode that is certainly different: MonoIn becomes MonoOut, and anything else becomes
  // MonoIn.
  change.AudioIoMode =
      U::AudioIoModeConv.Backward(now == U::AudioIoMode::MonoIn ? U::AudioIoMode::MonoOut : U::AudioIoMode::MonoIn);
  manager->OnAbonentChanged(change);

  // Objects built now from the same entries serve as the measure: an object that lived through the
  // change has to offer the same as one made after it.
  const IcomAbonentObject freshSelf(*manager, entry.members[0]);
  const IcomAbonentObject freshPartner(*manager, entry.members[1]);
  EXPECT_EQ(self->allowedOperationModes(), freshSelf.allowedOperationModes());
  EXPECT_EQ(partner->allowedOperationModes(), freshPartner.allowedOperationModes());
  // If the list were the same as before, the comparisons above would also pass for an object that
  // was never updated.
  ASSERT_NE(self->allowedOperationModes(), selfBefore) << "the new mode should change the choice";
  EXPECT_EQ(selfModes.count(), 1);
  // The partner may happen to keep its choice, and then it must not signal. The expected count
  // therefore follows from the comparison with the former list.
  EXPECT_EQ(partnerModes.count(), partner->allowedOperationModes() == partnerBefore ? 0 : 1);
}

// The numbers an end hands QML for itself and its connection lead back to their objects while
// the connection lives, and to nothing once it is gone.
TEST_F(DataManagerConnections, AnEndsHandlesResolveOnlyWhileItsConnectionLives) {
  QJSEngine engine;
  manager->ResetConnections(List({Make(L"p", false, {Member(L"KP408-7.01", {1}), Member(L"KP401-1.01")})}));
  IcomAbonentObject* end = Find("p")->members[0].GetObject(*manager);
  // Wraps the object for a JavaScript engine, as happens when QML holds it.
  engine.newQObject(end);
  const qulonglong connection = end->parentIcomConnectionEntryPtr();
  const qulonglong self = end->entryPtr();
  ASSERT_NE(connection, 0u);
  QObject* connectionObject = manager->getObject(connection);
  ASSERT_NE(connectionObject, nullptr);
  engine.newQObject(connectionObject);
  EXPECT_EQ(connectionObject, end->getIcomConnectionObject());
  EXPECT_EQ(manager->getObject(self), end);
  // Flipping some bits gives a number that belongs to no entry. The lookup has to refuse it
  // instead of treating it as an address.
  EXPECT_EQ(manager->getObject(connection ^ 0x5a5a5a5aull), nullptr);  // forged

  // The empty list removes the connection, and from here on both numbers are stale.
  manager->ResetConnections(List({}));
  EXPECT_EQ(manager->getObject(connection), nullptr);
  EXPECT_EQ(manager->getObject(self), nullptr);
  // The condition is never true, so this runs events until the helper gives up. Work still queued
  // for the dropped objects is done while the engine exists.
  test::ProcessUntil([] { return false; });
}

// A proxy connection whose proxy abonents change keeps its entry; its members' opposite titles
// announce, as they may name the proxy's abonents.
TEST_F(DataManagerConnections, ChangedProxyAbonentsRetitleTheMembers) {
  // Builds two records that differ in one place only, the id of the proxy abonent, so nothing else
  // can cause the signals that are counted.
  const auto proxy = [](const wchar_t* abonent) {
    return std::wstring(
               L",\"CommutationType\":\"Voder\",\"SubtypeData\":{\"Type\":\"Proxy\",\"Abonents\":{"
               L"\"trunk-x\":[{\"IcomState\":{\"ConnectState\":\"Listen\",\"DialogMode\":\"ListeningDialog\","
               L"\"OperationMode\":\"OffListenDialog\",\"Role\":\"Default\",\"SpeakControlMode\":\"Auto\","
               L"\"StateControlMode\":\"Classic\",\"TapMode\":\"TapAbonent\",\"VoxMode\":\"ListenDialog\"},"
               L"\"Info\":{\"Caps\":\"WithoutControl\",\"CellType\":\"Regular\","
               L"\"DevType\":\"KP432\",\"Name\":\"Desk\",\"Ref\":{\"Id\":\"") +
           abonent + L"\",\"Type\":\"Abonent\"}},\"IsIgnoringConnection\":false,\"NetStatus\":\"NetConnected\"}]}}";
  };
  const std::vector<std::wstring> members = {Member(L"KP408-7.01", {1}), Member(L"KP401-1.01")};
  manager->ResetConnections(List({Make(L"x", false, members, proxy(L"kp432-b.01"))}));
  IcomConnectionEntry& entry = *Find("x");
  // Without this map the test would compare two connections that have no proxy data at all.
  ASSERT_TRUE(entry.record.config.proxyAbonents.has_value());
  QSignalSpy rows(&manager->IcomConnectionsTree(), &QAbstractItemModel::dataChanged);
  QSignalSpy created(manager.get(), &IntercomDataManager::connectionCreated);

  manager->OnConnectionChanged(Make(L"x", false, members, proxy(L"kp432-c.01")));

  EXPECT_EQ(Find("x"), &entry);
  EXPECT_EQ(created.size(), 0);
  EXPECT_TRUE(entry.record.config.proxyAbonents->count("kp432-c.01"));
  // Counts signals for rows with a parent, which are the members, that name the opposite title.
  // Each of the two members has to announce it, so the sum is 2.
  int retitled = 0;
  for (const QList<QVariant>& signal : rows)
    retitled += signal[0].value<QModelIndex>().parent().isValid() &&
                signal[2].value<QList<int>>().contains(R(Role::IcomOppositeTitle));
  EXPECT_EQ(retitled, 2);

  // The same map again changes nothing.
  rows.clear();
  // The map is compared by its content, so receiving equal data again gives no signal.
  manager->OnConnectionChanged(Make(L"x", false, members, proxy(L"kp432-c.01")));
  EXPECT_TRUE(rows.isEmpty());
}

// A member's slot shows the group's name as the other side, so a rename has to reach the device
// tree as well as the connections tree.
TEST_F(DataManagerConnections, AGroupRenameReachesItsMembersSlotTitlesAndAnEmptyMemberListEmptiesIt) {
  manager->ResetConnections(List({Make(L"g", true, {Member(L"KP408-7.01", {1}), Member(L"KP401-1.01")})}));
  SlotEntry& slot = Abonent("KP408-7.01").channelSlots[1];
  // Refers to the placement on key 1, which the rename leaves where it is, so the same reference
  // shows the title before and after.
  const SlotInConnectionEntry& shown = slot.GetIoNode(U::IntercomIoMode::Io).slotsInConnection[0];
  EXPECT_EQ(shown.GetSelfInConnection()->GetOppositeTitle(), "g name");
  QSignalSpy slotsChanged(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);
  manager->OnConnectionChanged(Make(L"g", true, {Member(L"KP408-7.01", {1}), Member(L"KP401-1.01")},
                                    L",\"CommutationType\":\"Voder\",\"Name\":\"Crew\""));
  EXPECT_EQ(shown.GetSelfInConnection()->GetOppositeTitle(), "Crew");
  bool titled = false;
  // Any row of the device tree may carry the title role here. The title itself was read from the
  // placement above.
  for (const QList<QVariant>& signal : slotsChanged)
    titled |= signal[2].value<QList<int>>().contains(R(Role::TreeTitleOrId));
  EXPECT_TRUE(titled);

  // Every member leaves one by one; the connection itself stays.
  QSignalSpy removed(manager.get(), &IntercomDataManager::connectionRemoved);
  manager->OnConnectionChanged(Make(L"g", true, {}));
  // A group can exist without members, so an empty member list empties it and does not delete it.
  ASSERT_NE(Find("g"), nullptr);
  EXPECT_TRUE(Find("g")->members.empty());
  EXPECT_EQ(removed.size(), 0);
  // The key and the free slot have to be given back by members that leave through a change, just
  // as when the connection is deleted.
  EXPECT_FALSE(slot.HasAnyConnections());
  EXPECT_TRUE(Abonent("KP401-1.01").freeSlots.empty());
}

// Follows one value, R1, while attributes are added and removed around it, in the entries and in
// the objects the pages are bound to.
TEST_F(DataManagerConnections, AttributeValuesOfGroupsAndObjectsFollowTheirAttributeThroughChanges) {
  const auto attribute = [](const std::wstring& id) {
    TolvaneCommon::CustomAttribute made;
    made.Id = id;
    made.EnableForDevices = made.EnableForGroups = true;
    made.Titles[TolvaneCommon::Language::en] = id;
    return made;
  };
  // The definitions come first, because a connection's values are placed by the position of their
  // attribute.
  manager->OnCustomAttributesChanged({attribute(L"room")});
  const std::wstring values = L",\"CommutationType\":\"Voder\",\"CustomAttributeValues\":{\"room\":\"R1\"}";
  // Both connections bring the same value, but only the group keeps it, as partner connections
  // have no attributes.
  manager->ResetConnections(List({Make(L"g", true, {Member(L"KP408-7.01", {1}), Member(L"KP401-1.01")}, values),
                                  Make(L"p", false, {Member(L"KP408-7.02", {2}), Member(L"SIP-1.01")}, values)}));
  ASSERT_EQ(Find("g")->customAttributeValues, QStringList{"R1"});
  ASSERT_TRUE(Find("p")->customAttributeValues.isEmpty());
  // Objects made now stay held while no event runs: they must follow too.
  IcomConnectionObject* group = manager->getIcomConnectionObjectById("g");
  auto* device = qobject_cast<DeviceObject*>(manager->getObject(manager->getDeviceEntryPtrById("KP408-7")));
  ASSERT_TRUE(group && device);
  // Written straight into the entry, since no server message sets it here. The object then has to
  // be told to read it again.
  manager->GetDeviceEntryById("KP408-7")->customAttributeValues = {"D1"};
  device->resetCustomAttributes();
  QSignalSpy deviceFilters(&manager->DevAboSlotTree(), &EntryTreeModel::customAttributesReset);
  QSignalSpy connectionFilters(&manager->IcomConnectionsTree(), &EntryTreeModel::customAttributesReset);

  // A new attribute sorted first moves the value.
  manager->OnCustomAttributesChanged({attribute(L"aisle"), attribute(L"room")});
  EXPECT_EQ(Find("g")->customAttributeValues, (QStringList{"", "R1"}));
  EXPECT_TRUE(Find("p")->customAttributeValues.isEmpty());
  EXPECT_EQ(group->customAttributesModel()->stringList(), (QStringList{"", "R1"}));
  EXPECT_EQ(device->customAttributesModel()->stringList(), (QStringList{"", "D1"}));
  // The filters refer to attributes by column, so each tree has to announce once that they need to
  // be reset.
  EXPECT_EQ(deviceFilters.count(), 1);
  EXPECT_EQ(connectionFilters.count(), 1);

  // Its attribute gone, the value goes.
  manager->OnCustomAttributesChanged({attribute(L"aisle")});
  // One column is left, that of aisle, which has no value. R1 went with room and does not slide
  // into the free place.
  EXPECT_EQ(Find("g")->customAttributeValues, QStringList{""});
  EXPECT_EQ(group->customAttributesModel()->stringList(), QStringList{""});

  // A colleague's value for one attribute leaves an unsaved edit of another alone.
  manager->OnCustomAttributesChanged({attribute(L"aisle"), attribute(L"room")});
  // The model the page edits. Place 0 is aisle, which gets an unsaved value, and place 1 is room,
  // which the server changes next.
  QStringListModel& edited = *group->customAttributesModel();
  edited.setData(edited.index(0), "A9");
  manager->OnConnectionChanged(Make(L"g", true, {Member(L"KP408-7.01", {1}), Member(L"KP401-1.01")},
                                    L",\"CommutationType\":\"Voder\",\"CustomAttributeValues\":{\"room\":\"R2\"}"));
  // The server's R2 is taken in at place 1 while the edit at place 0 stays, so the object still
  // counts as modified.
  EXPECT_EQ(edited.stringList(), (QStringList{"A9", "R2"}));
  EXPECT_TRUE(group->modified());
}

// ---- checks of a drop and the requests that connect it

class DataManagerConnectionChecks : public DataManagerConnections {
 protected:
  void SetUp() override {
    DataManagerConnections::SetUp();
    manager->ResetConnections(List({
        Make(L"p", false, {Member(L"KP408-7.01", {2}), Member(L"KP401-1.01")}),
        Make(L"g", true, {Member(L"KP432-1.01", {1}), Member(L"SIP-1.01")}),
    }));
    // Leaves an empty record, so the calls a test finds are its own.
    rest.calls.clear();
  }
  quint64 A(const char* id) { return Abonent(id).Handle(); }
  // The key has to exist already: this indexes the slots directly and does not add pages. A handle
  // is good for the entry it was taken from, so take it again after a reset.
  quint64 Key(const char* id, std::size_t number) { return Abonent(id).channelSlots[number].Handle(); }
  quint64 C(const char* id) { return Find(id)->Handle(); }
  // The names of the requests in the order they were sent, so a comparison also shows that there
  // was no other.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const auto& call : rest.calls) out.push_back(call.name);
    return out;
  }
};

TEST_F(DataManagerConnectionChecks, DropsAreAllowedByTheKindsOfTheirEntries) {
  // One more than a real handle: a number that looks plausible but belongs to no entry.
  const quint64 forged = A("SIP-1.02") + 1;
  struct Case {
    const char* name;
    std::vector<quint64> sources;
    quint64 dest;
    bool rearrange;
    bool allowed;
  };
  // p already joins key 2 with KP401-1.01, so that pair is refused, while key 3 of the same
  // abonent may still be connected. A group refuses an abonent or key it holds. One unknown source
  // refuses the whole drop, and rearrange only matters between keys of one abonent.
  const Case cases[] = {
      {"abonent onto abonent: a new partner connection", {A("SIP-1.02")}, A("KP401-1.01"), false, true},
      {"abonent onto itself", {A("KP401-1.01")}, A("KP401-1.01"), false, false},
      {"no sources", {}, A("KP401-1.01"), false, false},
      {"no destination", {A("SIP-1.02")}, 0, false, false},
      {"one unknown handle among good ones", {A("SIP-1.02"), forged}, A("KP401-1.01"), false, false},
      {"unknown destination", {A("SIP-1.02")}, forged, false, false},
      {"key already partnered with that abonent", {Key("KP408-7.01", 2)}, A("KP401-1.01"), false, false},
      {"another key of the same abonents", {Key("KP408-7.01", 3)}, A("KP401-1.01"), false, true},
      {"abonent onto abonent beside an existing partner key", {A("KP408-7.01")}, A("KP401-1.01"), false, true},
      {"abonent onto a group", {A("SIP-1.02")}, C("g"), false, true},
      {"abonent onto a group it is in", {A("SIP-1.01")}, C("g"), false, false},
      {"a key the group holds already", {Key("KP432-1.01", 1)}, C("g"), false, false},
      {"another key of a group member", {Key("KP432-1.01", 2)}, C("g"), false, true},
      {"a group onto an abonent: it joins", {C("g")}, A("SIP-1.02"), false, true},
      {"a partner connection onto an abonent", {C("p")}, A("SIP-1.02"), false, false},
      {"key onto a key of its own abonent, not rearranging",
       {Key("KP408-7.01", 2)},
       Key("KP408-7.01", 5),
       false,
       false},
      {"key onto a key of its own abonent, rearranging", {Key("KP408-7.01", 2)}, Key("KP408-7.01", 5), true, true},
      {"a partnered key onto its partner's free key",
       {Key("KP408-7.01", 2)},
       Abonent("KP401-1.01").freeSlots[0].Handle(),
       true,
       false},
      {"onto a row of a key's member",
       {A("SIP-1.02")},
       Abonent("KP408-7.01").channelSlots[2].GetIoNode(U::IntercomIoMode::Io).slotsInConnection[0].Handle(),
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QList<quint64> sources(c.sources.begin(), c.sources.end());
    EXPECT_EQ(manager->checkConnect(sources, c.dest, c.rearrange, true, false), c.allowed);
    // The two short forms that QML calls have to give the same answer as the full check, each for
    // its own setting of rearrange.
    EXPECT_EQ(c.rearrange ? manager->canConnectOrRearrange(sources, c.dest) : manager->canConnect(sources, c.dest),
              c.allowed);
  }
  // A check only answers. It must send nothing and report nothing, even where it refuses.
  EXPECT_TRUE(rest.calls.empty());
  EXPECT_TRUE(bridge.errors.isEmpty());
}

// The sources are sorted into changes of existing groups and new partner connections, and each
// sort goes out as one request.
TEST_F(DataManagerConnectionChecks, ConnectSendsOneChangeThenOneCreateOrNothing) {
  // A refused second source sends nothing, not even what the first would have.
  EXPECT_FALSE(manager->connect({A("SIP-1.02"), A("KP401-1.01")}, A("KP401-1.01")));
  // KP401-1.01 cannot be connected to itself, and this is found before anything is sent, so no
  // half of the drop is carried out.
  EXPECT_TRUE(rest.calls.empty());

  // SIP-1.02 becomes a new partner connection with the destination, while g takes the destination
  // in as a member. The change goes out before the create, although the group is the second
  // source.
  ASSERT_TRUE(manager->connect({A("SIP-1.02"), C("g")}, A("KP401-1.01")));
  ASSERT_EQ(Sent(), (std::vector<std::string>{"ChangeTolIntercomConnections", "CreateTolIntercomConnections"}));
  // These refer into the recorded calls, so they may be used only until the record is cleared
  // below.
  const std::string& change = rest.calls[0].json;
  const std::string& create = rest.calls[1].json;
  // The group's record lists every member it has and the one joining.
  EXPECT_NE(change.find("\"Id\":\"g\""), std::string::npos) << change;
  for (const char* id : {"KP432-1.01", "SIP-1.01", "KP401-1.01"})
    EXPECT_NE(change.find(std::string("\"AbonentId\":\"") + id + "\""), std::string::npos) << id << change;
  EXPECT_NE(create.find("\"ConnectionType\":\"PartnerConnection\""), std::string::npos) << create;
  EXPECT_NE(create.find("\"AbonentId\":\"SIP-1.02\""), std::string::npos) << create;
  EXPECT_NE(create.find("\"AbonentId\":\"KP401-1.01\""), std::string::npos) << create;

  // From a key: the member names that key.
  rest.calls.clear();
  // SIP-1.02 is dropped on as an abonent without a key, so key 3 of the source is the number that
  // has to appear in the body.
  ASSERT_TRUE(manager->connect({Key("KP408-7.01", 3)}, A("SIP-1.02")));
  ASSERT_EQ(Sent(), (std::vector<std::string>{"CreateTolIntercomConnections"}));
  EXPECT_NE(rest.calls[0].json.find("\"Slots\":[3]"), std::string::npos) << rest.calls[0].json;
}

// Dropping key 2 on key 5 changes the member of p that sits there. A move gives [5], a copy keeps
// the old key as well and gives [2,5].
TEST_F(DataManagerConnectionChecks, RearrangingAKeyMovesOrCopiesTheMembersSlot) {
  struct Case {
    bool copy;
    const char* numbers;
  };
  // Both cases can start from key 2, because a request alone does not change the entries.
  for (const Case& c : {Case{false, "\"Slots\":[5]"}, Case{true, "\"Slots\":[2,5]"}}) {
    SCOPED_TRACE(c.copy);
    rest.calls.clear();
    ASSERT_TRUE(manager->connectOrRearrange({Key("KP408-7.01", 2)}, Key("KP408-7.01", 5), c.copy));
    ASSERT_EQ(Sent(), (std::vector<std::string>{"ChangeTolIntercomConnections"}));
    const std::string& body = rest.calls[0].json;
    EXPECT_NE(body.find("\"Id\":\"p\""), std::string::npos) << body;
    EXPECT_NE(body.find(c.numbers), std::string::npos) << body;
  }
}

// An edit in a member row may belong to the connection or to the abonent behind it, and each goes
// out as its own kind of request.
TEST_F(DataManagerConnectionChecks, MemberRowEditsSendOneChangeOrNothing) {
  // Replaces the fixture's connections by one whose two members start with known values. The first
  // is Master in mode Vox, so the cases can tell the same value from another.
  manager->ResetConnections(List({Make(
      L"s", true, {Member(L"KP408-7.01", {}, L",\"Role\":\"Master\",\"OperationMode\":\"Vox\""), Member(L"KP408-7.02")},
      L",\"CommutationType\":\"Intercom\"")}));
  IcomConnectionsTreeModel& tree = manager->IcomConnectionsTree();
  // The rows stay where they are throughout, since no edit touches the tree before a notification
  // comes.
  const QModelIndex director = tree.GetIndex(Find("s")->members[0]);
  const QModelIndex camera = tree.GetIndex(Find("s")->members[1]);
  struct Case {
    const char* name;
    QModelIndex row;
    Role role;
    QVariant value;
    const char* sent;  // nullptr: nothing goes out
    std::vector<std::string> bodyHas;
  };
  // Role and mode go out as a change of the connection, gain and noise gate as a change of the
  // abonent. Equal values, a difference as small as 1e-8 dB, numbers that are no role and text for
  // a mode send nothing.
  const Case cases[] = {
      {"another role",
       director,
       Role::IcomSelfRole,
       static_cast<int>(U::IntercomRole::Default),
       "ChangeTolIntercomConnections",
       {"\"Id\":\"s\"", "\"Role\":\"Default\""}},
      {"the same role", director, Role::IcomSelfRole, static_cast<int>(U::IntercomRole::Master), nullptr, {}},
      {"no role at all", director, Role::IcomSelfRole, 9999, nullptr, {}},
      {"another mode",
       director,
       Role::IcomSelfOperationMode,
       static_cast<int>(U::IntercomOperationMode::ForcedOff),
       "ChangeTolIntercomConnections",
       {"\"Id\":\"s\"", "\"OperationMode\":\"ForcedOff\""}},
      {"the same mode",
       director,
       Role::IcomSelfOperationMode,
       static_cast<int>(U::IntercomOperationMode::Vox),
       nullptr,
       {}},
      {"a mode as text", director, Role::IcomSelfOperationMode, QString("loud"), nullptr, {}},
      {"the abonent's gain",
       director,
       Role::AbonentInGain,
       -3,
       "ChangeAbonent",
       {"\"Id\":\"KP408-7.01\"", "\"InGain\":-3"}},
      {"a gain within 1e-7 dB", director, Role::AbonentInGain, 1e-8, nullptr, {}},
      {"the noise gate off", camera, Role::NoiseGateEnabled, false, "ChangeAbonent", {"\"Enabled\":false"}},
      {"the same threshold", camera, Role::NoiseGateThresholdDb, -50, nullptr, {}},
      {"a column no row edits", director, Role::TreeTitleOrId, QString("x"), nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rest.calls.clear();
    // The answer of setData has to match what happened: true if a request went out, false
    // otherwise.
    EXPECT_EQ(tree.setData(c.row, c.value, static_cast<int>(c.role)), c.sent != nullptr);
    if (c.sent == nullptr) {
      EXPECT_TRUE(rest.calls.empty());
      continue;
    }
    // Compares the whole list of calls, so a second request would fail here.
    ASSERT_EQ(Sent(), (std::vector<std::string>{c.sent}));
    for (const std::string& part : c.bodyHas)
      EXPECT_NE(rest.calls[0].json.find(part), std::string::npos) << part << rest.calls[0].json;
  }
  // Nothing changes before the server's notification.
  EXPECT_EQ(tree.data(director, static_cast<int>(Role::IcomSelfRole)).toInt(),
            static_cast<int>(U::IntercomRole::Master));
}

// Through the trees' cells as the views write them: true exactly when a request went out.
TEST_F(DataManagerConnectionChecks, TreeCellEditsAnswerTrueOnlyWhenSent) {
  DevAboSlotTreeModel& devices = manager->DevAboSlotTree();
  IcomConnectionsTreeModel& connections = manager->IcomConnectionsTree();
  // The tree gives out a persistent index for a handle, and the table keeps it as a plain one.
  // That is fine here because no row moves during the test.
  const auto row = [&](quint64 handle) { return QModelIndex(devices.getPersistentModelIndex(handle)); };
  const QModelIndex member = connections.GetIndex(Find("p")->members[0]);
  struct Case {
    const char* name;
    QAbstractItemModel* tree;
    QModelIndex index;
    Role role;
    QVariant value;
    const char* sent;  // nullptr: nothing goes out and setData answers false
    const char* bodyHas = "";
  };
  // A channel name is sent within a connection, so key 2, which p uses, can be named, while the
  // free key 3 has nothing to carry the name. A title equal to the present one is not sent again.
  const Case cases[] = {
      {"device title", &devices, row(manager->GetDeviceEntryById("SIP-1")->Handle()), Role::DeviceTitle, "PBX",
       "ChangeDevice", "\"Title\":\"PBX\""},
      {"device title unchanged", &devices, row(manager->GetDeviceEntryById("SIP-1")->Handle()), Role::DeviceTitle,
       manager->GetDeviceEntryById("SIP-1")->device.title, nullptr},
      {"abonent gain", &devices, row(A("SIP-1.02")), Role::AbonentInGain, 2.5, "ChangeAbonent", "\"InGain\":2.5"},
      {"abonent gain as text", &devices, row(A("SIP-1.02")), Role::AbonentInGain, "loud", nullptr},
      {"channel name of a connected key", &devices, row(Key("KP408-7.01", 2)), Role::SlotName, "Studio",
       "ChangeTolIntercomConnections", "\"SlotName\":\"Studio\""},
      {"channel name of a free key", &devices, row(Key("KP408-7.01", 3)), Role::SlotName, "Studio", nullptr},
      {"another role of a key", &devices, row(Key("KP408-7.01", 2)), Role::Comment, "x", nullptr},
      {"member role", &connections, member, Role::IcomSelfRole, static_cast<int>(U::IntercomRole::Master),
       "ChangeTolIntercomConnections", "\"Role\":\"Master\""},
      {"member title", &connections, member, Role::TreeTitleOrId, "x", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An invalid index would be refused too, and the cases that expect false would pass for the
    // wrong reason.
    ASSERT_TRUE(c.index.isValid());
    rest.calls.clear();
    EXPECT_EQ(c.tree->setData(c.index, c.value, R(c.role)), c.sent != nullptr);
    if (c.sent == nullptr) {
      EXPECT_TRUE(rest.calls.empty());
      continue;
    }
    ASSERT_EQ(Sent(), (std::vector<std::string>{c.sent}));
    EXPECT_NE(rest.calls[0].json.find(c.bodyHas), std::string::npos) << rest.calls[0].json;
  }
  // The name edit names the key's connection and member; the entry waits for the notification.
  rest.calls.clear();
  ASSERT_TRUE(devices.setData(row(Key("KP408-7.01", 2)), "Studio", R(Role::SlotName)));
  EXPECT_NE(rest.calls[0].json.find("\"Id\":\"p\""), std::string::npos) << rest.calls[0].json;
  EXPECT_NE(rest.calls[0].json.find("\"AbonentId\":\"KP408-7.01\""), std::string::npos) << rest.calls[0].json;
  // The tree still shows the old, empty name. The new one appears when the server confirms it.
  EXPECT_EQ(devices.data(row(Key("KP408-7.01", 2)), R(Role::SlotName)).toString(), "");
}

// The same selection can mean a change or a deletion: a partner connection cannot go on without
// one of its two ends, while a group goes on with the members left.
TEST_F(DataManagerConnectionChecks, RemovalsAndGroupRequestsSendWhatTheSelectionMeans) {
  IcomConnectionEntry& group = *Find("g");
  const quint64 groupMember = group.members[1].Handle();  // SIP-1.01, on a free slot
  // Handles of places, which are the rows below a key's I/O node. They stand for one member on one
  // key, not for the whole key.
  const quint64 keyPlace =
      Abonent("KP432-1.01").channelSlots[1].GetIoNode(U::IntercomIoMode::Io).slotsInConnection[0].Handle();
  const quint64 partnerPlace =
      Abonent("KP408-7.01").channelSlots[2].GetIoNode(U::IntercomIoMode::Io).slotsInConnection[0].Handle();
  const quint64 forged = A("SIP-1.02") + 1;
  // bodyLacks names what must not be in the request, such as the member being removed or a
  // connection that is not concerned.
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> sent;
    std::vector<std::string> bodyHas;
    std::vector<std::string> bodyLacks;
  };
  // A row of g and a row of its member both lead to g, while p is no group and is passed over.
  // Removing its only key takes a member out. Removals skip a handle that is unknown, but
  // createGroup sends nothing if one of its entries is unknown.
  const Case cases[] = {
      {"partner member disconnected: the connection goes",
       [&] { manager->Disconnect(Find("p")->members[0]); },
       {"DeleteTolIntercomConnections"},
       {"p"},
       {}},
      {"group member disconnected: the others stay",
       [&] { manager->Disconnect(group.members[1]); },
       {"ChangeTolIntercomConnections"},
       {"\"Id\":\"g\"", "KP432-1.01"},
       {"SIP-1.01"}},
      {"groups of the rows, one reached twice",
       [&] {
         manager->removeGroupConnections({C("g"), groupMember, C("p"), forged});
       },
       {"DeleteTolIntercomConnections"},
       {"g,g"},
       {"p"}},
      {"no group among the rows",
       [&] {
         manager->removeGroupConnections({C("p"), A("SIP-1.02")});
       },
       {},
       {},
       {}},
      {"the only key place of a partner member",
       [&] { manager->removeAbonentsFromConnections({partnerPlace}); },
       {"DeleteTolIntercomConnections"},
       {"p"},
       {}},
      {"a group member's only key and another's free slot",
       [&] {
         manager->removeAbonentsFromConnections({keyPlace, forged});
       },
       {"ChangeTolIntercomConnections"},
       {"SIP-1.01"},
       {"KP432-1.01"}},
      {"a group made of an abonent and a key",
       [&] {
         manager->createGroup("New", false, {A("SIP-1.02"), Key("KP408-7.01", 3)});
       },
       {"CreateTolIntercomConnections"},
       {"\"Name\":\"New\"", "GroupConnection", "SIP-1.02", "\"Slots\":[3]"},
       {}},
      {"an empty multiabonent group, as the create-group dialog asks",
       [&] { manager->createGroup("Hall", true, {}); },
       {"CreateTolIntercomConnections"},
       {"\"Name\":\"Hall\"", "GroupConnection", "Multiabonent"},
       {"SIP-1.01"}},
      {"a group with an unknown entry",
       [&] {
         manager->createGroup("New", false, {A("SIP-1.02"), 0});
       },
       {},
       {},
       {}},
      {"a group copied under a new name",
       [&] { manager->copyGroup(C("g"), "Copy"); },
       {"CreateTolIntercomConnections"},
       {"\"Name\":\"Copy\"", "KP432-1.01", "SIP-1.01"},
       {}},
      {"a partner connection is no group to copy", [&] { manager->copyGroup(C("p"), "Copy"); }, {}, {}, {}},
      {"no replication master to replace", [&] { manager->replaceRM(C("g"), A("SIP-1.02")); }, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rest.calls.clear();
    c.act();
    EXPECT_EQ(Sent(), c.sent);
    // Reads the first request, or an empty text when none was sent. The cases without a request
    // list no parts, so they are decided by the comparison of the names.
    const std::string body = rest.calls.empty() ? "" : rest.calls[0].json;
    for (const std::string& part : c.bodyHas) EXPECT_NE(body.find(part), std::string::npos) << part << body;
    for (const std::string& part : c.bodyLacks) EXPECT_EQ(body.find(part), std::string::npos) << part << body;
  }
  // The entries wait for the server's notifications.
  EXPECT_EQ(manager->IcomConnectionsTree().rowCount(), 2);
}

// The create-group dialog's check: a group's own name, case and spaces counted; a partner
// connection's name stays free.
TEST_F(DataManagerConnectionChecks, GroupNamesAreTakenByGroupsOnlyAndExactly) {
  // "g name" belongs to the group, so only that exact text is taken. "p name" is in use as well,
  // but by a partner connection.
  const std::pair<const char*, bool> cases[] = {
      {"g name", true}, {"G name", false}, {"g name ", false}, {"p name", false}, {"", false}};
  for (const auto& [name, taken] : cases) EXPECT_EQ(manager->groupNameTaken(name), taken) << name;
}

}  // namespace

// The channel menu of the property pages is offered where the ends build one: KP412-class panels.
TEST_F(DataManagerConnections, OnlyKp412ClassDevicesHaveTheChannelMenu) {
  // KP432 has the menu like KP412, and KP404 has not. 999 is outside the enum and has to be
  // answered with false like any other type without a menu.
  const std::pair<U::DeviceType, bool> cases[] = {
      {U::DeviceType::KP412, true},     {U::DeviceType::KP432, true}, {U::DeviceType::KP404, false},
      {U::DeviceType::SipProxy, false}, {U::DeviceType::None, false}, {static_cast<U::DeviceType>(999), false}};
  for (const auto& [type, menu] : cases)
    EXPECT_EQ(manager->hasDeviceSpecialAbilitiesMenu(type), menu) << static_cast<int>(type);
}

// The Reset buttons of a panel's channel gains: each key's first end whose gain is not 0 goes to
// 0, all in one request; with nothing to reset nothing is sent (the REST client refuses an empty
// list). The device object's buttons reach the same.
TEST_F(DataManagerConnections, ChannelGainResetsZeroTheFirstLoudEndOfEachKey) {
  // Key 1 has two ends with speaker gains 3 and 5, and key 2 has one end with microphone gain -2.
  // The remaining gains are 0, so each button has exactly one end to reset.
  manager->ResetConnections(List({
      Make(L"a", false, {Member(L"KP432-1.01", {1}, L",\"OutGain\":3,\"InGain\":0"), Member(L"KP401-1.01")}),
      Make(L"b", true, {Member(L"KP432-1.01", {1}, L",\"OutGain\":5,\"InGain\":0"), Member(L"SIP-1.01")}),
      Make(L"c", false, {Member(L"KP432-1.01", {2}, L",\"OutGain\":0,\"InGain\":-2"), Member(L"SIP-1.02")}),
  }));
  const DeviceEntry& panel = *Abonent("KP432-1.01").device;
  // KP408-7 takes part in none of these connections, which makes it the panel with nothing to
  // reset.
  const DeviceEntry& quiet = *Abonent("KP408-7.01").device;
  auto* object = qobject_cast<DeviceKp412Object*>(panel.GetObject(*manager));
  ASSERT_NE(object, nullptr);
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> bodyHas;  // empty: nothing sent
    std::vector<std::string> bodyLacks;
  };
  // For the speaker a comes first on key 1 with gain 3, so b is left alone despite its 5. For the
  // microphone both ends of key 1 are at 0, and c on key 2 is the one. Only the gain being reset
  // is in the body, not its counterpart.
  const Case cases[] = {
      {"speaker: one end of key 1, none of key 2",
       [&] { manager->ResetChannelSpeakerGain(panel); },
       {"\"Id\":\"a\"", "\"OutGain\":0"},
       {"\"Id\":\"b\"", "\"Id\":\"c\"", "InGain"}},
      {"microphone: the end of key 2 only",
       [&] { manager->ResetChannelMicGain(panel); },
       {"\"Id\":\"c\"", "\"InGain\":0"},
       {"\"Id\":\"a\"", "\"Id\":\"b\"", "OutGain"}},
      {"a panel without connections", [&] { manager->ResetChannelSpeakerGain(quiet); }, {}, {}},
      {"the panel object's speaker button", [&] { object->resetChannelSpeakerGain(); }, {"\"Id\":\"a\""}, {"InGain"}},
      {"the panel object's microphone button", [&] { object->resetChannelMicGain(); }, {"\"Id\":\"c\""}, {"OutGain"}},
  };
  // No case changes the gains in the entries, so the object's buttons further down the table find
  // the same ones to reset as the direct calls.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rest.calls.clear();
    c.act();
    // An empty bodyHas stands for no request at all, so there is no body to look at.
    if (c.bodyHas.empty()) {
      EXPECT_TRUE(rest.calls.empty());
      continue;
    }
    ASSERT_EQ(rest.calls.size(), 1u);
    EXPECT_EQ(rest.calls[0].name, "ChangeTolIntercomConnections");
    const std::string& body = rest.calls[0].json;
    for (const std::string& part : c.bodyHas) EXPECT_NE(body.find(part), std::string::npos) << part << body;
    for (const std::string& part : c.bodyLacks) EXPECT_EQ(body.find(part), std::string::npos) << part << body;
  }
}

// A copied group and a group with a new replication master go out whole; a member on a free slot
// of any kind is written as a Temporary free slot (the record's own form); the new master's
// member holds only its id and role. A forged handle sends nothing.
TEST_F(DataManagerConnectionChecks, CopiesAndNewMastersSendTheWholeGroup) {
  // The master sits on key 1 with gain 4 and the other member on a Permanent free slot. These are
  // the details the two requests have to keep, rewrite or leave out.
  manager->ResetConnections(List({Make(L"m", true,
                                       {Member(L"KP432-1.01", {1}, L",\"Role\":\"ReplicationMaster\",\"InGain\":4"),
                                        std::wstring(L"{\"AbonentId\":\"SIP-1.01\",\"Type\":\"Abonent\",\"IoMode\":"
                                                     L"\"Io\",\"ConnectionState\":\"Off\",\"Slot\":{\"SlotType\":"
                                                     L"\"Permanent\",\"Slots\":[]}}")})}));
  rest.calls.clear();
  // A real handle plus one, which belongs to no entry. It is tried as the group to copy and as the
  // new master.
  const quint64 forged = A("SIP-1.02") + 1;
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* sent;  // nullptr: nothing
    std::vector<std::string> bodyHas;
    std::vector<std::string> bodyLacks;
  };
  // The copy keeps key 1 and the master's role and writes the Permanent slot as Temporary. With a
  // new master KP432-1.01 leaves the group, and its gain of 4 is not passed on to SIP-1.02.
  // SIP-1.01 stays in both.
  const Case cases[] = {
      {"a copy",
       [&] { manager->copyGroup(C("m"), "Copy"); },
       "CreateTolIntercomConnections",
       {"\"Name\":\"Copy\"", "\"ConnectionType\":\"GroupConnection\"", "\"AbonentId\":\"KP432-1.01\"", "\"Slots\":[1]",
        "\"AbonentId\":\"SIP-1.01\"", "\"SlotType\":\"Temporary\"", "\"Role\":\"ReplicationMaster\""},
       {"Permanent"}},
      {"a copy of a forged handle", [&] { manager->copyGroup(forged, "Copy"); }, nullptr, {}, {}},
      {"a new master",
       [&] { manager->replaceRM(C("m"), A("SIP-1.02")); },
       "ChangeTolIntercomConnections",
       {"\"Id\":\"m\"", "{\"AbonentId\":\"SIP-1.02\",\"Role\":\"ReplicationMaster\"}", "\"AbonentId\":\"SIP-1.01\""},
       {"KP432-1.01", "\"InGain\""}},
      {"a forged new master", [&] { manager->replaceRM(C("m"), forged); }, nullptr, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rest.calls.clear();
    c.act();
    if (c.sent == nullptr) {
      // A refused handle has to stop the whole request, not send the group without it.
      EXPECT_TRUE(rest.calls.empty());
      continue;
    }
    ASSERT_EQ(Sent(), (std::vector<std::string>{c.sent}));
    const std::string& body = rest.calls[0].json;
    for (const std::string& part : c.bodyHas) EXPECT_NE(body.find(part), std::string::npos) << part << body;
    for (const std::string& part : c.bodyLacks) EXPECT_EQ(body.find(part), std::string::npos) << part << body;
  }
}
