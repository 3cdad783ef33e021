// The change-password dialog wired to the real QML bridge as the main window wires it, against
// the demo intercom in-process: a new password reaches the server and the completion closes the
// dialog; a refusal of the server shows its text literally in the error line, entries kept.
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "uicommon/UiQmlModule.h"

namespace {

using namespace TolVoder;

// The dialog and the owner's three connections: the request forwarded unchanged, the completion
// closing the dialog, the failure's detail into its error line.
const char* const kOwner = R"(
import QtQuick
import tolvane_common.gui as TolCommonUi
Window {
    width: 800; height: 600; visible: true
    property alias dialog: dialog
    TolCommonUi.LoginPasswordDialogWindow {
        id: dialog
        onSendNewPasswordToServer: (login, new_pass, old_pass) => _qml_bridge.sendPasswordToServer(login, new_pass, old_pass)
    }
    Connections {
        target: _qml_bridge
        function onChangePassRequestCompleted() { dialog.closeDialog() }
        function onChangePassExceptReturned(detail, title) { dialog.showError(detail) }
    }
}
)";

QObject* Child(QObject* root, const char* name) { return root->findChild<QObject*>(QString::fromLatin1(name)); }

void Fill(QObject* root, const char* oldPass, const char* newPass) {
  Child(root, "oldPassField")->setProperty("text", QString::fromLatin1(oldPass));
  Child(root, "newPassField")->setProperty("text", QString::fromLatin1(newPass));
  Child(root, "confirmPassField")->setProperty("text", QString::fromLatin1(newPass));
}

TEST(PasswordDialogEndToEnd, ANewPasswordReachesTheServerAndARefusalIsShownLiterally) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));  // the data loaded: the active server is known
  sim::Intercom& demo = h.demo;
  Ui::QmlBridge& bridge = h.Bridge();

  QQmlEngine engine;
  TolvaneCommon::Ui::PrepareQmlEngine(engine);
  engine.rootContext()->setContextProperty(QStringLiteral("_qml_bridge"), &bridge);
  QQmlComponent component(&engine);
  component.setData(kOwner, QUrl(QStringLiteral("file:///tests/password_owner.qml")));
  std::unique_ptr<QObject> root(component.create());
  ASSERT_NE(root, nullptr) << component.errorString().toStdString();
  auto* dialogWindow = root->property("dialog").value<QObject*>();
  ASSERT_NE(dialogWindow, nullptr);
  QObject* popup = Child(dialogWindow, "paswordChangeDialog");
  ASSERT_NE(popup, nullptr);
  const auto opened = [&] { return popup->property("opened").toBool(); };
  const auto errorLine = [&] { return Child(dialogWindow, "errorLine"); };

  // A refusal scripted in the server: its text, markup and all, in the error line as plain text.
  const std::string refusal = R"({"Title":"Weak","Status":400,"Detail":"<b>Too short</b> for the policy"})";
  demo.Rest().AddScript({sim::Script::Status, "", "PUT", "/api/change_password", 400, refusal, 1, 0, "", 1});
  QMetaObject::invokeMethod(dialogWindow, "changePassword", Q_ARG(QVariant, QStringLiteral("admin")),
                            Q_ARG(QVariant, QStringLiteral("Change password")));
  ASSERT_TRUE(test::PumpUntil(opened));
  Fill(dialogWindow, "admin-pass", "short");
  QMetaObject::invokeMethod(popup, "apply");
  ASSERT_TRUE(test::PumpUntil([&] { return !popup->property("exceptionDetail").toString().isEmpty(); }));
  EXPECT_EQ(popup->property("exceptionDetail").toString(), QStringLiteral("<b>Too short</b> for the policy"));
  EXPECT_EQ(errorLine()->property("textFormat").toInt(), Qt::PlainText);
  EXPECT_TRUE(opened()) << "a refusal keeps the dialog open";
  EXPECT_EQ(Child(dialogWindow, "newPassField")->property("text").toString(), QStringLiteral("short"));
  EXPECT_TRUE(demo.Records().CheckLogin("admin", "admin-pass"));

  // Applied again with a new password: the server takes it and the completion closes the dialog.
  Fill(dialogWindow, "admin-pass", "admin-pass-2");
  QMetaObject::invokeMethod(popup, "apply");
  ASSERT_TRUE(test::PumpUntil([&] { return !opened(); }));
  EXPECT_TRUE(demo.Records().CheckLogin("admin", "admin-pass-2"));
  EXPECT_FALSE(demo.Records().CheckLogin("admin", "admin-pass"));
  EXPECT_EQ(Child(dialogWindow, "newPassField")->property("text").toString(), QString()) << "emptied on closing";
  EXPECT_EQ(popup->property("exceptionDetail").toString(), QString());
}

}  // namespace
