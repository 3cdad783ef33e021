// How each raster video codec type lays out its pixels: chroma subsampling, planes with their
// element size, subsampling divisors and line alignment, and where each colour component sits.
// Video formats size their planes from it, video buffers copy and fill planes with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "media/LibraryInitTerm.h"
#include "media/ModuleNameTable.h"
#include "media/video/VideoCodecType.h"

namespace media {

// Names "Undefined", "4:4:4", "4:2:2", "4:2:0", "4:1:1", "4:1:0".
enum class ChromaSubsampling : std::uint32_t { Undefined = 0, S444 = 1, S422 = 2, S420 = 3, S411 = 4, S410 = 5 };

// Names as the enumerators ("Unused", "A", "Y", "Cb", ...). CbCr is an interleaved pair, YCbCrY
// a packed group of two luma samples with one Cb and one Cr.
enum class PixelComponent : std::uint32_t {
  Unused = 0,
  A = 1,
  Y = 2,
  Cb = 3,
  Cr = 4,
  CbCr = 5,
  YCbCrY = 6,
  R = 7,
  G = 8,
  B = 9,
  RGB = 10,
  RGBA = 11,
};

// Names as the enumerators.
enum class RasterLayout : std::uint32_t { Unused = 0, Single = 1, TwoLines = 2, Planar = 3 };

struct RasterPlaneLayout {
  PixelComponent component = PixelComponent::Unused;
  std::uint32_t bytesPerElement = 0;
  std::uint32_t horizontalDivisor = 0;  // pixels per element along a line
  std::uint32_t verticalDivisor = 0;    // pixel lines per plane line
  std::uint32_t lineAlignment = 0;      // a line's bytes are rounded up to a multiple when above 1
};

struct RasterComponentLayout {
  PixelComponent component = PixelComponent::Unused;
  std::uint32_t plane = 0;
  std::uint32_t offset = 0;  // within the plane's element
  std::uint32_t size = 0;
};

struct RasterImageLayoutInfo {
  ChromaSubsampling chromaSubsampling = ChromaSubsampling::Undefined;
  RasterLayout rasterLayout = RasterLayout::Unused;
  std::uint32_t numberOfPlanes = 0;
  std::uint32_t numberOfComponents = 0;
  std::array<RasterPlaneLayout, 4> planes{};
  std::array<RasterComponentLayout, 4> components{};

  // The table's record of the type (types above 12 give the empty record 0).
  void Set(VideoCodecType type);
  // Everything 0 but the planes' line alignments.
  void Clear();
};

// One record per video codec type 0 to 12; record 0 and descriptors beyond the counts are zero.
// Constant data, ready before any holder of the library.
extern const std::array<RasterImageLayoutInfo, 13> raster_image_layout_data;

// The type's record; record 0 for types above 12. Never null.
const RasterImageLayoutInfo* GetRasterImageLayoutInfo(VideoCodecType type);

extern constinit ModuleNameTable<ChromaSubsampling> chroma_subsampling_convertor;
extern constinit ModuleNameTable<PixelComponent> pixel_component_convertor;
extern constinit ModuleNameTable<RasterLayout> raster_layout_convertor;

// The value's text, the empty text for an unknown value; while the library is not initialised
// "Undefined" (chroma subsampling) or "Unused" (the other two) for every value.
const std::wstring& ChromaSubsamplingToStr(ChromaSubsampling value);
const std::wstring& PixelComponentToStr(PixelComponent value);
const std::wstring& RasterLayoutToStr(RasterLayout value);
// Exact and case-sensitive; 0 for any other text.
ChromaSubsampling StrToChromaSubsampling(const std::wstring& text);
PixelComponent StrToPixelComponent(const std::wstring& text);
RasterLayout StrToRasterLayout(const std::wstring& text);

namespace impl {
void init_module_raster_image_layout();
void term_module_raster_image_layout();
}  // namespace impl

}  // namespace media
