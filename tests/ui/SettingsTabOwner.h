// The settings tab in a window that stands in for the main window, over a logged-in console's
// bridge and models, for the end-to-end tests of its pages.
#pragma once

#include <gtest/gtest.h>

#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <memory>

#include "ui/GuiController.h"
#include "ui/QmlBridge.h"
#include "ui/UiQmlModule.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/settings/MailServersModel.h"
#include "ui/settings/ServerConnectionsModel.h"
#include "ui/settings/UsersModel.h"

namespace test {

// The tab in a window that stands in for the main window: its preferences and password policy
// flags, and a few helpers that act as the user would on the Administration page.
inline const char* const kSettingsOwner = R"(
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

inline QVariant Call(QObject* root, const char* function, const QVariant& arg) {
  QVariant result;
  const bool called = QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, arg));
  EXPECT_TRUE(called) << function;
  return result;
}

// The tab in its stand-in window over the logged-in console's bridge and models.
inline std::unique_ptr<QObject> MakeSettingsOwner(QQmlEngine& engine, TolVoder::GuiController& gui) {
  TolVoder::Ui::PrepareQmlEngine(engine);
  QQmlContext* root = engine.rootContext();
  root->setContextProperty(QStringLiteral("_qml_bridge"), &gui.Bridge());
  root->setContextProperty(QStringLiteral("_users_model"), &gui.Users());
  root->setContextProperty(QStringLiteral("_mail_server_model"), &gui.SortedMailServers());
  root->setContextProperty(QStringLiteral("_server_conn_model"), &gui.SortedProfiles());
  root->setContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &gui.DataManager().DevAboSlotTree());
  root->setContextProperty(QStringLiteral("_debug"), false);
  QQmlComponent component(&engine);
  component.setData(kSettingsOwner, QUrl(QStringLiteral("file:///tests/settings_owner.qml")));
  std::unique_ptr<QObject> window(component.create());
  EXPECT_NE(window, nullptr) << component.errorString().toStdString();
  return window;
}

}  // namespace test
