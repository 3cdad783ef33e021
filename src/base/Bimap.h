// Two-way maps between two types with a default for each direction: Bimap (defaults given at
// construction) and StrictBimap (between two enumerations; the owner sets the defaults).
#pragma once

#include <map>
#include <type_traits>

namespace cmn {

template <class A, class B>
class Bimap {
 public:
  Bimap(const std::map<A, B>& forward, A defaultA, B defaultB)
      : forward_(forward), defaultA_(defaultA), defaultB_(defaultB) {
    for (const auto& [a, b] : forward_) backward_.insert_or_assign(b, a);
  }

  // The B of an A; the default B when the A has none.
  const B& Forward(const A& a) const {
    const auto it = forward_.find(a);
    return it == forward_.end() ? defaultB_ : it->second;
  }

  // The A of a B; the default A when the B has none. Of several A with one B, the highest.
  const A& Backward(const B& b) const {
    const auto it = backward_.find(b);
    return it == backward_.end() ? defaultA_ : it->second;
  }

 protected:
  std::map<A, B> forward_;
  std::map<B, A> backward_;
  A defaultA_;
  B defaultB_;
};

template <class A, class B>
class StrictBimap : public Bimap<A, B> {
  static_assert(std::is_enum_v<A> && std::is_enum_v<B>, "StrictBimap maps one enumeration onto another");

 public:
  // The defaults start as the zero value of each enumeration.
  explicit StrictBimap(const std::map<A, B>& forward) : Bimap<A, B>(forward, A{}, B{}) {}

  void SetDefaultA(A a) { this->defaultA_ = a; }
  void SetDefaultB(B b) { this->defaultB_ = b; }
};

}  // namespace cmn
