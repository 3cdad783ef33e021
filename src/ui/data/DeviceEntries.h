// The two upper levels of the device tree: a device with its abonents, and an abonent with its
// key slots. Each holds the records of its server object, owns its children at fixed addresses,
// answers the models' role queries, keeps what the console derives itself (aggregated test mode
// and PFL type, level indicator, errors, used-in-automation flags, cached channel gains) and
// makes its editable object on demand. Created, updated and destroyed by the data manager on the
// GUI thread.
#pragma once

#include <QString>
#include <QStringList>
#include <boost/container/stable_vector.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/data/DiagnosticStates.h"
#include "ui/data/EntryBase.h"
#include "ui/data/EntryCell.h"
#include "ui/data/ObjectEntry.h"
#include "ui/data/SlotEntries.h"
#include "ui/data/UiAbonentRecords.h"
#include "ui/data/UiDeviceRecords.h"

namespace RestApi {
class Abonent;
class Device;
class OperatorAbonentChangeRequest;
}  // namespace RestApi

namespace TolVoder::Ui {

struct ServerConfig;
class DeviceEntry;
class MatrixGroupEntry;
class MatrixButtonEntry;
class DeviceObject;
class AbonentObject;

class AbonentEntry : public IntercomBaseEntry, public ObjectEntry<AbonentEntry, AbonentObject> {
 public:
  // The record, the first page of channel slots and the idle level icon.
  AbonentEntry(DeviceEntry& device, const RestApi::Abonent& abonent, std::uint64_t index);
  // Leaves its matrix group, its layout buttons and its trunk link before its slots go.
  ~AbonentEntry() override;

  QVariant Data(Role role, int parentLevels, bool asText) const override;
  // From the abonent's audio I/O mode: Out for input-only, In for output-only.
  std::optional<TolvaneCommon::Ui::IntercomIoMode> CheckGetTheOnlyAcceptablePartnerIoMode() const override;

  // Defined with the abonent objects; picks the class by the abonent's kind-specific part.
  AbonentObject* CreateObject(IUiDataEditor& editor) const;
  EntryRef<AbonentEntry> GetHandle() const { return m_self.Handle(); }

  const QString& GetTitleOrId() const;
  QString GetTreeTitleOrId() const;
  QString GetGroupAndTitleOrId() const;
  // Key panels' single abonents only.
  void UpdateTitleFormatting(bool showDeviceName, bool showAbonentName);
  QVariant GetAbonentType(bool asText) const;
  // A null text without a live group.
  QString GetMatrixGroupName() const;
  QString GetVuText() const;

  std::size_t GetSlotsCount() const { return channelSlots.size() + freeSlots.size(); }
  // Channel slots, then free slots, in order; the Until forms stop at the first true.
  bool EnumerateSlotsUntil(const std::function<bool(const SlotEntry&)>& visit) const;
  void EnumerateSlots(const std::function<void(const SlotEntry&)>& visit) const;
  bool EnumerateSlotIoNodesUntil(const std::function<bool(const SlotIoNodeEntry&)>& visit) const;
  void EnumerateSlotIoNodes(const std::function<void(const SlotIoNodeEntry&)>& visit) const;
  bool EnumerateSlotsInConnectionsUntil(const std::function<bool(const SlotInConnectionEntry&)>& visit) const;
  void EnumerateSlotsInConnections(const std::function<void(const SlotInConnectionEntry&)>& visit) const;
  // Each live member once.
  bool EnumerateConnectionsUntil(const std::function<bool(const IcomAbonentEntry&)>& visit) const;
  void EnumerateConnections(const std::function<void(const IcomAbonentEntry&)>& visit) const;
  bool HasAnyConnections() const;
  const IcomAbonentEntry* GetSelfInGroup(const QString& groupId) const;
  QStringList GetAllIcomConnectionIds(bool partnerOnly) const;
  std::set<const SlotInConnectionEntry*> GetSlotsInPartnerConnectionsWithAbonent(const QString& abonentId) const;
  MatrixButtonEntry* GetFreeSlotButtonPtrInLayout(const std::wstring& layoutId) const;
  bool HasFreeSlotAssignedToLayoutButton(const std::wstring& layoutId) const {
    return GetFreeSlotButtonPtrInLayout(layoutId) != nullptr;
  }
  bool CanManageSlotPages() const;
  // One more page of channel slots (nothing without pages); false at the slot bound.
  bool AddChannelSlotsPage();

  bool isMasterProxyTrunkAbonent() const;
  int GetBoardType() const;
  TolvaneCommon::Ui::Kp4xxVolumeOffState GetVolumeOffState() const;
  bool UpdateVuIndicatorState();
  bool CheckUpdateErrors();
  void UpdateUsedInAutomationAggregated();
  void OnConnectionsChanged();
  void UnlinkTrunk();
  void DeleteSelfFromMatrixGroup();
  // Records naming this abonent by its and its device's ids only.
  std::shared_ptr<RestApi::Abonent> CreateRestAbonent() const;
  std::shared_ptr<RestApi::OperatorAbonentChangeRequest> CreateRestOperatorAbonentChangeRequest() const;

  DeviceEntry* const device;
  std::uint64_t index;
  bool hasChannelSlots = false;
  std::uint64_t channelScreensPerPage = 0;
  Abonent abonent;
  // Connection ends on all of the keys, kept by the ends themselves; declared before the keys so
  // it outlives them.
  std::size_t slotsInConnectionCount = 0;
  boost::container::stable_vector<SlotEntry> channelSlots;
  boost::container::stable_vector<SlotEntry> freeSlots;
  EntryRef<MatrixGroupEntry> matrixGroup;
  std::map<std::wstring, std::vector<EntryRef<MatrixButtonEntry>>> layoutButtons;
  QStringList customAttributeValues;
  EntryRef<AbonentEntry> linkedTrunkAbonent;
  bool usedInAutomationAggregated = false;
  int titleFormatting = 0;  // 0 device and abonent, 1 device only, 2 abonent only

 private:
  void SetUpChannelSlots();

  SelfCell<AbonentEntry> m_self;
};

class DeviceEntry : public IntercomBaseEntry, public ObjectEntry<DeviceEntry, DeviceObject> {
 public:
  struct CachedValue {
    explicit CachedValue(Role role_) : role(role_) {}
    QVariant value;
    bool dirty = true;
    Role role;
  };

  DeviceEntry(const RestApi::Device& device, std::uint64_t index);
  ~DeviceEntry() override;

  QVariant Data(Role role, int parentLevels, bool asText) const override;
  std::optional<TolvaneCommon::Ui::IntercomIoMode> CheckGetTheOnlyAcceptablePartnerIoMode() const override;

  // Defined with the device objects; picks the class by the device's kind-specific part.
  DeviceObject* CreateObject(IUiDataEditor& editor) const;

  const QString& GetTitleOrId() const;
  bool UpdateVuIndicatorState();
  bool UpdateTestMode();
  bool UpdatePflType();
  TolvaneCommon::Ui::Kp4xxVolumeOffState GetVolumeOffState() const;
  unsigned GetAbonentsAggregatedVolumeOffState() const;
  RtpStreamInfo HasRtpStreamInfo() const;
  void UpdateUsedInAutomationAggregated();
  // The largest member gain by absolute value (the first of equals), cached until marked dirty.
  QVariant GetMaxAbsGain(const CachedValue& cache) const;
  // Against the server the console works with; true when the flag or the text changed.
  bool CheckUpdateErrors(const ServerConfig& activeServer);
  // Appends the abonents' errors; called right after CheckUpdateErrors.
  bool CheckUpdateAbonentErrors();

  static bool CheckIsServiceDevice(const Device& device);
  static bool CheckIsKp4xxDeviceEmulator(const Device& device);

  Device device;
  DeviceState state;
  boost::container::stable_vector<AbonentEntry> abonents;
  std::uint64_t index;
  const Tolvane::Core::DeviceType coreType;
  const bool isKp4xx;
  const bool isKp412Like;
  const bool isGateway;
  const bool alwaysOneAbonent;
  const bool hasHeadset;
  const bool isServiceDevice;
  const bool isSelectorDevice;
  const bool isKp4xxEmulator;
  const bool canSetPageNames;
  mutable CachedValue channelInGain{Role::ChannelInGain};
  mutable CachedValue channelOutGain{Role::ChannelOutGain};
  QStringList customAttributeValues;
  std::optional<Diagnostic::ETestState> diagTestState;
  bool usedInAutomationAggregated = false;

 private:
  bool StoreErrors(bool hasErrors, QString text);
};

}  // namespace TolVoder::Ui
