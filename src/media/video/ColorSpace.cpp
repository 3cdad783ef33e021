/*
 * Maps colour space values to names and back through a lookup table, and packs pairs of BGR pixels
 * with one of four shared converters. init_module_color_space builds the name table and the
 * converters, and term_module_color_space frees them. In between, BGR2YUYV picks a converter by
 * colour space and reads it without locking.
 */
#include "media/video/ColorSpace.h"

namespace media {

// Built on the first call, so a constant-initialised name table can hold this function instead of
// a string that needs a constructor.
const std::wstring& UndefinedName() {
  static const std::wstring name(L"Undefined");
  return name;
}

const std::wstring& UnusedName() {
  static const std::wstring name(L"Unused");
  return name;
}

constinit ModuleNameTable<ColorSpace> ColorSpaceConvertor(UndefinedName);

image::ColorSpaceConverter* csc601 = nullptr;
image::ColorSpaceConverter* csc709 = nullptr;
image::ColorSpaceConverter* csc2020 = nullptr;
image::ColorSpaceConverter* cscJPEG = nullptr;

const std::wstring& ColorSpaceToStr(ColorSpace space) { return ColorSpaceConvertor.ToStr(space); }

ColorSpace StrToColorSpace(const std::wstring& text) { return ColorSpaceConvertor.ToType(text); }

std::uint32_t BGR2YUYV(ColorSpace space, std::uint32_t first, std::uint32_t second) {
  const image::ColorSpaceConverter* converter = nullptr;
  switch (space) {
    case ColorSpace::BT_601:
    case ColorSpace::FCC: converter = csc601; break;
    case ColorSpace::BT_709:
    case ColorSpace::SMPTE240: converter = csc709; break;
    case ColorSpace::BT_2020: converter = csc2020; break;
    case ColorSpace::JPEG: converter = cscJPEG; break;
    default: break;
  }
  // Reached for RGB and Undefined, and also for a YUV space while the converters are not built.
  if (converter == nullptr) return 0xFFFFFFFF;
  return converter->BGR2YUYV(first, second);
}

namespace impl {

namespace {

// The new converter is constructed before this call, so if that throws the slot keeps its old
// pointer; a repeated init replaces converters without leaking them.
void Replace(image::ColorSpaceConverter*& slot, image::ColorSpaceConverter* converter) {
  delete slot;
  slot = converter;
}

void MakeTables() {
  using enum ColorSpace;
  ColorSpaceConvertor.Create({{Undefined, L"Undefined"},
                              {RGB, L"RGB"},
                              {BT_601, L"BT_601"},
                              {BT_709, L"BT_709"},
                              {BT_2020, L"BT_2020"},
                              {FCC, L"FCC"},
                              {SMPTE240, L"SMPTE240"},
                              {JPEG, L"JPEG"}});
  Replace(csc601, new image::ColorSpaceConverter(0.299, 0.114, false));
  Replace(csc709, new image::ColorSpaceConverter(0.2126, 0.0722, false));
  Replace(csc2020, new image::ColorSpaceConverter(0.2627, 0.0593, false));
  Replace(cscJPEG, new image::ColorSpaceConverter(0.299, 0.114, true));
}

}  // namespace

void init_module_color_space() {
  try {
    MakeTables();
  } catch (...) {
    // A hook that fails leaves nothing behind; the hooks before it are undone by the caller.
    term_module_color_space();
    throw;
  }
}

// No other thread may be converting here, since the slots are plain pointers.
void term_module_color_space() {
  Replace(csc601, nullptr);
  Replace(csc709, nullptr);
  Replace(csc2020, nullptr);
  Replace(cscJPEG, nullptr);
  ColorSpaceConvertor.Destroy();
}

}  // namespace impl

}  // namespace media
