/*
 * Presents the server's trunks to table views, one row per trunk, and sends the requests that
 * create and delete them. Records come in through reset and the notification handlers, become
 * entries in m_entries and are listed in arrival order by the pointers in m_rows. An entry also
 * stores its own row number, which the handlers keep equal to its place in m_rows, because index
 * lookups and change signals rely on it. createTrunk and deleteTrunk touch no row: the table
 * changes when the server's notification arrives. One further entry, outside the rows, is the
 * template for a new trunk.
 */
#include "ui/settings/TrunksModel.h"

#include <QCoreApplication>
#include <algorithm>

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "rest/IRestClient.h"
#include "rest/RecordNotifications.h"
#include "rest/TrunkState.h"
#include "ui/data/IUiDataEditor.h"
#include "ui/data/NotificationRouter.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"

namespace TolVoder::Ui {

namespace {

using R = TrunksModelRole;
using QtCommon::qToStdWString;
using QtCommon::stdWToQString;

QString Tr(const char* text) { return QCoreApplication::translate("TrunksModel", text); }

// The template's record: what a new trunk starts from.
RestApi::TrunkState NewTrunk() {
  // getEmptyTrunk builds the template from this record once per model. Fields not set here keep
  // the record's own defaults.
  RestApi::TrunkState trunk;
  trunk.NumOfChannels = 16;
  trunk.Enabled = false;
  trunk.X.AServerTcpPort = 15351;
  trunk.X.BServerTcpPort = 15351;
  trunk.X.ServerSecureTCP = false;
  trunk.Y.AServerTcpPort = 15352;
  trunk.Y.BServerTcpPort = 15352;
  trunk.Y.ServerSecureTCP = true;
  return trunk;
}

}  // namespace

const QHash<int, QByteArray> TrunksModel::_rolesDict = {
    {Qt::DisplayRole, "display"},
    {Qt::EditRole, "edit"},
    {static_cast<int>(R::UniqueId), "uniqueId"},
    {static_cast<int>(R::Title), "title"},
    {static_cast<int>(R::Comment), "comment"},
    {static_cast<int>(R::NumOfChannels), "numOfChannels"},
    {static_cast<int>(R::Enabled), "enabled"},
    {static_cast<int>(R::OperationMode), "operationMode"},
};

TrunksModel::TrunksModel(RestApi::IRestClient& rest, IUiDataEditor& editor, ErrorReporter report, QObject* parent)
    : QAbstractTableModel(parent), m_rest(rest), m_editor(editor), m_report(std::move(report)) {
  // The order here is the column order, and the role is what data() shows in that column. The
  // texts stay untranslated and are only marked for translation, so TranslatedColumn gets the
  // source text to look up.
  const std::pair<R, const char*> columns[] = {
      {R::Enabled, QT_TRANSLATE_NOOP("TrunksModel", "Activity")},
      {R::UniqueId, QT_TRANSLATE_NOOP("TrunksModel", "Id")},
      {R::Title, QT_TRANSLATE_NOOP("TrunksModel", "Title")},
      {R::Comment, QT_TRANSLATE_NOOP("TrunksModel", "Comment")},
      {R::NumOfChannels, QT_TRANSLATE_NOOP("TrunksModel", "Channels")},
      {R::OperationMode, QT_TRANSLATE_NOOP("TrunksModel", "Operation Mode")},
  };
  for (const auto& [role, title] : columns)
    m_columns.push_back(TranslatedColumn(static_cast<int>(role), "TrunksModel", title));
  m_allColumns = AllColumnsList(m_columns);
  // The callback captures this, so the hook is held as a member and goes with the model.
  m_languageHook =
      std::make_unique<LanguageHook>([this] { RetitleAfterLanguageChange(*this, m_columns, &m_allColumns); });
}

// The entries go before the rows that point at them; their objects turn invalid.
TrunksModel::~TrunksModel() {
  // With the pointers dropped first, rowCount() is 0, so nothing called while the entries detach
  // their objects can reach a destroyed entry through a row.
  m_rows.clear();
  m_entries.clear();
}

// A flat table: a cell has no children, or views would descend into every row again.
int TrunksModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TrunksModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// Display and edit roles are mapped to the column's own role; other roles are answered for the
// row, whatever the column. Column 4, for instance, turns DisplayRole into NumOfChannels, so a
// trunk with 16 channels shows 16. That is why the column's upper bound is checked only inside the
// mapping.
QVariant TrunksModel::data(const QModelIndex& index, int role) const {
  if (index.row() < 0 || index.column() < 0 || index.model() == nullptr || index.row() >= rowCount()) return {};
  const TrunkStateEntry& entry = *m_rows[static_cast<std::size_t>(index.row())];
  // Value() gives nothing for the handle, so it is answered ahead of it. getObject turns the
  // number back into the entry.
  if (role == static_cast<int>(R::EntryPtr)) return static_cast<qulonglong>(entry.Handle());
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    if (index.column() >= columnCount()) return {};
    role = m_columns[static_cast<std::size_t>(index.column())].role;
    if (role <= static_cast<int>(R::Id)) return {};
  }
  const QVariant value = Value(entry, role);
  // Qt's own roles (size hint, font ...) stay invalid: a view reads their type.
  if (!value.isValid() && role < Qt::UserRole) return {};
  // A custom role without a value gives an empty string, so a delegate that binds it to a text
  // still receives a string.
  return value.isValid() ? value : QVariant(QString());
}

// Reads the configuration alone; the link states have no role here. Enabled yields the translated
// word even when asked for by its own role, so a caller gets text and not a bool.
QVariant TrunksModel::Value(const TrunkStateEntry& entry, int role) const {
  const TrunkData& trunk = entry.state.config;
  switch (static_cast<R>(role)) {
    case R::UniqueId: return trunk.uniqueId;
    case R::Title: return trunk.title;
    case R::Comment: return trunk.comment;
    case R::NumOfChannels: return static_cast<int>(trunk.numOfChannels);
    case R::Enabled:
      return trunk.enabled ? Tr(QT_TRANSLATE_NOOP("TrunksModel", "Active"))
                           : Tr(QT_TRANSLATE_NOOP("TrunksModel", "Not Active"));
    case R::OperationMode: return TolvaneCommon::Ui::EnumConvert::toString(trunk.operationMode);
    case R::Id:
    case R::EntryPtr: break;
  }
  return {};
}

QVariant TrunksModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return ColumnHeaderData(m_columns, section, orientation, role);
}

// The stored row counts only if m_rows holds this very entry there. The template has row 0 without
// being listed, so m_rows[0] is a different entry and the answer is an invalid index.
QPersistentModelIndex TrunksModel::GetPersistentModelIndex(const EntryBase& entry) const {
  if (entry.GetEntryType() != EntryType::TrunkState) return {};
  const auto& trunk = static_cast<const TrunkStateEntry&>(entry);
  if (trunk.row >= m_rows.size() || m_rows[trunk.row] != &trunk) return {};
  return QPersistentModelIndex(index(static_cast<int>(trunk.row), 0));
}

TrunkStateObject* TrunksModel::getTrunkObject(int row) const {
  if (row < 0 || row >= rowCount()) return nullptr;
  return m_rows[static_cast<std::size_t>(row)]->GetObject(m_editor);
}

// The entry must be the template or the one listed at its own row. The null test has to come
// before the comparison, because m_template is itself null until getEmptyTrunk is first called.
TrunkStateObject* TrunksModel::getObject(qulonglong entry_ptr) const {
  const auto* entry = EntryBase::FromHandleAs<TrunkStateEntry>(entry_ptr);
  if (entry == nullptr) return nullptr;
  const bool ours = entry == m_template.get() ||
                    (entry->row < m_rows.size() && m_rows[static_cast<std::size_t>(entry->row)] == entry);
  return ours ? entry->GetObject(m_editor) : nullptr;
}

// Searches the rows, so the template is not found this way. An unknown identifier gives null.
TrunkStateObject* TrunksModel::getObject(const QString& id) const {
  for (const TrunkStateEntry* entry : m_rows)
    if (entry->state.config.uniqueId == id) return entry->GetObject(m_editor);
  return nullptr;
}

// The first call makes the template entry; later calls use the same one, and reset() leaves it in
// place.
TrunkStateObject* TrunksModel::getEmptyTrunk() {
  if (!m_template) {
    m_template = std::make_unique<TrunkStateEntry>(NewTrunk());
    m_template->state.status = TrunkStatus();  // no link is configured yet
  }
  return m_template->GetObject(m_editor);
}

const TrunkStateEntry* TrunksModel::Find(const QString& id) const {
  const auto it = m_entries.find(id);
  return it == m_entries.end() ? nullptr : &it->second;
}

// 0 stands for no trunk, whether the identifier is empty or unknown.
qulonglong TrunksModel::getTrunkObjectPtrById(const QString& id) const {
  if (id.isEmpty()) return 0;
  const TrunkStateEntry* entry = Find(id);
  return entry ? entry->Handle() : 0;
}

void TrunksModel::createTrunk(const TrunkData& trunk_data) {
  auto rest = std::make_shared<RestApi::TrunkData>();
  trunk_data.CopyTo(*rest);
  m_rest.CreateTrunk(rest);
}

// Builds the request from the edited values of the object and its side objects, not from the
// entry's stored state. A null object, or one without a data object, sends nothing.
void TrunksModel::createTrunk(TrunkStateObject* trunk_obj) {
  if (trunk_obj == nullptr || trunk_obj->dataObj() == nullptr) return;
  const TrunkDataObject& data = *trunk_obj->dataObj();
  auto rest = std::make_shared<RestApi::TrunkData>();
  data.getEditTrunkData().CopyTo(*rest);
  // The trunk's own CopyTo fills the whole record, sides included, so the edits held by the side
  // objects have to be written after it or they would be overwritten.
  if (const TrunkDataSideXObject* x = data.sideX()) {
    x->getEditTrunkSideDataX().CopyTo(rest->X);
    // Both records of side X go into the same target. The common server fields are written last,
    // so their edited values win.
    x->getEditTrunkSideDataY().CopyTo(rest->X);
  }
  if (const TrunkDataSideYObject* y = data.sideY()) y->getEditTrunkSideDataY().CopyTo(rest->Y);
  m_rest.CreateTrunk(rest);
}

// The row and its entry stay until onTrunkDeleted is called for this identifier.
void TrunksModel::deleteTrunk(const QString& id) { m_rest.RemoveTrunk(qToStdWString(id)); }

int TrunksModel::getColumnRole(int column) const {
  return column < 0 || column >= columnCount() ? -1 : m_columns[static_cast<std::size_t>(column)].role;
}

// The identifier is looked up at each call, so after that trunk is deleted the answer is 0 and not
// the handle of a destroyed entry.
qulonglong TrunksModel::getSwitchToCreatedIdPtr() const {
  return m_switchToCreatedId.isEmpty() ? 0 : getTrunkObjectPtrById(m_switchToCreatedId);
}

// The log and the reporter may each be absent, and the absence of one does not keep the text from
// the other.
void TrunksModel::Report(const QString& text, ErrorType type) const {
  if (const auto log = Environment()->DebugLog())
    log->LogRecord(L"TrunksModel: " + qToStdWString(text), type == ErrorType::Error ? 0 : 4);
  if (m_report) m_report(text, type);
}

// try_emplace leaves an existing entry alone, so a duplicate identifier keeps the first trunk with
// its row and open object. Map nodes do not move, which keeps the pointers in m_rows valid while
// other trunks come and go.
void TrunksModel::Add(const RestApi::TrunkState& trunk, bool signalRow) {
  const QString id = stdWToQString(trunk.UniqueId);
  const auto [it, added] = m_entries.try_emplace(id, trunk);
  if (!added) {
    Report(Tr(QT_TRANSLATE_NOOP("TrunksModel", "Created trunk already exists, ignoring: %1")).arg(id),
           ErrorType::Error);
    return;
  }
  // The new row's number is the count before the insertion: with three trunks listed it is 3. The
  // pointer is added only after beginInsertRows, as Qt requires the old row count at that point.
  const int row = rowCount();
  it->second.row = static_cast<std::uint64_t>(row);
  if (signalRow) beginInsertRows({}, row, row);
  m_rows.push_back(&it->second);
  // Before the insertion ends: the screen's handler of the new row asks for it.
  m_switchToCreatedId = id;
  if (signalRow) endInsertRows();
}

void TrunksModel::onTrunkCreated(const RestApi::TrunkState& trunk) { Add(trunk, true); }

// Updates the entry in place, so its row, handle and open object survive the change. The order
// matters: compare, copy the old configuration, assign, update the object, then signal.
void TrunksModel::onTrunkChanged(const RestApi::TrunkState& trunk) {
  const auto it = m_entries.find(stdWToQString(trunk.UniqueId));
  if (it == m_entries.end()) {
    Report(
        Tr(QT_TRANSLATE_NOOP("TrunksModel", "Unknown trunk changed, ignoring: %1")).arg(stdWToQString(trunk.UniqueId)),
        ErrorType::Warning);
    return;
  }
  TrunkStateEntry& entry = it->second;
  const TrunkState incoming(trunk);
  const TrunkData& now = entry.state.config;
  QList<int> roles;
  // A role is listed only if the record carries the field and its value differs from the stored
  // one.
  if (trunk.Title && incoming.config.title != now.title) roles << static_cast<int>(R::Title);
  if (trunk.Comment && incoming.config.comment != now.comment) roles << static_cast<int>(R::Comment);
  if (trunk.NumOfChannels && incoming.config.numOfChannels != now.numOfChannels)
    roles << static_cast<int>(R::NumOfChannels);
  if (trunk.Enabled && incoming.config.enabled != now.enabled) roles << static_cast<int>(R::Enabled);
  if (trunk.OperationMode && incoming.config.operationMode != now.operationMode)
    roles << static_cast<int>(R::OperationMode);
  // A real copy is needed: now refers to the stored configuration and would show the new values
  // after the assignment.
  const TrunkData before = now;
  entry.state = incoming;
  // An open trunk shows what the server changed and keeps its other unsaved edits.
  if (TrunkStateObject* object = entry.GetHeldObject()) object->FollowEntry(before);
  // A change of link states or side servers alone ends here. The entry and its open object are
  // already updated, and no role of this table shows those values.
  if (roles.isEmpty()) return;
  const int row = static_cast<int>(entry.row);
  // The first pass refreshes the cells whose shown text changed. The second announces the changed
  // roles on the whole row, since data() answers them from any column. A new title gives one
  // display signal, for column 2, and then six role signals.
  for (int column = 0; column < columnCount(); ++column)
    if (roles.contains(m_columns[static_cast<std::size_t>(column)].role)) {
      const QModelIndex cell = index(row, column);
      emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
  for (int column = 0; column < columnCount(); ++column) {
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, roles);
  }
}

void TrunksModel::onTrunkDeleted(const std::wstring& id) {
  const auto it = m_entries.find(stdWToQString(id));
  if (it == m_entries.end()) {
    Report(Tr(QT_TRANSLATE_NOOP("TrunksModel", "Unknown trunk deleted, ignoring: %1")).arg(stdWToQString(id)),
           ErrorType::Warning);
    return;
  }
  // Read the row now, because erasing the entry destroys it.
  const auto row = static_cast<std::size_t>(it->second.row);
  beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
  // The pointer leaves m_rows before its entry is destroyed, and the rows below are renumbered
  // before endRemoveRows lets views ask again. Removing row 2 of five turns the old rows 3 and 4
  // into 2 and 3.
  m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(row));
  m_entries.erase(it);
  for (std::size_t r = row; r < m_rows.size(); ++r) m_rows[r]->row = r;
  endRemoveRows();
}

// The old entries are destroyed, so objects held for them turn invalid even when the new list has
// the same trunks. Within the list, a repeated identifier keeps its first record.
void TrunksModel::reset(const TrunkList& trunks) {
  beginResetModel();
  m_rows.clear();
  m_entries.clear();
  if (trunks)
    // Inside a reset no row signals: the reset itself announces the rows.
    for (const RestApi::TrunkState& trunk : *trunks) Add(trunk, false);
  endResetModel();
}

// The handlers capture this, so the router must not call them once the model is gone.
void TrunksModel::RegisterNotificationHandlers(NotificationRouter& router) {
  router.On<RestApi::TrunkCreateNotify>([this](const RestApi::TrunkCreateNotify& n) { onTrunkCreated(n.Info); });
  router.On<RestApi::TrunkChangeNotify>([this](const RestApi::TrunkChangeNotify& n) { onTrunkChanged(n.Info); });
  router.On<RestApi::TrunkDeleteNotify>([this](const RestApi::TrunkDeleteNotify& n) { onTrunkDeleted(n.UniqueId); });
}

}  // namespace TolVoder::Ui
