// What a connection member offers: the operation and vox modes its and its partner's audio I/O
// allow for its direction, rebuilt on the data manager's calls and announced only on change;
// and the special-ability menus of panel members, their QML edits and their rebuilds.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QSignalSpy>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "intercom/IntercomEnums.h"
#include "intercom/OperationMode.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/UiDeviceSpecific.h"
#include "ui/data/fakes/FakeUiData.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolvaneCommon::Ui;
using Mode = IntercomOperationMode;
using Ability = EConnectionSpecialAbility;

// conn-0001 (a partner connection): the first end on an abonent of `device`, its partner on the
// first panel's second abonent unless `partnerLinked` is false. `prepare` runs before the
// first end's object is made.
struct Ends {
  // Builds both ends in a fixed order: entries, links, stored state, `prepare`, and only then the
  // QML object. A change made in `prepare` is therefore in place when the object is created, and a
  // test needs no reset call to see it.
  explicit Ends(const wchar_t* deviceId = L"KP408-7", std::size_t abonent = 0, IntercomIoMode io = IntercomIoMode::Io,
                bool partnerLinked = true, const std::function<void(Ends&)>& prepare = {}) {
    test::App();
    auto devices = test::FixtureDevices();
    device = test::MakeDevice(test::FixtureDevice(devices, deviceId));
    // A second entry over the same fixture record as the default `device`, so changing the
    // partner's abonent leaves the first end's abonent alone.
    panel = test::MakeDevice(test::FixtureDevice(devices, L"KP408-7"));
    for (const auto& rest : test::FixtureConnections())
      if (rest.Id == std::wstring(L"conn-0001")) connection = test::MakeConnection(rest);
    IcomAbonentEntry& self = connection->members[0];
    // Linking comes first because LinkMember gives the member its `intercomInfo`; the next two
    // lines write through that pointer.
    test::LinkMember(device->abonents[abonent], self, io);
    self.intercomInfo->info.SetFrom(test::FixtureConnections()[0].Abonents[0]);
    // Set after SetFrom, so the direction the case asks for stands whatever the record holds. It
    // matches the node chosen in LinkMember, which was looked up by the same `io`.
    self.intercomInfo->info.ioMode = io;
    // Left out, the partner member gets neither a slot nor the shared intercom state through which
    // a member finds its abonent.
    if (partnerLinked) test::LinkMember(panel->abonents[1], connection->members[1], IntercomIoMode::Io);
    if (prepare) prepare(*this);
    object = self.GetObject(editor);
    // Wrapping a parentless QObject hands it to the engine, which is why the fixture keeps a plain
    // pointer and never deletes it.
    engine.newQObject(object);
  }
  // The entries go while the engine, the editor and the object still exist, as members are
  // destroyed only after this body. The condition is never true, so ProcessUntil runs queued
  // events until its own limit ends the wait.
  ~Ends() {
    connection.reset();
    device.reset();
    panel.reset();
    test::ProcessUntil([] { return false; });
  }
  // Resolved through the member's link, so it may be called only once the first end is linked;
  // `prepare` already may.
  AbonentEntry& Own() { return *connection->members[0].GetAbonentEntry(); }
  AbonentEntry& Partner() { return panel->abonents[1]; }
  // The state shared by the slot's node and the member, that is the server's side of the data.
  // Writing here bypasses the object, which keeps its own `state()`.
  SlotIntercomInfo& Stored() { return connection->members[0].intercomInfo->info; }

  // Member initializers run in declaration order before the constructor's body, so the call there
  // would come too late for `engine`, which needs the application to exist. Keep this line above
  // it.
  bool appReady = (test::App(), true);  // before the engine
  test::FakeUiDataEditor editor;
  QJSEngine engine;
  std::unique_ptr<DeviceEntry> device;
  std::unique_ptr<DeviceEntry> panel;
  std::unique_ptr<IcomConnectionEntry> connection;
  // Still null while `prepare` runs.
  IcomAbonentObject* object = nullptr;
};

// The native rules applied over every interface mode, in the screens' order.
QList<Mode> RuleModes(AudioIoMode own, IntercomIoMode io, std::optional<AudioIoMode> partner) {
  const auto dir = IntercomIoModeConv.Backward(io);
  std::vector<Mode> modes;
  // Walks the raw values from 0, so it relies on the enumeration having no gaps and on
  // IndependentTapDialog being its last value.
  for (std::uint32_t v = 0; v <= static_cast<std::uint32_t>(Mode::IndependentTapDialog); ++v) {
    const Mode mode = static_cast<Mode>(v);
    const auto m = IntercomOperationModeConv.Backward(mode);
    if (mode == Mode::Undefined || mode == Mode::Any) continue;
    // A mode fits a one-way end only if narrowing it to that direction gives the same mode back;
    // one that would turn into another mode is dropped.
    if (dir == TolvaneCommon::IntercomIoMode::In && TolvaneCommon::GetOnlyInputConstrainedOperationMode(m) != m)
      continue;
    if (dir == TolvaneCommon::IntercomIoMode::Out && TolvaneCommon::GetOnlyOutputConstrainedOperationMode(m) != m)
      continue;
    // The last argument tells the sides apart: true for the end's own audio, false for the
    // partner's.
    if (!TolvaneCommon::IsOperationModeAllowed(m, AudioIoModeConv.Backward(own), true)) continue;
    // An empty `partner` sets no condition, so only the own audio and the direction filter the
    // modes.
    if (partner && !TolvaneCommon::IsOperationModeAllowed(m, AudioIoModeConv.Backward(*partner), false)) continue;
    modes.push_back(mode);
  }
  // QList equality compares positions too, so the expected list needs the same order as the
  // object's.
  SortIntercomOperationModes(modes);
  return QList<Mode>(modes.begin(), modes.end());
}

// Runs 4 own modes by 4 partner modes by 3 directions, 48 fixtures in all, each with a newly made
// object compared with the rules applied directly.
TEST(IcomAbonentChoicesTest, OperationModesFollowBothAudioModesAndTheDirection) {
  const AudioIoMode audios[] = {AudioIoMode::MonoIo, AudioIoMode::MonoIn, AudioIoMode::MonoOut, AudioIoMode::StereoIo};
  const IntercomIoMode directions[] = {IntercomIoMode::Io, IntercomIoMode::In, IntercomIoMode::Out};
  for (const AudioIoMode own : audios)
    for (const AudioIoMode partner : audios)
      for (const IntercomIoMode io : directions) {
        SCOPED_TRACE(testing::Message() << int(own) << " " << int(partner) << " " << int(io));
        Ends f(L"KP408-7", 0, io, true, [&](Ends& e) {
          e.Own().abonent.audioIoMode = own;
          e.Partner().abonent.audioIoMode = partner;
        });
        const QList<Mode> modes = f.object->allowedOperationModes();
        EXPECT_EQ(modes, RuleModes(own, io, partner));
        // RuleModes skips these two itself; checking them here keeps the requirement explicit.
        EXPECT_FALSE(modes.contains(Mode::Undefined) || modes.contains(Mode::Any));
      }
}

TEST(IcomAbonentChoicesTest, SpecialEndsAndMissingParts) {
  // An input-only abonent without a partner condition: exactly the four listening-free modes.
  Ends input(L"KP404-2", 0, IntercomIoMode::Io, true, [](Ends& e) { e.Partner().abonent.audioIoMode = {}; });
  // Guards the premise: the four modes below are expected only while the fixture's abonent is
  // input-only.
  ASSERT_EQ(input.Own().abonent.audioIoMode, AudioIoMode::MonoIn);
  std::vector<Mode> four = {Mode::Vox, Mode::OffSpeak, Mode::ForcedOff, Mode::ForcedSpeak};
  SortIntercomOperationModes(four);
  const QList<Mode> expected(four.begin(), four.end());
  EXPECT_EQ(input.object->allowedOperationModes(), expected);

  // A SIP proxy's end has its one mode, whatever the audio.
  Ends sip(L"SIP-1", 0, IntercomIoMode::In);
  EXPECT_EQ(sip.object->allowedOperationModes(), QList<Mode>{Mode::OffDialog});

  // A partner end not yet on an abonent: nothing is offered.
  Ends lonely(L"KP408-7", 0, IntercomIoMode::Io, false);
  EXPECT_TRUE(lonely.object->allowedOperationModes().isEmpty());

  // Vox modes: an end that only takes in keeps OffSpeak; the others keep all six.
  Ends in(L"KP408-7", 0, IntercomIoMode::In);
  EXPECT_EQ(in.object->allowedVoxModes(), QList<IntercomVoxMode>{IntercomVoxMode::OffSpeak});
  Ends out(L"KP408-7", 0, IntercomIoMode::Out);
  EXPECT_EQ(out.object->allowedVoxModes().size(), 6);
  for (const IntercomVoxMode vox : out.object->allowedVoxModes()) {
    const auto v = IntercomVoxModeConv.Backward(vox);
    // The count alone would not show that the right modes were kept. Each one must also come back
    // unchanged when strengthened for an output end.
    EXPECT_EQ(TolvaneCommon::StrengthenVoxModeWithIoMode(v, TolvaneCommon::IntercomIoMode::Out), v);
  }
}

TEST(IcomAbonentChoicesTest, RebuiltOnAudioChangesAndAnnouncedOnlyWhenDifferent) {
  Ends f;
  QSignalSpy modes(f.object, SIGNAL(allowedOperationModesChanged()));
  QSignalSpy vox(f.object, SIGNAL(allowedVoxModesChanged()));
  f.object->onSelfAudioIoModeChanged();
  f.object->onPartnerAudioIoModeChanged();
  // Both calls rebuild from unchanged audio modes, so the lists come out equal and no signal may
  // follow.
  EXPECT_EQ(modes.count(), 0);
  EXPECT_EQ(vox.count(), 0);

  f.Own().abonent.audioIoMode = AudioIoMode::MonoIn;
  f.object->onSelfAudioIoModeChanged();
  EXPECT_EQ(modes.count(), 1);
  EXPECT_EQ(vox.count(), 0);  // the direction did not change
  // The partner is untouched so far and still has the fixture's MonoIo.
  EXPECT_EQ(f.object->allowedOperationModes(), RuleModes(AudioIoMode::MonoIn, IntercomIoMode::Io, AudioIoMode::MonoIo));

  f.Partner().abonent.audioIoMode = AudioIoMode::MonoOut;
  f.object->onPartnerAudioIoModeChanged();
  EXPECT_EQ(f.object->allowedOperationModes(),
            RuleModes(AudioIoMode::MonoIn, IntercomIoMode::Io, AudioIoMode::MonoOut));
  // The second signal is due only if the partner's change altered the list. When the rules give
  // the same modes for MonoIo and MonoOut, the count stays at 1; otherwise it is 2.
  EXPECT_EQ(modes.count(),
            f.object->allowedOperationModes() == RuleModes(AudioIoMode::MonoIn, IntercomIoMode::Io, AudioIoMode::MonoIo)
                ? 1
                : 2);
}

// The map a menu holds for one ability. Whole maps are compared with it, so the text and the check
// mark count as well as the value.
QVariantMap Entry(Ability ability, bool checked) {
  return {{"displayText", EnumConvert::toString(ability)},
          {"value", static_cast<int>(ability)},
          {"checkedAbility", checked}};
}

// Keeps the order but drops texts and check marks. A missing value would read as 0, so this suits
// menus the object built, not arbitrary input.
QList<Ability> Values(const QVariantList& menu) {
  QList<Ability> values;
  for (const QVariant& item : menu) values.append(static_cast<Ability>(item.toMap().value("value").toInt()));
  return values;
}

TEST(IcomAbonentChoicesTest, MenusOfPanelMembers) {
  struct Case {
    const char* what;
    const wchar_t* device;
    std::function<void(Ends&)> prepare;
    QList<Ability> offered;
  };
  // What a panel offers with nothing special set; the cases below add to it or take from it.
  const QList<Ability> base = {Ability::CallPreDefinedNumber, Ability::OnAir, Ability::OffAir, Ability::HangUp,
                               Ability::SetSpeakControlMode};
  const Case cases[] = {
      {"panel", L"KP408-7", {}, base},
      {"air switch on auto",
       L"KP408-7",
       [](Ends& e) { e.connection->record.config.telHybridAirSwitchMode = TelephoneHybridAirSwitchMode::Auto; },
       {Ability::CallPreDefinedNumber, Ability::HangUp, Ability::SetSpeakControlMode}},
      {"allowing off partner",
       L"KP408-7",
       [](Ends& e) { GetBaseKp412SpecificConfig(e.device->device.specific)->allowingOffPartner = true; },
       {Ability::CallPreDefinedNumber, Ability::OnAir, Ability::OffAir, Ability::HangUp, Ability::AllowingOffPartner,
        Ability::SetSpeakControlMode}},
      {"KP440T",
       L"KP408-7",
       [](Ends& e) { e.device->device.deviceType = DeviceType::KP440T; },
       {Ability::CallPreDefinedNumber, Ability::OnAir, Ability::OffAir, Ability::HangUp, Ability::CallAnyNumber,
        Ability::DialAdditionalNumber, Ability::SetSpeakControlMode}},
      {"not a panel", L"KP404-2", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ends f(c.device, 0, IntercomIoMode::Io, true, [&](Ends& e) {
      // Index 0 is the left menu and index 1 the right: HangUp is checked on the left, OnAir and
      // HangUp on the right.
      e.Stored().specialAbilities = {{{Ability::HangUp}, {Ability::OnAir, Ability::HangUp}}};
      if (c.prepare) c.prepare(e);
    });
    // Sorted by value, as the enumeration declares them.
    QList<Ability> offered = c.offered;
    // The table lists abilities in readable order, while the menus come sorted by value.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(Values(f.object->leftMenuValues()), offered);
    EXPECT_EQ(Values(f.object->rightMenuValues()), offered);
    if (offered.isEmpty()) {
      // Without menus the stored abilities must still survive in the object's state, not be
      // cleared because nothing can show them.
      EXPECT_TRUE(f.object->state().specialAbilities == f.Stored().specialAbilities);
      continue;
    }
    // CallPreDefinedNumber sorts first and is not among the left menu's stored abilities, hence
    // unchecked.
    EXPECT_EQ(f.object->leftMenuValues().front().toMap(), Entry(Ability::CallPreDefinedNumber, false));
    for (const QVariant& item : f.object->rightMenuValues()) {
      const QVariantMap entry = item.toMap();
      const auto ability = static_cast<Ability>(entry.value("value").toInt());
      // Checks follow the stored set for the offered abilities only. With the air switch on auto,
      // OnAir is stored but has no entry, so HangUp alone is checked.
      EXPECT_EQ(entry, Entry(ability, ability == Ability::OnAir || ability == Ability::HangUp));
    }
  }
}

// The panel's permission reloaded by its device object (after a notification changed it) is
// offered at once in the menus of the panel's shown members.
TEST(IcomAbonentChoicesTest, APanelPermissionResetRebuildsTheMembersMenus) {
  // Two ways to the same result: resetting the one property, and resetting all edits of the
  // device.
  for (const char* reset : {"resetAllowingOffPartner", "resetChanges"}) {
    SCOPED_TRACE(reset);
    Ends f;
    DeviceObject* device = f.device->GetObject(f.editor);
    f.engine.newQObject(device);
    ASSERT_FALSE(Values(f.object->leftMenuValues()).contains(Ability::AllowingOffPartner));
    // Gives resetChanges a pending edit to discard.
    if (std::string(reset) == "resetChanges") device->setProperty("comment", "edited");
    // Changes the entry beneath the device object; the menus are expected to follow once the reset
    // is invoked.
    GetBaseKp412SpecificConfig(f.device->device.specific)->allowingOffPartner = true;
    QSignalSpy left(f.object, SIGNAL(leftMenuValuesChanged()));
    // Called by name as QML would; invokeMethod returns false if the method does not exist, which
    // stops the test here.
    ASSERT_TRUE(QMetaObject::invokeMethod(device, reset));
    EXPECT_TRUE(Values(f.object->leftMenuValues()).contains(Ability::AllowingOffPartner));
    EXPECT_TRUE(Values(f.object->rightMenuValues()).contains(Ability::AllowingOffPartner));
    // A lower bound, since a full reset may rebuild the menus more than once.
    EXPECT_GE(left.count(), 1);
  }
}

TEST(IcomAbonentChoicesTest, QmlMenuEditsAndRebuilds) {
  Ends f(L"KP408-7", 0, IntercomIoMode::Io, true, [](Ends& e) {
    // The left menu starts with nothing checked, the right with HangUp.
    e.Stored().specialAbilities = {{{}, {Ability::HangUp}}};
  });
  IcomAbonentObject& o = *f.object;
  QSignalSpy right(&o, SIGNAL(rightMenuValuesChanged()));
  QSignalSpy modified(&o, SIGNAL(modifiedChanged()));

  o.setRightMenuValues(o.rightMenuValues());  // as it is: nothing
  EXPECT_EQ(right.count(), 0);
  EXPECT_FALSE(o.modified());

  // Only known abilities with a numeric value and a check mark count.
  const QVariantList noise = {
      QVariantMap{}, QVariantMap{{"value", "abc"}, {"checkedAbility", true}},
      QVariantMap{{"value", static_cast<int>(Ability::CallAnyNumber)}, {"checkedAbility", true}},
      QVariantMap{{"value", static_cast<int>(Ability::OnAir)}}, QVariant(7)};
  // Refused in turn: an empty map, a value that is no number, an ability this panel does not
  // offer, an entry without a check mark, and an item that is no map.
  o.setRightMenuValues(noise);
  EXPECT_EQ(right.count(), 0);
  EXPECT_FALSE(o.modified());

  QVariantList menu = o.rightMenuValues();
  for (QVariant& item : menu)
    if (item.toMap().value("value").toInt() == static_cast<int>(Ability::OnAir)) item = Entry(Ability::OnAir, true);
  o.setRightMenuValues(menu);
  EXPECT_EQ(right.count(), 1);
  EXPECT_TRUE(o.modified());
  // The edit adds OnAir to the right set and keeps HangUp, whose entry was passed back unchanged.
  EXPECT_EQ(o.state().specialAbilities[1], (std::set<Ability>{Ability::OnAir, Ability::HangUp}));
  EXPECT_EQ(o.rightMenuValues(), menu);

  // Unchecked again: the edit is gone, and so is the flag.
  for (QVariant& item : menu)
    if (item.toMap().value("value").toInt() == static_cast<int>(Ability::OnAir)) item = Entry(Ability::OnAir, false);
  o.setRightMenuValues(menu);
  EXPECT_FALSE(o.modified());
  // One signal when the flag rose and one when it fell.
  EXPECT_EQ(modified.count(), 2);

  // The server's abilities changed: both menus show them again, the left first.
  o.setRightMenuValues(QVariantList{Entry(Ability::OnAir, true)});
  // The left set changes on the server's side while the right menu holds an unsaved edit, so the
  // reset has to replace both.
  f.Stored().specialAbilities[0] = {Ability::HangUp};
  QSignalSpy left(&o, SIGNAL(leftMenuValuesChanged()));
  o.resetSpecialAbilities();
  EXPECT_EQ(left.count(), 1);
  EXPECT_TRUE(o.state().specialAbilities == f.Stored().specialAbilities);
  // Compares again after the reset; the state now equals the stored abilities, so the flag must be
  // down.
  o.checkModified();
  EXPECT_FALSE(o.modified());

  // The connection's air switch mode reaches the menus of its ends.
  IcomConnectionObject* connection = o.getIcomConnectionObject();
  f.engine.newQObject(connection);
  f.connection->record.config.telHybridAirSwitchMode = TelephoneHybridAirSwitchMode::Auto;
  connection->resetTelHybridAirSwitchMode();
  // OnAir was offered until now. The mode is written to the record first, and the connection
  // object's reset then carries it to the member's menus.
  EXPECT_FALSE(Values(o.rightMenuValues()).contains(Ability::OnAir));
}

}  // namespace
