// Controller 1 and the root of the interface: owns the QML bridge and the profile list, carries
// the brain's REST events to the GUI thread, keeps the profile list in step with the key storage,
// and in Exec loads the main QML file and runs the Qt event loop until the window closes.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "console/IVoderGuiController.h"
#include "console/VoderBrain.h"
#include "ui/QmlBridge.h"
#include "ui/ServerConnectionsModel.h"

class IDebugLog;
class QQmlApplicationEngine;

namespace TolVoder {

class GuiController : public IVoderGuiController {
 public:
  GuiController(VoderBrain& brain, ControllerId id);
  ~GuiController() override;

  int Exec(std::unique_ptr<QGuiApplication> app, std::unique_ptr<QtCommon::UiDebugLogSniffer> sniffer) override;
  // Fills the profile list, the profile-to-login map and the language from the key storage.
  ErrInfo InitInUiThread();
  QString GetCurrentKeyboardLanguage() const;
  void Log(int level, const std::wstring& text) const;

  // Deep copy of the profile stored under its Id (the caller's object is never shared with
  // the storage).
  void StoreServerConnection(const std::shared_ptr<const ServerConnectionValue>& profile);
  void RemoveServerConnection(const QString& id);

  Ui::QmlBridge& Bridge() { return *m_bridge; }
  Ui::ServerConnectionsListModel& Profiles() { return m_profiles; }
  Ui::ServerConnectionsSortModel& SortedProfiles() { return m_sortedProfiles; }
  // The engine while Exec runs (tests look at the loaded window through it).
  QQmlApplicationEngine* Engine() const { return m_engine.get(); }

  // The message of a failed request: "<kind> returned status code <n>" with title and detail.
  static QString RequestErrorText(RestApi::RestClientRequestType kind, int status, const QString& title,
                                  const QString& detail);

 private:
  // Read results (16): the logged-in user reaches the bridge.
  void RegisterDataHandlers();
  void RegisterHandlers();
  // Levels (18) and panel screens (23) from the session side.
  void RegisterSessionHandlers();
  void OnProfilesChanged(const std::vector<Storage::NotifyStruct>& batch);

  VoderBrain& m_brain;
  RestApi::IRestClient* m_rest;
  std::shared_ptr<IDebugLog> m_debugLog;
  std::wstring m_logName = L"GuiController";
  bool m_logStreamOn = true;
  std::unique_ptr<Ui::QmlBridge> m_bridge;
  Ui::ServerConnectionsListModel m_profiles;
  Ui::ServerConnectionsSortModel m_sortedProfiles;
  std::unique_ptr<QtCommon::UiDebugLogSniffer> m_sniffer;
  std::unique_ptr<QGuiApplication> m_app;
  std::unique_ptr<QQmlApplicationEngine> m_engine;
};

IVoderGuiController* CreateQtGuiController(VoderBrain& brain, ControllerId id);
// The interface's enumerations as the QML module "voder.gui" (types "Ui" and "Errors"); once.
void RegisterQmlTypes();

// The path of the main window in the compiled-in resources.
inline constexpr const char* kMainQml = "qrc:/qt/qml/voder/gui/qml/Main.qml";

}  // namespace TolVoder
