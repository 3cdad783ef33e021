/*
 * Keeps the console's devices, abonents, GPIO rows and connections and feeds them to the tree and
 * table models. A device list is built in bounded steps into stores of its own; once complete it
 * is swapped with the shown stores, and the former entries are dropped in bounded steps too.
 * Single new devices go into the shown stores with row signals. Look-ups by handle test entries
 * with IsShown, because entries of former stores may still exist. Column, language and attribute
 * changes happen between the begin and end reset calls of both trees.
 */
#include "ui/manager/IntercomDataManager.h"

#include <QJSEngine>
#include <QJsonValue>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "intercom/CommonRecords.h"
#include "intercom/DeviceTypeRules.h"
#include "intercom/UserPermissions.h"
#include "rest/AbonentModelSpecific.h"
#include "rest/Device.h"
#include "rest/IRestClient.h"
#include "rest/MediaServiceStatistics.h"
#include "rest/SettingsNotifications.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/automation/GPIOModel.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/MatrixGroupObject.h"
#include "ui/data/SlotEntries.h"
#include "ui/data/SlotObjects.h"
#include "ui/data/UiDeviceRecords.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace TolVoder::Ui {

namespace U = TolvaneCommon::Ui;

namespace {

// Custom attribute columns have no enumerator of their own: the one at position i gets the role
// number kFirstCustom + i.
constexpr int kFirstCustom = static_cast<int>(Role::FirstCustom);
int R(Role role) { return static_cast<int>(role); }

// Serves twice in SetModelRoles: as m_connectionDependentRoles and as the main part of the
// connection tree's role list. A role added here reaches both.
const QList<int> kConnectionDependentRoles{
    R(Role::TreeId),
    R(Role::TreeTitleOrId),
    R(Role::TreeType),
    R(Role::IcomConnectionIsDynamic),
    R(Role::IcomPartnerEntryPtr),
    R(Role::IcomPartnerAbonentEnabled),
    R(Role::IcomPartnerAbonentAvailable),
    R(Role::IcomPartnerDeviceConnectionState),
    R(Role::IcomPartnerDeviceEnabled),
    R(Role::IcomOppositeTitle),
    R(Role::IcomSelfConnectState),
    R(Role::IcomOppositeConnectState),
    R(Role::IcomSelfRole),
    R(Role::IcomSelfOperationMode),
    R(Role::IcomSelfSpeakControlMode),
    R(Role::IcomSelfStateControlMode),
    R(Role::IcomSelfTapMode),
    R(Role::IcomSelfVoxMode),
    R(Role::Status),
    R(Role::NoiseGate),
    R(Role::AbonentInLevel),
};

// The order here is the order of the columns handed to the device tree; the diagnostic column and
// the custom attributes are appended behind these.
const std::vector<Role> kDeviceTreeColumns{
    Role::TreeTitleOrId,
    Role::TreeId,
    Role::TreeType,
    Role::VuIndicator,
    Role::Status,
    Role::RtpState,
    Role::Comment,
    Role::Enabled,
    Role::IcomSelfRole,
    Role::IcomSelfOperationMode,
    Role::IcomSelfConnectState,
    Role::IcomOppositeConnectState,
    Role::IcomSelfSpeakControlMode,
    Role::IcomSelfStateControlMode,
    Role::IcomSelfTapMode,
    Role::IcomSelfVoxMode,
    Role::SlotName,
    Role::ChannelInGain,
    Role::ChannelOutGain,
    Role::DeviceId,
    Role::DeviceAbonentsCount,
    Role::DeviceEnabled,
    Role::DeviceConnectionState,
    Role::DeviceConnectionStateA1,
    Role::DeviceConnectionStateA2,
    Role::DeviceConnectionStateB1,
    Role::DeviceConnectionStateB2,
    Role::DeviceUseOwnRtpQueueParams,
    Role::DeviceKp4xxUseScreensaver,
    Role::DeviceKp4xxCurrentPage,
    Role::DeviceKp412UseHeadset,
    Role::DeviceKp412SpeakerVolume,
    Role::DeviceKp412MicVolume,
    Role::DeviceKp412HideMissedCallTime,
    Role::DeviceKp412AllowChangeIoDevice,
    Role::AbonentId,
    Role::AbonentTitle,
    Role::AbonentMatrixGroupName,
    Role::AbonentGlobalAutoMuteEnabled,
    Role::AbonentInGain,
    Role::AbonentOutGain,
    Role::DeviceError,
    Role::DeviceLAN1,
    Role::DeviceLAN2,
    Role::DeviceServerRtpPort,
    Role::DeviceSoftVersion,
    Role::DeviceVersion,
    Role::DeviceFPVersion,
    Role::DeviceMacAddr,
    Role::DeviceMacAddr2,
    Role::NoiseGateEnabled,
    Role::NoiseGateThresholdDb,
    Role::FreeSlotType,
    Role::SlotGroupDescription,
};

// Column order of the connection tree, with the group attributes appended behind. A column's data
// role is not announced from here but from the separate role list in SetModelRoles.
const std::vector<Role> kConnectionTreeColumns{
    Role::TreeTitleOrId,
    Role::TreeId,
    Role::TreeType,
    Role::IcomSelfRole,
    Role::IcomSelfOperationMode,
    Role::IcomSelfConnectState,
    Role::IcomSelfSpeakControlMode,
    Role::IcomSelfStateControlMode,
    Role::IcomSelfTapMode,
    Role::IcomSelfVoxMode,
    Role::ChannelInGain,
    Role::ChannelOutGain,
    Role::IcomConnectionDescription,
    Role::IcomConnectionSubtype,
    Role::IcomConnectionReplicationMasterName,
    Role::IcomConnectionBlocked,
    Role::IcomConnectionAutoMuteEnabled,
    Role::Status,
    Role::NoiseGate,
    Role::AbonentInLevel,
    Role::AbonentInGain,
};

ColumnHeader Header(Role role) {
  return {R(role), IntercomDataManager::GetColumnTitle(role), IntercomDataManager::GetColumnShortTitle(role)};
}

// Appends one column per title, in the order of the list. The second title gets kFirstCustom + 1,
// so the role follows the position and shifts when the attribute definitions do. The same text
// serves as full and short title.
void AppendCustomColumns(ColumnHeaders& headers, const QStringList& titles) {
  for (int i = 0; i < titles.size(); ++i) headers.push_back({kFirstCustom + i, titles[i], titles[i]});
}

QString Id(const std::wstring& id) { return QtCommon::stdWToQString(id); }

// The C library keeps the small blocks freed by a drop step aside until some large request
// gathers them, all at once: after dropping millions of entries that took a second of the next
// step. Asked for here, each drop step pays for its own.
void GatherFreedBlocks() {
  // The volatile pointer has to be really written and read, which keeps the compiler from removing
  // the unused pair of calls.
  void* volatile block = std::malloc(64 * 1024);
  std::free(block);
}
std::wstring Key(const QString& id) { return QtCommon::qToStdWString(id); }

}  // namespace

// The client and the bridge are used in place, not owned, so both must outlive the manager.
IntercomDataManager::IntercomDataManager(RestApi::IRestClient& client, IDataManagerBridge& bridge)
    : QObject(nullptr), m_debugLog(Environment()->DebugLog()), m_client(client), m_bridge(bridge) {
  // The models read the stores and the attribute lists at once: made when every member exists,
  // the attribute store first.
  m_attributes = std::make_unique<AttributeStore>(static_cast<IAttributeStoreHost&>(*this));
  // The store's signals are passed on as the manager's own, so listeners need to know the manager
  // only.
  QObject::connect(m_attributes.get(), &AttributeStore::deviceCustomAttributesTitlesChanged, this,
                   &IntercomDataManager::deviceCustomAttributesTitlesChanged);
  QObject::connect(m_attributes.get(), &AttributeStore::abonentCustomAttributesTitlesChanged, this,
                   &IntercomDataManager::abonentCustomAttributesTitlesChanged);
  QObject::connect(m_attributes.get(), &AttributeStore::groupCustomAttributesTitlesChanged, this,
                   &IntercomDataManager::groupCustomAttributesTitlesChanged);
  QObject::connect(m_attributes.get(), &AttributeStore::devAboFilterCustomAttributesDescriptionsChanged, this,
                   &IntercomDataManager::devAboFilterCustomAttributesDescriptionsChanged);
  QObject::connect(m_attributes.get(), &AttributeStore::groupFilterCustomAttributesDescriptionsChanged, this,
                   &IntercomDataManager::groupFilterCustomAttributesDescriptionsChanged);
  QObject::connect(m_attributes.get(), &AttributeStore::customAttributesListChanged, this,
                   &IntercomDataManager::customAttributesListChanged);
  m_devAboSlotTree = std::make_unique<DevAboSlotTreeModel>(*this);
  m_devAboSlotTree->SetExportColumnTitle(&IntercomDataManager::GetColumnTitle);
  m_icomConnectionsTree = std::make_unique<IcomConnectionsTreeModel>(*this);
  m_gpioModel = std::make_unique<GPIOModel>(static_cast<IGPIOInfoSource&>(*this));
  m_vu = std::make_unique<VuLevelStore>(static_cast<IVuLevelSink&>(*this));
  m_matrix = std::make_unique<MatrixStore>(static_cast<IMatrixStoreHost&>(*this),
                                           static_cast<IMatrixButtonAssignment&>(*this), m_client);
  QObject::connect(m_matrix.get(), &MatrixStore::matrixLayoutCreated, this, &IntercomDataManager::matrixLayoutCreated);
  QObject::connect(m_matrix.get(), &MatrixStore::matrixLayoutChanged, this, &IntercomDataManager::matrixLayoutChanged);
  QObject::connect(m_matrix.get(), &MatrixStore::matrixLayoutDeleted, this, &IntercomDataManager::matrixLayoutDeleted);
  m_calls = new QtCommon::QueuedCalls(this);
  // An empty id with Off is the state of no selection; Reset tests for exactly this pair.
  m_pflParams = new PflParams(QString(), U::PflType::Off);
  m_pflParams->setParent(this);
  m_devAboSlotTree->SetEditCallback([this](const EntryBase& entry, const QVariant& value, int role) {
    return EditDeviceTreeCell(entry, value, role);
  });
  // The selector table edits its members' rows in place.
  m_icomConnectionsTree->SetEditCallback([this](const EntryBase& entry, const QVariant& value, int role) {
    return EditConnectionsTreeCell(entry, value, role);
  });
  // Read before InitModelRoles, which adds the diagnostic column according to this flag.
  m_devicesDiagnosticMode = m_bridge.DevicesDiagnosticMode();
  InitModelRoles();
  RegisterNotificationHandlers();
  // Remembers for which language generation the titles were just made; the hook below compares
  // against it.
  m_titlesGeneration = TolvaneCommon::Ui::LanguageGeneration();
  // Catalogues changed without the bridge's switch (each translator sends its own event): the
  // titles are made once, after the last of them, unless the switch made them already.
  m_languageHook = std::make_unique<LanguageHook>([this] {
    // Three translator events in a row post one call: the first sets the flag and the other two
    // return here. If the stored generation is 4 and the present one 5, the call rebuilds the
    // titles; if OnLanguageLoaded has stored 5 meanwhile, it does nothing.
    if (m_retitleQueued) return;
    m_retitleQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          m_retitleQueued = false;
          if (TolvaneCommon::Ui::LanguageGeneration() != m_titlesGeneration) OnLanguageLoaded();
        },
        Qt::QueuedConnection);
  });
  BridgeSignals& bridgeObject = m_bridge.BridgeObject();
  QObject::connect(&bridgeObject, &BridgeSignals::devicesDiagnosticModeChanged, this,
                   &IntercomDataManager::OnDevicesDiagnosticModeChanged);
  // The bridge's own switch rebuilds at once and stores the new generation, so a call already
  // queued by the hook finds the titles up to date.
  QObject::connect(&bridgeObject, &BridgeSignals::uiLanguageChanged, this, &IntercomDataManager::OnLanguageLoaded);
  QObject::connect(&bridgeObject, &BridgeSignals::storageSettingsResetToDefault, this,
                   &IntercomDataManager::updateAbonentsTitleFormatting);
}

IntercomDataManager::~IntercomDataManager() {
  // The level store's timer goes first: it writes entries and tells the trees. The models go
  // before the entries they show.
  m_vu.reset();
  // Buttons and groups tell the tree and the abonents' objects as they go.
  m_matrix.reset();
  m_devAboSlotTree.reset();
  m_icomConnectionsTree.reset();
  m_gpioModel.reset();
}

// ---- columns and roles

QString IntercomDataManager::GetColumnTitle(Role role) {
  // Several roles share one title, and a role without a title gives an empty string. The text is
  // translated at the moment of the call, so stored headers have to be made again after a language
  // change.
  switch (role) {
    case Role::Id: return tr("Id");
    case Role::ChannelInGain: return tr("Connection In Lvl");
    case Role::ChannelOutGain: return tr("Connection Out Lvl");
    case Role::VuIndicator: return tr("Volume indicator");
    case Role::VuText: return tr("Vu text");
    case Role::TestMode: return tr("Test Mode");
    case Role::PflType: return tr("Pfl type");
    case Role::SpecificIcon: return tr("Specific icon");
    case Role::WorkError: return tr("Work error");
    case Role::WorkErrorDesc: return tr("Work error description");
    case Role::Comment: return tr("Comment");
    case Role::Controlled: return tr("Abonent Controlled");
    case Role::Enabled: return tr("Enabled");
    case Role::NoiseGateEnabled: return tr("Noise Gate Enabled");
    case Role::NoiseGateThresholdDb: return tr("Noise Gate Threshold");
    case Role::TreeId:
    case Role::DeviceId:
    case Role::AbonentId: return tr("Identifier");
    case Role::TreeTitleOrId:
    case Role::DeviceTitle:
    case Role::AbonentTitle: return tr("Title");
    case Role::TreeType: return tr("Type");
    case Role::Status: return tr("Status");
    case Role::NoiseGate: return tr("Noise Gate");
    case Role::RtpState: return tr("RTP");
    case Role::DeviceAbonentsCount: return tr("Abonents count");
    case Role::DeviceEnabled: return tr("Device enabled");
    case Role::DeviceType: return tr("Device type");
    case Role::DeviceError: return tr("Error");
    case Role::DeviceSoftVersion: return tr("Software ver.");
    case Role::DeviceVersion: return tr("Firmware ver.");
    case Role::DeviceFPVersion: return tr("Front panel ver.");
    case Role::DeviceUseOwnRtpQueueParams: return tr("Custom buffer");
    case Role::DeviceAlwaysOneAbonent: return tr("Device always has one abonent");
    case Role::DeviceConnectionState: return tr("Connection state");
    case Role::DeviceConnectionStateA1: return tr("Connection A1");
    case Role::DeviceConnectionStateA2: return tr("Connection A2");
    case Role::DeviceConnectionStateB1: return tr("Connection B1");
    case Role::DeviceConnectionStateB2: return tr("Connection B2");
    case Role::DeviceLAN1: return tr("LAN1");
    case Role::DeviceLAN2: return tr("LAN2");
    case Role::DeviceServerRtpPort: return tr("RTP Port");
    case Role::DeviceMacAddr: return tr("MAC-address (Net 1)");
    case Role::DeviceMacAddr2: return tr("MAC-address (Net 2)");
    case Role::DeviceKp4xxCurrentPage: return tr("Active page");
    case Role::DeviceKp4xxUseScreensaver: return tr("Screensaver");
    case Role::DeviceKp4xxForcedScreensaver: return tr("Forced screensaver");
    case Role::DeviceKp412UseHeadset: return tr("Headset");
    case Role::DeviceKp412HideMissedCallTime: return tr("Missed call");
    case Role::DeviceKp412AllowChangeIoDevice: return tr("Allow headset switch");
    case Role::DeviceKp412SpeakerVolume: return tr("Speaker volume");
    case Role::DeviceKp412MicVolume: return tr("Microphone sensitivity");
    case Role::AbonentInGain: return tr("In");
    case Role::AbonentOutGain: return tr("Out");
    case Role::AbonentEnabled: return tr("Abonent enabled");
    case Role::AbonentChannelScreensPerPage: return tr("Abonent channel screens per page");
    case Role::AbonentGlobalAutoMuteEnabled:
    case Role::IcomConnectionAutoMuteEnabled: return tr("Auto mute");
    case Role::AbonentMatrixGroupName: return tr("Matrix group");
    case Role::AbonentInLevel: return tr("Input level");
    case Role::SlotType: return tr("Slot type");
    case Role::SlotName: return tr("Slot name");
    case Role::FreeSlotType: return tr("Free slot type");
    case Role::SlotGroupDescription: return tr("Group Description");
    case Role::IcomConnectionType: return tr("Icom connection type");
    case Role::IcomConnectionDescription: return tr("Description");
    case Role::IcomConnectionSubtype: return tr("Subtype");
    case Role::IcomConnectionReplicationMasterName: return tr("RM Name");
    case Role::IcomConnectionBlocked: return tr("Blocked");
    case Role::IcomOppositeTitle: return tr("Opposite title");
    case Role::IcomSelfConnectState: return tr("Abonent state");
    case Role::IcomOppositeConnectState: return tr("Partner state");
    case Role::IcomSelfRole: return tr("Role");
    case Role::IcomSelfOperationMode: return tr("Mode");
    case Role::IcomSelfSpeakControlMode: return tr("Speak");
    case Role::IcomSelfStateControlMode: return tr("Switch state");
    case Role::IcomSelfTapMode: return tr("Tap");
    case Role::IcomSelfVoxMode: return QStringLiteral("VOX");
    case Role::IcomSelfInGain: return tr("In gain");
    case Role::IcomSelfOutGain: return tr("Out gain");
    case Role::DeviceDiagTestState: return tr("Diagnostic state");
    default: return {};
  }
}

// Lists only the roles whose short title differs; the others fall back to the full title, so a new
// column needs an entry here only if its title is too long.
QString IntercomDataManager::GetColumnShortTitle(Role role) {
  switch (role) {
    case Role::ChannelInGain: return tr("Conn. In Lvl");
    case Role::ChannelOutGain: return tr("Conn. Out Lvl");
    case Role::VuIndicator: return tr("Vol");
    case Role::TreeId:
    case Role::DeviceId:
    case Role::AbonentId: return tr("ID");
    case Role::DeviceAbonentsCount: return tr("Abonents");
    case Role::DeviceEnabled:
    case Role::AbonentEnabled: return tr("Enabled");
    case Role::DeviceFPVersion: return tr("FP ver.");
    case Role::DeviceUseOwnRtpQueueParams: return tr("Buffer");
    case Role::DeviceConnectionState: return tr("Connection");
    case Role::DeviceConnectionStateA1: return tr("A1");
    case Role::DeviceConnectionStateA2: return tr("A2");
    case Role::DeviceConnectionStateB1: return tr("B1");
    case Role::DeviceConnectionStateB2: return tr("B2");
    case Role::DeviceKp4xxCurrentPage: return tr("Page");
    case Role::AbonentInGain: return tr("In");
    case Role::AbonentOutGain: return tr("Out");
    case Role::AbonentMatrixGroupName: return tr("MTX group");
    case Role::IcomSelfConnectState: return tr("State");
    case Role::IcomOppositeConnectState: return tr("Partner");
    case Role::DeviceDiagTestState: return tr("Diag.");
    default: return GetColumnTitle(role);
  }
}

// Both trees are closed around SetModelRoles, because it replaces the columns and roles of both.
void IntercomDataManager::InitModelRoles() {
  // One reset of each tree, whatever changes.
  m_devAboSlotTree->OnBeginResetModel();
  m_icomConnectionsTree->OnBeginResetModel();
  SetModelRoles();
  m_icomConnectionsTree->OnEndResetModel();
  m_devAboSlotTree->OnEndResetModel();
}

// Builds the columns and roles of both trees from the role tables, the diagnostic flag and the
// attribute titles. It sends no reset itself: the caller must have opened the reset of both trees.
void IntercomDataManager::SetModelRoles() {
  m_connectionDependentRoles = kConnectionDependentRoles;

  ColumnHeaders deviceColumns;
  // The extra place is for the diagnostic column.
  deviceColumns.reserve(kDeviceTreeColumns.size() + 1 +
                        static_cast<std::size_t>(m_attributes->DevAboModelTitles().size()));
  for (Role role : kDeviceTreeColumns) deviceColumns.push_back(Header(role));
  // The mode decides about the column only; the role itself is in the range below and is announced
  // in either mode.
  if (m_devicesDiagnosticMode) deviceColumns.push_back(Header(Role::DeviceDiagTestState));
  AppendCustomColumns(deviceColumns, m_attributes->DevAboModelTitles());
  m_devAboSlotTree->SetColumnHeaders(deviceColumns);
  std::vector<Role> deviceRoles;
  // Runs over the numeric range, so the device tree gets each role from EntryPtr to
  // DeviceDiagTestState. A role numbered outside this range is not announced to it.
  for (int role = R(Role::EntryPtr); role <= R(Role::DeviceDiagTestState); ++role)
    deviceRoles.push_back(static_cast<Role>(role));
  m_devAboSlotTree->SetRoles(deviceRoles);

  ColumnHeaders connectionColumns;
  for (Role role : kConnectionTreeColumns) connectionColumns.push_back(Header(role));
  AppendCustomColumns(connectionColumns, m_attributes->GroupModelTitles());
  m_icomConnectionsTree->SetColumnHeaders(connectionColumns);
  std::vector<Role> connectionRoles;
  for (int role : m_connectionDependentRoles) connectionRoles.push_back(static_cast<Role>(role));
  // These roles carry handles, ids and types; they do not depend on a connection's state and are
  // therefore not in the shared list.
  for (Role role : {Role::EntryPtr, Role::AbonentEntryPtr, Role::Id, Role::Type, Role::IcomConnectionType})
    connectionRoles.push_back(role);
  m_icomConnectionsTree->SetRoles(connectionRoles);
}

void IntercomDataManager::OnDevicesDiagnosticModeChanged() {
  const bool mode = m_bridge.DevicesDiagnosticMode();
  // A signal without a real change must not reset the trees, since a model reset makes views lose
  // their selection and expanded rows.
  if (mode == m_devicesDiagnosticMode) return;
  m_devAboSlotTree->OnBeginResetModel();
  // The flag changes after the device tree's reset has begun, so the tree does not read the new
  // mode while its old columns are still announced.
  m_devicesDiagnosticMode = mode;
  m_icomConnectionsTree->OnBeginResetModel();
  SetModelRoles();
  m_icomConnectionsTree->OnEndResetModel();
  m_devAboSlotTree->OnEndResetModel();
}

void IntercomDataManager::OnLanguageLoaded() {
  m_titlesGeneration = TolvaneCommon::Ui::LanguageGeneration();
  // The attribute titles come first, because InitModelRoles copies them into the column headers.
  m_attributes->RebuildCustomAttributesTitles();
  InitModelRoles();
}

const QList<int>& IntercomDataManager::filterRoleList() {
  static const QList<int> roles{0};
  return roles;
}

// Shared by the four column setters. An equal set ends here without a signal, so a binding that
// writes back the same columns does not set off another round.
void IntercomDataManager::SetIfChanged(QSet<Role>& stored, const QSet<Role>& columns,
                                       void (IntercomDataManager::*signal)(), IntercomDataManager& self) {
  if (stored == columns) return;
  stored = columns;
  (self.*signal)();
}

void IntercomDataManager::setAbonentsAvailableColumns(const QSet<Role>& columns) {
  SetIfChanged(m_abonentsColumns, columns, &IntercomDataManager::abonentsAvailableColumnsChanged, *this);
}
void IntercomDataManager::setDevicesAvailableColumns(const QSet<Role>& columns) {
  SetIfChanged(m_devicesColumns, columns, &IntercomDataManager::devicesAvailableColumnsChanged, *this);
}
void IntercomDataManager::setSelectorAvailableColumns(const QSet<Role>& columns) {
  SetIfChanged(m_selectorColumns, columns, &IntercomDataManager::selectorAvailableColumnsChanged, *this);
}
void IntercomDataManager::setSelectorDevicesAvailableColumns(const QSet<Role>& columns) {
  SetIfChanged(m_selectorDevicesColumns, columns, &IntercomDataManager::selectorDevicesAvailableColumnsChanged, *this);
}

// ---- devices

void IntercomDataManager::SwapStores(DeviceStores& a, DeviceStores& b) {
  // Exchanges the contents, not the container objects, so a model that reads one of them keeps
  // reading the right place. The devices are held by pointer and do not move, so the index and the
  // list stay valid for their entries.
  a.devices.swap(b.devices);
  a.list.swap(b.list);
  a.abonentIndex.swap(b.abonentIndex);
  a.gpio.swap(b.gpio);
}

// Empties the shown stores and leaves the device tree's reset open: the caller must end it, as
// RunResetStep does after the swap and EndAttributesReset after new definitions. The connection
// tree's reset is opened and closed here.
void IntercomDataManager::ClearDeviceStores() {
  m_testModesResetPending = false;
  // A connection list being built names the members of the stores about to go.
  CancelConnectionsReset();
  m_devAboSlotTree->OnBeginResetModel();
  m_icomConnectionsTree->OnBeginResetModel();
  // The list refers to entries that the map owns, so it is emptied first.
  m_connectionList.clear();
  m_connections.clear();
  m_placedEnds = 0;  // they go with the stores
  m_icomConnectionsTree->OnEndResetModel();
  // Read before the notes are cleared, so the signal is sent only if test tones were on.
  const bool tones = enabledTestTones();
  m_testModes.clear();
  if (tones) emit enabledTestTonesChanged();
  // The list object stays where the device tree reads it; its contents go.
  DeviceStores former;
  m_gpioModel->OnBeginResetModel();
  SwapStores(m_stores, former);
  m_gpioModel->GpioValueCreated();
  m_gpioModel->OnEndResetModel();
  // The former entries may be many, so Drop ends them in steps instead of at the close of this
  // method.
  Drop(std::move(former));
}

// Takes the id as the server writes it, which is also the key of the map, so no conversion is
// needed.
DeviceEntry* IntercomDataManager::FindVuDevice(const std::wstring& deviceId) {
  const auto found = m_stores.devices.find(deviceId);
  return found == m_stores.devices.end() ? nullptr : found->second.get();
}

void IntercomDataManager::OnAbonentVuIndicatorChanged(AbonentEntry& abonent) {
  OnAbonentChanged(abonent, {static_cast<int>(Role::VuIndicator)}, true);
}

void IntercomDataManager::OnDeviceVuIndicatorChanged(DeviceEntry& device) {
  OnDeviceChanged(device, {static_cast<int>(Role::VuIndicator)}, false);
}

// Starts building a new device list; a null list leads to empty stores. An unfinished earlier
// reset is cancelled first, and the shown devices stay until the new list is complete.
void IntercomDataManager::ResetDevices(std::shared_ptr<std::vector<RestApi::Device>> list) {
  CancelReset();
  auto reset = std::make_unique<PendingReset>();
  reset->list = std::move(list);
  // Each reset has its own number. If the step of reset 7 is still in the event queue when reset 8
  // begins, it sees the other number in RunResetStep and returns.
  reset->generation = ++m_resetGeneration;
  m_pendingReset = std::move(reset);
  // The first step at once: a short list is shown when this returns.
  RunResetStep(m_resetGeneration);
}

// Takes one build step and posts the next, or, when the list is complete, swaps it in. Between two
// steps the event loop runs, so the interface keeps responding.
void IntercomDataManager::RunResetStep(std::uint64_t generation) {
  // A superseded reset's steps find nothing to do.
  if (!m_pendingReset || m_pendingReset->generation != generation) return;
  if (!BuildResetStep(*m_pendingReset)) {
    // Queued calls are held while the list is unfinished; the last step or CancelReset releases
    // them.
    m_calls->Hold();
    QMetaObject::invokeMethod(
        this, [this, generation] { RunResetStep(generation); }, Qt::QueuedConnection);
    return;
  }
  // Taken out of the member first, so code reached from the signals below does not find a reset
  // still pending.
  const std::unique_ptr<PendingReset> done = std::move(m_pendingReset);
  ClearDeviceStores();
  m_gpioModel->OnBeginResetModel();
  // ClearDeviceStores has just emptied the shown stores, so the swap leaves nothing but empty ones
  // in the finished reset.
  SwapStores(m_stores, done->stores);
  m_gpioModel->GpioValueCreated();
  m_gpioModel->OnEndResetModel();
  // Ends the reset that ClearDeviceStores opened, now that the new devices are in place.
  m_devAboSlotTree->OnEndResetModel();
  m_matrix->ClearLayouts();
  CheckAvailabilityServiceDevices();
  m_calls->Release();
}

// Builds devices until the budget is used up and returns true once the links are made as well.
// reset.next keeps the place in the list between the steps.
bool IntercomDataManager::BuildResetStep(PendingReset& reset) {
  if (reset.list) {
    const std::vector<RestApi::Device>& list = *reset.list;
    std::size_t budget = m_resetStepSize;
    while (reset.next < list.size() && budget > 0) {
      const RestApi::Device& device = list[reset.next++];
      OnDeviceCreated(reset.stores, device, true);
      // A device costs its number of abonents, at least 1, and never more than is left, so the
      // unsigned budget cannot wrap. With a step size of 1000 and devices of 300 abonents, three
      // leave 100; the fourth is still built whole and brings the budget to 0.
      budget -= std::min(budget, std::max<std::size_t>(1, device.Abonents.size()));
    }
    // More to build, or a full step taken: the links (they visit every abonent) come next.
    if (budget == 0) return false;
  }
  // Trunk partners may come later in the list: linked once every abonent exists.
  for (auto& [id, device] : reset.stores.devices)
    for (AbonentEntry& abonent : device->abonents)
      if (abonent.isMasterProxyTrunkAbonent()) LinkTrunkAbonent(reset.stores, abonent);
  return true;
}

// Gives up an unfinished list. What was built so far goes through Drop like shown stores do, and
// the held calls are released; without a pending reset nothing happens.
void IntercomDataManager::CancelReset() {
  if (!m_pendingReset) return;
  Drop(std::move(m_pendingReset->stores));
  m_pendingReset.reset();
  m_calls->Release();
}

// Takes over stores that nothing shows any more and ends their entries in bounded steps. Stores
// without devices and GPIO rows need no step.
void IntercomDataManager::Drop(DeviceStores&& stores) {
  if (stores.devices.empty() && stores.gpio.empty()) return;
  // Few entries go at once; many a step at a time, from the next step on.
  const bool many = stores.abonentIndex.size() > m_resetStepSize;
  m_dropping.push_back(std::move(stores));
  // A small store starts at once if no other is waiting. The drop budget is a quarter of the build
  // step, so with a step size of 1000 a store of 800 abonents loses about 250 here and the rest in
  // posted steps.
  if (!many && m_dropping.size() == 1) return RunDropStep();
  PostDropStep();
}

// At most one posted step waits at a time, however many stores are added meanwhile.
void IntercomDataManager::PostDropStep() {
  if (m_dropStepPosted) return;
  m_dropStepPosted = true;
  QMetaObject::invokeMethod(
      this, [this] { RunDropStep(); }, Qt::QueuedConnection);
}

// Ends former connections and then former devices until the budget is used up, and posts another
// step if anything is left. The flag is cleared first, or that last call would post nothing. The
// budget is at least 1, so even a tiny step size gets ahead.
void IntercomDataManager::RunDropStep() {
  m_dropStepPosted = false;
  // Smaller than a build step: ending entries also pays for the allocator gathering the blocks.
  std::size_t budget = std::max<std::size_t>(1, m_resetStepSize / 4);
  // Former connections first: their members still name abonents of former devices.
  while (!m_droppingConnections.empty() && budget > 0) {
    auto& connections = m_droppingConnections.front();
    while (!connections.empty() && budget > 0) {
      const auto first = connections.begin();
      // The cost is read before the erase, which destroys the entry.
      budget -= std::min(budget, std::max<std::size_t>(1, first->second->members.size()));
      connections.erase(first);
    }
    if (connections.empty()) m_droppingConnections.pop_front();
  }
  while (!m_dropping.empty() && budget > 0) {
    DeviceStores& stores = m_dropping.front();
    // Nothing reads the index, the list and the GPIO rows any more; the entries go by device.
    stores.list.clear();
    // The list and the index point into the devices, so they are emptied before the first device
    // goes. On later steps for the same stores they are already empty.
    stores.abonentIndex.clear();
    stores.gpio.clear();
    while (!stores.devices.empty() && budget > 0) {
      const auto first = stores.devices.begin();
      // Counted as in BuildResetStep: the number of abonents, at least 1, cut to what is left. A
      // device is ended whole, not split between steps.
      budget -= std::min(budget, std::max<std::size_t>(1, first->second->abonents.size()));
      stores.devices.erase(first);
    }
    if (stores.devices.empty()) m_dropping.pop_front();
  }
  GatherFreedBlocks();
  if (!m_dropping.empty() || !m_droppingConnections.empty()) PostDropStep();
}

// Needs both the diagnostics flag and the session that started it. If one is absent there is no
// answer, and OnDeviceCreated leaves the entry's state as it is.
std::optional<Diagnostic::EDeviceDiagnosticState> IntercomDataManager::DiagnosticStateOf(
    const RestApi::DeviceConfig& config) const {
  if (!config.InDiagnostics || !config.StartDiagnosticsSessionId) return std::nullopt;
  return Diagnostic::ResolveDeviceDiagnosticState(*config.InDiagnostics, Id(*config.StartDiagnosticsSessionId),
                                                  m_bridge.SessionId());
}

// The form for the shown stores, as the notifications use it.
void IntercomDataManager::OnDeviceCreated(const RestApi::Device& rest, bool inReset) {
  OnDeviceCreated(m_stores, rest, inReset);
}

// Adds one device to the given stores, either the shown ones or a list being built. The entry gets
// its abonents, attributes and errors before its row is announced, so the tree never sees it half
// filled. With inReset the tree hears nothing, since the whole list is shown at once later.
void IntercomDataManager::OnDeviceCreated(DeviceStores& into, const RestApi::Device& rest, bool inReset) {
  const QString id = Id(rest.Id);
  // An id unsuitable for automation is only reported; the device or abonent is created all the
  // same.
  if (!U::IsIdValid(id)) LogWarning(tr("Device id is not supported in automation: %1").arg(id));
  for (const RestApi::Abonent& abonent : rest.Abonents)
    if (!TolvaneCommon::IsIdValid(abonent.Id))
      LogWarning(tr("Abonent id is not supported in automation: %1").arg(Id(abonent.Id)));
  // Tested before anything is stored, so a device without a known type leaves no trace but the
  // warning.
  if (!rest.Type || !U::DeviceTypeConv.Get().HasForward(*rest.Type)) {
    LogWarning(tr("Ignoring device with unrecognized type: %1").arg(id));
    return;
  }
  // The index the entry will have in the list; it stays right because the entry is appended
  // further down without another insertion between.
  const std::size_t row = into.list.size();
  // Makes an empty place first. If the id is taken, the existing entry is left untouched and the
  // new data is ignored.
  auto [place, inserted] = into.devices.try_emplace(rest.Id);
  if (!inserted) {
    LogError(tr("Created device already exists, ignoring: %1").arg(id));
    return;
  }
  place->second = std::make_unique<DeviceEntry>(rest, row);
  DeviceEntry& entry = *place->second;
  if (const auto state = DiagnosticStateOf(rest)) entry.device.diagnosticState = *state;
  m_attributes->UpdateDeviceCustomAttributes(entry, rest.CustomAttributeValues);
  AddAbonentsToDevice(into, entry, rest.Abonents, inReset);
  entry.CheckUpdateErrors(m_bridge.ActiveServerConfig());
  entry.CheckUpdateAbonentErrors();
  // The server's own error text is stored with the device and, unless empty, also reported under
  // the device's title.
  if (rest.ErrorMsg) {
    entry.device.errorMsg = Id(*rest.ErrorMsg);
    if (!entry.device.errorMsg.isEmpty()) LogError(entry.device.title + ' ' + entry.device.errorMsg);
  }
  if (!inReset) m_devAboSlotTree->OnBeginInsertDevice(static_cast<int>(row));
  into.list.push_back(entry);
  if (!inReset) m_devAboSlotTree->OnEndInsertRows();
  // Shown stores go through the table model, which announces the row; for a list being built the
  // row is just appended.
  if (&into == &m_stores) AddShownGpioRow(entry.device, &rest.GPO, rest.GPI ? &*rest.GPI : nullptr);
  else CreateGpioValue(into.gpio, entry.device, &rest.GPO, rest.GPI ? &*rest.GPI : nullptr);
  if (!inReset) CheckAvailabilityServiceDevices();
}

// Appends abonents to the device, enters them in the index and fills in what is derived from their
// record.
void IntercomDataManager::AddAbonentsToDevice(DeviceStores& into, DeviceEntry& device,
                                              const std::vector<RestApi::Abonent>& abonents, bool inReset) {
  // Room is made before the loop: the index keeps the address of each new abonent, and growth in
  // the middle would move those already entered.
  device.abonents.reserve(device.abonents.size() + abonents.size());
  for (const RestApi::Abonent& rest : abonents) {
    AbonentEntry& abonent = device.abonents.emplace_back(device, rest, device.abonents.size());
    // If an id comes twice, the index keeps the abonent entered first; the later one is in its
    // device but is not found by id.
    into.abonentIndex.try_emplace(rest.Id, &abonent);
    m_attributes->UpdateAbonentCustomAttributes(abonent, rest.CustomAttributeValues);
    if (abonent.abonent.config.testMode != U::ETestMode::Off) emit showStatusColumn();
    abonent.CheckUpdateErrors();
    abonent.UpdateTitleFormatting(m_bridge.TreeViewShowDeviceName(), m_bridge.TreeViewShowAbonentName());
    // Outside a reset the partner is looked up at once. During a reset it may not exist yet, so
    // BuildResetStep links after the last device.
    if (!inReset && device.device.deviceType == U::DeviceType::Trunk) LinkTrunkAbonent(into, abonent);
  }
  // After the loop, because the device's test mode depends on its abonents.
  device.UpdateTestMode();
}

// Decides whether a device appears in the GPIO table. KP408 and KP412 with a board revision up to
// 2 do not, nor does a type without any pins.
bool IntercomDataManager::GetsGpioRow(const Device& device, const std::vector<RestApi::GPOData>* gpos,
                                      const std::vector<RestApi::GPIData>* gpis) {
  if ((device.deviceType == U::DeviceType::KP408 || device.deviceType == U::DeviceType::KP412) &&
      device.kp4xxBoardRevision <= 2)
    return false;
  const auto core = U::DeviceTypeConv.Backward(device.deviceType);
  if (TolvaneCommon::GetGPIAmountForDevice(core) == 0 && TolvaneCommon::GetGPOAmountForDevice(core) == 0) return false;
  // One list with pins is enough: no inputs and two outputs give a row, while two null or empty
  // lists give none.
  return !((gpis == nullptr || gpis->empty()) && (gpos == nullptr || gpos->empty()));
}

// Rows of a list being built; the table learns of them with the whole list.
void IntercomDataManager::CreateGpioValue(GPIOInfoList& into, const Device& device,
                                          const std::vector<RestApi::GPOData>* gpos,
                                          const std::vector<RestApi::GPIData>* gpis) {
  // The size before the append is the new row's number.
  if (GetsGpioRow(device, gpos, gpis)) into.emplace_back(into.size(), device, gpos, gpis);
}

// The same row for the shown table. The model has to hear of the row before it is appended and
// again after, as Qt requires of inserted rows.
void IntercomDataManager::AddShownGpioRow(const Device& device, const std::vector<RestApi::GPOData>* gpos,
                                          const std::vector<RestApi::GPIData>* gpis) {
  if (!GetsGpioRow(device, gpos, gpis)) return;
  m_gpioModel->OnBeginInsertGPIOInfo(m_stores.gpio.size());
  m_stores.gpio.emplace_back(m_stores.gpio.size(), device, gpos, gpis);
  m_gpioModel->GpioValueCreated();
  m_gpioModel->OnEndInsertRows();
}

void IntercomDataManager::OnSlotInConnectionChanged(const SlotInConnectionEntry& slot, const QList<int>& roles) {
  m_devAboSlotTree->OnSlotInConnectionChanged(slot, roles);
}

void IntercomDataManager::OnConnectionEndChanged(const IcomAbonentEntry& end, const QList<int>& roles) {
  m_icomConnectionsTree->OnAbonentChanged(end, roles);
}

// Connects a trunk abonent and its partner in both directions. The partner is sought in the given
// stores, so a list being built links within itself and not to the devices still shown.
void IntercomDataManager::LinkTrunkAbonent(const DeviceStores& in, AbonentEntry& abonent) {
  // The old link goes first, so an abonent whose link was emptied or now names an unknown id keeps
  // no former partner.
  abonent.UnlinkTrunk();
  const auto* trunk = std::get_if<AbonentTrunkSpecific>(&abonent.abonent.config.specific);
  if (trunk == nullptr || trunk->linkedAbonentId.isEmpty()) return;
  const auto found = in.abonentIndex.find(Key(trunk->linkedAbonentId));
  if (found != in.abonentIndex.end()) {
    AbonentEntry* linked = found->second;
    abonent.linkedTrunkAbonent = linked->GetHandle();
    linked->linkedTrunkAbonent = abonent.GetHandle();
    return;
  }
  LogWarning(
      tr("Abonent ID %1 linked by trunk abonent ID %2 not found").arg(trunk->linkedAbonentId, abonent.abonent.id));
}

// Looks for at least one service device among the shown ones and signals only when the answer
// differs from the last.
void IntercomDataManager::CheckAvailabilityServiceDevices() {
  bool any = false;
  for (const DeviceEntry& device : m_stores.list)
    if (device.isServiceDevice) {
      any = true;
      break;
    }
  if (any == m_availabilityServiceDevices) return;
  m_availabilityServiceDevices = any;
  emit availabilityServiceDevicesChanged();
}

// Empties everything kept for the session by way of null lists.
void IntercomDataManager::Reset() {
  ResetDevices(nullptr);
  ResetMatrixGroups(nullptr);
  // Nothing is kept across sessions, the PFL selection neither.
  if (m_pflParams->abonentId().isEmpty() && m_pflParams->pflType() == U::PflType::Off) return;
  // Both values are cleared before the first signal, so no listener sees an id with the other's
  // old type.
  m_pflParams->Clear();
  emit m_pflParams->abonentIdChanged();
  emit m_pflParams->pflTypeChanged();
  emit pflParamsChanged();
}

void IntercomDataManager::clearAllData() { ResetDevices(nullptr); }

// Reports the inconsistency and asks the client to load the initial data again. Nothing is cleared
// here; the present data stays shown for the time being.
void IntercomDataManager::InitRebuildOnError(const QString& text) {
  LogError(tr("Data inconsistency detected: %1. Data model reconstruction initiated.").arg(text));
  InitRebuild();
}

void IntercomDataManager::InitRebuild() { m_client.BeginLoadingInitialData(); }

void IntercomDataManager::OnErrorNotifyReceived(const RestApi::ErrorNotify& notify) {
  // A message the server left without its Russian text is shown in English rather than empty.
  const bool russian = m_bridge.Language() == U::UiLanguage::ru_RU && !notify.DescriptionRus.empty();
  const QString text = Id(russian ? notify.DescriptionRus : notify.Description);
  // A notice without text in the chosen language and in English is dropped, as an empty line in
  // the error list would say nothing.
  if (text.isEmpty()) return;
  switch (notify.Severity) {
    case TolvaneCommon::ErrorNotifySeverity::Error: return LogError(text);
    case TolvaneCommon::ErrorNotifySeverity::Warning: return LogWarning(text);
    case TolvaneCommon::ErrorNotifySeverity::Info: return LogInfo(text);
  }
}

void IntercomDataManager::OnMediaServicesChangeNotify(const RestApi::MediaServiceStatistics& statistics) {
  for (const RestApi::MediaServiceStatistics::Counters& counters : statistics.List) {
    // Only service types with requests still waiting are reported; the others have enough free
    // services.
    if (counters.PendingRequests == 0) continue;
    // A type the converter does not know is reported under its default type instead of being left
    // out.
    const U::PandorServiceType type = U::PandorServiceTypeConv.Get().HasForward(counters.ServiceType)
                                          ? U::PandorServiceTypeConv.Forward(counters.ServiceType)
                                          : U::PandorServiceTypeConv.Get().ForwardDefault();
    LogWarning(tr("Lack of free services with type: %1; active devices: %2; assigned providers: %3; total "
                  "providers: %4; pending requests: %5; total requests: %6;")
                   .arg(U::EnumConvert::toString(type))
                   .arg(counters.ActiveDevices)
                   .arg(counters.AssignedProviders)
                   .arg(counters.TotalProviders)
                   .arg(counters.PendingRequests)
                   .arg(counters.TotalRequests));
  }
}

// Notes the test modes this user switched on, the list that resetAbonentTestModes works through.
// Off erases the note, so no abonent is kept with a mode of Off. The signal follows only if
// enabledTestTones gives another answer than before.
void IntercomDataManager::UpdateTestModesSetByCurrentUser(const QString& abonentId, U::ETestMode mode) {
  const bool before = enabledTestTones();
  if (mode == U::ETestMode::Off) m_testModes.erase(abonentId);
  else m_testModes[abonentId] = mode;
  if (before != enabledTestTones()) emit enabledTestTonesChanged();
}

// ---- look-ups

DeviceEntry* IntercomDataManager::GetDeviceEntryById(const QString& id) const {
  // Searches the shown stores only; a device of a list being built or dropped is not found. Do not
  // keep the pointer, since a reset replaces the entries.
  const auto found = m_stores.devices.find(Key(id));
  return found != m_stores.devices.end() ? found->second.get() : nullptr;
}

// The index leads straight to the abonent without a walk over the devices; an unknown id gives
// null.
AbonentEntry* IntercomDataManager::GetAbonentEntryById(const QString& id) const {
  const auto found = m_stores.abonentIndex.find(Key(id));
  return found != m_stores.abonentIndex.end() ? found->second : nullptr;
}

IcomConnectionEntry* IntercomDataManager::GetIcomConnectionEntryById(const QString& id) const {
  const auto found = m_connections.find(Key(id));
  return found != m_connections.end() ? found->second.get() : nullptr;
}

// Tells whether an entry belongs to what the interface shows now, as opposed to a list being built
// or dropped whose entries still exist.
bool IntercomDataManager::IsShown(const EntryBase& entry) const {
  // A connection or member being built or dropped is not in the shown list at its row.
  const IcomConnectionEntry* connection = nullptr;
  if (entry.GetEntryType() == EntryType::IcomConnection) connection = static_cast<const IcomConnectionEntry*>(&entry);
  else if (entry.GetEntryType() == EntryType::IcomAbonent)
    connection = static_cast<const IcomAbonentEntry&>(entry).connection;
  // The row is tested against the list's size before it is used as an index; then the address
  // decides, because another connection may have that row by now.
  if (connection != nullptr &&
      (connection->row >= m_connectionList.size() || &m_connectionList[connection->row].get() != connection))
    return false;
  const DeviceEntry* device = entry.GetDevice(true);
  // An entry without a device has nothing further to check and counts as shown.
  if (device == nullptr) return true;
  const auto found = m_stores.devices.find(Key(device->device.deviceId));
  // The address is compared, not just the id. After a reset the former "K1" may still wait to be
  // dropped while a new "K1" is shown; the id is found, but only the new entry matches.
  return found != m_stores.devices.end() && found->second.get() == device;
}

// Guards handles from the interface, which may outlive their entries: a handle without an entry
// and an entry no longer shown both give null.
EntryBase* IntercomDataManager::ShownEntry(qulonglong handle) const {
  EntryBase* entry = EntryBase::FromHandle(handle);
  return entry != nullptr && IsShown(*entry) ? entry : nullptr;
}

// Gives the editable object behind a handle. State machines are asked first, through their own
// model, as they are not among the entries checked by ShownEntry.
TolBaseObject* IntercomDataManager::getObject(qulonglong entry_base_ptr) {
  if (m_stateMachines != nullptr)
    if (AutomationStateMachineEntry* machine = m_stateMachines->EntryFromHandle(entry_base_ptr))
      return machine->GetObject(
          [&]() -> TolBaseObject* { return new AutomationStateMachineObject(*this, *this, machine); });
  EntryBase* entry = ShownEntry(entry_base_ptr);
  if (entry == nullptr) return nullptr;
  switch (entry->GetEntryType()) {
    case EntryType::Device: return static_cast<DeviceEntry*>(entry)->GetObject(*this);
    case EntryType::Abonent: return static_cast<AbonentEntry*>(entry)->GetObject(*this);
    case EntryType::IcomConnection: return static_cast<IcomConnectionEntry*>(entry)->GetObject(*this);
    case EntryType::IcomAbonent: return static_cast<IcomAbonentEntry*>(entry)->GetObject(*this);
    case EntryType::Slot: return static_cast<SlotEntry*>(entry)->GetObject(*this);
    case EntryType::SlotIoNode: return static_cast<SlotIoNodeEntry*>(entry)->GetObject(*this);
    case EntryType::SlotInConnection: return static_cast<SlotInConnectionEntry*>(entry)->GetObject(*this);
    case EntryType::MatrixGroup: return static_cast<MatrixGroupEntry*>(entry)->GetObject(*this);
    default: return nullptr;
  }
}

AutomationStateMachineObject* IntercomDataManager::getEmptyAutomationStateMachineObject() {
  // Made without an entry, for a state machine that does not exist yet.
  auto* object = new AutomationStateMachineObject(*this, *this, nullptr);
  // No entry holds this object, so the script engine is made its owner and deletes it when it is
  // no longer referenced.
  QJSEngine::setObjectOwnership(object, QJSEngine::JavaScriptOwnership);
  return object;
}

QRegularExpression IntercomDataManager::regexIdPattern() const {
  return QRegularExpression(QString::fromStdWString(TolvaneCommon::RegexIdPattern()));
}

// The menus are built for KP412-class panels only (IcomAbonentObject), so that is the rule here too.
QString IntercomDataManager::getJsonStringFromVariant(const QVariant& var) const {
  // Only text comes through: a variant with "abc" gives abc, while a number or a list gives an
  // empty string.
  const QJsonValue value = QJsonValue::fromVariant(var);
  return value.isString() ? value.toString() : QString();
}

bool IntercomDataManager::hasDeviceSpecialAbilitiesMenu(U::DeviceType type) const {
  // The type is looked up before it is converted, so a type without a counterpart in the core
  // gives false.
  return U::DeviceTypeConv.Get().HasBackward(type) &&
         TolvaneCommon::IsDeviceTypeKp412Like(U::DeviceTypeConv.Backward(type));
}

// Refuses abonents of former stores, for which a new object would edit something no longer shown.
AbonentObject* IntercomDataManager::getAbonentObjectFromEntryPtr(qulonglong entry_base_ptr) {
  AbonentEntry* abonent = IntercomBaseEntry::GetAbonent(entry_base_ptr, true);
  return abonent != nullptr && IsShown(*abonent) ? abonent->GetObject(*this) : nullptr;
}

IcomConnectionObject* IntercomDataManager::getIcomConnectionObjectById(const QString& connection_id) {
  if (connection_id.isEmpty()) return nullptr;
  IcomConnectionEntry* connection = GetIcomConnectionEntryById(connection_id);
  return connection != nullptr ? connection->GetObject(*this) : nullptr;
}

bool IntercomDataManager::isMasterProxyTrunkAbonent(qulonglong entry_base_ptr) const {
  const AbonentEntry* abonent = IntercomBaseEntry::GetAbonent(entry_base_ptr, true);
  return abonent != nullptr && IsShown(*abonent) && abonent->isMasterProxyTrunkAbonent();
}

// Checks whether a trunk abonent may be linked to another abonent and, unless check_only is set,
// sends the link. True therefore means either allowed or sent, not that the server has accepted
// it.
bool IntercomDataManager::checkLinkTrunkAbonent(qulonglong trunk_ptr, qulonglong other_ptr, bool check_only) {
  const AbonentEntry* trunk = IntercomBaseEntry::GetAbonent(trunk_ptr, true);
  const AbonentEntry* other = IntercomBaseEntry::GetAbonent(other_ptr, true);
  if (trunk == nullptr || other == nullptr || !IsShown(*trunk) || !IsShown(*other)) return false;
  if (!trunk->isMasterProxyTrunkAbonent()) return false;
  const auto* part = std::get_if<AbonentTrunkSpecific>(&trunk->abonent.config.specific);
  // A trunk abonent that already names a partner is refused; its link has to be emptied first.
  if (part == nullptr || !part->linkedAbonentId.isEmpty()) return false;
  // One trunk links an abonent once.
  for (const AbonentEntry& sibling : trunk->device->abonents) {
    if (&sibling == trunk) continue;
    const auto* linked = std::get_if<AbonentTrunkSpecific>(&sibling.abonent.config.specific);
    if (linked != nullptr && linked->linkedAbonentId == other->abonent.id) return false;
  }
  if (check_only) return true;
  const std::wstring otherId = QtCommon::qToStdWString(other->abonent.id);
  // The function holds otherId by reference, so setApply must call it before this method returns.
  setApply(*trunk, [&otherId](RestApi::Abonent& record) {
    // A fresh trunk part is made in which only the partner's id is set.
    auto& specific = record.ModelSpecific.emplace<RestApi::AbonentTrunkSpecific>();
    specific.LinkedAbonentRef = TolvaneCommon::IntercomAbonentRef{};
    specific.LinkedAbonentRef->Id = otherId;
  });
  return true;
}

// Zero stands for no device. ShownSlot also reads zero as nothing, so the result can be handed on
// without a test.
qulonglong IntercomDataManager::getDeviceEntryPtrById(const QString& device_id) const {
  if (device_id.isEmpty()) return 0;
  const DeviceEntry* device = GetDeviceEntryById(device_id);
  return device != nullptr ? device->Handle() : 0;
}

qulonglong IntercomDataManager::getAbonentEntryPtrById(const QString& abonent_id) const {
  if (abonent_id.isEmpty()) return 0;
  const AbonentEntry* abonent = GetAbonentEntryById(abonent_id);
  return abonent != nullptr ? abonent->Handle() : 0;
}

// Each entry is a map with title and id, ready for a list in QML; abonents without a title show
// their id.
QVariantList IntercomDataManager::getAbonentsThatCanManageDynamicConnections() const {
  QVariantList out;
  for (const DeviceEntry& device : m_stores.list)
    for (const AbonentEntry& abonent : device.abonents)
      if (abonent.abonent.config.canManageDynamicConnections)
        out.append(QVariantMap{{"title", abonent.GetTitleOrId()}, {"id", abonent.abonent.id}});
  return out;
}

bool IntercomDataManager::deviceIdExists(const QString& device_id) const {
  return GetDeviceEntryById(device_id) != nullptr;
}

bool IntercomDataManager::abonentIdExists(const QString& abonent_id) const {
  return GetAbonentEntryById(abonent_id) != nullptr;
}

// Compares with the shown groups only, letter for letter, so "Studio" and "studio" count as
// different names. Connections that are not groups may share the name.
bool IntercomDataManager::groupNameTaken(const QString& name) const {
  for (const IcomConnectionEntry& connection : m_connectionList)
    if (connection.IsGroup() && connection.record.config.name == name) return true;
  return false;
}

// ---- logging

void IntercomDataManager::Log(int level, ErrorType type, const QString& text) const {
  // The debug log may be absent; the interface's error list gets the line in either case.
  if (m_debugLog) {
    // Kept in a variable because the string view passed on only points into it.
    const std::string line = "IntercomDataManager: " + text.toStdString();
    m_debugLog->LogRecord(std::string_view(line), level);
  }
  m_bridge.ShowError(text, type);
}

// Errors are logged at level 0, warnings and notices at level 4; on the interface the three differ
// by their error type.
void IntercomDataManager::LogError(const QString& text) const { Log(0, ErrorType::Error, text); }
void IntercomDataManager::LogWarning(const QString& text) const { Log(4, ErrorType::Warning, text); }
void IntercomDataManager::LogInfo(const QString& text) const { Log(4, ErrorType::Notification, text); }

// ---- custom attributes: the trees around new definitions

void IntercomDataManager::BeginAttributesReset(bool dropEntries) {
  // First half of a change of attribute definitions; EndAttributesReset must follow, as both trees
  // stay in reset until then. With dropEntries the devices and connections go too.
  if (dropEntries) {
    // The device list follows and fills the stores again, with values at the new positions; one
    // built under the former definitions is of no use.
    CancelReset();
    ClearDeviceStores();  // opens the device tree's reset
  } else {
    m_devAboSlotTree->OnBeginResetModel();
  }
  // ClearDeviceStores has closed its own reset of this tree, so it is opened once more here for
  // EndAttributesReset to end.
  m_icomConnectionsTree->OnBeginResetModel();
}

// Ends both resets. The filters are told afterwards, when the trees answer with the new
// definitions again.
void IntercomDataManager::EndAttributesReset(bool filtersStale) {
  m_icomConnectionsTree->OnEndResetModel();
  m_devAboSlotTree->OnEndResetModel();
  if (!filtersStale) return;
  emit m_devAboSlotTree->customAttributesReset();
  emit m_icomConnectionsTree->customAttributesReset();
}

}  // namespace TolVoder::Ui
