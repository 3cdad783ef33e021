// The settings tab over the real console's bridge and models against the demo intercom
// in-process: after login the Administration page lists the demo's accounts; a rename typed into
// the user form and applied reaches the server as a change without a password, and the server's
// notification brings the new name into the table and the form.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "ui/QmlBridge.h"
#include "ui/UiQmlModule.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/settings/MailServersModel.h"
#include "ui/settings/ServerConnectionsModel.h"
#include "ui/settings/UsersModel.h"

namespace {

using namespace TolVoder;

// The tab in a window that stands in for the main window: its preferences and password policy
// flags, and a few helpers that act as the user would on the Administration page.
const char* const kOwner = R"(
import QtQuick
import voder.gui
Window {
    id: owner
    width: 1600; height: 900; visible: true
    readonly property var appWindow: owner
    readonly property string defaultTitle: "Console"
    property string connTitle: "Console"
    readonly property bool passwordPolicyHideLiterals: false
    readonly property bool passwordPolicyShowLastLiteral: false
    readonly property int passwordMaskDelay: 0
    property QtObject generalSettings: QtObject {
        property bool autoApplyChanges: false
        property bool lazyLoadTabs: false
        property bool showSettingsServersTab: true
        property bool showSettingsUsersTab: true
        property bool showSettingsMailServersTab: true
    }
    property alias frame: frame
    readonly property var users: frame.pageAt(2) ? frame.pageAt(2).usersArea : null
    function selectUser(name) {
        const source = _users_model.index(_users_model.findRowByName(name), 0)
        users.loadRow(users.model.mapFromSourceDataModel(source).row)
        return users.currentUserName
    }
    function rename(name) {
        users.form.nameField.text = name
        if (!users.applyButton.enabled)
            return false
        users.applyChanges()
        return true
    }
    SettingsTabArea { id: frame; anchors.fill: parent; isCurrent: true }
}
)";

std::vector<sim::RequestRecord> RequestsTo(sim::Intercom& demo, const std::string& method, const std::string& path) {
  std::vector<sim::RequestRecord> out;
  for (const sim::RequestRecord& request : demo.Rest().Requests())
    if (request.method == method && request.path == path) out.push_back(request);
  return out;
}

QVariant Call(QObject* root, const char* function, const QVariant& arg) {
  QVariant result;
  QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, arg));
  return result;
}

TEST(SettingsTabEndToEnd, AUserRenamedOnTheAdministrationPageComesBackFromTheServer) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  GuiController& gui = h.Gui();
  ASSERT_TRUE(test::PumpUntil([&] { return gui.Users().findRowById("u-operator") != -1; }));

  QQmlEngine engine;
  Ui::PrepareQmlEngine(engine);
  QQmlContext* root = engine.rootContext();
  root->setContextProperty(QStringLiteral("_qml_bridge"), &gui.Bridge());
  root->setContextProperty(QStringLiteral("_users_model"), &gui.Users());
  root->setContextProperty(QStringLiteral("_mail_server_model"), &gui.SortedMailServers());
  root->setContextProperty(QStringLiteral("_server_conn_model"), &gui.SortedProfiles());
  root->setContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &gui.DataManager().DevAboSlotTree());
  root->setContextProperty(QStringLiteral("_debug"), false);
  QQmlComponent component(&engine);
  component.setData(kOwner, QUrl(QStringLiteral("file:///tests/settings_owner.qml")));
  std::unique_ptr<QObject> window(component.create());
  ASSERT_NE(window, nullptr) << component.errorString().toStdString();
  QObject* users = window->property("users").value<QObject*>();
  ASSERT_NE(users, nullptr) << "the Administration page is offered to an administrator";

  EXPECT_EQ(Call(window.get(), "selectUser", QStringLiteral("operator")).toString(), QStringLiteral("operator"));
  h.demo.Rest().ClearRequests();
  ASSERT_TRUE(Call(window.get(), "rename", QStringLiteral("operator-east")).toBool());

  ASSERT_TRUE(test::PumpUntil([&] { return !RequestsTo(h.demo, "PUT", "/api/user").empty(); }));
  const sim::RequestRecord put = RequestsTo(h.demo, "PUT", "/api/user").front();
  const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(put.body)).object();
  EXPECT_EQ(body.value("Id").toString(), QStringLiteral("u-operator")) << put.body;
  EXPECT_EQ(body.value("Name").toString(), QStringLiteral("operator-east")) << put.body;
  EXPECT_FALSE(body.contains("Password")) << "no password unless one is typed";

  // The notification: the row and the form show the server's name, with nothing left unapplied.
  Ui::UsersModel& model = gui.Users();
  ASSERT_TRUE(test::PumpUntil([&] {
    const int row = model.findRowById("u-operator");
    return row != -1 && model.get(row).value("usrName").toString() == "operator-east" &&
           !users->property("modifiedByUser").toBool();
  }));
  EXPECT_EQ(users->property("currentUserName").toString(), QStringLiteral("operator-east"));
  QObject* form = users->property("form").value<QObject*>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->property("keptUser").toMap().value("usrName").toString(), QStringLiteral("operator-east"));
}

}  // namespace
