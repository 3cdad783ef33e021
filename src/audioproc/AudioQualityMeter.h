// Measures a test tone in a mono stream: the pushed audio is cut into windows, each window is
// analysed for THD+N and signal-to-noise, and after Steps windows the minimum, average and
// maximum of both figures go to the job-completed callback. The synchronous meter analyses on
// the pushing thread; the asynchronous one hands each window to a background worker.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "base/ErrInfo.h"
#include "media/AudioBuffer.h"
#include "mediatypes/AudioQualityMeterInfo.h"

template <class T>
class ValStatistic;
namespace dsp::spectrum {
template <class T>
class AudioQualityAnalyzer;
}
namespace os {
class BackgroundWorker;
}

namespace media {

class AudioPartitionerPcm;

class IAudioQualityMeter {
 public:
  virtual ~IAudioQualityMeter() = default;
  // Drops what Setup built; the settings stay.
  virtual void Reset() = 0;
  // Refuses a rate of 0 ("Invalid audio format") and a window of 0 or above 2^20 samples
  // ("Invalid window size"), changing nothing; otherwise starts a new measurement.
  virtual ErrInfo Setup(const AudioQualityMeterInfo& info) = 0;
  virtual void SetJobCompletedCallback(AudioQualityMeterInfo::JobCompletedCallback callback) = 0;
  // Valid PCM buffers with samples; the first channel counts.
  virtual void Process(const AudioBuffer& buffer) = 0;
  virtual void Process(const float* samples, const SampleCounter& count) = 0;
};

class AudioQualityMeterSync : public IAudioQualityMeter {
 public:
  AudioQualityMeterSync();
  ~AudioQualityMeterSync() override;
  AudioQualityMeterSync(const AudioQualityMeterSync&) = delete;
  AudioQualityMeterSync& operator=(const AudioQualityMeterSync&) = delete;

  void Reset() override;
  ErrInfo Setup(const AudioQualityMeterInfo& info) override;
  void SetJobCompletedCallback(AudioQualityMeterInfo::JobCompletedCallback callback) override;
  void Process(const AudioBuffer& buffer) override;
  void Process(const float* samples, const SampleCounter& count) override;

  static constexpr std::uint32_t kMaxWindowSize = 1u << 20;

 protected:
  // A full window at offset in the partition.
  virtual void _dataReadyToProcess(const AudioBuffer& partition, const SampleCounter& offset);
  // The window in the work buffer into both accumulators; the windows of this measurement.
  std::uint32_t _AnalyzeWindow();
  void _onMeasurementCompleted();
  // Steps, with 0 taken as 1.
  std::uint32_t _Steps() const { return m_settings.Steps == 0 ? 1 : m_settings.Steps; }

  std::unique_ptr<dsp::spectrum::AudioQualityAnalyzer<float>> m_analyzer;
  AudioQualityMeterInfo m_settings;
  std::unique_ptr<AudioPartitionerPcm> m_partitioner;
  AudioBufferPtr m_workBuffer;
  std::unique_ptr<ValStatistic<double>> m_thdN;
  std::unique_ptr<ValStatistic<double>> m_signalToNoise;
  std::mutex m_lock;
  std::uint32_t m_windowCounter = 0;
  AudioQualityMeterInfo::JobCompletedCallback m_callback;
};

class AudioQualityMeterAsync : public AudioQualityMeterSync {
 public:
  // The worker is shared with the creator, who starts and stops its threads.
  explicit AudioQualityMeterAsync(std::shared_ptr<os::BackgroundWorker> worker);
  // Drops this meter's queued windows and waits for the running one; the worker goes on.
  ~AudioQualityMeterAsync() override;

  void Reset() override;
  ErrInfo Setup(const AudioQualityMeterInfo& info) override;

 protected:
  // Waits until the previous window is analysed, then queues this one.
  void _dataReadyToProcess(const AudioBuffer& partition, const SampleCounter& offset) override;

 private:
  unsigned long _WorkflowId() const;
  // The window in the work buffer, completing the measurement at Steps windows, then the
  // window is no longer in flight.
  void _RunWindow();
  // Waits, holding the lock, until no window is in flight and the worker has finished this
  // meter's jobs.
  void _WaitIdle(std::unique_lock<std::mutex>& lock);

  std::shared_ptr<os::BackgroundWorker> m_worker;
  std::atomic<bool> m_windowInFlight{false};
  std::condition_variable m_idle;
};

// Asynchronous on the worker when one is given, otherwise synchronous.
std::unique_ptr<IAudioQualityMeter> CreateAudioQualityMeter(std::shared_ptr<os::BackgroundWorker> worker);

}  // namespace media
