// The shots of `make screenshots`: a window drawn at 1600x900 and at 1280x720 in the light and in the
// dark theme, saved as <area>-light.png and <area>-dark.png (<area>-1280x720-<theme>.png) in the folder IC_SCREENSHOTS
// names (make screenshots sets it to <build>/screenshots). Without it both shots are drawn and checked but not saved,
// so the tests that take them write nothing in an ordinary run. Call it once the area has finished loading; the window
// gets its size and theme back afterwards.
#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QQuickWindow;

namespace test {

// Empty when every shot was drawn at its size (and saved where asked); else what went wrong.
QString TakeScreenshots(QQuickWindow& window, const QString& area);

// One shot of a window that keeps its own size and theme (the log viewer's dialog host), drawn as it is
// in the shot language and saved as <name>.png where IC_SCREENSHOTS asks; empty when done, else what went wrong.
QString TakeOwnThemeShot(QQuickWindow& window, const QString& name);

// The window at `size` (and the root item of a view at `rootSize`, or at `size`), once its content has
// followed; false when it keeps another size.
bool Resize(QQuickWindow& window, QSize size, QSizeF rootSize = QSizeF());

// The same for QML tests, published as the context property `_screenshots`:
// compare(_screenshots.take(window, "area"), "").
class ScreenshotTaker : public QObject {
  Q_OBJECT

 public:
  Q_INVOKABLE QString take(QObject* window, const QString& area) const;
};

}  // namespace test
