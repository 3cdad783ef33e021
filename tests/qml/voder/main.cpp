// The Qt Quick Test program of the console's module "voder.gui": both modules registered, the
// context properties the controls read (`_debug` false, as in the delivered console), the
// screenshot taker, a hook that changes a context property or the locale for a test, and the
// device tree of the REST fixture's devices as the data manager publishes it
// (`_dev_abo_slot_tree_model`, over the shared fake device source), and a small table source with
// the real sort and filter proxy over it (`_table_source`, `_table_proxy`). The program's Fusion style;
// the C locale unless a test sets another.
#include <QtQuickTest/quicktest.h>
#include <QLocale>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QVariant>
#include <fstream>
#include <sstream>

#include "TableSource.h"
#include "rest/Device.h"
#include "rest/RestHelper.h"
#include "support/Screenshots.h"
#include "ui/UiQmlModule.h"
#include "ui/data/fakes/FakeDeviceSources.h"
#include "ui/models/DevAboSlotTreeModel.h"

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

 private:
  QQmlEngine* m_engine;
};

// The REST fixture's devices behind the fake source, and the tree the data manager makes over them.
struct FixtureDeviceTree {
  FixtureDeviceTree() {
    using namespace TolVoder::Ui;
    std::ifstream in(IC_REST_FIXTURES "/devices.json");
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& rest : RestHelper::JsonStringToVector<RestApi::Device>(text.str()))
      source.AppendDevice(test::FakeDeviceSource::MakeDevice(rest));
    model = std::make_unique<DevAboSlotTreeModel>(source);
    model->SetRoles({Role::TreeTitleOrId, Role::DeviceTitle});
    model->SetColumnHeaders(
        {{static_cast<int>(Role::TreeTitleOrId), "Name", "N"}, {static_cast<int>(Role::DeviceTitle), "Device", "D"}});
  }

  test::FakeDeviceSource source;
  std::unique_ptr<TolVoder::Ui::DevAboSlotTreeModel> model;
};

class Setup : public QObject {
  Q_OBJECT

 public slots:
  void applicationAvailable() {
    QQuickStyle::setStyle("Fusion");  // the program's style
    QLocale::setDefault(QLocale::c());
    m_deviceTree = std::make_unique<FixtureDeviceTree>();  // entries and models once the application exists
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
    root->setContextProperty("_table_source", &m_table->source);
    root->setContextProperty("_table_proxy", &m_table->proxy);
  }

 private:
  std::unique_ptr<ContextHook> m_hook;
  test::ScreenshotTaker m_shots;
  std::unique_ptr<FixtureDeviceTree> m_deviceTree;
  std::unique_ptr<test::TableFixture> m_table;
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(voder, Setup)

#include "main.moc"
