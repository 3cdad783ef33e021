// The server's device and abonent notifications applied to the REST device fixture, and the
// edits sent for devices and abonents; both trees stay under the fatal model tester throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QJSEngine>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/utfconv.h"
#include "rest/AutomationStateMachine.h"
#include "rest/DeviceNotifications.h"
#include "rest/GPIO.h"
#include "rest/PflParams.h"
#include "support/TestEnvironment.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/automation/GPIOModel.h"
#include "ui/data/AbonentKindObjects.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/CodecParamObjects.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/DeviceKindObjects.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

// Readable ids in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using namespace TolVoder::Ui;
namespace U = TolvaneCommon::Ui;

// Table rows name roles through this cast because dataChanged carries plain ints, so an expected
// list can be compared directly with a recorded one.
int R(Role role) { return static_cast<int>(role); }

// What reached the device tree: each row's id with the roles it was told about, in order.
struct Announced {
  QString id;
  // The listener in SetUp strips Qt::DisplayRole and Qt::EditRole first. An empty list therefore
  // still means that a dataChanged arrived, so a check on announced.empty() is stricter than one
  // on RolesOf(id).isEmpty().
  QList<int> roles;
  bool operator==(const Announced&) const = default;
};

// Tests push server notifications or edits into the manager and read the outcome from four places:
// the manager's own records, announced for the rows told, rest.calls for the requests, and
// bridge.errors for the message lines. The state lives in the manager, so entries, objects and
// spies taken from it belong to one SetUp and must be fetched again after another.
class DeviceChanges : public ::testing::Test {
 protected:
  // gtest runs this once before the test body, and table tests call it again for each row that
  // needs a fresh start. Everything a row could leave behind therefore has to be reset here,
  // including the request counter: the first request after SetUp gets id 100, the next 101.
  void SetUp() override {
    test::App();
    test::EnvironmentLog().SetLogLevel(4);
    test::ClearLog();
    // Table rows start over on a fresh manager.
    deviceTester.reset();
    // The testers watch models that belong to the manager, so both go before the manager does.
    connectionTester.reset();
    manager.reset();
    announced.clear();
    bridge.errors.clear();
    rest.nextRequestId = 100;
    manager = std::make_unique<IntercomDataManager>(rest, bridge);
    // The testers are attached while the tree is still new, so the fixture load further down is
    // checked as well as the changes made by the test.
    deviceTester = std::make_unique<QAbstractItemModelTester>(&manager->DevAboSlotTree(),
                                                              QAbstractItemModelTester::FailureReportingMode::Fatal);
    connectionTester = std::make_unique<QAbstractItemModelTester>(
        &manager->IcomConnectionsTree(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Loaded before the dataChanged listener is connected, so nothing the load signals can end up
    // in announced.
    manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices()));
    bridge.errors.clear();  // the fixture's own lines
    // The listener keeps just the top-left index, so a signal covering a range of rows is recorded
    // under its first row. It is connected to the tree of the manager made above and has to be
    // connected again for each new manager.
    QObject::connect(&manager->DevAboSlotTree(), &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& index, const QModelIndex&, const QList<int>& roles) {
                       // The text roles a changed column adds are the model's business.
                       QList<int> own = roles;
                       // The signal's list is const, so the two text roles are removed from a
                       // copy. The other roles keep their order, which the tests compare exactly.
                       own.removeAll(Qt::DisplayRole);
                       own.removeAll(Qt::EditRole);
                       announced.push_back({IdOf(index), own});
                     });
    // Cleared last, so that requests made while the manager was set up do not count in Sent() or
    // Reloaded().
    rest.calls.clear();
  }
  // Runs once, after the test body, and so looks at the manager that is in place at the end. A
  // table test that calls SetUp per row has by then replaced the earlier managers together with
  // their counters.
  void TearDown() override {
    EXPECT_EQ(manager->DevAboSlotTree().IgnoredNotifications(), 0);
    EXPECT_EQ(manager->IcomConnectionsTree().IgnoredNotifications(), 0);
  }

  // The id must be in the store: the lookup answers null for an unknown or deleted device and is
  // dereferenced unchecked. The reference ends with the next SetUp or with the deletion of the
  // device.
  DeviceEntry& Device(const QString& id) { return *manager->GetDeviceEntryById(id); }
  // The id of the device or abonent a tree row shows (an index points at its entry); other rows
  // give an empty text.
  QString IdOf(const QModelIndex& index) const {
    const void* entry = index.internalPointer();
    // Both sides are compared as EntryBase addresses. The cast matters: a derived entry and its
    // base part need not share an address, so comparing the raw address of the DeviceEntry could
    // miss the row.
    for (const DeviceEntry& device : manager->GetDevicesList()) {
      if (entry == static_cast<const EntryBase*>(&device)) return device.device.deviceId;
      for (const AbonentEntry& abonent : device.abonents)
        if (entry == static_cast<const EntryBase*>(&abonent)) return abonent.abonent.id;
    }
    // Rows that are neither device nor abonent, such as slots, come out with an empty id. They
    // still count in announced, but RolesOf() for a real id passes over them.
    return {};
  }
  // Same precondition as Device(): the abonent must exist, because a null answer is dereferenced.
  AbonentEntry& Abonent(const QString& id) { return *manager->GetAbonentEntryById(id); }
  // A device change as the server sends it: the fixture's versions and sync keys unless replaced.
  void ChangeDevice(const std::wstring& id, const std::wstring& fields) {
    // The defaults come from a newly built fixture and not from the manager's current record. A
    // second change in the same test therefore sends the fixture's versions again, unless its
    // fields replace them.
    std::vector<RestApi::Device> fixture = test::FixtureDevices();
    const auto known = std::find_if(fixture.begin(), fixture.end(), [&](const auto& d) { return d.Id == id; });
    // An id that is not in the fixture falls back to an empty device, so a notification for an
    // unknown id is still complete JSON and gets as far as the manager.
    const RestApi::Device device = known != fixture.end() ? *known : RestApi::Device{};
    std::wstring json = L"{\"Info\": {\"Id\": \"" + id + L"\"";
    const auto add = [&](const std::wstring& key, const std::wstring& value) {
      // The key is searched for as quoted text in the caller's fields, and any hit suppresses the
      // default. With "SyncEnabled": null in the fields the key counts as given, so the default
      // true is not added. The search knows no nesting: the same key inside a nested object would
      // suppress the default too.
      if (fields.find(L"\"" + key + L"\"") == std::wstring::npos) json += L", \"" + key + L"\": " + value;
    };
    const auto text = [](const std::wstring& value) { return L"\"" + value + L"\""; };
    add(L"BuildVersion", text(device.BuildVersion));
    add(L"BuildDate", text(device.BuildDate));
    add(L"HardwareFirmware", text(device.HardwareFirmware));
    add(L"FrontPanelFirmware", text(device.FrontPanelFirmware));
    add(L"AudioIoCount", std::to_wstring(device.AudioIoCount));
    // A fixture device with synchronisation on, or with no value for it, sends true. One with it
    // off sends no key, which the manager reads as off, so in both cases the change leaves the
    // setting as it was.
    if (device.SyncEnabled.value_or(true)) add(L"SyncEnabled", L"true");
    if (!fields.empty()) json += L", " + fields;
    json += L"}, \"AddedAbonents\": [], \"RemovedAbonents\": []}";
    RestApi::DeviceChangeNotify notify;
    // A fatal assertion in a helper leaves just the helper. After a parse failure the calling test
    // goes on without the notification and its own checks fail too.
    ASSERT_TRUE(notify.FromJson(test::Json(json)));
    // The fixture's custom values, so that only the fields under test differ.
    notify.Info.CustomAttributeValues = device.CustomAttributeValues;
    // This overload takes the whole information record. ChangeState() uses the other one, which
    // takes an id and a state.
    manager->OnDeviceChanged(notify.Info);
  }
  // Only the id and the given fields are sent. The owning device is not named, so the manager has
  // to find the abonent by its id alone. Empty fields give a record with nothing but the id.
  void ChangeAbonent(const std::wstring& id, const std::wstring& fields) {
    RestApi::AbonentNotify notify;
    ASSERT_TRUE(notify.FromJson(
        test::Json(L"{\"Info\": {\"Id\": \"" + id + L"\"" + (fields.empty() ? L"" : L", " + fields) + L"}}")));
    manager->OnAbonentChanged(notify.Info);
  }
  // The state is given as a complete JSON object and inserted as it stands, so the caller supplies
  // the braces and every key the state should carry.
  void ChangeState(const std::wstring& id, const std::wstring& state) {
    RestApi::DeviceStateNotify notify;
    ASSERT_TRUE(notify.FromJson(test::Json(L"{\"Id\": \"" + id + L"\", \"State\": " + state + L"}")));
    manager->OnDeviceChanged(notify.Id, notify.State);
  }
  // Joins the lists of all signals for the row since announced was last cleared. Repeats are kept:
  // a row told twice about Comment gives {Comment, Comment}, so an equality check also catches a
  // role signalled too often.
  QList<int> RolesOf(const QString& id) const {
    QList<int> roles;
    for (const Announced& row : announced)
      if (row.id == id) roles += row.roles;
    return roles;
  }
  // A full reload shows up as this request. Since SetUp clears the calls at its end, a hit means
  // that something after it asked for the reload.
  bool Reloaded() const {
    return std::any_of(rest.calls.begin(), rest.calls.end(),
                       [](const auto& call) { return call.name == "BeginLoadingInitialData"; });
  }
  // Each request becomes its name, a space and the text the fake recorded, for example
  // "RemoveDevice A". Comparing the whole vector checks the order and that no further request went
  // out.
  std::vector<std::string> Sent() const {
    std::vector<std::string> out;
    for (const auto& call : rest.calls) out.push_back(call.name + " " + call.json);
    return out;
  }

  // The manager is constructed with references to the two fakes, so they are declared before it.
  // Members are destroyed in reverse order: the testers go first, then the manager, then the
  // fakes.
  test::FakeRestClient rest;
  test::FakeManagerBridge bridge;
  std::unique_ptr<IntercomDataManager> manager;
  std::unique_ptr<QAbstractItemModelTester> deviceTester;
  std::unique_ptr<QAbstractItemModelTester> connectionTester;
  std::vector<Announced> announced;
};

// ---- device information

TEST_F(DeviceChanges, DeviceFieldsAreStoredReloadedByTheObjectAndAnnounced) {
  // One server field per row, with the three places it has to reach: the stored record, the live
  // object and the tree rows.
  struct Case {
    const wchar_t* fields;
    std::function<bool(const DeviceEntry&)> stored;
    QList<int> roles;    // on the device row, and the same on each abonent row
    const char* signal;  // the object's reload, or null
  };
  // The role lists are exact and ordered. An empty one means that the field is stored and reloaded
  // by the object while the rows name no role of their own for it, as with RtpAudioDataLength.
  const Case cases[] = {
      {L"\"Title\": \"PBX B\"",
       [](const DeviceEntry& d) { return d.device.title == "PBX B"; },
       {R(Role::DeviceTitle), R(Role::TreeTitleOrId)},
       SIGNAL(titleChanged())},
      {L"\"Comment\": \"moved\"",
       [](const DeviceEntry& d) { return d.device.comment == "moved"; },
       {R(Role::Comment)},
       SIGNAL(commentChanged())},
      {L"\"Enabled\": false",
       [](const DeviceEntry& d) { return !d.device.enabled; },
       {R(Role::DeviceEnabled), R(Role::Enabled)},
       SIGNAL(enabledChanged())},
      {L"\"UseOwnRtpQueueParams\": true",
       [](const DeviceEntry& d) { return d.device.useOwnRtpQueueParams; },
       {R(Role::DeviceUseOwnRtpQueueParams)},
       SIGNAL(useOwnRtpQueueParamsChanged())},
      {L"\"RtpAudioDataLength\": 480",
       [](const DeviceEntry& d) { return d.device.rtpAudioDataLength == 480; },
       {},
       SIGNAL(rtpAudioDataLengthChanged())},
      {L"\"BuildVersion\": \"6.0.0\"",
       [](const DeviceEntry& d) { return d.device.version.buildVersion == "6.0.0"; },
       {R(Role::DeviceSoftVersion)},
       SIGNAL(buildVersionChanged())},
      {L"\"HardwareFirmware\": \"hw-4\"",
       [](const DeviceEntry& d) { return d.device.version.hardwareFirmware == "hw-4"; },
       {R(Role::DeviceVersion)},
       SIGNAL(hardwareFirmwareChanged())},
      {L"\"AudioIoCount\": 4",
       [](const DeviceEntry& d) { return d.device.audioIoCount == 4; },
       {},
       SIGNAL(audioIoCountChanged())},
      // The synchronisation keys travel together: without "SyncEnabled" it is switched off.
      {L"\"SyncEnabled\": false",
       [](const DeviceEntry& d) { return !d.device.syncEnabled; },
       {},
       SIGNAL(syncEnabledChanged())},
      // Levels the server rounds are taken only beyond 1e-9.
      {L"\"VoxThresholds\": {\"SignalActivationLevel\": -41.0}",
       [](const DeviceEntry& d) { return d.device.voxThresholds.signalActivationLevel == -41.0f; },
       {},
       SIGNAL(signalActivationLevelChanged())},
  };
  // Each row starts from the untouched fixture, so a field changed by one row cannot hide a
  // missing change in a later one.
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.fields));
    SetUp();
    // The object has to exist before the notification, since the reload signal under test comes
    // from a live object.
    DeviceObject* object = Device("SIP-1").GetObject(*manager);
    QSignalSpy reload(object, c.signal);
    QSignalSpy modified(object, SIGNAL(modifiedChanged()));
    object->setComment("unsaved edit");  // other edits survive the reload
    ChangeDevice(L"SIP-1", c.fields);
    EXPECT_TRUE(c.stored(Device("SIP-1")));
    // At least one signal is asked for, not exactly one, so an object that signals the same field
    // twice in one reload still passes.
    EXPECT_GE(reload.count(), 1);
    EXPECT_EQ(RolesOf("SIP-1"), c.roles);
    // A device field is announced on the rows of its abonents too, with the same roles in the same
    // order.
    for (const QString abonent : {"SIP-1.01", "SIP-1.02"})
      EXPECT_EQ(RolesOf(abonent), c.roles) << abonent.toStdString();
    // In the Comment row the server's change and the unsaved edit concern the same field, so the
    // survival of the edit is checked for the other fields only.
    if (std::wstring(c.fields).find(L"Comment") == std::wstring::npos) {
      EXPECT_EQ(object->comment(), "unsaved edit");
    }
  }
}

// Repeats values the store already holds. The first row tests plain equality. The second is off by
// 1e-10 from -45, which is under the 1e-9 limit and so counts as no change.
TEST_F(DeviceChanges, AnUnchangedDeviceSignalsNothing) {
  const std::wstring same[] = {
      L"\"Title\": \"Studio panel\"",
      L"\"VoxThresholds\": {\"SignalActivationLevel\": -45.0000000001}",  // within 1e-9 of the stored
  };
  // With a live object in place, a needless reload would show in the title spy even if no tree row
  // were told.
  DeviceObject* object = Device("KP408-7").GetObject(*manager);
  QSignalSpy title(object, SIGNAL(titleChanged()));
  for (const std::wstring& fields : same) ChangeDevice(L"KP408-7", fields);
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(title.count(), 0);
}

TEST_F(DeviceChanges, AChangeWithoutSyncEnabledSwitchesSynchronisationOff) {
  DeviceEntry& device = Device("KP408-7");
  // Switched on directly in the record, so that the switch-off has something to clear.
  device.device.syncPtpEnabled = true;
  // Naming the key in the fields keeps ChangeDevice from adding its usual "SyncEnabled": true. One
  // such change clears the master switch and the PTP flag and puts the resampler type to ByPass.
  ChangeDevice(L"KP408-7", L"\"SyncEnabled\": null");
  EXPECT_FALSE(device.device.syncEnabled);
  EXPECT_FALSE(device.device.syncPtpEnabled);
  EXPECT_EQ(device.device.syncResamplerType, U::AudioResamplerType::ByPass);
  // The keys of the same change are taken after the switch-off.
  ChangeDevice(L"KP408-7", L"\"SyncEnabled\": null, \"SyncPtpEnabled\": true");
  // Shows the order inside the manager: first everything is switched off, then the keys of the
  // same notification are applied. The other way round the PTP flag sent here would be lost.
  EXPECT_TRUE(device.device.syncPtpEnabled);
}

TEST_F(DeviceChanges, ADeviceTypeChangeReloadsEverythingAndAnnouncesNothing) {
  // The stored device is a KP408 and the change calls it a KP412. The title change in the same
  // notification is not announced either: the tree stays silent and the data is requested anew.
  ChangeDevice(L"KP408-7", L"\"Title\": \"Renamed\", \"Type\": \"KP412\"");
  EXPECT_TRUE(Reloaded());
  EXPECT_TRUE(announced.empty());
  ASSERT_EQ(bridge.Texts(ErrorType::Error).size(), 1) << bridge.Texts(ErrorType::Error).join("|").toStdString();
  EXPECT_TRUE(bridge.Texts(ErrorType::Error)[0].contains("Device KP408-7 type changed from"));
}

TEST_F(DeviceChanges, CodecParametersReachTheRecordOfADeviceWithoutAnObject) {
  DeviceEntry& device = Device("KP401-1");
  // A precondition of the test: without a held object the parameters can only land in the device's
  // record.
  ASSERT_EQ(device.GetHeldObject(), nullptr);
  ChangeDevice(L"KP401-1",
               L"\"RtpAudioCodec\": \"OPUS\", \"RtpAudioCodecParams\": {\"Complexity\": 7, \"BitRate\": 64000}");
  ASSERT_EQ(device.device.audioCodecType, U::AudioCodecType::OPUS);
  const auto* opus = std::get_if<OpusAudioCodecParameters>(&device.device.codecParameters);
  ASSERT_NE(opus, nullptr);
  // An object made later starts from them.
  DeviceObject* object = device.GetObject(*manager);
  // The object is made after the change, so its codec parameters can come only from the record.
  // Its complexity is compared with the stored value.
  ASSERT_NE(object->opusAudioCodecParameters(), nullptr);
  EXPECT_EQ(object->opusAudioCodecParameters()->complexity(), opus->complexity);
}

// Covers three situations: one abonent with paged slots, the same abonent with zero slots per
// page, and a device with two abonents. In all three the page list is kept with the device, and
// only in the first may a slot take a name.
TEST_F(DeviceChanges, PageNamesApplyOnlyWhereTheAbonentPagesItsSlots) {
  DeviceEntry& device = Device("KP401-1");
  ASSERT_TRUE(device.alwaysOneAbonent);
  ASSERT_EQ(device.abonents.size(), 1u);
  AbonentEntry& abonent = device.abonents.front();
  const std::wstring pages =
      L"\"Type\": \"KP401\", \"Kp401Specific\": {\"PagesInfo\": [{\"Number\": 0, \"Name\": \"Crew\"}]}";
  // This half depends on the fixture's abonent having slots per page. With none it is skipped and
  // the test goes on with the zero case below.
  if (abonent.channelScreensPerPage != 0) {
    ChangeDevice(L"KP401-1", pages);
    // Page number 0 covers the first slot, so "Crew" must appear there. The slot's row is
    // announced with TreeTitleOrId alone, which the next check looks for among all rows, since
    // slot rows are recorded without an id.
    EXPECT_EQ(abonent.channelSlots.front().pageName, "Crew");
    EXPECT_TRUE(std::any_of(announced.begin(), announced.end(),
                            [](const Announced& row) { return row.roles == QList<int>{R(Role::TreeTitleOrId)}; }));
  }
  // Without slots per page the list is stored and no slot is touched (the page loop would have
  // counted below zero).
  announced.clear();
  // Set in the record by hand, to bring the manager into the state without pages. The new list
  // names page 1 "Other", so a slot carrying that text would show that the loop ran after all.
  abonent.channelScreensPerPage = 0;
  ChangeDevice(L"KP401-1",
               L"\"Type\": \"KP401\", \"Kp401Specific\": {\"PagesInfo\": [{\"Number\": 1, \"Name\": \"Other\"}]}");
  const auto* part = GetBaseKp4xxSpecificConfig(device.device.specific);
  ASSERT_NE(part, nullptr);
  ASSERT_EQ(part->pagesInfo.size(), 1u);
  EXPECT_EQ(part->pagesInfo.front().Name, L"Other");
  for (const SlotEntry& slot : abonent.channelSlots) EXPECT_NE(slot.pageName, "Other");
  // A device with two abonents names no slot but keeps the list, and so does its open object, so
  // that an Apply of its part sends no stale names back.
  DeviceEntry& two = Device("KP408-7");
  // Opened before the change, so that the page list has to reach an object that already holds its
  // own copy of the device.
  DeviceObject* object = two.GetObject(*manager);
  ASSERT_NE(object, nullptr);
  ChangeDevice(L"KP408-7",
               L"\"Type\": \"KP408\", \"Kp408Specific\": {\"PagesInfo\": [{\"Number\": 0, \"Name\": \"Two\"}]}");
  const auto* twoPart = GetBaseKp4xxSpecificConfig(two.device.specific);
  const auto* copied = GetBaseKp4xxSpecificConfig(std::as_const(*object).copy().specific);
  ASSERT_TRUE(twoPart && copied);
  ASSERT_EQ(twoPart->pagesInfo.size(), 1u);
  EXPECT_EQ(twoPart->pagesInfo.front().Name, L"Two");
  // The copy of the open object equals the record, and the object does not count as modified: a
  // server value taken over is not an edit.
  EXPECT_EQ(copied->pagesInfo, twoPart->pagesInfo);
  EXPECT_FALSE(object->modified());
  for (const AbonentEntry& each : two.abonents)
    for (const SlotEntry& slot : each.channelSlots) EXPECT_NE(slot.pageName, "Two");
}

// Sends each kind of device the section of the notification that belongs to it, and checks that it
// ends in the matching alternative of the specific record, with just the listed roles announced.
TEST_F(DeviceChanges, EachDeviceKindTakesItsOwnPart) {
  struct Case {
    const wchar_t* device;
    const wchar_t* fields;
    std::function<bool(const DeviceSpecific&)> stored;
    QList<int> roles;  // on the device row (a panel's abonents show it there too)
  };
  // Gives the KP412 family's part of the record, or null for another kind. The rows below
  // dereference it unchecked, so it may be used only for devices known to hold such a part.
  const auto kp412 = [](const DeviceSpecific& s) { return GetBaseKp412SpecificConfig(s); };
  const Case cases[] = {
      // A headset switch moves both volume columns; with the headset in use the device gains
      // leave the volume-off icon alone, the headset gains do not.
      {L"KP408-7",
       L"\"Type\": \"KP408\", \"Kp408Specific\": {\"UseHeadset\": false}",
       [&](const DeviceSpecific& s) { return !kp412(s)->useHeadset; },
       {R(Role::DeviceKp412UseHeadset), R(Role::DeviceKp412SpeakerVolume), R(Role::DeviceKp412MicVolume)}},
      {L"KP408-7",
       L"\"Type\": \"KP408\", \"Kp408Specific\": {\"DeviceSpeakerGain\": -30.0}",
       [&](const DeviceSpecific& s) { return kp412(s)->deviceSpeakerGain == -30.0f; },
       {R(Role::DeviceKp412SpeakerVolume), R(Role::DeviceKp412MicVolume)}},
      {L"KP408-7",
       L"\"Type\": \"KP408\", \"Kp408Specific\": {\"HeadsetSpeakerGain\": -30.0}",
       [&](const DeviceSpecific& s) { return kp412(s)->headsetSpeakerGain == -30.0f; },
       {R(Role::DeviceKp412SpeakerVolume), R(Role::DeviceKp412MicVolume), R(Role::VolumeOffStateIcon)}},
      {L"KP408-7",
       L"\"Type\": \"KP408\", \"Kp408Specific\": {\"HideMissedCallTime\": 30, \"AllowChangeIoDevice\": true}",
       [&](const DeviceSpecific& s) { return kp412(s)->hideMissedCallTime == 30 && kp412(s)->allowChangeIoDevice; },
       {R(Role::DeviceKp412HideMissedCallTime), R(Role::DeviceKp412AllowChangeIoDevice)}},
      // Stored and reloaded by the object, shown by no column.
      {L"KP408-7",
       L"\"Type\": \"KP408\", \"Kp408Specific\": {\"DeviceSpeakerGainRange\": {\"Min\": -30.0, \"Max\": 6.0}, "
       L"\"FreeChannelAbonent\": \"SIP-1.01\", \"SystemMenuItem\": false}",
       [&](const DeviceSpecific& s) {
         const DeviceKp412Specific& p = *kp412(s);
         return p.deviceSpeakerGainRange.Min == -30.0f && p.deviceSpeakerGainRange.Max == 6.0f &&
                p.freeChannelAbonent == "SIP-1.01" && !p.systemMenuItem;
       },
       {}},
      {L"KP408-7",
       L"\"Type\": \"KP408\", \"Kp408Specific\": {\"ScreensaverConfig\": {\"UseScreensaver\": false}, "
       L"\"CurrentPage\": 1}",
       [&](const DeviceSpecific& s) { return !kp412(s)->screensaver.useScreensaver && kp412(s)->currentPage == 1; },
       {R(Role::DeviceKp4xxUseScreensaver), R(Role::DeviceKp4xxCurrentPage)}},
      {L"KP401-1",
       L"\"Type\": \"KP401\", \"Kp401Specific\": {\"StreamMode\": \"Default\", \"ProgramStreamModeAmplifier\": 2.5, "
       L"\"CurrentPage\": 2}",
       [](const DeviceSpecific& s) {
         const auto* p = std::get_if<DeviceKp401Specific>(&s);
         return p && p->streamMode == U::Kp401Mode::Default && p->programStreamModeAmplifier == 2.5f &&
                p->currentPage == 2;
       },
       {R(Role::DeviceKp4xxCurrentPage)}},
      {L"KP404-2",
       L"\"Type\": \"KP404\", \"Kp404Specific\": {\"BoardInfo\": \"MIC\", \"ScreensaverConfig\": {\"UseScreensaver\": "
       L"false}, \"BoardInfoExtended\": [{}, {}]}",
       [](const DeviceSpecific& s) {
         const auto* p = std::get_if<DeviceKp404Specific>(&s);
         return p && p->boardInfo == "MIC" && !p->screensaver.useScreensaver && p->boardInfoExtended.size() == 2;
       },
       {R(Role::DeviceKp4xxUseScreensaver)}},
      // The commutator takes the KP412 steps first.
      {L"KP432-1",
       L"\"Type\": \"KP432\", \"Kp432Specific\": {\"MatrixId\": \"M2\", \"AllowTap\": false, \"TapControlMode\": "
       L"\"Click\", \"HideMissedCallTime\": 5, \"OccupiedSlots\": {}}",
       [](const DeviceSpecific& s) {
         const auto* p = std::get_if<DeviceKp432Specific>(&s);
         return p && p->matrixId == "M2" && !p->allowTap && p->tapControlMode == U::CommutatorTapControlMode::Click &&
                p->hideMissedCallTime == 5 && p->occupiedSlots.empty();
       },
       {R(Role::DeviceKp412HideMissedCallTime)}},
      // The layouts alone change no row.
      {L"KP416S-1",
       L"\"Type\": \"KP416S\", \"Kp416SSpecific\": {\"Layouts\": {\"Day\": [{\"AbonentId\": \"SIP-1.02\", \"Slot\": "
       L"1}]}}",
       [](const DeviceSpecific& s) {
         const auto* p = std::get_if<DeviceKp416SSpecific>(&s);
         return p && p->layouts.size() == 1 &&
                p->layouts.at("Day") == std::map<std::uint32_t, QString>{{1, "SIP-1.02"}};
       },
       {}},
      {L"SIP-1",
       L"\"Type\": \"SipProxy\", \"SipProxySpecific\": {\"SipTransportList\": [{\"InternalKey\": \"udp\", "
       L"\"InternalId\": 1, \"Port\": 5062}]}",
       [](const DeviceSpecific& s) {
         const auto* p = std::get_if<DeviceSipProxySpecific>(&s);
         return p && p->sipTransports.size() == 1 && p->sipTransports[0].internalKey == "udp" &&
                p->sipTransports[0].port == 5062;
       },
       {}},
      {L"TRUNK-1X",
       L"\"Type\": \"Trunk\", \"TrunkSpecific\": {\"OperationMode\": \"Conference\"}",
       [](const DeviceSpecific& s) {
         const auto* p = std::get_if<DeviceTrunkSpecific>(&s);
         return p && p->operationMode == U::TrunkOperationMode::Conference;
       },
       {}},
      {L"PANDOR-1",
       L"\"Type\": \"PANDOR\", \"PandorSpecific\": {\"ServiceType\": \"Logging\"}",
       [](const DeviceSpecific& s) {
         const auto* p = std::get_if<DevicePandorSpecific>(&s);
         // The expected value goes through the same conversion table that maps the server's
         // service types to the user interface's, so the row compares in the interface's own type.
         return p && p->serviceType == U::PandorServiceTypeConv.Forward(Tolvane::Core::ServiceType::Logging);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.fields));
    SetUp();
    const QString id = QString::fromWCharArray(c.device);
    ChangeDevice(c.device, c.fields);
    EXPECT_TRUE(c.stored(Device(id).device.specific));
    QList<int> expected;
    const bool panel = Device(id).isKp4xx;
    // A panel shows its abonents' announcements on its own row too, so the roles are expected once
    // for the device and once per abonent. KP408-7 has two abonents, which makes three copies. For
    // other kinds the bound is 0 and the loop runs once.
    for (std::size_t i = 0; i <= (panel ? Device(id).abonents.size() : 0); ++i) expected += c.roles;
    EXPECT_EQ(RolesOf(id), expected);
    // The type sent along is the stored one, so the change is applied in place. A differing type
    // would have asked for a full reload.
    EXPECT_FALSE(Reloaded());
  }
}

// Another console changed field X while this one holds an unsaved edit of field Y, or none: the
// open page shows X as the server has it, keeps Y, is modified only through Y, and its Apply sends
// Y and no stale X.
// Named rather than lambdas in the table's member defaults, which clang 14 mangles twice.
void EditTitle(DeviceObject& o) { o.setTitle("Edited"); }
// Counterpart of EditTitle: true while the page still shows the unsaved title.
bool TitleKept(DeviceObject& o) { return o.title() == "Edited"; }

TEST_F(DeviceChanges, AColleaguesChangeReachesTheOpenPageAndKeepsItsOwnEdit) {
  struct Case {
    const char* name;
    const wchar_t* device;
    // Applied before the object is made, so the page opens with this state already loaded.
    const wchar_t* before;                     // the server's state before the page opens, or empty
    const wchar_t* change;                     // X
    std::function<bool(DeviceObject&)> shows;  // X as the server has it
    // Y: the edit, whether the page still shows it, and a text of its Apply. The default edits
    // the title, so the Apply must carry no part of the kind.
    std::function<void(DeviceObject&)> edit = EditTitle;
    std::function<bool(DeviceObject&)> kept = TitleKept;
    std::string sent = R"("Title":"Edited")";
    // Searched for as a plain substring. "Specific" matches every section key such as
    // "Kp408Specific" or "Kp401Specific", so a title edit that dragged along any part of the kind
    // would be caught.
    std::string stale = "Specific";  // never in the Apply
  };
  // The argument is a null pointer that carries just the wanted type. The cast gives null when the
  // object is of another class, which is why each row checks the pointer first.
  const auto as = [](auto* kind, DeviceObject& o) { return qobject_cast<decltype(kind)>(&o); };
  const auto opus = [](DeviceObject& o) { return o.opusAudioCodecParameters(); };
  // The page-name row accepts whatever the object shows. What it tests is the rest of the loop:
  // that the change leaves an unedited page unmodified and that an Apply does not send the names
  // back.
  const Case cases[] = {
      {"key panel screensaver", L"KP408-7", L"",
       L"\"Type\": \"KP408\", \"Kp408Specific\": {\"ScreensaverConfig\": {\"UseScreensaver\": false, "
       L"\"ScreensaverOnTimeS\": 77, \"ScreensaverText\": \"Night\", \"ForcedScreensaver\": true}}",
       [&](DeviceObject& o) {
         auto* panel = as(static_cast<DeviceKp4xxObject*>(nullptr), o);
         return panel && !panel->useScreensaver() && panel->screensaverOnTimeS() == 77 &&
                panel->screensaverText() == "Night" && panel->forcedScreensaver();
       }},
      {"key panel page names", L"KP401-1", L"",
       L"\"Type\": \"KP401\", \"Kp401Specific\": {\"PagesInfo\": [{\"Number\": 0, \"Name\": \"Crew\"}]}",
       [](DeviceObject&) { return true; }},
      {"key panel gain ranges", L"KP408-7", L"",
       L"\"Type\": \"KP408\", \"Kp408Specific\": {\"DeviceSpeakerGainRange\": {\"Min\": -30.0, \"Max\": 6.0}, "
       L"\"DeviceMicGainRange\": {\"Min\": -29.0, \"Max\": 5.0}, \"HeadsetSpeakerGainRange\": {\"Min\": -28.0, "
       L"\"Max\": 4.0}, \"HeadsetMicGainRange\": {\"Min\": -27.0, \"Max\": 3.0}, \"ChannelSpeakerGainRange\": "
       L"{\"Min\": -26.0, \"Max\": 2.0}, \"ChannelMicGainRange\": {\"Min\": -25.0, \"Max\": 1.0}}",
       [&](DeviceObject& o) {
         auto* panel = as(static_cast<DeviceKp412Object*>(nullptr), o);
         // Every bound has a value of its own, lower ones from -30 to -25 and upper ones from 6
         // down to 1, so two ranges swapped by mistake cannot pass.
         return panel && panel->lowerBoundDeviceSpeakerGainDb() == -30 && panel->upperBoundDeviceSpeakerGainDb() == 6 &&
                panel->lowerBoundDeviceMicrophoneGainDb() == -29 && panel->upperBoundDeviceMicrophoneGainDb() == 5 &&
                panel->lowerBoundHeadsetSpeakerGainDb() == -28 && panel->upperBoundHeadsetSpeakerGainDb() == 4 &&
                panel->lowerBoundHeadsetMicrophoneGainDb() == -27 && panel->upperBoundHeadsetMicrophoneGainDb() == 3 &&
                panel->lowerBoundChannelSpeakerGainDb() == -26 && panel->upperBoundChannelSpeakerGainDb() == 2 &&
                panel->lowerBoundChannelMicrophoneGainDb() == -25 && panel->upperBoundChannelMicrophoneGainDb() == 1;
       }},
      {"gateway boards and screensaver", L"KP404-2", L"",
       L"\"Type\": \"KP404\", \"Kp404Specific\": {\"BoardInfoExtended\": [{}, {}], \"ScreensaverConfig\": "
       L"{\"ScreensaverText\": \"Night\"}}",
       [&](DeviceObject& o) {
         auto* gateway = as(static_cast<DeviceKp404Object*>(nullptr), o);
         return gateway && gateway->screensaverText() == "Night";
       }},
      // Parameters of the codec held: one field from the server, another edited here.
      {"codec parameters", L"KP401-1",
       L"\"RtpAudioCodec\": \"OPUS\", \"RtpAudioCodecParams\": {\"Complexity\": 7, \"Bitrate\": \"64000\"}",
       L"\"RtpAudioCodec\": \"OPUS\", \"RtpAudioCodecParams\": {\"Complexity\": 7, \"Bitrate\": \"32000\"}",
       [&](DeviceObject& o) { return opus(o) && opus(o)->edited().bitrate == 32000; },
       [&](DeviceObject& o) { opus(o)->setComplexity(3); }, [&](DeviceObject& o) { return opus(o)->complexity() == 3; },
       R"("Complexity":3)", R"("Bitrate":"64000")"},
  };
  for (const Case& c : cases) {
    // Each row runs twice. Without an edit the server's change must not make the page modified,
    // and an Apply must send nothing. With an edit the page is modified through that edit alone.
    for (const bool edited : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (edited ? ", edited" : ", not edited"));
      SetUp();
      const QString id = QString::fromWCharArray(c.device);
      // Used by the codec row: the server first sets complexity 7 and bitrate 64000, then the page
      // opens and complexity is edited to 3, then the server moves the bitrate to 32000. The Apply
      // must hold "Complexity":3 and must not hold the old bitrate of 64000.
      if (*c.before) ChangeDevice(c.device, c.before);
      DeviceObject* object = Device(id).GetObject(*manager);
      ASSERT_NE(object, nullptr);
      if (edited) c.edit(*object);
      ChangeDevice(c.device, c.change);
      EXPECT_TRUE(c.shows(*object));
      // Modified follows the edit and not the notification: false in the first pass, true in the
      // second.
      EXPECT_EQ(object->modified(), edited);
      rest.calls.clear();
      // With nothing to send the answer is -1 and no request is made, so the first pass ends here.
      const int request = object->applyChanges(false);
      if (!edited) {
        EXPECT_EQ(request, -1);
        EXPECT_TRUE(Sent().empty());
        continue;
      }
      EXPECT_TRUE(c.kept(*object));
      ASSERT_EQ(Sent().size(), 1u);
      EXPECT_NE(Sent().front().find(c.sent), std::string::npos) << Sent().front();
      // Fails if the request carries a value the server has replaced in the meantime, since
      // sending it would undo the colleague's change.
      EXPECT_EQ(Sent().front().find(c.stale), std::string::npos) << Sent().front();
    }
  }
}

TEST_F(DeviceChanges, PanelsWithoutAStepOfTheirOwnTakeTheirFamilysSteps) {
  // The parts' record alternatives: a KP402 keeps the KP412 family's, a KP407 the KP404's.
  manager->OnDeviceCreated(test::DeviceFromJson(L"{\"Id\": \"KP402-1\", \"Type\": \"KP402\", \"Kp402Specific\": {}}"),
                           false);
  manager->OnDeviceCreated(test::DeviceFromJson(L"{\"Id\": \"KP407-1\", \"Type\": \"KP407\", \"Kp407Specific\": {}}"),
                           false);
  // The section is named after the panel's own type, while the result is read from the record part
  // of its family: the KP402 from the KP412 part, the KP407 from the KP404 part.
  ChangeDevice(L"KP402-1", L"\"Type\": \"KP402\", \"Kp402Specific\": {\"HideMissedCallTime\": 9}");
  ChangeDevice(L"KP407-1", L"\"Type\": \"KP407\", \"Kp407Specific\": {\"BoardInfo\": \"4 x MIC\"}");
  const DeviceKp412Specific* kp402 = GetBaseKp412SpecificConfig(Device("KP402-1").device.specific);
  ASSERT_NE(kp402, nullptr);
  EXPECT_EQ(kp402->hideMissedCallTime, 9u);
  // Tests for containment, because the role arrives once for the device and again for any
  // abonents, and their number is not the point here.
  EXPECT_TRUE(RolesOf("KP402-1").contains(R(Role::DeviceKp412HideMissedCallTime)));
  const auto* kp407 = std::get_if<DeviceKp404Specific>(&Device("KP407-1").device.specific);
  ASSERT_NE(kp407, nullptr);
  EXPECT_EQ(kp407->boardInfo, "4 x MIC");
  // A record that held another alternative starts again from the defaults of its own.
  Device("KP401-1").device.specific = std::monostate{};
  // The record was emptied just before, so the manager has to create the KP401 alternative before
  // it can store the stream mode. Without that step there would be nothing to write to.
  ChangeDevice(L"KP401-1", L"\"Type\": \"KP401\", \"Kp401Specific\": {\"StreamMode\": \"Program\"}");
  const auto* kp401 = std::get_if<DeviceKp401Specific>(&Device("KP401-1").device.specific);
  ASSERT_NE(kp401, nullptr);
  EXPECT_EQ(kp401->streamMode, U::Kp401Mode::Program);
}

TEST_F(DeviceChanges, ADesktopLayoutGrowsAndShrinksItsSlotsUpToTheBound) {
  RestApi::Abonent desk;
  desk.Id = L"DESK-1.01";
  desk.DeviceId = L"DESK-1";
  // The desktop device of the fixture gets an abonent here, so that there is a slot list for the
  // layouts to resize.
  manager->OnAbonentsAdded(L"DESK-1", {desk});
  AbonentEntry& abonent = Abonent("DESK-1.01");
  ASSERT_EQ(abonent.channelSlots.size(), 32u);  // 4 x 8
  // In the tree the free slots come before the channel slots under an abonent, so a channel slot's
  // row is its index plus this number.
  const int free = static_cast<int>(abonent.freeSlots.size());
  QSignalSpy inserted(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsRemoved);
  // Sends the layout as the server would. The number of channel slots should become rows times
  // columns, limited by the bound.
  const auto layout = [&](int rows, int columns) {
    ChangeDevice(L"DESK-1", L"\"Type\": \"Desktop\", \"DesktopSpecific\": {\"LayoutRows\": " + std::to_wstring(rows) +
                                L", \"LayoutColumns\": " + std::to_wstring(columns) + L"}");
  };
  layout(5, 8);
  ASSERT_EQ(inserted.count(), 1);
  // Arguments 1 and 2 of rowsInserted are the first and last new row. Going from 4 x 8 to 5 x 8
  // adds slots 32 to 39 in a single insertion, shifted by the free slots.
  EXPECT_EQ(inserted[0][1].toInt(), 32 + free);
  EXPECT_EQ(inserted[0][2].toInt(), 39 + free);
  ASSERT_EQ(abonent.channelSlots.size(), 40u);
  // Slots added at the end must continue the numbering, because a slot's index has to match its
  // position in the list.
  for (std::size_t i = 0; i < abonent.channelSlots.size(); ++i) EXPECT_EQ(abonent.channelSlots[i].index, i);
  layout(2, 2);
  ASSERT_EQ(removed.count(), 1);
  // A layout of 2 x 2 keeps slots 0 to 3 and removes 4 to 39 in one step, again shifted by the
  // free slots.
  EXPECT_EQ(removed[0][1].toInt(), 4 + free);
  EXPECT_EQ(removed[0][2].toInt(), 39 + free);
  EXPECT_EQ(abonent.channelSlots.size(), 4u);
  // A layout past the bound grows the list to the bound only (the product is counted in 64 bits).
  layout(100000, 100000);
  // 100000 x 100000 is 10,000,000,000, more than 32 bits can hold. A wrapped product could land
  // below the bound and give a wrong size.
  EXPECT_EQ(abonent.channelSlots.size(), std::size_t{U::kMaxChannelSlotsPerAbonent});
  const auto* part = std::get_if<DeviceDesktopSpecific>(&Device("DESK-1").device.specific);
  ASSERT_NE(part, nullptr);
  // Only the slot list is limited. The record keeps the layout as the server sent it.
  EXPECT_EQ(part->layoutRows, 100000u);
}

// ---- device state

TEST_F(DeviceChanges, StateChangesAreStoredAndAnnounced) {
  // Each row changes a single key of the state while the others repeat the fixture's values, so
  // the roles heard belong to that key.
  struct Case {
    const wchar_t* key;
    const wchar_t* value;
    QList<int> roles;
  };
  // The fixture's state; each case replaces one key.
  const std::vector<std::pair<std::wstring, std::wstring>> same = {
      {L"State", L"\"Connected\""},
      {L"ConnectionStateA1", L"\"Connected\""},
      {L"IpAddr", L"\"10.0.1.20\""},
      {L"ClientRtpAddr", L"\"10.0.1.20:40000\""},
      {L"ServerRtpPort", L"50000"},
      {L"MacAddr", L"\"00:1b:2c:3d:4e:5f\""},
      {L"RtpStreamState", L"{\"ClientSide\": 1, \"ServerSide\": 1}"},
  };
  const Case cases[] = {
      // A panel that drops off also shows it as its error.
      {L"State", L"\"Disconnected\"", {R(Role::DeviceConnectionState), R(Role::WorkError), R(Role::WorkErrorDesc)}},
      {L"IpAddr", L"\"10.0.1.21\"", {R(Role::DeviceLAN1)}},
      {L"MacAddr2", L"\"aa:bb\"", {R(Role::DeviceMacAddr2)}},
      {L"ServerRtpPort", L"50002", {R(Role::DeviceServerRtpPort)}},
      // Stored, but no role: no view shows it.
      {L"ClientRtpAddr", L"\"10.0.1.20:40002\"", {}},
      {L"ErrorMsg", L"\"Fan failure\"", {R(Role::DeviceError)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.key));
    SetUp();
    // The case's key comes first, and the same key is left out of the repeated ones so that it
    // does not appear twice. Keys missing from the fixture's list, such as MacAddr2 and ErrorMsg,
    // are simply added.
    std::wstring json = L"{\"" + std::wstring(c.key) + L"\": " + c.value;
    for (const auto& [key, value] : same)
      if (key != c.key) json += L", \"" + key + L"\": " + value;
    // A copy taken before the change. A row with no role has no announcement to prove that the
    // value was stored, so the states are compared instead.
    const DeviceState before = Device("KP408-7").state;
    // The opening text ends with the last value, so the closing brace is added here.
    ChangeState(L"KP408-7", json + L"}");
    // The device row, then each of its abonents, which a panel shows on its device row.
    EXPECT_EQ(RolesOf("KP408-7"), c.roles + c.roles + c.roles);
    if (c.roles.isEmpty()) {
      EXPECT_FALSE(Device("KP408-7").state == before);
    }
  }
  // SetUp empties the error list for each row, so this sees the last row alone. Its line joins the
  // device's title and the server's message.
  EXPECT_EQ(bridge.Texts(ErrorType::Error), QStringList{"Studio panel Fan failure"});
}

// ---- unknown ids and deletion

TEST_F(DeviceChanges, NotificationsForUnknownIdsWarnAndChangeNothing) {
  ChangeDevice(L"NOPE", L"\"Title\": \"x\"");
  ChangeState(L"NOPE", L"{\"State\": \"Connected\"}");
  ChangeAbonent(L"NOPE.1", L"\"Title\": \"x\"");
  manager->OnDeviceDeleted(L"NOPE");
  // The abonent is an empty record; the unknown device is reason enough to ignore the call.
  manager->OnAbonentsAdded(L"NOPE", {RestApi::Abonent{}});
  // Names an abonent that does exist, but under another device. The call must stop at the unknown
  // parent, which the last check of the test confirms by finding the abonent still there.
  manager->OnAbonentsRemoved(L"NOPE", {L"KP408-7.01"});
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(bridge.Texts(ErrorType::Warning),
            (QStringList{"Unknown device changed, ignoring: NOPE",
                         "Unknown device changed, ignoring: ", "Unknown abonent changed, ignoring: NOPE.1",
                         "Unknown device deleted, ignoring: NOPE", "Abonents added to unknown device, ignoring: NOPE",
                         "Abonents removed from unknown device, ignoring: NOPE"}));
  EXPECT_NE(manager->GetAbonentEntryById("KP408-7.01"), nullptr);
}

TEST_F(DeviceChanges, ADeletedDeviceLeavesTheTreeTheIndexesAndTheTestModes) {
  const std::size_t count = manager->GetDevicesList().size();
  // A handle is an entry's address as a number, the form in which entries are passed to QML. It is
  // taken before the deletion to show that a stale one is turned away.
  const qulonglong handle = manager->getAbonentEntryPtrById("KP408-7.01");
  // Done before the spies are made, so the one signal expected later belongs to the deletion.
  manager->UpdateTestModesSetByCurrentUser("KP408-7.01", U::ETestMode::Tone);
  QSignalSpy removed(manager.get(), &IntercomDataManager::deviceRemoved);
  QSignalSpy tones(manager.get(), &IntercomDataManager::enabledTestTonesChanged);
  manager->OnDeviceDeleted(L"KP408-7");
  ASSERT_EQ(removed.count(), 1);
  EXPECT_EQ(removed[0][0].toString(), "KP408-7");
  EXPECT_EQ(manager->GetDevicesList().size(), count - 1);
  EXPECT_EQ(manager->GetDeviceEntryById("KP408-7"), nullptr);
  EXPECT_EQ(manager->GetAbonentEntryById("KP408-7.01"), nullptr);
  // The handle must be checked against the live entries before use. It now points at an entry that
  // is gone, and treating it as an object would read freed memory.
  EXPECT_EQ(manager->getObject(handle), nullptr);
  // The deleted abonent held the only tone this user had set, so the summary flag falls and is
  // signalled once.
  EXPECT_FALSE(manager->enabledTestTones());
  EXPECT_EQ(tones.count(), 1);
  // Entries store their own position. After a removal from the middle those behind it have to be
  // renumbered, or index and position would drift apart.
  for (std::size_t i = 0; i < manager->GetDevicesList().size(); ++i)
    EXPECT_EQ(manager->GetDevicesList()[i].get().index, i);
  // The GPIO list is a second list ordered on its own. The deleted device must leave it as well,
  // and its rows need the same renumbering.
  for (std::size_t i = 0; i < manager->GetGPIOInfoList().size(); ++i) {
    EXPECT_EQ(manager->GetGPIOInfoList()[i].index, i);
    EXPECT_NE(manager->GetGPIOInfoList()[i].record.deviceId, "KP408-7");
  }
}

// ---- abonents added, removed, changed

TEST_F(DeviceChanges, AbonentsAddedAndRemovedKeepRowsAndIndexes) {
  QSignalSpy inserted(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);
  QSignalSpy removedRows(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsRemoved);
  // An empty list must not start an insertion: a row range with nothing in it is not valid for the
  // model.
  manager->OnAbonentsAdded(L"SIP-1", {});
  EXPECT_EQ(inserted.count(), 0);
  RestApi::Abonent third;
  third.Id = L"SIP-1.03";
  third.DeviceId = L"SIP-1";
  third.Title = L"Line 3";
  manager->OnAbonentsAdded(L"SIP-1", {third});
  ASSERT_EQ(inserted.count(), 1);
  // The device already has abonents in rows 0 and 1, so the new one is inserted at row 2 and gets
  // index 2.
  EXPECT_EQ(inserted[0][1].toInt(), 2);
  EXPECT_EQ(Abonent("SIP-1.03").index, 2u);
  EXPECT_EQ(RolesOf("SIP-1"), QList<int>{R(Role::DeviceAbonentsCount)});

  announced.clear();
  // The rows are removed one after another. SIP-1.01 goes from row 0, which moves SIP-1.03 from
  // row 2 to row 1 before its own turn. That is why the second signal says 1.
  manager->OnAbonentsRemoved(L"SIP-1", {L"SIP-1.01", L"SIP-1.03"});
  ASSERT_EQ(removedRows.count(), 2);
  EXPECT_EQ(removedRows[0][1].toInt(), 0);  // the row each had at the time
  EXPECT_EQ(removedRows[1][1].toInt(), 1);
  EXPECT_EQ(Abonent("SIP-1.02").index, 0u);
  EXPECT_EQ(manager->GetAbonentEntryById("SIP-1.01"), nullptr);
  EXPECT_EQ(RolesOf("SIP-1"), QList<int>{R(Role::DeviceAbonentsCount)});  // once
}

TEST_F(DeviceChanges, RemovalContradictingTheStoreReloads) {
  // Each row asks for a removal that the store cannot match: an id it does not know, and an
  // abonent that belongs to a different device.
  struct Case {
    std::wstring device;
    std::vector<std::wstring> ids;
    const char* text;
  };
  const Case cases[] = {
      {L"SIP-1", {L"NOPE.1"}, "Abonent NOPE.1 is not found in index"},
      {L"SIP-1", {L"KP408-7.01"}, "Device SIP-1 is not parent for abonent KP408-7.01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    manager->OnAbonentsRemoved(c.device, c.ids);
    // A mismatch means the local data no longer agrees with the server's, so the manager loads
    // everything again and reports one error line. The abonent of the other device must not be
    // removed on the way.
    EXPECT_TRUE(Reloaded());
    ASSERT_EQ(bridge.Texts(ErrorType::Error).size(), 1);
    EXPECT_TRUE(bridge.Texts(ErrorType::Error)[0].contains(c.text));
    EXPECT_NE(manager->GetAbonentEntryById("KP408-7.01"), nullptr);
  }
}

TEST_F(DeviceChanges, AbonentFieldsAreStoredReloadedAndAnnounced) {
  struct Case {
    const wchar_t* fields;
    std::function<bool(const AbonentEntry&)> stored;
    QList<int> roles;        // on the abonent row
    QList<int> deviceRoles;  // on its device row
  };
  // The last row has two keys that depend on each other: with the log tap service off, the stored
  // mode is Disabled even though the notification also names TapAbonent.
  const Case cases[] = {
      {L"\"Title\": \"Boss\"",
       [](const AbonentEntry& a) { return a.abonent.config.title == "Boss"; },
       {R(Role::AbonentTitle), R(Role::TreeTitleOrId)},
       {}},
      {L"\"InGain\": 2.5",
       [](const AbonentEntry& a) { return a.abonent.config.inGain == 2.5f; },
       {R(Role::AbonentInGain)},
       {}},
      {L"\"Enabled\": true",
       [](const AbonentEntry& a) { return a.abonent.config.enabled; },
       {R(Role::AbonentEnabled), R(Role::Enabled)},
       {}},
      // No view shows it: reloaded by the object, nothing signalled.
      {L"\"ShowGroup\": false", [](const AbonentEntry& a) { return !a.abonent.config.showGroup; }, {}, {}},
      // Muting changes the volume-off icon, on the device row too.
      {L"\"MuteIn\": true",
       [](const AbonentEntry& a) { return a.abonent.config.muteIn; },
       {R(Role::VolumeOffStateIcon)},
       {R(Role::VolumeOffStateIcon)}},
      {L"\"EnableLogTapService\": false, \"LogServiceTapMode\": \"TapAbonent\"",
       [](const AbonentEntry& a) { return a.abonent.config.logServiceTapMode == U::ServiceTapMode::Disabled; },
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.fields));
    SetUp();
    ChangeAbonent(L"SIP-1.01", c.fields);
    EXPECT_TRUE(c.stored(Abonent("SIP-1.01")));
    // The device's roles reach its abonents first, then the abonent's own follow.
    const QList<int> heard = RolesOf("SIP-1.01");
    // Compares the tail of the list. For MuteIn the abonent hears the icon role twice, first from
    // its device and then for itself, and the last entry is its own. For a title the list holds
    // nothing but its own roles.
    EXPECT_EQ(heard.mid(heard.size() - c.roles.size()), c.roles);
    EXPECT_EQ(RolesOf("SIP-1"), c.deviceRoles);
    // With no roles expected, the tail above is empty whatever was heard, so silence needs this
    // separate check.
    if (c.roles.isEmpty()) {
      EXPECT_TRUE(RolesOf("SIP-1.01").isEmpty());
    }
  }
}

TEST_F(DeviceChanges, AnAbonentObjectReloadsOnlyWhatTheServerChanged) {
  AbonentObject* object = Abonent("SIP-1.01").GetObject(*manager);
  QSignalSpy title(object, SIGNAL(titleChanged()));
  // An edit of a different field than the one the server changes. It has to outlive the reload and
  // keep the object modified.
  object->setComment("draft");
  ASSERT_TRUE(object->modified());
  ChangeAbonent(L"SIP-1.01", L"\"Title\": \"Line one\"");
  EXPECT_EQ(object->title(), "Line one");
  EXPECT_GE(title.count(), 1);
  EXPECT_EQ(object->comment(), "draft");
  EXPECT_TRUE(object->modified());
}

TEST_F(DeviceChanges, TestModesFollowTheServerAndEndAPendingReset) {
  // Records that this user switched the tone on, before the spies exist. The signals counted below
  // therefore come from the notifications alone.
  manager->UpdateTestModesSetByCurrentUser("SIP-1.01", U::ETestMode::Tone);
  QSignalSpy status(manager.get(), &IntercomDataManager::showStatusColumn);
  QSignalSpy tones(manager.get(), &IntercomDataManager::enabledTestTonesChanged);
  ChangeAbonent(L"SIP-1.01", L"\"TestMode\": \"Tone\"");
  // The server's confirmation stores the mode and asks once for the status column. It does not
  // change the set of tones, so the tone spy stays quiet here.
  EXPECT_EQ(status.count(), 1);
  EXPECT_EQ(Abonent("SIP-1.01").abonent.config.testMode, U::ETestMode::Tone);
  EXPECT_TRUE(RolesOf("SIP-1.01").contains(R(Role::TestMode)));
  announced.clear();
  // The same value again: the set rules run, nothing is signalled.
  ChangeAbonent(L"SIP-1.01", L"\"TestMode\": \"Tone\"");
  EXPECT_TRUE(announced.empty());
  ChangeAbonent(L"SIP-1.01", L"\"TestMode\": \"Off\"");
  // The Off from the server takes the abonent out of the user's set. It was the only one, so the
  // flag falls and the tone spy counts its single signal.
  EXPECT_FALSE(manager->enabledTestTones());
  EXPECT_EQ(tones.count(), 1);
}

TEST_F(DeviceChanges, ASipLineKeepsOnlyWhetherAPasswordIsSet) {
  ChangeAbonent(L"SIP-1.01", L"\"SipProxySpecific\": {\"Login\": \"line1\", \"Password\": \"s3cret\"}");
  const auto* sip = std::get_if<AbonentSipProxySpecific>(&Abonent("SIP-1.01").abonent.config.specific);
  ASSERT_NE(sip, nullptr);
  EXPECT_EQ(sip->login, "line1");
  // The record notes that a password exists and drops the text itself. The log, emptied in SetUp
  // and set to level 4, must not contain the text either.
  EXPECT_TRUE(sip->passwordSet);
  EXPECT_TRUE(sip->password.isEmpty());
  EXPECT_TRUE(test::LogTextsWith(L"s3cret").empty());
}

// A virtual abonent's mapping choices follow the device's abonents, their titles and their
// stored mappings, each rebuild announced.
TEST_F(DeviceChanges, VirtualMappingChoicesFollowAbonentsTitlesAndMappings) {
  // The cast to the virtual kind's object fails with null if the entry made an object of another
  // class.
  auto* mapping = qobject_cast<AbonentVirtualSpecificObject*>(Abonent("VIRT-1.01").GetObject(*manager));
  ASSERT_NE(mapping, nullptr);
  QSignalSpy rebuilt(mapping, &AbonentVirtualSpecificObject::otherAboIdForMappingChanged);
  // Flattens each choice to "id=title", so one comparison covers the members, their order and the
  // titles shown.
  const auto choices = [&] {
    QStringList out;
    for (const QVariant& choice : mapping->otherAboIdForMapping())
      out << choice.toMap()["abo_id"].toString() + "=" + choice.toMap()["string"].toString();
    return out;
  };
  EXPECT_TRUE(choices().isEmpty());  // mapped elsewhere, and alone on its device
  RestApi::Abonent second;
  second.FromJson(
      test::Json(LR"({"Id": "VIRT-1.02", "DeviceId": "VIRT-1", "Title": "Alias 2",
                                  "AbonentVirtualSpecific": {"MappedAboId": ""}})"));
  // The new abonent has an empty mapping and so becomes a choice. The first is still mapped
  // elsewhere and stays out of the list.
  manager->OnAbonentsAdded(L"VIRT-1", {second});
  EXPECT_EQ(choices(), QStringList({"VIRT-1.02=Alias 2"}));
  ChangeAbonent(L"VIRT-1.02", LR"("Title": "Alias two")");
  EXPECT_EQ(choices(), QStringList({"VIRT-1.02=Alias two"}));
  // Clearing the first abonent's own mapping adds that abonent to the list too, ahead of the
  // second, in the order of the device's abonents.
  ChangeAbonent(L"VIRT-1.01", LR"("AbonentVirtualSpecific": {"MappedAboId": ""})");
  EXPECT_EQ(mapping->mappedAboId(), QString());
  EXPECT_EQ(choices(), QStringList({"VIRT-1.01=Alias of director", "VIRT-1.02=Alias two"}));
  // One rebuild for each of the three steps above: the abonent added, its title changed, the
  // mapping cleared.
  EXPECT_EQ(rebuilt.count(), 3);
  manager->OnAbonentsRemoved(L"VIRT-1", {L"VIRT-1.02"});
  EXPECT_EQ(choices(), QStringList({"VIRT-1.01=Alias of director"}));
}

// A gateway channel's board part follows the notification; a board of another kind ends the
// object, and the entry makes one of the new kind.
TEST_F(DeviceChanges, AGatewayBoardChangeReachesTheObjectOrReplacesIt) {
  auto* mic = qobject_cast<AbonentKp404SpecificMicObject*>(Abonent("KP404-2.01").GetObject(*manager));
  ASSERT_NE(mic, nullptr);
  QJSEngine engine;
  engine.newQObject(mic);
  ChangeAbonent(L"KP404-2.01",
                LR"("Kp404Specific": {"BoardType": "MIC", "Kp404MicBoardSpecific":
                                   {"Name": "Kp404MicBoardSpecific", "Gain": 30, "GpoList": [0, 0, 0, 1]}})");
  // With this notification the object shows gain 30 and phantom power on, and it is neither
  // modified nor replaced, since the board is of the kind it was made for.
  EXPECT_EQ(mic->gain(), 30);
  EXPECT_TRUE(mic->phantomPower());
  EXPECT_FALSE(mic->modified());
  EXPECT_TRUE(mic->valid());
  // A new gain from the server leaves an unsaved phantom power edit alone.
  mic->setPhantomPower(false);
  ChangeAbonent(L"KP404-2.01",
                LR"("Kp404Specific": {"BoardType": "MIC", "Kp404MicBoardSpecific":
                                   {"Name": "Kp404MicBoardSpecific", "Gain": 12, "GpoList": [0, 0, 0, 1]}})");
  EXPECT_EQ(mic->gain(), 12);
  EXPECT_FALSE(mic->phantomPower());
  // The gain comes from the server and the phantom power from the page, so the object is modified
  // through the latter alone.
  EXPECT_TRUE(mic->modified());
  // Modified is a comparison with the server's values, not a flag that sticks: setting the field
  // back to what the server holds ends it.
  mic->setPhantomPower(true);
  EXPECT_FALSE(mic->modified());

  auto* plain = Abonent("KP404-2.02").GetObject(*manager);
  engine.newQObject(plain);
  // The exact class name is compared because a cast to the general gateway class would also accept
  // an object of a class derived from it.
  ASSERT_STREQ(plain->metaObject()->className(), "TolVoder::Ui::AbonentKp404SpecificObject");
  ChangeAbonent(L"KP404-2.02",
                LR"("Kp404Specific": {"BoardType": "MIC", "Kp404MicBoardSpecific":
                                   {"Name": "Kp404MicBoardSpecific", "Gain": 3}})");
  // std::get throws if the record holds another alternative, so the reference is good for the
  // checks that follow.
  const auto& gatewayPart = std::get<AbonentKp404Specific>(Abonent("KP404-2.02").abonent.config.specific);
  EXPECT_EQ(gatewayPart.board.index(), 1u);
  EXPECT_EQ(gatewayPart.boardType, U::Kp404BoardType::MIC);
  // The old object stays around for whoever still holds it but reports itself as no longer valid.
  // The entry's next GetObject makes one of the microphone class.
  EXPECT_FALSE(plain->valid());
  AbonentObject* replacement = Abonent("KP404-2.02").GetObject(*manager);
  EXPECT_STREQ(replacement->metaObject()->className(), "TolVoder::Ui::AbonentKp404SpecificMicObject");
}

TEST_F(DeviceChanges, ADectTypeChangeReloadsAndSignalsNothing) {
  const auto* dect = std::get_if<AbonentDectSpecific>(&Abonent("DECT-1.01").abonent.config.specific);
  ASSERT_NE(dect, nullptr);
  // The type to send is derived from the stored one, a unit becoming a router or the reverse, so
  // the notification is a real change whichever the fixture has.
  const bool unit = dect->dectAbonentType == U::DectAbonentType::Unit;
  ChangeAbonent(L"DECT-1.01", std::wstring(L"\"Title\": \"Renamed\", \"DectSpecific\": {\"AbonentType\": \"") +
                                  (unit ? L"Router" : L"Unit") + L"\"}");
  // The record does take the new title here, while the tree hears nothing, since the requested
  // reload will replace the data.
  EXPECT_EQ(Abonent("DECT-1.01").abonent.config.title, "Renamed");
  EXPECT_TRUE(Reloaded());
  EXPECT_TRUE(announced.empty());
}

// ---- edits

TEST_F(DeviceChanges, EditsSendTheIdsAndOnlyWhatChanged) {
  struct Case {
    const char* name;
    std::function<int(IntercomDataManager&)> edit;
    std::string sent;  // "" when nothing may be sent (-1)
  };
  // The bodies are compared as whole strings, so an unchanged field slipping into a request fails
  // the row. The first row, for example, may carry the title and the id, with the abonent and
  // custom value lists empty.
  const Case cases[] = {
      {"device title",
       [](IntercomDataManager& m) {
         auto* o = m.GetDeviceEntryById("SIP-1")->GetObject(m);
         o->setTitle("PBX");
         return o->applyChanges(false);
       },
       R"(ChangeDevice {"Abonents":[],"CustomAttributeValues":{},"Id":"SIP-1","Title":"PBX"})"},
      {"device unchanged",
       [](IntercomDataManager& m) { return m.GetDeviceEntryById("SIP-1")->GetObject(m)->applyChanges(false); }, ""},
      {"enable an enabled device",
       [](IntercomDataManager& m) { return m.EnableDevice(*m.GetDeviceEntryById("SIP-1")); }, ""},
      {"disable a device", [](IntercomDataManager& m) { return m.DisableDevice(*m.GetDeviceEntryById("SIP-1")); },
       R"(ChangeDevice {"Abonents":[],"CustomAttributeValues":{},"Enabled":false,"Id":"SIP-1"})"},
      // A panel and its one abonent go off together.
      {"disable a one-abonent panel",
       [](IntercomDataManager& m) { return m.DisableDevice(*m.GetDeviceEntryById("KP401-1")); },
       R"(ChangeDevice {"Abonents":[{"CustomAttributeValues":{},"DeviceId":"KP401-1","Enabled":false,"Id":"KP401-1.01"}],"CustomAttributeValues":{},"Enabled":false,"Id":"KP401-1"})"},
      {"abonent of a panel disabled through its device",
       [](IntercomDataManager& m) { return m.DisableAbonent(*m.GetAbonentEntryById("KP408-7.01")); },
       R"(ChangeDevice {"Abonents":[{"CustomAttributeValues":{},"DeviceId":"KP408-7","Enabled":false,"Id":"KP408-7.01"}],"CustomAttributeValues":{},"Enabled":false,"Id":"KP408-7"})"},
      {"disable a disabled abonent",
       [](IntercomDataManager& m) { return m.DisableAbonent(*m.GetAbonentEntryById("SIP-1.01")); }, ""},
      {"abonent of another device enabled alone",
       [](IntercomDataManager& m) { return m.EnableAbonent(*m.GetAbonentEntryById("SIP-1.01")); },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"SIP-1","Enabled":true,"Id":"SIP-1.01"})"},
      {"device with its modified abonent",
       [](IntercomDataManager& m) {
         // ChangeDevice works through the held object, so it has to be made first although this
         // row does not edit it.
         m.GetDeviceEntryById("SIP-1")->GetObject(m);  // the apply comes from the device's object
         m.GetAbonentEntryById("SIP-1.02")->GetObject(m)->setComment("spare");
         return m.ChangeDevice(*m.GetDeviceEntryById("SIP-1"), true);
       },
       R"(ChangeDevice {"Abonents":[{"Comment":"spare","CustomAttributeValues":{},"DeviceId":"SIP-1","Id":"SIP-1.02"}],"CustomAttributeValues":{},"Id":"SIP-1"})"},
      {"device without its modified abonent",
       [](IntercomDataManager& m) {
         // The same edit as in the row before, but with the flag false. The device itself has no
         // change and the abonent's is left out, so no request remains.
         m.GetDeviceEntryById("SIP-1")->GetObject(m);
         m.GetAbonentEntryById("SIP-1.02")->GetObject(m)->setComment("spare");
         return m.ChangeDevice(*m.GetDeviceEntryById("SIP-1"), false);
       },
       ""},
      {"abonent title",
       [](IntercomDataManager& m) {
         auto* o = m.GetAbonentEntryById("SIP-1.01")->GetObject(m);
         o->setTitle("Line A");
         return o->applyChanges(false);
       },
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"SIP-1","Id":"SIP-1.01","Title":"Line A"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const int id = c.edit(*manager);
    if (c.sent.empty()) {
      EXPECT_EQ(id, -1);
      EXPECT_TRUE(Sent().empty());
    } else {
      // The first request after SetUp has id 100, so this also shows that no other request went
      // out before it.
      EXPECT_EQ(id, 100);
      EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
    }
    EXPECT_TRUE(announced.empty());  // nothing changes before the server's notification
  }
}

// A cell edit bypasses the objects: the value goes straight from the tree to a request for that
// one field, or to -1 when it cannot or need not be sent.
TEST_F(DeviceChanges, TreeCellEditsSendOneFieldOrRefuse) {
  struct Case {
    const char* entry;
    Role role;
    QVariant value;
    std::string sent;  // "" for -1
    bool warned = false;
  };
  // A value equal to the stored one is not sent, as with the title "PBX gateway" and the output
  // gain -3.5. The noise gate is sent as a whole: switching it off also carries the stored delay
  // of 1500 ms and the threshold of -50 dB.
  const Case cases[] = {
      {"SIP-1", Role::DeviceTitle, "PBX",
       R"(ChangeDevice {"Abonents":[],"CustomAttributeValues":{},"Id":"SIP-1","Title":"PBX"})"},
      {"SIP-1", Role::DeviceTitle, "PBX gateway", ""},
      {"SIP-1", Role::DeviceEnabled, false,
       R"(ChangeDevice {"Abonents":[],"CustomAttributeValues":{},"Enabled":false,"Id":"SIP-1"})"},
      {"SIP-1", Role::Comment, "x", ""},                    // not editable in the tree
      {"KP408-7.02", Role::AbonentInGain, 0.00000005, ""},  // within the input gain's tolerance
      {"KP408-7.02", Role::AbonentInGain, 1.5,
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP408-7","Id":"KP408-7.02","InGain":1.5})"},
      {"KP408-7.01", Role::AbonentOutGain, -3.5, ""},
      {"KP408-7.02", Role::NoiseGateEnabled, false,
       R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP408-7","Id":"KP408-7.02","NoiseGateParams":{"DelayMs":1500.0,"Enabled":false,"ThresholdDb":-50.0}})"},
      // A value that does not convert is refused with a warning: sending 0 would overwrite the
      // server's gain with something nobody typed.
      {"KP408-7.02", Role::AbonentInGain, "loud", "", true},
      {"KP408-7.02", Role::AbonentOutGain, QVariant(), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(R(c.role)));
    SetUp();
    // The table holds device and abonent ids in one column. The device lookup answers null for an
    // abonent's id, and the second lookup takes over.
    const EntryBase* entry = manager->GetDeviceEntryById(c.entry);
    if (entry == nullptr) entry = manager->GetAbonentEntryById(c.entry);
    ASSERT_NE(entry, nullptr);
    const int id = manager->EditDeviceTreeCell(*entry, c.value, R(c.role));
    EXPECT_EQ(id, c.sent.empty() ? -1 : 100);
    EXPECT_EQ(Sent(), c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
    // Only values that do not convert cause a warning. An unchanged value or a column that cannot
    // be edited is refused without one.
    EXPECT_EQ(bridge.Texts(ErrorType::Warning).size(), c.warned ? 1 : 0);
  }
}

TEST_F(DeviceChanges, ARefusedApplyChangesNoRowAndAReplyRestoresTheObject) {
  auto* object = Device("SIP-1").GetObject(*manager);
  object->setTitle("PBX");
  // The argument asks for the edit to be dropped if the request fails.
  const int id = object->applyChanges(true);
  ASSERT_EQ(id, 100);
  emit bridge.requestFailed(id, "Change device", "returned status code 400");
  // The record never took the new title, because an apply only sends it. The object goes back to
  // the record's value, and no row needs telling.
  EXPECT_EQ(Device("SIP-1").device.title, "PBX gateway");
  EXPECT_EQ(object->title(), "PBX gateway");
  EXPECT_TRUE(announced.empty());
}

// A failed apply: one entry names the object and the reason. Without an answer the edit stays
// for another Apply (at the other server), also when the apply asked to drop it on failure; only a
// refusal by the server drops it, and only when asked. The bridge's signal follows, as the GUI
// controller sends it, and undoes none of that.
TEST_F(DeviceChanges, AFailedApplyIsToldOnceAndOnlyARefusalDropsTheEdit) {
  // Three inputs decide the result: whether the server answered, whether the apply asked to drop
  // the edit on failure, and whether it was the device page's combined apply.
  struct Case {
    const char* name;
    bool answered;
    bool resetOnFailure;
    bool aggregate;  // the device page's apply of the device with its abonents
    bool kept;
    const char* reasonShown;
  };
  const Case cases[] = {
      {"no answer, drop asked", false, true, false, true, "No answer from the server. They are kept"},
      {"no answer, device with abonents", false, false, true, true, "No answer from the server. They are kept"},
      {"refused, drop asked", true, true, false, false, "returned status code 400"},
      {"refused, drop not asked", true, false, false, true, "returned status code 400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    auto* object = Device("SIP-1").GetObject(*manager);
    object->setTitle("PBX");
    // The combined apply takes no such argument, so resetOnFailure has no effect in that row.
    const int id = c.aggregate ? object->applyDeviceAndAbonentsChanges() : object->applyChanges(c.resetOnFailure);
    ASSERT_EQ(id, 100);
    const QString reason =
        c.answered ? "Change device returned status code 400: Bad Request" : "No answer from the server";
    // True means that the manager followed this request and has reported its failure itself, so
    // the caller need not.
    EXPECT_TRUE(manager->OnRequestFailed(id, c.answered, reason));
    emit bridge.requestFailed(id, "t", "");
    // The first call ends the following of the request. A second report of the same failure is
    // therefore not recognised and adds no error line.
    EXPECT_FALSE(manager->OnRequestFailed(id, c.answered, reason)) << "told once";
    const QStringList errors = bridge.Texts(ErrorType::Error);
    ASSERT_EQ(errors.size(), 1);
    // The entry names the object by its edited title and its id. In the row where the edit is
    // dropped the title is "PBX gateway" afterwards, yet the entry says "PBX", so the text has to
    // be built before the reset.
    EXPECT_TRUE(errors[0].contains("PBX (SIP-1)")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(c.reasonShown)) << errors[0].toStdString();
    EXPECT_EQ(object->title(), c.kept ? "PBX" : "PBX gateway");
    EXPECT_EQ(object->modified(), c.kept);
    if (!c.kept) continue;
    // Applied again, the edit goes out again.
    rest.calls.clear();
    // A kept edit must still count as unsent after the failure. If the object took the first apply
    // for done, this one would answer -1.
    EXPECT_NE(object->applyChanges(true), -1);
    ASSERT_EQ(rest.calls.size(), 1u);
    EXPECT_NE(rest.calls[0].json.find("\"Title\":\"PBX\""), std::string::npos) << rest.calls[0].json;
  }
}

TEST_F(DeviceChanges, OnlyAnObjectsLastApplyIsFollowed) {
  auto* object = Device("SIP-1").GetObject(*manager);
  object->setTitle("PBX");
  const int first = object->applyChanges(true);
  // The edit is still unconfirmed, so a second apply sends it again under a new id, and the object
  // now follows that one in place of the first.
  const int second = object->applyChanges(true);
  ASSERT_NE(first, second);
  // The older request is no longer the object's: its failure is the GUI controller's to tell.
  EXPECT_FALSE(manager->OnRequestFailed(first, true, "refused"));
  EXPECT_EQ(object->title(), "PBX");
  // An answer ends the following as well, so a failure reported later for the same id is no longer
  // this object's and leaves its title alone.
  EXPECT_TRUE(manager->OnRequestAnswered(second));
  EXPECT_FALSE(manager->OnRequestFailed(second, true, "refused"));
  EXPECT_EQ(object->title(), "PBX");
  EXPECT_TRUE(bridge.errors.isEmpty());
  // A request no object follows, and one of an object that is gone, are not told here.
  EXPECT_FALSE(manager->OnRequestFailed(4711, false, "No answer from the server"));
  const int third = object->applyChanges(true);
  // Deleting the object must also end the following of its open request, or the late failure would
  // reach an object that is gone.
  delete object;
  EXPECT_FALSE(manager->OnRequestFailed(third, false, "No answer from the server"));
  EXPECT_TRUE(bridge.errors.isEmpty());
}

// ---- PFL and test modes

std::string PflBody(const std::wstring& abonent, TolvaneCommon::PflType type) {
  // Builds the expected text with the same record class and serialiser that define the request, so
  // the tests compare which abonent and type were sent without spelling out the JSON.
  RestApi::PflParams params;
  params.AbonentId = abonent;
  params.PflType = type;
  JSON::Value json;
  params.ToJson(json);
  return "SetPflParams " + json.GetUtf8String();
}

TEST_F(DeviceChanges, CommandsSendOneRequestEachOrNothing) {
  // One row per command of the manager, with the exact requests it makes and the id it answers.
  struct Case {
    const char* what;
    std::function<int(IntercomDataManager&)> run;  // the answer, or 0 for a command without one
    std::vector<std::string> sent;                 // name and body of each request, in order
    int answer;
  };
  // Builds the variant map in which QML passes a record.
  const auto map = [](std::initializer_list<std::pair<QString, QVariant>> pairs) {
    QVariantMap out;
    for (const auto& [key, value] : pairs) out.insert(key, value);
    return out;
  };
  const QVariantMap attribute = map({{"id", "room"}, {"titleEn", "Room"}, {"enableForDevices", true}});
  // Rows with several calls add up the answers, so one number covers them all. Two attribute
  // requests give 100 + 101 = 201; two refusals and two removals give -1 - 1 + 100 + 101 = 199;
  // two commands without an id give -2.
  const Case cases[] = {
      {"create a device, its count always present",
       [](IntercomDataManager& m) { return m.createDevice("KP-9", U::DeviceType::KP412, "Nine"); },
       {R"(CreateDevice {"AudioIoCount":0,"Id":"KP-9","Title":"Nine","Type":"KP412"})"},
       100},
      {"remove devices in order, the last id answered",
       [](IntercomDataManager& m) {
         return m.removeDevices({"A", "B"});
       },
       {"RemoveDevice A", "RemoveDevice B"},
       101},
      {"remove no devices", [](IntercomDataManager& m) { return m.removeDevices({}); }, {}, 0},
      {"replace", [](IntercomDataManager& m) { return m.replaceDevice("OLD", "NEW"); }, {"ReplaceDevice OLDNEW"}, 100},
      {"restart key panels, empty ids left out",
       [](IntercomDataManager& m) {
         return m.restartKp4xxDevices({"KP-1", "", "KP#2"});
       },
       {"RestartKp4xxDevices KP-1,KP#2"},
       100},
      {"restart or flash without an id sends nothing",
       [](IntercomDataManager& m) { return m.restartKp4xxDevices({""}) + m.flashKp4xxDevice(""); },
       {},
       -2},
      {"flash a key panel",
       [](IntercomDataManager& m) { return m.flashKp4xxDevice("KP#2"); },
       {"FlashKp4xxDevice KP#2"},
       100},
      {"an abonent of a DECT device carries the controller type",
       [](IntercomDataManager& m) {
         // The controller type DECT_406M goes out as the unit type "KP406M", but only because the
         // stored parent is a DECT device. The next row passes the same type for an unknown
         // parent, and the request goes without it.
         return m.createAbonent("DECT-1", "DECT-1.02", "Hand", U::DectCtrlType::DECT_406M);
       },
       {R"(CreateAbonent {"DectSpecific":{"DectUnitType":"KP406M"},"DeviceId":"DECT-1","Id":"DECT-1.02","Title":"Hand"})"},
       100},
      {"any other abonent, an unknown device too, goes without it",
       [](IntercomDataManager& m) { return m.createAbonent("NOPE", "NOPE.1", "x", U::DectCtrlType::DECT_406M); },
       {R"(CreateAbonent {"DeviceId":"NOPE","Id":"NOPE.1","Title":"x"})"},
       100},
      {"remove an abonent",
       [](IntercomDataManager& m) { return m.removeAbonent("SIP-1", "SIP-1.01"); },
       {R"(RemoveAbonent {"DeviceId":"SIP-1","Id":"SIP-1.01"})"},
       100},
      {"an audio layout",
       [&](IntercomDataManager& m) {
         return m.applyAudioIoLayout("SIP-1",
                                     {map({{"ioNum", 0}, {"ioMode", static_cast<int>(U::AudioIoMode::MonoIo)}}),
                                      map({{"ioNum", 1}, {"ioMode", static_cast<int>(U::AudioIoMode::MonoIn)}})});
       },
       {R"(ChangeDeviceAudioIoLayout SIP-1{"AudioIoLayout":[{"AudioIoMode":"MonoIo","AudioIoNum":0},{"AudioIoMode":"MonoIn","AudioIoNum":1}]})"},
       100},
      {"an empty audio layout",
       [](IntercomDataManager& m) { return m.applyAudioIoLayout("SIP-1", {}); },
       {R"(ChangeDeviceAudioIoLayout SIP-1{"AudioIoLayout":[]})"},
       100},
      {"a layout with a negative number is refused whole",
       [&](IntercomDataManager& m) {
         // The first element is valid, but one bad number stops the whole layout: a request with
         // half the elements would describe a layout nobody chose.
         return m.applyAudioIoLayout("SIP-1",
                                     {map({{"ioNum", 0}, {"ioMode", 1}}), map({{"ioNum", -1}, {"ioMode", 1}})});
       },
       {},
       -1},
      {"a layout element without its mode is refused",
       [&](IntercomDataManager& m) {
         return m.applyAudioIoLayout("SIP-1", {map({{"ioNum", 0}})});
       },
       {},
       -1},
      {"a layout for an unknown device",
       [](IntercomDataManager& m) { return m.applyAudioIoLayout("NOPE", {}); },
       {},
       -1},
      {"identify a panel",
       [](IntercomDataManager& m) {
         // The command has no answer, so the row returns 0 itself and is judged by the request
         // alone.
         m.panelIdentification("KP408-7");
         return 0;
       },
       {R"(PanelIdentification {"Id":"KP408-7"})"},
       0},
      {"a SIP call needs both texts",
       [](IntercomDataManager& m) {
         // Five calls and two requests: a call with either text empty and a hang-up without an id
         // are dropped silently.
         m.requestMakeSipCall("SIP-1.01", "");
         m.requestMakeSipCall("", "sip:100@pbx");
         m.requestMakeSipCall("SIP-1.01", "sip:100@pbx");
         m.requestSipAbonentHangup("");
         m.requestSipAbonentHangup("SIP-1.01");
         return 0;
       },
       {"MakeSipCall SIP-1.01sip:100@pbx", "SipAbonentHangup SIP-1.01"},
       0},
      {"create and change a custom attribute",
       [&](IntercomDataManager& m) { return m.createCustomAttribute(attribute) + m.changeCustomAttribute(attribute); },
       {R"(CreateCustomAttribute {"EnableFilter":false,"EnableForAbonents":false,"EnableForDevices":true,"EnableForGroups":false,"Id":"room","Titles":{"en":"Room"}})",
        R"(ChangeCustomAttribute {"EnableFilter":false,"EnableForAbonents":false,"EnableForDevices":true,"EnableForGroups":false,"Id":"room","Titles":{"en":"Room"}})"},
       201},
      {"an attribute without an id is not sent",
       [&](IntercomDataManager& m) {
         return m.createCustomAttribute(map({{"titleEn", "Room"}}));
       },
       {},
       -1},
      {"remove an attribute and a layout, not with empty ids",
       [](IntercomDataManager& m) {
         return m.removeCustomAttribute("") + m.removeMatrixLayout("") + m.removeCustomAttribute("room") +
                m.removeMatrixLayout("L1");
       },
       {"RemoveCustomAttribute room", "RemoveMatrixLayout L1"},
       199},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    EXPECT_EQ(c.run(*manager), c.answer);
    EXPECT_EQ(Sent(), c.sent);
  }
}

TEST_F(DeviceChanges, ARefusedAudioLayoutIsLoggedOnce) {
  // A list element that is not a map at all is refused like one with a missing key, with one error
  // line for the device and no request.
  EXPECT_EQ(manager->applyAudioIoLayout("SIP-1", {QVariant("no map")}), -1);
  EXPECT_EQ(bridge.Texts(ErrorType::Error), QStringList{"Ignoring device SIP-1 wrong I/O layout"});
  EXPECT_TRUE(rest.calls.empty());
}

TEST_F(DeviceChanges, EditorOperationsSendTheirRecords) {
  RestApi::AutomationStateMachine record;
  record.Id = L"sm-1";
  record.UserName = L"Night";
  // The entry stands alone and is in no list of the manager, which is enough because the apply
  // works on the entry passed in.
  const AutomationStateMachineEntry machine(record, 0);
  // No object: nothing to apply.
  EXPECT_EQ(manager->ChangeAutomationStateMachine(machine), -1);
  // GetObject runs the function only to make the object, and answers the base type, hence the
  // cast.
  auto* object = static_cast<AutomationStateMachineObject*>(
      machine.GetObject([&] { return new AutomationStateMachineObject(*manager, *manager, &machine); }));
  // An object without changes gives -1 and uses up no request id, which is why the first real
  // request below is still 100.
  EXPECT_EQ(manager->ChangeAutomationStateMachine(machine), -1);  // nothing changed
  object->setComment("late shift");
  EXPECT_EQ(manager->ChangeAutomationStateMachine(machine), 100);
  EXPECT_EQ(manager->ChangeAutomationStateMachineEnabled("sm-1", false), 101);
  EXPECT_EQ(manager->ResetAutomationStateMachineTriggerCounter("sm-1"), 102);
  EXPECT_EQ(manager->ChangeAutomationDevicesFilter({}), 103);
  EXPECT_EQ(manager->ChangeGPI("KP408-7", GPIData(2, "Door", true, U::UserValue::Undefined)), 104);
  EXPECT_EQ(manager->ChangeGPO("KP408-7", std::vector<GPOData>{GPOData(0, "Tally", true, U::UserValue::Undefined),
                                                               GPOData(1, "", false, U::UserValue::Undefined)}),
            105);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0], R"(ChangeAutomationStateMachine {"Comment":"late shift","Id":"sm-1"})");
  EXPECT_EQ(sent[1], R"(ChangeAutomationStateMachine {"Enabled":false,"Id":"sm-1"})");
  EXPECT_EQ(sent[2], R"(ChangeAutomationStateMachine {"Id":"sm-1","TriggerCounter":0})");
  EXPECT_EQ(sent[3], R"(ChangeUserFilters {"AutomationDevicesFilter":[]})");
  EXPECT_TRUE(sent[4].starts_with("ChangeGPI KP408-7[{")) << sent[4];
  EXPECT_NE(sent[4].find("\"Index\":2"), std::string::npos) << sent[4];
  EXPECT_TRUE(sent[5].starts_with("ChangeGPO KP408-7[{")) << sent[5];
  // The pins must appear in the order in which they were passed, so the text of pin 0 has to come
  // before that of pin 1.
  EXPECT_LT(sent[5].find("\"Index\":0"), sent[5].find("\"Index\":1")) << sent[5];
  // The object was given the entry's address, so it is deleted while the entry still exists.
  delete object;
}

TEST_F(DeviceChanges, CollapsingASlotResetsItsRowsOnlyOnAChange) {
  const SlotEntry& slot = Abonent("KP408-7.01").channelSlots.front();
  const bool before = slot.collapsed;
  QSignalSpy removed(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsRemoved);
  QSignalSpy inserted(&manager->DevAboSlotTree(), &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(&manager->DevAboSlotTree(), &QAbstractItemModel::modelReset);
  // Setting the state the slot already has must leave the rows alone. The three counts cover the
  // ways in which the model could have reacted.
  manager->SetSlotCollapsed(slot, before);
  EXPECT_EQ(removed.count() + inserted.count() + reset.count(), 0);
  manager->SetSlotCollapsed(slot, !before);
  EXPECT_EQ(slot.collapsed, !before);
  // Collapsing concerns this console's view alone, so the server is not told.
  EXPECT_TRUE(rest.calls.empty());
  manager->SetSlotCollapsed(slot, before);
  EXPECT_EQ(slot.collapsed, before);
}

TEST_F(DeviceChanges, PflTogglesSendTheNextTypeOrNothing) {
  using P = U::PflType;
  // The last two share one command, toggleAndApplyServerDialog, and differ in the half of the
  // server dialog that they switch.
  enum Toggle { ServerListen, AbonentListen, Speak, ServerDialogSpeak, ServerDialogListen };
  struct Case {
    P current;
    Toggle toggle;
    std::optional<P> sent;
  };
  // A toggle adds or removes one direction of the current type. From ServerDialog, switching the
  // speaking half off leaves ServerListen, and switching the listening half off leaves
  // ServerSpeak; from either of these, switching the remaining half off gives Off. Speak from Off
  // sends nothing, since it needs a listening type to build on.
  const Case cases[] = {
      {P::Off, ServerListen, P::ServerListen},
      {P::Off, AbonentListen, P::AbonentListen},
      {P::Off, Speak, std::nullopt},
      {P::Listen, Speak, P::MixDialog},
      {P::ServerListen, ServerListen, P::Off},
      {P::MixDialog, AbonentListen, P::ServerDialog},
      {P::ServerSpeak, AbonentListen, P::Off},
      {P::Dialog, Speak, P::AbonentListen},
      {P::ServerDialog, ServerDialogSpeak, P::ServerListen},
      {P::ServerDialog, ServerDialogListen, P::ServerSpeak},
      {P::ServerSpeak, ServerDialogListen, P::ServerDialog},
      {P::ServerListen, ServerDialogListen, P::Off},
      {P::Off, ServerDialogSpeak, P::ServerSpeak},
      {P::ServerSpeak, ServerDialogSpeak, P::Off},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.current)) + " toggle " + std::to_string(c.toggle));
    SetUp();
    // The next type is derived from the abonent's stored one, so the starting point is written
    // straight into the record.
    Abonent("SIP-1.01").abonent.config.pflType = c.current;
    switch (c.toggle) {
      case ServerListen: manager->toggleAndApplyServerListen("SIP-1.01"); break;
      case AbonentListen: manager->toggleAndApplyAbonentListen("SIP-1.01"); break;
      case Speak: manager->toggleAndApplySpeak("SIP-1.01"); break;
      case ServerDialogSpeak: manager->toggleAndApplyServerDialog("SIP-1.01", P::ServerSpeak); break;
      case ServerDialogListen: manager->toggleAndApplyServerDialog("SIP-1.01", P::ServerListen); break;
    }
    // The request carries the server's type, so the expected interface type is converted back
    // before the body is built.
    if (c.sent) EXPECT_EQ(Sent(), std::vector<std::string>{PflBody(L"SIP-1.01", U::PflTypeConv.Backward(*c.sent))});
    else EXPECT_TRUE(Sent().empty());
  }
  rest.calls.clear();
  manager->toggleAndApplyServerListen("NOPE");  // unknown: nothing
  EXPECT_TRUE(Sent().empty());
}

TEST_F(DeviceChanges, ThePflSelectionMovesBetweenAbonentsAndIsPublishedOnce) {
  // The selection is carried from row to row without a new SetUp, since the move from one abonent
  // to the next is what is tested. The rows must stay in this order.
  struct Case {
    const wchar_t* abonent;
    TolvaneCommon::PflType type;
    std::map<QString, U::PflType> after;
    std::vector<QString> signalled;  // rows told about PflType
  };
  using C = TolvaneCommon::PflType;
  // In the second row the selection moves: SIP-1.01 is put to Off and announced first, then
  // KP404-2.01 gets its type, each abonent followed by its device. The last row names an unknown
  // abonent, which clears the old one and marks nobody.
  const Case cases[] = {
      {L"SIP-1.01", C::Listen, {{"SIP-1.01", U::PflType::Listen}}, {"SIP-1.01", "SIP-1"}},
      {L"KP404-2.01",
       C::Dialog,
       {{"SIP-1.01", U::PflType::Off}, {"KP404-2.01", U::PflType::Dialog}},
       {"SIP-1.01", "SIP-1", "KP404-2.01", "KP404-2"}},
      {L"KP404-2.01", C::Dialog, {{"KP404-2.01", U::PflType::Dialog}}, {}},  // the same again
      {L"NOPE", C::Listen, {{"KP404-2.01", U::PflType::Off}}, {"KP404-2.01", "KP404-2"}},
  };
  QSignalSpy published(manager.get(), &IntercomDataManager::pflParamsChanged);
  for (const Case& c : cases) {
    SCOPED_TRACE(text::UTF16_UTF8(c.abonent));
    announced.clear();
    published.clear();
    RestApi::PflParams params;
    params.AbonentId = c.abonent;
    params.PflType = c.type;
    manager->OnPflParamsChanged(params);
    // The parameters are published once per notification, also when the same selection arrives
    // again and no row changes.
    EXPECT_EQ(published.count(), 1);
    // The published selection keeps the id as received, even when the store has no such abonent.
    EXPECT_EQ(manager->pflParams()->abonentId(), QString::fromStdWString(c.abonent));
    for (const auto& [id, type] : c.after) EXPECT_EQ(Abonent(id).abonent.config.pflType, type) << id.toStdString();
    std::vector<QString> rows;
    for (const Announced& row : announced)
      if (row.roles == QList<int>{R(Role::PflType)}) rows.push_back(row.id);
    EXPECT_EQ(rows, c.signalled);
  }
}

TEST_F(DeviceChanges, RemovingThePflAbonentSwitchesThePflOff) {
  RestApi::PflParams params;
  params.AbonentId = L"SIP-1.02";
  params.PflType = TolvaneCommon::PflType::Listen;
  manager->OnPflParamsChanged(params);
  manager->OnAbonentsRemoved(L"SIP-1", {L"SIP-1.02"});
  // The request to switch off has an empty abonent id and the type Off. It is sent because the
  // removed abonent was the selected one.
  EXPECT_EQ(Sent(), std::vector<std::string>{PflBody(L"", TolvaneCommon::PflType::Off)});
  rest.calls.clear();
  // The type is still Listen from above. This time the selected abonent disappears together with
  // its device, a different path that has to send the same request.
  params.AbonentId = L"KP404-2.02";
  manager->OnPflParamsChanged(params);
  manager->OnDeviceDeleted(L"KP404-2");
  EXPECT_EQ(Sent(), std::vector<std::string>{PflBody(L"", TolvaneCommon::PflType::Off)});
}

TEST_F(DeviceChanges, TheSessionsEndClearsThePflSelectionAndTheTestModes) {
  RestApi::PflParams params;
  params.AbonentId = L"SIP-1.01";
  params.PflType = TolvaneCommon::PflType::Listen;
  manager->OnPflParamsChanged(params);
  manager->UpdateTestModesSetByCurrentUser("SIP-1.01", U::ETestMode::Tone);
  QSignalSpy published(manager.get(), &IntercomDataManager::pflParamsChanged);
  QSignalSpy tones(manager.get(), &IntercomDataManager::enabledTestTonesChanged);
  // Ending the session drops the selection locally and publishes it once. The tone set by this
  // user is forgotten too, with one signal for the flag.
  manager->Reset();
  EXPECT_EQ(published.count(), 1);
  EXPECT_TRUE(manager->pflParams()->abonentId().isEmpty());
  EXPECT_EQ(manager->pflParams()->pflType(), U::PflType::Off);
  EXPECT_EQ(tones.count(), 1);
  EXPECT_FALSE(manager->enabledTestTones());
}

TEST_F(DeviceChanges, ResettingTestModesAsksOncePerAbonentAndReportsTheLastOff) {
  QSignalSpy reseted(manager.get(), &IntercomDataManager::testModesReseted);
  manager->resetAbonentTestModes();  // none set: nothing sent
  EXPECT_TRUE(Sent().empty());
  // Set in the order SIP, KP404, while the requests below go out in the order of the ids.
  manager->UpdateTestModesSetByCurrentUser("SIP-1.01", U::ETestMode::Tone);
  manager->UpdateTestModesSetByCurrentUser("KP404-2.01", U::ETestMode::Tone);
  manager->UpdateTestModesSetByCurrentUser("GONE.1", U::ETestMode::Tone);  // passed over
  // The server has to confirm the tones first, so that the records hold a mode which the reset can
  // change to Off.
  ChangeAbonent(L"SIP-1.01", L"\"TestMode\": \"Tone\"");
  ChangeAbonent(L"KP404-2.01", L"\"TestMode\": \"Tone\"");
  rest.calls.clear();
  manager->resetAbonentTestModes();
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{
                R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP404-2","Id":"KP404-2.01","TestMode":"Off"})",
                R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"SIP-1","Id":"SIP-1.01","TestMode":"Off"})"}));
  // The unknown abonent got no request and no notification will ever take it out, so it is removed
  // by hand. Left in the set, it would keep the set from becoming empty.
  manager->UpdateTestModesSetByCurrentUser("GONE.1", U::ETestMode::Off);
  ChangeAbonent(L"SIP-1.01", L"\"TestMode\": \"Off\"");
  // One abonent has reported Off and the other is still pending, so the end of the reset is not
  // signalled yet. The second Off empties the set and gives the one signal.
  EXPECT_EQ(reseted.count(), 0);
  ChangeAbonent(L"KP404-2.01", L"\"TestMode\": \"Off\"");
  EXPECT_EQ(reseted.count(), 1);
  EXPECT_FALSE(manager->enabledTestTones());
}

// ---- GPIO rows

TEST_F(DeviceChanges, PinNotificationsChangeTheDevicesGpioRow) {
  ASSERT_FALSE(manager->GetGPIOInfoList().empty());
  // The test works on the first row of the GPIO list, and names() reads the same row again after
  // each step.
  const QString id = manager->GetGPIOInfoList().front().record.deviceId;
  const auto pins = [](std::initializer_list<std::pair<std::uint32_t, const wchar_t*>> list) {
    std::vector<RestApi::GPIData> out;
    for (const auto& [index, name] : list) {
      out.emplace_back();
      out.back().Index = index;
      out.back().Name = name;
    }
    return out;
  };
  const auto names = [&] {
    std::vector<std::pair<std::uint64_t, QString>> out;
    for (const GPIData& pin : manager->GetGPIOInfoList().front().record.gpis) out.emplace_back(pin.index, pin.dbName);
    return out;
  };
  using Names = std::vector<std::pair<std::uint64_t, QString>>;
  // Created pins are appended as given, duplicates included, so number 1 stands in the list twice.
  manager->OnGpiCreated(id, pins({{1, L"Door"}, {7, L"Bell"}, {1, L"Door"}}));  // twice, as reported
  EXPECT_EQ(names(), (Names{{1, "Door"}, {7, "Bell"}, {1, "Door"}}));
  // Pins are found by their number and not by position. Number 7 gets its new name, and number 9
  // is passed over instead of being added.
  manager->OnGpiChanged(id, pins({{7, L"Gong"}, {9, L"None"}}));  // 9 is not there
  EXPECT_EQ(names(), (Names{{1, "Door"}, {7, "Gong"}, {1, "Door"}}));
  // A deletion takes one pin per number given: the first pin 1 goes and the second stays. The
  // unknown number 9 has no effect.
  manager->OnGpiDeleted(id, {1, 9});
  EXPECT_EQ(names(), (Names{{7, "Gong"}, {1, "Door"}}));
  const std::size_t outputs = manager->GetGPIOInfoList().front().record.gpos.size();
  manager->OnGpoDeleted(id, {99});
  EXPECT_EQ(manager->GetGPIOInfoList().front().record.gpos.size(), outputs);
  // Unknown pins of a known device pass silently. A warning is kept for a device that has no row,
  // as the two calls below show.
  EXPECT_TRUE(bridge.Texts(ErrorType::Warning).isEmpty());
  manager->OnGpiChanged("NOPE", pins({{1, L"x"}}));
  manager->OnGpoCreated("NOPE", {});
  EXPECT_EQ(bridge.Texts(ErrorType::Warning),
            (QStringList{"Unknown device gpi changed, ignoring: NOPE", "Unknown device gpo created, ignoring: NOPE"}));
}

// The GPIO table the manager owns follows its rows: the list, a new device, pins by number and a
// removed device, under the model tester; a user value leaves as the pin's change request.
TEST_F(DeviceChanges, GpioTableFollowsTheRows) {
  GPIOModel& table = manager->Gpio();
  QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::Fatal);
  // Column 2 holds the device id, so the list shows which devices have a row and in which order.
  const auto rows = [&] {
    std::vector<QString> out;
    for (int row = 0; row < table.rowCount(); ++row) out.push_back(table.index(row, 2).data().toString());
    return out;
  };
  EXPECT_EQ(rows(), std::vector<QString>{"KP408-7"});
  manager->OnDeviceCreated(test::DeviceFromJson(LR"({"Id":"KP404-9","Type":"KP404","Kp404Specific":{},
    "GPO":[{"Index":0},{"Index":1,"Name":"one"},{"Index":2,"Name":"two"}]})"),
                           false);
  EXPECT_EQ(rows(), (std::vector<QString>{"KP408-7", "KP404-9"}));
  // A pin gone from the middle, then a change of the pin behind it.
  std::vector<RestApi::GPOData> two(1);
  two[0].Index = 2;
  two[0].Name = L"renamed";
  two[0].Value = true;
  // After pin 1 is gone, pin 2 stands at position 1. The change that follows says number 2, so a
  // lookup by position would run past the end.
  manager->OnGpoDeleted("KP404-9", {1});
  manager->OnGpoChanged("KP404-9", two);
  QStringList names;
  // Row 1 is the new device and column 4 its outputs. The remaining names are the empty one of pin
  // 0 and the renamed one of pin 2.
  for (const QVariant& pin : table.index(1, 4).data().toList()) names << pin.toMap().value("gpioName").toString();
  EXPECT_EQ(names, (QStringList{"", "renamed"}));
  rest.calls.clear();
  // Column 4 selects the outputs, so the value leaves as ChangeGPO. The interface's user value 2
  // becomes "True" in the request, next to the pin's current name and value.
  table.sendGpioValue(4, "KP404-9",
                      QVariantList{QVariantMap{{"gpioIndex", 2}, {"gpioName", "renamed"}, {"gpioUserValue", 2}}}, 2);
  ASSERT_EQ(rest.calls.size(), 1u);
  EXPECT_EQ(rest.calls[0].name, "ChangeGPO");
  // The fake records the device id directly in front of the body, so it is cut off first. Both
  // texts are then parsed and printed the same way, so differences in layout do not count.
  EXPECT_EQ(test::Json(text::UTF8_UTF16(rest.calls[0].json.substr(std::string("KP404-9").size()))).GetUtf8String(),
            test::Json(LR"([{"Index":2,"Name":"renamed","Value":true,"UserValue":"True"}])").GetUtf8String());
  manager->OnDeviceDeleted(L"KP408-7");
  EXPECT_EQ(rows(), std::vector<QString>{"KP404-9"});
  EXPECT_EQ(table.allDevices().size(), 1);
  manager->Reset();
  EXPECT_EQ(table.rowCount(), 0);
}

// The automation table's machines reach QML through the manager's handle check: a live entry
// gives its object, a removed one nothing; "Add" gets an empty object.
TEST_F(DeviceChanges, StateMachineHandlesResolveOnlyAmongLiveMachines) {
  // The model needs a receiver for its notifications, and this one does nothing. It is declared
  // before the model and therefore outlives it.
  struct Views final : IAutomationUseViews {
    void OnDeviceChanged(const DeviceEntry&, const QList<int>&, bool) override {}
    void OnSlotInConnectionChanged(const SlotInConnectionEntry&, const QList<int>&) override {}
    void OnConnectionEndChanged(const IcomAbonentEntry&, const QList<int>&) override {}
  } views;
  AutomationStateMachineModel machines(rest, nullptr, *manager, views);
  // From here on the manager accepts handles of this model's machines in getObject().
  manager->SetStateMachines(&machines);
  RestApi::AutomationStateMachine record;
  record.Id = L"sm-1";
  record.UserName = L"One";
  record.Type = TolvaneCommon::Automation::AutomatonType::Full;
  machines.OnAutomationStateMachineCreated(record, true);
  const quint64 handle =
      machines.index(0, 0).data(static_cast<int>(AutomationStateMachineRole::EntryPtr)).toULongLong();
  auto* object = qobject_cast<AutomationStateMachineObject*>(manager->getObject(handle));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->id(), "sm-1");
  AutomationStateMachineObject* fresh = manager->getEmptyAutomationStateMachineObject();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->id().isEmpty());
  // The empty object belongs to no entry, and the caller that asked for it has to delete it.
  delete fresh;
  machines.OnAutomationStateMachineDeleted(L"sm-1");
  EXPECT_EQ(manager->getObject(handle), nullptr);
  // An address that was never given out must also answer null. The manager has to look a handle up
  // among the live entries, since turning the number into a pointer first would crash.
  EXPECT_EQ(manager->getObject(handle + 1), nullptr);
  // The model is local to the test while the manager lives on in the fixture, so the link is cut
  // before the model is destroyed.
  manager->SetStateMachines(nullptr);
}

}  // namespace

// The control cells' reports, one after another, against the fixture: which abonents and devices
// end up controlled and which rows were told about it, in order.
TEST_F(DeviceChanges, ControlCellReportsMarkAbonentsAndTheirDevices) {
  // One value per entry point of the manager, so a table of steps can mix them in any order.
  enum Op { Assigned, RemovedFromAll, DeviceNotify, Reset, Set, Clear };
  struct Step {
    Op op;
    std::vector<std::wstring> ids;
    std::vector<QString> controlled;  // abonents and devices, in fixture order
    std::vector<QString> signalled;   // rows told about Controlled
  };
  // The marks build up from step to step, and the order matters. A device is signalled only when
  // its own mark changes: with the first of its abonents marked or the last one cleared. A reset
  // clears and signals the old marks first, then sets the new ones in id order, each abonent
  // before its device.
  const Step steps[] = {
      {Assigned, {L"KP404-2.01"}, {"KP404-2", "KP404-2.01"}, {"KP404-2.01", "KP404-2"}},
      {Assigned, {L"KP404-2.01"}, {"KP404-2", "KP404-2.01"}, {}},  // already marked
      {Assigned, {L"KP404-2.02"}, {"KP404-2", "KP404-2.01", "KP404-2.02"}, {"KP404-2.02"}},
      // One of two leaves: the device stays controlled.
      {RemovedFromAll, {L"KP404-2.01"}, {"KP404-2", "KP404-2.02"}, {"KP404-2.01"}},
      {RemovedFromAll, {L"KP404-2.01"}, {"KP404-2", "KP404-2.02"}, {}},
      {RemovedFromAll, {L"KP404-2.02"}, {}, {"KP404-2.02", "KP404-2"}},
      {Assigned, {L"NOPE.01"}, {}, {}},
      {Reset,
       {L"SIP-1.02", L"DECT-1.01", L"NOPE"},
       {"SIP-1", "SIP-1.02", "DECT-1", "DECT-1.01"},
       {"DECT-1.01", "DECT-1", "SIP-1.02", "SIP-1"}},
      // Devices in id order, each before its abonents; then the set.
      {Reset, {L"SIP-1.01"}, {"SIP-1", "SIP-1.01"}, {"DECT-1", "DECT-1.01", "SIP-1", "SIP-1.02", "SIP-1.01", "SIP-1"}},
      {Set, {L"SIP-1.02"}, {"SIP-1", "SIP-1.01", "SIP-1.02"}, {"SIP-1.02"}},
      {Clear, {L"SIP-1.01"}, {"SIP-1", "SIP-1.02"}, {"SIP-1.01"}},
      // The cells report a device whose abonent left; its mark follows what its abonents hold.
      {DeviceNotify, {L"SIP-1"}, {"SIP-1", "SIP-1.02"}, {}},
      {Reset, {}, {}, {"SIP-1", "SIP-1.02"}},
  };
  // Reads the marks from the store and not from the signals, so a mark changed without being
  // announced is caught by the comparison with the rows.
  const auto marked = [this] {
    std::vector<QString> ids;
    for (const DeviceEntry& device : manager->GetDevicesList()) {
      if (device.device.anyAbonentControlled) ids.push_back(device.device.deviceId);
      for (const AbonentEntry& abonent : device.abonents)
        if (abonent.abonent.controlled) ids.push_back(abonent.abonent.id);
    }
    return ids;
  };
  std::size_t n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(n++));
    announced.clear();
    switch (s.op) {
      case Assigned: manager->OnAbonentAssignedToControlCell(s.ids.front()); break;
      case RemovedFromAll: manager->OnAbonentRemovedFromAllControlCells(s.ids.front()); break;
      case DeviceNotify: manager->OnAbonentRemovedFromControlCellDeviceNotify(s.ids.front()); break;
      // The ids are passed on as a set. Their order in the step is lost, which is why DECT-1.01 is
      // signalled before SIP-1.02.
      case Reset: manager->ResetControlledAbonents({s.ids.begin(), s.ids.end()}); break;
      case Set: manager->SetAbonentControlled(s.ids.front(), true); break;
      case Clear: manager->SetAbonentControlled(s.ids.front(), false); break;
    }
    EXPECT_EQ(marked(), s.controlled);
    std::vector<QString> rows;
    for (const Announced& row : announced)
      if (row.roles.contains(R(Role::Controlled))) rows.push_back(row.id);
    EXPECT_EQ(rows, s.signalled);
  }
  // A device notify for a device whose abonent is still marked, after its mark was lost.
  Device("SIP-1").device.anyAbonentControlled = false;
  // The notification makes the manager work the device's mark out again from its abonents, in both
  // directions. After the last step none is marked, so the mark stays off; with an abonent marked
  // by hand, the same call switches it on.
  manager->OnAbonentRemovedFromControlCellDeviceNotify(L"SIP-1");
  EXPECT_FALSE(Device("SIP-1").device.anyAbonentControlled);
  Abonent("SIP-1.01").abonent.controlled = true;
  manager->OnAbonentRemovedFromControlCellDeviceNotify(L"SIP-1");
  EXPECT_TRUE(Device("SIP-1").device.anyAbonentControlled);
}

TEST_F(DeviceChanges, RemotePanelReportsMarkPanelsAndTellTheScreens) {
  using Told = std::pair<QString, bool>;
  enum Op { Assigned, Removed, Reset };
  struct Step {
    Op op;
    std::vector<std::wstring> ids;
    std::vector<QString> marked;
    std::vector<Told> told;          // kp4xxRemoteControlledChanged, in order
    std::vector<QString> signalled;  // device rows told about the role
  };
  // Every device id in plain code unit order, the order in which a reset goes through the devices.
  // The lambda is called at once so that the list can be const.
  const std::vector<QString> every = [this] {
    std::vector<QString> ids;
    for (const DeviceEntry& device : manager->GetDevicesList()) ids.push_back(device.device.deviceId);
    std::sort(ids.begin(), ids.end(),
              [](const QString& a, const QString& b) { return a.toStdWString() < b.toStdWString(); });
    return ids;
  }();
  // A reset signals each device for the clearing, and then the newly marked ones again; the tail
  // holds these.
  const auto withTail = [&](std::vector<QString> rows, const std::vector<QString>& tail) {
    rows.insert(rows.end(), tail.begin(), tail.end());
    return rows;
  };
  // A report that changes a mark tells the screens twice, and one that changes nothing tells them
  // once, also for an unknown id. A reset tells them once for each panel it marks and says nothing
  // about those it clears.
  const Step steps[] = {
      {Assigned, {L"KP408-7"}, {"KP408-7"}, {{"KP408-7", true}, {"KP408-7", true}}, {"KP408-7"}},
      {Assigned, {L"KP408-7"}, {"KP408-7"}, {{"KP408-7", true}}, {}},  // already marked
      {Assigned, {L"NOPE"}, {"KP408-7"}, {{"NOPE", true}}, {}},
      {Removed, {L"KP408-7"}, {}, {{"KP408-7", false}, {"KP408-7", false}}, {"KP408-7"}},
      {Removed, {L"KP404-2"}, {}, {{"KP404-2", false}}, {}},
      {Assigned, {L"KP404-2"}, {"KP404-2"}, {{"KP404-2", true}, {"KP404-2", true}}, {"KP404-2"}},
      // Every device is cleared and signalled, then the set's panels are marked and told.
      {Reset, {L"KP408-7", L"NOPE"}, {"KP408-7"}, {{"KP408-7", true}}, withTail(every, {"KP408-7"})},
      {Reset, {}, {}, {}, every},
  };
  // Each entry holds the id and the new state as arguments 0 and 1.
  QSignalSpy told(manager.get(), &IntercomDataManager::kp4xxRemoteControlledChanged);
  std::size_t n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(n++));
    announced.clear();
    told.clear();
    switch (s.op) {
      case Assigned: manager->Kp4xxDeviceAssignedToRemote(s.ids.front()); break;
      case Removed: manager->Kp4xxDeviceRemovedFromRemote(s.ids.front()); break;
      case Reset: manager->ResetRemoteKp4xxDevices({s.ids.begin(), s.ids.end()}); break;
    }
    std::vector<QString> marked;
    for (const DeviceEntry& device : manager->GetDevicesList())
      if (device.device.kp4xxRemoteControlled) marked.push_back(device.device.deviceId);
    EXPECT_EQ(marked, s.marked);
    std::vector<Told> got;
    for (const QList<QVariant>& args : told) got.emplace_back(args.at(0).toString(), args.at(1).toBool());
    EXPECT_EQ(got, s.told);
    // Device rows are compared in order, while abonent rows are collected separately and compared
    // as a sorted list, so the order among abonents is left open.
    std::vector<QString> devices;
    std::vector<QString> abonents;
    for (const Announced& row : announced) {
      if (!row.roles.contains(R(Role::DeviceKp4xxRemoteControlled))) continue;
      // A device shown as its one abonent takes that abonent's rows on its own row.
      if (manager->GetDeviceEntryById(row.id) == nullptr) abonents.push_back(row.id);
      else if (devices.empty() || devices.back() != row.id) devices.push_back(row.id);
    }
    EXPECT_EQ(devices, s.signalled);
    // Each signalled device's abonents follow with it.
    std::vector<QString> expectedAbonents;
    // A device with a single fixed abonent has no abonent row of its own to expect: that signal
    // arrives on the device's row, where the loop above folds neighbouring repeats into one.
    for (const QString& id : s.signalled)
      if (!Device(id).alwaysOneAbonent)
        for (const AbonentEntry& abonent : Device(id).abonents) expectedAbonents.push_back(abonent.abonent.id);
    std::sort(abonents.begin(), abonents.end());
    std::sort(expectedAbonents.begin(), expectedAbonents.end());
    EXPECT_EQ(abonents, expectedAbonents);
  }
}

// The property pages hear of a marking through the live objects' own signals.
TEST_F(DeviceChanges, MarkingsReachTheLiveObjects) {
  // Both objects are made before the first report, since a marking can signal only through an
  // object that already exists.
  DeviceObject* device = Device("KP408-7").GetObject(*manager);
  AbonentObject* abonent = Abonent("KP408-7.01").GetObject(*manager);
  QSignalSpy deviceControlled(device, &DeviceObject::anyAbonentControlledChanged);
  QSignalSpy deviceRemote(device, &DeviceObject::kp4xxRemoteControlledChanged);
  QSignalSpy abonentControlled(abonent, &AbonentObject::controlledChanged);
  manager->OnAbonentAssignedToControlCell(L"KP408-7.01");
  // Marking the one abonent reaches two objects: its own, and that of its device, whose combined
  // mark changes with it.
  EXPECT_EQ(abonentControlled.count(), 1);
  EXPECT_EQ(deviceControlled.count(), 1);
  EXPECT_TRUE(abonent->controlled());
  EXPECT_TRUE(device->anyAbonentControlled());
  manager->Kp4xxDeviceAssignedToRemote(L"KP408-7");
  EXPECT_EQ(deviceRemote.count(), 1);
  EXPECT_TRUE(device->kp4xxRemoteControlled());
  // An empty set clears both marks. The counts rise from 1 to 2, one signal for setting and one
  // for clearing.
  manager->ResetControlledAbonents({});
  EXPECT_EQ(abonentControlled.count(), 2);
  EXPECT_EQ(deviceControlled.count(), 2);
  EXPECT_FALSE(abonent->controlled());
}
