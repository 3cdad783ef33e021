// The subtype of an intercom connection: none, multi-abonent, multi-abonent referring to another
// connection, selector, or trunk proxy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace TolvaneCommon {

enum class EIntercomConnectionSubtype : std::int32_t {
  None = 0,
  Multiabonent = 1,
  MultiabonentReferenced = 2,
  Selector = 3,
  Proxy = 4,
};

const std::wstring& EIntercomConnectionSubtypeToStr(EIntercomConnectionSubtype subtype);
EIntercomConnectionSubtype EIntercomConnectionSubtypeFromstr(std::wstring_view text);  // None

}  // namespace TolvaneCommon
