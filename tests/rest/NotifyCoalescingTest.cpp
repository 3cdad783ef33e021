// Changes of one record within a poll's answer: only the last state reaches the models, unless
// an earlier change carries something the later one lacks or another notification comes between.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TestLog.h"
#include "rest/DeviceNotifications.h"
#include "rest/NotifyCoalescing.h"
#include "rest/RecordNotifications.h"
#include "rest/RecordTestSupport.h"

namespace {

using namespace RestApi;

// Builds poll answers from small JSON pieces, turns them into notifications with the real factory,
// coalesces the list in place and compares a short label of each survivor. The helpers insert ids
// and members as raw text, so extra members have to begin with a comma and be valid JSON. The
// empty RemovedAbonents list makes a device change a pure state that a later one may replace.
std::wstring Device(const std::wstring& id, const std::wstring& members) {
  return LR"({"Type":"DeviceChangeNotify","RemovedAbonents":[],"Info":{"Id":")" + id + L"\"" + members + L"}}";
}

// Without extra members the state has no ErrorMsg at all, which Kept shows differently from an
// empty one.
std::wstring State(const std::wstring& id, const std::wstring& members) {
  return LR"({"Type":"DeviceStateNotify","Id":")" + id + LR"(","State":{"State":"Connected")" + members + L"}}";
}

// The abonents are numbered from 0, so 2 gives a0 and a1. Calls with the same id and count produce
// equal lists, and a higher count adds to the end.
std::wstring Connection(const std::wstring& id, int members) {
  std::wstring abonents;
  for (int i = 0; i < members; ++i)
    abonents += std::wstring(i ? L"," : L"") + LR"({"Id":"a)" + std::to_wstring(i) + L"\"}";
  return LR"({"Type":"TolIntercomConnectionChangeNotify","Connection":{"Id":")" + id + LR"(","Abonents":[)" + abonents +
         L"]}}";
}

// What stays of each: its kind's first letter and its id or title.
std::vector<std::wstring> Kept(const std::vector<std::unique_ptr<Notify>>& list) {
  std::vector<std::wstring> kept;
  for (const auto& n : list) {
    // Seven characters are just enough to tell DeviceChangeNotify, DeviceStateNotify and
    // DeviceDeletedNotify apart: DeviceC, DeviceS and DeviceD. A deletion matches none of the
    // casts below and stays "DeviceD:".
    std::wstring what = n->TypeName().substr(0, 7) + L":";
    if (const auto* d = dynamic_cast<const DeviceChangeNotify*>(n.get())) what += d->Info.Title.value_or(d->Info.Id);
    // The id is used only when there is no error text at all. An empty text is still a value, so
    // it gives "DeviceS:" where a state without one gives "DeviceS:d1".
    if (const auto* s = dynamic_cast<const DeviceStateNotify*>(n.get())) what += s->State.ErrorMsg.value_or(s->Id);
    if (const auto* c = dynamic_cast<const TolIntercomConnectionChangeNotify*>(n.get()))
      what += c->Connection.Id + L"/" + std::to_wstring(c->Connection.Abonents.size());
    kept.push_back(what);
  }
  return kept;
}

TEST(NotifyCoalescing, KeepsTheLastStateOfEachRecordUnlessItWouldLoseSomething) {
  test::TestLog log;
  struct Case {
    const char* name;
    std::vector<std::wstring> answer;
    std::vector<std::wstring> kept;
  };
  const std::wstring deleted = LR"({"Type":"DeviceDeletedNotify","DeviceId":"d1"})";
  // A survivor stands at the place of its last change: a, state, b of one device gives state, b.
  // The deletion of d1 between two changes keeps both, while a state or another device's change
  // does not. For the states, "broken" stays because the next one would lose it, and the second
  // gives way to the third, which is equal. For the connections, the second replaces the first,
  // but the third has another member list and so leaves the second in place.
  const Case cases[] = {
      {"a flood of one device's title",
       {Device(L"d1", LR"(,"Title":"a")"), Device(L"d1", LR"(,"Title":"b")"), Device(L"d1", LR"(,"Title":"c")")},
       {L"DeviceC:c"}},
      {"two devices interleaved keep their last states in order",
       {Device(L"d1", LR"(,"Title":"1a")"), Device(L"d2", LR"(,"Title":"2a")"), Device(L"d1", LR"(,"Title":"1b")"),
        Device(L"d2", LR"(,"Title":"2b")")},
       {L"DeviceC:1b", L"DeviceC:2b"}},
      {"an earlier member the later change lacks",
       {Device(L"d1", LR"(,"Title":"a","Comment":"x")"), Device(L"d1", LR"(,"Title":"b")")},
       {L"DeviceC:a", L"DeviceC:b"}},
      {"another notification between",
       {Device(L"d1", LR"(,"Title":"a")"), deleted, Device(L"d1", LR"(,"Title":"b")")},
       {L"DeviceC:a", L"DeviceD:", L"DeviceC:b"}},
      {"abonents added are a step, not a state",
       {LR"({"Type":"DeviceChangeNotify","RemovedAbonents":["x"],"Info":{"Id":"d1","Title":"a"}})",
        Device(L"d1", LR"(,"Title":"b")")},
       {L"DeviceC:a", L"DeviceC:b"}},
      {"a state with an error text is reported, one without is not needed",
       {State(L"d1", LR"(,"ErrorMsg":"broken")"), State(L"d1", LR"(,"ErrorMsg":"")"),
        State(L"d1", LR"(,"ErrorMsg":"")")},
       {L"DeviceS:broken", L"DeviceS:"}},
      {"a device's change and its state are different records",
       {Device(L"d1", LR"(,"Title":"a")"), State(L"d1", L""), Device(L"d1", LR"(,"Title":"b")")},
       {L"DeviceS:d1", L"DeviceC:b"}},
      {"connections with other member lists",
       {Connection(L"c1", 2), Connection(L"c1", 2), Connection(L"c1", 3)},
       {L"TolInte:c1/2", L"TolInte:c1/3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring text = L"[";
    for (std::size_t i = 0; i < c.answer.size(); ++i) text += (i ? L"," : L"") + c.answer[i];
    std::vector<std::unique_ptr<Notify>> list = Notify::GetArrayFromJson(rest_test::Json(text + L"]"));
    // If the factory had dropped an element, the count below would blame the coalescing for it.
    ASSERT_EQ(list.size(), c.answer.size());
    // The result is the number of notifications removed: three titles of one device with one kept
    // give 2.
    EXPECT_EQ(CoalesceNotifications(list), c.answer.size() - c.kept.size());
    EXPECT_EQ(Kept(list), c.kept);
  }
}

}  // namespace
