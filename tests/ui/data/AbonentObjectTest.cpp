// The abonent object: each property group's set, equal set, reset and the single field its apply
// writes; the whole reset; refused applies; the invalid object; and the operations it sends at
// once, with the test-mode resolution.
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QSignalSpy>
#include <cctype>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rest/Abonent.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/AbonentSipObject.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/ObjectEntry.h"
#include "ui/data/SlotObjects.h"
#include "ui/data/fakes/FakeUiData.h"

namespace {

using namespace TolVoder::Ui;
using namespace TolvaneCommon::Ui;

// Parses the text as JSON and returns the names of its top-level members. Nested names do not
// appear, so an edited noise gate delay shows up here as NoiseGateParams alone.
std::set<std::string> Keys(const std::string& json) {
  std::set<std::string> out;
  for (const auto& [key, member] : test::Json(text::UTF8_UTF16(json)).GetMap()) out.insert(text::UTF16_UTF8(key));
  return out;
}

// The keys a change holds beyond the abonent's and its device's ids.
std::set<std::string> ChangedKeys(const std::string& json) {
  // Takes every top-level key first and then strikes out the ids, so anything unexpected in a
  // change stays in the result and fails the comparison in the caller.
  std::set<std::string> out = Keys(json);
  JSON::Value blank;
  // The keys to strike out are not listed by hand: an abonent with just these two fields set is
  // serialized, and whatever ToJson writes for it is removed. A key that ToJson wrote even for
  // untouched fields would therefore be hidden from the comparisons as well.
  RestApi::Abonent named;
  named.Id = L"x";
  named.DeviceId = L"y";
  named.ToJson(blank);
  for (const auto& key : Keys(blank.GetUtf8String())) out.erase(key);
  return out;
}

// One device entry filled from the REST fixture, with the object of its first abonent. The chosen
// device must have at least one abonent, since front() is taken without a check. `entry` points
// into the device's own list, so it may be used only while `device` is alive.
struct Fixture {
  explicit Fixture(const wchar_t* deviceId = L"KP408-7") {
    test::App();
    auto devices = test::FixtureDevices();
    const RestApi::Device& rest = test::FixtureDevice(devices, deviceId);
    device = std::make_unique<DeviceEntry>(rest, 0);
    std::uint64_t index = 0;
    // The entries get their places 0, 1, 2 and so on in the order of the REST list. The pointer to
    // the first is taken after the loop, so it does not depend on how the container behaves while
    // it grows.
    for (const auto& abonent : rest.Abonents) device->abonents.emplace_back(*device, abonent, index++);
    entry = &device->abonents.front();
    object = entry->GetObject(editor);
  }
  ~Fixture() {
    // The device goes first, while the editor its objects were given still exists. The predicate
    // below never holds, so no condition cuts that call short.
    device.reset();
    test::ProcessUntil([] { return false; });
  }
  // The config in the entry, which stands for what the server last reported. The object edits its
  // own copy, so a write here becomes visible in the object only when a reset reads the entry
  // again.
  AbonentConfig& Stored() { return entry->abonent.config; }
  // Declared before `device` so that it is destroyed after it: members are torn down in reverse
  // order, and the object was created with a reference to this editor.
  test::FakeUiDataEditor editor;
  std::unique_ptr<DeviceEntry> device;
  AbonentEntry* entry = nullptr;
  AbonentObject* object = nullptr;
};

// One row of the table below. setOther must produce a value different from the present one,
// setSame writes back what the getter returns, and reset returns to the entry's value. `signal` is
// the string made by SIGNAL(), and `key` is the one JSON member the change may hold besides the
// ids.
struct PropertyCase {
  const char* name;
  const char* signal;
  std::function<void(AbonentObject&)> setOther;
  std::function<void(AbonentObject&)> setSame;
  std::function<void(AbonentObject&)> reset;
  const char* key;
};

// Each row runs on a fresh fixture, so no edit carries over to the next. The steps go in order: an
// equal set, a different set, the apply, a reset that has something to undo and a reset that has
// nothing to undo.
TEST(AbonentObjectTest, PropertyGroupsSetResetAndApplyTheirOwnField) {
  using O = AbonentObject;
  // Where possible the new value is derived from the current one, by a flip or an offset, so it
  // differs whatever the fixture holds; the literal texts rely on the fixture not holding them
  // already. The three noise gate rows expect the same key because their fields travel together in
  // NoiseGateParams.
  const PropertyCase rows[] = {
      {"title", SIGNAL(titleChanged()), [](O& o) { o.setTitle("Desk\n1"); }, [](O& o) { o.setTitle(o.title()); },
       [](O& o) { o.resetTitle(); }, "Title"},
      {"alias", SIGNAL(aliasChanged()), [](O& o) { o.setAlias("D1"); }, [](O& o) { o.setAlias(o.alias()); },
       [](O& o) { o.resetAlias(); }, "Alias"},
      {"comment", SIGNAL(commentChanged()), [](O& o) { o.setComment("note"); }, [](O& o) { o.setComment(o.comment()); },
       [](O& o) { o.resetComment(); }, "Comment"},
      {"inGain", SIGNAL(inGainChanged()), [](O& o) { o.setInGain(o.inGain() + 3); },
       [](O& o) { o.setInGain(o.inGain()); }, [](O& o) { o.resetInGain(); }, "InGain"},
      {"outGain", SIGNAL(outGainChanged()), [](O& o) { o.setOutGain(o.outGain() - 3); },
       [](O& o) { o.setOutGain(o.outGain()); }, [](O& o) { o.resetOutGain(); }, "OutGain"},
      {"enabled", SIGNAL(enabledChanged()), [](O& o) { o.setEnabled(!o.enabled()); },
       [](O& o) { o.setEnabled(o.enabled()); }, [](O& o) { o.resetEnabled(); }, "Enabled"},
      {"matrixGroupId", SIGNAL(matrixGroupIdChanged()), [](O& o) { o.setMatrixGroupId("grp-9"); },
       [](O& o) { o.setMatrixGroupId(o.matrixGroupId()); }, [](O& o) { o.resetMatrixGroupId(); }, "GroupId"},
      {"showGroup", SIGNAL(showGroupChanged()), [](O& o) { o.setShowGroup(!o.showGroup()); },
       [](O& o) { o.setShowGroup(o.showGroup()); }, [](O& o) { o.resetShowGroup(); }, "ShowGroup"},
      {"showAlias", SIGNAL(showAliasChanged()), [](O& o) { o.setShowAlias(!o.showAlias()); },
       [](O& o) { o.setShowAlias(o.showAlias()); }, [](O& o) { o.resetShowAlias(); }, "ShowAlias"},
      {"echo canceller", SIGNAL(enableEchoCancellerChanged()),
       [](O& o) { o.setEnableEchoCanceller(!o.enableEchoCanceller()); },
       [](O& o) { o.setEnableEchoCanceller(o.enableEchoCanceller()); }, [](O& o) { o.resetEnableEchoCanceller(); },
       "EnableEchoCanceller"},
      {"nsLevel", SIGNAL(nsLevelChanged()),
       [](O& o) {
         // A level cannot be flipped like a flag, so High is chosen unless the level is High
         // already, and Low in that case. Either way the new value differs from the old one and
         // the signal must come.
         o.setNsLevel(o.nsLevel() == NoiseReductionLevel::High ? NoiseReductionLevel::Low : NoiseReductionLevel::High);
       },
       [](O& o) { o.setNsLevel(o.nsLevel()); }, [](O& o) { o.resetNsLevel(); }, "NsLevel"},
      {"muteIn", SIGNAL(muteInChanged()), [](O& o) { o.setMuteIn(!o.muteIn()); }, [](O& o) { o.setMuteIn(o.muteIn()); },
       [](O& o) { o.resetMuteIn(); }, "MuteIn"},
      {"muteOut", SIGNAL(muteOutChanged()), [](O& o) { o.setMuteOut(!o.muteOut()); },
       [](O& o) { o.setMuteOut(o.muteOut()); }, [](O& o) { o.resetMuteOut(); }, "MuteOut"},
      {"auto-mute level", SIGNAL(globalAutoMuteLevelDbChanged()),
       [](O& o) { o.setGlobalAutoMuteLevelDb(o.globalAutoMuteLevelDb() - 7); },
       [](O& o) { o.setGlobalAutoMuteLevelDb(o.globalAutoMuteLevelDb()); },
       [](O& o) { o.resetGlobalAutoMuteLevelDb(); }, "GlobalAutoMuteLevelDb"},
      {"noise gate", SIGNAL(noiseGateEnabledChanged()), [](O& o) { o.setNoiseGateEnabled(!o.noiseGateEnabled()); },
       [](O& o) { o.setNoiseGateEnabled(o.noiseGateEnabled()); }, [](O& o) { o.resetNoiseGateEnabled(); },
       "NoiseGateParams"},
      {"noise gate threshold", SIGNAL(noiseGateThresholdDbChanged()),
       [](O& o) { o.setNoiseGateThresholdDb(o.noiseGateThresholdDb() + 5); },
       [](O& o) { o.setNoiseGateThresholdDb(o.noiseGateThresholdDb()); }, [](O& o) { o.resetNoiseGateThresholdDb(); },
       "NoiseGateParams"},
      {"noise gate delay", SIGNAL(noiseGateDelayMsChanged()),
       [](O& o) { o.setNoiseGateDelayMs(o.noiseGateDelayMs() + 100); },
       [](O& o) { o.setNoiseGateDelayMs(o.noiseGateDelayMs()); }, [](O& o) { o.resetNoiseGateDelayMs(); },
       "NoiseGateParams"},
      {"dynamic partners", SIGNAL(dynamicPartnersChanged()),
       [](O& o) {
         // Works on a copy of the current partners and adds one, so the set grows by a single
         // name. If "other-abo" were already a partner in the fixture, nothing would change and
         // the signal count would stay 0.
         auto partners = o.dynamicPartners();
         partners.insert("other-abo");
         o.setDynamicPartners(partners);
       },
       [](O& o) { o.setDynamicPartners(o.dynamicPartners()); }, [](O& o) { o.resetDynamicPartners(); },
       "DynamicPartners"},
      {"database logging", SIGNAL(enableDBLoggingChanged()), [](O& o) { o.setEnableDBLogging(!o.enableDBLogging()); },
       [](O& o) { o.setEnableDBLogging(o.enableDBLogging()); }, [](O& o) { o.resetEnableDBLogging(); },
       "EnableDBLogging"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f;
    AbonentObject& o = *f.object;
    EXPECT_EQ(o.applyChanges(false), -1);  // nothing to send yet
    QSignalSpy changed(&o, row.signal);
    // Writing back the value just read must be silent: no signal and no modified flag. Otherwise a
    // QML binding that echoes a value would mark an untouched abonent as edited.
    row.setSame(o);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(o.modified());
    row.setOther(o);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(o.modified());
    // An ASSERT, because the recorded change is dereferenced next and there would be none to read
    // after a refusal to send. The argument false means that the edits are kept if the request
    // fails.
    ASSERT_NE(o.applyChanges(false), -1);
    const auto* change = f.editor.Last("ChangeAbonent");
    EXPECT_EQ(change->entry, f.entry);
    // Whole sets are compared, so the row fails both when its own field is missing and when
    // another field is sent along with it.
    EXPECT_EQ(ChangedKeys(change->json), std::set<std::string>{row.key}) << change->json;
    // Applying has not altered the entry, as the fake editor only records the change. The reset
    // therefore still has an edit to undo and signals a second time.
    row.reset(o);
    EXPECT_EQ(changed.count(), 2);
    // Compares the copy with the entry afresh, so the flag read next reflects the values
    // themselves and not just what the reset left in it.
    o.checkModified();
    EXPECT_FALSE(o.modified());
    // The copy already equals the entry, so this second reset must not signal and the count stays
    // at 2.
    row.reset(o);
    EXPECT_EQ(changed.count(), 2);
  }
}

// The other fields QML writes by name: each changes alone, signals once, sends its own field and
// goes back with its reset.
TEST(AbonentObjectTest, FlagsAndLevelsWrittenByNameSendTheirOwnField) {
  // The JSON key is not always the property name with a capital: enableGainController is sent as
  // EnableGainControl, both signal levels as VoxThresholds, and both IFB flags as Matrices. The
  // numbers given must differ from what the fixture holds, or no signal would come.
  const struct {
    const char* name;
    QVariant value;  // invalid: the flag flipped
    std::set<std::string> keys;
  } rows[] = {
      {"enableLogging", {}, {"EnableLogging"}},
      {"writeAudioLogsToRootFolder", {}, {"WriteAudioLogsToRootFolder"}},
      {"enableNoiseSuppression", {}, {"EnableNoiseSuppression"}},
      {"enableGainController", {}, {"EnableGainControl"}},
      {"enableTransientSuppression", {}, {"EnableTransientSuppression"}},
      {"audioProcessorResetIntervalSeconds", 45, {"AudioProcessorResetIntervalSeconds"}},
      {"globalAutoMuteEnabled", {}, {"GlobalAutoMuteEnabled"}},
      {"useOwnVoxThresholds", {}, {"UseOwnVoxThresholds"}},
      {"signalActivationLevel", -33.0f, {"VoxThresholds"}},
      {"signalDeactivationLevel", -77.0f, {"VoxThresholds"}},
      {"canManageDynamicConnections", {}, {"CanManageDynamicConnections"}},
      {"isIfbSource", {}, {"Matrices"}},
      {"isIfbDestination", {}, {"Matrices"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f;
    // Held as a plain QObject so that reads and writes go by name through the meta-object, as they
    // do from QML. A name without a property gives an invalid QVariant, which the ASSERT below
    // catches.
    QObject& o = *f.object;
    const QVariant before = o.property(row.name);
    ASSERT_TRUE(before.isValid());
    // A row without a value stands for a flag: if enableLogging reads false, true is written, and
    // the other way round.
    const QVariant value = row.value.isValid() ? row.value : QVariant(!before.toBool());
    // SIGNAL() needs the signature at compile time, so its string is built by hand here: the macro
    // puts a "2" before the signature, which gives "2enableLoggingChanged()" for the first row.
    QSignalSpy changed(&o, (QByteArray("2") + row.name + "Changed()").constData());
    o.setProperty(row.name, before);
    EXPECT_EQ(changed.count(), 0);
    o.setProperty(row.name, value);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(o.property(row.name), value);
    EXPECT_TRUE(f.object->modified());
    ASSERT_NE(f.object->applyChanges(false), -1);
    EXPECT_EQ(ChangedKeys(f.editor.Last("ChangeAbonent")->json), row.keys) << f.editor.Last("ChangeAbonent")->json;
    QByteArray reset = QByteArray("reset") + row.name;
    // "reset" fills positions 0 to 4, so position 5 is the first letter of the property name:
    // "resetenableLogging" becomes "resetEnableLogging". invokeMethod returns false when no such
    // method can be invoked by name.
    reset[5] = static_cast<char>(std::toupper(reset[5]));
    ASSERT_TRUE(QMetaObject::invokeMethod(&o, reset.constData()));
    EXPECT_EQ(o.property(row.name), before);
    f.object->checkModified();
    EXPECT_FALSE(f.object->modified());
  }
}

// The tap modes an abonent offers follow its audio direction; an invalid object offers none.
TEST(AbonentObjectTest, LogServiceTapModesFollowTheAudioDirection) {
  using M = ServiceTapMode;
  // The order within each list matters, since vectors are compared. The one-way modes offer only
  // the tap of their own direction, while the two-way modes add both directions and the abonent
  // and device taps. Mono or stereo makes no difference.
  const struct {
    AudioIoMode io;
    std::vector<M> offered;
  } rows[] = {
      {AudioIoMode::MonoIn, {M::Disabled, M::TapIn}},
      {AudioIoMode::StereoOut, {M::Disabled, M::TapOut}},
      {AudioIoMode::MonoIo, {M::Disabled, M::TapIn, M::TapOut, M::TapAbonent, M::TapDevice}},
      {AudioIoMode::StereoIo, {M::Disabled, M::TapIn, M::TapOut, M::TapAbonent, M::TapDevice}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.io));
    Fixture f;
    // The direction is changed in the entry after the object was made, so the list has to be
    // worked out when it is asked for and not once at construction.
    f.entry->abonent.audioIoMode = row.io;
    std::vector<M> offered;
    // Each choice is a map for QML: "number" carries the enum value and "string" the label shown.
    // Only the presence of a label is checked, not its wording.
    for (const QVariant& choice : f.object->availableLogServiceTapModes()) {
      offered.push_back(static_cast<M>(choice.toMap()["number"].toInt()));
      EXPECT_FALSE(choice.toMap()["string"].toString().isEmpty());
    }
    EXPECT_EQ(offered, row.offered);
    f.object->SetValid(false, true);
    EXPECT_TRUE(f.object->availableLogServiceTapModes().isEmpty());
  }
}

// A new object holds the entry's custom values in order and its test flags follow the test mode;
// a value edited through the model goes out under its attribute's id, and one edited back is no
// change. An abonent of a device nobody opened marks no device object.
TEST(AbonentObjectTest, NewObjectsTakeTheEntrysValuesAndDeriveTheTestFlags) {
  // Fixture is not used here because the attributes, their values and the test mode must all be in
  // place before GetObject builds the object.
  test::App();
  auto devices = test::FixtureDevices();
  const RestApi::Device& rest = test::FixtureDevice(devices, L"KP408-7");
  test::FakeUiDataEditor editor;
  // Attributes and values are matched by position: "room" at 0 goes with R1 and "desk" at 1 with
  // D1. The order of this list therefore decides under which id an edited row is sent.
  for (const char* id : {"room", "desk"}) {
    CustomAttributeItem item;
    item.attribute.id = QString::fromUtf8(id);
    editor.abonentAttributes.push_back(item);
  }
  auto device = std::make_unique<DeviceEntry>(rest, 0);
  device->abonents.emplace_back(*device, rest.Abonents.front(), 0);
  AbonentEntry& entry = device->abonents.front();
  entry.customAttributeValues = {QStringLiteral("R1"), QStringLiteral("D1")};
  entry.abonent.config.testMode = ETestMode::Tone;
  AbonentObject* object = entry.GetObject(editor);
  EXPECT_FALSE(object->modified());
  EXPECT_EQ(object->customAttributesModel()->stringList(), entry.customAttributeValues);
  EXPECT_TRUE(object->hasTone());
  QSignalSpy tone(object, SIGNAL(hasToneChanged()));
  // Going from Tone to Off turns the derived flag off too, and it must announce this once through
  // its own signal, although only the test mode was written.
  object->setTestMode(ETestMode::Off);
  EXPECT_FALSE(object->hasTone());
  EXPECT_EQ(tone.count(), 1);
  // The test mode counts towards `modified`, so it has to be back at Tone here. Otherwise the
  // object could not read clean at the end, when only the custom value is edited back.
  object->resetTestMode();

  QStringListModel* model = object->customAttributesModel();
  model->setData(model->index(1), QStringLiteral("D2"));
  EXPECT_TRUE(object->modified());
  EXPECT_EQ(device->GetHeldObject(), nullptr);
  ASSERT_NE(object->applyChanges(false), -1);
  const JSON::Value sent = test::Json(text::UTF8_UTF16(editor.Last("ChangeAbonent")->json));
  // Only the edited value is sent: row 1 goes out as "desk" with D2, while the unchanged "room" is
  // left out.
  EXPECT_EQ(sent[L"CustomAttributeValues"].ObjectSize(), 1u);
  EXPECT_EQ(static_cast<const std::wstring&>(sent[L"CustomAttributeValues"][L"desk"]), L"D2");
  // The entry still holds D1 because the fake confirms nothing, so typing D1 again makes the copy
  // equal to it. The object is clean and the next apply returns -1.
  model->setData(model->index(1), QStringLiteral("D1"));
  EXPECT_FALSE(object->modified());
  EXPECT_EQ(object->applyChanges(false), -1);
  device.reset();
  test::ProcessUntil([] { return false; });
}

TEST(AbonentObjectTest, TitlesLoseTheirLineBreaks) {
  Fixture f;
  // The line break is replaced by a space, not merely dropped, so "Desk\n1" is kept as "Desk 1".
  f.object->setTitle("Desk\n1");
  EXPECT_EQ(f.object->title(), QStringLiteral("Desk 1"));
  // The spy starts after the first edit, so it sees only the second one, whose text equals the
  // cleaned title already held and must not signal.
  QSignalSpy changed(f.object, SIGNAL(titleChanged()));
  f.object->setTitle("Desk 1");
  EXPECT_EQ(changed.count(), 0);
}

TEST(AbonentObjectTest, ResetChangesLeavesNoEditBehindACleanFlag) {
  // The test mode and the noise suppression level take part in `modified`: a reset that left
  // them would read clean while the edit stayed.
  Fixture f;
  QSignalSpy modified(f.object, SIGNAL(modifiedChanged()));
  f.object->resetChanges();
  EXPECT_EQ(modified.count(), 0);  // nothing to drop
  // `auto` makes a copy of the config here, not a reference, so the checks at the end compare with
  // the values as they were before the edits.
  const auto stored = f.Stored();
  // The new mode is chosen to differ from the stored one whatever the fixture holds; the noise
  // suppression level below is picked in the same way.
  f.object->setTestMode(stored.testMode == ETestMode::Tone ? ETestMode::Loop : ETestMode::Tone);
  f.object->setNsLevel(stored.nsLevel == NoiseReductionLevel::High ? NoiseReductionLevel::Low
                                                                   : NoiseReductionLevel::High);
  f.object->setTitle("edited");
  ASSERT_TRUE(f.object->modified());
  f.object->resetChanges();
  EXPECT_FALSE(f.object->modified());
  EXPECT_EQ(f.object->testMode(), stored.testMode);
  EXPECT_EQ(f.object->nsLevel(), stored.nsLevel);
  // Recomputes the flag from the values. Had the reset only cleared it and left an edit in the
  // copy, the flag would turn true again here.
  f.object->checkModified();
  EXPECT_FALSE(f.object->modified());
}

TEST(AbonentObjectTest, ANotifiedDelayIsComparedTruncated) {
  Fixture f;
  // The entry keeps the delay as a float and the object shows a whole number. After the reset both
  // are 5, and then the entry alone moves to 5.9. The next reset loads 5.9, which is shown as 5,
  // so QML sees no change and no signal may come; rounding would have given 6.
  f.Stored().noiseGate.DelayMs = 5.0f;
  f.object->resetNoiseGateDelayMs();
  f.object->setNoiseGateDelayMs(5);
  f.Stored().noiseGate.DelayMs = 5.9f;
  QSignalSpy changed(f.object, SIGNAL(noiseGateDelayMsChanged()));
  f.object->resetNoiseGateDelayMs();
  EXPECT_EQ(f.object->noiseGateDelayMs(), 5u);
  EXPECT_EQ(changed.count(), 0);
}

TEST(AbonentObjectTest, ARefusedApplyDropsTheEditsOnlyForItsOwnRequest) {
  struct Case {
    const char* name;
    bool resetOnFailure;
    int failedOffset;
    bool stillModified;
  };
  // An offset of 0 reports the failure of the object's own request, and 1 that of a request it
  // never made. The edit is dropped only when the id matches and the apply asked for a reset on
  // failure.
  const Case cases[] = {
      {"reset, own id", true, 0, false}, {"reset, other id", true, 1, true}, {"keep, own id", false, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    const QString title = f.object->title();
    f.object->setTitle("refused");
    const int id = f.object->applyChanges(c.resetOnFailure);
    // The test plays the refusing server by emitting the signal on the editor's bridge itself.
    emit f.editor.bridge.requestFailed(id + c.failedOffset, "t", "d");
    EXPECT_EQ(f.object->modified(), c.stillModified);
    EXPECT_EQ(f.object->title(), c.stillModified ? QStringLiteral("refused") : title);
  }
}

TEST(AbonentObjectTest, AnInvalidObjectKeepsItsCopyAndSendsNothing) {
  Fixture f;
  f.object->setTitle("kept");
  f.object->SetValid(false, false);
  // Cleared so that the check for an empty list further down covers only what is called on the
  // object once it is invalid.
  f.editor.changes.clear();
  // The title comes from the object's own copy and survives. The device id, the device type and
  // the parent object fall back to empty, None and null.
  EXPECT_EQ(f.object->title(), QStringLiteral("kept"));
  EXPECT_TRUE(f.object->deviceId().isEmpty());
  EXPECT_EQ(f.object->deviceType(), DeviceType::None);
  EXPECT_FALSE(f.object->modified());
  EXPECT_EQ(f.object->getParentDeviceObject(), nullptr);
  // These calls would have something to send on a valid object, such as a gain 5 higher or the
  // unsaved title, so the -1 must come from the object being invalid.
  const std::function<int(AbonentObject&)> calls[] = {
      [](AbonentObject& o) { return o.applyChanges(true); },
      [](AbonentObject& o) { return o.setAndApplyInGain(o.inGain() + 5); },
      [](AbonentObject& o) { return o.setAndResolveTestMode(ETestMode::Tone); },
      [](AbonentObject& o) { return o.enableAbonent(); },
      [](AbonentObject& o) { return o.addDynamicPartners({"x"}); },
  };
  for (const auto& call : calls) EXPECT_EQ(call(*f.object), -1);
  // Requests can leave by two ways, as a change recorded by the editor and as a direct REST call,
  // so both records have to stay empty.
  EXPECT_TRUE(f.editor.changes.empty());
  EXPECT_TRUE(f.editor.rest.calls.empty());
  f.object->setTitle("still edits");  // the copy takes it; nothing is recomputed
  EXPECT_EQ(f.object->title(), QStringLiteral("still edits"));
}

TEST(AbonentObjectTest, TestModeResolution) {
  using M = ETestMode;
  struct Case {
    M current, requested, resolved;
  };
  // A requested part is switched on if absent and off if present: Loop with Tone gives
  // LoopAndTone, and LoopAndTone with Tone gives Loop. The server variants follow the same rule,
  // as Tone with ToneServer gives ToneAll. A request for Off clears the mode, and MuteIn asked for
  // during Tone also ends in Off.
  const Case cases[] = {
      {M::Off, M::Tone, M::Tone},
      {M::Tone, M::Tone, M::Off},
      {M::Loop, M::Tone, M::LoopAndTone},
      {M::LoopAndTone, M::Tone, M::Loop},
      {M::LoopAndTone, M::Loop, M::Tone},
      {M::Tone, M::MuteIn, M::Off},
      {M::Tone, M::ToneServer, M::ToneAll},
      {M::ToneAll, M::Tone, M::ToneServer},
      {M::Tone2All, M::Tone2Server, M::Tone2},
      {M::Loop, M::Tone2, M::LoopAndTone2},
      {M::Tone, M::Off, M::Off},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AbonentObject::ResolveTestMode(c.current, c.requested), c.resolved)
        << static_cast<int>(c.current) << " + " << static_cast<int>(c.requested);
}

TEST(AbonentObjectTest, ImmediateOperationsSendOneRequestAndLeaveTheCopy) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> prepare;
    std::function<int(AbonentObject&)> run;
    const char* restCall;  // null: nothing goes to the server
    const char* field;     // what the request holds
  };
  // The rows mostly prepare the entry and not the copy, because the entry decides whether there is
  // anything to send. Gains and the test mode go out as ChangeAbonentOperatorData; the noise gate,
  // the group and the partners go out as ChangeAbonent.
  const Case cases[] = {
      {"in gain within tolerance", [](Fixture& f) { f.Stored().inGain = 2.0f; },
       [](AbonentObject& o) { return o.setAndApplyInGain(2.00000001f); }, nullptr, nullptr},
      {"in gain", [](Fixture& f) { f.Stored().inGain = 2.0f; },
       [](AbonentObject& o) { return o.setAndApplyInGain(4.5f); }, "ChangeAbonentOperatorData", "InGain"},
      {"out gain", [](Fixture& f) { f.Stored().outGain = 0.0f; },
       [](AbonentObject& o) { return o.setAndApplyOutGain(-6.0f); }, "ChangeAbonentOperatorData", "OutGain"},
      {"test mode", [](Fixture& f) { f.Stored().testMode = ETestMode::Off; },
       [](AbonentObject& o) { return o.setAndResolveTestMode(ETestMode::Tone); }, "ChangeAbonentOperatorData",
       "TestMode"},
      {"test mode already the entry's",
       [](Fixture& f) {
         // The request is resolved against the copy: Loop with Tone gives LoopAndTone. The entry
         // already has that mode, so nothing is sent. Resolving against the entry instead would
         // give Loop and send a request.
         f.object->setTestMode(ETestMode::Loop);  // the copy shows another mode
         f.Stored().testMode = ETestMode::LoopAndTone;
       },
       [](AbonentObject& o) { return o.setAndResolveTestMode(ETestMode::Tone); }, nullptr, nullptr},
      {"noise gate on", [](Fixture& f) { f.Stored().noiseGate.Enabled = false; },
       [](AbonentObject& o) { return o.setAndApplyNoiseGateEnabled(true); }, "ChangeAbonent", "NoiseGateParams"},
      {"noise gate unchanged", [](Fixture& f) { f.Stored().noiseGate.Enabled = true; },
       [](AbonentObject& o) { return o.setAndApplyNoiseGateEnabled(true); }, nullptr, nullptr},
      {"noise gate threshold", [](Fixture& f) { f.Stored().noiseGate.ThresholdDb = -60.0f; },
       [](AbonentObject& o) { return o.setAndApplyNoiseGateThresholdDb(-40); }, "ChangeAbonent", "NoiseGateParams"},
      {"matrix group", [](Fixture& f) { f.Stored().groupId = "a"; },
       [](AbonentObject& o) { return o.setAndApplyMatrixGroupId("b"); }, "ChangeAbonent", "GroupId"},
      {"partners added", [](Fixture& f) { f.Stored().dynamicPartners = {"p1"}; },
       [](AbonentObject& o) { return o.addDynamicPartners({"p2"}); }, "ChangeAbonent", "DynamicPartners"},
      {"partners already there", [](Fixture& f) { f.Stored().dynamicPartners = {"p1"}; },
       [](AbonentObject& o) { return o.addDynamicPartners({"p1"}); }, nullptr, nullptr},
      {"partners removed", [](Fixture& f) { f.Stored().dynamicPartners = {"p1"}; },
       [](AbonentObject& o) { return o.removeDynamicPartners({"p1"}); }, "ChangeAbonent", "DynamicPartners"},
      {"no partners named", [](Fixture&) {}, [](AbonentObject& o) { return o.removeDynamicPartners({}); }, nullptr,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.prepare(f);
    // Taken after the preparation, which may itself edit the object, so that the later comparison
    // shows only what the operation did.
    const AbonentConfig before = f.object->copy();
    const int id = c.run(*f.object);
    if (!c.restCall) {
      EXPECT_EQ(id, -1);
      EXPECT_TRUE(f.editor.rest.calls.empty());
      continue;
    }
    // An ASSERT, because the first call is read by index below. Exactly one request is allowed for
    // each operation.
    ASSERT_EQ(f.editor.rest.calls.size(), 1u);
    EXPECT_NE(id, -1);
    EXPECT_EQ(f.editor.rest.calls[0].name, c.restCall);
    // Only the presence of the field is checked here, so the ids and other members of the request
    // do not matter.
    EXPECT_TRUE(Keys(f.editor.rest.calls[0].json).count(c.field)) << f.editor.rest.calls[0].json;
    EXPECT_TRUE(f.object->copy() == before);  // the copy follows the notification, not the request
  }
  Fixture f;
  // With Off in the entry, a request for Loop is a real change and is sent, which is what puts the
  // abonent's id on the editor's list.
  f.Stored().testMode = ETestMode::Off;
  f.object->setAndResolveTestMode(ETestMode::Loop);
  EXPECT_EQ(f.editor.testModesSetFor, QStringList{f.entry->abonent.id});  // recorded as this user's
  EXPECT_NE(f.object->enableAbonent(), -1);
  EXPECT_EQ(f.editor.Last("EnableAbonent")->entry, f.entry);
}

}  // namespace

namespace {

using namespace TolVoder::Ui;

// The base is built first, so `object` is already set when it is cast. The cast gives null if the
// first abonent of SIP-1 has another kind of object, which is why the tests begin by asserting
// `sip`.
struct SipFixture : Fixture {
  SipFixture() : Fixture(L"SIP-1"), sip(qobject_cast<AbonentSipProxySpecificObject*>(object)) {}
  AbonentSipProxySpecificObject* sip;
};

TEST(AbonentSipObjectTest, TheSecretNeverReachesQmlAndATypedOneIsSentOnce) {
  SipFixture f;
  ASSERT_NE(f.sip, nullptr);
  // std::get throws if the config holds another alternative, so this works only for an abonent
  // whose specific part is the SIP proxy one.
  auto& stored = std::get<AbonentSipProxySpecific>(f.Stored().specific);
  stored.passwordSet = true;  // the server holds one
  // Read both through the getter and by property name, the way QML reads it. Both must be empty
  // even though the entry says that a password is set.
  EXPECT_EQ(f.sip->password(), QString());
  EXPECT_EQ(f.sip->property("password").toString(), QString());

  QSignalSpy changed(f.sip, SIGNAL(passwordChanged()));
  f.sip->setPassword("s3cret");
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(f.sip->modified());
  EXPECT_EQ(f.sip->password(), QString());  // typed, still not shown

  ASSERT_NE(f.sip->applyChanges(false), -1);
  EXPECT_NE(f.editor.Last("ChangeAbonent")->json.find("s3cret"), std::string::npos);
  // No reset is needed: sending the password uses the edit up, unlike a title, which stays an edit
  // until the entry has it. A typed password kept after the apply would be sent again with the
  // next change.
  f.sip->checkModified();
  EXPECT_FALSE(f.sip->modified());            // nothing else was edited: clean once the server confirms
  EXPECT_EQ(f.sip->applyChanges(false), -1);  // and it is not sent again

  // A password typed but not applied is dropped by its reset. The getter is empty before and
  // after, so only the recomputed flag shows that nothing is left to send.
  f.sip->setPassword("again");
  f.sip->resetPassword();
  EXPECT_EQ(f.sip->password(), QString());
  f.sip->checkModified();
  EXPECT_FALSE(f.sip->modified());
}

TEST(AbonentSipObjectTest, AListReportingCleanKeepsOtherEditsVisible) {
  SipFixture f;
  ASSERT_NE(f.sip, nullptr);
  f.sip->setDomain("sip.example.org");
  ASSERT_TRUE(f.sip->modified());
  // `modified` joins two sources, the flag reported through this slot and the object's own fields.
  // False here must not hide the edited domain. Once the domain is reset, the slot alone turns the
  // flag on and off again.
  f.sip->setModifiedSlot(false);
  EXPECT_TRUE(f.sip->modified());  // the domain is still unsaved
  f.sip->resetDomain();
  f.sip->setModifiedSlot(true);
  EXPECT_TRUE(f.sip->modified());
  f.sip->setModifiedSlot(false);
  EXPECT_FALSE(f.sip->modified());
}

TEST(AbonentSipObjectTest, ResetChangesReloadsTheLine) {
  SipFixture f;
  ASSERT_NE(f.sip, nullptr);
  const QString login = f.sip->login();
  f.sip->setLogin("other");
  // The getter never shows a typed password, so the only sign that resetChanges dropped it is that
  // `modified` stays false after checkModified below.
  f.sip->setPassword("typed");
  f.sip->resetChanges();
  EXPECT_EQ(f.sip->login(), login);
  EXPECT_FALSE(f.sip->modified());
  f.sip->checkModified();
  EXPECT_FALSE(f.sip->modified());
}

}  // namespace

namespace {

TEST(AbonentObjectTest, AnEditedAbonentMarksItsDeviceObject) {
  Fixture f;
  TolVoder::Ui::DeviceObject* device = f.object->getParentDeviceObject();
  ASSERT_NE(device, nullptr);
  // Two signals are expected in all, one when the title edit marks the device object and one when
  // the reset clears the mark.
  QSignalSpy changed(device, SIGNAL(abonentsModifiedChanged()));
  f.object->setTitle("edited");
  EXPECT_TRUE(device->abonentsModified());
  f.object->resetChanges();
  EXPECT_FALSE(device->abonentsModified());
  EXPECT_EQ(changed.count(), 2);
  EXPECT_FALSE(device->modified());  // the device's own copy is untouched
}

// A channel key asked for by its place on the panel: the page the device object shows (an
// edit counts) picks the keys of that page; past the abonent's keys there is none. A device that
// is not a key panel has no pages.
TEST(AbonentObjectTest, ChannelKeysOfTheShownPage) {
  // A page of this panel has 8 keys, so the index is page * 8 + channel: page 1 and channel 7 give
  // 15. Page 1 with channel 8 gives 16, past the 16 keys of two pages, and page 1 of a single-page
  // abonent gives 8, past its 8 keys. DECT-1 has no pages, so channel 1 is simply index 1.
  const struct {
    const char* name;
    const wchar_t* device;
    bool secondPage;  // the abonent has the keys of two pages
    quint32 page;
    int channel;
    int index;  // into the abonent's channel keys; -1: none
  } rows[] = {
      {"first page, first key", L"KP408-7", true, 0, 0, 0},
      {"first page, last key", L"KP408-7", true, 0, 7, 7},
      {"second page, first key", L"KP408-7", true, 1, 0, 8},
      {"second page, last key", L"KP408-7", true, 1, 7, 15},
      {"second page, past its keys", L"KP408-7", true, 1, 8, -1},
      {"second page never made", L"KP408-7", false, 1, 0, -1},
      {"negative", L"KP408-7", true, 0, -1, -1},
      {"past the keys", L"KP408-7", true, 0, 16, -1},
      {"not a panel", L"DECT-1", false, 0, 1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Fixture f(row.device);
    if (row.secondPage) {
      ASSERT_TRUE(f.entry->AddChannelSlotsPage());
    }
    // The row for the device without pages expects key 1, so the abonent needs at least two keys.
    ASSERT_GT(f.entry->channelSlots.size(), 1u);
    QJSEngine engine;  // holds the device object, as a screen showing the panel does
    DeviceObject* device = f.object->getParentDeviceObject();
    engine.newQObject(device);
    // Page 0 is the page shown from the start, so only another page has to be set. The write is an
    // unsaved edit of the device object, and the lookup must follow it all the same.
    if (row.page != 0) {
      ASSERT_TRUE(device->setProperty("currentPage", row.page));
    }
    EXPECT_EQ(f.object->channelSlotOnCurrentPage(row.channel), row.index);
    SlotObject* slot = f.object->getChannelSlot(row.channel);
    if (row.index < 0) {
      EXPECT_EQ(slot, nullptr);
    } else {
      ASSERT_NE(slot, nullptr);
      // Handles are compared to make sure the slot object belongs to the very entry at that index
      // and not just to some key of the abonent.
      EXPECT_EQ(slot->entryPtr(), f.entry->channelSlots[static_cast<std::size_t>(row.index)].Handle());
    }
  }
  // On a valid object channel 0 has a key, as the first row shows, so null and -1 here come from
  // the object being invalid.
  Fixture f;
  f.object->SetValid(false, false);
  EXPECT_EQ(f.object->getChannelSlot(0), nullptr);
  EXPECT_EQ(f.object->channelSlotOnCurrentPage(0), -1);
}

// The free key that stands alone for the abonent in a given connection.
TEST(AbonentObjectTest, FreeKeyInAConnection) {
  Fixture f(L"SIP-1");
  auto connection = test::MakeConnection(test::FixtureConnections().front());
  // This abonent has no channel keys, so linking it to a connection creates a free key, and the
  // single entry in freeSlots must be that one.
  ASSERT_TRUE(f.entry->channelSlots.empty());
  test::LinkMember(*f.entry, connection->members[0], IntercomIoMode::Io);
  ASSERT_EQ(f.entry->freeSlots.size(), 1u);
  SlotObject* slot = f.object->getFreeChannelSlot(QStringLiteral("conn-0001"));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->entryPtr(), f.entry->freeSlots.front().Handle());
  // The key belongs to conn-0001 alone; another connection's id or an empty id must find nothing
  // and not fall back to the only free key there is.
  EXPECT_EQ(f.object->getFreeChannelSlot(QStringLiteral("conn-0002")), nullptr);
  EXPECT_EQ(f.object->getFreeChannelSlot(QString()), nullptr);
  f.object->SetValid(false, false);
  EXPECT_EQ(f.object->getFreeChannelSlot(QStringLiteral("conn-0001")), nullptr);
  connection.reset();
}

// The data manager tells a shown abonent of its group's new name or colour through these resets.
TEST(AbonentObjectTest, GroupNameAndColourChangesAreAnnounced) {
  // Pairs each reset with its signal as member pointers, so a wrong name fails to compile, unlike
  // the SIGNAL() strings used above.
  struct Case {
    void (AbonentObject::*reset)();
    void (AbonentObject::*signal)();
  };
  for (const Case& c : {Case{&AbonentObject::resetMatrixGroupName, &AbonentObject::matrixGroupNameChanged},
                        Case{&AbonentObject::resetMatrixGroupColor, &AbonentObject::matrixGroupColorChanged}}) {
    Fixture f;
    QSignalSpy spy(f.object, c.signal);
    (f.object->*c.reset)();
    // The signal comes although the test changed neither name nor colour. The property resets
    // above stay silent when the value is the same, but these two serve as the announcement
    // itself.
    EXPECT_EQ(spy.count(), 1);
  }
}

}  // namespace
