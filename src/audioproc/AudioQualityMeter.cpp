/*
 * Cuts pushed audio into fixed windows, analyses them and reports statistics once enough have
 * accumulated. Process feeds the partitioner, whose callback reaches the virtual
 * _dataReadyToProcess; there the window is copied into the one work buffer and analysed, either at
 * once or as a worker job. Setup must come first, as audio pushed without a partitioner is
 * dropped. In the asynchronous meter m_windowInFlight guards the work buffer, analyser and
 * accumulators while a job uses them without holding m_lock.
 */
#include "audioproc/AudioQualityMeter.h"

#include <cstdint>

#include "core/BackgroundWorker.h"
#include "core/stats/ValStatistic.h"
#include "dsp/AudioQualityAnalyzer.h"
#include "media/AudioPartitionerPcm.h"

namespace media {

namespace {

// With no steps recorded the default MeterData is returned. The scale turns a ratio into a
// percentage: 0.003 with scale 100 becomes 0.3.
AudioQualityMeterInfo::MeterData ToMeterData(const ValStatData<double>& data, double scale) {
  AudioQualityMeterInfo::MeterData result;
  if (data.steps == 0) return result;
  result.ValueMin = data.min * scale;
  result.ValueAvg = data.avg * scale;
  result.ValueMax = data.max * scale;
  return result;
}

}  // namespace

AudioQualityMeterSync::AudioQualityMeterSync() = default;

AudioQualityMeterSync::~AudioQualityMeterSync() = default;

ErrInfo AudioQualityMeterSync::Setup(const AudioQualityMeterInfo& info) {
  ErrInfo err = ERR_INFO();
  // Both checks come before any member is touched, so a refused Setup leaves the running
  // measurement as it was.
  if (info.SampleFreqHz == 0) return err.StrError(std::string_view("Invalid audio format"));
  if (info.WindowSize == 0 || info.WindowSize > kMaxWindowSize) {
    return err.StrError(std::string_view("Invalid window size"));
  }

  dsp::spectrum::AudioSpectrumAnalyzerConfig config;
  config.sampleRate = info.SampleFreqHz;
  config.numChannels = 1;
  config.fftSize = info.WindowSize;
  config.windowType = info.WindowType;
  m_analyzer = std::make_unique<dsp::spectrum::AudioQualityAnalyzer<float>>();
  m_analyzer->Setup(config);

  m_thdN = std::make_unique<ValStatistic<double>>(L"thd+n (%)", 1.0, 5);
  m_signalToNoise = std::make_unique<ValStatistic<double>>(L"s/n (dB)", 1.0, 3);

  m_settings.Steps = info.Steps;
  m_settings.WindowSize = info.WindowSize;
  m_settings.SampleFreqHz = info.SampleFreqHz;
  m_settings.WindowType = info.WindowType;
  m_settings.AsyncMode = info.AsyncMode;
  m_settings.JobCompleted = info.JobCompleted;

  m_partitioner = std::make_unique<AudioPartitionerPcm>(AudioFormat(AudioCodecType::PCM32Float, info.SampleFreqHz, 1),
                                                        SampleCounter(info.WindowSize));
  // Capturing this is sound because the meter owns the partitioner. The call is virtual, so the
  // asynchronous override receives the windows too.
  m_partitioner->PartitionCallback = [this](const AudioBuffer& partition, const SampleCounter& offset) {
    _dataReadyToProcess(partition, offset);
  };
  // Holds exactly one planar mono window, which is why _AnalyzeWindow can read its memory as
  // WindowSize consecutive floats.
  m_workBuffer = AudioBuffer::Allocate(AudioFormat(AudioCodecType::PCM32FloatP, info.SampleFreqHz, 1),
                                       SampleCounter(info.WindowSize));
  // Replaces a callback set earlier, even with an empty one, so SetJobCompletedCallback takes
  // lasting effect only after Setup.
  m_callback = m_settings.JobCompleted;
  return err;
}

void AudioQualityMeterSync::Reset() {
  m_partitioner.reset();
  m_analyzer.reset();
  m_workBuffer.reset();
  m_thdN.reset();
  m_signalToNoise.reset();
  m_callback = nullptr;
}

void AudioQualityMeterSync::SetJobCompletedCallback(AudioQualityMeterInfo::JobCompletedCallback callback) {
  m_callback = std::move(callback);
}

void AudioQualityMeterSync::Process(const AudioBuffer& buffer) {
  if (!buffer.IsValidAudioBuffer() || !buffer.IsPcmAudioBuffer() || buffer.GetNumPcmSamples() < SampleCounter(1) ||
      !m_partitioner) {
    return;
  }
  m_partitioner->Push(buffer);
}

void AudioQualityMeterSync::Process(const float* samples, const SampleCounter& count) {
  if (samples == nullptr || count < SampleCounter(1) || !m_partitioner) return;
  const float* const channels[1] = {samples};
  m_partitioner->Push(channels, count);
}

void AudioQualityMeterSync::_dataReadyToProcess(const AudioBuffer& partition, const SampleCounter& offset) {
  // Held through the completion callback as well, so that callback must not push audio into this
  // same meter: the mutex is not recursive.
  std::lock_guard<std::mutex> lock(m_lock);
  if (!m_workBuffer || !m_analyzer) return;
  m_workBuffer->CopyAudio(partition, 0, offset, SampleCounter(m_settings.WindowSize));
  if (_AnalyzeWindow() == _Steps() && m_callback) _onMeasurementCompleted();
}

std::uint32_t AudioQualityMeterSync::_AnalyzeWindow() {
  m_analyzer->Process(reinterpret_cast<float*>(m_workBuffer->GetMemoryPtr()), m_settings.WindowSize);
  m_thdN->AddVal(m_analyzer->thdN);
  m_signalToNoise->AddVal(m_analyzer->thdNDb);
  // Returns the count including this window: with Steps at 3 the calls give 1, 2 and 3, and the
  // third completes the measurement, which sets the counter back to 0.
  return ++m_windowCounter;
}

void AudioQualityMeterSync::_onMeasurementCompleted() {
  const AudioQualityMeterInfo::MeterData thdN = ToMeterData(m_thdN->GetStatData(true), 100.0);
  const AudioQualityMeterInfo::MeterData signalToNoise = ToMeterData(m_signalToNoise->GetStatData(true), 1.0);
  if (m_callback) m_callback(thdN, signalToNoise);
  m_windowCounter = 0;
}

// ---- asynchronous ------------------------------------------------------------------------

AudioQualityMeterAsync::AudioQualityMeterAsync(std::shared_ptr<os::BackgroundWorker> worker)
    : m_worker(std::move(worker)) {}

AudioQualityMeterAsync::~AudioQualityMeterAsync() {
  if (m_worker) {
    // Queued jobs are dropped before the wait, so only a running one is waited for. Jobs hold a
    // bare this, and the base members they use still exist while this body runs.
    m_worker->ClearPending(_WorkflowId());
    m_worker->Wait(_WorkflowId(), false);
  }
  m_windowInFlight = false;
}

// Derived from the object's address and so constant for its lifetime; AddJob, ClearPending and
// Wait have to be given the same id.
unsigned long AudioQualityMeterAsync::_WorkflowId() const {
  return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this));
}

void AudioQualityMeterAsync::_WaitIdle(std::unique_lock<std::mutex>& lock) {
  // Waiting releases the lock, which _RunWindow needs to clear the flag. Once the flag is seen
  // cleared, the job has finished with the lock, so waiting for the worker below while holding it
  // cannot block that job.
  m_idle.wait(lock, [this] { return !m_windowInFlight.load(); });
  if (m_worker) m_worker->Wait(_WorkflowId(), false);
}

ErrInfo AudioQualityMeterAsync::Setup(const AudioQualityMeterInfo& info) {
  {
    std::unique_lock<std::mutex> lock(m_lock);
    // The base Setup replaces the analyser, work buffer and accumulators, which a running job
    // reads without the lock.
    _WaitIdle(lock);
  }
  return AudioQualityMeterSync::Setup(info);
}

void AudioQualityMeterAsync::Reset() {
  {
    std::unique_lock<std::mutex> lock(m_lock);
    _WaitIdle(lock);
    if (m_worker) m_worker->ClearPending(_WorkflowId());
    m_windowInFlight = false;
  }
  AudioQualityMeterSync::Reset();
}

void AudioQualityMeterAsync::_dataReadyToProcess(const AudioBuffer& partition, const SampleCounter& offset) {
  std::unique_lock<std::mutex> lock(m_lock);
  // There is only one work buffer, so the pushing thread blocks here until the previous window has
  // been analysed.
  m_idle.wait(lock, [this] { return !m_windowInFlight.load(); });
  if (!m_workBuffer || !m_analyzer) return;
  m_workBuffer->CopyAudio(partition, 0, offset, SampleCounter(m_settings.WindowSize));
  // Set before the job is queued, under the lock, so the next window cannot overwrite the buffer
  // first.
  m_windowInFlight = true;
  if (!m_worker || !m_worker->Started()) {
    // No thread would take the job: the window is analysed here.
    lock.unlock();
    // Called with the lock released, because _RunWindow takes it itself at the end.
    _RunWindow();
    return;
  }
  m_worker->AddJob(_WorkflowId(), [this] { _RunWindow(); });
}

// The callback runs in here with the window still in flight, so it must not call Setup or Reset,
// which would wait for a flag that is cleared only after it returns.
void AudioQualityMeterAsync::_RunWindow() {
  if (m_analyzer && m_workBuffer) {
    // Completed before the next window may go in, so that no two windows meet in the
    // accumulators.
    if (_AnalyzeWindow() >= _Steps()) _onMeasurementCompleted();
  }
  // Changing the flag under the lock keeps a waiter from missing the notification between its
  // check and its sleep. This also runs when there was nothing to analyse, so waiters are released
  // either way.
  std::lock_guard<std::mutex> lock(m_lock);
  m_windowInFlight = false;
  m_idle.notify_all();
}

std::unique_ptr<IAudioQualityMeter> CreateAudioQualityMeter(std::shared_ptr<os::BackgroundWorker> worker) {
  if (worker) return std::make_unique<AudioQualityMeterAsync>(std::move(worker));
  return std::make_unique<AudioQualityMeterSync>();
}

}  // namespace media
