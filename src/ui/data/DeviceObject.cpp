/*
 * Backs an editable view of one device: it keeps a working copy of the device's settings beside
 * the entry that mirrors the server record. Read-only getters take their values from the entry,
 * while setters write to the copy and signal the change. A comparison of copy and entry drives the
 * modified flag, the reset methods put entry values back into the copy, and applyChangesTo writes
 * the differing fields into a REST config. Codec parameter editors work directly on the copy's
 * variant, so they have to be dropped or rebuilt when that variant takes another kind. Once the
 * object is invalid, getters of entry data return neutral values and resets from the entry do
 * nothing.
 */
#include "ui/data/DeviceObject.h"

#include <QJSEngine>
#include <QPointer>

#include "intercom/AudioIoMode.h"
#include "intercom/DeviceTypeRules.h"
#include "mediatypes/CompressedPcmAudioCodecParameters.h"
#include "mediatypes/OpusAudioCodecParameters.h"
#include "rest/DeviceConfig.h"
#include "rest/DeviceRequests.h"
#include "rest/IRestClient.h"
#include "rtp/RtpParamsRules.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/StoredValue.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiValidator.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;

namespace {

// Gives a pointer into the variant itself, or null when it holds another alternative, so the
// result must not outlive params.
template <class T>
const T* Held(const CodecParametersVariant& params) {
  return std::get_if<T>(&params);
}

}  // namespace

DeviceObject::DeviceObject(IUiDataEditor& editor, const DeviceEntry& entry)
    : TolEditableObject(editor),
      m_entry(entry),
      m_copy(entry.device),
      m_customAttributes(std::make_unique<QStringListModel>()),
      m_customAttributeItems(editor.GetDeviceCustomAttributes()) {
  // A parentless QObject handed to QML may otherwise be taken over by the JavaScript engine and
  // deleted by its garbage collector, while the unique_ptr still owns it.
  QJSEngine::setObjectOwnership(m_customAttributes.get(), QJSEngine::CppOwnership);
  m_customAttributes->setStringList(entry.customAttributeValues);
  // dataChanged comes from edits of single rows. setStringList resets the model instead, so
  // loading or resetting the list does not run checkModified through this connection.
  connect(m_customAttributes.get(), &QAbstractItemModel::dataChanged, this, &DeviceObject::checkModified);
  // An editor is built here when the codec type and the held variant alternative agree. With OPUS
  // selected but empty parameters, m_opus stays null until defaults are generated.
  if (m_copy.audioCodecType == AudioCodecType::OPUS)
    if (auto* opus = std::get_if<OpusAudioCodecParameters>(&m_copy.codecParameters))
      initOpusAudioCodecParameters(*opus);
  if (m_copy.audioCodecType == AudioCodecType::CompressedPCM)
    if (auto* pcm = std::get_if<CompressedPcmAudioCodecParameters>(&m_copy.codecParameters))
      initCompressedPcmParams(*pcm);
}

// The editors work on m_copy.codecParameters by reference, so they are destroyed here, while the
// copy is certainly alive, whatever the order in which the members are declared.
DeviceObject::~DeviceObject() {
  m_pcm.reset();
  m_opus.reset();
}

// The resets and applyChangesTo go through this pointer: a null result means the object is no
// longer valid and the entry must not be read.
const Device* DeviceObject::Record() const { return valid() ? &m_entry.device : nullptr; }

// An invalid object is mapped through DeviceType::None, so the rule lookups that take a core type
// get a defined value without touching the entry.
Tolvane::Core::DeviceType DeviceObject::CoreType() const {
  return DeviceTypeConv.Backward(valid() ? m_entry.device.deviceType : DeviceType::None);
}

QStringList DeviceObject::EntryCustomAttributes() const {
  return valid() ? m_entry.customAttributeValues : QStringList();
}

// The getters below that read the entry test valid() first and fall back to 0, false, an empty
// string or a similar neutral value, so a binding that is evaluated after invalidation does not
// reach the entry.
quint64 DeviceObject::entryPtr() const { return valid() ? m_entry.Handle() : 0; }
QString DeviceObject::id() const { return valid() ? m_entry.device.deviceId : QString(); }

bool DeviceObject::isKp4xx() const { return valid() && m_entry.isKp4xx; }
// Narrower than isKp4xx: selector devices belong to the family but are left out here, by the
// shared device type rule.
bool DeviceObject::isKp4xxManaged() const {
  return valid() && m_entry.isKp4xx && !TolvaneCommon::IsSelectorDevice(CoreType());
}
// Within the family, KP403 is the one type treated as having no screen.
bool DeviceObject::isKp4xxWithScreen() const {
  return valid() && m_entry.isKp4xx && m_entry.device.deviceType != DeviceType::KP403;
}
bool DeviceObject::isKp412Like() const { return valid() && m_entry.isKp412Like; }
bool DeviceObject::alwaysOneAbonent() const { return valid() && m_entry.alwaysOneAbonent; }
bool DeviceObject::isGatewayDevice() const { return valid() && m_entry.isGateway; }
bool DeviceObject::isServiceDevice() const { return valid() && m_entry.isServiceDevice; }
bool DeviceObject::isKp4xxDeviceEmulator() const { return valid() && m_entry.isKp4xxEmulator; }
bool DeviceObject::canSetPageNames() const { return valid() && m_entry.canSetPageNames; }
DeviceType DeviceObject::deviceType() const { return valid() ? m_entry.device.deviceType : DeviceType::None; }
quint32 DeviceObject::audioIoCount() const { return valid() ? m_entry.device.audioIoCount : 0; }
QString DeviceObject::errorMsg() const { return valid() ? m_entry.device.errorMsg : QString(); }
DeviceObject::ConnectionState DeviceObject::connectionState() const {
  return valid() ? m_entry.state.connectionState : ConnectionState::NotConfigured;
}
DeviceObject::ConnectionState DeviceObject::connectionStateA1() const {
  return valid() ? m_entry.state.connectionStateA1 : ConnectionState::NotConfigured;
}
DeviceObject::ConnectionState DeviceObject::connectionStateA2() const {
  return valid() ? m_entry.state.connectionStateA2 : ConnectionState::NotConfigured;
}
DeviceObject::ConnectionState DeviceObject::connectionStateB1() const {
  return valid() ? m_entry.state.connectionStateB1 : ConnectionState::NotConfigured;
}
DeviceObject::ConnectionState DeviceObject::connectionStateB2() const {
  return valid() ? m_entry.state.connectionStateB2 : ConnectionState::NotConfigured;
}
QString DeviceObject::ipAddr() const { return valid() ? m_entry.state.ipAddr : QString(); }
QString DeviceObject::ipAddr2() const { return valid() ? m_entry.state.ipAddr2 : QString(); }
int DeviceObject::serverRtpPort() const { return valid() ? m_entry.state.serverRtpPort : 0; }
QString DeviceObject::buildVersion() const { return valid() ? m_entry.device.version.buildVersion : QString(); }
QString DeviceObject::buildDate() const { return valid() ? m_entry.device.version.buildDate : QString(); }
QString DeviceObject::hardwareFirmware() const { return valid() ? m_entry.device.version.hardwareFirmware : QString(); }
QString DeviceObject::frontPanelFirmware() const {
  return valid() ? m_entry.device.version.frontPanelFirmware : QString();
}
qulonglong DeviceObject::abonentsCount() const { return valid() ? m_entry.abonents.size() : 0; }
bool DeviceObject::enabledOnServer() const { return valid() && m_entry.device.enabled; }
quint32 DeviceObject::rtpQueueLengthMax() const {
  return valid() ? TolvaneCommon::GetMaxRtpQueueLengthByDeviceType(CoreType()) : 0;
}
// No valid() test is needed, since the values come from the active server configuration. For an
// invalid object CoreType() supplies the None type as the key.
quint32 DeviceObject::defRecvDelay() const {
  return Editor().ActiveServerConfig().ResolveRtpQueueParams(CoreType()).RecvDelay;
}
quint32 DeviceObject::defRecvDelayMax() const {
  return Editor().ActiveServerConfig().ResolveRtpQueueParams(CoreType()).RecvDelayMax;
}
// Acts through the editor on the entry at once. The copy and the modified flag are not involved,
// so resetChanges cannot undo it.
void DeviceObject::ResetChannelGains(bool speaker) const {
  if (!valid()) return;
  if (speaker) Editor().ResetChannelSpeakerGain(m_entry);
  else Editor().ResetChannelMicGain(m_entry);
}
// Also the fallback frame length in rtpAudioDataLength and the lower bound that applyChangesTo
// enforces for codecs with parameters.
quint32 DeviceObject::rtpAudioDataLengthMin() const {
  return valid() ? TolvaneCommon::GetMinRtpAudioDataLengthByDeviceType(CoreType()) : 0;
}
quint32 DeviceObject::rtpAudioDataLengthMax() const {
  return valid() ? TolvaneCommon::GetMaxRtpAudioDataLengthByDeviceType(CoreType()) : 0;
}

// The codec type is taken from the copy but the parameters from the entry. If the entry holds Opus
// parameters and the user has just chosen CompressedPCM, the lookup finds no matching alternative
// and the minimum for the device type is returned. Codecs without parameters use the plain length
// in the copy. An invalid object gives 1, not 0.
quint32 DeviceObject::rtpAudioDataLength() const {
  if (!valid()) return 1;
  const CodecParametersVariant& stored = m_entry.device.codecParameters;
  if (m_copy.audioCodecType == AudioCodecType::OPUS) {
    const auto* opus = Held<OpusAudioCodecParameters>(stored);
    return opus ? static_cast<quint32>(opus->frameSize) : rtpAudioDataLengthMin();
  }
  if (m_copy.audioCodecType == AudioCodecType::CompressedPCM) {
    const auto* pcm = Held<CompressedPcmAudioCodecParameters>(stored);
    return pcm ? pcm->frameLengthMs : rtpAudioDataLengthMin();
  }
  return m_copy.rtpAudioDataLength;
}

// The copy keeps the core enum of the queue parameters, so the value is converted on reading here
// and back again in doSetStretchBufferType.
StretchBufferType DeviceObject::stretchBufferType() const {
  return StretchBufferTypeConv.Forward(m_copy.rtpQueueParams.StretchBufferParams.Type);
}

// Defined for exactly one abonent: with none, or with two, there is no single id to give and the
// result is empty.
QString DeviceObject::abonentId() const {
  return valid() && m_entry.abonents.size() == 1 ? m_entry.abonents.front().abonent.id : QString();
}
QString DeviceObject::deviceConnectionTime() const {
  return DeviceConfig::ConvertTotalMillisecondsTimeToDateTimeStr(m_copy.deviceConnectionTime);
}
// While the device is connected a disconnect time would be that of an earlier session, so a
// placeholder is shown instead. The connection state is read from the entry, the time from the
// copy.
QString DeviceObject::deviceDisconnectTime() const {
  if (valid() && m_entry.state.connectionState == ConnectionState::Connected) return QStringLiteral("---");
  return DeviceConfig::ConvertTotalMillisecondsTimeToDateTimeStr(m_copy.deviceDisconnectTime);
}
qint32 DeviceObject::kp4xxBoardRevision() const { return valid() ? m_entry.device.kp4xxBoardRevision : 0; }
QString DeviceObject::macAddr() const { return valid() ? m_entry.state.macAddr : QString(); }
QString DeviceObject::macAddr2() const { return valid() ? m_entry.state.macAddr2 : QString(); }
ETestMode DeviceObject::testModeAboAggregated() const {
  return valid() ? m_entry.device.testModeAboAggregated : ETestMode{};
}
PflType DeviceObject::pflTypeAboAggregated() const { return valid() ? m_entry.device.pflTypeAboAggregated : PflType{}; }
bool DeviceObject::anyAbonentControlled() const { return valid() && m_entry.device.anyAbonentControlled; }
// 0 means that the copy's codec parameters equal the generated defaults, 1 anything else. A codec
// other than OPUS and CompressedPCM gives 1, because checkDefaultAudioCodecParameters returns
// false for it.
int DeviceObject::rtpAudioCodecPreset() const {
  return checkDefaultAudioCodecParameters(m_copy.audioCodecType) ? 0 : 1;
}
// The text is that of the first abonent and is given for devices that are bound to a single one.
// For others no one abonent could stand for the device.
QString DeviceObject::vuText() const {
  if (!valid()) return QString();
  if (!m_entry.alwaysOneAbonent || m_entry.abonents.empty()) return QStringLiteral("");
  return m_entry.abonents.front().GetVuText();
}
bool DeviceObject::kp4xxRemoteControlled() const { return valid() && m_entry.device.kp4xxRemoteControlled; }
Diagnostic::EDeviceDiagnosticState DeviceObject::diagnosticState() const {
  return valid() ? m_entry.device.diagnosticState : Diagnostic::EDeviceDiagnosticState{};
}

// Common path of the doSet methods. The bool result is passed to Checked by the public setters,
// while the resets drop it and so do not go through Checked for every field.
template <class T>
bool DeviceObject::Store(T& field, const T& value, Signal signal) {
  return detail::StoreAndEmit(this, field, value, signal);
}

// Line breaks are removed before the comparison, so a value that differs from the held title in
// nothing else counts as the same title.
bool DeviceObject::doSetTitle(const QString& value) {
  return Store(m_copy.title, QtCommon::removeLineBreaks(value), &DeviceObject::titleChanged);
}
bool DeviceObject::doSetComment(const QString& value) {
  return Store(m_copy.comment, QtCommon::removeLineBreaks(value), &DeviceObject::commentChanged);
}
bool DeviceObject::doSetEnabled(bool value) { return Store(m_copy.enabled, value, &DeviceObject::enabledChanged); }

// Only with the device's own queue parameters; the raw value is compared, the valid one stored.
bool DeviceObject::doSetRecvDelayMax(quint32 value) {
  if (!valid() || !m_copy.useOwnRtpQueueParams || m_copy.rtpQueueParams.RecvDelayMax == value) return false;
  m_copy.rtpQueueParams.RecvDelayMax = Validator::getValidRtpRecvDelayMax(deviceType(), value);
  emit recvDelayMaxChanged();
  return true;
}
// Follows doSetRecvDelayMax, including the comparison with the raw value. If validation turned 500
// into 100 while the copy already held 100, the call would still signal and return true, which
// lets an input field that shows 500 refresh itself.
bool DeviceObject::doSetRecvDelay(quint32 value) {
  if (!valid() || !m_copy.useOwnRtpQueueParams || m_copy.rtpQueueParams.RecvDelay == value) return false;
  m_copy.rtpQueueParams.RecvDelay = Validator::getValidRtpRecvDelay(deviceType(), value);
  emit recvDelayChanged();
  return true;
}
bool DeviceObject::doSetRtpAudioDataLength(quint32 value) {
  return Store(m_copy.rtpAudioDataLength, value, &DeviceObject::rtpAudioDataLengthChanged);
}
bool DeviceObject::doSetSignalDeactivationCount(int value) {
  // A negative count cannot be stored; it reads as none.
  return Store(m_copy.voxThresholds.signalDeactivationCount, static_cast<std::uint32_t>(std::max(value, 0)),
               &DeviceObject::signalDeactivationCountChanged);
}
bool DeviceObject::doSetSignalActivationLevel(float value) {
  return Store(m_copy.voxThresholds.signalActivationLevel, value, &DeviceObject::signalActivationLevelChanged);
}
bool DeviceObject::doSetSignalDeactivationLevel(float value) {
  return Store(m_copy.voxThresholds.signalDeactivationLevel, value, &DeviceObject::signalDeactivationLevelChanged);
}
// Gates doSetRecvDelay and doSetRecvDelayMax, which refuse values while the copy's flag is false.
// A caller that sets all three has to turn this on first.
bool DeviceObject::doSetUseOwnRtpQueueParams(bool value) {
  return Store(m_copy.useOwnRtpQueueParams, value, &DeviceObject::useOwnRtpQueueParamsChanged);
}
bool DeviceObject::doSetStreamingProtocol(StreamingProtocol value) {
  return Store(m_copy.streamingProtocol, value, &DeviceObject::streamingProtocolChanged);
}
bool DeviceObject::doSetStretchBufferType(StretchBufferType value) {
  return Store(m_copy.rtpQueueParams.StretchBufferParams.Type, StretchBufferTypeConv.Backward(value),
               &DeviceObject::stretchBufferTypeChanged);
}
// Changes the type alone. The parameters in the copy and their editors stay as they are until
// generateDefaultAudioCodecParameters or resetAudioCodecParameters replaces them.
bool DeviceObject::doSetAudioCodecType(AudioCodecType value) {
  return Store(m_copy.audioCodecType, value, &DeviceObject::audioCodecTypeChanged);
}
bool DeviceObject::doSetSyncEnabled(bool value) {
  return Store(m_copy.syncEnabled, value, &DeviceObject::syncEnabledChanged);
}
bool DeviceObject::doSetSyncPtpEnabled(bool value) {
  return Store(m_copy.syncPtpEnabled, value, &DeviceObject::syncPtpEnabledChanged);
}
bool DeviceObject::doSetSyncResamplerType(AudioResamplerType value) {
  return Store(m_copy.syncResamplerType, value, &DeviceObject::syncResamplerTypeChanged);
}
bool DeviceObject::doSetRtpSyncProtocolVersion(quint32 value) {
  return Store(m_copy.rtpSyncProtocolVersion, value, &DeviceObject::rtpSyncProtocolVersionChanged);
}
bool DeviceObject::doSetEnableDBLoggingGpio(bool value) {
  return Store(m_copy.enableDBLoggingGpio, value, &DeviceObject::enableDBLoggingGpioChanged);
}

// The public setters wrap the doSet methods in Checked. Code in this class that restores values
// calls doSet or Store directly, and settles the modified flag itself.
void DeviceObject::setTitle(const QString& value) { Checked(doSetTitle(value)); }
void DeviceObject::setComment(const QString& value) { Checked(doSetComment(value)); }
void DeviceObject::setEnabled(bool value) { Checked(doSetEnabled(value)); }
void DeviceObject::setRecvDelayMax(quint32 value) { Checked(doSetRecvDelayMax(value)); }
void DeviceObject::setRecvDelay(quint32 value) { Checked(doSetRecvDelay(value)); }
void DeviceObject::setRtpAudioDataLength(quint32 value) { Checked(doSetRtpAudioDataLength(value)); }
void DeviceObject::setSignalDeactivationCount(int value) { Checked(doSetSignalDeactivationCount(value)); }
void DeviceObject::setSignalActivationLevel(float value) { Checked(doSetSignalActivationLevel(value)); }
void DeviceObject::setSignalDeactivationLevel(float value) { Checked(doSetSignalDeactivationLevel(value)); }
void DeviceObject::setUseOwnRtpQueueParams(bool value) { Checked(doSetUseOwnRtpQueueParams(value)); }
void DeviceObject::setStreamingProtocol(StreamingProtocol value) { Checked(doSetStreamingProtocol(value)); }
void DeviceObject::setStretchBufferType(StretchBufferType value) { Checked(doSetStretchBufferType(value)); }
void DeviceObject::setAudioCodecType(AudioCodecType value) { Checked(doSetAudioCodecType(value)); }
void DeviceObject::setSyncEnabled(bool value) { Checked(doSetSyncEnabled(value)); }
void DeviceObject::setSyncPtpEnabled(bool value) { Checked(doSetSyncPtpEnabled(value)); }
void DeviceObject::setSyncResamplerType(AudioResamplerType value) { Checked(doSetSyncResamplerType(value)); }
void DeviceObject::setEnableDBLoggingGpio(bool value) { Checked(doSetEnableDBLoggingGpio(value)); }

// The resets store the entry's value directly: a title held with line breaks by the server is
// shown as it is.
void DeviceObject::resetTitle() {
  if (const Device* record = Record()) Store(m_copy.title, record->title, &DeviceObject::titleChanged);
}
void DeviceObject::resetComment() {
  if (const Device* record = Record()) Store(m_copy.comment, record->comment, &DeviceObject::commentChanged);
}
// enabledOnServer reads the entry, so no write to the copy can announce it. Its signal is sent
// from here even when the copy's flag already agreed with the entry.
void DeviceObject::resetEnabled() {
  const Device* record = Record();
  if (!record) return;
  Store(m_copy.enabled, record->enabled, &DeviceObject::enabledChanged);
  emit enabledOnServerChanged();
}
void DeviceObject::resetRecvDelayMax() {
  if (const Device* record = Record()) doSetRecvDelayMax(record->rtpQueueParams.RecvDelayMax);
}
void DeviceObject::resetRecvDelay() {
  if (const Device* record = Record()) doSetRecvDelay(record->rtpQueueParams.RecvDelay);
}
void DeviceObject::resetRtpAudioDataLength() {
  if (const Device* record = Record()) doSetRtpAudioDataLength(record->rtpAudioDataLength);
}
// The stored count is unsigned and goes straight to Store. Passed through the int parameter of
// doSetSignalDeactivationCount, a count above 2147483647 could arrive as negative and be cut to 0.
void DeviceObject::resetSignalDeactivationCount() {
  if (const Device* record = Record())
    Store(m_copy.voxThresholds.signalDeactivationCount, record->voxThresholds.signalDeactivationCount,
          &DeviceObject::signalDeactivationCountChanged);
}
void DeviceObject::resetSignalActivationLevel() {
  if (const Device* record = Record()) doSetSignalActivationLevel(record->voxThresholds.signalActivationLevel);
}
void DeviceObject::resetSignalDeactivationLevel() {
  if (const Device* record = Record()) doSetSignalDeactivationLevel(record->voxThresholds.signalDeactivationLevel);
}
void DeviceObject::resetUseOwnRtpQueueParams() {
  if (const Device* record = Record()) doSetUseOwnRtpQueueParams(record->useOwnRtpQueueParams);
}
void DeviceObject::resetStreamingProtocol() {
  if (const Device* record = Record()) doSetStreamingProtocol(record->streamingProtocol);
}
void DeviceObject::resetStretchBufferType() {
  if (const Device* record = Record())
    doSetStretchBufferType(StretchBufferTypeConv.Forward(record->rtpQueueParams.StretchBufferParams.Type));
}
// Copied and signalled without a comparison, as are the two time resets below, so handlers run
// even when the value is the same.
void DeviceObject::resetProtocolVersion() {
  const Device* record = Record();
  if (!record) return;
  m_copy.protocolVersion = record->protocolVersion;
  emit protocolVersionChanged();
}
void DeviceObject::resetAudioCodecType() {
  if (const Device* record = Record()) doSetAudioCodecType(record->audioCodecType);
}
void DeviceObject::resetSyncEnabled() {
  if (const Device* record = Record()) doSetSyncEnabled(record->syncEnabled);
}
void DeviceObject::resetSyncPtpEnabled() {
  if (const Device* record = Record()) doSetSyncPtpEnabled(record->syncPtpEnabled);
}
void DeviceObject::resetSyncResamplerType() {
  if (const Device* record = Record()) doSetSyncResamplerType(record->syncResamplerType);
}
void DeviceObject::resetRtpSyncProtocolVersion() {
  if (const Device* record = Record()) doSetRtpSyncProtocolVersion(record->rtpSyncProtocolVersion);
}
void DeviceObject::resetEnableDBLoggingGpio() {
  if (const Device* record = Record()) doSetEnableDBLoggingGpio(record->enableDBLoggingGpio);
}
// The uptime is derived from the copy's times, so it has to be worked out again after either of
// them is replaced. The new time must be in the copy before that call.
void DeviceObject::resetDeviceConnectionTime() {
  const Device* record = Record();
  if (!record) return;
  m_copy.deviceConnectionTime = record->deviceConnectionTime;
  emit deviceConnectionTimeChanged();
  resetDeviceUptime();
}
void DeviceObject::resetDeviceDisconnectTime() {
  const Device* record = Record();
  if (!record) return;
  m_copy.deviceDisconnectTime = record->deviceDisconnectTime;
  emit deviceDisconnectTimeChanged();
  resetDeviceUptime();
}
// Works on the copy alone and therefore needs no valid() test.
void DeviceObject::resetDeviceUptime() {
  m_copy.UpdateDeviceUptime();
  emit deviceUptimeChanged();
}
// Replaces the whole list and thereby resets the model, so views rebuild their rows.
void DeviceObject::resetCustomAttributes() {
  if (valid()) m_customAttributes->setStringList(m_entry.customAttributeValues);
}
void DeviceObject::resetCustomAttributeValues(const QStringList& before) {
  if (valid()) ResetCustomAttributeValues(*m_customAttributes, before, m_entry.customAttributeValues);
}

const DeviceSpecific* DeviceObject::StoredSpecific() const { return valid() ? &m_entry.device.specific : nullptr; }

// The kind of a device is the alternative its specific variant holds. If the entry has moved to
// index 2 while the copy still holds index 1, the two can no longer be compared or applied field
// by field, so the object is made invalid. Callers must stop on false. SetValid can run handlers,
// which is why valid() is asked again for the result.
bool DeviceObject::CheckKind() {
  if (valid() && m_entry.device.specific.index() != m_copy.specific.index()) SetValid(false, false);
  return valid();
}

// The kind check has to come before the assignment: afterwards both variants would hold the same
// alternative and a changed kind could no longer be noticed.
void DeviceObject::ReloadSpecific() {
  if (!CheckKind()) return;
  m_copy.specific = m_entry.device.specific;
  doSetModified(false);
}

// Compares whole values instead of tracking edits, so typing a change and then typing the old
// value back clears the flag again. The cast limits the comparison to the configuration part of
// the device. The custom attributes live in their own model, outside the copy, and are compared
// separately.
void DeviceObject::checkModified() {
  if (!CheckKind()) return;
  const bool modified = !(m_copy == static_cast<const DeviceConfig&>(m_entry.device)) ||
                        m_customAttributes->stringList() != m_entry.customAttributeValues;
  doSetModified(modified);
}

// Looks at objects the abonents already hold and creates none. An abonent without an object has no
// pending edits, and the cast of a null pointer simply fails the test. One modified object settles
// the answer, so the loop ends there. An invalid device reports false.
void DeviceObject::checkAbonentsModified() {
  bool modified = false;
  if (valid())
    for (const AbonentEntry& abonent : m_entry.abonents)
      if (const auto* object = dynamic_cast<const TolEditableObject*>(abonent.HeldObject());
          object && object->modified()) {
        modified = true;
        break;
      }
  Store(m_abonentsModified, modified, &DeviceObject::abonentsModifiedChanged);
}

// True when the edited enabled flag differs from the stored one on a device that is tied to a
// single abonent, where the two may need to be switched together. Desktop devices and emulators
// are exempt.
bool DeviceObject::checkDeviceEnabledSynchronization() const {
  return valid() && m_entry.alwaysOneAbonent && m_copy.enabled != m_entry.device.enabled &&
         m_entry.device.deviceType != DeviceType::Desktop && !m_entry.isKp4xxEmulator;
}

// The false given to ChangeDevice limits the change to the device, whereas
// applyDeviceAndAbonentsChanges passes true. The caller decides here whether a failure discards
// the edits.
int DeviceObject::applyChanges(bool reset_on_failure) {
  return ApplyWith(reset_on_failure, [this] { return Editor().ChangeDevice(m_entry, false); });
}

int DeviceObject::applyDeviceAndAbonentsChanges() {
  // Followed like any apply, so that a failure is told; the edits stay whatever the outcome.
  return ApplyWith(false, [this] { return Editor().ChangeDevice(m_entry, true); });
}

// Does nothing for an unmodified object, so handlers are not run without need. A changed kind ends
// in invalidation instead of a reset.
void DeviceObject::resetChanges() {
  if (!CheckKind() || !modified()) return;
  // Cleared before the fields, not after: resetAudioCodecParameters may fill in defaults which the
  // entry lacks, and its checkModified then rightly marks the object as modified again. Clearing
  // the flag last would lose that.
  doSetModified(false);
  // A handler may invalidate the object on the way; the resets then do nothing.
  resetTitle();
  resetComment();
  resetEnabled();
  resetRecvDelayMax();
  resetRecvDelay();
  resetRtpAudioDataLength();
  resetSignalDeactivationCount();
  resetSignalActivationLevel();
  resetSignalDeactivationLevel();
  resetUseOwnRtpQueueParams();
  resetStreamingProtocol();
  resetStretchBufferType();
  resetProtocolVersion();
  resetCustomAttributes();
  resetAudioCodecType();
  resetDeviceConnectionTime();
  resetDeviceDisconnectTime();
  // These two aggregated values are read from the entry and have no counterpart in the copy, so
  // there is nothing to restore and a signal is enough.
  emit testModeAboAggregatedChanged();
  emit pflTypeAboAggregatedChanged();
  resetSyncEnabled();
  resetSyncPtpEnabled();
  resetSyncResamplerType();
  resetRtpSyncProtocolVersion();
  // Comes after resetAudioCodecType because it announces the codec preset, and rtpAudioCodecPreset
  // judges the parameters by the codec type in the copy.
  resetAudioCodecParameters();
  resetEnableDBLoggingGpio();
}

bool DeviceObject::canAddRemoveAbonents() const {
  return valid() && (m_entry.device.deviceType == DeviceType::Virtual || m_entry.device.deviceType == DeviceType::DECT);
}
bool DeviceObject::canManageAudioIoLayout() const {
  const DeviceType type = deviceType();
  return valid() && (type == DeviceType::KP404 || type == DeviceType::Ingest || type == DeviceType::KP407);
}
// Here and in disableDevice, -1 tells that the object was invalid and nothing was asked of the
// editor. The pending enabled flag in the copy is not consulted.
int DeviceObject::enableDevice() { return valid() ? Editor().EnableDevice(m_entry) : -1; }
int DeviceObject::disableDevice() { return valid() ? Editor().DisableDevice(m_entry) : -1; }

// Abonents that are already off are skipped, so no needless change is requested for them.
void DeviceObject::offAllAbonentsTestModes() {
  if (!valid()) return;
  for (const AbonentEntry& abonent : m_entry.abonents) {
    if (abonent.abonent.config.testMode == ETestMode::Off) continue;
    Editor().setApplyTestMode(abonent, ETestMode::Off);  // records the mode as this user's first
  }
}

bool DeviceObject::checkAbonentsInTestModes() const {
  if (!valid()) return false;
  for (const AbonentEntry& abonent : m_entry.abonents)
    if (abonent.abonent.config.testMode != ETestMode::Off) return true;
  return false;
}

// Builds the defaults from the entry's type, channel count and protocol version, not from edited
// values, so they fit the device as the server knows it. The result is null for an invalid object
// and may be null when there are no defaults for the codec, so callers must test it. Emulators get
// their own class because their defaults may differ from those of the hardware.
std::shared_ptr<media::CodecParameters> DeviceObject::DefaultCodecParams(AudioCodecType codec) const {
  if (!valid()) return nullptr;
  return TolvaneCommon::CreateDefaultCompressedCodecParams(
      CoreType(), AudioCodecTypeConv.Backward(codec), m_entry.device.audioIoCount,
      RtpPayloadProtocolVersionConv.Backward(static_cast<RtpPayloadProtocolVersion>(m_entry.device.protocolVersion)),
      Tolvane::Core::ServiceType{},
      m_entry.isKp4xxEmulator ? TolvaneCommon::Kp4xxDeviceClass::Emulator : TolvaneCommon::Kp4xxDeviceClass::Hardware);
}

// The signal is sent after the pointer is cleared, so a handler that reads the property finds null
// and not an object about to be deleted. Without an editor nothing changed and nothing is
// signalled.
template <class ParamsObject>
void DeviceObject::DropParameterEditor(std::unique_ptr<ParamsObject>& params, Signal changed) {
  if (!params) return;
  params.reset();
  emit(this->*changed)();
}

// Replaces the copy's parameters by the defaults and rebuilds the matching editor on them. The
// kind is decided by the type of the generated object, not by the codec argument. Without defaults
// the copy stays untouched.
void DeviceObject::generateDefaultAudioCodecParameters(AudioCodecType codec) {
  const auto defaults = DefaultCodecParams(codec);
  if (!defaults) return;
  // The editor of the kind being replaced goes first: it edits the copy's parameters in place.
  if (const auto* opus = dynamic_cast<const media::OpusAudioCodecParameters*>(defaults.get())) {
    DropParameterEditor(m_pcm, &DeviceObject::compressedPcmParamsChanged);
    // If the copy already holds Opus parameters, the variant assigns into the same object, so an
    // existing m_opus keeps referring to live data until the init call below replaces it.
    m_copy.codecParameters = OpusAudioCodecParameters(*opus);
    initOpusAudioCodecParameters(std::get<OpusAudioCodecParameters>(m_copy.codecParameters));
  } else if (const auto* pcm = dynamic_cast<const media::CompressedPcmAudioCodecParameters*>(defaults.get())) {
    DropParameterEditor(m_opus, &DeviceObject::opusAudioCodecParametersChanged);
    m_copy.codecParameters = CompressedPcmAudioCodecParameters(*pcm);
    initCompressedPcmParams(std::get<CompressedPcmAudioCodecParameters>(m_copy.codecParameters));
  } else {
    return;
  }
  // The copy was written directly and not through an editor, so no shouldCheckModified signal
  // covers the new values.
  checkModified();
}

// Returns one map per abonent, ordered for display by channel number and then by mode.
QVariantList DeviceObject::getAudioIoLayout() const {
  QVariantList out;
  if (!valid()) return out;
  // Pointers are sorted, so the entry's own order stays as it is and no abonent is copied. They
  // hold as long as the list is not changed, which is the case within this method.
  std::vector<const AbonentEntry*> abonents;
  for (const AbonentEntry& abonent : m_entry.abonents) abonents.push_back(&abonent);
  // Pairs compare by number first: (2,0), (1,1), (1,0) come out as (1,0), (1,1), (2,0). Abonents
  // with equal keys keep the order of the entry, so the layout does not jump between calls.
  std::stable_sort(abonents.begin(), abonents.end(), [](const AbonentEntry* a, const AbonentEntry* b) {
    const auto key = [](const AbonentEntry* e) {
      return std::pair(static_cast<unsigned>(e->abonent.audioIoNum), static_cast<int>(e->abonent.audioIoMode));
    };
    return key(a) < key(b);
  });
  for (const AbonentEntry* abonent : abonents) {
    // Abonents of another kind have no board type and report 0.
    const auto* gateway = std::get_if<AbonentKp404Specific>(&abonent->abonent.config.specific);
    out.append(QVariantMap{
        {QStringLiteral("id"), abonent->abonent.id},
        {QStringLiteral("title"), abonent->abonent.config.title},
        {QStringLiteral("ioNum"), static_cast<unsigned>(abonent->abonent.audioIoNum)},
        {QStringLiteral("ioMode"), static_cast<int>(abonent->abonent.audioIoMode)},
        {QStringLiteral("hasConnections"), abonent->HasAnyConnections()},
        {QStringLiteral("boardType"), gateway ? static_cast<int>(gateway->boardType) : 0},
    });
  }
  return out;
}

// The device goes first, then the abonents whose objects exist. Abonents without an object have
// nothing to reset.
void DeviceObject::resetDeviceAndAbonentsChanges() {
  if (!valid()) return;
  resetChanges();
  // Collected first: a reset's handlers may change the entry's list.
  QList<QPointer<AbonentObject>> held;
  for (const AbonentEntry& abonent : m_entry.abonents)
    if (AbonentObject* object = abonent.GetHeldObject()) held.append(object);
  // A reset may delete objects later in the list; QPointer turns null for those, so the test has
  // to be made right before each use.
  for (const QPointer<AbonentObject>& object : held)
    if (object && object->modified()) object->resetChanges();
}

QList<AbonentObject*> DeviceObject::getAbonentObjects() const {
  QList<AbonentObject*> out;
  if (!valid()) return out;
  for (const AbonentEntry& abonent : m_entry.abonents) out.append(abonent.GetObject(Editor()));
  return out;
}

// Gives the object of the first abonent, which is meant for devices with a single one; null when
// there is none.
AbonentObject* DeviceObject::getAbonentObject() const {
  if (!valid() || m_entry.abonents.empty()) return nullptr;
  return m_entry.abonents.front().GetObject(Editor());
}

QList<IcomAbonentObject*> DeviceObject::getAllIcomAbonentObjects() const {
  if (!valid() || m_entry.abonents.empty()) return {};
  return IcomAbonentObjectsOf(m_entry.abonents.front(), Editor());
}

// Rebuilds the abonents' titles from the device title, channel number and mode, and sends them in
// one request. It works from the stored title, so an unapplied title edit in the copy has no
// effect. Returns -1 when the object is invalid or no title differs, otherwise the result of the
// REST call.
int DeviceObject::resetAllAbonentsTitles() {
  if (!valid()) return -1;
  const Device& stored = m_entry.device;
  auto request = std::make_shared<RestApi::DeviceChangeRequest>();
  request->Id = stored.deviceId.toStdWString();
  request->Title = stored.title.toStdWString();
  // A device without a title lends its id as the base, so the generated titles still tell devices
  // apart.
  const std::wstring base = (stored.title.isEmpty() ? stored.deviceId : stored.title).toStdWString();
  for (const AbonentEntry& abonent : m_entry.abonents) {
    const QString title = QString::fromStdWString(
        TolvaneCommon::CreateAbonentTitle(base, static_cast<std::uint32_t>(abonent.abonent.audioIoNum),
                                          AudioIoModeConv.Backward(abonent.abonent.audioIoMode)));
    // Abonents whose title is already right stay out of the request: with three abonents of which
    // two match, one record is sent.
    if (title == abonent.abonent.config.title) continue;
    RestApi::Abonent record = *abonent.CreateRestAbonent();
    record.Title = title.toStdWString();
    request->Abonents.push_back(std::move(record));
  }
  if (request->Abonents.empty()) return -1;
  return Editor().GetRestClient().ChangeDevice(request);
}

// Compares the copy's parameters with freshly generated defaults. It is false when there are no
// defaults, when the codec has no parameters, and when the copy still holds parameters of another
// kind, as after a switch of the codec type alone.
bool DeviceObject::checkDefaultAudioCodecParameters(AudioCodecType codec) const {
  const auto defaults = DefaultCodecParams(codec);
  if (!defaults) return false;
  if (codec == AudioCodecType::OPUS)
    if (const auto* opus = dynamic_cast<const media::OpusAudioCodecParameters*>(defaults.get())) {
      const auto* held = Held<OpusAudioCodecParameters>(m_copy.codecParameters);
      return held && *held == OpusAudioCodecParameters(*opus);
    }
  if (codec == AudioCodecType::CompressedPCM)
    if (const auto* pcm = dynamic_cast<const media::CompressedPcmAudioCodecParameters*>(defaults.get())) {
      const auto* held = Held<CompressedPcmAudioCodecParameters>(m_copy.codecParameters);
      return held && *held == *pcm;
    }
  return false;
}

// params must be the object inside m_copy.codecParameters, because the editor changes it in place
// and uses it for as long as it lives. For an invalid object the old editor is dropped and none is
// built.
void DeviceObject::initOpusAudioCodecParameters(OpusAudioCodecParameters& params) {
  m_opus.reset();
  if (!valid()) return;
  // The stored parameters are looked up at each call instead of being captured as a pointer, since
  // the entry may change its parameters or their kind. Null tells the editor that there is nothing
  // stored to compare with or return to.
  m_opus = std::make_unique<OpusAudioParametersObject>(
      [this] { return valid() ? Held<OpusAudioCodecParameters>(m_entry.device.codecParameters) : nullptr; }, params);
  QJSEngine::setObjectOwnership(m_opus.get(), QJSEngine::CppOwnership);
  connect(m_opus.get(), &OpusAudioParametersObject::shouldCheckModified, this, &DeviceObject::checkModified);
  // With the editor as context object, Qt removes this connection when the editor is destroyed, so
  // rebuilding editors does not pile up handlers on this object.
  connect(this, &TolBaseObject::validChanged, m_opus.get(), [this] {
    if (!valid() && m_opus) m_opus->setInvalid();
  });
  emit opusAudioCodecParametersChanged();
}

// Same pattern as initOpusAudioCodecParameters, with the same demand that params lie within the
// copy.
void DeviceObject::initCompressedPcmParams(CompressedPcmAudioCodecParameters& params) {
  m_pcm.reset();
  if (!valid()) return;
  m_pcm = std::make_unique<CompressedPcmAudioParametersObject>(
      [this] { return valid() ? Held<CompressedPcmAudioCodecParameters>(m_entry.device.codecParameters) : nullptr; },
      params);
  QJSEngine::setObjectOwnership(m_pcm.get(), QJSEngine::CppOwnership);
  // Done before shouldCheckModified is connected, so setting the length does not run checkModified
  // in the middle of the construction.
  m_pcm->setFrameLengthMs(rtpAudioDataLengthMin());
  connect(m_pcm.get(), &CompressedPcmAudioParametersObject::shouldCheckModified, this, &DeviceObject::checkModified);
  connect(this, &TolBaseObject::validChanged, m_pcm.get(), [this] {
    if (!valid() && m_pcm) m_pcm->setInvalid();
  });
  emit compressedPcmParamsChanged();
}

// The entry's codec type decides which editor exists afterwards, so at most one of the two
// remains. If the type is OPUS but the stored parameters are empty or of another kind, defaults
// are generated, and the copy then differs from the entry.
void DeviceObject::resetAudioCodecParameters() {
  if (!valid()) return;
  m_copy.codecParameters = m_entry.device.codecParameters;
  if (m_entry.device.audioCodecType == AudioCodecType::OPUS) {
    if (auto* opus = std::get_if<OpusAudioCodecParameters>(&m_copy.codecParameters))
      initOpusAudioCodecParameters(*opus);
    else generateDefaultAudioCodecParameters(AudioCodecType::OPUS);
  } else {
    DropParameterEditor(m_opus, &DeviceObject::opusAudioCodecParametersChanged);
  }
  if (m_entry.device.audioCodecType == AudioCodecType::CompressedPCM) {
    if (auto* pcm = std::get_if<CompressedPcmAudioCodecParameters>(&m_copy.codecParameters))
      initCompressedPcmParams(*pcm);
    else generateDefaultAudioCodecParameters(AudioCodecType::CompressedPCM);
  } else {
    DropParameterEditor(m_pcm, &DeviceObject::compressedPcmParamsChanged);
  }
  // The preset is worked out from the copy on reading and has no stored field of its own, so its
  // change must be announced by hand.
  emit rtpAudioCodecPresetChanged();
}

// Fills config with the fields in which the copy differs from the entry and returns whether there
// is anything to send. Fields that agree are left unset, so that the request does not overwrite
// them. False also stands for an invalid object or a changed kind.
bool DeviceObject::applyChangesTo(RestApi::DeviceConfig& config) {
  if (!CheckKind()) return false;
  const Device* record = Record();
  if (!record) return false;
  bool any = false;
  // Ties the write to the any flag, so a field sent through put cannot be forgotten in the result.
  // Code that writes to config without it has to decide about any itself.
  auto put = [&any](auto& target, const auto& value) {
    target = value;
    any = true;
  };
  if (m_copy.title != record->title) put(config.Title, m_copy.title.toStdWString());
  if (m_copy.comment != record->comment) put(config.Comment, m_copy.comment.toStdWString());
  if (m_copy.enabled != record->enabled) put(config.Enabled, m_copy.enabled);
  // For emulators the model-specific part is sent even when it is unchanged, so for them the
  // result is true whenever the object is valid.
  if (!(m_copy.specific == record->specific) || m_entry.isKp4xxEmulator) {
    EmplaceCopyTo(m_copy.specific, record->deviceType, config.ModelSpecific);
    any = true;
  }
  const auto& queue = m_copy.rtpQueueParams;
  const auto& storedQueue = record->rtpQueueParams;
  // The nested data carries just the members that differ: with the delay changed from 40 to 60 and
  // the same maximum, RecvDelay is set and RecvDelayMax stays empty.
  if (queue.RecvDelayMax != storedQueue.RecvDelayMax || queue.RecvDelay != storedQueue.RecvDelay) {
    RestApi::RtpQueueData data;
    if (queue.RecvDelayMax != storedQueue.RecvDelayMax) data.RecvDelayMax = queue.RecvDelayMax;
    if (queue.RecvDelay != storedQueue.RecvDelay) data.RecvDelay = queue.RecvDelay;
    put(config.RtpQueueParams, data);
  }
  const bool lengthDiffers = m_copy.rtpAudioDataLength != record->rtpAudioDataLength;
  if (lengthDiffers) put(config.RtpAudioDataLength, m_copy.rtpAudioDataLength);
  const auto& vox = m_copy.voxThresholds;
  const auto& storedVox = record->voxThresholds;
  // Built like the queue data above, with one threshold set for each difference.
  if (!(vox == storedVox)) {
    RestApi::PeakAndSilenceAnalyzerThresholds thresholds;
    if (vox.signalActivationLevel != storedVox.signalActivationLevel)
      thresholds.SignalActivationLevel = vox.signalActivationLevel;
    if (vox.signalDeactivationLevel != storedVox.signalDeactivationLevel)
      thresholds.SignalDeactivationLevel = vox.signalDeactivationLevel;
    if (vox.signalDeactivationCount != storedVox.signalDeactivationCount)
      thresholds.SignalDeactivationCount = vox.signalDeactivationCount;
    put(config.VoxThresholds, thresholds);
  }
  if (m_copy.useOwnRtpQueueParams != record->useOwnRtpQueueParams)
    put(config.UseOwnRtpQueueParams, m_copy.useOwnRtpQueueParams);
  if (m_copy.streamingProtocol != record->streamingProtocol)
    put(config.StreamingProtocol, StreamingProtocolConv.Backward(m_copy.streamingProtocol));
  // Although it belongs to the queue parameters in the copy, the buffer type has its own field in
  // the request. The copy already holds the core enum, so no conversion is needed.
  if (queue.StretchBufferParams.Type != storedQueue.StretchBufferParams.Type)
    put(config.StretchBufferType, queue.StretchBufferParams.Type);
  // Sent along, but alone it is no change.
  if (m_copy.rtpSyncProtocolVersion != record->rtpSyncProtocolVersion)
    config.RtpSyncProtocolVersion = m_copy.rtpSyncProtocolVersion;
  // The helper writes the attributes itself and reports whether it wrote any, so its result is
  // merged into the flag instead of going through put.
  if (WriteChangedCustomAttributes(m_customAttributes->stringList(), m_entry.customAttributeValues,
                                   m_customAttributeItems, config.CustomAttributeValues))
    any = true;
  if (m_copy.syncEnabled != record->syncEnabled) put(config.SyncEnabled, m_copy.syncEnabled);
  if (m_copy.syncPtpEnabled != record->syncPtpEnabled) put(config.SyncPtpEnabled, m_copy.syncPtpEnabled);
  if (m_copy.syncResamplerType != record->syncResamplerType)
    put(config.SyncResamplerType, AudioResamplerTypeConv.Backward(m_copy.syncResamplerType));
  if (m_copy.audioCodecType != record->audioCodecType)
    put(config.RtpAudioCodec, AudioCodecTypeConv.Backward(m_copy.audioCodecType));
  const AudioCodecType codec = m_copy.audioCodecType;
  if (codec == AudioCodecType::OPUS || codec == AudioCodecType::CompressedPCM) {
    // Empty parameters get the defaults in the copy, and those are sent even when the server
    // holds the same; without defaults for the device nothing is filled and nothing sent.
    bool filled = false;
    if (std::holds_alternative<std::monostate>(m_copy.codecParameters)) {
      // Works on the copy and emits signals, so editors appear and the modified flag is updated
      // while the request is being built. Handlers may also invalidate the object, hence the new
      // valid() test further down.
      generateDefaultAudioCodecParameters(codec);
      filled = !std::holds_alternative<std::monostate>(m_copy.codecParameters);
    }
    if (filled || !(m_copy.codecParameters == record->codecParameters)) {
      std::visit(
          [&](const auto& params) {
            // The empty alternative has no EmplaceCopyTo; if constexpr keeps that call from being
            // compiled for it.
            if constexpr (!std::is_same_v<std::decay_t<decltype(params)>, std::monostate>)
              params.EmplaceCopyTo(codec, config.RtpAudioCodecParams);
          },
          m_copy.codecParameters);
      // The codec goes along with its parameters even if the type itself did not change, so the
      // request names the codec they belong to.
      put(config.RtpAudioCodec, AudioCodecTypeConv.Backward(codec));
    }
    // A length below the device type's minimum is raised in the request, while the copy keeps what
    // was entered. With a minimum of 20, an edited 10 is sent as 20. An unset length stays unset,
    // and codecs without parameters are not checked here.
    if (valid() && config.RtpAudioDataLength && *config.RtpAudioDataLength < rtpAudioDataLengthMin())
      put(config.RtpAudioDataLength, rtpAudioDataLengthMin());
  }
  if (m_copy.enableDBLoggingGpio != record->enableDBLoggingGpio)
    put(config.EnableDBLoggingGpio, m_copy.enableDBLoggingGpio);
  return any;
}

}  // namespace TolVoder::Ui
