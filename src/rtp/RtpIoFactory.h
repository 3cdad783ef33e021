// The one place that makes RTP channels and the parts a channel is built from.
#pragma once

#include <memory>
#include <string>

#include "core/IDebugLog.h"
#include "core/metrics/Registry.h"
#include "jsonmsg/rtp/RtpIoInfo.h"
#include "rtp/RtpAudioSender.h"
#include "rtp/RtpIoFormats.h"
#include "rtp/RtpPacketRenderers.h"

namespace Network {

class INetManager;
class IRtpAudioChannelsRenderer;

class RtpIoFactory {
 public:
  static std::shared_ptr<IRtpIo> CreateRtpStretchTransceiver(metrics::Registry& registry, INetManager& netManager,
                                                             const std::wstring& name);
  static std::shared_ptr<IRtpIo> CreateRtpIoChan(INetManager& netManager, const std::wstring& name);
  static std::shared_ptr<IRtpIo> CreateLoopbackIo(const std::wstring& name);
  static std::shared_ptr<IRtpIo> CreateSwapIo(const std::wstring& name);
  static std::shared_ptr<IRtpIo> CreateMappedIo(const std::wstring& name);
  // Opus, G.726 and other compressed frames that may travel in fragments: the fragment joiner;
  // compressed PCM: the gap filler, for gaps up to twice the reorder window; anything else: none.
  static std::unique_ptr<IRtpAudioPacketRenderer> CreateRtpPacketRenderer(const RtpTransportContext& context,
                                                                          std::uint32_t queueSize = 2);
  static std::unique_ptr<IRtpAudioChannelsRenderer> CreateRtpChannelsRenderer(metrics::Registry& registry,
                                                                              const RtpMetricsLabels& labels,
                                                                              const ComponentInfo& info,
                                                                              IRtpAudioSender* owner,
                                                                              std::shared_ptr<IDebugLog> log);
  // A PCM or a compressed sender, not initialised; none for a format that is neither. The
  // labels gain the sender's component label unless they name a component already.
  static std::unique_ptr<IRtpAudioSender> CreateRtpAudioSender(metrics::Registry& registry,
                                                               const RtpMetricsLabels& labels,
                                                               const media::AudioFormat& format,
                                                               const ComponentInfo& info, INetManager& netManager);
};

}  // namespace Network
