// Stand-ins for the data manager's faces that the tests of the models and editors share: each
// holds the entries a test puts in it, records what it was asked to change and answers request
// ids counting up from 1 (or -1 while `refuse` is set), sending nothing anywhere.
// GUI thread, as the faces are.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <boost/container/stable_vector.hpp>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "rest/Device.h"
#include "rest/Group.h"
#include "rest/Layout.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/MatrixEntries.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/UiDataSources.h"

namespace test {

struct FakeRequests {
  int Next() { return refuse ? -1 : nextRequestId++; }
  int nextRequestId = 1;
  bool refuse = false;
};

// The devices-filter change of the automation lists, over any face that has it.
template <class Face>
class FakeFiltersOf : public Face {
 public:
  int ChangeAutomationDevicesFilter(const QSet<QString>& deviceIds) override {
    deviceFilters.push_back(deviceIds);
    return requests.Next();
  }

  std::vector<QSet<QString>> deviceFilters;
  FakeRequests requests;

 protected:
  ~FakeFiltersOf() = default;
};

class FakeUserFiltersSource final : public FakeFiltersOf<TolVoder::Ui::IUserFiltersDataSource> {};

// The GPIO rows a test adds and the input and output changes asked for (a single output is
// recorded as a list of one).
template <class Face>
class FakeGPIOOf : public FakeFiltersOf<Face> {
 public:
  const TolVoder::Ui::GPIOInfoList& GetGPIOInfoList() const override { return gpio; }
  int ChangeGPI(const QString& deviceId, const TolVoder::Ui::GPIData& input) override {
    inputChanges.emplace_back(deviceId, input);
    return this->requests.Next();
  }
  int ChangeGPO(const QString& deviceId, const TolVoder::Ui::GPOData& output) override {
    return ChangeGPO(deviceId, std::vector<TolVoder::Ui::GPOData>{output});
  }
  int ChangeGPO(const QString& deviceId, const std::vector<TolVoder::Ui::GPOData>& outputs) override {
    outputChanges.emplace_back(deviceId, outputs);
    return this->requests.Next();
  }

  TolVoder::Ui::GPIOInfoEntry& AddDevice(const RestApi::Device& device) {
    return gpio.emplace_back(device, gpio.size());
  }

  TolVoder::Ui::GPIOInfoList gpio;
  std::vector<std::pair<QString, TolVoder::Ui::GPIData>> inputChanges;
  std::vector<std::pair<QString, std::vector<TolVoder::Ui::GPOData>>> outputChanges;

 protected:
  ~FakeGPIOOf() = default;
};

class FakeGPIOInfoSource final : public FakeGPIOOf<TolVoder::Ui::IGPIOInfoSource> {};

template <class Face>
class FakeCapabilitiesOf : public Face {
 public:
  using List = std::vector<TolVoder::Ui::AutomationCapability>;
  const List& GetEventTypes() const override { return eventTypes; }
  const List& GetActionTypes() const override { return actionTypes; }
  const List& GetVariableTypes() const override { return variableTypes; }

  List eventTypes;
  List actionTypes;
  List variableTypes;

 protected:
  ~FakeCapabilitiesOf() = default;
};

class FakeAutomationCapabilitiesSource final
    : public FakeCapabilitiesOf<TolVoder::Ui::IAutomationCapabilitiesDataSource> {};

// The state-machine editor's source: GPIO and capabilities of its own, the devices and the
// connections handed on to the sources given (whichever fakes the test uses for those).
class FakeStateMachineEditSource final
    : public FakeCapabilitiesOf<FakeGPIOOf<TolVoder::Ui::IAutomationStateMachineEditDataSource>> {
 public:
  FakeStateMachineEditSource(const TolVoder::Ui::IDeviceDataSource& devices,
                             const TolVoder::Ui::IIcomConnDataSource& connections)
      : m_devices(devices), m_connections(connections) {}

  const TolVoder::Ui::DeviceEntryList& GetDevicesList() const override { return m_devices.GetDevicesList(); }
  TolVoder::Ui::DeviceEntry* GetDeviceEntryById(const QString& id) const override {
    return m_devices.GetDeviceEntryById(id);
  }
  TolVoder::Ui::AbonentEntry* GetAbonentEntryById(const QString& id) const override {
    return m_devices.GetAbonentEntryById(id);
  }
  TolVoder::Ui::CustomAttributeItems GetDevAboModelCustomAttributes() const override {
    return m_devices.GetDevAboModelCustomAttributes();
  }
  TolVoder::Ui::CustomAttributeItems GetDevAboFilterCustomAttributes() const override {
    return m_devices.GetDevAboFilterCustomAttributes();
  }
  bool CheckConnect(const QList<quint64>& sources, quint64 destination, bool rearrangeSameAbonentSlots, bool checkOnly,
                    bool copySlot) const override {
    return m_devices.CheckConnect(sources, destination, rearrangeSameAbonentSlots, checkOnly, copySlot);
  }
  const TolVoder::Ui::IcomConnectionEntryList& GetIcomConnsList() const override {
    return m_connections.GetIcomConnsList();
  }
  TolVoder::Ui::CustomAttributeItems GetGroupModelCustomAttributes() const override {
    return m_connections.GetGroupModelCustomAttributes();
  }
  TolVoder::Ui::CustomAttributeItems GetGroupFilterCustomAttributes() const override {
    return m_connections.GetGroupFilterCustomAttributes();
  }

 private:
  const TolVoder::Ui::IDeviceDataSource& m_devices;
  const TolVoder::Ui::IIcomConnDataSource& m_connections;
};

static_assert(!std::is_abstract_v<FakeUserFiltersSource> && !std::is_abstract_v<FakeGPIOInfoSource> &&
              !std::is_abstract_v<FakeAutomationCapabilitiesSource> && !std::is_abstract_v<FakeStateMachineEditSource>);

// The groups a test adds, in row order; creations and removals are recorded, not carried out.
class FakeMatrixGroupSource final : public TolVoder::Ui::IMatrixGroupSource {
 public:
  const TolVoder::Ui::MatrixGroupEntryList& GetMatrixGroupList() const override { return m_list; }
  int CreateMatrixGroup(std::shared_ptr<RestApi::Group> group) override {
    created.push_back(std::move(group));
    return requests.Next();
  }
  int RemoveMatrixGroup(const QString& id) override {
    removed << id;
    return requests.Next();
  }

  TolVoder::Ui::MatrixGroupEntry& Add(const wchar_t* id, const wchar_t* name, std::int32_t color = 0) {
    RestApi::Group group;
    group.Id = id;
    group.Name = name;
    group.Color = color;
    TolVoder::Ui::MatrixGroupEntry& entry = m_groups.emplace_back(group, m_groups.size());
    m_list.emplace_back(entry);
    return entry;
  }
  // What the data manager does when the server reports the group gone.
  void Erase(const QString& id) {
    std::erase_if(m_list, [&](const TolVoder::Ui::MatrixGroupEntry& entry) { return entry.record.id == id; });
    for (auto it = m_groups.begin(); it != m_groups.end();)  // entries stay where they are: no remove_if
      it = it->record.id == id ? m_groups.erase(it) : std::next(it);
  }

  std::vector<std::shared_ptr<RestApi::Group>> created;
  QStringList removed;
  FakeRequests requests;

 private:
  boost::container::stable_vector<TolVoder::Ui::MatrixGroupEntry> m_groups;
  TolVoder::Ui::MatrixGroupEntryList m_list;
};

// The ids of the slots and abonents whose button assignment changed, in the order told.
class FakeMatrixButtonAssignment final : public TolVoder::Ui::IMatrixButtonAssignment {
 public:
  void onChannelSlotMatrixButtonAssignmentChanged(TolVoder::Ui::SlotEntry& slot) override { slotsTold << slot.id; }
  void onAbonentMatrixButtonAssignmentChanged(TolVoder::Ui::AbonentEntry& abonent) override {
    abonentsTold << abonent.abonent.id;
  }

  QStringList slotsTold;
  QStringList abonentsTold;
};

// Layouts built from REST layouts with their buttons, as the data manager builds them, owned by
// the button assignment fake `assignments`.
class FakeMatrixLayoutsSource final : public TolVoder::Ui::IMatrixLayoutsSource {
 public:
  const TolVoder::Ui::MatrixLayoutEntryList& GetMatrixLayoutsList() const override { return m_list; }
  TolVoder::Ui::MatrixLayoutEntry* GetLayoutEntryById(const QString& id) const override {
    for (TolVoder::Ui::MatrixLayoutEntry& layout : m_list)
      if (layout.info.id == id) return &layout;
    return nullptr;
  }

  TolVoder::Ui::MatrixLayoutEntry& Add(const RestApi::Layout& rest) {
    TolVoder::Ui::MatrixLayoutEntry& layout = m_layouts.emplace_back(assignments, rest, m_layouts.size());
    std::uint64_t index = 0;
    for (const RestApi::LayoutButton& button : rest.Buttons) layout.buttons.emplace_back(layout, button, index++);
    m_list.emplace_back(layout);
    return layout;
  }

  FakeMatrixButtonAssignment assignments;

 private:
  // Declared after `assignments`: the buttons tell it of their clearing as they go.
  boost::container::stable_vector<TolVoder::Ui::MatrixLayoutEntry> m_layouts;
  TolVoder::Ui::MatrixLayoutEntryList m_list;
};

}  // namespace test
