// The automation state-machine table: cells, headers and roles; the server's list and
// notifications in order against rows, roles, dataChanged and the switch to a created row; the
// create and remove requests at the REST boundary; the contradictions with their error lines and
// the single reload; and the marks on the connection ends of the abonents active machines use,
// with the device and key rows refreshed. Under the fatal model tester throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "rest/AutomationStateMachine.h"
#include "support/TestEnvironment.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/automation/AutomationTestSupport.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/data/fakes/FakeUiData.h"

namespace {

using namespace TolVoder::Ui;
using R = AutomationStateMachineRole;
using test::Machine;

int Role(R role) { return static_cast<int>(role); }

std::string Named(const std::string& id, const std::string& name, bool enabled = true, const std::string& more = "") {
  return R"({"Id":")" + id + R"(","UserName":")" + name + R"(","Type":"Full","Enabled":)" +
         (enabled ? "true" : "false") + more + "}";
}

struct Table : test::SmallIntercom, ::testing::Test {
  Table() {
    model = std::make_unique<AutomationStateMachineModel>(
        rest, [this](const QString& text, ErrorType type) { reports.emplace_back(text, type); }, source, views);
    tester = std::make_unique<QAbstractItemModelTester>(model.get(), test::kFatal);
  }

  void ResetWith(const std::vector<std::string>& json) {
    auto list = std::make_shared<std::vector<RestApi::AutomationStateMachine>>();
    for (const std::string& machine : json) list->push_back(Machine(machine));
    model->Reset(list);
  }
  QVariant Cell(int row, int column, int role = Qt::DisplayRole) const { return model->index(row, column).data(role); }
  QString Id(int row) const { return Cell(row, 0, Role(R::Id)).toString(); }
  int ReloadsAsked() const {
    int count = 0;
    for (const auto& call : rest.calls) count += call.name == "BeginLoadingInitialData" ? 1 : 0;
    return count;
  }

  RestApi::fakes::FakeRestClient rest;
  std::vector<std::pair<QString, ErrorType>> reports;
  std::unique_ptr<AutomationStateMachineModel> model;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(Table, CellsHeadersAndRoles) {
  ResetWith({Named("a", "Alpha", true, R"(,"Comment":"c","ErrorStr":"boom","TriggerCounter":7)"),
             R"({"Id":"b","UserName":"Beta","Type":"ConditionOperated","Enabled":false})"});
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(model->columnCount(), 7);
  EXPECT_EQ(Cell(0, 0).toString(), "Active");
  EXPECT_EQ(Cell(1, 0).toString(), "Inactive");
  EXPECT_EQ(Cell(0, 0, Role(R::State)), QVariant(true));
  EXPECT_EQ(Cell(0, 1).toString(), "Alpha");
  EXPECT_EQ(Cell(0, 3).toString(), "c");
  EXPECT_EQ(Cell(0, 5).toString(), "boom");
  EXPECT_EQ(Cell(0, 6).toUInt(), 7u);
  EXPECT_EQ(Cell(0, 0, Role(R::Type)).value<TolvaneCommon::Ui::AutomatonType>(),
            TolvaneCommon::Ui::AutomatonType::Full);
  for (int column = 0; column < 7; ++column)
    EXPECT_EQ(Cell(0, column, Role(R::VisualType)).toInt(), column == 4 || column == 5 ? 1 : 0) << column;
  // Outside the table, and the roles QML cannot name but reads by number.
  EXPECT_FALSE(Cell(0, 7).isValid());
  EXPECT_FALSE(model->data(model->index(0, 0).siblingAtRow(2)).isValid());
  EXPECT_EQ(Id(1), "b");
  EXPECT_EQ(Cell(1, 3, Role(R::EntryPtr)).toULongLong(), model->GetAutomationStateMachineEntryById("b")->Handle());
  const auto names = model->roleNames();
  EXPECT_EQ(names.size(), 9);
  EXPECT_FALSE(names.contains(Role(R::Id)) || names.contains(Role(R::EntryPtr)));
  EXPECT_EQ(names.value(Role(R::ErrorRuntime)), "errorRuntime");
  const QVariantMap count = model->headerData(6, Qt::Horizontal).toMap();
  EXPECT_EQ(count.value("text").toString(), "Count");
  EXPECT_EQ(count.value("shortText").toString(), "Count");
  EXPECT_EQ(count.value("value").toInt(), 265);
  EXPECT_EQ(count.value("index").toULongLong(), 6u);
  EXPECT_FALSE(model->headerData(7, Qt::Horizontal).isValid());
  EXPECT_FALSE(model->headerData(1, Qt::Vertical).isValid());
  EXPECT_FALSE(model->headerData(1, Qt::Horizontal, Qt::EditRole).isValid());
  EXPECT_EQ(model->getColumnRole(-1), -1);
  EXPECT_EQ(model->getColumnRole(7), -1);
  EXPECT_EQ(model->getColumnRole(4), 263);
  EXPECT_EQ(AutomationStateMachineModel::GetRoleName(R::EntryPtr), "");
  // Nothing is edited in place.
  EXPECT_TRUE(model->setData(model->index(0, 1), "x"));
  EXPECT_EQ(Cell(0, 1).toString(), "Alpha");
  EXPECT_FALSE(model->flags(model->index(0, 1)).testFlag(Qt::ItemIsEditable));
}

TEST_F(Table, ResetSkipsUnusableRecordsAndSessionResetEmpties) {
  ResetWith({Named("a", "A"), R"({"Id":"x","UserName":"no type"})", R"({"UserName":"no id","Type":"Full"})",
             Named("b", "B"), Named("a", "again")});
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(Id(0), "a");
  EXPECT_EQ(Id(1), "b");
  EXPECT_EQ(model->GetAutomationStateMachineEntryById("b")->index, 1u);
  EXPECT_EQ(Cell(0, 1).toString(), "A");
  const std::vector<std::pair<QString, ErrorType>> expected{
      {"Ignoring Automation state machine with unrecognized type: x", ErrorType::Warning},
      {"Ignoring Automation state machine with unrecognized ID", ErrorType::Warning},
      {"Created state machine already exists, ignoring: a", ErrorType::Error}};
  EXPECT_EQ(reports, expected);
  QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
  model->Reset(nullptr);
  EXPECT_EQ(model->rowCount(), 0);
  EXPECT_EQ(resets.count(), 1);
}

TEST_F(Table, NotificationsInOrder) {
  ResetWith({Named("a", "A"), Named("b", "B"), Named("c", "C")});
  QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
  QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);

  model->OnAutomationStateMachineCreated(Machine(Named("d", "D")), true);
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted[0][1].toInt(), 3);
  EXPECT_EQ(Id(3), "d");
  model->OnAutomationStateMachineCreated(Machine(Named("d", "other")), true);
  EXPECT_EQ(model->rowCount(), 4);
  EXPECT_EQ(Cell(3, 1).toString(), "D");

  // A change refreshes its row with the roles of the fields that differ, the shown columns first
  // with the display role; absent fields stay.
  struct Case {
    std::string json;
    QList<int> roles;
    int displayColumn;
  };
  const Case cases[] = {
      {R"({"Id":"b","UserName":"Bee"})", {260}, 1},
      {R"({"Id":"b","TriggerCounter":3})", {265}, 6},
      {R"({"Id":"b","ValidationErrorStr":"bad","Comment":"x"})", {262, 263}, 3},
  };
  for (const Case& c : cases) {
    changed.clear();
    model->OnAutomationStateMachineChanged(Machine(c.json));
    ASSERT_EQ(changed.count(), 7 + c.roles.size()) << c.json;
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    std::vector<int> displayColumns;
    for (const auto& signal : changed)
      if (signal[2].value<QList<int>>() == QList<int>{Qt::DisplayRole})
        displayColumns.push_back(signal[0].toModelIndex().column());
      else EXPECT_EQ(signal[2].value<QList<int>>(), c.roles) << c.json;
    EXPECT_EQ(displayColumns.front(), c.displayColumn) << c.json;
  }
  EXPECT_EQ(Cell(1, 1).toString(), "Bee");
  EXPECT_EQ(Cell(1, 6).toUInt(), 3u);
  changed.clear();
  model->OnAutomationStateMachineChanged(Machine(R"({"Id":"b","UserName":"Bee","TriggerCounter":3})"));
  EXPECT_EQ(changed.count(), 0);

  model->OnAutomationStateMachineDeleted(L"a");
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed[0][1].toInt(), 0);
  EXPECT_EQ(model->GetAutomationStateMachineEntryById("b")->index, 0u);
  EXPECT_EQ(model->GetAutomationStateMachineEntryById("c")->index, 1u);
  EXPECT_EQ(model->getStateMachinePersistentModelIndex("c").row(), 1);
  EXPECT_FALSE(model->getStateMachinePersistentModelIndex("a").isValid());
  EXPECT_EQ(model->GetPersistentModelIndex(*model->GetAutomationStateMachineEntryById("d")).row(), 2);
}

TEST_F(Table, BadNotificationsAreReportedAndChangeNothing) {
  ResetWith({Named("a", "A")});
  reports.clear();
  QSignalSpy any(model.get(), &QAbstractItemModel::dataChanged);
  model->OnAutomationStateMachineChanged(Machine(R"({"UserName":"no id"})"));
  model->OnAutomationStateMachineChanged(Machine(R"({"Id":"zz","UserName":"x"})"));
  model->OnAutomationStateMachineDeleted(L"zz");
  model->OnAutomationStateMachineCreated(Machine(R"({"Id":"t","UserName":"no type"})"), true);
  const std::vector<std::pair<QString, ErrorType>> expected{
      {"Automation state machine has no ID", ErrorType::Warning},
      {"Unknown Automation state machine changed, ignoring: zz", ErrorType::Warning},
      {"Unknown Automation state machine deleted, ignoring: zz", ErrorType::Warning},
      {"Ignoring Automation state machine with unrecognized type: t", ErrorType::Warning}};
  EXPECT_EQ(reports, expected);
  EXPECT_EQ(model->rowCount(), 1);
  EXPECT_EQ(any.count(), 0);
  EXPECT_EQ(ReloadsAsked(), 0);
}

TEST_F(Table, CreateAndRemoveAreRequestsAndTheCreatedRowIsSelectedOnce) {
  ResetWith({Named("a", "A")});
  EXPECT_EQ(model->getSwitchToCreatedIdPtr(), 0u);  // no creation asked for
  test::FakeUiDataEditor editor;
  AutomationStateMachineObject fresh(editor, source, nullptr);
  fresh.setUserName("New");
  fresh.setEnabled(true);
  model->createStateMachine(&fresh);
  model->createStateMachine(nullptr);
  model->removeStateMachine("a");
  ASSERT_EQ(rest.calls.size(), 2u);
  EXPECT_EQ(rest.calls[0].name, "CreateAutomationStateMachine");
  const auto sent = Machine(rest.calls[0].json);
  EXPECT_EQ(sent.UserName, L"New");
  EXPECT_EQ(sent.Enabled, true);
  EXPECT_FALSE(sent.Id.has_value());
  EXPECT_EQ(rest.calls[1].name, "RemoveAutomationStateMachine");
  EXPECT_EQ(rest.calls[1].json, "a");
  EXPECT_EQ(model->rowCount(), 1);  // only the server's notifications change rows

  // The screen asks when the row arrives: the new entry once, then nothing.
  quint64 asked = 0;
  QObject::connect(model.get(), &QAbstractItemModel::rowsInserted, [&] { asked = model->getSwitchToCreatedIdPtr(); });
  model->OnAutomationStateMachineCreated(Machine(Named("n", "New")), true);
  EXPECT_EQ(asked, model->GetAutomationStateMachineEntryById("n")->Handle());
  EXPECT_EQ(model->EntryFromHandle(asked), model->GetAutomationStateMachineEntryById("n"));
  EXPECT_EQ(model->getSwitchToCreatedIdPtr(), 0u);
  // A created machine that is gone before it is asked for gives no handle.
  model->createStateMachine(&fresh);
  model->OnAutomationStateMachineDeleted(L"n");
  EXPECT_EQ(model->getSwitchToCreatedIdPtr(), 0u);
  EXPECT_EQ(model->EntryFromHandle(asked), nullptr);
}

// Only the creation asked for selects its row: once the server refuses it, a machine another
// console creates later gives no handle; a refusal of another request leaves the creation pending.
TEST_F(Table, ARefusedCreationSelectsNothingLater) {
  ResetWith({Named("a", "A")});
  test::FakeUiDataEditor editor;
  AutomationStateMachineObject fresh(editor, source, nullptr);
  fresh.setUserName("New");
  model->createStateMachine(&fresh);
  const int created = rest.nextRequestId - 1;
  model->OnRequestFailed(created + 1);
  model->OnAutomationStateMachineCreated(Machine(Named("n", "New")), true);
  EXPECT_EQ(model->getSwitchToCreatedIdPtr(), model->GetAutomationStateMachineEntryById("n")->Handle());

  model->createStateMachine(&fresh);
  model->OnRequestFailed(rest.nextRequestId - 1);
  model->OnAutomationStateMachineCreated(Machine(Named("o", "Other console's")), true);
  EXPECT_EQ(model->getSwitchToCreatedIdPtr(), 0u);
}

TEST_F(Table, BrokenRowNumberAsksOneReloadUntilTheListIsBack) {
  ResetWith({Named("a", "A"), Named("b", "B")});
  model->GetAutomationStateMachineEntryById("a")->index = 5;
  model->GetAutomationStateMachineEntryById("b")->index = 9;
  reports.clear();
  model->OnAutomationStateMachineDeleted(L"a");
  model->OnAutomationStateMachineDeleted(L"b");
  const std::vector<std::pair<QString, ErrorType>> expected{
      {"Data inconsistency detected: Internal model error: Automation state machine a index is greater than map "
       "count. Data model reconstruction initiated.",
       ErrorType::Error},
      {"Data inconsistency detected: Internal model error: Automation state machine b index is greater than map "
       "count. Data model reconstruction initiated.",
       ErrorType::Error}};
  EXPECT_EQ(reports, expected);
  EXPECT_EQ(ReloadsAsked(), 1);
  EXPECT_EQ(model->rowCount(), 2);
  // The reloaded list arrives; a later contradiction may ask again.
  ResetWith({Named("a", "A")});
  model->GetAutomationStateMachineEntryById("a")->index = 3;
  model->OnAutomationStateMachineDeleted(L"a");
  EXPECT_EQ(ReloadsAsked(), 2);
}

// ---- marks on the abonents automation uses

const std::string kVar = R"(,"ConditionOn":"x","OnVarIds":["AbonentState:Tap:P.01:auto-1"])";
const std::string kEvent = R"(,"EventsOnId":["AbonentState:Dialog:Q.01:auto-1:On"])";
const std::string kAction = R"(,"ActionsOffId":["SetAbonentState:Listen:P.02:auto-2","Gpo:P:1:On"])";

TEST_F(Table, ActiveMachinesMarkTheEndsTheirIdsName) {
  struct Case {
    const char* name;
    std::string json;
    std::vector<std::string> marks;
  };
  const Case cases[] = {
      {"variable", Named("m", "M", true, kVar), {"c1/P.01=m:M"}},
      {"event", Named("m", "M", true, kEvent), {"c1/Q.01=m:M"}},
      {"action", Named("m", "M", true, kAction), {"c2/P.02=m:M"}},
      {"all three", Named("m", "M", true, kVar + kEvent + kAction), {"c1/P.01=m:M", "c1/Q.01=m:M", "c2/P.02=m:M"}},
      {"disabled", Named("m", "M", false, kVar + kEvent), {}},
      {"runtime error", Named("m", "M", true, kVar + R"(,"ErrorStr":"e")"), {}},
      {"validation error", Named("m", "M", true, kVar + R"(,"ValidationErrorStr":"e")"), {}},
      {"unknown automation id", Named("m", "M", true, R"(,"EventsOnId":["AbonentState:Dialog:P.01:nowhere:On"])"), {}},
      // Ids the grammar refuses name no abonent; the machine is still listed.
      {"refused ids",
       Named(
           "m", "M", true,
           R"(,"EventsOnId":["AbonentState:Listening:P.01:auto-1:On","AbonentState:Dialog:Q.01"],)"
           R"("ActionsOnId":["SetAbonentState:Listen:P.02"],"ConditionOn":"x","OnVarIds":["AbonentState::P.01:auto-1"])"),
       {}},
  };
  for (const Case& c : cases) {
    views.Clear();
    reports.clear();
    ResetWith({c.json});
    EXPECT_EQ(model->rowCount(), 1) << c.name;
    EXPECT_TRUE(reports.empty()) << c.name;
    EXPECT_EQ(Marks(), c.marks) << c.name;
    // Each marked end's key row and connection row is refreshed, with the names the rows show,
    // and each device whose mark turned on once.
    EXPECT_EQ(views.keyRows.size(), c.marks.size()) << c.name;
    EXPECT_EQ(views.ends.size(), c.marks.size()) << c.name;
    const QList<int> endRoles{373, static_cast<int>(TolVoder::Ui::Role::IcomSelfUsedInAutomationSmNames)};
    for (const auto& [slot, roles] : views.keyRows) EXPECT_EQ(roles, endRoles);
    for (const auto& [end, roles] : views.ends) EXPECT_EQ(roles, endRoles);
    for (const auto& [device, roles] : views.devices) EXPECT_EQ(roles, QList<int>{373});
    ResetWith({});
    EXPECT_TRUE(Marks().empty()) << c.name;
  }
}

TEST_F(Table, ChangesMoveTheMarks) {
  ResetWith({Named("m", "M", true, kVar + kEvent)});
  ASSERT_EQ(Marks(), (std::vector<std::string>{"c1/P.01=m:M", "c1/Q.01=m:M"}));
  const DeviceEntry& p = *devices.GetDeviceEntryById("P");
  EXPECT_TRUE(p.usedInAutomationAggregated);

  struct Step {
    const char* name;
    std::string change;
    std::vector<std::string> marks;
  };
  const Step steps[] = {
      // Switched off: every mark goes; on again: the whole map marks, with the list the change
      // carries added.
      {"off", R"({"Id":"m","Enabled":false})", {}},
      {"on with a list",
       R"({"Id":"m","Enabled":true,"ActionsOffId":["SetAbonentState:Listen:P.02:auto-2"]})",
       {"c1/P.01=m:M", "c1/Q.01=m:M", "c2/P.02=m:M"}},
      // Active on both sides: an abonent the carried list no longer names goes; the lists the
      // change leaves out keep their abonents.
      {"events emptied", R"({"Id":"m","EventsOnId":[]})", {"c1/P.01=m:M", "c2/P.02=m:M"}},
      // The same abonent under another connection's automation id moves there.
      {"abonent elsewhere",
       R"({"Id":"m","ConditionOn":"y","OnVarIds":["AbonentState:Tap:P.01:auto-2"]})",
       {"c2/P.02=m:M", "c2/P.01=m:M"}},
      {"error", R"({"Id":"m","ErrorStr":"stopped"})", {}},
      // The error cleared: a change without lists marks what the machine uses.
      {"error cleared", R"({"Id":"m","ErrorStr":""})", {"c2/P.02=m:M", "c2/P.01=m:M"}},
      // The rows show the machines' names: a new one reaches every end the machine marks.
      {"renamed", R"({"Id":"m","UserName":"M2"})", {"c2/P.02=m:M2", "c2/P.01=m:M2"}},
  };
  for (const Step& s : steps) {
    model->OnAutomationStateMachineChanged(Machine(s.change));
    EXPECT_EQ(Marks(), s.marks) << s.name;
  }
  EXPECT_TRUE(p.usedInAutomationAggregated);
  EXPECT_FALSE(devices.GetDeviceEntryById("Q")->usedInAutomationAggregated);
  views.Clear();
  model->OnAutomationStateMachineDeleted(L"m");
  EXPECT_TRUE(Marks().empty());
  EXPECT_FALSE(p.usedInAutomationAggregated);
  ASSERT_EQ(views.devices.size(), 1u);
  EXPECT_EQ(views.devices[0].first, "P");
  EXPECT_EQ(views.keyRows.size(), 2u);
}

TEST_F(Table, ASecondResetLeavesNoStaleMark) {
  ResetWith({Named("m", "M", true, kVar), Named("n", "N", true, kAction)});
  ASSERT_EQ(Marks().size(), 2u);
  // The connection's automation id changed meanwhile: the old walk by id would not find the end.
  End("c1", "P.01").connection->record.config.automationId = "renamed";
  views.Clear();
  ResetWith({Named("n", "N2", true, kAction)});
  EXPECT_EQ(Marks(), std::vector<std::string>{"c2/P.02=n:N2"});
  EXPECT_TRUE(devices.GetDeviceEntryById("P")->usedInAutomationAggregated);
  EXPECT_FALSE(devices.GetDeviceEntryById("Q")->usedInAutomationAggregated);
  model->Reset(nullptr);
  EXPECT_TRUE(Marks().empty());
  EXPECT_FALSE(devices.GetDeviceEntryById("P")->usedInAutomationAggregated);
}

// Ends the data manager rebuilt come without marks, and a connection may take another automation
// id: the ends get what the active machines give them, and only what differs is refreshed.
TEST_F(Table, RebuiltOrRenamedConnectionsGetExactlyTheirMarks) {
  ResetWith({Named("m", "M", true, kVar + kEvent + kAction), Named("off", "Off", false, kEvent)});
  const std::vector<std::string> marked{"c1/P.01=m:M", "c1/Q.01=m:M", "c2/P.02=m:M"};
  ASSERT_EQ(Marks(), marked);
  for (IcomConnectionEntry& connection : connections.connections)
    for (IcomAbonentEntry& end : connection.members) end.automationUses.clear();
  views.Clear();
  model->OnConnectionEndsChanged({});
  EXPECT_EQ(Marks(), marked);
  EXPECT_EQ(views.keyRows.size(), 3u);
  EXPECT_TRUE(views.devices.empty());  // the flags never went
  views.Clear();
  model->OnConnectionEndsChanged({});
  EXPECT_TRUE(views.keyRows.empty());
  EXPECT_TRUE(views.devices.empty());

  // c1 now stands for "auto-2", where the machine names P.02 only: c1 loses both marks, and Q,
  // whose only marked end that was, its flag.
  End("c1", "P.01").connection->record.config.automationId = "auto-2";
  model->OnConnectionEndsChanged("c1");
  EXPECT_EQ(Marks(), std::vector<std::string>{"c2/P.02=m:M"});
  EXPECT_EQ(views.keyRows.size(), 2u);
  ASSERT_EQ(views.devices.size(), 1u);
  EXPECT_EQ(views.devices[0].first, "Q");
  EXPECT_TRUE(devices.GetDeviceEntryById("P")->usedInAutomationAggregated);
  EXPECT_FALSE(devices.GetDeviceEntryById("Q")->usedInAutomationAggregated);
  // Switched back: the machine's marks come back on that connection only.
  End("c1", "P.01").connection->record.config.automationId = "auto-1";
  model->OnConnectionEndsChanged("c1");
  EXPECT_EQ(Marks(), marked);
  EXPECT_TRUE(devices.GetDeviceEntryById("Q")->usedInAutomationAggregated);
}

}  // namespace
