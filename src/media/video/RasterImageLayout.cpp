/*
 * Describes how pixel formats lay out their samples in memory, as a compile-time table indexed by
 * the codec type's number. Small constexpr builders produce the entries, GetRasterImageLayoutInfo
 * looks one up and Set copies it into an object. Three name tables translate the related
 * enumerations to text and back; these depend on the module's init and term hooks, whereas the
 * layout table needs no setup.
 */
#include "media/video/RasterImageLayout.h"

namespace media {

namespace {

using C = PixelComponent;

// bytes is the size of one h by v block of pixels in this plane: interleaved 4:2:0 chroma has 2
// bytes per 2 by 2 block, half a byte per pixel.
constexpr RasterPlaneLayout Plane(C component, std::uint32_t bytes, std::uint32_t h, std::uint32_t v) {
  return {component, bytes, h, v, 1};
}

constexpr RasterImageLayoutInfo Rgb(bool bgr, bool alpha) {
  RasterImageLayoutInfo info;
  info.rasterLayout = RasterLayout::Single;
  info.numberOfPlanes = 1;
  info.numberOfComponents = alpha ? 4 : 3;
  // The plane is tagged RGB even with alpha, which shows in the byte size and the fourth
  // component.
  info.planes[0] = Plane(C::RGB, alpha ? 4 : 3, 1, 1);
  // After the component come its plane index, its byte offset and its size, so BGR has B at 0 and
  // R at 2.
  info.components[0] = {bgr ? C::B : C::R, 0, 0, 1};
  info.components[1] = {C::G, 0, 1, 1};
  info.components[2] = {bgr ? C::R : C::B, 0, 2, 1};
  if (alpha) info.components[3] = {C::A, 0, 3, 1};
  return info;
}

// Three planes Y, Cb, Cr, the chroma ones subsampled by h and v.
constexpr RasterImageLayoutInfo ThreePlanes(ChromaSubsampling chroma, std::uint32_t h, std::uint32_t v) {
  RasterImageLayoutInfo info;
  info.chromaSubsampling = chroma;
  info.rasterLayout = RasterLayout::Planar;
  info.numberOfPlanes = 3;
  info.numberOfComponents = 3;
  info.planes[0] = Plane(C::Y, 1, 1, 1);
  // With h and v of 2, one byte here serves four pixels; 4:4:4 passes 1 and 1 for full-size chroma
  // planes.
  info.planes[1] = Plane(C::Cb, 1, h, v);
  info.planes[2] = Plane(C::Cr, 1, h, v);
  info.components[0] = {C::Y, 0, 0, 1};
  info.components[1] = {C::Cb, 1, 0, 1};
  info.components[2] = {C::Cr, 2, 0, 1};
  return info;
}

constexpr RasterImageLayoutInfo Yuyv() {
  RasterImageLayoutInfo info;
  info.chromaSubsampling = ChromaSubsampling::S422;
  info.rasterLayout = RasterLayout::Single;
  info.numberOfPlanes = 1;
  // The four bytes are described as a single component spanning two pixels, not as separate Y, Cb
  // and Cr.
  info.numberOfComponents = 1;
  info.planes[0] = Plane(C::YCbCrY, 4, 2, 1);
  info.components[0] = {C::YCbCrY, 0, 0, 4};
  return info;
}

// Luma plane and one plane of interleaved chroma pairs, Cb first (NV12) or Cr first (NV21).
constexpr RasterImageLayoutInfo SemiPlanar(bool cbFirst) {
  RasterImageLayoutInfo info;
  info.chromaSubsampling = ChromaSubsampling::S420;
  info.rasterLayout = RasterLayout::Planar;
  info.numberOfPlanes = 2;
  info.numberOfComponents = 3;
  info.planes[0] = Plane(C::Y, 1, 1, 1);
  info.planes[1] = Plane(C::CbCr, 2, 2, 2);
  info.components[0] = {C::Y, 0, 0, 1};
  // Both chroma components lie in plane 1, so the offset alone tells them apart.
  info.components[1] = {C::Cb, 1, cbFirst ? 0u : 1u, 1};
  info.components[2] = {C::Cr, 1, cbFirst ? 1u : 0u, 1};
  return info;
}

using CS = ChromaSubsampling;

}  // namespace

// The position is the numeric VideoCodecType, so the order must match that enumeration; the NV12
// entry sits at 11. Entry 0 is the empty layout. A list shorter than 13 would still compile and
// leave empty layouts at the end.
constexpr std::array<RasterImageLayoutInfo, 13> kRasterLayouts = {
    RasterImageLayoutInfo{},
    Rgb(true, false),
    Rgb(false, false),
    Rgb(true, true),
    Rgb(false, true),
    ThreePlanes(CS::S444, 1, 1),
    Yuyv(),
    ThreePlanes(CS::S422, 2, 1),
    ThreePlanes(CS::S420, 2, 2),
    ThreePlanes(CS::S411, 4, 1),
    ThreePlanes(CS::S410, 4, 2),
    SemiPlanar(true),
    SemiPlanar(false),
};

// Filled before any dynamic initialisation, so constructors of other static objects may read it.
constinit const std::array<RasterImageLayoutInfo, 13> raster_image_layout_data = kRasterLayouts;

const RasterImageLayoutInfo* GetRasterImageLayoutInfo(VideoCodecType type) {
  const auto index = static_cast<std::uint32_t>(type);
  // Values of 13 and above, including a negative one turned unsigned, fall back to entry 0, so the
  // result is never null.
  return &raster_image_layout_data[index < raster_image_layout_data.size() ? index : 0];
}

// Replaces lineAlignment too, unlike Clear.
void RasterImageLayoutInfo::Set(VideoCodecType type) { *this = *GetRasterImageLayoutInfo(type); }

void RasterImageLayoutInfo::Clear() {
  chromaSubsampling = ChromaSubsampling::Undefined;
  rasterLayout = RasterLayout::Unused;
  numberOfPlanes = 0;
  numberOfComponents = 0;
  for (RasterPlaneLayout& plane : planes) {
    // Saved around the reset, so the alignment set for a plane survives Clear.
    const std::uint32_t alignment = plane.lineAlignment;
    plane = {};
    plane.lineAlignment = alignment;
  }
  components.fill({});
}

// The argument is a function's address, a constant, which is what lets constinit hold.
constinit ModuleNameTable<ChromaSubsampling> chroma_subsampling_convertor(UndefinedName);
constinit ModuleNameTable<PixelComponent> pixel_component_convertor(UnusedName);
constinit ModuleNameTable<RasterLayout> raster_layout_convertor(UnusedName);

const std::wstring& ChromaSubsamplingToStr(ChromaSubsampling value) {
  return chroma_subsampling_convertor.ToStr(value);
}
const std::wstring& PixelComponentToStr(PixelComponent value) { return pixel_component_convertor.ToStr(value); }
const std::wstring& RasterLayoutToStr(RasterLayout value) { return raster_layout_convertor.ToStr(value); }
ChromaSubsampling StrToChromaSubsampling(const std::wstring& text) { return chroma_subsampling_convertor.ToType(text); }
PixelComponent StrToPixelComponent(const std::wstring& text) { return pixel_component_convertor.ToType(text); }
RasterLayout StrToRasterLayout(const std::wstring& text) { return raster_layout_convertor.ToType(text); }

namespace impl {

namespace {

void MakeTables() {
  chroma_subsampling_convertor.Create({{CS::Undefined, L"Undefined"},
                                       {CS::S444, L"4:4:4"},
                                       {CS::S422, L"4:2:2"},
                                       {CS::S420, L"4:2:0"},
                                       {CS::S411, L"4:1:1"},
                                       {CS::S410, L"4:1:0"}});
  pixel_component_convertor.Create({{C::Unused, L"Unused"},
                                    {C::A, L"A"},
                                    {C::Y, L"Y"},
                                    {C::Cb, L"Cb"},
                                    {C::Cr, L"Cr"},
                                    {C::CbCr, L"CbCr"},
                                    {C::YCbCrY, L"YCbCrY"},
                                    {C::R, L"R"},
                                    {C::G, L"G"},
                                    {C::B, L"B"},
                                    {C::RGB, L"RGB"},
                                    {C::RGBA, L"RGBA"}});
  raster_layout_convertor.Create({{RasterLayout::Unused, L"Unused"},
                                  {RasterLayout::Single, L"Single"},
                                  {RasterLayout::TwoLines, L"TwoLines"},
                                  {RasterLayout::Planar, L"Planar"}});
}

}  // namespace

void init_module_raster_image_layout() {
  try {
    MakeTables();
  } catch (...) {
    // MakeTables can fail at its first table, so Destroy must accept tables that were never
    // created.
    term_module_raster_image_layout();
    throw;
  }
}

// Tables go in the reverse order of their creation.
void term_module_raster_image_layout() {
  raster_layout_convertor.Destroy();
  pixel_component_convertor.Destroy();
  chroma_subsampling_convertor.Destroy();
}

}  // namespace impl

}  // namespace media
