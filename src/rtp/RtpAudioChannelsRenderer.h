// Lets a sender take its audio channel by channel from producers with their own pace: channels
// gather in a per-channel stretch buffer, and on each tick of a sync manager (once per packet)
// one packet of all channels goes to the owning sender as one block, on the manager's thread.
#pragma once

#include <memory>
#include <string>

#include "audioproc/StretchBuffer.h"
#include "core/IDebugLog.h"
#include "net/ISyncManager.h"
#include "rtp/RtpAudioSender.h"

namespace Network {

class IRtpAudioChannelsRenderer : public IRtpAudioStatsSource {
 public:
  ~IRtpAudioChannelsRenderer() override = default;
  virtual ErrInfo Init(const RtpAudioSenderInfo& info) = 0;
  virtual void Deinit() = 0;
  virtual void AppendAudioChannel(const float* samples, const media::SampleCounter& count, unsigned int channel) = 0;
};

class RtpAudioChannelsRenderer : public IRtpAudioChannelsRenderer, public ISyncTarget {
 public:
  // `syncManager`: the clock to tick on; empty makes the renderer's own thread-driven manager.
  RtpAudioChannelsRenderer(metrics::Registry& registry, const RtpMetricsLabels& labels, const ComponentInfo& info,
                           IRtpAudioSender* owner, std::shared_ptr<IDebugLog> log,
                           std::unique_ptr<ISyncManager> syncManager = {});
  ~RtpAudioChannelsRenderer() override;
  RtpAudioChannelsRenderer(const RtpAudioChannelsRenderer&) = delete;
  RtpAudioChannelsRenderer& operator=(const RtpAudioChannelsRenderer&) = delete;

  bool CollectStatistics(std::wostringstream& out) override;
  // Fails, naming it, without a frame length or a sample rate.
  ErrInfo Init(const RtpAudioSenderInfo& info) override;
  void Deinit() override;
  void AppendAudioChannel(const float* samples, const media::SampleCounter& count, unsigned int channel) override;
  void OnSync(ISyncSource* source, long position, int rate) override;

 protected:
  virtual void InitStretchBuffer(const RtpAudioSenderInfo& info);

  std::shared_ptr<Media::IAsyncStretchBuffer> m_stretchBuffer;

 private:
  std::wstring m_name;
  std::atomic<IRtpAudioSender*> m_owner;
  RtpAudioSenderInfo m_info;
  std::shared_ptr<IDebugLog> m_log;
  bool m_logOn = false;
  bool m_stateOn = false;
  bool m_traceOn = false;
  metrics::Registry& m_registry;
  RtpMetricsLabels m_labels;
  std::unique_ptr<ISyncManager> m_syncManager;
  std::mutex m_tickLock;  // a tick against Deinit's release of the gather buffer
  media::AudioBufferPtr m_gather;
};

}  // namespace Network
