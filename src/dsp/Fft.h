// Discrete Fourier transform of a complex sequence of any length, held as separate real and
// imaginary vectors and transformed in place: radix-2 for powers of two, Bluestein's chirp-z
// otherwise. Forward sign e^(-2 pi i t k / n); the inverse is unscaled; the convolutions divide.
// Length errors throw before any argument is touched.
#pragma once

#include <vector>

namespace dsp::fft {

void transform(std::vector<double>& real, std::vector<double>& imag);
void inverseTransform(std::vector<double>& real, std::vector<double>& imag);
// std::domain_error "Length is not a power of 2" for other lengths, 0 included.
void transformRadix2(std::vector<double>& real, std::vector<double>& imag);
// std::length_error "Vector too large" from 2^62 on.
void transformBluestein(std::vector<double>& real, std::vector<double>& imag);
// Cyclic convolutions; the outputs are sized by the caller. std::invalid_argument
// "Mismatched lengths" whenever lengths differ.
void convolve(const std::vector<double>& xreal, const std::vector<double>& ximag, const std::vector<double>& yreal,
              const std::vector<double>& yimag, std::vector<double>& outreal, std::vector<double>& outimag);
void convolve(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& out);

}  // namespace dsp::fft
