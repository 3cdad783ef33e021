/*
 * Shows the automation state machines as a table, filled by Reset and kept current by create,
 * change and delete notifications. It also marks connection ends: an active machine writes its id
 * and name into automationUses of the ends it uses, and devices derive a flag from that. m_entries
 * owns the entries by id, m_rows gives their order, and an entry's index has to match its place in
 * m_rows. m_parts keeps, per machine, the abonents each of its lists names. When connections
 * change instead of machines, OnConnectionEndsChanged works the marks out again.
 */
#include "ui/automation/AutomationStateMachineModel.h"

#include <QCoreApplication>
#include <algorithm>
#include <set>

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "rest/AutomationStateMachine.h"
#include "rest/IRestClient.h"
#include "rest/RecordNotifications.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/NotificationRouter.h"
#include "ui/data/SlotEntries.h"
#include "ui/data/UiDataSources.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

namespace {

using R = AutomationStateMachineRole;
using QtCommon::qToStdWString;
using QtCommon::stdWToQString;

// The context has to equal the one in the QT_TRANSLATE_NOOP marks; under another context the
// lookup finds nothing and returns the source text.
QString Tr(const char* text) { return QCoreApplication::translate("AutomationStateMachineModel", text); }

const QList<int>& UsedInAutomationRoles() {
  static const QList<int> roles{static_cast<int>(Role::IcomSelfUsedInAutomation)};
  return roles;
}

// A connection end's rows also show the names of the machines that use it.
const QList<int>& EndRoles() {
  static const QList<int> roles{static_cast<int>(Role::IcomSelfUsedInAutomation),
                                static_cast<int>(Role::IcomSelfUsedInAutomationSmNames)};
  return roles;
}

// An absent text and a present but empty one both come out as an empty string.
QString Text(const std::optional<std::wstring>& text) { return text ? stdWToQString(*text) : QString(); }

QStringList TextList(const std::vector<std::wstring>& list) { return QtCommon::stdWStringVectorToQStringList(list); }

}  // namespace

// The names under which QML reaches the roles. Id and EntryPtr are left out, so a delegate cannot
// name them, although data answers both for C++ callers.
const QHash<int, QByteArray> AutomationStateMachineModel::_rolesDict = [] {
  QHash<int, QByteArray> roles{{Qt::DisplayRole, "display"}};
  for (R role :
       {R::VisualType, R::State, R::Name, R::Type, R::Comment, R::ErrorValidation, R::ErrorRuntime, R::TriggerCounter})
    roles.insert(static_cast<int>(role), GetRoleName(role).toUtf8());
  return roles;
}();

QString AutomationStateMachineModel::GetRoleName(AutomationStateMachineRole role) {
  switch (role) {
    case R::VisualType: return QStringLiteral("visualType");
    case R::Id: return QStringLiteral("id");
    case R::State: return QStringLiteral("state");
    case R::Name: return QStringLiteral("name");
    case R::Type: return QStringLiteral("type");
    case R::Comment: return QStringLiteral("comment");
    case R::ErrorValidation: return QStringLiteral("errorValidation");
    case R::ErrorRuntime: return QStringLiteral("errorRuntime");
    case R::TriggerCounter: return QStringLiteral("triggerCounter");
    // Has no name and ends at the empty string below, like a value outside the enumeration.
    case R::EntryPtr: break;
  }
  return {};
}

AutomationStateMachineModel::AutomationStateMachineModel(RestApi::IRestClient& rest, ErrorReporter report,
                                                         IAutomationStateMachineEditDataSource& source,
                                                         IAutomationUseViews& views)
    : m_rest(rest), m_report(std::move(report)), m_source(source), m_views(views) {
  // The order here is the order of the columns. QT_TRANSLATE_NOOP only marks a title for the
  // translation tools and leaves the source text, which is needed again when the language changes.
  const std::pair<R, const char*> columns[] = {
      {R::State, QT_TRANSLATE_NOOP("AutomationStateMachineModel", "State")},
      {R::Name, QT_TRANSLATE_NOOP("AutomationStateMachineModel", "Name")},
      {R::Type, QT_TRANSLATE_NOOP("AutomationStateMachineModel", "Type")},
      {R::Comment, QT_TRANSLATE_NOOP("AutomationStateMachineModel", "Comment")},
      {R::ErrorValidation, QT_TRANSLATE_NOOP("AutomationStateMachineModel", "Validation error")},
      {R::ErrorRuntime, QT_TRANSLATE_NOOP("AutomationStateMachineModel", "Runtime error")},
      {R::TriggerCounter, QT_TRANSLATE_NOOP("AutomationStateMachineModel", "Count")},
  };
  for (const auto& [role, title] : columns)
    m_columns.push_back(TranslatedColumn(static_cast<int>(role), "AutomationStateMachineModel", title));
  m_allColumns.setValue(AllColumnsList(m_columns));
  // The hook works on this model's own columns, so it must not outlive the model; holding it in a
  // member ties the two together.
  m_languageHook =
      std::make_unique<LanguageHook>([this] { RetitleAfterLanguageChange(*this, m_columns, &m_allColumns); });
}

// The marks go with the entries: the connection ends may outlive this table.
AutomationStateMachineModel::~AutomationStateMachineModel() {
  // The rows are bare pointers into what m_entries owns, so they are dropped before their targets.
  m_rows.clear();
  m_entries.clear();
}

int AutomationStateMachineModel::rowCount(const QModelIndex& parent) const {
  // A table has no child rows; a count other than 0 under a valid parent would make views treat
  // cells as tree nodes.
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int AutomationStateMachineModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant AutomationStateMachineModel::data(const QModelIndex& index, int role) const {
  // Only the row is required here. Display and visual type depend on the column and check it
  // themselves, while the other roles are answered for any column.
  if (index.row() < 0 || index.row() >= rowCount()) return {};
  const AutomationStateMachineEntry& entry = *m_rows[static_cast<std::size_t>(index.row())];
  const int column = index.column();
  const bool inColumns = column >= 0 && column < columnCount();
  if (role == Qt::DisplayRole) {
    if (!inColumns) return {};
    // The column's own role picks the field, and asText asks for its display form.
    return Value(entry, m_columns[static_cast<std::size_t>(column)].role, true, column);
  }
  if (role == static_cast<int>(R::VisualType)) {
    if (!inColumns) return {};
    const int shown = m_columns[static_cast<std::size_t>(column)].role;
    const bool error = shown == static_cast<int>(R::ErrorValidation) || shown == static_cast<int>(R::ErrorRuntime);
    return static_cast<int>(error ? AutomationStateMachineVisualType::ErrorText
                                  : AutomationStateMachineVisualType::Text);
  }
  return Value(entry, role, false, column);
}

// Reads one field of the record. asText matters for State and Type, which have a display form; the
// other fields come out the same either way. A role without a case gives an empty variant.
QVariant AutomationStateMachineModel::Value(const AutomationStateMachineEntry& entry, int role, bool asText,
                                            int) const {
  const AutomationStateMachine& m = entry.record;
  switch (static_cast<R>(role)) {
    // Passed as a number; EntryFromHandle turns it back into an entry and checks it.
    case R::EntryPtr: return static_cast<qulonglong>(entry.Handle());
    case R::Id: return m.id;
    case R::State: return entry.GetAutomationStateMachineEnabled(asText);
    case R::Name: return m.userName;
    case R::Type:
      if (asText) return TolvaneCommon::Ui::EnumConvert::toString(m.automatonType);
      return QVariant::fromValue(m.automatonType);
    case R::Comment: return m.comment;
    case R::ErrorValidation: return m.validationErrorStr;
    case R::ErrorRuntime: return m.errorStr;
    case R::TriggerCounter: return static_cast<quint32>(m.triggerCounter);
    case R::VisualType: break;
  }
  return {};
}

// Accepts a write without storing it: the rows change through Reset and the notification handlers.
bool AutomationStateMachineModel::setData(const QModelIndex&, const QVariant&, int) { return true; }

QVariant AutomationStateMachineModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return ColumnHeaderData(m_columns, section, orientation, role);
}

Qt::ItemFlags AutomationStateMachineModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index);
}

// Gives an invalid index for an entry of another kind or one that is not in this table. The kind
// is tested before the cast, and the row is compared by pointer because an index alone could name
// a different entry.
QPersistentModelIndex AutomationStateMachineModel::GetPersistentModelIndex(const EntryBase& entry) const {
  if (entry.GetEntryType() != EntryType::AutomationStateMachine) return {};
  const auto& machine = static_cast<const AutomationStateMachineEntry&>(entry);
  if (machine.index >= m_rows.size() || m_rows[machine.index] != &machine) return {};
  return QPersistentModelIndex(index(static_cast<int>(machine.index), 0));
}

AutomationStateMachineEntry* AutomationStateMachineModel::GetAutomationStateMachineEntryById(const QString& id) const {
  const auto it = m_entries.find(id);
  return it == m_entries.end() ? nullptr : it->second.get();
}

AutomationStateMachineEntry* AutomationStateMachineModel::EntryFromHandle(quint64 handle) const {
  auto* entry = EntryBase::FromHandleAs<AutomationStateMachineEntry>(handle);
  // The entry has to sit at the row it claims; one that belongs to another table fails this
  // comparison and gives null.
  if (entry == nullptr || entry->index >= m_rows.size() || m_rows[entry->index] != entry) return nullptr;
  return entry;
}

// Gives -1 for a column outside the table.
int AutomationStateMachineModel::getColumnRole(int column) const {
  return column < 0 || column >= columnCount() ? -1 : m_columns[static_cast<std::size_t>(column)].role;
}

QPersistentModelIndex AutomationStateMachineModel::getStateMachinePersistentModelIndex(
    const QString& state_machine_id) const {
  const AutomationStateMachineEntry* entry = GetAutomationStateMachineEntryById(state_machine_id);
  return entry ? QPersistentModelIndex(index(static_cast<int>(entry->index), 0)) : QPersistentModelIndex();
}

// Answers once per createStateMachine: the flag is dropped at the first call, so a second call
// gives 0. The id is that of the row added last, so the call belongs in the handler of the new
// row; made earlier, it uses up the request.
quint64 AutomationStateMachineModel::getSwitchToCreatedIdPtr() {
  if (!m_switchToCreated) return 0;
  m_switchToCreated = false;
  if (m_switchToCreatedId.isEmpty()) return 0;
  const AutomationStateMachineEntry* entry = GetAutomationStateMachineEntryById(m_switchToCreatedId);
  return entry ? entry->Handle() : 0;
}

// Sends the request and adds no row; the row appears when the create notification arrives. The
// flag is raised first so that the handler of that row finds it.
void AutomationStateMachineModel::createStateMachine(AutomationStateMachineObject* obj) {
  if (obj == nullptr) return;
  m_switchToCreated = true;
  auto machine = std::make_shared<RestApi::AutomationStateMachine>();
  obj->applyChangesTo(*machine);
  m_createRequestId = m_rest.CreateAutomationStateMachine(machine);
}

void AutomationStateMachineModel::OnRequestFailed(int requestId) {
  // Once a failure is handled the stored id is -1, so the first test keeps a later report with a
  // negative id from matching it.
  if (requestId < 0 || requestId != m_createRequestId) return;
  m_createRequestId = -1;
  m_switchToCreated = false;
}

// Only asks the server; the row stays until the delete notification arrives.
void AutomationStateMachineModel::removeStateMachine(const QString& id) {
  m_rest.RemoveAutomationStateMachine(qToStdWString(id));
}

void AutomationStateMachineModel::Reset(const MachineList& machines) {
  // Whatever an earlier list marked goes first, so the result never depends on it; the views
  // hear once per end and device whose marks differ afterwards.
  std::map<IcomAbonentEntry*, std::map<QString, QString>> touched;
  // Starts a batch: while m_touched is set, Touch keeps each end's marks as they were before, and
  // RefreshEnd stays silent. An end marked {m1: A} that is cleared and then marked {m1: A} again
  // compares equal in FlushTouched and is not announced.
  m_touched = &touched;
  RemoveAllMarks();
  beginResetModel();
  m_rows.clear();
  m_entries.clear();
  m_parts.clear();
  // A null list just empties the table. It does not count as the awaited reload, so
  // m_reloadPending keeps its value.
  if (machines) {
    m_reloadPending = false;
    // Connections by automation id, so that placing a mark need not walk the whole list. It points
    // into the source's list and is valid only while that list stays unchanged, hence only for
    // this loop.
    ConnectionIndex index;
    for (IcomConnectionEntry& connection : m_source.GetIcomConnsList())
      if (!connection.record.config.automationId.isEmpty())
        index.emplace(connection.record.config.automationId, &connection);
    m_index = &index;
    // Without row signals, since the surrounding model reset already covers every row.
    for (const RestApi::AutomationStateMachine& machine : *machines) OnAutomationStateMachineCreated(machine, false);
    m_index = nullptr;
  }
  endResetModel();
  m_touched = nullptr;
  // Views are told after the reset has ended, because their handlers may read this table and must
  // find it complete.
  FlushTouched(touched);
}

void AutomationStateMachineModel::OnAutomationStateMachineCreated(const RestApi::AutomationStateMachine& machine,
                                                                  bool notify) {
  // A machine is added only with an id, a type the interface can convert and an id not yet in the
  // table. Otherwise it is logged and left out, and nothing has been changed by then.
  if (!machine.Id) {
    LogWarning(
        Tr(QT_TRANSLATE_NOOP("AutomationStateMachineModel", "Ignoring Automation state machine with unrecognized ID")));
    return;
  }
  const QString id = stdWToQString(*machine.Id);
  if (!machine.Type || !TolvaneCommon::Ui::AutomatonTypeConv.HasForward(*machine.Type)) {
    LogWarning(Tr(QT_TRANSLATE_NOOP("AutomationStateMachineModel",
                                    "Ignoring Automation state machine with unrecognized type: %1"))
                   .arg(id));
    return;
  }
  if (m_entries.count(id) != 0) {
    LogError(Tr(QT_TRANSLATE_NOOP("AutomationStateMachineModel", "Created state machine already exists, ignoring: %1"))
                 .arg(id));
    return;
  }
  using E = AutomationStateMachineEntry;
  // One part per list: 0 to 2 for the variables of the start, on and off conditions, 3 and 4 for
  // the on and off events, 5 and 6 for the on and off actions. The change handler replaces parts
  // by the same numbers, so the two have to agree.
  AbonentParts parts;
  E::UpdateAbonentsInAutomationVars(machine.StartOnVarIds, parts[0]);
  E::UpdateAbonentsInAutomationVars(machine.OnVarIds, parts[1]);
  E::UpdateAbonentsInAutomationVars(machine.OffVarIds, parts[2]);
  E::UpdateAbonentsInAutomationEvents(machine.EventsOnId, parts[3]);
  E::UpdateAbonentsInAutomationEvents(machine.EventsOffId, parts[4]);
  E::UpdateAbonentsInAutomationActions(machine.ActionsOnId, parts[5]);
  E::UpdateAbonentsInAutomationActions(machine.ActionsOffId, parts[6]);
  // The present row count is the row the entry is about to take, so its index is right as soon as
  // it is appended. Union has to read the parts before they are moved away below.
  auto owned = std::make_unique<AutomationStateMachineEntry>(machine, m_rows.size(), Union(parts));
  AutomationStateMachineEntry& entry = *owned;
  m_parts[id] = std::move(parts);
  m_entries.emplace(id, std::move(owned));
  const int row = rowCount();
  // Has to come before m_rows grows. With 3 rows held, the new one is announced as row 3.
  if (notify) beginInsertRows({}, row, row);
  m_rows.push_back(&entry);
  // Before the insertion ends: the screen's handler of the new row asks for it.
  m_switchToCreatedId = id;
  if (notify) endInsertRows();
  // Only an active machine marks ends. An inactive one keeps its parts, from which the marks are
  // made when it becomes active.
  if (entry.IsActive()) AddAutomationInfoToAbonentsEntry(entry, entry.abonentMap);
}

// Applies a partial change: a field the notification leaves out keeps its value. The fields are
// stored first, then the held object and the views are told, and the marks on the connection ends
// are brought in line last.
void AutomationStateMachineModel::OnAutomationStateMachineChanged(const RestApi::AutomationStateMachine& m) {
  if (!m.Id) {
    LogWarning(Tr(QT_TRANSLATE_NOOP("AutomationStateMachineModel", "Automation state machine has no ID")));
    return;
  }
  const QString id = stdWToQString(*m.Id);
  AutomationStateMachineEntry* found = GetAutomationStateMachineEntryById(id);
  if (found == nullptr) {
    LogWarning(
        Tr(QT_TRANSLATE_NOOP("AutomationStateMachineModel", "Unknown Automation state machine changed, ignoring: %1"))
            .arg(id));
    return;
  }
  AutomationStateMachineEntry& entry = *found;
  AutomationStateMachine& stored = entry.record;
  // Read before any field is stored; together with the state afterwards it decides which marks are
  // added or removed.
  const bool wasActive = entry.IsActive();
  using O = AutomationStateMachineObject;
  // Null when the entry holds no such object; then only the record and the table are updated.
  auto* object = qobject_cast<O*>(entry.HeldObject());
  QList<int> roles;
  bool changed = false;
  // A working copy, so that lists missing from this change keep the abonents they had.
  AbonentParts parts = m_parts[id];
  // A list the change carries replaces its part, empty when it names no abonent.
  const auto part = [&](std::size_t which) -> AbonentMap& {
    parts[which].clear();
    return parts[which];
  };
  // Stores a present field that differs, tells the object and notes the role.
  const auto take = [&](auto& field, const auto& value, void (O::*call)(), std::optional<R> role) {
    // An equal value raises no signal, so a repeated notification passes quietly. Fields given no
    // role have no column and concern only the held object.
    if (field == value) return;
    field = value;
    changed = true;
    if (object) (object->*call)();
    if (role) roles << static_cast<int>(*role);
  };
  if (m.Enabled) take(stored.enabled, *m.Enabled, &O::resetEnabled, R::State);
  if (m.UserName) take(stored.userName, Text(m.UserName), &O::resetUserName, R::Name);
  // A mark holds a copy of the name, so a rename has to reach the ends even when the machine's
  // abonents stay the same.
  const bool renamed = roles.contains(static_cast<int>(R::Name));
  if (m.Type)
    take(stored.automatonType, TolvaneCommon::Ui::AutomatonTypeConv.Forward(*m.Type), &O::resetAutomatonType, R::Type);
  if (m.StartActionsEnabled) take(stored.startActionsEnabled, *m.StartActionsEnabled, &O::resetStartActionsEnabled, {});
  if (m.Comment) take(stored.comment, Text(m.Comment), &O::resetComment, R::Comment);
  // The variable ids are taken together with the condition text; a change without that text leaves
  // part 0 alone. Parts 1 and 2 work the same way.
  if (m.StartConditionOn) {
    take(stored.startConditionOn, Text(m.StartConditionOn), &O::resetStartConditionOn, {});
    AutomationStateMachineEntry::UpdateAbonentsInAutomationVars(m.StartOnVarIds, part(0));
  }
  if (m.ConditionOn) {
    take(stored.conditionOn, Text(m.ConditionOn), &O::resetConditionOn, {});
    AutomationStateMachineEntry::UpdateAbonentsInAutomationVars(m.OnVarIds, part(1));
  }
  if (m.ConditionOff) {
    take(stored.conditionOff, Text(m.ConditionOff), &O::resetConditionOff, {});
    AutomationStateMachineEntry::UpdateAbonentsInAutomationVars(m.OffVarIds, part(2));
  }
  if (m.EventsOnId) {
    take(stored.eventsOnId, TextList(*m.EventsOnId), &O::resetEventsOnId, {});
    AutomationStateMachineEntry::UpdateAbonentsInAutomationEvents(m.EventsOnId, part(3));
  }
  if (m.EventsOffId) {
    take(stored.eventsOffId, TextList(*m.EventsOffId), &O::resetEventsOffId, {});
    AutomationStateMachineEntry::UpdateAbonentsInAutomationEvents(m.EventsOffId, part(4));
  }
  if (m.ActionsOnId) {
    take(stored.actionsOnId, TextList(*m.ActionsOnId), &O::resetActionsOn, {});
    AutomationStateMachineEntry::UpdateAbonentsInAutomationActions(m.ActionsOnId, part(5));
  }
  if (m.ActionsOffId) {
    take(stored.actionsOffId, TextList(*m.ActionsOffId), &O::resetActionsOff, {});
    AutomationStateMachineEntry::UpdateAbonentsInAutomationActions(m.ActionsOffId, part(6));
  }
  if (m.ErrorStr) take(stored.errorStr, Text(m.ErrorStr), &O::errorStrChanged, R::ErrorRuntime);
  if (m.ValidationErrorStr)
    take(stored.validationErrorStr, Text(m.ValidationErrorStr), &O::validationErrorStrChanged, R::ErrorValidation);
  if (m.TriggerCounter) take(stored.triggerCounter, *m.TriggerCounter, &O::triggerCounterChanged, R::TriggerCounter);
  // With no stored difference nothing is announced, and the working copy of the parts is
  // discarded.
  if (!changed) return;
  // Built before the parts are moved into m_parts, as the move leaves them empty.
  AbonentMap fresh = Union(parts);
  m_parts[id] = std::move(parts);
  // Called once, after all fields are in place, rather than after each of them.
  if (object) object->checkModified();
  if (!roles.isEmpty()) OnDataChanged(entry, roles);
  const bool isActive = entry.IsActive();
  if (wasActive && isActive) {
    // An abonent both maps hold under another automation id moves to the new one.
    AbonentMap toAdd;
    // Example: with {a: 1, b: 2} held and {a: 1, b: 3} fresh, toAdd becomes {b: 3} and toRemove
    // {b: 2}, while a keeps its mark untouched.
    AbonentMap toRemove;
    for (const auto& [abonent, automation] : fresh) {
      const auto held = entry.abonentMap.find(abonent);
      if (held == entry.abonentMap.end() || held->second != automation) toAdd.emplace(abonent, automation);
    }
    for (const auto& [abonent, automation] : entry.abonentMap) {
      const auto kept = fresh.find(abonent);
      if (kept == fresh.end() || kept->second != automation) toRemove.emplace(abonent, automation);
    }
    DeleteAutomationInfoFromAbonentsEntry(entry.record.id, toRemove);
    // A new name goes onto every end the machine marks, not only the new ones.
    AddAutomationInfoToAbonentsEntry(entry, renamed ? fresh : toAdd);
  } else if (wasActive) {
    // Uses the old map, because the marks now in place were made from it and the change may have
    // replaced the lists.
    DeleteAutomationInfoFromAbonentsEntry(entry.record.id, entry.abonentMap);
  } else if (isActive) {
    AddAutomationInfoToAbonentsEntry(entry, fresh);
  }
  // Replaced last, since the branches above still need the map behind the present marks.
  entry.abonentMap = std::move(fresh);
}

void AutomationStateMachineModel::OnAutomationStateMachineDeleted(const std::wstring& wideId) {
  const QString id = stdWToQString(wideId);
  const auto it = m_entries.find(id);
  if (it == m_entries.end()) {
    LogWarning(
        Tr(QT_TRANSLATE_NOOP("AutomationStateMachineModel", "Unknown Automation state machine deleted, ignoring: %1"))
            .arg(id));
    return;
  }
  AutomationStateMachineEntry& entry = *it->second;
  // Such an index means that rows and map have come apart. The whole data is asked for again
  // rather than erasing a row that may belong to another machine.
  if (entry.index >= m_entries.size()) {
    InitRebuildOnError(
        Tr(QT_TRANSLATE_NOOP("AutomationStateMachineModel",
                             "Internal model error: Automation state machine %1 index is greater than map count"))
            .arg(id));
    return;
  }
  // Done while the entry exists, as its map tells where the marks are.
  DeleteAutomationInfoFromAbonentsEntry(id, entry.abonentMap);
  // Copied out because erasing from m_entries destroys the entry and leaves the reference
  // dangling.
  const auto row = static_cast<std::size_t>(entry.index);
  beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
  m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
  m_entries.erase(it);
  m_parts.erase(id);
  // Later rows move up by one: after removing row 2 of 5, the entries from rows 3 and 4 get the
  // indexes 2 and 3. This happens before endRemoveRows, when views start asking again.
  for (std::size_t r = row; r < m_rows.size(); ++r) m_rows[r]->index = r;
  endRemoveRows();
}

AutomationStateMachineModel::AbonentMap AutomationStateMachineModel::Union(const AbonentParts& parts) {
  // Example: an abonent that part 1 holds under x and part 5 under y comes out under y.
  AbonentMap all;
  // Later lists win, as the entry builds its map.
  for (const AbonentMap& part : parts)
    for (const auto& [abonent, automation] : part) all[abonent] = automation;
  return all;
}

void AutomationStateMachineModel::OnDataChanged(const AutomationStateMachineEntry& entry, const QList<int>& roles) {
  const int row = static_cast<int>(entry.index);
  for (int column = 0; column < columnCount(); ++column) {
    const QModelIndex cell = index(row, column);
    // The text of this column comes from a changed role, so its display role has changed too.
    if (roles.contains(m_columns[static_cast<std::size_t>(column)].role))
      emit dataChanged(cell, cell, {Qt::DisplayRole});
    // Announced on all columns, because data answers these roles whatever the column.
    emit dataChanged(cell, cell, roles);
  }
}

// Visits the connections that carry the automation id and, with withEmpty, also those that carry
// none. The index built in Reset contains no connection without an id, so a search with withEmpty
// walks the full list even then.
template <class Visit>
void AutomationStateMachineModel::ForConnections(const QString& automationId, bool withEmpty, Visit visit) const {
  if (m_index != nullptr && !withEmpty) {
    const auto [first, last] = m_index->equal_range(automationId);
    for (auto it = first; it != last; ++it) visit(*it->second);
    return;
  }
  for (IcomConnectionEntry& connection : m_source.GetIcomConnsList()) {
    const QString& own = connection.record.config.automationId;
    // On a match, visits unless both ids are empty and withEmpty is off; without a match, visits
    // only a connection without an id, and only with withEmpty on.
    if (own == automationId ? !own.isEmpty() || withEmpty : withEmpty && own.isEmpty()) visit(connection);
  }
}

// Has to run before automationUses is altered. try_emplace keeps the first copy, so several
// changes in one batch are compared with the state before all of them. Outside a batch it does
// nothing.
void AutomationStateMachineModel::Touch(IcomAbonentEntry& end) {
  if (m_touched) m_touched->try_emplace(&end, end.automationUses);
}

// Announces the device only when the flag flips: a second mark on a device already flagged stays
// silent.
void AutomationStateMachineModel::RefreshDevice(DeviceEntry& device) {
  const bool before = device.usedInAutomationAggregated;
  device.UpdateUsedInAutomationAggregated();
  if (device.usedInAutomationAggregated != before) m_views.OnDeviceChanged(device, UsedInAutomationRoles(), true);
}

// Tells the views about one changed end: its device, its slots, then the end itself. Within a
// batch it returns at once, as FlushTouched does the same later for the ends that differ. An
// unknown abonent just skips the device.
void AutomationStateMachineModel::RefreshEnd(const IcomAbonentEntry& end) {
  if (m_touched) return;
  if (AbonentEntry* abonent = m_source.GetAbonentEntryById(end.info.abonentId)) RefreshDevice(*abonent->device);
  end.EnumerateSlots([&](const SlotInConnectionEntry& slot) { m_views.OnSlotInConnectionChanged(slot, EndRoles()); });
  m_views.OnConnectionEndChanged(end, EndRoles());
}

void AutomationStateMachineModel::FlushTouched(const std::map<IcomAbonentEntry*, std::map<QString, QString>>& touched) {
  // A set, because several changed ends can belong to one device, whose flag is then worked out
  // once, after all ends have been gone through.
  std::set<DeviceEntry*> devices;
  for (const auto& [end, before] : touched) {
    if (end->automationUses == before) continue;
    if (AbonentEntry* abonent = m_source.GetAbonentEntryById(end->info.abonentId)) devices.insert(abonent->device);
    end->EnumerateSlots(
        [&](const SlotInConnectionEntry& slot) { m_views.OnSlotInConnectionChanged(slot, EndRoles()); });
    m_views.OnConnectionEndChanged(*end, EndRoles());
  }
  for (DeviceEntry* device : devices) RefreshDevice(*device);
}

// Puts the machine's mark on the matching ends. For each abonent and automation id, every
// connection with that automation id is looked at, and its first member with that abonent id gets
// the mark.
void AutomationStateMachineModel::AddAutomationInfoToAbonentsEntry(const AutomationStateMachineEntry& entry,
                                                                   const AbonentMap& map) {
  for (const auto& [id, automationId] : map) {
    if (automationId.isEmpty()) continue;
    const auto& abonentId = id;  // clang 14 captures no structured binding
    ForConnections(automationId, false, [&](IcomConnectionEntry& connection) {
      const auto end = std::find_if(connection.members.begin(), connection.members.end(),
                                    [&](const IcomAbonentEntry& member) { return member.info.abonentId == abonentId; });
      if (end == connection.members.end()) return;
      Touch(*end);
      // Keyed by machine id, so marking an end again adds nothing and merely renews the name.
      end->automationUses[entry.record.id] = entry.record.userName;
      RefreshEnd(*end);
    });
  }
}

void AutomationStateMachineModel::DeleteAutomationInfoFromAbonentsEntry(const QString& machineId,
                                                                        const AbonentMap& map) {
  for (const auto& [id, automationId] : map) {
    const auto& abonentId = id;  // clang 14 captures no structured binding
    // Connections without an automation id are searched as well, since one may have lost its id
    // after the mark was put there.
    ForConnections(automationId, true, [&](IcomConnectionEntry& connection) {
      const auto end = std::find_if(connection.members.begin(), connection.members.end(),
                                    [&](const IcomAbonentEntry& member) { return member.info.abonentId == abonentId; });
      // An end without this machine's mark is passed over, so the views hear nothing about it.
      if (end == connection.members.end() || end->automationUses.count(machineId) == 0) return;
      Touch(*end);
      end->automationUses.erase(machineId);
      RefreshEnd(*end);
    });
  }
}

void AutomationStateMachineModel::RemoveAllMarks() {
  for (IcomConnectionEntry& connection : m_source.GetIcomConnsList())
    for (IcomAbonentEntry& end : connection.members) {
      if (end.automationUses.empty()) continue;
      // The copy for the comparison is taken before the marks are cleared; the other order would
      // record an empty map.
      Touch(end);
      end.automationUses.clear();
      RefreshEnd(end);
    }
}

// Redoes the marks after connections changed. An empty id stands for the whole list, and a known
// id limits the work to that connection. An id no longer in the list marks nothing and leaves only
// the devices of endsGone to be looked at.
void AutomationStateMachineModel::OnConnectionEndsChanged(const QString& connectionId,
                                                          const std::set<AbonentEntry*>& endsGone) {
  IcomConnectionEntry* only = nullptr;
  if (!connectionId.isEmpty())
    for (IcomConnectionEntry& connection : m_source.GetIcomConnsList())
      if (connection.record.id == connectionId) only = &connection;
  const QString* automationId = only ? &only->record.config.automationId : nullptr;
  // Pairs of abonent and active machine by automation id, gathered once so that Remark need not go
  // through all machines for each connection.
  Uses uses;
  // A dropped connection has no ends left to mark: only the devices below are looked at.
  if (connectionId.isEmpty() || (only && !automationId->isEmpty()))
    for (const AutomationStateMachineEntry* entry : m_rows) {
      if (!entry->IsActive()) continue;
      for (const auto& [abonent, automation] : entry->abonentMap)
        if (!automation.isEmpty() && (!automationId || automation == *automationId))
          uses[automation].emplace_back(abonent, entry);
    }
  std::map<IcomAbonentEntry*, std::map<QString, QString>> touched;
  if (only) Remark(*only, uses, touched);
  else if (connectionId.isEmpty())
    for (IcomConnectionEntry& connection : m_source.GetIcomConnsList()) Remark(connection, uses, touched);
  // Comes after all connections are marked again, so a device flag is worked out from the final
  // marks.
  FlushTouched(touched);
  // Ends that went took their marks along; their devices' flags are worked out again (after a
  // whole list, every flagged device's).
  if (connectionId.isEmpty()) {
    for (DeviceEntry& device : m_source.GetDevicesList())
      if (device.usedInAutomationAggregated) RefreshDevice(device);
    return;
  }
  // Losing an end can only clear a flag, so devices without one are skipped. The abonents in
  // endsGone are read here and have to be alive still; null ones are passed over.
  std::set<DeviceEntry*> devices;
  for (const AbonentEntry* abonent : endsGone)
    if (abonent != nullptr && abonent->device->usedInAutomationAggregated) devices.insert(abonent->device);
  for (DeviceEntry* device : devices) RefreshDevice(*device);
}

// Works out the marks the connection's ends ought to carry and writes only the ends that differ,
// noting their earlier marks in touched for FlushTouched.
void AutomationStateMachineModel::Remark(IcomConnectionEntry& connection, const Uses& uses,
                                         std::map<IcomAbonentEntry*, std::map<QString, QString>>& touched) const {
  std::map<IcomAbonentEntry*, std::map<QString, QString>> wanted;
  const QString& automationId = connection.record.config.automationId;
  // A connection without an automation id finds no uses, so nothing is wanted and marks left on
  // its ends are cleared below.
  if (const auto found = automationId.isEmpty() ? uses.end() : uses.find(automationId); found != uses.end())
    for (const auto& [abonentId, entry] : found->second) {
      // As a mark is put: on the connection's first end of that abonent.
      const auto end =
          std::find_if(connection.members.begin(), connection.members.end(),
                       [&, &id = abonentId](const IcomAbonentEntry& member) { return member.info.abonentId == id; });
      if (end != connection.members.end()) wanted[&*end][entry->record.id] = entry->record.userName;
    }
  // Stands for an end that should carry no marks, so that the reference below binds to an existing
  // map instead of a copy.
  static const std::map<QString, QString> kNone;
  for (IcomAbonentEntry& end : connection.members) {
    const auto want = wanted.find(&end);
    const std::map<QString, QString>& marks = want == wanted.end() ? kNone : want->second;
    if (end.automationUses == marks) continue;
    // Noted before the marks are overwritten, as FlushTouched compares against it.
    touched.try_emplace(&end, end.automationUses);
    end.automationUses = marks;
  }
}

void AutomationStateMachineModel::InitRebuildOnError(const QString& message) {
  LogError(Tr(QT_TRANSLATE_NOOP("AutomationStateMachineModel",
                                "Data inconsistency detected: %1. Data model reconstruction initiated."))
               .arg(message));
  // One reload at a time: further errors are logged but ask for nothing until Reset receives a
  // list and clears the flag.
  if (m_reloadPending) return;
  m_reloadPending = true;
  m_rest.BeginLoadingInitialData();
}

// Goes to the debug log and to the reporter, either of which may be absent.
void AutomationStateMachineModel::LogError(const QString& text) const {
  if (const auto log = Environment()->DebugLog())
    log->LogRecord("AutomationStateMachineModel: " + text.toStdString(), 0);
  if (m_report) m_report(text, ErrorType::Error);
}

void AutomationStateMachineModel::LogWarning(const QString& text) const {
  if (const auto log = Environment()->DebugLog())
    log->LogRecord("AutomationStateMachineModel: " + text.toStdString(), 4);
  if (m_report) m_report(text, ErrorType::Warning);
}

// Connects the three notifications to their handlers. The lambdas hold this model's address, so
// the router must not deliver to them once the model is gone. Creation passes true, because a
// single new row has to be announced to the views.
void AutomationStateMachineModel::RegisterNotificationHandlers(NotificationRouter& router) {
  router.On<RestApi::AutomationStateMachineCreateNotify>([this](const RestApi::AutomationStateMachineCreateNotify& n) {
    OnAutomationStateMachineCreated(n.StateMachine, true);
  });
  router.On<RestApi::AutomationStateMachineChangeNotify>([this](const RestApi::AutomationStateMachineChangeNotify& n) {
    OnAutomationStateMachineChanged(n.StateMachine);
  });
  router.On<RestApi::AutomationStateMachineDeleteNotify>([this](const RestApi::AutomationStateMachineDeleteNotify& n) {
    OnAutomationStateMachineDeleted(n.StateMachineId);
  });
}

}  // namespace TolVoder::Ui
