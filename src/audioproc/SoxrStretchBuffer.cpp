/*
 * Feeds audio from pushes to pulls through a ring whose fill level steers a resampling ratio; this
 * part is common to both variants. Init validates the context and builds the ring, staging blocks,
 * resampler and metrics, and until it succeeds each push and pull returns false. A public push or
 * pull checks its arguments, converts through a staging block where the layout differs, counts its
 * frames and passes interleaved floats to the variant's PushDataInternal or PullDataInternal. The
 * state goes from Warming to Ready once the ring holds the target, and leaves Error through a
 * reset to Warming.
 */
#include "audioproc/SoxrStretchBuffer.h"

#include <algorithm>
#include <cmath>

#include "base/EnumConvert.h"
#include "base/hrt.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/WStringFormat.h"
#include "dsp/LayoutCopy.h"

namespace Media {

namespace {

using media::AudioCodecType;

// The libsoxr resampler bounds its variable ratio by these rates: at most 1.1.
constexpr double kResamplerInputRate = 1.1;
constexpr double kResamplerOutputRate = 1.0;
// Goes with each ratio that HandleIoRatio sets; Reinit passes m_ratioSlew instead, which Init
// derives from the context.
constexpr unsigned long kHandleRatioSlew = 32;

long Micros() { return static_cast<long>(HRT_GetMicrosec()); }

}  // namespace

// ---- creation and set-up ---------------------------------------------------------------------

std::shared_ptr<SoxrStretchBuffer> SoxrStretchBuffer::Create(metrics::Registry& registry, const metrics::Labels& labels,
                                                             std::wstring name,
                                                             const Network::StretchBufferContext& context) {
  std::shared_ptr<SoxrStretchBuffer> buffer;
  if (context.StretchOption) buffer = std::make_shared<SoxrStretchBufferOnPull>(registry, labels, std::move(name));
  else buffer = std::make_shared<SoxrStretchBufferOnPush>(registry, labels, std::move(name));
  // A buffer that could not be set up would refuse all audio and leave playback silently mute.
  if (!buffer->Init(context).IsOk()) return nullptr;
  return buffer;
}

// m_prefix is built from m_name, so m_name must stay declared before m_prefix in the class:
// members are initialised in declaration order, not in the order of this list.
SoxrStretchBuffer::SoxrStretchBuffer(metrics::Registry& registry, const metrics::Labels& labels, std::wstring name)
    : m_name(std::move(name)),
      m_log(::Environment()->DebugLog()),
      m_prefix(m_name + L".Soxr"),
      m_labels(labels),
      m_registry(registry) {}

SoxrStretchBuffer::~SoxrStretchBuffer() = default;

void SoxrStretchBuffer::_Log(const std::wstring& text, int level) const {
  if (m_log) m_log->LogRecord(std::wstring_view(text), level);
}

void SoxrStretchBuffer::_LogIfEnabled(const wchar_t* text) const {
  if (m_logEnabled) _Log(m_prefix + text, 0);
}

// Tests the values in info but writes to a copy, so the caller's context stays as it was. Each
// finding is logged at once, and its name is collected for one summary line at the end.
Network::StretchBufferSoxrContext SoxrStretchBuffer::ValidateInfo(const Network::StretchBufferSoxrContext& info) const {
  Network::StretchBufferSoxrContext copy = info;
  std::vector<std::wstring> attention;
  auto bad = [&](const wchar_t* message, const wchar_t* name) {
    _Log(m_prefix + L": Bad init parameter: " + message, 0);
    attention.emplace_back(name);
  };
  const std::uint32_t rate = info.Format.GetSampleFrequency();
  if (rate == 0) {
    copy.Format.SetSampleFrequency(16000);
    bad(L"Stretch buffer frequency is changed from 0 to 16000", L"frequency");
  } else if (rate % 1000 != 0) {
    // Such a rate is kept, only reported: 44100 passes through unchanged, while 0 has become 16000
    // above.
    _Log(m_prefix + L": Frequency is not a multiplier of 1000.", 0);
    attention.emplace_back(L"frequency");
  }
  if (info.Format.GetNumberOfChannels() == 0) {
    copy.Format.SetNumberOfChannels(1);
    bad(L"Stretch buffer channels amount is changed from 0 to 1.", L"channels amount");
  }
  if (info.Transport.RecvDelayMax < 10) {
    copy.Transport.RecvDelayMax = 20;
    bad(L"Stretch buffer size changed to 20 ms.", L"buffer size");
  }
  // Taken from the copy, so the target is checked against the corrected size. With a maximum of 8
  // and a delay of 30, the size becomes 20 and the delay is clamped to 15. The size is at least 10
  // here, which keeps size - 5 from falling below 5, the lower bound std::clamp is given.
  const std::uint32_t size = copy.Transport.RecvDelayMax;
  if (info.Transport.RecvDelay < 5 || info.Transport.RecvDelay > size - 5) {
    copy.Transport.RecvDelay = std::clamp<std::uint32_t>(info.Transport.RecvDelay, 5, size - 5);
    bad(L"Stretch buffer target size changed.", L"buffer target");
  }
  // NaN makes both comparisons false, so it needs its own test; the same holds for the maximum
  // change below.
  if (info.InitialIoRatio > 2.0 || info.InitialIoRatio < 0.1 || std::isnan(info.InitialIoRatio)) {
    copy.InitialIoRatio = 1.0;
    bad(L"Initial io ratio is changed to 1.", L"initial io ratio");
  }
  if (info.IoRatioUpdatePeriod == 0) {
    copy.IoRatioUpdatePeriod = 500;
    bad(L"Real io ratio update period is changed to 500.", L"real io ratio update period");
  }
  if (info.MaxIoRatioChangePercent < 0.1 || std::isnan(info.MaxIoRatioChangePercent)) {
    copy.MaxIoRatioChangePercent = 5;
    bad(L"Max io ratio change is changed to 5%.", L"max io ratio change");
  }
  if (!attention.empty()) {
    std::wstring text = m_prefix + L": Your attention is needed to the following parameters: ";
    for (std::size_t i = 0; i < attention.size(); ++i) text += (i == 0 ? L"" : L", ") + attention[i];
    _Log(text + L".", 0);
  }
  return copy;
}

ErrInfo SoxrStretchBuffer::Init(const Network::StretchBufferContext& context) {
  ErrInfo err = ERR_INFO();
  if (m_initialised.load()) return err.StrError("SoxrStretchBuffer is already Initialized");
  m_logEnabled = context.LogEnabled;
  m_conversionStatsEnabled = context.StateLogEnabled;
  m_ratioStatsEnabled = context.TraceLogEnabled;
  if (m_logEnabled) _Log(m_prefix + L": Soxr StretchBuffer created.", 5);

  Network::StretchBufferSoxrContext built(context);
  // Two contexts live on from here: sizes, rate and ratio come from the corrected one, while
  // m_context, which the metrics receive, keeps the values as given except for the format.
  const Network::StretchBufferSoxrContext valid = ValidateInfo(built);
  m_context = built;
  m_context.Format = valid.Format;
  m_rate = valid.Format.GetSampleFrequency();
  m_channels = valid.Format.GetNumberOfChannels();
  m_initialIoRatio = valid.InitialIoRatio;
  m_ioRatio = m_initialIoRatio;
  // The product is formed in 64 bits before the division: a rate of 48000 and a setting of 20 give
  // 960.
  m_ratioSlew = std::uint64_t{m_rate} * valid.SoxrSetting / 1000;

  std::lock_guard lock(m_mutex);
  // Dividing before multiplying by the channels keeps the ring at whole frames: 48000 Hz, 200 ms
  // and two channels give 9600 frames, so 19200 floats.
  const std::uint32_t ringFloats = m_rate * valid.BufferSizeMs() / 1000 * m_channels;
  m_ring.Reset(ringFloats);
  media::AudioFormat planar = valid.Format;
  planar.SetCodecType(AudioCodecType::PCM32FloatP);
  m_pushStaging = media::AudioBuffer::Allocate(valid.Format, media::SampleCounter(ringFloats));
  m_pullStaging = media::AudioBuffer::Allocate(planar, media::SampleCounter(ringFloats));
  if (!m_pushStaging || !m_pullStaging) return err.StrError("Wrong setup parameters for Soxr buffer");

  m_targetFrames = m_rate * valid.TargetDelayMs() / 1000;
  m_resampler.reset(dsp::CreateAudioResamplerDirect(valid.SyncScheme.ResamplerType));
  // A null resampler is let through and Init goes on without one; only a resampler that exists but
  // does not start is an error. m_initialised is still false then, so the buffer refuses all
  // audio.
  if (m_resampler && !m_resampler->Start(kResamplerInputRate, kResamplerOutputRate, m_channels, true, 0)) {
    _Log(L"Cannot initialize " + m_prefix, 0);
    m_resampler.reset();
    return err.StrError("Error upon creating SoxrStretchBuffer: ");
  }

  m_state = EWorkingState::Warming;
  // Must exist before m_initialised is set, because the pushes and pulls use m_metrics without a
  // null check once they see that flag.
  m_metrics = std::make_unique<Network::RtpSoxrStretchBufferMetrics>(m_registry, m_labels, m_context, this);
  m_initialised.store(true);
  m_pushedFrames.store(0);
  m_pulledFrames.store(0);
  // Without this meter the ratio follows the fill level alone, since HandleIoRatio then takes 1.0
  // for the measured part.
  if (valid.StretchFlag) {
    m_rateMeter = std::make_unique<FilteredIoRateMeter>();
    m_rateMeter->Setup(m_rate, m_initialIoRatio);
  }
  m_bufferMeter.Setup(m_rate);
  if (m_logEnabled) _Log(m_prefix + L": Soxr StretchBuffer init OK.", 5);
  return err;
}

// ---- working states --------------------------------------------------------------------------

std::wstring SoxrStretchBuffer::WorkingStateToStr(EWorkingState state) {
  static const cmn::EnumConvert<EWorkingState> table(
      {{EWorkingState::Warming, L"Warming"}, {EWorkingState::Ready, L"Ready"}, {EWorkingState::Error, L"Error"}});
  return table.ToStr(state);
}

SoxrStretchBuffer::EWorkingState SoxrStretchBuffer::GetWorkingState() const {
  std::lock_guard lock(m_mutex);
  return m_state;
}

// Runs under the mutex, reached through SetWorkingState. Clearing the two frame counts also makes
// IsPushAndPullStable false, so the rate meter gets no data until both sides have again moved more
// than two seconds of audio.
ErrInfo SoxrStretchBuffer::Reinit() {
  ErrInfo err = ERR_INFO();
  m_measuredIoRatio.store(m_initialIoRatio);
  // The resampler is told only when the ratio really moves, so a reset at the initial ratio does
  // not start another slew.
  if (m_ioRatio != m_initialIoRatio) {
    m_ioRatio = m_initialIoRatio;
    if (m_resampler) m_resampler->SetIoRatio(m_initialIoRatio, static_cast<unsigned long>(m_ratioSlew));
  }
  m_state = EWorkingState::Warming;
  m_pushedFrames.store(0);
  m_pulledFrames.store(0);
  if (m_rateMeter) m_rateMeter->Reset();
  m_bufferMeter.Reset();
  // The ring counts floats, hence the conversion; a whole number of frames keeps the channels in
  // step after the cut.
  m_ring.TrimTo(_Floats(m_targetFrames));
  if (m_metrics) {
    if (m_ratioStatsEnabled) m_metrics->OnMetricsIoRatioChanged(m_ioRatio);
    m_metrics->OnMetricsBufferSizeChanged(m_bufferMeter.median.Median() * 1000.0 / m_rate);
  }
  _LogIfEnabled(L": Reinited");
  return err;
}

// Returns whether the state differed before the call. Warming resets the buffer even if it was
// already Warming.
bool SoxrStretchBuffer::SetWorkingState(EWorkingState state) {
  const bool changed = m_state != state;
  m_state = state;
  if (state == EWorkingState::Warming) Reinit();
  return changed;
}

// One call can go from Error all the way to Ready: the reset keeps up to the target amount in the
// ring, and if that much was stored, the second test passes at once.
void SoxrStretchBuffer::CheckWorkingState() {
  if (m_state == EWorkingState::Error) SetWorkingState(EWorkingState::Warming);
  if (m_state == EWorkingState::Warming && _HasTarget()) m_state = EWorkingState::Ready;
}

bool SoxrStretchBuffer::IsPushAndPullStarted() const {
  return m_pushedFrames.load() != 0 && m_pulledFrames.load() != 0;
}

bool SoxrStretchBuffer::IsPushAndPullStable() const {
  // Two seconds of frames, 96000 at 48000 Hz; each side must exceed it, not just reach it.
  const std::uint64_t limit = 2 * std::uint64_t{m_rate};
  return m_pushedFrames.load() > limit && m_pulledFrames.load() > limit;
}

// ---- ratio control ---------------------------------------------------------------------------

void SoxrStretchBuffer::_FeedRateMeterIn(std::uint64_t frames) {
  // Both feeds wait for the same condition, so the meter sees input and output over the same
  // period and the start-up fill does not enter its rates.
  if (m_rateMeter && IsPushAndPullStable()) m_rateMeter->OnIn(frames);
}

void SoxrStretchBuffer::_FeedRateMeterOut(std::uint64_t frames) {
  if (m_rateMeter && IsPushAndPullStable()) m_rateMeter->OnOut(frames);
}

// Call with the mutex held. Each call adds a sample to the fill meter, but the ratio is worked out
// again only when the meter's total enters another whole multiple of the rate, for instance on
// passing from 47999 to 48000 at 48000 Hz.
void SoxrStretchBuffer::HandleIoRatio(unsigned long samples) {
  if (m_state != EWorkingState::Ready) return;
  // Made signed before the subtraction, so a shortage comes out negative: 300 stored frames
  // against a target of 480 give -180.
  const std::int64_t stored = static_cast<std::int64_t>(_StoredFrames());
  m_bufferMeter.Add(samples, static_cast<std::int32_t>(stored - m_targetFrames));
  const std::uint64_t mark = m_bufferMeter.total / m_rate;
  if (mark == m_evaluationMark) return;
  m_evaluationMark = mark;
  const double rate = m_rate;
  const double m = m_bufferMeter.median.Median();
  const double mMs = 1000.0 * m / rate;
  const double aMs = 1000.0 * m_bufferMeter.average.Average() / rate;
  // Spreads the correction over 60 seconds of audio. At 48000 Hz a median surplus of 480 frames is
  // 10 ms, so the factor is 1 + 480 / 2880000, about 1.000167: slightly more input per output,
  // which drains the surplus in about a minute. A shortage gives a factor below 1, and deviations
  // of up to 1 ms are left alone.
  const double rB = mMs < -1.0 || mMs > 1.0 ? 1.0 + m / (rate * 60.0) : 1.0;
  const double rFix = m_rateMeter ? m_rateMeter->median.Median() : 1.0;
  m_measuredIoRatio.store(rFix);
  // The measured part follows the drift between the two clocks and the fill part removes the
  // remaining offset: 1.0001 times 1.000167 gives about 1.000267.
  const double ratio = rB * rFix;
  if (!(ratio == m_ioRatio)) {
    m_ioRatio = ratio;
    if (m_resampler) m_resampler->SetIoRatio(ratio, kHandleRatioSlew);
  }
  if (m_ratioStatsEnabled) {
    _Log(wstring_format(m_prefix + L": HandleRatio: r_fix=%0.9lf, buf=%0.2lf(%.2lf) ms, "
                                   L"r_b=%0.9lf, ratio=%0.9lf",
                        rFix, mMs, aMs, rB, ratio),
         2);
    m_metrics->OnMetricsIoRatioChanged(m_ioRatio);
  }
  m_metrics->OnMetricsBufferSizeChanged(mMs);
}

// Takes the mutex itself, unlike HandleIoRatio, so it must not be called with the mutex held. It
// feeds the same fill meter and shares the evaluation mark. The ratio is 1.0 whenever it returns
// false, and also when the median lies within 1 ms of the target.
bool SoxrStretchBuffer::GetIoRatioFromBufferMeter(double& ratio, unsigned long samples) {
  std::lock_guard lock(m_mutex);
  ratio = 1.0;
  if (m_state != EWorkingState::Ready) return false;
  const std::int64_t stored = static_cast<std::int64_t>(_StoredFrames());
  m_bufferMeter.Add(samples, static_cast<std::int32_t>(stored - m_targetFrames));
  if (m_bufferMeter.total == m_evaluationMark) return false;
  m_evaluationMark = m_bufferMeter.total;
  const double m = m_bufferMeter.median.Median();
  if (std::fabs(1000.0 * m / m_rate) > 1.0) ratio = 1.0 + m / (m_rate * 60.0);
  return true;
}

// ---- the public pushes and pulls -------------------------------------------------------------

void SoxrStretchBuffer::_CountPush(std::uint64_t frames) {
  // Pushes that pile up before the first pull count once: three of 480 frames leave 480, and after
  // a pull each further push adds its frames. This keeps a one-sided start from making the buffer
  // look stable.
  if (m_pushedFrames.load() == 0 || m_pulledFrames.load() != 0) m_pushedFrames.fetch_add(frames);
}

void SoxrStretchBuffer::_CountPull(std::uint64_t frames) {
  if (m_pushedFrames.load() != 0 || m_pulledFrames.load() == 0) m_pulledFrames.fetch_add(frames);
}

// Planar and interleaved are the same bytes when there is one channel, so planar mono needs no
// conversion.
bool SoxrStretchBuffer::_HasOwnLayout(const media::AudioBuffer& block) const {
  const AudioCodecType type = block.GetAudioCodecType();
  return type == AudioCodecType::PCM32Float || (type == AudioCodecType::PCM32FloatP && block.GetNumChannels() == 1);
}

bool SoxrStretchBuffer::PushData(const float* samples, const media::SampleCounter& count) {
  if (!m_initialised.load() || count.count < 0 || (samples == nullptr && count.count > 0)) return false;
  const long conversion = Micros();
  // A short copy refuses the whole push before anything is counted or reaches the variant.
  if (m_pushStaging->CopyAudioFromMemoryToBuffer(samples, count, m_channels, true) != count) return false;
  m_metrics->OnMetricsConversionComplete(conversion);
  _CountPush(static_cast<std::uint64_t>(count.count));
  const long start = Micros();
  const bool ok = PushDataInternal(reinterpret_cast<const float*>(m_pushStaging->GetMemoryPtr()), count);
  m_metrics->OnMetricsPush(start, ok);
  return ok;
}

bool SoxrStretchBuffer::PushData(const StretchBufferWriter& writer, const media::SampleCounter& count) {
  if (!m_initialised.load() || count.count < 0 || !writer) return false;
  // Counted before the transfer, here as in the other pushes and pulls, so frames count even if
  // the variant then returns false.
  _CountPush(static_cast<std::uint64_t>(count.count));
  const long start = Micros();
  const bool ok = PushDataInternal(writer, count);
  m_metrics->OnMetricsPush(start, ok);
  return ok;
}

bool SoxrStretchBuffer::PushData(const media::AudioBuffer& block) {
  if (!m_initialised.load() || !block.IsValidAudioBuffer()) return false;
  const media::SampleCounter count = block.GetNumPcmSamples();
  // Another channel count would be read as frames of ours.
  if (count.count == 0 || block.GetNumChannels() != m_channels) return false;
  const float* source = reinterpret_cast<const float*>(block.GetMemoryPtr());
  if (!_HasOwnLayout(block)) {
    const long conversion = Micros();
    // The staging block must take on the size of this push first; if that or the copy fails, the
    // push ends uncounted.
    if (!m_pushStaging->SetPcmSampleSize(count, false) || m_pushStaging->CopyAudio(block, 0, 0, count) != count)
      return false;
    m_metrics->OnMetricsConversionComplete(conversion);
    source = reinterpret_cast<const float*>(m_pushStaging->GetMemoryPtr());
  }
  _CountPush(static_cast<std::uint64_t>(count.count));
  const long start = Micros();
  const bool ok = PushDataInternal(source, count);
  m_metrics->OnMetricsPush(start, ok);
  return ok;
}

bool SoxrStretchBuffer::PullData(media::AudioBuffer& block) {
  if (!m_initialised.load() || !block.IsValidAudioBuffer() || !block.IsPcmAudioBuffer() ||
      block.GetNumChannels() != m_channels)
    return false;
  const media::SampleCounter count = block.GetNumPcmSamples();
  const bool direct = _HasOwnLayout(block);
  if (!direct && !m_pullStaging->SetPcmSampleSize(count, false)) return false;
  _CountPull(static_cast<std::uint64_t>(count.count));
  const long start = Micros();
  // With a matching layout the variant writes straight into the caller's block; otherwise the
  // staging memory serves as plain storage for interleaved floats.
  float* target = reinterpret_cast<float*>((direct ? block : *m_pullStaging).GetMemoryPtr());
  const bool ok = PullDataInternal(target, count);
  // Converted even when ok is false: the variant has written silence then, and the caller's block
  // must not keep its old contents.
  if (!direct) {
    const long conversion = Micros();
    block.CopyAudioFromMemoryToBuffer(target, count, m_channels, false);
    m_metrics->OnMetricsConversionComplete(conversion);
  }
  m_metrics->OnMetricsPull(start, ok);
  return ok;
}

bool SoxrStretchBuffer::PullData(float* samples, const media::SampleCounter& count) {
  if (!m_initialised.load() || count.count < 0 || (samples == nullptr && count.count > 0)) return false;
  if (!m_pullStaging->SetPcmSampleSize(count, false)) return false;
  _CountPull(static_cast<std::uint64_t>(count.count));
  const long start = Micros();
  float* staging = reinterpret_cast<float*>(m_pullStaging->GetMemoryPtr());
  const bool ok = PullDataInternal(staging, count);
  // The interface's float blocks are planar.
  const long conversion = Micros();
  // The caller's memory must hold count times channels floats: 960 for a stereo pull of 480
  // frames.
  dsp::CopyConvertInterleavedToPlanar<float, float>(samples, staging, static_cast<std::uint64_t>(count.count),
                                                    m_channels);
  m_metrics->OnMetricsConversionComplete(conversion);
  m_metrics->OnMetricsPull(start, ok);
  return ok;
}

void SoxrStretchBuffer::_WriteSilence(float* samples, std::uint64_t frames) const {
  std::fill_n(samples, _Floats(frames), 0.0f);
}

// Needs a resampler, so callers have to handle the case without one. The caller also sizes out
// beforehand: its size in floats divided by the channels is the limit on produced frames, so 4096
// floats allow 2048 stereo frames.
void SoxrStretchBuffer::_Resample(const float* in, unsigned long frames, std::vector<float>& out, unsigned long* used,
                                  unsigned long* produced) {
  const long start = Micros();
  m_resampler->Process(in, frames, used, out.data(), static_cast<unsigned long>(out.size() / m_channels), produced);
  m_metrics->OnMetricsResamplingComplete(start);
}

// ---- queries and settings --------------------------------------------------------------------

std::uint64_t SoxrStretchBuffer::GetNumElems() const {
  // std::mutex is not recursive, so code that already holds it has to use _StoredFrames() instead.
  std::lock_guard lock(m_mutex);
  return _StoredFrames();
}

std::uint64_t SoxrStretchBuffer::GetBufferSamplesSize() const { return _StoredFrames(); }

double SoxrStretchBuffer::GetIoRatio() const {
  std::lock_guard lock(m_mutex);
  return m_ioRatio;
}

double SoxrStretchBuffer::SetIoRatio(const double& ratio) {
  std::lock_guard lock(m_mutex);
  m_ioRatio = ratio;
  return m_ioRatio;
}

void SoxrStretchBuffer::OnSyncError() {
  std::lock_guard lock(m_mutex);
  // Only marks the error. The reset waits for the next CheckWorkingState, which turns Error into
  // Warming.
  m_state = EWorkingState::Error;
  _LogIfEnabled(L": OnSyncError");
}

bool SoxrStretchBuffer::CollectStatistics(std::wostringstream& out) {
  if (m_metrics) m_metrics->CollectStatistics(out);
  if (m_log) m_log->LogRecord(out.str());
  return false;
}

void SoxrStretchBuffer::SetBufferEventCallback(StretchBufEventCallback callback) {
  m_eventCallback = std::move(callback);
}

void SoxrStretchBuffer::SetBufferLogCallback(StretchBufLogCallback callback) { m_logCallback = std::move(callback); }

}  // namespace Media
