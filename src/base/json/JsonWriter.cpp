// The JSON text writer: compact text of a value, with an explicit stack so that values of any
// depth are written without deep recursion.
#include "base/json/JsonWriter.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "base/AsciiBlocks.h"
#include "base/FloatConv.h"
#include "base/intconv.h"
#include "base/json/JsonCodePoint.h"
#include "base/json/JsonMemberTable.h"
#include "base/json/JsonSmallStack.h"
#include "base/json/JsonValue.h"

namespace JSON {
namespace {

constexpr const char* kUndefined = "JSON value undefined: cannot generate text representation";
constexpr const char* kNotFinite = "JSON value not finite (NaN or infinity): cannot generate text representation";

// Elements below 0x60 written as escapes: the letter after the backslash, 'u' for \u00XX.
constexpr char kEscape[0x60] = {
    'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'b', 't', 'n', 'u', 'f',  'r', 'u', 'u',  //
    'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u', 'u',  'u', 'u', 'u',  //
    0,   0,   '"', 0,   0,   0,   0,   0,   0,   0,   0,   0,   0,    0,   0,   '/',  //
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,    0,   0,   0,    //
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,    0,   0,   0,    //
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   '\\', 0,   0,   0,    //
};

// Elements above U+FFFF can only come from the program itself: they pass unchanged, so that a
// character beyond the 16-bit range reaches UTF-8 as one sequence.
inline char EscapeOf(wchar_t element) {
  const auto c = static_cast<uint32_t>(element);
  return c < 0x60 ? kEscape[c] : 0;
}

// Index of the first element from `i` that needs an escape, or n.
size_t NextEscape(const wchar_t* s, size_t i, size_t n) {
  static_assert(sizeof(wchar_t) == 4);
  const __m128i bias = _mm_set1_epi32(static_cast<int>(0x80000000u));
  const __m128i control = _mm_set1_epi32(static_cast<int>(0x80000020u));
  const __m128i quote = _mm_set1_epi32('"');
  const __m128i backslash = _mm_set1_epi32('\\');
  const __m128i solidus = _mm_set1_epi32('/');
  for (; i + 4 <= n; i += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i below = _mm_cmplt_epi32(_mm_xor_si128(v, bias), control);  // unsigned v < 0x20
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(v, quote), _mm_cmpeq_epi32(v, backslash)),
                                         _mm_cmpeq_epi32(v, solidus));
    const int mask = _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(below, special)));
    if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
  for (; i < n; ++i)
    if (EscapeOf(s[i]) != 0) return i;
  return n;
}

// Collects the text in blocks (the first on the stack) and appends it to the target string in
// one piece, so that a long text is not copied over and over while it grows. Wide text, or UTF-8.
template <class Char>
class TextOut {
 public:
  using Traits = std::char_traits<Char>;

  TextOut() : begin_(local_), cur_(local_), end_(local_ + kLocal) {}
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  // Room for n more elements; the pointer is valid until the next call.
  Char* Room(size_t n) {
    if (static_cast<size_t>(end_ - cur_) < n) NewBlock(n);
    return cur_;
  }
  void Done(Char* end) { cur_ = end; }

  void Put(char ch) {
    *Room(1) = static_cast<Char>(ch);
    ++cur_;
  }
  void Put(const Char* text, size_t n) {
    Traits::copy(Room(n), text, n);
    cur_ += n;
  }
  // ASCII text of n characters.
  void PutAscii(const char* text, size_t n) {
    Char* p = Room(n);
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<Char>(text[i]);
    cur_ = p + n;
  }

  // Appends everything written so far to `target` and starts over.
  void FlushTo(std::basic_string<Char>& target) {
    size_t total = static_cast<size_t>(cur_ - begin_);
    for (const Block& b : done_) total += b.used;
    target.reserve(target.size() + total);
    for (const Block& b : done_) target.append(b.data, b.used);
    target.append(begin_, static_cast<size_t>(cur_ - begin_));
    done_.clear();
    current_.reset();
    begin_ = cur_ = local_;
    end_ = local_ + kLocal;
  }

  // UTF-8 only: an element above U+10FFFF was met, which has no UTF-8 form.
  bool outOfRange = false;

 private:
  static constexpr size_t kLocal = 4096 / sizeof(Char);
  static constexpr size_t kBlock = 32768 / sizeof(Char);  // served from the heap, not mapped anew

  struct Block {
    std::unique_ptr<Char[]> owned;  // null for the local block
    const Char* data;
    size_t used;
  };

  void NewBlock(size_t n) {
    done_.push_back({std::move(current_), begin_, static_cast<size_t>(cur_ - begin_)});
    const size_t size = std::max(n, kBlock);
    current_.reset(new Char[size]);
    begin_ = cur_ = current_.get();
    end_ = begin_ + size;
  }

  Char local_[kLocal];
  std::vector<Block> done_;  // full blocks, in order
  std::unique_ptr<Char[]> current_;
  Char* begin_;
  Char* cur_;
  Char* end_;
};

// Copies elements [i, stop) of s, which need no escape: as they are, or as UTF-8 (surrogates in
// their own three-byte forms, as text::UTF16_UTF8 writes them).
inline wchar_t* CopyRun(TextOut<wchar_t>&, wchar_t* p, const wchar_t* s, size_t i, size_t stop) {
  return std::wmemcpy(p, s + i, stop - i) + (stop - i);
}

char* CopyRun(TextOut<char>& out, char* p, const wchar_t* s, size_t i, size_t stop) {
  while (i < stop) {
    if (stop - i >= 16 && text::detail::NarrowAscii16(s + i, p)) {
      i += 16;
      p += 16;
      continue;
    }
    const auto c = static_cast<uint32_t>(s[i++]);
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *p++ = static_cast<char>(0xC0 | (c >> 6));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *p++ = static_cast<char>(0xE0 | (c >> 12));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
      *p++ = static_cast<char>(0xF0 | (c >> 18));
      *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out.outOfRange = true;
    }
  }
  return p;
}

// Output elements a text element may take at most.
template <class Char>
constexpr size_t kMaxPerElement = sizeof(Char) == 1 ? 4 : 1;

template <class Char>
void PutString(TextOut<Char>& out, const std::wstring& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  constexpr size_t most = kMaxPerElement<Char>;
  const wchar_t* s = text.data();
  const size_t n = text.size();
  Char* p = out.Room(most * n + 2);  // enough unless something needs an escape
  *p++ = static_cast<Char>('"');
  size_t i = 0;
  for (;;) {
    const size_t stop = NextEscape(s, i, n);
    p = CopyRun(out, p, s, i, stop);
    if (stop == n) break;
    const wchar_t element = s[stop];
    const char escape = EscapeOf(element);
    out.Done(p);
    p = out.Room(6 + most * (n - stop));
    *p++ = static_cast<Char>('\\');
    *p++ = static_cast<Char>(escape);
    if (escape == 'u') {
      const auto c = static_cast<unsigned>(element);
      *p++ = static_cast<Char>('0');
      *p++ = static_cast<Char>('0');
      *p++ = static_cast<Char>(kHex[c >> 4]);
      *p++ = static_cast<Char>(kHex[c & 15]);
    }
    i = stop + 1;
  }
  *p++ = static_cast<Char>('"');
  out.Done(p);
}

// Index of the first byte from `i` of a parsed string's UTF-8 form that needs an escape, or n.
size_t NextEscapeByte(const unsigned char* s, size_t i, size_t n) {
  const __m128i controlMax = _mm_set1_epi8(0x1F);
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i solidus = _mm_set1_epi8('/');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                     _mm_or_si128(_mm_cmpeq_epi8(v, solidus), _mm_cmpeq_epi8(_mm_min_epu8(v, controlMax), v)));
    const int mask = _mm_movemask_epi8(special);
    if (mask != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
  for (; i < n; ++i)
    if (s[i] < 0x60 && kEscape[s[i]] != 0) return i;
  return n;
}

// Bytes [i, stop) of a parsed string's UTF-8 form, which need no escape: as they are, or widened.
inline char* CopyBytes(char* p, const unsigned char* s, size_t i, size_t stop) {
  std::memcpy(p, s + i, stop - i);
  return p + (stop - i);
}

inline wchar_t* CopyBytes(wchar_t* p, const unsigned char* s, size_t i, size_t stop) {
  return detail::WidenElements(s + i, stop - i, p);
}

// A string read by the parser, from its UTF-8 form: the same text as PutString gives for its
// wide form (an element takes at most one output element per byte).
template <class Char>
void PutBytes(TextOut<Char>& out, const char* text, size_t n) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  Char* p = out.Room(n + 2);
  *p++ = static_cast<Char>('"');
  size_t i = 0;
  for (;;) {
    const size_t stop = NextEscapeByte(s, i, n);
    p = CopyBytes(p, s, i, stop);
    if (stop == n) break;
    const unsigned element = s[stop];
    const char escape = kEscape[element];
    out.Done(p);
    p = out.Room(6 + (n - stop));
    *p++ = static_cast<Char>('\\');
    *p++ = static_cast<Char>(escape);
    if (escape == 'u') {
      *p++ = static_cast<Char>('0');
      *p++ = static_cast<Char>('0');
      *p++ = static_cast<Char>(kHex[element >> 4]);
      *p++ = static_cast<Char>(kHex[element & 15]);
    }
    i = stop + 1;
  }
  *p++ = static_cast<Char>('"');
  out.Done(p);
}

template <class Char>
void PutInt(TextOut<Char>& out, int64_t v) {
  Char* p = out.Room(24);
  if (v < 0) *p++ = static_cast<Char>('-');
  // Negated in the unsigned type, so that the most negative value comes out whole.
  const uint64_t magnitude = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  out.Done(cmn::recurse_digit<uint64_t, Char>(magnitude, p));
}

template <class Char>
void PutDouble(TextOut<Char>& out, double v) {
  if (!std::isfinite(v)) throw Exception(kNotFinite);
  Char buf[128];
  out.Put(buf, std::char_traits<Char>::length(cmn::float2ch(v, buf)));
}

}  // namespace

std::wstring& PutJsonString(std::wstring& out, const std::wstring& text) {
  TextOut<wchar_t> writer;
  PutString(writer, text);
  writer.FlushTo(out);
  return out;
}

std::wstring PutJsonString(const std::wstring& text) {
  std::wstring out;
  return PutJsonString(out, text);
}

std::wstring Value::GetString() const {
  std::wstring out;
  GetString(out);
  return out;
}

std::wstring& Value::GetString(std::wstring& out) const {
  TextOut<wchar_t> text;
  // What was written before a failure stays appended to `out`.
  try {
    WriteText(text);
  } catch (...) {
    text.FlushTo(out);
    throw;
  }
  text.FlushTo(out);
  return out;
}

std::string Value::GetUtf8String() const {
  TextOut<char> text;
  WriteText(text);
  std::string out;
  if (!text.outOfRange) text.FlushTo(out);
  return out;
}

template <class Out>
void Value::WriteText(Out& text) const {
  // One open container: its members (an object) or elements (an array), and the next to write.
  struct Frame {
    Member* const* members;
    const Value* elements;
    size_t next;
    size_t count;
    bool object;
  };
  detail::SmallStack<Frame, 32> open;

  // Writes a scalar whole, or the opening of a container (which is then left open).
  auto put = [&text, &open](const Value& v) {
    switch (v.kind_) {
      case Type_Literal:
        switch (v.literal_) {
          case Literal_Null: text.PutAscii("null", 4); return;
          case Literal_False: text.PutAscii("false", 5); return;
          case Literal_True: text.PutAscii("true", 4); return;
          default: throw Exception(kUndefined);
        }
      case Type_Int: PutInt(text, v.int_); return;
      case Type_Double: PutDouble(text, v.dbl_); return;
      case Type_String:
        if (v.IsSlice()) {
          PutBytes(text, v.slice_.data, v.slice_.size);
        } else {
          PutString(text, v.str_);
        }
        return;
      case Type_Object:
        text.Put('{');
        if (v.obj_ == nullptr) {
          open.push_back({nullptr, nullptr, 0, 0, true});
        } else {
          open.push_back({v.obj_->begin(), nullptr, 0, v.obj_->Size(), true});
        }
        return;
      case Type_Array:
        text.Put('[');
        open.push_back({nullptr, v.arr_.data(), 0, v.arr_.size(), false});
        return;
      default: throw Exception(kUndefined);
    }
  };

  put(*this);
  while (!open.empty()) {
    Frame& top = open.back();
    if (top.next == top.count) {
      text.Put(top.object ? '}' : ']');
      open.pop_back();
      continue;
    }
    const size_t i = top.next++;
    if (i != 0) text.Put(',');
    // put() may grow `open`: `top` is not used after it.
    if (top.object) {
      const Member& member = *top.members[i];
      PutString(text, member.name.Text());
      text.Put(':');
      put(member.value);
    } else {
      put(top.elements[i]);
    }
  }
}

}  // namespace JSON
