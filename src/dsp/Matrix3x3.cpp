/*
 * Writes 3x3 matrix and column arithmetic out directly on nine doubles, with element (r, c) at
 * index 3r + c. Multiply and Invert build their result from other objects, while the scaling and
 * transposing methods rewrite the object in place. Nothing is cached between calls, so no method
 * depends on an earlier one.
 */
#include "dsp/Matrix3x3.h"

#include <utility>

namespace math {

void Matrix3x3::Clear() {
  for (double& e : m) e = 0.0;
}

void Matrix3x3::SetToI() {
  Clear();
  m[0] = m[4] = m[8] = 1.0;
}

double Matrix3x3::Determinant() const {
  const double* a = m;
  return ((a[4] * a[8] - a[7] * a[5]) * a[0] - (a[8] * a[3] - a[5] * a[6]) * a[1]) + (a[7] * a[3] - a[4] * a[6]) * a[2];
}

// The two remaining rows and columns are taken in ascending order, e.g. row 1 leaves r1 = 0 and r2
// = 2, so the sign depends only on the parity of row + column.
double Matrix3x3::A(unsigned row, unsigned column) const {
  if (row > 2 || column > 2) return 0.0;
  const unsigned r1 = row == 0 ? 1 : 0, r2 = row == 2 ? 1 : 2;
  const unsigned c1 = column == 0 ? 1 : 0, c2 = column == 2 ? 1 : 2;
  const double minor = At(r1, c1) * At(r2, c2) - At(r1, c2) * At(r2, c1);
  return (row + column) % 2 != 0 ? -minor : minor;
}

void Matrix3x3::Multiply(const Matrix3x3& a, const Matrix3x3& b) {
  for (unsigned i = 0; i < 3; ++i) {
    for (unsigned j = 0; j < 3; ++j) {
      // The element is cleared before the operands are read, which would destroy an operand
      // sharing this storage.
      double& e = At(i, j);
      e = 0.0;
      for (unsigned k = 0; k < 3; ++k) e += a.At(i, k) * b.At(k, j);
    }
  }
}

bool Matrix3x3::Invert(const Matrix3x3& src) {
  const double* a = src.m;
  const double det =
      ((a[0] * (a[4] * a[8] - a[7] * a[5])) - (a[8] * a[3] - a[5] * a[6]) * a[1]) + (a[3] * a[7] - a[6] * a[4]) * a[2];
  if (det == 0.0) return false;
  // Each element is the cofactor of the transposed position over the determinant: m[1] comes from
  // the cofactor of (1, 0). m[0] is replaced before a[0] is read again for m[4], hence the
  // separate source.
  m[0] = (a[4] * a[8] - a[7] * a[5]) / det;
  m[1] = -(a[1] * a[8] - a[7] * a[2]) / det;
  m[2] = (a[1] * a[5] - a[4] * a[2]) / det;
  m[3] = -(a[3] * a[8] - a[5] * a[6]) / det;
  m[4] = (a[8] * a[0] - a[6] * a[2]) / det;
  m[5] = -(a[5] * a[0] - a[2] * a[3]) / det;
  m[6] = (a[3] * a[7] - a[4] * a[6]) / det;
  m[7] = -(a[7] * a[0] - a[6] * a[1]) / det;
  m[8] = (a[0] * a[4] - a[3] * a[1]) / det;
  return true;
}

void Matrix3x3::Scale(double factor) {
  for (double& e : m) e *= factor;
}

void Matrix3x3::Transpose() {
  std::swap(m[1], m[3]);
  std::swap(m[2], m[6]);
  std::swap(m[5], m[7]);
}

void Matrix3x3::ScaleRow(unsigned row, double factor) {
  if (row > 2) return;
  for (unsigned c = 0; c < 3; ++c) At(row, c) *= factor;
}

void Matrix3x3::ScaleCol(unsigned column, double factor) {
  if (column > 2) return;
  for (unsigned r = 0; r < 3; ++r) At(r, column) *= factor;
}

void Column3::Clear() { v[0] = v[1] = v[2] = 0.0; }

void Column3::Multiply(const Matrix3x3& matrix, const Column3& c) {
  for (unsigned i = 0; i < 3; ++i) {
    v[i] = 0.0;
    for (unsigned k = 0; k < 3; ++k) v[i] += matrix.At(i, k) * c.v[k];
  }
}

void Column3::Scale(double factor) {
  for (double& e : v) e *= factor;
}

}  // namespace math
