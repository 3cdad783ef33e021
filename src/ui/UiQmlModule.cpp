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

// Types whose headers declare them (QML_ELEMENT, QML_UNCREATABLE) but live in the libraries below
// this module, out of its generated registration: the name, creatability and reason are read
// from the header's declaration, so they are written once.
template <class... T>
void RegisterDeclared() {
  qmlRegisterTypesAndRevisions<T...>("voder.gui", 1);
}

// The editable objects live in the data library below this module; QML meets them only as the
// entries hand them out, never by creating one.
void RegisterDataObjects() {
  RegisterDeclared<
      TolBaseObject, TolEditableObject, OpusAudioParametersObject, CompressedPcmAudioParametersObject, PflParams,
      DeviceScreensaverConfigObject, DeviceObject, AbonentObject, AbonentSipProxySpecificObject,
      AbonentDectSpecificObject, AbonentKp404SpecificObject, AbonentKp404SpecificMicObject, AbonentTrunkObject,
      AbonentVirtualSpecificObject, DeviceSipProxyObject, DeviceKp4xxObject, DeviceKp401Object, DeviceKp404Object,
      DeviceKp412Object, DeviceKp432Object, DeviceTrunkObject, DeviceDesktopObject, DevicePandorObject,
      SipNumbersObject, SipProxyStringsObject, SipTransportsObject, IcomConnectionObject, IcomAbonentObject, SlotObject,
      SlotIoNodeObject, SlotInConnectionObject, MatrixGroupObject, AutomationStateMachineObject, TrunkStateObject,
      TrunkDataObject, TrunkDataSideYObject, TrunkDataSideXObject, TrunkStatusObject, TrunkSideStatusObject>();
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
  RegisterDeclared<DevAboSlotTreeModel, IcomConnectionsTreeModel, DeviceAbonentsTableModel,
                   IcomConnectionAbonentsTableModel, BaseSortFilterProxyModel, DevAboSlotSortFilterModel,
                   IcomConnectionsSortFilterModel, AbonentsSortFilterModel>();
  RegisterUncreatable<TolBaseIdentityProxyModel>("TolBaseIdentityProxyModel",
                                                 "TolBaseIdentityProxyModel is a base class.");
  qmlRegisterType<TolRootIndexProxyModel>("voder.gui", 1, 0, "TolRootIndexProxyModel");
  // The metrics sources are the controller's context properties; QML only holds them.
  qmlRegisterAnonymousType<IMetricsSource>("voder.gui", 1);
  qmlRegisterType<MetricsModel>("voder.gui", 1, 0, "MetricsModel");
  qmlRegisterType<MatrixButtonsTableModel>("voder.gui", 1, 0, "MatrixButtonsTableModel");
  qmlRegisterType<RemoteKp4xxProxyModel>("voder.gui", 1, 0, "RemoteKp4xxProxyModel");
  // The logging tab: the controller's four tables, QML's proxies over them.
  RegisterUncreatable<LogTableModel>("LogTableModel", "LogTableModel is a base class.");
  RegisterDeclared<AuditModel, LogsModel, StatisticsModel, SystemLogModel, EventLogQueryServiceUIObjects,
                   EventLogQueryServiceObj, AuditSortModel, LogsSortModel, StatisticsSortModel, SystemLogSortModel,
                   EventLogQuery>();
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
