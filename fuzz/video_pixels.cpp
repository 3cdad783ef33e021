// Fuzz target of PutVideoPixelsToBuffer: codec type, frame size, picture size and place, snap,
// strides and which planes are given all come from the input, and every source plane is
// allocated exactly stride x lines of the picture, so that a read or write outside the planes
// or the frame is caught by the sanitizers. A refused call leaves the frame as it was; an
// accepted one leaves exactly one frame.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "FuzzCheck.h"
#include "media/video/VideoBuffer.h"

namespace {

// The input read byte by byte; 0 past its end.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  std::uint32_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  std::int32_t Signed() { return static_cast<std::int8_t>(Byte()); }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  const auto codec = static_cast<media::VideoCodecType>(1 + in.Byte() % 12);
  const std::uint32_t frameWidth = 1 + in.Byte() % 64, frameHeight = 1 + in.Byte() % 64;
  const std::uint32_t width = in.Byte() % 96, height = in.Byte() % 96;
  const std::int32_t left = in.Signed(), top = in.Signed();
  const std::uint32_t flags = in.Byte();
  const bool snap = (flags & 1) != 0;
  // The codec the call names: now and then another one than the buffer's.
  const media::VideoCodecType given = (flags & 2) != 0 ? static_cast<media::VideoCodecType>(in.Byte() % 18) : codec;

  auto format = std::make_shared<media::VideoFormat>();
  format->Setup(codec, {1, 25}, frameWidth, frameHeight, media::ColorSpace::BT_601);
  const media::VideoBufferPtr buffer =
      media::VideoBuffer::Allocate(format, media::VideoBuffer::CreateType::RasterFrame);
  FUZZ_CHECK(buffer);
  std::memset(buffer->GetBufferMemoryPtr(), 0xA5, buffer->GetBufferSize());
  const std::vector<unsigned char> before(buffer->GetBufferMemoryPtr(),
                                          buffer->GetBufferMemoryPtr() + buffer->GetBufferSize());

  // Each plane: stride = one picture line plus a signed adjustment (it may fall short of a line,
  // or be 0), lines = the picture's lines in that plane; a plane may be left out.
  const media::RasterImageLayoutInfo& layout = *media::GetRasterImageLayoutInfo(codec);
  std::vector<std::vector<unsigned char>> planes(layout.numberOfPlanes);
  std::vector<const unsigned char*> addresses(layout.numberOfPlanes);
  std::vector<std::uint32_t> strides(layout.numberOfPlanes);
  for (std::uint32_t p = 0; p < layout.numberOfPlanes; ++p) {
    const media::RasterPlaneLayout& d = layout.planes[p];
    const std::int64_t line = (width + d.horizontalDivisor - 1) / d.horizontalDivisor * d.bytesPerElement;
    const std::int64_t lines = (height + d.verticalDivisor - 1) / d.verticalDivisor;
    strides[p] = static_cast<std::uint32_t>(std::max<std::int64_t>(0, line + in.Signed() / 16));
    planes[p].resize(static_cast<std::size_t>(strides[p] * lines));
    for (std::size_t i = 0; i < planes[p].size(); ++i) planes[p][i] = static_cast<unsigned char>(i * 13 + p);
    addresses[p] = (in.Byte() & 0x0F) == 0 ? nullptr : planes[p].data();
  }

  const bool accepted =
      buffer->PutVideoPixelsToBuffer(given, addresses.data(), strides.data(), width, height, left, top, snap);
  FUZZ_CHECK(buffer->GetBufferSize() == format->GetRequiredBufferSize());
  if (!accepted) FUZZ_CHECK(std::memcmp(buffer->GetBufferMemoryPtr(), before.data(), before.size()) == 0);
  return 0;
}
