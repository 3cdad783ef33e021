#include "media/video/VideoBuffer.h"

#include <stdexcept>

namespace media {

ObjectPool<VideoBuffer>* _VideoBufferPool = nullptr;

namespace impl {

void init_module_video_buffer() {
  delete _VideoBufferPool;
  _VideoBufferPool = new ObjectPool<VideoBuffer>();
}

void term_module_video_buffer() {
  delete _VideoBufferPool;
  _VideoBufferPool = nullptr;
}

}  // namespace impl

namespace {

bool Valid(const VideoFormatConstPtr& format) { return format && format->IsValidVideoFormat(); }

const VideoFormat& RasterFormat(const VideoFormatConstPtr& format) {
  if (!format || !format->IsRasterVideoFormat()) throw std::logic_error("VideoBuffer: no raster video format");
  return *format;
}

}  // namespace

VideoBuffer::VideoBuffer() = default;

// ---- creation ---------------------------------------------------------------------------------

VideoBufferPtr VideoBuffer::_Create() { return VideoBufferPtr(std::make_shared<VideoBuffer>()); }

VideoBufferPtr VideoBuffer::Allocate() { return _Create(); }

VideoBufferPtr VideoBuffer::Allocate(const VideoBuffer& other) {
  VideoBufferPtr buffer = _Create();
  buffer->m_position = other.m_position;
  buffer->m_format = other.m_format;
  buffer->m_memory = other.m_memory;
  return buffer;
}

VideoBufferPtr VideoBuffer::_Allocate(VideoFormatConstPtr format, bool valid, std::size_t size) {
  if (!valid) return {};
  VideoBufferPtr buffer = _Create();
  if (!buffer->_Setup(std::move(format)) || !buffer->SetDataBufferSize(size)) return {};
  return buffer;
}

VideoBufferPtr VideoBuffer::Allocate(VideoFormatConstPtr format, CreateType type) {
  if (!Valid(format)) return {};
  bool fits = true;
  switch (type) {
    case CreateType::RasterEmpty:
    case CreateType::RasterFrame: fits = format->IsRasterVideoFormat(); break;
    case CreateType::Compressed: fits = format->IsCompressedVideoFormat(); break;
    default: break;
  }
  const std::size_t size = type == CreateType::RasterFrame ? format->GetRequiredBufferSize() : 0;
  return _Allocate(std::move(format), fits, size);
}

VideoBufferPtr VideoBuffer::Allocate(const VideoFormat& format, CreateType type) {
  return Allocate(format.Clone(), type);
}

VideoBufferPtr VideoBuffer::Allocate(VideoFormatConstPtr format, std::size_t payloadSize) {
  const bool fits = Valid(format) && format->IsCompressedVideoFormat();
  return _Allocate(std::move(format), fits, payloadSize);
}

VideoBufferPtr VideoBuffer::Allocate(const VideoFormat& format, std::size_t payloadSize) {
  return Allocate(format.Clone(), payloadSize);
}

// ---- set-up and memory ------------------------------------------------------------------------

bool VideoBuffer::_Setup(VideoFormatConstPtr format) {
  if (!Valid(format)) {
    m_position = VideoPosition();
    if (m_memory) m_memory->SetDataSize(0);
    return false;
  }
  m_position = VideoPosition(0, format->GetFrameRate());
  m_format = std::move(format);
  if (m_memory) {
    m_memory->SetDataSize(0);
  } else {
    m_memory = std::make_shared<AlignedMemoryBuffer>();
  }
  return true;
}

bool VideoBuffer::SetupVideoBuffer(VideoFormatConstPtr format, CreateType type) {
  if (!Valid(format) || !format->IsRasterVideoFormat()) return false;
  if (type != CreateType::RasterEmpty && type != CreateType::RasterFrame) {
    throw std::invalid_argument("VideoBuffer::SetupVideoBuffer: a raster format is set up empty or with one frame");
  }
  const std::size_t size = type == CreateType::RasterFrame ? format->GetRequiredBufferSize() : 0;
  return _Setup(std::move(format)) && SetDataBufferSize(size);
}

bool VideoBuffer::SetupVideoBuffer(VideoFormatConstPtr format, std::size_t payloadSize) {
  if (!Valid(format) || !format->IsCompressedVideoFormat()) return false;
  return _Setup(std::move(format)) && SetDataBufferSize(payloadSize);
}

bool VideoBuffer::SetDataBufferSize(std::size_t size) {
  if (!m_memory) m_memory = std::make_shared<AlignedMemoryBuffer>();
  return m_memory->SetDataSize(size);
}

void VideoBuffer::CleanupVideoBuffer() {
  m_format.reset();
  m_position = VideoPosition();
  if (m_memory) m_memory->SetMemorySize(0, true);
}

void VideoBuffer::ResetVideoBuffer() {
  m_format.reset();
  m_position = VideoPosition();
  if (m_memory) m_memory->SetDataSize(0);
}

void VideoBuffer::ReleaseDataBuffer() {
  if (m_memory) m_memory->SetMemorySize(0, true);
}

// ---- queries ----------------------------------------------------------------------------------

bool VideoBuffer::IsValidVideoBuffer() const { return m_position.IsValid() && Valid(m_format) && m_memory; }

std::uint32_t VideoBuffer::GetPixelWidth() const { return IsValidVideoBuffer() ? m_format->GetPixelWidth() : 0; }

std::uint32_t VideoBuffer::GetPixelHeight() const { return IsValidVideoBuffer() ? m_format->GetPixelHeight() : 0; }

std::uint64_t VideoBuffer::GetPlaneLineSize(std::uint32_t plane) const {
  return RasterFormat(m_format).GetRequiredPlaneLineSize(plane);
}

std::uint64_t VideoBuffer::GetPlaneSize(std::uint32_t plane) const {
  return RasterFormat(m_format).GetRequiredPlaneSize(plane);
}

std::uint64_t VideoBuffer::GetFormatBufferSize() const { return RasterFormat(m_format).GetRequiredBufferSize(); }

unsigned char* VideoBuffer::GetPlaneMemoryPtr(std::uint32_t plane) const {
  const VideoFormat& format = RasterFormat(m_format);
  if (!m_memory || m_memory->GetDataSize() == 0 || m_memory->GetMemoryPtr() == nullptr) return nullptr;
  const std::uint64_t offset = format.GetPlaneOffset(plane);
  return offset < m_memory->GetDataSize() ? m_memory->GetMemoryPtr() + offset : nullptr;
}

ratio::NaturalRatio32 VideoBuffer::GetFormatFrameRate() const {
  return m_format ? m_format->GetFrameRate() : ratio::NaturalRatio32(0, 1);
}

VideoPosition VideoBuffer::GetBufferDuration() const {
  if (!m_format) return {};
  const ratio::NaturalRatio32 rate = m_format->GetFrameRate();
  if (rate.numerator == 0 || rate.denominator == 0) return {};
  return VideoPosition(1, rate);
}

VideoPosition VideoBuffer::GetEndingVideoPosition() const {
  return m_position.IsValid() ? m_position + FrameCounter(1) : VideoPosition();
}

}  // namespace media
