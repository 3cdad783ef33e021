/*
 * Converts pixel pairs between RGB and 4:2:2 Y'CbCr with integer matrix products. The constructor
 * derives a real-valued matrix from the two luma weights, inverts it, and scales both into the
 * 16.16 tables m_dir and m_inv, which the conversions just read. The public methods are thin
 * wrappers that choose byte order, packing and table; the templates behind them carry each pair
 * through a Group. BiColorSpaceConverter multiplies two such matrices to go from one Y'CbCr space
 * to another without storing RGB.
 */
#include "media/video/ColorSpaceConverter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace image {

namespace {

using Coefficients = ColorSpaceConverter::Coefficients;

// One half in 16.16: added before a shift by 16 it rounds to nearest, so 1.5 (98304) becomes 2 and
// 1.25 (81920) becomes 1.
constexpr std::int32_t kHalf = 32768;

// Coefficients are capped here (real colour spaces stay below 2^18) so that a sum of three
// products with byte-sized operands always fits in 32 bits, whatever weights a caller gives.
constexpr double kCoefficientLimit = 1 << 21;

// Clamping would not remove a NaN, and converting one to an integer is undefined, so it is caught
// first. Kr 0 with Kb 1 produces one as 0 / 0.
std::int32_t ToCoefficient(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp(value, -kCoefficientLimit, kCoefficientLimit));  // truncates
}

inline unsigned char Saturated(std::int32_t value) { return static_cast<unsigned char>(std::clamp(value, 0, 255)); }

// A 16.16 sum as a component byte: negative sums give 0, the rest is rounded up and capped.
inline unsigned char FromSum(std::int32_t sum) {
  return sum < 0 ? 0 : static_cast<unsigned char>(std::min((sum + 65535) >> 16, 255));
}

enum class Packing { YUYV, UYVY, YUAYVA };

// Bytes for two pixels: two lumas and a shared Cb and Cr, plus two alphas in YUAYVA.
template <Packing P>
constexpr std::size_t kGroupBytes = P == Packing::YUAYVA ? 6 : 4;

// Where R and B sit in a pixel of three or four bytes; G is always in the middle.
template <bool Bgr>
constexpr int kR = Bgr ? 2 : 0;
template <bool Bgr>
constexpr int kB = Bgr ? 0 : 2;

// The components are wider than a byte because forward results can fall outside 0-255 until
// WriteGroup saturates them.
struct Group {
  std::int32_t y0, cb, y1, cr;
  unsigned char a0, a1;
};

// One pair of pixels to luma per pixel and chroma from the pair's rounded averages. Results
// saturate to a byte (a full-range converter reaches 256 for saturated blue or red).
template <bool Bgr, int Step>
inline Group ForwardPair(const std::int32_t* c, std::int32_t lumaOffset, const unsigned char* p) {
  const std::int32_t r0 = p[kR<Bgr>], g0 = p[1], b0 = p[kB<Bgr>];
  const std::int32_t r1 = p[Step + kR<Bgr>], g1 = p[Step + 1], b1 = p[Step + kB<Bgr>];
  // Adding 1 rounds a half up: reds of 10 and 11 average to 11.
  const std::int32_t r = (r0 + r1 + 1) >> 1, g = (g0 + g1 + 1) >> 1, b = (b0 + b1 + 1) >> 1;
  Group out;
  // BT.601 studio white: the coefficients 16828, 33038 and 6416 times 255 sum to 14351910; adding
  // 32768 and shifting gives 219, and the offset of 16 makes it 235.
  out.y0 = ((c[0] * r0 + c[1] * g0 + c[2] * b0 + kHalf) >> 16) + lumaOffset;
  out.y1 = ((c[0] * r1 + c[1] * g1 + c[2] * b1 + kHalf) >> 16) + lumaOffset;
  out.cb = ((c[3] * r + c[4] * g + c[5] * b + kHalf) >> 16) + 128;
  out.cr = ((c[6] * r + c[7] * g + c[8] * b + kHalf) >> 16) + 128;
  // With three-byte pixels p[3] already belongs to the second pixel, so alpha is a fixed 255.
  out.a0 = Step == 4 ? p[3] : 255;
  out.a1 = Step == 4 ? p[Step + 3] : 255;
  return out;
}

template <Packing P>
inline void WriteGroup(const Group& g, unsigned char* o) {
  if constexpr (P == Packing::YUYV) {
    o[0] = Saturated(g.y0), o[1] = Saturated(g.cb), o[2] = Saturated(g.y1), o[3] = Saturated(g.cr);
  } else if constexpr (P == Packing::UYVY) {
    o[0] = Saturated(g.cb), o[1] = Saturated(g.y0), o[2] = Saturated(g.cr), o[3] = Saturated(g.y1);
  } else {
    // Cb travels with the first pixel and Cr with the second, each followed by that pixel's alpha.
    o[0] = Saturated(g.y0), o[1] = Saturated(g.cb), o[2] = g.a0;
    o[3] = Saturated(g.y1), o[4] = Saturated(g.cr), o[5] = g.a1;
  }
}

// Undoes WriteGroup. The braces follow Group's order (Y0, Cb, Y1, Cr, A0, A1), so the indices
// differ by packing.
template <Packing P>
inline Group ReadGroup(const unsigned char* s) {
  if constexpr (P == Packing::YUYV) return {s[0], s[1], s[2], s[3], 255, 255};
  if constexpr (P == Packing::UYVY) return {s[1], s[0], s[3], s[2], 255, 255};
  return {s[0], s[1], s[3], s[4], s[2], s[5]};
}

// One group to two pixels of Step bytes; alpha is written with a step of 4.
template <bool Bgr, int Step>
inline void InverseGroup(const std::int32_t* k, std::int32_t lumaOffset, const Group& g, unsigned char* o) {
  const std::int32_t u = g.cb - 128, v = g.cr - 128;
  // Both pixels share one chroma pair, so its part of the three sums is computed once and just the
  // luma term differs below.
  const std::int32_t ru = k[1] * u + k[2] * v, gu = k[4] * u + k[5] * v, bu = k[7] * u + k[8] * v;
  const std::int32_t y0 = g.y0 - lumaOffset, y1 = g.y1 - lumaOffset;
  // BT.601 studio white, Y 235 with neutral chroma: 76309 x 219 = 16711671, just under 255 x 65536
  // because the coefficient was truncated. Rounding up in FromSum brings it back to 255. With the
  // same chroma, a Y below 16 gives a negative sum and so 0.
  o[kR<Bgr>] = FromSum(k[0] * y0 + ru);
  o[1] = FromSum(k[3] * y0 + gu);
  o[kB<Bgr>] = FromSum(k[6] * y0 + bu);
  o[Step + kR<Bgr>] = FromSum(k[0] * y1 + ru);
  o[Step + 1] = FromSum(k[3] * y1 + gu);
  o[Step + kB<Bgr>] = FromSum(k[6] * y1 + bu);
  if constexpr (Step == 4) o[3] = g.a0, o[7] = g.a1;
}

// dst may equal src: a pair is read whole before its group is written, and a group of 4 or 6 bytes
// is no longer than its 6 or 8 bytes of pixels.
template <bool Bgr, int Step, Packing P>
void ForwardRun(const Coefficients& coefficients, std::int32_t lumaOffset, unsigned char* dst, const unsigned char* src,
                std::size_t pairs) {
  const Coefficients c = coefficients;  // a local copy the compiler keeps in registers
  for (std::size_t i = 0; i < pairs; ++i) {
    WriteGroup<P>(ForwardPair<Bgr, Step>(c.data(), lumaOffset, src + i * 2 * Step), dst + i * kGroupBytes<P>);
  }
}

// dst must not equal src where the output grows: four YUYV bytes become six or eight and would
// overwrite groups not yet read.
template <bool Bgr, int Step, Packing P>
void InverseRun(const Coefficients& coefficients, std::int32_t lumaOffset, unsigned char* dst, const unsigned char* src,
                std::size_t pairs) {
  const Coefficients k = coefficients;
  for (std::size_t i = 0; i < pairs; ++i) {
    InverseGroup<Bgr, Step>(k.data(), lumaOffset, ReadGroup<P>(src + i * kGroupBytes<P>), dst + i * 2 * Step);
  }
}

// A group covers two pixels, so an odd count would leave half a group. Null buffers pass with a
// count of zero, but a bad step is refused even then.
bool Refused(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) {
  return pixels % 2 != 0 || (step != 3 && step != 4) || (pixels != 0 && (dst == nullptr || src == nullptr));
}

// The step selects an instantiation once per call, which keeps that test out of the pixel loop.
// The halving is exact because Refused has ruled out odd counts.
template <bool Bgr, Packing P>
bool Forward(const Coefficients& c, std::int32_t lumaOffset, unsigned char* dst, const unsigned char* src,
             std::uint32_t pixels, int step) {
  if (Refused(dst, src, pixels, step)) return false;
  if (step == 3) {
    ForwardRun<Bgr, 3, P>(c, lumaOffset, dst, src, pixels / 2);
  } else {
    ForwardRun<Bgr, 4, P>(c, lumaOffset, dst, src, pixels / 2);
  }
  return true;
}

template <bool Bgr, Packing P>
bool Inverse(const Coefficients& k, std::int32_t lumaOffset, unsigned char* dst, const unsigned char* src,
             std::uint32_t pixels, int step) {
  if (Refused(dst, src, pixels, step)) return false;
  if (step == 3) {
    InverseRun<Bgr, 3, P>(k, lumaOffset, dst, src, pixels / 2);
  } else {
    InverseRun<Bgr, 4, P>(k, lumaOffset, dst, src, pixels / 2);
  }
  return true;
}

// Shifts make the result independent of the machine's byte order: 0x00112233 gives 33, 22, 11, 00
// in hexadecimal.
inline void PixelBytes(std::uint32_t word, unsigned char* p) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(word >> (8 * i));
}

inline std::uint32_t WordOf(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// Pixel words in the RGB or BGR order the form names; the pair's alphas are the top bytes.
template <bool Bgr, Packing P>
void ForwardWords(const Coefficients& c, std::int32_t lumaOffset, std::uint32_t first, std::uint32_t second,
                  unsigned char* out) {
  unsigned char pixels[8];
  PixelBytes(first, pixels);
  PixelBytes(second, pixels + 4);
  WriteGroup<P>(ForwardPair<Bgr, 4>(c.data(), lumaOffset, pixels), out);
}

template <bool Bgr, Packing P>
std::uint32_t ForwardWord(const Coefficients& c, std::int32_t lumaOffset, std::uint32_t first, std::uint32_t second) {
  // Room for a YUYV or UYVY group; YUAYVA writes six bytes and must use ForwardWords directly.
  unsigned char out[4];
  ForwardWords<Bgr, P>(c, lumaOffset, first, second, out);
  return WordOf(out);
}

// The step of 4 makes InverseGroup fill the alpha bytes too, so the whole array is set before the
// words are joined.
template <bool Bgr, Packing P>
std::uint64_t InverseWord(const Coefficients& k, std::int32_t lumaOffset, const unsigned char* group) {
  unsigned char pixels[8];
  InverseGroup<Bgr, 4>(k.data(), lumaOffset, ReadGroup<P>(group), pixels);
  return std::uint64_t{WordOf(pixels)} | std::uint64_t{WordOf(pixels + 4)} << 32;
}

// For the four-byte packings; the overload above takes the six bytes of YUAYVA by pointer.
template <bool Bgr, Packing P>
std::uint64_t InverseWord(const Coefficients& k, std::int32_t lumaOffset, std::uint32_t word) {
  unsigned char group[4];
  PixelBytes(word, group);
  return InverseWord<Bgr, P>(k, lumaOffset, group);
}

}  // namespace

// ---- ColorSpaceConverter ----------------------------------------------------------------------

ColorSpaceConverter::ColorSpaceConverter(double kr, double kb, bool fullRange)
    : m_kr(kr),
      m_kb(kb),
      m_lumaOffset(fullRange ? 0 : 16),
      m_lumaRange(fullRange ? 255 : 219),
      m_chromaRange(fullRange ? 255 : 224) {
  // The order matters: both tables are scaled from the matrices, so the matrices must exist first.
  CalculateColorSpaceMatrices();
  CalculateScaledCoefficientsDir();
  CalculateScaledCoefficientsInv();
}

// Cb is (B - Y) / (2(1 - Kb)) and Cr is (R - Y) / (2(1 - Kr)), which keeps both within -0.5 to
// 0.5. For BT.601 the Cb divisor is 1.772, giving -0.1687, -0.3313 and 0.5; the row sums to zero,
// so grey has no chroma.
void ColorSpaceConverter::CalculateColorSpaceMatrices() {
  const double kg = 1.0 - m_kr - m_kb;
  double* f = m_forward.m;
  f[0] = m_kr, f[1] = kg, f[2] = m_kb;
  f[3] = -m_kr / (2.0 * (1.0 - m_kb)), f[4] = -kg / (2.0 * (1.0 - m_kb)), f[5] = 0.5;
  f[6] = 0.5, f[7] = -kg / (2.0 * (1.0 - m_kr)), f[8] = -m_kb / (2.0 * (1.0 - m_kr));
  // A singular matrix (no real colour space) leaves the inverse as it was.
  m_inverse.Invert(m_forward);
}

void ColorSpaceConverter::CalculateScaledCoefficientsDir() {
  math::Matrix3x3 scaled = m_forward;
  scaled.ScaleRow(0, (m_lumaRange * 65536.0) / 255.0);
  // In studio range the 0.5 entry becomes 28784, so pure blue gives Cb 112 + 128 = 240.
  scaled.ScaleRow(1, (m_chromaRange * 65536.0) / 255.0);
  scaled.ScaleRow(2, (m_chromaRange * 65536.0) / 255.0);
  for (std::size_t i = 0; i < m_dir.size(); ++i) m_dir[i] = ToCoefficient(scaled.m[i]);
}

// The inverse takes Y, Cb and Cr by column, so columns are scaled here where the forward table
// scales rows. The constant is 255 x 65536; divided by the studio luma range of 219 it gives
// 76309.
void ColorSpaceConverter::CalculateScaledCoefficientsInv() {
  math::Matrix3x3 scaled = m_inverse;
  scaled.ScaleCol(0, 16711680.0 / m_lumaRange);
  scaled.ScaleCol(1, 16711680.0 / m_chromaRange);
  scaled.ScaleCol(2, 16711680.0 / m_chromaRange);
  for (std::size_t i = 0; i < m_inv.size(); ++i) m_inv[i] = ToCoefficient(scaled.m[i]);
}

// The first template argument is false for R in the lowest byte and true for B. dst must hold two
// bytes per pixel.
bool ColorSpaceConverter::RGB2YUYV(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const {
  return Forward<false, Packing::YUYV>(m_dir, m_lumaOffset, dst, src, pixels, step);
}
bool ColorSpaceConverter::BGR2YUYV(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const {
  return Forward<true, Packing::YUYV>(m_dir, m_lumaOffset, dst, src, pixels, step);
}
bool ColorSpaceConverter::RGB2UYVY(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const {
  return Forward<false, Packing::UYVY>(m_dir, m_lumaOffset, dst, src, pixels, step);
}
bool ColorSpaceConverter::BGR2UYVY(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const {
  return Forward<true, Packing::UYVY>(m_dir, m_lumaOffset, dst, src, pixels, step);
}
// dst must hold three bytes per pixel, whichever step src has.
bool ColorSpaceConverter::RGB2YUAYVA(unsigned char* dst, const unsigned char* src, std::uint32_t pixels,
                                     int step) const {
  return Forward<false, Packing::YUAYVA>(m_dir, m_lumaOffset, dst, src, pixels, step);
}
bool ColorSpaceConverter::BGR2YUAYVA(unsigned char* dst, const unsigned char* src, std::uint32_t pixels,
                                     int step) const {
  return Forward<true, Packing::YUAYVA>(m_dir, m_lumaOffset, dst, src, pixels, step);
}
// Uses m_inv, and dst must hold pixels x step bytes.
bool ColorSpaceConverter::YUYV2RGB(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const {
  return Inverse<false, Packing::YUYV>(m_inv, m_lumaOffset, dst, src, pixels, step);
}
bool ColorSpaceConverter::UYVY2RGB(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const {
  return Inverse<false, Packing::UYVY>(m_inv, m_lumaOffset, dst, src, pixels, step);
}
bool ColorSpaceConverter::YUAYVA2RGB(unsigned char* dst, const unsigned char* src, std::uint32_t pixels,
                                     int step) const {
  return Inverse<false, Packing::YUAYVA>(m_inv, m_lumaOffset, dst, src, pixels, step);
}
bool ColorSpaceConverter::YUAYVA2BGR(unsigned char* dst, const unsigned char* src, std::uint32_t pixels,
                                     int step) const {
  return Inverse<true, Packing::YUAYVA>(m_inv, m_lumaOffset, dst, src, pixels, step);
}

std::uint32_t ColorSpaceConverter::RGB2YUYV(std::uint32_t first, std::uint32_t second) const {
  return ForwardWord<false, Packing::YUYV>(m_dir, m_lumaOffset, first, second);
}
std::uint32_t ColorSpaceConverter::BGR2YUYV(std::uint32_t first, std::uint32_t second) const {
  return ForwardWord<true, Packing::YUYV>(m_dir, m_lumaOffset, first, second);
}
std::uint32_t ColorSpaceConverter::RGB2UYVY(std::uint32_t first, std::uint32_t second) const {
  return ForwardWord<false, Packing::UYVY>(m_dir, m_lumaOffset, first, second);
}
std::uint32_t ColorSpaceConverter::BGR2UYVY(std::uint32_t first, std::uint32_t second) const {
  return ForwardWord<true, Packing::UYVY>(m_dir, m_lumaOffset, first, second);
}
// The caller must provide six writable bytes at dst.
void ColorSpaceConverter::RGB2YUAYVA(std::uint32_t first, std::uint32_t second, unsigned char* dst) const {
  ForwardWords<false, Packing::YUAYVA>(m_dir, m_lumaOffset, first, second, dst);
}
void ColorSpaceConverter::BGR2YUAYVA(std::uint32_t first, std::uint32_t second, unsigned char* dst) const {
  ForwardWords<true, Packing::YUAYVA>(m_dir, m_lumaOffset, first, second, dst);
}

std::uint64_t ColorSpaceConverter::YUYV2RGB(std::uint32_t word) const {
  return InverseWord<false, Packing::YUYV>(m_inv, m_lumaOffset, word);
}
std::uint64_t ColorSpaceConverter::YUYV2BGR(std::uint32_t word) const {
  return InverseWord<true, Packing::YUYV>(m_inv, m_lumaOffset, word);
}
std::uint64_t ColorSpaceConverter::UYVY2RGB(std::uint32_t word) const {
  return InverseWord<false, Packing::UYVY>(m_inv, m_lumaOffset, word);
}
std::uint64_t ColorSpaceConverter::UYVY2BGR(std::uint32_t word) const {
  return InverseWord<true, Packing::UYVY>(m_inv, m_lumaOffset, word);
}
std::uint64_t ColorSpaceConverter::YUAYVA2RGB(const unsigned char* src) const {
  return InverseWord<false, Packing::YUAYVA>(m_inv, m_lumaOffset, src);
}
std::uint64_t ColorSpaceConverter::YUAYVA2BGR(const unsigned char* src) const {
  return InverseWord<true, Packing::YUAYVA>(m_inv, m_lumaOffset, src);
}

// ---- BiColorSpaceConverter --------------------------------------------------------------------

namespace {

// Luma ranges are lengths counted from their offset (219 in studio range), while the chroma limits
// are absolute codes (16 and 240).
struct Ranges {
  std::int32_t sourceOffset, sourceLuma, targetOffset, targetLuma, chromaLow, chromaHigh;
};

// For the four-byte packings, since both buffers advance by 4 per pair. Each group is read before
// it is written, so dst may equal src.
template <Packing P>
bool Rewrite(const Coefficients& m, const Ranges& r, unsigned char* dst, const unsigned char* src,
             std::uint32_t pixels) {
  if (pixels % 2 != 0 || (pixels != 0 && (dst == nullptr || src == nullptr))) return false;
  for (std::size_t i = 0; i < pixels / 2; ++i) {
    const Group in = ReadGroup<P>(src + 4 * i);
    // Out-of-range luma is forced into the source's span: a studio Y of 5 becomes 0 and one of 250
    // becomes 219.
    const std::int32_t y0 = std::clamp(in.y0 - r.sourceOffset, 0, r.sourceLuma);
    const std::int32_t y1 = std::clamp(in.y1 - r.sourceOffset, 0, r.sourceLuma);
    const std::int32_t u = in.cb - 128, v = in.cr - 128;
    Group out{};
    // In a same-space conversion the matrix is 65536 on the diagonal and 0 elsewhere, so studio Y
    // 100 gives 84 x 65536 >> 16 = 84, and 100 again. No half is added; the shift rounds down.
    out.y0 = std::clamp((m[0] * y0 + m[1] * u + m[2] * v) >> 16, 0, r.targetLuma) + r.targetOffset;
    out.y1 = std::clamp((m[0] * y1 + m[1] * u + m[2] * v) >> 16, 0, r.targetLuma) + r.targetOffset;
    // Grey has no chroma in either space, so m[3] and m[6] round to 0 for ordinary weights, and
    // the luma of one pixel is enough for each chroma sample.
    out.cb = std::clamp(((m[3] * y0 + m[4] * u + m[5] * v) >> 16) + 128, r.chromaLow, r.chromaHigh);
    out.cr = std::clamp(((m[6] * y1 + m[7] * u + m[8] * v) >> 16) + 128, r.chromaLow, r.chromaHigh);
    WriteGroup<P>(out, dst + 4 * i);
  }
  return true;
}

// The halving truncates: studio 224 gives 112 and limits 16-240, full 255 gives 127 and limits
// 1-255.
Ranges RangesOf(const ColorSpaceConverter& target, const ColorSpaceConverter& source) {
  const std::int32_t half = target.GetChromaRange() / 2;
  return {source.GetLumaOffset(),
          source.GetLumaRange(),
          target.GetLumaOffset(),
          target.GetLumaRange(),
          128 - half,
          128 + half};
}

}  // namespace

// Keeps addresses, not copies: ranges are read through them at each conversion, while the
// coefficients are a snapshot.
BiColorSpaceConverter::BiColorSpaceConverter(const ColorSpaceConverter& target, const ColorSpaceConverter& source)
    : m_target(&target), m_source(&source) {
  CalculateScaledCoefficients();
}

// The source's inverse leads to RGB and the target's forward matrix on from there, so the factors
// cannot be swapped. Must run again if either converter's matrices change.
void BiColorSpaceConverter::CalculateScaledCoefficients() {
  math::Matrix3x3 product;
  product.Multiply(m_target->GetForwardMatrix(), m_source->GetInverseMatrix());
  // Rounded, not truncated: a colour space's forward matrix times its own inverse comes out a
  // hair below one on the diagonal, and truncation would take one code off every luma and chroma
  // value of a same-space conversion.
  for (std::size_t i = 0; i < m_coefficients.size(); ++i) {
    m_coefficients[i] = ToCoefficient(std::round(product.m[i] * 65536.0));
  }
}

bool BiColorSpaceConverter::YUYV2YUYV(unsigned char* dst, const unsigned char* src, std::uint32_t pixels) const {
  return Rewrite<Packing::YUYV>(m_coefficients, RangesOf(*m_target, *m_source), dst, src, pixels);
}

bool BiColorSpaceConverter::UYVY2UYVY(unsigned char* dst, const unsigned char* src, std::uint32_t pixels) const {
  return Rewrite<Packing::UYVY>(m_coefficients, RangesOf(*m_target, *m_source), dst, src, pixels);
}

}  // namespace image
