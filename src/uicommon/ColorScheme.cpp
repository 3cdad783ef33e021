/*
 * Answers whether the interface is light or dark and tells listeners when that answer moves. A
 * requested scheme outranks the platform's, which is a set answer or else is judged from the
 * application palette's window colour. Changes of either, and the application's palette event,
 * lead to Update(), which compares fresh answers with the last reported ones and emits only on a
 * difference.
 */
#include "uicommon/ColorScheme.h"

#include "uicommon/FilteredEventType.h"

#include <QColor>
#include <QEvent>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPalette>
#include <QQmlEngine>

namespace QtCommon {

namespace {

int Normalised(int scheme) {
  return scheme == ColorScheme::Light || scheme == ColorScheme::Dark ? scheme : ColorScheme::Unknown;
}

}  // namespace

ColorScheme::ColorScheme() { Update(); }

ColorScheme& ColorScheme::Instance() {
  static ColorScheme* instance = new ColorScheme();  // lives as long as the process
  return *instance;
}

ColorScheme* ColorScheme::create(QQmlEngine*, QJSEngine*) {
  ColorScheme* instance = &Instance();
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  // The object may have been built before the present application existed; this moves the event
  // filter to it.
  instance->Update();
  return instance;
}

int ColorScheme::SchemeOfWindowColor(const QColor& window) {
  if (!window.isValid()) return Unknown;
  // Lightness runs from 0 to 255, so 127 is dark and 128 is light.
  return window.lightness() < 128 ? Dark : Light;
}

int ColorScheme::platformScheme() const {
  // Unknown is 0 and counts as a set answer, hence the test against -1's side and not against
  // Unknown.
  if (m_platformAnswer >= 0) return m_platformAnswer;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return Unknown;
  return SchemeOfWindowColor(QGuiApplication::palette().color(QPalette::Active, QPalette::Window));
}

int ColorScheme::colorScheme() const { return m_requested != Unknown ? m_requested : platformScheme(); }

void ColorScheme::setRequested(int scheme) {
  scheme = Normalised(scheme);
  if (scheme == m_requested) return;
  m_requested = scheme;
  emit requestedChanged();
  Update();
}

void ColorScheme::setPlatformAnswer(int scheme) {
  m_platformAnswer = Normalised(scheme);
  Update();
}

void ColorScheme::clearPlatformAnswer() {
  m_platformAnswer = -1;
  Update();
}

bool ColorScheme::eventFilter(QObject* watched, QEvent* event) {
  if (FilteredEventType(event) == QEvent::ApplicationPaletteChange && watched == QCoreApplication::instance()) Update();
  return QObject::eventFilter(watched, event);
}

// Platform and reported scheme are recomputed here and announced once per change.
void ColorScheme::Update() {
  QCoreApplication* app = QCoreApplication::instance();
  // The QPointer turns null when its application dies, so a new one at the same address still gets
  // the filter.
  if (app != nullptr && m_watched != app) {
    app->installEventFilter(this);
    m_watched = app;
  }
  const int reported = colorScheme();
  const int platform = platformScheme();
  if (reported == m_reported && platform == m_reportedPlatform) return;
  // Stored before the signal, so a slot that leads back here finds no difference and does not emit
  // again.
  m_reported = reported;
  m_reportedPlatform = platform;
  emit colorSchemeChanged();
}

}  // namespace QtCommon
