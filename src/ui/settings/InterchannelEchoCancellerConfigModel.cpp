/*
 * Presents the server's pairs as table cells and turns the page's edits into requests. Reads go
 * through one function that maps a role to a value, either as cell text or as raw data. Edits
 * address rows of the pending copy by number, note which row they touched, and end in Send. When a
 * new configuration arrives from the server, both lists are rebuilt from it and the noted row is
 * offered for selection.
 */
#include "ui/settings/InterchannelEchoCancellerConfigModel.h"

#include <memory>

#include "rest/IRestClient.h"
#include "rest/InterchannelEchoCancellerConfig.h"
#include "rest/SettingsNotifications.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/NotificationRouter.h"
#include "ui/data/UiEnums.h"

namespace TolVoder::Ui {

namespace {

using R = InterchannelEchoCancellerConfigRole;

// Each number from the first to the last becomes a column, in that order, and data() refuses named
// roles outside the range, so a role placed beyond these bounds would not appear.
constexpr int kFirstRole = static_cast<int>(R::AbonentTitle);
constexpr int kLastRole = static_cast<int>(R::Enabled);

// The macro only marks a text for the translation tools; the lookup happens in Translated at each
// call, which lets a language change fetch the titles anew. The context has to be the same in
// both.
const char* RoleText(int role) {
  switch (static_cast<R>(role)) {
    case R::AbonentTitle: return QT_TRANSLATE_NOOP("InterchannelEchoCancellerConfigModel", "Useful sig. Abonent");
    case R::AbonentId: return QT_TRANSLATE_NOOP("InterchannelEchoCancellerConfigModel", "Abonent ID");
    case R::AbonentIn:
    case R::RefAbonentIn: return QT_TRANSLATE_NOOP("InterchannelEchoCancellerConfigModel", "In/Out");
    case R::RefAbonentTitle: return QT_TRANSLATE_NOOP("InterchannelEchoCancellerConfigModel", "Reference sig. Abonent");
    case R::RefAbonentId: return QT_TRANSLATE_NOOP("InterchannelEchoCancellerConfigModel", "Ref abonent ID");
    case R::EchoDelayMs: return QT_TRANSLATE_NOOP("InterchannelEchoCancellerConfigModel", "Delay, ms");
    case R::Enabled: return QT_TRANSLATE_NOOP("InterchannelEchoCancellerConfigModel", "Enabled");
  }
  return nullptr;
}

QString Translated(const char* text) {
  return text ? QCoreApplication::translate("InterchannelEchoCancellerConfigModel", text) : QString();
}

}  // namespace

const QHash<int, QByteArray> InterchannelEchoCancellerConfigModel::_rolesDict = {
    {Qt::DisplayRole, "display"},
    {Qt::EditRole, "edit"},
    {static_cast<int>(R::AbonentTitle), "abonentTitle"},
    {static_cast<int>(R::AbonentId), "abonentId"},
    {static_cast<int>(R::AbonentIn), "abonentIn"},
    {static_cast<int>(R::RefAbonentTitle), "refAbonentTitle"},
    {static_cast<int>(R::RefAbonentId), "refAbonentId"},
    {static_cast<int>(R::RefAbonentIn), "refAbonentIn"},
    {static_cast<int>(R::EchoDelayMs), "echoDelayMs"},
    {static_cast<int>(R::Enabled), "enabled"},
};

InterchannelEchoCancellerConfigModel::InterchannelEchoCancellerConfigModel(RestApi::IRestClient& rest,
                                                                           const IDeviceDataSource& devices)
    : m_rest(rest), m_devices(devices) {
  for (int role = kFirstRole; role <= kLastRole; ++role) {
    const QString text = GetRoleTitle(role);
    m_columns.push_back({role, text, text});
  }
  // The headers hold translated strings, so they are rewritten here before
  // RetitleAfterLanguageChange gets them; the other way round it would be handed the old titles.
  m_languageHook = std::make_unique<LanguageHook>([this] {
    for (ColumnHeader& column : m_columns) column.text = column.shortText = GetRoleTitle(column.role);
    RetitleAfterLanguageChange(*this, m_columns, nullptr);
  });
}

QString InterchannelEchoCancellerConfigModel::GetRoleTitle(int role) {
  return role < kFirstRole || role > kLastRole ? QString() : Translated(RoleText(role));
}

int InterchannelEchoCancellerConfigModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int InterchannelEchoCancellerConfigModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

// asText matters only for the two direction roles: with abonentIn set, a cell reads In while the
// named role gives true. Titles are looked up at each read, and an unknown abonent gives an empty
// string.
QVariant InterchannelEchoCancellerConfigModel::Value(const EchoCancellerItem& item, int role, bool asText) const {
  const auto title = [this](const QString& id) {
    const AbonentEntry* abonent = m_devices.GetAbonentEntryById(id);
    return abonent ? abonent->GetTitleOrId() : QString();
  };
  const auto direction = [asText](bool in) -> QVariant {
    if (!asText) return in;
    return in ? QCoreApplication::translate("InterchannelEchoCancellerConfigModel", "In")
              : QCoreApplication::translate("InterchannelEchoCancellerConfigModel", "Out");
  };
  switch (static_cast<R>(role)) {
    case R::AbonentTitle: return title(item.abonentId);
    case R::AbonentId: return item.abonentId;
    case R::AbonentIn: return direction(item.abonentIn);
    case R::RefAbonentTitle: return title(item.refAbonentId);
    case R::RefAbonentId: return item.refAbonentId;
    case R::RefAbonentIn: return direction(item.refAbonentIn);
    case R::EchoDelayMs: return item.echoDelayMs;
    case R::Enabled: return item.enabled;
  }
  return {};
}

// Display and edit roles pick the value by column, named roles by row alone, so QML can read any
// field from any cell.
QVariant InterchannelEchoCancellerConfigModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rowCount() || index.column() < 0) return {};
  const EchoCancellerItem& item = m_rows[static_cast<std::size_t>(index.row())].record;
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    if (index.column() >= columnCount()) return {};
    return Value(item, m_columns[static_cast<std::size_t>(index.column())].role, true);
  }
  if (role >= kFirstRole && role <= kLastRole) return Value(item, role, false);
  return {};
}

QVariant InterchannelEchoCancellerConfigModel::headerData(int section, Qt::Orientation orientation, int role) const {
  return ColumnHeaderData(m_columns, section, orientation, role);
}

int InterchannelEchoCancellerConfigModel::getColumnRole(int column) const {
  return column < 0 || column >= columnCount() ? -1 : m_columns[static_cast<std::size_t>(column)].role;
}

QVariantMap InterchannelEchoCancellerConfigModel::get(int row) const {
  if (row < 0 || row >= rowCount()) return {};
  QVariantMap map;
  const EchoCancellerItem& item = m_rows[static_cast<std::size_t>(row)].record;
  for (auto it = _rolesDict.cbegin(); it != _rolesDict.cend(); ++it)
    map.insert(QString::fromLatin1(it.value()), Value(item, it.key(), false));
  return map;
}

void InterchannelEchoCancellerConfigModel::set(int row, const QString& abonent_id, bool abonent_in,
                                               const QString& ref_abonent_id, bool ref_abonent_in, int echo_delay_ms,
                                               bool echo_canceller_enabled) {
  const int count = static_cast<int>(m_pending.size());
  // Row -1 appends and others replace. With three pending pairs, -1 creates row 3, 0 to 2 address
  // an existing one, and 3 or -2 is ignored.
  if (row < -1 || row >= count) return;
  EchoCancellerItem item(echo_canceller_enabled, abonent_id, abonent_in, ref_abonent_id, ref_abonent_in, echo_delay_ms);
  if (row == -1) {
    m_changedRow = count;
    m_pending.push_back(std::move(item));
  } else {
    EchoCancellerItem& stored = m_pending[static_cast<std::size_t>(row)];
    // An edit that changes nothing sends no request and leaves the noted row alone.
    if (stored == item) return;
    stored = std::move(item);
    m_changedRow = row;
  }
  Send();
}

void InterchannelEchoCancellerConfigModel::remove(int row) {
  if (row < 0 || row >= static_cast<int>(m_pending.size())) return;
  m_pending.erase(m_pending.begin() + row);
  m_changedRow = -1;
  Send();
}

void InterchannelEchoCancellerConfigModel::activateEchoCanceller(int row, bool activate) {
  if (row < 0 || row >= static_cast<int>(m_pending.size())) return;
  m_changedRow = row;
  m_pending[static_cast<std::size_t>(row)].enabled = activate;
  Send();
}

void InterchannelEchoCancellerConfigModel::Send() {
  auto config = std::make_shared<RestApi::InterchannelEchoCancellerConfig>();
  config->EchoCancellerItems.resize(m_pending.size());
  for (std::size_t i = 0; i < m_pending.size(); ++i) m_pending[i].CopyTo(config->EchoCancellerItems[i]);
  // A later edit overwrites this id, so with requests 7 and 8 on their way a failure of 7 is
  // ignored and one of 8 drops the pending edits.
  m_sentRequest = m_rest.ChangeInterchannelEchoCancellerConfig(config);
  // A refused request must not ride along with the next edit.
  if (m_sentRequest == -1) OnRequestFailed(-1);
}

// Rebuilds the pending copy from the rows, dropping all unanswered edits at once. The table needs
// no refresh, as edits never touched the rows. Send's call with -1 passes the test because
// m_sentRequest is -1 as well.
void InterchannelEchoCancellerConfigModel::OnRequestFailed(int requestId) {
  if (requestId != m_sentRequest) return;
  m_sentRequest = -1;
  m_pending.clear();
  for (const EchoCancellerItemEntry& row : m_rows) m_pending.push_back(row.record);
}

void InterchannelEchoCancellerConfigModel::OnInterchannelEchoCancellerConfigReceived(
    const RestApi::InterchannelEchoCancellerConfig& config) {
  beginResetModel();
  m_rows.clear();
  m_pending.clear();
  std::uint64_t index = 0;
  for (const auto& item : config.EchoCancellerItems) {
    const EchoCancellerItemEntry& row = m_rows.emplace_back(item, index++);
    m_pending.push_back(row.record);
  }
  endResetModel();
  // Comes after endResetModel because a reset makes views drop their selection. Appending to three
  // pairs notes row 3, which exists once the four-pair list is in.
  emit selectChangedRow(m_changedRow);
}

void InterchannelEchoCancellerConfigModel::Reset() {
  beginResetModel();
  m_rows.clear();
  m_pending.clear();
  // Forgetting the id keeps a late failure of an earlier request from being taken as current.
  m_sentRequest = -1;
  endResetModel();
}

void InterchannelEchoCancellerConfigModel::RegisterNotificationHandlers(NotificationRouter& router) {
  // The handler holds this model by pointer, so the model has to stay alive while the router can
  // call it.
  router.On<RestApi::InterchannelEchoCancellerConfigChangeNotify>(
      [this](const RestApi::InterchannelEchoCancellerConfigChangeNotify& n) {
        OnInterchannelEchoCancellerConfigReceived(n.Info);
      });
}

}  // namespace TolVoder::Ui
