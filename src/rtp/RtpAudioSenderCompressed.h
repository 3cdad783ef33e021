// The sender of compressed audio (Opus, compressed PCM, G.726): audio is cut into encoder
// frames, each frame is encoded and goes as one packet, or as fragments when it does not fit a
// datagram. The two callbacks keep their historical names: no encryption takes place.
#pragma once

#include <memory>
#include <mutex>

#include "media/AlignedMemoryBuffer.h"
#include "media/AudioPartitionerPcm.h"
#include "media/codecs/AudioCodecSync.h"
#include "rtp/RtpAudioSender.h"

namespace Network {

class RtpAudioSenderCompressed : public RtpAudioSenderBase {
 public:
  using RtpAudioSenderBase::RtpAudioSenderBase;
  ~RtpAudioSenderCompressed() override;

  ErrInfo Init(const RtpAudioSenderInfo& info) override;
  // Encoder, partitioner and output buffer go; the transport stays open.
  void Deinit() override;

 protected:
  std::unique_ptr<Packet> _prepareZeroPacket(unsigned long bytes) override;
  void _sendAudio(const media::AudioBuffer& block) override;
  void _sendAudio(const std::vector<const float*>& channels, const media::SampleCounter& count) override;
  // Sends one encoded frame, whole or in fragments, and moves the timestamp on by its samples.
  void _onEncryptedDataReady(unsigned char* data, unsigned long length, const media::SampleCounter& count);

 private:
  ErrInfo _initEncoder(const media::AudioFormat& format);
  void _onFrameReadyToEncrypt(const media::AudioBuffer& frame, const media::SampleCounter& count);
  std::uint64_t _estimateEncodedLength() const;
  void _sendAsSinglePacket(const unsigned char* data, unsigned long length);
  void _sendAsFragmentedPackets(const unsigned char* data, unsigned long length);

  media::AudioStreamEncoderSyncPtr m_encoder;
  std::unique_ptr<media::AudioPartitionerPcm> m_partitioner;
  std::shared_ptr<media::AlignedMemoryBuffer> m_output;
  std::mutex m_encodeLock;
};

}  // namespace Network
