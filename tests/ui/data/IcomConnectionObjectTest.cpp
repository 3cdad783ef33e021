// The connection object: each property group's set, equal set, reset and whole reset (the
// auto-mute flag and every role mute included); refused applies; the invalid object; custom
// attributes of groups; the two flags it sends at once; and the telephone-hybrid group test.
#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <vector>

#include "ui/data/EntryBuilders.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/fakes/FakeUiData.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolvaneCommon::Ui;
using C = IcomConnectionConfig;

struct Fixture {
  // The id must be one of the fixture's, since `entry` is dereferenced after the loop. The members
  // have no abonent behind them here; a test that needs one links it itself.
  explicit Fixture(const wchar_t* connectionId = L"conn-0001") {
    test::App();
    for (const auto& rest : test::FixtureConnections())
      if (rest.Id == std::wstring(connectionId)) entry = test::MakeConnection(rest);
    entry->customAttributeValues = {"Studio 1", "Morning"};
    object = entry->GetObject(editor);
  }
  // The entry goes before `editor`, which is destroyed after this body. ProcessUntil then runs to
  // its own limit, as the predicate is false at every call.
  ~Fixture() {
    entry.reset();
    test::ProcessUntil([] { return false; });
  }
  // The entry's values, which play the part of the server's state. Writing here by hand sends the
  // object no notification, so its copy and `modified` stay as they were until something compares
  // or reloads them.
  IcomConnectionConfig& Stored() { return entry->record.config; }
  test::FakeUiDataEditor editor;
  std::unique_ptr<IcomConnectionEntry> entry;
  IcomConnectionObject* object = nullptr;
};

// Derives a different value: an int of -20 becomes -25, a string gets " B" at the end. An
// enumeration property has a type id of its own, falls to the default and gives an invalid
// QVariant, so its row must name `other` itself.
QVariant Other(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool: return !value.toBool();
    case QMetaType::Int: return value.toInt() - 5;
    case QMetaType::QString: return value.toString() + QStringLiteral(" B");
    default: return {};
  }
}

// One `reset` may cover more than one property: the flag and the level of a role's mute share
// theirs.
struct PropertyCase {
  QString property;
  std::function<void(IcomConnectionObject&)> reset;
  QVariant other;  // null: derived from the current value
};

std::vector<PropertyCase> PropertyRows() {
  using O = IcomConnectionObject;
  std::vector<PropertyCase> rows = {
      {"name", [](O& o) { o.resetName(); }, {}},
      {"description", [](O& o) { o.resetDescription(); }, {}},
      {"blocked", [](O& o) { o.resetBlocked(); }, {}},
      {"autoMuteEnabled", [](O& o) { o.resetAutoMuteEnabled(); }, {}},
      {"automationId", [](O& o) { o.resetAutomationId(); }, {}},
      {"sourceTransmissionMode", [](O& o) { o.resetSourceTransmissionMode(); },
       QVariant::fromValue(SourceTransmissionMode::ToAll)},
      {"igsDefaultMode", [](O& o) { o.resetIgsDefaultMode(); },
       QVariant::fromValue(IntercomOperationMode::OffListenDialog)},
      {"telHybridConferenceMode", [](O& o) { o.resetTelHybridConferenceMode(); },
       QVariant::fromValue(TelHybridConferenceMode::On)},
      {"telHybridCallAutoHangup", [](O& o) { o.resetTelHybridCallAutoHangup(); },
       QVariant::fromValue(TelephoneHybridCallAutoHangup::On)},
      {"telHybridAirSwitchMode", [](O& o) { o.resetTelHybridAirSwitchMode(); },
       QVariant::fromValue(TelephoneHybridAirSwitchMode::Auto)},
      {"isIfbDestination", [](O& o) { o.resetIsIfbDestination(); }, {}},
      {"showLastActiveAbonentInGroup", [](O& o) { o.resetShowLastActiveAbonentInGroup(); }, {}},
      {"ignoreIgsAsLastActiveEnabled", [](O& o) { o.resetIgnoreIgsAsLastActiveEnabled(); }, {}},
  };
  // The position in this list is the role number passed to resetRoleMute, so the order must match
  // IcomConnectionConfig's numbering, and every number below MuteRoleCount needs a name. Role 3
  // gives enableIgsRoleMute and, once its first letter is lowered, igsRoleMuteValueDb.
  const char* roles[] = {"Master", "ReplicationMaster", "Program", "Igs", "Igo", "Ige", "Igd", "Th"};
  for (int role = 0; role < C::MuteRoleCount; ++role) {
    QString name = QString::fromLatin1(roles[role]);
    const auto reset = [role](O& o) { o.resetRoleMute(role); };
    rows.push_back({QStringLiteral("enable%1RoleMute").arg(name), reset, {}});
    name[0] = name[0].toLower();
    rows.push_back({QStringLiteral("%1RoleMuteValueDb").arg(name), reset, {}});
  }
  return rows;
}

TEST(IcomConnectionObjectTest, PropertyGroupsSetAndReset) {
  for (const PropertyCase& row : PropertyRows()) {
    SCOPED_TRACE(row.property.toStdString());
    Fixture f;
    IcomConnectionObject& o = *f.object;
    const QByteArray name = row.property.toLatin1();
    const QMetaProperty meta = o.metaObject()->property(o.metaObject()->indexOfProperty(name));
    ASSERT_TRUE(meta.isValid() && meta.isWritable() && meta.hasNotifySignal());
    const QVariant stored = o.property(name);
    const QVariant other = row.other.isValid() ? row.other : Other(stored);
    ASSERT_TRUE(other.isValid());
    // QSignalSpy takes the text that the SIGNAL() macro makes, which is the signature with "2" in
    // front. The signal is known only at run time here, so the prefix is added by hand.
    QSignalSpy changed(&o, QByteArray("2") + meta.notifySignal().methodSignature());

    o.setProperty(name, stored);  // equal value
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(o.modified());

    ASSERT_TRUE(o.setProperty(name, other));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(o.property(name), stored);
    EXPECT_TRUE(o.modified());
    // The fixture is new for each row, so this is the fake's first request and its id is 1.
    EXPECT_EQ(o.applyChanges(false), 1);
    EXPECT_EQ(f.editor.Last("ChangeIcomConnection")->entry, f.entry.get());

    row.reset(o);  // back to the entry's value, with one signal
    EXPECT_EQ(o.property(name), stored);
    EXPECT_EQ(changed.count(), 2);
    // The value already equals the entry's, so this reset must emit nothing and the count stays at
    // 2: one from the edit, one from the first reset.
    row.reset(o);
    EXPECT_EQ(changed.count(), 2);
    o.checkModified();
    EXPECT_FALSE(o.modified());

    // The entry takes the edit (a notification); the copy then matches it.
    o.setProperty(name, other);
    IcomConnectionConfig saved = o.copy();
    f.Stored() = saved;
    o.checkModified();
    EXPECT_FALSE(o.modified());

    // The whole reset brings every edited value back, so `modified` is never false over an edit.
    o.setProperty(name, stored);
    // The entry now holds `other`, so the value the test began with counts as an edit, and
    // resetChanges must bring back `other`. That shows that it reads the entry as it is now, not
    // as it was when the object was made.
    ASSERT_TRUE(o.modified());
    o.resetChanges();
    EXPECT_FALSE(o.modified());
    EXPECT_EQ(o.property(name), other);
    EXPECT_TRUE(o.copy() == f.entry->record.config);
  }
}

TEST(IcomConnectionObjectTest, NameAndDescriptionDropLineBreaks) {
  Fixture f;
  QSignalSpy changed(f.object, SIGNAL(nameChanged()));
  // The fixture's name is "Director - Studio", so the text equals it once the break has become a
  // space.
  f.object->setName("Director -\nStudio");  // a break reads as one space: the same name
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(f.object->modified());
  // "\r\n" counts as one break and gives one space, not two.
  f.object->setDescription("Main\r\ntalkback two");
  EXPECT_EQ(f.object->description(), QStringLiteral("Main talkback two"));
}

TEST(IcomConnectionObjectTest, ResetChangesWithoutEditsReloadsNothing) {
  Fixture f;
  // Changed without telling the object. With nothing edited, resetChanges does not copy the entry,
  // so the object keeps its old name.
  f.Stored().name = "renamed on the server";
  QSignalSpy changed(f.object, SIGNAL(nameChanged()));
  f.object->resetChanges();
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(f.object->name(), QStringLiteral("Director - Studio"));
}

TEST(IcomConnectionObjectTest, ARefusedApplyDropsTheEditsOnlyForItsOwnRequest) {
  // `failedOffset` is added to the request's own id: 0 reports the failure of this very request, 1
  // that of another one.
  struct Case {
    const char* name;
    bool resetOnFailure;
    int failedOffset;
    bool stillModified;
  };
  const Case cases[] = {
      {"reset, own id", true, 0, false}, {"reset, other id", true, 1, true}, {"keep, own id", false, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.object->setEnableIgsRoleMute(!f.object->enableIgsRoleMute());
    f.object->setAutoMuteEnabled(!f.object->autoMuteEnabled());
    const int id = f.object->applyChanges(c.resetOnFailure);
    // Emitted by hand as the server's refusal. The edits are dropped only if the id matches and
    // the apply was called with true.
    emit f.editor.bridge.requestFailed(id + c.failedOffset, "t", "d");
    EXPECT_EQ(f.object->modified(), c.stillModified);
    // Checked beside the flag so that the two cannot drift apart: a false flag over a copy that
    // still differs from the entry would hide an edit.
    EXPECT_EQ(f.object->copy() == f.entry->record.config, !c.stillModified);
  }
}

TEST(IcomConnectionObjectTest, CustomAttributesBelongToGroupsOnly) {
  Fixture partner;
  EXPECT_EQ(partner.object->customAttributesModel(), nullptr);

  Fixture group(L"conn-0002");
  QStringListModel* model = group.object->customAttributesModel();
  ASSERT_NE(model, nullptr);
  model->setData(model->index(1), "Night");
  EXPECT_TRUE(group.object->modified());
  group.object->resetChanges();
  EXPECT_EQ(model->stringList(), group.entry->customAttributeValues);
  EXPECT_FALSE(group.object->modified());
}

TEST(IcomConnectionObjectTest, TheFlagsSentAtOnceLeaveTheCopy) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> prepare;
    std::function<int(IcomConnectionObject&)> run;
    const char* field;  // null: nothing goes to the server
  };
  // `prepare` runs after the object has made its copy, so it sets the entry's value alone. The
  // setters compare with the entry: in the third row the copy still says not blocked, but the
  // entry is already blocked, and nothing is sent.
  const Case cases[] = {
      {"block", [](Fixture& f) { f.Stored().blocked = false; },
       [](IcomConnectionObject& o) { return o.setApplyBlocked(true); }, "\"Blocked\":true"},
      {"unblock", [](Fixture& f) { f.Stored().blocked = true; },
       [](IcomConnectionObject& o) { return o.setApplyBlocked(false); }, "\"Blocked\":false"},
      {"already blocked on the server though not in the copy", [](Fixture& f) { f.Stored().blocked = true; },
       [](IcomConnectionObject& o) { return o.setApplyBlocked(true); }, nullptr},
      {"auto-mute on", [](Fixture& f) { f.Stored().autoMuteEnabled = false; },
       [](IcomConnectionObject& o) { return o.setApplyAutoMuteEnabled(true); }, "\"AutoMuteEnabled\":true"},
      {"auto-mute unchanged", [](Fixture& f) { f.Stored().autoMuteEnabled = true; },
       [](IcomConnectionObject& o) { return o.setApplyAutoMuteEnabled(true); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.prepare(f);
    const IcomConnectionConfig before = f.object->copy();
    const int id = c.run(*f.object);
    EXPECT_TRUE(f.object->copy() == before);
    EXPECT_FALSE(f.object->modified());
    if (!c.field) {
      EXPECT_EQ(id, -1);
      EXPECT_TRUE(f.editor.rest.calls.empty());
      continue;
    }
    ASSERT_EQ(f.editor.rest.calls.size(), 1u);
    EXPECT_NE(id, -1);
    const std::string& json = f.editor.rest.calls[0].json;
    EXPECT_EQ(f.editor.rest.calls[0].name, "ChangeTolIntercomConnections");
    EXPECT_NE(json.find(c.field), std::string::npos) << json;
    EXPECT_NE(json.find("conn-0001"), std::string::npos) << json;
    EXPECT_NE(json.find("kp416s-02.01"), std::string::npos) << json;  // the members are named
  }
}

TEST(IcomConnectionObjectTest, TelephoneHybridGroupNeedsAGroupWithBothRoles) {
  struct Case {
    const char* name;
    const wchar_t* connection;
    bool withRoles;
    bool expected;
  };
  const Case cases[] = {
      {"group with both roles", L"conn-0002", true, true},
      {"group without them", L"conn-0002", false, false},
      {"partner connection with both roles", L"conn-0004", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.connection);
    if (c.withRoles) {
      // Written into the entry after the object was made, so isTelHybridGroup has to answer from
      // the members as they are at the call. The pair is TelephoneHybridAir on one member and
      // Reporter on another, so a connection used with roles needs two members.
      f.entry->members[0].info.config.role = IntercomRole::TelephoneHybridAir;
      f.entry->members[1].info.config.role = IntercomRole::Reporter;
    }
    EXPECT_EQ(f.object->isTelHybridGroup(), c.expected);
  }
  Fixture empty(L"conn-0002");
  empty.entry->members.clear();
  EXPECT_FALSE(empty.object->isTelHybridGroup());
  EXPECT_EQ(empty.object->abonentsCount(), 0);
}

TEST(IcomConnectionObjectTest, EntryValuesAndTheInvalidObject) {
  Fixture f;
  EXPECT_EQ(f.object->id(), QStringLiteral("conn-0001"));
  EXPECT_EQ(f.object->userCreated(), QStringLiteral("admin"));
  EXPECT_EQ(f.object->commutationType(), IntercomCommutationType::Voder);
  EXPECT_EQ(f.object->getAbonentIds(), (QSet<QString>{"kp412-01.03", "kp416s-02.01"}));
  EXPECT_EQ(f.object->abonentsCount(), 2);

  f.object->setName("kept");
  // The edit made just before stays in the copy, while the values read from the entry fall back to
  // empty or default ones. `modified` turns false in spite of the edit.
  f.object->SetValid(false, false);
  EXPECT_EQ(f.object->name(), QStringLiteral("kept"));
  EXPECT_TRUE(f.object->id().isEmpty());
  EXPECT_TRUE(f.object->userCreated().isEmpty());
  EXPECT_EQ(f.object->entryPtr(), 0u);
  EXPECT_EQ(f.object->commutationType(), IntercomCommutationType::Intercom);
  EXPECT_FALSE(f.object->modified());
  EXPECT_EQ(f.object->abonentsCount(), 0);
  EXPECT_TRUE(f.object->getAbonentIds().isEmpty());
  EXPECT_EQ(f.object->applyChanges(true), -1);
  // The value asked for differs from the stored one, so -1 comes from the object being invalid and
  // not from the value being unchanged.
  EXPECT_EQ(f.object->setApplyBlocked(!f.Stored().blocked), -1);
  EXPECT_EQ(f.object->setApplyAutoMuteEnabled(!f.Stored().autoMuteEnabled), -1);
  f.object->applyConnectionAndAbonentsChanges();
  f.object->removeConnection();
  EXPECT_TRUE(f.editor.changes.empty());
  EXPECT_TRUE(f.editor.rest.calls.empty());
}

TEST(IcomConnectionObjectTest, ApplyWithMembersAndRemoveGoToTheEditor) {
  Fixture f;
  f.object->applyConnectionAndAbonentsChanges();  // nothing changed: nothing goes
  f.object->setName("Other");
  f.object->applyConnectionAndAbonentsChanges();
  f.object->removeConnection();
  // The first name appears twice because the object calls the editor even without a change; that
  // call is recorded with id -1, which marks that nothing was sent.
  EXPECT_EQ(f.editor.calls,
            (QStringList{"ChangeIcomConnectionWithMembers", "ChangeIcomConnectionWithMembers", "RemoveConnection"}));
  EXPECT_EQ(f.editor.changes[0].id, -1);
  EXPECT_EQ(f.editor.Last("RemoveConnection")->entry, f.entry.get());
}

// A connection holds a SIP line when any member's abonent is on a SIP gateway; unlinked members
// count for nothing.
TEST(IcomConnectionObjectTest, ASipLineAmongTheMembers) {
  const struct {
    const char* name;
    const wchar_t* first;   // the device of the first member's abonent; null: not linked
    const wchar_t* second;  // the same for the second member
    bool answer;
  } rows[] = {
      {"no member linked", nullptr, nullptr, false},
      {"panels only", L"KP408-7", L"KP416S-1", false},
      {"first on a SIP gateway", L"SIP-1", L"KP408-7", true},
      {"second on a SIP gateway", L"KP408-7", L"SIP-1", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f;
    auto devices = test::FixtureDevices();
    std::vector<std::unique_ptr<DeviceEntry>> owners;
    const wchar_t* ids[] = {row.first, row.second};
    for (std::size_t i = 0; i < 2; ++i) {
      if (!ids[i]) continue;
      owners.push_back(test::MakeDevice(test::FixtureDevice(devices, ids[i])));
      test::LinkMember(owners.back()->abonents.front(), f.entry->members[i], IntercomIoMode::Io);
    }
    EXPECT_EQ(f.object->containSipAbonent(), row.answer);
    // Matters for the rows that answered true: the links are still there, but an invalid object no
    // longer counts them.
    f.object->SetValid(false, false);
    EXPECT_FALSE(f.object->containSipAbonent());
    // `owners` is declared after `f` and so is destroyed before it. Dropping the entry here makes
    // sure the linked members go before the devices.
    f.entry.reset();
  }
}

}  // namespace

// The phone book is edited through its list object in the copy: an edit marks the connection
// modified by comparison, Apply sends only the numbers, without the empty ones, and Reset brings
// the stored list back into the rows.
TEST(IcomConnectionObjectTest, PhoneBookEditsGoThroughItsListObject) {
  Fixture f;
  SipNumbersObject* book = f.object->sipNumbersObj();
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->withDefault());
  // Doubles as the index of the first added row, as rows count from 0.
  const qsizetype stored = static_cast<qsizetype>(f.Stored().sipNumbers.size());
  EXPECT_EQ(book->sipValues().size(), stored);
  EXPECT_FALSE(f.object->modified());

  book->addSipValue();
  EXPECT_TRUE(f.object->modified());
  book->setSipValue(QStringLiteral("+4930\n\n123"), static_cast<int>(stored));
  book->addSipValue();  // left empty: never sent
  // Both new rows are still there: the empty one is dropped at the apply, not while editing.
  ASSERT_EQ(book->sipValues().size(), stored + 2);
  EXPECT_EQ(book->sipValues()[stored].toMap()[QStringLiteral("value")].toString(), QStringLiteral("+4930 123"));

  const std::size_t before = f.editor.changes.size();
  f.object->applyChanges(false);
  ASSERT_EQ(f.editor.changes.size(), before + 1);
  const std::string& json = f.editor.changes.back().json;
  EXPECT_NE(json.find("+4930 123"), std::string::npos) << json;
  EXPECT_EQ(json.find("\"Name\""), std::string::npos) << json;
  EXPECT_EQ(book->sipValues().size(), stored + 1);  // the empty row is gone from the rows too

  // The fake did not store the request, so the entry still has its first list and the added number
  // goes too.
  f.object->resetChanges();
  EXPECT_EQ(book->sipValues().size(), stored);
  EXPECT_FALSE(f.object->modified());

  // An edit undone by hand leaves nothing modified.
  book->addSipValue();
  book->deleteSipValue(static_cast<int>(stored));
  EXPECT_FALSE(f.object->modified());
}
