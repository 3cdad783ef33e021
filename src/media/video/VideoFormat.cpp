/*
 * Describes how a video stream is encoded and, for raster types, works out how one frame lies in
 * memory. The setters of type and size and the JSON reader store their fields first and then call
 * _UpdateDerived, which rounds the size in place and rebuilds plane table, plane count and frame
 * size as one set. The plane accessors only read that set, so a plane count of 0 means that there
 * is no layout. Text and JSON output show the size after rounding.
 */
#include "media/video/VideoFormat.h"

#include <algorithm>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "base/json/JsonValue.h"

namespace media {

namespace {

// The divisor must not be 0; the callers below see to that. DivideUp(5, 2) is (5 + 1) / 2 = 3, so
// RoundUp(5, 2) is 6.
std::uint64_t DivideUp(std::uint64_t value, std::uint64_t divisor) { return (value + divisor - 1) / divisor; }

std::uint64_t RoundUp(std::uint64_t value, std::uint64_t multiple) { return DivideUp(value, multiple) * multiple; }

// A member read for SetFromJson: missing gives nothing; mistyped gives nothing and marks the read
// as not whole.
template <class T>
std::optional<T> Member(const JSON::Value& value, const wchar_t* name, bool& whole) {
  // Absence is tested first, so that a missing member leaves the flag alone and only one that is
  // present but unreadable clears it.
  if (value.FindEx(name).second == nullptr) return std::nullopt;
  std::optional<T> read = value.TryGetOpt<T>(name);
  if (!read) whole = false;
  return read;
}

// [numerator, denominator]: anything but two integers leaves 0/0 (not an error); integers
// outside 32 bits are mistyped.
ratio::NaturalRatio32 FrameRateFrom(const JSON::Value* member, bool& whole) {
  if (member == nullptr || member->Type() != JSON::Type_Array || member->ArraySize() != 2) return {};
  const JSON::Value& n = (*member)[0ul];
  const JSON::Value& d = (*member)[1ul];
  if (n.Type() != JSON::Type_Int || d.Type() != JSON::Type_Int) return {};
  try {
    // An integer such as 4294967296 makes the conversion throw. Catching it here lets SetFromJson
    // go on to the remaining members.
    return {static_cast<unsigned int>(n), static_cast<unsigned int>(d)};
  } catch (const JSON::Exception&) {
    whole = false;
    return {};
  }
}

}  // namespace

VideoFormat::VideoFormat() : MediaFormat(MediaType::Video) {}

// All fields are stored before the single recompute, so the new size is rounded by the new type's
// layout and not by the previous one.
void VideoFormat::Setup(VideoCodecType type, ratio::NaturalRatio32 frameRate, std::uint32_t width, std::uint32_t height,
                        ColorSpace colorSpace) {
  m_codecType = type;
  m_frameRate = frameRate;
  m_width = width;
  m_height = height;
  m_colorSpace = colorSpace;
  _UpdateDerived();
}

// Rounding overwrites the size, so a change of type starts from the rounded value: a width of 5
// that became 6 under a horizontal divisor of 2 stays 6 under a type without one.
void VideoFormat::SetCodecType(VideoCodecType type) {
  m_codecType = type;
  _UpdateDerived();
}

// While the height is still 0 no layout is built and the width stays as given; it is rounded once
// the height is set.
void VideoFormat::SetWidth(std::uint32_t width) {
  m_width = width;
  _UpdateDerived();
}

void VideoFormat::SetHeight(std::uint32_t height) {
  m_height = height;
  _UpdateDerived();
}

void VideoFormat::SetImageSize(RectSize size) {
  m_width = size.width;
  m_height = size.height;
  _UpdateDerived();
}

const RasterImageLayoutInfo& VideoFormat::GetRasterImageLayoutInfo() const {
  // The qualifier is needed: the member of the same name would otherwise hide the free look-up
  // function.
  return *media::GetRasterImageLayoutInfo(m_codecType);
}

// Results are cleared first and stored last, so every early return leaves no planes and a frame
// size of 0. With plane divisors 1, 2 and 2 both ways, one byte per element and no line alignment,
// 5x3 becomes 6x4, with planes of 24, 6 and 6 bytes and a frame of 36.
void VideoFormat::_UpdateDerived() {
  m_requiredBufferSize = 0;
  m_numPlanes = 0;
  m_planes = {};
  // Compressed types leave here with their size as given; only raster sizes are rounded.
  if (m_mediaType != MediaType::Video || !IsRasterVideoType(m_codecType) || m_width == 0 || m_height == 0) return;
  const RasterImageLayoutInfo& layout = GetRasterImageLayoutInfo();
  // The limit keeps the loops inside the fixed plane array, whatever count the layout record
  // holds.
  const std::uint32_t count = std::min(layout.numberOfPlanes, kMaxPlanes);
  if (count == 0) return;

  // The image covers whole elements of every plane.
  std::uint64_t hStep = 1, vStep = 1;
  // The largest divisor of any plane becomes the step for the whole image. It suits the smaller
  // ones as long as they divide it, as 1 and 2 divide 4.
  for (std::uint32_t p = 0; p < count; ++p) {
    hStep = std::max<std::uint64_t>(hStep, layout.planes[p].horizontalDivisor);
    vStep = std::max<std::uint64_t>(vStep, layout.planes[p].verticalDivisor);
  }
  // Rounded in 64 bits, because 4294967295 with a step of 2 gives 4294967296, which no longer fits
  // the field. Such a size is kept unrounded and gets no layout.
  const std::uint64_t width = RoundUp(m_width, hStep), height = RoundUp(m_height, vStep);
  if (width > std::numeric_limits<std::uint32_t>::max() || height > std::numeric_limits<std::uint32_t>::max()) return;
  m_width = static_cast<std::uint32_t>(width);
  m_height = static_cast<std::uint32_t>(height);

  // Planes are built in a local array, so an overflow at a later plane leaves nothing half filled
  // in the object.
  std::array<RasterPlaneInfo, kMaxPlanes> planes{};
  std::uint64_t total = 0;
  for (std::uint32_t p = 0; p < count; ++p) {
    const RasterPlaneLayout& d = layout.planes[p];
    RasterPlaneInfo& info = planes[p];
    // Divisors 0 and 1 both mean full resolution, which also keeps 0 out of the division.
    info.samplesPerLine =
        static_cast<std::uint32_t>(d.horizontalDivisor < 2 ? width : DivideUp(width, d.horizontalDivisor));
    info.lines = static_cast<std::uint32_t>(d.verticalDivisor < 2 ? height : DivideUp(height, d.verticalDivisor));
    info.lineSize = std::uint64_t{info.samplesPerLine} * d.bytesPerElement;
    // Padding belongs to the line size: 6 bytes with an alignment of 4 take 8. Alignments of 0 and
    // 1 add nothing.
    if (d.lineAlignment > 1) info.lineSize = RoundUp(info.lineSize, d.lineAlignment);
    // A frame beyond 64 bits has no layout at all.
    if (__builtin_mul_overflow(info.lineSize, std::uint64_t{info.lines}, &info.planeSize) ||
        __builtin_add_overflow(total, info.planeSize, &total)) {
      return;
    }
  }
  m_planes = planes;
  m_numPlanes = count;
  m_requiredBufferSize = total;
}

const RasterPlaneInfo& VideoFormat::GetRasterPlaneInfo(std::uint32_t plane) const {
  if (plane >= m_numPlanes) throw std::out_of_range("VideoFormat: no such plane");
  return m_planes[plane];
}

std::uint64_t VideoFormat::GetPlaneOffset(std::uint32_t plane) const {
  if (plane >= m_numPlanes) throw std::out_of_range("VideoFormat: no such plane");
  std::uint64_t offset = 0;
  // Planes follow one another without gaps. The sum cannot wrap, as _UpdateDerived has already
  // checked the larger total; for planes of 24, 6 and 6 bytes, plane 2 starts at 30.
  for (std::uint32_t p = 0; p < plane; ++p) offset += m_planes[p].planeSize;
  return offset;
}

std::uint64_t VideoFormat::GetRequiredPlaneLineSize(std::uint32_t plane) const {
  return plane < m_numPlanes ? m_planes[plane].lineSize : 0;
}

std::uint64_t VideoFormat::GetRequiredPlaneSize(std::uint32_t plane) const {
  return plane < m_numPlanes ? m_planes[plane].planeSize : 0;
}

bool VideoFormat::IsValidVideoFormat() const {
  // The layout is not consulted, so a valid format may still have a required buffer size of 0, as
  // compressed ones do.
  return m_mediaType == MediaType::Video && IsValidVideoType(m_codecType) && m_width != 0 && m_height != 0 &&
         m_frameRate.numerator != 0 && m_frameRate.denominator != 0;
}

bool VideoFormat::operator==(const VideoFormat& other) const {
  if (!MediaFormat::operator==(other) || m_codecType != other.m_codecType || m_frameRate != other.m_frameRate) {
    return false;
  }
  if (m_width != other.m_width || m_height != other.m_height) return false;
  // With either handle empty the formats are equal only if both are; past this line both can be
  // dereferenced. The derived fields are not compared, since they follow from type and size.
  if (!m_codecParameters || !other.m_codecParameters) return !m_codecParameters && !other.m_codecParameters;
  return m_codecParameters->IsEqualTo(*other.m_codecParameters);
}

CodecParametersPtr VideoFormat::CreateCodecParameters(VideoCodecType) { return {}; }

std::wstring VideoFormat::GetCodecDecriptionString() const {
  if (!IsValidVideoType(m_codecType)) return {};
  std::wostringstream text;
  text << VideoCodecTypeToName(m_codecType) << L' ' << m_width << L'x' << m_height << L' ';
  if (m_frameRate.numerator != 0 && m_frameRate.denominator != 0) {
    // The stored value is the duration of a frame, so the text shows its inverse; a period of 1/25
    // prints its denominator, 25, directly.
    if (m_frameRate.numerator == 1) {
      text << m_frameRate.denominator;
    } else {
      text << std::setprecision(2) << std::showpoint << m_frameRate.GetInversionValue() << std::noshowpoint;
    }
    text << L"Hz ";
  } else {
    text << L"*invalid* FPS ";
  }
  const RasterImageLayoutInfo& layout = GetRasterImageLayoutInfo();
  if (IsRgbPixelVideoType(m_codecType)) {
    text << L"RGB raster " << layout.numberOfPlanes << L"planes " << layout.numberOfComponents << L"components ";
  } else if (IsYuvPixelVideoType(m_codecType)) {
    text << L"YUV raster " << ChromaSubsamplingToStr(layout.chromaSubsampling) << L' ' << ColorSpaceToStr(m_colorSpace)
         << L' ' << RasterLayoutToStr(layout.rasterLayout) << L' ' << layout.numberOfPlanes << L"planes "
         << layout.numberOfComponents << L"components ";
  } else if (m_codecParameters) {
    const std::wstring parameters = m_codecParameters->GetCodecParamsDecriptionString();
    if (!parameters.empty()) text << L": " << parameters;
  }
  return text.str();
}

void VideoFormat::GetToJson(JSON::Value& value) const {
  value[L"CodecType"] = VideoCodecTypeToName(m_codecType);
  m_frameRate.GetToJson(value[L"FrameRate"]);
  value[L"Width"] = m_width;
  value[L"Height"] = m_height;
  value[L"ColorsSp"] = ColorSpaceToStr(m_colorSpace);
  if (m_codecParameters) WriteCodecParameters(*m_codecParameters, value[L"CodecPars"]);
}

bool VideoFormat::SetFromJson(const JSON::Value& value) {
  // Problems are collected in this flag instead of ending the read, so each field below is
  // overwritten and no earlier value survives a partly bad document.
  bool whole = value.Type() == JSON::Type_Object;
  const auto codec = Member<std::wstring>(value, L"CodecType", whole);
  // A text that names no codec gives Undefined without clearing the flag.
  m_codecType = codec ? VideoCodecNameToType(*codec) : VideoCodecType::Undefined;
  m_frameRate = FrameRateFrom(value.FindEx(L"FrameRate").second, whole);
  m_width = Member<unsigned int>(value, L"Width", whole).value_or(0u);
  m_height = Member<unsigned int>(value, L"Height", whole).value_or(0u);
  const auto space = Member<std::wstring>(value, L"ColorsSp", whole);
  m_colorSpace = space ? StrToColorSpace(*space) : ColorSpace::Undefined;
  m_codecParameters.reset();
  if (const JSON::Value* parameters = value.FindEx(L"CodecPars").second) {
    // The record depends on the codec type, which must therefore be read first. As
    // CreateCodecParameters gives an empty handle, the member is passed over and the flag stays as
    // it is.
    m_codecParameters = CreateCodecParameters(m_codecType);
    try {
      if (m_codecParameters && !m_codecParameters->SetFromJson(*parameters)) whole = false;
    } catch (const JSON::Exception&) {
      whole = false;
    }
  }
  // Runs once type and size are both in place; a stored size that does not fit the layout is
  // rounded here.
  _UpdateDerived();
  return whole;
}

namespace impl {

void init_module_video_format() {}
void term_module_video_format() {}

}  // namespace impl

}  // namespace media
