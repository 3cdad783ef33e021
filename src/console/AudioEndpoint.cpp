/*
 * Adapts the RTP audio client to the interface the brain uses, forwarding calls and results
 * unchanged. The adapter class is local to this source, so other code obtains one through the
 * factory function and sees just the interface.
 */
#include "console/AudioEndpoint.h"

#include "rtp/RtpAudioClient.h"

namespace TolVoder {

namespace {

class RtpAudioEndpoint final : public IAudioEndpoint {
 public:
  explicit RtpAudioEndpoint(metrics::Registry& registry) : m_client(registry) {}

  void SetStateHandlers(StateHandler capture, StateHandler playback) override {
    // One handler goes to each direction: the first reports capture, the second playback. Swapping
    // them would compile, since both have the same type.
    m_client.SetCaptureErrorStateHandler(capture);
    m_client.SetPlaybackErrorStateHandler(playback);
  }
  void CheckReconfigureAudio(unsigned recordQueueMs, unsigned playbackQueueMs,
                             Media::AudioProcessing::AudioProcessorEngineType engine,
                             const Media::AudioProcessing::AudioProcessorInfo* settings,
                             Media::AudioProcessing::AudioProcessorMode mode) override {
    m_client.CheckReconfigureAudio(recordQueueMs, playbackQueueMs, engine, settings, mode);
  }
  ErrInfo SetPlaybackDevice(const media::AudioDeviceRef& device) override { return m_client.SetPlaybackDevice(device); }
  ErrInfo SetCaptureDevice(const media::AudioDeviceRef& device) override { return m_client.SetCaptureDevice(device); }
  void SetPacketPipeManager(std::shared_ptr<Network::PacketPipeManager> manager) override {
    m_client.SetPacketPipeManager(std::move(manager));
  }
  ErrInfo ResetRtp(const Network::RtpIoInfo& info) override { return m_client.ResetRtp(info); }
  void Stop(bool verbose) override { m_client.Stop(verbose); }
  // The pointer refers to the member below, so it is valid only while this endpoint lives and must
  // not be deleted by the caller.
  Media::RtpAudioClient* Client() override { return &m_client; }

 private:
  // Held by value, so the client is built and destroyed together with the endpoint.
  Media::RtpAudioClient m_client;
};

}  // namespace

std::unique_ptr<IAudioEndpoint> CreateRtpAudioEndpoint(metrics::Registry& registry) {
  return std::make_unique<RtpAudioEndpoint>(registry);
}

}  // namespace TolVoder
