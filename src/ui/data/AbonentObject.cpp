/*
 * Holds an editable copy of one abonent's config beside the live entry, and moves values between
 * the two. Setters change the copy, signal, and recompute the modified flag by comparing the copy
 * and the custom attributes with the entry; resets pull the entry's values back field by field;
 * applyChangesTo writes only the differences into a request. A second group of methods skips the
 * copy and sends one value to the server at once, returning the request id or -1 when there is
 * nothing to send. The entry may be read only while the object is valid, so nearly every method
 * starts from that test. Partner edits are also queued until a notification shows them or their
 * request fails.
 */
#include "ui/data/AbonentObject.h"

#include <QJSEngine>
#include <cmath>

#include "intercom/DeviceTypeRules.h"
#include "intercom/IntercomEnums.h"
#include "rest/Abonent.h"
#include "rest/AbonentRequests.h"
#include "ui/data/ConnectionEntries.h"
#include "ui/data/DeviceEntries.h"
#include "ui/data/DeviceKindObjects.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/SlotEntries.h"
#include "ui/data/SlotObjects.h"
#include "ui/data/StoredValue.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumConvert.h"
#include "uicommon/UiEnumMaps.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;

// The copy starts equal to the entry, so a new object has no edits. The custom attributes live in
// a separate list model and not in the copy, which is why they are compared, reset and sent on
// their own.
AbonentObject::AbonentObject(IUiDataEditor& editor, const AbonentEntry& entry)
    : TolEditableObject(editor),
      m_entry(entry),
      m_copy(entry.abonent.config),
      m_customAttributes(std::make_unique<QStringListModel>()),
      m_customAttributeItems(editor.GetAbonentCustomAttributes()) {
  // The unique_ptr owns the model. A parentless QObject handed to QML could otherwise be taken
  // over by the JavaScript engine and deleted a second time by its garbage collector.
  QJSEngine::setObjectOwnership(m_customAttributes.get(), QJSEngine::CppOwnership);
  m_customAttributes->setStringList(entry.customAttributeValues);
  // Edits made in a view arrive as dataChanged. setStringList resets the model instead and emits
  // no dataChanged, so reloading the values does not pass through here.
  connect(m_customAttributes.get(), &QAbstractItemModel::dataChanged, this, [this] {
    if (valid()) checkModified();
  });
  connect(this, &TolEditableObject::modifiedChanged, this, &AbonentObject::UpdateDeviceAbonentsModified);
  connect(this, &AbonentObject::connectionsChanged, this, &AbonentObject::allIcomAbonentsChanged);
  // The bridge reports failures by request id, so the slot has to find out whether the id is one
  // of this object's partner requests.
  connect(&editor.GetQmlBridge(), &BridgeSignals::requestFailed, this, &AbonentObject::OnPartnersRequestFailed);
}

// Equal variant indexes mean the same kind of part, whatever the values in it. Subclasses with a
// nested variant override this to compare that too.
bool AbonentObject::KindMatches() const { return m_entry.abonent.config.specific.index() == m_copy.specific.index(); }

// Ends the object when the entry's part has changed kind. The order matters: KindMatches reads the
// entry, so valid() has to be true first. The return value is the state after the check, so
// callers can use it as their only guard.
bool AbonentObject::CheckKind() {
  if (valid() && !KindMatches()) SetValid(false, false);
  return valid();
}

AbonentObject::~AbonentObject() {
  // The device's summary of modified abonents may have counted this object, so it is asked to
  // recompute. The derived parts are already destroyed here, and virtual calls made on this object
  // resolve to AbonentObject's own versions.
  if (valid()) UpdateDeviceAbonentsModified();
}

void AbonentObject::UpdateDeviceAbonentsModified() const {
  if (!valid()) return;
  // A null held object means that there is no device object whose flag needs updating.
  if (DeviceObject* device = m_entry.device->GetHeldObject()) device->checkAbonentsModified();
}

// The single gate to the stored config: the resets test this pointer and do nothing once the
// object is invalid.
const AbonentConfig* AbonentObject::Record() const { return valid() ? &m_entry.abonent.config : nullptr; }

// These getters read the entry and not the copy, so they show the server's state while an edit is
// pending. Once the object is invalid they return a neutral value (0, an empty string, false or a
// default mode) and leave the entry untouched.
quint64 AbonentObject::entryPtr() const { return valid() ? m_entry.Handle() : 0; }
QString AbonentObject::id() const { return valid() ? m_entry.abonent.id : QString(); }
qulonglong AbonentObject::parentDeviceEntryPtr() const { return valid() ? m_entry.device->Handle() : 0; }
QString AbonentObject::deviceId() const { return valid() ? m_entry.device->device.deviceId : QString(); }
DeviceType AbonentObject::deviceType() const { return valid() ? m_entry.device->device.deviceType : DeviceType::None; }
// Differs from the copy's enabled flag while a change waits to be applied;
// checkAbonentEnabledSynchronization looks for just that difference.
bool AbonentObject::enabledOnServer() const { return valid() && m_entry.abonent.config.enabled; }
PflType AbonentObject::pflType() const { return valid() ? m_entry.abonent.config.pflType : PflType::Off; }
bool AbonentObject::controlled() const { return valid() && m_entry.abonent.controlled; }
QString AbonentObject::matrixGroupName() const { return valid() ? m_entry.GetMatrixGroupName() : QString(); }
QString AbonentObject::vuText() const { return valid() ? m_entry.GetVuText() : QString(); }
float AbonentObject::inVu() const { return valid() ? m_entry.abonent.inLevel : 0.0f; }
float AbonentObject::outVu() const { return valid() ? m_entry.abonent.outLevel : 0.0f; }
float AbonentObject::inVuStereoSecond() const { return valid() ? m_entry.abonent.inLevelStereoSecond : 0.0f; }
float AbonentObject::outVuStereoSecond() const { return valid() ? m_entry.abonent.outLevelStereoSecond : 0.0f; }
QString AbonentObject::deviceTitle() const { return valid() ? m_entry.device->device.title : QString(); }
bool AbonentObject::isKp412Like() const { return valid() && m_entry.device->isKp412Like; }
bool AbonentObject::isGatewayDevice() const { return valid() && m_entry.device->isGateway; }
bool AbonentObject::isKp4xx() const { return valid() && m_entry.device->isKp4xx; }
bool AbonentObject::available() const { return valid() && m_entry.abonent.available; }
int AbonentObject::audioIoNum() const { return valid() ? m_entry.abonent.audioIoNum : 0; }
AudioIoMode AbonentObject::audioIoMode() const { return valid() ? m_entry.abonent.audioIoMode : AudioIoMode{}; }

QVariantList AbonentObject::availableLogServiceTapModes() const {
  if (!valid()) return {};
  // Disabled is offered whatever the audio mode; the other four modes are added only if the
  // abonent's input/output mode allows that tap. The rule works on the common enums, hence the
  // backward conversions.
  std::vector<ServiceTapMode> modes{ServiceTapMode::Disabled};
  const TolvaneCommon::EAudioIoMode io = AudioIoModeConv.Backward(m_entry.abonent.audioIoMode);
  for (ServiceTapMode mode :
       {ServiceTapMode::TapIn, ServiceTapMode::TapOut, ServiceTapMode::TapAbonent, ServiceTapMode::TapDevice})
    if (TolvaneCommon::IsTapModeValid(io, ServiceTapModeConv.Backward(mode))) modes.push_back(mode);
  return EnumConvert::getEnumStrings(modes);
}

template <class T>
bool AbonentObject::Store(T& field, const T& value, Signal signal) {
  return detail::StoreAndEmit(this, field, value, signal);
}

void AbonentObject::setTitle(const QString& title) {
  // The line breaks are removed before the comparison, so text that differs from the copy only by
  // them is no edit.
  Checked(Store(m_copy.title, QtCommon::removeLineBreaks(title), &AbonentObject::titleChanged));
}
void AbonentObject::setAlias(const QString& alias) {
  Checked(Store(m_copy.alias, QtCommon::removeLineBreaks(alias), &AbonentObject::aliasChanged));
}
void AbonentObject::setComment(const QString& comment) {
  Checked(Store(m_copy.comment, QtCommon::removeLineBreaks(comment), &AbonentObject::commentChanged));
}
void AbonentObject::setInGain(float gain) { Checked(Store(m_copy.inGain, gain, &AbonentObject::inGainChanged)); }
void AbonentObject::setOutGain(float gain) { Checked(Store(m_copy.outGain, gain, &AbonentObject::outGainChanged)); }
void AbonentObject::setEnabled(bool enabled) {
  Checked(Store(m_copy.enabled, enabled, &AbonentObject::enabledChanged));
}
void AbonentObject::setMatrixGroupId(const QString& group_id) {
  Checked(Store(m_copy.groupId, group_id, &AbonentObject::matrixGroupIdChanged));
}
void AbonentObject::setTestMode(ETestMode mode) {
  // The old mode has to be taken before the store, because the flag signals are decided by
  // comparing it with the new one.
  const ETestMode before = m_copy.testMode;
  const bool changed = Store(m_copy.testMode, mode, &AbonentObject::testModeChanged);
  if (changed) EmitTestModeFlags(before);
  Checked(changed);
}

// The flags are derived from the test mode and have no storage of their own. Each signal goes out
// only if its flag differs between the old and the new mode. The free functions are qualified
// because the member functions of the same names would hide them.
void AbonentObject::EmitTestModeFlags(ETestMode before) {
  if (TolvaneCommon::Ui::hasTone(before) != hasTone()) emit hasToneChanged();
  if (TolvaneCommon::Ui::hasTone2(before) != hasTone2()) emit hasTone2Changed();
  if (TolvaneCommon::Ui::hasToneServer(before) != hasToneServer()) emit hasToneServerChanged();
  if (TolvaneCommon::Ui::hasTone2Server(before) != hasTone2Server()) emit hasTone2ServerChanged();
  if (TolvaneCommon::Ui::hasLoop(before) != hasLoop()) emit hasLoopChanged();
  if (TolvaneCommon::Ui::hasLoopBack(before) != hasLoopBack()) emit hasLoopBackChanged();
}
void AbonentObject::setShowGroup(bool show) {
  Checked(Store(m_copy.showGroup, show, &AbonentObject::showGroupChanged));
}
void AbonentObject::setShowAlias(bool show) {
  Checked(Store(m_copy.showAlias, show, &AbonentObject::showAliasChanged));
}
void AbonentObject::setEnableEchoCanceller(bool enable) {
  Checked(Store(m_copy.enableEchoCanceller, enable, &AbonentObject::enableEchoCancellerChanged));
}
void AbonentObject::setNsLevel(NoiseReductionLevel level) {
  Checked(Store(m_copy.nsLevel, level, &AbonentObject::nsLevelChanged));
}
void AbonentObject::setMuteIn(bool mute) { Checked(Store(m_copy.muteIn, mute, &AbonentObject::muteInChanged)); }
void AbonentObject::setMuteOut(bool mute) { Checked(Store(m_copy.muteOut, mute, &AbonentObject::muteOutChanged)); }
void AbonentObject::setGlobalAutoMuteLevelDb(qint32 level_db) {
  // The copy keeps the level as a float, as the config does, while the property takes whole
  // numbers.
  Checked(
      Store(m_copy.globalAutoMuteLevelDb, static_cast<float>(level_db), &AbonentObject::globalAutoMuteLevelDbChanged));
}
void AbonentObject::setNoiseGateEnabled(bool enabled) {
  Checked(Store(m_copy.noiseGate.Enabled, enabled, &AbonentObject::noiseGateEnabledChanged));
}
void AbonentObject::setNoiseGateThresholdDb(int threshold_db) {
  Checked(Store(m_copy.noiseGate.ThresholdDb, static_cast<float>(threshold_db),
                &AbonentObject::noiseGateThresholdDbChanged));
}
void AbonentObject::setNoiseGateDelayMs(quint32 delay_ms) {
  Checked(Store(m_copy.noiseGate.DelayMs, static_cast<float>(delay_ms), &AbonentObject::noiseGateDelayMsChanged));
}
void AbonentObject::setDynamicPartners(const QSet<QString>& partners) {
  Checked(Store(m_copy.dynamicPartners, partners, &AbonentObject::dynamicPartnersChanged));
}
void AbonentObject::setEnableDBLogging(bool enable) {
  Checked(Store(m_copy.enableDBLogging, enable, &AbonentObject::enableDBLoggingChanged));
}

// The member argument is pasted after the copy, so it may be a path into a nested struct, such as
// voxThresholds.signalActivationLevel. Setters that convert the value or send further signals are
// written out by hand above.
#define IC_SET(Name, Type, member, signal) \
  void AbonentObject::Name(Type value) { Checked(Store(m_copy.member, value, &AbonentObject::signal)); }
IC_SET(setEnableLogging, bool, enableLogging, enableLoggingChanged)
IC_SET(setWriteAudioLogsToRootFolder, bool, writeAudioLogsToRootFolder, writeAudioLogsToRootFolderChanged)
IC_SET(setLogServiceTapMode, ServiceTapMode, logServiceTapMode, logServiceTapModeChanged)
IC_SET(setEnableNoiseSuppression, bool, enableNoiseSuppression, enableNoiseSuppressionChanged)
IC_SET(setEnableGainController, bool, enableGainControl, enableGainControllerChanged)
IC_SET(setEnableTransientSuppression, bool, enableTransientSuppression, enableTransientSuppressionChanged)
IC_SET(setAudioProcessorResetIntervalSeconds, int, audioProcessorResetIntervalSeconds,
       audioProcessorResetIntervalSecondsChanged)
IC_SET(setGlobalAutoMuteEnabled, bool, globalAutoMuteEnabled, globalAutoMuteEnabledChanged)
IC_SET(setUseOwnVoxThresholds, bool, useOwnVoxThresholds, useOwnVoxThresholdsChanged)
IC_SET(setSignalDeactivationCount, quint32, voxThresholds.signalDeactivationCount, signalDeactivationCountChanged)
IC_SET(setSignalActivationLevel, float, voxThresholds.signalActivationLevel, signalActivationLevelChanged)
IC_SET(setSignalDeactivationLevel, float, voxThresholds.signalDeactivationLevel, signalDeactivationLevelChanged)
IC_SET(setCanManageDynamicConnections, bool, canManageDynamicConnections, canManageDynamicConnectionsChanged)
#undef IC_SET

void AbonentObject::setIsIfbSource(bool source) {
  // The copy's own method makes the change and reports whether there was one, so Store is not
  // used. Setting the value already held ends here, with no signal and no recomputed flag.
  if (!m_copy.SetIsIfbSource(source)) return;
  emit isIfbSourceChanged();
  Checked(true);
}
void AbonentObject::setIsIfbDestination(bool destination) {
  if (!m_copy.SetIsIfbDestination(destination)) return;
  emit isIfbDestinationChanged();
  Checked(true);
}

// The resets store the entry's value unchanged; the float-held integers are truncated first, as
// the properties read them.
#define IC_RESET(Name, member, signal) \
  void AbonentObject::Name() { \
    if (const AbonentConfig* record = Record()) Store(m_copy.member, record->member, &AbonentObject::signal); \
  }
// Unlike the setters, these do not recompute the modified flag, so a caller that resets single
// fields has to run checkModified afterwards. A reset drops any local edit of its field and
// signals only through Store.
IC_RESET(resetTitle, title, titleChanged)
IC_RESET(resetAlias, alias, aliasChanged)
IC_RESET(resetComment, comment, commentChanged)
IC_RESET(resetInGain, inGain, inGainChanged)
IC_RESET(resetOutGain, outGain, outGainChanged)
IC_RESET(resetMatrixGroupId, groupId, matrixGroupIdChanged)
IC_RESET(resetShowGroup, showGroup, showGroupChanged)
IC_RESET(resetShowAlias, showAlias, showAliasChanged)
IC_RESET(resetEnableEchoCanceller, enableEchoCanceller, enableEchoCancellerChanged)
IC_RESET(resetNsLevel, nsLevel, nsLevelChanged)
IC_RESET(resetMuteIn, muteIn, muteInChanged)
IC_RESET(resetMuteOut, muteOut, muteOutChanged)
IC_RESET(resetNoiseGateEnabled, noiseGate.Enabled, noiseGateEnabledChanged)
IC_RESET(resetEnableDBLogging, enableDBLogging, enableDBLoggingChanged)
IC_RESET(resetEnableLogging, enableLogging, enableLoggingChanged)
IC_RESET(resetWriteAudioLogsToRootFolder, writeAudioLogsToRootFolder, writeAudioLogsToRootFolderChanged)
IC_RESET(resetLogServiceTapMode, logServiceTapMode, logServiceTapModeChanged)
IC_RESET(resetEnableNoiseSuppression, enableNoiseSuppression, enableNoiseSuppressionChanged)
IC_RESET(resetEnableGainController, enableGainControl, enableGainControllerChanged)
IC_RESET(resetEnableTransientSuppression, enableTransientSuppression, enableTransientSuppressionChanged)
IC_RESET(resetAudioProcessorResetIntervalSeconds, audioProcessorResetIntervalSeconds,
         audioProcessorResetIntervalSecondsChanged)
IC_RESET(resetGlobalAutoMuteEnabled, globalAutoMuteEnabled, globalAutoMuteEnabledChanged)
IC_RESET(resetUseOwnVoxThresholds, useOwnVoxThresholds, useOwnVoxThresholdsChanged)
IC_RESET(resetSignalDeactivationCount, voxThresholds.signalDeactivationCount, signalDeactivationCountChanged)
IC_RESET(resetSignalActivationLevel, voxThresholds.signalActivationLevel, signalActivationLevelChanged)
IC_RESET(resetSignalDeactivationLevel, voxThresholds.signalDeactivationLevel, signalDeactivationLevelChanged)
IC_RESET(resetCanManageDynamicConnections, canManageDynamicConnections, canManageDynamicConnectionsChanged)
#undef IC_RESET

void AbonentObject::resetIsIfbSource() {
  // The record test stands before the call in the condition, so the copy stays untouched once the
  // object is invalid.
  if (const AbonentConfig* record = Record(); record && m_copy.SetIsIfbSource(record->IsIfbSource()))
    emit isIfbSourceChanged();
}
void AbonentObject::resetIsIfbDestination() {
  if (const AbonentConfig* record = Record(); record && m_copy.SetIsIfbDestination(record->IsIfbDestination()))
    emit isIfbDestinationChanged();
}

void AbonentObject::resetTestMode() {
  const AbonentConfig* record = Record();
  if (!record) return;
  // Taken before the store for the same reason as in setTestMode: a reload can switch the derived
  // flags as well.
  const ETestMode before = m_copy.testMode;
  if (Store(m_copy.testMode, record->testMode, &AbonentObject::testModeChanged)) EmitTestModeFlags(before);
}
void AbonentObject::resetEnabled() {
  const AbonentConfig* record = Record();
  if (!record) return;
  Store(m_copy.enabled, record->enabled, &AbonentObject::enabledChanged);
  // Sent even when Store found nothing to change. If the user set the copy to true and the server
  // then confirms true, copy and entry agree already, yet enabledOnServer has just gone from false
  // to true.
  emit enabledOnServerChanged();
}
void AbonentObject::resetGlobalAutoMuteLevelDb() {
  if (const AbonentConfig* record = Record())
    Store(m_copy.globalAutoMuteLevelDb, std::trunc(record->globalAutoMuteLevelDb),
          &AbonentObject::globalAutoMuteLevelDbChanged);
}
void AbonentObject::resetNoiseGateThresholdDb() {
  if (const AbonentConfig* record = Record())
    Store(m_copy.noiseGate.ThresholdDb, std::trunc(record->noiseGate.ThresholdDb),
          &AbonentObject::noiseGateThresholdDbChanged);
}
void AbonentObject::resetNoiseGateDelayMs() {
  if (const AbonentConfig* record = Record())
    Store(m_copy.noiseGate.DelayMs, std::trunc(record->noiseGate.DelayMs), &AbonentObject::noiseGateDelayMsChanged);
}
void AbonentObject::resetCustomAttributes() {
  if (valid()) m_customAttributes->setStringList(m_entry.customAttributeValues);
}
void AbonentObject::resetCustomAttributeValues(const QStringList& before) {
  if (valid()) ResetCustomAttributeValues(*m_customAttributes, before, m_entry.customAttributeValues);
}

// Called after every notification: a part of another kind in the entry ends the object here.
void AbonentObject::checkModified() {
  // Has to come before the comparison, which reads the entry and makes sense only for parts of the
  // same kind.
  if (!CheckKind()) return;
  // An edit counts while it differs from the entry: typing the old title back clears the flag
  // again. Either source, the config copy or the attribute list, is enough to set it.
  doSetModified(!(m_copy == m_entry.abonent.config) ||
                m_customAttributes->stringList() != m_entry.customAttributeValues);
}

int AbonentObject::applyChanges(bool reset_on_failure) {
  return ApplyWith(reset_on_failure, [this] { return Editor().ChangeAbonent(m_entry); });
}

void AbonentObject::resetChanges() {
  if (!CheckKind() || !modified()) return;
  // Cleared before the reloads, so handlers of the signals below already see an unmodified object.
  // It also makes a nested call to resetChanges return at once.
  doSetModified(false);
  // Every value that takes part in `modified` is reloaded, the test mode and the noise
  // suppression level too, so no edit stays behind a clean flag. A handler may invalidate the
  // object on the way; each reset then does nothing.
  for (void (AbonentObject::*reset)() : {
           &AbonentObject::resetTitle,
           &AbonentObject::resetInGain,
           &AbonentObject::resetOutGain,
           &AbonentObject::resetEnabled,
           &AbonentObject::resetAlias,
           &AbonentObject::resetComment,
           &AbonentObject::resetMatrixGroupName,
           &AbonentObject::resetMatrixGroupId,
           &AbonentObject::resetTestMode,
           &AbonentObject::resetShowGroup,
           &AbonentObject::resetShowAlias,
           &AbonentObject::resetEnableLogging,
           &AbonentObject::resetWriteAudioLogsToRootFolder,
           &AbonentObject::resetLogServiceTapMode,
           &AbonentObject::resetEnableEchoCanceller,
           &AbonentObject::resetEnableNoiseSuppression,
           &AbonentObject::resetNsLevel,
           &AbonentObject::resetEnableGainController,
           &AbonentObject::resetEnableTransientSuppression,
           &AbonentObject::resetAudioProcessorResetIntervalSeconds,
           &AbonentObject::resetMuteIn,
           &AbonentObject::resetMuteOut,
           &AbonentObject::resetGlobalAutoMuteEnabled,
           &AbonentObject::resetGlobalAutoMuteLevelDb,
           &AbonentObject::resetCustomAttributes,
           &AbonentObject::resetNoiseGateEnabled,
           &AbonentObject::resetNoiseGateThresholdDb,
           &AbonentObject::resetNoiseGateDelayMs,
           &AbonentObject::resetIsIfbSource,
           &AbonentObject::resetIsIfbDestination,
           &AbonentObject::resetUseOwnVoxThresholds,
           &AbonentObject::resetSignalDeactivationCount,
           &AbonentObject::resetSignalActivationLevel,
           &AbonentObject::resetSignalDeactivationLevel,
           &AbonentObject::resetCanManageDynamicConnections,
           &AbonentObject::resetDynamicPartners,
           &AbonentObject::resetEnableDBLogging,
       })
    (this->*reset)();
  // The fields without a property of their own come back whole; the part only while it is of
  // the copy's kind (its sub-objects edit it in place).
  if (const AbonentConfig* record = Record()) {
    m_copy.matrices = record->matrices;
    if (CheckKind()) m_copy.specific = record->specific;
  }
}

// Fills the request with changed fields only and returns whether it wrote anything, so false means
// that there is nothing to send. Changing only the title sets Title and leaves the other members
// as they came in. The copy is not altered, and the modified flag stays as it is.
bool AbonentObject::applyChangesTo(RestApi::Abonent& abonent) {
  if (!CheckKind()) return false;
  const AbonentConfig* record = Record();
  if (!record) return false;
  const AbonentConfig& r = *record;
  bool any = false;
  // Ties writing a field to reporting it: a field assigned without this helper has to set the
  // result itself.
  auto put = [&any](auto& target, const auto& value) {
    target = value;
    any = true;
  };
  if (m_copy.title != r.title) put(abonent.Title, m_copy.title.toStdWString());
  // The tolerance matters only for gains very near zero. At a gain of 6, neighbouring floats lie
  // about 5e-7 apart, so two different values there always exceed it.
  if (std::abs(m_copy.inGain - r.inGain) > 1e-9f) put(abonent.InGain, m_copy.inGain);
  if (std::abs(m_copy.outGain - r.outGain) > 1e-9f) put(abonent.OutGain, m_copy.outGain);
  if (m_copy.enabled != r.enabled) put(abonent.Enabled, m_copy.enabled);
  if (m_copy.alias != r.alias) put(abonent.Alias, m_copy.alias.toStdWString());
  if (m_copy.comment != r.comment) put(abonent.Comment, m_copy.comment.toStdWString());
  if (m_copy.groupId != r.groupId) put(abonent.GroupId, m_copy.groupId.toStdWString());
  if (m_copy.showGroup != r.showGroup) put(abonent.ShowGroup, m_copy.showGroup);
  if (m_copy.showAlias != r.showAlias) put(abonent.ShowAlias, m_copy.showAlias);
  if (m_copy.enableLogging != r.enableLogging) put(abonent.EnableLogging, m_copy.enableLogging);
  if (m_copy.writeAudioLogsToRootFolder != r.writeAudioLogsToRootFolder)
    put(abonent.WriteAudioLogsToRootFolder, m_copy.writeAudioLogsToRootFolder);
  // Disabled switches the tap service off; any other mode switches it on with that mode.
  if (m_copy.logServiceTapMode != r.logServiceTapMode) {
    // Going from TapIn to Disabled sends the switch as false and leaves the mode field unset.
    // Going from TapIn to TapOut sends the switch as true together with the new mode. The plain
    // assignment below needs no helper, because this line has already reported a change.
    put(abonent.EnableLogTapService, m_copy.logServiceTapMode != ServiceTapMode::Disabled);
    if (m_copy.logServiceTapMode != ServiceTapMode::Disabled)
      abonent.LogServiceTapMode = ServiceTapModeConv.Backward(m_copy.logServiceTapMode);
  }
  if (m_copy.enableEchoCanceller != r.enableEchoCanceller) put(abonent.EnableEchoCanceller, m_copy.enableEchoCanceller);
  if (m_copy.enableNoiseSuppression != r.enableNoiseSuppression)
    put(abonent.EnableNoiseSuppression, m_copy.enableNoiseSuppression);
  if (m_copy.nsLevel != r.nsLevel) put(abonent.NsLevel, NoiseReductionLevelConv.Backward(m_copy.nsLevel));
  if (m_copy.enableGainControl != r.enableGainControl) put(abonent.EnableGainControl, m_copy.enableGainControl);
  if (m_copy.enableTransientSuppression != r.enableTransientSuppression)
    put(abonent.EnableTransientSuppression, m_copy.enableTransientSuppression);
  if (m_copy.audioProcessorResetIntervalSeconds != r.audioProcessorResetIntervalSeconds)
    put(abonent.AudioProcessorResetIntervalSeconds,
        static_cast<std::int32_t>(m_copy.audioProcessorResetIntervalSeconds));
  if (m_copy.muteIn != r.muteIn) put(abonent.MuteIn, m_copy.muteIn);
  if (m_copy.muteOut != r.muteOut) put(abonent.MuteOut, m_copy.muteOut);
  if (m_copy.globalAutoMuteEnabled != r.globalAutoMuteEnabled)
    put(abonent.GlobalAutoMuteEnabled, m_copy.globalAutoMuteEnabled);
  // The request takes a whole number, and the cast cuts any fraction towards zero.
  if (m_copy.globalAutoMuteLevelDb != r.globalAutoMuteLevelDb)
    put(abonent.GlobalAutoMuteLevelDb, static_cast<std::int32_t>(m_copy.globalAutoMuteLevelDb));
  // The gate goes out as a whole struct even if one member differs, so the unchanged members
  // travel with it.
  if (!(m_copy.noiseGate == r.noiseGate)) put(abonent.NoiseGateParams, m_copy.noiseGate);
  // The two IFB roles are compared, but what is sent is the matrices field as a whole.
  if (m_copy.IsIfbSource() != r.IsIfbSource() || m_copy.IsIfbDestination() != r.IsIfbDestination())
    put(abonent.Matrices, m_copy.matrices);
  if (m_copy.useOwnVoxThresholds != r.useOwnVoxThresholds) put(abonent.UseOwnVoxThresholds, m_copy.useOwnVoxThresholds);
  const auto& vox = m_copy.voxThresholds;
  const auto& storedVox = r.voxThresholds;
  // Here the request type can carry single members, unlike the noise gate. If only the activation
  // level was edited, the other two thresholds stay unset.
  if (!(vox == storedVox)) {
    RestApi::PeakAndSilenceAnalyzerThresholds thresholds;  // only the members that differ
    if (vox.signalActivationLevel != storedVox.signalActivationLevel)
      thresholds.SignalActivationLevel = vox.signalActivationLevel;
    if (vox.signalDeactivationLevel != storedVox.signalDeactivationLevel)
      thresholds.SignalDeactivationLevel = vox.signalDeactivationLevel;
    if (vox.signalDeactivationCount != storedVox.signalDeactivationCount)
      thresholds.SignalDeactivationCount = vox.signalDeactivationCount;
    put(abonent.VoxThresholds, thresholds);
  }
  if (m_copy.canManageDynamicConnections != r.canManageDynamicConnections)
    put(abonent.CanManageDynamicConnections, m_copy.canManageDynamicConnections);
  if (m_copy.dynamicPartners != r.dynamicPartners) {
    // The request holds the complete set of partners and no list of additions and removals; the
    // conversion gives the wide strings the request type wants.
    std::set<std::wstring> partners;
    for (const QString& partner : m_copy.dynamicPartners) partners.insert(partner.toStdWString());
    put(abonent.DynamicPartners, partners);
  }
  if (m_copy.enableDBLogging != r.enableDBLogging) put(abonent.EnableDBLogging, m_copy.enableDBLogging);
  // The helper compares the edited values with the stored ones and reports whether it wrote any;
  // its result feeds the return value like the fields above.
  if (WriteChangedCustomAttributes(m_customAttributes->stringList(), m_entry.customAttributeValues,
                                   m_customAttributeItems, abonent.CustomAttributeValues))
    any = true;
  // The kind's part is compared and sent as one piece. Subclasses edit it inside the copy, so
  // their fields reach the request here. The device type is passed along for placing the part into
  // the request's variant.
  if (!(m_copy.specific == r.specific)) {
    EmplaceCopyTo(m_copy.specific, m_entry.device->device.deviceType, abonent.ModelSpecific);
    any = true;
  }
  return any;
}

// Treats a request as a button press on top of the running mode. Pressing the active mode, or
// asking for Off, switches everything off; from Off the requested mode starts directly; other
// pairs come from the table. With Tone running, Loop gives LoopAndTone, and pressing Loop again
// gives Tone.
ETestMode AbonentObject::ResolveTestMode(ETestMode current, ETestMode requested) {
  using M = ETestMode;
  if (requested == current || requested == M::Off) return M::Off;
  if (current == M::Off) return requested;
  struct Row {
    M current, requested, resolved;
  };
  // Each pair of current and requested mode occurs once, so the order of the rows does not matter.
  // The server modes combine like the loop ones: Tone and ToneServer make ToneAll, and taking
  // ToneServer out of ToneAll leaves Tone.
  static constexpr Row rows[] = {
      {M::Tone, M::Loop, M::LoopAndTone},      {M::Loop, M::Tone, M::LoopAndTone},
      {M::Tone2, M::Loop, M::LoopAndTone2},    {M::Loop, M::Tone2, M::LoopAndTone2},
      {M::LoopAndTone, M::Tone, M::Loop},      {M::LoopAndTone2, M::Tone2, M::Loop},
      {M::LoopAndTone, M::Loop, M::Tone},      {M::ToneAll, M::ToneServer, M::Tone},
      {M::ToneServer, M::ToneAll, M::Tone},    {M::LoopAndTone2, M::Loop, M::Tone2},
      {M::Tone2All, M::Tone2Server, M::Tone2}, {M::Tone2Server, M::Tone2All, M::Tone2},
      {M::Tone, M::ToneServer, M::ToneAll},    {M::ToneServer, M::Tone, M::ToneAll},
      {M::ToneAll, M::Tone, M::ToneServer},    {M::Tone, M::ToneAll, M::ToneServer},
      {M::Tone2, M::Tone2Server, M::Tone2All}, {M::Tone2Server, M::Tone2, M::Tone2All},
      {M::Tone2All, M::Tone2, M::Tone2Server}, {M::Tone2, M::Tone2All, M::Tone2Server},
  };
  for (const Row& row : rows)
    if (row.current == current && row.requested == requested) return row.resolved;
  // Pairs without a row switch the test off, for example Tone2 requested while Tone runs.
  return M::Off;
}

int AbonentObject::setAndResolveTestMode(ETestMode mode) {
  if (!valid()) return -1;
  // The press is resolved against the mode in the copy, while the check for a needless request
  // looks at the entry. The copy itself is not changed here.
  const ETestMode resolved = ResolveTestMode(m_copy.testMode, mode);
  if (resolved == m_entry.abonent.config.testMode) return -1;
  return Editor().setApplyTestMode(m_entry, resolved);
}

namespace {
// Gains closer than this are the same gain.
bool SameGain(float stored, float gain) { return static_cast<double>(std::abs(stored - gain)) < 1e-7; }
}  // namespace

// Compared with the entry and not with the copy, so an unsaved gain edit has no say in whether a
// request goes out.
int AbonentObject::setAndApplyInGain(float gain) {
  if (!valid() || SameGain(m_entry.abonent.config.inGain, gain)) return -1;
  return Editor().setApply(m_entry, [gain](RestApi::OperatorAbonentChangeRequest& r) { r.InGain = gain; });
}
int AbonentObject::setAndApplyOutGain(float gain) {
  if (!valid() || SameGain(m_entry.abonent.config.outGain, gain)) return -1;
  return Editor().setApply(m_entry, [gain](RestApi::OperatorAbonentChangeRequest& r) { r.OutGain = gain; });
}

// The request carries the gate as a whole, so it starts from the stored values and the callback
// changes one member. Taking them from the entry keeps unsaved gate edits in the copy out of the
// request.
int AbonentObject::SendNoiseGate(const std::function<void(Media::NoiseGateParams&)>& edit) {
  const Media::NoiseGateParams stored = m_entry.abonent.config.noiseGate;
  // The lambda refers to locals of this call, so it must not be kept beyond it. The field has to
  // be assigned before it is dereferenced for the edit.
  return Editor().setApply(m_entry, [&](RestApi::Abonent& r) {
    r.NoiseGateParams = stored;
    edit(*r.NoiseGateParams);
  });
}
int AbonentObject::setAndApplyNoiseGateEnabled(bool enabled) {
  if (!valid() || enabled == m_entry.abonent.config.noiseGate.Enabled) return -1;
  return SendNoiseGate([enabled](Media::NoiseGateParams& p) { p.Enabled = enabled; });
}
int AbonentObject::setAndApplyNoiseGateThresholdDb(int threshold) {
  // Converted first so that the comparison is made in the float type the config stores. A stored
  // fractional value therefore never equals the whole number asked for.
  const float value = static_cast<float>(threshold);
  if (!valid() || value == m_entry.abonent.config.noiseGate.ThresholdDb) return -1;
  return SendNoiseGate([value](Media::NoiseGateParams& p) { p.ThresholdDb = value; });
}
int AbonentObject::setAndApplyMatrixGroupId(const QString& matrix_group_id) {
  if (!valid() || matrix_group_id == m_entry.abonent.config.groupId) return -1;
  return Editor().setApply(m_entry, [&](RestApi::Abonent& r) { r.GroupId = matrix_group_id.toStdWString(); });
}
int AbonentObject::enableAbonent() { return valid() ? Editor().EnableAbonent(m_entry) : -1; }
int AbonentObject::disableAbonent() { return valid() ? Editor().DisableAbonent(m_entry) : -1; }

// Replaces the complete partner set. A caller that wants to add or remove single ids has to build
// the full set first, as SendPartners does.
int AbonentObject::setApplyDynamicPartners(const QSet<QString>& partners) const {
  if (!valid()) return -1;
  return Editor().setApply(m_entry, [&](RestApi::Abonent& r) {
    std::set<std::wstring> ids;
    for (const QString& id : partners) ids.insert(id.toStdWString());
    r.DynamicPartners = ids;
  });
}

// The set as it will be once the requests under way succeed: the stored partners with the queued
// edits replayed in the order they were made. Order matters, since adding an id and then removing
// it leaves it out.
QSet<QString> AbonentObject::PendingPartners() const {
  QSet<QString> partners = m_entry.abonent.config.dynamicPartners;
  for (const PartnerEdit& edit : m_partnerEdits)
    for (const QString& id : edit.ids) {
      if (edit.add) partners.insert(id);
      else partners.remove(id);
    }
  return partners;
}

// Ids are not checked against the abonents: the server decides.
int AbonentObject::SendPartners(bool add, const QStringList& ids) {
  if (!valid() || ids.isEmpty()) return -1;
  // Starting from the stored set alone would lose edits in flight. With {X} stored and an addition
  // of A still unconfirmed, adding B has to send {X, A, B}; built from the entry it would be {X,
  // B} and would undo A.
  const QSet<QString> before = PendingPartners();
  QSet<QString> partners = before;
  for (const QString& id : ids) {
    if (add) partners.insert(id);
    else partners.remove(id);
  }
  // Adding ids that are already there, or removing absent ones, changes nothing and sends nothing.
  if (partners == before) return -1;
  const int id = setApplyDynamicPartners(partners);
  // Only an edit that was really sent is queued. Its request id lets a later failure remove it
  // again.
  if (id >= 0) m_partnerEdits.push_back({id, add, ids});
  return id;
}

int AbonentObject::addDynamicPartners(const QStringList& add_partners) { return SendPartners(true, add_partners); }
int AbonentObject::removeDynamicPartners(const QStringList& rem_partners) { return SendPartners(false, rem_partners); }

// Takes back the edit whose request failed, so that later sets are no longer built on it. Ids of
// other requests match nothing here, and the remaining edits keep their order.
void AbonentObject::OnPartnersRequestFailed(int requestId) {
  std::erase_if(m_partnerEdits, [requestId](const PartnerEdit& edit) { return edit.requestId == requestId; });
}

// The notification's set: the edits it already shows are confirmed and dropped.
void AbonentObject::resetDynamicPartners() {
  const AbonentConfig* record = Record();
  if (!record) return;
  // An edit is dropped only when all its ids look as it wanted. An addition of A and B stays
  // queued while the record has only A, and goes once both are there.
  std::erase_if(m_partnerEdits, [record](const PartnerEdit& edit) {
    for (const QString& id : edit.ids)
      if (record->dynamicPartners.contains(id) != edit.add) return false;
    return true;
  });
  // The copy takes the server's set itself, without the edits still queued; PendingPartners adds
  // those when the next set is built.
  Store(m_copy.dynamicPartners, record->dynamicPartners, &AbonentObject::dynamicPartnersChanged);
}

// Unlike most getters here, this one gives true for an invalid object. Otherwise desktop devices
// and panel emulators are the two cases that answer false.
bool AbonentObject::enableNoiseEdit() const {
  if (!valid()) return true;
  const DeviceEntry& device = *m_entry.device;
  return device.device.deviceType != DeviceType::Desktop && !device.isKp4xxEmulator;
}

bool AbonentObject::hasAnyConnections() const { return valid() && m_entry.HasAnyConnections(); }

QList<IcomAbonentObject*> IcomAbonentObjectsOf(const AbonentEntry& entry, IUiDataEditor& editor) {
  QList<IcomAbonentObject*> out;
  entry.EnumerateConnections([&](const IcomAbonentEntry& member) {
    IcomAbonentObject* object = member.GetObject(editor);
    // Different connections may lead to the same object. It is listed once, at the place where it
    // was first met.
    if (!out.contains(object)) out.append(object);
  });
  return out;
}

QList<IcomAbonentObject*> AbonentObject::getAllIcomAbonentObjects() const {
  if (!valid()) return {};
  return IcomAbonentObjectsOf(m_entry, Editor());
}

QString AbonentObject::getTrunkLinkedAbonentId() const {
  if (!valid()) return {};
  // The link may be empty even for a valid trunk abonent, which gives an empty id.
  const AbonentEntry* linked = m_entry.linkedTrunkAbonent.Get();
  return linked ? linked->abonent.id : QString();
}

// The link is cleared through the master proxy abonent of the pair, whichever side the call came
// from. This abonent is tried first, then the linked one; if neither is the master, nothing is
// sent.
void AbonentObject::unlinkTrunk() {
  if (!valid()) return;
  const AbonentEntry* linked = m_entry.linkedTrunkAbonent.Get();
  if (linked == nullptr) return;
  const AbonentEntry* target =
      m_entry.isMasterProxyTrunkAbonent() ? &m_entry : (linked->isMasterProxyTrunkAbonent() ? linked : nullptr);
  if (target == nullptr) return;
  Editor().setApply(*target, [](RestApi::Abonent& r) {
    RestApi::AbonentTrunkSpecific part;
    // The link is overwritten with a reference of type value 0 and an empty id. Leaving the field
    // unset would not express a change, since requests here name only the fields to change.
    part.LinkedAbonentRef = TolvaneCommon::IntercomAbonentRef{static_cast<TolvaneCommon::IntercomAbonentTypes>(0), {}};
    r.ModelSpecific = part;
  });
}

QList<AbonentObject*> AbonentObject::getAbonentObjects() {
  if (!valid()) return {};
  return {this};
}

// Translates a channel key position on the visible page into an index into the entry's channel
// slots, or -1 if there is no such slot.
int AbonentObject::channelSlotOnCurrentPage(int channel) const {
  // An invalid object counts as having no slots, so the range test below also keeps the rest of
  // the method away from the entry.
  const std::size_t count = valid() ? m_entry.channelSlots.size() : 0;
  if (channel < 0 || static_cast<std::size_t>(channel) >= count) return -1;
  const auto* panel = qobject_cast<const DeviceKp4xxObject*>(getParentDeviceObject());
  // Devices without a panel object have no pages, so position and index are the same.
  if (!panel) return channel;
  const auto type = DeviceTypeConv.Backward(m_entry.device->device.deviceType);
  const std::int64_t page = panel->currentPage();
  // The position is first shifted by all keys on the earlier pages. With 12 abonents per screen, 2
  // screens and page 1, channel 3 is looked up as 3 + 12 * 2 * 1 = 27.
  const std::int64_t onPage = TolvaneCommon::ResolveAbonentSlotOnPageForUI(
      type, static_cast<std::uint32_t>(channel) + TolvaneCommon::GetAbonentsPerScreenByType(type) *
                                                      TolvaneCommon::GetScreensAmountByType(type) *
                                                      static_cast<std::uint32_t>(page));
  // A position that the lookup leaves alone, or that lies before the first service key, needs no
  // correction.
  if (onPage == channel || onPage < TolvaneCommon::GetServiceChannelSlot(type, 0)) return channel;
  // Each earlier page and the service key before it take positions that are not channel keys.
  const std::int64_t index = onPage - 2 * page - 1;
  // On page 1 a looked-up position of 20 becomes 20 - 2 - 1 = 17. With only 17 slots that is past
  // the end and gives -1, so a caller can use any non-negative result as an index.
  return index >= 0 && static_cast<std::size_t>(index) < count ? static_cast<int>(index) : -1;
}

SlotObject* AbonentObject::getChannelSlot(int channel) const {
  const int index = channelSlotOnCurrentPage(channel);
  // A non-negative index implies a valid object and an existing slot, so no further check is
  // needed before reading the entry.
  return index < 0 ? nullptr : m_entry.channelSlots[static_cast<std::size_t>(index)].GetObject(Editor());
}

SlotObject* AbonentObject::getFreeChannelSlot(const QString& connection_id) const {
  if (!valid()) return nullptr;
  for (const SlotEntry& slot : m_entry.freeSlots) {
    // The lookup gives null for a slot that does not qualify, so it is tested before the
    // connection's id is compared. The first matching slot wins.
    const IcomAbonentEntry* member = slot.CheckGetOnlyOneSelfInConnection();
    if (member && member->connection->record.id == connection_id) return slot.GetObject(Editor());
  }
  return nullptr;
}

bool AbonentObject::isKp4xxDeviceEmulator() const { return valid() && m_entry.device->isKp4xxEmulator; }

DeviceObject* AbonentObject::getParentDeviceObject() const {
  return valid() ? m_entry.device->GetObject(Editor()) : nullptr;
}

// True while the enabled flag has been edited but not yet stored, on a device that always has
// exactly one abonent. Desktop devices and panel emulators are left out.
bool AbonentObject::checkAbonentEnabledSynchronization() const {
  if (!valid()) return false;
  const DeviceEntry& device = *m_entry.device;
  return device.alwaysOneAbonent && m_copy.enabled != m_entry.abonent.config.enabled &&
         device.device.deviceType != DeviceType::Desktop && !device.isKp4xxEmulator;
}

}  // namespace TolVoder::Ui
