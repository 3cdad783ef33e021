/*
 * Writes and reads the headers of compressed-PCM packets. Each Write puts its header at the
 * caller's address, which must have room for it, and returns the length, so that samples can
 * follow there. ReadPcmPacket goes the other way and copies nothing: the mask and payload pointers
 * of its view lead into the caller's bytes and last only as long as they do. Writer and reader
 * share the type codes and HeaderSize, so a change to either alters the wire format on both sides.
 */
#include "media/codecs/CompressedPcmPacket.h"

#include <bit>

namespace media {

unsigned PcmCompressedTOC::CodeOf(AudioCodecType type) {
  switch (type) {
    case AudioCodecType::PCM16Fixed: return 1;
    case AudioCodecType::PCM24Fixed: return 2;
    case AudioCodecType::PCM32Fixed: return 3;
    case AudioCodecType::PCM32Float: return 4;
    default: return 0;
  }
}

AudioCodecType PcmCompressedTOC::GetCodecType() const {
  const unsigned code = (value >> 2) & 0x07u;
  if (code < 1 || code > 4) return AudioCodecType::Undefined;
  // Relies on the enumerators having the values 3, 7, 11 and 15 for codes 1 to 4. CodeOf goes by
  // name, so renumbering the enum would break only this direction.
  return static_cast<AudioCodecType>(4 * code - 1);
}

std::size_t PcmPacketHeaderNative::Write(unsigned char* at) const {
  at[0] = toc.value;
  at[1] = channels;
  return kSize;
}

std::size_t PcmPacketHeaderSilent::Write(unsigned char* at) const {
  at[0] = toc.value;
  at[1] = channels;
  at[2] = frames[0];
  at[3] = frames[1];
  return kSize;
}

std::size_t PcmPacketHeaderCompressed::Write(unsigned char* at) const {
  return Write(at, m_toc.GetCodecType(), m_channels, m_mask);
}

std::size_t PcmPacketHeaderCompressed::Write(unsigned char* at, AudioCodecType type, std::uint8_t channels,
                                             const PcmChannelMask& mask) {
  at[0] = PcmCompressedTOC(PcmPacketKind::Compressed, type).value;
  at[1] = channels;
  const std::size_t maskBytes = HeaderSize(channels) - 2;
  // Only with equal sizes does the mask have exactly maskBytes blocks: 10 channels give 2.
  if (mask.size() == channels) {
    // The blocks are the mask bytes in wire order, with the bits beyond the count clear.
    boost::to_block_range(mask, at + 2);
  } else {
    for (std::size_t i = 0; i < maskBytes; ++i) at[2 + i] = 0;
    // Mask bits past the channel count are dropped and channels past the mask stay clear. Channel
    // 9 sets bit 1 of the second mask byte.
    for (std::size_t i = 0; i < channels && i < mask.size(); ++i) {
      if (mask.test(i)) at[2 + i / 8] = static_cast<unsigned char>(at[2 + i / 8] | (1u << (i % 8)));
    }
  }
  return 2 + maskBytes;
}

namespace {

// The frames in a payload of whole frames; 0 for anything else.
std::uint64_t WholeFrames(std::uint64_t bytes, std::uint64_t frameBytes) {
  if (bytes == 0 || frameBytes == 0) return 0;
  const std::uint64_t frames = bytes / frameBytes;
  // 13 bytes in frames of 4 give 3 frames, but 3 * 4 is not 13, so the result is 0.
  return frames * frameBytes == bytes ? frames : 0;
}

}  // namespace

// An early return leaves frames at 0, so callers can judge a packet by that one field.
PcmPacketView ReadPcmPacket(const unsigned char* data, std::size_t length) {
  PcmPacketView view;
  if (data == nullptr || length == 0) return view;
  PcmCompressedTOC first;
  first.value = data[0];
  view.kind = first.GetKind();
  view.sampleType = first.GetCodecType();
  if (view.kind == PcmPacketKind::None || view.sampleType == AudioCodecType::Undefined || length < 2) return view;
  view.bytesPerSample = GetPcmFormatInfo(view.sampleType).bytesPerSample;
  view.channels = data[1];
  const std::uint64_t b = view.bytesPerSample;
  switch (view.kind) {
    case PcmPacketKind::Native: {
      view.present = view.channels;
      view.payload = data + PcmPacketHeaderNative::kSize;
      // A channel count of 0 makes the frame size 0, for which WholeFrames returns 0.
      view.frames = WholeFrames(length - PcmPacketHeaderNative::kSize, b * view.channels);
      return view;
    }
    case PcmPacketKind::Silent:
      if (length < PcmPacketHeaderSilent::kSize) return view;
      view.frames = static_cast<std::uint64_t>((data[2] << 8) | data[3]);
      return view;
    case PcmPacketKind::Compressed: {
      const std::size_t header = PcmPacketHeaderCompressed::HeaderSize(view.channels);
      // Must come before the mask is read, as the channel byte alone decides how long the header
      // claims to be.
      if (length < header) return view;
      view.mask = data + 2;
      view.payload = data + header;
      const std::size_t maskBytes = header - 2;
      for (std::size_t i = 0; i < maskBytes; ++i) {
        unsigned bits = view.mask[i];
        // Bits above the channel count in the last byte are ignored.
        if (i + 1 == maskBytes && view.channels % 8 != 0) bits &= (1u << (view.channels % 8)) - 1;
        view.present += static_cast<std::uint32_t>(std::popcount(bits));
      }
      // A mask with no bit set leaves present at 0 and so gives no frames.
      view.frames = WholeFrames(length - header, b * view.present);
      return view;
    }
    default: return view;
  }
}

}  // namespace media
