// What the frames of a video stream are: a raster pixel layout (RGB or YUV) or a compressed
// codec, with the text names of the video format's JSON form and description.
#pragma once

#include <cstdint>
#include <string>

#include "media/LibraryInitTerm.h"
#include "media/ModuleNameTable.h"

namespace media {

enum class VideoCodecType : std::uint32_t {
  Undefined = 0,
  BGR24 = 1,
  RGB24 = 2,
  BGRA32 = 3,
  RGBA32 = 4,
  YUV444P = 5,
  YUYV422 = 6,
  YUV422P = 7,
  YUV420P = 8,
  YUV411P = 9,
  YUV410P = 10,
  YUV420NV12 = 11,
  YUV420NV21 = 12,
  MPEG2 = 13,
  MPEG4P2 = 14,
  H264AVC = 15,
  H265HEVC = 16,
  VC_OTHER = 17,
};

// The names are the enumerators' own ("BGR24" ... "VC_OTHER").
extern constinit ModuleNameTable<VideoCodecType> VideoCodecTypeConvertor;

// The empty text for a value outside the enumeration; "Undefined" for every value while the
// library is not initialised.
const std::wstring& VideoCodecTypeToName(VideoCodecType type);
// Exact and case-sensitive; Undefined for any other text.
VideoCodecType VideoCodecNameToType(const std::wstring& name);

// Undefined is in no class.
inline bool IsValidVideoType(VideoCodecType t) { return t >= VideoCodecType::BGR24 && t <= VideoCodecType::VC_OTHER; }
inline bool IsRasterVideoType(VideoCodecType t) {
  return t >= VideoCodecType::BGR24 && t <= VideoCodecType::YUV420NV21;
}
inline bool IsRgbPixelVideoType(VideoCodecType t) { return t >= VideoCodecType::BGR24 && t <= VideoCodecType::RGBA32; }
inline bool IsYuvPixelVideoType(VideoCodecType t) {
  return t >= VideoCodecType::YUV444P && t <= VideoCodecType::YUV420NV21;
}
inline bool IsCompressedVideoType(VideoCodecType t) {
  return t >= VideoCodecType::MPEG2 && t <= VideoCodecType::VC_OTHER;
}

namespace impl {
void init_module_video_codec_type();
void term_module_video_codec_type();
}  // namespace impl

}  // namespace media
