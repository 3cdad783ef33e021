// The double that a JSON number with a fraction or an exponent stands for, correctly rounded.
#pragma once

#include <cstdint>

namespace JSON::detail {

// The number (-)intPart.fraction e(-)exponent, where the fraction has fractionDigits digits
// (its leading zeros included). Beyond the double range: an infinity, or zero.
double ComposeDouble(bool negative, uint64_t intPart, uint64_t fraction, uint32_t fractionDigits, uint64_t exponent,
                     bool exponentNegative);

}  // namespace JSON::detail
