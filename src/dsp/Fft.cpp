/*
 * Computes discrete Fourier transforms in place on separate real and imaginary vectors, and
 * circular convolutions built on them. Power-of-two lengths use radix-2 butterflies; other lengths
 * are rewritten by Bluestein's method as a convolution of power-of-two length, so the mutual calls
 * between transform and convolve end in the radix-2 code. Transforms are unscaled in both
 * directions, and only convolve divides by the length.
 */
#include "dsp/Fft.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace dsp::fft {

namespace {

void CheckSameLength(std::size_t a, std::size_t b) {
  if (a != b) throw std::invalid_argument("Mismatched lengths");
}

// Reverses the low bits of x: with 3 bits, 3 (011) becomes 6 (110).
std::size_t ReverseBits(std::size_t x, unsigned bits) {
  std::size_t r = 0;
  for (unsigned i = 0; i < bits; ++i, x >>= 1) r = (r << 1) | (x & 1u);
  return r;
}

}  // namespace

void transform(std::vector<double>& real, std::vector<double>& imag) {
  CheckSameLength(real.size(), imag.size());
  const std::size_t n = real.size();
  // Zero would pass the power-of-two test below, and transformRadix2 throws for it.
  if (n == 0) return;
  if ((n & (n - 1)) == 0) {
    transformRadix2(real, imag);
  } else {
    transformBluestein(real, imag);
  }
}

// Swapping the real and imaginary parts turns the forward transform into the inverse. Forward
// followed by inverse multiplies the data by n.
void inverseTransform(std::vector<double>& real, std::vector<double>& imag) { transform(imag, real); }

void transformRadix2(std::vector<double>& real, std::vector<double>& imag) {
  CheckSameLength(real.size(), imag.size());
  const std::size_t n = real.size();
  unsigned levels = 0;
  for (std::size_t t = n; t > 1; t >>= 1) ++levels;
  // levels is log2 of n rounded down, so n = 6 gives 2, and 4 != 6 throws.
  if (n == 0 || (std::size_t{1} << levels) != n) throw std::domain_error("Length is not a power of 2");
  if (n == 1) return;

  std::vector<double> cosTable(n / 2);
  std::vector<double> sinTable(n / 2);
  for (std::size_t i = 0; i < n / 2; ++i) {
    const double angle = (static_cast<double>(i) * 6.283185307179586) / static_cast<double>(n);
    cosTable[i] = std::cos(angle);
    sinTable[i] = std::sin(angle);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = ReverseBits(i, levels);
    // Swapping only when j > i exchanges each pair once; without the test the second visit would
    // undo it.
    if (j > i) {
      std::swap(real[i], real[j]);
      std::swap(imag[i], imag[j]);
    }
  }
  for (std::size_t size = 2;; size *= 2) {
    const std::size_t half = size / 2;
    // One table serves all passes: for n = 8 and size = 4 the step is 2, using entries 0 and 2.
    const std::size_t step = n / size;
    for (std::size_t s = 0; s < n; s += size) {
      for (std::size_t j = s, k = 0; j < s + half; ++j, k += step) {
        const std::size_t l = j + half;
        const double tpre = real[l] * cosTable[k] + imag[l] * sinTable[k];
        const double tpim = imag[l] * cosTable[k] - real[l] * sinTable[k];
        // Element l must be written first, since it needs the old value of element j.
        real[l] = real[j] - tpre;
        imag[l] = imag[j] - tpim;
        real[j] += tpre;
        imag[j] += tpim;
      }
    }
    if (size == n) break;
  }
}

void transformBluestein(std::vector<double>& real, std::vector<double>& imag) {
  CheckSameLength(real.size(), imag.size());
  const std::size_t n = real.size();
  // This bound keeps m at 2^63 or less, so the doublings cannot overflow a 64-bit size.
  if (n >= (std::size_t{1} << 62)) throw std::length_error("Vector too large");
  // m ends as twice the smallest power of two above n, for example 16 for n = 5. That leaves room
  // for the 2n - 1 distinct chirp positions without wrap-around.
  std::size_t m = 1;
  while (m <= n) m *= 2;
  m *= 2;

  std::vector<double> cosTable(n);
  std::vector<double> sinTable(n);
  for (std::size_t i = 0; i < n; ++i) {
    // i^2 mod 2n before the conversion keeps the angle below 2 pi for large n.
    const std::uint64_t t =
        static_cast<std::uint64_t>((static_cast<unsigned __int128>(i) * i) % (static_cast<unsigned __int128>(n) * 2));
    const double angle = (static_cast<double>(t) * 3.141592653589793) / static_cast<double>(n);
    cosTable[i] = std::cos(angle);
    sinTable[i] = std::sin(angle);
  }

  std::vector<double> areal(m), aimag(m);
  for (std::size_t i = 0; i < n; ++i) {
    areal[i] = real[i] * cosTable[i] + imag[i] * sinTable[i];
    aimag[i] = imag[i] * cosTable[i] - real[i] * sinTable[i];
  }
  std::vector<double> breal(m), bimag(m);
  if (n != 0) {
    breal[0] = cosTable[0];
    bimag[0] = sinTable[0];
  }
  // The chirp is symmetric, and negative indices wrap to the end: for n = 5 and m = 16, entries 1
  // to 4 are mirrored at 15 to 12.
  for (std::size_t i = 1; i < n; ++i) {
    breal[i] = breal[m - i] = cosTable[i];
    bimag[i] = bimag[m - i] = sinTable[i];
  }
  std::vector<double> creal(m), cimag(m);
  convolve(areal, aimag, breal, bimag, creal, cimag);
  for (std::size_t i = 0; i < n; ++i) {
    real[i] = creal[i] * cosTable[i] + cimag[i] * sinTable[i];
    imag[i] = cimag[i] * cosTable[i] - creal[i] * sinTable[i];
  }
}

// Works on copies, so the inputs survive. The outputs must already have the input length.
void convolve(const std::vector<double>& xreal, const std::vector<double>& ximag, const std::vector<double>& yreal,
              const std::vector<double>& yimag, std::vector<double>& outreal, std::vector<double>& outimag) {
  const std::size_t n = xreal.size();
  for (std::size_t size : {ximag.size(), yreal.size(), yimag.size(), outreal.size(), outimag.size()})
    CheckSameLength(n, size);
  std::vector<double> xr(xreal), xi(ximag), yr(yreal), yi(yimag);
  transform(xr, xi);
  transform(yr, yi);
  for (std::size_t i = 0; i < n; ++i) {
    // temp holds the new real part because the next line still needs the old xr[i].
    const double temp = xr[i] * yr[i] - xi[i] * yi[i];
    xi[i] = xi[i] * yr[i] + xr[i] * yi[i];
    xr[i] = temp;
  }
  inverseTransform(xr, xi);
  const double scale = static_cast<double>(n);
  for (std::size_t i = 0; i < n; ++i) {
    outreal[i] = xr[i] / scale;
    outimag[i] = xi[i] / scale;
  }
}

void convolve(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& out) {
  const std::size_t n = x.size();
  CheckSameLength(n, y.size());
  CheckSameLength(n, out.size());
  // Real inputs get zero imaginary parts, and the imaginary result goes to scratch and is
  // discarded.
  const std::vector<double> zeros(n);
  std::vector<double> scratch(n);
  convolve(x, zeros, y, zeros, out, scratch);
}

}  // namespace dsp::fft
