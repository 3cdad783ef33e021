#include "intercom/DectRecords.h"

#include "base/EnumConvert.h"

namespace TolvaneCommon {

namespace {

const cmn::EnumConvert<DectAbonentType>& AbonentTypeConv() {
  static const cmn::EnumConvert<DectAbonentType> t({{DectAbonentType::Unit, L"Unit"}, {DectAbonentType::Router, L"Router"}});
  return t;
}

}  // namespace

const std::wstring& DectAbonentTypeToStr(DectAbonentType type) { return AbonentTypeConv().ToStr(type); }

DectAbonentType StrToDectAbonentType(std::wstring_view text) { return AbonentTypeConv().ToType(text, DectAbonentType::Unit); }

}  // namespace TolvaneCommon
