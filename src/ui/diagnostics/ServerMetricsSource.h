// The mixer statistics of server A and server B and their core statistics as a text. The answer
// is outside input read as JSON text: a member of an unexpected kind counts as missing, and an
// unusable answer changes nothing (it is logged once until a usable one arrives).
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "base/json/JsonValue.h"
#include "brain/RedundancyTypes.h"
#include "ui/diagnostics/IMetricsSource.h"
#include "uicommon/UiEnums.h"

class IDebugLog;

namespace RestApi {
class IRestClient;
}

namespace TolVoder::Ui {

class ServerMetricsSource : public IMetricsSource {
  Q_OBJECT

 public:
  explicit ServerMetricsSource(RestApi::IRestClient& client);

  Q_INVOKABLE void getServerStatistics(TolvaneCommon::Ui::ServerRedundancyRole role);

  // The body of a server statistics answer, for the server of `role`.
  void UpdateServerStats(const std::wstring& answer, Redundancy::RedundancyRole role);

  int GetRowCount(MetricsTableType type) const override;
  QVariant GetData(MetricsModelRole role, int row, MetricsTableType type, MetricsSide side) const override;

  // The core statistics text of a "Core" object (sections only for the members it has).
  static QString GetFormattedCoreStatistics(const JSON::Value& core);

 signals:
  void serverACoreStatisticsChanged(const QString& text);
  void serverBCoreStatisticsChanged(const QString& text);

 private:
  void LogUnusable(Redundancy::RedundancyRole role, const char* why);

  RestApi::IRestClient& m_client;
  std::shared_ptr<IDebugLog> m_log;
  JSON::Value m_serverA;  // the last "RtpMixer" object of each server
  JSON::Value m_serverB;
  bool m_unusableLogged[2] = {false, false};
};

}  // namespace TolVoder::Ui
