/*
 * Turns RTP datagrams from up to two UDP sockets or a pipe into audio that a consumer pulls at its
 * own pace. _OnDatagram checks and filters each arrival and puts it in the packet queue; the queue
 * hands packets, or null for a gap, to _OnQueuePop, and from there they are depacketized or
 * decoded, possibly by way of a renderer, into the stretch buffer that the RecvAudio methods read.
 * Init builds this chain and opens the transport last, while Deinit closes the transport first.
 * The stream state follows the time of the last packet popped.
 */
#include "rtp/RtpStretchReceiver.h"

#include <algorithm>
#include <exception>

#include "audioproc/StretchBufferFactory.h"
#include "base/hrt.h"
#include "base/utfconv.h"
#include "core/Environment.h"
#include "core/WStringFormat.h"
#include "core/metrics/MetricNames.h"
#include "net/INetManager.h"
#include "net/UdpSockAuto.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpIoFactory.h"
#include "rtp/RtpIoFormats.h"

namespace Network {

namespace {

constexpr std::size_t kFragmentHeaderBytes = 20;

// The checks every datagram passes before anything else reads it: the fixed header only (no
// CSRC list, no padding), version 2, and a fragment header that names a fragment of its frame.
bool IsWellFormed(const Packet& packet) {
  const auto* d = reinterpret_cast<const std::uint8_t*>(packet.GetDataPtr());
  const std::size_t size = packet.GetDataSize();
  // The size is tested before the first byte is read; a datagram shorter than the fixed header
  // fails here.
  if (d == nullptr || size < RtpHeader::kSize) return false;
  // Byte 0 holds version, padding, extension and CSRC count: 0x80 passes, 0x81 (one CSRC) and 0xA0
  // (padding) fail, and 0x90 goes on to the fragment check.
  if ((d[0] >> 6) != 2 || (d[0] & 0x0F) != 0 || (d[0] & 0x20) != 0) return false;
  if ((d[0] & 0x10) != 0) return size >= kFragmentHeaderBytes && ReadRtpFragment(d, size).has_value();
  return true;
}

// Ports are left out of the comparison, so a permitted host may send from any port.
bool SameHost(const SockAddr& a, const SockAddr& b) { return a.GetIPasBin() == b.GetIPasBin(); }

}  // namespace

std::shared_ptr<RtpStretchReceiver> RtpStretchReceiver::Create(metrics::Registry& registry,
                                                               const RtpMetricsLabels& labels,
                                                               const ComponentInfo& info, INetManager& netManager,
                                                               metrics::TimeSource clock) {
  // make_shared needs a constructor it can reach, which this local subclass supplies.
  struct Enabler : RtpStretchReceiver {
    Enabler(metrics::Registry& r, const RtpMetricsLabels& l, const ComponentInfo& i, INetManager& n,
            metrics::TimeSource c)
        : RtpStretchReceiver(r, l, i, n, std::move(c)) {}
  };
  return std::make_shared<Enabler>(registry, labels, info, netManager, std::move(clock));
}

RtpStretchReceiver::RtpStretchReceiver(metrics::Registry& registry, const RtpMetricsLabels& labels,
                                       const ComponentInfo& info, INetManager& netManager, metrics::TimeSource clock)
    : RtpAudioReceiverMetrics(registry, labels),
      m_name(info.name + L".Receiver"),
      m_log(::Environment()->DebugLog()),
      m_registry(registry),
      m_netManager(netManager),
      m_clock(std::move(clock)),
      m_queue(info, m_clock),
      m_minute(1, m_clock) {
  // On unless the log reports state 1 for this stream. It is also true without a log, so its user
  // tests m_log as well.
  m_streamLogOn = !(m_log && m_log->GetLogStreamState(L"RtpStreams") == 1);
  m_logOn = RtpLogSwitch(m_log, m_name, L".Log", L"*.Receiver.Log");
  m_stateOn = RtpLogSwitch(m_log, m_name, L".State", L"*.Receiver.State");
  m_traceOn = RtpLogSwitch(m_log, m_name, L".Trace", L"*.Receiver.Trace");
  // A failure here is logged and goes no further, so the receiver is still constructed.
  try {
    InitMetrics();
  } catch (const std::exception& e) {
    if (m_log)
      m_log->LogRecord(wstring_format(L"RtpStretchReceiver exception: %ls", text::UTF8_UTF16(e.what()).c_str()), 0);
  }
}

RtpStretchReceiver::~RtpStretchReceiver() {
  // Deliveries end before the handlers are cleared. The handler lock is taken after Deinit and not
  // around it, so an event still being raised can take that lock and finish.
  RtpStretchReceiver::Deinit();
  std::lock_guard lock(m_handlerLock);
  m_eventHandler = nullptr;
  m_queueEventHandler = nullptr;
}

// The unit depends on the source: nanoseconds from an injected clock, ticks from hrt otherwise.
// Init sets m_clockFreq to match, and the two must change together.
std::uint64_t RtpStretchReceiver::_Now() const {
  return m_clock ? static_cast<std::uint64_t>(m_clock()) : hrt::GetClock();
}

// The handler is copied out under this lock and called after its release, so it may itself set a
// new one.
void RtpStretchReceiver::SetEventHandler(EventHandler handler) {
  std::lock_guard lock(m_handlerLock);
  m_eventHandler = std::move(handler);
}

void RtpStretchReceiver::SetQueueEventHandler(QueueEventHandler handler) {
  std::lock_guard lock(m_handlerLock);
  m_queueEventHandler = std::move(handler);
}

// ---- set-up ------------------------------------------------------------------------------------

ErrInfo RtpStretchReceiver::Init(const RtpStretchReceiverInfo& info) {
  ErrInfo err = ERR_INFO();
  // Makes a repeated Init start from a closed receiver.
  Deinit();
  // Undefined differs from both Ok and Error, so the first result of either kind counts as a
  // change and raises its event.
  m_state.store(static_cast<std::int32_t>(EInputStreamState::Undefined));
  m_clockFreq = m_clock ? 1000000000ull : hrt::GetClockFreq();
  // Counts as a packet just seen: the stream gets a full second before it can turn to Error.
  m_lastPacketTime.store(_Now());
  m_datagrams = 0;
  m_dropMalformed = 0;
  m_dropForeign = 0;
  m_dropPayloadType = 0;
  m_dropsLogged = 0;
  m_zeroPacket.reset();  // made again for this stream's payload type by its first packet

  _initPacketQueue(info);
  ErrInfo sb = _initStretchBuffer(info);
  if (!sb.IsOk()) return sb;

  if (media::IsCompressedAudioType(info.Format.GetCodecType())) {
    media::AudioFormat decodeFormat = info.Format;
    // The decoder writes in the layout that goes with the chosen stretch buffer: planar for the
    // Channels type, interleaved otherwise.
    decodeFormat.Setup(info.StretchBufferType == StretchBufferType::Channels ? media::AudioCodecType::PCM32FloatP
                                                                             : media::AudioCodecType::PCM32Float,
                       info.Format.GetSampleFrequency(), info.Format.GetNumberOfChannels(), {});
    // An unknown packet size becomes 0 and fails, since the decode buffer could not be sized
    // without it.
    const std::uint64_t packet = info.CalculatePacketSizeSamples().value_or(0);
    if (packet == 0 || info.Format.GetSampleFrequency() == 0)
      return err.StrError(
          L"Can't initialize RTP receiver: the packet size of the compressed stream is unknown "
          L"(no codec frame length and no RtpFrameLengthMs)");
    // Also the limit for a single frame later on: with 960 here, a frame of 1920 samples is
    // dropped.
    m_decodeCapacity = static_cast<std::int64_t>(packet);
    m_decodeBuffer = media::AudioBuffer::Allocate(decodeFormat, media::SampleCounter(m_decodeCapacity));
    ErrInfo dec = _initDecoder(info.Format);
    if (!dec.IsOk()) return dec;
    m_renderer = RtpIoFactory::CreateRtpPacketRenderer(info, info.InQueueInfo.QueueSize);
    // Having no renderer is not an error: popped packets then go straight to PushToBuffers.
    if (m_renderer) {
      ErrInfo r = m_renderer->Init([this](std::unique_ptr<Packet> p) -> media::SampleCounter {
        if (!p) return 0;
        // The view points into p, which lives until this lambda returns, so nothing may keep the
        // view longer.
        const media::SampleCounter n = PushToBuffers(RtpPacketView(*p));
        return n;
      });
      if (!r.IsOk()) return r;
    }
  } else {
    m_renderer.reset();
  }
  _initPayloadFilter(info);
  // The packet path reads this stored copy, so it must be complete before the transport opens.
  m_info = info;

  // Last: from here on packets arrive, and they find everything in place.
  return _initTransport(info);
}

void RtpStretchReceiver::_initPacketQueue(const RtpStretchReceiverInfo& info) {
  m_queue.Init(info.InQueueInfo);
  m_queue.SetPopPacketCallback([this](std::unique_ptr<Packet> p) { _OnQueuePop(std::move(p)); });
  // The queue keeps every subscription; subscribe once per receiver.
  if (!m_initialised.exchange(true)) m_queue.SubscribeEvents([this](RtpInQueueEvent e) { _OnQueueEvent(e); });
}

// Raises the delays, in the copy meant for the stretch buffer, to suit the codec's frame length;
// info itself stays as given. For Opus at 20 ms, 20000 microseconds give frameMs 20, so a
// RecvDelay of 40 becomes 60 and RecvDelayMax at least 120; a RecvDelay of 100 stays and asks for
// a maximum of at least 200. PCM and formats without codec parameters pass unchanged.
RtpStretchReceiverInfo RtpStretchReceiver::_adjustStretchBufferParameters(const RtpStretchReceiverInfo& info) const {
  RtpStretchReceiverInfo adjusted = info;
  const auto params = info.Format.GetCodecSpecificParameters();
  if (!media::IsCompressedAudioType(info.Format.GetCodecType()) || !params) return adjusted;
  std::uint32_t frameMs = 0;
  if (info.Format.GetCodecType() == media::AudioCodecType::OPUS) {
    // Whole milliseconds: a 2.5 ms frame counts as 2.
    if (const auto mks = params->GetFrameDurationMks()) frameMs = static_cast<std::uint32_t>(*mks / 1000);
  } else if (info.Format.GetCodecType() == media::AudioCodecType::G726) {
    const std::uint32_t rate = info.Format.GetSampleFrequency();
    // 160 samples at 8000 Hz give 20. A zero rate leaves frameMs at 0 and the delays as they were.
    if (const auto samples = params->GetFrameLengthSamples(); samples && rate != 0)
      frameMs = static_cast<std::uint32_t>(static_cast<std::uint64_t>(*samples) * 1000 / rate);
  }
  if (frameMs != 0) {
    RtpTransportInfo& t = adjusted.Transport;
    // RecvDelay comes first, because the maximum is derived from the raised value.
    t.RecvDelay = std::max(t.RecvDelay, 3 * frameMs);
    t.RecvDelayMax = std::max(t.RecvDelayMax, 2 * t.RecvDelay);
  }
  return adjusted;
}

ErrInfo RtpStretchReceiver::_initStretchBuffer(const RtpStretchReceiverInfo& info) {
  ErrInfo err = ERR_INFO();
  StretchBufferContext context = _adjustStretchBufferParameters(info);
  context.LogEnabled = m_logOn;
  context.StateLogEnabled = m_stateOn;
  context.TraceLogEnabled = m_traceOn;
  const auto scheme = static_cast<std::int32_t>(info.SyncScheme.Scheme);
  // True for 2 and 3; false for 0 and 1, and for 4 to 7, which carry the bit of value 4.
  context.StretchFlag = scheme >= 2 && (scheme & 4) == 0;
  if (context.StretchBufferType == StretchBufferType::Channels)
    m_stretchBuffer = Media::StretchBufferFactory::CreateAndInitAsyncStretchBuffer(m_registry, context);
  else m_stretchBuffer = Media::StretchBufferFactory::CreateAndInitSyncStretchBuffer(m_registry, context);
  if (!m_stretchBuffer)
    return err.StrError(L"Can't create stretch buffer. CreateAndInitSyncStretchBuffer returned null");
  metrics::Labels labels;
  labels.insert(metrics::MakeLabelDeviceId(info.Name));
  // Dropped first, so that a failed construction below leaves null, which the packet and pull
  // paths test for, and not the metrics of the former buffer.
  m_stretchMetrics.reset();
  try {
    m_stretchMetrics = std::make_unique<RtpStretchBufferMetrics>(
        m_registry, labels, text::UTF16_UTF8(m_name + L".StretchBuffer"), context, m_stretchBuffer.get());
  } catch (const std::exception& e) {
    // The buffer works without its metrics; a registry conflict must not stop the channel.
    if (m_log)
      m_log->LogRecord(wstring_format(L"RtpStretchReceiver exception: %ls", text::UTF8_UTF16(e.what()).c_str()), 0);
  }
  // A weak pointer, so that the buffer's callback does not keep the log alive.
  std::weak_ptr<IDebugLog> weakLog = m_log;
  m_stretchBuffer->SetBufferLogCallback([weakLog](const std::wstring& text) {
    if (auto log = weakLog.lock()) log->LogRecord(std::wstring(text), 0);
  });
  return err;
}

ErrInfo RtpStretchReceiver::_initTransport(const RtpStretchReceiverInfo& info) {
  ErrInfo err = ERR_INFO();
  const RtpTransportInfo& t = info.Transport;
  {
    // Set before a socket or pipe is attached: a datagram may arrive at once, and _OnDatagram
    // discards it while m_open is false.
    std::lock_guard lock(m_deliverLock);
    m_open = true;
  }
  if (t.UseTcp) {
    if (t.PipeManager == nullptr || t.PipeId.empty()) return err;  // a silent receiver
    // The object's own address serves as its key at the pipe; _CloseTransport releases with the
    // same value.
    const auto id = reinterpret_cast<std::uintptr_t>(this);
    m_pipe = t.PipeManager->GetPipe(t.PipeId, id);
    m_pipe->AddReceiver(id, this);
    return err;
  }
  unsigned used = 0;
  for (unsigned n = 0; n < 2; ++n) {
    if (m_socks[n]) {
      m_socks[n]->Close();
      m_socks[n].reset();
    }
    m_sockPtrs[n] = nullptr;
    UdpSockInfo open;
    open.recvAddr = n == 0 ? t.IpAddress1 : t.IpAddress2;
    // Weak, so a socket does not keep its receiver alive. shared_from_this needs an owning
    // shared_ptr, which Create provides.
    open.receiver = std::weak_ptr<IUdpReceiver>(std::static_pointer_cast<IUdpReceiver>(shared_from_this()));
    if (!open.recvAddr.IsSet()) continue;
    if (m_log)
      m_log->LogRecord(wstring_format(L"%ls: Init: RTP %ls input #%u at %ls, delay=%d, delay_max=%d", m_name.c_str(),
                                      media::AudioCodecTypeToName(info.Format.GetCodecType()).c_str(), n,
                                      open.recvAddr.ToString().c_str(), static_cast<int>(t.RecvDelay),
                                      static_cast<int>(t.RecvDelayMax)),
                       2);
    m_socks[n] = info.AutoReopenSockets ? CreateUdpSockAuto(m_netManager) : CreateUdpSock(m_netManager);
    // Published before Open, because a datagram may arrive during that call and _NetworkOf looks
    // the socket up here.
    m_sockPtrs[n] = m_socks[n].get();
    (void)m_socks[n]->Open(open);  // a failure logs itself; a reopening socket keeps trying
    ++used;
  }
  // A socket counts even when its Open failed, so zero means that neither address was set.
  if (used == 0) {
    Deinit();
    return err.StrError(L"Can't initialize RTP receiver. None of sockets could be opened");
  }
  return err;
}

ErrInfo RtpStretchReceiver::_initDecoder(const media::AudioFormat& format) {
  ErrInfo err = ERR_INFO();
  try {
    if (m_decoder) m_decoder->Reset();
    m_decoder = media::CreateAudioStreamDecoderSync(format.GetCodecType());
    const std::wstring& codec = media::AudioCodecTypeToName(format.GetCodecType());
    // Stays empty on success; a decoder that can't be made or set up fills it, and the text is
    // then both logged and returned.
    std::wstring text;
    if (!m_decoder) text = wstring_format(L"Init: Can't create Decoder %ls", codec.c_str());
    else if (!m_decoder->Setup(format)) text = wstring_format(L"Init: Decoder %ls setup failed", codec.c_str());
    if (!text.empty()) {
      if (m_log) m_log->LogRecord(wstring_format(L"RtpStretchReceiver \"%ls\": %ls", m_name.c_str(), text.c_str()), 0);
      return err.StrError(std::move(text));
    }
  } catch (const std::exception& e) {
    return err.StrError(text::UTF8_UTF16(e.what()));
  }
  return err;
}

void RtpStretchReceiver::_CloseTransport() {
  if (m_pipe) {
    m_pipe->Release(reinterpret_cast<std::uintptr_t>(this));
    m_pipe.reset();
  }
  {
    // Waits out a datagram already on its way; later ones find the receiver closed.
    std::lock_guard lock(m_deliverLock);
    m_open = false;
    m_sockPtrs[0] = nullptr;
    m_sockPtrs[1] = nullptr;
  }
  // Done outside the lock: a callback waiting for m_deliverLock can take it, find m_open false and
  // return. Were the lock held here, a Close that waits for running callbacks would deadlock.
  for (unsigned n = 0; n < 2; ++n) {
    if (m_socks[n]) {
      m_socks[n]->Close();
      m_socks[n].reset();
    }
  }
}

// The transport goes first, so no new datagram reaches the queue while it is taken down. The
// stretch buffer stays, so a pull after Deinit still reads from it. Dropping m_pullBuffer makes
// the next pull allocate in the format then set, because its reuse test compares the length alone.
void RtpStretchReceiver::Deinit() {
  _CloseTransport();
  m_queue.Deinit();
  m_decodeBuffer.reset();
  m_pullBuffer.reset();
  if (m_decoder) m_decoder->Reset();
}

bool RtpStretchReceiver::CollectStatistics(std::wostringstream& out) {
  const bool errors = RtpAudioReceiverMetrics::CollectStatistics(out);
  if (m_stretchMetrics && m_stateOn) {
    m_stretchMetrics->CollectStatistics(out);
    // The record holds the whole text gathered in out so far; the stretch buffer's own part is
    // added after it.
    if (m_log) m_log->LogRecord(out.str());
  }
  if (m_stretchBuffer) m_stretchBuffer->CollectStatistics(out);
  return errors;
}

// Three separate reads: while datagrams arrive, the figures need not belong to the same instant.
RtpStretchReceiver::DropCounts RtpStretchReceiver::GetDropCounts() const {
  return {m_dropMalformed.load(), m_dropForeign.load(), m_dropPayloadType.load()};
}

// ---- packet path -------------------------------------------------------------------------------

void RtpStretchReceiver::OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet> packet, const SockAddr& from) {
  if (!packet) return;
  _OnDatagram(sock, std::move(packet), &from);
}

unsigned RtpStretchReceiver::_NetworkOf(IUdpSock* sock) const {
  // A self-reopening socket may call back from the socket it holds now: compare what is behind.
  IUdpSock* second = m_sockPtrs[1].load();
  // Network 0 is the answer for a pipe, for an unused second socket and, at the end, for a socket
  // that matches neither.
  if (sock == nullptr || second == nullptr) return 0;
  UdpSock* behind = sock->GetUdpSockPtr();
  IUdpSock* first = m_sockPtrs[0].load();
  if (first != nullptr && first->GetUdpSockPtr() == behind) return 0;
  return second->GetUdpSockPtr() == behind ? 1 : 0;
}

// Entry for the pipe. The packet is moved out of the caller's pointer, leaving it null. There is
// no source address, so the AllowedSources test does not apply.
void RtpStretchReceiver::OnDataReceived(std::unique_ptr<Packet>& packet) {
  if (!packet) return;
  _OnDatagram(nullptr, std::move(packet), nullptr);
}

void RtpStretchReceiver::_initPayloadFilter(const RtpStretchReceiverInfo& info) {
  // Worked out once: the per-datagram check is then one comparison, with nothing made.
  if (info.ExtraParam) {
    // A payload type has 7 bits in the RTP header: 0xE0 becomes 96.
    m_acceptedType = *info.ExtraParam & 0x7F;
    return;
  }
  const RtpPayloadType type = IRtpIo::AudioFormatToPayloadType(info.Format, info.PayloadProtocolVersion);
  const auto n = static_cast<int>(type);
  // The type is accepted when it leads to a valid format by itself, or, for 80, 81 and 82, when
  // the configured format is valid. Otherwise -1 is stored and the filter lets nothing through.
  const bool carried = IRtpIo::PayloadTypeToAudioFormat(type)->IsValidAudioFormat() ||
                       ((n == 80 || n == 81 || n == 82) && info.Format.IsValidAudioFormat());
  m_acceptedType = carried ? n : -1;
}

// The type passes through an unsigned byte, so it is never negative and cannot match -1.
bool RtpStretchReceiver::_PassesPayloadFilter(RtpPayloadType type) const {
  return static_cast<std::uint8_t>(type) == m_acceptedType;
}

// Holds the lock from the open test to the last counter, which lets _CloseTransport wait for a
// datagram in progress. Metrics count a datagram before it is judged, so dropped ones are
// included. The order of the tests matters: the header is read only after the form test has shown
// that it is there, and a dropped datagram raises one drop counter, that of the first test it
// fails.
void RtpStretchReceiver::_OnDatagram(IUdpSock* sock, std::unique_ptr<Packet> packet, const SockAddr* from) {
  std::lock_guard lock(m_deliverLock);
  if (!m_open) return;
  const unsigned network = _NetworkOf(sock);
  OnMetricsPacketReceived(network, packet->GetDataSize());
  if (!IsWellFormed(*packet)) {
    ++m_dropMalformed;
  } else if (from != nullptr && !m_info.AllowedSources.empty() &&
             std::none_of(m_info.AllowedSources.begin(), m_info.AllowedSources.end(),
                          [from](const SockAddr& a) { return SameHost(a, *from); })) {
    // Reached only with a non-empty AllowedSources list; an empty one admits any host.
    ++m_dropForeign;
  } else {
    const auto* header = reinterpret_cast<const RtpHeader*>(packet->GetDataPtr());
    const RtpPayloadType type = header->PayloadType();
    if (!_PassesPayloadFilter(type)) {
      ++m_dropPayloadType;
    } else {
      // Must precede PushPacket, which takes the packet away: for PCM the zero packet follows this
      // one's size.
      if (static_cast<int>(type) != 82) _initZeroPacket(*packet);
      m_queue.PushPacket(std::move(packet));
    }
  }
  _LogDropsOncePerMinute();
  OnMetricsPacketReceivedCompleted(network);
  ++m_datagrams;
}

// Called for each datagram that finds the receiver open, so without traffic no line is written.
// The figures are totals since Init, and a total equal to the last one logged is not repeated.
void RtpStretchReceiver::_LogDropsOncePerMinute() {
  if (!m_minute.CheckMinue()) return;
  const std::uint64_t total = m_dropMalformed + m_dropForeign + m_dropPayloadType;
  if (total == m_dropsLogged || !m_log) return;
  m_dropsLogged = total;
  m_log->LogRecord(wstring_format(L"%ls: datagrams dropped: malformed=%llu, foreign=%llu, payload_type=%llu",
                                  m_name.c_str(), static_cast<unsigned long long>(m_dropMalformed.load()),
                                  static_cast<unsigned long long>(m_dropForeign.load()),
                                  static_cast<unsigned long long>(m_dropPayloadType.load())),
                   0);
}

// Prepares the packet that _OnQueuePop pushes for a gap when there is no renderer. For PCM it
// follows the length of the latest packet: after one of 972 bytes it has 972 too. Opus and G726
// get a header without payload, made once per Init. Other compressed types get none, and a gap
// then pushes nothing.
void RtpStretchReceiver::_initZeroPacket(const Packet& packet) {
  const media::AudioCodecType type = m_info.Format.GetCodecType();
  const RtpPayloadType pt = IRtpIo::AudioFormatToPayloadType(m_info.Format, m_info.PayloadProtocolVersion);
  if (media::IsPcmAudioType(type)) {
    // Silence as long as the last accepted packet, so a gap is filled at the stream's own pace.
    // One packet serves every length: a payload that never holds anything but zeros just
    // changes its size, and its buffer grows only past the longest length seen.
    if (m_zeroPacket) {
      if (m_zeroPacket->GetDataSize() != packet.GetDataSize()) m_zeroPacket->SetDataSize(packet.GetDataSize());
      return;
    }
    auto zero = AllocateUdpPacket(packet.GetDataSize());
    zero->SetDataSize(packet.GetDataSize());
    auto* header = reinterpret_cast<RtpHeader*>(zero->GetDataPtr());
    header->Clear(2);
    header->SetPayloadType(pt);
    m_zeroPacket = std::move(zero);
  } else if (!m_zeroPacket && (type == media::AudioCodecType::OPUS || type == media::AudioCodecType::G726)) {
    auto zero = AllocateUdpPacket(m_info.GetMaxRtpBlockLengthBytes() + RtpHeader::kSize);
    // Header alone, though the buffer has room for a full block; for Opus, _pushDataFromRtpPacket
    // takes this size as the sign of a lost frame.
    zero->SetDataSize(RtpHeader::kSize);
    auto* header = reinterpret_cast<RtpHeader*>(zero->GetDataPtr());
    header->Clear(2);
    header->SetPayloadType(pt);
    m_zeroPacket = std::move(zero);
  }
}

// A real packet renews the time and sets the state to Ok; a gap, passed as null, does neither, so
// a lasting run of gaps lets the stream turn to Error. The time noted is that of the pop, not of
// the arrival, so datagrams dropped by the filters do not keep the stream Ok.
void RtpStretchReceiver::_OnQueuePop(std::unique_ptr<Packet> packet) {
  if (packet) {
    m_lastPacketTime.store(_Now());
    _SetInputStreamState(EInputStreamState::Ok);
    if (m_renderer) {
      m_renderer->Process(std::move(packet)).Silent();
    } else {
      (void)PushToBuffers(RtpPacketView(*packet));
    }
    return;
  }
  if (m_renderer) {
    // The null is passed on, leaving the gap to the renderer.
    m_renderer->Process(nullptr).Silent();
  } else if (m_zeroPacket) {
    (void)PushToBuffers(RtpPacketView(*m_zeroPacket));
  }
}

void RtpStretchReceiver::_OnQueueEvent(RtpInQueueEvent event) {
  if (event == RtpInQueueEvent::LostSyncBehind || event == RtpInQueueEvent::LostSyncAhead) {
    // Sync targets next hear position 0. The renderer and the stretch buffer are told in the same
    // step, so that none of them goes on counting from the broken sequence.
    m_samplePosition = 0;
    if (m_renderer) m_renderer->Reset();
    OnMetricsStreamReset();
    if (m_stretchBuffer) m_stretchBuffer->OnSyncError();
  } else if (event == RtpInQueueEvent::ZeroPacket) {
    if (m_stretchMetrics) m_stretchMetrics->OnMetricsDropPacket();
    OnMetricsDropPacket();
  }
  QueueEventHandler handler;
  {
    std::lock_guard lock(m_handlerLock);
    handler = m_queueEventHandler;
  }
  if (handler) handler(event);
}

// Targets hear the position of the packet's first sample, before its own samples are added. A
// packet that yields 0 samples leaves the position where it was.
media::SampleCounter RtpStretchReceiver::PushToBuffers(RtpPacketView view) {
  const std::uint32_t rate = m_info.Format.GetSampleFrequency();
  for (ISyncTarget* target : m_targets)
    target->OnSync(this, static_cast<long>(m_samplePosition), static_cast<int>(rate));
  OnMetricsDecodingStarted();
  const media::SampleCounter n = _pushDataFromRtpPacket(view);
  m_samplePosition += n.Get();
  // Duration in microseconds: 960 samples at 48000 Hz give 20000. The test for a zero rate avoids
  // a division by zero.
  const std::int64_t mks = rate == 0 ? 0 : n.Get() * 1000000 / rate;
  OnMetricsDecodingCompleted(static_cast<std::uint32_t>(mks & 0xFFFFFFFF));
  return n;
}

// A set ExtraParam sends each type down the compressed path, whatever its number.
bool RtpStretchReceiver::_IsCompressedPayload(int payloadType) const {
  return payloadType == 81 || payloadType == 82 || m_info.ExtraParam.has_value();
}

// Type 96 with a PCM format passes, but not when ExtraParam is set, because the compressed test
// comes first and rules it out.
bool RtpStretchReceiver::_IsPcmPayload(int payloadType) const {
  return !_IsCompressedPayload(payloadType) &&
         (payloadType == 72 || payloadType == 74 || payloadType == 80 || (payloadType >= 84 && payloadType <= 127)) &&
         media::IsPcmAudioType(m_info.Format.GetCodecType());
}

namespace {

// Copies one range of a PCM packet into memory the stretch buffer offers.
void PushToStretchBuffer(RtpAudioDepacketizerPcm& depacketizer, float* destination, bool planar,
                         const media::SampleCounter& count, const media::SampleCounter& offset,
                         std::optional<unsigned long> channel) {
  if (count.Get() <= 0 || destination == nullptr) return;
  const std::uint32_t channels = depacketizer.GetTransportContext().Format.GetNumberOfChannels();
  // When the configured channel count and the packet's own differ, nothing is copied and the
  // destination stays as it was.
  if (channels != depacketizer.GetNumOfChannels()) return;
  // One channel has the same layout either way, so it takes the simpler copy.
  if (!planar || channels == 1) {
    (void)depacketizer.GetInterleavedFloats(destination, count, offset);
    return;
  }
  // One call fills one channel; a planar request that names none copies nothing.
  if (channel)
    depacketizer.GetPcmAudioChannel(destination, *channel, channels, static_cast<unsigned long>(offset.Get()),
                                    static_cast<unsigned long>(count.Get()));
}

}  // namespace

// Returns the number of samples the packet stands for, or 0 when it was not used; PushToBuffers
// advances the position by that. PCM is written straight from the packet into memory the stretch
// buffer offers, while compressed audio is first decoded into m_decodeBuffer and pushed from
// there.
media::SampleCounter RtpStretchReceiver::_pushDataFromRtpPacket(RtpPacketView view) {
  if (!m_stretchBuffer) return 0;
  const long t0 = m_stretchMetrics ? static_cast<long>(HRT_GetMicrosec()) : 0;
  const int type = static_cast<int>(reinterpret_cast<const RtpHeader*>(view.Data())->PayloadType());
  if (_IsPcmPayload(type)) {
    // On the stack and over the packet's own bytes: a PCM packet costs no allocation.
    RtpAudioDepacketizerPcm depacketizer(view, m_info);
    const media::SampleCounter n = depacketizer.GetNumOfSamples();
    if (n.Get() <= 0) return 0;
    // The callback points at the local depacketizer, so it may run only during PushData.
    RtpAudioDepacketizerPcm* raw = &depacketizer;
    const bool ok = m_stretchBuffer->PushData(
        [raw](float* destination, const media::SampleCounter& count, const media::SampleCounter& offset,
              dsp::AudioChannelPlacement placement, std::optional<unsigned long> channel) {
          PushToStretchBuffer(*raw, destination, placement == dsp::AudioChannelPlacement::Planar, count, offset,
                              channel);
        },
        n);
    if (m_stretchMetrics) m_stretchMetrics->OnMetricsPush(t0, ok);
    // The count is returned even when ok is false: the position follows the stream, not the
    // success of the push.
    return n;
  }
  // Payload type and configured format must both be compressed; a mix of the two is ignored.
  if (!_IsCompressedPayload(type) || !media::IsCompressedAudioType(m_info.Format.GetCodecType())) return 0;
  RtpAudioDepacketizerCompressed depacketizer(view, m_info, m_decoder);
  media::SampleCounter n = depacketizer.GetNumOfSamples();
  if (!m_decodeBuffer) return 0;
  // Nothing behind the header, which is how the Opus packet from _initZeroPacket looks. Such a
  // packet also skips the channel count test below.
  const bool bare = view.Size() <= RtpHeader::kSize;
  if (bare && m_info.Format.GetCodecType() == media::AudioCodecType::OPUS) {
    n = m_decoder ? m_decoder->GetNumSamplesPerFrame() : 0;  // a lost frame: the decoder conceals it
  } else if (depacketizer.GetNumOfChannels() != m_info.Format.GetNumberOfChannels()) {
    return 0;
  }
  // Never more than one packet's worth: a longer frame is dropped undecoded.
  if (n.Get() <= 0 || n.Get() > m_decodeCapacity) return 0;
  // Sized to the frame first; a decode that then returns any other count drops the frame, so a
  // partly filled buffer is not pushed.
  m_decodeBuffer->SetPcmSampleSize(n, false);
  if (depacketizer.GetFrameFromRtpPacket(*m_decodeBuffer, n, 0, 0) != n) return 0;
  const bool ok = m_stretchBuffer->PushData(*m_decodeBuffer);
  if (m_stretchMetrics) m_stretchMetrics->OnMetricsPush(t0, ok);
  return n;
}

// ---- stream state and pulls ------------------------------------------------------------------------

void RtpStretchReceiver::_SetInputStreamState(EInputStreamState state) {
  // The atomic exchange returns the former state, so when two threads report the same change, one
  // alone logs it and raises the event.
  const auto old = static_cast<EInputStreamState>(m_state.exchange(static_cast<std::int32_t>(state)));
  if (old == state) return;
  if (m_streamLogOn && m_log)
    m_log->LogRecord(
        wstring_format(state == EInputStreamState::Ok ? L"%ls: RTP STREAM OK (%ls)" : L"%ls: RTP STREAM ERROR (%ls)",
                       m_name.c_str(), m_info.GetTransportDescriptionString().c_str()),
        2);
  EventHandler handler;
  {
    std::lock_guard lock(m_handlerLock);
    handler = m_eventHandler;
  }
  if (handler)
    handler(state == EInputStreamState::Ok ? RtpStretchReceiverEvent::StreamOk : RtpStretchReceiverEvent::StreamError);
}

// Polled, not timed: Error is raised when IsStreamOk or a pull gets here, and no sooner. With an
// injected clock and the last packet at 5,000,000,000 ns, that is possible from 6,000,000,000 on.
// The way back to Ok is in _OnQueuePop. The cast lets the const IsStreamOk record the change.
void RtpStretchReceiver::_CheckInputStreamState() const {
  if (_Now() >= m_lastPacketTime.load() + m_clockFreq)
    const_cast<RtpStretchReceiver*>(this)->_SetInputStreamState(EInputStreamState::Error);
}

bool RtpStretchReceiver::IsStreamOk() const {
  _CheckInputStreamState();
  return static_cast<EInputStreamState>(m_state.load()) == EInputStreamState::Ok;
}

void RtpStretchReceiver::RecvAudio(media::AudioBuffer& block) {
  if (!block.IsValidAudioBuffer() || !block.IsPcmAudioBuffer()) return;
  if (m_stretchBuffer) {
    const long t0 = m_stretchMetrics ? static_cast<long>(HRT_GetMicrosec()) : 0;
    // The result goes to the metrics alone; the caller is not told of a failed pull.
    const bool ok = m_stretchBuffer->PullData(block);
    if (m_stretchMetrics) m_stretchMetrics->OnMetricsPull(t0, ok);
  }
  _CheckInputStreamState();
}

void RtpStretchReceiver::RecvAudio(const std::vector<float*>& channels, const media::SampleCounter& count) {
  if (count.Get() <= 0) return;
  const std::uint32_t n = m_info.Format.GetNumberOfChannels();
  // With fewer pointers than channels, some channel would have no destination, so nothing is
  // pulled.
  if (m_stretchBuffer && n != 0 && channels.size() >= n) {
    // A pull of another length resizes the buffer instead of overrunning it.
    if (!m_pullBuffer || m_pullBuffer->GetNumPcmSamples() != count) {
      media::AudioFormat format = m_info.Format;
      format.Setup(media::AudioCodecType::PCM32FloatP, m_info.Format.GetSampleFrequency(), n, {});
      m_pullBuffer = media::AudioBuffer::Allocate(format, count);
      m_pullPointers.resize(n);
    }
    if (m_pullBuffer) {
      const long t0 = m_stretchMetrics ? static_cast<long>(HRT_GetMicrosec()) : 0;
      const bool ok = m_stretchBuffer->PullData(*m_pullBuffer);
      if (m_stretchMetrics) m_stretchMetrics->OnMetricsPull(t0, ok);
      // Pointers beyond the stream's channel count are ignored.
      std::copy(channels.begin(), channels.begin() + n, m_pullPointers.begin());
      (void)m_pullBuffer->CopyAudioFromBufferToMemory(m_pullPointers.data(), 32, true, n);
    }
  }
  _CheckInputStreamState();
}

void RtpStretchReceiver::RecvAudioChan(float* samples, const media::SampleCounter& count, unsigned int channel) {
  if (samples == nullptr || count.Get() <= 0) return;
  // Works with an asynchronous stretch buffer; with another kind, or none, samples is left as it
  // was.
  if (auto* async = dynamic_cast<Media::IAsyncStretchBuffer*>(m_stretchBuffer.get())) {
    const long t0 = m_stretchMetrics ? static_cast<long>(HRT_GetMicrosec()) : 0;
    const bool ok = async->PullChannelData(channel, samples, count);
    if (m_stretchMetrics) m_stretchMetrics->OnMetricsPull(t0, ok);
  }
  _CheckInputStreamState();
}

// Without a stretch buffer the answer is the neutral 1.0.
double RtpStretchReceiver::GetIoRatio() const { return m_stretchBuffer ? m_stretchBuffer->GetIoRatio() : 1.0; }

void RtpStretchReceiver::SetIoRatio(const double& ratio) {
  if (m_stretchBuffer) (void)m_stretchBuffer->SetIoRatio(ratio);
}

// Unlike a lost sync in _OnQueueEvent, this leaves m_samplePosition and the renderer alone.
void RtpStretchReceiver::OnSyncError() {
  OnMetricsStreamReset();
  if (m_stretchBuffer) m_stretchBuffer->OnSyncError();
}

void RtpStretchReceiver::AddTarget(ISyncTarget* target) {
  if (target != nullptr) m_targets.insert(target);
}

// Removing a target that was not added changes nothing and returns an error.
ErrInfo RtpStretchReceiver::DelTarget(ISyncTarget* target) {
  ErrInfo err = ERR_INFO();
  if (m_targets.erase(target) == 0) return err.StrError(L"Sync target not found");
  return err;
}

}  // namespace Network
