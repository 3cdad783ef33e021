// The GPIO table and its filtered view: rows and pin cells from the GPIO rows, the data manager's
// hooks around its changes, pins created, changed and deleted by their index field (a pin gone
// from the middle shifts nothing), user values sent with the merged record, and the automation
// devices filter both ways. Under the fatal model tester throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <memory>
#include <string>
#include <vector>

#include "support/TestEnvironment.h"
#include "ui/automation/AutomationTestSupport.h"
#include "ui/automation/GPIOModel.h"
#include "ui/data/OtherEntries.h"

namespace {

using namespace TolVoder::Ui;
using UV = TolvaneCommon::Ui::UserValue;

RestApi::Device Device(const std::wstring& json) { return test::DeviceFromJson(json); }

// "A" (KP408: inputs 0 to 3, outputs 0 and 1), "K" (KP407: inputs 0 to 7) and "B" (virtual,
// one output).
struct Gpio : ::testing::Test {
  Gpio() {
    test::App();
    Add(LR"({"Id":"A","Type":"KP408","Title":"Alpha","Kp408Specific":{},
      "GPI":[{"Index":0,"Name":"i0","Value":true},{"Index":1,"Name":"i1"},{"Index":2,"Name":"i2","Value":true},
             {"Index":3,"Name":"i3"}],
      "GPO":[{"Index":0,"Name":"o0"},{"Index":1,"Name":"o1","UserValue":"True"}]})");
    Add(LR"({"Id":"K","Type":"KP407","Kp407Specific":{},"GPI":[{"Index":0},{"Index":1},{"Index":2},{"Index":3},
      {"Index":4},{"Index":5},{"Index":6},{"Index":7}]})");
    Add(LR"({"Id":"B","Type":"Virtual","GPO":[{"Index":0,"Name":"lamp"}]})");
    model = std::make_unique<GPIOModel>(source);
    tester = std::make_unique<QAbstractItemModelTester>(model.get(), test::kFatal);
  }
  void Add(const std::wstring& json) { source.AddDevice(Device(json)); }
  // As the data manager adds a device with pins.
  void Insert(const std::wstring& json) {
    model->OnBeginInsertGPIOInfo(source.gpio.size());
    Add(json);
    model->GpioValueCreated();
    model->OnEndInsertRows();
  }
  void Remove(std::size_t row) {
    model->OnBeginRemoveGPIOInfo(row);
    source.gpio.erase(source.gpio.begin() + static_cast<std::ptrdiff_t>(row));
    for (std::size_t i = row; i < source.gpio.size(); ++i) source.gpio[i].index = i;
    model->OnEndRemoveRows();
  }
  // The pin indexes and names a cell shows.
  std::vector<std::pair<int, QString>> Pins(int row, int column) const {
    std::vector<std::pair<int, QString>> out;
    for (const QVariant& pin : model->index(row, column).data().toList())
      out.emplace_back(pin.toMap().value("gpioIndex").toInt(), pin.toMap().value("gpioName").toString());
    return out;
  }
  static QVariantMap Pin(int index, const QString& name, int userValue) {
    return {{"gpioIndex", index}, {"gpioName", name}, {"gpioValue", false}, {"gpioUserValue", userValue}};
  }

  test::FakeGPIOInfoSource source;
  std::unique_ptr<GPIOModel> model;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

using Shown = std::vector<std::pair<int, QString>>;

TEST_F(Gpio, RowsCellsAndHeaders) {
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->columnCount(), 5);
  EXPECT_EQ(model->index(0, 1).data().toString(), "Alpha");
  EXPECT_EQ(model->index(1, 1).data().toString(), "");
  EXPECT_EQ(model->index(1, 2).data().toString(), "K");
  EXPECT_FALSE(model->index(0, 0).data().toString().isEmpty());
  // The KP407 keeps its first four pins to itself.
  EXPECT_EQ(Pins(1, 3), (Shown{{4, ""}, {5, ""}, {6, ""}, {7, ""}}));
  EXPECT_EQ(Pins(0, 3).size(), 4u);
  EXPECT_EQ(model->index(0, 3).data(), model->index(0, 0).data(static_cast<int>(GpioRole::GPI)));
  const QVariantMap o1 = model->index(0, 4).data().toList()[1].toMap();
  EXPECT_EQ(o1, Pin(1, "o1", 2));
  for (int column = 0; column < 5; ++column)
    EXPECT_EQ(model->index(0, column).data(static_cast<int>(GpioRole::VisualType)).toInt(), column >= 3 ? 1 : 0);
  EXPECT_FALSE(model->data(model->index(0, 0).siblingAtRow(3)).isValid());
  EXPECT_FALSE(model->index(0, 0).siblingAtColumn(5).data().isValid());
  const QVariantMap gpi = model->headerData(3, Qt::Horizontal).toMap();
  EXPECT_EQ(gpi, (QVariantMap{{"text", "GPI"}, {"shortText", "GPI"}, {"value", 260}, {"index", qulonglong(3)}}));
  EXPECT_FALSE(model->headerData(5, Qt::Horizontal).isValid());
  EXPECT_FALSE(model->headerData(3, Qt::Vertical).isValid());
  EXPECT_FALSE(model->headerData(3, Qt::Horizontal, Qt::EditRole).isValid());
  EXPECT_EQ(model->getColumnRole(-1), -1);
  EXPECT_EQ(model->getColumnRole(5), -1);
  EXPECT_EQ(model->getColumnRole(4), 261);
  EXPECT_TRUE(model->flags(model->index(0, 3)).testFlag(Qt::ItemIsEditable));
  EXPECT_FALSE(model->flags(model->index(0, 2)).testFlag(Qt::ItemIsEditable));
  EXPECT_EQ(model->roleNames().value(static_cast<int>(GpioRole::GPO)), "gpo");
  EXPECT_EQ(model->GetPersistentModelIndex(source.gpio[2]).row(), 2);
  EXPECT_EQ(model->GetGPIDataForDevice("A").size(), 4u);
  EXPECT_TRUE(model->GetGPIDataForDevice("none").empty());
}

TEST_F(Gpio, HooksFollowTheRows) {
  QSignalSpy devices(model.get(), &GPIOModel::allDevicesChanged);
  Insert(LR"({"Id":"C","Type":"Virtual","Title":"Gamma","GPO":[{"Index":0}]})");
  EXPECT_EQ(model->rowCount(), 4);
  EXPECT_EQ(devices.count(), 2);  // the new row's pins, then the insertion
  EXPECT_EQ(model->allDevices().back().toMap(), (QVariantMap{{"title", "Gamma"}, {"id", "C"}}));
  EXPECT_EQ(model->allDevices()[1].toMap().value("title").toString(), "K");  // untitled: its id
  Remove(0);
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->index(0, 2).data().toString(), "K");
  EXPECT_EQ(model->getAllDevices(), model->allDevices());
  // A reset that leaves no device with pins still tells the device list.
  devices.clear();
  model->OnBeginResetModel();
  source.gpio.clear();
  model->OnEndResetModel();
  EXPECT_EQ(model->rowCount(), 0);
  EXPECT_TRUE(model->allDevices().isEmpty());
  EXPECT_EQ(devices.count(), 1);
}

TEST_F(Gpio, PinChangesFindPinsByTheirIndex) {
  GPIOInfoEntry& a = source.gpio[0];
  QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
  struct Step {
    const char* name;
    std::function<void()> apply;
    Shown inputs;
  };
  auto& pins = a.record.gpis;
  const Step steps[] = {
      // The data manager applies the change first, then the table patches its copy.
      {"deleted from the middle",
       [&] {
         pins.erase(pins.begin() + 1);
         model->OnGPIDeleted(a, {1});
       },
       {{0, "i0"}, {2, "i2"}, {3, "i3"}}},
      {"changed behind it",
       [&] {
         pins[2].dbName = "three";
         model->OnGPIChanged(a, {3});
       },
       {{0, "i0"}, {2, "i2"}, {3, "three"}}},
      {"created",
       [&] {
         pins.emplace_back(9, "nine", false, UV::Undefined);
         model->OnGPICreated(a, {9});
       },
       {{0, "i0"}, {2, "i2"}, {3, "three"}, {9, "nine"}}},
      {"deleted, not there", [&] { model->OnGPIDeleted(a, {5}); }, {{0, "i0"}, {2, "i2"}, {3, "three"}, {9, "nine"}}},
      {"changed, not in the entry",
       [&] { model->OnGPIChanged(a, {7}); },
       {{0, "i0"}, {2, "i2"}, {3, "three"}, {9, "nine"}}},
  };
  for (const Step& s : steps) {
    changed.clear();
    s.apply();
    EXPECT_EQ(Pins(0, 3), s.inputs) << s.name;
    // One cell, display role only, also when nothing matched.
    ASSERT_EQ(changed.count(), 1) << s.name;
    EXPECT_EQ(changed[0][0].toModelIndex(), model->index(0, 3));
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{Qt::DisplayRole});
  }
  a.record.gpos.erase(a.record.gpos.begin());
  model->OnGPODeleted(a, {0});
  EXPECT_EQ(Pins(0, 4), (Shown{{1, "o1"}}));
  // A row the table does not have.
  GPIOInfoEntry stray(Device(LR"({"Id":"Z","Type":"Virtual"})"), 7);
  changed.clear();
  model->OnGPIChanged(stray, {0});
  EXPECT_EQ(changed.count(), 0);
}

TEST_F(Gpio, UserValuesLeaveAsRequestsWithTheMergedRecord) {
  // A pin gone from the middle: pin 3 is now the third of the list.
  auto& pins = source.gpio[0].record.gpis;
  pins.erase(pins.begin() + 1);
  model->OnGPIDeleted(source.gpio[0], {1});
  const QVariantList shown{Pin(0, "i0", 0), Pin(2, "renamed", 2), Pin(3, "i3", 1)};
  struct Case {
    const char* name;
    int column;
    QString device;
    QVariant value;
    int index;
    int inputs;
    int outputs;
  };
  const Case cases[] = {
      {"input 2", 3, "A", shown, 2, 1, 0},
      {"input 3 behind the gap", 3, "A", shown, 3, 1, 0},
      {"no map for the pin", 3, "A", shown, 1, 0, 0},
      {"map without a name", 3, "A", QVariantList{QVariantMap{{"gpioIndex", 2}, {"gpioUserValue", 2}}}, 2, 0, 0},
      {"not a list of maps", 3, "A", QVariantList{1, "x"}, 2, 0, 0},
      {"other column", 2, "A", shown, 2, 0, 0},
      {"unknown device", 3, "Z", shown, 2, 0, 0},
      {"output", 4, "B", QVariantList{Pin(0, "lamp", 1)}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    source.inputChanges.clear();
    source.outputChanges.clear();
    model->sendGpioValue(c.column, c.device, c.value, c.index);
    EXPECT_EQ(static_cast<int>(source.inputChanges.size()), c.inputs) << c.name;
    EXPECT_EQ(static_cast<int>(source.outputChanges.size()), c.outputs) << c.name;
  }
  model->sendGpioValue(3, "A", shown, 2);
  ASSERT_EQ(source.inputChanges.size(), 1u);
  // Index and live value from the row, name and user value from the map.
  EXPECT_EQ(source.inputChanges[0].first, "A");
  EXPECT_EQ(source.inputChanges[0].second, GPIData(2, "renamed", true, UV::True));
  model->sendGpioValue(3, "A", shown, 3);
  EXPECT_EQ(source.inputChanges[1].second, GPIData(3, "i3", false, UV::False));
  // The table waits for the server's notification.
  EXPECT_EQ(Pins(0, 3), (Shown{{0, "i0"}, {2, "i2"}, {3, "i3"}}));
  // A local edit goes into the table's copy only.
  model->setGpioValue(3, "A", shown, 2);
  EXPECT_EQ(Pins(0, 3), (Shown{{0, "i0"}, {2, "renamed"}, {3, "i3"}}));
  EXPECT_EQ(source.inputChanges.size(), 2u);
}

TEST_F(Gpio, AutomationDevicesFilterBothWays) {
  QSignalSpy received(model.get(), &GPIOModel::automationDevicesFilterReceived);
  model->OnAutomationDevicesFilterReceived({L"A", L"nowhere"});
  ASSERT_EQ(received.count(), 1);
  EXPECT_EQ(received[0][0].value<QSet<QString>>(), QSet<QString>{"A"});
  EXPECT_EQ(model->GetAutomationDevFilter(), QSet<QString>{"A"});
  struct Case {
    QSet<QString> asked;
    std::vector<QSet<QString>> sent;
  };
  const Case cases[] = {
      {{"A"}, {}},                 // what is stored already
      {{"A", "B"}, {{"A", "B"}}},  // a new choice
      {{"A", "B", "K"}, {{}}},     // every device is stored as no filter
      {{}, {{}}},                  // so is none
  };
  for (const Case& c : cases) {
    source.deviceFilters.clear();
    model->ChangeAutomationDevicesFilter(c.asked);
    EXPECT_EQ(source.deviceFilters, c.sent);
  }
  // All devices go out as no filter even when none is stored.
  model->OnAutomationDevicesFilterReceived({});
  source.deviceFilters.clear();
  model->ChangeAutomationDevicesFilter(model->AllDevicesIds());
  EXPECT_EQ(source.deviceFilters, (std::vector<QSet<QString>>{{}}));
}

TEST_F(Gpio, FilteredViewFollowsTheStoredFilter) {
  model->OnAutomationDevicesFilterReceived({L"B"});
  GPIOSortFilterModel view;
  auto viewTester = std::make_unique<QAbstractItemModelTester>(&view, test::kFatal);
  EXPECT_EQ(view.rowCount(), 0);  // no source yet
  QSignalSpy included(&view, &GPIOSortFilterModel::includedDeviceIdsChanged);
  QSignalSpy selected(&view, &GPIOSortFilterModel::selectedDeviceIdsChanged);
  view.setSourceGPIOModel(model.get());
  EXPECT_EQ(view.includedDeviceIds(), QSet<QString>{"B"});
  EXPECT_EQ(view.selectedDeviceIds(), QSet<QString>{"B"});
  EXPECT_EQ(view.rowCount(), 1);
  EXPECT_EQ(selected.count(), 1);
  // The operator's choice: stored, shown and sent; the same set again does nothing.
  source.deviceFilters.clear();
  view.setIncludedDeviceIds({"A", "K"});
  EXPECT_EQ(view.rowCount(), 2);
  EXPECT_EQ(source.deviceFilters, (std::vector<QSet<QString>>{{"A", "K"}}));
  included.clear();
  view.setIncludedDeviceIds({"A", "K"});
  EXPECT_EQ(included.count(), 0);
  EXPECT_EQ(source.deviceFilters.size(), 1u);
  // The server's answer: the same set changes nothing; an empty one shows every row, none selected.
  selected.clear();
  model->OnAutomationDevicesFilterReceived({L"A", L"K"});
  EXPECT_EQ(selected.count(), 0);
  model->OnAutomationDevicesFilterReceived({});
  EXPECT_EQ(view.includedDeviceIds(), (QSet<QString>{"A", "K", "B"}));
  EXPECT_TRUE(view.selectedDeviceIds().isEmpty());
  EXPECT_EQ(view.rowCount(), 3);
  EXPECT_EQ(selected.count(), 1);
  EXPECT_EQ(source.deviceFilters.size(), 1u);  // nothing sent from here
  view.setIncludedDeviceIds({});
  EXPECT_EQ(view.rowCount(), 3);
}

}  // namespace
