/*
 * Encodes audio and sends each encoded frame as one RTP packet or as a run of fragments. Pushed
 * audio is cut by the partitioner into frames of the encoder's size; each frame is encoded under
 * the encode lock, and the encoder's callback wraps the bytes in packets for the base class to
 * stamp and send. The callback then advances the sample counter, so timestamps follow the encoded
 * audio. Init must succeed before audio flows, since it creates the encoder, the partitioner and
 * the output buffer.
 */
#include "rtp/RtpAudioSenderCompressed.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "base/utfconv.h"
#include "core/WStringFormat.h"
#include "rtp/RtpAudioPayload.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpIoFormats.h"

namespace Network {

namespace {

// A full fragment fills this exactly: 20 header bytes and 1452 frame bytes. A whole frame has the
// 12-byte RTP header instead, which leaves it 1460 bytes.
constexpr unsigned long kMaxDatagram = 1472;

}  // namespace

RtpAudioSenderCompressed::~RtpAudioSenderCompressed() {
  // A channels renderer's tick must not reach this sender while it is half destroyed.
  RtpAudioSenderBase::Deinit();
  // The encoder and partitioner callbacks capture this object, so both are destroyed here while
  // its members still exist.
  m_output.reset();
  m_partitioner.reset();
  m_encoder.reset();
}

ErrInfo RtpAudioSenderCompressed::Init(const RtpAudioSenderInfo& info) {
  ErrInfo err = ERR_INFO();
  const media::AudioCodecType type = info.Format.GetCodecType();
  if (!media::IsValidAudioType(type)) return err.StrError(L"Can't initialize RtpAudioSender: audio format is invalid");
  if (!media::IsCompressedAudioType(type))
    return err.StrError(wstring_format(L"Can't init RtpAudioSenderCompressed with the following codec: %ls",
                                       info.Format.GetCodecDecriptionString().c_str()));
  // The base goes first because it stores m_info, from which the encoder setup takes its block
  // length limit.
  ErrInfo base = RtpAudioSenderBase::Init(info);
  if (!base.IsOk()) return base;
  return _initEncoder(info.Format);
}

void RtpAudioSenderCompressed::Deinit() {
  // A push holds the partitioner's lock and calls back into the encode lock: the partitioner is
  // destroyed only after the encode lock is released.
  std::unique_ptr<media::AudioPartitionerPcm> old;
  // Declared after the old partitioner, so the lock is released first when the locals are
  // destroyed in reverse order.
  std::lock_guard lock(m_encodeLock);
  m_output.reset();
  old = std::move(m_partitioner);
  m_encoder.reset();
}

ErrInfo RtpAudioSenderCompressed::_initEncoder(const media::AudioFormat& format) {
  ErrInfo err = ERR_INFO();
  if (!format.IsValidAudioFormat() || !format.IsCompressedAudioFormat())
    return err.StrError(L"Can't initialize encoder with non-compressed format");
  // The setup below dereferences these parameters for some codecs, so a format without them is
  // refused here.
  if (!format.GetCodecSpecificParameters())
    return err.StrError(L"Can't get codec parameters from compressed audio format.");
  std::unique_ptr<media::AudioPartitionerPcm> old;  // destroyed after the encode lock, as in Deinit
  try {
    std::lock_guard lock(m_encodeLock);
    if (m_encoder) m_encoder->Reset();
    m_encoder = media::CreateAudioStreamEncoderSync(format.GetCodecType());
    auto setup = format.Clone();
    const media::AudioCodecType type = format.GetCodecType();
    // Only these two codecs are given a length limit; for the others an encoded frame may be
    // longer than a block and is handled by fragmentation or by growing the output buffer.
    if (type == media::AudioCodecType::OPUS || type == media::AudioCodecType::CompressedPCM)
      setup->GetCodecSpecificParameters()->SetMaxEncodedLength(m_info.GetMaxRtpBlockLengthBytes());
    const std::wstring& codecName = media::AudioCodecTypeToName(type);
    if (!m_encoder) return err.StrError(L"Encoder of requested type was not created: " + codecName);
    if (!m_encoder->Setup(*setup)) {
      if (m_log)
        m_log->LogRecord(wstring_format(L"RtpAudioSender \"%ls\": Init: Encoder %ls setup failed", m_name.c_str(),
                                        codecName.c_str()),
                         0);
      return err.StrError(wstring_format(L"Init: Encoder %ls setup failed", codecName.c_str()));
    }
    // Installed only after Setup has succeeded, so a refused encoder never gets a path to the
    // network.
    m_encoder->OnEncodedData = [this](unsigned char* data, unsigned long length, const media::SampleCounter& count) {
      _onEncryptedDataReady(data, length, count);
    };
    media::AudioFormat frameFormat = format;
    // The partitioner keeps the stream's format except for the sample type: the encoder is fed
    // 32-bit floats.
    frameFormat.SetCodecType(media::AudioCodecType::PCM32Float);
    const std::optional<media::SampleCounter> frameSize = m_encoder->GetFrameSize();
    m_output = std::make_shared<media::AlignedMemoryBuffer>();
    m_output->SetMemorySize(m_info.GetMaxRtpBlockLengthBytes(), false);
    old = std::move(m_partitioner);
    // An encoder that reports no frame size makes value() throw, and the handler below turns that
    // into an error result.
    m_partitioner = std::make_unique<media::AudioPartitionerPcm>(frameFormat, frameSize.value());
    m_partitioner->PartitionCallback = [this](const media::AudioBuffer& frame, const media::SampleCounter& count) {
      _onFrameReadyToEncrypt(frame, count);
    };
  } catch (const std::exception& e) {
    return err.StrError(text::UTF8_UTF16(e.what()));
  }
  return err;
}

void RtpAudioSenderCompressed::_sendAudio(const media::AudioBuffer& block) {
  if (m_partitioner) m_partitioner->Push(block);
}

void RtpAudioSenderCompressed::_sendAudio(const std::vector<const float*>& channels,
                                          const media::SampleCounter& count) {
  if (!m_partitioner) return;
  OnMetricsSendAudioStarted();
  // A wrong number of channels is dropped, as the partitioner would read one pointer per channel
  // of the format. The metrics still get their matching start and end.
  if (channels.size() == m_info.Format.GetNumberOfChannels()) m_partitioner->Push(channels.data(), count);
  OnMetricsSendAudioCompleted(_DurationMks(static_cast<std::uint64_t>(std::max<std::int64_t>(count.Get(), 0))));
}

std::uint64_t RtpAudioSenderCompressed::_estimateEncodedLength() const {
  if (!m_encoder) return 0;
  // Allows half as much again as the encoder's estimate, but never less than one block. With a
  // block of 1200 bytes, an estimate of 1000 gives 1500, while an estimate of 700 gives 1050 and
  // is raised to 1200.
  return std::max<std::uint64_t>(m_encoder->EstimateEncodedLength() * 3 / 2, m_info.GetMaxRtpBlockLengthBytes());
}

void RtpAudioSenderCompressed::_onFrameReadyToEncrypt(const media::AudioBuffer& frame,
                                                      const media::SampleCounter& count) {
  if (!m_encoder) return;
  OnMetricsEncodingStarted();
  {
    // Held through Encode, so Deinit cannot take away the encoder or the output buffer in the
    // middle of a frame. Packets sent from the encoder's callback take the send lock inside this
    // one, never the other way round.
    std::lock_guard lock(m_encodeLock);
    const std::uint64_t needed = _estimateEncodedLength();
    if (!m_output) m_output = std::make_shared<media::AlignedMemoryBuffer>();
    // The buffer only grows, so frames of similar size reuse the same memory.
    if (m_output->GetMemorySize() < needed) m_output->SetMemorySize(needed, false);
    (void)count;
    (void)m_encoder->Encode(m_output, frame, 0);
  }
  OnMetricsEncodingCompleted();
}

void RtpAudioSenderCompressed::_onEncryptedDataReady(unsigned char* data, unsigned long length,
                                                     const media::SampleCounter& count) {
  if (data == nullptr || length == 0) return;
  // Without a pipe manager, 1460 encoded bytes plus the 12-byte header make 1472 and go whole;
  // 1461 bytes are split.
  if (length + RtpHeader::kSize <= kMaxDatagram || m_info.Transport.PipeManager != nullptr)
    _sendAsSinglePacket(data, length);
  else _sendAsFragmentedPackets(data, length);
  // Advanced after sending, so the frame's packets carry the position of its first sample. A frame
  // too long to be sent advances it too, which keeps later timestamps in step with the audio.
  _AdvanceSamples(static_cast<std::uint64_t>(std::max<std::int64_t>(count.Get(), 0)));
}

std::unique_ptr<Packet> RtpAudioSenderCompressed::_prepareZeroPacket(unsigned long bytes) {
  auto packet = AllocateUdpPacket(bytes);
  packet->SetDataSize(bytes);
  // Too short to hold an RTP header, so nothing is written into it.
  if (bytes < RtpHeader::kSize) return packet;
  auto* header = reinterpret_cast<RtpHeader*>(packet->GetDataPtr());
  header->Clear(2);
  const RtpPayloadType t = IRtpIo::AudioFormatToPayloadType(m_info.Format, m_info.PayloadProtocolVersion);
  // A zero payload type is kept up to protocol version 4. Above that it means the format gave no
  // type, and the low byte of ExtraParam is used, or 0 when that is not set.
  if (t != RtpPayloadType{} || static_cast<int>(m_info.PayloadProtocolVersion) <= 4) header->SetPayloadType(t);
  else header->SetPayloadType(static_cast<std::uint8_t>(m_info.ExtraParam.value_or(0) & 0xFF));
  return packet;
}

void RtpAudioSenderCompressed::_sendAsSinglePacket(const unsigned char* data, unsigned long length) {
  auto packet = _prepareZeroPacket(length + RtpHeader::kSize);
  reinterpret_cast<RtpHeader*>(packet->GetDataPtr())->SetExt(false);
  std::memcpy(packet->GetDataPtr() + RtpHeader::kSize, data, length);
  // The size must cover header and data, because the base sends exactly this many bytes.
  packet->SetDataSize(length + RtpHeader::kSize);
  _sendPacket(std::move(packet));
}

void RtpAudioSenderCompressed::_sendAsFragmentedPackets(const unsigned char* data, unsigned long length) {
  // Each fragment takes up to 1452 bytes: a frame of 3000 becomes three, of 1452, 1452 and 96
  // bytes.
  const std::optional<std::uint32_t> count = RtpFragmentCount(length, false);
  if (!count || *count == 0) return;  // a frame needing more than 65535 fragments is not sent
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto packet = _prepareZeroPacket(kMaxDatagram);
    // The packet is allocated at full datagram size but cut back to its header, which is the state
    // WriteRtpFragment expects before it adds the fragment fields and data.
    packet->SetDataSize(RtpHeader::kSize);
    auto* header = reinterpret_cast<RtpHeader*>(packet->GetDataPtr());
    header->SetExt(true);
    // The base stamps the same value again on sending, since the sample counter does not move
    // until the last fragment is out. Sequence numbers still differ from fragment to fragment.
    header->SetTimestamp(static_cast<std::uint32_t>(_SampleCounter() & 0xFFFFFFFF));
    if (!WriteRtpFragment(*packet, data, length, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(*count)))
      return;
    _sendPacket(std::move(packet));
  }
}

}  // namespace Network
