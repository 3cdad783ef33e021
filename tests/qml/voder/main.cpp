// The Qt Quick Test program of the console's module "voder.gui": both modules registered, the
// context properties the controls read (`_debug` false, as in the delivered console), the
// screenshot taker, a hook that changes a context property, the locale or the interface language
// for a test or types keys into a window, and the device tree of the REST fixture's devices as
// the data manager publishes it (`_dev_abo_slot_tree_model`, over the shared fake device source),
// and a small table source with the real sort and filter proxy over it (`_table_source`,
// `_table_proxy`), and a metrics source of canned cells (`_metrics_source`), and the four log
// tables with a small answer each
// (`_audit_model`, `_logs_model`, `_statistics_model`, `_system_log_model`) with the event-log
// service they ask (`_log_service`, HTTPS on 127.0.0.1), the settings pages' models over a
// recording REST client (`_settings_models`, `_users_model`, `_mail_server_model`,
// `_interchannel_echo_canceller_config_model`), the server
// screens' statistics source (`_server_metrics_source`) and the real trunks model over a recording
// client (`_trunks_model`, fed and read through `_trunks`; the demo's trunks with `loadDemo`), and
// the real server metrics source over the demo's statistics (`_demo_server_statistics`, for the
// shots), the automation tab's list model and GPIO table (`_automation`,
// `_automation_state_machine_model`, `_gpio_model`). The program's Fusion style; the C locale
// unless a test sets another; stored preferences in the program's temporary folder, which a test
// can empty, read and fill (`_context`). The editable objects of a device, its first abonent and a
// connection member on that abonent's key, over their own entries, or of another fixture device
// and its first abonent (`_canned_objects`). Real
// state-machine objects over the demo's devices, connections and automation capabilities, with a
// recording editor (`_state_machines`). The real data manager over the REST fixture's devices with
// the operator's canned groups and layouts and a recording REST client (`_icom_data_manager`, fed
// and read through `_operator`; its connections tree `_icom_conns_tree_model`, fed by `loadConnections`),
// with the control cells over it and a stored list in memory
// (`_control_model`), the managed panels with theirs (`_remote_kp4xx_model`) and the group and
// layout lists attached to it (`_matrix_group_model`, `_matrix_group_sort_model`,
// `_matrix_layouts_model`). A second data manager over a small mix of enabled, disabled, connected
// and disconnected devices for the devices tab, with the server's device notices (`_devices`).
// The sine-detector page's model as a stand-in with rows and calls a test reads
// (`_sinus_detector_model`).
#include <QtQuickTest/quicktest.h>
#include <gtest/gtest.h>  // before cpprest, whose U() macro it would meet
#include <QFile>
#include <QJSValue>
#include <QKeySequence>
#include <QLocale>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "AutomationStandIn.h"
#include "DevicesStandIn.h"
#include "LogServiceStandIn.h"
#include "OperatorStandIn.h"
#include "ServerScreensStandIns.h"
#include "SettingsModelsStandIn.h"
#include "SinusDetectorStandIn.h"
#include "StateMachineStandIn.h"
#include "TableSource.h"
#include "rest/Device.h"
#include "rest/EventLogRecords.h"
#include "rest/RestHelper.h"
#include "support/Screenshots.h"
#include "ui/QmlBridge.h"
#include "ui/UiQmlModule.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/EntryBuilders.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/fakes/FakeDeviceSources.h"
#include "ui/data/fakes/FakeUiData.h"
#include "ui/diagnostics/FakeMetricsSource.h"
#include "ui/logs/AuditModel.h"
#include "ui/logs/LogsModel.h"
#include "ui/logs/StatisticsModel.h"
#include "ui/logs/SystemLogModel.h"
#include "ui/models/DevAboSlotTreeModel.h"
#include "uicommon/InterfaceCatalogues.h"

namespace {

class ContextHook : public QObject {
  Q_OBJECT

 public:
  explicit ContextHook(QQmlEngine* engine) : m_engine(engine) {}
  Q_INVOKABLE void set(const QString& name, const QVariant& value) {
    m_engine->rootContext()->setContextProperty(name, value);
  }
  // The application's locale, as the interface language sets it ("" returns to the C locale).
  Q_INVOKABLE void setLocale(const QString& name) {
    QLocale::setDefault(name.isEmpty() ? QLocale::c() : QLocale(name));
  }
  // The interface language as the bridge switches it: its catalogues ("" or "en_US": none), then
  // the engine's retranslation; gives the catalogues that could not be loaded.
  Q_INVOKABLE QStringList setUiLanguage(const QString& name) {
    QStringList missing;
    if (name.isEmpty() || name == QLatin1String("en_US")) m_catalogues.Remove();
    else missing = m_catalogues.Install(name);
    m_engine->retranslate();
    return missing;
  }
  // The stored preferences file as a first start finds it (none), what it holds, and a value
  // put there as an earlier run would have left it.
  Q_INVOKABLE void clearSettings() {
    QSettings settings;
    settings.clear();
    settings.sync();
  }
  Q_INVOKABLE QStringList storedKeys(const QString& group) {
    QSettings settings;
    settings.beginGroup(group);
    return settings.childKeys();
  }
  Q_INVOKABLE QVariant storedValue(const QString& group, const QString& key) {
    return QSettings().value(group + "/" + key);
  }
  // A key sequence typed into a window as the platform delivers it, through the shortcut map (a
  // test's own key clicks go to its window's items and never reach another window's shortcuts).
  Q_INVOKABLE void typeSequence(QObject* target, const QString& sequence) {
    if (auto* window = qobject_cast<QWindow*>(target)) QTest::keySequence(window, QKeySequence(sequence));
  }
  // The bridge's text of a key press, for the bridge fakes.
  Q_INVOKABLE QString keyToString(int key, int modifiers) {
    return TolVoder::Ui::QmlBridge::keyToString(key, modifiers);
  }
  // A file an export wrote, as UTF-8 text ("" when it cannot be read).
  Q_INVOKABLE QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  Q_INVOKABLE void setStoredValue(const QString& group, const QString& key, const QJSValue& value) {
    QSettings settings;
    settings.setValue(group + "/" + key, value.toVariant());
    settings.sync();
  }

 private:
  QQmlEngine* m_engine;
  TolvaneCommon::Ui::InterfaceCatalogues m_catalogues;
};

// The REST fixture's devices behind the fake source, and the tree the data manager makes over them.
// `insertDevice` and `removeDevice` change the list at run time with the notifications in the
// data manager's order; a test that inserts removes again, as the other files share the tree.
class FixtureDeviceTree : public QObject {
  Q_OBJECT

 public:
  FixtureDeviceTree() {
    using namespace TolVoder::Ui;
    std::ifstream in(IC_REST_FIXTURES "/devices.json");
    std::stringstream text;
    text << in.rdbuf();
    records = RestHelper::JsonStringToVector<RestApi::Device>(text.str());
    for (const auto& rest : records) source.AppendDevice(test::FakeDeviceSource::MakeDevice(rest));
    model = std::make_unique<DevAboSlotTreeModel>(source);
    // Every entry role by name, as the data manager names them (the search menu's rows read them).
    std::vector<Role> roles;
    for (int role = static_cast<int>(Role::EntryPtr); role <= static_cast<int>(Role::DeviceDiagTestState); ++role)
      roles.push_back(static_cast<Role>(role));
    model->SetRoles(roles);
    model->SetColumnHeaders(
        {{static_cast<int>(Role::TreeTitleOrId), "Name", "N"}, {static_cast<int>(Role::DeviceTitle), "Device", "D"}});
  }

  // A copy of the fixture device `copyOf` (with its abonents, renamed after the new id) put at
  // `row`; false when the copy's record is unknown, the id is taken or the row is out of range.
  Q_INVOKABLE bool insertDevice(int row, const QString& copyOf, const QString& id, const QString& title) {
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const RestApi::Device& rest) { return rest.Id == copyOf.toStdWString(); });
    if (found == records.end() || source.GetDeviceEntryById(id) != nullptr || row < 0 ||
        static_cast<std::size_t>(row) > source.devices.size())
      return false;
    RestApi::Device rest = *found;
    rest.Id = id.toStdWString();
    rest.Title = title.toStdWString();
    int n = 0;
    for (RestApi::Abonent& abonent : rest.Abonents) {
      abonent.Id = rest.Id + L"." + std::to_wstring(++n);
      abonent.DeviceId = rest.Id;
    }
    model->OnBeginInsertDevice(row);
    source.InsertDevice(static_cast<std::size_t>(row), test::FakeDeviceSource::MakeDevice(rest));
    model->OnEndInsertRows();
    return true;
  }
  Q_INVOKABLE bool removeDevice(const QString& id) {
    const TolVoder::Ui::DeviceEntry* device = source.GetDeviceEntryById(id);
    if (device == nullptr) return false;
    const std::size_t row = device->index;
    model->OnBeginRemoveDevice(static_cast<int>(row));
    source.RemoveDevice(row);
    model->OnEndRemoveRows();
    return true;
  }

  std::vector<RestApi::Device> records;
  test::FakeDeviceSource source;
  std::unique_ptr<TolVoder::Ui::DevAboSlotTreeModel> model;
};

// A key panel with its abonents and a connection whose first member is on the first abonent's
// key, and their objects as QML edits them; `make` builds them afresh, `destroyEntries` takes the
// entries away (the objects stay, invalid, until the next `make` or the end).
class CannedObjects : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* device READ device NOTIFY made)
  Q_PROPERTY(QObject* abonent READ abonent NOTIFY made)
  Q_PROPERTY(QObject* member READ member NOTIFY made)

 public:
  ~CannedObjects() override { Drop(); }
  QObject* device() const { return m_device; }
  QObject* abonent() const { return m_abonent; }
  QObject* member() const { return m_member; }
  // The change requests the objects have sent, oldest first: name and JSON body. A change with
  // nothing written is not sent (no request id).
  Q_INVOKABLE QVariantList changes() const {
    QVariantList list;
    for (const auto& change : m_editor.changes)
      if (change.id >= 0)
        list.append(QVariantMap{{"name", change.name}, {"json", QString::fromStdString(change.json)}});
    return list;
  }

  Q_INVOKABLE void make() {
    Drop();
    m_deviceEntry = test::MakeDevice(test::FixtureDevice(test::FixtureDevices(), L"KP408-7"));
    const auto connections = test::FixtureConnections();
    m_connectionEntry = test::MakeConnection(connections[0]);
    TolVoder::Ui::IcomAbonentEntry& member = m_connectionEntry->members[0];
    test::LinkMember(m_deviceEntry->abonents.front(), member, TolvaneCommon::Ui::IntercomIoMode::Io);
    member.intercomInfo->info.SetFrom(connections[0].Abonents[0]);
    // The partner on the second abonent, so that the member offers its modes.
    test::LinkMember(m_deviceEntry->abonents[1], m_connectionEntry->members[1], TolvaneCommon::Ui::IntercomIoMode::Io);
    m_device = Kept(m_deviceEntry->GetObject(m_editor));
    m_abonent = Kept(m_deviceEntry->abonents.front().GetObject(m_editor));
    m_member = Kept(member.GetObject(m_editor));
    emit made();
  }
  // Another fixture device and its first abonent, without the connection.
  Q_INVOKABLE void makeDevice(const QString& device_id) {
    Drop();
    m_deviceEntry = test::MakeDevice(test::FixtureDevice(test::FixtureDevices(), device_id.toStdWString()));
    m_device = Kept(m_deviceEntry->GetObject(m_editor));
    if (!m_deviceEntry->abonents.empty()) m_abonent = Kept(m_deviceEntry->abonents.front().GetObject(m_editor));
    emit made();
  }
  Q_INVOKABLE void destroyEntries() {
    m_connectionEntry.reset();
    m_deviceEntry.reset();
  }

 signals:
  void made();

 private:
  // Owned here, so the engine's collector leaves them alone.
  template <class T>
  T* Kept(T* object) {
    object->setParentObject(this);
    return object;
  }
  void Drop() {
    destroyEntries();
    for (QObject* object :
         {static_cast<QObject*>(m_device), static_cast<QObject*>(m_abonent), static_cast<QObject*>(m_member)})
      delete object;
    m_device = nullptr;
    m_abonent = nullptr;
    m_member = nullptr;
  }

  test::FakeUiDataEditor m_editor;
  std::unique_ptr<TolVoder::Ui::DeviceEntry> m_deviceEntry;
  std::unique_ptr<TolVoder::Ui::IcomConnectionEntry> m_connectionEntry;
  TolVoder::Ui::DeviceObject* m_device = nullptr;
  TolVoder::Ui::AbonentObject* m_abonent = nullptr;
  TolVoder::Ui::IcomAbonentObject* m_member = nullptr;
};

class Setup : public QObject {
  Q_OBJECT

 public slots:
  void applicationAvailable() {
    QQuickStyle::setStyle("Fusion");  // the program's style
    // The window's stored preferences go to the program's own folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + "/settings");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QCoreApplication::setOrganizationName("ic-qml-tests");
    QCoreApplication::setApplicationName("test_qml_voder");
    QLocale::setDefault(QLocale::c());
    m_deviceTree = std::make_unique<FixtureDeviceTree>();  // entries and models once the application exists
    m_canned = std::make_unique<CannedObjects>();
    // Title, type, status and streams, for the kit's tables.
    m_table = std::make_unique<test::TableFixture>(TolVoder::Ui::ColumnHeaders{
        {277, "Name", "Name"}, {290, "Device type", "Type"}, {300, "Status", "State"}, {301, "Streams", "Streams"}});
  }
  void qmlEngineAvailable(QQmlEngine* engine) {
    TolVoder::Ui::PrepareQmlEngine(*engine);
    m_hook = std::make_unique<ContextHook>(engine);
    QQmlContext* root = engine->rootContext();
    root->setContextProperty("_debug", false);
    root->setContextProperty("_context", m_hook.get());
    root->setContextProperty("_screenshots", &m_shots);
    root->setContextProperty("_dev_abo_slot_tree_model", m_deviceTree->model.get());
    root->setContextProperty("_device_tree_source", m_deviceTree.get());
    root->setContextProperty("_canned_objects", m_canned.get());
    // Where tests write files (exports); removed with the program.
    root->setContextProperty("_test_dir", m_dir.path());
    root->setContextProperty("_table_source", &m_table->source);
    root->setContextProperty("_table_proxy", &m_table->proxy);
    root->setContextProperty("_metrics_source", &m_metrics);
    // The logging tab's tables with a small answer each, as the controller publishes them.
    m_audit = std::make_unique<TolVoder::Ui::AuditModel>();
    m_logs = std::make_unique<TolVoder::Ui::LogsModel>();
    m_statistics = std::make_unique<TolVoder::Ui::StatisticsModel>();
    m_systemLog = std::make_unique<TolVoder::Ui::SystemLogModel>(TolVoder::Ui::LogErrorReporter());
    m_audit->setJsonData(R"({"Logs":[{"EventTimestamp":"2024/03/05 07:08:09.000","AuthorUserName":"root",)"
                         R"("WorkstationId":"w","Succeeded":true,"Reason":"ok"}]})");
    m_logs->setJsonData(R"({"Logs":[{"Abonent":{"Title":"A"},"VariableType":"GPI0","VariableValue":"1"}]})");
    m_statistics->setJsonData(R"({"ConnectionStatistics":[{"ConnectionId":"c1","ActiveTimeS":3725}]})");
    m_systemLog->setJsonData(R"({"Logs":[{"ServerRole":"A","Message":"a","Level":1},)"
                             R"({"ServerRole":"B","Message":"b","Level":4},{"ServerRole":"A","Message":"c"}]})");
    root->setContextProperty("_audit_model", m_audit.get());
    root->setContextProperty("_logs_model", m_logs.get());
    root->setContextProperty("_statistics_model", m_statistics.get());
    root->setContextProperty("_system_log_model", m_systemLog.get());
    // The event-log query service they ask, named by the statistics model's service list.
    m_logService = std::make_unique<test::LogServiceStandIn>(QStringLiteral(IC_LOG_FIXTURES));
    auto services = std::make_shared<std::vector<RestApi::EventLogQueryServiceConfig>>();
    RestApi::EventLogQueryServiceConfig service;
    service.Url = m_logService->url().toStdWString();
    services->push_back(service);
    m_statistics->requestLoggingServices(services);
    root->setContextProperty("_log_service", m_logService.get());
    // The tables report to the error list as the controller wires them: here, to the stand-in.
    const TolVoder::Ui::LogErrorReporter report =
        [service = m_logService.get()](const QString& text, TolVoder::Ui::ErrorType) { service->Report(text); };
    for (TolVoder::Ui::LogTableModel* model : std::initializer_list<TolVoder::Ui::LogTableModel*>{
             m_audit.get(), m_logs.get(), m_statistics.get(), m_systemLog.get()})
      model->setErrorReporter(report);
    // The settings pages' real models over the recording client.
    m_settingsModels = std::make_unique<test::SettingsModelsStandIn>();
    root->setContextProperty("_settings_models", m_settingsModels.get());
    root->setContextProperty("_users_model", m_settingsModels->users());
    root->setContextProperty("_mail_server_model", m_settingsModels->mailServers());
    root->setContextProperty("_interchannel_echo_canceller_config_model", m_settingsModels->echoCanceller());
    root->setContextProperty("_server_metrics_source", &m_serverMetrics);
    m_operator = std::make_unique<test::OperatorStandIn>();
    root->setContextProperty("_operator", m_operator.get());
    root->setContextProperty("_icom_data_manager", m_operator->manager());
    root->setContextProperty("_icom_conns_tree_model", m_operator->connectionsTree());
    root->setContextProperty("_control_model", m_operator->cells());
    root->setContextProperty("_remote_kp4xx_model", m_operator->panels());
    root->setContextProperty("_matrix_group_model", m_operator->groups());
    root->setContextProperty("_matrix_group_sort_model", m_operator->sortedGroups());
    root->setContextProperty("_matrix_layouts_model", m_operator->layouts());
    m_trunks = std::make_unique<test::TrunksStandIn>();
    root->setContextProperty("_trunks", m_trunks.get());
    root->setContextProperty("_trunks_model", &m_trunks->model);
    // The automation tab's real list model and GPIO table over fakes and a recording client.
    m_automation = std::make_unique<test::AutomationStandIn>();
    root->setContextProperty("_automation", m_automation.get());
    root->setContextProperty("_automation_state_machine_model", &m_automation->machines);
    root->setContextProperty("_gpio_model", &m_automation->gpio);
    m_demoStatistics = std::make_unique<test::DemoServerStatistics>();
    root->setContextProperty("_demo_server_statistics", m_demoStatistics.get());
    m_stateMachines = std::make_unique<test::StateMachineStandIn>();
    root->setContextProperty("_state_machines", m_stateMachines.get());
    m_devices = std::make_unique<test::DevicesStandIn>();
    root->setContextProperty("_devices", m_devices.get());
    root->setContextProperty("_sinus_detector_model", &m_sinusDetectors);
  }
  // The hook's translators go while the application that holds them is still there.
  void cleanupTestCase() { m_hook.reset(); }

 private:
  std::unique_ptr<ContextHook> m_hook;
  test::ScreenshotTaker m_shots;
  std::unique_ptr<FixtureDeviceTree> m_deviceTree;
  std::unique_ptr<CannedObjects> m_canned;
  QTemporaryDir m_dir;
  std::unique_ptr<test::TableFixture> m_table;
  test::FakeMetricsSource m_metrics;
  std::unique_ptr<TolVoder::Ui::AuditModel> m_audit;
  std::unique_ptr<TolVoder::Ui::LogsModel> m_logs;
  std::unique_ptr<TolVoder::Ui::StatisticsModel> m_statistics;
  std::unique_ptr<TolVoder::Ui::SystemLogModel> m_systemLog;
  std::unique_ptr<test::LogServiceStandIn> m_logService;
  std::unique_ptr<test::SettingsModelsStandIn> m_settingsModels;
  test::SinusDetectorStandIn m_sinusDetectors;
  test::ServerMetricsStandIn m_serverMetrics;
  std::unique_ptr<test::TrunksStandIn> m_trunks;
  std::unique_ptr<test::DemoServerStatistics> m_demoStatistics;
  std::unique_ptr<test::StateMachineStandIn> m_stateMachines;
  std::unique_ptr<test::AutomationStandIn> m_automation;
  std::unique_ptr<test::OperatorStandIn> m_operator;
  std::unique_ptr<test::DevicesStandIn> m_devices;
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(voder, Setup)

#include "main.moc"
