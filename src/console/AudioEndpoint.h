// What the brain asks of its audio endpoint: the calls it makes on the RTP audio client, behind
// an interface so that tests can record them. The real endpoint is Media::RtpAudioClient.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "audioproc/AudioProcessorSettings.h"
#include "base/ErrInfo.h"
#include "jsonmsg/rtp/RtpIoInfo.h"
#include "mediatypes/AudioDeviceRef.h"

namespace metrics {
class Registry;
}  // namespace metrics
namespace Network {
class PacketPipeManager;
}  // namespace Network
namespace Media {
class RtpAudioClient;
}  // namespace Media

namespace TolVoder {

class IAudioEndpoint {
 public:
  // Told (ok, error text) when a direction's device state changes; from the brain's thread or a
  // device's own.
  using StateHandler = std::function<void(bool, const std::wstring&)>;

  virtual ~IAudioEndpoint() = default;

  virtual void SetStateHandlers(StateHandler capture, StateHandler playback) = 0;
  virtual void CheckReconfigureAudio(unsigned recordQueueMs, unsigned playbackQueueMs,
                                     Media::AudioProcessing::AudioProcessorEngineType engine,
                                     const Media::AudioProcessing::AudioProcessorInfo* settings,
                                     Media::AudioProcessing::AudioProcessorMode mode) = 0;
  virtual ErrInfo SetPlaybackDevice(const media::AudioDeviceRef& device) = 0;
  virtual ErrInfo SetCaptureDevice(const media::AudioDeviceRef& device) = 0;
  virtual void SetPacketPipeManager(std::shared_ptr<Network::PacketPipeManager> manager) = 0;
  virtual ErrInfo ResetRtp(const Network::RtpIoInfo& info) = 0;
  virtual void Stop(bool verbose) = 0;
  // The real client behind the endpoint; null for a stand-in.
  virtual Media::RtpAudioClient* Client() = 0;
};

using AudioEndpointFactory = std::function<std::unique_ptr<IAudioEndpoint>(metrics::Registry&)>;

// The RTP audio client itself.
std::unique_ptr<IAudioEndpoint> CreateRtpAudioEndpoint(metrics::Registry& registry);

}  // namespace TolVoder
