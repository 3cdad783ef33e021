#include "ui/manager/MatrixStore.h"

#include <QStringList>
#include <cstddef>
#include <utility>

#include "rest/Group.h"
#include "rest/IRestClient.h"
#include "rest/Layout.h"
#include "rest/RecordNotifications.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/MatrixGroupObject.h"
#include "ui/data/NotificationRouter.h"
#include "ui/data/UiEnums.h"
#include "uicommon/QtConv.h"

namespace TolVoder::Ui {

namespace {

QString Text(const std::wstring& text) { return QtCommon::stdWToQString(text); }

// Takes the entry out of its store and list inside the view's removal, the rows after it
// renumbered; false, nothing touched, when the store lacks it (`unknown`) or the list holds it
// elsewhere (`misplaced`).
template <class Entry, class View, class Unknown, class Misplaced>
bool RemoveRow(std::map<std::wstring, std::unique_ptr<Entry>>& store, std::vector<std::reference_wrapper<Entry>>& list,
               const std::wstring& id, View* view, void (View::*beginRemove)(int), Unknown unknown,
               Misplaced misplaced) {
  const auto found = store.find(id);
  if (found == store.end()) {
    unknown();
    return false;
  }
  const auto row = static_cast<std::size_t>(found->second->index);
  if (row >= list.size() || &list[row].get() != found->second.get()) {
    misplaced();
    return false;
  }
  if (view) (view->*beginRemove)(static_cast<int>(row));
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(row));
  store.erase(found);
  for (std::size_t i = row; i < list.size(); ++i) list[i].get().index = i;
  if (view) view->OnEndRemoveRows();
  return true;
}

}  // namespace

MatrixStore::MatrixStore(IMatrixStoreHost& host, IMatrixButtonAssignment& buttons, RestApi::IRestClient& client)
    : m_host(host), m_buttons(buttons), m_client(client) {}

MatrixStore::~MatrixStore() {
  SetListViews(nullptr, nullptr);
  // Buttons and groups tell the tree and the abonents' objects as they go.
  ClearLayouts(false);
  m_groups.clear();
  m_groupStore.clear();
}

void MatrixStore::RegisterNotificationHandlers(NotificationRouter& router) {
  using namespace RestApi;
  router.On<GroupCreateNotify>([this](const GroupCreateNotify& n) { OnGroupCreated(n.Info); });
  router.On<GroupChangeNotify>([this](const GroupChangeNotify& n) { OnGroupChanged(n.Info); });
  router.On<GroupDeleteNotify>([this](const GroupDeleteNotify& n) { OnGroupRemoved(n.GroupId); });
  router.On<LayoutCreateNotify>([this](const LayoutCreateNotify& n) { OnLayoutCreated(n.Info); });
  router.On<LayoutChangeNotify>([this](const LayoutChangeNotify& n) { OnLayoutChanged(n.Info); });
  router.On<LayoutDeleteNotify>([this](const LayoutDeleteNotify& n) { OnLayoutRemoved(n.LayoutId); });
}

void MatrixStore::SetListViews(IMatrixGroupListView* groups, IMatrixLayoutsListView* layouts) {
  m_groupView = groups;
  m_layoutsView = layouts;
}

// ---- groups

MatrixGroupEntry* MatrixStore::GroupById(const QString& id) const {
  const auto found = m_groupStore.find(QtCommon::qToStdWString(id));
  return found != m_groupStore.end() ? found->second.get() : nullptr;
}

QString MatrixStore::GroupColorById(const QString& id) const {
  const MatrixGroupEntry* group = GroupById(id);
  return group ? group->record.color : QString();
}

void MatrixStore::ResetGroups(std::shared_ptr<std::vector<RestApi::Group>> list) {
  if (m_groupView) m_groupView->OnBeginResetModel();
  m_groups.clear();
  m_groupStore.clear();
  if (list)
    for (const RestApi::Group& group : *list) AddGroup(group);
  if (m_groupView) m_groupView->OnEndResetModel();
}

bool MatrixStore::AddGroup(const RestApi::Group& group) {
  const std::size_t row = m_groups.size();
  auto [place, inserted] = m_groupStore.try_emplace(group.Id);
  if (!inserted) {
    m_host.LogError(tr("Created matrix group already exists, ignoring: %1").arg(Text(group.Id)));
    return false;
  }
  place->second = std::make_unique<MatrixGroupEntry>(group, row);
  MatrixGroupEntry& entry = *place->second;
  // The abonent index is ordered by id.
  for (const auto& [id, abonent] : m_host.GetAbonentIndex())
    if (abonent->abonent.config.groupId == entry.record.id) entry.AddAbonent(*abonent);
  m_groups.push_back(entry);
  return true;
}

void MatrixStore::OnGroupCreated(const RestApi::Group& group) {
  if (m_groupStore.contains(group.Id)) {
    AddGroup(group);  // only the error line
    return;
  }
  if (m_groupView) m_groupView->OnBeginInsertGroups(static_cast<int>(m_groups.size()));
  AddGroup(group);
  if (m_groupView) {
    m_groupView->OnEndInsertRows();
    // The group tab selects the group it has just created.
    m_groupView->setSwitchToCreatedId(Text(group.Id));
  }
}

void MatrixStore::OnGroupChanged(const RestApi::Group& group) {
  MatrixGroupEntry* entry = GroupById(Text(group.Id));
  if (entry == nullptr) {
    m_host.LogWarning(tr("Unknown matrix group changed, ignoring: %1").arg(Text(group.Id)));
    return;
  }
  MatrixGroupObject* object = entry->GetHeldObject();
  QList<int> abonentRoles;
  QList<int> listRoles;
  const QString name = Text(group.Name);
  if (name != entry->record.name) {
    entry->record.name = name;
    if (object) object->resetName();
    abonentRoles.append(static_cast<int>(Role::AbonentMatrixGroupName));
    listRoles.append(MatrixGroupListRoles::Name);
  }
  const QString color = MatrixGroup::ColorToHex(group.Color);
  if (color != entry->record.color) {
    entry->record.color = color;
    if (object) object->resetColor();
    abonentRoles.append(static_cast<int>(Role::AbonentMatrixGroupColor));
    listRoles.append(MatrixGroupListRoles::Color);
  }
  if (abonentRoles.isEmpty()) return;
  if (m_groupView) m_groupView->OnMatrixGroupChanged(*entry, listRoles);
  if (object) object->checkModified();
  m_host.OnMatrixGroupMembersChanged(*entry, abonentRoles);
}

void MatrixStore::OnGroupRemoved(const std::wstring& groupId) {
  const QString id = Text(groupId);
  // The entry releases its abonents as it goes.
  RemoveRow(
      m_groupStore, m_groups, groupId, m_groupView, &IMatrixGroupListView::OnBeginRemoveGroups,
      [&] { m_host.LogWarning(tr("Unknown matrix group deleted, ignoring: %1").arg(id)); },
      [&] {
        m_host.InitRebuildOnError(
            tr("Internal model error: matrix group %1 index is greater than groups count").arg(id));
      });
}

// The whole group goes, as the server replaces it.
int MatrixStore::ChangeGroup(const MatrixGroupEntry& entry) {
  const MatrixGroupObject* object = entry.GetHeldObject();
  auto group = std::make_shared<RestApi::Group>();
  if (object == nullptr || !object->applyChangesTo(*group)) return -1;
  group->Id = entry.record.id.toStdWString();
  return m_client.ChangeMatrixGroup(std::move(group));
}

int MatrixStore::CreateGroup(std::shared_ptr<RestApi::Group> group) {
  return group ? m_client.CreateMatrixGroup(std::move(group)) : -1;
}

int MatrixStore::RemoveGroup(const QString& id) {
  return id.isEmpty() ? -1 : m_client.RemoveMatrixGroup(QtCommon::qToStdWString(id));
}

// ---- layouts

MatrixLayoutEntry* MatrixStore::LayoutById(const QString& id) const {
  const auto found = m_layoutStore.find(QtCommon::qToStdWString(id));
  return found != m_layoutStore.end() ? found->second.get() : nullptr;
}

void MatrixStore::ClearLayouts(bool announce) {
  QStringList gone;
  for (const MatrixLayoutEntry& layout : m_layouts) gone.append(layout.info.id);
  if (m_layoutsView) m_layoutsView->OnBeginResetModel();
  m_layouts.clear();
  m_layoutStore.clear();
  if (m_layoutsView) m_layoutsView->OnEndResetModel();
  if (announce)
    for (const QString& id : gone) emit matrixLayoutDeleted(id);
}

void MatrixStore::ResetLayouts(std::shared_ptr<std::vector<RestApi::Layout>> list) {
  QStringList gone;
  for (const MatrixLayoutEntry& layout : m_layouts) gone.append(layout.info.id);
  if (m_layoutsView) m_layoutsView->OnBeginResetModel();
  m_layouts.clear();
  m_layoutStore.clear();
  QStringList created;
  if (list)
    for (const RestApi::Layout& layout : *list)
      if (AddLayout(layout)) created.append(Text(layout.Id));
  if (m_layoutsView) m_layoutsView->OnEndResetModel();
  // Told once the list is whole, so a grid that resets on its id finds it (or lets it go).
  for (const QString& id : gone)
    if (!created.contains(id)) emit matrixLayoutDeleted(id);
  for (const QString& id : created) emit matrixLayoutCreated(id);
}

bool MatrixStore::AddLayout(const RestApi::Layout& layout) {
  const std::size_t row = m_layouts.size();
  auto [place, inserted] = m_layoutStore.try_emplace(layout.Id);
  if (!inserted) {
    m_host.LogError(tr("Ignored duplicate layout ID: %1").arg(Text(layout.Id)));
    return false;
  }
  place->second = std::make_unique<MatrixLayoutEntry>(m_buttons, layout, row);
  MatrixLayoutEntry& entry = *place->second;
  m_layouts.push_back(entry);
  SetLayoutButtons(entry, layout.Buttons);
  return true;
}

void MatrixStore::OnLayoutCreated(const RestApi::Layout& layout) {
  if (m_layoutStore.contains(layout.Id)) {
    AddLayout(layout);  // only the error line
    return;
  }
  if (m_layoutsView) m_layoutsView->OnBeginInsertLayouts(static_cast<int>(m_layouts.size()));
  AddLayout(layout);
  if (m_layoutsView) m_layoutsView->OnEndInsertRows();
  emit matrixLayoutCreated(Text(layout.Id));
}

void MatrixStore::SetLayoutButtons(MatrixLayoutEntry& layout, const std::vector<RestApi::LayoutButton>& buttons) {
  // Each button leaves its abonent as it goes.
  layout.buttons.clear();
  layout.buttons.reserve(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    MatrixButtonEntry& button = layout.buttons.emplace_back(layout, buttons[i], i);
    if (button.record.abonentId.isEmpty()) continue;
    if (AbonentEntry* abonent = m_host.GetAbonentEntryById(button.record.abonentId)) button.AssignAbonent(*abonent);
    else m_host.LogError(tr("Cannot find abonent for matrix layout button: %1").arg(button.record.abonentId));
  }
  layout.UpdateRightAdjacentSameGroupCount();
}

void MatrixStore::OnLayoutChanged(const RestApi::Layout& layout) {
  MatrixLayoutEntry* entry = LayoutById(Text(layout.Id));
  if (entry == nullptr) {
    m_host.LogWarning(tr("Unknown layout changed, ignoring: %1").arg(Text(layout.Id)));
    return;
  }
  QList<int> listRoles;
  if (entry->info.title != Text(layout.Title)) listRoles.append(MatrixLayoutsListRoles::Name);
  if (entry->btnFieldRows != layout.BtnFieldRows) listRoles.append(MatrixLayoutsListRoles::ButtonFieldRows);
  if (entry->btnFieldColumns != layout.BtnFieldColumns) listRoles.append(MatrixLayoutsListRoles::ButtonFieldColumns);
  entry->info.title = Text(layout.Title);
  entry->btnFieldRows = layout.BtnFieldRows;
  entry->btnFieldColumns = layout.BtnFieldColumns;
  SetLayoutButtons(*entry, layout.Buttons);
  if (m_layoutsView && !listRoles.isEmpty()) m_layoutsView->OnMatrixLayoutChanged(*entry, listRoles);
  emit matrixLayoutChanged(entry->info.id);
}

void MatrixStore::OnLayoutRemoved(const std::wstring& layoutId) {
  const QString id = Text(layoutId);
  const bool removed = RemoveRow(
      m_layoutStore, m_layouts, layoutId, m_layoutsView, &IMatrixLayoutsListView::OnBeginRemoveLayouts,
      [&] { m_host.LogWarning(tr("Unknown matrix layout deleted, ignoring: %1").arg(id)); },
      [&] {
        m_host.InitRebuildOnError(
            tr("Internal model error: matrix layout %1 index is greater than layouts count").arg(id));
      });
  if (removed) emit matrixLayoutDeleted(id);
}

int MatrixStore::RemoveLayout(const QString& id) {
  return id.isEmpty() ? -1 : m_client.RemoveMatrixLayout(QtCommon::qToStdWString(id));
}

}  // namespace TolVoder::Ui
