// Least-squares polynomial fit over equally spaced samples at the abscissae 0 .. NX-1, on a basis
// of orthonormal discrete Chebyshev (Gram) polynomials, and the fitted polynomial's evaluation.
// The direct resamplers' Chb44 engine fits a cubic through four samples with it.
#pragma once

#include <cmath>
#include <stdexcept>

namespace dsp::lsq {

// NP basis polynomials p0 .. p(NP-1) over NX abscissae; constant after construction.
template <class T, unsigned NX, unsigned NP>
class DVChebyshevApproximator {
  static_assert(NX >= 2 && NP >= 1 && NP <= NX, "the basis needs NP <= NX polynomials");

 public:
  // One basis polynomial: its recurrence factors, monomial coefficients (constant term first)
  // and values at the abscissae.
  struct DVChebyshevSingleOrt {
    double alpha = 0.0;
    double beta = 0.0;
    T coefficients[NP] = {};
    T values[NX] = {};
  };

  DVChebyshevApproximator() { _Init(); }

  // Fits a polynomial with count coefficients to samples[0 .. NX-1] and writes
  // coefficients[0 .. count-1]; throws std::invalid_argument for a count of 0 or above NP, or a
  // null pointer, before writing anything.
  void CalculateApproximation(const T* samples, T* coefficients, unsigned count) const {
    if (count == 0 || count > NP || samples == nullptr || coefficients == nullptr)
      throw std::invalid_argument("least-squares fit: bad coefficient count or pointer");
    for (unsigned j = 0; j < count; ++j) {
      const DVChebyshevSingleOrt& p = m_basis[j];
      double a = 0.0;
      for (unsigned x = 0; x < NX; ++x) a += static_cast<double>(samples[x] * p.values[x]);
      coefficients[j] = 0;
      for (unsigned i = 0; i <= j; ++i) {
        coefficients[i] =
            static_cast<T>(static_cast<double>(coefficients[i]) + a * static_cast<double>(p.coefficients[i]));
      }
    }
  }

  const DVChebyshevSingleOrt& Basis(unsigned j) const { return m_basis[j]; }

 private:
  void _Init() {
    constexpr double kN = NX;
    constexpr double kCentre = NX - 1;  // 2x - (NX-1) is the recurrence's centred abscissa
    const double p0 = 1.0 / std::sqrt(kN);
    DVChebyshevSingleOrt& b0 = m_basis[0];
    b0.coefficients[0] = static_cast<T>(p0);
    for (unsigned x = 0; x < NX; ++x) b0.values[x] = static_cast<T>(p0);
    if constexpr (NP > 1) {
      DVChebyshevSingleOrt& b1 = m_basis[1];
      const double a1 = _Alpha(1);
      b1.alpha = a1;
      b1.coefficients[0] = static_cast<T>((a1 * -kCentre) * static_cast<double>(b0.coefficients[0]));
      b1.coefficients[1] = static_cast<T>((2.0 * a1) * static_cast<double>(b0.coefficients[0]));
      for (unsigned x = 0; x < NX; ++x) {
        b1.values[x] = static_cast<T>((a1 * (2.0 * x - kCentre)) * static_cast<double>(b0.values[x]));
      }
    }
    for (unsigned j = 2; j < NP; ++j) SetPolyJ(j, m_basis[j - 1], m_basis[j - 2]);
  }

  static double _Root(unsigned j) {
    const double jj = j;
    return std::sqrt((4.0 * jj * jj - 1.0) / (static_cast<double>(NX) * NX - jj * jj));
  }
  static double _Alpha(unsigned j) { return _Root(j) / j; }

  // p_j = alpha_j (2x - (NX-1)) p_(j-1) - beta_j p_(j-2).
  void SetPolyJ(unsigned j, const DVChebyshevSingleOrt& c, const DVChebyshevSingleOrt& d) {
    constexpr double kCentre = NX - 1;
    DVChebyshevSingleOrt& p = m_basis[j];
    const double alpha = _Alpha(j);
    const double beta = (j - 1.0) * alpha / _Root(j - 1);
    p.alpha = alpha;
    p.beta = beta;
    for (unsigned x = 0; x < NX; ++x) {
      p.values[x] = static_cast<T>((alpha * (2.0 * x - kCentre)) * static_cast<double>(c.values[x]) -
                                   static_cast<double>(d.values[x]) * beta);
    }
    auto cd = [](T v) { return static_cast<double>(v); };
    p.coefficients[0] = static_cast<T>((alpha * -kCentre) * cd(c.coefficients[0]) - cd(d.coefficients[0]) * beta);
    for (unsigned i = 1; i + 1 < j; ++i) {
      p.coefficients[i] = static_cast<T>((2.0 * cd(c.coefficients[i - 1]) - kCentre * cd(c.coefficients[i])) * alpha -
                                         cd(d.coefficients[i]) * beta);
    }
    p.coefficients[j - 1] =
        static_cast<T>((2.0 * cd(c.coefficients[j - 2]) - kCentre * cd(c.coefficients[j - 1])) * alpha);
    p.coefficients[j] = static_cast<T>(2.0 * alpha * cd(c.coefficients[j - 1]));
  }

  DVChebyshevSingleOrt m_basis[NP];
};

// A polynomial fitted and evaluated in T.
template <class T>
class IApproximatingPolynom {
 public:
  virtual ~IApproximatingPolynom() = default;
  virtual void Approximate(const T* samples, unsigned count) = 0;
  virtual T GetValue(T x) const = 0;
};

template <class T, unsigned NX, unsigned NP>
class ApproximatingPolynom final : public IApproximatingPolynom<T> {
 public:
  explicit ApproximatingPolynom(const DVChebyshevApproximator<T, NX, NP>& approximator)
      : m_approximator(&approximator) {}

  // Fits with count coefficients, NP when count is 0 or above NP.
  void Approximate(const T* samples, unsigned count) override {
    m_count = (count >= 1 && count <= NP) ? count : NP;
    m_approximator->CalculateApproximation(samples, m_coefficients, m_count);
  }

  // Horner's rule in T from the highest coefficient; 0 before the first fit.
  T GetValue(T x) const override {
    if (m_count == 0) return 0;
    T v = m_coefficients[m_count - 1];
    for (unsigned i = m_count - 1; i-- > 0;) v = v * x + m_coefficients[i];
    return v;
  }

  // For callers that fit through the approximator directly into these coefficients.
  T* Coefficients() { return m_coefficients; }
  void SetCount(unsigned count) { m_count = count; }

 private:
  const DVChebyshevApproximator<T, NX, NP>* m_approximator;  // not owned
  T m_coefficients[NP] = {};
  unsigned m_count = 0;
};

}  // namespace dsp::lsq
