// The colour space of a video format: which RGB-to-Y'CbCr matrix and which value range its YUV
// samples use, with the text names of its JSON form and description, and the conversion of two
// BGR pixels into one YUYV word through the library's four standard converters.
#pragma once

#include <cstdint>
#include <string>

#include "media/LibraryInitTerm.h"
#include "media/ModuleNameTable.h"
#include "media/video/ColorSpaceConverter.h"

namespace media {

enum class ColorSpace : std::uint32_t {
  Undefined = 0,
  RGB = 1,
  BT_601 = 2,
  BT_709 = 3,
  BT_2020 = 4,
  FCC = 5,
  SMPTE240 = 6,
  JPEG = 7,
};

// The names "Undefined", "RGB", "BT_601", "BT_709", "BT_2020", "FCC", "SMPTE240", "JPEG".
extern constinit ModuleNameTable<ColorSpace> ColorSpaceConvertor;

// BT.601, BT.709 and BT.2020 in studio range, and BT.601 weights in full range; null outside the
// library's lifetime.
extern image::ColorSpaceConverter* csc601;
extern image::ColorSpaceConverter* csc709;
extern image::ColorSpaceConverter* csc2020;
extern image::ColorSpaceConverter* cscJPEG;

// The text form; the empty text for a value outside the enumeration, "Undefined" for every
// value while the library is not initialised.
const std::wstring& ColorSpaceToStr(ColorSpace space);
// Exact and case-sensitive; Undefined for any other text.
ColorSpace StrToColorSpace(const std::wstring& text);

// 0 to 7; Undefined counts as valid and as RGB.
inline bool IsValidColorSpace(ColorSpace space) { return static_cast<std::uint32_t>(space) <= 7; }
inline bool IsYuvColorSpace(ColorSpace space) { return space >= ColorSpace::BT_601 && space <= ColorSpace::JPEG; }
inline bool IsRgbColorSpace(ColorSpace space) { return space == ColorSpace::Undefined || space == ColorSpace::RGB; }

// Two pixels (blue in bits 0-7, green 8-15, red 16-23; the top byte is ignored) as the YUYV word
// Y0, Cb, Y1, Cr from the lowest byte up; 0xFFFFFFFF for a colour space that is not YUV. FCC
// uses the BT.601 converter, SMPTE240 the BT.709 one.
std::uint32_t BGR2YUYV(ColorSpace space, std::uint32_t first, std::uint32_t second);

namespace impl {
void init_module_color_space();
void term_module_color_space();
}  // namespace impl

}  // namespace media
