// The Qt Quick Test program of the module "qt_common_gui": the module comes from the compiled
// resources, as the console loads it; the tests bring their own stand-in viewer object.
#include <QtQuickTest/quicktest.h>
#include <QObject>
#include <QQmlEngine>

class Setup : public QObject {
  Q_OBJECT

 public slots:
  void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

QUICK_TEST_MAIN_WITH_SETUP(qt_common, Setup)

#include "main.moc"
