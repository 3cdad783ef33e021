// The resampling stretch buffer: the jitter buffer that absorbs the clock drift between a
// remote sender and the local audio device. Between the pushes and the pulls sits a
// variable-ratio resampler whose input/output ratio is steered so that the buffered audio stays
// near a target: by the filtered fill level and, optionally, by the measured input and output
// rates. SoxrStretchBufferOnPush resamples on the pushing thread, SoxrStretchBufferOnPull on the
// pulling one (SoxrStretchBufferVariants.cpp).
//
// Inside, audio is interleaved native float with the context's channel count. One mutex guards
// the state, the ring, the meters and the variants' exchange buffer; the resampler and its
// output block belong to the thread that drives the variant; the metrics hooks of pushes and
// pulls run outside the mutex (they read GetNumElems).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audioproc/BufferMeter.h"
#include "audioproc/FloatRing.h"
#include "audioproc/RtpStretchBufferMetrics.h"
#include "audioproc/StretchBuffer.h"
#include "audioproc/SwapAudioBuffer.h"
#include "base/ErrInfo.h"
#include "dsp/AudioResamplerDirect.h"
#include "jsonmsg/rtp/StretchBufferContext.h"

class IDebugLog;

namespace Media {

class SoxrStretchBuffer : public ISyncStretchBuffer {
 public:
  enum class EWorkingState : std::int32_t { Warming = 0, Ready = 1, Error = 2 };

  // The pull-clocked variant when the context's StretchOption is set, else the push-clocked
  // one, initialised; empty when Init fails (its error goes to the debug log).
  static std::shared_ptr<SoxrStretchBuffer> Create(metrics::Registry& registry, const metrics::Labels& labels,
                                                   std::wstring name, const Network::StretchBufferContext& context);
  ~SoxrStretchBuffer() override;

  // Validates the context, sizes the ring and the staging buffers, starts the resampler (a type
  // outside 0 to 7 gives none, which is allowed), makes the metrics and the meters.
  ErrInfo Init(const Network::StretchBufferContext& context);
  // A copy with every unusable value corrected; each correction is logged.
  Network::StretchBufferSoxrContext ValidateInfo(const Network::StretchBufferSoxrContext& info) const;

  static std::wstring WorkingStateToStr(EWorkingState state);
  EWorkingState GetWorkingState() const;
  bool IsPushAndPullStarted() const;
  bool IsPushAndPullStable() const;

  // While the buffer is not initialised, every push and pull is false.
  bool PushData(const float* samples, const media::SampleCounter& count) final;
  bool PushData(const StretchBufferWriter& writer, const media::SampleCounter& count) final;
  // Refused: an invalid block, one without frames, one of another channel count.
  bool PushData(const media::AudioBuffer& block) final;
  bool PullData(media::AudioBuffer& block) final;
  bool PullData(float* samples, const media::SampleCounter& count) final;
  std::uint64_t GetNumElems() const final;
  std::uint64_t GetBufferSamplesSize() const;  // without the lock
  void SetBufferEventCallback(StretchBufEventCallback callback) final;
  void SetBufferLogCallback(StretchBufLogCallback callback) final;
  double GetIoRatio() const final;
  // Overwrites the ratio the control starts from; the resampler is not told.
  double SetIoRatio(const double& ratio) final;
  double GetMeasuredIoRatio() const { return m_measuredIoRatio.load(); }
  void OnSyncError() final;
  // Appends the metrics' text and writes the whole stream as one log record; false.
  bool CollectStatistics(std::wostringstream& out) final;
  void InitMetrics() {}

  // Only the fill-level part of the ratio; true when it evaluated.
  bool GetIoRatioFromBufferMeter(double& ratio, unsigned long samples);

 protected:
  SoxrStretchBuffer(metrics::Registry& registry, const metrics::Labels& labels, std::wstring name);

  // Interleaved blocks of the context's channel count.
  virtual bool PushDataInternal(const float* samples, const media::SampleCounter& count) = 0;
  virtual bool PushDataInternal(const StretchBufferWriter& fill, const media::SampleCounter& count) = 0;
  // Always writes count frames: audio or silence.
  virtual bool PullDataInternal(float* samples, const media::SampleCounter& count) = 0;

  // ---- under the mutex ----
  // Back to Warming: initial ratio, counts and meters reset, the ring trimmed to the target.
  ErrInfo Reinit();
  bool SetWorkingState(EWorkingState state);
  void CheckWorkingState();
  // The ratio control after a transfer of that many frames (Ready only).
  void HandleIoRatio(unsigned long samples);
  void _FeedRateMeterIn(std::uint64_t frames);
  void _FeedRateMeterOut(std::uint64_t frames);
  std::uint64_t _StoredFrames() const { return m_ring.Stored() / m_channels; }
  bool _HasTarget() const { return _StoredFrames() >= m_targetFrames; }
  std::size_t _Floats(std::uint64_t frames) const { return static_cast<std::size_t>(frames) * m_channels; }

  void _Log(const std::wstring& text, int level) const;
  void _LogIfEnabled(const wchar_t* text) const;
  void _WriteSilence(float* samples, std::uint64_t frames) const;
  // The resampler's step, timed for the metrics.
  void _Resample(const float* in, unsigned long frames, std::vector<float>& out, unsigned long* used,
                 unsigned long* produced);

  const std::wstring m_name;
  std::shared_ptr<IDebugLog> m_log;
  const std::wstring m_prefix;
  bool m_logEnabled = false;
  bool m_conversionStatsEnabled = false;
  bool m_ratioStatsEnabled = false;
  mutable std::mutex m_mutex;
  std::atomic<bool> m_initialised{false};
  const metrics::Labels m_labels;
  metrics::Registry& m_registry;
  std::unique_ptr<Network::RtpSoxrStretchBufferMetrics> m_metrics;
  Network::StretchBufferSoxrContext m_context;
  std::unique_ptr<dsp::IAudioResamplerDirect> m_resampler;
  detail::FloatRing m_ring;
  std::unique_ptr<FilteredIoRateMeter> m_rateMeter;
  dsp::BufferMeter m_bufferMeter;
  double m_initialIoRatio = 1.0;
  double m_ioRatio = 1.0;
  std::atomic<double> m_measuredIoRatio{1.0};
  std::uint64_t m_ratioSlew = 32;
  EWorkingState m_state = EWorkingState::Warming;
  std::uint32_t m_targetFrames = 0;
  std::uint64_t m_evaluationMark = 0;
  std::atomic<std::uint64_t> m_pushedFrames{0};
  std::atomic<std::uint64_t> m_pulledFrames{0};
  media::AudioBufferPtr m_pushStaging;  // interleaved: pushes that need a conversion
  media::AudioBufferPtr m_pullStaging;  // pulls that need a conversion
  StretchBufEventCallback m_eventCallback;
  StretchBufLogCallback m_logCallback;
  std::uint32_t m_rate = 16000;  // validated
  std::uint32_t m_channels = 1;  // validated

 private:
  // The counting rule: each side counts its first call, then only once the other side was seen.
  void _CountPush(std::uint64_t frames);
  void _CountPull(std::uint64_t frames);
  bool _HasOwnLayout(const media::AudioBuffer& block) const;
};

// Resamples on the pushing thread into the ring; pulls only copy out of it.
class SoxrStretchBufferOnPush final : public SoxrStretchBuffer {
 public:
  SoxrStretchBufferOnPush(metrics::Registry& registry, const metrics::Labels& labels, std::wstring name);

 protected:
  bool PushDataInternal(const float* samples, const media::SampleCounter& count) override;
  bool PushDataInternal(const StretchBufferWriter& fill, const media::SampleCounter& count) override;
  bool PullDataInternal(float* samples, const media::SampleCounter& count) override;

 private:
  std::vector<float> m_fillStaging;
  std::vector<float> m_resampled;
};

// Collects pushes in an exchange buffer; each pull resamples everything collected since the
// previous pull into the ring, then copies out.
class SoxrStretchBufferOnPull final : public SoxrStretchBuffer {
 public:
  SoxrStretchBufferOnPull(metrics::Registry& registry, const metrics::Labels& labels, std::wstring name);

  // Under the mutex, the checks of a push: true when the push ends there (a side not started:
  // *ok true; Error: *ok false); else feeds the rate meter, sizes the exchange buffer, false.
  bool _BeforePushData(unsigned long frames, bool* ok);

 protected:
  bool PushDataInternal(const float* samples, const media::SampleCounter& count) override;
  bool PushDataInternal(const StretchBufferWriter& fill, const media::SampleCounter& count) override;
  bool PullDataInternal(float* samples, const media::SampleCounter& count) override;

 private:
  template <class Source>
  bool _Push(const Source& source, const media::SampleCounter& count);
  void _OnPushError();

  SwapAudioBuffer m_exchange;
  std::vector<float> m_resampled;
};

}  // namespace Media
