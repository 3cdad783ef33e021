// The RTP figures of the stream between the server and one device, reloaded once a second while
// the devices tab's Metrics page wants them. The GUI controller hands it every device metrics
// answer on the GUI thread; an answer equal to the stored one (time stamp aside) emits nothing.
#pragma once

#include <QString>
#include <QTimer>
#include <memory>
#include <string>

#include "rest/DeviceMetrics.h"
#include "ui/diagnostics/IMetricsSource.h"

namespace RestApi {
class IRestClient;
}

namespace TolVoder::Ui {

class DeviceMetricsSource : public IMetricsSource {
  Q_OBJECT
  Q_PROPERTY(bool onlyServerSide READ onlyServerSide NOTIFY onlyServerSideChanged)
  Q_PROPERTY(bool timeDesynchronization READ timeDesynchronization NOTIFY timeDesynchronizationChanged)

 public:
  static constexpr int kLoadIntervalMs = 1000;

  explicit DeviceMetricsSource(RestApi::IRestClient& client);
  ~DeviceMetricsSource() override;

  bool onlyServerSide() const { return m_onlyServerSide; }
  bool timeDesynchronization() const { return m_timeDesynchronization; }
  Q_INVOKABLE void setLoadDeviceId(const QString& id);
  Q_INVOKABLE void setAutoLoadDeviceMetrics(bool load);

  void OnDeviceMetricsReceived(const std::shared_ptr<RestApi::DeviceMetrics>& metrics);

  int GetRowCount(MetricsTableType type) const override;
  QVariant GetData(MetricsModelRole role, int row, MetricsTableType type, MetricsSide side) const override;

  // The loading cycle's timer, for the tests that drive the ticks by hand.
  const QTimer& LoadTimer() const { return m_timer; }

 signals:
  void onlyServerSideChanged();
  void timeDesynchronizationChanged();

 private slots:
  void LoadMetricsSlot();

 private:
  void RequestMetrics();

  RestApi::IRestClient& m_client;
  std::wstring m_deviceId;
  bool m_autoLoad = false;
  std::shared_ptr<const RestApi::DeviceMetrics> m_metrics;
  bool m_onlyServerSide = true;
  bool m_timeDesynchronization = false;
  QTimer m_timer;
};

}  // namespace TolVoder::Ui
