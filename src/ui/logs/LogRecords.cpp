/*
 * Fills action log records from a JSON answer. Logs::SetFromJson hands the array to ReadLogArray,
 * which calls LogRecord::SetFromJson for each object in it; that in turn lets the parts read their
 * own members. Once the records are in, the distinct abonent and connection titles are gathered
 * from them.
 */
#include "ui/logs/LogRecords.h"

#include <string>

#include "jsonmsg/CoreDeviceTypes.h"
#include "ui/logs/LogReading.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiEnumTranslator.h"

namespace TolVoder::Ui {

using TolvaneCommon::Ui::CombinedVariableType;

bool Connection::SetFromJson(const JSON::Value& in) {
  id = LogJson::Text(in, L"Id");
  title = LogJson::Text(in, L"Title");
  return true;
}

bool VariableTypeExtended::SetFromJson(const JSON::Value& event) {
  const QString text = LogJson::Text(event, L"VariableType");
  if (text.isEmpty()) return false;
  // Cleared so that a reused object does not keep an index from an earlier GPI or GPO.
  index.reset();
  const bool gpi = text.startsWith(QLatin1String("GPI"));
  if (gpi || text.startsWith(QLatin1String("GPO"))) {
    type = gpi ? CombinedVariableType::DeviceGPI : CombinedVariableType::DeviceGPO;
    if (text.size() == 3) return false;
    // Leading blanks and a sign allowed, the digits up to the first other character; no number or
    // one beyond 32 bits throws and the entry is left out.
    index = static_cast<std::int32_t>(std::stoi(text.mid(3).toStdWString()));
    return true;
  }
  type = TolvaneCommon::Ui::EnumTranslator::GetCombinedVariableTypeByStrKey(text);
  return true;
}

QString VariableTypeExtended::ToString() const {
  QString text = TolvaneCommon::Ui::EnumConvert::toString(type);
  // Widened before adding one, so the largest index cannot overflow: "GPI3" holds 3 and shows 4,
  // and 2147483647 shows 2147483648.
  if (index) text += QLatin1Char(' ') + QString::number(static_cast<qint64>(*index) + 1);
  return text;
}

bool LogRecord::SetFromJson(const JSON::Value& event) {
  eventId = LogJson::Unsigned(event, L"EventId");
  eventTimestamp = LogJson::Time(event, L"EventTimestamp");
  if (const JSON::Value* member = LogJson::Member(event, L"Abonent")) abonent.SetFromJson(*member);
  if (const JSON::Value* member = LogJson::Member(event, L"Connection")) connection.SetFromJson(*member);
  if (const JSON::Value* member = LogJson::Member(event, L"ConnectionSlot")) {
    TolvaneCommon::IntercomSlot slot;
    if (slot.SetFromJson(*member)) connectionSlot = IntercomAbonentSlotLayout(slot);
  }
  // The result is not checked: a missing type leaves the DeviceEnabled default, and only a throw
  // drops the entry.
  variableType.SetFromJson(event);
  variableValue = LogJson::Text(event, L"VariableValue");
  eventAuthor = LogJson::Text(event, L"EventAuthor");
  eventDescription = LogJson::Text(event, L"EventDescription");
  if (const JSON::Value* member = LogJson::Member(event, L"ActualAbonentDeviceType")) {
    if (!LogJson::IsText(member)) throw JSON::Exception("\"ActualAbonentDeviceType\" is not a text");
    // A name the conversion does not know leaves the type at None; it does not drop the entry.
    if (const auto core = Tolvane::Core::StrToDeviceTypeOpt(static_cast<const std::wstring&>(*member)))
      actualAbonentDeviceType = TolvaneCommon::Ui::DeviceTypeConv.Forward(*core);
  }
  partnerName = LogJson::Text(event, L"PartnerName");
  return true;
}

bool Logs::SetFromJson(const JSON::Value& answer) {
  // Checked before clearing, so an answer without "Logs" leaves the former records and titles in
  // place.
  if (LogJson::Member(answer, L"Logs") == nullptr) return false;
  // ReadLogArray appends, so the old records must go first.
  records.clear();
  lost = ReadLogArray(answer, L"Logs", records,
                      [](LogRecord& record, const JSON::Value& event) { return record.SetFromJson(event); });
  abonentTitles.clear();
  connectionTitles.clear();
  // Repeated titles share their text (LogJson::SharedTexts): one seen before (the same data) is
  // skipped without comparing texts.
  QSet<const QChar*> seen;
  for (const LogRecord& r : records) {
    if (seen.contains(r.abonent.title.constData())) continue;
    seen.insert(r.abonent.title.constData());
    abonentTitles.insert(r.abonent.title, r.abonent.title);
  }
  // A title used by both an abonent and a connection may be one shared text; without this,
  // connectionTitles would miss it.
  seen.clear();
  for (const LogRecord& r : records) {
    if (seen.contains(r.connection.title.constData())) continue;
    seen.insert(r.connection.title.constData());
    connectionTitles.insert(r.connection.title);
  }
  // Also false when entries were left out, though the rest are in records.
  return lost == 0;
}

}  // namespace TolVoder::Ui
