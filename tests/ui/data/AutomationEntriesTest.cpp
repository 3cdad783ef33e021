// State machines over the REST fixture: the record (an absent trigger counter reads 0, errors and
// the counter take no part in comparison), the one-a-line texts, and the abonent map gathered
// from variables, events and actions.
#include <gtest/gtest.h>

#include "rest/AutomationStateMachine.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/OtherEntries.h"

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;
using Rest = RestApi::AutomationStateMachine;

// Parses the fixture anew on each call. The tests pick machines by position, so the order in the
// JSON matters: the on-air light is first and the call machine second.
std::vector<Rest> FixtureMachines() {
  return RestHelper::JsonStringToVector<Rest>(test::RestFixture("state_machines.json"));
}

TEST(AutomationRecords, ReadAndCompared) {
  const auto machines = FixtureMachines();
  ASSERT_EQ(machines.size(), 2u);
  const AutomationStateMachine onAir(machines[0]);
  EXPECT_EQ(onAir.id, "sm-onair");
  EXPECT_EQ(onAir.userName, "On air light");
  EXPECT_TRUE(onAir.enabled);
  EXPECT_EQ(onAir.automatonType, U::AutomatonType::ConditionOperated);
  EXPECT_EQ(onAir.triggerCounter, 42u);
  EXPECT_EQ(onAir.actionsOnId, QStringList{"gpo:rack-2:5:on"});
  EXPECT_EQ(onAir.GetListByPropertyName("actionsOff"), QStringList{"gpo:rack-2:5:off"});
  // An unknown list name gives an empty list, which cannot be told apart from a known list without
  // entries.
  EXPECT_TRUE(onAir.GetListByPropertyName("noSuchList").isEmpty());

  const AutomationStateMachine call(machines[1]);
  EXPECT_EQ(call.triggerCounter, 0u);  // not sent
  EXPECT_EQ(call.errorStr, "Abonent kp412-01.03 is offline");
  EXPECT_FALSE(call.enabled);

  // Three fields are changed at once and the records still compare equal; then a new condition
  // alone makes them differ.
  AutomationStateMachine copy = onAir;
  copy.errorStr = "failed";
  copy.validationErrorStr = "bad";
  copy.triggerCounter = 7;
  EXPECT_TRUE(copy == onAir);
  copy.conditionOn = "gpi:rack-2:3";
  EXPECT_FALSE(copy == onAir);
}

TEST(AutomationRecords, OneALineTexts) {
  struct Case {
    std::vector<std::wstring> list;
    const char* text;
  };
  // An empty string in the list becomes a blank line, so {a, "", b} turns into "a\n\nb" and reads
  // back with its gap.
  const Case cases[] = {
      {{}, ""},
      {{L"a"}, "a"},
      {{L"a", L"b"}, "a\nb"},
      {{L"a", L"", L"b"}, "a\n\nb"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AutomationStateMachine::GetInOneStr(c.list), c.text);
    // The empty list is left out of the way back: it is written as "", and "" reads as a list of
    // one empty string.
    if (!c.list.empty()) {
      EXPECT_EQ(AutomationStateMachine::GetFromOneStr(c.text), c.list) << c.text;
    }
  }
  EXPECT_EQ(AutomationStateMachine::GetFromOneStr(""), std::vector<std::wstring>{L""});
}

TEST(AutomationEntries, AbonentMapFromVariablesEventsAndActions) {
  test::App();
  Rest rest;
  rest.FromJson(
      test::Json(LR"({"Id":"sm-1","Type":"Full",
      "OnVarIds":["AbonentState:Tap:P.01:auto-1","Gpi:P:1:On","nonsense"],
      "EventsOnId":["AbonentState:Dialog:Q.02:auto-2:On"],
      "ActionsOffId":["SetAbonentState:Listen:R.03:auto-3","SetAbonentState:Listen:P.01:auto-4"]})"));
  const AutomationStateMachineEntry entry(rest, 0);
  // The third part of a reference is the abonent's id and the fourth is the value kept for it.
  // P.01 first gets auto-1 from the variables and then auto-4 from the actions, while the Gpi
  // reference and "nonsense" add nothing.
  const AutomationStateMachineEntry::AbonentMap expected{
      {"P.01", "auto-4"},  // the later reference replaces the earlier one
      {"Q.02", "auto-2"},
      {"R.03", "auto-3"},
  };
  EXPECT_EQ(entry.abonentMap, expected);
  EXPECT_EQ(entry.record.id, "sm-1");

  const auto machines = FixtureMachines();
  EXPECT_TRUE(AutomationStateMachineEntry::AbonentMapOf(machines[0]).empty());  // pins only
}

}  // namespace
