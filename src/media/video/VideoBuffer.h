// One video frame as the media libraries pass it around: a raster frame laid out as its video
// format prescribes (planes back to back) or one compressed payload, with its position in
// frames, handed out by shared handle. The video twin of AudioBuffer, made by Allocate.
//
// Refusals answer false or an empty handle and change nothing; exceptions (std::logic_error)
// are kept for caller errors: plane queries of a buffer without a raster format, a plane index
// past the format's planes, and a create type SetupVideoBuffer cannot prepare. Not
// synchronised: one thread uses a buffer at a time; buffers made from one buffer share memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/UsageCounter.h"
#include "media/AlignedMemoryBuffer.h"
#include "media/MediaPosition.h"
#include "media/PoolSharedPtr.h"
#include "media/video/VideoFormat.h"

namespace media {

class VideoBuffer;
using VideoBufferPtr = pool_shared_ptr<VideoBuffer>;

// The process-wide pool of video buffers, made by the module's init hook; buffers are created
// and destroyed directly.
extern ObjectPool<VideoBuffer>* _VideoBufferPool;

// The four bytes in reverse order.
inline std::uint32_t swaby(std::uint32_t value) { return __builtin_bswap32(value); }

class VideoBuffer {
 public:
  // What Allocate and SetupVideoBuffer prepare: any valid format and no data, a compressed
  // format and no data, a raster format and no data, a raster format and one frame.
  enum class CreateType : std::uint32_t { Unspecified = 0, Compressed = 1, RasterEmpty = 2, RasterFrame = 3 };

  VideoBuffer();
  VideoBuffer(const VideoBuffer&) = delete;
  VideoBuffer& operator=(const VideoBuffer&) = delete;
  virtual ~VideoBuffer() = default;

  // ---- creation: an empty handle means failure ----------------------------------------------

  static VideoBufferPtr Allocate();
  // Shares the other buffer's format and memory object; copies its position.
  static VideoBufferPtr Allocate(const VideoBuffer& other);
  // A valid format of the kind the create type needs, sized by it; position 0 at its frame rate.
  static VideoBufferPtr Allocate(VideoFormatConstPtr format, CreateType type);
  static VideoBufferPtr Allocate(const VideoFormat& format, CreateType type);
  // A valid compressed format and a payload of that many bytes.
  static VideoBufferPtr Allocate(VideoFormatConstPtr format, std::size_t payloadSize);
  static VideoBufferPtr Allocate(const VideoFormat& format, std::size_t payloadSize);

  // ---- set-up and memory --------------------------------------------------------------------

  // A valid raster format, no data (RasterEmpty) or one frame (RasterFrame); false, changing
  // nothing, for any other format. Throws std::invalid_argument for another create type before
  // it changes anything.
  bool SetupVideoBuffer(VideoFormatConstPtr format, CreateType type);
  // A valid compressed format with a payload of that many bytes.
  bool SetupVideoBuffer(VideoFormatConstPtr format, std::size_t payloadSize);
  // Makes the memory object when there is none; the data size, grown as needed.
  bool SetDataBufferSize(std::size_t size);
  // No format, default position, memory freed.
  void CleanupVideoBuffer();
  // No format, default position, no data (the memory stays).
  void ResetVideoBuffer();
  // Memory freed; format and position stay.
  void ReleaseDataBuffer();

  // ---- queries ------------------------------------------------------------------------------

  // A frame period with both terms set, a valid format and a memory object.
  bool IsValidVideoBuffer() const;
  bool IsRasterVideoBuffer() const { return m_format && IsRasterVideoType(m_format->GetCodecType()); }
  bool IsCompressedVideoBuffer() const { return m_format && IsCompressedVideoType(m_format->GetCodecType()); }
  VideoCodecType GetVideoCodecType() const { return m_format ? m_format->GetCodecType() : VideoCodecType::Undefined; }
  // 0 unless the buffer is valid.
  std::uint32_t GetPixelWidth() const;
  std::uint32_t GetPixelHeight() const;
  // The format's sizes; throw std::logic_error without a raster format.
  std::uint64_t GetPlaneLineSize(std::uint32_t plane) const;
  std::uint64_t GetPlaneSize(std::uint32_t plane) const;
  std::uint64_t GetFormatBufferSize() const;
  // The plane's first byte; null without data or storage, or when the plane lies past the data.
  // Throws std::logic_error without a raster format and for a plane past the format's planes.
  unsigned char* GetPlaneMemoryPtr(std::uint32_t plane) const;
  VideoFormatConstPtr GetVideoFormatPtr() const { return m_format; }
  std::shared_ptr<AlignedMemoryBuffer> GetBufferPtr() const { return m_memory; }
  // 0/1 without a format.
  ratio::NaturalRatio32 GetFormatFrameRate() const;
  std::size_t GetBufferSize() const { return m_memory ? m_memory->GetDataSize() : 0; }
  unsigned char* GetBufferMemoryPtr() const { return m_memory ? m_memory->GetMemoryPtr() : nullptr; }
  // One frame at the format's frame rate; the default position without one.
  VideoPosition GetBufferDuration() const;

  // ---- positions ----------------------------------------------------------------------------

  const VideoPosition& GetVideoPosition() const { return m_position; }
  FrameCounter GetVideoPositionCounter() const { return m_position.GetCounter(); }
  double GetVideoPositionSeconds() const { return m_position.GetSeconds(); }
  std::int64_t GetVideoPositionMillisecs() const { return m_position.GetMillisecs(); }
  std::int64_t GetVideoPositionMicrosecs() const { return m_position.GetMicrosecs(); }
  // One frame later; the default position while the period is unset.
  VideoPosition GetEndingVideoPosition() const;
  void SetVideoPositionCounter(const FrameCounter& counter) { m_position.SetCounter(counter); }
  void AddVideoPositionCounter(const FrameCounter& counter) { m_position = m_position + counter; }
  // Converted to this buffer's period, rounded down (seconds truncated toward zero); nothing
  // changes while either side's period or rate is unset.
  bool SetVideoPosition(const VideoPosition& position) { return m_position.Set(position); }
  bool SetVideoPosition(const AudioPosition& position) { return m_position.Set(position); }
  bool SetVideoPosition(double seconds) { return m_position.SetSeconds(seconds); }
  void AddVideoPosition(const VideoPosition& position) { m_position += position; }
  void AddVideoPosition(const AudioPosition& position) { m_position += position; }
  void AddVideoPosition(double seconds) { m_position.AddSeconds(seconds); }

  // ---- pixels (VideoBufferPixels.cpp) -------------------------------------------------------

  // The source's payload, when codec type, width and height agree; format and position stay.
  void CopyVideoPixelsFrom(const VideoBuffer& source);
  // A picture of the buffer's raster codec type, given as plane addresses with line strides in
  // bytes, placed at (left, top) and clipped to the frame. Width and left must be multiples of
  // the layout's horizontal subsampling, height and top of its vertical one (snap rounds width
  // and height down to them). Each plane must hold the picture's lines at its stride, and a
  // stride must cover one line of the picture. False when refused or when the frame cannot be
  // sized; true when the call was acceptable, whether or not anything was inside the frame.
  bool PutVideoPixelsToBuffer(VideoCodecType codec, const unsigned char* const* planes, const std::uint32_t* strides,
                              std::uint32_t width, std::uint32_t height, std::int32_t left, std::int32_t top,
                              bool snap);
  // Fills one frame with the colour (byte 0 blue, 1 green, 2 red, 3 alpha of BGRA32; RGB24 and
  // RGBA32 take the bytes in reverse). YUV frames get the colour in the format's colour space,
  // or 255 everywhere when it is not a YUV space. Nothing changes when the frame cannot be sized.
  void MakeColor(std::uint32_t color);
  void MakeBlack() { MakeColor(0); }

 private:
  static VideoBufferPtr _Create();
  static VideoBufferPtr _Allocate(VideoFormatConstPtr format, bool valid, std::size_t size);
  // Takes a valid format with the memory emptied and the position at 0; false otherwise.
  bool _Setup(VideoFormatConstPtr format);
  // The data sized to one frame of the raster format; null when it cannot be.
  unsigned char* _SizedFrame();

  VideoPosition m_position;
  VideoFormatConstPtr m_format;
  std::shared_ptr<AlignedMemoryBuffer> m_memory;
  cmn::UsageCounter<VideoBuffer> m_usage{"VideoBuffer"};
};

namespace impl {
void init_module_video_buffer();
void term_module_video_buffer();
}  // namespace impl

}  // namespace media
