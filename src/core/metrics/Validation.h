// The quality mark of a metric value and its names.
#pragma once

#include <string>

namespace metrics {

enum class Validation : int { Ok = 0, Warning = 1, Error = 2 };

// "Ok", "Warning", "Error"; the empty text for any other value.
std::wstring MetricsValidationToStr(Validation v);
// Exact, case-sensitive; Ok for any text that is no name.
Validation StrToMetricsValidation(const std::wstring& text);

}  // namespace metrics
