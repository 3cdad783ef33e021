// What the item models and the automation editor read of the data manager, face by face, and the
// two operations a matrix button tells it about. Implemented by the data manager; GUI thread.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <boost/container/stable_vector.hpp>
#include <functional>
#include <memory>
#include <vector>

#include "ui/data/IUiDataEditor.h"
#include "ui/data/UiDeviceRecords.h"
#include "ui/data/UiMiscRecords.h"

namespace RestApi {
class Group;
}  // namespace RestApi

namespace TolVoder::Ui {

class DeviceEntry;
class AbonentEntry;
class SlotEntry;
class SlotInConnectionEntry;
class IcomConnectionEntry;
class IcomAbonentEntry;
class GPIOInfoEntry;
class MatrixGroupEntry;
class MatrixLayoutEntry;

// The entries in row order; the entries live in the data manager's stores.
using DeviceEntryList = std::vector<std::reference_wrapper<DeviceEntry>>;
using IcomConnectionEntryList = std::vector<std::reference_wrapper<IcomConnectionEntry>>;
using MatrixGroupEntryList = std::vector<std::reference_wrapper<MatrixGroupEntry>>;
using MatrixLayoutEntryList = std::vector<std::reference_wrapper<MatrixLayoutEntry>>;
// Rows keep their addresses (their handles) while others come and go.
using GPIOInfoList = boost::container::stable_vector<GPIOInfoEntry>;

class IDeviceDataSource {
 public:
  virtual const DeviceEntryList& GetDevicesList() const = 0;
  // The entry, or null.
  virtual DeviceEntry* GetDeviceEntryById(const QString& id) const = 0;
  virtual AbonentEntry* GetAbonentEntryById(const QString& id) const = 0;
  // The custom attributes shown as device tree columns and offered as its filters.
  virtual CustomAttributeItems GetDevAboModelCustomAttributes() const = 0;
  virtual CustomAttributeItems GetDevAboFilterCustomAttributes() const = 0;
  // Whether the sources may be connected to the destination (handles); without `checkOnly` the
  // connection is made.
  virtual bool CheckConnect(const QList<quint64>& sources, quint64 destination, bool rearrangeSameAbonentSlots,
                            bool checkOnly, bool copySlot) const = 0;

 protected:
  ~IDeviceDataSource() = default;
};

class IUserFiltersDataSource {
 public:
  // The devices the automation lists show; returns the request id, or -1.
  virtual int ChangeAutomationDevicesFilter(const QSet<QString>& deviceIds) = 0;

 protected:
  ~IUserFiltersDataSource() = default;
};

class IGPIOInfoSource : public IUserFiltersDataSource {
 public:
  virtual const GPIOInfoList& GetGPIOInfoList() const = 0;
  // Each returns the request id, or -1.
  virtual int ChangeGPI(const QString& deviceId, const GPIData& input) = 0;
  virtual int ChangeGPO(const QString& deviceId, const GPOData& output) = 0;
  virtual int ChangeGPO(const QString& deviceId, const std::vector<GPOData>& outputs) = 0;

 protected:
  ~IGPIOInfoSource() = default;
};

class IIcomConnDataSource {
 public:
  virtual const IcomConnectionEntryList& GetIcomConnsList() const = 0;
  virtual CustomAttributeItems GetGroupModelCustomAttributes() const = 0;
  virtual CustomAttributeItems GetGroupFilterCustomAttributes() const = 0;

 protected:
  ~IIcomConnDataSource() = default;
};

class IAutomationCapabilitiesDataSource {
 public:
  virtual const std::vector<AutomationCapability>& GetEventTypes() const = 0;
  virtual const std::vector<AutomationCapability>& GetActionTypes() const = 0;
  virtual const std::vector<AutomationCapability>& GetVariableTypes() const = 0;

 protected:
  ~IAutomationCapabilitiesDataSource() = default;
};

// What the state-machine editor reads: devices, GPIO, connections and the capabilities.
class IAutomationStateMachineEditDataSource : public IDeviceDataSource,
                                              public IGPIOInfoSource,
                                              public IIcomConnDataSource,
                                              public IAutomationCapabilitiesDataSource {
 protected:
  ~IAutomationStateMachineEditDataSource() = default;
};

// Where the automation list tells the views that it marked or unmarked abonents as used by a
// state machine: the device's rows (and its abonents' when asked), a slot's row in the device tree
// and the connection end's row in the connections tree.
class IAutomationUseViews {
 public:
  virtual void OnDeviceChanged(const DeviceEntry& device, const QList<int>& roles, bool withAbonents) = 0;
  virtual void OnSlotInConnectionChanged(const SlotInConnectionEntry& slot, const QList<int>& roles) = 0;
  virtual void OnConnectionEndChanged(const IcomAbonentEntry& end, const QList<int>& roles) = 0;

 protected:
  ~IAutomationUseViews() = default;
};

class IMatrixGroupSource {
 public:
  virtual const MatrixGroupEntryList& GetMatrixGroupList() const = 0;
  // Each returns the request id, or -1.
  virtual int CreateMatrixGroup(std::shared_ptr<RestApi::Group> group) = 0;
  virtual int RemoveMatrixGroup(const QString& id) = 0;

 protected:
  ~IMatrixGroupSource() = default;
};

class IMatrixLayoutsSource {
 public:
  virtual const MatrixLayoutEntryList& GetMatrixLayoutsList() const = 0;
  virtual MatrixLayoutEntry* GetLayoutEntryById(const QString& id) const = 0;

 protected:
  ~IMatrixLayoutsSource() = default;
};

// What a matrix button tells the data manager after it was assigned or cleared, so that the
// abonent's and the slot's button roles are refreshed.
class IMatrixButtonAssignment {
 public:
  virtual void onChannelSlotMatrixButtonAssignmentChanged(SlotEntry& slot) = 0;
  virtual void onAbonentMatrixButtonAssignmentChanged(AbonentEntry& abonent) = 0;

 protected:
  ~IMatrixButtonAssignment() = default;
};

}  // namespace TolVoder::Ui
