// The abonent objects of each kind: which class serves which entry, the exact bodies their
// changes send, the SIP lists, the SIP password rule, the SIP address checks, dynamic partners
// sent at once, and the virtual abonent's mapping choices.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rest/Abonent.h"
#include "ui/data/AbonentKindObjects.h"
#include "ui/data/AbonentSipObject.h"
#include "ui/data/ChangeBodies.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/fakes/FakeUiData.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolvaneCommon::Ui;

// Everything hangs off one device: entry points into device->abonents and object comes from that
// entry's GetObject, so neither pointer may be used once device is gone. Edits go through object;
// tests that play the part of a notification write to entry->abonent.config and then call a reset
// method.
struct Fixture {
  explicit Fixture(const wchar_t* deviceId, std::size_t index = 0) {
    test::App();
    auto devices = test::FixtureDevices();
    device = test::MakeDevice(test::FixtureDevice(devices, deviceId));
    entry = &device->abonents[index];
    object = entry->GetObject(editor);
  }
  // The device goes first, while editor, which was handed to GetObject, still exists. The
  // condition never becomes true, so it cannot end the event processing early, and events left by
  // the teardown get their turn before the remaining members are destroyed.
  ~Fixture() {
    device.reset();
    test::ProcessUntil([] { return false; });
  }
  // The body of the abonent change the object's edits give, or "-1" when nothing is sent.
  std::string Applied(bool resetOnFailure = false) {
    // Returning "-1" here also keeps the code below from reading editor.changes.back() when
    // nothing was recorded.
    if (object->applyChanges(resetOnFailure) == -1) return "-1";
    // A fresh REST abonent of the same entry serialises to the members a body carries without any
    // edit. ChangedBody gets both texts, so what comes back is only what the edit added.
    JSON::Value blank;
    entry->CreateRestAbonent()->ToJson(blank);
    return test::ChangedBody(editor.changes.back().json, blank.GetUtf8String());
  }
  // The body of the last request sent at once, beyond the abonent's ids.
  std::string SentAtOnce() {
    // Unlike Applied, this reads the REST client's own record, because partner changes bypass the
    // editor's list of changes. A ChangeAbonent call must already have been made.
    JSON::Value blank;
    entry->CreateRestAbonent()->ToJson(blank);
    return test::ChangedBody(editor.rest.Last("ChangeAbonent")->json, blank.GetUtf8String());
  }
  // The cast gives null when the object is of another class, and callers use the result unchecked,
  // so the device id and index passed to the fixture must match T.
  template <class T>
  T* As() {
    return qobject_cast<T*>(object);
  }
  // Declared before device, so it is constructed earlier and destroyed later than the entries and
  // objects that work with it.
  test::FakeUiDataEditor editor;
  std::unique_ptr<DeviceEntry> device;
  AbonentEntry* entry = nullptr;
  AbonentObject* object = nullptr;
};

// KP404-2 appears twice because the class depends on the abonent and not only on the device: index
// 0 has the microphone board and index 1 does not.
TEST(AbonentKindObjectsTest, EachEntryKindGetsItsClass) {
  const struct {
    const wchar_t* device;
    std::size_t index;
    const char* className;
  } rows[] = {
      {L"SIP-1", 0, "TolVoder::Ui::AbonentSipProxySpecificObject"},
      {L"DECT-1", 0, "TolVoder::Ui::AbonentDectSpecificObject"},
      {L"KP404-2", 0, "TolVoder::Ui::AbonentKp404SpecificMicObject"},
      {L"KP404-2", 1, "TolVoder::Ui::AbonentKp404SpecificObject"},
      {L"TRUNK-1X", 0, "TolVoder::Ui::AbonentTrunkObject"},
      {L"VIRT-1", 0, "TolVoder::Ui::AbonentVirtualSpecificObject"},
      {L"KP408-7", 0, "TolVoder::Ui::AbonentObject"},
  };
  for (const auto& row : rows) {
    Fixture f(row.device, row.index);
    SCOPED_TRACE(row.className);
    // The class name is that of the most derived class. A qobject_cast would also accept a
    // subclass and so could not tell AbonentObject from the specific ones.
    EXPECT_STREQ(f.object->metaObject()->className(), row.className);
    EXPECT_TRUE(f.object->valid());
    EXPECT_FALSE(f.object->modified());
    // An object nobody has edited must send nothing, whatever its kind.
    EXPECT_EQ(f.Applied(), "-1");
  }
}

// A notification may put a part of another kind into the entry; the recheck after it ends the
// object (held by QML, edited) and the entry makes one of the new kind.
TEST(AbonentKindObjectsTest, PartOfAnotherKindInTheEntryEndsTheObject) {
  // The third row keeps the outer AbonentKp404Specific and empties only the board inside it. The
  // check therefore has to look at the nested variant too, since the outer kind alone would seem
  // unchanged.
  const struct {
    const wchar_t* device;
    std::size_t index;
    std::function<void(AbonentSpecific&)> replace;
    const char* newClass;
  } rows[] = {
      {L"KP408-7", 0, [](AbonentSpecific& s) { s = AbonentVirtualSpecific{}; },
       "TolVoder::Ui::AbonentVirtualSpecificObject"},
      {L"SIP-1", 0, [](AbonentSpecific& s) { s = std::monostate{}; }, "TolVoder::Ui::AbonentObject"},
      {L"KP404-2", 0, [](AbonentSpecific& s) { std::get<AbonentKp404Specific>(s).board = std::monostate{}; },
       "TolVoder::Ui::AbonentKp404SpecificObject"},
  };
  for (const auto& row : rows) {
    Fixture f(row.device, row.index);
    SCOPED_TRACE(row.newClass);
    QJSEngine engine;
    engine.newQObject(f.object);  // QML holds it
    // The edit comes first so that the test can show the unsaved state being dropped when the
    // object ends.
    f.object->setTitle(QStringLiteral("Edited"));
    ASSERT_TRUE(f.object->modified());
    QSignalSpy validity(f.object, &TolBaseObject::validChanged);
    // The spy has to exist before checkModified, since replacing the part is a plain assignment
    // and the recheck is the step that notices the mismatch and signals it.
    row.replace(f.entry->abonent.config.specific);
    f.object->checkModified();
    EXPECT_FALSE(f.object->valid());
    EXPECT_EQ(validity.count(), 1);
    EXPECT_FALSE(f.object->modified());
    // QML may go on calling an object that has ended, so reset and apply must still be answered.
    // Apply reports -1, and the old title edit is not sent to an abonent that is now of another
    // kind.
    f.object->resetChanges();
    EXPECT_EQ(f.object->applyChanges(false), -1);
    // f.object keeps pointing at the ended object, so the next line really compares the old one
    // with the one the entry hands out now.
    AbonentObject* replacement = f.entry->GetObject(f.editor);
    EXPECT_NE(replacement, f.object);
    EXPECT_STREQ(replacement->metaObject()->className(), row.newClass);
    EXPECT_TRUE(replacement->valid());
    EXPECT_FALSE(replacement->modified());
  }
}

struct BodyCase {
  const char* name;
  const wchar_t* device;
  std::size_t index;
  std::function<void(Fixture&)> edit;
  // The exact change expected, or null when the row's body is checked by hand in the test.
  const char* body;
};

TEST(AbonentKindObjectsTest, EditsSendExactlyTheirFields) {
  using F = Fixture;
  // How much travels with an edit depends on the field. A title goes alone, with its line break
  // turned into a space; a noise gate delay takes the whole NoiseGateParams group along; turning
  // tap mode off sends the enable flag without a mode.
  const BodyCase rows[] = {
      {"title", L"KP408-7", 0, [](F& f) { f.object->setTitle("Desk\n1"); }, R"({"Title":"Desk 1"})"},
      {"tap mode on", L"KP408-7", 0, [](F& f) { f.object->setLogServiceTapMode(ServiceTapMode::TapOut); },
       R"({"EnableLogTapService":true,"LogServiceTapMode":"TapOut"})"},
      {"tap mode off", L"KP408-7", 0,
       [](F& f) {
         // The object works on its own copy, so the stored mode is written to the entry and then
         // loaded with the reset. Only then is Disabled a change from TapIn.
         f.entry->abonent.config.logServiceTapMode = ServiceTapMode::TapIn;
         f.object->resetLogServiceTapMode();
         f.object->setLogServiceTapMode(ServiceTapMode::Disabled);
       },
       R"({"EnableLogTapService":false})"},
      {"vox count", L"KP408-7", 0,
       [](F& f) { f.object->setSignalDeactivationCount(f.object->signalDeactivationCount() + 5); },
       nullptr},  // checked below: only the count
      {"noise gate delay", L"KP408-7", 0, [](F& f) { f.object->setNoiseGateDelayMs(500); },
       R"({"NoiseGateParams":{"DelayMs":500.0,"Enabled":false,"ThresholdDb":-60.0}})"},
      {"partners", L"KP408-7", 0,
       [](F& f) {
         // Stored as b, a and edited to c, a, b, the set is sent as a, b, c: the body is sorted
         // and does not depend on the order in which partners were added.
         f.entry->abonent.config.dynamicPartners = {"b", "a"};
         f.object->resetDynamicPartners();
         f.object->setDynamicPartners({"c", "a", "b"});
       },
       R"({"DynamicPartners":["a","b","c"]})"},
      {"virtual mapping", L"VIRT-1", 0, [](F& f) { f.As<AbonentVirtualSpecificObject>()->deleteMappedAboId(); },
       R"({"AbonentVirtualSpecific":{"MappedAboId":""}})"},
  };
  for (const auto& row : rows) {
    Fixture f(row.device, row.index);
    SCOPED_TRACE(row.name);
    row.edit(f);
    EXPECT_TRUE(f.object->modified());
    const std::string body = f.Applied();
    // The vox row edits relative to whatever count the fixture device has, so no fixed text can be
    // expected. Instead VoxThresholds must hold one member, the count, which shows that the other
    // thresholds are not sent along as they are for the noise gate.
    if (row.body) {
      EXPECT_EQ(body, test::Body(row.body));
    } else {
      const JSON::Value vox = test::Json(text::UTF8_UTF16(body))[L"VoxThresholds"];
      EXPECT_EQ(vox.ObjectSize(), 1u) << body;
      EXPECT_NE(vox.Find(L"SignalDeactivationCount"), nullptr) << body;
    }
  }
}

// The kind parts' fields QML writes by name: each reads back, sends its part holding the new value
// and goes back with resetChanges.
TEST(AbonentKindObjectsTest, KindPartFieldsSendTheirPart) {
  const struct {
    const wchar_t* device;
    const char* name;
    QVariant value;  // invalid: the flag flipped
    const wchar_t* part;
    const wchar_t* member;
  } rows[] = {
      {L"SIP-1", "login", QStringLiteral("1010"), L"SipProxySpecific", L"Login"},
      {L"SIP-1", "userName", QStringLiteral("alice_2"), L"SipProxySpecific", L"UserName"},
      {L"SIP-1", "transportKey", QStringLiteral("tcp-2"), L"SipProxySpecific", L"TransportKey"},
      {L"SIP-1", "callActionOnBusy", QVariant::fromValue(CallActionOnBusyAbonent::Join), L"SipProxySpecific",
       L"CallActionOnBusy"},
      {L"DECT-1", "isolatedChannelModeEnabled", {}, L"DectSpecific", L"IsolatedChannelModeEnabled"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f(row.device);
    QObject& o = *f.object;
    // An unknown name reads as an invalid variant, so a renamed property stops the row here.
    const QVariant before = o.property(row.name);
    ASSERT_TRUE(before.isValid());
    // The DECT row has no value of its own; the flag is flipped from what the device reports, so
    // it differs from the stored one either way.
    const QVariant value = row.value.isValid() ? row.value : QVariant(!before.toBool());
    ASSERT_NE(before, value);
    // setProperty returns false for a name that is not a declared property, even though it then
    // stores a dynamic one that would read back correctly.
    ASSERT_TRUE(o.setProperty(row.name, value));
    EXPECT_EQ(o.property(row.name).toString(), value.toString());
    EXPECT_TRUE(f.object->modified());
    const JSON::Value body = test::Json(text::UTF8_UTF16(f.Applied()));
    // The kind part must be the only thing added to the body. Other members inside that part are
    // allowed; only the edited one is looked up.
    ASSERT_EQ(body.ObjectSize(), 1u) << body.GetUtf8String();
    ASSERT_NE(body.Find(row.part), nullptr) << body.GetUtf8String();
    const JSON::Value* member = body[row.part].Find(row.member);
    ASSERT_NE(member, nullptr) << body.GetUtf8String();
    // Text is compared with the sent value. For the enum and the flag only the presence of the
    // member is checked.
    if (value.typeId() == QMetaType::QString) {
      EXPECT_EQ(static_cast<const std::wstring&>(*member), value.toString().toStdWString());
    }
    // Applying did not touch the entry, so the reset still finds the old value there and the
    // object is back to sending nothing.
    f.object->resetChanges();
    EXPECT_EQ(o.property(row.name), before);
    EXPECT_FALSE(f.object->modified());
    EXPECT_EQ(f.Applied(), "-1");
  }
}

// The GPO list as the board reported it, put into the entry and reloaded into the copy.
void SetStoredGpoList(Fixture& f, std::vector<std::uint32_t> list) {
  // The entry must hold a KP404 part with a microphone board, otherwise std::get throws.
  auto& part = std::get<AbonentKp404Specific>(f.entry->abonent.config.specific);
  std::get<AbonentKp404SpecificMic>(part.board).gpoList = std::move(list);
  // The object reads its own copy of the list, so without this reload it would go on showing the
  // old outputs and compare its edits with a list it never loaded.
  f.As<AbonentKp404SpecificMicObject>()->resetPhantomPower();
}

TEST(AbonentKindObjectsTest, MicrophoneBoardSendsItsPartAndKeepsOtherEditsVisible) {
  Fixture f(L"KP404-2", 0);
  auto* mic = f.As<AbonentKp404SpecificMicObject>();
  SetStoredGpoList(f, {0, 0, 0, 0});
  ASSERT_FALSE(mic->phantomPower());
  mic->setPhantomPower(true);
  mic->setGain(20);
  // Gain and phantom power are two edits but leave in one board part, with the complete output
  // list and not just the output that changed.
  const JSON::Value part = test::Json(text::UTF8_UTF16(f.Applied()))[L"Kp404Specific"];
  EXPECT_EQ(part[L"Kp404MicBoardSpecific"].TryGet<int>(L"Gain", 0), 20);
  EXPECT_EQ(part[L"Kp404MicBoardSpecific"][L"GpoList"].ArraySize(), 4u);
  // The board back as stored, a title edited: the title is still an unsaved edit.
  mic->resetChanges();
  EXPECT_FALSE(mic->modified());
  f.object->setTitle(QStringLiteral("Mic 2"));
  EXPECT_TRUE(mic->modified());
  EXPECT_EQ(f.Applied(), test::Body(R"({"Title":"Mic 2"})"));
  // Applying does not end the edit: the entry still holds the old title, so the object stays
  // modified until a notification brings the new one.
  EXPECT_TRUE(f.object->modified());
}

// Phantom power is output 3; a board that reports fewer outputs has no such switch, and its list
// is neither read past its end nor padded.
TEST(AbonentKindObjectsTest, PhantomPowerOnlyOnTheFourthReportedOutput) {
  // Only index 3 may change: {1, 0, 2, 0, 5} becomes {1, 0, 2, 1, 5}, with the other values and
  // the extra output kept. In "four outputs, on" nothing changes because the switch is already on.
  const struct {
    const char* name;
    std::vector<std::uint32_t> stored;
    bool readsOn;
    std::vector<std::uint32_t> afterOn;  // empty: setting changes nothing
  } rows[] = {
      {"four outputs, off", {0, 0, 0, 0}, false, {0, 0, 0, 1}},
      {"four outputs, on", {0, 0, 0, 1}, true, {}},
      {"more outputs", {1, 0, 2, 0, 5}, false, {1, 0, 2, 1, 5}},
      {"two outputs", {1, 3}, false, {}},
      {"three outputs", {1, 1, 1}, false, {}},
      {"no outputs", {}, false, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f(L"KP404-2", 0);
    auto* mic = f.As<AbonentKp404SpecificMicObject>();
    SetStoredGpoList(f, row.stored);
    EXPECT_EQ(mic->phantomPower(), row.readsOn);
    // Created after the stored list is loaded, so signals from that reload are not counted.
    QSignalSpy changed(mic, SIGNAL(phantomPowerChanged()));
    mic->setPhantomPower(true);
    if (row.afterOn.empty()) {
      EXPECT_EQ(changed.count(), 0);
      EXPECT_EQ(mic->gpoList(), row.stored);
      EXPECT_FALSE(mic->modified());
      EXPECT_EQ(f.Applied(), "-1");
      continue;
    }
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(mic->gpoList(), row.afterOn);
    EXPECT_TRUE(mic->phantomPower());
    EXPECT_TRUE(mic->modified());
    // Setting the value it already has must not signal again, hence the count stays at 1.
    mic->setPhantomPower(true);
    EXPECT_EQ(changed.count(), 1);
    // Switching off writes 0 at index 3, so {0, 0, 0, 1} is {0, 0, 0, 0} again. Modified is
    // decided by comparing with the stored list and not by remembering that something was set.
    mic->setPhantomPower(false);
    EXPECT_FALSE(mic->phantomPower());
    EXPECT_FALSE(mic->modified()) << "the reported list again";
  }
}

// The typed password is sent once and never read back; the stored one never leaves the console.
TEST(AbonentKindObjectsTest, SipPasswordIsSentOnlyWhenTyped) {
  Fixture f(L"SIP-1");
  auto* sip = f.As<AbonentSipProxySpecificObject>();
  // QML learns that a password is stored from this flag alone; the password property reads as
  // empty both before and after typing.
  EXPECT_TRUE(sip->passwordSet());
  EXPECT_EQ(sip->property("password").toString(), QString());
  // Another field of the same part is edited, because the part is sent as a group and the stored
  // password could otherwise travel with it.
  sip->setDomain(QStringLiteral("pbx2.example.net"));
  std::string body = f.Applied();
  EXPECT_NE(body.find("pbx2.example.net"), std::string::npos);
  EXPECT_EQ(body.find("Password"), std::string::npos);
  EXPECT_EQ(body.find("s3cret"), std::string::npos);
  sip->setPassword(QStringLiteral("n3w"));
  EXPECT_EQ(sip->property("password").toString(), QString());
  body = f.Applied();
  EXPECT_NE(body.find(R"("Password":"n3w")"), std::string::npos);
  EXPECT_EQ(f.editor.rest.calls.size(), 0u);  // the data editor sends the change; no secret in a log here
  // An empty password counts as not typed: the member is left out, not sent as an empty text that
  // would ask for the password to be erased.
  sip->setPassword(QString());
  EXPECT_EQ(f.Applied().find("Password"), std::string::npos);
}

TEST(AbonentKindObjectsTest, SipListsDropEmptyEntriesOnApplyAndReloadOnNotification) {
  Fixture f(L"SIP-1");
  auto* sip = f.As<AbonentSipProxySpecificObject>();
  SipNumbersObject* numbers = sip->sipNumbersObj();
  EXPECT_EQ(numbers->sipValues().size(), 2);
  numbers->addSipValue();
  // Two numbers are stored, so the row just added has index 2.
  numbers->setSipValue(QStringLiteral("2003"), 2);
  sip->sipProxiesObj()->addSipValue();  // left empty: not sent
  EXPECT_TRUE(sip->modified());
  const JSON::Value part = test::Json(text::UTF8_UTF16(f.Applied()))[L"SipProxySpecific"];
  EXPECT_EQ(part[L"AssistNumbers"].ArraySize(), 3u);
  EXPECT_EQ(part[L"ProxiesList"].ArraySize(), 1u);
  // Apply removes the empty row from the edited list itself, not only from the body, so the view
  // loses it as well.
  EXPECT_EQ(sip->sipProxiesObj()->sipValues().size(), 1);
  // The notification's lists replace the edited ones.
  auto& stored = std::get<AbonentSipProxySpecific>(f.entry->abonent.config.specific);
  stored.assistNumbers.push_back(SipNumberInfo(QStringLiteral("2003"), false));
  // Only the numbers need reloading. The proxy list already equals the stored one, since apply
  // took its empty row out, so the recheck finds no difference left.
  sip->resetAssistNumbers();
  sip->checkModified();
  EXPECT_FALSE(sip->modified());
}

// A list edit that undoes another reports whether the list still differs, and the owner then
// recomputes its flag from the whole copy: an edited title stays visible.
TEST(AbonentKindObjectsTest, ModifiedFollowsEqualityThroughTheLists) {
  Fixture f(L"SIP-1");
  auto* sip = f.As<AbonentSipProxySpecificObject>();
  SipNumbersObject* numbers = sip->sipNumbersObj();
  numbers->setCheckedNumber(true, 1);
  EXPECT_TRUE(sip->modified());
  numbers->setCheckedNumber(false, 1);  // back to no default, as stored
  EXPECT_FALSE(sip->modified());
  sip->setTitle(QStringLiteral("Line 9"));
  numbers->setCheckedNumber(true, 0);
  numbers->setCheckedNumber(false, 0);
  EXPECT_TRUE(sip->modified());
  // This is what a list's report of "no difference" does to its owner. The argument covers the
  // list alone, so the owner must not take it over as its own flag while the title differs.
  sip->setModifiedSlot(false);
  EXPECT_TRUE(sip->modified());
  sip->setTitle(f.entry->abonent.config.title);
  EXPECT_FALSE(sip->modified());
}

TEST(SipListObjectsTest, NumbersAddDeleteSetAndCheck) {
  test::App();
  std::vector<SipNumberInfo> edited;
  const std::vector<SipNumberInfo> stored{{"1", false}, {"2", false}};
  // The list object edits the caller's vector in place and asks the callback for the stored list,
  // which is why the test can look at edited directly and why the callback may also return null.
  SipNumbersObject numbers(
      edited, [&] { return &stored; }, true);
  QSignalSpy modified(&numbers, &SipNumbersObject::setModified);
  QSignalSpy values(&numbers, &SipNumbersObject::sipValuesChanged);
  // Loading the stored list signals new values once but does not report a modification.
  numbers.resetSipNumbers();
  EXPECT_EQ(edited, stored);
  EXPECT_EQ(modified.count(), 0);

  // Valid indexes are 0 and 1. Anything outside, including the size itself, is ignored without a
  // signal.
  numbers.deleteSipValue(-1);
  numbers.deleteSipValue(2);
  numbers.setCheckedNumber(true, 5);
  EXPECT_EQ(modified.count(), 0);

  numbers.setSipValue(QStringLiteral("12\n34"), 0);  // no rebuild while typing
  EXPECT_EQ(edited[0].number, QStringLiteral("12 34"));
  // The one signal is still that of the reset. Rebuilding the rows on each keystroke would replace
  // the field being typed in.
  EXPECT_EQ(values.count(), 1);
  numbers.setCheckedNumber(true, 1);
  EXPECT_TRUE(edited[1].isDefault);
  // At most one number is the default, so checking the first clears the mark on the second.
  numbers.setCheckedNumber(true, 0);
  EXPECT_TRUE(edited[0].isDefault);
  EXPECT_FALSE(edited[1].isDefault);
  EXPECT_EQ(modified.last().at(0).toBool(), true);

  // Unchecking rebuilds and reports whether the list still differs from the stored one.
  numbers.setSipValue(QStringLiteral("1"), 0);
  // The list is now "1", "2" without a default, equal to the stored one, so the report carries
  // false.
  numbers.setCheckedNumber(false, 0);
  EXPECT_EQ(modified.last().at(0).toBool(), false);
  EXPECT_EQ(numbers.sipValues().first().toMap()["defaultNumber"].toBool(), false);

  std::vector<SipNumberInfo> fresh;
  // With no stored list to compare with, the object still has to work: the first number added
  // becomes the default and later ones do not.
  SipNumbersObject empty(
      fresh, [] { return nullptr; }, true);
  empty.addSipValue();
  empty.addSipValue();
  EXPECT_TRUE(fresh[0].isDefault);
  EXPECT_FALSE(fresh[1].isDefault);
  fresh[1].number = QStringLiteral("7");
  EXPECT_TRUE(empty.applyChanges());  // the empty first goes, taking its default mark along
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_FALSE(fresh[0].isDefault);
}

TEST(SipListObjectsTest, StringsAndTransports) {
  test::App();
  QStringList edited;
  QStringList stored{"1", "2", "3"};
  SipProxyStringsObject strings(edited, [&] { return &stored; });
  EXPECT_FALSE(strings.withDefault());
  strings.resetSipProxyStrings();
  QSignalSpy modified(&strings, &SipProxyStringsObject::setModified);
  QSignalSpy values(&strings, &SipProxyStringsObject::sipValuesChanged);
  // Writing back the same values is no edit and must not signal.
  strings.setSipValues(strings.sipValues());
  EXPECT_EQ(modified.count(), 0);
  QVariantList more = strings.sipValues();
  // Of these three rows only the first has a "value"; the empty map and the one with another key
  // are dropped, so three strings become four.
  more << QVariantMap{{"value", "4"}} << QVariantMap{} << QVariantMap{{"other", "x"}};
  strings.setSipValues(more);
  EXPECT_EQ(edited, QStringList({"1", "2", "3", "4"}));
  EXPECT_EQ(modified.count(), 1);
  EXPECT_EQ(values.count(), 1);

  // Written past the object to get an empty string into the shared list.
  edited = {"1", "", "2"};
  EXPECT_TRUE(strings.applyChanges());
  EXPECT_EQ(edited, QStringList({"1", "2"}));
  stored = {"1", "2"};
  // The result tells whether the cleaned list differs from the stored one: "1", "2" was a change
  // against three stored strings and is none now that the same two are stored.
  EXPECT_FALSE(strings.applyChanges());

  std::vector<SipTransportInfo> transports;
  // A transport needs both a key and an id to be shown as usable. An id of 0 counts as present, as
  // the first one shows.
  std::vector<SipTransportInfo> reported(3);
  reported[0].internalKey = "udp";
  reported[0].internalId = 0;
  reported[0].userName = "UDP";
  reported[0].internalInfo = "5060";
  reported[1].internalKey = "tcp";  // no id
  reported[2].internalId = 2;       // no key
  SipTransportsObject list(transports, [&] { return &reported; });
  list.resetSipTransports();
  const QVariantList shown = list.sipValues();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0].toMap()["string"].toString(), QStringLiteral("UDP 5060"));
  EXPECT_EQ(shown[0].toMap()["number"].toString(), QStringLiteral("udp"));
  // An incomplete transport keeps its row, so positions match the reported list, but it has no key
  // to select.
  for (int i : {1, 2}) {
    EXPECT_EQ(shown[i].toMap()["string"].toString(), QStringLiteral("Not initialized"));
    EXPECT_TRUE(shown[i].toMap()["number"].toString().isEmpty());
  }
}

TEST(AbonentKindObjectsTest, SipAddressChecks) {
  Fixture f(L"SIP-1");
  auto* sip = f.As<AbonentSipProxySpecificObject>();
  const QString space = QStringLiteral("No space allowed");
  const QString uri = QStringLiteral("URI incorrect");
  // Digits and dots must form four numbers up to 255 without leading zeros. In the rows for names,
  // four labels pass and five fail, and a last label of six letters passes while seven letters or
  // a digit fail. An empty domain is accepted.
  const struct {
    const char* domain;
    const char* expected;
  } domains[] = {
      {"", ""},
      {"10.0.0.1", ""},
      {"255.255.255.255", ""},
      {"10.0.0.256", "URI incorrect"},
      {"10.0.0.1.", "URI incorrect"},
      {"010.0.0.1", "URI incorrect"},
      {"10.0.1", "URI incorrect"},
      {"a.b.c.com", ""},
      {"a.b.c.d.com", "URI incorrect"},
      {"pbx.abcdef", ""},
      {"pbx.abcdefg", "URI incorrect"},
      {"a.b", ""},
      {"a.b1", "URI incorrect"},
      {"pbx .net", "No space allowed"},
  };
  for (const auto& row : domains)
    EXPECT_EQ(sip->validateDomain(QString::fromUtf8(row.domain)), QString::fromUtf8(row.expected)) << row.domain;

  // The login is judged together with the edited domain, so a good login fails beside a bad
  // domain. By itself it may hold Latin letters, digits and underscores; a space gets its own
  // message. User names follow the same rows.
  const struct {
    const char* domain;  // the edited domain
    const char* login;
    const char* expected;
  } logins[] = {
      {"", "user_01", ""},
      {"pbx.example.net", "user_01", ""},
      {"pbx..net", "user_01", "URI incorrect"},  // rejected because of the domain
      {"", "user.01", "URI incorrect"},
      {"", "user-01", "URI incorrect"},
      {"", "пользователь", "URI incorrect"},
      {"", "user 01", "No space allowed"},
  };
  for (const auto& row : logins) {
    sip->setDomain(QString::fromUtf8(row.domain));
    EXPECT_EQ(sip->validateLogin(QString::fromUtf8(row.login)), QString::fromUtf8(row.expected)) << row.login;
    EXPECT_EQ(sip->validateUsername(QString::fromUtf8(row.login)), QString::fromUtf8(row.expected)) << row.login;
  }

  // A rejection clears the flag once; the next accepted edit brings it back; nothing is lost.
  sip->setDomain(QStringLiteral("pbx.example.org"));
  ASSERT_TRUE(sip->modified());
  QSignalSpy flag(sip, &TolEditableObject::modifiedChanged);
  // Validation only judges the text passed in and does not store it, so the edited domain stays
  // pbx.example.org although the flag drops. The second rejection finds the flag already cleared
  // and does not signal again.
  EXPECT_EQ(sip->validateDomain(QStringLiteral("pbx example")), space);
  EXPECT_FALSE(sip->modified());
  EXPECT_EQ(sip->validateDomain(QStringLiteral("pbx!")), uri);
  EXPECT_EQ(flag.count(), 1);
  // Any accepted edit recomputes the flag from the whole copy, and the earlier domain edit is
  // still in the body.
  sip->setLogin(QStringLiteral("1009"));
  EXPECT_TRUE(sip->modified());
  EXPECT_NE(f.Applied().find("pbx.example.org"), std::string::npos);
}

TEST(AbonentKindObjectsTest, DynamicPartnersAreSentAtOnceOnTheUnconfirmedSet) {
  Fixture f(L"KP408-7");
  f.entry->abonent.config.dynamicPartners = {"p1"};
  f.object->resetDynamicPartners();
  // An unsaved edit of the same field, there to show that sending at once neither includes it nor
  // overwrites it.
  f.object->setDynamicPartners({"unsaved"});

  // A partner already present, one that is absent and an empty set all leave the set as it is, so
  // no request is made.
  EXPECT_EQ(f.object->addDynamicPartners({"p1"}), -1);
  EXPECT_EQ(f.object->removeDynamicPartners({"zz"}), -1);
  EXPECT_EQ(f.object->addDynamicPartners({}), -1);
  // The request carries the complete set and not the added partner, so each one must start from
  // the stored set plus what earlier requests still have pending.
  const int first = f.object->addDynamicPartners({"p2"});
  ASSERT_NE(first, -1);
  EXPECT_EQ(f.SentAtOnce(), test::Body(R"({"DynamicPartners":["p1","p2"]})"));
  // A second add before the first one's notification keeps the first.
  const int second = f.object->addDynamicPartners({"p3"});
  ASSERT_NE(second, -1);
  EXPECT_EQ(f.SentAtOnce(), test::Body(R"({"DynamicPartners":["p1","p2","p3"]})"));
  EXPECT_EQ(f.object->dynamicPartners(), QSet<QString>({"unsaved"}));  // the working copy is left alone

  // The second failed: what follows builds on the first alone.
  emit f.editor.bridge.requestFailed(second, "refused", "");
  // The failure takes p3 back out, leaving p1 and p2; removing p1 from those gives p2.
  f.object->removeDynamicPartners({"p1"});
  EXPECT_EQ(f.SentAtOnce(), test::Body(R"({"DynamicPartners":["p2"]})"));

  // The notification confirms the first and the removal; the entry's set is then the base.
  f.entry->abonent.config.dynamicPartners = {"p2"};
  f.object->resetDynamicPartners();
  EXPECT_EQ(f.object->dynamicPartners(), QSet<QString>({"p2"}));
  const int removal = f.object->removeDynamicPartners({"p2"});
  // The id returned is that of the request just made, which lets the caller match a later failure
  // to it.
  EXPECT_EQ(removal, f.editor.rest.nextRequestId - 1);
  // Removing the last partner sends an empty list. Leaving the member out would mean no change.
  EXPECT_EQ(f.SentAtOnce(), test::Body(R"({"DynamicPartners":[]})"));
  // The attempt with p9 returns -1 and must not be remembered. The next body has p8 alone: p9 was
  // never pending, and the removal of p2 still is.
  f.editor.rest.stopped = true;
  EXPECT_EQ(f.object->addDynamicPartners({"p9"}), -1);
  f.editor.rest.stopped = false;
  // A stopped client sent nothing, so nothing stays pending.
  f.object->addDynamicPartners({"p8"});
  EXPECT_EQ(f.SentAtOnce(), test::Body(R"({"DynamicPartners":["p8"]})"));
}

// A trunk link is undone on its master proxy end, whichever end asks.
TEST(AbonentKindObjectsTest, UnlinkingATrunkSendsTheMasterEndAnEmptyLink) {
  // Each fixture has its own editor, so the request is looked for in the panel's, the end that
  // asks.
  Fixture trunk(L"TRUNK-1X");
  Fixture panel(L"KP408-7");
  EXPECT_TRUE(panel.object->getTrunkLinkedAbonentId().isEmpty());
  panel.object->unlinkTrunk();  // no link: nothing
  EXPECT_TRUE(panel.editor.rest.calls.empty());
  // The link is set on both ends, as the panel has to find the trunk through its handle.
  panel.entry->linkedTrunkAbonent = trunk.entry->GetHandle();
  trunk.entry->linkedTrunkAbonent = panel.entry->GetHandle();
  EXPECT_EQ(panel.object->getTrunkLinkedAbonentId(), QStringLiteral("TRUNK-1X.01"));
  panel.object->unlinkTrunk();
  ASSERT_EQ(panel.editor.rest.calls.size(), 1u);
  const JSON::Value body = test::Json(text::UTF8_UTF16(panel.editor.rest.calls[0].json));
  // The change is addressed to the trunk although the panel asked for it.
  EXPECT_EQ(body.TryGet<std::wstring>(L"Id", L""), L"TRUNK-1X.01");
  // The fallback "x" tells a missing Id from an empty one; it is the empty Id that removes the
  // link.
  EXPECT_EQ(body[L"AbonentTrunkSpecific"][L"LinkedAbonentRef"].TryGet<std::wstring>(L"Id", L"x"), L"");
  EXPECT_TRUE(panel.object->enableNoiseEdit());
  EXPECT_FALSE(panel.object->hasAnyConnections());
  EXPECT_TRUE(panel.object->getAllIcomAbonentObjects().isEmpty());
}

TEST(AbonentKindObjectsTest, VirtualMappingOffersUnmappedAndOwnMappedAbonents) {
  Fixture f(L"VIRT-1");
  // A, B and C on one virtual device; the fixture's only abonent becomes A.
  RestApi::Abonent rest;
  rest.ModelSpecific.emplace<RestApi::AbonentVirtualSpecific>();
  for (const wchar_t* id : {L"VIRT-1.02", L"VIRT-1.03"}) {
    rest.Id = id;
    rest.DeviceId = L"VIRT-1";
    // The last argument is the new entry's index, taken as the size before the append.
    f.device->abonents.emplace_back(*f.device, rest, f.device->abonents.size());
  }
  auto mapped = [&](std::size_t i) -> QString& {
    return std::get<AbonentVirtualSpecific>(f.device->abonents[i].abonent.config.specific).mappedAbonentId;
  };
  auto choices = [&](std::size_t i) {
    auto* object = qobject_cast<AbonentVirtualSpecificObject*>(f.device->abonents[i].GetObject(f.editor));
    // The tests change stored mappings directly, so the choices must be rebuilt before they are
    // read; false asks for no forced signal.
    object->rebuildOtherAboId(false);
    QStringList ids;
    for (const QVariant& choice : object->otherAboIdForMapping()) ids << choice.toMap()["abo_id"].toString();
    return ids;
  };
  mapped(0).clear();
  EXPECT_EQ(choices(0), QStringList({"VIRT-1.01", "VIRT-1.02", "VIRT-1.03"}));
  mapped(1) = QStringLiteral("VIRT-1.01");
  EXPECT_EQ(choices(0), QStringList({"VIRT-1.01", "VIRT-1.02", "VIRT-1.03"}));
  // B is mapped to A, so C is no longer offered B, while A still is, because B is mapped to A
  // itself. Unmapped abonents, including the asking one, stay on offer.
  EXPECT_EQ(choices(2), QStringList({"VIRT-1.01", "VIRT-1.03"}));
  mapped(0) = QStringLiteral("VIRT-1.02");
  // With A mapped to B as well, A drops out of its own list, and C, the only unmapped one, is all
  // that C is offered below.
  EXPECT_EQ(choices(0), QStringList({"VIRT-1.02", "VIRT-1.03"}));

  // An unapplied mapping changes no list; a rebuild asked to signal always signals.
  EXPECT_EQ(choices(2), QStringList({"VIRT-1.03"}));
  auto* a = qobject_cast<AbonentVirtualSpecificObject*>(f.device->abonents[0].GetObject(f.editor));
  // Only A's working copy changes here. The lists go by the stored mappings, so C is still offered
  // to itself.
  a->setMappedAboId(QStringLiteral("VIRT-1.03"));
  EXPECT_TRUE(a->forcedUnsavedChangesDialog());
  EXPECT_EQ(choices(2), QStringList({"VIRT-1.03"}));
  QSignalSpy rebuilt(a, &AbonentVirtualSpecificObject::otherAboIdForMappingChanged);
  a->rebuildOtherAboId(true);
  EXPECT_EQ(rebuilt.count(), 1);
}

}  // namespace
