// The JSON text writer: compact text of a value, with an explicit stack so that values of any
// depth are written without deep recursion.
#include "base/json/JsonWriter.h"

#include <cmath>
#include <cwchar>
#include <vector>

#include "base/FloatConv.h"
#include "base/intconv.h"
#include "base/json/JsonValue.h"

namespace JSON {
namespace {

constexpr const char* kUndefined = "JSON value undefined: cannot generate text representation";
constexpr const char* kNotFinite = "JSON value not finite (NaN or infinity): cannot generate text representation";

// Elements (by their low 16 bits, below 0x80) written as escapes; 0 where the element passes.
constexpr char kShortEscape[128] = {
    'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'b', 't', 'n', 'u', 'f', 'r', 'u', 'u',  //
    'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u',  //
    0,   0,   '"', 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   '/',  //
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,    //
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,    //
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   '\\', 0,  0,   0,    //
};

// Elements above U+FFFF can only come from the program itself: they pass unchanged, so that a
// character beyond the 16-bit range reaches UTF-8 as one sequence.
inline char EscapeOf(wchar_t element) {
  const auto c = static_cast<uint32_t>(element);
  return c < 0x60 ? kShortEscape[c] : 0;
}

void PutEscape(std::wstring& out, wchar_t element, char escape) {
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  if (escape == 'u') {
    const auto c = static_cast<unsigned>(element);
    const wchar_t seq[6] = {L'\\', L'u', L'0', L'0', kHex[c >> 4], kHex[c & 15]};
    out.append(seq, 6);
  } else {
    const wchar_t seq[2] = {L'\\', static_cast<wchar_t>(escape)};
    out.append(seq, 2);
  }
}

void PutInt(std::wstring& out, int64_t v) {
  wchar_t buf[32];
  out.append(cmn::int2ch(static_cast<long>(v), buf));
}

void PutDouble(std::wstring& out, double v) {
  if (!std::isfinite(v)) throw Exception(kNotFinite);
  wchar_t buf[128];
  out.append(cmn::float2ch(v, buf));
}

}  // namespace

std::wstring& PutJsonString(std::wstring& out, const std::wstring& text) {
  out.push_back(L'"');
  const wchar_t* run = text.data();
  const wchar_t* const end = run + text.size();
  for (const wchar_t* p = run; p != end; ++p) {
    const char escape = EscapeOf(*p);
    if (escape == 0) continue;
    out.append(run, p);
    PutEscape(out, *p, escape);
    run = p + 1;
  }
  out.append(run, end);
  out.push_back(L'"');
  return out;
}

std::wstring PutJsonString(const std::wstring& text) {
  std::wstring out;
  out.reserve(text.size() + 2);
  return PutJsonString(out, text);
}

std::wstring Value::GetString() const {
  std::wstring out;
  GetString(out);
  return out;
}

std::wstring& Value::GetString(std::wstring& out) const {
  // One open container: the next member or element to write.
  struct Frame {
    const Value* container;
    size_t next;
  };
  std::vector<Frame> open;

  // Writes a scalar whole, or the opening of a container (which is then left open).
  auto put = [&out, &open](const Value& v) {
    switch (v.kind_) {
      case Type_Literal:
        switch (v.literal_) {
          case Literal_Null:
            out.append(L"null", 4);
            return;
          case Literal_False:
            out.append(L"false", 5);
            return;
          case Literal_True:
            out.append(L"true", 4);
            return;
          default:
            throw Exception(kUndefined);
        }
      case Type_Int:
        PutInt(out, v.int_);
        return;
      case Type_Double:
        PutDouble(out, v.dbl_);
        return;
      case Type_String:
        PutJsonString(out, v.str_);
        return;
      case Type_Object:
        out.push_back(L'{');
        open.push_back({&v, 0});
        return;
      case Type_Array:
        out.push_back(L'[');
        open.push_back({&v, 0});
        return;
      default:
        throw Exception(kUndefined);
    }
  };

  put(*this);
  while (!open.empty()) {
    Frame& top = open.back();
    const Value& c = *top.container;
    const size_t i = top.next++;
    if (c.kind_ == Type_Object) {
      if (i == c.obj_.size()) {
        out.push_back(L'}');
        open.pop_back();
        continue;
      }
      if (i != 0) out.push_back(L',');
      const Member& member = *c.obj_[i];
      PutJsonString(out, member.name);
      out.push_back(L':');
      put(member.value);  // may grow `open`: `top` is not used after this
    } else {
      if (i == c.arr_.size()) {
        out.push_back(L']');
        open.pop_back();
        continue;
      }
      if (i != 0) out.push_back(L',');
      put(c.arr_[i]);
    }
  }
  return out;
}

}  // namespace JSON
