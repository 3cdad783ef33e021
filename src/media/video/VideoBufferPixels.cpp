// The pixel operations of video buffers: copies between buffers, pictures from caller planes,
// and colour fills.
#include <algorithm>
#include <cstring>

#include "media/video/VideoBuffer.h"

namespace media {

namespace {

// Whole copies of the pattern over the first size bytes: a first block grows by doubling, then
// is copied on while it is still in the cache.
void FillPattern(unsigned char* dst, std::size_t size, const unsigned char* pattern, std::size_t n) {
  const std::size_t total = size / n * n;
  if (total == 0) return;
  std::memcpy(dst, pattern, n);
  constexpr std::size_t kBlock = 16 * 1024;
  std::size_t filled = n;
  while (filled < total && filled < kBlock) {
    const std::size_t chunk = std::min(filled, total - filled);
    std::memcpy(dst + filled, dst, chunk);
    filled += chunk;
  }
  const std::size_t block = filled;
  while (filled < total) {
    const std::size_t chunk = std::min(block, total - filled);
    std::memcpy(dst + filled, dst, chunk);
    filled += chunk;
  }
}

unsigned char Byte(std::uint32_t word, int index) { return static_cast<unsigned char>(word >> (8 * index)); }

}  // namespace

void VideoBuffer::CopyVideoPixelsFrom(const VideoBuffer& source) {
  if (GetVideoCodecType() != source.GetVideoCodecType()) return;
  if (GetPixelWidth() != source.GetPixelWidth() || GetPixelHeight() != source.GetPixelHeight()) return;
  if (!source.m_memory) {
    SetDataBufferSize(0);
    return;
  }
  if (source.m_memory == m_memory) return;  // one memory object: the bytes are already there
  const std::size_t size = source.m_memory->GetDataSize();
  if (SetDataBufferSize(size) && size != 0)
    std::memcpy(m_memory->GetMemoryPtr(), source.m_memory->GetMemoryPtr(), size);
}

unsigned char* VideoBuffer::_SizedFrame() {
  if (!SetDataBufferSize(m_format->GetRequiredBufferSize())) return nullptr;
  return m_memory->GetMemoryPtr();
}

bool VideoBuffer::PutVideoPixelsToBuffer(VideoCodecType codec, const unsigned char* const* planes,
                                         const std::uint32_t* strides, std::uint32_t width, std::uint32_t height,
                                         std::int32_t left, std::int32_t top, bool snap) {
  if (!IsValidVideoBuffer() || !m_format->IsRasterVideoFormat() || codec != m_format->GetCodecType()) return false;
  if (planes == nullptr || strides == nullptr) return false;
  if (width == 0 || height == 0) return true;
  const RasterImageLayoutInfo& layout = *GetRasterImageLayoutInfo(codec);
  if (layout.numberOfPlanes == 0 || layout.numberOfComponents == 0) return false;
  const std::uint32_t count = std::min(layout.numberOfPlanes, VideoFormat::kMaxPlanes);

  // The planes given, in order, and the subsampling steps they need.
  std::uint32_t given = 0, hStep = 1, vStep = 1;
  for (; given < count && planes[given] != nullptr && strides[given] != 0; ++given) {
    hStep = std::max(hStep, layout.planes[given].horizontalDivisor);
    vStep = std::max(vStep, layout.planes[given].verticalDivisor);
  }
  if (snap) {
    width -= width % hStep;
    height -= height % vStep;
  }
  if (given < count || width % hStep != 0 || static_cast<std::uint32_t>(left) % hStep != 0 || height % vStep != 0 ||
      static_cast<std::uint32_t>(top) % vStep != 0) {
    return false;
  }
  const std::int64_t frameWidth = m_format->GetPixelWidth(), frameHeight = m_format->GetPixelHeight();
  if (width == 0 || height == 0 || frameWidth == 0 || frameHeight == 0) return true;
  // A stride shorter than one line of the picture would read past the caller's plane.
  for (std::uint32_t p = 0; p < count; ++p) {
    const RasterPlaneLayout& d = layout.planes[p];
    if (std::uint64_t{strides[p]} < std::uint64_t{width / std::max(d.horizontalDivisor, 1u)} * d.bytesPerElement) {
      return false;
    }
  }

  // Clip to the frame: what lies left of or above it is skipped in the source.
  std::int64_t x = left, y = top;
  const std::int64_t skipX = x < 0 ? -x : 0, skipY = y < 0 ? -y : 0;
  x = std::max<std::int64_t>(x, 0);
  y = std::max<std::int64_t>(y, 0);
  if (skipX >= width || skipY >= height || x >= frameWidth || y >= frameHeight) return true;
  const std::int64_t copiedWidth = std::min<std::int64_t>(width - skipX, frameWidth - x);
  const std::int64_t copiedHeight = std::min<std::int64_t>(height - skipY, frameHeight - y);

  unsigned char* const frame = _SizedFrame();
  if (frame == nullptr) return false;
  for (std::uint32_t p = 0; p < count; ++p) {
    const RasterPlaneLayout& d = layout.planes[p];
    const std::int64_t h = std::max(d.horizontalDivisor, 1u), v = std::max(d.verticalDivisor, 1u);
    const std::int64_t b = d.bytesPerElement, s = strides[p];
    const auto lineSize = static_cast<std::int64_t>(m_format->GetRequiredPlaneLineSize(p));
    unsigned char* to = frame + m_format->GetPlaneOffset(p) + (y / v) * lineSize + (x / h) * b;
    const unsigned char* from = planes[p] + (skipX / h) * b + (skipY / v) * s;
    const auto bytes = static_cast<std::size_t>((copiedWidth / h) * b);
    for (std::int64_t line = copiedHeight / v; line > 0; --line, to += lineSize, from += s) {
      std::memcpy(to, from, bytes);
    }
  }
  return true;
}

void VideoBuffer::MakeColor(std::uint32_t color) {
  if (!m_format || !m_format->IsRasterVideoFormat()) return;
  unsigned char* const frame = _SizedFrame();
  if (frame == nullptr) return;
  const std::size_t size = GetBufferSize();
  const unsigned char c0 = Byte(color, 0), c1 = Byte(color, 1), c2 = Byte(color, 2), c3 = Byte(color, 3);
  const VideoFormat& format = *m_format;

  switch (format.GetCodecType()) {
    case VideoCodecType::BGR24:
    case VideoCodecType::RGB24: {
      if (c0 == c1 && c1 == c2) {
        std::memset(frame, c0, size);
        return;
      }
      const bool bgr = format.GetCodecType() == VideoCodecType::BGR24;
      const unsigned char pixel[3] = {bgr ? c0 : c2, c1, bgr ? c2 : c0};
      FillPattern(frame, size, pixel, 3);
      return;
    }
    case VideoCodecType::BGRA32:
    case VideoCodecType::RGBA32: {
      if (c0 == c1 && c1 == c2 && c2 == c3) {
        std::memset(frame, c0, size);
        return;
      }
      const bool bgra = format.GetCodecType() == VideoCodecType::BGRA32;
      const unsigned char pixel[4] = {bgra ? c0 : c3, bgra ? c1 : c2, bgra ? c2 : c1, bgra ? c3 : c0};
      FillPattern(frame, size, pixel, 4);
      return;
    }
    default: break;
  }

  // YUV layouts: the colour in the format's colour space (all 255 for one that is not YUV).
  const std::uint32_t w = BGR2YUYV(format.GetColorSpace(), color, color);
  const unsigned char y = Byte(w, 0), cb = Byte(w, 1), cr = Byte(w, 3);
  const auto plane = [&](std::uint32_t p) { return frame + format.GetPlaneOffset(p); };
  switch (format.GetCodecType()) {
    case VideoCodecType::YUYV422: {
      const unsigned char group[4] = {y, cb, Byte(w, 2), cr};
      FillPattern(frame, size, group, 4);
      break;
    }
    case VideoCodecType::YUV420NV12:
    case VideoCodecType::YUV420NV21: {
      const bool nv12 = format.GetCodecType() == VideoCodecType::YUV420NV12;
      const unsigned char pair[2] = {nv12 ? cb : cr, nv12 ? cr : cb};
      std::memset(plane(0), y, format.GetRequiredPlaneSize(0));
      FillPattern(plane(1), format.GetRequiredPlaneSize(1), pair, 2);
      break;
    }
    default:
      std::memset(plane(0), y, format.GetRequiredPlaneSize(0));
      std::memset(plane(1), cb, format.GetRequiredPlaneSize(1));
      std::memset(plane(2), cr, format.GetRequiredPlaneSize(2));
      break;
  }
}

}  // namespace media
