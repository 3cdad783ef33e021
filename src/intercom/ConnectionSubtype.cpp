#include "intercom/ConnectionSubtype.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

const cmn::EnumConvert<EIntercomConnectionSubtype>& SubtypeConv() {
  using S = EIntercomConnectionSubtype;
  static const cmn::EnumConvert<EIntercomConnectionSubtype> t({{S::None, L"None"},
                                                               {S::Multiabonent, L"Multiabonent"},
                                                               {S::MultiabonentReferenced, L"MultiabonentReferenced"},
                                                               {S::Selector, L"Selector"},
                                                               {S::Proxy, L"Proxy"}});
  return t;
}

}  // namespace

const std::wstring& EIntercomConnectionSubtypeToStr(EIntercomConnectionSubtype subtype) {
  return SubtypeConv().ToStr(subtype);
}

EIntercomConnectionSubtype EIntercomConnectionSubtypeFromstr(std::wstring_view text) {
  return SubtypeConv().ToType(text, EIntercomConnectionSubtype::None);
}

}  // namespace TolvaneCommon
