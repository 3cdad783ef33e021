/*
 * Turns the application's language-change event into a higher generation number and a call to each
 * registered follower. An event filter on the application object does this, and Watch() puts it in
 * place. Both LanguageGeneration() and FollowLanguage() call Watch() first, so the filter moves to
 * a new application on the next such call.
 */
#include "uicommon/LanguageWatch.h"

#include "uicommon/FilteredEventType.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <vector>

namespace TolvaneCommon::Ui {

namespace {

std::atomic<std::uint64_t> g_generation{1};
std::vector<ILanguageFollower*> g_followers;  // GUI thread

class Watcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (QtCommon::FilteredEventType(event) == QEvent::LanguageChange && watched == QCoreApplication::instance()) {
      // Raised before the followers run, so one that asks for the generation while rebuilding gets
      // the new number.
      g_generation.fetch_add(1, std::memory_order_relaxed);
      // A follower may go (or come) while the others rebuild: walk a copy and ask again.
      const std::vector<ILanguageFollower*> followers = g_followers;
      for (ILanguageFollower* follower : followers)
        if (std::find(g_followers.begin(), g_followers.end(), follower) != g_followers.end())
          follower->OnLanguageChanged();
    }
    return false;
  }
};

std::atomic<QCoreApplication*> g_watchedApp{nullptr};
QPointer<Watcher> g_watcher;  // GUI thread

// The first call under a new application object watches it.
void Watch() {
  QCoreApplication* app = QCoreApplication::instance();
  // A new application can reuse the old one's address; the null watcher, deleted with its parent,
  // gives that away.
  if (app == g_watchedApp.load(std::memory_order_relaxed) && (app == nullptr || !g_watcher.isNull())) return;
  // An event filter must live in the thread of the object it watches, so the switch waits for a
  // call from there.
  if (app != nullptr && QThread::currentThread() != app->thread()) return;
  g_watchedApp.store(app, std::memory_order_relaxed);
  g_generation.fetch_add(1, std::memory_order_relaxed);
  if (app == nullptr) return;
  g_watcher = new Watcher(app);  // goes with the application
  app->installEventFilter(g_watcher);
}

}  // namespace

std::uint64_t LanguageGeneration() {
  Watch();
  return g_generation.load(std::memory_order_relaxed);
}

void FollowLanguage(ILanguageFollower* follower) {
  Watch();
  if (std::find(g_followers.begin(), g_followers.end(), follower) == g_followers.end()) g_followers.push_back(follower);
}

// The list holds plain pointers, so a follower must be taken out before it is destroyed.
void UnfollowLanguage(ILanguageFollower* follower) { std::erase(g_followers, follower); }

}  // namespace TolvaneCommon::Ui
