// Every QML file the console carries compiles with the QML modules installed here, and every
// dialog the screens open shows: a module missing from the machine (one a dialog loads only when
// it opens, among them) fails here instead of in front of the user.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "UiTestSupport.h"
#include "ui/UiQmlModule.h"

namespace {

QMutex g_warningsLock;
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg) {
    QMutexLocker lock(&g_warningsLock);
    g_warnings << text;
  }
  if (g_previous) g_previous(type, context, text);
}

// Warnings said while it lives.
struct Warnings {
  Warnings() {
    g_warnings.clear();
    g_previous = qInstallMessageHandler(Record);
  }
  ~Warnings() { qInstallMessageHandler(g_previous); }
  QStringList Matching(const QString& part) const {
    QMutexLocker lock(&g_warningsLock);
    return g_warnings.filter(part, Qt::CaseInsensitive);
  }
};

TEST(QmlFiles, EveryFileOfTheConsoleCompilesWithTheInstalledModules) {
  const auto app = test::MakeApp();
  QQmlEngine engine;
  TolVoder::Ui::PrepareQmlEngine(engine);
  int files = 0;
  QStringList failed;
  for (const char* root : {":/qt/qml/voder/gui/qml", ":/qt/qml/tolvane_common/gui/qml", ":/qt/qml/qt_common_gui"}) {
    QDirIterator it(QString::fromLatin1(root), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      // A singleton is made by its users (QQmlComponent refuses it, and the refusal would stick).
      QFile file(path);
      if (file.open(QIODevice::ReadOnly) && file.readAll().contains("pragma Singleton")) continue;
      ++files;
      QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + path), QQmlComponent::PreferSynchronous);
      ASSERT_TRUE(test::PumpUntil([&] { return !component.isLoading(); })) << path.toStdString();
      if (component.isError()) failed << path + QStringLiteral(": ") + component.errorString();
    }
  }
  EXPECT_GT(files, 0) << "no QML file found in the program's resources";
  EXPECT_TRUE(failed.isEmpty()) << failed.join('\n').toStdString();
}

// The dialogs that come from Qt load their implementation only when they open.
TEST(QmlFiles, EveryDialogTheScreensOpenShows) {
  const auto app = test::MakeApp();
  // The program's style, whose own versions of the dialogs load.
  QQuickStyle::setStyle(QStringLiteral("Fusion"));
  Warnings warnings;
  QQmlEngine engine;
  TolVoder::Ui::PrepareQmlEngine(engine);
  QQmlComponent component(&engine);
  component.setData(R"(
import QtQuick
import QtQuick.Dialogs
import voder.gui
Window {
    width: 1280; height: 720; visible: true
    readonly property var dialogs: [xlsx, csv, color]
    XlsxFileDialog { id: xlsx }
    CsvFileDialog { id: csv }
    ColorDialog { id: color }
}
)",
                    QUrl(QStringLiteral("file:///tests/dialogs.qml")));
  std::unique_ptr<QObject> window(component.create());
  ASSERT_NE(window, nullptr) << component.errorString().toStdString();
  const QVariantList dialogs = window->property("dialogs").toList();
  ASSERT_EQ(dialogs.size(), 3);
  for (const QVariant& value : dialogs) {
    QObject* dialog = value.value<QObject*>();
    ASSERT_NE(dialog, nullptr);
    const QString name = QString::fromLatin1(dialog->metaObject()->className());
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "open")) << name.toStdString();
    EXPECT_TRUE(test::PumpUntil([&] { return dialog->property("visible").toBool(); })) << name.toStdString();
    QMetaObject::invokeMethod(dialog, "close");
  }
  EXPECT_TRUE(warnings.Matching(QStringLiteral("failed to load")).isEmpty())
      << warnings.Matching(QStringLiteral("failed to load")).join('\n').toStdString();
  EXPECT_TRUE(warnings.Matching(QStringLiteral("is not installed")).isEmpty())
      << warnings.Matching(QStringLiteral("is not installed")).join('\n').toStdString();
}

}  // namespace
