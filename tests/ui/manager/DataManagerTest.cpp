// The data manager over the REST device fixture, a recording REST client and a bridge that
// records the error list; both trees stay under the fatal model tester throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QJsonValue>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "intercom/CommonRecords.h"
#include "rest/MediaServiceStatistics.h"
#include "rest/SettingsNotifications.h"
#include "support/TestEnvironment.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/SlotObjects.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/CustomAttributes.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;

// Tree headers, `roleNames()` and the failure messages below deal in plain integers, so each role
// goes through this cast before it is compared or printed.
int R(Role role) { return static_cast<int>(role); }

using FakeBridge = test::FakeManagerBridge;
using test::Attribute;

// Member order matters here. C++ destroys members in reverse, so the two model testers go first,
// then the manager whose trees they watch, and only then the REST client and the bridge the
// manager was built on. Moving `manager` above either of those would let it outlive something it
// was given.
class DataManager : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    test::EnvironmentLog().SetLogLevel(4);  // warnings too
    // Emptied before the manager is built, so `Logged()` can match only lines written from its
    // construction onwards, not those of an earlier test.
    test::ClearLog();
    manager = std::make_unique<IntercomDataManager>(rest, bridge);
    // Attached straight after construction, so every later change of the tree is checked. In Fatal
    // mode a broken model contract, such as a wrong row count between begin and end signals,
    // aborts the whole run instead of failing one expectation.
    deviceTester = std::make_unique<QAbstractItemModelTester>(&manager->DevAboSlotTree(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    connectionTester = std::make_unique<QAbstractItemModelTester>(
        &manager->IcomConnectionsTree(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  // Runs after each test while the manager still exists. A test whose own expectations all pass
  // still fails if either tree counted a notification it ignored.
  void TearDown() override {
    EXPECT_EQ(manager->DevAboSlotTree().IgnoredNotifications(), 0);
    EXPECT_EQ(manager->IcomConnectionsTree().IgnoredNotifications(), 0);
  }

  // Hands the manager a fresh copy of the fixture list. Tests that keep the default step size read
  // the result right after this call, without running the event loop. After `SetResetStepSize(1)`
  // the same kind of reset returns before it is finished, and the test has to wait.
  void LoadFixture() { manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices())); }
  // Returns a copy, so a test may rename or spoil the device without affecting the fixture or
  // other tests.
  static RestApi::Device Fixture(const std::wstring& id) { return test::FixtureDevice(test::FixtureDevices(), id); }
  // A header cell's display value is a map rather than a string, so the title has to be taken from
  // its "text" key. A cell without that key would show up as an empty title.
  QStringList HeaderTitles(const QAbstractItemModel& model) const {
    QStringList out;
    for (int column = 0; column < model.columnCount(); ++column)
      out.append(model.headerData(column, Qt::Horizontal).toMap().value("text").toString());
    return out;
  }
  bool Logged(const std::wstring& part) const { return !test::LogTextsWith(part).empty(); }

  test::FakeRestClient rest;
  FakeBridge bridge;
  std::unique_ptr<IntercomDataManager> manager;
  std::unique_ptr<QAbstractItemModelTester> deviceTester;
  std::unique_ptr<QAbstractItemModelTester> connectionTester;
};

// ---- columns and roles

TEST_F(DataManager, TreesGetTheirFixedColumnsAndRoles) {
  // The expectations pin down the first and last column as well as the count. Stored column
  // positions elsewhere in this file, such as 54 for the first extra column, rely on these 54
  // fixed ones.
  auto& devices = manager->DevAboSlotTree();
  ASSERT_EQ(devices.columnCount(), 54);
  EXPECT_EQ(devices.GetColumnHeaders().front().role, R(Role::TreeTitleOrId));
  EXPECT_EQ(devices.GetColumnHeaders().back().role, R(Role::SlotGroupDescription));
  EXPECT_EQ(HeaderTitles(devices).mid(0, 4), (QStringList{"Title", "Identifier", "Type", "Volume indicator"}));
  const auto names = devices.roleNames();
  EXPECT_TRUE(names.contains(R(Role::EntryPtr)));
  EXPECT_TRUE(names.contains(R(Role::DeviceDiagTestState)));
  // The custom roles are absent here because this manager has received no custom attributes yet.
  EXPECT_FALSE(names.contains(R(Role::FirstCustom)));

  auto& connections = manager->IcomConnectionsTree();
  ASSERT_EQ(connections.columnCount(), 21);
  EXPECT_EQ(connections.GetColumnHeaders()[12].role, R(Role::IcomConnectionDescription));
  EXPECT_EQ(connections.GetColumnHeaders().back().role, R(Role::AbonentInGain));
  EXPECT_TRUE(connections.roleNames().contains(R(Role::IcomConnectionType)));
  // There are as many dependent roles as there are columns in the connection tree, 21 each, so a
  // column added to one without the other is noticed here.
  EXPECT_EQ(manager->ConnectionDependentRoles().size(), 21);
}

// Covers three outcomes: a short title that differs from the title, a short title equal to it, and
// roles such as `EntryPtr` that have no title and give an empty string for both.
TEST_F(DataManager, ColumnTitlesAndShortTitles) {
  struct Case {
    Role role;
    const char* title;
    const char* shortTitle;
  };
  const Case cases[] = {
      {Role::DeviceId, "Identifier", "ID"},
      {Role::AbonentTitle, "Title", "Title"},  // no short title of its own
      {Role::DeviceConnectionStateB2, "Connection B2", "B2"},
      {Role::IcomSelfVoxMode, "VOX", "VOX"},
      {Role::DeviceDiagTestState, "Diagnostic state", "Diag."},
      {Role::AbonentInGain, "In", "In"},
      {Role::EntryPtr, "", ""},
      {Role::AbonentTitleOrId, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntercomDataManager::GetColumnTitle(c.role), c.title) << R(c.role);
    EXPECT_EQ(IntercomDataManager::GetColumnShortTitle(c.role), c.shortTitle) << R(c.role);
  }
}

// The signal carries no value, so the flag on the bridge has to be set before it is emitted. The
// counts then follow from the 54 fixed columns: 55 with the diagnostic column, 56 with one custom
// attribute, and 55 again once diagnostic mode is off.
TEST_F(DataManager, DiagnosticModeAddsItsColumnInOneReset) {
  QSignalSpy resets(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset);
  bridge.diagnosticMode = true;
  emit bridge.devicesDiagnosticModeChanged();
  EXPECT_EQ(resets.count(), 1);
  ASSERT_EQ(manager->DevAboSlotTree().columnCount(), 55);
  EXPECT_EQ(manager->DevAboSlotTree().GetColumnHeaders()[54].role, R(Role::DeviceDiagTestState));

  emit bridge.devicesDiagnosticModeChanged();  // no change
  EXPECT_EQ(resets.count(), 1);

  // The custom columns come after it.
  manager->OnCustomAttributesChanged({Attribute(L"a", true, false, false, false)});
  // The diagnostic column holds index 54, so the first custom column lands at 55. When the
  // diagnostic column goes away below, the custom one moves back to 54 but keeps its role. Code
  // should therefore find a custom column by role, not by position.
  ASSERT_EQ(manager->DevAboSlotTree().columnCount(), 56);
  EXPECT_EQ(manager->DevAboSlotTree().GetColumnHeaders()[55].role, R(Role::FirstCustom));

  bridge.diagnosticMode = false;
  emit bridge.devicesDiagnosticModeChanged();
  EXPECT_EQ(manager->DevAboSlotTree().columnCount(), 55);
  EXPECT_EQ(manager->DevAboSlotTree().GetColumnHeaders()[54].role, R(Role::FirstCustom));
}

// The second call passes an equal set and must stay silent, which is why two calls give one
// signal.
TEST_F(DataManager, AvailableColumnSetsSignalOnlyRealChanges) {
  QSignalSpy changed(manager.get(), &IntercomDataManager::devicesAvailableColumnsChanged);
  manager->setDevicesAvailableColumns({Role::DeviceId});
  manager->setDevicesAvailableColumns({Role::DeviceId});
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(manager->devicesAvailableColumns(), QSet<Role>{Role::DeviceId});
  EXPECT_EQ(IntercomDataManager::filterRoleList(), QList<int>{0});
}

// ---- device load

TEST_F(DataManager, FixtureLoadsEveryDeviceWithItsAbonentsAndLookUps) {
  // The spy has to exist before the load, because the availability change it counts happens during
  // it.
  QSignalSpy service(manager.get(), &IntercomDataManager::availabilityServiceDevicesChanged);
  LoadFixture();
  const auto fixture = test::FixtureDevices();
  ASSERT_EQ(manager->GetDevicesList().size(), fixture.size());
  EXPECT_EQ(manager->DevAboSlotTree().rowCount(), static_cast<int>(fixture.size()));
  for (std::size_t row = 0; row < fixture.size(); ++row) {
    const DeviceEntry& entry = manager->GetDevicesList()[row];
    // An entry's stored index equals its row, and the look-up by id returns the very same object
    // as the list, not a copy. The addresses are compared for that reason. Each abonent points
    // back to that same device entry.
    EXPECT_EQ(entry.index, row);
    EXPECT_EQ(manager->GetDeviceEntryById(QString::fromStdWString(fixture[row].Id)), &entry);
    for (const auto& abonent : fixture[row].Abonents)
      EXPECT_EQ(manager->GetAbonentEntryById(QString::fromStdWString(abonent.Id))->device, &entry);
  }
  // Exact look-ups only.
  EXPECT_EQ(manager->GetDeviceEntryById("kp408-7"), nullptr);
  // Neither a different letter case nor a trailing space is forgiven.
  EXPECT_EQ(manager->GetDeviceEntryById("KP408-7 "), nullptr);
  // Device ids and abonent ids are looked up separately: an abonent's id exists as an abonent and
  // is unknown as a device.
  EXPECT_TRUE(manager->abonentIdExists("SIP-1.02"));
  EXPECT_FALSE(manager->deviceIdExists("SIP-1.02"));

  // A PANDOR logger is a service device.
  EXPECT_TRUE(manager->availabilityServiceDevices());
  EXPECT_EQ(service.count(), 1);
  // The trunk's linked abonent is not in the fixture: one warning, left unlinked.
  const QString warning = "Abonent ID KP408-9.01 linked by trunk abonent ID TRUNK-1X.01 not found";
  EXPECT_EQ(bridge.Texts(ErrorType::Warning).count(warning), 1);
  EXPECT_TRUE(Logged(L"IntercomDataManager: " + warning.toStdWString()));
  EXPECT_EQ(manager->GetAbonentEntryById("TRUNK-1X.01")->linkedTrunkAbonent.Get(), nullptr);
  // Being an abonent of a master proxy trunk does not depend on the link. This one counts as such
  // although its partner was not found and its link stays null.
  EXPECT_TRUE(manager->isMasterProxyTrunkAbonent(manager->getAbonentEntryPtrById("TRUNK-1X.01")));
  EXPECT_FALSE(manager->isMasterProxyTrunkAbonent(manager->getAbonentEntryPtrById("SIP-1.01")));
  // Custom values from the record, at the column of their attribute (none defined yet).
  EXPECT_TRUE(manager->GetDeviceEntryById("KP408-7")->customAttributeValues.isEmpty());
}

TEST_F(DataManager, TrunkAbonentLinksBothWaysWhenItsPartnerExists) {
  auto list = std::make_shared<std::vector<RestApi::Device>>();
  RestApi::Device trunk = Fixture(L"TRUNK-1X");
  list->push_back(trunk);
  // The fixture lacks the partner KP408-9.01 that the trunk names, so a panel is copied and
  // renamed to supply it. The suffix is kept from the dot on: "KP408-7.01" gives ".01", which
  // becomes "KP408-9.01".
  RestApi::Device panel = Fixture(L"KP408-7");
  panel.Id = L"KP408-9";
  for (auto& abonent : panel.Abonents) abonent.Id = L"KP408-9" + abonent.Id.substr(abonent.Id.find(L'.'));
  list->push_back(panel);  // after the trunk: linking waits for the whole list
  manager->ResetDevices(list);
  AbonentEntry* trunkAbonent = manager->GetAbonentEntryById("TRUNK-1X.01");
  AbonentEntry* linked = manager->GetAbonentEntryById("KP408-9.01");
  ASSERT_TRUE(trunkAbonent && linked);
  // The record names the link on the trunk's side only, yet after the load both entries point at
  // each other. Code that changes one side has to keep the other in step.
  EXPECT_EQ(trunkAbonent->linkedTrunkAbonent.Get(), linked);
  EXPECT_EQ(linked->linkedTrunkAbonent.Get(), trunkAbonent);
  EXPECT_TRUE(bridge.Texts(ErrorType::Warning).filter("linked by trunk").isEmpty());
}

TEST_F(DataManager, BadDeviceListsLogTheirTextsAndLoadTheRest) {
  // Each case spoils a list of SIP-1 and KP401-1, then states the single message expected, its
  // severity and the ids that are still loaded, in order. An id that automation cannot use only
  // draws a warning and the device is loaded all the same, while a device without a type or with a
  // repeated id is left out.
  struct Case {
    const char* name;
    std::function<void(std::vector<RestApi::Device>&)> spoil;
    ErrorType type;
    QString text;
    std::vector<std::wstring> loaded;
  };
  const Case cases[] = {
      {"unknown type",
       [](auto& list) { list[0].Type.reset(); },
       ErrorType::Warning,
       "Ignoring device with unrecognized type: SIP-1",
       {L"KP401-1"}},
      {"duplicate",
       [](auto& list) {
         list[1].Title = L"second";
         list[1].Id = L"SIP-1";
       },
       ErrorType::Error,
       "Created device already exists, ignoring: SIP-1",
       {L"SIP-1"}},
      {"invalid device id",
       [](auto& list) { list[0].Id = L"bad id!"; },
       ErrorType::Warning,
       "Device id is not supported in automation: bad id!",
       {L"bad id!", L"KP401-1"}},
      {"invalid abonent id",
       [](auto& list) { list[0].Abonents[0].Id = L"a b"; },
       ErrorType::Warning,
       "Abonent id is not supported in automation: a b",
       {L"SIP-1", L"KP401-1"}},
      {"error in state",
       [](auto& list) { list[1].ErrorMsg = L"no clock"; },
       ErrorType::Error,
       QString::fromStdWString(Fixture(L"KP401-1").Title.value_or(L"")) + " no clock",
       {L"SIP-1", L"KP401-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bridge.errors.clear();
    test::ClearLog();
    // Built anew for every case, so one case's damage does not reach the next. The bridge's errors
    // and the log are emptied just above for the same reason, as the text must occur exactly once.
    auto list = std::make_shared<std::vector<RestApi::Device>>(
        std::vector<RestApi::Device>{Fixture(L"SIP-1"), Fixture(L"KP401-1")});
    c.spoil(*list);
    manager->ResetDevices(list);
    EXPECT_EQ(bridge.Texts(c.type).count(c.text), 1) << bridge.Texts(c.type).join(" | ").toStdString();
    EXPECT_TRUE(Logged(L"IntercomDataManager: " + c.text.toStdWString()));
    ASSERT_EQ(manager->GetDevicesList().size(), c.loaded.size());
    for (std::size_t i = 0; i < c.loaded.size(); ++i)
      EXPECT_EQ(manager->GetDevicesList()[i].get().device.deviceId.toStdWString(), c.loaded[i]);
  }
  // The first of two devices with one id stays as it was.
  EXPECT_NE(manager->GetDeviceEntryById("SIP-1")->device.title, "second");
}

TEST_F(DataManager, DeviceCreatedAfterTheLoadIsInsertedAsARow) {
  manager->ResetDevices(
      std::make_shared<std::vector<RestApi::Device>>(std::vector<RestApi::Device>{Fixture(L"SIP-1")}));
  EXPECT_FALSE(manager->availabilityServiceDevices());
  QSignalSpy inserted(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);
  manager->OnDeviceCreated(Fixture(L"PANDOR-1"), false);
  ASSERT_EQ(inserted.count(), 1);
  // The second argument of `rowsInserted` is the first new row. With SIP-1 at row 0 the new device
  // comes at row 1, which shows that it is appended and that the tree is not reset.
  EXPECT_EQ(inserted[0][1].toInt(), 1);
  EXPECT_EQ(manager->GetDevicesList()[1].get().device.deviceId, "PANDOR-1");
  EXPECT_TRUE(manager->availabilityServiceDevices());
}

// ---- resets spread over several GUI-thread steps

std::vector<std::string> ShownIds(const IntercomDataManager& manager) {
  // Copies the ids in list order, so the result can still be compared after the entries it came
  // from have been dropped.
  std::vector<std::string> ids;
  for (const DeviceEntry& device : manager.GetDevicesList()) ids.push_back(device.device.deviceId.toStdString());
  return ids;
}

// Checks what is visible during a reset that is spread over several events. The former list stays
// whole until the new one replaces it in a single model reset, and calls posted behind the reset
// run only when it has ended.
TEST_F(DataManager, LongResetRunsInStepsAndWhatFollowsItWaitsForItsEnd) {
  LoadFixture();
  const std::vector<std::string> former = ShownIds(*manager);
  // The former list must be larger than the new list of three, so the two cannot be mistaken for
  // one another in the probes.
  ASSERT_GT(former.size(), 3u);
  std::vector<std::string> seen;  // what the tree told, with each probe's view in between
  QObject::connect(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset, [&] { seen.push_back("reset"); });
  QObject::connect(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted,
                   [&](const QModelIndex&, int first) { seen.push_back("inserted " + std::to_string(first)); });
  manager->SetResetStepSize(1);  // one device a step

  // As the controller hands them over: the list, then a notification and a reader behind it.
  auto list = std::make_shared<std::vector<RestApi::Device>>(
      std::vector<RestApi::Device>{Fixture(L"SIP-1"), Fixture(L"KP401-1"), Fixture(L"KP408-7")});
  IntercomDataManager* m = manager.get();
  // The order of these posts is what is tested. The reset returns after its first step, so without
  // the queue being held the creation would run against the former list, and the final reader
  // would see neither the new devices nor their order.
  m->Calls().Post([m, list] { m->ResetDevices(list); });
  m->Calls().Post([m] { m->OnDeviceCreated(Fixture(L"PANDOR-1"), false); });
  std::vector<std::string> afterwards;
  bool done = false;
  m->Calls().Post([&] {
    afterwards = ShownIds(*m);
    done = true;
  });
  // A probe between the GUI thread's events: while the list is built the former data is shown whole.
  int probesDuringReset = 0;
  // The probe queues itself again after each look and stops at the first one that finds no reset
  // in progress. It must be queued behind the posted calls: if it ran before the reset had begun,
  // it would stop at once with a count of zero.
  bool probing = true;
  std::function<void()> probe = [&] {
    if (!m->ResetInProgress()) {
      probing = false;
      return;
    }
    ++probesDuringReset;
    EXPECT_EQ(ShownIds(*m), former);
    // Look-ups by id answer from the former data as well, so a reader between two steps finds the
    // list and the index in agreement.
    EXPECT_TRUE(m->abonentIdExists("KP401-1.01"));
    QMetaObject::invokeMethod(m, probe, Qt::QueuedConnection);
  };
  QMetaObject::invokeMethod(m, probe, Qt::QueuedConnection);

  // All three conditions are needed. The queued lambdas refer to locals of this test, so it must
  // not return while one is pending, and the former entries are dropped in further steps after the
  // reset itself has ended.
  ASSERT_TRUE(test::ProcessUntil([&] { return done && !probing && !m->DroppingFormerDevices(); }));
  EXPECT_GE(probesDuringReset, 2);  // three devices, one a step
  EXPECT_EQ(afterwards, (std::vector<std::string>{"SIP-1", "KP401-1", "KP408-7", "PANDOR-1"}));
  // One reset although the list took several steps, then one insertion at row 3, behind the three
  // new devices. An insertion before the reset, or a second reset, would change this list.
  EXPECT_EQ(seen, (std::vector<std::string>{"reset", "inserted 3"}));
  // The queue must be released at the end, or later calls would wait forever.
  EXPECT_FALSE(m->Calls().Held());
}

// Starts a second reset while the first is still being built. Only the newer list may ever be
// shown, and the entry count at the end must equal the one taken here, before the load, which
// proves that the abandoned list was freed too.
TEST_F(DataManager, ResetCalledDuringOneSupersedesItAndLeavesNothingBehind) {
  const std::size_t live = EntryBase::LiveCount();
  LoadFixture();
  // The former device dropped last (by id) keeps its entry for a while, its handle already dead.
  const std::vector<std::string> ids = ShownIds(*manager);
  const QString last = QString::fromStdString(*std::max_element(ids.begin(), ids.end()));
  const qulonglong formerHandle = manager->getDeviceEntryPtrById(last);
  ASSERT_NE(manager->getObject(formerHandle), nullptr);

  manager->SetResetStepSize(1);
  // With one device a step this call returns with the reset unfinished, and the two assertions
  // after it confirm that. Without them the second call might simply follow a completed reset and
  // the test would prove nothing.
  manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
  ASSERT_TRUE(manager->ResetInProgress());
  ASSERT_TRUE(manager->Calls().Held());
  // What a call queued meanwhile finds: the newer list, the former entries still being dropped.
  struct {
    bool ran = false;
    std::vector<std::string> shown;
    bool formerAlive = false;
    TolBaseObject* object = nullptr;
    AbonentObject* abonentObject = nullptr;
  } seen;
  manager->Calls().Post([&] {
    seen.ran = true;
    seen.shown = ShownIds(*manager);
    // This asks the entry registry directly, while the two lines after it ask the manager. The
    // entry is still found in memory, yet the manager must already refuse its handle. An entry
    // being dropped is no longer part of the shown data, even though its memory is not yet
    // released.
    seen.formerAlive = EntryBase::FromHandle(formerHandle) != nullptr;
    seen.object = manager->getObject(formerHandle);
    seen.abonentObject = manager->getAbonentObjectFromEntryPtr(formerHandle);
  });
  // A newer list arrives: what the stale reset built goes, its steps do nothing.
  manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(
      std::vector<RestApi::Device>{Fixture(L"SIP-1"), Fixture(L"KP401-1")}));
  EXPECT_EQ(ShownIds(*manager), ids);  // the former data until the newer list is built

  ASSERT_TRUE(
      test::ProcessUntil([&] { return seen.ran && !manager->ResetInProgress() && !manager->DroppingFormerDevices(); }));
  EXPECT_EQ(seen.shown, (std::vector<std::string>{"SIP-1", "KP401-1"}));
  EXPECT_TRUE(seen.formerAlive);
  EXPECT_EQ(seen.object, nullptr);
  EXPECT_EQ(seen.abonentObject, nullptr);
  // Gives steps left over from the superseded reset a chance to run. If one still acted, the list
  // would change or grow here.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(ShownIds(*manager), (std::vector<std::string>{"SIP-1", "KP401-1"}));
  EXPECT_EQ(EntryBase::FromHandle(formerHandle), nullptr);
  // A null list empties the manager. The entries are dropped in steps, so the count can be
  // compared only after the wait.
  manager->ResetDevices(nullptr);
  ASSERT_TRUE(test::ProcessUntil([&] { return !manager->DroppingFormerDevices(); }));
  EXPECT_EQ(EntryBase::LiveCount(), live);
}

TEST_F(DataManager, ListsTheAbonentsThatMayManageFreeAssignment) {
  auto list = std::make_shared<std::vector<RestApi::Device>>(
      std::vector<RestApi::Device>{Fixture(L"SIP-1"), Fixture(L"KP404-2"), Fixture(L"KP401-1")});
  (*list)[0].Abonents[1].CanManageDynamicConnections = true;
  (*list)[1].Abonents[0].CanManageDynamicConnections = true;
  (*list)[1].Abonents[1].CanManageDynamicConnections = false;
  manager->ResetDevices(list);
  ASSERT_TRUE(test::ProcessUntil([&] { return !manager->ResetInProgress(); }));
  const QVariantList managing = manager->getAbonentsThatCanManageDynamicConnections();
  ASSERT_EQ(managing.size(), 2);
  EXPECT_EQ(managing[0].toMap(), (QVariantMap{{"title", "Line 2"}, {"id", "SIP-1.02"}}));
  EXPECT_EQ(managing[1].toMap(), (QVariantMap{{"title", "Mic 1"}, {"id", "KP404-2.01"}}));
  manager->ResetDevices(nullptr);
  EXPECT_TRUE(manager->getAbonentsThatCanManageDynamicConnections().isEmpty());
}

// A page's name: added, renamed, removed; unchanged, not listed, not a panel or no device: nothing.
TEST_F(DataManager, PageNamesOfAPanelAreSentOnlyWhenTheyChange) {
  LoadFixture();
  struct Step {
    const char* device;
    const char* name;
    qulonglong page;
    const char* sent;  // the pages sent, or "" for nothing
  };
  // The fixture's panel names pages 0 "Main" and 1 "Crew"; each step starts from that list.
  const std::vector<Step> steps = {
      {"KP408-7", "Main", 0, ""},
      {"KP408-7", "News", 2, R"([{"Name":"Main","Number":0},{"Name":"Crew","Number":1},{"Name":"News","Number":2}])"},
      {"KP408-7", "Talk", 0, R"([{"Name":"Talk","Number":0},{"Name":"Crew","Number":1}])"},
      {"KP408-7", "", 1, R"([{"Name":"Main","Number":0}])"},
      {"KP408-7", "", 3, ""},
      {"SIP-1", "Page", 0, ""},
      {"nobody", "Page", 0, ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    rest.calls.clear();
    // Nothing is applied locally: the change only goes out through the REST client. That is why
    // the steps do not build on each other. After "News" was sent as page 2, the next step still
    // sends just "Talk" and "Crew".
    manager->changePageName(step.device, step.name, step.page);
    const auto* call = rest.Last("ChangeDevice");
    // An empty `sent` means that no call may be recorded. The calls are cleared at the top of each
    // step, so a call of an earlier step cannot be taken for this one.
    if (std::string(step.sent).empty()) {
      EXPECT_EQ(call, nullptr);
      continue;
    }
    ASSERT_NE(call, nullptr);
    // The array is compared as text, so the order of pages and of the keys within a page counts.
    // Removing page 1 by an empty name, for example, must leave exactly page 0, "Main", in the
    // list sent.
    EXPECT_NE(call->json.find(std::string(R"("PagesInfo":)") + step.sent), std::string::npos) << call->json;
  }
}

// ---- handles from QML

TEST_F(DataManager, HandlesResolveOnlyForLiveEntries) {
  LoadFixture();
  const qulonglong device = manager->getDeviceEntryPtrById("KP408-7");
  // KP401-1 has one abonent and KP408-7 two. The difference decides below whether a device handle
  // can stand for an abonent.
  const qulonglong single = manager->getDeviceEntryPtrById("KP401-1");
  ASSERT_NE(device, 0u);
  EXPECT_EQ(manager->getDeviceEntryPtrById(""), 0u);
  EXPECT_EQ(manager->getAbonentEntryPtrById("nobody"), 0u);
  EXPECT_EQ(manager->getObject(0), nullptr);
  EXPECT_EQ(manager->getObject(device ^ 0x5a5a5a5aull), nullptr);  // forged
  EXPECT_NE(manager->getObject(device), nullptr);
  // A device of one abonent stands for it; one of two does not.
  AbonentObject* only = manager->getAbonentObjectFromEntryPtr(single);
  ASSERT_NE(only, nullptr);
  EXPECT_EQ(manager->getAbonentObjectFromEntryPtr(device), nullptr);
  EXPECT_EQ(manager->getIcomConnectionObjectById(""), nullptr);
  EXPECT_EQ(manager->getIcomConnectionObjectById("G-1"), nullptr);

  // A panel's first abonent and its channel keys, and a key's own handle back to its object.
  auto* panel = qobject_cast<DeviceObject*>(manager->getObject(device));
  ASSERT_NE(panel, nullptr);
  AbonentObject* first = panel->getAbonentObject();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id(), "KP408-7.01");
  // The key is reached in three hops from the device handle: device object, first abonent, channel
  // slot. Each pointer is asserted before the next hop, since each of these getters can return
  // null.
  const SlotObject* key = first->getChannelSlot(0);
  ASSERT_NE(key, nullptr);
  // Native code gets a fresh object each time (the first never reached QML): the same entry.
  const qulonglong keyHandle = key->entryPtr();
  TolBaseObject* again = manager->getObject(keyHandle);
  ASSERT_NE(again, nullptr);
  // The objects may differ, so identity is checked through the handle and the entry type, not by
  // comparing pointers.
  EXPECT_EQ(again->entryPtr(), keyHandle);
  EXPECT_EQ(again->type(), EntryType::Slot);
  // A negative channel and one far past the end, 1048576, both give null, so callers need not
  // check the range first.
  for (const int channel : {-1, 1 << 20}) EXPECT_EQ(first->getChannelSlot(channel), nullptr) << channel;

  // After the session ends every former handle reads as nothing.
  manager->Reset();
  EXPECT_TRUE(manager->GetDevicesList().empty());
  EXPECT_FALSE(manager->abonentIdExists("KP401-1.01"));
  EXPECT_EQ(manager->getObject(device), nullptr);
  EXPECT_EQ(manager->getAbonentObjectFromEntryPtr(single), nullptr);
  EXPECT_FALSE(manager->isMasterProxyTrunkAbonent(single));
  EXPECT_EQ(manager->DevAboSlotTree().rowCount(), 0);
}

// Numbers and booleans must give an empty text. `QVariant::toString()` alone would not do, as it
// turns 42 into "42" and true into "true".
TEST_F(DataManager, OnlyAJsonStringReadsAsText) {
  const std::pair<QVariant, QString> cases[] = {
      {QVariant(QStringLiteral("Studio 1")), "Studio 1"},
      {QVariant(QString()), ""},
      {QVariant(QJsonValue(QStringLiteral("from JSON"))), "from JSON"},
      {QVariant(42), ""},
      {QVariant(true), ""},
      {QVariant(), ""},
      {QVariant(QVariantList{QStringLiteral("in a list")}), ""},
      {QVariant(QVariantMap{{"text", QStringLiteral("in a map")}}), ""},
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(manager->getJsonStringFromVariant(value), text) << text.toStdString();
}

// ---- custom attributes

TEST_F(DataManager, CustomAttributesAreNumberedPerKind) {
  // Created before the list arrives, so that it counts the one change of the descriptions that the
  // list causes.
  QSignalSpy descriptions(manager.get(), &IntercomDataManager::devAboFilterCustomAttributesDescriptionsChanged);
  manager->OnCustomAttributesListReceived(
      {Attribute(L"a", false, true, true, false), Attribute(L"b", true, false, false, true),
       Attribute(L"c", false, false, false, true), Attribute(L"a", false, true, true, false)});  // the later one wins
  // Four attributes come in and three remain, because the repeated "a" is merged. As the checks
  // below show, the first flag puts an attribute in the device list, the second in the abonent
  // list and the third in the group list.
  EXPECT_EQ(manager->customAttributesList().size(), 3);  // c too, in no other list
  ASSERT_EQ(manager->GetAbonentCustomAttributes().size(), 1);
  EXPECT_EQ(manager->GetAbonentCustomAttributes()[0].get().attribute.id, "a");
  ASSERT_EQ(manager->GetDeviceCustomAttributes().size(), 1);
  // The index counts custom columns across devices and abonents: "a" has 0 and "b" has 1, although
  // "b" is the first of the device attributes. The role is 1376 plus this index, hence 1377 for
  // "b" in the descriptions and headers below.
  EXPECT_EQ(manager->GetDeviceCustomAttributes()[0].get().columnIndex, 1);
  EXPECT_EQ(manager->GetGroupCustomAttributes().size(), 1);
  EXPECT_EQ(manager->abonentCustomAttributesTitles(), QStringList{"a title"});
  EXPECT_EQ(manager->deviceCustomAttributesTitles(), QStringList{"b title"});
  EXPECT_EQ(descriptions.count(), 1);
  EXPECT_EQ(manager->devAboFilterCustomAttributesDescriptions(),
            (QVariantList{QVariantMap{{"role", 1377}, {"title", "b title"}}}));
  // Columns: a then b after the fixed ones; the connection tree gets a.
  const auto& headers = manager->DevAboSlotTree().GetColumnHeaders();
  // 54 fixed columns plus "a" and "b". The attribute "c" has neither the device nor the abonent
  // flag and gets no column.
  ASSERT_EQ(headers.size(), 56u);
  EXPECT_EQ(headers[54], (ColumnHeader{1376, "a title", "a title"}));
  EXPECT_EQ(headers[55], (ColumnHeader{1377, "b title", "b title"}));
  ASSERT_EQ(manager->IcomConnectionsTree().columnCount(), 22);

  // Titles follow the language without a second numbering.
  bridge.language = U::UiLanguage::ru_RU;
  emit bridge.uiLanguageChanged();
  EXPECT_EQ(manager->DevAboSlotTree().GetColumnHeaders()[54].text, "a заголовок");
  EXPECT_EQ(manager->abonentCustomAttributesTitles(), QStringList{"a заголовок"});
}

TEST_F(DataManager, CustomAttributeValuesFollowTheirAttributeThroughChanges) {
  auto list = std::make_shared<std::vector<RestApi::Device>>(std::vector<RestApi::Device>{Fixture(L"KP408-7")});
  (*list)[0].CustomAttributeValues = {{L"rack", L"R12"}, {L"ghost", L"x"}};
  (*list)[0].Abonents[0].CustomAttributeValues = {{L"rack", L"abonent value ignored"}, {L"seat", L"3"}};
  manager->OnCustomAttributesListReceived(
      {Attribute(L"rack", true, false, false, false), Attribute(L"seat", false, true, false, false)});
  manager->ResetDevices(list);
  const auto* device = manager->GetDeviceEntryById("KP408-7");
  // Finds the column by role and reads the shown text from the entry's row. The separate "no
  // column" answer keeps a missing column apart from a cell that exists and is empty, which later
  // expectations depend on.
  auto cell = [&](const EntryBase& entry, int role) {
    const QModelIndex index = manager->DevAboSlotTree().GetIndex(entry);
    for (int column = 0; column < manager->DevAboSlotTree().columnCount(); ++column)
      if (manager->DevAboSlotTree().GetColumnHeaders()[static_cast<std::size_t>(column)].role == role)
        return index.siblingAtColumn(column).data().toString();
    return QString("no column");
  };
  EXPECT_EQ(cell(*device, 1376), "R12");
  EXPECT_EQ(cell(device->abonents[0], 1377), "3");
  EXPECT_EQ(cell(device->abonents[0], 1376), "R12");  // an abonent shows its device's value where it has none
  // Only values whose attribute is defined are returned, under the attribute's id. "ghost" has no
  // definition and is missing.
  EXPECT_EQ(manager->GetDeviceCustomAttributeValuesMap(*device),
            (std::map<std::wstring, std::wstring>{{L"rack", L"R12"}}));

  // A new attribute sorted first moves both columns; "seat" now counts for groups only.
  QSignalSpy resets(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset);
  manager->OnCustomAttributesChanged({Attribute(L"aisle", true, true, false, false),
                                      Attribute(L"rack", true, false, false, false),
                                      Attribute(L"seat", false, false, true, false)});
  EXPECT_GE(resets.count(), 1);
  EXPECT_EQ(cell(*device, 1376), "");
  // The value moved from role 1376 to 1377 together with its attribute. Had values stayed at their
  // column number, "R12" would now appear under "aisle".
  EXPECT_EQ(cell(*device, 1377), "R12");
  EXPECT_EQ(cell(device->abonents[0], 1378), "no column");
  // One value for each of the two remaining custom columns. The former "3" went with "seat", and
  // the rack entry is empty because the abonent has no value of its own: the device's value is
  // shown in the cell but not stored here.
  EXPECT_EQ(device->abonents[0].customAttributeValues, (QStringList{"", ""}));

  // Removing every attribute leaves no custom column and no value.
  manager->OnCustomAttributesChanged({});
  EXPECT_EQ(manager->DevAboSlotTree().columnCount(), 54);
  EXPECT_TRUE(device->customAttributeValues.isEmpty());
}

// ---- rebuild and messages

TEST_F(DataManager, ContradictionLogsOnceAndReloads) {
  manager->InitRebuildOnError("Abonent X is not found in index");
  EXPECT_EQ(bridge.Texts(ErrorType::Error),
            QStringList{"Data inconsistency detected: Abonent X is not found in index. Data model reconstruction "
                        "initiated."});
  ASSERT_EQ(rest.calls.size(), 1u);
  EXPECT_EQ(rest.calls[0].name, "BeginLoadingInitialData");
}

// The fallback goes one way. A Russian interface shows the English text when there is no Russian
// one, but an English interface shows nothing when only Russian text came. A severity outside the
// known values, here 7, is not shown either.
TEST_F(DataManager, ServerMessagesShowInTheInterfaceLanguageAtTheirSeverity) {
  using S = TolvaneCommon::ErrorNotifySeverity;
  struct Case {
    U::UiLanguage language;
    S severity;
    std::wstring en, ru;
    ErrorType type;
    QString shown;  // empty: nothing shown
  };
  const Case cases[] = {
      {U::UiLanguage::en_US, S::Error, L"Disk full", L"Диск заполнен", ErrorType::Error, "Disk full"},
      {U::UiLanguage::ru_RU, S::Error, L"Disk full", L"Диск заполнен", ErrorType::Error, "Диск заполнен"},
      {U::UiLanguage::ru_RU, S::Warning, L"Only English", L"", ErrorType::Warning, "Only English"},
      {U::UiLanguage::en_US, S::Info, L"Backup done", L"", ErrorType::Notification, "Backup done"},
      {U::UiLanguage::en_US, static_cast<S>(7), L"Odd severity", L"", ErrorType::Error, ""},
      {U::UiLanguage::en_US, S::Error, L"", L"Только русский", ErrorType::Error, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromStdWString(c.en).toStdString());
    bridge.errors.clear();
    // Only the field is set and no language signal is emitted, so the manager has to ask the
    // bridge for the language when the message arrives.
    bridge.language = c.language;
    manager->OnErrorNotifyReceived(RestApi::ErrorNotify(c.severity, c.en, c.ru));
    // An empty expectation is checked against the whole error list, so a message shown under a
    // different severity would fail here too.
    if (c.shown.isEmpty()) {
      EXPECT_TRUE(bridge.errors.isEmpty());
      continue;
    }
    ASSERT_EQ(bridge.errors.size(), 1);
    EXPECT_EQ(bridge.errors[0], std::make_pair(c.shown, c.type));
  }
}

// ---- trunk links proposed from QML

TEST_F(DataManager, TrunkLinksAreProposedOnlyWhereTheTrunkMayTakeThemAndSentOnlyWhenAsked) {
  // Trunk abonents of three kinds of trunk, beside the fixture's panels.
  const auto trunk = [](const std::wstring& id, TolvaneCommon::TrunkRole role, TolvaneCommon::TrunkOperationMode mode,
                        const std::vector<std::wstring>& links) {
    RestApi::Device device = Fixture(L"TRUNK-1X");
    device.Id = id;
    device.ModelSpecific = RestApi::DeviceTrunkSpecific{role, mode};
    // This has to be a copy. The vector is cleared on the next line, and a reference to its front
    // would no longer be valid when the loop uses it as the pattern for each new abonent.
    const RestApi::Abonent first = device.Abonents.front();
    device.Abonents.clear();
    for (std::size_t i = 0; i < links.size(); ++i) {
      RestApi::Abonent& abonent = device.Abonents.emplace_back(first);
      // Ids count from one: the links {"KP401-1.01", "", "KP408-7.01"} of "TM" give TM.01, TM.02
      // and TM.03. The fixed "0" keeps this two-digit form for up to nine links.
      abonent.Id = id + L".0" + std::to_wstring(i + 1);
      abonent.DeviceId = id;
      RestApi::AbonentTrunkSpecific part;
      // An empty string stands for a free trunk abonent, whose link reference stays unset.
      if (!links[i].empty()) part.LinkedAbonentRef = TolvaneCommon::IntercomAbonentRef{{}, links[i]};
      abonent.ModelSpecific = part;
    }
    return device;
  };
  using Role_ = TolvaneCommon::TrunkRole;
  using Mode = TolvaneCommon::TrunkOperationMode;
  auto list = std::make_shared<std::vector<RestApi::Device>>(
      std::vector<RestApi::Device>{Fixture(L"KP408-7"), Fixture(L"KP401-1")});
  // Gives "TM" a free abonent, TM.02, between two linked ones. TM.03 already holds KP408-7.01, so
  // that abonent is refused for TM.02, while "TO" in the next line has no such link and may take
  // it.
  list->push_back(trunk(L"TM", Role_::Master, Mode::Proxy, {L"KP401-1.01", L"", L"KP408-7.01"}));
  list->push_back(trunk(L"TO", Role_::Master, Mode::Proxy, {L""}));
  list->push_back(trunk(L"TP", Role_::Partner, Mode::Proxy, {L""}));
  list->push_back(trunk(L"TC", Role_::Master, Mode::Conference, {L""}));
  manager->ResetDevices(list);
  const auto abonent = [&](const char* id) { return manager->getAbonentEntryPtrById(id); };
  // A handle of a channel key, not of an abonent. The second case expects the key to stand for the
  // abonent it belongs to.
  const qulonglong slot = manager->GetAbonentEntryById("KP408-7.02")->channelSlots.front().Handle();

  struct Case {
    const char* name;
    qulonglong trunk, other;
    bool allowed;
  };
  const Case cases[] = {
      {"free trunk abonent, free abonent", abonent("TM.02"), abonent("KP408-7.02"), true},
      {"the abonent through one of its keys", abonent("TM.02"), slot, true},
      {"already linked from this trunk", abonent("TM.02"), abonent("KP408-7.01"), false},
      {"linked from another trunk only", abonent("TO.01"), abonent("KP408-7.01"), true},
      {"trunk abonent already linked", abonent("TM.01"), abonent("KP408-7.02"), false},
      {"partner trunk", abonent("TP.01"), abonent("KP408-7.02"), false},
      {"conference trunk", abonent("TC.01"), abonent("KP408-7.02"), false},
      {"not a trunk abonent", abonent("KP408-7.02"), abonent("KP401-1.01"), false},
      {"no trunk handle", 0, abonent("KP408-7.02"), false},
      {"no other handle", abonent("TM.02"), 0, false},
      {"forged handle", abonent("TM.02") ^ 0x5a5a5a5aull, abonent("KP408-7.02"), false},
  };
  // The handles come first as trunk abonent, then partner, and the order is not interchangeable: a
  // panel's abonent in the first place is refused. Passing true asks for the answer only.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(manager->checkLinkTrunkAbonent(c.trunk, c.other, true), c.allowed);
  }
  // As QML calls it, without the third argument: only checked.
  bool answer = false;
  // Called by name through the meta-object with two arguments, as QML would do it. This tests that
  // the method is invokable and that its default for the third argument is the harmless one, which
  // sends nothing.
  ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), "checkLinkTrunkAbonent", Q_RETURN_ARG(bool, answer),
                                        Q_ARG(qulonglong, abonent("TM.02")), Q_ARG(qulonglong, abonent("KP408-7.02"))));
  EXPECT_TRUE(answer);
  // Covers all the calls above at once: every case in the table and the call by name must have
  // left the client untouched.
  EXPECT_TRUE(rest.calls.empty());
  // A refused link sends nothing either; an allowed one one change of the trunk abonent.
  EXPECT_FALSE(manager->checkLinkTrunkAbonent(abonent("TP.01"), abonent("KP408-7.02"), false));
  EXPECT_TRUE(rest.calls.empty());
  EXPECT_TRUE(manager->checkLinkTrunkAbonent(abonent("TM.02"), abonent("KP408-7.02"), false));
  // One call, not two. The link is sent as a change of the trunk abonent alone, and the partner's
  // record is not changed separately.
  ASSERT_EQ(rest.calls.size(), 1u);
  EXPECT_EQ(rest.calls[0].name, "ChangeAbonent");
  const std::string& sent = rest.calls[0].json;
  EXPECT_NE(sent.find(R"("Id":"TM.02")"), std::string::npos) << sent;
  EXPECT_NE(sent.find(R"("DeviceId":"TM")"), std::string::npos) << sent;
  EXPECT_NE(sent.find(R"("AbonentTrunkSpecific":{"LinkedAbonentRef":{"Id":"KP408-7.02","Type":"Abonent"}})"),
            std::string::npos)
      << sent;
  // Nothing is linked here before the server's notification says so.
  EXPECT_EQ(manager->GetAbonentEntryById("TM.02")->linkedTrunkAbonent.Get(), nullptr);

  // Handles of a former session read as nothing.
  const qulonglong formerTrunk = abonent("TM.02");
  const qulonglong formerOther = abonent("KP408-7.02");
  manager->Reset();
  rest.calls.clear();
  EXPECT_FALSE(manager->checkLinkTrunkAbonent(formerTrunk, formerOther, false));
  EXPECT_TRUE(rest.calls.empty());
}

// ---- title formatting of one-abonent panels

TEST_F(DataManager, OneAbonentPanelTitlesFollowThePreferencesWithOneResetPerChange) {
  LoadFixture();
  // References are kept through all steps below. A change of title formatting resets the model but
  // does not rebuild the entries, so both must stay valid.
  const AbonentEntry& single = *manager->GetAbonentEntryById("KP401-1.01");
  const AbonentEntry& ofTwo = *manager->GetAbonentEntryById("KP408-7.01");
  ASSERT_EQ(single.titleFormatting, 0);
  QSignalSpy resets(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset);
  // As the table shows, the formatting is 0 for both names, 1 for the device name only and 2 for
  // the abonent name only. Switching both off is no usable choice: the last value, 1, stays and no
  // reset follows.
  struct Step {
    const char* name;
    bool showDevice, showAbonent;
    bool bySettingsReset;  // through the bridge's signal rather than the QML call
    int formatting;
    int resets;
  };
  const Step steps[] = {
      {"abonent name only", false, true, false, 2, 1}, {"the same again", false, true, false, 2, 0},
      {"device name only", true, false, false, 1, 1},  {"neither keeps the last", false, false, false, 1, 0},
      {"defaults restored", true, true, true, 0, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Cleared per step, so the count shows what this step alone caused. Repeating the same
    // preferences must cost no reset.
    resets.clear();
    bridge.showDeviceName = step.showDevice;
    bridge.showAbonentName = step.showAbonent;
    // The two ways in must have the same effect: the bridge's signal after the settings are
    // restored and the direct call after a preference changes. In both, the preferences are
    // already in place on the bridge before the manager is told.
    if (step.bySettingsReset) emit bridge.storageSettingsResetToDefault();
    else manager->updateAbonentsTitleFormatting();
    EXPECT_EQ(single.titleFormatting, step.formatting);
    EXPECT_EQ(ofTwo.titleFormatting, 0);  // a panel of two abonents keeps both names
    EXPECT_EQ(resets.count(), step.resets);
  }
}

// ---- media services

TEST_F(DataManager, MediaServiceShortagesWarnOncePerTypeWithRequestsWaiting) {
  using T = Tolvane::Core::ServiceType;
  // All counters but the type and the pending requests are the same, so the pending requests alone
  // decide which service types are warned about.
  const auto counters = [](T type, std::uint64_t pending) {
    RestApi::MediaServiceStatistics::Counters c;
    c.ServiceType = type;
    c.ActiveDevices = 2;
    c.AssignedProviders = 1;
    c.TotalProviders = 4;
    c.PendingRequests = pending;
    // The largest unsigned 32-bit number is 4294967295. If the total were narrowed on its way into
    // the text, this value would come out as 705032704.
    c.TotalRequests = 5000000000ull;  // past 32 bits
    return c;
  };
  RestApi::MediaServiceStatistics statistics;
  // Logging has no request waiting and must stay silent. The other two show that a type is printed
  // under its display name, "Transcoder" for `RtpProxy`, and that an unknown value such as 42
  // still gets its warning, as "Undefined".
  statistics.List = {counters(T::Logging, 0), counters(T::RtpProxy, 3), counters(static_cast<T>(42), 1)};
  manager->OnMediaServicesChangeNotify(statistics);
  EXPECT_EQ(bridge.Texts(ErrorType::Warning),
            (QStringList{"Lack of free services with type: Transcoder; active devices: 2; assigned providers: 1; "
                         "total providers: 4; pending requests: 3; total requests: 5000000000;",
                         "Lack of free services with type: Undefined; active devices: 2; assigned providers: 1; "
                         "total providers: 4; pending requests: 1; total requests: 5000000000;"}));
  // The list above holds warnings only. This total shows that nothing was added under another
  // severity.
  EXPECT_EQ(bridge.errors.size(), 2);
  EXPECT_TRUE(Logged(L"IntercomDataManager: Lack of free services with type: Transcoder"));
  bridge.errors.clear();
  // Statistics without any service are valid input and produce no message.
  manager->OnMediaServicesChangeNotify(RestApi::MediaServiceStatistics{});
  EXPECT_TRUE(bridge.errors.isEmpty());
}

}  // namespace
