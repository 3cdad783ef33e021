/*
 * Resamples outgoing audio by a variable ratio and hands the result to an inner sender that works
 * in the stream's own format. Both SendAudio overloads bring their input to interleaved 32-bit
 * float, directly or through the conversion buffer, and meet in _sendAudioInterleave, which
 * applies the latest ratio, runs the resampler over the block and passes on each piece produced.
 * Audio sent before Init or after Deinit is ignored. The requested ratio is an atomic, while the
 * two timing statistics are shared under m_statLock.
 */
#include "rtp/RtpSoxrStretchSender.h"

#include <cmath>

#include "base/hrt.h"
#include "core/Environment.h"
#include "core/metrics/MetricNames.h"
#include "rtp/RtpIoFactory.h"

namespace Network {

namespace {

// Shortened to long, so one reading means little by itself; the callers use pairs taken shortly
// apart.
long Ticks() { return static_cast<long>(hrt::GetClock()); }

}  // namespace

RtpSoxrStretchSender::RtpSoxrStretchSender(metrics::Registry& registry, const RtpMetricsLabels& labels,
                                           const ComponentInfo& info, INetManager& netManager)
    : m_registry(registry),
      m_name(info.name + L".Sender"),
      m_netManager(netManager),
      m_log(::Environment()->DebugLog()),
      m_resampler(dsp::CreateAudioResamplerDirect(0ul)),
      m_totalTime(L"Total (mks)"),
      m_resamplerTime(L"Soxr (mks)"),
      m_metrics(registry, labels) {
  // Turns clock ticks into microseconds: at 10,000,000 ticks a second the factor is 0.1, so a step
  // of 250 ticks counts as 25.
  const double scale = 1000000.0 / static_cast<double>(hrt::GetClockFreq());
  m_totalTime.Init(1, scale);
  m_resamplerTime.Init(1, scale);
  m_logOn = RtpLogSwitch(m_log, m_name, L".Log", L"*.Sender.Log");
  m_stateOn = RtpLogSwitch(m_log, m_name, L".State", L"*.Sender.State");
  m_traceOn = RtpLogSwitch(m_log, m_name, L".Trace", L"*.Sender.Trace");
}

RtpSoxrStretchSender::~RtpSoxrStretchSender() { RtpSoxrStretchSender::Deinit(); }

ErrInfo RtpSoxrStretchSender::Init(const RtpAudioSenderInfo& info) {
  ErrInfo err = ERR_INFO();
  if (!info.Format.IsValidAudioFormat()) return err.StrError(L"Invalid audio format");
  if (!info.RtpFrameLengthMs || *info.RtpFrameLengthMs == 0)
    return err.StrError(L"Can't initialize RtpSoxrStretchSender: RtpFrameLengthMs is not set");
  // The resampler works on interleaved float at the stream's own rate and channel count, whatever
  // codec info.Format names; the inner sender is given the original format.
  m_streamFormat = info.Format.Clone();
  m_streamFormat->Setup(media::AudioCodecType::PCM32Float, info.Format.GetSampleFrequency(),
                        info.Format.GetNumberOfChannels(), {});
  // Samples per channel in one RTP frame, multiplied in 64 bits before dividing: 20 ms at 48000 Hz
  // gives 960.
  const std::uint64_t frames = std::uint64_t{*info.RtpFrameLengthMs} * info.Format.GetSampleFrequency() / 1000;
  m_conversion = media::AudioBuffer::Allocate(*m_streamFormat, media::SampleCounter(static_cast<std::int64_t>(frames)));
  RtpMetricsLabels labels;
  labels.insert(metrics::MakeLabelDeviceId(info.ChannelName));
  m_sender = RtpIoFactory::CreateRtpAudioSender(m_registry, labels, info.Format, ComponentInfo{m_name}, m_netManager);
  if (!m_sender) return err.StrError(L"Can't create AudioSender - invalid audio format specified");
  ErrInfo inner = m_sender->Init(info);
  if (!inner.IsOk()) return inner;
  m_resampler->Start(1.1, 1.0, info.Format.GetNumberOfChannels(), true, 0);
  return err;
}

// The inner sender is shut down before it is destroyed. The resampler is cleared but kept, since
// the constructor alone creates it and a later Init starts it again. Resetting m_sender and
// m_streamFormat is what makes SendAudio return early afterwards.
void RtpSoxrStretchSender::Deinit() {
  if (m_sender) {
    m_sender->Deinit();
    m_sender.reset();
  }
  if (m_resampler) m_resampler->Clear();
  m_streamFormat.reset();
  m_output.reset();
  m_conversion.reset();
}

// Stores the request and leaves the resampler alone, so a call from another thread does not touch
// it in the middle of a block; _sendAudioInterleave picks the value up. The ramp argument is not
// used.
void RtpSoxrStretchSender::SetIoRatio(double ratio, unsigned int) {
  m_requestedRatio.store(std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0);
}

void RtpSoxrStretchSender::SendAudio(const media::AudioBuffer& block) {
  if (!m_sender || !m_streamFormat || !block.IsValidAudioBuffer() ||
      block.GetNumChannels() != m_streamFormat->GetNumberOfChannels())
    return;
  const long start = m_stateOn ? Ticks() : 0;
  const auto type = block.GetAudioCodecType();
  const std::int64_t n = block.GetNumPcmSamples().Get();
  if (n <= 0) return;
  // With one channel, planar and interleaved layouts are the same bytes, so such a block skips the
  // conversion copy.
  if (type == media::AudioCodecType::PCM32Float ||
      (block.GetNumChannels() == 1 && type == media::AudioCodecType::PCM32FloatP)) {
    _sendAudioInterleave(reinterpret_cast<const float*>(block.GetMemoryPtr()), static_cast<std::uint64_t>(n));
  } else {
    _sendConverted([&block](media::AudioBuffer& conversion) { return conversion.CopyAudio(block, 0, 0, 0); });
  }
  _addTotalTime(start);
}

void RtpSoxrStretchSender::_sendConverted(const std::function<media::SampleCounter(media::AudioBuffer&)>& convert) {
  if (!m_conversion) m_conversion = media::AudioBuffer::Allocate(*m_streamFormat);
  if (!m_conversion) return;
  // The count that convert reports is what gets sent; zero or a negative count sends nothing.
  const std::int64_t got = convert(*m_conversion).Get();
  if (got > 0)
    _sendAudioInterleave(reinterpret_cast<const float*>(m_conversion->GetMemoryPtr()), static_cast<std::uint64_t>(got));
}

// While state logging is off, start is 0 and is not read. m_stateOn changes only in the
// constructor, so both ends of a measurement agree on it.
void RtpSoxrStretchSender::_addTotalTime(long start) {
  if (!m_stateOn) return;
  std::lock_guard lock(m_statLock);
  m_totalTime.AddStep(start, Ticks());
}

void RtpSoxrStretchSender::SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) {
  if (!m_sender || !m_streamFormat || count.Get() <= 0) return;
  const long start = m_stateOn ? Ticks() : 0;
  // A single channel is already in interleaved order and goes out from the caller's memory; an
  // empty list or a null pointer sends nothing.
  if (m_streamFormat->GetNumberOfChannels() == 1) {
    if (!channels.empty() && channels[0] != nullptr)
      _sendAudioInterleave(channels[0], static_cast<std::uint64_t>(count.Get()));
  } else {
    const std::vector<const void*> pointers(channels.begin(), channels.end());
    _sendConverted([&](media::AudioBuffer& conversion) {
      return conversion.CopyAudioFromMemoryToBuffer(pointers.data(), 32, true, count,
                                                    static_cast<std::uint32_t>(pointers.size()));
    });
  }
  _addTotalTime(start);
}

void RtpSoxrStretchSender::_sendAudioInterleave(const float* frames, std::uint64_t count) {
  const double requested = m_requestedRatio.load();
  // The resampler is called for a change only; a steady ratio leaves it undisturbed from block to
  // block.
  if (requested != m_appliedRatio || std::isnan(requested) || std::isnan(m_appliedRatio)) {
    m_appliedRatio = requested;
    m_resampler->SetIoRatio(m_appliedRatio, 32);
  }
  // Reported for each block, changed or not, so a ratio held for long weighs more in the figures.
  m_metrics.OnMetricsIoRatioChanged(m_appliedRatio);
  if (!m_output) m_output = media::AudioBuffer::Allocate(*m_streamFormat);
  // Room for twice the input: 480 frames in allow 960 out per pass. If the buffer can't be made or
  // sized, the block is dropped.
  if (!m_output || !m_output->SetPcmSampleSize(static_cast<std::int64_t>(2 * count), false)) return;
  const std::uint32_t channels = m_streamFormat->GetNumberOfChannels();
  std::uint64_t remaining = count;
  const float* at = frames;
  while (remaining > 0) {
    unsigned long used = 0;
    unsigned long made = 0;
    const long start = m_stateOn ? Ticks() : 0;
    const bool done = m_resampler->Process(at, static_cast<unsigned long>(remaining), &used,
                                           reinterpret_cast<float*>(m_output->GetMemoryPtr()),
                                           static_cast<unsigned long>(2 * count), &made);
    if (m_stateOn) {
      std::lock_guard lock(m_statLock);
      m_resamplerTime.AddStep(start, Ticks());
    }
    if (made > 0) {
      // Cut to the frames just made, so the inner sender is not handed stale samples behind them,
      // then widened again for the next pass.
      m_output->SetPcmSampleSize(static_cast<std::int64_t>(made), false);
      m_sender->SendAudio(*m_output);
      m_output->SetPcmSampleSize(static_cast<std::int64_t>(2 * count), false);
    }
    // Keeps the unsigned subtraction below from wrapping.
    if (used > remaining) used = static_cast<unsigned long>(remaining);
    // used counts frames while the pointer moves in floats: 100 stereo frames advance it by 200.
    at += used * channels;
    remaining -= used;
    // A pass that consumed nothing would repeat with the same input, so it ends the loop.
    if (done || used == 0) break;
  }
}

bool RtpSoxrStretchSender::CollectStatistics(std::wostringstream& out) {
  bool reported = false;
  {
    // Keeps the sending thread from adding steps while both timings are read.
    std::lock_guard lock(m_statLock);
    const DurStatData total = m_totalTime.GetStatData(true);
    const DurStatData soxr = m_resamplerTime.GetStatData(true);
    reported = m_metrics.CollectStatistics(out);
    if (reported) {
      const std::wstring lineBreak = L"\r\n";
      out << L"STATISTICS: " << m_name << L".State: [SoxrStretchSender]: " << lineBreak << total << lineBreak << soxr;
    }
  }
  if (reported && m_sender) m_sender->CollectStatistics(out);
  return reported;
}

}  // namespace Network
