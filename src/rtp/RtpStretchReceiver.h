// The receiving half of an RTP audio channel: datagrams from a socket per network or a packet
// pipe are checked, filtered by sender and payload type, put back into sequence order, joined
// or gap-filled by a renderer for compressed streams, decoded and pushed into a stretch buffer,
// from which the playback side pulls at its own clock. It reports whether its stream is alive.
//
// Threads: the packet path runs on the reactor thread or the pipe's sending thread; pulls run on
// the playback thread and meet the packet path only in the stretch buffer. Init, Deinit and the
// sync-target set change while no packets flow: sockets and pipe open last in Init and close
// first in Deinit. Nothing on the packet path logs per packet: drops are counted and written at
// most once a minute.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "audioproc/RtpStretchBufferMetrics.h"
#include "audioproc/StretchBuffer.h"
#include "base/ComponentInfo.h"
#include "base/ErrInfo.h"
#include "core/IDebugLog.h"
#include "core/metrics/Clock.h"
#include "core/stats/MinuteDetector.h"
#include "jsonmsg/rtp/StretchBufferContext.h"
#include "media/codecs/AudioCodecSync.h"
#include "media/devicelink/RtpManagerInfo.h"
#include "net/ISyncManager.h"
#include "net/IUdpSock.h"
#include "net/PacketPipe.h"
#include "rtp/RtpAudioPayload.h"
#include "rtp/RtpAudioSender.h"
#include "rtp/RtpInQueue.h"
#include "rtp/RtpPacketRenderers.h"
#include "rtp/RtpReceiverMetrics.h"

namespace Network {

class INetManager;

struct RtpStretchReceiverInfo : StretchBufferContext {
  RtpInQueueInfo InQueueInfo;
  bool AutoReopenSockets = false;
  // Hosts UDP datagrams are taken from (ports not compared); empty: any host.
  std::vector<SockAddr> AllowedSources;
};

enum class RtpStretchReceiverEvent : std::int32_t {
  StreamError = 0,
  StreamOk = 1,
};

class IRtpAudioReceiver : public IRtpAudioStatsSource {
 public:
  ~IRtpAudioReceiver() override = default;
  virtual ErrInfo Init(const RtpStretchReceiverInfo& info) = 0;
  virtual void Deinit() = 0;
  virtual bool IsStreamOk() const = 0;
  virtual void RecvAudio(const std::vector<float*>& channels, const media::SampleCounter& count) = 0;
  virtual void RecvAudio(media::AudioBuffer& block) = 0;
  virtual void RecvAudioChan(float* samples, const media::SampleCounter& count, unsigned int channel) = 0;
};

class RtpStretchReceiver : public IRtpAudioReceiver,
                           public RtpAudioReceiverMetrics,
                           public IUdpReceiver,
                           public ISyncSource,
                           public IPacketPipeReceiver,
                           public std::enable_shared_from_this<RtpStretchReceiver> {
 public:
  enum class EInputStreamState : std::int32_t { Undefined = 0, Error = 1, Ok = 2 };
  using EventHandler = std::function<void(RtpStretchReceiverEvent)>;
  using QueueEventHandler = std::function<void(RtpInQueueEvent)>;

  // `clock`: nanoseconds of a clock the caller drives, for the stream timeout, the reorder
  // window and the minute lines; empty: the process clocks.
  static std::shared_ptr<RtpStretchReceiver> Create(metrics::Registry& registry, const RtpMetricsLabels& labels,
                                                    const ComponentInfo& info, INetManager& netManager,
                                                    metrics::TimeSource clock = {});
  ~RtpStretchReceiver() override;
  RtpStretchReceiver(const RtpStretchReceiver&) = delete;
  RtpStretchReceiver& operator=(const RtpStretchReceiver&) = delete;

  bool CollectStatistics(std::wostringstream& out) override;
  ErrInfo Init(const RtpStretchReceiverInfo& info) override;
  void Deinit() override;
  bool IsStreamOk() const override;
  void RecvAudio(const std::vector<float*>& channels, const media::SampleCounter& count) override;
  void RecvAudio(media::AudioBuffer& block) override;
  void RecvAudioChan(float* samples, const media::SampleCounter& count, unsigned int channel) override;

  void AddTarget(ISyncTarget* target) override;
  ErrInfo DelTarget(ISyncTarget* target) override;
  void OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet> packet, const SockAddr& from) override;
  void OnError(IUdpSock*, ErrInfo err) override { err.Silent(); }
  void OnDataReceived(std::unique_ptr<Packet>& packet) override;

  // Set by the owner; cleared before the owner lets the receiver go.
  void SetEventHandler(EventHandler handler);
  void SetQueueEventHandler(QueueEventHandler handler);

  double GetIoRatio() const;
  void SetIoRatio(const double& ratio);
  void OnSyncError();
  const RtpStretchReceiverInfo& GetInfo() const { return m_info; }
  const std::shared_ptr<Media::ISyncStretchBuffer>& GetStretchBuffer() const { return m_stretchBuffer; }
  const std::wstring& GetName() const { return m_name; }

  // Datagrams dropped before the queue since Init: malformed, from a foreign host, or of a
  // payload type this stream does not carry.
  struct DropCounts {
    std::uint64_t malformed = 0;
    std::uint64_t foreign = 0;
    std::uint64_t payloadType = 0;
  };
  DropCounts GetDropCounts() const;
  // Datagrams taken in since Init, dropped or not.
  std::uint64_t GetDatagramCount() const { return m_datagrams.load(); }

  // The samples pushed for one packet.
  media::SampleCounter PushToBuffers(RtpPacketView view);

 protected:
  RtpStretchReceiver(metrics::Registry& registry, const RtpMetricsLabels& labels, const ComponentInfo& info,
                     INetManager& netManager, metrics::TimeSource clock);

  // Makes the stretch buffer (and its metrics) the configuration asks for.
  virtual ErrInfo _initStretchBuffer(const RtpStretchReceiverInfo& info);
  RtpStretchReceiverInfo _adjustStretchBufferParameters(const RtpStretchReceiverInfo& info) const;

  std::wstring m_name;
  std::shared_ptr<IDebugLog> m_log;
  bool m_logOn = false;
  bool m_stateOn = false;
  bool m_traceOn = false;
  bool m_streamLogOn = true;
  metrics::Registry& m_registry;
  std::unique_ptr<RtpStretchBufferMetrics> m_stretchMetrics;
  std::shared_ptr<Media::ISyncStretchBuffer> m_stretchBuffer;

 private:
  // sock: the socket it came on, null from the pipe; from: its sender, null from the pipe.
  void _OnDatagram(IUdpSock* sock, std::unique_ptr<Packet> packet, const SockAddr* from);
  // 1 for the second network's socket, else 0; under the delivery lock.
  unsigned _NetworkOf(IUdpSock* sock) const;
  void _initPayloadFilter(const RtpStretchReceiverInfo& info);
  bool _PassesPayloadFilter(RtpPayloadType type) const;
  void _initPacketQueue(const RtpStretchReceiverInfo& info);
  ErrInfo _initTransport(const RtpStretchReceiverInfo& info);
  ErrInfo _initDecoder(const media::AudioFormat& format);
  void _initZeroPacket(const Packet& packet);
  void _OnQueuePop(std::unique_ptr<Packet> packet);
  void _OnQueueEvent(RtpInQueueEvent event);
  media::SampleCounter _pushDataFromRtpPacket(RtpPacketView view);
  // Which depacketizer a packet of that payload type takes; neither: the packet is not decoded.
  bool _IsPcmPayload(int payloadType) const;
  bool _IsCompressedPayload(int payloadType) const;
  void _SetInputStreamState(EInputStreamState state);
  void _CheckInputStreamState() const;
  std::uint64_t _Now() const;
  void _CloseTransport();
  void _LogDropsOncePerMinute();

  std::atomic<bool> m_initialised{false};
  RtpStretchReceiverInfo m_info;
  INetManager& m_netManager;
  std::shared_ptr<IUdpSock> m_socks[2];
  std::atomic<IUdpSock*> m_sockPtrs[2] = {nullptr, nullptr};
  std::shared_ptr<PacketPipe> m_pipe;
  metrics::TimeSource m_clock;
  RtpInQueue m_queue;
  std::set<ISyncTarget*> m_targets;
  std::unique_ptr<IRtpAudioPacketRenderer> m_renderer;
  std::mutex m_handlerLock;  // the owner's two callbacks against the packet path
  EventHandler m_eventHandler;
  QueueEventHandler m_queueEventHandler;
  std::mutex m_deliverLock;  // a datagram in progress against Deinit; never contended otherwise
  bool m_open = false;       // under m_deliverLock
  media::AudioStreamDecoderSyncPtr m_decoder;
  std::atomic<std::uint64_t> m_lastPacketTime{0};
  mutable std::atomic<std::int32_t> m_state{0};
  std::uint64_t m_clockFreq = 0;
  int m_acceptedType = -1;  // the payload type the stream carries; -1: none
  std::unique_ptr<Packet> m_zeroPacket;
  std::int64_t m_samplePosition = 0;
  media::AudioBufferPtr m_decodeBuffer;
  std::int64_t m_decodeCapacity = 0;
  media::AudioBufferPtr m_pullBuffer;
  std::vector<void*> m_pullPointers;  // one per channel, sized with the pull buffer
  std::atomic<std::uint64_t> m_datagrams{0};
  std::atomic<std::uint64_t> m_dropMalformed{0};
  std::atomic<std::uint64_t> m_dropForeign{0};
  std::atomic<std::uint64_t> m_dropPayloadType{0};
  std::uint64_t m_dropsLogged = 0;
  MinuteDetector m_minute;
};

}  // namespace Network
