// A sender whose rate can be stretched: every block passes a variable-ratio resampler before an
// ordinary PCM or compressed sender, so the far end gets slightly more or fewer samples than
// were captured. The transceiver sets the ratio before each send; any thread may set it.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "core/stats/DurStatistic.h"
#include "dsp/AudioResamplerDirect.h"
#include "rtp/RtpAudioSender.h"

namespace Network {

class IRtpAudioStretchSender : public IRtpAudioSender {
 public:
  virtual void SetIoRatio(double ratio, unsigned int rampFrames) = 0;
};

class RtpSoxrStretchSender : public IRtpAudioStretchSender {
 public:
  RtpSoxrStretchSender(metrics::Registry& registry, const RtpMetricsLabels& labels, const ComponentInfo& info,
                       INetManager& netManager);
  ~RtpSoxrStretchSender() override;
  RtpSoxrStretchSender(const RtpSoxrStretchSender&) = delete;
  RtpSoxrStretchSender& operator=(const RtpSoxrStretchSender&) = delete;

  bool CollectStatistics(std::wostringstream& out) override;
  // Fails, naming it, without a frame length or a sample rate.
  ErrInfo Init(const RtpAudioSenderInfo& info) override;
  void Deinit() override;
  void SendAudio(const media::AudioBuffer& block) override;
  void SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) override;
  void SendAudioChan(const float*, const media::SampleCounter&, unsigned int) override {}
  // Takes effect with the next block; a ratio not finite or not above 0 counts as 1.
  void SetIoRatio(double ratio, unsigned int rampFrames) override;

  double GetAppliedRatio() const { return m_appliedRatio; }

 private:
  void _sendAudioInterleave(const float* frames, std::uint64_t count);
  // Converts into the conversion buffer (made when missing) and sends what it holds then.
  void _sendConverted(const std::function<media::SampleCounter(media::AudioBuffer&)>& convert);
  void _addTotalTime(long start);

  metrics::Registry& m_registry;
  std::wstring m_name;
  INetManager& m_netManager;
  std::shared_ptr<IDebugLog> m_log;
  bool m_logOn = false;
  bool m_stateOn = false;
  bool m_traceOn = false;
  std::unique_ptr<IRtpAudioSender> m_sender;
  std::unique_ptr<dsp::IAudioResamplerDirect> m_resampler;
  std::atomic<double> m_requestedRatio{1.0};
  double m_appliedRatio = 1.0;
  std::shared_ptr<media::AudioFormat> m_streamFormat;
  media::AudioBufferPtr m_output;
  media::AudioBufferPtr m_conversion;
  std::mutex m_statLock;
  DurStatistic m_totalTime;
  DurStatistic m_resamplerTime;
  RtpSoxrAudioSenderMetrics m_metrics;
};

}  // namespace Network
