/*
 * Turns edits held by the editable objects into REST change records and sends single-field changes
 * at once. The two Build functions start from a record that names the connection's members, let
 * each held object write its differences into it, and give null when nothing was written. The
 * setApply overloads run the caller's edit on a fresh record and pass it straight to the REST
 * client, whose request id they return. Custom attribute values have no key of their own in the
 * lists: they are matched by position.
 */
#include "ui/data/IUiDataEditor.h"

#include <QStringListModel>
#include <vector>

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "rest/Abonent.h"
#include "rest/AbonentRequests.h"
#include "rest/IRestClient.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

// A position the stored list lacks counts as empty. With values "a", "", "c", stored "a" and three
// items, index 0 is equal, index 1 is empty and was never stored, so only index 2 is written.
// Emptying a stored value is a difference and goes out as an empty string.
bool WriteChangedCustomAttributes(const QStringList& values, const QStringList& stored,
                                  const CustomAttributeItems& items, std::map<std::wstring, std::wstring>& out) {
  bool any = false;
  // A value without a descriptor has no id to be keyed by, so the shorter list sets the bound.
  const qsizetype count = std::min<qsizetype>(values.size(), items.size());
  for (qsizetype i = 0; i < count; ++i) {
    if (i < stored.size() && values[i] == stored[i]) continue;
    if (i >= stored.size() && values[i].isEmpty()) continue;
    out[items[i].get().attribute.id.toStdWString()] = values[i].toStdWString();
    any = true;
  }
  return any;
}

// With before "a", "b", stored "a", "x" and edited "q", "y", index 0 did not change on the server
// and keeps "q", while index 1 becomes "x". Edited positions past the end of the stored list are
// not touched.
void ResetCustomAttributeValues(QStringListModel& edited, const QStringList& before, const QStringList& stored) {
  QStringList values = edited.stringList();
  bool differs = false;
  for (qsizetype index = 0; index < stored.size(); ++index) {
    if (index < before.size() && before[index] == stored[index]) continue;
    while (values.size() <= index) values.append(QString());
    if (values[index] == stored[index]) continue;
    values[index] = stored[index];
    differs = true;
  }
  // setStringList resets the whole model, so it is called only when a value differed; a list
  // merely padded with empty strings is not put back.
  if (differs) edited.setStringList(values);
}

namespace {

void LogNoMemberRecord(const IcomAbonentEntry& entry) {
  if (IEnvironment* environment = Environment::Existing())
    if (auto log = environment->DebugLog())
      log->LogRecord(L"IcomAbonentEntry: no member record for " + entry.treeId.toStdWString() + L", nothing sent");
}

}  // namespace

IcomConnectionList BuildIcomConnectionChange(const IcomConnectionEntry& entry, bool withMembers) {
  auto list = std::make_shared<std::vector<RestApi::TolIntercomConnection>>(1);
  RestApi::TolIntercomConnection& record = list->front();
  entry.SelfAndAbonentsIdsToRestConnection(record);
  IcomConnectionObject* object = entry.GetHeldObject();
  bool written = object && object->applyChangesTo(record);
  if (withMembers) {
    // Members and record.Abonents are walked in step, so the index advances for members without
    // edits too.
    std::size_t index = 0;
    for (const IcomAbonentEntry& member : entry.members) {
      const IcomAbonentObject* memberObject = member.GetHeldObject();
      // The call stands left of the || so that it runs even when something was written before; the
      // other way round, later members' edits would be skipped.
      if (memberObject && memberObject->modified() && index < record.Abonents.size())
        written = memberObject->applyChangesTo(record.Abonents[index]) || written;
      ++index;
    }
  }
  return written ? list : nullptr;
}

IcomConnectionList BuildIcomAbonentChange(const IcomAbonentEntry& entry) {
  const IcomAbonentObject* object = entry.GetHeldObject();
  if (!object || !object->valid()) return nullptr;
  auto list = std::make_shared<std::vector<RestApi::TolIntercomConnection>>(1);
  // The member pointer leads into the list's only record, so the list must stay alive and keep its
  // size while the edits are written.
  RestApi::TolIntercomConnection::AbonentInfo* member = entry.PrepareRestAbonentChange(list->front(), false);
  if (!member) {
    LogNoMemberRecord(entry);
    return nullptr;
  }
  return object->applyChangesTo(*member) ? list : nullptr;
}

int IUiDataEditor::setApply(const AbonentEntry& entry, const std::function<void(RestApi::Abonent&)>& edit) {
  // The edit runs before the record is handed over, so it may capture the caller's locals by
  // reference.
  std::shared_ptr<RestApi::Abonent> record = entry.CreateRestAbonent();
  edit(*record);
  return GetRestClient().ChangeAbonent(std::move(record));
}

int IUiDataEditor::setApply(const AbonentEntry& entry,
                            const std::function<void(RestApi::OperatorAbonentChangeRequest&)>& edit) {
  std::shared_ptr<RestApi::OperatorAbonentChangeRequest> request = entry.CreateRestOperatorAbonentChangeRequest();
  edit(*request);
  return GetRestClient().ChangeAbonentOperatorData(std::move(request));
}

int IUiDataEditor::setApplyTestMode(const AbonentEntry& entry, TolvaneCommon::Ui::ETestMode mode) {
  // Recorded first: the user's choice counts even when the request fails.
  UpdateTestModesSetByCurrentUser(entry.abonent.id, mode);
  return setApply(entry, [mode](RestApi::OperatorAbonentChangeRequest& request) {
    request.TestMode = TolvaneCommon::Ui::TestModeConv.Backward(mode);
  });
}

int IUiDataEditor::setApply(const IcomConnectionEntry& entry,
                            const std::function<void(RestApi::TolIntercomConnection&)>& edit) {
  auto list = std::make_shared<std::vector<RestApi::TolIntercomConnection>>(1);
  entry.SelfAndAbonentsIdsToRestConnection(list->front());
  edit(list->front());
  return GetRestClient().ChangeTolIntercomConnections(std::move(list));
}

int IUiDataEditor::setApply(const IcomAbonentEntry& entry,
                            const std::function<void(RestApi::TolIntercomConnection::AbonentInfo&)>& edit) {
  auto list = std::make_shared<std::vector<RestApi::TolIntercomConnection>>(1);
  RestApi::TolIntercomConnection::AbonentInfo* member = entry.PrepareRestAbonentChange(list->front(), false);
  // A member whose index is not its place in the list names no record to change: nothing goes.
  if (member == nullptr) {
    LogNoMemberRecord(entry);
    return -1;
  }
  edit(*member);
  return GetRestClient().ChangeTolIntercomConnections(std::move(list));
}

}  // namespace TolVoder::Ui
