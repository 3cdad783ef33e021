// The marks of the abonents automation uses, over the real data manager: whatever rebuilds,
// adds or drops connection ends (the connection list, stepped or not, a created, changed,
// replaced or deleted connection) leaves exactly the ends the active machines name marked, and
// the devices' flags with them, in whichever order the machines' list and the connections came.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rest/AutomationStateMachine.h"
#include "support/TestEnvironment.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/ConnectionJson.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/models/IcomConnectionsTreeModel.h"

namespace {

using namespace TolVoder::Ui;
using test::List;
using test::Make;
using test::Member;

using Marks = std::vector<std::string>;

std::wstring Automation(const std::wstring& id) {
  return L",\"CommutationType\":\"Voder\",\"AutomationId\":\"" + id + L"\"";
}

RestApi::AutomationStateMachine Machine(const std::wstring& json) {
  RestApi::AutomationStateMachine machine;
  EXPECT_TRUE(machine.FromJson(test::Json(json)));
  return machine;
}

// "m" uses KP408-7.01 in "studio" (an event) and SIP-1.01 in "hall" (a variable); "off" is
// disabled and names KP401-1.01 in "studio".
std::shared_ptr<std::vector<RestApi::AutomationStateMachine>> Machines() {
  return std::make_shared<std::vector<RestApi::AutomationStateMachine>>(std::vector<RestApi::AutomationStateMachine>{
      Machine(LR"({"Id":"m","UserName":"M","Type":"Full","Enabled":true,
        "EventsOnId":["AbonentState:Dialog:KP408-7.01:studio:On"],
        "ConditionOn":"x","OnVarIds":["AbonentState:Tap:SIP-1.01:hall"]})"),
      Machine(LR"({"Id":"off","UserName":"Off","Type":"Full","Enabled":false,
        "EventsOnId":["AbonentState:Dialog:KP401-1.01:studio:On"]})"),
  });
}

class AutomationMarks : public ::testing::Test {
 protected:
  AutomationMarks() {
    manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
    manager->SetStateMachines(&machines);
  }
  ~AutomationMarks() override { manager->SetStateMachines(nullptr); }

  // Every mark as "connection/abonent=machine", in list order.
  Marks Marked() const {
    Marks out;
    for (const IcomConnectionEntry& connection : manager->GetIcomConnsList())
      for (const IcomAbonentEntry& end : connection.members)
        for (const auto& [machine, name] : end.automationUses)
          out.push_back((connection.record.id + "/" + end.info.abonentId + "=" + machine).toStdString());
    return out;
  }
  std::vector<std::string> Flagged() const {
    std::vector<std::string> out;
    for (const DeviceEntry& device : manager->GetDevicesList())
      if (device.usedInAutomationAggregated) out.push_back(device.device.deviceId.toStdString());
    std::sort(out.begin(), out.end());
    return out;
  }

  // The application comes before any of the objects below.
  struct App {
    App() { test::App(); }
  } app;
  test::FakeRestClient rest;
  test::FakeManagerBridge bridge;
  std::unique_ptr<IntercomDataManager> manager = std::make_unique<IntercomDataManager>(rest, bridge);
  AutomationStateMachineModel machines{rest, nullptr, *manager, *manager};
  QAbstractItemModelTester deviceTester{&manager->DevAboSlotTree(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal};
  QAbstractItemModelTester connectionTester{&manager->IcomConnectionsTree(),
                                            QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(AutomationMarks, EveryChangeOfTheConnectionEndsKeepsTheMarksExact) {
  const auto studio = [](std::vector<std::wstring> members) {
    return Make(L"a", true, members, Automation(L"studio"));
  };
  const auto hall = [](std::vector<std::wstring> members) { return Make(L"b", true, members, Automation(L"hall")); };
  const std::vector<std::wstring> studioEnds{Member(L"KP408-7.01", {1}), Member(L"KP401-1.01")};
  const std::vector<std::wstring> hallEnds{Member(L"SIP-1.01"), Member(L"SIP-1.02")};
  const auto list = [&] { manager->ResetConnections(List({studio(studioEnds), hall(hallEnds)})); };
  struct Step {
    const char* name;
    std::function<void()> apply;
    Marks marks;
    std::vector<std::string> flagged;
  };
  const Step steps[] = {
      // The machines' list first: there are no ends to mark yet.
      {"machines before the connections", [&] { machines.Reset(Machines()); }, {}, {}},
      {"the connections' list", list, {"a/KP408-7.01=m", "b/SIP-1.01=m"}, {"KP408-7", "SIP-1"}},
      {"the list again: new ends", list, {"a/KP408-7.01=m", "b/SIP-1.01=m"}, {"KP408-7", "SIP-1"}},
      {"a created connection",
       [&] {
         manager->OnConnectionCreated(Make(L"c", false, {Member(L"KP408-7.01", {2})}, Automation(L"studio")), true);
       },
       {"a/KP408-7.01=m", "b/SIP-1.01=m", "c/KP408-7.01=m"},
       {"KP408-7", "SIP-1"}},
      {"an end leaves",
       [&] { manager->OnConnectionChanged(hall({Member(L"SIP-1.02")})); },
       {"a/KP408-7.01=m", "c/KP408-7.01=m"},
       {"KP408-7"}},
      {"an end joins",
       [&] { manager->OnConnectionChanged(hall(hallEnds)); },
       {"a/KP408-7.01=m", "b/SIP-1.01=m", "c/KP408-7.01=m"},
       {"KP408-7", "SIP-1"}},
      {"another automation id",
       [&] { manager->OnConnectionChanged(Make(L"a", true, studioEnds, Automation(L"hall"))); },
       {"b/SIP-1.01=m", "c/KP408-7.01=m"},
       {"KP408-7", "SIP-1"}},
      // Another kind of connection is a replacement: the old entry goes, the new one is marked.
      {"replaced",
       [&] { manager->OnConnectionChanged(Make(L"b", false, hallEnds, Automation(L"hall"))); },
       {"c/KP408-7.01=m", "b/SIP-1.01=m"},
       {"KP408-7", "SIP-1"}},
      {"deleted", [&] { manager->OnConnectionDeleted(L"c"); }, {"b/SIP-1.01=m"}, {"SIP-1"}},
      {"an empty list", [&] { manager->ResetConnections(List({})); }, {}, {}},
  };
  for (const Step& s : steps) {
    s.apply();
    EXPECT_EQ(Marked(), s.marks) << s.name;
    EXPECT_EQ(Flagged(), s.flagged) << s.name;
  }
}

// A long list is built a step at a time: the machines' list arriving meanwhile marks the former
// ends only, and the new ones are marked once the list is in.
TEST_F(AutomationMarks, AMachinesListDuringASteppedConnectionListEndsMarked) {
  manager->ResetConnections(List({Make(L"old", false, {Member(L"KP408-7.01", {1})}, Automation(L"studio"))}));
  manager->SetResetStepSize(1);
  manager->ResetConnections(List({
      Make(L"n1", false, {Member(L"KP401-1.01"), Member(L"SIP-1.02")}, Automation(L"studio")),
      Make(L"n2", false, {Member(L"KP408-7.01", {2}), Member(L"SIP-1.01")}, Automation(L"studio")),
  }));
  ASSERT_TRUE(manager->ConnectionsResetInProgress());
  machines.Reset(Machines());
  EXPECT_EQ(Marked(), Marks{"old/KP408-7.01=m"});
  ASSERT_TRUE(test::ProcessUntil([&] { return !manager->ConnectionsResetInProgress(); }));
  EXPECT_EQ(Marked(), Marks{"n2/KP408-7.01=m"});
  EXPECT_EQ(Flagged(), std::vector<std::string>{"KP408-7"});
  // The session ends: no mark is left behind.
  machines.Reset(nullptr);
  EXPECT_TRUE(Marked().empty());
  EXPECT_TRUE(Flagged().empty());
}

// The connections tree shows the names of the machines that use an end and hears of every change
// of them, a new name included.
TEST_F(AutomationMarks, TheConnectionsTreeShowsTheMachinesNames) {
  manager->ResetConnections(List({Make(L"a", true, {Member(L"KP408-7.01", {1})}, Automation(L"studio"))}));
  IcomConnectionsTreeModel& tree = manager->IcomConnectionsTree();
  const QModelIndex end = tree.index(0, 0, tree.index(0, 0));
  ASSERT_TRUE(end.isValid());
  const int names = static_cast<int>(Role::IcomSelfUsedInAutomationSmNames);
  QSignalSpy changed(&tree, &QAbstractItemModel::dataChanged);
  const auto told = [&] {
    bool any = false;
    for (const QList<QVariant>& call : changed)
      any = any || (call[0].toModelIndex() == end && call[2].value<QList<int>>().contains(names));
    changed.clear();
    return any;
  };
  machines.Reset(Machines());
  EXPECT_EQ(end.data(names).toString(), "M");
  EXPECT_TRUE(end.data(static_cast<int>(Role::IcomSelfUsedInAutomation)).toBool());
  EXPECT_TRUE(told());
  machines.OnAutomationStateMachineChanged(Machine(LR"({"Id":"m","UserName":"Studio lamp"})"));
  EXPECT_EQ(end.data(names).toString(), "Studio lamp");
  EXPECT_TRUE(told());
  machines.OnAutomationStateMachineChanged(Machine(LR"({"Id":"m","Enabled":false})"));
  EXPECT_EQ(end.data(names).toString(), "");
  EXPECT_TRUE(told());
}

}  // namespace
