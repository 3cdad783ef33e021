// The settings tab over the real console's bridge and models against the demo intercom
// in-process: after login the Administration page lists the demo's accounts; a rename typed into
// the user form and applied reaches the server as a change without a password, and the server's
// notification brings the new name into the table and the form. Before login, the real main
// window's pre-login view, opened from the login form, edits a connection profile that is in the
// console's key storage when the console starts again over the same store.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

#include "SettingsTabOwner.h"
#include "UiTestSupport.h"
#include "console/ConsoleSettings.h"
#include "ui/QmlBridge.h"
#include "ui/UiQmlModule.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/settings/MailServersModel.h"
#include "ui/settings/ServerConnectionsModel.h"
#include "ui/settings/UsersModel.h"

namespace {

using namespace TolVoder;

std::vector<sim::RequestRecord> RequestsTo(sim::Intercom& demo, const std::string& method, const std::string& path) {
  std::vector<sim::RequestRecord> out;
  for (const sim::RequestRecord& request : demo.Rest().Requests())
    if (request.method == method && request.path == path) out.push_back(request);
  return out;
}

TEST(SettingsTabEndToEnd, AUserRenamedOnTheAdministrationPageComesBackFromTheServer) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  GuiController& gui = h.Gui();
  ASSERT_TRUE(test::PumpUntil([&] { return gui.Users().findRowById("u-operator") != -1; }));

  QQmlEngine engine;
  std::unique_ptr<QObject> window = test::MakeSettingsOwner(engine, gui);
  ASSERT_NE(window, nullptr);
  QObject* users = window->property("users").value<QObject*>();
  ASSERT_NE(users, nullptr) << "the Administration page is offered to an administrator";

  EXPECT_EQ(test::Call(window.get(), "selectUser", QStringLiteral("operator")).toString(), QStringLiteral("operator"));
  h.demo.Rest().ClearRequests();
  ASSERT_TRUE(test::Call(window.get(), "rename", QStringLiteral("operator-east")).toBool());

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

// A rename the server refuses: the typed name stays in the form and the page stays modified, the
// error is listed, and the row keeps the server's name.
TEST(SettingsTabEndToEnd, ARefusedRenameKeepsTheTypingAndListsTheError) {
  test::LoggedInDemo h;
  ASSERT_TRUE(h.LogIn("admin", "admin-pass"));
  GuiController& gui = h.Gui();
  ASSERT_TRUE(test::PumpUntil([&] { return gui.Users().findRowById("u-operator") != -1; }));
  QQmlEngine engine;
  std::unique_ptr<QObject> window = test::MakeSettingsOwner(engine, gui);
  ASSERT_NE(window, nullptr);
  QObject* users = window->property("users").value<QObject*>();
  ASSERT_NE(users, nullptr);
  EXPECT_EQ(test::Call(window.get(), "selectUser", QStringLiteral("operator")).toString(), QStringLiteral("operator"));
  QSignalSpy errors(&gui.Bridge(), &Ui::QmlBridge::newErrorAdded);
  test::RefuseOnce(h.demo, "PUT", "/api/user", "name taken");
  ASSERT_TRUE(test::Call(window.get(), "rename", QStringLiteral("operator-west")).toBool());
  ASSERT_TRUE(test::PumpUntil([&] { return test::ErrorsHolding(errors, "400") >= 1; })) << test::ErrorTexts(errors);
  EXPECT_EQ(RequestsTo(h.demo, "PUT", "/api/user").size(), 1u);
  QObject* form = users->property("form").value<QObject*>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->property("nameField").value<QObject*>()->property("text").toString(), "operator-west");
  EXPECT_TRUE(users->property("modifiedByUser").toBool());
  const int row = gui.Users().findRowById("u-operator");
  EXPECT_EQ(gui.Users().get(row).value("usrName").toString(), QStringLiteral("operator"));
}

// By object name among the visual children (what a stack view pushes is found only there).
QObject* Item(QQuickItem* root, const QString& name) {
  if (root == nullptr) return nullptr;
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems())
    if (QObject* found = Item(child, name)) return found;
  return nullptr;
}

std::wstring StoredTitle(test::BrainHarness& brain) {
  const auto profile = AsValue<ServerConnectionValue>(brain.Get(L"P1"));
  return profile ? profile->Title : L"<none>";
}

TEST(SettingsTabEndToEnd, APreLoginProfileEditIsStoredForTheNextStart) {
  sim::Intercom demo(test::DemoOptions());
  ASSERT_TRUE(demo.Start());
  test::TempDir store;
  {
    auto profile = test::DemoProfile(L"P1", demo);
    profile->Title = L"Main pair";
    test::GuiHarness h({{L"P1", profile}, {VoderConfigKey, test::ConfigChoosing(L"P1")}}, store.path());
    ASSERT_TRUE(h.brain.Start());
    GuiController& gui = h.Gui();
    auto app = test::MakeApp();
    QObject* page = nullptr;
    QQuickItem* root = nullptr;
    test::Script script({
        {"the login form's \"...\" button",
         [&] {
           QQuickWindow* window = test::Window(gui);
           root = window ? window->contentItem() : nullptr;
           QObject* button = Item(root, "preSessionButton");
           if (button == nullptr || !button->property("visible").toBool()) return false;
           return QMetaObject::invokeMethod(button, "pressed");
         }},
        {"the pre-login view on the connection profiles",
         [&] {
           QObject* frame = Item(root, "preSessionSettings");
           if (frame == nullptr) return false;
           QVariant shown;
           QMetaObject::invokeMethod(frame, "pageAt", Q_RETURN_ARG(QVariant, shown), Q_ARG(QVariant, 3));
           page = shown.value<QObject*>();
           return page != nullptr && frame->property("shownPage").value<QObject*>() == page;
         }},
        {"the title edited and applied",
         [&] {
           QObject* form = page->property("form").value<QObject*>();
           QObject* title = form ? form->property("titleField").value<QObject*>() : nullptr;
           if (title == nullptr || title->property("text").toString() != "Main pair") return false;
           title->setProperty("text", "Main pair (hall)");
           QObject* apply = page->property("applyButton").value<QObject*>();
           if (apply == nullptr || !apply->property("enabled").toBool()) return false;
           return QMetaObject::invokeMethod(apply, "clicked");
         }},
        {"in the key storage", [&] { return StoredTitle(h.brain) == L"Main pair (hall)"; }},
        {"closed",
         [&] {
           test::Window(gui)->close();
           return true;
         }},
    });
    EXPECT_EQ(gui.Exec(std::move(app), nullptr), 0) << "stuck at: " << script.Stuck();
  }
  // The console started again over the same store: the profile kept its new title.
  test::GuiHarness again({}, store.path());
  EXPECT_EQ(StoredTitle(again.brain), L"Main pair (hall)");
  const auto all = again.brain.All(ServerConnectionTypeId);
  EXPECT_EQ(all.size(), 1u);
}

}  // namespace
