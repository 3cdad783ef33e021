#include "audioproc/BypassStretchBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/WStringFormat.h"
#include "core/metrics/MetricNames.h"

namespace Media {

namespace {

using media::AudioCodecType;

std::size_t Floats(std::int64_t frames, std::uint32_t channels) { return static_cast<std::size_t>(frames) * channels; }

}  // namespace

BypassStretchBuffer::BypassStretchBuffer(metrics::Registry& registry, const metrics::Labels& constantLabels,
                                         const BypassStretchBufferInfo& info)
    : m_log(::Environment()->DebugLog()),
      m_info(info),
      m_name(info.Name + L".Bypass"),
      m_rate(info.SampleRate),
      m_channels(std::max<std::uint32_t>(info.Channels, 1)),
      m_target(info.SampleRate * info.TargetMs / 1000),
      m_size(info.SampleRate * info.BufferSizeMs / 1000),
      m_registry(registry) {
  auto& family = m_registry.AddFamily<metrics::ValueStat<double>>("buffer_size", "Stretch buffer size statistics (ms)",
                                                                  constantLabels);
  m_sizeMetric = &family.Add(metrics::Labels{metrics::LabelBufferSize});
  if (m_info.LogEnabled) _Log(m_name + L": Creating BP stretch buffer ", 5);
  m_ring.Reset(Floats(m_size, m_channels));
  m_format = media::AudioFormat(AudioCodecType::PCM32Float, m_rate, m_channels);
  m_pushWork = media::AudioBuffer::Allocate(m_format, media::SampleCounter(m_size));
  m_pullWork = media::AudioBuffer::Allocate(media::AudioFormat(AudioCodecType::PCM32FloatP, m_rate, m_channels),
                                            media::SampleCounter(m_size));
  FillBufferToTheMiddle();
}

BypassStretchBuffer::~BypassStretchBuffer() = default;

void BypassStretchBuffer::_Log(const std::wstring& text, int level) const {
  if (m_log) m_log->LogRecord(std::wstring_view(text), level);
}

void BypassStretchBuffer::FillBufferToTheMiddle() {
  const std::size_t target = Floats(m_target, m_channels);
  if (m_ring.Stored() < target) m_ring.AppendZeros(target - m_ring.Stored());
}

void BypassStretchBuffer::HalveBuffer() { m_ring.TrimTo(Floats(m_target, m_channels)); }

bool BypassStretchBuffer::BeforePushData(std::int64_t count, bool* continuity) {
  if (count > static_cast<std::int64_t>(m_target)) {
    _Log(wstring_format(L"%ls: Trying to push %d samples with max capacity of %d samples.", m_name.c_str(),
                        static_cast<int>(count), static_cast<int>(m_ring.Size() / m_channels)),
         0);
    *continuity = false;
    return false;
  }
  if (m_ring.Stored() == 0) {
    FillBufferToTheMiddle();
    *continuity = false;
  }
  if (static_cast<std::size_t>(count) <= m_ring.Free() / m_channels) return true;
  HalveBuffer();
  *continuity = false;
  if (m_info.LogEnabled) _Log(m_name + L": Total overflow", 0);
  return true;
}

template <class Append>
bool BypassStretchBuffer::_Push(std::int64_t count, Append&& append) {
  std::lock_guard lock(m_mutex);
  bool continuity = true;
  if (!BeforePushData(count, &continuity)) return false;
  if (count > 0) append(Floats(count, m_channels));
  return continuity;
}

bool BypassStretchBuffer::PushData(const float* samples, const media::SampleCounter& count) {
  if (count.count < 0 || (samples == nullptr && count.count > 0)) return false;
  return _Push(count.count,
               [&](std::size_t) { m_ring.AppendPlanar(samples, static_cast<std::size_t>(count.count), m_channels); });
}

bool BypassStretchBuffer::PushData(const StretchBufferWriter& writer, const media::SampleCounter& count) {
  if (count.count < 0 || !writer) return false;
  return _Push(count.count, [&](std::size_t floats) {
    m_ring.AppendWith(floats, [&](float* piece, std::size_t length, std::size_t done) {
      writer(piece, media::SampleCounter(static_cast<std::int64_t>(length / m_channels)),
             media::SampleCounter(static_cast<std::int64_t>(done / m_channels)),
             dsp::AudioChannelPlacement::Interleaved, std::nullopt);
    });
  });
}

bool BypassStretchBuffer::_HasOwnLayout(const media::AudioBuffer& block) const {
  const AudioCodecType type = block.GetAudioCodecType();
  const std::uint32_t channels = block.GetNumChannels();
  if (channels != m_channels) return false;
  return type == AudioCodecType::PCM32Float || (channels == 1 && type == AudioCodecType::PCM32FloatP);
}

bool BypassStretchBuffer::PushData(const media::AudioBuffer& block) {
  if (!block.IsValidAudioBuffer() || !block.IsPcmAudioBuffer()) return false;
  const std::int64_t n = block.GetNumPcmSamples().count;
  const float* source = reinterpret_cast<const float*>(block.GetMemoryPtr());
  if (n > 0 && !_HasOwnLayout(block)) {
    // The push work buffer belongs to the one pushing thread.
    if (!m_pushWork || !m_pushWork->SetPcmSampleSize(n, false) || m_pushWork->CopyAudio(block, 0, 0, n).count != n)
      return false;
    source = reinterpret_cast<const float*>(m_pushWork->GetMemoryPtr());
  }
  return _Push(n, [&](std::size_t floats) { m_ring.Append(source, floats); });
}

template <class Take>
BypassStretchBuffer::PullResult BypassStretchBuffer::_Pull(std::int64_t count, Take&& take) {
  const std::size_t need = Floats(count, m_channels);
  if (need > m_ring.Size()) {
    _Log(wstring_format(L"%ls: Trying to pull %d samples with max capacity of %d samples.", m_name.c_str(),
                        static_cast<int>(count), static_cast<int>(m_ring.Size() / m_channels)),
         0);
    return PullResult::TooLarge;
  }
  if (need > m_ring.Stored()) {
    m_ring.Drop(m_ring.Stored());
    return PullResult::Underflow;
  }
  take(need);
  UpdateBufSizeStat(count);
  return PullResult::Ok;
}

bool BypassStretchBuffer::PullData(media::AudioBuffer& block) {
  if (!block.IsValidAudioBuffer() || !block.IsPcmAudioBuffer()) return false;
  const std::int64_t n = block.GetNumPcmSamples().count;
  std::lock_guard lock(m_mutex);
  const PullResult result = _Pull(n, [&](std::size_t need) {
    if (_HasOwnLayout(block)) {
      m_ring.Read(reinterpret_cast<float*>(block.GetMemoryPtr()), need);
    } else if (m_pullWork && m_pullWork->SetPcmSampleSize(n, false)) {
      m_ring.ReadPlanar(reinterpret_cast<float*>(m_pullWork->GetMemoryPtr()), static_cast<std::size_t>(n), m_channels);
      block.CopyAudio(*m_pullWork, 0, 0, n);
    } else {
      m_ring.Drop(need);
      block.ClearAudioChannels(0xFFFFFFFFu);
    }
  });
  if (result == PullResult::Underflow) block.ClearAudioChannels(0xFFFFFFFFu);
  return result == PullResult::Ok;
}

bool BypassStretchBuffer::PullData(float* samples, const media::SampleCounter& count) {
  if (count.count < 0 || (samples == nullptr && count.count > 0)) return false;
  const auto frames = static_cast<std::size_t>(count.count);
  PullResult result;
  {
    std::lock_guard lock(m_mutex);
    result = _Pull(count.count, [&](std::size_t) { m_ring.ReadPlanar(samples, frames, m_channels); });
  }
  if (result == PullResult::Ok) return true;
  std::fill_n(samples, frames * m_channels, 0.0f);
  if (m_info.LogEnabled) _Log(m_name + L": Total underflow", 0);
  return false;
}

void BypassStretchBuffer::UpdateBufSizeStat(std::int64_t count) {
  // Whole milliseconds a pull, as the window has always counted them.
  m_statWindowMs += std::floor(FramesToStatMs(static_cast<double>(count), m_rate));
  if (m_statWindowMs > 1000.0) {
    m_statWindowMs = 0.0;
    m_sizeMetric->Clear();
  }
  // The fill after the pull, in the family's unit.
  m_sizeMetric->Observe(FramesToStatMs(static_cast<double>(m_ring.Stored() / m_channels), m_rate));
}

std::uint64_t BypassStretchBuffer::GetNumElems() const {
  std::lock_guard lock(m_mutex);
  return m_ring.Stored() / m_channels;
}

void BypassStretchBuffer::SetBufferEventCallback(StretchBufEventCallback callback) {
  m_eventCallback = std::move(callback);
}

void BypassStretchBuffer::SetBufferLogCallback(StretchBufLogCallback callback) { m_logCallback = std::move(callback); }

}  // namespace Media
