/*
 * Implements the edit objects for Opus and compressed-PCM parameters and the pre-fade-listen
 * selection. A property setter calls its doSet method, which stores a differing value in the
 * device object's copy through m_edited and emits the property's signal; the setter then adds
 * shouldCheckModified. The reset methods call doSet directly with the reported value or the
 * default, so the code that resets has to recheck the modified state itself. After setInvalid the
 * look-up is gone and later resets see nothing reported.
 */
#include "ui/data/CodecParamObjects.h"

namespace TolVoder::Ui {

using namespace TolvaneCommon::Ui;

namespace {

// Fields not assigned here keep whatever the parameter struct initialises them to, so a field
// added to the struct needs a line here if its default should differ from that.
OpusAudioCodecParameters MakeOpusDefaults() {
  OpusAudioCodecParameters params;
  params.application = OpusAppType::Voip;
  params.complexity = 5;
  params.fec = true;
  params.dtx = true;
  params.frameSize = OpusFrameSize::MS_10;
  params.bitrate = -1000;
  params.bandwidth = OpusBandwidth::FB;
  params.vbrConstraint = true;
  params.maxEncodedLength = 1472;
  return params;
}

CompressedPcmAudioCodecParameters MakePcmDefaults() {
  CompressedPcmAudioCodecParameters params;
  params.pcmCodecType = AudioCodecType::PCM16Fixed;
  params.frameLengthMs = 1;
  params.maxEncodedLength = 1432;
  params.thresholdDb = -60.0f;
  params.dialogIndicationDelayMs = 2000.0f;
  return params;
}

}  // namespace

// Stores a differing value and emits the property's signal; the setter adds shouldCheckModified.
#define IC_DO_SET(Class, Name, Type, member, signal) \
  bool Class::Name(Type value) { \
    if (!detail::StoreIfDifferent(m_edited.member, value)) { \
      return false; \
    } \
    emit signal(); \
    return true; \
  }
// Emits shouldCheckModified only after a real change: with complexity at 5, setComplexity(5) emits
// nothing, while setComplexity(6) emits complexityChanged and then shouldCheckModified.
#define IC_SET(Class, Name, DoName, Type) \
  void Class::Name(Type value) { \
    if (DoName(value)) { \
      emit shouldCheckModified(); \
    } \
  }

// Built during static initialisation, whose order across source files is not fixed, so code that
// runs before main in another file must not read it.
const OpusAudioCodecParameters OpusAudioParametersObject::DEFAULT_PARAMS = MakeOpusDefaults();

// The look-up is only kept here and runs later, at each reset. `edited` is bound by reference and
// must outlive this object.
OpusAudioParametersObject::OpusAudioParametersObject(StoredLookup stored, Params& edited)
    : m_stored(std::move(stored)), m_edited(edited) {}

// The reference may point into the reported record, so take values from it at once and do not keep
// it across anything that could replace that record.
const OpusAudioCodecParameters& OpusAudioParametersObject::StoredOrDefault() const {
  const Params* stored = Stored();
  return stored ? *stored : DEFAULT_PARAMS;
}

// The generated setters touch one member each. doSetFrameSize in particular leaves
// unshownFrameSize alone, which is why the frame-size setter and reset handle that field
// themselves.
IC_DO_SET(OpusAudioParametersObject, doSetApplication, OpusAppType, application, appTypeChanged)
IC_DO_SET(OpusAudioParametersObject, doSetBandwidth, OpusBandwidth, bandwidth, bandwidthChanged)
IC_DO_SET(OpusAudioParametersObject, doSetFrameSize, OpusFrameSize, frameSize, frameSizeChanged)
IC_DO_SET(OpusAudioParametersObject, doSetPacketsLossPercents, qint32, packetsLossPercents, packetsLossPercentsChanged)
IC_DO_SET(OpusAudioParametersObject, doSetComplexity, int, complexity, complexityChanged)
IC_DO_SET(OpusAudioParametersObject, doSetDtx, bool, dtx, dtxChanged)
IC_DO_SET(OpusAudioParametersObject, doSetMaxEncodedLength, quint32, maxEncodedLength, maxEncodedLengthChanged)

IC_SET(OpusAudioParametersObject, setAppType, doSetApplication, OpusAppType)
IC_SET(OpusAudioParametersObject, setBandwidth, doSetBandwidth, OpusBandwidth)
IC_SET(OpusAudioParametersObject, setPacketsLossPercents, doSetPacketsLossPercents, qint32)
IC_SET(OpusAudioParametersObject, setComplexity, doSetComplexity, int)
IC_SET(OpusAudioParametersObject, setDtx, doSetDtx, bool)
IC_SET(OpusAudioParametersObject, setMaxEncodedLength, doSetMaxEncodedLength, quint32)

void OpusAudioParametersObject::setFrameSize(OpusFrameSize value) {
  // Read before unshownFrameSize is cleared, since afterwards the old state can no longer be told.
  const bool wasDefault = frameSizeDefault();
  if (wasDefault) m_edited.unshownFrameSize.reset();
  const bool changed = doSetFrameSize(value);
  if (!changed && !wasDefault) return;
  // Covers a pick equal to the size already stored. If "Default" is shown while frameSize holds
  // MS_10 and the operator picks MS_10, doSetFrameSize returns false and emits nothing, yet
  // frameSizeDefault has to be read again, so the signal is sent here.
  if (!changed) emit frameSizeChanged();
  emit shouldCheckModified();
}

void OpusAudioParametersObject::resetAppType() { doSetApplication(StoredOrDefault().application); }
void OpusAudioParametersObject::resetBandwidth() { doSetBandwidth(StoredOrDefault().bandwidth); }
void OpusAudioParametersObject::resetFrameSize() {
  const bool wasDefault = frameSizeDefault();
  // Set before doSetFrameSize, because that call may emit frameSizeChanged and its listeners also
  // read frameSizeDefault through the same signal.
  m_edited.unshownFrameSize = StoredOrDefault().unshownFrameSize;
  // doSetFrameSize runs first and has already emitted the signal when it returns true. The second
  // test catches the case where the size stays equal but the "Default" state flips, so at most one
  // signal goes out.
  if (!doSetFrameSize(StoredOrDefault().frameSize) && frameSizeDefault() != wasDefault) emit frameSizeChanged();
}
void OpusAudioParametersObject::resetPacketsLossPercents() {
  doSetPacketsLossPercents(StoredOrDefault().packetsLossPercents);
}
void OpusAudioParametersObject::resetComplexity() { doSetComplexity(StoredOrDefault().complexity); }
void OpusAudioParametersObject::resetDtx() { doSetDtx(StoredOrDefault().dtx); }
void OpusAudioParametersObject::resetMaxEncodedLength() { doSetMaxEncodedLength(StoredOrDefault().maxEncodedLength); }

// Without reported parameters these keep what the screens or the rules put there.
void OpusAudioParametersObject::resetVbr() {
  if (const Params* stored = Stored()) doSetVbr(stored->vbr);
}
void OpusAudioParametersObject::resetVbrConstraint() {
  if (const Params* stored = Stored()) doSetVbrConstraint(stored->vbrConstraint);
}
// The bitrate of -1000 in DEFAULT_PARAMS is not used here: with nothing reported, the copy keeps
// its present bitrate.
void OpusAudioParametersObject::resetBitRate() {
  if (const Params* stored = Stored()) doSetBitRate(stored->bitrate);
}
void OpusAudioParametersObject::resetFec() {
  if (const Params* stored = Stored()) doSetFec(stored->fec);
}
void OpusAudioParametersObject::resetStreams() {
  if (const Params* stored = Stored()) doSetStreams(stored->streams);
}
void OpusAudioParametersObject::resetCoupledStreams() {
  if (const Params* stored = Stored()) doSetCoupledStreams(stored->coupledStreams);
}
// The mapping is compared and copied as a whole vector, so the copy shares nothing with the
// reported record.
void OpusAudioParametersObject::resetChannelMapping() {
  if (const Params* stored = Stored()) doSetChannelMapping(stored->channelMapping);
}

// Signals go out while the resets are still running: a listener to appTypeChanged can read a
// bandwidth that is not yet reset. With nothing reported, the first seven fields go to the
// defaults and the last seven stay as they are.
void OpusAudioParametersObject::resetChanges() {
  resetAppType();
  resetBandwidth();
  resetFrameSize();
  resetPacketsLossPercents();
  resetComplexity();
  resetDtx();
  resetMaxEncodedLength();
  resetVbr();
  resetVbrConstraint();
  resetBitRate();
  resetFec();
  resetStreams();
  resetCoupledStreams();
  resetChannelMapping();
}

// The state is changed before the signal, so a listener already reads valid() as false. Dropping
// the look-up also releases what it captured. The edited values stay untouched until a reset, and
// no method sets m_valid back to true.
void OpusAudioParametersObject::setInvalid() {
  m_valid = false;
  m_stored = nullptr;
  emit validChanged();
}

const CompressedPcmAudioCodecParameters CompressedPcmAudioParametersObject::DEFAULT_PARAMS = MakePcmDefaults();

CompressedPcmAudioParametersObject::CompressedPcmAudioParametersObject(StoredLookup stored, Params& edited)
    : m_stored(std::move(stored)), m_edited(edited) {}

// An invalid object, an empty look-up and a look-up that answers null all lead to the defaults.
const CompressedPcmAudioCodecParameters& CompressedPcmAudioParametersObject::StoredOrDefault() const {
  const Params* stored = m_valid && m_stored ? m_stored() : nullptr;
  return stored ? *stored : DEFAULT_PARAMS;
}

IC_DO_SET(CompressedPcmAudioParametersObject, doSetPcmCodecType, AudioCodecType, pcmCodecType, pcmCodecTypeChanged)
IC_DO_SET(CompressedPcmAudioParametersObject, doSetFrameLengthMs, quint32, frameLengthMs, frameLengthMsChanged)
IC_DO_SET(CompressedPcmAudioParametersObject, doSetMaxEncodedLength, quint32, maxEncodedLength, maxEncodedLengthChanged)
IC_DO_SET(CompressedPcmAudioParametersObject, doSetThresholdDb, float, thresholdDb, thresholdDbChanged)
IC_DO_SET(CompressedPcmAudioParametersObject, doSetDialogIndicationDelayMs, float, dialogIndicationDelayMs,
          delayMsChanged)

IC_SET(CompressedPcmAudioParametersObject, setPcmCodecType, doSetPcmCodecType, AudioCodecType)
IC_SET(CompressedPcmAudioParametersObject, setFrameLengthMs, doSetFrameLengthMs, quint32)
IC_SET(CompressedPcmAudioParametersObject, setMaxEncodedLength, doSetMaxEncodedLength, quint32)
IC_SET(CompressedPcmAudioParametersObject, setThresholdDb, doSetThresholdDb, float)
IC_SET(CompressedPcmAudioParametersObject, setDelayMs, doSetDialogIndicationDelayMs, float)

#undef IC_DO_SET
#undef IC_SET

void CompressedPcmAudioParametersObject::resetPcmCodecType() { doSetPcmCodecType(StoredOrDefault().pcmCodecType); }
void CompressedPcmAudioParametersObject::resetFrameLengthMs() { doSetFrameLengthMs(StoredOrDefault().frameLengthMs); }
void CompressedPcmAudioParametersObject::resetMaxEncodedLength() {
  doSetMaxEncodedLength(StoredOrDefault().maxEncodedLength);
}
void CompressedPcmAudioParametersObject::resetThresholdDb() { doSetThresholdDb(StoredOrDefault().thresholdDb); }
void CompressedPcmAudioParametersObject::resetDelayMs() {
  doSetDialogIndicationDelayMs(StoredOrDefault().dialogIndicationDelayMs);
}

// All five fields have a property and a default, so nothing is skipped when there is no report:
// the frame length becomes 1, the encoded length 1432, the threshold -60 and the delay 2000.
void CompressedPcmAudioParametersObject::resetChanges() {
  resetPcmCodecType();
  resetFrameLengthMs();
  resetMaxEncodedLength();
  resetThresholdDb();
  resetDelayMs();
}

void CompressedPcmAudioParametersObject::setInvalid() {
  m_valid = false;
  m_stored = nullptr;
  emit validChanged();
}

void PflParams::Clear() {
  // Tests for null rather than empty, so an empty but non-null id is also replaced and the id is
  // null afterwards. No signal is emitted here.
  if (!m_abonentId.isNull()) m_abonentId = QString();
  m_pflType = PflType::Off;
}

}  // namespace TolVoder::Ui
