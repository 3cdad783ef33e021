/*
 * Converts the server's query service list to Qt strings in m_services, from which services()
 * builds a new QML list on each call. Both initServices overloads replace the held list in full.
 */
#include "ui/logs/EventLogQueryServices.h"

#include <QVariantMap>

#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

void EventLogQueryServiceUIObjects::Fill(const std::vector<RestApi::EventLogQueryServiceConfig>& list) {
  m_services.clear();
  for (const RestApi::EventLogQueryServiceConfig& config : list) {
    // An address that is empty or a bare scheme names no server, so it gets no entry.
    if (config.Url.empty() || config.Url == L"http:" || config.Url == L"https:") continue;
    m_services.push_back({QtCommon::stdWToQString(config.Url), QtCommon::stdWToQString(config.Login),
                          QtCommon::stdWToQString(config.Password)});
  }
}

void EventLogQueryServiceUIObjects::initServices(
    const std::shared_ptr<std::vector<RestApi::EventLogQueryServiceConfig>>& list) {
  if (list) Fill(*list);
  else m_services.clear();
}

void EventLogQueryServiceUIObjects::initServices(const RestApi::EventLogQueryServiceInfo& info) {
  Fill(info.EventLogQueryServices);
}

QVariantList EventLogQueryServiceUIObjects::services() const {
  QVariantList list;
  for (const EventLogQueryServiceConfig& service : m_services) {
    QString text = service.url;
    // Only the label loses a slash, and just one; the "url" value stays as received.
    if (text.endsWith(QLatin1Char('/'))) text.chop(1);
    list.append(QVariantMap{{QStringLiteral("url"), service.url},
                            {QStringLiteral("text"), text},
                            {QStringLiteral("login"), service.login}});
  }
  return list;
}

}  // namespace TolVoder::Ui
