// The interface's copy of the server's intercom configuration: the device and connection entries,
// the two trees that show them, the look-ups QML and the editable objects use, and the matrix and
// custom-attribute stores behind the same QML face. Lives on the GUI thread; the GUI controller
// feeds it the server's lists and notifications there, in the server's order.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "ui/data/CodecParamObjects.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/IUiDataEditor.h"
#include "ui/data/LanguageHook.h"
#include "ui/data/MatrixEntries.h"
#include "ui/data/MatrixListViews.h"
#include "ui/data/NotificationRouter.h"
#include "ui/data/OtherEntries.h"
#include "ui/data/UiDataSources.h"
#include "ui/data/VuLevelStore.h"
#include "ui/manager/AttributeStore.h"
#include "ui/manager/IDataManagerBridge.h"
#include "ui/manager/MatrixStore.h"
#include "ui/models/DevAboSlotTreeModel.h"
#include "ui/models/IcomConnectionsTreeModel.h"
#include "uicommon/QueuedCalls.h"

class IDebugLog;

namespace RestApi {
class Abonent;
class Device;
class Group;
class Layout;
class DeviceChangeRequest;
class DeviceConfig;
class DeviceInfo;
class DeviceDesktopSpecific;
class DeviceKp404Specific;
class DeviceKp412Specific;
class DeviceKp4xxSpecific;
class DeviceScreensaverConfig;
class DeviceState;
class ErrorNotify;
class IRestClient;
class MediaServiceStatistics;
class PflParams;
class SessionData;
}  // namespace RestApi

namespace TolvaneCommon {
class CustomAttribute;
}

namespace TolVoder::Ui {

class TolBaseObject;
class GPIOModel;
class AutomationStateMachineModel;
class AutomationStateMachineObject;
class MatrixGroupObject;
class AbonentObject;
class IcomConnectionObject;

class IntercomDataManager : public QObject,
                            public IUiDataEditor,
                            public IAutomationStateMachineEditDataSource,
                            public IMatrixGroupSource,
                            public IMatrixLayoutsSource,
                            public IMatrixButtonAssignment,
                            public IAutomationUseViews,
                            private IVuLevelSink,
                            private IMatrixStoreHost,
                            private IAttributeStoreHost {
  Q_OBJECT
  Q_PROPERTY(bool availabilityServiceDevices READ availabilityServiceDevices NOTIFY availabilityServiceDevicesChanged)
  Q_PROPERTY(int filterRole READ filterRole CONSTANT)
  Q_PROPERTY(QSet<TolVoder::Ui::Role> abonentsAvailableColumns READ abonentsAvailableColumns WRITE
                 setAbonentsAvailableColumns NOTIFY abonentsAvailableColumnsChanged)
  Q_PROPERTY(QSet<TolVoder::Ui::Role> devicesAvailableColumns READ devicesAvailableColumns WRITE
                 setDevicesAvailableColumns NOTIFY devicesAvailableColumnsChanged)
  Q_PROPERTY(QSet<TolVoder::Ui::Role> selectorAvailableColumns READ selectorAvailableColumns WRITE
                 setSelectorAvailableColumns NOTIFY selectorAvailableColumnsChanged)
  Q_PROPERTY(QSet<TolVoder::Ui::Role> selectorDevicesAvailableColumns READ selectorDevicesAvailableColumns WRITE
                 setSelectorDevicesAvailableColumns NOTIFY selectorDevicesAvailableColumnsChanged)
  Q_PROPERTY(QStringList deviceCustomAttributesTitles READ deviceCustomAttributesTitles NOTIFY
                 deviceCustomAttributesTitlesChanged)
  Q_PROPERTY(QStringList abonentCustomAttributesTitles READ abonentCustomAttributesTitles NOTIFY
                 abonentCustomAttributesTitlesChanged)
  Q_PROPERTY(QStringList groupCustomAttributesTitles READ groupCustomAttributesTitles NOTIFY
                 groupCustomAttributesTitlesChanged)
  Q_PROPERTY(QVariantList devAboFilterCustomAttributesDescriptions READ devAboFilterCustomAttributesDescriptions NOTIFY
                 devAboFilterCustomAttributesDescriptionsChanged)
  Q_PROPERTY(QVariantList groupFilterCustomAttributesDescriptions READ groupFilterCustomAttributesDescriptions NOTIFY
                 groupFilterCustomAttributesDescriptionsChanged)
  Q_PROPERTY(QVariantList customAttributesList READ customAttributesList NOTIFY customAttributesListChanged)
  Q_PROPERTY(bool enabledTestTones READ enabledTestTones NOTIFY enabledTestTonesChanged)
  Q_PROPERTY(TolVoder::Ui::PflParams* pflParams READ pflParams NOTIFY pflParamsChanged)

 public:
  IntercomDataManager(RestApi::IRestClient& client, IDataManagerBridge& bridge);
  ~IntercomDataManager() override;

  DevAboSlotTreeModel& DevAboSlotTree() { return *m_devAboSlotTree; }
  IcomConnectionsTreeModel& IcomConnectionsTree() { return *m_icomConnectionsTree; }
  // The GPIO table over this manager's GPIO rows, kept in step with every change of them.
  GPIOModel& Gpio() { return *m_gpioModel; }
  // The matrix groups and layouts; the members of the matrix below hand on to it.
  MatrixStore& Matrix() { return *m_matrix; }
  // The custom-attribute definitions; the members of the custom attributes below hand on to it.
  AttributeStore& Attributes() { return *m_attributes; }

  // ---- columns and roles
  static QString GetColumnTitle(Role role);
  static QString GetColumnShortTitle(Role role);
  void InitModelRoles();
  const QList<int>& ConnectionDependentRoles() const { return m_connectionDependentRoles; }
  Q_SLOT void OnDevicesDiagnosticModeChanged();
  Q_SLOT void OnLanguageLoaded();
  static const QList<int>& filterRoleList();
  int filterRole() const { return 0; }
  QSet<Role> abonentsAvailableColumns() const { return m_abonentsColumns; }
  QSet<Role> devicesAvailableColumns() const { return m_devicesColumns; }
  QSet<Role> selectorAvailableColumns() const { return m_selectorColumns; }
  QSet<Role> selectorDevicesAvailableColumns() const { return m_selectorDevicesColumns; }
  void setAbonentsAvailableColumns(const QSet<Role>& columns);
  void setDevicesAvailableColumns(const QSet<Role>& columns);
  void setSelectorAvailableColumns(const QSet<Role>& columns);
  void setSelectorDevicesAvailableColumns(const QSet<Role>& columns);

  // ---- the server's lists and notifications
  // The queue the GUI controller hands the brain's lists and notifications over by, in order.
  QtCommon::QueuedCalls& Calls() { return *m_calls; }
  // The notifications' dispatch: the manager registers its own handlers when it is made, the
  // other owners theirs after it, so theirs run after its own.
  NotificationRouter& Notifications() { return m_notifications; }
  // Replaces all device data; a null list only empties. A long list is built a step of the GUI
  // thread at a time while the trees still show the former data, which is then swapped out in
  // one short step and dropped in steps too; the queue waits meanwhile, so whatever follows the
  // list applies to it. A reset called while one is under way supersedes it.
  void ResetDevices(std::shared_ptr<std::vector<RestApi::Device>> list);
  bool ResetInProgress() const { return m_pendingReset != nullptr; }
  bool DroppingFormerDevices() const { return !m_dropping.empty() || !m_droppingConnections.empty(); }
  bool ConnectionsResetInProgress() const { return m_pendingConnections != nullptr; }
  // Abonents (or connection members) built, a quarter as many dropped, per GUI-thread step of a
  // reset; at least one device or connection.
  void SetResetStepSize(std::size_t abonents) { m_resetStepSize = abonents > 0 ? abonents : 1; }
  void OnDeviceCreated(const RestApi::Device& device, bool inReset);
  void OnCustomAttributesListReceived(const std::vector<TolvaneCommon::CustomAttribute>& list) {
    m_attributes->OnCustomAttributesListReceived(list);
  }
  void OnCustomAttributesChanged(const std::vector<TolvaneCommon::CustomAttribute>& list) {
    m_attributes->OnCustomAttributesChanged(list);
  }
  // "ErrorNotify": the server's message in the interface's language, at its severity.
  void OnErrorNotifyReceived(const RestApi::ErrorNotify& notify);
  // "MediaServicesChangeNotify": one warning per service type with requests waiting; nothing kept.
  void OnMediaServicesChangeNotify(const RestApi::MediaServiceStatistics& statistics);
  // The session ended: every store emptied, the PFL selection with it.
  void Reset();
  Q_INVOKABLE void clearAllData();
  // A notification contradicted the stored copy: one error line and a reload of everything.
  void InitRebuildOnError(const QString& text) override;
  void InitRebuild();

  // ---- level meters (held by the level store, which writes the entries)
  void OnRtpMixerVolumeInfoChanged(const VuLevelStore::Levels& batch) { m_vu->OnRtpMixerVolumeInfoChanged(batch); }
  // Any thread.
  void SetSignalLevelFadePerSecond(int dbPerSecond) { m_vu->SetSignalLevelFadePerSecond(dbPerSecond); }
  std::vector<TolvaneCommon::VolumeIndicator> GetVuIndicatorsByDeviceId(const std::wstring& deviceId) const {
    return m_vu->GetVuIndicatorsByDeviceId(deviceId);
  }
  VuLevelStore& VuLevels() { return *m_vu; }

  // ---- look-ups
  const DeviceEntryList& GetDevicesList() const override { return m_stores.list; }
  DeviceEntry* GetDeviceEntryById(const QString& id) const override;
  AbonentEntry* GetAbonentEntryById(const QString& id) const override;
  IcomConnectionEntry* GetIcomConnectionEntryById(const QString& id) const;
  const IcomConnectionEntryList& GetIcomConnsList() const override { return m_connectionList; }
  const GPIOInfoList& GetGPIOInfoList() const override { return m_stores.gpio; }
  const MatrixGroupEntryList& GetMatrixGroupList() const override { return m_matrix->Groups(); }
  const MatrixLayoutEntryList& GetMatrixLayoutsList() const override { return m_matrix->Layouts(); }
  MatrixLayoutEntry* GetLayoutEntryById(const QString& id) const override { return m_matrix->LayoutById(id); }
  MatrixGroupEntry* GetMatrixGroupEntryById(const QString& id) const { return m_matrix->GroupById(id); }
  const std::vector<AutomationCapability>& GetEventTypes() const override { return m_eventTypes; }
  const std::vector<AutomationCapability>& GetActionTypes() const override { return m_actionTypes; }
  const std::vector<AutomationCapability>& GetVariableTypes() const override { return m_variableTypes; }
  // The server's announced capabilities; the action list ends with the console's own "SendMail".
  void SetAutomationCapabilities(const TolvaneCommon::Automation::AutomationCapabilities& capabilities);

  // The automation table whose live entries `getObject` answers for too; not owned.
  void SetStateMachines(AutomationStateMachineModel* model) { m_stateMachines = model; }
  // Handles from QML: an unknown, stale or forged handle gives null, 0 or false.
  Q_INVOKABLE TolVoder::Ui::TolBaseObject* getObject(qulonglong entry_base_ptr);
  // A machine still to be made, owned by the QML engine.
  Q_INVOKABLE TolVoder::Ui::AutomationStateMachineObject* getEmptyAutomationStateMachineObject();
  // The rule of every identifier the system accepts, as the identifier fields' validator.
  Q_INVOKABLE QRegularExpression regexIdPattern() const;
  // Whether a channel of a device of this kind has the special-abilities menu.
  Q_INVOKABLE bool hasDeviceSpecialAbilitiesMenu(TolvaneCommon::Ui::DeviceType type) const;
  // The text of a value that reads as a JSON string; empty for any other value.
  Q_INVOKABLE QString getJsonStringFromVariant(const QVariant& var) const;
  Q_INVOKABLE TolVoder::Ui::AbonentObject* getAbonentObjectFromEntryPtr(qulonglong entry_base_ptr);
  Q_INVOKABLE TolVoder::Ui::IcomConnectionObject* getIcomConnectionObjectById(const QString& connection_id);
  Q_INVOKABLE bool isMasterProxyTrunkAbonent(qulonglong entry_base_ptr) const;
  // Whether the abonent under `other_ptr` may be linked to the master proxy trunk abonent under
  // `trunk_ptr`; unless `check_only`, the link is also sent. Both handles must be live entries.
  Q_INVOKABLE bool checkLinkTrunkAbonent(qulonglong trunk_ptr, qulonglong other_ptr, bool check_only = true);
  Q_INVOKABLE qulonglong getDeviceEntryPtrById(const QString& device_id) const;
  Q_INVOKABLE qulonglong getAbonentEntryPtrById(const QString& abonent_id) const;
  // Names page `page_number` (0-based) of a key panel; an empty name removes the page's name.
  // Sends the device change only when the page list changes.
  Q_INVOKABLE void changePageName(const QString& device_id, const QString& page_name, qulonglong page_number);
  // The abonents allowed to manage free assignment, in device order: {"title", "id"} each.
  Q_INVOKABLE QVariantList getAbonentsThatCanManageDynamicConnections() const;
  Q_INVOKABLE bool deviceIdExists(const QString& device_id) const;
  Q_INVOKABLE bool abonentIdExists(const QString& abonent_id) const;
  Q_INVOKABLE bool groupNameTaken(const QString& name) const;

  bool availabilityServiceDevices() const { return m_availabilityServiceDevices; }
  void CheckAvailabilityServiceDevices();

  void LogError(const QString& text) const override;
  void LogWarning(const QString& text) const override;
  void LogInfo(const QString& text) const;

  // ---- custom attributes (held by the attribute store)
  CustomAttributeItems GetDeviceCustomAttributes() const override { return m_attributes->DeviceAttributes(); }
  CustomAttributeItems GetAbonentCustomAttributes() const override { return m_attributes->AbonentAttributes(); }
  CustomAttributeItems GetGroupCustomAttributes() const override { return m_attributes->GroupAttributes(); }
  CustomAttributeItems GetDevAboModelCustomAttributes() const override { return m_attributes->DevAboModelAttributes(); }
  CustomAttributeItems GetDevAboFilterCustomAttributes() const override {
    return m_attributes->DevAboFilterAttributes();
  }
  CustomAttributeItems GetGroupModelCustomAttributes() const override { return m_attributes->GroupAttributes(); }
  CustomAttributeItems GetGroupFilterCustomAttributes() const override { return m_attributes->GroupFilterAttributes(); }
  QStringList deviceCustomAttributesTitles() const { return m_attributes->DeviceTitles(); }
  QStringList abonentCustomAttributesTitles() const { return m_attributes->AbonentTitles(); }
  QStringList groupCustomAttributesTitles() const { return m_attributes->GroupTitles(); }
  QVariantList devAboFilterCustomAttributesDescriptions() const { return m_attributes->DevAboFilterDescriptions(); }
  QVariantList groupFilterCustomAttributesDescriptions() const { return m_attributes->GroupFilterDescriptions(); }
  QVariantList customAttributesList() const { return m_attributes->CustomAttributesList(); }
  // The entry's values keyed by attribute id.
  std::map<std::wstring, std::wstring> GetDeviceCustomAttributeValuesMap(const DeviceEntry& device) const {
    return m_attributes->GetDeviceCustomAttributeValuesMap(device);
  }
  std::map<std::wstring, std::wstring> GetAbonentCustomAttributeValuesMap(const AbonentEntry& abonent) const {
    return m_attributes->GetAbonentCustomAttributeValuesMap(abonent);
  }
  std::map<std::wstring, std::wstring> GetGroupCustomAttributeValuesMap(const IcomConnectionEntry& connection) const {
    return m_attributes->GetGroupCustomAttributeValuesMap(connection);
  }

  // ---- edits
  // Only what the objects changed goes; -1 when nothing differs.
  int ChangeIcomConnection(const IcomConnectionEntry& entry, bool withMembers) override {
    return SendConnectionChange(BuildIcomConnectionChange(entry, withMembers));
  }
  int ChangeIcomAbonent(const IcomAbonentEntry& entry) override {
    return SendConnectionChange(BuildIcomAbonentChange(entry));
  }
  int SendConnectionChange(IcomConnectionList list);
  // The smaller editor operations (DataManagerOperations.cpp).
  int ChangeAutomationStateMachine(const AutomationStateMachineEntry& entry) override;
  int ChangeAutomationStateMachineEnabled(const QString& id, bool enabled) override;
  int ResetAutomationStateMachineTriggerCounter(const QString& id) override;
  // The group's name and colour as its object holds them.
  int ChangeMatrixGroup(const MatrixGroupEntry& entry) override { return m_matrix->ChangeGroup(entry); }
  // Interface state only: the slot's rows are reset, nothing is sent.
  void SetSlotCollapsed(const SlotEntry& slot, bool collapsed) override;
  void UpdateTestModesSetByCurrentUser(const QString& abonentId, TolvaneCommon::Ui::ETestMode mode) override;
  RestApi::IRestClient& GetRestClient() override { return m_client; }
  BridgeSignals& GetQmlBridge() override { return m_bridge.BridgeObject(); }
  ServerConfig ActiveServerConfig() const override { return m_bridge.ActiveServerConfig(); }
  // The first end of each channel key whose speaker (microphone) gain is not 0 goes to 0, all in
  // one request; nothing is sent when there is no such end (DataManagerEdits.cpp).
  void ResetChannelSpeakerGain(const DeviceEntry& device) override { ResetChannelGains(device, false); }
  void ResetChannelMicGain(const DeviceEntry& device) override { ResetChannelGains(device, true); }
  void ResetChannelGains(const DeviceEntry& device, bool microphone);
  int ChangeTrunkData(const RestApi::TrunkData& trunk) override;
  int ChangeAutomationDevicesFilter(const QSet<QString>& ids) override;
  int ChangeGPI(const QString& deviceId, const GPIData& input) override;
  int ChangeGPO(const QString& deviceId, const GPOData& output) override;
  int ChangeGPO(const QString& deviceId, const std::vector<GPOData>& outputs) override;
  int CreateMatrixGroup(std::shared_ptr<RestApi::Group> group) override {
    return m_matrix->CreateGroup(std::move(group));
  }
  int RemoveMatrixGroup(const QString& id) override { return m_matrix->RemoveGroup(id); }
  // The outcomes of the objects' applies (DataManagerOperations.cpp). A failure adds one error
  // entry naming the object and `reason`; both answer true when the request was such an apply.
  void FollowApply(int requestId, TolEditableObject& object) override;
  bool OnRequestAnswered(int requestId);
  bool OnRequestFailed(int requestId, bool answered, const QString& reason);

  bool enabledTestTones() const { return !m_testModes.empty(); }

  // ---- device and abonent changes: the server's notifications applied, and the edits sent
  // (DataManagerDeviceChanges.cpp, DataManagerDeviceEdits.cpp)
  void OnDeviceChanged(const RestApi::DeviceInfo& info);
  void OnDeviceChanged(const std::wstring& deviceId, const RestApi::DeviceState& state);
  void OnDeviceDeleted(const std::wstring& deviceId);
  void OnAbonentsAdded(const std::wstring& deviceId, const std::vector<RestApi::Abonent>& abonents);
  void OnAbonentsRemoved(const std::wstring& deviceId, const std::vector<std::wstring>& abonentIds);
  void OnAbonentChanged(const RestApi::Abonent& abonent);
  // Every view of the entry learns which roles changed: the device, then (when asked) each of its
  // abonents; an abonent's connection ends and partners, then (when asked) its slot rows.
  void OnDeviceChanged(const DeviceEntry& device, const QList<int>& roles, bool withAbonents) override;
  void OnSlotInConnectionChanged(const SlotInConnectionEntry& slot, const QList<int>& roles) override;
  void OnConnectionEndChanged(const IcomAbonentEntry& end, const QList<int>& roles) override;
  void OnAbonentChanged(const AbonentEntry& abonent, const QList<int>& roles, bool withSlots);
  void OnSlotChanged(const SlotEntry& slot, const QList<int>& roles);
  // One-abonent panels' titles follow the tree-view preferences; the tree resets when one moved.
  Q_INVOKABLE void updateAbonentsTitleFormatting();
  int ChangeDevice(const DeviceEntry& entry, bool withAbonents) override;
  int EnableDevice(const DeviceEntry& entry) override { return SetDeviceEnabled(entry, true); }
  int DisableDevice(const DeviceEntry& entry) override { return SetDeviceEnabled(entry, false); }
  int ChangeAbonent(const AbonentEntry& entry) override;
  int EnableAbonent(const AbonentEntry& entry) override { return SetAbonentEnabled(entry, true); }
  int DisableAbonent(const AbonentEntry& entry) override { return SetAbonentEnabled(entry, false); }
  int SetDeviceEnabled(const DeviceEntry& entry, bool enabled);
  int SetDeviceAbonentEnabled(const AbonentEntry& entry, bool enabled);
  int SetAbonentEnabled(const AbonentEntry& entry, bool enabled);
  // A device-tree cell edit: the request id, or -1 when nothing was sent.
  int EditDeviceTreeCell(const EntryBase& entry, const QVariant& value, int role);
  // A member row's role or operation mode as one change of its connection, its abonent's gain and
  // noise gate as in the device tree; -1 when nothing was sent (unchanged or not convertible).
  int EditConnectionsTreeCell(const EntryBase& entry, const QVariant& value, int role);
  // A key slot's channel name (role SlotName only): set on the key's end and sent as a change of
  // its connection; -1 for a free key, another role or the same name.
  int ChangeSlot(const SlotEntry& entry, const QVariant& value, int role);
  // The console's PFL selection and the test modes this user set (DataManagerPflAndTestModes.cpp).
  PflParams* pflParams() const { return m_pflParams; }
  void OnSessionDataChanged(const RestApi::SessionData& data);
  void OnPflParamsChanged(const RestApi::PflParams& params);
  Q_INVOKABLE void setPflType(const QString& abonent_id, TolvaneCommon::Ui::PflType type);
  Q_INVOKABLE void toggleAndApplyServerListen(const QString& abonent_id);
  Q_INVOKABLE void toggleAndApplyAbonentListen(const QString& abonent_id);
  Q_INVOKABLE void toggleAndApplySpeak(const QString& abonent_id);
  Q_INVOKABLE void toggleAndApplyServerDialog(const QString& abonent_id, TolvaneCommon::Ui::PflType type);
  // Asks the server to end every test mode this user set; testModesReseted follows the last.
  Q_INVOKABLE void resetAbonentTestModes();
  // The controlled marking of abonents in a control cell and of their devices, and the
  // remote-controlled marking of panels shown as remote panels (DataManagerMarkings.cpp); unknown
  // ids are passed over.
  void ResetControlledAbonents(const std::set<std::wstring>& abonent_ids);
  void OnAbonentAssignedToControlCell(const std::wstring& abonent_id);
  void OnAbonentRemovedFromAllControlCells(const std::wstring& abonent_id);
  void OnAbonentRemovedFromControlCellDeviceNotify(const std::wstring& device_id);
  void SetAbonentControlled(const std::wstring& abonent_id, bool controlled);
  void ResetRemoteKp4xxDevices(const std::set<std::wstring>& device_ids);
  void Kp4xxDeviceAssignedToRemote(const std::wstring& device_id);
  void Kp4xxDeviceRemovedFromRemote(const std::wstring& device_id);
  void SetKp4xxDeviceRemoteControlled(const std::wstring& device_id, bool controlled);
  // Whole device and abonent commands from the screens (DataManagerDeviceCommands.cpp): the
  // request id, or -1 when nothing was sent.
  Q_INVOKABLE int createDevice(const QString& id, TolvaneCommon::Ui::DeviceType type, const QString& title,
                               int abonents_cnt = 0);
  Q_INVOKABLE int removeDevice(const QString& id);
  // The last request id; 0 for no ids.
  Q_INVOKABLE int removeDevices(const QStringList& ids);
  Q_INVOKABLE int replaceDevice(const QString& replacee_id, const QString& substitute_id);
  // Key panels only, by the server's rule; -1 when there is no id to send.
  Q_INVOKABLE int restartKp4xxDevices(const QStringList& ids);
  Q_INVOKABLE int flashKp4xxDevice(const QString& id);
  // The DECT part goes only to a known DECT device.
  Q_INVOKABLE int createAbonent(
      const QString& device_id, const QString& abonent_id, const QString& title,
      TolvaneCommon::Ui::DectCtrlType dect_ctrl_type = TolvaneCommon::Ui::DectCtrlType::DECT_406);
  Q_INVOKABLE int removeAbonent(const QString& device_id, const QString& id);
  // Elements {"ioNum", "ioMode"}, both 0 or more; any other element refuses the whole layout.
  Q_INVOKABLE int applyAudioIoLayout(const QString& device_id, const QVariantList& layout);
  Q_INVOKABLE void panelIdentification(const QString& device_id);
  Q_INVOKABLE void requestMakeSipCall(const QString& abonent_id, const QString& dest_sip_addr);
  Q_INVOKABLE void requestSipAbonentHangup(const QString& abonentId);
  Q_INVOKABLE int createCustomAttribute(const QVariantMap& attr_qvm);
  Q_INVOKABLE int changeCustomAttribute(const QVariantMap& attr_qvm);
  Q_INVOKABLE int removeCustomAttribute(const QString& id);
  Q_INVOKABLE int removeMatrixLayout(const QString& layout_id) { return m_matrix->RemoveLayout(layout_id); }
  // The server's pin notifications onto the devices' GPIO rows (DataManagerGpio.cpp).
  void OnGpiCreated(const QString& deviceId, const std::vector<RestApi::GPIData>& pins);
  void OnGpiChanged(const QString& deviceId, const std::vector<RestApi::GPIData>& pins);
  void OnGpiDeleted(const QString& deviceId, const std::vector<std::uint32_t>& numbers);
  void OnGpoCreated(const QString& deviceId, const std::vector<RestApi::GPOData>& pins);
  void OnGpoChanged(const QString& deviceId, const std::vector<RestApi::GPOData>& pins);
  void OnGpoDeleted(const QString& deviceId, const std::vector<std::uint32_t>& numbers);

  // ---- intercom connections and their places on the key slots (DataManagerConnections.cpp)
  using ConnectionMember = RestApi::TolIntercomConnection::AbonentInfo;
  // Replaces every connection; a null list only empties. Like the device reset, a long list is
  // built a step at a time, placed on the keys in one step and the former entries dropped in
  // steps; the queue waits meanwhile. A reset called while one is under way supersedes it.
  void ResetConnections(std::shared_ptr<std::vector<RestApi::TolIntercomConnection>> list);
  // `announce` is false inside a reset of both trees.
  void OnConnectionCreated(const RestApi::TolIntercomConnection& connection, bool announce);
  void OnConnectionChanged(const RestApi::TolIntercomConnection& connection);
  void OnConnectionDeleted(const std::wstring& connectionId);
  // Empty when the member fits the stored abonents, else why not; may add pages of key slots.
  QString CheckValid(const ConnectionMember& member);
  // The channel slot with that number, adding pages where the abonent pages; null out of reach.
  SlotEntry* GetChannelSlot(AbonentEntry& abonent, std::uint64_t number);
  // Key `number` of the abonent: paged in where the abonent pages, else among its keys; or null.
  SlotEntry* KeyOf(AbonentEntry& abonent, std::uint64_t number);
  void RemoveFreeSlot(SlotEntry& slot);
  void RemoveChannelSlots(AbonentEntry& abonent, std::uint64_t first, std::uint64_t last);
  void CheckRemoveExtraPages(AbonentEntry& abonent);
  IcomAbonentEntry* OnIcomAbonentAdded(const ConnectionMember& member, IcomConnectionEntry& connection,
                                       AbonentEntry& abonent, bool announce);
  // The two halves of the above: the member's entry, then its places on the abonent's keys.
  IcomAbonentEntry& MakeIcomAbonent(const ConnectionMember& member, IcomConnectionEntry& connection);
  void PlaceIcomAbonent(IcomAbonentEntry& end, const ConnectionMember& member, AbonentEntry& abonent, bool announce);
  void RemoveIcomAbonentFromSlots(IcomAbonentEntry& member);

  // ---- checks of a drop and the requests that connect it (DataManagerChecks.cpp)
  IcomConnectionEntry* GetGroupConnection(const EntryBase* entry) const;
  bool CheckSetNewIcomAbonent(const IntercomBaseEntry& entry, ConnectionMember* member, bool replaceSlots,
                              std::optional<TolvaneCommon::Ui::IntercomIoMode> mode) const;
  bool CheckCreatePartnerConnection(const IntercomBaseEntry& a, const IntercomBaseEntry& b,
                                    RestApi::TolIntercomConnection* record) const;
  bool CheckAddAbonentToGroup(const IntercomBaseEntry& source, const IntercomBaseEntry& target,
                              RestApi::TolIntercomConnection* record) const;
  bool CheckAddAbonentWithChannelSlotsToGroup(const IntercomBaseEntry& source, const IntercomBaseEntry& target,
                                              RestApi::TolIntercomConnection* record) const;
  bool CheckCreateMultiabonentReferenced(const IcomConnectionEntry& multi, const IntercomBaseEntry& source,
                                         RestApi::TolIntercomConnection* record) const;
  // True when every source may be connected to the destination; unless only checking, one change
  // and one create request are sent. Any unknown handle refuses the whole drop.
  bool CheckConnect(const QList<quint64>& sources, quint64 dest, bool rearrangeSameAbonentSlots, bool checkOnly,
                    bool copySlot) const override;
  Q_INVOKABLE bool checkConnect(const QList<quint64>& sources, qulonglong dest,
                                bool rearrange_same_abonent_slots = false, bool check_only = true,
                                bool copy_slot = false) const;
  Q_INVOKABLE bool canConnect(const QList<quint64>& sources, qulonglong dest) const;
  Q_INVOKABLE bool connect(const QList<quint64>& sources, qulonglong dest) const;
  Q_INVOKABLE bool canConnectOrRearrange(const QList<quint64>& sources, qulonglong dest) const;
  Q_INVOKABLE bool connectOrRearrange(const QList<quint64>& sources, qulonglong dest, bool copy_slot = false) const;

  // ---- requests that make, copy and remove connections and members (DataManagerEdits.cpp)
  Q_INVOKABLE int removeConnection(const QString& id);
  int RemoveConnection(const IcomConnectionEntry& connection) override;
  // The group connections of the rows, in one request; other rows and unknown handles are skipped.
  Q_INVOKABLE void removeGroupConnections(const QList<quint64>& entries);
  // The partner connection of a device test: the own end speaks, forced on, the partner listens,
  // forced off; false, nothing sent, when the two may not be partners.
  bool CheckCreateDiagnosticPartnerConnection(const AbonentEntry* source, const AbonentEntry* dest);
  // One removal request per connection with a member on that abonent; their ids.
  std::vector<QString> RemoveAllIcomConnectionsForAbonent(const QString& abonentId);
  int RemoveAbonentFromConnection(const IcomAbonentEntry& member);
  int Disconnect(const IcomAbonentEntry& member) override;
  // The selected members or their key places leave their connections.
  Q_INVOKABLE void removeAbonentsFromConnections(const QList<quint64>& entries);
  Q_INVOKABLE void createGroup(const QString& name, bool multiabonent, const QList<quint64>& inital_entries);
  Q_INVOKABLE void copyGroup(qulonglong source, const QString& name);
  Q_INVOKABLE void replaceRM(qulonglong multi_abo_ref_entry_ptr, qulonglong new_rm_entry_ptr);

  // ---- the operator's matrix groups and layouts (held by the matrix store) and the buttons of
  // connection ends (DataManagerMatrixButtons.cpp)
  void ResetMatrixGroups(std::shared_ptr<std::vector<RestApi::Group>> list) { m_matrix->ResetGroups(std::move(list)); }
  void OnMatrixGroupCreated(const RestApi::Group& group, bool) { m_matrix->OnGroupCreated(group); }
  void OnMatrixGroupChanged(const RestApi::Group& group) { m_matrix->OnGroupChanged(group); }
  void OnMatrixGroupRemoved(const std::wstring& groupId) { m_matrix->OnGroupRemoved(groupId); }
  void ResetMatrixLayouts(std::shared_ptr<std::vector<RestApi::Layout>> list) {
    m_matrix->ResetLayouts(std::move(list));
  }
  void SetMatrixListViews(IMatrixGroupListView* groups, IMatrixLayoutsListView* layouts) {
    m_matrix->SetListViews(groups, layouts);
  }
  Q_INVOKABLE QString getMatrixGroupColorById(const QString& id) const { return m_matrix->GroupColorById(id); }
  // A group still to be made, owned by the QML engine.
  Q_INVOKABLE TolVoder::Ui::MatrixGroupObject* getEmptyMatrixGroupObject();
  void OnMatrixLayoutCreated(const RestApi::Layout& layout, bool) { m_matrix->OnLayoutCreated(layout); }
  void OnMatrixLayoutChanged(const RestApi::Layout& layout) { m_matrix->OnLayoutChanged(layout); }
  void OnMatrixLayoutRemoved(const std::wstring& layoutId) { m_matrix->OnLayoutRemoved(layoutId); }
  // The buttons that show the slot's only connection end.
  void EnumerateVoderButtons(const SlotEntry& slot, const std::function<void(MatrixButtonEntry&)>& visit) const;
  // Whether the button's key (or a free slot of its kind) may become an end of a new admin
  // connection; the end record, when given, is filled in. May page in the key.
  bool CheckSetNewIcomAbonentFromMatrixButton(const MatrixButtonEntry& button, ConnectionMember* member,
                                              std::optional<TolvaneCommon::Ui::IntercomIoMode> mode);
  // One admin connection between the buttons' abonents; unless only checking, it is created.
  // Any handle that is not a button of a shown layout refuses the whole request.
  Q_INVOKABLE bool checkConnectMatrixButtons(TolvaneCommon::Ui::IntercomConnectionType conn_type,
                                             const QList<quint64>& buttons, int master_idx = -1,
                                             bool check_only = true);
  void onChannelSlotMatrixButtonAssignmentChanged(SlotEntry& slot) override;
  void onAbonentMatrixButtonAssignmentChanged(AbonentEntry& abonent) override;

  // ---- selector panels' layouts on their keys (DataManagerSelectorLayouts.cpp)
  using SelectorLayouts = std::map<std::wstring, std::map<unsigned, std::wstring>>;
  // The connection's layout on the abonent's keys, when the abonent sits on a selector panel
  // that has one; `resetTree` rebuilds the abonent's rows.
  void UpdateSelectorLayout(AbonentEntry* abonent, const IcomConnectionEntry& connection, bool resetTree);
  void UpdateSelectorLayoutByDevice(const QString& deviceId);
  void UpdateSelectorLayoutByConnection(const QString& connectionId);
  void ClearSelectorLayout(AbonentEntry& abonent);
  // Every layout of the panel, in one device change; the request id.
  int ChangeSelectorLayout(const SelectorLayouts& layouts, const std::wstring& deviceId);
  Q_INVOKABLE bool isSelectorLayoutSlot(qulonglong entry_base_ptr) const;
  Q_INVOKABLE bool checkCanSelectorLayoutManage(qulonglong entry_src_ptr, qulonglong entry_dst_ptr) const;
  // A layout key dropped on another key of the same panel: moved, or swapped with that key's.
  Q_INVOKABLE void manageSelectorLayout(qulonglong entry_src_ptr, qulonglong entry_dst_ptr);
  // Keys whose abonent is not in the connection leave the layout of the first such key's connection.
  Q_INVOKABLE void deleteSelectorLayouts(const QList<quint64>& entries);

 signals:
  void connectionCreated(const QString& id);
  void connectionRemoved(const QString& id);
  void matrixLayoutCreated(const QString& id);
  void matrixLayoutChanged(const QString& id);
  void matrixLayoutDeleted(const QString& id);
  // The button's entry handle and the button table's roles.
  void matrixButtonDataChanged(qulonglong button_entry_ptr, const QList<int>& roles);
  // An abonent that stands on buttons changed: its id and the button table's roles.
  void matrixAbonentDataChanged(const QString& abonent_id, const QList<int>& roles);
  // An abonent's matrix group name or colour changed: its id and the control cells' roles.
  void controlModelDataChanged(const QString& abonent_id, const QList<int>& roles);

 private:
  struct ConnectionChange;
  // The roles of one abonent change sorted for the connection trees and slot rows; the same for
  // every abonent of a device change, so sorted once.
  struct AbonentChangeRoles;
  void OnAbonentChanged(const AbonentEntry& abonent, const AbonentChangeRoles& change, bool withSlots);
  IntercomBaseEntry* ShownIntercomEntry(quint64 handle) const;
  // Row announcements to the device tree are left out while both trees are in a reset.
  bool Quiet() const { return m_connectionsResetOpen; }
  void RemoveSlotInConnection(SlotInConnectionEntry& entry);
  void CheckAutomationId(const RestApi::TolIntercomConnection& connection);
  void ApplyMemberFields(ConnectionChange& change, IcomAbonentEntry& member, const ConnectionMember& received);
  void ApplyConnectionFields(ConnectionChange& change, IcomConnectionEntry& connection,
                             const RestApi::TolIntercomConnection& received);
  void DestroyConnections();
  AbonentEntry* AbonentOf(const ConnectionMember& member) const;
  void ClearSelectorLayouts(AbonentEntry& abonent);
  void UpdateKeyHeader(SlotEntry& slot);
  // The buttons that show the member's only slot of an admin connection get (or lose) their
  // reference to it; each joins `touched` once.
  using ButtonSet = std::vector<EntryRef<MatrixButtonEntry>>;
  void AttachButtons(const IcomAbonentEntry& member, ButtonSet& touched);
  void DetachButtons(const IcomAbonentEntry& member, ButtonSet& touched);
  void EmitButtons(const ButtonSet& buttons, const QList<int>& roles);
  // The buttons of these abonents: whether their key takes part in a connection may have changed,
  // whatever kind of connection it was.
  void EmitSlotOccupied(const std::set<const AbonentEntry*>& abonents);
  // What an abonent's change of tree roles means to the buttons it stands on.
  void EmitAbonentButtons(const AbonentEntry& abonent, const QList<int>& treeRoles);
  // The member's only key when buttons may show it (an admin connection), else null.
  static SlotEntry* ButtonKey(const IcomAbonentEntry& member);
  // The connection's layout on the last of its members that sits on a selector panel.
  void SelectorLayoutOf(const IcomConnectionEntry& connection, bool resetTree);
  // A selector layout's key: the shown slot the handle is or belongs to, or null.
  SlotEntry* ShownSlot(qulonglong handle) const;
  // A button of a layout in the store whose abonent, if any, is shown; else null.
  MatrixButtonEntry* ShownButton(qulonglong handle) const;
  bool m_connectionsResetOpen = false;
  // The abonents a reset took connection ends from; true: some were on channel keys.
  std::map<AbonentEntry*, bool> m_tidyAfterReset;
  std::unordered_set<SlotEntry*> m_headersAfterReset;
  // Connection ends on the shown abonents' keys.
  std::size_t m_placedEnds = 0;
  // A connection reset under way: the entries built so far, off-screen.
  struct PendingConnections {
    std::shared_ptr<std::vector<RestApi::TolIntercomConnection>> list;
    std::size_t next = 0;
    std::map<std::wstring, std::unique_ptr<IcomConnectionEntry>> connections;
    IcomConnectionEntryList order;
    // Each built member with the received member and its abonent, placed in the last step.
    struct Built {
      IcomAbonentEntry* end;
      const ConnectionMember* member;
      AbonentEntry* abonent;
    };
    std::vector<Built> members;
    std::uint64_t generation = 0;
  };
  std::unique_ptr<PendingConnections> m_pendingConnections;
  std::uint64_t m_connectionsGeneration = 0;
  std::deque<std::map<std::wstring, std::unique_ptr<IcomConnectionEntry>>> m_droppingConnections;
  void RunConnectionsStep(std::uint64_t generation);
  // True when the whole list is built.
  bool BuildConnectionsStep(PendingConnections& reset);
  void BuildConnection(PendingConnections& reset, const RestApi::TolIntercomConnection& connection);
  // The checked new entry at `row` of `into`, or null with the warning or error line; keys are
  // paged in with `addPages`, else only looked at.
  IcomConnectionEntry* NewConnectionEntry(std::map<std::wstring, std::unique_ptr<IcomConnectionEntry>>& into,
                                          std::size_t row, const RestApi::TolIntercomConnection& connection,
                                          bool addPages);
  void SwapInConnections(PendingConnections& reset);
  void CancelConnectionsReset();
  // Without adding pages: whether the member's keys exist or could be paged in.
  QString CheckReachable(const ConnectionMember& member) const;
  template <class Reach>
  QString CheckKeys(const ConnectionMember& member, Reach reach) const;

 public:
 signals:
  void availabilityServiceDevicesChanged();
  void abonentsAvailableColumnsChanged();
  void devicesAvailableColumnsChanged();
  void selectorAvailableColumnsChanged();
  void selectorDevicesAvailableColumnsChanged();
  void deviceCustomAttributesTitlesChanged();
  void abonentCustomAttributesTitlesChanged();
  void groupCustomAttributesTitlesChanged();
  void devAboFilterCustomAttributesDescriptionsChanged();
  void groupFilterCustomAttributesDescriptionsChanged();
  void customAttributesListChanged();
  void showStatusColumn();
  void deviceRemoved(const QString& dev_id);
  // Device and abonent changes.
  void enabledTestTonesChanged();
  void testModesReseted();
  void pflParamsChanged();
  void kp4xxRemoteControlledChanged(const QString& dev_id, bool controlled);

 private:
  // The devices with their abonent index and GPIO rows: the shown ones, or those of a reset
  // under way or of a former list being dropped.
  struct DeviceStores {
    std::map<std::wstring, std::unique_ptr<DeviceEntry>> devices;
    DeviceEntryList list;
    std::map<std::wstring, AbonentEntry*> abonentIndex;
    GPIOInfoList gpio;
  };
  struct PendingReset {
    std::shared_ptr<std::vector<RestApi::Device>> list;
    std::size_t next = 0;
    DeviceStores stores;
    std::uint64_t generation = 0;
  };

  // ---- device and abonent changes
  struct RunningChange;
  void ApplyDeviceSpecific(DeviceEntry& entry, const RestApi::DeviceInfo& info, RunningChange& change);
  // The kind steps (DataManagerDeviceKinds.cpp); the KP412 steps begin with the key-panel steps.
  static void TakeScreensaver(DeviceScreensaverConfig& stored, const RestApi::DeviceScreensaverConfig& rest,
                              RunningChange& change);
  static void ApplyKeyPanelSteps(DeviceEntry& entry, const RestApi::DeviceKp4xxSpecific& rest,
                                 DeviceKp4xxSpecific& stored, RunningChange& change);
  static void ApplyKp412Steps(DeviceEntry& entry, const RestApi::DeviceKp412Specific& rest, DeviceKp412Specific& stored,
                              RunningChange& change);
  static void ApplyKp404Steps(Device& device, const RestApi::DeviceKp404Specific& rest, RunningChange& change);
  void ApplyDesktopSteps(DeviceEntry& entry, const RestApi::DeviceDesktopSpecific& rest, RunningChange& change);
  void ApplyAbonentSpecific(AbonentEntry& abonent, const RestApi::Abonent& rest, RunningChange& change, bool& rebuild);
  void RemoveAbonentMarks(const QString& abonentId);
  int SendDeviceChange(std::shared_ptr<RestApi::DeviceChangeRequest> request);
  void SetAbonentPflType(AbonentEntry& abonent, TolvaneCommon::Ui::PflType type);
  void TogglePfl(const QString& abonentId, TolvaneCommon::Ui::PflType (*next)(TolvaneCommon::Ui::PflType));
  void OnAbonentControlledChanged(const AbonentEntry& abonent);
  void OnDeviceControlledChanged(const DeviceEntry& device);
  void UpdateDeviceControlled(DeviceEntry& device, bool controlled);
  void OnKp4xxDeviceRemoteControlledChanged(const DeviceEntry& device);
  PflParams* m_pflParams = nullptr;  // a child
  // The device's GPIO row, or null with the warning (its "%1" the device id).
  GPIOInfoEntry* FindGpioRow(const QString& deviceId, const QString& unknownText);

  DeviceEntry* FindVuDevice(const std::wstring& deviceId) override;
  void OnAbonentVuIndicatorChanged(AbonentEntry& abonent) override;
  void OnDeviceVuIndicatorChanged(DeviceEntry& device) override;

  const AbonentIndex& GetAbonentIndex() const override { return m_stores.abonentIndex; }
  void OnMatrixGroupMembersChanged(const MatrixGroupEntry& group, const QList<int>& abonentRoles) override;

  TolvaneCommon::Ui::UiLanguage Language() const override { return m_bridge.Language(); }
  void BeginAttributesReset(bool dropEntries) override;
  void OnAttributeColumnsChanged() override { SetModelRoles(); }
  void EndAttributesReset(bool filtersStale) override;

  // The columns and roles of both trees, inside their open resets.
  void SetModelRoles();
  void Log(int level, ErrorType type, const QString& text) const;
  void RegisterNotificationHandlers();
  void OnDeviceCreated(DeviceStores& into, const RestApi::Device& device, bool inReset);
  // Whose session tests the device, when the server names both its flag and who set it.
  std::optional<Diagnostic::EDeviceDiagnosticState> DiagnosticStateOf(const RestApi::DeviceConfig& config) const;
  void AddAbonentsToDevice(DeviceStores& into, DeviceEntry& device, const std::vector<RestApi::Abonent>& abonents,
                           bool inReset);
  static void CreateGpioValue(GPIOInfoList& into, const Device& device, const std::vector<RestApi::GPOData>* gpos,
                              const std::vector<RestApi::GPIData>* gpis);
  static bool GetsGpioRow(const Device& device, const std::vector<RestApi::GPOData>* gpos,
                          const std::vector<RestApi::GPIData>* gpis);
  // A row of the shown GPIO list, announced to the GPIO table.
  void AddShownGpioRow(const Device& device, const std::vector<RestApi::GPOData>* gpos,
                       const std::vector<RestApi::GPIData>* gpis);
  void LinkTrunkAbonent(const DeviceStores& in, AbonentEntry& abonent);
  // Contents only: the device tree reads the shown list where it is.
  static void SwapStores(DeviceStores& a, DeviceStores& b);
  // Opens the device tree's reset (the caller ends it) and empties every store.
  void ClearDeviceStores();
  void RunResetStep(std::uint64_t generation);
  // True when the whole list is built.
  bool BuildResetStep(PendingReset& reset);
  void CancelReset();
  void Drop(DeviceStores&& stores);
  void PostDropStep();
  void RunDropStep();
  // False for an entry of the device tree that is not among the shown devices (a former list's
  // entries live on until they are dropped).
  bool IsShown(const EntryBase& entry) const;
  EntryBase* ShownEntry(qulonglong handle) const;
  static void SetIfChanged(QSet<Role>& stored, const QSet<Role>& columns, void (IntercomDataManager::*signal)(),
                           IntercomDataManager& self);

  std::shared_ptr<IDebugLog> m_debugLog;
  RestApi::IRestClient& m_client;
  IDataManagerBridge& m_bridge;
  NotificationRouter m_notifications;

  DeviceStores m_stores;
  std::unique_ptr<PendingReset> m_pendingReset;
  std::uint64_t m_resetGeneration = 0;
  std::deque<DeviceStores> m_dropping;
  bool m_dropStepPosted = false;
  std::size_t m_resetStepSize = 500;
  std::map<std::wstring, std::unique_ptr<IcomConnectionEntry>> m_connections;
  IcomConnectionEntryList m_connectionList;
  std::unique_ptr<MatrixStore> m_matrix;
  std::unique_ptr<AttributeStore> m_attributes;
  std::vector<AutomationCapability> m_eventTypes;
  std::vector<AutomationCapability> m_actionTypes;
  std::vector<AutomationCapability> m_variableTypes;
  std::unique_ptr<DevAboSlotTreeModel> m_devAboSlotTree;
  std::unique_ptr<IcomConnectionsTreeModel> m_icomConnectionsTree;
  std::unique_ptr<GPIOModel> m_gpioModel;
  AutomationStateMachineModel* m_stateMachines = nullptr;
  std::unique_ptr<VuLevelStore> m_vu;
  QtCommon::QueuedCalls* m_calls = nullptr;  // a child

  QList<int> m_connectionDependentRoles;

  // The language generation the column titles were made in, and a remake queued for a change.
  std::uint64_t m_titlesGeneration = 0;
  bool m_retitleQueued = false;
  std::unique_ptr<LanguageHook> m_languageHook;

  std::map<QString, TolvaneCommon::Ui::ETestMode> m_testModes;
  bool m_testModesResetPending = false;

  QSet<Role> m_abonentsColumns;
  QSet<Role> m_devicesColumns;
  QSet<Role> m_selectorColumns;
  QSet<Role> m_selectorDevicesColumns;

  bool m_devicesDiagnosticMode = false;
  bool m_availabilityServiceDevices = false;
  // Request id to the object whose apply it carries; an object that goes takes its entry along.
  std::map<int, QPointer<TolEditableObject>> m_followedApplies;
};

}  // namespace TolVoder::Ui
