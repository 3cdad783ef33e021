/*
 * Starts the console program, runs its GUI and takes everything down again. Run first names the
 * application, because the settings paths derive from those names, then fixes the settings folder,
 * reads the start-up preferences and only then creates the Qt application. The environment and its
 * log come next, then the brain, whose GUI controller runs the event loop and supplies the exit
 * code. Teardown goes the other way: the brain stops and is destroyed, the log is released, and
 * the environment is finalized last.
 */
#include "app/ConsoleApp.h"

// Before Qt: its "signals" keyword would rename a parameter of the signal handler.
#include "core/StopRequestHandler.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QQuickWindow>
#include <QSettings>
#include <QStandardPaths>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "base/fspath.h"
#include "console/Version.h"
#include "console/VoderBrain.h"
#include "core/CDebugLog.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/LogSniffers.h"
#include "intercom/PanelRecords.h"
#include "intercom/UserPermissions.h"
#include "ui/GuiController.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiDebugLogSniffer.h"

namespace TolVoder::App {

namespace {

// ParseCommandLine compares against its own literals, so an option added there has to be listed
// here by hand.
constexpr const char* kUsage =
    "Usage: intercom_console [OPTIONS]...\n"
    "Allowed options:\n"
    "    -h, --help\n"
    "        print this message and exit\n"
    "    --verbose\n"
    "        print diagnostic messages to console\n"
    "    --version\n"
    "        print version info and exit\n";

// Finalizes the environment on whichever way Run ends, the early returns included.
struct FinalizeGuard {
  ~FinalizeGuard() { Environment::Finalize(); }
};

// A null log drops the line silently. Callers here pass level 1 for progress and 0 for failures.
void LogLine(const std::shared_ptr<IDebugLog>& log, const std::wstring& text, int level) {
  if (log) log->LogRecord(text, level);
}

// The mail-server password's scrambling key has no built-in value: it comes from the settings.
void ApplyMailPasswordKey() {
  // A default-constructed QSettings uses the format and path set by ChooseSettingsFolder, so this
  // must run after it. If the key is missing or empty, SetEncKey is not called at all; the prefix
  // may be missing.
  QSettings settings;
  settings.beginGroup("Security");
  const QString key = settings.value("MailPasswordKey").toString();
  const QString prefix = settings.value("MailPasswordKeyPrefix").toString();
  if (!key.isEmpty()) TolvaneCommon::SetEncKey(TolvaneCommon::EncryptKey(key.toStdString(), prefix.toStdString()));
}

}  // namespace

// Arguments take effect from left to right and unknown ones are skipped. With "--verbose
// --version" the result has both verbose set and exitNow 0; with "--version --help" only the
// version is printed, since the first of the two returns at once.
CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      std::fflush(stdout);
      out.exitNow = 0;
      return out;
    }
    if (arg == "--verbose") {
      out.verbose = true;
    } else if (arg == "--version") {
      const auto version = Tolvane::Core::Version::GetVersion();
      std::wcout << L"BuildVersion: " << version.Version << L"\nBuildDate:" << version.BuildDate << L"\n";
      std::wcout.flush();
      out.exitNow = 0;
      return out;
    }
  }
  return out;
}

std::string ChooseSettingsFolder(const std::string& executableFolder) {
  std::string folder = executableFolder;
  // A folder that does not exist counts as not writable too, and so leads to the per-user folder.
  if (!QFileInfo(QString::fromStdString(folder)).isWritable()) {
    // Before the application object exists Qt reports an empty application path: the digest is
    // that of empty input, the same for every installation.
    const QByteArray digest =
        QCryptographicHash::hash(QCoreApplication::applicationFilePath().toUtf8(), QCryptographicHash::Md5).toHex();
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/" + QString::fromLatin1(digest);
    QDir().mkpath(path);
    folder = path.toStdString();
  }
  // Both calls affect only QSettings objects constructed afterwards, so no settings may be opened
  // before this point. The second makes the plain QSettings constructor use INI files and with
  // them the path just set.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(folder));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  return folder;
}

void ApplyStartupPreferences() {
  QSettings settings;
  settings.beginGroup("General_settings");
  const QStringList keys = settings.childKeys();
  if (keys.contains("appScale")) {
    bool ok = false;
    const float scale = settings.value("appScale").toFloat(&ok);
    // A scale of 1 or a value that is no number leaves the environment variable as it was. A
    // stored 1.25 becomes "1.250000"; Qt reads the variable when the application object is
    // created.
    if (ok && std::fabs(scale - 1.0f) > FLT_EPSILON)
      qputenv("QT_SCALE_FACTOR", QByteArray::number(static_cast<double>(scale), 'f', 6));
  }
  if (keys.contains("graphicsAPI")) {
    bool ok = false;
    const int api = settings.value("graphicsAPI").toInt(&ok);
    if (ok && api != 0) {
      // 0 was filtered out above and keeps Qt's own choice; 1 and 2 pick a backend, and any other
      // number, such as 3, ends up as Unknown. Qt Quick accepts the choice only before its first
      // window is created.
      const auto chosen = api == 1   ? QSGRendererInterface::Software
                          : api == 2 ? QSGRendererInterface::OpenGL
                                     : QSGRendererInterface::Unknown;
      QQuickWindow::setGraphicsApi(chosen);
    }
  }
}

int Run(int argc, char** argv, bool verbose) {
  QCoreApplication::setApplicationName(QString::fromStdString(TolvaneCommon::ProductNameStr()) + " Administrator");
  QCoreApplication::setOrganizationName("Keslo-Soft");
  QCoreApplication::setOrganizationDomain("keslo-soft.example");
  const std::string folder = ChooseSettingsFolder(fs::GetFileParentPath(fs::GetRunningModuleName(true, true)));
  ApplyStartupPreferences();
  QFont font("Segoe Ui");
  font.setPixelSize(11);
  font.setWeight(QFont::Normal);
  QGuiApplication::setFont(font);

  // Held by pointer because ownership passes to the GUI controller's Exec further down.
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  QGuiApplication::setWindowIcon(QIcon(":/qt/qml/voder/gui/qml/resources/tolvane-voder.ico"));
  const std::wstring workingPath = QtCommon::qToStdWString(QDir::toNativeSeparators(QString::fromStdString(folder)));
  Environment::InitWithWorkingPath(workingPath.c_str());
  // Declared before the finalize guard, so it is destroyed after it: the log holds a plain pointer
  // to this object when verbose is on, and an early return does not detach it.
  LogToConsoleSniffer consoleSniffer;
  FinalizeGuard finalize;
  std::shared_ptr<IDebugLog> log = Environment()->DebugLog();
  if (!log) {
    std::fputs("Fatal error -- cannot create debug log\n", stdout);
    return 1;
  }
  auto uiSniffer = std::make_unique<QtCommon::UiDebugLogSniffer>(log);
  uiSniffer->SetBuffering(true);
  if (verbose) log->SetSniffer(&consoleSniffer);
  LogLine(log, L"User application settings path: " + workingPath, 1);
  LogLine(log, L"Creating VoderBrain", 1);
  // Runs before the brain is constructed, as does the key set-up after it.
  InitVoderCoreLibrary();
  ApplyMailPasswordKey();

  // SIGTERM and SIGINT close the window: the loop ends and the brain stops in order. Taken from
  // here on, so that a stop during start-up ends the same way (the quit waits in the GUI thread's
  // queue until its loop runs) instead of killing the program mid-way.
  std::optional<os::StopRequestHandler> stopRequests;
  stopRequests.emplace([] { QtCommon::doInQtMainThread([] { QCoreApplication::quit(); }); });

  // Stays 1 unless Exec returns a value, so a missing GUI controller also ends the program with a
  // failure code.
  int exitCode = 1;
  {
    // The block bounds the brain's life: it is destroyed at the closing brace, while the log and
    // the environment still exist.
    Core::BaseBrainInfo info;
    info.defaults.NetworkMonitorEnabled = true;
    info.defaults.OperationLogEnabled = false;
    info.defaults.OperationLogRetentionDays = 365;
    info.defaults.OperationLogTotalBytesLimit = 0;
    info.defaults.RedundancyOperationLogEnabled = true;
    info.defaults.WatchDogTimeoutSec = 0;
    info.defaults.IgnoreStorageReadFailure = false;
    auto brain = std::make_unique<VoderBrain>(info);
    brain->SetGuiControllerFactory(&CreateQtGuiController);
    ErrInfo started = brain->Init();
    // Start is tried only after a successful Init, and `started` then carries the result of
    // whichever step came last.
    if (started.IsOk()) started = brain->Start();
    if (!started.IsOk()) return 1;  // the brain goes without Stop and Deinit

    if (IVoderGuiController* gui = brain->GetGuiController()) {
      // Exceptions end here so that Stop and Deinit below still run. If Exec returns 3, that is
      // logged as an error and 3 is returned after the same orderly stop.
      try {
        exitCode = gui->Exec(std::move(app), std::move(uiSniffer));
        if (exitCode == 0) {
          LogLine(log, L"GUI returned  OK", 1);
        } else {
          LogLine(log, L"GUI finished with error: " + std::to_wstring(exitCode), 0);
        }
      } catch (const std::exception& e) {
        log->LogRecord(std::string_view(std::string("GUI aborted with exception: ") + e.what()), 0);
        exitCode = 1;
      } catch (...) {
        LogLine(log, L"GUI aborted with unrecognized exception", 0);
        exitCode = 1;
      }
    } else {
      LogLine(log, L"Fatal error: GUI controller not found", 0);
    }
    // The handler covers start-up and the GUI run; its life ends before the brain begins to stop.
    stopRequests.reset();
    LogLine(log, L"Stopping VoderBrain", 1);
    brain->Stop();
    LogLine(log, L"Deinitializing VoderBrain", 1);
    brain->Deinit();
    // Flush is called through the concrete CDebugLog; another kind of log skips it but is still
    // detached from the console sniffer.
    if (verbose) {
      // The lines logged so far still reach the console before its sniffer goes.
      if (auto* written = dynamic_cast<CDebugLog*>(log.get())) written->Flush();
      log->SetSniffer(nullptr);
    }
  }
  // Needed when Exec was not reached and the sniffer is still owned here. It was built on the log,
  // so it goes first; the local log reference follows, before the guard finalizes the environment.
  uiSniffer.reset();
  log.reset();
  return exitCode;
}

}  // namespace TolVoder::App
