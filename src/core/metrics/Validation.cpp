/*
 * Maps validation marks to their names and back through one shared table, so both directions agree
 * on the spelling.
 */
#include "core/metrics/Validation.h"

#include "base/EnumConvert.h"

namespace metrics {

namespace {

const cmn::EnumConvert<Validation>& Names() {
  // Built on the first call and then kept; the language makes this initialisation thread-safe.
  static const cmn::EnumConvert<Validation> names(std::map<Validation, std::wstring>{
      {Validation::Ok, L"Ok"}, {Validation::Warning, L"Warning"}, {Validation::Error, L"Error"}});
  return names;
}

}  // namespace

std::wstring MetricsValidationToStr(Validation v) { return Names().ToStr(v); }

Validation StrToMetricsValidation(const std::wstring& text) { return Names().ToType(text, Validation::Ok); }

}  // namespace metrics
