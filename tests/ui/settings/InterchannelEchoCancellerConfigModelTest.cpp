// The echo-canceller table: columns, cells in text and plain form with titles looked up, the
// page's edits as whole configurations at the REST boundary, the rebuild that selects the edited
// row again, and refused requests that never ride along with the next edit. Under the fatal
// model tester throughout.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <memory>
#include <string>

#include "rest/Device.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "ui/data/UiEnums.h"
#include "ui/data/fakes/FakeDeviceSources.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/settings/InterchannelEchoCancellerConfigModel.h"

namespace {

using namespace TolVoder::Ui;
using Role = InterchannelEchoCancellerConfigRole;
using Config = RestApi::InterchannelEchoCancellerConfig;

int R(Role role) { return static_cast<int>(role); }

Config::EchoCancellerItem Item(const std::wstring& abonent, bool in, const std::wstring& ref, bool refIn, int delay,
                               bool enabled) {
  Config::EchoCancellerItem item;
  item.AbonentId = abonent;
  item.AbonentIn = in;
  item.RefAbonentId = ref;
  item.RefAbonentIn = refIn;
  item.EchoDelayMs = delay;
  item.Enabled = enabled;
  return item;
}

// The JSON the model sends for these items.
std::string Body(const std::vector<Config::EchoCancellerItem>& items) {
  Config config;
  config.EchoCancellerItems = items;
  JSON::Value value;
  config.ToJson(value);
  return value.GetUtf8String();
}

class EchoCancellerModel : public ::testing::Test {
 protected:
  void SetUp() override {
    RestApi::Device device;
    device.Id = L"KP1";
    device.Type = Tolvane::Core::DeviceType::KP401;
    for (const wchar_t* id : {L"A1", L"A2", L"A3"}) {
      device.Abonents.emplace_back();
      device.Abonents.back().Id = id;
      device.Abonents.back().DeviceId = L"KP1";
    }
    device.Abonents[0].Title = L"Director";  // A2 and A3 have no title
    devices.AppendDevice(test::FakeDeviceSource::MakeDevice(device));
    tester = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void Receive(const std::vector<Config::EchoCancellerItem>& items) {
    Config config;
    config.EchoCancellerItems = items;
    model.OnInterchannelEchoCancellerConfigReceived(config);
  }
  QVariant Cell(int row, Role role, int displayRole = -1) const {
    if (displayRole == -1) return model.data(model.index(row, 0), R(role));
    return model.data(model.index(row, model.GetColumnHeaders().size() > 0 ? ColumnOf(role) : 0), displayRole);
  }
  int ColumnOf(Role role) const {
    for (int c = 0; c < model.columnCount(); ++c)
      if (model.getColumnRole(c) == R(role)) return c;
    return -1;
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> bodies;
    for (const auto& call : rest.calls)
      if (call.name == "ChangeInterchannelEchoCancellerConfig") bodies.push_back(call.json);
    rest.calls.clear();
    return bodies;
  }

  test::FakeRestClient rest;
  test::FakeDeviceSource devices;
  InterchannelEchoCancellerConfigModel model{rest, devices};
  std::unique_ptr<QAbstractItemModelTester> tester;
  const std::vector<Config::EchoCancellerItem> three{Item(L"A1", true, L"A2", false, 20, true),
                                                     Item(L"A2", false, L"A3", true, 0, false),
                                                     Item(L"A9", true, L"A1", true, 5, true)};
};

TEST_F(EchoCancellerModel, ColumnsHeadersAndCellsInTextAndPlainForm) {
  ASSERT_EQ(model.columnCount(), 8);
  const QStringList titles{"Useful sig. Abonent", "Abonent ID", "In/Out",    "Reference sig. Abonent",
                           "Ref abonent ID",      "In/Out",     "Delay, ms", "Enabled"};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(model.getColumnRole(c), 256 + c);
    const QVariantMap header = model.headerData(c, Qt::Horizontal).toMap();
    EXPECT_EQ(header.value("text").toString(), titles[c]);
    EXPECT_EQ(header.value("shortText").toString(), titles[c]);
    EXPECT_EQ(header.value("value").toInt(), 256 + c);
    EXPECT_EQ(header.value("index").toULongLong(), static_cast<qulonglong>(c));
  }
  EXPECT_FALSE(model.headerData(8, Qt::Horizontal).isValid());
  EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());
  EXPECT_EQ(model.getColumnRole(8), -1);
  EXPECT_EQ(InterchannelEchoCancellerConfigModel::GetRoleTitle(258), "In/Out");
  EXPECT_EQ(InterchannelEchoCancellerConfigModel::GetRoleTitle(264), "");

  Receive(three);
  ASSERT_EQ(model.rowCount(), 3);
  // Titles: the abonent's title, its id without one, nothing for an unknown abonent.
  EXPECT_EQ(Cell(0, Role::AbonentTitle).toString(), "Director");
  EXPECT_EQ(Cell(0, Role::RefAbonentTitle).toString(), "A2");
  EXPECT_EQ(Cell(2, Role::AbonentTitle).toString(), "");
  // In/Out: words in the display and edit roles, bools in their own role and through get.
  EXPECT_EQ(Cell(0, Role::AbonentIn, Qt::DisplayRole).toString(), "In");
  EXPECT_EQ(Cell(0, Role::RefAbonentIn, Qt::EditRole).toString(), "Out");
  EXPECT_EQ(Cell(0, Role::AbonentIn), QVariant(true));
  const QVariantMap row1 = model.get(1);
  EXPECT_EQ(row1.value("abonentIn"), QVariant(false));
  EXPECT_EQ(row1.value("refAbonentIn"), QVariant(true));
  EXPECT_EQ(row1.value("refAbonentId").toString(), "A3");
  EXPECT_EQ(row1.value("echoDelayMs").toInt(), 0);
  EXPECT_EQ(row1.value("enabled"), QVariant(false));
  EXPECT_TRUE(row1.contains("display"));
  EXPECT_FALSE(row1.value("display").isValid());
  EXPECT_EQ(Cell(0, Role::EchoDelayMs, Qt::DisplayRole).toInt(), 20);
  // Out of range and unknown roles.
  EXPECT_TRUE(model.get(3).isEmpty());
  EXPECT_TRUE(model.get(-1).isEmpty());
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::UserRole + 100).isValid());
  EXPECT_FALSE(model.data(QModelIndex(), R(Role::AbonentId)).isValid());
}

TEST_F(EchoCancellerModel, EditsSendTheWholeConfigurationAndTheRebuildSelectsTheEditedRow) {
  QSignalSpy selected(&model, &InterchannelEchoCancellerConfigModel::selectChangedRow);
  Receive({});  // an empty configuration still tells the changed row
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected.takeFirst()[0].toInt(), -1);
  Receive(three);
  selected.clear();

  // An addition: four items, the changed row 3; the shown rows wait for the server.
  model.set(-1, "A3", true, "A1", false, 40, true);
  auto four = three;
  four.push_back(Item(L"A3", true, L"A1", false, 40, true));
  EXPECT_EQ(Sent(), std::vector<std::string>{Body(four)});
  EXPECT_EQ(model.getChangedRow(), 3);
  EXPECT_EQ(model.rowCount(), 3);
  Receive(four);
  EXPECT_EQ(model.rowCount(), 4);
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected.takeFirst()[0].toInt(), 3);

  // A change to exactly the stored values sends nothing and keeps the changed row.
  model.set(1, "A2", false, "A3", true, 0, false);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(model.getChangedRow(), 3);
  // A real change sends, and marks its row.
  model.set(1, "A2", false, "A3", true, 15, false);
  auto changed = four;
  changed[1].EchoDelayMs = 15;
  EXPECT_EQ(Sent(), std::vector<std::string>{Body(changed)});
  EXPECT_EQ(model.getChangedRow(), 1);
  Receive(changed);
  // Switching on a pair that is already on still sends.
  model.activateEchoCanceller(0, true);
  EXPECT_EQ(Sent(), std::vector<std::string>{Body(changed)});
  EXPECT_EQ(model.getChangedRow(), 0);
  // Rows out of range do nothing.
  model.set(4, "A1", true, "A2", true, 1, true);
  model.set(-2, "A1", true, "A2", true, 1, true);
  model.remove(4);
  model.activateEchoCanceller(-1, false);
  EXPECT_TRUE(Sent().empty());

  // Removing the only row sends an empty list; the rebuild then selects nothing.
  Receive({three[0]});
  model.remove(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Body({})});
  Receive({});
  EXPECT_EQ(selected.last()[0].toInt(), -1);
}

// A refused request (the client stopped, or the server's refusal of the model's own request) puts
// the pending list back to the server's, so the next edit sends only itself; a failure of
// another request changes nothing.
TEST_F(EchoCancellerModel, ARefusedEditNeverRidesAlongWithTheNextOne) {
  Receive(three);
  rest.stopped = true;
  model.remove(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Body({three[1], three[2]})});
  rest.stopped = false;
  model.activateEchoCanceller(1, true);
  auto switched = three;
  switched[1].Enabled = true;
  EXPECT_EQ(Sent(), std::vector<std::string>{Body(switched)});  // row 0 is back

  const int id = rest.nextRequestId;
  model.set(-1, "A1", false, "A3", false, 7, true);
  Sent();
  model.OnRequestFailed(id + 1);  // not the model's request
  model.set(0, "A1", true, "A2", false, 21, true);
  auto both = switched;
  both.push_back(Item(L"A1", false, L"A3", false, 7, true));
  both[0].EchoDelayMs = 21;
  EXPECT_EQ(Sent(), std::vector<std::string>{Body(both)});
  model.OnRequestFailed(id + 1);  // the server refused the last one
  model.set(0, "A1", true, "A2", false, 22, true);
  auto only = three;
  only[0].EchoDelayMs = 22;
  EXPECT_EQ(Sent(), std::vector<std::string>{Body(only)});
  EXPECT_EQ(model.rowCount(), 3);  // the table still shows the server's list
}

TEST_F(EchoCancellerModel, ResetEmptiesTheTableAndKeepsTheChangedRow) {
  Receive(three);
  model.activateEchoCanceller(2, false);
  Sent();
  model.Reset();
  EXPECT_EQ(model.rowCount(), 0);
  EXPECT_EQ(model.getChangedRow(), 2);
  // Nothing pending survives the reset: the next configuration is the base of edits.
  model.set(0, "A1", true, "A2", true, 1, true);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
