/*
 * Reads audit log answers into records and serves them as table cells, sort keys and workbook
 * rows. AuditLogs::SetFromJson fills a detached answer, and TakeAnswer then swaps its records into
 * m_records, the one list the model shows. Cells and sort keys both go through the static
 * RoleValue, which works on a single record and needs no model. The sentence describing an action
 * is not stored: GenerateAuditEventDescription builds it anew on each call from the record and its
 * JSON payload.
 */
#include "ui/logs/AuditModel.h"

#include <QCoreApplication>

#include "rest/AuditEventLog.h"
#include "rest/EventLogValues.h"
#include "ui/logs/LogReading.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {
namespace {

using Col = AuditModelRole;
using TolvaneCommon::Ui::EAuditActionType;
namespace Values = TolvaneCommon::IcomEventLogging;

// Roles travel through Qt as plain ints; constexpr lets the result serve as a case label in
// RoleValue.
constexpr int R(Col role) { return static_cast<int>(role); }

// The context must stay equal to the one in the QT_TRANSLATE_NOOP marks, or the lookup misses the
// translation and returns the source text.
QString Tr(const char* text) { return QCoreApplication::translate("AuditModel", text); }

// The order here is also the order in which MakeWorkbook pushes its cells and assigns widths to
// columns A to D; change them together.
ColumnHeaders Columns() {
  return {LogColumn(R(Col::EventTimestamp), "AuditModel", QT_TRANSLATE_NOOP("AuditModel", "Event Timestamp")),
          LogColumn(R(Col::UserName), "AuditModel", QT_TRANSLATE_NOOP("AuditModel", "User")),
          LogColumn(R(Col::EventDescription), "AuditModel", QT_TRANSLATE_NOOP("AuditModel", "Description")),
          LogColumn(R(Col::Details), "AuditModel", QT_TRANSLATE_NOOP("AuditModel", "Details"))};
}

LogTableLayout Layout() {
  return MakeLogLayout<AuditLogs>(Columns(),
                                  {{Col::EventTimestamp, "eventTimestamp"},
                                   {Col::UserName, "userName"},
                                   {Col::EventDescription, "eventDescription"},
                                   {Col::Details, "details"},
                                   {Col::VisualType, "visualType"}},
                                  Col::VisualType, {R(Col::Details)}, 23);
}

QString RoleText(TolvaneCommon::UserRole role) { return QtCommon::stdWToQString(TolvaneCommon::UserRoleToStr(role)); }

}  // namespace

// Fields are filled as they are read, so after false or an exception the record is half filled and
// must be dropped. Without an "ActionType" member the record keeps the action it had,
// Authorization in a fresh one.
bool AuditLogRecord::SetFromJson(const JSON::Value& entry) {
  eventId = LogJson::Unsigned(entry, L"EventId");
  eventTimestamp = LogJson::Time(entry, L"EventTimestamp");
  authorUserId = LogJson::Text(entry, L"AuthorUserId");
  authorUserName = LogJson::Text(entry, L"AuthorUserName");
  workstationId = LogJson::Text(entry, L"WorkstationId");
  taggedUserId = LogJson::Text(entry, L"TaggedUserId");
  taggedUserName = LogJson::Text(entry, L"TaggedUserName");
  value = LogJson::Text(entry, L"Value");
  if (const JSON::Value* action = LogJson::Member(entry, L"ActionType")) {
    // The cast below relies on the value being text, so the kind is checked first.
    if (!LogJson::IsText(action)) throw JSON::Exception("\"ActionType\" is not a text");
    const auto type = AuditEventLog::StrToActionType(static_cast<const std::wstring&>(*action));
    if (!type) return false;
    actionType = TolvaneCommon::Ui::AuditActionTypeConv.Forward(*type);
  }
  succeeded = LogJson::Truth(entry, L"Succeeded");
  reason = LogJson::Text(entry, L"Reason");
  return true;
}

// Without "Logs" the old records stay untouched. Otherwise they are replaced, and false then means
// that lost is not zero, not that records is empty.
bool AuditLogs::SetFromJson(const JSON::Value& answer) {
  if (LogJson::Member(answer, L"Logs") == nullptr) return false;
  records.clear();
  lost = ReadLogArray(answer, L"Logs", records,
                      [](AuditLogRecord& record, const JSON::Value& entry) { return record.SetFromJson(entry); });
  return lost == 0;
}

AuditModel::AuditModel(QObject* parent) : LogTableModel(Layout(), parent) {}

// The wait belongs in this destructor: once the base destructor runs, m_records is gone and
// virtual calls no longer reach the overrides of this class.
AuditModel::~AuditModel() { WaitForWorkers(); }

// Swapping copies no rows; the previous ones leave with the answer. The cast relies on the answer
// being an AuditLogs, the type given to MakeLogLayout.
void AuditModel::TakeAnswer(LogAnswer& answer) { m_records.swap(static_cast<AuditLogs&>(answer).records); }

// Sign-in and sign-out take the device from workstationId, the delete and password actions take
// the user from taggedUserName, and the rest parse the payload. The last two actions ignore the
// succeeded flag and have one wording each.
QString AuditModel::GenerateAuditEventDescription(const AuditLogRecord& r) {
  const std::wstring payload = r.value.toStdWString();
  const bool ok = r.succeeded;
  switch (r.actionType) {
    case EAuditActionType::Authorization:
      return (ok ? Tr(QT_TRANSLATE_NOOP("AuditModel", "Signed in from the device: "))
                 : Tr(QT_TRANSLATE_NOOP("AuditModel", "Attempting to log in from the device: "))) +
             r.workstationId;
    case EAuditActionType::Logout:
      return (ok ? Tr(QT_TRANSLATE_NOOP("AuditModel", "Logged out of the device: "))
                 : Tr(QT_TRANSLATE_NOOP("AuditModel", "Attempting to log out of the device: "))) +
             r.workstationId;
    case EAuditActionType::CreateUser: {
      // A failed attempt returns before the payload is parsed, so the text names no user.
      if (!ok) return Tr(QT_TRANSLATE_NOOP("AuditModel", "Attempting to create a user"));
      Values::CreateUserValues values;
      // A payload without a readable role names none.
      const bool read = values.SetFromJsonString(payload);
      // The login is printed even when the read failed; only the role depends on it. A readable
      // payload with login "op1" gives "User created: name: op1 role: " and the role's text.
      return Tr(QT_TRANSLATE_NOOP("AuditModel", "User created: ")) + Tr(QT_TRANSLATE_NOOP("AuditModel", "name: ")) +
             QtCommon::stdWToQString(values.Login) + QStringLiteral(" ") +
             Tr(QT_TRANSLATE_NOOP("AuditModel", "role: ")) + (read ? RoleText(values.Role) : QString());
    }
    case EAuditActionType::DeleteUser:
      return (ok ? Tr(QT_TRANSLATE_NOOP("AuditModel", "Deleting a user: "))
                 : Tr(QT_TRANSLATE_NOOP("AuditModel", "Attempting to delete a user: "))) +
             r.taggedUserName;
    case EAuditActionType::ChangeUserRole: {
      if (!ok) return Tr(QT_TRANSLATE_NOOP("AuditModel", "Trying to change role for user: ")) + r.taggedUserName;
      Values::ChangeUserRoleValues values;
      const bool read = values.SetFromJsonString(payload);
      // With an unreadable payload both roles stay blank but the arrow remains: for user "op1" the
      // text ends in "op1 roles:  -> ".
      return Tr(QT_TRANSLATE_NOOP("AuditModel", "User role changed for user: ")) + r.taggedUserName +
             Tr(QT_TRANSLATE_NOOP("AuditModel", " roles: ")) + (read ? RoleText(values.OldRole) : QString()) +
             QStringLiteral(" -> ") + (read ? RoleText(values.NewRole) : QString());
    }
    case EAuditActionType::ChangeUserName: {
      if (!ok) return Tr(QT_TRANSLATE_NOOP("AuditModel", "Trying to change name for user: ")) + r.taggedUserName;
      Values::ChangeUserNameValues values;
      // The result is not checked, so the sentence is built from whatever names the values hold
      // afterwards. Names "op1" and "op2" give "Username changed: op1 -> op2".
      values.SetFromJsonString(payload);
      return Tr(QT_TRANSLATE_NOOP("AuditModel", "Username changed: ")) + QtCommon::stdWToQString(values.OldName) +
             QStringLiteral(" -> ") + QtCommon::stdWToQString(values.NewName);
    }
    case EAuditActionType::ChangeUserPassword:
      return (ok ? Tr(QT_TRANSLATE_NOOP("AuditModel", "Password changed for user: "))
                 : Tr(QT_TRANSLATE_NOOP("AuditModel", "Attempting to change password for user: "))) +
             r.taggedUserName;
    case EAuditActionType::ResetUserPassword:
      return (ok ? Tr(QT_TRANSLATE_NOOP("AuditModel", "Password reset for user: "))
                 : Tr(QT_TRANSLATE_NOOP("AuditModel", "Attempting to reset password for user: "))) +
             r.taggedUserName;
    case EAuditActionType::AbonentEnableDBLogging: {
      Values::AbonentEnableDBLoggingValues values;
      // Unreadable: the flag stays false, "disabled".
      values.SetFromJsonString(payload);
      // Both arguments go into one arg() call, which replaces them in a single pass; with chained
      // calls an abonent id containing "%2" would itself be filled in.
      return Tr(QT_TRANSLATE_NOOP("AuditModel", "Logging of events in the database from abonent %1 is %2"))
          .arg(QtCommon::stdWToQString(values.AbonentId), values.Enable
                                                              ? Tr(QT_TRANSLATE_NOOP("AuditModel", "enabled"))
                                                              : Tr(QT_TRANSLATE_NOOP("AuditModel", "disabled")));
    }
    case EAuditActionType::LoginDoppelgangerKp4xx: {
      Values::LoginDoppelgangerKp4xxValues values;
      values.SetFromJsonString(payload);
      return Tr(QT_TRANSLATE_NOOP("AuditModel", "Attempting to login device with existing ID: %1"))
          .arg(QtCommon::stdWToQString(values.DeviceId));
    }
    // There is no default label, so compilers that check enum switches can point out a new action
    // without a text. This one ends in the empty string.
    case EAuditActionType::NotAuditEvent: break;
  }
  return {};
}

// Roles without a case, VisualType among them, yield an invalid QVariant. The timestamp becomes
// local-time text here, while the workbook passes on the QDateTime itself.
QVariant AuditModel::RoleValue(const AuditLogRecord& record, int role) {
  switch (role) {
    case R(Col::EventTimestamp): return LocalTimeText(record.eventTimestamp);
    case R(Col::UserName): return record.authorUserName;
    case R(Col::EventDescription): return GenerateAuditEventDescription(record);
    case R(Col::Details): return record.reason;
    default: return {};
  }
}

LogSortKeys AuditLogs::SortKeys(int role) const { return ReadLogSortKeys(records, role, &AuditModel::RoleValue); }

// Returns a copy, so a later TakeAnswer does not change what the caller holds. The strings are
// implicitly shared, so their text is not duplicated.
std::shared_ptr<const LogAnswer> AuditModel::HeldRecords() const {
  auto held = std::make_shared<AuditLogs>();
  held->records = m_records;
  return held;
}

LogWorkbook AuditModel::MakeWorkbook() const {
  LogSheet sheet;
  sheet.name = Tr(QT_TRANSLATE_NOOP("AuditModel", "Audit"));
  sheet.title = Tr(QT_TRANSLATE_NOOP("AuditModel", "EVENTS"));
  sheet.widths = {{"A:A", 30}, {"B:B", 20}, {"C:C", 100}, {"D:D", 26}};
  for (const ColumnHeader& column : getColumnDescriptions()) sheet.columnTitles.append(column.shortText);
  // The row callback outlives this call, so it shares ownership of its own copy of the records and
  // stays valid if the model reloads or is destroyed.
  auto records = std::make_shared<const std::vector<AuditLogRecord>>(m_records);
  sheet.rows = records->size();
  sheet.row = [records](std::size_t i, XlsxRow& cells) {
    const AuditLogRecord& r = (*records)[i];
    cells.push_back(XlsxCell::Time(r.eventTimestamp));
    cells.push_back(XlsxCell::Text(r.authorUserName));
    cells.push_back(XlsxCell::Text(GenerateAuditEventDescription(r)));
    cells.push_back(XlsxCell::Text(r.reason));
    return 30.0;
  };
  // Five records give footer row 7, and an empty table gives 2.
  sheet.footerRow = static_cast<std::uint32_t>(records->size() + 2);
  sheet.footer = RecordsFooter(records->size(), 4);
  return {{std::move(sheet)}};
}

}  // namespace TolVoder::Ui
