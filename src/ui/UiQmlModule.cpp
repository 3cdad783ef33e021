#include "ui/UiQmlModule.h"

#include <QtQml/qqml.h>
#include <mutex>

#include "ui/UiSettingsObjects.h"
#include "ui/automation/AutomationStateMachineModel.h"
#include "ui/automation/GPIOModel.h"
#include "ui/automation/StateMachineEditObject.h"
#include "ui/data/AbonentKindObjects.h"
#include "ui/data/AbonentSipObject.h"
#include "ui/data/AutomationStateMachineObject.h"
#include "ui/data/CodecParamObjects.h"
#include "ui/data/DeviceKindObjects.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/IcomConnectionObject.h"
#include "ui/data/MatrixGroupObject.h"
#include "ui/data/ScreensaverObject.h"
#include "ui/data/SlotObjects.h"
#include "ui/data/UiEnums.h"
#include "ui/diagnostics/DeviceDiagnosticManager.h"
#include "ui/diagnostics/DeviceDiagnosticUiObjects.h"
#include "ui/diagnostics/IMetricsSource.h"
#include "ui/diagnostics/MetricsModel.h"
#include "ui/diagnostics/QualityMeterConfig.h"
#include "ui/logs/AuditModel.h"
#include "ui/logs/EventLogQuery.h"
#include "ui/logs/EventLogQueryServices.h"
#include "ui/logs/LogsModel.h"
#include "ui/logs/StatisticsModel.h"
#include "ui/logs/SystemLogModel.h"
#include "ui/models/AbonentsSortFilterModel.h"
#include "ui/models/BaseSortFilterProxyModel.h"
#include "ui/models/DevAboSlotSortFilterModel.h"
#include "ui/models/DevAboSlotTreeModel.h"
#include "ui/models/DeviceAbonentsTableModel.h"
#include "ui/models/IcomConnectionAbonentsTableModel.h"
#include "ui/models/IcomConnectionsSortFilterModel.h"
#include "ui/models/IcomConnectionsTreeModel.h"
#include "ui/models/TolBaseIdentityProxyModel.h"
#include "ui/models/TolRootIndexProxyModel.h"
#include "ui/operator/MatrixButtonsTableModel.h"
#include "ui/operator/RemoteKp4xxModel.h"
#include "ui/settings/TrunksModel.h"

#include "uicommon/UiQmlModule.h"

// Written by the build from the module's declared types.
void qml_register_types_voder_gui();

namespace TolVoder::Ui {

namespace {

template <class T>
void RegisterUncreatable(const char* name, const char* reason) {
  qmlRegisterUncreatableType<T>("voder.gui", 1, 0, name, QString::fromLatin1(reason));
}

// The editable objects live in the data library below this module; QML meets them only as the
// entries hand them out, never by creating one.
void RegisterDataObjects() {
  RegisterUncreatable<TolBaseObject>("TolBaseObject", "TolBaseObject is an abstract base class.");
  RegisterUncreatable<TolEditableObject>("TolEditableObject", "TolEditableObject is an abstract base class.");
  RegisterUncreatable<OpusAudioParametersObject>("OpusAudioParametersObject",
                                                 "OpusAudioParametersObject is made by its device object.");
  RegisterUncreatable<CompressedPcmAudioParametersObject>(
      "CompressedPcmAudioParametersObject", "CompressedPcmAudioParametersObject is made by its device object.");
  RegisterUncreatable<PflParams>("PflParams", "PflParams belongs to the data manager.");
  RegisterUncreatable<DeviceScreensaverConfigObject>("DeviceScreensaverConfigObject",
                                                     "DeviceScreensaverConfigObject is made by its device object.");
  RegisterUncreatable<DeviceObject>("DeviceObject", "DeviceObject is made by its device entry.");
  RegisterUncreatable<AbonentObject>("AbonentObject", "AbonentObject is made by its abonent entry.");
  RegisterUncreatable<AbonentSipProxySpecificObject>("AbonentSipProxySpecificObject",
                                                     "AbonentSipProxySpecificObject is made by its abonent entry.");
  RegisterUncreatable<AbonentDectSpecificObject>("AbonentDectSpecificObject",
                                                 "AbonentDectSpecificObject is made by its abonent entry.");
  RegisterUncreatable<AbonentKp404SpecificObject>("AbonentKp404SpecificObject",
                                                  "AbonentKp404SpecificObject is made by its abonent entry.");
  RegisterUncreatable<AbonentKp404SpecificMicObject>("AbonentKp404SpecificMicObject",
                                                     "AbonentKp404SpecificMicObject is made by its abonent entry.");
  RegisterUncreatable<AbonentTrunkObject>("AbonentTrunkObject", "AbonentTrunkObject is made by its abonent entry.");
  RegisterUncreatable<AbonentVirtualSpecificObject>("AbonentVirtualSpecificObject",
                                                    "AbonentVirtualSpecificObject is made by its abonent entry.");
  RegisterUncreatable<DeviceSipProxyObject>("DeviceSipProxyObject",
                                            "DeviceSipProxyObject is made by its device entry.");
  RegisterUncreatable<DeviceKp4xxObject>("DeviceKp4xxObject", "DeviceKp4xxObject is made by its device entry.");
  RegisterUncreatable<DeviceKp401Object>("DeviceKp401Object", "DeviceKp401Object is made by its device entry.");
  RegisterUncreatable<DeviceKp404Object>("DeviceKp404Object", "DeviceKp404Object is made by its device entry.");
  RegisterUncreatable<DeviceKp412Object>("DeviceKp412Object", "DeviceKp412Object is made by its device entry.");
  RegisterUncreatable<DeviceKp432Object>("DeviceKp432Object", "DeviceKp432Object is made by its device entry.");
  RegisterUncreatable<DeviceTrunkObject>("DeviceTrunkObject", "DeviceTrunkObject is made by its device entry.");
  RegisterUncreatable<DeviceDesktopObject>("DeviceDesktopObject", "DeviceDesktopObject is made by its device entry.");
  RegisterUncreatable<DevicePandorObject>("DevicePandorObject", "DevicePandorObject is made by its device entry.");
  RegisterUncreatable<SipNumbersObject>("SipNumbersObject", "SipNumbersObject is made by its owner.");
  RegisterUncreatable<SipProxyStringsObject>("SipProxyStringsObject", "SipProxyStringsObject is made by its owner.");
  RegisterUncreatable<SipTransportsObject>("SipTransportsObject", "SipTransportsObject is made by its owner.");
  RegisterUncreatable<IcomConnectionObject>("IcomConnectionObject",
                                            "IcomConnectionObject is made by its connection entry.");
  RegisterUncreatable<IcomAbonentObject>("IcomAbonentObject", "IcomAbonentObject is made by its member entry.");
  RegisterUncreatable<SlotObject>("SlotObject", "SlotObject is made by its slot entry.");
  RegisterUncreatable<SlotIoNodeObject>("SlotIoNodeObject", "SlotIoNodeObject is made by its node entry.");
  RegisterUncreatable<SlotInConnectionObject>("SlotInConnectionObject", "SlotInConnectionObject is made by its entry.");
  RegisterUncreatable<MatrixGroupObject>("MatrixGroupObject", "MatrixGroupObject is made by its group entry.");
  RegisterUncreatable<AutomationStateMachineObject>("AutomationStateMachineObject",
                                                    "AutomationStateMachineObject is made by its state machine entry.");
  RegisterUncreatable<TrunkStateObject>("TrunkStateObject", "TrunkStateObject is made by the trunks model.");
  RegisterUncreatable<TrunkDataObject>("TrunkDataObject", "TrunkDataObject is made by its trunk object.");
  RegisterUncreatable<TrunkDataSideYObject>("TrunkDataSideYObject",
                                            "TrunkDataSideYObject is made by its trunk object.");
  RegisterUncreatable<TrunkDataSideXObject>("TrunkDataSideXObject",
                                            "TrunkDataSideXObject is made by its trunk object.");
  RegisterUncreatable<TrunkStatusObject>("TrunkStatusObject", "TrunkStatusObject is made by its trunk object.");
  RegisterUncreatable<TrunkSideStatusObject>("TrunkSideStatusObject",
                                             "TrunkSideStatusObject is made by its trunk object.");
  qRegisterMetaType<TrunkData>();
  // The bridge owns the one the pages edit; QML may make its own.
  qmlRegisterType<MixerConfig>("voder.gui", 1, 0, "MixerConfig");
}

// The models library sits below this module too: the two trees belong to the data manager and
// reach QML as its context properties; the proxies and tables are declared in QML over them.
// The console's enumerations live in the data library, out of the module's declared types: QML
// reaches them as Enums only through this registration.
void RegisterEnums() {
  qmlRegisterUncreatableMetaObject(TolVoder::Ui::staticMetaObject, "voder.gui", 1, 0, "Enums",
                                   QStringLiteral("Enums holds enumerations only."));
  namespace D = Diagnostic;
  qmlRegisterUncreatableMetaObject(D::staticMetaObject, "voder.gui", 1, 0, "DiagnosticEnums",
                                   QStringLiteral("DiagnosticEnums holds enumerations only."));
  // Methods, signals, properties and roles of the diagnostics carry them.
  qRegisterMetaType<D::ETestType>();
  qRegisterMetaType<D::ETestState>();
  qRegisterMetaType<D::EDeviceDiagnosticState>();
  qRegisterMetaType<D::SinusDetectorModelRole>();
  qRegisterMetaType<D::SinusDetectorVisualType>();
  qRegisterMetaType<D::ESinusDetectorCheckState>();
}

// The device tests: the controller's manager and the quality-meter settings it owns.
void RegisterDiagnostics() {
  RegisterUncreatable<Diagnostic::DeviceDiagnosticManager>("DeviceDiagnosticManager",
                                                           "DeviceDiagnosticManager belongs to the controller.");
  RegisterUncreatable<Diagnostic::QualityMeterConfig>("QualityMeterConfig", "");
  // The test objects come from the manager's getTestObject only.
  const char* made = "Test objects come from getTestObject.";
  RegisterUncreatable<Diagnostic::CommonTestObject>("CommonTestObject", made);
  RegisterUncreatable<Diagnostic::FilePlayTestObject>("FilePlayTestObject", made);
  RegisterUncreatable<Diagnostic::CommutationInOutTestObject>("CommutationInOutTestObject", made);
  RegisterUncreatable<Diagnostic::TruePeakAndThdNTestHeaderObject>("TruePeakAndThdNTestHeaderObject", made);
  RegisterUncreatable<Diagnostic::ExternalGenThdNTestObject>("ExternalGenThdNTestObject", made);
  RegisterUncreatable<Diagnostic::SelfGenThdNTestObject>("SelfGenThdNTestObject", made);
  RegisterUncreatable<Diagnostic::TruePeakAndThdNLeftRightTestObject>("TruePeakAndThdNLeftRightTestObject", made);
  RegisterUncreatable<Diagnostic::TruePeakAndThdNForAbonentsTestObject>("TruePeakAndThdNForAbonentsTestObject", made);
  RegisterUncreatable<Diagnostic::GPIOTestObject>("GPIOTestObject", made);
  RegisterUncreatable<Diagnostic::FrequencyResponseTestObject>("FrequencyResponseTestObject", made);
}

void RegisterModels() {
  RegisterUncreatable<DevAboSlotTreeModel>("DevAboSlotTreeModel", "the data manager's device tree");
  RegisterUncreatable<IcomConnectionsTreeModel>("IcomConnectionsTreeModel", "the data manager's connections tree");
  RegisterUncreatable<TolBaseIdentityProxyModel>("TolBaseIdentityProxyModel",
                                                 "TolBaseIdentityProxyModel is a base class.");
  qmlRegisterType<TolRootIndexProxyModel>("voder.gui", 1, 0, "TolRootIndexProxyModel");
  qmlRegisterType<DeviceAbonentsTableModel>("voder.gui", 1, 0, "DeviceAbonentsTableModel");
  qmlRegisterType<IcomConnectionAbonentsTableModel>("voder.gui", 1, 0, "IcomConnectionAbonentsTableModel");
  qmlRegisterType<BaseSortFilterProxyModel>("voder.gui", 1, 0, "BaseSortFilterProxyModel");
  qmlRegisterType<DevAboSlotSortFilterModel>("voder.gui", 1, 0, "DevAboSlotSortFilterModel");
  qmlRegisterType<IcomConnectionsSortFilterModel>("voder.gui", 1, 0, "IcomConnectionsSortFilterModel");
  qmlRegisterType<AbonentsSortFilterModel>("voder.gui", 1, 0, "AbonentsSortFilterModel");
  // The metrics sources are the controller's context properties; QML only holds them.
  qmlRegisterAnonymousType<IMetricsSource>("voder.gui", 1);
  qmlRegisterType<MetricsModel>("voder.gui", 1, 0, "MetricsModel");
  qmlRegisterType<MatrixButtonsTableModel>("voder.gui", 1, 0, "MatrixButtonsTableModel");
  qmlRegisterType<RemoteKp4xxProxyModel>("voder.gui", 1, 0, "RemoteKp4xxProxyModel");
  // The logging tab: the controller's four tables, QML's proxies over them.
  RegisterUncreatable<LogTableModel>("LogTableModel", "LogTableModel is a base class.");
  RegisterUncreatable<AuditModel>("AuditModel", "");
  RegisterUncreatable<LogsModel>("LogsModel", "");
  RegisterUncreatable<StatisticsModel>("StatisticsModel", "");
  RegisterUncreatable<SystemLogModel>("SystemLogModel", "");
  RegisterUncreatable<EventLogQueryServiceUIObjects>("EventLogQueryServiceUIObjects", "");
  RegisterUncreatable<EventLogQueryServiceObj>("EventLogQueryServiceObj", "");
  qmlRegisterType<AuditSortModel>("voder.gui", 1, 0, "AuditSortModel");
  qmlRegisterType<LogsSortModel>("voder.gui", 1, 0, "LogsSortModel");
  qmlRegisterType<StatisticsSortModel>("voder.gui", 1, 0, "StatisticsSortModel");
  qmlRegisterType<SystemLogSortModel>("voder.gui", 1, 0, "SystemLogSortModel");
  qmlRegisterType<EventLogQuery>("voder.gui", 1, 0, "EventLogQuery");
  // The automation tab: the controller's state-machine table, the data manager's GPIO table and
  // the field editor the machines' objects make; QML's view over the GPIO table.
  RegisterUncreatable<AutomationStateMachineModel>("AutomationStateMachineModel", "");
  RegisterUncreatable<GPIOModel>("GPIOModel", "GPIOModel belongs to the data manager.");
  RegisterUncreatable<StateMachineEditObject>("StateMachineEditObject",
                                              "StateMachineEditObject is an abstract base class.");
  qmlRegisterType<GPIOSortFilterModel>("voder.gui", 1, 0, "GPIOSortFilterModel");
  RegisterStateMachineEditObjectFactory();
}

}  // namespace

void PrepareQmlEngine(QQmlEngine& engine) {
  TolvaneCommon::Ui::PrepareQmlEngine(engine);
  static std::once_flag once;
  std::call_once(once, [] {
    qml_register_types_voder_gui();
    RegisterEnums();
    RegisterDataObjects();
    RegisterModels();
    RegisterDiagnostics();
  });
}

}  // namespace TolVoder::Ui
