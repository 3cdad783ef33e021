// Records of DECT radio units and their abonents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace TolvaneCommon {

enum class DectAbonentType : std::int32_t {
  Unit = 0,
  Router = 1,
};

const std::wstring& DectAbonentTypeToStr(DectAbonentType type);
DectAbonentType StrToDectAbonentType(std::wstring_view text);  // Unit

}  // namespace TolvaneCommon
