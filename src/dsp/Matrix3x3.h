// 3x3 matrices and three-element columns of doubles with the few operations colour-space
// conversion needs. Results of Multiply and Invert must be objects other than their operands.
#pragma once

namespace math {

class Matrix3x3 {
 public:
  void Clear();
  void SetToI();
  double Determinant() const;
  // The cofactor of (row, column); 0 for a row or column above 2.
  double A(unsigned row, unsigned column) const;
  void Multiply(const Matrix3x3& a, const Matrix3x3& b);  // this = a b
  // False (this untouched) when the determinant of m is exactly 0.
  bool Invert(const Matrix3x3& m);
  void Scale(double factor);
  void Transpose();
  // Rows or columns above 2 are left alone.
  void ScaleRow(unsigned row, double factor);
  void ScaleCol(unsigned column, double factor);

  double& At(unsigned row, unsigned column) { return m[3 * row + column]; }
  double At(unsigned row, unsigned column) const { return m[3 * row + column]; }

  double m[9] = {};  // row-major
};

class Column3 {
 public:
  void Clear();
  void Multiply(const Matrix3x3& matrix, const Column3& v);  // this = matrix v
  void Scale(double factor);

  double& operator[](unsigned i) { return v[i]; }
  double operator[](unsigned i) const { return v[i]; }

  double v[3] = {};
};

}  // namespace math
