/*
 * Gathers channels that arrive separately and hands them to the owning sender as one block per
 * packet. AppendAudioChannel drops samples until Init has made the stretch buffer, and OnSync
 * sends nothing until the gather buffer is allocated. From then on producers push into the stretch
 * buffer while the sync manager's ticks pull from it. The tick lock covers both the gather buffer
 * and the call to the owner, so Deinit returns only after a running tick has let go of them.
 */
#include "rtp/RtpAudioChannelsRenderer.h"

#include "audioproc/StretchBufferFactory.h"
#include "rtp/RtpAudioManager.h"

namespace Network {

RtpAudioChannelsRenderer::RtpAudioChannelsRenderer(metrics::Registry& registry, const RtpMetricsLabels& labels,
                                                   const ComponentInfo& info, IRtpAudioSender* owner,
                                                   std::shared_ptr<IDebugLog> log,
                                                   std::unique_ptr<ISyncManager> syncManager)
    : m_name(info.name),
      m_owner(owner),
      m_log(std::move(log)),
      m_registry(registry),
      m_labels(labels),
      m_syncManager(std::move(syncManager)) {
  m_logOn = RtpLogSwitch(m_log, m_name, L".Log", L"*.Sender.Log");
  m_stateOn = RtpLogSwitch(m_log, m_name, L".State", L"*.Sender.State");
  m_traceOn = RtpLogSwitch(m_log, m_name, L".Trace", L"*.Sender.Trace");
  if (!m_syncManager) {
    const bool statistics = m_log && m_log->IsLogEnabled(L"RtpChannelsRenderer");
    m_syncManager.reset(RtpFactory::CreateSyncManager(ComponentInfo{m_name + L".SyncMan"}, statistics));
  }
}

RtpAudioChannelsRenderer::~RtpAudioChannelsRenderer() {
  RtpAudioChannelsRenderer::Deinit();
  // The clock goes before the buffer, because its ticks pull from that buffer.
  m_syncManager.reset();
  m_stretchBuffer.reset();
}

void RtpAudioChannelsRenderer::InitStretchBuffer(const RtpAudioSenderInfo& info) {
  StretchBufferContext context = info;
  context.Name = m_name + L".StretchBuffer";
  context.LogEnabled = m_logOn;
  context.StateLogEnabled = m_stateOn;
  context.TraceLogEnabled = m_traceOn;
  m_stretchBuffer = Media::StretchBufferFactory::CreateAndInitAsyncStretchBuffer(m_registry, context);
  if (m_stretchBuffer) {
    // A weak reference keeps the buffer's callback from holding the log alive; once the log is
    // gone, or if there was none, the text is dropped.
    std::weak_ptr<IDebugLog> weakLog = m_log;
    m_stretchBuffer->SetBufferLogCallback([weakLog](const std::wstring& text) {
      if (auto log = weakLog.lock()) log->LogRecord(std::wstring(text), 0);
    });
  }
}

ErrInfo RtpAudioChannelsRenderer::Init(const RtpAudioSenderInfo& info) {
  ErrInfo err = ERR_INFO();
  const std::uint32_t rate = info.Format.GetSampleFrequency();
  if (!info.RtpFrameLengthMs || *info.RtpFrameLengthMs == 0)
    return err.StrError(L"Can't initialize RtpChannelsRenderer: RtpFrameLengthMs is not set");
  // Below 1000 the division by rate / 1000 further down would divide by zero.
  if (rate < 1000) return err.StrError(L"Can't initialize RtpChannelsRenderer: sample rate is 0");
  InitStretchBuffer(info);
  m_info = info;
  const std::uint64_t packet = m_info.CalculatePacketSizeSamples().value_or(0);
  if (packet == 0) return err.StrError(L"Can't initialize RtpChannelsRenderer: RtpFrameLengthMs is not set");
  media::AudioFormat format = m_info.Format;
  format.SetCodecType(media::AudioCodecType::PCM32FloatP);
  {
    std::lock_guard lock(m_tickLock);
    m_gather = media::AudioBuffer::Allocate(format, media::SampleCounter(static_cast<std::int64_t>(packet)));
  }
  // The packet length in half milliseconds, to match the 2000 per second base passed to
  // SetSyncFreq. 960 samples at 48000 give 2 * 960 / 48 = 40, a tick each 20 ms; doubling keeps
  // 2.5 ms packets exact, as 5.
  const auto q = static_cast<int>(2 * packet / (rate / 1000));
  (void)m_syncManager->SetSyncType(ISyncManager::Thread).Silent();
  m_syncManager->AddTarget(this);
  (void)m_syncManager->SetSyncFreq(2000, q).Silent();
  return m_syncManager->Start();
}

void RtpAudioChannelsRenderer::Deinit() {
  // Cleared first, so a tick that starts from here on returns without sending. The owner is set
  // only by the constructor, so no later tick sends either.
  m_owner = nullptr;
  if (m_syncManager) {
    (void)m_syncManager->Stop().Silent();
    (void)m_syncManager->DelTarget(this).Silent();
  }
  // Taken after Stop and not around it, so a tick waiting for this lock can still finish while the
  // manager stops.
  std::lock_guard lock(m_tickLock);
  m_gather.reset();
}

void RtpAudioChannelsRenderer::AppendAudioChannel(const float* samples, const media::SampleCounter& count,
                                                  unsigned int channel) {
  if (count.Get() <= 0 || samples == nullptr || !m_stretchBuffer) return;
  (void)m_stretchBuffer->PushChannelData(channel, samples, count);
}

void RtpAudioChannelsRenderer::OnSync(ISyncSource*, long, int) {
  std::lock_guard lock(m_tickLock);
  IRtpAudioSender* owner = m_owner;
  // Also covers ticks that arrive before Init has finished or after Deinit has begun.
  if (owner == nullptr || !m_gather || !m_stretchBuffer) return;
  (void)m_stretchBuffer->PullData(*m_gather);
  owner->SendAudio(*m_gather);
}

bool RtpAudioChannelsRenderer::CollectStatistics(std::wostringstream& out) {
  IRtpAudioSender* owner = m_owner;
  if (owner == nullptr || !owner->CollectStatistics(out)) return false;
  // With state logging on, the stretch buffer's answer becomes the result, and a missing buffer
  // counts as no statistics.
  if (m_stateOn) return m_stretchBuffer ? m_stretchBuffer->CollectStatistics(out) : false;
  return true;
}

}  // namespace Network
