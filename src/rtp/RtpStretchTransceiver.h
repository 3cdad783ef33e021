// The RTP audio channel the console uses: a stretch receiver and a sender built from one
// description, audio gated by a started flag, the receiver's stream events passed on as input
// events, and, with the resampling sender, the receiver's measured rate ratio handed to the
// sender before each send.
//
// Threads: configuration on the owner's thread while audio is stopped; sends on the capture
// thread, receives on the playback thread; stream events on the packet-delivering thread, which
// reaches the transceiver only through its weak self reference.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "rtp/RtpAudioSender.h"
#include "rtp/RtpIoFormats.h"
#include "rtp/RtpStretchReceiver.h"

namespace Network {

class IRtpAudioStretchSender;

class RtpStretchTransceiver : public IRtpIo, public std::enable_shared_from_this<RtpStretchTransceiver> {
 public:
  static std::shared_ptr<RtpStretchTransceiver> Create(metrics::Registry& registry, INetManager& netManager,
                                                       const std::wstring& name);
  ~RtpStretchTransceiver() override;
  RtpStretchTransceiver(const RtpStretchTransceiver&) = delete;
  RtpStretchTransceiver& operator=(const RtpStretchTransceiver&) = delete;

  bool CollectStatistics(std::wostringstream& out) override;
  ErrInfo Init(const RtpIoInfo& info) override;
  void Deinit() override;
  ErrInfo Start() override;
  void Stop() override;
  bool IsStarted() const override;
  const RtpIoInfo& GetInfo() const override { return m_info; }
  void RecvAudio(media::AudioBuffer& block) override;
  void RecvAudio(const std::vector<float*>& channels, const media::SampleCounter& count) override;
  void RecvAudioChan(float* samples, const media::SampleCounter& count, unsigned int channel) override;
  void SendAudio(const media::AudioBuffer& block) override;
  void SendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) override;
  void SendAudioChan(const float* samples, const media::SampleCounter& count, unsigned int channel) override;
  bool IsStreamOk() const override;
  void SetRtpInputEventHandler(const InputEventHandler& handler) override;
  void OnSyncError() override;

  // The receiver as built by the last Init (tests look into it); may be empty.
  const std::shared_ptr<RtpStretchReceiver>& GetReceiver() const { return m_receiver; }
  // The receiver description the transceiver builds from a channel description.
  static RtpStretchReceiverInfo MakeReceiverInfo(const RtpIoInfo& info);
  static RtpAudioSenderInfo MakeSenderInfo(const RtpIoInfo& info);

  // Tests drive the receiver's clocks with it; set before Init.
  void SetReceiverClock(metrics::TimeSource clock) { m_receiverClock = std::move(clock); }

 protected:
  RtpStretchTransceiver(metrics::Registry& registry, INetManager& netManager, const std::wstring& name);

 private:
  void _TearDownReceiver();
  ErrInfo _BuildReceiver(const RtpIoInfo& info);
  ErrInfo _BuildSender(const RtpIoInfo& info);
  void _DeleteSender();
  void _Send(const std::function<void()>& send);
  // 1 / the receiver's ratio; 1.0 for a ratio that is not finite or not above 0.
  double _SendRatio() const;

  std::shared_ptr<RtpStretchReceiver> m_receiver;
  std::unique_ptr<IRtpAudioSender> m_sender;
  IRtpAudioStretchSender* m_stretchSender = nullptr;
  std::mutex m_handlerLock;  // the handler against the packet thread's events
  InputEventHandler m_inputHandler;
  ComponentInfo m_name;
  RtpIoInfo m_info;
  INetManager& m_netManager;
  metrics::Registry& m_registry;
  bool m_initialized = false;
  std::atomic<bool> m_started{false};
  metrics::TimeSource m_receiverClock;
};

}  // namespace Network
