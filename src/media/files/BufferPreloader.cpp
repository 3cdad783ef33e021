#include "media/files/BufferPreloader.h"

#include <algorithm>
#include <cstdio>

#include "base/MyThread.h"
#include "core/BackgroundWorker.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace media {

namespace {

constexpr unsigned long kCommonThreads = 2;
constexpr int kCommonPriority = -10;

os::BackgroundWorker* g_commonWorker = nullptr;
// Serialises the start and stop of the common worker's threads.
std::mutex g_commonMutex;

std::uint64_t Microseconds(double seconds) {
  if (!(seconds > 0)) return 0;
  const double us = seconds * 1e6;
  return us >= 1.8e19 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(us);
}

std::uint64_t Duration(const MediaBuffer& buffer) {
  const std::int64_t us = buffer.GetDurationMicrosecs();
  return us > 0 ? static_cast<std::uint64_t>(us) : 0;
}

}  // namespace

os::BackgroundWorker* GetPreloadersBackgroundWorkerPtr() {
  const std::lock_guard<std::mutex> lock(g_commonMutex);
  if (g_commonWorker != nullptr && !g_commonWorker->Started())
    g_commonWorker->StartRealtimeThreads(kCommonThreads, os::DispatchFifo, kCommonPriority);
  return g_commonWorker;
}

void IBufferPreloader::StopBufferPreloaderCommonThreads() {
  const std::lock_guard<std::mutex> lock(g_commonMutex);
  if (g_commonWorker != nullptr && g_commonWorker->Started()) g_commonWorker->StopThreads();
}

namespace impl {

void init_module_buffer_preloader() {
  const std::lock_guard<std::mutex> lock(g_commonMutex);
  if (g_commonWorker == nullptr) g_commonWorker = new os::BackgroundWorker(L"PreloadersStaticBackgroundWorker");
}

void term_module_buffer_preloader() {
  const std::lock_guard<std::mutex> lock(g_commonMutex);
  if (g_commonWorker == nullptr) return;
  if (g_commonWorker->Started()) g_commonWorker->StopThreads();
  delete g_commonWorker;
  g_commonWorker = nullptr;
}

}  // namespace impl

BufferPreloader::BufferPreloader(const BufferPreloaderInfo& info)
    : m_log(Environment()->DebugLog()),
      m_audioThreshold(Microseconds(info.audioQueueLength)),
      m_videoThreshold(Microseconds(info.videoQueueLength)),
      m_mode(info.preloadMode),
      m_sharedMutex(info.sharedMutex) {
  if (m_log) {
    char text[160];
    std::snprintf(text, sizeof text, "BufferPreloader: Audio Queue Threshold = %llu, Video Queue Threshold = %llu",
                  static_cast<unsigned long long>(m_audioThreshold), static_cast<unsigned long long>(m_videoThreshold));
    m_log->LogRecord(std::string_view(text));
  }
  if (info.ownThread) {
    m_threadRunning = true;
    m_thread = std::thread([this, realtime = info.ownThreadRealtime, priority = info.ownThreadPriority] {
      _ThreadWorker(realtime, priority);
    });
  } else {
    m_worker = info.worker != nullptr ? info.worker : GetPreloadersBackgroundWorkerPtr();
  }
}

BufferPreloader::~BufferPreloader() {
  _StopRefills();
  if (m_thread.joinable()) {
    {
      const std::lock_guard<std::mutex> lock(m_threadMutex);
      m_threadRunning = false;
    }
    m_threadCond.notify_all();
    m_thread.join();
  }
}

void BufferPreloader::_StopRefills() {
  if (m_worker != nullptr) {
    m_worker->ClearPending(_WorkflowId());
    m_worker->Wait(_WorkflowId());
  }
}

void BufferPreloader::_AddRefillJob() {
  if (m_worker != nullptr) {
    m_worker->AddJob(_WorkflowId(), [this] { _RefillJob(); });
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(m_threadMutex);
    m_threadWake = true;
  }
  m_threadCond.notify_one();
}

void BufferPreloader::_ThreadWorker(bool realtime, int priority) {
  if (realtime) {
    const std::int64_t code = os::MyThread::MakeCurrentThreadRealtime(os::DispatchFifo, priority);
    if (code != 0 && m_log) {
      m_log->LogRecord(L"API error " + std::to_wstring(code) + L": BufferPreloader. Can not set realtime priority");
    }
  }
  std::unique_lock<std::mutex> lock(m_threadMutex);
  while (m_threadRunning) {
    m_threadCond.wait(lock, [this] { return m_threadWake || !m_threadRunning; });
    if (!m_threadRunning) break;
    m_threadWake = false;
    lock.unlock();
    _RefillJob();
    lock.lock();
  }
}

void BufferPreloader::_RefillJob() {
  if (m_refillState.load() == 2) return;
  const std::lock_guard<std::mutex> running(m_refillRun);
  std::unique_lock<std::mutex> shared;
  if (m_sharedMutex != nullptr) shared = std::unique_lock<std::mutex>(*m_sharedMutex);
  std::unique_lock<std::mutex> queue(m_queueLock);
  for (;;) {
    // An empty queue always gets a pull, so a waiting consumer is woken even with both
    // lengths 0.
    if (m_mode != 1 && !m_queue.empty() && m_audioQueued >= m_audioThreshold && m_videoQueued >= m_videoThreshold)
      return;
    queue.unlock();
    std::unique_lock<std::mutex> source(m_sourceLock);
    if (m_refillState.load() == 2 || !m_source) {
      source.unlock();
      queue.lock();
      m_queueCond.notify_all();
      return;
    }
    MediaBuffer buffer = m_source->GetMediaData();
    if (buffer.IsEmpty()) {
      m_refillState.store(m_mode == 0 ? 2 : 1);
      source.unlock();
      queue.lock();
      m_queueCond.notify_all();
      return;
    }
    m_refillState.store(0);
    source.unlock();
    queue.lock();
    if (!m_hasSource.load()) {
      m_queueCond.notify_one();
      continue;
    }
    const std::uint64_t duration = Duration(buffer);
    const bool overflow = m_mode == 1 && (m_audioQueued > m_audioThreshold || m_videoQueued > m_videoThreshold);
    if (!overflow) {
      const bool audio = buffer.audio != nullptr;
      const bool video = buffer.video != nullptr;
      QueueItem item;
      item.buffer = std::move(buffer);
      item.duration = duration;
      m_queue.push_back(std::move(item));
      if (audio) m_audioQueued += duration;
      if (video) m_videoQueued += duration;
    }
    m_queueCond.notify_one();
  }
}

MediaBuffer BufferPreloader::GetMediaData() {
  std::unique_lock<std::mutex> queue(m_queueLock);
  if (!m_hasSource.load()) return {};
  if (m_queue.empty()) {
    if (m_refillState.load() == 2) return {};
    _AddRefillJob();
    // Bounded by the refill's wake-ups: every refill that stops wakes all waiting consumers.
    m_queueCond.wait(queue, [this] { return !m_queue.empty() || m_refillState.load() != 0 || !m_hasSource.load(); });
    if (m_queue.empty()) return {};
  }
  QueueItem& item = m_queue.front();
  MediaBuffer result = std::move(item.buffer);
  if (result.audio) m_audioQueued -= std::min(m_audioQueued, item.duration);
  if (result.video) m_videoQueued -= std::min(m_videoQueued, item.duration);
  m_queue.pop_front();
  _AddRefillJob();
  return result;
}

AudioCodecType BufferPreloader::SuggestAudioFormat(AudioCodecType type, MediaStreamID stream) {
  const std::lock_guard<std::mutex> lock(m_sourceLock);
  return m_source ? m_source->SuggestAudioFormat(type, std::move(stream)) : AudioCodecType::Undefined;
}

VideoCodecType BufferPreloader::SuggestVideoFormat(VideoCodecType type, MediaStreamID stream) {
  const std::lock_guard<std::mutex> lock(m_sourceLock);
  return m_source ? m_source->SuggestVideoFormat(type, std::move(stream)) : VideoCodecType::Undefined;
}

SampleCounter BufferPreloader::SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID stream) {
  const std::lock_guard<std::mutex> lock(m_sourceLock);
  return m_source ? m_source->SuggestAudioBufferSampleSize(frames, std::move(stream)) : SampleCounter(0);
}

void BufferPreloader::ConnectMediaSource(std::shared_ptr<IMediaSource> source) {
  {
    const std::lock_guard<std::mutex> lock(m_sourceLock);
    m_source = std::move(source);
    m_hasSource.store(m_source != nullptr);
    m_refillState.store(0);
  }
  _AddRefillJob();
}

std::shared_ptr<IMediaSource> BufferPreloader::QueryMediaSource() const {
  const std::lock_guard<std::mutex> lock(m_sourceLock);
  return m_source;
}

void BufferPreloader::Reset() {
  _StopRefills();
  // A refill on the own thread, or one that started meanwhile, finishes first.
  const std::lock_guard<std::mutex> running(m_refillRun);
  std::shared_ptr<IMediaSource> dropped;
  {
    const std::lock_guard<std::mutex> queue(m_queueLock);
    m_queue.clear();
    m_audioQueued = 0;
    m_videoQueued = 0;
    {
      const std::lock_guard<std::mutex> source(m_sourceLock);
      dropped = std::move(m_source);
      m_source.reset();
      m_hasSource.store(false);
      m_refillState.store(0);
    }
    m_queueCond.notify_all();
  }
}

std::shared_ptr<IBufferPreloader> CreateBufferPreloader(const BufferPreloaderInfo& info) {
  return std::make_shared<BufferPreloader>(info);
}

}  // namespace media
