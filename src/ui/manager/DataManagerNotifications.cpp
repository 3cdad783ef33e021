// The server's notifications of the data this manager keeps: devices and abonents, GPIO, the
// session, intercom connections, media services and the server's errors; the attribute store
// registers its definitions' changes here, the matrix store its groups and layouts.
#include <string>

#include "core/IDebugLog.h"
#include "rest/DeviceNotifications.h"
#include "rest/MediaServiceStatistics.h"
#include "rest/RecordNotifications.h"
#include "rest/SettingsNotifications.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

void IntercomDataManager::RegisterNotificationHandlers() {
  using namespace RestApi;
  using QtCommon::stdWToQString;
  // The debug log only: a kind the console does not show is no error for the user.
  m_notifications.SetLogSink([log = m_debugLog](int level, const std::wstring& text) {
    if (log) log->LogRecord(L"IntercomDataManager: " + text, level);
  });
  NotificationRouter& r = m_notifications;

  r.On<DeviceCreateNotify>([this](const DeviceCreateNotify& n) { OnDeviceCreated(n.Info, false); });
  r.On<DeviceChangeNotify>([this](const DeviceChangeNotify& n) {
    OnDeviceChanged(n.Info);
    if (!n.RemovedAbonents.empty()) OnAbonentsRemoved(n.Info.Id, n.RemovedAbonents);
    if (!n.AddedAbonents.empty()) OnAbonentsAdded(n.Info.Id, n.AddedAbonents);
  });
  r.On<DeviceStateNotify>([this](const DeviceStateNotify& n) { OnDeviceChanged(n.Id, n.State); });
  r.On<DeviceDeletedNotify>([this](const DeviceDeletedNotify& n) { OnDeviceDeleted(n.DeviceId); });
  r.On<AbonentNotify>([this](const AbonentNotify& n) { OnAbonentChanged(n.Info); });

  r.On<GPICreateNotify>([this](const GPICreateNotify& n) { OnGpiCreated(stdWToQString(n.DeviceId), n.GPI); });
  r.On<GPIChangeNotify>([this](const GPIChangeNotify& n) { OnGpiChanged(stdWToQString(n.DeviceId), n.GPI); });
  r.On<GPIDeleteNotify>([this](const GPIDeleteNotify& n) { OnGpiDeleted(stdWToQString(n.DeviceId), n.GPI); });
  r.On<GPOCreateNotify>([this](const GPOCreateNotify& n) { OnGpoCreated(stdWToQString(n.DeviceId), n.GPO); });
  r.On<GPOChangeNotify>([this](const GPOChangeNotify& n) { OnGpoChanged(stdWToQString(n.DeviceId), n.GPO); });
  r.On<GPODeleteNotify>([this](const GPODeleteNotify& n) { OnGpoDeleted(stdWToQString(n.DeviceId), n.GPO); });

  r.On<SessionDataNotify>([this](const SessionDataNotify& n) { OnSessionDataChanged(n.Info); });
  m_attributes->RegisterNotificationHandlers(r);

  r.On<TolIntercomConnectionCreateNotify>(
      [this](const TolIntercomConnectionCreateNotify& n) { OnConnectionCreated(n.Connection, true); });
  r.On<TolIntercomConnectionChangeNotify>(
      [this](const TolIntercomConnectionChangeNotify& n) { OnConnectionChanged(n.Connection); });
  r.On<TolIntercomConnectionDeleteNotify>(
      [this](const TolIntercomConnectionDeleteNotify& n) { OnConnectionDeleted(n.ConnectionId); });

  m_matrix->RegisterNotificationHandlers(r);

  r.On<MediaServicesChangeNotify>(
      [this](const MediaServicesChangeNotify& n) { OnMediaServicesChangeNotify(n.Statistics); });
  r.On<ErrorNotify>([this](const ErrorNotify& n) { OnErrorNotifyReceived(n); });
}

}  // namespace TolVoder::Ui
