// The Servers tab and the Trunks tab of the real console against the demo intercom, the screens
// made in an engine of their own over the console's objects: the demo pair is shown, switching B
// to active sends the request and the polled state follows, the statistics page fills for both
// servers; a trunk is created and appears from its notification, is edited and deleted.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSignalSpy>
#include <memory>
#include <string>

#include "ScreenEngine.h"
#include "UiTestSupport.h"
#include "ui/QmlBridge.h"
#include "ui/UiQmlModule.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/settings/TrunksModel.h"

namespace {

using namespace TolVoder;

// What the screens ask of the main window.
const char* const kWindowParts = R"(
import QtQuick
QtObject {
    property var generalSettings: null
    property var contentItem: null
    property int waits: 0
    signal navigateToDeviceTabAreaRequested(string id)
    function isActiveOrStandby(state) { return state === 1 || state === 2 }
    function startWaitCurrentServerChanged() { ++waits }
    function stringListToColumnRolesList(names) { return [] }
    function columnRolesListToStringList(roles) { return [] }
}
)";

const char* const kScreens = R"(
import QtQuick
import voder.gui
Window {
    width: 1600; height: 900; visible: true
    property alias servers: servers
    property alias trunks: trunks
    ServerStateTabArea { id: servers; width: 800; height: 900; isCurrent: true }
    TrunksTabArea { id: trunks; x: 800; width: 800; height: 900; isCurrent: true }
}
)";

class Screens : public test::ScreenEngine {
 public:
  explicit Screens(test::LoggedInDemo& h)
      : ScreenEngine(h, kWindowParts, kScreens, [&h](QQmlContext& root) {
          root.setContextProperty("_server_metrics_source", &h.Gui().ServerMetrics());
          root.setContextProperty("_trunks_model", &h.Gui().Trunks());
          root.setContextProperty("_dev_abo_slot_tree_model", &h.Gui().DataManager().DevAboSlotTree());
        }) {}
};

// By object name among the object children and the visual children (pages made by loaders and
// repeaters are visual children only).
QObject* Child(QObject* root, const char* name) {
  if (root == nullptr) return nullptr;
  if (QObject* found = root->findChild<QObject*>(QString::fromLatin1(name))) return found;
  QList<QObject*> next = root->children();
  if (auto* item = qobject_cast<QQuickItem*>(root))
    for (QQuickItem* child : item->childItems()) next.append(child);
  for (QObject* child : next) {
    if (child->objectName() == QLatin1String(name)) return child;
  }
  for (QObject* child : next) {
    auto* item = qobject_cast<QQuickItem*>(child);
    if (item == nullptr) continue;
    for (QQuickItem* grand : item->childItems()) {
      if (grand->objectName() == QLatin1String(name)) return grand;
      if (QObject* found = Child(grand, name)) return found;
    }
  }
  return nullptr;
}
QString Text(QObject* root, const char* group, const char* field) {
  QObject* item = Child(Child(root, group), field);
  return item ? item->property("text").toString() : QStringLiteral("<none>");
}
QVariant Call(QObject* object, const char* function, const QVariant& arg = {}) {
  QVariant result;
  const bool called =
      arg.isValid() ? QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, arg))
                    : QMetaObject::invokeMethod(object, function, Q_RETURN_ARG(QVariant, result));
  EXPECT_TRUE(called) << function;
  return result;
}
QObject* Obj(const QVariant& value) { return value.value<QObject*>(); }
QString ShownTrunk(QObject* trunks) {
  QObject* trunk = Obj(trunks->property("currentTrunk"));
  if (!trunk || !trunk->property("valid").toBool()) return {};
  return Obj(trunk->property("dataObj"))->property("uniqueId").toString();
}

// Logged in with the demo's two trunks listed, the screens made and the first trunk shown.
void ShowTrunks(test::LoggedInDemo& h, std::unique_ptr<Screens>& screens, QObject*& trunks) {
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  ASSERT_TRUE(test::PumpUntil([&] { return h.Gui().Trunks().rowCount() == 2; }));
  screens = std::make_unique<Screens>(h);
  trunks = screens->Item("trunks");
  ASSERT_NE(trunks, nullptr);
  ASSERT_TRUE(test::PumpUntil([&] { return !ShownTrunk(trunks).isEmpty(); }));
}

TEST(ServerScreensEndToEnd, TheDemoPairSwitchesBToActiveAndTheStatisticsFill) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  Screens screens(h);
  QObject* servers = screens.Item("servers");
  ASSERT_NE(servers, nullptr);
  Ui::QmlBridge& bridge = h.Bridge();
  ASSERT_TRUE(test::PumpUntil([&] { return bridge.serverStateA() == 2 && bridge.serverStateB() == 1; }));

  // The polled configuration of both servers reaches their groups.
  ASSERT_TRUE(test::PumpUntil([&] {
    return !Text(servers, "serverGroupA", "buildVersion").isEmpty() &&
           !Text(servers, "serverGroupB", "buildVersion").isEmpty();
  }));
  EXPECT_EQ(Text(servers, "serverGroupA", "operationState"), "Active");
  EXPECT_EQ(Text(servers, "serverGroupB", "operationState"), "Standby");
  EXPECT_EQ(Text(servers, "serverGroupA", "reduRole"), "A");
  EXPECT_FALSE(Text(servers, "serverGroupA", "ipAddrs").isEmpty());

  // B to Active: the request goes after the event, the polled state follows.
  QObject* box = Child(Child(servers, "serverGroupB"), "stateBox");
  ASSERT_NE(box, nullptr);
  box->setProperty("currentIndex", 1);
  ASSERT_TRUE(QMetaObject::invokeMethod(box, "activated", Q_ARG(int, 1)));
  EXPECT_EQ(screens.parts->property("waits").toInt(), 1);
  const auto sent = [&] {
    for (const auto& request : h.demo.Rest().Requests())
      if (request.method == "PUT" && request.body.find("\"Active\"") != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(test::PumpUntil(sent));
  ASSERT_TRUE(test::PumpUntil([&] { return bridge.serverStateB() == 2; }));
  ASSERT_TRUE(test::PumpUntil([&] { return Text(servers, "serverGroupB", "operationState") == "Active"; }));

  // The statistics page: both servers asked and their texts shown.
  QSignalSpy textA(&h.Gui().ServerMetrics(), &Ui::ServerMetricsSource::serverACoreStatisticsChanged);
  QSignalSpy textB(&h.Gui().ServerMetrics(), &Ui::ServerMetricsSource::serverBCoreStatisticsChanged);
  Call(servers->property("tabBar").value<QObject*>(), "checkSetCurrentIndex", 1);
  ASSERT_TRUE(test::PumpUntil([&] { return textA.count() >= 1 && textB.count() >= 1; }));
  QObject* stats = Child(servers, "serversStatsArea");
  ASSERT_NE(stats, nullptr);
  for (const char* column : {"statsColumnA", "statsColumnB"}) {
    QObject* side = Child(stats, column);
    ASSERT_NE(side, nullptr) << column;
    if (side->property("active").toBool()) {
      EXPECT_TRUE(side->property("server_stats").toString().startsWith("CPU load")) << column;
    }
  }
  EXPECT_TRUE(Child(stats, "statsColumnB")->property("active").toBool());
}

TEST(ServerScreensEndToEnd, ATrunkIsCreatedFollowedEditedAndDeleted) {
  test::LoggedInDemo h;
  std::unique_ptr<Screens> screens;
  QObject* trunks = nullptr;
  ASSERT_NO_FATAL_FAILURE(ShowTrunks(h, screens, trunks));
  Ui::TrunksModel& model = h.Gui().Trunks();

  // Create: the blank trunk with an identifier, sent, then shown once the notification adds it.
  Call(trunks, "setInTrunkCreationMode", true);
  QObject* blank = Obj(trunks->property("currentTrunk"));
  ASSERT_NE(blank, nullptr);
  Obj(blank->property("dataObj"))->setProperty("uniqueId", "trunk-e2e");
  ASSERT_TRUE(Call(trunks, "createTrunk").toBool());
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 3 && ShownTrunk(trunks) == "trunk-e2e"; }));

  // Edit: the partner's address through the shown object, applied, back from the server.
  QObject* shown = Obj(trunks->property("currentTrunk"));
  QObject* partner = Obj(Obj(shown->property("dataObj"))->property("sideY"));
  partner->setProperty("aServerIpAddr0", "172.16.9.9");
  ASSERT_TRUE(trunks->property("modified").toBool());
  ASSERT_TRUE(Call(trunks, "applyChanges").toBool());
  const auto changeSent = [&] {
    for (const auto& request : h.demo.Rest().Requests())
      if (request.method == "PUT" && request.body.find("172.16.9.9") != std::string::npos) return true;
    return false;
  };
  ASSERT_TRUE(test::PumpUntil(changeSent));
  // Back from the server: the entry itself holds the address (the object's edits dropped to see it).
  ASSERT_TRUE(test::PumpUntil([&] {
    Ui::TrunkStateObject* object = model.getObject(QStringLiteral("trunk-e2e"));
    if (object == nullptr) return false;
    object->resetChanges();
    return object->dataObj()->sideY()->aServerIpAddr0() == "172.16.9.9";
  }));

  // Delete through the confirmation's action: the row goes with the notification.
  QObject* dialog = Child(trunks, "trunkDeleteDialog");
  ASSERT_NE(dialog, nullptr);
  dialog->setProperty("trunk", QVariant::fromValue(shown));
  ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "accepted"));
  ASSERT_TRUE(test::PumpUntil([&] { return model.rowCount() == 2; }));
  EXPECT_EQ(model.getTrunkObjectPtrById("trunk-e2e"), 0u);
}

// Refused by the server: each refusal is listed, the rows change only with notifications, and
// what was typed into the shown trunk stays.
TEST(ServerScreensEndToEnd, ARefusedTrunkRequestIsListedAndKeepsWhatWasTyped) {
  test::LoggedInDemo h;
  std::unique_ptr<Screens> screens;
  QObject* trunks = nullptr;
  ASSERT_NO_FATAL_FAILURE(ShowTrunks(h, screens, trunks));
  Ui::TrunksModel& model = h.Gui().Trunks();
  const QString id = ShownTrunk(trunks);
  QSignalSpy errors(&h.Bridge(), &Ui::QmlBridge::newErrorAdded);

  // A change refused: the edit stays in the shown trunk, the row and the entry keep the server's
  // values.
  test::RefuseOnce(h.demo, "PUT", "/api/trunk", "address taken");
  QObject* shown = Obj(trunks->property("currentTrunk"));
  QObject* partner = Obj(Obj(shown->property("dataObj"))->property("sideY"));
  const QString before = partner->property("aServerIpAddr0").toString();
  partner->setProperty("aServerIpAddr0", "172.16.7.7");
  ASSERT_TRUE(Call(trunks, "applyChanges").toBool());
  ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, "400") >= 1; })) << test::ErrorTexts(errors);
  EXPECT_EQ(ShownTrunk(trunks), id);
  EXPECT_EQ(Obj(trunks->property("currentTrunk")), shown);
  EXPECT_EQ(partner->property("aServerIpAddr0").toString(), "172.16.7.7");
  EXPECT_EQ(model.rowCount(), 2);
  QMetaObject::invokeMethod(shown, "resetChanges");
  EXPECT_EQ(partner->property("aServerIpAddr0").toString(), before) << "the entry kept the server's address";

  // A create refused: nothing is added, and the next Add shows what was typed.
  test::RefuseOnce(h.demo, "POST", "/api/trunk", "no free channels");
  Call(trunks, "setInTrunkCreationMode", true);
  QObject* blank = Obj(trunks->property("currentTrunk"));
  ASSERT_NE(blank, nullptr);
  Obj(blank->property("dataObj"))->setProperty("uniqueId", "trunk-refused");
  ASSERT_TRUE(Call(trunks, "createTrunk").toBool());
  ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, "400") >= 2; })) << test::ErrorTexts(errors);
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.getTrunkObjectPtrById("trunk-refused"), 0u);
  Call(trunks, "setInTrunkCreationMode", true);
  EXPECT_EQ(Obj(Obj(trunks->property("currentTrunk"))->property("dataObj"))->property("uniqueId").toString(),
            "trunk-refused");
}

}  // namespace
