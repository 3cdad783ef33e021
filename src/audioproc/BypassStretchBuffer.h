// The "Bypass" stretch buffer: a FIFO ring of samples without resampling, held at a fixed
// latency by two rules: run dry, it is refilled with silence up to its target before new audio
// is appended; when a block does not fit, the oldest audio is dropped back to the target.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "audioproc/FloatRing.h"
#include "audioproc/StretchBuffer.h"
#include "core/metrics/Registry.h"
#include "core/metrics/ValueStat.h"

class IDebugLog;

namespace Media {

struct BypassStretchBufferInfo {
  std::wstring Name;
  std::uint32_t SampleRate = 0;
  std::uint32_t Channels = 0;
  std::uint32_t TargetMs = 0;      // the fill the buffer keeps
  std::uint32_t BufferSizeMs = 0;  // the room it starts with
  bool LogEnabled = false;
  bool ConversionStatsEnabled = false;  // kept, no effect
  bool RatioStatsEnabled = false;       // kept, no effect
};

class BypassStretchBuffer final : public ISyncStretchBuffer {
 public:
  // Registers the "buffer_size" metric (a registry exception passes to the caller) and starts
  // with the target of silence. A channel count of 0 is taken as 1.
  BypassStretchBuffer(metrics::Registry& registry, const metrics::Labels& constantLabels,
                      const BypassStretchBufferInfo& info);
  ~BypassStretchBuffer() override;

  // False when the block was refused (more than the target), or when the buffer refilled or
  // dropped audio to take it.
  bool PushData(const float* samples, const media::SampleCounter& count) override;
  bool PushData(const StretchBufferWriter& writer, const media::SampleCounter& count) override;
  bool PushData(const media::AudioBuffer& block) override;
  // False, with silence, when less is held than asked for (everything held is then dropped),
  // or when more is asked than the ring can hold (the audio buffer is then left as it was).
  bool PullData(media::AudioBuffer& block) override;
  bool PullData(float* samples, const media::SampleCounter& count) override;
  std::uint64_t GetNumElems() const override;
  void SetBufferEventCallback(StretchBufEventCallback callback) override;
  void SetBufferLogCallback(StretchBufLogCallback callback) override;
  double GetIoRatio() const override { return 1.0; }
  double SetIoRatio(const double&) override { return 1.0; }

  std::uint32_t GetTargetSamples() const { return m_target; }
  std::uint32_t GetSizeSamples() const { return m_size; }

 private:
  enum class PullResult { Ok, TooLarge, Underflow };

  // Under the mutex.
  void FillBufferToTheMiddle();
  void HalveBuffer();
  bool BeforePushData(std::int64_t count, bool* continuity);
  void UpdateBufSizeStat(std::int64_t count);
  // Runs BeforePushData and, when it accepts, append(floats); the continuity flag or false.
  template <class Append>
  bool _Push(std::int64_t count, Append&& append);
  // Checks a pull of count frames and, when it can be served, take(floats) then the statistic.
  template <class Take>
  PullResult _Pull(std::int64_t count, Take&& take);
  // Interleaved native float with our channel count, or one channel of native float.
  bool _HasOwnLayout(const media::AudioBuffer& block) const;
  void _Log(const std::wstring& text, int level) const;

  std::shared_ptr<IDebugLog> m_log;
  const BypassStretchBufferInfo m_info;  // its statistics switches have no effect here
  std::wstring m_name;
  StretchBufEventCallback m_eventCallback;
  StretchBufLogCallback m_logCallback;
  std::uint32_t m_rate;
  std::uint32_t m_channels;
  std::uint32_t m_target;  // frames
  std::uint32_t m_size;    // frames
  double m_statWindowMs = 0.0;
  metrics::Registry& m_registry;
  metrics::ValueStat<double>* m_sizeMetric = nullptr;
  detail::FloatRing m_ring;
  media::AudioFormat m_format;
  media::AudioBufferPtr m_pushWork;  // interleaved
  media::AudioBufferPtr m_pullWork;  // planar
  mutable std::mutex m_mutex;
};

}  // namespace Media
