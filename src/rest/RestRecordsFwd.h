// The records the REST client hands to the brain, declared only: events carry them by shared
// pointer, so the events need nothing of their content.
#pragma once

namespace RestApi {

class Device;
class DeviceState;
class DeviceMetrics;
class User;
class TolIntercomConnection;
class ServerConfig;
class DectConfig;
class ReduParams;
class Group;
class Layout;
class PflParams;
class MixerConfig;
class ServerIntercomConfig;
class TrunkState;
class EventLogQueryServiceConfig;
class MailConfigData;
class AutomationStateMachine;
class InterchannelEchoCancellerConfig;
class DeviceDiagnosticTestsConfig;
class DeviceDiagnosticTestsState;
class DeviceGPIData;
class DeviceGPOData;
class MonitorDeviceConfig;
class SessionInfo;
class SinusDetectorCommonConfig;
class SinusDetectorAbonentState;
class PasswordPolicyConfig;
class UserFilters;
class Notify;
class DeviceChangeRequest;
class DeviceCreateRequest;
class DeviceAudioIoLayout;
class PanelIdentificationRequest;
class MonitorDeviceInfo;
class Abonent;
class OperatorAbonentChangeRequest;
class AbonentCreateRequest;
class AbonentDeleteRequest;
class PasswordChange;
class MailServerData;
class GPIData;
class GPOData;
class TrunkData;

}  // namespace RestApi

namespace TolvaneCommon {

class CustomAttribute;

namespace Automation {
class AutomationCapabilities;
}  // namespace Automation

}  // namespace TolvaneCommon
