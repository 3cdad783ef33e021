#include "support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <optional>

#include "uicommon/ColorScheme.h"
#include "uicommon/InterfaceCatalogues.h"

namespace test {

namespace {

// The default window and the smallest screen the console must fit; the small one's files are named
// <area>-1280x720-<theme>.png.
constexpr QSize kShotSize(1600, 900);
constexpr QSize kSmallShotSize(1280, 720);

// The root item of a view that sizes itself to it (the QML tests' TestCase): it keeps its declared
// size when the window is resized, so without this the small shots would be crops of the large.
QQuickItem* RootOf(QQuickWindow& window) {
  auto* view = qobject_cast<QQuickView*>(&window);
  return view ? view->rootObject() : nullptr;
}

}  // namespace

// Pumps events until the platform has given the size and the window's content has followed (bounded):
// a shot taken before the resize event would show the old layout.
bool Resize(QQuickWindow& window, QSize size, QSizeF rootSize) {
  window.resize(size);
  if (QQuickItem* root = RootOf(window)) root->setSize(rootSize.isValid() ? rootSize : QSizeF(size));
  const auto done = [&] {
    const QQuickItem* content = window.contentItem();
    return window.size() == size && (!content || content->size() == QSizeF(size));
  };
  for (int i = 0; i < 1000 && !done(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

namespace {

QQmlEngine* EngineOf(QQuickWindow& window) {
  if (auto* view = qobject_cast<QQuickView*>(&window)) return view->engine();
  if (QQmlEngine* engine = qmlEngine(&window)) return engine;
  for (QQuickItem* item : window.contentItem()->childItems())
    if (QQmlEngine* engine = qmlEngine(item)) return engine;
  return nullptr;
}

// IC_SCREENSHOTS_LANGUAGE (e.g. ru_RU) shoots the window in that interface language, as the
// console shows it after a switch (the models remake their native texts, such as table headers,
// on the language change); English comes back afterwards, so the test goes on as it was.
class ShotLanguage {
 public:
  explicit ShotLanguage(QQuickWindow& window) : m_engine(EngineOf(window)) {
    const QString language = qEnvironmentVariable("IC_SCREENSHOTS_LANGUAGE");
    if (language.isEmpty() || language == QLatin1String("en_US")) return;
    m_catalogues.emplace();
    m_failed = m_catalogues->Install(language);
    Apply();
  }
  ~ShotLanguage() {
    if (!m_catalogues) return;
    m_catalogues.reset();
    Apply();
  }
  QString Problem() const { return m_failed.isEmpty() ? QString() : "cannot load " + m_failed.join(", "); }

 private:
  void Apply() {
    QCoreApplication::processEvents();  // the posted LanguageChange reaches the native texts
    if (m_engine) m_engine->retranslate();
  }

  QQmlEngine* m_engine;
  std::optional<TolvaneCommon::Ui::InterfaceCatalogues> m_catalogues;
  QStringList m_failed;
};

}  // namespace

QString TakeScreenshots(QQuickWindow& window, const QString& area) {
  QtCommon::ColorScheme& scheme = QtCommon::ColorScheme::Instance();
  const int theme = scheme.requested();
  const QSize size = window.size();
  const QQuickItem* root = RootOf(window);
  const QSizeF rootSize = root ? root->size() : QSizeF();
  const QString folder = qEnvironmentVariable("IC_SCREENSHOTS");
  if (!folder.isEmpty() && !QDir().mkpath(folder)) return "cannot make " + folder;
  const ShotLanguage language(window);
  QString problem = language.Problem();
  const std::pair<int, const char*> themes[] = {{QtCommon::ColorScheme::Light, "light"},
                                                {QtCommon::ColorScheme::Dark, "dark"}};
  for (const QSize shotSize : {kShotSize, kSmallShotSize}) {
    if (!problem.isEmpty()) break;
    if (!Resize(window, shotSize)) problem = "the window keeps its size";
    const QString stem = shotSize == kShotSize ? area : area + "-1280x720";
    for (const auto& [value, name] : themes) {
      if (!problem.isEmpty()) break;
      scheme.setRequested(value);
      const QImage image = window.grabWindow();  // polishes, lays out and draws what is due
      const QString file = stem + "-" + name + ".png";
      if (image.size() != shotSize)
        problem = file + " is " + QString::number(image.width()) + "x" + QString::number(image.height());
      else if (!folder.isEmpty() && !image.save(folder + "/" + file)) problem = "cannot write " + file;
    }
  }
  scheme.setRequested(theme);
  Resize(window, size, rootSize);
  return problem;
}

QString TakeOwnThemeShot(QQuickWindow& window, const QString& name) {
  const QString folder = qEnvironmentVariable("IC_SCREENSHOTS");
  if (!folder.isEmpty() && !QDir().mkpath(folder)) return "cannot make " + folder;
  const ShotLanguage language(window);
  if (!language.Problem().isEmpty()) return language.Problem();
  const QImage image = window.grabWindow();
  if (image.isNull()) return name + " was not drawn";
  if (!folder.isEmpty() && !image.save(folder + "/" + name + ".png")) return "cannot write " + name + ".png";
  return {};
}

QString ScreenshotTaker::take(QObject* window, const QString& area) const {
  auto* quick = qobject_cast<QQuickWindow*>(window);
  return quick == nullptr ? QStringLiteral("not a window") : TakeScreenshots(*quick, area);
}

}  // namespace test
