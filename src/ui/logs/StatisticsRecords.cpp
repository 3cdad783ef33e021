/*
 * Turns the parsed JSON of a statistics query into plain records. StatisticsQueryResult walks the
 * answer's array and hands each entry to ConnectionsStatistics, which fills its fields by key and
 * gets its two lists of abonents from ReadAbonents. The readers of single records return true
 * whatever they find, so a field that is missing does not by itself make them refuse an entry.
 */
#include "ui/logs/StatisticsRecords.h"

#include "intercom/ConnectionKinds.h"
#include "rest/SystemLogEvents.h"
#include "ui/logs/LogReading.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {
namespace {

// A missing key and a value that is not an array both give an empty list, just as an empty array
// does. Entries keep the order of the array, and repeated ones stay.
QList<StatisticsAbonent> ReadAbonents(const JSON::Value& in, std::wstring_view key) {
  QList<StatisticsAbonent> list;
  const JSON::Value* array = LogJson::Member(in, key);
  if (array == nullptr || array->Type() != JSON::Type_Array) return list;
  for (std::size_t i = 0; i < array->ArraySize(); ++i) {
    IntercomEventLog::RestApi::Abonent abonent;
    abonent.SetFromJson((*array)[static_cast<unsigned long>(i)]);
    list.append({QtCommon::stdWToQString(abonent.Id), QtCommon::stdWToQString(abonent.Title)});
  }
  return list;
}

}  // namespace

bool StatisticsAbonent::SetFromJson(const JSON::Value& in) {
  id = LogJson::Text(in, L"Id");
  title = LogJson::Text(in, L"Title");
  return true;
}

bool ConnectionsStatistics::SetFromJson(const JSON::Value& in) {
  connectionId = LogJson::Text(in, L"ConnectionId");
  const auto core = TolvaneCommon::StrToIntercomCommutationType(LogJson::Text(in, L"CommutationType").toStdWString());
  commutationType = TolvaneCommon::Ui::IntercomCommutationTypeConv.Forward(core);
  replicationMasters = ReadAbonents(in, L"ReplicationMasters");
  // An absent, non-text or empty timestamp leaves the field untouched, so a fresh record keeps its
  // null QDateTime.
  if (const JSON::Value* v = LogJson::Member(in, L"CreationTimestamp");
      LogJson::IsText(v) && !LogJson::TextOf(*v).isEmpty())
    creationTimestamp = LogJson::Time(in, L"CreationTimestamp");
  creationAuthor = LogJson::Text(in, L"CreationAuthor");
  if (const JSON::Value* v = LogJson::Member(in, L"DeletionTimestamp");
      LogJson::IsText(v) && !LogJson::TextOf(*v).isEmpty())
    deletionTimestamp = LogJson::Time(in, L"DeletionTimestamp");
  deletionAuthor = LogJson::Text(in, L"DeletionAuthor");
  existenceTimeS = LogJson::Unsigned(in, L"ExistenceTimeS");
  intervalExistenceTimeS = LogJson::Unsigned(in, L"IntervalExistenceTimeS");
  activeTimeS = LogJson::Unsigned(in, L"ActiveTimeS");
  abonents = ReadAbonents(in, L"Abonents");
  isBlocked = LogJson::Truth(in, L"IsBlocked");
  return true;
}

bool StatisticsQueryResult::SetFromJson(const JSON::Value& answer) {
  // Tested before anything is cleared: an answer without the array leaves connections and lost as
  // they were.
  if (LogJson::Member(answer, L"ConnectionStatistics") == nullptr) return false;
  connections.clear();
  lost =
      ReadLogArray(answer, L"ConnectionStatistics", connections,
                   [](ConnectionsStatistics& record, const JSON::Value& entry) { return record.SetFromJson(entry); });
  return lost == 0;
}

}  // namespace TolVoder::Ui
