/*
 * Keeps the table of sine detectors and turns user actions into requests. Server records and
 * notifications update the rows, the id index and the detector settings held in the data manager;
 * cell signals then make views read back through data(). Detector actions travel the other way:
 * they send a partial abonent change and leave the table alone until a notification reports the
 * result. Row updates are accepted in diagnostic mode only, and the file logger lives just as long
 * as that mode. Rows change under m_rowsLock, and data signals follow after its release.
 */
#include "ui/diagnostics/SinusDetectorModel.h"

#include <QCoreApplication>
#include <array>

#include "rest/Abonent.h"
#include "rest/DeviceNotifications.h"
#include "rest/IRestClient.h"
#include "rest/SinusDetectorRecords.h"
#include "ui/data/CodecParamObjects.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/NotificationRouter.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/diagnostics/DeviceDiagnosticUiData.h"
#include "ui/diagnostics/SinusDetectorLogger.h"
#include "ui/manager/IntercomDataManager.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

namespace {

using Role = Diagnostic::SinusDetectorModelRole;
using Visual = Diagnostic::SinusDetectorVisualType;
using Check = Diagnostic::ESinusDetectorCheckState;
using Diagnostic::TakeChanged;
using TolvaneCommon::Ui::ETestMode;

constexpr int kHourMs = 3600000;

// One record gives a role its QML name, column, title and cell kind. The column number must equal
// the record's place in the table: headers are filled in table order, while change signals look
// the column up by role.
struct RoleInfo {
  Role role;
  const char* name;
  int column;
  const char* title;
  Visual visual;
};

// Must be the same text as the context in the QT_TRANSLATE_NOOP entries below, otherwise the
// titles are not found in the catalogue and stay untranslated.
constexpr const char* kContext = "TolVoder::Ui::SinusDetectorModel";

// The columns in their order; the titles are catalogue texts, named again in a new language.
constexpr std::array<RoleInfo, 8> kRoles{{
    {Role::Time, "time", 0, QT_TRANSLATE_NOOP("TolVoder::Ui::SinusDetectorModel", "Time"), Visual::Text},
    {Role::State, "state", 1, QT_TRANSLATE_NOOP("TolVoder::Ui::SinusDetectorModel", "State"), Visual::State},
    {Role::Enabled, "enabled", 2, QT_TRANSLATE_NOOP("TolVoder::Ui::SinusDetectorModel", "On"), Visual::Button},
    {Role::AbonentId, "abonentId", 3, QT_TRANSLATE_NOOP("TolVoder::Ui::SinusDetectorModel", "Id"), Visual::Text},
    {Role::BoardType, "boardType", 4, QT_TRANSLATE_NOOP("TolVoder::Ui::SinusDetectorModel", "Board type"),
     Visual::Text},
    {Role::Errors, "errors", 5, QT_TRANSLATE_NOOP("TolVoder::Ui::SinusDetectorModel", "Errors"), Visual::Text},
    {Role::TextLog, "textLog", 6, QT_TRANSLATE_NOOP("TolVoder::Ui::SinusDetectorModel", "Log"), Visual::Button},
    {Role::TestMode, "testMode", 7, QT_TRANSLATE_NOOP("TolVoder::Ui::SinusDetectorModel", "Gen"), Visual::TestMode},
}};

const RoleInfo* InfoOf(Role role) {
  for (const RoleInfo& info : kRoles)
    if (info.role == role) return &info;
  return nullptr;
}

int R(Role role) { return static_cast<int>(role); }

const QHash<int, QByteArray>& RoleNameTable() {
  // Built on first use from the column table plus three roles that have no column, so a new column
  // gets its name without an edit here.
  static const QHash<int, QByteArray> names = [] {
    QHash<int, QByteArray> table{
        {Qt::DisplayRole, "display"}, {Qt::EditRole, "edit"}, {R(Role::VisualType), "visualType"}};
    for (const RoleInfo& info : kRoles) table.insert(R(info.role), info.name);
    return table;
  }();
  return names;
}

// Every dataChanged names all roles of the table.
const QList<int>& AllRoles() {
  static const QList<int> roles = RoleNameTable().keys();
  return roles;
}

}  // namespace

SinusDetectorModel::SinusDetectorModel(RestApi::IRestClient& restClient, IntercomDataManager& dataManager,
                                       Diagnostic::DeviceDiagnosticManager& diagnosticManager)
    : m_restClient(restClient), m_dataManager(dataManager), m_diagnosticManager(diagnosticManager) {
  // The timer is only set up here; it runs between entering and leaving diagnostic mode.
  m_hourTimer.setInterval(kHourMs);
  m_hourTimer.setSingleShot(false);
  connect(&m_hourTimer, &QTimer::timeout, this, &SinusDetectorModel::onHourLogFileTimeOut);
  connect(&m_diagnosticManager, &Diagnostic::DeviceDiagnosticManager::inDiagnosticModeChanged, this,
          &SinusDetectorModel::onDiagnosticModeChanged);
  CreateHeaderData();
  // The titles and the board types are catalogue texts: the header and every row read again,
  // the rows with all roles named, as every change of this model does.
  m_languageHook = std::make_unique<LanguageHook>([this] {
    // The stored titles have to be replaced before the signals, because views may read the header
    // during them.
    RetranslateColumns(m_columnHeaders);
    m_allColumns.setValue(AllColumnsList(m_columnHeaders));
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), AllRoles());
  });
}

SinusDetectorModel::~SinusDetectorModel() = default;

void SinusDetectorModel::CreateHeaderData() {
  m_columnHeaders.clear();
  for (const RoleInfo& info : kRoles) m_columnHeaders.push_back(TranslatedColumn(R(info.role), kContext, info.title));
  const QVariantList all = AllColumnsList(m_columnHeaders);
  if (m_allColumns.value() != all) m_allColumns.setValue(all);
}

QString SinusDetectorModel::GetRoleName(Role role) {
  const RoleInfo* info = InfoOf(role);
  return info ? QString::fromLatin1(info->name) : QString();
}

QString SinusDetectorModel::GetRoleTitle(Role role) {
  const RoleInfo* info = InfoOf(role);
  return info ? QCoreApplication::translate(kContext, info->title) : QString();
}

int SinusDetectorModel::GetRoleColumn(Role role) {
  const RoleInfo* info = InfoOf(role);
  return info ? info->column : -1;
}

Diagnostic::SinusDetectorVisualType SinusDetectorModel::GetVisibleRoleValue(Role role) {
  const RoleInfo* info = InfoOf(role);
  return info ? info->visual : Visual::Text;
}

// Treats the requested mode as a switch over the current one. Asking for the current mode turns it
// off; Tone and Loop join into LoopAndTone, and asking for one half of that leaves the other, so
// LoopAndTone with Tone gives Loop. Pairs not named, such as LoopAndTone requested while Tone is
// on, end in Off.
ETestMode SinusDetectorModel::ResolveGeneratorMode(ETestMode current, ETestMode requested) {
  if (requested == current) return ETestMode::Off;
  if (current == ETestMode::Off || requested == ETestMode::Off) return requested;
  const auto pair = [&](ETestMode a, ETestMode b) {
    return (current == a && requested == b) || (current == b && requested == a);
  };
  if (pair(ETestMode::Tone, ETestMode::Loop)) return ETestMode::LoopAndTone;
  if (current == ETestMode::LoopAndTone && requested == ETestMode::Tone) return ETestMode::Loop;
  if (current == ETestMode::LoopAndTone && requested == ETestMode::Loop) return ETestMode::Tone;
  return ETestMode::Off;
}

// ---- diagnostic mode

void SinusDetectorModel::onDiagnosticModeChanged() {
  m_diagnosticMode = m_diagnosticManager.inDiagnosticMode();
  if (m_diagnosticMode) {
    m_logger.reset();  // the old one's files close first
    m_logger = std::make_shared<SinusDetectorLogger>();
    m_logger->Init();
    // Asked for after the logger is up, since the received list of states writes a statistic line
    // for rows with logging on.
    LoadSinusDetectorCommonConfig();
    LoadSinusDetectorAbonentStates();
    m_hourTimer.start();
    return;
  }
  // Rows are left in place; the next list received in diagnostic mode replaces them.
  m_hourTimer.stop();
  if (m_logger) {
    m_logger->DeInit();
    m_logger.reset();
  }
}

void SinusDetectorModel::LoadSinusDetectorCommonConfig() { m_restClient.GetSinusDetectorCommonConfig(); }

void SinusDetectorModel::LoadSinusDetectorAbonentStates() { m_restClient.GetSinusDetectorAbonentStates(); }

// Logging is decided by the settings in the data manager, not by the row. An unknown abonent or
// one without detector settings counts as off.
bool SinusDetectorModel::CheckLogEnabled(const QString& abonentId) const {
  const AbonentEntry* entry = m_dataManager.GetAbonentEntryById(abonentId);
  return entry != nullptr && entry->abonent.config.sinDetectorConfig &&
         entry->abonent.config.sinDetectorConfig->textLogActive;
}

void SinusDetectorModel::onHourLogFileTimeOut() {
  if (!m_logger) return;
  std::vector<SinusDetectorAbonentState> rows;
  {
    // Rows are copied first so that the settings lookup and the queueing run without the lock.
    const std::lock_guard lock(m_rowsLock);
    rows.assign(m_rows.begin(), m_rows.end());
  }
  for (const SinusDetectorAbonentState& row : rows)
    if (CheckLogEnabled(row.abonentId)) m_logger->LogStatistic(row);
}

// ---- common settings

void SinusDetectorModel::setSinusDetectorGenFreq(uint freq) {
  // Changes the edited copy and signals; the server is told only by
  // applySinusDetectorCommonConfig.
  if (TakeChanged(m_editedConfig.genFreq, static_cast<std::uint32_t>(freq))) emit sinusDetectorGenFreqChanged();
}

void SinusDetectorModel::setSinusDetectorThreshold(double threshold) {
  if (TakeChanged(m_editedConfig.threshold, threshold)) emit sinusDetectorThresholdChanged();
}

void SinusDetectorModel::setSinusGendBFS(float dBFs) {
  if (TakeChanged(m_editedConfig.gendBFS, dBFs)) emit sinusGendBFSChanged();
}

// Copies the received values over the edited ones through the setters, so fields that already
// agree do not signal. Both a new answer and a reset end here, and either one discards edits not
// yet applied.
void SinusDetectorModel::TakeReceivedConfig() {
  setSinusDetectorGenFreq(m_receivedConfig.genFreq);
  setSinusDetectorThreshold(m_receivedConfig.threshold);
  setSinusGendBFS(m_receivedConfig.gendBFS);
}

void SinusDetectorModel::OnSinusDetectorCommonConfigReceived(
    const std::shared_ptr<RestApi::SinusDetectorCommonConfig>& config) {
  if (!m_diagnosticMode || !config) return;
  // Kept apart from the edited values so that a later reset has something to return to.
  m_receivedConfig = *config;
  TakeReceivedConfig();
}

void SinusDetectorModel::resetSinusDetectorCommonConfig() { TakeReceivedConfig(); }

void SinusDetectorModel::applySinusDetectorCommonConfig() {
  auto config = std::make_shared<RestApi::SinusDetectorCommonConfig>();
  // The received copy is left alone: until the server sends the settings back, a reset still
  // returns to the old ones.
  m_editedConfig.CopyTo(*config);
  m_restClient.ChangeSinusDetectorCommonConfig(std::move(config));
}

// ---- rows

void SinusDetectorModel::RebuildIndex() {
  // Needed after a removal, because later rows move up: with row 1 gone, old row 2 is found at 1.
  // If an id occurs twice, the first row wins.
  m_rowIndex.clear();
  for (std::size_t i = 0; i < m_rows.size(); ++i)
    if (!m_rowIndex.contains(m_rows[i].abonentId)) m_rowIndex.insert(m_rows[i].abonentId, static_cast<int>(i));
}

void SinusDetectorModel::OnSinusDetectorAbonentStatesReceived(
    const std::shared_ptr<std::vector<RestApi::SinusDetectorAbonentState>>& states) {
  if (!m_diagnosticMode || !states) return;
  Rows rows;
  std::vector<SinusDetectorAbonentState> logged;
  for (const RestApi::SinusDetectorAbonentState& state : *states) {
    const QString id = QtCommon::stdWToQString(state.AbonentId);
    // A state for an abonent the data manager does not know is dropped, as data() could fill
    // nothing but the visual type for it.
    if (m_dataManager.GetAbonentEntryById(id) == nullptr) continue;
    rows.emplace_back(state);
    if (m_logger && CheckLogEnabled(id)) logged.push_back(rows.back());
  }
  beginResetModel();
  {
    const std::lock_guard lock(m_rowsLock);
    m_rows.swap(rows);
    RebuildIndex();
  }
  endResetModel();
  for (const SinusDetectorAbonentState& row : logged) m_logger->LogStatistic(row);
}

void SinusDetectorModel::OnSinusDetectorAbonentStateCreated(const RestApi::SinusDetectorAbonentState& state) {
  const QString id = QtCommon::stdWToQString(state.AbonentId);
  // A second creation for an abonent already listed is ignored, which keeps one row per id.
  if (!m_diagnosticMode || FindAbonent(id) || m_dataManager.GetAbonentEntryById(id) == nullptr) return;
  const int row = static_cast<int>(m_rows.size());
  beginInsertRows({}, row, row);
  {
    const std::lock_guard lock(m_rowsLock);
    m_rows.emplace_back(state);
    m_rowIndex.insert(id, row);
  }
  endInsertRows();
}

void SinusDetectorModel::OnSinusDetectorAbonentStateChanged(const RestApi::SinusDetectorAbonentState& state) {
  if (!m_diagnosticMode) return;
  const QString id = QtCommon::stdWToQString(state.AbonentId);
  const auto found = m_rowIndex.constFind(id);
  if (found == m_rowIndex.constEnd()) return;
  // A burst of these is common: the changed roles stay on the stack and the id converted above
  // serves the log check too.
  std::array<int, 3> roles{};
  std::size_t changed = 0;
  {
    const std::lock_guard lock(m_rowsLock);
    SinusDetectorAbonentState& row = m_rows[static_cast<std::size_t>(*found)];
    // Each field is compared on its own. If only the error count goes from 3 to 4, one role is
    // collected and one cell, in column 5, is signalled.
    if (TakeChanged(row.startTimeMs, state.State.StartTimeTotalMs)) roles[changed++] = R(Role::Time);
    if (TakeChanged(row.checkState, Diagnostic::SinusDetectorCheckStateConv.Backward(state.State.State)))
      roles[changed++] = R(Role::State);
    if (TakeChanged(row.errorCount, state.State.DirtySinusCounter)) roles[changed++] = R(Role::Errors);
  }
  // A record that repeats start, state and error count causes neither a signal nor a log line.
  if (changed == 0) return;
  EmitCells(*found, std::span<const int>(roles.data(), changed));
  // The received record is logged rather than the row, because the line uses its change time and
  // the length of the last problem.
  if (m_logger && CheckLogEnabled(id)) m_logger->LogRecord(state);
}

void SinusDetectorModel::OnSinusDetectorAbonentStateDeleted(const std::wstring& abonentId) {
  if (!m_diagnosticMode) return;
  const QString id = QtCommon::stdWToQString(abonentId);
  const auto found = m_rowIndex.constFind(id);
  if (found == m_rowIndex.constEnd()) return;
  // Taken out of the iterator now: RebuildIndex clears the index that the iterator points into.
  const int row = *found;
  beginRemoveRows({}, row, row);
  {
    const std::lock_guard lock(m_rowsLock);
    m_rows.erase(m_rows.begin() + row);
    RebuildIndex();
  }
  endRemoveRows();
  if (m_logger) m_logger->CloseFile(abonentId, L" | Sinus detector module ended");
}

void SinusDetectorModel::OnAbonentChanged(const RestApi::Abonent& abonent) {
  if (!m_diagnosticMode || !abonent.SinDetectorConfig) return;
  const QString id = QtCommon::stdWToQString(abonent.Id);
  AbonentEntry* entry = m_dataManager.GetAbonentEntryById(id);
  if (entry == nullptr) return;
  std::optional<SinusDetectorConfig>& held = entry->abonent.config.sinDetectorConfig;
  // Settings seen for the first time start from defaults, and the fields sent are compared with
  // those.
  if (!held) held.emplace();
  const RestApi::SinusDetectorConfig& rest = *abonent.SinDetectorConfig;
  QList<int> roles;
  // The settings are optional one by one: a field that was not sent leaves the held value as it
  // is.
  if (rest.Active && TakeChanged(held->active, *rest.Active)) {
    const auto found = m_rowIndex.constFind(id);
    // Switching off marks the row Inactive at once and closes its file. If the row is Inactive
    // already, checkState does not change and no second close is queued. A detector going from
    // Pure to off signals State and Enabled, columns 1 and 2.
    if (!held->active && found != m_rowIndex.constEnd()) {
      bool ended = false;
      {
        const std::lock_guard lock(m_rowsLock);
        ended = TakeChanged(m_rows[static_cast<std::size_t>(*found)].checkState, Check::Inactive);
      }
      if (ended) {
        roles.append(R(Role::State));
        if (m_logger) m_logger->CloseFile(abonent.Id, L" | Sinus detector module ended");
      }
    }
    roles.append(R(Role::Enabled));
  }
  if (rest.ActiveTextLog && TakeChanged(held->textLogActive, *rest.ActiveTextLog)) {
    roles.append(R(Role::TextLog));
    // Only switching off acts on the file; after switching on, it opens with the next line logged.
    if (!held->textLogActive && m_logger) m_logger->CloseFile(abonent.Id, L" | Log file closed manual");
  }
  if (rest.GeneratorMode &&
      TakeChanged(held->generatorMode, TolvaneCommon::Ui::TestModeConv.Forward(*rest.GeneratorMode)))
    roles.append(R(Role::TestMode));
  if (!roles.isEmpty()) OnDataChanged(id, roles);
}

void SinusDetectorModel::OnDataChanged(const QString& abonentId, const QList<int>& roles) {
  const int row = findRowById(abonentId);
  if (row >= 0) EmitCells(row, roles);
}

void SinusDetectorModel::EmitCells(int row, const QList<int>& roles) {
  EmitCells(row, std::span<const int>(roles.constData(), static_cast<std::size_t>(roles.size())));
}

void SinusDetectorModel::EmitCells(int row, std::span<const int> roles) {
  // One signal per cell, since the changed columns need not be neighbours: roles State and Errors
  // give columns 1 and 5, and columns 2 to 4 are not named as changed.
  for (int role : roles) {
    const QModelIndex cell = index(row, GetRoleColumn(static_cast<Role>(role)));
    emit dataChanged(cell, cell, AllRoles());
  }
}

void SinusDetectorModel::updateInWorkTime() {
  // One signal per run of running rows: the same cells as one per row, far fewer signals.
  std::vector<std::pair<int, int>> runs;
  {
    const std::lock_guard lock(m_rowsLock);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
      // A row with start time 0 is not running, so its time cell needs no refresh.
      if (m_rows[i].startTimeMs == 0) continue;
      const int row = static_cast<int>(i);
      // Extends the last run when this row follows it directly. Running rows 0, 1 and 3 give (0,1)
      // and (3,3), so two signals instead of three.
      if (!runs.empty() && runs.back().second == row - 1) runs.back().second = row;
      else runs.emplace_back(row, row);
    }
  }
  const int column = GetRoleColumn(Role::Time);
  for (const auto& run : runs) emit dataChanged(index(run.first, column), index(run.second, column), AllRoles());
}

// ---- requests

int SinusDetectorModel::getColumnRole(int column) const {
  if (column < 0 || column >= columnCount()) return -1;
  return m_columnHeaders[static_cast<std::size_t>(column)].role;
}

int SinusDetectorModel::findRowById(const QString& abo_id) const { return m_rowIndex.value(abo_id, -1); }

std::shared_ptr<RestApi::Abonent> SinusDetectorModel::CreatRestAbo(const QString& abonentId) const {
  const AbonentEntry* entry = m_dataManager.GetAbonentEntryById(abonentId);
  if (entry == nullptr) return nullptr;
  auto rest = entry->CreateRestAbonent();
  // Emplacing replaces whatever detector settings the abonent was filled with by fresh ones, so
  // old values are not sent along with the field the caller sets.
  rest->SinDetectorConfig.emplace();
  return rest;
}

void SinusDetectorModel::SendDetectorChange(const QString& abonentId,
                                            const std::function<void(RestApi::Abonent&)>& fill) {
  // The detector settings exist in the result, so fill may write through them without a test. For
  // an unknown abonent nothing is sent.
  std::shared_ptr<RestApi::Abonent> rest = CreatRestAbo(abonentId);
  if (!rest) return;
  fill(*rest);
  m_restClient.ChangeAbonent(std::move(rest));
}

void SinusDetectorModel::createDetector(const QString& abo_id) {
  if (FindAbonent(abo_id)) return;
  // No row is added here; it appears when the server reports the creation.
  SendDetectorChange(abo_id, [](RestApi::Abonent& a) { a.SinDetectorConfig->ActiveTextLog = true; });
}

void SinusDetectorModel::deleteDetector(const QString& abo_id) {
  SendDetectorChange(abo_id, [](RestApi::Abonent& a) { a.SinDetectorConfig->DeleteDetector = true; });
}

void SinusDetectorModel::activate(const QString& abo_id, int col_role, bool activate) {
  if (!FindAbonent(abo_id)) return;
  // col_role is a column number. With the table above, column 2 switches the detector and column 6
  // its text log; other columns do nothing.
  const int role = getColumnRole(col_role);
  if (role == R(Role::Enabled))
    SendDetectorChange(abo_id, [activate](RestApi::Abonent& a) { a.SinDetectorConfig->Active = activate; });
  else if (role == R(Role::TextLog))
    SendDetectorChange(abo_id, [activate](RestApi::Abonent& a) { a.SinDetectorConfig->ActiveTextLog = activate; });
}

void SinusDetectorModel::setAndResolveGeneratorMode(const QString& abonent_id, ETestMode mode) {
  if (!FindAbonent(abonent_id)) return;
  const AbonentEntry* entry = m_dataManager.GetAbonentEntryById(abonent_id);
  if (entry == nullptr || !entry->abonent.config.sinDetectorConfig) return;
  // The switch logic needs the mode in force, taken from the data manager; without held settings
  // the request is dropped above. With Loop in force and Tone asked for, LoopAndTone is sent.
  const ETestMode sent = ResolveGeneratorMode(entry->abonent.config.sinDetectorConfig->generatorMode, mode);
  const auto core = TolvaneCommon::Ui::TestModeConv.Backward(sent);
  SendDetectorChange(abonent_id, [core](RestApi::Abonent& a) { a.SinDetectorConfig->GeneratorMode = core; });
}

void SinusDetectorModel::listenAbonent(const QString& abo_id) {
  const PflParams* pfl = m_dataManager.pflParams();
  // A second call for the abonent being listened to turns listening off.
  if (pfl != nullptr && pfl->abonentId() == abo_id)
    m_dataManager.setPflType(QString(), TolvaneCommon::Ui::PflType::Off);
  else m_dataManager.setPflType(abo_id, TolvaneCommon::Ui::PflType::Listen);
}

// ---- item model

// A table: a valid parent has no children (views would otherwise nest the rows without end).
int SinusDetectorModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int SinusDetectorModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columnHeaders.size());
}

QVariant SinusDetectorModel::data(const QModelIndex& index, int role) const {
  // An index kept from before a removal or reset may point past the end, so both parts are checked
  // before the vectors are used.
  if (index.row() < 0 || index.row() >= rowCount() || index.column() < 0 || index.column() >= columnCount()) return {};
  const auto columnRole = static_cast<Role>(m_columnHeaders[static_cast<std::size_t>(index.column())].role);
  // Depends on the column alone, so it is answered before the abonent lookup.
  if (role == R(Role::VisualType)) return static_cast<int>(GetVisibleRoleValue(columnRole));
  const SinusDetectorAbonentState& row = m_rows[static_cast<std::size_t>(index.row())];
  const AbonentEntry* entry = m_dataManager.GetAbonentEntryById(row.abonentId);
  if (entry == nullptr) return {};
  const bool display = role == Qt::DisplayRole;
  // The display role stands for the column's own role, while a named role is answered whatever the
  // column: at column 1, DisplayRole gives the state and Errors the error count.
  const Role asked = display ? columnRole : static_cast<Role>(role);
  const std::optional<SinusDetectorConfig>& config = entry->abonent.config.sinDetectorConfig;
  switch (asked) {
    case Role::AbonentId: return row.abonentId;
    case Role::Time: return row.CalculateInWorkTime();
    case Role::State: return static_cast<int>(row.checkState);
    case Role::Enabled: return config ? config->active : false;
    case Role::BoardType: {
      const auto board = static_cast<TolvaneCommon::Ui::Kp404BoardType>(entry->GetBoardType());
      if (display) return TolvaneCommon::Ui::EnumConvert::toString(board);
      return QVariant::fromValue(board);
    }
    case Role::Errors: return static_cast<uint>(row.errorCount);
    case Role::TextLog: return config ? config->textLogActive : false;
    case Role::TestMode: return config ? static_cast<int>(config->generatorMode) : 0;
    case Role::VisualType: break;
  }
  return {};
}

QVariant SinusDetectorModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return ColumnHeaderData(m_columnHeaders, section, orientation, role);
}

Qt::ItemFlags SinusDetectorModel::flags(const QModelIndex& index) const { return QAbstractTableModel::flags(index); }

QHash<int, QByteArray> SinusDetectorModel::roleNames() const { return RoleNameTable(); }

// The handlers hold a bare pointer to the model, so none may be called once it is destroyed.
void SinusDetectorModel::RegisterNotificationHandlers(NotificationRouter& router) {
  // The table reads the entry the data manager has just updated.
  router.On<RestApi::AbonentNotify>([this](const RestApi::AbonentNotify& n) { OnAbonentChanged(n.Info); });
  router.On<RestApi::SinusDetectorAbonentStateCreateNotify>(
      [this](const RestApi::SinusDetectorAbonentStateCreateNotify& n) { OnSinusDetectorAbonentStateCreated(n.Info); });
  router.On<RestApi::SinusDetectorAbonentStateChangeNotify>(
      [this](const RestApi::SinusDetectorAbonentStateChangeNotify& n) { OnSinusDetectorAbonentStateChanged(n.Info); });
  router.On<RestApi::SinusDetectorAbonentStateDeletedNotify>(
      [this](const RestApi::SinusDetectorAbonentStateDeletedNotify& n) {
        OnSinusDetectorAbonentStateDeleted(n.AbonentId);
      });
}

}  // namespace TolVoder::Ui
