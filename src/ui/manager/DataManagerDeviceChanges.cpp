// The server's device and abonent notifications applied to the entries: each present field that
// differs is stored, the entry's editable object reloads that value, and every view of the entry
// learns which roles changed once the whole notification has been taken.
#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "base/utfconv.h"
#include "intercom/CommonRecords.h"
#include "rest/Abonent.h"
#include "rest/Device.h"
#include "rest/DeviceKp4xxSpecific.h"
#include "rest/DeviceModelSpecific.h"
#include "ui/automation/GPIOModel.h"
#include "ui/data/AbonentKindObjects.h"
#include "ui/data/AbonentObject.h"
#include "ui/data/AbonentSipObject.h"
#include "ui/data/CodecParamObjects.h"
#include "ui/data/DeviceKindObjects.h"
#include "ui/data/DeviceObject.h"
#include "ui/data/IcomAbonentObject.h"
#include "ui/data/MatrixEntries.h"
#include "ui/data/RoleSets.h"
#include "ui/data/UiDeviceRecords.h"
#include "ui/manager/IntercomDataManager.h"
#include "ui/manager/RunningChange.h"
#include "uicommon/QtConv.h"
#include "uicommon/UiEnumMaps.h"
#include "uicommon/UiIntercomRules.h"

namespace TolVoder::Ui {

namespace U = TolvaneCommon::Ui;

namespace {

// Qt models report changed roles as lists of int, so the scoped Role values are converted at each
// place such a list is built or searched.
int R(Role role) { return static_cast<int>(role); }

// Codec parameters of kind Params when the record holds that kind (nothing otherwise): each
// differing field stored and reloaded by the open object's editor of that kind. False, with
// nothing stored, when the received kind differs or an open object has no editor for it.
template <class Params, class Change, class Editor, class Fields>
std::optional<bool> TakeParamFields(CodecParametersVariant& stored, const CodecParametersVariant& received,
                                    Editor* editor, Change& c, Fields fields) {
  // An empty optional means the record holds another kind, and the caller tries its next kind. It
  // differs from false, which stops the search and sends the caller to replace the whole set.
  auto* held = std::get_if<Params>(&stored);
  if (held == nullptr) return std::nullopt;
  const auto* in = std::get_if<Params>(&received);
  // Both refusals come before the first write. If the kinds differ there are no matching fields to
  // compare. If a device object is open but offers no editor of this kind, a field stored here
  // would have nothing to reload it.
  if (in == nullptr || (c.object != nullptr && editor == nullptr)) return false;
  // A second change record with the editor as its object: the reset methods passed by the callers
  // belong to the parameter editor, not to the device object held in c.
  Change p;
  p.object = editor;
  fields(*held, *in, p);
  // True means handled, not changed. Equal parameters must also answer true, or the caller would
  // go on to replace the set.
  if (!p.changed) return true;
  // The inner record is dropped on return, so its result is handed on to the device's record here.
  // Without this a notification that moved just one codec field would end at the early return of
  // OnDeviceChanged.
  c.changed = true;
  // The preset property belongs to the device object, not to the editor, so the editor's resets do
  // not announce it.
  if (auto* object = c.template Target<DeviceObject>()) emit object->rtpAudioCodecPresetChanged();
  return true;
}

// Tries the kinds that have field-wise editors, Opus first and then compressed PCM. True means the
// stored parameters now match the received ones. False leaves them untouched, and the caller then
// takes the received set as a whole.
template <class Change>
bool TakeCodecFields(CodecParametersVariant& stored, const CodecParametersVariant& received, Change& c) {
  // qobject_cast gives null for a null object, so with no device object open both editors below
  // are null and the fields are stored without a reload.
  auto* device = qobject_cast<DeviceObject*>(c.object);
  using O = OpusAudioParametersObject;
  using P = CompressedPcmAudioParametersObject;
  if (const auto opus = TakeParamFields<OpusAudioCodecParameters>(
          stored, received, device ? device->opusAudioCodecParameters() : nullptr, c,
          [](OpusAudioCodecParameters& s, const OpusAudioCodecParameters& r, Change& p) {
            p.Take(s.application, r.application, &O::resetAppType);
            p.Take(s.complexity, r.complexity, &O::resetComplexity);
            p.Take(s.streams, r.streams, &O::resetStreams);
            p.Take(s.coupledStreams, r.coupledStreams, &O::resetCoupledStreams);
            p.Take(s.channelMapping, r.channelMapping, &O::resetChannelMapping);
            p.Take(s.packetsLossPercents, r.packetsLossPercents, &O::resetPacketsLossPercents);
            p.Take(s.fec, r.fec, &O::resetFec);
            p.Take(s.dtx, r.dtx, &O::resetDtx);
            p.Take(s.frameSize, r.frameSize, &O::resetFrameSize);
            // Whole, also when it goes: an optional value is otherwise taken only when present.
            if (s.unshownFrameSize != r.unshownFrameSize) {
              // Shares its reset with frameSize, because both values feed the one frame size
              // property of the editor. The change is flagged by hand, as this value does not go
              // through Take.
              s.unshownFrameSize = r.unshownFrameSize;
              p.changed = true;
              p.Reset(&O::resetFrameSize);
            }
            p.Take(s.bitrate, r.bitrate, &O::resetBitRate);
            p.Take(s.bandwidth, r.bandwidth, &O::resetBandwidth);
            p.Take(s.vbr, r.vbr, &O::resetVbr);
            p.Take(s.vbrConstraint, r.vbrConstraint, &O::resetVbrConstraint);
            p.Take(s.maxEncodedLength, r.maxEncodedLength, &O::resetMaxEncodedLength);
          }))
    return *opus;
  if (const auto pcm = TakeParamFields<CompressedPcmAudioCodecParameters>(
          stored, received, device ? device->compressedPcmParams() : nullptr, c,
          [](CompressedPcmAudioCodecParameters& s, const CompressedPcmAudioCodecParameters& r, Change& p) {
            p.Take(s.pcmCodecType, r.pcmCodecType, &P::resetPcmCodecType);
            p.Take(s.frameLengthMs, r.frameLengthMs, &P::resetFrameLengthMs);
            p.Take(s.maxEncodedLength, r.maxEncodedLength, &P::resetMaxEncodedLength);
            p.Take(s.thresholdDb, r.thresholdDb, &P::resetThresholdDb);
            p.Take(s.dialogIndicationDelayMs, r.dialogIndicationDelayMs, &P::resetDelayMs);
          }))
    return *pcm;
  // Reached when the record holds neither kind, for example no parameters yet. The caller then
  // stores the received set whole.
  return false;
}
using change::Converted;
using change::Q;
using change::Text;
// The abonent index is keyed by std::wstring while the entries hold their ids as QString, so
// lookups that start from an entry convert here.
std::wstring W(const QString& text) { return QtCommon::qToStdWString(text); }

// The mapping choices of a virtual device's live abonent objects follow its abonents, their
// titles and their stored mappings.
void RebuildVirtualMappings(const DeviceEntry& device) {
  // Other device types have no mappings, so callers may pass a device without checking its type
  // first.
  if (device.device.deviceType != U::DeviceType::Virtual) return;
  // Abonents without an open object, or with one of another class, give null from the cast and are
  // skipped. There is no list of choices to rebuild for them.
  for (const AbonentEntry& abonent : device.abonents)
    if (auto* object = qobject_cast<AbonentVirtualSpecificObject*>(abonent.GetHeldObject()))
      object->rebuildOtherAboId(true);
}

// The device's own errors and then its abonents' are one text: compared as a whole, so that
// recomputing the first part alone does not count as a change.
bool UpdateDeviceErrors(DeviceEntry& device, const ServerConfig& server) {
  // Flag and text are copied before the two checks, which both write to the same record. Comparing
  // the finished result with these copies is what gives the return value.
  const bool hadErrors = device.device.hasErrors;
  const QString before = device.device.errorsText;
  device.CheckUpdateErrors(server);
  device.CheckUpdateAbonentErrors();
  return device.device.hasErrors != hadErrors || device.device.errorsText != before;
}

}  // namespace

// ---- propagation

struct IntercomDataManager::AbonentChangeRoles {
  // Sorts one list of changed roles once, so that a device change with many abonents does not
  // search the list again for each of them. It yields the flags that concern partners, the roles
  // the connections tree shows and the roles the slot rows show.
  explicit AbonentChangeRoles(const QList<int>& roles_)
      : roles(roles_),
        title(roles_.contains(R(Role::AbonentTitle))),
        enabled(roles_.contains(R(Role::AbonentEnabled))),
        available(roles_.contains(R(Role::AbonentAvailable))),
        deviceState(roles_.contains(R(Role::DeviceConnectionState))),
        deviceEnabled(roles_.contains(R(Role::DeviceEnabled))) {
    for (int role : roles_) {
      if (ABONENT_ROLES_FOR_ICOM_MODEL.contains(static_cast<Role>(role))) connectionRoles.append(role);
      if (!SLOT_IGNORED_ROLES.contains(static_cast<Role>(role))) slotRoles.append(role);
    }
    // The connections tree labels an abonent's row through TreeTitleOrId, so a changed title has
    // to carry that role there even when the incoming list has just AbonentTitle.
    if (title) RunningChange::AddTo(connectionRoles, Role::TreeTitleOrId);
  }
  // Tells whether the far ends of the abonent's connections show something that changed. When
  // false, the walk over partners and their slots is skipped.
  bool PartnersToo() const { return title || enabled || available || deviceState || deviceEnabled; }
  // Translates the abonent's or device's own roles into the ones under which a partner's row shows
  // them. The title is left to the caller, because partner rows and partner slots need different
  // roles for it: the slots also take TreeTitleOrId.
  void AddPartnerRoles(QList<int>& list) const {
    if (enabled) RunningChange::AddTo(list, Role::IcomPartnerAbonentEnabled);
    if (available) RunningChange::AddTo(list, Role::IcomPartnerAbonentAvailable);
    if (deviceState) RunningChange::AddTo(list, Role::IcomPartnerDeviceConnectionState);
    if (deviceEnabled) RunningChange::AddTo(list, Role::IcomPartnerDeviceEnabled);
  }

  // A reference, not a copy: the caller's list has to outlive this object. Both places that build
  // one do so for the length of a single call and do not store it.
  const QList<int>& roles;
  QList<int> connectionRoles;
  QList<int> slotRoles;
  const bool title, enabled, available, deviceState, deviceEnabled;
};

// Tells the views about a device entry that has already been updated. With withAbonents the same
// roles go on to its abonents and their slots, since those rows also show device values such as
// the connection state. The roles are sorted once and shared by the whole loop.
void IntercomDataManager::OnDeviceChanged(const DeviceEntry& device, const QList<int>& roles, bool withAbonents) {
  m_devAboSlotTree->OnDeviceChanged(device, roles);
  if (!withAbonents) return;
  const AbonentChangeRoles change(roles);
  for (const AbonentEntry& abonent : device.abonents) OnAbonentChanged(abonent, change, true);
}

// Entry point for callers that hold a plain role list. The sorted form lives as a temporary until
// the inner call returns.
void IntercomDataManager::OnAbonentChanged(const AbonentEntry& abonent, const QList<int>& roles, bool withSlots) {
  OnAbonentChanged(abonent, AbonentChangeRoles(roles), withSlots);
}

// Spreads an abonent's change to its own row and buttons, its connection ends, the partners at the
// far side, the partners' slots, connections it masters and, on request, its own slots. The
// entries must already hold the new values, because views read them back when signalled.
void IntercomDataManager::OnAbonentChanged(const AbonentEntry& abonent, const AbonentChangeRoles& change,
                                           bool withSlots) {
  m_devAboSlotTree->OnAbonentChanged(abonent, change.roles);
  EmitAbonentButtons(abonent, change.roles);
  const bool title = change.title;
  // Targets are gathered first and signalled after the walk, so no view reacts while the
  // connections are still being enumerated. The lists hold plain pointers, so the entries must
  // stay in place until the signals below have gone out.
  std::vector<std::pair<const IcomConnectionEntry*, QList<int>>> connections;
  std::vector<std::pair<const IcomAbonentEntry*, QList<int>>> partners;
  std::vector<std::pair<const SlotInConnectionEntry*, QList<int>>> partnerSlots;
  // The abonent's connection ends, walked once for both uses below.
  std::vector<const IcomAbonentEntry*> ends;
  const bool partnersToo = change.PartnersToo();
  // The walk is skipped when neither the partners nor the connections tree would use its result,
  // as for a role that is shown in the abonent's own row alone.
  if (partnersToo || !change.connectionRoles.isEmpty())
    abonent.EnumerateConnections([&](const IcomAbonentEntry& end) { ends.push_back(&end); });
  if (partnersToo) {
    for (const IcomAbonentEntry* each : ends) {
      const IcomAbonentEntry& end = *each;
      // The connection's row shows the name of its replication master, so it changes just where
      // this abonent is that master. The test stands before the partner check so that a connection
      // with no partner entry is still updated.
      if (title && end.connection != nullptr && end.connection->GetReplicationMasterId() == abonent.abonent.id)
        connections.emplace_back(end.connection, QList<int>{R(Role::IcomConnectionReplicationMasterName)});
      // A connection end may have no partner entry; there is then no far side to tell.
      const IcomAbonentEntry* partner = end.GetPartnerEntry();
      if (partner == nullptr) continue;
      QList<int> list;
      // Seen from the partner, this abonent is the opposite side, so its title arrives there as
      // IcomOppositeTitle. For example, a change of title and enabled gives the partner
      // IcomOppositeTitle and IcomPartnerAbonentEnabled.
      if (title) list.append(R(Role::IcomOppositeTitle));
      change.AddPartnerRoles(list);
      if (!list.isEmpty()) partners.emplace_back(partner, list);
      partner->EnumerateSlots([&](const SlotInConnectionEntry& slotInConnection) {
        QList<int> slotList;
        if (title) {
          slotList << R(Role::IcomOppositeTitle) << R(Role::TreeTitleOrId);
          // The slot's header combines abonent names, so it is rebuilt before the signals below
          // make the views read it. A slot entry may lack its node or slot, hence both checks.
          if (slotInConnection.node != nullptr && slotInConnection.node->slot != nullptr)
            slotInConnection.node->slot->UpdateAggregateAbonentNamesHeader();
        }
        change.AddPartnerRoles(slotList);
        if (!slotList.isEmpty()) partnerSlots.emplace_back(&slotInConnection, slotList);
      });
    }
  }
  // The abonent's own ends come before the partners. They get the filtered list, so roles that the
  // connections tree does not show cause no signal there.
  if (!change.connectionRoles.isEmpty())
    for (const IcomAbonentEntry* end : ends) m_icomConnectionsTree->OnAbonentChanged(*end, change.connectionRoles);
  for (const auto& [entry, list] : partnerSlots) m_devAboSlotTree->OnSlotInConnectionChanged(*entry, list);
  for (const auto& [entry, list] : partners) m_icomConnectionsTree->OnAbonentChanged(*entry, list);
  for (const auto& [entry, list] : connections) m_icomConnectionsTree->OnConnectionChanged(*entry, list);
  // Ends here when the caller left the slots out or when the changed roles are all ones that slot
  // rows ignore.
  if (!withSlots || change.slotRoles.isEmpty()) return;
  // The slot rows are siblings: one signal over them all.
  m_devAboSlotTree->OnSlotsChanged(abonent, change.slotRoles);
}

// Slot changes have no partners or connections to reach, so they go straight to the tree.
void IntercomDataManager::OnSlotChanged(const SlotEntry& slot, const QList<int>& roles) {
  m_devAboSlotTree->OnSlotChanged(slot, roles);
}

// Applies the two tree view preferences to the titles. Both lists of entries are treated alike:
// the shown one and, during a rebuild, the one waiting to replace it.
void IntercomDataManager::updateAbonentsTitleFormatting() {
  const bool showDevice = m_bridge.TreeViewShowDeviceName();
  const bool showAbonent = m_bridge.TreeViewShowAbonentName();
  const auto reformat = [&](DeviceEntryList& list) {
    bool moved = false;
    for (DeviceEntry& device : list) {
      // The formatting depends on these preferences just for a KP4xx device with exactly one
      // abonent. With none, front() would have nothing to return.
      if (!device.isKp4xx || device.abonents.size() != 1) continue;
      AbonentEntry& abonent = device.abonents.front();
      const auto before = abonent.titleFormatting;
      abonent.UpdateTitleFormatting(showDevice, showAbonent);
      // The update above runs before this test, so the short circuit in the expression cannot skip
      // an abonent: once one has moved, the remaining ones are still reformatted.
      moved = moved || abonent.titleFormatting != before;
    }
    return moved;
  };
  // A list still being built takes the preferences too, or it would show the old titles.
  if (m_pendingReset) reformat(m_pendingReset->stores.list);
  // Only a real change resets the tree: a reset folds every expanded row of its views.
  if (!reformat(m_stores.list)) return;
  m_devAboSlotTree->OnBeginResetModel();
  m_devAboSlotTree->OnEndResetModel();
}

// ---- devices

void IntercomDataManager::OnDeviceChanged(const RestApi::DeviceInfo& info) {
  DeviceEntry* entry = GetDeviceEntryById(Q(info.Id));
  if (entry == nullptr) {
    LogWarning(tr("Unknown device changed, ignoring: %1").arg(Q(info.Id)));
    return;
  }
  Device& d = entry->device;
  RunningChange c;
  // Null when no editor holds this device. The record is still updated, and the reloads then have
  // no target.
  c.object = entry->GetHeldObject();
  if (c.Take(d.title, Text(info.Title), &DeviceObject::resetTitle)) {
    c.Add(Role::DeviceTitle);
    c.Add(Role::TreeTitleOrId);
  }
  if (c.Take(d.comment, Text(info.Comment), &DeviceObject::resetComment)) c.Add(Role::Comment);
  // The queue parameters arrive as one optional group. When the group is absent, the stored delays
  // stay as they are.
  if (info.RtpQueueParams) {
    c.Take(d.rtpQueueParams.RecvDelay, info.RtpQueueParams->RecvDelay, &DeviceObject::resetRecvDelay);
    c.Take(d.rtpQueueParams.RecvDelayMax, info.RtpQueueParams->RecvDelayMax, &DeviceObject::resetRecvDelayMax);
  }
  c.Take(d.rtpAudioDataLength, info.RtpAudioDataLength, &DeviceObject::resetRtpAudioDataLength);
  // Sent as a key of its own, but stored inside the queue parameters, so it is taken even when the
  // group above is absent.
  c.Take(d.rtpQueueParams.StretchBufferParams.Type, info.StretchBufferType, &DeviceObject::resetStretchBufferType);
  c.Take(d.rtpSyncProtocolVersion, info.RtpSyncProtocolVersion, &DeviceObject::resetRtpSyncProtocolVersion);
  if (info.VoxThresholds) c.TakeVox<DeviceObject>(d.voxThresholds, *info.VoxThresholds);
  if (c.Take(d.useOwnRtpQueueParams, info.UseOwnRtpQueueParams, &DeviceObject::resetUseOwnRtpQueueParams))
    c.Add(Role::DeviceUseOwnRtpQueueParams);
  c.Take(d.streamingProtocol, Converted(U::StreamingProtocolConv, info.StreamingProtocol),
         &DeviceObject::resetStreamingProtocol);
  c.Take(d.protocolVersion, info.RtpProtocolVersion, &DeviceObject::resetProtocolVersion);
  // Two roles for one value: the device's own enabled role, which partner rows also depend on, and
  // the general one.
  if (c.Take(d.enabled, info.Enabled, &DeviceObject::resetEnabled)) {
    c.Add(Role::DeviceEnabled);
    c.Add(Role::Enabled);
  }
  // Has to come before the codec parameters: they are read according to the stored type, and a
  // notification may change both. With the old type still in place, parameters of the new codec
  // would be parsed as the wrong kind.
  c.Take(d.audioCodecType, Converted(U::AudioCodecTypeConv, info.RtpAudioCodec), &DeviceObject::resetAudioCodecType);
  // Codec parameters reach the record with or without an object, so one made later starts from
  // them. Parameters of the kind already held are reloaded field by field, so an unsaved edit of
  // another field stays; a change of kind reloads the set.
  if (info.RtpAudioCodecParams) {
    // A scratch record used just to parse the parameters into the stored form, so that they can be
    // compared before the real record is touched.
    DeviceConfig received;
    received.SetRtpAudioCodecParams(d.audioCodecType, info.RtpAudioCodecParams);
    // Parameters that yield no known kind leave the stored ones alone. Otherwise the field-wise
    // way is tried first, and the whole set is replaced only if that way refuses.
    if (!std::holds_alternative<std::monostate>(received.codecParameters) &&
        !TakeCodecFields(d.codecParameters, received.codecParameters, c))
      c.Take(d.codecParameters, received.codecParameters, &DeviceObject::resetAudioCodecParameters);
  }
  // The synchronisation keys travel together: a change without "SyncEnabled" switches it off.
  if (info.SyncEnabled) c.Take(d.syncEnabled, *info.SyncEnabled, &DeviceObject::resetSyncEnabled);
  else c.Take(d.syncEnabled, false, &DeviceObject::resetSyncEnabled);
  // Runs both for a missing key and for an explicit false. The defaults are stored before the
  // received PTP and resampler values are taken, so a value present in the notification wins. With
  // SyncEnabled false and SyncPtpEnabled true, PTP is set to false here and to true just below. In
  // the opposite order the defaults would overwrite what was received.
  if (!info.SyncEnabled.value_or(false)) {
    c.Take(d.syncPtpEnabled, false, &DeviceObject::resetSyncPtpEnabled);
    c.Take(d.syncResamplerType, U::AudioResamplerTypeConv.Forward(static_cast<dsp::AudioResamplerType>(-1)),
           &DeviceObject::resetSyncResamplerType);
  }
  c.Take(d.syncPtpEnabled, info.SyncPtpEnabled, &DeviceObject::resetSyncPtpEnabled);
  c.Take(d.syncResamplerType, Converted(U::AudioResamplerTypeConv, info.SyncResamplerType),
         &DeviceObject::resetSyncResamplerType);
  if (c.Take(d.version.buildVersion, Q(info.BuildVersion), &DeviceObject::buildVersionChanged))
    c.Add(Role::DeviceSoftVersion);
  c.Take(d.version.buildDate, Q(info.BuildDate), &DeviceObject::buildDateChanged);
  if (c.Take(d.version.hardwareFirmware, Q(info.HardwareFirmware), &DeviceObject::hardwareFirmwareChanged))
    c.Add(Role::DeviceVersion);
  if (c.Take(d.version.frontPanelFirmware, Q(info.FrontPanelFirmware), &DeviceObject::frontPanelFirmwareChanged))
    c.Add(Role::DeviceFPVersion);
  c.Take(d.audioIoCount, info.AudioIoCount, &DeviceObject::audioIoCountChanged);
  // Copied first, because the update writes the new values into this same entry and the comparison
  // needs the old ones.
  const QStringList customBefore = entry->customAttributeValues;
  c.TakeCustom(m_attributes->UpdateDeviceCustomAttributes(*entry, info.CustomAttributeValues), customBefore,
               &DeviceObject::resetCustomAttributeValues);
  // The type decides which model-specific data an entry holds, so a changed type is not patched in
  // place but leads to a rebuild. The return skips the notifications below, and the
  // device-specific part is applied only when the type is unchanged.
  if (info.Type) {
    const U::DeviceType type = U::DeviceTypeConv.Forward(*info.Type);
    if (type != d.deviceType) {
      InitRebuildOnError(tr("Device %1 type changed from %2 to %3")
                             .arg(d.deviceId, U::EnumConvert::toString(d.deviceType), U::EnumConvert::toString(type)));
      return;
    }
    ApplyDeviceSpecific(*entry, info, c);
  }
  // Runs after the settings above are stored, since the errors are worked out from them. The
  // changed flag is set by hand because the error text is recomputed in the record and not passed
  // through Take.
  if (UpdateDeviceErrors(*entry, m_bridge.ActiveServerConfig())) {
    c.Add(Role::WorkError);
    c.Add(Role::WorkErrorDesc);
    c.changed = true;
  }
  c.Take(d.enableDBLoggingGpio, info.EnableDBLoggingGpio, &DeviceObject::resetEnableDBLoggingGpio);
  c.Take(d.diagnosticState, DiagnosticStateOf(info), &DeviceObject::resetDiagnosticState);
  if (!info.GPO.empty()) {
    // A device gets its GPIO row once, when outputs are first reported. For a device that has a
    // row already, nothing is added here.
    const bool hasRow = std::any_of(m_stores.gpio.begin(), m_stores.gpio.end(),
                                    [&](const GPIOInfoEntry& row) { return row.record.deviceId == d.deviceId; });
    if (!hasRow) AddShownGpioRow(d, &info.GPO, nullptr);
  }
  // A notification that repeats the stored values ends here and causes no signal. The server may
  // echo a change made by this client, so this is an ordinary case.
  if (!c.changed) return;
  // After the last reload, so that the object compares its edits with the complete new record and
  // not with one that is half updated.
  c.Reset(&DeviceObject::checkModified);
  // With the abonents, whose rows show device values too. The list can be empty although something
  // changed, because many settings are shown in the editor and have no role.
  if (!c.roles.isEmpty()) OnDeviceChanged(*entry, c.roles, true);
  for (const auto& [slot, roles] : c.slotRoles) OnSlotChanged(*slot, roles);
}

// Takes the running state of a device: connections, addresses, port, error message and stream
// states. The flow is that of the settings version above, but the values come from the device's
// operation and the object is not asked to recheck its modified flag.
void IntercomDataManager::OnDeviceChanged(const std::wstring& deviceId, const RestApi::DeviceState& state) {
  DeviceEntry* entry = GetDeviceEntryById(Q(deviceId));
  if (entry == nullptr) {
    LogWarning(tr("Unknown device changed, ignoring: %1").arg(Q(state.DeviceId)));
    return;
  }
  DeviceState& s = entry->state;
  RunningChange c;
  c.object = entry->GetHeldObject();
  // Logged only when the message differs from the stored one and is not empty. A fault repeated in
  // successive state messages thus gives one log line, and its clearing gives none.
  if (state.ErrorMsg && c.Take(entry->device.errorMsg, Q(*state.ErrorMsg), &DeviceObject::errorMsgChanged)) {
    c.Add(Role::DeviceError);
    if (!entry->device.errorMsg.isEmpty()) LogError(entry->device.title + ' ' + entry->device.errorMsg);
  }
  const auto& conv = U::DeviceConnectionStateConv;
  if (c.Take(s.connectionState, conv.Forward(state.State), &DeviceObject::connectionStateChanged)) {
    // The disconnect time shown by the object depends on the connection state, so it is announced
    // together with the state even if the stored time itself did not move.
    c.Reset(&DeviceObject::deviceDisconnectTimeChanged);
    c.Add(Role::DeviceConnectionState);
  }
  if (c.Take(s.connectionStateA1, conv.Forward(state.ConnectionStateA1), &DeviceObject::connectionStateA1Changed))
    c.Add(Role::DeviceConnectionStateA1);
  if (c.Take(s.connectionStateA2, conv.Forward(state.ConnectionStateA2), &DeviceObject::connectionStateA2Changed))
    c.Add(Role::DeviceConnectionStateA2);
  if (c.Take(s.connectionStateB1, conv.Forward(state.ConnectionStateB1), &DeviceObject::connectionStateB1Changed))
    c.Add(Role::DeviceConnectionStateB1);
  if (c.Take(s.connectionStateB2, conv.Forward(state.ConnectionStateB2), &DeviceObject::connectionStateB2Changed))
    c.Add(Role::DeviceConnectionStateB2);
  if (c.Take(s.ipAddr, Q(state.IpAddr), &DeviceObject::ipAddrChanged)) c.Add(Role::DeviceLAN1);
  if (c.Take(s.ipAddr2, Q(state.IpAddr2), &DeviceObject::ipAddr2Changed)) c.Add(Role::DeviceLAN2);
  // Stored with no reset and no role, so a change of these two addresses alone reaches neither the
  // open object nor the views.
  c.Take(s.clientRtpAddr, Q(state.ClientRtpAddr));
  c.Take(s.clientRtpAddr2, Q(state.ClientRtpAddr2));
  // A port past the signed range is no port, as when the list was read.
  const std::int32_t port =
      state.ServerRtpPort > static_cast<std::uint32_t>(INT32_MAX) ? 0 : static_cast<std::int32_t>(state.ServerRtpPort);
  if (c.Take(s.serverRtpPort, port, &DeviceObject::serverRtpPortChanged)) c.Add(Role::DeviceServerRtpPort);
  // The addresses are tested for presence first, so a state without them keeps the ones already
  // known.
  if (state.MacAddr && c.Take(s.macAddr, Q(*state.MacAddr), &DeviceObject::macAddrChanged)) c.Add(Role::DeviceMacAddr);
  if (state.MacAddr2 && c.Take(s.macAddr2, Q(*state.MacAddr2), &DeviceObject::macAddr2Changed))
    c.Add(Role::DeviceMacAddr2);
  c.Take(entry->device.deviceConnectionTime, state.DeviceConnectionTime, &DeviceObject::resetDeviceConnectionTime);
  c.Take(entry->device.deviceDisconnectTime, state.DeviceDisconnectTime, &DeviceObject::resetDeviceDisconnectTime);
  // The errors follow the stored state, so they are recomputed after it has been taken.
  if (UpdateDeviceErrors(*entry, m_bridge.ActiveServerConfig())) {
    c.Add(Role::WorkError);
    c.Add(Role::WorkErrorDesc);
    c.changed = true;
  }
  if (state.GPI) {
    // The same rule as for the outputs in the settings version: whichever notification comes first
    // adds the row, and the other then finds it and adds none.
    const QString id = entry->device.deviceId;
    const bool hasRow = std::any_of(m_stores.gpio.begin(), m_stores.gpio.end(),
                                    [&](const GPIOInfoEntry& row) { return row.record.deviceId == id; });
    if (!hasRow) AddShownGpioRow(entry->device, nullptr, &*state.GPI);
  }
  const auto& rtp = U::RtpStreamStateConv;
  // Unlike the MAC addresses, a missing side is not left as it was: it falls back to the default
  // stream state. A stream that is no longer reported therefore does not keep its last state on
  // screen.
  const U::RtpStreamState client = state.ClientSide ? rtp.Forward(*state.ClientSide) : rtp.ForwardDefault();
  const U::RtpStreamState server = state.ServerSide ? rtp.Forward(*state.ServerSide) : rtp.ForwardDefault();
  if (c.Take(s.rtpStreamStateClientSide, client)) c.Add(Role::DeviceClientRtpStreamState);
  if (c.Take(s.rtpStreamStateServerSide, server)) c.Add(Role::DeviceServerRtpStreamState);
  // Roles are needed as well as a change, because some of the values above are stored without one.
  if (c.changed && !c.roles.isEmpty()) OnDeviceChanged(*entry, c.roles, true);
}

// Removes a device from the list, the id map, the abonent index and the GPIO rows. The checks come
// first, so a refused deletion leaves the stores as they were. The removal itself is enclosed by
// the tree model's begin and end calls, as Qt requires for row changes.
void IntercomDataManager::OnDeviceDeleted(const std::wstring& deviceId) {
  const QString id = Q(deviceId);
  const auto found = m_stores.devices.find(deviceId);
  if (found == m_stores.devices.end()) {
    LogWarning(tr("Unknown device deleted, ignoring: %1").arg(id));
    return;
  }
  DeviceEntry& entry = *found->second;
  // The stored index is used to erase from the list, so one outside it would erase past the end.
  // It means that list and map disagree, and a rebuild is started instead.
  if (entry.index >= m_stores.list.size()) {
    InitRebuildOnError(tr("Internal model error: device %1 index is greater than devices count").arg(id));
    return;
  }
  // Connections point at abonent entries. Removing a device that still has some would leave those
  // pointers without a target, so the model is rebuilt instead.
  for (const AbonentEntry& abonent : entry.abonents)
    if (abonent.HasAnyConnections()) {
      InitRebuildOnError(tr("Deleted device has connections: %1").arg(id));
      return;
    }
  // Sent while the device is still in the stores, so a receiver can still look it up by its id.
  emit deviceRemoved(id);
  // Copied out because the entry is dropped from the map before the renumbering below needs this
  // row.
  const std::size_t row = static_cast<std::size_t>(entry.index);
  m_devAboSlotTree->OnBeginRemoveDevice(static_cast<int>(row));
  m_stores.list.erase(m_stores.list.begin() + static_cast<std::ptrdiff_t>(row));
  for (const AbonentEntry& abonent : entry.abonents) {
    const auto indexed = m_stores.abonentIndex.find(W(abonent.abonent.id));
    // The index is cleared only where it points at this very abonent. If the same id is now
    // registered for another entry, that registration and its marks stay.
    if (indexed == m_stores.abonentIndex.end() || indexed->second != &abonent) continue;
    RemoveAbonentMarks(abonent.abonent.id);
    m_stores.abonentIndex.erase(indexed);
  }
  m_stores.devices.erase(found);
  // Keeps each entry's index equal to its place in the list. After removing row 1 of four devices,
  // the former rows 2 and 3 become 1 and 2, and row 0 is untouched. It has to be done before the
  // end call, after which views may ask for rows again.
  for (std::size_t i = row; i < m_stores.list.size(); ++i) m_stores.list[i].get().index = i;
  m_devAboSlotTree->OnEndRemoveRows();
  const auto gpio = std::find_if(m_stores.gpio.begin(), m_stores.gpio.end(),
                                 [&](const GPIOInfoEntry& row_) { return row_.record.deviceId == id; });
  // A device without inputs or outputs may have no GPIO row. When there is one, its index is read
  // for the begin call before the erase, and the rows after it move up by one.
  if (gpio != m_stores.gpio.end()) {
    m_gpioModel->OnBeginRemoveGPIOInfo(gpio->index);
    const auto at = m_stores.gpio.erase(gpio);
    for (auto it = at; it != m_stores.gpio.end(); ++it) --it->index;
    m_gpioModel->OnEndRemoveRows();
  }
  // Comes last, when the stores no longer contain the device.
  CheckAvailabilityServiceDevices();
}

// ---- abonents

void IntercomDataManager::OnAbonentsAdded(const std::wstring& deviceId, const std::vector<RestApi::Abonent>& list) {
  if (list.empty()) return;
  DeviceEntry* device = GetDeviceEntryById(Q(deviceId));
  if (device == nullptr) {
    LogWarning(tr("Abonents added to unknown device, ignoring: %1").arg(Q(deviceId)));
    return;
  }
  // Invalid ids are reported here and do not stop the loop; the list is handed on as it came.
  for (const RestApi::Abonent& abonent : list)
    if (!TolvaneCommon::IsIdValid(abonent.Id)) LogError(tr("Invalid abonent id: %1").arg(Q(abonent.Id)));
  const std::size_t before = device->abonents.size();
  m_devAboSlotTree->OnBeginInsertAbonents(*device, static_cast<int>(before), static_cast<int>(list.size()));
  AddAbonentsToDevice(m_stores, *device, list, false);
  m_devAboSlotTree->OnEndInsertRows();
  // Nothing was appended, so the count and the mapping choices have not changed.
  if (device->abonents.size() == before) return;
  // The other abonents of a virtual device may now be mapped to the new ones, so their lists of
  // choices are rebuilt after the insertion.
  RebuildVirtualMappings(*device);
  if (DeviceObject* object = device->GetHeldObject()) emit object->abonentsCountChanged();
  m_devAboSlotTree->OnDeviceChanged(*device, {R(Role::DeviceAbonentsCount)});
}

// Removes abonents one at a time, each within its own begin and end pair, since the ids need not
// stand in adjacent rows. An inconsistency starts a rebuild and ends the loop, but the closing
// steps still run for the abonents removed before it.
void IntercomDataManager::OnAbonentsRemoved(const std::wstring& deviceId, const std::vector<std::wstring>& ids) {
  if (ids.empty()) return;
  DeviceEntry* device = GetDeviceEntryById(Q(deviceId));
  if (device == nullptr) {
    LogWarning(tr("Abonents removed from unknown device, ignoring: %1").arg(Q(deviceId)));
    return;
  }
  const std::size_t before = device->abonents.size();
  for (const std::wstring& id : ids) {
    const auto indexed = m_stores.abonentIndex.find(id);
    if (indexed == m_stores.abonentIndex.end()) {
      InitRebuildOnError(tr("Abonent %1 is not found in index").arg(Q(id)));
      break;
    }
    AbonentEntry& abonent = *indexed->second;
    RemoveAbonentMarks(Q(id));
    if (abonent.device != device) {
      InitRebuildOnError(tr("Device %1 is not parent for abonent %2").arg(Q(deviceId), Q(id)));
      break;
    }
    // Copied because the entry is gone after the erase. The row is also checked against the
    // current count, which shrinks with each pass.
    const std::size_t row = static_cast<std::size_t>(abonent.index);
    if (row >= device->abonents.size()) {
      InitRebuildOnError(tr("Device %1 abonent %2 parent list index (%3) is more than abonents count (%4)")
                             .arg(Q(deviceId), Q(id))
                             .arg(row)
                             .arg(device->abonents.size()));
      break;
    }
    m_devAboSlotTree->OnBeginRemoveAbonent(*device, static_cast<int>(row));
    m_stores.abonentIndex.erase(indexed);
    device->abonents.erase(device->abonents.begin() + static_cast<std::ptrdiff_t>(row));
    // Renumbering within the loop is required: the next id reads its row from its entry's index.
    // When rows 1 and 2 are removed in turn, the second one has moved to row 1 by the time it is
    // handled.
    for (std::size_t i = row; i < device->abonents.size(); ++i) device->abonents[i].index = i;
    m_devAboSlotTree->OnEndRemoveRows();
  }
  // The device's test mode is derived from its abonents, so losing one can change it.
  if (device->UpdateTestMode()) m_devAboSlotTree->OnDeviceChanged(*device, {R(Role::TestMode)});
  if (device->abonents.size() == before) return;
  RebuildVirtualMappings(*device);
  if (DeviceObject* object = device->GetHeldObject()) {
    emit object->abonentsCountChanged();
    // Removing abonents also affects whether the object counts as modified, so that is checked
    // again once the list is final.
    object->checkAbonentsModified();
  }
  m_devAboSlotTree->OnDeviceChanged(*device, {R(Role::DeviceAbonentsCount)});
}

// Takes the server's new values for one abonent. As with devices, c gathers the effects while
// fields are stored, then the kind-specific part is applied, the errors are recomputed and the
// views are told. Effects on the device's own row are collected separately in c.deviceRoles.
void IntercomDataManager::OnAbonentChanged(const RestApi::Abonent& rest) {
  AbonentEntry* abonent = GetAbonentEntryById(Q(rest.Id));
  if (abonent == nullptr) {
    LogWarning(tr("Unknown abonent changed, ignoring: %1").arg(Q(rest.Id)));
    return;
  }
  DeviceEntry& device = *abonent->device;
  AbonentConfig& a = abonent->abonent.config;
  RunningChange c;
  c.object = abonent->GetHeldObject();
  // Set when the title changes, but acted on only after the kind-specific part, so that the
  // choices are rebuilt once, from the final title and mapping.
  bool rebuildMappings = false;
  if (c.Take(a.title, Text(rest.Title), &AbonentObject::resetTitle)) {
    rebuildMappings = true;
    c.Add(Role::AbonentTitle);
    c.Add(Role::TreeTitleOrId);
    // The tree row of a KP4xx device can carry its abonent's title, so the device's row needs the
    // role as well.
    if (device.isKp4xx) RunningChange::AddTo(c.deviceRoles, Role::TreeTitleOrId);
    // Recomputed from the new title now, as the views read the formatted title when the roles go
    // out at the end.
    abonent->UpdateTitleFormatting(m_bridge.TreeViewShowDeviceName(), m_bridge.TreeViewShowAbonentName());
  }
  if (c.Take(a.inGain, rest.InGain, &AbonentObject::resetInGain)) c.Add(Role::AbonentInGain);
  if (c.Take(a.outGain, rest.OutGain, &AbonentObject::resetOutGain)) c.Add(Role::AbonentOutGain);
  if (c.Take(a.enabled, rest.Enabled, &AbonentObject::resetEnabled)) {
    c.Add(Role::AbonentEnabled);
    c.Add(Role::Enabled);
  }
  if (c.Take(abonent->abonent.audioIoMode, Converted(U::AudioIoModeConv, rest.AudioIoMode),
             &AbonentObject::audioIoModeChanged)) {
    // The VU indicator depends on which audio directions exist, so it is updated together with the
    // mode.
    abonent->UpdateVuIndicatorState();
    // Its connection ends and their partners offer other operation modes now.
    abonent->EnumerateConnections([](const IcomAbonentEntry& end) {
      if (IcomAbonentObject* object = end.GetHeldObject()) object->onSelfAudioIoModeChanged();
      if (const IcomAbonentEntry* partner = end.GetPartnerEntry())
        if (IcomAbonentObject* object = partner->GetHeldObject()) object->onPartnerAudioIoModeChanged();
    });
    c.Reset(&AbonentObject::availableLogServiceTapModesChanged);
    c.Add(Role::VuIndicator);
  }
  c.Take(abonent->abonent.audioIoNum, rest.AudioIoNum, &AbonentObject::audioIoNumChanged);
  if (c.Take(a.alias, Text(rest.Alias), &AbonentObject::resetAlias)) c.Add(Role::AbonentAlias);
  if (c.Take(a.comment, Text(rest.Comment), &AbonentObject::resetComment)) c.Add(Role::Comment);
  if (c.Take(a.groupId, Text(rest.GroupId), &AbonentObject::resetMatrixGroupId)) {
    c.Add(Role::AbonentMatrixGroupName);
    c.Add(Role::AbonentMatrixGroupColor);
    // Leaves the old group before joining the new one, so that the abonent is not listed in both.
    // If the new id is empty or unknown to the matrix, no group is joined.
    abonent->DeleteSelfFromMatrixGroup();
    if (MatrixGroupEntry* group = m_matrix->GroupById(a.groupId)) {
      group->AddAbonent(*abonent);
      abonent->matrixGroup = group->GetHandle();
    }
    // The group's name is looked up through the membership, so it is reloaded after the move and
    // not with the id.
    c.Reset(&AbonentObject::resetMatrixGroupName);
  }
  if (rest.TestMode) {
    c.Take(a.testMode, U::TestModeConv.Forward(*rest.TestMode), &AbonentObject::resetTestMode);
    c.Add(Role::TestMode);
    // A mode other than Off asks for the status column, where it is shown. Off removes the abonent
    // from the running test modes instead.
    if (a.testMode != U::ETestMode::Off) {
      emit showStatusColumn();
    } else {
      // Whether tones are enabled is derived from the test modes, so it is compared around the
      // erase, and the signal goes out only if this abonent made the difference.
      const bool before = enabledTestTones();
      m_testModes.erase(abonent->abonent.id);
      if (before != enabledTestTones()) emit enabledTestTonesChanged();
      // A pending reset of the test modes is finished when the last one has been confirmed as off.
      // The flag is cleared before the signal, so a receiver that starts another reset is not
      // undone here.
      if (m_testModesResetPending && m_testModes.empty()) {
        m_testModesResetPending = false;
        emit testModesReseted();
      }
    }
    // Goes straight to the tree and not through c.deviceRoles, so it is sent even if the rest of
    // this call returns early.
    if (device.UpdateTestMode()) m_devAboSlotTree->OnDeviceChanged(device, {R(Role::TestMode)});
  }
  if (c.Take(abonent->abonent.available, rest.Available, &AbonentObject::availableChanged))
    c.Add(Role::AbonentAvailable);
  c.Take(a.showGroup, rest.ShowGroup, &AbonentObject::resetShowGroup);
  if (c.Take(a.showAlias, rest.ShowAlias, &AbonentObject::resetShowAlias)) c.Add(Role::AbonentAlias);
  c.Take(a.enableLogging, rest.EnableLogging, &AbonentObject::resetEnableLogging);
  c.Take(a.writeAudioLogsToRootFolder, rest.WriteAudioLogsToRootFolder,
         &AbonentObject::resetWriteAudioLogsToRootFolder);
  if (rest.EnableLogTapService) {
    // Two received keys make one stored mode. Service off gives Disabled whatever mode is sent,
    // and service on without a mode gives Disabled too. Without the enabling key, the stored mode
    // is kept and a mode sent alone has no effect.
    const U::ServiceTapMode mode = *rest.EnableLogTapService && rest.LogServiceTapMode
                                       ? U::ServiceTapModeConv.Forward(*rest.LogServiceTapMode)
                                       : U::ServiceTapMode::Disabled;
    c.Take(a.logServiceTapMode, mode, &AbonentObject::resetLogServiceTapMode);
  }
  c.Take(a.enableEchoCanceller, rest.EnableEchoCanceller, &AbonentObject::resetEnableEchoCanceller);
  c.Take(a.enableNoiseSuppression, rest.EnableNoiseSuppression, &AbonentObject::resetEnableNoiseSuppression);
  c.Take(a.nsLevel, Converted(U::NoiseReductionLevelConv, rest.NsLevel), &AbonentObject::resetNsLevel);
  c.Take(a.enableGainControl, rest.EnableGainControl, &AbonentObject::resetEnableGainController);
  c.Take(a.enableTransientSuppression, rest.EnableTransientSuppression,
         &AbonentObject::resetEnableTransientSuppression);
  c.Take(a.audioProcessorResetIntervalSeconds, rest.AudioProcessorResetIntervalSeconds,
         &AbonentObject::resetAudioProcessorResetIntervalSeconds);
  // The icon state is derived from the two mute flags, so it is read before and after both are
  // taken. One role then covers a change of either flag or of both.
  const U::Kp4xxVolumeOffState volumeOff = a.GetVolumeOffState();
  c.Take(a.muteIn, rest.MuteIn, &AbonentObject::resetMuteIn);
  c.Take(a.muteOut, rest.MuteOut, &AbonentObject::resetMuteOut);
  if (a.GetVolumeOffState() != volumeOff) {
    c.Add(Role::VolumeOffStateIcon);
    // A device that can have several abonents shows the state in its own row too, so that row is
    // told as well.
    if (!device.alwaysOneAbonent) RunningChange::AddTo(c.deviceRoles, Role::VolumeOffStateIcon);
  }
  if (c.Take(a.globalAutoMuteEnabled, rest.GlobalAutoMuteEnabled, &AbonentObject::resetGlobalAutoMuteEnabled))
    c.Add(Role::AbonentGlobalAutoMuteEnabled);
  c.Take(a.globalAutoMuteLevelDb, rest.GlobalAutoMuteLevelDb, &AbonentObject::resetGlobalAutoMuteLevelDb);
  const QStringList customBefore = abonent->customAttributeValues;
  c.TakeCustom(m_attributes->UpdateAbonentCustomAttributes(*abonent, rest.CustomAttributeValues), customBefore,
               &AbonentObject::resetCustomAttributeValues);
  if (rest.NoiseGateParams) {
    if (c.Take(a.noiseGate.Enabled, rest.NoiseGateParams->Enabled, &AbonentObject::resetNoiseGateEnabled))
      c.Add(Role::NoiseGateEnabled);
    if (c.Take(a.noiseGate.ThresholdDb, rest.NoiseGateParams->ThresholdDb, &AbonentObject::resetNoiseGateThresholdDb))
      c.Add(Role::NoiseGateThresholdDb);
    c.Take(a.noiseGate.DelayMs, rest.NoiseGateParams->DelayMs, &AbonentObject::resetNoiseGateDelayMs);
  }
  c.Take(a.useOwnVoxThresholds, rest.UseOwnVoxThresholds, &AbonentObject::resetUseOwnVoxThresholds);
  if (rest.VoxThresholds) c.TakeVox<AbonentObject>(a.voxThresholds, *rest.VoxThresholds);
  // The matrices have no reload of their own; the two IFB properties are what the object derives
  // from them.
  if (rest.Matrices && c.Take(a.matrices, *rest.Matrices)) {
    c.Reset(&AbonentObject::resetIsIfbSource);
    c.Reset(&AbonentObject::resetIsIfbDestination);
  }
  c.Take(a.canManageDynamicConnections, rest.CanManageDynamicConnections,
         &AbonentObject::resetCanManageDynamicConnections);
  if (rest.DynamicPartners) {
    // Held as a set, so a list that comes in another order or repeats an id does not count as a
    // change.
    QSet<QString> partners;
    for (const std::wstring& partner : *rest.DynamicPartners) partners.insert(Q(partner));
    c.Take(a.dynamicPartners, partners, &AbonentObject::resetDynamicPartners);
  }
  c.Take(a.enableDBLogging, rest.EnableDBLogging, &AbonentObject::resetEnableDBLogging);
  bool rebuild = false;
  // Gives the mapped id, or nothing when the abonent has no virtual data. The difference matters:
  // an abonent that first receives such data counts as changed even if its id is empty.
  const auto mappedTo = [&a] {
    const auto* mapped = std::get_if<AbonentVirtualSpecific>(&a.specific);
    return mapped ? std::optional<QString>(mapped->mappedAbonentId) : std::nullopt;
  };
  const std::optional<QString> mappedBefore = mappedTo();
  ApplyAbonentSpecific(*abonent, rest, c, rebuild);
  // A rebuild is already under way and will read the abonents anew, so the remaining steps and
  // signals are left out.
  if (rebuild) return;
  if (rebuildMappings || mappedTo() != mappedBefore) RebuildVirtualMappings(device);
  if (abonent->CheckUpdateErrors()) {
    c.Add(Role::WorkError);
    c.Add(Role::WorkErrorDesc);
    // The device's error text includes those of its abonents, so it is recomputed when this
    // abonent's errors changed, and its row is told only if the combined text or flag differs.
    if (UpdateDeviceErrors(device, m_bridge.ActiveServerConfig())) {
      RunningChange::AddTo(c.deviceRoles, Role::WorkError);
      RunningChange::AddTo(c.deviceRoles, Role::WorkErrorDesc);
    }
    c.changed = true;
  }
  if (!c.changed) return;
  c.Reset(&AbonentObject::checkModified);
  // The device goes first, then the abonent. The device's roles are also passed on to its
  // abonents, this one included.
  if (!c.deviceRoles.isEmpty()) OnDeviceChanged(device, c.deviceRoles, true);
  if (!c.roles.isEmpty()) OnAbonentChanged(*abonent, c.roles, true);
}

// Applies the part that depends on the abonent's kind. A part that does not fit the kind is
// ignored. Where the stored variant holds another kind, it is first replaced by an empty one of
// the right kind, so the std::get that follows cannot throw. The flag rebuild tells the caller to
// stop.
void IntercomDataManager::ApplyAbonentSpecific(AbonentEntry& abonent, const RestApi::Abonent& rest, RunningChange& c,
                                               bool& rebuild) {
  const U::DeviceType type = abonent.device->device.deviceType;
  AbonentSpecific& specific = abonent.abonent.config.specific;
  const RestApi::AbonentModelSpecific& part = rest.ModelSpecific;
  if (type == U::DeviceType::Virtual) {
    const auto* virtualPart = std::get_if<RestApi::AbonentVirtualSpecific>(&part);
    if (virtualPart == nullptr || !virtualPart->MappedAboId) return;
    if (!std::holds_alternative<AbonentVirtualSpecific>(specific)) specific = AbonentVirtualSpecific{};
    c.Take(std::get<AbonentVirtualSpecific>(specific).mappedAbonentId, Text(virtualPart->MappedAboId),
           &AbonentVirtualSpecificObject::resetMappedAboId);
    return;
  }
  // Chosen by the received part and not by the device type, unlike the other branches, and tested
  // before them.
  if (const auto* gateway = std::get_if<RestApi::AbonentKp404Specific>(&part)) {
    if (!std::holds_alternative<AbonentKp404Specific>(specific)) specific = AbonentKp404Specific{};
    auto& stored = std::get<AbonentKp404Specific>(specific);
    AbonentKp404Specific received = stored;  // what the notification leaves out stays
    if (gateway->BoardType) received.boardType = AbonentKp404Specific(*gateway).boardType;
    received.BoardSpecificCopyFrom(gateway->Kp404MicBoardSpecific);
    // Board and board type are compared separately: a change of either is stored, but the
    // microphone reloads below concern the board's contents alone.
    const bool boardChanged = !(stored.board == received.board);
    if (!boardChanged && stored.boardType == received.boardType) return;
    // Both stored before any reload: a board of another kind ends the object at its first reload.
    const AbonentKp404Specific before = stored;
    stored = received;
    c.changed = true;
    c.Reset(&AbonentKp404SpecificObject::resetBoardType);
    const auto* oldMic = std::get_if<AbonentKp404SpecificMic>(&before.board);
    const auto* newMic = std::get_if<AbonentKp404SpecificMic>(&received.board);
    // Only the microphone settings that changed are reloaded, so an unsaved edit of another stays.
    if (!boardChanged || oldMic == nullptr || newMic == nullptr) return;
    auto* mic = qobject_cast<AbonentKp404SpecificMicObject*>(c.object);
    if (mic == nullptr) return;
    if (oldMic->inGain != newMic->inGain) mic->resetGain();
    if (oldMic->gainAdjustingMode != newMic->gainAdjustingMode) mic->resetGainAdjustingMode();
    if (oldMic->gpoList != newMic->gpoList) mic->resetPhantomPower();
    return;
  }
  if (type == U::DeviceType::Trunk) {
    const auto* trunk = std::get_if<RestApi::AbonentTrunkSpecific>(&part);
    if (trunk == nullptr) return;
    if (!std::holds_alternative<AbonentTrunkSpecific>(specific)) specific = AbonentTrunkSpecific{};
    auto& stored = std::get<AbonentTrunkSpecific>(specific);
    // Take runs only if the reference is present. An unchanged link returns here, so linking is
    // not repeated for it.
    if (!trunk->LinkedAbonentRef || !c.Take(stored.linkedAbonentId, AbonentTrunkSpecific(*trunk).linkedAbonentId,
                                            &AbonentTrunkObject::resetlinkedAbonentId))
      return;
    const auto* deviceTrunk = std::get_if<DeviceTrunkSpecific>(&abonent.device->device.specific);
    // The trunk's partner side does not do the linking. A device whose trunk data is not stored
    // yet is treated like the other roles and is linked.
    if (deviceTrunk == nullptr || deviceTrunk->role != U::TrunkRole::Partner) LinkTrunkAbonent(m_stores, abonent);
    return;
  }
  if (type == U::DeviceType::DECT) {
    const auto* dect = std::get_if<RestApi::AbonentDectSpecific>(&part);
    if (dect == nullptr) return;
    if (!std::holds_alternative<AbonentDectSpecific>(specific)) specific = AbonentDectSpecific{};
    auto& stored = std::get<AbonentDectSpecific>(specific);
    // Converts the whole part at once, so keys left out come through as default values. That is
    // why each field below is first checked for presence in the received part; otherwise a partial
    // notification would clear the rest.
    const AbonentDectSpecific received(*dect);
    // Neither DECT type is patched in place: a change of one starts a rebuild. Both are tested
    // before the first field is stored.
    if (dect->AbonentType && received.dectAbonentType != stored.dectAbonentType) {
      InitRebuildOnError(tr("Abonent %1 DECT type changed from %2 to %3")
                             .arg(abonent.abonent.id, U::EnumConvert::toString(stored.dectAbonentType),
                                  U::EnumConvert::toString(received.dectAbonentType)));
      rebuild = true;
      return;
    }
    if (dect->DectUnitType && received.dectUnitType != stored.dectUnitType) {
      InitRebuildOnError(tr("Abonent %1 DECT control type changed from %2 to %3")
                             .arg(abonent.abonent.id, U::EnumConvert::toString(stored.dectUnitType),
                                  U::EnumConvert::toString(received.dectUnitType)));
      rebuild = true;
      return;
    }
    if (dect->DectUnitId) c.Take(stored.dectUnitId, received.dectUnitId, &AbonentDectSpecificObject::resetDectUnitId);
    if (dect->DeviceChannelId)
      c.Take(stored.deviceChannelId, received.deviceChannelId,
             &AbonentDectSpecificObject::resetConnectedDeviceChannelId);
    if (dect->DeviceId) c.Take(stored.deviceId, received.deviceId, &AbonentDectSpecificObject::resetConnectedDeviceId);
    // The order of the conditions matters: the icon is worked out from the connection state, so it
    // is updated after the new state is stored, and the roles are added only if the icon really
    // became another one.
    if (dect->ConnectionState &&
        c.Take(stored.connectionState, received.connectionState, &AbonentDectSpecificObject::resetConnectionState) &&
        abonent.abonent.UpdateSpecificIcon(type)) {
      c.Add(Role::SpecificIcon);
      c.Add(Role::SpecificIconDectConnectedDeviceId);
    }
    if (dect->IsolatedChannelModeEnabled)
      c.Take(stored.isolatedChannelModeEnabled, received.isolatedChannelModeEnabled,
             &AbonentDectSpecificObject::resetIsolatedChannelModeEnabled);
    return;
  }
  if (type == U::DeviceType::SipProxy) {
    const auto* sip = std::get_if<RestApi::AbonentSipProxySpecific>(&part);
    if (sip == nullptr) return;
    if (!std::holds_alternative<AbonentSipProxySpecific>(specific)) specific = AbonentSipProxySpecific{};
    auto& stored = std::get<AbonentSipProxySpecific>(specific);
    const AbonentSipProxySpecific received(*sip);
    // The received password is never kept: only whether one is set.
    if (sip->Domain) c.Take(stored.domain, received.domain, &AbonentSipProxySpecificObject::resetDomain);
    if (sip->Login) c.Take(stored.login, received.login, &AbonentSipProxySpecificObject::resetLogin);
    if (sip->UserName) c.Take(stored.userName, received.userName, &AbonentSipProxySpecificObject::resetUserName);
    if (sip->Password) c.Take(stored.passwordSet, received.passwordSet, &AbonentSipProxySpecificObject::resetPassword);
    if (sip->AssistNumbers)
      c.Take(stored.assistNumbers, received.assistNumbers, &AbonentSipProxySpecificObject::resetAssistNumbers);
    if (sip->AssistAbonentIds)
      c.Take(stored.assistAbonentIds, received.assistAbonentIds, &AbonentSipProxySpecificObject::resetAssistAbonentIds);
    // As for DECT, the icon follows the stored status, so a new status that leads to the same icon
    // adds no role.
    if (sip->Status && c.Take(stored.sipStatus, received.sipStatus, &AbonentSipProxySpecificObject::resetSipStatus) &&
        abonent.abonent.UpdateSpecificIcon(type))
      c.Add(Role::SpecificIcon);
    if (sip->TransportKey)
      c.Take(stored.transportKey, received.transportKey, &AbonentSipProxySpecificObject::resetTransportKey);
    if (sip->CallActionOnBusy)
      c.Take(stored.callActionOnBusy, received.callActionOnBusy, &AbonentSipProxySpecificObject::resetCallActionOnBusy);
    if (sip->ProxiesList)
      c.Take(stored.proxiesList, received.proxiesList, &AbonentSipProxySpecificObject::resetSipProxies);
  }
}

// An abonent that goes: the PFL on it is switched off and its test mode forgotten.
void IntercomDataManager::RemoveAbonentMarks(const QString& abonentId) {
  // The abonent's PFL is ended through the regular setter, with an empty id.
  if (m_pflParams->abonentId() == abonentId) setPflType({}, U::PflType::Off);
  // Compared around the erase, so that removing an abonent without a running tone sends no signal.
  const bool before = enabledTestTones();
  m_testModes.erase(abonentId);
  if (before != enabledTestTones()) emit enabledTestTonesChanged();
}

}  // namespace TolVoder::Ui
