// The operator's matrix as the server lists it: the matrix groups with the abonents that name
// them, and the layouts with their buttons, kept current by the server's lists and notifications
// and told to the operator's group and layout lists. Owned by the data manager, which answers the
// host face; GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/data/MatrixEntries.h"
#include "ui/data/MatrixListViews.h"
#include "ui/data/UiDataSources.h"

namespace RestApi {
class Group;
class IRestClient;
class Layout;
}  // namespace RestApi

namespace TolVoder::Ui {

class AbonentEntry;
class NotificationRouter;

// What the store needs of its owner.
class IMatrixStoreHost {
 public:
  using AbonentIndex = std::map<std::wstring, AbonentEntry*>;
  // The shown abonents by id.
  virtual const AbonentIndex& GetAbonentIndex() const = 0;
  // A shown abonent, or null.
  virtual AbonentEntry* GetAbonentEntryById(const QString& id) const = 0;
  // The group's name or colour changed: its shown members' rows and objects follow (the tree
  // roles of the abonents that changed).
  virtual void OnMatrixGroupMembersChanged(const MatrixGroupEntry& group, const QList<int>& abonentRoles) = 0;
  // One line of the error list and the debug log.
  virtual void LogError(const QString& text) const = 0;
  virtual void LogWarning(const QString& text) const = 0;
  // A notification contradicted the stored copy: one error line and a reload of everything.
  virtual void InitRebuildOnError(const QString& text) = 0;

 protected:
  ~IMatrixStoreHost() = default;
};

class MatrixStore : public QObject {
  Q_OBJECT

 public:
  // `buttons` hears of each button's assignment (the layouts' owner).
  MatrixStore(IMatrixStoreHost& host, IMatrixButtonAssignment& buttons, RestApi::IRestClient& client);
  // Detaches the lists; layouts and groups go without a signal.
  ~MatrixStore() override;
  MatrixStore(const MatrixStore&) = delete;
  MatrixStore& operator=(const MatrixStore&) = delete;

  void RegisterNotificationHandlers(NotificationRouter& router);

  // ---- groups
  const MatrixGroupEntryList& Groups() const { return m_groups; }
  MatrixGroupEntry* GroupById(const QString& id) const;
  // "#" and six hexadecimal digits; empty for an unknown group.
  QString GroupColorById(const QString& id) const;
  // Replaces every group; a null list only empties.
  void ResetGroups(std::shared_ptr<std::vector<RestApi::Group>> list);
  void OnGroupCreated(const RestApi::Group& group);
  // The name and colour reach the group's and its abonents' objects and rows.
  void OnGroupChanged(const RestApi::Group& group);
  void OnGroupRemoved(const std::wstring& groupId);
  // The group's name and colour as its object holds them; -1, nothing sent, when it holds no edit.
  int ChangeGroup(const MatrixGroupEntry& entry);
  // Each returns the request id, or -1.
  int CreateGroup(std::shared_ptr<RestApi::Group> group);
  int RemoveGroup(const QString& id);

  // ---- layouts
  const MatrixLayoutEntryList& Layouts() const { return m_layouts; }
  MatrixLayoutEntry* LayoutById(const QString& id) const;
  // Replaces every layout; a null list only empties.
  void ResetLayouts(std::shared_ptr<std::vector<RestApi::Layout>> list);
  // `announce`: each layout's id leaves with `matrixLayoutDeleted`, so a grid showing it lets go.
  void ClearLayouts(bool announce = true);
  void OnLayoutCreated(const RestApi::Layout& layout);
  // The buttons are built again whether or not they changed.
  void OnLayoutChanged(const RestApi::Layout& layout);
  void OnLayoutRemoved(const std::wstring& layoutId);
  void SetLayoutButtons(MatrixLayoutEntry& layout, const std::vector<RestApi::LayoutButton>& buttons);
  // The request id, or -1 for an empty id.
  int RemoveLayout(const QString& id);

  // The operator's group and layout lists, told of every change of the two lists; null detaches.
  void SetListViews(IMatrixGroupListView* groups, IMatrixLayoutsListView* layouts);

 signals:
  void matrixLayoutCreated(const QString& id);
  void matrixLayoutChanged(const QString& id);
  void matrixLayoutDeleted(const QString& id);

 private:
  // Into the store and the list, without telling anyone; false for a duplicate id (logged).
  bool AddGroup(const RestApi::Group& group);
  bool AddLayout(const RestApi::Layout& layout);

  IMatrixStoreHost& m_host;
  IMatrixButtonAssignment& m_buttons;
  RestApi::IRestClient& m_client;
  std::map<std::wstring, std::unique_ptr<MatrixGroupEntry>> m_groupStore;
  MatrixGroupEntryList m_groups;
  std::map<std::wstring, std::unique_ptr<MatrixLayoutEntry>> m_layoutStore;
  MatrixLayoutEntryList m_layouts;
  IMatrixGroupListView* m_groupView = nullptr;
  IMatrixLayoutsListView* m_layoutsView = nullptr;
};

}  // namespace TolVoder::Ui
