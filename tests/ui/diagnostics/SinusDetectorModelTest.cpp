// The sine-detector table over the data manager holding the REST device fixture and a gateway
// of its own, a diagnostic manager over a brain in a temporary folder and the recording REST
// client: diagnostic mode, rows only for known abonents and their notifications, columns, roles
// and cells, the requests of the screens, the elapsed time, the text logs the table hands to its
// logger, and the model tester directly and through the common proxy.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/TempDir.h"
#include "base/utfconv.h"
#include "rest/PflParams.h"
#include "rest/ServerConfig.h"
#include "ui/data/DataTestSupport.h"
#include "ui/data/fakes/FakeRestClient.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/diagnostics/DiagnosticTestBrain.h"
#include "ui/diagnostics/LogFolder.h"
#include "ui/diagnostics/SinusDetectorLogger.h"
#include "ui/diagnostics/SinusDetectorModel.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/models/BaseSortFilterProxyModel.h"
#include "uicommon/InterfaceCatalogues.h"

namespace {

namespace fs = std::filesystem;
using namespace TolVoder::Ui;
using Diagnostic::ESinusDetectorCheckState;
using Role = Diagnostic::SinusDetectorModelRole;
using EState = media::SinusListenerState::EState;
using Mode = TolvaneCommon::Ui::ETestMode;

int R(Role role) { return static_cast<int>(role); }

// GW-9.01 logs and plays a tone, GW-9.02 plays loop and tone without a log, GW-9.03 has no
// detector settings.
const wchar_t kGateway[] =
    LR"({"Id":"GW-9","Type":"KP404","Abonents":[
  {"Id":"GW-9.01","Kp404Specific":{"BoardType":"AES"},
   "SinDetectorConfig":{"Active":true,"ActiveTextLog":true,"GeneratorMode":"Tone"}},
  {"Id":"GW-9.02","Kp404Specific":{"BoardType":"Analog"},
   "SinDetectorConfig":{"Active":true,"ActiveTextLog":false,"GeneratorMode":"LoopAndTone"}},
  {"Id":"GW-9.03"}]})";

RestApi::SinusDetectorAbonentState State(const std::wstring& id, EState state, std::uint64_t start = 1000,
                                         std::uint32_t counter = 0) {
  RestApi::SinusDetectorAbonentState s;
  s.AbonentId = id;
  s.State.StartTimeTotalMs = start;
  s.State.StateChangedTimeTotalMs = start + 500;
  s.State.State = state;
  s.State.DirtySinusCounter = counter;
  return s;
}

std::shared_ptr<std::vector<RestApi::SinusDetectorAbonentState>> States(
    std::vector<RestApi::SinusDetectorAbonentState> list) {
  return std::make_shared<std::vector<RestApi::SinusDetectorAbonentState>>(std::move(list));
}

std::shared_ptr<RestApi::ServerConfig> ServerMode(bool on) {
  auto config = std::make_shared<RestApi::ServerConfig>();
  config->DevicesDiagnosticMode = on;
  return config;
}

RestApi::Abonent AbonentChange(const std::wstring& id, const std::wstring& sineJson) {
  RestApi::Abonent abonent;
  abonent.FromJson(test::Json(L"{\"Id\":\"" + id + L"\",\"SinDetectorConfig\":" + sineJson + L"}"));
  return abonent;
}

class SinusDetectorModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::App();
    auto devices = std::make_shared<std::vector<RestApi::Device>>(test::FixtureDevices());
    devices->push_back(test::DeviceFromJson(kGateway));
    data.ResetDevices(devices);
    ASSERT_TRUE(test::ProcessUntil([&] { return !data.ResetInProgress(); }));
    brain = std::make_unique<test::Brain>(dir, std::vector<Storage::SetValuesArgItem>{});
    manager = std::make_unique<Diagnostic::DeviceDiagnosticManager>(*brain->brain, rest, data, bridge);
    model = std::make_unique<SinusDetectorModel>(rest, data, *manager);
    tester =
        std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  void TearDown() override {
    tester.reset();
    model.reset();
    manager.reset();
    brain.reset();
  }
  void Enter(bool on = true) {
    manager->OnServerConfigurationReceived(ServerMode(on));
    brain->Settle();
  }
  // In diagnostic mode with rows for the three gateway abonents, the calls so far forgotten.
  void Loaded() {
    Enter();
    fs::remove_all(text::UTF16_UTF8(model->Logger()->FolderPath()));
    model->Logger()->DeInit();  // a fresh folder for this test's files
    model->Logger()->Init();
    model->OnSinusDetectorAbonentStatesReceived(
        States({State(L"GW-9.01", EState::Pure, 1000, 2), State(L"GW-9.02", EState::Dirty, 0, 5),
                State(L"GW-9.03", EState::Starting, 3000)}));
    rest.calls.clear();
  }
  std::vector<std::string> Calls(const std::string& part = "") const {
    std::vector<std::string> out;
    for (const auto& call : rest.calls)
      if (call.name.find(part) != std::string::npos) out.push_back(call.name + " " + call.json);
    return out;
  }
  QStringList RowIds() const {
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row) ids << model->data(model->index(row, 3)).toString();
    return ids;
  }
  // File name to content in the current logger's folder.
  std::map<std::string, std::string> LogFiles() {
    if (!model->Logger()) return {};
    model->Logger()->WaitForJobs();
    return test::FolderFiles(text::UTF16_UTF8(model->Logger()->FolderPath()));
  }
  const AbonentEntry& Entry(const char* id) { return *data.GetAbonentEntryById(id); }

  test::TempDir dir;
  test::FakeRestClient rest;
  test::FakeManagerBridge bridge;
  IntercomDataManager data{rest, bridge};
  std::unique_ptr<test::Brain> brain;
  std::unique_ptr<Diagnostic::DeviceDiagnosticManager> manager;
  std::unique_ptr<SinusDetectorModel> model;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(SinusDetectorModelTest, FollowsTheServerOnlyInDiagnosticMode) {
  model->OnSinusDetectorCommonConfigReceived(std::make_shared<RestApi::SinusDetectorCommonConfig>());
  model->OnSinusDetectorAbonentStatesReceived(States({State(L"GW-9.01", EState::Pure)}));
  model->OnSinusDetectorAbonentStateCreated(State(L"GW-9.02", EState::Pure));
  EXPECT_EQ(model->rowCount(), 0);
  EXPECT_FALSE(model->Logger());
  EXPECT_TRUE(Calls("Sinus").empty());

  Enter();
  EXPECT_EQ(Calls("Sinus"),
            (std::vector<std::string>{"GetSinusDetectorCommonConfig ", "GetSinusDetectorAbonentStates "}));
  ASSERT_TRUE(model->Logger());
  EXPECT_TRUE(model->Logger()->IsInitialised());
  // A state list with an abonent the data manager does not know yields one row fewer.
  model->OnSinusDetectorAbonentStatesReceived(
      States({State(L"GW-9.01", EState::Pure), State(L"NOBODY.01", EState::Pure), State(L"GW-9.02", EState::Dirty)}));
  EXPECT_EQ(RowIds(), (QStringList{"GW-9.01", "GW-9.02"}));

  const std::shared_ptr<TolVoder::SinusDetectorLogger> logger = model->Logger();
  Enter(false);
  EXPECT_FALSE(model->Logger());
  EXPECT_FALSE(logger->IsInitialised());
  // The rows stay but no longer change.
  model->OnSinusDetectorAbonentStateDeleted(L"GW-9.01");
  model->OnSinusDetectorAbonentStateChanged(State(L"GW-9.02", EState::Pure, 1000, 9));
  EXPECT_EQ(RowIds(), (QStringList{"GW-9.01", "GW-9.02"}));
  EXPECT_EQ(model->data(model->index(1, 5)).toUInt(), 0u);
}

TEST_F(SinusDetectorModelTest, NotificationsCreateChangeAndDeleteRows) {
  Loaded();
  QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
  QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
  QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);

  model->OnSinusDetectorAbonentStateCreated(State(L"GW-9.01", EState::Pure));    // has a row
  model->OnSinusDetectorAbonentStateCreated(State(L"NOBODY.01", EState::Pure));  // unknown
  EXPECT_EQ(inserted.count(), 0);
  model->OnSinusDetectorAbonentStateCreated(State(L"KP404-2.01", EState::Starting, 7000));
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(model->findRowById("KP404-2.01"), 3);

  // Each changed value is one signal on its cell, with all eleven roles.
  struct Case {
    RestApi::SinusDetectorAbonentState state;
    std::vector<int> columns;
  };
  const std::vector<Case> cases{
      {State(L"GW-9.02", EState::Dirty, 0, 5), {}},  // the same three values
      {State(L"GW-9.02", EState::Dirty, 0, 6), {5}},          {State(L"GW-9.02", EState::Pure, 2000, 6), {0, 1}},
      {State(L"GW-9.02", EState::Dirty, 2500, 7), {0, 1, 5}}, {State(L"NOBODY.01", EState::Dirty, 1, 1), {}},
  };
  for (const Case& c : cases) {
    changed.clear();
    model->OnSinusDetectorAbonentStateChanged(c.state);
    std::vector<int> columns;
    for (const QList<QVariant>& signal : changed) {
      const auto topLeft = signal[0].value<QModelIndex>();
      EXPECT_EQ(topLeft, signal[1].value<QModelIndex>());
      EXPECT_EQ(signal[2].value<QList<int>>().size(), 11);
      if (c.state.AbonentId == L"GW-9.02") {
        EXPECT_EQ(topLeft.row(), 1);
      }
      columns.push_back(topLeft.column());
    }
    EXPECT_EQ(columns, c.columns) << text::UTF16_UTF8(c.state.AbonentId);
  }
  EXPECT_EQ(model->data(model->index(1, 1)).toInt(), static_cast<int>(ESinusDetectorCheckState::Dirty));
  EXPECT_EQ(model->data(model->index(1, 5)).toUInt(), 7u);

  model->OnSinusDetectorAbonentStateDeleted(L"NOBODY.01");
  EXPECT_EQ(removed.count(), 0);
  model->OnSinusDetectorAbonentStateDeleted(L"GW-9.02");
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(RowIds(), (QStringList{"GW-9.01", "GW-9.03", "KP404-2.01"}));
  // The look-ups follow the removal.
  EXPECT_EQ(model->findRowById("KP404-2.01"), 2);
  EXPECT_EQ(model->findRowById("GW-9.02"), -1);
  changed.clear();
  model->OnSinusDetectorAbonentStateChanged(State(L"KP404-2.01", EState::Pure, 7000));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 2);
}

TEST_F(SinusDetectorModelTest, ColumnsRolesAndHeaders) {
  struct Column {
    Role role;
    const char* name;
    const char* title;
    int visual;
  };
  const std::vector<Column> columns{
      {Role::Time, "time", "Time", 0},
      {Role::State, "state", "State", 1},
      {Role::Enabled, "enabled", "On", 2},
      {Role::AbonentId, "abonentId", "Id", 0},
      {Role::BoardType, "boardType", "Board type", 0},
      {Role::Errors, "errors", "Errors", 0},
      {Role::TextLog, "textLog", "Log", 2},
      {Role::TestMode, "testMode", "Gen", 3},
  };
  Loaded();
  ASSERT_EQ(model->columnCount(), 8);
  const QVariantList all = model->GetAllColumnsProperty()->value();
  ASSERT_EQ(all.size(), 8);
  for (int c = 0; c < 8; ++c) {
    const Column& column = columns[static_cast<std::size_t>(c)];
    const QString title = QString::fromLatin1(column.title);
    EXPECT_EQ(model->getColumnRole(c), R(column.role));
    EXPECT_EQ(SinusDetectorModel::GetRoleColumn(column.role), c);
    EXPECT_EQ(SinusDetectorModel::GetRoleName(column.role), column.name);
    EXPECT_EQ(SinusDetectorModel::GetRoleTitle(column.role), title);
    EXPECT_EQ(model->roleNames().value(R(column.role)), column.name);
    const QVariantMap header = model->headerData(c, Qt::Horizontal).toMap();
    EXPECT_EQ(header.value("text"), title);
    EXPECT_EQ(header.value("shortText"), title);
    EXPECT_EQ(header.value("value").toInt(), R(column.role));
    EXPECT_EQ(header.value("index").toInt(), c);
    EXPECT_EQ(all[c].toMap(), (QVariantMap{{"name", title}, {"role", R(column.role)}}));
    EXPECT_EQ(model->data(model->index(0, c), R(Role::VisualType)).toInt(), column.visual);
  }
  EXPECT_EQ(model->roleNames().size(), 11);
  EXPECT_EQ(model->roleNames().value(Qt::DisplayRole), "display");
  EXPECT_EQ(model->roleNames().value(Qt::EditRole), "edit");
  EXPECT_EQ(model->roleNames().value(R(Role::VisualType)), "visualType");
  EXPECT_EQ(model->getColumnRole(8), -1);
  EXPECT_EQ(model->getColumnRole(-1), -1);
  EXPECT_EQ(SinusDetectorModel::GetRoleColumn(Role::VisualType), -1);
  EXPECT_TRUE(SinusDetectorModel::GetRoleName(Role::VisualType).isEmpty());
  EXPECT_FALSE(model->headerData(0, Qt::Vertical).isValid());
  EXPECT_FALSE(model->headerData(8, Qt::Horizontal).isValid());
  EXPECT_FALSE(model->headerData(0, Qt::Horizontal, Qt::EditRole).isValid());
  EXPECT_EQ(model->flags(model->index(0, 2)), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
}

// A language switch names the columns anew, both ways, and announces the header, the column list
// and every row (with all roles, as every change of this model).
TEST_F(SinusDetectorModelTest, LanguageSwitchRetitlesTheColumns) {
  Loaded();
  const auto titles = [&] {
    QStringList texts;
    for (int c = 0; c < model->columnCount(); ++c)
      texts << model->headerData(c, Qt::Horizontal).toMap()["text"].toString();
    return texts;
  };
  const QStringList english{"Time", "State", "On", "Id", "Board type", "Errors", "Log", "Gen"};
  const QStringList russian = QString::fromUtf8("Время|Сост.|Вкл|ID|Тип платы|Ошибки|Жур.|Ген.").split('|');
  ASSERT_EQ(titles(), english);
  QSignalSpy header(model.get(), &QAbstractItemModel::headerDataChanged);
  QSignalSpy cells(model.get(), &QAbstractItemModel::dataChanged);
  TolvaneCommon::Ui::InterfaceCatalogues catalogues;
  struct Step {
    const char* language;
    QStringList titles;
  };
  for (const Step& step : {Step{"ru_RU", russian}, Step{"", english}}) {
    header.clear();
    cells.clear();
    if (*step.language != '\0') ASSERT_EQ(catalogues.Install(step.language), QStringList());
    else catalogues.Remove();
    EXPECT_EQ(titles(), step.titles) << step.language;
    EXPECT_EQ(SinusDetectorModel::GetRoleTitle(Role::BoardType), step.titles[4]);
    EXPECT_EQ(model->GetAllColumnsProperty()->value()[4].toMap()["name"].toString(), step.titles[4]);
    // Each catalogue installed or removed is a language change of its own.
    ASSERT_GE(header.count(), 1);
    ASSERT_EQ(cells.count(), header.count());
    EXPECT_EQ(cells.last()[1].value<QModelIndex>(), model->index(model->rowCount() - 1, model->columnCount() - 1));
    EXPECT_EQ(cells.last()[2].value<QList<int>>().size(), 11);
  }
}

TEST_F(SinusDetectorModelTest, CellsComeFromTheRowAndTheAbonentEntry) {
  Loaded();
  struct Case {
    int row;
    Role role;
    QVariant display;
    QVariant raw;
  };
  const std::vector<Case> cases{
      {0, Role::AbonentId, "GW-9.01", "GW-9.01"},
      {0, Role::State, 4, 4},
      {0, Role::Enabled, true, true},
      {0, Role::BoardType, "AES", QVariant::fromValue(TolvaneCommon::Ui::Kp404BoardType::AES)},
      {0, Role::Errors, 2u, 2u},
      {0, Role::TextLog, true, true},
      {0, Role::TestMode, static_cast<int>(Mode::Tone), static_cast<int>(Mode::Tone)},
      {1, Role::Time, "00.00:00:00", "00.00:00:00"},  // no start
      {1, Role::TextLog, false, false},
      {1, Role::TestMode, static_cast<int>(Mode::LoopAndTone), static_cast<int>(Mode::LoopAndTone)},
      {2, Role::Enabled, false, false},  // no detector settings
      {2, Role::TestMode, 0, 0},
  };
  for (const Case& c : cases) {
    const QModelIndex cell = model->index(c.row, SinusDetectorModel::GetRoleColumn(c.role));
    EXPECT_EQ(model->data(cell), c.display) << c.row << " " << R(c.role);
    EXPECT_EQ(model->data(cell, R(c.role)), c.raw) << c.row << " " << R(c.role);
  }
  EXPECT_FALSE(model->data(model->index(0, 0), Qt::EditRole).isValid());
  EXPECT_FALSE(model->data(model->index(0, 0), Qt::FontRole).isValid());
  EXPECT_FALSE(model->data(model->index(3, 0)).isValid());
}

TEST_F(SinusDetectorModelTest, ElapsedTime) {
  using Row = SinusDetectorAbonentState;
  const std::uint64_t now = 1'700'000'000'000;
  struct Case {
    std::uint64_t start;
    ESinusDetectorCheckState state;
    const char* text;
  };
  const std::vector<Case> cases{
      {now - (86400000 + 3600000 + 60000 + 1000), ESinusDetectorCheckState::Pure, "01.01:01:01"},
      {now - 59999, ESinusDetectorCheckState::Dirty, "00.00:00:59"},
      {now - 100ull * 86400000, ESinusDetectorCheckState::Pure, "100.00:00:00"},
      {0, ESinusDetectorCheckState::Pure, "00.00:00:00"},
      {now - 5000, ESinusDetectorCheckState::Inactive, "00.00:00:00"},
      {now + 5000, ESinusDetectorCheckState::Pure, "00.00:00:00"},  // the server's clock is ahead
  };
  for (const Case& c : cases) EXPECT_EQ(Row::InWorkTimeText(c.start, c.state, now), c.text) << c.start;
  // The cell reads the local clock.
  Loaded();
  model->OnSinusDetectorAbonentStateChanged(
      State(L"GW-9.01", EState::Pure, Row::LocalNowMs() - (86400000 + 3600000 + 60000 + 1000), 2));
  EXPECT_TRUE(model->data(model->index(0, 0)).toString().startsWith("01.01:01:0"));
  model->OnSinusDetectorAbonentStateChanged(State(L"GW-9.01", EState::Pure, Row::LocalNowMs() + 3600000, 2));
  EXPECT_EQ(model->data(model->index(0, 0)).toString(), "00.00:00:00");
}

TEST_F(SinusDetectorModelTest, TimeRefreshCoversTheRunningRowsOnly) {
  Loaded();
  model->OnSinusDetectorAbonentStateCreated(State(L"KP404-2.01", EState::Pure, 9000));
  QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
  model->updateInWorkTime();
  std::set<int> rows;
  for (const QList<QVariant>& signal : changed) {
    const auto from = signal[0].value<QModelIndex>();
    const auto to = signal[1].value<QModelIndex>();
    EXPECT_EQ(from.column(), 0);
    EXPECT_EQ(to.column(), 0);
    EXPECT_EQ(signal[2].value<QList<int>>().size(), 11);
    for (int row = from.row(); row <= to.row(); ++row) rows.insert(row);
  }
  EXPECT_EQ(rows, (std::set<int>{0, 2, 3}));  // GW-9.02 has no start
}

TEST_F(SinusDetectorModelTest, RequestsOfTheScreens) {
  Loaded();
  const std::string head =
      R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"GW-9","Id":"GW-9.01","SinDetectorConfig":)";
  struct Case {
    const char* what;
    std::function<void(SinusDetectorModel&)> call;
    std::vector<std::string> sent;
  };
  const std::vector<Case> cases{
      {"create with a row", [](SinusDetectorModel& m) { m.createDetector("GW-9.01"); }, {}},
      {"create unknown", [](SinusDetectorModel& m) { m.createDetector("NOBODY.01"); }, {}},
      {"create",
       [](SinusDetectorModel& m) { m.createDetector("KP404-2.01"); },
       {R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP404-2","Id":"KP404-2.01","SinDetectorConfig":{"ActiveTextLog":true}})"}},
      {"delete without a row",
       [](SinusDetectorModel& m) { m.deleteDetector("KP404-2.01"); },
       {R"(ChangeAbonent {"CustomAttributeValues":{},"DeviceId":"KP404-2","Id":"KP404-2.01","SinDetectorConfig":{"DeleteDetector":true}})"}},
      {"delete unknown", [](SinusDetectorModel& m) { m.deleteDetector("NOBODY.01"); }, {}},
      {"activate time column", [](SinusDetectorModel& m) { m.activate("GW-9.01", 0, true); }, {}},
      {"activate on", [](SinusDetectorModel& m) { m.activate("GW-9.01", 2, false); }, {head + R"({"Active":false}})"}},
      {"activate log",
       [](SinusDetectorModel& m) { m.activate("GW-9.01", 6, true); },
       {head + R"({"ActiveTextLog":true}})"}},
      {"activate column 8", [](SinusDetectorModel& m) { m.activate("GW-9.01", 8, true); }, {}},
      {"activate without a row", [](SinusDetectorModel& m) { m.activate("KP404-2.01", 2, true); }, {}},
      {"generator",
       [](SinusDetectorModel& m) { m.setAndResolveGeneratorMode("GW-9.01", Mode::Loop); },
       {head + R"({"GeneratorMode":"LoopAndTone"}})"}},
      {"generator without settings",
       [](SinusDetectorModel& m) { m.setAndResolveGeneratorMode("GW-9.03", Mode::Loop); },
       {}},
      {"generator without a row",
       [](SinusDetectorModel& m) { m.setAndResolveGeneratorMode("KP401-1.01", Mode::Loop); },
       {}},
  };
  for (const Case& c : cases) {
    rest.calls.clear();
    c.call(*model);
    EXPECT_EQ(Calls(), c.sent) << c.what;
  }
  // The rows change only when the server's notifications arrive.
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->data(model->index(0, 7)).toInt(), static_cast<int>(Mode::Tone));
}

TEST(SinusDetectorGenerator, ResolvesTheModeToSend) {
  struct Case {
    Mode current, requested, sent;
  };
  const std::vector<Case> cases{
      {Mode::Tone, Mode::Tone, Mode::Off},         {Mode::Off, Mode::Off, Mode::Off},
      {Mode::Tone, Mode::Loop, Mode::LoopAndTone}, {Mode::Loop, Mode::Tone, Mode::LoopAndTone},
      {Mode::LoopAndTone, Mode::Tone, Mode::Loop}, {Mode::LoopAndTone, Mode::Loop, Mode::Tone},
      {Mode::Off, Mode::Loop, Mode::Loop},         {Mode::Tone, Mode::Off, Mode::Off},
      {Mode::LoopBack, Mode::Tone, Mode::Off},     {Mode::Tone, Mode::LoopAndTone, Mode::Off},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SinusDetectorModel::ResolveGeneratorMode(c.current, c.requested), c.sent)
        << static_cast<int>(c.current) << " " << static_cast<int>(c.requested);
}

TEST_F(SinusDetectorModelTest, ListenTogglesThePfl) {
  Loaded();
  model->listenAbonent("GW-9.01");
  EXPECT_EQ(Calls(), (std::vector<std::string>{R"(SetPflParams {"AbonentId":"GW-9.01","PflType":"Listen"})"}));
  RestApi::PflParams params;
  params.AbonentId = L"GW-9.01";
  params.PflType = TolvaneCommon::Ui::PflTypeConv.Backward(TolvaneCommon::Ui::PflType::Listen);
  data.OnPflParamsChanged(params);
  rest.calls.clear();
  model->listenAbonent("GW-9.01");
  EXPECT_EQ(Calls(), (std::vector<std::string>{R"(SetPflParams {"AbonentId":"","PflType":"Off"})"}));
}

TEST_F(SinusDetectorModelTest, CommonSettingsFollowTheServer) {
  Enter();
  QSignalSpy freq(model.get(), &SinusDetectorModel::sinusDetectorGenFreqChanged);
  QSignalSpy threshold(model.get(), &SinusDetectorModel::sinusDetectorThresholdChanged);
  QSignalSpy level(model.get(), &SinusDetectorModel::sinusGendBFSChanged);
  model->setSinusDetectorGenFreq(1000);  // the value it has
  EXPECT_EQ(freq.count(), 0);
  model->setSinusDetectorGenFreq(440);
  model->setSinusGendBFS(-12.5f);
  EXPECT_EQ(freq.count(), 1);
  rest.calls.clear();
  model->applySinusDetectorCommonConfig();
  EXPECT_EQ(
      Calls(),
      (std::vector<std::string>{
          R"(ChangeSinusDetectorCommonConfig {"SinusDetectorGenFreq":440,"SinusDetectorThreshold":0.999,"SinusGendBFS":-12.5})"}));
  model->resetSinusDetectorCommonConfig();
  EXPECT_EQ(model->sinusDetectorGenFreq(), 1000u);
  EXPECT_EQ(model->sinusGendBFS(), -6.0f);
  EXPECT_EQ(freq.count(), 2);
  EXPECT_EQ(level.count(), 2);
  // Only the fields the server sent change; unapplied edits are lost.
  model->setSinusDetectorGenFreq(500);
  auto received = std::make_shared<RestApi::SinusDetectorCommonConfig>();
  received->SinusDetectorThreshold = 0.5;
  model->OnSinusDetectorCommonConfigReceived(received);
  EXPECT_EQ(model->sinusDetectorGenFreq(), 1000u);
  EXPECT_EQ(model->sinusDetectorThreshold(), 0.5);
  EXPECT_EQ(model->sinusGendBFS(), -6.0f);
  EXPECT_EQ(threshold.count(), 1);
}

TEST_F(SinusDetectorModelTest, AbonentNotificationsUpdateTheEntryAndCloseLogs) {
  Loaded();
  model->OnSinusDetectorAbonentStateChanged(State(L"GW-9.01", EState::Dirty, 1000, 3));
  QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
  struct Case {
    std::wstring id;
    std::wstring sine;
    std::vector<int> columns;
  };
  const std::vector<Case> cases{
      {L"GW-9.01", LR"({"Active":true})", {}},
      {L"GW-9.01", LR"({"Active":false})", {1, 2}},  // a running row ends at once
      {L"GW-9.01", LR"({"Active":false,"ActiveTextLog":false,"GeneratorMode":"Loop"})", {6, 7}},
      {L"GW-9.03", LR"({"Active":true})", {2}},  // settings made for it
      {L"NOBODY.01", LR"({"Active":true})", {}},
  };
  for (const Case& c : cases) {
    changed.clear();
    model->OnAbonentChanged(AbonentChange(c.id, c.sine));
    std::vector<int> columns;
    for (const QList<QVariant>& signal : changed) columns.push_back(signal[0].value<QModelIndex>().column());
    EXPECT_EQ(columns, c.columns) << text::UTF16_UTF8(c.sine);
  }
  EXPECT_EQ(model->data(model->index(0, 1)).toInt(), static_cast<int>(ESinusDetectorCheckState::Inactive));
  ASSERT_TRUE(Entry("GW-9.03").abonent.config.sinDetectorConfig);
  EXPECT_TRUE(Entry("GW-9.03").abonent.config.sinDetectorConfig->active);
  EXPECT_EQ(Entry("GW-9.01").abonent.config.sinDetectorConfig->generatorMode, Mode::Loop);
  // GW-9.01's log had its statistic line from the load and the Dirty line; switching the
  // detector off ended it with the closing text.
  const auto files = LogFiles();
  ASSERT_EQ(files.size(), 1u);
  const std::string& text = files.begin()->second;
  EXPECT_NE(text.find("| Statistic | Sinus  |      2 | "), std::string::npos) << text;
  EXPECT_NE(text.find("| Dirty  |      3 | State changed\n"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with(" | Sinus detector module ended")) << text;
}

TEST_F(SinusDetectorModelTest, LogsOnlyAbonentsWithTheirTextLogOn) {
  Loaded();
  // GW-9.02 has its log off: neither the load nor its changes write; the hourly trigger writes
  // a statistic line for each logged row.
  model->OnSinusDetectorAbonentStateChanged(State(L"GW-9.02", EState::Pure, 1000, 5));
  model->OnSinusDetectorAbonentStateChanged(State(L"GW-9.01", EState::Pure, 1000, 2));  // unchanged
  ASSERT_TRUE(QMetaObject::invokeMethod(model.get(), "onHourLogFileTimeOut"));
  auto files = LogFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files.begin()->first.ends_with("_GW-9.01.txt"));
  std::string text = files.begin()->second;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
  EXPECT_EQ(text.find("State changed"), std::string::npos) << text;
  // Switching the log off closes the file with its text; the detector's deletion closes nothing
  // more.
  model->OnAbonentChanged(AbonentChange(L"GW-9.01", LR"({"ActiveTextLog":false})"));
  model->OnSinusDetectorAbonentStateDeleted(L"GW-9.01");
  text = LogFiles().begin()->second;
  EXPECT_TRUE(text.ends_with(" | Log file closed manual")) << text;
}

TEST_F(SinusDetectorModelTest, ThroughTheCommonProxy) {
  BaseSortFilterProxyModel proxy;
  QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
  proxy.setSourceBaseItemModel(model.get());
  Loaded();
  EXPECT_EQ(proxy.rowCount(), 3);
  model->OnSinusDetectorAbonentStateCreated(State(L"KP404-2.01", EState::Pure, 9000));
  model->OnSinusDetectorAbonentStateChanged(State(L"GW-9.02", EState::Pure, 9000, 1));
  model->updateInWorkTime();
  model->OnSinusDetectorAbonentStateDeleted(L"GW-9.01");
  EXPECT_EQ(proxy.rowCount(), 3);
  EXPECT_EQ(proxy.columnCount(), 8);
  EXPECT_EQ(proxy.data(proxy.index(0, 3)).toString(), "GW-9.02");
}

}  // namespace
