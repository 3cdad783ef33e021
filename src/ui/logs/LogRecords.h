// The action log answer: changes of devices, abonents, connections and abonents inside
// connections, each with the variable that changed and its new value. Plain copyable values.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/json/JsonValue.h"
#include "ui/data/UiAbonentRecords.h"
#include "ui/logs/LogTableModel.h"
#include "ui/logs/StatisticsRecords.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

struct Connection {
  QString id;
  QString title;
  bool SetFromJson(const JSON::Value& in);
  bool operator==(const Connection&) const = default;
};

struct VariableTypeExtended {
  TolvaneCommon::Ui::CombinedVariableType type = TolvaneCommon::Ui::CombinedVariableType::DeviceEnabled;
  std::optional<std::int32_t> index;  // zero-based; only for GPI and GPO

  // Reads "VariableType" of the event itself; false when it is missing or empty, or "GPI"/"GPO"
  // without an index. Throws for "GPI"/"GPO" followed by no number or one beyond 32 bits.
  bool SetFromJson(const JSON::Value& event);
  QString ToString() const;
  bool operator==(const VariableTypeExtended&) const = default;
};

struct LogRecord {
  std::uint64_t eventId = 0;
  QDateTime eventTimestamp;
  StatisticsAbonent abonent;
  Connection connection;
  IntercomAbonentSlotLayout connectionSlot{TolvaneCommon::IntercomSlot(TolvaneCommon::EFreeChannelSlotType::Invisible)};
  VariableTypeExtended variableType;
  QString variableValue;
  QString eventAuthor;
  QString eventDescription;
  TolvaneCommon::Ui::DeviceType actualAbonentDeviceType = TolvaneCommon::Ui::DeviceType::None;
  QString partnerName;

  // Throws for what cannot be read (see VariableTypeExtended, a device type that is not text,
  // a slot that cannot be read).
  bool SetFromJson(const JSON::Value& event);
  bool operator==(const LogRecord&) const = default;
};

struct Logs : LogAnswer {
  std::vector<LogRecord> records;
  // The titles the records name, gathered while reading (off the GUI thread).
  QMap<QString, QString> abonentTitles;
  QSet<QString> connectionTitles;
  bool SetFromJson(const JSON::Value& answer);
  LogSortKeys SortKeys(int role) const override;
};

}  // namespace TolVoder::Ui
