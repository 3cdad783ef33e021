// The bridge's helpers for the screens: the space key, timers for QML, the build texts, the
// licence text and the working folder.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QJSEngine>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QSignalSpy>

#include "UiTestSupport.h"

namespace {

using namespace TolVoder;

// Exercises the bridge's small services for QML from the outside, as the screens would use them.
// Each test builds its own harness and takes the bridge from it, while the fixture holds the
// application object that outlives the harness. Key events pass the bridge as an application-wide
// event filter before they reach a counting target, callbacks run in a script engine while the
// event loop is pumped, and the build, licence and folder texts are checked by their shape, as
// their exact content differs between builds.
class QmlBridgeHelpersTest : public ::testing::Test {
 protected:
  std::unique_ptr<QGuiApplication> app = test::MakeApp();
};

// Counts the key events that get through to it.
class KeyTarget : public QObject {
 public:
  int keys = 0;
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) ++keys;
    return QObject::event(e);
  }
};

TEST_F(QmlBridgeHelpersTest, SpaceKeyIsTakenOnlyWhileIntercepted) {
  test::GuiHarness h;
  Ui::QmlBridge& bridge = h.Bridge();
  // A filter on the application object sees an event before its receiver does, so the bridge can
  // swallow a key whichever object it was meant for.
  app->installEventFilter(&bridge);
  struct Case {
    bool intercept;
    QEvent::Type type;
    int key;
    bool repeat;
    bool reaches;
    int pressed, released;
  };
  const Case cases[] = {
      {true, QEvent::KeyPress, Qt::Key_Space, false, false, 1, 0},
      {true, QEvent::KeyPress, Qt::Key_Space, true, false, 0, 0},  // held down: swallowed silently
      {true, QEvent::KeyRelease, Qt::Key_Space, true, false, 0, 0},
      {true, QEvent::KeyRelease, Qt::Key_Space, false, false, 0, 1},
      {true, QEvent::KeyPress, Qt::Key_A, false, true, 0, 0},
      {false, QEvent::KeyPress, Qt::Key_Space, false, true, 0, 0},
      {false, QEvent::KeyRelease, Qt::Key_Space, false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.intercept << " " << c.type << " " << c.key << " " << c.repeat);
    bridge.setInterceptSpace(c.intercept);
    EXPECT_EQ(bridge.interceptSpace(), c.intercept);
    QSignalSpy pressed(&bridge, &Ui::QmlBridge::spacePressed);
    QSignalSpy released(&bridge, &Ui::QmlBridge::spaceReleased);
    KeyTarget target;
    QKeyEvent event(c.type, c.key, Qt::NoModifier, c.key == Qt::Key_Space ? " " : "a", c.repeat);
    // sendEvent delivers before it returns, so the counts can be read at once. The spies and the
    // target are new for each row and start at zero.
    QCoreApplication::sendEvent(&target, &event);
    EXPECT_EQ(target.keys, c.reaches ? 1 : 0);
    EXPECT_EQ(pressed.count(), c.pressed);
    EXPECT_EQ(released.count(), c.released);
  }
  QSignalSpy changed(&bridge, &Ui::QmlBridge::interceptSpaceChanged);
  // The last row left interception off, so of these two calls only the second is a change.
  bridge.setInterceptSpace(false);  // unchanged: no signal
  bridge.setInterceptSpace(true);
  EXPECT_EQ(changed.count(), 1);
  app->removeEventFilter(&bridge);
}

TEST_F(QmlBridgeHelpersTest, SingleShotCallsOnlyCallables) {
  test::GuiHarness h;
  Ui::QmlBridge& bridge = h.Bridge();
  QJSEngine engine;
  engine.globalObject().setProperty("hits", 0);
  engine.globalObject().setProperty("done", false);
  // A number is no function: this call has to pass without effect and without disturbing the two
  // callbacks after it.
  bridge.singleShot(0, QJSValue(5));
  bridge.singleShot(0, engine.evaluate("(function() { hits = hits + 1; })"));
  // Handed over after the counting callback, so waiting for this flag gives that one its turn
  // before the hits are read.
  bridge.singleShot(0, engine.evaluate("(function() { done = true; })"));
  ASSERT_TRUE(test::PumpUntil([&] { return engine.globalObject().property("done").toBool(); }));
  EXPECT_EQ(engine.globalObject().property("hits").toInt(), 1);
}

TEST_F(QmlBridgeHelpersTest, BuildLicenceAndFolderTexts) {
  test::GuiHarness h;
  const Ui::QmlBridge& bridge = h.Bridge();
  EXPECT_TRUE(bridge.buildRelease().startsWith("v")) << bridge.buildRelease().toStdString();
  // " Mmm dd yyyy hh:mm:ss": the compiler's date after one blank.
  const QString date = bridge.buildDate();
  ASSERT_TRUE(date.startsWith(' ')) << date.toStdString();
  // The compiler pads a one-digit day with a second blank. " Mar  5 2024 10:11:12" is simplified
  // to single blanks, and its first three parts, "Mar 5 2024", fit the pattern.
  EXPECT_TRUE(QDate::fromString(date.simplified().section(' ', 0, 2), "MMM d yyyy").isValid()) << date.toStdString();
  // The date brings its own leading blank, so nothing stands between it and the release here.
  EXPECT_TRUE(bridge.buildFullInfo().startsWith("intercom_console " + bridge.buildRelease() + date + " "))
      << bridge.buildFullInfo().toStdString();

  const QString licence = bridge.thirdPartyLicenseLgplV3();
  EXPECT_TRUE(licence.contains("GNU LESSER GENERAL PUBLIC LICENSE"));
  EXPECT_TRUE(licence.endsWith('\n'));
  EXPECT_EQ(bridge.qtVersionDetails(), QString("compiled against: %1, run-time: %2").arg(QT_VERSION_STR, qVersion()));
  const QUrl folder = bridge.getApplicationWorkingPath();
  EXPECT_TRUE(folder.isLocalFile());
  EXPECT_TRUE(QDir(folder.toLocalFile()).exists()) << folder.toString().toStdString();
}

}  // namespace
