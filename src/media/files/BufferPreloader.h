// A processor that reads ahead: its refills pull buffers from the upstream source on a background
// worker (by default the process-wide "PreloadersStaticBackgroundWorker") or on a thread of its
// own, and keep them queued until the queued audio and video reach set durations; the consumer's
// pulls are served from the queue.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "core/UsageCounter.h"
#include "media/LibraryInitTerm.h"
#include "media/MediaGraph.h"

class IDebugLog;

namespace os {
class BackgroundWorker;
}

namespace media {

struct BufferPreloaderInfo {
  double audioQueueLength = 0;  // seconds
  double videoQueueLength = 0;  // seconds
  // 0: the source's end ends the preloading; 1: a live source, pulled without pause, buffers
  // beyond the queue lengths dropped; other: the lengths apply and an empty pull only pauses.
  std::int32_t preloadMode = 0;
  os::BackgroundWorker* worker = nullptr;  // none: the process-wide worker
  std::mutex* sharedMutex = nullptr;       // held for the whole of every refill
  bool ownThread = false;
  bool ownThreadRealtime = false;
  std::int32_t ownThreadPriority = 0;
};

class IBufferPreloader : public IMediaProcessor {
 public:
  // Stops the threads of the process-wide worker when it exists and runs.
  static void StopBufferPreloaderCommonThreads();
};

class BufferPreloader final : public IBufferPreloader {
 public:
  struct QueueItem {
    MediaBuffer buffer;
    std::uint64_t duration = 0;  // microseconds
    cmn::UsageCounter<QueueItem> usage{"QueueItem"};
  };

  explicit BufferPreloader(const BufferPreloaderInfo& info);
  ~BufferPreloader() override;
  BufferPreloader(const BufferPreloader&) = delete;
  BufferPreloader& operator=(const BufferPreloader&) = delete;

  MediaBuffer GetMediaData() override;
  AudioCodecType SuggestAudioFormat(AudioCodecType type, MediaStreamID stream) override;
  VideoCodecType SuggestVideoFormat(VideoCodecType type, MediaStreamID stream) override;
  SampleCounter SuggestAudioBufferSampleSize(SampleCounter frames, MediaStreamID stream) override;
  void ConnectMediaSource(std::shared_ptr<IMediaSource> source) override;
  std::shared_ptr<IMediaSource> QueryMediaSource() const override;
  void SelectStreamToProcess(MediaStreamID, MediaType) override {}
  void Reset() override;
  void ClearProcessingState() override {}

 private:
  void _AddRefillJob();
  void _RefillJob();
  void _ThreadWorker(bool realtime, int priority);
  void _StopRefills();
  unsigned long _WorkflowId() const { return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(this)); }

  // The worker exists while any library holder does.
  impl::LibraryInitTerm m_library;
  std::shared_ptr<IDebugLog> m_log;
  os::BackgroundWorker* m_worker = nullptr;
  std::thread m_thread;
  std::mutex m_threadMutex;
  std::condition_variable m_threadCond;
  bool m_threadRunning = false;
  bool m_threadWake = false;
  std::uint64_t m_audioThreshold = 0;
  std::uint64_t m_videoThreshold = 0;
  std::int32_t m_mode = 0;
  std::mutex* m_sharedMutex = nullptr;
  std::deque<QueueItem> m_queue;
  std::uint64_t m_audioQueued = 0;
  std::uint64_t m_videoQueued = 0;
  std::mutex m_queueLock;
  std::condition_variable m_queueCond;
  std::shared_ptr<IMediaSource> m_source;
  std::atomic<bool> m_hasSource{false};
  std::atomic<std::int32_t> m_refillState{0};
  mutable std::mutex m_sourceLock;
  // Held by a running refill; Reset and destruction take it to wait for one to finish.
  std::mutex m_refillRun;
};

std::shared_ptr<IBufferPreloader> CreateBufferPreloader(const BufferPreloaderInfo& info);

// The process-wide worker (its 2 real-time threads started first when they do not run), or none
// while the media library is not initialised.
os::BackgroundWorker* GetPreloadersBackgroundWorkerPtr();

namespace impl {
void init_module_buffer_preloader();
void term_module_buffer_preloader();
}  // namespace impl

}  // namespace media
