/*
 * Checks the text identifiers and JSON forms of automation events, variables and actions, and the
 * lists that describe which of them exist. An identifier is a kind name followed by parts joined
 * with ':', and a parser turns it into a variant whose index tells the kind. Writing a parsed
 * identifier must give the same text again, which is why a part that itself holds ':' is refused
 * on writing. Actions that carry free text, such as a mail or a message, come as JSON instead. The
 * capability lists are compared between languages and sent through JSON.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "IntercomTestSupport.h"
#include "intercom/AutomationCapabilities.h"
#include "intercom/AutomationIds.h"

namespace {

using namespace TolvaneCommon::Automation;
using intercomtest::Json;
using S = TolvaneCommon::IntercomConnectionState;

// Writes the identifier of whichever kind the variant holds. The requires test lets the visitor
// compile for alternatives that have no GetId; for those the result stays empty, which the
// caller's comparison with the expected text would catch.
template <class V>
std::wstring IdOf(const V& variant) {
  std::wstring id;
  std::visit(
      [&id](const auto& kind) {
        if constexpr (requires { kind.GetId(id); }) {
          EXPECT_TRUE(kind.GetId(id).IsOk());
        }
      },
      variant);
  return id;
}

// Each identifier parses to its position and writes back as the same text.
TEST(Automation, IdentifiersParseAndWriteBack) {
  struct Case {
    const wchar_t* text;
    int event, variable, action;  // positions; -1: not an identifier of that family
  };
  // A closing On or Off makes an event, and the same text without it a variable. One text can
  // belong to two families: TelephoneHybridAir:hy1:On is event 5 and action 3, while Toggle is
  // valid for the action alone. Device and automation ids may be empty, as in DeviceEnabled::On,
  // and the empty part must still be written back.
  const Case cases[] = {
      {L"Gpi:Panel1:3:On", 1, -1, -1},
      {L"Gpi:Panel1:3", -1, 1, -1},
      {L"ServerActive:A:On", 2, -1, -1},
      {L"ServerActive:B", -1, 2, -1},
      {L"DeviceConnected:P:Off", 3, -1, -1},
      {L"DeviceEnabled::On", 4, -1, -1},
      {L"TelephoneHybridAir:hy1:On", 5, -1, 3},
      {L"TelephoneHybridAir:hy1:Toggle", -1, -1, 3},
      {L"TelephoneHybridAir:hy1", -1, 5, -1},
      {L"AbonentState:Dialog:P.01:auto:On", 6, -1, -1},
      {L"AbonentState:Tap:P.01:auto", -1, 6, -1},
      {L"AbonentSipStatus:Online:S.01:Off", 7, -1, -1},
      {L"AbonentEnabled:P.01:On", 8, -1, -1},
      {L"Gpo:Gw:255:Off", -1, -1, 1},
      {L"ActivateServer:B", -1, -1, 2},
      {L"SetAbonentState:Listen:P.01:", -1, -1, 4},
      {L"Mute:In:P.01", -1, -1, 5},
      {L"UnMute:Out:P.01", -1, -1, 5},
      {L"UseHeadset:P:Toggle", -1, -1, 6},
      {L"SetDeviceEnabled:P:Off", -1, -1, 7},
      {L"SetAbonentEnabled:P.02:On", -1, -1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.text));
    const auto event = ParseEventId(c.text);
    const auto variable = ParseVariableId(c.text);
    const auto action = ParseActionId(c.text);
    EXPECT_EQ(event ? static_cast<int>(event->index()) : -1, c.event);
    EXPECT_EQ(variable ? static_cast<int>(variable->index()) : -1, c.variable);
    EXPECT_EQ(action ? static_cast<int>(action->index()) : -1, c.action);
    if (event) {
      EXPECT_EQ(IdOf(*event), c.text);
    }
    if (variable) {
      EXPECT_EQ(IdOf(*variable), c.text);
    }
    if (action) {
      EXPECT_EQ(IdOf(*action), c.text);
    }
  }
  const auto server = ParseEventId(L"ServerActive:B:Off");
  ASSERT_TRUE(server);
  // Access by position throws if the variant holds another kind, so these lines also pin the order
  // of the alternatives. Inserting a kind in the middle shifts the numbers here and in the table
  // above.
  const auto& data = std::get<2>(*server);
  EXPECT_EQ(data.role, Redundancy::RedundancyRoleB);
  EXPECT_FALSE(data.value);
  const auto mute = std::get<5>(*ParseActionId(L"Mute:In:P.01"));
  EXPECT_TRUE(mute.mute);
  EXPECT_TRUE(mute.input);
  EXPECT_EQ(std::get<6>(*ParseEventId(L"AbonentState:Dialog:P.01:auto:On")).state, S::Dialog);
}

TEST(Automation, InvalidIdentifiers) {
  // Kind names are case-sensitive and the number of parts must match exactly, so a trailing ':'
  // fails because it adds an empty part. An empty server role is refused, although an empty device
  // id is not. Pin 257 must not pass as 1, which is what remains of it in eight bits.
  for (const wchar_t* text :
       {L"", L":", L"serveractive:A:On", L"ServerActive:A", L"ServerActive:A:On:", L"ServerActive::On", L"Gpi:P:0:On",
        L"Gpi:P:x:On", L"Gpi:P:256:On", L"Gpi:P:257:On", L"Gpi:P:-1:On", L"AbonentState:Listening:P:a:On", L"Foo:On"}) {
    EXPECT_FALSE(ParseEventId(text).has_value()) << text::UTF16_UTF8(text);
  }
  // The text that failed above as an event for want of On or Off is a complete variable.
  EXPECT_TRUE(ParseVariableId(L"ServerActive:A").has_value());
  EXPECT_FALSE(ParseVariableId(L":").has_value());
  EXPECT_FALSE(ParseActionId(L"TelephoneHybridAir:hy:Maybe").has_value());
  EXPECT_FALSE(ParseEventId(L"TelephoneHybridAir:hy:Toggle").has_value());
  // A mail action has no identifier form; it is read from JSON alone. The leading space below also
  // matters: it is not trimmed from an identifier, though spaces around a JSON action are
  // accepted.
  EXPECT_FALSE(ParseActionId(L"mailto").has_value());
  EXPECT_FALSE(ParseActionStr(L" ActivateServer:A").has_value());
  EXPECT_TRUE(ParseActionStr(L"ActivateServer:A").has_value());

  // A pin is read leniently in form but only from 1 to 255.
  EXPECT_EQ(std::get<1>(*ParseEventId(L"Gpi:P: 3:On")).pin, 3);
  EXPECT_EQ(std::get<1>(*ParseEventId(L"Gpi:P:3x:On")).pin, 3);
  for (const wchar_t* pin : {L"0", L"256", L"512", L"-1", L"x", L"99999999999999999999999"}) {
    const auto v = ParseParameter(pin, ParameterType::GpioPinNum);
    if (v) {
      EXPECT_EQ(std::get<std::uint8_t>(*v), 0);  // only "0" reads, and Init refuses it
    }
  }
  // An undefined parameter type gives no value at all, whereas an empty text for a device id is a
  // value that happens to be empty.
  EXPECT_FALSE(ParseParameter(L"x", ParameterType::Undefined).has_value());
  EXPECT_FALSE(ParseParameter(L"x", static_cast<ParameterType>(12)).has_value());
  EXPECT_EQ(std::get<std::wstring>(*ParseParameter(L"", ParameterType::DeviceId)), L"");
}

TEST(Automation, PartsWithAColonCannotBeWritten) {
  BoolData<DeviceEnabledData, DeviceEnabledEventName> event;
  event.deviceId = L"Panel:1";
  event.value = true;
  // Filled beforehand to show that a refused write leaves the caller's text alone. The error names
  // the offending part, so the message can be traced to the device.
  std::wstring id = L"unchanged";
  const ErrInfo err = event.GetId(id).Silent();
  EXPECT_FALSE(err.IsOk());
  EXPECT_NE(err.GetErrorStr().find(L"Panel:1"), std::wstring::npos);
  EXPECT_EQ(id, L"unchanged");

  // The argument is the mute flag, so false gives UnMute. The input flag is not set here, and the
  // text shows it starts out false: UnMute:Out:ab.
  AbonentMuteActionData mute(false);
  mute.abonentId = L"a:b";
  EXPECT_FALSE(mute.GetId(id).Silent().IsOk());
  mute.abonentId = L"ab";
  ASSERT_TRUE(mute.GetId(id).IsOk());
  EXPECT_EQ(id, L"UnMute:Out:ab");
}

// The text of a record's parts refuses a part holding ':' as the whole identifier does: joined,
// it would read back with one part more, and a rule stored with it would never match.
TEST(Automation, RecordPartsWithAColonAreRefusedLikeTheIdentifier) {
  GpioData gpio;
  gpio.deviceId = L"Panel:1";
  gpio.pin = 3;
  // This record has two free-text parts, so it appears twice with the ':' in a different one. A
  // check on just the first part would let air:2 through.
  AbonentStateData abonentInState;
  abonentInState.abonentId = L"a:b";
  abonentInState.automationId = L"air";
  AbonentStateData automationInState;
  automationInState.abonentId = L"ab";
  automationInState.automationId = L"air:2";
  DeviceData device;
  device.deviceId = L"Panel:1";
  AbonentSipStatusData sip;
  sip.abonentId = L"a:b";
  TelephoneHybridAirData hybrid;
  hybrid.automationId = L"air:2";
  AbonentData abonent;
  abonent.abonentId = L"a:b";
  struct Case {
    const char* record;
    // A common signature lets one table hold records of unrelated types. The lambdas refer to the
    // records above rather than copy them, so the records must outlive the table.
    std::function<ErrInfo(std::wstring&)> getIdPart;
    const wchar_t* part;
  };
  const Case cases[] = {
      {"Gpio", [&](std::wstring& out) { return gpio.GetIdPart(out); }, L"Panel:1"},
      {"AbonentState (abonent)", [&](std::wstring& out) { return abonentInState.GetIdPart(out); }, L"a:b"},
      {"AbonentState (automation)", [&](std::wstring& out) { return automationInState.GetIdPart(out); }, L"air:2"},
      {"Device", [&](std::wstring& out) { return device.GetIdPart(out); }, L"Panel:1"},
      {"AbonentSipStatus", [&](std::wstring& out) { return sip.GetIdPart(out); }, L"a:b"},
      {"TelephoneHybridAir", [&](std::wstring& out) { return hybrid.GetIdPart(out); }, L"air:2"},
      {"Abonent", [&](std::wstring& out) { return abonent.GetIdPart(out); }, L"a:b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    std::wstring out = L"unchanged";
    const ErrInfo err = c.getIdPart(out).Silent();
    EXPECT_FALSE(err.IsOk());
    EXPECT_EQ(err.GetErrorStr(),
              L"automation identifier part '" + std::wstring(c.part) + L"' contains ':' and cannot be written");
    // Matters most for the state record whose second id is bad: its state and first id are fine,
    // yet no half-built text may be left behind.
    EXPECT_EQ(out, L"unchanged");
  }

  // Without ':' the parts are joined and read back as the same record.
  gpio.deviceId = L"Panel1";
  std::wstring part;
  ASSERT_TRUE(gpio.GetIdPart(part).IsOk());
  EXPECT_EQ(part, L"Panel1:3");
  // The part text lacks the kind and the value, so both are added to get a full identifier:
  // Gpi:Panel1:3:On.
  const auto event = ParseEventId(L"Gpi:" + part + L":On");
  ASSERT_TRUE(event && event->index() == 1);
  EXPECT_EQ(std::get<1>(*event).deviceId, L"Panel1");
  EXPECT_EQ(std::get<1>(*event).pin, 3);
  automationInState.automationId = L"air";
  // The state was not set on this record and is written as Off. The earlier content of part,
  // Panel1:3, is replaced and not extended.
  ASSERT_TRUE(automationInState.GetIdPart(part).IsOk());
  EXPECT_EQ(part, L"Off:ab:air");
}

TEST(Automation, JsonActions) {
  auto window = ParseActionStr(LR"(  {"action":"modalWindow"} )");
  ASSERT_TRUE(window);
  EXPECT_EQ(window->index(), 9u);
  EXPECT_EQ(std::get<9>(*window).message, L"");
  // The address list ends at the first entry that is not text, so b@x is lost along with the 5.
  // Members missing from the JSON are written back as empty texts, not left out.
  auto mail = ParseActionStr(LR"({"action":"mailto","addresses":["a@x",5,"b@x"],"subject":"S"})");
  ASSERT_TRUE(mail);
  const auto& m = std::get<8>(*mail);
  EXPECT_EQ(m.addresses, std::vector<std::wstring>{L"a@x"});
  EXPECT_EQ(m.subject, L"S");
  JSON::Value out;
  m.GetToJson(out);
  EXPECT_EQ(out.GetString(),
            LR"({"action":"mailto","addresses":["a@x"],"body":"","mailserver":"","name":"","subject":"S"})");
  // Broken JSON, an unknown action and a missing action name give an empty result instead of an
  // exception, so the caller has one failure to handle.
  EXPECT_FALSE(ParseActionStr(L"{not json").has_value());
  EXPECT_FALSE(ParseActionStr(LR"({"action":"other"})").has_value());
  EXPECT_FALSE(ParseActionStr(L"{}").has_value());
}

TEST(Automation, CapabilitiesInBothLanguages) {
  const AutomationCapabilities en = GetAllCapabilities(TolvaneCommon::Language::en);
  const AutomationCapabilities ru = GetAllCapabilities(TolvaneCommon::Language::ru);
  // A language number without an enumerator falls back to English.
  const AutomationCapabilities other = GetAllCapabilities(static_cast<TolvaneCommon::Language>(5));
  EXPECT_EQ(other, en);
  ASSERT_EQ(en.Variables.size(), 8u);
  ASSERT_EQ(en.Events.size(), 8u);
  ASSERT_EQ(en.Actions.size(), 10u);
  // Ids and parameters must not depend on the language, as identifiers are built from them; names
  // and descriptions are what gets translated. An event differs from a variable by its closing On
  // or Off.
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(en.Variables[i].Id, ru.Variables[i].Id);
    EXPECT_EQ(en.Variables[i].Parameters, ru.Variables[i].Parameters);
    EXPECT_EQ(en.Events[i].Parameters.back(), ParameterType::OnOff);
  }
  EXPECT_EQ(en.Variables[1].Description, L"Server redundancy state is \"active\"");
  EXPECT_EQ(ru.Variables[1].UserName,
            L"\u0421\u0435\u0440\u0432\u0435\u0440 \u0430\u043a\u0442\u0438\u0432\u0435\u043d");
  // List positions are not variant positions: modalWindow is entry 7 here but alternative 9 in the
  // parsed action. One must not be used as an index for the other.
  EXPECT_EQ(en.Actions[7].Id, L"modalWindow");
  EXPECT_EQ(en.Actions[7].Parameters, ParameterList{ParameterType::Message});
  EXPECT_EQ(en.Actions[2].Parameters, (ParameterList{ParameterType::AutomationId, ParameterType::SwitchOperation}));
  // Parameters are listed in the order of the parts in the text, as in
  // AbonentState:Dialog:P.01:auto:On.
  EXPECT_EQ(en.Events[4].Parameters, (ParameterList{ParameterType::IntercomConnectionState, ParameterType::AbonentId,
                                                    ParameterType::AutomationId, ParameterType::OnOff}));

  JSON::Value out;
  ru.GetToJson(out);
  AutomationCapabilities back;
  ASSERT_TRUE(back.SetFromJson(out));
  EXPECT_EQ(back, ru);

  AutomationCapability one;
  one.Id = L"kept";
  one.Parameters = {ParameterType::Message};
  // An unknown name stays in the list as Undefined and holds its place, but the number 5 ends the
  // list and OnOff is lost. The two members also differ when absent: Id keeps its old value, while
  // Parameters is emptied, as the next read shows.
  one.SetFromJson(Json(LR"({"Parameters":["DeviceId","Foo",5,"OnOff"]})"));
  EXPECT_EQ(one.Id, L"kept");
  EXPECT_EQ(one.Parameters, (ParameterList{ParameterType::DeviceId, ParameterType::Undefined}));
  one.SetFromJson(Json(LR"({"Id":"x"})"));
  EXPECT_TRUE(one.Parameters.empty());

  AutomationCapabilities lists;
  // Events is no array and gives an empty list. In Actions the 7 leaves a default entry and ends
  // the reading, so the result has two entries and the one with id b is dropped.
  lists.SetFromJson(Json(LR"({"Events":5,"Actions":[{"Id":"a"},7,{"Id":"b"}]})"));
  EXPECT_TRUE(lists.Events.empty());
  ASSERT_EQ(lists.Actions.size(), 2u);
  EXPECT_EQ(lists.Actions[0].Id, L"a");
  EXPECT_EQ(lists.Actions[1], AutomationCapability{});

  EXPECT_EQ(AutomatonTypeToStr(AutomatonType::ConditionOperated), L"ConditionOperated");
  EXPECT_EQ(AutomatonTypeToStr(static_cast<AutomatonType>(7)), L"");
  // Names are case-sensitive, and an unknown one becomes Full rather than an error.
  EXPECT_EQ(StrToAutomatonType(L"conditionoperated"), AutomatonType::Full);
}

}  // namespace
