// The operator's matrix in the data manager over the REST device fixture: matrix groups joining
// their abonents and following the server's notifications, layouts building their buttons, the
// buttons that show an admin connection's key, and the selector panel's layouts on its keys with
// the device changes a drop of layout keys sends. The device tree stays under the fatal tester.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "rest/Group.h"
#include "rest/Layout.h"
#include "support/TestEnvironment.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/MatrixGroupObject.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/ConnectionJson.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/manager/MatrixButtonRoles.h"
#include "ui/manager/MatrixJson.h"
#include "uicommon/UiIntercomRules.h"

namespace {

using namespace TolVoder::Ui;
namespace B = TolVoder::Ui::MatrixButtonRoles;
namespace U = TolvaneCommon::Ui;
using test::Group;
using test::Layout;
using test::List;
using test::Make;
using test::Member;

// Slot descriptions as JSON text, handed to the layout helper as the second half of an abonent and
// slot pair. The same shape returns under "Slot" in the request bodies expected further down, so
// the key number here and the one in those bodies must agree.
const std::wstring kKey2 = L"{\"SlotType\":\"Slot\",\"Slots\":[2]}";
const std::wstring kKey3 = L"{\"SlotType\":\"Slot\",\"Slots\":[3]}";
const std::wstring kTemporary = L"{\"SlotType\":\"Temporary\",\"Slots\":[]}";

// Joins id and stored index, so one comparison covers both the order of the list and the index
// kept in the entry. After the first of three layouts goes, the next must read "L2@0"; an entry
// that moved up without being renumbered would still read "L2@1".
QStringList LayoutIds(const IntercomDataManager& manager) {
  QStringList ids;
  for (const MatrixLayoutEntry& layout : manager.GetMatrixLayoutsList())
    ids.append(layout.info.id + "@" + QString::number(layout.index));
  return ids;
}

// Same form as LayoutIds, for groups: a list that is right but an index left behind after a
// removal still fails the comparison.
QStringList GroupIds(const IntercomDataManager& manager) {
  QStringList ids;
  for (const MatrixGroupEntry& group : manager.GetMatrixGroupList())
    ids.append(group.record.id + "@" + QString::number(group.index));
  return ids;
}

// Runs a real IntercomDataManager against a fake REST client and a fake bridge. The manager is
// built on both, so they are declared before it and destroyed after it. The tester watches a model
// that belongs to the manager and is declared last, so it goes first.
class DataManagerMatrix : public ::testing::Test {
 protected:
  // Loads the devices before a test adds groups, layouts or connections, because those refer to
  // abonents by id. The fixture list is edited before it is handed over, so the manager sees the
  // additions as part of the first load and not as a later change.
  void SetUp() override {
    test::App();
    test::EnvironmentLog().SetLogLevel(4);
    test::ClearLog();
    manager = std::make_unique<IntercomDataManager>(rest, bridge);
    std::vector<RestApi::Device> devices = test::FixtureDevices();
    for (RestApi::Device& device : devices) {
      // A second member of the fixture's group.
      for (RestApi::Abonent& abonent : device.Abonents)
        if (abonent.Id == L"KP401-1.01") abonent.GroupId = L"g-red";
      // A selector layout key the panel has no channel slot for.
      // and a setting of the panel that is not its default.
      if (auto* selector = std::get_if<RestApi::DeviceKp416SSpecific>(&device.ModelSpecific)) {
        (*selector->Layouts)[L"Day"][TolvaneCommon::Ui::kMaxChannelSlotsPerAbonent] = L"KP401-1.01";
        // The request bodies expected in the selector tests hold the layouts and not this setting,
        // which shows that a drop of keys does not send the panel's settings along.
        selector->AllowToMuteMicrophone = true;
      }
    }
    manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(std::move(devices)));
    // Lines reported while the devices load are dropped here, so that the first call of Texts in a
    // test returns what the test itself caused.
    bridge.errors.clear();
    // Attached after the first load, so it checks the changes from here on. In Fatal mode a broken
    // model rule ends the run at the signal that broke it, and not at some later expectation.
    tester = std::make_unique<QAbstractItemModelTester>(&manager->DevAboSlotTree(),
                                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  // Runs after the body of each test using this fixture and asks that the tree counted no
  // notification it had to ignore. A test may pass its own expectations and still fail here.
  void TearDown() override { EXPECT_EQ(manager->DevAboSlotTree().IgnoredNotifications(), 0); }

  // The id has to belong to a loaded device, since the result is returned as a reference. Look the
  // abonent up again after a device reset, which replaces the entries.
  AbonentEntry& Abonent(const char* id) {
    AbonentEntry* abonent = manager->GetAbonentEntryById(id);
    EXPECT_NE(abonent, nullptr) << id;
    return *abonent;
  }
  // The lines of that kind since the last look at them.
  QStringList Texts(ErrorType type) {
    // Takes a copy of the matching lines and then removes just that type from the bridge. A look
    // at the warnings therefore leaves the errors for the next call, and a second look for the
    // same type returns an empty list until something new is reported.
    QStringList out = bridge.Texts(type);
    bridge.errors.removeIf([type](const auto& line) { return line.second == type; });
    return out;
  }

  test::FakeRestClient rest;
  test::FakeManagerBridge bridge;
  std::unique_ptr<IntercomDataManager> manager;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

// ---- groups

TEST_F(DataManagerMatrix, GroupsJoinTheirAbonentsAndFollowTheNotificationsInOrder) {
  // The devices are already loaded with their group ids, so the join happens when the groups
  // arrive. KP408-7.01 and KP401-1.01 both carry g-red and must take its name, while SIP-1.01
  // stays without one.
  manager->ResetMatrixGroups(std::make_shared<std::vector<RestApi::Group>>(
      std::vector<RestApi::Group>{Group(L"g-red", L"Red", 0xff0000), Group(L"g-blue", L"Blue", 0xff)}));
  AbonentEntry& kp408 = Abonent("KP408-7.01");
  AbonentEntry& kp401 = Abonent("KP401-1.01");
  EXPECT_EQ(GroupIds(*manager), (QStringList{"g-red@0", "g-blue@1"}));
  EXPECT_EQ(kp408.GetMatrixGroupName(), "Red");
  EXPECT_EQ(kp401.GetMatrixGroupName(), "Red");
  EXPECT_EQ(Abonent("SIP-1.01").GetMatrixGroupName(), "");

  // The objects are requested before the spies are made, because the name and colour signals come
  // from these objects and not from the manager. The device tree reports separately, through its
  // own dataChanged.
  MatrixGroupEntry& red = *manager->GetMatrixGroupEntryById("g-red");
  MatrixGroupObject* groupObject = red.GetObject(*manager);
  AbonentObject* abonentObject = kp408.GetObject(*manager);
  QSignalSpy groupNamed(groupObject, &MatrixGroupObject::nameChanged);
  QSignalSpy groupColoured(groupObject, &MatrixGroupObject::colorChanged);
  QSignalSpy abonentNamed(abonentObject, &AbonentObject::matrixGroupNameChanged);
  QSignalSpy rows(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged);
  const QModelIndex kp401Row = manager->DevAboSlotTree().GetIndex(*kp401.device);
  // Looks through the first index of each dataChanged signal for the device row of KP401. The
  // parent must be checked as well: a row number is unique only under one parent, so a child in
  // row 1 of another device would otherwise pass for the device in row 1.
  const auto kp401RowChanged = [&] {
    for (const QList<QVariant>& signal : rows)
      if (signal[0].toModelIndex().row() == kp401Row.row() && !signal[0].toModelIndex().parent().isValid()) return true;
    return false;
  };

  // What one notification must leave behind. The three counts are signals sent during that step
  // alone, kp408Group is the name expected on both members of g-red, and an empty warnings or
  // errors list means that nothing of that type may be reported.
  struct Step {
    const char* name;
    std::function<void()> apply;
    QStringList groups;
    QString kp408Group;
    int named, coloured, abonentNamed;
    bool rowChanged;
    QStringList warnings, errors;
  };
  // The steps build on one another and cannot be reordered. Renaming Red to Crimson with the
  // colour kept gives one name signal and no colour signal. Going from 0xff0000 to 0x800000 with
  // the name kept gives the reverse, and the abonent's group name stays silent. Sending the same
  // data again then gives no signal, because the step before has already stored it.
  const Step steps[] = {
      {"created",
       [&] { manager->OnMatrixGroupCreated(Group(L"g-green", L"Green", 0xff00), true); },
       {"g-red@0", "g-blue@1", "g-green@2"},
       "Red",
       0,
       0,
       0,
       false,
       {},
       {}},
      {"created twice",
       [&] { manager->OnMatrixGroupCreated(Group(L"g-red", L"Other", 1), true); },
       {"g-red@0", "g-blue@1", "g-green@2"},
       "Red",
       0,
       0,
       0,
       false,
       {},
       {"Created matrix group already exists, ignoring: g-red"}},
      {"renamed",
       [&] { manager->OnMatrixGroupChanged(Group(L"g-red", L"Crimson", 0xff0000)); },
       {"g-red@0", "g-blue@1", "g-green@2"},
       "Crimson",
       1,
       0,
       1,
       true,
       {},
       {}},
      {"recoloured",
       [&] { manager->OnMatrixGroupChanged(Group(L"g-red", L"Crimson", 0x800000)); },
       {"g-red@0", "g-blue@1", "g-green@2"},
       "Crimson",
       0,
       1,
       0,
       true,
       {},
       {}},
      {"unchanged: nothing told",
       [&] { manager->OnMatrixGroupChanged(Group(L"g-red", L"Crimson", 0x800000)); },
       {"g-red@0", "g-blue@1", "g-green@2"},
       "Crimson",
       0,
       0,
       0,
       false,
       {},
       {}},
      {"unknown changed",
       [&] { manager->OnMatrixGroupChanged(Group(L"g-none", L"X", 0)); },
       {"g-red@0", "g-blue@1", "g-green@2"},
       "Crimson",
       0,
       0,
       0,
       false,
       {"Unknown matrix group changed, ignoring: g-none"},
       {}},
      {"first row removed: the others move up, its abonents leave it",
       [&] { manager->OnMatrixGroupRemoved(L"g-red"); },
       {"g-blue@0", "g-green@1"},
       "",
       0,
       0,
       1,
       false,
       {},
       {}},
      {"unknown removed",
       [&] { manager->OnMatrixGroupRemoved(L"g-red"); },
       {"g-blue@0", "g-green@1"},
       "",
       0,
       0,
       0,
       false,
       {"Unknown matrix group deleted, ignoring: g-red"},
       {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Emptied before the step and not after it, so that signals from setting up the objects or
    // from the step before are not counted.
    groupNamed.clear();
    groupColoured.clear();
    abonentNamed.clear();
    rows.clear();
    step.apply();
    EXPECT_EQ(GroupIds(*manager), step.groups);
    EXPECT_EQ(kp408.GetMatrixGroupName(), step.kp408Group);
    EXPECT_EQ(kp401.GetMatrixGroupName(), step.kp408Group);
    EXPECT_EQ(groupNamed.size(), step.named);
    EXPECT_EQ(groupColoured.size(), step.coloured);
    EXPECT_EQ(abonentNamed.size(), step.abonentNamed);
    EXPECT_EQ(kp401RowChanged(), step.rowChanged);  // a device of one abonent: its row shows the group
    // Both types are read in every pass, which empties them for the next step. A repeated creation
    // is reported as an error, a change or removal of an unknown group as a warning.
    EXPECT_EQ(Texts(ErrorType::Warning), step.warnings);
    EXPECT_EQ(Texts(ErrorType::Error), step.errors);
  }
  // A null list is accepted and leaves no groups, here with g-blue and g-green still present.
  manager->ResetMatrixGroups(nullptr);
  EXPECT_TRUE(manager->GetMatrixGroupList().empty());
}

// ---- layouts

TEST_F(DataManagerMatrix, LayoutsBuildTheirButtonsAndFollowTheNotificationsInOrder) {
  // Connected before the first reset, so the count checked after the load also covers the reset
  // with null, which must add no created signal.
  QSignalSpy created(manager.get(), &IntercomDataManager::matrixLayoutCreated);
  QSignalSpy changed(manager.get(), &IntercomDataManager::matrixLayoutChanged);
  QSignalSpy deleted(manager.get(), &IntercomDataManager::matrixLayoutDeleted);
  manager->ResetMatrixLayouts(nullptr);
  EXPECT_TRUE(manager->GetMatrixLayoutsList().empty());
  // L1 mixes a known abonent with one that does not exist. The layout must still be built with its
  // three buttons in the given order, and the single error names NOPE.01.
  manager->ResetMatrixLayouts(std::make_shared<std::vector<RestApi::Layout>>(
      std::vector<RestApi::Layout>{Layout(L"L1", {{L"KP408-7.01", kKey2}, {L"NOPE.01", L""}, {L"", L""}}),
                                   Layout(L"L2", {}), Layout(L"L3", {{L"KP408-7.01", kKey3}})}));
  EXPECT_EQ(LayoutIds(*manager), (QStringList{"L1@0", "L2@1", "L3@2"}));
  EXPECT_EQ(Texts(ErrorType::Error), QStringList{"Cannot find abonent for matrix layout button: NOPE.01"});
  MatrixLayoutEntry& first = *manager->GetLayoutEntryById("L1");
  ASSERT_EQ(first.buttons.size(), 3u);
  AbonentEntry& kp408 = Abonent("KP408-7.01");
  EXPECT_EQ(first.buttons[0].GetAbonentEntry(), &kp408);
  EXPECT_EQ(first.buttons[1].GetAbonentEntry(), nullptr);  // unknown abonent: the rest is built
  // One button comes from L1 with key 2 and one from L3 with key 3: an abonent keeps track of its
  // buttons across layouts.
  EXPECT_EQ(kp408.layoutButtons.size(), 2u);
  EXPECT_EQ(created.size(), 3);
  // Kept as a number, not as a reference, because the change of L1 further down rebuilds its
  // buttons. A handle can still be asked about after its entry is gone.
  const quint64 formerButton = first.buttons[0].Handle();

  struct Step {
    const char* name;
    std::function<void()> apply;
    QStringList layouts;
    int created, changed, deleted;
    QStringList warnings, errors;
  };
  // Each step starts from the layouts the one before left. The rejected ones, a second L2 and the
  // unknown LX, must leave the list as it was and send no signal, so that a repeated or late
  // notification does no harm to the rows.
  const Step steps[] = {
      {"created",
       [&] { manager->OnMatrixLayoutCreated(Layout(L"L4", {}), true); },
       {"L1@0", "L2@1", "L3@2", "L4@3"},
       1,
       0,
       0,
       {},
       {}},
      {"created twice",
       [&] { manager->OnMatrixLayoutCreated(Layout(L"L2", {}), true); },
       {"L1@0", "L2@1", "L3@2", "L4@3"},
       0,
       0,
       0,
       {},
       {"Ignored duplicate layout ID: L2"}},
      {"only the buttons changed",
       [&] {
         // Replaces L1's three buttons by a single one for SIP-1.01. One changed signal is
         // expected for the whole layout, not one per button.
         manager->OnMatrixLayoutChanged(Layout(L"L1", {{L"SIP-1.01", kTemporary}}));
       },
       {"L1@0", "L2@1", "L3@2", "L4@3"},
       0,
       1,
       0,
       {},
       {}},
      {"unknown changed",
       [&] { manager->OnMatrixLayoutChanged(Layout(L"LX", {})); },
       {"L1@0", "L2@1", "L3@2", "L4@3"},
       0,
       0,
       0,
       {"Unknown layout changed, ignoring: LX"},
       {}},
      {"first row removed", [&] { manager->OnMatrixLayoutRemoved(L"L1"); }, {"L2@0", "L3@1", "L4@2"}, 0, 0, 1, {}, {}},
      {"unknown removed",
       [&] { manager->OnMatrixLayoutRemoved(L"L1"); },
       {"L2@0", "L3@1", "L4@2"},
       0,
       0,
       0,
       {"Unknown matrix layout deleted, ignoring: L1"},
       {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    created.clear();
    changed.clear();
    deleted.clear();
    step.apply();
    EXPECT_EQ(LayoutIds(*manager), step.layouts);
    EXPECT_EQ(created.size(), step.created);
    EXPECT_EQ(changed.size(), step.changed);
    EXPECT_EQ(deleted.size(), step.deleted);
    EXPECT_EQ(Texts(ErrorType::Warning), step.warnings);
    EXPECT_EQ(Texts(ErrorType::Error), step.errors);
  }
  // The rebuilt and the removed layout's buttons left their abonents.
  EXPECT_EQ(EntryBase::FromHandle(formerButton), nullptr);
  // KP408 began with two buttons. The change of L1 took one away, so the one left belongs to L3.
  EXPECT_EQ(kp408.layoutButtons.size(), 1u);
  // SIP-1.01 gained a button when L1 was rebuilt and must have lost it again when L1 was removed.
  EXPECT_TRUE(Abonent("SIP-1.01").layoutButtons.empty());
  // A device list replaces the abonents the buttons stand for.
  manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
  // The layouts do not survive a device list, even one with the same abonents, so they have to be
  // loaded again after it.
  EXPECT_TRUE(manager->GetMatrixLayoutsList().empty());
}

// ---- buttons of an admin connection's key

TEST_F(DataManagerMatrix, ButtonsOfAKeyHearOfItsAdminConnection) {
  // Two of the three buttons stand for the same abonent on different keys. The one on key 3 is the
  // control: nothing that happens on key 2 may reach it.
  manager->ResetMatrixLayouts(std::make_shared<std::vector<RestApi::Layout>>(std::vector<RestApi::Layout>{
      Layout(L"L1", {{L"KP408-7.01", kKey2}, {L"SIP-1.01", kTemporary}, {L"KP408-7.01", kKey3}})}));
  const MatrixLayoutEntry& layout = *manager->GetLayoutEntryById("L1");
  const quint64 key2 = layout.buttons[0].Handle();
  const quint64 sip = layout.buttons[1].Handle();
  QSignalSpy told(manager.get(), &IntercomDataManager::matrixButtonDataChanged);
  // Turns the signals since the last call into "button:roles" texts in the order they were sent,
  // then empties the spy. A signal without roles reads "sip:", which differs from no signal at
  // all, and a button that should not have been told shows up as "other".
  const auto heard = [&] {
    QStringList out;
    for (const QList<QVariant>& signal : told) {
      const quint64 button = signal[0].toULongLong();
      QStringList roles;
      for (int role : signal[1].value<QList<int>>()) roles.append(QString::number(role));
      out.append(QString(button == key2 ? "key2" : button == sip ? "sip" : "other") + ":" + roles.join(','));
    }
    told.clear();
    return out;
  };
  // Built from ConnectionRoles() and not written out, so the expected text follows the list of
  // roles, including its order.
  QStringList all;
  for (int role : B::ConnectionRoles()) all.append(QString::number(role));
  const QString connection = all.join(',');
  const QString state = QString::number(B::MatrixConnectionState);
  const QString blocked = QString::number(B::MatrixConnectionBlocked);

  struct Step {
    const char* name;
    std::function<void()> apply;
    QStringList heard;
    QString key2Connection;
  };
  // Works on one connection, c1, through creation, two changes and deletion, then on c2. Creation
  // and deletion announce the full set of connection roles, whereas a change names just the role
  // that differs.
  const Step steps[] = {
      {"created: both keys' buttons",
       [&] {
         manager->OnConnectionCreated(Make(L"c1", false, {Member(L"KP408-7.01", {2}), Member(L"SIP-1.01")}), true);
       },
       {"key2:" + connection, "sip:" + connection},
       "c1"},
      {"a member's state: its buttons the state, the partner's nothing new",
       [&] {
         // The dialog state is given for KP408 alone. Its button hears the state role, and the
         // partner's button gets a signal with an empty role list.
         manager->OnConnectionChanged(
             Make(L"c1", false, {Member(L"KP408-7.01", {2}, L",\"ConnectionState\":\"Dialog\""), Member(L"SIP-1.01")}));
       },
       {"key2:" + state, "sip:"},
       "c1"},
      {"blocked: every one-key member's buttons",
       [&] {
         // Repeats the dialog state from the step before. Without it the state would change
         // together with the block, and the button on key 2 would hear more than the blocked role.
         manager->OnConnectionChanged(
             Make(L"c1", false, {Member(L"KP408-7.01", {2}, L",\"ConnectionState\":\"Dialog\""), Member(L"SIP-1.01")},
                  L",\"CommutationType\":\"Voder\",\"Blocked\":true"));
       },
       {"key2:" + blocked, "sip:" + blocked},
       "c1"},
      {"deleted", [&] { manager->OnConnectionDeleted(L"c1"); }, {"key2:" + connection, "sip:" + connection}, ""},
      {"not an admin connection: no button",
       [&] {
         // Uses the same key 2 as c1 did, so the commutation type is what keeps the button without
         // a connection id and without a signal.
         manager->OnConnectionCreated(
             Make(L"c2", false, {Member(L"KP408-7.01", {2})}, L",\"CommutationType\":\"Intercom\""), true);
       },
       {},
       ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.apply();
    EXPECT_EQ(heard(), step.heard);
    EXPECT_EQ(layout.buttons[0].GetMatrixConnectionId(), step.key2Connection);
  }
  // Key 3 took part in neither connection and stays free to the end.
  EXPECT_EQ(layout.buttons[2].GetMatrixConnectionId(), "");
  // Reads the bridge directly. The steps do not take warnings away, so this covers the whole test.
  EXPECT_TRUE(bridge.Texts(ErrorType::Warning).isEmpty()) << bridge.Texts(ErrorType::Warning).join('\n').toStdString();
}

// A connection of another kind takes the key too: its buttons hear that the key is occupied, and
// free again when it goes.
TEST_F(DataManagerMatrix, ButtonsOfAKeyHearOfAnotherKindOfConnection) {
  // The signal watched here names an abonent and not a button handle, because an occupied key
  // concerns the abonent's slot whichever layout shows it.
  manager->ResetMatrixLayouts(std::make_shared<std::vector<RestApi::Layout>>(
      std::vector<RestApi::Layout>{Layout(L"L1", {{L"KP408-7.01", kKey2}})}));
  const MatrixButtonEntry& button = manager->GetLayoutEntryById("L1")->buttons[0];
  QSignalSpy told(manager.get(), &IntercomDataManager::matrixAbonentDataChanged);
  // True when at least one signal since the last call names KP408-7.01 and includes the occupied
  // role. Other signals are allowed, and the spy is emptied so the next call judges new ones.
  const auto heardOccupied = [&] {
    bool heard = false;
    for (const QList<QVariant>& signal : told)
      heard = heard ||
              (signal[0].toString() == "KP408-7.01" && signal[1].value<QList<int>>().contains(B::ChannelSlotOccupied));
    told.clear();
    return heard;
  };
  manager->OnConnectionCreated(
      Make(L"c2", false, {Member(L"KP408-7.01", {2}), Member(L"SIP-1.01")}, L",\"CommutationType\":\"Intercom\""),
      true);
  EXPECT_TRUE(heardOccupied());
  // Occupied and without a connection id at the same time: the key is in use, but the button has
  // no admin connection to show.
  EXPECT_TRUE(button.GetChannelSlotOccupied());
  EXPECT_EQ(button.GetMatrixConnectionId(), "");
  manager->OnConnectionDeleted(L"c2");
  EXPECT_TRUE(heardOccupied());
  EXPECT_FALSE(button.GetChannelSlotOccupied());

  // The key taken and freed by an end joining and leaving a connection that stays.
  const std::wstring intercom = L",\"CommutationType\":\"Intercom\"";
  // c3 starts without KP408, so key 2 is still free. The spy is emptied after this so that signals
  // from the creation cannot stand in for those of the join.
  manager->OnConnectionCreated(Make(L"c3", true, {Member(L"SIP-1.01"), Member(L"KP401-1.01")}, intercom), true);
  told.clear();
  manager->OnConnectionChanged(
      Make(L"c3", true, {Member(L"SIP-1.01"), Member(L"KP401-1.01"), Member(L"KP408-7.01", {2})}, intercom));
  EXPECT_TRUE(heardOccupied());
  EXPECT_TRUE(button.GetChannelSlotOccupied());
  // Leaves KP408 out of the members while c3 itself stays, so the key must be freed by comparing
  // the members and not by the deletion of a connection.
  manager->OnConnectionChanged(Make(L"c3", true, {Member(L"SIP-1.01"), Member(L"KP401-1.01")}, intercom));
  EXPECT_TRUE(heardOccupied());
  EXPECT_FALSE(button.GetChannelSlotOccupied());
}

// Hands button handles to checkConnectMatrixButtons and checks both the answer and the request
// sent. The cases refer to the buttons by position: 0 and 3 are two keys of KP408, 1 is SIP-1.01,
// 2 is KP401-1.01, and 4 has no abonent behind it.
TEST_F(DataManagerMatrix, ButtonsMakeOneAdminConnectionOfLiveButtonsOnly) {
  manager->ResetMatrixLayouts(std::make_shared<std::vector<RestApi::Layout>>(
      std::vector<RestApi::Layout>{Layout(L"L1", {{L"KP408-7.01", kKey2},
                                                  {L"SIP-1.01", kTemporary},
                                                  {L"KP401-1.01", L""},
                                                  {L"KP408-7.01", kKey3},
                                                  {L"NOPE.01", L""}})}));
  bridge.errors.clear();
  const MatrixLayoutEntry& layout = *manager->GetLayoutEntryById("L1");
  const auto button = [&](std::size_t i) { return layout.buttons[i].Handle(); };
  // The button table's editing copy: its buttons are no buttons of a stored layout.
  MatrixLayoutEntry copy(*manager, layout, 0);
  // The expected requests are compared as text, so the order of the fields counts. IoMode appears
  // for the button with a fixed key and not for the temporary or permanent slots in the bodies
  // below.
  const std::string key2 = R"({"AbonentId":"KP408-7.01","IoMode":"Io","Slot":{"SlotType":"Slot","Slots":[2]},)"
                           R"("Type":"Abonent"})";
  const std::string tail = R"(],"CommutationType":"Voder","ConnectionType":)";
  const std::string partnerBody =
      "[{\"Abonents\":[" + key2 +
      R"(,{"AbonentId":"SIP-1.01","Slot":{"SlotType":"Temporary","Slots":[]},"Type":"Abonent"})" + tail +
      R"("PartnerConnection","CustomAttributeValues":{},"Id":""}])";
  // The master is given as index 1, so the role goes to SIP-1.01, the second button in the list,
  // and the other two members carry none.
  const std::string groupBody =
      "[{\"Abonents\":[" + key2 +
      R"(,{"AbonentId":"SIP-1.01","Role":"ReplicationMaster","Slot":{"SlotType":"Temporary","Slots":[]},)"
      R"("Type":"Abonent"},{"AbonentId":"KP401-1.01","Slot":{"SlotType":"Permanent","Slots":[]},"Type":"Abonent"})" +
      tail + R"("GroupConnection","CustomAttributeValues":{},"Id":""}])";
  const auto partner = U::IntercomConnectionType::PartnerConnection;
  const auto group = U::IntercomConnectionType::GroupConnection;
  // master is an index into buttons, with -1 for none. An empty sent means that no request may go
  // out, which holds for refused cases and also for accepted ones that only check.
  struct Case {
    const char* name;
    U::IntercomConnectionType type;
    QList<quint64> buttons;
    int master;
    bool checkOnly;
    bool accepted;
    std::string sent;
  };
  // Refused cases differ from an accepted one in a small detail. Index 2 is past a list of two
  // buttons, whose valid indexes are 0 and 1. Buttons 0 and 3 have different keys but share the
  // abonent KP408. The copy's button 1 stands for the same abonent and slot that is accepted when
  // it comes from the stored layout.
  const Case cases[] = {
      {"partner of a key and a free slot", partner, {button(0), button(1)}, -1, false, true, partnerBody},
      {"checked only", partner, {button(0), button(1)}, -1, true, true, ""},
      {"group with a master", group, {button(0), button(1), button(2)}, 1, false, true, groupBody},
      {"group without a master", group, {button(2), button(1)}, -1, true, true, ""},
      {"one button", partner, {button(0)}, -1, true, false, ""},
      {"partner of three", partner, {button(0), button(1), button(2)}, -1, false, false, ""},
      {"one abonent twice", group, {button(0), button(3)}, -1, false, false, ""},
      {"master past the buttons", group, {button(0), button(1)}, 2, false, false, ""},
      {"a button without abonent", group, {button(0), button(4)}, -1, false, false, ""},
      {"a stale handle", group, {button(0), button(1) + 1}, -1, false, false, ""},
      {"a button of the editing copy", group, {button(0), copy.buttons[1].Handle()}, -1, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, since Last would otherwise find the request of an earlier accepted
    // case and a refusal could not be told from it.
    rest.calls.clear();
    EXPECT_EQ(manager->checkConnectMatrixButtons(c.type, c.buttons, c.master, c.checkOnly), c.accepted);
    const auto* call = rest.Last("CreateTolIntercomConnections");
    EXPECT_EQ(call ? call->json : "", c.sent);
  }
}

// ---- selector layouts

class DataManagerSelectorLayouts : public DataManagerMatrix {
 protected:
  void SetUp() override {
    // The base must run first, because it creates the manager and loads the panel whose layouts
    // the connection brings onto the keys. The connection's id has to equal the layout's name,
    // "Day", for the two to meet.
    DataManagerMatrix::SetUp();
    // The fixture's panel lays out connection "Day": key 0 KP408-7.01, key 4 SIP-1.01.
    manager->OnConnectionCreated(Make(L"Day", true, {Member(L"KP416S-1.01"), Member(L"KP408-7.01")}), true);
    ASSERT_NE(manager->GetIcomConnectionEntryById("Day"), nullptr);
  }
  // The number is a zero-based index into the panel's channelSlots and the same number the
  // requests send as "Slot". The entry is looked up on each call, so a test does not hold on to
  // one across changes.
  SlotEntry& Key(std::size_t number) { return Abonent("KP416S-1.01").channelSlots[number]; }
  quint64 KeyHandle(std::size_t number) { return Key(number).Handle(); }
  // The panel's layouts as sent, or "" when nothing was sent.
  std::string Sent() {
    // Forgets the recorded calls after reading them, so two calls in a row give the request once
    // and then an empty text.
    const auto* call = rest.Last("ChangeDevice");
    std::string json = call ? call->json : "";
    rest.calls.clear();
    return json;
  }
};

// Follows the Day layout through a member leaving and rejoining, a new layout from the server and
// the end of the connection. KP408 is expected as members[1] because the panel itself is listed
// first in the connection.
TEST_F(DataManagerSelectorLayouts, TheConnectionsLayoutShowsOnThePanelsKeys) {
  SlotEntry& key0 = Key(0);
  SlotEntry& key4 = Key(4);
  ASSERT_TRUE(key0.selectorLayout);
  ASSERT_TRUE(key4.selectorLayout);
  // A member of the connection: its end; another abonent: its title, without connection.
  EXPECT_EQ(key0.selectorLayout->GetMember(), &manager->GetIcomConnectionEntryById("Day")->members[1]);
  // SIP-1.01 is laid out on key 4 but is not a member of Day, so the key falls back to the
  // abonent's title and reports itself as without connection.
  EXPECT_EQ(key4.selectorLayout->GetMember(), nullptr);
  EXPECT_EQ(key4.selectorLayout->layoutTitle, Abonent("SIP-1.01").GetTitleOrId());
  EXPECT_TRUE(key4.selectorLayout->Data(Role::SelectorLayoutSlotWithoutConnection, 0, false).toBool());
  EXPECT_FALSE(Key(1).selectorLayout);
  // The key past the panel's last one is skipped, and no page is made for it.
  EXPECT_LE(Abonent("KP416S-1.01").channelSlots.size(), 2 * Abonent("KP416S-1.01").channelScreensPerPage + 1);

  // The member leaving the connection leaves its key without connection.
  manager->OnConnectionChanged(Make(L"Day", true, {Member(L"KP416S-1.01")}));
  ASSERT_TRUE(Key(0).selectorLayout);
  EXPECT_EQ(Key(0).selectorLayout->GetMember(), nullptr);
  EXPECT_EQ(Key(0).selectorLayout->layoutTitle, Abonent("KP408-7.01").GetTitleOrId());
  // And joining again brings its end back onto the key that was there.
  manager->OnConnectionChanged(Make(L"Day", true, {Member(L"KP416S-1.01"), Member(L"KP408-7.01")}));
  ASSERT_TRUE(Key(0).selectorLayout);
  EXPECT_EQ(Key(0).selectorLayout->GetMember(), &manager->GetIcomConnectionEntryById("Day")->members[1]);
  // The panel's layout changed on the server: its keys show the new one.
  RestApi::Device panel = test::FixtureDevice(test::FixtureDevices(), L"KP416S-1");
  // Starts from a fresh fixture device and replaces its layouts by a Day with KP408 on key 1. Keys
  // 0 and 4 must lose what they showed, and key 1 must find the connection's member without any
  // connection notification.
  std::get<RestApi::DeviceKp416SSpecific>(panel.ModelSpecific).Layouts =
      RestApi::DeviceKp416SSpecific::LayoutMap{{L"Day", {{1, L"KP408-7.01"}}}};
  manager->OnDeviceChanged(static_cast<const RestApi::DeviceInfo&>(panel));
  EXPECT_FALSE(Key(0).selectorLayout);
  EXPECT_FALSE(Key(4).selectorLayout);
  ASSERT_TRUE(Key(1).selectorLayout);
  EXPECT_EQ(Key(1).selectorLayout->GetMember(), &manager->GetIcomConnectionEntryById("Day")->members[1]);
  // Gone with the connection.
  manager->OnConnectionDeleted(L"Day");
  EXPECT_FALSE(Key(0).selectorLayout);
  EXPECT_FALSE(Key(1).selectorLayout);
}

TEST_F(DataManagerSelectorLayouts, QuestionsAboutKeysTakeOnlyLiveHandlesOfOneSelectorPanel) {
  const quint64 k0 = KeyHandle(0);
  const quint64 k1 = KeyHandle(1);
  const quint64 other = Abonent("KP408-7.01").channelSlots[0].Handle();
  const quint64 stale = k0 + 1;  // a stamp no entry has
  struct Case {
    const char* name;
    quint64 source, target;
    bool isSelector, canManage;
  };
  // The first answer depends on the source alone: a key of the selector panel stays one even when
  // the target is wrong. The second needs two different live keys of the same panel, so a drop
  // onto the key itself is turned down.
  const Case cases[] = {
      {"two keys of the panel", k0, k1, true, true},
      {"the same key twice", k0, k0, true, false},
      {"onto another panel's key", k0, other, true, false},
      {"from a key of no selector panel", other, k0, false, false},
      {"a handle of nothing", stale, k1, false, false},
      {"none", 0, k1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(manager->isSelectorLayoutSlot(c.source), c.isSelector);
    EXPECT_EQ(manager->checkCanSelectorLayoutManage(c.source, c.target), c.canManage);
  }
}

// A move or deletion is sent as the panel's full set of layouts, including the untouched Night.
// The entry on the key past the last one is sent back too, although no key shows it, so that
// editing other keys does not erase it.
TEST_F(DataManagerSelectorLayouts, DroppedAndDeletedKeysSendThePanelsWholeLayouts) {
  const std::string bound = std::to_string(TolvaneCommon::Ui::kMaxChannelSlotsPerAbonent);
  const auto body = [&](const std::string& day) {
    // Only the layouts: the panel's other settings stay as the server has them.
    return R"({"Abonents":[],"CustomAttributeValues":{},"Id":"KP416S-1","Kp416SSpecific":{"Layouts":{"Day":[)" + day +
           R"(],"Night":[]}}})";
  };
  // Comes last in the Day list because the entries are sent in order of key number and this number
  // is higher than those of the keys used here.
  const std::string past = R"({"AbonentId":"KP401-1.01","Slot":)" + bound + "}";
  const quint64 fromOther = Abonent("KP408-7.01").channelSlots[0].Handle();
  struct Case {
    const char* name;
    std::function<void()> apply;
    std::string sent;
  };
  // Nothing is applied locally, so each case starts from the same layout: KP408 on key 0, SIP-1.01
  // on key 4. A move from 0 to 2 therefore sends slots 2 and 4, and a swap of 0 and 4 sends both
  // with their abonents exchanged.
  const Case cases[] = {
      {"moved onto a free key", [&] { manager->manageSelectorLayout(KeyHandle(0), KeyHandle(2)); },
       body(R"({"AbonentId":"KP408-7.01","Slot":2},{"AbonentId":"SIP-1.01","Slot":4},)" + past)},
      {"swapped with an assigned key", [&] { manager->manageSelectorLayout(KeyHandle(0), KeyHandle(4)); },
       body(R"({"AbonentId":"SIP-1.01","Slot":0},{"AbonentId":"KP408-7.01","Slot":4},)" + past)},
      {"from a key without a layout", [&] { manager->manageSelectorLayout(KeyHandle(1), KeyHandle(2)); }, ""},
      {"onto another abonent's key", [&] { manager->manageSelectorLayout(KeyHandle(0), fromOther); }, ""},
      {"a stale handle", [&] { manager->manageSelectorLayout(KeyHandle(0) + 1, KeyHandle(2)); }, ""},
      {"keys without connection deleted; a key with one stays",
       [&] {
         // Of the three handles just key 4 is deleted. Key 0 has a connection and stays, and the
         // stale handle is passed over without stopping the rest.
         manager->deleteSelectorLayouts({KeyHandle(0), KeyHandle(0) + 1, KeyHandle(4)});
       },
       body(R"({"AbonentId":"KP408-7.01","Slot":0},)" + past)},
      {"only keys with connection",
       [&] {
         // Key 0 has a connection and key 1 has no layout, so nothing is left to delete and no
         // request goes out, not even one with unchanged layouts.
         manager->deleteSelectorLayouts({KeyHandle(0), KeyHandle(1)});
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.apply();
    EXPECT_EQ(Sent(), c.sent);
  }
  // Requests only: the keys show the server's layout until its notification.
  EXPECT_EQ(Key(4).selectorLayout->layoutTitle, Abonent("SIP-1.01").GetTitleOrId());
}

}  // namespace
