/*
 * Creates the RTP channels and their parts behind interface pointers, so callers need not include
 * the concrete classes. Whole channels come back as shared pointers, renderers and senders as
 * unique ones. Where the audio format decides the class, a format with no match gives a null
 * pointer, not an error, and the caller has to test for it.
 */
#include "rtp/RtpIoFactory.h"

#include "core/metrics/MetricNames.h"
#include "rtp/RtpAudioChannelsRenderer.h"
#include "rtp/RtpAudioSenderCompressed.h"
#include "rtp/RtpAudioSenderPcm.h"
#include "rtp/RtpIoChan.h"
#include "rtp/RtpLoopbackIo.h"
#include "rtp/RtpStretchTransceiver.h"

namespace Network {

std::shared_ptr<IRtpIo> RtpIoFactory::CreateRtpStretchTransceiver(metrics::Registry& registry, INetManager& netManager,
                                                                  const std::wstring& name) {
  return RtpStretchTransceiver::Create(registry, netManager, name);
}

std::shared_ptr<IRtpIo> RtpIoFactory::CreateRtpIoChan(INetManager& netManager, const std::wstring& name) {
  return std::make_shared<RtpIoChan>(netManager, name);
}

std::shared_ptr<IRtpIo> RtpIoFactory::CreateLoopbackIo(const std::wstring& name) {
  return std::make_shared<LoopbackIo>(name);
}

std::shared_ptr<IRtpIo> RtpIoFactory::CreateSwapIo(const std::wstring& name) { return std::make_shared<SwapIo>(name); }

std::shared_ptr<IRtpIo> RtpIoFactory::CreateMappedIo(const std::wstring& name) {
  return std::make_shared<MappedIo>(name);
}

// The choice rests on the codec in the context alone. `queueSize` reaches only the compressed PCM
// renderer; the fragment joiner ignores it.
std::unique_ptr<IRtpAudioPacketRenderer> RtpIoFactory::CreateRtpPacketRenderer(const RtpTransportContext& context,
                                                                               std::uint32_t queueSize) {
  switch (context.Format.GetCodecType()) {
    case media::AudioCodecType::OPUS:
    case media::AudioCodecType::G726:
    case media::AudioCodecType::AC_OTHER: return std::make_unique<RtpFragmentedPacketRenderer>(context);
    case media::AudioCodecType::CompressedPCM: return std::make_unique<RtpMissedPacketsRenderer>(context, queueSize);
    default: return nullptr;
  }
}

// `owner` is handed on as a plain pointer, so ownership of the sender does not pass to the
// renderer here.
std::unique_ptr<IRtpAudioChannelsRenderer> RtpIoFactory::CreateRtpChannelsRenderer(metrics::Registry& registry,
                                                                                   const RtpMetricsLabels& labels,
                                                                                   const ComponentInfo& info,
                                                                                   IRtpAudioSender* owner,
                                                                                   std::shared_ptr<IDebugLog> log) {
  return std::make_unique<RtpAudioChannelsRenderer>(registry, labels, info, owner, std::move(log));
}

std::unique_ptr<IRtpAudioSender> RtpIoFactory::CreateRtpAudioSender(metrics::Registry& registry,
                                                                    const RtpMetricsLabels& labels,
                                                                    const media::AudioFormat& format,
                                                                    const ComponentInfo& info,
                                                                    INetManager& netManager) {
  // An invalid format is refused before any labels are copied or a sender is built.
  if (!format.IsValidAudioFormat()) return nullptr;
  // The caller's labels are const and stay as they were; the component label goes into this copy,
  // which the new sender receives.
  RtpMetricsLabels withComponent = labels;
  // Only the presence of the key counts: a component the caller named, whatever its value, is
  // kept.
  if (withComponent.find(metrics::CompId) == withComponent.end()) withComponent.insert(metrics::LabelCompSender);
  if (format.IsPcmAudioFormat()) return std::make_unique<RtpAudioSenderPcm>(registry, withComponent, info, netManager);
  if (format.IsCompressedAudioFormat())
    return std::make_unique<RtpAudioSenderCompressed>(registry, withComponent, info, netManager);
  return nullptr;
}

}  // namespace Network
