// The brain's read results and notifications reach the data manager on the GUI thread, in the
// order the brain fired them; a session reset empties it.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "UiTestSupport.h"
#include "base/json/JsonValue.h"
#include "console/SessionEvents.h"
#include "rest/DeviceNotifications.h"
#include "rest/MediaServiceStatistics.h"
#include "rest/RestClientEvents.h"
#include "rest/SettingsNotifications.h"
#include "rest/UserFilters.h"
#include "ui/automation/GPIOModel.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/operator/ControlListModel.h"
#include "ui/operator/RemoteKp4xxModel.h"

namespace {

using namespace TolVoder;
namespace Ev = TolvaneCommon::Event;
using K = RestApi::RestClientRequestType;

// Builds a device with one abonent whose DeviceId points back at it, so Device(L"A", L"A.1") gives
// device A titled "A title" with abonent A.1.
RestApi::Device Device(const std::wstring& id, const std::wstring& abonentId) {
  RestApi::Device device;
  device.Id = id;
  device.Title = id + L" title";
  device.Type = Tolvane::Core::DeviceType::KP401;
  device.Abonents.emplace_back();
  device.Abonents.back().Id = abonentId;
  device.Abonents.back().DeviceId = id;
  return device;
}

// Enabled for devices and titled in English with its own id; the first test counts one extra tree
// column for each such attribute.
TolvaneCommon::CustomAttribute Attribute(const std::wstring& id) {
  TolvaneCommon::CustomAttribute attribute;
  attribute.Id = id;
  attribute.EnableForDevices = true;
  attribute.Titles[TolvaneCommon::Language::en] = id;
  return attribute;
}

// Each test gets its own application and started console. No server is involved: the events a REST
// client would fire are fired into the brain by hand, and the tests then watch the data manager.
class DataManagerHandOver : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can take a started brain
  // for granted.
  void SetUp() override { ASSERT_TRUE(h.brain.Start()); }
  // Returns once the event is fired, not once it is handled. A test has to pump the GUI thread
  // until the effect shows before it checks anything.
  void Deliver(K kind, Ev::RestClientDataReceivedResult result) {
    h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientDataReceived>(kind, std::move(result), 1));
  }
  // Sends the whole batch as one event, which is what lets the tests speak of an order within it.
  // The notifications move into the shared list, so the caller's vector must not be used
  // afterwards.
  void Notify(std::vector<std::unique_ptr<RestApi::Notify>> batch) {
    auto list = std::make_shared<Ev::NotifyList>(std::move(batch));
    h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientNotificationsReceived>(list));
  }
  Ui::IntercomDataManager& Manager() { return h.Gui().DataManager(); }
  std::size_t Devices() { return Manager().GetDevicesList().size(); }
  // Counts the fixed columns along with those of the custom attributes, so tests compare it with a
  // number taken beforehand.
  int Columns() { return Manager().DevAboSlotTree().columnCount(); }

  // Declared before the harness on purpose: members are built in this order and destroyed in
  // reverse, so the Qt application exists before the GUI objects and outlives them.
  std::unique_ptr<QGuiApplication> app = test::MakeApp();
  test::GuiHarness h;
};

TEST_F(DataManagerHandOver, ListsAndNotificationsApplyInEventOrder) {
  // Taken before any attribute is delivered, so the later wait measures just the columns that the
  // attributes add.
  const int fixed = Columns();
  // Watches from before the first event, so the count of two checked below covers the entire run.
  QSignalSpy errors(&h.Bridge(), &Ui::QmlBridge::newErrorAdded);
  Deliver(K::CustomAttributesListRequest,
          Ev::RestClientDataReceivedResult(std::make_shared<std::vector<TolvaneCommon::CustomAttribute>>(
              std::vector<TolvaneCommon::CustomAttribute>{Attribute(L"rack")})));
  Deliver(K::DeviceListRequest, Ev::RestClientDataReceivedResult(std::make_shared<std::vector<RestApi::Device>>(
                                    std::vector<RestApi::Device>{Device(L"A", L"A.1"), Device(L"B", L"B.1")})));
  // An empty list leaves the devices as they are.
  Deliver(K::DeviceListRequest, Ev::RestClientDataReceivedResult(std::shared_ptr<std::vector<RestApi::Device>>()));
  std::vector<std::unique_ptr<RestApi::Notify>> batch;
  batch.push_back(nullptr);  // skipped
  auto created = std::make_unique<RestApi::DeviceCreateNotify>();
  created->Info = Device(L"C", L"C.1");
  batch.push_back(std::move(created));
  {
    // The server's media-service load: only a type with requests waiting is reported.
    auto load = std::make_unique<RestApi::MediaServicesChangeNotify>();
    // Logging has no pending requests and must stay silent. The second counter has 2 pending, and
    // its numbers 1, 1, 1, 2 and 9 are the ones in the expected message.
    JSON::Value json;
    ASSERT_TRUE(
        JSON::Value::Parse(LR"({"Counters": [
        {"ServiceType": "Logging", "ActiveDevices": 4, "AssignedProviders": 3, "TotalProviders": 4,
         "PendingRequests": 0, "TotalRequests": 57},
        {"ServiceType": "RtpProxy", "ActiveDevices": 1, "AssignedProviders": 1, "TotalProviders": 1,
         "PendingRequests": 2, "TotalRequests": 9}]})",
                           json));
    ASSERT_TRUE(load->FromJson(json));
    batch.push_back(std::move(load));
  }
  // Carries its text twice, the second time in Russian; the error list is expected to show the
  // first.
  batch.push_back(std::make_unique<RestApi::ErrorNotify>(TolvaneCommon::ErrorNotifySeverity::Warning, L"Fan failure",
                                                         L"Отказ вентилятора"));
  // Last in the batch, so its effect marks that the items before it were handled. It repeats
  // "rack" and adds "seat": the new list replaces the earlier one, giving two extra columns and
  // not three.
  batch.push_back(std::make_unique<RestApi::CustomAttributesConfigChangeNotify>(
      std::vector<TolvaneCommon::CustomAttribute>{Attribute(L"rack"), Attribute(L"seat")}));
  Notify(std::move(batch));
  // The delivered list alone gives one extra column, so two can only mean the batch's last item
  // has arrived. The checks below therefore need no waits of their own.
  ASSERT_TRUE(test::PumpUntil([&] { return Columns() == fixed + 2; }));
  // Two listed devices plus the created C; the null entry and the empty list change nothing.
  EXPECT_EQ(Devices(), 3u);
  // A created device goes behind the listed ones, here to index 2.
  EXPECT_EQ(Manager().GetDevicesList()[2].get().device.deviceId, "C");
  // Fatal, because the next checks index both entries. The load report comes first and the fan
  // error second, as in the batch.
  ASSERT_EQ(errors.count(), 2);
  EXPECT_EQ(
      errors[0][1].toString(),
      "Lack of free services with type: Transcoder; active devices: 1; assigned providers: 1; total providers: 1; "
      "pending requests: 2; total requests: 9;");
  EXPECT_EQ(errors[1][1].toString(), "Fan failure");

  // The session ends: the stores are emptied, former handles read as nothing.
  const qulonglong handle = Manager().getDeviceEntryPtrById("A");
  // Makes sure the handle stood for a live entry, or the null result after the reset would prove
  // nothing.
  ASSERT_NE(handle, 0u);
  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientSessionResetEvent>());
  ASSERT_TRUE(test::PumpUntil([&] { return Devices() == 0; }));
  EXPECT_EQ(Manager().getObject(handle), nullptr);
  EXPECT_EQ(Manager().DevAboSlotTree().rowCount(), 0);
}

}  // namespace

namespace {

// The server's device, abonent and session notifications, read from their JSON, reach the data
// manager in the order of the batch; a device change removes its abonents before it adds others.
TEST_F(DataManagerHandOver, DeviceAndAbonentNotificationsApplyInBatchOrder) {
  Deliver(K::DeviceListRequest, Ev::RestClientDataReceivedResult(std::make_shared<std::vector<RestApi::Device>>(
                                    std::vector<RestApi::Device>{Device(L"A", L"A.1"), Device(L"B", L"B.1")})));
  // Starting from two devices means that the later count of one can only come from the deletion of
  // B.
  ASSERT_TRUE(test::PumpUntil([&] { return Devices() == 2; }));
  // Takes a notification of whatever type, fills it from the JSON and hands it back as the base
  // type the batch holds. It uses EXPECT because gtest's ASSERT macros need a function that
  // returns void.
  const auto read = [](auto notify, const std::wstring& json) {
    JSON::Value value;
    EXPECT_TRUE(JSON::Value::Parse(json, value));
    EXPECT_TRUE(notify->FromJson(value));
    return std::unique_ptr<RestApi::Notify>(std::move(notify));
  };
  std::vector<std::unique_ptr<RestApi::Notify>> batch;
  // A.1 is both removed and added. Removing first leaves one abonent titled "again"; the other
  // order would leave the device with none.
  batch.push_back(read(std::make_unique<RestApi::DeviceChangeNotify>(),
                       LR"({"Info": {"Id": "A", "Title": "Renamed", "SyncEnabled": true},
                            "AddedAbonents": [{"Id": "A.1", "DeviceId": "A", "Title": "again"}],
                            "RemovedAbonents": ["A.1"]})"));
  // Relies on the A.1 just added back, and replaces its title "again" with "Front".
  batch.push_back(read(std::make_unique<RestApi::AbonentNotify>(), LR"({"Info": {"Id": "A.1", "Title": "Front"}})"));
  // Has to come before B's deletion. Its effect is not checked, as B is gone by the end.
  batch.push_back(read(std::make_unique<RestApi::DeviceStateNotify>(),
                       LR"({"Id": "B", "State": {"State": "Connected", "IpAddr": "127.0.0.2"}})"));
  // Shows up in two places below: the abonent id in the manager's PFL parameters and the type in
  // the abonent's own entry.
  batch.push_back(read(std::make_unique<RestApi::SessionDataNotify>(),
                       LR"({"Info": {"PflPars": {"AbonentId": "A.1", "PflType": "Listen"}}})"));
  // Kept last, since the wait below takes the drop to one device as the sign that the batch is
  // done.
  batch.push_back(read(std::make_unique<RestApi::DeviceDeletedNotify>(), LR"({"DeviceId": "B"})"));
  Notify(std::move(batch));
  ASSERT_TRUE(test::PumpUntil([&] { return Devices() == 1; }));
  const Ui::DeviceEntry& a = *Manager().GetDeviceEntryById("A");
  EXPECT_EQ(a.device.title, "Renamed");
  // Fatal, because front() on an empty list would be undefined behaviour.
  ASSERT_EQ(a.abonents.size(), 1u);
  EXPECT_EQ(a.abonents.front().abonent.config.title, "Front");
  EXPECT_EQ(Manager().pflParams()->abonentId(), "A.1");
  EXPECT_EQ(a.abonents.front().abonent.config.pflType, TolvaneCommon::Ui::PflType::Listen);
}

// Filter changes of every user reach every console; the GPIO table takes only the logged-in
// user's, and only when they hold the list.
TEST_F(DataManagerHandOver, OnlyTheLoggedInUsersDeviceFilterReachesTheGpioTable) {
  QSignalSpy received(&Manager().Gpio(), &Ui::GPIOModel::automationDevicesFilterReceived);
  // One notification against one login name, with whether the GPIO table should receive the
  // filter.
  struct Case {
    const char* login;
    const wchar_t* json;
    bool applied;
  };
  // The names must match exactly, so "Op1" is not "op1", and an empty login matches nobody. An
  // empty list is still a list and is applied, while an Info without the list is not.
  const Case cases[] = {
      {"op1", LR"({"User": "op1", "Info": {"AutomationDevicesFilter": ["A"]}})", true},
      {"op1", LR"({"User": "op1", "Info": {"AutomationDevicesFilter": []}})", true},
      {"op1", LR"({"User": "Op1", "Info": {"AutomationDevicesFilter": ["A"]}})", false},
      {"op1", LR"({"User": "op2", "Info": {"AutomationDevicesFilter": ["A"]}})", false},
      {"op1", LR"({"User": "op1", "Info": {}})", false},
      {"", LR"({"User": "op1", "Info": {"AutomationDevicesFilter": ["A"]}})", false},
  };
  for (const Case& c : cases) {
    // Names the failing case by its JSON, as the checks are the same lines for each.
    SCOPED_TRACE(text::UTF16_UTF8(c.json));
    received.clear();
    h.Bridge().setLoginUserName(c.login);
    JSON::Value value;
    ASSERT_TRUE(JSON::Value::Parse(c.json, value));
    auto notify = std::make_unique<RestApi::UserFiltersChangeNotify>();
    ASSERT_TRUE(notify->FromJson(value));
    std::vector<std::unique_ptr<RestApi::Notify>> batch;
    batch.push_back(std::move(notify));
    // An error behind it marks the end of the batch's work.
    batch.push_back(
        std::make_unique<RestApi::ErrorNotify>(TolvaneCommon::ErrorNotifySeverity::Warning, L"mark", L"mark"));
    // Made anew for each case, so a count of one is this case's mark and not an earlier one.
    QSignalSpy errors(&h.Bridge(), &Ui::QmlBridge::newErrorAdded);
    Notify(std::move(batch));
    // Most cases expect no signal, and that can only be checked once the batch is known to be
    // handled.
    ASSERT_TRUE(test::PumpUntil([&] { return errors.count() == 1; }));
    EXPECT_EQ(received.count(), c.applied ? 1 : 0);
  }
  // The initial load: filters without the list leave the table's filter alone. The device list
  // behind them runs on the same queue, so once it is in, the filters were handled.
  received.clear();
  // The list is left unset here, which differs from an empty list: the unset one must not touch
  // the table's filter.
  Deliver(K::GetUserFiltersRequest, Ev::RestClientDataReceivedResult(std::make_shared<RestApi::UserFilters>()));
  Deliver(K::DeviceListRequest, Ev::RestClientDataReceivedResult(std::make_shared<std::vector<RestApi::Device>>(
                                    std::vector<RestApi::Device>{Device(L"A", L"A.1")})));
  ASSERT_TRUE(test::PumpUntil([&] { return Devices() == 1; }));
  EXPECT_EQ(received.count(), 0);
  auto listed = std::make_shared<RestApi::UserFilters>();
  listed->AutomationDevicesFilter = std::vector<std::wstring>{L"A"};
  // The login name is still the empty one of the last case, yet this filter is expected to arrive:
  // the console's own load is not held to the name check that the notifications get.
  Deliver(K::GetUserFiltersRequest, Ev::RestClientDataReceivedResult(listed));
  ASSERT_TRUE(test::PumpUntil([&] { return received.count() == 1; }));
}

// The program's control cells and remote panels mark the entries they show, and unmark them.
TEST_F(DataManagerHandOver, ControlCellsAndRemotePanelsMarkTheirEntries) {
  Deliver(K::DeviceListRequest, Ev::RestClientDataReceivedResult(std::make_shared<std::vector<RestApi::Device>>(
                                    std::vector<RestApi::Device>{Device(L"A", L"A.1"), Device(L"B", L"B.1")})));
  ASSERT_TRUE(test::PumpUntil([&] { return Devices() == 2; }));
  const Ui::DeviceEntry& a = *Manager().GetDeviceEntryById("A");
  // Both models below are given this device row, not an abonent's row.
  const QPersistentModelIndex row = Manager().DevAboSlotTree().getDevicePersistentModelIndex("A");
  ASSERT_TRUE(row.isValid());

  Ui::ControlListModel& cells = h.Gui().ControlCells();
  // Assigning the device's row marks its abonent, and the device's own flag follows from that.
  cells.assign(row);
  EXPECT_TRUE(a.abonents.front().abonent.controlled);
  EXPECT_TRUE(a.device.anyAbonentControlled);
  // The cell is looked up by abonent id. Clearing it must drop the device's flag too, as A has no
  // other abonent that is controlled.
  cells.clearAbonent(cells.getFirstAbonentRow("A.1"));
  EXPECT_FALSE(a.abonents.front().abonent.controlled);
  EXPECT_FALSE(a.device.anyAbonentControlled);

  Ui::RemoteKp4xxModel& panels = h.Gui().RemotePanels();
  // Attached before the assignment, so it hears both the marking and the unmarking.
  QSignalSpy told(&Manager(), &Ui::IntercomDataManager::kp4xxRemoteControlledChanged);
  panels.assign(row);
  EXPECT_TRUE(a.device.kp4xxRemoteControlled);
  EXPECT_FALSE(Manager().GetDeviceEntryById("B")->device.kp4xxRemoteControlled);
  panels.deletePanel(panels.getDeviceRow("A"));
  EXPECT_FALSE(a.device.kp4xxRemoteControlled);
  // At least two signals, one for each change; more are tolerated, so just the last one is
  // checked, for device A and the value false.
  ASSERT_GE(told.count(), 2);
  EXPECT_EQ(told.last().at(0).toString(), "A");
  EXPECT_FALSE(told.last().at(1).toBool());
}

// Switches to Russian and back, so titles that were translated once and then kept would fail.
TEST_F(DataManagerHandOver, ColumnTitlesFollowTheInterfaceLanguage) {
  // Reads the headers anew on each call, so a check after a switch sees the current titles.
  const auto header = [this](std::size_t column) { return Manager().DevAboSlotTree().GetColumnHeaders()[column]; };
  ASSERT_EQ(header(0).text, "Title");
  ASSERT_TRUE(h.Bridge().doSetUiLanguage(TolvaneCommon::Ui::UiLanguage::ru_RU, false));
  EXPECT_EQ(header(0).text, "Название");
  // "ID" here and "VOX" below are expected in Latin letters under the Russian interface as well.
  EXPECT_EQ(header(1).shortText, "ID");
  EXPECT_EQ(header(3).shortText, "Гр.");
  EXPECT_EQ(header(15).text, "VOX");
  ASSERT_TRUE(h.Bridge().doSetUiLanguage(TolvaneCommon::Ui::UiLanguage::en_US, false));
  EXPECT_EQ(header(0).text, "Title");
  EXPECT_EQ(header(3).shortText, "Vol");
}

}  // namespace

namespace {

// Mixer levels from the session side reach the entries on the GUI thread; the fade rate is the
// stored console settings' one from the start and follows each change of it.
TEST(DataManagerLevels, LevelsReachTheEntriesAndTheFadeRateFollowsTheStoredSettings) {
  auto app = test::MakeApp();
  auto config = VoderConfigValue::CreateNewValue();
  // Stored before the brain starts, to show that the first value comes from the settings.
  config->SignalLevelFadePerSecond = 30;
  test::GuiHarness h({{VoderConfigKey, config}});
  ASSERT_TRUE(h.brain.Start());
  Ui::IntercomDataManager& manager = h.Gui().DataManager();
  // Checked without pumping: the stored rate has to be in place as soon as the start returns.
  EXPECT_EQ(manager.VuLevels().GetSignalLevelFadePerSecond(), 30);

  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientDataReceived>(
      K::DeviceListRequest,
      Ev::RestClientDataReceivedResult(
          std::make_shared<std::vector<RestApi::Device>>(std::vector<RestApi::Device>{Device(L"A", L"A.1")})),
      1));
  // The levels are sent once the abonent's entry exists, since they are to be written into it.
  ASSERT_TRUE(test::PumpUntil([&] { return manager.GetAbonentEntryById("A.1") != nullptr; }));
  // Names the device and one channel, which belongs to the device's sole abonent: -20 is expected
  // as its in level and -30 as its out level.
  h.brain.brain->FireAsyncEvent(std::make_shared<MixerLevelsEvent>(
      std::vector<TolvaneCommon::RtpMixerChanVolumeInfo>{{L"A", {{-20.0f, -30.0f, 0}}}}));
  ASSERT_TRUE(test::PumpUntil([&] { return !manager.GetVuIndicatorsByDeviceId(L"A").empty(); }));
  EXPECT_FLOAT_EQ(manager.GetAbonentEntryById("A.1")->abonent.inLevel, -20.0f);
  EXPECT_FLOAT_EQ(manager.GetAbonentEntryById("A.1")->abonent.outLevel, -30.0f);

  // A new value object is stored, leaving the one given at the start unchanged.
  auto changed = VoderConfigValue::CreateNewValue();
  changed->SignalLevelFadePerSecond = 45;
  h.brain.brain->GetKeyStorage()->SetAnyTypeValue(VoderConfigKey, changed, nullptr);
  // The rate was 30 until now, so 45 can only come from the stored change; it arrives through the
  // event loop, hence the wait.
  ASSERT_TRUE(test::PumpUntil([&] { return manager.VuLevels().GetSignalLevelFadePerSecond() == 45; }));
}

}  // namespace
