// How a video stream is encoded: codec type (a raster layout or a compressed codec), frame
// period, image size and colour space, with an optional shared codec parameter record. Raster
// formats also derive how one frame lies in memory (planes with their line and plane sizes, and
// the bytes of a frame) from the layout table; the image size is rounded up to whole chroma
// elements of the layout. A value stored and exchanged as JSON.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/ratio.h"
#include "media/LibraryInitTerm.h"
#include "media/video/ColorSpace.h"
#include "media/video/RasterImageLayout.h"
#include "media/video/VideoCodecType.h"
#include "mediatypes/CodecParameters.h"
#include "mediatypes/MediaFormat.h"

namespace media {

struct RectSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const RectSize&) const = default;
};

struct RasterPlaneInfo {
  std::uint32_t samplesPerLine = 0;  // elements of the plane per line
  std::uint32_t lines = 0;
  std::uint64_t lineSize = 0;  // bytes
  std::uint64_t planeSize = 0;
};

class VideoFormat : public MediaFormat {
 public:
  static constexpr std::uint32_t kMaxPlanes = 4;

  VideoFormat();
  ~VideoFormat() override = default;
  // Copies share the codec parameter record.
  VideoFormat(const VideoFormat&) = default;
  VideoFormat& operator=(const VideoFormat&) = default;

  std::shared_ptr<VideoFormat> Clone() const { return std::make_shared<VideoFormat>(*this); }

  // The setters of codec type and size recompute the derived fields; the others do not.
  void Setup(VideoCodecType type, ratio::NaturalRatio32 frameRate, std::uint32_t width, std::uint32_t height,
             ColorSpace colorSpace);
  void SetCodecType(VideoCodecType type);
  void SetWidth(std::uint32_t width);
  void SetHeight(std::uint32_t height);
  void SetImageSize(RectSize size);
  // The duration of one frame: 1/25 for 25 frames a second.
  void SetFrameRate(ratio::NaturalRatio32 frameRate) { m_frameRate = frameRate; }
  void SetColorSpace(ColorSpace colorSpace) { m_colorSpace = colorSpace; }
  void SetCodecSpecificPars(CodecParametersPtr parameters) { m_codecParameters = std::move(parameters); }

  VideoCodecType GetCodecType() const { return m_codecType; }
  ratio::NaturalRatio32 GetFrameRate() const { return m_frameRate; }
  std::uint32_t GetPixelWidth() const { return m_width; }
  std::uint32_t GetPixelHeight() const { return m_height; }
  RectSize GetPixelSize() const { return {m_width, m_height}; }
  ColorSpace GetColorSpace() const { return m_colorSpace; }
  CodecParametersPtr GetCodecSpecificParameters() const { return m_codecParameters; }

  // The layout record of the codec type (the empty record for types that are not raster).
  const RasterImageLayoutInfo& GetRasterImageLayoutInfo() const;
  ChromaSubsampling GetChromaSubsampling() const { return GetRasterImageLayoutInfo().chromaSubsampling; }
  RasterLayout GetRasterLayout() const { return GetRasterImageLayoutInfo().rasterLayout; }

  std::uint32_t GetNumberOfPlanes() const { return m_numPlanes; }
  // Throw std::out_of_range for a plane at or above the number of planes.
  const RasterPlaneInfo& GetRasterPlaneInfo(std::uint32_t plane) const;
  std::uint64_t GetPlaneOffset(std::uint32_t plane) const;
  // 0 for a plane at or above the number of planes.
  std::uint64_t GetRequiredPlaneLineSize(std::uint32_t plane) const;
  std::uint64_t GetRequiredPlaneSize(std::uint32_t plane) const;
  // The bytes of one raster frame; 0 for other formats.
  std::uint64_t GetRequiredBufferSize() const { return m_requiredBufferSize; }

  // A video format of a codec type, non-zero size and a frame period with both terms set.
  bool IsValidVideoFormat() const;
  bool IsRasterVideoFormat() const { return m_mediaType == MediaType::Video && IsRasterVideoType(m_codecType); }
  bool IsCompressedVideoFormat() const { return m_mediaType == MediaType::Video && IsCompressedVideoType(m_codecType); }

  // Media type, codec type, frame period by value (0/0 equals every period), size, and the
  // records (none on both sides, or equal by IsEqualTo). The colour space takes no part.
  bool operator==(const VideoFormat& other) const;
  bool operator!=(const VideoFormat& other) const { return !(*this == other); }

  // No video codec type has a parameter record: always an empty handle.
  static CodecParametersPtr CreateCodecParameters(VideoCodecType type);

  // "YUV420P 640x480 25Hz YUV raster 4:2:0 BT_709 Planar 3planes 3components " (one blank at
  // the end); the empty text for a codec type outside the enumeration.
  std::wstring GetCodecDecriptionString() const;

  // "CodecType", "FrameRate" ([numerator, denominator]), "Width", "Height", "ColorsSp" and, with
  // a record, "CodecPars". No "MediaType".
  void GetToJson(JSON::Value& value) const override;
  // Reads the same members, missing ones giving their defaults (a "FrameRate" that is not two
  // integers gives 0/0). Never throws: a mistyped member reads as missing and makes the result
  // false, as does a value that is not an object.
  bool SetFromJson(const JSON::Value& value) override;
  operator VideoFormat*() override { return this; }

 private:
  void _UpdateDerived();

  impl::LibraryInitTerm m_library;
  VideoCodecType m_codecType = VideoCodecType::Undefined;
  ratio::NaturalRatio32 m_frameRate;
  std::uint32_t m_width = 0;
  std::uint32_t m_height = 0;
  ColorSpace m_colorSpace = ColorSpace::Undefined;
  CodecParametersPtr m_codecParameters;
  std::uint64_t m_requiredBufferSize = 0;
  std::array<RasterPlaneInfo, kMaxPlanes> m_planes{};
  std::uint32_t m_numPlanes = 0;
};

using VideoFormatPtr = std::shared_ptr<VideoFormat>;
using VideoFormatConstPtr = std::shared_ptr<const VideoFormat>;

namespace impl {
// The video format module keeps nothing of its own; its slot has the two hooks all the same.
void init_module_video_format();
void term_module_video_format();
}  // namespace impl

}  // namespace media
