#include "rest/GPIO.h"

#include "rest/RecordRules.h"

namespace RestApi {

const cmn::EnumConvert<GPIO::UserValue> GPIO_USER_VALUE_CONV({
    {GPIO::UserValue::Undefined, L"Undefined"},
    {GPIO::UserValue::False, L"False"},
    {GPIO::UserValue::True, L"True"},
});

GPIO::UserValue GPIO::GetUserValueFromOpt(std::optional<bool> value) {
  if (!value) return UserValue::Undefined;
  return *value ? UserValue::True : UserValue::False;
}

std::optional<bool> GPIO::GetOptFromUserValue(UserValue value) {
  if (value == UserValue::False) return false;
  if (value == UserValue::True) return true;
  return std::nullopt;
}

namespace detail {

bool GpioRecord::FromJson(const JSON::Value& in) {
  Index = Rules::Get<std::uint32_t>(in, L"Index", 0u);
  Name = Rules::Get<std::wstring>(in, L"Name");
  Value = Rules::Get<bool>(in, L"Value");
  const std::wstring userValue = Rules::Get<std::wstring>(in, L"UserValue", {});
  if (userValue.empty()) {
    UserValue.reset();
  } else {
    UserValue = GPIO_USER_VALUE_CONV.ToType(userValue, GPIO::UserValue::False);
  }
  return true;
}

void GpioRecord::ToJson(JSON::Value& out) const {
  out[L"Index"] = Index;
  Rules::PutOpt(out, L"Name", Name);
  Rules::PutOpt(out, L"Value", Value);
  Rules::PutOptText(out, L"UserValue", UserValue, [](GPIO::UserValue v) { return GPIO_USER_VALUE_CONV.ToStr(v); });
}

}  // namespace detail

}  // namespace RestApi
