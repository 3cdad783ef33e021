// Conversion of 8-bit RGB or BGR pixels to and from packed 4:2:2 Y'CbCr (YUYV, UYVY and YUAYVA,
// which is 4:2:2 with one alpha byte per pixel) in 16.16 fixed point, for one colour space given
// by its luma weights Kr and Kb and its range (full, or studio: luma 16-235, chroma 16-240); and
// conversion of packed 4:2:2 words from one colour space to another.
//
// Buffer forms count pixels (an even number) and take a pixel step of 3 or 4 bytes on the RGB
// side; anything else is refused with false and nothing written. With a step of 4 the fourth
// byte is alpha: read by the YUAYVA forward forms, written by every inverse form (255 where the
// source has none). Single-word forms take pixel words with R (or B for the BGR forms) in the
// lowest byte and answer YUYV words Y0, Cb, Y1, Cr (UYVY: Cb, Y0, Cr, Y1) from the lowest byte
// up; two pixels come back as one 64-bit value, the first in the low half. Conversions are const
// and may run on any number of threads at once.
#pragma once

#include <array>
#include <cstdint>

#include "dsp/Matrix3x3.h"

namespace image {

class ColorSpaceConverter {
 public:
  using Coefficients = std::array<std::int32_t, 9>;  // row-major

  ColorSpaceConverter(double kr, double kb, bool fullRange);

  // Rebuild the matrices from Kr and Kb, and the fixed-point coefficients from the matrices.
  void CalculateColorSpaceMatrices();
  void CalculateScaledCoefficientsDir();
  void CalculateScaledCoefficientsInv();

  // ---- buffer forms: destination, source, pixel count, RGB pixel step ------------------------

  bool RGB2YUYV(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const;
  bool BGR2YUYV(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const;
  bool RGB2UYVY(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const;
  bool BGR2UYVY(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const;
  // Alpha from the fourth byte with a step of 4, 255 with a step of 3.
  bool RGB2YUAYVA(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const;
  bool BGR2YUAYVA(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const;
  // The step is the destination's bytes per pixel.
  bool YUYV2RGB(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const;
  bool UYVY2RGB(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const;
  bool YUAYVA2RGB(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const;
  bool YUAYVA2BGR(unsigned char* dst, const unsigned char* src, std::uint32_t pixels, int step) const;

  // ---- single forms: one pair of pixels -----------------------------------------------------

  std::uint32_t RGB2YUYV(std::uint32_t first, std::uint32_t second) const;
  std::uint32_t BGR2YUYV(std::uint32_t first, std::uint32_t second) const;
  std::uint32_t RGB2UYVY(std::uint32_t first, std::uint32_t second) const;
  std::uint32_t BGR2UYVY(std::uint32_t first, std::uint32_t second) const;
  // Six bytes Y0, Cb, A0, Y1, Cr, A1; the alphas are the top bytes of the pixel words.
  void RGB2YUAYVA(std::uint32_t first, std::uint32_t second, unsigned char* dst) const;
  void BGR2YUAYVA(std::uint32_t first, std::uint32_t second, unsigned char* dst) const;
  // Two pixel words with alpha 255.
  std::uint64_t YUYV2RGB(std::uint32_t word) const;
  std::uint64_t YUYV2BGR(std::uint32_t word) const;
  std::uint64_t UYVY2RGB(std::uint32_t word) const;
  std::uint64_t UYVY2BGR(std::uint32_t word) const;
  // Two pixel words with the alphas of the six bytes.
  std::uint64_t YUAYVA2RGB(const unsigned char* src) const;
  std::uint64_t YUAYVA2BGR(const unsigned char* src) const;

  double GetKr() const { return m_kr; }
  double GetKb() const { return m_kb; }
  std::int32_t GetLumaOffset() const { return m_lumaOffset; }
  std::int32_t GetLumaRange() const { return m_lumaRange; }
  std::int32_t GetChromaRange() const { return m_chromaRange; }
  // Rows Y, Cb, Cr by columns R, G, B, for components in 0-1 (chroma -0.5 to 0.5); the inverse.
  const math::Matrix3x3& GetForwardMatrix() const { return m_forward; }
  const math::Matrix3x3& GetInverseMatrix() const { return m_inverse; }
  const Coefficients& GetForwardCoefficients() const { return m_dir; }
  const Coefficients& GetInverseCoefficients() const { return m_inv; }

 private:
  double m_kr;
  double m_kb;
  std::int32_t m_lumaOffset;
  std::int32_t m_lumaRange;
  std::int32_t m_chromaRange;
  math::Matrix3x3 m_forward;
  math::Matrix3x3 m_inverse;
  Coefficients m_dir{};
  Coefficients m_inv{};
};

// Packed 4:2:2 words of one colour space into another. Both converters must outlive this one.
// Values keep the input's code units: converting between ranges clamps to the target's ranges
// without rescaling.
class BiColorSpaceConverter {
 public:
  BiColorSpaceConverter(const ColorSpaceConverter& target, const ColorSpaceConverter& source);

  void CalculateScaledCoefficients();

  bool YUYV2YUYV(unsigned char* dst, const unsigned char* src, std::uint32_t pixels) const;
  bool UYVY2UYVY(unsigned char* dst, const unsigned char* src, std::uint32_t pixels) const;

  const ColorSpaceConverter::Coefficients& GetCoefficients() const { return m_coefficients; }

 private:
  const ColorSpaceConverter* m_target;
  const ColorSpaceConverter* m_source;
  ColorSpaceConverter::Coefficients m_coefficients{};
};

}  // namespace image
