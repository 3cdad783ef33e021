// Before the REST client: cpprest's text macro breaks GoogleTest's templates.
#include <gtest/gtest.h>

#include "OperatorStandIn.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rest/RestHelper.h"
#include "rest/TolIntercomConnection.h"
#include "ui/data/DeviceEntries.h"
#include "ui/manager/MatrixJson.h"
#include "uicommon/QtConv.h"

namespace test {

namespace {

// Reads a whole demo fixture into memory and parses it as a JSON array of T. The shared pointer is
// the form the manager's Reset calls in loadDemo() take.
template <class T>
std::shared_ptr<std::vector<T>> DemoList(const char* file) {
  std::ifstream in(std::string(IC_DEMO_FIXTURES) + "/" + file);
  std::stringstream text;
  text << in.rdbuf();
  return std::make_shared<std::vector<T>>(RestHelper::JsonStringToVector<T>(text.str()));
}

// Starts from a default-constructed T and lets its FromJson fill it, so T needs both. The notice
// methods for layouts and connections below turn a test's JSON into a record this way.
template <class T>
T ParseJson(const QString& json) {
  T record;
  record.FromJson(Json(QtCommon::qToStdWString(json)));
  return record;
}

RestApi::Layout Parse(const QString& json) { return ParseJson<RestApi::Layout>(json); }

}  // namespace

// Grows the list with "-" until `index` exists, then overwrites that cell. With one cell stored,
// index 3 appends three "-" and then replaces the last, giving four cells. An empty id is stored
// as "-" too, so a gap and an emptied cell look the same to a test.
void MemoryCellStorage::StoreCell(unsigned long index, const QString& abonentId) {
  const auto at = static_cast<qsizetype>(index);
  while (cells.size() <= at) cells.append("-");
  cells[at] = abonentId.isEmpty() ? "-" : abonentId;
}

// Later cells move down by one, so their indexes change. An index past the end is ignored.
void MemoryCellStorage::RemoveCell(unsigned long index) {
  if (static_cast<qsizetype>(index) < cells.size()) cells.removeAt(static_cast<qsizetype>(index));
}

// Reverses the marker of StoreCell: "-" becomes an empty string again, which keeps every cell at
// its own position.
std::vector<std::wstring> MemoryCellStorage::ReadStorageCells() {
  std::vector<std::wstring> out;
  for (const QString& id : cells) out.push_back(id == "-" ? std::wstring() : id.toStdWString());
  return out;
}

// Storing past the end fills the gap with default panel states: index 2 on an empty store leaves
// three entries, the first two default. A smaller index overwrites in place.
void MemoryPanelStorage::StorePanel(unsigned long index, const QString& deviceId, bool detached) {
  if (panels.size() <= index) panels.resize(index + 1);
  panels[index] = TolVoder::Kp4xxPanelState{deviceId.toStdWString(), detached};
}

// Finds panels by device rather than by position and updates every entry with that id; an unknown
// id changes nothing.
void MemoryPanelStorage::DetachPanel(const QString& deviceId, bool detached) {
  for (auto& panel : panels)
    if (panel.DeviceId == deviceId.toStdWString()) panel.Detached = detached;
}

void MemoryPanelStorage::RemovePanel(unsigned long index) {
  if (index < panels.size()) panels.erase(panels.begin() + static_cast<std::ptrdiff_t>(index));
}

// The models keep to the order of their dependencies: each is built on the manager, and the sorted
// group list on m_groups, which must therefore exist first. The views are registered last because
// the manager is given plain pointers to both finished models. Groups and layouts are not filled
// here; load() or loadDemo() does that.
OperatorStandIn::OperatorStandIn() : m_manager(std::make_unique<TolVoder::Ui::IntercomDataManager>(m_rest, m_bridge)) {
  m_manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(FixtureDevices()));
  m_cells = std::make_unique<TolVoder::Ui::ControlListModel>(m_manager->DevAboSlotTree(), *m_manager, m_cellStorage);
  m_panels = std::make_unique<TolVoder::Ui::RemoteKp4xxModel>(m_manager->DevAboSlotTree(), *m_manager, m_panelStorage);
  m_groups = std::make_unique<TolVoder::Ui::MatrixGroupListModel>(*m_manager);
  m_sortedGroups = std::make_unique<TolVoder::Ui::MatrixGroupListSortModel>(*m_groups);
  m_layouts = std::make_unique<TolVoder::Ui::MatrixLayoutsListModel>(*m_manager);
  m_manager->SetMatrixListViews(m_groups.get(), m_layouts.get());
}

// The members are destroyed only after this body has run, so the manager lets go of the two list
// models while they still exist.
OperatorStandIn::~OperatorStandIn() { m_manager->SetMatrixListViews(nullptr, nullptr); }

QObject* OperatorStandIn::abonentTree() const { return &m_manager->DevAboSlotTree(); }

// Goes from id to handle to typed entry, and from there to the tree's index. An id with no entry
// gives an invalid index.
QModelIndex OperatorStandIn::abonentIndex(const QString& id) const {
  const auto* abonent =
      TolVoder::Ui::EntryBase::FromHandleAs<TolVoder::Ui::AbonentEntry>(m_manager->getAbonentEntryPtrById(id));
  return abonent ? m_manager->DevAboSlotTree().GetIndex(*abonent) : QModelIndex();
}

QStringList OperatorStandIn::storedPanels() const {
  QStringList out;
  for (const auto& panel : m_panelStorage.panels) out << QString::fromStdWString(panel.DeviceId);
  return out;
}

// Replaces the stored panels, all undetached, by writing to the storage directly; m_panels is not
// called.
void OperatorStandIn::storePanels(const QStringList& ids) {
  m_panelStorage.panels.clear();
  for (const QString& id : ids) m_panelStorage.panels.push_back(TolVoder::Kp4xxPanelState{id.toStdWString(), false});
}

QModelIndex OperatorStandIn::deviceIndex(const QString& id) const {
  const auto* device = m_manager->GetDeviceEntryById(id);
  return device ? m_manager->DevAboSlotTree().GetIndex(*device) : QModelIndex();
}

void OperatorStandIn::loadDemo() {
  m_manager->ResetDevices(DemoList<RestApi::Device>("devices.json"));
  m_manager->ResetMatrixGroups(DemoList<RestApi::Group>("groups.json"));
  m_manager->ResetMatrixLayouts(DemoList<RestApi::Layout>("layouts.json"));
  // Emptied last, so that calls() starts with what the test itself triggers and not with anything
  // sent while loading.
  clear();
}

void OperatorStandIn::load() {
  m_manager->ResetDevices(std::make_shared<std::vector<RestApi::Device>>(FixtureDevices()));
  m_manager->ResetMatrixGroups(std::make_shared<std::vector<RestApi::Group>>(
      std::vector<RestApi::Group>{Group(L"g-red", L"Red", 0xff0000), Group(L"g-blue", L"Blue", 0x0000ff)}));
  // The first layout has ten cells, four with an abonent and six blank, the first blank lying
  // between used ones; the second has a single cell.
  m_manager->ResetMatrixLayouts(std::make_shared<std::vector<RestApi::Layout>>(
      std::vector<RestApi::Layout>{Layout(L"l-1",
                                          {{L"KP408-7.01", L""},
                                           {L"SIP-1.01", L""},
                                           {L"", L""},
                                           {L"KP401-1.01", L""},
                                           {L"KP408-7.02", L""},
                                           {L"", L""},
                                           {L"", L""},
                                           {L"", L""},
                                           {L"", L""},
                                           {L"", L""}},
                                          L"Studio", 4, 2),
                                   Layout(L"l-2", {{L"SIP-1.02", L""}}, L"Hall", 3, 1)}));
  clear();
}

// Unlike load(), this keeps the devices and the recorded calls as they are.
void OperatorStandIn::loadConnections(const QString& json) {
  m_manager->ResetConnections(std::make_shared<std::vector<RestApi::TolIntercomConnection>>(
      RestHelper::JsonStringToVector<RestApi::TolIntercomConnection>(json.toStdString())));
}

QObject* OperatorStandIn::connectionsTree() const { return &m_manager->IcomConnectionsTree(); }

// Forgets the recorded calls and errors only. The request counter runs on, so failLastRequest()
// still refers to the latest request after a clear.
void OperatorStandIn::clear() {
  m_rest.calls.clear();
  m_bridge.errors.clear();
}

// Gives one string per request, in sending order: the name alone when there is no body, otherwise
// the name, a space and the JSON.
QStringList OperatorStandIn::calls() const {
  QStringList out;
  for (const auto& call : m_rest.calls)
    out << QString::fromStdString(call.name) + (call.json.empty() ? "" : " " + QString::fromStdString(call.json));
  return out;
}

// This and the following notices go straight to the manager as if the server had sent them, so
// they need no earlier request.
void OperatorStandIn::layoutChanged(const QString& json) { m_manager->OnMatrixLayoutChanged(Parse(json)); }

void OperatorStandIn::layoutCreated(const QString& json) { m_manager->OnMatrixLayoutCreated(Parse(json), true); }

void OperatorStandIn::layoutRemoved(const QString& id) { m_manager->OnMatrixLayoutRemoved(id.toStdWString()); }

// Passes a null list, which is a different case from an empty one.
void OperatorStandIn::dropLayouts() { m_manager->ResetMatrixLayouts(nullptr); }

void OperatorStandIn::groupCreated(const QString& id, const QString& name, int color) {
  m_manager->OnMatrixGroupCreated(Group(id.toStdWString(), name.toStdWString(), color), true);
}

void OperatorStandIn::groupChanged(const QString& id, const QString& name, int color) {
  m_manager->OnMatrixGroupChanged(Group(id.toStdWString(), name.toStdWString(), color));
}

void OperatorStandIn::groupRemoved(const QString& id) { m_manager->OnMatrixGroupRemoved(id.toStdWString()); }

void OperatorStandIn::connectionCreated(const QString& json) {
  m_manager->OnConnectionCreated(ParseJson<RestApi::TolIntercomConnection>(json), true);
}

void OperatorStandIn::connectionChanged(const QString& json) {
  m_manager->OnConnectionChanged(ParseJson<RestApi::TolIntercomConnection>(json));
}

void OperatorStandIn::connectionRemoved(const QString& id) { m_manager->OnConnectionDeleted(id.toStdWString()); }

// Fills only the id and the connection state; the other fields of the record keep their defaults.
void OperatorStandIn::deviceLinked(const QString& id, bool connected) {
  RestApi::DeviceState state;
  state.DeviceId = id.toStdWString();
  state.State =
      connected ? Tolvane::Core::ClientConnectionState::Connected : Tolvane::Core::ClientConnectionState::Disconnected;
  m_manager->OnDeviceChanged(state.DeviceId, state);
}

// `inGains` maps abonent ids to input gains, applied to a fresh copy of the fixture's devices
// before the manager gets them. An entry "SIP-1.01" with 6 sets that abonent's InGain to 6.0.
void OperatorStandIn::loadConnectionsWithGains(const QString& json, const QVariantMap& inGains) {
  auto devices = std::make_shared<std::vector<RestApi::Device>>(FixtureDevices());
  for (auto& device : *devices)
    for (auto& abonent : device.Abonents) {
      // A lookup with constFind tells a missing id from a gain of 0: abonents not in the map keep
      // the fixture's gain.
      const auto gain = inGains.constFind(QString::fromStdWString(abonent.Id));
      if (gain != inGains.constEnd()) abonent.InGain = gain->toFloat();
    }
  m_manager->ResetDevices(devices);
  m_manager->ResetConnections(std::make_shared<std::vector<RestApi::TolIntercomConnection>>(
      RestHelper::JsonStringToVector<RestApi::TolIntercomConnection>(json.toStdString())));
  clear();
}

// The counter already stands at the id for the next request, so the last one sent is one lower: at
// 8, request 7 fails. At least one request must have been sent before. The failure arrives through
// the bridge's signal, not by a direct call on the manager.
void OperatorStandIn::failLastRequest() { emit m_bridge.requestFailed(m_rest.nextRequestId - 1, "Error", "Refused"); }

}  // namespace test
