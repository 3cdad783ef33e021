// The connection member object: each value's set, equal set, reset and whole reset; the
// connection state an operation-mode change forces; the free-channel type and slot name rules;
// the member fields it sends at once; and the invalid object.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "intercom/OperationMode.h"
#include "support/TestEnvironment.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/ObjectTestSupport.h"
#include "ui/data/SlotObjects.h"
#include "ui/data/fakes/FakeUiData.h"
#include "uicommon/UiEnumMaps.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolvaneCommon::Ui;

// A member of a fixture connection with its intercom state on an abonent's key (`linked`), or
// without one.
struct Fixture {
  // The connection id has to be one of the fixture connections and memberIndex within its members,
  // because member is dereferenced after the loop. With linked false no device is built and
  // deviceId goes unused.
  explicit Fixture(const wchar_t* connectionId = L"conn-0001", std::size_t memberIndex = 0, bool linked = true,
                   const wchar_t* deviceId = L"KP408-7") {
    // The engine is created here and not in a member initializer, since a QJSEngine needs the
    // application object to exist first.
    test::App();
    engine = std::make_unique<QJSEngine>();
    for (const auto& rest : test::FixtureConnections())
      if (rest.Id == std::wstring(connectionId)) {
        connection = test::MakeConnection(rest);
        member = &connection->members[memberIndex];
        if (linked) {
          auto devices = test::FixtureDevices();
          device = test::MakeDevice(test::FixtureDevice(devices, deviceId));
          // The key is the first abonent of the device, linked with the Io mode. The link comes
          // before SetFrom below because the intercom info written there must already exist.
          test::LinkMember(device->abonents.front(), *member, IntercomIoMode::Io);
          // Fills the key's state from the connection's fixture record, so that Stored() returns
          // known values such as the Dialog state the tests start from.
          member->intercomInfo->info.SetFrom(rest.Abonents[memberIndex]);
        }
      }
    // Asked for after the linking, so the object first sees the member with its key. The editor
    // passed here is the fake whose recorded changes and calls the tests read.
    object = member->GetObject(editor);
    engine->newQObject(object);  // QML holds it, so the entry hands out this one from now on
  }
  // The body runs before the fields are destroyed, so the entries go while the engine still lives.
  // The fields then go in reverse order of declaration: the engine first and the editor last,
  // which keeps the editor there for whatever still refers to it.
  ~Fixture() {
    connection.reset();
    device.reset();
    others.clear();
    // The condition is never true, so it cannot end the wait; the call is there to let the event
    // loop run after the entries are gone.
    test::ProcessUntil([] { return false; });
  }
  // Needs a linked member: the intercom info is dereferenced without a check, so a fixture built
  // with linked false must not come here.
  SlotIntercomInfo& Stored() { return member->intercomInfo->info; }
  // Puts `target` on the first abonent of another fixture device (one is given to a device that
  // has none), a DECT abonent with the given type.
  void LinkOther(IcomAbonentEntry* target, const wchar_t* deviceId, DectAbonentType dectType) {
    auto devices = test::FixtureDevices();
    RestApi::Device rest = test::FixtureDevice(devices, deviceId);
    // The borrowed abonent is renamed to its new device. For a device with the id X it gets the
    // DeviceId X and the id X.01, so it does not carry the panel's ids along.
    if (rest.Abonents.empty()) {
      rest.Abonents.push_back(test::FixtureDevice(devices, L"KP408-7").Abonents.front());
      rest.Abonents.back().DeviceId = rest.Id;
      rest.Abonents.back().Id = rest.Id + L".01";
    }
    // The device has to outlive the link, so the fixture keeps it. The vector holds pointers, so a
    // later push_back leaves the abonents of earlier devices where they are.
    others.push_back(test::MakeDevice(rest));
    AbonentEntry& abonent = others.back()->abonents.front();
    // dectType counts only for an abonent whose specific config is the DECT one; for other kinds
    // the argument is ignored.
    if (auto* dect = std::get_if<AbonentDectSpecific>(&abonent.abonent.config.specific))
      dect->dectAbonentType = dectType;
    // Drops the link to the old key first, so that the member is not on two keys when it is linked
    // again.
    target->intercomInfo.reset();
    test::LinkMember(abonent, *target, IntercomIoMode::Io);
  }
  test::FakeUiDataEditor editor;
  std::unique_ptr<DeviceEntry> device;
  std::vector<std::unique_ptr<DeviceEntry>> others;
  std::unique_ptr<IcomConnectionEntry> connection;
  IcomAbonentEntry* member = nullptr;
  IcomAbonentObject* object = nullptr;
  std::unique_ptr<QJSEngine> engine;  // after the application; gone before the entries' objects
};

TEST(IcomAbonentObjectTest, ValuesSetAndReset) {
  const char* properties[] = {"connectionState",
                              "inGain",
                              "outGain",
                              "role",
                              "tapMode",
                              "voxMode",
                              "speakControlMode",
                              "stateControlMode",
                              "missedCallIndicationEnabled",
                              "incomingCallIndicationEnabled",
                              "activeConnectionIndicationEnabled",
                              "partnerSignalDependentStateIndication"};
  // Each property gets a fixture of its own, so an edit or a signal from one cannot show up in the
  // counts of the next.
  for (const char* name : properties) {
    SCOPED_TRACE(name);
    Fixture f;
    IcomAbonentObject& o = *f.object;
    const QMetaProperty meta = o.metaObject()->property(o.metaObject()->indexOfProperty(name));
    // A misspelt name gives the index -1 and with it an invalid property, so the test stops here
    // instead of comparing empty values.
    ASSERT_TRUE(meta.isValid() && meta.isWritable() && meta.hasNotifySignal());
    // Builds the reset method's name: for inGain, "reset" plus the name is "resetinGain", and
    // raising the character at index 5 gives "resetInGain".
    QByteArray reset = QByteArray("reset") + name;
    reset[5] = static_cast<char>(QChar::toUpper(static_cast<char32_t>(reset[5])));
    const QVariant stored = o.property(name);
    // An undefined state or mode is nothing the server takes: the member refuses it.
    const QVariant other = test::OtherValue(meta, stored, "Undefined");
    ASSERT_TRUE(other.isValid());
    // The digit 2 is what the SIGNAL() macro puts before a signature. Adding it by hand lets the
    // spy take a signal that is known only at run time.
    QSignalSpy changed(&o, QByteArray("2") + meta.notifySignal().methodSignature());

    // Writing the stored value back must be silent: no signal and no modified flag.
    o.setProperty(name, stored);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(o.modified());
    ASSERT_TRUE(o.setProperty(name, other));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(o.property(name), stored);
    EXPECT_TRUE(o.modified());
    // Applying hands the change to the editor but leaves the stored value as it was, which is why
    // the reset below still finds the old value and signals a second time.
    EXPECT_EQ(o.applyChanges(false), 1);
    EXPECT_EQ(f.editor.Last("ChangeIcomAbonent")->entry, f.member);

    ASSERT_TRUE(QMetaObject::invokeMethod(&o, reset.constData()));
    EXPECT_EQ(o.property(name), stored);
    EXPECT_EQ(changed.count(), 2);
    // A second reset has nothing left to undo, so the count stays at 2.
    ASSERT_TRUE(QMetaObject::invokeMethod(&o, reset.constData()));
    EXPECT_EQ(changed.count(), 2);
    // The comparison is asked for explicitly before the flag is read, so the test does not rely on
    // a single value's reset to clear the flag by itself.
    o.checkModified();
    EXPECT_FALSE(o.modified());

    // The same edit again, now taken back by the whole reset, which needs no checkModified. The
    // last two lines compare the complete state and config, so a reset that disturbed another
    // value would show too.
    o.setProperty(name, other);
    o.resetChanges();
    EXPECT_FALSE(o.modified());
    EXPECT_EQ(o.property(name), stored);
    EXPECT_TRUE(o.state() == f.Stored());
    EXPECT_TRUE(o.config() == f.member->info.config);
  }
}

TEST(IcomAbonentObjectTest, AnOperationModeKeepsTheConnectionStateAllowed) {
  using TolvaneCommon::IsConnectionStateAllowed;
  // Backward turns a Ui enum value into the core one that the rule functions take; Forward goes
  // the other way.
  const auto core = [](IntercomOperationMode mode) { return IntercomOperationModeConv.Backward(mode); };
  const auto coreState = IntercomConnectionStateConv.Backward(IntercomConnectionState::Dialog);
  // Pins what the cases rest on: Dialog is forbidden under OffListen and allowed under
  // ListenDialog. If the core rules change, the test stops here and not at a puzzling signal
  // count.
  ASSERT_FALSE(IsConnectionStateAllowed(core(IntercomOperationMode::OffListen), coreState));
  ASSERT_TRUE(IsConnectionStateAllowed(core(IntercomOperationMode::ListenDialog), coreState));
  struct Case {
    IntercomOperationMode mode;
    bool stateForced;
  };
  const Case cases[] = {{IntercomOperationMode::OffListen, true}, {IntercomOperationMode::ListenDialog, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Fixture f;
    ASSERT_EQ(f.object->connectionState(), IntercomConnectionState::Dialog);
    QSignalSpy stateChanged(f.object, SIGNAL(connectionStateChanged()));
    QSignalSpy allowedChanged(f.object, SIGNAL(allowedConnectionStatesChanged()));
    // With OffListen the starting state Dialog is not allowed, so the object moves to that mode's
    // default state and signals once. With ListenDialog the state stays Dialog and its signal
    // count stays 0.
    f.object->setOperationMode(c.mode);
    EXPECT_EQ(stateChanged.count(), c.stateForced ? 1 : 0);
    const IntercomConnectionState expected =
        c.stateForced ? IntercomConnectionStateConv.Forward(TolvaneCommon::GetDefaultConnectionState(core(c.mode)))
                      : IntercomConnectionState::Dialog;
    EXPECT_EQ(f.object->connectionState(), expected);
    // The set of allowed states is announced once in both cases, whether or not the current state
    // had to move.
    EXPECT_EQ(allowedChanged.count(), 1);
    // The rule behind the forcing: after a mode change the current state is among the allowed
    // ones.
    EXPECT_TRUE(f.object->allowedConnectionStates().contains(f.object->connectionState()));
    EXPECT_TRUE(f.object->modified());
  }
}

TEST(IcomAbonentObjectTest, FreeChannelTypeOnlyWithoutSlotPositions) {
  Fixture onSlots;  // slots 4 and 12
  QSignalSpy ignored(onSlots.object, SIGNAL(freeChannelSlotTypeChanged()));
  // The member has slot positions, so the setter drops the value without a signal or a
  // modification.
  onSlots.object->setFreeChannelSlotType(EFreeChannelSlotType::Invisible);
  EXPECT_EQ(ignored.count(), 0);
  EXPECT_FALSE(onSlots.object->modified());

  Fixture free(L"conn-0002", 1);  // an invisible free channel slot
  ASSERT_EQ(free.object->freeChannelSlotType(), EFreeChannelSlotType::Invisible);
  QSignalSpy changed(free.object, SIGNAL(freeChannelSlotTypeChanged()));
  free.object->setFreeChannelSlotType(EFreeChannelSlotType::Invisible);  // stored again, still heard
  EXPECT_EQ(changed.count(), 1);
  free.object->setFreeChannelSlotType(EFreeChannelSlotType::Temporary);
  EXPECT_TRUE(free.object->modified());
  free.object->resetChanges();
  EXPECT_EQ(free.object->freeChannelSlotType(), EFreeChannelSlotType::Invisible);

  // A reset over another edit still announces the unchanged type, once; an unmodified member's
  // reset announces nothing.
  free.object->setRole(IntercomRole::Program);
  // The edits above also signalled, so the count starts again from 0. The first reset brings it to
  // 1, though only the role was edited, and the second leaves it there because nothing is modified
  // any more.
  changed.clear();
  free.object->resetChanges();
  EXPECT_EQ(changed.count(), 1);
  free.object->resetChanges();
  EXPECT_EQ(changed.count(), 1);
}

// The slot name counts as changed only while it differs from the stored one.
TEST(IcomAbonentObjectTest, ASlotNameEditIsComparedWithTheStoredName) {
  Fixture f;
  const QString name = f.object->slotName();
  f.object->setSlotName("Floor");
  EXPECT_TRUE(f.object->modified());
  // Typing the old name again clears the flag within the setter itself; no checkModified or reset
  // is needed.
  f.object->setSlotName(name);
  EXPECT_FALSE(f.object->modified());
  f.object->setSlotName("Floor");
  f.object->resetChanges();
  EXPECT_FALSE(f.object->modified());
  EXPECT_EQ(f.object->slotName(), name);
}

TEST(IcomAbonentObjectTest, MemberFieldsSentAtOnceLeaveTheCopy) {
  using O = IcomAbonentObject;
  struct Case {
    const char* name;
    // Returns what the setter returns: an id for a request that was sent, or -1 when nothing was.
    std::function<int(O&)> run;
    const char* field;  // null: nothing goes to the server
    // Whether the member has a key. The connection state needs one and is not sent without it,
    // while the role is sent either way.
    bool linked = true;
  };
  // The rows with a null field pass the value the fixture already holds (Dialog, OffListenDialog,
  // Master, an enabled incoming call indication), lack the key, or set a free channel type on a
  // member with slot positions. A changed fixture value can turn such a row into one that sends.
  const Case cases[] = {
      {"state", [](O& o) { return o.setApplyConnectionState(IntercomConnectionState::Listen); }, "ConnectionState"},
      {"same state", [](O& o) { return o.setApplyConnectionState(IntercomConnectionState::Dialog); }, nullptr},
      {"state without a key", [](O& o) { return o.setApplyConnectionState(IntercomConnectionState::Listen); }, nullptr,
       false},
      {"operation mode", [](O& o) { return o.setApplyOperationMode(IntercomOperationMode::ListenTap); },
       "OperationMode"},
      {"same operation mode", [](O& o) { return o.setApplyOperationMode(IntercomOperationMode::OffListenDialog); },
       nullptr},
      {"role", [](O& o) { return o.setApplyRole(IntercomRole::Program); }, "Role"},
      {"same role", [](O& o) { return o.setApplyRole(IntercomRole::Master); }, nullptr},
      {"role without a key", [](O& o) { return o.setApplyRole(IntercomRole::Program); }, "Role", false},
      {"tap mode", [](O& o) { return o.setApplyTapMode(IntercomTapMode::TapIn); }, "TapMode"},
      {"vox mode", [](O& o) { return o.setApplyVoxMode(IntercomVoxMode::OffSpeak); }, "VoxMode"},
      {"speak control", [](O& o) { return o.setApplySpeakControlMode(IntercomSpeakControlMode{}); },
       "SpeakControlMode"},
      {"state control", [](O& o) { return o.setApplyStateControlMode(IntercomStateControlMode{}); },
       "StateControlMode"},
      {"free channel type on slot positions",
       [](O& o) { return o.setApplyFreeChannelSlotType(EFreeChannelSlotType::Temporary); }, nullptr},
      {"missed call indication", [](O& o) { return o.setApplyMissedCallIndicationEnabled(false); },
       "MissedCallIndicationEnabled"},
      {"incoming call indication unchanged", [](O& o) { return o.setApplyIncomingCallIndicationEnabled(true); },
       nullptr},
      {"active connection indication", [](O& o) { return o.setApplyActiveConnectionIndicationEnabled(true); },
       "ActiveConnectionIndicationEnabled"},
      {"partner signal indication", [](O& o) { return o.setApplyPartnerSignalDependentStateIndication(false); },
       "PartnerSignalDependentStateIndication"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(L"conn-0001", 0, c.linked);
    // Copies by value, taken before the call. The object must equal them afterwards: a value sent
    // at once goes straight to the server and neither shows in the object nor marks it modified.
    const SlotIntercomInfo state = f.object->state();
    const IntercomAbonentConfig config = f.object->config();
    const int id = c.run(*f.object);
    EXPECT_TRUE(f.object->state() == state);
    EXPECT_TRUE(f.object->config() == config);
    EXPECT_FALSE(f.object->modified());
    if (!c.field) {
      EXPECT_EQ(id, -1);
      EXPECT_TRUE(f.editor.rest.calls.empty());
      continue;
    }
    // Stops the test when there is no call, since the lines below index the first one.
    ASSERT_EQ(f.editor.rest.calls.size(), 1u);
    EXPECT_NE(id, -1);
    EXPECT_EQ(f.editor.rest.calls[0].name, "ChangeTolIntercomConnections");
    // The name is searched with its quotes, so "Role" matches only as a whole quoted word and not
    // as part of a longer field name.
    EXPECT_NE(f.editor.rest.calls[0].json.find(std::string("\"") + c.field + "\""), std::string::npos)
        << f.editor.rest.calls[0].json;
  }
  Fixture free(L"conn-0002", 1);
  // Invisible is what this member already has, yet a request goes out, unlike the "same" rows
  // above.
  EXPECT_NE(free.object->setApplyFreeChannelSlotType(EFreeChannelSlotType::Invisible), -1);  // no comparison
  EXPECT_NE(free.editor.rest.calls[0].json.find("Invisible"), std::string::npos) << free.editor.rest.calls[0].json;
}

TEST(IcomAbonentObjectTest, TheInvalidObjectAnswersEmptyAndSendsNothing) {
  Fixture f;
  EXPECT_EQ(f.object->connectionId(), QStringLiteral("conn-0001"));
  EXPECT_EQ(f.object->abonentId(), QStringLiteral("kp412-01.03"));
  IcomConnectionObject* connection = f.object->getIcomConnectionObject();
  // The engine holds the connection object from here on, so the next request must return this one
  // and not a new one.
  f.engine->newQObject(connection);
  EXPECT_EQ(f.object->getIcomConnectionObject(), connection);
  // The partner has an object although the fixture gave a key to the first member alone.
  EXPECT_NE(f.object->getPartnerIcomAbonentObject(), nullptr);

  // An edit is left pending before the object becomes invalid, so the checks below also show what
  // happens to unsaved changes.
  f.object->setRole(IntercomRole::Program);
  f.object->SetValid(false, false);
  // The object's own copy stays readable with the edited role, while the values that lead to its
  // entry, such as the connection id and the entry pointer, turn empty or 0.
  EXPECT_EQ(f.object->role(), IntercomRole::Program);
  EXPECT_TRUE(f.object->connectionId().isEmpty());
  EXPECT_EQ(f.object->parentIcomConnectionEntryPtr(), 0u);
  EXPECT_EQ(f.object->deviceType(), DeviceType::None);
  // The pending edit no longer counts as a modification, and applyChanges gives -1 for it.
  EXPECT_FALSE(f.object->modified());
  EXPECT_EQ(f.object->getIcomConnectionObject(), nullptr);
  EXPECT_EQ(f.object->applyChanges(true), -1);
  EXPECT_EQ(f.object->setApplyRole(IntercomRole::Reporter), -1);
  EXPECT_EQ(f.object->setApplyConnectionState(IntercomConnectionState::Off), -1);
  // Both ways out are checked: the changes handed to the editor and the requests sent directly.
  EXPECT_TRUE(f.editor.changes.empty());
  EXPECT_TRUE(f.editor.rest.calls.empty());
}

// Which modes a member may switch: its abonent's device decides, a DECT unit only as its shown
// object tells, and the operation mode of the copy (an edit shows at once).
TEST(IcomAbonentObjectTest, WhichControlModesTheMemberMayChange) {
  using Mode = IntercomOperationMode;
  // The last two columns are the expected answers for the speak and the state control mode. They
  // are separate: a panel in OffListen may change the state control but not the speak control, and
  // in Vox neither.
  const struct {
    const char* name;
    const wchar_t* device;  // null: the member has no abonent
    Mode mode;
    bool dectObjectShown;
    DectAbonentType dectType;
    bool speak, state;
  } rows[] = {
      {"panel, dialog", L"KP408-7", Mode::OffListenDialog, false, DectAbonentType::Unit, true, true},
      {"panel, listen only", L"KP408-7", Mode::OffListen, false, DectAbonentType::Unit, false, true},
      {"panel, vox", L"KP408-7", Mode::Vox, false, DectAbonentType::Unit, false, false},
      {"panel, forced dialog", L"KP408-7", Mode::ForcedDialog, false, DectAbonentType::Unit, false, false},
      {"panel, forced off", L"KP408-7", Mode::ForcedOff, false, DectAbonentType::Unit, false, false},
      {"SIP line", L"SIP-1", Mode::OffListenDialog, false, DectAbonentType::Unit, false, false},
      {"DECT unit shown", L"DECT-1", Mode::OffListenDialog, true, DectAbonentType::Unit, false, true},
      {"DECT unit shown, vox", L"DECT-1", Mode::Vox, true, DectAbonentType::Unit, false, false},
      {"DECT unit not shown", L"DECT-1", Mode::OffListenDialog, false, DectAbonentType::Unit, false, false},
      {"DECT router shown", L"DECT-1", Mode::OffListenDialog, true, DectAbonentType::Router, false, false},
      {"no abonent", nullptr, Mode::OffListenDialog, false, DectAbonentType::Unit, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A null device becomes linked false. The fallback id only keeps a null pointer out of the
    // constructor, which does not use the id then.
    Fixture f(L"conn-0001", 0, row.device != nullptr, row.device ? row.device : L"KP408-7");
    if (row.device) {
      AbonentEntry& abonent = f.device->abonents.front();
      if (auto* dect = std::get_if<AbonentDectSpecific>(&abonent.abonent.config.specific))
        dect->dectAbonentType = row.dectType;
      // Handing the abonent's object to the engine keeps it in use, which is what makes the unit
      // count as shown. Without this the same DECT unit may change neither mode.
      if (row.dectObjectShown) f.engine->newQObject(abonent.GetObject(f.editor));
    }
    QSignalSpy speak(f.object, SIGNAL(canChangeSpeakControlModeChanged()));
    QSignalSpy state(f.object, SIGNAL(canChangeStateControlModeChanged()));
    f.object->setOperationMode(row.mode);
    EXPECT_EQ(f.object->property("canChangeSpeakControlMode").toBool(), row.speak);
    EXPECT_EQ(f.object->property("canChangeStateControlMode").toBool(), row.state);
    if (row.device) {
      // The signals follow the mode and not the answer. The stored mode is OffListenDialog, so
      // setting it again announces nothing; OffListen announces both once, even though the panel's
      // state control answer stays true.
      const int announced = row.mode == f.Stored().operationMode ? 0 : 1;
      EXPECT_EQ(speak.count(), announced);
      EXPECT_EQ(state.count(), announced);
    }
    // An invalid object answers no to both, including in the rows that were true a moment ago.
    f.object->SetValid(false, false);
    EXPECT_FALSE(f.object->canChangeSpeakControlMode());
    EXPECT_FALSE(f.object->canChangeStateControlMode());
  }
}

// A member may be taken out unless it or any other member is a DECT router or on a service
// device, or the connection is a referenced one and the member is not its replication master.
TEST(IcomAbonentObjectTest, WhenAMemberCanBeDisconnected) {
  const struct {
    const char* name;
    // Run after the member's object exists and writes straight into the entries, so the answer has
    // to come from the entries as they are at the time of the call.
    std::function<void(Fixture&)> setUp;
    bool answer;
  } rows[] = {
      {"panel member", [](Fixture&) {}, true},
      {"member without abonent", [](Fixture& f) { f.member->intercomInfo.reset(); }, false},
      {"own abonent a DECT router", [](Fixture& f) { f.LinkOther(f.member, L"DECT-1", DectAbonentType::Router); },
       false},
      {"own abonent a DECT unit", [](Fixture& f) { f.LinkOther(f.member, L"DECT-1", DectAbonentType::Unit); }, true},
      {"partner a DECT router",
       [](Fixture& f) { f.LinkOther(&f.connection->members[1], L"DECT-1", DectAbonentType::Router); }, false},
      {"partner on a service device",
       [](Fixture& f) { f.LinkOther(&f.connection->members[1], L"PANDOR-1", DectAbonentType::Unit); }, false},
      {"partner without abonent", [](Fixture&) {}, true},
      {"referenced, not the master",
       [](Fixture& f) {
         f.connection->record.subtype = IntercomConnectionSubtype::MultiabonentReferenced;
         f.member->info.config.role = IntercomRole::Master;
       },
       false},
      {"referenced, the replication master",
       [](Fixture& f) {
         f.connection->record.subtype = IntercomConnectionSubtype::MultiabonentReferenced;
         // The object was created while the stored role was Master. A true answer here means the
         // role is read from the entry and not from the object's earlier copy.
         f.member->info.config.role = IntercomRole::ReplicationMaster;
       },
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f;
    row.setUp(f);
    EXPECT_EQ(f.object->canBeDisconnected(), row.answer);
  }
  // A fresh panel member, which the first row shows to be removable, so the no below comes from
  // the lost validity alone.
  Fixture f;
  f.object->SetValid(false, false);
  EXPECT_FALSE(f.object->canBeDisconnected());
}

// The connection resets its members' objects with its own edits.
TEST(IcomAbonentObjectTest, TheConnectionResetsItsMembers) {
  Fixture f;
  IcomConnectionObject* connection = f.object->getIcomConnectionObject();
  f.engine->newQObject(connection);
  // The connection must list the very object the test edits; with a different object for the same
  // member the checks below would prove nothing.
  ASSERT_EQ(connection->getAllIcomAbonentObjects().front(), f.object);
  // Negating the current value makes sure this is a real edit, whatever the fixture holds.
  connection->setBlocked(!connection->blocked());
  f.object->setRole(IntercomRole::Program);
  // One call takes back both edits, the connection's own and the member's, and the role returns to
  // the stored Master.
  connection->resetConnectionAndAbonentsChanges();
  EXPECT_FALSE(connection->modified());
  EXPECT_FALSE(f.object->modified());
  EXPECT_EQ(f.object->role(), IntercomRole::Master);
}

// A member whose index is out of step with its connection's list names no record to change:
// each way of sending gives -1, sends nothing and leaves one log line; nothing throws.
TEST(IcomAbonentObjectTest, AMemberWithoutItsRecordSendsNothing) {
  const std::pair<const char*, std::function<int(Fixture&)>> cases[] = {
      {"at once", [](Fixture& f) { return f.object->setApplyRole(IntercomRole::Program); }},
      {"apply",
       [](Fixture& f) {
         f.object->setRole(IntercomRole::Program);
         return f.object->applyChanges(true);
       }},
      {"slot removal",
       [](Fixture& f) {
         // Removing the slot assignment goes through the slot's object, so this case reaches the
         // missing record by another path than the member's own setters.
         SlotObject* slot = f.object->getSelfSlotObject();
         f.engine->newQObject(slot);
         return slot->removeSlotAssignment();
       }},
  };
  for (const auto& [what, send] : cases) {
    SCOPED_TRACE(what);
    Fixture f;
    // One past the end: with two members the valid indexes are 0 and 1, and this one is 2. It is
    // set after the object was made, so the object itself is valid and just the lookup of the
    // record fails.
    f.member->index = f.connection->members.size();
    // Drops what building the fixture or an earlier case logged, so that the count of 1 below
    // belongs to this send.
    test::ClearLog();
    EXPECT_EQ(send(f), -1);
    EXPECT_TRUE(f.editor.rest.calls.empty());
    // A change may still have reached the editor, so the list need not be empty; what counts is
    // that no change carries a body to send.
    for (const auto& change : f.editor.changes) EXPECT_TRUE(change.json.empty()) << change.json;
    EXPECT_EQ(test::LogTextsWith(L"no member record for conn-0001.kp412-01.03").size(), 1u);
  }
}

}  // namespace
