#include "media/video/VideoCodecType.h"

namespace media {

constinit ModuleNameTable<VideoCodecType> VideoCodecTypeConvertor(UndefinedName);

const std::wstring& VideoCodecTypeToName(VideoCodecType type) { return VideoCodecTypeConvertor.ToStr(type); }

VideoCodecType VideoCodecNameToType(const std::wstring& name) { return VideoCodecTypeConvertor.ToType(name); }

namespace impl {

void init_module_video_codec_type() {
  using enum VideoCodecType;
  VideoCodecTypeConvertor.Create({{Undefined, L"Undefined"},
                                  {BGR24, L"BGR24"},
                                  {RGB24, L"RGB24"},
                                  {BGRA32, L"BGRA32"},
                                  {RGBA32, L"RGBA32"},
                                  {YUV444P, L"YUV444P"},
                                  {YUYV422, L"YUYV422"},
                                  {YUV422P, L"YUV422P"},
                                  {YUV420P, L"YUV420P"},
                                  {YUV411P, L"YUV411P"},
                                  {YUV410P, L"YUV410P"},
                                  {YUV420NV12, L"YUV420NV12"},
                                  {YUV420NV21, L"YUV420NV21"},
                                  {MPEG2, L"MPEG2"},
                                  {MPEG4P2, L"MPEG4P2"},
                                  {H264AVC, L"H264AVC"},
                                  {H265HEVC, L"H265HEVC"},
                                  {VC_OTHER, L"VC_OTHER"}});
}

void term_module_video_codec_type() { VideoCodecTypeConvertor.Destroy(); }

}  // namespace impl

}  // namespace media
