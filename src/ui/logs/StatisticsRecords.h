// The connection statistics answer: per intercom connection its creation and deletion, members,
// replication masters, three durations and blocked state. Plain copyable values.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

#include "base/json/JsonValue.h"
#include "ui/logs/LogTableModel.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

struct StatisticsAbonent {
  QString id;
  QString title;
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const StatisticsAbonent&) const = default;
};

struct ConnectionsStatistics {
  QString connectionId;
  TolvaneCommon::Ui::IntercomCommutationType commutationType = TolvaneCommon::Ui::IntercomCommutationType::Voder;
  QList<StatisticsAbonent> replicationMasters;
  QDateTime creationTimestamp;
  QString creationAuthor;
  QDateTime deletionTimestamp;
  QString deletionAuthor;
  std::uint64_t existenceTimeS = 0;
  std::uint64_t intervalExistenceTimeS = 0;
  std::uint64_t activeTimeS = 0;
  QList<StatisticsAbonent> abonents;
  bool isBlocked = false;

  bool SetFromJson(const JSON::Value& in);
  bool operator==(const ConnectionsStatistics&) const = default;
};

struct StatisticsQueryResult : LogAnswer {
  std::vector<ConnectionsStatistics> connections;
  // "ConnectionStatistics" read entry by entry; false without it or with entries left out.
  bool SetFromJson(const JSON::Value& answer);
  LogSortKeys SortKeys(int role) const override;
};

}  // namespace TolVoder::Ui
