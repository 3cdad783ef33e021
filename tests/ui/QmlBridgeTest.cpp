// The QML bridge on the GUI thread: stored edits, language, permissions, poll states, failure
// texts, request errors, the profile choice and the log viewer.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSignalSpy>
#include <fstream>
#include <mutex>
#include <optional>

#include "UiTestSupport.h"
#include "console/SessionEvents.h"
#include "rest/RestClientEvents.h"
#include "rest/User.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/automation/GPIOModel.h"
#include "ui/diagnostics/MetricsModel.h"
#include "ui/logs/AuditModel.h"
#include "ui/logs/LogsModel.h"
#include "ui/logs/StatisticsModel.h"
#include "ui/logs/SystemLogModel.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/settings/InterchannelEchoCancellerConfigModel.h"
#include "ui/settings/TrunksModel.h"
#include "ui/settings/UsersModel.h"
#include "uicommon/InterfaceCatalogues.h"
#include "uicommon/UiEnumConvert.h"

namespace {

using namespace TolVoder;
using TolvaneCommon::Ui::UserRole;
namespace Ev = TolvaneCommon::Event;

// Drives the QML bridge and the GUI controller behind it, and checks the bridge's properties and
// signals, the values that end up in the brain's storage, and the texts shown. Tests that need
// storage or events start the brain first; edits and events then cross to it and come back through
// the event loop, which is why results are awaited with PumpUntil instead of being read at once.
// Server answers are played by events fired into the brain. The fixture owns the application
// object, so it outlives the harness, models and spies local to each test.
class QmlBridgeTest : public ::testing::Test {
 protected:
  std::unique_ptr<QGuiApplication> app = test::MakeApp();
};

TEST_F(QmlBridgeTest, ProfileChoiceAndLanguageAreStoredAsCopies) {
  test::GuiHarness h({{L"P1", test::SimProfile(L"P1", 1)},
                      {L"P2", test::SimProfile(L"P2", 2)},
                      {VoderConfigKey, test::ConfigChoosing(L"P1")}});
  ASSERT_TRUE(h.brain.Start());
  // The checks that follow read without pumping, so the stored choice and both profiles have to be
  // shown by the time this returns.
  ASSERT_TRUE(h.Gui().InitInUiThread().IsOk());
  Ui::QmlBridge& bridge = h.Bridge();
  EXPECT_EQ(bridge.serverConnectionId(), "P1");
  EXPECT_EQ(h.Gui().Profiles().rowCount(), 2);
  // Keeps the first stored value alive past both edits, so that it can be compared with what it
  // held at the start.
  const auto before = h.brain.Get(VoderConfigKey);

  QSignalSpy changed(&bridge, &Ui::QmlBridge::serverConnectionIdChanged);
  EXPECT_FALSE(bridge.setServerConnectionId("P1"));  // the same id: nothing at all
  EXPECT_EQ(changed.count(), 0);
  EXPECT_TRUE(bridge.setServerConnectionId("P2"));
  EXPECT_EQ(changed.count(), 1);
  bridge.setUiLanguage(static_cast<int>(TolvaneCommon::Ui::UiLanguage::ru_RU));
  EXPECT_EQ(bridge.uiLanguage(), 1);
  // Both fields must hold in one and the same value. An edit made from an outdated copy would
  // bring back P1 or English, and this wait would fail.
  ASSERT_TRUE(test::PumpUntil([&] {
    auto now = AsValue<VoderConfigValue>(h.brain.Get(VoderConfigKey));
    return now && now->ServerConnectionId == L"P2" && now->Language == TolvaneCommon::Language::ru;
  }));
  // The earlier value was never changed in place.
  EXPECT_EQ(AsValue<VoderConfigValue>(before)->ServerConnectionId, L"P1");
  EXPECT_EQ(AsValue<VoderConfigValue>(before)->Language, TolvaneCommon::Language::en);
}

TEST_F(QmlBridgeTest, LanguageSwitchLoadsTheCatalogues) {
  test::GuiHarness h;
  Ui::QmlBridge& bridge = h.Bridge();
  QSignalSpy changed(&bridge, &Ui::QmlBridge::uiLanguageChanged);
  QSignalSpy locale(&bridge, &Ui::QmlBridge::localeChanged);
  QSignalSpy errors(&bridge, &Ui::QmlBridge::newErrorAdded);
  const char* ctx = "TolVoder::Ui::QmlBridge";
  // The English interface pairs the English language with German regional formats, so the locale
  // is not the en_US of the enumeration's name.
  EXPECT_EQ(bridge.locale(), "en_DE");
  bridge.setUiLanguage(static_cast<int>(TolvaneCommon::Ui::UiLanguage::ru_RU));
  EXPECT_EQ(bridge.locale(), "ru_RU");
  EXPECT_EQ(errors.count(), 0);  // all three module catalogues loaded
  EXPECT_EQ(QCoreApplication::translate("LoginForm", "Password"), QString::fromUtf8("Пароль"));
  // The function is static and looks its text up when called, so it follows the installed
  // catalogues without a bridge object.
  EXPECT_EQ(Ui::QmlBridge::LoadingFailureText(RestApi::RestClientRequestType::Login),
            QString::fromUtf8("Ошибка аутентификации"));
  EXPECT_EQ(Ui::QmlBridge::boolToString(true), QString::fromUtf8("Да"));
  EXPECT_EQ(TolvaneCommon::Ui::EnumConvert::toString(TolvaneCommon::Ui::ServerRunningMode::Standalone),
            QString::fromUtf8("Автономный"));  // the common library's catalogue
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8("&Да"));  // Qt's own
  // The context is the class name with its namespaces. With another context the lookup would
  // return the English source text.
  EXPECT_EQ(QCoreApplication::translate(ctx, "Error loading dect config"),
            QString::fromUtf8("Ошибка загрузки настроек DECT"));
  bridge.setUiLanguage(static_cast<int>(TolvaneCommon::Ui::UiLanguage::en_US));
  // English: no translator is left installed.
  EXPECT_EQ(QCoreApplication::translate("LoginForm", "Password"), "Password");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes");
  EXPECT_EQ(Ui::QmlBridge::boolToString(false), "No");
  EXPECT_EQ(bridge.locale(), "en_DE");
  // Two real switches, to Russian and back, give two of each signal. The call with 42 below falls
  // back to English, which is already shown, so the count has to stay at 2.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(locale.count(), 2);
  bridge.setUiLanguage(42);  // unknown: English, already shown
  EXPECT_EQ(changed.count(), 2);
}

// Each main tab in Russian: its QML texts by their file's context, and the native texts the tab
// shows (column titles, enumeration texts, validation messages) through the code that makes
// them, so that a context lupdate names differently from the meta-object shows here.
TEST_F(QmlBridgeTest, EveryMainTabReadsInRussian) {
  test::GuiHarness h;
  Ui::QmlBridge& bridge = h.Bridge();
  bridge.setUiLanguage(static_cast<int>(TolvaneCommon::Ui::UiLanguage::ru_RU));
  struct Case {
    const char* context;
    const char* text;
    const char* russian;
  };
  // translate() returns the source text when it finds no entry, so a renamed context or a changed
  // source string fails here by showing English instead of an empty text.
  for (const Case& c :
       {Case{"MainArea", "Connections", "Соединения"}, Case{"ConnectionsTabArea", "Disconnect", "Разъединить"},
        Case{"DevicesTabArea", "Metrics", "Метрики"},
        Case{"DeviceSpecificProperties", "Screensaver text", "Текст заставки"},
        Case{"TrunksTabArea", "Trunk properties", "Свойства транка"},
        Case{"AutomationTabArea", "State machines", "Автоматы"}, Case{"StateMachineEditArea", "Subject", "Предмет"},
        Case{"OperatorTabArea", "Layouts", "Раскладки"}, Case{"SettingsTabArea", "Shortcuts", "Сочетания клавиш"},
        Case{"StatisticsTabArea", "Actions", "Действия"}, Case{"ServerStateTabArea", "State", "Состояние"},
        Case{"AudioProcessingTabArea", "Removal of extraneous signal", "Удаление постороннего сигнала"},
        Case{"SinusDetectorTableView", "Listen", "Прием"}, Case{"DebugLogArea", "Copy visible", "Копировать видимое"}})
    EXPECT_EQ(QCoreApplication::translate(c.context, c.text), QString::fromUtf8(c.russian))
        << c.context << " " << c.text;
  using TolvaneCommon::Ui::EnumConvert;
  EXPECT_EQ(Ui::IntercomDataManager::GetColumnTitle(Ui::Role::TestMode), QString::fromUtf8("Тестовый режим"));
  EXPECT_EQ(EnumConvert::toString(TolvaneCommon::Ui::IntercomOperationMode::ListenTap), QString::fromUtf8("Подслушка"));
  // This text is the same in both languages, unlike the Tap mode above it.
  EXPECT_EQ(EnumConvert::toString(TolvaneCommon::Ui::IntercomOperationMode::Vox), "VOX");
  bridge.setUiLanguage(static_cast<int>(TolvaneCommon::Ui::UiLanguage::en_US));
  EXPECT_EQ(QCoreApplication::translate("TrunksTabArea", "Trunk properties"), "Trunk properties");
  EXPECT_EQ(Ui::IntercomDataManager::GetColumnTitle(Ui::Role::TestMode), "Test Mode");
  EXPECT_EQ(EnumConvert::toString(TolvaneCommon::Ui::IntercomOperationMode::ListenTap), "Tap");
}

// The column titles of each main tab's tables follow a language switch at once, in both
// directions, and each table tells its views (a title read once at start stays English otherwise).
TEST_F(QmlBridgeTest, TableTitlesFollowTheLanguageBothWays) {
  test::GuiHarness h;
  Ui::QmlBridge& bridge = h.Bridge();
  TolVoder::GuiController& gui = h.Gui();
  // The one model of the table below that is made here and not handed out by the controller. Its
  // titles have to follow the switch as well.
  Ui::MetricsModel metrics;
  struct Case {
    QAbstractItemModel* model;
    int role;
    const char* english;
    const char* russian;
  };
  // One column stands for each model. The role picks the column, and the two texts are the titles
  // expected before and after the switch.
  const Case cases[] = {
      {&gui.DataManager().DevAboSlotTree(), static_cast<int>(Ui::Role::VuIndicator), "Volume indicator",
       "Индикатор громкости"},
      {&gui.DataManager().IcomConnectionsTree(), static_cast<int>(Ui::Role::ChannelInGain), "Connection In Lvl",
       "Уровень входа соединения"},
      {&gui.StateMachines(), static_cast<int>(Ui::AutomationStateMachineRole::ErrorValidation), "Validation error",
       "Ошибка проверки"},
      {&gui.DataManager().Gpio(), static_cast<int>(Ui::GpioRole::Type), "Type", "Тип"},
      {&gui.AuditLog(), static_cast<int>(Ui::AuditModelRole::EventDescription), "Description", "Описание"},
      {&gui.ActionLog(), static_cast<int>(Ui::LogsModelRole::PartnerName), "Partner Name", "Название партнёра"},
      {&gui.ConnectionStatistics(), static_cast<int>(Ui::StatisticsModelRole::CreationAuthor), "Created by", "Создал"},
      {&gui.SystemLog(), static_cast<int>(Ui::SystemLogModelRole::ThreadId), "Thread id", "ID потока"},
      {&gui.EchoCancellerConfig(), static_cast<int>(Ui::InterchannelEchoCancellerConfigRole::EchoDelayMs), "Delay, ms",
       "Задержка, мс"},
      {&gui.Users(), static_cast<int>(Ui::UsersModelRole::UserBlockReason), "Block reason", "Причина блокировки"},
      {&gui.Trunks(), static_cast<int>(Ui::TrunksModelRole::OperationMode), "Operation Mode", "Режим работы"},
      {&metrics, static_cast<int>(Ui::MetricsModelRole::Steps), "Steps", "Шагов"},
  };
  // The title of the column that shows `role`, as a table's header reads it.
  const auto title = [](QAbstractItemModel& model, int role) {
    // A column is found by the role in its header map, not by its position, so reordering columns
    // does not break the test. A role without a column gives a marker text that matches no title
    // and can be read in the failure output.
    for (int column = 0; column < model.columnCount(); ++column) {
      const QVariantMap header = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toMap();
      if (header.value("value").toInt() == role) return header.value("text").toString();
    }
    return QStringLiteral("<no column>");
  };
  const auto expectAll = [&](bool russian) {
    for (const Case& c : cases)
      EXPECT_EQ(title(*c.model, c.role), russian ? QString::fromUtf8(c.russian) : QString::fromLatin1(c.english))
          << c.english;
  };
  expectAll(false);
  // Each model gets two neighbouring spies: model i has its header signal at 2 * i and its reset
  // signal at 2 * i + 1, so model 3 uses entries 6 and 7. The loop after the switch adds the two
  // counts, because either signal makes a view read its titles again.
  std::vector<std::unique_ptr<QSignalSpy>> told;
  for (const Case& c : cases) {
    told.push_back(std::make_unique<QSignalSpy>(c.model, &QAbstractItemModel::headerDataChanged));
    told.push_back(std::make_unique<QSignalSpy>(c.model, &QAbstractItemModel::modelReset));
  }
  // The titles are compared right after this call without pumping, so the models must already
  // answer in Russian when it returns.
  bridge.setUiLanguage(static_cast<int>(TolvaneCommon::Ui::UiLanguage::ru_RU));
  expectAll(true);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_GT(told[2 * i]->count() + told[2 * i + 1]->count(), 0) << cases[i].english << ": views not told";
  bridge.setUiLanguage(static_cast<int>(TolvaneCommon::Ui::UiLanguage::en_US));
  expectAll(false);
  // Catalogues put in place without the bridge's switch: the trees follow too, once.
  QSignalSpy treeReset(&gui.DataManager().DevAboSlotTree(), &QAbstractItemModel::modelReset);
  // Held in an optional so that the catalogues can be dropped at a chosen point: the reset()
  // further down destroys them, and the tree's title has to return to English without a call to
  // the bridge.
  std::optional<TolvaneCommon::Ui::InterfaceCatalogues> catalogues(std::in_place);
  EXPECT_TRUE(catalogues->Install("ru_RU").isEmpty());
  EXPECT_TRUE(
      test::PumpUntil([&] { return title(*cases[0].model, cases[0].role) == QString::fromUtf8(cases[0].russian); }));
  // Qt sends a language-change event for each translator installed, yet the tree may reset only
  // once for the whole installation. The spy was made after the last switch by the bridge, so it
  // counts nothing of that one.
  EXPECT_EQ(treeReset.count(), 1);
  catalogues.reset();
  EXPECT_TRUE(test::PumpUntil([&] { return title(*cases[0].model, cases[0].role) == cases[0].english; }));
}

// Stored edits of "VoderConfig" as the key storage reports them: the edit's name and the new value.
struct StoredEdits {
  // The list is filled from the storage's callback and read by the test while it pumps, so each
  // access takes this lock.
  std::mutex mutex;
  std::vector<std::pair<std::wstring, std::shared_ptr<const VoderConfigValue>>> list;

  // Subscribes from inside the brain and waits until that is done: edits made after the return are
  // recorded, earlier ones are not. The callback keeps a pointer to this object, which therefore
  // has to outlive the brain it follows.
  void Follow(test::BrainHarness& brain) {
    brain.brain->DoVoidFuncSync([&] {
      brain.brain->GetKeyStorage()->SubscribeValueChangedByKey(
          VoderConfigKey, [this](const std::vector<Storage::NotifyStruct>& changes) {
            std::lock_guard<std::mutex> lock(mutex);
            // One notification can carry several changes, and each gets an entry. A change without
            // operation info is listed under an empty name, so it still counts.
            for (const auto& c : changes)
              list.emplace_back(c.operationInfo ? c.operationInfo->operationName : L"",
                                AsValue<VoderConfigValue>(c.newValue));
          });
    });
  }
  // Hands out a copy, so the caller can compare names after the lock is released.
  std::vector<std::wstring> Names() {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::wstring> names;
    for (const auto& [name, value] : list) names.push_back(name);
    return names;
  }
  // The value of the newest change, or null while nothing has been recorded. Tests wait for the
  // expected number of names before they use it.
  std::shared_ptr<const VoderConfigValue> Last() {
    std::lock_guard<std::mutex> lock(mutex);
    return list.empty() ? nullptr : list.back().second;
  }
};

TEST_F(QmlBridgeTest, TreeFlagsAndResetAreStoredEditsOfTheirOwn) {
  // Declared before the harness and so destroyed after it, because the storage's callback points
  // to this object.
  StoredEdits edits;
  auto seeded = test::ConfigChoosing(L"P1");
  seeded->TreeViewShowDeviceName = false;
  seeded->RecordQueueSizeMs = 120;
  seeded->SignalLevelFadePerSecond = 7;  // not a bridge property: no edit may touch it
  test::GuiHarness h({{L"P1", test::SimProfile(L"P1", 1)}, {VoderConfigKey, seeded}});
  ASSERT_TRUE(h.brain.Start());
  ASSERT_TRUE(h.Gui().InitInUiThread().IsOk());
  // Followed only after the start-up, so the list counts the edits of this test and nothing
  // written while the settings were loaded.
  edits.Follow(h.brain);
  Ui::QmlBridge& bridge = h.Bridge();
  EXPECT_FALSE(bridge.treeViewShowDeviceName());  // shown from storage, not written back
  EXPECT_TRUE(bridge.treeViewShowAbonentName());
  EXPECT_EQ(bridge.recordQueueSizeMs(), 120);

  QSignalSpy deviceFlag(&bridge, &Ui::QmlBridge::treeViewShowDeviceNameChanged);
  QSignalSpy abonentFlag(&bridge, &Ui::QmlBridge::treeViewShowAbonentNameChanged);
  QSignalSpy reset(&bridge, &Ui::QmlBridge::storageSettingsResetToDefault);
  bridge.setTreeViewShowDeviceName(false);                          // held already: no signal, no edit
  bridge.changeStorageSettings(L"unchanged", [](VoderConfig&) {});  // equal result: nothing written
  bridge.setTreeViewShowAbonentName(false);
  EXPECT_EQ(deviceFlag.count(), 0);
  EXPECT_EQ(abonentFlag.count(), 1);
  ASSERT_TRUE(test::PumpUntil([&] { return edits.Names().size() == 1; }));
  // The two calls without effect came before the abonent flag, so an edit made by either of them
  // would stand here in its place.
  EXPECT_EQ(edits.Names()[0], L"QmlBridge::setTreeViewShowAbonentName");
  EXPECT_FALSE(edits.Last()->TreeViewShowAbonentName);
  EXPECT_FALSE(edits.Last()->TreeViewShowDeviceName);

  bridge.setUiLanguage(static_cast<int>(TolvaneCommon::Ui::UiLanguage::ru_RU));
  // Three properties differ from their defaults at this point: the record queue with 120 instead
  // of 50, and both tree flags, which are off. With the abonent edit and the language edit before
  // it, the list grows to 1 + 1 + 3 = 5.
  bridge.resetDefaultStorageSettings();
  EXPECT_EQ(reset.count(), 1);
  EXPECT_TRUE(bridge.treeViewShowDeviceName());
  EXPECT_TRUE(bridge.treeViewShowAbonentName());
  EXPECT_EQ(bridge.serverConnectionId(), "P1");
  EXPECT_EQ(bridge.uiLanguage(), static_cast<int>(TolvaneCommon::Ui::UiLanguage::ru_RU));
  // One edit per property that took its default; the profile and the language stay.
  ASSERT_TRUE(test::PumpUntil([&] { return edits.Names().size() == 5; }));
  EXPECT_EQ(edits.Names()[1], L"QmlBridge::setUiLanguage");
  // The names at 2 to 4 also fix the order in which the reset sets the properties. A new property
  // in the reset that differs from its default here would change both the count and these
  // positions.
  EXPECT_EQ(edits.Names()[2], L"QmlBridge::setRecordQueueSizeMs");
  EXPECT_EQ(edits.Names()[3], L"QmlBridge::setTreeViewShowDeviceName");
  EXPECT_EQ(edits.Names()[4], L"QmlBridge::setTreeViewShowAbonentName");
  EXPECT_EQ(bridge.recordQueueSizeMs(), 50);
  const auto last = edits.Last();
  EXPECT_TRUE(last->TreeViewShowDeviceName && last->TreeViewShowAbonentName);
  EXPECT_EQ(last->ServerConnectionId, L"P1");
  EXPECT_EQ(last->Language, TolvaneCommon::Language::ru);
  EXPECT_EQ(last->RecordQueueSizeMs, 50u);
  // The seeded 7 survives because each edit changes its own field in a copy of the stored
  // settings. Storing a settings object made from defaults would lose it.
  EXPECT_EQ(last->SignalLevelFadePerSecond, 7);
  bridge.resetDefaultStorageSettings();  // nothing left to restore: the signal only
  EXPECT_EQ(reset.count(), 2);
  // The device flag changed once, when the first reset switched it on. The abonent flag changed
  // twice, off by the setter and on by that reset. The second reset adds nothing to either.
  EXPECT_EQ(deviceFlag.count(), 1);
  EXPECT_EQ(abonentFlag.count(), 2);
}

TEST_F(QmlBridgeTest, AudioSettingsAreStoredOneFieldEach) {
  StoredEdits edits;
  auto seeded = test::ConfigChoosing(L"P1");
  // Devices the tests' ALSA configuration lists: unknown ones get the default at start.
  seeded->OutputAudioDevice.Name = L"tofile";
  seeded->InputAudioDevice.Name = L"tonein";
  seeded->PlaybackQueueSizeMs = 80;
  test::GuiHarness h({{VoderConfigKey, seeded}});
  ASSERT_TRUE(h.brain.Start());
  ASSERT_TRUE(h.Gui().InitInUiThread().IsOk());
  // The recording starts after the start-up, so a device replaced by the default while loading
  // would not be counted as an edit of this test.
  edits.Follow(h.brain);
  Ui::QmlBridge& bridge = h.Bridge();
  EXPECT_EQ(bridge.outputDeviceName(), "tofile");
  EXPECT_EQ(bridge.inputDeviceName(), "tonein");
  EXPECT_EQ(bridge.playbackQueueSizeMs(), 80);
  EXPECT_EQ(bridge.recordQueueSizeMs(), 50);

  struct Case {
    const char* property;
    QVariant value;
    const wchar_t* edit;  // null: held already, nothing stored
    std::function<bool(const VoderConfig&)> stored;
  };
  // The rows run in order against one stored value and build on each other: the input row expects
  // the "headset" stored by the output row, and the last row expects the 30 stored before it. Each
  // check also looks at the neighbouring field, which must not move. A negative size is stored as
  // 0, so -20 gives 0.
  const Case cases[] = {
      {"outputDeviceName", "headset", L"QmlBridge::setOutputDeviceName",
       [](const VoderConfig& c) {
         return c.OutputAudioDevice.Name == L"headset" && c.InputAudioDevice.Name == L"tonein";
       }},
      {"inputDeviceName", "line in", L"QmlBridge::setInputDeviceName",
       [](const VoderConfig& c) {
         return c.InputAudioDevice.Name == L"line in" && c.OutputAudioDevice.Name == L"headset";
       }},
      {"inputDeviceName", "line in", nullptr, nullptr},
      {"recordQueueSizeMs", 30, L"QmlBridge::setRecordQueueSizeMs",
       [](const VoderConfig& c) { return c.RecordQueueSizeMs == 30 && c.PlaybackQueueSizeMs == 80; }},
      {"playbackQueueSizeMs", -20, L"QmlBridge::setPlaybackQueueSizeMs",
       [](const VoderConfig& c) { return c.PlaybackQueueSizeMs == 0 && c.RecordQueueSizeMs == 30; }},
  };
  // Copied from the seeded settings before the edits, to compare the parts of the device entry
  // that a new name must leave alone.
  const media::AudioDeviceRef output = seeded->OutputAudioDevice;
  std::size_t expected = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    // setProperty returns true only for a property declared in the class that accepts the value,
    // so a misspelt or read-only property stops the test here instead of passing unnoticed.
    ASSERT_TRUE(bridge.setProperty(c.property, c.value));  // as QML writes it
    // There is nothing to wait for when no edit is expected. A stray one would be found later, as
    // a wrong name in the next row or as one entry too many at the end.
    if (c.edit == nullptr) continue;
    ++expected;
    ASSERT_TRUE(test::PumpUntil([&] { return edits.Names().size() == expected; }));
    EXPECT_EQ(edits.Names().back(), c.edit);
    EXPECT_TRUE(c.stored(*edits.Last()));
  }
  // Only the name changes: the device's direction and driver stay.
  const auto last = edits.Last();
  EXPECT_EQ(last->OutputAudioDevice.Type, output.Type);
  EXPECT_EQ(last->OutputAudioDevice.DriverType, output.DriverType);
  EXPECT_EQ(bridge.playbackQueueSizeMs(), 0);
  EXPECT_EQ(edits.Names().size(), expected);  // the unchanged write stored nothing (edits run in order)
}

TEST_F(QmlBridgeTest, ErrorsAreStampedWithTheLocalTime) {
  test::GuiHarness h;
  Ui::QmlBridge& bridge = h.Bridge();
  QSignalSpy errors(&bridge, &Ui::QmlBridge::newErrorAdded);
  // Called by name with one argument, which works only while the error type has a default that the
  // meta-object knows. The check of the first entry shows that this default is Warning.
  ASSERT_TRUE(QMetaObject::invokeMethod(&bridge, "logError", Q_ARG(QString, "a")));  // as QML calls it
  bridge.logError("b", static_cast<int>(Ui::ErrorType::Error));
  ASSERT_EQ(errors.count(), 2);
  for (int i = 0; i < 2; ++i) {
    const QString time = errors.at(i).at(0).toString();
    // Parsing with the expected pattern checks the form of the stamp, not the moment it names, so
    // the test does not depend on the clock.
    EXPECT_TRUE(QDateTime::fromString(time, "dd.MM.yyyy hh:mm:ss").isValid()) << time.toStdString();
  }
  EXPECT_EQ(errors.at(0).at(1).toString(), "a");
  EXPECT_EQ(errors.at(0).at(2).toInt(), static_cast<int>(Ui::ErrorType::Warning));
  EXPECT_EQ(errors.at(1).at(2).toInt(), static_cast<int>(Ui::ErrorType::Error));
  const QVariantMap widths{{"276", 14}, {"277", 20}, {"278", 10}, {"287", 11}, {"302", 15}, {"325", 17}, {"330", 17}};
  EXPECT_EQ(Ui::QmlBridge::getDefaultTableTextWidths(), widths);
}

TEST_F(QmlBridgeTest, LogViewerIsAConstantPropertyAndItsFailedWritesAreWarnings) {
  test::GuiHarness h;
  Ui::QmlBridge& bridge = h.Bridge();
  const int index = bridge.metaObject()->indexOfProperty("debugLogger");
  ASSERT_GE(index, 0);
  // A constant property has no change signal and QML may read it once, so the bridge must hand out
  // the same viewer for as long as it lives.
  EXPECT_TRUE(bridge.metaObject()->property(index).isConstant());
  QtCommon::UiDebugLogger* viewer = bridge.debugLogger();
  EXPECT_EQ(bridge.property("debugLogger").value<QtCommon::UiDebugLogger*>(), viewer);
  // The environment's settings file, spoilt after the viewer read it and put back afterwards.
  ASSERT_TRUE(viewer->canEditDebugLogSettings());
  const std::string path = text::UTF16_UTF8(Environment()->DebugLog()->GetLogSettingsPath());
  // Read in binary mode so that the file can be put back byte for byte. The stream is closed when
  // the lambda returns, before the file is truncated.
  const std::string kept = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  // The temporary stream is closed at the end of the statement, so the lone brace is in the file
  // before the viewer tries to save.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "{";
  QSignalSpy errors(&bridge, &Ui::QmlBridge::newErrorAdded);
  // One more than the present level, so that the call is a real change whatever level the
  // environment started with.
  viewer->setDebugLogLevel(viewer->getDebugLogLevel() + 1);
  // The write has to be over before the file is restored. A late one would meet the good file, and
  // the expected failure would not come.
  viewer->WaitForSettingsWrites();
  // An EXPECT and not an ASSERT: an ASSERT would leave the test at once, and the settings file
  // would stay spoilt for later tests. The first ASSERT on the errors comes after the file is
  // back.
  EXPECT_TRUE(test::PumpUntil([&] { return errors.count() == 1; }));
  std::ofstream(path, std::ios::binary | std::ios::trunc) << kept;
  ASSERT_EQ(errors.count(), 1);
  EXPECT_TRUE(errors.at(0).at(1).toString().startsWith("The debug-log settings could not be saved"));
  EXPECT_EQ(errors.at(0).at(2).toInt(), static_cast<int>(Ui::ErrorType::Warning));
}

TEST_F(QmlBridgeTest, StoredProfileIsADeepCopy) {
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  auto mine = test::SimProfile(L"MINE", 5);
  h.Gui().StoreServerConnection(mine);
  ASSERT_TRUE(test::PumpUntil([&] { return h.brain.Get(L"MINE") != nullptr; }));
  // The caller's object changes after it was handed over. The stored title must still be the "sim"
  // it had at that time.
  mine->Title = L"changed after storing";
  const auto stored = AsValue<ServerConnectionValue>(h.brain.Get(L"MINE"));
  EXPECT_NE(stored.get(), mine.get());
  EXPECT_EQ(stored->Title, L"sim");
  // The profile list follows the storage.
  ASSERT_TRUE(test::PumpUntil([&] { return h.Gui().Profiles().findRowById("MINE") >= 0; }));
  // Removal is checked through the profile list, which has to drop the row as it gained it, by
  // following the storage.
  h.Gui().RemoveServerConnection("MINE");
  EXPECT_TRUE(test::PumpUntil([&] { return h.Gui().Profiles().findRowById("MINE") < 0; }));
  // A profile without an id is not stored at all.
  h.Gui().StoreServerConnection(test::SimProfile(L"", 5));
  EXPECT_EQ(h.brain.Get(L""), nullptr);  // the read waits behind any store handed over before it
}

TEST_F(QmlBridgeTest, ProfileEditMergesIntoACopyOfTheStoredOne) {
  auto kept = test::SimProfile(L"KEPT", 5);
  kept->Login = L"operator7";
  kept->ControlAreaCells = {L"ab1", L"", L"ab3"};
  kept->RemoteKp4xxPanels = {{L"dev9", true}};
  test::GuiHarness h({{L"KEPT", kept}});
  ASSERT_TRUE(h.brain.Start());
  struct Case {
    const wchar_t* id;
    const wchar_t* login;  // what the stored profile holds after the edit
    std::vector<std::wstring> cells;
  };
  const Case cases[] = {
      {L"KEPT", L"operator7", {L"ab1", L"", L"ab3"}},  // login, cells and panels stay
      {L"FRESH", L"", {}},                             // none stored: a new profile
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id);
    // Null for FRESH, where nothing is stored yet. The edit then starts from an empty form and the
    // login and cells are expected to be empty.
    const auto before = AsValue<ServerConnectionValue>(h.brain.Get(c.id));
    auto edited = std::make_shared<Ui::ServerConnection>();
    if (before) edited->copyFrom(*before);
    edited->id = QString::fromWCharArray(c.id);
    edited->title = "edited";
    edited->serverIpAddrA2 = "10.0.0.2";
    edited->serverJsonTcpPortB = 15400;
    edited->overriddenRecvDelayMax = 40;
    edited->controllerModeEnabled = true;
    h.Gui().StoreServerConnection(std::shared_ptr<const Ui::ServerConnection>(edited));
    // The const in the pointer handed over does not stop this side from changing the object
    // through its own pointer. The stored title must be the one from the time of the call.
    edited->title = "changed after storing";
    // Compares pointers, not contents: an edit is done when the storage holds another object than
    // before. For FRESH, where the earlier pointer is null, the first value to appear ends the
    // wait.
    ASSERT_TRUE(test::PumpUntil([&] {
      const auto now = AsValue<ServerConnectionValue>(h.brain.Get(c.id));
      return now && now != before;
    }));
    const auto now = AsValue<ServerConnectionValue>(h.brain.Get(c.id));
    EXPECT_EQ(now->Id, c.id);
    EXPECT_EQ(now->Title, L"edited");
    EXPECT_EQ(now->ServerIpAddrA2, L"10.0.0.2");
    EXPECT_EQ(now->ServerJsonTcpPortB, 15400u);
    EXPECT_EQ(now->OverriddenRecvDelayMax, 40u);
    EXPECT_TRUE(now->ControllerModeEnabled);
    EXPECT_EQ(now->Login, c.login);
    EXPECT_EQ(now->ControlAreaCells, c.cells);
    EXPECT_EQ(now->RemoteKp4xxPanels.size(), before ? 1u : 0u);
    // The earlier stored value was never edited in place.
    if (before) {
      EXPECT_EQ(before->Title, L"sim");
    }
  }
  // An edit without an id has no key: nothing is stored.
  h.Gui().StoreServerConnection(std::make_shared<const Ui::ServerConnection>());
  // A null edit is accepted too and, like the one without an id, leaves the storage alone.
  h.Gui().StoreServerConnection(std::shared_ptr<const Ui::ServerConnection>());
  EXPECT_EQ(h.brain.Get(L""), nullptr);
}

// A profile the storage cannot make a value for is not passed as stored: the error list names it.
TEST_F(QmlBridgeTest, ProfileThatCannotBeStoredGoesToTheErrorList) {
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  QSignalSpy errors(&h.Bridge(), &Ui::QmlBridge::newErrorAdded);
  auto value = test::SimProfile(L"LOSTV", 5);
  value->Title = L"Lost value";
  auto edit = std::make_shared<Ui::ServerConnection>();
  edit->id = "LOSTE";
  edit->title = "Lost edit";
  // The builders are registered for the whole process. Without this one the storage cannot make a
  // profile value, so both ways of storing, a ready value and an edit from the form, have to fail
  // and report it.
  Storage::ValueBase::_UnregisterValueBuilder(ServerConnectionTypeId);
  h.Gui().StoreServerConnection(value);
  h.Gui().StoreServerConnection(std::shared_ptr<const Ui::ServerConnection>(edit));
  // The result is kept and asserted only after the builder is back. An ASSERT here would leave the
  // type unregistered for the tests that run later in the same process.
  const bool reported = test::PumpUntil([&] { return errors.count() == 2; });
  // Constructing this object registers the type again. It is static so that it lives on after this
  // test ends.
  static ServerConnectionValue::AutoRegister again;
  ASSERT_TRUE(reported);
  EXPECT_TRUE(errors.at(0).at(1).toString().contains("Lost value"));
  EXPECT_TRUE(errors.at(1).at(1).toString().contains("Lost edit"));
  EXPECT_EQ(h.brain.Get(L"LOSTE"), nullptr);
  EXPECT_EQ(h.brain.Get(L"LOSTV"), nullptr);
}

TEST_F(QmlBridgeTest, PermissionsByRole) {
  test::GuiHarness h;
  Ui::QmlBridge& bridge = h.Bridge();
  struct Case {
    UserRole role;
    std::vector<TolvaneCommon::EUserPermissions> granted;
    const char* permission;
    bool allowed;
  };
  // Voder and Operator hold a known permission without a grant, while Coordinator needs it in the
  // list. A name that is no permission, or an empty one, is refused even to a role that needs no
  // grants.
  const Case cases[] = {
      {UserRole::Voder, {}, "Devices", true},
      {UserRole::Operator, {}, "Devices", true},
      {UserRole::Coordinator, {}, "Devices", false},
      {UserRole::Coordinator, {TolvaneCommon::EUserPermissions::Devices}, "Devices", true},
      {UserRole::Voder, {}, "NoSuchPermission", false},
      {UserRole::Coordinator, {TolvaneCommon::EUserPermissions::Devices}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.permission);
    bridge.setCurrentUserRole(c.role);
    bridge.setCurrentUserPermissions(c.granted);
    EXPECT_EQ(bridge.isCurrentUserPermission(c.permission), c.allowed);
  }
}

TEST_F(QmlBridgeTest, PollStatesDriveServerProperties) {
  test::GuiHarness h;
  Ui::QmlBridge& bridge = h.Bridge();
  QSignalSpy current(&bridge, &Ui::QmlBridge::currentServerChanged);
  QSignalSpy currentState(&bridge, &Ui::QmlBridge::currentServerStateChanged);
  QSignalSpy inactive(&bridge, &Ui::QmlBridge::serverWentIntoInactiveState);
  // Only the two server states are set, and the rest of the poll state keeps its defaults.
  auto state = [](Redundancy::ServicesControl a, Redundancy::ServicesControl b) {
    TolvaneCommon::RestPollState s;
    s.A.ServerState = a;
    s.B.ServerState = b;
    return s;
  };
  using R = Redundancy::ServicesControl;
  // This poll leaves the current server as it was and changes only its state. That is why the
  // server signal stands at 1, not 2, after the next poll.
  bridge.updateRestPollState(state(R::ServicesControlActive, R::ServicesControlStandby));
  EXPECT_EQ(bridge.serverStateA(), 2);
  EXPECT_EQ(bridge.currentServerState(), 2);
  EXPECT_EQ(currentState.count(), 1);
  // Both active: B is not current while A is active; then A alone goes: B current, state stays Active.
  bridge.updateRestPollState(state(R::ServicesControlInactive, R::ServicesControlActive));
  EXPECT_EQ(bridge.currentServer(), 1);
  EXPECT_EQ(current.count(), 1);
  EXPECT_EQ(currentState.count(), 1);
  EXPECT_EQ(inactive.count(), 0);  // no data loaded: no warning
  // Brings A back to Active first, as the warning belongs to the change into inactivity. The last
  // poll then repeats the earlier step with data loaded, and gives one warning that carries 0, the
  // index of A.
  bridge.updateRestPollState(state(R::ServicesControlActive, R::ServicesControlActive));
  bridge.setDataLoaded(true);
  bridge.updateRestPollState(state(R::ServicesControlInactive, R::ServicesControlActive));
  ASSERT_EQ(inactive.count(), 1);
  EXPECT_EQ(inactive.at(0).at(0).toInt(), 0);
}

TEST_F(QmlBridgeTest, LoadingFailureTexts) {
  using K = RestApi::RestClientRequestType;
  // A kind without a text of its own, such as the password change, and a missing kind both get the
  // general text. The optional makes the missing kind a case of its own instead of a reserved
  // number.
  const std::pair<std::optional<K>, const char*> cases[] = {
      {K::Login, "Authentication error"},
      {static_cast<K>(5), "Error loading devices list"},
      {static_cast<K>(63), "Error loading mixer config"},
      {static_cast<K>(67), "Error loading dect config"},
      {K::ChangePasswordRequest, "Loading error"},
      {std::nullopt, "Loading error"},
  };
  for (const auto& [kind, text] : cases) EXPECT_EQ(Ui::QmlBridge::LoadingFailureText(kind), text);
}

TEST_F(QmlBridgeTest, RequestErrorsReachTheFormAndTheErrorList) {
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  Ui::QmlBridge& bridge = h.Bridge();
  QSignalSpy failed(&bridge, &Ui::QmlBridge::requestFailed);
  QSignalSpy passwordDialog(&bridge, &Ui::QmlBridge::changePassExceptReturned);
  QSignalSpy errors(&bridge, &Ui::QmlBridge::newErrorAdded);
  QSignalSpy expired(&bridge, &Ui::QmlBridge::passwordExpired);
  using K = RestApi::RestClientRequestType;
  // Plays a failed request: its id, its kind and the error body go through the brain as one event.
  // The checks below count on the events arriving in the order they were fired.
  auto fire = [&](int id, K kind, RestApi::ServiceException body) {
    h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientRequestError>(id, kind, body));
  };
  fire(1, K::Login, RestApi::ServiceException(L"Bad Request", 400, L""));
  fire(2, K::ChangePasswordRequest, RestApi::ServiceException(L"<b>Weak</b>", 400, L"too short"));
  // An expired password has its own signal and appears neither among the failures nor in the error
  // list.
  fire(3, K::Login, RestApi::ServiceException(RestApi::PasswordExpirationInfo(L"op", true)));
  // Without a status: no answer at all, or an answer the client could not use. The screen that
  // asked hears of both; only the second is an error of the list.
  fire(4, K::Login, RestApi::ServiceException());
  fire(5, K::Login, RestApi::ServiceException(L"The answer is not a session id", 0, L""));
  // Five events end as four failures and one expiry. As request 3 took the other way, the failure
  // at index 2 belongs to request 4 and the one at index 3 to request 5.
  ASSERT_TRUE(test::PumpUntil([&] { return failed.count() == 4 && expired.count() == 1; }));
  EXPECT_EQ(passwordDialog.count(), 1);  // only the password change answers its dialog
  // The dialog receives the detail, not the title. The markup in the title of this answer shows up
  // only in the error list's line.
  EXPECT_EQ(passwordDialog.at(0).at(0).toString(), "too short");
  EXPECT_EQ(failed.at(2).at(0).toInt(), 4);
  EXPECT_EQ(failed.at(2).at(1).toString(), "No answer from the server");
  EXPECT_EQ(failed.at(3).at(1).toString(), "The answer is not a session id");
  // Requests 1, 2 and 5 make up the list. With a status the line reads kind, code and title, and
  // the detail follows after another colon if there is one. Without a status it is the kind and
  // the title only.
  ASSERT_EQ(errors.count(), 3);
  EXPECT_EQ(errors.at(0).at(1).toString(), "Login returned status code 400: Bad Request");
  EXPECT_EQ(errors.at(1).at(1).toString(), "ChangePasswordRequest returned status code 400: <b>Weak</b>: too short");
  EXPECT_EQ(errors.at(2).at(1).toString(), "Login: The answer is not a session id");
  EXPECT_EQ(expired.at(0).at(0).toString(), "op");
}

TEST_F(QmlBridgeTest, ScreenRegionIsCutToTheBytesReceived) {
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  QSignalSpy regions(&h.Bridge(), &Ui::QmlBridge::screenRegionUpdated);
  struct Case {
    std::uint64_t announced;
    std::vector<std::uint8_t> received;
    QVariantList expected;
  };
  // The region is as long as the smaller of the two counts: 10 announced with 3 received gives 3
  // values, 2 announced with 3 received gives 2. Bytes reach QML as signed numbers, so 0x80
  // becomes -128 and 0xff becomes -1.
  const Case cases[] = {
      {10, {1, 0x80, 0xff}, {1, -128, -1}},  // fewer arrived than announced: only those
      {2, {7, 8, 9}, {7, 8}},                // more than announced: the announced ones
      {0, {}, {}},
  };
  for (const Case& c : cases) {
    DeviceScreenData data{L"dev", 1, 0, 8, 16, 8, c.announced, c.received};
    h.brain.brain->FireAsyncEvent(std::make_shared<DeviceScreenEvent>(data));
  }
  // All three events are fired before the loop is pumped, so matching signal i with row i relies
  // on their order being kept.
  ASSERT_TRUE(test::PumpUntil([&] { return regions.count() == 3; }));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(regions.at(i).at(0).toString(), "dev");
    EXPECT_EQ(regions.at(i).at(6).toList(), cases[i].expected) << i;
  }
}

TEST_F(QmlBridgeTest, CurrentUserSetsIdRoleAndPermissions) {
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  Ui::QmlBridge& bridge = h.Bridge();
  // Delivers a user the way a login answer arrives, as received data of the Login kind. A null
  // user is a valid delivery too.
  auto deliver = [&](std::shared_ptr<RestApi::User> user) {
    h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientDataReceived>(
        RestApi::RestClientRequestType::Login, Ev::RestClientDataReceivedResult(user), 7));
  };
  auto coordinator = std::make_shared<RestApi::User>();
  coordinator->Id = L"u-7";
  // The user carries the REST side's role, and the bridge reports its own enumeration as a number,
  // so the check below also covers the conversion between the two.
  coordinator->Role = TolvaneCommon::UserRole::Coordinator;
  coordinator->Permissions = std::vector<TolvaneCommon::EUserPermissions>{TolvaneCommon::EUserPermissions::Devices};
  deliver(coordinator);
  ASSERT_TRUE(test::PumpUntil([&] { return bridge.currentUserId() == "u-7"; }));
  EXPECT_EQ(bridge.currentUserRole(), static_cast<int>(UserRole::Coordinator));
  // Coordinator holds only what is granted, so these two checks show that the user's own list
  // arrived: Devices is in it, Settings is not.
  EXPECT_TRUE(bridge.isCurrentUserPermission("Devices"));
  EXPECT_FALSE(bridge.isCurrentUserPermission("Settings"));
  deliver(nullptr);  // no user: no id, Operator, no permissions
  // The empty id is the sign that the second user was handled. The role is read right after it, so
  // both have to change in the same step.
  ASSERT_TRUE(test::PumpUntil([&] { return bridge.currentUserId().isEmpty(); }));
  EXPECT_EQ(bridge.currentUserRole(), static_cast<int>(UserRole::Operator));
}

TEST_F(QmlBridgeTest, SessionResetClearsTheSession) {
  test::GuiHarness h;
  ASSERT_TRUE(h.brain.Start());
  Ui::QmlBridge& bridge = h.Bridge();
  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientLoggedIn>(L"admin", L"S-1"));
  ASSERT_TRUE(test::PumpUntil([&] { return bridge.loggedIn(); }));
  EXPECT_EQ(bridge.loginUserName(), "admin");
  EXPECT_EQ(bridge.sessionId(), "S-1");
  // Data and role are set by hand to values that differ from the cleared ones. Voder is used
  // because Operator is what the reset leaves, and would prove nothing.
  bridge.setDataLoaded(true);
  bridge.setCurrentUserRole(UserRole::Voder);
  h.brain.brain->FireAsyncEvent(std::make_shared<Ev::RestClientSessionResetEvent>());
  // Only the login flag is awaited. The other values are read without pumping, so the reset has to
  // clear them together with it.
  ASSERT_TRUE(test::PumpUntil([&] { return !bridge.loggedIn(); }));
  EXPECT_FALSE(bridge.dataLoaded());
  EXPECT_TRUE(bridge.sessionId().isEmpty());
  EXPECT_EQ(bridge.currentUserRole(), static_cast<int>(UserRole::Operator));
}

}  // namespace
