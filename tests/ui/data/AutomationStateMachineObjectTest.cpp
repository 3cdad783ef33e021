// The automation state machine object: each edited field set, reset and applied alone; the
// server's state read from the entry; switching on or off and resetting the counter at once;
// refused applies; a machine still to be made; and the object once its entry is gone.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>
#include <memory>
#include <set>
#include <string>

#include "base/utfconv.h"
#include "rest/AutomationStateMachine.h"
#include "rest/RestHelper.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/ObjectTestSupport.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/fakes/FakeDataSources.h"
#include "ui/data/fakes/FakeDeviceSources.h"
#include "ui/data/fakes/FakeUiData.h"

namespace {

using namespace TolVoder::Ui;
using O = AutomationStateMachineObject;

// Parses a JSON object and returns only its member names, sorted, so a test can state which fields
// a body carries whatever their order or values. The text goes through UTF-16 because test::Json
// parses wide strings; text that does not parse fails the running test there.
std::set<std::string> Keys(const std::string& json) {
  std::set<std::string> out;
  for (const auto& [key, member] : test::Json(text::UTF8_UTF16(json)).GetMap()) out.insert(text::UTF16_UTF8(key));
  return out;
}

// "On air light": enabled, counter 42, both condition texts, one action each way.
struct Fixture {
  // The application has to exist before the QJSEngine is made, so test::App() comes first.
  Fixture() {
    test::App();
    engine = std::make_unique<QJSEngine>();
    const auto machines =
        RestHelper::JsonStringToVector<RestApi::AutomationStateMachine>(test::RestFixture("state_machines.json"));
    entry = std::make_unique<AutomationStateMachineEntry>(machines[0], 0);
    // The factory hands the object a raw pointer to the entry, which the object can outlive: the
    // last test destroys the entry and goes on using the object.
    object = static_cast<O*>(entry->GetObject([&] { return new O(editor, source, entry.get()); }));
    // Wrapping a parentless object this way gives it JavaScript ownership unless an ownership was
    // set explicitly, so the engine must stay alive as long as a test uses the object.
    engine->newQObject(object);
  }
  ~Fixture() {
    // The entry goes first, while the engine, editor and source still exist, so whatever its end
    // sets off can still reach them. When a test has already reset it, this does nothing.
    entry.reset();
    // The condition never holds, so all 100 passes run and pending deferred deletions finish
    // before the members below are destroyed.
    test::ProcessUntil([] { return false; });
  }
  // The record stands for what the server last reported. Writing to it is a plain assignment that
  // tells the object nothing, which is why tests follow it with a reset or checkModified().
  AutomationStateMachine& Stored() { return entry->record; }

  test::FakeUiDataEditor editor;
  test::FakeDeviceSource devices;
  test::FakeIcomConnSource connections;
  // Takes the two sources above by name, so they have to be declared before it.
  test::FakeStateMachineEditSource source{devices, connections};
  std::unique_ptr<AutomationStateMachineEntry> entry;
  O* object = nullptr;
  // Declared last and therefore destroyed first, ahead of the entry and the fakes.
  std::unique_ptr<QJSEngine> engine;
};

// Walks the editable fields by property name through the meta-object, so one sequence serves
// fields of different types. Each case gets a new fixture, and no edit leaks into the next.
TEST(AutomationStateMachineObjectTest, EachFieldSetResetAndAppliedAlone) {
  struct Case {
    const char* name;
    // The member name in the sent JSON. It is not always the property name capitalised:
    // automatonType goes out as Type and actionsOn as ActionsOnId.
    const char* restKey;
  };
  const Case cases[] = {
      {"enabled", "Enabled"},         {"userName", "UserName"},
      {"automatonType", "Type"},      {"startActionsEnabled", "StartActionsEnabled"},
      {"comment", "Comment"},         {"startConditionOn", "StartConditionOn"},
      {"conditionOn", "ConditionOn"}, {"conditionOff", "ConditionOff"},
      {"eventsOnId", "EventsOnId"},   {"eventsOffId", "EventsOffId"},
      {"actionsOn", "ActionsOnId"},   {"actionsOff", "ActionsOffId"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    O& o = *f.object;
    // An unknown name gives index -1 and an invalid property, which the next assertion stops
    // before the property is used.
    const QMetaProperty meta = o.metaObject()->property(o.metaObject()->indexOfProperty(c.name));
    ASSERT_TRUE(meta.isValid() && meta.isWritable() && meta.hasNotifySignal());
    QByteArray reset = QByteArray("reset") + c.name;
    // Index 5 is the first letter after "reset", so "resetcomment" becomes "resetComment".
    reset[5] = static_cast<char>(QChar::toUpper(static_cast<char32_t>(reset[5])));
    const QVariant stored = o.property(c.name);
    const QVariant other = test::OtherValue(meta, stored);
    ASSERT_TRUE(other.isValid());
    // "2" is the prefix the SIGNAL macro puts before a signature; the string form of QSignalSpy
    // needs it.
    QSignalSpy changed(&o, QByteArray("2") + meta.notifySignal().methodSignature());

    // Writing the stored value back is no edit: no signal, no modified flag, and an apply that
    // returns -1.
    o.setProperty(c.name, stored);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(o.modified());
    EXPECT_EQ(o.applyChanges(false), -1);
    ASSERT_TRUE(o.setProperty(c.name, other));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(o.modified());
    EXPECT_NE(o.applyChanges(false), -1);
    // A change names the machine and carries just the edited field, so editing the comment sends
    // Id and Comment and nothing else.
    const std::set<std::string> expected{"Id", c.restKey};
    EXPECT_EQ(Keys(f.editor.Last("ChangeAutomationStateMachine")->json), expected);

    // The edit is still in place after the apply, so the first reset moves the value and signals
    // once more. The second finds it already back and stays silent, leaving the count at 2.
    ASSERT_TRUE(QMetaObject::invokeMethod(&o, reset.constData()));
    EXPECT_EQ(o.property(c.name), stored);
    EXPECT_EQ(changed.count(), 2);
    ASSERT_TRUE(QMetaObject::invokeMethod(&o, reset.constData()));
    EXPECT_EQ(changed.count(), 2);
    // The flag is read after an explicit check, because the test does not rely on a single-field
    // reset to refresh it.
    o.checkModified();
    EXPECT_FALSE(o.modified());

    // The server took the same value, then another one: modified follows the entry.
    const AutomationStateMachine original = f.Stored();
    o.setProperty(c.name, other);
    // copy() returns the record with the edits in it, so storing it makes the entry match the
    // object without touching the object.
    f.Stored() = o.copy();
    o.checkModified();
    EXPECT_FALSE(o.modified());
    f.Stored() = original;
    o.checkModified();
    EXPECT_TRUE(o.modified());
    // Unlike the steps above, resetChanges() has to clear modified without a checkModified() call.
    o.resetChanges();
    EXPECT_FALSE(o.modified());
    EXPECT_EQ(o.property(c.name), stored);
    EXPECT_TRUE(o.copy() == f.Stored());
  }
}

TEST(AutomationStateMachineObjectTest, ListsCompareInOrder) {
  Fixture f;
  f.Stored().eventsOnId = {"a", "b"};
  // The stored ids changed underneath the object, so it takes them up first. Without that clean
  // start the final expectation would pass for the wrong reason.
  f.object->resetEventsOnId();
  f.object->checkModified();
  ASSERT_FALSE(f.object->modified());
  // The same two ids in the other order count as an edit.
  f.object->setEventsOnId({"b", "a"});
  EXPECT_TRUE(f.object->modified());
}

TEST(AutomationStateMachineObjectTest, TheServerStateComesFromTheEntry) {
  Fixture f;
  O& o = *f.object;
  EXPECT_TRUE(o.activated());
  EXPECT_EQ(o.triggerCounter(), 42u);
  // Another administrator switched it off and it failed: the edit of enabled gives way.
  o.setEnabled(true);
  o.setComment("edited");
  f.Stored().enabled = false;
  f.Stored().errorStr = "broken";
  QSignalSpy activated(&o, SIGNAL(activatedChanged()));
  QSignalSpy enabled(&o, SIGNAL(enabledChanged()));
  // Takes the stored false over the edited true. activatedChanged goes out on each call,
  // enabledChanged only when the edited value moves: 1 and 1 here, then 2 and 1 after the second
  // call.
  o.resetEnabled();
  o.checkModified();
  EXPECT_FALSE(o.activated());
  EXPECT_FALSE(o.enabled());
  EXPECT_EQ(activated.count(), 1);
  EXPECT_EQ(enabled.count(), 1);
  EXPECT_EQ(o.errorStr(), "broken");
  EXPECT_TRUE(o.modified());  // the comment is still unsaved
  o.resetEnabled();           // heard again, though nothing moved
  EXPECT_EQ(activated.count(), 2);
  EXPECT_EQ(enabled.count(), 1);
  // The error texts and counter take no part in modified.
  o.setComment(f.Stored().comment);
  // The comment is back to its stored text, so if modified stayed set it could only come from the
  // fields written here.
  f.Stored().validationErrorStr = "bad";
  f.Stored().triggerCounter = 7;
  o.checkModified();
  EXPECT_FALSE(o.modified());
}

TEST(AutomationStateMachineObjectTest, OperationsSentAtOnceLeaveTheCopy) {
  struct Case {
    const char* what;
    std::function<int(O&)> run;
    // Written to the record before the call; 0 is the edge where a reset has nothing to do and
    // returns -1.
    std::uint32_t counter;
    const char* sent;  // null: nothing goes
    // For these calls the recorded text is plain words such as "sm-onair off", not a JSON object.
    const char* json;
  };
  const Case cases[] = {
      {"switch on while on", [](O& o) { return o.setActivated(true); }, 42, "ChangeAutomationStateMachineEnabled",
       "sm-onair on"},
      {"switch off", [](O& o) { return o.setActivated(false); }, 42, "ChangeAutomationStateMachineEnabled",
       "sm-onair off"},
      {"reset the counter", [](O& o) { return o.resetTriggerCounter(); }, 42,
       "ResetAutomationStateMachineTriggerCounter", "sm-onair"},
      {"reset a counter at 0", [](O& o) { return o.resetTriggerCounter(); }, 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.Stored().triggerCounter = c.counter;
    // Taken before the call to show that the operation leaves the editable fields alone, even when
    // it switches the machine off.
    const AutomationStateMachine before = f.object->copy();
    const int id = c.run(*f.object);
    if (!c.sent) {
      EXPECT_EQ(id, -1);
      EXPECT_TRUE(f.editor.changes.empty());
    } else {
      EXPECT_NE(id, -1);
      ASSERT_EQ(f.editor.changes.size(), 1u);
      EXPECT_EQ(f.editor.changes[0].name, c.sent);
      EXPECT_EQ(f.editor.changes[0].json, c.json);
    }
    EXPECT_TRUE(f.object->copy() == before);
    EXPECT_FALSE(f.object->modified());
  }
}

TEST(AutomationStateMachineObjectTest, ARefusedApplyDropsTheEditsOnlyWhenAsked) {
  for (const test::RefusalCase& c : test::kRefusalCases) {
    SCOPED_TRACE(testing::Message() << c.resetOnFailure << c.ownId);
    Fixture f;
    f.object->setComment("edited");
    EXPECT_EQ(test::RefusedApplyDropped(*f.object, f.editor, c), c.dropped);
    // A dropped edit falls back to the stored comment; otherwise the text stays for another try.
    EXPECT_EQ(f.object->comment(), c.dropped ? f.Stored().comment : QString("edited"));
  }
}

TEST(AutomationStateMachineObjectTest, AMachineStillToBeMadeWritesEveryField) {
  test::App();
  test::FakeUiDataEditor editor;
  test::FakeDeviceSource devices;
  test::FakeIcomConnSource connections;
  test::FakeStateMachineEditSource source{devices, connections};
  // With no entry there is no stored state: the type starts as ConditionOperated and activated()
  // reads false.
  O o(editor, source, nullptr);
  EXPECT_EQ(o.automatonType(), TolvaneCommon::Ui::AutomatonType::ConditionOperated);
  EXPECT_FALSE(o.activated());
  // There is no existing machine to change, so nothing is sent. The content for a new one comes
  // from applyChangesTo() instead.
  EXPECT_EQ(o.applyChanges(false), -1);
  RestApi::AutomationStateMachine rest;
  EXPECT_TRUE(o.applyChangesTo(rest));
  JSON::Value json;
  rest.ToJson(json);
  // All twelve fields are written although none was edited, and Id is absent.
  const std::set<std::string> expected{"Enabled",    "UserName",         "Type",        "StartActionsEnabled",
                                       "Comment",    "StartConditionOn", "ConditionOn", "ConditionOff",
                                       "EventsOnId", "EventsOffId",      "ActionsOnId", "ActionsOffId"};
  EXPECT_EQ(Keys(json.GetUtf8String()), expected);
  EXPECT_EQ(o.setActivated(true), -1);
  EXPECT_TRUE(editor.changes.empty());
}

TEST(AutomationStateMachineObjectTest, OnceTheEntryIsGone) {
  Fixture f;
  O& o = *f.object;
  o.setComment("edited");
  // From here the server's values read as empty, false or 0, while the edited fields keep what
  // they hold and can still be set.
  f.entry.reset();
  EXPECT_FALSE(o.valid());
  EXPECT_EQ(o.entryPtr(), 0u);
  EXPECT_EQ(o.id(), QString());
  EXPECT_FALSE(o.activated());
  EXPECT_EQ(o.triggerCounter(), 0u);
  EXPECT_EQ(o.errorStr(), QString());
  EXPECT_FALSE(o.modified());
  o.setUserName("renamed");
  EXPECT_EQ(o.userName(), "renamed");
  EXPECT_EQ(o.applyChanges(true), -1);
  RestApi::AutomationStateMachine rest;
  // This returns false, whereas an object made without an entry returns true: a machine that has
  // gone must not be written as if it were new.
  EXPECT_FALSE(o.applyChangesTo(rest));
  EXPECT_EQ(o.setActivated(false), -1);
  EXPECT_EQ(o.resetTriggerCounter(), -1);
  // No record is left to go back to, so the edited comment survives this call as well as the
  // failed apply that asked for a reset.
  o.resetChanges();
  EXPECT_EQ(o.comment(), "edited");
  EXPECT_TRUE(f.editor.changes.empty());
}

}  // namespace
