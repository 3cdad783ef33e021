// The event-log query services the server names (initial load and change notifications), kept
// for the logging tab's service selector. The password stays on the native side: QML gets each
// service's "url", "text" and "login" only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <boost/container/stable_vector.hpp>
#include <memory>
#include <vector>

#include "rest/EventLogRecords.h"

namespace TolVoder::Ui {

struct EventLogQueryServiceConfig {
  QString url;
  QString login;
  QString password;
};

class EventLogQueryServiceUIObjects : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QVariantList services READ services CONSTANT)

 public:
  explicit EventLogQueryServiceUIObjects(QObject* parent = nullptr) : QObject(parent) {}

  QVariantList services() const;
  void reset() { m_services.clear(); }
  void initServices(const std::shared_ptr<std::vector<RestApi::EventLogQueryServiceConfig>>& list);
  void initServices(const RestApi::EventLogQueryServiceInfo& info);
  // Native callers (the query path) find a service's credentials here.
  const boost::container::stable_vector<EventLogQueryServiceConfig>& configs() const { return m_services; }

 private:
  void Fill(const std::vector<RestApi::EventLogQueryServiceConfig>& list);

  boost::container::stable_vector<EventLogQueryServiceConfig> m_services;
};

class EventLogQueryServiceObj : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString url READ url CONSTANT)
  Q_PROPERTY(QString login READ login CONSTANT)

 public:
  explicit EventLogQueryServiceObj(EventLogQueryServiceConfig config) : m_config(std::move(config)) {}
  QString url() const { return m_config.url; }
  QString login() const { return m_config.login; }
  QString password() const { return m_config.password; }

 private:
  EventLogQueryServiceConfig m_config;
};

}  // namespace TolVoder::Ui
