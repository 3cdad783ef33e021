// What the connection and member objects put on the wire: the body of each connection change
// (only the changed keys, the connection and every member named by id), a group's custom
// attributes, the members' records with the connection, and the member values sent at once,
// including the numbers from QML outside their enumeration that must send nothing.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "ui/data/EntryBuilders.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/fakes/FakeUiData.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolvaneCommon::Ui;

// A fixture connection whose objects QML holds; members get an intercom state on a panel's key
// when `linked`. Group custom attributes "room" and "shift" are defined.
struct Connection {
  // The id must be one of the fixture's, since `entry` is filled inside the loop and dereferenced
  // after it. Member i is tied to abonent i of panel KP408-7, up to the shorter of the two lists.
  // With `linked` false no device is made and `device` stays null.
  explicit Connection(const wchar_t* id, bool linked = true) {
    test::App();
    // Definitions and values are matched by position: "room" is 0 and holds "Studio 1", "shift" is
    // 1 and holds "Morning". A definition added here needs a value at the same place in
    // `customAttributeValues`.
    for (const char* attribute : {"room", "shift"}) {
      CustomAttributeItem& item = editor.groupAttributes.emplace_back();
      item.attribute.id = QString::fromLatin1(attribute);
    }
    for (const auto& rest : test::FixtureConnections())
      if (rest.Id == std::wstring(id)) {
        entry = test::MakeConnection(rest);
        entry->customAttributeValues = {"Studio 1", "Morning"};
        if (linked) {
          auto devices = test::FixtureDevices();
          device = test::MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
          for (std::size_t i = 0; i < entry->members.size() && i < device->abonents.size(); ++i) {
            test::LinkMember(device->abonents[i], entry->members[i], IntercomIoMode::Io);
            // Gives the linked state the fixture's own values. It has to follow LinkMember, as
            // `intercomInfo` is dereferenced here.
            entry->members[i].intercomInfo->info.SetFrom(rest.Abonents[i]);
          }
        }
      }
    object = entry->GetObject(editor);
    engine.newQObject(object);
  }
  // The connection goes first, then the device its members were linked to, both while `editor` and
  // `engine` still exist, since the fields are destroyed after this body. The predicate given to
  // ProcessUntil is false at every call, so the wait ends by its own limit and not by a condition.
  ~Connection() {
    entry.reset();
    device.reset();
    test::ProcessUntil([] { return false; });
  }
  // `i` is not checked and must be below the entry's member count.
  IcomAbonentObject* Member(std::size_t i) {
    IcomAbonentObject* member = entry->members[i].GetObject(editor);
    engine.newQObject(member);
    return member;
  }
  // The one request's body, or empty when nothing was sent.
  std::string Body() const {
    // Takes the last recorded change and looks at the REST calls only when there is no change. The
    // two texts differ in shape: a change is one JSON object, while a REST call holds an array
    // around it, so the tests of values sent at once read `rest.calls` themselves and cut off the
    // brackets.
    if (const auto* change = editor.changes.empty() ? nullptr : &editor.changes.back()) return change->json;
    return editor.rest.calls.empty() ? std::string() : editor.rest.calls.back().json;
  }

  // Fields are initialised in declaration order and before the constructor's body, so the
  // test::App() call in the body would come too late for `engine`: a QJSEngine needs an
  // application object to exist. The comma expression makes the call and leaves the flag true.
  bool appReady = (test::App(), true);  // before the engine
  test::FakeUiDataEditor editor;
  QJSEngine engine;
  std::unique_ptr<DeviceEntry> device;
  std::unique_ptr<IcomConnectionEntry> entry;
  IcomConnectionObject* object = nullptr;
};

// Comparing parsed objects makes key order and spacing irrelevant. Text that is not valid JSON, or
// whose top level is an array, gives an empty object, so such a body fails a comparison with
// PartnerBody.
QJsonObject Object(const std::string& json) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

// A body of conn-0001 as the test expects it: the ids, both members named, and what changed.
QJsonObject PartnerBody(const std::string& changedKeys, const std::string& firstMember = "") {
  // `changedKeys` is the inside of a JSON object without its braces: "Name":"Studio link" becomes
  // {"Name":"Studio link"}, and an empty string becomes {}. The fixed keys are written afterwards
  // and win over the same key in the text.
  QJsonObject body = Object("{" + changedKeys + "}");
  body["ConnectionType"] = "PartnerConnection";
  body["CustomAttributeValues"] = QJsonObject();
  body["Id"] = "conn-0001";
  // Array comparison is by position, so the members must be sent in this order, with the
  // additional fields in the first record alone.
  QJsonObject first = Object("{" + firstMember + "}");
  first["AbonentId"] = "kp412-01.03";
  first["Type"] = "Abonent";
  body["Abonents"] = QJsonArray{first, QJsonObject{{"AbonentId", "kp416s-02.01"}, {"Type", "Abonent"}}};
  return body;
}

TEST(IcomChangeRequestsTest, AConnectionSendsOnlyTheChangedField) {
  using O = IcomConnectionObject;
  struct Case {
    const char* what;
    std::function<void(O&)> edit;
    std::string keys;  // the body's keys besides the ids; empty: nothing is sent
  };
  // A row that expects a key must set a value that differs from the fixture's. Toggles therefore
  // fix the starting value too: conn-0001 starts with `blocked` false, so its toggle is expected
  // as true. "Matrices" is a marker for the loop below, not a JSON fragment.
  const Case cases[] = {
      {"nothing", [](O&) {}, ""},
      {"equal name", [](O& o) { o.setName(o.name()); }, ""},
      // A number left empty is dropped before the lists are compared.
      {"empty SIP number", [](O& o) { o.sipNumbersObj()->addSipValue(); }, ""},
      {"name", [](O& o) { o.setName("Studio link"); }, R"("Name":"Studio link")"},
      {"description", [](O& o) { o.setDescription("Left wing"); }, R"("Description":"Left wing")"},
      {"blocked", [](O& o) { o.setBlocked(!o.blocked()); }, R"("Blocked":true)"},
      {"auto-mute", [](O& o) { o.setAutoMuteEnabled(false); }, R"("AutoMuteEnabled":false)"},
      {"automation id", [](O& o) { o.setAutomationId("cue-7"); }, R"("AutomationId":"cue-7")"},
      {"source transmission", [](O& o) { o.setSourceTransmissionMode(SourceTransmissionMode::ToAll); },
       R"("SourceTransmissionMode":"ToAll")"},
      {"conference mode", [](O& o) { o.setTelHybridConferenceMode(TelHybridConferenceMode::On); },
       R"("TelephoneHybridConferenceMode":"On")"},
      {"call auto hang-up", [](O& o) { o.setTelHybridCallAutoHangup(TelephoneHybridCallAutoHangup::On); },
       R"("TelephoneHybridCallAutoHangup":"On")"},
      {"air switch mode", [](O& o) { o.setTelHybridAirSwitchMode(TelephoneHybridAirSwitchMode::Auto); },
       R"("TelHybridAirSwitchMode":"Auto")"},
      {"IGS default mode", [](O& o) { o.setIgsDefaultMode(IntercomOperationMode::OffListenDialog); },
       R"("IgsDefaultMode":"OffListenDialog")"},
      {"IFB destination", [](O& o) { o.setIsIfbDestination(!o.isIfbDestination()); }, "Matrices"},
      {"master mute level", [](O& o) { o.setMasterRoleMuteValueDb(-12); }, R"("MasterRoleMuteValueDb":-12)"},
      {"TH mute", [](O& o) { o.setEnableThRoleMute(!o.enableThRoleMute()); }, R"("EnableThRoleMute":true)"},
      {"show last active", [](O& o) { o.setShowLastActiveAbonentInGroup(!o.showLastActiveAbonentInGroup()); },
       R"("DoShowLastActiveAbonentInGroup":true)"},
      {"ignore IGS", [](O& o) { o.setIgnoreIgsAsLastActiveEnabled(!o.ignoreIgsAsLastActiveEnabled()); },
       R"("IgnoreIgsAsLastActiveEnabled":true)"},
      // A partner connection has no custom attributes, whatever the model holds.
      {"partner's attributes", [](O& o) { o.customAttributesModel(); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Connection f(L"conn-0001");
    c.edit(*f.object);
    // The argument false keeps the edits if the request is refused. The return value is the
    // request's id, or -1 when nothing was sent.
    const int id = f.object->applyChanges(false);
    if (c.keys.empty()) {
      EXPECT_EQ(id, -1);
      EXPECT_TRUE(f.Body().empty()) << f.Body();
      continue;
    }
    EXPECT_NE(id, -1);
    QJsonObject body = Object(f.Body());
    // The contents of Matrices are not compared, just that the key is there. With it removed, the
    // rest must equal a body without changes, which shows that nothing else travelled with it.
    if (c.keys == "Matrices") {
      EXPECT_TRUE(body.contains("Matrices")) << f.Body();
      body.remove("Matrices");
      EXPECT_EQ(body, PartnerBody("")) << f.Body();
      continue;
    }
    EXPECT_EQ(body, PartnerBody(c.keys)) << f.Body();
  }
}

TEST(IcomChangeRequestsTest, OnlyGroupsSendChangedCustomAttributes) {
  Connection partner(L"conn-0001");
  // The partner's entry was given attribute values too, so the null model comes from the kind of
  // connection and not from missing data.
  ASSERT_EQ(partner.object->customAttributesModel(), nullptr);

  Connection group(L"conn-0002");
  QStringListModel* model = group.object->customAttributesModel();
  ASSERT_NE(model, nullptr);
  // Row 1 is "shift". Row 0 keeps "Studio 1", so "room" must not appear in the body.
  model->setData(model->index(1), QStringLiteral("Night"));
  EXPECT_TRUE(group.object->modified());
  EXPECT_NE(group.object->applyChanges(false), -1);
  const std::string body = group.Body();
  // The closing brace right after "Night" in the searched text proves that "shift" is the sole
  // attribute sent.
  EXPECT_NE(body.find(R"("CustomAttributeValues":{"shift":"Night"})"), std::string::npos) << body;
  EXPECT_EQ(body.find("room"), std::string::npos) << body;
  EXPECT_EQ(body.find("Name"), std::string::npos) << body;
}

TEST(IcomChangeRequestsTest, WithMembersOnlyModifiedMembersFillTheirRecords) {
  Connection f(L"conn-0001");
  IcomAbonentObject* first = f.Member(0);
  f.Member(1);  // an object without edits adds nothing
  first->setRole(IntercomRole::Program);
  first->setInGain(first->inGain());  // equal: not written
  f.object->applyConnectionAndAbonentsChanges();
  ASSERT_EQ(f.editor.changes.back().name, "ChangeIcomConnectionWithMembers");
  EXPECT_EQ(Object(f.Body()), PartnerBody("", R"("Role":"Program")")) << f.Body();

  // The connection's own edit travels with them.
  f.object->setName("Both");
  // The fake records a request without storing it in the entry, so the role still differs and goes
  // out a second time beside the new name.
  f.object->applyConnectionAndAbonentsChanges();
  EXPECT_EQ(Object(f.Body()), PartnerBody(R"("Name":"Both")", R"("Role":"Program")")) << f.Body();
}

TEST(IcomChangeRequestsTest, AMemberSendsOnlyItsChangedFields) {
  using O = IcomAbonentObject;
  struct Case {
    const char* what;
    std::function<void(O&)> edit;
    std::string member;  // the first member's record; empty: nothing is sent
    bool linked = true;
  };
  // The gains -6.5 and 2 are exact in binary floating point, so they come through float and JSON
  // unchanged; 0.1 would show other digits once widened from float to double. Toggles again fix
  // the starting value: missed call indication is expected as false and so starts true.
  const Case cases[] = {
      {"nothing", [](O&) {}, ""},
      {"equal gain", [](O& o) { o.setInGain(o.inGain()); }, ""},
      {"in gain", [](O& o) { o.setInGain(-6.5f); }, R"("InGain":-6.5)"},
      // JSON has no form for it: refused at the setter rather than thrown while sending.
      {"gain not a number", [](O& o) { o.setOutGain(std::nanf("")); }, ""},
      {"gain infinite", [](O& o) { o.setInGain(INFINITY); }, ""},
      {"operation mode", [](O& o) { o.setOperationMode(IntercomOperationMode::ListenDialog); },
       R"("OperationMode":"ListenDialog")"},
      {"slot name", [](O& o) { o.setSlotName("Desk"); }, R"("SlotName":"Desk")"},
      {"role", [](O& o) { o.setRole(IntercomRole::Program); }, R"("Role":"Program")"},
      {"out gain", [](O& o) { o.setOutGain(2.0f); }, R"("OutGain":2)"},
      {"tap mode", [](O& o) { o.setTapMode(IntercomTapMode::TapIn); }, R"("TapMode":"TapIn")"},
      {"vox mode", [](O& o) { o.setVoxMode(IntercomVoxMode::OffSpeak); }, R"("VoxMode":"OffSpeak")"},
      {"speak control", [](O& o) { o.setSpeakControlMode(IntercomSpeakControlMode::Hold); },
       R"("SpeakControlMode":"Hold")"},
      {"state control", [](O& o) { o.setStateControlMode(IntercomStateControlMode::Classic); },
       R"("StateControlMode":"Classic")"},
      {"connection state", [](O& o) { o.setConnectionState(IntercomConnectionState::Listen); },
       R"("ConnectionState":"Listen")"},
      {"missed call indication", [](O& o) { o.setMissedCallIndicationEnabled(!o.missedCallIndicationEnabled()); },
       R"("MissedCallIndicationEnabled":false)"},
      {"incoming call indication", [](O& o) { o.setIncomingCallIndicationEnabled(!o.incomingCallIndicationEnabled()); },
       R"("IncomingCallIndicationEnabled":false)"},
      {"active connection indication",
       [](O& o) { o.setActiveConnectionIndicationEnabled(!o.activeConnectionIndicationEnabled()); },
       R"("ActiveConnectionIndicationEnabled":true)"},
      {"partner signal indication",
       [](O& o) { o.setPartnerSignalDependentStateIndication(!o.partnerSignalDependentStateIndication()); },
       R"("PartnerSignalDependentStateIndication":false)"},
      {"without a key nothing", [](O& o) { o.setRole(IntercomRole::Program); }, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With `linked` false the member has no abonent behind it, and the last row's role edit then
    // sends nothing although its setter was called.
    Connection f(L"conn-0001", c.linked);
    IcomAbonentObject* member = f.Member(0);
    c.edit(*member);
    // A member has no request of its own: its apply sends a change of the connection, with both
    // members named and the changed field in this member's record.
    const int id = member->applyChanges(false);
    if (c.member.empty()) {
      EXPECT_EQ(id, -1);
      EXPECT_TRUE(f.Body().empty()) << f.Body();
      continue;
    }
    EXPECT_NE(id, -1);
    EXPECT_EQ(Object(f.Body()), PartnerBody("", c.member)) << f.Body();
  }
}

// A free member's new slot type goes as its whole slot, a free channel slot with no positions.
TEST(IcomChangeRequestsTest, AFreeMembersSlotTypeSendsItsSlot) {
  Connection group(L"conn-0002");
  IcomAbonentObject* free = group.Member(1);
  // The starting type is asserted because Temporary must be a real change for the apply to send
  // anything.
  ASSERT_EQ(free->freeChannelSlotType(), EFreeChannelSlotType::Invisible);
  free->setFreeChannelSlotType(EFreeChannelSlotType::Temporary);
  ASSERT_NE(free->applyChanges(false), -1);
  const QJsonArray ends = Object(group.Body()).value("Abonents").toArray();
  ASSERT_GT(ends.size(), 1);
  QJsonObject record = ends[1].toObject();
  EXPECT_EQ(record.value("Slot").toObject(), Object(R"({"SlotType":"Temporary","Slots":[]})")) << group.Body();
  record.remove("Slot");
  // keys() returns the names in alphabetical order, so the expected list has to be written in that
  // order.
  EXPECT_EQ(record.keys(), (QStringList{"AbonentId", "Type"})) << group.Body();
}

// Each role's mute goes under that role's own two keys and no other role's.
TEST(IcomChangeRequestsTest, EachRoleMuteGoesUnderItsOwnKeys) {
  // The names are spliced into property names and JSON keys alike: "Igs" gives the properties
  // enableIgsRoleMute and igsRoleMuteValueDb, and the keys EnableIgsRoleMute and
  // IgsRoleMuteValueDb. A role added here needs all four spelled this way.
  for (const char* role : {"Master", "ReplicationMaster", "Program", "Igs", "Igo", "Ige", "Igd", "Th"}) {
    SCOPED_TRACE(role);
    const QString name = QString::fromLatin1(role);
    QString lower = name;
    lower[0] = lower[0].toLower();
    const QByteArray enable = QStringLiteral("enable%1RoleMute").arg(name).toLatin1();
    const QByteArray level = QStringLiteral("%1RoleMuteValueDb").arg(lower).toLatin1();
    Connection f(L"conn-0001");
    // Both values are derived from the current ones so that they are certain to differ: a level of
    // -9 becomes -10, any other becomes -9.
    const bool enabled = !f.object->property(enable).toBool();
    const int db = f.object->property(level).toInt() == -9 ? -10 : -9;
    // For a name that is not a declared property, setProperty adds a dynamic one and returns
    // false, so the assertion stops on a misspelt or missing property.
    ASSERT_TRUE(f.object->setProperty(enable, enabled));
    ASSERT_TRUE(f.object->setProperty(level, db));
    ASSERT_NE(f.object->applyChanges(false), -1);
    QJsonObject keys;
    keys[QStringLiteral("Enable%1RoleMute").arg(name)] = enabled;
    keys[QStringLiteral("%1RoleMuteValueDb").arg(name)] = db;
    const std::string changed = QJsonDocument(keys).toJson(QJsonDocument::Compact).toStdString();
    // PartnerBody adds its own braces, so the outer ones of the compact text are cut off first.
    // Comparing the whole body rules out keys of the other roles.
    EXPECT_EQ(Object(f.Body()), PartnerBody(changed.substr(1, changed.size() - 2))) << f.Body();
  }
}

TEST(IcomChangeRequestsTest, AChangedMenuSendsBothAbilitySets) {
  Connection f(L"conn-0001");
  IcomAbonentObject* member = f.Member(0);
  // The list and its maps are copies, so one ability is changed by taking its map out, editing it
  // and putting it back. Nothing reaches the member until the whole list is handed to
  // setRightMenuValues.
  QVariantList menu = member->rightMenuValues();
  ASSERT_FALSE(menu.isEmpty());
  QVariantMap first = menu.front().toMap();
  first["checkedAbility"] = !first["checkedAbility"].toBool();
  menu.front() = first;
  member->setRightMenuValues(menu);
  ASSERT_TRUE(member->modified());
  EXPECT_NE(member->applyChanges(false), -1);
  const std::string body = f.Body();
  EXPECT_NE(body.find(R"("SpecialAbilities":[)"), std::string::npos) << body;
  EXPECT_EQ(body.find("OperationMode"), std::string::npos) << body;
}

TEST(IcomChangeRequestsTest, ValuesSentAtOnce) {
  using O = IcomAbonentObject;
  struct Case {
    const char* what;
    std::function<int(O&)> run;
    std::string sent;  // the member's field; empty: nothing goes
  };
  // Takes the enumeration's type from its argument, so outside(IntercomRole{}) is an IntercomRole
  // holding 999. The argument's own value is not used.
  const auto outside = [](auto e) { return static_cast<decltype(e)>(999); };
  // The first row shows that the operation mode's setter does send a valid value, so the -1 for
  // 999 in the next row comes from the number and not from the setup.
  const Case cases[] = {
      {"operation mode", [](O& o) { return o.setApplyOperationMode(IntercomOperationMode::ListenTap); },
       R"("OperationMode":"ListenTap")"},
      {"operation mode outside", [&](O& o) { return o.setApplyOperationMode(outside(IntercomOperationMode{})); }, ""},
      {"connection state outside", [&](O& o) { return o.setApplyConnectionState(outside(IntercomConnectionState{})); },
       ""},
      {"role outside", [&](O& o) { return o.setApplyRole(outside(IntercomRole{})); }, ""},
      {"tap mode outside", [&](O& o) { return o.setApplyTapMode(outside(IntercomTapMode{})); }, ""},
      {"vox mode outside", [&](O& o) { return o.setApplyVoxMode(outside(IntercomVoxMode{})); }, ""},
      {"speak control outside", [&](O& o) { return o.setApplySpeakControlMode(outside(IntercomSpeakControlMode{})); },
       ""},
      {"state control outside", [&](O& o) { return o.setApplyStateControlMode(outside(IntercomStateControlMode{})); },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Connection f(L"conn-0001");
    const int id = c.run(*f.Member(0));
    if (c.sent.empty()) {
      EXPECT_EQ(id, -1);
      // Values sent at once go through the REST fake and not through the editor's `changes`, so
      // this is the list to look at.
      EXPECT_TRUE(f.editor.rest.calls.empty());
      continue;
    }
    ASSERT_EQ(f.editor.rest.calls.size(), 1u);
    const std::string& json = f.editor.rest.calls[0].json;
    // The call's text is an array with one connection. Cutting the first and last characters
    // leaves the object, which Object() can parse; given the array, it would return an empty
    // object.
    EXPECT_EQ(Object(json.substr(1, json.size() - 2)), PartnerBody("", c.sent)) << json;
  }

  // Free channel slot: a type outside the enumeration sends nothing either.
  Connection group(L"conn-0002");
  IcomAbonentObject* free = group.Member(1);
  EXPECT_EQ(free->setApplyFreeChannelSlotType(static_cast<EFreeChannelSlotType>(999)), -1);
  EXPECT_TRUE(group.editor.rest.calls.empty());

  // The connection's two flags.
  Connection blocked(L"conn-0001");
  EXPECT_EQ(blocked.object->setApplyBlocked(blocked.object->blocked()), -1);
  EXPECT_NE(blocked.object->setApplyBlocked(!blocked.object->blocked()), -1);
  // A count of one also covers the first call: asking for the value the connection already has
  // recorded no request.
  ASSERT_EQ(blocked.editor.rest.calls.size(), 1u);
  const std::string& json = blocked.editor.rest.calls[0].json;
  EXPECT_EQ(Object(json.substr(1, json.size() - 2)), PartnerBody(R"("Blocked":true)")) << json;
}

// Every canned kind (partner, multiabonent group, referenced group, selector, proxy): a change
// names the connection and all its ends by id and type, as the fixture holds them, and carries
// only the edited key; the subtype data is never sent back.
TEST(IcomChangeRequestsTest, EveryKindOfConnectionNamesItselfAndAllItsEnds) {
  const QJsonArray fixture =
      QJsonDocument::fromJson(QByteArray::fromStdString(test::RestFixture("tol_intercom_connections.json"))).array();
  // Also keeps the loop from being skipped unnoticed, as a fixture that cannot be parsed gives an
  // empty array. The number has to change with the fixture.
  ASSERT_EQ(fixture.size(), 5);
  for (const QJsonValue& one : fixture) {
    const QJsonObject rest = one.toObject();
    const QString id = rest.value("Id").toString();
    SCOPED_TRACE(id.toStdString());
    QJsonArray ends;
    for (const QJsonValue& end : rest.value("Abonents").toArray())
      ends.append(
          QJsonObject{{"AbonentId", end.toObject().value("AbonentId")}, {"Type", end.toObject().value("Type")}});
    // Builds a whole body from the changed connection keys and, for one end, additional record
    // keys. `member` must be a valid index even when `memberKeys` is empty, since that record is
    // taken out and put back in any case.
    const auto expected = [&](const QJsonObject& changed, std::size_t member = 0, const QJsonObject& memberKeys = {}) {
      QJsonObject body = changed;
      body["Id"] = id;
      body["ConnectionType"] = rest.value("ConnectionType");
      body["CustomAttributeValues"] = QJsonObject();
      // A copy, so that keys added for one call do not stay in `ends` for the next. toObject()
      // gives a copy as well, hence the write back after the loop.
      QJsonArray named = ends;
      QJsonObject record = named[static_cast<qsizetype>(member)].toObject();
      for (auto key = memberKeys.begin(); key != memberKeys.end(); ++key) record[key.key()] = key.value();
      named[static_cast<qsizetype>(member)] = record;
      body["Abonents"] = named;
      return body;
    };
    const std::wstring wide = id.toStdWString();

    Connection edited(wide.c_str(), false);
    edited.object->setDescription("Edited");
    ASSERT_NE(edited.object->applyChanges(false), -1);
    EXPECT_EQ(Object(edited.Body()), expected({{"Description", "Edited"}})) << edited.Body();

    Connection blocked(wide.c_str(), false);
    ASSERT_NE(blocked.object->setApplyBlocked(!blocked.object->blocked()), -1);
    const std::string& json = blocked.editor.rest.calls.back().json;
    // Sending at once leaves the object's own `blocked` as it was, so negating it after the call
    // still gives the value that was sent.
    EXPECT_EQ(Object(json.substr(1, json.size() - 2)), expected({{"Blocked", !blocked.object->blocked()}})) << json;

    // The last end's role at once: only that end's record carries it.
    Connection role(wide.c_str(), false);
    const std::size_t last = role.entry->members.size() - 1;
    IcomAbonentObject* end = role.Member(last);
    // Picks a role the end does not have, so that the request is a real change: Program becomes
    // Reporter, anything else becomes Program.
    const IntercomRole other = end->role() == IntercomRole::Program ? IntercomRole::Reporter : IntercomRole::Program;
    // The member is not linked and its role still goes out, whereas setRole followed by
    // applyChanges sends nothing for an unlinked member.
    ASSERT_NE(end->setApplyRole(other), -1);
    const std::string& roleJson = role.editor.rest.calls.back().json;
    EXPECT_EQ(Object(roleJson.substr(1, roleJson.size() - 2)),
              expected({}, last, {{"Role", other == IntercomRole::Program ? "Program" : "Reporter"}}))
        << roleJson;
  }
}

// A number QML hands a property outside its enumeration is no edit: the copy keeps its value,
// nothing is announced or marked, and the apply sends nothing (the map would send its default).
TEST(IcomChangeRequestsTest, ANumberOutsideItsEnumerationIsNoEdit) {
  const auto outside = [](auto e) { return static_cast<decltype(e)>(999); };
  using C = IcomConnectionObject;
  const std::pair<const char*, std::function<void(C&)>> connectionCases[] = {
      {"source transmission", [&](C& o) { o.setSourceTransmissionMode(outside(SourceTransmissionMode{})); }},
      {"IGS default", [&](C& o) { o.setIgsDefaultMode(outside(IntercomOperationMode{})); }},
      {"conference", [&](C& o) { o.setTelHybridConferenceMode(outside(TelHybridConferenceMode{})); }},
      {"auto hang-up", [&](C& o) { o.setTelHybridCallAutoHangup(outside(TelephoneHybridCallAutoHangup{})); }},
      {"air switch", [&](C& o) { o.setTelHybridAirSwitchMode(outside(TelephoneHybridAirSwitchMode{})); }},
  };
  for (const auto& [what, edit] : connectionCases) {
    SCOPED_TRACE(what);
    Connection f(L"conn-0001");
    // Copied by value before the edit; a reference could follow the object and end up compared
    // with itself.
    const IcomConnectionConfig before = f.object->copy();
    // The spy is created before the edit and read after the apply, so a signal from either step
    // would be counted.
    QSignalSpy modified(f.object, &TolEditableObject::modifiedChanged);
    edit(*f.object);
    EXPECT_TRUE(f.object->copy() == before);
    EXPECT_FALSE(f.object->modified());
    EXPECT_EQ(f.object->applyChanges(false), -1);
    EXPECT_TRUE(f.Body().empty()) << f.Body();
    EXPECT_EQ(modified.count(), 0);
  }
  using M = IcomAbonentObject;
  const std::pair<const char*, std::function<void(M&)>> memberCases[] = {
      {"connection state", [&](M& o) { o.setConnectionState(outside(IntercomConnectionState{})); }},
      {"operation mode", [&](M& o) { o.setOperationMode(outside(IntercomOperationMode{})); }},
      {"role", [&](M& o) { o.setRole(outside(IntercomRole{})); }},
      {"tap mode", [&](M& o) { o.setTapMode(outside(IntercomTapMode{})); }},
      {"vox mode", [&](M& o) { o.setVoxMode(outside(IntercomVoxMode{})); }},
      {"speak control", [&](M& o) { o.setSpeakControlMode(outside(IntercomSpeakControlMode{})); }},
      {"state control", [&](M& o) { o.setStateControlMode(outside(IntercomStateControlMode{})); }},
  };
  for (const auto& [what, edit] : memberCases) {
    SCOPED_TRACE(what);
    Connection f(L"conn-0001");
    IcomAbonentObject* member = f.Member(0);
    // A member's editable values lie in two places, the state and the config (the role is in the
    // config), so both are kept and compared.
    const SlotIntercomInfo state = member->state();
    const IntercomAbonentConfig config = member->config();
    edit(*member);
    EXPECT_TRUE(member->state() == state);
    EXPECT_TRUE(member->config() == config);
    EXPECT_FALSE(member->modified());
    EXPECT_EQ(member->applyChanges(false), -1);
    EXPECT_TRUE(f.Body().empty()) << f.Body();
  }
  // A free member's slot type.
  Connection group(L"conn-0002");
  IcomAbonentObject* free = group.Member(1);
  const EFreeChannelSlotType type = free->freeChannelSlotType();
  QSignalSpy typeSignal(free, &IcomAbonentObject::freeChannelSlotTypeChanged);
  free->setFreeChannelSlotType(outside(EFreeChannelSlotType{}));
  EXPECT_EQ(free->freeChannelSlotType(), type);
  EXPECT_EQ(typeSignal.count(), 0);
  EXPECT_EQ(free->applyChanges(false), -1);
  EXPECT_TRUE(group.Body().empty()) << group.Body();
}

}  // namespace
