#include "session/SessionMsgBase.h"

#include <cfloat>
#include <cmath>

namespace Network::Tolvane {

namespace {

template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace

ErrInfo EasySerializableMsgBase::Serialize(JSON::Value& json) const {
  ErrInfo err = JsonMsg::Serialize(json);
  if (!err.IsOk()) return err;
  for (const auto& field : m_fields) {
    const auto& ref = field.second;
    JSON::Value& member = json[std::wstring_view(field.first)];
    std::visit(Overload{[&](std::wstring* text) { member = *text; },
                        [&](std::uint8_t* v) { member = static_cast<unsigned int>(*v); },
                        [&](std::uint16_t* v) { member = static_cast<unsigned int>(*v); },
                        [&](std::uint32_t* v) { member = static_cast<unsigned int>(*v); },
                        [&](IntOrFloat* v) {
                          if (const auto* i = std::get_if<std::int32_t>(v)) member = static_cast<int>(*i);
                          else member = static_cast<double>(std::get<float>(*v));
                        }},
               ref);
  }
  return err;
}

ErrInfo EasySerializableMsgBase::Deserialize(const JSON::Value& json) {
  ErrInfo err = JsonMsg::Deserialize(json);
  if (!err.IsOk()) return err;
  for (const auto& field : m_fields) {
    // A named variable, not a structured binding: lambdas may capture it.
    const auto& key = field.first;
    const auto& ref = field.second;
    std::visit(Overload{[&](std::wstring* text) { *text = ReadText(json, key); },
                        [&](std::uint8_t* v) { *v = static_cast<std::uint8_t>(ReadU32(json, key) & 0xFFu); },
                        [&](std::uint16_t* v) { *v = static_cast<std::uint16_t>(ReadU32(json, key) & 0xFFFFu); },
                        [&](std::uint32_t* v) { *v = ReadU32(json, key); },
                        [&](IntOrFloat* v) {
                          // Other kinds, and integers outside the signed 32-bit range, keep the member.
                          const JSON::Value* member = json.FindEx(key).second;
                          if (member == nullptr) return;
                          if (member->Type() == JSON::Type_Int) {
                            const long whole = static_cast<long>(*member);
                            if (whole >= INT32_MIN && whole <= INT32_MAX) *v = static_cast<std::int32_t>(whole);
                          } else if (member->Type() == JSON::Type_Double) {
                            // One beyond float's range could not be written back: it keeps the member.
                            const double number = static_cast<double>(*member);
                            if (std::isfinite(number) && std::fabs(number) <= FLT_MAX) *v = static_cast<float>(number);
                          }
                        }},
               ref);
  }
  return err;
}

std::wstring NameJ(const wchar_t* prefix, std::uint64_t index) {
  return std::wstring(prefix) + std::to_wstring(static_cast<std::uint32_t>(index));
}

std::uint32_t ReadU32(const JSON::Value& json, std::wstring_view key, std::uint32_t def) {
  return json.TryGet<std::uint32_t>(key, def);
}

std::int32_t ReadI32(const JSON::Value& json, std::wstring_view key, std::int32_t def) {
  return json.TryGet<std::int32_t>(key, def);
}

std::wstring ReadText(const JSON::Value& json, std::wstring_view key) {
  return json.TryGet<std::wstring>(key, std::wstring());
}

}  // namespace Network::Tolvane
