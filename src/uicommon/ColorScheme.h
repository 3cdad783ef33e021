// The light or dark scheme the interface is drawn in, where Qt 6.4's style hints know none: the
// platform's scheme (read from the window colour of the platform's palette), unless the theme
// switch chose one. Both Style singletons follow `colorScheme`. One object per process, GUI thread.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>

class QJSEngine;
class QQmlEngine;

namespace QtCommon {

class ColorScheme : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // What the style hints report: `requested` when it names a scheme, else the platform's.
  Q_PROPERTY(int colorScheme READ colorScheme NOTIFY colorSchemeChanged)
  // The platform's scheme: the test's answer while one is set, else the palette's.
  Q_PROPERTY(int platformScheme READ platformScheme NOTIFY colorSchemeChanged)
  // The theme switch's choice; Unknown (also for any value but Light and Dark) returns to the
  // platform's.
  Q_PROPERTY(int requested READ requested WRITE setRequested NOTIFY requestedChanged)

 public:
  // The numbers of Qt's later Qt::ColorScheme, which the stored theme setting holds.
  enum Scheme { Unknown = 0, Light = 1, Dark = 2 };
  Q_ENUM(Scheme)

  static ColorScheme& Instance();
  // The QML singleton: the process's object, owned by C++.
  static ColorScheme* create(QQmlEngine* engine, QJSEngine* js);

  int colorScheme() const;
  int platformScheme() const;
  int requested() const { return m_requested; }
  void setRequested(int scheme);

  // Test hook: the platform answers `scheme` (Unknown: the platform reports none) until
  // clearPlatformAnswer().
  Q_INVOKABLE void setPlatformAnswer(int scheme);
  Q_INVOKABLE void clearPlatformAnswer();

  // The scheme a palette's window colour suggests: dark below mid grey.
  static int SchemeOfWindowColor(const QColor& window);

 signals:
  void colorSchemeChanged();
  void requestedChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ColorScheme();
  void Update();

  int m_requested = Unknown;
  int m_platformAnswer = -1;  // -1: none set by a test
  int m_reported = Unknown;
  int m_reportedPlatform = Unknown;
  QPointer<QCoreApplication> m_watched;  // tests make one application after another
};

}  // namespace QtCommon
