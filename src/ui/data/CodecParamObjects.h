// The objects through which the device screens edit one device's Opus or compressed-PCM codec
// parameters, and the console's current pre-fade-listen selection. Each parameter object writes
// the parameters inside its device object's copy and resets them from what the server last
// reported (read through a look-up, so a replaced entry record is never read through a stale
// address), or from the defaults when there is nothing reported. GUI thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "ui/data/StoredValue.h"
#include "ui/data/UiDeviceParts.h"
#include "uicommon/UiEnums.h"

namespace TolVoder::Ui {

// Edits Opus parameters that live elsewhere: m_edited refers into the device object's copy, so a
// stored value is in that copy at once, without an apply step here. Control runs in three layers.
// doSet methods store and, for fields with a property, emit its signal; set slots add
// shouldCheckModified for a change by the operator; reset slots load reported or default values
// without it.
class OpusAudioParametersObject : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("OpusAudioParametersObject is made by its device object.")
  Q_PROPERTY(TolvaneCommon::Ui::OpusAppType appType READ appType WRITE setAppType NOTIFY appTypeChanged)
  Q_PROPERTY(TolvaneCommon::Ui::OpusBandwidth bandwidth READ bandwidth WRITE setBandwidth NOTIFY bandwidthChanged)
  Q_PROPERTY(TolvaneCommon::Ui::OpusFrameSize frameSize READ frameSize WRITE setFrameSize NOTIFY frameSizeChanged)
  // True while the frame size is the server's "Default", which no entry of the frame sizes stands for.
  Q_PROPERTY(bool frameSizeDefault READ frameSizeDefault NOTIFY frameSizeChanged)
  Q_PROPERTY(qint32 packetsLossPercents READ packetsLossPercents WRITE setPacketsLossPercents NOTIFY
                 packetsLossPercentsChanged)
  Q_PROPERTY(int complexity READ complexity WRITE setComplexity NOTIFY complexityChanged)
  Q_PROPERTY(bool dtx READ dtx WRITE setDtx NOTIFY dtxChanged)
  Q_PROPERTY(quint32 maxEncodedLength READ maxEncodedLength WRITE setMaxEncodedLength NOTIFY maxEncodedLengthChanged)
  Q_PROPERTY(bool valid READ valid NOTIFY validChanged)

 public:
  using Params = OpusAudioCodecParameters;
  using StoredLookup = std::function<const Params*()>;
  // Used by StoredOrDefault when no parameters are reported. The resets of members without a
  // property do not read it.
  static const Params DEFAULT_PARAMS;

  // `stored` answers the reported parameters, or null when there are none.
  OpusAudioParametersObject(StoredLookup stored, Params& edited);

  TolvaneCommon::Ui::OpusAppType appType() const { return m_edited.application; }
  TolvaneCommon::Ui::OpusBandwidth bandwidth() const { return m_edited.bandwidth; }
  TolvaneCommon::Ui::OpusFrameSize frameSize() const { return m_edited.frameSize; }
  // Shares frameSizeChanged with frameSize, so whatever changes this answer must emit that signal
  // even if the size itself stays the same.
  bool frameSizeDefault() const { return m_edited.KeepsUnshownFrameSize(); }
  qint32 packetsLossPercents() const { return m_edited.packetsLossPercents; }
  int complexity() const { return m_edited.complexity; }
  bool dtx() const { return m_edited.dtx; }
  quint32 maxEncodedLength() const { return m_edited.maxEncodedLength; }
  bool valid() const { return m_valid; }
  // This is the live copy, not a snapshot: later edits show through the returned reference.
  const Params& edited() const { return m_edited; }

  // The doSet methods return true only if the stored value changed, and callers use that to decide
  // on further signals. They do not emit shouldCheckModified, so code that changes a value through
  // them must see to the modified state itself.
  bool doSetApplication(TolvaneCommon::Ui::OpusAppType value);
  bool doSetBandwidth(TolvaneCommon::Ui::OpusBandwidth value);
  bool doSetFrameSize(TolvaneCommon::Ui::OpusFrameSize value);
  bool doSetPacketsLossPercents(qint32 value);
  bool doSetComplexity(int value);
  bool doSetDtx(bool value);
  bool doSetMaxEncodedLength(quint32 value);
  // From here on the setters store without emitting anything, as these members have no property.
  // The result is the only sign of a change.
  bool doSetVbr(bool value) { return detail::StoreIfDifferent(m_edited.vbr, value); }
  bool doSetVbrConstraint(bool value) { return detail::StoreIfDifferent(m_edited.vbrConstraint, value); }
  bool doSetBitRate(std::int32_t value) { return detail::StoreIfDifferent(m_edited.bitrate, value); }
  bool doSetFec(bool value) { return detail::StoreIfDifferent(m_edited.fec, value); }
  bool doSetStreams(std::uint32_t value) { return detail::StoreIfDifferent(m_edited.streams, value); }
  bool doSetCoupledStreams(std::uint32_t value) { return detail::StoreIfDifferent(m_edited.coupledStreams, value); }
  bool doSetChannelMapping(const std::vector<std::uint8_t>& value) {
    return detail::StoreIfDifferent(m_edited.channelMapping, value);
  }

  // Clears `valid` and forgets the reported parameters; the resets then use the defaults.
  void setInvalid();

 public slots:
  // The set slots are the write side of the properties. Setting the value already held emits
  // nothing, which also ends a binding loop between a control and its property.
  void setAppType(TolvaneCommon::Ui::OpusAppType value);
  void setBandwidth(TolvaneCommon::Ui::OpusBandwidth value);
  // A size picked while the server's "Default" is shown replaces it, even the size it reads as.
  void setFrameSize(TolvaneCommon::Ui::OpusFrameSize value);
  void setPacketsLossPercents(qint32 value);
  void setComplexity(int value);
  void setDtx(bool value);
  void setMaxEncodedLength(quint32 value);

  // Each reset reads the look-up anew, so it takes what is reported at the time of the call and
  // not what was reported when the object was made.
  void resetAppType();
  void resetBandwidth();
  void resetFrameSize();
  void resetPacketsLossPercents();
  void resetComplexity();
  void resetDtx();
  void resetMaxEncodedLength();
  // The members without a property: only from reported parameters, silently.
  void resetVbr();
  void resetVbrConstraint();
  void resetBitRate();
  void resetFec();
  void resetStreams();
  void resetCoupledStreams();
  void resetChannelMapping();
  // Runs the single resets one after another and does not emit shouldCheckModified.
  void resetChanges();

 signals:
  void appTypeChanged();
  void bandwidthChanged();
  void frameSizeChanged();
  void packetsLossPercentsChanged();
  void complexityChanged();
  void dtxChanged();
  void maxEncodedLengthChanged();
  void validChanged();
  // Emitted only by the set slots, after the property's own signal, so the copy already holds the
  // new value when a listener compares it.
  void shouldCheckModified();

 private:
  // The tests come before the call because calling an empty std::function throws. The result may
  // still be null when nothing is reported, and it should be used at once, not stored.
  const Params* Stored() const { return m_valid && m_stored ? m_stored() : nullptr; }
  const Params& StoredOrDefault() const;

  StoredLookup m_stored;
  // Not owned. The referenced parameters must stay at their address for as long as this object
  // lives.
  Params& m_edited;
  // Starts true and is cleared only by setInvalid.
  bool m_valid = true;
};

// The compressed-PCM counterpart of the Opus object, with the same three layers of doSet, set and
// reset. It is simpler because each field handled here has a property and a signal: no member is
// reset silently, and no value needs a separate "Default" state.
class CompressedPcmAudioParametersObject : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("CompressedPcmAudioParametersObject is made by its device object.")
  Q_PROPERTY(
      TolvaneCommon::Ui::AudioCodecType pcmCodecType READ pcmCodecType WRITE setPcmCodecType NOTIFY pcmCodecTypeChanged)
  Q_PROPERTY(quint32 frameLengthMs READ frameLengthMs WRITE setFrameLengthMs NOTIFY frameLengthMsChanged)
  Q_PROPERTY(quint32 maxEncodedLength READ maxEncodedLength WRITE setMaxEncodedLength NOTIFY maxEncodedLengthChanged)
  Q_PROPERTY(float thresholdDb READ thresholdDb WRITE setThresholdDb NOTIFY thresholdDbChanged)
  Q_PROPERTY(float delayMs READ delayMs WRITE setDelayMs NOTIFY delayMsChanged)
  Q_PROPERTY(bool valid READ valid NOTIFY validChanged)

 public:
  using Params = CompressedPcmAudioCodecParameters;
  using StoredLookup = std::function<const Params*()>;
  static const Params DEFAULT_PARAMS;

  // `stored` may be empty or answer null; the resets then use DEFAULT_PARAMS. `edited` is kept by
  // reference and must outlive this object.
  CompressedPcmAudioParametersObject(StoredLookup stored, Params& edited);

  TolvaneCommon::Ui::AudioCodecType pcmCodecType() const { return m_edited.pcmCodecType; }
  quint32 frameLengthMs() const { return m_edited.frameLengthMs; }
  quint32 maxEncodedLength() const { return m_edited.maxEncodedLength; }
  float thresholdDb() const { return m_edited.thresholdDb; }
  // The property name is shorter than the field: delayMs, setDelayMs and resetDelayMs all work on
  // dialogIndicationDelayMs, through doSetDialogIndicationDelayMs.
  float delayMs() const { return m_edited.dialogIndicationDelayMs; }
  bool valid() const { return m_valid; }
  const Params& edited() const { return m_edited; }

  // As in the Opus object, true means the value differed and its signal was emitted;
  // shouldCheckModified is left to the set slots.
  bool doSetPcmCodecType(TolvaneCommon::Ui::AudioCodecType value);
  bool doSetFrameLengthMs(quint32 value);
  bool doSetMaxEncodedLength(quint32 value);
  bool doSetThresholdDb(float value);
  bool doSetDialogIndicationDelayMs(float value);

  // Clears `valid` and drops the look-up, then emits validChanged, also when called a second time.
  // The edited values remain until a reset replaces them with the defaults.
  void setInvalid();

 public slots:
  void setPcmCodecType(TolvaneCommon::Ui::AudioCodecType value);
  void setFrameLengthMs(quint32 value);
  void setMaxEncodedLength(quint32 value);
  void setThresholdDb(float value);
  void setDelayMs(float value);

  void resetPcmCodecType();
  void resetFrameLengthMs();
  void resetMaxEncodedLength();
  void resetThresholdDb();
  void resetDelayMs();
  // Resets all five fields in turn; each changed one emits its own signal, and shouldCheckModified
  // is not emitted.
  void resetChanges();

 signals:
  void pcmCodecTypeChanged();
  void frameLengthMsChanged();
  void maxEncodedLengthChanged();
  void thresholdDbChanged();
  void delayMsChanged();
  void validChanged();
  void shouldCheckModified();

 private:
  // The reference is either into the reported record or to DEFAULT_PARAMS, so copy the field out
  // before anything can replace the record.
  const Params& StoredOrDefault() const;

  StoredLookup m_stored;
  Params& m_edited;
  bool m_valid = true;
};

// The pre-fade-listen selection; its owner changes it and announces the change itself.
class PflParams : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("PflParams belongs to the data manager.")
  Q_PROPERTY(QString abonentId READ abonentId NOTIFY abonentIdChanged)
  Q_PROPERTY(TolvaneCommon::Ui::PflType pflType READ pflType NOTIFY pflTypeChanged)

 public:
  PflParams(QString abonentId, TolvaneCommon::Ui::PflType pflType)
      : m_abonentId(std::move(abonentId)), m_pflType(pflType) {}

  QString abonentId() const { return m_abonentId; }
  TolvaneCommon::Ui::PflType pflType() const { return m_pflType; }
  // Stores without comparing and without a signal, so the owner has to emit abonentIdChanged or
  // QML keeps showing the old id. setPflType works the same way with pflTypeChanged.
  void setAbonentId(const QString& id) { m_abonentId = id; }
  void setPflType(TolvaneCommon::Ui::PflType type) { m_pflType = type; }
  // Sets a null id and PflType::Off, silently like the setters; the owner emits both signals as
  // needed.
  void Clear();

 signals:
  void abonentIdChanged();
  void pflTypeChanged();

 private:
  QString m_abonentId;
  TolvaneCommon::Ui::PflType m_pflType;
};

}  // namespace TolVoder::Ui
