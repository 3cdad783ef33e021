// A QML engine of its own over a logged-in console's objects, for the end-to-end tests of single
// screens: the console's common context properties, the main window's parts the screens read
// (given as QML text) as `appWindow`, and the window holding the screens.
#pragma once

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "ui/QmlBridge.h"
#include "ui/UiQmlModule.h"
#include "ui/manager/IntercomDataManager.h"

namespace test {

class ScreenEngine {
 public:
  // `publish` adds the screens' own context properties before anything is made.
  ScreenEngine(LoggedInDemo& h, const char* windowParts, const char* screens,
               const std::function<void(QQmlContext&)>& publish) {
    TolVoder::Ui::PrepareQmlEngine(engine);
    QQmlContext* root = engine.rootContext();
    root->setContextProperty("_debug", false);
    root->setContextProperty("_qml_bridge", &h.Bridge());
    root->setContextProperty("_icom_data_manager", &h.Gui().DataManager());
    publish(*root);
    parts.reset(Make(windowParts, "window_parts.qml"));
    root->setContextProperty("appWindow", parts.get());
    window.reset(Make(screens, "screens.qml"));
  }
  QObject* Make(const char* text, const char* name) {
    QQmlComponent component(&engine);
    component.setData(text, QUrl(QStringLiteral("file:///tests/") + QString::fromLatin1(name)));
    QObject* made = component.create();
    EXPECT_NE(made, nullptr) << component.errorString().toStdString();
    return made;
  }
  QObject* Item(const char* area) const { return window ? window->property(area).value<QObject*>() : nullptr; }

  QQmlEngine engine;
  std::unique_ptr<QObject> parts;
  std::unique_ptr<QObject> window;
};

// How many requests of the demo's server had this method and path and `part` in their body.
inline std::size_t Requests(sim::Intercom& demo, const char* method, const char* path, const std::string& part) {
  std::size_t count = 0;
  for (const auto& request : demo.Rest().Requests())
    count += request.method == method && request.path == path && request.body.find(part) != std::string::npos;
  return count;
}

// One tab area of the module (its QML type `type`), current, in a 1600x900 window, as `Area()`.
class TabScreen : public ScreenEngine {
 public:
  TabScreen(LoggedInDemo& h, const char* windowParts, const char* type,
            const std::function<void(QQmlContext&)>& publish)
      : ScreenEngine(h, windowParts, Window(type).c_str(), publish) {}
  QObject* Area() const { return Item("tab"); }

 private:
  static std::string Window(const char* type) {
    return std::string(
               "import QtQuick\nimport voder.gui\nWindow {\n    width: 1600; height: 900; visible: true\n"
               "    property alias tab: tab\n    ") +
           type + " { id: tab; anchors.fill: parent; isCurrent: true }\n}\n";
  }
};

}  // namespace test
