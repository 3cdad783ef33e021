// The field editor of the "add id" dialog: the capabilities and parameters of each field kind, the
// values each parameter offers (devices by capability, abonents by device or automation id,
// automation ids, connection states by the end's mode, the fixed lists, pin counts), the id built
// from complete and incomplete choices with whether it may be added, and the editor as the
// machine's editable object makes it for QML.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "support/TestEnvironment.h"
#include "ui/automation/AutomationTestSupport.h"
#include "ui/automation/StateMachineEditObject.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/fakes/FakeUiData.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace {

using namespace TolVoder::Ui;
using P = TolvaneCommon::Ui::AutomationParameterType;
using F = TolvaneCommon::Ui::StateMachineField;
using Mode = TolvaneCommon::Ui::IntercomOperationMode;

// The user name and description are derived from the id, so "AbonentState" yields "AbonentState
// name" and "AbonentState text". The order of the parameters matters: ids are expected to list
// their parts in that order, as in "Gpi:P:2:On" for device, pin and on/off.
AutomationCapability Capability(const QString& id, std::vector<P> parameters) {
  AutomationCapability c;
  c.id = id;
  c.userName = id + " name";
  c.description = id + " text";
  c.parameters = std::move(parameters);
  return c;
}

// The "data" texts of a value list, or "data=value" for connection states.
QStringList Texts(const QVariantList& list) {
  // The order of the list is kept, so comparisons on the result check the sorting as well as the
  // content.
  QStringList out;
  for (const QVariant& item : list) {
    const QVariantMap map = item.toMap();
    out << (map.contains("value") ? map.value("data").toString() + "=" + map.value("value").toString()
                                  : map.value("data").toString());
  }
  return out;
}

// SmallIntercom is the first base, so its devices, connections and source are complete before this
// constructor adds to them.
struct Editor : test::SmallIntercom, ::testing::Test {
  Editor() {
    // The unqualified AddDevice fills the device list, while source.AddDevice below fills the GPIO
    // rows. The two are independent: Q is a known device without a GPIO row, which is why the
    // "Gpi" device list leaves it out.
    AddDevice(LR"({"Id":"V","Type":"Virtual","Abonents":[{"Id":"V.01","DeviceId":"V"}]})");
    // GPIO rows for the panel and the virtual device; Q has none.
    source.AddDevice(test::DeviceFromJson(
        LR"({"Id":"P","Type":"KP408","Kp408Specific":{},"GPO":[{"Index":0}],"GPI":[{"Index":0}]})"));
    source.AddDevice(test::DeviceFromJson(LR"({"Id":"V","Type":"Virtual","GPO":[{"Index":0}]})"));
    // "Key" pairs UiDeviceId with AbonentId: the chosen device narrows the abonents on offer but
    // leaves no part in the id, giving "Key:P.01".
    source.eventTypes = {
        Capability("Gpi", {P::DeviceId, P::GpioPinNum, P::OnOff}),
        Capability("AbonentState", {P::IntercomConnectionState, P::AbonentId, P::AutomationId, P::OnOff}),
        Capability("UseHeadset", {P::DeviceId}), Capability("SipState", {P::DeviceId, P::SipStatus}),
        Capability("Key", {P::UiDeviceId, P::AbonentId})};
    source.actionTypes = {Capability("Gpo", {P::DeviceId, P::GpioPinNum, P::SwitchOperation}),
                          Capability("SetAbonentState", {P::IntercomConnectionState, P::AbonentId, P::AutomationId})};
    // "Gpi" exists both as an event with three parameters and as a variable with two, so the field
    // kind decides whether an on/off part belongs to the id.
    source.variableTypes = {Capability("Gpi", {P::DeviceId, P::GpioPinNum})};
    // These two entries are the repeats for the id tests. An event already in the edited list is
    // refused, while a variable already in the condition may be added again.
    machine.eventsOnId = {"Gpi:P:2:On"};
    machine.conditionOn = "$Gpi:P:3";
  }
  // The editor is created with EventTypes whatever the property is; the tests pass the field kind
  // they mean with each call. The property names the field an id is checked against. An empty
  // included list leaves the devices unrestricted.
  std::unique_ptr<StateMachineEditObject> Make(const QString& property, QList<QString> included = {}) {
    return std::make_unique<StateMachineEditObject>(F::EventTypes, "m", property, source, machine, included);
  }
  AutomationStateMachine machine;
};

// Kinds 0, 1 and 2 select events, actions and variables, in the order they were registered. A kind
// outside that range yields an empty list.
TEST_F(Editor, CapabilitiesAndParametersPerFieldKind) {
  const auto edit = Make("eventsOnId");
  EXPECT_TRUE(edit->getAllFieldTypes(3).isEmpty());
  const QVariantList events = edit->getAllFieldTypes(0);
  ASSERT_EQ(events.size(), 5);
  EXPECT_EQ(events[1].toMap(),
            (QVariantMap{{"id", "AbonentState"}, {"userName", "AbonentState name"}, {"desc", "AbonentState text"}}));
  EXPECT_EQ(edit->getAllFieldTypes(1).size(), 2);
  EXPECT_EQ(edit->getAllFieldTypes(2).size(), 1);
  // The numbers are the enum values of the capability's parameters in their declared order: 11 is
  // UiDeviceId and 3 is AbonentId.
  EXPECT_EQ(edit->getAllParametersById(0, "Key"),
            (QVariantList{QVariantMap{{"param", 11}}, QVariantMap{{"param", 3}}}));  // the device choice kept
  // The lookup stays within one kind: "Gpi" is an event and a variable but no action, so kind 1
  // does not find it.
  EXPECT_TRUE(edit->getAllParametersById(1, "Gpi").isEmpty());
  EXPECT_TRUE(edit->getAllParametersById(5, "Gpi").isEmpty());
}

// Each call names "Gpi", which has neither SwitchOperation nor ServerRole among its parameters,
// and still gets their values: these lists depend on the parameter alone.
TEST_F(Editor, FixedValueLists) {
  const auto edit = Make("eventsOnId");
  const std::pair<P, QStringList> cases[] = {
      {P::OnOff, {"Off", "On"}},
      {P::SwitchOperation, {"Off", "On", "Toggle"}},
      {P::ServerRole, {"A", "B"}},
      {P::Direction, {"In", "Out"}},
      {P::SipStatus, {"Connecting", "Conversation", "Disabled", "Online", "SipRegError"}},
      {P::UiDeviceId, {}},
      {P::Message, {}},
      {P::Undefined, {}},
  };
  for (const auto& [param, expected] : cases)
    EXPECT_EQ(Texts(edit->getAllParameterValues(0, static_cast<int>(param), "Gpi")), expected)
        << static_cast<int>(param);
}

TEST_F(Editor, DevicesByCapability) {
  const auto all = Make("eventsOnId");
  const auto onlyV = Make("eventsOnId", {"V"});
  // The expected headset list is computed from the device entries instead of being written out,
  // then sorted because the editor returns its devices sorted by display text.
  QStringList headsets;
  for (const DeviceEntry& device : devices.devices)
    if (device.hasHeadset) headsets << StateMachineEditObject::CreateIdDisplayString(device);
  headsets.sort();
  struct Case {
    StateMachineEditObject* edit;
    int field;
    QString capability;
    QStringList expected;
  };
  // "SetAbonentState" has no device parameter and offers all four devices. "Gpi" needs a GPIO row,
  // and one with outputs only is enough, as V shows. "SipState" leaves just the SIP proxy. An
  // unknown or empty capability offers nothing.
  const Case cases[] = {
      // A key panel shows its first abonent (the KP404 gateway is none); a device without title
      // shows its id twice.
      {all.get(), 1, "SetAbonentState", {"Panel : Director (P)", "Phones (S)", "Q (Q)", "V (V)"}},
      {all.get(), 0, "Gpi", {"Panel : Director (P)", "V (V)"}},
      {onlyV.get(), 0, "Gpi", {"V (V)"}},
      {all.get(), 0, "SipState", {"Phones (S)"}},
      {all.get(), 0, "UseHeadset", headsets},
      {all.get(), 0, "Nope", {}},
      {all.get(), 0, "", {}},
      {all.get(), 2, "Gpi", {"Panel : Director (P)", "V (V)"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Texts(c.edit->getAllParameterValues(c.field, static_cast<int>(P::DeviceId), c.capability)), c.expected)
        << c.capability.toStdString();
  // Without this check the headset case could pass by comparing two empty lists.
  EXPECT_FALSE(headsets.isEmpty());
  // The id is the text after the last opening bracket, without the closing one, so brackets inside
  // a title do no harm: "odd(a)(b c)" gives "b c".
  EXPECT_EQ(StateMachineEditObject::ParseIdDisplayString("Panel : Director (P)"), "P");
  EXPECT_EQ(StateMachineEditObject::ParseIdDisplayString("odd(a)(b c)"), "b c");
  EXPECT_EQ(StateMachineEditObject::ParseIdDisplayString("plain"), "plai");
}

TEST_F(Editor, AbonentsAutomationIdsAndConnectionStatesFollowTheChoices) {
  const auto edit = Make("actionsOn");
  QSignalSpy device(edit.get(), &StateMachineEditObject::paramDeviceIdChanged);
  QSignalSpy abonent(edit.get(), &StateMachineEditObject::paramAbonentIdChanged);
  QSignalSpy automation(edit.get(), &StateMachineEditObject::paramAutomationIdChanged);
  const int A = static_cast<int>(P::AbonentId), Auto = static_cast<int>(P::AutomationId),
            State = static_cast<int>(P::IntercomConnectionState);
  EXPECT_TRUE(edit->getAllParameterValues(0, A, "Key").isEmpty());  // no device chosen yet
  // Connection c3 has an empty automation id and therefore adds no entry.
  EXPECT_EQ(Texts(edit->getAllParameterValues(1, Auto, "SetAbonentState")), (QStringList{"auto-1", "auto-2"}));

  // Building an id also stores the choices it was given, and later value lists are narrowed by
  // them. That holds for an unfinished id too: here only the device is set, and it is kept as the
  // parsed id "P".
  edit->createStateMachineId("Key", F::EventTypes, QVariantMap{{"DeviceId", "Panel : Director (P)"}});
  EXPECT_EQ(edit->paramDeviceId(), "P");
  EXPECT_EQ(Texts(edit->getAllParameterValues(0, A, "Key")), (QStringList{"Director (P.01)", "P.02 (P.02)"}));
  // By automation id: the ends of that connection, each abonent once; any automation id when empty.
  EXPECT_EQ(Texts(edit->getAllParameterValues(1, A, "SetAbonentState")),
            (QStringList{"Camera (Q.01)", "Director (P.01)", "P.02 (P.02)"}));
  // The device is the same as before, so its signal must not fire again; the counts below expect
  // one for each choice. Q.01 sits only in c1, which matches the single automation id left.
  edit->createStateMachineId(
      "SetAbonentState", F::ActionTypes,
      QVariantMap{{"DeviceId", "Panel : Director (P)"}, {"AutomationId", "auto-1"}, {"AbonentId", "Camera (Q.01)"}});
  EXPECT_EQ(Texts(edit->getAllParameterValues(1, A, "SetAbonentState")),
            (QStringList{"Camera (Q.01)", "Director (P.01)"}));
  EXPECT_EQ(Texts(edit->getAllParameterValues(1, Auto, "SetAbonentState")), QStringList{"auto-1"});
  EXPECT_EQ(device.count(), 1);
  EXPECT_EQ(abonent.count(), 1);
  EXPECT_EQ(automation.count(), 1);

  // Connection states by the end's operation mode.
  auto& settings = End("c1", "Q.01").intercomInfo->info;
  // The settings are a reference into the live end of c1, the connection picked by auto-1 and
  // Q.01. The editor reads them at each call, so changes made here show up without choosing again.
  settings.operationMode = Mode::Vox;
  settings.voxMode = TolvaneCommon::Ui::IntercomVoxModeConv.Forward(TolvaneCommon::IntercomVoxMode::OffSpeak);
  EXPECT_EQ(Texts(edit->getAllParameterValues(1, State, "SetAbonentState")), (QStringList{"Off=1", "Speak=3"}));
  // For an action, mode Any offers no state, whereas the event below offers the full set allowed
  // for Any.
  settings.operationMode = Mode::Any;
  EXPECT_TRUE(edit->getAllParameterValues(1, State, "SetAbonentState").isEmpty());
  QStringList allowed;
  for (auto state : TolvaneCommon::Ui::AllowedConnectionStates(Mode::Any))
    allowed << TolvaneCommon::Ui::EnumConvert::toString(state) + "=" + QString::number(static_cast<int>(state));
  EXPECT_EQ(Texts(edit->getAllParameterValues(0, State, "AbonentState")), allowed);
  EXPECT_FALSE(allowed.isEmpty());
  EXPECT_TRUE(edit->getAllParameterValues(0, State, "Gpi").isEmpty());  // no automation id parameter
}

TEST_F(Editor, PinCounts) {
  const auto edit = Make("actionsOn");
  const int Pin = static_cast<int>(P::GpioPinNum);
  EXPECT_TRUE(edit->getAllParameterValues(1, Pin, "Gpo").isEmpty());  // no device chosen
  // Q has no GPIO row, so the four pins cannot come from the rows; they follow from the device
  // type.
  edit->createStateMachineId("Gpo", F::ActionTypes, QVariantMap{{"DeviceId", "Q (Q)"}});
  const QVariantList outputs = edit->getAllParameterValues(1, Pin, "Gpo");
  EXPECT_EQ(outputs.size(), 4);  // a KP404 has four outputs
  // The entries carry no text: the size of the list is what tells the number of pins.
  EXPECT_EQ(outputs[0].toMap().value("data").toString(), "");
  EXPECT_EQ(edit->getAllParameterValues(0, Pin, "Gpi").size(), 4);
  // Q is still the chosen device, so the empty list is due to "AbonentState" having no pin
  // parameter.
  EXPECT_TRUE(edit->getAllParameterValues(0, Pin, "AbonentState").isEmpty());
}

TEST_F(Editor, BuildsTheIdAndTellsWhetherItMayBeAdded) {
  struct Case {
    const char* name;
    const char* property;
    F field;
    QString id;
    QVariantMap values;
    QString expected;
    bool canCreate;
  };
  const QVariantMap deviceOnly{{"DeviceId", "Panel : Director (P)"}};
  // A missing value stays visible as its parameter name in angle brackets and blocks adding.
  // Variables get a leading "$". The connection state arrives as its number: "3", listed elsewhere
  // as "Speak=3", becomes "Speak" in the id.
  const Case cases[] = {
      {"pin missing", "eventsOnId", F::EventTypes, "Gpi", deviceOnly, "Gpi:P:<GpioPinNum>:<OnOff>", false},
      {"variable, pin missing", "conditionOn", F::VariableTypes, "Gpi", deviceOnly, "$Gpi:P:<GpioPinNum>", false},
      {"variable already in the condition",
       "conditionOn",
       F::VariableTypes,
       "Gpi",
       {{"DeviceId", "Panel : Director (P)"}, {"GpioPinNum", "3"}},
       "$Gpi:P:3",
       true},
      {"event already in the list",
       "eventsOnId",
       F::EventTypes,
       "Gpi",
       {{"DeviceId", "Panel : Director (P)"}, {"GpioPinNum", "2"}, {"OnOff", "On"}},
       "Gpi:P:2:On",
       false},
      {"event into the off list",
       "eventsOffId",
       F::EventTypes,
       "Gpi",
       {{"DeviceId", "Panel : Director (P)"}, {"GpioPinNum", "2"}, {"OnOff", "On"}},
       "Gpi:P:2:On",
       true},
      {"device choice is no part",
       "eventsOnId",
       F::EventTypes,
       "Key",
       {{"DeviceId", "Panel : Director (P)"}, {"AbonentId", "Director (P.01)"}},
       "Key:P.01",
       true},
      {"connection state by number",
       "actionsOn",
       F::ActionTypes,
       "SetAbonentState",
       {{"IntercomConnectionState", "3"}, {"AbonentId", "Camera (Q.01)"}, {"AutomationId", "auto-1"}},
       "SetAbonentState:Speak:Q.01:auto-1",
       true},
      {"connection state out of range",
       "actionsOn",
       F::ActionTypes,
       "SetAbonentState",
       {{"IntercomConnectionState", "6"}, {"AbonentId", "Camera (Q.01)"}, {"AutomationId", "auto-1"}},
       "SetAbonentState::Q.01:auto-1",
       true},
      {"unknown event", "eventsOnId", F::EventTypes, "Nope", deviceOnly, "", true},
      {"unknown variable", "conditionOn", F::VariableTypes, "Nope", deviceOnly, "$", true},
      {"other field kind", "eventsOnId", static_cast<F>(7), "Gpi", deviceOnly, "", true},
  };
  for (const Case& c : cases) {
    // A fresh editor for each case keeps earlier choices out and lets the signal count cover a
    // single call.
    const auto edit = Make(c.property);
    QSignalSpy can(edit.get(), &StateMachineEditObject::canCreateIdChanged);
    EXPECT_EQ(edit->createStateMachineId(c.id, c.field, c.values), c.expected) << c.name;
    EXPECT_EQ(edit->canCreateId(), c.canCreate) << c.name;
    EXPECT_EQ(can.count(), 1) << c.name;  // told every time, changed or not
  }
  // An empty choice builds nothing and tells nothing.
  const auto edit = Make("eventsOnId");
  QSignalSpy can(edit.get(), &StateMachineEditObject::canCreateIdChanged);
  EXPECT_EQ(edit->createStateMachineId("Gpi", F::EventTypes, QVariantMap{}), "");
  EXPECT_EQ(can.count(), 0);
}

TEST_F(Editor, MessageTextDecidesAlone) {
  const auto edit = Make("actionsOn");
  QSignalSpy can(edit.get(), &StateMachineEditObject::canCreateIdChanged);
  // The steps share one editor, and the spy is not cleared, so "told" is a running total. Unlike
  // building an id, this check signals only a change: "Hello" raises it to 1, "Again" leaves it
  // there, and the on/off value, which cannot decide alone, withdraws permission and makes it 2.
  const struct {
    P param;
    QString text;
    bool canCreate;
    int told;
  } steps[] = {{P::Message, "", false, 0},
               {P::Message, "Hello", true, 1},
               {P::Message, "Again", true, 1},
               {P::OnOff, "On", false, 2}};
  for (const auto& s : steps) {
    edit->checkCanCreateIdWithParameterValue(s.param, s.text);
    EXPECT_EQ(edit->canCreateId(), s.canCreate) << s.text.toStdString();
    EXPECT_EQ(can.count(), s.told) << s.text.toStdString();
  }
}

TEST_F(Editor, TheMachinesObjectMakesItForQml) {
  // The factory is registered before createEditObject is called, which hands the editor back as a
  // plain QObject and so needs the cast below.
  RegisterStateMachineEditObjectFactory();
  test::FakeUiDataEditor editor;
  QJSEngine engine;
  auto* object = new AutomationStateMachineObject(editor, source, nullptr);
  engine.newQObject(object);
  object->setEventsOnId({"Gpi:P:1:On"});
  // The included list limits the devices offered to V, but not the ids that can be built: the
  // calls below still name P.
  QObject* made = object->createEditObject(0, "eventsOnId", {"V"});
  auto* edit = qobject_cast<StateMachineEditObject*>(made);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(QJSEngine::objectOwnership(edit), QJSEngine::JavaScriptOwnership);
  EXPECT_EQ(Texts(edit->getAllParameterValues(0, static_cast<int>(P::DeviceId), "Gpi")), QStringList{"V (V)"});
  // The editor reads the object's working copy.
  edit->createStateMachineId("Gpi", F::EventTypes,
                             QVariantMap{{"DeviceId", "P (P)"}, {"GpioPinNum", "1"}, {"OnOff", "On"}});
  // The choices build "Gpi:P:1:On", exactly the event set on the object above, so it is refused as
  // a repeat.
  EXPECT_FALSE(edit->canCreateId());
  // The object gone first: the editor still answers, with no list to refuse a repeat.
  QPointer<StateMachineEditObject> guard(edit);
  delete object;
  // QPointer turns null when its object is destroyed, so this proves the editor was not deleted
  // along with the machine's object. It must hold before the editor is used again.
  ASSERT_FALSE(guard.isNull());
  edit->createStateMachineId("Gpi", F::EventTypes,
                             QVariantMap{{"DeviceId", "P (P)"}, {"GpioPinNum", "1"}, {"OnOff", "On"}});
  // The same choices that were refused before are accepted now, since the list holding the repeat
  // went with the object.
  EXPECT_TRUE(edit->canCreateId());
  delete edit;
}

}  // namespace
