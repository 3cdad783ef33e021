// The real data manager over the REST device fixture with a recording REST client, fed the
// operator's canned groups and layouts (`_operator`, its manager also `_icom_data_manager`). A
// test reads back the requests the screens send and plays the server's notices of a layout.
#pragma once

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "ui/data/fakes/FakeRestClient.h"
#include "ui/manager/FakeManagerBridge.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/operator/ControlListModel.h"
#include "ui/operator/MatrixGroupListModel.h"
#include "ui/operator/MatrixGroupListSortModel.h"
#include "ui/operator/MatrixLayoutsListModel.h"
#include "ui/operator/RemoteKp4xxModel.h"

namespace test {

// The control cells' profile list in memory, "-" for an empty cell.
class MemoryCellStorage final : public TolVoder::Ui::IControlListStorage {
 public:
  void StoreCell(unsigned long index, const QString& abonentId) override;
  void RemoveCell(unsigned long index) override;
  void RemoveAllCells() override { cells.clear(); }
  void ClearAllCells() override { cells.fill("-"); }
  std::vector<std::wstring> ReadStorageCells() override;

  QStringList cells;
};

// The managed panels' profile list in memory, in list order.
class MemoryPanelStorage final : public TolVoder::Ui::IKp4xxListStorage {
 public:
  void StorePanel(unsigned long index, const QString& deviceId, bool detached) override;
  void DetachPanel(const QString& deviceId, bool detached) override;
  void RemovePanel(unsigned long index) override;
  void RemoveAllPanels() override { panels.clear(); }
  std::vector<TolVoder::Kp4xxPanelState> ReadStoragePanels() override { return panels; }

  std::vector<TolVoder::Kp4xxPanelState> panels;
};

class OperatorStandIn : public QObject {
  Q_OBJECT
  Q_PROPERTY(TolVoder::Ui::IntercomDataManager* manager READ manager CONSTANT)
  Q_PROPERTY(QObject* abonentTree READ abonentTree CONSTANT)
  Q_PROPERTY(TolVoder::Ui::ControlListModel* cells READ cells CONSTANT)
  Q_PROPERTY(TolVoder::Ui::RemoteKp4xxModel* panels READ panels CONSTANT)
  Q_PROPERTY(QObject* groups READ groups CONSTANT)
  Q_PROPERTY(QObject* sortedGroups READ sortedGroups CONSTANT)
  Q_PROPERTY(QObject* layouts READ layouts CONSTANT)
  Q_PROPERTY(QObject* connectionsTree READ connectionsTree CONSTANT)

 public:
  OperatorStandIn();
  ~OperatorStandIn() override;
  TolVoder::Ui::IntercomDataManager* manager() const { return m_manager.get(); }
  // The data manager's own abonent tree, whose entries the grid takes.
  QObject* abonentTree() const;
  // An abonent's row in that tree, as the picker reports it.
  Q_INVOKABLE QModelIndex abonentIndex(const QString& id) const;
  // A device's row there (a device of one abonent too, which the tree lists by its abonent).
  Q_INVOKABLE QModelIndex deviceIndex(const QString& id) const;

  // The control cells over the manager's device tree (`_control_model`) and their stored list.
  TolVoder::Ui::ControlListModel* cells() const { return m_cells.get(); }
  // The group and layout lists over the manager (`_matrix_group_model`, `_matrix_group_sort_model`,
  // `_matrix_layouts_model`), attached as the GUI controller attaches them.
  QObject* groups() const { return m_groups.get(); }
  QObject* sortedGroups() const { return m_sortedGroups.get(); }
  QObject* layouts() const { return m_layouts.get(); }
  Q_INVOKABLE QStringList storedCells() const { return m_cellStorage.cells; }
  // A new login: the cells the profile holds read back, as the configuration load does.
  Q_INVOKABLE void storeCells(const QStringList& cells) { m_cellStorage.cells = cells; }
  Q_INVOKABLE void readCells() { m_cells->readFromStorage(); }

  // The managed panels over the same tree (`_remote_kp4xx_model`) and their stored device ids.
  TolVoder::Ui::RemoteKp4xxModel* panels() const { return m_panels.get(); }
  Q_INVOKABLE QStringList storedPanels() const;
  Q_INVOKABLE void storePanels(const QStringList& ids);
  Q_INVOKABLE void readPanels() { m_panels->readFromStorage(); }

  // Two groups and two layouts: "l-1" ("Studio", 4 columns, 10 buttons, the third and the last five
  // empty) and "l-2" ("Hall", one button). Forgets the requests and errors.
  Q_INVOKABLE void load();
  // The demo's devices, groups and layouts instead; `load` brings the canned ones back.
  Q_INVOKABLE void loadDemo();
  Q_INVOKABLE void clear();
  // The requests as "Name body".
  Q_INVOKABLE QStringList calls() const;
  // The server's notice of a changed or a created layout, as the layout JSON.
  Q_INVOKABLE void layoutChanged(const QString& json);
  Q_INVOKABLE void layoutCreated(const QString& json);
  Q_INVOKABLE void layoutRemoved(const QString& id);
  // No layouts yet, as before the configuration's layout list arrives; `load` brings them.
  Q_INVOKABLE void dropLayouts();
  // The server's group notices: created or changed as "Id", "Name" and a 0xRRGGBB colour.
  Q_INVOKABLE void groupCreated(const QString& id, const QString& name, int color);
  Q_INVOKABLE void groupChanged(const QString& id, const QString& name, int color);
  Q_INVOKABLE void groupRemoved(const QString& id);
  // The server's connection notices, as the connection JSON.
  Q_INVOKABLE void connectionCreated(const QString& json);
  Q_INVOKABLE void connectionChanged(const QString& json);
  Q_INVOKABLE void connectionRemoved(const QString& id);
  // A device's link going down or coming back.
  Q_INVOKABLE void deviceLinked(const QString& id, bool connected);
  // The server's intercom connections, as a JSON list (the connections tree `_icom_conns_tree_model`).
  Q_INVOKABLE void loadConnections(const QString& json);
  QObject* connectionsTree() const;
  // The fixture's devices with the given abonents' input gains (id to dB), then the connections
  // of `json`, a list as the server sends it. Forgets the requests.
  Q_INVOKABLE void loadConnectionsWithGains(const QString& json, const QVariantMap& inGains);
  // The last request refused by the server, as its failure notice.
  Q_INVOKABLE void failLastRequest();

 private:
  RestApi::fakes::FakeRestClient m_rest;
  FakeManagerBridge m_bridge;
  std::unique_ptr<TolVoder::Ui::IntercomDataManager> m_manager;
  MemoryCellStorage m_cellStorage;
  std::unique_ptr<TolVoder::Ui::ControlListModel> m_cells;
  MemoryPanelStorage m_panelStorage;
  std::unique_ptr<TolVoder::Ui::RemoteKp4xxModel> m_panels;
  std::unique_ptr<TolVoder::Ui::MatrixGroupListModel> m_groups;
  std::unique_ptr<TolVoder::Ui::MatrixGroupListSortModel> m_sortedGroups;
  std::unique_ptr<TolVoder::Ui::MatrixLayoutsListModel> m_layouts;
};

}  // namespace test
